// Collect, write, read, build, collect: the same description for every
// kind, compared as written text. The seeds of the description fuzz target
// hold one document per family.
#include "VisualXmlTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Takes seed documents from disk as UTF-8 and sends each through three rounds of loading and
// saving, comparing the saved texts. A file that cannot be read gives an empty string here, which
// the test rejects before it loads anything.
CString ReadUtf8File(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    LPWSTR lpsz = nullptr;
    CVizoTagManager::ConvertFromUTF8(bytes.c_str(), lpsz, static_cast<int>(bytes.size()));
    CString text(lpsz != nullptr ? lpsz : L"");
    // The converter hands back an array that the caller must delete; CString has made its own copy
    // by then.
    delete[] lpsz;
    return text;
}

class VisualXmlRoundTripTest : public VisualXmlTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(VisualXmlRoundTripTest, CollectWriteReadBuildCollectGivesTheSameText)
{
    const CString text =
        ReadUtf8File(std::filesystem::path(LUMBR_SOURCE_DIR) / "tests/fuzz/visualxml_container" / GetParam());
    ASSERT_FALSE(text.IsEmpty());
    CVizoDiagramVisualContainer first;
    BOOL bLoaded = FALSE;
    // The seed itself is not compared, as its spelling may differ from what the writer produces.
    // Comparison starts with the first saved text.
    const CString saved1 = LoadAndSave(text, first, &bLoaded);
    // Without this, loads that all failed could still yield equal texts and pass.
    ASSERT_TRUE(bLoaded);
    // Each round gets a new container, so nothing left from the previous one can hide a loss.
    CVizoDiagramVisualContainer second;
    const CString saved2 = LoadAndSave(saved1, second);
    EXPECT_EQ(Narrow(saved1), Narrow(saved2));
    CVizoDiagramVisualContainer third;
    const CString saved3 = LoadAndSave(saved2, third);
    EXPECT_EQ(Narrow(saved2), Narrow(saved3));
}

// The names are files in the seed folder; a new seed is tested only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Families, VisualXmlRoundTripTest,
                         ::testing::Values("diagram.xml", "treemap.xml", "tagcloud.xml", "tiles.xml", "finding-treemap.xml", "finding-2.xml"));
