/*
 * Builds one row of labels for each objective of the mission in OnStart, then brings the rows up
 * to date after every frame. A row's references and flags sit in an ObjectivePresenter, whose
 * Refresh compares the objective's text with the labels and writes only what differs. When the
 * objective resolves, Refresh enables the overlay image with a material of its own and starts a
 * coroutine that fades it; the image's enabled flag then records that the mark is placed. Expand
 * and Collapse are passed on to the drag menu found on the root element.
 */
#include "game/ui/hud/ObjectivesOverview.h"

#include <algorithm>
#include <string_view>

#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectMask2D.h"
#include "game/missions/MissionController.h"
#include "game/missions/MissionDefinition.h"
#include "game/missions/ObjectiveBase.h"
#include "game/ui/hud/HorizontalDragMenu.h"
#include "game/ui/kit/RichTextMarquee.h"

namespace game {

namespace {

constexpr float kRowHeight = 65.0f;
constexpr float kRowSpacing = 10.0f;

const char* StatusName(ObjectiveStatus s) {
    switch (s) {
        case ObjectiveStatus::Unresolved:
            return "Unresolved";
        case ObjectiveStatus::Success:
            return "Success";
        case ObjectiveStatus::Failure:
            return "Failure";
    }
    // Keeps the result non-null for a value outside the enumerators, since Refresh builds a
    // std::string from it.
    return "?";
}

}  // namespace

void ObjectivesOverview::OnCreate() {
    // Looked up before OnStart, because every object made for the rows is given this layer.
    _uiLayer = engine::LayerMask::NameToLayer("UI");
    if (rootElement) _horizontalDragMenu = rootElement->gameObject().GetComponent<HorizontalDragMenu>();
}

void ObjectivesOverview::Expand() {
    if (HorizontalDragMenu* menu = _horizontalDragMenu.get()) menu->Expand();
}

void ObjectivesOverview::Collapse() {
    if (HorizontalDragMenu* menu = _horizontalDragMenu.get()) menu->Collapse();
}

bool ObjectivesOverview::expanded() const {
    const HorizontalDragMenu* menu = _horizontalDragMenu.get();
    // Without a menu nothing can collapse the panel, so it counts as expanded.
    return !menu || menu->targetState().value_or(true);
}

void ObjectivesOverview::OnStart() {
    // A controller on this same object takes precedence over the global instance.
    MissionController* mission = gameObject().GetComponent<MissionController>();
    if (!mission) mission = MissionController::instance.get();
    MissionDefinition* definition = mission ? mission->missionDefinition.get() : nullptr;
    // Leaving here builds no rows, and the per-frame and resize loops then have nothing to visit.
    if (!definition || !contentElement) return;
    int index = 0;
    for (const engine::Ref<ObjectiveBase>& ref : definition->objectivesSorted) {
        ObjectiveBase* objective = ref.get();
        // A null entry is skipped without advancing index, so it leaves no gap between rows.
        if (!objective) continue;
        auto presenter = std::make_unique<ObjectivePresenter>();
        presenter->objective = objective;
        // The row takes its own copy of the mark settings; changing the panel's fields later does
        // not reach rows already built.
        presenter->imageOverlaySuccessSprite = imageOverlaySuccessSprite;
        presenter->imageOverlaySuccessMaterial = imageOverlaySuccessMaterial;
        presenter->imageOverlayFailureSprite = imageOverlayFailureSprite;
        presenter->imageOverlayFailureMaterial = imageOverlayFailureMaterial;
        // A row named after the objective's type, stacked from the top of the content.
        engine::GameObject* row = engine::GameObject::Create(
            engine::detail::ShortTypeName(typeid(*objective)), &contentElement->transform());
        row->layer = _uiLayer;
        auto* rect = row->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        // Offsets run down from the top edge: with 65 for the height and 10 for the spacing, the
        // rows start at 0, -75, -150 and so on.
        rect->anchoredPosition = {0.0f, -static_cast<float>(index) * (kRowHeight + kRowSpacing)};
        rect->sizeDelta = {0.0f, kRowHeight};
        const engine::Color color = objective->objectivePreviewColor();
        presenter->textLeftColumn = CreateText(row->transform(), "Text Preview", true, color);
        presenter->textRightColumn = CreateText(row->transform(), "Text Content", false, color);
        // CreateText adds a marquee only to the description label, so it is fetched from that
        // label's object.
        presenter->marquee = presenter->textRightColumn->gameObject().GetComponent<RichTextMarquee>();
        // 65 * 0.6 gives a mark of 39 units, centred on the progress label.
        engine::Vector2 markSize(kRowHeight * 0.6f);
        presenter->imageOverlay = CreateOverlay(presenter->textLeftColumn->transform(), markSize);
        _objectivePresenters.push_back(std::move(presenter));
        ++index;
    }
}

engine::TextLabel* ObjectivesOverview::CreateText(engine::Transform& row, const char* name, bool preview,
                                                  const engine::Color& color) {
    // The holder clips its label; the label carries the text.
    engine::GameObject* holder = engine::GameObject::Create(name, &row);
    holder->layer = _uiLayer;
    auto* h = holder->AddComponent<engine::RectTransform>();
    holder->AddComponent<engine::RectMask2D>();
    h->pivot = {0.0f, 0.5f};
    if (preview) {
        h->anchorMin = {0.0f, 0.0f};
        h->anchorMax = {0.0f, 1.0f};
        h->anchoredPosition = {0.0f, 0.0f};
        h->sizeDelta = {previewAreaWidth, 0.0f};
    } else {
        h->anchorMin = {0.0f, 0.0f};
        h->anchorMax = {1.0f, 1.0f};
        // With a preview width of 40, the description starts at x = 50 and is 60 narrower than the
        // row, which leaves a margin of 10 on the right.
        h->anchoredPosition = {previewAreaWidth + kRowSpacing, 0.0f};
        h->sizeDelta = {-(previewAreaWidth + kRowSpacing + 10.0f), 0.0f};
    }
    engine::GameObject* go = engine::GameObject::Create(name, &holder->transform());
    go->layer = _uiLayer;
    auto* r = go->AddComponent<engine::RectTransform>();
    r->anchorMin = {0.0f, 0.5f};
    r->anchorMax = {1.0f, 0.5f};
    r->pivot = {preview ? 0.5f : 0.0f, 0.5f};
    // The line box is a little taller than the font: size 28 gives a height of 33.6.
    r->sizeDelta = {0.0f, static_cast<float>(fontSize) * 1.2f};
    auto* label = go->AddComponent<engine::TextLabel>();
    label->wordWrapping = false;
    label->raycastTarget = false;
    label->font = font;
    label->material = materialPreset;
    label->fontSize = static_cast<float>(fontSize);
    label->color = color;
    label->alignment = preview ? engine::TextAlignment::MiddleCenter : engine::TextAlignment::MiddleLeft;
    if (!preview) {
        auto* marquee = go->AddComponent<RichTextMarquee>();
        marquee->richText = label;
        marquee->delay = 1.5f;
        marquee->speed = 100.0f;
    }
    return label;
}

engine::Image* ObjectivesOverview::CreateOverlay(engine::Transform& parent, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create("Image ObjectiveStateOverlay", &parent);
    go->layer = _uiLayer;
    auto* r = go->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = {0.0f, 0.0f};
    r->sizeDelta = size;
    auto* image = go->AddComponent<engine::Image>();
    // Starts disabled because Refresh reads an enabled overlay as a mark already placed.
    image->SetEnabled(false);
    image->raycastTarget = false;
    return image;
}

void ObjectivesOverview::OnAfterFrame() {
    for (const auto& presenter : _objectivePresenters) presenter->Refresh(*this);
}

void ObjectivesOverview::OnPanelResized() {
    for (const auto& presenter : _objectivePresenters)
        if (RichTextMarquee* marquee = presenter->Marquee(*this)) marquee->Reinitialize();
}

// The progress column is not affected, and Refresh keeps the description text current while it is
// hidden.
void ObjectivesOverview::SetDescriptionsEnabled(bool value) {
    for (const auto& presenter : _objectivePresenters) {
        if (engine::TextLabel* label = presenter->textRightColumn.get()) label->SetEnabled(value);
        if (RichTextMarquee* marquee = presenter->Marquee(*this)) marquee->SetEnabled(value);
    }
}

RichTextMarquee* ObjectivesOverview::ObjectivePresenter::Marquee(ObjectivesOverview& owner) {
    if (RichTextMarquee* found = marquee.get()) return found;
    if (!loggedNoMarquee) {
        loggedNoMarquee = true;
        engine::TextLabel* label = textRightColumn.get();
        engine::Log::Error("The 'RichTextMarquee' component is missing.",
                           label ? &label->gameObject() : &owner.gameObject());
    }
    return nullptr;
}

void ObjectivesOverview::ObjectivePresenter::Refresh(ObjectivesOverview& owner) {
    ObjectiveBase* o = objective.get();
    engine::TextLabel* left = textLeftColumn.get();
    engine::TextLabel* right = textRightColumn.get();
    // If the objective or a label is gone, the row keeps what it last showed.
    if (!o || !left || !right) return;
    // Elements 0 to 2 are joined into the progress text and element 3 is the description; "3", "/"
    // and "5" would read "3/5".
    const std::array<std::string, 4>& parts = o->stringOptimized;
    // 1. Nothing to show.
    if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); })) {
        if (right->text != Empty) right->text = Empty;
        engine::Log::Error(
            "Objective '" + engine::detail::ShortTypeName(typeid(*o)) + "' presentation empty/invalid.",
            &owner.gameObject());
        return;
    }
    // 2. The count, through the shared buffer, written only when a character changed.
    const ObjectiveStatus status = o->status();
    if (status == ObjectiveStatus::Unresolved) {
        size_t n = 0;
        bool cut = false;
        for (int i = 0; i < 3; ++i)
            for (const char ch : parts[static_cast<size_t>(i)]) {
                // The break leaves only the inner loop, but a full buffer stops each later
                // character at this same test, so n never passes 9. For example "1234", "/" and
                // "56789" become "1234/5678" with cut set.
                if (n == Buffer.size()) {
                    cut = true;
                    break;
                }
                Buffer[n++] = ch;
            }
        if (cut && !loggedTooLong) {
            loggedTooLong = true;
            engine::Log::Error("[ObjectivesOverview] The progress of '" +
                                   engine::detail::ShortTypeName(typeid(*o)) +
                                   "' is longer than 9 characters and is cut.",
                               &owner.gameObject());
        }
        const std::string_view shown(left->text);
        // The buffer is shared by all rows and has no terminator, so n is passed as its length and
        // the characters are copied into the label before the next row overwrites them.
        if (!(shown.size() == n && (n == 0 || shown == std::string_view(Buffer.data(), n)))) {
            left->text.assign(Buffer.data(), n);
            ++progressWrites;
        }
    } else if (left->enabled()) {
        // Disables the label component and not its object, because the mark is a child of that
        // object and has to stay visible.
        left->SetEnabled(false);
    }
    // 3. The description, compared ordinally.
    if (right->text != parts[3]) {
        // The new text goes in first, so that the marquee reinitializes on it before deciding
        // whether to scroll.
        right->text = parts[3];
        if (RichTextMarquee* m = Marquee(owner)) {
            m->Reinitialize();
            m->StartMarqueeIfNecessary();
        }
    }
    // 4-6. The mark, once.
    engine::Image* overlay = imageOverlay.get();
    // Without the enabled test, a resolved objective would get a new material and another fade
    // coroutine every frame.
    if (status == ObjectiveStatus::Unresolved || !overlay || overlay->enabled()) return;
    const engine::Material* source = nullptr;
    if (status == ObjectiveStatus::Success) {
        overlay->sprite = imageOverlaySuccessSprite;
        source = imageOverlaySuccessMaterial.get();
    } else if (status == ObjectiveStatus::Failure) {
        overlay->sprite = imageOverlayFailureSprite;
        source = imageOverlayFailureMaterial.get();
    } else {
        engine::Log::Error(
            std::string("[ObjectivesOverview] Objective Status '") + StatusName(status) + "' unhandled.",
            &owner.gameObject());
        return;
    }
    // A copy for this row, so that fading it changes neither the shared asset nor the marks of
    // other rows. Without a source a plain material is made.
    overlayMaterial =
        source ? std::make_unique<engine::Material>(*source) : std::make_unique<engine::Material>("Mark");
    // Set before the image is enabled, so the mark starts from the beginning of the fade whatever
    // value the source material holds.
    overlayMaterial->SetFloat("_MaskT", 1.0f);
    overlay->material = overlayMaterial.get();
    overlay->SetEnabled(true);
    owner.StartCoroutine(OverlayFadeIn(overlayMaterial.get()));
}

engine::Routine ObjectivesOverview::OverlayFadeIn(engine::Ref<engine::Material> material) {
    const float start = engine::Time::realtimeSinceStartup();
    while (true) {
        // Resolved again after each wait, since the presenter that owns the material may be
        // destroyed between frames; the fade then just ends.
        engine::Material* m = material.get();
        if (!m) co_return;
        // The fade lasts one second, so elapsed seconds serve directly as t: after 0.25 s the mask
        // is 0.75. Clamping makes the last write exactly 0 before the exit below.
        const float t = engine::Mathf::Clamp01(engine::Time::realtimeSinceStartup() - start);
        m->SetFloat("_MaskT", 1.0f - t);
        if (t >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
