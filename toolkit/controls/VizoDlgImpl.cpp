/*
 * Carries a dialog through its life on behalf of the window object it refers to: creation, control
 * styling, background painting, layout, placement and destruction. Turning the visual style on
 * walks the child windows, wraps known system controls in toolkit objects and keeps those objects
 * in a list that is deleted with the dialog. Settings made before the window exists are stored in
 * members and applied once it does. Creation fixes the frame and the minimum size, which the later
 * size queries and layout steps rely on. Placement is written to the registry while the window
 * still lives and read back at most once per showing, guarded by two flags.
 */
#include "VizoDlgImpl.h"

#include "VizoButton.h"
#include "VizoComboBox.h"
#include "VizoControlsLayout.h"
#include "VizoDialog.h"
#include "VizoEdit.h"
#include "VizoFrameCaptionButton.h"
#include "VizoFrameServices.h"
#include "VizoGroup.h"
#include "VizoIPAddressCtrl.h"
#include "VizoProgressCtrl.h"
#include "VizoRegisteredMessages.h"
#include "VizoRegistrySP.h"
#include "VizoScrollBar.h"
#include "VizoShadowManager.h"
#include "VizoSliderCtrl.h"
#include "VizoSpinButtonCtrl.h"
#include "VizoStatic.h"
#include "VizoToolTipCtrl.h"
#include "VizoToolbarServices.h"
#include "VizoTooltipManager.h"
#include "VizoVisualManager.h"
#include "VizoWorkspace.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoSVGVectorImage.h"
#include "VizoToolBarImages.h"

#include "Resources.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr UINT kInfoTipSvgList = 17324; // 17321 is the message-box icon list
// Bitmap strips by size: 16 (low colour), 16, 20, 24 and 32 pixels.
constexpr UINT kInfoTipBitmapLow = 17317;
constexpr UINT kInfoTipBitmap16 = 17312;
constexpr UINT kInfoTipBitmap20 = 17313;
constexpr UINT kInfoTipBitmap24 = 17314;
constexpr UINT kInfoTipBitmap32 = 17315;
} // namespace

// Fills the list once: a list that already holds images just reports its size. Vector glyphs are
// preferred and bitmaps are the fallback. A size of (0, 0) means that neither could be loaded, and
// the list is then left cleared.
CSize CVizoDlgImpl::LoadInfoTipImages(CVizoToolBarImages& images)
{
    if (images.GetCount() > 0)
        return images.GetImageSize();
    // 1. The SVG glyph list.
    CVizoVectorImageArray vectors;
    if (CVizoSVGVectorImageSource().LoadList(MAKEINTRESOURCEW(kInfoTipSvgList), nullptr, vectors)) {
        const int side = CVizoGlobalUtils::ScaleByDPI(16);
        images.SetImageSize(SIZE{side, side});
        if (images.AddSVGImages(vectors) >= 0)
            return images.GetImageSize();
        // The failed vector attempt has already set an image size, so the list is emptied before
        // the bitmap strip sets its own.
        images.Clear();
    }
    // 2. A bitmap strip of the size nearest the DPI scale.
    CVizoGlobalData& gd = VIZOGetGlobalData();
    // The limits sit just above the usual scale steps: 1.25 passes 1.1 but not 1.26 and takes the
    // 20-pixel strip, 1.5 takes 24 and 1.75 takes 32. Low colour depth, or a system without alpha
    // blending, stays at the first strip whatever the scale.
    UINT uiID = kInfoTipBitmapLow;
    int side = 16;
    if (gd.m_nBitsPerPixel >= 16 && gd.m_bIsOSAlphaBlendingSupport) {
        uiID = kInfoTipBitmap16;
        const double scale = gd.GetDPIScale();
        if (scale > 1.51) {
            uiID = kInfoTipBitmap32;
            side = 32;
        } else if (scale > 1.26) {
            uiID = kInfoTipBitmap24;
            side = 24;
        } else if (scale > 1.1) {
            uiID = kInfoTipBitmap20;
            side = 20;
        }
    }
    images.SetImageSize(SIZE{side, side});
    // Magenta is the colour key, and it has to be set before the strip is loaded.
    images.SetTransparentColor(RGB(255, 0, 255));
    if (!images.Load(uiID)) {
        images.Clear();
        return CSize(0, 0);
    }
    // 3. What was loaded.
    return images.GetImageSize();
}

namespace {
// Kinds a program substituted with its own classes; filled only by
// SetControlClassOverride, read on the user-interface thread.
std::map<int, CRuntimeClass*>& ControlClassOverrides()
{
    // A local static is built on first use, so an override can be registered during start-up
    // without depending on the order in which globals are constructed.
    static std::map<int, CRuntimeClass*> s_map;
    return s_map;
}

CString ClassNameOf(HWND hWnd)
{
    // The buffer starts zeroed, so a failed call yields an empty string, which matches none of the
    // class names compared below.
    wchar_t szClass[256] = {};
    ::GetClassNameW(hWnd, szClass, 255);
    return CString(szClass);
}

bool Contains(const std::vector<UINT>& ids, UINT nID)
{
    for (UINT id : ids)
        if (id == nID)
            return true;
    return false;
}

CRect WorkAreaNear(POINT pt)
{
    // The structure size must be filled in or the call fails. If the monitor cannot be queried,
    // the primary monitor's work area is the answer.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        return CRect(mi.rcWork);
    RECT rectWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    return CRect(rectWork);
}

// Writes the low byte first whatever the machine's own order, so that the stored rectangle has one
// fixed format. The value -2 becomes FE FF FF FF, and GetInt32 turns that back into -2.
void PutInt32(BYTE* p, LONG v)
{
    const auto u = static_cast<DWORD>(v);
    p[0] = static_cast<BYTE>(u);
    p[1] = static_cast<BYTE>(u >> 8);
    p[2] = static_cast<BYTE>(u >> 16);
    p[3] = static_cast<BYTE>(u >> 24);
}

LONG GetInt32(const BYTE* p)
{
    // Each byte is widened to an unsigned 32-bit value before it is shifted. Shifted as a plain
    // int, a top byte of 0x80 or more would run into the sign bit.
    return static_cast<LONG>(static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
                             (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24));
}

// The run-time class chain, not dynamic_cast: the background walks every
// child for each child that paints the background under itself.
CVizoGroup* AsGroup(HWND hWnd)
{
    // The permanent map finds existing wrappers without creating temporary ones, so a child that
    // was not wrapped gives null.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CVizoGroup)) ? static_cast<CVizoGroup*>(pWnd) : nullptr;
}
} // namespace

// Null takes the override away again. The map is consulted when a control is wrapped, so controls
// that already have a wrapper keep the class they got.
void CVizoDlgImpl::SetControlClassOverride(VIZOControlClass nClass, CRuntimeClass* pClass)
{
    if (pClass == nullptr)
        ControlClassOverrides().erase(nClass);
    else
        ControlClassOverrides()[nClass] = pClass;
}

CVizoDlgImpl::CVizoDlgImpl(CWnd& wnd) : m_Dlg(wnd) {}

CVizoDlgImpl::~CVizoDlgImpl()
{
    // The caption buttons, the layout, the shadow and the control wrappers are owned here.
    // OnDestroy normally deletes the wrappers first and clears their list; this loop covers an
    // object whose window did not go through that step.
    DeleteCaptionButtons();
    delete m_pLayout;
    m_pLayout = nullptr;
    delete m_pShadow;
    m_pShadow = nullptr;
    for (CWnd* pWnd : m_arSubclassedCtrls)
        delete pWnd;
    m_arSubclassedCtrls.clear();
}

void CVizoDlgImpl::DeleteCaptionButtons()
{
    // GetNext moves the position on before the returned button is deleted, so the walk does not
    // touch a freed entry.
    for (POSITION pos = m_lstCaptionSysButtons.GetHeadPosition(); pos != nullptr;)
        delete m_lstCaptionSysButtons.GetNext(pos);
    m_lstCaptionSysButtons.RemoveAll();
    m_nHotSysButton = 0;
    m_nHitSysButton = 0;
}

// ---------------------------------------------------------------- children

CWnd* CVizoDlgImpl::CreateControlObject(int nClass)
{
    // An override replaces the stock class completely: the extra setup done below for group boxes
    // and edits is not applied to it. If its object is not a window, the object is deleted and
    // null is returned, with no fall back to the stock class, and the control stays unwrapped.
    auto it = ControlClassOverrides().find(nClass);
    if (it != ControlClassOverrides().end() && it->second != nullptr) {
        CObject* pObject = it->second->CreateObject();
        if (auto* pWnd = dynamic_cast<CWnd*>(pObject))
            return pWnd;
        delete pObject;
        return nullptr;
    }
    switch (nClass) {
    case VIZOControlButton:
        return new CVizoButton(TRUE);
    case VIZOControlGroup: {
        auto* pGroup = new CVizoGroup;
        // The flag is copied when the box is created. DrawGroupBoxes skips boxes without it, so
        // the mode has to be chosen before the controls are wrapped.
        pGroup->m_bOwnerDraw = m_bGroupBoxesOnBackground;
        return pGroup;
    }
    case VIZOControlProgress:
        return new CVizoProgressCtrl;
    case VIZOControlSlider:
        return new CVizoSliderCtrl;
    case VIZOControlEdit: {
        auto* pEdit = new CVizoEdit;
        pEdit->EnableThemedButtonImages(TRUE);
        return pEdit;
    }
    case VIZOControlComboBox:
        return new CVizoComboBox;
    case VIZOControlScrollBar:
        return new CVizoScrollBar;
    case VIZOControlSpin:
        return new CVizoSpinButtonCtrl;
    case VIZOControlStatic:
        return new CVizoStatic;
    case VIZOControlIPAddress:
        return new CVizoIPAddressCtrl;
    default:
        return nullptr;
    }
}

// May be called before or after the window exists. Without a window it stores the flags and
// exclusions and updates the visual manager state; with one it also wraps the children and tells
// them the mode. Turning the style off does not unwrap controls: their wrappers stay and are told
// about the new mode.
BOOL CVizoDlgImpl::EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea, const std::vector<UINT>* pExcludedIDs)
{
    m_bVisualManagerStyle = bEnable;
    m_bVisualManagerNCArea = bNCArea;
    // The first non-empty exclusion list is remembered. A different list given later counts for
    // that call's walk alone, in addition to the remembered one.
    if (m_lstNonSubclassedItems.empty() && pExcludedIDs != nullptr)
        m_lstNonSubclassedItems = *pExcludedIDs;
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg != nullptr) {
        for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
            const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hChild));
            if ((pExcludedIDs != nullptr && Contains(*pExcludedIDs, nID)) || Contains(m_lstNonSubclassedItems, nID))
                continue;
            // A child that already has a permanent wrapper, such as a member variable of the
            // dialog, keeps it, since a window handle can belong to one permanent object. This
            // also makes repeated calls harmless, as controls wrapped earlier are not wrapped
            // again.
            CWnd* pPermanent = CWnd::FromHandlePermanent(hChild);
            if (auto* pButton = dynamic_cast<CVizoButton*>(pPermanent))
                pButton->m_bVisualManagerStyle = bEnable;
            if (bEnable && pPermanent == nullptr) {
                const CString strClass = ClassNameOf(hChild);
                bool bExcludedClass = false;
                for (const CString& s : m_lstNonSubclassedClasses)
                    bExcludedClass = bExcludedClass || s == strClass;
                if (bExcludedClass)
                    continue;
                // A class that matches none of the names stays at -1 and is left alone. For
                // buttons the low four style bits hold the button type, so 0x50000007 masks to 7,
                // BS_GROUPBOX, and becomes a group box; push buttons, check boxes and radio
                // buttons share the button class.
                int nKind = -1;
                if (strClass == L"Static")
                    nKind = VIZOControlStatic;
                else if (strClass == L"Button")
                    nKind = (::GetWindowLongW(hChild, GWL_STYLE) & 0x0F) == BS_GROUPBOX ? VIZOControlGroup
                                                                                        : VIZOControlButton;
                else if (strClass == L"msctls_progress32")
                    nKind = VIZOControlProgress;
                else if (strClass == L"msctls_trackbar32")
                    nKind = VIZOControlSlider;
                else if (strClass == L"Edit")
                    nKind = VIZOControlEdit;
                else if (strClass == L"ComboBox")
                    nKind = VIZOControlComboBox;
                else if (strClass == L"ScrollBar")
                    nKind = VIZOControlScrollBar;
                else if (strClass == L"msctls_updown32")
                    nKind = VIZOControlSpin;
                else if (strClass == L"SysIPAddress32")
                    nKind = VIZOControlIPAddress;
                if (nKind >= 0) {
                    if (CWnd* pWnd = CreateControlObject(nKind)) {
                        // Ownership passes to the list only when subclassing worked; OnDestroy
                        // deletes what is in it.
                        if (pWnd->SubclassWindow(hChild))
                            m_arSubclassedCtrls.push_back(pWnd);
                        else
                            delete pWnd; // left unwrapped
                    }
                }
            }
            ::SendMessageW(hChild, VIZOMSG_DOVO_ONSETCONTROLVMMODE, static_cast<WPARAM>(bEnable), 0);
        }
    }
    // Comes before the redraw, so that the repaint already uses the state of the new mode.
    OnChangeVisualManager();
    if (hDlg != nullptr && ::IsWindowVisible(hDlg))
        ::RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

// Chooses the brush and text colours for static and button controls. Null means that no choice was
// made here, which is the answer for excluded controls, other message kinds and other window
// classes.
HBRUSH CVizoDlgImpl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    const HWND hCtrl = pWnd->GetSafeHwnd();
    if (m_bVisualManagerStyle && !m_lstNonSubclassedItems.empty() &&
        Contains(m_lstNonSubclassedItems, static_cast<UINT>(::GetDlgCtrlID(hCtrl))))
        return nullptr;
    if (nCtlColor != CTLCOLOR_STATIC)
        return nullptr;
    const CString strClass = ClassNameOf(hCtrl);
    for (const CString& s : m_lstNonSubclassedClasses)
        if (s == strClass)
            return nullptr;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hCtrl, GWL_STYLE));
    // The white page colour gives way to high contrast and to dark themes, where a white brush
    // would clash with the text colours.
    const bool bWhite = m_bIsWhiteBackground && !gd.IsHighContrastMode() && !pVM->IsDarkTheme();
    if (strClass == L"Static") {
        if (pDC != nullptr) {
            pDC->SetBkMode(TRANSPARENT);
            if (m_bVisualManagerStyle)
                pDC->SetTextColor(pVM->GetDialogTextColor(&m_Dlg));
        }
        // The null brush lets the dialog's own background show through. Icon controls are kept out
        // of this and get a real brush: SS_ICON is 3, so a centred text style of 1 masks to 1 and
        // is transparent, while an icon masks to 3 and is not.
        if (m_bTransparentStaticCtrls && (dwStyle & SS_ICON) != SS_ICON)
            return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
        if (bWhite)
            return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        return static_cast<HBRUSH>(pVM->GetDialogBackgroundBrush(&m_Dlg).GetSafeHandle());
    }
    if (strClass == L"Button") {
        // A group box under the visual style takes the dialog's background brush; every other
        // button goes on to the white or null brush below.
        if ((dwStyle & 0x0F) == BS_GROUPBOX && m_bVisualManagerStyle) {
            if (pDC != nullptr) {
                pDC->SetTextColor(gd.m_clrBtnText);
                pDC->SetBkMode(TRANSPARENT);
            }
            return static_cast<HBRUSH>(pVM->GetDialogBackgroundBrush(&m_Dlg).GetSafeHandle());
        }
        // Check boxes keep their own background mode.
        if ((dwStyle & 0x2) == 0 && pDC != nullptr)
            pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(bWhite ? WHITE_BRUSH : NULL_BRUSH));
    }
    return nullptr;
}

// Runs once the child controls exist. It applies the edit settings that were asked for earlier,
// where -1 stands for nothing pending.
void CVizoDlgImpl::InitControls()
{
    InitControlInfoTips();
    SizeControlsToContent();
    if (m_nPendingEditsVertAlign >= 0)
        SetEditsVerticalAlignment(m_nPendingEditsVertAlign);
    if (m_nPendingEditsBrowseImage != -1)
        SetEditsDefaultBrowseImage(m_nPendingEditsBrowseImage);
}

// Looks at permanent wrappers, so it has an effect only after the controls have been wrapped.
// Buttons are resized only when they have an image; static controls are resized regardless.
void CVizoDlgImpl::SizeControlsToContent()
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (!m_bSizeToContent || hDlg == nullptr)
        return;
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (Contains(m_lstSizeToContentExclusions, static_cast<UINT>(::GetDlgCtrlID(hChild))))
            continue;
        CWnd* pWnd = CWnd::FromHandlePermanent(hChild);
        if (auto* pButton = dynamic_cast<CVizoButton*>(pWnd)) {
            if (pButton->GetImageSize().cx > 0)
                pButton->SizeToContent();
        } else if (auto* pStatic = dynamic_cast<CVizoStatic*>(pWnd)) {
            pStatic->SizeToContent(0);
        }
    }
}

void CVizoDlgImpl::SetEditsVerticalAlignment(int nMode)
{
    // Without a window the mode is parked in the pending member and InitControls calls again
    // later. Once applied, the pending value is reset so that it is not applied twice.
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr) {
        m_nPendingEditsVertAlign = nMode;
        return;
    }
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (auto* pEdit = dynamic_cast<CVizoEdit*>(CWnd::FromHandlePermanent(hChild)))
            pEdit->SetVerticalAlignment(nMode);
    m_nPendingEditsVertAlign = -1;
}

void CVizoDlgImpl::SetEditsDefaultBrowseImage(int nOn)
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    // Deferred in the same way as the vertical alignment, with its own pending member.
    if (hDlg == nullptr) {
        m_nPendingEditsBrowseImage = nOn;
        return;
    }
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (auto* pEdit = dynamic_cast<CVizoEdit*>(CWnd::FromHandlePermanent(hChild)))
            pEdit->SetDefaultBrowseImage(nOn);
    m_nPendingEditsBrowseImage = -1;
}

void CVizoDlgImpl::NotifyDescendants(WPARAM wParam, LPARAM lParam)
{
    // Cues that are always shown need no notice.
    if (VIZOGetGlobalData().m_bSysUnderlineKeyboardShortcuts)
        return;
    // The two TRUE arguments make the message go to nested children as well, but only to windows
    // that have a permanent wrapper.
    if (m_Dlg.GetSafeHwnd() != nullptr)
        m_Dlg.SendMessageToDescendants(VIZOMSG_DOVO_ONCHANGEUNDERLINE, wParam, lParam, TRUE, TRUE);
}

// Static controls stop being transparent, so OnCtlColor hands them a white or themed brush instead
// of the null brush. Children that exist now are told at once; without a window only the flags
// change.
void CVizoDlgImpl::EnableBackstageMode()
{
    m_bBackstageMode = TRUE;
    m_bTransparentStaticCtrls = FALSE;
    m_bIsWhiteBackground = CVizoVisualManager::GetActive()->IsRibbonBackstageWhite();
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return;
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::SendMessageW(hChild, VIZOMSG_DOVO_ONSETCONTROBACKSTAGEMMODE, 0, 0);
}

// TRUE means that the command was used up here. An accelerator arrives with 1 in the high word and
// no control handle, so a button click, which carries its handle, returns FALSE at once.
BOOL CVizoDlgImpl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only accelerator commands.
    if (HIWORD(wParam) != 1 || lParam != 0)
        return FALSE;
    const UINT uiCmd = LOWORD(wParam);
    // Usage is counted before the popup test, so a key press that merely closes a popup still
    // counts.
    VizoToolbarNeighbour::Get().AddCommandUsage(uiCmd);
    // A key meant for the dialog closes its open popup menu instead.
    if (CWnd* pMenu = GetDialogPopupMenu(); pMenu != nullptr && pMenu != m_Dlg.GetParent()) {
        // A popup that is this dialog's own parent is not closed, because the dialog is shown
        // inside it.
        pMenu->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        return TRUE;
    }
    return g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCmd);
}

void CVizoDlgImpl::OnDestroy()
{
    m_mapCtrlInfoTip.clear();
    for (CWnd* pWnd : m_arSubclassedCtrls)
        delete pWnd;
    m_arSubclassedCtrls.clear();
    ForgetMenuDialog();
    CVizoVisualManager::GetActive()->RemoveFrameState(&m_Dlg);
    // Has to happen here, while the handle is still valid: the placement is read from the live
    // window, and nothing is saved once the handle is gone.
    SavePlacement(nullptr);
    CVizoTooltipManager::DeleteToolTip(m_pToolTipInfo);
}

// ---------------------------------------------------------------- background

void CVizoDlgImpl::DrawBackgroundImage(CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return;
    // An image takes precedence over the brush. With neither, nothing is painted.
    if (m_BackgroundImage.GetCount() == 0) {
        if (m_brBackground.GetSafeHandle() != nullptr)
            pDC->FillRect(rect, &m_brBackground);
        return;
    }
    rect.OffsetRect(m_ptBackgroundImageOffset);
    const CSize size = m_BackgroundImage.GetImageSize();
    // A zero width or height would keep the tiling loops below from ever advancing.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    if (m_nBackgroundImageMode == 0) {
        for (int x = rect.left; x < rect.Width(); x += size.cx)
            for (int y = rect.top; y < rect.Height(); y += size.cy)
                m_BackgroundImage.DrawEx(pDC, CRect(CPoint(x, y), size), 0);
        return;
    }
    // Mode 2 is the top right corner, 3 the bottom left and 4 the bottom right; other non-zero
    // values stay at the top left. In a rectangle 400 wide without an offset, an image 100 wide
    // starts at x = 300 for modes 2 and 4.
    CPoint pt = rect.TopLeft();
    if (m_nBackgroundImageMode == 2)
        pt = CPoint(rect.right - size.cx, rect.top);
    else if (m_nBackgroundImageMode == 3)
        pt = CPoint(rect.left, rect.bottom - size.cy);
    else if (m_nBackgroundImageMode == 4)
        pt = CPoint(rect.right - size.cx, rect.bottom - size.cy);
    m_BackgroundImage.DrawEx(pDC, CRect(pt, size), 0);
}

void CVizoDlgImpl::DrawSizeGripper(CDC* pDC)
{
    // An empty rectangle is how UpdateSizeGripper records that there is no gripper to draw.
    if (pDC == nullptr || m_rectResizeBox.IsRectEmpty())
        return;
    if (VIZOGetGlobalData().IsHighContrastMode())
        pDC->SetBkMode(TRANSPARENT);
    // Each child that paints the background under itself comes here; most
    // show none of the corner.
    if (!(::GetLayout(pDC->GetSafeHdc()) & LAYOUT_RTL) && !pDC->RectVisible(m_rectResizeBox))
        return;
    CVizoVisualManager::GetActive()->OnDrawDialogSizeBox(pDC, &m_Dlg, m_rectResizeBox);
}

void CVizoDlgImpl::ClearAeroAreas(CDC* pDC)
{
    // Desktop composition is never on here, so there is no glass to clear.
    if (pDC == nullptr || !HasAeroMargins() || m_Dlg.GetSafeHwnd() == nullptr ||
        !VIZOGetGlobalData().IsDwmCompositionEnabled())
        return;
    CRect rectClient;
    m_Dlg.GetClientRect(&rectClient);
    if (m_AeroMargins.left > 0)
        pDC->FillSolidRect(CRect(rectClient.left, rectClient.top, rectClient.left + m_AeroMargins.left, rectClient.bottom), 0);
    if (m_AeroMargins.right > 0)
        pDC->FillSolidRect(CRect(rectClient.right - m_AeroMargins.right, rectClient.top, rectClient.right, rectClient.bottom), 0);
    if (m_AeroMargins.top > 0)
        pDC->FillSolidRect(CRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + m_AeroMargins.top), 0);
    if (m_AeroMargins.bottom > 0)
        pDC->FillSolidRect(CRect(rectClient.left, rectClient.bottom - m_AeroMargins.bottom, rectClient.right, rectClient.bottom), 0);
}

namespace {

// Inside the box's one-pixel frame and below its caption band (text or
// check, whichever is taller), with a pixel to spare on every side.
CRect GroupBoxInterior(CDC* pDC, CVizoGroup* pGroup, const CRect& rect)
{
    // The stored handle is used only if GDI still knows it as a font; otherwise the stock
    // interface font is measured instead.
    const HFONT hFont = pGroup->m_hFont && ::GetObjectType(pGroup->m_hFont) == OBJ_FONT
                            ? pGroup->m_hFont
                            : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(hFont));
    // Measuring a single letter gives the band a text line's height even when the caption is
    // empty.
    int nBand = std::max(pDC->GetTextExtent(L"A", 1).cy, pGroup->GetCaptionTextSize(pDC).cy);
    // The context belongs to the caller, so its font is put back before returning.
    pDC->SelectObject(pOldFont);
    CSize sizeCheck;
    pGroup->GetCheckBoxSize(sizeCheck);
    nBand = std::max(nBand, static_cast<int>(sizeCheck.cy));
    CRect inner(rect);
    // A 200 by 100 box at the origin with a 16-pixel band gives left 2, top 18, right 198 and
    // bottom 98.
    inner.DeflateRect(2, nBand + 2, 2, 2);
    return inner;
}

bool RectWithin(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

} // namespace

void CVizoDlgImpl::DrawGroupBoxes(CDC* pDC)
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (pDC == nullptr || !m_bGroupBoxesOnBackground || hDlg == nullptr)
        return;
    // A child redrawing the background under itself shows only a small
    // part: boxes whose frame and caption miss that part are not drawn.
    CRect rectClip;
    // The call returns 0 only on failure, and then all the boxes are drawn. An empty clip region
    // is a success with an empty rectangle, and then none are.
    const bool bClip = pDC->GetClipBox(&rectClip) != 0; // not an error
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CVizoGroup* pGroup = AsGroup(hChild);
        // The style bit is tested instead of IsWindowVisible, which would also require the dialog
        // itself to be visible already.
        if (pGroup == nullptr || !pGroup->m_bOwnerDraw || !(::GetWindowLongW(hChild, GWL_STYLE) & WS_VISIBLE))
            continue;
        CRect rect;
        ::GetWindowRect(hChild, &rect);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&rect), 2);
        // A box is skipped when the clip misses it or lies wholly inside its interior, where the
        // box has nothing to paint. A clip that crosses the frame or caption draws the whole box.
        if (bClip && (rectClip.IsRectEmpty() || !CRect().IntersectRect(rect, rectClip) ||
                      RectWithin(GroupBoxInterior(pDC, pGroup, rect), rectClip)))
            continue;
        pGroup->DoDraw(pDC, rect);
    }
}

// The margins are stored first, so a call before the window exists succeeds and keeps them for
// later. Non-zero margins switch the visual style on if it was off. With a window the answer is
// FALSE, and each child is told that it does not sit on glass.
BOOL CVizoDlgImpl::EnableAero(const CRect& rectMargins)
{
    m_AeroMargins = rectMargins;
    if (HasAeroMargins() && !m_bVisualManagerStyle)
        EnableVisualManagerStyle(TRUE, FALSE, nullptr);
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return TRUE;
    // No desktop composition: extending the frame fails and no child sits on glass.
    const BOOL bResult = FALSE;
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        ::SendMessageW(hChild, VIZOMSG_DOVO_ONSETCONTROLAERO, FALSE, 0);
    if (::IsWindowVisible(hDlg))
        ::RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return bResult;
}

BOOL CVizoDlgImpl::HasAeroMargins() const
{
    // The rectangle holds four separate widths, so each side is tested. IsRectEmpty would not do:
    // a top margin of 30 with the other sides at 0 counts as empty there.
    return m_AeroMargins.left != 0 || m_AeroMargins.right != 0 || m_AeroMargins.top != 0 || m_AeroMargins.bottom != 0;
}

void CVizoDlgImpl::OnDWMCompositionChanged()
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return;
    // The visual state is refreshed before the margins are applied again. EnableAero is given its
    // own member here, and the assignment inside it then changes nothing.
    OnChangeVisualManager();
    if (HasAeroMargins())
        EnableAero(m_AeroMargins);
    ::RedrawWindow(hDlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// ---------------------------------------------------------------- layout

void CVizoDlgImpl::EnableLayout(BOOL bEnable, CRuntimeClass* pRTC, BOOL bResizeBox)
{
    // Any earlier layout is thrown away, together with what was set up in it. The new object is
    // not yet tied to the window: OnCreate does that, so the layout has to be enabled before then.
    delete m_pLayout;
    m_pLayout = nullptr;
    m_bResizeBox = bResizeBox;
    if (!bEnable)
        return;
    if (pRTC == nullptr)
        pRTC = RUNTIME_CLASS(CVizoStaticLayout);
    // A class that is not a layout is refused, and the dialog is left without one.
    if (!pRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoControlsLayout)))
        return;
    CObject* pObject = pRTC->CreateObject();
    m_pLayout = dynamic_cast<CVizoControlsLayout*>(pObject);
    if (m_pLayout == nullptr)
        delete pObject;
}

void CVizoDlgImpl::UpdateSizeGripper()
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (m_pLayout == nullptr || hDlg == nullptr)
        return;
    // Only invalidated: the paint after the size step covers the gripper,
    // the info-tip glyphs and the controls the layout moved at once. An
    // update here would paint every moved control twice a step.
    if (m_bResizeBox) {
        // The old corner is invalidated before the rectangle is overwritten, otherwise the gripper
        // drawn there would remain when the dialog grows.
        if (!m_rectResizeBox.IsRectEmpty())
            ::InvalidateRect(hDlg, &m_rectResizeBox, TRUE);
        CRect rectClient;
        m_Dlg.GetClientRect(&rectClient);
        m_rectResizeBox = rectClient;
        // The box has the size of a scroll bar corner. With a 300 by 200 client area and 17-pixel
        // scroll bars it runs from (283, 183) to (300, 200).
        m_rectResizeBox.left = rectClient.right - ::GetSystemMetrics(SM_CXVSCROLL);
        m_rectResizeBox.top = rectClient.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
        if (!m_rectResizeBox.IsRectEmpty())
            ::InvalidateRect(hDlg, &m_rectResizeBox, TRUE);
    } else {
        m_rectResizeBox.SetRectEmpty();
    }
    // The info-tip glyphs are painted on the dialog beside controls that may move, so the entire
    // client area is invalidated when there are some.
    if (!m_mapCtrlInfoTip.empty())
        ::InvalidateRect(hDlg, nullptr, TRUE);
    m_pLayout->AdjustLayout();
}

int CVizoDlgImpl::OnCreate()
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    // The dialog is mirrored when the main window is, before its sizes are measured below.
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr &&
                                       (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
        m_Dlg.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    const DWORD dwStyle = m_Dlg.GetStyle();
    // A child dialog is sized by its parent, so it shows no gripper.
    if (dwStyle & WS_CHILD)
        m_bResizeBox = FALSE;
    if (m_pLayout == nullptr)
        return 0;
    // A layout that cannot attach to the window is deleted, so that the other methods see no
    // layout, and -1 reports the failure.
    if (!m_pLayout->Create(&m_Dlg)) {
        delete m_pLayout;
        m_pLayout = nullptr;
        return -1;
    }
    const bool bDialog = dynamic_cast<CVizoDialog*>(&m_Dlg) != nullptr;
    if (bDialog && !(dwStyle & WS_CHILD)) {
        // A resizable dialog: a thick frame around the same client size.
        CRect rectClient;
        m_Dlg.GetClientRect(&rectClient);
        // The client size is measured before this change. A thick frame inside the old outer size
        // would take its room from the controls, so the outer size is worked out afresh. With
        // 8-pixel borders and a 23-pixel caption, a 300 by 200 client area needs a window of 316
        // by 239.
        m_Dlg.ModifyStyle(DS_MODALFRAME, WS_POPUP | WS_THICKFRAME);
        CRect rectWindow = rectClient;
        ::AdjustWindowRectEx(&rectWindow, m_Dlg.GetStyle(), ::GetMenu(hDlg) != nullptr, m_Dlg.GetExStyle());
        int cy = rectWindow.Height();
        if (IsOwnFrameDrawing() && !VIZOGetGlobalData().IsDwmCompositionEnabled())
            cy += ::GetSystemMetrics(SM_CYCAPTION);
        m_Dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width(), cy,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // The outer size becomes the smallest size the user can drag the dialog to, through
        // OnGetMinMaxInfo.
        m_sizeInitial = CSize(rectWindow.Width(), cy);
    }
    CRect rectClient;
    m_Dlg.GetClientRect(&rectClient);
    // Read again after the resize, and in client coordinates, unlike the initial size above, which
    // includes the frame.
    m_pLayout->SetMinSize(rectClient.Size());
    return 0;
}

void CVizoDlgImpl::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (lpMMI == nullptr || m_Dlg.GetSafeHwnd() == nullptr)
        return;
    // A window without a border style would be maximized over the whole monitor, taskbar included,
    // so the limits are set by hand to the work area.
    if (!(m_Dlg.GetStyle() & WS_BORDER)) {
        CRect rectWindow;
        m_Dlg.GetWindowRect(&rectWindow);
        // While minimized or maximized, the current rectangle does not tell where the dialog
        // belongs. Its normal position does, and that picks the monitor.
        if (m_Dlg.GetStyle() & (WS_MINIMIZE | WS_MAXIMIZE)) {
            WINDOWPLACEMENT wp{};
            wp.length = sizeof(wp);
            if (::GetWindowPlacement(m_Dlg.GetSafeHwnd(), &wp))
                rectWindow = wp.rcNormalPosition;
        }
        MONITORINFO mi{};
        mi.cbSize = sizeof(mi);
        CRect rectWork;
        if (::GetMonitorInfoW(::MonitorFromPoint(rectWindow.CenterPoint(), MONITOR_DEFAULTTONEAREST), &mi)) {
            rectWork = mi.rcWork;
            // The maximized position is relative to the monitor, not to the desktop. On a second
            // monitor that starts at x = 1920, a work area starting at 1920 becomes left 0.
            rectWork.OffsetRect(-mi.rcMonitor.left, -mi.rcMonitor.top);
        } else {
            RECT r{};
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
            rectWork = r;
        }
        // Leave an auto-hiding taskbar a line to show itself by.
        static bool s_bEdgesKnown = false;
        CVizoGlobalData& gd = VIZOGetGlobalData();
        // The edges are queried once per process from here; later calls use the value kept in the
        // global data.
        if (!s_bEdgesKnown) {
            gd.UpdateTaskbarAutoHideEdges();
            s_bEdgesKnown = true;
        }
        // One bit per screen edge: 1 left, 2 right, 4 top and 8 bottom. A value of 9 trims two
        // pixels at the left and two at the bottom.
        const int nEdges = gd.m_nShellAutohideBars;
        if (nEdges & 1)
            rectWork.left += 2;
        if (nEdges & 2)
            rectWork.right -= 2;
        if (nEdges & 4)
            rectWork.top += 2;
        if (nEdges & 8)
            rectWork.bottom -= 2;
        lpMMI->ptMaxPosition = rectWork.TopLeft();
        lpMMI->ptMaxSize = CPoint(rectWork.Width(), rectWork.Height());
    }
    // The initial size stays zero for child windows and for windows that are not toolkit dialogs,
    // and then the system's own minimum applies.
    if (m_pLayout != nullptr && m_sizeInitial.cx > 0 && m_sizeInitial.cy > 0)
        lpMMI->ptMinTrackSize = CPoint(m_sizeInitial.cx, m_sizeInitial.cy);
}

// ---------------------------------------------------------------- placement

BOOL CVizoDlgImpl::GetPlacementRegistryKey(LPCTSTR /*lpszSection*/, CString& strKey)
{
    CString strName;
    // Toolkit dialogs are named by their template, other windows by their run-time class. Template
    // 130 gives a key ending in "VIZODialog-130", so two dialogs built on the same template share
    // one record unless a key of their own is set.
    if (auto* pDialog = dynamic_cast<CVizoDialog*>(&m_Dlg)) {
        LPCTSTR lpszTemplate = pDialog->m_lpszTemplateName;
        if (lpszTemplate == nullptr)
            return FALSE;
        if (IS_INTRESOURCE(lpszTemplate)) {
            if (reinterpret_cast<ULONG_PTR>(lpszTemplate) == 0)
                return FALSE;
            strName.Format(L"%d", static_cast<int>(reinterpret_cast<ULONG_PTR>(lpszTemplate)));
        } else {
            strName = lpszTemplate;
        }
    } else {
        CRuntimeClass* pClass = m_Dlg.GetRuntimeClass();
        if (pClass == nullptr || pClass->m_lpszClassName == nullptr)
            return FALSE;
        strName = CString(pClass->m_lpszClassName);
        // The base classes are refused because unrelated windows would otherwise share one record.
        if (strName == L"CVizoDialog" || strName == L"CVizoPropertySheet")
            return FALSE;
    }
    if (strName.IsEmpty())
        return FALSE;
    CString strPath;
    // Without a workspace the path stays empty and the key consists of the dialog part alone.
    if (g_pWorkspace != nullptr)
        strPath = VIZOGetRegPath(g_pWorkspace->GetRegistryBase());
    strKey.Format(L"%sVIZODialog-%s", strPath.GetString(), strName.GetString());
    return TRUE;
}

// The common gate for saving and loading: it needs the option on, a live window and a top-level
// style. On success it has filled in both the key and the window's current placement.
BOOL CVizoDlgImpl::ReadPlacementAndKey(LPCTSTR lpszSection, CString& strKey, WINDOWPLACEMENT& wp)
{
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (!m_bSavePlacement || hDlg == nullptr || (m_Dlg.GetStyle() & WS_CHILD))
        return FALSE;
    // A key set by the program is used as it stands, without the workspace path in front.
    strKey = m_strPlacementKey;
    if (strKey.IsEmpty() && !GetPlacementRegistryKey(lpszSection, strKey))
        return FALSE;
    wp = WINDOWPLACEMENT{};
    wp.length = sizeof(wp);
    return ::GetWindowPlacement(hDlg, &wp);
}

BOOL CVizoDlgImpl::SavePlacement(LPCTSTR lpszSection)
{
    CString strKey;
    WINDOWPLACEMENT wp;
    if (!ReadPlacementAndKey(lpszSection, strKey, wp))
        return FALSE;
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(strKey))
        return FALSE;
    // Lets LoadPlacement work again if the same dialog object is shown another time.
    m_bPlacementRestored = FALSE;
    // This platform's placement records are in screen coordinates already:
    // the stored rectangle is the record's own, and loading applies it as
    // it is. Shifting one way only made a dialog creep by a panel's width.
    CRect rect = wp.rcNormalPosition;
    // The window's actual rectangle is stored only if the workspace asks for it and the dialog is
    // neither minimized nor maximized, since in those states it would not be the normal size.
    if (g_pWorkspace != nullptr && !(m_Dlg.GetStyle() & (WS_MINIMIZE | WS_MAXIMIZE)) && g_pWorkspace->m_bStoreWindowRect)
        m_Dlg.GetWindowRect(&rect);
    // Left, top, right and bottom take four bytes each. LoadPlacement accepts exactly these 16
    // bytes, so the two must change together.
    BYTE bytes[16];
    PutInt32(bytes, rect.left);
    PutInt32(bytes + 4, rect.top);
    PutInt32(bytes + 8, rect.right);
    PutInt32(bytes + 12, rect.bottom);
    BOOL bOK = reg.Write(L"WindowRect", bytes, sizeof(bytes));
    // The write stands before the test, so a failed value does not stop the following ones from
    // being written.
    bOK = reg.Write(L"Flags", static_cast<int>(wp.flags)) && bOK;
    bOK = reg.Write(L"ShowCmd", static_cast<int>(wp.showCmd)) && bOK;
    return bOK;
}

BOOL CVizoDlgImpl::LoadPlacement(LPCTSTR lpszSection)
{
    // The first flag stops a second restore, which would undo a move made since. The second stops
    // a nested call while the placement is being applied.
    if (m_bPlacementRestored || m_bPlacementLoading)
        return FALSE;
    CString strKey;
    WINDOWPLACEMENT wp;
    if (!ReadPlacementAndKey(lpszSection, strKey, wp))
        return FALSE;
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    // The value has to be binary and exactly 16 bytes long. The returned array is owned here, so
    // it is freed on the failure path as well as after use.
    if (!reg.Read(L"WindowRect", &pData, &nBytes) || reg.GetLastType() != REG_BINARY || nBytes != 16 ||
        pData == nullptr) {
        delete[] pData;
        return FALSE;
    }
    CRect rect(GetInt32(pData), GetInt32(pData + 4), GetInt32(pData + 8), GetInt32(pData + 12));
    delete[] pData;
    int nFlags = 0;
    int nShowCmd = 0;
    if (!reg.Read(L"Flags", nFlags) || !reg.Read(L"ShowCmd", nShowCmd))
        return FALSE;
    // Stored corners may lie any distance apart: the sides are measured
    // wider than an int, so that no difference overflows into a small one.
    const std::int64_t cx = static_cast<std::int64_t>(rect.right) - rect.left;
    const std::int64_t cy = static_cast<std::int64_t>(rect.bottom) - rect.top;
    // Sides must be 1 to 32767 and the show command 0 to 11. A left of 2147483647 with a right of
    // -2147483648 gives -4294967295 here and is refused; in 32 bits it would wrap to 1 and pass.
    if (cx <= 0 || cy <= 0 || cx > 0x7FFF || cy > 0x7FFF || nShowCmd < 0 || nShowCmd > 11)
        return FALSE;
    const CRect rectWork = WorkAreaNear(rect.TopLeft());
    CRect rectCommon;
    // A rectangle that no longer overlaps the nearest work area, for instance after a monitor was
    // removed, is dropped. The dialog then keeps its current position but still takes the stored
    // flags and show command.
    if (rectCommon.IntersectRect(rect, rectWork))
        wp.rcNormalPosition = rect;
    wp.flags = static_cast<UINT>(nFlags);
    wp.showCmd = static_cast<UINT>(nShowCmd);
    m_bPlacementLoading = TRUE;
    BOOL bApplied = FALSE;
    // A toolkit dialog gets the placement through a virtual method, so a derived class can adjust
    // or refuse it; other windows use SetPlacement directly.
    if (auto* pDialog = dynamic_cast<CVizoDialog*>(&m_Dlg))
        bApplied = pDialog->ApplyWindowPlacement(wp);
    else
        bApplied = SetPlacement(wp);
    m_bPlacementLoading = FALSE;
    m_bPlacementRestored = bApplied;
    // TRUE says that a valid record was found and tried. Whether it was applied is kept in the
    // restored flag.
    return TRUE;
}

void VIZOKeepNormalSize(HWND hWnd, WINDOWPLACEMENT& wp)
{
    // A fixed-size dialog keeps its template size in every state, not only
    // when it is restored shown normally: else the size saved on closing
    // would not be the one applied when it is shown again.
    WINDOWPLACEMENT now{};
    now.length = sizeof(now);
    if (!::GetWindowPlacement(hWnd, &now))
        return;
    // The stored top left corner stays and the size comes from the window. A record from (100,
    // 100) to (500, 400) for a 320 by 240 dialog becomes (100, 100) to (420, 340). If the window
    // cannot be queried, the record is left unchanged.
    const CRect rectNow(now.rcNormalPosition);
    wp.rcNormalPosition.right = wp.rcNormalPosition.left + rectNow.Width();
    wp.rcNormalPosition.bottom = wp.rcNormalPosition.top + rectNow.Height();
}

BOOL CVizoDlgImpl::SetPlacement(WINDOWPLACEMENT& wp)
{
    // A placement that was already restored counts as success, and the window is not moved again.
    if (m_bPlacementRestored)
        return TRUE;
    const HWND hDlg = m_Dlg.GetSafeHwnd();
    if (hDlg == nullptr)
        return FALSE;
    // States other than normal need SetWindowPlacement, which sets the state and the normal
    // rectangle together. This branch may change the caller's record, because a fixed-size dialog
    // has its size put back into it.
    if (wp.showCmd != SW_SHOWNORMAL) {
        if (m_pLayout == nullptr)
            VIZOKeepNormalSize(hDlg, wp);
        ::SetWindowPlacement(hDlg, &wp);
        return TRUE;
    }
    const CRect& rect = wp.rcNormalPosition;
    // The normal state is applied as a plain move and, with a layout, a resize. No show flag is
    // given, so a dialog that is still hidden stays hidden.
    UINT uiFlags = SWP_NOZORDER | SWP_NOOWNERZORDER;
    if (m_pLayout == nullptr)
        uiFlags |= SWP_NOSIZE; // a fixed-size dialog keeps its template size
    ::SetWindowPos(hDlg, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), uiFlags);
    return TRUE;
}
