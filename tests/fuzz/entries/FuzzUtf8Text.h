// Fuzz bytes read as the ribbon's text readers take them: UTF-8 to text.
#pragma once

#include "VizoTagManager.h"

#include <cstddef>
#include <cstdint>

inline CString FuzzUtf8Text(const uint8_t* data, size_t size)
{
    CString strText;
    if (size == 0)
        return strText;
    LPWSTR lpszText = nullptr;
    CVizoTagManager::ConvertFromUTF8(reinterpret_cast<const char*>(data), lpszText, static_cast<int>(size));
    if (lpszText != nullptr)
        strText = lpszText;
    delete[] lpszText;
    return strText;
}
