#include "engine/input/Cursor.h"

namespace engine {

namespace {
bool& Visible() {
    static bool visible = true;
    return visible;
}
}  // namespace

bool Cursor::visible() {
    return Visible();
}
void Cursor::SetVisible(bool visible) {
    Visible() = visible;
}

}  // namespace engine
