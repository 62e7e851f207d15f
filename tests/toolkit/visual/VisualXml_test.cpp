// A container loads and saves through the visual XML services; until those
// are registered nothing is read or written.
#include "VisualTestObjects.h"
#include "VizoVisualContainer.h"
#include "VizoVisualXmlServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Adds one object on a load and sees the colours a save was given.
class CFakeXml : public CVizoVisualXmlServices {
public:
    // The text is ignored; the added object alone shows that a load reached the service.
    BOOL LoadFromBuffer(CVizoVisualContainer& c, LPCTSTR) override
    {
        c.Add(new CTestVisual(CVizoRect(0, 0, 10, 10)));
        return TRUE;
    }
    BOOL SaveToFile(CVizoVisualContainer& c, LPCTSTR) override
    {
        // The colour comes from the stored theme record, not the live fill, so it shows whether
        // the container updated that record before calling the service.
        savedFill = c.GetColorThemeAt(c.GetColorTheme())->m_brFill.GetColor();
        return TRUE;
    }
    CVizoColor savedFill;
};

} // namespace

TEST(VisualContainerXmlTest, WithoutTheServicesNothingIsReadOrWritten)
{
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 100, 100));
    c.Add(new CTestVisual(CVizoRect(10, 10, 20, 20)));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "visual-xml-none.xml";
    // A file left by an earlier run would spoil the later check that none was written; removing a
    // missing file is not an error.
    std::filesystem::remove(path);

    EXPECT_FALSE(c.LoadFromXMLBuffer(_T("<VISUAL_CONTAINER/>")));
    EXPECT_FALSE(c.LoadFromXMLFile(CString(path.c_str())));
    EXPECT_FALSE(c.LoadFromXML(_T("IDR_VISUAL")));
    EXPECT_FALSE(c.LoadFromXMLResource(1));
    EXPECT_FALSE(c.SaveToXMLFile(CString(path.c_str())));
    EXPECT_FALSE(c.SaveToXMLFile(CString()));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Failed loads must not clear the object that was already there.
    EXPECT_EQ(1, c.GetCount());
    CTestVisual probe;
    EXPECT_FALSE(VizoVisualXmlNeighbour::Get().LoadState(probe, _T("<TILES/>")));
    EXPECT_EQ("", c.CheckInvariants());
}

TEST(VisualContainerXmlTest, LoadRefreshesAndSaveStoresTheCurrentColoursFirst)
{
    CFakeXml fake;
    // The scope puts the fake in place while it lives. The fake is declared first, so it is
    // destroyed after the scope.
    CVizoNeighbourScope<CVizoVisualXmlServices> scope(fake);
    CVizoVisualContainer c;
    c.SetRect(CVizoRect(0, 0, 100, 100));
    EXPECT_FALSE(c.LoadFromXMLBuffer(CString())); // nothing to read
    // The fake adds an object on every call, so 0 shows that empty text never reached it.
    EXPECT_EQ(0, c.GetCount());
    ASSERT_TRUE(c.LoadFromXMLBuffer(_T("<VISUAL_CONTAINER/>")));
    ASSERT_EQ(1, c.GetCount());
    EXPECT_TRUE(c.GetAt(0)->IsDirty());

    c.AddColorTheme(0);
    c.SetColorTheme(1, FALSE);
    // Theme 1 is selected and only then is the fill changed, so its record still holds the old
    // colour until the save stores the new one.
    c.SetFillBrush(CVizoBrush(CVizoColor(RGB(1, 2, 3), 1.0)));
    EXPECT_TRUE(c.SaveToXMLFile(_T("out.xml")));
    EXPECT_EQ(CVizoColor(RGB(1, 2, 3), 1.0), fake.savedFill);
    EXPECT_EQ("", c.CheckInvariants());
}
