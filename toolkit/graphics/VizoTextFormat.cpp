/*
 * Holds the font and layout settings of a text format and ties them to a native font that is
 * dropped when the font changes. Setters for family, size, weight and style call Destroy and then
 * go through Create, the one place that stores the font fields and works out the base size. Scale
 * computes sizes from that base, so code that calls Create with an already scaled size must save
 * the base and put it back. LOGFONT import and export translate between these fields and GDI's,
 * using the character set and locale lookups.
 */
#include "VizoTextFormat.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <string>

IMPLEMENT_DYNAMIC(CVizoTextFormat, CVizoGraphicsResource)

CVizoTextFormat::CVizoTextFormat(const CVizoTextFormat& other) : CVizoGraphicsResource() {
    CopyFrom(other);
    // Create with a DPI scale of 1 sets the base to the current size. A source scaled from 12 to
    // 18 would give a copy with base 18, so the copied base is kept aside and restored.
    const float baseSize = m_fBaseSize;
    Create(m_strFamily, m_fSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
    m_fBaseSize = baseSize;
}

// Destroy has to run here: once the base class destructor is running, a virtual call no longer
// reaches this class's DestroyNative.
CVizoTextFormat::~CVizoTextFormat() { Destroy(TRUE); }

BOOL CVizoTextFormat::Destroy(BOOL bDetach) { return CVizoGraphicsResource::Destroy(bDetach); }

BOOL CVizoTextFormat::DestroyNative(CVizoGraphicsManager& owner) { return owner.DestroyTextFormat(*this); }

namespace {

struct CharSetLocale {
    BYTE charSet;
    const wchar_t* locale;
};

// One representative locale for each character set; sets not listed, such as 1, give an empty
// locale.
constexpr CharSetLocale kCharSetLocales[] = {
    {0, L"en-US"},   {128, L"ja-JP"}, {129, L"ko-KR"}, {134, L"zh-CN"}, {136, L"zh-TW"}, {161, L"el-GR"}, {162, L"tr-TR"},
    {163, L"vi-VN"}, {177, L"he-IL"}, {178, L"ar-SA"}, {186, L"lt-LT"}, {204, L"ru-RU"}, {222, L"th-TH"}, {238, L"cs-CZ"},
};

bool In(const std::wstring& s, std::initializer_list<const wchar_t*> list) {
    return std::any_of(list.begin(), list.end(), [&](const wchar_t* x) { return s == x; });
}

}  // namespace

CString CVizoTextFormat::LocaleFromCharSet(BYTE charSet) {
    for (const CharSetLocale& e : kCharSetLocales)
        if (e.charSet == charSet) return CString(e.locale);
    return CString();
}

// Works from the most specific rule to the least: region for Chinese, script for languages written
// in several, then three-letter codes, then two-letter prefixes. The result is 1 when no rule
// matches.
BYTE CVizoTextFormat::GetCharSet() const {
    std::wstring loc(static_cast<LPCWSTR>(m_strLocale));
    const auto notBlank = [](wchar_t c) { return !std::iswspace(static_cast<wint_t>(c)); };
    // Blanks are trimmed and letters lowered first, because the comparisons below use lower case
    // and the length picks the branch: " ZH-TW " becomes "zh-tw", five characters, and gives 136.
    loc.erase(loc.begin(), std::find_if(loc.begin(), loc.end(), notBlank));
    loc.erase(std::find_if(loc.rbegin(), loc.rend(), notBlank).base(), loc.end());
    for (wchar_t& c : loc) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    const size_t len = loc.size();
    if (len <= 1) return 1;
    const std::wstring p = loc.substr(0, 2);
    const auto has = [&](const wchar_t* x) { return loc.find(x) != std::wstring::npos; };
    if ((len == 5 || len == 6) && p == L"zh") {
        if (has(L"cn") || has(L"sg")) return 134;
        if (has(L"hk") || has(L"mo") || has(L"tw")) return 136;
    } else if (len >= 7) {
        // The language alone does not decide here, the script does: "az-cyrl-az" gives 204 and
        // "az-latn-az" gives 162.
        if (p == L"az" || p == L"uz") {
            if (has(L"cyrl")) return 204;
            if (has(L"latn")) return 162;
        } else if (p == L"bs" || p == L"sr") {
            if (has(L"cyrl")) return 204;
            if (has(L"latn")) return 238;
        } else if ((p == L"mn" || p == L"tg") && has(L"cyrl")) {
            return 204;
        } else if (has(L"iu-latn") || has(L"tmz-latn")) {
            return 0;
        }
    }
    // Must come before the two-letter tests: "arn-cl" gives 0 here, but its prefix "ar" would
    // match below and give 178.
    if (len >= 3) {
        const std::wstring t = loc.substr(0, 3);
        if (t == L"sah") return 204;
        if (t == L"gbz") return 178;
        if (In(t, {L"arn", L"moh", L"wen", L"smn", L"smj", L"quz", L"sms", L"dsb", L"sma", L"fil", L"qut"})) return 0;
    }
    if (p == L"el") return 161;
    if (p == L"he") return 177;
    if (p == L"ja") return 128;
    if (p == L"th") return 222;
    if (p == L"tr") return 162;
    if (p == L"ko") return 129;
    if (In(p, {L"af", L"sq", L"eu", L"br", L"ca", L"da", L"nl", L"en", L"fo", L"fi", L"fr", L"fy", L"gl",
               L"de", L"kl", L"ha", L"is", L"id", L"ga", L"it", L"rw", L"lb", L"ms", L"mt", L"mi", L"nb",
               L"nn", L"oc", L"pt", L"rm", L"se", L"ns", L"tn", L"es", L"cy", L"wo", L"xh", L"zu"}))
        return 0;
    if (In(p, {L"ar", L"fa", L"ug", L"ur"})) return 178;
    if (In(p, {L"et", L"lv", L"lt"})) return 186;
    if (In(p, {L"be", L"bg", L"kk", L"ky", L"mk", L"ru", L"tt", L"tk", L"uk"})) return 204;
    if (In(p, {L"hr", L"cs", L"hu", L"pl", L"ro", L"sk", L"sl"})) return 238;
    return 1;
}

void CVizoTextFormat::CreateFromLogFont(const LOGFONTW& lf) {
    m_bFromLogFont = TRUE;
    m_bUnderline = lf.lfUnderline != 0;
    m_bStrikethrough = lf.lfStrikeOut != 0;
    // One element longer than lfFaceName and zeroed, so the name is terminated even when the
    // source fills its whole array.
    WCHAR face[33] = {};
    std::memcpy(face, lf.lfFaceName, sizeof(lf.lfFaceName));
    const CString locale = LocaleFromCharSet(lf.lfCharSet);
    // The height is passed on with its sign, so a LOGFONT height of -16 gives a size of -16.
    // Create does not touch the decoration flags set above.
    Create(CString(face), static_cast<float>(lf.lfHeight), lf.lfWeight, lf.lfItalic ? StyleItalic : StyleNormal, locale, 1.0);
}

void CVizoTextFormat::ExportToLogFont(LOGFONTW& lf) const {
    std::memset(&lf, 0, sizeof(lf));
    // At most 31 characters are copied; the 32nd stays zero from the memset and ends the name.
    const int n = std::min(m_strFamily.GetLength(), 31);
    for (int i = 0; i < n; ++i) lf.lfFaceName[i] = m_strFamily[i];
    lf.lfWeight = m_nWeight;
    lf.lfHeight = static_cast<LONG>(std::clamp(static_cast<double>(m_fSize), -1e9, 1e9));
    // GDI takes a negative height as character height and a positive one as cell height, so 12 and
    // -12 both leave as -12.
    if (lf.lfHeight > 0) lf.lfHeight = -lf.lfHeight;
    lf.lfItalic = m_nStyle == StyleItalic;
    // GDI counts in tenths of a degree: 45 degrees becomes 450. The clamp keeps the cast within
    // the range of LONG.
    lf.lfEscapement = lf.lfOrientation = static_cast<LONG>(std::clamp(m_dblAngle * 10, -1e9, 1e9));
    lf.lfUnderline = m_bUnderline != 0;
    lf.lfStrikeOut = m_bStrikethrough != 0;
    lf.lfCharSet = GetCharSet();
}

// Always starts from the base size, so calls do not build up: with base 12, a factor of 1.5 gives
// 18 and a following 2 gives 24, not 36. A base of 0 leaves nothing to scale.
void CVizoTextFormat::Scale(double factor) {
    if (m_fBaseSize == 0) return;
    if (factor == 1.0) {
        SetFontSize(m_fBaseSize);
        return;
    }
    const float size = static_cast<float>(m_fBaseSize * factor);
    if (size == m_fSize) return;
    Destroy(TRUE);
    // Saved around Create, which would otherwise make the scaled size the new base.
    const float baseSize = m_fBaseSize;
    Create(m_strFamily, size, m_nWeight, m_nStyle, m_strLocale, 1.0);
    m_fBaseSize = baseSize;
}

void CVizoTextFormat::Create(const CString& family, float size, int weight, int style, LPCWSTR locale, double dpiScale) {
    ResetNative();
    m_strFamily = family;
    m_nWeight = weight;
    m_nStyle = style;
    m_fSize = size;
    m_strLocale = locale ? locale : L"";
    // A size of 18 at scale 1.5 gives base 12. Scale 0 is excluded to avoid dividing by it, and
    // the size itself is then the base.
    m_fBaseSize = (dpiScale != 0 && dpiScale != 1) ? static_cast<float>(size / dpiScale) : size;
}

void CVizoTextFormat::CopyFrom(const CVizoTextFormat& o) {
    // Returning early for equal formats keeps the native font that already exists.
    if (this == &o || IsEqual(o)) return;
    Destroy(TRUE);
    m_strFamily = o.m_strFamily;
    m_fSize = o.m_fSize;
    m_bUnderline = o.m_bUnderline;
    m_bStrikethrough = o.m_bStrikethrough;
    m_bEndEllipsis = o.m_bEndEllipsis;
    m_fBaseSize = o.m_fBaseSize;
    m_nWeight = o.m_nWeight;
    m_nStyle = o.m_nStyle;
    m_strLocale = o.m_strLocale;
    m_nTextAlignment = o.m_nTextAlignment;
    m_nVerticalAlignment = o.m_nVerticalAlignment;
    m_bWordWrap = o.m_bWordWrap;
    m_nOption = o.m_nOption;
    m_bClipping = o.m_bClipping;
    m_bFromLogFont = o.m_bFromLogFont;
    m_dblAngle = o.m_dblAngle;
    m_bAngleSet = o.m_bAngleSet;
    // The copied settings need a font of their own, so the back end is told to make one.
    m_bRebuild = TRUE;
}

// CopyFrom stops when this finds no difference, so a new setting has to be added both here and
// there.
BOOL CVizoTextFormat::IsEqual(const CVizoTextFormat& o) const {
    return m_strFamily == o.m_strFamily && m_fSize == o.m_fSize && m_fBaseSize == o.m_fBaseSize && m_nWeight == o.m_nWeight &&
           m_nStyle == o.m_nStyle && m_strLocale == o.m_strLocale && m_nTextAlignment == o.m_nTextAlignment &&
           m_nVerticalAlignment == o.m_nVerticalAlignment && m_bWordWrap == o.m_bWordWrap && m_nOption == o.m_nOption &&
           m_bClipping == o.m_bClipping && m_dblAngle == o.m_dblAngle && m_bUnderline == o.m_bUnderline &&
           m_bStrikethrough == o.m_bStrikethrough && m_bEndEllipsis == o.m_bEndEllipsis;
}

void CVizoTextFormat::SetFontFamily(const CString& family) {
    if (family == m_strFamily) return;
    Destroy(TRUE);
    Create(family, m_fSize, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

// A changed size also becomes the new base, which later Scale calls start from.
void CVizoTextFormat::SetFontSize(float size) {
    if (size == m_fSize) return;
    Destroy(TRUE);
    Create(m_strFamily, size, m_nWeight, m_nStyle, m_strLocale, 1.0);
}

void CVizoTextFormat::SetFontWeight(int weight) {
    if (weight == m_nWeight) return;
    Destroy(TRUE);
    Create(m_strFamily, m_fSize, weight, m_nStyle, m_strLocale, 1.0);
}

void CVizoTextFormat::SetFontStyle(int style) {
    if (style == m_nStyle) return;
    Destroy(TRUE);
    Create(m_strFamily, m_fSize, m_nWeight, style, m_strLocale, 1.0);
}
