// Replays the target's seed corpus (and any crash reproducers kept beside it)
// through its entry function, so the corpus runs in every test run.
#include "FuzzEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

TEST(FuzzCorpus, EveryFileReadsCleanly) {
    const std::filesystem::path dir(LUMBR_FUZZ_CORPUS);
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(0, LumbrFuzzEntry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ++files;
    }
    EXPECT_GT(files, 0);
}
