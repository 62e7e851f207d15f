// Words with weights shown as a flowing block of text, heavier words in
// larger fonts; hovered, pressed, clicked and walked with the keyboard. The
// cloud owns its elements. Layout is lazy: the next OnDraw lays out.
#pragma once

#include "VizoBaseVisualObject.h"
#include "VizoTagCloudElement.h"
#include "VizoTextFormat.h"

#include <list>
#include <vector>

// Two lists hold the same element pointers, one for ownership and one for display order. The flags
// and the generation number record what the next layout has to redo. A subclass can change how
// text is measured through MeasureElement and what a click does through OnClickTag.
class CVizoTagCloud : public CVizoBaseVisualObject {
    DECLARE_DYNCREATE(CVizoTagCloud)
public:
    enum : int { SortNone = 0, SortByText = 1, SortByValue = 2 };

    CVizoTagCloud();
    ~CVizoTagCloud() override;

    void Add(CVizoTagCloudElement* pElement);
    // Element pointers a caller has kept are dead after this.
    void RemoveAll();
    void SetSortOrder(int nOrder);
    void SetSortDescending(BOOL bDescending);
    // A count below 1 counts as 1.
    void SetMaxWeight(int nCount);
    // 0 means automatic: the base size divided by the weight count.
    void SetFontSizeStep(double dblStep);
    void SetTextFormat(const CVizoTextFormat& tf);
    void SetHorzMargin(double dblMargin);
    void SetVertMargin(double dblMargin);
    void SetFillBrush(const CVizoBrush& brush);
    void SetTextColor(const CVizoColor& clr);
    // Asks for no redraw itself; the colour shows when a tag is next drawn.
    void SetHighlightedTextColor(const CVizoColor& clr) { m_clrHighlightedText = clr; }
    void SetUnderlineOnHover(BOOL b) { m_bUnderlineOnHover = b; }

    CVizoTagCloudElement* HitTestElement(const CVizoPoint& pt) const;
    CVizoTagCloudElement* GetElementByChildId(int nId) const;
    int GetChildId(const CVizoTagCloudElement* pElement) const;
    void RedrawElement(CVizoTagCloudElement* pElement);
    // Lays out at once (measuring through pGM); drawing calls it when dirty.
    void LayoutElements(CVizoGraphicsManager* pGM);

    int GetSortOrder() const { return m_nSortOrder; }
    BOOL IsSortDescending() const { return m_bSortDescending; }
    int GetMaxWeight() const { return m_nMaxWeight; }
    double GetFontSizeStep() const { return m_dblFontSizeStep; }
    // The margin as it was set, without the scale ratio.
    double GetHorzMargin() const { return m_dblHorzMargin; }
    double GetVertMargin() const { return m_dblVertMargin; }
    const CVizoBrush& GetFillBrush() const { return m_brFill; }
    const CVizoColor& GetTextColor() const { return m_clrText; }
    const CVizoColor& GetHighlightedTextColor() const { return m_clrHighlightedText; }
    // One format per weight, lightest first. A rebuild replaces them all, so do not hold on to a
    // reference to one.
    const std::vector<CVizoTextFormat>& GetTextFormats() const { return m_arTextFormats; }
    const CVizoTextFormat& GetBaseTextFormat() const { return m_tfBase; }
    const std::list<CVizoTagCloudElement*>& GetElements() const { return m_lstElements; }
    const std::list<CVizoTagCloudElement*>& GetDisplayList() const { return m_lstDisplay; }
    CVizoTagCloudElement* GetHoveredElement() const { return m_pHovered; }
    CVizoTagCloudElement* GetPressedElement() const { return m_pPressed; }
    CVizoTagCloudElement* GetFocusedElement() const { return m_pFocused; }
    BOOL IsUnderlineOnHover() const { return m_bUnderlineOnHover; }
    // The format an element draws with (its weight index clamped to the formats).
    const CVizoTextFormat& GetElementTextFormat(const CVizoTagCloudElement* pElement) const;
    // Empty when the element lists agree; else what is wrong.
    CString CheckInvariants() const;

    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    void SetRect(const CVizoRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags = 3) override;
    BOOL OnMouseDown(int nButton, const CVizoPoint& pt) override;
    void OnMouseUp(int nButton, const CVizoPoint& pt) override;
    void OnMouseMove(const CVizoPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnSetMouseCursor(const CVizoPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnScaleRatioChanged(const CVizoSize& sizeScaleRatioOld) override;

    // Reached by mouse, keyboard and accessibility clicks alike. An override that does not call
    // this one posts no notice.
    virtual void OnClickTag(CVizoTagCloudElement* pElement);

protected:
    // Lets an element read the scaled margins, default colours and underline setting while it
    // draws itself.
    friend class CVizoTagCloudElement;

    // The text size of an element in a format (the graphics manager's measure).
    virtual CVizoSize MeasureElement(CVizoGraphicsManager* pGM, const CVizoTagCloudElement& element,
                                     const CVizoTextFormat& tf);
    // Expects the display list to be in the current order already, as it looks for a single place.
    void InsertSorted(CVizoTagCloudElement* pElement);
    void RecalcWeights();
    void PrepareTextFormats();
    void UpdateMinMax(double dblValue);

    int m_nSortOrder = SortNone;
    BOOL m_bSortDescending = FALSE;
    int m_nMaxWeight = 5;
    // Set by Add and SetMaxWeight, cleared by LayoutElements once RecalcWeights has run.
    BOOL m_bWeightsNeeded = TRUE;
    // While set, the display list holds all the tags but may still be in the former order.
    BOOL m_bResortNeeded = FALSE;
    // While FALSE, the two values below mean nothing.
    BOOL m_bHasMinMax = FALSE;
    double m_dblMinValue = 0.0;
    double m_dblMaxValue = 0.0;
    // Owns the elements, in order of adding. A re-sort starts from this list, so ties come out the
    // same each time and SortNone can restore the original order.
    std::list<CVizoTagCloudElement*> m_lstElements;
    // The same pointers in the order shown; not owning.
    std::list<CVizoTagCloudElement*> m_lstDisplay;
    std::vector<CVizoTextFormat> m_arTextFormats;
    // The size at the middle weight; lighter and heavier formats are derived from it.
    CVizoTextFormat m_tfBase;
    double m_dblFontSizeStep = 0.0;
    // This and the next two are null or point into m_lstElements, so whatever deletes an element
    // must clear them.
    CVizoTagCloudElement* m_pHovered = nullptr;
    CVizoTagCloudElement* m_pPressed = nullptr;
    // Moved by OnKeyboardDown; mouse clicks leave it alone.
    CVizoTagCloudElement* m_pFocused = nullptr;
    // Layout and drawing use the scaled pair. The unscaled pair below keeps the values as set, so
    // that each ratio change can start from them.
    double m_dblHorzMarginScaled = 5.0;
    double m_dblVertMarginScaled = 5.0;
    double m_dblHorzMargin = 5.0;
    double m_dblVertMargin = 5.0;
    CVizoBrush m_brFill;
    CVizoColor m_clrText;
    CVizoColor m_clrHighlightedText;
    BOOL m_bUnderlineOnHover = FALSE;
    // Grows whenever the text formats are rebuilt.
    UINT m_nFormatsGeneration = 1;
};
