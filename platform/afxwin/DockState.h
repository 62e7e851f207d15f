// CDockState: the saved state of a frame's control bars (which bar, shown or
// not, docked or floating, where, its style), kept in the application
// profile:
//   "<name>-Summary":  Bars (count), ScreenCX, ScreenCY
//   "<name>-Bar<n>":   BarID, Visible, Horz, Floating, XPos, YPos, Style,
//                      MRUWidth, Docking, MRUDockID, MRUDockLeftPos ...
//                      MRUFloatStyle, MRUFloatXPos, MRUFloatYPos, and for
//                      a dock bar Bars plus Bar#<i> (the ids it holds)
// Values at their defaults are not written. What is read back is checked:
// counts and ids out of range make the load fail and leave nothing loaded.
#pragma once

#include "ControlBar.h"

#include <memory>
#include <vector>

class CFrameWnd;

class CControlBarInfo {
public:
    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = TRUE;
    BOOL m_bDockBar = FALSE;
    CPoint m_pointPos{-1, -1}; // top-left in the frame's client area (screen when floating)
    DWORD m_dwStyle = 0;       // the bar's CBRS_ style
    int m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;
    std::vector<UINT> m_arrBarID; // a dock bar's bars, in order
    CControlBar* m_pBar = nullptr; // set when applied

    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex) const;
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex);
};

class CDockState : public CObject {
    DECLARE_DYNCREATE(CDockState)
public:
    CDockState() = default;
    ~CDockState() override = default;

    // Bounds for what is read back: more bars than this is not a real state.
    static constexpr int kMaxBars = 256;

    std::vector<std::unique_ptr<CControlBarInfo>> m_arrBarInfo;
    CSize m_sizeScreen; // the screen size the state was saved on

    void SaveState(LPCTSTR lpszProfileName);
    // FALSE (and nothing loaded) when the profile holds no valid state.
    BOOL LoadState(LPCTSTR lpszProfileName);
    void Clear() { m_arrBarInfo.clear(); }
    DWORD GetVersion() const { return m_dwVersion; }
    int GetCount() const { return static_cast<int>(m_arrBarInfo.size()); }
    CControlBarInfo* Add();

private:
    DWORD m_dwVersion = 2;
};

