// The visual collector's gauges, charts and hosted windows.
#include "VizoVisualCollector.h"

#include <vector>

#include "VizoAnalogClock.h"
#include "VizoCircularGaugeImpl.h"
#include "VizoCircularProgressIndicatorImpl.h"
#include "VizoColorIndicatorImpl.h"
#include "VizoImageGaugeImpl.h"
#include "VizoKnob.h"
#include "VizoKnobPointer.h"
#include "VizoLinearGaugeImpl.h"
#include "VizoLinearGaugePointer.h"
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

// Replaces the target's content with the source themes in the same order, so a theme index means
// the same in the object and in its description. An empty source leaves an empty list.
template <typename Colors>
void CopyThemes(CArray<Colors>& target, const std::vector<Colors>& source)
{
    target.RemoveAll();
    for (const Colors& colors : source)
        target.Add(colors);
}

// Fills what circular and linear scales have in common, reading through the gauge's getters by
// scale index. The caller allocates the description, adds the fields of its own kind and puts it
// into the list, so the index must be one the gauge has.
void CollectScaleCommon(const CVizoGaugeImpl& gauge, int nScale, CVizoVisualInfo::XGaugeScale& info)
{
    info.m_dblStart = gauge.GetStart(nScale);
    info.m_dblFinish = gauge.GetFinish(nScale);
    info.m_dblStep = gauge.GetStep(nScale);
    info.m_strLabelFormat = gauge.GetTextLabelFormat(nScale);
    // The flag in the tick mark getters selects the kind: FALSE reads the minor marks, TRUE the
    // major ones. Each pair of lines must keep that match with the field it fills.
    info.m_dblMinorTickMarkSize = gauge.GetTickMarkSize(FALSE, nScale);
    info.m_dblMajorTickMarkSize = gauge.GetTickMarkSize(TRUE, nScale);
    info.m_dblMajorTickMarkStep = gauge.GetMajorTickMarkStep(nScale);
    info.m_brFill = gauge.GetScaleFillBrush(nScale);
    info.m_brFillOutline = gauge.GetScaleFillOutlineBrush(nScale);
    info.m_brText = gauge.GetScaleTextBrush(nScale);
    info.m_brTickmarkMinor = gauge.GetTickMarkBrush(FALSE, nScale);
    info.m_brTickmarkMajor = gauge.GetTickMarkBrush(TRUE, nScale);
    info.m_brTickmarkMinorOutline = gauge.GetTickMarkOutlineBrush(FALSE, nScale);
    info.m_brTickmarkMajorOutline = gauge.GetTickMarkOutlineBrush(TRUE, nScale);
    info.m_dblOffsetFromFrame = gauge.GetOffsetFromFrame(nScale);
    info.m_MinorTickMarkStyle = gauge.GetTickMarkStyle(FALSE, nScale);
    info.m_MajorTickMarkStyle = gauge.GetTickMarkStyle(TRUE, nScale);
    info.m_MinorTickMarkPosition = gauge.GetMinorTickMarkPosition(nScale);
    // The themes have no getter on the gauge and are read from the scale object, which may be
    // null; the theme list then stays as it was.
    if (const CVizoGaugeScaleObject* pScale = gauge.GetScale(nScale))
        CopyThemes(info.m_arColorThemes, pScale->m_Themes.m_arColorThemes);
}

// The range description type is a template parameter because circular and linear gauges each have
// their own, though the fields filled here are the same. Level bars use one type for both.
template <typename RangeInfo>
void CollectRangesAndLevelBars(const CVizoGaugeImpl& gauge, CVizoVisualInfo::XGaugeElement& info)
{
    for (int i = 0; i < gauge.GetColoredRangeCount(); ++i) {
        const CVizoGaugeColoredRangeObject* pRange = gauge.GetColoredRange(i);
        if (pRange == nullptr)
            continue;
        auto* pInfo = new RangeInfo;
        // The scale is stored as a number, not a pointer. It stays meaningful because the callers
        // describe the gauge's scales in order without leaving any out.
        pInfo->m_nScale = pRange->m_nScale;
        pInfo->m_dblStartValue = pRange->m_dblStartValue;
        pInfo->m_dblFinishValue = pRange->m_dblFinishValue;
        pInfo->m_dblStartWidth = pRange->m_dblStartWidth;
        pInfo->m_dblFinishWidth = pRange->m_dblFinishWidth;
        pInfo->m_dblOffsetFromFrame = pRange->m_dblOffsetFromFrame;
        pInfo->m_brFill = pRange->m_brFill;
        pInfo->m_brFillOutline = pRange->m_brFillOutline;
        pInfo->m_brTickmark = pRange->m_brTickmark;
        pInfo->m_brTickmarkOutline = pRange->m_brTickmarkOutline;
        pInfo->m_brText = pRange->m_brText;
        CopyThemes(pInfo->m_arColorThemes, pRange->m_Themes.m_arColorThemes);
        info.m_arRanges.Add(pInfo);
    }
    for (int i = 0; i < gauge.GetLevelBarCount(); ++i) {
        const CVizoGaugeLevelBarObject* pBar = gauge.GetLevelBar(i);
        if (pBar == nullptr)
            continue;
        // Unlike the ranges, a bar carries a value beside its look, along with a separate brush
        // for the value part.
        auto* pInfo = new CVizoVisualInfo::XGaugeLevelBar;
        pInfo->m_nScale = pBar->m_nScale;
        pInfo->m_dblLevelValue = pBar->m_dblValue;
        pInfo->m_dblWidth = pBar->m_dblWidth;
        pInfo->m_dblOffsetFromFrame = pBar->m_dblOffsetFromFrame;
        pInfo->m_nStyle = pBar->m_Style;
        pInfo->m_brFill = pBar->m_brFill;
        pInfo->m_brFillOutline = pBar->m_brFillOutline;
        pInfo->m_brValue = pBar->m_brValue;
        CopyThemes(pInfo->m_arColorThemes, pBar->m_Themes.m_arColorThemes);
        info.m_arLevelBars.Add(pInfo);
    }
}

// Fills the part shared by knob pointers, needles and linear pointers. With bValue FALSE the value
// field is left at its initial setting, while the scale, brushes and themes are still copied.
void CollectDataCommon(const CVizoGaugeDataObject& data, BOOL bValue, CVizoVisualInfo::XGaugeData& info)
{
    info.m_nScale = data.m_nScale;
    if (bValue)
        info.m_dblValue = data.GetValue();
    info.m_brFill = data.m_brFill;
    info.m_brFillOutline = data.m_brFillOutline;
    CopyThemes(info.m_arColorThemes, data.m_Themes.m_arColorThemes);
}

// How deep the sub-gauge collector is on this thread.
thread_local int t_nCollectDepth = 0;

} // namespace

// Tries the gauge families in a fixed order: progress indicator, circular with its knob and clock
// variants, linear, numeric, then the static kinds. A match allocates its description, fills the
// shared part through CollectGaugeBase and adds its own fields. Circular gauges call back into
// this method for their sub-gauges, so any kind handled here can also be nested. The result
// belongs to the caller and is null for a gauge of another class.
CVizoVisualInfo::XElement* CVizoVisualCollector::CollectGaugeElement(const CVizoGaugeImpl& element) const
{
    using X = CVizoVisualInfo;
    // The progress indicator first: it is a circular gauge too.
    if (const auto* pProgress = dynamic_cast<const CVizoCircularProgressIndicatorImpl*>(&element)) {
        auto* pInfo = new X::XElementCircularProgress;
        CollectGaugeBase(element, *pInfo);
        pInfo->m_ProgressColors = pProgress->GetColors();
        pInfo->m_Options = pProgress->GetOptions();
        // In marquee style there is no progress to keep, so range, step and value stay at their
        // initial settings.
        if (!pProgress->GetOptions().m_bMarqueeStyle) {
            // The qualified names call the base gauge's versions for scale 0 directly, bypassing
            // anything the progress class declares under the same names.
            pInfo->m_dblStart = pProgress->CVizoGaugeImpl::GetStart(0);
            pInfo->m_dblFinish = pProgress->CVizoGaugeImpl::GetFinish(0);
            pInfo->m_dblStep = pProgress->GetStep(FALSE);
            pInfo->m_dblValue = pProgress->GetValue();
        }
        pInfo->m_strText = pProgress->GetTextValue();
        CopyThemes(pInfo->m_arProgressColorThemes, pProgress->m_arProgressColorThemes);
        return pInfo;
    }
    if (const auto* pCircular = dynamic_cast<const CVizoCircularGaugeImpl*>(&element)) {
        // Knob and clock are circular gauges with their own description types, both usable as the
        // circular one. Choosing the type up front lets a single path fill all three.
        const auto* pKnob = dynamic_cast<const CVizoKnob*>(&element);
        const auto* pClock = dynamic_cast<const CVizoAnalogClock*>(&element);
        X::XElementCircular* pInfo = pKnob != nullptr    ? new X::XElementKnob
                                     : pClock != nullptr ? new X::XElementAnalogClock
                                                         : new X::XElementCircular;
        CollectGaugeBase(element, *pInfo);
        pInfo->m_Colors = pCircular->m_Colors;
        pInfo->m_textFormat.CopyFrom(pCircular->GetTextFormat());
        pInfo->m_dblCapSize = pCircular->m_dblCapSize;
        // The shape area flag is taken over for the plain circular gauge only; knobs and clocks
        // keep the initial value.
        if (pKnob == nullptr && pClock == nullptr)
            pInfo->m_bShapeArea = pCircular->m_bShapeArea;
        // No scale is left out, so position i in the description matches scale i of the gauge,
        // which the scale numbers in pointers, ranges and level bars rely on.
        for (int i = 0; i < pCircular->GetScaleCount(); ++i) {
            auto* pScale = new X::XCircularScale;
            CollectScaleCommon(element, i, *pScale);
            pScale->m_dblStartAngle = pCircular->GetStartAngle(i);
            pScale->m_dblFinishAngle = pCircular->GetFinishAngle(i);
            pScale->m_bRotateLabels = pCircular->IsRotateLabels(i);
            pScale->m_bEquidistantLabels = pCircular->IsEquidistantLabels(i);
            pScale->m_bIsClosed = pCircular->IsClosed(i);
            pScale->m_bDrawLastTickMark = pCircular->IsDrawLastTickMark(i);
            pScale->m_bAnimationThroughStart = pCircular->IsAnimationThroughStart(i);
            pInfo->m_arScales.Add(pScale);
        }
        // Data objects that are empty or neither a knob pointer nor a needle are passed over. The
        // knob pointer is tested first, so that it would keep its own description type even if it
        // were a needle by inheritance.
        for (int i = 0; i < element.GetDataCount(); ++i) {
            const CVizoGaugeDataObject* pData = element.GetGaugeData(i);
            if (pData == nullptr)
                continue;
            if (const auto* pKnobPointer = dynamic_cast<const CVizoKnobPointer*>(pData)) {
                auto* pPointer = new X::XKnobPointer;
                pPointer->m_dblOffsetFromCenter = pKnobPointer->m_dblOffsetFromCenter;
                pPointer->m_dblWidth = pKnobPointer->m_dblWidth;
                pPointer->m_nStyle = pKnobPointer->m_Style;
                CollectDataCommon(*pData, TRUE, *pPointer);
                pInfo->m_arPointers.Add(pPointer);
            } else if (const auto* pNeedle = dynamic_cast<const CVizoCircularGaugePointer*>(pData)) {
                auto* pPointer = new X::XCircularPointer;
                pPointer->m_dblSize = pNeedle->m_dblSize;
                pPointer->m_dblWidth = pNeedle->m_dblWidth;
                pPointer->m_bExtraLen = pNeedle->m_bExtraLen;
                pPointer->m_nStyle = pNeedle->m_Style;
                // The clock's hands show the time, not a value.
                CollectDataCommon(*pData, pClock == nullptr, *pPointer);
                pInfo->m_arPointers.Add(pPointer);
            }
        }
        // Runs after the scales and pointers, though it depends on neither; it reads straight from
        // the gauge and adds to separate lists.
        CollectRangesAndLevelBars<X::XCircularColoredRange>(element, *pInfo);
        // The depth is kept in a per-thread counter because the method has no parameter for it. At
        // the limit a gauge is still described, but without sub-gauges. If the limit were 2, the
        // outermost gauge would enter with 0, its sub-gauges with 1, and theirs with 2, so those
        // last ones would list none.
        if (t_nCollectDepth < X::kMaxNesting) {
            // Must be matched by the decrement after the loop. The loop body leaves an iteration
            // with continue and never returns; a return added in between would leave the count
            // raised for later collections on this thread.
            ++t_nCollectDepth;
            for (CVizoGaugeImpl* pSub : pCircular->m_arSubGauges) {
                if (pSub == nullptr)
                    continue;
                // The recursion goes through the virtual method, so a derived collector's override
                // also sees the sub-gauges. A gauge without a description gives null and takes no
                // place in the list.
                X::XElement* pSubInfo = CollectGaugeElement(*pSub);
                if (pSubInfo == nullptr)
                    continue;
                // Counted among the sub-gauges written, which is what is read back.
                if (pClock != nullptr && pSub == pClock->m_pDateIndicator &&
                    static_cast<X::XElementAnalogClock*>(pInfo)->m_nDateIndex < 0 &&
                    dynamic_cast<const CVizoNumericIndicatorImpl*>(pSub) != nullptr)
                    static_cast<X::XElementAnalogClock*>(pInfo)->m_nDateIndex =
                        static_cast<int>(pInfo->m_arSubGauges.GetSize());
                // Has to follow the date index step, which takes the list's size before the add as
                // the position of this entry. If the clock's first sub-gauge has no description
                // and the second is the date indicator, the index becomes 0, not 1.
                pInfo->m_arSubGauges.Add(pSubInfo);
            }
            --t_nCollectDepth;
        }
        // These are the themes of the gauge as a whole; scales, pointers, ranges and level bars
        // each brought their own lists above.
        CopyThemes(pInfo->m_arColorThemes, pCircular->m_arColorThemes);
        return pInfo;
    }
    if (const auto* pLinear = dynamic_cast<const CVizoLinearGaugeImpl*>(&element)) {
        auto* pInfo = new X::XElementLinear;
        CollectGaugeBase(element, *pInfo);
        pInfo->m_Colors = pLinear->GetColors();
        pInfo->m_textFormat.CopyFrom(pLinear->GetTextFormat());
        pInfo->m_bIsVertical = pLinear->IsVerticalOrientation();
        // As with the circular gauge, every scale is described, so the numbers stored in pointers
        // and ranges keep their meaning. A linear scale needs nothing beyond the common fields.
        for (int i = 0; i < pLinear->GetScaleCount(); ++i) {
            auto* pScale = new X::XLinearScale;
            CollectScaleCommon(element, i, *pScale);
            pInfo->m_arScales.Add(pScale);
        }
        for (int i = 0; i < element.GetDataCount(); ++i) {
            // One cast filters both empty slots and data objects of other kinds, so the pointer
            // list may be shorter than the gauge's data list.
            const auto* pData = dynamic_cast<const CVizoLinearGaugePointer*>(element.GetGaugeData(i));
            if (pData == nullptr)
                continue;
            auto* pPointer = new X::XLinearPointer;
            pPointer->m_dblSize = pData->m_dblSize;
            pPointer->m_dblWidth = pData->m_dblWidth;
            pPointer->m_nStyle = pData->m_Style;
            pPointer->m_nPosition = pData->m_Position;
            CollectDataCommon(*pData, TRUE, *pPointer);
            pInfo->m_arPointers.Add(pPointer);
        }
        CollectRangesAndLevelBars<X::XLinearColoredRange>(element, *pInfo);
        CopyThemes(pInfo->m_arColorThemes, pLinear->m_arColorThemes);
        return pInfo;
    }
    if (const auto* pNumeric = dynamic_cast<const CVizoNumericIndicatorImpl*>(&element)) {
        auto* pInfo = new X::XElementNumeric;
        CollectGaugeBase(element, *pInfo);
        pInfo->m_Colors = pNumeric->GetColors();
        // Has to come before the size correction below, since copying the format afterwards would
        // overwrite the corrected size. With auto size off, or no requested size above zero, the
        // copied size stands.
        pInfo->m_textFormat.CopyFrom(pNumeric->GetTextFormat());
        pInfo->m_bTextFormatAutoSize = pNumeric->IsTextFormatAutoSize();
        // The size asked for, not the one fitted to the cells.
        if (pInfo->m_bTextFormatAutoSize && pNumeric->m_fTextFormatSize > 0.0f)
            pInfo->m_textFormat.SetFontSize(pNumeric->m_fTextFormatSize);
        pInfo->m_nStyle = pNumeric->GetStyle();
        pInfo->m_nFormat = pNumeric->GetFormat();
        pInfo->m_nCells = pNumeric->GetCells();
        pInfo->m_nDecimals = pNumeric->GetDecimals();
        pInfo->m_nSeparatorWidth = pNumeric->GetSeparatorWidth();
        pInfo->m_bDrawSign = pNumeric->IsDrawSign();
        pInfo->m_bDrawDecimalPoint = pNumeric->IsDrawDecimalPoint();
        pInfo->m_bDrawLeadingZeros = pNumeric->IsDrawLeadingZeros();
        // A numeric indicator is stored with a single value, the one at index 0.
        pInfo->m_dblValue = element.GetValue(0);
        CopyThemes(pInfo->m_arColorThemes, pNumeric->m_arColorThemes);
        return pInfo;
    }
    // What remains is the static family. A gauge that is not part of it has no description.
    const auto* pStatic = dynamic_cast<const CVizoStaticGaugeImpl*>(&element);
    if (pStatic == nullptr)
        return nullptr;
    // Set by the branch that matches, so the shared static fields can be filled once after the
    // chain. Nothing has been allocated when the last branch returns null, so there is nothing to
    // free there.
    X::XStaticGaugeElement* pInfo = nullptr;
    if (const auto* pColor = dynamic_cast<const CVizoColorIndicatorImpl*>(&element)) {
        auto* p = new X::XElementColor;
        p->m_Colors = pColor->m_Colors;
        p->m_nStyle = pColor->m_Style;
        p->m_bStretched = pColor->m_bStretched;
        // Static gauges have two theme lists: this one holds the colours of the particular kind,
        // while the general gauge colours are added after the chain. Text and switch follow the
        // same split; images and frames have just the general list.
        CopyThemes(p->m_arOwnColorThemes, pColor->m_arOwnThemes);
        pInfo = p;
    } else if (const auto* pText = dynamic_cast<const CVizoTextGaugeImpl*>(&element)) {
        auto* p = new X::XElementText;
        p->m_brText = pText->GetTextBrush();
        p->m_textFormat.CopyFrom(pText->GetTextFormat());
        p->m_strText = pText->GetText();
        CopyThemes(p->m_arOwnColorThemes, pText->m_arOwnThemes);
        pInfo = p;
    } else if (const auto* pImage = dynamic_cast<const CVizoImageGaugeImpl*>(&element)) {
        auto* p = new X::XElementImage;
        p->m_nAlignHorz = pImage->GetHorzAlign();
        p->m_nAlignVert = pImage->GetVertAlign();
        p->m_bLockAspectRatio = pImage->IsAspectRatioLocked();
        // Follows the image option like all other images, so without it the element keeps its
        // alignment but names no image.
        CollectImage(pImage->GetImage(), p->m_Image);
        pInfo = p;
    } else if (const auto* pSwitch = dynamic_cast<const CVizoSwitchImpl*>(&element)) {
        auto* p = new X::XElementSwitch;
        p->m_Colors = pSwitch->GetColors();
        p->m_nStyle = pSwitch->m_nStyle;
        p->m_textFormat.CopyFrom(pSwitch->GetLabelTextFormat());
        p->m_strLabelOff = pSwitch->m_strLabelOff;
        p->m_strLabelOn = pSwitch->m_strLabelOn;
        p->m_bDrawLabel = pSwitch->m_bDrawLabels;
        p->m_bValue = pSwitch->IsOn();
        p->m_nAnimationTime = pSwitch->GetAnimationTime();
        // The switch's list is read through the switch pointer and the general one below through
        // the static gauge pointer. The pointer's type decides which member is meant, so the two
        // expressions are not interchangeable.
        CopyThemes(p->m_arOwnColorThemes, pSwitch->m_arColorThemes);
        pInfo = p;
    } else if (const auto* pFrame = dynamic_cast<const CVizoStaticFrameImpl*>(&element)) {
        auto* p = new X::XElementFrame;
        p->m_strokeStyle.CopyFrom(pFrame->GetFrameStrokeStyle());
        p->m_dblFrameSize = pFrame->GetFrameSize();
        p->m_dblCornerRadius = pFrame->GetCornerRadius();
        pInfo = p;
    } else {
        return nullptr;
    }
    // Called after the chain here, unlike in the families above, because the concrete description
    // exists only once a branch has chosen it.
    CollectGaugeBase(element, *pInfo);
    pInfo->m_brBack = pStatic->GetFillBrush();
    pInfo->m_brBackOutline = pStatic->GetOutlineBrush();
    pInfo->m_dblOpacity = pStatic->GetOpacity();
    pInfo->m_dwDrawFlags = pStatic->GetDrawFlags();
    // Appends without clearing, which is enough because the description was created in this call
    // and nothing above fills this list.
    for (const CVizoGaugeColors& colors : pStatic->m_arColorThemes)
        pInfo->m_arColorThemes.Add(colors);
    return pInfo;
}

// Extends CollectBaseElement with the frame size, the interaction flag, the tooltip and the
// placement used when the gauge sits inside another one.
void CVizoVisualCollector::CollectGaugeBase(const CVizoGaugeImpl& element, CVizoVisualInfo::XElement& info) const
{
    CollectBaseElement(element, info);
    // The parameter is the general element type, so the description is tested before the gauge
    // fields are written. One that is not a gauge description gets the base part only.
    auto* pInfo = dynamic_cast<CVizoVisualInfo::XGaugeElement*>(&info);
    if (pInfo == nullptr)
        return;
    pInfo->m_nFrameSize = element.m_nFrameSize;
    pInfo->m_bIsInteractive = element.IsInteractive();
    pInfo->m_strToolTip = element.GetToolTip();
    pInfo->m_strDescription = element.GetToolTipDescription();
    pInfo->m_nPos = element.m_nSubGaugePos;
    // The casts drop the fraction towards zero, so an offset of 7.9 is stored as 7 and one of -7.9
    // as -7.
    pInfo->m_ptOffset = CPoint(static_cast<int>(element.m_ptSubGaugeOffset.x),
                               static_cast<int>(element.m_ptSubGaugeOffset.y));
}

// Edits and grids have their own descriptions; any other hosted window becomes a general host
// element, so the result is never null. The caller owns it.
CVizoVisualInfo::XElement* CVizoVisualCollector::CollectControlElement(const CVizoWndHostVisualObject& element) const
{
    using X = CVizoVisualInfo;
    // The control's class is recorded only when it is not the family's own.
    auto controlClass = [&element](const CRuntimeClass* pDefault) {
        // An existing window is asked for its actual class, which may be derived from the declared
        // one. Without a window, the class the host names is used. The cast serves only to call
        // GetHostedWindow from a const method.
        CWnd* pWnd = const_cast<CVizoWndHostVisualObject&>(element).GetHostedWindow();
        const CRuntimeClass* pClass = pWnd != nullptr ? pWnd->GetRuntimeClass() : element.GetWindowClass();
        // An empty name covers two cases: the standard class and no class at all. A plain
        // CVizoEdit in an edit element thus leaves the name empty, while a class derived from it
        // is stored by name.
        return pClass != nullptr && pClass != pDefault ? CString(pClass->m_lpszClassName) : CString();
    };
    if (const auto* pEdit = dynamic_cast<const CVizoEditVisualObject*>(&element)) {
        auto* pInfo = new X::XElementControlEdit;
        CollectControlBase(element, *pInfo);
        pInfo->m_strRTCControlName = controlClass(RUNTIME_CLASS(CVizoEdit));
        pInfo->m_Colors = pEdit->GetEditColors();
        pInfo->m_strText = pEdit->GetText();
        CopyThemes(pInfo->m_arColorThemes, pEdit->m_arEditThemes);
        return pInfo;
    }
    if (const auto* pGrid = dynamic_cast<const CVizoGridVisualObject*>(&element)) {
        auto* pInfo = new X::XElementControlGrid;
        CollectControlBase(element, *pInfo);
        pInfo->m_strRTCControlName = controlClass(RUNTIME_CLASS(CVizoGridCtrl));
        pInfo->m_Colors = pGrid->GetGridColors();
        CopyThemes(pInfo->m_arColorThemes, pGrid->m_arGridThemes);
        return pInfo;
    }
    // No control class is recorded for a general host, as there is no family class to compare it
    // with; colours, themes and the shared part are kept.
    auto* pInfo = new X::XElementControlHost;
    CollectControlBase(element, *pInfo);
    pInfo->m_Colors = element.GetColors();
    CopyThemes(pInfo->m_arColorThemes, element.m_arColorThemes);
    return pInfo;
}

// Adds the text format to the base part. As with gauges, the description's type is tested first,
// so one that is not a control description gets the base part alone.
void CVizoVisualCollector::CollectControlBase(const CVizoWndHostVisualObject& element,
                                              CVizoVisualInfo::XElement& info) const
{
    CollectBaseElement(element, info);
    if (auto* pInfo = dynamic_cast<CVizoVisualInfo::XControlElement*>(&info))
        pInfo->m_textFormat.CopyFrom(element.GetTextFormat());
}

// Takes the general object type and does its own cast, so a wrong kind gives null instead of a bad
// description. Category, type and colours are recorded; the chart's data is not.
CVizoVisualInfo::XElement* CVizoVisualCollector::CollectChartElement(const CVizoBaseVisualObject& element) const
{
    const auto* pChart = dynamic_cast<const CVizoChartVisualObject*>(&element);
    if (pChart == nullptr)
        return nullptr;
    auto* pInfo = new CVizoVisualInfo::XElementChart;
    CollectBaseElement(element, *pInfo);
    pInfo->m_nCategory = pChart->GetChartCategory();
    pInfo->m_nType = pChart->GetChartType();
    // The theme is stored as its type, next to a flag that tells whether the colours come from the
    // visual manager; the full colour sets follow as a list.
    pInfo->m_nTheme = pChart->m_Colors.GetThemeType();
    pInfo->m_bThemeVM = pChart->m_Colors.m_bVisualManagerColors;
    CopyThemes(pInfo->m_arColorThemes, pChart->m_arColorThemes);
    return pInfo;
}
