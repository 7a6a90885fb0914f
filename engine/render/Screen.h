#pragma once

namespace engine {

/// The size of the game's screen in pixels. Headless it is whatever was set (1920 x 1080 by
/// default); it belongs to the current world, so each test starts from the default.
class Screen {
public:
    static int width();
    static int height();
    /// Sizes below 1 pixel are raised to 1.
    static void SetResolution(int width, int height);
};

}  // namespace engine
