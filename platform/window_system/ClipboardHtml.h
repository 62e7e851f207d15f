// "HTML Format" clipboard data and the plain HTML other programs exchange as
// text/html: the same document with and without its header of offsets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The HTML between StartHTML and EndHTML; "" when the header is missing,
// its offsets are not numbers or lie outside the data.
std::string PlatformHtmlFormatToHtml(std::string_view data);
// The header of offsets for a prefix, fragment and suffix of these lengths.
std::string PlatformHtmlFormatHeader(size_t nPrefix, size_t nFragment, size_t nSuffix);
// Header of offsets, then prefix, fragment and suffix; the fragment is what
// lies between StartFragment and EndFragment.
std::string PlatformMakeHtmlFormat(const std::string& prefix, const std::string& fragment, const std::string& suffix);
// The document with a header whose fragment is the whole document.
std::string PlatformHtmlToHtmlFormat(const std::string& html);
