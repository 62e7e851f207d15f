// Many small texts extracted a batch at a time: the same addresses as one
// extraction per text, none made of two texts, and a text list read in
// pieces gives what the whole text gives.
#include "EmailBatch.h"
#include "EmailExtractor.h"
#include "PendingAddressMap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::set<std::string> Drain(CPendingAddressMap& map)
{
    std::set<std::string> out;
    std::string key;
    while (map.TakeFirstKey(key))
        out.insert(key);
    return out;
}

TEST(EmailBatchTest, TextsGiveWhatEachGivesAloneAndNoAddressSpansTwo)
{
    const std::vector<std::string> cells = {"ann@x.org", "bob", "@y.com", "carl@z", ".net", "dan@w.de;", "Ann@X.org",
                                            "", "eve@v.io eve@v.io"};
    CPendingAddressMap alone, batched;
    for (const std::string& cell : cells)
        ExtractEmails(cell, alone);
    // A batch smaller than the texts flushes as it goes; the rest at Flush.
    CEmailBatch batch(batched, 16);
    for (const std::string& cell : cells)
        batch.Add(cell);
    batch.Add("tail");
    EXPECT_EQ(batch.Pending(), 5u);
    batch.Flush();
    EXPECT_EQ(batch.Pending(), 0u);
    const std::set<std::string> expected = {"ann@x.org", "dan@w.de", "eve@v.io"};
    EXPECT_EQ(Drain(alone), expected);
    EXPECT_EQ(Drain(batched), expected);
}

TEST(EmailBatchTest, PiecesCutOnlyWhereNoAddressRuns)
{
    std::string whole;
    for (int i = 0; i < 300; ++i)
        whole += "name" + std::to_string(i) + "@host" + std::to_string(i % 7) + ".example.org, ";
    CPendingAddressMap once;
    ExtractEmails(whole, once);
    const std::set<std::string> expected = Drain(once);
    ASSERT_EQ(expected.size(), 300u);
    for (std::size_t piece : {1u, 7u, 40u, 1000u}) {
        CPendingAddressMap pieces;
        std::string text;
        for (std::size_t at = 0; at < whole.size(); at += piece) {
            text.append(whole, at, piece);
            ExtractCompletePart(text, false, static_cast<std::size_t>(-1), pieces);
        }
        ExtractCompletePart(text, true, 0, pieces);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(Drain(pieces), expected) << piece;
    }
    // What an earlier call searched is not searched again.
    EXPECT_EQ(CompletePartLength("aaaa", false, 100, 4), 0u);
    EXPECT_EQ(CompletePartLength("aaaa,bb", false, 100, 4), 5u);
    // A run of address bytes past the bound is cut where it stands.
    std::string run(100, 'a');
    CPendingAddressMap forced;
    EXPECT_EQ(ExtractCompletePart(run, false, 99, forced), 100u);
    EXPECT_TRUE(run.empty());
}

} // namespace
