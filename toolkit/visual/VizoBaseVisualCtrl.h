// The window that shows a visual: paints one hosted visual through a
// graphics manager and turns window messages into its calls.
#pragma once

#include "AfxWin.h"
#include "Static.h"
#include "VizoPoint.h"
#include "VizoRect.h"

#include <memory>
#include <vector>

class CVizoGraphicsManager;

class CVizoBaseVisualCtrl : public CStatic {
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
    virtual void StartClickAndHold();
    virtual void StopClickAndHold();
    virtual void OnClickAndHoldEvent(UINT nID, const CVizoPoint& pt) = 0;
    virtual BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL WantsReturnKey() = 0;
    virtual void UpdateLayered();
    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void DoPaint(CDC* pDC, const CRect& rectClip);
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
};
