// The host view's printing steps, handed to its control.
#include "VizoPlannerManagerView.h"

BOOL CVizoPlannerManagerView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The print object is made first so that it can adjust pInfo before DoPreparePrinting uses it.
    // The null class leaves the choice to the control's view type.
    if (GetManagerCtrl().GetSafeHwnd() != nullptr)
        GetManagerCtrl().CreatePrinter(pInfo, nullptr);
    return DoPreparePrinting(pInfo);
}

void CVizoPlannerManagerView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (GetManagerCtrl().GetSafeHwnd() != nullptr)
        GetManagerCtrl().OnBeginPrinting(pDC, pInfo, nullptr);
}

void CVizoPlannerManagerView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (GetManagerCtrl().GetSafeHwnd() != nullptr)
        GetManagerCtrl().OnPrint(pDC, pInfo);
}

void CVizoPlannerManagerView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (GetManagerCtrl().GetSafeHwnd() != nullptr)
        GetManagerCtrl().OnEndPrinting(pDC, pInfo);
}
