#include "VizoPrintPreviewView.h"

#include "VizoVisualManager.h"

#include "AfxWin.h"

IMPLEMENT_DYNCREATE(CVizoPrintPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(CVizoPrintPreviewView, CPreviewView)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CVizoPrintPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, CVizoVisualManager::GetActive()->GetPrintPreviewBackColor(this));
    return TRUE;
}
