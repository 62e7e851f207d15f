// The one place the toolkit creates and deletes GDI+ objects: each creation
// helper answers a new object the caller owns (NULL when it cannot be
// made; the object carries its last status), each deletion helper takes
// NULL quietly. CVizoGdiPlusStartup starts and stops GDI+ for the process.
#pragma once

#include "Gdiplus.h"

// ---- creation ----
Gdiplus::SolidBrush* VIZOGdiPlusCreateSolidBrush(Gdiplus::ARGB color);
Gdiplus::LinearGradientBrush* VIZOGdiPlusCreateLinearBrush(const Gdiplus::PointF& start, const Gdiplus::PointF& end,
                                                           Gdiplus::ARGB startColor, Gdiplus::ARGB endColor);
Gdiplus::PathGradientBrush* VIZOGdiPlusCreatePathGradientBrush(const Gdiplus::GraphicsPath* path);
// Opacity is clamped to 0..1; below 1 the image's alpha is scaled by it.
Gdiplus::TextureBrush* VIZOGdiPlusCreateTextureBrush(Gdiplus::Image* image, Gdiplus::WrapMode wrapMode, double opacity);
Gdiplus::Pen* VIZOGdiPlusCreatePen(const Gdiplus::Brush* brush, Gdiplus::REAL width);
Gdiplus::GraphicsPath* VIZOGdiPlusCreatePath();
// Four quarter arcs in the rectangle (normalised first); NULL for a
// rectangle without area or a radius of 0 or less.
Gdiplus::GraphicsPath* VIZOGdiPlusCreateRoundedRectPath(const Gdiplus::RectF& rect, Gdiplus::REAL radiusX, Gdiplus::REAL radiusY);
Gdiplus::Region* VIZOGdiPlusCreateRegion(const Gdiplus::GraphicsPath* path);
Gdiplus::Matrix* VIZOGdiPlusCreateMatrix();
Gdiplus::ImageAttributes* VIZOGdiPlusCreateImageAttributes();
// Falls back to the generic sans-serif family when the family is unknown.
Gdiplus::Font* VIZOGdiPlusCreateFont(LPCWSTR familyName, Gdiplus::REAL size, INT style, Gdiplus::Unit unit);
Gdiplus::StringFormat* VIZOGdiPlusCreateStringFormat(INT formatFlags, LANGID language);
// A 32-bit bitmap keeps its premultiplied alpha (32bppPARGB) unless told to
// ignore it (32bppRGB); the result is top-down either way.
Gdiplus::Bitmap* VIZOGdiPlusBitmapFromHBITMAP(HBITMAP bitmap, BOOL ignoreAlpha);
Gdiplus::Bitmap* VIZOGdiPlusBitmapFromHICON(HICON icon);

// ---- deletion ----
void VIZOGdiPlusDeleteFont(Gdiplus::Font* font);
void VIZOGdiPlusDeleteGraphics(Gdiplus::Graphics* graphics);
void VIZOGdiPlusDeletePath(Gdiplus::GraphicsPath* path);
void VIZOGdiPlusDeleteBitmap(Gdiplus::Bitmap* bitmap);
void VIZOGdiPlusDeleteImageAttributes(Gdiplus::ImageAttributes* attributes);
void VIZOGdiPlusDeleteMatrix(Gdiplus::Matrix* matrix);
void VIZOGdiPlusDeletePen(Gdiplus::Pen* pen);
void VIZOGdiPlusDeleteRegion(Gdiplus::Region* region);
void VIZOGdiPlusDeleteStringFormat(Gdiplus::StringFormat* format);
// Arrays of REAL made with new[].
void VIZOGdiPlusDeleteFloatArray(Gdiplus::REAL* values);
