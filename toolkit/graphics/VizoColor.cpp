/*
 * Converts, alters and names colours whose channels are doubles. Several changes go through the
 * drawing manager's helpers on 8-bit COLORREF values and come back through SetRGBFrom, so alpha is
 * untouched and the channels land on byte steps. An empty colour passes through the changing
 * methods as it is, except Interpolate, which mixes it like another. The named colours live in one
 * table that BuildNamedColors fills once; the count and index calls trigger that build, whereas
 * ToString uses the table only if it is already there.
 */
#include "VizoColor.h"
#include "VizoDrawManager.h"
#include "VizoDrawingHelpers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace {

// The number has red in the high byte, the reverse of a COLORREF, so it must pass through
// FromRGBHex before use.
struct NamedColorEntry {
    const wchar_t* name;
    DWORD rrggbb;
};

// CSS/SVG colour keywords in the order the colour pickers show them. Fuchsia
// and Aqua are one step off so that they stay apart from Magenta and Cyan.
constexpr NamedColorEntry kNamedColors[] = {
    {L"Black", 0x000000}, {L"MidnightBlue", 0x191970}, {L"Indigo", 0x4B0082}, {L"Purple", 0x800080},
    {L"Maroon", 0x800000}, {L"Brown", 0xA52A2A}, {L"RosyBrown", 0xBC8F8F}, {L"DarkKhaki", 0xBDB76B},
    {L"SeaGreen", 0x2E8B57}, {L"DarkGreen", 0x006400}, {L"SlateGray", 0x708090}, {L"DarkCyan", 0x008B8B},
    {L"DeepPink", 0xFF1493}, {L"MediumVioletRed", 0xC71585}, {L"DarkSlateGray", 0x2F4F4F}, {L"Navy", 0x000080},
    {L"DarkSlateBlue", 0x483D8B}, {L"DarkMagenta", 0x8B008B}, {L"DarkRed", 0x8B0000}, {L"Firebrick", 0xB22222},
    {L"BurlyWood", 0xDEB887}, {L"Khaki", 0xF0E68C}, {L"MediumSeaGreen", 0x3CB371}, {L"Teal", 0x008080},
    {L"LightSlateGray", 0x778899}, {L"LightSeaGreen", 0x20B2AA}, {L"HotPink", 0xFF69B4}, {L"PaleVioletRed", 0xDB7093},
    {L"DimGray", 0x696969}, {L"DarkBlue", 0x00008B}, {L"SlateBlue", 0x6A5ACD}, {L"BlueViolet", 0x8A2BE2},
    {L"SaddleBrown", 0x8B4513}, {L"IndianRed", 0xCD5C5C}, {L"Wheat", 0xF5DEB3}, {L"PaleGoldenrod", 0xEEE8AA},
    {L"LimeGreen", 0x32CD32}, {L"DarkOliveGreen", 0x556B2F}, {L"CadetBlue", 0x5F9EA0}, {L"DarkTurquoise", 0x00CED1},
    {L"Fuchsia", 0xFE00FE}, {L"LightCoral", 0xF08080}, {L"Gray", 0x808080}, {L"MediumBlue", 0x0000CD},
    {L"MediumSlateBlue", 0x7B68EE}, {L"DarkViolet", 0x9400D3}, {L"Sienna", 0xA0522D}, {L"Crimson", 0xDC143C},
    {L"NavajoWhite", 0xFFDEAD}, {L"LightYellow", 0xFFFFE0}, {L"LightGreen", 0x90EE90}, {L"Olive", 0x808000},
    {L"SteelBlue", 0x4682B4}, {L"MediumAquamarine", 0x66CDAA}, {L"Magenta", 0xFF00FF}, {L"DarkSalmon", 0xE9967A},
    {L"DarkGray", 0xA9A9A9}, {L"Blue", 0x0000FF}, {L"MediumPurple", 0x9370DB}, {L"DarkOrchid", 0x9932CC},
    {L"Chocolate", 0xD2691E}, {L"Red", 0xFF0000}, {L"PeachPuff", 0xFFDAB9}, {L"LightGoldenrodYellow", 0xFAFAD2},
    {L"PaleGreen", 0x98FB98}, {L"OliveDrab", 0x6B8E23}, {L"CornflowerBlue", 0x6495ED}, {L"MediumTurquoise", 0x48D1CC},
    {L"LightPink", 0xFFB6C1}, {L"Tan", 0xD2B48C}, {L"Silver", 0xC0C0C0}, {L"RoyalBlue", 0x4169E1},
    {L"Thistle", 0xD8BFD8}, {L"MediumOrchid", 0xBA55D3}, {L"Peru", 0xCD853F}, {L"OrangeRed", 0xFF4500},
    {L"Moccasin", 0xFFE4B5}, {L"LemonChiffon", 0xFFFACD}, {L"SpringGreen", 0x00FF7F}, {L"Green", 0x008000},
    {L"LightSteelBlue", 0xB0C4DE}, {L"Turquoise", 0x40E0D0}, {L"MistyRose", 0xFFE4E1}, {L"Orange", 0xFFA500},
    {L"LightGray", 0xD3D3D3}, {L"DodgerBlue", 0x1E90FF}, {L"Lavender", 0xE6E6FA}, {L"Orchid", 0xDA70D6},
    {L"DarkGoldenrod", 0xB8860B}, {L"Tomato", 0xFF6347}, {L"Bisque", 0xFFE4C4}, {L"OldLace", 0xFDF5E6},
    {L"Lime", 0x00FF00}, {L"ForestGreen", 0x228B22}, {L"LightBlue", 0xADD8E6}, {L"Aquamarine", 0x7FFFD4},
    {L"PapayaWhip", 0xFFEFD5}, {L"Gold", 0xFFD700}, {L"Gainsboro", 0xDCDCDC}, {L"DeepSkyBlue", 0x00BFFF},
    {L"AliceBlue", 0xF0F8FF}, {L"Violet", 0xEE82EE}, {L"Goldenrod", 0xDAA520}, {L"Coral", 0xFF7F50},
    {L"BlanchedAlmond", 0xFFEBCD}, {L"Linen", 0xFAF0E6}, {L"LawnGreen", 0x7CFC00}, {L"DarkSeaGreen", 0x8FBC8F},
    {L"PowderBlue", 0xB0E0E6}, {L"PaleTurquoise", 0xAFEEEE}, {L"LavenderBlush", 0xFFF0F5}, {L"Yellow", 0xFFFF00},
    {L"WhiteSmoke", 0xF5F5F5}, {L"LightSkyBlue", 0x87CEFA}, {L"Honeydew", 0xF0FFF0}, {L"Plum", 0xDDA0DD},
    {L"DarkOrange", 0xFF8C00}, {L"Salmon", 0xFA8072}, {L"Cornsilk", 0xFFF8DC}, {L"Snow", 0xFFFAFA},
    {L"Chartreuse", 0x7FFF00}, {L"YellowGreen", 0x9ACD32}, {L"LightCyan", 0xE0FFFF}, {L"Aqua", 0x00FEFE},
    {L"FloralWhite", 0xFFFAF0}, {L"AntiqueWhite", 0xFAEBD7}, {L"White", 0xFFFFFF}, {L"SkyBlue", 0x87CEEB},
    {L"MintCream", 0xF5FFFA}, {L"Pink", 0xFFC0CB}, {L"SandyBrown", 0xF4A460}, {L"LightSalmon", 0xFFA07A},
    {L"Beige", 0xF5F5DC}, {L"GhostWhite", 0xF8F8FF}, {L"GreenYellow", 0xADFF2F}, {L"MediumSpringGreen", 0x00FA9A},
    {L"Azure", 0xF0FFFF}, {L"Cyan", 0x00FFFF}, {L"Ivory", 0xFFFFF0}, {L"SeaShell", 0xFFF5EE},
};
static_assert(std::size(kNamedColors) == 140);

// The vector keeps the order of kNamedColors for access by index, and the map finds a name by
// value. Both are written only inside the call_once of BuildNamedColors, so later readers need no
// lock.
struct NamedColorTable {
    std::once_flag once;
    std::atomic<bool> built{false};
    std::vector<COLORREF> colors;
    std::map<COLORREF, CString> names;
};

NamedColorTable& Table() {
    static NamedColorTable table;
    return table;
}

// Puts a space before each capital except the first letter: MidnightBlue becomes Midnight Blue.
CString DisplayName(const wchar_t* name) {
    CString out;
    for (const wchar_t* p = name; *p; ++p) {
        if (p != name && *p >= L'A' && *p <= L'Z') out += L' ';
        out += *p;
    }
    return out;
}

// Divides in float, which can differ slightly from the double quotient; that matters because
// operator== compares channels exactly. The bytes 0 and 255 still give exactly 0 and 1.
double ByteToUnit(unsigned value) { return static_cast<double>(static_cast<float>(value) / 255.0f); }

int RoundChannel(double v) {
    const double scaled = v * 255.0;
    // NaN would pass through the clamp, and casting it to int is undefined, so it becomes 0 here.
    // Otherwise 0.5 gives 127.5 and rounds to 128, while 1.2 gives 306 and is clamped to 255.
    if (std::isnan(scaled)) return 0;
    const double rounded = scaled < 0 ? std::ceil(scaled - 0.5) : std::floor(scaled + 0.5);
    return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}

}  // namespace

CVizoColor::CVizoColor(COLORREF color, double a)
    : red(ByteToUnit(GetRValue(color))), green(ByteToUnit(GetGValue(color))), blue(ByteToUnit(GetBValue(color))), alpha(a) {}

// For 0xFF8C00 the bytes are red 255, green 140, blue 0; the same colour as a COLORREF is
// 0x008CFF.
CVizoColor CVizoColor::FromRGBHex(DWORD rrggbb, double a) {
    return CVizoColor(ByteToUnit((rrggbb >> 16) & 0xFF), ByteToUnit((rrggbb >> 8) & 0xFF), ByteToUnit(rrggbb & 0xFF), a);
}

CVizoColor::operator COLORREF() const {
    return RGB(RoundChannel(red), RoundChannel(green), RoundChannel(blue));
}

// Alpha is left alone, so callers can change the colour of a translucent value without making it
// opaque.
void CVizoColor::SetRGBFrom(COLORREF color) {
    red = ByteToUnit(GetRValue(color));
    green = ByteToUnit(GetGValue(color));
    blue = ByteToUnit(GetBValue(color));
}

// An empty colour is neither dark, bright nor light. The names shift by one step against the
// manager's: IsBright asks IsLightColor, and IsLight asks IsVeryLightColor.
BOOL CVizoColor::IsDark() const { return IsNull() ? FALSE : CVizoDrawManager::IsDarkColor(*this); }
BOOL CVizoColor::IsBright() const { return IsNull() ? FALSE : CVizoDrawManager::IsLightColor(*this); }
BOOL CVizoColor::IsLight() const { return IsNull() ? FALSE : CVizoDrawManager::IsVeryLightColor(*this); }

void CVizoColor::MakeDarker(double ratio) {
    if (IsNull()) return;
    // A negative ratio means the opposite change, so MakeDarker(-0.2) equals MakeLighter(0.2). The
    // sign is flipped on the way, so the two methods cannot call each other endlessly.
    if (ratio < 0) {
        MakeLighter(-ratio);
        return;
    }
    SetRGBFrom(CVizoDrawManager::ColorMakeDarker(*this, ratio, FALSE));
}

void CVizoColor::MakeLighter(double ratio) {
    if (IsNull()) return;
    if (ratio < 0) {
        MakeDarker(-ratio);
        return;
    }
    SetRGBFrom(CVizoDrawManager::ColorMakeLighter(*this, ratio, FALSE));
}

void CVizoColor::SetLightness(double lightness) {
    if (IsNull()) return;
    SetRGBFrom(CVizoDrawManager::ColorSetLightness(*this, lightness));
}

BOOL CVizoColor::ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness) {
    if (IsNull()) return FALSE;
    double hf, sf, lf, ht, st, lt, h, s, l;
    CVizoDrawManager::RGBtoHSL(from, hf, sf, lf);
    CVizoDrawManager::RGBtoHSL(to, ht, st, lt);
    CVizoDrawManager::RGBtoHSL(*this, h, s, l);
    if (std::fabs(hf - h) >= 0.2) return FALSE;
    // The colour moves by the difference between from and to instead of becoming to, so shades
    // stay distinct: hue 0.60 with from 0.55 and to 0.30 becomes 0.35.
    const double newHue = CVizoDrawManager::WrapHue(h + (ht - hf));
    const double newSat = std::clamp(s + (st - sf), 0.0, 1.0);
    double newLight = std::clamp(l + (lt - lf), 0.0, 1.0);
    if (keepLightness && ht > 0.5) newLight = l;
    // HLStoRGB takes lightness before saturation, unlike RGBtoHSL, which fills saturation first.
    SetRGBFrom(CVizoDrawManager::HLStoRGB(newHue, newLight, newSat));
    return TRUE;
}

void CVizoColor::ConvertToGray(double r) {
    if (IsNull()) return;
    double wr, wg, wb;
    if (r < 0) {
        wr = wg = wb = 0;
    } else if (r > 2) {
        // These are the normal weights doubled, so a ratio above 2 acts like 2.
        wr = 0.598; wg = 1.174; wb = 0.228;
    } else if (r == 1) {
        wr = 0.299; wg = 0.587; wb = 0.114;
    } else {
        wr = 0.299 * r; wg = 0.587 * r; wb = 0.114 * r;
    }
    const COLORREF c = *this;
    const double sum = wr * GetRValue(c) + wg * GetGValue(c) + wb * GetBValue(c);
    const double grey = std::isnan(sum) ? 0.0 : std::clamp(sum, 0.0, 255.0);
    // The sum is cut, not rounded: pure red at ratio 1 gives 0.299 * 255 = 76.245, hence 76. The
    // clamp and the NaN check above keep this cast within a byte.
    const BYTE g = static_cast<BYTE>(grey);
    red = green = blue = g / 255.0;
}

void CVizoColor::InvertColors() {
    if (IsNull()) return;
    SetRGBFrom(CVizoDrawManager::InvertColor(*this));
}

void CVizoColor::MakeMonochrome() {
    if (IsNull() || alpha == 0) return;
    const double maxc = std::max({red, green, blue});
    // White at alpha 0.5 is scaled to mid grey, falls below 0.87 and ends white, whereas opaque
    // white ends black. This step must come before alpha is set to 1, since it needs the old
    // alpha.
    if (alpha != 1 && alpha < maxc) {
        // A premultiplied-looking colour: bring it back under its alpha first.
        const double scale = alpha / maxc;
        red = std::min(red * scale, alpha);
        green = std::min(green * scale, alpha);
        blue = std::min(blue * scale, alpha);
    }
    double h, s, l;
    CVizoDrawManager::RGBtoHSL(*this, h, s, l);
    alpha = 1;
    red = green = blue = (l >= 0.87) ? 0.0 : 1.0;
}

void CVizoColor::Interpolate(const CVizoColor& other, double fraction) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    red = other.red * (1 - f) + red * f;
    green = other.green * (1 - f) + green * f;
    blue = other.blue * (1 - f) + blue * f;
    alpha = other.alpha * (1 - f) + alpha * f;
}

// Gives an empty string for the empty colour and "Empty" for other colours of alpha 0. Opaque red
// reads "Red" once the table is built and "r:ff, g:00, b:00" before; at alpha 0.5 " ,a: 50%"
// follows.
CString CVizoColor::ToString() const {
    if (IsNull()) return CString();
    if (alpha == 0) return CString(L"Empty");
    CString text;
    NamedColorTable& table = Table();
    // Pairs with the release store in BuildNamedColors: a thread that sees true also sees the
    // finished map.
    if (table.built.load(std::memory_order_acquire)) {
        auto it = table.names.find(static_cast<COLORREF>(*this));
        if (it != table.names.end()) text = it->second;
    }
    if (text.IsEmpty()) {
        wchar_t buf[64];
        std::swprintf(buf, 64, L"r:%02x, g:%02x, b:%02x", VIZOTruncInt(red * 255), VIZOTruncInt(green * 255), VIZOTruncInt(blue * 255));
        text = buf;
    }
    if (alpha != 1) {
        wchar_t buf[32];
        std::swprintf(buf, 32, L" ,a: %d%%", VIZOTruncInt(alpha * 100));
        text += buf;
    }
    return text;
}

double CVizoColor::GetBevelColors(const CVizoColor& color, CVizoColor& light, CVizoColor& dark) {
    // Both results start as copies and so keep color's alpha. The color argument must not be the
    // object passed as dark, which is overwritten before light is copied.
    dark = color;
    dark.MakeDarker(0.1);
    light = color;
    light.SetLightness(0.97);
    return 3.0;
}

void CVizoColor::BuildNamedColors() {
    NamedColorTable& table = Table();
    std::call_once(table.once, [&table] {
        for (const NamedColorEntry& entry : kNamedColors) {
            const COLORREF value = FromRGBHex(entry.rrggbb, 1.0);
            table.names[value] = DisplayName(entry.name);
            table.colors.push_back(value);
        }
        // Set last, so that the flag is never true while the containers are still being filled.
        table.built.store(true, std::memory_order_release);
    });
}

int CVizoColor::GetNamedColorCount() {
    BuildNamedColors();
    return static_cast<int>(Table().colors.size());
}

COLORREF CVizoColor::GetNamedColor(int index) {
    BuildNamedColors();
    const auto& colors = Table().colors;
    // An index outside the table gives 0, which is also the value of Black at index 0; callers who
    // must tell them apart check against GetNamedColorCount.
    return (index >= 0 && index < static_cast<int>(colors.size())) ? colors[static_cast<size_t>(index)] : 0;
}
