/*
 * Draws progress either as a ring filled to a value with a percentage inside, or as a marquee that
 * turns without end. Options, colours and rectangle meet in level bar 0 and two text sub-gauges,
 * which SetColors creates on its first call and only recolours later. SetValue moves the bar and
 * the text together. StartMarquee runs one of two engines: a timer on data object 0, or a group of
 * dot objects that report back to the indicator; both end in OnAnimationValueChanged, which
 * advances the shared phase and redraws. Mouse, keyboard and accessibility calls work on the
 * pressed flag and the same value text.
 */
#include "VizoCircularProgressIndicatorImpl.h"

#include "VizoCircularProgressIndicatorCtrl.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNCREATE(CVizoCircularProgressIndicatorImpl, CVizoCircularGaugeImpl)

namespace {

// Automatic ring width divisor by shape, normal and small.
double WidthDivisor(int nShape, BOOL bSmall)
{
    // A smaller divisor makes a thicker ring, so shapes 1, 2, 3 and 5 keep a visible band when
    // small. With shape 2 and no DPI scaling, a side of 60 gives 60 / 10 = 6, and a side of 20
    // gives 20 / 5 = 4 instead of 2.
    switch (nShape) {
    case 0: return 30;
    case 1: return bSmall ? 5 : 15;
    case 2:
    case 3: return bSmall ? 5 : 10;
    case 4: return 30;
    case 5: return bSmall ? 6 : 16;
    default: return 15;
    }
}

} // namespace

// Dots of the marquee

void CVizoCircularProgressMarqueeObject::Start(CVizoCircularProgressIndicatorImpl* pOwner, int i, double dblDuration)
{
    // The previous run ends before the owner and the angle are replaced, as a restart can reach a
    // dot that is still moving.
    StopAnimation(FALSE);
    m_pOwner = pOwner;
    const int n = pOwner ? static_cast<int>(pOwner->m_arMarqueeObjects.size()) : 0;
    if (n <= 0)
        return;
    // The dots start spread over a quarter turn, and clockwise mirrors the index. With n = 4, d
    // runs from 0 to 3 and the angles are 0, pi/8, pi/4 and 3pi/8.
    const int d = pOwner->GetOptions().m_bClockwise ? n - i - 1 : i;
    m_dblAngle = d * std::numbers::pi / (2 * n);
    VIZO_ANIMATION_TRANSITION_PARAMS params;
    params.dblAccelerationRatio = 0.0;
    params.dblDecelerationRatio = 0.8;
    params.dblFinalVelocity = 0;
    params.dblAcceleration = 0;
    // Each dot makes one full turn, and a larger d finishes sooner. With n = 4 and dblDuration =
    // 1.5, d = 0 takes 6 * 1.5 * 0.25 = 2.25 and d = 3 takes 3 * 1.5 * 0.25 = 1.125, so the group
    // spreads out on its way.
    StartAnimation(m_dblAngle, m_dblAngle + 2 * std::numbers::pi, (1.5 * n - d) * dblDuration * 0.25, 1, &params);
}

void CVizoCircularProgressMarqueeObject::OnAnimationValueChanged(double, double dblNewValue)
{
    m_dblAngle = dblNewValue;
    // Null tells the owner that the call comes from a dot and not from one of its data objects.
    if (m_pOwner)
        m_pOwner->OnAnimationValueChanged(nullptr);
}

void CVizoCircularProgressMarqueeObject::OnAnimationFinished()
{
    if (!m_pOwner)
        return;
    // With 4 dots the second finish restarts the group, so the slower dots are started again
    // before their turn ends. The restart also calls Start on this very object, from inside its
    // own finish callback.
    CVizoCircularProgressIndicatorImpl* pOwner = m_pOwner;
    // Half of them done: the whole group starts again.
    if (++pOwner->m_nFinishedMarqueeObjects >= static_cast<int>(pOwner->m_arMarqueeObjects.size()) / 2)
        pOwner->RestartMarqueeObjects();
}

// The indicator

CVizoCircularProgressIndicatorImpl::CVizoCircularProgressIndicatorImpl(CVizoVisualContainer* pContainer)
    : CVizoCircularGaugeImpl(pContainer)
{
    m_nFrameSize = 0;
    SetDirty(TRUE, FALSE);
    m_dblCapSize = 0;
    SetDirty(TRUE, FALSE);
    SetTextLabelFormat(_T(""));
    SetTickMarkSize(0, TRUE);
    SetTickMarkSize(0, FALSE);
    SetClosedRange(0, 100, 90, TRUE, TRUE, 0);
    // SetColors, reached from here, makes the level bar and both texts, so it must run before
    // anything uses them. During construction the virtual FormatValue resolves to this class, so a
    // derived override does not shape the first text.
    SetProgressTheme(5);
}

CVizoCircularProgressIndicatorImpl::~CVizoCircularProgressIndicatorImpl()
{
    // The qualified call picks the animation manager's own StopAnimation and bypasses virtual
    // dispatch.
    if (CVizoVisualDataObject* p = GetData(0))
        p->CVizoAnimationManager::StopAnimation(FALSE);
    // The dots keep a raw pointer to this object, so they go while the members their callbacks use
    // still exist.
    m_arMarqueeObjects.clear();
}

CVizoTextGaugeImpl* CVizoCircularProgressIndicatorImpl::GetValueGauge() const
{
    return dynamic_cast<CVizoTextGaugeImpl*>(GetSubGauge(0));
}

CVizoTextGaugeImpl* CVizoCircularProgressIndicatorImpl::GetCaptionGauge() const
{
    return dynamic_cast<CVizoTextGaugeImpl*>(GetSubGauge(1));
}

void CVizoCircularProgressIndicatorImpl::SetValueDescription()
{
    // The sign and its size come from the options, its brush from the colours, so both SetOptions
    // and SetColors end up here.
    if (CVizoTextGaugeImpl* pValue = GetValueGauge())
        pValue->SetDescription(m_Options.m_strTrailingSign, m_Options.m_dblTrailingSignRatio,
                               m_Options.m_bTrailingSignOnBaseline, m_ProgressColors.m_brTrailingSign, FALSE);
}

// Values and range

double CVizoCircularProgressIndicatorImpl::GetValue() const
{
    const CVizoGaugeLevelBarObject* p = GetLevelBar(0);
    return p ? p->m_dblValue : 0.0;
}

double CVizoCircularProgressIndicatorImpl::SetValue(double dblValue, UINT nAnimationTime)
{
    // NaN compares false with both bounds and would pass through the clamp, so it is turned away
    // here, with the value left unchanged.
    if (m_Options.m_bMarqueeStyle || std::isnan(dblValue))
        return 0;
    const double previous = GetValue();
    double start = 0, finish = 0;
    GetRange(start, finish);
    // A range may run downwards, and std::clamp needs its lower bound first. For the range 100 to
    // 0, a value of 120 becomes 100.
    dblValue = std::clamp(dblValue, std::min(start, finish), std::max(start, finish));
    // The text takes the target value at once; only the bar is given the animation time.
    if (CVizoTextGaugeImpl* pValue = GetValueGauge(); pValue && !m_Options.m_strLabelFormat.IsEmpty())
        pValue->SetText(FormatValue(dblValue), CVizoColor(), FALSE);
    SetLevelBarValue(dblValue, 0, nAnimationTime, TRUE);
    // The event goes out after the bar has its new value, and also when the clamped value equals
    // the old one.
    VIZOGetGlobalData().NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_pWndOwner ? m_pWndOwner->GetSafeHwnd() : nullptr,
                                       OBJID_CLIENT, CHILDID_SELF);
    return previous;
}

void CVizoCircularProgressIndicatorImpl::SetRange(double dblStart, double dblFinish)
{
    SetClosedRange(dblStart, dblFinish, 90, TRUE, TRUE, 0);
}

void CVizoCircularProgressIndicatorImpl::GetRange(double& dblStart, double& dblFinish) const
{
    dblStart = GetStart(0);
    dblFinish = GetFinish(0);
}

double CVizoCircularProgressIndicatorImpl::SetStep(double dblStep)
{
    const double previous = m_dblStep;
    m_dblStep = dblStep;
    return previous;
}

double CVizoCircularProgressIndicatorImpl::GetStep(BOOL bAuto) const
{
    // A stored step of 0 means automatic: 1 for a range of 0 to 100, -1 for 100 to 0. With bAuto
    // FALSE the caller gets the stored 0 itself.
    if (m_dblStep == 0 && bAuto)
        return GetStart(0) < GetFinish(0) ? 1.0 : -1.0;
    return m_dblStep;
}

void CVizoCircularProgressIndicatorImpl::SetTextValue(LPCTSTR lpszText)
{
    // Null counts as an empty text, and an unchanged text returns without a redraw.
    const CString text = lpszText ? lpszText : _T("");
    if (text == m_strText)
        return;
    m_strText = text;
    if (CVizoTextGaugeImpl* pCaption = GetCaptionGauge())
        pCaption->SetText(m_strText, CVizoColor(), FALSE);
    SetDirty(TRUE, TRUE);
}

CString CVizoCircularProgressIndicatorImpl::FormatValue(double dblValue)
{
    CString f = m_Options.m_strLabelFormat;
    // An empty or one-character format can hold no conversion, so it is returned as it stands.
    // This also makes the indexing of the last two characters below valid.
    if (f.GetLength() <= 1)
        return f;
    double start = 0, finish = 0;
    GetRange(start, finish);
    // The percentage is the distance from the start, whichever way the range runs: 75 gives 25 in
    // the range 50 to 150 and also in 100 to 0. An empty range gives 0 instead of a division by
    // zero.
    const double p = start == finish ? 0.0 : std::fabs(dblValue - start) * 100 / std::fabs(finish - start);
    const int n = f.GetLength();
    // A single closing percent sign would begin an unfinished conversion. "%1.0f%" becomes
    // "%1.0f", while "%1.0f%%" stays and prints its sign.
    if (f[n - 1] == _T('%') && f[n - 2] != _T('%'))
        f = f.Left(n - 1);
    // The format comes from outside (descriptions): one floating value only.
    if (!IsValueFormat(f)) {
        TRACE(L"progress: value format \"%ls\" refused, \"%%1.0f%%%%\" used\n", static_cast<LPCTSTR>(f));
        f = _T("%1.0f%%");
    }
    CString out;
    CVizoGaugeImpl::FormatLabel(out, f, p);
    return out;
}

// Options and colours

void CVizoCircularProgressIndicatorImpl::UpdateRingWidth(const CVizoRect& rect)
{
    // An empty rectangle does not count as small, so the texts are not ruled out before the first
    // layout.
    const double size = std::min(rect.Width(), rect.Height());
    m_bIsSmall = size > 0 && size < CVizoGlobalUtils::ScaleDoubleByDPI(24);
    CVizoGaugeLevelBarObject* pBar = GetLevelBar(0);
    if (!pBar)
        return;
    // The width option has three readings. Zero, negative or NaN means automatic, from the shape's
    // divisor with a DPI-scaled minimum of 2. Between 0 and 1 it is a share of a quarter of the
    // side: 0.5 with a side of 100 gives 12.5. From 1 up it is the width itself.
    double w = m_Options.m_dblProgressWidth;
    if (!(w > 0))
        w = std::max(size / WidthDivisor(m_Options.m_Shape, m_bIsSmall), CVizoGlobalUtils::ScaleDoubleByDPI(2));
    else if (w < 1)
        w = size * 0.25 * w;
    pBar->m_dblWidth = w;
}

double CVizoCircularProgressIndicatorImpl::GetRingWidth() const
{
    const CVizoGaugeLevelBarObject* p = GetLevelBar(0);
    return p ? p->m_dblWidth : 0.0;
}

void CVizoCircularProgressIndicatorImpl::SetRect(const CVizoRect& rect, BOOL bRedraw)
{
    CVizoCircularGaugeImpl::SetRect(rect, bRedraw);
    // The base class goes first because the width is worked out from m_rect, not from the
    // argument.
    UpdateRingWidth(m_rect);
}

void CVizoCircularProgressIndicatorImpl::SetOptions(const CVizoCircularProgressIndicatorOptions& options)
{
    // Equal options must stop here, since going on would reset the value.
    if (options == m_Options)
        return;
    // The marquee has to stop while the old options are still in place: StartMarquee returns at
    // once when m_bMarqueeStyle is off, and the animation would run on.
    if (!options.m_bMarqueeStyle && m_bMarqueeStarted)
        StartMarquee(FALSE, 0);
    // The comparison needs the old options, so it comes before they are overwritten.
    const BOOL bTextChanged = options.m_strLabelFormat != m_Options.m_strLabelFormat ||
                              options.m_strTrailingSign != m_Options.m_strTrailingSign ||
                              options.m_dblTrailingSignRatio != m_Options.m_dblTrailingSignRatio ||
                              options.m_bTrailingSignOnBaseline != m_Options.m_bTrailingSignOnBaseline;
    double start = 0, finish = 0;
    GetRange(start, finish);
    m_Options = options;
    SetClosedRange(start, finish, 90, TRUE, TRUE, 0);
    // New options put the value back to the start of the range, or to the full ring for a marquee.
    // A caller that wants to keep its value must set it again.
    SetLevelBarValue(m_Options.m_bMarqueeStyle ? finish : start, 0, 0, TRUE);
    if (CVizoTextGaugeImpl* pValue = GetValueGauge(); pValue && bTextChanged) {
        pValue->SetText(FormatValue(GetValue()), CVizoColor(), FALSE);
        SetValueDescription();
    }
    UpdateRingWidth(m_rect);
    SetDirty(TRUE, TRUE);
}

void CVizoCircularProgressIndicatorImpl::SetColors(const CVizoCircularProgressIndicatorColors& colors)
{
    m_ProgressColors = colors;
    m_brFocus = m_ProgressColors.m_brProgressFill;
    // The pressed brush is derived from the fill so that a press shows on any background: a dark
    // fill gets lighter, a light one darker, and an empty one is replaced by light grey.
    m_brPressed = m_ProgressColors.m_brFill;
    if (m_brPressed.IsEmpty())
        m_brPressed = CVizoBrush(CVizoColor(RGB(211, 211, 211), 1.0), 0.5);
    else if (m_brPressed.GetColor().IsDark())
        m_brPressed.MakeLighter(0.1);
    else
        m_brPressed.MakeDarker(0.05);
    if (CVizoGaugeLevelBarObject* pBar = GetLevelBar(0)) {
        // An empty progress brush leaves the bar with the brush it had.
        if (!m_ProgressColors.m_brProgressFill.IsEmpty())
            pBar->m_brValue = m_ProgressColors.m_brProgressFill;
    } else {
        // A negative width option means automatic, so it is raised to 0 for the new bar;
        // UpdateRingWidth then sets the real width.
        AddLevelBar(CVizoBrush(), CVizoBrush(), m_ProgressColors.m_brProgressFill, 0,
                    std::max(m_Options.m_dblProgressWidth, 0.0), 0, 0, FALSE);
        UpdateRingWidth(m_rect);
    }
    if (GetSubGaugeCount() > 0) {
        if (CVizoTextGaugeImpl* pValue = GetValueGauge()) {
            pValue->SetTextBrush(m_ProgressColors.m_brValue);
            SetValueDescription();
        }
        if (CVizoTextGaugeImpl* pCaption = GetCaptionGauge())
            pCaption->SetTextBrush(m_ProgressColors.m_brLabel);
    } else {
        auto* pValue = new CVizoTextGaugeImpl(FormatValue(0), m_ProgressColors.m_brValue);
        CVizoTextFormat tf = pValue->GetTextFormat();
        tf.SetTextAlignment(CVizoTextFormat::AlignCenter);
        tf.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
        tf.SetFontWeight(200);
        pValue->SetTextFormat(tf);
        auto* pCaption = new CVizoTextGaugeImpl(m_strText, m_ProgressColors.m_brLabel);
        tf = pCaption->GetTextFormat();
        tf.SetTextAlignment(CVizoTextFormat::AlignCenter);
        tf.SetTextVerticalAlignment(CVizoTextFormat::AlignTop);
        tf.SetWordWrap(TRUE);
        tf.SetFontWeight(200);
        pCaption->SetTextFormat(tf);
        // The order matters: GetValueGauge looks at index 0 and GetCaptionGauge at index 1.
        // SetValueDescription finds the text through the former, so it follows the adding.
        AddSubGauge(pValue, 0, CVizoSize(), CVizoPoint(), TRUE);
        AddSubGauge(pCaption, 0, CVizoSize(), CVizoPoint(), TRUE);
        SetValueDescription();
    }
    m_Colors.m_brFill = m_ProgressColors.m_brFill;
    m_Colors.m_brFrameOutline = m_ProgressColors.m_brFrameOutline;
    // Pointer 0 serves as the marquee's timer, so its brushes are emptied.
    m_Colors.m_brPointerOutline.Clear();
    m_Colors.m_brPointer.Clear();
    SetDirty(TRUE, TRUE);
}

void CVizoCircularProgressIndicatorImpl::SetProgressTheme(int nTheme)
{
    // SetColors clears the pointer brushes in m_Colors, so the theme is loaded afresh on each
    // call, and the adjustment for theme 1 must be in place before SetFromCircularColors reads the
    // set.
    m_Colors.SetTheme(nTheme);
    if (nTheme == 1) {
        m_Colors.m_brText = CVizoBrush(CVizoColor(RGB(105, 105, 105), 1.0));
        m_Colors.m_brPointerOutline = m_Colors.m_brText;
    }
    m_ProgressColors.SetFromCircularColors(m_Colors);
    SetColors(m_ProgressColors);
}

void CVizoCircularProgressIndicatorImpl::OnChangeVisualManager()
{
    // A valid entry of the indicator's own theme list takes precedence over the visual manager,
    // and so do colours that did not come from it.
    if (!m_Colors.m_bIsVisualManagerTheme ||
        (m_nColorTheme >= 0 && m_nColorTheme < GetColorThemeCount()))
        return;
    SetProgressTheme(5);
    Redraw();
}

// Colour themes: the indicator's own list; no part follows it.

int CVizoCircularProgressIndicatorImpl::AddColorTheme(int nCopyFrom)
{
    return AddTheme(m_arProgressColorThemes, m_ProgressColors, nCopyFrom);
}

void CVizoCircularProgressIndicatorImpl::SetColorThemeCount(int nCount)
{
    SetThemeCount(m_arProgressColorThemes, m_ProgressColors, nCount);
}

BOOL CVizoCircularProgressIndicatorImpl::RemoveColorTheme(int nTheme)
{
    return RemoveTheme(m_arProgressColorThemes, nTheme);
}

void CVizoCircularProgressIndicatorImpl::SaveColorTheme()
{
    SaveTheme(m_arProgressColorThemes, m_ProgressColors);
}

BOOL CVizoCircularProgressIndicatorImpl::SetColorTheme(int nTheme, BOOL bRedraw)
{
    if (nTheme < 0 || nTheme >= GetColorThemeCount())
        return FALSE;
    if (nTheme != m_nColorTheme) {
        // In edit mode the current colours are stored before SetColors replaces them.
        // m_nColorTheme changes last, so the saving still runs under the index of the theme being
        // left.
        if (IsEditMode())
            SaveColorTheme();
        const CVizoCircularProgressIndicatorColors colors = m_arProgressColorThemes[static_cast<size_t>(nTheme)];
        SetColors(colors);
        m_nColorTheme = nTheme;
    }
    if (bRedraw)
        Redraw();
    return TRUE;
}

// Texts

CVizoProgressTextLayout CVizoCircularProgressIndicatorImpl::GetTextLayout() const
{
    CVizoProgressTextLayout layout;
    // The texts keep 2 units clear of the ring. In a 100 by 100 rectangle with a ring of 10, g is
    // 12 and the square S has a side of 76.
    const double g = GetLevelBar(0) ? GetRingWidth() + 2 : 0.0;
    const CVizoRect area(m_rect.left + m_ptScrollOffset.x + g, m_rect.top + m_ptScrollOffset.y + g,
                         m_rect.right + m_ptScrollOffset.x - g, m_rect.bottom + m_ptScrollOffset.y - g);
    // A ring wider than the rectangle would give a negative side, so it stops at 0.
    const double s = std::max(0.0, std::min(area.Width(), area.Height()));
    const CVizoPoint c = area.CenterPoint();
    const CVizoRect S(c.x - s / 2, c.y - s / 2, c.x + s / 2, c.y + s / 2);
    layout.bShowValue = !m_Options.m_bMarqueeStyle && !m_bIsSmall && !m_Options.m_strLabelFormat.IsEmpty();
    layout.bShowCaption = !m_strText.IsEmpty() && !m_bIsSmall;
    layout.rectCaption = S;
    if (layout.bShowValue) {
        layout.rectValue = S;
        // With a caption the value gives up the lower third of the square. For s = 76 the value
        // box is 50.7 high with a font of 20.3, and the caption box is 38 wide and 25.3 high.
        if (!m_strText.IsEmpty()) {
            layout.rectValue.bottom -= s / 3;
            layout.rectCaption = CVizoRect(c.x - s / 4, S.bottom - s / 3, c.x + s / 4, S.bottom);
        }
        layout.dblValueFontSize = 0.4 * layout.rectValue.Height();
    }
    layout.nCaptionVAlign = layout.bShowValue ? CVizoTextFormat::AlignTop : CVizoTextFormat::AlignVCenter;
    // Both factors lead to a tenth of the square: 0.3 of a third of it under a value, 0.1 of the
    // whole when alone. The caption keeps its size when the value is switched off.
    layout.dblCaptionFontSize = (layout.bShowValue ? 0.3 : 0.1) * layout.rectCaption.Height();
    return layout;
}

namespace {

// Places one text and fits its font to its box; the format is set back
// only when it changes, as setting it drops the measured layouts.
void PlaceText(CVizoTextGaugeImpl* pText, BOOL bShow, const CVizoRect& rect, double dblFontSize, int nVAlign)
{
    if (!pText)
        return;
    pText->SetVisible(bShow);
    if (!bShow)
        return;
    pText->SetRect(rect, FALSE);
    const CVizoTextFormat& current = pText->GetTextFormat();
    // The size is compared as a float because that is how it is passed to the format. A double
    // such as 7.6 differs from its float form, and the format would be set again on every pass.
    if (current.GetFontSize() == static_cast<float>(dblFontSize) && current.GetTextVerticalAlignment() == nVAlign)
        return;
    CVizoTextFormat tf = current;
    tf.SetFontSize(static_cast<float>(dblFontSize));
    tf.SetTextVerticalAlignment(nVAlign);
    pText->SetTextFormat(tf);
}

} // namespace

BOOL CVizoCircularProgressIndicatorImpl::UpdateSubGauges(CVizoGraphicsManager*)
{
    // The texts draw in the moving pass, so nothing here touches the cache.
    const CVizoProgressTextLayout layout = GetTextLayout();
    PlaceText(GetValueGauge(), layout.bShowValue, layout.rectValue, layout.dblValueFontSize,
              CVizoTextFormat::AlignVCenter);
    PlaceText(GetCaptionGauge(), layout.bShowCaption, layout.rectCaption, layout.dblCaptionFontSize,
              layout.nCaptionVAlign);
    // Further text gauges share the caption's box and visibility. Sub-gauges of another kind cast
    // to null, which PlaceText skips.
    for (int i = 2; i < GetSubGaugeCount(); ++i)
        PlaceText(dynamic_cast<CVizoTextGaugeImpl*>(GetSubGauge(i)), layout.bShowCaption, layout.rectCaption,
                  0.3 * layout.rectCaption.Height(), layout.nCaptionVAlign);
    return FALSE;
}

void CVizoCircularProgressIndicatorImpl::StartMarquee(BOOL bStart, double dblSpeed)
{
    // Any nonzero value becomes TRUE, or the comparison with the stored flag would take 2 for a
    // change of state.
    bStart = bStart ? TRUE : FALSE;
    // A call that keeps the state does nothing, so a new speed takes effect only after a stop and
    // a start.
    if (!m_Options.m_bMarqueeStyle || bStart == m_bMarqueeStarted)
        return;
    m_bMarqueeStarted = bStart;
    m_dblMarqueePhase = 0;
    if (m_Options.m_Shape == static_cast<int>(CVizoCircularProgressIndicatorShape::OrbitingDots)) {
        // One dot for each 20 units of width, at least 4: a width of 100 gives 5, a width of 50
        // gives 4. The number is fixed at this point and does not follow a later resize.
        const size_t n = static_cast<size_t>(std::max(4.0, std::trunc(m_rect.Width() / 20)));
        m_arMarqueeObjects.resize(n);
        for (auto& p : m_arMarqueeObjects)
            if (!p)
                p = std::make_unique<CVizoCircularProgressMarqueeObject>();
        m_dblMarqueeDuration = dblSpeed <= 0 ? 1.5 : dblSpeed * 100;
        // This serves the stop as well: m_bMarqueeStarted is already set, and
        // RestartMarqueeObjects halts the dots when it is FALSE.
        RestartMarqueeObjects();
        return;
    }
    CVizoVisualDataObject* pData = GetData(0);
    if (!pData)
        return;
    if (bStart) {
        // A higher speed shortens the tick: 0.5 gives 0.05 seconds. The limits keep the period
        // above zero. Each tick adds 0.01 to the phase, so the default of 0.03 takes about 3
        // seconds for a cycle.
        m_dblMarqueePeriod = dblSpeed <= 0 ? (m_bIsSmall ? 0.01 : 0.03)
                                           : (1 - std::min(std::max(dblSpeed, 0.001), 0.9999)) * 0.1;
        pData->StartTimerAnimation(m_dblMarqueePeriod);
    } else {
        pData->CVizoAnimationManager::StopAnimation(TRUE);
    }
}

void CVizoCircularProgressIndicatorImpl::RestartMarqueeObjects()
{
    // The count is cleared before the dots start, so finishes of the last round do not count
    // towards the next.
    m_nFinishedMarqueeObjects = 0;
    for (size_t i = 0; i < m_arMarqueeObjects.size(); ++i) {
        if (m_bMarqueeStarted)
            m_arMarqueeObjects[i]->Start(this, static_cast<int>(i), m_dblMarqueeDuration);
        else
            m_arMarqueeObjects[i]->StopAnimation(FALSE);
    }
    Redraw();
}

void CVizoCircularProgressIndicatorImpl::OnAnimationValueChanged(CVizoVisualDataObject* pData)
{
    // Null comes from a dot and data object 0 is the marquee's timer; both move the phase.
    // Anything else belongs to the base gauge.
    if (pData && pData != GetData(0)) {
        CVizoCircularGaugeImpl::OnAnimationValueChanged(pData);
        return;
    }
    m_dblMarqueePhase += 0.01;
    if (m_dblMarqueePhase > 1)
        m_dblMarqueePhase = 0;
    Redraw();
}

void CVizoCircularProgressIndicatorImpl::OnAnimationFinished(CVizoVisualDataObject* pData)
{
    if (pData && pData != GetData(0)) {
        CVizoCircularGaugeImpl::OnAnimationFinished(pData);
        return;
    }
    m_dblMarqueePhase = 0;
}

void CVizoCircularProgressIndicatorImpl::StopAnimation()
{
    // Going through StartMarquee halts whichever engine is running and keeps the started flag in
    // step.
    if (m_bMarqueeStarted)
        StartMarquee(FALSE, 0);
}

// Press, click and keys

BOOL CVizoCircularProgressIndicatorImpl::PtOnDisc(const CVizoPoint& pt) const
{
    const CVizoPoint c(m_rect.CenterPoint().x - m_ptScrollOffset.x, m_rect.CenterPoint().y - m_ptScrollOffset.y);
    // The whole disc takes the press, not just the band, and its edge counts. In a 100 by 60
    // rectangle the radius is 30.
    return std::hypot(pt.x - c.x, pt.y - c.y) <= std::min(m_rect.Width(), m_rect.Height()) / 2;
}

BOOL CVizoCircularProgressIndicatorImpl::OnMouseDown(int nButton, const CVizoPoint& pt)
{
    // While a press is held, further buttons are swallowed and do not reach the base gauge.
    if (m_bIsPressed)
        return TRUE;
    if (m_bIsInteractive && nButton == 0 && PtOnDisc(pt)) {
        m_bIsPressed = TRUE;
        SetDirty(TRUE, TRUE);
        return TRUE;
    }
    return CVizoCircularGaugeImpl::OnMouseDown(nButton, pt);
}

void CVizoCircularProgressIndicatorImpl::OnMouseUp(int nButton, const CVizoPoint& pt)
{
    if (!m_bIsInteractive || !m_bIsPressed) {
        CVizoCircularGaugeImpl::OnMouseUp(nButton, pt);
        return;
    }
    // Releasing another button leaves the press in force.
    if (nButton != 0)
        return;
    // The flag falls before the event is fired, so a handler already sees the indicator released.
    // Letting go outside the disc ends the press without an event.
    m_bIsPressed = FALSE;
    SetDirty(TRUE, TRUE);
    if (PtOnDisc(pt))
        FireValueChangedEvent(pt);
}

void CVizoCircularProgressIndicatorImpl::OnCancelMode()
{
    if (!m_bIsPressed) {
        CVizoCircularGaugeImpl::OnCancelMode();
        return;
    }
    // A cancelled press ends without firing the event.
    m_bIsPressed = FALSE;
    SetDirty(TRUE, TRUE);
}

BOOL CVizoCircularProgressIndicatorImpl::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE || nChar == VK_RETURN) {
        // A key has no mouse position, so the event carries -1, -1.
        FireValueChangedEvent(CVizoPoint(-1, -1, 0));
        return TRUE;
    }
    return CVizoCircularGaugeImpl::OnKeyboardDown(nChar, nRepCnt, nFlags);
}

// Accessibility

HRESULT CVizoCircularProgressIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CVizoBaseVisualObject::get_accRole(varChild, pvarRole);
    // The role is replaced only after the base class has accepted the request; its other results
    // pass through.
    if (hr == S_OK && pvarRole) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_PROGRESSBAR;
    }
    return hr;
}

BOOL CVizoCircularProgressIndicatorImpl::IsFocusShown() const
{
    // The cast gives null for any other kind of owner, so an indicator hosted elsewhere reports no
    // focus.
    const auto* pCtrl = DYNAMIC_DOWNCAST(CVizoCircularProgressIndicatorCtrl, m_pWndOwner);
    return pCtrl && pCtrl->GetSafeHwnd() && pCtrl->IsFocused();
}

HRESULT CVizoCircularProgressIndicatorImpl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    pvarState->vt = VT_I4;
    // Without interaction read-only is the whole state; focus and press are not reported.
    if (!m_bIsInteractive) {
        pvarState->lVal = STATE_SYSTEM_READONLY;
        return S_OK;
    }
    LONG state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_bIsPressed)
        state |= STATE_SYSTEM_PRESSED;
    if (IsFocusShown())
        state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    pvarState->lVal = state;
    return S_OK;
}

HRESULT CVizoCircularProgressIndicatorImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    CString text;
    // A marquee has no meaningful value and reads out its caption. Without a label format the raw
    // value is given, not the percentage: 25 reads as 25.000000.
    if (m_Options.m_bMarqueeStyle)
        text = m_strText;
    else if (m_Options.m_strLabelFormat.IsEmpty())
        text.Format(_T("%f"), GetValue());
    else
        text = FormatValue(GetValue());
    // An empty text returns S_FALSE with the output untouched. Otherwise the caller owns the
    // allocated string and must free it.
    if (text.IsEmpty())
        return S_FALSE;
    *pszValue = text.AllocSysString();
    return S_OK;
}

void CVizoCircularProgressIndicatorImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoCircularGaugeImpl::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoCircularProgressIndicatorImpl*>(&src);
    // A source of another class contributes only what the base class has copied.
    if (!p || p == this)
        return;
    // Text and options come before SetColors, which uses both when it makes or updates the texts.
    // The marquee's started flag, phase and dots are not copied.
    m_strText = p->m_strText;
    m_Options = p->m_Options;
    m_ProgressColors = p->m_ProgressColors;
    m_bIsSmall = p->m_bIsSmall;
    m_dblStep = p->m_dblStep;
    SetColors(m_ProgressColors);
    // The copy's texts were made anew by SetColors.
    if (CVizoTextGaugeImpl* pValue = GetValueGauge())
        pValue->SetText(FormatValue(GetValue()), CVizoColor(), FALSE);
    // SetColors has just derived these two brushes, so the source's own are put back afterwards.
    m_brFocus = p->m_brFocus;
    m_brPressed = p->m_brPressed;
    m_arProgressColorThemes = p->m_arProgressColorThemes;
}
