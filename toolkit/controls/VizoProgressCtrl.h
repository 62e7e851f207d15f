// The toolkit's progress bar: the platform control keeps range and
// position; this class paints through the active visual manager and adds a
// smooth animation of increases, a soft highlight (the shine) sweeping the
// filled part, and two marquee looks of its own (moving dots, a sliding
// gradient band) beside the platform's stepped one.
#pragma once

#include "Afx.h"
#include "ProgressCtrl.h"
#include "VizoAnimationManager.h"

class CVizoProgressCtrl;

// One of the five dots of the moving-dots marquee.
class CVizoProgressMarqueeObject : public CVizoAnimationManager {
public:
    // Glides from `from` to `to` after the dot's delay; then, after a rest, on to `end`.
    void Start(CVizoProgressCtrl* pOwner, int nIndex, int nFrom, int nTo, int nEnd);

    CVizoProgressCtrl* m_pOwner = nullptr;
    int m_nIndex = -1;
    int m_nPos = -1; // along the bar; not drawn when 0 or less
    int m_nEnd = -1;
    BOOL m_bFirstPhase = FALSE;

    static constexpr double kPhaseSec = 1.2;
    static constexpr double kStaggerSec = 0.4;
    static constexpr double kRestSec = 1.25;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
    void OnAnimationTick() override;
};

class CVizoProgressCtrl : public CProgressCtrl {
    DECLARE_DYNAMIC(CVizoProgressCtrl)
public:
    enum { TimerMarquee = 1001, TimerEdge = 1002, TimerShine = 1003 };
    static constexpr UINT kEdgeTickMs = 42;
    static constexpr UINT kShineTickMs = 60;
    enum { MarqueeStepped = 0, MarqueeDots = 1, MarqueeBand = 2 };

    CVizoProgressCtrl();
    ~CVizoProgressCtrl() override;

    virtual void OnMarqueeHook() {}
    virtual void OnDraw(CDC* pDC);

    // The gradient band of marquee style 2 at marquee position m (0-100):
    // it is as long as the bar and crosses it once as m runs through.
    static CRect GetMarqueeBandRect(const CRect& rectClient, int nMarqueePos, BOOL bVertical);
    // Opacity (0-255) of pixel k of a shine of length L: a sine bump that
    // peaks at 0.3 in the middle.
    static BYTE GetShineAlpha(int k, int nLength);
    // The fill's leading edge while a smooth increase runs, else -1.
    int GetAnimatedEdge() const { return m_nEdgeStep != 0 ? m_nAnimatedEdge : -1; }
    BOOL IsShineVisible() const { return m_bShine && m_nShineStep != 0 && m_nShineCounter % 3 == 0; }

    BOOL m_bOnGlass = FALSE;
    BOOL m_bVisualManagerStyle;
    int m_nMarqueeStyle = MarqueeStepped;
    BOOL m_bMarqueeRunning = FALSE;
    COLORREF m_clrBar = static_cast<COLORREF>(-1);  // -1: the theme's
    COLORREF m_clrBand = static_cast<COLORREF>(-1); // -1: derived from the bar colour
    BOOL m_bAnimate = TRUE;
    BOOL m_bShine = TRUE;
    BOOL m_bFlatBar = FALSE; // a plain flat bar instead of the highlight fill (read by the themes)
    int m_nMarqueePos = 0;
    CVizoProgressMarqueeObject m_arDots[5];
    int m_nAnimatedEdge = 0;
    int m_nTargetEdge = 0;
    int m_nEdgeStep = 0;
    int m_nShinePos = 0;
    int m_nShineStart = 0;
    int m_nShineEnd = 0;
    int m_nShineStep = 0;
    int m_nShineCounter = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL PaintsItself() const;
    void OnSetPos(int nPos);
    void OnSetMarquee(BOOL bOn, UINT nInterval);
    void OnTimerTick(UINT_PTR nId);
    void DrawShine(CDC* pDC, const CRect& rectFill, BOOL bVertical);
    void DrawBand(CDC* pDC, const CRect& rectClient, BOOL bVertical);

    HBITMAP m_hShine = nullptr; // cached highlight, premultiplied white
    int m_nShineLength = 0;
    BOOL m_bShineVertical = FALSE;
};
