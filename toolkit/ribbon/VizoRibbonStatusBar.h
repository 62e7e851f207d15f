// The ribbon status bar: a status bar that also takes the frame's input mode.
#pragma once

#include "VizoPopupMenu.h"
#include "VizoStatusBar.h"
#include "VizoRibbonServices.h"

#include "String.h"

#include <vector>

class CVizoBaseRibbonElement;

class CVizoRibbonStatusBar : public CVizoStatusBar, public IVizoRibbonBar {
    DECLARE_DYNCREATE(CVizoRibbonStatusBar)
public:
    CWnd* GetRibbonWnd() override { return this; }
    void SetInputMode(DWORD dwMode) override { m_dwInputMode = dwMode; }
    DWORD GetInputMode() const { return m_dwInputMode; }
    // A child bar docked at the bottom. FALSE on failure.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | 0x8000u, UINT nID = 0xE801u);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    // Set by the frame's non-client computation: the bar draws the frame's
    // bottom edge.
    BOOL m_bBottomFrame = FALSE;

    // ---- elements ----
    // The element joins the main (left) part or the extended (right-hand)
    // part, owned by the bar, with its label; the cached element objects go.
    void AddElement(CVizoBaseRibbonElement* pElement, LPCTSTR lpszLabel, BOOL bIsVisible = TRUE);
    void AddExtendedElement(CVizoBaseRibbonElement* pElement, LPCTSTR lpszLabel, BOOL bIsVisible = TRUE);
    // TRUE when the element is one of the extended (right-hand) elements.
    BOOL IsExtendedElement(const CVizoBaseRibbonElement* pElement) const;
    // Deletes every cached element object and empties the list.
    void RemoveAllCachedElements();
    int GetCount() const { return static_cast<int>(m_arElements.size()); }
    int GetExCount() const { return static_cast<int>(m_arExElements.size()); }
    ~CVizoRibbonStatusBar() override;

    std::vector<CVizoBaseRibbonElement*> m_arElements;   // owned
    std::vector<CVizoBaseRibbonElement*> m_arExElements; // owned
    std::vector<CString> m_arLabels;
    std::vector<BOOL> m_arVisible;
    // Element objects kept for a later use (customisation lists); owned.
    std::vector<CVizoBaseRibbonElement*> m_arCachedElements;
    // Set by the backstage view while it hides the bar.
    BOOL m_bTemporaryHidden = FALSE;

protected:
    DWORD m_dwInputMode = 0;
};
