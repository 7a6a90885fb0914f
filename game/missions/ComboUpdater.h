#pragma once

#include <array>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// A floating "Combo {0}x" text over a hit counter: 3 hits give x2, 6 x3, 9 x4, 12 and more
/// x5; shown only while the multiplier is above 1. The text is the label on its object, the
/// renderer beside it what is shown or hidden.
class ComboUpdater : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ComboUpdater>& f) { f.Base<engine::Behaviour>(); }

    static constexpr std::array<int, 4> ComboTable{3, 6, 9, 12};

    int counter() const { return _counter; }
    /// 1 below the first entry of the table, else the entry's index + 2.
    int comboMultiplier() const { return _comboMultiplierIndex ? *_comboMultiplierIndex + 2 : 1; }

    void Reset();
    void Increment();
    void Decrement();

    void OnStart() override;
    void OnFrame() override;

private:
    void Recompute();

    engine::Ref<engine::Renderer> _meshRenderer;
    engine::Ref<engine::TextLabel> _label;
    int _counter = 0;
    std::optional<int> _comboMultiplierIndex;
    int _shownMultiplier = 0;  // the multiplier the text was last written for
};

}  // namespace game
