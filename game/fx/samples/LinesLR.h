#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/render/Material.h"
#include "engine/serialize/Fields.h"

namespace game {

/// A line-drawing toy: holding the left button draws a stroke of thick lines in the object's
/// space, with thin lines now and then to earlier points nearby; the arrow keys turn the
/// drawing, "C" clears it. At most `kMaxLines` lines are kept; each colour has one material.
class LinesLR : public engine::Behaviour, public engine::GuiDrawer {
public:
    static constexpr int kMaxLines = 5000;

    static void Describe(engine::Fields<LinesLR>& f) {
        f.Base<engine::Behaviour>();
        f.Field("shader", &LinesLR::shader);
        f.Field("lineSizeLarge", &LinesLR::lineSizeLarge).Min(0.0);
        f.Field("lineSizeSmall", &LinesLR::lineSizeSmall).Min(0.0);
        f.Field("lineColorLarge", &LinesLR::lineColorLarge);
        f.Field("lineColorSmall", &LinesLR::lineColorSmall);
        f.Field("speed", &LinesLR::speed);
    }
    std::string shader = "Lines/Colored Blended";
    float lineSizeLarge = 0.02f, lineSizeSmall = 0.02f;
    engine::Color lineColorLarge{0.0f, 0.0f, 0.0f, 0.5f};
    engine::Color lineColorSmall{0.0f, 0.0f, 0.0f, 0.1f};
    float speed = 100.0f;  ///< degrees a second

    void OnEnable() override { engine::GuiSystem::Current().Add(this); }
    void OnDisable() override { engine::GuiSystem::Current().Remove(this); }
    void OnFrame() override;
    void OnGUI(engine::Gui& gui) override;

    int canvasIndex() const { return _canvasIndex; }
    const std::vector<engine::Vector3>& points() const { return _points; }
    int lineCount() const { return static_cast<int>(_lines.size()); }

private:
    void AddLine(const engine::Vector3& a, const engine::Vector3& b, bool large);
    void ClearLines();

    engine::Vector3 _last{};
    bool _hasLast = false;
    int _canvasIndex = 0;
    std::vector<engine::Vector3> _points;
    std::vector<engine::Ref<engine::GameObject>> _lines;
    std::unique_ptr<engine::Material> _largeMaterial, _smallMaterial;
};

}  // namespace game
