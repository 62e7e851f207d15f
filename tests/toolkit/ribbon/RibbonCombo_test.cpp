// The ribbon combo box and the font boxes: the item list through the
// element, selection mirrored by command id without a second command, the
// drop-down opened by clicks and keys, the calculator's number, and the
// font and size lists.
#include "RibbonElementFixture.h"

#include "VizoCalculator.h"
#include "VizoDropDownList.h"
#include "VizoFontDesc.h"
#include "VizoPopupMenu.h"
#include "VizoPopupMenuBar.h"
#include "VizoRibbonComboBox.h"
#include "VizoRibbonEditCtrl.h"
#include "VizoRibbonFontComboBox.h"
#include "VizoRibbonFontSizeComboBox.h"
#include "VizoRibbonQuickAccessToolbar.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks ribbon combo boxes at two levels. Elements built on the stack are called directly for
// list order, selection, font sizes and font filtering. Elements made with new are hosted in a
// ribbon bar, opened through mouse, key or DropDownList calls, and judged by the popup that
// appears, the text left in the box and the commands recorded by the frame. A quick access copy
// shares its element's command id, which is how CopyOf finds it and how a selection or text
// reaches both. Hosted tests pump messages after an action before they look at popups, since
// opening and closing may finish through queued messages.
constexpr UINT kComboId = 4200;

// Reads by index into owned strings, so a comparison with the result checks the order of the items
// as well as their texts.
std::vector<CString> Items(const CVizoRibbonComboBox& combo)
{
    std::vector<CString> out;
    for (int i = 0; i < combo.GetCount(); ++i)
        out.emplace_back(combo.GetItem(i));
    return out;
}

// The bar is made by the first Host call, so a test that only uses stack elements never creates
// one. CopyOf uses the bar without a check and therefore needs a successful Host first.
class RibbonComboTest : public RibbonElementTest {
protected:
    // A failed ASSERT leaves the test body early and may leave a popup open. It is closed and its
    // messages are pumped here, before the base fixture takes the windows down.
    void TearDown() override
    {
        if (CVizoPopupMenu* p = CVizoPopupMenu::GetSafeActivePopupMenu())
            p->SendMessage(WM_CLOSE);
        PumpAll();
        RibbonElementTest::TearDown();
    }
    // Returns its argument, so an element can be created and hosted in one expression, or nullptr
    // when no bar could be made. A second call in the same test adds to the existing bar. With
    // bWithCopy the quick access toolbar gets the command too, which yields a second element with
    // the same id.
    template <class T> T* Host(T* pCombo, BOOL bWithCopy = FALSE)
    {
        if (m_bar == nullptr && MakeBar() == nullptr)
            return nullptr;
        m_bar->AddToTabs(pCombo);
        if (bWithCopy)
            m_bar->GetQuickAccessToolbar()->AddCommand(pCombo);
        // The layout gives the element its rectangle; tests that click at GetRect or
        // GetDropDownRect depend on it.
        m_bar->ForceRecalcLayout(TRUE);
        PumpAll();
        return pCombo;
    }
    // Searches by command id and skips the element itself as well as elements of other classes.
    // The result is nullptr when the id has no second combo box.
    CVizoRibbonComboBox* CopyOf(CVizoRibbonComboBox* pCombo)
    {
        CVizoRibbonElementArray ar;
        m_bar->GetElementsByID(pCombo->GetID(), ar);
        for (int i = 0; i < ar.GetSize(); ++i)
            if (ar[i] != pCombo)
                if (auto* p = DYNAMIC_DOWNCAST(CVizoRibbonComboBox, ar[i]))
                    return p;
        return nullptr;
    }
    // Empties the message queue without waiting for new messages. The guard ends the loop after
    // 100000 messages, so windows that keep posting to each other fail a test instead of hanging
    // it.
    static void PumpAll()
    {
        MSG m;
        for (int guard = 0; guard < 100000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
            // Windows from the target up through its parents may consume the message first. One
            // that was consumed must not be dispatched as well, or a key would act twice.
            if (!CWnd::WalkPreTranslateTree(nullptr, &m)) {
                ::TranslateMessage(&m);
                ::DispatchMessageW(&m);
            }
        }
    }
    void ClickAt(CPoint ptClient)
    {
        CPoint pt = ptClient;
        m_bar->ClientToScreen(&pt);
        PlatformTestClick(pt.x, pt.y);
        PumpAll();
    }
    // Counts repeats instead of testing for presence, which lets a test tell a command sent once
    // from one sent twice.
    int Commands(UINT nID) const
    {
        return static_cast<int>(std::count(m_frame->m_plainCommands.begin(), m_frame->m_plainCommands.end(), nID));
    }
    // Gives nullptr when no popup is active and also when the active popup is of another kind,
    // such as the calculator.
    static CVizoDropDownList* OpenList()
    {
        return DYNAMIC_DOWNCAST(CVizoDropDownList, CVizoPopupMenu::GetSafeActivePopupMenu());
    }
};

TEST_F(RibbonComboTest, ItemsAndSelection)
{
    // The final argument goes with the sorted order expected below. The combo boxes built without
    // it keep the order of adding: there "one", "two", "three" has "two" at index 1.
    CVizoRibbonComboBox combo(kComboId, TRUE, 100, nullptr, -1, 1);
    // The returned number is the last index after the call, not the place of the item: "a" gives 1
    // although it ends up at index 0. For the duplicate "B" the count stays 3, so the result is 2
    // again, and "b" keeps its data 2 instead of taking 9.
    EXPECT_EQ(combo.AddItem(L"b", 2), 0);
    EXPECT_EQ(combo.AddItem(L"a", 1), 1);
    EXPECT_EQ(combo.AddItem(L"c", 3), 2);
    EXPECT_EQ(combo.AddItem(L"B", 9), 2) << "a case-only difference adds nothing";
    EXPECT_EQ(Items(combo), (std::vector<CString>{L"a", L"b", L"c"}));
    EXPECT_EQ(combo.GetItemData(1), 2u);

    EXPECT_TRUE(combo.SelectItem(2));
    EXPECT_EQ(combo.GetEditText(), CString(L"c"));
    EXPECT_EQ(CString(combo.GetItem(-1)), CString(L"c"));
    EXPECT_EQ(combo.GetItemData(-1), 3u);
    // Too large an index is refused and leaves the selection at 2. A negative one is a valid
    // request to clear it: -5 succeeds, and GetCurSel then reads -1.
    EXPECT_FALSE(combo.SelectItem(3)) << "the count is no index";
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_TRUE(combo.SelectItem(-5));
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetEditText(), CString());
    // Index -1 stands for the current item, so with nothing selected it has no text, just like an
    // index past the end. Item data reads 0 in that case, which cannot be told from a stored 0.
    EXPECT_EQ(combo.GetItem(-1), nullptr);
    EXPECT_EQ(combo.GetItem(7), nullptr);
    EXPECT_EQ(combo.GetItemData(7), 0u);

    CString strFull;
    // The search ignores case and hands back the text as stored, "b" for "B". A miss also clears
    // the output string, which still held "b" from the call before.
    EXPECT_EQ(combo.FindItemByPrefix(L"B", strFull), 1);
    EXPECT_EQ(strFull, CString(L"b"));
    EXPECT_EQ(combo.FindItemByPrefix(L"x", strFull), -1);
    EXPECT_TRUE(strFull.IsEmpty());
    combo.RemoveAllItems();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(RibbonComboTest, SelectionMirrorsIntoTheCopyWithoutASecondCommand)
{
    auto* pCombo = new CVizoRibbonComboBox(kComboId, FALSE, 90);
    // The items go in before Host creates the copy; the copy's count of 3 shows that it received
    // them.
    for (const wchar_t* s : {L"one", L"two", L"three"})
        pCombo->AddItem(s);
    ASSERT_NE(Host(pCombo, TRUE), nullptr);
    CVizoRibbonComboBox* pCopy = CopyOf(pCombo);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetCount(), 3);

    // OnSelectItem acts as a pick from the list: it sends the command once and passes both the
    // selection and the commit reason to the copy. SelectItem further down, called on the copy,
    // mirrors back to the first element but leaves the command count at 1.
    pCombo->OnSelectItem(1);
    PumpAll();
    EXPECT_EQ(Commands(kComboId), 1);
    EXPECT_EQ(pCombo->GetCommitReason(), CVizoRibbonEdit::CommitListPick);
    EXPECT_EQ(pCopy->GetCurSel(), 1);
    EXPECT_EQ(pCopy->GetEditText(), CString(L"two"));
    EXPECT_EQ(pCopy->GetCommitReason(), CVizoRibbonEdit::CommitListPick);

    pCopy->SelectItem(2);
    EXPECT_EQ(pCombo->GetCurSel(), 2);
    EXPECT_EQ(Commands(kComboId), 1) << "a mirrored selection sends nothing";
}

TEST_F(RibbonComboTest, ListOnlyOpensOnAnyClickEditBoxOnlyOnItsButton)
{
    auto* pList = Host(new CVizoRibbonComboBox(kComboId, FALSE, 90));
    ASSERT_NE(pList, nullptr);
    // The second box needs an id of its own, because boxes with equal ids mirror each other's
    // selection.
    auto* pEdit = Host(new CVizoRibbonComboBox(kComboId + 1, TRUE, 90));
    for (CVizoRibbonComboBox* p : {pList, pEdit})
        for (const wchar_t* s : {L"Alpha", L"Beta", L"alphabet"})
            p->AddItem(s);
    ASSERT_FALSE(pList->GetRect().IsRectEmpty());
    EXPECT_EQ(pList->GetEditCtrl(), nullptr) << "list-only: no edit window";
    ASSERT_NE(pEdit->GetEditCtrl(), nullptr);

    pList->OnLButtonDown(pList->GetRect().TopLeft() + CPoint(3, 3));
    PumpAll();
    ASSERT_NE(OpenList(), nullptr);
    EXPECT_TRUE(pList->IsDroppedDown());
    EXPECT_EQ(OpenList()->GetCount(), 3);
    // The list has to be gone before the next click, or OpenList would still find it and the
    // nullptr check below would fail.
    OpenList()->SendMessage(WM_CLOSE);
    PumpAll();

    pEdit->OnLButtonDown(pEdit->GetEditBoxRect().TopLeft() + CPoint(3, 3));
    PumpAll();
    EXPECT_EQ(OpenList(), nullptr) << "the edit box itself opens nothing";
    pEdit->OnLButtonDown(pEdit->GetDropDownRect().CenterPoint());
    PumpAll();
    ASSERT_NE(OpenList(), nullptr);
    OpenList()->SendMessage(WM_CLOSE);
    PumpAll();

    // The exactly equal text is the current row, not the case-blind match.
    pEdit->SetEditText(L"alphabet");
    pEdit->DropDownList();
    PumpAll();
    ASSERT_NE(OpenList(), nullptr);
    EXPECT_EQ(pEdit->GetCurSel(), 2);
    OpenList()->SendMessage(WM_CLOSE);
    PumpAll();
}

TEST_F(RibbonComboTest, TheLastOfTwentyThousandItemsCanBePickedFromTheList)
{
    auto* pCombo = Host(new CVizoRibbonComboBox(kComboId, FALSE, 90));
    ASSERT_NE(pCombo, nullptr);
    constexpr int kItems = 20000;
    for (int i = 0; i < kItems; ++i) {
        CString str;
        str.Format(L"Item %05d", i);
        pCombo->AddItem(str);
    }
    pCombo->DropDownList();
    PumpAll();
    CVizoDropDownList* pList = OpenList();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetCount(), kItems) << "every item is offered";

    // End only moves the highlight to row 19999; the pick itself waits for Return.
    pList->SendMessage(WM_KEYDOWN, VK_END, 1);
    PumpAll();
    EXPECT_EQ(pList->GetCurSel(), kItems - 1);
    CVizoPopupMenuBar* pBar = pList->GetMenuBar();
    // Rows and menu bar buttons are numbered separately, so row 19999 has to be translated first.
    // The check for a negative result protects the GetButton calls that follow.
    const int nButton = pBar->ButtonOfRow(kItems - 1);
    ASSERT_GE(nButton, 0);
    CRect rectBar;
    pBar->GetClientRect(rectBar);
    EXPECT_TRUE(rectBar.PtInRect(pBar->GetButton(nButton)->m_rect.CenterPoint())) << "the last item shows";
    EXPECT_EQ(pBar->GetButton(nButton)->m_strText, CString(L"Item 19999"));

    // Return closes the list, so pList is not used after this point and OpenList is asked again.
    pList->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    PumpAll();
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(pCombo->GetCurSel(), kItems - 1);
    EXPECT_EQ(CString(pCombo->GetItem(-1)), CString(L"Item 19999"));
    EXPECT_EQ(pCombo->GetEditText(), CString(L"Item 19999")) << "the element shows the pick";
    EXPECT_EQ(Commands(kComboId), 1);
}

TEST_F(RibbonComboTest, ItemsRemovedWhileTheListIsOpenReadEmptyAndPickNothing)
{
    auto* pCombo = Host(new CVizoRibbonComboBox(kComboId, FALSE, 90));
    ASSERT_NE(pCombo, nullptr);
    for (int i = 0; i < 3000; ++i) {
        CString str;
        str.Format(L"Item %d", i);
        pCombo->AddItem(str);
    }
    pCombo->DropDownList();
    PumpAll();
    CVizoDropDownList* pList = OpenList();
    ASSERT_NE(pList, nullptr);
    // The open list must not keep showing what the combo box no longer has: row 2999, the last of
    // 3000, reads as empty text. End and Return still reach the popup and must leave the selection
    // at -1.
    pCombo->RemoveAllItems();
    EXPECT_EQ(pList->GetItemText(2999), CString());
    pList->SendMessage(WM_KEYDOWN, VK_END, 1);
    PumpAll();
    pList->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    PumpAll();
    EXPECT_EQ(pCombo->GetCurSel(), -1);
    EXPECT_EQ(pCombo->GetEditText(), CString());
}

TEST_F(RibbonComboTest, CalculatorOpensOnTheNumberWithADecimalComma)
{
    auto* pCombo = new CVizoRibbonComboBox(kComboId, TRUE, 90);
    pCombo->EnableCalculator(TRUE);
    ASSERT_TRUE(pCombo->IsCalculatorEnabled());
    ASSERT_NE(Host(pCombo), nullptr);
    struct Case {
        const wchar_t* text;
        double value;
    };
    // Text that gives no finite number counts as 0: "1e999" is beyond the range of a double, and
    // "nan" would compare unequal even to itself. The exact comparison works for 3.5 because
    // binary floating point holds it without rounding.
    for (const Case& c : {Case{L"3,5", 3.5}, Case{L"abc", 0}, Case{L"", 0}, Case{L"1e999", 0}, Case{L"nan", 0}}) {
        pCombo->SetEditText(c.text);
        EXPECT_EQ(pCombo->GetCalculatorValue(), c.value);
    }
    pCombo->SetEditText(L"3,5");
    pCombo->DropDownList();
    PumpAll();
    // With the calculator enabled, DropDownList opens this popup in place of the item list, and it
    // starts with the box's number.
    CVizoCalculatorPopup* pPopup = pCombo->GetCalculatorPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_DOUBLE_EQ(pPopup->GetCalculator().GetValue(), 3.5);
    pCombo->DropDownList(); // a second call closes it
    PumpAll();
    EXPECT_EQ(pCombo->GetCalculatorPopup(), nullptr);

    CVizoRibbonComboBox listOnly(kComboId, FALSE);
    listOnly.EnableCalculator(TRUE);
    EXPECT_FALSE(listOnly.IsCalculatorEnabled()) << "no calculator without an edit box";
}

// "=" hands the result to the box (and its same-id copy) and closes.
TEST_F(RibbonComboTest, TheCalculatorsResultBecomesTheText)
{
    auto* pCombo = new CVizoRibbonComboBox(kComboId, TRUE, 90);
    pCombo->EnableCalculator(TRUE);
    ASSERT_NE(Host(pCombo, TRUE), nullptr);
    CVizoRibbonComboBox* pCopy = CopyOf(pCombo);
    ASSERT_NE(pCopy, nullptr);
    pCombo->SetEditText(L"3,5");
    pCombo->DropDownList();
    PumpAll();
    CVizoCalculatorPopup* pPopup = pCombo->GetCalculatorPopup();
    ASSERT_NE(pPopup, nullptr);
    // The handle is kept because the popup object may be gone after "=", while IsWindow can still
    // be asked about a handle.
    const HWND hPopup = pPopup->GetSafeHwnd();
    CVizoCalculator& calc = pPopup->GetCalculator();
    // The popup starts at 3.5, so the keys compute 3.5 * 2 = 7, and the box shows "7" without
    // decimals.
    for (const wchar_t* label : {L"*", L"2", L"="}) {
        const int i = calc.FindButton(label);
        ASSERT_GE(i, 0) << "no key";
        CPoint pt = calc.GetButton(i)->m_rect.CenterPoint();
        calc.ClientToScreen(&pt);
        PlatformTestMouseMove(pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, true, pt.x, pt.y);
        PlatformTestMouseButton(BackendButton::Left, false, pt.x, pt.y);
        PumpAll();
        // calc belongs to the popup and must not be touched once the window is gone.
        if (!::IsWindow(hPopup))
            break;
    }
    EXPECT_FALSE(::IsWindow(hPopup)) << "\"=\" closes the calculator";
    EXPECT_EQ(pCombo->GetEditText(), CString(L"7"));
    EXPECT_EQ(pCopy->GetEditText(), CString(L"7"));
    EXPECT_EQ(pCombo->GetCalculatorPopup(), nullptr);
}

TEST_F(RibbonComboTest, FontSizesStayInNumericOrder)
{
    CVizoRibbonFontSizeComboBox sizes(kComboId);
    // The box fills itself with 16 sizes on construction; the three added below go in among them.
    EXPECT_EQ(sizes.GetCount(), 16);
    sizes.AddItem(L"10.5");
    sizes.AddItem(L"abc");
    sizes.AddItem(L"");
    const std::vector<CString> items = Items(sizes);
    EXPECT_EQ(items.front(), CString(L"abc")) << "reads as 0";
    EXPECT_EQ(items.back(), CString());
    const auto at = std::find(items.begin(), items.end(), CString(L"10.5"));
    // Reading both neighbours is valid because "abc" stands first and the empty text last, so
    // "10.5" can be at neither end.
    ASSERT_NE(at, items.end());
    EXPECT_EQ(*(at - 1), CString(L"10"));
    EXPECT_EQ(*(at + 1), CString(L"11"));
}

// Fonts from a fixed enumeration, so that the types are known.
class CFixedFontsCombo : public CVizoRibbonFontComboBox {
public:
    CFixedFontsCombo() = default;
    // Number of live descriptions. It is static so that it can still be read after the combo boxes
    // are destroyed.
    static int s_nAlive;
    struct CCountedDesc : CVizoFontDesc {
        CCountedDesc(LPCTSTR name, BYTE charset, int type, int flags) : CVizoFontDesc(name, L"", charset, 0, type, flags)
        {
            ++s_nAlive;
        }
        ~CCountedDesc() override { --s_nAlive; }
    };

protected:
    // The descriptions are created here but freed by the combo box: BuildFonts keeps the ones it
    // lists and deletes the rest.
    void EnumerateFonts(CObList& lst) override
    {
        lst.AddTail(new CCountedDesc(L"Arial", 1, 4, 0));
        lst.AddTail(new CCountedDesc(L"ARIAL", 1, 4, 0)); // a case-only duplicate
        lst.AddTail(new CCountedDesc(L"Courier", 1, 1, 0)); // raster
        lst.AddTail(new CCountedDesc(L"Printer", 1, 2, 0)); // device
        lst.AddTail(new CCountedDesc(L"Symbol", 2, 4, VIZO_FONT_PS_OPENTYPE));
    }
};
int CFixedFontsCombo::s_nAlive = 0;

TEST_F(RibbonComboTest, FontMaskListsOnlyItsTypesAndOwnsTheDescriptions)
{
    {
        CFixedFontsCombo fonts;
        EXPECT_EQ(fonts.GetCount(), 0) << "nothing enumerated before the first drop-down";
        // The first argument is a mask over the font types 1, 2 and 4. Mask 4 drops Courier and
        // Printer, and "ARIAL" goes as a duplicate, which leaves two of five.
        fonts.BuildFonts(4, 1, 0);
        std::vector<CString> names = Items(fonts);
        EXPECT_EQ(names, (std::vector<CString>{L"Arial", L"Symbol"})) << "TrueType only";
        EXPECT_EQ(CFixedFontsCombo::s_nAlive, 2) << "the others were deleted at once";
        EXPECT_EQ(fonts.GetFontDesc(1)->GetImageIndex(), 2);

        // Mask 7 is 1 + 2 + 4 and lets in all three types; only the duplicate is dropped. The
        // count of 4 rather than 6 shows that rebuilding freed the two descriptions of the first
        // run.
        fonts.BuildFonts(7, 1, 0);
        EXPECT_EQ(fonts.GetCount(), 4);
        EXPECT_EQ(CFixedFontsCombo::s_nAlive, 4);

        // A copy shares the descriptions and never deletes them.
        {
            CFixedFontsCombo copy;
            copy.CopyFrom(fonts);
            copy.SetOriginal(&fonts);
            EXPECT_EQ(copy.GetCount(), 4);
            EXPECT_EQ(copy.GetItemData(0), fonts.GetItemData(0));
        }
        EXPECT_EQ(CFixedFontsCombo::s_nAlive, 4);
        EXPECT_EQ(fonts.GetFontDesc(0)->m_strName, CString(L"Arial"));
    }
    // The inner block exists so that fonts is destroyed before this check: its destructor has to
    // free the four descriptions.
    EXPECT_EQ(CFixedFontsCombo::s_nAlive, 0);
}

} // namespace
