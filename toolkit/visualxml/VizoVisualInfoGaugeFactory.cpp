// The gauge, pointer, chart and hosted-window kinds of the element factory.
#include "VizoVisualInfo.h"

#include "VizoVisualInfoCircular.h"
#include "VizoVisualInfoControls.h"
#include "VizoVisualInfoLinear.h"
#include "VizoVisualInfoStatic.h"

// Compares the name exactly and case-sensitively, then hands the caller a new default-built object
// to own; "knob" finds nothing where "Knob" does.
CVizoVisualInfo::XElement* CVizoVisualInfo::XElement::CreateGaugeFromName(const CString& strName)
{
    if (strName == _T("CircularGauge"))
        return new XElementCircular;
    if (strName == _T("Knob"))
        return new XElementKnob;
    if (strName == _T("AnalogClock"))
        return new XElementAnalogClock;
    if (strName == _T("CircularProgressIndicator"))
        return new XElementCircularProgress;
    if (strName == _T("LinearGauge"))
        return new XElementLinear;
    if (strName == _T("NumericIndicator"))
        return new XElementNumeric;
    if (strName == _T("ColorIndicator"))
        return new XElementColor;
    if (strName == _T("TextIndicator"))
        return new XElementText;
    if (strName == _T("Image"))
        return new XElementImage;
    if (strName == _T("Switch"))
        return new XElementSwitch;
    if (strName == _T("Frame"))
        return new XElementFrame;
    // A null result means the name is no gauge kind. "Chart", for example, passes all the tests
    // above and is matched in CreateControlFromName instead.
    return nullptr;
}

// Works like CreateGaugeFromName for a disjoint set of names, so the order in which the two are
// asked does not change the result.
CVizoVisualInfo::XElement* CVizoVisualInfo::XElement::CreateControlFromName(const CString& strName)
{
    if (strName == _T("Chart"))
        return new XElementChart;
    if (strName == _T("ControlHost"))
        return new XElementControlHost;
    if (strName == _T("ControlEdit"))
        return new XElementControlEdit;
    if (strName == _T("ControlGrid"))
        return new XElementControlGrid;
    return nullptr;
}

// Covers the pointer data kinds. "PointerLinear" is also the name XLinearPointer gives its base
// and the one XElementLinear::FromTag tests for, so the three places have to change together.
CVizoVisualInfo::XData* CVizoVisualInfo::XData::CreateGaugeDataFromName(const CString& strName)
{
    if (strName == _T("PointerCircular"))
        return new XCircularPointer;
    if (strName == _T("PointerKnob"))
        return new XKnobPointer;
    if (strName == _T("PointerLinear"))
        return new XLinearPointer;
    return nullptr;
}
