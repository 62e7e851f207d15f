// The toolkit base window: its IAccessible answers for itself and for the
// elements it describes by number, WM_GETOBJECT, fonts, style changes and
// the registered state messages; and the accessible object of elements that
// are not windows.
#include "VizoBaseAccessibleObject.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoWnd.h"

#include "Accessibility.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes lVal whatever the type says, which lets the tests build child ids of a type the window
// does not accept, such as VT_I2.
VARIANT Var(VARTYPE vt, LONG value)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    v.lVal = value;
    return v;
}
VARIANT Self()
{
    return Var(VT_I4, CHILDID_SELF);
}
VARIANT Child(LONG n)
{
    return Var(VT_I4, n);
}

// Takes over the string and frees it. Null and empty both come back as an empty string, so tests
// that must tell them apart look at the pointer itself.
std::wstring Take(BSTR b)
{
    std::wstring s = b ? b : L"";
    SysFreeString(b);
    return s;
}

// Describes children 1..3 from a table; records every question.
class CToolbarLikeWnd : public CVizoWnd {
public:
    std::vector<long> m_asked;
    std::vector<BOOL> m_rtlChanges;
    bool m_bRecognisePoints = false;

    // Returns TRUE even for a child it does not know. Whether a description was found is told by
    // SetValid alone, and Clear comes first so that nothing remains of the previous child.
    BOOL SetAccDataForChild(long lChildId) override
    {
        m_asked.push_back(lChildId);
        m_AccData.Clear();
        struct Row {
            const wchar_t *name, *value, *keys, *help, *action;
            int role, state;
        };
        // Children are numbered from 1, so child n is described by rows[n - 1].
        static const Row rows[] = {
            {L"Save", L"", L"Ctrl+S", L"Saves the list", L"Press", 43, 0x10},
            {L"Open", L"7", L"", L"", L"", 43, 0},
            {L"", L"", L"", L"", L"", 43, 0}, // child 3 has an empty description
        };
        if (lChildId >= 1 && lChildId <= 3) {
            const Row& r = rows[lChildId - 1];
            m_AccData.m_strAccName = r.name;
            m_AccData.m_strAccValue = r.value;
            m_AccData.m_strAccKeys = r.keys;
            m_AccData.m_strAccHelp = r.help;
            m_AccData.m_strAccDefAction = r.action;
            m_AccData.m_nAccRole = r.role;
            m_AccData.m_nAccState = r.state;
            // Each child is 20 wide and 20 high. Child 2 has left 100 + 40 = 140 and right 120 +
            // 40 = 160, from top 50 to bottom 70.
            m_AccData.m_rectAccLocation = RECT{static_cast<LONG>(100 + 20 * lChildId), 50, static_cast<LONG>(120 + 20 * lChildId), 70};
            m_AccData.SetValid();
        } else if (m_bRecognisePoints && lChildId > 0xFFFF) {
            // Values above 0xFFFF are screen points with y in the high word. The record is marked
            // valid but left empty, which is enough for a hit.
            m_AccData.SetValid();
        }
        return TRUE;
    }
    void OnLayoutRTLChanged(BOOL bIsRTL) override { m_rtlChanges.push_back(bIsRTL); }
};

class CNoObjectWnd : public CVizoWnd {
public:
    BOOL ProvidesAccObject() override { return FALSE; }
};

class VizoWndTest : public ::testing::Test {
protected:
    // The state messages sent in the font test are registered at run time, so their ids must exist
    // before any test uses them.
    static void SetUpTestSuite() { VIZORegisterToolkitMessages(); }
    void SetUp() override
    {
        PlatformSetManualClock(true);
        // The flag is global and one test switches it off, so the old value is kept here and put
        // back in TearDown.
        m_bAccessibility = VIZOGetGlobalData().m_bEnableAccessibility;
        VIZOGetGlobalData().m_bEnableAccessibility = TRUE;
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, L"Standard", WS_POPUP | WS_VISIBLE, 10, 20, 300, 40, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        // With the fixture's window gone, no window may be left on the thread. A test that creates
        // others has to see to it that they are destroyed.
        EXPECT_EQ(PlatformDestroyThreadWindows(), 0);
        VIZOGetGlobalData().m_bEnableAccessibility = m_bAccessibility;
    }
    CToolbarLikeWnd m_wnd;
    BOOL m_bAccessibility = FALSE;
};

TEST_F(VizoWndTest, TheWindowItselfAnswersAsAToolbarPane)
{
    VARIANT v;
    ASSERT_EQ(m_wnd.get_accRole(Self(), &v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 22);
    ASSERT_EQ(m_wnd.get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, 0x100);
    BSTR b = nullptr;
    ASSERT_EQ(m_wnd.get_accHelp(Self(), &b), S_OK);
    EXPECT_EQ(Take(b), L"ControlPane");
    ASSERT_EQ(m_wnd.get_accName(Self(), &b), S_OK);
    // The name and the description are both taken from the window text given at creation.
    EXPECT_EQ(Take(b), L"Standard");
    ASSERT_EQ(m_wnd.get_accDescription(Self(), &b), S_OK);
    EXPECT_EQ(Take(b), L"Standard");
    ASSERT_EQ(m_wnd.get_accKeyboardShortcut(Self(), &b), S_OK);
    EXPECT_EQ(Take(b), L"");
    // S_FALSE means there is nothing to tell. The keyboard shortcut above differs: it succeeds
    // with an empty string.
    EXPECT_EQ(m_wnd.get_accValue(Self(), &b), S_FALSE);
    EXPECT_EQ(m_wnd.get_accDefaultAction(Self(), &b), S_FALSE);
    long n = -1;
    EXPECT_EQ(m_wnd.get_accChildCount(&n), S_OK);
    EXPECT_EQ(n, 0);
    long x, y, cx, cy;
    ASSERT_EQ(m_wnd.accLocation(&x, &y, &cx, &cy, Self()), S_OK);
    // The answer is left, top, width and height, not the right and bottom edges, and matches the
    // values passed to CreateEx in SetUp.
    EXPECT_EQ((std::vector<long>{x, y, cx, cy}), (std::vector<long>{10, 20, 300, 40}));
    EXPECT_EQ(m_wnd.get_accFocus(&v), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(m_wnd.accSelect(1, Self()), E_FAIL);
    EXPECT_EQ(m_wnd.accDoDefaultAction(Self()), S_FALSE);
    EXPECT_TRUE(m_wnd.m_asked.empty()) << "questions about the window itself describe no child";
}

TEST_F(VizoWndTest, ChildrenAreDescribedBeforeEachAnswer)
{
    BSTR b = nullptr;
    ASSERT_EQ(m_wnd.get_accName(Child(1), &b), S_OK);
    EXPECT_EQ(Take(b), L"Save");
    ASSERT_EQ(m_wnd.get_accKeyboardShortcut(Child(1), &b), S_OK);
    EXPECT_EQ(Take(b), L"Ctrl+S");
    ASSERT_EQ(m_wnd.get_accDefaultAction(Child(1), &b), S_OK);
    EXPECT_EQ(Take(b), L"Press");
    ASSERT_EQ(m_wnd.get_accValue(Child(2), &b), S_OK);
    EXPECT_EQ(Take(b), L"7");
    EXPECT_EQ(m_wnd.get_accName(Child(3), &b), S_FALSE) << "an empty name";
    // The out pointer is null after S_FALSE, so there is no string to free.
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(m_wnd.get_accHelp(Child(2), &b), S_FALSE);
    VARIANT v;
    ASSERT_EQ(m_wnd.get_accState(Child(1), &v), S_OK);
    EXPECT_EQ(v.lVal, 0x10);
    long x, y, cx, cy;
    ASSERT_EQ(m_wnd.accLocation(&x, &y, &cx, &cy, Child(2)), S_OK);
    // The width and height come from the rectangle's edges: 160 - 140 = 20 and 70 - 50 = 20.
    EXPECT_EQ((std::vector<long>{x, y, cx, cy}), (std::vector<long>{140, 50, 20, 20}));
    // One entry for each of the eight questions above, in order. Child 1 appears three times
    // running, so an answer is not reused even when the child stays the same.
    EXPECT_EQ(m_wnd.m_asked, (std::vector<long>{1, 1, 1, 2, 3, 2, 1, 2}));
}

// Odd child VARIANTs and null out pointers, as clients may send them.
TEST_F(VizoWndTest, OddQuestionsGetTheirFixedAnswers)
{
    VARIANT v;
    BSTR b = nullptr;
    // A child id of -1 and an empty VARIANT both get the role 43, while an id of the wrong type is
    // refused. The role is compared on success only.
    struct RoleCase {
        VARIANT child;
        HRESULT hr;
        LONG role;
    } roles[] = {
        {Child(-1), S_OK, 43},
        {Var(VT_EMPTY, 0), S_OK, 43},
        {Var(VT_I2, 5), E_INVALIDARG, 0},
    };
    for (const RoleCase& c : roles) {
        // Clears the result of the previous case, so an old 43 cannot pass for a new answer.
        VariantInit(&v);
        EXPECT_EQ(m_wnd.get_accRole(c.child, &v), c.hr) << c.child.vt;
        if (c.hr == S_OK) {
            EXPECT_EQ(v.lVal, c.role);
        }
    }
    EXPECT_EQ(m_wnd.get_accRole(Self(), nullptr), E_INVALIDARG);
    EXPECT_EQ(m_wnd.get_accState(Child(-2), &v), E_INVALIDARG);
    EXPECT_EQ(m_wnd.get_accName(Child(-1), &b), S_OK);
    // Success without a string: the call returns S_OK and the caller has to cope with a null name.
    // The shortcut for the same child answers S_FALSE instead.
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(m_wnd.get_accName(Var(VT_BSTR, 0), &b), S_OK);
    EXPECT_EQ(m_wnd.get_accHelp(Var(VT_I2, 1), &b), E_INVALIDARG);
    EXPECT_EQ(m_wnd.get_accKeyboardShortcut(Var(VT_I2, 1), &b), E_INVALIDARG);
    EXPECT_EQ(m_wnd.get_accKeyboardShortcut(Child(-1), &b), S_FALSE);
    EXPECT_EQ(m_wnd.get_accDefaultAction(Var(VT_I2, 1), &b), E_INVALIDARG);
    EXPECT_EQ(m_wnd.get_accChild(Self(), nullptr), E_INVALIDARG);
    // A value that is not null, so the check below shows that the call cleared it even though it
    // failed. It is never used as an object.
    IDispatch* pDisp = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(m_wnd.get_accChild(Self(), &pDisp), E_INVALIDARG);
    EXPECT_EQ(pDisp, nullptr);
    long x = 7;
    // One valid pointer is not enough; the position is refused when the others are null.
    EXPECT_EQ(m_wnd.accLocation(&x, nullptr, nullptr, nullptr, Self()), E_INVALIDARG);
    EXPECT_EQ(m_wnd.accHitTest(1, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(m_wnd.get_accParent(nullptr), E_INVALIDARG);
    EXPECT_EQ(m_wnd.get_accParent(&pDisp), E_INVALIDARG) << "a top-level window has no parent";
    // All these questions are settled before the window is asked to describe a child.
    EXPECT_TRUE(m_wnd.m_asked.empty());
}

TEST_F(VizoWndTest, HitTestingAsksForThePackedPoint)
{
    VARIANT v;
    ASSERT_EQ(m_wnd.accHitTest(10, 20, &v), S_OK);
    // x is the low word and y the high word: 10 is 0x000A and 20 is 0x0014, which together make
    // 0x0014000A.
    ASSERT_EQ(m_wnd.m_asked, (std::vector<long>{0x0014000A}));
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, CHILDID_SELF) << "nothing recognised the point";

    // A base window describes nothing: a record left valid by an earlier
    // answer is no hit.
    CVizoWnd base;
    base.m_AccData.SetValid();
    ASSERT_EQ(base.accHitTest(10, 20, &v), S_OK);
    EXPECT_EQ(v.lVal, CHILDID_SELF);

    // The same point now yields a valid record, and the packed value itself comes back as the
    // child id.
    m_wnd.m_bRecognisePoints = true;
    ASSERT_EQ(m_wnd.accHitTest(10, 20, &v), S_OK);
    EXPECT_EQ(v.lVal, 0x0014000A);
}

TEST_F(VizoWndTest, GetObjectServesTheseAnswersOnlyWhenTheWindowProvidesThem)
{
    IAccessible* pAcc = nullptr;
    // The system call asks the window through WM_GETOBJECT, so this checks the message route and
    // not just the methods. The role 22 is the toolkit window's own answer.
    ASSERT_EQ(AccessibleObjectFromWindow(m_wnd.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&pAcc)),
              S_OK);
    VARIANT v;
    ASSERT_EQ(pAcc->get_accRole(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, 22);
    pAcc->Release();

    CNoObjectWnd plain;
    // This window declines to provide its own object, so the standard client object has to answer
    // in its place.
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"pane", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_EQ(AccessibleObjectFromWindow(plain.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&pAcc)),
              S_OK);
    ASSERT_EQ(pAcc->get_accRole(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_CLIENT) << "the standard object";
    pAcc->Release();

    // A child window's parent is the parent's client object.
    CToolbarLikeWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"inner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_wnd, 5));
    IDispatch* pParent = nullptr;
    ASSERT_EQ(child.get_accParent(&pParent), S_OK);
    ASSERT_NE(pParent, nullptr);
    // IAccessible derives from IDispatch, and the parent's answer is its accessible object, so the
    // cast is valid here. Role 22 shows that it speaks for the toolkit parent.
    static_cast<IAccessible*>(pParent)->get_accRole(Self(), &v);
    EXPECT_EQ(v.lVal, 22);
    pParent->Release();
    plain.DestroyWindow();

    // Without the toolkit's accessibility support every window answers
    // through its standard object.
    VIZOGetGlobalData().m_bEnableAccessibility = FALSE;
    // m_wnd would still provide its object, but the global switch, turned off just above, comes
    // first.
    ASSERT_EQ(AccessibleObjectFromWindow(m_wnd.m_hWnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&pAcc)),
              S_OK);
    ASSERT_EQ(pAcc->get_accRole(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_CLIENT);
    pAcc->Release();
}

TEST_F(VizoWndTest, OnlyALayoutDirectionChangeIsReported)
{
    // The window was created without extended styles, so going back to this value later also
    // removes the right-to-left layout.
    const LONG ex = ::GetWindowLongW(m_wnd.m_hWnd, GWL_EXSTYLE);
    ::SetWindowLongW(m_wnd.m_hWnd, GWL_EXSTYLE, ex | WS_EX_CLIENTEDGE);
    EXPECT_TRUE(m_wnd.m_rtlChanges.empty());
    ::SetWindowLongW(m_wnd.m_hWnd, GWL_EXSTYLE, ex | WS_EX_CLIENTEDGE | WS_EX_LAYOUTRTL);
    ::SetWindowLongW(m_wnd.m_hWnd, GWL_STYLE, ::GetWindowLongW(m_wnd.m_hWnd, GWL_STYLE) | WS_BORDER);
    ::SetWindowLongW(m_wnd.m_hWnd, GWL_EXSTYLE, ex);
    // Of the four style changes two are reported: TRUE when the layout flag was added and FALSE
    // when it was removed. The client edge and the border change nothing about direction.
    EXPECT_EQ(m_wnd.m_rtlChanges, (std::vector<BOOL>{TRUE, FALSE}));
}

TEST_F(VizoWndTest, FontAndStateMessagesAreStored)
{
    // Handles the paint left over from creation; otherwise the update region checked below could
    // be there for that reason and not because of the font.
    PlatformPumpMessages();
    HFONT hFont = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_wnd.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(m_wnd.SendMessage(WM_GETFONT)), hFont);
    RECT rc;
    EXPECT_FALSE(::GetUpdateRect(m_wnd.m_hWnd, &rc, FALSE)) << "no repaint without the redraw flag";

    // A null font is stored as well and replaces the earlier one.
    m_wnd.SendMessage(WM_SETFONT, 0, 1);
    EXPECT_EQ(m_wnd.m_hFont, nullptr);

    EXPECT_FALSE(m_wnd.IsVisualManagerStyle());
    // The new state travels in the first message parameter. Both states start out or are put back
    // as FALSE, so the checks see a real change.
    m_wnd.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE);
    EXPECT_TRUE(m_wnd.IsVisualManagerStyle());
    m_wnd.SendMessage(VIZOMSG_DOVO_ONSETCONTROLAERO, TRUE);
    EXPECT_TRUE(m_wnd.IsOnGlass());
    m_wnd.SendMessage(VIZOMSG_DOVO_ONSETCONTROLAERO, FALSE);
    EXPECT_FALSE(m_wnd.IsOnGlass());
}

TEST_F(VizoWndTest, IsCreatableByRuntimeClass)
{
    CObject* p = RUNTIME_CLASS(CVizoWnd)->CreateObject();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CWnd)));
    // CreateObject hands over a heap object, and the caller deletes it through the base pointer.
    delete p;
}

// Creates toolkit windows for a dialog and keeps them.
class CPaneCreator : public CVizoWindowCreator {
public:
    std::vector<std::unique_ptr<CVizoWnd>> m_made;
    // The list owns the windows' objects. Growing it moves the owning pointers and not the
    // objects, so the addresses handed out stay valid. If the window cannot be created, its object
    // is dropped and null is returned.
    CWnd* CreateWnd(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect, LPARAM) override
    {
        auto p = std::make_unique<CVizoWnd>();
        if (!p->Create(nullptr, L"made", dwStyle | WS_CHILD | WS_VISIBLE, rect, pParent, nID))
            return nullptr;
        m_made.push_back(std::move(p));
        return m_made.back().get();
    }
};

TEST_F(VizoWndTest, APlaceholderControlIsReplacedInPlaceAndInTabOrder)
{
    CWnd dlg;
    // The border makes the client area start away from the window's corner, so a rectangle not
    // converted to client coordinates would be off in the check below.
    ASSERT_TRUE(dlg.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE | WS_BORDER, 200, 200, 300, 200, nullptr, nullptr));
    auto child = [&](UINT id, int x) {
        return ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, x, 20, 100, 25, dlg.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    };
    HWND hFirst = child(100, 10);
    child(101, 150);
    CPaneCreator creator;
    // No control has the id 999, so the call fails before the creator is asked for a window.
    EXPECT_FALSE(creator.ReplacePlaceholderControl(&dlg, 999, 0, WS_TABSTOP, FALSE));
    EXPECT_TRUE(creator.m_made.empty());

    // A new id of 0 means that the replacement takes over the placeholder's id, 100.
    ASSERT_TRUE(creator.ReplacePlaceholderControl(&dlg, 100, 0, WS_TABSTOP, FALSE));
    ASSERT_EQ(creator.m_made.size(), 1u);
    CWnd* pMade = creator.m_made[0].get();
    EXPECT_EQ(pMade->GetDlgCtrlID(), 100);
    CRect rc;
    pMade->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    // The placeholder was at (10, 20) and 100 by 25 in size, so its right edge is 110 and its
    // bottom edge 45.
    EXPECT_EQ(rc, CRect(10, 20, 110, 45));
    // Tab order in a dialog follows the order of the sibling windows, so standing next to the
    // placeholder keeps its turn.
    EXPECT_EQ(::GetWindow(hFirst, GW_HWNDNEXT), pMade->m_hWnd) << "right after the placeholder";
    // With FALSE as the last argument the placeholder stays, hidden and disabled, so it can be
    // neither seen nor reached.
    EXPECT_FALSE(::IsWindowVisible(hFirst));
    EXPECT_FALSE(::IsWindowEnabled(hFirst));

    // Here the replacement gets an id of its own, 300, and the placeholder is destroyed, so
    // looking up 101 finds nothing.
    ASSERT_TRUE(creator.ReplacePlaceholderControl(&dlg, 101, 300, 0, TRUE));
    EXPECT_EQ(creator.m_made[1]->GetDlgCtrlID(), 300);
    EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, 101), nullptr) << "destroyed on request";
    dlg.DestroyWindow();
}

// ---- accessible objects of elements that are not windows ----

class CElement : public CVizoBaseAccessibleObject {
public:
    CWnd* m_pHost = nullptr;
    std::vector<long> m_asked;

    CWnd* GetAccHostWnd() override { return m_pHost; }
    // Describes the element itself into the record it is given; children go through
    // SetAccDataForChild and m_AccData instead.
    BOOL FillAccData(CWnd*, CVizoAccessibilityData& data) override
    {
        data.Clear();
        data.m_strAccName = L"Clipboard";
        data.m_strAccDefAction = L"Expand";
        data.m_nAccRole = 20;
        data.m_nAccState = 0x400;
        data.SetValid();
        return TRUE;
    }
    BOOL SetAccDataForChild(long n) override
    {
        m_asked.push_back(n);
        m_AccData.Clear();
        // Only child 2 has a name. The others get an empty one, which the test expects to come
        // back as S_FALSE.
        m_AccData.m_strAccName = n == 2 ? L"Paste" : L"";
        m_AccData.m_nAccRole = 43;
        return TRUE;
    }
};

TEST_F(VizoWndTest, ElementObjectsAnswerThroughTheirAccessiblePart)
{
    CElement* pElement = new CElement; // released through the interface
    IAccessible* pAcc = nullptr;
    ASSERT_EQ(pElement->GetAccessible()->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&pAcc)), S_OK);
    ASSERT_EQ(pAcc, pElement->GetAccessible());
    // QueryInterface added the client's reference, so giving up the creator's leaves one. pElement
    // remains usable until pAcc is released on the last line.
    pElement->ExternalRelease(); // the creator's reference; the client holds the object now

    BSTR b = nullptr;
    VARIANT v;
    // Without a host the element cannot describe itself.
    EXPECT_EQ(pAcc->get_accName(Self(), &b), S_OK);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(pAcc->get_accValue(Self(), &b), S_FALSE);
    EXPECT_EQ(pAcc->get_accState(Self(), &v), E_INVALIDARG);
    EXPECT_EQ(pAcc->get_accDefaultAction(Self(), &b), S_FALSE);

    // From here on the same questions reach FillAccData, since there is now a host window to pass
    // to it.
    pElement->m_pHost = &m_wnd;
    ASSERT_EQ(pAcc->get_accName(Self(), &b), S_OK);
    EXPECT_EQ(Take(b), L"Clipboard");
    ASSERT_EQ(pAcc->get_accState(Self(), &v), S_OK);
    EXPECT_EQ(v.lVal, 0x400);
    ASSERT_EQ(pAcc->get_accDefaultAction(Self(), &b), S_OK);
    EXPECT_EQ(Take(b), L"Expand");
    EXPECT_EQ(pAcc->get_accHelp(Self(), &b), S_FALSE);
    EXPECT_EQ(pAcc->get_accHelp(Child(-1), &b), E_INVALIDARG);

    ASSERT_EQ(pAcc->get_accName(Child(2), &b), S_OK);
    EXPECT_EQ(Take(b), L"Paste");
    EXPECT_EQ(pAcc->get_accName(Child(4), &b), S_FALSE);
    ASSERT_EQ(pAcc->get_accKeyboardShortcut(Child(4), &b), S_OK) << "an empty shortcut is an answer";
    EXPECT_EQ(Take(b), L"");

    IDispatch* pDisp = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(pAcc->get_accChild(Child(5), &pDisp), S_FALSE);
    EXPECT_EQ(pDisp, nullptr);
    EXPECT_EQ(pAcc->get_accChild(Var(VT_BSTR, 0), &pDisp), E_INVALIDARG);
    long topic = 0;
    EXPECT_EQ(pAcc->get_accHelpTopic(&b, Self(), &topic), E_NOTIMPL);
    EXPECT_EQ(pAcc->get_accFocus(&v), E_NOTIMPL);
    long x, y, cx, cy;
    EXPECT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, Self()), S_FALSE);
    EXPECT_EQ(pAcc->accHitTest(1, 2, &v), S_FALSE);
    // Name of 2, name of 4, shortcut of 4. The get_accChild call for child 5 adds no entry, and
    // neither do the questions about the element itself.
    EXPECT_EQ(pElement->m_asked, (std::vector<long>{2, 4, 4}));

    // Starts at 9, so the 0 below must have been written by the call.
    UINT n = 9;
    EXPECT_EQ(pAcc->GetTypeInfoCount(&n), S_OK);
    EXPECT_EQ(n, 0u);
    // A count of 0 means that the element is gone, so pElement and pAcc must not be used after
    // this.
    EXPECT_EQ(pAcc->Release(), 0u); // the last reference deletes the element
}

} // namespace
