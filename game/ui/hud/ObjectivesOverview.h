#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace game {

class HorizontalDragMenu;
class ObjectiveBase;
class RichTextMarquee;

/// The objectives panel of the mission's heads-up display: one row per objective in the
/// mission's sorted order (mandatory ones first), a short progress column ("3/5") and a
/// description column, built when the mission starts and refreshed after every frame without
/// making text. When an objective resolves its count is hidden and a success or failure mark
/// fades in over it (its material's "_MaskT" falls from 1 to 0 in 1 s of real time). The panel
/// is a `HorizontalDragMenu`: collapsed it shows the progress column only. Each column is
/// clipped to its holder; a description wider than its column scrolls back and forth.
class ObjectivesOverview : public engine::Behaviour {
public:
    /// One row.
    class ObjectivePresenter {
    public:
        static constexpr int BufferSize = 9;
        /// The progress characters of every row pass through here.
        static inline std::array<char, BufferSize> Buffer{};
        static constexpr const char* Empty = "<EMPTY>";

        engine::Ref<ObjectiveBase> objective;
        engine::Ref<engine::TextLabel> textLeftColumn;
        engine::Ref<engine::TextLabel> textRightColumn;
        engine::Ref<RichTextMarquee> marquee;  ///< scrolls a description wider than its column
        engine::Ref<engine::Image> imageOverlay;
        std::string imageOverlaySuccessSprite;
        engine::Ref<engine::Material> imageOverlaySuccessMaterial;
        std::string imageOverlayFailureSprite;
        engine::Ref<engine::Material> imageOverlayFailureMaterial;
        std::unique_ptr<engine::Material> overlayMaterial;  ///< the mark's own copy, made once
        int progressWrites = 0;                             ///< times the progress label was written
        bool loggedTooLong = false;
        bool loggedNoMarquee = false;

        /// The description column's marquee, or none after logging (once) that it is missing.
        RichTextMarquee* Marquee(ObjectivesOverview& owner);

        /// Refreshes the row (see the .cpp).
        void Refresh(ObjectivesOverview& owner);
    };

    static void Describe(engine::Fields<ObjectivesOverview>& f) {
        f.Base<engine::Behaviour>();
        f.Field("rootElement", &ObjectivesOverview::rootElement);
        f.Field("contentElement", &ObjectivesOverview::contentElement);
        f.Field("previewAreaWidth", &ObjectivesOverview::previewAreaWidth).Min(0.0);
        f.Field("font", &ObjectivesOverview::font);
        f.Field("materialPreset", &ObjectivesOverview::materialPreset);
        f.Field("fontSize", &ObjectivesOverview::fontSize).Min(1);
        f.Field("imageOverlaySuccessSprite", &ObjectivesOverview::imageOverlaySuccessSprite);
        f.Field("imageOverlaySuccessMaterial", &ObjectivesOverview::imageOverlaySuccessMaterial);
        f.Field("imageOverlayFailureSprite", &ObjectivesOverview::imageOverlayFailureSprite);
        f.Field("imageOverlayFailureMaterial", &ObjectivesOverview::imageOverlayFailureMaterial);
    }
    engine::Ref<engine::RectTransform> rootElement;     ///< carries the drag panel
    engine::Ref<engine::RectTransform> contentElement;  ///< the rows' parent
    float previewAreaWidth = 40.0f;                     ///< the progress column; the collapsed width
    std::string font = "DejaVuSans";
    engine::Ref<engine::Material> materialPreset;
    int fontSize = 28;
    std::string imageOverlaySuccessSprite;
    engine::Ref<engine::Material> imageOverlaySuccessMaterial;  ///< has "_MaskT"
    std::string imageOverlayFailureSprite;
    engine::Ref<engine::Material> imageOverlayFailureMaterial;  ///< has "_MaskT"

    HorizontalDragMenu* horizontalDragMenu() const { return _horizontalDragMenu.get(); }
    const std::vector<std::unique_ptr<ObjectivePresenter>>& objectivePresenters() const {
        return _objectivePresenters;
    }
    void Expand();
    void Collapse();
    /// Whether the panel is, or is sliding toward, expanded (expanded before its first slide).
    [[nodiscard]] bool expanded() const;
    /// The drag panel changed width: the description columns measure again.
    void OnPanelResized();
    /// Shows or hides the description columns and their scrolling.
    void SetDescriptionsEnabled(bool value);

    void OnCreate() override;
    void OnStart() override;
    void OnAfterFrame() override;

private:
    engine::TextLabel* CreateText(engine::Transform& row, const char* name, bool preview,
                                  const engine::Color& color);
    engine::Image* CreateOverlay(engine::Transform& parent, engine::Vector2 size);
    static engine::Routine OverlayFadeIn(engine::Ref<engine::Material> material);
    friend class ObjectivePresenter;

    int _uiLayer = 0;
    engine::Ref<HorizontalDragMenu> _horizontalDragMenu;
    std::vector<std::unique_ptr<ObjectivePresenter>> _objectivePresenters;
};

}  // namespace game
