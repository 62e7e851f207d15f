// A diagram item that shows a picture inside its rectangle, aligned,
// optionally keeping its aspect ratio, with an opacity.
#pragma once

#include "VizoDiagramVisualObject.h"
#include "VizoImage.h"

class CVizoDiagramImageObject : public CVizoDiagramVisualObject {
    DECLARE_DYNCREATE(CVizoDiagramImageObject)
public:
    // Alignments: 0 near, 1 centre, 2 far, 3 stretch.
    CVizoDiagramImageObject();

    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CVizoBaseVisualObject& src) override;

    void SetImage(const CVizoImage& image, BOOL bRedraw = FALSE);
    const CVizoImage& GetImage() const { return m_Image; }
    void SetImageAlign(int nHorz, int nVert, BOOL bLockAspectRatio = TRUE, BOOL bRedraw = FALSE);
    void SetImageOpacity(double dblOpacity, BOOL bRedraw = FALSE);
    int GetHorizontalAlign() const { return m_nHorzAlign; }
    int GetVerticalAlign() const { return m_nVertAlign; }
    BOOL IsLockAspectRatio() const { return m_bLockAspectRatio; }
    double GetImageOpacity() const { return m_dblOpacity; }
    // Where the picture of the given pixel size lands and which part of it
    // shows (empty rectangles when nothing does).
    void CalcImagePlacement(const CVizoSize& sizeImage, CVizoRect& rectDest, CVizoRect& rectSrc) const;

protected:
    CVizoImage m_Image;
    double m_dblOpacity = 1.0;
    int m_nVertAlign = 0;
    int m_nHorzAlign = 0;
    BOOL m_bLockAspectRatio = TRUE;
};
