// The OpenGL 3D engine: the same primitives as the software engine, drawn
// with GL 1.1 fixed-function calls into a hidden window's back buffer or a
// 32-bit memory bitmap and copied into the graphics manager at each frame's
// end. Its depth buffer orders opaque primitives, so callers need not sort.
#pragma once

#include "VizoEngine3D.h"

class CWnd;

class CVizoEngine3DOpenGL : public CVizoEngine3D {
    DECLARE_DYNAMIC(CVizoEngine3DOpenGL)
public:
    CVizoEngine3DOpenGL() = default;
    ~CVizoEngine3DOpenGL() override;

    // Process-wide: the library and its wgl calls, then the gl table.
    static BOOL LoadOpenGL();
    static BOOL LoadGLFunctions();
    // Forgets the library and the table and allows loading again (at process
    // exit, and for tests that change what the library offers).
    static void FreeOpenGL();

    void ShutDown() override;
    int GetRenderingType() const override { return RenderingOpenGL; }
    BOOL IsDepthSortRequired() const override { return FALSE; }
    BOOL Initialize(BOOL bWindowMode) override;
    void SetWindowMode(BOOL bWindowMode) override;
    BOOL GetWindowMode() const override { return m_bWindowMode; }
    void SetDrawRect(const CVizoRect& rect, double dblDepthMin, double dblDepthMax) override;
    void SetBackgroundColor(const CVizoColor& color) override;
    CVizoGraphicsManager* BeginDraw(CVizoGraphicsManager* pGM) override;
    void EndDraw(const CVizoRect& rect, CVizoGraphicsManager* pGM) override;
    BOOL EnableAntialiasing(BOOL bEnable) override;
    void SetNormal(double x, double y, double z) override;
    BOOL DrawLine(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoBrush& brush, double dblWidth,
                  const CVizoStrokeStyle* pStyle = nullptr) override;
    void DrawLines(const CVizoPointsArray& points, const CVizoBrush& brush, double dblWidth, const CVizoStrokeStyle* pStyle = nullptr) override;
    void FillGeometry(const CVizoGeometry& geometry, const CVizoBrush& brush) override;
    void FillPolygon(const CVizoPointsArray& points, const CVizoBrush& brush) override;
    void DrawPolygon(const CVizoPointsArray& points, const CVizoBrush& brush, double dblWidth) override;
    void DrawSide(const CVizoPoint& pt1, const CVizoPoint& pt2, const CVizoPoint& pt3, const CVizoPoint& pt4, const CVizoBrush& brFill,
                  const CVizoBrush& brLine, double dblWidth, BOOL bFill = TRUE, BOOL bOutline = TRUE) override;

    virtual BOOL CreateDummyWindow();
    virtual BOOL MakeCurrent(HDC hDC);
    virtual void InitState();
    virtual BOOL SetPixelFormat(HDC hDC, DWORD dwFlags);
    virtual BOOL CreateBitmap(int nWidth, int nHeight);

protected:
    // The brush's colour at the primitive's alpha, and the normal.
    void SendColor(const CVizoBrush& brush, BOOL bOwnOpacity);
    void Vertex(const CVizoPoint& pt);
    void LineStrip(unsigned int mode, const CVizoPoint* points, size_t count, const CVizoBrush& brush, double dblWidth);

    CWnd* m_pDummyWnd = nullptr;
    HGLRC m_hRC = nullptr;
    HDC m_hDC = nullptr;
    BOOL m_bWindowMode = TRUE;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hOldBitmap = nullptr;
    double m_vNormal[3] = {0, 0, 1};

private:
    // Window mode: the picture read back at each frame's end, kept while its
    // size stays (a fresh 8 MB section per frame cost more than the copy).
    HBITMAP m_hPicture = nullptr;
    void* m_pPictureBits = nullptr;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
};
