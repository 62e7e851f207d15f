/*
 * Shows the toolkit message box and hosts its dialog. The entry points take different argument
 * lists and funnel them through VIZOShowMessageBoxEx into VIZOShowMessageBoxIndirect, which
 * refuses a record that nobody could answer, creates the box and runs it modally. The dialog class
 * routes clicks, painting and default-button messages to CVizoMessageBoxImpl, which ends the
 * dialog with a button id that RunBox hands back. A return of 0 means that no box was answered.
 */
#include "VizoMessageBox.h"

#include "VizoDialogServices.h"
#include "CloseSignals.h"

#include "Resources.h"
#include "WinApp.h"

#include <vector>

IMPLEMENT_DYNCREATE(CVizoButtonMB, CVizoButton)
IMPLEMENT_DYNCREATE(CVizoMessageBox, CVizoDialog)

namespace {

// The toolkit's template: a caption, no controls.
constexpr UINT kMessageBoxTemplate = 17302;

// The ids of the buttons the record asks for, in order.
std::vector<UINT> ButtonIds(const VIZO_MSGBOXPARAMS& params)
{
    // MB_YESNO with MB_HELP and one custom id 100 gives Yes, No, Help, 100. With
    // bIgnoreStandardButtons the list is just 100, because the Help bit is skipped along with the
    // standard set.
    std::vector<UINT> ids;
    if (!params.bIgnoreStandardButtons) {
        ids = VIZOStandardMessageBoxButtons(params.dwStyle & MB_TYPEMASK);
        if (params.dwStyle & MB_HELP)
            ids.push_back(IDHELP);
    }
    for (UINT nID : params.uiCustomButtonIDs)
        if (nID != 0)
            ids.push_back(nID);
    return ids;
}

// A box whose only buttons are none or Help could never be closed.
bool CanBeAnswered(const VIZO_MSGBOXPARAMS& params)
{
    // An unknown type such as 7 without custom buttons fails here too, as its standard set is
    // empty.
    for (UINT nID : ButtonIds(params))
        if (nID != IDHELP)
            return true;
    return false;
}

int RunBox(CVizoMessageBox& box)
{
    // DoModal answers -1 when the dialog cannot be created. Callers get 0 for that, as they would
    // from the system box.
    const INT_PTR nResult = box.DoModal();
    return nResult > 0 ? static_cast<int>(nResult) : 0;
}

int ShowForFoundation(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nStyle, LPCWSTR lpszCheckText,
                      BOOL* pbCheck, LPCWSTR lpszInstruction)
{
    return VIZOShowMessageBoxEx(hWndOwner, lpszText, lpszCaption, nStyle, 0, lpszCheckText, pbCheck,
                                lpszInstruction);
}

} // namespace

// ---------------------------------------------------------------- buttons

BOOL CVizoButtonMB::SetDefault(BOOL bDefault)
{
    if (m_bDefaultButton == bDefault)
        return FALSE;
    m_bDefaultButton = bDefault;
    // The low four bits hold the button type. Only the two plain push-button types are switched;
    // another type, such as an owner-drawn one, must survive, so there just the flag changes.
    const DWORD dwType = GetStyle() & 0x0F;
    if (dwType == BS_PUSHBUTTON || dwType == BS_DEFPUSHBUTTON)
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE,
                            static_cast<LONG_PTR>((GetStyle() & ~0x0Fu) | (bDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)));
    Invalidate();
    return TRUE;
}

LRESULT CVizoButtonMB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Moves the default mark along with the focus: the box answers DM_SETDEFID in OnBoxMessage,
    // which calls SetDefault on its buttons.
    if (message == WM_SETFOCUS)
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID()));
    return CVizoButton::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- the dialog

CVizoMessageBox::CVizoMessageBox() : CVizoMessageBox(VIZO_MSGBOXPARAMS()) {}

// CVizoDialog is the first base, so it is fully built when the second base's constructor calls
// methods on it through m_Dlg. Swapping the bases would break that.
CVizoMessageBox::CVizoMessageBox(const VIZO_MSGBOXPARAMS& params)
    : CVizoDialog(kMessageBoxTemplate), CVizoMessageBoxImpl(*this, params)
{
    m_bCancelCapture = TRUE;
    m_pParentWnd = m_hwndOwner != nullptr ? CWnd::FromHandle(m_hwndOwner) : nullptr;
}

// The second base is destroyed first, so the controls it owns are deleted while the dialog part
// still exists.
CVizoMessageBox::~CVizoMessageBox() = default;

BOOL CVizoMessageBox::OnInitDialog()
{
    // SetParams can pick another owner after the constructor has run, so the parent is derived
    // again from m_hwndOwner.
    m_pParentWnd = m_hwndOwner != nullptr ? CWnd::FromHandle(m_hwndOwner) : nullptr;
    const BOOL bResult = CVizoMessageBoxImpl::OnInitDialog();
    CRect rectClient;
    GetClientRect(&rectClient);
    // Cuts the band to the client area. If the two do not overlap the result is empty, and
    // OnEraseBkgnd then paints no band.
    m_rectButtonsArea.IntersectRect(m_rectButtonsArea, rectClient);
    return bResult;
}

BOOL CVizoMessageBox::PreTranslateMessage(MSG* pMsg)
{
    // The result is dropped on purpose: this call just watches for the copy keys, and the dialog
    // still gets every message.
    CVizoMessageBoxImpl::PreTranslateMessage(pMsg);
    return CVizoDialog::PreTranslateMessage(pMsg);
}

BOOL CVizoMessageBox::ContinueModal()
{
    // Also ends the modal loop when the window is gone, whatever the base class answers.
    return CVizoDialog::ContinueModal() && ::IsWindow(m_hWnd);
}

BOOL CVizoMessageBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // BN_CLICKED is 0, so the IDOK and IDCANCEL commands that the dialog manager sends for Enter
    // and Escape take this path as well. The upper bound leaves 0xFFFF, the check box, to the base
    // class, so ticking it does not close the box.
    if (nID >= 1 && nID <= 0xFFFE && HIWORD(wParam) == BN_CLICKED)
        return OnButtonCommand(nID);
    return CVizoDialog::OnCommand(wParam, lParam);
}

LRESULT CVizoMessageBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) {
        // The base class paints first; the button band goes on top of its background.
        CVizoDialog::WindowProc(message, wParam, lParam);
        CVizoMessageBoxImpl::OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return TRUE;
    }
    // The message number comes from a function at run time, so it cannot be a case label in
    // OnBoxMessage.
    if (message == PlatformCloseRequestMessage()) {
        OnCloseRequest();
        return TRUE;
    }
    LRESULT lResult = 0;
    if (OnBoxMessage(message, wParam, lParam, &lResult))
        return lResult;
    return CVizoDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- entry points

int VIZOShowMessageBoxIndirect(const VIZO_MSGBOXPARAMS* pParams)
{
    if (pParams == nullptr) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!CanBeAnswered(*pParams)) {
        ::SetLastError(ERROR_INVALID_MSGBOX_STYLE);
        return 0;
    }
    if (CRuntimeClass* pClass = pParams->pRTIMessageBoxClass) {
        CObject* pObject = pClass->CreateObject();
        if (auto* pBox = DYNAMIC_DOWNCAST(CVizoMessageBox, pObject)) {
            // CreateObject uses the default constructor, so the box starts with an empty record
            // and must get the real one before it runs.
            pBox->SetParams(*pParams);
            const int nResult = RunBox(*pBox);
            delete pBox;
            return nResult;
        }
        // Any other class is never shown: the standard box answers.
        delete pObject;
    }
    CVizoMessageBox box(*pParams);
    return RunBox(box);
}

int VIZOShowMessageBoxEx(HWND hwndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT uiStyle, WORD wLanguageId,
                         LPCWSTR lpszCheckBoxText, BOOL* pbCheck, LPCWSTR lpszInstruction)
{
    VIZO_MSGBOXPARAMS params;
    params.cbSize = sizeof(VIZO_MSGBOXPARAMS);
    params.hwndOwner = hwndOwner;
    params.lpszText = lpszText;
    params.lpszCaption = lpszCaption;
    params.dwStyle = uiStyle;
    params.dwLanguageId = wLanguageId;
    params.bUseNativeControls = CVizoMessageBoxImpl::m_bDefaultNativeControls;
    params.bUseNativeCaption = CVizoMessageBoxImpl::m_bDefaultNativeCaption;
    int nCheckResult = 0;
    // Both the text and the pointer are needed; with either one missing the box has no check box
    // and *pbCheck is left alone.
    if (lpszCheckBoxText != nullptr && pbCheck != nullptr) {
        params.bShowCheckBox = TRUE;
        params.bIsChecked = *pbCheck;
        params.lpszCheckBoxText = lpszCheckBoxText;
        // A local can receive the result because the box is modal and has closed before this
        // function returns.
        params.puiAutoRespond = &nCheckResult;
    }
    params.lpszInstruction = lpszInstruction;
    // Ticking the check box and pressing Yes stores IDYES, 6, so callers should test *pbCheck for
    // non-zero and not compare it with TRUE. If no box was shown, the result is 0 and *pbCheck
    // keeps its value.
    const int nResult = VIZOShowMessageBoxIndirect(&params);
    // The result holds the closing button's id when checked; the caller's
    // BOOL gets it as the record's pointer would.
    if (params.bShowCheckBox && nResult != 0)
        *pbCheck = nCheckResult;
    return nResult;
}

int VIZOShowAppMessageBox(LPCWSTR lpszText, UINT uiStyle, LPCWSTR lpszCheckBoxText, BOOL* pbCheck,
                          LPCWSTR lpszInstruction)
{
    // A null caption is the application's name.
    return VIZOShowMessageBoxEx(::GetActiveWindow(), lpszText, nullptr, uiStyle, 0, lpszCheckBoxText, pbCheck,
                                lpszInstruction);
}

int VIZOShowResMessageBox(UINT uiTextID, UINT uiStyle, UINT uiCheckBoxTextID, BOOL* pbCheck,
                          LPCWSTR lpszInstruction)
{
    // The class library's search: the current resource module, then the others.
    auto Load = [](UINT nID) {
        wchar_t buffer[4096] = {};
        const int n = PlatformLoadStringFromChain(nID, buffer, 4096);
        return CString(buffer, n > 0 ? n : 0);
    };
    // Both strings are locals that outlive the modal call, so the pointers passed on stay valid.
    // An id that cannot be loaded gives an empty text.
    const CString strText = Load(uiTextID);
    const bool bCheck = uiCheckBoxTextID != 0 && pbCheck != nullptr;
    const CString strCheck = bCheck ? Load(uiCheckBoxTextID) : CString();
    return VIZOShowAppMessageBox(strText, uiStyle, bCheck ? static_cast<LPCWSTR>(strCheck) : nullptr, pbCheck,
                                 lpszInstruction);
}

// Adapts the hook's argument order, where the style comes before the caption. A box shown this way
// has no instruction line.
int VIZOAppMessageBoxHook(LPCWSTR lpszText, UINT uiStyle, LPCWSTR lpszCaption, LPCWSTR lpszCheckBoxText,
                          BOOL* pbCheck)
{
    return VIZOShowMessageBoxEx(::GetActiveWindow(), lpszText, lpszCaption, uiStyle, 0, lpszCheckBoxText, pbCheck,
                                nullptr);
}

void VIZORegisterMessageBox()
{
    VIZOSetMessageBoxFunction(&ShowForFoundation);
}

const std::vector<UINT>& VIZOStandardMessageBoxButtons(UINT nType)
{
    // The row number is the value of the MB_ type constant, from MB_OK as 0 to
    // MB_CANCELTRYCONTINUE as 6, so the rows must keep this order. MB_YESNO is 4 and finds Yes,
    // No.
    static const std::vector<UINT> kSets[] = {{IDOK},
                                              {IDOK, IDCANCEL},
                                              {IDABORT, IDRETRY, IDIGNORE},
                                              {IDYES, IDNO, IDCANCEL},
                                              {IDYES, IDNO},
                                              {IDRETRY, IDCANCEL},
                                              {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
    // Static like the table, because the function returns a reference.
    static const std::vector<UINT> kNone;
    return nType < std::size(kSets) ? kSets[nType] : kNone;
}
