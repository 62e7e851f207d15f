// The window-free core of "SysTreeView32": items linked to their parent and
// siblings, their texts, images and states, expansion, the caret and drop
// target, the rows that show (expanded ancestors) and the first one shown,
// and sorting. Handles are serial numbers that are never reused, so a stale
// handle is recognised instead of reaching freed memory.
#pragma once

#include "TreeListDefs.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CTreeViewModel {
public:
    struct Node {
        HTREEITEM handle = nullptr;
        Node* parent = nullptr; // null for a top-level item
        Node* first = nullptr;
        Node* last = nullptr;
        Node* next = nullptr;
        Node* prev = nullptr;
        std::wstring text;
        bool textCallback = false;
        int image = 0;
        int selectedImage = 0;
        int expandedImage = I_IMAGENONE;
        int children = 0; // cChildren as given: 0, 1, I_CHILDRENCALLBACK, I_CHILDRENAUTO
        UINT state = 0;
        LPARAM param = 0;
        int integral = 1;
        int level = 0;
        int count = 0; // direct children
        int row = -1;  // index among the shown rows, valid in generation rowGen
        unsigned rowGen = 0;
    };

    CTreeViewModel() = default;
    CTreeViewModel(const CTreeViewModel&) = delete;
    CTreeViewModel& operator=(const CTreeViewModel&) = delete;

    // Asked for the text of a callback item (sorting needs it).
    std::function<std::wstring(const Node&)> textOf;

    Node* Find(HTREEITEM h) const;
    int Count() const { return static_cast<int>(m_nodes.size()); }
    Node* Root() const { return m_first; }

    // Inserts under parent (TVI_ROOT or null for the top level) after
    // `after` (TVI_FIRST, TVI_LAST, TVI_SORT or a sibling). Null when the
    // parent or sibling is unknown.
    Node* Insert(HTREEITEM parent, HTREEITEM after, const TVITEMEXW& item, bool bEx);
    // Removes an item with everything under it (TVI_ROOT or null: all);
    // onDelete hears each item before it goes, children first.
    bool Delete(HTREEITEM h, const std::function<void(Node&)>& onDelete);
    void DeleteChildren(Node* node, const std::function<void(Node&)>& onDelete);

    // Applies the fields of mask; false for an unknown item.
    bool Set(Node* node, const TVITEMEXW& item, bool bEx);

    // Whether the item shows a button: real children, or cChildren 1 /
    // callback (the owner answers) with none inserted yet.
    bool HasChildren(const Node* node, const std::function<int(const Node&)>& askChildren = {}) const;

    // Expands, collapses or toggles; answers whether the state changed.
    // Collapsing an ancestor of the caret or drop target moves it up.
    bool Expand(Node* node, UINT code, const std::function<void(Node&)>& onDelete = {});

    // Rows that show, top to bottom.
    const std::vector<Node*>& Rows();
    int RowOf(Node* node);
    int TopRow() const { return m_top; }
    // Clamps into [0, rows - page] when page > 0.
    void SetTopRow(int row, int page);
    bool EnsureShown(Node* node); // expands its ancestors; true when that changed anything

    Node* Caret() const { return m_caret; }
    Node* Drop() const { return m_drop; }
    Node* Hot() const { return m_hot; }
    void SetCaret(Node* node);
    void SetDrop(Node* node);
    void SetHot(Node* node) { m_hot = node; }

    // TVM_GETNEXTITEM over the structure (the row codes use Rows()).
    Node* Next(UINT code, Node* node);

    // Sorts the children of node (null: the top level) by text, ignoring
    // case, or with cmp over the items' data; recurse goes down the tree.
    bool SortChildren(Node* node, bool recurse);
    bool SortChildren(Node* node, PFNTVCOMPARE cmp, LPARAM lParam);

    // Structural checks; empty when all hold, else the first broken rule.
    std::string CheckInvariants();

private:
    void Link(Node* parent, Node* after, Node* node);
    void Unlink(Node* node);
    void DeleteTree(Node* node, const std::function<void(Node&)>& onDelete);
    void Reorder(Node* parent, std::vector<Node*>& kids);
    std::wstring TextOf(const Node& n) const;
    void Dirty() { m_rowsDirty = true; }

    std::unordered_map<ULONG_PTR, std::unique_ptr<Node>> m_nodes;
    ULONG_PTR m_nextHandle = 1;
    Node* m_first = nullptr;
    Node* m_last = nullptr;
    int m_topCount = 0;
    Node* m_caret = nullptr;
    Node* m_drop = nullptr;
    Node* m_hot = nullptr;
    std::vector<Node*> m_rows;
    bool m_rowsDirty = true;
    unsigned m_rowGen = 1;
    int m_top = 0;
    std::vector<Node*> m_checkStack; // CheckInvariants' walk
};

// Case-blind comparison of labels, as the controls sort them.
int TreeListCompareText(const std::wstring& a, const std::wstring& b);
