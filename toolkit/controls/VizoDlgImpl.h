// CVizoDlgImpl: the implementation object every toolkit dialog-like window
// owns. The owner forwards its messages to it; it replaces template
// controls by toolkit controls, colours and lays them out, keeps the saved
// placement, shows control info tips and can draw the frame itself.
#pragma once

#include "Afx.h"
#include "AfxWin.h"
#include "Collections.h"
#include "Rect.h"
#include "VizoToolBarImages.h"

#include <map>
#include <vector>

class CToolTipCtrl;
class CVizoControlsLayout;
class CVizoShadowManager;
class CVizoFrameCaptionButton;

// One control info tip: a glyph right of a control that shows its text.
struct CVizoControlInfoTip {
    HWND m_hWnd = nullptr;
    CString m_strText;
    CString m_strDescription;
    int m_nVertAlign = 0; // 4 centred, 8 bottom, else top
    CRect m_rectGlyph;
    int m_nImage = 0; // 999: the dialog draws the glyph itself
    BOOL m_bClickable = FALSE;
    CPoint m_ptOffset;
};

// The placement's normal rectangle given the window's own size: a
// fixed-size dialog's placement moves it and never sizes it.
void VIZOKeepNormalSize(HWND hWnd, WINDOWPLACEMENT& wp);

class CVizoDlgImpl {
public:
    enum VIZOControlClass {
        VIZOControlButton = 0,
        VIZOControlGroup = 1,
        VIZOControlProgress = 2,
        VIZOControlSlider = 3,
        VIZOControlEdit = 4,
        VIZOControlComboBox = 5,
        VIZOControlScrollBar = 6,
        VIZOControlSpin = 7,
        VIZOControlStatic = 8,
        VIZOControlIPAddress = 9,
    };
    // The toolkit's own hit codes of own-drawn caption buttons.
    enum { HitClose = 19, HitMaximize = 26, HitMinimize = 27, HitHelp = 28 };

    explicit CVizoDlgImpl(CWnd& wnd);
    virtual ~CVizoDlgImpl();
    CVizoDlgImpl(const CVizoDlgImpl&) = delete;
    CVizoDlgImpl& operator=(const CVizoDlgImpl&) = delete;

    // Loads the default info-tip glyphs into an empty strip; answers the
    // strip's image size, (0, 0) when nothing could be loaded.
    static CSize LoadInfoTipImages(CVizoToolBarImages& images);
    // A program's own class for a kind of control (null removes it).
    static void SetControlClassOverride(VIZOControlClass nClass, CRuntimeClass* pClass);

    // ---- children ----
    BOOL EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea = FALSE, const std::vector<UINT>* pExcludedIDs = nullptr);
    CWnd* CreateControlObject(int nClass);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void InitControls();
    void SizeControlsToContent();
    void SetEditsVerticalAlignment(int nMode);
    void SetEditsDefaultBrowseImage(int nOn);
    void NotifyDescendants(WPARAM wParam, LPARAM lParam);
    void EnableBackstageMode();
    void EnableDragClientArea(BOOL bEnable = TRUE) { m_bDragClientArea = bEnable; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void OnDestroy();

    // ---- background ----
    void DrawBackgroundImage(CDC* pDC, CRect rect);
    void DrawSizeGripper(CDC* pDC);
    void ClearAeroAreas(CDC* pDC);
    void DrawGroupBoxes(CDC* pDC);
    BOOL EnableAero(const CRect& rectMargins);
    BOOL HasAeroMargins() const;
    void OnDWMCompositionChanged();

    // ---- layout ----
    void EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr, BOOL bResizeBox = TRUE);
    CVizoControlsLayout* GetLayout() const { return m_pLayout; }
    void UpdateSizeGripper();
    int OnCreate();
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    // ---- placement ----
    BOOL GetPlacementRegistryKey(LPCTSTR lpszSection, CString& strKey);
    BOOL LoadPlacement(LPCTSTR lpszSection = nullptr);
    BOOL SavePlacement(LPCTSTR lpszSection = nullptr);
    BOOL SetPlacement(WINDOWPLACEMENT& wp);

    // ---- info tips and pre-translation ----
    void SetControlInfoTip(UINT nCtrlID, LPCTSTR lpszInfoTip, int nVertAlign = 4, BOOL bRedraw = FALSE,
                           int nImage = 0, BOOL bClickable = FALSE, CPoint ptOffset = CPoint(0, 0));
    void SetControlInfoTip(CWnd* pWndCtrl, LPCTSTR lpszInfoTip, int nVertAlign = 4, BOOL bRedraw = FALSE,
                           int nImage = 0, BOOL bClickable = FALSE, CPoint ptOffset = CPoint(0, 0));
    void InitControlInfoTips();
    void UpdateInfoTipToolRect();
    void GetInfoTipGlyphRect(CWnd* pWndCtrl, CRect& rect, int nVertAlign, CPoint ptOffset) const;
    void DrawControlInfoTips(CDC* pDC);
    HWND HitTestInfoTip(CPoint pt, CString* pstrText = nullptr, CString* pstrDescription = nullptr,
                        BOOL* pbClickable = nullptr) const;
    BOOL OnInfoTipNeedText(NMHDR* pNMH);
    BOOL OnSetCursor();
    BOOL ProcessInfoTipClick(CPoint point);
    BOOL PreTranslateMessage(MSG* pMsg);
    // Edit keys (copy, paste, cut, select all, undo) for a focused edit of a child dialog.
    BOOL ProcessEditShortcuts(UINT nVirtKey);
    // Outside clicks close the dialog popup menu; TRUE when the click is used up.
    BOOL ProcessMouseClick(CPoint ptScreen);
    // Moves outside an open toolkit popup menu are swallowed.
    BOOL ProcessMouseMove(CPoint ptScreen);
    // The popup menu (or calendar) opened from a dialog; a thread mouse hook
    // watches clicks outside the dialog while one is set.
    void SetActiveMenu(CWnd* pMenu);
    static CWnd* GetDialogPopupMenu();
    // How far a scrollable dialog must scroll to show a newly focused direct child.
    void GetScrollOffsetForFocus(int& dx, int& dy);
    // Touch gestures of the owner and its children: every pan kind when
    // bPanAll, else the default configuration. A child that answers
    // DOVO_ONGETGESTURECONFIG with non-zero keeps its own. FALSE when the
    // system has no gesture support.
    BOOL SetupGestureConfig(BOOL bPanAll);

    // ---- own-drawn frame ----
    BOOL IsOwnFrameDrawing() const;
    void OnChangeVisualManager();
    int GetCaptionHeight() const;
    void GetCaptionRect(CRect& rect) const;
    void UpdateCaptionButtons(BOOL bRedraw = TRUE, BOOL bRecreate = TRUE);
    void UpdateCaptionButtonsState(BOOL bRedraw = TRUE);
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    UINT OnNcHitTest(CPoint point);
    BOOL OnNcPaint();
    void OnNcActivate(BOOL& bActive);
    void OnActivate(UINT nState, CWnd* pWndOther);
    // A window owned by the dialog that keeps its caption active while it
    // has the activation (it answers WM_FLOATSTATUS with FS_SYNCACTIVE).
    BOOL IsKeptActiveBy(HWND hOther) const;
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnMouseMove(CPoint point);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnSysCommand(UINT nID);
    BOOL OnNcUAHDrawCaption() const { return IsOwnFrameDrawing(); }
    BOOL DrawNcSpecialArea(CRect rectArea, int nKind);
    void ActivateShadow(BOOL bActive);
    CVizoFrameCaptionButton* FindCaptionButton(UINT nHit) const;
    const CObList& GetCaptionButtons() const { return m_lstCaptionSysButtons; }

    // ---- fields, in the order the owner and the tests read them ----
    CWnd& m_Dlg;
    BOOL m_bShadowIsDisabled = FALSE;
    BOOL m_bGroupBoxesOnBackground = TRUE;
    BOOL m_bVisualManagerStyle = FALSE;
    BOOL m_bVisualManagerNCArea = FALSE;
    std::vector<CWnd*> m_arSubclassedCtrls;
    CRect m_AeroMargins{0, 0, 0, 0}; // left, right, top, bottom in left/top/right/bottom order of the record
    BOOL m_bTransparentStaticCtrls = TRUE;
    CObList m_lstCaptionSysButtons;
    UINT m_nHotSysButton = 0;
    UINT m_nHitSysButton = 0;
    CRect m_rectRedraw;
    BOOL m_bWindowPosChanging = FALSE;
    BOOL m_bHasWindowRgn = FALSE;
    BOOL m_bHasBorder = FALSE;
    BOOL m_bHasCaption = TRUE;
    BOOL m_bIsWhiteBackground = FALSE;
    BOOL m_bDragClientArea = FALSE;
    CToolTipCtrl* m_pToolTipInfo = nullptr;
    std::vector<UINT> m_lstNonSubclassedItems;
    std::vector<CString> m_lstNonSubclassedClasses;
    BOOL m_bSizeToContent = FALSE;
    std::vector<UINT> m_lstSizeToContentExclusions;
    std::map<UINT, CVizoControlInfoTip> m_mapCtrlInfoTipByID;
    std::map<HWND, CVizoControlInfoTip> m_mapCtrlInfoTip;
    HWND m_hwndLastInfoTip = nullptr;
    CVizoToolBarImages m_InfoTipImages;
    CVizoControlsLayout* m_pLayout = nullptr;
    CSize m_sizeInitial{0, 0};
    CRect m_rectResizeBox;
    BOOL m_bResizeBox = FALSE;
    BOOL m_bBackstageMode = FALSE;
    BOOL m_bSavePlacement = FALSE;
    BOOL m_bPlacementRestored = FALSE;
    CString m_strPlacementKey;
    CVizoToolBarImages m_BackgroundImage;
    int m_nBackgroundImageMode = 0; // 0 tile, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right
    CPoint m_ptBackgroundImageOffset;
    CBrush m_brBackground;
    int m_nPendingEditsVertAlign = -1;
    int m_nPendingEditsBrowseImage = -1;
    CVizoShadowManager* m_pShadow = nullptr;
    HWND m_hwndLastFocused = nullptr;
    BOOL m_bRedrawAfterInit = FALSE; // a view repaints itself after its initial update

private:
    BOOL m_bPlacementLoading = FALSE; // showing the window from the record shows it again
    // The dialog's placement and its registry key; FALSE when it keeps none.
    BOOL ReadPlacementAndKey(LPCTSTR lpszSection, CString& strKey, WINDOWPLACEMENT& wp);
    void RedrawFrame(BOOL bErase = FALSE) const;
    void RepaintCaptionButton(CVizoFrameCaptionButton* pButton);
    void DeleteCaptionButtons();
    CPoint ScreenToWindowPoint(CPoint ptScreen) const;
    // On destruction: the hook stops watching this dialog.
    void ForgetMenuDialog();
    BOOL ProcessPopupKey(MSG* pMsg);
    BOOL ProcessBackstageKey(UINT nVirtKey);
    BOOL ProcessMouseWheel(MSG* pMsg);
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
};
