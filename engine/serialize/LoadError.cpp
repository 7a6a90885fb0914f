/*
 * Turns a load error into one line of text, widest location first: a lone field "speed" gives
 * "field 'speed': " and the message.
 */
#include "engine/serialize/LoadError.h"

namespace engine {

std::string LoadError::ToString() const {
    std::string out = file.empty() ? std::string() : file + ": ";
    if (!object.empty()) out += "object '" + object + "': ";
    if (!field.empty()) out += "field '" + field + "': ";
    return out + message;
}

}  // namespace engine
