// An SVG document root (and a nested "svg" element): the error log, the
// default fill colour and the export scales live here.
#pragma once

#include "VizoColor.h"
#include "VizoSVGViewBox.h"

#include <map>

class CVizoSVG : public CVizoSVGViewBox {
    DECLARE_DYNCREATE(CVizoSVG)
public:
    CVizoSVG() { m_strTypeName = L"svg"; }
    CVizoSVG(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGViewBox(parent, element) {}

    CSVGErrorLog* GetErrorLog() override;
    BOOL GetRenderPass() const override;
    double GetScaleX() const override { return m_dblExportScaleX; }
    double GetScaleY() const override { return m_dblExportScaleY > 0 ? m_dblExportScaleY : m_dblExportScaleX; }
    void ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) override;
    void ReplaceColor(COLORREF from, COLORREF to) override;
    void CopyFrom(const CVizoSVGBase& source) override;
    // Rule look-ups from the root go through a list of the groups that hold
    // rules, rebuilt only when the rules reachable from the root change; a
    // look-up per element would otherwise walk the whole tree each time.
    BOOL FindStyle(const CString& selector, CVizoSVGStyle& style) const override;

    // Parses an SVG document and reads it into this (emptied) root. Never
    // throws: problems are texts in the error log. FALSE when the XML could
    // not be parsed at all.
    BOOL ReadFromBuffer(const void* bytes, size_t length);
    void Reset();

    CVizoTextFormat& GetDefaultTextFormat();

    CVizoTextFormat m_defaultTextFormat;
    double m_dblExportScaleX = 1.0;
    double m_dblExportScaleY = 0;
    BOOL m_bCoveragePass = FALSE;
    CSVGErrorLog m_errorLog;
    CVizoColor m_colorDefault{0, 0, 0, 1};
    // Elements a document may hold, copies made by "use" included: an element
    // takes some 3.5 KB, and a small file could otherwise ask for gigabytes
    // (a use of a group of uses of ...). It also bounds how deep copies nest:
    // a chain of n nested copies costs n(n+1)/2 elements.
    static constexpr int kMaxElements = 50000;
    int m_nElements = 0;
    BOOL m_bElementLimitLogged = FALSE;
    int m_nStyleGeneration = 0;

    // The id index of a document root: for every id, the first element in
    // document order among those attached and those being read. Without it a
    // "use" walked the whole tree; a doubling chain of uses made that
    // quadratic. The reader keeps it as it goes (a group when its content
    // starts, a finished child with what it holds); a change to an indexed
    // element drops it, and a walk rebuilds it once no reading is under way.
    // The element of `id`; `usable` FALSE when the index cannot answer now.
    CVizoSVGBase* LookUpId(const CString& id, BOOL& usable);
    // Adds an element (and what it holds, unless it is indexed already).
    void IndexIds(CVizoSVGBase* element, BOOL withChildren);
    void DropIdIndex();
    BOOL IsReading() const { return m_nReading > 0; }
    // Counts groups whose content is being read under this root.
    struct ReadingScope {
        explicit ReadingScope(CVizoSVG* root) : m_pRoot(root) {
            if (m_pRoot) ++m_pRoot->m_nReading;
        }
        ~ReadingScope() {
            if (m_pRoot) --m_pRoot->m_nReading;
        }
        ReadingScope(const ReadingScope&) = delete;
        ReadingScope& operator=(const ReadingScope&) = delete;
        CVizoSVG* m_pRoot;
    };
    // The root starts reading its content: the index restarts with the root alone.
    void RestartIdIndex();
    CVizoSVGBase* FindById(const CString& id) override;

private:
    std::map<CString, CVizoSVGBase*> m_ids;
    BOOL m_bIdsValid = FALSE;
    int m_nReading = 0;

    mutable int m_nCachedGeneration = -1;
    mutable std::vector<const CVizoSVGGroup*> m_styleGroups;
};
