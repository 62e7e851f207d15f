// The themed tree view: background, text and line colours from the visual
// manager, selected and drop-highlighted items in its selection colours,
// check boxes drawn by the visual manager, the in-place tooltip for
// clipped labels and the themed scroll bars of the wrapper.
#pragma once

#include "Afx.h"
#include "TreeCtrl.h"
#include "VizoInplaceToolTipCtrl.h"
#include "VizoInternalScrollBarWrapper.h"

// Redraws every image of a check-box state list: the visual manager's
// check box in states[i] on the background, enabled or not.
void VIZOFillCheckBoxImageList(HIMAGELIST hList, COLORREF clrBackground, const int* states, int nCount, BOOL bDisabled);
// Puts an empty opaque list of nCount images, sized as the control's state
// images (getMessage/setMessage with wWhich), in their place; null while the
// control has no state images.
HIMAGELIST VIZOReplaceStateImageList(CWnd* pWnd, UINT getMessage, UINT setMessage, WPARAM wWhich, int nCount);

class CVizoTreeCtrl : public TVizoInternalScrollBarWrapperWnd<CTreeCtrl> {
    DECLARE_DYNAMIC(CVizoTreeCtrl)
public:
    CVizoTreeCtrl();
    ~CVizoTreeCtrl() override;

    virtual void UpdateCheckBoxImages();
    BOOL CreateInPlaceToolTip();
    void EnableInPlaceToolTips(BOOL bEnable = TRUE) { m_bInPlaceToolTips = bEnable; }
    HIMAGELIST GetOwnCheckBoxImages() const { return m_hCheckImages; }

    // The tree draws its selection in the focused colours.
    BOOL IsFocused() const { return GetSafeHwnd() && ::GetFocus() == GetSafeHwnd(); }

    BOOL m_bVisualManagerStyle = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsInternalScrollBarThemed() override;

    LRESULT OnCustomDraw(NMTVCUSTOMDRAW* pCD);
    void ApplyColors();
    void EnsureCheckBoxImages();
    void TrackToolTip(CPoint pt);

    HIMAGELIST m_hCheckImages = nullptr;
    BOOL m_bCustomStateImages = FALSE;
    BOOL m_bInPlaceToolTips = FALSE;
    CVizoInplaceToolTipCtrl m_wndInPlaceToolTip;
    CPoint m_ptLastToolTip{-1, -1};
};
