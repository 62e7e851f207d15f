// A group: owns its children (document order is drawing order), a title, and
// the style rules of the "style" elements it holds.
#pragma once

#include "VizoSVGBase.h"

#include <map>
#include <vector>

class CVizoSVGGroup : public CVizoSVGBase {
    DECLARE_DYNCREATE(CVizoSVGGroup)
public:
    enum ReadMode { ReadContent, AttributesOnly };

    CVizoSVGGroup() = default;
    CVizoSVGGroup(CVizoSVGBase* parent, CVizoXmlElement& element, BOOL definitions = FALSE, ReadMode mode = ReadContent,
                  LPCWSTR typeName = L"");
    ~CVizoSVGGroup() override;

    BOOL OnDraw(CVizoGraphicsManager* pGM) override;
    void ApplyClassStyles() override;
    void ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) override;
    void ReplaceColor(COLORREF from, COLORREF to) override;
    void InvertColors() override;
    void ConvertToGray(double factor) override;
    void MakeLighter(double ratio) override;
    void MakeDarker(double ratio) override;
    void MakeMonochrome() override;
    CVizoRect GetBoundingRect() override;
    void PrepareDraw(CVizoGraphicsManager* pGM) override;
    CVizoSVGBase* FindById(const CString& id) override;
    BOOL FindStyle(const CString& selector, CVizoSVGStyle& style) const override;
    void CopyFrom(const CVizoSVGBase& source) override;
    int CountElements() const override;

    // The element factory: replaces the children by those of the element.
    BOOL ReadChildren(CVizoXmlElement& element);
    // The rules of a "style" element; a second one in the group replaces the first's.
    void ReadStyleSheet(const CString& text);
    void ClearChildren();

    std::vector<CVizoSVGBase*> m_children;  // owned
    CString m_strTitle;
    BOOL m_bDefinitions = FALSE;
    std::map<CString, CVizoSVGStyle> m_styles;
    // Whether this group or a group below it holds style rules; final once the
    // group is read, so that rule look-ups can pass over rule-free subtrees.
    BOOL m_bStylesBelow = FALSE;

protected:
    // Tells the root that the rules reachable from it may have changed.
    void StylesChanged();
};
