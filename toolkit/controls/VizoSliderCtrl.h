// The toolkit's trackbar: the platform control keeps the state, keys and
// mouse; this class paints background, channel, ticks, selection marks,
// thumb and focus through the visual manager, can show the range from the
// minimum to the position as a filled selection (a level display), and can
// add two zoom buttons in its non-client area that step the position.
#pragma once

#include <vector>

#include "Afx.h"
#include "SliderCtrl.h"

class CVizoSliderCtrl : public CSliderCtrl {
    DECLARE_DYNAMIC(CVizoSliderCtrl)
public:
    enum { TimerZoomRepeat = 1 };
    // Posted to itself to recalculate the frame once the window exists.
    static constexpr UINT kMsgRecalcFrame = 2025;

    CVizoSliderCtrl();
    ~CVizoSliderCtrl() override;

    virtual void OnDraw(CDC* pDC);
    virtual void DrawNcArea(CDC* pDC);
    virtual void OnPosChanged(int nOldPos, int nNewPos) {}
    virtual void OnDrawChannel(CDC* pDC, BOOL bVertical, CRect rect, BOOL bOnGlass);
    virtual void OnDrawThumb(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, BOOL bVertical,
                             BOOL bLeftTopTicks, BOOL bRightBottomTicks, BOOL bOnGlass);
    virtual void OnDrawZoomButton(CDC* pDC, CRect rect, BOOL bDecrease, BOOL bPressed, BOOL bHighlighted);
    virtual void OnZoom(BOOL bDecrease);

    BOOL HasSelectionRange() const;
    // The selection on the channel in client coordinates; empty when there is none.
    void GetSelectionRect(CRect& rect) const;
    CRect GetSelectionRect() const
    {
        CRect rect;
        GetSelectionRect(rect);
        return rect;
    }
    // nRepeatDelay 0: no repeat; nStep 0 or less: the page size.
    void SetZoomButtons(BOOL bShow = TRUE, int nRepeatDelay = 200, int nStep = 0);
    BOOL HasZoomButtons() const { return m_bZoomButtons; }
    // Window coordinates; empty until the frame was drawn.
    CRect GetZoomButtonRect(BOOL bDecrease) const { return bDecrease ? m_rectZoomDecrease : m_rectZoomIncrease; }
    int GetHotZoomButton() const { return m_nHotZoomButton; }
    int GetPressedZoomButton() const { return m_nPressedZoomButton; }
    BOOL IsThumbHighlighted() const { return m_bThumbHot; }
    BOOL IsThumbPressed() const { return m_bThumbPressed; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Owners set these directly.
    BOOL m_bOnGlass = FALSE;
    BOOL m_bVisualManagerStyle;
    BOOL m_bDrawFocus = TRUE;
    BOOL m_bSelectionRange = FALSE; // the channel shows minimum to position as its selection
    // Read by the themes: a round thumb, and the selection's colour (-1: the theme's).
    BOOL m_bRoundThumb = FALSE;
    COLORREF m_clrSelection = static_cast<COLORREF>(-1);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    BOOL IsVertical() const;
    BOOL ThumbShown() const;
    CRect ChannelRect() const; // client coordinates, both orientations
    CRect ThumbRect() const;
    int TickPos(int i, int n, const CRect& rectChannel, int nThumbAlong) const;
    // The control's answers to TBM_GETTICPOS for marks 0..n-1, asked once and
    // kept until a message that may move them.
    const std::vector<int>& TickPixels(int n) const;
    int ZoomButtonFromWindowPoint(CPoint ptWindow) const;
    CPoint ClientToWindowPoint(CPoint ptClient) const;
    void UpdateZoomButtonRects();
    void NotifyPosChanged(int nOldPos);
    void RefreshSelection(int nPos);
    void RedrawWithFrame();
    void RedrawFrame();
    BOOL HasBorder() const;

    BOOL m_bThumbHot = FALSE;
    BOOL m_bThumbPressed = FALSE;
    BOOL m_bTracked = FALSE;
    BOOL m_bZoomButtons = FALSE;
    CRect m_rectZoomIncrease;
    CRect m_rectZoomDecrease;
    int m_nZoomStep = 0;
    int m_nZoomButtonSize;
    int m_nAutoRepeatDelay = 200;
    BOOL m_bAutoRepeated = FALSE;
    int m_nZoomButtonUnderPointer = -1; // during a press: 0 decrease, 1 increase
    int m_nHotZoomButton = -1;
    int m_nPressedZoomButton = -1;
    BOOL m_bFramePending = FALSE;
    int m_nLastPos = -1;
    BOOL m_bPainting = FALSE;
    mutable std::vector<int> m_tickPixels;
    mutable BOOL m_bTickPixelsKept = FALSE;
};
