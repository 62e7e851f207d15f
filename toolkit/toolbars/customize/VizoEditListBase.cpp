/*
 * Runs the caption strip of an editable list and turns button clicks, keys and double clicks into
 * calls on virtual list operations that a derived class implements. Init creates the list control,
 * at WM_CREATE or when an existing static is subclassed, and AdjustLayout then places buttons and
 * list. A click and a matching key both end in OnButtonClicked with the button's index, which ties
 * together the vectors of buttons and keys and the map of ids. Edited text comes back through
 * OnLabelEdited, where m_bNewItem decides between adding and renaming.
 */
#include "VizoEditListBase.h"

#include "VizoEditListBox.h"

#include "VizoButton.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoKeyHelper.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Font.h"
#include "WinUser.h"
#include "toolkit_resource.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVizoEditListBase, CStatic)

namespace {

// These are values in m_mapButtonIDs, not control ids of the child windows; 0 is not free, as
// GetButtonID returns it for "no id".
constexpr int kNewButtonId = -11;
constexpr int kDeleteButtonId = -12;
constexpr int kUpButtonId = -13;
constexpr int kDownButtonId = -14;

// The caption's user-item kind (SS_OWNERDRAW would paint through the parent).
constexpr DWORD kUserItemStyle = 10;

// Gives the modifiers in the form AddButton stores them, without FVIRTKEY, so the two can be
// compared directly. GetKeyState is negative while a key is down.
BYTE HeldModifiers()
{
    BYTE fVirt = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        fVirt |= FCONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        fVirt |= FSHIFT;
    if (::GetKeyState(VK_MENU) < 0)
        fVirt |= FALT;
    return fVirt;
}

} // namespace

CVizoEditListBase::CVizoEditListBase()
{
    const CVizoGlobalData& data = VIZOGetGlobalDataNoText();
    m_bVisualManagerStyle = data.m_bDefaultVisualManagerStyle;
    m_bShowUnderlines = data.m_bSysUnderlineKeyboardShortcuts;
}

// The buttons come from new in AddButton and the font from new in WM_SETFONT; this object owns
// both.
CVizoEditListBase::~CVizoEditListBase()
{
    for (CVizoButton* pButton : m_lstButtons)
        delete pButton;
    delete m_pOwnFont;
}

CVizoButton* CVizoEditListBase::GetButton(int iIndex) const
{
    return iIndex >= 0 && iIndex < GetButtonsCount() ? m_lstButtons[static_cast<size_t>(iIndex)] : nullptr;
}

int CVizoEditListBase::GetButtonID(int iIndex) const
{
    auto it = m_mapButtonIDs.find(iIndex);
    return it != m_mapButtonIDs.end() ? it->second : 0;
}

BOOL CVizoEditListBase::SetStandardButtons(UINT uiBtns)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    const CVizoGlobalData& data = VIZOGetGlobalDataNoText();
    // The 32-bit images need the setting and a display deeper than 15 bits per pixel: 16
    // qualifies, 15 does not.
    const BOOL bNewer = data.m_bUseBuiltIn32BitIcons && data.m_nBitsPerPixel > 15;
    struct Standard {
        UINT uiFlag;
        int iId;
        UINT uiImage;
        UINT uiImageNewer;
        UINT uiTip;
        WORD wKey;
        BYTE fVirt;
        const wchar_t* pszText;
    } const standard[] = {
        {VIZOEDITLIST_BUTTON_NEW, kNewButtonId, IDB_VIZO_EDITLIST_NEW, IDB_VIZO_EDITLIST_NEW_32,
         IDS_VIZO_EDITLIST_NEW, VK_INSERT, 0, L"New"},
        {VIZOEDITLIST_BUTTON_DELETE, kDeleteButtonId, IDB_VIZO_EDITLIST_DELETE, IDB_VIZO_EDITLIST_DELETE_32,
         IDS_VIZO_EDITLIST_DELETE, VK_DELETE, 0, L"Delete"},
        {VIZOEDITLIST_BUTTON_UP, kUpButtonId, IDB_VIZO_EDITLIST_UP, IDB_VIZO_EDITLIST_UP_32, IDS_VIZO_EDITLIST_UP,
         VK_UP, FALT, L"Up"},
        {VIZOEDITLIST_BUTTON_DOWN, kDownButtonId, IDB_VIZO_EDITLIST_DOWN, IDB_VIZO_EDITLIST_DOWN_32,
         IDS_VIZO_EDITLIST_DOWN, VK_DOWN, FALT, L"Down"},
    };
    for (const Standard& b : standard) {
        if ((uiBtns & b.uiFlag) == 0)
            continue;
        CString strTip;
        strTip.LoadString(b.uiTip);
        // The built-in text stands in when the resource string is missing or empty.
        if (strTip.IsEmpty())
            strTip = b.pszText;
        if (!AddButton(bNewer ? b.uiImageNewer : b.uiImage, strTip, b.wKey, b.fVirt, b.iId, b.pszText))
            return FALSE;
    }
    // Reached only when every requested button was added. OnButtonClicked does nothing while these
    // flags are 0.
    m_uiStandardBtns |= uiBtns;
    return TRUE;
}

BOOL CVizoEditListBase::AddButton(UINT uiImageId, LPCTSTR lpszTooltip, WORD wKeyAccelerator, BYTE fVirt,
                                  int iButtonID, LPCTSTR lpszWindowText)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    Init();
    auto* pButton = new CVizoButton;
    // WM_COMMAND finds the button by its window handle, so this number plays no part in the
    // dispatch there.
    const UINT nId = static_cast<UINT>(GetButtonsCount() + 2);
    if (!pButton->Create(lpszWindowText != nullptr ? lpszWindowText : L"",
                         WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, nId)) {
        delete pButton;
        return FALSE;
    }
    pButton->m_nFlatStyle = 1;
    pButton->m_bGrayDisabled = m_bGrayDisabledButtons;
    pButton->m_bVisualManagerStyle = m_bVisualManagerStyle;
    pButton->m_bDrawText = FALSE;
    pButton->SetImageByID(uiImageId);
    if (lpszTooltip != nullptr) {
        CString strTip = lpszTooltip;
        if (wKeyAccelerator != 0) {
            // FVIRTKEY makes the key word a virtual key rather than a character for the tooltip
            // text; it is not stored with the button's key.
            ACCEL accel{static_cast<BYTE>(fVirt | FVIRTKEY), wKeyAccelerator, 0};
            CString strKey;
            CVizoKeyHelper(&accel).Format(strKey);
            strTip += L" (" + strKey + L")";
        }
        pButton->SetTooltip(strTip);
    }
    pButton->SizeToContent();
    // The first button's measured size sets the width of every button and the least height of the
    // caption.
    if (m_lstButtons.empty()) {
        CRect rect;
        pButton->GetWindowRect(rect);
        m_sizeButton = rect.Size();
    }
    m_lstButtons.push_back(pButton);
    // A button without a key gets 0 rather than no entry, so an index means the same button in
    // both vectors. Alt+Up is stored as 0x10 << 16 | 0x26 = 0x100026.
    m_lstKeyAccell.push_back(wKeyAccelerator == 0 ? 0 : (static_cast<DWORD>(fVirt & 0xFF) << 16) | wKeyAccelerator);
    // The button is already in the vector, so count - 1 is its own index.
    if (iButtonID != 0)
        m_mapButtonIDs[GetButtonsCount() - 1] = iButtonID;
    AdjustLayout();
    return TRUE;
}

// Can be called repeatedly: it does nothing without a window or once GetListWindow has an answer.
void CVizoEditListBase::Init()
{
    if (GetSafeHwnd() == nullptr || GetListWindow() != nullptr)
        return;
    // 0x1F covers the type bits of a static control, so the old type is cleared before the new one
    // is set.
    ModifyStyle(0x1F, kUserItemStyle);
    if (CreateListControl())
        AdjustLayout();
}

BOOL CVizoEditListBase::PreCreateWindow(CREATESTRUCT& cs)
{
    // PreSubclassWindow also runs during creation, before WM_CREATE; the flag makes it leave Init
    // to that message.
    m_bCreating = TRUE;
    return CStatic::PreCreateWindow(cs);
}

void CVizoEditListBase::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // A static on a dialog taken over: no WM_CREATE will come.
    if (!m_bCreating)
        Init();
}

// The font copied at WM_SETFONT, else the parent's, else null, and then the callers draw with the
// font already in the DC.
CFont* CVizoEditListBase::GetCaptionFont()
{
    if (m_pOwnFont != nullptr)
        return m_pOwnFont;
    CWnd* pParent = GetParent();
    HFONT hFont = pParent != nullptr ? reinterpret_cast<HFONT>(pParent->SendMessage(WM_GETFONT)) : nullptr;
    return hFont != nullptr ? CFont::FromHandle(hFont) : nullptr;
}

void CVizoEditListBase::AdjustLayout()
{
    HWND hList = GetListWindow();
    if (GetSafeHwnd() == nullptr || hList == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_rectCaption = rectClient;

    CClientDC dc(this);
    CFont* pFont = GetCaptionFont();
    if (pFont != nullptr)
        ::SendMessageW(hList, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), FALSE);
    CFont* pOldFont = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);

    // Text height plus a third, but no less than a button: a 16-pixel font gives 64 / 3 = 21, so
    // 24-pixel buttons make the caption 24 high.
    const int cyCaption = std::max(static_cast<int>(m_sizeButton.cy), static_cast<int>(tm.tmHeight * 4 / 3));
    m_rectCaption.bottom = rectClient.top + cyCaption;

    // Placed backwards from the right end, so the last button added is rightmost. With a right
    // edge of 200 and 20-pixel buttons, the last stands at 179 and the one before it at 159.
    int x = rectClient.right - m_sizeButton.cx - 1;
    for (auto it = m_lstButtons.rbegin(); it != m_lstButtons.rend(); ++it) {
        (*it)->MoveWindow(x, rectClient.top + 1, m_sizeButton.cx, cyCaption - 2);
        x -= m_sizeButton.cx;
    }
    ::MoveWindow(hList, rectClient.left, m_rectCaption.bottom, rectClient.Width(),
                 rectClient.bottom - m_rectCaption.bottom, TRUE);
    // Comes after the list has its new width, which the column may depend on.
    ResizeListColumn();
}

void CVizoEditListBase::DrawCaption(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CVizoGlobalData& data = VIZOGetGlobalDataNoText();
    COLORREF clrText = data.m_clrBtnText;
    if (m_bVisualManagerStyle) {
        // The cast gives null when this object is not a CVizoEditListBox. The returned colour is
        // used for the text only while the control is enabled.
        clrText = CVizoVisualManager::GetActive()->OnDrawEditListCaption(pDC, DYNAMIC_DOWNCAST(CVizoEditListBox, this),
                                                                        m_rectCaption);
    } else {
        pDC->FillRect(m_rectCaption, &data.m_brBtnFace);
        pDC->Draw3dRect(m_rectCaption, data.m_clrBtnShadow, data.m_clrBtnHilite);
    }
    CRect rectText = m_rectCaption;
    const int nMargin = CVizoGlobalUtils::ScaleByDPI(5);
    rectText.DeflateRect(nMargin, 0);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(IsWindowEnabled() ? clrText : data.m_clrGrayedText);
    CFont* pFont = GetCaptionFont();
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    CString strText;
    // The window's own text is drawn until a WM_SETTEXT with text switches to m_strCaption.
    if (m_bDefaultCaption)
        GetWindowText(strText);
    else
        strText = m_strCaption;
    // DrawText would underline the letter after an ampersand, so the marks are taken out first.
    if (!m_bShowUnderlines)
        VIZOGetGlobalUtils().StripMnemonics(strText);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CVizoEditListBase::EnableButtons(BOOL bEnable)
{
    for (CVizoButton* pButton : m_lstButtons)
        pButton->EnableWindow(bEnable);
}

void CVizoEditListBase::HandleListKey(UINT uiVirtKey)
{
    const BYTE fVirt = HeldModifiers();
    for (size_t i = 0; i < m_lstKeyAccell.size(); ++i) {
        const DWORD dwKey = m_lstKeyAccell[i];
        // The modifiers must match exactly: a button on plain Delete ignores Ctrl+Delete, which
        // goes on to OnListKey.
        if (dwKey != 0 && (dwKey & 0xFFFF) == uiVirtKey && ((dwKey >> 16) & 0xFF) == fVirt) {
            OnButtonClicked(static_cast<int>(i));
            return;
        }
    }
    OnListKey(uiVirtKey, fVirt);
}

// Plain F2 or Space edits the selected item; with a modifier held or nothing selected, the key is
// ignored here.
void CVizoEditListBase::OnListKey(UINT uiVirtKey, BYTE fVirt)
{
    const int iSelected = GetSelectedItem();
    if (fVirt == 0 && iSelected >= 0 && (uiVirtKey == VK_F2 || uiVirtKey == VK_SPACE))
        EditItem(iSelected);
}

// With nothing selected a double click adds an item, provided the New button was asked for;
// otherwise it edits the selection.
void CVizoEditListBase::OnListDoubleClick()
{
    const int iSelected = GetSelectedItem();
    if ((m_uiStandardBtns & VIZOEDITLIST_BUTTON_NEW) != 0 && iSelected < 0)
        StartNewItem();
    else if (iSelected >= 0)
        EditItem(iSelected);
}

// Handles the standard ids only. Others reach the default branch and do nothing, so a derived
// class with buttons of its own has to override this.
void CVizoEditListBase::OnButtonClicked(int iButton)
{
    if (m_uiStandardBtns == 0)
        return;
    const int iSelected = GetSelectedItem();
    switch (GetButtonID(iButton)) {
    case kNewButtonId:
        StartNewItem();
        break;
    case kDeleteButtonId:
        // CanRemoveItem lets a derived class refuse the deletion; the removals in a move and in
        // OnLabelEdited do not ask it.
        if (iSelected >= 0 && CanRemoveItem(iSelected))
            RemoveItem(iSelected);
        break;
    case kUpButtonId:
    case kDownButtonId: {
        const BOOL bUp = GetButtonID(iButton) == kUpButtonId;
        if (iSelected < 0 || (bUp && iSelected == 0) || (!bUp && iSelected == GetItemCount() - 1))
            return;
        SetRedraw(FALSE);
        // A move removes the item and adds it again, so text and data must be read first; nothing
        // else is carried over.
        const CString strText = GetItemText(iSelected);
        const DWORD_PTR dwData = GetItemData(iSelected);
        RemoveItem(iSelected);
        // The index counts positions after the removal. Moving B down in A, B, C leaves A, C, and
        // inserting at 1 + 1 = 2 gives A, C, B. Moving C up inserts at 2 - 1 = 1, with the same
        // result.
        const int iNew = AddItem(strText, dwData, bUp ? iSelected - 1 : iSelected + 1);
        SelectItem(iNew);
        SetRedraw(TRUE);
        if (HWND hList = GetListWindow())
            ::InvalidateRect(hList, nullptr, TRUE);
        if (bUp)
            OnItemMovedUp(iNew);
        else
            OnItemMovedDown(iNew);
        break;
    }
    default:
        break;
    }
}

void CVizoEditListBase::StartNewItem()
{
    const int iItem = AddItem(CString(), 0, -1);
    if (iItem < 0)
        return;
    // Set before EditItem, because OnLabelEdited reads it when the edit ends.
    m_bNewItem = TRUE;
    EditItem(iItem);
}

// Works on the item selected when the edit ends, as no index is passed. Empty or cancelled input
// removes a new item but leaves an existing one with its old text.
void CVizoEditListBase::OnLabelEdited(LPCTSTR lpszText)
{
    const int iSelected = GetSelectedItem();
    if (iSelected < 0)
        return;
    if (lpszText == nullptr || *lpszText == 0) {
        if (m_bNewItem)
            RemoveItem(iSelected);
    } else {
        // Stored before the hooks run, so OnItemAdded and OnItemRenamed can already read the new
        // text.
        SetItemText(iSelected, lpszText);
        if (m_bNewItem)
            OnItemAdded(iSelected);
        else
            OnItemRenamed(iSelected);
    }
    m_bNewItem = FALSE;
}

LRESULT CVizoEditListBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const LRESULT lResult = CStatic::WindowProc(message, wParam, lParam);
        m_bCreating = FALSE;
        // -1 means that creation failed, so no list is made.
        if (lResult != -1)
            Init();
        return lResult;
    }
    case WM_SIZE:
        CStatic::WindowProc(message, wParam, lParam);
        AdjustLayout();
        return 0;
    case WM_SETFOCUS:
        // The strip hands the focus on to the list, so that keys arrive there.
        if (HWND hList = GetListWindow()) {
            ::SetFocus(hList);
            return 0;
        }
        break;
    case WM_ENABLE: {
        CStatic::WindowProc(message, wParam, lParam);
        const BOOL bEnable = static_cast<BOOL>(wParam);
        for (CVizoButton* pButton : m_lstButtons) {
            // Disabling greys the buttons whatever the owner's setting; enabling brings that
            // setting back into force.
            pButton->m_bGrayDisabled = !bEnable || m_bGrayDisabledButtons;
            pButton->EnableWindow(bEnable);
        }
        if (HWND hList = GetListWindow())
            ::EnableWindow(hList, bEnable);
        RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_SETFONT: {
        CStatic::WindowProc(message, wParam, lParam);
        // The control makes its own copy from the LOGFONT, so the sender's font stays the
        // sender's. A null font returns the caption to the parent's font.
        delete m_pOwnFont;
        m_pOwnFont = nullptr;
        if (HFONT hFont = reinterpret_cast<HFONT>(wParam)) {
            LOGFONTW lf{};
            if (::GetObjectW(hFont, sizeof(lf), &lf) != 0) {
                m_pOwnFont = new CFont;
                m_pOwnFont->CreateFontIndirect(&lf);
            }
        }
        // A new text height can change the caption's height and so the top of the list.
        AdjustLayout();
        // The low word of lParam is the sender's wish for an immediate redraw.
        if (LOWORD(lParam) != 0) {
            Invalidate();
            UpdateWindow();
        }
        return 0;
    }
    case WM_GETFONT:
        // Null while no font has been set, even though the caption is then drawn with the
        // parent's.
        return reinterpret_cast<LRESULT>(m_pOwnFont != nullptr ? m_pOwnFont->GetSafeHandle() : nullptr);
    case WM_SETTEXT: {
        const auto* pszText = reinterpret_cast<LPCTSTR>(lParam);
        // Null text goes back to drawing the window text; an empty string counts as a caption of
        // its own.
        m_bDefaultCaption = pszText == nullptr;
        m_strCaption = pszText != nullptr ? pszText : L"";
        const LRESULT lResult = CStatic::WindowProc(message, wParam, lParam);
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(m_rectCaption, nullptr, RDW_INVALIDATE | RDW_ERASE);
        return lResult;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        DrawCaption(&dc);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reported as erased: DrawCaption paints the strip and the list covers the area below it.
        return TRUE;
    case WM_PRINTCLIENT:
        if ((lParam & PRF_CLIENT) != 0) {
            DrawCaption(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            return 0;
        }
        break;
    case WM_COMMAND: {
        const HWND hSource = reinterpret_cast<HWND>(lParam);
        for (size_t i = 0; i < m_lstButtons.size(); ++i) {
            if (hSource != nullptr && m_lstButtons[i]->GetSafeHwnd() == hSource) {
                // The focus moves before the action, since the action may open an edit that a
                // later focus change would disturb.
                if (HWND hList = GetListWindow())
                    ::SetFocus(hList);
                OnButtonClicked(static_cast<int>(i));
                return 0;
            }
        }
        break;
    }
    default:
        if (message == VIZOMSG_DOVO_ONSETCONTROLVMMODE) {
            // Kept for DrawCaption and for buttons added later, then passed to the list and the
            // present buttons so that all parts match.
            m_bVisualManagerStyle = static_cast<BOOL>(wParam);
            if (HWND hList = GetListWindow())
                ::SendMessageW(hList, message, wParam, lParam);
            for (CVizoButton* pButton : m_lstButtons) {
                pButton->m_bVisualManagerStyle = m_bVisualManagerStyle;
                pButton->RedrawWindow();
            }
            return 0;
        }
        if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
            // Reaches direct children only, which takes in the buttons and the list if it is a
            // child of this window.
            for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
                 hChild = ::GetWindow(hChild, GW_HWNDNEXT))
                ::SendMessageW(hChild, message, wParam, lParam);
            return 0;
        }
        if (message == VIZOMSG_DOVO_ONCHANGEUNDERLINE) {
            if (static_cast<BOOL>(wParam) != m_bShowUnderlines) {
                m_bShowUnderlines = static_cast<BOOL>(wParam);
                // The new state is kept either way; lParam only decides whether the caption is
                // redrawn now.
                if (lParam != 0)
                    RedrawWindow(m_rectCaption, nullptr, RDW_INVALIDATE | RDW_ERASE);
            }
            return 0;
        }
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
