/*
 * Runs a calculator that lives either as a child control or inside a popup opened by an edit or
 * ribbon element. Creating the window loads the key images, tints them and builds the buttons;
 * layout then addresses those buttons by index, with the display at 0, backspace at 1 and the key
 * grid from 2 on. Clicks and keystrokes meet in OnSendCommand, which passes them to the arithmetic
 * core and copies the core's text back to the display. When there is an owner, a successful equals
 * hands over the result and closes the popup. The popup class hosts the bar and registers itself
 * with an owning dialog.
 */
#include "VizoCalculator.h"

#include "DC.h"
#include "VizoDialog.h"
#include "VizoEdit.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualManager.h"
#include "WinKeys.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CVizoCalculator, CVizoPopupMenuBar)
IMPLEMENT_DYNAMIC(CVizoCalculatorPopup, CVizoPopupMenu)

// ---------------------------------------------------------------- keys

CCalculatorButton::CCalculatorButton(int nDigit)
    : m_nDigit(static_cast<short>(nDigit)), m_nKey('0' + nDigit), m_iImage(nDigit)
{
    // A digit key uses its own value as image index and '0' plus the value as key code, so 7 draws
    // image 7 and answers to code 55.
    m_strText.Format(L"%d", nDigit);
}

// A null label takes the core's name for the command. If the core has none either, the text is
// empty.
CCalculatorButton::CCalculatorButton(UINT nCommand, LPCTSTR lpszLabel, int nKey, int nKey2, BOOL bOnKeyDown, BOOL bNeedsCtrl)
    : m_nCommand(nCommand), m_nKey(nKey), m_nKey2(nKey2), m_bOnKeyDown(bOnKeyDown), m_bNeedsCtrl(bNeedsCtrl)
{
    m_nID = nCommand;
    LPCTSTR lpszName = lpszLabel ? lpszLabel : CVizoCalculatorCore::GetCommandName(nCommand);
    m_strText = lpszName ? lpszName : L"";
    // Images follow the ten digits in the strip: commands 1 to 16 map to 10 to 25, and 50 to 59
    // map to 26 to 35. Command 16 therefore draws image 25 and command 50 draws image 26. Other
    // commands keep the default index.
    if (nCommand >= 1 && nCommand <= 16)
        m_iImage = static_cast<int>(nCommand) + 9;
    else if (nCommand >= 50 && nCommand <= 59)
        m_iImage = static_cast<int>(nCommand) - 24;
}

// ---------------------------------------------------------------- calculator

CVizoCalculator::CVizoCalculator() : CVizoCalculator(0.0, 0, nullptr)
{
}

CVizoCalculator::CVizoCalculator(double dblValue, UINT nPromptId, CVizoEdit* pOwnerEdit)
    : m_nPromptId(nPromptId), m_Core(dblValue), m_pOwnerEdit(pOwnerEdit)
{
    m_nColumns = 5;
}

CVizoCalculator::~CVizoCalculator() = default;

// WM_CREATE runs inside CreateBar, so the buttons and images already exist when RecalcLayout is
// reached. The control id replaces the prompt id given to the constructor.
BOOL CVizoCalculator::CreateControl(CWnd* pParent, const RECT& rect, UINT nID)
{
    if (!CreateBar(pParent, WS_CHILD | WS_VISIBLE, rect, nID))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    SetOwner(pParent);
    m_nPromptId = nID;
    TintKeyImages();
    RecalcLayout();
    return TRUE;
}

// The style argument is ignored; CreateControl picks its own. The result is this object, or null
// if the window could not be created.
CWnd* CVizoCalculator::CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD, const RECT& rect)
{
    return CreateControl(pParent, rect, nID) ? this : nullptr;
}

void CVizoCalculator::SetValue(double dblValue)
{
    m_Core.SetValue(dblValue);
    UpdateDisplay();
}

void CVizoCalculator::SetDisplayFormat(LPCTSTR lpszFormat)
{
    m_Core.SetDisplayFormat(lpszFormat);
    UpdateDisplay();
}

// Each name gets the id CmdFirstUser plus its position, so reordering the list changes the ids
// that the owner receives. Before the window exists the list is only stored, and WM_CREATE builds
// the keys from it.
void CVizoCalculator::SetAdditionalCommands(const std::vector<CString>& lstCommands)
{
    m_lstAdditionalCommands = lstCommands;
    if (GetSafeHwnd()) {
        RebuildButtons();
        RecalcLayout();
    }
}

// These are ids the core already knows, so the keys take their labels from the core. As above, a
// live window is rebuilt at once and then laid out again, because new buttons have no rectangles
// yet.
void CVizoCalculator::SetExtendedCommands(const std::vector<UINT>& lstCommands)
{
    m_lstExtCommands = lstCommands;
    if (GetSafeHwnd()) {
        RebuildButtons();
        RecalcLayout();
    }
}

// Null until RebuildButtons has run, which lets UpdateDisplay be called at any time before that.
CCalculatorDisplay* CVizoCalculator::Display() const
{
    return GetCount() > 0 ? dynamic_cast<CCalculatorDisplay*>(GetButton(0)) : nullptr;
}

// The label must match exactly, including any '&' in a user command's name. The display is not a
// CCalculatorButton, so it is never found.
int CVizoCalculator::FindButton(LPCTSTR lpszLabel) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (auto* p = dynamic_cast<CCalculatorButton*>(GetButton(i)))
            if (p->m_strText == lpszLabel)
                return i;
    return -1;
}

// The insertion order is the layout. RecalcLayout expects the display first and backspace second,
// and places the rest five to a row, so a key added or moved here shifts all those after it. The
// 25 standard grid keys fill exactly five rows.
void CVizoCalculator::RebuildButtons()
{
    RemoveAllButtons();
    auto* pDisplay = new CCalculatorDisplay;
    pDisplay->m_pCalculator = this;
    InsertButton(pDisplay);
    const auto add = [this](CCalculatorButton* p) {
        p->m_pCalculator = this;
        InsertButton(p);
    };
    // The bDown flag selects which kind of OnKey call the key answers to: virtual-key codes such
    // as VK_BACK go with key down, printable characters such as '/' with the other. A second code
    // gives an alternative, as with '.' and ',' for the decimal point.
    const auto cmd = [&](UINT nCommand, int nKey, int nKey2, BOOL bDown, BOOL bCtrl) {
        add(new CCalculatorButton(nCommand, nullptr, nKey, nKey2, bDown, bCtrl));
    };
    cmd(16, VK_BACK, 0, TRUE, FALSE);
    cmd(3, 'L', 108, TRUE, TRUE);
    cmd(4, 'R', 114, TRUE, TRUE);
    cmd(5, 'P', 112, TRUE, TRUE);
    cmd(2, VK_ESCAPE, 0, TRUE, FALSE);
    cmd(1, VK_DELETE, 0, TRUE, FALSE);
    for (int d : {7, 8, 9})
        add(new CCalculatorButton(d));
    cmd(9, '/', 0, FALSE, FALSE);
    cmd(8, '*', 0, FALSE, FALSE);
    for (int d : {4, 5, 6})
        add(new CCalculatorButton(d));
    cmd(10, VK_F9, 0, TRUE, FALSE);
    cmd(7, '-', 0, FALSE, FALSE);
    for (int d : {1, 2, 3})
        add(new CCalculatorButton(d));
    cmd(12, '@', 0, FALSE, FALSE);
    cmd(6, '+', 0, FALSE, FALSE);
    add(new CCalculatorButton(0));
    cmd(11, '.', ',', FALSE, FALSE);
    cmd(13, '%', 0, FALSE, FALSE);
    cmd(15, 'R', 'r', FALSE, FALSE);
    cmd(14, VK_RETURN, 0, TRUE, FALSE);
    // Extended keys carry no key code, so OnKey skips them and they work by click only.
    for (UINT nCommand : m_lstExtCommands)
        cmd(nCommand, 0, 0, FALSE, FALSE);
    for (size_t i = 0; i < m_lstAdditionalCommands.size(); ++i) {
        const CString& strName = m_lstAdditionalCommands[i];
        auto* p = new CCalculatorButton(static_cast<UINT>(CVizoCalculatorCore::CmdFirstUser + i), strName, 0, 0, FALSE, FALSE);
        // The character after '&' becomes the shortcut in upper case: "&Tax" answers to 'T'. A
        // name with no '&', or with one at its very end, gets no shortcut from here.
        const int iAmp = strName.Find(L'&');
        if (iAmp >= 0 && iAmp + 1 < strName.GetLength()) {
            CString strKey = strName.Mid(iAmp + 1, 1);
            strKey.MakeUpper();
            p->m_nKey = strKey[0];
        }
        p->m_bUserCommand = TRUE;
        add(p);
    }
    m_nColumns = 5;
    m_nRows = 5;
    // The count includes the display and backspace, and those two extra make rounding act as
    // rounding up. With one added key, 28 / 5 = 5.6 gives 6 rows for 26 grid keys; with five, 32 /
    // 5 = 6.4 still gives 6 rows for 30.
    if (!m_lstExtCommands.empty() || !m_lstAdditionalCommands.empty())
        m_nRows = static_cast<int>(std::lround(GetCount() / 5.0));
    // The display object is new and empty, so the core's current text and memory mark have to be
    // copied in again.
    UpdateDisplay();
}

// Small windows, under 150 pixels in either direction, use a 1 pixel margin to leave room for the
// keys. Without a window the normal 3 is returned.
int CVizoCalculator::Margin() const
{
    if (!GetSafeHwnd())
        return 3;
    CRect rect;
    GetClientRect(rect);
    return rect.Width() < 150 || rect.Height() < 150 ? 1 : 3;
}

// Needs a window and at least the display and backspace, since buttons 0 and 1 are used without
// further checks.
void CVizoCalculator::RecalcLayout()
{
    if (!GetSafeHwnd() || GetCount() < 2)
        return;
    // 1. margins and the area
    const int m = Margin();
    CRect area;
    GetClientRect(area);
    area.DeflateRect(m, m);
    // 2. column width
    const int cols = std::max(1, m_nColumns);
    // Columns never get narrower than 25 pixels, so in a very narrow window the grid is wider than
    // the area: 100 / 5 = 20 becomes 25, and the keys take 125.
    const int w = std::max(25, area.Width() / cols);
    // 3. the display row
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    // The row is taller than the text by 4 * m + 2, and the deflate below takes back 2 * m. With a
    // margin of 3 and text 15 high, the row is 41 - 12 = 29 and the display 23.
    const CRect rectRow(area.left, area.top, area.right, area.top + tm.tmHeight + 4 * m + 2);
    m_rectDisplay = rectRow;
    m_rectDisplay.DeflateRect(m, m);
    // 4. the backspace key over the last column, the display before it
    CVizoToolbarButton* pBack = GetButton(1);
    // Computed from the column width, not from the area's right edge, so backspace lines up with
    // the last key column even when the division leaves spare pixels.
    CRect rectBack(area.left + cols * w - w, m_rectDisplay.top, area.left + cols * w, m_rectDisplay.bottom);
    rectBack.DeflateRect(m, 0);
    pBack->m_rect = rectBack;
    m_rectDisplay.right = rectBack.left - 2 * m;
    GetButton(0)->m_rect = m_rectDisplay;
    // 5., 6. key rows
    const int top = m_rectDisplay.bottom + m;
    const int rows = std::max(1, m_nRows);
    const int h = std::max(25, (area.bottom - top) / rows);
    for (int i = 2; i < GetCount(); ++i) {
        // The first two buttons are already placed, so grid positions start at 0 here. Button 9
        // gives k = 7, which is column 2 of row 1, the digit 9.
        const int k = i - 2;
        CRect cell(area.left + (k % cols) * w, top + (k / cols) * h, area.left + (k % cols + 1) * w, top + (k / cols + 1) * h);
        cell.DeflateRect(m, m);
        GetButton(i)->m_rect = cell;
    }
    Invalidate();
}

// Every key gets the size of the largest label, with 31 by 31 as the minimum, so five columns need
// at least 5 * 31 + 6 = 161 pixels. Without a window the text is measured on a screen DC.
CSize CVizoCalculator::CalcSize(BOOL)
{
    const int m = 3;
    CSize sizeKey(2 * m + 25, 2 * m + 25);
    CClientDC dc(GetSafeHwnd() ? this : nullptr);
    CFont* pOld = dc.SelectObject(&VIZOGetGlobalData().m_fontRegular);
    for (int i = 1; i < GetCount(); ++i) {
        if (auto* p = dynamic_cast<CCalculatorButton*>(GetButton(i))) {
            const CSize size = dc.GetTextExtent(p->m_strText);
            sizeKey.cx = std::max<int>(sizeKey.cx, size.cx + 2 * m + 8);
            sizeKey.cy = std::max<int>(sizeKey.cy, size.cy + 2 * m + 8);
        }
    }
    dc.SelectObject(pOld);
    const int rows = std::max(1, m_nRows);
    return CSize(sizeKey.cx * std::max(1, m_nColumns) + 2 * m,
                 rows * sizeKey.cy + VIZOGetGlobalData().m_nTextHeightHorz + 6 * m);
}

void CVizoCalculator::LoadKeyImages()
{
    // If loading fails the strip stays empty, TintKeyImages then leaves the tinted sets empty too,
    // and DrawButton falls back to text labels.
    m_Images.Clear();
    m_Images.SetImageSize(CSize(25, 20));
    if (m_Images.Load(IDB_VIZO_CALCULATOR_KEYS, VIZOGetToolkitResourceModule()))
        CVizoGlobalUtils::ScaleImagesByDPI(m_Images);
}

// The strip's black ink becomes each kind's key text colour.
void CVizoCalculator::TintKeyImages()
{
    // Each set is copied afresh from the untinted strip. Tinting an already tinted set would find
    // no black left to replace, so m_Images itself must stay black. Run this after LoadKeyImages
    // and whenever the visual manager changes.
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    struct {
        CVizoToolBarImages* images;
        BOOL bUser;
        UINT nCommand;
    } const kinds[] = {{&m_ImagesDigits, FALSE, 0}, {&m_ImagesOperations, FALSE, 1}, {&m_ImagesUser, TRUE, 100}};
    for (const auto& k : kinds) {
        k.images->Clear();
        if (m_Images.GetCount() == 0 || !m_Images.CopyTo(*k.images))
            continue;
        // Without m_bVisualManagerStyle the qualified call bypasses the active manager's override
        // and takes the base class colour. The drawing methods below choose in the same way.
        const COLORREF clr = !pVM ? VIZOGetGlobalData().m_clrBtnText
                             : m_bVisualManagerStyle
                                 ? pVM->GetCalculatorButtonTextColor(k.bUser, k.nCommand)
                                 : pVM->CVizoVisualManager::GetCalculatorButtonTextColor(k.bUser, k.nCommand);
        k.images->ShiftImageColors(RGB(0, 0, 0), clr);
    }
}

// The decimal point counts as a digit here, so it gets the digit colour although it is a command.
CVizoToolBarImages* CVizoCalculator::KeyImagesFor(const CCalculatorButton& key)
{
    if (key.m_bUserCommand)
        return &m_ImagesUser;
    if (key.m_nCommand != 0 && key.m_nCommand != CVizoCalculatorCore::CmdPoint)
        return &m_ImagesOperations;
    return &m_ImagesDigits;
}

// Before the window exists only the button's text and memory mark are updated. Afterwards the
// display is repainted immediately rather than at the next paint message.
void CVizoCalculator::UpdateDisplay()
{
    CCalculatorDisplay* pDisplay = Display();
    if (!pDisplay)
        return;
    pDisplay->m_strText = m_Core.GetDisplayText();
    pDisplay->m_bMem = m_Core.GetMemory() != 0.0;
    if (GetSafeHwnd())
        RedrawWindow(m_rectDisplay, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVizoCalculator::OnDigit(int nDigit)
{
    m_Core.OnDigit(nDigit);
    UpdateDisplay();
}

// Mouse and keyboard both end here. TRUE means the button was handled, even if the core refused
// the command; FALSE means it is not a calculator key, such as the display.
BOOL CVizoCalculator::OnSendCommand(const CVizoToolbarButton* pButton)
{
    const auto* p = dynamic_cast<const CCalculatorButton*>(pButton);
    if (!p)
        return FALSE;
    if (p->m_nDigit >= 0) {
        OnDigit(p->m_nDigit);
        return TRUE;
    }
    const UINT nCommand = p->m_nCommand;
    if (!m_Core.Execute(nCommand))
        return TRUE; // the error state ignores it
    // An error result does not enter this branch: it falls through to UpdateDisplay, and the popup
    // stays open to show it.
    if (nCommand == CVizoCalculatorCore::CmdEquals && m_pOwnerEdit && !m_Core.IsError()) {
        // The result goes to the edit, and the popup closes.
        const CString strResult = m_Core.GetText();
        if (m_pOwnerEdit->GetSafeHwnd()) {
            CString strOld;
            m_pOwnerEdit->GetWindowText(strOld);
            // The edit is written and OnAfterUpdate called only when the text really differs, so
            // confirming an unchanged value raises no update.
            if (strOld != strResult) {
                m_pOwnerEdit->SetWindowText(strResult);
                m_pOwnerEdit->OnAfterUpdate();
            }
        }
        ClosePopup();
        return TRUE;
    }
    if (nCommand == CVizoCalculatorCore::CmdEquals && m_pOwnerElement != nullptr && !m_Core.IsError()) {
        // A ribbon edit or combo box takes the result the same way.
        const CString strResult = m_Core.GetText();
        if (m_pOwnerElement->GetCalculatorOwnerText() != strResult)
            m_pOwnerElement->SetCalculatorOwnerText(strResult);
        ClosePopup();
        return TRUE;
    }
    UpdateDisplay();
    // One receiver gets a user command: the owner edit first, then the ribbon element, then this
    // class's own OnUserCommand. The display is refreshed again afterwards because the receiver
    // may have set a new value.
    if (nCommand >= CVizoCalculatorCore::CmdFirstUser) {
        if (m_pOwnerEdit)
            m_pOwnerEdit->OnCalculatorUserCommand(this, nCommand);
        else if (m_pOwnerElement != nullptr)
            m_pOwnerElement->OnCalculatorOwnerCommand(this, nCommand);
        else
            OnUserCommand(nCommand);
        UpdateDisplay();
    }
    return TRUE;
}

// The first matching key wins, so built-in keys take precedence over user commands with the same
// shortcut. FALSE tells the caller that no key wanted the character.
BOOL CVizoCalculator::OnKey(UINT nChar, BOOL bKeyDown)
{
    // Must come before the search, because Escape is also bound to command 2. With an owner it
    // closes the popup without handing over a result.
    if ((m_pOwnerEdit || m_pOwnerElement) && bKeyDown && nChar == VK_ESCAPE) {
        ClosePopup();
        return TRUE;
    }
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    for (int i = 1; i < GetCount(); ++i) {
        auto* p = dynamic_cast<CCalculatorButton*>(GetButton(i));
        if (!p || p->m_bOnKeyDown != bKeyDown)
            continue;
        // Zero in both fields marks a key without a shortcut.
        if (p->m_nKey == 0 && p->m_nKey2 == 0)
            continue;
        if (p->m_nKey != static_cast<int>(nChar) && p->m_nKey2 != static_cast<int>(nChar))
            continue;
        // A key that needs Ctrl is passed over, not treated as a final mismatch, so a later key
        // with the same code can still match.
        if (p->m_bNeedsCtrl && !bCtrl)
            continue;
        OnSendCommand(p);
        return TRUE;
    }
    return FALSE;
}

// An owner edit forces TRUE; otherwise, also for a ribbon owner, the base class decides.
BOOL CVizoCalculator::IsPopupDismissal() const
{
    return m_pOwnerEdit != nullptr || CVizoPopupMenuBar::IsPopupDismissal();
}

// The prompt belongs to the calculator as a whole, so the command id is ignored. A prompt id of -1
// shows the idle message instead.
void CVizoCalculator::ShowCommandPrompt(UINT /*nCommandId*/)
{
    CWnd* pTarget = GetMessageTarget();
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(WM_SETMESSAGESTRING, m_nPromptId == static_cast<UINT>(-1) ? AFX_IDS_IDLEMESSAGE : m_nPromptId);
}

void CVizoCalculator::OnFillBackground(CDC* pDC, CRect rectClient)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM)
        pVM->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
    else
        pDC->FillSolidRect(rectClient, VIZOGetGlobalData().m_clrBarFace);
}

// A calculator in the visual manager's style gets a control border, otherwise a drop-down border.
// Nothing is drawn if borders are off or no manager is active.
void CVizoCalculator::OnDrawBarBorder(CDC* pDC, CRect rectClient)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (!m_bBorder || !pVM)
        return;
    if (m_bVisualManagerStyle)
        pVM->OnDrawControlBorder(pDC, rectClient, this, FALSE);
    else
        pVM->OnDrawDropDownControlBorder(pDC, rectClient, this, FALSE);
}

// TRUE lets DrawButton go on to paint the image or label over the background; FALSE makes it leave
// them out. With no manager the label is still wanted, hence TRUE.
BOOL CVizoCalculator::OnDrawButton(CDC* pDC, CRect rect, CCalculatorButton* pButton, int nState, UINT nCommand)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (!pVM)
        return TRUE;
    return m_bVisualManagerStyle ? pVM->OnDrawCalculatorButton(pDC, rect, nState, nCommand)
                                 : pVM->CVizoVisualManager::OnDrawCalculatorButton(pDC, rect, nState, nCommand);
}

BOOL CVizoCalculator::OnDrawDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (!pVM)
        return TRUE;
    return m_bVisualManagerStyle ? pVM->OnDrawCalculatorDisplay(pDC, rect, strText, bMem, this)
                                 : pVM->CVizoVisualManager::OnDrawCalculatorDisplay(pDC, rect, strText, bMem, this);
}

void CVizoCalculator::DrawButton(CDC* pDC, CVizoToolbarButton* pButton, int nState)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    CFont* pOld = pDC->SelectObject(&gd.m_fontRegular);
    pDC->SetBkMode(TRANSPARENT);
    if (auto* pDisplay = dynamic_cast<CCalculatorDisplay*>(pButton)) {
        if (OnDrawDisplay(pDC, pDisplay->m_rect, pDisplay->m_strText, pDisplay->m_bMem)) {
            COLORREF clr = pVM ? (m_bVisualManagerStyle ? pVM->GetCalculatorDisplayTextColor()
                                                        : pVM->CVizoVisualManager::GetCalculatorDisplayTextColor())
                               : static_cast<COLORREF>(-1);
            // A colour of -1 means that no manager is active or that it has no preference, and the
            // window text colour is used.
            pDC->SetTextColor(clr == static_cast<COLORREF>(-1) ? gd.m_clrWindowText : clr);
            CRect rectText = pDisplay->m_rect;
            rectText.DeflateRect(4, 2);
            if (pDisplay->m_bMem) {
                CString strM(L"M");
                CRect rectM = rectText;
                pDC->DrawText(strM, rectM, DT_SINGLELINE | DT_TOP | DT_LEFT);
                // The number's rectangle starts after the M, so the two do not share space.
                rectText.left += pDC->GetTextExtent(strM).cx;
            }
            CString str = pDisplay->m_strText;
            pDC->DrawText(str, rectText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        }
    } else if (auto* pKey = dynamic_cast<CCalculatorButton*>(pButton)) {
        CRect rect = pKey->m_rect;
        if (OnDrawButton(pDC, rect, pKey, nState, pKey->m_nCommand)) {
            CVizoToolBarImages* pImages = KeyImagesFor(*pKey);
            // Images need more than 8 bits per pixel and no high contrast mode. In other cases, or
            // when the key has no image in the set, the text label below is drawn.
            if (pKey->m_iImage >= 0 && pKey->m_iImage < pImages->GetCount() && gd.m_nBitsPerPixel > 8 &&
                !gd.IsHighContrastMode()) {
                // An even height centres an even image exactly: a 27 pixel key becomes 26, which
                // leaves 3 pixels above and below a 20 pixel image.
                if (rect.Height() % 2 != 0)
                    rect.bottom--;
                const SIZE size = pImages->GetImageSize();
                CVizoDrawState ds;
                if (pImages->PrepareDrawImage(ds)) {
                    pImages->Draw(pDC, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
                                  pKey->m_iImage);
                    pImages->EndDrawImage(ds);
                }
                // This early return has to put the old font back itself, as it skips the restore
                // at the end.
                pDC->SelectObject(pOld);
                return;
            }
            const COLORREF clr = pVM ? (m_bVisualManagerStyle
                                            ? pVM->GetCalculatorButtonTextColor(pKey->m_bUserCommand, pKey->m_nCommand)
                                            : pVM->CVizoVisualManager::GetCalculatorButtonTextColor(pKey->m_bUserCommand,
                                                                                                   pKey->m_nCommand))
                                     : gd.m_clrBtnText;
            pDC->SetTextColor(clr);
            CString str = pKey->m_strText;
            // DT_NOPREFIX would show the shortcut mark as a plain character, so it is removed
            // first.
            str.Remove(L'&');
            pDC->DrawText(str, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    pDC->SelectObject(pOld);
}

LRESULT CVizoCalculator::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        // The tinted sets hold the old manager's colours, so they are rebuilt before the repaint.
        // The message ends here and does not reach the base class.
        TintKeyImages();
        if (GetSafeHwnd())
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return 0;
    }
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
        // A failed create is passed on before any images or buttons are made.
        if (r == -1)
            return -1;
        // Tinting copies from the loaded strip, so the load comes first.
        LoadKeyImages();
        TintKeyImages();
        RebuildButtons();
        // With an owner, a click anywhere comes here, so one outside closes the popup.
        if (m_pOwnerEdit)
            SetCapture();
        return r;
    }
    case WM_DESTROY:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // The edit's pointer to the popup is cleared before the focus returns to it, so its focus
        // handling does not see a popup that is going away.
        if (m_pOwnerEdit) {
            m_pOwnerEdit->m_pCalcPopup = nullptr;
            if (m_pOwnerEdit->GetSafeHwnd())
                m_pOwnerEdit->SetFocus();
        }
        break;
    default:
        break;
    }
    return CVizoPopupMenuBar::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- popup

CVizoCalculatorPopup::CVizoCalculatorPopup(double dblValue, UINT nPromptId, CVizoEdit* pOwnerEdit)
    : m_wndCalculator(dblValue, nPromptId, pOwnerEdit)
{
}

CVizoCalculatorPopup::~CVizoCalculatorPopup() = default;

// Uses CreateBar and not CreateControl, so the prompt id from the constructor is kept. The bar's
// WM_CREATE handler still builds the keys.
BOOL CVizoCalculatorPopup::CreateMenuBar()
{
    return m_wndCalculator.CreateBar(this, WS_CHILD | WS_VISIBLE, CRect(1, 1, 2, 2), 1);
}

void CVizoCalculatorPopup::OnDrawBorder(CDC* pDC, CRect rect)
{
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawMenuBorder(pDC, this, rect);
    else
        CVizoPopupMenu::OnDrawBorder(pDC, rect);
}

LRESULT CVizoCalculatorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog that owns the edit keeps the popup as its open menu.
    const auto ownerDialog = [this]() -> CVizoDialog* {
        // Looks up the top-level window of the owner and yields null if there is no owner or that
        // window is not a CVizoDialog. Both uses below then do nothing.
        CWnd* pOwner = GetOwnerWnd();
        const HWND hRoot = pOwner ? ::GetAncestor(pOwner->GetSafeHwnd(), GA_ROOT) : nullptr;
        return hRoot ? DYNAMIC_DOWNCAST(CVizoDialog, CWnd::FromHandlePermanent(hRoot)) : nullptr;
    };
    // The owner keeps its active caption while the calculator has the focus.
    if (message == WM_FLOATSTATUS)
        return (wParam & FS_SYNCACTIVE) ? TRUE : FALSE;
    if (message == WM_SHOWWINDOW && wParam)
        if (CVizoDialog* pDlg = ownerDialog())
            pDlg->SetActiveMenu(this);
    // Done before the base class handles the message, so the dialog does not keep a pointer to a
    // destroyed popup.
    if (message == WM_DESTROY)
        if (CVizoDialog* pDlg = ownerDialog())
            pDlg->SetActiveMenu(nullptr);
    return CVizoPopupMenu::WindowProc(message, wParam, lParam);
}
