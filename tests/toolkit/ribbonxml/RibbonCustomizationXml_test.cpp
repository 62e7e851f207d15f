// The stored customisation value: its exact text, entity encoding, the
// reading order that is part of the format, unsigned panel keys, and text
// that is not a customisation.
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationInfo.h"
#include "VizoTagManager.h"

#include <gtest/gtest.h>

namespace {

// Fixes the stored text of a customisation from both sides: what SaveToXML writes for given
// records, and what LoadFromXML accepts, drops or refuses. Most tests fill a
// CVizoRibbonCustomizationData, save it, load the text into a second object and compare; others
// start from literal text to reach values the writer would not produce. Two of them stop at
// CVizoRibbonCustomizationInfo::FromTag, the model filled from the text before the data applies
// its own rules. The formatting flag of CVizoTagManager is shared by the whole process, so the
// test that changes it must set it back.
TEST(RibbonCustomizationXml, AnEmptyValueIsTheBareHeaderOnOneLine)
{
    for (BOOL bFormat : {TRUE, FALSE}) {
        CVizoTagManager::m_bFormatTags = bFormat;
        CVizoRibbonCustomizationData data;
        CString strXML;
        ASSERT_TRUE(data.SaveToXML(strXML));
        EXPECT_EQ(strXML, CString(L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION></HEADER>"
                                  L"</VIZO_RIBBON_CUSTOMIZATION>"));
        // Saving gives the same single line for either setting and must leave the caller's setting
        // as it found it.
        EXPECT_EQ(CVizoTagManager::m_bFormatTags, bFormat);
    }
    // The flag is static and the last pass leaves it FALSE, which later tests in this process
    // would otherwise see.
    CVizoTagManager::m_bFormatTags = TRUE;
}

TEST(RibbonCustomizationXml, NamesAndUserItemsRoundTripWithEntities)
{
    CVizoRibbonCustomizationData data;
    data.m_nVersionStamp = 5;
    data.m_mapCategoryNames[2] = L"A<B>&C";
    auto* pTab = new CVizoRibbonCustomCategory;
    pTab->m_nKey = 9;
    pTab->m_strName = L"Mine";
    auto* pGroup = new CVizoRibbonCustomPanel;
    pGroup->m_nKey = 70;
    // A line break, a tab and an empty name are the texts most easily changed by trimming or by
    // splitting into lines, so all three are in this group.
    pGroup->m_strName = L"Line 1\r\nLine 2";
    pGroup->m_arElements.push_back(new CVizoRibbonCustomElement(0xE122, L"X\tY", 3));
    pGroup->m_arElements.push_back(new CVizoRibbonCustomElement(0xE123, L"", -1));
    pTab->m_arPanels.push_back(pGroup);
    data.m_arCustomCategories.push_back(pTab);
    const DWORD dwHidden = VizoCustomPanelMapKey(1, 4);
    data.m_arHiddenPanels.push_back(dwHidden);
    // The same group is both hidden and placed at 9999, so its key must appear in the HIDDEN part
    // and in the INDEX part.
    data.m_mapPanelOrder[dwHidden] = 9999;

    CString strXML;
    ASSERT_TRUE(data.SaveToXML(strXML));
    for (const wchar_t* part : {L"A&lt;B&gt;&amp;C", L"X&#09;Y"})
        EXPECT_NE(strXML.Find(part), -1) << part;
    // With line breaks kept as entities the stored value stays on one line, and a raw CR or LF in
    // it can never belong to a name.
    EXPECT_EQ(strXML.Find(L"\r"), -1) << "line breaks are stored as entities";
    EXPECT_EQ(strXML.Find(L"\n"), -1);
    CString strIndex;
    // Panel keys are DWORD values and are written with %u; a signed format would turn large keys
    // into negative numbers. The whole part is compared, so the order of its tags is fixed too.
    strIndex.Format(L"<DATA_PANEL><HIDDEN><ITEM>%u</ITEM></HIDDEN><INDEX><ITEM><KEY_MAP>%u</KEY_MAP>"
                    L"<VALUE>9999</VALUE></ITEM></INDEX></DATA_PANEL>",
                    dwHidden, dwHidden);
    EXPECT_NE(strXML.Find(strIndex), -1) << CStringA(strXML).GetString();

    CVizoRibbonCustomizationData back;
    ASSERT_TRUE(back.LoadFromXML(strXML, nullptr));
    EXPECT_EQ(back.m_nVersionStamp, 5);
    EXPECT_EQ(back.m_mapCategoryNames.at(2), CString(L"A<B>&C"));
    ASSERT_EQ(back.m_arCustomCategories.size(), 1u);
    const CVizoRibbonCustomPanel* pBack = back.FindCustomPanel(9, 70);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->m_strName, CString(L"Line 1\r\nLine 2"));
    // The record never set m_nOriginal, so -1 is the starting value and means the group is not a
    // copy of a built-in one. That is why its commands survive the load.
    EXPECT_EQ(pBack->m_nOriginal, -1);
    ASSERT_EQ(pBack->m_arElements.size(), 2u);
    EXPECT_EQ(pBack->m_arElements[0]->m_strName, CString(L"X\tY"));
    EXPECT_EQ(pBack->m_arElements[0]->m_nImage, 3);
    EXPECT_EQ(pBack->m_arElements[1]->m_nID, 0xE123);
    EXPECT_TRUE(back.IsPanelKeyHidden(dwHidden));
    EXPECT_EQ(back.GetPanelOrderIndex(dwHidden), 9999);

    CString strAgain;
    ASSERT_TRUE(back.SaveToXML(strAgain));
    // Saving what was loaded gives the same text again, so loading and saving without an edit does
    // not change the stored value.
    EXPECT_EQ(strAgain, strXML) << "byte-stable";
}

TEST(RibbonCustomizationXml, PanelKeysWithTheHighBitReadBackUnchanged)
{
    // A group key of 32768 or more sets the key's high bit.
    CVizoRibbonCustomizationData data;
    // The first two are above 0x7FFFFFFF and would fail if read as signed numbers; the third is
    // the largest key without the high bit. 0xFFFFFFFF is left out because it stands for no group.
    const DWORD keys[] = {0x80000001u, 0xFFFF0002u, 0x7FFFFFFFu};
    for (DWORD key : keys)
        data.m_arHiddenPanels.push_back(key);
    CString strXML;
    ASSERT_TRUE(data.SaveToXML(strXML));
    CVizoRibbonCustomizationData back;
    ASSERT_TRUE(back.LoadFromXML(strXML, nullptr));
    EXPECT_EQ(back.m_arHiddenPanels, (std::vector<DWORD>(std::begin(keys), std::end(keys))));
}

// Records that hold their starting values but for their keys (a key of 0
// is no key, and such a record is dropped as it loads).
TEST(RibbonCustomizationXml, RecordsWithOnlyStartingValuesSurviveASave)
{
    CVizoRibbonCustomizationData data;
    // A generic lambda, so that one helper serves both the tab and the group records and returns
    // the pointer with its own type.
    auto keyed = [](auto* p, int nKey) {
        p->m_nKey = nKey;
        return p;
    };
    auto* pTab = keyed(new CVizoRibbonCustomCategory, 1);
    pTab->m_arPanels.push_back(keyed(new CVizoRibbonCustomPanel, 1));
    data.m_arCustomCategories.push_back(pTab);
    data.m_arCustomCategories.push_back(keyed(new CVizoRibbonCustomCategory, 2));
    auto* pGroup = keyed(new CVizoRibbonCustomPanel, 1);
    // This command has no id, name or image set. Its element must still be written, or the group
    // would come back with no commands.
    pGroup->m_arElements.push_back(new CVizoRibbonCustomElement);
    data.m_mapCustomPanels[65537] = pGroup;
    // An item with nothing but its keys is still an item: leaving out starting values must not
    // leave out the record.
    data.m_mapCustomPanels[65538] = keyed(new CVizoRibbonCustomPanel, 2);
    CString strXML;
    ASSERT_TRUE(data.SaveToXML(strXML));
    CVizoRibbonCustomizationData back;
    ASSERT_TRUE(back.LoadFromXML(strXML, nullptr));
    ASSERT_EQ(back.m_arCustomCategories.size(), 2u);
    EXPECT_EQ(back.m_arCustomCategories[0]->m_arPanels.size(), 1u);
    ASSERT_EQ(back.m_mapCustomPanels.size(), 2u);
    EXPECT_EQ(back.m_mapCustomPanels.at(65537)->m_arElements.size(), 1u);
}

TEST(RibbonCustomizationXml, KeysTheWriterCannotWriteAreDroppedOnBothSides)
{
    // -111111 stands for no tab value, 4294967295 for no group: such items
    // would come back under key 0 or with position 0.
    const CString strXML = L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION></HEADER><DATA_CATEGORY>"
                           L"<HIDDEN><ITEM>-111111</ITEM><ITEM>2</ITEM></HIDDEN><INDEX><ITEM><KEY_MAP>3</KEY_MAP>"
                           L"<VALUE>-111111</VALUE></ITEM></INDEX></DATA_CATEGORY><DATA_PANEL><HIDDEN><ITEM>-1</ITEM>"
                           L"</HIDDEN><NAMES><ITEM><KEY_MAP>4294967295</KEY_MAP><VALUE>N</VALUE></ITEM></NAMES>"
                           L"<CUSTOM><ITEM><KEY_MAP>-1</KEY_MAP><PANEL><KEY>3</KEY></PANEL></ITEM></CUSTOM>"
                           L"</DATA_PANEL></VIZO_RIBBON_CUSTOMIZATION>";
    CVizoRibbonCustomizationData data;
    ASSERT_TRUE(data.LoadFromXML(strXML, nullptr));
    // Only the item with the marker value is dropped; the 2 beside it stays.
    EXPECT_EQ(data.m_arHiddenCategories, (std::vector<int>{2}));
    // Here the key 3 is valid and the value is the marker. The whole pair goes, since keeping it
    // would put tab 3 at position 0.
    EXPECT_TRUE(data.m_mapCategoryOrder.empty());
    // The text -1 read as a DWORD is 4294967295, so it counts as no group just like the unsigned
    // spelling under NAMES.
    EXPECT_TRUE(data.m_arHiddenPanels.empty());
    EXPECT_TRUE(data.m_mapPanelNames.empty());
    EXPECT_TRUE(data.m_mapCustomPanels.empty());

    // Now the writing side: each map holds a single item that cannot be written, so its whole tag
    // must be missing and not just the item.
    data.m_mapPanelOrder[0xFFFFFFFFu] = 1;
    data.m_mapCategoryNames[-111111] = L"X";
    CString strSaved;
    ASSERT_TRUE(data.SaveToXML(strSaved));
    EXPECT_EQ(strSaved.Find(L"<INDEX>"), -1);
    EXPECT_EQ(strSaved.Find(L"<NAMES>"), -1);
}

TEST(RibbonCustomizationXml, MapsWriteInKeyOrder)
{
    CVizoRibbonCustomizationData data;
    // Added as 30, -2, 7 and expected as -2, 7, 30. An order by text would put 30 before 7.
    for (int key : {30, -2, 7})
        data.m_mapCategoryOrder[key] = key + 100;
    CString strXML;
    ASSERT_TRUE(data.SaveToXML(strXML));
    // The '<' after each number ends the match, so 7 cannot be found inside a longer key that
    // starts with 7.
    const int a = strXML.Find(L"<KEY_MAP>-2<"), b = strXML.Find(L"<KEY_MAP>7<"), c = strXML.Find(L"<KEY_MAP>30<");
    // Find gives -1 for a missing key. Once a is at least 0, the rising order proves that the
    // other two were found as well.
    EXPECT_TRUE(a >= 0 && a < b && b < c);
}

TEST(RibbonCustomizationXml, ReadingFollowsTheFormatsOrder)
{
    // The tab list holds a group with its own "INDEX"; the tab positions are
    // read after the list is taken out, so they stay empty. Items between
    // other text, in text order; an item without "VALUE" gives 0.
    const CString strXML = L"<?xml version=\"1.0\"?><VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION>"
                           L"</HEADER><DATA_CATEGORY><CUSTOM><CATEGORY><KEY>4</KEY><PANELS><PANEL><INDEX>3</INDEX>"
                           L"</PANEL></PANELS></CATEGORY></CUSTOM><HIDDEN>x<ITEM>8</ITEM>y<ITEM>6</ITEM>"
                           L"<ITEM> 12 </ITEM></HIDDEN><NAMES><ITEM><KEY_MAP>5</KEY_MAP></ITEM></NAMES>"
                           L"</DATA_CATEGORY><DATA_PANEL><INDEX><ITEM><KEY_MAP>77</KEY_MAP></ITEM>"
                           L"</INDEX></DATA_PANEL></VIZO_RIBBON_CUSTOMIZATION>";
    // Reads into the model only, so the results show the reader alone, without the rules the data
    // adds when it loads.
    CVizoRibbonCustomizationInfo info;
    ASSERT_TRUE(info.FromTag(strXML));
    // This is the rule under test: the 3 in the group's INDEX must not be taken for a tab
    // position, although DATA_CATEGORY has no INDEX of its own.
    EXPECT_TRUE(info.m_DataCategory.m_mapIndex.empty());
    // The order 8, 6, 12 is that of the text and not sorted. The loose x and y are skipped, and
    // the spaces around 12 do not spoil the number.
    EXPECT_EQ(info.m_DataCategory.m_arHidden, (std::vector<int>{8, 6, 12}));
    EXPECT_EQ(info.m_DataCategory.m_mapNames.at(5), CString());
    ASSERT_EQ(info.m_DataCategory.m_arCustom.size(), 1u);
    EXPECT_EQ(info.m_DataCategory.m_arCustom[0]->m_arPanels.at(0)->m_nIndex, 3);
    EXPECT_EQ(info.m_DataPanel.m_mapIndex.at(77), 0);
}

TEST(RibbonCustomizationXml, ACopyOfABuiltInGroupKeepsNoCommands)
{
    const CString strXML = L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION></HEADER><DATA_PANEL><CUSTOM>"
                           L"<ITEM><KEY_MAP>65537</KEY_MAP><PANEL><KEY>3</KEY><ORIGINAL>131073</ORIGINAL><ELEMENTS>"
                           L"<ELEMENT><ID>5</ID></ELEMENT></ELEMENTS></PANEL></ITEM></CUSTOM></DATA_PANEL>"
                           L"</VIZO_RIBBON_CUSTOMIZATION>";
    CVizoRibbonCustomizationInfo info;
    ASSERT_TRUE(info.FromTag(strXML));
    // The model still holds the command, so it is the step from model to data that drops it.
    EXPECT_EQ(info.m_DataPanel.m_mapCustom.at(65537)->m_arElements.size(), 1u);
    CVizoRibbonCustomizationData data;
    ASSERT_TRUE(data.LoadFromXML(strXML, nullptr));
    const CVizoRibbonCustomPanel* p = data.m_mapCustomPanels.at(65537);
    // ORIGINAL names the group this one copies. It is kept, so the commands can be left out of the
    // record.
    EXPECT_EQ(p->m_nOriginal, 131073);
    EXPECT_TRUE(p->m_arElements.empty());
}

TEST(RibbonCustomizationXml, TextThatIsNoCustomisationLoadsNothing)
{
    // In turn: empty text, a header without the outer tag, an outer tag without a header, an outer
    // tag that is never closed, and an outer tag with an attribute. The empty HEADER in the last
    // is not the reason it fails, since another test loads a value with an empty HEADER.
    const wchar_t* bad[] = {
        L"",
        L"<HEADER><VERSION>1</VERSION></HEADER>",
        (L"<VIZO_RIBBON_CUSTOMIZATION><DATA_CATEGORY><HIDDEN><ITEM>1</ITEM></HIDDEN></DATA_CATEGORY>"
         L"</VIZO_RIBBON_CUSTOMIZATION>"),
        L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION></HEADER>",
        L"<VIZO_RIBBON_CUSTOMIZATION x=\"1\"><HEADER></HEADER></VIZO_RIBBON_CUSTOMIZATION>",
    };
    for (const wchar_t* text : bad) {
        SCOPED_TRACE(text);
        CVizoRibbonCustomizationData data;
        // Put in beforehand to show that a failed load also clears what the object held. A caller
        // that needs the old state must keep its own copy.
        data.m_arHiddenCategories.push_back(3);
        EXPECT_FALSE(data.LoadFromXML(text, nullptr));
        EXPECT_TRUE(data.m_arHiddenCategories.empty());
    }
}

TEST(RibbonCustomizationData, ClearBuiltInChangesKeepsWhatTheUserMade)
{
    CVizoRibbonCustomizationData data;
    data.m_arHiddenCategories = {1};
    data.m_mapCategoryOrder[1] = 2;
    data.m_mapCategoryNames[1] = L"N";
    data.m_arHiddenPanels = {5};
    data.m_mapPanelOrder[5] = 9999;
    data.m_mapPanelNames[6] = L"G";
    // The user's own tab and group. Neither belongs to the built-in changes, so both must still be
    // there after the call.
    data.m_arCustomCategories.push_back(new CVizoRibbonCustomCategory);
    data.m_mapCustomPanels[7] = new CVizoRibbonCustomPanel;
    data.ClearBuiltInChanges();
    EXPECT_TRUE(data.m_arHiddenCategories.empty() && data.m_mapCategoryOrder.empty() &&
                data.m_mapCategoryNames.empty() && data.m_arHiddenPanels.empty() && data.m_mapPanelOrder.empty() &&
                data.m_mapPanelNames.empty());
    EXPECT_EQ(data.m_arCustomCategories.size(), 1u);
    EXPECT_EQ(data.m_mapCustomPanels.size(), 1u);
}

// Records no ribbon can carry are dropped, each with a log line, and the
// rest is kept: keys outside 1..65535, a tab key given twice, a command
// given twice in a group, user groups past 4,096; long names are cut.
TEST(RibbonCustomizationData, HostileRecordsAreDroppedWithALogLine)
{
    CVizoRibbonCustomizationData data;
    // Appends to data and returns the pointer only so that it can be filled further; data owns the
    // record.
    auto addTab = [&](int nKey, const CString& strName) {
        auto* pTab = new CVizoRibbonCustomCategory;
        pTab->m_nKey = nKey;
        pTab->m_strName = strName;
        data.m_arCustomCategories.push_back(pTab);
        return pTab;
    };
    // The only tab expected to survive. The later record with key 3 is dropped because the first
    // one with a key wins.
    CVizoRibbonCustomCategory* pTab = addTab(3, CString(L'n', 100000));
    addTab(0, L"zero");
    addTab(70000, L"far");
    addTab(3, L"again");
    // Groups go into the first tab, so every limit on groups is tested inside one record.
    auto addGroup = [&](int nKey) {
        auto* pGroup = new CVizoRibbonCustomPanel;
        pGroup->m_nKey = nKey;
        pTab->m_arPanels.push_back(pGroup);
        return pGroup;
    };
    addGroup(0);
    CVizoRibbonCustomPanel* pFirst = addGroup(1);
    pFirst->m_arElements.push_back(new CVizoRibbonCustomElement(0xE122, L"a", -1));
    pFirst->m_arElements.push_back(new CVizoRibbonCustomElement(0xE123, L"b", -1));
    // 0xE122 is 57634, the number the log line names. The third command is dropped for its
    // repeated id although its name differs, which leaves 0xE122 and 0xE123.
    pFirst->m_arElements.push_back(new CVizoRibbonCustomElement(0xE122, L"c", -1));
    // Together with key 1 this makes 4100 groups with valid keys, 4 more than the 4096 that are
    // kept.
    for (int nKey = 2; nKey <= 4100; ++nKey)
        addGroup(nKey);
    CString strXML;
    // Saving writes these records as they are. The limits act on loading, so a stored value from
    // elsewhere meets the same checks.
    ASSERT_TRUE(data.SaveToXML(strXML));

    CVizoRibbonCustomizationData back;
    // The capture covers the load alone, so the log text searched below comes from that call.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(back.LoadFromXML(strXML, nullptr));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(back.m_arCustomCategories.size(), 1u);
    const CVizoRibbonCustomCategory& tab = *back.m_arCustomCategories[0];
    EXPECT_EQ(tab.m_nKey, 3);
    EXPECT_EQ(tab.m_strName.GetLength(), 1024);
    ASSERT_EQ(tab.m_arPanels.size(), 4096u);
    EXPECT_EQ(tab.m_arPanels.front()->m_nKey, 1);
    // The last group kept has key 4096 and not 4095: the record with key 0 was dropped before the
    // count and took no place in it.
    EXPECT_EQ(tab.m_arPanels.back()->m_nKey, 4096);
    ASSERT_EQ(tab.m_arPanels.front()->m_arElements.size(), 2u);
    EXPECT_EQ(tab.m_arPanels.front()->m_arElements[1]->m_nID, 0xE123);
    // Each text is looked for on its own, so neither their order nor other words around them
    // matter. The groups past the limit share one line with a count instead of one line each.
    for (const char* line : {"user tab record dropped: key 0 outside 1..65535",
                             "user tab record dropped: key 70000 outside 1..65535",
                             "user tab record dropped: key 3 given twice",
                             "user group record dropped: key 0 outside 1..65535", "command 57634 given twice",
                             "user tab 3: name of 100000 characters cut to 1024",
                             "4 user group records past the first 4096 dropped"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

} // namespace

// A name cut to the longest kept just after a space loses that space, as
// the next load would trim it: what a save writes loads to the same names.
TEST(RibbonCustomizationXml, NamesCutAtASpaceReadBackTheSame)
{
    // With 1023 letters the name has 1025 characters, and the cut at 1024 ends on the space, which
    // is then removed: 1023 remain. With 1100 letters the cut falls among the letters and all 1024
    // stay.
    for (int nLetters : {1023, 1100}) {
        const CString strText = L"<VIZO_RIBBON_CUSTOMIZATION><HEADER></HEADER><DATA_CATEGORY><CUSTOM><CATEGORY>"
                                L"<CONTEXT>0</CONTEXT><KEY>9</KEY><TEXT>" +
                                CString(L'a', nLetters) + L" b</TEXT></CATEGORY></CUSTOM></DATA_CATEGORY>"
                                                          L"</VIZO_RIBBON_CUSTOMIZATION>";
        CVizoRibbonCustomizationData first;
        ASSERT_TRUE(first.LoadFromXML(strText, nullptr));
        ASSERT_EQ(first.m_arCustomCategories.size(), 1u);
        EXPECT_EQ(first.m_arCustomCategories[0]->m_strName, CString(L'a', std::min(nLetters, 1024)));
        CString strSaved, strAgain;
        ASSERT_TRUE(first.SaveToXML(strSaved));
        CVizoRibbonCustomizationData second;
        ASSERT_TRUE(second.LoadFromXML(strSaved, nullptr));
        ASSERT_TRUE(second.SaveToXML(strAgain));
        // Compares the two saved texts. If the space at the end were kept, the first save would
        // write 1024 characters and the second only 1023.
        EXPECT_EQ(std::wstring(strAgain), std::wstring(strSaved)) << nLetters;
    }
}
