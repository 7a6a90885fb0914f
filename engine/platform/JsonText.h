#pragma once

// Internal to the engine: the one JSON parser every engine reader of a file goes through
// (scenes, templates, assets, the build list, the physics settings, the preferences store,
// texts), so that every file format is read under the same rules. JSON values are passed as
// `void*` pointing to a nlohmann::json (or nlohmann::ordered_json), so that no header includes
// the JSON library.

#include <functional>
#include <string>
#include <string_view>

namespace engine::detail {

/// Lists and objects nest at most this deep in any file we read: far beyond any content, and
/// shallow enough that every reader may walk a value recursively.
inline constexpr int kMaxJsonDepth = 256;

/// Parses `text` into `*json` (a nlohmann::json*) in time linear in its length. Refused, with
/// a message saying where: malformed text ("not valid JSON: ..." with the line), a number
/// beyond the double range, nesting deeper than `kMaxJsonDepth`, and a key given twice in one
/// object (the message names the key and the object's path). `comments` allows // and /* */.
/// Returns an empty string on success; `*json` is untouched on failure.
std::string ParseJsonText(std::string_view text, void* json, bool comments);
/// The same into a nlohmann::ordered_json*, which keeps the members in file order.
std::string ParseOrderedJsonText(std::string_view text, void* json, bool comments);
/// Reads a text that is one list under the same rules, handing each element to `each` (as a
/// nlohmann::ordered_json*) as soon as it is read and dropping it after, so that a long list is
/// never held whole. A text that is not a list is refused with `notAList`; an error `each`
/// returns stops the reading and is returned as it stands.
std::string ParseOrderedJsonListText(std::string_view text, const std::function<std::string(void*)>& each,
                                     std::string_view notAList);

}  // namespace engine::detail
