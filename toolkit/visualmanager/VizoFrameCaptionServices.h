// What the frame non-client operations ask of a toolkit frame, before the
// frames subsystem exists: whether it is a toolkit frame, whether its ribbon
// replaces the caption, its full-screen state and its region option. The
// frames subsystem registers its answers; tests register doubles.
#pragma once

#include "VizoNeighbour.h"

class CWnd;

class CVizoFrameCaptionServices {
public:
    virtual ~CVizoFrameCaptionServices() = default;
    // A CVizoFrameWnd or CVizoMDIFrameWnd.
    virtual BOOL IsToolkitFrame(CWnd* pWnd);
    // Its ribbon bar exists, has a window, is visible and replaces the caption.
    virtual BOOL IsRibbonCaption(CWnd* /*pFrame*/) { return FALSE; }
    virtual BOOL IsFullScreen(CWnd* /*pFrame*/) { return FALSE; }
    // The frame's region query; the global default is TRUE.
    virtual BOOL IsRegionEnabled(CWnd* /*pFrame*/) { return TRUE; }
};

using VizoFrameCaptionNeighbour = CVizoNeighbour<CVizoFrameCaptionServices>;
