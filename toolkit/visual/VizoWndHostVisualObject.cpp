/*
 * Hosts a real window inside a drawn object. GetHostedWindow makes the window on demand,
 * RepositionWindow maps the object's rectangle and scroll offset onto it, and OnDraw gives it a
 * font and either shows it or paints a bitmap of it. These paths share the dirty flag and the
 * cached snapshot: setters drop the snapshot, and the next edit-mode draw captures a new one.
 * OnDraw does not create the window, so GetHostedWindow has to be called first.
 */
#include "VizoWndHostVisualObject.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoVisualContainer.h"

#include "Accessibility.h"
#include "DC.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CVizoWndHostVisualObject, CVizoBaseVisualObject)

namespace {

// Drops the fraction: 10.7 gives 10. NaN and infinities become 0. The clamp keeps the cast defined
// and widths in range, since 1e9 minus -1e9 is 2e9, which still fits an int.
int Trunc(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

} // namespace

CVizoWndHostVisualObject::CVizoWndHostVisualObject(CVizoVisualContainer* pContainer, CRuntimeClass* pWndClass)
    : CVizoBaseVisualObject(pContainer), m_pWndClass(pWndClass)
{
}

CVizoWndHostVisualObject::~CVizoWndHostVisualObject()
{
    // This object owns the window, so the window's class must not delete itself in PostNcDestroy.
    // The window goes before the font because it may still be using it.
    if (m_pWnd) {
        if (m_pWnd->GetSafeHwnd())
            m_pWnd->DestroyWindow();
        delete m_pWnd;
        m_pWnd = nullptr;
    }
    if (m_hFont)
        ::DeleteObject(m_hFont);
    DestroySnapshot();
}

BOOL CVizoWndHostVisualObject::IsContainerPrinting() const
{
    // Pictures of the container move it about: the window stays put.
    return m_pParentContainer && (m_pParentContainer->IsPrinting() || m_pParentContainer->IsRendering());
}

CWnd* CVizoWndHostVisualObject::GetHostedWindow()
{
    // A failed attempt leaves m_pWnd null, so the next call tries again.
    if (!m_pWnd && m_pWndOwner && m_pWndOwner->GetSafeHwnd()) {
        const CRect rect(Trunc(m_rect.left), Trunc(m_rect.top), Trunc(m_rect.right), Trunc(m_rect.bottom));
        m_pWnd = CreateHostedWindow(rect, static_cast<UINT>(m_nID), m_pWndOwner);
        if (m_textFormat.GetFontFamily().IsEmpty() || m_textFormat.GetFontSize() == 0) {
            LOGFONTW lf{};
            VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf);
            m_textFormat.CreateFromLogFont(lf);
        }
        if (m_pWnd)
            SetDirty(TRUE, TRUE);
    }
    return m_pWnd;
}

CWnd* CVizoWndHostVisualObject::CreateHostedWindow(const CRect& rect, UINT nID, CWnd* pParent)
{
    if (!m_pParentContainer || !m_pWndClass || !m_pWndClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return nullptr;
    CObject* pObject = m_pWndClass->CreateObject();
    // CreateObject can give null; the downcast passes it on, and deleting null is harmless.
    CWnd* pWnd = DYNAMIC_DOWNCAST(CWnd, pObject);
    if (!pWnd) {
        delete pObject;
        return nullptr;
    }
    // The container's hook gets the bare C++ object with the rectangle, id and parent. If it
    // returns FALSE the object is deleted and nothing is hosted.
    if (!m_pParentContainer->ReservedFalseHook(this, pWnd, rect, nID, pParent)) {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}

void CVizoWndHostVisualObject::SetTextFormat(const CVizoTextFormat& format, BOOL bRedraw)
{
    m_textFormat = format;
    // With the cached font gone, the next OnDraw builds one from the new format and sends it to
    // the window.
    if (m_hFont) {
        ::DeleteObject(m_hFont);
        m_hFont = nullptr;
    }
    DestroySnapshot();
    SetDirty(TRUE, bRedraw);
}

void CVizoWndHostVisualObject::SetColors(const CVizoWndHostColors& colors, BOOL bRedraw)
{
    m_Colors = colors;
    ApplyColors();
    if (bRedraw)
        Redraw();
}

void CVizoWndHostVisualObject::ApplyColors()
{
    DestroySnapshot();
    SetDirty(TRUE, TRUE);
}

void CVizoWndHostVisualObject::DestroySnapshot()
{
    if (m_hSnapshot) {
        ::DeleteObject(m_hSnapshot);
        m_hSnapshot = nullptr;
    }
}

void CVizoWndHostVisualObject::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    // A BOOL may hold any non-zero value for true, so both sides are negated: 1 and 2 count as the
    // same state.
    const BOOL bChanged = !m_bIsDirty != !bDirty;
    if (bChanged)
        DestroySnapshot();
    m_bIsDirty = bDirty;
    if (bDirty && bRedraw)
        Redraw();
    // With a live window this clears the dirty flag again. It is then the missing snapshot, not
    // the flag, that makes the next edit-mode draw capture afresh.
    if (bChanged)
        RepositionWindow();
}

void CVizoWndHostVisualObject::SetScrollOffset(const CVizoPoint& pt)
{
    m_ptScrollOffset = pt;
    RepositionWindow();
}

void CVizoWndHostVisualObject::OnAfterSetRect(const CVizoRect&)
{
    RepositionWindow();
}

void CVizoWndHostVisualObject::OnRepositionHook(CVizoVisualContainer*)
{
    RepositionWindow();
}

void CVizoWndHostVisualObject::RepositionWindow()
{
    if (IsContainerPrinting() || !m_pWnd || !m_pWnd->GetSafeHwnd())
        return;
    // Edges and offset are truncated separately. Left 10.7, right 50.9 and a scroll of 5.5 give 10
    // to 50, then 5 to 45: the width stays 40 while scrolling.
    CRect rect(Trunc(m_rect.left), Trunc(m_rect.top), Trunc(m_rect.right), Trunc(m_rect.bottom));
    rect.OffsetRect(-Trunc(m_ptScrollOffset.x), -Trunc(m_ptScrollOffset.y));
    rect.NormalizeRect();
    wchar_t cls[256] = {};
    ::GetClassNameW(m_pWnd->GetSafeHwnd(), cls, 255);
    // Taken after NormalizeRect, so an inverted rectangle still gives a positive height.
    int cy = rect.Height();
    // A combo box's height includes its closed list: it keeps its own.
    const CString strClass(cls);
    if (strClass.CompareNoCase(L"COMBOBOX") == 0 || strClass.CompareNoCase(L"ComboBoxEx32") == 0) {
        CRect rw;
        m_pWnd->GetWindowRect(&rw);
        cy = rw.Height();
    }
    m_pWnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bIsDirty = FALSE;
}

HBITMAP CVizoWndHostVisualObject::CaptureWindow(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return nullptr;
    CRect rw;
    pWnd->GetWindowRect(&rw);
    if (rw.IsRectEmpty())
        return nullptr;
    void* pBits = nullptr;
    HBITMAP hbmp = CVizoDrawManager::CreateBitmap32(rw.Size(), &pBits);
    if (!hbmp)
        return nullptr;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) {
        ::DeleteObject(hbmp);
        return nullptr;
    }
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), hbmp);
    // Gives a defined background to whatever the window leaves unpainted.
    dc.FillSolidRect(0, 0, rw.Width(), rw.Height(), ::GetSysColor(COLOR_WINDOW));
    pWnd->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                      PRF_CHILDREN | PRF_CLIENT | PRF_ERASEBKGND | PRF_NONCLIENT);
    ::SelectObject(dc.GetSafeHdc(), old);
    // GDI drawing does not maintain the alpha channel, so it is set to opaque once the bitmap is
    // out of the DC.
    CVizoDrawManager::FillBitmapAlpha(CRect(0, 0, rw.Width(), rw.Height()), hbmp, 255);
    return hbmp;
}

BOOL CVizoWndHostVisualObject::TakeSnapshot()
{
    // Captures before dropping the old snapshot, so a failed capture leaves the previous picture
    // in place.
    HBITMAP hbmp = CaptureWindow(m_pWnd);
    if (!hbmp)
        return FALSE;
    DestroySnapshot();
    m_hSnapshot = hbmp;
    return TRUE;
}

void CVizoWndHostVisualObject::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    if (!m_pWnd || !m_pWnd->GetSafeHwnd())
        return;
    // If font creation fails the handle stays null and the next draw tries again.
    if (!m_hFont) {
        LOGFONTW lf{};
        if (m_textFormat.GetFontFamily().IsEmpty())
            VIZOGetGlobalData().m_fontRegular.GetLogFont(&lf);
        else
            m_textFormat.ExportToLogFont(lf);
        m_hFont = ::CreateFontIndirectW(&lf);
        if (m_hFont)
            m_pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
        // RepositionWindow clears the dirty flag, but the edit-mode branch below still needs it to
        // decide on a new capture, so it is put back.
        const BOOL bDirty = m_bIsDirty;
        RepositionWindow();
        m_bIsDirty = bDirty;
    }
    if (IsEditMode()) {
        if (m_pWnd->GetStyle() & WS_VISIBLE)
            m_pWnd->ShowWindow(SW_HIDE);
        if ((dwFlags & 1) && pGM) {
            if (!m_hSnapshot || m_bIsDirty)
                TakeSnapshot();
            if (m_hSnapshot) {
                CVizoImage image(m_hSnapshot, TRUE);
                pGM->DrawImage(image, ScrolledRect(m_rect).TopLeft(), CVizoSize(), 1.0);
                image.Destroy();
            }
        }
    } else if (!(m_pWnd->GetStyle() & WS_VISIBLE)) {
        // Shows the window without activating it, so a redraw does not take activation from
        // another window.
        m_pWnd->ShowWindow(SW_SHOWNOACTIVATE);
    }
}

// Selecting the current theme succeeds without reloading its colours; an index outside the list
// returns FALSE and skips the redraw.
BOOL CVizoWndHostVisualObject::SetColorTheme(int nTheme, BOOL bRedraw)
{
    if (!SetTheme(m_arColorThemes, m_Colors, nTheme))
        return FALSE;
    if (bRedraw)
        Redraw();
    return TRUE;
}

// On an empty list the current colours are stored first as theme 0, so the first call leaves two
// themes and returns 1. A bad nCopyFrom copies theme 0.
int CVizoWndHostVisualObject::AddColorTheme(int nCopyFrom)
{
    return AddTheme(m_arColorThemes, m_Colors, nCopyFrom);
}

// The selected theme cannot be removed. Removing an earlier one shifts the selection: with theme 2
// selected, removing 0 makes it 1.
BOOL CVizoWndHostVisualObject::RemoveColorTheme(int nTheme)
{
    return RemoveTheme(m_arColorThemes, nTheme);
}

void CVizoWndHostVisualObject::SaveColorTheme()
{
    SaveTheme(m_arColorThemes, m_Colors);
}

// New entries start as copies of the current colours; a count of 0 or less is ignored.
void CVizoWndHostVisualObject::SetColorThemeCount(int nCount)
{
    SetThemeCount(m_arColorThemes, m_Colors, nCount);
}

HRESULT CVizoWndHostVisualObject::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = m_pWnd && m_pWnd->GetSafeHwnd() ? 1 : 0;
    return S_OK;
}

HRESULT CVizoWndHostVisualObject::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    if (varChild.vt != VT_I4 || varChild.lVal == CHILDID_SELF || !m_pWnd || !m_pWnd->GetSafeHwnd())
        return S_FALSE;
    void* p = nullptr;
    // The reference obtained here passes to the caller, who must release it. Any child number
    // other than CHILDID_SELF leads to the one hosted window.
    if (FAILED(AccessibleObjectFromWindow(m_pWnd->GetSafeHwnd(), OBJID_CLIENT, IID_IAccessible, &p)) || !p)
        return S_FALSE;
    *ppdispChild = static_cast<IDispatch*>(p);
    return S_OK;
}

HRESULT CVizoWndHostVisualObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    // varChild goes on unchanged, so CHILDID_SELF here names the hosted window, not this object.
    if (m_pWnd && m_pWnd->GetSafeHwnd())
        return m_pWnd->get_accName(varChild, pszName);
    *pszName = SysAllocString(L"WndHostVisualObject");
    return S_OK;
}

HRESULT CVizoWndHostVisualObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    if (m_pWnd && m_pWnd->GetSafeHwnd())
        return m_pWnd->get_accRole(varChild, pvarRole);
    return S_FALSE;
}

HRESULT CVizoWndHostVisualObject::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    if (m_pWnd && m_pWnd->GetSafeHwnd())
        return m_pWnd->get_accState(varChild, pvarState);
    return S_FALSE;
}
