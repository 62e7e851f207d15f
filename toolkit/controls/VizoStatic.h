// CVizoStatic: the toolkit's static control. It paints its text, icon or
// image itself on the themed dialog background (transparently, in the
// theme's dialog text colour, on glass) and follows the keyboard cues.
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "Static.h"
#include "String.h"
#include "VizoToolBarImages.h"

class CDC;

class CVizoStatic : public CStatic {
    DECLARE_DYNAMIC(CVizoStatic)
public:
    CVizoStatic();
    ~CVizoStatic() override;

    // 0 decide by the height, 1 single line, 2 multi-line.
    virtual void SizeToContent(int nMode = 0);
    virtual void OnDraw(CDC* pDC);
    virtual BOOL IsOwnDraw();
    COLORREF GetTextColor();

    BOOL m_bOnGlass = FALSE;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bBackstageMode = FALSE;
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    HFONT m_hFont = nullptr;
    BOOL m_bUnderlineMnemonics = FALSE;
    BOOL m_bIsPrinting = FALSE;
    CVizoToolBarImages m_Image;

protected:
    void PreSubclassWindow() override;
    // The font the text is drawn in: the stored one while it is a font.
    HFONT GetDrawFont();
    CString GetDrawText(BOOL bStrip) const;
    void RedrawParentArea();
    void DrawEtchedLine(CDC* pDC, BOOL bNcPaint);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlBackStageMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeUnderline(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
