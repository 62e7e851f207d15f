/*
 * Fills a menu group with a caption label and one button per file, stacks them vertically, draws
 * them and answers their number keys. Layout drives the rest: OnAfterChangeRect calls FillList
 * when the group has no elements, then gives each element its rectangle, which OnDraw and
 * OnMenuKey rely on. FormatRecentFileLabel writes the mnemonic into the text and OnMenuKey reads
 * it back from there, so the two must agree on the ampersand. Each file button keeps its full path
 * in the tooltip, since its text shows only the name.
 */
#include "VizoRibbonRecentFilesList.h"

#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRecentFileButton.h"
#include "VizoRecentFileLabel.h"
#include "VizoWinApp.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "FileApi.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonRecentFilesList, CVizoRibbonButtonsGroup)

namespace {

// The name and extension of a path (either separator, a drive counts).
CString RecentFilesNameOf(const CString& strPath)
{
    // The furthest right of the three wins, and a missing one counts as -1. For "C:a.txt" the
    // colon at 1 gives "a.txt"; with none present, Mid(0) returns the whole string.
    const int nSlash = std::max({strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'), strPath.Find(L':')});
    return strPath.Mid(nSlash + 1);
}

} // namespace

CVizoRibbonRecentFilesList::CVizoRibbonRecentFilesList() = default;

CVizoRibbonRecentFilesList::CVizoRibbonRecentFilesList(LPCTSTR lpszLabel, BOOL bShowPins) : m_bShowPins(bShowPins)
{
    SetText(lpszLabel != nullptr ? lpszLabel : L"");
}

CVizoRibbonRecentFilesList::~CVizoRibbonRecentFilesList() = default;

CString CVizoRibbonRecentFilesList::FormatRecentFileLabel(int nIndex, LPCTSTR lpszPath)
{
    const CString strName = RecentFilesNameOf(lpszPath != nullptr ? CString(lpszPath) : CString());
    CString str;
    // The index is zero-based: 8 gives "&9", and 9 gives "1&0", whose key is 0 because a mnemonic
    // is a single character.
    if (nIndex == 9)
        str.Format(L"1&0 %s", strName.GetString());
    else if (nIndex >= 0 && nIndex < 9)
        str.Format(L"&%d %s", nIndex + 1, strName.GetString());
    else
        str = strName;
    return str;
}

void CVizoRibbonRecentFilesList::FillList()
{
    RemoveAll();
    AddButton(new CVizoRecentFileLabel(GetText()));

    WCHAR szDir[MAX_PATH + 1] = {};
    CString strCurDir;
    if (::GetCurrentDirectoryW(MAX_PATH, szDir) > 0)
        strCurDir = szDir;
    // The closing separator makes the prefix test below stop at a folder boundary: "C:\Doc\" does
    // not match "C:\Docs\a.txt".
    if (strCurDir.Right(1) != L"\\" && strCurDir.Right(1) != L"/")
        strCurDir += L"\\";
    CString strCurDirUpper = strCurDir;
    strCurDirUpper.MakeUpper();

    // Counts the entries really added and runs on through both loops, so after two pinned files
    // the first recent one is labelled "&3".
    int n = 0;
    if (g_pWorkspace != nullptr && m_bShowPins) {
        const CStringArray& arPinned = g_pWorkspace->GetPinnedPaths(TRUE);
        for (INT_PTR i = 0; i < arPinned.GetSize(); ++i) {
            const CString& strPath = arPinned[i];
            CString strUpper = strPath;
            strUpper.MakeUpper();
            const CString strShown =
                strUpper.Find(strCurDirUpper) == 0 ? strPath.Mid(strCurDirUpper.GetLength()) : strPath;
            auto* pEntry = new CVizoRecentFileButton();
            pEntry->SetText(FormatRecentFileLabel(n, strShown));
            // Every pinned entry gets this same ID, as it has no slot in the recent-file list to
            // derive one from. The full path in the tooltip tells them apart.
            pEntry->SetID(static_cast<UINT>(-2));
            pEntry->SetToolTipText(strPath);
            pEntry->SetPinnable(TRUE);
            pEntry->SetPinned(TRUE);
            AddButton(pEntry);
            ++n;
        }
    }

    const int nCount = VIZOGetRecentFilesCount();
    for (int i = 0; i < nCount; ++i) {
        CString strName;
        // Slots without a usable name are skipped before n is raised, so the visible numbering has
        // no gaps.
        if (!VIZOGetRecentFileDisplayName(strName, i, strCurDir, strCurDir.GetLength(), TRUE) || strName.IsEmpty())
            continue;
        const CString strPath = VIZOGetRecentFileName(i);
        BOOL bListed = FALSE;
        for (CVizoBaseRibbonElement* pElem : m_arButtons) {
            auto* pEntry = DYNAMIC_DOWNCAST(CVizoRecentFileButton, pElem);
            // The tooltip must hold the unshortened path for this test to work. It keeps a pinned
            // file, or one already added by this loop, from appearing twice, whatever the letter
            // case.
            if (pEntry != nullptr && pEntry->m_strToolTip.CompareNoCase(strPath) == 0) {
                bListed = TRUE;
                break;
            }
        }
        if (bListed)
            continue;
        auto* pEntry = new CVizoRecentFileButton();
        pEntry->SetText(FormatRecentFileLabel(n, strName));
        // The ID follows the slot i and not the shown number n. With two pinned files above, slot
        // 0 is labelled 3 but must still carry ID_FILE_MRU_FILE1, or the command would name
        // another file.
        pEntry->SetID(ID_FILE_MRU_FILE1 + static_cast<UINT>(i));
        pEntry->SetToolTipText(strPath);
        pEntry->SetPinnable(m_bShowPins);
        pEntry->SetPinned(FALSE);
        AddButton(pEntry);
        ++n;
    }
}

CSize CVizoRibbonRecentFilesList::GetRegularSize(CDC* pDC)
{
    int cx = 300;
    const double dblScale = VIZOGetDPIScale();
    if (dblScale != 1.0)
        cx = CVizoGlobalUtils::ScaleByDPI(300);
    // Two pixels above and two below the entries; OnAfterChangeRect starts at top + 2 to match. An
    // unfilled list therefore measures only 4 high.
    int cy = 4;
    for (CVizoBaseRibbonElement* pElem : m_arButtons) {
        pElem->OnCalcTextSize(pDC);
        cy += pElem->GetSize(pDC).cy;
    }
    return CSize(cx, cy);
}

void CVizoRibbonRecentFilesList::OnAfterChangeRect(CDC* pDC)
{
    // Only an empty group is filled, so a further layout pass repositions the existing elements
    // instead of replacing them.
    if (m_arButtons.empty())
        FillList();
    int y = m_rect.top + 2;
    for (CVizoBaseRibbonElement* pElem : m_arButtons) {
        pElem->SetParentMenu(m_pParentMenu);
        // The text is measured before GetSize is asked for the height, the same order as in
        // GetRegularSize, so both passes reach the same heights.
        pElem->OnCalcTextSize(pDC);
        const CSize size = pElem->GetSize(pDC);
        pElem->m_rect = CRect(m_rect.left + 1, y, m_rect.right - 1, y + size.cy);
        pElem->OnAfterChangeRect(pDC);
        y += size.cy;
    }
}

void CVizoRibbonRecentFilesList::CopyFrom(const CVizoBaseRibbonElement& src)
{
    CVizoRibbonButtonsGroup::CopyFrom(src);
    // The cast drops const only because DYNAMIC_DOWNCAST takes a non-const pointer; the source is
    // just read.
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonRecentFilesList, const_cast<CVizoBaseRibbonElement*>(&src)))
        m_bShowPins = pSrc->m_bShowPins;
}

void CVizoRibbonRecentFilesList::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    for (CVizoBaseRibbonElement* pElem : m_arButtons)
        pElem->OnDraw(pDC);
}

BOOL CVizoRibbonRecentFilesList::OnMenuKey(UINT nUpperChar)
{
    for (CVizoBaseRibbonElement* pElem : m_arButtons) {
        auto* pButton = DYNAMIC_DOWNCAST(CVizoRibbonButton, pElem);
        if (pButton == nullptr || pButton->IsDisabled())
            continue;
        const CString& strText = pButton->GetText();
        const int nAmp = strText.Find(L'&');
        // Skips texts without a mnemonic and those that end in a bare ampersand, so strKey below
        // has a character to read.
        if (nAmp < 0 || nAmp + 1 >= strText.GetLength())
            continue;
        CString strKey = strText.Mid(nAmp + 1, 1);
        strKey.MakeUpper();
        // Only the text's side is raised to upper case, so the caller must pass an upper-case
        // character. The first match wins.
        if (strKey[0] == static_cast<wchar_t>(nUpperChar)) {
            pButton->OnClick(pButton->GetRect().TopLeft());
            return TRUE;
        }
    }
    return FALSE;
}
