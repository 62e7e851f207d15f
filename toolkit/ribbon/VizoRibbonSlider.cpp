/*
 * Draws a slider in the ribbon and turns mouse, keyboard and auto-repeat input into an integer
 * position. OnAfterChangeRect splits the element's rectangle into label, zoom areas and channel,
 * and SetThumbRect places the thumb from the position; drawing and hit testing then read those
 * stored rectangles, so layout has to come first. Input handlers work out a new value and pass it
 * to SetValueAndNotify, which stores it through SetPos, updates sliders with the same command id
 * and then sends the command. The two zoom buttons are small elements inside the slider that hand
 * their input back to it.
 */
#include "VizoRibbonSlider.h"

#include "VizoGlobalUtils.h"
#include "VizoRibbonBar.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "RibbonSliderMath.h"
#include "Wnd.h"

#include <algorithm>

// The runtime class information set up here is what DYNAMIC_DOWNCAST tests in SetPos and CopyFrom.
IMPLEMENT_DYNCREATE(CVizoRibbonSlider, CVizoBaseRibbonElement)

namespace {

constexpr DWORD kSliderVert = 0x2; // TBS_VERT

int SliderButtonSize() { return CVizoGlobalUtils::ScaleByDPI(18); }
int SliderThumbSize() { return CVizoGlobalUtils::ScaleByDPI(10); }
// Half the thumb, rounded up when the scaled size is odd: 10 gives 5, 15 gives 7.5 + 0.5 = 8.
int SliderHalfThumb() { return static_cast<int>(CVizoGlobalUtils::ScaleByDPI(10) * 0.5 + 0.5); }

} // namespace

// ---------------------------------------------------------------- zoom buttons

CVizoRibbonSliderZoomButton::~CVizoRibbonSliderZoomButton() = default;

// Leaves the delay argument untouched, so the caller's own delay stays in force.
BOOL CVizoRibbonSliderZoomButton::IsAutoRepeatMode(int&) const { return TRUE; }

// The slider steps by its own m_nPressed, which the forwarded OnLButtonDown has set; the button
// keeps no part state for this.
BOOL CVizoRibbonSliderZoomButton::OnAutoRepeat()
{
    return m_pSlider != nullptr ? m_pSlider->OnAutoRepeat() : FALSE;
}

BOOL CVizoRibbonSliderZoomButton::IsToolTipUnderRibbon() const
{
    return m_pSlider != nullptr ? m_pSlider->IsToolTipUnderRibbon() : FALSE;
}

// The point is passed on unchanged. The button's rectangle is a copy of the slider's zoom area, so
// HitTestPart finds the matching plus or minus part.
void CVizoRibbonSliderZoomButton::OnLButtonDown(CPoint point)
{
    if (m_pSlider != nullptr)
        m_pSlider->OnLButtonDown(point);
}

void CVizoRibbonSliderZoomButton::OnLButtonUp(CPoint point)
{
    if (m_pSlider != nullptr)
        m_pSlider->OnLButtonUp(point);
}

void CVizoRibbonSliderZoomButton::OnMouseMove(CPoint point)
{
    if (m_pSlider != nullptr)
        m_pSlider->OnMouseMove(point);
}

void CVizoRibbonSliderZoomButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty() || m_pSlider == nullptr)
        return;
    // The slider's disabled state decides, not the button's own, and it also suppresses the hot
    // and pressed looks.
    const BOOL bDisabled = m_pSlider->IsDisabled();
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawSliderZoomButton(pDC, m_pSlider, m_rect, m_bIsMinus, IsHighlighted() && !bDisabled,
                                    IsPressed() && !bDisabled, bDisabled);
}

// ---------------------------------------------------------------- the slider

CVizoRibbonSlider::CVizoRibbonSlider()
{
    InitSlider();
}

CVizoRibbonSlider::CVizoRibbonSlider(UINT nID, int nWidth, DWORD dwStyle)
{
    InitSlider();
    m_nID = nID;
    m_nWidth = nWidth;
    m_dwStyle = dwStyle;
}

CVizoRibbonSlider::~CVizoRibbonSlider() = default;

// Ties both buttons to this slider. They are members, so the back pointer stays valid as long as
// the buttons exist. CopyFrom runs this again so that the copy's buttons point at the copy and not
// at the source.
void CVizoRibbonSlider::InitSlider()
{
    m_btnZoomOut.m_pSlider = this;
    m_btnZoomOut.m_bIsMinus = TRUE;
    m_btnZoomIn.m_pSlider = this;
    m_btnZoomIn.m_bIsMinus = FALSE;
}

// The vertical style gives way in the quick access toolbar, so code that needs the real
// orientation must ask here and not test m_dwStyle.
BOOL CVizoRibbonSlider::IsVert() const
{
    return (m_dwStyle & kSliderVert) != 0 && !IsQuickAccessToolbarMode();
}

// Stores the flag and the texts without a new layout; the zoom areas get their room at the next
// OnAfterChangeRect. The texts also matter for input, since that method gives a button its own
// rectangle only if it has a tooltip. Switching the buttons off leaves the old texts in place.
void CVizoRibbonSlider::SetZoomButtons(BOOL bSet, LPCTSTR lpszPlusToolTip, LPCTSTR lpszMinusToolTip)
{
    m_bZoomButtons = bSet;
    if (bSet) {
        m_btnZoomOut.SetToolTipText(lpszMinusToolTip != nullptr ? lpszMinusToolTip : L"");
        m_btnZoomIn.SetToolTipText(lpszPlusToolTip != nullptr ? lpszPlusToolTip : L"");
    }
}

// Stores the clamped value, moves the thumb and updates sliders with the same id on the same bar,
// but sends no command; SetValueAndNotify adds that. SetRange stores just the bounds, so a call
// here brings position and thumb in line with a new range.
void CVizoRibbonSlider::SetPos(int nPos, BOOL bRedraw)
{
    m_nPos = VizoRibbonSliderMath::Clamp(nPos, m_nMin, m_nMax);
    SetThumbRect();
    // The flag is set on the receiving slider, so its nested SetPos skips this search and two
    // sliders with one id can't call each other endlessly.
    if (!m_bPropagating) {
        if (CVizoRibbonBar* pBar = GetParentRibbonBar()) {
            CVizoRibbonElementArray arElements;
            pBar->GetElementsByID(m_nID, arElements, FALSE);
            for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
                auto* pOther = DYNAMIC_DOWNCAST(CVizoRibbonSlider, arElements[i]);
                if (pOther == nullptr || pOther == this)
                    continue;
                // The other slider clamps the value to its own range.
                pOther->m_bPropagating = TRUE;
                // Passes the requested value, not the one clamped here: with 150, a slider of 0 to
                // 100 stores 100 while one of 0 to 200 takes 150.
                pOther->SetPos(nPos, TRUE);
                pOther->m_bPropagating = FALSE;
            }
        }
    }
    if (bRedraw)
        Redraw();
}

int CVizoRibbonSlider::HitTestPart(CPoint point) const
{
    if (IsDisabled())
        return PartNone;
    // The thumb lies over the channel, so it must be tested first; otherwise a press on it would
    // count as a channel click and no drag would start.
    if (m_rectThumb.PtInRect(point))
        return PartThumb;
    if (m_rectChannel.PtInRect(point))
        return PartChannel;
    if (m_rectZoomOut.PtInRect(point))
        return PartMinus;
    if (m_rectZoomIn.PtInRect(point))
        return PartPlus;
    return PartNone;
}

// Maps a point to a value along the channel. The vertical case measures from the bottom edge,
// because y grows downward while the value grows upward.
int CVizoRibbonSlider::GetPosFromPoint(CPoint point) const
{
    if (m_rect.IsRectEmpty())
        return m_nMin;
    if (IsVert())
        return VizoRibbonSliderMath::PosFromPoint(point.y, m_rectChannel.bottom, m_rectChannel.Height(), m_nMin, m_nMax,
                                                  true);
    return VizoRibbonSliderMath::PosFromPoint(point.x, m_rectChannel.left, m_rectChannel.Width(), m_nMin, m_nMax,
                                              false);
}

void CVizoRibbonSlider::NotifyPositionCommand()
{
    // An element with id 0 or -1 has no command to send.
    if (m_nID == 0 || m_nID == static_cast<UINT>(-1))
        return;
    CWnd* pWnd = GetParentWnd();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    CWnd* pParent = pWnd->GetParent();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return;
    // The call is synchronous: the handler has finished before this returns, and it can read the
    // new position with GetPos.
    pParent->SendMessage(WM_COMMAND, m_nID, 0);
}

// Returns a zoom button only where it has a rectangle of its own. Elsewhere the base test applies,
// and HitTestPart later tells the slider which of its parts was meant.
CVizoBaseRibbonElement* CVizoRibbonSlider::HitTest(CPoint point)
{
    if (m_bZoomButtons && !IsDisabled()) {
        if (!m_btnZoomOut.m_rect.IsRectEmpty() && m_btnZoomOut.m_rect.PtInRect(point))
            return &m_btnZoomOut;
        if (!m_btnZoomIn.m_rect.IsRectEmpty() && m_btnZoomIn.m_rect.PtInRect(point))
            return &m_btnZoomIn;
    }
    return CVizoBaseRibbonElement::HitTest(point);
}

BOOL CVizoRibbonSlider::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    // The base fills the record first; the slider's role, state and value then replace what it
    // wrote, so this order matters.
    if (!CVizoBaseRibbonElement::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = ROLE_SYSTEM_SLIDER;
    data.m_strAccDefAction.Empty();
    data.m_nAccState = 0;
    data.m_strAccValue.Format(L"%d", m_nPos);
    return TRUE;
}

CSize CVizoRibbonSlider::GetRegularSize(CDC* pDC)
{
    const int nButton = SliderButtonSize();
    // Unscaled, a width of 100 with zoom buttons gives 100 + 2 * 18 = 136 by 18.
    if (!IsVert()) {
        // A vertical slider in the quick access toolbar lies down, 50 px long.
        int cx = (m_dwStyle & kSliderVert) != 0 ? 50 : CVizoGlobalUtils::ScaleByDPI(m_nWidth);
        if (m_bZoomButtons)
            cx += 2 * nButton;
        return CSize(cx, nButton);
    }
    int nText = 0;
    if (!m_strText.IsEmpty() && pDC != nullptr)
        nText = pDC->GetTextExtent(m_strText).cx;
    const int cx = CVizoGlobalUtils::ScaleByDPI(std::max({m_nWidth, nButton, nText}));
    // m_nWidth is the length along the slider's axis, so in the vertical layout it sets the height
    // as well.
    int cy = CVizoGlobalUtils::ScaleByDPI(m_nWidth);
    if (m_bZoomButtons)
        cy += 2 * nButton;
    return CSize(cx, cy);
}

// Cuts the areas off the channel from the outside in: label, zoom areas, then the thumb's margin.
// Unscaled, a horizontal 136 by 18 rectangle starting at 0 gives minus 0 to 18, plus 118 to 136,
// and a channel of 18 to 118 that shrinks to 23 to 113.
void CVizoRibbonSlider::OnAfterChangeRect(CDC* pDC)
{
    CVizoBaseRibbonElement::OnAfterChangeRect(pDC);
    const int T = SliderButtonSize();
    // Old areas are emptied before the early return, so an element without room keeps no stale
    // place to hit or draw.
    m_rectZoomOut.SetRectEmpty();
    m_rectZoomIn.SetRectEmpty();
    m_rectThumb.SetRectEmpty();
    m_rectLabel.SetRectEmpty();
    m_btnZoomOut.m_rect.SetRectEmpty();
    m_btnZoomIn.m_rect.SetRectEmpty();
    m_rectChannel = m_rect;
    if (m_rect.IsRectEmpty())
        return;
    const BOOL bVert = IsVert();
    // The label exists in the vertical layout only and takes its height from the bottom of the
    // channel, before the minus area is placed above it.
    if (bVert && !m_strText.IsEmpty() && pDC != nullptr) {
        const int nTextHeight = pDC->GetTextExtent(m_strText).cy;
        const int nOldBottom = m_rectChannel.bottom;
        m_rectChannel.bottom -= nTextHeight;
        m_rectLabel = CRect(m_rectChannel.left, m_rectChannel.bottom, m_rectChannel.right, nOldBottom);
    }
    if (m_bZoomButtons) {
        if (bVert) {
            m_rectZoomIn = CRect(m_rectChannel.left, m_rectChannel.top, m_rectChannel.right, m_rectChannel.top + T);
            m_rectZoomOut =
                CRect(m_rectChannel.left, m_rectChannel.bottom - T, m_rectChannel.right, m_rectChannel.bottom);
            m_rectChannel.top = m_rectZoomIn.bottom;
            m_rectChannel.bottom = m_rectZoomOut.top;
        } else {
            // Horizontal zoom areas are squares as wide as the channel is high; vertical ones use
            // the fixed button size.
            const int nSide = m_rectChannel.Height();
            m_rectZoomOut =
                CRect(m_rectChannel.left, m_rectChannel.top, m_rectChannel.left + nSide, m_rectChannel.bottom);
            m_rectZoomIn =
                CRect(m_rectChannel.right - nSide, m_rectChannel.top, m_rectChannel.right, m_rectChannel.bottom);
            m_rectChannel.left = m_rectZoomOut.right;
            m_rectChannel.right = m_rectZoomIn.left;
        }
        // Without a tooltip a zoom button stays empty and the slider
        // handles its area itself.
        if (!m_btnZoomOut.GetToolTipText().IsEmpty())
            m_btnZoomOut.m_rect = m_rectZoomOut;
        if (!m_btnZoomIn.GetToolTipText().IsEmpty())
            m_btnZoomIn.m_rect = m_rectZoomIn;
    }
    // Shortens the channel by half a thumb at both ends, so that a thumb centred on an end stays
    // clear of the zoom areas.
    const int H = SliderHalfThumb();
    if (bVert)
        m_rectChannel.DeflateRect(0, H);
    else
        m_rectChannel.DeflateRect(H, 0);
    SetThumbRect();
}

// Needs the final channel, so OnAfterChangeRect calls it last. The thumb stays empty, and so is
// neither drawn nor hit, when the range has no extent or the element no room.
void CVizoRibbonSlider::SetThumbRect()
{
    m_rectThumb.SetRectEmpty();
    if (m_nMax <= m_nMin || m_rect.IsRectEmpty())
        return;
    const int K = SliderThumbSize();
    const int H = SliderHalfThumb();
    const int nOne = CVizoGlobalUtils::ScaleByDPI(1);
    if (IsVert()) {
        const int nOffset = VizoRibbonSliderMath::ThumbOffset(m_rectChannel.Height(), m_nMin, m_nMax, m_nPos);
        const int nWidth = std::min(m_rectChannel.Width(), SliderButtonSize());
        const int nLeft = m_rectChannel.CenterPoint().x - nWidth / 2;
        m_rectThumb = CRect(nLeft, 0, nLeft + nWidth, 0);
        m_rectThumb.DeflateRect(nOne, 0);
        // The offset counts up from the bottom edge. With an offset of 0 the thumb reaches half
        // its size below the channel's end.
        m_rectThumb.bottom = m_rectChannel.bottom + H - nOffset;
        m_rectThumb.top = m_rectThumb.bottom - K;
    } else {
        const int nOffset = VizoRibbonSliderMath::ThumbOffset(m_rectChannel.Width(), m_nMin, m_nMax, m_nPos);
        m_rectThumb = m_rectChannel;
        m_rectThumb.DeflateRect(0, nOne);
        // For a channel starting at 23 and an offset of 0, an unscaled thumb spans 18 to 28,
        // centred on the channel's start.
        m_rectThumb.left = m_rectChannel.left + nOffset - H;
        m_rectThumb.right = m_rectThumb.left + K;
    }
}

// Repeats only while a zoom area is held; a held thumb or channel must not step the value.
BOOL CVizoRibbonSlider::IsAutoRepeatMode(int&) const
{
    return m_nPressed == PartPlus || m_nPressed == PartMinus;
}

// The result may lie outside the range; SetPos clamps it.
int CVizoRibbonSlider::GetPartPos(int nPart) const
{
    if (nPart == PartPlus)
        return m_nPos + m_nPageSize;
    if (nPart == PartMinus)
        return m_nPos - m_nPageSize;
    return m_nPos;
}

// The position is stored before the command goes out, so the handler sees the new value.
void CVizoRibbonSlider::SetValueAndNotify(int nValue)
{
    SetPos(nValue, TRUE);
    NotifyPositionCommand();
}

BOOL CVizoRibbonSlider::OnAutoRepeat()
{
    if (IsDisabled())
        return FALSE;
    if (m_nPressed == PartPlus || m_nPressed == PartMinus)
        SetValueAndNotify(GetPartPos(m_nPressed));
    return TRUE;
}

void CVizoRibbonSlider::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoBaseRibbonElement::CopyFrom(src);
    // A source of another class passes on just its base part. The const_cast serves the macro,
    // which takes a non-const pointer; the source is only read.
    auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonSlider, const_cast<CVizoBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    m_nPos = pSrc->m_nPos;
    m_bZoomButtons = pSrc->m_bZoomButtons;
    m_nWidth = pSrc->m_nWidth;
    m_dwStyle = pSrc->m_dwStyle;
    InitSlider();
    m_btnZoomOut.SetToolTipText(pSrc->m_btnZoomOut.GetToolTipText());
    m_btnZoomIn.SetToolTipText(pSrc->m_btnZoomIn.GetToolTipText());
}

// A button with its own rectangle draws itself from its own hot and pressed state. Without one the
// slider draws the area, taking the state from its m_nHighlighted and m_nPressed.
void CVizoRibbonSlider::OnDrawZoomButton(CDC* pDC, BOOL bIsMinus)
{
    CVizoRibbonSliderZoomButton& button = GetZoomButton(bIsMinus);
    if (!button.m_rect.IsRectEmpty()) {
        button.OnDraw(pDC);
        return;
    }
    const int nPart = bIsMinus ? PartMinus : PartPlus;
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
        pVM->OnDrawSliderZoomButton(pDC, this, bIsMinus ? m_rectZoomOut : m_rectZoomIn, bIsMinus,
                                    IsHighlighted() && m_nHighlighted == nPart, IsPressed() && m_nPressed == nPart,
                                    IsDisabled());
}

void CVizoRibbonSlider::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    if (m_bZoomButtons) {
        OnDrawZoomButton(pDC, FALSE);
        OnDrawZoomButton(pDC, TRUE);
    }
    // The channel shows as a line two pixels thick through its middle, while the whole rectangle
    // still reacts to the mouse. The thumb is drawn afterwards, on top.
    CRect rectLine = m_rectChannel;
    if (IsVert()) {
        const int x = m_rectChannel.CenterPoint().x;
        rectLine.left = x - 1;
        rectLine.right = x + 1;
    } else {
        const int y = m_rectChannel.CenterPoint().y;
        rectLine.top = y - 1;
        rectLine.bottom = y + 1;
    }
    pVM->OnDrawRibbonSliderChannel(pDC, this, rectLine);
    if (!m_rectThumb.IsRectEmpty()) {
        const BOOL bHot = (IsHighlighted() && (m_nHighlighted == PartThumb || m_nHighlighted == PartChannel)) ||
                          IsFocused();
        pVM->OnDrawRibbonSliderThumb(pDC, this, m_rectThumb, bHot, IsPressed() && m_nPressed == PartThumb,
                                     IsDisabled());
    }
    if (!m_rectLabel.IsRectEmpty() && !m_strText.IsEmpty())
        DoDrawText(pDC, m_strText, m_rectLabel, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void CVizoRibbonSlider::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL, BOOL)
{
    if (pDC == nullptr)
        return;
    const BOOL bDisabled = m_bIsDisabled;
    // The list shows the slider as enabled. The visual manager gets this object and may ask for
    // its state, so the flag is changed for the drawing and put back at the end; a return in
    // between would leave it changed.
    m_bIsDisabled = FALSE;
    rect.right -= 3;
    const BOOL bVert = IsVert();
    // A row 20 high whose right edge is 200 gets a sample of 40 pixels, from 157 to 197, and the
    // text ends at 154.
    const int nSample = bVert ? CVizoGlobalUtils::ScaleByDPI(20) : 2 * rect.Height();
    CRect rectText = rect;
    rectText.left += nTextOffset + 3;
    rectText.right -= 3 + nSample;
    DoDrawText(pDC, strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    const CRect rectSample(rect.right - nSample, rect.top, rect.right, rect.bottom);
    const CPoint c = rectSample.CenterPoint();
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
        CRect rectLine = rectSample, rectThumb;
        if (bVert) {
            rectLine.left = c.x - 1;
            rectLine.right = c.x + 1;
            rectThumb = CRect(rectSample.left + 1, c.y - 2, rectSample.right - 1, c.y + 2);
        } else {
            rectLine.top = c.y - 1;
            rectLine.bottom = c.y + 1;
            rectThumb = CRect(c.x - 2, rectSample.top + 1, c.x + 2, rectSample.bottom - 1);
        }
        pVM->OnDrawRibbonSliderChannel(pDC, this, rectLine);
        pVM->OnDrawRibbonSliderThumb(pDC, this, rectThumb, FALSE, FALSE, FALSE);
    }
    m_bIsDisabled = bDisabled;
}

void CVizoRibbonSlider::OnLButtonDown(CPoint point)
{
    CVizoBaseRibbonElement::OnLButtonDown(point);
    if (IsDisabled())
        return;
    // Only the part is noted here. A click takes effect on release, a drag in OnMouseMove.
    m_nPressed = HitTestPart(point);
    Redraw();
}

void CVizoRibbonSlider::OnMouseMove(CPoint point)
{
    if (IsDisabled())
        return;
    CVizoBaseRibbonElement::OnMouseMove(point);
    const int nHot = HitTestPart(point);
    if (nHot != m_nHighlighted) {
        m_nHighlighted = nHot;
        Redraw();
    }
    // The pressed part stays the thumb while the pointer strays from it, so the drag goes on.
    // Equal values are skipped to avoid a command for each small move.
    if (IsPressed() && m_nPressed == PartThumb) {
        const int nValue = GetPosFromPoint(point);
        if (nValue != m_nPos)
            SetValueAndNotify(nValue);
    }
}

void CVizoRibbonSlider::OnLButtonUp(CPoint point)
{
    // A release over another part than the pressed one cancels the click. A drag loses nothing by
    // this, since OnMouseMove has already set its values.
    if (m_nPressed != m_nHighlighted || IsDisabled()) {
        m_nPressed = PartNone;
        return;
    }
    const int nPart = m_nPressed;
    // Cleared before the value is set, so the redraw and the synchronous command handler no longer
    // see a pressed part.
    m_nPressed = PartNone;
    const int nValue = nPart == PartPlus || nPart == PartMinus ? GetPartPos(nPart) : GetPosFromPoint(point);
    SetValueAndNotify(nValue);
}

// FALSE leaves the key to the caller: arrows across the slider's axis, plus and minus without zoom
// buttons, and unknown keys. A handled key returns TRUE even if the value stays the same.
BOOL CVizoRibbonSlider::OnProcessKey(UINT nChar)
{
    const BOOL bVert = IsVert();
    int nValue = m_nPos;
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
        if (bVert)
            return FALSE;
        nValue = m_nPos + (nChar == VK_RIGHT ? 1 : -1);
        break;
    case VK_UP:
    case VK_DOWN:
        if (!bVert)
            return FALSE;
        nValue = m_nPos + (nChar == VK_UP ? 1 : -1);
        break;
    case VK_HOME:
        // Home goes to the left or top end, and the top of a vertical slider is its maximum.
        nValue = bVert ? m_nMax : m_nMin;
        break;
    case VK_END:
        nValue = bVert ? m_nMin : m_nMax;
        break;
    case VK_SUBTRACT:
    case VK_ADD:
        if (!m_bZoomButtons)
            return FALSE;
        [[fallthrough]];
    case VK_PRIOR:
    case VK_NEXT: {
        const BOOL bUp = nChar == VK_PRIOR || nChar == VK_SUBTRACT;
        // Page Up moves toward min on a horizontal slider, toward max on a
        // vertical one.
        nValue = m_nPos + ((bUp != bVert) ? -m_nPageSize : m_nPageSize);
        break;
    }
    default:
        return FALSE;
    }
    // Clamped before the comparison, so a key pressed at the limit sends no command.
    nValue = VizoRibbonSliderMath::Clamp(nValue, m_nMin, m_nMax);
    if (nValue != m_nPos && !IsDisabled())
        SetValueAndNotify(nValue);
    return TRUE;
}
