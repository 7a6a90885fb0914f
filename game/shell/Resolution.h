#pragma once

#include <string>

#include "game/shell/OptionEnumHelper.h"

namespace game {

/// A screen resolution offered by the options, with its tier.
class Resolution {
public:
    /// Named "{width}x{height}".
    Resolution(ResolutionTier tier, int width, int height)
        : Resolution(tier, width, height, std::to_string(width) + "x" + std::to_string(height)) {}
    Resolution(ResolutionTier tier, int width, int height, std::string name)
        : _tier(tier),
          _width(width),
          _height(height),
          _name(std::move(name)),
          _aspectRatio(GetAspectRatio(width, height)) {}

    [[nodiscard]] ResolutionTier tier() const { return _tier; }
    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] float aspectRatio() const { return _aspectRatio; }

    /// Width and height times `scalar` in single precision, each rounded to the nearest whole
    /// pixel, halves to even.
    [[nodiscard]] Resolution Scale(float scalar, ResolutionTier resolutionTier) const;
    /// Width over height (0 for a height of 0).
    static float GetAspectRatio(int width, int height) {
        return height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    }

private:
    ResolutionTier _tier;
    int _width;
    int _height;
    std::string _name;
    float _aspectRatio;
};

}  // namespace game
