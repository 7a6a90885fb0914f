#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/Fields.h"

#include "engine/serialize/Asset.h"

namespace engine {

class Texture2D;

/// A drawing program, and the static table of shader property names.
///
/// As a configuration asset (assets/config/shaders/<file>.json): {"type": "Shader", "fields":
/// {"shaderName": "Hidden/Blur", "passes": ["blur_copy", "blur_h_small", ...], "keywords":
/// ["GAMMA_CORRECTION"]}}. Each pass names a GLSL program under assets/shaders/ (<pass>.frag
/// beside the shared full-screen vertex program); each keyword the program tests is compiled
/// as a `#define` variant. A loaded shader is found by its `shaderName` (`Find`), as are the
/// built-in ones ("Hidden/Internal-Colored": vertex colours, one pass).
///
/// Property names become small integer ids. An id is fixed for the whole process, so
/// components look theirs up once and keep it.
class Shader : public Asset {
public:
    static void Describe(Fields<Shader>& f) {
        f.Field("shaderName", &Shader::shaderName);
        f.Field("passes", &Shader::passes);
        f.Field("keywords", &Shader::keywords);
    }
    Shader() = default;
    Shader(std::string nameOfShader, std::vector<std::string> passNames)
        : shaderName(std::move(nameOfShader)), passes(std::move(passNames)) {
        name = shaderName;
        OnLoaded();
    }

    std::string shaderName;
    std::vector<std::string> passes;    ///< program names, in pass order
    std::vector<std::string> keywords;  ///< the variants' keywords
    int passCount() const { return passes.empty() ? 1 : static_cast<int>(passes.size()); }

    void OnLoaded() override;
    ~Shader() override;

    /// A loaded or built-in shader by its name, or null.
    static Shader* Find(std::string_view name);

    /// Keywords every material sees unless it set the keyword itself (see `Material`).
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

    /// The id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    /// The name behind an id, or "" for an id never handed out.
    static const std::string& IDToName(int id);
    /// A texture every material of the current world sees under `name` ("_Cube"), or none.
    static void SetGlobalTexture(std::string_view name, Texture2D* texture);
    /// The current world's global texture under `name`; null when none is set or it is gone.
    static Texture2D* GetGlobalTexture(std::string_view name);
};

}  // namespace engine
