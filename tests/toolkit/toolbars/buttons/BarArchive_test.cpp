// Whole bars holding the special buttons, as the state files keep them
// (the seeds of the bar archive's fuzz target): each loads into a bar with
// the buttons of their own kinds, under the data version it was written
// with.
#include "ButtonsFixture.h"

#include "VizoCalendarMenuButton.h"
#include "VizoCustomizeButton.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoToolbarFontCombo.h"
#include "VizoToolbarFontSizeCombo.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

struct BarArchiveCase {
    const char* pszFile;
    std::vector<std::string> kinds; // the classes of the buttons, in order
};

class BarArchiveTest : public ButtonsTest, public ::testing::WithParamInterface<BarArchiveCase> {};

TEST_P(BarArchiveTest, ASavedBarWithSpecialButtonsLoadsThemBack)
{
    const BarArchiveCase& c = GetParam();
    std::ifstream in(std::string(LUMBR_SOURCE_DIR) + "/tests/fuzz/toolbarstate/" + c.pszFile, std::ios::binary);
    ASSERT_TRUE(in.good()) << c.pszFile;
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1u);
    m_pVersioned->SetVersion(6, (bytes[0] & 1) ? 41 : 1);

    CVizoToolBar bar;
    if (bytes[0] & 2)
        bar.EnableCustomizeButton(TRUE, 40000, L"Options");
    CMemFile file(bytes.data() + 1, static_cast<UINT>(bytes.size() - 1));
    CArchive ar(&file, CArchive::load);
    ASSERT_TRUE(bar.LoadFromArchive(ar));
    std::vector<std::string> kinds;
    for (int i = 0; i < bar.GetCount(); ++i)
        if (!bar.GetButton(i)->IsSeparator() && !bar.GetButton(i)->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
            kinds.push_back(bar.GetButton(i)->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(kinds, c.kinds);
    ExpectValid(bar);
}

const std::vector<std::string> kComboKinds{"CVizoToolbarComboBoxButton", "CVizoToolbarButton",
                                           "CVizoToolbarFontSizeCombo"};
const std::vector<std::string> kEditKinds{"CVizoToolbarEditBoxButton", "CVizoToolbarEditBoxButton"};
const std::vector<std::string> kOtherKinds{"CVizoToolbarFontCombo", "CVizoCalendarMenuButton",
                                           "CVizoDropDownToolbarButton"};

INSTANTIATE_TEST_SUITE_P(Seeds, BarArchiveTest,
                         ::testing::Values(BarArchiveCase{"combo-buttons.bin", kComboKinds},
                                           BarArchiveCase{"combo-buttons-old.bin", kComboKinds},
                                           BarArchiveCase{"edit-buttons.bin", kEditKinds},
                                           BarArchiveCase{"edit-buttons-old.bin", kEditKinds},
                                           BarArchiveCase{"font-calendar-dropdown-buttons.bin", kOtherKinds},
                                           BarArchiveCase{"font-calendar-dropdown-buttons-with-chevron.bin",
                                                          kOtherKinds}));

} // namespace
