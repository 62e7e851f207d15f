// A grid of toolbar buttons drawn as image cells with a vertical scroll
// bar: the appearance dialog's picker of user images. A new pick is told
// to the parent as WM_COMMAND (control id, 0).
#pragma once

#include "Button.h"
#include "ScrollBar.h"

#include <vector>

class CVizoToolbarButton;
class CVizoToolBarImages;

class CButtonsList : public CButton {
public:
    CButtonsList();
    ~CButtonsList() override;

    void SetImages(CVizoToolBarImages* pImages);
    // Not owned; the caller deletes them after RemoveButtons.
    void AddButton(CVizoToolbarButton* pButton);
    void RemoveButtons();
    void SelectButton(CVizoToolbarButton* pButton);
    BOOL SelectByImage(int iImage);
    CVizoToolbarButton* GetSelectedButton() const { return m_pSelButton; }
    CVizoToolbarButton* HitTest(CPoint point) const;
    int GetScrollOffset() const { return m_iScrollOffset; }
    int GetMaxScrollOffset() const { return m_iScrollTotal; }
    int GetButtonsPerRow() const { return m_nButtonsPerRow; }
    CSize GetCellSize() const { return m_sizeButton; }
    const std::vector<CVizoToolbarButton*>& GetButtons() const { return m_Buttons; }

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RebuildLocations();
    void OnVScroll(UINT nSBCode, UINT nPos);
    void ScrollTo(int iOffset);
    void OnKeyDown(UINT nChar);
    CRect ScrolledRect(const CVizoToolbarButton* pButton) const;
    void RedrawButton(const CVizoToolbarButton* pButton);
    int IndexOf(const CVizoToolbarButton* pButton) const;

    std::vector<CVizoToolbarButton*> m_Buttons;
    CVizoToolBarImages* m_pImages = nullptr;
    CSize m_sizeButton{0, 0};
    BOOL m_bInited = FALSE;
    CVizoToolbarButton* m_pSelButton = nullptr;
    CVizoToolbarButton* m_pHotButton = nullptr;
    int m_iScrollOffset = 0;
    int m_iScrollTotal = 0;
    int m_iScrollPage = 0;
    CScrollBar m_wndScrollBar;
    int m_nButtonsPerRow = 0;
};
