// The view of a 3D chart: the plot is a unit box turned about its axes and
// seen with some perspective. The diagram projects model points to the
// screen and back, decides which walls face the viewer and on which box
// edges the X, Y and Z axes lie, and owns the 3D engine.
#pragma once

#include "VizoChartEdge3D.h"
#include "VizoChartFormatArea.h"
#include "VizoChartShape3DWall.h"
#include "VizoMatrix4x4.h"
#include "VizoPoint.h"
#include "VizoPointsArray.h"
#include "VizoRect.h"

#include <memory>
#include <vector>

class CVizoChartVisualObject;
class CVizoEngine3D;
class CVizoGraphicsManager;

class CVizoChartDiagram3D {
public:
    enum { RotateHorizontal = 0x1, RotateVertical = 0x2, RotateShowCursor = 0x4 };
    enum { WallFloor = 0, WallLeft = 1, WallBack = 2, WallRight = 3, WallFront = 4, WallCount = 5 };
    enum { WallAxisPlanes = 0x0F, WallFloorPlane = 0x10, WallFloorPlane2 = 0x20 };
    // The defaults a new diagram starts from (X and Y rotation, perspective).
    static double s_dblDefaultXRotation;
    static double s_dblDefaultYRotation;
    static double s_dblDefaultPerspective;

    explicit CVizoChartDiagram3D(CVizoChartVisualObject* pChart = nullptr);
    virtual ~CVizoChartDiagram3D();
    CVizoChartDiagram3D(const CVizoChartDiagram3D&) = delete;
    CVizoChartDiagram3D& operator=(const CVizoChartDiagram3D&) = delete;

    virtual CVizoEngine3D* GetEngine() const { return m_pEngine; }
    virtual void BeginDraw(CVizoGraphicsManager* pGM);
    virtual void EndDraw(const CVizoRect& rect, CVizoGraphicsManager* pGM);
    virtual void DrawWalls(CVizoGraphicsManager* pGM, BOOL bBackWalls = TRUE, BOOL bFrontWalls = TRUE);
    virtual void DrawAxisPlanes(CVizoGraphicsManager* pGM);
    virtual void DrawFloor(CVizoGraphicsManager* pGM);
    virtual void RecalcLayout(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot);
    virtual void DrawPlane(CVizoGraphicsManager* pGM, int nAxisKey, const CVizoBrush& brFill, const CVizoBrush& brLine, double dblWidth,
                           BOOL bFill = TRUE, BOOL bOutline = TRUE);
    virtual void DrawPolygonEdges(const CVizoPointsArray& polygon, const CVizoBrush& brLine, double dblWidth);
    virtual void ReleaseEngine();

    // View settings
    void SetRotation(double dblXRotation, double dblYRotation, double dblPerspective);
    void SetEngine(int nType, BOOL bWindowMode);
    void SetDepth(double dblDepth);
    // Around each series' screen-point pass: the depth reads 0 until a
    // renderer sets it; one that sets none leaves the depth as it was.
    void BeginDepthPass();
    void EndDepthPass();
    void SetXAxisHorizontal(BOOL bHorizontal);
    void SetZoom(double dblZoom);
    void SetWallFlags(int nFlags, BOOL bRedraw = FALSE);
    void SetOwner(CVizoChartVisualObject* pChart) { m_pChart = pChart; }
    double GetXRotation() const { return m_dblXRotation; }
    double GetYRotation() const { return m_dblYRotation; }
    double GetPerspective() const { return m_dblPerspective; }
    double GetDepth() const { return m_dblDepth; }
    double GetZoom() const { return m_dblZoom; }
    double GetDepthScale() const;

    // Projection
    CVizoPoint ProjectToScreen(const CVizoPoint& ptView, const CVizoPoint& ptCentre) const;
    CVizoPoint ScreenToView(const CVizoPoint& ptScreen, const CVizoPoint& ptCentre) const;
    void ModelToScreen(CVizoPoint& ptOut, const CVizoPoint& ptModel, const CVizoPoint& ptCentre = CVizoPoint(-1, -1),
                       BOOL bToScreen = TRUE) const;
    void ModelToScreenDepth(CVizoPoint& ptOut, const CVizoPoint& ptModel, double dblDepth, const CVizoPoint& ptCentre = CVizoPoint(-1, -1),
                            BOOL bToScreen = TRUE) const;
    CVizoPoint ScreenVectorToModel(const CVizoPoint& vector) const;

    // Walls and edges
    BOOL GetAxisEdge(int nAxisID, CVizoPoint& pt1, CVizoPoint& pt2) const;
    CVizoPoint GetAxisEdgePoint(int nAxisID, int nWhich) const;
    int FindEdge(int nAxisID) const;
    BOOL IsWallVisible(int nIndex) const { return nIndex >= 0 && nIndex < WallCount && m_bWallVisible[nIndex]; }
    const CVizoChartEdge3D& GetEdge(int nIndex) const;
    const CVizoPoint& GetCorner(int nIndex) const;
    const CVizoPointsArray& GetScreenCorners() const { return m_arScreenCorners; }
    int GetBackWall(int n) const { return n == 0 ? m_nBackWall1 : m_nBackWall2; }

    // Mouse rotation
    void BeginMouseRotation(const CVizoPoint& pt);
    void OnMouseRotation(const CVizoPoint& pt);
    void EndMouseRotation();
    BOOL IsMouseRotating() const { return m_ptMouseStart.x != -1 || m_ptMouseStart.y != -1; }

    VIZOChartFormatArea m_wallFormat;
    double m_dblXRotation = 105;
    double m_dblYRotation = 15;
    double m_dblZRotation = 270;
    double m_dblPerspective = 0.5;
    CVizoPoint m_ptMouseLast{-1, -1, 0};
    CVizoPoint m_ptMouseStart{-1, -1, 0};
    int m_nMouseRotation = 0;
    double m_dblQuadrantRotation = 0;
    BOOL m_bXAxisHorizontal = TRUE;
    double m_dblHeightRatio = 1.0;
    double m_dblDepthScale = 0;
    double m_dblDepth = 0.1;
    // The depth before the pass; negative outside a pass.
    double m_dblPassDepth = -1;
    double m_dblDepthFactor = 0.5;
    double m_dblZoom = 1.0;
    CVizoPoint m_ptOffset;
    BOOL m_bUniformScale = FALSE;
    BOOL m_bFixedQuadrant = FALSE;
    int m_dwWallFlags = 63;
    // Walls are solids that join the scene; FALSE draws flat planes behind it.
    BOOL m_bThickWalls = TRUE;
    BOOL m_bShowHiddenSides = TRUE;
    int m_nSeriesRowMode = 0;
    int m_nSeriesRowMode2 = 0;
    BOOL m_bDirty = TRUE;
    BOOL m_bEngineChanged = TRUE;
    BOOL m_bUseNormals = FALSE;
    CVizoMatrix4x4 m_matRotation;
    CVizoMatrix4x4 m_matScale;
    CVizoMatrix4x4 m_matRotationInv;
    CVizoMatrix4x4 m_matScaleInv;
    CVizoRect m_rectPlot;
    // The larger of the two side margins each way.
    double m_dblMarginX = 0;
    double m_dblMarginY = 0;
    // Room the axes' labels and names take beside the box, side by side.
    double m_dblMarginLeft = 0, m_dblMarginTop = 0, m_dblMarginRight = 0, m_dblMarginBottom = 0;
    BOOL m_bOwnsEngine = TRUE;
    double m_dblWallThickness = 0;
    double m_dblMinX = 0, m_dblMaxX = 0, m_dblMinY = 0, m_dblMaxY = 0, m_dblMinZ = 0, m_dblMaxZ = 0;
    CVizoPoint m_ptCentre;

protected:
    void ResetCorners();
    void BuildEdges();
    void RebuildWalls();
    // Walls and axis edges for the current X rotation; only when it changed
    // unless forced.
    void AssignWallsAndEdges(BOOL bForce);
    void RebuildRotation();
    void RebuildScale();
    void MarkChartDirty();
    // The axis of that id takes the edge's model and screen ends.
    void PlaceAxisOnEdge(int nEdge);
    // Steps 1 to 6 of a layout with the current margins.
    void RecalcLayoutPass(CVizoGraphicsManager* pGM, const CVizoRect& rectPlot);

    std::vector<CVizoPoint> m_arCorners;
    std::vector<CVizoChartEdge3D> m_arEdges;
    BOOL m_bWallVisible[WallCount] = {TRUE, TRUE, TRUE, TRUE, TRUE};
    int m_nBackWall1 = -1;
    int m_nBackWall2 = -1;
    CVizoPointsArray m_arScreenCorners;
    CVizoChartVisualObject* m_pChart = nullptr;
    CVizoEngine3D* m_pEngine = nullptr;

public:
    // Wall solids, used while m_bThickWalls is set: 0 floor, 1 left,
    // 2 back, 3 right, 4 front.
    void ProjectShape(CVizoChartShape3D* pShape, BOOL bRotated) const;
    void CollectWallSides(std::vector<CVizoChartSide3D*>& lstHidden, std::vector<CVizoChartSide3D*>& lstVisible);
    void DrawThickWalls(CVizoEngine3D* pEngine);
    // The axes' grid lines on one wall (0 floor .. 4 front); solid walls
    // draw them as the wall's inner face is drawn, flat ones before the scene.
    void DrawWallGridLines(CVizoGraphicsManager* pGM, int nWall);
    // Whether model points lie on the wall's inner face (the one facing the box).
    BOOL IsWallInnerFace(int nWall, const CVizoPointsArray& model) const;
    CVizoChartShape3DWall* GetWall(int nIndex) const;
    // Draws through this engine from now on; owned when bOwns.
    void AttachEngine(CVizoEngine3D* pEngine, BOOL bOwns);

protected:
    void BuildWallSolids();
    void ProjectWalls();
    std::vector<std::unique_ptr<CVizoChartShape3DWall>> m_arWalls;
};
