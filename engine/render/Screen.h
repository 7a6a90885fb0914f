#pragma once

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

/// The game's screen. Headless it is whatever was set (1920 x 1080 windowed at the display's
/// refresh rate by default); it belongs to the current world, so each test starts from the
/// default. The presenter applies a set resolution to its window.
class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    /// The preferred refresh rate of the last resolution set, in Hz; 0 is the display's own.
    static int refreshRate();
    /// Sizes below 1 pixel are raised to 1.
    static void SetResolution(int width, int height);
    /// The same, full screen or windowed, at a preferred refresh rate (0 or less: the
    /// display's own).
    static void SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate = 0);
    /// The screen's orientation (landscape left by default; a desktop never turns).
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    /// The part of the screen free of notches and rounded corners, in pixels from the bottom
    /// left: the whole screen unless set (a test or a device reports one).
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
};

/// The main display. Headless its size is whatever was set (1920 x 1080 by default), per world.
class Display {
public:
    static int systemWidth();
    static int systemHeight();
    /// Sizes below 1 pixel are raised to 1.
    static void SetSystemSize(int width, int height);
};

/// Quality settings of the rendering, per world.
class QualitySettings {
public:
    /// The number of top mip levels dropped from every texture (0 = full detail).
    static int masterTextureLimit();
    /// Negative values are raised to 0.
    static void SetMasterTextureLimit(int limit);
};

}  // namespace engine
