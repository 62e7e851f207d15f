/*
 * Turns a path specification into the sorted names of a folder and carries the dialog helpers that
 * show such listings in list and combo boxes. List splits the specification into folder and
 * pattern, reads the folder and filters each entry by attributes and Match. DirList runs it first
 * to check and resolve the path, stores the folder with the list box, and then has the control
 * fill itself. DirSelect goes the other way and turns the selected entry back into a path piece.
 * The list box keeps the current folder between calls, which is how relative paths continue from
 * the last one shown.
 */
#include "DirListing.h"

#include "ControlDefs.h"
#include "FileApi.h"
#include "ListBoxControl.h"

#include <cwchar>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

// Compares the whole name, not a part of it, and upper and lower case differ.
bool CDirListing::Match(const std::wstring& pattern, const std::wstring& name)
{
    if (pattern == L"*.*" || pattern == L"*")
        return true;
    // Iterative wildcard match with one back-tracking point per '*'.
    size_t p = 0, n = 0, star = std::wstring::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            // The star first stands for nothing; its place and the name position are kept so that
            // the match can come back and let it take more.
            star = p++;
            mark = n;
        } else if (star != std::wstring::npos) {
            // On a mismatch the last star swallows one more character. With "*ab" and "aab", 'b'
            // fails against the second 'a', so the match restarts at name position 1 and succeeds.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up; only stars may remain, since they can match nothing.
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

bool CDirListing::List(const std::wstring& spec, UINT attrs, const std::wstring& base, std::vector<std::wstring>& names,
                       std::wstring* folderOut, std::wstring* patternOut)
{
    names.clear();
    std::string native = PlatformNativePath(spec.c_str());
    std::error_code ec;
    fs::path basePath = base.empty() ? fs::current_path(ec) : fs::path(PlatformNativePath(base.c_str()));
    if (ec)
        return false;
    // A folder alone lists everything in it; otherwise the last part is the pattern.
    fs::path folder;
    std::string pattern = "*";
    const fs::path given(native.empty() ? std::string(".") : native);
    const fs::path full = given.is_absolute() ? given : basePath / given;
    // A specification without wildcards is a folder only if one exists: "src" lists everything in
    // src when it is a directory, and otherwise looks for the name "src" in the base folder.
    if (!native.empty() && native.find_first_of("*?") == std::string::npos && fs::is_directory(full, ec)) {
        folder = full;
    } else {
        folder = full.parent_path();
        std::string leaf = full.filename().string();
        if (!leaf.empty())
            pattern.swap(leaf);
    }
    // Resolves ".." and symbolic links, so the folder reported is the real one and the root test
    // further down compares a normalised path.
    folder = fs::weakly_canonical(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return false;
    const std::wstring wpattern = PlatformWidePath(pattern);

    std::vector<std::wstring> files, dirs;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return false;
    const bool exclusive = (attrs & DDL_EXCLUSIVE) != 0;
    // A read error part way ends the loop, and the names gathered so far still make up the answer.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string leaf = it->path().filename().string();
        const std::wstring wleaf = PlatformWidePath(leaf);
        // Names starting with a dot are the hidden ones here.
        const bool hidden = !leaf.empty() && leaf[0] == '.';
        if (hidden && !(attrs & DDL_HIDDEN))
            continue;
        // A separate error code, so that one entry that cannot be examined is skipped without
        // ending the listing.
        std::error_code e2;
        if (it->is_directory(e2)) {
            // Folders follow the pattern too; "*.*" lists them all.
            if ((attrs & DDL_DIRECTORY) && Match(wpattern, wleaf))
                dirs.push_back(L"[" + wleaf + L"]");
            continue;
        }
        if (!it->is_regular_file(e2) || !Match(wpattern, wleaf))
            continue;
        // Read-only means that this process may not write the file, whatever the reason.
        const bool readOnly = ::access(it->path().c_str(), W_OK) != 0;
        if (readOnly && !(attrs & DDL_READONLY))
            continue;
        // DDL_EXCLUSIVE keeps only the kinds named: plain files need none.
        if (exclusive && !((readOnly && (attrs & DDL_READONLY)) || (hidden && (attrs & DDL_HIDDEN))))
            continue;
        files.push_back(wleaf);
    }
    std::sort(files.begin(), files.end());
    std::sort(dirs.begin(), dirs.end());
    // Added after the sort so that it leads the folders. It obeys the pattern as well: "*" shows
    // it, "*.txt" does not, and the root folder has none.
    if ((attrs & DDL_DIRECTORY) && folder.has_parent_path() && folder != folder.root_path() && Match(wpattern, L".."))
        dirs.insert(dirs.begin(), L"[..]");
    names = std::move(files);
    names.insert(names.end(), dirs.begin(), dirs.end());
    if (folderOut)
        *folderOut = PlatformWidePath(folder.string());
    if (patternOut)
        *patternOut = wpattern;
    return true;
}

// ---- the dialog helpers over LB_DIR / CB_DIR ----

namespace {

// The list box that holds the names: the control itself, or a combo's list.
HWND NamesList(HWND ctrl, bool bCombo)
{
    if (!ctrl || !bCombo)
        return ctrl;
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(ctrl, &info) ? info.hwndList : nullptr;
}

// Nothing in the dialog changes until List has succeeded, so a bad path leaves the control, the
// static and the caller's buffer as they were.
int DirList(HWND hDlg, LPWSTR lpPathSpec, int idCtrl, int idStatic, UINT type, bool bCombo)
{
    // An id of 0 means that there is no list to fill; the path is still resolved for the static
    // and the buffer.
    HWND ctrl = idCtrl ? GetDlgItem(hDlg, idCtrl) : nullptr;
    if (idCtrl && !ctrl)
        return FALSE;
    HWND list = NamesList(ctrl, bCombo);
    std::wstring base;
    if (list)
        if (const auto* b = reinterpret_cast<const wchar_t*>(SendMessageW(list, CListBoxControl::DirBaseMessage(), FALSE, 0)))
            base = b;
    const std::wstring spec = lpPathSpec && *lpPathSpec ? lpPathSpec : L"*";
    std::vector<std::wstring> names;
    std::wstring folder, pattern;
    if (!CDirListing::List(spec, type, base, names, &folder, &pattern))
        return FALSE;
    if (list) {
        // Later relative paths start here, as they would after a change of folder.
        SendMessageW(list, CListBoxControl::DirBaseMessage(), TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
        SendMessageW(ctrl, bCombo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
        // The message carries the pattern without its folder, which is why the folder had to be
        // stored in the list first.
        SendMessageW(ctrl, bCombo ? CB_DIR : LB_DIR, type, reinterpret_cast<LPARAM>(pattern.c_str()));
    }
    if (idStatic)
        if (HWND path = GetDlgItem(hDlg, idStatic))
            SetWindowTextW(path, folder.c_str());
    // The caller's buffer keeps the pattern alone; it is never longer than what was there.
    if (lpPathSpec && *lpPathSpec && pattern.size() <= wcslen(lpPathSpec)) {
        pattern.copy(lpPathSpec, pattern.size());
        lpPathSpec[pattern.size()] = 0;
    }
    return TRUE;
}

BOOL DirSelect(HWND hDlg, LPWSTR out, int cch, int idCtrl, bool bCombo)
{
    // Emptied first, so that each early return leaves the caller an empty string.
    if (out && cch > 0)
        out[0] = 0;
    HWND ctrl = GetDlgItem(hDlg, idCtrl);
    if (!ctrl)
        return FALSE;
    const LRESULT sel = SendMessageW(ctrl, bCombo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    if (sel < 0)
        return FALSE;
    const LRESULT len = SendMessageW(ctrl, bCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
    if (len < 0)
        return FALSE;
    // The extra element is room for the terminator that the control writes; the resize then cuts
    // the string to the count the control reports.
    std::wstring text(static_cast<size_t>(len) + 1, L'\0');
    text.resize(static_cast<size_t>(std::max<LRESULT>(0, SendMessageW(ctrl, bCombo ? CB_GETLBTEXT : LB_GETTEXT,
                                                                      static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data())))));
    const bool folder = text.size() >= 2 && text.front() == L'[' && text.back() == L']';
    if (folder)
        text = text.substr(1, text.size() - 2) + L"/";
    if (out && cch > 0) {
        // "[src]" has become "src/" by now and needs a cchOut of 5; with 4 the caller gets "src",
        // still with the answer TRUE.
        const size_t n = std::min(text.size(), static_cast<size_t>(cch) - 1);
        text.copy(out, n);
        out[n] = 0;
    }
    return folder ? TRUE : FALSE;
}

} // namespace

int DlgDirListW(HWND hDlg, LPWSTR lpPathSpec, int nIDListBox, int nIDStaticPath, UINT uFileType)
{
    return DirList(hDlg, lpPathSpec, nIDListBox, nIDStaticPath, uFileType, false);
}

int DlgDirListComboBoxW(HWND hDlg, LPWSTR lpPathSpec, int nIDComboBox, int nIDStaticPath, UINT uFiletype)
{
    return DirList(hDlg, lpPathSpec, nIDComboBox, nIDStaticPath, uFiletype, true);
}

BOOL DlgDirSelectExW(HWND hwndDlg, LPWSTR lpString, int chCount, int idListBox)
{
    return DirSelect(hwndDlg, lpString, chCount, idListBox, false);
}

BOOL DlgDirSelectComboBoxExW(HWND hwndDlg, LPWSTR lpString, int cchOut, int idComboBox)
{
    return DirSelect(hwndDlg, lpString, cchOut, idComboBox, true);
}
