// A graphics manager that draws nothing and records what reaches it: the
// operations, the brushes they got (colours, kind, opacity), the gradient
// bounds in force, line widths and the geometries' outlines. It makes and
// releases native objects through SetNative like a back end, with a counter
// as the native handle.
#pragma once

#include "VizoComplexGeometry.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include <cmath>
#include <string>
#include <vector>

// Turns drawing requests into a list of plain values that a test can inspect. A draw override
// hands its brush, width and stroke style to Record, which appends one entry, and then fills in
// the shape: a rectangle, an ellipse, points or an outline flattened from the geometry. Ops picks
// entries by operation name, and AllFinite scans the list for broken numbers. Make and Release put
// the counter's handles on brushes, images and other resources and take them off again. Shape
// fields that an operation does not fill keep their defaults.
struct RecordedCall {
    std::string op;
    std::vector<CVizoPoint> points;  // line ends, rectangle corners, flattened outlines
    CVizoRect rect;
    CVizoEllipse ellipse;
    CVizoColor color1, color2;
    int gradientType = 0;
    double opacity = 1.0;
    double lineWidth = 0.0;
    CVizoRect gradientBounds;
    bool hasStrokeStyle = false;
};

class CRecordingGraphicsManager : public CVizoGraphicsManager {
public:
    // The feature mask steers which path the base takes, so one shape can arrive in different
    // pieces: a whole torus on kind 2 reaches FillGeometry once with 0 and 241 times with 63.
    explicit CRecordingGraphicsManager(int kind = 2, int features = 63) {
        m_nType = kind;
        m_nSupportedFeatures = features;
    }
    CRecordingGraphicsManager(const CVizoRect& rect, CVizoImage* image) : CVizoGraphicsManager(rect, image) { m_nType = 2; }
    // Done here and not left to the base: while this destructor runs, virtual calls still reach
    // the Destroy overrides of this class, but from the base destructor they no longer would.
    ~CRecordingGraphicsManager() override { DestroyAllResources(FALSE); }

    std::vector<RecordedCall> calls;
    // Starts at 1 because a handle of 0 would be a null pointer, which Record takes to mean that
    // the brush has not been made yet.
    int nextHandle = 1;
    int destroyed = 0;
    int opacityUpdates = 0;
    BOOL supported = TRUE;

    // Returns copies in call order, so a result stays valid after calls.clear() or further
    // drawing. An operation that never came gives an empty vector; check the size before indexing.
    std::vector<RecordedCall> Ops(const std::string& op) const {
        std::vector<RecordedCall> out;
        for (const RecordedCall& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }

    // The new manager has its own calls list: what is drawn off screen does not show up in the
    // parent's. No pointer to it is kept here, so releasing it is up to the caller.
    CVizoGraphicsManager* CreateOffScreenManager(const CVizoRect& rect, CVizoImage* image) override {
        auto* m = new CRecordingGraphicsManager(rect, image);
        m->m_pParentManager = this;
        return m;
    }
    BOOL IsSupported() override { return supported; }
    // Only the rectangle is kept and the device context is not touched. BindDC below leaves the
    // target rectangle as it was.
    void BindDCRect(CDC*, const CVizoRect& rect) override { m_rectTarget = rect; }
    void BindDC(CDC*, BOOL) override {}
    BOOL BeginDraw() override { return TRUE; }
    void EndDraw() override {}
    void Clear(const CVizoColor&) override { Record("Clear"); }

    void DrawLine(const CVizoPoint& a, const CVizoPoint& b, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        RecordedCall& c = Record("DrawLine", &brush, w, s);
        c.points = {a, b};
    }
    void DrawLines(const CVizoPointsArray& pts, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        Record("DrawLines", &brush, w, s).points.assign(pts.begin(), pts.end());
    }
    // The marker size is not recorded, and lineWidth stays 0 for these calls.
    void DrawPlusMarkers(const CVizoPointsArray& pts, const CVizoBrush& brush, double, const void*) override {
        Record("DrawPlusMarkers", &brush).points.assign(pts.begin(), pts.end());
    }
    void DrawRectangle(const CVizoRect& r, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        Record("DrawRectangle", &brush, w, s).rect = r;
    }
    void FillRectangle(const CVizoRect& r, const CVizoBrush& brush) override { Record("FillRectangle", &brush).rect = r; }
    void DrawRoundedRectangle(const CVizoRoundedRect& r, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        Record("DrawRoundedRectangle", &brush, w, s).rect = r.rect;
    }
    void FillRoundedRectangle(const CVizoRoundedRect& r, const CVizoBrush& brush) override {
        Record("FillRoundedRectangle", &brush).rect = r.rect;
    }
    void DrawEllipse(const CVizoEllipse& e, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        Record("DrawEllipse", &brush, w, s).ellipse = e;
    }
    void FillEllipse(const CVizoEllipse& e, const CVizoBrush& brush) override { Record("FillEllipse", &brush).ellipse = e; }
    void DrawArcBetweenPoints(const CVizoPoint& a, const CVizoPoint& b, const CVizoSize, BOOL, BOOL, const CVizoBrush& brush, double w,
                              const CVizoStrokeStyle* s) override {
        Record("DrawArcBetweenPoints", &brush, w, s).points = {a, b};
    }
    void DrawArc(const CVizoEllipse& e, double, double, BOOL, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        Record("DrawArc", &brush, w, s).ellipse = e;
    }
    void DrawGeometry(const CVizoGeometry& g, const CVizoBrush& brush, double w, const CVizoStrokeStyle* s) override {
        Outline(Record("DrawGeometry", &brush, w, s), g);
    }
    void FillGeometry(const CVizoGeometry& g, const CVizoBrush& brush) override { Outline(Record("FillGeometry", &brush), g); }
    void DrawImage(const CVizoImage&, const CVizoPoint& pt, const CVizoSize&, double, BOOL, const CVizoRect&) override {
        Record("DrawImage").points = {pt};
    }
    void DrawText(const CString&, const CVizoRect& r, const CVizoTextFormat&, const CVizoBrush& brush) override {
        Record("DrawText", &brush).rect = r;
    }
    CVizoSize GetTextSize(const CString&, const CVizoTextFormat&, double, BOOL) override { return CVizoSize(); }

    void SetClipArea(const CVizoGeometry& g, int) override { Outline(Record("SetClipArea"), g); }
    void ReleaseClipArea() override { Record("ReleaseClipArea"); }
    void SetLayer(const CVizoGeometry&, double, const CVizoTransformMatrix&) override {}
    void SetOpacityMaskLayer(const CVizoGeometry&, const CVizoBrush&, const CVizoTransformMatrix&) override {}
    void ReleaseLayer() override {}
    void CombineGeometry(CVizoGeometry& dest, const CVizoGeometry& a, const CVizoGeometry&, int mode) override {
        // The combine mode has no field of its own and is stored in gradientType, so read it there
        // for this operation.
        Record("CombineGeometry").gradientType = mode;
        // Stand-in for the boolean: the result keeps the first operand's outline.
        if (auto* d = dynamic_cast<CVizoComplexGeometry*>(&dest)) {
            std::vector<POINT> pts;
            std::vector<int> sizes;
            // The outline is copied out before Clear, so it survives even when dest and the first
            // operand are the same object. A dest that is not a complex geometry is left
            // unchanged, with only the call recorded.
            a.GetPolygonPoints(pts, sizes);
            d->Clear();
            // All points go into one figure, whatever the figure sizes say: the first one starts
            // it and the rest are joined by lines. With no points, dest ends up cleared.
            for (size_t i = 0; i < pts.size(); ++i) {
                if (i == 0)
                    d->SetStart(CVizoPoint(pts[i].x, pts[i].y));
                else
                    d->AddLine(CVizoPoint(pts[i].x, pts[i].y));
            }
        }
    }
    // The same four numbers for every geometry, so code that uses the bounds shows them in what it
    // draws.
    CVizoRect GetGeometryBoundingRect(const CVizoGeometry&) override { return CVizoRect(1, 2, 3, 4); }

    LPVOID CreateGeometry(const CVizoGeometry& g) override { return Make(g); }
    BOOL DestroyGeometry(const CVizoGeometry& g) override { return Release(g); }
    LPVOID CreateTextFormat(const CVizoTextFormat& t) override { return Make(t); }
    BOOL DestroyTextFormat(const CVizoTextFormat& t) override { return Release(t); }
    LPVOID CreateBrush(const CVizoBrush& b) override { return Make(b); }
    BOOL DestroyBrush(const CVizoBrush& b) override { return Release(b); }
    // Only counted: the brush keeps its handle, which lets a test tell an opacity update from a
    // brush made again.
    BOOL UpdateBrushOpacity(const CVizoBrush&) override {
        ++opacityUpdates;
        return TRUE;
    }
    LPVOID CreateImage(const CVizoImage& i) override { return Make(i); }
    BOOL DestroyImage(const CVizoImage& i) override { return Release(i); }
    CVizoSize GetImageSize(const CVizoImage&) override { return CVizoSize(16, 16); }
    // Gives dest a fresh handle of its own; the source and the rectangle play no part.
    BOOL CopyImage(const CVizoImage&, CVizoImage& dest, const CVizoRect&) override {
        Make(dest);
        return TRUE;
    }
    HBITMAP ExportImageToBitmap(const CVizoImage&) override { return nullptr; }
    LPVOID CreateStrokeStyle(const CVizoStrokeStyle& s) override { return Make(s); }
    BOOL DestroyStrokeStyle(const CVizoStrokeStyle& s) override { return Release(s); }
    void EnableAntialiasing(BOOL b) override { m_bAA = b; }
    BOOL IsAntialiasingEnabled() const override { return m_bAA; }

    using CVizoGraphicsManager::COpacityScope;

private:
    // Appends the entry and returns a reference into the vector for the caller to add its shape.
    // The next Record may move the vector's storage, so the reference must not be held beyond
    // that.
    RecordedCall& Record(const char* op, const CVizoBrush* brush = nullptr, double w = 0, const CVizoStrokeStyle* s = nullptr) {
        RecordedCall c;
        c.op = op;
        if (brush) {
            // The scope has to be open before the opacity is read below, so that the entry holds
            // the value in force during the draw. It closes with this block.
            COpacityScope scope(*this, *brush);
            c.color1 = brush->GetColor();
            c.color2 = brush->GetGradientColor();
            c.gradientType = brush->GetGradientType();
            c.opacity = brush->GetOpacity();
            // A brush gets its handle on first use, as with a real back end; later draws with the
            // same brush use up no further numbers.
            if (!brush->GetNative()) CreateBrush(*brush);
        }
        c.lineWidth = w;
        c.hasStrokeStyle = s != nullptr;
        // Taken at the moment of the call, since the base clears the bounds again after a fill
        // such as a pie's.
        c.gradientBounds = m_rectGradientBounds;
        calls.push_back(c);
        return calls.back();
    }
    // Appends the points and drops the figure sizes: figures of 3 and 4 points arrive as 7 points
    // in a row. POINT holds whole numbers, so outlines are compared in whole pixels.
    static void Outline(RecordedCall& c, const CVizoGeometry& g) {
        std::vector<POINT> pts;
        std::vector<int> sizes;
        g.GetPolygonPoints(pts, sizes);
        for (const POINT& p : pts) c.points.emplace_back(p.x, p.y);
    }
    // Every call uses a new number, so a resource that was made twice carries a different handle
    // the second time. The handle is only a number and must never be dereferenced.
    LPVOID Make(const CVizoGraphicsResource& r) {
        LPVOID handle = reinterpret_cast<LPVOID>(static_cast<INT_PTR>(nextHandle++));
        r.SetNative(this, handle);
        return handle;
    }
    // Clears the manager and the handle together, so a released brush is made anew when Record
    // next meets it.
    BOOL Release(const CVizoGraphicsResource& r) {
        ++destroyed;
        r.SetNative(nullptr, nullptr);
        return TRUE;
    }
    BOOL m_bAA = TRUE;
};

// Every coordinate, rectangle and width that reached the manager is finite.
inline bool AllFinite(const CRecordingGraphicsManager& gm)
{
    // With no calls recorded the answer is true, so a test should also check that something was
    // drawn.
    for (const RecordedCall& c : gm.calls) {
        for (const CVizoPoint& p : c.points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (!std::isfinite(c.rect.left) || !std::isfinite(c.rect.top) || !std::isfinite(c.rect.right) || !std::isfinite(c.rect.bottom) ||
            !std::isfinite(c.lineWidth))
            return false;
    }
    return true;
}
