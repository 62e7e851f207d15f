// Where a control bar last was, so that a double click, the Docking
// command or the end of auto-hide can put it back: the last floating
// rectangle, frame edge and row, dock bar, slider and mini frame, and its
// last places inside containers at a frame edge and in a multi mini frame.
#pragma once

#include "VizoRecentContainerInfo.h"

class CVizoDockBar;
class CVizoDockBarRow;
class CVizoSlider;
class CVizoControlBar;

class CVizoRecentDockInfo : public CObject {
    DECLARE_DYNAMIC(CVizoRecentDockInfo)
public:
    explicit CVizoRecentDockInfo(CVizoControlBar* pBar = nullptr);
    ~CVizoRecentDockInfo() override;
    CVizoRecentDockInfo(const CVizoRecentDockInfo&) = delete;
    // Copies every value and both records without count changes.
    CVizoRecentDockInfo& operator=(const CVizoRecentDockInfo& src);

    virtual void StoreDockInfo(CVizoBarContainer* pRecentContainer, CVizoBaseControlBar* pTabbedBar = nullptr);
    virtual void SetInfo(BOOL bForSlider, const CVizoRecentDockInfo& srcInfo);

    // bForSlider TRUE: the docked record; FALSE: the floating record.
    CVizoBarContainer* GetRecentContainer(BOOL bForSlider) const;
    CVizoBarContainer* GetRecentTabContainer(BOOL bForSlider) const;
    int GetRecentPercent(BOOL bForSlider) const;
    BOOL GetRecentSideFlag(BOOL bForSlider) const;
    CRect& GetRecentRect(BOOL bForSlider);
    CList<HWND, HWND>& GetRecentWindowList(BOOL bForSlider);
    void SetRecentWindowList(BOOL bForSlider, const CList<HWND, HWND>& lst);
    // Null when the slider's window no longer exists.
    CVizoSlider* GetRecentDefaultSlider() const;
    CVizoRecentContainerInfo& GetRecord(BOOL bForSlider) { return bForSlider ? m_recentSliderInfo : m_recentMiniFrameInfo; }
    const CVizoRecentContainerInfo& GetRecord(BOOL bForSlider) const
    {
        return bForSlider ? m_recentSliderInfo : m_recentMiniFrameInfo;
    }

    // Fresh values (the owner stays).
    void Init();
    void SetOwner(CVizoControlBar* pBar) { m_pBar = pBar; }

    CRect m_rectRecentFloatingRect = CRect(10, 10, 110, 110);
    DWORD m_dwRecentAlignmentToFrame = 0x1000u;
    int m_nRecentRowIndex = 0;
    CVizoDockBar* m_pRecentDockBar = nullptr;
    CVizoDockBarRow* m_pRecentDockBarRow = nullptr;
    HWND m_hRecentDefaultSlider = nullptr;
    HWND m_hRecentMiniFrame = nullptr;
    CVizoRecentContainerInfo m_recentSliderInfo;
    CVizoRecentContainerInfo m_recentMiniFrameInfo;
    CVizoControlBar* m_pBar = nullptr;
};
