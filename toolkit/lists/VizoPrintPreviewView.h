// The print-preview view: the class library's preview with its background
// from the visual manager. The frames place it on the dock manager's client
// area.
#pragma once

#include "PreviewView.h"

class CVizoPrintPreviewView : public CPreviewView {
    DECLARE_DYNCREATE(CVizoPrintPreviewView)
public:
    CVizoPrintPreviewView() = default;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
