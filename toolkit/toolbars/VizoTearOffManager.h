// Tear-off menu ids. A sub-menu that can be torn off carries the command
// id of its future toolbar in front of its text, as U+0001, the id in
// decimal, U+0001, then the label, so the id survives the trip through a
// platform menu handle. The registry hands the ids out of a fixed range;
// it exists only while an application enables tear-off menus
// (g_pMenuTearOffManager, null otherwise).
#pragma once

#include "Afx.h"
#include "String.h"
#include "VizoNeighbour.h"

#include <set>
#include <vector>

// The marker that opens and closes the id.
constexpr WCHAR VIZO_TEAROFF_MARKER = 1;

// Replaces the text by the marker, the decimal id, the marker, the text.
void VIZOEncodeTearOffId(UINT uiID, CString& strText);
// The id carried at the start of the text, and the text cut to its label.
// 0 for a text that does not start with the marker; without the closing
// marker the text stays as it is and the answer is 0.
UINT VIZODecodeTearOffId(CString& strText);

class CVizoTearOffIdRegistry : public CObject, public IVizoGlobalManager {
    DECLARE_DYNAMIC(CVizoTearOffIdRegistry)
public:
    // The ids uiFirstID..uiLastID; a 0 in either makes the range empty.
    CVizoTearOffIdRegistry(UINT uiFirstID, UINT uiLastID);
    ~CVizoTearOffIdRegistry() override;

    // The registry the application made (g_pMenuTearOffManager), or null.
    static CVizoTearOffIdRegistry* Get();

    // The first free id, now in use; 0 when none is left.
    UINT AllocateId();
    // Counts one more (or one less, never below 0) use of an id of the
    // range; others are ignored.
    void SetIdInUse(UINT uiID, BOOL bUsed = TRUE);
    // Frees the ids the menu's texts carry (all ids for null); the menu
    // itself is not changed.
    void ReleaseMenuIds(HMENU hMenu);
    // Gives every tear-off sub-menu (state 0x20) without an id one.
    void AssignMenuIds(HMENU hMenu);

    UINT GetFirstID() const { return m_uiFirstID; }
    UINT GetLastID() const { return m_uiLastID; }
    // How many users the id has; 0 for a free id or one outside the range.
    int GetUseCount(UINT uiID) const;

protected:
    BOOL IsInRange(UINT uiID) const;
    // FALSE when no id was left: the walk of this level stops.
    BOOL AssignMenuLevel(HMENU hMenu, int nDepth);
    void ReleaseMenuLevel(HMENU hMenu, int nDepth);

    UINT m_uiFirstID = 0;
    UINT m_uiLastID = 0;
    std::vector<int> m_arUseCount;
    // The menus one walk has been through.
    std::set<HMENU> m_setWalked;
};
