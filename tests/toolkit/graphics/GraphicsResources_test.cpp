// Resources beyond their data: brushes' image, translucency and masks,
// images' effects on loaded bitmaps, text formats' fonts and locales, stroke
// styles' copies, and the tag fields that now reach them.
#include "RecordingGraphicsManager.h"
#include "VizoDrawManager.h"
#include "VizoTagManager.h"
#include "VizoToolBarImages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using TM = CVizoTagManager;

TEST(GraphicsResources, TagFieldsRoundTrip) {
    // Each property set here differs from a plain image's, so a field lost in writing or reading
    // shows up below.
    CVizoImage image(205, L"PNG");
    image.SetMapTo3DColors(TRUE);
    image.SetColorTheme(CVizoColor(0, 0, 1, 1));
    image.SetSize(CVizoSize(32, 16));
    CVizoBrush brush(CVizoColor(1, 0, 0, 1));
    // The last argument is the image mode, which has to come back as 1.
    brush.SetImage(image, CVizoColor(1, 0, 0, 1), 1);

    CString doc;
    TM::WriteBrush(doc, L"FILL", brush);
    EXPECT_NE(-1, doc.Find(L"<TEXTURE>")) << doc.GetString();
    TM tm(doc);
    CVizoBrush readBrush;
    ASSERT_TRUE(tm.ReadBrush(L"FILL", readBrush));
    ASSERT_TRUE(readBrush.HasImage());
    EXPECT_EQ(1, readBrush.GetImageMode()) << "the watermark flag";
    const CVizoImage& readImage = readBrush.GetImage();
    EXPECT_EQ(205u, readImage.GetResourceId());
    // Both sides are wrapped in CString so that the text is compared and not two pointers.
    EXPECT_EQ(CString(L"PNG"), CString(readImage.GetResourceType()));
    EXPECT_TRUE(readImage.IsMapTo3DColors());
    EXPECT_EQ(CVizoColor(0, 0, 1, 1), readImage.GetColorTheme());
    // This is the size asked for with SetSize, which is stored with the image and needs no loaded
    // bitmap.
    EXPECT_EQ(CVizoSize(32, 16), readImage.GetRequestedSize());

    CVizoTextFormat format(L"Arial", 10.0f, 400, 0, L"de-DE");
    format.SetWordWrap(TRUE);
    format.SetClipText(TRUE);
    format.SetDrawingAngle(30);
    CString text;
    TM::WriteTextFormat(text, L"FONT", format);
    CVizoTextFormat readFormat;
    ASSERT_TRUE(TM(text).ReadTextFormat(L"FONT", readFormat));
    EXPECT_TRUE(readFormat.IsWordWrap());
    EXPECT_TRUE(readFormat.IsClipText());
    EXPECT_DOUBLE_EQ(30.0, readFormat.GetDrawingAngle());
    EXPECT_EQ(CString(L"de-DE"), readFormat.GetLocale());

    // A texture that is not an image leaves the brush's colours alone.
    CVizoBrush plain;
    // The texture holds a flag but nothing that names an image. Parsing still succeeds, and the
    // colour 0, 255, 0 becomes (0, 1, 0, 1).
    ASSERT_TRUE(TM::ParseBrush(L"<COLOR>0, 255, 0</COLOR><TEXTURE><MAPTO3D>TRUE</MAPTO3D></TEXTURE>", plain));
    EXPECT_FALSE(plain.HasImage());
    EXPECT_EQ(CVizoColor(0, 1, 0, 1), plain.GetColor());
}

TEST(GraphicsResources, BrushImageTranslucencyAndMasks) {
    CRecordingGraphicsManager m;
    // Starts with gradient type 1, so the 0 expected below shows that setting an image ends the
    // gradient.
    CVizoBrush brush(CVizoColor(1, 0, 0, 1), CVizoColor(0, 0, 1, 1), 1);
    m.CreateBrush(brush);
    brush.SetImage(CVizoImage(7), CVizoColor(1, 1, 1, 1));
    EXPECT_EQ(nullptr, brush.GetNative()) << "a new image drops the native brush";
    EXPECT_EQ(0, brush.GetGradientType());
    EXPECT_FALSE(brush.IsEmpty());

    struct Case {
        CVizoBrush brush;
        BOOL translucent;
    } cases[] = {
        {CVizoBrush(CVizoColor(1, 0, 0, 1)), FALSE},
        {CVizoBrush(CVizoColor(1, 0, 0, 1), 0.5), TRUE},
        {CVizoBrush(CVizoColor(1, 0, 0, 0.5)), TRUE},
        {CVizoBrush(CVizoColor(1, 0, 0, 1), CVizoColor(0, 0, 1, 0.5), 1), TRUE},
        {CVizoBrush(CVizoColor(1, 0, 0, 1), CVizoColor(0, 0, 1, 0.5), 0), FALSE},
    };
    // The last two cases differ only in gradient type: the second colour's alpha of 0.5 counts
    // with type 1 and is ignored with type 0, where that colour is not drawn.
    for (const Case& c : cases) EXPECT_EQ(c.translucent, c.brush.IsTranslucent());

    CVizoBrush mask(CVizoColor(1, 0, 0, 0.5), 0.8);
    // The colour's alpha moves into the opacity, 0.5 x 0.8 = 0.4, and the colour turns opaque
    // white, so the mask keeps its strength but no tint.
    mask.MakeOpacityMask();
    EXPECT_EQ(CVizoColor(1, 1, 1, 1), mask.GetColor());
    EXPECT_DOUBLE_EQ(0.4, mask.GetOpacity());

    CVizoBrush a(CVizoColor(1, 0, 0, 1), 1.0);
    // The factor is the share of the brush's own values: red is 1 x 0.25 and blue 1 x 0.75. The
    // opacity mixes in the same way, 1 x 0.25 + 0 x 0.75.
    a.Interpolate(CVizoBrush(CVizoColor(0, 0, 1, 1), 0.0), 0.25);
    EXPECT_DOUBLE_EQ(0.25, a.GetColor().red);
    EXPECT_DOUBLE_EQ(0.75, a.GetColor().blue);
    EXPECT_DOUBLE_EQ(0.25, a.GetOpacity());

    // The gradient image list is made once and owned by the brush.
    CVizoToolBarImages* images = a.GetGradientImage();
    EXPECT_EQ(images, a.GetGradientImage());
    a.SetBackEndData(3, 1);
    EXPECT_EQ(3, a.GetBackEndData(0));
}

TEST(GraphicsResources, ImageCopyAndSize) {
    CRecordingGraphicsManager m;
    CVizoImage image(300);
    // With neither a native object nor a manager to ask, the size is empty; passing a manager or
    // creating the image first gives the real one.
    EXPECT_EQ(CVizoSize(), image.GetSize());
    EXPECT_EQ(CVizoSize(16, 16), image.GetSize(&m));
    m.CreateImage(image);
    EXPECT_EQ(CVizoSize(16, 16), image.GetSize());
    CVizoImage copy(image);
    EXPECT_EQ(&m, copy.GetOwner()) << "a native copy from the same manager";
    EXPECT_NE(nullptr, copy.GetNative());
    // The copy must have a native of its own; if the two shared one, destroying either image would
    // leave the other with a dead pointer.
    EXPECT_NE(image.GetNative(), copy.GetNative());

    image.MakeLighter(0.3);
    // The ratio is 1 plus the amount given, so 0.3 makes 1.3.
    EXPECT_DOUBLE_EQ(1.3, image.GetLightRatio());
    EXPECT_TRUE(image.HasColorEffects());
    image.MakeLighter(2);
    // The ratio stops at 2, where adding the amount to 1 would give 3.
    EXPECT_DOUBLE_EQ(2.0, image.GetLightRatio());
    image.ClearEffects();
    EXPECT_FALSE(image.HasColorEffects());
}

TEST(GraphicsResources, ApplyImageEffectsTintsAndDarkens) {
    void* bits = nullptr;
    HBITMAP bmp = CVizoDrawManager::CreateBitmap32(CSize(2, 2), &bits);
    ASSERT_NE(nullptr, bmp);
    // Sets every byte of the four pixels, alpha included, to the same value, which makes them
    // grey. It runs again before each effect because the effects change the bitmap in place.
    auto fill = [&] { std::memset(bits, 0xC0, 2 * 2 * 4); };
    auto pixel = [&] { return static_cast<const BYTE*>(bits); };  // B, G, R, A

    EXPECT_FALSE(CVizoGraphicsManager::ApplyImageEffects(CVizoImage(), bmp)) << "no source";
    EXPECT_FALSE(CVizoGraphicsManager::ApplyImageEffects(CVizoImage(1), nullptr));
    fill();
    // An image without effects must report FALSE and leave the pixels as they were, which the next
    // line checks.
    EXPECT_FALSE(CVizoGraphicsManager::ApplyImageEffects(CVizoImage(1), bmp)) << "no effect to apply";
    EXPECT_EQ(0xC0, pixel()[0]);

    CVizoImage dark(1);
    dark.MakeDarker(0.5);
    fill();
    EXPECT_TRUE(CVizoGraphicsManager::ApplyImageEffects(dark, bmp));
    // Index 2 is the red byte of the first pixel.
    EXPECT_LT(pixel()[2], 0xC0);

    CVizoImage tinted(1);
    tinted.SetColorTheme(CVizoColor(1, 0, 0, 1));
    fill();
    EXPECT_TRUE(CVizoGraphicsManager::ApplyImageEffects(tinted, bmp));
    // Red and blue start out equal, so any difference between them comes from the tint.
    EXPECT_GT(pixel()[2], pixel()[0]) << "red now outweighs blue";
    ::DeleteObject(bmp);
}

TEST(GraphicsResources, TextFormatSizesFontsAndLocales) {
    CVizoTextFormat format(L"Tahoma", 10.0f);
    // Scaling works from the base size and not from the current one: a factor of 2 gives 20, and a
    // factor of 1 then gives 10 again.
    format.Scale(2);
    EXPECT_FLOAT_EQ(20.0f, format.GetFontSize());
    EXPECT_FLOAT_EQ(10.0f, format.GetFontBaseSize());
    format.Scale(1);
    EXPECT_FLOAT_EQ(10.0f, format.GetFontSize());
    CVizoTextFormat scaled(L"Tahoma", 15.0f, 400, 0, nullptr, 1.5);
    // The size passed in already includes the scale, so the base is 15 / 1.5 = 10.
    EXPECT_FLOAT_EQ(10.0f, scaled.GetFontBaseSize());

    LOGFONTW lf = {};
    lf.lfHeight = -12;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 136;
    std::wcscpy(lf.lfFaceName, L"Arial");
    CVizoTextFormat fromLf(lf);
    // A LOGFONT has no locale, so it is derived from character set 136.
    EXPECT_EQ(CString(L"zh-TW"), fromLf.GetFontLocale());
    // The negative height is kept with its sign, so exporting the font again gives the same -12.
    EXPECT_FLOAT_EQ(-12.0f, fromLf.GetFontSize());
    EXPECT_EQ(CVizoTextFormat::StyleItalic, fromLf.GetFontStyle());
    fromLf.SetDrawingAngle(45);
    // Left uninitialised on purpose of the check: the export has to fill in each field read below.
    LOGFONTW out;
    fromLf.ExportToLogFont(out);
    EXPECT_EQ(-12, out.lfHeight);
    // LOGFONT counts the escapement in tenths of a degree, so 45 becomes 450.
    EXPECT_EQ(450, out.lfEscapement);
    EXPECT_EQ(136, out.lfCharSet);
    EXPECT_EQ(0, std::wcscmp(L"Arial", out.lfFaceName));
    EXPECT_TRUE(fromLf.IsRebuildNeeded()) << "GDI fonts carry the angle";

    struct Case {
        const wchar_t* locale;
        int charSet;
    } cases[] = {
        {L"zh-TW", 136}, {L"sr-Latn-RS", 238}, {L"xx", 1},       {L"", 1},        {L" ZH-cn ", 134}, {L"az-Cyrl-AZ", 204},
        {L"sah-RU", 204}, {L"ja-JP", 128},     {L"en-GB", 0},     {L"ru-RU", 204}, {L"fil-PH", 0},    {L"iu-Latn-CA", 0},
    };
    // Case and outer blanks do not matter, as " ZH-cn " shows. The script part can decide, as in
    // az-Cyrl-AZ, while an unknown or empty locale gives 1, the default character set.
    for (const Case& c : cases) {
        CVizoTextFormat f(L"Arial", 9.0f, 400, 0, c.locale);
        EXPECT_EQ(c.charSet, f.GetCharSet()) << CString(c.locale).GetString();
    }
    EXPECT_EQ(CString(L"ru-RU"), CVizoTextFormat::LocaleFromCharSet(204));
    // Set 2 is the symbol set, which belongs to no language, so there is no locale to return.
    EXPECT_TRUE(CVizoTextFormat::LocaleFromCharSet(2).IsEmpty());
}

TEST(GraphicsResources, StrokeStyleCopiesItsDashes) {
    CVizoStrokeStyle dashed;
    // The two styles differ only in their dash arrays, so a copy that compares just the other
    // fields would see no change.
    dashed.SetDashes({4.0f, 2.0f});
    CVizoStrokeStyle other;
    other.SetDashes({1.0f});
    other.CopyFrom(dashed);
    EXPECT_EQ(dashed.GetDashes(), other.GetDashes()) << "equal scalars must not skip the dash array";
    EXPECT_TRUE(CVizoStrokeStyle().IsDefault());
    EXPECT_FALSE(dashed.IsDefault());

    CRecordingGraphicsManager m;
    m.CreateStrokeStyle(dashed);
    dashed.SetLineJoin(CVizoStrokeStyle::JoinRound);
    // A new line join drops the native and also takes the style off the registry, unlike
    // ResetNative on an image, which stays listed.
    EXPECT_EQ(nullptr, dashed.GetNative());
    EXPECT_FALSE(m.HasResource(&dashed));
}

}  // namespace
