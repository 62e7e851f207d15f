/*
 * Converts between bytes and Base64 text by passing bits through a small buffer: encoding takes in
 * 8 and hands out 6 at a time, decoding does the reverse. The buffer and its bit count are
 * members, so one object must not be used by two threads at once.
 */
#include "Base64.h"

#include <array>
#include <cwchar>

namespace {

const std::wstring g_strBase64Alphabet = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::uint8_t kInvalid = 0xFF;

// Index of each alphabet character by its low 7 bits, so the same character
// with bit 7 set maps to the same value.
std::array<std::uint8_t, 256> MakeDecodeTable()
{
    std::array<std::uint8_t, 256> table;
    table.fill(kInvalid);
    for (std::size_t i = 0; i < g_strBase64Alphabet.size(); ++i) {
        unsigned code = static_cast<unsigned>(g_strBase64Alphabet[i]);
        table[code] = static_cast<std::uint8_t>(i);
        table[code | 0x80] = static_cast<std::uint8_t>(i);
    }
    return table;
}

} // namespace

void CBase64::Encode(std::wstring& out, const std::uint16_t* input, int count)
{
    out.clear();
    m_nBitCount = 0;
    m_nBitBuffer = 0;
    m_pInput = input;
    m_nInputLength = input ? count : 0;
    for (int i = 0; i < m_nInputLength; ++i) {
        m_nBitBuffer = (m_nBitBuffer << 8) | (m_pInput[i] & 0xFF);
        m_nBitCount += 8;
        while (m_nBitCount >= 6) {
            m_nBitCount -= 6;
            out += g_strBase64Alphabet[(m_nBitBuffer >> m_nBitCount) & 0x3F];
        }
        // Keeps only the bits not yet written: 0, 2 or 4 of them.
        m_nBitBuffer &= (1u << m_nBitCount) - 1;
    }
    // Left-over bits are filled up with zeros on the right. The single byte 0x4D gives 010011 (T)
    // and leaves 01, which becomes 010000 (Q); padding makes it "TQ==".
    if (m_nBitCount > 0)
        out += g_strBase64Alphabet[(m_nBitBuffer << (6 - m_nBitCount)) & 0x3F];
    while (out.size() % 4)
        out += L'=';
    m_nBitCount = 0;
    m_nBitBuffer = 0;
    m_pInput = nullptr;
    m_nInputLength = 0;
}

int CBase64::Decode(const wchar_t* text, std::uint16_t* out)
{
    static const std::array<std::uint8_t, 256> table = MakeDecodeTable();
    m_nBitCount = 0;
    m_nBitBuffer = 0;
    if (!text || !out || !*text)
        return 0;
    int written = 0;
    for (const wchar_t* p = text; *p; ++p) {
        unsigned code = static_cast<unsigned>(*p) & 0x7F;
        if (code == '=')
            break;
        std::uint8_t value = table[code];
        // The result is 0 even when earlier bytes were already stored in out.
        if (value == kInvalid)
            return 0;
        // Sixteen bits are enough: at most 6 wait from the step before, so 12 is the most in use.
        // Bits left at the end are dropped, as the last 4 of "TQ" are.
        m_nBitBuffer = ((m_nBitBuffer << 6) | value) & 0xFFFF;
        m_nBitCount += 6;
        if (m_nBitCount >= 8) {
            m_nBitCount -= 8;
            out[written++] = static_cast<std::uint16_t>((m_nBitBuffer >> m_nBitCount) & 0xFF);
        }
    }
    return written;
}
