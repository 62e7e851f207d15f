// The toolkit's splitter: the class library's splitter drawn by the visual
// manager, usable inside a dialog (the focused pane is the active one and
// unhandled commands go up to the dialog), and able to let the frames'
// pane cycling leave it at its first and last pane instead of wrapping.
#pragma once

#include "SplitterWnd.h"

class CVizoSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CVizoSplitterWnd)
public:
    CVizoSplitterWnd();

    // 0..2 pixels of sunken border round the panes; the bars and gaps follow.
    void SetBorderSize(int nSize);
    int GetBorderSize() const { return m_nBorderSize; }
    void SetDialogMode(BOOL bSet) { m_bDialogMode = bSet; }
    BOOL IsDialogMode() const { return m_bDialogMode; }
    BOOL IsVisualManagerDrawing() const { return m_bVisualManagerStyle; }

    // The top-left (bottom-right) pane becomes the active one; FALSE when
    // no pane is active now.
    BOOL ActivateFirstPane();
    BOOL ActivateLastPane();

    // With pane cycling off, FALSE at the last pane forward and at the
    // first backward, so that the focus can leave the splitter.
    virtual BOOL CanActivateNextPane(BOOL bPrev = FALSE);
    BOOL CanActivateNext(BOOL bPrev = FALSE) override { return CanActivateNextPane(bPrev); }

    // Ignored until every pane exists.
    void RecalcLayout() override;
    void DrawSplitterPart(CDC* pDC, ESplitType nType, const CRect& rect) override;
    // In dialog mode the focused pane.
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) override;

    // Cleared by the frames' pane cycling; nothing sets it back.
    BOOL m_bCycleThroughPanes = TRUE;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nBorderSize = 2;
    BOOL m_bDialogMode = FALSE;
    BOOL m_bVisualManagerStyle = TRUE;
};
