/*
 * Lists a folder in one go and then steps through the result. FindFile splits the path into folder
 * and pattern, reads every matching entry with its attributes into m_entries and sorts them; later
 * changes on disk do not show. FindNextFile only moves m_nNext, and the getters read the entry it
 * designates through Current. So FindFile must succeed and FindNextFile be called once before any
 * entry can be read.
 */
#include "FileFind.h"

#include "Exception.h"
#include "File.h"
#include "Kernel.h"

#include <algorithm>
#include <cwchar>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFileFind, CObject)

BOOL CFileFind::MatchesWildcard(LPCTSTR lpszName, LPCTSTR lpszPattern)
{
    if (lpszName == nullptr || lpszPattern == nullptr)
        return FALSE;
    if (std::wcscmp(lpszPattern, L"*.*") == 0)
        lpszPattern = L"*";
    // Iterative match with one back-tracking point for the last '*':
    // linear in practice and never recursive.
    const wchar_t* n = lpszName;
    const wchar_t* p = lpszPattern;
    const wchar_t* star = nullptr;
    const wchar_t* starName = nullptr;
    while (*n) {
        if (*p == L'*') {
            star = p++;
            // The '*' first stands for nothing; starName marks where its reach ends.
            starName = n;
        } else if (*p == L'?' || (*p && afx_detail::FoldLower(*p) == afx_detail::FoldLower(*n))) {
            ++p;
            ++n;
        } else if (star != nullptr) {
            // On a mismatch the last '*' swallows one more character and the rest is tried again.
            // With "*b" on "abcb", the 'b' at index 1 matches too early, so the star grows until
            // the final 'b' fits.
            p = star + 1;
            n = ++starName;
        } else {
            return FALSE;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain.
    while (*p == L'*')
        ++p;
    return *p == 0;
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    CString path(pstrName != nullptr ? pstrName : L"*.*");
    path.Replace(L'\\', L'/');
    const int slash = path.ReverseFind(L'/');
    // For example "data\*.txt" gives root "data" and pattern "*.txt".
    CString pattern = slash < 0 ? path : path.Mid(slash + 1);
    m_strRoot = slash < 0 ? CString() : path.Left(slash);
    // For "/x*" the part before the slash is empty, which would otherwise mean the current folder.
    if (slash == 0)
        m_strRoot = L"/";
    if (pattern.IsEmpty())
        return FALSE;
    const std::string dir = m_strRoot.IsEmpty() ? std::string(".") : afx_detail::NativePath(m_strRoot);
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    while (const dirent* e = ::readdir(d)) {
        const CString name = afx_detail::WidePath(e->d_name);
        if (!MatchesWildcard(name, pattern))
            continue;
        // Built from the raw bytes of d_name, so the lookup does not depend on the conversion to
        // wide text.
        const std::string full = dir + "/" + e->d_name;
        struct stat st {};
        // stat follows links; lstat still lists a link whose target is gone.
        if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0)
            continue;
        CEntry entry{name, 0, static_cast<ULONGLONG>(st.st_size), st.st_mtime};
        if (S_ISDIR(st.st_mode)) {
            entry.dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
            entry.nLength = 0;
        } else {
            entry.dwAttributes |= FILE_ATTRIBUTE_ARCHIVE;
        }
        if (::access(full.c_str(), W_OK) != 0 && !(st.st_mode & S_IWUSR))
            entry.dwAttributes |= FILE_ATTRIBUTE_READONLY;
        if (name.GetLength() > 1 && name[0] == L'.' && name != L"..")
            entry.dwAttributes |= FILE_ATTRIBUTE_HIDDEN;
        m_entries.push_back(entry);
    }
    ::closedir(d);
    std::sort(m_entries.begin(), m_entries.end(), [](const CEntry& a, const CEntry& b) {
        const int c = a.strName.CompareNoCase(b.strName);
        // Names that differ only in case are ordered by an exact comparison, which keeps the order
        // fixed.
        return c != 0 ? c < 0 : a.strName.Compare(b.strName) < 0;
    });
    if (m_entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_nNext >= m_entries.size())
        return FALSE;
    ++m_nNext;
    // With three entries the calls return TRUE, TRUE, FALSE, and the third entry is current after
    // the FALSE. With one entry the first call already returns FALSE, so callers must read the
    // entry before they stop.
    return m_nNext < m_entries.size() ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_entries.clear();
    m_nNext = 0;
    m_strRoot.Empty();
}

// m_nNext counts from 1, hence the index minus one. The pointer holds until Close or the next
// FindFile clears m_entries.
const CFileFind::CEntry* CFileFind::Current() const
{
    // Before the first FindNextFile nothing has been found yet.
    if (m_nNext == 0 || m_nNext > m_entries.size())
        AfxThrowNotSupportedException();
    return &m_entries[m_nNext - 1];
}

ULONGLONG CFileFind::GetLength() const
{
    return Current()->nLength;
}

CString CFileFind::GetFileName() const
{
    return Current()->strName;
}

CString CFileFind::GetFilePath() const
{
    const CString& name = Current()->strName;
    if (m_strRoot.IsEmpty())
        return name;
    // The root folder already ends in a slash, so none is added.
    if (m_strRoot.Right(1) == L"/")
        return m_strRoot + name;
    return m_strRoot + L"/" + name;
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot <= 0 ? name : name.Left(dot);
}

CString CFileFind::GetFileURL() const
{
    return CString(L"file://") + GetFilePath();
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    refTime = CTime(Current()->tWrite);
    return TRUE;
}

BOOL CFileFind::IsDots() const
{
    const CString& name = Current()->strName;
    return (name == L"." || name == L"..") ? TRUE : FALSE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    // One shared bit is enough; dwMask need not match in full.
    return (Current()->dwAttributes & dwMask) != 0 ? TRUE : FALSE;
}
