// The stored ribbon customisation: a realistic value loaded and applied at
// start and collected and written at exit, on the application's ribbon;
// and the reading of values at the 1 MiB cap beside libxml2 parsing and
// walking the same bytes, and beside the old loop that cut every item out
// of the buffer; the dense description loaded and built into a bar beside
// the same ribbon built by direct calls. Medians and 95th percentiles in ms.
//
//   ribbon_xml [runs]     ribbon_xml --smoke
#include "BenchFrameLoop.h"
#include "BenchQuantile.h"
#include "RibbonAppContent.h"
#include "VizoDockingRegistration.h"
#include "VizoFrameRegistration.h"
#include "VizoFrameWnd.h"
#include "VizoListRegistration.h"
#include "VizoRibbonCustomizationData.h"
#include "VizoRibbonCustomizationInfo.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonInfo.h"
#include "VizoRibbonPanel.h"
#include "VizoTagManager.h"
#include "VizoToolkitStartUp.h"
#include "VizoWorkspace.h"

#include "AfxWin.h"
#include "LumbrResources_ribbonxmlbench.h"
#include "LumbrResources_toolkit.h"
#include "Resources.h"
#include "WinApp.h"
#include "WindowSystem.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// std::exit ends the process without unwinding main, so the frame, the ribbon and the other locals
// are not destroyed on this path. The exit code 2 tells a failed run from a finished one, which
// returns 0.
[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "ribbon_xml: %s\n", what);
    std::exit(2);
}

std::vector<double> Time(int nRuns, const std::function<void()>& fn)
{
    return bench::TimeRuns(nRuns, fn);
}

// The target is text to print beside the figures; main never compares a time with it. The 44 is
// the width of the name column in main's heading, and the ratio lines keep to it with two blanks
// and a field of 42.
void Row(const char* name, const std::vector<double>& ms, const char* target)
{
    bench::PrintQuantileRow(44, name, ms, target);
}

// 4 user tabs of 3 groups of 8 of the ribbon's commands, 30 hidden groups
// and tabs, moved and renamed ones.
CString RealisticValue(CVizoRibbonBar& bar)
{
    // The value is made from what the ribbon really holds, so its commands and panel keys refer to
    // existing ones. Only the panels' direct elements are looked at, and those with ID 0 or -1 are
    // passed over.
    std::vector<UINT> ids;
    std::vector<DWORD> panelKeys;
    for (int c = 0; c < bar.GetCategoryCount(); ++c) {
        CVizoRibbonCategory* pCategory = bar.GetCategory(c);
        for (int p = 0; p < pCategory->GetPanelCount(); ++p) {
            CVizoRibbonPanel* pPanel = pCategory->GetPanel(p);
            panelKeys.push_back(VizoCustomPanelMapKey(pCategory->GetOrdinal(), pPanel->m_nCustomKey));
            for (int e = 0; e < pPanel->GetCount(); ++e)
                if (pPanel->GetElement(e)->GetID() != 0 && pPanel->GetElement(e)->GetID() != static_cast<UINT>(-1))
                    ids.push_back(pPanel->GetElement(e)->GetID());
        }
    }
    // Both lists are indexed modulo their size below, so an empty one would mean a division by
    // zero.
    if (ids.empty() || panelKeys.empty())
        Fail("the ribbon has no commands");
    CVizoRibbonCustomizationData data;
    data.m_nVersionStamp = 0;
    for (int t = 0; t < 4; ++t) {
        auto* pTab = new CVizoRibbonCustomCategory;
        pTab->m_nKey = 100 + t;
        pTab->m_strName.Format(L"My tab %d", t + 1);
        for (int g = 0; g < 3; ++g) {
            auto* pGroup = new CVizoRibbonCustomPanel;
            // Group keys run on across the tabs, from 200 to 211, and so stay distinct from each
            // other and from the tab keys 100 to 103.
            pGroup->m_nKey = 200 + t * 3 + g;
            pGroup->m_strName.Format(L"Group %d & more", g + 1);
            pGroup->m_nIndex = g;
            // Walks 96 places in the command list, 24 to a tab and 8 to a group: element 3 of
            // group 2 in tab 1 takes 24 + 16 + 3 = 43. The modulo starts over when the ribbon has
            // fewer commands, so some then appear in several groups.
            for (int e = 0; e < 8; ++e)
                pGroup->m_arElements.push_back(new CVizoRibbonCustomElement(
                    static_cast<int>(ids[(t * 24 + g * 8 + e) % ids.size()]), L"Cmd", -1));
            pTab->m_arPanels.push_back(pGroup);
        }
        data.m_arCustomCategories.push_back(pTab);
    }
    for (int i = 0; i < 30; ++i) {
        // Once the panels run out, the same keys come round again with their upper 16 bits raised.
        // With 12 panels, i = 25 takes panelKeys[1] plus 2 * 0x10000, so a repeated panel still
        // gives a different key.
        const DWORD dwKey = panelKeys[i % panelKeys.size()] + static_cast<DWORD>(i / panelKeys.size()) * 0x10000u;
        data.m_arHiddenPanels.push_back(dwKey);
        data.m_mapPanelOrder[dwKey] = 9999;
    }
    for (int i = 0; i < 10; ++i) {
        // The angle brackets here, like the ampersand in the group names, have a meaning of their
        // own in XML, so the value holds more than plain letters. With fewer than ten panels a
        // later name replaces an earlier one.
        data.m_mapPanelNames[panelKeys[i % panelKeys.size()]].Format(L"Renamed <%d>", i);
        // Reverses the order of ten keys: key 1 gets position 9 and key 10 gets position 0.
        data.m_mapCategoryOrder[i + 1] = 9 - i;
    }
    data.m_mapCategoryNames[1] = L"Start";
    CString strXML;
    data.SaveToXML(strXML);
    return strXML;
}

// Written out by hand rather than through SaveToXML, so the text has no line ends and nothing but
// the list. Each item is 18 characters long, 1,080,000 for all of them.
CString HiddenValue()
{
    CString strXML = L"<VIZO_RIBBON_CUSTOMIZATION><HEADER><VERSION>1</VERSION></HEADER><DATA_PANEL><HIDDEN>";
    for (int i = 0; i < 60000; ++i) {
        CString strItem;
        // The numbers run from 65537 to 95536 and then start again, so each one occurs twice in
        // the list: i = 0 and i = 30000 both give 65537.
        strItem.Format(L"<ITEM>%d</ITEM>", 65536 + (i % 30000) + 1);
        strXML += strItem;
    }
    strXML += L"</HIDDEN></DATA_PANEL></VIZO_RIBBON_CUSTOMIZATION>";
    return strXML;
}

// Unlike HiddenValue this goes through the toolkit's own writer, so the reader meets names, keys
// and nested elements in the form SaveToXML gives them.
CString GroupsValue()
{
    CVizoRibbonCustomizationData data;
    for (int i = 0; i < 2500; ++i) {
        auto* pGroup = new CVizoRibbonCustomPanel;
        pGroup->m_nKey = 100 + i;
        pGroup->m_strName.Format(L"Group %d", i);
        for (int e = 0; e < 4; ++e)
            pGroup->m_arElements.push_back(new CVizoRibbonCustomElement(40000 + e, L"A command", e));
        // The groups are spread over categories 1 to 7 while their own key keeps rising, so no
        // group replaces another in the map: i = 9 goes under category 3 with key 109.
        data.m_mapCustomPanels[VizoCustomPanelMapKey(1 + i % 7, 100 + i)] = pGroup;
    }
    CString strXML;
    data.SaveToXML(strXML);
    return strXML;
}

std::string Utf8(const CString& str)
{
    LPSTR lpsz = nullptr;
    // The conversion hands its buffer back through lpsz, and it is this function that must delete
    // it. The copy is bounded by the returned count, not by a terminator.
    const int n = CVizoTagManager::ConvertToUTF8(str, lpsz, str.GetLength());
    std::string s(lpsz != nullptr ? lpsz : "", static_cast<size_t>(n));
    delete[] lpsz;
    return s;
}

// Siblings are taken by the loop and only children by recursion, so the stack grows with the
// nesting and not with the length of a list; 60,000 items side by side need no more depth than
// one.
size_t WalkNodes(xmlNode* pNode)
{
    size_t n = 0;
    for (; pNode != nullptr; pNode = pNode->next) {
        ++n;
        // Looks into the text as well, so that the content is touched and not just the node. An
        // item such as <ITEM>65537</ITEM> counts 3: the element, its text node and the text not
        // being empty.
        if (pNode->type == XML_TEXT_NODE && pNode->content != nullptr)
            n += pNode->content[0] != 0 ? 1 : 0;
        n += WalkNodes(pNode->children);
    }
    return n;
}

// libxml2 reads the same bytes into a tree and every node is visited.
size_t LibXml(const std::string& bytes)
{
    // XML_PARSE_HUGE lifts the parser's built-in limits, which are meant for ordinary documents.
    // The length is passed as an int, so the bytes must stay below 2 GiB.
    xmlDoc* pDoc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "UTF-8", XML_PARSE_HUGE);
    if (pDoc == nullptr)
        Fail("libxml2 refused the value");
    const size_t n = WalkNodes(xmlDocGetRootElement(pDoc));
    // The tree belongs to the caller and must be freed on each call. This happens inside the timed
    // function, so libxml2's figures include the release as well as the parse and the walk.
    xmlFreeDoc(pDoc);
    return n;
}

// The loop of old: each item found, then cut out of the buffer.
size_t CuttingLoop(const CString& strXML)
{
    // Goes down one level at a time, giving the content of each tag to a manager of its own, so
    // that the last loop works on the bare list of items. It ends when no further ITEM is found.
    CVizoTagManager tm(strXML);
    CString strRoot, strPanel, strList, strItem;
    tm.ExtractTag(L"VIZO_RIBBON_CUSTOMIZATION", strRoot);
    CVizoTagManager root(strRoot);
    root.ExtractTag(L"DATA_PANEL", strPanel);
    CVizoTagManager panel(strPanel);
    panel.ExtractTag(L"HIDDEN", strList);
    CVizoTagManager list(strList);
    size_t n = 0;
    while (list.ExtractTag(L"ITEM", strItem))
        ++n;
    return n;
}

// The dense ribbon grown to 6 tabs of 8 panels of 60 buttons, every
// fifth with a menu of three: about 1 MB once written with line ends.
CString DenseDescription(int nTabs, int nPanels, int nButtons)
{
    using RI = CVizoBaseRibbonInfo;
    CVizoRibbonInfo info;
    for (int c = 0; c < nTabs; ++c) {
        auto category = std::make_unique<RI::XCategory>();
        category->m_strName.Format(L"Tab %d", c);
        category->m_strKeys.Format(L"T%d", c);
        for (int p = 0; p < nPanels; ++p) {
            auto panel = std::make_unique<RI::XPanel>();
            panel->m_strName.Format(L"Panel %d.%d", c, p);
            panel->m_nImageIndex = p;
            for (int e = 0; e < nButtons; ++e) {
                auto button = std::make_unique<RI::XElementButton>(L"Button");
                button->m_ID.m_strName.Format(L"ID_DENSE_%d_%d_%d", c, p, e);
                // Distinct for every button as long as a panel has at most 100 buttons and a tab
                // at most 10 panels: tab 2, panel 3, button 15 gives 42315. The full size ends at
                // 45759, below the menu items' 50000 to 50002, which all menus share.
                button->m_ID.m_nValue = 40000 + c * 1000 + p * 100 + e;
                button->m_strText.Format(L"Command %d", e);
                button->m_strToolTip.Format(L"Does command %d of panel %d", e, p);
                button->m_nSmallImageIndex = e;
                button->m_nLargeImageIndex = e % 8;
                if (e % 5 == 0) {
                    for (int i = 0; i < 3; ++i) {
                        auto item = std::make_unique<RI::XElementButton>(L"Button");
                        item->m_ID.m_nValue = 50000 + i;
                        item->m_strText.Format(L"Item %d", i);
                        button->m_arSubItems.push_back(std::move(item));
                    }
                }
                // The move leaves button empty, so its texts and menu items have to be set before
                // this. Panels and categories are handed over in the same way, and in the end info
                // owns the whole tree.
                panel->m_arElements.push_back(std::move(button));
            }
            category->m_arPanels.push_back(std::move(panel));
        }
        info.m_RibbonBar.m_arCategories.push_back(std::move(category));
    }
    CString strText;
    info.ToTag(strText);
    return strText;
}

// The dense description with its image strips: the bar's panel icons and
// each tab's small and large images, from the ribbon fixture's strips.
CString WithStrips(const CString& strDense)
{
    // Works on the text that ToTag writes and depends on its exact spelling: where the name tag is
    // not found, Replace changes nothing and reports no error here. The numbers must stay the same
    // as those in BuildDirectly, or the two builds would load different images.
    CString strText = strDense;
    strText.Replace(L"<ELEMENT_NAME>Category</ELEMENT_NAME>",
                    L"<ELEMENT_NAME>Category</ELEMENT_NAME><IMAGE_SMALL><VALUE>11072</VALUE></IMAGE_SMALL>"
                    L"<IMAGE_LARGE><VALUE>11071</VALUE></IMAGE_LARGE>");
    strText.Replace(L"<ELEMENT_NAME>RibbonBar</ELEMENT_NAME>",
                    L"<ELEMENT_NAME>RibbonBar</ELEMENT_NAME><IMAGE><VALUE>11072</VALUE></IMAGE>");
    return strText;
}

// The plainest build of the same ribbon: the toolkit's calls straight from
// the already-read description, no text in between.
void BuildDirectly(CVizoRibbonBar& bar, const CVizoRibbonInfo& info)
{
    using RI = CVizoBaseRibbonInfo;
    CVizoRibbonPanel::ResetDefaultButtonIDs();
    bar.m_PanelImages.SetImageSize(CSize(16, 16));
    // Loaded ahead of the loop because every AddPanel below is handed this image list.
    bar.m_PanelImages.Load(11072);
    for (const auto& pTab : info.m_RibbonBar.m_arCategories) {
        CVizoRibbonCategory* pCategory = bar.AddCategory(pTab->m_strName, 11072, 11071);
        pCategory->SetKeys(pTab->m_strKeys);
        for (const auto& pPanelInfo : pTab->m_arPanels) {
            CVizoRibbonPanel* pPanel = pCategory->AddPanel(pPanelInfo->m_strName, bar.m_PanelImages,
                                                           pPanelInfo->m_nImageIndex, nullptr, -1);
            for (const auto& pElement : pPanelInfo->m_arElements) {
                // The cast is not checked at run time. It holds because DenseDescription puts
                // nothing but buttons into its panels; a description with other elements must not
                // be passed here.
                const auto& button = static_cast<const RI::XElementButton&>(*pElement);
                auto* pButton = new CVizoRibbonButton(button.m_ID.m_nValue, button.m_strText,
                                                      button.m_nSmallImageIndex, button.m_nLargeImageIndex);
                pButton->SetToolTipText(button.m_strToolTip);
                for (const auto& pItem : button.m_arSubItems)
                    pButton->AddSubItem(new CVizoRibbonButton(pItem->m_ID.m_nValue, pItem->m_strText));
                pPanel->Add(pButton);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool bSmoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    // A smoke run makes 2 rounds. Otherwise the argument counts, but never below 3: "1" gives 3,
    // and so does a word, which atoi reads as 0. Without an argument it is 40.
    const int nRuns = bSmoke ? 2 : argc > 1 ? std::max(3, std::atoi(argv[1])) : 40;

    LumbrResources_toolkit();
    LumbrResources_ribbonxmlbench();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);
    AfxRegisterClassLibraryResources();
    CWinApp app(L"ribbon_xml");
    app.InitApplication();
    VIZOToolkitStartUp();
    VIZORegisterFrameServices();
    VIZORegisterDockingServices();
    VIZORegisterRibbonServices();
    VIZORegisterListServices();
    // Declared before the ribbon and kept to the end of main, so it is still there while the
    // ribbon and the frame's window are taken down.
    auto workspace = std::make_unique<CVizoWorkspace>();

    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"ribbon_xml", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 700)))
        Fail("no frame");
    auto pRibbon = std::make_unique<CVizoRibbonBar>();
    if (!pRibbon->Create(pFrame))
        Fail("no ribbon");
    pFrame->AddControlBar(pRibbon.get());
    HMENU hLookMenu = ribbon_app::MakeLookMenu();
    ribbon_app::BuildAppRibbon(*pRibbon, hLookMenu);
    pRibbon->EnableCustomization(TRUE);
    pFrame->RecalcLayout();
    pRibbon->ForceRecalcLayout(TRUE);
    bench::PumpDirect();

    // "description" after the run count: only the description's reading
    // and writing, for a profiler.
    if (argc > 2 && std::strcmp(argv[2], "description") == 0) {
        // The text is made once; the loop then only reads it, each time into a new object, and
        // prints no figures.
        const CString strDense = DenseDescription(6, 8, 60);
        for (int i = 0; i < nRuns; ++i) {
            CVizoRibbonInfo info;
            if (!info.FromTag(strDense))
                Fail("the description did not read");
        }
        return 0;
    }

    // Must come before the first ApplyTo, so that the keys and commands are collected from the
    // ribbon as it was built, without the user tabs.
    const CString strRealistic = RealisticValue(*pRibbon);
    std::printf("%-44s %9s %9s   %s\n", "", "median", "p95", "target");
    std::printf("realistic value: %d characters\n", strRealistic.GetLength());
    // Each run parses into a new object but applies it to the same ribbon, so from the second run
    // on the ribbon is already customised.
    Row("load and apply (start)", Time(nRuns, [&] {
            CVizoRibbonCustomizationData data;
            if (!data.LoadFromXML(strRealistic, pRibbon.get()))
                Fail("the realistic value did not load");
            data.ApplyTo(pRibbon.get());
        }),
        "<= 5 ms");
    // The value brings four user tabs, and the ribbon has at least one tab of its own, or
    // RealisticValue would have failed.
    if (pRibbon->GetCategoryCount() < 5)
        Fail("the user tabs were not applied");
    // Writes from the ribbon that the row above has customised, so the two rows cannot change
    // places.
    Row("collect and write (exit)", Time(nRuns, [&] {
            CString strXML;
            if (!pRibbon->GetCustomizationData()->SaveToXML(strXML))
                Fail("nothing written");
        }),
        "<= 5 ms");

    const struct {
        const char* name;
        CString text;
    } big[] = {{"60,000 hidden groups", HiddenValue()}, {"2,500 user groups of 4", GroupsValue()}};
    for (const auto& b : big) {
        // Converted once, outside both timings: the tag manager reads the CString itself while
        // libxml2 gets these UTF-8 bytes.
        const std::string bytes = Utf8(b.text);
        std::printf("%s: %zu bytes\n", b.name, bytes.size());
        const std::vector<double> ours = Time(nRuns, [&] {
            CVizoRibbonCustomizationInfo info;
            if (!info.FromTag(b.text))
                Fail("the big value did not read");
        });
        const std::vector<double> libxml = Time(nRuns, [&] { LibXml(bytes); });
        Row("  tag manager reading", ours, "<= 3x libxml2");
        Row("  libxml2 parse and walk", libxml, "");
        // With medians of 6 ms and 2 ms this prints 3.00, just within the target. The ratio is
        // only shown and does not affect the exit code.
        std::printf("  %-42s %9.2f\n", "ratio of medians", bench::Quantile(ours, 0.5) / bench::Quantile(libxml, 0.5));
        // The loop looks for items inside HIDDEN, so a value without that tag is passed over. It
        // is held to 5 runs at most and left out of a smoke run.
        if (b.text.Find(L"<HIDDEN>") >= 0 && !bSmoke)
            Row("  cutting loop (each item cut out)", Time(std::min(nRuns, 5), [&] { CuttingLoop(b.text); }), "");
    }

    {
        const CString strDense = bSmoke ? DenseDescription(1, 2, 10) : DenseDescription(6, 8, 60);
        const std::string bytes = Utf8(strDense);
        std::printf("dense ribbon description: %zu bytes\n", bytes.size());
        const std::vector<double> read = Time(nRuns, [&] {
            CVizoRibbonInfo info;
            if (!info.FromTag(strDense))
                Fail("the description did not read");
        });
        CVizoRibbonInfo info;
        info.FromTag(strDense);
        const std::vector<double> write = Time(nRuns, [&] {
            CString strText;
            info.ToTag(strText);
            // The round trip is checked by length alone, which adds next to nothing to the timed
            // call.
            if (strText.GetLength() != strDense.GetLength())
                Fail("the description wrote back otherwise");
        });
        const std::vector<double> libxml = Time(nRuns, [&] { LibXml(bytes); });
        Row("  FromTag", read, "<= 3x libxml2");
        Row("  ToTag", write, "<= 2x FromTag");
        Row("  libxml2 parse and walk", libxml, "");
        std::printf("  %-42s %9.2f\n", "FromTag / libxml2 (medians)",
                    bench::Quantile(read, 0.5) / bench::Quantile(libxml, 0.5));
        std::printf("  %-42s %9.2f\n", "ToTag / FromTag (medians)",
                    bench::Quantile(write, 0.5) / bench::Quantile(read, 0.5));
    }

    {
        // Load and construct into a new bar beside the direct build; making
        // and destroying the bar's window is not timed.
        const CString strDense = WithStrips(bSmoke ? DenseDescription(1, 2, 10) : DenseDescription(6, 8, 60));
        // Read once, untimed. It feeds the direct build and also gives the number of tabs expected
        // from both builds.
        CVizoRibbonInfo info;
        info.FromTag(strDense);
        auto timeBuild = [&](const std::function<BOOL(CVizoRibbonBar&)>& build) {
            std::vector<double> ms;
            for (int i = 0; i < nRuns; ++i) {
                // A new bar for each run, so that no build adds its tabs to those of the one
                // before.
                CVizoRibbonBar bar;
                if (!bar.Create(pFrame))
                    Fail("no bar to build into");
                const auto t0 = Clock::now();
                if (!build(bar))
                    Fail("the description did not build");
                // The clock is read before the tabs are counted, so neither the check nor the
                // window's end is in the figure.
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                if (bar.GetCategoryCount() < static_cast<int>(info.m_RibbonBar.m_arCategories.size()))
                    Fail("tabs are missing");
                bar.DestroyWindow();
            }
            return ms;
        };
        // This side starts from text, so it pays for reading as well as building; the direct side
        // gets the description already read. The ratio below therefore holds both costs.
        const std::vector<double> loaded = timeBuild([&](CVizoRibbonBar& bar) { return bar.LoadFromBuffer(strDense); });
        const std::vector<double> direct = timeBuild([&](CVizoRibbonBar& bar) {
            BuildDirectly(bar, info);
            return TRUE;
        });
        std::printf("dense ribbon built into a bar: %d characters with strips\n", strDense.GetLength());
        Row("  load and construct (LoadFromBuffer)", loaded, "<= 150 ms");
        Row("  direct calls from the read description", direct, "");
        std::printf("  %-42s %9.2f\n", "load and construct / direct (medians)",
                    bench::Quantile(loaded, 0.5) / bench::Quantile(direct, 0.5));
    }

    pFrame->DestroyWindow();
    bench::PumpDirect();
    // The ribbon goes after the frame's window, and before the menu it was built with is
    // destroyed.
    pRibbon.reset();
    ::DestroyMenu(hLookMenu);
    return 0;
}
