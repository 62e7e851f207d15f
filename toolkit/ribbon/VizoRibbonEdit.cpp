// The ribbon edit element: sizes, drawing, the hosted windows' layout, the
// value and its mirroring into same-id edits, focus and key tips.
#include "VizoRibbonEdit.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoPopupMenu.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonEditClearButton.h"
#include "VizoRibbonEditCtrl.h"
#include "VizoRibbonFloaty.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoRibbonSpinButtonCtrl.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DC.h"
#include "UpDownControl.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNCREATE(CVizoRibbonEdit, CVizoRibbonButton)

namespace {

// WS_VISIBLE is left out on purpose: RepositionEditCtrl shows the control once it has a place.
constexpr DWORD kEditCtrlStyle = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | ES_WANTRETURN;

// A hosted window can be destroyed, for example along with its parent, while the pointer to its
// object is still set. This test therefore comes before calls that need a real window.
BOOL EditWndLive(const CWnd* pWnd)
{
    return pWnd != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

DWORD EditAlignStyle(int nAlign)
{
    return nAlign == 1 ? ES_CENTER : (nAlign == 2 ? ES_RIGHT : ES_LEFT);
}

} // namespace

CVizoRibbonEdit::CVizoRibbonEdit()
{
    CommonInit();
}

CVizoRibbonEdit::CVizoRibbonEdit(UINT nID, int nWidth, LPCTSTR lpszLabel, int nImage)
    : CVizoRibbonButton(nID, lpszLabel, nImage, -1)
{
    CommonInit();
    // Both widths start out equal; SetWidth later changes one at a time.
    m_nWidth = m_nWidthFloaty = nWidth;
}

CVizoRibbonEdit::~CVizoRibbonEdit()
{
    // The hosted windows are constructed from *this, so they must not outlive the element.
    DestroyCtrl();
}

void CVizoRibbonEdit::CommonInit()
{
    // The vertical 3 is only a starting value: CalcSize works out another for an element that has
    // a parent.
    SetMargin(CSize(2, 3));
    m_nReserved = 1;
}

// ---------------------------------------------------------------- settings

void CVizoRibbonEdit::SetWidth(int nWidth, BOOL bInFloatyMode)
{
    (bInFloatyMode ? m_nWidthFloaty : m_nWidth) = nWidth;
}

void CVizoRibbonEdit::SetTextAlign(int nAlign)
{
    // Values outside the range go to the nearest end: 5 becomes 2 (right), -1 becomes 0 (left).
    // The value becomes a window style when the hosted control is created.
    m_nAlign = std::clamp(nAlign, 0, 2);
}

void CVizoRibbonEdit::EnableSpinButtons(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    m_bHasSpinButtons = TRUE;
    // An existing spin control gets the new range at once; one created later reads the stored
    // limits in CreateSpinButton.
    if (EditWndLive(m_pWndSpin))
        m_pWndSpin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nMin), nMax);
}

void CVizoRibbonEdit::EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt)
{
    m_bSearchMode = bEnable;
    if (bEnable) {
        SetPrompt(lpszPrompt);
        // The glyph is loaded only once, so switching the mode on again merely changes the prompt.
        if (m_imageSearch.GetCount() == 0) {
            CVizoGlobalData& gd = VIZOGetGlobalData();
            const BOOL bAlpha = gd.m_nBitsPerPixel > 15 && gd.m_bIsOSAlphaBlendingSupport;
            m_imageSearch.SetImageSize(CSize(15, 15));
            if (m_imageSearch.Load(bAlpha ? IDB_VIZO_SEARCH_GLYPH_HC : IDB_VIZO_SEARCH_GLYPH)) {
                m_imageSearch.SetSingleImage();
                CVizoGlobalUtils::ScaleImagesByDPI(m_imageSearch);
            }
        }
        return;
    }
    // Leaving search mode removes the clear button; CreateEditCtrl makes one only in search mode.
    if (m_pBtnClear != nullptr) {
        if (EditWndLive(m_pBtnClear))
            m_pBtnClear->DestroyWindow();
        delete m_pBtnClear;
        m_pBtnClear = nullptr;
    }
}

CWnd* CVizoRibbonEdit::GetEditWnd() const
{
    return m_pWndEdit;
}

BOOL CVizoRibbonEdit::IsBoxReadOnly() const
{
    // The live control's style wins, because it can change after creation; m_bReadOnly only
    // decides how the control starts out.
    if (EditWndLive(m_pWndEdit))
        return (m_pWndEdit->GetStyle() & ES_READONLY) != 0;
    return m_bReadOnly;
}

CWnd* CVizoRibbonEdit::GetControlWnd() const
{
    return m_pWndEdit;
}

BOOL CVizoRibbonEdit::IsPromptShown() const
{
    // The prompt gives way as soon as there is text, while the user is editing, and when the
    // element is disabled.
    return !m_strSearchPrompt.IsEmpty() && m_strEdit.IsEmpty() && !m_bEditMode && !IsDisabled();
}

// ---------------------------------------------------------------- the value

void VIZOGetRibbonSameIdElements(CVizoBaseRibbonElement& element, CVizoRibbonElementArray& arElements)
{
    // Cleared before the checks, so an early return leaves an empty list and never an old one.
    arElements.RemoveAll();
    const UINT nID = element.GetID();
    CVizoRibbonBar* pBar = element.GetParentRibbonBar();
    // Ids 0 and -1 are not treated as command ids; elements that carry them are not linked to each
    // other.
    if (pBar == nullptr || nID == 0 || nID == static_cast<UINT>(-1))
        return;
    pBar->GetElementsByID(nID, arElements, TRUE);
    CVizoRibbonFloaty* pFloaty = CVizoRibbonFloaty::GetActive();
    if (pFloaty == nullptr || !::IsWindow(pFloaty->GetSafeHwnd()))
        return;
    auto* pMenuBar = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenuBar, pFloaty->GetMenuBar());
    // The floaty's panel counts only when it belongs to the same ribbon bar.
    if (pMenuBar == nullptr || pMenuBar->GetRibbonBar() != pBar || pMenuBar->GetPanel() == nullptr)
        return;
    CVizoRibbonElementArray arFloaty;
    pMenuBar->GetPanel()->GetElementsByID(nID, arFloaty);
    for (int i = 0; i < arFloaty.GetSize(); ++i) {
        BOOL bSeen = FALSE;
        // The bar's own search may already have found an element that the floaty shows; it must
        // not appear twice.
        for (int k = 0; k < arElements.GetSize() && !bSeen; ++k)
            bSeen = arElements[k] == arFloaty[i];
        if (!bSeen)
            arElements.Add(arFloaty[i]);
    }
}

// Narrows the same-id elements down to the other edits. Leaving this one out matters, as
// SetEditText calls itself on everything in the list.
void CVizoRibbonEdit::GetSameIdEdits(CArray<CVizoRibbonEdit*, CVizoRibbonEdit*>& arEdits)
{
    arEdits.RemoveAll();
    CVizoRibbonElementArray ar;
    VIZOGetRibbonSameIdElements(*this, ar);
    for (int i = 0; i < ar.GetSize(); ++i) {
        CVizoRibbonEdit* pOther = DYNAMIC_DOWNCAST(CVizoRibbonEdit, ar[i]);
        if (pOther == nullptr || pOther == this)
            continue;
        BOOL bSeen = FALSE;
        for (int k = 0; k < arEdits.GetSize() && !bSeen; ++k)
            bSeen = arEdits[k] == pOther;
        if (!bSeen)
            arEdits.Add(pOther);
    }
}

// Stores the text, brings the hosted control into line and passes the text to the other edits with
// the same id. The passing on happens even when the text here is unchanged, so edits that differ
// are brought together again.
void CVizoRibbonEdit::SetEditText(CString strText)
{
    if (m_strEdit != strText) {
        m_strEdit = strText;
        if (EditWndLive(m_pWndEdit)) {
            CString strCurrent;
            m_pWndEdit->GetWindowText(strCurrent);
            // When the text comes from the control itself it already matches. Writing it back
            // would only move the caret to the start while the user types.
            if (strCurrent != strText)
                m_pWndEdit->SetWindowText(strText);
        }
        Redraw();
    }
    // An edit that is being updated by another does not pass the text on. Without this flag two
    // edits with one id would call each other endlessly.
    if (m_bPropagating || GetParentWnd() == nullptr)
        return;
    CArray<CVizoRibbonEdit*, CVizoRibbonEdit*> arEdits;
    GetSameIdEdits(arEdits);
    for (int i = 0; i < arEdits.GetSize(); ++i) {
        CVizoRibbonEdit* pOther = arEdits[i];
        pOther->m_bPropagating = TRUE;
        pOther->SetEditText(strText);
        pOther->m_bPropagating = FALSE;
        // The peers record the same reason as the edit in which the value was committed.
        pOther->m_nCommitReason = m_nCommitReason;
    }
}

void CVizoRibbonEdit::CommitValue(int nReason)
{
    CString strText = m_strEdit;
    // The control's text wins over m_strEdit, which may lag behind what was typed.
    if (EditWndLive(m_pWndEdit))
        m_pWndEdit->GetWindowText(strText);
    m_nCommitReason = nReason;
    // The order matters: the reason is set first because SetEditText copies it to the peers, and
    // the command is sent last so that the peers already hold the new text by then.
    SetEditText(strText);
    NotifyCommand(TRUE);
}

// ---------------------------------------------------------------- sizes

int CVizoRibbonEdit::GetBoxWidth() const
{
    int w = m_bFloatyMode ? m_nWidthFloaty : m_nWidth;
    if (!m_bDontScale && !m_bSearchResultMode && VIZOGetGlobalData().GetDPIScale() > 1.0)
        w = CVizoGlobalUtils::ScaleByDPI(w);
    // The limit is applied after scaling and is therefore in device pixels. A width of 100 at a
    // scale of 1.5 becomes 150, and a limit of 120 then cuts it to 120; 0 means no limit.
    if (m_nMaxWidth > 0)
        w = std::min(w, m_nMaxWidth);
    return w;
}

// Works out the element's size and, on the way, stores m_nTextHeight, m_nLabelImageWidth and the
// vertical margin, which drawing and control placement use later. The compact form drops the label
// text but keeps the image.
CSize CVizoRibbonEdit::CalcSize(CDC* pDC, BOOL bCompact)
{
    int w = GetBoxWidth();
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    int h = tm.tmHeight;
    // Rounded up to an even height, so 13 becomes 14.
    if (h % 2 != 0)
        ++h;
    m_nTextHeight = h;
    if (m_pParent != nullptr) {
        const int cyImage = GetImageSize(RibbonImageSmall).cy;
        // Pads the text until the box is 6 pixels taller than the small image: with an image of 16
        // and text of 14 the margin is 4 and the box 22. Text of 20 would give 1, so the minimum
        // of 2 applies and the box becomes 24.
        m_szMargin.cy = std::max(2, (cyImage + 6 - h) / 2);
    }
    int H = h + 2 * m_szMargin.cy;
    m_nLabelImageWidth = 0;
    // On the quick access toolbar and the floaty only the box is shown. DrawLabel tests the same
    // flags, so the space reserved and the space used agree.
    if (!m_bQuickAccessMode && !m_bFloatyMode) {
        const CSize sizeImage = GetImageSize(RibbonImageSmall);
        if (sizeImage.cx > 0 && sizeImage.cy > 0) {
            m_nLabelImageWidth += sizeImage.cx + 2 * m_szMargin.cx;
            H = std::max<int>(H, sizeImage.cy);
        }
        if (!bCompact) {
            OnCalcTextSize(pDC);
            if (m_sizeTextRight.cx > 0) {
                m_nLabelImageWidth += m_sizeTextRight.cx + 2 * m_szMargin.cx;
                H = std::max<int>(H, m_sizeTextRight.cy);
            }
        }
    }
    w += m_nLabelImageWidth;
    return CSize(w, H + m_szPadding.cy - 1);
}

CSize CVizoRibbonEdit::GetIntermediateSize(CDC* pDC)
{
    return pDC != nullptr ? CalcSize(pDC, FALSE) : CSize(0, 0);
}

CSize CVizoRibbonEdit::GetCompactSize(CDC* pDC)
{
    return pDC != nullptr ? CalcSize(pDC, TRUE) : CSize(0, 0);
}

// ---------------------------------------------------------------- drawing

void CVizoRibbonEdit::DrawLabel(CDC* pDC)
{
    if (m_bQuickAccessMode || m_bFloatyMode || pDC == nullptr)
        return;
    CRect rect = m_rect;
    rect.left += m_szMargin.cx;
    const CSize sizeImage = GetImageSize(RibbonImageSmall);
    if (sizeImage.cx > 0 && sizeImage.cy > 0) {
        const CRect rectImage(CPoint(rect.left, rect.top + (rect.Height() - sizeImage.cy) / 2), sizeImage);
        DrawImage(pDC, RibbonImageSmall, rectImage);
        rect.left += sizeImage.cx + m_szMargin.cx;
    }
    if (m_sizeTextRight.cx == 0 || IsCompactMode())
        return;
    UINT uiFormat = DT_SINGLELINE | DT_VCENTER;
    if (m_nAlign != 0) {
        // Centred and right-aligned labels need a right edge that ends before the box; a
        // left-aligned one is placed from the left and does without it.
        rect.right -= GetBoxWidth() + 2 * m_szMargin.cx + (m_bHasDropDownList ? GetDropDownImageWidth() : 0);
        if (sizeImage.cx <= 0)
            rect.left -= m_nAlign == 1 ? m_szMargin.cx / 2 : m_szMargin.cx;
        uiFormat |= m_nAlign == 1 ? DT_CENTER : DT_RIGHT;
    }
    DoDrawText(pDC, m_strText, rect, uiFormat,
               IsDisabled() ? VIZOGetGlobalData().m_clrGrayedText : static_cast<COLORREF>(-1));
}

void CVizoRibbonEdit::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    DrawLabel(pDC);

    // The visual manager gets only this element and reads its rectangles and highlight from the
    // members. They are changed to describe the box alone and put back at the end, so do not
    // return in between.
    const CRect rectSaved = m_rect;
    const CRect rectCommandSaved = m_rectCommand;
    const BOOL bHighlightedSaved = m_bIsHighlighted;
    if (m_bIsFocused || m_bEditMode)
        m_bIsHighlighted = TRUE;
    // Comes after the focus test on purpose: a disabled edit is not highlighted even when it has
    // the focus.
    if (IsDisabled())
        m_bIsHighlighted = FALSE;
    if (m_bQuickAccessMode || IsCaptionElement()) {
        m_rect.bottom--;
        m_rectCommand.bottom--;
    }
    // An element without label or image that is wider than its box lets the box fill it. Otherwise
    // the box keeps its width at the right end: 150 wide with a box of 100 starts it at 50.
    const int w = (m_nLabelImageWidth == 0 && m_rect.Width() > GetBoxWidth()) ? m_rect.Width() : GetBoxWidth();
    m_rect.left = std::max(m_rect.left, m_rect.right - w);
    m_rectCommand = m_rect;
    // Not among the members restored below, so the box rectangle remains available after drawing.
    m_rectEdit = m_rect;

    if (pVM != nullptr)
        pVM->OnFillRibbonButton(pDC, this);

    // A visible hosted control shows the text itself; it is painted here only when there is no
    // such window.
    if (!EditWndLive(m_pWndEdit) || !(m_pWndEdit->GetStyle() & WS_VISIBLE)) {
        CRect rectText = m_rect;
        rectText.DeflateRect(m_szMargin.cx, m_szMargin.cy);
        if (!m_bSearchMode && IsSearchCommandsMode())
            rectText.left += rectSaved.Height(); // the light bulb's square
        UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (!m_bSearchResultMode)
            uiFormat |= m_nAlign == 1 ? DT_CENTER : (m_nAlign == 2 ? DT_RIGHT : 0);
        if (IsPromptShown())
            DoDrawText(pDC, m_strSearchPrompt, rectText, uiFormat | DT_END_ELLIPSIS,
                       pVM != nullptr ? pVM->GetRibbonEditPromptTextColor(this) : VIZOGetGlobalData().m_clrGrayedText);
        else
            DoDrawText(pDC, m_strEdit, rectText, uiFormat);
    }

    // The glyph takes the square at the right end only while the edit is empty. With text in it,
    // the same place belongs to the clear button.
    if (m_bSearchMode && m_strEdit.IsEmpty() && m_imageSearch.GetCount() > 0) {
        const CRect rectImage(rectSaved.right - rectSaved.Height(), rectSaved.top, rectSaved.right, rectSaved.bottom);
        m_imageSearch.DrawEx(pDC, rectImage, 0, CVizoToolBarImages::ImageAlignHorzCenter,
                             CVizoToolBarImages::ImageAlignVertCenter, CRect(0, 0, 0, 0),
                             static_cast<BYTE>(IsDisabled() ? 127 : 255));
    }

    if (!m_bSearchMode && IsSearchCommandsMode() && pVM != nullptr) {
        // The light bulb in the square the text leaves at the left (search
        // mode gives the right end to the clear button and the hosted edit
        // covers the left), in the prompt's colour, tinted again when the
        // look changes it.
        const COLORREF clrPrompt = pVM->GetRibbonEditPromptTextColor(this);
        if (m_imageSearchCommands.GetCount() == 0 || clrPrompt != m_clrSearchCommands) {
            // The tint replaces black, which an already tinted image no longer has, so a change of
            // colour starts again from a freshly loaded glyph.
            m_imageSearchCommands.Clear();
            m_imageSearchCommands.SetImageSize(CSize(16, 16));
            if (m_imageSearchCommands.Load(IDB_VIZO_SEARCH_COMMANDS_GLYPH)) {
                m_imageSearchCommands.SetSingleImage();
                m_imageSearchCommands.ShiftImageColors(RGB(0, 0, 0), clrPrompt);
                CVizoGlobalUtils::ScaleImagesByDPI(m_imageSearchCommands);
            }
            m_clrSearchCommands = clrPrompt;
        }
        if (m_imageSearchCommands.GetCount() > 0) {
            const CRect rectImage(m_rect.left, rectSaved.top, m_rect.left + rectSaved.Height(), rectSaved.bottom);
            m_imageSearchCommands.DrawEx(pDC, rectImage, 0, CVizoToolBarImages::ImageAlignHorzCenter,
                                         CVizoToolBarImages::ImageAlignVertCenter, CRect(0, 0, 0, 0),
                                         static_cast<BYTE>(IsDisabled() ? 127 : 255));
        }
    }

    if (pVM != nullptr)
        pVM->OnDrawRibbonButtonBorder(pDC, this);

    m_rect = rectSaved;
    m_rectCommand = rectCommandSaved;
    m_bIsHighlighted = bHighlightedSaved;
}

void CVizoRibbonEdit::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                                   BOOL bHighlighted)
{
    (void)bIsSelected;
    (void)bHighlighted;
    if (pDC == nullptr)
        return;
    const BOOL bDisabledSaved = m_bIsDisabled;
    // List rows look enabled whatever the command's state. This flag and the rectangles changed
    // below are put back at the end.
    m_bIsDisabled = FALSE;
    const CSize sizeImage = GetImageSize(RibbonImageSmall);
    if (sizeImage.cx > 0 && sizeImage.cy > 0)
        DrawImage(pDC, RibbonImageSmall,
                  CRect(CPoint(rect.left + 1, rect.top + (rect.Height() - sizeImage.cy) / 2), sizeImage));
    CRect rectBox = rect;
    // The sample box is two row heights wide: in a row 20 high that ends at 200 it runs from 160
    // to 200, less one pixel on each side.
    rectBox.left = rect.right - 2 * rect.Height();
    rectBox.DeflateRect(1, 1);
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.right = rectBox.left;
    rectText.DeflateRect(CVizoGlobalUtils::ScaleByDPI(3), 0);
    DoDrawText(pDC, strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    const CRect rectSaved = m_rect;
    const CRect rectCommandSaved = m_rectCommand;
    const CRect rectEditSaved = m_rectEdit;
    // The visual manager draws from the element's own rectangles, so they stand in for the sample
    // box during the calls.
    m_rect = m_rectEdit = rectBox;
    m_rectCommand = rectBox;
    m_rectCommand.right -= CVizoGlobalUtils::ScaleByDPI(15);
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
        pVM->OnFillRibbonButton(pDC, this);
        pVM->OnDrawRibbonButtonBorder(pDC, this);
        if (m_bHasDropDownList) {
            CRect rectDrop(m_rectCommand.right, rectBox.top, rectBox.right, rectBox.bottom);
            rectDrop.DeflateRect(1, 1);
            pVM->OnDrawComboDropButton(pDC, rectDrop, FALSE, FALSE, FALSE, nullptr);
        }
    }
    if (!m_bHasDropDownList) {
        // An I-beam: top bar, upright, bottom bar.
        CRect r = rectBox;
        r.DeflateRect(3, 3);
        r.bottom--;
        CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(BLACK_PEN));
        const int x = r.left + 3;
        pDC->MoveTo(r.left, r.top);
        // LineTo leaves out its end point, so the bar covers 7 pixels and the upright at offset 3
        // stands in the middle.
        pDC->LineTo(r.left + 7, r.top);
        pDC->MoveTo(x, r.top);
        pDC->LineTo(x, r.bottom);
        pDC->MoveTo(r.left, r.bottom);
        pDC->LineTo(r.left + 7, r.bottom);
        pDC->SelectObject(pOldPen);
    }
    m_rect = rectSaved;
    m_rectCommand = rectCommandSaved;
    m_rectEdit = rectEditSaved;
    m_bIsDisabled = bDisabledSaved;
}

// ---------------------------------------------------------------- hosted windows

CVizoRibbonEditCtrl* CVizoRibbonEdit::CreateEditCtrl(CWnd* pWndParent, DWORD dwEditStyle)
{
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
        return nullptr;
    if (m_bReadOnly)
        dwEditStyle |= ES_READONLY;
    // If creation fails, the object is deleted and m_pWndEdit stays null, so the next layout tries
    // again.
    auto* pWndEdit = new CVizoRibbonEditCtrl(*this);
    if (!pWndEdit->Create(dwEditStyle, CRect(0, 0, 0, 0), pWndParent, m_nID)) {
        delete pWndEdit;
        return nullptr;
    }
    if (m_bHasSpinButtons)
        CreateSpinButton(pWndEdit, pWndParent);
    // A clear button that is already there is kept. If the new one cannot be created, the edit
    // simply goes on without it.
    if (m_bSearchMode && m_pBtnClear == nullptr) {
        m_pBtnClear = new CVizoClearButton(*this);
        CVizoRibbonBar* pBar = GetParentRibbonBar();
        m_pBtnClear->m_bOnGlass = m_bQuickAccessMode && pBar != nullptr && pBar->IsQATInCaption();
        if (!m_pBtnClear->Create(L"", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), pWndParent,
                                 static_cast<UINT>(-1))) {
            delete m_pBtnClear;
            m_pBtnClear = nullptr;
        }
    }
    if (m_nTextLimit > 0)
        pWndEdit->LimitText(m_nTextLimit);
    // Has to be set before the tooltip call, which works on the member and not on the local
    // pointer.
    m_pWndEdit = pWndEdit;
    AddCtrlToolTip();
    return pWndEdit;
}

BOOL CVizoRibbonEdit::CreateSpinButton(CVizoRibbonEditCtrl* pWndEdit, CWnd* pWndParent)
{
    if (!m_bHasSpinButtons || pWndEdit == nullptr || pWndParent == nullptr)
        return FALSE;
    auto* pSpin = new CVizoRibbonSpinButtonCtrl(*this);
    if (!pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, CRect(0, 0, 0, 0),
                       pWndParent, m_nID)) {
        delete pSpin;
        return FALSE;
    }
    // The range goes in before the position, because an up-down control forces a position into its
    // current range. The buddy comes last, since the spin writes its number into it.
    pSpin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(m_nMin), m_nMax);
    m_pWndSpin = pSpin;
    SyncSpinPos();
    pSpin->SetBuddy(pWndEdit);
    pSpin->m_bVisualManagerStyle = TRUE;
    return TRUE;
}

void CVizoRibbonEdit::SyncSpinPos()
{
    // A buddy given to the spin takes the spin's number: the spin takes the
    // box's number first, so that the text survives.
    if (!EditWndLive(m_pWndSpin))
        return;
    const std::wstring text = m_strEdit.GetStdString();
    wchar_t* pEnd = nullptr;
    const long value = std::wcstol(text.c_str(), &pEnd, 10);
    // The whole text must be a number: "12" is taken, while "12 pt" stops at the space and is
    // ignored. Taking the smaller and the larger limit lets a reversed range such as 100 to 0 work
    // too.
    if (!text.empty() && pEnd != nullptr && *pEnd == 0 && value >= std::min(m_nMin, m_nMax) &&
        value <= std::max(m_nMin, m_nMax))
        m_pWndSpin->SendMessage(UDM_SETPOS32, 0, value);
}

// Only a ribbon bar with a live tooltip control qualifies; for an edit hosted in any other window
// the result is null and no tool is added.
CToolTipCtrl* CVizoRibbonEdit::GetHostToolTip(CWnd* pHost)
{
    auto* pBar = pHost != nullptr ? DYNAMIC_DOWNCAST(CVizoRibbonBar, pHost) : nullptr;
    CToolTipCtrl* pTip = pBar != nullptr ? pBar->GetToolTip() : nullptr;
    return pTip != nullptr && pTip->GetSafeHwnd() != nullptr ? pTip : nullptr;
}

void CVizoRibbonEdit::AddCtrlToolTip()
{
    // The control covers the element, so the bar never sees the mouse over
    // it: the control is a window tool of the bar's tooltip control, whose
    // text request the bar answers with the element under the cursor.
    if (!EditWndLive(m_pWndEdit))
        return;
    if (CToolTipCtrl* pTip = GetHostToolTip(m_pWndEdit->GetParent()))
        pTip->AddTool(m_pWndEdit, LPSTR_TEXTCALLBACK);
}

void CVizoRibbonEdit::UpdateClearButton()
{
    if (!EditWndLive(m_pBtnClear))
        return;
    // Needs both text and a visible edit control. While the text is empty, the search glyph is
    // drawn in the button's place.
    const BOOL bShow = !m_strEdit.IsEmpty() && EditWndLive(m_pWndEdit) && (m_pWndEdit->GetStyle() & WS_VISIBLE);
    m_pBtnClear->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CVizoRibbonEdit::OnAfterChangeRect(CDC* pDC)
{
    CVizoRibbonButton::OnAfterChangeRect(pDC);
    // Layout reaches the hosted windows here, and the first non-empty rectangle also causes them
    // to be created.
    RepositionEditCtrl();
}

// Creates the hosted control on first use, then places and shows it, and after it the spin and
// clear buttons.
void CVizoRibbonEdit::RepositionEditCtrl()
{
    // An empty rectangle means that the element has no place in the layout. The windows are hidden
    // but kept, along with their text.
    if (m_rect.IsRectEmpty()) {
        if (EditWndLive(m_pWndEdit))
            m_pWndEdit->ShowWindow(SW_HIDE);
        if (EditWndLive(m_pWndSpin))
            m_pWndSpin->ShowWindow(SW_HIDE);
        if (EditWndLive(m_pBtnClear))
            m_pBtnClear->ShowWindow(SW_HIDE);
        return;
    }
    // m_rectCommand remembers the rectangle of the last placement. The drawing methods put it back
    // after changing it, which keeps the comparison below valid.
    const CRect rectPrev = m_rectCommand;
    m_rectCommand = m_rect;

    if (m_pWndEdit == nullptr) {
        CWnd* pHost = GetAccHostWnd();
        if (CreateEditCtrl(pHost, kEditCtrlStyle | EditAlignStyle(m_nAlign)) == nullptr)
            return;
        if (IsDisabled())
            m_pWndEdit->EnableWindow(FALSE);
        // A rich edit control accepts a change of text mode only while it is empty, so this must
        // come before SetWindowText. It also reports no text changes until ENM_CHANGE is in its
        // event mask.
        m_pWndEdit->SetTextMode(TM_PLAINTEXT);
        m_pWndEdit->SetEventMask(m_pWndEdit->GetEventMask() | ENM_CHANGE);
        if (pHost != nullptr)
            m_pWndEdit->SendMessage(WM_SETFONT, pHost->SendMessage(WM_GETFONT), TRUE);
        m_pWndEdit->SetWindowText(m_strEdit);
    }
    if (!EditWndLive(m_pWndEdit))
        return;
    // Nothing has moved and the control can be seen, so there is nothing to do. A hidden control
    // goes on even with an unchanged rectangle, because it still has to be shown.
    if (rectPrev == m_rect && (m_pWndEdit->GetStyle() & WS_VISIBLE))
        return;

    CRect r = m_rect;
    r.DeflateRect(0, m_szPadding.cy / 2);
    r.left = std::max(r.left, r.right - GetBoxWidth());
    m_rectEdit = r;
    if (m_bHasSpinButtons) {
        r.left += m_szMargin.cx;
        r.top += m_szMargin.cy;
        r.right -= 2;
        r.bottom -= m_szMargin.cy;
    } else {
        r.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    }
    // Keeps a square as wide as the element is high free of the control: at the right for the
    // search glyph and clear button, at the left for the light bulb.
    if (m_bSearchMode)
        r.right -= m_rect.Height();
    else if (IsSearchCommandsMode())
        r.left += m_rect.Height();
    if (m_nTextHeight > 0) {
        // Centres a line of text: with 18 pixels for text of 14, 2 come off above and below. Odd
        // differences round up, and text taller than the space takes nothing off.
        const int d = std::max(0, static_cast<int>((r.Height() - m_nTextHeight) * 0.5 + 0.5));
        r.DeflateRect(0, d);
    }
    m_pWndEdit->SetWindowPos(nullptr, r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown without activation, since a layout pass must not change the active window.
    m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);

    if (EditWndLive(m_pWndSpin)) {
        m_pWndSpin->m_bQuickAccessMode = m_bQuickAccessMode;
        SyncSpinPos();
        // The buddy is set again after each move: a right-aligned up-down control takes its place
        // inside the buddy's right edge at that moment and narrows the buddy to fit.
        m_pWndSpin->SetBuddy(m_pWndEdit);
        m_pWndSpin->ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (m_bSearchMode && EditWndLive(m_pBtnClear)) {
        // In an element 22 high the button is 19 square, starts 20 pixels from the right edge and
        // so leaves one pixel free there.
        const int s = m_rect.Height() - 3;
        m_pBtnClear->SetWindowPos(nullptr, m_rect.right - m_rect.Height() + 2, m_rect.top + 1, s, s,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateClearButton();
    }
}

void CVizoRibbonEdit::DestroyCtrl()
{
    if (m_pWndEdit != nullptr) {
        CVizoRibbonEditCtrl* p = m_pWndEdit;
        // The member is cleared before the window goes, so a call that comes back into the element
        // during DestroyWindow finds no control. The other two windows are handled the same way.
        m_pWndEdit = nullptr;
        if (EditWndLive(p))
            p->DestroyWindow();
        delete p;
    }
    if (m_pWndSpin != nullptr) {
        CVizoRibbonSpinButtonCtrl* p = m_pWndSpin;
        m_pWndSpin = nullptr;
        if (EditWndLive(p))
            p->DestroyWindow();
        delete p;
    }
    if (m_pBtnClear != nullptr) {
        CVizoClearButton* p = m_pBtnClear;
        m_pBtnClear = nullptr;
        if (EditWndLive(p))
            p->DestroyWindow();
        delete p;
    }
    m_clrText = static_cast<COLORREF>(-1);
    m_bEditMode = FALSE;
}

void CVizoRibbonEdit::OnShow(BOOL bShow)
{
    const int nCmd = bShow ? SW_SHOWNOACTIVATE : SW_HIDE;
    if (EditWndLive(m_pWndEdit))
        m_pWndEdit->ShowWindow(nCmd);
    if (EditWndLive(m_pWndSpin))
        m_pWndSpin->ShowWindow(nCmd);
    // The clear button has a condition of its own: showing the element does not show it while the
    // text is empty.
    if (EditWndLive(m_pBtnClear))
        m_pBtnClear->ShowWindow(bShow && !m_strEdit.IsEmpty() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CVizoRibbonEdit::OnEnable(BOOL bEnable)
{
    if (EditWndLive(m_pWndEdit))
        m_pWndEdit->EnableWindow(bEnable);
    if (EditWndLive(m_pWndSpin))
        m_pWndSpin->EnableWindow(bEnable);
    if (EditWndLive(m_pBtnClear))
        m_pBtnClear->EnableWindow(bEnable);
}

void CVizoRibbonEdit::OnHighlight(BOOL bHighlight)
{
    if (EditWndLive(m_pWndEdit)) {
        m_pWndEdit->SetHot(bHighlight);
        m_pWndEdit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

void CVizoRibbonEdit::Redraw()
{
    CVizoRibbonButton::Redraw();
    // The hosted windows lie over the element and are not repainted with it, so each visible one
    // is redrawn in turn.
    if (EditWndLive(m_pWndEdit) && (m_pWndEdit->GetStyle() & WS_VISIBLE))
        m_pWndEdit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    if (EditWndLive(m_pWndSpin) && (m_pWndSpin->GetStyle() & WS_VISIBLE))
        m_pWndSpin->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (EditWndLive(m_pBtnClear) && (m_pBtnClear->GetStyle() & WS_VISIBLE))
        m_pBtnClear->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CVizoRibbonEdit::OnChangeFont()
{
    if (!EditWndLive(m_pWndEdit))
        return;
    // The control uses its host's font, which the host is asked for each time.
    if (CWnd* pHost = m_pWndEdit->GetParent())
        m_pWndEdit->SendMessage(WM_SETFONT, pHost->SendMessage(WM_GETFONT), TRUE);
    m_clrText = static_cast<COLORREF>(-1);
}

void CVizoRibbonEdit::OnRTLChanged(BOOL bIsRTL)
{
    CVizoRibbonButton::OnRTLChanged(bIsRTL);
    // Forgetting the last placement makes RepositionEditCtrl see a change and place the windows
    // anew, even if the rectangle is the same.
    m_rectCommand.SetRectEmpty();
    if (EditWndLive(m_pWndEdit) && (m_pWndEdit->GetStyle() & WS_VISIBLE))
        RepositionEditCtrl();
}

void CVizoRibbonEdit::UpdateTooltips()
{
    AddCtrlToolTip();
}

BOOL CVizoRibbonEdit::IsHighlighted() const
{
    // An edit being typed in looks highlighted wherever the mouse is.
    return m_bIsHighlighted || m_bEditMode;
}

BOOL CVizoRibbonEdit::QueryElements(const CStringArray&, CVizoRibbonElementArray&, int, BOOL, BOOL)
{
    return FALSE; // edits are never command-search results
}

void CVizoRibbonEdit::OnLButtonDown(CPoint point)
{
    // Goes straight to the root class: a press on an edit must not act as a press on a command
    // button. For the same reason the release below does nothing.
    CVizoBaseRibbonElement::OnLButtonDown(point);
}

void CVizoRibbonEdit::OnLButtonUp(CPoint)
{
}

// ---------------------------------------------------------------- focus and keys

void CVizoRibbonEdit::OnSetFocus(BOOL bSet)
{
    if (!EditWndLive(m_pWndEdit) || !(m_pWndEdit->GetStyle() & WS_VISIBLE))
        return;
    if (bSet) {
        m_pWndEdit->SetFocus();
        m_pWndEdit->SetSel(0, -1);
    } else {
        CWnd* pParent = m_pWndEdit->GetParent();
        // Focus goes back to the ribbon bar if it hosts the control, else to the window that owns
        // the parent menu, else to the host window.
        CVizoRibbonBar* pBar = DYNAMIC_DOWNCAST(CVizoRibbonBar, pParent);
        if (pBar != nullptr) {
            pBar->SetFocus();
        } else if (m_pParentMenu != nullptr) {
            if (CWnd* pFrame = m_pParentMenu->GetParent())
                pFrame->SetFocus();
        } else if (pParent != nullptr) {
            pParent->SetFocus();
        }
        m_bEditMode = FALSE;
        // SetFocus sends messages at once and their handlers may destroy the control, so it is
        // tested again before use.
        if (EditWndLive(m_pWndEdit))
            m_pWndEdit->SetSel(0, 0);
        Redraw();
    }
    if (EditWndLive(m_pWndEdit))
        m_pWndEdit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

BOOL CVizoRibbonEdit::OnClickOutside(int x, int y)
{
    // Only a click outside the rectangle, during editing and without the element's focus flag,
    // ends the edit; TRUE tells the caller that it did.
    if (m_rect.PtInRect(CPoint(x, y)) || !m_bEditMode || m_bIsFocused)
        return FALSE;
    OnSetFocus(FALSE);
    return TRUE;
}

BOOL CVizoRibbonEdit::OnKey(BOOL bIsMenuKey)
{
    if (IsDisabled())
        return FALSE;
    // An edit without a place in the layout has no control to focus, so the button's own key
    // handling takes over.
    if (m_rect.IsRectEmpty())
        return CVizoRibbonButton::OnKey(bIsMenuKey);
    if (CVizoRibbonBar* pBar = GetParentRibbonBar())
        pBar->HideKeyTips();
    // The menu key opens the list; any other key tip puts the caret in the box and selects its
    // text, so that typing replaces it.
    if (bIsMenuKey) {
        DropDownList();
        return TRUE;
    }
    if (EditWndLive(m_pWndEdit)) {
        m_pWndEdit->SetFocus();
        if (!m_strEdit.IsEmpty())
            m_pWndEdit->SetSel(0, -1);
    }
    return TRUE;
}

// ---------------------------------------------------------------- copies and accessibility

void CVizoRibbonEdit::CopyFrom(const CVizoBaseRibbonElement& s)
{
    CVizoRibbonButton::CopyFrom(s);
    const CVizoRibbonEdit* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonEdit, const_cast<CVizoBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    // The old windows were made with the old settings. Once they are gone, the next layout creates
    // new ones from the values copied below.
    DestroyCtrl();
    m_strEdit = pSrc->m_strEdit;
    m_nWidth = pSrc->m_nWidth;
    m_nWidthFloaty = pSrc->m_nWidthFloaty;
    m_bHasDropDownList = pSrc->m_bHasDropDownList;
    m_bHasSpinButtons = pSrc->m_bHasSpinButtons;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    m_nAlign = pSrc->m_nAlign;
    m_bSearchMode = pSrc->m_bSearchMode;
    m_strSearchPrompt = pSrc->m_strSearchPrompt;
    m_bDontScale = pSrc->m_bDontScale;
    m_bAutoComplete = pSrc->m_bAutoComplete;
    m_nMaxWidth = pSrc->m_nMaxWidth;
    m_nTextLimit = pSrc->m_nTextLimit;
    m_bReadOnly = pSrc->m_bReadOnly;
    m_nCommitReason = pSrc->m_nCommitReason;
    m_bNoActiveLook = pSrc->m_bNoActiveLook;
    // The glyph is not copied with the settings, so a copy in search mode loads its own.
    if (m_bSearchMode && m_imageSearch.GetCount() == 0)
        EnableSearchMode(TRUE, m_strSearchPrompt);
}

BOOL CVizoRibbonEdit::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoRibbonButton::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_strAccValue = m_strEdit;
    if (IsCommandAreaHighlighted()) {
        data.m_nAccRole = 43;
        data.m_nAccState = 0;
    } else {
        data.m_nAccRole = 42;
    }
    // These flags are added after the role is chosen, because the branch for the highlighted
    // command area resets the state to 0.
    if (m_bIsFocused)
        data.m_nAccState |= 0x4;
    if (m_rect.IsRectEmpty())
        data.m_nAccState |= 0x8000;
    return TRUE;
}
