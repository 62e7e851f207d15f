/*
 * Runs the open, save and folder-browsing dialogs as one dialog built in code from an
 * OPENFILENAMEW record. DoModal checks the record and lays out the controls; OnInitDialog picks a
 * starting folder and calls Navigate, which reads a folder into m_entries and fills the list. List
 * rows carry indexes into m_entries, so the list must be refilled whenever that vector is
 * replaced. Typed or chosen names go through Accept or AcceptFolder, are checked, and end in
 * StoreResult, which writes the caller's buffers, or in m_strFolderResult. GetOpenFileNameW and
 * GetSaveFileNameW wrap the same class.
 */
#include "FileDialog.h"

#include "DialogIndirect.h"

#include "FileApi.h"
#include "LocaleFormat.h"
#include "MessageBox.h"
#include "ShellApi.h"
#include "SystemTime.h"
#include "Utf16.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <mutex>

#include <dirent.h>
#include <sys/stat.h>

// Both combo boxes send CBN_SELCHANGE and CBN_SELENDOK to one handler. The handlers ignore a call
// while the list is dropped, so moving through an open list does not read a folder at every step.
IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CDialog)
    ON_BN_CLICKED(AFX_IDC_FILE_UP, OnUp)
    ON_CONTROL_RANGE(BN_CLICKED, AFX_IDC_FILE_PLACE_HOME, AFX_IDC_FILE_PLACE_ROOT, OnPlace)
    ON_BN_CLICKED(AFX_IDC_FILE_NEWFOLDER, OnNewFolder)
    ON_CONTROL(LBN_SELCHANGE, AFX_IDC_FILE_LIST, OnListSelChange)
    ON_CONTROL(LBN_DBLCLK, AFX_IDC_FILE_LIST, OnListDblClk)
    ON_CONTROL(CBN_SELCHANGE, AFX_IDC_FILE_FOLDER, OnFolderSelChange)
    ON_CONTROL(CBN_SELENDOK, AFX_IDC_FILE_FOLDER, OnFolderSelChange)
    ON_CONTROL(CBN_SELCHANGE, AFX_IDC_FILE_TYPE, OnTypeSelChange)
    ON_CONTROL(CBN_SELENDOK, AFX_IDC_FILE_TYPE, OnTypeSelChange)
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The folder the last file dialog of this process showed: the next one
// starts there when its caller names none. Dialogs may run on several
// user-interface threads.
std::mutex g_lastFolderLock;
std::wstring g_strLastFolder;

// Returns a copy made under the lock, so the caller can use it while another thread stores a new
// folder.
std::wstring LastFolder()
{
    std::lock_guard<std::mutex> lock(g_lastFolderLock);
    return g_strLastFolder;
}

void SetLastFolder(const std::wstring& strFolder)
{
    std::lock_guard<std::mutex> lock(g_lastFolderLock);
    g_strLastFolder = strFolder;
}

// Works one character at a time with the C library's current locale. It serves the sort keys in
// Navigate and the extension comparison in StoreResult.
std::wstring Lower(std::wstring s)
{
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}

// Removes spaces and tabs at both ends and keeps those inside: "  a b " becomes "a b". Text of
// blanks alone becomes empty, which callers take as nothing typed.
std::wstring Trim(const std::wstring& s)
{
    const size_t first = s.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return std::wstring();
    const size_t last = s.find_last_not_of(L" \t");
    return s.substr(first, last - first + 1);
}

bool HasWildcard(const std::wstring& s)
{
    return s.find_first_of(L"*?") != std::wstring::npos;
}

// Absolute, '.' and '..' resolved, no trailing '/' (but "/" itself).
std::wstring Normalise(const std::wstring& path)
{
    // The extra 4096 leaves room for the current folder put before a relative path. A result as
    // large as the buffer means it did not fit, and then the path comes back unchanged, as it does
    // on failure.
    std::vector<wchar_t> buf(path.size() + 4096);
    const DWORD n = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
    if (n == 0 || n >= buf.size())
        return path;
    return std::wstring(buf.data(), n);
}

// An absolute name wins over the folder: "/home/a" with "/etc" gives "/etc". Accept and
// GetNextPathName rely on this to take full paths among plain names. The root case avoids a double
// slash: "/" with "etc" gives "/etc".
std::wstring Join(const std::wstring& folder, const std::wstring& name)
{
    if (!name.empty() && name[0] == L'/')
        return name;
    return folder == L"/" ? L"/" + name : folder + L"/" + name;
}

// "/home/a" gives "/home", "/home" gives "/", and the root is its own parent. A name without a
// slash also gives "/".
std::wstring ParentOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'/');
    if (slash == std::wstring::npos || slash == 0)
        return L"/";
    return path.substr(0, slash);
}

// "/home/a.txt" gives "a.txt"; a path that ends in a slash gives an empty name.
std::wstring LeafOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring CurrentDirectory()
{
    std::vector<wchar_t> buf(4096);
    const DWORD n = ::GetCurrentDirectoryW(static_cast<DWORD>(buf.size()), buf.data());
    // A current folder that cannot be read, or does not fit the buffer, is replaced by the root,
    // so the dialog still has somewhere to start.
    return n == 0 || n >= buf.size() ? std::wstring(L"/") : std::wstring(buf.data(), n);
}

bool IsFolder(const std::wstring& path)
{
    const DWORD a = ::GetFileAttributesW(path.c_str());
    // A path whose attributes cannot be read counts as no folder, so callers need no separate test
    // that it exists.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

constexpr wchar_t kReplacementChar = 0xFFFD;

// The home folder, for "~" and the places.
std::wstring HomeFolder()
{
    wchar_t buf[MAX_PATH] = {};
    return ::SHGetSpecialFolderPathW(nullptr, buf, CSIDL_PROFILE, FALSE) ? std::wstring(buf) : std::wstring(L"/");
}

// "~" and "~/rest" name the home folder; "~user" stays a plain name.
std::wstring ExpandHome(const std::wstring& name)
{
    if (name == L"~")
        return HomeFolder();
    // With the home folder "/home/a", "~/docs" drops its first two characters and gives
    // "/home/a/docs".
    if (name.size() >= 2 && name[0] == L'~' && name[1] == L'/')
        return Join(HomeFolder(), name.substr(2));
    return name;
}

// Control characters (a line break in a name, say) drawn as their visible
// pictures, so that a row stays one line and shows what is there.
std::wstring Shown(const std::wstring& name)
{
    std::wstring out = name;
    for (wchar_t& c : out) {
        // A line feed, 0x0A, becomes U+240A. Delete lies outside that run and has its own picture,
        // U+2421. Each character is replaced by one character; RealName finds the entry again from
        // this form.
        if (c < 0x20)
            c = static_cast<wchar_t>(0x2400 + c);
        else if (c == 0x7F)
            c = 0x2421;
    }
    return out;
}

// The file system's limits, in bytes of the stored name: 255 a component,
// 4095 a path.
bool TooLong(const std::wstring& path)
{
    // Bytes count here, not characters: a name of 100 characters that take three bytes each is 300
    // bytes long and is refused, although it looks short.
    if (PlatformWideToUtf8(path).size() > 4095)
        return true;
    size_t i = 0;
    while (i < path.size()) {
        size_t slash = path.find(L'/', i);
        if (slash == std::wstring::npos)
            slash = path.size();
        if (PlatformWideToUtf8(std::wstring_view(path).substr(i, slash - i)).size() > 255)
            return true;
        // Steps over the slash. The empty piece before a leading slash measures 0 and passes.
        i = slash + 1;
    }
    return false;
}

std::vector<std::wstring> SplitPatterns(const std::wstring& patterns)
{
    std::vector<std::wstring> out;
    size_t i = 0;
    // The test includes the end position so that the last piece is handled like the others; the
    // step past it then ends the loop. "*.txt; *.md;" gives "*.txt" and "*.md", as blank pieces
    // are dropped.
    while (i <= patterns.size()) {
        size_t semi = patterns.find(L';', i);
        if (semi == std::wstring::npos)
            semi = patterns.size();
        std::wstring p = Trim(patterns.substr(i, semi - i));
        if (!p.empty())
            out.push_back(p);
        i = semi + 1;
    }
    return out;
}

// `"a.txt" "b.txt"` gives both names; text without quotes is one name.
std::vector<std::wstring> SplitNames(const std::wstring& text)
{
    if (text.find(L'"') == std::wstring::npos)
        return {text};
    std::vector<std::wstring> names;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find(L'"', i);
        if (open == std::wstring::npos) {
            // Unquoted text after the last quoted name counts as one more name, blanks inside
            // included.
            std::wstring rest = Trim(text.substr(i));
            if (!rest.empty())
                names.push_back(rest);
            break;
        }
        // Text between quoted parts is kept as a name too: a.txt "b c.txt" d gives "a.txt", "b
        // c.txt" and "d".
        std::wstring before = Trim(text.substr(i, open - i));
        if (!before.empty())
            names.push_back(before);
        // A missing closing quote lets the name run to the end of the text.
        size_t close = text.find(L'"', open + 1);
        if (close == std::wstring::npos)
            close = text.size();
        std::wstring name = text.substr(open + 1, close - open - 1);
        if (!name.empty())
            names.push_back(name);
        i = close + 1;
    }
    return names;
}

// The filter as "\0"-separated pairs; an empty description ends it.
std::vector<std::pair<std::wstring, std::wstring>> ParseFilter(LPCWSTR lpszFilter)
{
    std::vector<std::pair<std::wstring, std::wstring>> out;
    if (!lpszFilter)
        return out;
    const wchar_t* p = lpszFilter;
    // A filter is short; the bound only guards a buffer that lacks its end.
    for (int n = 0; *p && n < 1000; ++n) {
        std::wstring description = p;
        // Steps over the string and its terminator to the patterns; the same step after the
        // patterns leads to the next description, or to the empty one that ends the loop.
        p += description.size() + 1;
        std::wstring patterns = p;
        p += patterns.size() + 1;
        // A description without patterns is a malformed filter's tail:
        // it would list nothing, so it is left out.
        if (patterns.empty())
            break;
        // Patterns made of nothing but semicolons and blanks pass the test above yet would match
        // no file, so such a pair is left out as well.
        if (!SplitPatterns(patterns).empty())
            out.emplace_back(description, patterns);
    }
    return out;
}

} // namespace

// The record points into strings this object owns: file name, title, filter and default extension.
// They must not be resized while the record refers to them, or the pointers go stale.
// RunFileDialog later replaces the whole record with the caller's.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog)
{
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof(OPENFILENAMEW);
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_strFileName.assign(MAX_PATH, L'\0');
    // Copies at most MAX_PATH - 1 characters into a buffer filled with zeros, so a longer name is
    // cut but still terminated.
    if (lpszFileName)
        wcsncpy(m_strFileName.data(), lpszFileName, MAX_PATH - 1);
    m_ofn.lpstrFile = m_strFileName.data();
    m_ofn.nMaxFile = MAX_PATH;
    m_strFileTitle.assign(MAX_PATH, L'\0');
    m_ofn.lpstrFileTitle = m_strFileTitle.data();
    m_ofn.nMaxFileTitle = MAX_PATH;
    SetDefExt(lpszDefExt);
    if (lpszFilter) {
        // "Text (*.txt)|*.txt|All (*.*)|*.*||" becomes the "\0"-separated form.
        std::wstring filter = lpszFilter;
        std::replace(filter.begin(), filter.end(), L'|', L'\0');
        // Takes off whatever separators end the text, then adds exactly two: "A|*.a||" and "A|*.a"
        // both become A, zero, *.a, zero, zero. The second zero is the empty description at which
        // ParseFilter stops.
        while (!filter.empty() && filter.back() == L'\0')
            filter.pop_back();
        m_strFilter = filter;
        m_strFilter.push_back(L'\0');
        m_strFilter.push_back(L'\0');
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

// Null and an empty string differ. With null, DefaultExtension gives nothing at all; with an empty
// string it may still take the extension of the chosen file type.
void CFileDialog::SetDefExt(LPCTSTR lpszDefExt)
{
    m_strDefExt = lpszDefExt ? lpszDefExt : L"";
    m_ofn.lpstrDefExt = lpszDefExt ? m_strDefExt.c_str() : nullptr;
}

std::wstring CFileDialog::Caption() const
{
    if (m_ofn.lpstrTitle && *m_ofn.lpstrTitle)
        return m_ofn.lpstrTitle;
    return m_bOpenFileDialog ? L"Open" : L"Save As";
}

INT_PTR CFileDialog::DoModal()
{
    // A failure returns IDCANCEL just as a cancel does, and the common dialog error code is what
    // tells them apart. It is cleared first so that an old code is not taken for this run's.
    AfxSetCommDlgError(0);
    m_bResultReady = false;
    if (m_ofn.lStructSize != sizeof(OPENFILENAMEW)) {
        AfxSetCommDlgError(CDERR_STRUCTSIZE);
        return IDCANCEL;
    }
    // StoreResult writes into this buffer, and puts the needed size into its first character when
    // the result does not fit, so there must be at least one character.
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0) {
        AfxSetCommDlgError(CDERR_INITIALIZATION);
        return IDCANCEL;
    }
    m_filters = ParseFilter(m_ofn.lpstrFilter);

    // 1. The layout, in dialog units: the places on the left, the list and
    // the fields beside them.
    const bool bMulti = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0 && !m_bFolderMode;
    // The check box appears only when opening files and when the caller did not hide it.
    // OnInitDialog and StoreResult test whether the control exists instead of repeating this
    // condition.
    const bool bReadOnlyBox = m_bOpenFileDialog && !m_bFolderMode && !(m_ofn.Flags & OFN_HIDEREADONLY);
    const bool bPlaces = !(m_ofn.FlagsEx & OFN_EX_NOPLACESBAR);
    // A margin of 7, a place button of 46 and a gap of 7 make 60; without the places only the
    // margin is left.
    const int x0 = bPlaces ? 60 : 7; // where the list starts
    // A folder browser's instruction takes two lines above everything else.
    const bool bInstruction = m_bFolderMode && !m_strInstruction.empty();
    const int dy = bInstruction ? 22 : 0;
    // The width is the list's 266 units after x0 plus a margin of 7: 333 with the places, 280
    // without. The read-only box needs 12 more units of height, and an instruction moves
    // everything below it down by dy.
    RES_DIALOG_TEMPLATE t = AfxMakeDialogTemplate(Caption().c_str(), x0 + 273, (bReadOnlyBox ? 202 : 190) + dy);
    if (bInstruction)
        AfxAddDialogItem(t, L"Static", m_strInstruction.c_str(), SS_LEFT | SS_NOPREFIX, 7, 5, x0 + 259, 17,
                         AFX_IDC_FILE_INSTRUCTION);
    AfxAddDialogItem(t, L"Static", m_bOpenFileDialog || m_bFolderMode ? L"Look &in:" : L"Save &in:", SS_LEFT, 7, 9 + dy, 40, 8,
                     AFX_IDC_FILE_FOLDER_LABEL);
    AfxAddDialogItem(t, L"ComboBox", nullptr, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 50, 7 + dy, x0 + 173, 150,
                     AFX_IDC_FILE_FOLDER);
    // Up shows a picture; its text stays for the accessibility name and the tip.
    AfxAddDialogItem(t, L"Button", L"Up", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, x0 + 227, 6 + dy, 20, 14, AFX_IDC_FILE_UP);
    if (bPlaces) {
        // The buttons get consecutive ids from AFX_IDC_FILE_PLACE_HOME on, so the order of these
        // labels must stay that of the ids OnPlace switches on.
        const wchar_t* const places[] = {L"Ho&me", L"Doc&uments", L"Des&ktop", L"Root"};
        for (int i = 0; i < 4; ++i)
            AfxAddDialogItem(t, L"Button", places[i], BS_PUSHBUTTON | WS_TABSTOP, 7, 26 + dy + i * 18, 46, 14,
                             AFX_IDC_FILE_PLACE_HOME + i);
    }
    // The rows are drawn in OnDrawItem, but the list keeps the strings so that LB_GETTEXT can
    // return a name. It has no sort style: the rows keep the order Navigate gave the entries.
    AfxAddDialogItem(t, L"ListBox", nullptr,
                     LBS_NOTIFY | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
                         (bMulti ? LBS_EXTENDEDSEL : 0),
                     x0, 26 + dy, 266, 118, AFX_IDC_FILE_LIST);
    AfxAddDialogItem(t, L"Static", m_bFolderMode ? L"&Folder:" : L"File &name:", SS_LEFT, x0, 153 + dy, 50, 8,
                     AFX_IDC_FILE_NAME_LABEL);
    AfxAddDialogItem(t, L"Edit", nullptr, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, x0 + 53, 151 + dy, 160, 12,
                     AFX_IDC_FILE_NAME);
    // A folder browser has no file types; its button for a new folder, when wanted, stands in that
    // row instead.
    if (!m_bFolderMode) {
        AfxAddDialogItem(t, L"Static", L"Files of &type:", SS_LEFT, x0, 171 + dy, 50, 8, AFX_IDC_FILE_TYPE_LABEL);
        AfxAddDialogItem(t, L"ComboBox", nullptr, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x0 + 53, 169 + dy, 160, 100,
                         AFX_IDC_FILE_TYPE);
    } else if (m_bNewFolderButton) {
        AfxAddDialogItem(t, L"Button", L"Make &New Folder", BS_PUSHBUTTON | WS_TABSTOP, x0, 168 + dy, 80, 14,
                         AFX_IDC_FILE_NEWFOLDER);
    }
    AfxAddDialogItem(t, L"Button", m_bFolderMode ? L"OK" : m_bOpenFileDialog ? L"&Open" : L"&Save",
                     BS_DEFPUSHBUTTON | WS_TABSTOP, x0 + 219, 150 + dy, 47, 14, IDOK);
    if (bReadOnlyBox)
        AfxAddDialogItem(t, L"Button", L"Open as &read-only", BS_AUTOCHECKBOX | WS_TABSTOP, x0 + 53, 186 + dy, 160, 10,
                         AFX_IDC_FILE_READONLY);
    AfxAddDialogItem(t, L"Button", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, x0 + 219, 168 + dy, 47, 14, IDCANCEL);

    // 2. The owner: the record's, else the parent's top-level window.
    HWND hWndOwner = m_ofn.hwndOwner ? m_ofn.hwndOwner : PreModal();
    // A child window cannot own a dialog, so the search climbs to the first window that is not a
    // child. It may end at null, which leaves the dialog without an owner.
    while (hWndOwner && (::GetWindowLongW(hWndOwner, GWL_STYLE) & WS_CHILD))
        hWndOwner = ::GetParent(hWndOwner);

    const INT_PTR nResult = AfxDoModalIndirect(this, t, hWndOwner);
    // -1 means the dialog could not be made; the caller sees a cancel with an error code set.
    if (nResult == -1) {
        AfxSetCommDlgError(CDERR_DIALOGFAILURE);
        return IDCANCEL;
    }
    return nResult;
}

namespace {
HBITMAP MakeUpPicture();
} // namespace

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The dialog owns this bitmap while the button shows it; OnDestroy takes it off the button and
    // deletes it.
    m_hbmUp = MakeUpPicture();
    ::SendDlgItemMessageW(m_hWnd, AFX_IDC_FILE_UP, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hbmUp));
    // Divides the list's area between headings and rows before the first folder is read in.
    PlaceHeader();

    if (m_bFolderMode && !m_bPathField) {
        ::ShowWindow(::GetDlgItem(m_hWnd, AFX_IDC_FILE_NAME), SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, AFX_IDC_FILE_NAME_LABEL), SW_HIDE);
    }
    // The file types; without a filter every file shows and the list is hidden.
    HWND hType = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_TYPE);
    // The entries are added in the order of m_filters, so the selected index can be used directly
    // as an index into that vector, as CurrentPatterns and DefaultExtension do.
    for (const auto& [description, patterns] : m_filters)
        ::SendMessageW(hType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.c_str()));
    if (m_filters.empty()) {
        ::ShowWindow(hType, SW_HIDE);
        ::ShowWindow(::GetDlgItem(m_hWnd, AFX_IDC_FILE_TYPE_LABEL), SW_HIDE);
    } else {
        // The record counts filters from 1, and 0 means none chosen: 2 selects item 1, while 0 and
        // numbers past the end select the first.
        DWORD nIndex = m_ofn.nFilterIndex ? m_ofn.nFilterIndex - 1 : 0;
        if (nIndex >= m_filters.size())
            nIndex = 0;
        ::SendMessageW(hType, CB_SETCURSEL, nIndex, 0);
    }

    // The start: a folder in the initial name, else the record's initial
    // folder, else where the last dialog was, else the current folder.
    std::wstring strName(m_ofn.lpstrFile, wcsnlen(m_ofn.lpstrFile, m_ofn.nMaxFile));
    std::replace(strName.begin(), strName.end(), L'\\', L'/');
    std::wstring strFolder;
    if (strName.find(L'/') != std::wstring::npos) {
        // A relative folder in the name is taken from the initial folder when there is one. With
        // "/home/a" as initial folder, "docs/x.txt" starts in "/home/a/docs" with "x.txt" in the
        // name field.
        const std::wstring strBase = m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir
                                         ? Normalise(m_ofn.lpstrInitialDir)
                                         : CurrentDirectory();
        std::wstring strDir = strName.substr(0, strName.find_last_of(L'/'));
        // For "/x.txt" the part before the last slash is empty and stands for the root.
        strDir = Normalise(strName[0] == L'/' ? (strDir.empty() ? L"/" : strDir) : Join(strBase, strDir));
        // When that folder does not exist, the name stays whole in the field and the next choices
        // decide the start.
        if (IsFolder(strDir)) {
            strFolder = strDir;
            strName = LeafOf(strName);
        }
    }
    if (strFolder.empty() && m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        strFolder = Normalise(m_ofn.lpstrInitialDir);
    // The remembered folder may have been removed since the last dialog, hence the test.
    if (const std::wstring strLast = LastFolder(); strFolder.empty() && !strLast.empty() && IsFolder(strLast))
        strFolder = strLast;
    if (strFolder.empty())
        strFolder = CurrentDirectory();
    // IsWithinRoot compares text, so the root must have the same normalised form as the folders
    // tested against it.
    if (!m_strRootFolder.empty())
        m_strRootFolder = Normalise(m_strRootFolder);
    if (!m_strRootFolder.empty() && !IsWithinRoot(Normalise(strFolder)))
        strFolder = m_strRootFolder; // a browser starts at its root at the highest
    if (!Navigate(strFolder, Report::Message)) {
        // Shown empty, so that Up and the folder line still lead somewhere.
        m_strFolder = Normalise(strFolder);
        // Navigate has failed, so nothing else has filled the folder line or set the state of the
        // Up button.
        FillFolderLine();
    }

    if (HWND hReadOnly = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_READONLY))
        ::SendMessageW(hReadOnly, BM_SETCHECK, (m_ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED, 0);
    SetDlgItemText(AFX_IDC_FILE_NAME, m_bFolderMode ? L"" : strName.c_str());
    HWND hName = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_NAME);
    ::SetFocus(m_bFolderMode && !m_bPathField ? ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST) : hName);
    ::SendMessageW(hName, EM_SETSEL, 0, -1);
    // FALSE keeps the dialog manager from moving the focus to its own first choice.
    return FALSE; // the focus is set
}

// Reads and sorts the whole folder before it changes a member, so a failure returns false and
// leaves the earlier folder, its entries and its list as they were. On success it replaces the
// state, refills the folder line and the list, and calls OnFolderChange last, when everything
// shown agrees. Navigating to the folder already shown works as a reload.
bool CFileDialog::Navigate(const std::wstring& strFolderIn, Report report)
{
    const std::wstring strFolder = Normalise(strFolderIn);
    // Kept because m_strFolder is overwritten before the row to select is worked out.
    const std::wstring strCameFrom = m_strFolder;
    if (!CheckPathUsable(strFolder))
        return false;
    if (!IsWithinRoot(strFolder)) {
        if (report == Report::Message)
            Ask(strFolder + L"\nThis folder is outside " + m_strRootFolder + L".\nChoose a folder inside it.",
                MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Names and kinds only: the size and date of a row are read when it is
    // first drawn, so a large folder costs one pass of readdir.
    std::vector<Entry> entries;
    const std::string strNative = PlatformNativePath(strFolder.c_str());
    DIR* dir = ::opendir(strNative.c_str());
    if (!dir) {
        // Saved at once, because building the message text may change errno.
        const int error = errno;
        if (report == Report::Message) {
            std::wstring text = strFolder + L"\nThis folder cannot be read.";
            if (error == EACCES || error == EPERM)
                text += L"\nYou do not have permission to open it.";
            else if (error == ENOENT || error == ENOTDIR)
                text += L"\nIt does not exist.";
            else if (error == ELOOP)
                text += L"\nIts path goes round a loop of links.";
            Ask(text, MB_OK | MB_ICONEXCLAMATION);
        }
        return false;
    }
    const bool bHidden = (m_ofn.Flags & OFN_FORCESHOWHIDDEN) != 0;
    const int dirFd = ::dirfd(dir);
    while (const struct dirent* d = ::readdir(dir)) {
        const char* name = d->d_name;
        // "." and ".." are left out in every case; other names that start with a dot are left out
        // unless OFN_FORCESHOWHIDDEN is set.
        if ((name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2]))) || (!bHidden && name[0] == '.'))
            continue;
        // The type from readdir spares a stat for each ordinary entry. It is not enough for links,
        // and some file systems do not report it; those two cases ask fstatat, relative to the
        // open folder.
        bool bFolder = d->d_type == DT_DIR;
        if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
            // A link counts as what it leads to; a broken one or a loop as a file.
            struct stat st {};
            bFolder = ::fstatat(dirFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (m_bFolderMode && !bFolder)
            continue;
        Entry e;
        // The stored bytes are kept beside the wide name, because bytes that are not UTF-8 do not
        // survive the conversion. StatEntry builds its path from them and so still reaches such a
        // file.
        e.strNative = name;
        e.strName = PlatformUtf8ToWide(e.strNative);
        e.strShown = Shown(e.strName);
        e.bFolder = bFolder;
        entries.push_back(std::move(e));
    }
    ::closedir(dir);
    // Folders first, each part by name regardless of letter case; the keys
    // are made once, as a large folder would make them millions of times.
    std::vector<std::wstring> keys(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys[i] = Lower(entries[i].strName);
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indexes, not the entries themselves, so that keys[i] stays matched to entries[i]
    // during the sort.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (entries[a].bFolder != entries[b].bFolder)
            return entries[a].bFolder;
        const int c = keys[a].compare(keys[b]);
        // Names that differ only in case, such as "Readme" and "README", have equal keys;
        // comparing the exact names gives them a fixed order.
        return c != 0 ? c < 0 : entries[a].strName < entries[b].strName;
    });
    std::vector<Entry> sorted;
    sorted.reserve(entries.size());
    for (size_t i : order)
        sorted.push_back(std::move(entries[i]));
    if (strFolder != m_strFolder) {
        // A reload of the same folder keeps the name of a folder just made, which AcceptFolder may
        // still have to rename; a real change of folder ends that.
        m_strMadeFolder.clear();
        if (m_bFolderMode && m_hWnd)
            SetDlgItemText(AFX_IDC_FILE_NAME, L""); // a name typed here means nothing there
    }
    m_strFolder = strFolder;
    m_strFolderNative = strNative;
    m_entries = std::move(sorted);
    SetLastFolder(m_strFolder);
    FillFolderLine();
    // Has to follow the new m_entries, since the old rows still hold indexes into the old vector.
    FillList();
    // Going up (by any way) selects the folder we came out of. Not in a
    // folder browser, where the list's selection is the folder OK chooses.
    const size_t nPrefix = strFolder == L"/" ? 1 : strFolder.size() + 1;
    // Going from "/home/a/docs" to "/home" makes nPrefix 6: character 5 is a slash, and the name
    // from 6 to the next slash is "a", the row to select. The slash test keeps "/homework" from
    // counting as a folder inside "/home".
    if (!m_bFolderMode && strCameFrom.size() > nPrefix && strCameFrom.compare(0, strFolder.size(), strFolder) == 0 &&
        strCameFrom[nPrefix - 1] == L'/') {
        const size_t nEnd = strCameFrom.find(L'/', nPrefix);
        SelectListEntry(strCameFrom.substr(nPrefix, nEnd == std::wstring::npos ? std::wstring::npos : nEnd - nPrefix));
    }
    OnFolderChange();
    return true;
}

void CFileDialog::SelectListEntry(const std::wstring& strName)
{
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    const LRESULT nCount = ::SendMessageW(hList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < nCount; ++i) {
        const size_t e = static_cast<size_t>(::SendMessageW(hList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        // Row numbers differ from entry indexes when a filter hides files, so the entry comes from
        // the item data. An error value turns into a huge index and fails the bound.
        if (e >= m_entries.size() || m_entries[e].strName != strName)
            continue;
        // LB_SETCURSEL does not work on a list with multiple selection, which needs the row
        // selected and the caret moved separately.
        if (::GetWindowLongW(hList, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
            ::SendMessageW(hList, LB_SETSEL, TRUE, i);
            ::SendMessageW(hList, LB_SETCARETINDEX, static_cast<WPARAM>(i), FALSE);
        } else {
            ::SendMessageW(hList, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        }
        return;
    }
}


void CFileDialog::FillFolderLine()
{
    HWND hFolder = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_FOLDER);
    ::SendMessageW(hFolder, CB_RESETCONTENT, 0, 0);
    // The root (the browser's own, when it has one), then each folder down
    // to the current one.
    const std::wstring strTop = m_strRootFolder.empty() ? std::wstring(L"/") : m_strRootFolder;
    ::SendMessageW(hFolder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strTop.c_str()));
    // The search starts at 1 to pass the leading slash. For "/home/a" under "/" it adds "/home",
    // then finds no more slashes, adds the whole path and stops. Under the root "/home" the prefix
    // "/home" is no longer than the top already added, so only "/home/a" follows.
    for (size_t slash = m_strFolder.find(L'/', 1); m_strFolder != strTop; slash = m_strFolder.find(L'/', slash + 1)) {
        const std::wstring strPrefix = m_strFolder.substr(0, slash);
        if (strPrefix.size() > strTop.size() && IsWithinRoot(strPrefix))
            ::SendMessageW(hFolder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strPrefix.c_str()));
        if (slash == std::wstring::npos)
            break;
    }
    // The last item is the folder shown, or the top itself when they are the same; in that case Up
    // is disabled.
    const LRESULT nCount = ::SendMessageW(hFolder, CB_GETCOUNT, 0, 0);
    ::SendMessageW(hFolder, CB_SETCURSEL, static_cast<WPARAM>(nCount - 1), 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, AFX_IDC_FILE_UP), m_strFolder != strTop);
}

// A wildcard typed in the name field comes before the chosen file type, and without either every
// file matches. FillList asks again each time, so a change of either one needs only a refill.
std::vector<std::wstring> CFileDialog::CurrentPatterns() const
{
    if (!m_strTypedFilter.empty())
        return SplitPatterns(m_strTypedFilter);
    if (!m_filters.empty() && m_hWnd) {
        const LRESULT nSel = ::SendDlgItemMessageW(m_hWnd, AFX_IDC_FILE_TYPE, CB_GETCURSEL, 0, 0);
        if (nSel >= 0 && static_cast<size_t>(nSel) < m_filters.size())
            return SplitPatterns(m_filters[static_cast<size_t>(nSel)].second);
    }
    return {L"*"};
}

// ---- pictures of our own: a folder, a page, and the folder with an arrow for Up ----

namespace {

constexpr UINT_PTR kTipTimer = 0x4A1;
constexpr UINT kTipDelay = 500; // ms over Up before its tip shows
constexpr int kPicture = 16;

// The edges are offsets from x and y, with right and bottom exclusive: 1, 2, 7, 5 fills 6 by 3
// pixels.
void Box(HDC hdc, int x, int y, int l, int t, int r, int b, COLORREF color)
{
    RECT rc{x + l, y + t, x + r, y + b};
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, brush);
    ::DeleteObject(brush);
}

void DrawFolderPicture(HDC hdc, int x, int y)
{
    // Each part is filled in the edge colour first and then filled again one pixel smaller, which
    // leaves a frame around it. The order of the calls therefore matters.
    const COLORREF edge = RGB(156, 116, 28), tab = RGB(226, 180, 64), body = RGB(246, 208, 96), light = RGB(255, 234, 160);
    Box(hdc, x, y, 1, 2, 7, 5, edge); // the tab
    Box(hdc, x, y, 2, 3, 6, 5, tab);
    Box(hdc, x, y, 1, 4, 15, 14, edge); // the body
    Box(hdc, x, y, 2, 5, 14, 13, body);
    Box(hdc, x, y, 2, 5, 14, 6, light);
}

void DrawPagePicture(HDC hdc, int x, int y)
{
    const COLORREF edge = RGB(128, 128, 128), paper = RGB(255, 255, 255), lines = RGB(176, 176, 176);
    Box(hdc, x, y, 3, 1, 13, 15, edge);
    Box(hdc, x, y, 4, 2, 12, 14, paper);
    Box(hdc, x, y, 10, 1, 13, 4, edge); // the folded corner
    Box(hdc, x, y, 10, 2, 12, 4, RGB(224, 224, 224));
    for (int row = 6; row <= 12; row += 2)
        Box(hdc, x, y, 5, row, 11, row + 1, lines);
}

// "123 bytes", "4.5 KB", "12 MB": one decimal below ten units, the C
// locale's point (the size column is no place for a locale's grouping).
std::wstring SizeText(ULONGLONG n)
{
    // 1 gives "1 byte" and 4608 gives "4.5 KB". Decimals are cut, not rounded: 10239 bytes are
    // just under 10 KB and show as "9.9 KB", so the short form cannot turn into "10.0".
    if (n < 1024)
        return std::to_wstring(n) + (n == 1 ? L" byte" : L" bytes");
    const wchar_t* const units[] = {L"KB", L"MB", L"GB", L"TB", L"PB"};
    double v = static_cast<double>(n) / 1024.0;
    int u = 0;
    // Stops at the last unit, so larger numbers keep growing in PB.
    while (v >= 1024.0 && u < 4) {
        v /= 1024.0;
        ++u;
    }
    wchar_t buf[32];
    if (v < 10.0)
        swprintf(buf, 32, L"%d.%d %ls", static_cast<int>(v), static_cast<int>(v * 10.0) % 10, units[u]);
    else
        swprintf(buf, 32, L"%d %ls", static_cast<int>(v), units[u]);
    return buf;
}

// The local date and time of a change, in the user's short forms.
std::wstring DateText(const FILETIME& ft)
{
    FILETIME local{};
    SYSTEMTIME st{};
    // A time that cannot be converted gives an empty text, and the column stays blank.
    if (!::FileTimeToLocalFileTime(&ft, &local) || !::FileTimeToSystemTime(&local, &st))
        return std::wstring();
    wchar_t date[64] = {}, time[64] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 64);
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, time, 64);
    return std::wstring(date) + L" " + time;
}

// The Up button's picture on the button face: the folder, an arrow rising out of it.
HBITMAP MakeUpPicture()
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, kPicture, kPicture);
    HDC mem = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    // The bitmap has no transparency, so the button's face colour at this moment becomes its
    // background.
    Box(mem, 0, 0, 0, 0, kPicture, kPicture, ::GetSysColor(COLOR_3DFACE));
    DrawFolderPicture(mem, 0, 2);
    const COLORREF arrow = RGB(0, 112, 32);
    Box(mem, 0, 0, 9, 3, 11, 13, arrow); // the shaft
    // The rows of the head run from y 1 to 4 and are 2, 4, 6 and 8 pixels wide, centred on the
    // shaft.
    for (int i = 0; i < 4; ++i)         // the head, widening downwards
        Box(mem, 0, 0, 10 - i - 1, 1 + i, 10 + i + 1, 2 + i, arrow);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    // The caller owns the bitmap. It was taken out of the memory DC above, because a bitmap still
    // selected there could not be used elsewhere.
    return bmp;
}

// A small tip window: the info colours, a thin frame, one line of text.
LRESULT CALLBACK TipProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // Mouse messages pass through to the window beneath. The list thus keeps getting moves while a
    // name's tip covers part of it, and PreTranslateMessage can go on following the pointer.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    // A click must not take the activation away from the dialog.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hWnd, &ps);
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        HBRUSH back = ::CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
        ::FillRect(hdc, &rc, back);
        ::DeleteObject(back);
        HBRUSH line = ::CreateSolidBrush(::GetSysColor(COLOR_INFOTEXT));
        ::FrameRect(hdc, &rc, line);
        ::DeleteObject(line);
        std::vector<wchar_t> text(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1);
        ::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()));
        HGDIOBJ oldFont = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_INFOTEXT));
        ::DrawTextW(hdc, text.data(), -1, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        ::SelectObject(hdc, oldFont);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return ::DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

const wchar_t kTipClass[] = L"LumbrFileDialogTip";

bool RegisterTipClass()
{
    // The static runs the registration once for the process, also when several threads open
    // dialogs. A class that is already registered counts as success.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = TipProc;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kTipClass;
        wc.style = CS_SAVEBITS;
        WNDCLASSEXW known{};
        known.cbSize = sizeof(known);
        return ::RegisterClassExW(&wc) != 0 || ::GetClassInfoExW(nullptr, kTipClass, &known);
    }();
    return registered;
}

// ---- the list's column headings: Name, Size, Date modified ----

constexpr int kColumns = 3;
constexpr int kMinColumn = 8;      // a column dragged narrower stops here
constexpr int kDividerSlack = 3;   // pixels either side of a divider that grab it
constexpr UINT kHeaderGetWidth = WM_USER + 1; // wParam column: its width
constexpr UINT kHeaderSetWidth = WM_USER + 2; // wParam column, lParam width

// One instance per heading window, made in WM_NCCREATE and deleted in WM_NCDESTROY. The widths are
// pixels and add up from the left, so widening a column moves the ones after it.
struct FILE_HEADER_STATE {
    int widths[kColumns] = {120, 60, 100};
    int dragging = -1; // the column whose right divider is held
    int dragStartX = 0, dragStartWidth = 0;
};

FILE_HEADER_STATE* HeaderState(HWND hWnd)
{
    // Null before WM_NCCREATE and after WM_NCDESTROY, which is why the window procedure tests it
    // before each use.
    return reinterpret_cast<FILE_HEADER_STATE*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
}

// The column whose right divider lies under x, or -1.
int HeaderDividerAt(const FILE_HEADER_STATE& st, int x)
{
    int right = 0;
    for (int i = 0; i < kColumns; ++i) {
        right += st.widths[i];
        // Widths 120, 60 and 100 put the dividers at 120, 180 and 280, so x 118 finds column 0 and
        // x 124 finds none. Even at the smallest width of 8 the zones of neighbouring dividers, 3
        // pixels to each side, do not overlap.
        if (x >= right - kDividerSlack && x <= right + kDividerSlack)
            return i;
    }
    return -1;
}

void PaintFileHeader(HWND hWnd, HDC hdc, const FILE_HEADER_STATE& st)
{
    static const wchar_t* const titles[kColumns] = {L"Name", L"Size", L"Date modified"};
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_3DFACE));
    HWND hParent = ::GetParent(hWnd);
    // The heading window keeps no font of its own and draws with the dialog's.
    HGDIOBJ oldFont = ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessageW(hParent, WM_GETFONT, 0, 0)));
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
    int x = 0;
    for (int i = 0; i < kColumns; ++i) {
        RECT item{x, 0, x + st.widths[i], rc.bottom};
        ::DrawEdge(hdc, &item, EDGE_RAISED, BF_RECT | BF_SOFT);
        RECT text{item.left + 6, item.top, item.right - 6, item.bottom};
        ::DrawTextW(hdc, titles[i], -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (i == 1 ? DT_RIGHT : DT_LEFT));
        x = item.right;
    }
    // The room right of the last column is drawn as one empty heading so that the strip has no
    // gap.
    if (x < rc.right) {
        RECT rest{x, 0, rc.right, rc.bottom};
        ::DrawEdge(hdc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    ::SelectObject(hdc, oldFont);
}

LRESULT CALLBACK FileHeaderProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    FILE_HEADER_STATE* st = HeaderState(hWnd);
    switch (msg) {
    case WM_NCCREATE:
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new FILE_HEADER_STATE));
        break;
    case WM_NCDESTROY:
        delete st;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
        break;
    case kHeaderGetWidth:
        // A column out of range answers 0; wParam is unsigned, so a negative number fails the same
        // test.
        return st && wParam < kColumns ? st->widths[wParam] : 0;
    case kHeaderSetWidth:
        if (st && wParam < kColumns) {
            st->widths[wParam] = std::max(kMinColumn, static_cast<int>(lParam));
            ::InvalidateRect(hWnd, nullptr, TRUE);
        }
        return 0;
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area, so erasing it first would only add flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hWnd, &ps);
        if (st)
            PaintFileHeader(hWnd, hdc, *st);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETCURSOR: {
        POINT pt{};
        ::GetCursorPos(&pt);
        ::ScreenToClient(hWnd, &pt);
        // During a drag the cursor keeps its sizing shape, even when the pointer has left the
        // divider's zone.
        if (st && (st->dragging >= 0 || HeaderDividerAt(*st, pt.x) >= 0)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN:
        if (st) {
            // Read as a signed word, since with the mouse captured the pointer can be left of the
            // window.
            const int x = static_cast<short>(LOWORD(lParam));
            st->dragging = HeaderDividerAt(*st, x);
            if (st->dragging >= 0) {
                st->dragStartX = x;
                st->dragStartWidth = st->widths[st->dragging];
                ::SetCapture(hWnd);
            }
        }
        return 0;
    case WM_MOUSEMOVE:
        if (st && st->dragging >= 0 && ::GetCapture() == hWnd) {
            const int x = static_cast<short>(LOWORD(lParam));
            // Worked out from where the drag began, not from the last move, so stopping at the
            // smallest width adds no drift. A column of 60 grabbed at x 180 is 80 wide with the
            // pointer at 200.
            const int w = std::max(kMinColumn, st->dragStartWidth + x - st->dragStartX);
            if (w != st->widths[st->dragging]) {
                st->widths[st->dragging] = w;
                ::InvalidateRect(hWnd, nullptr, TRUE);
                // The rows follow their headings.
                ::InvalidateRect(::GetDlgItem(::GetParent(hWnd), AFX_IDC_FILE_LIST), nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        // Releasing the capture sends WM_CAPTURECHANGED, and that message ends the drag. A capture
        // lost in some other way ends it through the same path.
        if (::GetCapture() == hWnd)
            ::ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        if (st)
            st->dragging = -1;
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

const wchar_t kHeaderClass[] = L"LumbrFileDialogHeader";

bool RegisterHeaderClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = FileHeaderProc;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kHeaderClass;
        WNDCLASSEXW known{};
        known.cbSize = sizeof(known);
        return ::RegisterClassExW(&wc) != 0 || ::GetClassInfoExW(nullptr, kHeaderClass, &known);
    }();
    return registered;
}

// A column's width as the headings hold it (the default when there are none).
int ColumnWidth(HWND hDlg, int column, int fallback)
{
    HWND hHeader = ::GetDlgItem(hDlg, AFX_IDC_FILE_HEADER);
    return hHeader ? static_cast<int>(::SendMessageW(hHeader, kHeaderGetWidth, static_cast<WPARAM>(column), 0)) : fallback;
}

// Where the headings start, in the rows' coordinates (0 when there are none).
int HeadingsLeftInRows(HWND hDlg, HWND hList)
{
    // Headings and list are siblings with the same left edge, but the list's rows start inside its
    // border. With a border of 2 pixels the result is -2, and adding it lines the columns up with
    // the headings.
    POINT rowsOrigin{0, 0};
    ::ClientToScreen(hList, &rowsOrigin);
    RECT rcHeader{};
    HWND hHeader = ::GetDlgItem(hDlg, AFX_IDC_FILE_HEADER);
    if (!hHeader || !::GetWindowRect(hHeader, &rcHeader))
        return 0;
    return static_cast<int>(rcHeader.left - rowsOrigin.x);
}

} // namespace

void CFileDialog::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // The height set here holds for all rows, as the list has the fixed owner-drawn style.
    if (nIDCtl != AFX_IDC_FILE_LIST || !lpMeasureItemStruct) {
        CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
        return;
    }
    // A picture's height and a pixel above and below it, or the text's if taller.
    HDC hdc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    ::SelectObject(hdc, old);
    ::ReleaseDC(m_hWnd, hdc);
    // A picture of 16 with two spare pixels makes 18; a font of height 20 makes the row 20.
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(std::max<LONG>(kPicture + 2, tm.tmHeight));
}

void CFileDialog::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis)
{
    if (nIDCtl != AFX_IDC_FILE_LIST || !dis) {
        CDialog::OnDrawItem(nIDCtl, dis);
        return;
    }
    const RECT& rc = dis->rcItem;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    HBRUSH back = ::CreateSolidBrush(::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::FillRect(dis->hDC, &rc, back);
    ::DeleteObject(back);
    // An item number of -1 means the list is empty and only the focus is to be drawn.
    if (dis->itemID != static_cast<UINT>(-1)) {
        const size_t e = static_cast<size_t>(dis->itemData);
        // Centres the picture: in a row 20 pixels high it starts 2 below the top.
        const int y = rc.top + (rc.bottom - rc.top - kPicture) / 2;
        if (e < m_entries.size()) {
            if (m_entries[e].bFolder)
                DrawFolderPicture(dis->hDC, rc.left + 2, y);
            else
                DrawPagePicture(dis->hDC, rc.left + 2, y);
        }
        // The columns as the headings over the rows have them, in the rows' coordinates.
        const int nameRight = HeadingsLeftInRows(m_hWnd, dis->hwndItem) + ColumnWidth(m_hWnd, 0, rc.right - 200);
        // Without headings the fallbacks apply: the name leaves 200 pixels at the right, which the
        // 80 for the size and the 120 for the date use up.
        const int sizeRight = nameRight + ColumnWidth(m_hWnd, 1, 80);
        const int dateRight = sizeRight + ColumnWidth(m_hWnd, 2, 120);
        // The text starts 22 pixels in: 2 of margin, 16 of picture and 4 of gap. CutNameAt
        // measures the same space, so the two must change together.
        RECT rcText{rc.left + 2 + kPicture + 4, rc.top, nameRight - 4, rc.bottom};
        ::SetBkMode(dis->hDC, TRANSPARENT);
        ::SetTextColor(dis->hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        if (e < m_entries.size()) {
            // Size and date are read here, on the first drawing of the row; later drawings use the
            // stored values.
            StatEntry(m_entries[e]);
            if (!m_entries[e].bFolder) {
                RECT rcSize{nameRight + 4, rc.top, sizeRight - 6, rc.bottom};
                const std::wstring size = SizeText(m_entries[e].nSize);
                ::DrawTextW(dis->hDC, size.c_str(), static_cast<int>(size.size()), &rcSize,
                            DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
            RECT rcDate{sizeRight + 6, rc.top, dateRight - 4, rc.bottom};
            const FILETIME& ft = m_entries[e].ftWrite;
            // Two zero halves mean that the file could not be read, and the date stays blank.
            const std::wstring date = ft.dwLowDateTime || ft.dwHighDateTime ? DateText(ft) : std::wstring();
            ::DrawTextW(dis->hDC, date.c_str(), static_cast<int>(date.size()), &rcDate,
                        DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        const LRESULT len = ::SendMessageW(dis->hwndItem, LB_GETTEXTLEN, dis->itemID, 0);
        if (len > 0) {
            std::vector<wchar_t> text(static_cast<size_t>(len) + 1);
            ::SendMessageW(dis->hwndItem, LB_GETTEXT, dis->itemID, reinterpret_cast<LPARAM>(text.data()));
            ::DrawTextW(dis->hDC, text.data(), static_cast<int>(len), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    if (dis->itemState & ODS_FOCUS) {
        RECT focus = rc;
        ::DrawFocusRect(dis->hDC, &focus);
    }
}

void CFileDialog::StatEntry(Entry& entry) const
{
    if (entry.bStated)
        return;
    // Set before the call so that a file that cannot be read is not tried again at every repaint.
    entry.bStated = true;
    struct stat st {};
    // Built from the stored bytes, not from the wide names, and without a double slash under the
    // root.
    const std::string path = m_strFolderNative == "/" ? "/" + entry.strNative : m_strFolderNative + "/" + entry.strNative;
    if (::stat(path.c_str(), &st) != 0)
        return; // gone, or a link that leads nowhere: no size or date
    // Only a regular file has a size worth showing; for others st_size has another meaning, so it
    // stays 0.
    entry.nSize = S_ISREG(st.st_mode) ? static_cast<ULONGLONG>(st.st_size) : 0;
    // 100 ns intervals since 1601.
    const ULONGLONG t = (static_cast<ULONGLONG>(st.st_mtim.tv_sec) + 11644473600ULL) * 10000000ULL +
                        static_cast<ULONGLONG>(st.st_mtim.tv_nsec) / 100;
    // A change time of 0, the start of 1970, gives 116444736000000000, stored as two 32-bit
    // halves.
    entry.ftWrite.dwLowDateTime = static_cast<DWORD>(t);
    entry.ftWrite.dwHighDateTime = static_cast<DWORD>(t >> 32);
}

// Hiding serves both kinds of tip, as they share one window, and also stops a timer still waiting
// to show Up's tip.
void CFileDialog::ShowUpTip(bool bShow)
{
    if (!bShow) {
        ::KillTimer(m_hWnd, kTipTimer);
        if (m_hWndTip)
            ::ShowWindow(m_hWndTip, SW_HIDE);
        return;
    }
    HWND hUp = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_UP);
    if (!hUp)
        return;
    RECT rcUp;
    ::GetWindowRect(hUp, &rcUp);
    ShowTip(L"Up One Level", POINT{rcUp.left, rcUp.bottom + 2});
    // Tells PreTranslateMessage that the tip now shown belongs to Up and not to a list row.
    m_bNameTip = false;
}

void CFileDialog::ShowTip(const std::wstring& strText, POINT ptAt)
{
    if (!RegisterTipClass())
        return;
    // Made on first use and then reused with new text, place and size. The dialog owns it, and
    // OnDestroy destroys it.
    if (!m_hWndTip)
        m_hWndTip = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kTipClass, L"", WS_POPUP, 0, 0, 0, 0,
                                      m_hWnd, nullptr, nullptr, nullptr);
    if (!m_hWndTip)
        return;
    ::SetWindowTextW(m_hWndTip, strText.c_str());
    // Sized to its text.
    HDC hdc = ::GetDC(m_hWndTip);
    // Measured with the same font TipProc draws with. The 8 extra pixels of width leave 4 at each
    // side of the centred text.
    HGDIOBJ old = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32W(hdc, strText.c_str(), static_cast<int>(strText.size()), &size);
    ::SelectObject(hdc, old);
    ::ReleaseDC(m_hWndTip, hdc);
    ::SetWindowPos(m_hWndTip, HWND_TOPMOST, ptAt.x, ptAt.y, size.cx + 8, size.cy + 4, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::InvalidateRect(m_hWndTip, nullptr, TRUE);
}

// True only when the pointer is on the name column of a row whose name is wider than its room.
// strName then gets the full text and rcName the room, in the list's client coordinates. On false
// both are left as they were.
bool CFileDialog::CutNameAt(POINT ptList, std::wstring& strName, RECT& rcName) const
{
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    const LRESULT hit = ::SendMessageW(hList, LB_ITEMFROMPOINT, 0, MAKELPARAM(ptList.x, ptList.y));
    // The high word is set when the point lies outside the rows; the low word would then name the
    // nearest row.
    if (HIWORD(hit))
        return false; // below the last row
    const WPARAM i = LOWORD(hit);
    RECT rc{};
    if (::SendMessageW(hList, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rc)) == LB_ERR)
        return false;
    const LRESULT len = ::SendMessageW(hList, LB_GETTEXTLEN, i, 0);
    if (len <= 0)
        return false;
    std::vector<wchar_t> text(static_cast<size_t>(len) + 1);
    ::SendMessageW(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    // The name's room, as the row is drawn.
    if (!::GetDlgItem(m_hWnd, AFX_IDC_FILE_HEADER))
        return false;
    const int nameRight = HeadingsLeftInRows(m_hWnd, hList) + ColumnWidth(m_hWnd, 0, 0);
    // Must match the text rectangle in OnDrawItem, or a tip would appear for names that are not
    // cut.
    const RECT room{rc.left + 2 + kPicture + 4, rc.top, nameRight - 4, rc.bottom};
    // Over the size and date columns the name's tip does not show.
    if (ptList.x < rc.left || ptList.x >= nameRight)
        return false;
    HDC hdc = ::GetDC(hList);
    HGDIOBJ old = ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessageW(hList, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(hdc, text.data(), static_cast<int>(len), &size);
    ::SelectObject(hdc, old);
    ::ReleaseDC(hList, hdc);
    if (size.cx <= room.right - room.left)
        return false;
    strName.assign(text.data(), static_cast<size_t>(len));
    rcName = room;
    return true;
}

void CFileDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTipTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    ::KillTimer(m_hWnd, kTipTimer);
    // The pointer's place is read again because it may have left the button since the timer
    // started, even out of the dialog, where no move message would have stopped the timer.
    POINT pt{};
    ::GetCursorPos(&pt);
    RECT rcUp{};
    HWND hUp = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_UP);
    if (hUp && ::GetWindowRect(hUp, &rcUp) && pt.x >= rcUp.left && pt.x < rcUp.right && pt.y >= rcUp.top && pt.y < rcUp.bottom)
        ShowUpTip(true);
}

void CFileDialog::OnDestroy()
{
    // Stops the timer before the windows go.
    ShowUpTip(false);
    if (m_hWndTip) {
        ::DestroyWindow(m_hWndTip);
        m_hWndTip = nullptr;
    }
    // The button must let go of the bitmap before it is deleted below.
    if (HWND hUp = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_UP))
        ::SendMessageW(hUp, BM_SETIMAGE, IMAGE_BITMAP, 0);
    if (m_hbmUp) {
        ::DeleteObject(m_hbmUp);
        m_hbmUp = nullptr;
    }
    CDialog::OnDestroy();
}

void CFileDialog::FillList()
{
    // Drawing is off while the rows are replaced and comes back on at the end, followed by one
    // repaint, so a large folder does not flicker row by row.
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    ::SendMessageW(hList, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(hList, LB_RESETCONTENT, 0, 0);
    const std::vector<std::wstring> patterns = CurrentPatterns();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        const std::wstring& text = e.strShown; // folders show their picture, not a trailing '/'
        // Folders pass every filter, as otherwise one could not move on through them. The patterns
        // are tried against the real name, not the shown one.
        if (!e.bFolder && std::none_of(patterns.begin(), patterns.end(),
                                [&](const std::wstring& p) { return PlatformWildcardMatch(p, e.strName); })) {
            continue;
        }
        const LRESULT nAt = ::SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The row stores its entry's index, since hidden files make the two differ: with entries
        // "src", "a.c" and "b.txt" and the filter *.txt, row 1 holds index 2. A negative result
        // means the row was not added.
        if (nAt >= 0)
            ::SendMessageW(hList, LB_SETITEMDATA, static_cast<WPARAM>(nAt), static_cast<LPARAM>(i));
    }
    ::SendMessageW(hList, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hList, nullptr, TRUE);
}

void CFileDialog::OnUp()
{
    // At the top nothing happens and no message appears, which matters for the keyboard, where
    // Backspace gets here although the Up button is disabled.
    if (m_strFolder != L"/" && IsWithinRoot(ParentOf(m_strFolder)))
        Navigate(ParentOf(m_strFolder), Report::Message);
}

bool CFileDialog::IsWithinRoot(const std::wstring& strFolder) const
{
    if (m_strRootFolder.empty() || m_strRootFolder == L"/")
        return true;
    // Compares text, so both paths must be normalised. With the root "/home/a", "/home/a/x" is
    // inside, while "/home/ab" fails the test for a slash after the root.
    return strFolder == m_strRootFolder ||
           (strFolder.size() > m_strRootFolder.size() && strFolder.compare(0, m_strRootFolder.size(), m_strRootFolder) == 0 &&
            strFolder[m_strRootFolder.size()] == L'/');
}

void CFileDialog::OnFolderSelChange()
{
    HWND hFolder = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_FOLDER);
    if (::SendMessageW(hFolder, CB_GETDROPPEDSTATE, 0, 0))
        return; // moving through the open list; the choice comes at the close
    const LRESULT nSel = ::SendMessageW(hFolder, CB_GETCURSEL, 0, 0);
    if (nSel < 0)
        return;
    std::vector<wchar_t> buf(static_cast<size_t>(::SendMessageW(hFolder, CB_GETLBTEXTLEN, nSel, 0)) + 1);
    ::SendMessageW(hFolder, CB_GETLBTEXT, nSel, reinterpret_cast<LPARAM>(buf.data()));
    const std::wstring strFolder = buf.data();
    // After a successful Navigate the folder chosen is the folder shown, so a second notification
    // for the same choice does nothing.
    if (strFolder != m_strFolder && !Navigate(strFolder, Report::Message))
        FillFolderLine(); // back to the folder still shown
}

void CFileDialog::OnTypeSelChange()
{
    if (::SendDlgItemMessageW(m_hWnd, AFX_IDC_FILE_TYPE, CB_GETDROPPEDSTATE, 0, 0))
        return;
    // A typed wildcard would otherwise go on hiding the type just chosen, as CurrentPatterns
    // prefers it.
    m_strTypedFilter.clear();
    FillList();
    OnTypeChange();
}

void CFileDialog::OnListSelChange()
{
    // Chosen files go to the name field; folders are opened, not named.
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    std::vector<int> selected;
    // LB_GETCURSEL does not give the selection of a list with multiple selection; that needs the
    // count and then the row numbers.
    if (m_ofn.Flags & OFN_ALLOWMULTISELECT) {
        const LRESULT n = ::SendMessageW(hList, LB_GETSELCOUNT, 0, 0);
        if (n > 0) {
            selected.resize(static_cast<size_t>(n));
            ::SendMessageW(hList, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(selected.data()));
        }
    } else if (const LRESULT nSel = ::SendMessageW(hList, LB_GETCURSEL, 0, 0); nSel >= 0) {
        selected.push_back(static_cast<int>(nSel));
    }
    std::vector<std::wstring> files;
    for (int i : selected) {
        const size_t e = static_cast<size_t>(::SendMessageW(hList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        // A browser takes folders here and a file dialog takes files. The shown form of the name
        // goes into the field, and RealName turns it back on OK.
        if (e < m_entries.size() && m_entries[e].bFolder == m_bFolderMode)
            files.push_back(m_entries[e].strShown);
    }
    // Selecting only rows of the other kind leaves a name already typed in place.
    if (files.empty())
        return;
    std::wstring text;
    if (files.size() == 1) {
        text = files[0];
    } else {
        // Several names are quoted, as in "a.txt" "b c.txt", so that SplitNames can take them
        // apart again; a single name stays without quotes.
        for (const std::wstring& f : files)
            text += (text.empty() ? L"\"" : L" \"") + f + L"\"";
    }
    m_strTypedFilter.clear();
    SetDlgItemText(AFX_IDC_FILE_NAME, text.c_str());
}

void CFileDialog::OnListDblClk()
{
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    // The caret is the row clicked in both kinds of list, with one or with several selectable
    // rows.
    const LRESULT nCaret = ::SendMessageW(hList, LB_GETCARETINDEX, 0, 0);
    if (nCaret < 0)
        return;
    const size_t e = static_cast<size_t>(::SendMessageW(hList, LB_GETITEMDATA, static_cast<WPARAM>(nCaret), 0));
    if (e >= m_entries.size())
        return;
    // A copy, because Navigate replaces m_entries.
    const Entry entry = m_entries[e];
    if (entry.bFolder)
        Navigate(Join(m_strFolder, entry.strName), Report::Message);
    else
        AcceptFile(Join(m_strFolder, entry.strName));
}

// Takes its own copy of the path because CheckAndComplete may add an extension to it. A refused
// path leaves the dialog open.
void CFileDialog::AcceptFile(std::wstring strPath)
{
    if (CheckPathUsable(strPath) && CheckAndComplete(strPath))
        StoreResult(ParentOf(strPath), {LeafOf(strPath)});
}

// Sees messages before they reach the controls, which is needed because moves over Up or the list
// go to those windows and not to the dialog.
BOOL CFileDialog::PreTranslateMessage(MSG* pMsg)
{
    // Up's tip: shown after the pointer rests on it, gone at any other input.
    // A name the list cuts: shown whole under its row while the pointer is on it.
    if (m_hWnd && (pMsg->message == WM_MOUSEMOVE || (pMsg->message >= WM_LBUTTONDOWN && pMsg->message <= WM_MOUSELAST) ||
                   (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST))) {
        const bool overUp = pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == ::GetDlgItem(m_hWnd, AFX_IDC_FILE_UP);
        const bool tipShown = m_hWndTip && ::IsWindowVisible(m_hWndTip);
        HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
        std::wstring strName;
        RECT rcName{};
        const bool overCutName = pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == hList &&
                                 CutNameAt(POINT{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))},
                                           strName, rcName);
        if (overCutName) {
            ::KillTimer(m_hWnd, kTipTimer);
            std::wstring strShown(static_cast<size_t>(tipShown ? ::GetWindowTextLengthW(m_hWndTip) : 0) + 1, L'\0');
            if (tipShown)
                strShown.resize(static_cast<size_t>(::GetWindowTextW(m_hWndTip, strShown.data(), static_cast<int>(strShown.size()))));
            // Each move over the same cut name comes through here, so the tip is shown again only
            // when its text would change or when it is Up's tip that shows.
            if (!tipShown || !m_bNameTip || strShown != strName) {
                // Four pixels to the left, the tip's own margin, so that its text starts in line
                // with the name in the row.
                POINT at{rcName.left - 4, rcName.bottom + 1};
                ::ClientToScreen(hList, &at);
                ShowTip(strName, at);
                m_bNameTip = true;
            }
        } else if (overUp) {
            // Takes away a name's tip left from the list. The timer below starts again at each
            // move, so Up's tip waits until the pointer has rested for kTipDelay.
            if (tipShown && m_bNameTip)
                ShowUpTip(false);
            if (!tipShown || m_bNameTip)
                ::SetTimer(m_hWnd, kTipTimer, kTipDelay, nullptr);
        } else {
            ShowUpTip(false);
        }
    }
    // Backspace in the list goes up a folder. In folder mode, where Enter
    // chooses, Right opens the folder at the caret and Left goes up.
    if (pMsg->message == WM_KEYDOWN && m_hWnd && pMsg->hwnd == ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST)) {
        if (pMsg->wParam == VK_BACK || (m_bFolderMode && pMsg->wParam == VK_LEFT)) {
            OnUp();
            // The key is used up here; passed on, it would also move the list's caret or reach the
            // dialog's own key handling.
            return TRUE;
        }
        if (m_bFolderMode && pMsg->wParam == VK_RIGHT) {
            const LRESULT nCaret = ::SendMessageW(pMsg->hwnd, LB_GETCARETINDEX, 0, 0);
            // With no caret the index is set past the end, so the test below fails and the key
            // does nothing.
            const size_t e = nCaret >= 0 ? static_cast<size_t>(::SendMessageW(pMsg->hwnd, LB_GETITEMDATA, static_cast<WPARAM>(nCaret), 0))
                                         : m_entries.size();
            if (e < m_entries.size() && m_entries[e].bFolder)
                Navigate(Join(m_strFolder, m_entries[e].strName), Report::Message);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CFileDialog::OnOK()
{
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    // In a browser the field may be empty or hidden; AcceptFolder then takes the list's choice.
    if (m_bFolderMode) {
        CString text;
        GetDlgItemText(AFX_IDC_FILE_NAME, text);
        AcceptFolder(text.GetString());
        return;
    }
    // Enter on one folder in the list opens it.
    if (::GetFocus() == hList) {
        const LRESULT nCaret = ::SendMessageW(hList, LB_GETCARETINDEX, 0, 0);
        // With several rows selected Enter means the names in the field, so a folder at the caret
        // opens only when at most one is selected.
        const bool bOne = (m_ofn.Flags & OFN_ALLOWMULTISELECT) ? ::SendMessageW(hList, LB_GETSELCOUNT, 0, 0) <= 1
                                                                : true;
        if (nCaret >= 0 && bOne) {
            const size_t e = static_cast<size_t>(::SendMessageW(hList, LB_GETITEMDATA, static_cast<WPARAM>(nCaret), 0));
            if (e < m_entries.size() && m_entries[e].bFolder) {
                Navigate(Join(m_strFolder, m_entries[e].strName), Report::Message);
                return;
            }
        }
    }
    CString text;
    GetDlgItemText(AFX_IDC_FILE_NAME, text);
    Accept(text.GetString());
}

void CFileDialog::OnCancel()
{
    // A code of 0 along with IDCANCEL tells the caller that the user cancelled and that nothing
    // failed.
    AfxSetCommDlgError(0);
    CDialog::OnCancel();
}

int CFileDialog::Ask(const std::wstring& strText, UINT nType)
{
    return ::MessageBoxW(m_hWnd, strText.c_str(), Caption().c_str(), nType);
}

std::wstring CFileDialog::DefaultExtension() const
{
    // Only with a default extension; the chosen type's own extension wins.
    if (!m_ofn.lpstrDefExt)
        return std::wstring();
    if (!m_filters.empty() && m_hWnd) {
        const LRESULT nSel = ::SendDlgItemMessageW(m_hWnd, AFX_IDC_FILE_TYPE, CB_GETCURSEL, 0, 0);
        if (nSel >= 0 && static_cast<size_t>(nSel) < m_filters.size()) {
            const std::vector<std::wstring> patterns = SplitPatterns(m_filters[static_cast<size_t>(nSel)].second);
            // The first pattern counts: "*.tar.gz" gives "tar.gz". "*.*" leaves "*", which is a
            // wildcard, so the record's extension is used instead.
            if (!patterns.empty() && patterns[0].rfind(L"*.", 0) == 0) {
                const std::wstring ext = patterns[0].substr(2);
                if (!ext.empty() && !HasWildcard(ext))
                    return ext;
            }
        }
    }
    std::wstring ext = m_ofn.lpstrDefExt;
    // Takes the extension with or without its dot, as CheckAndComplete adds the dot itself.
    if (!ext.empty() && ext[0] == L'.')
        ext.erase(0, 1);
    return ext;
}

// Sorts out what was typed: a wildcard filters the list, a folder opens, one file becomes the
// result, and several names become a list when the caller allows it. Blank text does nothing. Each
// refusal returns with the dialog still open.
void CFileDialog::Accept(const std::wstring& strTyped)
{
    const std::wstring text = Trim(strTyped);
    if (text.empty())
        return;
    std::vector<std::wstring> names = SplitNames(text);
    if (names.empty())
        return;
    for (std::wstring& n : names) {
        // RealName comes first because it must see the name just as the list showed it, before "~"
        // or the slashes are changed.
        n = ExpandHome(RealName(n));
        std::replace(n.begin(), n.end(), L'\\', L'/');
    }
    auto resolve = [&](const std::wstring& name) { return Normalise(Join(m_strFolder, name)); };

    if (names.size() == 1) {
        const std::wstring& name = names[0];
        // 1. A wildcard filters the list, in the folder it names if any
        // (a file whose name has those characters is just a file).
        if (HasWildcard(name) && ::GetFileAttributesW(resolve(name).c_str()) == INVALID_FILE_ATTRIBUTES) {
            const size_t slash = name.find_last_of(L'/');
            std::wstring pattern = name;
            if (slash != std::wstring::npos) {
                if (!Navigate(resolve(slash == 0 ? L"/" : name.substr(0, slash)), Report::Message))
                    return;
                pattern = name.substr(slash + 1);
                SetDlgItemText(AFX_IDC_FILE_NAME, pattern.c_str());
            }
            m_strTypedFilter = pattern;
            // Needed even after Navigate, which filled the list before the new filter was set.
            FillList();
            ::SendDlgItemMessageW(m_hWnd, AFX_IDC_FILE_NAME, EM_SETSEL, 0, -1);
            return;
        }
        std::wstring path = resolve(name);
        // 2. A folder opens.
        if (IsFolder(path)) {
            if (Navigate(path, Report::Message))
                SetDlgItemText(AFX_IDC_FILE_NAME, L"");
            return;
        }
        // The typed name is tested and not the path, since normalising has dropped the slash. A
        // name ending in a slash means a folder, and it has just proved not to be one.
        if (name.back() == L'/') {
            Ask(path + L"\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // 3. A file: checked, then the result.
        AcceptFile(path);
        return;
    }

    // Several names: only with multiple selection, files only.
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
        Ask(text + L"\nThe file name is not valid.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Collected first and stored only when all have passed, so the caller's buffer never holds
    // half a selection.
    std::vector<std::wstring> results;
    for (const std::wstring& name : names) {
        std::wstring path = resolve(name);
        if (IsFolder(path)) {
            Ask(path + L"\nThis is a folder. Choose files only.", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!CheckPathUsable(path) || !CheckAndComplete(path))
            return;
        // Names in the folder shown stay plain; others keep their full path.
        results.push_back(ParentOf(path) == m_strFolder ? LeafOf(path) : path);
    }
    StoreResult(m_strFolder, results);
}

std::wstring CFileDialog::RealName(const std::wstring& strShown) const
{
    // A name as the list shows it stands for the entry behind it, unless an
    // entry has that very name.
    const wchar_t* const pictures = L"\u2400\u2401\u2402\u2403\u2404\u2405\u2406\u2407\u2408\u2409\u240A\u240B\u240C"
                                    L"\u240D\u240E\u240F\u2410\u2411\u2412\u2413\u2414\u2415\u2416\u2417\u2418\u2419"
                                    L"\u241A\u241B\u241C\u241D\u241E\u241F\u2421";
    // Most names hold none of these pictures and need no search through the entries.
    if (strShown.find_first_of(pictures) == std::wstring::npos)
        return strShown;
    const Entry* pShown = nullptr;
    for (const Entry& e : m_entries) {
        // A file whose real name contains such a picture wins over one that is merely shown that
        // way, wherever it stands in the list. Otherwise the first entry shown like this is taken.
        if (e.strName == strShown)
            return strShown;
        if (!pShown && e.strShown == strShown)
            pShown = &e;
    }
    return pShown ? pShown->strName : strShown;
}

bool CFileDialog::CheckPathUsable(const std::wstring& strPath)
{
    // A name that was not UTF-8 reads back with U+FFFD in it: opening that
    // text would reach another file or none, so it is refused.
    if (strPath.find(kReplacementChar) != std::wstring::npos) {
        Ask(strPath + L"\nThis name holds characters that cannot be read (shown as \uFFFD).\n"
                      L"Rename it with another program, or choose another name.",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (TooLong(strPath)) {
        // The message quotes only the first 260 characters, so that the box stays readable.
        Ask(strPath.substr(0, 260) + L"...\nThe path is too long.\nChoose a shorter name or a folder nearer the root.",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Settles on one folder: the one typed, else the one chosen in the list, else the one shown. It
// must be usable, within the root and accepted by OnFolderOK before it is stored and the dialog
// ends.
void CFileDialog::AcceptFolder(const std::wstring& strTyped)
{
    std::wstring text = Trim(strTyped);
    std::wstring path;
    if (text.empty()) {
        // Nothing typed: the folder chosen in the list, else the one shown.
        HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
        const LRESULT nSel = ::SendMessageW(hList, LB_GETCURSEL, 0, 0);
        const size_t e = nSel >= 0 ? static_cast<size_t>(::SendMessageW(hList, LB_GETITEMDATA, static_cast<WPARAM>(nSel), 0))
                                   : m_entries.size();
        path = e < m_entries.size() ? Join(m_strFolder, m_entries[e].strName) : m_strFolder;
    } else {
        text = ExpandHome(RealName(text));
        std::replace(text.begin(), text.end(), L'\\', L'/');
        path = Normalise(Join(m_strFolder, text));
        if (!CheckPathUsable(path))
            return;
        if (!IsFolder(path)) {
            // A folder just made here takes the name typed over it.
            if (!m_strMadeFolder.empty() && text.find(L'/') == std::wstring::npos && text != L"." && text != L"..") {
                const std::wstring made = Join(m_strFolder, m_strMadeFolder);
                // After "New Folder" was made here, typing "Reports" over its name renames it to
                // "Reports". Something else that already has that name is left alone, and the user
                // is asked for another.
                if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && ::MoveFileW(made.c_str(), path.c_str())) {
                    m_strMadeFolder.clear();
                } else {
                    Ask(path + L"\nThe new folder cannot take this name.\nChoose another name.", MB_OK | MB_ICONEXCLAMATION);
                    // Reads the folder again, so that the list shows what is there now.
                    Navigate(m_strFolder, Report::Message);
                    return;
                }
            } else {
                Ask(path + L"\nThis folder does not exist.\nCheck the path and try again.", MB_OK | MB_ICONEXCLAMATION);
                return;
            }
        }
    }
    // Covers the path taken from the list, which has not been checked yet.
    if (!CheckPathUsable(path))
        return;
    if (!IsWithinRoot(path)) {
        Ask(path + L"\nThis folder is outside " + m_strRootFolder + L".\nChoose a folder inside it.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The last word on the choice: a refusal keeps the dialog open.
    if (!OnFolderOK(path))
        return;
    m_strFolderResult = path;
    EndDialog(IDOK);
}

void CFileDialog::OnPlace(UINT nID)
{
    wchar_t buf[MAX_PATH] = {};
    std::wstring strFolder;
    switch (nID) {
    case AFX_IDC_FILE_PLACE_HOME:
        strFolder = HomeFolder();
        break;
    case AFX_IDC_FILE_PLACE_DOCUMENTS:
        if (::SHGetSpecialFolderPathW(m_hWnd, buf, CSIDL_PERSONAL, FALSE))
            strFolder = buf;
        break;
    case AFX_IDC_FILE_PLACE_DESKTOP:
        if (::SHGetSpecialFolderPathW(m_hWnd, buf, CSIDL_DESKTOPDIRECTORY, FALSE))
            strFolder = buf;
        break;
    default:
        // The remaining button leads to the root, or to the browser's own root when it has one.
        strFolder = m_strRootFolder.empty() ? std::wstring(L"/") : m_strRootFolder;
        break;
    }
    // A place that is not there (no desktop folder, say) is the home folder.
    if (strFolder.empty() || !IsFolder(strFolder))
        strFolder = HomeFolder();
    // The home folder may still lie outside a browser's root; Navigate then says so and stays
    // where it is.
    Navigate(strFolder, Report::Message);
}

void CFileDialog::OnNewFolder()
{
    // "New Folder", or the first "New Folder (n)" that is free.
    std::wstring name = L"New Folder";
    // With "New Folder" and "New Folder (2)" taken, the third round finds "New Folder (3)" free.
    // The bound keeps a crowded folder from holding up the dialog, and past it nothing is made.
    for (int n = 2; ::GetFileAttributesW(Join(m_strFolder, name).c_str()) != INVALID_FILE_ATTRIBUTES; ++n) {
        if (n > 1000)
            return;
        name = L"New Folder (" + std::to_wstring(n) + L")";
    }
    if (!::CreateDirectoryW(Join(m_strFolder, name).c_str(), nullptr)) {
        std::wstring text = m_strFolder + L"\nA new folder cannot be made here.";
        if (::GetLastError() == ERROR_ACCESS_DENIED)
            text += L"\nYou do not have permission to write in this folder.";
        Ask(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Navigate(m_strFolder, Report::Message);
    // Remembered so that AcceptFolder can rename this folder when another name is typed over it.
    m_strMadeFolder = name;
    // Chosen in the list and named in the field, ready to be renamed.
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    const LRESULT nCount = ::SendMessageW(hList, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < nCount; ++i) {
        const size_t e = static_cast<size_t>(::SendMessageW(hList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (e < m_entries.size() && m_entries[e].strName == name) {
            ::SendMessageW(hList, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            break;
        }
    }
    SetDlgItemText(AFX_IDC_FILE_NAME, name.c_str());
    HWND hName = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_NAME);
    // Without a visible field there is nothing to type into, so the focus stays where it is.
    if (m_bPathField) {
        ::SetFocus(hName);
        ::SendMessageW(hName, EM_SETSEL, 0, -1);
    }
}

// Applies the checks the record's flags ask for and may add an extension to strPath. False means
// that the user was told or said no, and the dialog should stay open.
bool CFileDialog::CheckAndComplete(std::wstring& strPath)
{
    DWORD attrs = ::GetFileAttributesW(strPath.c_str());
    // 1. The default extension, for a name without one.
    if (attrs == INVALID_FILE_ATTRIBUTES && LeafOf(strPath).find(L'.') == std::wstring::npos) {
        const std::wstring ext = DefaultExtension();
        if (!ext.empty()) {
            const std::wstring candidate = strPath + L"." + ext;
            const DWORD candidateAttrs = ::GetFileAttributesW(candidate.c_str());
            // Saving always takes it; opening only when that file exists.
            if (!m_bOpenFileDialog || candidateAttrs != INVALID_FILE_ATTRIBUTES) {
                strPath = candidate;
                // The checks below must judge the completed name; otherwise the question about
                // replacing a file would not come up for it.
                attrs = candidateAttrs;
            }
        }
    }
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        Ask(strPath + L"\nThis is a folder. Choose a file.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const bool bExists = attrs != INVALID_FILE_ATTRIBUTES;
    const DWORD dwFlags = m_ofn.Flags;
    // 2. The checks the flags ask for, in the order the user meets them.
    if ((dwFlags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(ParentOf(strPath))) {
        Ask(strPath + L"\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_bOpenFileDialog && !bExists && (dwFlags & OFN_FILEMUSTEXIST)) {
        Ask(strPath + L"\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!bExists && (dwFlags & OFN_CREATEPROMPT) &&
        Ask(strPath + L"\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (!m_bOpenFileDialog && bExists && (dwFlags & OFN_OVERWRITEPROMPT) &&
        Ask(strPath + L" already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    if (!m_bOpenFileDialog && bExists && (dwFlags & OFN_NOREADONLYRETURN) && (attrs & FILE_ATTRIBUTE_READONLY)) {
        Ask(strPath + L"\nThis file is set to read-only.\nTry again with a different file name.",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Writes the result into the record and the caller's buffers, then ends the dialog unless
// OnFileNameOK objects. The buffer holds either one full path, or the folder followed by the
// names, each ended by a zero.
bool CFileDialog::StoreResult(const std::wstring& strFolder, const std::vector<std::wstring>& names)
{
    const bool bMulti = (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
    std::wstring buf;
    WORD nFileOffset = 0, nFileExtension = 0;
    std::wstring strFirst;
    if (names.size() == 1) {
        // One path; with multiple selection a second terminator ends the list.
        buf = Join(strFolder, names[0]);
        strFirst = buf;
        const size_t slash = buf.find_last_of(L'/');
        // For "/home/a/b.txt" the name starts at 8 and the extension at 10.
        nFileOffset = static_cast<WORD>(slash + 1);
        const size_t dot = buf.find_last_of(L'.');
        // A dot before the last slash belongs to a folder, so "/a.d/b" has no extension and the
        // offset stays 0.
        if (dot != std::wstring::npos && dot > slash)
            nFileExtension = static_cast<WORD>(dot + 1);
        if (bMulti)
            buf.push_back(L'\0');
    } else {
        // The folder, then each name, each ended by '\0', then a final '\0'
        // (the caller's terminator below).
        buf = strFolder;
        buf.push_back(L'\0');
        // The offset leads to the first name, just after the folder's terminator: 8 for the folder
        // "/home/a".
        nFileOffset = static_cast<WORD>(buf.size());
        for (const std::wstring& n : names) {
            buf += n;
            buf.push_back(L'\0');
        }
        strFirst = Join(strFolder, names[0]);
    }
    const size_t nNeeded = buf.size() + 1;
    // The second bound keeps the offsets and the reported size within 16 bits.
    if (nNeeded > m_ofn.nMaxFile || nNeeded > 0xFFFF) {
        AfxSetCommDlgError(FNERR_BUFFERTOOSMALL);
        // On this failure the first character carries the size needed, at most 65535, so that the
        // caller can allocate a larger buffer and try again. The rest of the buffer is left alone.
        m_ofn.lpstrFile[0] = static_cast<wchar_t>(std::min<size_t>(nNeeded, 0xFFFF));
        EndDialog(IDCANCEL);
        return false;
    }
    std::copy(buf.begin(), buf.end(), m_ofn.lpstrFile);
    m_ofn.lpstrFile[buf.size()] = L'\0';
    m_ofn.nFileOffset = nFileOffset;
    m_ofn.nFileExtension = nFileExtension;
    if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0) {
        const std::wstring title = LeafOf(strFirst);
        // A title too long for its buffer is cut and still terminated, and this does not count as
        // a failure.
        const size_t n = std::min<size_t>(title.size(), m_ofn.nMaxFileTitle - 1);
        std::copy_n(title.begin(), n, m_ofn.lpstrFileTitle);
        m_ofn.lpstrFileTitle[n] = L'\0';
    }
    if (!m_filters.empty()) {
        const LRESULT nSel = ::SendDlgItemMessageW(m_hWnd, AFX_IDC_FILE_TYPE, CB_GETCURSEL, 0, 0);
        // Back to the record's count from 1, the reverse of OnInitDialog.
        if (nSel >= 0)
            m_ofn.nFilterIndex = static_cast<DWORD>(nSel + 1);
    }
    if (HWND hReadOnly = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_READONLY)) {
        if (::SendMessageW(hReadOnly, BM_GETCHECK, 0, 0) == BST_CHECKED)
            m_ofn.Flags |= OFN_READONLY;
        else
            m_ofn.Flags &= ~OFN_READONLY;
    }
    // Cleared first, as the record may still carry the flag from an earlier run. The extensions
    // are compared without regard to case, so "A.TXT" does not differ from "txt".
    m_ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
    if (m_ofn.lpstrDefExt) {
        const std::wstring leaf = LeafOf(strFirst);
        const size_t dot = leaf.find_last_of(L'.');
        const std::wstring ext = dot == std::wstring::npos ? std::wstring() : leaf.substr(dot + 1);
        std::wstring defExt = m_ofn.lpstrDefExt;
        if (!defExt.empty() && defExt[0] == L'.')
            defExt.erase(0, 1);
        if (Lower(ext) != Lower(defExt))
            m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    }
    // Set before OnFileNameOK so that GetPathName and the other getters give it the final result
    // instead of the typed text. A refusal clears it again, because the dialog goes on.
    m_bResultReady = true;
    if (OnFileNameOK()) {
        m_bResultReady = false;
        return false;
    }
    EndDialog(IDOK);
    return true;
}

// ---- Results ----

CString CFileDialog::GetPathName() const
{
    if (m_hWnd && !m_bResultReady) {
        // While the dialog runs: the folder shown and the name typed.
        CString text;
        GetDlgItemText(AFX_IDC_FILE_NAME, text);
        std::wstring name = Trim(text.GetString());
        // Just the typed name joined to the folder shown: no check is made and no default
        // extension is added yet.
        return name.empty() ? CString(m_strFolder.c_str()) : CString(Normalise(Join(m_strFolder, name)).c_str());
    }
    POSITION pos = GetStartPosition();
    // With several files this is the first one; walk the rest with GetStartPosition and
    // GetNextPathName.
    return pos ? GetNextPathName(pos) : CString();
}

CString CFileDialog::GetFileName() const
{
    return CString(LeafOf(GetPathName().GetString()).c_str());
}

CString CFileDialog::GetFileExt() const
{
    const std::wstring leaf = LeafOf(GetPathName().GetString());
    const size_t dot = leaf.find_last_of(L'.');
    // The part after the last dot, without the dot: "a.tar.gz" gives "gz".
    return dot == std::wstring::npos ? CString() : CString(leaf.substr(dot + 1).c_str());
}

CString CFileDialog::GetFileTitle() const
{
    const std::wstring leaf = LeafOf(GetPathName().GetString());
    const size_t dot = leaf.find_last_of(L'.');
    // "a.tar.gz" gives "a.tar". A name whose only dot comes first, such as ".profile", is kept
    // whole.
    return CString((dot == std::wstring::npos || dot == 0 ? leaf : leaf.substr(0, dot)).c_str());
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd && !m_bResultReady)
        return CString(m_strFolder.c_str());
    const CString path = GetPathName();
    return path.IsEmpty() ? CString() : CString(ParentOf(path.GetString()).c_str());
}

POSITION CFileDialog::GetStartPosition() const
{
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0 || !m_ofn.lpstrFile[0])
        return nullptr;
    // The position is a pointer into the result buffer, so the buffer must not move or change
    // until the walk is over.
    return reinterpret_cast<POSITION>(m_ofn.lpstrFile);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const wchar_t* pCur = reinterpret_cast<const wchar_t*>(pos);
    const wchar_t* pBuf = m_ofn.lpstrFile;
    const wchar_t* pEnd = pBuf + m_ofn.nMaxFile;
    // Null unless another name is found below, so each early return also ends the caller's loop.
    pos = nullptr;
    if (!pCur || pCur < pBuf || pCur >= pEnd)
        return CString();
    // Reads no further than the buffer's end, even when a terminator is missing.
    auto stringAt = [&](const wchar_t* p) { return std::wstring(p, wcsnlen(p, static_cast<size_t>(pEnd - p))); };
    const std::wstring first = stringAt(pBuf);
    const wchar_t* pAfterFirst = pBuf + first.size() + 1;
    // One path: without multiple selection, or no name follows it.
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || pAfterFirst >= pEnd || !*pAfterFirst)
        return CString(first.c_str());
    // The folder, then the names.
    if (pCur == pBuf)
        pCur = pAfterFirst;
    const std::wstring name = stringAt(pCur);
    const wchar_t* pNext = pCur + name.size() + 1;
    if (pNext < pEnd && *pNext)
        pos = reinterpret_cast<POSITION>(const_cast<wchar_t*>(pNext));
    // A name stored as a full path, from another folder than the one shown, comes through Join
    // unchanged.
    return CString(Join(first, name).c_str());
}

// ---- The flat calls ----

namespace {

BOOL RunFileDialog(LPOPENFILENAMEW lpofn, BOOL bOpen)
{
    AfxSetCommDlgError(0);
    if (!lpofn || lpofn->lStructSize != sizeof(OPENFILENAMEW)) {
        AfxSetCommDlgError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    CFileDialog dlg(bOpen);
    // From here the record's pointers are the caller's and no longer those the constructor set up,
    // so sizes and limits are the caller's too.
    dlg.m_ofn = *lpofn; // the caller's buffers are written directly
    const INT_PTR nResult = dlg.DoModal();
    // Only these four fields are copied back, also after a cancel; the path and title have already
    // gone straight into the caller's buffers.
    lpofn->Flags = dlg.m_ofn.Flags;
    lpofn->nFilterIndex = dlg.m_ofn.nFilterIndex;
    lpofn->nFileOffset = dlg.m_ofn.nFileOffset;
    lpofn->nFileExtension = dlg.m_ofn.nFileExtension;
    return nResult == IDOK;
}

} // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn)
{
    return RunFileDialog(lpofn, TRUE);
}

BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn)
{
    return RunFileDialog(lpofn, FALSE);
}

void CFileDialog::PlaceHeader()
{
    HWND hList = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_LIST);
    // Without headings the list keeps its full height, and OnDrawItem uses its fallback widths.
    if (!hList || !RegisterHeaderClass())
        return;
    HDC hdc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    // Sample texts set the widths of the size and date columns in the dialog's font, so they fit
    // larger fonts as well.
    SIZE dateSize{}, sizeSize{};
    ::GetTextExtentPoint32W(hdc, L"12/31/2000 12:00 PM", 19, &dateSize);
    ::GetTextExtentPoint32W(hdc, L"999.9 KB", 8, &sizeSize);
    ::SelectObject(hdc, old);
    ::ReleaseDC(m_hWnd, hdc);
    // The headings take the list's top; the rows start under them.
    RECT rc;
    ::GetWindowRect(hList, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    // The height of a line of text with 6 spare pixels for the raised edges.
    const int cy = static_cast<int>(tm.tmHeight) + 6;
    HWND hHeader = ::CreateWindowExW(0, kHeaderClass, L"", WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left, cy,
                                     m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDC_FILE_HEADER)), nullptr, nullptr);
    if (!hHeader)
        return;
    ::MoveWindow(hList, rc.left, rc.top + cy, rc.right - rc.left, std::max<LONG>(0, rc.bottom - rc.top - cy), TRUE);
    // Room for the rows beside a scroll bar, shown or not, so that no column starts under it.
    RECT rcRows;
    ::GetClientRect(hList, &rcRows);
    // The style alone does not tell whether the bar is visible, so the client width is also
    // compared with the window's width less its two edges.
    const bool bBarShown = (::GetWindowLongW(hList, GWL_STYLE) & WS_VSCROLL) && rcRows.right < rc.right - rc.left - 2 * ::GetSystemMetrics(SM_CXEDGE);
    // With no bar showing, its width is held back, so the columns still fit when a longer folder
    // brings the bar up.
    const int cxRows = static_cast<int>(rcRows.right) - (bBarShown ? 0 : ::GetSystemMetrics(SM_CXVSCROLL));
    const int cxSize = sizeSize.cx + 16, cxDate = dateSize.cx + 16;
    // The name gets what the others leave: 400 pixels of rows with 60 for the size and 130 for the
    // date leave 210. In a very narrow list it keeps kMinColumn and the other columns run past the
    // edge.
    const int cxName = std::max(kMinColumn, cxRows - cxSize - cxDate);
    const int widths[kColumns] = {cxName, cxSize, cxDate};
    for (int i = 0; i < kColumns; ++i)
        ::SendMessageW(hHeader, kHeaderSetWidth, static_cast<WPARAM>(i), widths[i]);
}
