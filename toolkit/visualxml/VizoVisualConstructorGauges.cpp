// The visual constructor's gauges, charts and hosted windows.
#include "VizoVisualConstructor.h"

#include <vector>

#include "VizoAnalogClock.h"
#include "VizoCircularGaugeImpl.h"
#include "VizoCircularProgressIndicatorImpl.h"
#include "VizoColorIndicatorImpl.h"
#include "VizoImageGaugeImpl.h"
#include "VizoKnob.h"
#include "VizoLinearGaugeImpl.h"
#include "VizoNumericIndicatorImpl.h"
#include "VizoStaticFrameImpl.h"
#include "VizoSwitchImpl.h"
#include "VizoTextGaugeImpl.h"
#include "VizoChartVisualObject.h"
#include "VizoEdit.h"
#include "VizoEditVisualObject.h"
#include "VizoGridCtrl.h"
#include "VizoGridVisualObject.h"
#include "VizoVisualInfoCircular.h"
#include "VizoVisualInfoControls.h"
#include "VizoVisualInfoLinear.h"
#include "VizoVisualInfoStatic.h"

namespace {

// Replaces the target's contents with the source's, in order. An empty source therefore leaves the
// target empty, so a caller that wants to keep existing themes must test the source's size first,
// as the grid does in ConstructControlElement.
template <typename Colors>
void CopyThemes(std::vector<Colors>& target, const CArray<Colors>& source)
{
    target.clear();
    for (INT_PTR i = 0; i < source.GetSize(); ++i)
        target.push_back(source[i]);
}

// A text format counts only when it has both a family name and a non-zero size. A format with a
// family but size 0 is refused, and the callers then leave the gauge with the text format it
// already has.
BOOL NamesAFont(const CVizoTextFormat& format)
{
    return !format.GetFontFamily().IsEmpty() && format.GetFontSize() != 0;
}

// Steps 3 to 5 and 7 of a scale, the same for every gauge with scales.
void ConstructScaleCommon(CVizoGaugeImpl& gauge, int nScale, const CVizoVisualInfo::XGaugeScale& info)
{
    // Both ConstructScales functions set the scale's range before calling this, and nScale must be
    // an index the gauge already holds. What differs between circular and linear scales stays with
    // the callers.
    gauge.SetStep(info.m_dblStep, nScale);
    gauge.SetTextLabelFormat(info.m_strLabelFormat, nScale);
    // The BOOL picks the set of tick marks, FALSE for minor and TRUE for major, here and in the
    // brush calls below. Swapping the two would exchange the sizes and brushes without any compile
    // error.
    gauge.SetTickMarkStyle(info.m_MinorTickMarkStyle, FALSE, info.m_dblMinorTickMarkSize, nScale);
    gauge.SetTickMarkStyle(info.m_MajorTickMarkStyle, TRUE, info.m_dblMajorTickMarkSize, nScale);
    gauge.SetMinorTickMarkPosition(info.m_MinorTickMarkPosition, nScale);
    gauge.SetMajorTickMarkStep(info.m_dblMajorTickMarkStep, nScale);
    gauge.SetScaleFillBrush(info.m_brFill, nScale);
    gauge.SetScaleFillOutlineBrush(info.m_brFillOutline, nScale);
    gauge.SetScaleTextBrush(info.m_brText, nScale);
    gauge.SetTickMarkBrush(info.m_brTickmarkMinor, FALSE, nScale);
    gauge.SetTickMarkOutlineBrush(info.m_brTickmarkMinorOutline, FALSE, nScale);
    gauge.SetTickMarkBrush(info.m_brTickmarkMajor, TRUE, nScale);
    gauge.SetTickMarkOutlineBrush(info.m_brTickmarkMajorOutline, TRUE, nScale);
    gauge.SetOffsetFromFrame(info.m_dblOffsetFromFrame, nScale);
}

// Themes have no setter here, so they are written straight into the scale object. An index without
// a scale is skipped quietly.
void ConstructScaleThemes(CVizoGaugeImpl& gauge, int nScale, const CVizoVisualInfo::XGaugeScale& info)
{
    if (CVizoGaugeScaleObject* pScale = gauge.GetScale(nScale))
        CopyThemes(pScale->m_Themes.m_arColorThemes, info.m_arColorThemes);
}

// The first description is applied to scale 0, which the gauge is taken to have already, and each
// later one asks AddScale for a new scale. Three circular descriptions thus fill scale 0 and call
// AddScale twice.
void ConstructScales(CVizoCircularGaugeImpl& gauge, const CVizoVisualInfo::XGaugeElement& info)
{
    for (INT_PTR i = 0; i < info.m_arScales.GetSize(); ++i) {
        const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XCircularScale*>(info.m_arScales[i]);
        // The type test comes before AddScale, so a description of another kind adds nothing to
        // the gauge. If it is the first one, scale 0 simply keeps the settings it had.
        if (pInfo == nullptr)
            continue;
        const int nScale = i == 0 ? 0 : gauge.AddScale();
        // A negative index means the gauge refused the scale. The setters below need a valid
        // index, so the description is dropped and the loop goes on.
        if (nScale < 0)
            continue;
        // A closed scale is described by its start angle alone, so m_dblFinishAngle is not read on
        // this branch. An open scale sets its range and its two angles in separate calls.
        if (pInfo->m_bIsClosed) {
            gauge.SetClosedRange(pInfo->m_dblStart, pInfo->m_dblFinish, pInfo->m_dblStartAngle,
                                 pInfo->m_bDrawLastTickMark, pInfo->m_bAnimationThroughStart, nScale);
        } else {
            gauge.SetRange(pInfo->m_dblStart, pInfo->m_dblFinish, nScale);
            gauge.SetTicksAreaAngles(pInfo->m_dblStartAngle, pInfo->m_dblFinishAngle, nScale);
        }
        ConstructScaleCommon(gauge, nScale, *pInfo);
        gauge.SetRotateLabels(pInfo->m_bRotateLabels, nScale);
        gauge.SetEquidistantLabels(pInfo->m_bEquidistantLabels, nScale);
        ConstructScaleThemes(gauge, nScale, *pInfo);
    }
}

// Works like the circular overload, but reads only XGaugeScale fields, so no cast is needed and no
// description is skipped for its type. Entries are dereferenced directly and must not be null.
void ConstructScales(CVizoLinearGaugeImpl& gauge, const CVizoVisualInfo::XGaugeElement& info)
{
    for (INT_PTR i = 0; i < info.m_arScales.GetSize(); ++i) {
        const CVizoVisualInfo::XGaugeScale& scale = *info.m_arScales[i];
        const int nScale = i == 0 ? 0 : gauge.AddScale();
        if (nScale < 0)
            continue;
        gauge.SetRange(scale.m_dblStart, scale.m_dblFinish, nScale);
        ConstructScaleCommon(gauge, nScale, scale);
        ConstructScaleThemes(gauge, nScale, scale);
    }
}

// A range or level bar refused by the gauge takes no themes: the index
// counts what the gauge holds, not the descriptions.
void ConstructRangesAndLevelBars(CVizoGaugeImpl& gauge, const CVizoVisualInfo::XGaugeElement& info)
{
    // Ranges and level bars name their scale through m_nScale, so the gauge's scales must be built
    // before this runs. Both callers do so.
    for (INT_PTR i = 0; i < info.m_arRanges.GetSize(); ++i) {
        const CVizoVisualInfo::XGaugeColoredRange& range = *info.m_arRanges[i];
        const int nRange = gauge.AddColoredRange(range.m_dblStartValue, range.m_dblFinishValue, range.m_brFill,
                                                 range.m_brFillOutline, range.m_nScale, range.m_dblStartWidth,
                                                 range.m_dblFinishWidth, range.m_dblOffsetFromFrame, range.m_brText,
                                                 range.m_brTickmarkOutline, range.m_brTickmark, FALSE);
        // A refused range and an index without an object both end up as a null pointer here, so
        // one test covers the two cases.
        if (CVizoGaugeColoredRangeObject* pRange = nRange < 0 ? nullptr : gauge.GetColoredRange(nRange))
            CopyThemes(pRange->m_Themes.m_arColorThemes, range.m_arColorThemes);
    }
    for (INT_PTR i = 0; i < info.m_arLevelBars.GetSize(); ++i) {
        const CVizoVisualInfo::XGaugeLevelBar& bar = *info.m_arLevelBars[i];
        const int nBar = gauge.AddLevelBar(bar.m_brFill, bar.m_brFillOutline, bar.m_brValue, bar.m_nScale,
                                           bar.m_dblWidth, bar.m_dblOffsetFromFrame, bar.m_nStyle, FALSE);
        if (nBar < 0)
            continue;
        // AddLevelBar takes the brush for the value but not the level itself, so the level is set
        // afterwards through the index that was returned.
        gauge.SetLevelBarValue(bar.m_dblLevelValue, nBar, 0, FALSE);
        if (CVizoGaugeLevelBarObject* pBar = gauge.GetLevelBar(nBar))
            CopyThemes(pBar->m_Themes.m_arColorThemes, bar.m_arColorThemes);
    }
}

// Shared by knob, circular and linear pointers, which the gauge exposes alike as data objects. An
// index with no data object is ignored.
void CopyDataThemes(CVizoGaugeImpl& gauge, int nData, const CVizoVisualInfo::XGaugeData& info)
{
    if (CVizoGaugeDataObject* pData = gauge.GetGaugeData(nData))
        CopyThemes(pData->m_Themes.m_arColorThemes, info.m_arColorThemes);
}

// How deep the sub-gauge builder is on this thread.
thread_local int t_nBuildDepth = 0;

} // namespace

// Picks the class by element name, then lets ConstructGaugeElement fill the new object. That call
// is virtual, so an override there also affects gauges made here. ConstructCircularGauge comes
// back to this method for its sub-gauges. An unknown name gives null, and the container is not
// used.
CVizoBaseVisualObject* CVizoVisualConstructor::CreateGaugeElement(const CVizoVisualInfo::XElement& info,
                                                                  CVizoVisualContainer* /*pContainer*/) const
{
    // The names are compared exactly, including case, so "knob" would not match "Knob" and would
    // give null.
    const CString& strName = info.GetElementName();
    CVizoGaugeImpl* pGauge = nullptr;
    if (strName == _T("CircularGauge"))
        pGauge = new CVizoCircularGaugeImpl;
    else if (strName == _T("Knob"))
        pGauge = new CVizoKnob;
    else if (strName == _T("AnalogClock"))
        pGauge = new CVizoAnalogClock;
    else if (strName == _T("CircularProgressIndicator"))
        pGauge = new CVizoCircularProgressIndicatorImpl;
    else if (strName == _T("LinearGauge"))
        pGauge = new CVizoLinearGaugeImpl;
    else if (strName == _T("NumericIndicator"))
        pGauge = new CVizoNumericIndicatorImpl;
    else if (strName == _T("ColorIndicator"))
        pGauge = new CVizoColorIndicatorImpl;
    else if (strName == _T("TextIndicator"))
        pGauge = new CVizoTextGaugeImpl(_T(""), CVizoColor(0.0, 0.0, 0.0, 1.0));
    else if (strName == _T("Image"))
        pGauge = new CVizoImageGaugeImpl;
    else if (strName == _T("Switch"))
        pGauge = new CVizoSwitchImpl;
    else if (strName == _T("Frame"))
        pGauge = new CVizoStaticFrameImpl;
    // ConstructGaugeElement returns without a word when the description is not an XGaugeElement.
    // In that case the object is still returned, with the settings its constructor gave it.
    if (pGauge != nullptr)
        ConstructGaugeElement(*pGauge, info);
    return pGauge;
}

// Applies what all gauges share, then hands over to the builder for the kind. It also works on an
// existing gauge, so the element and the description may disagree. Each branch casts both and does
// nothing more when either cast fails, leaving just the shared settings applied.
void CVizoVisualConstructor::ConstructGaugeElement(CVizoGaugeImpl& element, const CVizoVisualInfo::XElement& info) const
{
    const auto* pGaugeInfo = dynamic_cast<const CVizoVisualInfo::XGaugeElement*>(&info);
    if (pGaugeInfo == nullptr)
        return;
    ConstructBaseElement(element, info);
    element.SetInteractive(pGaugeInfo->m_bIsInteractive);
    element.SetToolTip(pGaugeInfo->m_strToolTip, pGaugeInfo->m_strDescription);
    // The frame size is a plain field with no setter call to note the change, so the gauge is
    // marked dirty by hand. The same pattern returns wherever a field is assigned directly.
    element.m_nFrameSize = pGaugeInfo->m_nFrameSize;
    element.SetDirty();

    const CString& strName = info.GetElementName();
    // Static gauges are recognised by the object's class and not by the element name, and this
    // test comes first. ConstructStaticGauge sorts out the separate kinds itself.
    if (auto* pStatic = dynamic_cast<CVizoStaticGaugeImpl*>(&element)) {
        const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XStaticGaugeElement*>(&info);
        if (pInfo != nullptr)
            ConstructStaticGauge(*pStatic, *pInfo);
    } else if (strName == _T("CircularGauge") || strName == _T("Knob") || strName == _T("AnalogClock")) {
        // The knob and the clock share this path with the plain circular gauge.
        // ConstructCircularGauge tells them apart by casting the object.
        auto* pGauge = dynamic_cast<CVizoCircularGaugeImpl*>(&element);
        const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementCircular*>(&info);
        if (pGauge != nullptr && pInfo != nullptr)
            ConstructCircularGauge(*pGauge, *pInfo);
    } else if (strName == _T("CircularProgressIndicator")) {
        auto* pGauge = dynamic_cast<CVizoCircularProgressIndicatorImpl*>(&element);
        const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementCircularProgress*>(&info);
        if (pGauge != nullptr && pInfo != nullptr)
            ConstructCircularProgress(*pGauge, *pInfo);
    } else if (strName == _T("LinearGauge")) {
        auto* pGauge = dynamic_cast<CVizoLinearGaugeImpl*>(&element);
        const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementLinear*>(&info);
        if (pGauge != nullptr && pInfo != nullptr)
            ConstructLinearGauge(*pGauge, *pInfo);
    } else if (strName == _T("NumericIndicator")) {
        auto* pGauge = dynamic_cast<CVizoNumericIndicatorImpl*>(&element);
        const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementNumeric*>(&info);
        if (pGauge != nullptr && pInfo != nullptr)
            ConstructNumericIndicator(*pGauge, *pInfo);
    }
}

// The order matters: scales come first because pointers, ranges and level bars refer to them by
// index. Sub-gauges follow once the gauge's own parts are in place.
void CVizoVisualConstructor::ConstructCircularGauge(CVizoCircularGaugeImpl& gauge,
                                                    const CVizoVisualInfo::XElementCircular& info) const
{
    const CString& strName = info.GetElementName();
    gauge.m_Colors = info.m_Colors;
    gauge.SetDirty();
    if (NamesAFont(info.m_textFormat))
        gauge.SetTextFormat(info.m_textFormat);
    gauge.m_dblCapSize = info.m_dblCapSize;
    gauge.SetDirty();
    // The shape area is taken over only for an element named CircularGauge whose scale is not
    // outside the frame. Knobs and clocks keep the value they were made with.
    if (strName == _T("CircularGauge") && !gauge.m_bScaleOutsideFrame) {
        gauge.m_bShapeArea = info.m_bShapeArea;
        gauge.SetDirty();
    }
    ConstructScales(gauge, info);

    // A knob has a single pointer, so only the first description is used and further ones are
    // ignored. With no description, or one of another type, the knob keeps its own pointer and
    // value.
    if (auto* pKnob = dynamic_cast<CVizoKnob*>(&gauge)) {
        const auto* pPointer = info.m_arPointers.GetSize() > 0
                                   ? dynamic_cast<const CVizoVisualInfo::XKnobPointer*>(info.m_arPointers[0])
                                   : nullptr;
        if (pPointer != nullptr) {
            pKnob->SetPointer(CVizoKnobPointer(pPointer->m_brFill, pPointer->m_brFillOutline, pPointer->m_nStyle,
                                               pPointer->m_dblOffsetFromCenter, pPointer->m_dblWidth),
                              FALSE);
            pKnob->SetValue(pPointer->m_dblValue, 0, 0, FALSE);
            CopyDataThemes(gauge, 0, *pPointer);
        }
    } else {
        auto* pClock = dynamic_cast<CVizoAnalogClock*>(&gauge);
        const int nPointers = static_cast<int>(info.m_arPointers.GetSize());
        // Counts the pointers that exist already and are changed in place; the rest are added. A
        // circular gauge with three descriptions modifies pointer 0 and adds two more, while a
        // clock with three modifies pointers 0, 1 and 2 and adds none.
        int nToModify = 1;
        if (pClock != nullptr) {
            nToModify = nPointers;
            // The third description needs a third hand to modify, so the second hand is switched
            // on before the loop. With two descriptions this call is not made.
            if (nPointers == 3)
                pClock->EnableSecondHand(TRUE);
        }
        for (int i = 0; i < nPointers; ++i) {
            const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XCircularPointer*>(info.m_arPointers[i]);
            if (pInfo == nullptr)
                continue;
            CVizoCircularGaugePointer pointer;
            pointer.m_brFill = pInfo->m_brFill;
            pointer.m_brFillOutline = pInfo->m_brFillOutline;
            pointer.m_dblSize = pInfo->m_dblSize;
            pointer.m_dblWidth = pInfo->m_dblWidth;
            pointer.m_bExtraLen = pInfo->m_bExtraLen;
            pointer.m_Style = pInfo->m_nStyle;
            if (i < nToModify)
                gauge.ModifyPointer(i, pointer, FALSE);
            else
                gauge.AddPointer(pointer, pInfo->m_nScale, FALSE);
            // Values in the description are applied to ordinary gauges only. A clock's hands take
            // their look from it, but not their position.
            if (pClock == nullptr)
                gauge.SetValue(pInfo->m_dblValue, i, 0, FALSE);
            CopyDataThemes(gauge, i, *pInfo);
        }
    }
    ConstructRangesAndLevelBars(gauge, info);

    // Sub-gauges may be circular and hold sub-gauges of their own, so this code can re-enter
    // itself through CreateGaugeElement. That method takes no depth, hence the count per thread.
    // With a limit of N, gauges at depths 0 to N-1 build their sub-gauges, and one at depth N is
    // built without any.
    if (t_nBuildDepth < CVizoVisualInfo::kMaxNesting) {
        ++t_nBuildDepth;
        auto* pClock = dynamic_cast<CVizoAnalogClock*>(&gauge);
        const auto* pClockInfo = dynamic_cast<const CVizoVisualInfo::XElementAnalogClock*>(&info);
        for (INT_PTR k = 0; k < info.m_arSubGauges.GetSize(); ++k) {
            const CVizoVisualInfo::XElement* pSubInfo = info.m_arSubGauges[k];
            const auto* pSubGaugeInfo = dynamic_cast<const CVizoVisualInfo::XGaugeElement*>(pSubInfo);
            // Skipped entries still advance k. The date index below therefore means a position in
            // the description's list, not a count of the sub-gauges made.
            if (pSubGaugeInfo == nullptr)
                continue;
            // The static_cast relies on CreateGaugeElement returning a gauge or null. An override
            // that returns another kind of visual object would break this line.
            auto* pSub = static_cast<CVizoGaugeImpl*>(CreateGaugeElement(*pSubInfo, nullptr));
            if (pSub == nullptr)
                continue;
            // Only the size is taken from the rectangle; the place comes from m_nPos and
            // m_ptOffset. A rectangle from (10, 20) to (110, 60) gives a size of 100 by 40,
            // wherever it lies.
            const RECT& r = pSubInfo->m_rect;
            gauge.AddSubGauge(pSub, pSubGaugeInfo->m_nPos, CVizoSize(r.right - r.left, r.bottom - r.top),
                              CVizoPoint(pSubGaugeInfo->m_ptOffset.x, pSubGaugeInfo->m_ptOffset.y), TRUE);
            // The clock's date indicator is the very object just added as a sub-gauge, not a
            // second one. It is set only when that sub-gauge is a numeric indicator.
            if (pClock != nullptr && pClockInfo != nullptr && pClockInfo->m_nDateIndex == k) {
                if (auto* pDate = dynamic_cast<CVizoNumericIndicatorImpl*>(pSub))
                    pClock->m_pDateIndicator = pDate;
            }
        }
        // Must balance the increment above. An early return from the loop would leave the count
        // raised, and later gauges on this thread would lose nesting levels.
        --t_nBuildDepth;
    }
    CopyThemes(gauge.m_arColorThemes, info.m_arColorThemes);
}

void CVizoVisualConstructor::ConstructCircularProgress(CVizoCircularProgressIndicatorImpl& gauge,
                                                       const CVizoVisualInfo::XElementCircularProgress& info) const
{
    gauge.SetColors(info.m_ProgressColors);
    gauge.SetOptions(info.m_Options);
    // The options are set first because this test reads them back from the gauge. In marquee style
    // the described range, step and value are not applied, while the text and themes still are.
    // Otherwise the range goes in before the value that lies on it.
    if (!gauge.GetOptions().m_bMarqueeStyle) {
        gauge.SetRange(info.m_dblStart, info.m_dblFinish);
        gauge.SetStep(info.m_dblStep);
        gauge.SetValue(info.m_dblValue, 0);
    }
    gauge.SetTextValue(info.m_strText);
    CopyThemes(gauge.m_arProgressColorThemes, info.m_arProgressColorThemes);
}

// Scales are built before pointers, ranges and level bars, which refer to them by index. Unlike
// the circular builder, this one adds a pointer for every usable description and modifies none in
// place.
void CVizoVisualConstructor::ConstructLinearGauge(CVizoLinearGaugeImpl& gauge,
                                                  const CVizoVisualInfo::XElementLinear& info) const
{
    gauge.SetColors(info.m_Colors);
    if (NamesAFont(info.m_textFormat))
        gauge.SetTextFormat(info.m_textFormat);
    gauge.SetVerticalOrientation(info.m_bIsVertical);
    ConstructScales(gauge, info);
    for (INT_PTR i = 0; i < info.m_arPointers.GetSize(); ++i) {
        const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XLinearPointer*>(info.m_arPointers[i]);
        if (pInfo == nullptr)
            continue;
        const CVizoLinearGaugePointer pointer(pInfo->m_brFill, pInfo->m_brFillOutline, pInfo->m_nStyle,
                                              pInfo->m_dblSize, pInfo->m_dblWidth, pInfo->m_nPosition);
        // The value and themes go to the index the gauge returned, not to the loop counter. If the
        // second of three pointers is refused, the third still gets its own value and themes.
        const int nData = gauge.AddPointer(pointer, pInfo->m_nScale, FALSE);
        if (nData < 0)
            continue;
        gauge.SetValue(pInfo->m_dblValue, nData, 0, FALSE);
        CopyDataThemes(gauge, nData, *pInfo);
    }
    ConstructRangesAndLevelBars(gauge, info);
    CopyThemes(gauge.m_arColorThemes, info.m_arColorThemes);
}

void CVizoVisualConstructor::ConstructNumericIndicator(CVizoNumericIndicatorImpl& gauge,
                                                       const CVizoVisualInfo::XElementNumeric& info) const
{
    gauge.SetStyle(info.m_nStyle);
    gauge.SetFormat(info.m_nFormat);
    gauge.SetColors(info.m_Colors);
    // Automatic sizing belongs to the described font, so it is applied only together with one.
    // Without a usable font the gauge keeps both its text format and its sizing setting.
    if (NamesAFont(info.m_textFormat)) {
        gauge.SetTextFormat(info.m_textFormat);
        gauge.SetTextFormatAutoSize(info.m_bTextFormatAutoSize);
    }
    gauge.SetCells(info.m_nCells);
    gauge.SetDecimals(info.m_nDecimals);
    gauge.SetSeparatorWidth(info.m_nSeparatorWidth);
    gauge.SetDrawSign(info.m_bDrawSign);
    gauge.SetDrawDecimalPoint(info.m_bDrawDecimalPoint);
    gauge.SetDrawLeadingZeros(info.m_bDrawLeadingZeros);
    // The value goes in after the format, cells, decimals and sign options that govern how it is
    // shown.
    gauge.SetValue(info.m_dblValue, FALSE, 0, 1);
    CopyThemes(gauge.m_arColorThemes, info.m_arColorThemes);
}

// Sets the brushes, opacity and flags shared by static gauges, then finds the kind by casting the
// object. Each kind also needs its matching description; on a mismatch only the shared part is
// applied.
void CVizoVisualConstructor::ConstructStaticGauge(CVizoStaticGaugeImpl& gauge,
                                                  const CVizoVisualInfo::XStaticGaugeElement& info) const
{
    gauge.SetFillBrush(info.m_brBack);
    gauge.SetOutlineBrush(info.m_brBackOutline);
    gauge.SetOpacity(info.m_dblOpacity, FALSE);
    gauge.SetDrawFlags(info.m_dwDrawFlags, FALSE);
    CopyThemes(gauge.m_arColorThemes, info.m_arColorThemes);

    if (auto* pColor = dynamic_cast<CVizoColorIndicatorImpl*>(&gauge)) {
        if (const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementColor*>(&info)) {
            // Starts from the gauge's present colours and replaces just the fill and its outline,
            // so other members of the colour set survive the SetColors call.
            CVizoColorIndicatorColors colors = pColor->GetColors();
            colors.m_brFill = pInfo->m_Colors.m_brFill;
            colors.m_brFillOutline = pInfo->m_Colors.m_brFillOutline;
            pColor->SetColors(colors);
            pColor->m_Style = pInfo->m_nStyle;
            pColor->m_bStretched = pInfo->m_bStretched;
            CopyThemes(pColor->m_arOwnThemes, pInfo->m_arOwnColorThemes);
        }
    } else if (auto* pText = dynamic_cast<CVizoTextGaugeImpl*>(&gauge)) {
        if (const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementText*>(&info)) {
            pText->SetTextBrush(pInfo->m_brText);
            if (NamesAFont(pInfo->m_textFormat))
                pText->SetTextFormat(pInfo->m_textFormat);
            // SetText takes a brush along with the text, so the described brush is passed again
            // here to keep the two calls in agreement.
            pText->SetText(pInfo->m_strText, pInfo->m_brText, FALSE);
            CopyThemes(pText->m_arOwnThemes, pInfo->m_arOwnColorThemes);
        }
    } else if (auto* pImage = dynamic_cast<CVizoImageGaugeImpl*>(&gauge)) {
        if (const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementImage*>(&info)) {
            pImage->SetImageAlign(pInfo->m_nAlignHorz, pInfo->m_nAlignVert, pInfo->m_bLockAspectRatio, FALSE);
            // ConstructImage fills an existing image object, so a local one is prepared from the
            // gauge's current image and then handed back through SetImage. ConstructImage is
            // virtual, so an application can change how the image is loaded.
            CVizoImage image = pImage->GetImage();
            ConstructImage(image, pInfo->m_Image);
            pImage->SetImage(image, FALSE);
        }
    } else if (auto* pSwitch = dynamic_cast<CVizoSwitchImpl*>(&gauge)) {
        if (const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementSwitch*>(&info)) {
            pSwitch->SetColors(pInfo->m_Colors, FALSE);
            // The style and label fields are assigned directly, which is why SetDirty is called by
            // hand after them.
            pSwitch->m_nStyle = pInfo->m_nStyle;
            pSwitch->SetDirty();
            pSwitch->SetLabelTextFormat(pInfo->m_textFormat, FALSE);
            pSwitch->m_strLabelOff = pInfo->m_strLabelOff;
            pSwitch->m_strLabelOn = pInfo->m_strLabelOn;
            pSwitch->m_bDrawLabels = pInfo->m_bDrawLabel;
            pSwitch->SetDirty();
            pSwitch->SetOn(pInfo->m_bValue, FALSE, FALSE);
            pSwitch->SetAnimationTime(pInfo->m_nAnimationTime);
            CopyThemes(pSwitch->m_arColorThemes, pInfo->m_arOwnColorThemes);
        }
    } else if (auto* pFrame = dynamic_cast<CVizoStaticFrameImpl*>(&gauge)) {
        if (const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementFrame*>(&info)) {
            pFrame->SetFrameStrokeStyle(pInfo->m_strokeStyle, FALSE);
            pFrame->SetFrameSize(pInfo->m_dblFrameSize, FALSE);
            pFrame->SetCornerRadius(pInfo->m_dblCornerRadius, FALSE);
        }
    }
}

namespace {

// A class named by data is used only when it is of the expected family.
CRuntimeClass* ControlClassOf(const CString& strName, const CRuntimeClass* pBase)
{
    // An empty name gives null, the same result as an unknown or unsuitable class. Callers cannot
    // tell these cases apart and do not need to.
    if (strName.IsEmpty())
        return nullptr;
    CRuntimeClass* pClass = CRuntimeClass::FromName(static_cast<LPCTSTR>(strName));
    // IsDerivedFrom also accepts the base class itself. For a grid, CVizoGridCtrl and classes
    // derived from it pass, while another CWnd class gives null, although ControlHost would accept
    // it.
    return pClass != nullptr && pClass->IsDerivedFrom(pBase) ? pClass : nullptr;
}

} // namespace

// Checks the description before creating anything, so a mismatch gives null and not a
// half-configured object as with gauges. Charts are not made here; they have CreateChartElement.
CVizoBaseVisualObject* CVizoVisualConstructor::CreateControlElement(const CVizoVisualInfo::XElement& info,
                                                                    CVizoVisualContainer* /*pContainer*/) const
{
    const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XControlElement*>(&info);
    if (pInfo == nullptr)
        return nullptr;
    const CString& strName = info.GetElementName();
    CVizoWndHostVisualObject* pObject = nullptr;
    // A null class from ControlClassOf does not stop the creation. The host object is still made
    // and configured, just without a class taken from the description.
    if (strName == _T("ControlHost"))
        pObject = new CVizoWndHostVisualObject(nullptr, ControlClassOf(pInfo->m_strRTCControlName, RUNTIME_CLASS(CWnd)));
    else if (strName == _T("ControlEdit"))
        pObject = new CVizoEditVisualObject(nullptr, ControlClassOf(pInfo->m_strRTCControlName, RUNTIME_CLASS(CVizoEdit)));
    else if (strName == _T("ControlGrid"))
        pObject = new CVizoGridVisualObject(nullptr,
                                            ControlClassOf(pInfo->m_strRTCControlName, RUNTIME_CLASS(CVizoGridCtrl)));
    if (pObject != nullptr)
        ConstructControlElement(*pObject, info);
    return pObject;
}

void CVizoVisualConstructor::ConstructControlElement(CVizoWndHostVisualObject& element,
                                                     const CVizoVisualInfo::XElement& info) const
{
    const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XControlElement*>(&info);
    if (pInfo == nullptr)
        return;
    ConstructBaseElement(element, info);
    element.SetTextFormat(pInfo->m_textFormat, FALSE);
    // Edits and grids are hosts too, so they are tested before the general host branch. An edit
    // whose description is of another type stops here with just the base settings and text format;
    // it does not fall through to the host colours.
    if (auto* pEdit = dynamic_cast<CVizoEditVisualObject*>(&element)) {
        if (const auto* pEditInfo = dynamic_cast<const CVizoVisualInfo::XElementControlEdit*>(&info)) {
            CopyThemes(pEdit->m_arEditThemes, pEditInfo->m_arColorThemes);
            pEdit->SetEditColors(pEditInfo->m_Colors);
            pEdit->SetText(pEditInfo->m_strText);
        }
    } else if (auto* pGrid = dynamic_cast<CVizoGridVisualObject*>(&element)) {
        if (const auto* pGridInfo = dynamic_cast<const CVizoVisualInfo::XElementControlGrid*>(&info)) {
            // CopyThemes would clear the target, so an empty list is not copied and the grid keeps
            // the themes it has. The edit above has no such test and takes over an empty list as
            // it is.
            if (pGridInfo->m_arColorThemes.GetSize() > 0)
                CopyThemes(pGrid->m_arGridThemes, pGridInfo->m_arColorThemes);
            pGrid->SetGridColors(pGridInfo->m_Colors);
        }
    } else if (const auto* pHostInfo = dynamic_cast<const CVizoVisualInfo::XElementControlHost*>(&info)) {
        // The collector records a host's colours; dropping them here would
        // lose them on every save and load.
        CopyThemes(element.m_arColorThemes, pHostInfo->m_arColorThemes);
        element.SetColors(pHostInfo->m_Colors);
    }
}

CVizoBaseVisualObject* CVizoVisualConstructor::CreateChartElement(const CVizoVisualInfo::XElement& info) const
{
    // Tested before the allocation, since ConstructChart would return without a result and leave
    // an unconfigured chart to be handed to the caller.
    if (dynamic_cast<const CVizoVisualInfo::XElementChart*>(&info) == nullptr)
        return nullptr;
    auto* pChart = new CVizoChartVisualObject;
    ConstructChart(*pChart, info);
    return pChart;
}

// Repeats the type test because it can also be called on an existing chart. Base settings and
// themes go first, then the chart type, and the colours last.
void CVizoVisualConstructor::ConstructChart(CVizoChartVisualObject& chart, const CVizoVisualInfo::XElement& info) const
{
    const auto* pInfo = dynamic_cast<const CVizoVisualInfo::XElementChart*>(&info);
    if (pInfo == nullptr)
        return;
    ConstructBaseElement(chart, info);
    CopyThemes(chart.m_arColorThemes, pInfo->m_arColorThemes);
    chart.SetChartType(pInfo->m_nCategory, pInfo->m_nType, FALSE, TRUE);
    // Selects the theme before the described brushes are laid over it. In the reverse order the
    // theme would be applied on top of them.
    chart.SetColors(pInfo->m_nTheme, pInfo->m_bThemeVM);
    // Empty brushes keep the theme's: a collected chart records none.
    chart.GetColors().CopyBrushes(pInfo->m_Colors, TRUE, FALSE);
}
