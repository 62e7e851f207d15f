// Helpers of the gauge, control and chart description tests.
#pragma once

#include "VizoBrush.h"
#include "VizoVisualInfo.h"

#include <memory>
#include <string>

namespace vxg {

inline CVizoBrush Solid(int r, int g, int b)
{
    return CVizoBrush(CVizoColor(RGB(r, g, b), 1.0));
}

inline std::wstring W(const CString& s)
{
    return std::wstring(static_cast<LPCTSTR>(s));
}

inline std::unique_ptr<CVizoVisualInfo::XElement> ReadGaugeElement(const CString& text)
{
    return std::unique_ptr<CVizoVisualInfo::XElement>(CVizoVisualInfo::XElement::CreateFromTag(text));
}

} // namespace vxg
