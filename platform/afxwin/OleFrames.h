// The in-place editing frames and documents of an embedding server. There
// is no component object system here, so nothing is ever embedded or
// activated in place by a container: the classes exist with their run-time
// class records and answer as an inactive server does (not embedded, no
// in-place item), so code written for them builds and runs safely. What
// does work is the border negotiation with the container's frame, so an
// in-place frame can be hosted in a frame window of this process.
#pragma once

#include "Document.h"
#include "FrameWnd.h"
#include "OleInPlace.h"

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
    // Negotiates the space the server's bars take in the container's frame
    // (bFrame: the in-place frame's m_pMainFrame, else its m_pDocFrame)
    // through lpUIWindow, that frame's border interface: 1. the border
    // rectangle is lpRectBorder, or GetBorder when null; 2. the bars are
    // shown and measured inside it; 3. RequestBorderSpace with their widths;
    // 4. granted: the bars are laid out inside the rectangle and
    // SetBorderSpace gets the widths. A container that gives no border or
    // refuses the space gets SetBorderSpace(null) and the bars that hide in
    // place are hidden. Nothing without an in-place frame or interface.
    virtual void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame);

protected:
    COleIPFrameWnd* m_pInPlaceFrame = nullptr;
};

class COleCntrFrameWnd;

// The server's frame while it is edited in place inside a container.
class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd();

    // Makes the server's bars in the container's frames; TRUE when done.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);
    // Moves the frame to its place in the container, clipped.
    virtual void RepositionFrame(LPCRECT lpPosRect, LPCRECT lpClipRect);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    COleCntrFrameWnd* m_pMainFrame = nullptr; // the container's main frame, wrapped
    COleCntrFrameWnd* m_pDocFrame = nullptr;  // its document frame (MDI), wrapped
    // The container frame's border interface. By default the frame's own
    // one over m_pMainFrame's window: GetBorder answers its client
    // rectangle, RequestBorderSpace grants widths that fit in it,
    // SetBorderSpace records them in m_rectBorderSpace. A real container
    // puts its interface here instead (the frame does not own it).
    LPOLEINPLACEFRAME m_lpFrame;
    LPOLEINPLACEUIWINDOW m_lpDocFrame = nullptr; // the document frame's, when there is one
    CRect m_rectBorderSpace;     // the widths last set through the default interface
    BOOL m_bBorderSpaceSet = FALSE; // FALSE also after SetBorderSpace(null)
    BOOL m_bUIActive = FALSE;
    BOOL m_bInsideRecalc = FALSE;
    CRect m_rectPos;
    CRect m_rectClip;

private:
    // The default border interface; it lives as long as the frame.
    struct XContainerFrame : public IOleInPlaceFrame {
        COleIPFrameWnd* m_pThis = nullptr;
        HRESULT QueryInterface(REFIID iid, void** ppv) override;
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        HRESULT GetWindow(HWND* phwnd) override;
        HRESULT ContextSensitiveHelp(BOOL) override { return S_OK; }
        HRESULT GetBorder(LPRECT lprectBorder) override;
        HRESULT RequestBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
        HRESULT SetBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
        HRESULT SetStatusText(LPCWSTR) override { return S_OK; }
        HRESULT EnableModeless(BOOL) override { return S_OK; }
    } m_xContainerFrame;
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
