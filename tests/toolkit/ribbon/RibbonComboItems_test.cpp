// The combo box's window-free item list: case-insensitive dedupe, the three
// sort modes, insertion, lookups, and numbers read in the C locale.
#include "RibbonComboItems.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

using namespace ribbon_combo;

namespace {

std::vector<std::wstring> Texts(const CRibbonComboItems& items)
{
    std::vector<std::wstring> out;
    for (int i = 0; i < items.Count(); ++i)
        out.push_back(items.Text(i));
    return out;
}

// Wraps the two-argument call in the Compare type that Add and Insert take.
const Compare kNoCase = [](const std::wstring& a, const std::wstring& b) { return CompareNoCase(a, b); };

TEST(RibbonComboItems, SortModesOrderTheSameCalls)
{
    struct Case {
        int mode;
        std::vector<std::wstring> expected;
    };
    // Mode 0 keeps the order of the calls, 1 sorts upwards and 2 downwards. Each runs with both
    // values of the last argument, which picks the search by halves or the walk and must not
    // change the result.
    for (const Case& c : {Case{0, {L"b", L"a", L"c"}}, Case{1, {L"a", L"b", L"c"}}, Case{2, {L"c", L"b", L"a"}}}) {
        for (bool bTotal : {false, true}) {
            CRibbonComboItems items;
            EXPECT_EQ(items.Add(L"b", 1, c.mode, kNoCase, bTotal), 0);
            // The answer is the new count minus one, not the place of the item: in mode 1 the "a"
            // lands at 0 and the call still returns 1. That is why the data below is looked up
            // through Find.
            EXPECT_EQ(items.Add(L"a", 2, c.mode, kNoCase, bTotal), 1);
            EXPECT_EQ(items.Add(L"c", 3, c.mode, kNoCase, bTotal), 2);
            EXPECT_EQ(Texts(items), c.expected) << "mode " << c.mode << (bTotal ? " by halves" : " walked");
            // Data travels with its text.
            EXPECT_EQ(items.Data(items.Find(L"a")), 2u);
            EXPECT_EQ(items.Data(items.Find(L"C")), 3u);
        }
    }
}

TEST(RibbonComboItems, DuplicatesWithoutRegardToCaseAreRefused)
{
    CRibbonComboItems items;
    items.Add(L"Arial", 1, 1, kNoCase, true);
    items.Add(L"Courier", 2, 1, kNoCase, true);
    // The refused text matches item 0, but the answer is 1, from two items less one. A caller
    // cannot read it as the index of the match.
    EXPECT_EQ(items.Add(L"ARIAL", 9, 1, kNoCase, true), 1) << "answers count - 1";
    EXPECT_EQ(items.Insert(0, L"courier", 9, 1, kNoCase, true), 1);
    EXPECT_EQ(Texts(items), (std::vector<std::wstring>{L"Arial", L"Courier"}));
    // The refused call's 9 has not replaced the data of the first entry.
    EXPECT_EQ(items.Data(0), 1u);
    EXPECT_EQ(items.Find(L"aRiAl"), 0);
    // Case is ignored but a trailing space is not.
    EXPECT_EQ(items.Find(L"Arial "), -1);
}

TEST(RibbonComboItems, InsertAndPrefixLookups)
{
    CRibbonComboItems items;
    EXPECT_EQ(items.Insert(0, L"one", 1, 0, kNoCase), 0) << "an empty list appends";
    items.Add(L"three", 3, 0, kNoCase);
    // The text goes to position 1, while the answer is again the count minus one, 2.
    EXPECT_EQ(items.Insert(1, L"two", 2, 0, kNoCase), 2);
    EXPECT_EQ(items.Insert(17, L"four", 4, 0, kNoCase), 3) << "no item there: an append";
    EXPECT_EQ(Texts(items), (std::vector<std::wstring>{L"one", L"two", L"three", L"four"}));
    EXPECT_EQ(items.Find(L"three"), 2);
    EXPECT_EQ(items.FindByPrefix(L"T"), 1) << "the first in list order";
    EXPECT_EQ(items.FindByPrefix(L"THR"), 2);
    // The prefix is longer than the item it begins like, so it does not match. An empty prefix
    // matches the first item.
    EXPECT_EQ(items.FindByPrefix(L"threes"), -1);
    EXPECT_EQ(items.FindByPrefix(L""), 0);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.Find(L"one"), -1);
}

// Sorting by halves must give the walk's result, also for lists big enough
// to span several blocks and after a walked insertion broke the order.
TEST(RibbonComboItems, LargeSortedListsMatchTheWalk)
{
    for (int mode : {1, 2}) {
        CRibbonComboItems fast, walked;
        // A fixed seed and a simple generator give the same texts on every run, so a failure can
        // be repeated.
        unsigned seed = 12345;
        for (int i = 0; i < 3000; ++i) {
            seed = seed * 1103515245u + 12345u;
            // 3000 draws from 5000 numbers bring repeats, and the X or x at the end makes some of
            // them differ in case alone, so refusals are exercised along with insertions.
            const std::wstring text = L"item" + std::to_wstring((seed >> 8) % 5000) + (i % 3 == 0 ? L"X" : L"x");
            EXPECT_EQ(fast.Add(text, static_cast<std::uintptr_t>(i), mode, kNoCase, true),
                      walked.Add(text, static_cast<std::uintptr_t>(i), mode, kNoCase, false));
            if (i == 1500) {
                // Out of order at the front: the list is no longer known sorted.
                fast.Insert(0, L"zzz", 0, mode, kNoCase, true);
                walked.Insert(0, L"zzz", 0, mode, kNoCase, false);
            }
        }
        ASSERT_EQ(Texts(fast), Texts(walked)) << "mode " << mode;
        // Samples every 97th item. Duplicates are refused, so each text must be found at its own
        // index.
        for (int i = 0; i < fast.Count(); i += 97)
            EXPECT_EQ(fast.Find(fast.Text(i)), i);
    }
}

TEST(RibbonComboItems, NumbersReadInTheCLocaleWhateverTheProcessLocale)
{
    // A process locale with a decimal comma must not change what is read.
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because setlocale returns a pointer to its own storage, which the next call
    // may overwrite.
    const std::string restore = saved != nullptr ? saved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        const wchar_t* text;
        double value;
    };
    const std::wstring digits400(400, L'9');
    // Comma and point both serve as the decimal sign, and text after the number is ignored. Words,
    // nan, inf, a value too large for a double and a digit outside ASCII all read as 0.
    const Case cases[] = {
        {L"3,5", 3.5}, {L"3.5", 3.5}, {L"  -2.25e1", -22.5}, {L"abc", 0}, {L"", 0}, {L"1e999", 0},
        {L"nan", 0},   {L"inf", 0},   {L"-0", 0},            {L"10.5pt", 10.5}, {L"\x0663", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.value) << std::string(c.text, c.text + std::wcslen(c.text));
    EXPECT_EQ(ReadNumber(digits400), 0) << "beyond a double: 0";
    // A long fraction is no overflow: 0.999... with 400 nines rounds to the nearest double, 1.0.
    EXPECT_EQ(ReadNumber(L"0." + digits400), 1.0);
    std::setlocale(LC_NUMERIC, restore.c_str());
}

TEST(RibbonComboItems, SizesCompareAsNumbers)
{
    const Compare byNumber = [](const std::wstring& a, const std::wstring& b) { return CompareAsNumbers(a, b); };
    CRibbonComboItems items;
    for (const wchar_t* s : {L"8", L"9", L"10", L"11", L"12", L"72"})
        items.Add(s, 0, 1, byNumber);
    // Sorted by value, it goes between 10 and 11.
    items.Add(L"10.5", 0, 1, byNumber);
    items.Add(L"", 0, 1, byNumber);
    items.Add(L"abc", 0, 1, byNumber);
    // "abc" reads as 0 and goes before 8. The empty text compares equal to a number, as the next
    // check shows, and ends up last; comparing equal here does not make it a duplicate.
    EXPECT_EQ(Texts(items), (std::vector<std::wstring>{L"abc", L"8", L"9", L"10", L"10.5", L"11", L"12", L"72", L""}));
    EXPECT_EQ(CompareAsNumbers(L"", L"5"), 0);
    // As plain text "9" would come after "10".
    EXPECT_EQ(CompareAsNumbers(L"9", L"10"), -1);
}

} // namespace
