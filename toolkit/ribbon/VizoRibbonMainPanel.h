// The application menu's content: the single panel of the ribbon's main
// category, laid out in three areas: a column of commands, an optional
// element right of it (normally the recent files list) and a bottom strip
// of right-aligned buttons with the command search box. The backstage
// view's panel derives from it and branches where IsBackstageView() says.
#pragma once

#include "VizoRibbonPanel.h"

#include "Rect.h"

class CVizoRibbonSearchBox;
class CVizoRibbonRecentFilesList;

class CVizoRibbonMainPanel : public CVizoRibbonPanel {
    DECLARE_DYNCREATE(CVizoRibbonMainPanel)
public:
    // Menu mode, no name, no image.
    CVizoRibbonMainPanel();
    ~CVizoRibbonMainPanel() override;

    // ---- overrides, in slot order ----
    void CopyFrom(CVizoRibbonPanel& src) override;
    BOOL IsMainPanel() const override { return TRUE; }
    BOOL GetRecentFilesRect(CRect& rect) const override;
    void RecalcWidths(CDC* pDC, int nHeight) override;
    // A command: inserted after the last command (a backstage panel appends).
    void Add(CVizoBaseRibbonElement* pElem) override;
    BOOL HasOwnMenuSize() const override { return TRUE; }
    void DoPaint(CDC* pDC) override;
    void Reposition(CDC* pDC, const CRect& rect) override;
    void OnDrawMenuBorder(CDC* pDC, CVizoRibbonPanelMenuBar* pMenuBar) override;
    CVizoBaseRibbonElement* MouseButtonDown(CPoint point) override;
    // Elements in the commands column (the backstage panel: all of them).
    virtual int GetCommandsCount() const;
    // Added below the commands column when a right element is laid out.
    virtual int GetCommandsExtraHeight() const { return 0; }

    // ---- building the menu ----
    // Replaces (and deletes) a right element already there; the width is
    // the element's minimum before DPI scaling. Nothing in a backstage panel.
    void AddToRight(CVizoBaseRibbonElement* pElem, int nWidth = 300);
    void AddRecentFilesList(LPCTSTR lpszLabel, int nWidth = 300, BOOL bShowPins = FALSE);
    void AddToBottom(CVizoBaseRibbonElement* pElem);
    // Stores the settings; the search box itself is the element kinds'
    // (none is made until then). The box's answer, FALSE without one.
    BOOL EnableCommandSearch(BOOL bEnable, LPCTSTR lpszPrompt = nullptr, LPCTSTR lpszKeys = nullptr, int nWidth = 0,
                             BOOL bHideDisabled = FALSE);
    // The commands rectangle, out to the right element's right edge.
    CRect GetCommandsFrameRect() const;
    // The same, kept under the name the visual manager reads.
    CRect GetCommandsFrame() const { return GetCommandsFrameRect(); }

    // ---- what the opener sets ----
    void SetTopOffset(int nOffset)
    {
        m_nTopOffset = nOffset;
        m_bTopOffsetSet = TRUE;
    }
    int GetTopOffset() const { return m_nTopOffset; }
    void SetMainButton(CVizoBaseRibbonElement* pButton) { m_pMainButton = pButton; }
    CVizoBaseRibbonElement* GetMainButton() const { return m_pMainButton; }

    CVizoBaseRibbonElement* GetRightElement() const { return m_pElemOnRight; }
    int GetRightElementWidth() const { return m_nRightPaneWidth; }
    int GetBottomCount() const { return m_nBottomElementsNum; }
    CVizoRibbonSearchBox* GetSearchBox() const { return m_pSearchBox; }
    int GetSearchBoxWidth() const { return m_nSearchBoxWidth; }
    BOOL IsHideDisabledInSearch() const { return m_bHideDisabledInSearch; }
    BOOL IsSearchMode() const { return m_bSearchMode; }
    int GetSearchResultCount() const { return m_nSearchResults; }
    int GetContentHeight() const { return m_nContentHeight; }
    // The vertical scroll offset of the content (the backstage view's bar).
    int GetVertScrollPos() const { return m_nVertScrollPos; }
    void SetVertScrollPos(int nPos) { m_nVertScrollPos = nPos; }
    int GetHorzScrollPos() const { return m_nHorzScrollPos; }

    // --- k40e: command search ---
    // Replaces the command column by copies of the ribbon commands whose
    // text or tooltip holds the text (two characters or more); fewer
    // restores the commands.
    void RunCommandSearch(LPCTSTR lpszText);
    // Up, Down and Enter over the results in search mode; FALSE otherwise.
    BOOL HandleSearchKey(UINT nChar);
    // --- end k40e ---

    CRect m_rectCommands;
    // Filled white after the elements are drawn; empty unless a derived
    // panel sets it.
    CRect m_rectWhite;

protected:
    // The element list as this panel orders it (commands, right element,
    // bottom strip, search results).
    void InsertAt(CVizoBaseRibbonElement* pElem, int nIndex);
    int IndexOf(const CVizoBaseRibbonElement* pElem) const;
    // The application button the opener gave, else the ribbon's own.
    CVizoBaseRibbonElement* FindMainButton() const;
    // Draws the application button over the popup where it overlaps it.
    void DrawMainButton(CDC* pDC, CWnd* pWndParent);
    // Lays the bottom strip out below the commands; the content bottom.
    int RepositionBottom(CDC* pDC, const CRect& rect, int nFullWidth);

    int m_nBottomElementsNum = 0;
    int m_nTopOffset = 0;
    BOOL m_bTopOffsetSet = FALSE;
    CVizoBaseRibbonElement* m_pMainButton = nullptr;
    CVizoBaseRibbonElement* m_pElemOnRight = nullptr;
    CVizoRibbonSearchBox* m_pSearchBox = nullptr;
    int m_nSearchBoxWidth = 0;
    BOOL m_bHideDisabledInSearch = FALSE;
    int m_nRightPaneWidth = 0;
    int m_nSearchResults = 0;
    BOOL m_bSearchMode = FALSE;
    BOOL m_bKeepRects = FALSE;
    int m_nContentHeight = 0;
    int m_nVertScrollPos = 0;
    // Set while RecalcWidths measures: elements are not told their rects.
    BOOL m_bMeasuring = FALSE;
    CString m_strSearchPrompt;
    CString m_strSearchKeys;
};
