#include "VizoPageTransitionManager.h"

#include "WindowSystem.h"

CVizoPageTransitionManager::~CVizoPageTransitionManager() = default;

BOOL CVizoPageTransitionManager::StartPageTransition(HWND hwndHost, HWND hwndFirst, HWND hwndSecond, BOOL /*bIsBackward*/,
                                                     CSize /*sizeOffset*/, CSize /*sizeOverride*/)
{
    if (m_nEffect == TransitionNone || m_nDuration <= 0 || hwndHost == nullptr || hwndFirst == nullptr ||
        hwndSecond == nullptr)
        return FALSE;
    // No animated effect is built: nothing starts.
    return FALSE;
}

void CVizoPageTransitionManager::StopPageTransition()
{
    m_rectAnimation.SetRectEmpty();
}

void CVizoPageTransitionManager::DrawPageTransition(CDC* /*pDC*/) {}

void CVizoPageTransitionManager::SetPageTransitionEffect(int nEffect, int nDuration)
{
    m_nEffect = nEffect;
    m_nDuration = nDuration;
}
