// System strings keep their length in front of the characters: every length
// and odd byte count reads back whole, zero-terminated, and strings of all
// sizes live side by side without touching each other.
#include "Bstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(Bstr, LengthsAndContentsReadBack)
{
    std::vector<BSTR> all;
    for (UINT n = 0; n < 80; ++n) {
        std::wstring text(n, L'a');
        for (UINT i = 0; i < n; ++i)
            text[i] = static_cast<wchar_t>(L'a' + (n + i) % 26);
        BSTR b = SysAllocStringLen(text.data(), n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(OLECHAR), 0u);
        all.push_back(b);
    }
    // Checked once all exist, so no string wrote into a neighbour.
    for (UINT n = 0; n < all.size(); ++n) {
        EXPECT_EQ(SysStringLen(all[n]), n);
        EXPECT_EQ(SysStringByteLen(all[n]), n * sizeof(OLECHAR));
        EXPECT_EQ(all[n][n], L'\0');
        for (UINT i = 0; i < n; ++i)
            ASSERT_EQ(all[n][i], static_cast<wchar_t>(L'a' + (n + i) % 26)) << n;
    }
    for (BSTR b : all)
        SysFreeString(b);

    // Byte strings of any length, odd ones too, keep their bytes and end in zeros.
    for (UINT cb = 0; cb < 13; ++cb) {
        const char bytes[] = "0123456789abc";
        BSTR b = SysAllocStringByteLen(bytes, cb);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(SysStringByteLen(b), cb);
        EXPECT_EQ(SysStringLen(b), cb / sizeof(OLECHAR));
        EXPECT_EQ(std::memcmp(b, bytes, cb), 0);
        const char* p = reinterpret_cast<const char*>(b);
        for (UINT i = cb; i < (cb + sizeof(OLECHAR) - 1) / sizeof(OLECHAR) * sizeof(OLECHAR) + sizeof(OLECHAR); ++i)
            EXPECT_EQ(p[i], 0) << cb;
        SysFreeString(b);
    }
    EXPECT_EQ(SysStringLen(nullptr), 0u);
}
