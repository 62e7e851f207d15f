// The file dialog's window-free rules: filters, history, the OK rule on an
// in-memory file system, the result buffer and the names it shows.
#include "FakeFileDialogSystem.h"
#include "VizoFileDialogFilters.h"
#include "VizoFileDialogHistory.h"
#include "VizoFilePaneCore.h"
#include "Resources.h"
#include "VizoToolkitStartUp.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace filepane_test {

using Item = CVizoFilePaneView::Item;
using OkResult = CVizoFilePaneCore::OkResult;

// Returns exactly n characters, NULs among them, so that results made of several strings can be
// compared whole. n must not be larger than the buffer.
std::wstring Buffer(const std::vector<wchar_t>& buf, size_t n)
{
    return std::wstring(buf.data(), n);
}

} // namespace filepane_test

using namespace filepane_test;

TEST(FileDialogFilters, PairsUpToTheFirstEmptyString)
{
    // Each row gives a filter and the pairs expected from it. The pattern *.* is expected as an
    // empty string, meaning no restriction. In the fourth row the empty text after "*.a" ends the
    // list, so B is never reached.
    const struct {
        const wchar_t* filter;
        std::vector<std::wstring> names, patterns;
    } cases[] = {
        {L"Text files|*.txt|All files|*.*|", {L"Text files", L"All files"}, {L"*.txt", L""}},
        {L"Text files|*.txt", {L"Text files"}, {L"*.txt"}},                 // no closing "|"
        {L"Text|*.txt|Orphan", {L"Text"}, {L"*.txt"}},                      // odd count
        {L"A|*.a||B|*.b||", {L"A"}, {L"*.a"}},                              // an empty pair ends it
        {L"|*.txt|", {}, {}},                                               // empty first description
        {L"", {}, {}},
        {nullptr, {}, {}},
    };
    for (const auto& c : cases) {
        CVizoFileDialogFilters filters;
        filters.SetPipeFilter(c.filter);
        std::vector<std::wstring> names, patterns;
        for (int i = 0; i < filters.GetCount(); ++i) {
            names.push_back(filters.GetName(i));
            patterns.push_back(filters.GetPattern(i));
        }
        EXPECT_EQ(names, c.names) << (c.filter ? c.filter : L"(null)");
        EXPECT_EQ(patterns, c.patterns) << (c.filter ? c.filter : L"(null)");
        // The NUL form reads back to the same pairs.
        CVizoFileDialogFilters again;
        // GetRecordFilter writes the pairs with NULs between them, and reading that back must give
        // the same number of pairs, none included.
        again.SetRecordFilter(filters.GetRecordFilter());
        EXPECT_EQ(again.GetCount(), filters.GetCount());
    }
}

TEST(FileDialogFilters, RecordFilterWithoutEndIsReadWithinItsCap)
{
    // No NUL at all: the reader must stop at its cap, not run past the buffer
    // (the sanitizer tree reports a read beyond it).
    auto pBuf = std::make_unique<wchar_t[]>(CVizoFileDialogFilters::kMaxRecordFilterChars);
    std::fill_n(pBuf.get(), CVizoFileDialogFilters::kMaxRecordFilterChars, L'x');
    CVizoFileDialogFilters filters;
    filters.SetRecordFilter(pBuf.get());
    // The text has no end within the cap, so there is a description at most but no pattern to go
    // with it, and a lone description is dropped.
    EXPECT_EQ(filters.GetCount(), 0);

    // One NUL, then the buffer ends: a description and its pattern are kept.
    const wchar_t unended[] = {L'T', L'\0', L'*', L'.', L't'};
    auto pTail = std::make_unique<wchar_t[]>(CVizoFileDialogFilters::kMaxRecordFilterChars);
    std::fill_n(pTail.get(), CVizoFileDialogFilters::kMaxRecordFilterChars, L't');
    std::copy(std::begin(unended), std::end(unended), pTail.get());
    filters.SetRecordFilter(pTail.get());
    ASSERT_EQ(filters.GetCount(), 1);
    // Only the description is compared. The pattern runs on to the cap, so its length depends on
    // the constant.
    EXPECT_EQ(filters.GetName(0), L"T");
}

TEST(FileDialogFilters, SelectedTypeAndDefaultExtension)
{
    CVizoFileDialogFilters filters;
    // Five types, so the record's valid indexes are 1 to 5. Index 5 gives type 4, while 0, 6 and
    // 0xFFFFFFFF fall back to the first type.
    filters.SetPipeFilter(L"Text|*.txt; *.csv|All|*.*|Odd|*.t?t|Bare|*|Named|notes.*|");
    const struct {
        DWORD nIndex;
        int expected;
    } indexes[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {6, 0}, {0xFFFFFFFF, 0}};
    for (const auto& c : indexes)
        EXPECT_EQ(filters.SelectTypeFromIndex(c.nIndex), c.expected) << c.nIndex;
    CVizoFileDialogFilters none;
    none.SetPipeFilter(nullptr);
    // Without types there is nothing to fall back to, so the answer is -1 and not 0.
    EXPECT_EQ(none.SelectTypeFromIndex(1), -1);

    // The type's first pattern decides where it has a plain extension: "*.txt; *.csv" gives txt
    // although the default is dat. The patterns *.*, *.t?t, * and notes.* give none, so the
    // default is used, as it is for the type numbers -1 and 9, which do not exist.
    const struct {
        int nType;
        const wchar_t* defExt;
        const wchar_t* expected;
    } exts[] = {
        {0, L"dat", L"txt"}, {1, L"dat", L"dat"}, {2, L"dat", L"dat"}, {3, L"", L""},
        {4, L"dat", L"dat"}, {-1, L"dat", L"dat"}, {9, L"dat", L"dat"},
        // A default extension that would make the name another path or a pattern is left out.
        {1, L"x/../../etc", L""}, {1, L"a\\b", L""}, {1, L"t*", L""},
    };
    for (const auto& c : exts)
        EXPECT_EQ(filters.GetDefaultExtension(c.nType, c.defExt), c.expected) << c.nType;

    // Blanks around a pattern are trimmed and empty parts are skipped, so stray semicolons do not
    // produce a pattern.
    EXPECT_EQ(CVizoFileDialogFilters::SplitPatterns(L" *.txt ; ;*.csv;"),
              (std::vector<std::wstring>{L"*.txt", L"*.csv"}));
    EXPECT_TRUE(CVizoFileDialogFilters::SplitPatterns(L" ; ").empty());
}

TEST(FileDialogHistory, BackThenElsewhereAppendsAndOldestGo)
{
    // Declared outside the block because the history calls the free function from its destructor,
    // and the last check reads this vector after that.
    std::vector<intptr_t> freed;
    {
        CVizoFileDialogHistory history([&](void* p) { freed.push_back(reinterpret_cast<intptr_t>(p)); });
        // Small numbers dressed up as pointers. They only identify an item when it is freed and
        // are never dereferenced.
        auto item = [](int n) { return reinterpret_cast<void*>(static_cast<intptr_t>(n)); };
        history.Record(item(1), L"/A");
        history.Record(item(2), L"/B");
        history.Record(item(3), L"/C");
        // Back moves the position and returns the entry it has moved to, here B with C still
        // ahead.
        const CVizoFileDialogHistory::Entry* pBack = history.Back();
        ASSERT_NE(pBack, nullptr);
        EXPECT_EQ(pBack->strPath, L"/B");
        {
            // Showing the entry is a folder change too: not recorded again.
            CVizoFileDialogHistory::CNoRecord noRecord(history);
            history.Record(item(20), L"/B");
        }
        // While recording is off, the item handed in is freed at once. The history owns what it is
        // given even when it does not keep it.
        EXPECT_EQ(freed, std::vector<intptr_t>{20});
        EXPECT_TRUE(history.IsRecording());
        // The position is on B, yet D goes behind C and becomes the current entry. The next Back
        // therefore leads to C and not to B.
        history.Record(item(4), L"/D");
        std::vector<std::wstring> paths;
        for (int i = 0; i < history.Count(); ++i)
            paths.push_back(history.GetAt(i).strPath);
        EXPECT_EQ(paths, (std::vector<std::wstring>{L"/A", L"/B", L"/C", L"/D"}));
        EXPECT_FALSE(history.CanForward());
        EXPECT_EQ(history.Back()->strPath, L"/C");
        EXPECT_EQ(history.GetNext()->strPath, L"/D");
        EXPECT_EQ(history.GetPrevious()->strPath, L"/B");

        history.RemoveAll();
        // RemoveAll frees the four entries too. Clearing the record afterwards leaves only the
        // items that drop out in the loop below.
        freed.clear();
        for (int n = 1; n <= 25; ++n)
            history.Record(item(100 + n), L"/f" + std::to_wstring(n));
        // Of 25 folders, 19 are kept and the 25 - 19 = 6 oldest are freed in the order they came,
        // so the first one left is /f7.
        EXPECT_EQ(history.Count(), 19);
        EXPECT_EQ(history.GetAt(0).strPath, L"/f7");
        EXPECT_EQ(freed, (std::vector<intptr_t>{101, 102, 103, 104, 105, 106}));
        int nBacks = 0;
        while (history.Back() != nullptr)
            ++nBacks;
        // From the last of 19 entries there are 18 steps back to the first, where Back returns
        // null and leaves the position at 0.
        EXPECT_EQ(nBacks, 18);
        EXPECT_FALSE(history.CanBack()) << "Back is off at the oldest kept folder";
        EXPECT_EQ(history.GetCurrentIndex(), 0);
        // The 19 entries still held must be freed by the destructor at the end of this block, and
        // only those are counted afterwards.
        freed.clear();
    }
    EXPECT_EQ(freed.size(), 19u) << "the history frees what it holds";
}

// Runs the OK rule on an in-memory file system and a recording view. Make builds a new core and
// record, Ok types a text and validates it, and the tests then read the result, the buffer and
// what the view was asked to do.
class FilePaneOk : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fs.AddFolder(L"/");
        m_fs.AddFolder(L"/home");
        m_fs.AddFolder(L"/home/ann");
        m_fs.AddFolder(L"/home/ann/sub");
        m_fs.AddFile(L"/home/ann/sub/a.log");
        m_fs.AddFile(L"/home/ann/report.txt");
        m_fs.AddFile(L"/home/ann/ro.txt", true);
        m_fs.AddFile(L"/home/ann/one.txt");
        m_fs.AddFile(L"/home/ann/two.txt");
        m_fs.AddLink(L"/home/ann/docs", L"/home/ann/sub");
        m_fs.AddLink(L"/home/ann/latest", L"/home/ann/report.txt");
        m_fs.AddLink(L"/home/ann/dangling", L"/home/ann/gone.txt");
        m_fs.AddLink(L"/home/ann/relative", L"report.txt");
        m_fs.AddFile(L"report.txt"); // the fake answers what it is asked
        // The filler shows whether anything was written: a first character that is still # means
        // that OK left the buffer alone.
        m_buf.assign(260, L'#');
    }

    // A core on /home/ann with the caller's buffer of nMaxFile characters.
    CVizoFilePaneCore& Make(BOOL bOpen, DWORD dwFlags, LPCWSTR lpszDefExt = nullptr,
                            LPCWSTR lpszFilter = L"Text files|*.txt|All files|*.*|", DWORD nMaxFile = 260)
    {
        m_pCore = std::make_unique<CVizoFilePaneCore>(bOpen, lpszDefExt, dwFlags, lpszFilter);
        // Relative names typed in the tests are resolved against this folder, so "sub" means
        // /home/ann/sub.
        m_pCore->SetCurrentFolder(L"/home/ann");
        // At least one character is allocated even for nMaxFile 0, so that a test can look at
        // m_buf[0] and see that it was not touched.
        m_buf.assign(std::max<DWORD>(nMaxFile, 1), L'#');
        m_ofn = OPENFILENAMEW{};
        m_ofn.lpstrFile = m_buf.data();
        m_ofn.nMaxFile = nMaxFile;
        return *m_pCore;
    }
    OkResult Ok(const std::wstring& strTyped)
    {
        // The stored name is cleared before the box text is set, so the outcome depends on the
        // typed text alone.
        m_pCore->SetNameText({});
        m_pCore->SetNameBoxText(strTyped);
        return m_pCore->ValidateAndStore(m_view, m_fs, m_ofn);
    }

    CFakeFileDialogFileSystem m_fs;
    // Make does not reset this. A test that makes several dialogs assigns a new view where it
    // counts messages or folders from zero.
    CFakeFilePaneView m_view;
    std::unique_ptr<CVizoFilePaneCore> m_pCore;
    std::vector<wchar_t> m_buf;
    // Points into m_buf, so Make sets both together. Resizing m_buf alone would leave lpstrFile
    // dangling.
    OPENFILENAMEW m_ofn{};
};

TEST_F(FilePaneOk, TypedNamesNavigateOrFilter)
{
    // A lone ".." is passed on as the view's Up command, while "../.." is folded to the path "/"
    // and shown as a folder. Going up further than the root stops at the root. An empty string
    // among the filter calls means that the typed filter was cleared.
    const struct {
        const wchar_t* typed;
        std::vector<std::wstring> folders; // what the breadcrumb was asked to show
        int nUps;
        std::vector<std::wstring> filterCalls;
    } cases[] = {
        {L"..", {}, 1, {}},
        {L"../..", {L"/"}, 0, {L""}},
        {L"/", {L"/"}, 0, {L""}},
        {L"sub", {L"/home/ann/sub"}, 0, {L""}},
        {L"sub/", {L"/home/ann/sub"}, 0, {L""}},
        {L"docs", {L"/home/ann/sub"}, 0, {L""}}, // a link to a folder opens it
        {L"*", {}, 0, {L"* +refresh"}},
        {L"sub/*.log", {L"/home/ann/sub/"}, 0, {L"*.log", L""}},
        {L"sub\\*.log", {L"/home/ann/sub/"}, 0, {L"*.log", L""}},
        {L"a*/b*", {L"/home/ann/a*/"}, 0, {L"b*", L""}},
        {L"a*/b", {}, 0, {L""}}, // the wildcard is in the folder part: nothing to show
        {L"../../../../..", {L"/"}, 0, {L""}},
    };
    for (const auto& c : cases) {
        // A new core and a new view for each row, so no folder or filter carries over from the
        // previous input.
        Make(TRUE, OFN_FILEMUSTEXIST);
        m_view = CFakeFilePaneView();
        EXPECT_EQ(Ok(c.typed), OkResult::Stay) << c.typed;
        EXPECT_EQ(m_view.m_folders, c.folders) << c.typed;
        EXPECT_EQ(m_view.m_nUps, c.nUps) << c.typed;
        EXPECT_EQ(m_view.m_filterCalls, c.filterCalls) << c.typed;
        EXPECT_TRUE(m_view.m_messages.empty()) << c.typed;
        // The box is emptied only when the folder changes. After "*" the typed pattern may stay,
        // so that case is not checked.
        if (!c.folders.empty() || c.nUps != 0)
            EXPECT_EQ(m_view.m_strNameBox, L"") << c.typed << ": the name box is emptied";
        EXPECT_EQ(m_buf[0], L'#') << c.typed << ": no result written";
    }
    // Nothing typed: a typed filter is dropped and the list refreshed.
    Make(TRUE, 0);
    m_view = CFakeFilePaneView();
    m_view.m_strTypedFilter = L"*.log";
    EXPECT_EQ(Ok(L""), OkResult::Stay);
    // The filter set just before must be gone and the list refreshed by the same call, since the
    // folder itself does not change.
    EXPECT_EQ(m_view.m_filterCalls, std::vector<std::wstring>{L" +refresh"});
    // Every path looked at is absolute and folded: a typed name reaches no other place.
    for (const std::wstring& strPath : m_fs.m_asked) {
        EXPECT_EQ(strPath.front(), L'/') << strPath;
        EXPECT_EQ(strPath.find(L"/../"), std::wstring::npos) << strPath;
    }
}

TEST_F(FilePaneOk, ChecksAskInOrderAndRefuse)
{
    Make(TRUE, OFN_FILEMUSTEXIST);
    EXPECT_EQ(Ok(L"missing.txt"), OkResult::Stay);
    ASSERT_EQ(m_view.m_messages.size(), 1u);
    EXPECT_EQ(m_view.m_messages[0].nId, static_cast<UINT>(IDS_VIZO_FILEDLG_FILE_NOT_FOUND));
    EXPECT_EQ(m_view.m_messages[0].strPath, L"/home/ann/missing.txt");

    // Save over a read-only file: first the question, then (after Yes) the refusal.
    for (int nAnswer : {IDNO, IDYES}) {
        Make(FALSE, OFN_OVERWRITEPROMPT);
        m_view = CFakeFilePaneView();
        m_view.m_nAnswer = nAnswer;
        EXPECT_EQ(Ok(L"ro.txt"), OkResult::Stay);
        std::vector<UINT> ids;
        for (const auto& m : m_view.m_messages)
            ids.push_back(m.nId);
        // With No the question is the last message. With Yes the read-only check runs after it, so
        // the order of the two ids matters as well as their number.
        std::vector<UINT> expected{IDS_VIZO_FILEDLG_REPLACE};
        if (nAnswer == IDYES)
            expected.push_back(IDS_VIZO_FILEDLG_READ_ONLY);
        EXPECT_EQ(ids, expected) << nAnswer;
        EXPECT_EQ(m_buf[0], L'#');
    }
    // Yes over a writable file accepts it.
    Make(FALSE, OFN_OVERWRITEPROMPT);
    m_view = CFakeFilePaneView();
    EXPECT_EQ(Ok(L"report.txt"), OkResult::Accept);
    // One message, the question about replacing. The file is writable, so no refusal follows.
    EXPECT_EQ(m_view.m_messages.size(), 1u);

    // A name with a NUL never reaches the file system as a shorter name.
    Make(FALSE, 0);
    m_view = CFakeFilePaneView();
    // The length is given so that the NUL becomes part of the string: ten characters of
    // "report.txt", the NUL and the x make 12. Cut at the NUL, it would name a file that exists
    // and would be accepted.
    EXPECT_EQ(Ok(std::wstring(L"report.txt\0x", 12)), OkResult::Stay);
    EXPECT_EQ(m_view.m_messages.size(), 1u);
    EXPECT_EQ(m_buf[0], L'#');
}

TEST_F(FilePaneOk, DefaultExtensionFromTheSelectedType)
{
    // nType counts from 0, so 0 is *.txt and 1 is *.*. The second "fresh" row with dat and type 0
    // expects fresh.txt, because the type's extension goes before the default; with type 1 the
    // default dat is used.
    const struct {
        const wchar_t* typed;
        LPCWSTR defExt;
        int nType;
        const wchar_t* expected;
    } cases[] = {
        {L"report", L"txt", 0, L"/home/ann/report.txt"},   // exists
        {L"fresh", L"txt", 0, L"/home/ann/fresh.txt"},     // does not exist yet
        {L"fresh", L"dat", 0, L"/home/ann/fresh.txt"},     // the type's pattern wins
        {L"fresh", L"dat", 1, L"/home/ann/fresh.dat"},     // *.* gives none: the default
        {L"fresh", nullptr, 0, L"/home/ann/fresh"},        // no default extension: none added
        {L"fresh.v2", L"txt", 0, L"/home/ann/fresh.v2"},   // already has a dot
        {L"sub/new", L"txt", 0, L"/home/ann/sub/new.txt"}, // relative to the folder shown
    };
    for (const auto& c : cases) {
        CVizoFilePaneCore& core = Make(FALSE, OFN_OVERWRITEPROMPT, c.defExt);
        // Set after Make, because the selected type belongs to the core that Make has just
        // replaced.
        core.SetSelectedType(c.nType);
        m_view = CFakeFilePaneView();
        EXPECT_EQ(Ok(c.typed), OkResult::Accept) << c.typed;
        EXPECT_EQ(core.GetPathName(), c.expected) << c.typed;
        EXPECT_EQ(std::wstring(m_buf.data()), c.expected) << c.typed;
    }
}

TEST_F(FilePaneOk, ShortcutsResolveUnlessAskedNot)
{
    // "relative" points to report.txt, which the fake file system does know under that bare name.
    // It is still not followed, because a target has to be an absolute path.
    const struct {
        DWORD dwFlags;
        const wchar_t* typed;
        const wchar_t* expected;
    } cases[] = {
        {0, L"latest", L"/home/ann/report.txt"},
        {OFN_NODEREFERENCELINKS, L"latest", L"/home/ann/latest"},
        {0, L"dangling", L"/home/ann/dangling"}, // a missing target: the link itself
        {0, L"relative", L"/home/ann/relative"}, // a target that is no absolute path: the link itself
    };
    for (const auto& c : cases) {
        CVizoFilePaneCore& core = Make(TRUE, OFN_FILEMUSTEXIST | c.dwFlags);
        EXPECT_EQ(Ok(c.typed), OkResult::Accept) << c.typed;
        EXPECT_EQ(core.GetPathName(), c.expected) << c.typed;
    }
}

TEST_F(FilePaneOk, ResultsStayWholeOrTheDialogCancels)
{
    // 300 characters: whole in a buffer that holds them, never cut at 260.
    const std::wstring strLong = L"/home/ann/" + std::wstring(290, L'n');
    CVizoFilePaneCore& core = Make(FALSE, 0, nullptr, nullptr, 400);
    EXPECT_EQ(Ok(strLong), OkResult::Accept);
    EXPECT_EQ(std::wstring(m_buf.data()), strLong);
    EXPECT_EQ(core.GetPathName(), strLong);
    // "/home/ann/" has ten characters, so the name begins at index 10.
    EXPECT_EQ(m_ofn.nFileOffset, 10);

    // Too small: nothing but the size needed in the first character.
    const struct {
        DWORD nMaxFile;
        DWORD dwFlags;
        const wchar_t* typed;
        OkResult expected;
    } cases[] = {
        {0, 0, L"x", OkResult::BufferTooSmall},
        {1, 0, L"x", OkResult::BufferTooSmall},
        {2, 0, L"x", OkResult::BufferTooSmall},
        {12, 0, L"x", OkResult::Accept}, // "/home/ann/x" and its NUL, exactly
        {12, OFN_ALLOWMULTISELECT, L"x", OkResult::BufferTooSmall},
        {13, OFN_ALLOWMULTISELECT, L"x", OkResult::Accept},
    };
    for (const auto& c : cases) {
        Make(FALSE, c.dwFlags, nullptr, nullptr, c.nMaxFile);
        EXPECT_EQ(Ok(c.typed), c.expected) << c.nMaxFile;
        // The size needed is written only if there is room for one character, so the case with
        // nMaxFile 0 is checked separately.
        if (c.expected == OkResult::BufferTooSmall && c.nMaxFile > 0)
            EXPECT_EQ(m_buf[0], static_cast<wchar_t>(c.dwFlags ? 13 : 12)) << c.nMaxFile;
        if (c.nMaxFile == 0)
            EXPECT_EQ(m_buf[0], L'#') << "nothing written into a buffer of size 0";
        if (c.expected == OkResult::Accept) {
            // Compares the buffer to its last character. It is exactly full, so a missing closing
            // NUL would show up as the # it was filled with.
            EXPECT_EQ(Buffer(m_buf, c.nMaxFile),
                      std::wstring(c.dwFlags ? L"/home/ann/x\0\0" : L"/home/ann/x\0", c.nMaxFile));
        }
    }
    // Ten thousand letters: an open refuses a file that is not there, a
    // save cancels for the buffer.
    const std::wstring strHuge(10000, L'a');
    Make(TRUE, OFN_FILEMUSTEXIST);
    // With OFN_FILEMUSTEXIST the missing file is noticed before the buffer's size matters, so the
    // user gets a message and the dialog stays.
    EXPECT_EQ(Ok(strHuge), OkResult::Stay);
    EXPECT_EQ(m_view.m_messages.size(), 1u);
    Make(FALSE, 0);
    EXPECT_EQ(Ok(strHuge), OkResult::BufferTooSmall);
    // 10000 letters, the ten characters of "/home/ann/" and the NUL give 10011.
    EXPECT_EQ(m_buf[0], static_cast<wchar_t>(10000 + 10 + 1));
}

TEST_F(FilePaneOk, RecordGetsTitleTypeAndLastFolder)
{
    // Room for four characters and the NUL, so the title is cut to "repo". The core's own title
    // stays whole, and the short title buffer does not make OK fail.
    std::vector<wchar_t> title(5, L'#');
    CVizoFilePaneCore& core = Make(TRUE, OFN_FILEMUSTEXIST);
    m_ofn.lpstrFileTitle = title.data();
    m_ofn.nMaxFileTitle = static_cast<DWORD>(title.size());
    m_ofn.nFilterIndex = 7;
    core.SetSelectedType(1);
    EXPECT_EQ(Ok(L"report.txt"), OkResult::Accept);
    EXPECT_EQ(std::wstring(title.data()), L"repo") << "the title fits its buffer";
    EXPECT_EQ(core.GetFileTitle(), L"report");
    EXPECT_EQ(core.GetFileExt(), L"txt");
    EXPECT_EQ(core.GetFileName(), L"report.txt");
    // The selected type 1, counted from 0, goes back to the record as 2, replacing the 7 it held.
    EXPECT_EQ(m_ofn.nFilterIndex, 2u);
    // The index of the extension without its dot: ten characters of folder and seven of "report."
    // come before it.
    EXPECT_EQ(m_ofn.nFileExtension, 17);
    EXPECT_EQ(core.GetLastFolder(), L"/home/ann/");

    // One type only: the index is left alone.
    Make(TRUE, 0, nullptr, L"Text|*.txt|");
    m_ofn.nFilterIndex = 7;
    // The record keeps its 7 although that is no valid type, because with a single type there is
    // no choice to report.
    EXPECT_EQ(Ok(L"report.txt"), OkResult::Accept);
    EXPECT_EQ(m_ofn.nFilterIndex, 7u);
}

TEST_F(FilePaneOk, MultipleSelection)
{
    // Three files: the folder, NUL, each name NUL-ended, a final NUL.
    CVizoFilePaneCore& core = Make(TRUE, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    m_view.m_selected = {{L"one.txt"}, {L"report.txt"}, {L"two.txt"}};
    // Ok() is not used here. The box gets the text that belongs to the selection, as when the list
    // fills it, and the names are in the view's selection.
    core.SetNameBoxText(CVizoFilePaneCore::GetNameBoxTextFor(m_view.m_selected));
    EXPECT_EQ(core.GetNameBoxText(), L"\"one.txt\" \"report.txt\" \"two.txt\"");
    EXPECT_EQ(core.ValidateAndStore(m_view, m_fs, m_ofn), OkResult::Accept);
    // Counted with their NULs: 11 for the folder, 8 for one.txt, 11 for report.txt, 8 for two.txt
    // and the final NUL make 39. The length has to be given because of the NULs inside.
    const std::wstring expected(L"/home/ann/\0one.txt\0report.txt\0two.txt\0\0", 39);
    EXPECT_EQ(Buffer(m_buf, expected.size()), expected);
    // The folder takes indexes 0 to 9 and its NUL is at 10, so the first name begins at 11.
    EXPECT_EQ(m_ofn.nFileOffset, 11);

    // One character short: cancelled, not cut.
    Make(TRUE, OFN_ALLOWMULTISELECT, nullptr, nullptr, 38);
    m_pCore->SetNameBoxText(CVizoFilePaneCore::GetNameBoxTextFor(m_view.m_selected));
    EXPECT_EQ(m_pCore->ValidateAndStore(m_view, m_fs, m_ofn), OkResult::BufferTooSmall);
    EXPECT_EQ(m_buf[0], static_cast<wchar_t>(39));

    // A folder among them opens instead and empties the buffer.
    Make(TRUE, OFN_ALLOWMULTISELECT);
    m_view.m_selected = {{L"one.txt"}, {L"sub", true}, {L"two.txt"}};
    m_pCore->SetNameBoxText(CVizoFilePaneCore::GetNameBoxTextFor(m_view.m_selected));
    EXPECT_EQ(m_pCore->ValidateAndStore(m_view, m_fs, m_ofn), OkResult::Stay);
    // The first character is a NUL and no longer the filler #, so here the buffer is emptied,
    // unlike a typed folder, which leaves it untouched.
    EXPECT_EQ(m_buf[0], L'\0');
    EXPECT_EQ(m_view.m_folders, std::vector<std::wstring>{L"/home/ann/sub"});

    // A file selected that has gone meanwhile is refused.
    Make(TRUE, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    m_view = CFakeFilePaneView();
    m_view.m_selected = {{L"one.txt"}, {L"gone.txt"}};
    m_pCore->SetNameBoxText(CVizoFilePaneCore::GetNameBoxTextFor(m_view.m_selected));
    EXPECT_EQ(m_pCore->ValidateAndStore(m_view, m_fs, m_ofn), OkResult::Stay);
    ASSERT_EQ(m_view.m_messages.size(), 1u);
    // The message names the missing file with its full path, and one.txt, which does exist, causes
    // none.
    EXPECT_EQ(m_view.m_messages[0].strPath, L"/home/ann/gone.txt");
}

TEST(FilePaneCore, NameBoxTextForSelections)
{
    std::vector<Item> items;
    EXPECT_EQ(CVizoFilePaneCore::GetNameBoxTextFor(items), L"");
    items.push_back({L"a b.txt"});
    EXPECT_EQ(CVizoFilePaneCore::GetNameBoxTextFor(items), L"a b.txt") << "one name goes bare";
    items.push_back({L"folder", true});
    EXPECT_EQ(CVizoFilePaneCore::GetNameBoxTextFor(items), L"a b.txt") << "folders are left out";
    items.push_back({L"c.txt"});
    EXPECT_EQ(CVizoFilePaneCore::GetNameBoxTextFor(items), L"\"a b.txt\" \"c.txt\"");
    // Grows the list to 50 entries by adding files named f. One of the 50 is the folder from
    // above, and the text is still filled.
    items.resize(50, Item{L"f"});
    EXPECT_FALSE(CVizoFilePaneCore::GetNameBoxTextFor(items).empty());
    items.push_back({L"g"});
    EXPECT_EQ(CVizoFilePaneCore::GetNameBoxTextFor(items), L"") << "51 selected";
}

TEST(FilePaneCore, NewFolderNamesAndFolderDisplayNames)
{
    CFakeFileDialogFileSystem fs;
    EXPECT_EQ(CVizoFilePaneCore::GetNewFolderName(fs, L"/w"), L"New folder");
    // A name counts as taken whether a folder or a file has it, so the next free number after
    // these two is 2.
    fs.AddFolder(L"/w/New folder");
    fs.AddFile(L"/w/New folder (1)");
    EXPECT_EQ(CVizoFilePaneCore::GetNewFolderName(fs, L"/w/"), L"New folder (2)");
    // Takes the numbers up to 99. The search ends there and returns an empty name instead of going
    // on to 100.
    for (int n = 2; n <= 99; ++n)
        fs.AddFolder(L"/w/New folder (" + std::to_wstring(n) + L")");
    EXPECT_EQ(CVizoFilePaneCore::GetNewFolderName(fs, L"/w"), L"") << "all taken: nothing";

    // A closing slash is ignored, so the last part of the path is the name. With bParent the part
    // before it is returned, or nothing if that is the root or the path has no folder part.
    const struct {
        const wchar_t* path;
        bool bParent;
        const wchar_t* expected;
    } names[] = {
        {L"/home/ann/Documents/", false, L"Documents"}, {L"/home/ann/Documents/", true, L"ann"},
        {L"/home", true, L""},                         {L"/", false, L""},
        {L"", false, L""},                              {L"Desktop", false, L"Desktop"},
        {L"Desktop", true, L""},
    };
    for (const auto& c : names)
        EXPECT_EQ(CVizoFilePaneCore::GetFolderDisplayName(c.path, c.bParent), c.expected) << c.path << c.bParent;
}

TEST(FilePaneCore, ViewCycleAndToolTipFolders)
{
    // Large icons, details, small icons, list: F7 cycles the first three, list goes to details.
    const int next[] = {1, 2, 0, 1};
    for (int nView = 0; nView < 4; ++nView)
        EXPECT_EQ(CVizoFilePaneCore::GetNextView(nView), next[nView]) << nView;

    CVizoFilePaneCore core(TRUE, nullptr, 0, nullptr);
    core.SetCurrentFolder(L"/home/ann/Documents");
    std::wstring strName;
    EXPECT_FALSE(core.GetToolTipFolderName(CVizoFilePaneCore::kCmdBack, strName)) << "no history yet";
    // No item belongs to these entries, so null is recorded and only the paths matter.
    core.GetHistory().Record(nullptr, L"/home/ann/");
    core.GetHistory().Record(nullptr, L"/home/ann/Documents/");
    // Refresh names the folder shown, Up its parent, and Back the previous history entry, which is
    // the same folder here. Forward has no entry ahead and New Folder has no folder to name, so
    // both return false.
    const struct {
        UINT nCmd;
        bool bShown;
        const wchar_t* name;
    } cases[] = {
        {CVizoFilePaneCore::kCmdRefresh, true, L"Documents"},
        {CVizoFilePaneCore::kCmdUp, true, L"ann"},
        {CVizoFilePaneCore::kCmdBack, true, L"ann"},
        {CVizoFilePaneCore::kCmdForward, false, L""},
        {CVizoFilePaneCore::kCmdNewFolder, false, L""},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that a command without a name is seen to leave the text empty
        // and not to keep the one from the row before.
        strName.clear();
        EXPECT_EQ(core.GetToolTipFolderName(c.nCmd, strName), c.bShown) << c.nCmd;
        EXPECT_EQ(strName, c.name) << c.nCmd;
    }
    core.SetCurrentFolder(L"/");
    EXPECT_FALSE(core.GetToolTipFolderName(CVizoFilePaneCore::kCmdUp, strName)) << "the root has no parent";
}

TEST(FilePaneCore, InitialFolderFromAnUnterminatedBuffer)
{
    CVizoFilePaneCore core(TRUE, nullptr, 0, L"A|*.a|B|*.b|");
    // "/data/in.csv" then more characters with no NUL within nMaxFile.
    std::vector<wchar_t> buf = {L'/', L'd', L'a', L't', L'a', L'/', L'i', L'n', L'.', L'c', L's', L'v'};
    OPENFILENAMEW ofn{};
    ofn.lpstrFile = buf.data();
    // The limit is the buffer's exact length, so there is no NUL to find and reading has to stop
    // by count.
    ofn.nMaxFile = static_cast<DWORD>(buf.size());
    ofn.nFilterIndex = 2;
    core.ReadInitialFolder(ofn, L"/last", L"/cwd");
    // The text is split after its last slash: "/data/" becomes the folder and "in.csv" the name in
    // the box. The two other folders passed in are not needed.
    EXPECT_EQ(core.GetInitialFolder(), L"/data/");
    EXPECT_EQ(core.GetNameText(), L"in.csv");
    EXPECT_EQ(core.GetSelectedType(), 1);

    // A folder in the buffer goes first, then the record's initial folder, then the last one used.
    // In the last row three characters give "/da", which splits into "/" and "da", so /init is not
    // used.
    const struct {
        DWORD nMaxFile;
        LPCWSTR initialDir;
        const wchar_t* expected;
    } cases[] = {
        {0, nullptr, L"/last/"},     // nothing read: the last folder
        {0, L"rel", L"/cwd/rel/"},   // a relative initial folder
        {0, L"/init", L"/init/"},
        {3, L"/init", L"/"},         // "/da" within nMaxFile: the name da in "/"
    };
    for (const auto& c : cases) {
        CVizoFilePaneCore other(TRUE, nullptr, 0, nullptr);
        ofn.nMaxFile = c.nMaxFile;
        ofn.lpstrInitialDir = c.initialDir;
        other.ReadInitialFolder(ofn, L"/last", L"/cwd");
        EXPECT_EQ(other.GetInitialFolder(), c.expected) << c.nMaxFile;
        // The record still asks for filter index 2, but this core has no types, so none is
        // selected.
        EXPECT_EQ(other.GetSelectedType(), -1);
    }
}

TEST(FilePaneCore, MessagesComeFromTheToolkitResources)
{
    const AfxLoadStringHook pfnOld = AfxGetLoadStringHook();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    ASSERT_NE(VIZOGetToolkitResourceModule(), nullptr);
    // Strings are looked up in the toolkit's module while this object lives, so it has to exist
    // before the first LoadString.
    CVizoLocalResource toolkitResources;
    // The texts are compared as stored, with %s not yet replaced by a path or folder name.
    const struct {
        UINT nId;
        const wchar_t* text;
    } strings[] = {
        {IDS_VIZO_FILEDLG_FILE_NOT_FOUND, L"%s\nFile not found.\nCheck the file name and try again."},
        {IDS_VIZO_FILEDLG_REPLACE, L"%s\nThis file already exists.\nDo you want to replace it?"},
        {IDS_VIZO_FILEDLG_READ_ONLY, L"%s\nThis file is set to read-only.\nTry again with a different file name"},
        {IDS_VIZO_FILEDLG_SAVE_AS, L"Save As"},
        {IDS_VIZO_FILEDLG_SAVE, L"Save"},
        {IDS_VIZO_FILEDLG_BACK_TO, L"Back to \"%s\""},
        {IDS_VIZO_FILEDLG_NEW_FOLDER, L"\nNew folder"},
    };
    for (const auto& s : strings) {
        CString str;
        EXPECT_TRUE(str.LoadString(s.nId)) << s.nId;
        EXPECT_EQ(str, s.text) << s.nId;
    }
    // The hook is global to the process, so the earlier one is put back for the tests that follow.
    AfxSetLoadStringHook(pfnOld);
}
