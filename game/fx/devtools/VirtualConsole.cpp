/*
 * Captures log messages into a fixed ring of rows and shows them in a panel that can be opened and
 * closed. OnCreate builds the rows and then subscribes to the log bus; from there OnLogMessage
 * overwrites the oldest row, adjusts the class counts and keeps the view at the bottom if it was
 * there. Clicking a row selects it and shows its trace, and the bug report is built from that
 * selection. The selection points into the ring, so it is dropped whenever its row is reused or
 * cleared.
 */
#include "game/fx/devtools/VirtualConsole.h"

#include "engine/input/Input.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/shell/foundation/Constants.h"
#include "game/shell/services/BugReportSender.h"

namespace game {

namespace {

// Indexed by the numeric value of the log kind, so the order matters.
constexpr const char* kLogTypes[] = {"Error", "Assert", "Warning", "Log", "Exception"};
// The last valid index of kLogTypes; the two must change together.
constexpr int kHighestKind = 4;
// "At the bottom" allows for the rounding of a scrolled position.
constexpr float kBottomTolerance = 0.001f;

enum class LogClass { Info, Warning, Error };

// Groups the log kinds into the three classes that have a counter, icon and colour. Kinds not
// listed here count as info.
LogClass ClassOf(int kind) {
    switch (static_cast<engine::LogKind>(kind)) {
        case engine::LogKind::Warning:
            return LogClass::Warning;
        case engine::LogKind::Error:
        case engine::LogKind::Exception:
            return LogClass::Error;
        default:
            return LogClass::Info;
    }
}

}  // namespace

// --- ConsoleItem ---

void VirtualConsole::ConsoleItem::Initialize(VirtualConsole& console, const engine::Button& buttonTemplate,
                                             engine::Transform& parent) {
    if (_isInitialized) return;
    _virtualConsole = &console;
    engine::Button* copy = engine::Instantiate(&buttonTemplate, &parent);
    // Without a copy the row stays uninitialised but can still store messages, because Set and
    // Clear check for the button.
    if (!copy) return;
    copy->gameObject().SetActive(false);
    // The ring never grows after creation, so the row's index names it for good.
    const size_t index = static_cast<size_t>(this - console._consoleItems.data());
    VirtualConsole* owner = &console;
    // The row is looked up at click time, so the click shows whatever message the reused row holds
    // by then.
    copy->onClick.AddListener([owner, index] { owner->OnConsoleItemClick(owner->_consoleItems[index]); });
    button = copy;
    buttonImage = copy->gameObject().GetComponent<engine::Image>();
    if (engine::Transform* icon = copy->transform().Find("Image"))
        buttonInnerImage = icon->gameObject().GetComponent<engine::Image>();
    buttonText = copy->gameObject().GetComponentInChildren<engine::TextLabel>(true);
    _isInitialized = true;
}

void VirtualConsole::ConsoleItem::Set(engine::LogKind kind, std::string_view message,
                                      std::string_view trace) {
    logType = static_cast<int>(kind);
    const int k = static_cast<int>(kind);
    // A kind outside the table leaves the name empty instead of reading past the array.
    if (k >= 0 && k <= kHighestKind)
        logTypeString = kLogTypes[k];
    else
        logTypeString.clear();
    condition.assign(message);
    stackTrace.assign(trace);
    isSet = true;
    if (button) {
        if (buttonText) buttonText->SetText(condition);
        // Moving the reused button to the end keeps the list in order of arrival even after the
        // ring has wrapped.
        button->transform().SetAsLastSibling();
        button->gameObject().SetActive(true);
    }
    // Must follow the assignment of logType, which selects the colours and icon.
    Highlight();
}

// Empties and hides the row but keeps its button for the next message.
void VirtualConsole::ConsoleItem::Clear() {
    if (button) {
        button->gameObject().SetActive(false);
        if (buttonText) buttonText->SetText({});
    }
    logType = -1;
    condition.clear();
    stackTrace.clear();
    logTypeString.clear();
    isSet = false;
}

void VirtualConsole::ConsoleItem::Highlight() {
    // A cleared row has type -1 and is skipped. Past this check each class sets icon, so it can be
    // dereferenced below.
    if (logType < 0 || logType > kHighestKind || !_virtualConsole) return;
    const VirtualConsole& c = *_virtualConsole;
    engine::Color32 background;
    const std::string* icon = nullptr;
    const engine::TextLabel* countText = nullptr;
    switch (ClassOf(logType)) {
        case LogClass::Info:
            background = {189, 229, 248, 255};
            icon = &c.infoIcon;
            countText = c.infoCountText.get();
            break;
        case LogClass::Warning:
            background = {254, 239, 179, 255};
            icon = &c.warningIcon;
            countText = c.warningCountText.get();
            break;
        case LogClass::Error:
            background = {255, 186, 186, 255};
            icon = &c.errorIcon;
            countText = c.errorCountText.get();
            break;
    }
    if (buttonImage) buttonImage->color = engine::Color(background);
    if (buttonInnerImage && buttonInnerImage->sprite != *icon) buttonInnerImage->sprite = *icon;
    // Row text takes its colour from the count label of the same class, so restyling that label
    // also restyles rows filled later.
    if (buttonText && countText) buttonText->color = countText->color;
}

// --- VirtualConsole ---

void VirtualConsole::OnCreate() {
    _scrollRectItemsTransform =
        scrollRectItems ? scrollRectItems->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    _bugReportSender = gameObject().GetComponent<BugReportSender>();
    SetTextValue(infoCountText.get(), 0);
    SetTextValue(warningCountText.get(), 0);
    SetTextValue(errorCountText.get(), 0);
    if (panelExpanded) panelExpanded->gameObject().SetActive(false);
    // The full size is set before any row is initialised, since Initialize derives its index from
    // the row's address in this vector.
    _consoleItems.resize(static_cast<size_t>(maxItemCount));
    if (buttonTemplate && scrollRectItemsContent)
        for (ConsoleItem& item : _consoleItems)
            item.Initialize(*this, *buttonTemplate, scrollRectItemsContent->transform());
    // Subscribing last means the rows and labels are ready when the first message arrives.
    engine::LogBus::AddListener(this);
    _subscribed = true;
}

void VirtualConsole::OnFrame() {
    if (engine::Input::GetKeyDown("`")) Toggle();
}

void VirtualConsole::OnDestroy() {
    // The bus was given a raw pointer to this object, so it has to be withdrawn before the object
    // goes.
    if (_subscribed) engine::LogBus::RemoveListener(this);
    _subscribed = false;
}

void VirtualConsole::OnLogMessage(std::string_view message, std::string_view trace, engine::LogKind kind) {
    if (!isRecording || _consoleItems.empty()) return;
    const size_t at = static_cast<size_t>(_consoleItemsIndex);
    ConsoleItem& item = _consoleItems[at];
    // With 100 rows, index 99 is followed by 0, so message 101 replaces message 1.
    _consoleItemsIndex = (_consoleItemsIndex + 1) % static_cast<int>(_consoleItems.size());
    // The replaced message leaves its class count here, while logType still holds the old kind;
    // Set overwrites it below.
    if (item.isSet) SetLogCount(item.logType, IntegerOperation::Decrement);
    // The row's old message leaves: a report must not pair the new message with its trace.
    if (_selectedItem == &item) {
        _selectedItem = nullptr;
        if (detailText) detailText->SetText({});
    }
    item.Set(kind, message, trace);
    SetLogCount(static_cast<int>(kind), IntegerOperation::Increment);
    // Follows new messages only when the view is already at the bottom, so someone reading older
    // rows is not moved.
    if (scrollRectItems && scrollRectItems->normalizedPosition().y <= kBottomTolerance) ScrollToBottom();
}

void VirtualConsole::SetLogCount(int kind, IntegerOperation operation) {
    // Same range as in Highlight: an unknown kind changes no counter, either on arrival or on
    // removal.
    if (kind < 0 || kind > kHighestKind) return;
    const int delta = operation == IntegerOperation::Increment ? 1 : -1;
    switch (ClassOf(kind)) {
        case LogClass::Info:
            _infoCount += delta;
            SetTextValue(infoCountText.get(), _infoCount);
            break;
        case LogClass::Warning:
            _warningCount += delta;
            SetTextValue(warningCountText.get(), _warningCount);
            break;
        case LogClass::Error:
            _errorCount += delta;
            SetTextValue(errorCountText.get(), _errorCount);
            break;
    }
}

void VirtualConsole::SetTextValue(engine::TextLabel* text, int value) {
    if (text) text->SetText(Constants::Strings::numbers(value));
}

void VirtualConsole::ScrollToBottom() {
    // A closed panel is skipped; Toggle calls this again after opening it.
    if (!_isExpaded || !scrollRectItems) return;
    if (_scrollRectItemsTransform)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_scrollRectItemsTransform);
    // Order matters: the layout is rebuilt first, then the new sizes are taken, and only then is
    // the position set against them. The horizontal position is kept.
    scrollRectItems->TakeContentSizes();
    const engine::Vector2 p = scrollRectItems->normalizedPosition();
    scrollRectItems->SetNormalizedPosition({p.x, 0.0f});
}

void VirtualConsole::Toggle() {
    _isExpaded = !_isExpaded;
    if (panelExpanded) panelExpanded->gameObject().SetActive(_isExpaded);
    ScrollToBottom();
}

void VirtualConsole::OnConsoleItemClick(ConsoleItem& item) {
    if (detailText) detailText->SetText(item.stackTrace);
    _selectedItem = &item;
}

void VirtualConsole::Clear() {
    _infoCount = _warningCount = _errorCount = 0;
    SetTextValue(infoCountText.get(), 0);
    SetTextValue(warningCountText.get(), 0);
    SetTextValue(errorCountText.get(), 0);
    for (ConsoleItem& item : _consoleItems) item.Clear();
    // The next message goes into the first row again.
    _consoleItemsIndex = 0;
    // Every row is empty now: a kept selection would send its old trace with no message.
    _selectedItem = nullptr;
    if (detailText) detailText->SetText({});
}

std::string VirtualConsole::BugReportText() const {
    if (!_selectedItem) return {};
    std::string text = _selectedItem->condition;
    text += '\n';
    // The trace comes from the detail label, which OnConsoleItemClick filled from the same row.
    if (detailText) text += detailText->text;
    return text;
}

void VirtualConsole::SendBugReport() {
    if (_bugReportSender) _bugReportSender->Send(BugReportText());
}

}  // namespace game
