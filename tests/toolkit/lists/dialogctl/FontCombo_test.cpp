// The font combo off a toolbar: one item per font name with its own
// description, the technology image (half transparent when disabled), the
// item height; on a toolbar it stays empty and deletes nothing.
#include "DialogCtlFixture.h"

#include "VizoFontComboBox.h"
#include "VizoFontDesc.h"
#include "VizoGlobalUtils.h"
#include "VizoToolBar.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarFontCombo.h"

#include "DC.h"

#include <set>
#include <vector>

namespace {

// Checks the font combo through live windows: the items it fills in, the keys it takes, the height
// of its items and what DrawItem paints. The same class is created under the plain parent or under
// a toolbar, and that parent decides whether it fills itself and takes keys. The drawing tests
// call DrawItem on a memory bitmap and compare pixels between two states, so they need no stored
// pictures. The own-font option is a static flag, and TearDown clears it even when a test stops
// early.
class FontComboTest : public DialogCtlTest {
protected:
    void TearDown() override
    {
        CVizoFontComboBox::m_bDrawUsingFont = FALSE;
        DialogCtlTest::TearDown();
    }
    static BOOL MakeCombo(CVizoFontComboBox& combo, CWnd* pParent, UINT nID = 700)
    {
        // CBS_HASSTRINGS makes the owner-drawn combo keep its texts, which GetLBText reads back.
        // The rectangle's height includes the dropped list.
        return combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
                            CRect(10, 10, 210, 300), pParent, nID);
    }
};

TEST_F(FontComboTest, EachFontNameIsOneItemWithItsOwnDescription)
{
    CVizoFontComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, &m_parent));
    EXPECT_FALSE(combo.IsInToolBar());
    ASSERT_GT(combo.GetCount(), 0);

    // The enumeration may list a name once per character set.
    CObList fonts;
    { CVizoToolbarFontCombo enumerator(&fonts, RASTER_FONTTYPE | DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, DEFAULT_CHARSET, DEFAULT_PITCH); }
    // The set folds repeated names: three entries that share two names give a size of 2, the item
    // count expected of the combo.
    std::set<CString> names;
    for (POSITION pos = fonts.GetHeadPosition(); pos != nullptr;) {
        auto* pDesc = static_cast<CVizoFontDesc*>(fonts.GetNext(pos));
        names.insert(pDesc->m_strName);
        // CObList does not delete the objects it points to, so the test frees each description,
        // after GetNext has already moved pos on.
        delete pDesc;
    }
    EXPECT_EQ(static_cast<size_t>(combo.GetCount()), names.size());
    std::set<CString> seen;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        // insert reports false in second when the name is already in the set, which is how a
        // repeated item shows up.
        EXPECT_TRUE(seen.insert(text).second) << "twice: " << CStringA(text).GetString();
        const CVizoFontDesc* pDesc = combo.GetFontDesc(i);
        ASSERT_NE(pDesc, nullptr);
        EXPECT_EQ(pDesc->m_strName, text);
    }
    // Filling again replaces, it does not add.
    const int nCount = combo.GetCount();
    EXPECT_TRUE(combo.FillFonts());
    EXPECT_EQ(combo.GetCount(), nCount);
    combo.DestroyWindow();
}

TEST_F(FontComboTest, OnAToolbarTheComboStaysEmpty)
{
    CVizoToolBar bar;
    ASSERT_TRUE(bar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE8A0));
    CVizoFontComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, &bar));
    EXPECT_TRUE(combo.IsInToolBar());
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_FALSE(combo.FillFonts());
    EXPECT_EQ(combo.GetCount(), 0);
    // An item the toolbar's button put there keeps its data when the combo goes.
    CVizoFontDesc desc(L"Liberation Sans", L"", DEFAULT_CHARSET, DEFAULT_PITCH, TRUETYPE_FONTTYPE);
    // The description lives on the stack, so the combo must not delete it. ClearFonts has to leave
    // the item alone here, and the count stays at 1.
    combo.SetItemData(combo.AddString(L"Liberation Sans"), reinterpret_cast<DWORD_PTR>(&desc));
    combo.ClearFonts();
    EXPECT_EQ(combo.GetCount(), 1);
    combo.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(FontComboTest, OnAToolbarTheComboTakesTabEscapeAndTheArrowsUnlessTheOptionIsSet)
{
    CVizoToolBar bar;
    ASSERT_TRUE(bar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE8A0));
    CVizoFontComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, &bar));
    combo.AddString(L"Alpha");
    combo.SetFocus();
    // Hands a key message straight to PreTranslateMessage without dispatching it, so the result
    // tells whether the combo took the key for itself.
    auto key = [&](UINT vk) {
        MSG msg{combo.GetSafeHwnd(), WM_KEYDOWN, vk, 0, 0, {0, 0}};
        return combo.PreTranslateMessage(&msg);
    };
    EXPECT_TRUE(key(VK_DOWN));
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_FALSE(key(VK_DOWN)) << "an open list keeps its arrows";
    // The list is closed again so that Escape is tried on a closed combo.
    combo.ShowDropDown(FALSE);
    EXPECT_TRUE(key(VK_ESCAPE));
    // The frame takes the focus (and hands it to its view).
    const HWND hFocus = ::GetFocus();
    EXPECT_TRUE(hFocus == m_frame->GetSafeHwnd() || hFocus == m_hView) << hFocus;
    EXPECT_TRUE(key(VK_TAB));

    // TearDown does not clear this static option. Only EXPECT checks stand between setting and
    // clearing it, so a failed one still reaches the reset.
    CVizoToolbarComboBoxButton::m_bFontComboKeysOff = TRUE;
    EXPECT_FALSE(key(VK_DOWN));
    EXPECT_FALSE(combo.GetDroppedState());
    CVizoToolbarComboBoxButton::m_bFontComboKeysOff = FALSE;
    // Off a toolbar the keys are the combo's own.
    CVizoFontComboBox plain;
    ASSERT_TRUE(MakeCombo(plain, &m_parent, 701));
    MSG msg{plain.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
    EXPECT_FALSE(plain.PreTranslateMessage(&msg));
    plain.DestroyWindow();
    combo.DestroyWindow();
    bar.DestroyWindow();
}

TEST_F(FontComboTest, ItemsAreAtLeast15HighAndGrowWithTheOwnFontOption)
{
    CVizoFontComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, &m_parent));
    combo.RecalcItemHeight();
    const int nPlain = combo.GetItemHeight();
    // The floor of 15 is scaled by the screen's DPI, as in the check with the option on.
    EXPECT_GE(nPlain, CVizoGlobalUtils::ScaleByDPI(15));
    CVizoFontComboBox::m_bDrawUsingFont = TRUE;
    combo.RecalcItemHeight();
    // The option adds 4 to the plain height: 15 becomes 19 without scaling. The floor matters here
    // only if the plain height had already missed it.
    EXPECT_EQ(combo.GetItemHeight(), std::max(nPlain + 4, CVizoGlobalUtils::ScaleByDPI(15)));
    combo.DestroyWindow();
}

TEST_F(FontComboTest, ADisabledItemsImageIsDrawnHalfTransparent)
{
    CVizoFontComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, &m_parent));
    // Stays at -1 unless a TrueType font turns up; the loop stops at the first one.
    int nItem = -1;
    for (int i = 0; i < combo.GetCount() && nItem < 0; ++i)
        if (const CVizoFontDesc* p = combo.GetFontDesc(i); p != nullptr && p->IsTrueType())
            nItem = i;
    ASSERT_GE(nItem, 0) << "no TrueType font installed";
    const CRect rect(0, 0, 160, 20);
    // The item's image area, drawn enabled and disabled on the same ground.
    auto draw = [&](UINT state) {
        CClientDC dcWnd(&combo);
        CDC dc;
        dc.CreateCompatibleDC(&dcWnd);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcWnd, rect.Width(), rect.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = static_cast<UINT>(nItem);
        dis.itemState = state;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = rect;
        combo.DrawItem(&dis);
        // Sums how far each pixel is from white over the leftmost 16 columns. White adds 0, black
        // 765 (3 times 255) and a grey of 128 adds 381, so an image at half strength on white
        // gives about half the sum.
        long nDark = 0;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < 16; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                nDark += 765 - GetRValue(c) - GetGValue(c) - GetBValue(c);
            }
        // A bitmap cannot be deleted while it is selected into a DC, and bmp is destroyed before
        // dc, so the old one goes back first.
        dc.SelectObject(pOld);
        return nDark;
    };
    const long nEnabled = draw(0);
    const long nDisabled = draw(ODS_DISABLED);
    ASSERT_GT(combo.GetTypeImages().GetCount(), 1);
    // Stops the test before a zero sum would be used as the divisor below.
    ASSERT_GT(nEnabled, 0) << "the image is drawn";
    // An enabled sum of 4000 allows a disabled sum from about 2400 down to 1600.
    EXPECT_NEAR(static_cast<double>(nDisabled) / nEnabled, 0.5, 0.1);
    combo.DestroyWindow();
}

// With the own-font option a name is drawn in its own face, but a symbol
// font's name in the combo's font: its glyphs would not spell the name.
TEST_F(FontComboTest, TheOwnFontOptionLeavesSymbolFontNamesInTheCombosFont)
{
    CVizoFontComboBox combo;
    ASSERT_TRUE(MakeCombo(combo, &m_parent));
    int nSymbol = -1, nText = -1;
    for (int i = 0; i < combo.GetCount(); ++i)
        if (const CVizoFontDesc* p = combo.GetFontDesc(i); p != nullptr) {
            if (p->m_nCharSet == SYMBOL_CHARSET && nSymbol < 0)
                nSymbol = i;
            if (p->m_nCharSet != SYMBOL_CHARSET && p->m_strName == L"Times New Roman")
                nText = i;
        }
    // The test fails, and is not skipped, on a machine that lacks either font.
    ASSERT_GE(nSymbol, 0) << "no symbol font installed";
    ASSERT_GE(nText, 0) << "no Times New Roman";
    const CRect rect(0, 0, 200, 24);
    auto draw = [&](int nItem) {
        CClientDC dcWnd(&combo);
        CDC dc;
        dc.CreateCompatibleDC(&dcWnd);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcWnd, rect.Width(), rect.Height());
        CBitmap* pOld = dc.SelectObject(&bmp);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.itemID = static_cast<UINT>(nItem);
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = rect;
        combo.DrawItem(&dis);
        // Keeps the whole item row by row, 200 times 24 or 4800 colours, so that one differing
        // pixel makes two drawings unequal.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                pixels.push_back(dc.GetPixel(x, y));
        dc.SelectObject(pOld);
        return pixels;
    };
    // Both plain drawings must be taken before the option is switched on, since they are what the
    // later ones are held against.
    const auto symbolPlain = draw(nSymbol), textPlain = draw(nText);
    CVizoFontComboBox::m_bDrawUsingFont = TRUE;
    EXPECT_TRUE(draw(nSymbol) == symbolPlain) << "the symbol font's name in the combo's font";
    EXPECT_FALSE(draw(nText) == textPlain) << "a text font's name in its own face";
    combo.DestroyWindow();
}

} // namespace
