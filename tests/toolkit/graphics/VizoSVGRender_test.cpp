// What the SVG renderer hands to the graphics manager, recorded by a fake manager.
#include "SVGRecordingManager.h"
#include "VizoSVG.h"
#include "VizoComplexGeometry.h"
#include "VizoSVGGradient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Pairs a document with the fake manager it was drawn into, so a test can check the recorded calls
// and then the document's own state. Keep the object alive while looking at a call's geometry,
// which is recorded as a pointer. Members are destroyed in reverse order, so the manager goes
// before the document.
struct Rendered {
    CVizoSVG doc;
    CSVGRecordingManager gm;
};

// Loads the text and draws it once into the recorder. It returns void because ASSERT_TRUE needs
// that. When the text does not load, only this function is left, so the caller runs on with no
// recorded calls and its own count checks fail next.
void Render(Rendered& r, const std::string& svg, BOOL coverage = FALSE) {
    ASSERT_TRUE(r.doc.ReadFromBuffer(svg.data(), svg.size())) << svg;
    // The coverage flag is raised for this one draw and lowered again below, so a later OnDraw on
    // the same document is an ordinary one.
    r.doc.m_bCoveragePass = coverage;
    r.doc.OnDraw(&r.gm);
    r.doc.m_bCoveragePass = FALSE;
}

// attrs replaces the default size instead of adding to it, so a caller that passes a viewBox has
// to repeat width and height.
std::string Doc(const std::string& body, const std::string& attrs = "width=\"100\" height=\"100\"") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attrs + ">" + body + "</svg>";
}

}  // namespace

TEST(SVGRender, FillsInheritAndDefaultToBlack) {
    struct Case {
        const char* body;
        bool filled;
        CVizoColor color;
    } cases[] = {
        {"<rect width=\"5\" height=\"5\"/>", true, CVizoColor(0, 0, 0, 1)},
        {"<rect width=\"5\" height=\"5\" fill=\"none\"/>", false, CVizoColor()},
        {"<g fill=\"red\"><rect width=\"5\" height=\"5\"/></g>", true, CVizoColor(1, 0, 0, 1)},
        {"<g fill=\"red\"><g><rect width=\"5\" height=\"5\"/></g></g>", true, CVizoColor(1, 0, 0, 1)},
        {"<g color=\"#0000ff\"><rect width=\"5\" height=\"5\" fill=\"currentColor\"/></g>", true, CVizoColor(0, 0, 1, 1)},
    };
    // Each row draws into a fresh document and recorder, so the call counts never add up across
    // rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Rendered r;
        Render(r, Doc(c.body));
        const auto fills = r.gm.Calls("FillRectangle");
        // One call is expected even for fill="none": the shape still reaches the manager, but with
        // an empty brush. brushEmpty therefore tells the rows apart, not the number of calls.
        ASSERT_EQ(1u, fills.size());
        EXPECT_EQ(!c.filled, fills[0].brushEmpty != FALSE);
        if (c.filled) {
            EXPECT_DOUBLE_EQ(c.color.red, fills[0].color.red);
            EXPECT_DOUBLE_EQ(c.color.green, fills[0].color.green);
            EXPECT_DOUBLE_EQ(c.color.blue, fills[0].color.blue);
        }
        // No stroke is set anywhere: nothing outlines the shape.
        EXPECT_TRUE(r.gm.Calls("DrawGeometry").empty());
    }
}

// This manager has no opacity layers: a group's opacity multiplies into its shapes' paints.
TEST(SVGRender, GroupOpacityMultipliesIntoChildrenAndIsRestored) {
    Rendered r;
    Render(r, Doc("<g opacity=\"0.5\"><rect id=\"a\" width=\"5\" height=\"5\" fill=\"red\" fill-opacity=\"0.5\"/>"
                  "<rect width=\"5\" height=\"5\" fill=\"blue\" opacity=\"1\"/></g>"));
    const auto fills = r.gm.Calls("FillRectangle");
    ASSERT_EQ(2u, fills.size());
    // The group's 0.5 times the shape's fill-opacity of 0.5 gives 0.25.
    EXPECT_DOUBLE_EQ(0.25, fills[0].opacity);
    EXPECT_DOUBLE_EQ(0.5, fills[1].opacity);  // its own opacity of 1 does not undo the group's
    auto* rect = r.doc.FindById(L"a");
    ASSERT_NE(nullptr, rect);
    // After drawing, the element's brush is back at 1 and the saved opacity at -1. If the product
    // stayed in the brush, a second OnDraw would multiply into it again.
    EXPECT_DOUBLE_EQ(1.0, rect->m_brFill.GetOpacity());
    EXPECT_DOUBLE_EQ(-1.0, rect->m_brFill.m_dblSavedOpacity);

    // One gradient as fill and stroke at two opacities: each is drawn at its own.
    Rendered shared;
    // Fill and stroke refer to the same gradient object, so whatever the fill does to its opacity
    // must be undone before the stroke uses it. Otherwise the stroke could arrive at 0.3 * 0.7 =
    // 0.21 instead of 0.7.
    Render(shared, Doc("<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" stop-color=\"blue\"/></linearGradient>"
                       "<rect width=\"5\" height=\"5\" fill=\"url(#g)\" stroke=\"url(#g)\" fill-opacity=\"0.3\" stroke-opacity=\"0.7\"/>"));
    ASSERT_EQ(1u, shared.gm.Calls("FillRectangle").size());
    ASSERT_EQ(1u, shared.gm.Calls("DrawGeometry").size());
    EXPECT_NEAR(0.3, shared.gm.Calls("FillRectangle")[0].opacity, 1e-6);
    EXPECT_NEAR(0.7, shared.gm.Calls("DrawGeometry")[0].opacity, 1e-6);
    auto* gradient = dynamic_cast<CVizoSVGGradient*>(shared.doc.FindById(L"g"));
    ASSERT_NE(nullptr, gradient);
    // The shared gradient ends at full opacity, ready for the next shape that refers to it.
    EXPECT_DOUBLE_EQ(1.0, gradient->m_brPaint.GetOpacity());
}

// Dash lengths and the offset are divided by the stroke width on their way to the manager. At
// width 4, "8,4" becomes 2,1 and an offset of 2 becomes 0.5. At width 0.5, "3,1" becomes 6,2 and
// an offset of 1 becomes 2.
TEST(SVGRender, DashesReachTheManagerInStrokeWidths) {
    struct Case {
        const char* attrs;
        std::vector<float> dashes;
        float offset;
    } cases[] = {
        {"stroke-width=\"4\" stroke-dasharray=\"8,4\"", {2, 1}, 0},
        {"stroke-width=\"4\" stroke-dasharray=\"8 4\" stroke-dashoffset=\"2\"", {2, 1}, 0.5f},
        {"stroke-width=\"1\" stroke-dasharray=\"3,1\"", {3, 1}, 0},
        {"stroke-width=\"0.5\" stroke-dasharray=\"3,1\" stroke-dashoffset=\"1\"", {6, 2}, 2},  // thin lines too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        Rendered r;
        Render(r, Doc(std::string("<line x1=\"0\" y1=\"0\" x2=\"50\" y2=\"0\" stroke=\"black\" ") + c.attrs + "/>"));
        const auto lines = r.gm.Calls("DrawLine");
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(c.dashes, lines[0].dashes);
        EXPECT_FLOAT_EQ(c.offset, lines[0].dashOffset);
    }
    // The element's own style keeps user units.
    Rendered r;
    Render(r, Doc("<line id=\"l\" x2=\"50\" stroke=\"black\" stroke-width=\"4\" stroke-dasharray=\"8,4\"/>"));
    // If the scaled values were stored back, each further draw would divide again: 8,4 would go to
    // 2,1 and then to 0.5,0.25.
    EXPECT_EQ((std::vector<float>{8, 4}), r.doc.FindById(L"l")->m_strokeStyle.GetDashes());
}

TEST(SVGRender, ShapesReachTheManagerFillBeforeStroke) {
    Rendered r;
    // The rectangle gives only rx, and the check on radiusY below expects ry to take the same 4.
    // The circle and the polyline give no stroke-width, so the default of 1 applies to them.
    Render(r, Doc("<rect x=\"1\" y=\"2\" width=\"10\" height=\"20\" rx=\"4\" fill=\"red\" stroke=\"blue\" stroke-width=\"2\"/>"
                  "<circle cx=\"5\" cy=\"6\" r=\"3\" fill=\"red\" stroke=\"blue\"/>"
                  "<polyline points=\"0,0 10,0 10,10\" fill=\"red\" stroke=\"blue\"/>"
                  "<path d=\"M0 0 L10 10\" fill=\"none\" stroke=\"blue\" stroke-width=\"0\"/>"));
    // Only the names are compared, in the order of the calls, which is what shows that a shape's
    // fill comes before its stroke and that shapes keep document order.
    std::vector<std::string> ops;
    for (const SVGCall& c : r.gm.calls) ops.push_back(c.op);
    // Seven calls come from four shapes: two each for the rectangle, circle and polyline, and one
    // for the path, whose fill of "none" is still handed over.
    EXPECT_EQ((std::vector<std::string>{"FillRoundedRectangle", "DrawRoundedRectangle", "FillGeometry", "DrawGeometry", "FillGeometry",
                                        "DrawGeometry", "FillGeometry"}),
              ops);  // a stroke of width 0 is not drawn
    const SVGCall& rr = r.gm.calls[0];
    // The rectangle is held by its edges, not by its size: 1 + 10 = 11 on the right and 2 + 20 =
    // 22 at the bottom.
    EXPECT_EQ(CVizoRect(1, 2, 11, 22), rr.rounded.rect);
    EXPECT_EQ(4, rr.rounded.radiusX);
    EXPECT_EQ(4, rr.rounded.radiusY);
    EXPECT_EQ(2, r.gm.calls[1].width);
    EXPECT_EQ(1, r.gm.calls[3].width);
    // The circle is the path SVG makes of it: four quarter turns from
    // (cx + r, cy) towards +y, so that dashes start where they should.
    EXPECT_EQ(r.gm.calls[2].geometry, r.gm.calls[3].geometry);
    auto* circle = dynamic_cast<const CVizoComplexGeometry*>(r.gm.calls[2].geometry);
    ASSERT_NE(nullptr, circle);
    EXPECT_EQ(CVizoPoint(8, 6), circle->GetStart());
    EXPECT_TRUE(circle->IsClosed());
    // With centre (5, 6) and radius 3 the quarters end at the bottom, left, top and right of the
    // circle. The last end is the start point again.
    const CVizoPoint ends[] = {{5, 9}, {2, 6}, {5, 3}, {8, 6}};
    ASSERT_EQ(4u, circle->GetSegments().size());
    for (size_t i = 0; i < 4; ++i) {
        auto* quarter = dynamic_cast<const CVizoBezierSegment*>(circle->GetSegments()[i]);
        ASSERT_NE(nullptr, quarter) << i;
        // m_point3 is where a quarter ends. The tolerance allows for rounding in the computed
        // points.
        EXPECT_NEAR(ends[i].x, quarter->m_point3.x, 1e-12) << i;
        EXPECT_NEAR(ends[i].y, quarter->m_point3.y, 1e-12) << i;
    }
    // A rectangle's stroke goes as a geometry: no manager snaps its edges.
    Rendered plain;
    // With no rx this takes the plain rectangle route. The quarter-unit position must arrive
    // unrounded: 1.25 + 3 = 4.25 and 2.25 + 4 = 6.25.
    Render(plain, Doc("<rect x=\"1.25\" y=\"2.25\" width=\"3\" height=\"4\" stroke=\"red\"/>"));
    const auto outlines = plain.gm.Calls("DrawGeometry");
    ASSERT_EQ(1u, outlines.size());
    auto* box = dynamic_cast<const CVizoRectangleGeometry*>(outlines[0].geometry);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(CVizoRect(1.25, 2.25, 4.25, 6.25), box->GetRectangle());
    EXPECT_TRUE(plain.gm.Calls("DrawRectangle").empty());
}

TEST(SVGRender, TextIsAnchoredAndSpansFollowThePen) {
    Rendered r;
    // The expected boxes rest on the recorder's text measure, which makes each of these runs 20
    // wide and 10 high, though "ab" has two letters and the others three.
    Render(r, Doc("<text x=\"50\" y=\"30\" text-anchor=\"middle\" font-family=\"Sans\" font-size=\"10\">ab</text>"
                  "<text x=\"10\" y=\"60\" font-family=\"Sans\" font-size=\"10\">one<tspan>two</tspan></text>"));
    const auto texts = r.gm.Calls("DrawText");
    ASSERT_EQ(3u, texts.size());
    // A middle anchor moves the box left by half its width: 50 - 20 / 2 = 40. The top is 30 - 10 =
    // 20.
    EXPECT_EQ(CVizoRect(40, 20, 60, 30), texts[0].rect);  // 20 wide, the y is the bottom
    EXPECT_EQ(CVizoRect(10, 50, 30, 60), texts[1].rect);
    // The second run starts after the first and a gap of one "-" (5 wide here).
    EXPECT_EQ(CVizoRect(35, 50, 55, 60), texts[2].rect);
    EXPECT_EQ(L"two", texts[2].text);
}

TEST(SVGRender, MirroredViewBoxMapsContentPoints) {
    Rendered r;
    // The viewBox is 20 units wide on a 40 wide drawing, so content is scaled by 2 after its left
    // edge at 10 is taken off.
    Render(r, Doc("<rect width=\"1\" height=\"1\"/>", "width=\"40\" height=\"40\" viewBox=\"10 0 20 20\""));
    r.doc.m_bMirror = TRUE;
    // Render has already drawn once without mirroring. Those calls are dropped so that only the
    // mirrored draw is counted and measured.
    r.gm.calls.clear();
    r.doc.OnDraw(&r.gm);
    const auto fills = r.gm.Calls("FillRectangle");
    ASSERT_EQ(1u, fills.size());
    // Unmirrored, x = 10 maps to (10 - 10) * 2 = 0 and x = 30 to 40. Mirroring swaps the two ends,
    // while y = 5 goes to 10 either way.
    const CVizoPoint p1 = fills[0].transform.Map(CVizoPoint(10, 5));
    const CVizoPoint p2 = fills[0].transform.Map(CVizoPoint(30, 5));
    EXPECT_NEAR(40, p1.x, 1e-9);
    EXPECT_NEAR(10, p1.y, 1e-9);
    EXPECT_NEAR(0, p2.x, 1e-9);
    EXPECT_NEAR(10, p2.y, 1e-9);
    EXPECT_TRUE(r.gm.stack.empty());  // every push was popped
}

TEST(SVGRender, TransformsNestLikeCoordinateSystems) {
    Rendered r;
    // Within one transform list the last entry acts on the point first, and the group's transform
    // comes after the element's. Scaling before turning would take (2, 1) to (4, 2), then (0, 4),
    // and end at (10, 4), so the x checked below catches a swapped order.
    Render(r, Doc("<g transform=\"translate(10 0)\"><rect transform=\"scale(2) rotate(90 1 1)\" width=\"1\" height=\"1\"/></g>"));
    const auto fills = r.gm.Calls("FillRectangle");
    ASSERT_EQ(1u, fills.size());
    // (2, 1) turns about (1, 1) to (1, 2), scales to (2, 4), moves to (12, 4).
    const CVizoPoint p = fills[0].transform.Map(CVizoPoint(2, 1));
    EXPECT_NEAR(12, p.x, 1e-9);
    EXPECT_NEAR(4, p.y, 1e-9);
    EXPECT_TRUE(r.gm.stack.empty());
}

TEST(SVGRender, DefinitionsDrawOnlyThroughUse) {
    Rendered r;
    Render(r, Doc("<defs><rect id=\"r\" width=\"3\" height=\"3\" fill=\"red\"/></defs><use href=\"#r\" x=\"5\"/>"));
    const auto fills = r.gm.Calls("FillRectangle");
    // A single call shows that the rectangle inside defs draws nothing by itself and that the use
    // element draws it once.
    ASSERT_EQ(1u, fills.size());
    // The corner is taken through the transform, so the check holds whether the use offset is put
    // in the transform or in the rectangle.
    EXPECT_NEAR(5, fills[0].transform.Map(fills[0].rect.TopLeft()).x, 1e-9);
}

// In a coverage pass the colour turns white and only the alpha carries information. A solid fill
// keeps its 0.5 as the brush opacity, while a gradient keeps alpha in each stop: 0.5 at the first
// and 1 at the second.
TEST(SVGRender, CoveragePassPaintsWhiteAtTheCoverage) {
    Rendered r;
    Render(r,
           Doc("<rect width=\"5\" height=\"5\" fill=\"red\" fill-opacity=\"0.5\"/>"
               "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\" stop-opacity=\"0.5\"/><stop offset=\"1\" stop-color=\"blue\"/>"
               "</linearGradient><rect width=\"5\" height=\"5\" fill=\"url(#g)\"/>"),
           TRUE);
    const auto fills = r.gm.Calls("FillRectangle");
    ASSERT_EQ(2u, fills.size());
    EXPECT_EQ(CVizoColor(1, 1, 1, 1), fills[0].color);
    EXPECT_DOUBLE_EQ(0.5, fills[0].opacity);
    ASSERT_EQ(2u, fills[1].stops.size());
    EXPECT_EQ(CVizoColor(1, 1, 1, 0.5), fills[1].stops[0].m_color);
    EXPECT_EQ(CVizoColor(1, 1, 1, 1), fills[1].stops[1].m_color);
    // The document's own paints keep their colours.
    EXPECT_EQ(CVizoColor(1, 0, 0, 1), r.doc.m_children[0]->m_brFill.GetColor());
}

TEST(SVGRender, ClipPathsAndMasksWrapTheElement) {
    Rendered r;
    Render(r, Doc("<clipPath id=\"c\"><rect width=\"4\" height=\"4\"/></clipPath>"
                  "<mask id=\"m\"><rect width=\"2\" height=\"2\" fill=\"white\"/><rect width=\"9\" height=\"9\"/></mask>"
                  "<rect width=\"9\" height=\"9\" fill=\"red\" clip-path=\"url(#c)\" mask=\"url(#m)\"/>"));
    std::vector<std::string> ops;
    for (const SVGCall& c : r.gm.calls) ops.push_back(c.op);
    // The clip is set first and released last, with the mask layer nested inside it. The shapes
    // within clipPath and mask appear in no fill call of their own, so the red rectangle's is the
    // only one.
    EXPECT_EQ((std::vector<std::string>{"SetClipArea", "SetOpacityMaskLayer", "FillRectangle", "ReleaseLayer", "ReleaseClipArea"}), ops);
    EXPECT_EQ(CVizoGraphicsManager::ClipReplace, r.gm.calls[0].mode);
    // The mask holds a white rectangle and one with the default black fill. White here shows that
    // the first of them supplies the layer's brush.
    EXPECT_EQ(CVizoColor(1, 1, 1, 1), r.gm.calls[1].color);  // the first mask shape's own fill
}

TEST(SVGRender, MarkersArePlacedAndNeverRecurseIntoThemselves) {
    // A marker whose content places itself, and two markers placing each other.
    const char* bodies[] = {
        "<marker id=\"m\" markerWidth=\"0\" markerHeight=\"0\"><path d=\"M0 0 L1 1\" stroke=\"red\" marker-end=\"url(#m)\"/></marker>"
        "<path d=\"M0 0 L10 0\" stroke=\"blue\" marker-start=\"url(#m)\" marker-end=\"url(#m)\"/>",
        "<marker id=\"a\"><path d=\"M0 0 L1 1\" stroke=\"red\" marker-end=\"url(#b)\"/></marker>"
        "<marker id=\"b\"><path d=\"M0 0 L1 1\" stroke=\"red\" marker-end=\"url(#a)\"/></marker>"
        "<path d=\"M0 0 L10 0\" stroke=\"blue\" marker-end=\"url(#a)\"/>",
    };
    // A renderer that followed these references without a stop would never return from the draw,
    // so reaching the checks is part of the test.
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        Rendered r;
        Render(r, Doc(body));
        // The path, then each marker's content once per placement.
        EXPECT_LE(r.gm.Calls("DrawGeometry").size(), 4u);
        // The lower bound shows that the stop against recursion does not suppress markers
        // altogether: the path and at least one marker must be drawn.
        EXPECT_GE(r.gm.Calls("DrawGeometry").size(), 2u);
        EXPECT_TRUE(r.gm.stack.empty());
    }
    // Placement: the end marker lands on the end point, turned with the path.
    Rendered r;
    // The path's own fill goes out as a geometry, so the only FillRectangle is the marker's
    // content. Its origin must map to the path's end, (0, 10).
    Render(r, Doc("<marker id=\"m\" markerWidth=\"0\" markerHeight=\"0\"><rect width=\"1\" height=\"1\"/></marker><path d=\"M0 0 L0 10\" marker-end=\"url(#m)\"/>"));
    const auto fills = r.gm.Calls("FillRectangle");
    ASSERT_EQ(1u, fills.size());
    const CVizoPoint p = fills[0].transform.Map(CVizoPoint(0, 0));
    EXPECT_NEAR(0, p.x, 1e-9);
    EXPECT_NEAR(10, p.y, 1e-9);
    // The list of placements in the marker must be empty again after the draw, or an old placement
    // would still be there at the next one.
    EXPECT_EQ(0u, dynamic_cast<CVizoSVGMarker*>(r.doc.FindById(L"m"))->m_transforms.size());
}
