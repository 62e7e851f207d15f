/*
 * Paints a drop shadow into a layered window that sits behind an owner window. Create makes the
 * window empty and fixes the colour and reading direction; Reposition then sizes it from the
 * owner, and the resulting OnSize calls UpdateImage, which builds the 32-bit picture and hands it
 * to the system. Pictures without an excluded polygon go into a short list shared by all shadow
 * windows, so an equal one can be shown again without drawing. The owner is looked up by its
 * handle before use, because it may be destroyed before its shadow.
 */
#include "VizoShadowWnd.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalHooks.h"
#include "VizoPopupMenu.h"
#include "VizoVisualManagerBase.h"

#include "DC.h"
#include "WinGdi.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

// What a shadow image depends on besides the excluded polygon.
struct ShadowImageKey {
  int cx, cy, nDepth, nRendererDepth, nCornerX, nCornerY;
  COLORREF clr;
  BYTE nAlpha;
  bool bRTL;
  // Both ties must list the same fields in the same order. A new input to the picture has to be
  // added to each, or two different shadows would compare equal and share one bitmap.
  bool operator==(const ShadowImageKey &o) const {
    return std::tie(cx, cy, nDepth, nRendererDepth, nCornerX, nCornerY, clr,
                    nAlpha, bRTL) ==
           std::tie(o.cx, o.cy, o.nDepth, o.nRendererDepth, o.nCornerX,
                    o.nCornerY, o.clr, o.nAlpha, o.bRTL);
  }
};

// The list owns hBitmap: whoever removes an entry must delete the bitmap as well.
struct KeptShadowImage {
  ShadowImageKey key;
  HBITMAP hBitmap;
};

// A few recent images: popups reopen at the sizes they had.
constexpr size_t kMaxKeptShadowImages = 4;

std::vector<KeptShadowImage> &KeptShadowImages() {
  static auto *images =
      new std::vector<KeptShadowImage>; // freed by the clean-up, kept past exit
  return *images;
}

LRESULT FreeKeptShadowImagesHook(LPARAM) {
  CVizoShadowWnd::FreeKeptImages();
  return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CVizoShadowWnd, CMiniFrameWnd)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CVizoShadowWnd::CVizoShadowWnd(CVizoPopupMenu *pOwner, int nDepth,
                               int nRendererDepth, CSize sizeCorner,
                               CRect rectMargins)
    : CVizoShadowWnd(static_cast<CWnd *>(pOwner), nDepth, nRendererDepth,
                     sizeCorner, rectMargins) {
  // Set in the body because a delegating constructor cannot also initialise members.
  m_pOwner = pOwner;
}

CVizoShadowWnd::CVizoShadowWnd(CWnd *pOwnerWnd, int nDepth, int nRendererDepth,
                               CSize sizeCorner, CRect rectMargins)
    : m_pOwnerWnd(pOwnerWnd), m_nDepth(std::abs(nDepth)),
      m_nRendererDepth(std::abs(nRendererDepth)), m_sizeCorner(sizeCorner),
      m_rectMargins(rectMargins) {
  // Runs after the absolute values are taken: depths of -6 and 0 end as 6 and 6.
  if (m_nRendererDepth == 0)
    m_nRendererDepth = m_nDepth;
}

CVizoShadowWnd::~CVizoShadowWnd() {
  m_rgnExclude.DeleteObject();
  m_Renderer.CleanUp();
}

// Refusals come before any window is made, so a caller that gets FALSE can go on without a shadow.
// The window starts at zero size and gets its picture when Reposition gives it a real one.
BOOL CVizoShadowWnd::Create() {
  const CVizoGlobalData &data = VIZOGetGlobalData();
  if (!data.m_bIsOSAlphaBlendingSupport || data.m_nBitsPerPixel <= 8 ||
      m_pOwnerWnd == nullptr)
    return FALSE;
  LPCTSTR lpszClass = AfxRegisterWndClass(
      CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
      static_cast<HBRUSH>(data.m_brBtnFace.GetSafeHandle()));
  CWnd *pOwnerWnd = m_pOwnerWnd;
  // Remembered so that GetOwnerWnd and GetOwnerPopup can later tell whether the owner still
  // exists.
  m_hOwner = pOwnerWnd->GetSafeHwnd();
  m_bIsRTL = pOwnerWnd->GetSafeHwnd() != nullptr &&
             (pOwnerWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  CWnd *pParent =
      pOwnerWnd->GetSafeHwnd() != nullptr ? pOwnerWnd->GetParent() : nullptr;
  // A topmost owner (a drop-down, its month list) sits above every plain
  // window: its shadow must too, or it falls under the popups below it.
  const DWORD dwTopmost = pOwnerWnd->GetSafeHwnd() != nullptr
                              ? (pOwnerWnd->GetExStyle() & WS_EX_TOPMOST)
                              : 0;
  if (!CMiniFrameWnd::CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | dwTopmost,
                               lpszClass, L"", WS_POPUP, CRect(0, 0, 0, 0),
                               pParent))
    return FALSE;
  m_nAlpha = 255;
  // Resolved here as the renderer does: the kept images are keyed by it.
  m_clrShadow = VIZOGetVisualManager()->GetShadowWndColor();
  // The value -1 stands for no colour of its own, and the bar face colour takes its place.
  if (m_clrShadow == static_cast<COLORREF>(-1))
    m_clrShadow = data.m_clrBarFace;
  // The renderer is made when an image is built: a kept one needs none.
  return TRUE;
}

// Does nothing once the owner is gone. A changed size reaches UpdateImage through OnSize, while a
// plain move keeps the present picture.
void CVizoShadowWnd::Reposition() {
  CWnd *pOwnerWnd = GetOwnerWnd();
  if (GetSafeHwnd() == nullptr || pOwnerWnd == nullptr ||
      pOwnerWnd->GetSafeHwnd() == nullptr)
    return;
  CRect rect;
  pOwnerWnd->GetWindowRect(&rect);
  rect.left += m_rectMargins.left;
  rect.top += m_rectMargins.top;
  rect.right -= m_rectMargins.right;
  rect.bottom -= m_rectMargins.bottom;
  // With depth 4 and no margins, an owner at (100,100)-(300,200) gives a shadow at
  // (104,104)-(304,204), or (96,104)-(296,204) when right to left.
  rect.OffsetRect(m_bIsRTL ? -m_nDepth : m_nDepth, m_nDepth);

  SendMessage(WM_SETREDRAW, FALSE);
  if (IsWindowVisible()) {
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    // Null: the top of the Z order. The popup then goes above its shadow.
    ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOACTIVATE);
    pOwnerWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                            SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE |
                                SWP_SHOWWINDOW);
  }
  SendMessage(WM_SETREDRAW, TRUE);
  RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
}

// Looks for a kept picture first and draws one only if there is none. A failure on the way returns
// early and leaves the window showing what it had.
void CVizoShadowWnd::UpdateImage() {
  if (GetSafeHwnd() == nullptr)
    return;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  const CSize size = rectWindow.Size();
  if (size.cx <= 0 || size.cy <= 0)
    return;

  // The polygon is not part of the key, so a picture cut by one is neither looked up nor kept.
  const BOOL bExclude = m_rgnExclude.GetSafeHandle() != nullptr;
  const ShadowImageKey key{
      size.cx,         size.cy,     m_nDepth, m_nRendererDepth, m_sizeCorner.cx,
      m_sizeCorner.cy, m_clrShadow, m_nAlpha, m_bIsRTL != FALSE};
  std::vector<KeptShadowImage> &kept = KeptShadowImages();
  HBITMAP hKept = nullptr;
  if (!bExclude)
    for (size_t i = 0; i < kept.size(); ++i)
      if (kept[i].key == key) {
        hKept = kept[i].hBitmap;
        // Moves entry i to the front and shifts the ones before it down: with A, B, C and i = 2
        // the list becomes C, A, B. The last entry is therefore the least recently used.
        std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                    kept.begin() + static_cast<std::ptrdiff_t>(i) +
                        1); // most recent first
        break;
      }

  HBITMAP hBitmap = hKept;
  if (hBitmap == nullptr) {
    void *pBits = nullptr;
    hBitmap = CVizoDrawManager::CreateBitmap32(size, &pBits);
    if (hBitmap == nullptr)
      return; // the previous image stays
  }
  // A memory DC of the screen's kind: a window DC here would present the
  // window once more on its release, before the picture below replaces it.
  CDC dcMem;
  if (!dcMem.CreateCompatibleDC(nullptr)) {
    if (hKept == nullptr)
      ::DeleteObject(hBitmap);
    return;
  }
  HGDIOBJ hOldBitmap = ::SelectObject(dcMem.GetSafeHdc(), hBitmap);
  // Counts a kept picture too, since it is also sent to the window.
  ++m_nImageBuilds;

  if (hKept == nullptr) {
    const CRect rect(CPoint(0, 0), size);
    CRgn rgnClip;
    if (m_sizeCorner.cx > 0 || m_sizeCorner.cy > 0) {
      // No shadow inside the owner's outline: its rounded corners show
      // what lies behind them. The owner sits up and back by the depth.
      rgnClip.CreateRectRgnIndirect(&rect);
      CRgn rgnOwner;
      rgnOwner.CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom,
                                  m_sizeCorner.cx, m_sizeCorner.cy);
      // Puts the owner's outline into shadow coordinates. For a 200 by 100 shadow of depth 4 it
      // starts at (-4,-4), so what remains is a band at the right and bottom plus the corner
      // cut-outs.
      rgnOwner.OffsetRgn(m_bIsRTL ? m_nDepth : -m_nDepth, -m_nDepth);
      rgnClip.CombineRgn(&rgnClip, &rgnOwner, RGN_DIFF);
      if (bExclude)
        rgnClip.CombineRgn(&rgnClip, &m_rgnExclude, RGN_DIFF);
    } else if (bExclude) {
      rgnClip.CreateRectRgnIndirect(&rect);
      rgnClip.CombineRgn(&rgnClip, &m_rgnExclude, RGN_DIFF);
    }
    // Without corners or a polygon no region was made, and the renderer may draw over the whole
    // rectangle.
    if (rgnClip.GetSafeHandle() != nullptr)
      dcMem.SelectClipRgn(&rgnClip);
    m_Renderer.Create(m_nRendererDepth, m_clrShadow, 0, 35, FALSE, 1.0,
                      0.25); // once: the same parameters keep it
    m_Renderer.Draw(&dcMem, rect, 0, m_nAlpha);
    dcMem.SelectClipRgn(nullptr);
  }

  POINT ptSrc{0, 0};
  SIZE sizeWnd = size;
  // The constant alpha stays at 255 because m_nAlpha has already gone into the pixels through
  // Draw; using it here as well would fade the shadow twice.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The null position leaves the window where Reposition put it. The system takes its own copy of
  // the pixels, so the bitmap may be deleted or reused afterwards.
  VIZOGetGlobalData().UpdateLayeredWindow(GetSafeHwnd(), nullptr, nullptr,
                                          &sizeWnd, dcMem.GetSafeHdc(), &ptSrc,
                                          0, &blend, ULW_ALPHA);
  ::SelectObject(dcMem.GetSafeHdc(), hOldBitmap);
  // From here the bitmap needs an owner: a kept one is already in the list, one cut by a polygon
  // is deleted, and a new one joins the list. It was deselected first, as a bitmap selected into a
  // DC cannot be deleted.
  if (hKept != nullptr)
    return;
  if (bExclude) {
    ::DeleteObject(hBitmap);
    return;
  }
  // Set whenever the list goes from empty to filled, so the first picture after a clean-up sets
  // the hook again.
  if (kept.empty())
    VizoSetGlobalHook(VizoGlobalHook::ShadowImagesFree,
                      &FreeKeptShadowImagesHook);
  // Makes room before the insert: with four kept, the last is deleted and the new one becomes the
  // first of four.
  if (kept.size() >= kMaxKeptShadowImages) {
    ::DeleteObject(kept.back().hBitmap);
    kept.pop_back();
  }
  kept.insert(kept.begin(), KeptShadowImage{key, hBitmap});
}

// The list is emptied as well, or a later lookup would find deleted handles.
void CVizoShadowWnd::FreeKeptImages() {
  for (const KeptShadowImage &image : KeptShadowImages())
    ::DeleteObject(image.hBitmap);
  KeptShadowImages().clear();
}

int CVizoShadowWnd::GetKeptImageCount() {
  return static_cast<int>(KeptShadowImages().size());
}

// Replaces the former polygon; null or no points just removes it. The shift depends on the reading
// direction that Create reads, so call this after Create. The picture changes at the next
// UpdateImage, not here.
void CVizoShadowWnd::SetExcludedPolygon(const POINT *pPoints, int nCount) {
  m_rgnExclude.DeleteObject();
  if (pPoints == nullptr || nCount <= 0)
    return;
  m_rgnExclude.CreatePolygonRgn(pPoints, nCount, WINDING);
  m_rgnExclude.OffsetRgn(m_bIsRTL ? m_nDepth : -m_nDepth, -m_nDepth - 2);
}

void CVizoShadowWnd::SetAlpha(BYTE nAlpha) {
  if (nAlpha == m_nAlpha)
    return;
  m_nAlpha = nAlpha;
  UpdateImage();
}

// The pointer is only compared, not followed, until the handle map confirms it, so a destroyed
// owner does no harm here.
CWnd *CVizoShadowWnd::GetOwnerWnd() const {
  if (m_pOwnerWnd == nullptr || m_hOwner == nullptr ||
      CWnd::FromHandlePermanent(m_hOwner) != m_pOwnerWnd)
    return nullptr;
  return m_pOwnerWnd;
}

CVizoPopupMenu *CVizoShadowWnd::GetOwnerPopup() const {
  // Window handles are never reused: a gone owner is no longer mapped.
  if (m_pOwner == nullptr || m_hOwner == nullptr ||
      CWnd::FromHandlePermanent(m_hOwner) != m_pOwner)
    return nullptr;
  return m_pOwner;
}

void CVizoShadowWnd::PostNcDestroy() {
  // The owner may have been given another shadow meanwhile, and that link must stay.
  if (CVizoPopupMenu *pOwner = GetOwnerPopup();
      pOwner != nullptr && pOwner->m_pWndShadow == this)
    pOwner->m_pWndShadow = nullptr;
  CMiniFrameWnd::PostNcDestroy(); // deletes the object
}

void CVizoShadowWnd::OnSize(UINT nType, int cx, int cy) {
  CMiniFrameWnd::OnSize(nType, cx, cy);
  if (cx > 0 && cy > 0)
    UpdateImage();
}

// The pixels come from UpdateLayeredWindow, so there is no background to erase.
BOOL CVizoShadowWnd::OnEraseBkgnd(CDC *) { return TRUE; }

int CVizoShadowWnd::OnMouseActivate(CWnd *, UINT, UINT) {
  // A click on the shadow must not take activation from the owner's window.
  return MA_NOACTIVATE;
}
