// Replays every target's seed corpus (and any crash reproducers kept beside
// it) through its entry function, so the corpora run in every test run: one
// test per target, FuzzCorpus.<target>.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// One row for each target. The include below needs this type to be complete, which is why the
// unnamed namespace is closed and reopened around it.
struct LumbrFuzzCorpus {
    const char* name;
    const char* folder;
    int (*entry)(const std::uint8_t* data, std::size_t size);
};

}  // namespace

#include "FuzzCorpora.inc"

namespace {

class CorpusReplay : public testing::Test {
public:
    explicit CorpusReplay(const LumbrFuzzCorpus& corpus) : m_corpus(corpus) {}

    void TestBody() override {
        const std::filesystem::path dir(m_corpus.folder);
        // Returns from the test on a missing folder, before the iterator below could throw.
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Subfolders are skipped, not searched.
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses keep this from being parsed as a function declaration.
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_EQ(0, m_corpus.entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            ++files;
        }
        // An empty folder fails instead of passing with nothing replayed.
        EXPECT_GT(files, 0);
    }

private:
    const LumbrFuzzCorpus& m_corpus;
};

// Registration happens during static initialisation, before main runs the tests; the bool exists
// only to trigger it. Each factory keeps a reference to its table row, and the framework deletes
// the test it returns.
[[maybe_unused]] const bool corporaRegistered = [] {
    for (const LumbrFuzzCorpus& corpus : kLumbrFuzzCorpora)
        testing::RegisterTest("FuzzCorpus", corpus.name, nullptr, nullptr, __FILE__, __LINE__,
                              [&corpus]() -> testing::Test* { return new CorpusReplay(corpus); });
    return true;
}();

}  // namespace
