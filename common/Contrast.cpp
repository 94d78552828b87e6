/*
 * Text too dim on a dark background is lightened by search. ReadableOn converts the colour to hue,
 * saturation and lightness once, then turns each lighter candidate back into bytes and measures
 * that rounded colour, so the colour returned is the one tested.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace korvath {

namespace {

// Values up to 0.04045 take the straight part of the sRGB curve: channel 10 (0.0392) is divided by
// 12.92, while channel 11 (0.0431) goes through the power.
double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Hsl {
    double hue = 0;  // 0..6, a sixth of the colour circle per unit
    double saturation = 0;
    double lightness = 0;
};

Hsl ToHsl(Colour c) {
    const double r = c.red / 255.0, g = c.green / 255.0, b = c.blue / 255.0;
    const double most = std::max({r, g, b}), least = std::min({r, g, b});
    Hsl hsl;
    hsl.lightness = (most + least) / 2;
    const double range = most - least;
    // A grey has no hue, and stopping here avoids dividing by zero. A positive range also puts
    // lightness strictly between 0 and 1, which keeps the next divisor above zero.
    if (range <= 0)
        return hsl;
    hsl.saturation = range / (1 - std::abs(2 * hsl.lightness - 1));
    // Adding 6 keeps the hue from going negative: red 255, green 0, blue 51 gives -0.2 + 6 = 5.8.
    if (most == r)
        hsl.hue = std::fmod((g - b) / range + 6, 6);
    else if (most == g)
        hsl.hue = (b - r) / range + 2;
    else
        hsl.hue = (r - g) / range + 4;
    return hsl;
}

Colour FromHsl(const Hsl& hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hsl.hue) % 6) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    const double m = hsl.lightness - chroma / 2;
    const auto byte = [&](double v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround((v + m) * 255), 0L, 255L));
    };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace

double RelativeLuminance(Colour c) {
    return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

bool IsDark(Colour background) {
    return ContrastRatio(background, {255, 255, 255}) > ContrastRatio(background, {0, 0, 0});
}

double ContrastRatio(Colour a, Colour b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colour ReadableOn(Colour wanted, Colour background) {
    if (ContrastRatio(wanted, background) >= kReadableContrast || !IsDark(background))
        return wanted;
    // The ratios of white and black on one background multiply to 21, so white passes 4.58
    // wherever IsDark holds, and the search succeeds by step 255, which is white.
    Hsl hsl = ToHsl(wanted);
    // Lighter by steps of 1/255 of the lightness scale: the first that reads is the nearest.
    for (int step = static_cast<int>(std::ceil(hsl.lightness * 255)); step <= 255; ++step) {
        hsl.lightness = step / 255.0;
        const Colour lighter = FromHsl(hsl);
        if (ContrastRatio(lighter, background) >= kReadableContrast)
            return lighter;
    }
    return {255, 255, 255};
}

}  // namespace korvath
