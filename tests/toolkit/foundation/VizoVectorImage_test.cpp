/*
 * Checks the registration point for vector image sources: what the default source answers and how
 * a registered one takes its place. Loading goes through VIZOGetVectorImageSource, which gives the
 * source last set with VIZOSetVectorImageSource, or the default after a null. The fake image draws
 * nothing; the tests look at return values and at the number of images.
 */
#include "VizoVectorImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CFakeVectorImage final : public CVizoVectorImage {
public:
    std::unique_ptr<CVizoVectorImage> Clone() const override { return std::make_unique<CFakeVectorImage>(*this); }
    SIZE GetSize() const override { return {16, 16}; }
    BOOL DrawToDC(HDC, const RECT&, BOOL, BYTE) override { return TRUE; }
    HBITMAP ExportToBitmap(SIZE) override { return nullptr; }
    HICON ExtractIcon(SIZE) override { return nullptr; }
    void ReplaceHue(COLORREF, COLORREF, BOOL) override {}
    void InvertColors() override {}
    void ConvertToGray(double) override {}
    void MakeLighter(double) override {}
    void MakeDarker(double) override {}
    void MakeMonochrome() override {}
    void Mirror() override {}
};

// Records the names it was asked for and answers two images for "icons".
class CRecordingSource final : public CVizoVectorImageSource {
public:
    std::wstring asked;
    // Empties the array before the name is checked, so a failed load leaves no images from an
    // earlier one.
    BOOL LoadList(LPCWSTR name, HINSTANCE, CVizoVectorImageArray& images) override
    {
        asked = name;
        images.clear();
        if (asked != L"icons")
            return FALSE;
        images.push_back(std::make_unique<CFakeVectorImage>());
        images.push_back(std::make_unique<CFakeVectorImage>());
        return TRUE;
    }
    BOOL LoadListFromFile(LPCWSTR path, CVizoVectorImageArray& images) override { return LoadList(path, nullptr, images); }
};

} // namespace

TEST(VectorImageSource, DefaultLoadsNothingAndEmptiesTheArray)
{
    CVizoVectorImageArray images;
    // Starts with one image, since an empty array would pass the check below even if the load left
    // it alone.
    images.push_back(std::make_unique<CFakeVectorImage>());
    EXPECT_FALSE(VIZOGetVectorImageSource().LoadList(L"icons", nullptr, images));
    EXPECT_TRUE(images.empty());
    images.push_back(std::make_unique<CFakeVectorImage>());
    EXPECT_FALSE(VIZOGetVectorImageSource().LoadListFromFile(L"/tmp/a.svg", images));
    EXPECT_TRUE(images.empty());
}

TEST(VectorImageSource, RegistrationAnswersThePreviousAndNullRestoresTheDefault)
{
    CRecordingSource source;
    EXPECT_EQ(nullptr, VIZOSetVectorImageSource(&source));
    CVizoVectorImageArray images;
    EXPECT_TRUE(VIZOGetVectorImageSource().LoadList(L"icons", nullptr, images));
    EXPECT_EQ(2u, images.size());
    EXPECT_EQ(L"icons", source.asked);
    // The source is a local object, so it has to be unregistered before the test ends, or the
    // global registration would point to a dead object.
    EXPECT_EQ(&source, VIZOSetVectorImageSource(nullptr));
    EXPECT_FALSE(VIZOGetVectorImageSource().LoadList(L"icons", nullptr, images));
    EXPECT_TRUE(images.empty());
}
