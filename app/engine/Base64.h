// Base64 (RFC 4648 alphabet) over arrays of 16-bit elements that each carry
// one byte in their low 8 bits.
#pragma once

#include <cstdint>
#include <string>

class CBase64 {
public:
    CBase64() = default;
    virtual ~CBase64() = default;

    // Returns the number of bytes written to `out`, one per element; 0 for an
    // absent or empty text or one that holds a character outside the
    // alphabet. Decoding stops at the first "=". `out` must hold at least as
    // many elements as the text has characters.
    virtual int Decode(const wchar_t* text, std::uint16_t* out);

    // `out` receives the text, padded with "=" to a multiple of 4.
    virtual void Encode(std::wstring& out, const std::uint16_t* input, int count);

private:
    std::int32_t m_nBitCount = 0;
    std::uint32_t m_nBitBuffer = 0;
    int m_nInputLength = 0;
    const std::uint16_t* m_pInput = nullptr;
};
