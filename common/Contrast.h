#pragma once
// Text colours that stay readable on the window they are drawn on: the contrast of two colours
// as WCAG 2 measures it, and the nearest colour of a hue that reaches a contrast.

#include "common/PrintCanvas.h"

namespace korvath {

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Colour colour);
// (lighter + 0.05) / (darker + 0.05): 1 for the same colour, 21 for black on white.
double ContrastRatio(Colour a, Colour b);

// The contrast normal text needs (WCAG AA).
inline constexpr double kReadableContrast = 4.5;

// Whether white reads better on the background than black.
bool IsDark(Colour background);

// The colour a text asked for in `wanted` is drawn in on `background`: `wanted` itself when it
// reaches kReadableContrast there, or when the background is light (a light window keeps the
// colours as asked); else, on a dark background, the same hue and saturation made lighter, the
// least that reaches it (white when none does).
Colour ReadableOn(Colour wanted, Colour background);

}  // namespace korvath
