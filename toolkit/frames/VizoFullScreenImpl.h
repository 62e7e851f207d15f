// Full-screen mode of a frame, as far as the frame implementation reads
// it: whether it is on and the command that toggles it (-1: none). The
// mode itself is built on this object.
#pragma once

#include "WinTypes.h"

class CVizoFrameImpl;

class CVizoFullScreenImpl {
public:
    explicit CVizoFullScreenImpl(CVizoFrameImpl* pFrameImpl) : m_pImpl(pFrameImpl) {}
    virtual ~CVizoFullScreenImpl() = default;

    BOOL IsFullScreen() const { return m_bFullScreen; }
    UINT GetFullScreenCommandId() const { return m_uiFullScreenID; }
    void SetFullScreenCommandId(UINT uiID) { m_uiFullScreenID = uiID; }
    // Leaves the mode (the frame's own style and bars come back).
    virtual void RestoreState() { m_bFullScreen = FALSE; }

    BOOL m_bFullScreen = FALSE;
    UINT m_uiFullScreenID = static_cast<UINT>(-1);

protected:
    CVizoFrameImpl* m_pImpl;
};
