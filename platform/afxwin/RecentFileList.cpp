/*
 * Keeps a fixed number of file names, newest first, and carries them between the application
 * profile, an array and a menu. ReadList fills the array and WriteList stores it again; in
 * between, Add and Remove reorder it without changing its length. An unused slot is an empty
 * string, and UpdateMenu stops at the first one it meets. UpdateMenu takes each item's text from
 * GetDisplayName, so it follows the current folder and the display length at the time the menu is
 * updated.
 */
#include "RecentFileList.h"

#include "AfxWinDefs.h"
#include "CmdUI.h"
#include "Menu.h"
#include "WinApp.h"

#include <algorithm>
#include <filesystem>

// The size is held to 0 to 16, so 20 gives 16 slots and -1 gives none. m_arrNames takes its length
// from m_nSize, which works because the class declares m_nSize first.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen), m_nSize(std::clamp(nSize, 0, 16)), m_arrNames(static_cast<size_t>(m_nSize))
{
}

namespace {

// Absolute and tidied; file names on this system keep their case, so equal
// names compare exactly.
CString FullPath(LPCTSTR lpszPathName)
{
    // With an error code the calls report failure instead of throwing, and the name is then kept
    // as it was given.
    std::error_code ec;
    std::filesystem::path p(lpszPathName);
    auto abs = std::filesystem::absolute(p, ec);
    if (ec)
        return CString(lpszPathName);
    // Normalizing works on the text alone and does not follow links: "/a/./b/../c.txt" becomes
    // "/a/c.txt". Two spellings of one path thus compare equal in Add.
    return CString(abs.lexically_normal().wstring().c_str());
}

} // namespace

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    // The size test also guards the write to slot 0 below, which does not exist in a list of size
    // 0.
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    const CString strName = FullPath(lpszPathName);
    int nIndex = 0;
    // The search stops one short of the end, so a name not found leaves nIndex on the last slot,
    // whose name the shift overwrites. With A B C D, adding C stops at 2 and gives C A B D; adding
    // E stops at 3 and gives E A B C.
    for (; nIndex < m_nSize - 1; ++nIndex)
        if (m_arrNames[static_cast<size_t>(nIndex)] == strName)
            break;
    // Shift the ones before it down by one and put it first.
    for (; nIndex > 0; --nIndex)
        m_arrNames[static_cast<size_t>(nIndex)] = m_arrNames[static_cast<size_t>(nIndex - 1)];
    m_arrNames[0] = strName;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // Refills the end so that the array keeps m_nSize entries, which every index loop here relies
    // on.
    m_arrNames.emplace_back();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return FALSE;
    const CString& strPath = m_arrNames[static_cast<size_t>(nIndex)];
    if (strPath.IsEmpty())
        return FALSE;
    std::wstring path = strPath.GetString();
    const size_t slash = path.find_last_of(L'/');
    const std::wstring dir = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    // nCurDir is a count of characters, so the folder is cut by length and not by a terminator.
    std::wstring cur = lpszCurDir ? std::wstring(lpszCurDir, static_cast<size_t>(std::max(nCurDir, 0))) : std::wstring();
    // Trailing slashes go because dir has none, but a lone "/" stays to stand for the root.
    while (cur.size() > 1 && cur.back() == L'/')
        cur.pop_back();
    // A file of the root folder has an empty folder part.
    if (slash != std::wstring::npos && !cur.empty() && (cur == dir || (slash == 0 && cur == L"/"))) {
        strName = file.c_str();
        return TRUE;
    }
    // Shorten "/a/b/c/d/file" to "/a/.../d/file" until it fits; the file
    // name itself is always kept when bAtLeastName is set.
    const size_t nMax = static_cast<size_t>(std::max(m_nMaxDisplayLength, 0));
    // A display length of zero or less turns shortening off.
    if (m_nMaxDisplayLength <= 0 || path.size() <= nMax) {
        strName = path.c_str();
        return TRUE;
    }
    // The first folder, "...", and as many trailing folders as fit.
    const size_t firstSep = path.find(L'/', 1);
    std::wstring head = firstSep == std::wstring::npos ? std::wstring() : path.substr(0, firstSep + 1);
    std::wstring tail = L"/" + file;
    // The first folder is given up before the file name is.
    if (head.size() + 3 + tail.size() > nMax)
        head.clear();
    // Not even "..." and the file name fit. The answer is still TRUE, with an empty text when
    // bAtLeastName is not set.
    if (3 + tail.size() > nMax) {
        strName = bAtLeastName ? file.c_str() : L"";
        return TRUE;
    }
    size_t pos = dir.size();
    // Takes folders from the right while they fit. For "/home/user/projects/app/main.cpp" and a
    // limit of 30, head is "/home/"; "/app" makes 22 characters and is taken, "/projects" would
    // make 31 and ends the loop, giving "/home/.../app/main.cpp".
    while (pos > 0) {
        const size_t prev = dir.find_last_of(L'/', pos - 1);
        // Stops before the folder already held in head, which would otherwise appear twice.
        if (prev == std::wstring::npos || prev + 1 < head.size())
            break;
        std::wstring candidate = dir.substr(prev, pos - prev) + tail;
        if (head.size() + 3 + candidate.size() > nMax)
            break;
        tail = candidate;
        pos = prev;
    }
    strName = (head + L"..." + tail).c_str();
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // Saved once, before the item is replaced, so that the text can come back when the list is
    // empty.
    if (m_strOriginal.IsEmpty() && pMenu)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        // No files: the first item keeps its own text, disabled.
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!pMenu)
        return;
    // Replace the MRU items with the current names, numbered from 1.
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
    std::filesystem::path cwd;
    std::error_code ec;
    cwd = std::filesystem::current_path(ec);
    // If the current folder cannot be read, no file counts as being in it and paths are shown.
    const std::wstring strCurDir = ec ? std::wstring() : cwd.wstring();
    int iMRU = 0;
    for (; iMRU < m_nSize; ++iMRU) {
        CString strName;
        if (!GetDisplayName(strName, iMRU, strCurDir.c_str(), static_cast<int>(strCurDir.size())))
            break;
        // A '&' in a file name must not become a mnemonic.
        strName.Replace(L"&", L"&&");
        CString strItem;
        const int nNumber = iMRU + 1 + static_cast<int>(m_nStart);
        // Only one-digit numbers get a mnemonic, since "&10" would underline just the 1.
        if (nNumber < 10)
            strItem.Format(L"&%d %s", nNumber, strName.GetString());
        else
            strItem.Format(L"%d %s", nNumber, strName.GetString());
        // The position and the command ID advance together, so item i keeps the ID of slot i.
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, strItem);
    }
    // Leave the update walk on the last item inserted.
    pCmdUI->m_nIndex--;
    // The number of items may have changed, so the limit of the update walk is taken afresh.
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat.GetString(), i + 1);
        m_arrNames[static_cast<size_t>(i)] = pApp->GetProfileString(m_strSectionName, strEntry, L"");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || m_nSize == 0)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString strEntry;
        strEntry.Format(m_strEntryFormat.GetString(), i + 1);
        const CString& strName = m_arrNames[static_cast<size_t>(i)];
        // An unused slot passes null, which in the profile API deletes the entry instead of
        // storing an empty text.
        pApp->WriteProfileString(m_strSectionName, strEntry, strName.IsEmpty() ? nullptr : strName.GetString());
    }
}
