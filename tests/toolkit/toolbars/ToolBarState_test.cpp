// A toolbar's saved state: its key, the bar archive round trip, damaged
// "Buttons" values (the bar stays as it was), the floating width by data
// version, the toolbar parameters, and the merge with a program whose own
// toolbar content changed since the save.
#include "../frames/FrameTestFixture.h"

#include "VizoCustomizeButton.h"
#include "VizoRegistrySP.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"

#include "Archive.h"
#include "MemFile.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The key test writes this number out in its expected strings, so the two must change together.
// The round trip creates its second bar under the next id.
constexpr UINT kStateBarId = 59392;

// A workspace whose stored data has a chosen version.
class CStateTestWorkspace : public CVizoWorkspace {
public:
    // The flag goes straight to the workspace: SetUp passes FALSE, and only the merge test builds
    // its workspace with TRUE.
    explicit CStateTestWorkspace(BOOL bSmartUpdate) : CVizoWorkspace(bSmartUpdate) {}
    // Sets the saved version directly, so a test can make a bar load as if its data came from
    // another version without writing any workspace data first.
    void SetVersion(int nMajor, int nMinor)
    {
        m_iSavedVersionMajor = nMajor;
        m_iSavedVersionMinor = nMinor;
    }
};

// Bars are made as children of the fixture's frame and kept in m_bars. The byte helpers go past
// the bar to the registry, under the key the bar itself reports, so a test can save through the
// bar, change the stored bytes and load through the bar again.
class ToolBarStateTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The old workspace is destroyed before its successor is built. With the assignment alone
        // the new one would be constructed first and both would exist for a moment.
        m_workspace.reset();
        m_workspace = std::make_unique<CStateTestWorkspace>(FALSE);
        ASSERT_NE(MakeFrame(), nullptr);
    }
    void TearDown() override
    {
        // Windows go before the bar objects that wrap them, and both go before the base class
        // tears down. A bar whose window a test already destroyed is skipped.
        for (auto& p : m_bars)
            if (p->GetSafeHwnd() != nullptr)
                p->DestroyWindow();
        m_bars.clear();
        FrameTest::TearDown();
    }
    // The cast holds because SetUp and the merge test both put a CStateTestWorkspace into
    // m_workspace. A test that stores a plain workspace there must not call this.
    CStateTestWorkspace& Workspace() { return static_cast<CStateTestWorkspace&>(*m_workspace); }

    // A bar with buttons 100 "Open" (checked), a separator and 101.
    CVizoToolBar& MakeBar(BOOL bChevron = TRUE)
    {
        // Each bar lives in its own allocation, so the reference returned here stays valid when a
        // later push_back moves the vector's storage.
        m_bars.push_back(std::make_unique<CVizoToolBar>());
        CVizoToolBar& bar = *m_bars.back();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(bar.Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, kStateBarId));
        // The chevron is enabled before the buttons go in, so the insertions below have to land
        // ahead of it.
        if (bChevron)
            bar.EnableCustomizeButton(TRUE, 40000, L"Options");
        auto* pOpen = new CVizoToolbarButton(100, -1, L"Open");
        // The checked bit gives the round trip something to lose: the loaded button must come back
        // without it.
        pOpen->m_nStyle |= 0x2 | TBBS_VIZO_CHECKED;
        EXPECT_GE(bar.InsertButton(pOpen), 0);
        EXPECT_GE(bar.InsertSeparator(), 0);
        EXPECT_GE(bar.InsertButton(new CVizoToolbarButton(101, -1, L"Save")), 0);
        return bar;
    }
    static std::vector<UINT> Commands(const CVizoToolBar& bar)
    {
        std::vector<UINT> ids;
        // 0xC0 stands in for the chevron, whose real id is of no interest here. A separator shows
        // up as 0, so MakeBar with a chevron reads 100, 0, 101, 0xC0.
        for (int i = 0; i < bar.GetCount(); ++i)
            ids.push_back(bar.GetButton(i)->IsKindOf(RUNTIME_CLASS(CCustomizeButton)) ? 0xC0 : bar.GetButton(i)->m_nID);
        return ids;
    }
    static void ExpectSound(const CVizoToolBar& bar)
    {
        CString strFault;
        // The fault text is narrowed so that the test log prints the words and not a pointer.
        EXPECT_TRUE(bar.CheckInvariants(&strFault)) << static_cast<const char*>(CStringA(strFault));
    }
    // The default index, -1 as an unsigned value, adds nothing to the key. The tests save and load
    // without an index, so this is the key they use.
    CString Key(const CVizoToolBar& bar, UINT uiIndex = static_cast<UINT>(-1)) const
    {
        return bar.GetStateKey(nullptr, -1, uiIndex);
    }
    std::vector<BYTE> ReadButtons(const CVizoToolBar& bar)
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, TRUE);
        std::vector<BYTE> bytes;
        BYTE* p = nullptr;
        UINT n = 0;
        // If the key or the value cannot be read the result is an empty vector, which the damage
        // test catches with its size check.
        if (reg.Open(Key(bar)) && reg.Read(L"Buttons", &p, &n))
            bytes.assign(p, p + n);
        // Stands outside the if, so a buffer is released whichever way the read went. For a null
        // pointer it does nothing.
        delete[] p;
        return bytes;
    }
    // Replaces only the "Buttons" value; whatever else SaveState stored stays as it was, so a
    // refused load is down to these bytes. A failed ASSERT leaves this helper only, not the
    // calling test.
    void WriteButtons(const CVizoToolBar& bar, const std::vector<BYTE>& bytes)
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(Key(bar)));
        ASSERT_TRUE(reg.Write(L"Buttons", bytes.data(), static_cast<UINT>(bytes.size())));
    }
    // An archive of the control bar's part followed by what fn writes.
    static std::vector<BYTE> Archive(const std::function<void(CArchive&)>& fn)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Both literals are ints of four bytes, so this part takes eight bytes.
            ar << 0x1000 << 1;
            fn(ar);
            // Closing flushes the archive's buffer into the file; before that the file may hold
            // only part of the data.
            ar.Close();
        }
        // The length is taken first because Detach leaves the file empty. The detached block then
        // belongs to this function and is released with free, as CMemFile allocates it that way.
        const UINT n = static_cast<UINT>(file.GetLength());
        BYTE* p = file.Detach();
        std::vector<BYTE> bytes(p, p + n);
        std::free(p);
        return bytes;
    }
    // Writes one value and leaves its neighbours alone, so a test can build an incomplete set or
    // spoil a single value of a complete one.
    void WriteParameter(LPCTSTR lpszName, int nValue)
    {
        CVizoRegistrySP regSP;
        CVizoRegistry& reg = regSP.Create(FALSE, FALSE);
        ASSERT_TRUE(reg.CreateKey(VIZOGetRegPath(L"ZUZToolBars", nullptr) + L"ZUZToolbarParameters"));
        ASSERT_TRUE(reg.Write(lpszName, nValue));
    }

    std::vector<std::unique_ptr<CVizoToolBar>> m_bars;
};

TEST_F(ToolBarStateTest, TheKeyIsTheControlIdWithTheIndexInHex)
{
    CVizoToolBar& bar = MakeBar(FALSE);
    const CString strPath = VIZOGetRegPath(L"ZUZToolBars", nullptr);
    EXPECT_EQ(Key(bar), strPath + L"ZUZToolBar-59392");
    // Nothing separates the id from the index: 59392 and 2 run together as 593922.
    EXPECT_EQ(Key(bar, 2), strPath + L"ZUZToolBar-593922");
    // Ten is the first index that tells hexadecimal from decimal: it gives a, in lower case, and
    // not 10.
    EXPECT_EQ(Key(bar, 10), strPath + L"ZUZToolBar-59392a");
}

TEST_F(ToolBarStateTest, ARoundTripKeepsTheButtonsWithTheChevronLast)
{
    CVizoToolBar& saved = MakeBar();
    saved.EnableTextLabels(TRUE);
    ASSERT_TRUE(saved.SaveState(nullptr));

    m_bars.push_back(std::make_unique<CVizoToolBar>());
    CVizoToolBar& loaded = *m_bars.back();
    // This bar has another control id, so its own key holds nothing from the save. LoadState finds
    // the state through the id passed as its second argument.
    ASSERT_TRUE(loaded.Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, kStateBarId + 1));
    loaded.EnableCustomizeButton(TRUE, 40000, L"Options");
    // Button 300 must be gone afterwards: a load replaces the buttons and does not add to them.
    loaded.InsertButton(new CVizoToolbarButton(300, -1, L"Other"));
    ASSERT_TRUE(loaded.LoadState(nullptr, kStateBarId));

    EXPECT_EQ(Commands(loaded), (std::vector<UINT>{100, 0, 101, 0xC0}));
    EXPECT_EQ(loaded.GetButton(0)->m_strText, L"Open");
    // Checked and pressed states are the program's to set again.
    EXPECT_EQ(loaded.GetButton(0)->m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_PRESSED), 0u);
    EXPECT_TRUE(loaded.AreTextLabels());
    // The chevron is the loaded bar's own, put back behind the three stored entries at index 3.
    EXPECT_EQ(loaded.GetCustomizeButton(), loaded.GetButton(3));
    ExpectSound(loaded);
}

TEST_F(ToolBarStateTest, DamagedButtonListsLeaveTheBarAsItWas)
{
    CVizoToolBar& bar = MakeBar();
    ASSERT_TRUE(bar.SaveState(nullptr));
    const std::vector<BYTE> good = ReadButtons(bar);
    // The cuts below take five bytes from the front and six from the end, so the good value has to
    // be longer than that.
    ASSERT_GT(good.size(), 16u);
    const std::vector<UINT> before = Commands(bar);

    CVizoToolbarButton button(100, -1, L"Open");
    CCustomizeButton chevron(40000, L"Options");
    // A string list is a valid serializable object, so the stream itself is sound and only the
    // object's class can cause the refusal.
    CStringList strings;
    strings.AddTail(L"not a button");
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const std::vector<Case> cases = {
        {"cut in the control bar's part", std::vector<BYTE>(good.begin(), good.begin() + 5)},
        {"cut in the buttons", std::vector<BYTE>(good.begin(), good.begin() + good.size() / 2)},
        {"cut before the title", std::vector<BYTE>(good.begin(), good.end() - 6)},
        {"a count beyond the bytes", Archive([&](CArchive& ar) {
             // The count promises 1000 buttons and one follows, so the load has to notice the end
             // of the bytes.
             ar.WriteCount(1000);
             ar << &button;
         })},
        {"an object that is no button", Archive([&](CArchive& ar) {
             ar.WriteCount(1);
             ar << &strings;
         })},
        {"an empty entry", Archive([&](CArchive& ar) {
             ar.WriteCount(2);
             ar << &button;
             ar << static_cast<CObject*>(nullptr);
             // The tail after the list is complete, which leaves the null entry as the only fault
             // in this case.
             ar << 0 << CString(L"") << 100;
         })},
        {"one button named twice", Archive([&](CArchive& ar) {
             ar.WriteCount(2);
             ar << &button;
             // The archive stores a pointer it has already written as a reference to the first
             // object. Loaded as is, two places in the bar would share one button.
             ar << &button;
             ar << 0 << CString(L"") << 100;
         })},
        {"a stored chevron", Archive([&](CArchive& ar) {
             ar.WriteCount(1);
             // The list of a good save has no chevron, since each bar supplies its own.
             ar << &chevron;
             ar << 0 << CString(L"") << 100;
         })},
        {"a title past the end", [&] {
             std::vector<BYTE> bytes = Archive([&](CArchive& ar) {
                 ar.WriteCount(1);
                 ar << &button;
                 ar << 0 << CString(L"Standard") << 100;
             });
             // Four bytes are the int 100 at the end. Six more come off the title, whose stored
             // length still promises all eight characters.
             bytes.resize(bytes.size() - 4 - 6);
             return bytes;
         }()},
    };
    // One bar goes through all the cases, so each load must leave it fit for the next.
    for (const Case& c : cases) {
        WriteButtons(bar, c.bytes);
        EXPECT_FALSE(bar.LoadState(nullptr)) << c.what;
        EXPECT_EQ(Commands(bar), before) << c.what;
        ExpectSound(bar);
    }
}

TEST_F(ToolBarStateTest, TheFloatingWidthIsReadFromDataVersionsAfter601FF)
{
    CVizoToolBar& bar = MakeBar(FALSE);
    struct Case {
        int nMinor;
        int nExpected;
    };
    // With version 6.1 the load must leave the 500 set just before it; with 6.41 it must bring
    // back the stored 240.
    for (const Case c : {Case{1, 500}, Case{41, 240}}) {
        Workspace().SetVersion(6, c.nMinor);
        bar.m_nMRUWidth = 240;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            bar.Serialize(ar);
            ar.Close();
        }
        // Storing left the file position at the end, and loading has to start from the front.
        file.SeekToBegin();
        bar.m_nMRUWidth = 500;
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(bar.LoadFromArchive(ar)) << c.nMinor;
        EXPECT_EQ(bar.m_nMRUWidth, c.nExpected) << "data version minor " << c.nMinor;
        EXPECT_EQ(Commands(bar), (std::vector<UINT>{100, 0, 101}));
    }
}

TEST_F(ToolBarStateTest, ParametersStopAtTheFirstMissingValue)
{
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    ASSERT_NE(pManager, nullptr);
    // "Tooltips" missing: nothing is read, the animation is 0 and the 2000
    // look off.
    WriteParameter(L"ShortcutKeys", 0);
    WriteParameter(L"MenuAnimation", 2);
    // Both settings start away from the values expected below, so a load that left them alone
    // would fail the test.
    CVizoToolBar::m_nMenuAnimationType = 2;
    pManager->SetLook2000(TRUE);
    EXPECT_FALSE(CVizoToolBar::LoadParameters(nullptr));
    EXPECT_EQ(CVizoToolBar::m_nMenuAnimationType, 0);
    EXPECT_FALSE(pManager->IsLook2000());
    // ShortcutKeys was stored as 0, so TRUE shows that the stored value was not taken.
    EXPECT_TRUE(CVizoToolBar::IsShowShortcutKeys());
}

TEST_F(ToolBarStateTest, MenuAnimationOutsideItsKindsIsNone)
{
    CVizoToolBar::SetShowTooltips(TRUE);
    // Stores the full set first, so that the loads below find every value and only the animation
    // varies.
    ASSERT_TRUE(CVizoToolBar::SaveParameters(nullptr));
    // The values sit at the edges: 3 is kept and 4 is not, 999 is kept and 1000 is not, and -1
    // falls below the range.
    for (const auto& [nStored, nExpected] :
         std::vector<std::pair<int, int>>{{0, 0}, {3, 3}, {999, 999}, {4, 0}, {-1, 0}, {1000, 0}}) {
        WriteParameter(L"MenuAnimation", nStored);
        EXPECT_TRUE(CVizoToolBar::LoadParameters(nullptr)) << nStored;
        EXPECT_EQ(CVizoToolBar::m_nMenuAnimationType, nExpected) << nStored;
    }
    // The setting is static and would carry over into later tests.
    CVizoToolBar::m_nMenuAnimationType = 0;
}

TEST_F(ToolBarStateTest, ResourceChangesSinceTheSaveReachTheUsersBar)
{
    // SetUp's workspace has smart update off; this test needs it on before any bar is saved or
    // loaded.
    m_workspace.reset();
    m_workspace = std::make_unique<CStateTestWorkspace>(TRUE);
    for (UINT id : {100u, 101u, 102u, 103u})
        CVizoToolBar::SetDefaultImage(id, static_cast<int>(id - 100));
    const UINT saved[] = {100, 101, 102};
    m_bars.push_back(std::make_unique<CVizoToolBar>());
    CVizoToolBar& old = *m_bars.back();
    ASSERT_TRUE(old.Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, kStateBarId));
    ASSERT_TRUE(old.SetButtons(saved, 3, FALSE));
    ASSERT_TRUE(old.SaveState(nullptr));
    // The next bar takes the same control id and so reads the state stored under this one's key.
    old.DestroyWindow();

    // The program dropped 101 and added 103 in second place.
    const UINT now[] = {100, 103, 102};
    m_bars.push_back(std::make_unique<CVizoToolBar>());
    CVizoToolBar& bar = *m_bars.back();
    ASSERT_TRUE(bar.Create(m_frame, VIZO_DEFAULT_TOOLBAR_STYLE, kStateBarId));
    ASSERT_TRUE(bar.SetButtons(now, 3, FALSE));
    ASSERT_TRUE(bar.LoadState(nullptr));
    // The saved list was 100, 101, 102. The merge takes out 101 and puts 103 between the other
    // two.
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{100, 103, 102}));
    // The flag is set even though the bar's commands now equal the program's own list.
    EXPECT_TRUE(bar.IsOriginalStateChanged());
    ExpectSound(bar);
}

} // namespace
