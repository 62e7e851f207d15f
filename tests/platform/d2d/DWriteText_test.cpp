// DirectWrite on Pango: metrics, alignment, wrapping, trimming, line
// spacing, decorations, and text drawn by a render target.
#include "D2DTestUtil.h"

#include "../../support/PngFiles.h"

#include <string>
#include <vector>

namespace {

ComPtr<IDWriteFactory> Write()
{
    IUnknown* u = nullptr;
    EXPECT_EQ(DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, IID_IDWriteFactory, &u), S_OK);
    // The create function hands back an IUnknown; the downcast holds because IID_IDWriteFactory
    // was the interface asked for.
    return ComPtr<IDWriteFactory>(static_cast<IDWriteFactory*>(u), false);
}

// Each call makes a new format, so settings changed on one do not reach another. The size is in
// DIPs.
ComPtr<IDWriteTextFormat> Format(IDWriteFactory* w, float size = 16)
{
    IDWriteTextFormat* f = nullptr;
    EXPECT_EQ(w->CreateTextFormat(L"Arial", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, size, L"en-us",
                                  &f),
              S_OK);
    return ComPtr<IDWriteTextFormat>(f, false);
}

DWRITE_TEXT_METRICS Metrics(IDWriteFactory* w, IDWriteTextFormat* f, const std::wstring& text, float maxW, float maxH)
{
    // The layout takes its settings from the format when it is created, so alignment, wrapping and
    // spacing have to be set on f before this helper is called. The metrics are returned by value,
    // and the layout is gone afterwards.
    IDWriteTextLayout* l = nullptr;
    EXPECT_EQ(w->CreateTextLayout(text.c_str(), static_cast<UINT32>(text.size()), f, maxW, maxH, &l), S_OK);
    DWRITE_TEXT_METRICS m{};
    EXPECT_EQ(l->GetMetrics(&m), S_OK);
    l->Release();
    return m;
}

} // namespace

TEST(DWriteText, MetricsIgnoreTrailingSpaceAndAlignWithoutWrapping)
{
    auto w = Write();
    auto f = Format(w.Get());
    // A box without limits gives the word's natural size, which the alignment cases below subtract
    // from their own box.
    const DWRITE_TEXT_METRICS word = Metrics(w.Get(), f.Get(), L"Word", FLT_MAX, FLT_MAX);
    const DWRITE_TEXT_METRICS spaced = Metrics(w.Get(), f.Get(), L"Word ", FLT_MAX, FLT_MAX);
    EXPECT_GT(word.width, 20);
    // The trailing space counts only in widthIncludingTrailingWhitespace; the plain width has to
    // stay that of the bare word.
    EXPECT_FLOAT_EQ(spaced.width, word.width);
    EXPECT_GT(spaced.widthIncludingTrailingWhitespace, word.width);
    EXPECT_NEAR(word.height, 18.4, 1.5) << "Arial's line at 16 DIPs";
    EXPECT_EQ(word.lineCount, 1u);

    // Without wrapping the text keeps one line and stands where the alignments put it.
    struct CASE {
        DWRITE_TEXT_ALIGNMENT h;
        DWRITE_PARAGRAPH_ALIGNMENT v;
        // For a word 36 wide and 18 high in the 200 by 100 box, centring would give left (200 -
        // 36) * 0.5 = 82 and top (100 - 18) * 0.5 = 41.
        float left, top; // as fractions of the room left over
    } cases[] = {{DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR, 0, 0},
                 {DWRITE_TEXT_ALIGNMENT_TRAILING, DWRITE_PARAGRAPH_ALIGNMENT_FAR, 1, 1},
                 {DWRITE_TEXT_ALIGNMENT_CENTER, DWRITE_PARAGRAPH_ALIGNMENT_CENTER, 0.5f, 0.5f}};
    for (const CASE& c : cases) {
        // The same format is altered in place; each case sets both alignments again, so nothing
        // carries over from the case before.
        f->SetTextAlignment(c.h);
        f->SetParagraphAlignment(c.v);
        f->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
        const DWRITE_TEXT_METRICS m = Metrics(w.Get(), f.Get(), L"Word", 200, 100);
        EXPECT_NEAR(m.left, (200 - word.widthIncludingTrailingWhitespace) * c.left, 0.5) << c.h;
        EXPECT_NEAR(m.top, (100 - word.height) * c.top, 0.5) << c.v;
    }
}

TEST(DWriteText, WrappingTrimmingAndUniformSpacing)
{
    auto w = Write();
    auto f = Format(w.Get());
    const std::wstring text = L"one two three four five six seven eight nine ten";
    const DWRITE_TEXT_METRICS wrapped = Metrics(w.Get(), f.Get(), text, 80, FLT_MAX);
    EXPECT_GT(wrapped.lineCount, 3u);
    // The half DIP allows for rounding in the measured width.
    EXPECT_LE(wrapped.width, 80.5f);

    // This setting stays on f for the trimming part below. With wrapping on, the text would break
    // into lines that fit 80 DIPs, and no line would need trimming.
    f->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
    EXPECT_EQ(Metrics(w.Get(), f.Get(), text, 80, FLT_MAX).lineCount, 1u);

    // Character trimming with the ellipsis sign cuts the line to the width.
    IDWriteInlineObject* sign = nullptr;
    ASSERT_EQ(w->CreateEllipsisTrimmingSign(f.Get(), &sign), S_OK);
    const DWRITE_TRIMMING trimming{DWRITE_TRIMMING_GRANULARITY_CHARACTER, 0, 0};
    ASSERT_EQ(f->SetTrimming(&trimming, sign), S_OK);
    IDWriteTextLayout* l = nullptr;
    ASSERT_EQ(w->CreateTextLayout(text.c_str(), static_cast<UINT32>(text.size()), f.Get(), 80, 40, &l), S_OK);
    DWRITE_TEXT_METRICS m{};
    l->GetMetrics(&m);
    EXPECT_LE(m.widthIncludingTrailingWhitespace, 80.5f);
    DWRITE_LINE_METRICS line{};
    UINT32 count = 0;
    // There is room for one line's metrics, which is enough because f does not wrap; DirectWrite
    // reports a too small buffer when a layout has more lines.
    ASSERT_EQ(l->GetLineMetrics(&line, 1, &count), S_OK);
    EXPECT_TRUE(line.isTrimmed);
    l->Release();
    sign->Release();

    // Uniform spacing: every line as high as asked.
    auto g = Format(w.Get());
    // 30 is the line height and 24 the distance from a line's top to its baseline. Three lines
    // give 3 * 30 = 90, whatever the font's own height is.
    ASSERT_EQ(g->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, 30, 24), S_OK);
    // The width is unlimited, so the three lines come from the newlines alone.
    const DWRITE_TEXT_METRICS spaced = Metrics(w.Get(), g.Get(), L"a\nb\nc", FLT_MAX, FLT_MAX);
    EXPECT_EQ(spaced.lineCount, 3u);
    EXPECT_FLOAT_EQ(spaced.height, 90);
    EXPECT_EQ(g->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, -1, 0), E_INVALIDARG);

    IDWriteTextFormat* bad = nullptr;
    // A font size of zero is refused as an invalid argument, as the negative line spacing is
    // above.
    EXPECT_EQ(w->CreateTextFormat(L"Arial", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, 0, L"", &bad),
              E_INVALIDARG);
}

TEST(DWriteText, TargetDrawsTextWithDecorationsInsideItsRectangle)
{
    auto w = Write();
    auto f = Format(w.Get(), 20);
    auto factory = TestFactory();
    // Both dibs start as all zeros, fully transparent. Black premultiplied ink changes nothing but
    // the alpha byte, so alpha alone measures the ink below.
    TestDib plain(120, 40), decorated(120, 40);
    for (TestDib* dib : {&plain, &decorated}) {
        auto t = TestTarget(factory.Get(), *dib);
        auto black = Solid(t.Get(), 0, 0, 0);
        t->BeginDraw();
        if (dib == &plain) {
            t->DrawText(L"Hxxxxx", 6, f.Get(), D2D1::RectF(10, 5, 110, 35), black.Get());
        } else {
            IDWriteTextLayout* l = nullptr;
            // The 100 by 30 box at (10, 5) matches the rectangle from (10, 5) to (110, 35) in the
            // other branch. The letters land in the same place, and the extra ink is the
            // decorations.
            ASSERT_EQ(w->CreateTextLayout(L"Hxxxxx", 6, f.Get(), 100, 30, &l), S_OK);
            l->SetUnderline(TRUE, DWRITE_TEXT_RANGE{0, 6});
            l->SetStrikethrough(TRUE, DWRITE_TEXT_RANGE{0, 6});
            t->DrawTextLayout(D2D1::Point2F(10, 5), l, black.Get());
            l->Release();
        }
        ASSERT_EQ(t->EndDraw(), S_OK);
    }
    // Ink starts at the rectangle's left edge and stays inside it.
    int inkLeft = 120, rowsWithInk = 0, decoratedRows = 0;
    for (int y = 0; y < 40; ++y) {
        int plainRow = 0, plainSum = 0, decoSum = 0;
        for (int x = 0; x < 120; ++x) {
            // Only pixels more than half covered count as ink, so a faint anti-aliased fringe does
            // not move the left edge.
            if (plain.A(x, y) > 128) {
                inkLeft = std::min(inkLeft, x);
                ++plainRow;
            }
            // Sums are kept per row because the rules are horizontal. The threshold below is 25
            // solid pixels, 6375; a 70 pixel rule split evenly over two rows adds up to 35 * 255 =
            // 8925 to each, less where letters already cover it.
            plainSum += plain.A(x, y);
            decoSum += decorated.A(x, y);
        }
        rowsWithInk += plainRow > 0;
        // A rule across the run (about 70 px) adds far more ink to its rows,
        // even split over two rows by anti-aliasing.
        decoratedRows += decoSum - plainSum > 25 * 255;
    }
    EXPECT_GE(inkLeft, 10);
    // Three pixels of slack leave room for the blank margin in front of the H and for
    // anti-aliasing.
    EXPECT_LE(inkLeft, 13);
    EXPECT_GT(rowsWithInk, 10);
    EXPECT_GE(decoratedRows, 2) << "underline and strikethrough rows";
    // The pictures are written only after a failed check, so that the two renderings can be
    // compared by eye.
    if (HasFailure()) {
        WriteBgraPng("/tmp/d2d_text_plain.png", plain.cx, plain.cy, std::vector<std::uint32_t>(plain.bits, plain.bits + plain.cx * plain.cy));
        WriteBgraPng("/tmp/d2d_text_decorated.png", decorated.cx, decorated.cy,
                     std::vector<std::uint32_t>(decorated.bits, decorated.bits + decorated.cx * decorated.cy));
    }
}

// Drawn texts share built layouts: a layout must never be reused once the
// format, the box or the text differs, or labels keep a stale look.
TEST(DWriteText, RepeatedDrawTextFollowsEachChangeOfFormatBoxAndText)
{
    auto w = Write();
    auto f = Format(w.Get(), 20);
    auto factory = TestFactory();
    struct CASE {
        const wchar_t* text;
        DWRITE_TEXT_ALIGNMENT align;
        DWRITE_PARAGRAPH_ALIGNMENT paragraph;
        DWRITE_FONT_WEIGHT weight;
        // Each row changes one thing from the row before: alignment, paragraph alignment, weight,
        // right edge, then text. The last row returns to the first, so a layout kept from the
        // start is asked for again after all the changes.
        float right;
    } cases[] = {{L"42", DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR, DWRITE_FONT_WEIGHT_NORMAL, 110},
                 {L"42", DWRITE_TEXT_ALIGNMENT_TRAILING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR, DWRITE_FONT_WEIGHT_NORMAL, 110},
                 {L"42", DWRITE_TEXT_ALIGNMENT_TRAILING, DWRITE_PARAGRAPH_ALIGNMENT_FAR, DWRITE_FONT_WEIGHT_NORMAL, 110},
                 {L"42", DWRITE_TEXT_ALIGNMENT_TRAILING, DWRITE_PARAGRAPH_ALIGNMENT_FAR, DWRITE_FONT_WEIGHT_BOLD, 110},
                 {L"42", DWRITE_TEXT_ALIGNMENT_TRAILING, DWRITE_PARAGRAPH_ALIGNMENT_FAR, DWRITE_FONT_WEIGHT_BOLD, 70},
                 {L"43", DWRITE_TEXT_ALIGNMENT_TRAILING, DWRITE_PARAGRAPH_ALIGNMENT_FAR, DWRITE_FONT_WEIGHT_BOLD, 70},
                 {L"42", DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR, DWRITE_FONT_WEIGHT_NORMAL, 110}};
    // The second round repeats every combination once layouts for all of them have been built,
    // which also tests finding an old one again.
    for (int round = 0; round < 2; ++round) {
        for (const CASE& c : cases) {
            IDWriteTextFormat* raw = nullptr;
            ASSERT_EQ(w->CreateTextFormat(L"Arial", nullptr, c.weight, DWRITE_FONT_STYLE_NORMAL, DWRITE_FONT_STRETCH_NORMAL, 20, L"en-us", &raw),
                      S_OK);
            ComPtr<IDWriteTextFormat> weighted(raw, false);
            // The one long-lived format is changed in place, as the graphics layer does.
            IDWriteTextFormat* format = c.weight == DWRITE_FONT_WEIGHT_NORMAL ? f.Get() : weighted.Get();
            format->SetTextAlignment(c.align);
            format->SetParagraphAlignment(c.paragraph);
            const UINT32 n = static_cast<UINT32>(wcslen(c.text));
            // drawn goes through DrawText and may get a shared layout; fresh gets a layout built
            // on the spot and serves as the reference.
            TestDib drawn(120, 60), fresh(120, 60);
            for (TestDib* dib : {&drawn, &fresh}) {
                auto t = TestTarget(factory.Get(), *dib);
                auto black = Solid(t.Get(), 0, 0, 0);
                t->BeginDraw();
                if (dib == &drawn) {
                    t->DrawText(c.text, n, format, D2D1::RectF(10, 5, c.right, 55), black.Get());
                } else {
                    IDWriteTextLayout* l = nullptr;
                    // The box equals the DrawText rectangle less its origin: a right edge of 70
                    // gives a width of 60, and 55 - 5 gives the height of 50.
                    ASSERT_EQ(w->CreateTextLayout(c.text, n, format, c.right - 10, 50, &l), S_OK);
                    t->DrawTextLayout(D2D1::Point2F(10, 5), l, black.Get());
                    l->Release();
                }
                ASSERT_EQ(t->EndDraw(), S_OK);
            }
            int differing = 0, ink = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 120; ++x) {
                    // Pixels are compared exactly, without tolerance, since both paths should lay
                    // out and draw the same glyphs at the same place.
                    differing += drawn.At(x, y) != fresh.At(x, y);
                    ink += fresh.A(x, y) > 128;
                }
            // Two blank pictures would also match, so the reference must show some ink for the
            // comparison to mean anything.
            EXPECT_GT(ink, 20);
            EXPECT_EQ(differing, 0) << "round " << round << ", " << static_cast<int>(c.align) << "/" << static_cast<int>(c.paragraph) << " weight "
                                    << c.weight << " right " << c.right;
        }
    }
}

namespace d2d {
// The layouts DrawText draws with (the layer's internal header needs Cairo).
IDWriteTextLayout* SharedTextLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, FLOAT maxWidth, FLOAT maxHeight);
} // namespace d2d

// A scene of more labels than the old bound of 512 keeps every built
// layout from one repaint to the next.
TEST(DWriteText, SharedLayoutsOfAThousandLabelsSurviveTheNextRepaint)
{
    auto w = Write();
    auto f = Format(w.Get(), 11);
    std::vector<IDWriteTextLayout*> first;
    // The first round builds 1000 layouts with distinct texts; the second asks for the same texts,
    // format and box and expects the same objects.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 1000; ++i) {
            const std::wstring text = L"shared label " + std::to_wstring(i);
            IDWriteTextLayout* l = d2d::SharedTextLayout(text.c_str(), static_cast<UINT32>(text.size()), f.Get(), 80, 20);
            ASSERT_NE(l, nullptr);
            // The first round's are held, so no address comes back by chance.
            if (round == 0) {
                first.push_back(l);
                continue;
            }
            EXPECT_EQ(l, first[static_cast<size_t>(i)]) << i;
            // Each call hands the caller a reference of its own. The second round gives it back at
            // once, and the first round's are given back after the loops.
            l->Release();
        }
    for (IDWriteTextLayout* l : first)
        l->Release();
}
