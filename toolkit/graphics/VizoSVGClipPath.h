// "clipPath" and "mask": groups that are used through references only.
#pragma once

#include "VizoGeometry.h"
#include "VizoSVGGroup.h"

#include <memory>
#include <vector>

class CVizoSVGClipPath : public CVizoSVGGroup {
    DECLARE_DYNCREATE(CVizoSVGClipPath)
public:
    CVizoSVGClipPath() = default;
    CVizoSVGClipPath(CVizoSVGBase* parent, CVizoXmlElement& element) : CVizoSVGGroup(parent, element) {}

    BOOL OnDraw(CVizoGraphicsManager*) override { return TRUE; }

    void CopyFrom(const CVizoSVGBase& source) override;
    // A group of the children's geometries (collected once, owned here); null when none.
    CVizoGeometry* CreateGeometry() override;

    std::vector<std::unique_ptr<CVizoGeometry>> m_geometries;
};

class CVizoSVGMask : public CVizoSVGGroup {
    DECLARE_DYNCREATE(CVizoSVGMask)
public:
    CVizoSVGMask() = default;
    CVizoSVGMask(CVizoSVGBase* parent, CVizoXmlElement& element);

    BOOL OnDraw(CVizoGraphicsManager*) override { return TRUE; }
};
