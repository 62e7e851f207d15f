// The desktop alert: a small topmost tool window near a screen corner (or
// at a point, with a callout arrow) that shows a caption with up to three
// buttons and hosts a dialog, opens and closes with an animation, becomes
// opaque while hovered and closes itself after a while unless hovered,
// pinned or dragged. Its geometry and animation live in
// CVizoPopupWindowLayout and CVizoPopupAnimation.
#pragma once

#include "VizoPopupAnimation.h"
#include "VizoPopupWindowLayout.h"
#include "VizoPopupWndButton.h"

#include "Wnd.h"

class CDC;
class CVizoPopupDlg;
class CVizoShadowWnd;
struct CVizoPopupWndParams;

class CVizoPopupWindow : public CWnd {
    DECLARE_DYNAMIC(CVizoPopupWindow)
public:
    // Timers on the alert window.
    enum : UINT_PTR { kAutoCloseTimer = 1, kAnimationTimer = 2, kHoverTimer = 3 };
    static constexpr UINT kHoverPeriod = 100;
    // The six colours of SetColors, in its order.
    struct Colors {
        COLORREF clrBackground = static_cast<COLORREF>(-1);
        COLORREF clrText = static_cast<COLORREF>(-1);
        COLORREF clrBorder = static_cast<COLORREF>(-1);
        COLORREF clrLink = static_cast<COLORREF>(-1);
        COLORREF clrHotLink = static_cast<COLORREF>(-1);
        COLORREF clrPressedButton = static_cast<COLORREF>(-1);
    };

    CVizoPopupWindow();
    ~CVizoPopupWindow() override;

    // ---- own virtual operations ----
    // The default message dialog from a record.
    virtual BOOL CreateFromParams(CWnd* pWndOwner, const CVizoPopupWndParams& params, HMENU hMenu = nullptr,
                                  int x = -1, int y = -1, LPARAM lParamCaller = 0);
    // A dialog of the given class (derived from CVizoPopupDlg) on the
    // template of the id.
    virtual BOOL Create(CWnd* pWndOwner, UINT uiDlgResID, HMENU hMenu = nullptr, int x = -1, int y = -1,
                        CRuntimeClass* pRTIDlg = nullptr, LPARAM lParamCaller = 0);
    virtual CSize GetDialogSize();
    virtual BOOL OnBeforeShow(CPoint& ptPos) { return TRUE; }
    virtual void OnDraw(CDC* pDC);
    virtual BOOL OnDrawButtonBorder(CDC* pDC, CVizoPopupWndButton* pButton, CRect rect);
    virtual BOOL OnFillButton(CDC* pDC, CVizoPopupWndButton* pButton, CRect rect);
    // Fills the dialog's background; FALSE leaves it to the visual manager.
    virtual BOOL OnFillDialogBackground(CDC* pDC, CVizoPopupDlg* pDlg, CRect rect);
    virtual COLORREF GetTextColor(CVizoPopupDlg* pDlg, BOOL bCaption);
    virtual COLORREF GetLinkColor(CVizoPopupDlg* pDlg, BOOL bHot);
    virtual int GetCaptionHeight();
    // The dialog's link button was clicked; TRUE when handled here.
    virtual BOOL OnClickLinkButton(UINT nID) { return FALSE; }
    virtual BOOL CanClose() { return TRUE; }

    // ---- setters ----
    void SetColors(const Colors& colors);
    const Colors& GetColors() const { return m_Colors; }
    // Custom colours on and no high-contrast scheme.
    BOOL HasCustomColors() const;
    void SetCallout(int nAnchor, int nArrowSize = 0, int nOffset = 0);
    // Replaces the default dialog's text and fits the window to it.
    BOOL UpdateMessageText(LPCTSTR lpszText, CPoint ptPos = CPoint(-1, -1));

    // ---- read by the frames, the dialog and the themes ----
    // When TRUE, a frame that loses the activation to this popup keeps its
    // active look and state.
    virtual BOOL DoesNotAffectActivation() const { return m_bDoesNotAffectActivation; }
    void SetDoesNotAffectActivation(BOOL b) { m_bDoesNotAffectActivation = b; }
    // A command from one of the caption buttons (also when they sit on the
    // dialog); TRUE when it was one of them.
    virtual BOOL ProcessCommand(HWND hWndCtrl);
    // Starts moving the window with the mouse: takes the capture and stops
    // the close timer until the button is released.
    virtual void StartWindowMove();
    BOOL IsMoving() const { return m_bMoving; }
    BOOL IsHovered() const { return m_bIsActive; }
    BOOL IsPinned() const { return m_bPinned; }
    CVizoPopupDlg* GetDialog() const { return m_pWndDlg; }
    CWnd* GetOwnerWindow() const { return m_pWndOwner; }
    const CVizoPopupAnimation& GetAnimation() const { return m_Animation; }
    CPoint GetLastPos() const { return m_ptLastPos; }
    CRect GetCaptionRect() const;
    // The effective animation type: 999 and the system decide.
    int GetAnimationType() const;
    CVizoPopupWndButton* GetCloseButton() const { return m_pBtnClose; }
    CVizoPopupWndButton* GetPinButton() const { return m_pBtnPin; }
    CVizoPopupWndButton* GetOptionsButton() const { return m_pBtnMenu; }

    // ---- properties, set before creation ----
    int m_nAutoCloseTime = 3000;     // ms; 0 or less: never
    int m_nAnimationType = 0;        // CVizoPopupAnimation::Type
    int m_nAnimationSpeed = 30;      // timer period, ms
    int m_nTransparency = 255;       // alpha while not hovered
    int m_nCornerRadius = 0;
    BOOL m_bSmallCaption = TRUE;     // S(7), no title
    BOOL m_bCaptionGripper = TRUE;   // dots in the small caption
    BOOL m_bCaptionOption2 = FALSE;  // the themes' plain caption
    BOOL m_bLarge = FALSE;
    BOOL m_bHasCloseButton = TRUE;
    BOOL m_bHasPinButton = FALSE;
    BOOL m_bTopMost = TRUE;
    BOOL m_bShadow = FALSE;
    BOOL m_bMovable = TRUE;          // FALSE: the user cannot drag it
    int m_nCalloutAnchor = 0;        // CVizoPopupWindowLayout::Anchor
    int m_nArrowSize;                // S(15)
    int m_nCalloutOffset = 0;
    // A popup is transient: by default it leaves the frame under it looking active.
    BOOL m_bDoesNotAffectActivation = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The clock of the animation, in milliseconds; monotonic.
    virtual ULONGLONG GetAnimationClock() const;
    // The hover rule: the cursor over the window or the dialog in use.
    virtual BOOL IsHoveredNow();

    BOOL CommonCreate(int x, int y, const CVizoPopupWndParams* pParams, LPARAM lParamCaller);
    CRect GetWorkArea(int x, int y) const;
    void StartAnimation(BOOL bShow);
    void FinishAnimation();
    void OnAnimationTimer();
    void OnAutoCloseTimer();
    void OnHoverTimer();
    void ShowDialogNow();
    void ApplyTransparency(BOOL bHovered);
    BOOL CanBeLayered() const;
    void SetWindowShape();
    void PaintAnimation(CDC& dc);
    void CaptureScreenUnder(const CRect& rectScreen);
    void MakeSnapshots(CDC& dc);
    void FreeSnapshots();
    void FreeScreenUnder();
    // The shadow left out under a callout's arrow, for the window's size.
    void ShapeShadow(CSize size);
    void ShowButtons(int nCmdShow);
    void EndDragging();
    void DoOptionsMenu();
    CVizoPopupWndButton* CreateButton(LPCTSTR lpszName, int nImage, const CRect& rect, CWnd* pParent, UINT nID,
                                      int nImageState);

    // ---- state ----
    BOOL m_bHasCustomColors = FALSE;
    Colors m_Colors;
    CWnd* m_pWndOwner = nullptr;
    BOOL m_bIsActive = FALSE; // hovered
    BOOL m_bInCreate = FALSE;
    UINT m_uiDlgResID = 0;
    CVizoPopupDlg* m_pWndDlg = nullptr;
    HMENU m_hMenu = nullptr;
    BOOL m_bPinned = FALSE;
    CVizoPopupWndButton* m_pBtnClose = nullptr;
    CVizoPopupWndButton* m_pBtnPin = nullptr;
    CVizoPopupWndButton* m_pBtnMenu = nullptr;
    int m_nBtnMarginHorz;
    int m_nBtnMarginVert;
    CPoint m_ptLastPos{-1, -1};
    BOOL m_bMoving = FALSE;
    CPoint m_ptMoveStart;
    CSize m_sizeFinal;
    CVizoPopupAnimation m_Animation;
    // The shadow window deletes itself when destroyed: its handle tells
    // whether the pointer is still good.
    CVizoShadowWnd* m_pShadow = nullptr;
    HWND m_hShadow = nullptr;
    BOOL m_bPlacingShadow = FALSE;
    CVizoShadowWnd* GetShadow() const;
    void ShowShadow();
    // The first animation frame's snapshots: what the screen showed, the
    // window's image and the blend output (32-bit top-down DIBs).
    HBITMAP m_bmpScreen = nullptr;
    // What lay under the window when it opened, and where: a closing fade
    // blends over it while the window still stands there (its own surface
    // hides the screen by then). Elsewhere the fade lowers the alpha.
    HBITMAP m_bmpUnder = nullptr;
    const DWORD* m_pUnderBits = nullptr;
    CRect m_rectUnder;
    BOOL m_bFadeByAlpha = FALSE;
    HBITMAP m_bmpImage = nullptr;
    HBITMAP m_bmpBlend = nullptr;
    DWORD* m_pScreenBits = nullptr;
    DWORD* m_pImageBits = nullptr;
    DWORD* m_pBlendBits = nullptr;
};
