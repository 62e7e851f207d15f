/*
 * Offers four looks as radio buttons and applies the chosen one on the click itself. OnLookRadio
 * turns the control id into a look through LookOfRadio, hands it to SwitchAppLook and repaints the
 * dialog; OnInitDialog uses the same mapping to check the radio of the current look. Layout
 * measures the controls after each WM_SIZE and fits the window around them.
 */
#include "Dlg_SelectUI.h"

#include "AppInfo.h"
#include "AppLooks.h"
#include "SettingsStore.h"
#include "app_resource.h"

#include "DataExchange.h"

BEGIN_MESSAGE_MAP(CDlg_SelectUI, CVizoDialogEx)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SELECT_UI_BLUE, IDC_SELECT_UI_WHITE, OnLookRadio)
END_MESSAGE_MAP()

namespace {

// Gives 0 for an id that is none of the four radios; OnLookRadio takes that as no look and does
// nothing.
int LookOfRadio(UINT nID)
{
    switch (nID) {
    case IDC_SELECT_UI_BLUE:
        return kLookBlue;
    case IDC_SELECT_UI_BLACK:
        return kLookBlack;
    case IDC_SELECT_UI_GRAY:
        return kLookGray;
    case IDC_SELECT_UI_WHITE:
        return kLookWhite;
    default:
        return 0;
    }
}

} // namespace

CDlg_SelectUI::CDlg_SelectUI(CWnd* pParent) : CVizoDialogEx(IDD_SELECT_UI, pParent)
{
    EnableVisualManagerStyle(TRUE, TRUE);
}

void CDlg_SelectUI::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_UI_PROMPT, m_stPrompt);
    DDX_Control(pDX, IDC_SELECT_UI_BLUE, m_btnBlue);
    DDX_Control(pDX, IDC_SELECT_UI_BLACK, m_btnBlack);
    DDX_Control(pDX, IDC_SELECT_UI_GRAY, m_btnGray);
    DDX_Control(pDX, IDC_SELECT_UI_WHITE, m_btnWhite);
    // The button carries IDCANCEL, the command Escape also sends, so both end the dialog the same
    // way. The look is already applied by then.
    DDX_Control(pDX, IDCANCEL, m_btnOk);
}

BOOL CDlg_SelectUI::OnInitDialog()
{
    CVizoDialogEx::OnInitDialog();
    for (CVizoButton* pRadio : {&m_btnBlue, &m_btnBlack, &m_btnGray, &m_btnWhite})
        pRadio->SetCheck(LookOfRadio(static_cast<UINT>(pRadio->GetDlgCtrlID())) == g_AppInfo.m_nLookId
                             ? BST_CHECKED
                             : BST_UNCHECKED);
    // Written on opening, so the setting is "0" even when the dialog closes without a click on a
    // radio.
    SetSetting(kLookChooserSetting, "0");
    // Posted, so the lay-out runs after this method has returned; Layout measures the controls and
    // ignores the zero sizes.
    PostMessage(WM_SIZE, 0, 0);
    return TRUE;
}

void CDlg_SelectUI::OnLookRadio(UINT nID)
{
    const int nLook = LookOfRadio(nID);
    if (nLook == 0)
        return;
    SwitchAppLook(nLook);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    SetSetting(kLookChooserSetting, "0");
}

LRESULT CDlg_SelectUI::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CVizoDialogEx::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        Layout();
    return result;
}

void CDlg_SelectUI::Layout()
{
    CWnd* pGroup = GetDlgItem(IDC_SELECT_UI_GROUP);
    // White is bound after the prompt and the other radios, so its handle vouches for theirs too.
    if (m_btnWhite.GetSafeHwnd() == nullptr || pGroup == nullptr)
        return;
    // Client coordinates, because SetWindowPos places child controls in those.
    auto rectOf = [this](CWnd& wnd) {
        CRect r;
        wnd.GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    };
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;

    // 1.
    m_stPrompt.SizeToContent();
    for (CVizoButton* pRadio : {&m_btnBlue, &m_btnBlack, &m_btnGray, &m_btnWhite})
        pRadio->SizeToContent();
    // 2.
    m_stPrompt.SetWindowPos(nullptr, 30, 40, 0, 0, flags | SWP_NOSIZE);
    const CRect prompt = rectOf(m_stPrompt);
    // The prompt's width drives the whole dialog: a prompt ending at 230 puts the group's right
    // edge at 270 and makes the window 290 wide.
    const int groupRight = prompt.right + 40;
    // 3.
    int y = prompt.bottom + 10;
    for (CVizoButton* pRadio : {&m_btnBlue, &m_btnBlack, &m_btnGray, &m_btnWhite}) {
        pRadio->SetWindowPos(nullptr, 30, y, 0, 0, flags | SWP_NOSIZE);
        y = rectOf(*pRadio).bottom + 10;
    }
    // 4.
    const int groupBottom = rectOf(m_btnWhite).bottom + 20;
    pGroup->SetWindowPos(nullptr, 10, 10, groupRight - 10, groupBottom - 10, flags);
    // 5.
    m_btnOk.SetWindowPos(nullptr, 30, groupBottom + 15, 0, 0, flags | SWP_NOSIZE);
    // 6. The window follows its contents; moving it does not size it again.
    const int width = groupRight + 20;
    const int height = rectOf(m_btnOk).bottom + 30;
    CRect window;
    GetWindowRect(&window);
    // SetWindowPos sends WM_SIZE and so enters Layout again; the nested pass finds the size
    // already right and stops here. Without this test each pass would start another. The move to
    // 0, 0 is undone by CenterWindow.
    if (window.Width() != width || window.Height() != height) {
        SetWindowPos(nullptr, 0, 0, width, height, flags);
        CenterWindow();
    }
}
