#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// What went wrong while reading content: the file, the object path inside it ("Root/Turret"),
/// the field ("Gun.radius", "transform.position") and the problem. Empty parts are left out
/// of `ToString`.
struct LoadError {
    std::string file;
    std::string object;
    std::string field;
    std::string message;

    /// "<file>: object '<path>': field '<field>': <message>".
    std::string ToString() const;
};

/// A loaded value or the error that prevented it. Callers must look at it (and usually log
/// the error with `ToString`).
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : _v(std::move(value)) {}
    Result(LoadError error) : _v(std::move(error)) {}

    bool ok() const { return _v.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(_v); }
    const T& value() const { return std::get<0>(_v); }
    const LoadError& error() const { return std::get<1>(_v); }

private:
    std::variant<T, LoadError> _v;
};

/// Success, or the error that stopped the work.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(LoadError error) : _error(std::move(error)) {}

    bool ok() const { return !_error; }
    explicit operator bool() const { return ok(); }
    const LoadError& error() const { return *_error; }

private:
    std::optional<LoadError> _error;
};

}  // namespace engine
