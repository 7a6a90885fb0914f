#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogBus.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"

namespace game {

class BugReportSender;

/// A developer console over the game: the last `maxItemCount` log lines as coloured rows
/// reused as a ring, counts by class (info, warning, error), the stack trace of a clicked row
/// and a button that mails the selected line. Its template's buttons call `Toggle`, `Clear`
/// and `SendBugReport`.
class VirtualConsole : public engine::Behaviour, public engine::LogListener {
public:
    enum class IntegerOperation { Increment = 0, Decrement = 1 };

    /// One row of the ring.
    class ConsoleItem {
    public:
        /// Makes the row's button from `buttonTemplate` under `parent` (once), hidden, with a
        /// click that calls `onClick`.
        void Initialize(VirtualConsole& console, const engine::Button& buttonTemplate,
                        engine::Transform& parent);
        void Set(engine::LogKind kind, std::string_view message, std::string_view trace);
        void Clear();

        bool isSet = false;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> buttonImage;
        engine::Ref<engine::Image> buttonInnerImage;
        engine::Ref<engine::TextLabel> buttonText;
        int logType = -1;  ///< the log kind, -1 while not set
        std::string logTypeString;
        std::string condition;
        std::string stackTrace;

    private:
        void Highlight();
        bool _isInitialized = false;
        VirtualConsole* _virtualConsole = nullptr;
    };

    static void Describe(engine::Fields<VirtualConsole>& f) {
        f.Base<engine::Behaviour>();
        f.Field("infoIcon", &VirtualConsole::infoIcon);
        f.Field("warningIcon", &VirtualConsole::warningIcon);
        f.Field("errorIcon", &VirtualConsole::errorIcon);
        f.Field("infoCountText", &VirtualConsole::infoCountText);
        f.Field("warningCountText", &VirtualConsole::warningCountText);
        f.Field("errorCountText", &VirtualConsole::errorCountText);
        f.Field("panelExpanded", &VirtualConsole::panelExpanded);
        f.Field("scrollRectItems", &VirtualConsole::scrollRectItems);
        f.Field("scrollRectItemsContent", &VirtualConsole::scrollRectItemsContent);
        f.Field("buttonTemplate", &VirtualConsole::buttonTemplate);
        f.Field("detailText", &VirtualConsole::detailText);
        // The counters are shown from the number table "0".."999": a ring longer than 999
        // would index past it, and an empty one has no row for the first message.
        f.Field("maxItemCount", &VirtualConsole::maxItemCount).Min(1).Max(999);
    }
    static void Methods(engine::MethodTable<VirtualConsole>& m) {
        m.Base<engine::Behaviour>();
        m.Method("Toggle", &VirtualConsole::Toggle);
        m.Method("Clear", &VirtualConsole::Clear);
        m.Method("SendBugReport", &VirtualConsole::SendBugReport);
    }

    std::string infoIcon, warningIcon, errorIcon;  ///< texture names
    engine::Ref<engine::TextLabel> infoCountText, warningCountText, errorCountText;
    engine::Ref<engine::RectTransform> panelExpanded;
    engine::Ref<engine::ScrollRect> scrollRectItems;
    engine::Ref<engine::RectTransform> scrollRectItemsContent;
    engine::Ref<engine::Button> buttonTemplate;
    engine::Ref<engine::TextLabel> detailText;
    int maxItemCount = 100;  ///< rows in the ring, 1..999
    bool isRecording = false;

    void Toggle();
    void Clear();
    void SendBugReport();
    /// The text `SendBugReport` hands to the sender: the selected row's message, a line break
    /// and the detail text; empty without a selected row.
    std::string BugReportText() const;

    void OnLogMessage(std::string_view message, std::string_view trace, engine::LogKind kind) override;

    void OnCreate() override;
    /// "`" opens and closes the panel, as its toggle button does.
    void OnFrame() override;
    void OnEnable() override { isRecording = true; }
    void OnDisable() override { isRecording = false; }
    void OnDestroy() override;

    int infoCount() const { return _infoCount; }
    int warningCount() const { return _warningCount; }
    int errorCount() const { return _errorCount; }
    bool isExpanded() const { return _isExpaded; }
    const std::vector<ConsoleItem>& consoleItems() const { return _consoleItems; }
    int consoleItemsIndex() const { return _consoleItemsIndex; }
    const ConsoleItem* selectedItem() const { return _selectedItem; }
    /// A row's click (its button calls it).
    void OnConsoleItemClick(ConsoleItem& item);

private:
    void SetLogCount(int kind, IntegerOperation operation);
    void ScrollToBottom();
    static void SetTextValue(engine::TextLabel* text, int value);

    int _infoCount = 0, _warningCount = 0, _errorCount = 0;
    bool _isExpaded = false;
    std::vector<ConsoleItem> _consoleItems;
    int _consoleItemsIndex = 0;
    engine::Ref<engine::RectTransform> _scrollRectItemsTransform;
    engine::Ref<BugReportSender> _bugReportSender;
    ConsoleItem* _selectedItem = nullptr;
    bool _subscribed = false;
};

}  // namespace game
