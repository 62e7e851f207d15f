// The GDI+ object layer over Cairo: include this for all of it.
#pragma once

#include "GdiplusBitmap.h"
#include "GdiplusBrush.h"
#include "GdiplusFont.h"
#include "GdiplusGraphics.h"
#include "GdiplusImageAttributes.h"
#include "GdiplusMatrix.h"
#include "GdiplusPath.h"
#include "GdiplusPen.h"
#include "GdiplusRegion.h"
#include "GdiplusStartup.h"
#include "GdiplusTypes.h"
