/*
 * Keeps a want mask and a block mask for each of five gestures and edits them in place; the
 * enabling calls all end in SetWantBlock, which finds its entry by linear search.
 */
#include "VizoGestureConfig.h"

IMPLEMENT_DYNAMIC(CVizoGestureConfig, CObject)

namespace {
constexpr DWORD kAllPanKinds = GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                               GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA;
}

CVizoGestureConfig::CVizoGestureConfig()
    : m_configs{
          {GID_ZOOM, GC_ZOOM, 0},
          {GID_PAN, kDefaultPanFlags, GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY},
          {GID_ROTATE, 0, GC_ROTATE},
          {GID_TWOFINGERTAP, GC_TWOFINGERTAP, 0},
          {GID_PRESSANDTAP, GC_PRESSANDTAP, 0},
      }
{
}

const GESTURECONFIG* CVizoGestureConfig::Find(DWORD dwId) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_configs[i].dwID == dwId)
            return &m_configs[i];
    return nullptr;
}

BOOL CVizoGestureConfig::SetWantBlock(DWORD dwId, DWORD dwWant, DWORD dwBlock)
{
    // The cast drops only the const that Find adds; the entry lives in this non-const object.
    GESTURECONFIG* p = const_cast<GESTURECONFIG*>(Find(dwId));
    if (!p)
        return FALSE;
    p->dwWant = (p->dwWant | dwWant) & ~dwBlock;
    p->dwBlock = (p->dwBlock | dwBlock) & ~dwWant;
    return TRUE;
}

BOOL CVizoGestureConfig::EnableSimple(DWORD dwId, BOOL bEnable)
{
    // Zoom, rotate, two-finger tap and press-and-tap each use bit 0x1 as their whole-gesture flag,
    // so one value serves all four.
    return bEnable ? SetWantBlock(dwId, 1, 0) : SetWantBlock(dwId, 0, 1);
}

BOOL CVizoGestureConfig::EnablePan(BOOL bEnable, DWORD dwPanFlags)
{
    if (!bEnable)
        return SetWantBlock(GID_PAN, 0, kAllPanKinds);
    if (dwPanFlags & GC_PAN)
        dwPanFlags = kAllPanKinds;
    const DWORD dwWant = dwPanFlags & kAllPanKinds; // the all-pan bit itself is never wanted
    // The default 0x1A wants 0x1A and blocks the remaining 0x04.
    return SetWantBlock(GID_PAN, dwWant, kAllPanKinds & ~dwWant);
}
