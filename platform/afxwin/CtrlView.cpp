#include "CtrlView.h"

#include "DC.h"

IMPLEMENT_DYNCREATE(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle)
{
}

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without a control class there is nothing to make.
    if (m_strClass.IsEmpty())
        return FALSE;
    cs.lpszClass = m_strClass;
    cs.style |= m_dwDefaultStyle;
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnPaint()
{
    // Not the view's OnDraw: the control paints itself.
    Default();
}

// ---- rich-edit view ----

IMPLEMENT_DYNCREATE(CRichEditView, CCtrlView)

CRichEditView::CRichEditView()
    : CCtrlView(RICHEDIT_CLASSW, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL |
                                     ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL)
{
}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The plain-text rich edit of the standard controls; a process without
    // it registered still gets the multi-line edit.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    m_bRichEdit = ::GetClassInfoExW(nullptr, RICHEDIT_CLASSW, &wc) || ::GetClassInfoExW(AfxGetInstanceHandle(), RICHEDIT_CLASSW, &wc);
    m_strClass = m_bRichEdit ? RICHEDIT_CLASSW : L"Edit";
    return CCtrlView::PreCreateWindow(cs);
}

long CRichEditView::GetTextLength() const
{
    return m_hWnd ? static_cast<long>(::GetWindowTextLengthW(m_hWnd)) : 0;
}

HRESULT OleDraw(LPUNKNOWN pUnknown, DWORD dwAspect, HDC hdcDraw, LPCRECT lprcBounds)
{
    if (!pUnknown || !hdcDraw || !lprcBounds)
        return E_INVALIDARG;
    switch (dwAspect) {
    case DVASPECT_CONTENT:
    case DVASPECT_THUMBNAIL:
    case DVASPECT_ICON:
    case DVASPECT_DOCPRINT:
        return OLE_E_BLANK; // no object in this process has a view to draw
    default:
        return DV_E_DVASPECT;
    }
}

// ---- HTML view ----

IMPLEMENT_DYNCREATE(CHtmlView, CFormView)

CHtmlView::CHtmlView() : CFormView(static_cast<LPCTSTR>(nullptr))
{
}

BOOL CHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, void* pContext)
{
    // A plain view window: there is no form template and no browser control.
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CHtmlView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
}

void CHtmlView::Navigate(LPCTSTR lpszURL, DWORD, LPCTSTR, LPCTSTR, void*, DWORD)
{
    m_strURL = lpszURL ? lpszURL : L"";
}
