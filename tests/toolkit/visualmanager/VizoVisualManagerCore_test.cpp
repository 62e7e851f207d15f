// The active manager and the look switch: creation, replacement, the
// messages and steps of a switch in their order, the draw-on-glass guard
// and the colour refresh.
#include "../../support/VizoVmFixture.h"

#include "VizoWindowRegistry.h"

#include "VizoDialogServices.h"
#include "VizoRegisteredMessages.h"
#include "VizoToolBarImages.h"

#include <string>
#include <vector>

namespace {

// Counts constructions and is not lowered on destruction, so it tells how many test managers were
// made, not how many are alive. SetUp puts it back to 0.
int g_nTestManagers = 0;

class CTestLookManager : public CVizoVisualManager {
    DECLARE_DYNCREATE(CTestLookManager)
public:
    CTestLookManager() { ++g_nTestManagers; }
};
IMPLEMENT_DYNCREATE(CTestLookManager, CVizoVisualManager)

// A manager class whose record cannot create objects; never constructed,
// so it lives outside the unnamed namespace to keep its unused members quiet.
}
namespace vm_core_test {
class CUncreatableManager : public CVizoVisualManager {
    DECLARE_DYNAMIC(CUncreatableManager)
};
IMPLEMENT_DYNAMIC(CUncreatableManager, CVizoVisualManager)
}
using vm_core_test::CUncreatableManager;
namespace {

// Its record can create objects, but the class does not derive from the manager. A refusal
// therefore comes from the class's ancestry and not from a failed creation.
class CNotAManager : public CObject {
    DECLARE_DYNCREATE(CNotAManager)
};
IMPLEMENT_DYNCREATE(CNotAManager, CObject)

std::vector<std::string>& Events()
{
    // A static local is built on first use and shared by the window procedure, the toolbar client
    // and the tests. Their entries land in one list, which is what makes the order between them
    // visible.
    static std::vector<std::string> events;
    return events;
}

// Narrows the window title character by character, which suits the plain ASCII titles used here.
// At most 63 characters fit beside the terminator, and the zeroed buffer gives an empty string if
// no text comes back.
std::string Name(HWND h)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(h, text, 64);
    return std::string(text, text + wcslen(text));
}

// Writes the messages of a look switch into the shared list, together with the title of the window
// that got them. Other messages go to the default procedure unrecorded, so creation and
// destruction add no entries of their own beyond paints.
LRESULT CALLBACK RecProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == VIZOMSG_DOVO_CHANGEVISUALMANAGER) {
        // An entry reads "change:frame1:0,0:CTestLookManager". The class name is looked up while
        // the message is being handled, so it shows that the new manager is already active when a
        // frame hears of the switch.
        Events().push_back("change:" + Name(h) + ":" + std::to_string(wp) + "," + std::to_string(lp) + ":" +
                           CVizoVisualManager::GetActive()->GetRuntimeClass()->m_lpszClassName);
        return 0;
    }
    if (msg == VIZOMSG_DOVO_UPDATETOOLTIPS) {
        Events().push_back("tooltips:" + Name(h) + ":" + std::to_string(wp));
        return 0;
    }
    if (msg == WM_PAINT) {
        // The BeginPaint and EndPaint pair validates the update region. Without it the window
        // would stay dirty and WM_PAINT would keep coming back.
        PAINTSTRUCT ps;
        ::BeginPaint(h, &ps);
        ::EndPaint(h, &ps);
        Events().push_back("paint:" + Name(h));
        return 0;
    }
    return ::DefWindowProcW(h, msg, wp, lp);
}

// Stands in for a toolbar in the toolbar list. It holds the window handle merely to name itself in
// the event, and does not own the window.
class CRecToolbar : public IVizoLookClient {
public:
    explicit CRecToolbar(HWND h) : m_hWnd(h) {}
    void OnLookChanged() override { Events().push_back("retheme:" + Name(m_hWnd)); }
    BOOL IsControlBar() const override { return TRUE; }
    HWND m_hWnd;
};

// Adds nothing to the interface; the switch test needs just an object whose address makes
// g_pTooltipManager non-null.
class CFakeTooltipManager : public IVizoGlobalManager {};

} // namespace

class VizoVmCoreTest : public VizoVmTest {
protected:
    void SetUp() override
    {
        VizoVmTest::SetUp();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = RecProc;
        // The class is registered again before each test and the result is not checked. A repeat
        // under an existing name is refused and leaves the earlier registration in use.
        wc.lpszClassName = L"VizoVmRec";
        ::RegisterClassW(&wc);
        // The event list and the counter outlive a single test, so both start afresh here.
        Events().clear();
        g_nTestManagers = 0;
    }
    void TearDown() override
    {
        // These lists are global and hold handles and pointers into finished tests, such as the
        // toolbar client on a test's stack. They are emptied before the base fixture tears down,
        // and the tooltip manager pointer is cleared for the same reason.
        for (CVizoWindowRegistry* list : {&VIZOGetFrameList(), &VIZOGetToolbarList(), &VIZOGetMiniFrameList(),
                                          &VIZOGetTabbedPaneList(), &VIZOGetTooltipOwnerList()})
            list->RemoveAll();
        g_pTooltipManager = nullptr;
        VizoVmTest::TearDown();
    }
    static HWND MakeWindow(LPCWSTR name)
    {
        // The window is visible and UpdateWindow paints it at once, so the first paint is recorded
        // during creation. Tests that compare events clear the list after making their windows.
        HWND h = ::CreateWindowExW(0, L"VizoVmRec", name, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                   nullptr, nullptr, nullptr);
        ::UpdateWindow(h);
        return h;
    }
};

TEST_F(VizoVmCoreTest, GetActiveNeverAnswersNull)
{
    CVizoVisualManager* p = CVizoVisualManager::GetActive();
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, "CVizoVisualManager");
    // A second call must hand back the same object, not make another manager.
    EXPECT_EQ(CVizoVisualManager::GetActive(), p);
    // The foundation's accessor answers the same manager.
    EXPECT_EQ(VIZOGetVisualManager(), p);

    // A stored class that cannot create objects gives the plain manager.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CUncreatableManager));
    CVizoVisualManager* q = CVizoVisualManager::GetActive();
    ASSERT_NE(q, nullptr);
    EXPECT_STREQ(q->GetRuntimeClass()->m_lpszClassName, "CVizoVisualManager");
}

TEST_F(VizoVmCoreTest, RuntimeClassRecord)
{
    CRuntimeClass* pRTI = RUNTIME_CLASS(CVizoVisualManager);
    EXPECT_STREQ(pRTI->m_lpszClassName, "CVizoVisualManager");
    // 0xFFFF is the schema MFC gives to classes that can be created dynamically but not
    // serialized.
    EXPECT_EQ(pRTI->m_wSchema, 0xFFFFu);
    EXPECT_EQ(CRuntimeClass::FromName("CVizoVisualManager"), pRTI);
    CObject* pObj = pRTI->CreateObject();
    ASSERT_NE(pObj, nullptr);
    // A manager made through the class record is an ordinary one; only the constructor argument
    // TRUE, used further below, makes a temporary.
    EXPECT_FALSE(static_cast<CVizoVisualManager*>(pObj)->IsTemporary());
    delete pObj;
}

// Fills the window lists, switches the look and compares the whole event list, so a missing, extra
// or misplaced step fails the test.
TEST_F(VizoVmCoreTest, SwitchRunsItsStepsInOrder)
{
    HWND hFrame1 = MakeWindow(L"frame1");
    HWND hFrame2 = MakeWindow(L"frame2");
    HWND hBar = MakeWindow(L"bar");
    HWND hOwner = MakeWindow(L"owner");
    HWND hDead = MakeWindow(L"dead");
    CRecToolbar bar(hBar);
    VIZOGetFrameList().Add(hFrame1);
    // This window is destroyed after it is listed, so the frame list holds a stale handle between
    // two live ones. No event may come from it, and frame2 behind it must still be served.
    VIZOGetFrameList().Add(hDead);
    VIZOGetFrameList().Add(hFrame2);
    // The bar is listed with its client object as well as its handle, which lets the switch call
    // OnLookChanged on it.
    VIZOGetToolbarList().Add(hBar, &bar);
    VIZOGetTooltipOwnerList().Add(hOwner);
    ::DestroyWindow(hDead);
    CFakeTooltipManager tooltips;
    g_pTooltipManager = &tooltips;
    // Drops the paints from window creation, leaving the events of the switch alone.
    Events().clear();

    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CTestLookManager));

    // The order is: both frames hear of the change, the bar is told to take the new look, the
    // windows repaint, and the tooltip owners come last. A bar that repainted before its
    // OnLookChanged would swap two entries here. The frames keep their list order.
    const std::vector<std::string> expected = {
        "change:frame1:0,0:CTestLookManager", "change:frame2:0,0:CTestLookManager",
        "retheme:bar",                        "paint:frame1",
        "paint:frame2",                       "paint:bar",
        "tooltips:owner:65535"};
    EXPECT_EQ(Events(), expected);
    EXPECT_STREQ(CVizoVisualManager::GetActive()->GetRuntimeClass()->m_lpszClassName, "CTestLookManager");
    // One construction although RecProc also asks for the active manager during the switch: those
    // calls must find the new one in place.
    EXPECT_EQ(g_nTestManagers, 1);

    // The same class again still recreates and redraws.
    Events().clear();
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CTestLookManager));
    EXPECT_EQ(g_nTestManagers, 2);
    EXPECT_EQ(Events(), expected);

    // Null gives the plain manager.
    CVizoVisualManager::SetActiveClass(nullptr);
    EXPECT_STREQ(CVizoVisualManager::GetActive()->GetRuntimeClass()->m_lpszClassName, "CVizoVisualManager");

    for (HWND h : {hFrame1, hFrame2, hBar, hOwner})
        ::DestroyWindow(h);
}

TEST_F(VizoVmCoreTest, WithoutTooltipManagerNoTooltipMessage)
{
    HWND hOwner = MakeWindow(L"owner");
    // An owner is listed but g_pTooltipManager stays null, so the lack of a manager is the one
    // reason for the message not to be sent.
    VIZOGetTooltipOwnerList().Add(hOwner);
    Events().clear();
    CVizoVisualManager::SetActiveClass(nullptr);
    for (const std::string& e : Events())
        EXPECT_EQ(e.find("tooltips"), std::string::npos) << e;
    ::DestroyWindow(hOwner);
}

TEST_F(VizoVmCoreTest, ClassNotAManagerChangesNothing)
{
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CTestLookManager));
    CVizoVisualManager* p = CVizoVisualManager::GetActive();
    // Neither class derives from the manager: the first is creatable, the second is the root of
    // both. After each refusal the old object, the stored class and the construction count must be
    // as before.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CNotAManager));
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CObject));
    EXPECT_EQ(CVizoVisualManager::GetActive(), p);
    EXPECT_EQ(CVizoVisualManager::GetActiveClass(), RUNTIME_CLASS(CTestLookManager));
    EXPECT_EQ(g_nTestManagers, 1);
}

// The application's look switch names the class to the foundation only; the
// manager made next must be of that class, not the plain one.
TEST_F(VizoVmCoreTest, ClassSetThroughTheFoundationMakesTheManager)
{
    // This call goes to the base class, bypassing SetActiveClass. The next GetActive has to pick
    // up the stored class and build from it.
    CVizoVisualManagerBase::SetActiveManagerClass(RUNTIME_CLASS(CTestLookManager));
    CVizoVisualManager* p = CVizoVisualManager::GetActive();
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, "CTestLookManager");
    EXPECT_EQ(CVizoVisualManager::GetActiveClass(), RUNTIME_CLASS(CTestLookManager));
    EXPECT_EQ(VIZOGetVisualManager(), p);

    CVizoVisualManagerBase::SetActiveManagerClass(nullptr);
    EXPECT_STREQ(CVizoVisualManager::GetActive()->GetRuntimeClass()->m_lpszClassName, "CVizoVisualManager");
}

TEST_F(VizoVmCoreTest, DestroyActiveKeepsAnApplicationManager)
{
    // Empties the active slot first, so that the manager made with new on the next line can take
    // it.
    CVizoVisualManager::DestroyActive(FALSE);
    auto* pApp = new CTestLookManager;
    EXPECT_EQ(CVizoVisualManager::GetActive(), pApp);
    // TRUE: only managers GetActive made itself are deleted.
    CVizoVisualManager::DestroyActive(TRUE);
    EXPECT_EQ(g_nTestManagers, 1);
    // Asking the object for its class after DestroyActive(TRUE) relies on it still being alive, as
    // does the delete below.
    EXPECT_STREQ(pApp->GetRuntimeClass()->m_lpszClassName, "CTestLookManager");
    // The slot no longer points to the application's object although that object survives. This
    // call therefore makes another manager, and pApp is left for the test to delete.
    EXPECT_NE(CVizoVisualManager::GetActive(), pApp);
    delete pApp;

    // An automatic one is deleted; the next use makes a new one.
    CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CTestLookManager));
    // Makes sure an automatic manager exists before it is destroyed.
    CVizoVisualManager::GetActive();
    CVizoVisualManager::DestroyActive(TRUE);
    // Asks the base class, whose accessor creates nothing. The derived GetActive would make a new
    // manager and could not show the empty slot.
    EXPECT_EQ(CVizoVisualManagerBase::GetActive(), nullptr);
}

TEST_F(VizoVmCoreTest, TemporaryManagerLeavesTheActiveAlone)
{
    CVizoVisualManager* pActive = CVizoVisualManager::GetActive();
    {
        // A manager built with TRUE does not take the active slot, and its destructor must not
        // clear the slot either. The check inside the block covers the first, the one after it the
        // second.
        CVizoVisualManager temp(TRUE);
        EXPECT_TRUE(temp.IsTemporary());
        EXPECT_EQ(CVizoVisualManager::GetActive(), pActive);
    }
    EXPECT_EQ(CVizoVisualManager::GetActive(), pActive);
}

TEST_F(VizoVmCoreTest, WindowActivityDefaultsToActive)
{
    HWND h = MakeWindow(L"frame");
    CWnd wnd;
    wnd.Attach(h);
    CVizoVisualManager* p = CVizoVisualManager::GetActive();
    EXPECT_TRUE(p->IsWindowActive(&wnd));
    EXPECT_FALSE(p->IsWindowActive(nullptr));
    // A CWnd object with no window attached counts as inactive, like a null pointer.
    CWnd empty;
    EXPECT_FALSE(p->IsWindowActive(&empty));
    // The destructor of CWnd destroys a window that is still attached. Detaching hands the handle
    // back, so it is destroyed once, by the line below.
    wnd.Detach();
    ::DestroyWindow(h);
}

TEST_F(VizoVmCoreTest, DrawOnGlassGuardsNest)
{
    EXPECT_FALSE(CVizoVisualManager::IsDrawOnGlass());
    {
        // A guard restores the value it found and does not simply clear the flag: the end of inner
        // brings back TRUE, the end of outer FALSE. The flag is read both directly and through
        // IsDrawOnGlass to show they agree.
        CVizoDrawOnGlass outer(TRUE);
        EXPECT_TRUE(CVizoToolBarImages::s_bIsDrawOnGlass);
        {
            CVizoDrawOnGlass inner(FALSE);
            EXPECT_FALSE(CVizoVisualManager::IsDrawOnGlass());
        }
        EXPECT_TRUE(CVizoVisualManager::IsDrawOnGlass());
    }
    EXPECT_FALSE(CVizoVisualManager::IsDrawOnGlass());
}

TEST_F(VizoVmCoreTest, TasksPaneMetricsScaleWithDpi)
{
    const int at96[] = {12, 12, 15, 25, 13, 7, 0, 0, 12, 5, 4};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(CVizoVisualManager::GetActive()->GetTasksPaneMetric(i), at96[i]) << i;
    UseDpi(144);
    // 144 is 1.5 times 96, and halves round up: 15 becomes 22.5 and then 23, 25 becomes 38, 13
    // becomes 20, 7 becomes 11 and 5 becomes 8.
    const int at144[] = {18, 18, 23, 38, 20, 11, 0, 0, 18, 8, 6};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(CVizoVisualManager::GetActive()->GetTasksPaneMetric(i), at144[i]) << i;
}

TEST_F(VizoVmCoreTest, ProfileIsReportedAlikeByEveryCall)
{
    EXPECT_EQ(GD().m_clrBtnFace, RGB(240, 240, 240));
    EXPECT_EQ(GD().m_clrWindow, RGB(255, 255, 255));
    EXPECT_EQ(GD().m_clrHilite, RGB(0, 120, 215));
    EXPECT_EQ(GD().m_clrBtnShadow, RGB(160, 160, 160));
    EXPECT_EQ(GD().m_nBitsPerPixel, 32);
    EXPECT_TRUE(GD().m_bIsWindows10);

    // The profile helpers take effect in GD() at once. The remote session flag below is set
    // through the platform call instead, so it needs Rebuild before GD() shows it.
    UseBitsPerPixel(8);
    EXPECT_EQ(GD().m_nBitsPerPixel, 8);
    UseWindowsVersion(6, 1, 7601);
    EXPECT_TRUE(GD().m_bIsWindows7);
    EXPECT_FALSE(GD().m_bIsWindows8);
    EXPECT_FALSE(GD().m_bIsWindows10);
    PlatformSetRemoteSession(TRUE);
    Rebuild();
    EXPECT_TRUE(GD().m_bIsRemoteSession);
}

TEST_F(VizoVmCoreTest, LightHighlightPairFollowsTheProfile)
{
    // Nothing between the cases puts the profile back, so their order counts: the 32 bpp case must
    // run before the one that lowers the depth.
    struct Case {
        const char* name;
        void (*apply)();
        bool light;
    } cases[] = {
        {"32 bpp", [] {}, true},
        {"8 bpp", [] { UseBitsPerPixel(8); }, false},
        {"black high contrast", [] { UseBlackHighContrast(); }, false},
    };
    for (const Case& c : cases) {
        c.apply();
        // The switch comes after the profile change so that a new manager works out its colours
        // from the current profile.
        CVizoVisualManager::SetActiveClass(RUNTIME_CLASS(CTestLookManager));
        struct Access : CVizoVisualManager {
            // Members reached through pointers to members: no downcast to a type the object is not.
            static COLORREF Light(CVizoVisualManager* p) { return p->*(&Access::m_clrLightHighlight); }
            // Naming the member through Access satisfies the access rules for derived classes,
            // while the pointer's type stays that of a base-class member and so applies to any
            // manager.
            static COLORREF Plain(CVizoVisualManager* p) { return p->*(&Access::m_clrHighlight); }
        };
        CVizoVisualManager* p = CVizoVisualManager::GetActive();
        EXPECT_EQ(Access::Plain(p), GD().m_clrHilite) << c.name;
        if (c.light)
            EXPECT_NE(Access::Light(p), Access::Plain(p)) << c.name;
        else
            EXPECT_EQ(Access::Light(p), Access::Plain(p)) << c.name;
    }
}
