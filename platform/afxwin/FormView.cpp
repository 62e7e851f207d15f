/*
 * Makes a scrolling view out of a dialog template. Create loads the template, makes a plain child
 * window with a font, places the template's controls in it and uses the template's size as the
 * scroll range. After that the view acts like a dialog: keys go through IsDialogMessage, data
 * exchange fills the controls, and the focused control is remembered across activation.
 */
#include "FormView.h"

#include "Dialog.h"
#include "DocTemplate.h"
#include "Document.h"
#include "FrameWnd.h"

#include "ResourceTemplates.h"
#include "Resources.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate))
{
}

// Keeps the pointer, not the text, so the name must stay valid until Create has run.
CFormView::CFormView(LPCTSTR lpszTemplateName) : m_lpszTemplateName(lpszTemplateName)
{
}

CFormView::~CFormView()
{
    // Only a font made by Create is stored; the stock fallback is never deleted.
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

// Class and window name are ignored. After FALSE the view may have deleted itself, so the caller
// must not touch it.
BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext)
{
    RES_DIALOG_TEMPLATE t;
    if (!AfxLoadDialogTemplate(m_lpszTemplateName, t)) {
        PostNcDestroy(); // as a failed creation does
        return FALSE;
    }
    AfxRegisterDialogClasses();
    // A child window with the template's controls; the frame decides the
    // size, the template's size becomes the scroll size.
    m_hFont = AfxCreateDialogFont(t);
    HFONT hFont = m_hFont ? m_hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_sizeBaseUnits = AfxGetDialogBaseUnits(hFont);
    // Strips the styles of a top-level window, since a template may describe a popup with a
    // caption.
    const DWORD dwViewStyle = (dwStyle & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) |
                              WS_CHILD | WS_CLIPSIBLINGS | (t.dwStyle & (WS_HSCROLL | WS_VSCROLL));
    if (!CreateEx(t.dwExStyle & ~static_cast<DWORD>(WS_EX_DLGMODALFRAME), nullptr, nullptr, dwViewStyle, rect.left,
                  rect.top, AfxRectExtent(rect.left, rect.right), AfxRectExtent(rect.top, rect.bottom),
                  AfxGetSafeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext))
        return FALSE; // deleted itself
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    if (!AfxCreateDialogControls(this, t, hFont, m_sizeBaseUnits, nullptr)) {
        DestroyWindow();
        return FALSE;
    }
    // Dialog units are quarters of the base width and eighths of the base height: 200 by 100 units
    // with a base of 8 by 16 give 400 by 200 pixels.
    SetScrollSizes(MM_TEXT, CSize(::MulDiv(t.cx, m_sizeBaseUnits.cx, 4), ::MulDiv(t.cy, m_sizeBaseUnits.cy, 8)));
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    // Members to controls before the first look.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    // Only keys meant for the view or its controls get dialog handling, such as Tab and mnemonics.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return IsDialogMessage(pMsg);
    return CScrollView::PreTranslateMessage(pMsg);
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // The control that had the focus gets it back.
    if (!bActivate) {
        HWND hFocus = ::GetFocus();
        if (hFocus && ::IsChild(m_hWnd, hFocus))
            m_hWndFocus = hFocus;
        return;
    }
    if (m_hWndFocus && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus)) {
        ::SetFocus(m_hWndFocus);
        return;
    }
    // With no remembered control left, the first tab stop takes the focus.
    if (CWnd* pFirst = GetNextDlgTabItem(nullptr))
        pFirst->SetFocus();
    else
        CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

LRESULT CFormView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETFONT:
        // Reports the template's font, or leaves the answer to the base class if none was made.
        if (m_hFont)
            return reinterpret_cast<LRESULT>(m_hFont);
        break;
    case WM_ERASEBKGND:
        return AfxEraseDialogFace(m_hWnd, reinterpret_cast<HDC>(wParam));
    default:
        break;
    }
    return CScrollView::DefWindowProc(message, wParam, lParam);
}
