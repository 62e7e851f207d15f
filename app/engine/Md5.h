// MD5 digest (RFC 1321) as upper-case hexadecimal text. Names the email
// database's cross-process lock and the request tokens of the web requests.
#pragma once

#include <cstddef>
#include <string>

// Digest of the bytes before the terminating zero: 32 characters "%02X".
std::string Md5Hex(const char* text);

// Digest of exactly `length` bytes (zero bytes included).
std::string Md5Hex(const void* data, std::size_t length);
