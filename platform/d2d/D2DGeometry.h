// The geometry kinds and the path geometry's sink.
#pragma once

#include "D2DInternal.h"

namespace d2d {

// Answers bounds, hit tests, area, combining and simplifying for several kinds of shape from one
// stored OUTLINE of figures. GeometryImpl passes the outline to the free Geometry functions, so a
// kind adds little more than its getters, its source data and its interface identifier. A path
// geometry starts with an empty outline instead: Open gives out a sink, the sink gathers figures
// in an outline of its own, and closing it moves that outline over through Finish. The polygon
// functions are the flattened side of the same data, with curves replaced by polylines.
struct POLYGON {
    std::vector<D2D1_POINT_2F> points;
    bool closed = true;
};
// Figures as polylines within the tolerance (each Bézier at most 4096 steps).
std::vector<POLYGON> Flatten(const OUTLINE& outline, double tolerance, bool filledOnly);
// a <mode> b, each filled by its own fill mode.
HRESULT CombineOutlines(const OUTLINE& a, const OUTLINE& b, D2D1_COMBINE_MODE mode, double tolerance, std::vector<POLYGON>& result);
void WritePolygons(const std::vector<POLYGON>& polys, ID2D1SimplifiedGeometrySink* sink);

HRESULT GeometryBounds(const OUTLINE& outline, const D2D1_MATRIX_3X2_F* transform, D2D1_RECT_F* bounds);
HRESULT GeometryWidenedBounds(const OUTLINE& outline, FLOAT width, ID2D1StrokeStyle* style, const D2D1_MATRIX_3X2_F* transform,
                              D2D1_RECT_F* bounds);
HRESULT GeometryContains(const OUTLINE& outline, D2D1_POINT_2F point, const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance, BOOL* contains);
HRESULT GeometryArea(const OUTLINE& outline, const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance, FLOAT* area);
HRESULT GeometryCombine(const OUTLINE& outline, ID2D1Geometry* input, D2D1_COMBINE_MODE mode, const D2D1_MATRIX_3X2_F* inputTransform,
                        FLOAT tolerance, ID2D1SimplifiedGeometrySink* sink);
HRESULT GeometrySimplify(const OUTLINE& outline, BOOL linesOnly, const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance,
                         ID2D1SimplifiedGeometrySink* sink);

template <class I>
class GeometryImpl : public ComObject<I>, public GeometryCore {
public:
    // m_outline begins with no figures and the alternate fill mode. PathGeometry inherits this
    // constructor unchanged, so its queries work on an empty outline until Finish supplies one.
    explicit GeometryImpl(ID2D1Factory* factory) : m_factory(factory) {}

    void GetFactory(ID2D1Factory** factory) const override
    {
        if (!factory)
            return;
        *factory = m_factory.Get();
        // The caller gets a reference of its own and must release it. A geometry made with a null
        // factory hands out null, hence the test.
        if (*factory)
            (*factory)->AddRef();
    }
    HRESULT GetBounds(const D2D1_MATRIX_3X2_F* transform, D2D1_RECT_F* bounds) const override
    {
        return GeometryBounds(Outline(), transform, bounds);
    }
    // The tolerance has no name and is not passed on, so the result does not depend on it.
    HRESULT GetWidenedBounds(FLOAT width, ID2D1StrokeStyle* style, const D2D1_MATRIX_3X2_F* transform, FLOAT, D2D1_RECT_F* bounds) const override
    {
        return GeometryWidenedBounds(Outline(), width, style, transform, bounds);
    }
    HRESULT FillContainsPoint(D2D1_POINT_2F point, const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance, BOOL* contains) const override
    {
        return GeometryContains(Outline(), point, transform, tolerance, contains);
    }
    // The order of the operands counts: with D2D1_COMBINE_MODE_EXCLUDE this geometry is what
    // remains and input is what is cut away. inputTransform concerns input alone, not this
    // outline.
    HRESULT CombineWithGeometry(ID2D1Geometry* input, D2D1_COMBINE_MODE mode, const D2D1_MATRIX_3X2_F* inputTransform, FLOAT tolerance,
                                ID2D1SimplifiedGeometrySink* sink) const override
    {
        return GeometryCombine(Outline(), input, mode, inputTransform, tolerance, sink);
    }
    HRESULT Simplify(BOOL linesOnly, const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance, ID2D1SimplifiedGeometrySink* sink) const override
    {
        return GeometrySimplify(Outline(), linesOnly, transform, tolerance, sink);
    }
    HRESULT ComputeArea(const D2D1_MATRIX_3X2_F* transform, FLOAT tolerance, FLOAT* area) const override
    {
        return GeometryArea(Outline(), transform, tolerance, area);
    }
    // A reference into the object, not a copy: it is valid only while the geometry lives, and a
    // holder sees later changes to the outline.
    const OUTLINE& Outline() const override { return m_outline; }

protected:
    // The identifiers shared by all kinds are tested here and the kind adds just its own. AnyOf
    // comes from a base that depends on I, so without this-> the compiler would not look for it
    // there.
    bool Answers(REFIID iid) const override { return this->AnyOf(iid, {&IID_ID2D1Resource, &IID_ID2D1Geometry}) || AnswersKind(iid); }
    virtual bool AnswersKind(REFIID iid) const = 0;

    ComPtr<ID2D1Factory> m_factory;
    OUTLINE m_outline;
};

class RectangleGeometry : public GeometryImpl<ID2D1RectangleGeometry> {
public:
    RectangleGeometry(ID2D1Factory* factory, const D2D1_RECT_F& rect);
    void GetRect(D2D1_RECT_F* rect) const override
    {
        if (rect)
            *rect = m_rect;
    }
    static OUTLINE OutlineOf(const D2D1_RECT_F& rect);

private:
    bool AnswersKind(REFIID iid) const override { return iid == IID_ID2D1RectangleGeometry; }
    // GetRect answers from this copy, while bounds, hits and area come from m_outline. Both must
    // describe the same rectangle, or the object contradicts itself.
    D2D1_RECT_F m_rect;
};

class RoundedRectangleGeometry : public GeometryImpl<ID2D1RoundedRectangleGeometry> {
public:
    RoundedRectangleGeometry(ID2D1Factory* factory, const D2D1_ROUNDED_RECT& rr);
    void GetRoundedRect(D2D1_ROUNDED_RECT* rr) const override
    {
        if (rr)
            *rr = m_rr;
    }

private:
    bool AnswersKind(REFIID iid) const override { return iid == IID_ID2D1RoundedRectangleGeometry; }
    D2D1_ROUNDED_RECT m_rr;
};

class EllipseGeometry : public GeometryImpl<ID2D1EllipseGeometry> {
public:
    EllipseGeometry(ID2D1Factory* factory, const D2D1_ELLIPSE& e);
    void GetEllipse(D2D1_ELLIPSE* e) const override
    {
        if (e)
            *e = m_ellipse;
    }

private:
    bool AnswersKind(REFIID iid) const override { return iid == IID_ID2D1EllipseGeometry; }
    D2D1_ELLIPSE m_ellipse;
};

class GeometryGroup : public GeometryImpl<ID2D1GeometryGroup> {
public:
    GeometryGroup(ID2D1Factory* factory, D2D1_FILL_MODE mode, ID2D1Geometry** geometries, UINT32 count);
    D2D1_FILL_MODE GetFillMode() const override { return m_mode; }
    UINT32 GetSourceGeometryCount() const override { return static_cast<UINT32>(m_members.size()); }
    void GetSourceGeometries(ID2D1Geometry** geometries, UINT32 count) const override;

private:
    bool AnswersKind(REFIID iid) const override { return iid == IID_ID2D1GeometryGroup; }
    // Only GetFillMode reads this here. The shared queries see the fillMode inside m_outline, so
    // the two have to agree.
    D2D1_FILL_MODE m_mode;
    // Holds a reference to each member, so GetSourceGeometries can still hand them out after the
    // creator has released its own.
    std::vector<ComPtr<ID2D1Geometry>> m_members;
};

class TransformedGeometry : public GeometryImpl<ID2D1TransformedGeometry> {
public:
    TransformedGeometry(ID2D1Factory* factory, ID2D1Geometry* source, const D2D1_MATRIX_3X2_F& m);
    void GetSourceGeometry(ID2D1Geometry** source) const override;
    void GetTransform(D2D1_MATRIX_3X2_F* m) const override
    {
        if (m)
            *m = m_transform;
    }

private:
    bool AnswersKind(REFIID iid) const override { return iid == IID_ID2D1TransformedGeometry; }
    // Kept for GetSourceGeometry. The queries get only m_outline and the transform of the call, so
    // m_transform must already be applied to the outline; a transform given to a query comes on
    // top of it.
    ComPtr<ID2D1Geometry> m_source;
    D2D1_MATRIX_3X2_F m_transform;
};

class PathGeometry : public GeometryImpl<ID2D1PathGeometry> {
public:
    using GeometryImpl::GeometryImpl;
    HRESULT Open(ID2D1GeometrySink** sink) override;
    HRESULT GetSegmentCount(UINT32* count) const override;
    HRESULT GetFigureCount(UINT32* count) const override;
    // The sink hands over what was written when it closes.
    void Finish(OUTLINE&& outline);

private:
    bool AnswersKind(REFIID iid) const override { return iid == IID_ID2D1PathGeometry; }
    bool m_opened = false;
    UINT32 m_segments = 0;
};

class PathSink : public ID2D1GeometrySink {
public:
    explicit PathSink(PathGeometry* owner);
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    void SetFillMode(D2D1_FILL_MODE fillMode) override;
    void SetSegmentFlags(D2D1_PATH_SEGMENT vertexFlags) override;
    void BeginFigure(D2D1_POINT_2F startPoint, D2D1_FIGURE_BEGIN figureBegin) override;
    void AddLines(const D2D1_POINT_2F* points, UINT32 count) override;
    void AddBeziers(const D2D1_BEZIER_SEGMENT* beziers, UINT32 count) override;
    void EndFigure(D2D1_FIGURE_END figureEnd) override;
    HRESULT Close() override;
    void AddLine(D2D1_POINT_2F point) override;
    void AddBezier(const D2D1_BEZIER_SEGMENT* bezier) override;
    void AddQuadraticBezier(const D2D1_QUADRATIC_BEZIER_SEGMENT* bezier) override;
    void AddQuadraticBeziers(const D2D1_QUADRATIC_BEZIER_SEGMENT* beziers, UINT32 count) override;
    void AddArc(const D2D1_ARC_SEGMENT* arc) override;
    using ID2D1GeometrySink::AddArc;
    using ID2D1GeometrySink::AddBezier;
    using ID2D1GeometrySink::AddQuadraticBezier;

private:
    // Private, so a sink on the stack or a delete from outside does not compile and its life ends
    // through Release.
    virtual ~PathSink();
    // Records the first error; true when writing may go on.
    bool Check(bool ok, HRESULT hr);

    // Starts at one, the creator's reference, so passing a new sink to the caller needs no further
    // AddRef. Atomic, so counts from several threads are not lost.
    std::atomic<ULONG> m_refs{1};
    // A plain pointer counts nothing by itself; any reference that keeps the geometry alive while
    // the sink writes must be taken and dropped by hand.
    PathGeometry* m_owner;
    OUTLINE m_outline;
    // A SEGMENT does not store where it starts, yet AppendArc needs that point, and so does
    // turning a quadratic Bézier into a cubic. From (0,0) with control (3,3) and end (6,0), the
    // cubic's controls are (2,2) and (4,2).
    D2D1_POINT_2F m_current{};
    bool m_inFigure = false;
    bool m_closed = false;
    // The writing methods return void, so an error met there has to wait here for a call that
    // returns an HRESULT, such as Close.
    HRESULT m_error = S_OK;
};

} // namespace d2d
