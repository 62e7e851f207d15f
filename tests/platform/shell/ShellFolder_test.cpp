// The namespace's folders on a fixture tree: the Desktop, enumeration,
// attributes, order, parsing, binding, the item classes and bad names.
#include "ShellTestSupport.h"

#include "ShellItemInfo.h"

#include "GlobalMemory.h"
#include "Kernel.h"
#include "../../support/OpenerRecorder.h"
#include "ShellApi.h"
#include "WinUser.h"

#include <locale.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ShellFolderTest = ShellTree;

// The child id of a name in a folder, parsed.
PITEMID_CHILD Child(IShellFolder* folder, const std::wstring& name)
{
    // ParseDisplayName takes a writable buffer, so it gets a copy of the name. The caller frees
    // the id returned; null means the name did not parse.
    std::wstring text = name;
    PIDLIST_RELATIVE pidl = nullptr;
    if (FAILED(folder->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, &pidl, nullptr)))
        return nullptr;
    return pidl;
}

// Returns the attributes found among those wanted, or 0xDEAD when the name does not parse or the
// query fails. By default it asks for every bit.
ULONG Attributes(IShellFolder* folder, const std::wstring& name, ULONG wanted = ~0u)
{
    PITEMID_CHILD id = Child(folder, name);
    if (!id)
        return 0xDEAD;
    PCUITEMID_CHILD ids[] = {id};
    // The value goes both ways: the wanted bits on the way in, those the item has on the way out.
    ULONG a = wanted;
    const HRESULT hr = folder->GetAttributesOf(1, ids, &a);
    ILFree(id);
    return SUCCEEDED(hr) ? a : 0xDEAD;
}

} // namespace

TEST_F(ShellFolderTest, DesktopHoldsItsEntriesHomeAndComputer)
{
    File("home/ann/Desktop/note.txt");
    Folder("home/ann/Desktop/Work");
    IShellFolder* desktop = nullptr;
    ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    // The Desktop shows its folder's own entries together with two that are not in it, Computer
    // and the home folder "ann". The expected names are in character order, capitals first.
    EXPECT_EQ(Names(desktop, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS),
              (std::vector<std::wstring>{L"Computer", L"Work", L"ann", L"note.txt"}));
    EXPECT_EQ(Names(desktop, SHCONTF_NONFOLDERS), (std::vector<std::wstring>{L"note.txt"}));

    // The special folders' lists, and the paths they stand for.
    wchar_t path[MAX_PATH];
    struct Case {
        int csidl;
        UINT ids;
        std::string path;
    };
    // The Desktop is the empty list, so it has 0 ids and still gives a path; Computer and the home
    // folder have one id each. The 0xFFFF marks a row whose count is not checked.
    for (const Case& c : {Case{CSIDL_DESKTOP, 0, Home() + "/Desktop"}, Case{CSIDL_DRIVES, 1, "/"}, Case{CSIDL_PROFILE, 1, Home()},
                          Case{CSIDL_DESKTOPDIRECTORY, 0xFFFF, Home() + "/Desktop"}}) {
        PIDLIST_ABSOLUTE pidl = nullptr;
        ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, c.csidl, &pidl), S_OK) << c.csidl;
        size_t n = 0;
        PlatformItemListMeasure(pidl, SIZE_MAX, &n);
        if (c.ids != 0xFFFF)
            EXPECT_EQ(n, c.ids) << c.csidl;
        ASSERT_TRUE(SHGetPathFromIDListW(pidl, path));
        EXPECT_EQ(std::wstring(path), Wide(c.path)) << c.csidl;
        ILFree(pidl);
    }
    PIDLIST_ABSOLUTE none = nullptr;
    // A number that is no known special folder is an invalid argument, not an empty list.
    EXPECT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_FONTS + 100, &none), E_INVALIDARG);

    // Computer's class says what it is; a zip file is a compressed folder.
    PIDLIST_ABSOLUTE computer = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer);
    SHDESCRIPTIONID did{};
    // Computer's list is a single id, so it can serve directly as a child of the Desktop.
    ASSERT_EQ(SHGetDataFromIDListW(desktop, computer, SHGDFIL_DESCRIPTIONID, &did, sizeof did), S_OK);
    EXPECT_TRUE(did.clsid == CLSID_MyComputer);
    // A buffer one byte too small is refused instead of being partly filled.
    EXPECT_EQ(SHGetDataFromIDListW(desktop, computer, SHGDFIL_DESCRIPTIONID, &did, sizeof did - 1), E_INVALIDARG);
    ILFree(computer);
    // The capital ending shows that the zip check ignores case. The entry is still described as a
    // file; only its class says compressed folder.
    File("box/mail.ZIP");
    IShellFolder* box = Bind(Path("box"));
    ASSERT_NE(box, nullptr);
    PITEMID_CHILD zip = Child(box, L"mail.ZIP");
    ASSERT_EQ(SHGetDataFromIDListW(box, zip, SHGDFIL_DESCRIPTIONID, &did, sizeof did), S_OK);
    EXPECT_TRUE(did.clsid == CLSID_CompressedFolder);
    EXPECT_EQ(did.dwDescriptionId, static_cast<DWORD>(SHDID_FS_FILE));
    ILFree(zip);
    box->Release();
    desktop->Release();
}

TEST_F(ShellFolderTest, EnumerationAttributesAndOrder)
{
    // Beta gets a folder inside and alpha stays empty, which is the difference SFGAO_HASSUBFOLDER
    // has to show below.
    Folder("f/Beta/inner");
    Folder("f/alpha");
    Folder("f/.cache");
    File("f/b.txt");
    File("f/A.zip");
    File("f/.profile");
    ::symlink("alpha", Path("f/to-alpha").c_str());
    ::symlink("loop", Path("f/loop").c_str()); // a link to itself
    IShellFolder* f = Bind(Path("f"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Names(f, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS),
              (std::vector<std::wstring>{L"A.zip", L"Beta", L"alpha", L"b.txt", L"loop", L"to-alpha"}));
    // A link counts as what it leads to, so to-alpha is listed among the folders, while loop leads
    // nowhere and is left out. The hidden .profile is a file and stays out too.
    EXPECT_EQ(Names(f, SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN),
              (std::vector<std::wstring>{L".cache", L"Beta", L"alpha", L"to-alpha"}));

    struct Case {
        const wchar_t* name;
        ULONG has;
        ULONG lacks;
    };
    // All bits in the first mask must be set and none in the second; bits in neither mask are not
    // checked. The link to itself must answer as a stream and not as a folder.
    const Case cases[] = {
        {L"Beta", SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM, SFGAO_LINK | SFGAO_HIDDEN | SFGAO_STREAM},
        {L"alpha", SFGAO_FOLDER | SFGAO_FILESYSTEM, SFGAO_HASSUBFOLDER},
        {L"to-alpha", SFGAO_FOLDER | SFGAO_LINK, SFGAO_HIDDEN},
        {L"loop", SFGAO_LINK | SFGAO_STREAM, SFGAO_FOLDER},
        {L"A.zip", SFGAO_COMPRESSED | SFGAO_STREAM, SFGAO_FOLDER},
        {L".profile", SFGAO_HIDDEN | SFGAO_GHOSTED, SFGAO_FOLDER},
        {L".cache", SFGAO_HIDDEN | SFGAO_GHOSTED | SFGAO_FOLDER, SFGAO_COMPRESSED},
    };
    for (const Case& c : cases) {
        const ULONG a = Attributes(f, c.name);
        EXPECT_EQ(a & c.has, c.has) << std::string(c.name, c.name + wcslen(c.name));
        EXPECT_EQ(a & c.lacks, 0u) << std::string(c.name, c.name + wcslen(c.name));
    }

    // Folders first, then the user's collation; equal only when the same.
    const char* saved = std::getenv("LC_ALL");
    // A later setenv may invalidate the pointer from getenv, so the text is copied before LC_ALL
    // changes.
    const std::string savedAll = saved ? saved : "";
    // Only a probe for whether this locale is installed. The object is freed at once, and the
    // collation is chosen through LC_ALL instead.
    locale_t us = ::newlocale(LC_COLLATE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
    if (us) {
        ::freelocale(us);
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    // Must follow the change of LC_ALL so that the comparisons below use the new order. The
    // restore at the end of the test needs the same call again.
    shell::ResetCollation();
    auto cmp = [f](const wchar_t* a, const wchar_t* b) {
        PITEMID_CHILD x = Child(f, a), y = Child(f, b);
        const HRESULT hr = f->CompareIDs(0, x, y);
        ILFree(x);
        ILFree(y);
        // The order is in the low 16 bits of the result and is signed: 0xFFFF must be read as -1
        // and not as 65535, hence the cast to short.
        return static_cast<short>(hr & 0xFFFF);
    };
    // By name alone "A.zip" could come first; being a folder puts alpha ahead. The next line
    // checks the same rule with the arguments swapped.
    EXPECT_LT(cmp(L"alpha", L"A.zip"), 0);
    EXPECT_GT(cmp(L"b.txt", L"Beta"), 0);
    if (us)
        EXPECT_LT(cmp(L"alpha", L"Beta"), 0); // a dictionary order, not bytes
    else
        EXPECT_GT(cmp(L"alpha", L"Beta"), 0);
    EXPECT_EQ(cmp(L"b.txt", L"b.txt"), 0);
    EXPECT_NE(cmp(L"A.zip", L"b.txt"), 0);
    // "Beta/inner" parses to two ids, the first of them the same as Beta. A list that is the
    // beginning of another sorts before it.
    EXPECT_EQ(cmp(L"Beta", L"Beta/inner") < 0, true);
    if (saved)
        ::setenv("LC_ALL", savedAll.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    // Later comparisons in this process must not keep the order chosen for this test.
    shell::ResetCollation();
    f->Release();
}

TEST_F(ShellFolderTest, ParsingAndBinding)
{
    Folder("p/sub/deeper");
    File("p/sub/file.txt");
    IShellFolder* p = Bind(Path("p"));
    ASSERT_NE(p, nullptr);
    struct Case {
        std::wstring typed;
        HRESULT hr;
        UINT ids; // relative to the folder
    };
    const std::wstring abs = Wide(Path("p/sub/file.txt"));
    // Ids count from the folder "p", so even the absolute path gives 2, sub and file.txt.
    // Wildcards are taken as plain names and are simply not found. The 10000-character name is an
    // invalid argument instead, as are an empty name and a path that leaves the folder.
    const Case cases[] = {
        {L"sub", S_OK, 1},
        {L"sub\\deeper", S_OK, 2},
        {L"sub/../sub/file.txt", S_OK, 2},
        {abs, S_OK, 2},
        {L"..", E_INVALIDARG, 0}, // above the folder
        {L"missing", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), 0},
        {L"*", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), 0},
        {L"a*/b*", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), 0},
        {L"", E_INVALIDARG, 0},
        {std::wstring(10000, L'x'), E_INVALIDARG, 0},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so that the very long name does not flood a failure message.
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.begin() + std::min<size_t>(c.typed.size(), 40)));
        std::wstring text = c.typed;
        // Starts as a non-null dummy, so the null expected after a failure proves that the call
        // cleared it. The ILFree at the end of the loop relies on that too.
        PIDLIST_RELATIVE pidl = reinterpret_cast<PIDLIST_RELATIVE>(1);
        EXPECT_EQ(p->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, &pidl, nullptr), c.hr);
        if (c.hr == S_OK) {
            size_t n = 0;
            PlatformItemListMeasure(pidl, SIZE_MAX, &n);
            EXPECT_EQ(n, c.ids);
        } else {
            EXPECT_EQ(pidl, nullptr);
        }
        ILFree(pidl);
    }
    // Binding: folders and links to them, never files or loops.
    ::symlink("sub", Path("p/link").c_str());
    ::symlink("self", Path("p/self").c_str());
    // All four names parse, even the link to itself, so a refusal can only come from the binding.
    // "sub/file.txt" also passes a list of two ids to BindToObject.
    for (const auto& [name, ok] : {std::pair{L"sub", true}, {L"link", true}, {L"sub/file.txt", false}, {L"self", false}}) {
        PITEMID_CHILD id = Child(p, name);
        ASSERT_NE(id, nullptr);
        IShellFolder* sub = nullptr;
        EXPECT_EQ(SUCCEEDED(p->BindToObject(id, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&sub))), ok);
        if (sub) {
            STRRET sr;
            wchar_t full[MAX_PATH];
            // For "link" the full name must end in "link" and not in "sub": binding follows the
            // link, naming does not. The listing below then shows the target's content.
            ASSERT_EQ(p->GetDisplayNameOf(id, SHGDN_FORPARSING, &sr), S_OK);
            StrRetToBufW(&sr, id, full, MAX_PATH);
            EXPECT_EQ(std::wstring(full), Wide(Path("p/")) + name);
            EXPECT_EQ(Names(sub, SHCONTF_FOLDERS), (std::vector<std::wstring>{L"deeper"}));
            sub->Release();
        }
        ILFree(id);
    }
    p->Release();
}

TEST_F(ShellFolderTest, BadNamesAreShownButNeverChosen)
{
    Folder("n");
    File("n/caf\xE9.txt"); // Latin-1: not UTF-8
    File("n/tab\there");
    // The longest name a list accepts, 255 bytes; it must come through the listing uncut.
    File("n/" + std::string(255, 'l'));
    IShellFolder* n = Bind(Path("n"));
    ASSERT_NE(n, nullptr);
    const std::vector<std::wstring> names = Names(n, SHCONTF_NONFOLDERS);
    ASSERT_EQ(names.size(), 3u);
    // The byte that is not UTF-8 and the tab are both shown as U+FFFD, so a shown name does not
    // tell which bytes the file has.
    EXPECT_NE(std::find(names.begin(), names.end(), L"caf\uFFFD.txt"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"tab\uFFFDhere"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), std::wstring(255, L'l')), names.end());
    // The shown name typed back names no file.
    EXPECT_EQ(Child(n, L"caf\uFFFD.txt"), nullptr);

    // The enumerated id still reaches the file by its bytes.
    IEnumIDList* e = nullptr;
    ASSERT_EQ(n->EnumObjects(nullptr, SHCONTF_NONFOLDERS, &e), S_OK);
    PITEMID_CHILD id = nullptr;
    ULONG got = 0;
    int reached = 0;
    // Next hands over one id at a time, each to be freed here, and stops returning S_OK when the
    // entries run out.
    while (e->Next(1, &id, &got) == S_OK) {
        PCUITEMID_CHILD ids[] = {id};
        ULONG a = SFGAO_FILESYSTEM;
        if (SUCCEEDED(n->GetAttributesOf(1, ids, &a)) && (a & SFGAO_FILESYSTEM))
            ++reached;
        ILFree(id);
    }
    e->Release();
    EXPECT_EQ(reached, 3);

    // Its path is refused wherever a wide path would name another file.
    ASSERT_EQ(n->EnumObjects(nullptr, SHCONTF_NONFOLDERS, &e), S_OK);
    PITEMID_CHILD latin1 = nullptr;
    // The loop ends at the wanted entry and keeps its id; the others are freed on the way.
    while (!latin1 && e->Next(1, &id, &got) == S_OK) {
        STRRET sr;
        // Zeroed so that an entry whose name cannot be read compares as an empty string.
        wchar_t shown[MAX_PATH] = {};
        if (SUCCEEDED(n->GetDisplayNameOf(id, SHGDN_INFOLDER, &sr)))
            StrRetToBufW(&sr, id, shown, MAX_PATH);
        if (std::wstring(shown) == L"caf\uFFFD.txt")
            latin1 = id;
        else
            ILFree(id);
    }
    e->Release();
    ASSERT_NE(latin1, nullptr);
    STRRET sr;
    // There is no exact wide form of this path, so the call fails instead of returning one with
    // U+FFFD in it.
    EXPECT_EQ(n->GetDisplayNameOf(latin1, SHGDN_FORPARSING, &sr), E_FAIL);
    // From here on a file has exactly the shown name. Opening or copying by the shown text would
    // now reach that file instead of failing, which is what the checks below would notice.
    File("n/caf\xEF\xBF\xBD.txt"); // the U+FFFD name itself, as a decoy
    PCUITEMID_CHILD one[] = {latin1};
    IContextMenu* menu = nullptr;
    // The menu can still be had for such an item; the refusal comes when a command is invoked.
    ASSERT_EQ(n->GetUIObjectOf(nullptr, 1, one, IID_IContextMenu, nullptr, reinterpret_cast<void**>(&menu)), S_OK);
    const std::filesystem::path log = Path("opened.log");
    // The opener is replaced by one that records its targets, so a call that got through would
    // leave a log file. That file's absence is checked below.
    PlatformSetShellOpener(WriteRecordingOpener(Path(""), log).wstring());
    CMINVOKECOMMANDINFO ici{sizeof ici, 0, nullptr, "open", nullptr, nullptr, SW_SHOWNORMAL, 0, nullptr};
    EXPECT_EQ(menu->InvokeCommand(&ici), E_FAIL);
    ici.lpVerb = "copy";
    EXPECT_EQ(menu->InvokeCommand(&ici), E_FAIL);
    PlatformSetShellOpener(L"");
    EXPECT_FALSE(std::filesystem::exists(log));
    menu->Release();
    ILFree(latin1);
    n->Release();

    // A path over PATH_MAX names nothing that can be reached, and says so.
    std::string deep;
    for (int i = 0; i < 20; ++i)
        deep += "/" + std::string(250, static_cast<char>('a' + i));
    PIDLIST_ABSOLUTE far = PlatformItemListFromPath(deep);
    ASSERT_NE(far, nullptr);
    IShellFolder* desktop = nullptr;
    SHGetDesktopFolder(&desktop);
    IShellFolder* sub = nullptr;
    EXPECT_FALSE(SUCCEEDED(desktop->BindToObject(far, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&sub))));
    // The pointer must still be null after the failed binding, so there is nothing to release.
    EXPECT_EQ(sub, nullptr);
    wchar_t path[MAX_PATH];
    EXPECT_FALSE(SHGetPathFromIDListW(far, path));
    desktop->Release();
    ILFree(far);

    // Entries that vanish after enumeration answer "not found".
    Folder("v");
    File("v/gone");
    IShellFolder* v = Bind(Path("v"));
    // This id comes from parsing and not from a listing, so the attributes have to be looked up on
    // disk, where the file is already gone.
    PITEMID_CHILD gone = Child(v, L"gone");
    std::filesystem::remove(Path("v/gone"));
    PCUITEMID_CHILD ids[] = {gone};
    ULONG a = SFGAO_FOLDER;
    EXPECT_EQ(v->GetAttributesOf(1, ids, &a), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    ILFree(gone);
    v->Release();
}

// A list asks for the attributes of every entry it shows: ids from a
// listing answer as the listing saw them, the same as a look would, unless
// the caller asks for a fresh look or for what only a look tells.
TEST_F(ShellFolderTest, ListedIdsAnswerAsALookWouldUnlessAFreshLookIsAsked)
{
    Folder("c/dir");
    File("c/plain.txt");
    File("c/A.zip");
    File("c/.hidden");
    File("c/ro.txt");
    ::chmod(Path("c/ro.txt").c_str(), 0444);
    ::symlink("dir", Path("c/to-dir").c_str());
    ::symlink("plain.txt", Path("c/to-file").c_str());
    ::symlink("missing", Path("c/dangling").c_str());
    IShellFolder* c = Bind(Path("c"));
    ASSERT_NE(c, nullptr);
    IEnumIDList* e = nullptr;
    ASSERT_EQ(c->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, &e), S_OK);
    // The map owns the ids and is used to free them at the end. The vector holds the same pointers
    // in the order listed and must not free them again.
    std::map<std::wstring, PITEMID_CHILD> ids;
    std::vector<PITEMID_CHILD> order;
    PITEMID_CHILD id = nullptr;
    ULONG got = 0;
    while (e->Next(1, &id, &got) == S_OK && got == 1) {
        STRRET sr;
        wchar_t name[MAX_PATH];
        ASSERT_TRUE(SUCCEEDED(c->GetDisplayNameOf(id, SHGDN_INFOLDER, &sr)) && SUCCEEDED(StrRetToBufW(&sr, id, name, MAX_PATH)));
        ids[name] = id;
        order.push_back(id);
    }
    e->Release();
    // Two folders or links to one, and six others: dir, to-dir, plain.txt, A.zip, .hidden, ro.txt,
    // to-file and dangling. The link without a target is listed too.
    ASSERT_EQ(ids.size(), 8u);
    // Listed in the order a sort by name gives (folders first).
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [c](PITEMID_CHILD a, PITEMID_CHILD b) {
        // As in the collation test, the low 16 bits are read as a signed number; below zero means
        // that the first id sorts earlier.
        return static_cast<short>(c->CompareIDs(0, a, b) & 0xFFFF) < 0;
    }));
    // Every bit except three. SFGAO_VALIDATE would force a fresh look, and read-only and
    // has-subfolder are left out because a listing does not answer them by itself.
    const ULONG listed = ~static_cast<ULONG>(SFGAO_VALIDATE | SFGAO_READONLY | SFGAO_HASSUBFOLDER);
    // Sets the in-out value anew for each question, so the answer to one call cannot narrow the
    // next.
    auto ask = [c](PITEMID_CHILD child, ULONG wanted, ULONG& a) {
        PCUITEMID_CHILD one[] = {child};
        a = wanted;
        return c->GetAttributesOf(1, one, &a);
    };
    for (const auto& [name, child] : ids) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        ULONG cached = 0, fresh = 0;
        ASSERT_EQ(ask(child, listed, cached), S_OK);
        ASSERT_EQ(ask(child, listed | SFGAO_VALIDATE, fresh), S_OK);
        // The fresh answer is masked with the bits asked for, so a returned SFGAO_VALIDATE cannot
        // make the two differ.
        EXPECT_EQ(cached, fresh & listed);
    }
    ULONG a = 0;
    EXPECT_EQ(ask(ids[L"to-dir"], listed, a), S_OK);
    EXPECT_EQ(a & (SFGAO_LINK | SFGAO_FOLDER), static_cast<ULONG>(SFGAO_LINK | SFGAO_FOLDER));
    // Read-only needs a look at the file even without SFGAO_VALIDATE; here the file exists and the
    // look succeeds.
    EXPECT_EQ(ask(ids[L"ro.txt"], SFGAO_READONLY, a), S_OK);
    EXPECT_EQ(a, static_cast<ULONG>(SFGAO_READONLY));

    // Gone since the listing: only a fresh look finds out.
    std::filesystem::remove(Path("c/A.zip"));
    // The id still answers from the listing although the file is gone: both bits are asked for and
    // only compressed comes back.
    EXPECT_EQ(ask(ids[L"A.zip"], SFGAO_FOLDER | SFGAO_COMPRESSED, a), S_OK);
    EXPECT_EQ(a, static_cast<ULONG>(SFGAO_COMPRESSED));
    EXPECT_EQ(ask(ids[L"A.zip"], SFGAO_FOLDER | SFGAO_VALIDATE, a), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    // No fresh look is requested, but read-only cannot be told without one, so the missing file is
    // noticed here too.
    EXPECT_EQ(ask(ids[L"A.zip"], SFGAO_READONLY, a), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    for (const auto& entry : ids)
        ILFree(entry.second);
    c->Release();
}

TEST_F(ShellFolderTest, UnreadableFolderFailsToEnumerate)
{
    // Permission bits do not stop root from reading, so the expected failure would not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    Folder("locked/inside");
    // Bound while the folder is still readable, so the refusal tested is that of the enumeration
    // and not of the binding.
    IShellFolder* locked = Bind(Path("locked"));
    ASSERT_NE(locked, nullptr);
    std::filesystem::permissions(Path("locked"), std::filesystem::perms::none);
    IEnumIDList* e = nullptr;
    EXPECT_EQ(locked->EnumObjects(nullptr, SHCONTF_FOLDERS, &e), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
    EXPECT_EQ(e, nullptr);
    // Given back so that the fixture's folder can be read and removed again.
    std::filesystem::permissions(Path("locked"), std::filesystem::perms::owner_all);
    locked->Release();
}

TEST_F(ShellFolderTest, ContextMenuOpensAndCopiesButNeverDeletes)
{
    Folder("c");
    // The blank, the quote and the $(...) would all be changed or run if a shell ever read the
    // name. The same name serves the open and the copy checks.
    File("c/it's $(here).txt");
    IShellFolder* c = Bind(Path("c"));
    PITEMID_CHILD id = Child(c, L"it's $(here).txt");
    ASSERT_NE(id, nullptr);
    PCUITEMID_CHILD ids[] = {id};
    IContextMenu2* menu = nullptr;
    ASSERT_EQ(c->GetUIObjectOf(nullptr, 1, ids, IID_IContextMenu2, nullptr, reinterpret_cast<void**>(&menu)), S_OK);
    HMENU popup = CreatePopupMenu();
    const HRESULT hr = menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_EXPLORE);
    // On success the low 16 bits hold the highest command offset used plus one: Open is 0 and Copy
    // is 1, which gives 2.
    EXPECT_EQ(hr & 0xFFFF, 2);
    ASSERT_EQ(GetMenuItemCount(popup), 2);
    wchar_t text[32];
    GetMenuStringW(popup, 0, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&Open");
    GetMenuStringW(popup, 1, text, 32, MF_BYPOSITION);
    EXPECT_STREQ(text, L"&Copy");
    // Menu ids start at the 1 passed to QueryContextMenu, so Open has id 1 + 0 = 1.
    EXPECT_EQ(GetMenuDefaultItem(popup, FALSE, 0), 1u);
    DestroyMenu(popup);
    HMENU only = CreatePopupMenu();
    // With CMF_DEFAULTONLY only the default command may be added.
    menu->QueryContextMenu(only, 0, 1, 0x7FFF, CMF_DEFAULTONLY);
    EXPECT_EQ(GetMenuItemCount(only), 1);
    DestroyMenu(only);

    // Open: the opener gets the path as its one argument; no shell reads it.
    const std::filesystem::path log = Path("opened.log");
    PlatformSetShellOpener(WriteRecordingOpener(Path(""), log).wstring());
    // A number in place of a verb is the offset from the first id and not the menu id, so 0 is
    // Open. The menu handle destroyed above is not needed for this.
    CMINVOKECOMMANDINFO ici{sizeof ici, 0, nullptr, MAKEINTRESOURCEA(0), nullptr, nullptr, SW_SHOWNORMAL, 0, nullptr};
    EXPECT_EQ(menu->InvokeCommand(&ici), S_OK);
    EXPECT_EQ(RecordedTargets(log, 1), (std::vector<std::string>{Path("c/it's $(here).txt")}));
    PlatformSetShellOpener(L"");

    // Copy: the path as text.
    ici.lpVerb = "copy";
    ASSERT_EQ(menu->InvokeCommand(&ici), S_OK);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle stays the clipboard's property: it is locked to read the text, unlocked again and
    // not freed.
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(h))), Wide(Path("c/it's $(here).txt")));
    GlobalUnlock(h);
    CloseClipboard();

    // These verbs must be refused as invalid arguments, not quietly ignored.
    for (const char* verb : {"delete", "rename", "cut"}) {
        ici.lpVerb = verb;
        EXPECT_EQ(menu->InvokeCommand(&ici), E_INVALIDARG) << verb;
    }
    // Offset 2 is the first one past Open (0) and Copy (1).
    ici.lpVerb = MAKEINTRESOURCEA(2);
    EXPECT_EQ(menu->InvokeCommand(&ici), E_INVALIDARG);
    // Checked after all the refused commands, so it covers each of them.
    EXPECT_TRUE(std::filesystem::exists(Path("c/it's $(here).txt")));
    menu->Release();
    ILFree(id);
    c->Release();
}

TEST_F(ShellFolderTest, SymbolicLinksAreShellLinks)
{
    Folder("l/target");
    ::symlink("target", Path("l/rel").c_str());
    ::symlink(Path("l/missing").c_str(), Path("l/dangling").c_str());
    File("l/plain");
    IShellLinkW* link = nullptr;
    // Any success code will do, since COM answers S_FALSE when the thread is already initialised.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) >= 0, true);
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, reinterpret_cast<void**>(&link)), S_OK);
    // A second interface of the same object: what Load reads through it is what Resolve and
    // GetPath on the link then answer.
    IPersistFile* file = nullptr;
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    wchar_t target[MAX_PATH];
    struct Case {
        const char* link;
        HRESULT load;
        HRESULT resolve;
        std::string target;
    };
    // The relative link comes back as an absolute path. A missing target still loads and gives its
    // path, and only Resolve reports S_FALSE. The ordinary file comes last on purpose of order:
    // its failed load must leave an empty path and not the target of the link before.
    for (const Case& c : {Case{"l/rel", S_OK, S_OK, Path("l/target")}, Case{"l/dangling", S_OK, S_FALSE, Path("l/missing")},
                          Case{"l/plain", E_FAIL, E_FAIL, ""}}) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(file->Load(Wide(Path(c.link)).c_str(), STGM_READ), c.load);
        EXPECT_EQ(link->Resolve(nullptr, 0), c.resolve);
        link->GetPath(target, MAX_PATH, nullptr, 0);
        EXPECT_EQ(std::wstring(target), Wide(c.target));
    }
    // A target that does not fit is refused, never cut.
    file->Load(Wide(Path("l/rel")).c_str(), STGM_READ);
    EXPECT_EQ(link->GetPath(target, 4, nullptr, 0), E_FAIL);
    // Both interfaces are released before COM is shut down for the thread.
    file->Release();
    link->Release();
    CoUninitialize();
}
