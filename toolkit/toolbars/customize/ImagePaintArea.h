// The button image editor's enlarged pixel grid: every pixel of a small
// bitmap drawn as a cell, changed with the pencil, fill, line, rectangle,
// ellipse and colour picker. Every change goes straight into the bitmap
// as the plain colour chosen; the grid and tools live in the window-free
// core, this control paints them and takes the mouse.
#pragma once

#include "VizoImagePaintCore.h"

#include "Button.h"

class CVizoImageEditDlg;

class CImagePaintArea : public CButton {
public:
    using Tool = CVizoImagePaintCore::Tool;

    explicit CImagePaintArea(CVizoImageEditDlg* pDlg = nullptr);
    ~CImagePaintArea() override;

    // Not owned; edited in place. Null: nothing to edit.
    void SetImage(HBITMAP hBitmap);
    HBITMAP GetImage() const { return m_hBitmap; }
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_clrDraw; }
    void SetTool(Tool tool) { m_tool = tool; }
    Tool GetTool() const { return m_tool; }
    void SetPreviewRect(const CRect& rect) { m_rectPreview = rect; }
    const CVizoImagePaintCore& GetCore() const { return m_core; }
    // The bitmap changed outside (paste, clear): read it again.
    void ReloadImage();

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(CPoint point);
    BOOL OnSetCursor();
    // The core's layout from the client area.
    void UpdateLayout();
    // The core's pixels back into the bitmap, the area and preview redrawn.
    void CommitImage();
    void DrawBand(CDC* pDC) const;
    void InvalidatePreview();

    CRect m_rectPreview;
    COLORREF m_clrDraw = 0;
    HBITMAP m_hBitmap = nullptr;
    Tool m_tool = CVizoImagePaintCore::Pencil;
    HCURSOR m_cursors[6] = {};
    CVizoImageEditDlg* m_pDlg = nullptr;
    CRect m_rectDrag{-1, -1, -1, -1};
    BOOL m_bDragging = FALSE;
    CVizoImagePaintCore m_core;
};
