// The themed combo box: item data that follows the items, item height,
// auto-completion, dropped width, the prompt and error message of a field
// without an edit, item painting and pasted text from other programs.
#include "ComboScrollFixture.h"

#include "VizoComboBox.h"
#include "gallery/ComboGallery.h"

#include "DC.h"
#include "Font.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Tests of combo boxes living in a real parent window. A test builds its combo with Make, acts on
// it by direct calls, window messages or keys, and then reads the result back from the control,
// from the messages recorded in m_wndParent.sent or from painted pixels. Painting is judged by
// CountColor, which repaints and captures the window, so state can be changed and counted without
// a repaint in between. The tests destroy the combo's window themselves before the C++ object
// leaves scope.
class VizoComboBoxTest : public ComboScrollTest {
protected:
    // Creates the combo as child 42 of the test parent and fills it in the given order. The caller
    // passes just the combo's own style bits, since the child, visible and scroll bits are added
    // here. It returns void because ASSERT_TRUE needs that.
    void Make(CVizoComboBox& combo, DWORD style, std::initializer_list<const wchar_t*> items = {},
              CRect rect = CRect(10, 10, 210, 200), DWORD exStyle = 0)
    {
        ASSERT_TRUE(combo.CreateEx(exStyle, L"ComboBox", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, rect,
                                   &m_wndParent, 42));
        for (const wchar_t* s : items)
            combo.AddString(s);
        PlatformPumpMessages();
        // Forgets what creation and filling sent to the parent, so a later look at `sent` sees
        // what the test itself caused. It has to come after the pump, which may still deliver such
        // messages.
        m_wndParent.sent.clear();
    }

    static std::vector<int> Images(const CVizoComboBox& combo)
    {
        std::vector<int> out;
        // Reads by index over the control's own count, so a list of item data that has fallen out
        // of step with the items shows up as a wrong value at some position.
        for (int i = 0; i < combo.GetCount(); ++i)
            out.push_back(combo.GetItemImage(i));
        return out;
    }

    // Puts UTF-16-free wide text on the clipboard, NULs and all.
    static void PutOnClipboard(const std::wstring& text)
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        // SetClipboardData needs movable memory and takes ownership of it, hence no GlobalFree
        // here. One character is added for the terminator: "ab\0cd" has 5 characters and gets room
        // for 6.
        HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        auto* p = static_cast<wchar_t*>(::GlobalLock(mem));
        // Copies by length and not up to the first NUL, so an embedded NUL reaches the clipboard
        // together with the text behind it.
        text.copy(p, text.size());
        p[text.size()] = 0;
        ::GlobalUnlock(mem);
        ::SetClipboardData(CF_UNICODETEXT, mem);
        ::CloseClipboard();
    }

    // The count of pixels in a window after painting that lean towards a
    // pure colour (text is smoothed, so few pixels hit it exactly).
    static int CountColor(CWnd& wnd, COLORREF clr)
    {
        // Captured pixels hold red in the high byte of the three, while a COLORREF holds it in the
        // low one. Channel 0 shifts by 16, 1 by 8 and 2 by 0, which gives red, green, blue in the
        // same order as `want`.
        auto channel = [](DWORD p, int i) { return static_cast<int>((p >> (16 - 8 * i)) & 0xFF); };
        const int want[3] = {GetRValue(clr), GetGValue(clr), GetBValue(clr)};
        // RDW_UPDATENOW paints before the call returns, so the capture below shows the present
        // state and not an earlier one.
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        CBackBuffer img;
        EXPECT_TRUE(PlatformCaptureWindow(wnd.m_hWnd, img));
        int n = 0;
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                const DWORD p = img.Row(y)[x];
                bool near = true;
                // A wanted channel must be above 150 and an unwanted one below 110. For pure red,
                // (255, 100, 100) counts but (255, 128, 128) does not; white fails on green and
                // blue, black on red, so plain black on white text gives 0.
                for (int i = 0; i < 3; ++i)
                    near = near && (want[i] ? channel(p, i) > 150 : channel(p, i) < 110);
                n += near;
            }
        return n;
    }
};

// A font whose text height is `tmHeight`, found by trying cell heights.
HFONT FontWithTextHeight(int tmHeight)
{
    // A negative height asks for a character height, which leaves out internal leading, whereas
    // tmHeight includes it. The match therefore has to be measured, from 6 up to 39.
    for (int h = 6; h < 40; ++h) {
        HFONT f = ::CreateFontW(-h, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, f);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
        // The caller owns the returned font and must delete it. Fonts that don't match are deleted
        // on the way, which is possible because the old font has been selected back into the DC.
        if (tm.tmHeight == tmHeight)
            return f;
        ::DeleteObject(f);
    }
    // No size gave the wanted height, as can happen with other fonts or scaling; the caller has to
    // check for this.
    return nullptr;
}

// Builds an image list of `count` plain 16 by 16 images, which the caller must destroy.
// ImageList_Add copies the bitmap, so it can be deleted straight away, but it must first be out of
// the memory DC.
HIMAGELIST SixteenPixelImages(int count)
{
    HIMAGELIST il = ::ImageList_Create(16, 16, ILC_COLOR32, count, 0);
    HDC screen = ::GetDC(nullptr);
    for (int i = 0; i < count; ++i) {
        HBITMAP bmp = ::CreateCompatibleBitmap(screen, 16, 16);
        HDC mem = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(mem, bmp);
        RECT r{0, 0, 16, 16};
        // Gives the images different colours: image 0 is (0, 200, 255) and image 2 is (80, 200,
        // 175). The channels stay within a byte up to image 6, which is (240, 200, 15).
        HBRUSH br = ::CreateSolidBrush(RGB(40 * i, 200, 255 - 40 * i));
        ::FillRect(mem, &r, br);
        ::DeleteObject(br);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
        ::ImageList_Add(il, bmp, nullptr);
        ::DeleteObject(bmp);
    }
    ::ReleaseDC(nullptr, screen);
    return il;
}

} // namespace

// Typing a, b completes to the first matching item with the completion
// selected; Backspace removes the completion and does not complete again.
TEST_F(VizoComboBoxTest, TypedTextCompletesAgainstTheItemsUntilBackspace)
{
    CVizoComboBox combo;
    // Both items match "a" when case is ignored, so the result shows that the first one wins and
    // that the field takes over the item's own capitals.
    Make(combo, CBS_DROPDOWN, {L"Abc", L"abd"});
    combo.EnableAutoComplete();
    CVizoEdit* pEdit = combo.GetEditCtrl();
    ASSERT_TRUE(pEdit->GetSafeHwnd());
    pEdit->SetFocus();
    PlatformPumpMessages();

    Type(L"a");
    EXPECT_EQ(Text(pEdit->m_hWnd), L"Abc");
    // The "b" overwrites the selected "bc" left by the first completion, giving "Ab", which
    // completes to "Abc" again.
    Type(L"b");
    EXPECT_EQ(Text(pEdit->m_hWnd), L"Abc");
    EXPECT_EQ(combo.GetCurSel(), 0);
    // EM_GETSEL packs the start into the low word and the end into the high word. 2 and 3 mean
    // that just the "c" is selected, so the next key replaces it.
    const DWORD sel = static_cast<DWORD>(pEdit->SendMessage(EM_GETSEL));
    EXPECT_EQ(LOWORD(sel), 2);
    EXPECT_EQ(HIWORD(sel), 3);

    // Backspace deletes the selected "c". Were the text completed again at this point, the user
    // could never get rid of the completion.
    Key(VK_BACK);
    EXPECT_EQ(Text(pEdit->m_hWnd), L"Ab");
    // "Ab" plus "d" matches the second item, and the field changes to that item's spelling, "abd".
    // Nothing is left to select, so the "x" typed next is appended.
    Type(L"d");
    EXPECT_EQ(Text(pEdit->m_hWnd), L"abd") << "typing again completes again";
    Type(L"x");
    EXPECT_EQ(Text(pEdit->m_hWnd), L"abdx") << "no item: the typed text stays";

    combo.EnableAutoComplete(FALSE);
    pEdit->SetWindowText(L"");
    Type(L"a");
    EXPECT_EQ(Text(pEdit->m_hWnd), L"a");
    combo.DestroyWindow();
}

// The item data follows the items: inserted strings open a slot where they
// land, in a sorted combo as well, and deleted ones close theirs.
TEST_F(VizoComboBoxTest, ItemDataFollowsInsertionsSortingAndDeletions)
{
    CVizoComboBox plain;
    Make(plain, CBS_DROPDOWNLIST, {L"one", L"two"});
    // The numbers serve as tags to recognise the items by; no image list is attached, and -1
    // stands for an item without an image.
    plain.SetItemImage(0, 5);
    plain.SetItemImage(1, 6);
    plain.InsertString(0, L"zero");
    EXPECT_EQ(Images(plain), (std::vector<int>{-1, 5, 6}));
    plain.AddString(L"three");
    EXPECT_EQ(Images(plain), (std::vector<int>{-1, 5, 6, -1}));
    // Removes "one", which carried 5. The 6 of "two" must move down from index 2 to 1 with its
    // item.
    plain.DeleteString(1);
    EXPECT_EQ(Images(plain), (std::vector<int>{-1, 6, -1}));
    // Indexes outside the list are allowed in the getters and give the defaults: image -1, indent
    // 0 and no separator.
    EXPECT_EQ(plain.GetItemImage(99), -1);
    EXPECT_EQ(plain.GetItemIndent(99), 0);
    EXPECT_FALSE(plain.IsItemSeparator(-1));
    plain.ResetContent();
    EXPECT_EQ(plain.GetItemDataCount(), 0);
    plain.DestroyWindow();

    // Each item keeps its own image however the sorted list places new ones.
    CVizoComboBox sorted;
    Make(sorted, CBS_DROPDOWNLIST | CBS_SORT, {L"bravo", L"delta"});
    sorted.SetItemImage(0, 2);
    sorted.SetItemImage(1, 4);
    // In a sorted list the new slot belongs at the index where the string lands, not at the end.
    // The images go from 2, 4 to 2, -1, 4 after "charlie", then -1, 2, -1, 4 after "alpha", and
    // "echo" adds a last -1.
    for (const wchar_t* s : {L"charlie", L"alpha", L"echo"})
        sorted.AddString(s);
    const std::pair<const wchar_t*, int> expect[] = {{L"alpha", -1}, {L"bravo", 2}, {L"charlie", -1}, {L"delta", 4},
                                                     {L"echo", -1}};
    ASSERT_EQ(sorted.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        CString text;
        sorted.GetLBText(i, text);
        EXPECT_EQ(CString(expect[i].first), text);
        EXPECT_EQ(sorted.GetItemImage(i), expect[i].second) << i;
    }
    sorted.DestroyWindow();
}

// Item height: the font's text height plus 4, at least the image height
// plus its margins, then twice the extra spacing.
TEST_F(VizoComboBoxTest, ItemHeightFromFontImagesAndSpacing)
{
    HFONT font13 = FontWithTextHeight(13);
    ASSERT_TRUE(font13) << "no font with a text height of 13";
    HIMAGELIST il = SixteenPixelImages(3);
    // With a text height of 13 the font asks for 17. Images of 16 with margin 2 ask for 16 + 2 * 2
    // = 20 and win; with margin 0 they ask for 16 and lose. Spacing counts twice, so 3 turns 20
    // into 26 and 2 turns 17 into 21.
    struct Case {
        const char* name;
        bool images;
        int margin, spacing;
        int expect;
    } cases[] = {
        {"images of 16 with margin 2", true, 2, 0, std::max(13 + 4, 20)},
        {"and extra spacing 3", true, 2, 3, std::max(13 + 4, 20) + 6},
        {"the font wins over small margins", true, 0, 0, 17},
        {"no images", false, 0, 2, 17 + 4},
    };
    for (const Case& c : cases) {
        CVizoComboBox combo;
        Make(combo, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {L"x", L"y"});
        combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font13), FALSE);
        if (c.images)
            combo.SetImageList(il, c.margin);
        combo.SetExtraItemSpacing(c.spacing);
        EXPECT_EQ(combo.GetItemHeight(), c.expect) << c.name;
        // The qualified call skips the class's own version and asks the control for the height of
        // list item 0, so the height must also have reached the control itself.
        EXPECT_EQ(combo.CComboBox::GetItemHeight(0), c.expect) << c.name << ": the list's items";
        combo.DestroyWindow();
    }
    // The toolkit's own font: the global text height.
    CVizoComboBox regular;
    Make(regular, CBS_DROPDOWNLIST);
    regular.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(VIZOGetGlobalData().m_fontRegular.GetSafeHandle()), FALSE);
    EXPECT_EQ(regular.GetItemHeight(), VIZOGetGlobalData().m_nTextHeightHorz);
    // The image list and the font are shared by the combos above, so they are freed only after the
    // last of those windows is gone.
    regular.DestroyWindow();
    ::ImageList_Destroy(il);
    ::DeleteObject(font13);
}

TEST_F(VizoComboBoxTest, DroppedWidthFitsTheWidestItemWithinTheWorkArea)
{
    MONITORINFO mi{sizeof(mi)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(m_wndParent.m_hWnd, MONITOR_DEFAULTTONEAREST), &mi));
    const int work = mi.rcWork.right - mi.rcWork.left;
    // Room beside the text: an edge on both sides and the vertical scroll bar.
    const int extra = 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);

    // Narrow, so that the dropped width shows what was set (it is never below the combo's width).
    CVizoComboBox combo;
    // The combo is 20 pixels wide. With an edge of 2 and a scroll bar of 17, `extra` is 21, so
    // even the width for an empty list stays visible above that lower bound.
    Make(combo, CBS_DROPDOWNLIST, {L"short", L"a little longer"}, CRect(10, 10, 30, 200));
    combo.AdjustDroppedWidth();
    const int fitted = combo.GetDroppedWidth();
    // The text width depends on the font, so the bounds are loose: more than 30 pixels of text,
    // less than 300 in all.
    EXPECT_GT(fitted, extra + 30);
    EXPECT_LT(fitted, 300);

    // Even at 5 pixels a letter this would need 10000 pixels, so the width has to be cut to the
    // work area.
    combo.AddString(CString(L'W', 2000));
    combo.AdjustDroppedWidth();
    EXPECT_EQ(combo.GetDroppedWidth(), work);

    combo.ResetContent();
    combo.AdjustDroppedWidth();
    EXPECT_EQ(combo.GetDroppedWidth(), extra) << "an empty list";
    combo.DestroyWindow();
}

// A drop-down list shows its prompt while nothing is chosen, the item once
// one is, and an error message over both until the selection changes.
TEST_F(VizoComboBoxTest, FieldWithoutEditShowsPromptOrErrorMessage)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    CVizoComboBox combo;
    Make(combo, CBS_DROPDOWNLIST, {L"first", L"second"}, CRect(10, 10, 210, 200));
    combo.SetPrompt(L"Choose a folder", red);
    EXPECT_GT(CountColor(combo, red), 10) << "the prompt";
    combo.SetCurSel(0);
    EXPECT_EQ(CountColor(combo, red), 0) << "the item replaces the prompt";
    combo.SetErrorMessage(L"Not reachable", blue);
    EXPECT_GT(CountColor(combo, blue), 10) << "the error message";
    combo.SetFocus();
    // Setting the selection from code sends no CBN_SELCHANGE, so a real key is needed to see the
    // error message cleared. It goes to the focused window, hence SetFocus first.
    Key(VK_DOWN); // the user changes the selection
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(combo.GetErrorMessage().IsEmpty());
    EXPECT_EQ(CountColor(combo, blue), 0);
    EXPECT_EQ(m_wndParent.Codes(WM_COMMAND).empty(), false) << "the parent hears the notifications too";
    combo.DestroyWindow();
}

TEST_F(VizoComboBoxTest, FieldWithEditShowsPromptAndErrorThroughTheEdit)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    CVizoComboBox combo;
    Make(combo, CBS_DROPDOWN, {L"first", L"second"}, CRect(10, 10, 210, 200));
    // Switches the combo to the themed style, after which its edit is attached and carries the
    // same flag. The prompt and the error message are then passed on to that edit, which paints
    // them.
    combo.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE, 0);
    CVizoEdit* pEdit = combo.GetEditCtrl();
    ASSERT_TRUE(pEdit->GetSafeHwnd());
    EXPECT_TRUE(pEdit->m_bVisualManagerStyle) << "the edit takes the combo's style";
    combo.SetPrompt(L"Choose a folder", red);
    EXPECT_EQ(pEdit->GetPrompt(), CString(L"Choose a folder"));
    EXPECT_GT(CountColor(*pEdit, red), 10) << "the prompt";
    combo.SetErrorMessage(L"Not reachable", blue);
    EXPECT_EQ(pEdit->GetErrorMessage(), CString(L"Not reachable"));
    EXPECT_EQ(CountColor(*pEdit, red), 0);
    EXPECT_GT(CountColor(*pEdit, blue), 10) << "the error message replaces the prompt";
    // A null text takes the error message away. The prompt was kept underneath and shows again
    // without being set a second time.
    combo.SetErrorMessage(nullptr, blue);
    EXPECT_TRUE(pEdit->GetErrorMessage().IsEmpty());
    EXPECT_GT(CountColor(*pEdit, red), 10) << "the prompt is back";
    combo.DestroyWindow();
}

// Owner-drawn items: image, indent and separator in the list; the
// selection field of a themed combo has no separator line.
TEST_F(VizoComboBoxTest, OwnerDrawnItemsShowSeparatorsOnlyInTheList)
{
    CVizoComboBox combo;
    Make(combo, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {L"one", L"two"});
    combo.m_bVisualManagerStyle = TRUE;
    combo.SetItemSeparator(1);
    combo.SetItemIndent(1, 10);
    const COLORREF line = VIZOGetGlobalData().m_clrBarShadow;
    // Paints item 1 into a 100 by 20 bitmap, with a hand-made DRAWITEMSTRUCT in the given state,
    // and counts the pixels of the top row that have the separator's colour.
    auto draw = [&](UINT state) {
        CClientDC screen(&combo);
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, 100, 20);
        CBitmap* pOld = mem.SelectObject(&bmp);
        // Starts from a known colour, so that the contents of a fresh bitmap can't be counted as
        // part of the line.
        mem.FillSolidRect(CRect(0, 0, 100, 20), RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = 1;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hDC = mem.GetSafeHdc();
        dis.hwndItem = combo.m_hWnd;
        dis.rcItem = RECT{0, 0, 100, 20};
        combo.DrawItem(&dis);
        int n = 0;
        for (int x = 0; x < 100; ++x)
            n += (mem.GetPixel(x, 0) & 0xFFFFFF) == line;
        // The bitmap has to leave the DC before its destructor runs, because GDI does not delete a
        // selected bitmap.
        mem.SelectObject(pOld);
        return n;
    };
    // 99 and not 100, which leaves room for a line that stops one pixel short of the edge.
    EXPECT_GE(draw(0), 99) << "in the list";
    EXPECT_EQ(draw(ODS_COMBOBOXEDIT), 0) << "in the selection field";
    combo.m_bVisualManagerStyle = FALSE;
    EXPECT_GE(draw(ODS_COMBOBOXEDIT), 99) << "without the theme, the field shows it too";
    combo.DestroyWindow();
}

TEST_F(VizoComboBoxTest, ContextMenuKeyDoesNothingWhileTheListIsOpen)
{
    CVizoComboBox combo;
    Make(combo, CBS_DROPDOWNLIST, {L"one", L"two"});
    // The message is passed straight to PreTranslateMessage. TRUE means that it has been consumed
    // and would not be dispatched, which is expected only while the list is open.
    MSG msg{combo.m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(combo.m_hWnd), 0};
    EXPECT_FALSE(combo.PreTranslateMessage(&msg));
    combo.ShowDropDown(TRUE);
    PlatformPumpMessages();
    EXPECT_TRUE(combo.IsDroppedDown());
    EXPECT_TRUE(combo.PreTranslateMessage(&msg));
    combo.ShowDropDown(FALSE);
    PlatformPumpMessages();
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_FALSE(combo.PreTranslateMessage(&msg));
    combo.DestroyWindow();
}

// Text from other programs pasted into a combo's field: the limit holds,
// NULs end the text, line breaks never enter, nothing crashes.
TEST_F(VizoComboBoxTest, PastedTextFromOtherProgramsKeepsTheFieldSane)
{
    CVizoComboBox combo;
    Make(combo, CBS_DROPDOWN, {L"one"});
    // Counted in characters; the checks in the loop rely on this 50.
    combo.LimitText(50);
    struct Case {
        const char* name;
        std::wstring clip;
        std::wstring expect; // empty: compare by the checks below
    } cases[] = {
        {"10 MB", std::wstring(10 * 1024 * 1024, L'x'), L""},
        {"an embedded NUL", std::wstring(L"ab\0cd", 5), L"ab"},
        {"a line break", L"one\r\ntwo", L""},
        {"a lone surrogate", std::wstring(L"a") + wchar_t(0xD800) + L"b", L""},
        {"past the limit", std::wstring(60, L'y'), L""},
        {"plain", L"hello", L"hello"},
    };
    for (const Case& c : cases) {
        combo.SetWindowText(L"kept");
        PutOnClipboard(c.clip);
        // Selects the whole "kept", so a paste that is accepted replaces it and "hello" is
        // expected without a rest of the old text.
        combo.SetEditSel(0, -1);
        combo.Paste();
        PlatformPumpMessages();
        const std::wstring text = Text(combo.m_hWnd);
        EXPECT_LE(text.size(), 50u) << c.name;
        EXPECT_EQ(text.find_first_of(L"\r\n"), std::wstring::npos) << c.name;
        // An empty `expect` leaves the exact text open; such cases have to meet just the length
        // and line break checks above.
        if (!c.expect.empty()) {
            EXPECT_EQ(text, c.expect) << c.name;
        }
        // Paints whatever was let in, so that text such as the lone surrogate goes through drawing
        // as well.
        combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // Past the limit the value stays as it was.
    combo.SetWindowText(L"kept");
    PutOnClipboard(std::wstring(60, L'y'));
    // Places the caret at the end with nothing selected. The 60 characters are refused as a whole,
    // not cut to the 46 that would still fit.
    combo.SetEditSel(4, 4);
    combo.Paste();
    EXPECT_EQ(Text(combo.m_hWnd), L"kept");
    // A drop-down list has no field to paste into.
    CVizoComboBox list;
    Make(list, CBS_DROPDOWNLIST, {L"one"}, CRect(10, 50, 210, 200));
    list.SetCurSel(0);
    PutOnClipboard(L"pasted");
    list.Paste();
    EXPECT_EQ(Text(list.m_hWnd), L"one");
    list.DestroyWindow();
    combo.DestroyWindow();
}

// Under a theme that draws scroll bars, a themed combo's list takes them.
TEST_F(VizoComboBoxTest, ThemedComboSubclassesItsEditAndList)
{
    CVizoVisualManager::DestroyActive(FALSE);
    CScrollDrawingManager manager;
    CVizoComboBox combo;
    Make(combo, CBS_DROPDOWN, {L"one", L"two"});
    EXPECT_FALSE(combo.GetEditCtrl()->GetSafeHwnd()) << "nothing asks for the edit yet";
    // Until this message the edit has no window attached, as the check above shows; switching the
    // themed style on attaches both the edit and the list.
    combo.SendMessage(VIZOMSG_DOVO_ONSETCONTROLVMMODE, TRUE, 0);
    ASSERT_TRUE(combo.GetEditCtrl()->GetSafeHwnd());
    ASSERT_TRUE(combo.GetDropDownList().GetSafeHwnd());
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    // The wrappers must hold the very windows that the control reports as its own edit and list,
    // not windows created beside them.
    EXPECT_EQ(combo.GetEditCtrl()->m_hWnd, info.hwndItem);
    EXPECT_EQ(combo.GetDropDownList().m_hWnd, info.hwndList);
    EXPECT_EQ(combo.GetDropDownList().m_pCombo, &combo);
    EXPECT_TRUE(combo.GetDropDownList().IsInternalScrollBarThemed());
    combo.DestroyWindow();
}

TEST_F(VizoComboBoxTest, GalleryMakesEveryState)
{
    // The null entry selects the default look; its cast gives both entries one type, which the
    // braced list needs. The look is set before the combos are made, so a new gallery is built for
    // each pass.
    for (CRuntimeClass* look : {static_cast<CRuntimeClass*>(nullptr), RUNTIME_CLASS(CVizoVisualManagerXP)}) {
        CVizoVisualManager::SetActiveClass(look);
        std::vector<CVizoComboBox*> combos = MakeComboGallery(&m_wndParent, CPoint(10, 10));
        EXPECT_GE(combos.size(), 6u);
        // Paints the parent and its child combos at once, so the picture written next shows
        // finished controls.
        m_wndParent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        WriteGalleryPicture(look ? "combos_xp.png" : "combos_default.png");
        DestroyComboGallery(combos);
    }
}

namespace {

// Keys reach the combo through the dialog manager, as in a dialog with a
// default button: Return and the drop-down keys must leave the combo able
// to drop again, with no menu mode or default-button press in between.
class ComboKeysInDialogTest : public ComboScrollTest {
protected:
    // Delivers queued input as a dialog's loop does.
    void Pump()
    {
        MSG m;
        // The limit of 1000 messages ends the loop even if handling a message keeps posting new
        // ones.
        for (int n = 0; n < 1000 && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
            if (m.message == WM_QUIT)
                break;
            // The windows' own PreTranslateMessage goes first, and the dialog manager sees only
            // what they leave. A message taken by either must not be dispatched too, or the key
            // would act twice.
            if (CWnd::WalkPreTranslateTree(m_parent, &m) || m_wndParent.IsDialogMessage(&m))
                continue;
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    // With Alt, `bAltUpFirst` lets go of Alt before the key, as hands often do.
    void Press(UINT vk, bool bAlt = false, bool bAltUpFirst = false)
    {
        if (bAlt)
            PlatformTestKey(VK_MENU, true);
        PlatformTestKey(vk, true);
        // For Alt+Down this gives Alt down, Down down, Alt up, Down up. The key's release then
        // arrives without Alt, which differs from the usual order handled below.
        if (bAlt && bAltUpFirst)
            PlatformTestKey(VK_MENU, false);
        PlatformTestKey(vk, false);
        if (bAlt && !bAltUpFirst)
            PlatformTestKey(VK_MENU, false);
        // Runs after the last release, so the whole chord is already queued when the first message
        // is handled.
        Pump();
    }
    static bool ListShown(HWND combo)
    {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        // Asks the system by window handle, so it works for a plain combo without a C++ object as
        // well as for a themed one.
        return ::GetComboBoxInfo(combo, &info) && ::IsWindowVisible(info.hwndList);
    }
};

TEST_F(ComboKeysInDialogTest, ListDropsAgainAfterAKeyboardChoice)
{
    struct CASE {
        const char* name;
        bool bThemed;
        DWORD style;
        UINT vkDrop;
        bool bAlt;
        bool bAltUpFirst;
    } cases[] = {
        {"themed list, F4", true, CBS_DROPDOWNLIST, VK_F4, false, false},
        {"themed list, Alt+Down", true, CBS_DROPDOWNLIST, VK_DOWN, true, false},
        {"themed list, Alt+Down, Alt let go first", true, CBS_DROPDOWNLIST, VK_DOWN, true, true},
        {"themed field, Alt+Down, Alt let go first", true, CBS_DROPDOWN, VK_DOWN, true, true},
        {"plain list, F4", false, CBS_DROPDOWNLIST, VK_F4, false, false},
        {"plain list, Alt+Up, Alt let go first", false, CBS_DROPDOWNLIST, VK_UP, true, true},
        {"plain field, F4", false, CBS_DROPDOWN, VK_F4, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A captioned window with a system menu, which Alt alone would open.
        ::SetWindowLongPtrW(m_parent, GWL_STYLE, ::GetWindowLongPtrW(m_parent, GWL_STYLE) | WS_CAPTION | WS_SYSMENU);
        ::SetWindowLongPtrW(m_parent, GWL_EXSTYLE, ::GetWindowLongPtrW(m_parent, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        ::SetWindowPos(m_parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        // Menu mode would take the capture from the open list; count it, keep it from starting.
        int nMenuModes = 0;
        // Returning true keeps the message from going further, with `r` as its result. The mask
        // drops the low four bits of a WM_SYSCOMMAND parameter, which the system uses itself.
        m_wndParent.hook = [&nMenuModes](UINT msg, WPARAM wParam, LPARAM, LRESULT& r) {
            if (msg != WM_SYSCOMMAND || (wParam & 0xFFF0) != SC_KEYMENU)
                return false;
            ++nMenuModes;
            r = 0;
            return true;
        };
        // Return would press this default button through IsDialogMessage if the combo let the key
        // pass, and the parent would record BN_CLICKED.
        HWND ok = Make(L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 250, 80, 24, IDOK);
        std::unique_ptr<CVizoComboBox> themed;
        HWND combo;
        if (c.bThemed) {
            themed = std::make_unique<CVizoComboBox>();
            ASSERT_TRUE(themed->CreateEx(0, L"ComboBox", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | c.style,
                                         CRect(10, 10, 210, 200), &m_wndParent, 42));
            combo = themed->m_hWnd;
        } else {
            // The bare system control has to meet the same expectations, which makes it the
            // measure for the themed one.
            combo = Make(L"ComboBox", nullptr, WS_VSCROLL | WS_TABSTOP | c.style, 10, 10, 200, 190, 42);
        }
        for (const wchar_t* s : {L"one", L"two", L"three"})
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
        ::SetFocus(combo);
        Pump();
        m_wndParent.sent.clear();

        Press(c.vkDrop, c.bAlt, c.bAltUpFirst);
        EXPECT_TRUE(ListShown(combo)) << "first drop";
        // With the list open, Down moves from item 0 to 1, and Return closes the list and keeps
        // that choice.
        Press(VK_DOWN);
        Press(VK_RETURN);
        EXPECT_FALSE(ListShown(combo));
        EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
        // The key that opens the list also closes it. Two rounds show that closing leaves nothing
        // behind that blocks the next drop, and the selection stays at 1, from where Up reaches 0
        // below.
        for (int round = 0; round < 2; ++round) {
            Press(c.vkDrop, c.bAlt, c.bAltUpFirst);
            EXPECT_TRUE(ListShown(combo)) << "drop " << round;
            Press(c.vkDrop, c.bAlt, c.bAltUpFirst);
            EXPECT_FALSE(ListShown(combo)) << "close " << round;
        }
        Press(VK_UP);
        EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0) << "Up still moves the selection";
        EXPECT_EQ(nMenuModes, 0) << "Alt went down with another key: no menu mode";
        // The hook refers to nMenuModes, which ends with this pass of the loop, so it is removed
        // before then.
        m_wndParent.hook = nullptr;
        const HWND hCombo = combo;
        // A drop-down list holds the focus itself, while a combo with a field gives it to the edit
        // inside, so both are accepted.
        EXPECT_TRUE(::GetFocus() == hCombo || ::IsChild(hCombo, ::GetFocus())) << "the focus stays in the combo";
        EXPECT_TRUE(std::none_of(m_wndParent.sent.begin(), m_wndParent.sent.end(),
                                 [](const SCROLL_SENT& s) { return s.msg == WM_COMMAND && s.code == BN_CLICKED; }))
            << "the default button was pressed";
        if (themed)
            themed->DestroyWindow();
        else
            ::DestroyWindow(combo);
        ::DestroyWindow(ok);
        // Empties the queue, so that messages left over from the destroyed windows don't run into
        // the next case.
        Pump();
    }
}

} // namespace
