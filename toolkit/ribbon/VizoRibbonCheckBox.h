// A ribbon check box (or on/off switch) with its text beside the mark. It
// sends its command like a button and takes its state from the command-UI
// update; it never shows images. In a menu-look popup it is a menu item
// with a check mark.
#pragma once

#include "VizoRibbonButton.h"

class CVizoRibbonCheckBox : public CVizoRibbonButton {
    DECLARE_DYNCREATE(CVizoRibbonCheckBox)
public:
    CVizoRibbonCheckBox();
    // checkStyle 0 check box, 1 switch.
    CVizoRibbonCheckBox(UINT nID, LPCTSTR lpszText, int nCheckStyle = 0, BOOL bTextOnRight = TRUE);
    ~CVizoRibbonCheckBox() override;

    BOOL FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override;
    CSize GetIntermediateSize(CDC* pDC) override;
    BOOL OnDrawMenuImage(CDC* pDC, CRect rect) override;
    void CopyFrom(const CVizoBaseRibbonElement& src) override;
    void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                      BOOL bHighlighted) override;
    void OnDraw(CDC* pDC) override;
    BOOL FillsGroupHeight() const override;
    BOOL CanDrawDefaultImage() const override;
    BOOL HasToolTipImage() const override;

    virtual void OnDrawMark(CDC* pDC, CRect rectCheck);
    virtual void OnDrawMarkOnList(CDC* pDC, CRect rectCheck, BOOL bIsSelected, BOOL bHighlighted);

    int GetCheckStyle() const { return m_nCheckStyle; }
    BOOL IsTextOnRight() const { return m_bTextOnRight; }
    // The mark's rectangle for the element's rectangle (as drawn).
    CRect GetMarkRect() const;

    int m_nCheckStyle = 0; // 0 check box, 1 on/off switch
    BOOL m_bTextOnRight = TRUE;

protected:
    CSize GetMarkSize() const;
};
