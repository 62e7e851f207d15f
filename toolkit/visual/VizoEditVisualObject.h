// Hosts a toolkit edit control; a single-line edit is as high as its text + 8.
#pragma once

#include "VizoEdit.h"
#include "VizoWndHostVisualObject.h"

// The object's copy of text and colours outlives the window, which may be created late or not at
// all.
class CVizoEditVisualObject : public CVizoWndHostVisualObject {
    DECLARE_DYNCREATE(CVizoEditVisualObject)
    // The visual descriptions copy the theme lists in and out whole.
    friend class CVizoVisualConstructor;
    friend class CVizoVisualCollector;
public:
    explicit CVizoEditVisualObject(CVizoVisualContainer* pContainer = nullptr, CRuntimeClass* pWndClass = nullptr);

    // Null both without a window and when the hosted window is not a CVizoEdit.
    CVizoEdit* GetEditWindow() const { return DYNAMIC_DOWNCAST(CVizoEdit, m_pWnd); }
    // Changes only the stored string, which goes into the window when CreateHostedWindow builds
    // it.
    void SetText(const CString& strText) { m_strText = strText; }
    const CString& GetText() const { return m_strText; }
    const CVizoEditColors& GetEditColors() const { return m_EditColors; }
    void SetEditColors(const CVizoEditColors& colors, BOOL bRedraw = FALSE);
    int GetEditColorThemeCount() const { return static_cast<int>(m_arEditThemes.size()); }

    // Returns FALSE without redrawing when the theme cannot be selected.
    BOOL SetColorTheme(int nTheme, BOOL bRedraw = FALSE) override;
    int AddColorTheme(int nCopyFrom) override;
    BOOL RemoveColorTheme(int nTheme) override;
    void SaveColorTheme() override;
    void SetColorThemeCount(int nCount) override;
    CWnd* CreateHostedWindow(const CRect& rect, UINT nID, CWnd* pParent) override;
    void RepositionWindow() override;

protected:
    void ApplyColors() override;

    CString m_strText;
    // The colours in use, kept apart from the themes below; SaveColorTheme passes both to the
    // shared helper.
    CVizoEditColors m_EditColors;
    std::vector<CVizoEditColors> m_arEditThemes;
};
