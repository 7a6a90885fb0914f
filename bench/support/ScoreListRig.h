/*
 * Builds a floating score list in code and keeps it supplied with awards, so that a benchmark can
 * run it under a steady load. The constructor sets up the animation configurations first, then the
 * canvas, list, row template and sum that point to them, and last the award kinds. The caller then
 * calls Feed as often as it wants new awards queued. The scene objects are created through the
 * engine and are not released by the rig, which owns only the configurations and the award kinds.
 */
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/missions/ScoreDefinition.h"
#include "game/ui/hud/FloatingScoreOverview.h"
#include "game/ui/kit/AnimationKinds.h"

namespace bench {

/// A floating score list on its own canvas, as the shipped template lays it out (seven rows of
/// 44 in a container of 264, expanding rows whose label and counted value fade out, a counted
/// sum that pops), and four award kinds; `Feed` keeps its queue filled: a stackable award each
/// call, another every third, and two plain ones whenever fewer than six wait. The world's
/// types must be registered (the animators clone their configurations).
struct ScoreListRig {
    // The wiring below hands out raw pointers to these. One configuration can serve several
    // animators: the fade goes to both row texts, the counter to the row's value and to the sum.
    std::unique_ptr<game::ExpandAnimation> expand = std::make_unique<game::ExpandAnimation>();
    std::unique_ptr<game::RichTextFadeAnimation> fade = std::make_unique<game::RichTextFadeAnimation>();
    std::unique_ptr<game::NumericCounterAnimation> counter = std::make_unique<game::NumericCounterAnimation>();
    std::unique_ptr<game::FontSizeAnimation> pop = std::make_unique<game::FontSizeAnimation>();
    game::ScoreDefinition hoverCar, multiKill, crate, challenge;
    game::FloatingScoreOverview* list = nullptr;
    // Raised before it is tested in Feed, so the first multi-kill comes with the third call, the
    // next with the sixth.
    int calls = 0;

    ScoreListRig() {
        expand->_duration = 0.2f;
        expand->_targetSize = {400.0f, 44.0f};
        fade->_duration = 1.5f;
        fade->_targetColorAlpha = 0.0f;
        counter->_duration = 0.4f;
        pop->_duration = 0.4f;
        auto* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        auto* listObject = engine::GameObject::Create("FloatingScore", &canvasObject->transform());
        // Inactive until the container, row template and sum are assigned, so the list is not
        // activated half wired.
        listObject->SetActive(false);
        listObject->AddComponent<engine::RectTransform>()->sizeDelta = {420.0f, 340.0f};
        list = listObject->AddComponent<game::FloatingScoreOverview>();
        auto* items = engine::GameObject::Create("Items", &listObject->transform());
        auto* container = items->AddComponent<engine::RectTransform>();
        container->sizeDelta = {400.0f, 264.0f};
        auto* rowObject = engine::GameObject::Create("Row");
        rowObject->SetActive(false);
        // Height starts at 0, and the expand configuration's target is 44 at the same width of
        // 400, so a row opens downwards in size only.
        rowObject->AddComponent<engine::RectTransform>()->sizeDelta = {400.0f, 0.0f};
        auto* row = rowObject->AddComponent<game::FloatingScoreOverviewItem>();
        row->_animationConfigurations = {expand.get()};
        row->_animators = {Text(rowObject->transform(), "Label", "", {fade.get()}),
                           Text(rowObject->transform(), "Value", "0", {counter.get(), fade.get()})};
        list->_itemsContainer = container;
        list->_itemTemplate = row;
        list->_animatorSum = Text(listObject->transform(), "Sum", "0", {counter.get(), pop.get()});
        listObject->SetActive(true);
        Define(hoverCar, "Hover car", 100, true);
        Define(multiKill, "Multi-kill", 50, true);
        Define(crate, "Supply crate", 250, false);
        Define(challenge, "Challenge", 1000, false);
    }
    void Feed() {
        ++calls;
        list->Add(hoverCar);
        if (calls % 3 == 0) list->Add(multiKill);
        // Tested once per call, after the stackable awards went in: with five waiting both plain
        // awards are added, with six neither. This keeps plain awards from piling up when the list
        // shows them more slowly than Feed is called.
        if (list->queue().size() < 6) {
            list->Add(crate);
            list->Add(challenge);
        }
    }

private:
    // Makes a child object with a label and an animator writing to it, and passes on the
    // configurations in the order given. The returned pointer does not own the animator.
    static game::RichTextAnimator* Text(engine::Transform& parent, const char* name, const char* text,
                                        std::initializer_list<game::AnimationRichTextBase*> runs) {
        auto* go = engine::GameObject::Create(name, &parent);
        go->AddComponent<engine::RectTransform>();
        auto* label = go->AddComponent<engine::TextLabel>();
        label->SetText(text);
        auto* animator = go->AddComponent<game::RichTextAnimator>();
        animator->_richText = label;
        for (auto* run : runs) animator->_animationConfigurationsRichText.emplace_back(run);
        return animator;
    }
    static void Define(game::ScoreDefinition& d, const char* label, int value, bool stackable) {
        d._label = label;
        d._value = value;
        d._isStackable = stackable;
    }
};

}  // namespace bench
