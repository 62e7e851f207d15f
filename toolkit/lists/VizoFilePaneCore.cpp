/*
 * Turns the name box text and the list selection into either a step inside the dialog or a
 * finished OPENFILENAMEW. ReadInitialFolder takes the starting folder, name and type from the
 * caller's record; on OK, ValidateAndStore tries its cases in a fixed order, and what is left as a
 * file goes through StoreResult, directly or by way of StoreSelection. Windows and disk are
 * reached through the view and file system passed in. The current folder is kept with a trailing
 * separator, because paths are built by appending a name to it.
 */
#include "VizoFilePaneCore.h"

#include "FileApi.h"
#include "MessageBox.h"
#include "VizoFileDialogFileSystem.h"
#include "toolkit_resource.h"

#include <algorithm>
#include <cwchar>

namespace {

bool IsSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}

// Answers npos when there is no separator; npos + 1 wraps to 0, so substr(sep + 1) then yields the
// whole string, which StoreResult relies on.
size_t LastSeparator(const std::wstring& str)
{
    return str.find_last_of(L"/\\");
}

// The record's 16-bit offsets; a path longer than that leaves them 0.
WORD ToOffset(size_t n)
{
    return n <= 0xFFFF ? static_cast<WORD>(n) : 0;
}

} // namespace

// A null default extension is remembered apart from an empty one: null turns off adding an
// extension altogether, while an empty string still lets the filter list be asked for one.
CVizoFilePaneCore::CVizoFilePaneCore(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, DWORD dwFlags, LPCWSTR lpszFilter)
    : m_bOpen(bOpenFileDialog), m_dwFlags(dwFlags), m_bHasDefExt(lpszDefExt != nullptr),
      m_strDefExt(lpszDefExt != nullptr ? lpszDefExt : L"")
{
    m_filters.SetPipeFilter(lpszFilter);
    m_nSelectedType = m_filters.GetCount() > 0 ? 0 : -1;
}

// The folder comes from the first source that has one: the path in lpstrFile, lpstrInitialDir, the
// last folder, the process's folder. With "/a/b.txt" in lpstrFile the folder is "/a/" and the name
// "b.txt".
void CVizoFilePaneCore::ReadInitialFolder(const OPENFILENAMEW& ofn, const std::wstring& strLastFolder,
                                          const std::wstring& strCurrentDir)
{
    m_nSelectedType = m_filters.SelectTypeFromIndex(ofn.nFilterIndex);
    std::wstring strFolder;
    if (ofn.lpstrFile != nullptr && ofn.nMaxFile > 0) {
        // The length is bounded by nMaxFile, so a buffer without a terminator is not read past its
        // end.
        const std::wstring strFile(ofn.lpstrFile, wcsnlen(ofn.lpstrFile, ofn.nMaxFile));
        const size_t sep = LastSeparator(strFile);
        if (sep != std::wstring::npos)
            strFolder = strFile.substr(0, sep + 1);
        m_strNameText = sep == std::wstring::npos ? strFile : strFile.substr(sep + 1);
        m_strNameBox = m_strNameText;
    }
    if (strFolder.empty() && ofn.lpstrInitialDir != nullptr)
        strFolder = ofn.lpstrInitialDir;
    // The last folder counts only when the caller gave no name; a bare name without a folder falls
    // through to the process's folder.
    if (strFolder.empty() && m_strNameText.empty())
        strFolder = strLastFolder;
    if (strFolder.empty())
        strFolder = strCurrentDir;
    // A relative folder is read against the process's folder, as the system reads it.
    m_strInitialFolder = MakeFullPath(strCurrentDir.empty() ? std::wstring(L"/") : strCurrentDir, strFolder);
    // MakeFullPath returns at least "/", so back() has a character to read.
    if (m_strInitialFolder.back() != L'/')
        m_strInitialFolder.push_back(L'/');
}

// An empty folder stays empty instead of turning into the root; anything else gets the separator
// that the appending code depends on.
void CVizoFilePaneCore::SetCurrentFolder(const std::wstring& strFolder)
{
    m_strCurrentFolder = strFolder;
    if (!m_strCurrentFolder.empty() && !IsSeparator(m_strCurrentFolder.back()))
        m_strCurrentFolder.push_back(L'/');
}

// Works on the text alone, without asking the disk. A name that starts with a separator replaces
// the folder; otherwise "/a/b/" with "../c" becomes "/a/c", since ".." removes "b".
std::wstring CVizoFilePaneCore::MakeFullPath(const std::wstring& strFolder, const std::wstring& strName)
{
    std::wstring strIn = (!strName.empty() && IsSeparator(strName.front())) ? strName : strFolder + L"/" + strName;
    // A trailing separator on the name survives into the result, and an empty name means the
    // folder itself, so it ends in "/" too.
    const bool bTrailing = !strName.empty() ? IsSeparator(strName.back()) : true;
    std::vector<std::wstring> parts;
    size_t pos = 0;
    // The bound includes size() so that a last part is handled like the others; after a trailing
    // separator it yields one empty part, which is skipped.
    while (pos <= strIn.size()) {
        size_t end = strIn.find_first_of(L"/\\", pos);
        if (end == std::wstring::npos)
            end = strIn.size();
        std::wstring part = strIn.substr(pos, end - pos);
        if (part == L"..") {
            // A ".." with nothing left to remove is ignored, so "/../x" gives "/x".
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(std::move(part));
        }
        pos = end + 1;
    }
    std::wstring strOut;
    for (const std::wstring& part : parts)
        strOut += L"/" + part;
    if (strOut.empty() || bTrailing)
        strOut.push_back(L'/');
    return strOut;
}

// One file is shown bare, several are quoted and separated by spaces, as in "a.txt" "b.txt";
// folders are left out, though they count towards the limit. ValidateAndStore compares the box
// with this text to see whether it still shows the selection, so the format must be the same for
// both uses.
std::wstring CVizoFilePaneCore::GetNameBoxTextFor(const std::vector<CVizoFilePaneView::Item>& selected)
{
    if (selected.size() > kMaxNamesInBox)
        return {};
    std::vector<const std::wstring*> names;
    for (const CVizoFilePaneView::Item& item : selected)
        if (!item.bFolder)
            names.push_back(&item.strName);
    if (names.size() == 1)
        return *names.front();
    std::wstring str;
    for (const std::wstring* pName : names) {
        if (!str.empty())
            str.push_back(L' ');
        str += L"\"" + *pName + L"\"";
    }
    return str;
}

// Picks a name but creates nothing: "New folder", then "New folder (1)" up to "New folder (99)".
// An empty answer means all of them are taken, and the caller has to handle it.
std::wstring CVizoFilePaneCore::GetNewFolderName(CVizoFileDialogFileSystem& fs, const std::wstring& strFolder)
{
    std::wstring strBase = strFolder;
    if (strBase.empty() || !IsSeparator(strBase.back()))
        strBase.push_back(L'/');
    const std::wstring strName = L"New folder";
    if (fs.GetAttributes(strBase + strName) == INVALID_FILE_ATTRIBUTES)
        return strName;
    for (int n = 1; n <= 99; ++n) {
        const std::wstring strNumbered = strName + L" (" + std::to_wstring(n) + L")";
        if (fs.GetAttributes(strBase + strNumbered) == INVALID_FILE_ATTRIBUTES)
            return strNumbered;
    }
    return {};
}

std::wstring CVizoFilePaneCore::GetFolderDisplayName(const std::wstring& strPath, bool bParent)
{
    std::wstring str = strPath;
    // Without this, "/a/b/" would give an empty last part instead of "b".
    while (!str.empty() && IsSeparator(str.back()))
        str.pop_back();
    if (bParent) {
        const size_t sep = LastSeparator(str);
        if (sep == std::wstring::npos)
            return {};
        // Cutting at the separator leaves the parent path: "/a/b" becomes "/a" and shows "a". For
        // "/a" nothing remains, so a parent that is the root has an empty name.
        str.erase(sep);
    }
    const size_t sep = LastSeparator(str);
    return sep == std::wstring::npos ? str : str.substr(sep + 1);
}

bool CVizoFilePaneCore::GetToolTipFolderName(UINT nCommand, std::wstring& strName) const
{
    const CVizoFileDialogHistory::Entry* pEntry = nullptr;
    switch (nCommand) {
    case kCmdRefresh:
        strName = GetFolderDisplayName(m_strCurrentFolder, false);
        return true;
    case kCmdUp:
        strName = GetFolderDisplayName(m_strCurrentFolder, true);
        // An empty name means that the parent is the root or that there is none, and then no
        // tooltip text is given.
        return !strName.empty();
    case kCmdBack:
        pEntry = m_history.GetPrevious();
        break;
    case kCmdForward:
        pEntry = m_history.GetNext();
        break;
    default:
        return false;
    }
    if (pEntry == nullptr)
        return false;
    strName = GetFolderDisplayName(pEntry->strPath, false);
    return true;
}

void CVizoFilePaneCore::OpenFolder(CVizoFilePaneView& view, const std::wstring& strPath)
{
    // The name is cleared only after the folder was really selected, so a failed attempt leaves
    // the typed text for correction. Both strings go together, because ValidateAndStore prefers
    // m_strNameText over the box.
    if (view.SelectFolder(strPath)) {
        m_strNameBox.clear();
        m_strNameText.clear();
        view.SetNameBoxText(m_strNameBox);
    }
}

// The order of the cases matters: each one returns or narrows what the next may assume. Stay means
// there is no accepted result; the record is written in StoreSelection and StoreResult, not here.
CVizoFilePaneCore::OkResult CVizoFilePaneCore::ValidateAndStore(CVizoFilePaneView& view,
                                                                CVizoFileDialogFileSystem& fs, OPENFILENAMEW& ofn)
{
    // Taken before any call that may change the list, so the later comparisons see the selection
    // as it was when OK was pressed.
    const std::vector<CVizoFilePaneView::Item> selected = view.GetSelectedItems();

    // 3. The name: the one taken from the list, else the box's text.
    std::wstring strName = m_strNameText.empty() ? m_strNameBox : m_strNameText;
    if (strName.empty()) {
        // OK on an empty box takes back a typed filter.
        if (view.HasTypedFilter())
            view.SetTypedFilter({}, true);
        return OkResult::Stay;
    }
    // Several files chosen in the list and the box still showing them: the
    // result is the selection (the quoted names are no path).
    if ((m_dwFlags & OFN_ALLOWMULTISELECT) && selected.size() >= 2 && m_strNameText.empty() &&
        m_strNameBox == GetNameBoxTextFor(selected))
        return StoreSelection(view, fs, ofn, selected);
    // A path never holds a NUL: the file system would see a shorter name.
    if (strName.find(L'\0') != std::wstring::npos) {
        view.ShowMessage(IDS_VIZO_FILEDLG_FILE_NOT_FOUND, strName.substr(0, strName.find(L'\0')),
                         MB_OK | MB_ICONEXCLAMATION);
        return OkResult::Stay;
    }

    // 4. Up one folder.
    if (strName == L".." && !view.IsListAtDesktop()) {
        // At the desktop ".." is not caught here; it goes on to step 6, where MakeFullPath
        // resolves it as text.
        m_strNameBox.clear();
        m_strNameText.clear();
        view.SetNameBoxText(m_strNameBox);
        view.GoUp();
        return OkResult::Stay;
    }

    // 5. A wildcard filters the list, in the current folder or the one named before it.
    if (CVizoFileDialogFilters::HasWildcard(strName)) {
        const size_t sep = LastSeparator(strName);
        if (sep == std::wstring::npos) {
            // A bare pattern such as "*.txt" stays in the box and filters the folder shown.
            view.SetTypedFilter(strName, true);
            return OkResult::Stay;
        }
        const std::wstring strPattern = strName.substr(sep + 1);
        if (CVizoFileDialogFilters::HasWildcard(strPattern)) {
            view.SetTypedFilter(strPattern, false);
            view.SelectFolder(MakeFullPath(m_strCurrentFolder, strName.substr(0, sep + 1)));
        }
        m_strNameBox.clear();
        m_strNameText.clear();
        view.SetNameBoxText(m_strNameBox);
        view.SetTypedFilter({}, false);
        return OkResult::Stay;
    }

    // 6. The full path. Relative names (with or without a separator) are
    // read against the folder shown, never the process's folder.
    view.SetTypedFilter({}, false);
    std::wstring strPath;
    if (strName.find_first_of(L"/\\") == std::wstring::npos && selected.size() == 1 &&
        selected.front().strName == strName)
        strPath = m_strCurrentFolder + strName;
    else
        strPath = MakeFullPath(m_strCurrentFolder, strName);
    // "docs/" becomes "/cur/docs" for the lookup; the size test keeps the root "/" from becoming
    // empty.
    if (IsSeparator(strName.back()) && strPath.size() > 1)
        strPath.pop_back(); // the trailing "/" is told apart below, through strName

    // 7. What is there.
    DWORD dwAttrs = fs.GetAttributes(strPath);
    if (dwAttrs != INVALID_FILE_ATTRIBUTES && (dwAttrs & FILE_ATTRIBUTE_DIRECTORY)) {
        OpenFolder(view, strPath);
        return OkResult::Stay;
    }
    bool bExists = dwAttrs != INVALID_FILE_ATTRIBUTES;
    if (bExists) {
        std::wstring strTarget;
        // Only an absolute target stands for the link; anything else leaves the link itself.
        if (!(m_dwFlags & OFN_NODEREFERENCELINKS) && m_bShellManager && fs.ResolveShortcut(strPath, strTarget) &&
            !strTarget.empty() && strTarget.front() == L'/' && strTarget.find(L'\0') == std::wstring::npos) {
            const DWORD dwTarget = fs.GetAttributes(strTarget);
            if (dwTarget != INVALID_FILE_ATTRIBUTES && (dwTarget & FILE_ATTRIBUTE_DIRECTORY)) {
                OpenFolder(view, strTarget);
                return OkResult::Stay;
            }
            // A target that does not exist leaves path and attributes of the link, which is then
            // the result itself. Otherwise both change together, because the read-only check below
            // must look at the file being returned.
            if (dwTarget != INVALID_FILE_ATTRIBUTES) {
                strPath = strTarget;
                dwAttrs = dwTarget;
            }
        }
    } else {
        // A name ending in a separator asks for a folder; when nothing is there, it must not
        // become a file name or get an extension.
        if (IsSeparator(strName.back()))
            return OkResult::Stay;
        const size_t sep = LastSeparator(strPath);
        const std::wstring strLast = strPath.substr(sep == std::wstring::npos ? 0 : sep + 1);
        // The extension goes onto a name, never onto the root folder.
        if (!strLast.empty() && strLast.find(L'.') == std::wstring::npos && m_bHasDefExt) {
            const std::wstring strExt = m_filters.GetDefaultExtension(m_nSelectedType, m_strDefExt);
            if (!strExt.empty()) {
                // "report" with the extension "txt" becomes "report.txt", but only if "report"
                // itself does not exist; "report.v2" already has a dot and is left alone.
                strPath += L"." + strExt;
                // The path has changed, so it is looked up again: the existence, overwrite and
                // read-only checks have to concern the final name.
                dwAttrs = fs.GetAttributes(strPath);
                if (dwAttrs != INVALID_FILE_ATTRIBUTES && (dwAttrs & FILE_ATTRIBUTE_DIRECTORY)) {
                    OpenFolder(view, strPath);
                    return OkResult::Stay;
                }
                bExists = dwAttrs != INVALID_FILE_ATTRIBUTES;
            }
        }
    }
    // INVALID_FILE_ATTRIBUTES has all bits set and would pass for read-only without the bExists
    // test.
    const bool bReadOnly = bExists && (dwAttrs & FILE_ATTRIBUTE_READONLY);

    // 8. The checks.
    if (m_bOpen && !bExists && (m_dwFlags & OFN_FILEMUSTEXIST)) {
        view.ShowMessage(IDS_VIZO_FILEDLG_FILE_NOT_FOUND, strPath, MB_OK | MB_ICONEXCLAMATION);
        return OkResult::Stay;
    }
    if (!m_bOpen && bExists) {
        if ((m_dwFlags & OFN_OVERWRITEPROMPT) &&
            view.ShowMessage(IDS_VIZO_FILEDLG_REPLACE, strPath, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return OkResult::Stay;
        // Applies whether or not the overwrite prompt was asked for, and after it, so a yes there
        // does not override a read-only file.
        if (bReadOnly) {
            view.ShowMessage(IDS_VIZO_FILEDLG_READ_ONLY, strPath, MB_OK | MB_ICONEXCLAMATION);
            return OkResult::Stay;
        }
    }

    // 9. The result.
    return StoreResult(ofn, strPath, nullptr);
}

CVizoFilePaneCore::OkResult CVizoFilePaneCore::StoreSelection(CVizoFilePaneView& view,
                                                              CVizoFileDialogFileSystem& fs, OPENFILENAMEW& ofn,
                                                              const std::vector<CVizoFilePaneView::Item>& selected)
{
    // A folder among them is opened instead.
    for (const CVizoFilePaneView::Item& item : selected) {
        if (item.bFolder) {
            // The caller's buffer is emptied so that it holds no earlier name while the dialog
            // goes on in the folder.
            if (ofn.lpstrFile != nullptr && ofn.nMaxFile > 0)
                ofn.lpstrFile[0] = L'\0';
            OpenFolder(view, m_strCurrentFolder + item.strName);
            return OkResult::Stay;
        }
    }
    for (const CVizoFilePaneView::Item& item : selected) {
        const std::wstring strPath = m_strCurrentFolder + item.strName;
        if (m_bOpen && (m_dwFlags & OFN_FILEMUSTEXIST) && fs.GetAttributes(strPath) == INVALID_FILE_ATTRIBUTES) {
            view.ShowMessage(IDS_VIZO_FILEDLG_FILE_NOT_FOUND, strPath, MB_OK | MB_ICONEXCLAMATION);
            return OkResult::Stay;
        }
    }
    // The first item supplies the path, title and extension kept in the members, while the buffer
    // receives the whole list.
    return StoreResult(ofn, m_strCurrentFolder + selected.front().strName, &selected);
}

CVizoFilePaneCore::OkResult CVizoFilePaneCore::StoreResult(OPENFILENAMEW& ofn, const std::wstring& strPath,
                                                           const std::vector<CVizoFilePaneView::Item>* pMulti)
{
    // The whole result, terminators included, or nothing: a cut path would
    // name another file.
    std::wstring strBuffer;
    WORD nFileOffset = 0, nFileExtension = 0;
    const size_t sep = LastSeparator(strPath);
    const std::wstring strFileName = strPath.substr(sep + 1);
    const size_t dot = strFileName.rfind(L'.');
    if (pMulti != nullptr) {
        // The folder comes first, then each name, all NUL-ended: "/a/" with x.txt and y.txt takes
        // 16 characters, and the NUL added at the end makes 17. nFileOffset is 4, the start of the
        // first name; nFileExtension stays 0.
        strBuffer = m_strCurrentFolder;
        strBuffer.push_back(L'\0');
        nFileOffset = ToOffset(strBuffer.size());
        for (const CVizoFilePaneView::Item& item : *pMulti) {
            strBuffer += item.strName;
            strBuffer.push_back(L'\0');
        }
    } else {
        strBuffer = strPath;
        // For "/a/b.txt" the separator is at 2, so the name starts at 3 and the extension at 5. A
        // name without a dot leaves nFileExtension at 0.
        nFileOffset = ToOffset(sep + 1);
        if (dot != std::wstring::npos)
            nFileExtension = ToOffset(sep + 1 + dot + 1);
        // A caller that allows several files reads a list up to a double NUL, so a single result
        // needs the second one too.
        if (m_dwFlags & OFN_ALLOWMULTISELECT)
            strBuffer.push_back(L'\0');
    }
    if (ofn.lpstrFile != nullptr) {
        const size_t nNeeded = strBuffer.size() + 1;
        if (nNeeded > ofn.nMaxFile) {
            // As the platform's dialog: the first character tells the size needed.
            if (ofn.nMaxFile > 0)
                ofn.lpstrFile[0] = static_cast<wchar_t>(std::min<size_t>(nNeeded, 0xFFFF));
            // Leaves before the offsets and the members are set, so they keep the values of the
            // last accepted result.
            return OkResult::BufferTooSmall;
        }
        std::copy(strBuffer.begin(), strBuffer.end(), ofn.lpstrFile);
        ofn.lpstrFile[strBuffer.size()] = L'\0';
        ofn.nFileOffset = nFileOffset;
        ofn.nFileExtension = nFileExtension;
    }
    // Also reached when the caller passed no file buffer; the result is then available through
    // these members.
    m_strPathName = strPath;
    m_strFileName = strFileName;
    // The split is at the last dot: "a.tar.gz" has the title "a.tar" and the extension "gz".
    m_strTitle = dot == std::wstring::npos ? strFileName : strFileName.substr(0, dot);
    m_strExt = dot == std::wstring::npos ? std::wstring() : strFileName.substr(dot + 1);
    if (ofn.lpstrFileTitle != nullptr && ofn.nMaxFileTitle > 0) {
        // Unlike the path, the title may be cut to fit. The test for nMaxFileTitle above keeps the
        // subtraction from wrapping below zero.
        const size_t n = std::min<size_t>(m_strTitle.size(), ofn.nMaxFileTitle - 1);
        std::copy_n(m_strTitle.begin(), n, ofn.lpstrFileTitle);
        ofn.lpstrFileTitle[n] = L'\0';
    }
    // The record counts filters from 1, the core from 0. With a single filter or none the caller's
    // index is left as it was.
    if (m_filters.GetCount() > 1 && m_filters.IsValidIndex(m_nSelectedType))
        ofn.nFilterIndex = static_cast<DWORD>(m_nSelectedType) + 1;
    m_strLastFolder = m_strCurrentFolder;
    return OkResult::Accept;
}
