// The diagram sheet the golden test, the demo and the benchmark share: the
// nine shapes, a table, an image, arrows of kinds 1-8, an elbow and a shelf.
#pragma once

#include "VizoDiagramConnector.h"
#include "VizoDiagramElbowConnector.h"
#include "VizoDiagramImageObject.h"
#include "VizoDiagramShape.h"
#include "VizoDiagramShelfConnector.h"
#include "VizoDiagramTableShape.h"
#include "VizoDiagramTextDataObject.h"
#include "VizoDiagramVisualContainer.h"

#include <vector>

// Builds one fixed diagram in a container given by the caller and returns pointers to its parts.
// BuildDiagramSheet creates the objects on the heap, sets them up and adds them. The elbow and the
// shelf come last, because their anchors need the ids that the shapes, the table and the image get
// when they are added. The struct owns nothing: the container does, so the pointers hold only
// while the objects stay in it.
struct DiagramSheet {
    std::vector<CVizoDiagramShape*> shapes;
    CVizoDiagramTableShape* table = nullptr;
    CVizoDiagramImageObject* image = nullptr;
    std::vector<CVizoDiagramConnector*> arrows;
    CVizoDiagramElbowConnector* elbow = nullptr;
    CVizoDiagramShelfConnector* shelf = nullptr;
};

inline CVizoDiagramTextDataObject* DiagramText(const wchar_t* text)
{
    // Every call makes a new object, which the callers here pass at once to AddData.
    return new CVizoDiagramTextDataObject(text, CVizoColor(0.1, 0.1, 0.2, 1.0));
}

inline DiagramSheet BuildDiagramSheet(CVizoDiagramVisualContainer& c)
{
    DiagramSheet s;
    const CVizoColor fills[] = {{0.55, 0.75, 0.95}, {0.95, 0.8, 0.5}, {0.98, 0.9, 0.3}, {0.6, 0.85, 0.6}, {0.9, 0.6, 0.6},
                                {0.75, 0.7, 0.95}, {0.6, 0.85, 0.85}, {0.95, 0.7, 0.85}, {0.85, 0.9, 0.98}};
    // The index is both the shape type and the slot. Shapes are 60 wide at steps of 70, so type 2
    // covers x 150 to 210 and type 8 ends at x 630.
    for (int i = 0; i < 9; ++i) {
        auto* p = new CVizoDiagramShape;
        p->m_nShapeType = i;
        p->SetRect(CVizoRect(10 + i * 70, 15, 70 + i * 70, 60));
        p->SetFillBrush(CVizoBrush(fills[i], 1.0));
        p->SetOutlineBrush(CVizoBrush(CVizoColor(0.2, 0.25, 0.35, 1.0), 1.0));
        // The shadow shows only with a graphics manager that supports shadows, so the same sheet
        // gives different pictures.
        p->SetShadowBrush(CVizoBrush(CVizoColor(0, 0, 0, 1.0), 0.25));
        // One digit and the terminator, which is enough while the index stays below 10.
        wchar_t label[2] = {static_cast<wchar_t>(L'0' + i), 0};
        p->AddData(DiagramText(label));
        c.AddItem(p);
        s.shapes.push_back(p);
    }
    s.table = new CVizoDiagramTableShape;
    s.table->m_bCaptionVisible = TRUE;
    s.table->m_Caption.SetTextAndBrush(L"Table", CVizoColor(1, 1, 1, 1.0));
    s.table->m_brCaption = CVizoBrush(CVizoColor(0.25, 0.4, 0.65, 1.0), 1.0);
    s.table->SetFillBrush(CVizoBrush(CVizoColor(1, 1, 1, 1.0), 1.0));
    s.table->SetOutlineBrush(CVizoBrush(CVizoColor(0.25, 0.4, 0.65, 1.0), 1.0));
    for (const wchar_t* row : {L"id", L"name", L"mail"})
        s.table->AddData(DiagramText(row));
    s.table->SetRect(CVizoRect(10, 95, 130, 185));
    c.AddItem(s.table);

    s.image = new CVizoDiagramImageObject;
    s.image->SetImage(CVizoImage(17286, L"PNG"));
    s.image->SetImageAlign(0, 1, FALSE);
    s.image->SetOutlineBrush(CVizoBrush(CVizoColor(0.4, 0.4, 0.4, 1.0), 1.0));
    s.image->SetRect(CVizoRect(170, 120, 250, 170));
    c.AddItem(s.image);

    for (int kind = 1; kind <= 8; ++kind) {
        auto* k = new CVizoDiagramConnector;
        // Rows are 13 apart: kind 1 lies at y 92 and kind 8 at y 183.
        const double y = 92 + (kind - 1) * 13;
        k->AddAnchor(CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint(300, y)));
        k->AddAnchor(CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint(420, y)));
        k->SetBeginArrow(kind);
        k->SetEndArrow(kind);
        k->SetOutlineBrush(CVizoBrush(CVizoColor(0.2, 0.2, 0.5, 1.0), 1.0));
        c.AddConnector(k);
        s.arrows.push_back(k);
    }
    // The elbow from the star's bottom to the image's top, right-angled.
    s.elbow = new CVizoDiagramElbowConnector;
    // Port 15 is the middle of the star's bottom edge, and port 12 below is the middle of the
    // image's top edge.
    s.elbow->AddAnchor(CVizoDiagramAnchorPoint(s.shapes[2]->GetItemID(), 15));
    // The two middle anchors only hold places. Routing overwrites their positions, so zero points
    // will do.
    s.elbow->AddAnchor(CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint()));
    s.elbow->AddAnchor(CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint()));
    s.elbow->AddAnchor(CVizoDiagramAnchorPoint(s.image->GetItemID(), 12));
    // A new elbow draws a spline; type 0 gives straight segments.
    s.elbow->SetCurveType(0);
    s.elbow->SetEndArrow(4);
    c.AddConnector(s.elbow);
    // The shelf from the table's second row to the rhombus's right corner.
    s.shelf = new CVizoDiagramShelfConnector;
    // Row ports come in pairs from 32 on, left before right. The second row therefore has 34 and
    // 35, and 35 is its right side.
    s.shelf->AddAnchor(CVizoDiagramAnchorPoint(s.table->GetItemID(), 35));
    s.shelf->AddAnchor(CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint()));
    s.shelf->AddAnchor(CVizoDiagramAnchorPoint::NullAnchor(CVizoPoint()));
    s.shelf->AddAnchor(CVizoDiagramAnchorPoint(s.shapes[4]->GetItemID(), 15));
    // No curve type is set, because a shelf starts with straight segments.
    s.shelf->SetEndArrow(2);
    c.AddConnector(s.shelf);
    return s;
}
