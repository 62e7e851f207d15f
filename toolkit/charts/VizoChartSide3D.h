// One polygon side of a 3D solid: its plane, facing, depth range and screen
// bounds after projection, and the sides that must be drawn before it in
// the current frame.
#pragma once

#include "AfxWin.h"
#include "VizoPoint.h"
#include "VizoRect.h"
#include "VizoVector4.h"

#include <vector>

class CVizoBrush;
class CVizoChartShape3D;
class CVizoEngine3D;
struct VIZOChartFormatStroke;

class CVizoChartSide3D {
public:
    CVizoChartSide3D() { Init(); }
    CVizoChartSide3D(const CVizoChartSide3D& src) { Init(); CopyFrom(src); }
    CVizoChartSide3D& operator=(const CVizoChartSide3D& src) { CopyFrom(src); return *this; }
    virtual ~CVizoChartSide3D() = default;

    // Draws the sides recorded to lie behind it first, each once a frame.
    virtual void Draw(CVizoEngine3D* pEngine, BOOL bFill, BOOL bOutline);
    virtual BOOL HitTest(const CVizoPoint& pt, CVizoChartShape3D** ppShape) const;

    void Init();
    // Every member but the draw-first list and the drawn mark.
    void CopyFrom(const CVizoChartSide3D& src);
    void ResetBrushes() { m_pBrFill = m_pBrLine = nullptr; m_pLineFormat = nullptr; }
    void ResetDrawnMark(BOOL bKeepList);
    double GetDepthAt(const CVizoPoint& pt) const;
    // The mean of where the two sides' outlines overlap on screen.
    BOOL GetCommonPoint(const CVizoChartSide3D& other, CVizoPoint& pt) const;

    BOOL m_bHidden;
    BOOL m_bFrontFacing;
    double m_dblDepth;
    double m_dblMinDepth;
    double m_dblMaxDepth;
    CVizoVector4 m_plane;
    CVizoVector4 m_vNormal;
    CVizoRect m_rectBounds;
    BOOL m_bWallSide;
    int m_nAxisID;
    int m_nGridAxisID1;
    int m_nGridAxisID2;
    int m_nGridPass1;
    int m_nGridPass2;
    std::vector<CVizoChartSide3D*> m_lstDrawFirst;
    BOOL m_bDrawn;
    int m_nIndex;
    CVizoChartShape3D* m_pShape;
    CVizoBrush* m_pBrFill;
    CVizoBrush* m_pBrLine;
    VIZOChartFormatStroke* m_pLineFormat;
};
