// UTF-8 (libxml2's internal form) to wide text and back.
#pragma once

#include <string>
#include <string_view>

std::wstring XmlUtf8ToWide(std::string_view utf8);
std::string XmlWideToUtf8(std::wstring_view wide);
