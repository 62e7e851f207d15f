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
    ~CPageImageDC()
    {
        if (m_hdc == nullptr)
            return;
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteDC(m_hdc);
    }
    CPageImageDC(const CPageImageDC&) = delete;
    CPageImageDC& operator=(const CPageImageDC&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld = nullptr;
};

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
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha, 0};
    ::AlphaBlend(hdc, rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), src.Get(), 0, 0, sizeImage.cx,
                 sizeImage.cy, bf);
}

BOOL IsSlideHorz(int nEffect)
{
    return nEffect == CVizoPageTransitionManager::TransitionSlideStrip ||
           nEffect == CVizoPageTransitionManager::TransitionSlide ||
           nEffect == CVizoPageTransitionManager::TransitionSlideFadeIn;
}

BOOL IsSlideVert(int nEffect)
{
    return nEffect == CVizoPageTransitionManager::TransitionSlideStripVert ||
           nEffect == CVizoPageTransitionManager::TransitionSlideVert;
}

} // namespace

CVizoPageTransitionManager::~CVizoPageTransitionManager()
{
    StopAnimation(FALSE);
    Reset();
}

void CVizoPageTransitionManager::SetPageTransitionEffect(int nEffect, int nDuration)
{
    m_nEffect = nEffect;
    m_nDuration = nDuration;
}

void CVizoPageTransitionManager::Reset()
{
    for (HBITMAP hbm : m_arImages)
        ::DeleteObject(hbm);
    m_arImages.clear();
    m_nValue = m_nRange = 0;
    m_nStartValue = m_nEndValue = 0;
    m_rectAnimation.SetRectEmpty();
    m_hwndHost = nullptr;
}

BOOL CVizoPageTransitionManager::StartPageTransition(HWND hwndHost, HWND hwndFirst, HWND hwndSecond, BOOL bIsBackward,
                                                     CSize sizeOffset, CSize sizeOverride)
{
    StopPageTransition(FALSE);
    // The user's switch for animations inside windows turns page transitions off.
    BOOL bAnimate = FALSE;
    if (!::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &bAnimate, 0) || !bAnimate)
        return FALSE;
    if (hwndHost == nullptr || !::IsWindow(hwndHost) || m_nDuration <= 0 || m_nEffect <= TransitionNone ||
        m_nEffect > TransitionSlideFadeIn || hwndFirst == nullptr || hwndSecond == nullptr || !::IsWindow(hwndFirst) ||
        !::IsWindow(hwndSecond))
        return FALSE;

    // 1. The area: where the page being left stands, in host coordinates.
    CRect rectArea;
    ::GetWindowRect(hwndFirst, rectArea);
    if (sizeOverride.cx != 0)
        rectArea.right = rectArea.left + sizeOverride.cx;
    if (sizeOverride.cy != 0)
        rectArea.bottom = rectArea.top + sizeOverride.cy;
    const BOOL bRTL = (::GetWindowLongW(hwndHost, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    m_sizeImage = CSize(rectArea.Width() - (bRTL ? 0 : sizeOffset.cx), rectArea.Height() - sizeOffset.cy);
    if (m_sizeImage.cx <= 0 || m_sizeImage.cy <= 0)
        return FALSE;
    ::MapWindowPoints(nullptr, hwndHost, reinterpret_cast<POINT*>(&rectArea), 2);

    // 2. Both pages captured once, in slide order (the target first when
    //    going back); the fade-in effect needs the target only.
    const HWND hwndPages[2] = {bIsBackward ? hwndSecond : hwndFirst, bIsBackward ? hwndFirst : hwndSecond};
    m_nFromImage = bIsBackward ? 1 : 0;
    m_nToImage = bIsBackward ? 0 : 1;
    ::SendMessageW(hwndHost, WM_SETREDRAW, FALSE, 0);
    HDC hdcScreen = ::GetDC(nullptr);
    BOOL bCaptured = TRUE;
    for (int i = 0; i < 2 && bCaptured; ++i) {
        if (m_nEffect == TransitionSlideFadeIn && i != m_nToImage) {
            m_arImages.push_back(nullptr);
            continue;
        }
        HBITMAP hbm = CVizoDrawManager::CreateBitmap32(m_sizeImage, nullptr);
        if (hbm == nullptr) {
            bCaptured = FALSE;
            break;
        }
        CPageImageDC dc(hdcScreen, hbm);
        if (m_clrFillFrame != static_cast<COLORREF>(-1)) {
            CRect rectFill(0, 0, m_sizeImage.cx, m_sizeImage.cy);
            HBRUSH hbr = ::CreateSolidBrush(m_clrFillFrame);
            ::FillRect(dc.Get(), rectFill, hbr);
            ::DeleteObject(hbr);
        }
        ::SendMessageW(hwndPages[i], WM_PRINT, reinterpret_cast<WPARAM>(dc.Get()),
                       PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
        m_arImages.push_back(hbm);
    }
    ::ReleaseDC(nullptr, hdcScreen);
    ::ShowWindow(hwndFirst, SW_HIDE);
    ::SendMessageW(hwndHost, WM_SETREDRAW, TRUE, 0);
    if (!bCaptured) {
        Reset();
        return FALSE;
    }

    // 3. The value's run for the effect.
    const int cx = rectArea.Width();
    const int cy = rectArea.Height();
    switch (m_nEffect) {
    case TransitionZoom:
        m_nRange = std::min(cx, cy);
        m_nStartValue = 0;
        m_nEndValue = m_nRange;
        break;
    case TransitionFade:
        m_nRange = 255;
        m_nStartValue = 0;
        m_nEndValue = 255;
        break;
    case TransitionSlideFadeIn:
        m_nRange = cx / 10;
        m_nStartValue = bIsBackward ? m_nRange : -m_nRange;
        m_nEndValue = 0;
        break;
    default:
        m_nRange = IsSlideVert(m_nEffect) ? m_sizeImage.cy : m_sizeImage.cx;
        m_nStartValue = bIsBackward ? m_nRange : 0;
        m_nEndValue = bIsBackward ? 0 : m_nRange;
        break;
    }
    m_nValue = m_nStartValue;
    m_rectAnimation = rectArea;
    m_hwndHost = hwndHost;
    m_ullStart = ::GetTickCount64();
    // A periodic tick wakes the animation; the clock says where it stands
    // and when it is over.
    if (m_nRange == 0 || !StartTimerAnimation(kFramePeriodMs * 0.001)) {
        StopPageTransition(TRUE);
        return FALSE;
    }
    RepaintArea();
    return TRUE;
}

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

int CVizoPageTransitionManager::ValueNow() const
{
    const double dblMs = static_cast<double>(::GetTickCount64() - m_ullStart);
    const double t = m_nDuration > 0 ? std::clamp(dblMs / m_nDuration, 0.0, 1.0) : 1.0;
    return m_nStartValue + static_cast<int>((m_nEndValue - m_nStartValue) * t);
}

void CVizoPageTransitionManager::OnAnimationValueChanged(double /*dblOldValue*/, double /*dblNewValue*/)
{
    if (!IsRunning())
        return;
    m_nValue = ValueNow();
    RepaintArea();
    if (m_nValue == m_nEndValue)
        StopAnimation(TRUE);
}

void CVizoPageTransitionManager::OnAnimationFinished()
{
    m_nValue = m_nEndValue;
    OnPageTransitionFinished();
    Reset();
}

void CVizoPageTransitionManager::RepaintArea()
{
    if (m_hwndHost == nullptr || !::IsWindow(m_hwndHost) || m_rectAnimation.IsRectEmpty())
        return;
    ::InvalidateRect(m_hwndHost, m_rectAnimation, FALSE);
    ::UpdateWindow(m_hwndHost);
}

void CVizoPageTransitionManager::DrawPageTransition(CDC* pDC, BOOL bOriginRelative)
{
    if (pDC == nullptr || m_rectAnimation.IsRectEmpty() || m_arImages.size() < 2)
        return;
    CRect rect = m_rectAnimation;
    if (bOriginRelative)
        rect.OffsetRect(-rect.left, -rect.top);
    HDC hdc = pDC->GetSafeHdc();
    const int nSaved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, rect.left, rect.top, rect.right, rect.bottom);
    HBITMAP hbmFrom = m_arImages[static_cast<size_t>(m_nFromImage)];
    HBITMAP hbmTo = m_arImages[static_cast<size_t>(m_nToImage)];
    const CRect rectImage(rect.TopLeft(), m_sizeImage);

    if (m_nEffect == TransitionFade) {
        const int nAlpha = std::clamp(m_nValue, 0, 255);
        DrawPageImage(hdc, hbmFrom, rectImage, m_sizeImage, static_cast<BYTE>(255 - nAlpha));
        DrawPageImage(hdc, hbmTo, rectImage, m_sizeImage, static_cast<BYTE>(nAlpha));
    } else if (m_nEffect == TransitionZoom) {
        DrawPageImage(hdc, hbmFrom, rectImage, m_sizeImage, 255);
        if (m_nRange > 0 && m_nValue > 0) {
            const int cx = m_nValue * rect.Width() / m_nRange;
            const int cy = m_nValue * rect.Height() / m_nRange;
            const CPoint ptCentre = rect.CenterPoint();
            DrawPageImage(hdc, hbmTo, CRect(ptCentre.x - cx / 2, ptCentre.y - cy / 2, ptCentre.x - cx / 2 + cx,
                                            ptCentre.y - cy / 2 + cy),
                          m_sizeImage, 255);
        }
    } else {
        // The pages side by side, the strip moved back by the value.
        for (size_t i = 0; i < m_arImages.size(); ++i) {
            if (m_arImages[i] == nullptr)
                continue;
            CRect rectPage = rectImage;
            if (IsSlideHorz(m_nEffect))
                rectPage.OffsetRect(m_nEffect == TransitionSlideFadeIn ? -m_nValue
                                                                       : static_cast<int>(i) * m_sizeImage.cx - m_nValue,
                                    0);
            else if (IsSlideVert(m_nEffect))
                rectPage.OffsetRect(0, static_cast<int>(i) * m_sizeImage.cy - m_nValue);
            CRect rectShown;
            if (!rectShown.IntersectRect(rectPage, rect))
                continue;
            BYTE alpha = 255;
            if (m_nEffect == TransitionSlideFadeIn && m_nRange > 0)
                alpha = static_cast<BYTE>(std::max(0, 255 - std::abs(m_nValue * 255 / m_nRange)));
            DrawPageImage(hdc, m_arImages[i], rectPage, m_sizeImage, alpha);
        }
    }
    ::RestoreDC(hdc, nSaved);
}
