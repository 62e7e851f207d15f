// Tag text format: read every value kind, write what was read, read it again.
#include "../FuzzEntry.h"

#include "CodePage.h"
#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoControlRenderer.h"
#include "VizoImage.h"
#include "VizoSize.h"
#include "VizoStrokeStyle.h"
#include "VizoTagManager.h"
#include "VizoTextFormat.h"
#include "VizoToolBarImages.h"
#include "VizoToolTipParams.h"

#include <cstdlib>
#include <vector>

namespace {

using TM = CVizoTagManager;

CString WideText(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 1u << 20)
        return CString();
    const char* bytes = reinterpret_cast<const char*>(data);
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(n) + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(size), wide.data(), n);
    return CString(wide.data());  // texts reach the format as C strings
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    const CString text = WideText(data, size);

    // Entities: decoding what was encoded gives the text back.
    Check(TM::DecodeEntities(TM::EncodeEntities(text)) == text);
    TM::DecodeEntities(text);

    TM tm(text);
    CString str;
    tm.ReadString(L"TEXT", str);
    tm.ExtractTag(L"QUOTED", str, TRUE);
    BOOL b = FALSE;
    tm.ReadBool(L"BOOL", b);
    int n = 0;
    tm.ReadInt(L"INT", n);
    UINT u = 0;
    tm.ReadUInt(L"UINT", u);
    double d = 0;
    tm.ReadDouble(L"DOUBLE", d);
    CVizoToolTipParams params;
    tm.ReadToolTipParams(L"TOOLTIP", params);

    COLORREF clr = 0;
    if (tm.ReadColor(L"COLOR", clr)) {
        // Written as red, green, blue, which reads back as the same three bytes.
        COLORREF again = 0;
        TM back(TM::WriteColor(L"C", clr, clr ^ 1));
        Check(back.ReadColor(L"C", again) && again == (clr & 0xFFFFFF));
    }
    RECT rc{};
    if (tm.ReadRect(L"RECT", rc)) {
        TM back(TM::WriteRect(L"R", rc, RECT{rc.left == 0 ? 1 : 0, 0, 0, 0}));
        RECT again{};
        Check(back.ReadRect(L"R", again) && SameRect(rc, again));
    }
    SIZE sz{};
    if (tm.ReadSize(L"SIZE", sz)) {
        TM back(TM::WriteSize(L"S", sz, SIZE{sz.cx == 0 ? 1 : 0, 0}));
        SIZE again{};
        Check(back.ReadSize(L"S", again) && again.cx == sz.cx && again.cy == sz.cy);
    }
    POINT pt{};
    tm.ReadPoint(L"POINT", pt);

    // Drawing resources: what was read writes out and reads back the same.
    CVizoColor color;
    tm.ReadColor(L"COLOR", color);
    CVizoSize dsize;
    tm.ReadSize(L"DSIZE", dsize);
    CVizoBrush brush;
    if (tm.ReadBrush(L"BRUSH", brush)) {
        CString out;
        TM::WriteBrush(out, L"B", brush, TRUE);
        TM back(out);
        CVizoBrush again;
        Check(back.ReadBrush(L"B", again) && again.GetGradientType() == brush.GetGradientType());
    }
    CVizoStrokeStyle stroke;
    if (tm.ReadStrokeStyle(L"STROKE", stroke)) {
        CString out;
        TM::WriteStrokeStyle(out, L"S", stroke, TRUE);
        TM back(out);
        CVizoStrokeStyle again;
        Check(back.ReadStrokeStyle(L"S", again) && again.GetDashStyle() == stroke.GetDashStyle() &&
              again.GetStartCap() == stroke.GetStartCap());
    }
    CVizoTextFormat font;
    if (tm.ReadTextFormat(L"FONT", font)) {
        CString out;
        TM::WriteTextFormat(out, L"F", font);
        TM back(out);
        // "%f" can round a tiny size to 0, which is no text format.
        CVizoTextFormat again;
        if (back.ReadTextFormat(L"F", again) && font.GetFontFamily().Find(L'<') < 0)
            Check(again.GetFontWeight() == font.GetFontWeight() && again.GetFontFamily() == font.GetFontFamily());
    }
    // Skins and image lists: an accepted record has an image rectangle; the
    // named images do not exist, so nothing is loaded.
    CVizoControlRendererParams skin(L"NO_SUCH_IMAGE", CRect(), CRect());
    if (tm.ReadControlRendererParams(L"SKIN", skin))
        Check(!skin.m_rectImage.IsRectEmpty() && skin.m_strBmpResID == L"NO_SUCH_IMAGE");
    CVizoControlRenderer renderer;
    Check(!tm.ReadControlRenderer(L"RENDERER", renderer, L"NO_SUCH_IMAGE") && !renderer.IsValid());
    CVizoToolBarImages images;
    if (tm.ReadToolBarImages(L"IMAGES", images, L"NO_SUCH_IMAGE"))
        Check(images.GetCount() == 0);
    CString imageText;
    if (tm.ExtractTag(L"IMAGE", imageText)) {
        CVizoImage image;
        TM::ParseImage(imageText, image);
        TM::FormatImage(image);
    }

    // Whole-text strings survive a write and a read when the reader's
    // trimming has nothing to take.
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed == text) {
        TM back(TM::WriteString(L"S", text, TRUE));
        CString again;
        Check(back.ReadString(L"S", again) && again == text);
    }

    // Whatever is left, wrapped in a block, comes out of it again.
    const CString rest = tm.GetBuffer();
    if (rest.Find(L"BLOCK>") < 0) {
        CString block;
        TM::WriteTagBlock(block, L"BLOCK", rest, TRUE);
        TM blocks(block);
        CString content;
        Check(blocks.ExtractTag(L"BLOCK", content) && blocks.GetBuffer().IsEmpty());
    }
    return 0;
}
