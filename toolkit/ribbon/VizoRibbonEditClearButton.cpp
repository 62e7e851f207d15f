// The clear button of a ribbon edit in search mode.
#include "VizoRibbonEditClearButton.h"

#include "VizoGlobalData.h"
#include "VizoRibbonEdit.h"
#include "VizoRibbonEditCtrl.h"
#include "VizoVisualManager.h"
#include "toolkit_resource.h"

#include "DC.h"

// Paints the button in the box's own background color, so it blends into the edit, and turns a
// finished click into an empty box. The window procedure sets up the glyph once the window has
// been created. On release it focuses the edit control first and then clears the text through the
// owning element. That element is held by reference, so it must outlive the button.
IMPLEMENT_DYNAMIC(CVizoClearButton, CVizoButton)

CVizoClearButton::CVizoClearButton(CVizoRibbonEdit& edit) : m_edit(edit)
{
    m_bDrawFocus = FALSE;
    m_nFlatStyle = 3;
    m_bTransparent = TRUE;
}

CVizoClearButton::~CVizoClearButton() = default;

void CVizoClearButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    COLORREF clr = pVM != nullptr ? pVM->GetRibbonEditBackgroundColor(&m_edit, TRUE, !IsWindowEnabled())
                                  : VIZOGetGlobalData().m_clrWindow;
    // A color of -1 from the visual manager means it supplies none, so the window color stands in.
    if (clr == static_cast<COLORREF>(-1))
        clr = VIZOGetGlobalData().m_clrWindow;
    pDC->FillSolidRect(rectClient, clr);
}

void CVizoClearButton::OnDrawBorder(CDC*, CRect&, UINT)
{
}

void CVizoClearButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive()) {
        CVizoDrawOnGlass glass(m_bOnGlass);
        pVM->OnDrawEditClearButton(pDC, nullptr, rect);
    }
    CVizoButton::OnDraw(pDC, rect, uiState);
}

LRESULT CVizoClearButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const LRESULT r = CVizoButton::WindowProc(message, wParam, lParam);
        CVizoGlobalData& gd = VIZOGetGlobalData();
        // The alpha choice needs both a display of 16 bits per pixel or more and system support
        // for blending.
        const BOOL bAlpha = gd.m_nBitsPerPixel > 15 && gd.m_bIsOSAlphaBlendingSupport;
        SetImageByID(bAlpha ? IDB_VIZO_CLEAR_GLYPH_HC : IDB_VIZO_CLEAR_GLYPH);
        ScaleImages();
        SetMouseCursorHand();
        return r;
    }
    if (message == WM_LBUTTONUP) {
        // Sampled before the base class handles the release, so the test below sees the state the
        // press left.
        const BOOL bPressed = IsPressed();
        const LRESULT r = CVizoButton::WindowProc(message, wParam, lParam);
        if (bPressed) {
            if (CVizoRibbonEditCtrl* pEdit = m_edit.GetEditCtrl(); pEdit != nullptr && ::IsWindow(pEdit->GetSafeHwnd()))
                pEdit->SetFocus();
            m_edit.SetEditText(L"");
        }
        return r;
    }
    return CVizoButton::WindowProc(message, wParam, lParam);
}
