/*
 * Puts a toolkit edit control into a visual container and keeps its colours, text and height under
 * the object's control. The object holds the text and colours itself, so they can be set before a
 * window exists; CreateHostedWindow hands them over, and ApplyColors passes later colours to a
 * live window. The theme methods give the list and the current colours to helpers shared through
 * the base class.
 */
#include "VizoEditVisualObject.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoEditVisualObject, CVizoWndHostVisualObject)

CVizoEditVisualObject::CVizoEditVisualObject(CVizoVisualContainer* pContainer, CRuntimeClass* pWndClass)
    : CVizoWndHostVisualObject(pContainer, pWndClass)
{
}

void CVizoEditVisualObject::SetEditColors(const CVizoEditColors& colors, BOOL bRedraw)
{
    // Stored first, because ApplyColors reads the member.
    m_EditColors = colors;
    ApplyColors();
    if (bRedraw)
        Redraw();
}

void CVizoEditVisualObject::ApplyColors()
{
    // The snapshot shows the former colours, so it is dropped even when there is no window to
    // recolour.
    DestroySnapshot();
    if (CVizoEdit* pEdit = GetEditWindow(); pEdit && pEdit->GetSafeHwnd())
        pEdit->SetColorTheme(m_EditColors, TRUE);
}

// A given window class must derive from CVizoEdit, otherwise null is returned before anything is
// created. On later failures the new object is deleted here, so the caller gets either a finished
// window or null.
CWnd* CVizoEditVisualObject::CreateHostedWindow(const CRect& rect, UINT nID, CWnd* pParent)
{
    CVizoEdit* pEdit = nullptr;
    if (m_pWndClass) {
        if (!m_pWndClass->IsDerivedFrom(RUNTIME_CLASS(CVizoEdit)))
            return nullptr;
        CObject* pObject = m_pWndClass->CreateObject();
        pEdit = DYNAMIC_DOWNCAST(CVizoEdit, pObject);
        if (!pEdit) {
            delete pObject;
            return nullptr;
        }
    } else {
        pEdit = new CVizoEdit;
    }
    pEdit->SetColorTheme(m_EditColors, TRUE);
    pEdit->m_bVisualManagerStyle = TRUE;
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rect, pParent, nID)) {
        delete pEdit;
        return nullptr;
    }
    pEdit->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    pEdit->SetPrompt(m_strName, static_cast<COLORREF>(-1), TRUE);
    pEdit->SetWindowText(m_strText);
    return pEdit;
}

void CVizoEditVisualObject::RepositionWindow()
{
    CVizoEdit* pEdit = GetEditWindow();
    if (!pEdit || !pEdit->GetSafeHwnd() || IsContainerPrinting() || (pEdit->GetStyle() & ES_MULTILINE) != 0) {
        CVizoWndHostVisualObject::RepositionWindow();
        return;
    }
    // A single-line edit is only as high as its text needs.
    CClientDC dc(pEdit);
    HFONT hFont = reinterpret_cast<HFONT>(pEdit->SendMessage(WM_GETFONT));
    // A new device context holds the system font, so the edit's own font is selected for measuring
    // and put back before the context is released.
    HGDIOBJ old = hFont ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    if (old)
        ::SelectObject(dc.GetSafeHdc(), old);
    const CVizoRect saved = m_rect;
    // With top 20, bottom 100 and a text height of 16 the bottom becomes 20 + 16 + 8 = 44. A
    // rectangle already lower than that keeps its bottom.
    m_rect.bottom = std::min(m_rect.bottom, m_rect.top + tm.tmHeight + 8);
    CVizoWndHostVisualObject::RepositionWindow();
    // The base places the window from m_rect, so it is shortened only for that call; the object's
    // own rectangle must keep its full height.
    m_rect = saved;
}

BOOL CVizoEditVisualObject::SetColorTheme(int nTheme, BOOL bRedraw)
{
    if (!SetTheme(m_arEditThemes, m_EditColors, nTheme))
        return FALSE;
    if (bRedraw)
        Redraw();
    return TRUE;
}

int CVizoEditVisualObject::AddColorTheme(int nCopyFrom)
{
    return AddTheme(m_arEditThemes, m_EditColors, nCopyFrom);
}

BOOL CVizoEditVisualObject::RemoveColorTheme(int nTheme)
{
    return RemoveTheme(m_arEditThemes, nTheme);
}

void CVizoEditVisualObject::SaveColorTheme()
{
    SaveTheme(m_arEditThemes, m_EditColors);
}

void CVizoEditVisualObject::SetColorThemeCount(int nCount)
{
    SetThemeCount(m_arEditThemes, m_EditColors, nCount);
}
