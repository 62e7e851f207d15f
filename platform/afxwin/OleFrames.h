// The in-place editing frames and documents of an embedding server. There
// is no component object system here, so nothing is ever embedded or
// activated in place: the classes exist with their run-time class records
// and answer as an inactive server does (not embedded, no in-place item),
// so code written for them builds and runs safely.
#pragma once

#include "Document.h"
#include "FrameWnd.h"

class COleIPFrameWnd;
class COleServerItem;

// An item of a container document (never in place here).
class COleClientItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleClientItem)
public:
    BOOL IsInPlaceActive() const { return FALSE; }
    CWnd* GetInPlaceWindow() const { return nullptr; }
    CView* GetActiveView() const { return nullptr; }
    BOOL SetItemRects(LPCRECT = nullptr, LPCRECT = nullptr) { return FALSE; }
};

// What a frame is told while an item is in place in it.
class COleFrameHook : public CCmdTarget {
    DECLARE_DYNAMIC(COleFrameHook)
public:
    COleClientItem* m_pActiveItem = nullptr;
    CFrameWnd* m_pFrameWnd = nullptr;
};

class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)
public:
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);
    BOOL IsInPlaceActive() const { return FALSE; }
};

class COleLinkingDoc : public COleDocument {
    DECLARE_DYNAMIC(COleLinkingDoc)
};

class COleServerDoc : public COleLinkingDoc {
    DECLARE_DYNAMIC(COleServerDoc)
public:
    BOOL IsEmbedded() const { return FALSE; }
    BOOL IsDocObject() const { return FALSE; }
    COleServerItem* GetEmbeddedItem() { return nullptr; }
    COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }
    // In-place activation is refused: there is no container to go into.
    BOOL ActivateInPlace() { return FALSE; }
    void NotifyChanged() {}
    void NotifySaved() {}
    void UpdateAllItems(COleServerItem* = nullptr, LPARAM = 0, CObject* = nullptr) {}
    // The container's bars, hidden while the server's show.
    virtual void OnShowControlBars(CFrameWnd* pFrameWnd, BOOL bShow);

protected:
    COleIPFrameWnd* m_pInPlaceFrame = nullptr;
};

class COleCntrFrameWnd;

// The server's frame while it is edited in place inside a container.
class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;

    // Makes the server's bars in the container's frames; TRUE when done.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // Moves the frame to its place in the container, clipped.
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    COleCntrFrameWnd* m_pMainFrame = nullptr; // the container's main frame, wrapped
    COleCntrFrameWnd* m_pDocFrame = nullptr;  // its document frame (MDI), wrapped
    BOOL m_bUIActive = FALSE;
    BOOL m_bInsideRecalc = FALSE;
    CRect m_rectPos;
    CRect m_rectClip;
};

class COleDocIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
public:
    COleDocIPFrameWnd() = default;
};

// A container's frame window as the server's bars see it: it wraps a window
// it does not own and never destroys it.
class COleCntrFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame) {}
    ~COleCntrFrameWnd() override;

    // The layout of the server's bars is the in-place frame's.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void PostNcDestroy() override {}

    COleIPFrameWnd* m_pInPlaceFrame;
};
