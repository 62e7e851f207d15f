// A light box: a dialog shown inside the application's main frame instead of
// as a window of its own. A translucent overlay covers the frame's client
// area with every window of the frame disabled, and the dialog sits on it,
// centred or docked to an edge, with its own caption and close button.
#pragma once

#include "VizoAnimationManager.h"
#include "VizoDialog.h"
#include "VizoInternalScrollBarWrapper.h"

#include <vector>

struct VIZO_LIGHTBOX_OPTIONS {
    int m_nCaptionStyle = 1; // 0 none, 1 automatic, 2 regular, 3 bold, 4 caption font
    COLORREF m_clrCaptionText = 0xFF000000; // automatic
    COLORREF m_clrBorder = 0xFF000000;      // automatic; 0xFFFFFFFF no border
    COLORREF m_clrOverlay = RGB(50, 50, 50);
    BYTE m_nOverlayOpacity = 100; // 0 counts as 1
    BOOL m_bDropShadow = TRUE;
    int m_nPosition = 0; // 0 centre, 1 left, 2 right, 3 top, 4 bottom
    BOOL m_bCloseOnOverlayClick = TRUE;
    int m_nOpenAnimation = 1; // 0 none, 1 automatic, 2 grow, 3 slide
    int m_nOpenTransition = 1;
    double m_dblOpenDuration = 0.2; // seconds; 0 no animation
    int m_nCloseAnimation = 1;
    int m_nCloseTransition = 1;
    double m_dblCloseDuration = 0.2;
};

class CVizoLightBoxDialog;

// The translucent window over the frame's client area.
class CVizoLightBoxShadow : public CWnd {
public:
    CVizoLightBoxShadow() = default;
    ~CVizoLightBoxShadow() override;

    virtual BOOL Create(CVizoLightBoxDialog* pLightBox);
    // Re-enables what it disabled, shows what it hid, leaves the frame.
    void Remove();
    void DisableChildren(HWND hParent);

    CRect m_rectDialog; // client coordinates, for the drop shadow
    CWnd* m_pOwnerFrame = nullptr;
    CVizoLightBoxDialog* m_pLightBox = nullptr;
    std::vector<HWND> m_lstDisabled;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnLButtonDown();
};

// The dialog behind the scroll-bar wrapper: a box larger than its space
// scrolls with toolkit-drawn bars.
using CVizoLightBoxDialogBase = TVizoInternalScrollBarWrapperWnd<CVizoDialog>;

class CVizoLightBoxDialog : public CVizoLightBoxDialogBase, public CVizoAnimationManager {
    DECLARE_DYNAMIC(CVizoLightBoxDialog)
    friend class CVizoLightBoxFrames;

public:
    explicit CVizoLightBoxDialog(UINT nIDTemplate = 0, CWnd* pParent = nullptr,
                                 const VIZO_LIGHTBOX_OPTIONS* pOptions = nullptr);
    ~CVizoLightBoxDialog() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR DoModal() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL IsLightBox() const override { return TRUE; }

    virtual void RecalcLayout(BOOL bRedrawOverlay = FALSE);
    // Modeless: the object deletes itself when its window is destroyed.
    virtual BOOL Create(CWnd* pParent = nullptr);
    virtual void StartCloseAnimation();
    virtual BOOL IsNotAnimating() const { return !m_bRunning; }
    virtual int GetCaptionHeight() const;
    virtual void OnDrawCaption(CDC* pDC, CRect rectCaption, CRect rectClose);
    virtual void OnDrawCloseButton(CDC* pDC, CRect rect, BOOL bHot, BOOL bPressed);
    virtual CRect CalcDialogRect(const CRect& rectOverlay, CSize size) const;
    // A scroll code per direction: horizontal in the low byte, vertical in
    // the high byte, 0xFF for none. FALSE when nothing moved.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    // Used by the frame that registered the box.
    static BOOL CloseLightBox(CVizoLightBoxDialog* pLightBox, BOOL bRestoreOwner, BOOL bImmediately);
    void UpdateCloseButtonRect();

    const VIZO_LIGHTBOX_OPTIONS& GetOptions() const { return m_Options; }
    CVizoLightBoxShadow* GetOverlay() const { return m_pShadow; }
    BOOL IsClosed() const { return m_bIsClosed; }
    CRect GetCloseButtonRect() const { return m_rectClose; }

protected:
    void InitLightBox();
    BOOL CreateBox(CWnd* pParent);
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnNcPaint();
    CRect CaptionRectInWindow() const;
    CRect CloseRectInWindow() const;
    // The bars' ranges follow the content and the page (layout step 4).
    void UpdateScrollBars();
    BOOL OnMouseWheel(WPARAM wParam);
    // A bar of the box's own under a screen point: HTHSCROLL, HTVSCROLL or 0.
    UINT HitTestScrollBars(CPoint ptScreen) const;

    CVizoLightBoxShadow* m_pShadow = nullptr;
    UINT m_nTemplateID = 0;
    CSize m_sizeContent{0, 0};
    CPoint m_ptSlideOffset{0, 0};
    CSize m_sizeAnimated{-1, -1};
    CSize m_sizePage{0, 0};
    BOOL m_bNcActive = TRUE;
    VIZO_LIGHTBOX_OPTIONS m_Options;
    BOOL m_bModal = FALSE;
    CString m_strCaption;
    int m_nCaptionHeight = 0;
    BOOL m_bHasCloseButton = FALSE;
    CRect m_rectClose;   // screen coordinates
    CRect m_rectCaption; // screen coordinates
    BOOL m_bCloseHot = FALSE;
    BOOL m_bCloseCaptured = FALSE;
    BOOL m_bClosePressed = FALSE;
    int m_nAnimationKind = 0; // 2 grow, 3 slide
    BOOL m_bRestoreOwner = TRUE;
    BOOL m_bOpening = TRUE;
    BOOL m_bIsClosed = FALSE;
    BOOL m_bHasHorzScroll = FALSE;
    BOOL m_bHasVertScroll = FALSE;
};

// The light box each frame shows, one at a time.
class CVizoLightBoxFrames {
public:
    // Refused while another modal box is shown; a modeless one is closed first.
    static BOOL SetLightBox(CWnd* pFrame, CVizoLightBoxDialog* pLightBox);
    static BOOL CloseLightBox(CWnd* pFrame, BOOL bRestoreOwner, BOOL bImmediately);
    static CVizoLightBoxDialog* GetLightBox(CWnd* pFrame);
    // The frame moved or was resized: the overlay and the box follow.
    static void OnFrameWindowPosChanged(CWnd* pFrame, const WINDOWPOS* pPos);
    static BOOL IsModal(CVizoLightBoxDialog* pLightBox);
};
