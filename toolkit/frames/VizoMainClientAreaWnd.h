// The MDI client area of a CVizoMDIFrameWnd: the frame subclasses its
// platform MDI client with it. It shows the documents as plain MDI windows,
// under one tab strip (MDI tabs), or in several tab groups side by side or
// stacked (MDI tab groups); it lays the groups out, follows tab drags
// between groups and frames, and saves the arrangement ("MDITabsState").
//
// Groups tile the client: in layout order, edge to edge along the
// orientation, each spanning the whole client across it
// (CheckInvariants).
#pragma once

#include "VizoMDIGroupLayout.h"
#include "VizoMDITabOptions.h"

#include "Afx.h"
#include "Rect.h"
#include "String.h"
#include "Wnd.h"

#include <map>
#include <memory>
#include <vector>

class CArchive;
class CImageList;
class CObject;
struct CRuntimeClass;
class CVizoBaseTabWnd;
class CVizoMDIChildDragWnd;
class CVizoMDITabsState;
class CVizoSDPlaceMarkerWnd;
class CVizoTabWnd;

class CVizoMainClientAreaWnd : public CWnd {
    DECLARE_DYNAMIC(CVizoMainClientAreaWnd)
public:
    CVizoMainClientAreaWnd();
    ~CVizoMainClientAreaWnd() override;

    // ---- modes ----
    void EnableMDITabs(BOOL bEnable, const CVizoMDITabOptions& options);
    void EnableMDITabbedGroups(BOOL bEnable, const CVizoMDITabOptions& options);
    BOOL AreMDITabs() const { return m_bIsMDITabbedGroup ? FALSE : m_bTabIsEnabled; }
    BOOL IsMDITabbedGroup() const { return m_bIsMDITabbedGroup; }
    const CVizoMDITabOptions& GetMDITabOptions() const { return m_mdiTabParams; }
    void EnableDetaching(BOOL bEnable) { m_bEnableDetaching = bEnable; }
    BOOL IsDetachingEnabled() const { return m_bEnableDetaching; }

    // ---- groups ----
    // A tab window ready to be a group (a spare one when options allow).
    virtual CVizoTabWnd* CreateTabGroup(CVizoTabWnd* pWndTabToCreate);
    // Splits a new group off pGroup at rectNew (screen); null when pGroup
    // is not a group or no group can be made.
    CVizoTabWnd* CreateNewTabGroup(CVizoTabWnd* pGroup, CRect rectNew, BOOL bVertical);
    void RemoveTabGroup(CVizoTabWnd* pGroup, BOOL bRecalc = TRUE);
    // Moves the tab nIndex (-1: the active or the selected ones).
    BOOL MoveToTabGroup(CVizoTabWnd* pSource, CVizoTabWnd* pTarget, int nIndex = -1);
    void AdjustTabGroups(const CRect& rect);
    void AdjustMDIChildren(CVizoTabWnd* pGroup);
    // The frame's free rectangle (client coordinates of the frame).
    void PlaceClientArea(CRect rect);
    void UpdateTabs(BOOL bEnsureVisible = FALSE);
    void UpdateMDITabbedGroups(BOOL bEnsureVisible);
    void SetActiveTab(CWnd* pWnd);
    // A tab made active (by the user, or by a move) makes its document the
    // platform's active MDI child, so the two never disagree.
    void ActivateTabDocument(CVizoBaseTabWnd* pStrip, int iTab);
    // The first document after pChild, in its group and then in the groups
    // that follow, that has a taskbar tab; null when none.
    class CVizoMDIChildWnd* FindNextTaskbarChild(CWnd* pChild) const;
    void CloseAllDocuments(CVizoTabWnd* pGroup = nullptr);

    const std::vector<CVizoTabWnd*>& GetTabGroups() const { return m_lstTabbedGroups; }
    int GetOrientation() const { return m_nGroupAlignment; }
    CVizoTabWnd* GetDefaultTabWnd() { return m_pWndTab.get(); }
    CVizoTabWnd* FindActiveGroup() const;
    CVizoTabWnd* GetActiveTabGroup() const;
    CVizoTabWnd* FindGroupOf(CWnd* pChild, int* pIndex = nullptr) const;
    CVizoTabWnd* GetNextGroup(CVizoTabWnd* pGroup) const;
    CVizoTabWnd* GroupFromPoint(CPoint ptScreen) const;
    BOOL IsTabGroup(CWnd* pWnd) const;
    BOOL IsPlainChildActive() const;
    // Allowed items of the tab context menu: 1 new vertical group, 2 new
    // horizontal group, 4 move to previous, 8 move to next.
    DWORD GetContextMenuItems() const;

    // Groups tile the client and every document is in one group at most;
    // FALSE (with the reason in *pstrWhy) otherwise.
    BOOL CheckInvariants(CString* pstrWhy = nullptr) const;

    // ---- drag and drop of tabs ----
    void ShowDropMarker(const CRect* pRect);
    void OnCancelTabMove();
    const CRect& GetDropMarkerRect() const { return m_rectNewTabGroup; }
    BOOL IsDropVertical() const { return m_bNewVericalGroup; }
    CVizoSDPlaceMarkerWnd* GetDropMarker() const { return m_pPlaceMarker; }
    static constexpr COLORREF kDropMarkerColor = RGB(47, 103, 190);
    static constexpr BYTE kDropMarkerTransparency = 127;
    // On another frame's client area while documents are dragged out of
    // theirs: the marker covers the whole area; no document hides it.
    void ShowFrameDropMarker(CWnd* pDoc);
    // The client area that shows its drop marker now, if any.
    static HWND GetMarkerClient();

    // ---- saved state ----
    // Key "…MDIClientArea\MDIClientArea-<index>", value "MDITabsState".
    static CString GetStateKey(LPCTSTR lpszProfileName, int nStateIndex);
    BOOL SaveState(LPCTSTR lpszProfileName, int nStateIndex, BOOL bFramePlacement = FALSE);
    BOOL LoadState(LPCTSTR lpszProfileName, int nStateIndex, BOOL bFramePlacement = FALSE);
    // The archive; loading builds nothing unless the whole archive reads.
    void Serialize(CArchive& ar) override;

    // ---- what the frame supplies ----
    // The documents named in saved state; the frame reopens them. The
    // defaults go to a CVizoMDIFrameWnd parent once it offers them.
    virtual CWnd* CreateDocumentWindow(LPCTSTR lpszName, CObject* pState);
    virtual CWnd* CreateNewWindow(LPCTSTR lpszName, CObject* pState);
    // The base class every saved document state object must derive from
    // (null: any serializable class).
    virtual const CRuntimeClass* GetDocumentStateClass() const { return nullptr; }
    // A document's identity for the saved state (empty: not saved).
    virtual CString GetDocumentName(CWnd* pChild, CObject** ppState);
    // A tear-off: a new detached frame at rect (screen) taking pChild; null
    // when the frame cannot make one.
    virtual CWnd* CreateDetachedFrame(CWnd* pChild, const CRect& rect);
    // Asked when a tab is released where no zone was proposed; TRUE when
    // the frame showed a menu.
    virtual BOOL OnShowMDITabContextMenu(CPoint ptScreen, DWORD dwAllowedItems, BOOL bTabDrop);
    // Moves a dragged document into another MDI frame (its client area
    // was under the release); FALSE when it cannot.
    virtual BOOL AttachMDIChild(CWnd* pFrame, CWnd* pChild);

    // Where a torn-off document's frame goes for a release at ptScreen.
    CRect DetachedFrameRect(CVizoTabWnd* pSource, CWnd* pDoc, CPoint ptScreen) const;
    BOOL IsDraggingOutside() const { return m_bDragOutside; }
    // The drag image of this client's drag, while it lives.
    CVizoMDIChildDragWnd* GetDragWnd() const;

protected:
    void PreSubclassWindow() override;
    // A document of this client: any child window but the tab strips.
    virtual BOOL IsDocumentWnd(CWnd* pWnd) const;
    HICON GetDocumentIcon(CWnd* pDoc) const;
    static int IconIndex(CImageList& images, std::map<HICON, int>& icons, HICON hIcon);
    // The drop zone for the cursor over pGroup, shown and kept.
    void HideDropMarker();
    void DropDeadTabs();
    // Records the document's group here and in the document.
    void NoteGroup(CWnd* pDoc, CVizoTabWnd* pGroup);
    std::vector<CWnd*> DraggedDocuments(CVizoTabWnd* pSource) const;
    void ProposeDropZone(CVizoTabWnd* pGroup, CVizoTabWnd* pSource, CPoint ptScreen);
    // Outside this client: the marker over the MDI area of the other frame
    // under the cursor, hidden on every other.
    void TrackFrameDropMarker(CVizoTabWnd* pSource, CPoint ptScreen);
    void StartDragWnd(CVizoTabWnd* pSource);
    void HideDragWnd();
    void DestroyDragWnd();

    void ApplyTabOptions(CVizoTabWnd* pGroup) const;
    // The document's icon as the group's image, when icons are shown.
    void ApplyGroupTabIcon(CVizoTabWnd* pGroup, int iTab, CWnd* pDoc);
    void RecalcFrameLayout();
    BOOL IsBusy() const { return m_bDisableUpdateTabs; }
    BOOL BuildFromState(CVizoMDITabsState& state);
    void FillStrip(CVizoTabWnd& strip, const CVizoMDITabsState& state, size_t iStrip, BOOL bGroup);
    void CollectState(CVizoMDITabsState& state);

    // The drag of one tab, from the tab window's reports.
    LRESULT OnTabGroupMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveTabComplete(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelTabMoveMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDragBounds(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragComplete(WPARAM wParam, LPARAM lParam);

    std::unique_ptr<CVizoTabWnd> m_pWndTab; // the default strip
    BOOL m_bTabIsVisible = FALSE;
    BOOL m_bTabIsEnabled = FALSE;
    BOOL m_bNewGroupsGetFlag = FALSE;
    std::unique_ptr<CImageList> m_pTabIcons;
    std::map<HICON, int> m_mapIcons;
    CVizoMDITabOptions m_mdiTabParams;
    std::vector<CVizoTabWnd*> m_lstTabbedGroups; // owned
    std::map<HWND, CImageList*> m_mapGroupImages; // owned
    std::map<HWND, std::map<HICON, int>> m_mapGroupIcons;
    BOOL m_bIsMDITabbedGroup = FALSE;
    std::vector<CVizoTabWnd*> m_lstRemovedTabbedGroups; // owned, hidden
    int m_nGroupAlignment = CVizoMDIGroupLayout::ORIENT_NONE;
    int m_nResizeMargin = CVizoMDIGroupLayout::kMinGroupSize;
    CRect m_rectNewTabGroup;
    BOOL m_bNewVericalGroup = FALSE;
    int m_nNewGroupMargin = CVizoMDIGroupLayout::kDropBand;
    BOOL m_bDisableUpdateTabs = FALSE;
    BOOL m_bUpdatingTabs = FALSE; // tabs change in passing: no document is activated
    std::vector<CString> m_lstLoadedDocs;
    BOOL m_bInsideDragComplete = FALSE;
    BOOL m_bPlacingAllGroups = FALSE; // AdjustTabGroups validates the covered documents once, at its end
    BOOL m_bActive = FALSE;
    BOOL m_bEnableDetaching = FALSE;
    BOOL m_bDragWithoutNewGroup = FALSE;
    CVizoMDIChildDragWnd* m_pDragWnd = nullptr; // the cross-frame drag image; frees itself
    BOOL m_bDragging = FALSE;
    BOOL m_bDragOutside = FALSE; // the cursor left the client while detaching is on
    CPoint m_ptDragLast;
    CVizoTabWnd* m_pDragSource = nullptr;
    CVizoSDPlaceMarkerWnd* m_pPlaceMarker = nullptr; // owned
    std::map<CWnd*, CVizoTabWnd*> m_mapChildGroup; // document -> its group

    static HWND s_hWndMarkerClient; // the client area that shows its marker

    afx_msg void OnDestroy();
    afx_msg LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    DECLARE_MESSAGE_MAP()
};
