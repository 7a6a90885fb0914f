#pragma once

// Internal to the content layer: reading, writing and copying field values through their
// run-time descriptions. JSON values are passed as `const void*` / `void*` pointing to a
// nlohmann::json, so that no header includes the JSON library.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/serialize/Fields.h"
#include "engine/serialize/LoadError.h"

namespace engine {
class TypeRegistry;
}

namespace engine::detail {

enum class RefKind : uint8_t { Path, Template, Asset };

/// {"ref": "A/B"}, for messages.
std::string DescribeRef(RefKind kind, std::string_view target);

/// A reference read from a file, resolved once the whole file is built.
struct PendingRef {
    RefKind kind = RefKind::Path;
    std::string target;  ///< path inside the file, template name or asset name
    LoadError where;     ///< file, object and field of the reference (message empty)
    /// Stores the object found; returns an error message, empty on success.
    std::function<std::string(Object*)> apply;
};

struct ReadContext {
    std::string file;
    std::string object;  ///< path of the object being read, empty for an asset
    std::vector<PendingRef>* refs = nullptr;
    const TypeRegistry* types = nullptr;
    bool allowPaths = true;  ///< false in asset files, which hold no objects

    LoadError Error(std::string field, std::string message) const {
        return LoadError{file, object, std::move(field), std::move(message)};
    }
};

/// Reads the JSON value into `value` (of `type`); `info` gives the range for numbers.
Status ReadValue(const ValueType& type, void* value, const void* json, ReadContext& ctx,
                 const std::string& field, const FieldInfo* info);
/// Reads key `key` of a struct or component; an unknown key is an error. `prefix` starts
/// the field path in messages ("Gun." or "").
Status ReadField(const StructInfo& info, void* owner, const std::string& key, const void* json,
                 ReadContext& ctx, const std::string& prefix);

/// Source objects mapped to their copies, for `Instantiate`: pairs added, then sorted once
/// (`Seal`) before lookups, in a list reused from one copy to the next.
class RefMap {
public:
    void Clear() { _pairs.clear(); }
    void Reserve(size_t n) { _pairs.reserve(n); }
    void Add(const Object* from, Object* to) { _pairs.emplace_back(from, to); }
    void Seal();
    /// The copy of `from`, or null when it is not in the copied tree.
    Object* Find(const Object* from) const;

private:
    std::vector<std::pair<const Object*, Object*>> _pairs;
};

/// "an integer", "a string", "a list", ... for error messages about a JSON value.
std::string JsonKind(const void* json);

/// Copies every field; references to mapped objects are redirected to their copies.
void CopyFields(const StructInfo& info, void* to, const void* from, const RefMap* remap);
void CopyValue(const ValueType& type, void* to, const void* from, const RefMap* remap);
/// Calls `fn` with the target of every live reference among the fields (event targets too).
void ForEachRef(const StructInfo& info, const void* owner, const std::function<void(Object*)>& fn);

/// How the writer names a referenced object: a kind and a name, or an error message.
using RefNamer =
    std::function<std::optional<std::pair<RefKind, std::string>>(Object* target, std::string& error)>;

struct WriteContext {
    std::string file;
    std::string object;
    RefNamer name;
    const TypeRegistry* types = nullptr;

    LoadError Error(std::string field, std::string message) const {
        return LoadError{file, object, std::move(field), std::move(message)};
    }
};

/// Writes `value` into the JSON value `json` (a nlohmann::json*).
Status WriteValue(const ValueType& type, const void* value, void* json, WriteContext& ctx,
                  const std::string& field);
/// Writes every field of `info` as keys of the JSON object `json`.
Status WriteFields(const StructInfo& info, const void* owner, void* json, WriteContext& ctx,
                   const std::string& prefix);

}  // namespace engine::detail
