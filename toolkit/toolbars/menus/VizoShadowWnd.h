// The layered window that casts a popup's shadow when the popup cannot
// draw its own (ribbon popups and the ribbon mini toolbar): a per-pixel
// alpha image from a shadow renderer, kept just behind its owner.
#pragma once

#include "AfxWin.h"
#include "MiniFrameWnd.h"
#include "Rgn.h"
#include "VizoControlRenderer.h"

class CVizoPopupMenu;

class CVizoShadowWnd : public CMiniFrameWnd {
public:
  // Depths are taken as absolute values; a renderer depth of 0 uses the
  // depth. The margins shrink the owner's window rectangle.
  CVizoShadowWnd(CVizoPopupMenu *pOwner, int nDepth, int nRendererDepth = 0,
                 CSize sizeCorner = CSize(0, 0),
                 CRect rectMargins = CRect(0, 0, 0, 0));
  // The shadow of another popup window (a desktop alert).
  CVizoShadowWnd(CWnd *pOwnerWnd, int nDepth, int nRendererDepth = 0,
                 CSize sizeCorner = CSize(0, 0),
                 CRect rectMargins = CRect(0, 0, 0, 0));
  ~CVizoShadowWnd() override;

  // FALSE without layered windows or at 8 bits per pixel or fewer.
  virtual BOOL Create();
  // Places the shadow behind the owner (offset by the depth).
  void Reposition();
  // Rebuilds the layered image for the current size and alpha.
  void UpdateImage();
  // A polygon (screen-relative to the owner) left out of the shadow.
  void SetExcludedPolygon(const POINT *pPoints, int nCount);
  void SetAlpha(BYTE nAlpha);

  BYTE GetAlpha() const { return m_nAlpha; }
  int GetDepth() const { return m_nDepth; }
  BOOL IsRTL() const { return m_bIsRTL; }
  CVizoPopupMenu *GetOwnerPopup() const;
  // The owner window while it lives (a menu or another popup).
  CWnd *GetOwnerWnd() const;
  // How often the layered image was rebuilt (it is costly: only size and
  // alpha changes should do it).
  int GetImageBuildCount() const { return m_nImageBuilds; }
  // Images without an excluded polygon are kept by their size and look
  // for the next shadow like them (a drop-down opened again) until the
  // toolkit's clean-up, which calls this; the kept count is for tests.
  static void FreeKeptImages();
  static int GetKeptImageCount();

protected:
  // The owner forgets a shadow window destroyed before it.
  void PostNcDestroy() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC *pDC);
  afx_msg int OnMouseActivate(CWnd *pDesktopWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

  CVizoPopupMenu *m_pOwner = nullptr; // null for a shadow of another window
  CWnd *m_pOwnerWnd = nullptr;
  // The owner's window: the owner is told only while that window lives.
  HWND m_hOwner = nullptr;
  int m_nDepth = 0;
  int m_nRendererDepth = 0;
  CSize m_sizeCorner;
  CRect m_rectMargins;
  CVizoShadowRenderer m_Renderer;
  COLORREF m_clrShadow = 0;
  BOOL m_bIsRTL = FALSE;
  BYTE m_nAlpha = 0;
  CRgn m_rgnExclude;
  int m_nImageBuilds = 0;
};
