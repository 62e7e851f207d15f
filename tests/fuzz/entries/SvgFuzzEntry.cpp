// SVG reader: read a document, then use the tree as the renderer and image
// operations will (bounds, geometries, recolouring, copies).
#include "../FuzzEntry.h"

#include "VizoGeometry.h"
#include "VizoSVG.h"

#include <memory>

namespace {

// Depth is bounded by the XML parser's nesting limit and the copy budget.
void Visit(CVizoSVGBase& element) {
    element.GetBoundingRect();
    std::unique_ptr<CVizoGeometry> geometry(element.CreateGeometry());
    element.GetFillOpacity();
    element.GetStrokeWidth(TRUE);
    element.GetTextFormat();
    if (auto* group = dynamic_cast<CVizoSVGGroup*>(&element))
        for (CVizoSVGBase* child : group->m_children) Visit(*child);
}

}  // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size) {
    CVizoSVG root;
    root.ReadFromBuffer(data, size);
    Visit(root);
    root.FindById(L"a");
    root.ReplaceHue(RGB(255, 0, 0), RGB(0, 0, 255), TRUE);
    root.ReplaceColor(RGB(0, 0, 0), RGB(10, 20, 30));
    root.InvertColors();
    root.ConvertToGray(1.5);
    root.MakeLighter(0.3);
    root.MakeDarker(0.2);
    root.MakeMonochrome();
    std::unique_ptr<CVizoSVGBase> copy(root.CreateCopy(nullptr));
    if (copy) Visit(*copy);
    return 0;
}
