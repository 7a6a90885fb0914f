#include "engine/input/Cursor.h"

namespace engine {

namespace {
bool& Visible() {
    static bool visible = true;
    return visible;
}
CursorLockMode& LockState() {
    static CursorLockMode mode = CursorLockMode::None;
    return mode;
}
}  // namespace

CursorLockMode Cursor::lockState() {
    return LockState();
}
void Cursor::SetLockState(CursorLockMode mode) {
    LockState() = mode;
}

bool Cursor::visible() {
    return Visible();
}
void Cursor::SetVisible(bool visible) {
    Visible() = visible;
}

}  // namespace engine
