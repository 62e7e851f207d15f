// Whole bars holding the special buttons, as the state files keep them
// (the seeds of the bar archive's fuzz target): each loads into a bar with
// the buttons of their own kinds, under the data version it was written
// with.
#include "ButtonsFixture.h"

#include "VizoCalendarMenuButton.h"
#include "VizoColorMenuButton.h"
#include "VizoCustomizeButton.h"
#include "VizoDropDownToolbarButton.h"
#include "VizoHelpComboBoxButton.h"
#include "VizoToolbarComboBoxButton.h"
#include "VizoToolbarEditBoxButton.h"
#include "VizoToolbarFontCombo.h"
#include "VizoToolbarFontSizeCombo.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Loads saved toolbar archives and checks that the buttons come back as their own classes in the
// same order, then does a full write and read of a bar with a colour button and a help box. A seed
// is one byte of flags followed by the bar's archive. The flags choose the workspace's data
// version and whether the bar has a customise button, and both are set before the bar loads. The
// second test builds the same layout in memory and can save it as seeds for the first.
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
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One byte would be the flags alone, with no archive behind them.
    ASSERT_GT(bytes.size(), 1u);
    // Bit 0 selects 6.41, otherwise 6.1. The version comes from the workspace and not from the
    // seed's archive, so it must be set before loading.
    m_pVersioned->SetVersion(6, (bytes[0] & 1) ? 41 : 1);

    CVizoToolBar bar;
    if (bytes[0] & 2)
        bar.EnableCustomizeButton(TRUE, 40000, L"Options");
    // The file starts after the flag byte and reads straight from the vector's memory, so the
    // vector has to outlive the file and the archive.
    CMemFile file(bytes.data() + 1, static_cast<UINT>(bytes.size() - 1));
    CArchive ar(&file, CArchive::load);
    ASSERT_TRUE(bar.LoadFromArchive(ar));
    std::vector<std::string> kinds;
    // Separators and the customise button are left out, so the same list of kinds fits a seed with
    // or without the chevron.
    for (int i = 0; i < bar.GetCount(); ++i)
        if (!bar.GetButton(i)->IsSeparator() && !bar.GetButton(i)->IsKindOf(RUNTIME_CLASS(CCustomizeButton)))
            kinds.push_back(bar.GetButton(i)->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(kinds, c.kinds);
    ExpectValid(bar);
}

const std::vector<std::string> kComboKinds{"CVizoToolbarComboBoxButton", "CVizoToolbarButton",
                                           "CVizoToolbarFontSizeCombo"};
const std::vector<std::string> kEditKinds{"CVizoToolbarEditBoxButton", "CVizoToolbarEditBoxButton"};
const std::vector<std::string> kColourHelpKinds{"CVizoColorMenuButton", "CVizoToolbarButton",
                                                "CVizoHelpComboBoxButton"};
const std::vector<std::string> kOtherKinds{"CVizoToolbarFontCombo", "CVizoCalendarMenuButton",
                                           "CVizoDropDownToolbarButton"};

// The old and new forms of a bar share one list: the data version may change the stored fields but
// not which buttons come back.
INSTANTIATE_TEST_SUITE_P(Seeds, BarArchiveTest,
                         ::testing::Values(BarArchiveCase{"combo-buttons.bin", kComboKinds},
                                           BarArchiveCase{"combo-buttons-old.bin", kComboKinds},
                                           BarArchiveCase{"edit-buttons.bin", kEditKinds},
                                           BarArchiveCase{"edit-buttons-old.bin", kEditKinds},
                                           BarArchiveCase{"font-calendar-dropdown-buttons.bin", kOtherKinds},
                                           BarArchiveCase{"font-calendar-dropdown-buttons-with-chevron.bin",
                                                          kOtherKinds},
                                           BarArchiveCase{"colour-help-buttons.bin", kColourHelpKinds},
                                           BarArchiveCase{"colour-help-buttons-old.bin", kColourHelpKinds},
                                           BarArchiveCase{"colour-help-buttons-with-chevron.bin",
                                                          kColourHelpKinds}));

// A colour menu button and a help box, written by the bar under each data
// version (with and without the chevron) and read back with their settings.
// LUMBR_WRITE_TOOLBARSTATE_SEEDS=<folder> keeps what was written as seeds.
TEST_F(ButtonsTest, ColourAndHelpBoxesComeBackFromTheBarArchive)
{
    struct Form {
        const char* pszFile;
        BYTE nFlags; // bit 0: the version with the floating width; bit 1: a chevron
    };
    // Flags 1 means version 6.41, 0 means 6.1, and 3 means 6.41 with the customise button.
    for (const Form& f : {Form{"colour-help-buttons.bin", 1}, Form{"colour-help-buttons-old.bin", 0},
                          Form{"colour-help-buttons-with-chevron.bin", 3}}) {
        SCOPED_TRACE(f.pszFile);
        m_pVersioned->SetVersion(6, (f.nFlags & 1) ? 41 : 1);
        CVizoToolBar bar;
        if (f.nFlags & 2)
            bar.EnableCustomizeButton(TRUE, 40000, L"Options");
        // The bar owns the button once it is inserted; the pointer stays usable for the comparison
        // below because the bar lives to the end of the loop body.
        auto* pColour = new CVizoColorMenuButton(41100, L"Font Colour");
        pColour->SetColors({RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(255, 255, 255)});
        pColour->SetColumnsNumber(2);
        pColour->EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
        pColour->EnableOtherButton(L"More Colors...", FALSE);
        pColour->EnableDocumentColors(L"Document's Colors");
        // The chosen colour is one of the four set above.
        pColour->SetColor(RGB(0, 128, 0), FALSE);
        ASSERT_GE(bar.InsertButton(pColour), 0);
        ASSERT_GE(bar.InsertButton(new CVizoToolbarButton(41101, 0, L"Plain")), 0);
        ASSERT_GE(bar.InsertButton(new CVizoHelpComboBoxButton(41102, 120, L"Type a question for help")), 0);

        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            bar.Serialize(ar);
            // Closing flushes the archive's buffer into the file, so the length read next covers
            // everything written.
            ar.Close();
        }
        const UINT n = static_cast<UINT>(file.GetLength());
        // Detach hands the memory over and leaves the file empty, so the length is taken first and
        // the block is freed here with std::free.
        BYTE* p = file.Detach();
        // The flag byte goes in front, giving the same layout as a seed on disk.
        std::vector<BYTE> bytes{f.nFlags};
        bytes.insert(bytes.end(), p, p + n);
        std::free(p);

        // The reading bar gets the same customise button as the writing one before it loads.
        CVizoToolBar again;
        if (f.nFlags & 2)
            again.EnableCustomizeButton(TRUE, 40000, L"Options");
        CMemFile in(bytes.data() + 1, static_cast<UINT>(bytes.size() - 1));
        CArchive arIn(&in, CArchive::load);
        ASSERT_TRUE(again.LoadFromArchive(arIn));
        // The customise button may add to the count, so only a minimum is checked; the three
        // inserted buttons keep the positions 0 to 2.
        ASSERT_GE(again.GetCount(), 3);
        auto* pColourBack = DYNAMIC_DOWNCAST(CVizoColorMenuButton, again.GetButton(0));
        // The cast gives null when the button came back as another class, so this also checks its
        // kind.
        ASSERT_NE(pColourBack, nullptr);
        EXPECT_EQ(pColourBack->m_Colors, pColour->m_Colors);
        EXPECT_EQ(pColourBack->m_nColumns, 2);
        EXPECT_TRUE(pColourBack->m_bIsAutomaticButton);
        EXPECT_TRUE(pColourBack->m_bIsOtherButton);
        EXPECT_EQ(pColourBack->m_strDocumentColorsLabel, CString(L"Document's Colors"));
        auto* pHelpBack = DYNAMIC_DOWNCAST(CVizoHelpComboBoxButton, again.GetButton(2));
        ASSERT_NE(pHelpBack, nullptr);
        EXPECT_EQ(pHelpBack->GetPrompt(), CString(L"Type a question for help"));
        ExpectValid(again);

        // Seeds are written only when the variable is set; a normal run leaves the disk alone.
        if (const char* pszDir = std::getenv("LUMBR_WRITE_TOOLBARSTATE_SEEDS"))
            std::ofstream(std::string(pszDir) + "/" + f.pszFile, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace
