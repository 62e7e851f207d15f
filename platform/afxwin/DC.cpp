#include "DC.h"

#include "ThreadState.h"
#include "Wnd.h"

#if LUMBR_AFXWIN_HAS_GDI
#include "WinGdi.h"
#endif

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC()
{
    HDC h = Detach();
#if LUMBR_AFXWIN_HAS_GDI
    if (h)
        ::DeleteDC(h);
#else
    static_cast<void>(h);
#endif
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return AfxGetThreadState()->m_dcMap.FromHandle(hDC);
}

void PASCAL CDC::DeleteTempMap()
{
    AfxGetThreadState()->m_dcMap.DeleteTemp();
}

CDC* CDC::NewTemporary(HDC h)
{
    auto* p = new CDC;
    p->m_hDC = p->m_hAttribDC = h;
    return p;
}

void CDC::DeleteTemporary(CDC* p)
{
    p->m_hDC = p->m_hAttribDC = nullptr; // a temporary object never owns the DC
    delete p;
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = hDC;
    SetAttribDC(hDC);
    AfxGetThreadState()->m_dcMap.SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h)
        AfxGetThreadState()->m_dcMap.RemovePermanent(h, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return h;
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
