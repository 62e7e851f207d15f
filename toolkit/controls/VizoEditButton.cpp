// The edit's non-client button in its modes: a labelled button, the
// calculator button with its character filter and popup, and search mode
// (a search glyph while empty, a clear button once there is text).
#include "VizoEdit.h"

#include "DC.h"
#include "VizoCalculator.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoVisualManager.h"
#include "WinKeys.h"

#include <algorithm>
#include <cwctype>

namespace {

// The clear glyph's own colour, recoloured for the normal and hot button.
constexpr COLORREF kClearGlyphColor = RGB(0x52, 0x6F, 0x99);

// Messages after which the text may have become empty or not.
bool ChangesText(UINT message)
{
    switch (message) {
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_SETTEXT:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_REPLACESEL:
    case EM_UNDO:
        return true;
    default:
        return false;
    }
}

} // namespace

void CVizoEdit::EnableCalculatorButton(const std::vector<CString>* plstAdditionalCommands,
                                       const std::vector<UINT>* plstExtCommands, LPCTSTR lpszDisplayFormat)
{
    m_nBrowseMode = 2;
    m_strLabel.Empty();
    m_lstCalcAdditionalCommands = plstAdditionalCommands ? *plstAdditionalCommands : std::vector<CString>();
    m_lstCalcExtCommands = plstExtCommands ? *plstExtCommands : std::vector<UINT>();
    m_strCalcDisplayFormat = lpszDisplayFormat ? lpszDisplayFormat : L"";
    OnChangeLayout();
}

void CVizoEdit::EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    m_bSearchMode = bEnable;
    if (bEnable)
        SetPrompt(lpszPrompt, clrPrompt, FALSE);
    EnableBrowseButton(bEnable, L"...");
    if (GetSafeHwnd())
        ReadTextEmpty();
    if (bRedraw && GetSafeHwnd())
        RedrawFrame();
}

int CVizoEdit::GetButtonGlyph() const
{
    if (m_bSearchMode)
        return m_bTextIsEmpty ? GlyphSearch : GlyphClear;
    return m_nBrowseMode == 2 ? GlyphCalculator : GlyphNone;
}

BOOL CVizoEdit::IsCalculatorChar(UINT nChar)
{
    if (nChar >= '0' && nChar <= '9')
        return TRUE;
    CString strText;
    GetWindowText(strText);
    if (nChar == ',' || nChar == '.')
        return strText.Find(L',') < 0 && strText.Find(L'.') < 0;
    if (nChar == '-') {
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        const BOOL bAllSelected = nStart == 0 && nEnd >= strText.GetLength();
        return nStart == 0 && (bAllSelected || strText.Find(L'-') < 0);
    }
    return !std::iswprint(static_cast<wint_t>(nChar));
}

void CVizoEdit::OnBrowse()
{
    // 1. search mode with text: the button clears it
    if (m_bSearchMode && !m_bTextIsEmpty) {
        SetWindowText(L"");
        m_bIsButtonHighlighted = FALSE;
        ReadTextEmpty();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    // 2. the calculator opens, or closes when open
    if (m_nBrowseMode == 2) {
        if (m_pCalcPopup) {
            if (m_pCalcPopup->GetSafeHwnd())
                m_pCalcPopup->SendMessage(WM_CLOSE);
            m_pCalcPopup = nullptr;
            return;
        }
        CString strText;
        GetWindowText(strText);
        double dblValue = 0.0;
        if (!strText.IsEmpty()) {
            strText.Replace(L',', L'.');
            if (!CVizoCalculatorCore::ParseNumber(strText, dblValue))
                dblValue = 0.0;
        }
        auto* pPopup = new CVizoCalculatorPopup(dblValue, 0, this);
        CVizoCalculator& calc = pPopup->GetCalculator();
        if (!m_lstCalcAdditionalCommands.empty())
            calc.SetAdditionalCommands(m_lstCalcAdditionalCommands);
        if (!m_lstCalcExtCommands.empty())
            calc.SetExtendedCommands(m_lstCalcExtCommands);
        if (!m_strCalcDisplayFormat.IsEmpty())
            calc.SetDisplayFormat(m_strCalcDisplayFormat);
        CRect rect;
        GetWindowRect(rect);
        const BOOL bRTL = (GetExStyle() & 0x2000) != 0;
        m_pCalcPopup = pPopup;
        if (pPopup->Create(this, bRTL ? rect.right : rect.left, rect.bottom, nullptr, TRUE)) {
            if (bRTL) {
                CRect rectPopup;
                pPopup->GetWindowRect(rectPopup);
                pPopup->SetWindowPos(nullptr, rect.right - rectPopup.Width(), rect.bottom, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            calc.SetFocus();
            return;
        }
        // Not opened: no popup, the edit keeps the focus.
        m_pCalcPopup = nullptr;
        if (!pPopup->GetSafeHwnd())
            delete pPopup;
    }
    SetFocus();
}

void CVizoEdit::OnFillButton(CDC* pDC, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const BOOL bActive = m_bIsButtonPressed && IsButtonEnabled() && !(m_bSearchMode && m_bTextIsEmpty);
    if (m_bVisualManagerStyle && pVM) {
        CBrush& br = pVM->GetEditBackgroundBrush(this);
        if (bActive) {
            LOGBRUSH lb{};
            br.GetLogBrush(&lb);
            pDC->FillSolidRect(rect, CVizoDrawManager::ColorMakeDarker(lb.lbColor, 0.1));
        } else {
            pDC->FillRect(rect, &br);
        }
        return;
    }
    if (bActive)
        pDC->FillSolidRect(rect, gd.m_clrBtnShadow);
    else
        pDC->FillRect(rect, IsWindowEnabled() ? &gd.m_brWindow : &gd.m_brBtnFace);
}

// The glyphs are drawn, not loaded: a magnifier, a cross and a calculator,
// each centred and scaled with the button.
BOOL CVizoEdit::DrawButtonGlyph(CDC* pDC, CRect rect, BOOL bPressed, BOOL bHot)
{
    const int nGlyph = GetButtonGlyph();
    if (nGlyph == GlyphNone)
        return FALSE;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const BOOL bEnabled = IsButtonEnabled();
    COLORREF clrNormal = gd.m_clrGrayedText;
    COLORREF clrHot = CVizoDrawManager::ColorMakeDarker(clrNormal, 0.2);
    if (m_bVisualManagerStyle)
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->GetEditDropDownListColors(clrNormal, clrHot, this);
    COLORREF clr = !bEnabled ? gd.m_clrGrayedText : (bHot || bPressed) ? clrHot : clrNormal;

    if (nGlyph == GlyphSearch) {
        // No face behind the magnifier: the field's own background.
        OnFillButton(pDC, rect);
    } else {
        COLORREF clrText = gd.m_clrBtnText;
        const int state = !bEnabled ? 2 : bPressed ? 1 : bHot ? 3 : 0;
        if (!CVizoVisualManager::GetActive()->OnDrawBrowseButton(pDC, rect, this, state, clrText)) {
            pDC->FillRect(rect, &gd.m_brBtnFace);
            pDC->DrawEdge(rect, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        }
        if (nGlyph == GlyphClear && bEnabled && !bHot && !bPressed && !m_bVisualManagerStyle)
            clr = kClearGlyphColor;
    }
    const int s = std::max(7, std::min(rect.Width(), rect.Height()) - CVizoGlobalUtils::ScaleByDPI(8));
    CRect g(CPoint(rect.left + (rect.Width() - s) / 2, rect.top + (rect.Height() - s) / 2), CSize(s, s));
    if (bPressed && nGlyph != GlyphSearch && CVizoVisualManager::GetActive()->IsOffsetPressedButton())
        g.OffsetRect(1, 1);
    CPen pen(PS_SOLID, std::max(1, CVizoGlobalUtils::ScaleByDPI(2) - 1), clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    HGDIOBJ hOldBrush = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(NULL_BRUSH));
    switch (nGlyph) {
    case GlyphSearch: {
        const int d = s * 2 / 3;
        pDC->Ellipse(g.left, g.top, g.left + d, g.top + d);
        pDC->MoveTo(g.left + d - d / 6, g.top + d - d / 6);
        pDC->LineTo(g.right, g.bottom);
        break;
    }
    case GlyphClear:
        pDC->MoveTo(g.left, g.top);
        pDC->LineTo(g.right, g.bottom);
        pDC->MoveTo(g.right - 1, g.top);
        pDC->LineTo(g.left - 1, g.bottom);
        break;
    default: {
        // A calculator: a body, a display line and two rows of keys.
        pDC->Rectangle(g);
        pDC->MoveTo(g.left + 2, g.top + s / 3);
        pDC->LineTo(g.right - 2, g.top + s / 3);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                const int x = g.left + 2 + col * (s - 4) / 3, y = g.top + s / 2 + row * s / 4;
                pDC->SetPixel(x + 1, y, clr);
            }
        break;
    }
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldBrush);
    pDC->SelectObject(pOldPen);
    return TRUE;
}

BOOL CVizoEdit::OnButtonMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Search mode: the glyph follows whether the field is empty.
    if (m_bSearchMode && !m_bInTextCheck && ChangesText(message)) {
        m_bInTextCheck = TRUE;
        const BOOL bWasEmpty = GetWindowTextLength() == 0;
        result = WindowProc(message, wParam, lParam);
        m_bInTextCheck = FALSE;
        if (GetSafeHwnd() && (GetWindowTextLength() == 0) != bWasEmpty) {
            ReadTextEmpty();
            RedrawFrame();
        }
        return TRUE;
    }
    // The calculator popup points at this edit: it closes first.
    if (message == WM_DESTROY && m_pCalcPopup) {
        CVizoCalculatorPopup* pPopup = m_pCalcPopup;
        m_pCalcPopup = nullptr;
        pPopup->GetCalculator().DetachOwnerEdit();
        if (pPopup->GetSafeHwnd())
            pPopup->SendMessage(WM_CLOSE);
        return FALSE;
    }
    if (m_nBrowseMode == 0)
        return FALSE;
    const CPoint ptClient(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const auto screenToClient = [this](LPARAM lp) {
        CPoint pt(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        ScreenToClient(&pt);
        return pt;
    };
    switch (message) {
    case WM_NCHITTEST:
        if (m_rectBtnClient.PtInRect(screenToClient(lParam))) {
            result = HTBORDER;
            return TRUE;
        }
        return FALSE;
    case WM_NCMOUSEMOVE:
        if (IsButtonEnabled() && !m_bIsButtonCaptured && m_rectBtnClient.PtInRect(screenToClient(lParam)) &&
            !m_bIsButtonHighlighted) {
            SetCapture();
            m_bIsButtonHighlighted = TRUE;
            RedrawFrame();
        }
        return FALSE;
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const CPoint pt = message == WM_NCLBUTTONDOWN ? screenToClient(lParam) : ptClient;
        if (!IsButtonEnabled() || !m_rectBtnClient.PtInRect(pt))
            return FALSE;
        SetFocus();
        m_bIsButtonPressed = TRUE;
        m_bIsButtonCaptured = TRUE;
        SetCapture();
        RedrawFrame();
        result = 0;
        return TRUE;
    }
    case WM_MOUSEMOVE:
        if (m_bIsButtonCaptured) {
            const BOOL bInside = m_rectBtnClient.PtInRect(ptClient);
            if (bInside != m_bIsButtonPressed) {
                m_bIsButtonPressed = bInside;
                RedrawFrame();
            }
            result = 0;
            return TRUE;
        }
        if (m_bIsButtonHighlighted && !m_rectBtnClient.PtInRect(ptClient)) {
            m_bIsButtonHighlighted = FALSE;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            RedrawFrame();
            result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_LBUTTONUP: {
        if (!m_bIsButtonCaptured)
            return FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_bIsButtonPressed = m_bIsButtonHighlighted = m_bIsButtonCaptured = FALSE;
        RedrawFrame();
        if (m_rectBtnClient.PtInRect(ptClient) && !m_bInContextMenu)
            OnBrowse();
        result = 0;
        return TRUE;
    }
    case WM_CHAR:
        if (m_nBrowseMode == 2 && !IsCalculatorChar(static_cast<UINT>(wParam))) {
            result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_SYSKEYDOWN:
        if ((wParam == VK_DOWN || wParam == VK_RIGHT) && !m_bInContextMenu) {
            OnBrowse();
            result = 0;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
