// UTF-8 (libxml2's internal form) to wide text and back.
#pragma once

#include <string>
#include <string_view>

std::wstring XmlUtf8ToWide(std::string_view utf8);
// Decodes into `out`, which holds at least utf8.size() characters; returns
// how many it wrote (malformed sequences read as U+FFFD, as above).
size_t XmlUtf8ToWide(std::string_view utf8, wchar_t* out);
std::string XmlWideToUtf8(std::wstring_view wide);
