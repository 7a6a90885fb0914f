#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Gradient.h"
#include "engine/serialize/Fields.h"
#include "engine/serialize/PersistentEvent.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// Cycles the vertex colour of a label's first or last line through a gradient, once every
/// `_duration` seconds of real time (0 or less holds the gradient's start). It starts again
/// when enabled and when its label's text changes (an unchanged text keeps the cycle), and
/// does nothing for a text with fewer lines than `minLineCount`.
class RichTextAnimatedLineColor : public engine::Behaviour {
public:
    enum class LineIdentifier { FirstLine = 0, LastLine = 1 };
    friend void DescribeEnum(engine::EnumValues<LineIdentifier>& e) {
        e.Value("FirstLine", LineIdentifier::FirstLine).Value("LastLine", LineIdentifier::LastLine);
    }
    static void Describe(engine::Fields<RichTextAnimatedLineColor>& f) {
        f.Base<engine::Behaviour>();
        f.Field("_richText", &RichTextAnimatedLineColor::_richText);
        f.Field("_lineIdentifier", &RichTextAnimatedLineColor::_lineIdentifier);
        f.Field("_skipCharactersElements", &RichTextAnimatedLineColor::_skipCharactersElements);
        f.Field("_skipSpriteElements", &RichTextAnimatedLineColor::_skipSpriteElements);
        f.Field("_gradient", &RichTextAnimatedLineColor::_gradient);
        f.Field("_duration", &RichTextAnimatedLineColor::_duration);
        f.Field("minLineCount", &RichTextAnimatedLineColor::minLineCount).Min(1).Max(16);
    }
    engine::Ref<engine::TextLabel> _richText;
    LineIdentifier _lineIdentifier = LineIdentifier::FirstLine;
    bool _skipCharactersElements = false;
    bool _skipSpriteElements = false;
    engine::Gradient _gradient;
    float _duration = 3.0f;  ///< seconds of one cycle
    int minLineCount = 1;

    bool isAnimating() const { return _startTime >= 0.0f; }
    int startIndex() const { return _startIndex; }
    int endIndex() const { return _endIndex; }

    void RestartAnimation();
    void StopAnimation();
    void OnTextChanged(engine::TextLabel* label);

    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

private:
    std::string _text;
    bool _hasText = false;
    float _startTime = -1.0f;
    int _startIndex = -1, _endIndex = -1;
    engine::ListenerId _listener = 0;
    bool _listening = false;
};

}  // namespace game
