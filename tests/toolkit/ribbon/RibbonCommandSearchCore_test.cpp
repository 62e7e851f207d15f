// The command search core: keywords, one result list across three passes,
// and the shown results (distinct command ids).
#include "RibbonCommandSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RibbonCommandSearchCore, KeywordsAreTrimmedLowerCaseWordsWithoutEmptyOnes)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> words;
    };
    const Case cases[] = {
        {L"", {}},
        {L"   ", {}},
        {L"Import", {L"import"}},
        {L"  Import   E-Mail ", {L"import", L"e-mail"}},
        {L"a\tb c", {L"a\tb", L"c"}}, // only spaces split; the tab is trimmed at the ends only
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> got;
        for (const CString& s : VizoCommandSearchKeywords(c.text))
            got.emplace_back(static_cast<LPCTSTR>(s));
        EXPECT_EQ(got, c.words) << std::wstring(c.text).size();
    }
}

TEST(RibbonCommandSearchCore, PassesShareOneListAndStopWhenFull)
{
    // Pass 0 finds 1; pass 1 finds 1 again (a later pass repeats earlier
    // hits) and 2, 3; pass 2 would find 4.
    const std::vector<std::vector<int>> passes = {{1}, {1, 2, 3}, {4}};
    std::vector<int> limits;
    auto query = [&](int nPass, std::vector<int>& hits, int nLimit) {
        limits.push_back(nLimit);
        for (int h : passes[static_cast<size_t>(nPass)])
            if (static_cast<int>(hits.size()) < nLimit)
                hits.push_back(h);
    };
    EXPECT_EQ(VizoCommandSearchPasses<int>(10, query), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(limits, (std::vector<int>{10, 11, 13}));

    // Full after pass 1: pass 2 is not asked, the first pass's hit stays.
    limits.clear();
    EXPECT_EQ(VizoCommandSearchPasses<int>(3, query), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(limits.size(), 2u);

    EXPECT_TRUE(VizoCommandSearchPasses<int>(0, query).empty());
}

TEST(RibbonCommandSearchCore, MergeSkipsKnownHitsAndStopsAtTheLimit)
{
    std::vector<int> results = {7};
    EXPECT_FALSE(VizoCommandSearchMerge(results, {7, 8}, 3));
    EXPECT_EQ(results, (std::vector<int>{7, 8}));
    EXPECT_TRUE(VizoCommandSearchMerge(results, {9, 10}, 3));
    EXPECT_EQ(results, (std::vector<int>{7, 8, 9}));
}

TEST(RibbonCommandSearchCore, ShownResultsKeepTheFirstOfEachCommandAmongAccepted)
{
    // A button (100) and its quick access copy (100), a hidden one (200),
    // then 200 accepted, and a mismatched accepted list.
    const std::vector<UINT> ids = {100, 100, 200, 200, 300};
    const std::vector<BOOL> accepted = {TRUE, TRUE, FALSE, TRUE};
    EXPECT_EQ(VizoCommandSearchShown(ids, accepted), (std::vector<int>{0, 3}));
}

} // namespace
