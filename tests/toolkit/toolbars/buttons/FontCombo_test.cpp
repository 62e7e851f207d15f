// The font combos: which enumerated fonts are kept and in what order, the
// items a type mask gives, the process-wide list shared by the buttons
// (built by the first, emptied with the last), the archive form and the
// font size combo's own kind.
#include "ButtonsFixture.h"

#include "VizoFontComboBox.h"
#include "VizoFontDesc.h"
#include "VizoGlobalUtils.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarFontCombo.h"
#include "VizoToolbarFontSizeCombo.h"

#include <cwchar>

namespace {

constexpr UINT kFontCmd = 33201;

LOGFONTW FontTestLogFont(const wchar_t* pszFace, BYTE nCharSet = 0, BYTE nPitch = FF_SWISS)
{
    LOGFONTW lf{};
    std::wcsncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    lf.lfCharSet = nCharSet;
    lf.lfPitchAndFamily = nPitch;
    return lf;
}

std::vector<CString> FontTestNames(const CObList& list)
{
    std::vector<CString> names;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        names.push_back(static_cast<CVizoFontDesc*>(list.GetNext(pos))->m_strName);
    return names;
}

void FontTestClear(CObList& list)
{
    while (!list.IsEmpty())
        delete static_cast<CVizoFontDesc*>(list.RemoveHead());
}

class FontComboTest : public ButtonsTest {
protected:
    void TearDown() override
    {
        CVizoToolbarFontCombo::s_bDoubleByteSystem = FALSE;
        ButtonsTest::TearDown();
    }
};

TEST_F(FontComboTest, TheEnumerationKeepsEachFaceOnceInOrdinalOrder)
{
    CObList fonts;
    {
        CVizoToolbarFontCombo combo(&fonts, VIZO_FONTTYPE_ALL, DEFAULT_CHARSET, FF_SWISS);
        FontTestClear(fonts); // what the system enumerated
        struct Case {
            const wchar_t* pszFace;
            BYTE nCharSet;
            BYTE nPitch;
            BOOL bKept;
        };
        const Case cases[] = {
            {L"Verdana", 0, FF_SWISS, TRUE},
            {L"arial", 0, FF_SWISS, TRUE},
            {L"Arial", 0, FF_SWISS, TRUE},
            {L"Arial", 0, FF_SWISS, FALSE},     // already listed
            {L"Chicago", 77, FF_SWISS, FALSE},  // the Macintosh set
            {L"Times", 0, FF_ROMAN, FALSE},     // not of the pitch and family asked
            {L"@Gothic", 0, FF_SWISS, TRUE},    // vertical faces stay on this system
        };
        for (const Case& c : cases) {
            const LOGFONTW lf = FontTestLogFont(c.pszFace, c.nCharSet, c.nPitch);
            EXPECT_EQ(combo.AddFont(&lf, TRUETYPE_FONTTYPE | VIZO_FONT_TT_OPENTYPE, L"Western"), c.bKept)
                << CStringA(c.pszFace).GetString();
        }
        EXPECT_EQ(FontTestNames(fonts), (std::vector<CString>{L"@Gothic", L"Arial", L"Verdana", L"arial"}));
        const auto* pDesc = static_cast<CVizoFontDesc*>(fonts.GetHead());
        EXPECT_EQ(pDesc->m_nType, TRUETYPE_FONTTYPE);
        EXPECT_EQ(pDesc->m_dwFlags, static_cast<DWORD>(VIZO_FONT_TT_OPENTYPE));
        EXPECT_EQ(pDesc->m_strScript, CString(L"Western"));

        CVizoToolbarFontCombo::s_bDoubleByteSystem = TRUE;
        const LOGFONTW lfVertical = FontTestLogFont(L"@Mincho");
        EXPECT_FALSE(combo.AddFont(&lfVertical, TRUETYPE_FONTTYPE, L""));
        // A button with its own list never counts as a user of the shared one.
        EXPECT_EQ(CVizoToolbarFontCombo::GetSharedUsers(), 0);
    }
    FontTestClear(fonts);
}

TEST_F(FontComboTest, TheSharedListLivesWhileAButtonUsesIt)
{
    ASSERT_EQ(CVizoToolbarFontCombo::GetSharedUsers(), 0);
    auto first = std::make_unique<CVizoToolbarFontCombo>(kFontCmd, -1);
    EXPECT_EQ(CVizoToolbarFontCombo::GetSharedUsers(), 1);
    const int nFonts = static_cast<int>(CVizoToolbarFontCombo::GetSharedFonts().GetCount());
    ASSERT_GT(nFonts, 0) << "the headless system lists no fonts";
    // One item per font of an accepted type, the description as data.
    int nTrueType = 0;
    for (POSITION pos = CVizoToolbarFontCombo::GetSharedFonts().GetHeadPosition(); pos != nullptr;)
        if (static_cast<CVizoFontDesc*>(CVizoToolbarFontCombo::GetSharedFonts().GetNext(pos))->m_nType &
            TRUETYPE_FONTTYPE)
            ++nTrueType;
    EXPECT_EQ(first->GetCount(), nFonts);
    auto trueTypeOnly = std::make_unique<CVizoToolbarFontCombo>(kFontCmd, -1, TRUETYPE_FONTTYPE);
    EXPECT_EQ(trueTypeOnly->GetCount(), nTrueType);
    EXPECT_EQ(CVizoToolbarFontCombo::GetSharedFonts().GetCount(), nFonts); // no second enumeration
    const auto* pDesc = reinterpret_cast<const CVizoFontDesc*>(first->GetItemData(0));
    ASSERT_NE(pDesc, nullptr);
    EXPECT_EQ(pDesc->m_strName, CString(first->GetItem(0)));

    // Read back from an archive while the list exists: the same items.
    first->SelectItem(1, FALSE);
    const std::vector<BYTE> bytes = Store(*first);
    {
        CVizoToolbarFontCombo copy;
        EXPECT_EQ(CVizoToolbarFontCombo::GetSharedUsers(), 3);
        ASSERT_EQ(Load(copy, bytes), kArchiveEnd);
        EXPECT_EQ(copy.GetCount(), nFonts);
        EXPECT_EQ(copy.GetCurSel(), 1);
        EXPECT_EQ(copy.GetFontType(), VIZO_FONTTYPE_ALL);
    }
    trueTypeOnly.reset();
    first.reset();
    EXPECT_EQ(CVizoToolbarFontCombo::GetSharedUsers(), 0);
    EXPECT_TRUE(CVizoToolbarFontCombo::GetSharedFonts().IsEmpty());

    // The next one read from an archive enumerates again.
    CVizoToolbarFontCombo again;
    ASSERT_EQ(Load(again, bytes), kArchiveEnd);
    EXPECT_EQ(CVizoToolbarFontCombo::GetSharedFonts().GetCount(), nFonts);
}

TEST_F(FontComboTest, OnABarTheComboIsAFontComboBox)
{
    auto* pCombo = new CVizoToolbarFontCombo(kFontCmd, -1);
    auto* pSizes = new CVizoToolbarFontSizeCombo(kFontCmd + 1, -1, CBS_DROPDOWN, 60);
    for (const wchar_t* psz : {L"8", L"10", L"12"})
        pSizes->AddItem(psz);
    CVizoToolBar* pBar = AddBar({pCombo, pSizes});
    ExpectValid(*pBar);
    auto* pWnd = DYNAMIC_DOWNCAST(CVizoFontComboBox, pCombo->GetComboBox());
    ASSERT_NE(pWnd, nullptr);
    EXPECT_TRUE(pWnd->GetStyle() & CBS_OWNERDRAWFIXED);
    EXPECT_EQ(pWnd->GetCount(), pCombo->GetCount());
    EXPECT_EQ(pWnd->GetFontDesc(0), reinterpret_cast<const CVizoFontDesc*>(pCombo->GetItemData(0)));
    EXPECT_NE(pWnd->GetFaceFont(pWnd->GetFontDesc(0)), nullptr);

    // The size combo is a combo of its own kind with the combo's archive.
    EXPECT_TRUE(pSizes->IsKindOf(RUNTIME_CLASS(CVizoToolbarFontSizeCombo)));
    CVizoToolbarFontSizeCombo copy;
    ASSERT_EQ(Load(copy, Store(*pSizes)), kArchiveEnd);
    EXPECT_EQ(copy.GetCount(), 3);
}

// The list's items make room for the type images, but the closed field is
// as high as a plain list combo's: a font combo on a bar neither grows the
// row nor sits lower than the combo beside it.
TEST_F(FontComboTest, TheFieldIsAsHighAsAPlainCombos)
{
    auto* pList = new CVizoToolbarComboBoxButton(kFontCmd + 2, -1, CBS_DROPDOWNLIST, 90);
    pList->AddItem(L"Alpha");
    auto* pFont = new CVizoToolbarFontCombo(kFontCmd, -1, VIZO_FONTTYPE_ALL, DEFAULT_CHARSET, CBS_DROPDOWNLIST, 140);
    CVizoToolBar* pBar = AddBar({pList, pFont});
    EXPECT_EQ(pFont->GetRect().Height(), pList->GetRect().Height());
    EXPECT_EQ(pFont->GetRect().top, pList->GetRect().top);
    auto* pWnd = pFont->GetComboBox();
    ASSERT_NE(pWnd, nullptr);
    const auto itemHeight = [pWnd](int nItem) {
        return static_cast<int>(pWnd->SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nItem), 0));
    };
    // A toolbar's combo shows its items one pixel lower than elsewhere.
    EXPECT_GE(itemHeight(0), CVizoGlobalUtils::ScaleByDPI(15) - CVizoGlobalUtils::ScaleByDPI(1))
        << "the list keeps room for the type images";
    EXPECT_LE(itemHeight(-1), itemHeight(0));

    // The bar is no higher than with the plain combo alone.
    auto* pAlone = new CVizoToolbarComboBoxButton(kFontCmd + 3, -1, CBS_DROPDOWNLIST, 90);
    CVizoToolBar* pPlain = AddBar({pAlone}, 0xE802);
    EXPECT_EQ(pBar->CalcFixedLayout(FALSE, TRUE).cy, pPlain->CalcFixedLayout(FALSE, TRUE).cy);
}

} // namespace
