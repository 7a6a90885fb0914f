#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Shader property names as small integer ids. An id is fixed for the whole process, so
/// components look theirs up once and keep it.
class Shader {
public:
    /// The id of a property name; the same name always gives the same id.
    static int PropertyToID(std::string_view name);
    /// The name behind an id, or "" for an id never handed out.
    static const std::string& IDToName(int id);
};

}  // namespace engine
