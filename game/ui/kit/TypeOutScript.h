#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/serialize/Fields.h"
#include "engine/ui/TextLabel.h"

namespace game {

/// Types a plain text out on game time with a flickering random character at the typing
/// position (spaces are passed without a wait); `reset` starts over. With `type` Time and a
/// `TotalTypeTime`, the rate is that time over the text's length (an empty text keeps
/// `TypeRate`).
class TypeOutScript : public engine::Behaviour {
public:
    enum class Type { Time = 0, Speed = 1 };
    friend void DescribeEnum(engine::EnumValues<Type>& e) {
        e.Value("Time", Type::Time).Value("Speed", Type::Speed);
    }
    static void Describe(engine::Fields<TypeOutScript>& f) {
        f.Base<engine::Behaviour>();
        f.Field("type", &TypeOutScript::type);
        f.Field("reset", &TypeOutScript::reset);
        f.Field("FinalText", &TypeOutScript::FinalText);
        f.Field("TotalTypeTime", &TypeOutScript::TotalTypeTime);
        f.Field("TypeRate", &TypeOutScript::TypeRate);
        f.Field("RandomCharacterChangeRate", &TypeOutScript::RandomCharacterChangeRate);
    }
    Type type = Type::Time;
    bool reset = false;
    std::string FinalText;
    float TotalTypeTime = -1.0f;  ///< seconds; -1 not given
    float TypeRate = 0.0f;        ///< seconds a character
    float RandomCharacterChangeRate = 0.1f;

    int typed() const { return i; }
    /// One character from ')' to code 127, or '?' for 128.
    static std::string RandomChar();
    void Skip();

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::TextLabel> _text;
    int i = 0;
    float LastTime = 0.0f;
    std::string RandomCharacter;
    float RandomCharacterTime = 0.0f;
    std::string _shown;
};

}  // namespace game
