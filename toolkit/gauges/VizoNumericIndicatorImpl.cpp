/*
 * Shows a number in a row of character cells, drawn as text or as segment digits. The setters
 * change settings and mark the object dirty; drawing then formats the value, lays its characters
 * out from right to left as a list of items and paints that list. The value sits in gauge data
 * object 0. During an animation that object's current value carries only the progress from 0 to 1,
 * while the old value stays in place and the target is kept apart until the end. Marking the
 * object dirty completes a running animation, so starting one must not do so.
 */
#include "VizoNumericIndicatorImpl.h"

#include "VizoDigit8.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoNumericIndicatorImpl, CVizoGaugeImpl)

namespace {

int ClampCount(int n)
{
    return std::clamp(n, 0, CVizoNumericIndicatorImpl::kMaxCells);
}

// Rectangles that only share an edge do not count as meeting, because their intersection has no
// width or no height.
BOOL RectsMeet(const CVizoRect& a, const CVizoRect& b)
{
    CVizoRect r;
    r.IntersectRect(a, b);
    return r.Width() > 0 && r.Height() > 0;
}

} // namespace

CVizoNumericIndicatorImpl::CVizoNumericIndicatorImpl(int nStyle, CVizoVisualContainer* pContainer)
    : CVizoGaugeImpl(pContainer), m_Colors(0)
{
    m_nFrameSize = 1;
    // This is the object ValueData returns; the value and its animation both live in it.
    AddData(new CVizoGaugeDataObject);
    SetStyle(nStyle);
    InitDefaults();
}

CVizoNumericIndicatorImpl::~CVizoNumericIndicatorImpl()
{
    if (CVizoVisualDataObject* pData = ValueData())
        pData->StopAnimation(FALSE);
}

void CVizoNumericIndicatorImpl::InitDefaults()
{
    LOGFONTW lf{};
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (gd.m_fontBold.GetSafeHandle() && gd.m_fontBold.GetLogFont(&lf))
        m_textFormat.CreateFromLogFont(lf);
    // The chosen size is remembered apart from the format, so that switching automatic sizing off
    // can bring it back.
    m_fTextFormatSize = m_textFormat.GetFontSize();
    m_textFormat.SetTextAlignment(CVizoTextFormat::AlignCenter);
    m_textFormat.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    m_pDigit = std::make_unique<CVizoDigit8>();
    m_pDigit->Create();
}

BOOL CVizoNumericIndicatorImpl::IsAnimating() const
{
    const CVizoGaugeDataObject* pData = ValueData();
    return pData && pData->m_bRunning;
}

// A change of style replaces the colours with that style's defaults, so custom colours have to be
// set after the style. The margins are narrower at the sides for segment digits. Setting the style
// already in use changes nothing.
void CVizoNumericIndicatorImpl::SetStyle(int nStyle)
{
    if (nStyle == m_nStyle)
        return;
    m_nStyle = nStyle;
    m_Colors = CVizoNumericIndicatorColors(nStyle != VIZO_NUMERIC_INDICATOR_TEXT ? 1 : 0);
    SetDirty(TRUE, FALSE);
    m_dblMarginHorz = CVizoGlobalUtils::ScaleDoubleByDPI(nStyle == VIZO_NUMERIC_INDICATOR_DIGITAL ? 1.0 : 2.0);
    m_dblMarginVert = CVizoGlobalUtils::ScaleDoubleByDPI(2.0);
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetFormat(int nFormat)
{
    if (nFormat == m_nFormat)
        return;
    m_nFormat = nFormat;
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetCells(int nCells)
{
    m_nCells = ClampCount(nCells);
    // The automatic font size depends on the width of a cell, so a new cell count needs a new
    // size. That call marks the object dirty itself.
    if (m_bTextFormatAutoSize)
        SetTextFormatAutoSize(TRUE);
    else
        SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetDecimals(int nDecimals)
{
    m_nDecimals = ClampCount(nDecimals);
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetSeparatorWidth(int nWidth)
{
    m_nSeparatorWidth = nWidth;
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetDrawSign(BOOL b)
{
    m_bDrawSign = b;
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetDrawDecimalPoint(BOOL b)
{
    m_bDrawDecimalPoint = b;
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetDrawLeadingZeros(BOOL b)
{
    m_bDrawLeadingZeros = b;
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetColors(const CVizoNumericIndicatorColors& colors)
{
    m_Colors = colors;
    SetDirty(TRUE, FALSE);
}

// Takes two thirds of the smaller of the height and the cell width. A rectangle 144 wide and 30
// high with 7 cells and a side margin of 2 gives cells of 20, and so a size of about 13.3. A
// rectangle narrower than its margins gives 0, not a negative size.
float CVizoNumericIndicatorImpl::GetAutoFontSize() const
{
    if (m_nCells == 0)
        return 0.0f;
    const double w = (m_rect.Width() - 2 * m_dblMarginHorz) / m_nCells;
    return static_cast<float>(std::max(0.0, std::min(m_rect.Height(), w)) * 2.0 / 3.0);
}

void CVizoNumericIndicatorImpl::SetTextFormatAutoSize(BOOL bSet)
{
    m_bTextFormatAutoSize = bSet;
    m_textFormat.SetFontSize(bSet ? GetAutoFontSize() : m_fTextFormatSize);
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::SetTextFormat(const CVizoTextFormat& textFormat)
{
    m_textFormat.Destroy();
    m_textFormat.CopyFrom(textFormat);
    // The size has to be saved before automatic sizing overwrites it in the next step.
    m_fTextFormatSize = m_textFormat.GetFontSize();
    if (m_bTextFormatAutoSize)
        m_textFormat.SetFontSize(GetAutoFontSize());
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::OnAfterSetRect(const CVizoRect&)
{
    if (!m_bTextFormatAutoSize)
        return;
    m_textFormat.SetFontSize(GetAutoFontSize());
    SetDirty(TRUE, FALSE);
}

void CVizoNumericIndicatorImpl::OnScaleRatioChanged(const CVizoSize&)
{
    // With automatic sizing the font follows the rectangle through OnAfterSetRect, so scaling it
    // here as well would apply the change twice.
    if (m_bTextFormatAutoSize)
        return;
    m_textFormat.Scale(GetScaleRatioMid());
    SetDirty(TRUE, FALSE);
}

// Stops the animation first and then stores the target as the value. The target field is left
// alone, so it equals the value afterwards and no second text is laid out.
void CVizoNumericIndicatorImpl::FinishAnimation()
{
    CVizoGaugeDataObject* pData = ValueData();
    if (!pData || !pData->m_bRunning)
        return;
    pData->StopAnimation(FALSE);
    m_dblAnimationProgress = 0.0;
    m_dblCharOpacity = 1.0;
    pData->SetValue(m_dblTargetValue);
}

BOOL CVizoNumericIndicatorImpl::SetValue(double dblValue, BOOL bRedraw, UINT nAnimationTime, int nTransition)
{
    CVizoGaugeDataObject* pData = ValueData();
    if (!pData || std::isnan(dblValue))
        return FALSE;
    // A running animation would otherwise finish at a target reset to 0.
    FinishAnimation();
    m_dblTargetValue = 0.0;
    m_dblAnimationProgress = 0.0;
    // The comparison uses the value left by FinishAnimation, which is the previous target if an
    // animation was cut short.
    if (pData->GetValue() == dblValue)
        return TRUE;
    if (nAnimationTime == 0) {
        pData->SetValue(dblValue);
        SetDirty(TRUE, bRedraw);
        return TRUE;
    }
    m_dblTargetValue = dblValue;
    // The animation runs over 0 to 1 as progress, not over the value, and its time is converted
    // from milliseconds to seconds. SetDirty is not called on success, since it would complete the
    // new animation at once. If the animation cannot start, the value is applied directly.
    if (!pData->StartAnimation(0.0, 1.0, nAnimationTime * 0.001, nTransition)) {
        m_dblTargetValue = 0.0;
        pData->SetValue(dblValue);
        SetDirty(TRUE, bRedraw);
    }
    return TRUE;
}

void CVizoNumericIndicatorImpl::OnAnimationValueChanged(CVizoVisualDataObject* pData)
{
    if (pData && pData == ValueData())
        m_dblAnimationProgress = std::clamp(pData->m_dblCurrentValue, 0.0, 1.0);
}

void CVizoNumericIndicatorImpl::OnAnimationFinished(CVizoVisualDataObject* pData)
{
    if (!pData || pData != ValueData())
        return;
    m_dblAnimationProgress = 0.0;
    m_dblCharOpacity = 1.0;
    // The target is copied out before the field is cleared, because the value is stored last.
    const double target = m_dblTargetValue;
    m_dblTargetValue = 0.0;
    pData->SetValue(target);
    // The base version is called on purpose: this class's SetDirty would run FinishAnimation if
    // the data were still marked as running, and that would store the target just reset to 0.
    CVizoBaseVisualObject::SetDirty(TRUE, TRUE);
}

void CVizoNumericIndicatorImpl::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    // Any change during an animation completes it at once.
    if (bDirty && IsAnimating()) {
        FinishAnimation();
        bRedraw = TRUE;
    }
    CVizoBaseVisualObject::SetDirty(bDirty, bRedraw);
}

BOOL CVizoNumericIndicatorImpl::IsUnshowable(double v) const
{
    if (!std::isfinite(v))
        return TRUE;
    // The upper bound is exclusive and is tested before the fraction is cut off, so 4294967295.5
    // still passes and shows as FFFFFFFF.
    return m_nFormat == VIZO_NUMERIC_INDICATOR_FORMAT_HEX && (v < 0 || v >= 4294967296.0);
}

BOOL CVizoNumericIndicatorImpl::IsDigitChar(wchar_t ch) const
{
    if (ch >= L'0' && ch <= L'9')
        return TRUE;
    return m_nFormat == VIZO_NUMERIC_INDICATOR_FORMAT_HEX && ((ch >= L'A' && ch <= L'F') || (ch >= L'a' && ch <= L'f'));
}

// Leaves the text empty for a value that cannot be shown; LayoutCells tests for that case itself.
// Without sign drawing, fixed and exponent formats show the magnitude, so -5 appears as 5.
void CVizoNumericIndicatorImpl::FormatValue(double v, CString& str)
{
    str.Empty();
    if (IsUnshowable(v))
        return;
    const BOOL hex = m_nFormat == VIZO_NUMERIC_INDICATOR_FORMAT_HEX;
    if (!hex && !m_bDrawSign)
        v = std::fabs(v);
    const BOOL negative = v < 0;
    BOOL point = FALSE;
    if (!hex) {
        if (m_bDrawLeadingZeros)
            v = std::fabs(v);
        point = m_nDecimals > 0 && m_bDrawDecimalPoint;
    }
    CString fmt;
    switch (m_nFormat) {
    case VIZO_NUMERIC_INDICATOR_FORMAT_HEX:
        // The format is built in two steps: 7 cells give "%07X" with leading zeros and "%7X"
        // without. The value 255 becomes "00000FF", or "FF" once the padding spaces are trimmed
        // below.
        fmt.Format(_T("%%%s%dX"), m_bDrawLeadingZeros ? _T("0") : _T(""), m_nCells);
        str.Format(fmt, static_cast<unsigned>(static_cast<unsigned long long>(v)));
        break;
    case VIZO_NUMERIC_INDICATOR_FORMAT_FIXED:
        fmt.Format(_T("%%.%df"), m_nDecimals);
        str.Format(fmt, v);
        break;
    case VIZO_NUMERIC_INDICATOR_FORMAT_EXPONENT: {
        // Mantissa digit, "e", exponent sign and three exponent digits: 6.
        const int n = m_nCells - (m_bDrawSign ? 1 : 0) + ((m_nStyle == VIZO_NUMERIC_INDICATOR_DIGITAL && point) ? 1 : 0) - 6 -
                      (point ? 1 : 0);
        // Decimals give way when the cells run out. With 10 cells in text style, sign and point
        // drawn, n is 10 - 1 - 6 - 1 = 2, so 3 requested decimals become 2. In digital style the
        // point costs no cell and n is 3.
        const int precision = m_nDecimals < 0 ? 0 : std::clamp(m_nDecimals, 0, std::max(n, 0));
        fmt.Format(_T("%%.%de"), precision);
        str.Format(fmt, v);
        break;
    }
    default:
        break;
    }
    str.Trim();
    if (hex || !m_bDrawLeadingZeros)
        return;
    const BOOL hasPoint = str.FindOneOf(_T(".,")) >= 0;
    // One more character is allowed when the point will take no cell, either because it shares one
    // or because LayoutCells removes it. With 7 cells and the point not drawn, "12.3" is padded to
    // "000012.3" and ends up as the 7 characters "0000123".
    const int total = m_nCells + ((hasPoint && (m_nStyle == VIZO_NUMERIC_INDICATOR_DIGITAL || !point)) ? 1 : 0);
    const int len = str.GetLength();
    if (len >= total)
        return;
    CString padded;
    // The sign, or a space in its place, goes in before the zeros so that they fall between it and
    // the digits: -12.3 in 7 cells with the point not drawn becomes "-00012.3".
    if (m_bDrawSign)
        padded = negative ? _T("-") : _T(" ");
    while (padded.GetLength() + len < total)
        padded += _T('0');
    str = padded + str;
}

// Produces the drawing steps without touching the screen, so OnDraw and GetDisplayText share one
// layout. J walks the text from its last character while k counts the cells filled from the right.
void CVizoNumericIndicatorImpl::LayoutCells(int nManagerType, const CVizoRect& R, std::vector<XDrawItem>& items)
{
    items.clear();
    if (m_nCells <= 0)
        return;
    CVizoGaugeDataObject* pData = ValueData();
    const double value = pData ? pData->GetValue() : 0.0;
    CString str, strTarget;
    FormatValue(value, str);
    // Outside an animation the target may be 0 and differ from the value, so the progress test is
    // what prevents a stray second text.
    if (m_dblTargetValue != value && m_dblAnimationProgress > 0)
        FormatValue(m_dblTargetValue, strTarget);

    const BOOL hex = m_nFormat == VIZO_NUMERIC_INDICATOR_FORMAT_HEX;
    const BOOL point = !hex && m_nDecimals > 0 && m_bDrawDecimalPoint;
    int posDot = str.ReverseFind(_T('.'));
    if (posDot < 0)
        posDot = str.GetLength();
    int posExp = str.ReverseFind(_T('e'));
    if (posExp < 0)
        posExp = str.GetLength();
    if (!point) {
        str.Remove(_T('.'));
        str.Remove(_T(','));
        strTarget.Remove(_T('.'));
        strTarget.Remove(_T(','));
        // Removing the point moves what follows one place left, so both marks move along. "12.3"
        // becomes "123" with posDot 1 and posExp 3, and only index 2, the 3, counts as a decimal.
        --posDot;
        --posExp;
    }

    const CVizoSize& ratio = GetScaleRatio();
    const double mh = m_dblMarginHorz * ratio.cx, mv = m_dblMarginVert * ratio.cy;
    const double sep = m_nSeparatorWidth * ratio.cx;
    const double cellW = (R.Width() - 2 * mh) / m_nCells;
    // No room inside the margins: no cells rather than mirrored ones.
    if (!(cellW > 0) || !std::isfinite(cellW))
        return;
    // The cell gives up the separator's width on its left side. For a width of 144, a margin of 2,
    // 7 cells and a separator of 1, cellW is 20 and the first cell runs from 123 to 142. The
    // separator, from 121.5 to 122.5, is centred on the boundary at 122.
    CVizoRect cell(R.right - mh - cellW + sep, R.top, R.right - mh, R.bottom);
    CVizoRect rectSep;
    if (sep > 0) {
        rectSep.left = R.right - mh - cellW - sep / 2;
        rectSep.right = rectSep.left + sep;
        rectSep.top = R.top + mv;
        rectSep.bottom = R.bottom - mv;
    }
    const BOOL digital = m_nStyle == VIZO_NUMERIC_INDICATOR_DIGITAL;
    if (digital && m_pDigit) {
        CVizoRect inner(cell.left + mh, cell.top + mv, cell.right - mh, cell.bottom - mv);
        m_pDigit->GetDigitRect(cell, nManagerType, inner, point);
    }

    const BOOL dotShared = digital && point;
    // The explicit test is needed because an unshowable value has an empty text, which would pass
    // as fitting. A shared point is not counted: "1234.5" fits 5 digital cells but not 5 text
    // cells.
    const BOOL overflow = IsUnshowable(value) || str.GetLength() - (dotShared ? 1 : 0) > m_nCells;
    if (overflow) {
        strTarget.Empty();
        str.Empty();
        // The word needs five cells; a shorter row is filled with dashes instead.
        if (m_nCells >= 5)
            str = _T("Error");
        else
            for (int i = 0; i < m_nCells; ++i)
                str += _T('-');
    }

    int J = str.GetLength() - 1;
    int signs = 0;
    for (int k = 0; k < m_nCells;) {
        int kind = (posDot < J && J < posExp) ? KindDecimal : KindDigit;
        wchar_t ch = 0, other = 0;
        if (J >= 0) {
            ch = str[J];
            if (IsDigitChar(ch) && J < strTarget.GetLength())
                other = strTarget[J];
            --J;
        }
        const BOOL sepHere = m_nSeparatorWidth > 0 && k < m_nCells - 1;
        if (ch) {
            // Overflow is tested first, so that its dashes are not taken for signs.
            if (overflow)
                kind = KindOverflow;
            else if (ch == L'.' || ch == L',')
                kind = KindDot;
            else if (ch == L'+' || ch == L'-') {
                ++signs;
                // The first sign from the right of an exponent is its own.
                const int signCell = m_nFormat == VIZO_NUMERIC_INDICATOR_FORMAT_EXPONENT ? 2 : 1;
                // Counting runs from the right: in "-1.5e+004" the plus is sign 1 and the minus is
                // sign 2, so only the minus gets the sign's colour.
                if (signs == signCell)
                    kind = KindSign;
            }
            XDrawItem item;
            item.rect = cell;
            item.ch = ch;
            item.chOther = other;
            item.nKind = kind;
            items.push_back(item);
        }
        if (digital && kind == KindDot && ch) {
            // The point shares the cell of the digit on its left.
            continue;
        }
        // Cells left empty beyond the start of the text get their separators too; only the
        // leftmost cell has none after it.
        if (sepHere) {
            XDrawItem item;
            item.bSeparator = TRUE;
            item.rect = rectSep;
            items.push_back(item);
            rectSep.left -= cellW;
            rectSep.right -= cellW;
        }
        cell.left -= cellW;
        cell.right -= cellW;
        ++k;
    }
}

// Lays the text out in an invented rectangle, 20 wide per cell, and rebuilds it from the items.
// Characters with the same right edge belong to one cell, which is how a digital point joins the
// digit on its left.
CString CVizoNumericIndicatorImpl::GetDisplayText(int nManagerType)
{
    std::vector<XDrawItem> items;
    const int n = std::max(m_nCells, 1);
    LayoutCells(nManagerType, CVizoRect(0, 0, n * 20.0, 30.0), items);
    // Cells by their right edge, right to left.
    std::vector<CString> cells;
    // The huge start value makes the first character open a cell, so that back() below is not
    // called on an empty list.
    double lastRight = 1e300;
    for (const XDrawItem& it : items) {
        if (it.bSeparator)
            continue;
        if (it.rect.right < lastRight - 1e-6) {
            cells.emplace_back();
            lastRight = it.rect.right;
        }
        cells.back() = CString(it.ch) + cells.back();
    }
    CString text;
    for (int i = static_cast<int>(cells.size()); i < m_nCells; ++i)
        text += _T(' ');
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        text += *it;
    return text;
}

const CVizoBrush& CVizoNumericIndicatorImpl::BrushForKind(int nKind) const
{
    switch (nKind) {
    case KindDecimal: return m_Colors.m_brDecimal;
    case KindDot: return m_Colors.m_brDot;
    case KindSign: return m_Colors.m_brSign;
    default: return m_Colors.m_brDigit;
    }
}

void CVizoNumericIndicatorImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    if (!pGM || !(m_rect.Width() > 0) || !(m_rect.Height() > 0) || !m_bIsVisible || m_nCells == 0 || !(dwFlags & 2))
        return;
    const CVizoRect R = DrawRect();
    pGM->FillRectangle(R, m_Colors.m_brFill);

    std::vector<XDrawItem> items;
    LayoutCells(pGM->GetType(), R, items);
    CVizoGaugeDataObject* pData = ValueData();
    const double value = pData ? pData->GetValue() : 0.0;
    const BOOL rising = m_dblTargetValue > value;
    const double progress = m_dblAnimationProgress;
    const BOOL digital = m_nStyle == VIZO_NUMERIC_INDICATOR_DIGITAL;
    // An empty clip rectangle means that everything is drawn.
    const BOOL clipAll = rectClip.IsRectEmpty();
    int nCell = 0;
    for (const XDrawItem& it : items) {
        if (!clipAll && !RectsMeet(it.rect, rectClip))
            continue;
        if (it.bSeparator) {
            OnDrawSeparator(pGM, it.rect);
            continue;
        }
        // Only a digit that really changes is animated; equal digits, signs and points are drawn
        // once, as they are.
        if (it.chOther && it.chOther != it.ch && IsDigitChar(it.chOther)) {
            if (digital) {
                // The opacity reaches OnDrawChar through this member. At progress 0.25 the old
                // digit is drawn at 0.75 and the new one at 0.25. It must return to 1 afterwards,
                // or the following characters would be faded too.
                m_dblCharOpacity = 1.0 - progress;
                OnDrawChar(pGM, m_textFormat, it.rect, it.ch, nCell, it.nKind);
                m_dblCharOpacity = progress;
                OnDrawChar(pGM, m_textFormat, it.rect, it.chOther, nCell, it.nKind);
                m_dblCharOpacity = 1.0;
            } else {
                // The old digit rolls out and the new one in, upwards when rising.
                const double h = it.rect.Height(), d = h * progress;
                if (progress != 0)
                    pGM->SetClipRect(it.rect, CVizoGraphicsManager::ClipReplace);
                CVizoRect a = it.rect, b = it.rect;
                // With a height of 30 and progress 0.25, d is 7.5. When rising, the old digit
                // moves up by 7.5 and the new one starts 22.5 below the cell; when falling, both
                // offsets change sign. The clip hides whatever lies outside the cell.
                const double da = rising ? -d : d, db = rising ? h - d : d - h;
                a.top += da;
                a.bottom += da;
                b.top += db;
                b.bottom += db;
                OnDrawChar(pGM, m_textFormat, a, it.ch, nCell, it.nKind);
                OnDrawChar(pGM, m_textFormat, b, it.chOther, nCell, it.nKind);
                if (progress != 0)
                    pGM->ReleaseClipArea();
            }
        } else {
            OnDrawChar(pGM, m_textFormat, it.rect, it.ch, nCell, it.nKind);
        }
        ++nCell;
    }
    CVizoRect frame = R;
    // With this inset, an outline one unit wide and centred on the edge stays inside R.
    frame.left += 0.5;
    frame.top += 0.5;
    frame.right -= 0.5;
    frame.bottom -= 0.5;
    OnDrawFrame(pGM, frame);
    CVizoBaseVisualObject::SetDirty(FALSE, FALSE);
}

void CVizoNumericIndicatorImpl::OnDrawChar(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, const CVizoRect& rectCell,
                                           wchar_t ch, int, int nKind)
{
    const CVizoBrush& brush = BrushForKind(nKind);
    if (m_nStyle == VIZO_NUMERIC_INDICATOR_TEXT) {
        pGM->DrawText(CString(ch), rectCell, tf, brush);
        return;
    }
    if (!m_pDigit)
        return;
    if (nKind == KindDot) {
        m_pDigit->DrawDot(pGM, brush, rectCell);
        return;
    }
    if (m_dblCharOpacity < 1.0) {
        // The fade goes into a copy, so the colours of the theme keep their own opacity.
        CVizoBrush faded(brush);
        faded.SetOpacity(brush.GetOpacity() * m_dblCharOpacity);
        m_pDigit->DrawChar(pGM, faded, ch, rectCell);
        return;
    }
    m_pDigit->DrawChar(pGM, brush, ch, rectCell);
}

void CVizoNumericIndicatorImpl::OnDrawFrame(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    pGM->DrawRectangle(rect, m_Colors.m_brFillOutline, GetScaleRatioMid());
}

void CVizoNumericIndicatorImpl::OnDrawSeparator(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    pGM->FillRectangle(rect, m_Colors.m_brSeparator);
}

CVizoSize CVizoNumericIndicatorImpl::GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd*)
{
    const CVizoSize& ratio = GetScaleRatio();
    const double mh = m_dblMarginHorz * ratio.cx, mv = m_dblMarginVert * ratio.cy;
    const double sep = m_nSeparatorWidth * ratio.cx;
    CVizoSize size(0, 0);
    if (m_nStyle == VIZO_NUMERIC_INDICATOR_TEXT) {
        if (pGM)
            size = pGM->GetTextSize(_T("W"), m_textFormat);
    } else if (m_pDigit) {
        size = m_pDigit->GetDigitSize(pGM, m_nDecimals > 0 && m_bDrawDecimalPoint);
        // LayoutCells insets each digit by the side margin within its cell, so every digital cell
        // needs that room in addition to the outer margins added below.
        size.cx += 2 * mh;
    }
    if (size.cx > 0)
        size.cx = (size.cx + sep) * m_nCells - sep;
    size.cx += 2 * mh;
    size.cy += 2 * mv;
    return size;
}

BOOL CVizoNumericIndicatorImpl::SetColorTheme(int nTheme, BOOL bRedraw)
{
    if (!SelectTheme(m_arColorThemes, m_Colors, nTheme))
        return FALSE;
    if (bRedraw)
        Redraw();
    return TRUE;
}

int CVizoNumericIndicatorImpl::AddColorTheme(int nCopyFrom)
{
    return AddTheme(m_arColorThemes, m_Colors, nCopyFrom);
}

BOOL CVizoNumericIndicatorImpl::RemoveColorTheme(int nTheme)
{
    return RemoveTheme(m_arColorThemes, nTheme);
}

void CVizoNumericIndicatorImpl::SaveColorTheme()
{
    SaveTheme(m_arColorThemes, m_Colors);
}

void CVizoNumericIndicatorImpl::SetColorThemeCount(int nCount)
{
    SetThemeCount(m_arColorThemes, m_Colors, nCount);
}

void CVizoNumericIndicatorImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoGaugeImpl::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoNumericIndicatorImpl*>(&src);
    // A source of another gauge type contributes only the base part copied above.
    if (!p || p == this)
        return;
    m_nCells = p->m_nCells;
    m_nDecimals = p->m_nDecimals;
    m_nSeparatorWidth = p->m_nSeparatorWidth;
    m_bDrawSign = p->m_bDrawSign;
    m_bDrawDecimalPoint = p->m_bDrawDecimalPoint;
    m_bDrawLeadingZeros = p->m_bDrawLeadingZeros;
    m_Colors = p->m_Colors;
    // The fields are assigned directly because SetStyle would replace the colours copied just
    // before and compute the margins anew.
    m_nStyle = p->m_nStyle;
    m_nFormat = p->m_nFormat;
    m_textFormat.CopyFrom(p->m_textFormat);
    m_dblMarginHorz = p->m_dblMarginHorz;
    m_dblMarginVert = p->m_dblMarginVert;
    m_bTextFormatAutoSize = p->m_bTextFormatAutoSize;
    m_fTextFormatSize = p->m_fTextFormatSize;
    m_arColorThemes = p->m_arColorThemes;
}

BOOL CVizoNumericIndicatorImpl::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    if (m_bIsInteractive && nButton == 0) {
        m_bIsPressed = TRUE;
        return TRUE;
    }
    return CVizoGaugeImpl::OnMouseDown(nButton, pt);
}

// A left click on an interactive indicator raises the value event on release, and only if the
// press began here; the value itself is not changed. The pressed state is cleared before the
// event, so a handler already finds the click finished.
void CVizoNumericIndicatorImpl::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (m_bIsInteractive && nButton == 0) {
        if (m_bIsPressed) {
            m_bIsPressed = FALSE;
            FireValueChangedEvent(pt);
        }
        return;
    }
    CVizoGaugeImpl::OnMouseUp(nButton, pt);
}

// Moves during a press are kept from the base class.
void CVizoNumericIndicatorImpl::OnMouseMove(const CVizoPoint& pt)
{
    if (!m_bIsPressed)
        CVizoGaugeImpl::OnMouseMove(pt);
}

// A cancelled press is dropped without raising the event.
void CVizoNumericIndicatorImpl::OnCancelMode()
{
    if (m_bIsPressed)
        m_bIsPressed = FALSE;
    else
        CVizoGaugeImpl::OnCancelMode();
}

BOOL CVizoNumericIndicatorImpl::OnSetMouseCursor(const CVizoPoint& pt)
{
    if (m_bIsInteractive) {
        ::SetCursor(VIZOGetGlobalData().GetHandCursor());
        return TRUE;
    }
    return CVizoBaseVisualObject::OnSetMouseCursor(pt);
}

HRESULT CVizoNumericIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CVizoGaugeImpl::get_accRole(varChild, pvarRole);
    // The role is replaced only when the base call succeeded and there is somewhere to write it.
    if (hr >= 0 && pvarRole) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    }
    return hr;
}
