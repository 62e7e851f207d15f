// The print-preview toolbar: in print preview only toolbars of this class
// take mnemonics.
#pragma once

#include "VizoToolBar.h"

class CVizoPrintPreviewToolBar : public CVizoToolBar {
    DECLARE_DYNCREATE(CVizoPrintPreviewToolBar)
};
