// The file dialog's navigation bar: the explorer bar on the dialog's
// background, asking the pane for its tooltips, with the view-style
// button's own images and the shortcut of each command in its tip.
#pragma once

#include "VizoExplorerToolBar.h"

#include "ImageList.h"

class CVizoFileDialogExplorerToolBar : public CVizoExplorerToolBar {
    DECLARE_SERIAL(CVizoFileDialogExplorerToolBar)

public:
    // The view's image on the button at nIndex (0 large icons, 1 details,
    // 2 small icons, 3 list).
    void SetViewStyleImage(int nView, int nIndex);
    // Draws view nView's image centred in rect; FALSE when there is none.
    BOOL DrawViewStyleImage(CDC* pDC, int nView, const CRect& rect);

    COLORREF GetNavigationTextColor() override;
    BOOL GetButtonShortcutText(CVizoToolbarButton* pButton, CString& strText) override;
    BOOL AskFrameForToolTip(CVizoToolbarButton* pButton, CString& strText) override;
    void OnChangeVisualManager() override;

protected:
    void OnFillBackground(CDC* pDC, CDC* pDCParent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd* GetOwnerOrParent() const;
    void LoadViewImages();

    CImageList m_imlViews;
    BOOL m_bViewImagesLoaded = FALSE;
};
