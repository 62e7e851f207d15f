/*
 * Lets the user change how one toolbar button or menu item looks, working on copies until OK. The
 * constructor reads the button's state into members, OnInitDialog shows it, and OnCommand updates
 * the members and calls UpdateControls to enable what fits the new state. The image grid is filled
 * with temporary buttons, one per user image, owned by m_Buttons. OnOK validates the choices and
 * only then writes them to the button. Image edits are the exception: OnEditImage changes the
 * image collection at once, so Cancel does not undo them.
 */
#include "ButtonAppearanceDlg.h"

#include "VizoCommandManager.h"
#include "VizoCustomizeHelpers.h"
#include "VizoGlobalData.h"
#include "VizoImageEditDlg.h"
#include "VizoDialogServices.h"
#include "VizoMessageBox.h"
#include "VizoToolBar.h"
#include "VizoToolBarImages.h"
#include "VizoToolbarButton.h"
#include "VizoToolbarCustomize.h"
#include "VizoUserTool.h"
#include "VizoUserToolsManager.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "DataExchange.h"
#include "MessageBox.h"

// A null button leaves the members at their defaults. The image counts as a user image if the
// button is marked so, or if its command is no user tool and has no default image. m_pUserTool
// must therefore be looked up before m_bUserImage is worked out.
CButtonAppearanceDlg::CButtonAppearanceDlg(CVizoToolbarButton* pButton, CVizoToolBarImages* pImages,
                                           CWnd* pParent, int iStartImage, BOOL bMenuMode)
    : CVizoDialog(IDD_VIZO_BUTTON_APPEARANCE, pParent),
      m_pButton(pButton),
      m_pImages(pImages),
      m_iStartImage(iStartImage),
      m_bMenuMode(bMenuMode)
{
    // 1.
    EnableVisualManagerStyle(VIZOGetGlobalData().m_bUseVisualManagerInBuiltInDialogs);
    if (pButton == nullptr)
        return;
    // 2.
    if (CVizoUserToolsManager* pTools = CVizoUserToolsManager::Get())
        m_pUserTool = pTools->FindTool(pButton->m_nID);
    // 3.
    m_bUserImage = pButton->m_bUserButton || (m_pUserTool == nullptr && CVizoToolBar::GetDefaultImage(pButton->m_nID) < 0);
    // 4.
    m_iImage = pButton->GetImage();
    m_bImage = pButton->m_bImage;
    // In menu mode the command manager decides whether an image shows, overriding the button's own
    // flag; the text is taken as shown.
    if (bMenuMode && CVizoCommandManager::Instance().IsMenuItemWithoutImage(pButton->m_nID))
        m_bImage = FALSE;
    m_bText = bMenuMode ? TRUE : pButton->m_bText;
}

CButtonAppearanceDlg::~CButtonAppearanceDlg() = default;

void CButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX)
{
    CVizoDialog::DoDataExchange(pDX);
    // Attaches the grid control to m_wndButtonList; the list cannot be used as a window before the
    // first exchange.
    DDX_Control(pDX, IDC_VIZO_APPEAR_IMAGES, m_wndButtonList);
    DDX_Text(pDX, IDC_VIZO_APPEAR_TEXT, m_strButtonText);
    DDX_Text(pDX, IDC_VIZO_CUST_DESCRIPTION, m_strButtonDescr);
}

void CButtonAppearanceDlg::Enable(UINT nId, BOOL bEnable)
{
    if (CWnd* pWnd = GetDlgItem(static_cast<int>(nId)))
        pWnd->EnableWindow(bEnable);
}

void CButtonAppearanceDlg::FillImageList()
{
    // The list is emptied before m_Buttons destroys the buttons, since it was given bare pointers
    // to them.
    m_wndButtonList.RemoveButtons();
    m_Buttons.clear();
    if (m_pImages == nullptr)
        return;
    // Images below m_iStartImage are left out. With a start of 3 and 5 images, the grid gets
    // images 3 and 4.
    for (int i = m_iStartImage; i < m_pImages->GetCount(); ++i) {
        auto pButton = std::make_unique<CVizoToolbarButton>(0, -1, nullptr, TRUE, TRUE);
        pButton->m_bUserButton = TRUE;
        pButton->SetImage(i);
        pButton->m_bImage = TRUE;
        pButton->m_bText = FALSE;
        m_wndButtonList.AddButton(pButton.get());
        m_Buttons.push_back(std::move(pButton));
    }
    m_wndButtonList.Invalidate();
}

BOOL CButtonAppearanceDlg::OnInitDialog()
{
    // 1.
    CVizoDialog::OnInitDialog();
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // 2.
    if (m_pImages != nullptr) {
        m_wndButtonList.SetImages(m_pImages);
        FillImageList();
        // A default image is not looked for in the grid; -1 is passed instead.
        m_wndButtonList.SelectByImage(m_bUserImage ? m_iImage : -1);
    } else {
        Enable(IDC_VIZO_APPEAR_IMAGES, FALSE);
        Enable(IDC_VIZO_APPEAR_USER, FALSE);
        // With no image collection, the image styles stay available only to a button that already
        // has an image.
        if (m_iImage < 0) {
            Enable(IDC_VIZO_APPEAR_IMAGE_ONLY, FALSE);
            Enable(IDC_VIZO_APPEAR_IMAGE_TEXT, FALSE);
        }
    }
    const BOOL bLocked = m_pButton != nullptr && m_pButton->m_bLocked;
    // 3.
    CheckDlgButton(m_bUserImage && !bLocked ? IDC_VIZO_APPEAR_USER : IDC_VIZO_APPEAR_DEFAULT, BST_CHECKED);
    // 4.
    if (m_bImage)
        CheckDlgButton(m_bText ? IDC_VIZO_APPEAR_IMAGE_TEXT : IDC_VIZO_APPEAR_IMAGE_ONLY, BST_CHECKED);
    else {
        CheckDlgButton(IDC_VIZO_APPEAR_TEXT_ONLY, BST_CHECKED);
        // A button with neither image nor text is treated as text only, so something is always
        // shown.
        m_bText = TRUE;
        Enable(IDC_VIZO_APPEAR_IMAGES, FALSE);
    }
    // 5. The text before the shortcut; the shortcut is kept aside.
    if (m_pButton != nullptr) {
        // For "Open\tCtrl+O" the tab is at 4: the edit box gets "Open" and m_strAccel gets
        // "Ctrl+O". Without a tab the whole text is editable and the shortcut stays empty.
        const int iTab = m_pButton->m_strText.Find(L'\t');
        m_strButtonText = iTab >= 0 ? m_pButton->m_strText.Left(iTab) : m_pButton->m_strText;
        m_strAccel = iTab >= 0 ? m_pButton->m_strText.Mid(iTab + 1) : CString();
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
            pFrame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);
    }
    // 6.
    if (m_bMenuMode)
        Enable(IDC_VIZO_APPEAR_IMAGE_ONLY, FALSE);
    // 8.
    UpdateControls();
    // Copies the strings set above into the controls; it has to follow their assignment.
    UpdateData(FALSE);
    return TRUE;
}

// Derives the enabled state from the members alone, so it must be called after each change to
// them.
void CButtonAppearanceDlg::UpdateControls()
{
    const BOOL bLocked = m_pButton != nullptr && m_pButton->m_bLocked;
    const BOOL bImages = m_pImages != nullptr;
    // The test of bImages comes first and keeps a null collection from being dereferenced.
    const BOOL bWritable = bImages && !m_pImages->IsReadOnly();
    // The text of a user tool cannot be edited here in menu mode.
    Enable(IDC_VIZO_APPEAR_TEXT, m_bText && !(m_bMenuMode && m_pUserTool != nullptr));
    Enable(IDC_VIZO_APPEAR_IMAGES, m_bImage && bImages && m_bUserImage && !bLocked);
    Enable(IDC_VIZO_APPEAR_NEW, m_bImage && bWritable && m_bUserImage && !bLocked);
    // Editing needs a chosen image as well as what New needs.
    Enable(IDC_VIZO_APPEAR_EDIT, m_bImage && bWritable && m_iImage >= 0 && m_bUserImage && !bLocked);
    Enable(IDC_VIZO_APPEAR_USER, m_bImage && bImages && !bLocked);
    const UINT uiCmd = m_pButton != nullptr ? m_pButton->m_nID : 0;
    // A user tool can go back to its default in any state; other commands need images shown, a
    // default image and an unlocked button.
    Enable(IDC_VIZO_APPEAR_DEFAULT,
           m_pUserTool != nullptr || (m_bImage && CVizoToolBar::GetDefaultImage(uiCmd) >= 0 && !bLocked));
}

BOOL CButtonAppearanceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    switch (nId) {
    case IDC_VIZO_APPEAR_IMAGE_ONLY:
        m_bImage = TRUE;
        m_bText = FALSE;
        UpdateControls();
        return TRUE;
    case IDC_VIZO_APPEAR_TEXT_ONLY:
        m_bImage = FALSE;
        m_bText = TRUE;
        UpdateControls();
        return TRUE;
    case IDC_VIZO_APPEAR_IMAGE_TEXT:
        m_bImage = TRUE;
        m_bText = TRUE;
        UpdateControls();
        return TRUE;
    case IDC_VIZO_APPEAR_DEFAULT:
        m_iImage = m_pButton != nullptr ? m_pButton->GetImage() : -1;
        // A user button's current index refers to a user image, so the default is looked up from
        // the command instead.
        if (m_pButton != nullptr && m_pButton->m_bUserButton)
            m_iImage = CVizoToolBar::GetDefaultImage(m_pButton->m_nID);
        m_bUserImage = FALSE;
        CheckDlgButton(IDC_VIZO_APPEAR_USER, BST_UNCHECKED);
        UpdateControls();
        return TRUE;
    case IDC_VIZO_APPEAR_USER:
        // Switching to user images drops the current choice. Edit is disabled until an image is
        // picked, and OnOK refuses an image style while the index is still -1.
        m_iImage = -1;
        m_bUserImage = TRUE;
        CheckDlgButton(IDC_VIZO_APPEAR_DEFAULT, BST_UNCHECKED);
        UpdateControls();
        m_wndButtonList.SelectButton(nullptr);
        return TRUE;
    case IDC_VIZO_APPEAR_IMAGES: {
        CVizoToolbarButton* pSel = m_wndButtonList.GetSelectedButton();
        m_iImage = pSel != nullptr ? pSel->GetImage() : -1;
        UpdateControls();
        return TRUE;
    }
    case IDC_VIZO_APPEAR_NEW:
        OnEditImage(TRUE);
        return TRUE;
    case IDC_VIZO_APPEAR_EDIT:
        OnEditImage(FALSE);
        return TRUE;
    default:
        return CVizoDialog::OnCommand(wParam, lParam);
    }
}

void CButtonAppearanceDlg::ShowMessage(UINT nId)
{
    const CString strText = VIZOLoadCustomizeString(nId);
    if (IsVisualManagerStyle())
        VIZOShowMessageBox(this, strText, nullptr, MB_OK);
    else
        ::MessageBoxW(GetSafeHwnd(), strText, nullptr, MB_OK);
}

// Draws into a temporary 32-bit bitmap, lets an editor change it and stores it only if the editor
// was accepted. The bitmap belongs to this method and is deleted at the end whether or not the
// edit was accepted.
void CButtonAppearanceDlg::OnEditImage(BOOL bNew)
{
    if (m_pImages == nullptr || (!bNew && m_iImage < 0))
        return;
    const SIZE size = m_pImages->GetImageSize();
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    // A negative height makes the rows run top down: a 16 by 15 image gets -15.
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr) {
        if (bNew)
            ShowMessage(IDS_VIZO_CANT_CREATE_IMAGE);
        return;
    }
    {
        // This block deselects the bitmap and ends the DC before the editor opens, because a
        // bitmap can be selected into only one DC at a time.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
        dc.FillSolidRect(CRect(0, 0, size.cx, size.cy), bNew ? ::GetSysColor(COLOR_BTNFACE) : RGB(192, 192, 192));
        if (!bNew) {
            // The collection's transparent colour is switched to the same grey as the backdrop for
            // this drawing, and put back afterwards because the collection is shared with its
            // other users.
            const COLORREF clrOld = m_pImages->SetTransparentColor(RGB(192, 192, 192));
            CVizoDrawState ds;
            if (m_pImages->PrepareDrawImage(ds)) {
                m_pImages->Draw(&dc, 0, 0, m_iImage);
                m_pImages->EndDrawImage(ds);
            }
            m_pImages->SetTransparentColor(clrOld);
        }
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    // A collection that reports no positive depth is edited at 32 bits.
    const int nBits = m_pImages->GetBitsPerPixel() > 0 ? m_pImages->GetBitsPerPixel() : 32;
    BOOL bOk = FALSE;
    // An open customize sheet supplies the image editor; otherwise the built-in dialog is used.
    if (CVizoToolbarCustomize* pSheet = VIZOGetCustomizeSheet())
        bOk = pSheet->EditButtonImage(this, hBitmap, nBits);
    else {
        CVizoImageEditDlg dlg(hBitmap, this, nBits);
        bOk = dlg.DoModal() == IDOK;
    }
    if (bOk) {
        if (bNew) {
            const int iNew = m_pImages->AddImage(hBitmap, TRUE);
            if (iNew < 0) {
                ShowMessage(IDS_VIZO_CANT_CREATE_IMAGE);
            } else {
                // The grid is rebuilt so that it has a button for the new image before that image
                // is selected.
                FillImageList();
                m_wndButtonList.SelectByImage(iNew);
            }
        } else {
            m_pImages->UpdateImage(m_iImage, hBitmap);
            m_wndButtonList.Invalidate();
        }
    }
    ::DeleteObject(hBitmap);
}

// Both checks run before anything is written, so a refused OK leaves the button unchanged and the
// dialog open.
void CButtonAppearanceDlg::OnOK()
{
    // 1.
    UpdateData();
    int iImage = m_iImage;
    // The default image is worked out afresh, whatever m_iImage holds; a user tool uses index 0.
    if (!m_bUserImage) {
        const UINT uiCmd = m_pButton != nullptr ? m_pButton->m_nID : 0;
        iImage = m_pUserTool != nullptr ? 0 : CVizoToolBar::GetDefaultImage(uiCmd);
    }
    // 2.
    if (m_bImage && iImage < 0) {
        ShowMessage(IDS_VIZO_SELECT_IMAGE);
        m_wndButtonList.SetFocus();
        return;
    }
    // 3.
    if (m_bText && m_strButtonText.IsEmpty()) {
        ShowMessage(IDS_VIZO_ENTER_TEXT);
        if (CWnd* pEdit = GetDlgItem(IDC_VIZO_APPEAR_TEXT))
            pEdit->SetFocus();
        return;
    }
    // 4.
    if (m_pButton != nullptr) {
        m_pButton->m_bText = m_bText;
        // In menu mode the image setting goes to the command manager under the command's ID, with
        // -1 when the default image is used, and the button's m_bImage is left alone.
        if (m_bMenuMode)
            CVizoCommandManager::Instance().SetMenuItemImageMode(m_pButton->m_nID, m_bImage,
                                                                  m_bUserImage ? iImage : -1);
        else
            m_pButton->m_bImage = m_bImage;
        m_pButton->m_bUserButton = m_bUserImage;
        m_pButton->SetImage(iImage);
        m_pButton->m_strText = m_strButtonText;
        // Puts back the shortcut set aside in OnInitDialog: "Open" renamed to "Load" is stored as
        // "Load\tCtrl+O".
        if (!m_strAccel.IsEmpty())
            m_pButton->m_strText += L"\t" + m_strAccel;
    }
    CVizoDialog::OnOK();
}

BOOL CButtonAppearanceDlg::PreTranslateMessage(MSG* pMsg)
{
    // Alt combinations stay with the dialog.
    if (pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_SYSKEYUP)
        return TRUE;
    return CVizoDialog::PreTranslateMessage(pMsg);
}
