// DES (FIPS 46-3) in electronic-code-book mode with zero padding, written as
// upper-case hexadecimal: the wrapping of the web requests' JSON bodies,
// which the maker's service and the updater read the same way.
#pragma once

#include <string>

// The key's first 8 bytes are the key (parity bits ignored); a shorter key
// is completed with zero bytes. The plain text is padded with zero bytes to
// a multiple of 8; the result has two hex digits per padded byte.
std::string DesEncryptToHex(const std::string& key, const std::string& plain);

// Reads hex digit pairs (a final odd digit is ignored), decrypts block by
// block (a last partial block is completed with zero bytes) and keeps each
// block's bytes up to its first zero byte. Never fails: any text gives some
// result, which callers must check.
std::string DesDecryptFromHex(const std::string& key, const std::string& hex);
