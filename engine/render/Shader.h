#pragma once

#include <string>
#include <string_view>

namespace engine {

class Texture2D;

/// Shader property names as small integer ids. An id is fixed for the whole process, so
/// components look theirs up once and keep it.
class Shader {
public:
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
