/*
 * Supplies the run-time class data of the gallery host window.
 */
#include "VizoRibbonGalleryCtrl.h"

IMPLEMENT_DYNAMIC(CVizoRibbonGalleryCtrl, CWnd)
