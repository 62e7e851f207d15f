// A device-independent scroll bar drawn with the graphics manager. Not a
// window: its owner (an object or a container) lays it out, forwards the
// mouse to it and hears about scrolling from it.
#pragma once

#include "VizoRect.h"
#include "VizoVisualScrollBarColorTheme.h"

class CVizoBaseVisualObject;
class CVizoGraphicsManager;
class CVizoVisualContainer;

// Keeps the public scroll values, the part rectangles and the pointer state. The thumb rectangle
// is stored, not computed on demand, so after writing m_dblTotal or m_dblOffset an owner must call
// RecalcThumb.
class CVizoVisualScrollBar : public CObject {
public:
    // Arrow-button click-and-hold ids.
    enum : UINT { ClickAndHoldButton1 = 1001, ClickAndHoldButton2 = 1002 };

    CVizoVisualScrollBar() = default;
    ~CVizoVisualScrollBar() override;
    CVizoVisualScrollBar(const CVizoVisualScrollBar&) = delete;
    CVizoVisualScrollBar& operator=(const CVizoVisualScrollBar&) = delete;

    virtual void Draw(CVizoGraphicsManager* pGM);
    virtual BOOL OnMouseDown(const CVizoPoint& pt);
    virtual BOOL OnMouseMove(const CVizoPoint& pt);
    virtual BOOL OnDrag(const CVizoPoint& pt);
    virtual void ScrollStep(BOOL bForward);
    virtual void ResetState();
    virtual void OnMouseLeave();
    virtual void OnChangeVisualManager();

    void SetOwnerContainer(CVizoVisualContainer* pContainer) { m_pOwnerContainer = pContainer; }
    // Wins over the container when both are set. Only the pointer is kept, so the owner must
    // outlive the bar's use of it.
    void SetOwnerObject(CVizoBaseVisualObject* pObject) { m_pOwnerObject = pObject; }
    // Only stores the flag; call SetRect afterwards to lay the parts out along the new axis.
    void SetHorizontal(BOOL bHorizontal) { m_bIsHorizontal = bHorizontal; }
    BOOL IsHorizontal() const { return m_bIsHorizontal; }
    void SetRect(const CVizoRect& rect);
    void SetColorTheme(int nStyle);
    int GetColorStyle() const { return m_nColorStyle; }
    void Reset();
    void RecalcThumb();
    BOOL PanDrag(const CVizoPoint& ptFrom, const CVizoPoint& ptTo);

    // Raised to 0, then lowered to total - track length (never below 0).
    double ClampOffset(double offset) const;
    // Doubles as the visible amount of content and as the page size for presses on the track.
    double GetTrackLength() const;

    // Half a unit smaller on each side than the rectangle given to SetRect.
    const CVizoRect& GetRect() const { return m_rect; }
    const CVizoRect& GetTrackRect() const { return m_rectTrack; }
    const CVizoRect& GetThumbRect() const { return m_rectThumb; }
    const CVizoRect& GetButton1Rect() const { return m_rectButton1; }
    const CVizoRect& GetButton2Rect() const { return m_rectButton2; }
    BOOL IsDragging() const { return m_bIsDragging; }
    BOOL IsButton1Pressed() const { return m_bIsButton1Pressed; }
    BOOL IsButton2Pressed() const { return m_bIsButton2Pressed; }
    BOOL IsThumbHot() const { return m_bIsThumbHot; }
    BOOL IsButton1Hot() const { return m_bIsButton1Hot; }
    BOOL IsButton2Hot() const { return m_bIsButton2Hot; }
    // Depends on the rectangle alone: a bar with a zero total is still visible, though it ignores
    // presses.
    BOOL IsVisible() const { return !m_rect.IsRectEmpty(); }

    // Full content length, in the same units as the track. At zero or less the bar ignores
    // presses, drags and steps.
    double m_dblTotal = 0.0;
    // Distance scrolled from the start of the content; once clamped, from 0 to total minus track
    // length.
    double m_dblOffset = 0.0;
    // Distance moved by one arrow-button step; 0 lets ScrollStep derive one.
    double m_dblStep = 0.0;
    CVizoVisualScrollBarColorTheme m_ColorTheme;

protected:
    void RedrawBar(const CVizoRect& rect);
    void NotifyScroll(double dblDelta);
    void RegisterClickAndHold(const CVizoRect& rect, UINT nID);
    // These three pick the coordinate along the scroll direction, so one set of scrolling formulas
    // serves both orientations.
    double AxisStart(const CVizoRect& r) const { return m_bIsHorizontal ? r.left : r.top; }
    double AxisEnd(const CVizoRect& r) const { return m_bIsHorizontal ? r.right : r.bottom; }
    double Axis(const CVizoPoint& pt) const { return m_bIsHorizontal ? pt.x : pt.y; }

    BOOL m_bIsHorizontal = 1;
    CVizoBaseVisualObject* m_pOwnerObject = nullptr;
    CVizoVisualContainer* m_pOwnerContainer = nullptr;
    CVizoRect m_rect;
    CVizoRect m_rectTrack;
    CVizoRect m_rectThumb;
    CVizoRect m_rectButton1;
    CVizoRect m_rectButton2;
    // Pointer position at the last drag step; it has meaning only while m_bIsDragging is set.
    CVizoPoint m_ptDrag;
    BOOL m_bIsDragging = 0;
    // Stays set when the pointer moves off the button, so drawing combines it with the hover flag.
    BOOL m_bIsButton1Pressed = 0;
    BOOL m_bIsButton2Pressed = 0;
    BOOL m_bIsThumbHot = 0;
    BOOL m_bIsButton1Hot = 0;
    BOOL m_bIsButton2Hot = 0;
    int m_nColorStyle = 0;
    // The look's picture of the bar (style 4), repainted on every draw.
    HBITMAP m_hbmpLook = nullptr;
    void FreeLookImage();
    BOOL DrawThroughVisualManager(CVizoGraphicsManager* pGM);
    static BOOL CanUseVisualManagerLook();
};
