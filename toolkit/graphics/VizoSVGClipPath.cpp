/*
 * Gathers the outlines of a clip path's children into one geometry group on request, and reads the
 * position of a mask.
 */
#include "VizoSVGClipPath.h"
#include "VizoXmlElement.h"

IMPLEMENT_DYNCREATE(CVizoSVGClipPath, CVizoSVGGroup)
IMPLEMENT_DYNCREATE(CVizoSVGMask, CVizoSVGGroup)

void CVizoSVGClipPath::CopyFrom(const CVizoSVGBase& source) {
    if (this == &source) return;
    CVizoSVGGroup::CopyFrom(source);
    // The collected geometries come from the old children, so they are dropped and the next
    // CreateGeometry collects them afresh from the copied ones.
    m_geometries.clear();
}

CVizoGeometry* CVizoSVGClipPath::CreateGeometry() {
    if (m_geometries.empty())
        for (CVizoSVGBase* child : m_children)
            if (CVizoGeometry* g = child->CreateGeometry()) m_geometries.emplace_back(g);
    if (m_geometries.empty()) return nullptr;
    auto* group = new CVizoGeometryGroup;
    for (const auto& g : m_geometries) group->AddGeometry(g.get());
    return group;
}

CVizoSVGMask::CVizoSVGMask(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGGroup(parent, element) {
    m_ptPosition.x = ReadLength(element, L"x", TRUE, FALSE, m_ptPosition.x);
    m_ptPosition.y = ReadLength(element, L"y", FALSE, FALSE, m_ptPosition.y);
}
