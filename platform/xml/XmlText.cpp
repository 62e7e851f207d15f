/*
 * Converts text between UTF-8 and wide strings and turns a variant's value into wide text. Both
 * directions treat one wide character as one code point, so surrogate pairs are neither built nor
 * joined; a surrogate or a value above 10FFFF becomes U+FFFD and the conversion goes on. The
 * string form of the decoder supplies a buffer to the pointer form, which does the work, and
 * doubles pass through it too.
 */
#include "XmlText.h"
#include "XmlVariant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

size_t XmlUtf8ToWide(std::string_view s, wchar_t* out) {
    wchar_t* const begin = out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            *out++ = static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        // Stays U+FFFD with length 1 for a stray continuation byte or a byte from F8 up, so the
        // loop still advances.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            // A sequence cut off by the end uses up one byte only: a final E2 82 gives two U+FFFD.
            if (i + len > s.size()) {
                cp = 0xFFFD;
                len = 1;
            } else {
                // Keeps the lead byte's payload bits: E2 82 AC starts as 2, becomes 0x82, then
                // 0x20AC.
                cp = c & (0x7F >> len);
                for (size_t k = 1; k < len; ++k) {
                    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
                    if ((cc & 0xC0) != 0x80) {
                        cp = 0xFFFD;
                        // The offending byte is not consumed but decoded anew: E2 41 42 gives
                        // U+FFFD, A, B.
                        len = k;
                        break;
                    }
                    cp = (cp << 6) | (cc & 0x3F);
                }
                if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
            }
        }
        *out++ = static_cast<wchar_t>(cp);
        i += len;
    }
    return static_cast<size_t>(out - begin);
}

std::wstring XmlUtf8ToWide(std::string_view s) {
    // Each pass of the decoder reads at least one byte and writes one character, so the byte count
    // is always room enough; the resize then trims the rest.
    std::wstring out(s.size(), L'\0');
    out.resize(XmlUtf8ToWide(s, out.data()));
    return out;
}

std::string XmlWideToUtf8(std::wstring_view w) {
    std::string out;
    out.reserve(w.size());
    for (wchar_t wc : w) {
        char32_t cp = static_cast<char32_t>(wc);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool XmlVariantToText(const CXmlVariant& value, std::wstring& text) {
    switch (value.GetType()) {
    case CXmlVariant::Empty:
    case CXmlVariant::Null:
        return false;
    case CXmlVariant::String:
        text = value.GetString();
        return true;
    case CXmlVariant::Bool:
        text = value.GetBool() ? L"-1" : L"0";
        return true;
    case CXmlVariant::Int:
        text = std::to_wstring(value.GetInt());
        return true;
    case CXmlVariant::Double: {
        const double d = value.GetDouble();
        // Infinities and NaN also count as having no text, and the caller's string stays
        // untouched.
        if (!std::isfinite(d)) return false;
        // The shortest form that reads back to the same double, without a locale.
        char buf[40];
        // 0.25 fails at one digit and stops at two; 17 digits are enough for an IEEE double.
        for (int precision = 1; precision <= 17; ++precision) {
            std::snprintf(buf, sizeof buf, "%.*g", precision, d);
            if (std::strtod(buf, nullptr) == d) break;
        }
        text = XmlUtf8ToWide(buf);
        return true;
    }
    }
    return false;
}
