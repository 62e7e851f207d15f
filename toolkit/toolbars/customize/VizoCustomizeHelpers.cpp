/*
 * Loads toolkit strings, finds the implementation object behind a frame window and asks Yes/No
 * questions for the customise pages.
 */
#include "VizoCustomizeHelpers.h"

#include "VizoDialogServices.h"
#include "VizoFrameServices.h"
#include "VizoWinApp.h"

#include "AfxWin.h"
#include "MessageBox.h"

CString VIZOLoadCustomizeString(UINT nId)
{
    // Has to stay in scope until LoadString has run.
    CVizoLocalResource locaRes;
    CString str;
    str.LoadString(nId);
    return str;
}

IVizoFrameImpl* VIZOCustomizeFrameImpl(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return nullptr;
    // A frame of neither toolkit kind yields null, so callers must test the result.
    CVizoFrameServices& frames = VizoFrameNeighbour::Get();
    if (!frames.IsFrameWnd(pFrame) && !frames.IsMDIFrameWnd(pFrame))
        return nullptr;
    return frames.GetFrameImpl(pFrame);
}

BOOL VIZOCustomizeAskYesNo(CWnd* pOwner, BOOL bVisualManagerStyle, const CString& strText)
{
    const UINT uiStyle = MB_YESNO | MB_ICONQUESTION;
    const int nResult = bVisualManagerStyle
                            ? VIZOShowMessageBox(pOwner, strText, nullptr, uiStyle)
                            : ::MessageBoxW(pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, strText, nullptr, uiStyle);
    return nResult == IDYES;
}
