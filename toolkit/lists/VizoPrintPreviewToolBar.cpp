/*
 * Adapts the toolkit toolbar for use inside print preview. It wraps the tooltip lookup in a local
 * resource object, swallows the context menu message and unregisters itself from its frame's dock
 * manager when its window is destroyed.
 */
#include "VizoPrintPreviewToolBar.h"

#include "VizoDockManager.h"
#include "VizoFrameWnd.h"
#include "VizoGlobalData.h"
#include "VizoMDIChildWnd.h"
#include "VizoMDIFrameWnd.h"
#include "VizoWinApp.h"

IMPLEMENT_DYNCREATE(CVizoPrintPreviewToolBar, CVizoToolBar)

BEGIN_MESSAGE_MAP(CVizoPrintPreviewToolBar, CVizoToolBar)
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

INT_PTR CVizoPrintPreviewToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Has to stay in scope until the base call has returned.
    CVizoLocalResource locaRes;
    return CVizoToolBar::OnToolHitTest(point, pTI);
}

void CVizoPrintPreviewToolBar::OnContextMenu(CWnd*, CPoint)
{
    // No customisation menu on the preview's bar.
}

void CVizoPrintPreviewToolBar::OnDestroy()
{
    CWnd* pFrame = VIZOGetParentFrame(this);
    CVizoDockManager* pManager = nullptr;
    if (auto* pMain = DYNAMIC_DOWNCAST(CVizoFrameWnd, pFrame))
        pManager = &pMain->GetDockManager();
    else if (auto* pMDI = DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pFrame))
        pManager = &pMDI->GetDockManager();
    else if (auto* pChild = DYNAMIC_DOWNCAST(CVizoMDIChildWnd, pFrame))
        pManager = &pChild->GetDockManager();
    // Runs before the base handler; a parent frame of another class leaves the manager null and
    // nothing is removed.
    if (pManager != nullptr)
        pManager->RemoveControlBar(this);
    CVizoToolBar::OnDestroy();
}
