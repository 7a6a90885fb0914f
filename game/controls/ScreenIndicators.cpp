/*
 * Finds each indicator a canvas to live in and makes canvases on demand. Canvases are grouped by
 * the template's instance id, so copies of one template share a list, and room is judged by
 * counting active children at the moment of asking. The static entry point serves callers that
 * cannot be sure a root exists.
 */
#include "game/controls/ScreenIndicators.h"

#include "engine/core/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/controls/ScreenIndicator.h"
#include "game/controls/ScreenIndicatorSorter.h"
#include "game/controls/ScreenIndicatorTarget.h"

namespace game {

namespace {

// Counts direct children by their own active flag, so markers switched off inside a canvas take up
// no room.
int ActiveChildren(const engine::Transform& t) {
    int n = 0;
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().activeSelf()) ++n;
    return n;
}

}  // namespace

void ScreenIndicators::OnCreate() {
    instance = this;
    if (!_rootRectTransform) _rootRectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void ScreenIndicators::OnDestroy() {
    // Another root may have taken the place since, and its registration must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

engine::Transform* ScreenIndicators::GetParentOrLog(ScreenIndicator& screenIndicator) {
    if (ScreenIndicators* root = instance.get()) return root->GetParent(screenIndicator);
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::Log::Error("[ScreenIndicators] The scene has no ScreenIndicators root: markers stay hidden.",
                           &screenIndicator.gameObject());
    }
    return nullptr;
}

// Looks for room in three steps, from cheapest to dearest. The first step allows one child more
// because an active marker counts itself: with 10 active children it may stay, while the second
// step treats the same canvas as full for a newcomer.
engine::Transform* ScreenIndicators::GetParent(ScreenIndicator& screenIndicator) {
    // 1. Its current canvas while it has room.
    if (engine::Transform* parent = screenIndicator.transform().parent())
        if (parent->gameObject().GetComponent<engine::Canvas>() &&
            parent->gameObject().GetComponent<engine::RectTransform>() &&
            ActiveChildren(*parent) < MaxScreenIndicatorCountPerCanvas + 1)
            return parent;
    // 2. The first canvas of its template with room.
    const ScreenIndicatorTarget* target = screenIndicator.target();
    // An indicator without a target, or whose target has no template, stands as its own template.
    const ScreenIndicator* templateIndicator =
        target && target->screenIndicatorTemplate() ? target->screenIndicatorTemplate() : &screenIndicator;
    std::vector<engine::Ref<engine::Canvas>>& canvases =
        _parentsByType[templateIndicator->gameObject().GetInstanceID()];
    if (canvases.capacity() == 0) canvases.reserve(3);
    // A canvas destroyed meanwhile leaves an empty reference, which is passed over.
    for (const auto& canvas : canvases)
        if (canvas && ActiveChildren(canvas->transform()) < MaxScreenIndicatorCountPerCanvas)
            return &canvas->transform();
    // 3. A new one.
    engine::Transform* made = CreateCanvas(*templateIndicator);
    // Remembered so that the next indicator of this template can share it.
    canvases.emplace_back(made->gameObject().GetComponent<engine::Canvas>());
    return made;
}

engine::Transform* ScreenIndicators::CreateCanvas(const ScreenIndicator& templateIndicator) {
    engine::Transform* root = _rootRectTransform ? &_rootRectTransform->transform() : &transform();
    engine::GameObject* go = engine::GameObject::Create(templateIndicator.gameObject().name, root);
    go->layer = engine::LayerMask::NameToLayer("UI");
    go->AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerName = "Default";
    // A template of priority 5 gets order -995, and one of priority 6 gets -994 and so draws above
    // it.
    canvas->sortingOrder = templateIndicator.priority() - 1000;
    // Only a template with a button needs its canvas to receive pointer hits.
    if (templateIndicator.gameObject().GetComponentInChildren<engine::Button>(true))
        go->AddComponent<engine::GraphicRaycaster>();
    go->AddComponent<ScreenIndicatorSorter>();
    return &go->transform();
}

// Walks the root's children rather than the stored lists, so a canvas put there by other means is
// switched too.
void ScreenIndicators::SetCanvasesEnabled(bool value) {
    engine::Transform& root = _rootRectTransform ? _rootRectTransform->transform() : transform();
    for (int i = 0; i < root.childCount(); ++i)
        if (auto* canvas = root.GetChild(i)->gameObject().GetComponent<engine::Canvas>())
            canvas->SetEnabled(value);
}

}  // namespace game
