// A "path" element: its sub-paths read from the path data.
#pragma once

#include "VizoComplexGeometry.h"
#include "VizoSVGBase.h"

#include <memory>
#include <vector>

class CVizoSVGPath : public CVizoSVGBase {
    DECLARE_DYNCREATE(CVizoSVGPath)
public:
    CVizoSVGPath() { m_strTypeName = L"path"; }
    CVizoSVGPath(CVizoSVGBase* parent, CVizoXmlElement& element);
    ~CVizoSVGPath() override;

    CVizoRect GetBoundingRect() override;
    BOOL OnDraw(CVizoGraphicsManager* pGM) override;
    void CopyFrom(const CVizoSVGBase& source) override;
    CVizoGeometry* CreateGeometry() override;
    CVizoGeometry* GetGeometry() override;

    // Fills `subPaths` (owned by the caller) from the attribute; FALSE when it is empty.
    BOOL ReadPathAttribute(CVizoXmlElement& element, LPCWSTR name, std::vector<CVizoComplexGeometry*>& subPaths, CSVGErrorLog* log);

    std::vector<CVizoComplexGeometry*> m_subPaths;  // owned
    CVizoRect m_rectBounds;
    std::unique_ptr<CVizoGeometryGroup> m_pGeometry;

private:
    void ClearSubPaths();
};
