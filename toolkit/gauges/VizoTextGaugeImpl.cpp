/*
 * Keeps a text gauge's strings, brushes, fonts and colour themes, and turns them into sizes,
 * drawing and accessibility answers. Text and theme setters pass brushes through ApplyTextBrush,
 * which also renews the dimmed copy and supplies a missing font. The description's formats are
 * derived from the main one on demand by PrepareDescriptionFormats and dropped by
 * ResetDerivedFormats after SetTextFormat or a change of scale. OnDraw measures both strings, has
 * LayoutTexts place them, and clears the dirty flag that the setters raise. Theme methods that
 * change the list also call the base class, which has its own part of each theme.
 */
#include "VizoTextGaugeImpl.h"

#include "DC.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

IMPLEMENT_DYNCREATE(CVizoTextGaugeImpl, CVizoStaticGaugeImpl)

CVizoTextGaugeImpl::CVizoTextGaugeImpl() : CVizoTextGaugeImpl(nullptr, CVizoColor(0.0, 0.0, 0.0, 1.0), nullptr) {}

CVizoTextGaugeImpl::CVizoTextGaugeImpl(LPCTSTR lpszText, const CVizoBrush& brText, CVizoVisualContainer* pContainer)
    : CVizoStaticGaugeImpl(pContainer)
{
    // Runs before SetText, whose ApplyTextBrush also gives the new gauge its font. This SetText
    // forces the brush in, so even an empty one is stored.
    InitDefaults();
    SetText(lpszText, brText, FALSE);
}

CVizoTextGaugeImpl::CVizoTextGaugeImpl(LPCTSTR lpszText, const CVizoColor& clrText, CVizoVisualContainer* pContainer)
    : CVizoStaticGaugeImpl(pContainer)
{
    InitDefaults();
    SetText(lpszText, clrText, FALSE);
}

CVizoTextGaugeImpl::~CVizoTextGaugeImpl() = default;

// Shared by both constructors that do the work. The draw flags are not a member of this class, so
// they are set in a body rather than an initializer list.
void CVizoTextGaugeImpl::InitDefaults()
{
    // Drawn with the dynamic part, as the numeric indicator.
    m_dwDrawFlags = 2;
    m_dblDescriptionSizeRatio = 0.5;
    m_bDescriptionOnBaseline = TRUE;
}

// Makes the flashing variant at half the source's opacity: 0.8 becomes 0.4. An empty source gives
// an empty target, which OnDraw relies on when it tests whether the description has a brush of its
// own.
void CVizoTextGaugeImpl::MakeDimmedBrush(const CVizoBrush& src, CVizoBrush& target)
{
    target = src;
    if (!target.IsEmpty())
        target.SetOpacity(0.5 * target.GetOpacity());
}

// Stores the brush together with its dimmed copy, so the two stay in step. An empty brush is
// ignored unless bForce is set, and so the measuring and drawing methods pass an empty brush with
// FALSE just to make sure there is a font.
void CVizoTextGaugeImpl::ApplyTextBrush(const CVizoBrush& brush, BOOL bForce)
{
    if (!brush.IsEmpty() || bForce) {
        m_Colors.m_brText = brush;
        MakeDimmedBrush(m_Colors.m_brText, m_brTextDimmed);
    }
    // A gauge always has a font: the toolkit's bold one, centred.
    if (m_textFormat.GetFontFamily().IsEmpty()) {
        LOGFONTW lf{};
        CVizoGlobalData& gd = VIZOGetGlobalData();
        // If the bold font has no handle or cannot be read, the format stays empty and the next
        // call tries again.
        if (gd.m_fontBold.GetSafeHandle() && gd.m_fontBold.GetLogFont(&lf)) {
            m_textFormat.CreateFromLogFont(lf);
            m_textFormat.SetTextAlignment(CVizoTextFormat::AlignCenter);
            m_textFormat.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
        }
    }
}

// A null text counts as empty. The brush is forced in, so passing an empty one clears the current
// brush, unlike the colour overload.
void CVizoTextGaugeImpl::SetText(LPCTSTR lpszText, const CVizoBrush& brText, BOOL bRedraw)
{
    m_strText = lpszText ? lpszText : _T("");
    ApplyTextBrush(brText, TRUE);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CVizoTextGaugeImpl::SetText(LPCTSTR lpszText, const CVizoColor& clrText, BOOL bRedraw)
{
    m_strText = lpszText ? lpszText : _T("");
    // An all-zero colour keeps the current brush.
    const BOOL bAnyColour = clrText.red != 0 || clrText.green != 0 || clrText.blue != 0 || clrText.alpha != 0;
    // Opaque black still gets through, since its alpha of 1 makes the test true. Otherwise an
    // empty, unforced brush leaves both the current brush and its dimmed copy alone.
    ApplyTextBrush(bAnyColour ? CVizoBrush(clrText, 1.0) : CVizoBrush(), FALSE);
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

void CVizoTextGaugeImpl::SetTextBrush(const CVizoBrush& brText)
{
    ApplyTextBrush(brText, TRUE);
    SetDirty(TRUE, FALSE);
}

// Leaves both derived formats without a font family, which IsFormatEmpty reports as empty, so the
// next PrepareDescriptionFormats builds them again from the main format.
void CVizoTextGaugeImpl::ResetDerivedFormats()
{
    m_textFormatDescription.Destroy();
    m_textFormatDescription = CVizoTextFormat();
    m_textFormatBaseline.Destroy();
    m_textFormatBaseline = CVizoTextFormat();
}

void CVizoTextGaugeImpl::SetTextFormat(const CVizoTextFormat& textFormat)
{
    m_textFormat.CopyFrom(textFormat);
    // The derived formats were copied from the old font and would otherwise outlive it.
    ResetDerivedFormats();
    SetDirty(TRUE, FALSE);
}

void CVizoTextGaugeImpl::SetDescription(LPCTSTR lpszDescription, double dblSizeRatio, BOOL bOnBaseline,
                                        const CVizoBrush& brDescription, BOOL bRedraw)
{
    m_strDescription = lpszDescription ? lpszDescription : _T("");
    m_bDescriptionOnBaseline = bOnBaseline;
    // NaN is caught first because std::clamp would hand it straight through. Other values are
    // limited: 0.02 becomes 0.1 and 1.5 becomes 1.0.
    m_dblDescriptionSizeRatio = std::isnan(dblSizeRatio) ? 0.5 : std::clamp(dblSizeRatio, 0.1, 1.0);
    m_brDescription = brDescription;
    MakeDimmedBrush(m_brDescription, m_brDescriptionDimmed);
    PrepareDescriptionFormats();
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
}

// Fills the derived formats only while they are empty, so repeated calls from drawing and
// measuring cost little. Without a description nothing is built.
void CVizoTextGaugeImpl::PrepareDescriptionFormats()
{
    if (m_strDescription.IsEmpty())
        return;
    if (IsFormatEmpty(m_textFormatDescription)) {
        m_textFormatDescription.CopyFrom(m_textFormat);
        // With a ratio of 0.5, a main font of size 24 gives a description of size 12.
        m_textFormatDescription.SetFontSize(static_cast<float>(m_dblDescriptionSizeRatio * m_textFormat.GetFontSize()));
        m_textFormatDescription.SetTextAlignment(CVizoTextFormat::AlignLeading);
        if (m_bDescriptionOnBaseline) {
            m_textFormatDescription.SetTextVerticalAlignment(CVizoTextFormat::AlignBottom);
            m_textFormatDescription.SetOption(1);
        }
    }
    // The main text needs its own bottom-aligned copy to share a baseline with the description;
    // m_textFormat keeps the alignment its owner chose, which LayoutTexts still reads.
    if (IsFormatEmpty(m_textFormatBaseline) && m_bDescriptionOnBaseline) {
        m_textFormatBaseline.CopyFrom(m_textFormat);
        m_textFormatBaseline.SetTextVerticalAlignment(CVizoTextFormat::AlignBottom);
        m_textFormatBaseline.SetOption(1);
    }
}

// Includes the DPI-scaled gap of 2 that OnDraw leaves between the texts, so the two values must
// change together. Returns 0 without a description, so callers can add the result unconditionally.
double CVizoTextGaugeImpl::GetDescriptionWidth(CVizoGraphicsManager* pGM)
{
    if (m_strDescription.IsEmpty() || !pGM)
        return 0.0;
    PrepareDescriptionFormats();
    return pGM->GetTextSize(m_strDescription, m_textFormatDescription).cx + CVizoGlobalUtils::ScaleDoubleByDPI(2.0);
}

CVizoSize CVizoTextGaugeImpl::GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd*)
{
    // The font has to be there before anything is measured.
    ApplyTextBrush(CVizoBrush(), FALSE);
    if (!pGM)
        return CVizoSize(0, 0);
    CVizoSize size = pGM->GetTextSize(m_strText, m_textFormat);
    size.cx += GetDescriptionWidth(pGM);
    return size;
}

CVizoSize CVizoTextGaugeImpl::GetContentSize(CVizoGraphicsManager* pGM)
{
    double maxWidth = 0.0;
    // Wrapped text is measured against the gauge's current width, so without a positive width
    // there is no answer and the size is zero. Unwrapped text is measured with a maximum width of
    // 0.
    if (m_textFormat.IsWordWrap()) {
        maxWidth = m_rect.Width();
        if (!(maxWidth > 0))
            return CVizoSize(0, 0);
    }
    ApplyTextBrush(CVizoBrush(), FALSE);
    if (!pGM)
        return CVizoSize(0, 0);
    // GDI measures on a device context: the screen's.
    const BOOL gdi = pGM->GetType() == CVizoGraphicsManager::KindGDI;
    std::unique_ptr<CWindowDC> dc;
    if (gdi) {
        dc = std::make_unique<CWindowDC>(nullptr);
        pGM->BindDC(dc.get());
    }
    CVizoSize size = pGM->GetTextSize(m_strText, m_textFormat, maxWidth);
    size.cx += GetDescriptionWidth(pGM);
    // Unbinds before the unique_ptr destroys the screen DC on return, so the manager is not left
    // holding a dead one.
    if (gdi)
        pGM->BindDC(nullptr);
    return size;
}

// Splits R into T for the main text and D for the description, using only the measurements passed
// in. Only a shared baseline changes the vertical extent, and D takes over whatever T has by then.
void CVizoTextGaugeImpl::LayoutTexts(const CVizoRect& R, double tw, double th, double dw, double gap, CVizoRect& T,
                                     CVizoRect& D) const
{
    T = R;
    if (m_bDescriptionOnBaseline) {
        // The shared baseline lies at three quarters of the main text's height.
        switch (m_textFormat.GetTextVerticalAlignment()) {
        case CVizoTextFormat::AlignTop: T.bottom = T.top + 0.75 * th; break;
        case CVizoTextFormat::AlignVCenter:
            T.top = (T.top + T.bottom) / 2 - 0.75 * th;
            T.bottom = T.top + th;
            break;
        default: break;
        }
    }
    D = T;
    // Remembered because the trailing and centred cases move T.right, while the description may
    // still run to the original edge.
    const double rightBefore = T.right;
    switch (m_textFormat.GetTextAlignment()) {
    case CVizoTextFormat::AlignLeading: D.left = T.left + tw + gap; break;
    case CVizoTextFormat::AlignTrailing:
        T.right -= gap + dw;
        D.left = T.right + gap;
        break;
    // Shifts the pair left by half the description's width so that together they look centred.
    // With R from 0 to 200, tw 60, dw 30 and gap 2, T becomes -15 to 185, the text covers 55 to
    // 115, and D runs from 117 to 200.
    case CVizoTextFormat::AlignCenter:
        T.left -= dw / 2;
        T.right -= dw / 2;
        D.left = (T.left + T.right) / 2 + tw / 2 + gap;
        break;
    default: D.left = T.left; break;
    }
    D.right = rightBefore;
}

// When one of these tests fails nothing is painted, not even fill or outline, and the dirty flag
// stays as it was.
void CVizoTextGaugeImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    if (!pGM || !(m_rect.Width() > 0) || !(m_rect.Height() > 0) || !m_bIsVisible || m_strText.IsEmpty() ||
        !IsOnDrawLayer(dwFlags))
        return;
    const CVizoRect R = DrawRect();
    pGM->FillRectangle(R, m_brFill);
    PrepareDescriptionFormats();
    const CVizoBrush& brText = m_bFlashOn ? m_brTextDimmed : m_Colors.m_brText;
    CVizoTextFormat& F = IsFormatEmpty(m_textFormatBaseline) ? m_textFormat : m_textFormatBaseline;
    ApplyTextBrush(CVizoBrush(), FALSE);

    // Only this copy moves with the scroll offset. R stays put for the fill, the clip area and the
    // outline: an offset of 10 turns 0 to 200 into -10 to 190.
    CVizoRect rectBase = R;
    const BOOL scrolled = m_dblScrollOffset != 0.0;
    const BOOL clipping = F.IsClipText();
    if (scrolled) {
        if (m_bScrollHorz) {
            rectBase.left -= m_dblScrollOffset;
            rectBase.right -= m_dblScrollOffset;
        } else {
            rectBase.top -= m_dblScrollOffset;
            rectBase.bottom -= m_dblScrollOffset;
        }
        // While scrolled, the clip area set on R does the cutting instead of the format. F refers
        // to a member, so the flag has to be put back after drawing.
        if (clipping)
            F.SetClipText(FALSE);
        pGM->SetClipRect(R, CVizoGraphicsManager::ClipReplace);
    }
    CVizoRect T = rectBase;
    if (!m_strDescription.IsEmpty()) {
        const double gap = CVizoGlobalUtils::ScaleDoubleByDPI(2.0);
        const double dw = pGM->GetTextSize(m_strDescription, m_textFormatDescription).cx;
        CString zeros;
        for (int i = 0; i < m_strText.GetLength(); ++i)
            zeros += _T('0');
        // The zeros keep the description in place while digits change.
        const CVizoSize sizeText = pGM->GetTextSize(m_strText, F);
        // Takes the wider of the text and as many zeros: "11:11" reserves at least the width of
        // "00000".
        const double tw = std::max(sizeText.cx, pGM->GetTextSize(zeros, F).cx);
        CVizoRect D;
        LayoutTexts(rectBase, tw, sizeText.cy, dw, gap, T, D);
        // A long main text can leave no room, and then the description is not drawn.
        if (D.right > D.left) {
            const CVizoBrush& brDescr = m_bFlashOn ? m_brDescriptionDimmed : m_brDescription;
            // A description without its own brush follows the main text, dimming included.
            pGM->DrawText(m_strDescription, D, m_textFormatDescription, brDescr.IsEmpty() ? brText : brDescr);
        }
    }
    pGM->DrawText(m_strText, T, F, brText);
    if (scrolled) {
        pGM->ReleaseClipArea();
        if (clipping)
            F.SetClipText(TRUE);
    }
    // Comes after the clip area is released, so scrolling does not clip the outline.
    pGM->DrawRectangle(R, m_brFillOutline, GetScaleRatioMid());
    SetDirty(FALSE, FALSE);
}

void CVizoTextGaugeImpl::OnScaleRatioChanged(const CVizoSize&)
{
    m_textFormat.Scale(GetScaleRatioMid());
    ResetDerivedFormats();
    SetDirty(TRUE, FALSE);
}

BOOL CVizoTextGaugeImpl::SetColorTheme(int nTheme, BOOL bRedraw)
{
    const int count = static_cast<int>(m_arOwnThemes.size());
    if (nTheme < 0 || nTheme >= count)
        return FALSE;
    if (nTheme != m_nColorTheme) {
        // In edit mode, changes made to the current brush are kept in the theme being left.
        // Outside it they are lost on switching unless SaveColorTheme was called.
        if (IsEditMode() && m_nColorTheme >= 0 && m_nColorTheme < count)
            m_arOwnThemes[static_cast<size_t>(m_nColorTheme)].m_brText = m_Colors.m_brText;
        CVizoStaticGaugeImpl::SetColorTheme(nTheme, TRUE);
        // Not forced, so a theme with an empty brush leaves the current text brush in place.
        ApplyTextBrush(m_arOwnThemes[static_cast<size_t>(nTheme)].m_brText, FALSE);
        m_nColorTheme = nTheme;
    }
    if (bRedraw)
        Redraw();
    return TRUE;
}

int CVizoTextGaugeImpl::AddColorTheme(int nCopyFrom)
{
    // The first call stores the current colours as theme 0, so adding to an empty list yields two
    // themes and returns 1.
    if (m_arOwnThemes.empty())
        m_arOwnThemes.push_back(m_Colors);
    if (nCopyFrom < 0 || nCopyFrom >= static_cast<int>(m_arOwnThemes.size()))
        nCopyFrom = 0;
    CVizoStaticGaugeImpl::AddColorTheme(nCopyFrom);
    const CVizoTextGaugeColors copy = m_arOwnThemes[static_cast<size_t>(nCopyFrom)];
    m_arOwnThemes.push_back(copy);
    return static_cast<int>(m_arOwnThemes.size()) - 1;
}

// Returns FALSE and changes nothing for an index outside the list or for the theme in use.
BOOL CVizoTextGaugeImpl::RemoveColorTheme(int nTheme)
{
    if (nTheme < 0 || nTheme >= static_cast<int>(m_arOwnThemes.size()) || nTheme == m_nColorTheme)
        return FALSE;
    m_arOwnThemes.erase(m_arOwnThemes.begin() + nTheme);
    return CVizoStaticGaugeImpl::RemoveColorTheme(nTheme);
}

void CVizoTextGaugeImpl::SaveColorTheme()
{
    CVizoStaticGaugeImpl::SaveColorTheme();
    if (m_nColorTheme >= 0 && m_nColorTheme < static_cast<int>(m_arOwnThemes.size()))
        m_arOwnThemes[static_cast<size_t>(m_nColorTheme)].m_brText = m_Colors.m_brText;
}

void CVizoTextGaugeImpl::SetColorThemeCount(int nCount)
{
    if (nCount <= 0 || nCount == static_cast<int>(m_arOwnThemes.size()))
        return;
    CVizoStaticGaugeImpl::SetColorThemeCount(nCount);
    // Growing fills the new places with the current colours; shrinking drops themes from the end.
    m_arOwnThemes.resize(static_cast<size_t>(nCount), m_Colors);
}

void CVizoTextGaugeImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoStaticGaugeImpl::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoTextGaugeImpl*>(&src);
    // A source of another class still passes on its base part, copied above.
    if (!p || p == this)
        return;
    m_strText = p->m_strText;
    m_strDescription = p->m_strDescription;
    m_Colors.m_brText = p->m_Colors.m_brText;
    m_brTextDimmed = p->m_brTextDimmed;
    m_brDescription = p->m_brDescription;
    m_brDescriptionDimmed = p->m_brDescriptionDimmed;
    m_textFormat.CopyFrom(p->m_textFormat);
    m_textFormatDescription.CopyFrom(p->m_textFormatDescription);
    m_textFormatBaseline.CopyFrom(p->m_textFormatBaseline);
    m_dblDescriptionSizeRatio = p->m_dblDescriptionSizeRatio;
    m_bDescriptionOnBaseline = p->m_bDescriptionOnBaseline;
    m_arOwnThemes = p->m_arOwnThemes;
}

HRESULT CVizoTextGaugeImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    // An explicitly set name wins over the displayed text. With neither, the result is S_FALSE and
    // pszName is not written.
    const CString& name = m_strName.IsEmpty() ? m_strText : m_strName;
    if (name.IsEmpty())
        return S_FALSE;
    *pszName = name.AllocSysString();
    return S_OK;
}

HRESULT CVizoTextGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CVizoStaticGaugeImpl::get_accRole(varChild, pvarRole);
    // The base class checks the arguments first; its role is replaced only if it did not fail.
    if (hr >= 0 && pvarRole) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    }
    return hr;
}
