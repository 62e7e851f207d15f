// Font enumeration: the faces programs may ask for by name, each served by
// the layer's own font set (see GdiFont.h). Printer fonts are not listed.
#include "GdiDeviceContext.h"
#include "GdiFont.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

// Answers font listing and charset queries from a fixed table instead of asking the system.
// EnumFontFamiliesW builds a filter and hands it to EnumFontFamiliesExW, which walks the table in
// order, measures a temporary CGdiFont for each match and passes the result to the caller's
// callback. The callback sees the table's name, while the metrics come from whatever installed
// family that name maps to. GetTextCharsetInfo skips the table and judges the font selected in the
// device context.
struct FACE {
    const wchar_t* name;
    BYTE charset;
    BYTE pitchAndFamily;
    LONG weight = FW_NORMAL;
};

// In the order a font list shows them.
const FACE kFaces[] = {
    {L"Arial", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {L"Courier New", ANSI_CHARSET, FIXED_PITCH | FF_MODERN},
    {L"DejaVu Sans", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {L"Liberation Mono", ANSI_CHARSET, FIXED_PITCH | FF_MODERN},
    {L"Liberation Sans", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {L"Liberation Serif", ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN},
    {L"Marlett", SYMBOL_CHARSET, VARIABLE_PITCH | FF_DECORATIVE},
    {L"Microsoft Sans Serif", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {L"MS Sans Serif", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {L"MS Shell Dlg", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {L"Segoe UI", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {L"Segoe UI Light", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, FW_LIGHT},
    {L"Symbol", SYMBOL_CHARSET, VARIABLE_PITCH | FF_DECORATIVE},
    {L"Tahoma", ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {L"Times New Roman", ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN},
    {L"Webdings", SYMBOL_CHARSET, VARIABLE_PITCH | FF_DECORATIVE},
    {L"Wingdings", SYMBOL_CHARSET, VARIABLE_PITCH | FF_DECORATIVE},
};

// Ignores case. The loop ends at the shorter name's terminator, so the final comparison holds only
// if both ended together: "Arial" against "Arial Black" compares 0 with a space and fails.
bool SameFace(const wchar_t* a, const wchar_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::towlower(*a) != std::towlower(*b))
            return false;
    return *a == *b;
}

const wchar_t* ScriptName(BYTE charset)
{
    return charset == SYMBOL_CHARSET ? L"Symbol" : L"Western";
}

} // namespace

int EnumFontFamiliesExW(HDC hdc, LOGFONTW* lf, FONTENUMPROCW proc, LPARAM lParam, DWORD)
{
    if (!proc || !lf)
        return 0;
    // An empty face name matches every face and DEFAULT_CHARSET every charset; otherwise both
    // filters must pass.
    const bool anyFace = lf->lfFaceName[0] == 0;
    const bool anyCharset = lf->lfCharSet == DEFAULT_CHARSET;
    // Stays 1 when nothing matches; otherwise it becomes the last callback's return value.
    int result = 1;
    for (const FACE& face : kFaces) {
        if (!anyFace && !SameFace(face.name, lf->lfFaceName))
            continue;
        if (!anyCharset && lf->lfCharSet != face.charset)
            continue;
        ENUMLOGFONTEXW elf{};
        // Negative heights ask for the em height, here 16 pixels, rather than the cell height.
        elf.elfLogFont.lfHeight = -16;
        elf.elfLogFont.lfWeight = face.weight;
        elf.elfLogFont.lfCharSet = face.charset;
        elf.elfLogFont.lfOutPrecision = OUT_TT_PRECIS;
        elf.elfLogFont.lfPitchAndFamily = face.pitchAndFamily;
        // Copying one less than the array size into the zeroed struct keeps a terminator in place.
        std::wcsncpy(elf.elfLogFont.lfFaceName, face.name, LF_FACESIZE - 1);
        std::wcsncpy(elf.elfFullName, face.name, LF_FULLFACESIZE - 1);
        std::wcsncpy(elf.elfStyle, face.weight == FW_NORMAL ? L"Regular" : L"Light", LF_FACESIZE - 1);
        std::wcsncpy(elf.elfScript, ScriptName(face.charset), LF_FACESIZE - 1);
        NEWTEXTMETRICEXW ntm{};
        CGdiFont font(elf.elfLogFont);
        const CGdiFont::METRICS& m = font.Metrics();
        TEXTMETRICW& tm = ntm.ntmTm.tm;
        tm.tmAscent = m.ascent;
        tm.tmDescent = m.descent;
        tm.tmHeight = m.ascent + m.descent;
        tm.tmInternalLeading = m.internalLeading;
        tm.tmAveCharWidth = m.aveCharWidth;
        tm.tmMaxCharWidth = m.maxCharWidth;
        tm.tmWeight = face.weight;
        tm.tmCharSet = face.charset;
        // In a TEXTMETRIC the low bit set means variable pitch, the reverse of what its name
        // suggests, and 0x04 marks TrueType. Arial's 0x22 becomes 0x25, Courier New's 0x31 becomes
        // 0x34.
        tm.tmPitchAndFamily = static_cast<BYTE>(((face.pitchAndFamily & 0x0F) == FIXED_PITCH ? 0 : 1) | 0x04 | (face.pitchAndFamily & 0xF0));
        ntm.ntmTm.ntmFlags = NTM_REGULAR;
        ntm.ntmTm.ntmSizeEM = 2048;
        ntm.ntmTm.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
        ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
        // Bit 31 is the symbol code page, bit 0 is Latin 1.
        ntm.ntmFontSig.fsCsb[0] = face.charset == SYMBOL_CHARSET ? 0x80000000u : 1u;
        // Both pointers refer to locals of this pass, so a callback must copy what it keeps.
        // Returning 0 stops the listing.
        result = proc(&elf.elfLogFont, &ntm.ntmTm.tm, TRUETYPE_FONTTYPE, lParam);
        if (!result)
            break;
    }
    (void)hdc;
    return result;
}

int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam)
{
    LOGFONTW lf{};
    // Zero would mean ANSI_CHARSET and drop the symbol faces.
    lf.lfCharSet = DEFAULT_CHARSET;
    if (family)
        std::wcsncpy(lf.lfFaceName, family, LF_FACESIZE - 1);
    return EnumFontFamiliesExW(hdc, &lf, proc, lParam, 0);
}

int GetTextCharsetInfo(HDC hdc, FONTSIGNATURE* sig, DWORD)
{
    CGdiDeviceContext* dc = GdiDC(hdc);
    // Here sig is left unwritten.
    if (!dc)
        return DEFAULT_CHARSET;
    CGdiFont* f = dc->Font();
    // Tests the mapped family, not the requested name; with no font selected the answer is
    // ANSI_CHARSET.
    const std::string& family = f ? f->m_strFamily : std::string();
    const bool symbol = family == "Marlett" || family == "Wingdings" || family == "Webdings" || family == "Symbol";
    if (sig) {
        *sig = FONTSIGNATURE{};
        sig->fsCsb[0] = symbol ? 0x80000000u : 1u;
    }
    return symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
}
