// The dock manager's saved layout ("DockingCBAndSliders") and the common
// check of its lists. Reading is two-phase: the whole archive is read into
// loaded lists first, and only a complete read touches the panes, so a
// damaged value leaves the running layout as it was.
#include "VizoDockManager.h"

#include "VizoBarContainer.h"
#include "VizoBarContainerManager.h"
#include "VizoBaseControlBar.h"
#include "VizoBaseTabWnd.h"
#include "VizoBaseTabbedBar.h"
#include "VizoControlBar.h"
#include "VizoDockBar.h"
#include "VizoDockPaneSeam.h"
#include "VizoDockingControlBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSlider.h"

#include "VizoFrameServices.h"
#include "VizoRegistrySP.h"
#include "VizoWorkspace.h"

#include "Archive.h"
#include "MemFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

namespace {

// Null is accepted, so the result of a failed DYNAMIC_DOWNCAST can be passed straight in. A
// non-null pointer must still point to a living object, because its handle is read from it before
// the system is asked whether that handle still names a window.
BOOL DockStateAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// Sets a process-wide flag for one scope, also when an exception passes.
class CDockStateFlagScope {
public:
    // Two scopes on the same flag must not nest: the destructor writes FALSE instead of the value
    // found on entry, so the inner scope would end the flag while the outer one still runs.
    explicit CDockStateFlagScope(BOOL& bFlag) : m_bFlag(bFlag) { m_bFlag = TRUE; }
    ~CDockStateFlagScope() { m_bFlag = FALSE; }
    CDockStateFlagScope(const CDockStateFlagScope&) = delete;
    CDockStateFlagScope& operator=(const CDockStateFlagScope&) = delete;

private:
    BOOL& m_bFlag;
};

// SaveState and LoadState both build their key here, so a saved layout is found again under the
// same profile name and id. The id is printed as a signed number: an id of static_cast<UINT>(-1)
// gives a key ending in "VIZODockManager--1".
CString DockStateKey(LPCTSTR lpszProfileName, UINT uiID)
{
    CString strKey;
    strKey.Format(L"%sVIZODockManager-%d", static_cast<LPCTSTR>(VIZOGetRegPath(
                                               CVizoDockManager::m_strDockManagerSectionName, lpszProfileName)),
                  static_cast<int>(uiID));
    return strKey;
}

const LPCTSTR kDockStateValue = L"DockingCBAndSliders";
// Optional, beside the layout: older layouts and readers do without it.
const LPCTSTR kWantedExtentsValue = L"WantedExtents";
// More groups than a frame has sides times a generous nesting never come
// from a real layout; a larger value is damaged.
constexpr UINT kMaxWantedExtents = 64;
// A control id is a 16-bit value; a window is never wider than this.
constexpr UINT kMaxWantedPaneID = 0xFFFF;
constexpr int kMaxWantedExtent = 32767;

// Puts together four bytes, lowest first, so neither the alignment of p nor the byte order of the
// machine matters. The bytes 2C 01 00 00 give 0x012C, which is 300. Each byte is widened to
// unsigned before its shift, since a high byte of 0x80 or more shifted by 24 would not fit a
// signed int. The caller must have checked that four bytes are there.
int DockStateReadInt32(const BYTE* p)
{
    const unsigned v = static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8 |
                       static_cast<unsigned>(p[2]) << 16 | static_cast<unsigned>(p[3]) << 24;
    return static_cast<int>(v);
}

// The group of a default slider holds a pane with this id.
bool DockStateGroupHolds(const CVizoSlider* pSlider, UINT nPaneID)
{
    if (pSlider->GetContainerManager() == nullptr)
        return false;
    const CObList& lstGroup = pSlider->GetContainerManager()->GetControlBars();
    for (POSITION pos = lstGroup.GetHeadPosition(); pos != nullptr;) {
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, lstGroup.GetNext(pos));
        // The alive test has to stand first: it also catches the null left by the downcast, before
        // the id is read through the pointer.
        if (DockStateAlive(pPane) && static_cast<UINT>(pPane->GetDlgCtrlID()) == nPaneID)
            return true;
    }
    return false;
}

// The counterpart of DockStateReadInt32, lowest byte first: 300 is appended as 2C 01 00 00. Going
// through unsigned keeps the shifts well defined for negative numbers too.
void DockStateWriteInt32(std::vector<BYTE>& bytes, int n)
{
    const unsigned v = static_cast<unsigned>(n);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>((v >> (8 * i)) & 0xFF));
}

// Visits every node of a read tree (its depth is bounded by the reader).
template <class Fn> void DockStateForEachNode(const CVizoBarContainerManager* pManager, Fn fn)
{
    // An explicit stack replaces recursion. A node goes to fn before its children are pushed, and
    // the right child, pushed last, is visited before the left one, so fn must not count on
    // left-to-right order. Nothing here notices a node reached twice; the links must form a real
    // tree or the walk would not end.
    std::vector<const CVizoBarContainer*> stack;
    if (pManager != nullptr && pManager->GetRootContainer() != nullptr)
        stack.push_back(pManager->GetRootContainer());
    while (!stack.empty()) {
        const CVizoBarContainer* pNode = stack.back();
        stack.pop_back();
        fn(pNode);
        for (const CVizoBarContainer* pChild : {pNode->GetLeftContainer(), pNode->GetRightContainer()})
            if (pChild != nullptr)
                stack.push_back(pChild);
    }
}

// A read tree must place exactly the panes its manager lists. A side that
// names a pane this program lacks, a pane placed twice, or a listed pane
// no side holds would leave that pane tied to a slider whose tree does not
// hold it: in no tree, or in two once the layout is saved and read again.
void DockStateCheckReadTree(const CVizoBarContainerManager* pManager)
{
    if (pManager == nullptr)
        return;
    std::set<const CObject*> placed;
    DockStateForEachNode(pManager, [&](const CVizoBarContainer* pNode) {
        for (const BOOL bFirst : {TRUE, FALSE}) {
            const CVizoDockingControlBar* pBar = bFirst ? pNode->GetLeftBar() : pNode->GetRightBar();
            const int nSaved = pNode->GetSavedBarID(bFirst);
            // A side without a bar is in order when its saved id is 0 or -1; another id, say 120,
            // named a pane that could not be found, and the read fails. A side with a bar fails
            // when that bar is already in the set, which means that an earlier side placed it.
            if (pBar == nullptr ? nSaved != 0 && nSaved != -1 : !placed.insert(pBar).second)
                AfxThrowArchiveException(CArchiveException::badIndex);
        }
    });
    const CObList& lstListed = pManager->GetControlBars();
    size_t nListed = 0;
    for (POSITION pos = lstListed.GetHeadPosition(); pos != nullptr; ++nListed)
        if (placed.count(lstListed.GetNext(pos)) == 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
    // The loop has shown that the listed panes are placed, so equal counts mean that the two sets
    // match: two listed and three placed leaves one pane unlisted, and the read fails. This holds
    // only for a list without duplicates, because A, A against A, B would also count two and two.
    // ReadLayout therefore looks for duplicates before it calls this function.
    if (nListed != placed.size())
        AfxThrowArchiveException(CArchiveException::badIndex);
}

// The tabbed panes a read tree made for itself (side id -1): windows of
// the read that go when the read is undone.
std::vector<CWnd*> DockStateTreeMadePanes(const CVizoBarContainerManager* pManager)
{
    // The panes are gathered and handed back instead of being destroyed during the walk, so the
    // walk has finished with the nodes before the caller destroys a window they point to.
    std::vector<CWnd*> made;
    DockStateForEachNode(pManager, [&](const CVizoBarContainer* pNode) {
        for (const BOOL bFirst : {TRUE, FALSE}) {
            CVizoDockingControlBar* pBar = bFirst ? pNode->GetLeftBar() : pNode->GetRightBar();
            // Both conditions are needed: an empty side may carry -1 as well, and a bar with
            // another id was looked up by that id and is not the read's to destroy.
            if (pBar != nullptr && pNode->GetSavedBarID(bFirst) == -1)
                made.push_back(pBar);
        }
    });
    return made;
}

} // namespace

// Storing and loading must keep the same field order, since the record carries no field names. A
// changed order would shift every later value of the layout, as the records stand in the middle of
// the archive and block 5 follows them.
void VIZO_AUTOHIDEBAR_SAVE_INFO::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_nBarID) << static_cast<int>(m_dwBarAlignment) << static_cast<int>(m_bIsVisible);
        ar << 0; // sibling ids: none written
        ar << static_cast<int>(m_rectBar.left) << static_cast<int>(m_rectBar.top) << static_cast<int>(m_rectBar.right)
           << static_cast<int>(m_rectBar.bottom);
        ar << static_cast<int>(m_bFirstInGroup) << static_cast<int>(m_bLastInGroup)
           << static_cast<int>(m_bActiveInGroup);
        return;
    }
    int nID = -1;
    int nAlign = 0;
    int nVisible = 0;
    int nSiblings = 0;
    ar >> nID >> nAlign >> nVisible >> nSiblings;
    // The count comes from stored data, so it is tested for a negative value before the cast to an
    // unsigned type, where -1 would turn into a huge number. CheckCount is then told that one
    // entry takes four bytes, before the loop starts to fill the list.
    if (nSiblings < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(nSiblings), 4);
    m_lstSiblingBars.clear();
    for (int i = 0; i < nSiblings; ++i) {
        int nSibling = -1;
        ar >> nSibling;
        // An id of -1 names no bar and is dropped, but it has been read from the archive all the
        // same, so the rectangle that follows is still read from its right place.
        if (nSibling != -1)
            m_lstSiblingBars.push_back(static_cast<UINT>(nSibling));
    }
    int l = 0;
    int t = 0;
    int r = 0;
    int b = 0;
    ar >> l >> t >> r >> b;
    int nFirst = 1;
    int nLast = 1;
    int nActive = 1;
    ar >> nFirst >> nLast >> nActive;
    m_nBarID = static_cast<UINT>(nID);
    // A side that is not one alignment bit is no side.
    const DWORD dwAlign = static_cast<DWORD>(nAlign);
    // Zero is the mark for "no side", and SetDockState leaves out a record that carries it. A
    // value with two alignment bits set, such as left and top together, matches none of the four
    // comparisons and becomes 0 as well.
    m_dwBarAlignment = (dwAlign == CBRS_ALIGN_LEFT || dwAlign == CBRS_ALIGN_TOP || dwAlign == CBRS_ALIGN_RIGHT ||
                        dwAlign == CBRS_ALIGN_BOTTOM)
                           ? dwAlign
                           : 0;
    m_bIsVisible = nVisible != 0;
    m_rectBar.SetRect(l, t, r, b);
    // Swaps edges stored in the wrong order, so width and height are not negative when
    // SetDockState moves the pane: left 300 and right 100 become left 100 and right 300.
    m_rectBar.NormalizeRect();
    m_bFirstInGroup = nFirst != 0;
    m_bLastInGroup = nLast != 0;
    m_bActiveInGroup = nActive != 0;
}

// ---- saving ----

BOOL CVizoDockManager::SaveStateToBytes(std::vector<BYTE>& bytes)
{
    // Writes the layout to memory before anything goes to the registry. On a CException the output
    // is emptied and FALSE comes back, so the caller has no half-written layout to store. Storing
    // is not without effect on the bars, as Serialize may undock empty tabbed panes first.
    bytes.clear();
    try {
        CMemFile file(1024);
        {
            // The inner block ends the archive's life before the file's buffer is taken, because
            // the archive keeps a pointer to the file and has a buffer of its own.
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Flush();
        }
        const UINT n = static_cast<UINT>(file.GetLength());
        // The length has to be read before Detach, which leaves the file empty. Detach also hands
        // the buffer over to this function; CMemFile gets it from the C heap, hence the free and
        // not a delete.
        BYTE* p = file.Detach();
        if (p != nullptr) {
            bytes.assign(p, p + n);
            std::free(p);
        }
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        bytes.clear();
        return FALSE;
    }
}

// The bars write their own values first and the layout follows, so a FALSE from here does not mean
// that nothing was stored: the values of the single bars may already be in the registry. LoadState
// picks the bars by the same conditions, and the two must be changed together.
BOOL CVizoDockManager::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    CDockStateFlagScope saving(m_bSavingState);
    const CString strKey = DockStateKey(lpszProfileName, uiID);
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_lstControlBars)) {
        if (!DockStateAlive(pBar))
            continue;
        const BOOL bPane = pBar->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar));
        // The class is compared by name, so this leaves out bars whose own runtime class is
        // CVizoToolBar. IsKindOf would also leave out classes derived from it; those have a
        // runtime class name of their own and are saved here.
        const BOOL bPlainControlBar = pBar->IsKindOf(RUNTIME_CLASS(CVizoControlBar)) &&
                                      !pBar->IsKindOf(RUNTIME_CLASS(CVizoDockBar)) &&
                                      strcmp(pBar->GetRuntimeClass()->m_lpszClassName, "CVizoToolBar") != 0;
        if (bPane || bPlainControlBar)
            pBar->SaveState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    for (CVizoBaseControlBar* pBar : m_lstAutoHideBars) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar);
        if (DockStateAlive(pSlider) && pSlider->GetContainerManager() != nullptr)
            if (CVizoDockingControlBar* pPane = pSlider->GetFirstControlBar())
                pPane->SaveState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    // A floating bar's values go under the key its id names, as a docked
    // one's do: the next start finds them whichever way the bar comes up.
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
        if (DockStateAlive(pFrame))
            pFrame->SaveState(lpszProfileName);

    std::vector<BYTE> bytes;
    if (!SaveStateToBytes(bytes))
        return FALSE;
    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
    if (!reg.CreateKey(strKey))
        return FALSE;
    if (!reg.Write(kDockStateValue, bytes.data(), static_cast<UINT>(bytes.size())))
        return FALSE;
    // The layout holds the extents a small frame left; a group it cut asks
    // for its own again after a restart. No cut group: no stale value.
    const std::vector<BYTE> wanted = SaveWantedExtentsToBytes();
    // The result of the last write does not change the return value: the layout is already stored
    // at this point and can be read without the extents.
    if (wanted.empty())
        reg.DeleteValue(kWantedExtentsValue);
    else
        reg.Write(kWantedExtentsValue, wanted.data(), static_cast<UINT>(wanted.size()));
    return TRUE;
}

// Produces eight bytes for a group: a pane id and then the wanted extent. A group holding pane 120
// with a wanted extent of 300 gives 78 00 00 00 2C 01 00 00. ReadWantedExtents applies the same
// limits, so a record written here is accepted there.
std::vector<BYTE> CVizoDockManager::SaveWantedExtentsToBytes() const
{
    std::vector<BYTE> bytes;
    UINT nRecords = 0;
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar);
        if (!DockStateAlive(pSlider) || !pSlider->IsDefault() || pSlider->GetContainerManager() == nullptr)
            continue;
        const int nExtent = pSlider->GetWantedExtent();
        // An extent of zero or less means there is nothing to ask for. Once 64 records are written
        // the remaining groups are left out, because ReadWantedExtents refuses a value with more
        // records as a whole.
        if (nExtent <= 0 || nExtent > kMaxWantedExtent || nRecords >= kMaxWantedExtents)
            continue;
        // The group is named by a pane it holds: default sliders share one id.
        const CObList& lstGroup = pSlider->GetContainerManager()->GetControlBars();
        for (POSITION pos = lstGroup.GetHeadPosition(); pos != nullptr;) {
            auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, lstGroup.GetNext(pos));
            const int nID = DockStateAlive(pPane) ? pPane->GetDlgCtrlID() : 0;
            // A pane with id -1, as tabbed panes made by a tree have, cannot name the group, so
            // the search goes on to the next pane. A group without a usable id writes no record,
            // and the break keeps it to one record otherwise.
            if (nID > 0 && static_cast<UINT>(nID) <= kMaxWantedPaneID) {
                DockStateWriteInt32(bytes, nID);
                DockStateWriteInt32(bytes, nExtent);
                ++nRecords;
                break;
            }
        }
    }
    return bytes;
}

std::vector<std::pair<UINT, int>> CVizoDockManager::ReadWantedExtents(const BYTE* pData, UINT nSize)
{
    std::vector<std::pair<UINT, int>> extents;
    // A wrong total size makes the whole value unusable, as the record borders can no longer be
    // relied on: 20 bytes is no multiple of 8, and more than 512 bytes is more than 64 records.
    // Numbers out of range inside a well-sized value cost just their own record in the loop below.
    if (pData == nullptr || nSize == 0 || nSize % 8 != 0 || nSize / 8 > kMaxWantedExtents)
        return extents;
    for (UINT i = 0; i < nSize; i += 8) {
        const int nID = DockStateReadInt32(pData + i);
        const int nExtent = DockStateReadInt32(pData + i + 4);
        if (nID <= 0 || static_cast<UINT>(nID) > kMaxWantedPaneID || nExtent <= 0 || nExtent > kMaxWantedExtent)
            continue;
        extents.emplace_back(static_cast<UINT>(nID), nExtent);
    }
    return extents;
}

void CVizoDockManager::Serialize(CArchive& ar)
{
    // Loading starts from empty lists, since ReadLayout appends to them and looks in them for
    // duplicates. The auto-hide records are cleared on their own because ClearLoadedLists leaves
    // them alone.
    if (!ar.IsStoring()) {
        ClearLoadedLists();
        m_lstLoadedAutoHideBarIDs.clear();
        ReadLayout(ar);
        return;
    }
    // Tabbed panes without tabs that could float leave first.
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_lstControlBars)) {
        // The loop runs over a copy because undocking may change m_lstControlBars. It must come
        // before the blocks are gathered, so that they describe the bars as they stand afterwards.
        auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar);
        if (DockStateAlive(pTabbed) && pTabbed->GetTabsNum() == 0 && pTabbed->CanFloat())
            pTabbed->UndockControlBar(TRUE);
    }

    // Block 1: tabbed panes that cannot float.
    std::vector<CVizoBaseTabbedBar*> fixedTabbed;
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar);
        if (DockStateAlive(pTabbed) && !pTabbed->CanFloat())
            fixedTabbed.push_back(pTabbed);
    }
    ar << static_cast<int>(fixedTabbed.size());
    for (CVizoBaseTabbedBar* pTabbed : fixedTabbed) {
        ar << static_cast<int>(pTabbed->GetDlgCtrlID());
        pTabbed->SerializeTabWindow(ar);
    }

    // Block 2: floatable panes and sliders holding one, tail first.
    struct Record {
        int nTag;
        int nID;
        int nFirstTabID;
        CVizoSlider* pSlider;
    };
    // The records are gathered before they are written because their count goes in front of them,
    // and some bars turn out to have no record. Tail first matches the reader, which inserts at
    // the front of m_lstLoadedBars: panes A, B, C are written as C, B, A and come back as A, B, C.
    std::vector<Record> records;
    for (auto it = m_lstControlBars.rbegin(); it != m_lstControlBars.rend(); ++it) {
        CVizoBaseControlBar* pBar = *it;
        if (!DockStateAlive(pBar))
            continue;
        if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar)) {
            if (pSlider->HasFloatableBar())
                records.push_back({0, 0, 0, pSlider});
            // A slider ends its turn here with or without a record, so it does not reach the pane
            // code below.
            continue;
        }
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pBar);
        if (pPane == nullptr || !pPane->CanFloat())
            continue;
        const int nID = pPane->GetDlgCtrlID();
        if (nID == -1) {
            auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pPane);
            // The id -1 can belong to several tabbed panes at once, so the id of the first tab
            // stands in for it. ReadLayout passes that number to the slider's FindBarByID to find
            // the pane again.
            CWnd* pFirstTab = pTabbed != nullptr ? pTabbed->GetTabWnd(0) : nullptr;
            if (pFirstTab == nullptr)
                continue; // a tabbed pane with no tab writes nothing
            records.push_back({1, -1, pFirstTab->GetDlgCtrlID(), nullptr});
        } else {
            records.push_back({1, nID, 0, nullptr});
        }
    }
    ar << static_cast<int>(records.size());
    for (const Record& rec : records) {
        ar << rec.nTag;
        if (rec.nTag == 0) {
            rec.pSlider->Serialize(ar);
        } else {
            ar << rec.nID;
            if (rec.nID == -1)
                ar << rec.nFirstTabID;
        }
    }

    // Block 3: mini frames that hold a bar.
    std::vector<CVizoMiniFrameWnd*> frames;
    // The frames are picked out first so that the count written before them is the number of
    // objects that really follow.
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
        if (DockStateAlive(pFrame) && pFrame->HasControlBar() > 0)
            frames.push_back(pFrame);
    ar << static_cast<int>(frames.size());
    for (CVizoMiniFrameWnd* pFrame : frames)
        ar << static_cast<CObject*>(pFrame);

    // Block 4: auto-hidden panes. The count is the number of records that
    // follow, so a reader never takes the next block for a record.
    std::vector<VIZO_AUTOHIDEBAR_SAVE_INFO> autoHide;
    for (CVizoBaseControlBar* pBar : m_lstAutoHideBars) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar);
        CVizoDockingControlBar* pPane = DockStateAlive(pSlider) ? pSlider->GetFirstControlBar() : nullptr;
        if (!DockStateAlive(pPane))
            continue;
        VIZO_AUTOHIDEBAR_SAVE_INFO info;
        info.m_nBarID = static_cast<UINT>(pPane->GetDlgCtrlID());
        info.m_dwBarAlignment = pPane->GetCurrentAlignment();
        info.m_bIsVisible = TRUE;
        CRect rect;
        pPane->GetWindowRect(&rect);
        // A pane may have an empty window rectangle while it is hidden away. SetDockState ignores
        // empty rectangles, so the full one is saved in its place and the pane can get its size
        // back.
        if (rect.IsRectEmpty())
            rect = VizoDockPaneSeam::GetFullRect(pPane);
        info.m_rectBar = rect;
        if (CVizoAutoHideToolBar* pToolBar = VizoDockPaneSeam::GetAutoHideToolBar(pPane)) {
            auto* pControlBar = reinterpret_cast<CVizoControlBar*>(pToolBar);
            // The place of the pane within its auto-hide group travels in the three option fields
            // of the tool bar. SetDockState writes them back in the same order, so the two places
            // have to agree.
            info.m_bFirstInGroup = pControlBar->m_dwOption1 != 0;
            info.m_bLastInGroup = pControlBar->m_dwOption2 != 0;
            info.m_bActiveInGroup = pControlBar->m_dwOption3 != 0;
        }
        info.m_pSavedBar = pPane;
        autoHide.push_back(info);
    }
    ar << static_cast<int>(autoHide.size());
    for (VIZO_AUTOHIDEBAR_SAVE_INFO& info : autoHide)
        info.Serialize(ar);

    // Block 5: panes shown as MDI tabs.
    ar << static_cast<int>(m_lstMDITabbedBars.size());
    // The count above is the length of the whole list, so a window that is gone or is no docking
    // pane must still write a number. It writes -1, which the reader takes from the archive and
    // then drops.
    for (HWND h : m_lstMDITabbedBars) {
        CWnd* pWnd = ::IsWindow(h) ? CWnd::FromHandlePermanent(h) : nullptr;
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pWnd);
        ar << (pPane != nullptr ? static_cast<int>(pPane->GetDlgCtrlID()) : -1);
    }
}

// ---- loading ----

void CVizoDockManager::ClearLoadedLists()
{
    // The auto-hide records are not cleared here. SetDockState calls neither this nor a clear of
    // its own for them, so they stay, with their m_pSavedBar filled in, until the next load or an
    // undo empties them.
    m_lstLoadedBars.clear();
    m_lstLoadedTabbedBars.clear();
    m_lstLoadedMiniFrames.clear();
    m_lstLoadedMDITabbedIDs.clear();
    m_lstLoadedPanes.clear();
    m_lstLoadedWantedExtents.clear();
}

// Takes back a read that failed at an unknown point, working from the loaded lists alone. It
// therefore relies on ReadLayout listing a slider before reading its contents. Panes that belonged
// to the program beforehand are not destroyed by the second loop; they lose their restored mark.
void CVizoDockManager::UndoLoadedBars()
{
    for (CVizoBaseControlBar* pBar : m_lstLoadedBars) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar);
        if (pSlider == nullptr)
            continue;
        CVizoBarContainerManager* pManager = pSlider->GetContainerManager();
        for (CWnd* pMade : DockStateTreeMadePanes(pManager))
            if (DockStateAlive(pMade) && pMade->GetParent() == m_pParentWnd)
                pMade->DestroyWindow();
        // The inner sliders the group's nodes made as they were read, in
        // the tree or left out of it by the failure.
        if (pManager != nullptr) {
            // The pointers are copied out and the manager's list is emptied before a slider is
            // destroyed, and each one is cut from its manager first. Otherwise a slider on its way
            // out could reach back into the list that is being taken apart.
            std::vector<CVizoSlider*> inner;
            for (POSITION pos = pManager->GetSliders().GetHeadPosition(); pos != nullptr;)
                if (auto* pInner = DYNAMIC_DOWNCAST(CVizoSlider, pManager->GetSliders().GetNext(pos)))
                    if (pInner != pSlider)
                        inner.push_back(pInner);
            pManager->GetSliders().RemoveAll();
            for (CVizoSlider* pInner : inner) {
                pInner->SetContainerManager(nullptr);
                if (pInner->GetSafeHwnd() != nullptr)
                    pInner->DestroyWindow();
                else
                    delete pInner;
            }
        }
    }
    // The outer sliders go in a second pass because the first one reaches the tree-made panes and
    // the inner sliders through them. A slider that never got a window has no window destruction
    // to end its life, so it is deleted directly.
    for (CVizoBaseControlBar* pBar : m_lstLoadedBars) {
        if (pBar->IsKindOf(RUNTIME_CLASS(CVizoSlider))) {
            if (DockStateAlive(pBar))
                pBar->DestroyWindow();
            else
                delete pBar; // never became a window
        } else if (DockStateAlive(pBar)) {
            pBar->SetRestoredFromRegistry(FALSE);
        }
    }
    for (CVizoMiniFrameWnd* pFrame : m_lstLoadedMiniFrames)
        if (DockStateAlive(pFrame))
            pFrame->DestroyWindow();
    ClearLoadedLists();
    m_lstLoadedAutoHideBarIDs.clear();
}

// Reads the five blocks in the order in which Serialize stores them and throws an archive
// exception at the first value that breaks a rule. It does no clean-up of its own: what it has
// collected stays in the loaded lists, from which LoadStateFromBytes undoes it.
void CVizoDockManager::ReadLayout(CArchive& ar)
{
    // Block 1: tabbed panes that cannot float. An id naming no tabbed pane
    // still has its tab data read (and dropped) so the rest reads right.
    int n1 = 0;
    ar >> n1;
    if (n1 < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // The count is checked before the loop believes it. The second argument is the smallest size
    // of an entry, here the four bytes of the id, so a count too large for the archive is caught
    // early.
    ar.CheckCount(static_cast<ULONGLONG>(n1), 4);
    std::set<UINT> seenTabbed;
    for (int i = 0; i < n1; ++i) {
        int nID = 0;
        ar >> nID;
        if (!seenTabbed.insert(static_cast<UINT>(nID)).second)
            AfxThrowArchiveException(CArchiveException::badIndex);
        auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, FindBarByID(static_cast<UINT>(nID), TRUE));
        if (pTabbed != nullptr && DockStateAlive(pTabbed)) {
            pTabbed->SerializeTabWindow(ar);
            m_lstLoadedTabbedBars.push_back(pTabbed);
        } else {
            std::vector<CVizoRestoredTabInfo> scratch;
            int iActive = -1;
            int nLocation = 0;
            CVizoBaseTabWnd::ReadTabState(ar, scratch, iActive, nLocation);
        }
    }

    // Block 2: panes and sliders, resolved against the slider read last.
    int n2 = 0;
    ar >> n2;
    if (n2 < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(n2), 8);
    CVizoSlider* pCurrentSlider = nullptr;
    std::vector<UINT> pending;
    std::set<UINT> seenPanes;
    // Ties a pane to a slider for now; TieLoadedPanesToTheirTrees decides the final slider later.
    // A pane already among the loaded bars means damaged data, because it would otherwise be
    // placed twice. Inserting at the front turns the tail-first order of the archive round again.
    auto prepare = [&](CVizoBaseControlBar* pPane, CVizoSlider* pSlider) {
        if (std::find(m_lstLoadedBars.begin(), m_lstLoadedBars.end(), pPane) != m_lstLoadedBars.end())
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_lstLoadedPanes.push_back({pPane, pSlider});
        m_lstLoadedBars.insert(m_lstLoadedBars.begin(), pPane);
    };
    for (int i = 0; i < n2; ++i) {
        int nTag = 0;
        ar >> nTag;
        if (nTag == 0) {
            CVizoSlider* pSlider = CVizoSlider::CreateSliderObject(TRUE, m_pParentWnd);
            if (pSlider == nullptr || !pSlider->IsKindOf(RUNTIME_CLASS(CVizoSlider)))
                AfxThrowArchiveException(CArchiveException::badClass);
            // Listed before reading so a failure undoes it.
            m_lstLoadedBars.insert(m_lstLoadedBars.begin(), pSlider);
            pSlider->Serialize(ar);
            // A group stands at one side; its panes take that side.
            const DWORD dwSide = pSlider->GetCurrentAlignment();
            if (dwSide != CBRS_ALIGN_LEFT && dwSide != CBRS_ALIGN_TOP && dwSide != CBRS_ALIGN_RIGHT &&
                dwSide != CBRS_ALIGN_BOTTOM)
                AfxThrowArchiveException(CArchiveException::badIndex);
            // A group that names one pane twice, or a pane this program
            // lacks, is damaged.
            if (CVizoBarContainerManager* pManager = pSlider->GetContainerManager()) {
                // Besides finding a pane named twice, this pass is what makes the comparison of
                // counts in DockStateCheckReadTree valid, so it must stay in front of that call.
                std::set<const CObject*> seenInGroup;
                const CObList& lstGroup = pManager->GetControlBars();
                for (POSITION pos = lstGroup.GetHeadPosition(); pos != nullptr;) {
                    const CObject* pObject = lstGroup.GetNext(pos);
                    if (!seenInGroup.insert(pObject).second)
                        AfxThrowArchiveException(CArchiveException::badIndex);
                }
                DockStateCheckReadTree(pManager);
            }
            pCurrentSlider = pSlider;
            // The new slider may hold panes whose records came before its own. For example, a
            // tabbed pane recorded as -1 with first tab 120 and read ahead of its slider waits as
            // 120; once the slider is read, its FindBarByID(120) finds the pane and the entry
            // leaves the list.
            for (auto it = pending.begin(); it != pending.end();) {
                if (CVizoDockingControlBar* pPane = pSlider->FindBarByID(*it)) {
                    prepare(pPane, pSlider);
                    it = pending.erase(it);
                } else {
                    ++it;
                }
            }
        } else if (nTag == 1) {
            int nID = 0;
            ar >> nID;
            CVizoBaseControlBar* pPane = nullptr;
            UINT nLookup = static_cast<UINT>(nID);
            if (nID != -1) {
                pPane = FindBarByID(nLookup, TRUE);
            } else {
                // The tab id is read even when there is no slider yet to look in, because the
                // writer puts it after each -1 and the next record starts behind it.
                int nTabID = 0;
                ar >> nTabID;
                nLookup = static_cast<UINT>(nTabID);
                if (pCurrentSlider != nullptr)
                    pPane = pCurrentSlider->FindBarByID(nLookup);
            }
            // Pane ids and first-tab ids go into one set, so a number may appear once in this
            // block, whichever of the two kinds of record it comes from.
            if (!seenPanes.insert(nLookup).second)
                AfxThrowArchiveException(CArchiveException::badIndex);
            if (pPane != nullptr && !pPane->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar)))
                AfxThrowArchiveException(CArchiveException::badClass);
            if (pPane == nullptr)
                pending.push_back(nLookup);
            else
                prepare(pPane, pCurrentSlider);
        } else {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
    }
    // A pane that no slider ever named is not in this program.
    if (!pending.empty())
        AfxThrowArchiveException(CArchiveException::badIndex);
    TieLoadedPanesToTheirTrees();

    // Block 3: mini frames.
    int n3 = 0;
    ar >> n3;
    if (n3 < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Two bytes is the least an object can take in the archive: the tag that MFC writes even for a
    // null object.
    ar.CheckCount(static_cast<ULONGLONG>(n3), 2);
    for (int i = 0; i < n3; ++i) {
        CVizoMiniFrameWnd* pFrame = CVizoMiniFrameWnd::ReadMiniFrame(ar, this);
        if (pFrame == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        m_lstLoadedMiniFrames.push_back(pFrame);
    }

    // Block 4: auto-hidden panes.
    int n4 = 0;
    ar >> n4;
    if (n4 < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(static_cast<ULONGLONG>(n4), 48);
    std::set<UINT> seenAutoHide;
    for (int i = 0; i < n4; ++i) {
        VIZO_AUTOHIDEBAR_SAVE_INFO info;
        info.Serialize(ar);
        if (!seenAutoHide.insert(info.m_nBarID).second)
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_lstLoadedAutoHideBarIDs.push_back(info);
    }

    // Block 5: MDI-tabbed panes (newer data only).
    const BOOL bBlock5 = g_pWorkspace == nullptr || g_pWorkspace->GetDataVersion() >= 0x90200;
    // Older data ends after block 4, and reading a count there would run past its end and fail a
    // good layout. Without a workspace there is no version to ask, and the block is taken to be
    // present, as Serialize writes it in every case.
    if (bBlock5) {
        int n5 = 0;
        ar >> n5;
        if (n5 < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        ar.CheckCount(static_cast<ULONGLONG>(n5), 4);
        for (int i = 0; i < n5; ++i) {
            int nID = -1;
            ar >> nID;
            if (nID != -1)
                m_lstLoadedMDITabbedIDs.push_back(static_cast<UINT>(nID));
        }
    }
}

void CVizoDockManager::TieLoadedPanesToTheirTrees()
{
    // The trees read decide which slider holds a pane; the slider a pane
    // record followed is only where the record happened to stand. A pane
    // in two read trees is damage; a pane a read tree holds without a
    // record of its own is tied all the same, or it would keep its old
    // home beside the new one.
    std::map<CVizoBaseControlBar*, CVizoSlider*> treeOf;
    // The map is sorted by pointer value, which can differ from run to run. This vector keeps the
    // panes in the order in which the trees list them, so the panes added below come in a
    // repeatable order.
    std::vector<CVizoBaseControlBar*> order;
    for (CVizoBaseControlBar* pBar : m_lstLoadedBars) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar);
        if (pSlider == nullptr || pSlider->GetContainerManager() == nullptr)
            continue;
        const CObList& lstGroup = pSlider->GetContainerManager()->GetControlBars();
        for (POSITION pos = lstGroup.GetHeadPosition(); pos != nullptr;) {
            auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, lstGroup.GetNext(pos));
            if (pPane == nullptr)
                AfxThrowArchiveException(CArchiveException::badClass);
            // A refused insert means that the pane was met before, in this tree or in another one.
            // Keeping either slider would leave the pane in two groups, so the read fails.
            if (!treeOf.emplace(pPane, pSlider).second)
                AfxThrowArchiveException(CArchiveException::badIndex);
            order.push_back(pPane);
        }
    }
    for (LoadedPane& loaded : m_lstLoadedPanes) {
        auto it = treeOf.find(loaded.pPane);
        // A pane that stands in no read tree gets a null slider, even if its record followed one.
        // ApplyLoadedPanes then leaves its present slider and alignment as they are.
        loaded.pSlider = it != treeOf.end() ? it->second : nullptr;
    }
    for (CVizoBaseControlBar* pPane : order) {
        // Panes without a record are added in this separate loop because the first loop is still
        // walking m_lstLoadedBars, and inserting there would invalidate its iterators.
        const bool bRecorded = std::any_of(m_lstLoadedPanes.begin(), m_lstLoadedPanes.end(),
                                           [&](const LoadedPane& loaded) { return loaded.pPane == pPane; });
        if (!bRecorded) {
            m_lstLoadedPanes.push_back({pPane, treeOf[pPane]});
            m_lstLoadedBars.insert(m_lstLoadedBars.begin(), pPane);
        }
    }
}

// Runs after ReadLayout has finished without an exception, so the trees and sides it uses have
// passed their checks. It gives the panes their sliders and turns the listed ones into MDI tabs;
// positions and visibility of the loaded bars are left to SetDockState.
void CVizoDockManager::ApplyLoadedPanes()
{
    // Only a complete read reaches the panes.
    for (const LoadedPane& loaded : m_lstLoadedPanes) {
        CVizoBaseControlBar* pPane = loaded.pPane;
        if (!DockStateAlive(pPane))
            continue;
        // Auto-hide mode is ended first, so that the pane is an ordinary docked one when it
        // changes its slider below.
        if (pPane->IsAutoHideMode())
            VizoDockPaneSeam::SetAutoHideMode(pPane, FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        if (DockStateAlive(loaded.pSlider)) {
            // The pane leaves the group it stood in, so it has one home.
            auto* pDockingPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, pPane);
            const UINT nPaneID = static_cast<UINT>(pPane->GetDlgCtrlID());
            for (CVizoBaseControlBar* pListed : std::vector<CVizoBaseControlBar*>(m_lstControlBars)) {
                auto* pOld = DYNAMIC_DOWNCAST(CVizoSlider, pListed);
                // The pane found is compared by address, not just by id, since different panes can
                // share the id -1. The slider just read is skipped, or the pane would be taken out
                // of its new home. The walk uses a copy because removing a pane may change the
                // list of bars.
                if (pDockingPane != nullptr && DockStateAlive(pOld) && pOld != loaded.pSlider &&
                    pOld->FindBarByID(nPaneID) == pDockingPane)
                    pOld->RemoveControlBar(pDockingPane);
            }
            VizoDockPaneSeam::SetDefaultSlider(pPane, loaded.pSlider);
            // The slider's side was checked in ReadLayout to be one of the four alignments, so the
            // pane cannot receive a mixed or empty one here.
            pPane->SetAlignment(loaded.pSlider->GetCurrentAlignment());
        }
    }
    for (UINT nID : m_lstLoadedMDITabbedIDs) {
        auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, FindBarByID(nID, TRUE));
        if (!DockStateAlive(pPane))
            continue;
        if (pPane->IsAutoHideMode())
            VizoDockPaneSeam::SetAutoHideMode(pPane, FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        else
            pPane->UndockControlBar(FALSE);
        pPane->ShowWindow(SW_HIDE);
        AddMDITabbedBar(pPane);
        pPane->SetMDITabbed(TRUE);
    }
    // The MDI ids are used up at this point, so a later SetDockState does not find them again. The
    // other loaded lists are still needed there and stay filled.
    m_lstLoadedMDITabbedIDs.clear();
}

// Returns TRUE only when the whole archive was read. No data at all, a null pointer with size 0,
// gets past the first test but fails when the first count is read, and so ends like a damaged
// value: everything undone and FALSE returned.
BOOL CVizoDockManager::LoadStateFromBytes(const BYTE* pData, UINT nSize)
{
    if (pData == nullptr && nSize != 0)
        return FALSE;
    BOOL bOK = FALSE;
    try {
        // The cast removes const because CMemFile takes a writable buffer. The archive is opened
        // for loading, so nothing is written through it.
        CMemFile file(const_cast<BYTE*>(pData), nSize);
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        bOK = TRUE;
    } catch (CException* e) {
        // MFC exceptions arrive as pointers and have to be released with Delete. The second
        // handler takes everything else, such as a failed allocation in a standard container; in
        // both cases bOK stays FALSE and the undo below runs.
        e->Delete();
    } catch (...) {
    }
    if (!bOK) {
        // Undo every failure, memory ones too: nothing read stays.
        UndoLoadedBars();
        // This makes SetDockState return at once, so a failed load does not rearrange the running
        // layout. The next complete read lifts it again.
        m_bDockBarsLoadFailed = TRUE;
        return FALSE;
    }
    m_bDockBarsLoadFailed = FALSE;
    ApplyLoadedPanes();
    return TRUE;
}

// The bars load their own values before the layout is read, because SetDockState later places them
// by what those values hold, such as the recent docked rectangle and the visible state. FALSE
// means that no layout was found or that it could not be read.
BOOL CVizoDockManager::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    const CString strKey = DockStateKey(lpszProfileName, uiID);
    for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_lstControlBars)) {
        if (!DockStateAlive(pBar))
            continue;
        const BOOL bPane = pBar->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar));
        const BOOL bPlainControlBar = pBar->IsKindOf(RUNTIME_CLASS(CVizoControlBar)) &&
                                      !pBar->IsKindOf(RUNTIME_CLASS(CVizoDockBar)) &&
                                      strcmp(pBar->GetRuntimeClass()->m_lpszClassName, "CVizoToolBar") != 0;
        if (bPane || bPlainControlBar)
            pBar->LoadState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    for (CVizoBaseControlBar* pBar : m_lstAutoHideBars) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar);
        if (DockStateAlive(pSlider))
            if (CVizoDockingControlBar* pPane = pSlider->GetFirstControlBar())
                pPane->LoadState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
        if (DockStateAlive(pFrame))
            pFrame->LoadState(lpszProfileName);

    CVizoRegistrySP regSP;
    CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    BYTE* pData = nullptr;
    UINT nSize = 0;
    if (!reg.Read(kDockStateValue, &pData, &nSize))
        return FALSE;
    const BOOL bResult = LoadStateFromBytes(pData, nSize);
    delete[] pData;
    // The extents have to come after the layout: reading it calls ClearLoadedLists, which would
    // empty them again. They are also of no use without a layout, since their groups would not
    // have been rebuilt.
    if (bResult) {
        BYTE* pWanted = nullptr;
        UINT nWanted = 0;
        if (reg.Read(kWantedExtentsValue, &pWanted, &nWanted))
            SetLoadedWantedExtents(ReadWantedExtents(pWanted, nWanted));
        delete[] pWanted;
    }
    return bResult;
}

// Carries out what a successful load collected, in a fixed order: mini frames, ordinary bars,
// loaded panes, wanted extents, one layout pass, auto-hidden panes, tabs and finally empty
// sliders. Later steps look bars up in lists that earlier ones fill, so the steps cannot be freely
// moved.
void CVizoDockManager::SetDockState()
{
    if (m_bDockBarsLoadFailed || m_bDisableRestoreDockState)
        return;
    if (m_lstLoadedBars.empty() && m_lstLoadedTabbedBars.empty() && m_lstLoadedMiniFrames.empty() &&
        m_lstLoadedAutoHideBarIDs.empty() && m_lstControlBars.empty())
        return;
    {
        CDockStateFlagScope restoring(m_bRestoringDockState);
        // Holds off layout passes while bars stand half in their old and half in their new places.
        // It is lifted just before AdjustDockingLayout, which does the work once for the steps so
        // far.
        m_bDisableRecalcLayout = TRUE;

        // Loaded panes take their recorded slider; loaded mini frames
        // rebuild their contents.
        for (CVizoMiniFrameWnd* pFrame : std::vector<CVizoMiniFrameWnd*>(m_lstLoadedMiniFrames)) {
            if (!DockStateAlive(pFrame))
                continue;
            // Moves and sizes nothing; SWP_FRAMECHANGED makes Windows work out the frame's
            // non-client area again before the bar is attached.
            pFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            pFrame->AttachBarAfterLoad(this);
        }

        // Bars of the dock bars and floatable control bars go back to
        // their saved places.
        std::vector<CVizoControlBar*> work;
        // The bars are gathered first and docked in a second loop, because DockFromSavedState may
        // change the very lists walked here. A bar that cannot float needs no docking and is put
        // straight to its recent rectangle.
        for (CVizoBaseControlBar* pBar : m_lstControlBars) {
            if (!DockStateAlive(pBar))
                continue;
            if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pBar)) {
                for (CVizoBaseControlBar* pDocked : pDockBar->GetBars())
                    if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoControlBar, pDocked))
                        work.push_back(pControlBar);
            } else if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoControlBar, pBar)) {
                if (pControlBar->CanFloat()) {
                    work.push_back(pControlBar);
                } else if (pControlBar->IsRestoredFromRegistry()) {
                    const CRect rect = pControlBar->m_rectRecentDocked;
                    pControlBar->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
                    pControlBar->ShowControlBar(pControlBar->GetRecentVisibleState(), TRUE, FALSE);
                }
            }
        }
        // Being alive is tested again for each bar, as docking an earlier one may have destroyed
        // it, and once more after its own docking. Panes and tabbed bars are passed over here,
        // since the loaded lists handle them.
        for (CVizoControlBar* pBar : work) {
            if (!DockStateAlive(pBar) || !pBar->IsRestoredFromRegistry() ||
                pBar->IsKindOf(RUNTIME_CLASS(CVizoBaseTabbedBar)) ||
                pBar->IsKindOf(RUNTIME_CLASS(CVizoDockingControlBar)))
                continue;
            pBar->DockFromSavedState(this);
            if (DockStateAlive(pBar))
                pBar->UpdateBarRect();
        }

        // Loaded panes come home to the frame.
        for (CVizoBaseControlBar* pBar : std::vector<CVizoBaseControlBar*>(m_lstLoadedBars)) {
            if (!DockStateAlive(pBar))
                continue;
            // Sliders are left out because ReadLayout already created them with m_pParentWnd.
            // Another loaded bar may still have a mini frame or a tab window as its parent and
            // would not show in the frame without this step.
            if (pBar->GetParent() != m_pParentWnd && m_pParentWnd != nullptr &&
                !pBar->IsKindOf(RUNTIME_CLASS(CVizoSlider)))
                pBar->SetParent(m_pParentWnd);
            // A bar without values of its own keeps its place and visibility.
            auto* pControlBar = DYNAMIC_DOWNCAST(CVizoControlBar, pBar);
            if (pControlBar != nullptr && pControlBar->IsRestoredFromRegistry()) {
                const CRect rect = pControlBar->m_rectRecentDocked;
                if (!rect.IsRectEmpty())
                    pControlBar->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                                 SWP_NOZORDER | SWP_NOACTIVATE);
                pControlBar->ShowWindow(pControlBar->GetRecentVisibleState() ? SW_SHOWNOACTIVATE : SW_HIDE);
            }
        }
        // The bars must be listed before the next loop, which looks for the groups in
        // m_lstControlBars; a slider that was just read would not be found there otherwise. The
        // test keeps a bar that is already known from being listed twice, a rule CheckInvariants
        // looks at.
        for (CVizoBaseControlBar* pBar : m_lstLoadedBars)
            if (DockStateAlive(pBar) && !IsBarListed(pBar))
                m_lstControlBars.push_back(pBar);
        // A group cut when the layout was saved asks for its extent again;
        // never for more than the screen has.
        for (const auto& [nPaneID, nExtent] : m_lstLoadedWantedExtents) {
            for (CVizoBaseControlBar* pBar : m_lstControlBars) {
                auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar);
                if (!DockStateAlive(pSlider) || !pSlider->IsDefault() || !DockStateGroupHolds(pSlider, nPaneID))
                    continue;
                // The extent of a horizontal slider's group is a height, so it is measured against
                // the height of the virtual screen, and against the width otherwise. A saved 3000
                // on a virtual screen 1920 wide becomes 1920. If the system reports 0, the saved
                // number is used unchanged.
                const int nScreen = ::GetSystemMetrics(pSlider->IsHorizontal() ? SM_CYVIRTUALSCREEN
                                                                               : SM_CXVIRTUALSCREEN);
                pSlider->SetWantedExtent(nScreen > 0 ? std::min(nExtent, nScreen) : nExtent);
                break;
            }
        }
        m_lstLoadedWantedExtents.clear();
        m_bDisableRecalcLayout = FALSE;
        // The wanted extents have to be set and the layout switched on again before this call, or
        // the pass would not take the restored groups into account.
        AdjustDockingLayout(nullptr);

        // Auto-hidden panes dock at their side and hide again.
        for (VIZO_AUTOHIDEBAR_SAVE_INFO& info : m_lstLoadedAutoHideBarIDs) {
            auto* pPane = DYNAMIC_DOWNCAST(CVizoDockingControlBar, FindBarByID(info.m_nBarID, TRUE));
            // A side of 0 is what the record's Serialize leaves for a value that names no single
            // side. Such a pane stays where the steps above have put it.
            if (!DockStateAlive(pPane) || info.m_dwBarAlignment == 0)
                continue;
            if (pPane->IsAutoHideMode())
                VizoDockPaneSeam::SetAutoHideMode(pPane, FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
            VizoDockPaneSeam::DockAtSide(pPane, info.m_dwBarAlignment, nullptr);
            if (m_pParentWnd != nullptr && !info.m_rectBar.IsRectEmpty()) {
                CRect rect = info.m_rectBar;
                // The rectangle was saved from GetWindowRect in screen coordinates, while the pane
                // is placed within the frame's client area. With the client area starting at (100,
                // 50), a saved left and top of 110 and 80 become 10 and 30.
                m_pParentWnd->ScreenToClient(&rect);
                pPane->SetBarWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
            }
            CVizoAutoHideToolBar* pToolBar =
                VizoDockPaneSeam::SetAutoHideMode(pPane, TRUE, info.m_dwBarAlignment, nullptr, FALSE);
            if (pToolBar != nullptr) {
                auto* pControlBar = reinterpret_cast<CVizoControlBar*>(pToolBar);
                pControlBar->m_dwOption1 = info.m_bFirstInGroup;
                pControlBar->m_dwOption2 = info.m_bLastInGroup;
                pControlBar->m_dwOption3 = info.m_bActiveInGroup;
                pControlBar->m_bRecentVisibleState = info.m_bIsVisible;
            }
            info.m_pSavedBar = pPane;
        }
        // The tabs come after the loaded panes have been given to the frame, so the panes they
        // name are in place when the tabs are rebuilt from what block 1 read.
        for (CVizoBaseControlBar* pBar : m_lstLoadedTabbedBars)
            if (auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar))
                if (DockStateAlive(pTabbed))
                    pTabbed->ApplyRestoredTabInfo(FALSE);
        for (auto it = m_lstControlBars.rbegin(); it != m_lstControlBars.rend(); ++it) {
            if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, *it))
                if (DockStateAlive(pSlider))
                    pSlider->ReleaseIfEmpty();
        }
        m_lstLoadedBars.clear();
        m_lstLoadedMiniFrames.clear();
        m_lstLoadedTabbedBars.clear();
        m_lstLoadedPanes.clear();
    }
    m_bDisableRecalcLayout = FALSE;
    // Runs after the scope has ended, so m_bRestoringDockState is FALSE again during this last
    // pass.
    RecalcLayout(TRUE);
}

// ---- the common check ----

std::string CVizoDockManager::CheckInvariants() const
{
    auto alive = [](const CWnd* pWnd) { return DockStateAlive(pWnd); };
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        if (!alive(pBar))
            return "bar list names a dead window";
    for (CVizoBaseControlBar* pBar : m_lstAutoHideBars)
        if (!alive(pBar))
            return "auto-hide list names a dead window";
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
        if (!alive(pFrame))
            return "mini frame list names a dead window";
    for (CVizoBaseControlBar* pBar : m_lstLoadedBars)
        if (!alive(pBar))
            return "loaded bars name a dead window";
    for (HWND h : m_lstMDITabbedBars)
        if (!::IsWindow(h))
            return "MDI-tabbed list names a dead window";
    // Sorting a copy by address brings equal pointers next to each other, so one pass over
    // neighbours finds a duplicate and the order of the real list stays untouched.
    std::vector<CVizoBaseControlBar*> sorted(m_lstControlBars);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return "a bar is listed twice";

    // Homes: the tree of a default slider (auto-hide ones included), a
    // mini frame, a tabbed pane.
    std::map<const CWnd*, int> homes;
    std::vector<const CVizoBaseControlBar*> sliders;
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        sliders.push_back(pBar);
    for (CVizoBaseControlBar* pBar : m_lstAutoHideBars)
        sliders.push_back(pBar);
    std::sort(sliders.begin(), sliders.end());
    // A slider may stand in both the bar list and the auto-hide list. Without removing the
    // duplicate, its panes would be counted twice and wrongly reported as having two homes.
    sliders.erase(std::unique(sliders.begin(), sliders.end()), sliders.end());
    for (const CVizoBaseControlBar* pBar : sliders) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, const_cast<CVizoBaseControlBar*>(pBar));
        if (pSlider == nullptr || !pSlider->IsDefault() || pSlider->GetContainerManager() == nullptr)
            continue;
        CVizoBarContainerManager* pManager = pSlider->GetContainerManager();
        const CObList& lstBars = pManager->GetControlBars();
        for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
            CObject* pObject = lstBars.GetNext(pos);
            auto* pPane = DYNAMIC_DOWNCAST(CWnd, pObject);
            if (pPane == nullptr || !alive(pPane))
                return "a tree names a dead pane";
            ++homes[pPane];
        }
        // Percentages of sibling nodes sum to 100.
        std::vector<const CVizoBarContainer*> stack;
        if (pManager->GetRootContainer() != nullptr)
            stack.push_back(pManager->GetRootContainer());
        int nVisited = 0;
        while (!stack.empty()) {
            const CVizoBarContainer* pNode = stack.back();
            stack.pop_back();
            // A tree whose links lead back into itself would keep the loop busy for ever. The
            // limit of 4096 visited nodes turns that into a message.
            if (++nVisited > 4096)
                return "a tree does not end";
            const CVizoBarContainer* pLeft = pNode->GetLeftContainer();
            const CVizoBarContainer* pRight = pNode->GetRightContainer();
            // The sum is tested where both children exist: 60 and 40 pass, 60 and 30 do not. It
            // cannot replace the range test below, since 150 and -50 also make 100, and a single
            // child has no sibling to be added to.
            if (pLeft != nullptr && pRight != nullptr && pLeft->GetPercent() + pRight->GetPercent() != 100)
                return "sibling percentages do not sum to 100";
            for (const CVizoBarContainer* pChild : {pLeft, pRight})
                if (pChild != nullptr) {
                    if (pChild->GetPercent() < 0 || pChild->GetPercent() > 100)
                        return "a percentage lies outside 0-100";
                    stack.push_back(pChild);
                }
        }
    }
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames) {
        if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pFrame)) {
            // Its panes are those of its tree.
            if (CVizoBarContainerManager* pManager = pMulti->GetContainerManager()) {
                const CObList& lstBars = pManager->GetControlBars();
                for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
                    auto* pPane = DYNAMIC_DOWNCAST(CWnd, lstBars.GetNext(pos));
                    if (pPane == nullptr || !alive(pPane))
                        return "a floating group names a dead pane";
                    ++homes[pPane];
                }
            }
            // The panes of a multi-pane frame are counted through its tree alone. Going on to
            // GetControlBar could count one of them a second time.
            continue;
        }
        if (CWnd* pBar = pFrame->GetControlBar()) {
            if (!alive(pBar))
                return "a mini frame names a dead bar";
            ++homes[pBar];
        }
    }
    // A pane counted in the tree of a slider and again in a mini frame stands at 2 and is
    // reported. A pane that was met nowhere is not in the map, so having no home is not reported.
    for (const auto& [pPane, nHomes] : homes)
        if (nHomes > 1)
            return "a pane has more than one home";
    return std::string();
}
