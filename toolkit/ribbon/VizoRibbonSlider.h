// A ribbon slider: picks an integer in a range by dragging a thumb along a
// channel, clicking, the keyboard or two optional zoom buttons (minus and
// plus) at the channel's ends, as the zoom control of a status bar. Every
// change notifies the frame and moves the other sliders with the same
// command id. Horizontal unless its style has TBS_VERT (0x2).
#pragma once

#include "VizoBaseRibbonElement.h"
#include "VizoRibbonButton.h"

class CVizoRibbonSlider;

// A zoom button of a slider; it forwards its input to the slider.
class CVizoRibbonSliderZoomButton : public CVizoRibbonButton {
public:
    CVizoRibbonSliderZoomButton() = default;
    ~CVizoRibbonSliderZoomButton() override;

    BOOL IsAutoRepeatMode(int& nDelay) const override;
    BOOL OnAutoRepeat() override;
    void OnDraw(CDC* pDC) override;
    BOOL IsToolTipUnderRibbon() const override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;

    CVizoRibbonSlider* m_pSlider = nullptr;
    BOOL m_bIsMinus = FALSE;
};

class CVizoRibbonSlider : public CVizoBaseRibbonElement {
    DECLARE_DYNCREATE(CVizoRibbonSlider)
public:
    // Hit-test parts.
    enum { PartNone = -1, PartThumb = 0, PartChannel = 1, PartPlus = 2, PartMinus = 3 };

    CVizoRibbonSlider();
    CVizoRibbonSlider(UINT nID, int nWidth = 100, DWORD dwStyle = 0);
    ~CVizoRibbonSlider() override;

    // ---- overrides, in slot order ----
    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    CVizoBaseRibbonElement* HitTest(CPoint point) override;
    BOOL IsCustomizableCommand() const override { return FALSE; }
    BOOL IsFullHeight() const override { return IsVert(); }
    BOOL IsAutoRepeatMode(int& nDelay) const override;
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    BOOL QueryElements(const CStringArray&, CVizoRibbonElementArray&, int, BOOL, BOOL) override { return FALSE; }
    BOOL FillsGroupHeight() const override { return IsVert(); }
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    BOOL OnProcessKey(UINT nChar) override;
    BOOL CanDrawDefaultImage() const override { return FALSE; }

    // ---- its own ----
    virtual void OnDrawZoomButton(CDC* pDC, BOOL bIsMinus);

    void SetRange(int nMin, int nMax) { m_nMin = nMin; m_nMax = nMax; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    void SetPos(int nPos, BOOL bRedraw = TRUE);
    int GetPos() const { return m_nPos; }
    void SetPageSize(int nPageSize) { m_nPageSize = nPageSize; }
    int GetPageSize() const { return m_nPageSize; }
    void SetZoomButtons(BOOL bSet = TRUE, LPCTSTR lpszPlusToolTip = nullptr, LPCTSTR lpszMinusToolTip = nullptr);
    BOOL HasZoomButtons() const { return m_bZoomButtons; }
    int GetWidth() const { return m_nWidth; }
    DWORD GetStyle() const { return m_dwStyle; }
    // Laid out vertically: the vertical style outside the quick access toolbar.
    BOOL IsVert() const;

    int HitTestPart(CPoint point) const;
    // Not clamped to the range; min for an empty range or channel.
    int GetPosFromPoint(CPoint point) const;
    void NotifyPositionCommand();

    const CRect& GetThumbRect() const { return m_rectThumb; }
    const CRect& GetChannelRect() const { return m_rectChannel; }
    const CRect& GetZoomInRect() const { return m_rectZoomIn; }
    const CRect& GetZoomOutRect() const { return m_rectZoomOut; }
    const CRect& GetLabelRect() const { return m_rectLabel; }
    int GetHotPart() const { return m_nHighlighted; }
    int GetPressedPart() const { return m_nPressed; }
    CVizoRibbonSliderZoomButton& GetZoomButton(BOOL bMinus) { return bMinus ? m_btnZoomOut : m_btnZoomIn; }

    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nPageSize = 10;
    BOOL m_bZoomButtons = FALSE;
    int m_nWidth = 100;
    DWORD m_dwStyle = 0;
    CRect m_rectZoomOut;  // minus area
    CRect m_rectZoomIn;   // plus area
    CRect m_rectChannel;
    CRect m_rectThumb;
    CRect m_rectLabel;
    int m_nHighlighted = -1;
    int m_nPressed = -1;
    CVizoRibbonSliderZoomButton m_btnZoomOut; // minus
    CVizoRibbonSliderZoomButton m_btnZoomIn;  // plus

protected:
    void InitSlider();
    void SetThumbRect();
    int GetPartPos(int nPart) const;
    void SetValueAndNotify(int nValue);
};
