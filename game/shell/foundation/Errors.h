#pragma once

#include <stdexcept>
#include <string>

namespace game {

/// An argument outside the values a call handles (an enumeration value it has no case for).
/// Carries the parameter's name and the value that was passed.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, std::string actualValue, const std::string& message = {})
        : std::out_of_range(Compose(paramName, actualValue, message)),
          paramName(std::move(paramName)),
          actualValue(std::move(actualValue)) {}
    ArgumentOutOfRangeError(std::string paramName, long long actualValue, const std::string& message = {})
        : ArgumentOutOfRangeError(std::move(paramName), std::to_string(actualValue), message) {}

    std::string paramName;
    std::string actualValue;

private:
    static std::string Compose(const std::string& param, const std::string& value,
                               const std::string& message) {
        std::string text =
            message.empty() ? "Specified argument was out of the range of valid values." : message;
        text += " (Parameter '" + param + "')";
        if (!value.empty()) text += " Actual value was " + value + ".";
        return text;
    }
};

/// A value that is not of the type the caller requires (a stream whose root object is of
/// another class, a status-effect slot holding another aggregator).
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Stored data whose objects do not have the shape their class requires (a member missing
/// or of the wrong type).
class SerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A required argument that was not given; carries the parameter's name.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName(std::move(paramName)) {}
    std::string paramName;
};

/// An operation asked of a mode it does not support.
class NotSupportedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A call that the object's current state does not allow (a second hook where one is set).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// An index or selector outside the entries that exist (a mode with no cooldown of its own).
class IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// A mode an operation leaves unbuilt (a state display by sprite swaps).
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Text that does not have the form a parse requires (a counter's label that is not a whole
/// number).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
