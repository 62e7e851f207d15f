// A control bar whose window is the platform's rebar: bands in rows around
// bars (toolbars, menu bar, panes). This least form adds bars as bands
// (their minimum child size and ideal width taken from the bar), keeps the
// locked flag, and saves and restores the band layout under
// "ZUZRebar-<control id>" ("RBI", "IDs", "Locked").
#pragma once

#include "ReBarControl.h"
#include "VizoControlBar.h"

// Size of one stored band record in "RBI": our own fixed little-endian
// form, never the in-memory structure.
constexpr UINT VIZO_REBAR_RECORD_SIZE = 100;
// What the band state carries of a band.
constexpr UINT VIZO_REBAR_STATE_MASK = 0xB71;

class CVizoReBar : public CVizoControlBar {
    DECLARE_DYNAMIC(CVizoReBar)
public:
    CVizoReBar();
    ~CVizoReBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                        UINT nID = 0xE804);

    // Adds the bar in a band of its own at the end; the band's minimum
    // child size and ideal width come from the bar's fixed size.
    virtual BOOL AddBar(CWnd* pBar, LPCTSTR pszText = nullptr, DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    // Re-reads the band of the bar after its size changed.
    virtual void SetBarBandSize(CWnd* pBar);

    int GetBandCount() const;
    BOOL GetBandInfo(int iBand, REBARBANDINFOW& info) const;
    BOOL SetBandInfo(int iBand, const REBARBANDINFOW& info);
    BOOL MoveBand(int iFrom, int iTo);
    BOOL DeleteBand(int iBand);
    // The first band from iFrom on whose child has the control id; -1.
    int FindBandByChildID(UINT nChildID, int iFrom = 0) const;
    int FindBandByChild(const CWnd* pChild) const;

    BOOL IsLocked() const { return m_bLocked; }
    virtual void Lock(BOOL bLock = TRUE) { m_bLocked = bLock; }

    // One rebar's step of the band walk: FALSE only when the key could not
    // be opened (created), which ends the walk.
    virtual BOOL LoadBandState(LPCTSTR lpszSectionPath);
    virtual BOOL SaveBandState(LPCTSTR lpszSectionPath);
    // "<section>ZUZRebar-<control id>".
    CString GetBandStateKey(LPCTSTR lpszSectionPath) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // A band's record as "RBI" stores it, and back; a record that is not
    // VIZO_REBAR_RECORD_SIZE bytes gives FALSE.
    static void BandToRecord(const REBARBANDINFOW& info, BYTE* pRecord);
    static BOOL RecordToBand(const BYTE* pRecord, UINT nBytes, REBARBANDINFOW& info);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    BOOL m_bLocked = FALSE;
};

// Walk the frame's child windows and load (save) the band state of each
// rebar among them below the section path; the load walk stops at the
// first rebar whose key is missing. FALSE when the walk stopped early.
BOOL VIZOLoadRebarBands(LPCTSTR lpszSectionPath, CWnd* pFrame);
BOOL VIZOSaveRebarBands(LPCTSTR lpszSectionPath, CWnd* pFrame);
