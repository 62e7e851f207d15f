// The visual manager's defaults for control parts.
#include "VizoVisualManager.h"

#include "VizoGlobalData.h"

#include "DC.h"

void CVizoVisualManager::OnDrawLightBoxCloseButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
}

CSize CVizoVisualManager::GetCheckBoxSize()
{
    return CSize(0, 0);
}

void CVizoVisualManager::OnDrawCheckBoxEx(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled)
{
}

void CVizoVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, int nCheckState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
}

void CVizoVisualManager::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bChecked, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
}

CSize CVizoVisualManager::GetSwitchSize()
{
    return CSize(0, 0);
}

void CVizoVisualManager::OnDrawSwitch(CDC* pDC, CRect rect, BOOL bOn, BOOL bFlag, BOOL bEnabled)
{
}

CSize CVizoVisualManager::GetExplorerButtonImageSize(CSize sizeButton)
{
    return CSize(0, 0);
}

void CVizoVisualManager::OnDrawExplorerButtonImage(CDC* pDC, CRect rect, int nNumber, COLORREF clr)
{
}

CSize CVizoVisualManager::GetExpandoButtonSize()
{
    return CSize(0, 0);
}

BOOL CVizoVisualManager::OnDrawExpandoButton(CDC* pDC, CRect rect, BOOL bExpanded, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled)
{
    return FALSE;
}

void CVizoVisualManager::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
}

void CVizoVisualManager::OnNcPaintControlBorder(CWnd* pWnd)
{
}

BOOL CVizoVisualManager::OnNcPaintThemedBorder(CWnd* pWnd, COLORREF clrOuter, COLORREF clrInner)
{
    return FALSE;
}

void CVizoVisualManager::OnDrawDropDownControlBorder(CDC* pDC, CRect rect, CWnd* pWnd, BOOL bOnGlass)
{
}

void CVizoVisualManager::OnNcPaintDropDownControlBorder(CWnd* pWnd)
{
}

CSize CVizoVisualManager::GetPinSize(BOOL bFlag)
{
    return CSize(0, 0);
}

void CVizoVisualManager::OnDrawPin(CDC* pDC, CRect rect, BOOL bPinned, BOOL bBlackGlyph, BOOL bFlag)
{
}

BOOL CVizoVisualManager::IsAutoHideButtonFlat()
{
    return FALSE;
}

void CVizoVisualManager::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
}

void CVizoVisualManager::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rect, CRect rectBorderSize, CVizoAutoHideButton* pButton)
{
}

COLORREF CVizoVisualManager::GetAutoHideButtonTextColor(CVizoToolbarButton* pButton)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetAutoHideButtonBorderColor(CVizoToolbarButton* pButton)
{
    return static_cast<COLORREF>(-1);
}

int CVizoVisualManager::GetAutoHideButtonMargin()
{
    return 0;
}

BOOL CVizoVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, int state, UINT nCommand)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bMem, CVizoCalculator* pCalculator)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetCalculatorButtonTextColor(BOOL bFirstKind, UINT nCommand)
{
    return static_cast<COLORREF>(-1);
}

COLORREF CVizoVisualManager::GetCalculatorDisplayTextColor()
{
    return static_cast<COLORREF>(-1);
}

BOOL CVizoVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CVizoEdit* pEdit, int state, COLORREF& clrText)
{
    return FALSE;
}

void CVizoVisualManager::OnDrawEditClearButton(CDC* pDC, CVizoToolbarButton* pButton, CRect rect)
{
}

CBrush& CVizoVisualManager::GetEditBackgroundBrush(CVizoEdit* pEdit)
{
    return VIZOGetGlobalData().m_brBarFace;
}

COLORREF CVizoVisualManager::GetEditTextColor(CVizoEdit* pEdit)
{
    return static_cast<COLORREF>(-1);
}

void CVizoVisualManager::GetEditDropDownListColors(COLORREF& clrText, COLORREF& clrLink, CVizoEdit* pEdit)
{
}

void CVizoVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rect, int nStateBits, BOOL bHorizontal, CVizoSpinButtonCtrl* pSpinCtrl)
{
}

void CVizoVisualManager::OnDrawAppBarBorder(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize)
{
}

void CVizoVisualManager::OnDrawAppBarCaption(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rect, const CString& strCaption)
{
}

BOOL CVizoVisualManager::OnDrawThemedPushButton(CDC* pDC, CRect rect, CVizoButton* pButton, int state)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnDrawThemedComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnDrawThemedComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnFillToolBoxButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return FALSE;
}

BOOL CVizoVisualManager::OnDrawToolBoxButtonBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton)
{
    return FALSE;
}

COLORREF CVizoVisualManager::GetToolBoxButtonTextColor(CVizoToolbarButton* pButton)
{
    return static_cast<COLORREF>(-1);
}
