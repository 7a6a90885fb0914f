#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// Opens the link of its label under a click: the link id is handed to the platform's opener,
/// which opens only https, http and mailto addresses. The link is looked up at the click's
/// own position, so a second finger or a virtual pointer opens what was clicked.
class OpenHyperlinks : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static void Describe(engine::Fields<OpenHyperlinks>& f) { f.Base<engine::Behaviour>(); }

    void OnCreate() override { _richText = gameObject().GetComponent<engine::TextLabel>(); }
    void OnPointerClick(engine::PointerEventData& data) override {
        if (!_richText) return;
        const int link = _richText->FindIntersectingLink(data.position);
        if (link < 0) return;
        engine::Application::OpenURL(_richText->textInfo().linkInfo[static_cast<size_t>(link)].linkId);
    }

private:
    engine::Ref<engine::TextLabel> _richText;
};

}  // namespace game
