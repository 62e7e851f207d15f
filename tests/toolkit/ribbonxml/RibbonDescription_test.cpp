// The ribbon description: reading every container and element kind,
// writing it back unchanged, the old names it still accepts, and what it
// does with damaged or hostile text.
#include "VizoRibbonInfo.h"

#include "VizoBaseInfoLoader.h"
#include "VizoBaseInfoWriter.h"
#include "VizoTagManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using RI = CVizoBaseRibbonInfo;

// Builds the smallest text the tests read: a root, a header with version 1, then strRest, then the
// ribbon bar. Both inserts go in as they are, without escaping, so callers pass finished markup.
// strRest lands before RIBBON_BAR although it is the second argument.
CString Doc(const CString& strRibbonBar, const CString& strRest = CString(), LPCTSTR lpszRoot = L"VIZO_RIBBON")
{
    // Format is variadic, so the CString arguments are cast to LPCTSTR instead of being passed as
    // objects. They are arguments and not part of the format string, so a percent sign inside them
    // stays plain text. lpszRoot is passed twice because it opens and closes the document.
    CString s;
    s.Format(L"<%s><HEADER><VERSION>1</VERSION></HEADER>%s<RIBBON_BAR>%s</RIBBON_BAR></%s>", lpszRoot,
             (LPCTSTR)strRest, (LPCTSTR)strRibbonBar, lpszRoot);
    return s;
}

// One panel on one tab holding the given elements.
CString PanelDoc(const CString& strElements)
{
    // The category and the panel both carry an ELEMENT_NAME because a list keeps an item by the
    // class that name stands for; under another name they would be dropped, and the elements with
    // them.
    return Doc(L"<CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><PANELS><PANEL>"
               L"<ELEMENT_NAME>Panel</ELEMENT_NAME><ELEMENTS>" +
               strElements + L"</ELEMENTS></PANEL></PANELS></CATEGORY></CATEGORIES>");
}

// Goes through at() at each level, so a category, panel or element that was not read ends the test
// with an exception instead of an access past the end. The reference points into info and is valid
// only while info keeps that element.
RI::XElement& FirstElement(CVizoRibbonInfo& info)
{
    return *info.m_RibbonBar.m_arCategories.at(0)->m_arPanels.at(0)->m_arElements.at(0);
}

CString Write(const CVizoRibbonInfo& info)
{
    CString s;
    info.ToTag(s);
    return s;
}

// Reads, writes, reads the written text and writes again: both writes equal.
CString RoundTrip(const CString& strText)
{
    // EXPECT is used here and not ASSERT because gtest's ASSERT macros return without a value and
    // so need a void function. A failed read is recorded and the function still returns the text.
    CVizoRibbonInfo first;
    EXPECT_TRUE(first.FromTag(strText));
    const CString strWritten = Write(first);
    CVizoRibbonInfo second;
    EXPECT_TRUE(second.FromTag(strWritten));
    // This compares the two written texts with each other, not with the input. A tag that the
    // first read ignores is missing from both and passes, so callers that care about a value must
    // look for it in the result.
    EXPECT_EQ(std::wstring(Write(second)), std::wstring(strWritten));
    return strWritten;
}

TEST(RibbonDescription, OldNamesReadAndWriteBackUnderTheirNewNames)
{
    // Each row is read as the element's name and must come back from the created object as the
    // second name. The last row shows that the current name maps to itself: Button_Palette stays
    // Button_Palette, while Button_Gallery turns into it.
    struct Case {
        const wchar_t* read;
        const wchar_t* written;
    } cases[] = {
        {L"Button_Gallery", L"Button_Palette"},
        {L"Button_LinkCtrl", L"Button_Hyperlink"},
        {L"Button_Palette", L"Button_Palette"},
    };
    for (const Case& c : cases) {
        CVizoRibbonInfo info;
        ASSERT_TRUE(info.FromTag(PanelDoc(CString(L"<ELEMENT><ELEMENT_NAME>") + c.read +
                                          L"</ELEMENT_NAME><TEXT>x</TEXT></ELEMENT>")));
        EXPECT_EQ(std::wstring(FirstElement(info).GetElementName()), c.written);
    }

    CVizoRibbonInfo info;
    // The root element has an old name too. It is accepted on reading, but the object does not
    // remember it: the text written afterwards has the new root and no trace of the old one.
    ASSERT_TRUE(info.FromTag(Doc(L"", L"", L"AFX_RIBBON")));
    const CString strWritten = Write(info);
    EXPECT_EQ(strWritten.Find(L"AFX_RIBBON"), -1);
    EXPECT_NE(strWritten.Find(L"<VIZO_RIBBON>"), -1);
}

// Values outside their range do not make the read fail. FromTag still returns TRUE and the fields
// hold corrected values, so code that uses the fields later sees them already in range.
TEST(RibbonDescription, ValuesAreBoundedAsRead)
{
    CVizoRibbonInfo info;
    ASSERT_TRUE(info.FromTag(PanelDoc(
        L"<ELEMENT><ELEMENT_NAME>ComboBox_Font</ELEMENT_NAME><CHAR_SET>257</CHAR_SET></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Progress</ELEMENT_NAME><POS>150</POS><MAX>100</MAX></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Slider</ELEMENT_NAME><MIN>50</MIN><MAX>10</MAX><POS>0</POS></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button_Check</ELEMENT_NAME><CHECKBOX_MODE>9</CHECKBOX_MODE>"
        L"<QAT_TYPE>-4</QAT_TYPE></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Edit</ELEMENT_NAME><ID><NAME>ID_EDIT</NAME><VALUE>77</VALUE></ID></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Edit</ELEMENT_NAME><ID><VALUE>78</VALUE></ID><VALUE>abc</VALUE></ELEMENT>")));
    auto& elements = info.m_RibbonBar.m_arCategories[0]->m_arPanels[0]->m_arElements;
    ASSERT_EQ(elements.size(), 6u);
    // 257 does not fit in a byte and must arrive as 1, which is also its low byte (257 - 256). The
    // cast to a reference also checks the kind: it throws std::bad_cast if another class was
    // created for the name.
    EXPECT_EQ(dynamic_cast<RI::XElementFontComboBox&>(*elements[0]).m_nCharSet, 1);
    // A position above the maximum is pulled down to it: 150 with MAX 100 gives 100.
    EXPECT_EQ(dynamic_cast<RI::XElementProgressBar&>(*elements[1]).m_nPos, 100);
    // The limits are given the wrong way round, MIN 50 and MAX 10. Position 0 lies below both and
    // must end at 10, the lower of the two.
    EXPECT_EQ(dynamic_cast<RI::XElementSlider&>(*elements[2]).m_nPos, 10);
    auto& check = dynamic_cast<RI::XElementButtonCheck&>(*elements[3]);
    // The mode 9 comes out as 1, and the quick access type -4 below comes out as 0.
    EXPECT_EQ(check.m_nCheckBoxMode, 1);
    EXPECT_EQ(check.m_QATType, 0);
    auto& edit = dynamic_cast<RI::XElementEdit&>(*elements[4]);
    EXPECT_EQ(edit.m_ID.m_nValue, 77u);
    // The ID of this element has a VALUE tag of its own, 77, and the edit box has none. The edit
    // box's value must stay empty: a search that also looked inside ID would put 77 here.
    EXPECT_TRUE(edit.m_strValue.IsEmpty());
    auto& edit2 = dynamic_cast<RI::XElementEdit&>(*elements[5]);
    // The opposite case: both VALUE tags are present and ID comes first in the text. The id takes
    // 78 and the edit box takes abc, so neither depends on which tag is met first.
    EXPECT_EQ(edit2.m_ID.m_nValue, 78u);
    EXPECT_EQ(std::wstring(edit2.m_strValue), L"abc");
}

TEST(RibbonDescription, CollapseOrderAndQuickAccessItems)
{
    CVizoRibbonInfo info;
    ASSERT_TRUE(info.FromTag(Doc(
        L"<QAT_ELEMENTS><ELEMENT_NAME>QAT</ELEMENT_NAME>"
        L"<ITEM><VISIBLE>FALSE</VISIBLE></ITEM>"
        L"<ITEMS><ITEM><ID><VALUE>5</VALUE></ID><VISIBLE>FALSE</VISIBLE></ITEM></ITEMS></QAT_ELEMENTS>"
        L"<CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><COLLAPSE_ORDER>3; 1;;2</COLLAPSE_ORDER>"
        L"</CATEGORY><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><COLLAPSE_ORDER> 5 </COLLAPSE_ORDER>"
        L"</CATEGORY></CATEGORIES>")));
    const auto& bar = info.m_RibbonBar;
    ASSERT_EQ(bar.m_arCategories.size(), 2u);
    // The list is split at semicolons; blanks around a number are ignored and an empty part is
    // skipped instead of being read as 0. So "3; 1;;2" gives 3, 1, 2, and " 5 " without a
    // separator gives the single entry 5.
    EXPECT_EQ(bar.m_arCategories[0]->m_arCollapseOrder, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(bar.m_arCategories[1]->m_arCollapseOrder, (std::vector<int>{5}));
    // The ITEM that stands directly under QAT_ELEMENTS, outside ITEMS, counts as well and comes
    // first, which makes two items.
    ASSERT_EQ(bar.m_QAT.m_arItems.size(), 2u);
    EXPECT_EQ(bar.m_QAT.m_arItems[0].m_ID.m_nValue, 0u);
    // The first item has no ID tag. It keeps id 0 and is expected to be visible although its text
    // says VISIBLE FALSE; the second item has an ID, and there the same tag takes effect. The next
    // test covers an ID that is present with the value 0.
    EXPECT_TRUE(bar.m_QAT.m_arItems[0].m_bVisible);
    EXPECT_EQ(bar.m_QAT.m_arItems[1].m_ID.m_nValue, 5u);
    EXPECT_FALSE(bar.m_QAT.m_arItems[1].m_bVisible);

    const CString strWritten = RoundTrip(Write(info));
    // The written form is normalised: the blank and the empty part of the input "3; 1;;2" are
    // gone.
    EXPECT_NE(strWritten.Find(L"<COLLAPSE_ORDER>3;1;2</COLLAPSE_ORDER>"), -1);
}

// What is read is written back the same: a hidden quick access item of id
// 0 keeps its VISIBLE FALSE, and an application menu whose only element
// writes nothing (a launch button without an id) is left out as it reads.
TEST(RibbonDescription, AHiddenItemOfIdZeroAndAMenuOfALaunchButtonRoundTrip)
{
    CVizoRibbonInfo info;
    ASSERT_TRUE(info.FromTag(
        Doc(L"<QAT_ELEMENTS><ITEMS><ITEM><ID><VALUE>0</VALUE></ID><VISIBLE>FALSE</VISIBLE></ITEM></ITEMS>"
            L"</QAT_ELEMENTS><CATEGORY_MAIN><ELEMENTS><ELEMENT><ELEMENT_NAME>Button_Launch</ELEMENT_NAME></ELEMENT>"
            L"</ELEMENTS></CATEGORY_MAIN>")));
    ASSERT_EQ(info.m_RibbonBar.m_QAT.m_arItems.size(), 1u);
    // The hidden state is checked before the round trip as well, so a failure further down points
    // at the writing or the second read and not at the first.
    ASSERT_FALSE(info.m_RibbonBar.m_QAT.m_arItems[0].m_bVisible);
    CVizoRibbonInfo back;
    // RoundTrip compares two writes, and that is what covers the menu here: if the menu were
    // written as an empty container the first time and left out the second time, the texts would
    // differ.
    ASSERT_TRUE(back.FromTag(RoundTrip(Write(info))));
    ASSERT_EQ(back.m_RibbonBar.m_QAT.m_arItems.size(), 1u);
    EXPECT_FALSE(back.m_RibbonBar.m_QAT.m_arItems[0].m_bVisible);
}

TEST(RibbonDescription, FlagsChooseTheBars)
{
    // The second argument puts the application modes and the status bar in front of the ribbon
    // bar. The image test further down has the status bar after it, so the bars must be found in
    // either order.
    const CString strText = Doc(L"<ENABLE_KEYS>FALSE</ENABLE_KEYS>",
                                L"<APPLICATION_MODES><MODE>A</MODE><MODE>B&amp;C</MODE></APPLICATION_MODES>"
                                L"<STATUS_BAR><ELEMENTS><ELEMENT><ELEMENT_NAME>StatusPane</ELEMENT_NAME>"
                                L"<LABEL>L</LABEL></ELEMENT></ELEMENTS></STATUS_BAR>");
    CVizoRibbonInfo ribbonOnly;
    // The flags have to be set before FromTag because they decide which bars it reads. With the
    // ribbon flag alone the status bar in the text is passed over, while the application modes,
    // which belong to neither bar, are still read.
    ribbonOnly.m_dwFlags = CVizoRibbonInfo::e_UseRibbon;
    ASSERT_TRUE(ribbonOnly.FromTag(strText));
    EXPECT_FALSE(ribbonOnly.m_RibbonBar.m_bKeyTips);
    EXPECT_TRUE(ribbonOnly.m_StatusBar.m_Elements.m_arElements.empty());
    // The escaped ampersand in the text is decoded on reading, so the second mode is the three
    // characters B, ampersand and C.
    EXPECT_EQ(ribbonOnly.m_ApplicationModes.m_arModes, (std::vector<CString>{L"A", L"B&C"}));

    // The flags are left untouched here, and both bars are read: a new object starts with both
    // enabled.
    CVizoRibbonInfo both;
    ASSERT_TRUE(both.FromTag(strText));
    ASSERT_EQ(both.m_StatusBar.m_Elements.m_arElements.size(), 1u);
    EXPECT_EQ(std::wstring(both.m_StatusBar.m_Elements.m_arLabels[0]), L"L");

    CVizoRibbonInfo none;
    // With no bar chosen there is nothing to read into, and FromTag reports failure even though
    // the text itself is well formed.
    none.m_dwFlags = 0;
    EXPECT_FALSE(none.FromTag(strText));
}

// A pane's label and visibility share their names with tags of the element
// it holds; neither may take the other's value across a save.
TEST(RibbonDescription, StatusPaneLabelsKeepApartFromTheirElements)
{
    CVizoRibbonInfo info;
    // The separator is itself invisible while its pane is visible. Both facts are stored under the
    // tag VISIBLE, so if one were read for the other, the two checks on element 0 below would not
    // both hold.
    auto separator = std::make_unique<RI::XElementSeparator>();
    separator->m_bIsVisible = FALSE;
    // The colour button has a label for its automatic button, while the pane that holds it has an
    // empty one. If the pane's reader took a LABEL from deeper inside, the pane would come back
    // labelled Automatic.
    auto color = std::make_unique<RI::XElementButtonColor>();
    color->m_strAutomaticBtnLabel = L"Automatic";
    auto& list = info.m_StatusBar.m_Elements;
    // Elements, labels and visibility are three parallel lists joined by index. Each element
    // pushed needs one entry in both other lists, even when its label is empty, or the following
    // panes would take the wrong values.
    list.m_arElements.push_back(std::move(separator));
    list.m_arLabels.push_back(L"sep");
    list.m_arVisible.push_back(TRUE);
    list.m_arElements.push_back(std::move(color));
    list.m_arLabels.push_back(L"");
    list.m_arVisible.push_back(FALSE);

    CVizoRibbonInfo back;
    ASSERT_TRUE(back.FromTag(RoundTrip(Write(info))));
    const auto& backList = back.m_StatusBar.m_Elements;
    ASSERT_EQ(backList.m_arElements.size(), 2u);
    EXPECT_FALSE(dynamic_cast<RI::XElementSeparator&>(*backList.m_arElements[0]).m_bIsVisible);
    EXPECT_TRUE(backList.m_arVisible[0]);
    EXPECT_EQ(std::wstring(backList.m_arLabels[0]), L"sep");
    EXPECT_EQ(std::wstring(backList.m_arLabels[1]), L"");
    EXPECT_FALSE(backList.m_arVisible[1]);
    EXPECT_EQ(std::wstring(dynamic_cast<RI::XElementButtonColor&>(*backList.m_arElements[1]).m_strAutomaticBtnLabel),
              L"Automatic");
}

// Each kind reads its own tags before the button's reader takes the menu:
// a menu item's tag of the same name must not stand in for the owner's.
TEST(RibbonDescription, MenuItemsKeepTheirTagsToThemselves)
{
    // In both elements the menu holds a tag that its owner also uses. The outer check box has no
    // CHECKBOX_MODE, so the only one in its text belongs to the menu item. In the edit box the
    // menu comes first, so the id's VALUE 5 is met before the edit box's own abc.
    const CString strText = PanelDoc(
        L"<ELEMENT><ELEMENT_NAME>Button_Check</ELEMENT_NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>Button_Check"
        L"</ELEMENT_NAME><CHECKBOX_MODE>1</CHECKBOX_MODE></ELEMENT></ELEMENTS></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Edit</ELEMENT_NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>Button</ELEMENT_NAME>"
        L"<ID><VALUE>5</VALUE></ID></ELEMENT></ELEMENTS><VALUE>abc</VALUE></ELEMENT>");
    CVizoRibbonInfo info;
    // What is read here is the written text, so the tags must stay apart both in the hand-made
    // input and in the order the writer produces.
    ASSERT_TRUE(info.FromTag(RoundTrip(strText)));
    const auto& elements = info.m_RibbonBar.m_arCategories[0]->m_arPanels[0]->m_arElements;
    auto& check = dynamic_cast<RI::XElementButtonCheck&>(*elements[0]);
    // No mode was given for the outer button, so it stays at 0; the item in its menu has the 1.
    EXPECT_EQ(check.m_nCheckBoxMode, 0);
    EXPECT_EQ(dynamic_cast<RI::XElementButtonCheck&>(*check.m_arSubItems.at(0)).m_nCheckBoxMode, 1);
    EXPECT_EQ(std::wstring(dynamic_cast<RI::XElementEdit&>(*elements[1]).m_strValue), L"abc");
}

TEST(RibbonDescription, TextsWithoutRootOrHeaderAreRefused)
{
    // Refused in turn: empty text, a ribbon bar without the root around it, the right root without
    // a header, and an unknown root that does have a header.
    for (const wchar_t* text : {L"", L"<RIBBON_BAR/>", L"<VIZO_RIBBON><RIBBON_BAR></RIBBON_BAR></VIZO_RIBBON>",
                                L"<OTHER><HEADER></HEADER></OTHER>"}) {
        CVizoRibbonInfo info;
        EXPECT_FALSE(info.FromTag(text)) << text;
    }
    CVizoRibbonInfo empty;
    // An empty header under the right root is enough. The version and the bars may be missing, and
    // the result is a description without categories.
    EXPECT_TRUE(empty.FromTag(L"<VIZO_RIBBON><HEADER></HEADER></VIZO_RIBBON>"));
    EXPECT_TRUE(empty.m_RibbonBar.m_arCategories.empty());

    // Version 0 is a version like any other.
    CVizoRibbonInfo zero;
    // A new description saves itself as version 1, so the 0 checked below must have come through
    // the text on each read. A writer that took 0 for "not set" and left it out would lose it.
    ASSERT_TRUE(zero.FromTag(RoundTrip(L"<VIZO_RIBBON><HEADER><VERSION>0</VERSION></HEADER></VIZO_RIBBON>")));
    EXPECT_EQ(zero.m_dwVersion, 0u);
}

// Every kind starts from its own values; writing leaves out only those, so
// a value the shared defaults would drop still reads back.
TEST(RibbonDescription, KindStartValuesSurviveARoundTrip)
{
    CVizoRibbonInfo info;
    auto category = std::make_unique<RI::XCategory>();
    auto panel = std::make_unique<RI::XPanel>();
    auto font = std::make_unique<RI::XElementFontComboBox>();
    font->m_bHasEditBox = FALSE;
    auto combo = std::make_unique<RI::XElementComboBox>();
    // A combo box starts at width 108, so 0 is a real value and has to be written. If the writer
    // dropped it as an ordinary zero, the combo box would read back as 108.
    combo->m_nWidth = 0;
    auto color = std::make_unique<RI::XElementButtonColor>();
    // The same for the colour button, whose icons per row start at 5: an omitted -1 would come
    // back as 5.
    color->m_nIconsInRow = -1;
    color->m_sizeIcon = SIZE{0, 0};
    // This combo box is left untouched and serves as the counterpart: its width must still be 108
    // after the round trip, next to the one that was set to 0.
    auto plainCombo = std::make_unique<RI::XElementComboBox>();
    panel->m_arElements.push_back(std::move(font));
    panel->m_arElements.push_back(std::move(combo));
    panel->m_arElements.push_back(std::move(color));
    panel->m_arElements.push_back(std::move(plainCombo));
    category->m_arPanels.push_back(std::move(panel));
    info.m_RibbonBar.m_arCategories.push_back(std::move(category));

    CVizoRibbonInfo back;
    ASSERT_TRUE(back.FromTag(Write(info)));
    auto& elements = back.m_RibbonBar.m_arCategories.at(0)->m_arPanels.at(0)->m_arElements;
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_FALSE(dynamic_cast<RI::XElementFontComboBox&>(*elements[0]).m_bHasEditBox);
    EXPECT_EQ(dynamic_cast<RI::XElementComboBox&>(*elements[1]).m_nWidth, 0);
    auto& colorBack = dynamic_cast<RI::XElementButtonColor&>(*elements[2]);
    EXPECT_EQ(colorBack.m_nIconsInRow, -1);
    EXPECT_EQ(colorBack.m_sizeIcon.cx, 0);
    EXPECT_EQ(colorBack.m_sizeIcon.cy, 0);
    EXPECT_EQ(dynamic_cast<RI::XElementComboBox&>(*elements[3]).m_nWidth, 108);

    // Files written before still read the same: a combo without "WIDTH" is 108.
    CVizoRibbonInfo old;
    ASSERT_TRUE(old.FromTag(PanelDoc(L"<ELEMENT><ELEMENT_NAME>ComboBox</ELEMENT_NAME></ELEMENT>"
                                     L"<ELEMENT><ELEMENT_NAME>Button_Color</ELEMENT_NAME></ELEMENT>")));
    auto& oldElements = old.m_RibbonBar.m_arCategories[0]->m_arPanels[0]->m_arElements;
    EXPECT_EQ(dynamic_cast<RI::XElementComboBox&>(*oldElements[0]).m_nWidth, 108);
    EXPECT_EQ(dynamic_cast<RI::XElementButtonColor&>(*oldElements[1]).m_nIconsInRow, 5);
}

// The constructor treats each item as its list's class: anything else goes.
TEST(RibbonDescription, ListsKeepOnlyTheirOwnClass)
{
    CVizoRibbonInfo info;
    // ELEMENT_NAME decides which class is created, whatever the surrounding tag is called. The
    // names used here are known ones in the wrong list, such as Panel among the categories or
    // Context among the elements, and one that no kind has.
    ASSERT_TRUE(info.FromTag(Doc(
        L"<CATEGORIES><CATEGORY><ELEMENT_NAME>Panel</ELEMENT_NAME><NAME>bad</NAME></CATEGORY>"
        L"<CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><NAME>good</NAME>"
        L"<PANELS><PANEL><ELEMENT_NAME>Category</ELEMENT_NAME></PANEL>"
        L"<PANEL><ELEMENT_NAME>Panel</ELEMENT_NAME><ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>Context</ELEMENT_NAME></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>NoSuchKind</ELEMENT_NAME></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button</ELEMENT_NAME></ELEMENT>"
        L"</ELEMENTS></PANEL></PANELS></CATEGORY></CATEGORIES>"
        L"<CONTEXTS><CONTEXT><ELEMENT_NAME>RibbonBar</ELEMENT_NAME></CONTEXT></CONTEXTS>")));
    const auto& bar = info.m_RibbonBar;
    ASSERT_EQ(bar.m_arCategories.size(), 1u);
    EXPECT_EQ(std::wstring(bar.m_arCategories[0]->m_strName), L"good");
    ASSERT_EQ(bar.m_arCategories[0]->m_arPanels.size(), 1u);
    // Of the three elements in the panel only the button is left. The wrong class and the unknown
    // name are skipped one by one, without ending the list or failing the read.
    ASSERT_EQ(bar.m_arCategories[0]->m_arPanels[0]->m_arElements.size(), 1u);
    EXPECT_EQ(std::wstring(bar.m_arCategories[0]->m_arPanels[0]->m_arElements[0]->GetElementName()), L"Button");
    EXPECT_TRUE(bar.m_arContexts.empty());
}

TEST(RibbonDescription, ReadingAgainReplacesTheApplicationButtonAndMenus)
{
    CVizoRibbonInfo info;
    // Both texts are read into the same object. The button and the two menus are single members
    // and not lists, so the second read must put its own values in place of what the first one
    // left there.
    for (const wchar_t* text : {L"first", L"second"}) {
        ASSERT_TRUE(info.FromTag(Doc(CString(L"<BUTTON_MAIN><TEXT>") + text +
                                     L"</TEXT></BUTTON_MAIN><CATEGORY_MAIN><NAME>" + text +
                                     L"</NAME></CATEGORY_MAIN><CATEGORY_BACKSTAGE><NAME>" + text +
                                     L"</NAME></CATEGORY_BACKSTAGE>")));
    }
    ASSERT_NE(info.m_RibbonBar.m_btnMain, nullptr);
    EXPECT_EQ(std::wstring(info.m_RibbonBar.m_btnMain->m_strText), L"second");
    EXPECT_EQ(std::wstring(info.m_RibbonBar.m_MainCategory->m_strName), L"second");
    EXPECT_EQ(std::wstring(info.m_RibbonBar.m_BackstageCategory->m_strName), L"second");
}

TEST(RibbonDescription, DeepNestingIsCutAtTheLimit)
{
    // One leaf inside 60 wrappers gives 61 nested lists, counting the panel's. The loop count must
    // stay above the limit, since otherwise nothing is cut and the depth check at the end no
    // longer tests it.
    CString strNested = L"<ELEMENT><ELEMENT_NAME>Button</ELEMENT_NAME><TEXT>leaf</TEXT></ELEMENT>";
    for (int i = 0; i < 60; ++i)
        strNested = L"<ELEMENT><ELEMENT_NAME>Button</ELEMENT_NAME><ELEMENTS>" + strNested + L"</ELEMENTS></ELEMENT>";
    CVizoRibbonInfo info;
    // Text that goes too deep is not an error: the read succeeds and the levels beyond the limit
    // are missing.
    ASSERT_TRUE(info.FromTag(PanelDoc(strNested)));
    int nDepth = 0;
    const RI::XElementButton* p = &dynamic_cast<RI::XElementButton&>(FirstElement(info));
    // Follows the first menu item down until a button has no menu and counts the steps. Without a
    // limit this would give 60.
    while (!p->m_arSubItems.empty()) {
        p = &dynamic_cast<RI::XElementButton&>(*p->m_arSubItems[0]);
        ++nDepth;
    }
    // The panel's list is the first level.
    EXPECT_EQ(nDepth, CVizoBaseRibbonInfo::kMaxElementDepth - 1);
}

// One element of each kind with values off their start, read, written,
// read and written again: nothing lost or changed.
TEST(RibbonDescription, EveryKindRoundTrips)
{
    // The order matters to the checks at the end of this test, which pick the hyperlink at index 1
    // and the palette at index 11. An element added before them shifts both.
    const CString strElements =
        L"<ELEMENT><ELEMENT_NAME>Button</ELEMENT_NAME><ID><NAME>ID_A</NAME><VALUE>100</VALUE></ID>"
        L"<TEXT>A&amp;B</TEXT><TOOLTIP>t</TOOLTIP><DESCRIPTION>d</DESCRIPTION><KEYS>K</KEYS>"
        L"<KEYS_MENU>M</KEYS_MENU><PALETTE_TOP>TRUE</PALETTE_TOP><ALWAYS_LARGE>TRUE</ALWAYS_LARGE>"
        L"<APPLICATION_MODES>3</APPLICATION_MODES><INDEX_SMALL>2</INDEX_SMALL><INDEX_LARGE>4</INDEX_LARGE>"
        L"<DEFAULT_COMMAND>FALSE</DEFAULT_COMMAND><ALWAYS_DESCRIPTION>TRUE</ALWAYS_DESCRIPTION>"
        L"<QAT_TYPE>2</QAT_TYPE><DONTCLOSEPARENTPOPUP>TRUE</DONTCLOSEPARENTPOPUP><ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>Button_Check</ELEMENT_NAME><CHECKBOX_MODE>1</CHECKBOX_MODE>"
        L"<TEXT_ALIGN_RIGHT>FALSE</TEXT_ALIGN_RIGHT></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button_Radio</ELEMENT_NAME></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Separator</ELEMENT_NAME><HORIZ>TRUE</HORIZ><VISIBLE>FALSE</VISIBLE></ELEMENT>"
        L"</ELEMENTS></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button_Hyperlink</ELEMENT_NAME><LINK>http://x/?a=1&amp;b</LINK></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button_Command</ELEMENT_NAME><MENU_MODE>TRUE</MENU_MODE></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button_Main_Panel</ELEMENT_NAME><TEXT>Exit</TEXT></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Label</ELEMENT_NAME><TEXT>L</TEXT></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Edit</ELEMENT_NAME><WIDTH>50</WIDTH><WIDTH_FLOATY>40</WIDTH_FLOATY>"
        L"<TEXT_ALIGN>1</TEXT_ALIGN><SEARCH_PROMPT>p</SEARCH_PROMPT><SPIN_BUTTONS>TRUE</SPIN_BUTTONS>"
        L"<MIN>1</MIN><MAX>10</MAX><VALUE>3</VALUE></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Edit</ELEMENT_NAME><SEARCH_MODE>TRUE</SEARCH_MODE></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>ComboBox</ELEMENT_NAME><EDIT_BOX>TRUE</EDIT_BOX>"
        L"<DROPDOWN_LIST>FALSE</DROPDOWN_LIST><DROPDOWN_LIST_RESIZE>FALSE</DROPDOWN_LIST_RESIZE>"
        L"<AUTO_COMPLETE>TRUE</AUTO_COMPLETE><SORT_ORDER>2</SORT_ORDER>"
        L"<ITEMS><ITEM>one</ITEM><ITEM>t&lt;wo</ITEM></ITEMS></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>ComboBox</ELEMENT_NAME><CALCULATOR_MODE>TRUE</CALCULATOR_MODE>"
        L"<ITEMS><ITEM>dropped</ITEM></ITEMS></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>ComboBox_Font</ELEMENT_NAME><FONT_TYPE>4</FONT_TYPE><CHAR_SET>0</CHAR_SET>"
        L"<PITCH_AND_FAMILY>2</PITCH_AND_FAMILY></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>ComboBox_FontSize</ELEMENT_NAME></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button_Palette</ELEMENT_NAME><BUTTON_MODE>FALSE</BUTTON_MODE>"
        L"<MENU_RESIZE>TRUE</MENU_RESIZE><MENU_RESIZE_VERTICAL>TRUE</MENU_RESIZE_VERTICAL>"
        L"<DRAW_DISABLED_ITEMS>TRUE</DRAW_DISABLED_ITEMS><INITIAL_COLUMNS>3</INITIAL_COLUMNS>"
        L"<ICONS_IN_ROW>4</ICONS_IN_ROW><SIZE_ICON>40, 30</SIZE_ICON><ENABLE_CHECKBOXES>TRUE</ENABLE_CHECKBOXES>"
        L"<CHECKBOX_LOCATION>1</CHECKBOX_LOCATION><CHECKBOX_OVERLAPS>FALSE</CHECKBOX_OVERLAPS>"
        L"<ENABLE_LABELS>TRUE</ENABLE_LABELS><LABEL_LOCATION>0</LABEL_LOCATION>"
        L"<TOOLTIPS>a&#09;&#09;c</TOOLTIPS><ICONKEYS>1&#09;2</ICONKEYS>"
        L"<GROUPS><GROUP><NAME>G</NAME><ITEMS>6</ITEMS></GROUP></GROUPS></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button_Color</ELEMENT_NAME><COLOR>255, 0, 0</COLOR><SIMPLE_LOOK>TRUE</SIMPLE_LOOK>"
        L"<AUTOMATIC_BTN><LABEL>Auto</LABEL><TOOLTIP>at</TOOLTIP><PALETTE_TOP>FALSE</PALETTE_TOP>"
        L"<BORDER>TRUE</BORDER></AUTOMATIC_BTN><OTHER_BTN><LABEL>More</LABEL></OTHER_BTN></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Button_Undo</ELEMENT_NAME></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Slider</ELEMENT_NAME><STYLE>1</STYLE><WIDTH>80</WIDTH><MIN>-5</MIN>"
        L"<MAX>5</MAX><POS>1</POS><ZOOM_BUTTONS>TRUE</ZOOM_BUTTONS><TOOLTIP_ZOOMIN>in</TOOLTIP_ZOOMIN>"
        L"<TOOLTIP_ZOOMOUT>out</TOOLTIP_ZOOMOUT></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Progress</ELEMENT_NAME><HEIGHT>10</HEIGHT><INFINITE>TRUE</INFINITE>"
        L"<VERTICAL>TRUE</VERTICAL><POS>20</POS></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Group</ELEMENT_NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>Button</ELEMENT_NAME>"
        L"<TEXT>in group</TEXT></ELEMENT></ELEMENTS></ELEMENT>";
    // The launch button in this panel has the id 300 because one without an id writes nothing and
    // could not be found again in the output.
    const CString strText = Doc(
        L"<ENABLE_TOOLTIPS>FALSE</ENABLE_TOOLTIPS><ENABLE_BACKSTAGEMODE>TRUE</ENABLE_BACKSTAGEMODE>"
        L"<BUTTON_MAIN><TEXT>File</TEXT><TEXT_SCENIC>F</TEXT_SCENIC></BUTTON_MAIN>"
        L"<CATEGORY_MAIN><NAME>Menu</NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>Button_Main_Panel</ELEMENT_NAME>"
        L"</ELEMENT></ELEMENTS><RECENT_FILE_LIST><ENABLE>TRUE</ENABLE><LABEL>Recent</LABEL><WIDTH>200</WIDTH>"
        L"<SHOW_PINS>TRUE</SHOW_PINS></RECENT_FILE_LIST><SEARCH_COMMAND><ENABLE>TRUE</ENABLE><WIDTH>9</WIDTH>"
        L"</SEARCH_COMMAND></CATEGORY_MAIN>"
        L"<CATEGORY_BACKSTAGE><NAME>B</NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>Button_Command</ELEMENT_NAME>"
        L"</ELEMENT></ELEMENTS><ELEMENTS_BOTTOM><ELEMENT><ELEMENT_NAME>Button_Command</ELEMENT_NAME>"
        L"<TEXT>bottom</TEXT></ELEMENT></ELEMENTS_BOTTOM></CATEGORY_BACKSTAGE>"
        L"<HELP_CONTEXT><ENABLE>TRUE</ENABLE></HELP_CONTEXT>"
        L"<COMMAND_SEARCH><ENABLE>TRUE</ENABLE><WIDTH>120</WIDTH><TOOLTIP_PROMPT>Find</TOOLTIP_PROMPT>"
        L"<KEYS>Q</KEYS></COMMAND_SEARCH>"
        L"<QAT_ELEMENTS><ELEMENT_NAME>QAT</ELEMENT_NAME><QAT_TOP>FALSE</QAT_TOP><ITEMS><ITEM><ID><VALUE>7</VALUE>"
        L"</ID></ITEM></ITEMS></QAT_ELEMENTS>"
        L"<TAB_ELEMENTS><ELEMENT_NAME>Group</ELEMENT_NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>Button</ELEMENT_NAME>"
        L"<TEXT>?</TEXT></ELEMENT></ELEMENTS></TAB_ELEMENTS>"
        L"<CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><NAME>Home</NAME><KEYS>H</KEYS>"
        L"<APPLICATION_MODES>1</APPLICATION_MODES><COLLAPSE_ORDER>1;0</COLLAPSE_ORDER><PANELS><PANEL>"
        L"<ELEMENT_NAME>Panel</ELEMENT_NAME><NAME>P</NAME><KEYS>ZP</KEYS><INDEX>2</INDEX>"
        L"<JUSTIFY_COLUMNS>TRUE</JUSTIFY_COLUMNS><CENTER_COLUMN_VERT>TRUE</CENTER_COLUMN_VERT>"
        L"<COLLAPSE_MODE>1</COLLAPSE_MODE><ALWAYS_ALIGN_BY_COLUMN>TRUE</ALWAYS_ALIGN_BY_COLUMN>"
        L"<BUTTON_LAUNCH><ELEMENT_NAME>Button_Launch</ELEMENT_NAME><ID><VALUE>300</VALUE></ID></BUTTON_LAUNCH>"
        L"<ELEMENTS>" +
            strElements +
            L"</ELEMENTS></PANEL></PANELS><ELEMENTS><ELEMENT><ELEMENT_NAME>Button</ELEMENT_NAME>"
            L"<TEXT>hidden</TEXT></ELEMENT></ELEMENTS></CATEGORY></CATEGORIES>"
            L"<CONTEXTS><CONTEXT><ELEMENT_NAME>Context</ELEMENT_NAME><ID><NAME>ID_CTX</NAME></ID><TEXT>Tools</TEXT>"
            L"<COLOR>3</COLOR><CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><NAME>Ctx</NAME>"
            L"</CATEGORY></CATEGORIES></CONTEXT></CONTEXTS>",
        L"<STATUS_BAR><ELEMENTS_EXTENDED><ELEMENT><ELEMENT_NAME>Slider</ELEMENT_NAME><LABEL>Zoom</LABEL>"
        L"<VISIBLE>FALSE</VISIBLE></ELEMENT></ELEMENTS_EXTENDED><ELEMENTS><ELEMENT><ELEMENT_NAME>StatusPane"
        L"</ELEMENT_NAME><ALMOST_LARGE_TEXT>000</ALMOST_LARGE_TEXT><STATIC>FALSE</STATIC><TEXT_ALIGN>2</TEXT_ALIGN>"
        L"</ELEMENT></ELEMENTS></STATUS_BAR>");

    // This object is read from the input itself and serves the checks on fields below; RoundTrip
    // works on objects of its own.
    CVizoRibbonInfo info;
    ASSERT_TRUE(info.FromTag(strText));
    const CString strWritten = RoundTrip(strText);
    // Everything the input said is still said, in its written form.
    for (const wchar_t* piece :
         {L"<TEXT>A&amp;B</TEXT>", L"<LINK>http://x/?a=1&amp;b</LINK>", L"<ITEM>t&lt;wo</ITEM>",
          L"<SIZE_ICON>40, 30</SIZE_ICON>", L"<ALMOST_LARGE_TEXT>000</ALMOST_LARGE_TEXT>", L"<LABEL>Zoom</LABEL>",
          L"<TEXT>bottom</TEXT>", L"<TEXT>in group</TEXT>", L"<NAME>ID_CTX</NAME>", L"<QAT_TOP>FALSE</QAT_TOP>",
          L"<VALUE>300</VALUE>", L"<TOOLTIP_ZOOMOUT>out</TOOLTIP_ZOOMOUT>", L"<MENU_MODE>TRUE</MENU_MODE>"}) {
        // Needed because RoundTrip would not notice a tag that is lost on the very first read.
        // These pieces come from many different containers, and each must appear in the written
        // text word for word.
        EXPECT_NE(strWritten.Find(piece), -1) << piece;
    }
    // This text was an item of the combo box in calculator mode. Such a combo box does not keep
    // its items, unlike the plain one before it, whose items are written back.
    EXPECT_EQ(strWritten.Find(L"dropped"), -1);
    const auto& panel = *info.m_RibbonBar.m_arCategories[0]->m_arPanels[0];
    auto& palette = dynamic_cast<RI::XElementButtonPalette&>(*panel.m_arElements[11]);
    // The tooltips are one string with tabs between the entries. Unlike in the collapse order, an
    // empty entry counts: a, two tabs and c give three tooltips with the middle one empty, which
    // keeps the later ones at their index.
    EXPECT_EQ(palette.m_arToolTips, (std::vector<CString>{L"a", L"", L"c"}));
    auto& hyperlink = dynamic_cast<RI::XElementButtonHyperlink&>(*panel.m_arElements[1]);
    EXPECT_EQ(std::wstring(hyperlink.m_strLink), L"http://x/?a=1&amp;b");
}

// Checks two things that go together: the order in which the images are handed out, and that each
// strip has received the icon size for its place from the header.
TEST(RibbonDescription, ImagesAreCollectedInLoadingOrderWithTheirSizes)
{
    CVizoRibbonInfo info;
    ASSERT_TRUE(info.FromTag(
        L"<VIZO_RIBBON><HEADER><SIZES><IMAGE_SMALL>20, 20</IMAGE_SMALL><IMAGE_SBGROUP>12, 12</IMAGE_SBGROUP>"
        L"</SIZES></HEADER><RIBBON_BAR><IMAGE>IDB_PANELS</IMAGE>"
        L"<BUTTON_MAIN><IMAGE>IDB_MAIN</IMAGE></BUTTON_MAIN>"
        L"<CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><IMAGE_SMALL>IDB_S</IMAGE_SMALL><PANELS><PANEL>"
        L"<ELEMENT_NAME>Panel</ELEMENT_NAME><ELEMENTS><ELEMENT><ELEMENT_NAME>Button_Palette</ELEMENT_NAME>"
        L"<IMAGE><VALUE>300</VALUE></IMAGE></ELEMENT><ELEMENT><ELEMENT_NAME>Group</ELEMENT_NAME>"
        L"<IMAGE>IDB_GROUP</IMAGE></ELEMENT></ELEMENTS></PANEL></PANELS></CATEGORY></CATEGORIES></RIBBON_BAR>"
        L"<STATUS_BAR><ELEMENTS><ELEMENT><ELEMENT_NAME>Group</ELEMENT_NAME><IMAGE>IDB_SB</IMAGE></ELEMENT>"
        L"</ELEMENTS></STATUS_BAR></VIZO_RIBBON>"));
    // The collected pointers refer to images inside info and own nothing, so info must outlive the
    // list and not be read again while it is in use.
    std::vector<CVizoBaseInfo::XImage*> images;
    info.CollectImages(images);
    std::vector<std::wstring> names;
    for (const auto* p : images)
        names.push_back(p->m_ID.m_nValue != 0 ? std::to_wstring(p->m_ID.m_nValue) : std::wstring(p->m_ID.m_strName));
    // Images that the text does not set are still collected and show as empty names. They hold
    // their places, so the indexes 3, 6 and 8 used below depend on them.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"IDB_PANELS", L"IDB_MAIN", L"", L"IDB_S", L"", L"300", L"IDB_GROUP",
                                                L"", L"IDB_SB"}));
    // Small strips take the header's small size, status groups its own.
    EXPECT_EQ(images[3]->m_Image.GetImageSize().cx, 20);
    // The two groups differ only by where they stand: the one in the panel takes the small size
    // 20, the one in the status bar takes the size 12 from IMAGE_SBGROUP.
    EXPECT_EQ(images[6]->m_Image.GetImageSize().cx, 20);
    EXPECT_EQ(images[8]->m_Image.GetImageSize().cx, 12);
}

// Gives each test that works with files a new directory of its own, so the fixed file names used
// below cannot meet those of another test or another run.
class RibbonDescriptionFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so this must be a writable array and not
        // a pointer to a literal. The finished path is in the same array afterwards.
        char tmpl[] = "/tmp/lumbr-ribbondesc-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override
    {
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not turn a passed test into a failed one.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    CString Path(const char* name) const { return CString((m_dir / name).wstring().c_str()); }
    std::string Bytes(const char* name) const
    {
        // Binary mode hands over the bytes unchanged, which the check on line ends and on the
        // missing BOM relies on. A file that cannot be opened gives an empty string, and the
        // comparison then fails.
        std::ifstream in(m_dir / name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The stream is a temporary and is closed at the end of the statement, so the bytes are in the
    // file before a loader opens it.
    void Put(const char* name, const std::string& bytes) const { std::ofstream(m_dir / name, std::ios::binary) << bytes; }

    std::filesystem::path m_dir;
};

TEST_F(RibbonDescriptionFiles, SavedBytesAreTheDeclarationAndTheIndentedRoot)
{
    CVizoRibbonInfo info;
    // With the status flag alone the writer leaves out the ribbon bar altogether. The status bar
    // is still written although it has no elements, with its name as its only content.
    info.m_dwFlags = CVizoRibbonInfo::e_UseStatus;
    CVizoBaseInfoWriter writer(info);
    ASSERT_TRUE(writer.Save(Path("v.xml")));
    // No BOM, CR LF line ends, none after the last line.
    EXPECT_EQ(Bytes("v.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                              "<VIZO_RIBBON>\r\n"
                              "\t<HEADER>\r\n"
                              "\t\t<VERSION>1</VERSION>\r\n"
                              "\t</HEADER>\r\n"
                              "\t<STATUS_BAR>\r\n"
                              "\t\t<ELEMENT_NAME>StatusBar</ELEMENT_NAME>\r\n"
                              "\t</STATUS_BAR>\r\n"
                              "</VIZO_RIBBON>");
}

TEST_F(RibbonDescriptionFiles, DamagedTextReadsAsFarAsItGoes)
{
    // A BOM and comments read as the bare root; bad UTF-8 becomes U+FFFD.
    Put("d.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- c --><VIZO_RIBBON><HEADER></HEADER><RIBBON_BAR>"
                 "<CATEGORIES><CATEGORY><ELEMENT_NAME>Category</ELEMENT_NAME><NAME>a\xFF" "b</NAME></CATEGORY>"
                 "</CATEGORIES></RIBBON_BAR></VIZO_RIBBON>");
    // A file of one character cannot hold a root, so this is the case where loading must fail
    // instead of giving a partial result.
    Put("short.xml", "<");
    CVizoRibbonInfo info;
    // The same loader and the same info are used for both files. The good file is loaded and
    // checked first, so the failed load cannot affect what is checked.
    CVizoBaseInfoLoader loader(info, L"VIZO_RIBBON_XML", CVizoRibbonInfo::e_UseRibbon);
    ASSERT_TRUE(loader.LoadFromFile(Path("d.xml")));
    ASSERT_EQ(info.m_RibbonBar.m_arCategories.size(), 1u);
    // The single bad byte becomes one replacement character, and the text on both sides of it is
    // kept. The literal is split in two because b is a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_EQ(std::wstring(info.m_RibbonBar.m_arCategories[0]->m_strName), L"a\xFFFD" L"b");
    EXPECT_FALSE(loader.LoadFromFile(Path("short.xml")));
}

} // namespace
