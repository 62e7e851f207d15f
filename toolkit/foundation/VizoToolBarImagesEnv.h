// What the image strips read of the rest of the toolkit: the global record's
// colours, brushes, display depth and high contrast, and the active theme's
// image answers; and the few pixel effects they share.
#pragma once

#include "WinGdi.h"

namespace vizo_images {

// No colour: no transparent colour, no tint.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

COLORREF BtnFace();
COLORREF BtnShadow();
COLORREF BtnHighlight();
COLORREF BtnText();
HBRUSH BtnFaceBrush();
HBRUSH BtnHighlightBrush();
HBRUSH BtnShadowBrush();
HBRUSH LightBrush();
int ScreenBitsPerPixel();
BOOL IsHighContrastBlack();
BOOL IsHighContrastWhite();
BOOL LayeredWindowsUsable();

// The active theme's answers for image drawing.
BOOL ThemeShadowImages();
BOOL ThemeEmbossDisabledImages();
BOOL ThemeFadeInactiveImages();
COLORREF ThemeDisabledImageBaseColor();
double ThemeFadedImageRatio();
COLORREF ThemeImageHighlightColor();

// A 32-bit section copy: a 32-bit section is copied as it is; anything else
// is drawn in and gets alpha 255, or 0 where it equals `transparent`.
HBITMAP CopyTo32(HBITMAP hbm, COLORREF transparent);
// Greys `rect` of the DC: each pixel not equal to `transparent` becomes the
// grey of its lightness, with percentage -1 moved halfway to `tint` (-1 = the
// button highlight), else scaled by percentage / 100.
BOOL GrayRect(HDC hdc, const RECT& rect, int percentage, COLORREF transparent, COLORREF tint);
// Lightens every pixel of a bitmap not equal to `transparent` by percentage / 100.
BOOL HighlightBitmap(HBITMAP hbm, int percentage, COLORREF transparent);

} // namespace vizo_images
