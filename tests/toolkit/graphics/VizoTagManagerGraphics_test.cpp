/*
 * Checks how CVizoTagManager writes drawing values as tagged text and reads them back: colours,
 * sizes, brushes, stroke styles, text formats and images. The static Parse functions take the text
 * inside a tag, the Write functions put a named tag around a value, and a manager built on a text
 * finds values by tag name. The round trips chain these steps. Target objects are often reused, so
 * that a value left over from an earlier read would show.
 */
#include "VizoTagManager.h"

#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoImage.h"
#include "VizoSize.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include <gtest/gtest.h>

using TM = CVizoTagManager;

TEST(TagManagerGraphics, ColoursWithAlpha)
{
    // Starting from an alpha of 0.25 lets the check below show that three parts set alpha to 1 and
    // do not leave it alone.
    CVizoColor color(0.5, 0.5, 0.5, 0.25);
    EXPECT_TRUE(TM::ParseColor(L"255, 0, 51", color));
    EXPECT_DOUBLE_EQ(1.0, color.red);
    // Components are written from 0 to 255, so 51 reads as 51 / 255 = 0.2.
    EXPECT_DOUBLE_EQ(0.2, color.blue);
    EXPECT_DOUBLE_EQ(1.0, color.alpha);
    EXPECT_TRUE(TM::ParseColor(L"<R>300</R><G>-4</G><B>0</B><A>51</A>", color));
    EXPECT_DOUBLE_EQ(1.0, color.red);  // clamped
    EXPECT_DOUBLE_EQ(0.0, color.green);
    EXPECT_DOUBLE_EQ(0.2, color.alpha);
    EXPECT_TRUE(TM::ParseColor(L"1, 2, 3, 4, 5", color));
    EXPECT_DOUBLE_EQ(1.0, color.alpha);  // alpha only from exactly four parts
    EXPECT_FALSE(TM::ParseColor(L"16711680", color));  // one number is not a drawing colour
    EXPECT_DOUBLE_EQ(1.0, color.alpha);

    // Translation never applies to drawing colours.
    TM::m_clrBase = RGB(255, 0, 0);
    TM::m_clrTarget = RGB(0, 0, 255);
    EXPECT_TRUE(TM::ParseColor(L"255, 0, 0", color));
    EXPECT_DOUBLE_EQ(1.0, color.red);
    // These are static and outlive the test, so the pair is set back to -1 to keep the translation
    // out of later tests.
    TM::m_clrBase = TM::m_clrTarget = static_cast<COLORREF>(-1);

    EXPECT_EQ(CString(L"<C>255, 0, 51</C>"), TM::WriteColor(L"C", CVizoColor(1, 0, 0.2)));
    // The fourth part is written only when alpha is not 1. Here 0.5 * 255 = 127.5 is rounded up to
    // 128.
    EXPECT_EQ(CString(L"<C>255, 0, 51, 128</C>"), TM::WriteColor(L"C", CVizoColor(1, 0, 0.2, 0.5)));
    // A value equal to the given default writes nothing, so a reader has to start from the same
    // default.
    EXPECT_TRUE(TM::WriteColor(L"C", CVizoColor(1, 0, 0), CVizoColor(1, 0, 0)).IsEmpty());

    TM tm(TM::WriteColor(L"C", CVizoColor(0.2, 0.4, 0.6, 0.8)));
    CVizoColor back;
    ASSERT_TRUE(tm.ReadColor(L"C", back));
    // 0.4 and 0.8 correspond to exactly 102 and 204, so nothing is lost in the text and the
    // tolerance can be tight.
    EXPECT_NEAR(0.4, back.green, 1e-9);
    EXPECT_NEAR(0.8, back.alpha, 1e-9);
}

TEST(TagManagerGraphics, DoubleSizes)
{
    CVizoSize size(1, 1);
    // One number is not enough for a size, as with a colour.
    EXPECT_FALSE(TM::ParseSize(L"5", size));
    EXPECT_TRUE(TM::ParseSize(L"<WIDTH>2.5</WIDTH><HEIGHT>4</HEIGHT>", size));
    EXPECT_DOUBLE_EQ(2.5, size.cx);
    const CString written = TM::WriteSize(L"S", CVizoSize(16.25, 8), CVizoSize());
    EXPECT_EQ(CString(L"<S>16.250000, 8.000000</S>"), written);
    TM tm(written);
    ASSERT_TRUE(tm.ReadSize(L"S", size));
    EXPECT_DOUBLE_EQ(16.25, size.cx);
}

TEST(TagManagerGraphics, BrushesRoundTrip)
{
    const CVizoBrush gradient(CVizoColor(1, 0, 0), CVizoColor(0, 0, 1, 0.5), 3, 0.8);
    CString doc;
    TM::WriteBrush(doc, L"BRUSH", gradient);
    EXPECT_NE(-1, doc.Find(L"<TYPE>3</TYPE>"));
    EXPECT_NE(-1, doc.Find(L"<OPACITY>204</OPACITY>"));

    const CVizoBrush solid(CVizoColor(0, 1, 0));
    // WriteBrush appends to the text, so both brushes end up in one document and are found by
    // their tag names.
    TM::WriteBrush(doc, L"SOLID", solid);
    CString none;
    TM::WriteBrush(none, L"EMPTY", CVizoBrush());
    EXPECT_TRUE(none.IsEmpty());

    TM tm(doc);
    CVizoBrush read;
    ASSERT_TRUE(tm.ReadBrush(L"BRUSH", read));
    EXPECT_EQ(3, read.GetGradientType());
    EXPECT_NEAR(0.8, read.GetOpacity(), 1e-9);
    EXPECT_EQ(CVizoColor(1, 0, 0), read.GetColor());
    // An alpha of 0.5 comes back as 128 / 255, about 0.502, hence the wide tolerance.
    EXPECT_NEAR(0.5, read.GetGradientColor().alpha, 0.01);
    // The same brush is read into again: gradient type 3 and opacity 0.8 from the first read must
    // give way to 0 and 1.
    ASSERT_TRUE(tm.ReadBrush(L"SOLID", read));
    EXPECT_EQ(0, read.GetGradientType());
    EXPECT_EQ(CVizoColor(0, 1, 0), read.GetColor());
    EXPECT_DOUBLE_EQ(1.0, read.GetOpacity());

    // Type clamped to the gradient kinds.
    ASSERT_TRUE(TM::ParseBrush(L"<TYPE>99</TYPE><COLORS><COLOR>1, 2, 3</COLOR></COLORS>", read));
    // 18 is the highest type accepted, so 99 ends there.
    EXPECT_EQ(18, read.GetGradientType());
}

TEST(TagManagerGraphics, StrokeStylesRoundTrip)
{
    // A default style formats to nothing, in line with the empty brush above.
    EXPECT_TRUE(TM::FormatStrokeStyle(CVizoStrokeStyle()).IsEmpty());
    const CVizoStrokeStyle style(2, 1, 3, 2, 4.0f, 1, 0.5f);
    CString doc;
    TM::WriteStrokeStyle(doc, L"STROKE", style);
    EXPECT_EQ(doc, TM::WriteStrokeStyle(L"STROKE", style));
    TM tm(doc);
    CVizoStrokeStyle read;
    ASSERT_TRUE(tm.ReadStrokeStyle(L"STROKE", read));
    EXPECT_TRUE(read.IsEqual(style));

    // The style still holds the miter limit of 4 from the round trip. Parsing puts a missing tag
    // back to its default of 10 and does not keep the old value.
    ASSERT_TRUE(TM::ParseStrokeStyle(L"<ENDCAP>1</ENDCAP>", read));
    EXPECT_EQ(1, read.GetEndCap());
    EXPECT_FLOAT_EQ(10.0f, read.GetMiterLimit());  // missing: the default
}

TEST(TagManagerGraphics, TextFormats)
{
    CVizoTextFormat format;
    format.Create(L"Segoe UI", 12.5f, 700, CVizoTextFormat::StyleItalic);
    format.SetTextAlignment(CVizoTextFormat::AlignCenter);
    format.SetUnderline(TRUE);
    CString doc;
    TM::WriteTextFormat(doc, L"FONT", format);
    TM tm(doc);
    CVizoTextFormat read;
    ASSERT_TRUE(tm.ReadTextFormat(L"FONT", read));
    EXPECT_EQ(CString(L"Segoe UI"), read.GetFontFamily());
    EXPECT_FLOAT_EQ(12.5f, read.GetFontSize());
    EXPECT_EQ(700, read.GetFontWeight());
    EXPECT_EQ(CVizoTextFormat::StyleItalic, read.GetFontStyle());
    EXPECT_EQ(CVizoTextFormat::AlignCenter, read.GetTextAlignment());
    EXPECT_TRUE(read.IsUnderline());

    ASSERT_TRUE(TM::ParseTextFormat(L"<FAMILY>Arial</FAMILY><SIZE>9</SIZE><STYLE>7</STYLE>", read));
    // The 700 read before is not kept: a missing weight counts as too low and is raised to 100. A
    // style of 7 is lowered to 2 in the same way.
    EXPECT_EQ(100, read.GetFontWeight());  // no weight: the lower clamp
    EXPECT_EQ(2, read.GetFontStyle());
    // A format needs both a family and a size above 0. The failed calls do not clear the object,
    // which still names Arial afterwards.
    EXPECT_FALSE(TM::ParseTextFormat(L"<FAMILY>Arial</FAMILY><SIZE>0</SIZE>", read));
    EXPECT_FALSE(TM::ParseTextFormat(L"<SIZE>9</SIZE>", read));
    EXPECT_EQ(CString(L"Arial"), read.GetFontFamily());
    EXPECT_TRUE(TM::FormatTextFormat(CVizoTextFormat()).IsEmpty());
}

TEST(TagManagerGraphics, Images)
{
    CVizoImage image;
    EXPECT_FALSE(TM::ParseImage(L"<MAPTO3D>TRUE</MAPTO3D>", image));  // neither id nor path
    // The path is unescaped on reading and escaped again on writing, so "&" in a file name
    // survives the tagged text.
    ASSERT_TRUE(TM::ParseImage(L"<PATH>a&amp;b.png</PATH><LIGHT_RATIO>1.5</LIGHT_RATIO>", image));
    EXPECT_EQ(CString(L"a&b.png"), image.GetPath());
    const CString text = TM::FormatImage(image);
    EXPECT_NE(-1, text.Find(L"<PATH>a&amp;b.png</PATH>"));
    // A resource id alone is a sufficient source, with no path in the text.
    EXPECT_TRUE(TM::ParseImage(L"<RESOURCE_ID>101</RESOURCE_ID>", image));
    EXPECT_FALSE(image.IsSourceEmpty());
}
