// The tag manager's readers and writers of drawing resources. They live with
// the resource types in this library (which links the foundation), so the
// foundation does not depend on graphics.
#include "VizoTagManager.h"

#include "Collections.h"
#include "VizoBrush.h"
#include "VizoColor.h"
#include "VizoImage.h"
#include "VizoSize.h"
#include "VizoStrokeStyle.h"
#include "VizoTextFormat.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

using TM = CVizoTagManager;

int IntOf(const CString& item)
{
    // The 0 set here is the answer unless ParseInt stores another number; its result is not looked
    // at, so callers cannot tell bad text from a real 0.
    int n = 0;
    TM::ParseInt(item, n);
    return n;
}

double DoubleOf(const CString& item)
{
    double d = 0;
    TM::ParseDouble(item, d);
    return d;
}

// 0..1 from a 0..255 number; NaN and out-of-range values land inside.
double UnitOf(double value)
{
    // The test is written as value >= 0 because NaN fails every ordered comparison and so takes
    // the 0.0 branch; std::min alone would not catch it.
    return value >= 0 ? std::min(value, 1.0) : 0.0;
}

// Inverse of dividing by 255, used when alpha and opacity are written. 0.5 gives 127.5, which
// rounds to 128 and reads back as about 0.502, so a value can shift slightly on its first trip
// through text and then stays put.
int ByteOf(double unit)
{
    const double v = std::round(unit * 255.0);
    return v >= 0 ? static_cast<int>(std::min(v, 255.0)) : 0;
}

float FloatOf(double value)
{
    // NaN has to go first, since std::clamp would pass it through. The clamp then keeps the cast
    // in range: converting a double beyond the float range is undefined, so 1e300 becomes FLT_MAX.
    if (std::isnan(value))
        return 0.0f;
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// The named sub-elements when all are non-empty, else what is left of the
// text split at "," (the whole rest as one item when there is no comma and
// bSingle is set).
void ReadItems(const CString& strItem, std::initializer_list<const wchar_t*> names, CStringArray& items, BOOL bSingle)
{
    TM tm(strItem);
    CStringArray values;
    bool all = true;
    for (const wchar_t* name : names) {
        CString value;
        // Each name is read even after one was missing, because reading also takes the element out
        // of the text. What remains for the comma split below is then free of the named elements.
        tm.ReadTag(name, value);
        all = all && !value.IsEmpty();
        values.Add(value);
    }
    items.RemoveAll();
    // All or nothing: with WIDTH present and HEIGHT missing, the WIDTH value is dropped and only
    // the remaining text counts.
    if (all) {
        items.Append(values);
        return;
    }
    CString rest(tm.GetBuffer());
    rest.Trim();
    if (!TM::ParseString(rest, L",", items, TRUE, FALSE) && bSingle)
        items.Add(rest);
}

CString Formatted(const wchar_t* format, double a, double b)
{
    CString str;
    str.Format(format, a, b);
    return str;
}

} // namespace

// The Read methods for color, size, brush, stroke style and text format share one pattern: take
// the element out of the buffer, then parse its content. A missing element stops at the && and
// gives FALSE, so the caller's object keeps its value and can be preset with a default. Since the
// element is removed, a second read with the same tag finds the next one.
BOOL CVizoTagManager::ReadColor(LPCTSTR lpszTag, CVizoColor& color)
{
    CString item;
    return ExtractTag(lpszTag, item) && ParseColor(item, color);
}

BOOL CVizoTagManager::ReadSize(LPCTSTR lpszTag, CVizoSize& size)
{
    CString item;
    return ExtractTag(lpszTag, item) && ParseSize(item, size);
}

BOOL CVizoTagManager::ReadBrush(LPCTSTR lpszTag, CVizoBrush& brush)
{
    CString item;
    return ExtractTag(lpszTag, item) && ParseBrush(item, brush);
}

BOOL CVizoTagManager::ReadStrokeStyle(LPCTSTR lpszTag, CVizoStrokeStyle& strokeStyle)
{
    CString item;
    return ExtractTag(lpszTag, item) && ParseStrokeStyle(item, strokeStyle);
}

BOOL CVizoTagManager::ReadTextFormat(LPCTSTR lpszTag, CVizoTextFormat& textFormat)
{
    CString item;
    return ExtractTag(lpszTag, item) && ParseTextFormat(item, textFormat);
}

BOOL CVizoTagManager::ParseColor(const CString& strItem, CVizoColor& color)
{
    CStringArray items;
    {
        // R, G and B give the parts, A (optional) comes last.
        TM tm(strItem);
        CString a, r, g, b;
        tm.ReadTag(L"A", a);
        tm.ReadTag(L"R", r);
        tm.ReadTag(L"G", g);
        tm.ReadTag(L"B", b);
        // The named parts count only when R, G and B are all there; a lone A does not matter.
        // Otherwise the text is taken as a comma list such as "255, 128, 0", the form WriteColor
        // produces.
        if (!r.IsEmpty() && !g.IsEmpty() && !b.IsEmpty()) {
            items.Add(r);
            items.Add(g);
            items.Add(b);
            if (!a.IsEmpty())
                items.Add(a);
        } else {
            CString rest(tm.GetBuffer());
            rest.Trim();
            if (!ParseString(rest, L",", items, TRUE, FALSE))
                items.Add(rest);
        }
    }
    // Fewer than three parts is no color, and the target is left as it was. This also catches the
    // single item added above when the text had no comma.
    if (items.GetSize() < 3)
        return FALSE;
    // "255, 128, 0, 64" gives red 1, green about 0.502, blue 0 and alpha about 0.251. Alpha is
    // taken only when there are exactly four parts and is otherwise 1. A part of 300 would be 1.18
    // and is held at 1.
    color = CVizoColor(UnitOf(IntOf(items[0]) / 255.0), UnitOf(IntOf(items[1]) / 255.0), UnitOf(IntOf(items[2]) / 255.0),
                       items.GetSize() == 4 ? UnitOf(IntOf(items[3]) / 255.0) : 1.0);
    return TRUE;
}

BOOL CVizoTagManager::ParseSize(const CString& strItem, CVizoSize& size)
{
    CStringArray items;
    // Accepts WIDTH and HEIGHT elements or text such as "32, 16". One number alone is not a size,
    // so bSingle is FALSE and the count check below refuses it.
    ReadItems(strItem, {L"WIDTH", L"HEIGHT"}, items, FALSE);
    if (items.GetSize() != 2)
        return FALSE;
    size = CVizoSize(DoubleOf(items[0]), DoubleOf(items[1]));
    return TRUE;
}

// Has no failing path: absent elements fall back to type 0 and opacity 255. The colors are set
// before the texture because SetImage is given the color the brush holds by then.
BOOL CVizoTagManager::ParseBrush(const CString& strItem, CVizoBrush& brush)
{
    TM tm(strItem);
    int type = 0;
    tm.ReadInt(L"TYPE", type);
    // The type comes from text and goes straight into SetColors, so it is held to 0..18 first; a
    // negative value ends as the plain color case.
    type = std::clamp(type, 0, 18);
    int opacityValue = 255;
    tm.ReadInt(L"OPACITY", opacityValue);
    const double opacity = UnitOf(opacityValue / 255.0);

    if (type > 0) {
        CString colors;
        if (tm.ExtractTag(L"COLORS", colors)) {
            TM pair(colors);
            CVizoColor first, second;
            // Both colors carry the same tag. The first read removes its element, so the second
            // finds the other one; the order must match the one FormatBrush writes.
            pair.ReadColor(L"COLOR", first);
            pair.ReadColor(L"COLOR", second);
            brush.SetColors(first, second, type, opacity);
        }
    } else {
        CVizoColor color;
        tm.ReadColor(L"COLOR", color);
        brush.SetColor(color, opacity);
    }
    CString texture;
    if (tm.ExtractTag(L"TEXTURE", texture)) {
        CVizoImage image;
        if (ParseImage(texture, image)) {
            // ParseImage works on its own copy of the text, so the texture string is still whole
            // and WATERMARK can be read from it here.
            TM content(texture);
            BOOL watermark = FALSE;
            content.ReadBool(L"WATERMARK", watermark);
            brush.SetImage(image, brush.GetColor(), watermark);
        }
    }
    return TRUE;
}

BOOL CVizoTagManager::ParseImage(const CString& strItem, CVizoImage& image, int nResourceID)
{
    TM tm(strItem);
    // An ID of -1 means the caller has none and the text may supply it; another value wins over
    // RESOURCE_ID, which is then not read.
    UINT id = nResourceID == -1 ? 0 : static_cast<UINT>(nResourceID);
    if (nResourceID == -1)
        tm.ReadUInt(L"RESOURCE_ID", id);
    CString path;
    tm.ReadString(L"PATH", path);
    // An image needs a source, either a nonzero ID or a path. Returning before any change leaves
    // the caller's image as it was.
    if (id == 0 && path.IsEmpty())
        return FALSE;

    // Starts from the caller's image, so settings the text does not mention carry over from it,
    // and is assigned back only at the end.
    CVizoImage result(image);
    // An ID takes precedence: when both are given, the path is read but not used.
    if (id != 0) {
        CString type;
        tm.ReadTag(L"RESOURCE_TYPE", type);
        result.SetResource(id, type.IsEmpty() ? nullptr : type.GetString());
    } else {
        result.SetPath(path);
    }
    BOOL map3D = FALSE;
    if (tm.ReadBool(L"MAPTO3D", map3D))
        result.SetMapTo3DColors(map3D);
    double ratio = 0;
    // One number covers three effects, each with its own range: 0.5 calls MakeDarker(0.5), 1.5
    // calls MakeLighter(0.5) and 2.5 calls MakePale(0.5). A ratio of zero or less changes nothing,
    // and the boundaries 1 and 2 belong to the lower range.
    if (tm.ReadDouble(L"LIGHT_RATIO", ratio) && ratio > 0) {
        if (ratio <= 1)
            result.MakeDarker(ratio);
        else if (ratio <= 2)
            result.MakeLighter(ratio - 1);
        else
            result.MakePale(ratio - 2);
    }
    CVizoColor theme;
    // A color with all four parts zero stands for no theme and is not applied, just as a zero by
    // zero SIZE_DEST is skipped below.
    if (tm.ReadColor(L"COLOR_THEME", theme) && !(theme.red == 0 && theme.green == 0 && theme.blue == 0 && theme.alpha == 0))
        result.SetColorTheme(theme);
    CVizoSize size;
    if (tm.ReadSize(L"SIZE_DEST", size) && !(size.cx == 0 && size.cy == 0))
        result.SetSize(size);
    image = result;
    return TRUE;
}

BOOL CVizoTagManager::ParseStrokeStyle(const CString& strItem, CVizoStrokeStyle& strokeStyle)
{
    TM tm(strItem);
    // These starting values must agree with the defaults FormatStrokeStyle passes to its writers,
    // because a setting equal to its default is expected to be absent from the text.
    int startCap = 0, endCap = 0, dashCap = 0, lineJoin = 0, dashStyle = 0;
    double miterLimit = 10.0, dashOffset = 0.0;
    tm.ReadInt(L"STARTCAP", startCap);
    tm.ReadInt(L"ENDCAP", endCap);
    tm.ReadInt(L"DASHCAP", dashCap);
    tm.ReadInt(L"LINEJOIN", lineJoin);
    tm.ReadDouble(L"MITERLIMIT", miterLimit);
    tm.ReadInt(L"DASHSTYLE", dashStyle);
    tm.ReadDouble(L"DASHOFFSET", dashOffset);
    // Building through the constructor applies the dot cap rule: DASHSTYLE 2 without a DASHCAP
    // ends with a dash cap of 1, not 0.
    strokeStyle = CVizoStrokeStyle(startCap, endCap, dashCap, lineJoin, FloatOf(miterLimit), dashStyle, FloatOf(dashOffset));
    return TRUE;
}

namespace {

// Font and locale names are written raw: one holding markup or a line break
// would not read back as it was written.
bool IsRawName(const CString& str)
{
    return str.FindOneOf(L"<>\r\n") < 0;
}

} // namespace

BOOL CVizoTagManager::ParseTextFormat(const CString& strItem, CVizoTextFormat& textFormat)
{
    TM tm(strItem);
    CString family;
    double size = 0;
    // Family and size are the two required parts. Without them, or with a family that holds markup
    // or a line break, the target stays untouched. Only a size of exactly 0 is refused, so
    // negative sizes pass.
    if (!tm.ReadTag(L"FAMILY", family) || family.IsEmpty() || !IsRawName(family) || !tm.ReadDouble(L"SIZE", size) ||
        size == 0)
        return FALSE;
    int weight = 0, style = 0;
    tm.ReadInt(L"WEIGHT", weight);
    tm.ReadInt(L"STYLE", style);
    CString locale;
    tm.ReadTag(L"LOCALE", locale);
    // A bad locale is only dropped, while a bad family fails the whole read: the format can do
    // without a locale.
    if (!IsRawName(locale))
        locale.Empty();

    // Everything is gathered in a fresh format and assigned at the end, so settings missing from
    // the text get the defaults and do not keep the target's old values.
    CVizoTextFormat format;
    format.Create(family, FloatOf(size), std::clamp(weight, 100, 900), std::clamp(style, 0, 2),
                  locale.IsEmpty() ? nullptr : locale.GetString());
    int alignHorz = 0, alignVert = 0;
    tm.ReadInt(L"ALIGN_HORZ", alignHorz);
    tm.ReadInt(L"ALIGN_VERT", alignVert);
    format.SetTextAlignment(std::clamp(alignHorz, 0, 2));
    format.SetTextVerticalAlignment(std::clamp(alignVert, 0, 2));
    BOOL underline = FALSE, strikethrough = FALSE, wordWrap = FALSE, clipping = FALSE;
    tm.ReadBool(L"UNDERLINE", underline);
    tm.ReadBool(L"STRIKETHROUGH", strikethrough);
    format.SetUnderline(underline);
    format.SetStrikethrough(strikethrough);
    tm.ReadBool(L"WORD_WRAP", wordWrap);
    tm.ReadBool(L"CLIPPING", clipping);
    format.SetWordWrap(wordWrap);
    format.SetClipText(clipping);
    double angle = 0;
    // Called only when ANGLE is present and finite, because SetDrawingAngle also marks the angle
    // as set.
    if (tm.ReadDouble(L"ANGLE", angle) && std::isfinite(angle))
        format.SetDrawingAngle(angle);
    textFormat = format;
    return TRUE;
}

CString CVizoTagManager::WriteColor(LPCTSTR lpszTag, const CVizoColor& color)
{
    // A COLORREF has no room for alpha, so alpha is written separately as a fourth number, and
    // only when it is not exactly 1.
    const COLORREF rgb = static_cast<COLORREF>(color);
    CString value;
    if (color.alpha == 1.0)
        value.Format(L"%d, %d, %d", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    else
        value.Format(L"%d, %d, %d, %d", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), ByteOf(color.alpha));
    return WriteTag(lpszTag, value);
}

CString CVizoTagManager::WriteColor(LPCTSTR lpszTag, const CVizoColor& color, const CVizoColor& colorDefault)
{
    // Returns empty text for the default color; a reader that starts from the same default then
    // ends with the same color.
    return color == colorDefault ? CString() : WriteColor(lpszTag, color);
}

CString CVizoTagManager::WriteSize(LPCTSTR lpszTag, const CVizoSize& size, const CVizoSize& sizeDefault)
{
    // %f writes six decimals, as in "32.000000, 16.000000", and the comma is what ParseSize splits
    // at.
    return size == sizeDefault ? CString() : WriteTag(lpszTag, Formatted(L"%f, %f", size.cx, size.cy));
}

CString CVizoTagManager::FormatBrush(const CVizoBrush& brush, BOOL bForce)
{
    // A gradient is written even when the brush reports itself empty; bForce writes the plain
    // empty brush too.
    if (!bForce && brush.IsEmpty() && brush.GetGradientType() == 0)
        return CString();
    CString out;
    WriteItem(out, WriteInt(L"TYPE", brush.GetGradientType(), 0));
    if (brush.GetGradientType() > 0) {
        CString colors;
        // The base color goes first and the gradient color second; they share a tag, so only their
        // order tells them apart when read.
        WriteItem(colors, WriteColor(L"COLOR", brush.GetColor()));
        WriteItem(colors, WriteColor(L"COLOR", brush.GetGradientColor()));
        WriteTagBlock(out, L"COLORS", colors);
    } else {
        WriteItem(out, WriteColor(L"COLOR", brush.GetColor()));
    }
    // Compared after conversion to 0..255, so an opacity of 0.999 becomes 255 and counts as the
    // default.
    WriteItem(out, WriteInt(L"OPACITY", ByteOf(brush.GetOpacity()), 255));
    if (brush.HasImage()) {
        CString texture = FormatImage(brush.GetImage(), TRUE, FALSE);
        WriteItem(texture, WriteBool(L"WATERMARK", brush.GetImageMode() != 0, FALSE));
        WriteTagBlock(out, L"TEXTURE", texture);
    }
    return out;
}

CString CVizoTagManager::FormatImage(const CVizoImage& image, BOOL bWriteResourceID, BOOL bForce)
{
    if (!bForce && image.IsSourceEmpty())
        return CString();
    CString out;
    // Callers that pass the ID by another route can leave it out; ParseImage then needs it as
    // nResourceID, or a path in the text.
    if (bWriteResourceID)
        WriteItem(out, WriteUInt(L"RESOURCE_ID", image.GetResourceId(), 0));
    if (image.GetResourceType() != nullptr)
        WriteItem(out, WriteTag(L"RESOURCE_TYPE", CString(image.GetResourceType())));
    WriteItem(out, WriteString(L"PATH", image.GetPath()));
    WriteItem(out, WriteBool(L"MAPTO3D", image.IsMapTo3DColors(), FALSE));
    WriteItem(out, WriteDouble(L"LIGHT_RATIO", image.GetLightRatio(), 1.0));
    WriteItem(out, WriteColor(L"COLOR_THEME", image.GetColorTheme(), CVizoColor()));
    WriteItem(out, WriteSize(L"SIZE_DEST", image.GetRequestedSize(), CVizoSize()));
    return out;
}

CString CVizoTagManager::FormatStrokeStyle(const CVizoStrokeStyle& strokeStyle, BOOL bForce)
{
    if (!bForce && strokeStyle.IsDefault())
        return CString();
    CString out;
    WriteItem(out, WriteInt(L"STARTCAP", strokeStyle.GetStartCap(), 0));
    WriteItem(out, WriteInt(L"ENDCAP", strokeStyle.GetEndCap(), 0));
    WriteItem(out, WriteInt(L"DASHCAP", strokeStyle.GetDashCap(), 0));
    WriteItem(out, WriteInt(L"LINEJOIN", strokeStyle.GetLineJoin(), 0));
    WriteItem(out, WriteDouble(L"MITERLIMIT", strokeStyle.GetMiterLimit(), 10.0));
    WriteItem(out, WriteInt(L"DASHSTYLE", strokeStyle.GetDashStyle(), 0));
    WriteItem(out, WriteDouble(L"DASHOFFSET", strokeStyle.GetDashOffset(), 0.0));
    return out;
}

CString CVizoTagManager::FormatTextFormat(const CVizoTextFormat& textFormat, BOOL)
{
    // The force flag has no name because it changes nothing here: without a family or with size 0,
    // ParseTextFormat would refuse the text anyway.
    if (textFormat.GetFontFamily().IsEmpty() || textFormat.GetFontSize() == 0)
        return CString();
    CString out;
    WriteItem(out, WriteTag(L"FAMILY", textFormat.GetFontFamily()));
    WriteItem(out, WriteDouble(L"SIZE", textFormat.GetFontSize(), 0));
    // The default passed is 0, not the usual 400, so a normal weight is written too. It has to be,
    // since ParseTextFormat would turn a missing weight into 100.
    WriteItem(out, WriteInt(L"WEIGHT", textFormat.GetFontWeight(), 0));
    WriteItem(out, WriteInt(L"STYLE", textFormat.GetFontStyle(), 0));
    if (!textFormat.GetLocale().IsEmpty())
        WriteItem(out, WriteTag(L"LOCALE", textFormat.GetLocale()));
    WriteItem(out, WriteInt(L"ALIGN_HORZ", textFormat.GetTextAlignment(), 0));
    WriteItem(out, WriteInt(L"ALIGN_VERT", textFormat.GetTextVerticalAlignment(), 0));
    WriteItem(out, WriteBool(L"UNDERLINE", textFormat.IsUnderline(), FALSE));
    WriteItem(out, WriteBool(L"STRIKETHROUGH", textFormat.IsStrikethrough(), FALSE));
    WriteItem(out, WriteBool(L"WORD_WRAP", textFormat.IsWordWrap(), FALSE));
    WriteItem(out, WriteBool(L"CLIPPING", textFormat.IsClipText(), FALSE));
    WriteItem(out, WriteDouble(L"ANGLE", textFormat.GetDrawingAngle(), 0.0));
    return out;
}

void CVizoTagManager::WriteBrush(CString& strOut, LPCTSTR lpszTag, const CVizoBrush& brush, BOOL bForce)
{
    // bForce goes to both steps: the formatter uses it to write default content, and WriteTagBlock
    // gets it along with the result.
    WriteTagBlock(strOut, lpszTag, FormatBrush(brush, bForce), bForce);
}

void CVizoTagManager::WriteStrokeStyle(CString& strOut, LPCTSTR lpszTag, const CVizoStrokeStyle& strokeStyle, BOOL bForce)
{
    WriteTagBlock(strOut, lpszTag, FormatStrokeStyle(strokeStyle, bForce), bForce);
}

void CVizoTagManager::WriteTextFormat(CString& strOut, LPCTSTR lpszTag, const CVizoTextFormat& textFormat, BOOL bForce)
{
    WriteTagBlock(strOut, lpszTag, FormatTextFormat(textFormat, bForce), bForce);
}

CString CVizoTagManager::WriteBrush(LPCTSTR lpszTag, const CVizoBrush& brush, BOOL bForce)
{
    // The overloads that return a string start from empty text and call the appending ones, so
    // both forms give the same block.
    CString out;
    WriteBrush(out, lpszTag, brush, bForce);
    return out;
}

CString CVizoTagManager::WriteStrokeStyle(LPCTSTR lpszTag, const CVizoStrokeStyle& strokeStyle, BOOL bForce)
{
    CString out;
    WriteStrokeStyle(out, lpszTag, strokeStyle, bForce);
    return out;
}

CString CVizoTagManager::WriteTextFormat(LPCTSTR lpszTag, const CVizoTextFormat& textFormat, BOOL bForce)
{
    CString out;
    WriteTextFormat(out, lpszTag, textFormat, bForce);
    return out;
}
