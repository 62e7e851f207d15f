// The gauge, pointer, chart and hosted-window kinds of the element factory.
#include "VizoVisualInfo.h"

CVizoVisualInfo::XElement* CVizoVisualInfo::XElement::CreateGaugeFromName(const CString& /*strName*/)
{
    return nullptr;
}

CVizoVisualInfo::XElement* CVizoVisualInfo::XElement::CreateControlFromName(const CString& /*strName*/)
{
    return nullptr;
}

CVizoVisualInfo::XData* CVizoVisualInfo::XData::CreateGaugeDataFromName(const CString& /*strName*/)
{
    return nullptr;
}
