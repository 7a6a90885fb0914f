#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {
namespace general {

/// One choice of a generic dialog.
class Option {
public:
    static void Describe(engine::Fields<Option>& f) { f.Field("_label", &Option::_label); }
    Option() = default;
    explicit Option(std::string label) : _label(std::move(label)) {}
    const std::string& label() const { return _label; }

private:
    std::string _label;
};

/// A generic option dialog built at run time from a template: a title, a text and one button
/// per option over a grey overlay that catches the pointer. The first option clicked ends it
/// (the canvas it made, or only its overlay under an owner) and calls back with the option.
/// The game itself opens none.
class Dialog : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Dialog>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_richTextTitle", &Dialog::_richTextTitle);
        f.Field("_richTextContent", &Dialog::_richTextContent);
        f.Field("_layoutGroupOptions", &Dialog::_layoutGroupOptions);
        f.Field("_buttonOptionTemplate", &Dialog::_buttonOptionTemplate);
    }
    engine::Ref<engine::TextLabel> _richTextTitle;
    engine::Ref<engine::TextLabel> _richTextContent;
    engine::Ref<engine::LayoutGroup> _layoutGroupOptions;
    engine::Ref<engine::GameObject> _buttonOptionTemplate;

    /// Shows a copy of `dialogTemplate` under `owner` (none: a new overlay canvas "Dialog
    /// Canvas"); returns the copy, or null without a template.
    static Dialog* Show(engine::RectTransform* owner, const Dialog* dialogTemplate, const std::string& title,
                        const std::string& content, const std::vector<Option>& options,
                        std::function<void(const Option&)> callback);
    void OnClickOption(const Option& option);

    engine::GameObject* toBeDestroyed() const { return _toBeDestroyed.get(); }

private:
    engine::Ref<engine::GameObject> _toBeDestroyed;
    std::function<void(const Option&)> _callback;
};

}  // namespace general

using general::Dialog;

}  // namespace game
