// The colour-theme list every gauge part keeps: one current set of brushes,
// a list of saved sets and the selected one, following the owning gauge.
#pragma once

#include "AfxWin.h"

#include <vector>

template <typename Colors>
struct CVizoGaugeThemeList {
    std::vector<Colors> m_arColorThemes;
    int m_nColorTheme = -1;

    int GetCount() const { return static_cast<int>(m_arColorThemes.size()); }
    BOOL IsValid(int n) const { return n >= 0 && n < GetCount(); }

    // bSaveFirst: the owner is in edit mode, so edits of the current colours
    // go back into the selected theme before another one is taken.
    BOOL Select(int n, Colors& current, BOOL bSaveFirst)
    {
        if (!IsValid(n))
            return FALSE;
        if (n == m_nColorTheme)
            return TRUE;
        if (bSaveFirst && IsValid(m_nColorTheme))
            m_arColorThemes[m_nColorTheme] = current;
        current = m_arColorThemes[n];
        m_nColorTheme = n;
        return TRUE;
    }
    int Add(int nFrom, const Colors& current)
    {
        if (m_arColorThemes.empty())
            m_arColorThemes.push_back(current);
        if (!IsValid(nFrom))
            nFrom = 0;
        const Colors copy = m_arColorThemes[nFrom];
        m_arColorThemes.push_back(copy);
        return GetCount() - 1;
    }
    BOOL Remove(int n)
    {
        if (!IsValid(n) || n == m_nColorTheme)
            return FALSE;
        if (n < m_nColorTheme)
            --m_nColorTheme;
        m_arColorThemes.erase(m_arColorThemes.begin() + n);
        return TRUE;
    }
    void Save(const Colors& current)
    {
        if (IsValid(m_nColorTheme))
            m_arColorThemes[m_nColorTheme] = current;
    }
    // nOwnerTheme < -1: no owner, the selection stays.
    void SetCount(int nCount, const Colors& current, BOOL bHasOwner, int nOwnerTheme)
    {
        if (nCount <= 0 || nCount == GetCount())
            return;
        m_arColorThemes.resize(static_cast<size_t>(nCount), current);
        if (bHasOwner)
            m_nColorTheme = nOwnerTheme;
    }
};
