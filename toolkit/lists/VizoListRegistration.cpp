/*
 * Answers the foundation's questions about sheets and pages by casting the given window to the
 * toolkit's classes at run time. A window of another class, or a null one, gives FALSE instead of
 * an error. The same object also creates the shell manager and the file dialog.
 */
#include "VizoListRegistration.h"

#include "VizoDlgImpl.h"
#include "VizoListServices.h"
#include "VizoPropertyPage.h"
#include "VizoPropertySheet.h"
#include "VizoShellManager.h"
#include "VizoThemedFileDialog.h"

#include "AfxWin.h"

namespace {

CVizoPropertyPage* AsPage(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoPropertyPage, pWnd) : nullptr;
}

CVizoPropertySheet* AsSheet(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CVizoPropertySheet, pWnd) : nullptr;
}

class CListServices : public CVizoListServices {
public:
    BOOL IsPropertyPage(CWnd* pWnd) override { return AsPage(pWnd) != nullptr; }
    BOOL IsPropertyPageVisualManagerStyle(CWnd* pPage) override
    {
        CVizoPropertyPage* p = AsPage(pPage);
        return p != nullptr && p->IsVisualManagerStyle();
    }
    BOOL IsPropertySheet(CWnd* pWnd) override { return AsSheet(pWnd) != nullptr; }
    // Needs both a caption and a frame drawn by the sheet itself; GetPropertySheetCaptionFlag
    // reports the caption alone.
    BOOL PropertySheetHasOwnCaption(CWnd* pSheet) override
    {
        CVizoPropertySheet* p = AsSheet(pSheet);
        return p != nullptr && p->GetDlgImpl().IsOwnFrameDrawing() && p->GetDlgImpl().m_bHasCaption;
    }
    BOOL GetPropertySheetCaptionFlag(CWnd* pSheet) override
    {
        CVizoPropertySheet* p = AsSheet(pSheet);
        return p != nullptr && p->GetDlgImpl().m_bHasCaption;
    }
    // Only allocates: shell32 and inotify wait for the first shell view.
    IVizoGlobalManager* CreateShellManager() override { return new CVizoShellManager; }
    // The new dialog is not kept here, so its lifetime is up to the caller.
    CFileDialog* CreateFileDialog(BOOL bOpen, DWORD dwFlags, CWnd* pParent) override
    {
        return new CVizoThemedFileDialog(bOpen, dwFlags, pParent);
    }
};

} // namespace

void VIZORegisterListServices()
{
    // Static, because the registered pointer must stay valid after this function returns.
    static CListServices s_services;
    VizoListNeighbour::Register(&s_services);
}
