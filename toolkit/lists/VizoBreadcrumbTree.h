// The breadcrumb's item tree without a window: records in insertion order
// (children are ordered by it), the root at the head, the selection, marking
// and purging of deleted subtrees, and dynamic items that fetch their
// children on demand. Events go to a listener, so the engine turns them into
// notifications and tests record them.
#pragma once

#include "Afx.h"
#include "String.h"
#include "VizoBreadcrumbItem.h"

#include <list>
#include <unordered_set>
#include <vector>

class IVizoBreadcrumbTreeListener {
public:
    virtual ~IVizoBreadcrumbTreeListener() = default;
    // A record with a non-zero param is about to be freed.
    virtual void OnItemFreed(LPARAM /*lParam*/) {}
    // A dynamic item's children are wanted; TRUE when some were inserted.
    virtual BOOL OnGetChildren(HBREADCRUMBITEM /*hItem*/) { return FALSE; }
    virtual void OnSelectionChanged() {}
    // Records were freed: anything that held their handles must drop them.
    virtual void OnItemsPurged() {}
    // Something the layout depends on changed.
    virtual void OnLayoutDirty() {}
};

class CVizoBreadcrumbTree {
public:
    struct ITEM {
        CString strText;
        CString strTooltip;
        ITEM* pParent = nullptr;
        int iImage = -1;
        LPARAM lParam = 0;
        bool bDeleted = false;
        bool bDynamic = false;
        bool bFetched = false;
        // Records whose parent this is, in insertion order; marked ones stay
        // until the purge.
        std::vector<ITEM*> children;
    };

    explicit CVizoBreadcrumbTree(IVizoBreadcrumbTreeListener* pListener = nullptr) : m_pListener(pListener) {}
    CVizoBreadcrumbTree(const CVizoBreadcrumbTree&) = delete;
    CVizoBreadcrumbTree& operator=(const CVizoBreadcrumbTree&) = delete;

    static HBREADCRUMBITEM ToHandle(const ITEM* p) { return reinterpret_cast<HBREADCRUMBITEM>(const_cast<ITEM*>(p)); }
    // The live record behind a handle, or null.
    ITEM* Find(HBREADCRUMBITEM h) const;

    // The head record, made as "." when the list is empty; its deleted mark
    // and parent are cleared.
    ITEM* GetRoot();
    ITEM* GetSelected() { ValidateSelection(); return m_pSelected; }
    ITEM* PeekSelected() const { return m_pSelected; }
    BOOL IsEmpty() const { return m_items.empty(); }
    size_t GetRecordCount() const { return m_items.size(); }

    // Every field of the record (its mask is ignored); a null parent means the
    // root, a parent that names no live item leaves the new one an orphan.
    ITEM* Insert(const CVizoBreadcrumbItem& info);
    // Applies the masked fields; TRUE when text, tooltip, image, dynamic or param was named.
    BOOL Set(ITEM* pItem, const CVizoBreadcrumbItem& info);
    static void Get(const ITEM* pItem, CVizoBreadcrumbItem& info);
    // FALSE when the item was already marked.
    BOOL Delete(ITEM* pItem);
    void DeleteAll();
    // The item, or the root for null; the previous selection.
    ITEM* Select(ITEM* pItem);

    // Live children in insertion order; a dynamic item not yet fetched asks
    // for them first (unless bFetch is FALSE).
    int GetChildCount(ITEM* pItem, BOOL bFetch = TRUE);
    ITEM* GetChild(ITEM* pItem, int nIndex, BOOL bFetch = TRUE);
    void GetChildren(ITEM* pItem, std::vector<ITEM*>& children, BOOL bFetch = TRUE);
    // TRUE when the item is the selection or one of its ancestors.
    BOOL IsOnSelectedPath(const ITEM* pItem) const;

    // Returns FALSE (and why) when the tree breaks a rule: the selection is
    // live or null, live records have live or no parents, no parent chain
    // loops, the root has no parent.
    BOOL CheckInvariants(CString* pWhy = nullptr) const;

private:
    void FetchChildren(ITEM* pItem);
    // The item after fetching its children when asked to, or null when the owner deleted it.
    ITEM* Fetched(ITEM* pItem, BOOL bFetch);
    void MarkSubtree(ITEM* pItem);
    void Discard(ITEM* pItem, int nDepth);
    void Purge();
    // TRUE when the selection was reset (reported as changed).
    BOOL ValidateSelection();
    void SendSelectionChanged();
    void LayoutDirty()
    {
        if (m_pListener)
            m_pListener->OnLayoutDirty();
    }

    IVizoBreadcrumbTreeListener* m_pListener;
    std::list<ITEM> m_items;
    // Every record in m_items, marked or not: handles are looked up here.
    std::unordered_set<const ITEM*> m_index;
    ITEM* m_pSelected = nullptr;
    // Some record is marked but not yet purged: child lists need filtering.
    bool m_bMarked = false;
    bool m_bCounting = false;
    bool m_bSendingSelChange = false;
};
