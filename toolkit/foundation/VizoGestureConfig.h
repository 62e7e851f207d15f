// The gestures a window wants or blocks, in the system's configuration
// layout: one entry each for zoom, pan, rotate, two-finger tap and
// press-and-tap, in that order.
#pragma once

#include "Afx.h"
#include "WinUser.h"

class CVizoGestureConfig : public CObject {
    DECLARE_DYNAMIC(CVizoGestureConfig)
public:
    static constexpr int kEntryCount = 5;
    static constexpr DWORD kDefaultPanFlags = GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA;

    CVizoGestureConfig();

    // want = (want | new want) & ~new block; block = (block | new block) & ~new want.
    // FALSE for an id without an entry.
    BOOL SetWantBlock(DWORD dwId, DWORD dwWant, DWORD dwBlock);
    BOOL EnableZoom(BOOL bEnable = TRUE) { return EnableSimple(GID_ZOOM, bEnable); }
    BOOL EnableRotate(BOOL bEnable = TRUE) { return EnableSimple(GID_ROTATE, bEnable); }
    BOOL EnableTwoFingerTap(BOOL bEnable = TRUE) { return EnableSimple(GID_TWOFINGERTAP, bEnable); }
    BOOL EnablePressAndTap(BOOL bEnable = TRUE) { return EnableSimple(GID_PRESSANDTAP, bEnable); }
    // Flag 0x1 stands for every pan kind; each kind bit set is wanted, clear is blocked.
    BOOL EnablePan(BOOL bEnable = TRUE, DWORD dwPanFlags = kDefaultPanFlags);

    // The entry of an id, or null.
    const GESTURECONFIG* Find(DWORD dwId) const;
    int GetCount() const { return m_nCount; }
    GESTURECONFIG* GetConfigs() { return m_configs; }

private:
    BOOL EnableSimple(DWORD dwId, BOOL bEnable);

    int m_nCount = kEntryCount;
    GESTURECONFIG m_configs[kEntryCount];
};
