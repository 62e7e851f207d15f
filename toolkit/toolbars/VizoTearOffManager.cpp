/*
 * Hands out toolbar ids from a fixed range by use counts and keeps them in the texts of menu
 * items. Assigning walks a menu tree, takes the lowest free id for each marked sub-menu and writes
 * it in front of the label. Releasing walks the tree the same way, decodes the texts and sets the
 * counts back to 0. Both walks share one set of visited menus, so one must end before another
 * starts.
 */
#include "VizoTearOffManager.h"

#include "VizoToolbarServices.h"
#include "WinUser.h"

IMPLEMENT_DYNAMIC(CVizoTearOffIdRegistry, CObject)

namespace {
// Menus nest no deeper than this (a menu that holds itself would not end).
constexpr int kTearOffMaxMenuDepth = 32;
// The longest menu text read back.
constexpr int kTearOffMaxText = 1024;

CString TearOffMenuText(HMENU hMenu, int iPos)
{
    WCHAR szText[kTearOffMaxText] = {};
    ::GetMenuStringW(hMenu, static_cast<UINT>(iPos), szText, kTearOffMaxText, MF_BYPOSITION);
    return CString(szText);
}
} // namespace

void VIZOEncodeTearOffId(UINT uiID, CString& strText)
{
    // A second string takes the result because strText is itself an argument of the format. Id 300
    // with "Colours" becomes marker, 300, marker, Colours.
    CString strEncoded;
    strEncoded.Format(L"%c%d%c%s", VIZO_TEAROFF_MARKER, static_cast<int>(uiID), VIZO_TEAROFF_MARKER,
                      static_cast<LPCTSTR>(strText));
    strText = strEncoded;
}

UINT VIZODecodeTearOffId(CString& strText)
{
    if (strText.IsEmpty() || strText[0] != VIZO_TEAROFF_MARKER)
        return 0;
    // Decimal digits after the marker, up to the first other character. A
    // number that does not fit a signed 32-bit id is no id: the text stays
    // whole, as one without the closing marker does.
    LONG nID = 0;
    for (int i = 1; i < strText.GetLength() && strText[i] >= L'0' && strText[i] <= L'9'; ++i) {
        const LONG nDigit = strText[i] - L'0';
        // Tests before multiplying, so nID cannot overflow. At 214748364 a next digit 7 still fits
        // (2147483647), while 8 lowers the limit to 214748363 and is refused.
        if (nID > (0x7FFFFFFFL - nDigit) / 10)
            return 0;
        nID = nID * 10 + nDigit;
    }
    // Position 0 is the opening marker itself, so only a later one counts as the closing marker.
    const int iLast = strText.ReverseFind(VIZO_TEAROFF_MARKER);
    if (iLast <= 0)
        return 0;
    strText = strText.Mid(iLast + 1);
    return static_cast<UINT>(nID);
}

CVizoTearOffIdRegistry::CVizoTearOffIdRegistry(UINT uiFirstID, UINT uiLastID)
    : m_uiFirstID(uiFirstID), m_uiLastID(uiLastID)
{
    // A range 100 to 109 gets ten counts. A reversed range or one with a 0 leaves the vector
    // empty, and IsInRange then refuses every id.
    if (m_uiFirstID != 0 && m_uiLastID != 0 && m_uiFirstID <= m_uiLastID)
        m_arUseCount.assign(static_cast<size_t>(m_uiLastID - m_uiFirstID) + 1, 0);
}

CVizoTearOffIdRegistry::~CVizoTearOffIdRegistry()
{
    // Another registry may have taken the global pointer meanwhile; only its own entry is cleared.
    if (g_pMenuTearOffManager == this)
        g_pMenuTearOffManager = nullptr;
}

CVizoTearOffIdRegistry* CVizoTearOffIdRegistry::Get()
{
    return dynamic_cast<CVizoTearOffIdRegistry*>(g_pMenuTearOffManager);
}

BOOL CVizoTearOffIdRegistry::IsInRange(UINT uiID) const
{
    return !m_arUseCount.empty() && uiID >= m_uiFirstID && uiID <= m_uiLastID;
}

int CVizoTearOffIdRegistry::GetUseCount(UINT uiID) const
{
    return IsInRange(uiID) ? m_arUseCount[uiID - m_uiFirstID] : 0;
}

// Scans from the start, so a freed low id is handed out again first. 0 can mean failure because no
// valid range starts at 0.
UINT CVizoTearOffIdRegistry::AllocateId()
{
    for (size_t i = 0; i < m_arUseCount.size(); ++i) {
        if (m_arUseCount[i] == 0) {
            m_arUseCount[i] = 1;
            return m_uiFirstID + static_cast<UINT>(i);
        }
    }
    return 0;
}

void CVizoTearOffIdRegistry::SetIdInUse(UINT uiID, BOOL bUsed)
{
    if (!IsInRange(uiID))
        return;
    int& nCount = m_arUseCount[uiID - m_uiFirstID];
    if (bUsed)
        ++nCount;
    else if (nCount > 0)
        --nCount;
}

void CVizoTearOffIdRegistry::ReleaseMenuIds(HMENU hMenu)
{
    if (hMenu == nullptr) {
        std::fill(m_arUseCount.begin(), m_arUseCount.end(), 0);
        return;
    }
    m_setWalked.clear();
    ReleaseMenuLevel(hMenu, 0);
    m_setWalked.clear();
}

void CVizoTearOffIdRegistry::ReleaseMenuLevel(HMENU hMenu, int nDepth)
{
    // Each menu once: a menu held twice (or inside itself) would make the
    // walk grow with every level.
    if (nDepth > kTearOffMaxMenuDepth || !::IsMenu(hMenu) || !m_setWalked.insert(hMenu).second)
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        CString strText = TearOffMenuText(hMenu, i);
        const UINT uiID = VIZODecodeTearOffId(strText);
        // The count drops straight to 0, however many users SetIdInUse had added.
        if (IsInRange(uiID))
            m_arUseCount[uiID - m_uiFirstID] = 0;
        if (HMENU hSub = ::GetSubMenu(hMenu, i))
            ReleaseMenuLevel(hSub, nDepth + 1);
    }
}

void CVizoTearOffIdRegistry::AssignMenuIds(HMENU hMenu)
{
    m_setWalked.clear();
    AssignMenuLevel(hMenu, 0);
    m_setWalked.clear();
}

// A menu already walked or nested too deep answers TRUE, since no id ran out there.
BOOL CVizoTearOffIdRegistry::AssignMenuLevel(HMENU hMenu, int nDepth)
{
    if (nDepth > kTearOffMaxMenuDepth || !::IsMenu(hMenu) || !m_setWalked.insert(hMenu).second)
        return TRUE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub == nullptr)
            continue;
        const UINT uiState = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        CString strText = TearOffMenuText(hMenu, i);
        // An item that already starts with the marker keeps its id, so a menu can be assigned
        // again without using up more ids.
        if ((uiState & MF_MENUBARBREAK) != 0 && (strText.IsEmpty() || strText[0] != VIZO_TEAROFF_MARKER)) {
            const UINT uiID = AllocateId();
            if (uiID == 0)
                return FALSE;
            VIZOEncodeTearOffId(uiID, strText);
            MENUITEMINFOW mii{};
            mii.cbSize = sizeof(mii);
            // Only the text is replaced; the item's state, command and sub-menu stay.
            mii.fMask = MIIM_STRING;
            mii.dwTypeData = const_cast<LPWSTR>(static_cast<LPCWSTR>(strText));
            ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii);
        }
        AssignMenuLevel(hSub, nDepth + 1);
    }
    return TRUE;
}
