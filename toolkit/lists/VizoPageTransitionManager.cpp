/*
 * Animates the change from one page window to another by drawing pictures of them over the host.
 * StartPageTransition prints the pages into 32-bit bitmaps, hides the page being left, works out
 * the range of a single integer value and starts a timer. Each tick derives that value from the
 * clock and repaints the host at once; DrawTransition turns the value into a position, a size or
 * an opacity. When the value reaches its end the finish callback runs, and Reset then frees the
 * bitmaps and clears the state of the run.
 */
#include "VizoPageTransitionManager.h"

#include "VizoDrawManager.h"

#include "DC.h"
#include "Kernel.h"
#include "WindowSystem.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The page's bitmap selected into a memory DC for the length of one draw.
class CPageImageDC {
public:
    CPageImageDC(HDC hdcRef, HBITMAP hbm) : m_hdc(::CreateCompatibleDC(hdcRef))
    {
        if (m_hdc != nullptr)
            m_hOld = ::SelectObject(m_hdc, hbm);
    }
    // The old bitmap is put back before the DC goes, which releases the page's bitmap: it can then
    // be selected into another DC or deleted.
    ~CPageImageDC()
    {
        if (m_hdc == nullptr)
            return;
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteDC(m_hdc);
    }
    // A copy would delete the same DC twice.
    CPageImageDC(const CPageImageDC&) = delete;
    CPageImageDC& operator=(const CPageImageDC&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld = nullptr;
};

// An opaque page is copied, or stretched when the sizes differ; blending is left for a partly
// transparent one. When no memory DC can be made, nothing is drawn.
void DrawPageImage(HDC hdc, HBITMAP hbm, const CRect& rectDest, CSize sizeImage, BYTE alpha)
{
    CPageImageDC src(hdc, hbm);
    if (src.Get() == nullptr)
        return;
    if (alpha == 255 && rectDest.Size() == sizeImage) {
        ::BitBlt(hdc, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), src.Get(), 0, 0, SRCCOPY);
        return;
    }
    if (alpha == 255) {
        ::StretchBlt(hdc, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), src.Get(), 0, 0,
                     sizeImage.cx, sizeImage.cy, SRCCOPY);
        return;
    }
    // The captures are opaque (see MakeOpaque): blending them per pixel
    // takes the platform's whole-row path.
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    ::AlphaBlend(hdc, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), src.Get(), 0, 0, sizeImage.cx,
                 sizeImage.cy, bf);
}

BOOL IsSlideVert(int nEffect)
{
    return nEffect == CVizoPageTransitionManager::TransitionSlideStripVert ||
           nEffect == CVizoPageTransitionManager::TransitionSlideVert;
}

// A printed page leaves the alpha bytes as the drawing left them; the
// frames treat every captured pixel as opaque.
void MakeOpaque(void* pBits, CSize size)
{
    if (pBits == nullptr)
        return;
    auto* p = static_cast<DWORD*>(pBits);
    const size_t n = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
    // Setting only the top byte keeps the colours. With alpha 255 a pixel also meets AlphaBlend's
    // demand for premultiplied colour, whatever its colour is.
    for (size_t i = 0; i < n; ++i)
        p[i] |= 0xFF000000u;
}

// A right-to-left host shows its pages mirrored; the captures are turned
// to match, row by row, in place.
void MirrorImage(void* pBits, CSize size)
{
    if (pBits == nullptr)
        return;
    auto* pRow = static_cast<DWORD*>(pBits);
    // A row of 32-bit pixels has no padding, so the next one starts exactly size.cx values further
    // on.
    for (int y = 0; y < size.cy; ++y, pRow += size.cx)
        std::reverse(pRow, pRow + size.cx);
}

} // namespace

CVizoPageTransitionManager::CVizoPageTransitionManager() = default;

// The timer stops before the bitmaps are freed, and without a notice, so no finish callback comes
// out of the destructor.
CVizoPageTransitionManager::~CVizoPageTransitionManager()
{
    StopAnimation(FALSE);
    Reset();
}

// The frames read both values while a transition runs, but the range is worked out once at its
// start: set them between runs.
void CVizoPageTransitionManager::SetPageTransitionEffect(int nEffect, int nDuration)
{
    m_nEffect = nEffect;
    m_nDuration = nDuration;
}

// Clears m_bSingleImage as well, so a caller that still needs the flag has to save it first.
void CVizoPageTransitionManager::Reset()
{
    for (const Image& image : m_arImages)
        ::DeleteObject(image.hbm);
    m_arImages.clear();
    m_nValue = m_nRange = 0;
    m_nStartValue = m_nEndValue = 0;
    m_rectAnimation.SetRectEmpty();
    m_hwndHost = nullptr;
    m_bSingleImage = FALSE;
}

// Gives the start, end and extent of the value without touching the object. Three images 400 wide
// slide over a range of 800, from 0 to 800 going forward and from 800 to 0 going back. A single
// image gives a slide no distance to cover.
CVizoPageTransitionManager::Run CVizoPageTransitionManager::CalcRun(int nEffect, int nImages, CSize sizeImage,
                                                                    CSize sizeArea, BOOL bBackward)
{
    Run run;
    const int nSpan = std::max(nImages - 1, 0);
    switch (nEffect) {
    case TransitionSlideStrip:
    case TransitionSlide:
    case TransitionSlideStripVert:
    case TransitionSlideVert:
        run.nRange = nSpan * (IsSlideVert(nEffect) ? sizeImage.cy : sizeImage.cx);
        run.nStart = bBackward ? run.nRange : 0;
        run.nEnd = bBackward ? 0 : run.nRange;
        break;
    case TransitionZoom:
        // The shorter side is the number of steps: an area of 300 by 200 zooms from 0 to 200.
        run.nRange = run.nEnd = std::min(sizeArea.cx, sizeArea.cy);
        break;
    case TransitionFade:
        run.nRange = run.nEnd = 255;
        break;
    case TransitionSlideFadeIn:
        // An area 400 wide gives 40. Going forward the value starts at -40, which draws the page
        // 40 to the right; going back it starts 40 to the left. Under 10 wide the range is 0 and
        // no animation runs.
        run.nRange = sizeArea.cx / 10;
        run.nStart = bBackward ? run.nRange : -run.nRange;
        break;
    default: break;
    }
    return run;
}

BOOL CVizoPageTransitionManager::StartPageTransitionBetween(HWND hwndHost, HWND hwndFrom, HWND hwndTo,
                                                            BOOL bIsBackward, CSize sizeOffset, CSize sizeOverride)
{
    // The pages are listed in strip order, not in order of time: going back, the target stands
    // first and the page being left last, as StartPageTransition expects.
    const std::vector<HWND> arPages = bIsBackward ? std::vector<HWND>{hwndTo, hwndFrom}
                                                  : std::vector<HWND>{hwndFrom, hwndTo};
    return StartPageTransition(hwndHost, arPages, bIsBackward, sizeOffset, sizeOverride);
}

BOOL CVizoPageTransitionManager::StartPageTransition(HWND hwndHost, const std::vector<HWND>& arPages,
                                                     BOOL bIsBackward, CSize sizeOffset, CSize sizeOverride)
{
    // Saved because the stop on the next line ends in Reset, which clears the flag.
    const BOOL bSingle = m_bSingleImage;
    StopPageTransition(FALSE);
    // The user's switch for animations inside windows turns page transitions off.
    BOOL bAnimate = FALSE;
    if (!::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &bAnimate, 0) || !bAnimate)
        return FALSE;
    if (hwndHost == nullptr || !::IsWindow(hwndHost) || m_nDuration <= 0 || m_nEffect <= TransitionNone ||
        m_nEffect > TransitionSlideFadeIn)
        return FALSE;
    // A single-image run takes exactly one page and needs permission; a normal one needs at least
    // two.
    if (bSingle ? (arPages.size() != 1 || !m_bAllowSingleImage) : arPages.size() < 2)
        return FALSE;
    for (HWND hwnd : arPages)
        if (hwnd == nullptr || !::IsWindow(hwnd))
            return FALSE;

    // 1. The area: where the page being left stands (first going forward,
    //    last going back), in host coordinates; the images leave out the
    //    offset (a navigation column beside the pages).
    const HWND hwndCurrent = bIsBackward ? arPages.back() : arPages.front();
    CRect rectArea;
    ::GetWindowRect(hwndCurrent, rectArea);
    // A zero in the override keeps the window's own extent in that direction.
    if (sizeOverride.cx != 0)
        rectArea.right = rectArea.left + sizeOverride.cx;
    if (sizeOverride.cy != 0)
        rectArea.bottom = rectArea.top + sizeOverride.cy;
    const BOOL bRTL = (::GetWindowLongW(hwndHost, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    // An area of 500 by 300 with an offset of 100 by 0 gives images of 400 by 300. In a
    // right-to-left host the width stays 500.
    m_sizeImage = CSize(rectArea.Width() - (bRTL ? 0 : sizeOffset.cx), rectArea.Height() - sizeOffset.cy);
    if (m_sizeImage.cx <= 0 || m_sizeImage.cy <= 0)
        return FALSE;
    ::MapWindowPoints(nullptr, hwndHost, reinterpret_cast<POINT*>(&rectArea), 2);
    // Only fade and zoom read these indexes, and they capture just the two end pages, so 0 and 1
    // fit even when more pages were passed.
    m_nFromImage = bIsBackward ? 1 : 0;
    m_nToImage = bIsBackward ? 0 : 1;

    // 2. The pages captured once: the strip slides take every page, the
    //    others the two ends, the fade-in only the target. A single-image
    //    run puts an empty image first, so the page comes in over the
    //    background.
    ::SendMessageW(hwndHost, WM_SETREDRAW, FALSE, 0);
    // The host's redrawing is off from here, so printing and hiding pages does not show. It has to
    // be turned on again on the failing path too. The screen DC only serves as the model for the
    // memory DCs.
    HDC hdcScreen = ::GetDC(nullptr);
    const auto addImage = [&](HWND hwndPage) {
        Image image;
        image.hbm = CVizoDrawManager::CreateBitmap32(m_sizeImage, &image.pBits);
        if (image.hbm == nullptr)
            return false;
        // Stored before anything is drawn, so that Reset frees it whatever happens later.
        m_arImages.push_back(image);
        // No window: the bitmap only holds its place in the strip.
        if (hwndPage == nullptr)
            return true;
        CPageImageDC dc(hdcScreen, image.hbm);
        // Filled before printing, so parts the page leaves unpainted show this colour; -1 means no
        // fill.
        if (m_clrFillFrame != static_cast<COLORREF>(-1)) {
            CRect rectFill(0, 0, m_sizeImage.cx, m_sizeImage.cy);
            HBRUSH hbr = ::CreateSolidBrush(m_clrFillFrame);
            ::FillRect(dc.Get(), rectFill, hbr);
            ::DeleteObject(hbr);
        }
        ::SendMessageW(hwndPage, WM_PRINT, reinterpret_cast<WPARAM>(dc.Get()),
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        MakeOpaque(image.pBits, m_sizeImage);
        return true;
    };
    bool bCaptured = true;
    // The empty image takes index 0 and the page index 1, which gives a slide one image width to
    // travel.
    if (bSingle && m_nEffect != TransitionSlideFadeIn)
        bCaptured = addImage(nullptr);
    const size_t nLast = arPages.size() - 1;
    for (size_t i = 0; i <= nLast && bCaptured; ++i) {
        // The target is the first page going back and the last going forward. With pages A, B and
        // C, a forward fade captures A and C, and this effect only C.
        if (m_nEffect == TransitionSlideFadeIn) {
            if (i != (bIsBackward ? 0 : nLast))
                continue;
        } else if (m_nEffect != TransitionSlideStrip && m_nEffect != TransitionSlideStripVert && i != 0 && i != nLast) {
            continue;
        }
        bCaptured = addImage(arPages[i]);
    }
    ::ReleaseDC(nullptr, hdcScreen);
    if (bCaptured && bRTL)
        for (const Image& image : m_arImages)
            MirrorImage(image.pBits, m_sizeImage);
    ::ShowWindow(hwndCurrent, SW_HIDE);
    ::SendMessageW(hwndHost, WM_SETREDRAW, TRUE, 0);
    // The page being left is already hidden and the host redraws again; Reset frees the images
    // captured before the failure.
    if (!bCaptured) {
        Reset();
        return FALSE;
    }
    if (bSingle) {
        // Set again because the stop at the top cleared it.
        m_bSingleImage = TRUE; // the frames skip the empty image
        m_nFromImage = 0;
        // This is 1 behind the empty image, or 0 for the slide with fade-in, which has none.
        m_nToImage = GetImageCount() - 1;
    }

    // 3. The value's run for the effect.
    const Run run = CalcRun(m_nEffect, GetImageCount(), m_sizeImage, rectArea.Size(), bIsBackward);
    m_nRange = run.nRange;
    m_nStartValue = run.nStart;
    m_nEndValue = run.nEnd;
    m_nValue = m_nStartValue;
    m_rectAnimation = rectArea;
    m_hwndHost = hwndHost;
    // Taken after the captures, so slow printing does not use up the duration.
    m_ullStart = ::GetTickCount64();
    // A periodic tick wakes the animation; the clock says where it stands
    // and when it is over.
    if (m_nRange == 0 || !StartTimerAnimation(kFramePeriodMs * 0.001)) {
        StopPageTransition(TRUE);
        return FALSE;
    }
    // Paints the first frame now instead of waiting for the first tick.
    RepaintArea();
    return TRUE;
}

// A running timer is stopped through the base, whose notice already ends in Reset; without a
// notice Reset is called here. The last part serves a transition whose timer did not start.
void CVizoPageTransitionManager::StopPageTransition(BOOL bNotify)
{
    if (m_bRunning) {
        // The base's stop calls OnAnimationFinished when notifying.
        StopAnimation(bNotify);
        if (!bNotify)
            Reset();
        return;
    }
    if (bNotify && IsRunning())
        OnAnimationFinished();
    else
        Reset();
}

double CVizoPageTransitionManager::Progress(double t, int nKind, double dblAcceleration, double dblDeceleration)
{
    t = std::clamp(t, 0.0, 1.0);
    if (nKind != TransitionAccelerateDecelerate)
        return t;
    // Speeding up over the first part, steady, slowing down over the last:
    // the distance under that speed curve, scaled to end at 1.
    const double a = std::clamp(dblAcceleration, 0.0, 1.0);
    // Limited to what acceleration leaves over, so the two phases cannot overlap and the divisor
    // below stays at 0.5 or more.
    const double d = std::clamp(dblDeceleration, 0.0, 1.0 - a);
    // The steady speed that makes the whole distance 1. With both parts at 0.2 it is 1 / 0.8 =
    // 1.25: progress is 0.125 at t = 0.2, 0.5 at t = 0.5 and 0.875 at t = 0.8.
    const double v = 1.0 / (1.0 - a / 2 - d / 2);
    // With a at 0 this branch is not entered, and with d at 0 the next one takes the rest, so
    // neither division meets a zero.
    if (t < a)
        return 0.5 * v * t * t / a;
    if (t <= 1.0 - d)
        return v * (t - a / 2);
    return 1.0 - 0.5 * v * (1.0 - t) * (1.0 - t) / d;
}

int CVizoPageTransitionManager::ValueNow() const
{
    const double dblMs = static_cast<double>(::GetTickCount64() - m_ullStart);
    const double t = m_nDuration > 0 ? dblMs / m_nDuration : 1.0;
    const double p = Progress(t, m_nAnimationKind, m_dblAnimationParams[0], m_dblAnimationParams[1]);
    // Going from 0 to 800 in 500 ms at even speed, 125 ms gives 200; from 800 to 0 it gives 600.
    // The cast cuts the distance towards zero, so the value does not run ahead of the progress.
    return m_nStartValue + static_cast<int>((m_nEndValue - m_nStartValue) * p);
}

// The base's values are ignored in favour of the clock: a late tick skips ahead instead of making
// the transition longer.
void CVizoPageTransitionManager::OnAnimationValueChanged(double /*dblOldValue*/, double /*dblNewValue*/)
{
    if (!IsRunning())
        return;
    m_nValue = ValueNow();
    RepaintArea();
    // The last frame is already painted. Stopping with a notice ends in Reset, so nothing may use
    // the run's state after this.
    if (m_nValue == m_nEndValue)
        StopAnimation(TRUE);
}

void CVizoPageTransitionManager::OnAnimationFinished()
{
    m_nValue = m_nEndValue;
    // The images and the host are still set during the callback. Reset follows it, so a new
    // transition has to be started after this method returns.
    OnPageTransitionFinished();
    Reset();
}

void CVizoPageTransitionManager::RepaintArea()
{
    // The host may have been destroyed in mid-run. Otherwise the area is invalidated without
    // erasing, which avoids flicker, and painted before this returns.
    if (m_hwndHost == nullptr || !::IsWindow(m_hwndHost) || m_rectAnimation.IsRectEmpty())
        return;
    ::InvalidateRect(m_hwndHost, m_rectAnimation, FALSE);
    ::UpdateWindow(m_hwndHost);
}

void CVizoPageTransitionManager::DrawTransition(CDC* pDC, BOOL bOriginRelative)
{
    if (pDC == nullptr || m_rectAnimation.IsRectEmpty() || m_arImages.empty())
        return;
    CRect rect = m_rectAnimation;
    // For a DC whose origin is the area's own corner, such as an off-screen buffer, instead of the
    // host's.
    if (bOriginRelative)
        rect.OffsetRect(-rect.left, -rect.top);
    HDC hdc = pDC->GetSafeHdc();
    // Saved so that the clip set for the area is undone at the end.
    const int nSaved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, rect.left, rect.top, rect.right, rect.bottom);
    const int nImages = GetImageCount();
    const auto image = [&](int i) { return i >= 0 && i < nImages ? m_arImages[static_cast<size_t>(i)].hbm : nullptr; };
    const CRect rectImage(rect.TopLeft(), m_sizeImage);

    if (m_nEffect == TransitionFade) {
        // At 64 the old page is drawn with alpha 191 and the new one with 64. In a single-image
        // run only the new page is drawn, over the background.
        const int nAlpha = std::clamp(m_nValue, 0, 255);
        if (!m_bSingleImage && image(m_nFromImage) != nullptr)
            DrawPageImage(hdc, image(m_nFromImage), rectImage, m_sizeImage, static_cast<BYTE>(255 - nAlpha));
        if (image(m_nToImage) != nullptr)
            DrawPageImage(hdc, image(m_nToImage), rectImage, m_sizeImage, static_cast<BYTE>(nAlpha));
    } else if (m_nEffect == TransitionZoom) {
        if (!m_bSingleImage && image(m_nFromImage) != nullptr)
            DrawPageImage(hdc, image(m_nFromImage), rectImage, m_sizeImage, 255);
        // In an area of 300 by 200 with range 200, value 100 draws the new page at 150 by 100
        // around the centre. The range test guards the divisions.
        if (m_nRange > 0 && m_nValue > 0 && image(m_nToImage) != nullptr) {
            const int cx = m_nValue * rect.Width() / m_nRange;
            const int cy = m_nValue * rect.Height() / m_nRange;
            const CPoint ptCentre = rect.CenterPoint();
            DrawPageImage(hdc, image(m_nToImage),
                          CRect(ptCentre.x - cx / 2, ptCentre.y - cy / 2, ptCentre.x - cx / 2 + cx,
                                ptCentre.y - cy / 2 + cy),
                          m_sizeImage, 255);
        }
    } else {
        // The pages side by side, the strip moved back by the value.
        for (int i = 0; i < nImages; ++i) {
            if (i == 0 && m_bSingleImage && m_nEffect != TransitionSlideFadeIn)
                continue;
            // With images 400 wide and a value of 100, the first page stands at -100 and the
            // second at 300.
            CRect rectPage = rectImage;
            if (IsSlideVert(m_nEffect))
                rectPage.OffsetRect(0, i * m_sizeImage.cy - m_nValue);
            else
                rectPage.OffsetRect(i * m_sizeImage.cx - m_nValue, 0);
            CRect rectShown;
            // Pages of a long strip that lie outside the area in this frame are not drawn.
            if (!rectShown.IntersectRect(rectPage, rect))
                continue;
            BYTE alpha = 255;
            // The page is opaque at value 0 and fades with the distance from it: with range 40,
            // value -20 gives 255 - 127 = 128.
            if (m_nEffect == TransitionSlideFadeIn && m_nRange > 0)
                alpha = static_cast<BYTE>(std::max(0, 255 - std::abs(m_nValue * 255 / m_nRange)));
            DrawPageImage(hdc, image(i), rectPage, m_sizeImage, alpha);
        }
    }
    ::RestoreDC(hdc, nSaved);
}
