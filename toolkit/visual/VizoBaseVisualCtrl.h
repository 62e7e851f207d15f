// The window that shows a visual: paints one hosted visual through a
// graphics manager and turns window messages into its calls.
#pragma once

#include "AfxWin.h"
#include "Static.h"
#include "VizoGestureBase.h"
#include "VizoPoint.h"
#include "VizoRect.h"

#include <memory>
#include <vector>

class CToolTipCtrl;
class CVizoGraphicsManager;
class CVizoPopupWindow;
struct CPrintInfo;

class CVizoBaseVisualCtrl : public CStatic, public CVizoGestureBase {
    DECLARE_DYNAMIC(CVizoBaseVisualCtrl)
public:
    CVizoBaseVisualCtrl() = default;
    ~CVizoBaseVisualCtrl() override;

    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    virtual void OnInitControl() = 0;
    virtual void OnAfterInitControl() {}
    virtual void OnDestroyControl() {}
    virtual void OnEnableControl(BOOL bEnable) {}
    virtual CVizoRect GetVisualRect() = 0;
    virtual void SetVisualRect(const CVizoRect& rect, BOOL bRedraw = FALSE) = 0;
    virtual BOOL IsVisualDirty() = 0;
    virtual void SetVisualDirty(BOOL bDirty = TRUE) = 0;
    virtual void OnDrawVisual(CVizoGraphicsManager* pGM, const CVizoRect& rectClip) = 0;
    virtual BOOL CopyToClipboard() = 0;
    virtual BOOL ExportToFile(const CString& strPath) = 0;
    virtual BOOL OnMouseDown(int nButton, const CVizoPoint& pt) = 0;
    virtual void OnMouseUp(int nButton, const CVizoPoint& pt) = 0;
    virtual BOOL OnMouseDblClick(int nButton, const CVizoPoint& pt) = 0;
    virtual void OnMouseMove(const CVizoPoint& pt) = 0;
    virtual void OnMouseLeave() = 0;
    virtual BOOL OnMouseWheel(const CVizoPoint& pt, short zDelta) = 0;
    virtual void OnCancelMode() = 0;
    virtual BOOL OnSetCursor(const CVizoPoint& pt) = 0;
    virtual UINT GetClickAndHoldID() = 0;
    virtual CVizoRect GetClickAndHoldRect() = 0;
    // TRUE when the screen point lies outside the window rectangle.
    virtual BOOL IsPointOutside(const CPoint& ptScreen);
    virtual void StartClickAndHold();
    virtual void StopClickAndHold();
    virtual void OnClickAndHoldEvent(UINT nID, const CVizoPoint& pt) = 0;
    virtual BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL WantsReturnKey() = 0;
    virtual BOOL OnGestureZoom(const CVizoPoint& ptCenter, double dblZoomFactor) { return FALSE; }
    virtual BOOL OnGesturePan(const CVizoPoint& ptFrom, const CVizoPoint& ptTo, CSize& sizeOverPan) { return FALSE; }
    virtual BOOL OnGestureRotate(const CVizoPoint& ptCenter, double dblAngle) { return FALSE; }
    virtual BOOL OnGestureTwoFingerTap(const CVizoPoint& pt) { return FALSE; }
    virtual BOOL OnGesturePressAndTap(const CVizoPoint& pt, long lDelta) { return FALSE; }
    virtual BOOL GetGestureConfig(void* pConfig) { return FALSE; }
    virtual BOOL OnGetToolTip(const CVizoPoint& pt, CString& strToolTip, CString& strDescr) { return FALSE; }
    // Kinds 1 fill, 2 text, 3 border of the info popup; -1 asks the defaults.
    virtual COLORREF GetToolTipColor(const CVizoPoint& pt, int nKind) { return static_cast<COLORREF>(-1); }
    virtual void UpdateLayered();
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void DoPaint(CDC* pDC, const CRect& rectClip);
    // Prints the visual scaled to fit the page; without a DC the host asks
    // for a printer and runs the job itself.
    virtual BOOL DoPrint(CDC* pDC = nullptr, CPrintInfo* pInfo = nullptr);
    virtual void GetNonClientMargins(CRect& rectMargins) {}
    virtual void OnDrawNonClient(CVizoGraphicsManager* pGM, const CVizoRect& rectWindow) {}
    virtual BOOL OnNcMouseDown(int nButton, const CVizoPoint& pt) { return FALSE; }
    virtual void OnNcMouseUp(int nButton, const CVizoPoint& pt) {}
    virtual void OnNcMouseMove(const CPoint& ptScreen) {}
    // The look changed ("DOVO_CHANGEVISUALMANAGER").
    virtual void OnChangeVisualManager() {}
    virtual CObject* GetVisualObject() = 0;

    // The manager that draws; made on first need (null when none can be).
    CVizoGraphicsManager* GetGraphicsManager();
    // Replaces the manager (owned from now on), e.g. by a recording one.
    void SetGraphicsManager(CVizoGraphicsManager* pGM);
    BOOL IsCaptured() const { return m_bIsCaptured; }
    BOOL IsFocused() const { return m_bIsFocused; }

    // One page on a printer DC: document, page and drawing; the document
    // goes to lpszOutput when given. FALSE when nothing was printed.
    BOOL PrintOnPrinter(CDC* pPrinterDC, LPCTSTR lpszOutput = nullptr);

    // Tips: the tooltip control (made at creation when enabled) or, with
    // popup tips on, the info popup.
    void EnableTooltips(BOOL bEnable = TRUE) { m_bTooltipsEnabled = bEnable; }
    void EnablePopupTips(BOOL bEnable = TRUE) { m_bPopupTips = bEnable; }
    void SetUpdateTipInsteadOfPop(BOOL bSet) { m_bUpdateTipInsteadOfPop = bSet; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    CVizoPopupWindow* GetInfoPopup() const { return m_pInfoPopup; }
    void CloseInfoPopup();
    void SetPopupTipColors(COLORREF clrFill, COLORREF clrText, COLORREF clrBorder)
    {
        m_clrPopupFill = clrFill;
        m_clrPopupText = clrText;
        m_clrPopupBorder = clrBorder;
    }
    void SetPopupTipCallout(int nKind, int nSize = 10) { m_nPopupCalloutKind = nKind; m_nPopupCalloutSize = nSize; }

    // A floating window: presses do not take the focus, switching to another
    // program closes it (unless flag bit 0), it deletes itself when gone.
    void SetPopupMode(BOOL bSet, DWORD dwFlags = 0) { m_bPopupMode = bSet; m_dwPopupFlags = dwFlags; }
    BOOL IsPopupMode() const { return m_bPopupMode; }
    void SetDialogCode(UINT nCode) { m_nDialogCode = nCode; }
    // Scale of the painted output (0 or less: 1).
    void SetPaintScale(double dblScale) { m_dblPaintScale = dblScale; }
    double GetPaintScale() const { return m_dblPaintScale; }
    void SetOpacity(BYTE nOpacity) { m_nOpacity = nOpacity; }
    void SetPrintAsBitmap(BOOL bSet) { m_bPrintAsBitmap = bSet; }
    void SetPrintWithGDI(BOOL bSet) { m_bPrintWithGDI = bSet; }
    // Set while a host paints (WM_PRINTCLIENT then takes the default path).
    static BOOL IsPaintingInProgress() { return s_bPaintingInProgress; }

    // Notifications whose lParam points at a record: the host keeps a copy
    // per notification, posts itself a relay and, when that arrives, sends
    // nMessage (wParam, address of the copy) to hTarget (null: this host),
    // unless the subject was dropped meanwhile. Receivers read the record
    // during the send; it is freed afterwards.
    template <class T>
    void PostRelayedNotification(UINT nMessage, WPARAM wParam, const T& record, const void* pSubject,
                                 HWND hTarget = nullptr)
    {
        QueueRelayedNotification(nMessage, wParam, std::make_shared<T>(record), pSubject, hTarget);
    }
    // The same for a notification whose lParam is the item itself (a tag, a
    // node, a tile): sent only while the item has not been dropped.
    void PostRelayedItemNotification(UINT nMessage, WPARAM wParam, const void* pItem, HWND hTarget)
    {
        // Aliasing an empty owner: the item is passed on, never freed here.
        QueueRelayedNotification(nMessage, wParam, std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<void*>(pItem)),
                                 pItem, hTarget);
    }
    // Forgets the queued notifications about a subject that goes away.
    void DropRelayedNotifications(const void* pSubject);
    // The same for whatever window a visual belongs to (nothing unless a host).
    static void DropRelayedNotificationsOf(CWnd* pWnd, const void* pSubject);
    size_t GetPendingRelayCount() const { return m_lstRelayed.size(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // An existing static control taken over gets the set-up of creation.
    void PreSubclassWindow() override;
    // Sizing from the client area, gestures and the after-set-up hook.
    void FinishInit();
    void OnPaintMessage();
    void OnNcPaintMessage();
    // A screen point in window coordinates (the non-client frame's).
    CVizoPoint WindowPoint(LPARAM lParamScreen) const;

    struct RelayedNotice {
        UINT_PTR nSeq;
        UINT nMessage;
        WPARAM wParam;
        std::shared_ptr<void> pRecord;
        const void* pSubject;
        HWND hTarget;
    };
    void QueueRelayedNotification(UINT nMessage, WPARAM wParam, std::shared_ptr<void> pRecord, const void* pSubject,
                                  HWND hTarget);
    void OnRelayNotification(UINT_PTR nSeq);

    std::vector<RelayedNotice> m_lstRelayed;
    UINT_PTR m_nRelaySeq = 0;
    CVizoGraphicsManager* m_pGM = nullptr;
    double m_dblPaintScale = 0.0;
    BOOL m_bIsCaptured = FALSE;
    BOOL m_bTrackingLeave = FALSE;
    BOOL m_bIsFocused = FALSE;
    BOOL m_bInitialized = FALSE;
    BOOL m_bCreating = FALSE;

    // The gesture mix-in's events go to the host's own handlers.
    BOOL OnGestureZoom(const POINT& ptCenter, double dblZoomFactor) override;
    BOOL OnGesturePan(const POINT& ptFrom, const POINT& ptTo, SIZE& sizeOverPan) override;
    BOOL OnGestureRotate(const POINT& ptCenter, double dblAngle) override;
    BOOL OnGestureTwoFingerTap(const POINT& ptCenter) override;
    BOOL OnGesturePressAndTap(const POINT& ptPress, DWORD dwDelta) override;

    void CreateToolTipControl();
    void RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam);
    void OnMouseMoveTips(const CVizoPoint& pt);
    BOOL OnNeedToolTipText(NMHDR* pHdr);
    void ShowInfoPopup(const CString& strText, const CString& strDescr, const CPoint& ptScreen);
    void MoveInfoPopup(const CPoint& ptScreen);
    LRESULT OnFloatStatus(WPARAM wParam);
    // The toolkit's shared answer: system tablet gestures off only when asked.
    LRESULT OnTabletQuerySystemGestureStatus(WPARAM wParam, LPARAM lParam);
    void PrintNonClient(CDC* pDC);
    BOOL DoPrintPage(CDC* pDC, CPrintInfo* pInfo);

    CToolTipCtrl* m_pToolTip = nullptr;
    CVizoPopupWindow* m_pInfoPopup = nullptr;
    BOOL m_bTooltipsEnabled = FALSE;
    BOOL m_bTipRepeatGuard = FALSE;
    BOOL m_bUpdateTipInsteadOfPop = FALSE;
    CString m_strStoredTip;
    CString m_strStoredTipDescr;
    UINT m_nDialogCode = 0;
    BOOL m_bPopupMode = FALSE;
    BYTE m_nOpacity = 255;
    DWORD m_dwPopupFlags = 0;
    BYTE m_nOpacityOverride = 255;
    BOOL m_bPrintAsBitmap = FALSE;
    BOOL m_bPrintWithGDI = FALSE;
    BOOL m_bInitialSizing = FALSE;
    BOOL m_bPopupTips = FALSE;
    BOOL m_bPopupTipAnimation = TRUE;
    int m_nPopupTipSetting = 1;
    BYTE m_nPopupTipTransparency = 240;
    int m_nPopupSpacing1 = 5;
    int m_nPopupSpacing2 = 2;
    COLORREF m_clrPopupFill = static_cast<COLORREF>(-1);
    COLORREF m_clrPopupText = static_cast<COLORREF>(-1);
    COLORREF m_clrPopupBorder = static_cast<COLORREF>(-1);
    int m_nPopupCalloutSize = 10;
    int m_nPopupCalloutKind = 0;
    static BOOL s_bPaintingInProgress;
};
