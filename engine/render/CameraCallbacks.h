#pragma once

namespace engine {

class Camera;
class RenderTexture;

/// The rendering hooks of a component on a camera's object. A component takes part by
/// deriving from this beside `Behaviour`; the frame calls the hooks of the enabled ones in
/// component order, for each enabled camera in `depth` order:
///   1. `OnPreCull` (the target may still be set: the camera then renders at its size);
///   2. `OnPreRender`;
///   3. the camera draws its scene into its `targetTexture` (none: the screen);
///   4. `OnPostRender`, where drawing goes to the camera's target as it is then;
///   5. the image filters (`hasImageFilter` true): each gets the picture so far and the
///      target to write; with filters the camera draws into a temporary, the last filter
///      writes the camera's target. A filter that writes nothing leaves its destination
///      unwritten.
class CameraCallbacks {
public:
    virtual ~CameraCallbacks() = default;
    virtual void OnPreCull(Camera&) {}
    virtual void OnPreRender(Camera&) {}
    virtual void OnPostRender(Camera&) {}
    virtual bool hasImageFilter() const { return false; }
    /// `destination` null: the screen.
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) {}
};

/// What the device offers. Headless runs and tests may switch them to reach the fallbacks.
struct GraphicsCaps {
    static inline bool supportsImageEffects = true;
    static inline bool supports3DTextures = true;
    /// Picks the 8-bit format where a desktop takes half floats; never true here.
    static inline bool isMobilePlatform = false;
};

/// The sRGB curve, from a gamma-encoded value to a linear one.
float GammaToLinearSpace(float value);

}  // namespace engine
