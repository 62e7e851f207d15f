// A graphics manager that draws nothing and records what reaches it, with
// the current transform at each call, for the SVG renderer's tests.
#pragma once

#include "VizoGraphicsManager.h"
#include "VizoGeometry.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include <array>
#include <string>
#include <vector>

// x' = a x + c y + e, y' = b x + d y + f.
struct SVGAffine {
    // The defaults are the identity, which is what a new manager and ResetTransform start from.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // this after m: m acts on the point first.
    SVGAffine Then(const SVGAffine& m) const {
        // Order matters. A shift by 10 in x, Then a scale by 2, gives a = d = 2 and e = 10, so (3,
        // 4) maps to (16, 8). The scale Then the shift gives e = 20, and the same point maps to
        // (26, 8).
        return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
    }
    // Used with a call's own transform, this turns the recorded coordinates into the place where
    // they would have been drawn.
    CVizoPoint Map(const CVizoPoint& p) const { return CVizoPoint(a * p.x + c * p.y + e, b * p.x + d * p.y + f); }
};

// One recorded call. Which fields are filled depends on the operation; the others keep their
// defaults, so a call without a brush reads the same as one with an empty brush.
struct SVGCall {
    std::string op;
    CVizoRect rect;
    CVizoEllipse ellipse;
    CVizoRoundedRect rounded;
    CVizoPoint from, to;
    std::wstring text;
    // Only the address is kept. It can be compared at any time, but must not be dereferenced once
    // the caller's geometry is gone.
    const CVizoGeometry* geometry = nullptr;
    BOOL brushEmpty = TRUE;
    CVizoColor color;
    double opacity = 1.0;
    std::vector<CVizoBrushGradientStop> stops;
    double width = 0;
    std::vector<float> dashes;
    float dashOffset = 0;
    int mode = 0;
    int textAlignment = 0;
    // The transform in force when the call came. Coordinates in the other fields are stored as
    // passed, without it applied.
    SVGAffine transform;
};

// Keeps a real transform state while everything else is a stub: Scale, Translate and Multiply
// change current, Push and Pop save and restore it, and Add copies it into each entry. Clip and
// layer calls go into the same list as the drawing, so their nesting can be checked by position.
// No native objects exist here: the Create methods return null and the Destroy methods report
// success.
class CSVGRecordingManager : public CVizoGraphicsManager {
public:
    std::vector<SVGCall> calls;
    std::vector<SVGAffine> stack;
    SVGAffine current;
    // The answer to every text measurement except that of a lone hyphen, whatever the text or
    // font. Tests can change it before rendering.
    CVizoSize textSize{20, 10};
    // Grows together with binds, by BindDCRect only; BindDC leaves both alone.
    std::vector<CVizoRect> bindRects;
    int binds = 0;

    // Copies the matching entries in call order. The geometry pointers in the copies still point
    // at the caller's objects.
    std::vector<SVGCall> Calls(const std::string& op) const {
        std::vector<SVGCall> out;
        for (const SVGCall& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }

    CVizoGraphicsManager* CreateOffScreenManager(const CVizoRect&, CVizoImage*) override { return nullptr; }
    BOOL IsSupported() override { return TRUE; }
    void BindDCRect(CDC*, const CVizoRect& rect) override {
        bindRects.push_back(rect);
        ++binds;
    }
    void BindDC(CDC*, BOOL) override {}
    BOOL BeginDraw() override { return TRUE; }
    void EndDraw() override {}
    void Clear(const CVizoColor&) override {}
    void DrawLine(const CVizoPoint& a, const CVizoPoint& b, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        SVGCall& c = Add("DrawLine", brush, w, s);
        c.from = a;
        c.to = b;
    }
    // The points are not kept; only the brush, stroke and transform can be checked.
    void DrawLines(const CVizoPointsArray&, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override { Add("DrawLines", brush, w, s); }
    void DrawPlusMarkers(const CVizoPointsArray&, const CVizoBrush&, double, const void*) override {}
    void DrawRectangle(const CVizoRect& r, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override { Add("DrawRectangle", brush, w, s).rect = r; }
    void FillRectangle(const CVizoRect& r, const CVizoBrush& brush) override { Add("FillRectangle", brush).rect = r; }
    void DrawRoundedRectangle(const CVizoRoundedRect& r, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        Add("DrawRoundedRectangle", brush, w, s).rounded = r;
    }
    void FillRoundedRectangle(const CVizoRoundedRect& r, const CVizoBrush& brush) override { Add("FillRoundedRectangle", brush).rounded = r; }
    void DrawEllipse(const CVizoEllipse& e, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override { Add("DrawEllipse", brush, w, s).ellipse = e; }
    void FillEllipse(const CVizoEllipse& e, const CVizoBrush& brush) override { Add("FillEllipse", brush).ellipse = e; }
    void DrawArcBetweenPoints(const CVizoPoint&, const CVizoPoint&, const CVizoSize, BOOL, BOOL, const CVizoBrush&, double, const CVizoStrokeStyle*) override {}
    void DrawArc(const CVizoEllipse&, double, double, BOOL, const CVizoBrush&, double, const CVizoStrokeStyle*) override {}
    void DrawGeometry(const CVizoGeometry& g, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override { Add("DrawGeometry", brush, w, s).geometry = &g; }
    void FillGeometry(const CVizoGeometry& g, const CVizoBrush& brush) override { Add("FillGeometry", brush).geometry = &g; }
    void DrawImage(const CVizoImage&, const CVizoPoint&, const CVizoSize&, double, BOOL, const CVizoRect&) override {}
    void DrawText(const CString& text, const CVizoRect& r, const CVizoTextFormat& format, const CVizoBrush& brush) override {
        SVGCall& c = Add("DrawText", brush);
        c.rect = r;
        c.text = text.GetString();
        c.textAlignment = format.GetTextAlignment();
    }
    // With the default size, a hyphen measures 5 x 10 and any other text 20 x 10, so a layout that
    // adds a hyphen's width can be told from one that adds a whole text's.
    CVizoSize GetTextSize(const CString& text, const CVizoTextFormat&, double, BOOL) override {
        return text == L"-" ? CVizoSize(textSize.cx / 4, textSize.cy) : textSize;
    }
    void SetClipArea(const CVizoGeometry& g, int mode) override {
        SVGCall& c = Add("SetClipArea");
        c.geometry = &g;
        c.mode = mode;
    }
    void ReleaseClipArea() override { Add("ReleaseClipArea"); }
    // Records only that a layer was opened, and under which current transform; its geometry,
    // opacity and matrix are dropped.
    void SetLayer(const CVizoGeometry&, double, const CVizoTransformMatrix&) override { Add("SetLayer"); }
    void SetOpacityMaskLayer(const CVizoGeometry& g, const CVizoBrush& brush, const CVizoTransformMatrix&) override {
        Add("SetOpacityMaskLayer", brush).geometry = &g;
    }
    void ReleaseLayer() override { Add("ReleaseLayer"); }
    void CombineGeometry(CVizoGeometry&, const CVizoGeometry&, const CVizoGeometry&, int) override {}
    CVizoRect GetGeometryBoundingRect(const CVizoGeometry&) override { return CVizoRect(); }
    LPVOID CreateGeometry(const CVizoGeometry&) override { return nullptr; }
    BOOL DestroyGeometry(const CVizoGeometry&) override { return TRUE; }
    LPVOID CreateTextFormat(const CVizoTextFormat&) override { return nullptr; }
    BOOL DestroyTextFormat(const CVizoTextFormat&) override { return TRUE; }
    LPVOID CreateBrush(const CVizoBrush&) override { return nullptr; }
    BOOL DestroyBrush(const CVizoBrush&) override { return TRUE; }
    BOOL UpdateBrushOpacity(const CVizoBrush&) override { return TRUE; }
    LPVOID CreateImage(const CVizoImage&) override { return nullptr; }
    BOOL DestroyImage(const CVizoImage&) override { return TRUE; }
    CVizoSize GetImageSize(const CVizoImage&) override { return CVizoSize(); }
    BOOL CopyImage(const CVizoImage&, CVizoImage&, const CVizoRect&) override { return FALSE; }
    HBITMAP ExportImageToBitmap(const CVizoImage&) override { return nullptr; }
    LPVOID CreateStrokeStyle(const CVizoStrokeStyle&) override { return nullptr; }
    BOOL DestroyStrokeStyle(const CVizoStrokeStyle&) override { return TRUE; }
    void EnableAntialiasing(BOOL) override {}
    BOOL IsAntialiasingEnabled() const override { return TRUE; }

    BOOL IsTransformSupported() const override { return TRUE; }
    // Saves a copy and leaves current as it is, so later changes build on the same transform until
    // the matching pop.
    void PushTransform() override { stack.push_back(current); }
    BOOL PopTransform() override {
        // A pop without a push returns FALSE and leaves current unchanged.
        if (stack.empty()) return FALSE;
        current = stack.back();
        stack.pop_back();
        return TRUE;
    }
    // Leaves the stack alone, so a pop after a reset still brings back the saved transform.
    void ResetTransform() override { current = SVGAffine(); }
    void ScaleTransform(const CVizoSize& s, const CVizoPoint& centre) override {
        // A centre of (-1, -1) stands for the origin, not for a point at that place.
        const bool origin = centre.x == -1 && centre.y == -1;
        const double cx = origin ? 0 : centre.x, cy = origin ? 0 : centre.y;
        // The shift keeps the centre fixed. Scaling by 2 about x = 10 gives e = 10 - 20 = -10, so
        // 10 stays at 10 and 12 goes to 14.
        current = current.Then({s.cx, 0, 0, s.cy, cx - s.cx * cx, cy - s.cy * cy});
    }
    // The offset is in the units already in force: after a scale by 2, moving by 10 adds 20 to e.
    void TranslateTransform(const CVizoSize& o) override { current = current.Then({1, 0, 0, 1, o.cx, o.cy}); }
    void MultiplyTransform(const CVizoTransformMatrix& m) override {
        const std::vector<double>& v = m.GetValues();
        // The six values go in as a, b, c, d, e, f. A matrix with any other number of values
        // leaves current unchanged.
        if (v.size() == 6) current = current.Then({v[0], v[1], v[2], v[3], v[4], v[5]});
    }

private:
    // Copies the transform now, because current moves on with later calls. The returned reference
    // holds only until the next Add, which may move the vector's storage.
    SVGCall& Add(const char* op) {
        calls.push_back(SVGCall());
        calls.back().op = op;
        calls.back().transform = current;
        return calls.back();
    }
    // Copies the brush's values and not the brush, so the entry stays true if the caller changes
    // or destroys it afterwards.
    SVGCall& Add(const char* op, const CVizoBrush& brush, double w = 0, const CVizoStrokeStyle* s = nullptr) {
        SVGCall& c = Add(op);
        c.brushEmpty = brush.IsEmpty();
        c.color = brush.GetColor();
        c.opacity = brush.GetOpacity();
        c.stops = brush.GetGradientStops();
        c.width = w;
        // Without a stroke style the dashes stay empty and the offset 0, the same as for a style
        // that has no dashes.
        if (s) {
            c.dashes = s->GetDashes();
            c.dashOffset = s->GetDashOffset();
        }
        return c;
    }
};
