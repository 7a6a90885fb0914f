#pragma once

#include <optional>
#include <string>

namespace engine {

/// What is wrong with a component's fields as read from a file: the field and the message.
struct FieldProblem {
    std::string field;
    std::string message;
};

/// A component whose fields must agree with each other (counts that go together). The content
/// loader asks it after reading its fields; a problem fails the load, naming the file, the object
/// and the field.
class CheckedFields {
public:
    virtual ~CheckedFields() = default;
    [[nodiscard]] virtual std::optional<FieldProblem> CheckFields() const = 0;
};

}  // namespace engine
