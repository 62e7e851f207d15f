// The colour-theme operations of the visual container.
#include "VizoVisualContainer.h"

namespace {

// Copies a theme into a bar; the pressed colour is made again from the new
// face so it never keeps the old theme's.
void ApplyToBar(CVizoVisualScrollBar& bar, const CVizoVisualScrollBarColorTheme& theme)
{
    // The theme comes in const and may be an entry of the container's own list, so the pressed
    // brush is blanked in a local copy and the stored colours stay as they are.
    CVizoVisualScrollBarColorTheme t(theme);
    t.m_brButtonPressed = CVizoBrush();
    bar.m_ColorTheme.CopyFrom(t);
}

} // namespace

// Reads only the horizontal bar: a theme holds one scroll bar set and ApplyColorTheme gives that
// set to both bars, so one bar stands for the pair.
void CVizoVisualContainer::SaveColorsToTheme(CVizoVisualContainerColorTheme& theme) const
{
    theme.m_brOutline.CopyFrom(m_brOutline);
    theme.m_brFill.CopyFrom(m_brFill);
    theme.m_ScrollBarColorTheme.CopyFrom(m_ScrollBarH.m_ColorTheme);
}

// Changes only the container's live colours. The current index, the objects and the repaint are
// left to SetColorTheme.
void CVizoVisualContainer::ApplyColorTheme(const CVizoVisualContainerColorTheme& theme)
{
    m_brOutline.CopyFrom(theme.m_brOutline);
    m_brFill.CopyFrom(theme.m_brFill);
    ApplyToBar(m_ScrollBarV, theme.m_ScrollBarColorTheme);
    ApplyToBar(m_ScrollBarH, theme.m_ScrollBarColorTheme);
}

// Returns the index of the new theme. The first call on an empty list adds two entries, the
// present colours as "Default" at 0 and the copy at 1, so it returns 1.
int CVizoVisualContainer::AddColorTheme(int nCopyFrom, const CString& strName)
{
    if (m_arColorThemes.empty()) {
        CVizoVisualContainerColorTheme first;
        SaveColorsToTheme(first);
        m_arColorThemes.push_back(first);
        m_arColorThemeNames.push_back(CString(_T("Default")));
    }
    // A bad source index falls back to theme 0, which exists by now because an empty list was
    // filled above.
    if (nCopyFrom < 0 || nCopyFrom >= GetColorThemeCount())
        nCopyFrom = 0;
    // Copy first: push_back may move the source.
    const CVizoVisualContainerColorTheme copy(m_arColorThemes[static_cast<size_t>(nCopyFrom)]);
    m_arColorThemes.push_back(copy);
    CString name = strName;
    // The count already includes the new theme, so the first copy after "Default" is named "Theme
    // 2" although its index is 1.
    if (name.IsEmpty())
        name.Format(_T("Theme %d"), GetColorThemeCount());
    m_arColorThemeNames.push_back(name);
    // The objects get the corrected source index, so they copy from the same position as the
    // container.
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->AddColorTheme(nCopyFrom);
    return GetColorThemeCount() - 1;
}

BOOL CVizoVisualContainer::RemoveColorTheme(int nTheme)
{
    // The current theme can't be removed, so m_nColorTheme is not left pointing at an erased
    // entry.
    if (nTheme < 0 || nTheme >= GetColorThemeCount() || nTheme == m_nColorTheme)
        return FALSE;
    // Entries above the removed one move down by one: with theme 3 current, removing theme 1 makes
    // the same colours theme 2.
    if (nTheme < m_nColorTheme)
        --m_nColorTheme;
    m_arColorThemes.erase(m_arColorThemes.begin() + nTheme);
    if (nTheme < static_cast<int>(m_arColorThemeNames.size()))
        m_arColorThemeNames.erase(m_arColorThemeNames.begin() + nTheme);
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->RemoveColorTheme(nTheme);
    return TRUE;
}

BOOL CVizoVisualContainer::SetColorTheme(int nTheme, BOOL bRedraw)
{
    if (nTheme < 0 || nTheme >= GetColorThemeCount())
        return FALSE;
    // Choosing the theme that is already current does not load its stored colours again, but the
    // objects are still marked dirty below.
    if (nTheme != m_nColorTheme) {
        // Colours changed while designing belong to the theme being left.
        if (m_bIsEditMode && m_nColorTheme >= 0 && m_nColorTheme < GetColorThemeCount())
            SaveColorsToTheme(m_arColorThemes[static_cast<size_t>(m_nColorTheme)]);
        ApplyColorTheme(m_arColorThemes[static_cast<size_t>(nTheme)]);
        m_nColorTheme = nTheme;
        // The objects are told not to redraw, because the container repaints once at the end if
        // asked.
        for (CVizoBaseVisualObject* p : m_arObjects)
            p->SetColorTheme(nTheme, FALSE);
    }
    SetObjectsDirty(TRUE);
    if (bRedraw) {
        Redraw();
        RedrawRect(m_ScrollBarV.GetRect());
        RedrawRect(m_ScrollBarH.GetRect());
    }
    return TRUE;
}

BOOL CVizoVisualContainer::SetColorThemeByName(const CString& strName, BOOL bRedraw)
{
    // The comparison is exact, including case, and the first match wins when names repeat.
    for (size_t i = 0; i < m_arColorThemeNames.size(); ++i)
        if (m_arColorThemeNames[i] == strName)
            return SetColorTheme(static_cast<int>(i), bRedraw);
    return FALSE;
}

void CVizoVisualContainer::SaveColorTheme()
{
    // Without a valid current theme nothing is saved, not even by the objects.
    if (m_nColorTheme < 0 || m_nColorTheme >= GetColorThemeCount())
        return;
    SaveColorsToTheme(m_arColorThemes[static_cast<size_t>(m_nColorTheme)]);
    for (CVizoBaseVisualObject* p : m_arObjects)
        p->SaveColorTheme();
}

CString CVizoVisualContainer::GetColorThemeName(int nTheme) const
{
    if (nTheme < 0 || nTheme >= static_cast<int>(m_arColorThemeNames.size()))
        return CString();
    return m_arColorThemeNames[static_cast<size_t>(nTheme)];
}

CVizoVisualContainerColorTheme* CVizoVisualContainer::GetColorThemeAt(int nTheme)
{
    if (nTheme < 0 || nTheme >= GetColorThemeCount())
        return nullptr;
    // Points into the vector, so it is good only until a theme is added or removed. Editing the
    // entry does not change the colours in use.
    return &m_arColorThemes[static_cast<size_t>(nTheme)];
}
