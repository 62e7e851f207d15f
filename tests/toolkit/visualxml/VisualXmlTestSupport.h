// Shared helpers of the visual description tests: text round trips through
// live containers, and reading one element from its tags.
#pragma once

#include "VizoDiagramVisualContainer.h"
#include "VizoTagManager.h"
#include "VizoToolkitStartUp.h"
#include "VizoVisualCollector.h"
#include "VizoVisualConstructor.h"
#include "VizoVisualInfo.h"
#include "VizoVisualInfoLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

inline std::string Narrow(const CString& s)
{
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i)
        out += s[i] < 128 ? static_cast<char>(s[i]) : '?';
    return out;
}

// Turns the formatting switch off (compact text) for a scope.
class CompactTags {
public:
    CompactTags() : m_bPrevious(CVizoTagManager::m_bFormatTags) { CVizoTagManager::m_bFormatTags = FALSE; }
    ~CompactTags() { CVizoTagManager::m_bFormatTags = m_bPrevious; }

private:
    BOOL m_bPrevious;
};

class VisualXmlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VIZOToolkitStartUp(); }
};

// The element's own text, compact.
inline CString ElementText(const CVizoVisualInfo::XElement& element)
{
    CompactTags compact;
    CString s;
    element.ToTag(s);
    return s;
}

// A new description of the kind the text names, read from it.
inline std::unique_ptr<CVizoVisualInfo::XElement> ReadElement(const CString& text)
{
    return std::unique_ptr<CVizoVisualInfo::XElement>(CVizoVisualInfo::XElement::CreateFromTag(text));
}

// Loads the document into the container and saves it again, compact.
inline CString LoadAndSave(const CString& text, CVizoVisualContainer& container, BOOL* pbLoaded = nullptr)
{
    CVizoVisualInfo info;
    CVizoVisualInfoLoader loader(info);
    const BOOL bLoaded = loader.LoadFromBuffer(text);
    if (pbLoaded != nullptr)
        *pbLoaded = bLoaded;
    if (bLoaded)
        CVizoVisualConstructor(info).Construct(container);
    CVizoVisualInfo out;
    CVizoVisualCollector(out, CVizoVisualCollector::CollectAll).Collect(container);
    CompactTags compact;
    CString saved;
    out.ToTag(saved);
    return saved;
}

inline CString Document(const CString& elements, const CString& containerTags = CString())
{
    return _T("<VIZO_CONTAINER><HEADER><VERSION>1</VERSION></HEADER><CONTAINER>") + containerTags +
           _T("<ELEMENTS>") + elements + _T("</ELEMENTS></CONTAINER></VIZO_CONTAINER>");
}
