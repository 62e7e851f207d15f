// The engine's text layer: the "{0}" positional formatter, SQL text quoting,
// splitting and finding, conversions between wide, UTF-8 and ANSI text, and
// the reading of a list file into UTF-8 text. Byte strings hold UTF-8 unless
// a function says ANSI (code page 1252 here). Conversions never throw on bad
// input: ill-formed sequences become U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// One argument of Format, kept apart from the formatting library so that
// this header stays light.
struct FORMAT_ARG {
    enum Kind { Signed, Unsigned, Text } kind;
    long long i;
    unsigned long long u;
    std::string_view s;
};

template <typename T>
FORMAT_ARG MakeFormatArg(const T& value)
{
    static_assert(!std::is_same_v<T, char> && !std::is_same_v<T, wchar_t>, "pass texts, not single characters");
    if constexpr (std::is_same_v<T, bool>)
        return {FORMAT_ARG::Unsigned, 0, value ? 1ull : 0ull, {}};
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return {FORMAT_ARG::Signed, static_cast<long long>(value), 0, {}};
    else if constexpr (std::is_integral_v<T>)
        return {FORMAT_ARG::Unsigned, 0, static_cast<unsigned long long>(value), {}};
    else if constexpr (std::is_enum_v<T>)
        return MakeFormatArg(static_cast<std::underlying_type_t<T>>(value));
    else
        return {FORMAT_ARG::Text, 0, 0, std::string_view(value)};
}

inline FORMAT_ARG MakeFormatArg(const char* value)
{
    return {FORMAT_ARG::Text, 0, 0, value ? std::string_view(value) : std::string_view()};
}

// Formats with the arguments given; throws fmt::format_error (a
// std::runtime_error) on a malformed template. Templates are code, never
// data.
std::string FormatArgs(const char* templateText, const FORMAT_ARG* args, std::size_t count);

// Replaces "{0}", "{1}", ... with the arguments at those indexes: integers
// in plain decimal, texts as they are.
template <typename... Args>
std::string Format(const char* templateText, const Args&... args)
{
    const FORMAT_ARG list[sizeof...(Args) + 1] = {MakeFormatArg(args)..., {FORMAT_ARG::Text, 0, 0, {}}};
    return FormatArgs(templateText, list, sizeof...(Args));
}

std::string IntToString(std::int32_t value);
// The same text through "%d", for callers that format C-style.
std::string IntToStringC(std::int32_t value);

// Every "'" doubled, for text values inside SQL statements.
std::string EscapeSqlText(const std::string& text);

// Replaces every occurrence of pattern, left to right; the search resumes
// after each inserted replacement, so a replacement holding the pattern does
// not loop. Empty pattern or text: unchanged.
std::string& ReplaceAll(const std::string& pattern, const std::string& replacement, std::string& text);

// Splits at every delimiter. Empty pieces between delimiters are skipped,
// but the piece after the last delimiter is always kept, even when empty.
void Split(const std::string& delimiter, const std::string& text, std::vector<std::string>& pieces);

// Position of the first occurrence of needle, or std::string::npos.
std::size_t FindText(const std::string& text, const char* needle);

// Conversions. An absent or empty input leaves the target unchanged.
// Inputs longer than 2147483646 characters throw std::length_error.
std::wstring& Utf8ToWide(const char* text, std::wstring& wide);
std::string& WideToUtf8(const wchar_t* text, std::string& utf8);
std::string& WideToAnsi(const wchar_t* text, std::string& ansi);
std::string& Utf8ToAnsi(const char* text, std::string& ansi);
std::wstring Utf8ToWideString(const std::string& text);
// A system error number as a message says it: "the disk is full", "the
// file system is read-only", "permission denied", "the folder does not
// exist", or the system's own text.
std::wstring DescribeFileError(int systemError);
// ANSI bytes (up to the first zero, at most length) to UTF-8. False for an
// absent buffer or a length of 0 or less.
bool AnsiToUtf8(const char* bytes, int length, std::string& utf8);

// Writes the UTF-8 form of a code point as RFC 2279 defines it (up to six
// bytes; a surrogate encodes on its own as three). Below 0x80 writes nothing
// and returns 0: the caller writes such a character as one byte.
int EncodeUtf8CodePoint(std::uint32_t codePoint, char* out);

// Reads a list file into UTF-8: a UTF-8 mark is skipped, UTF-16 (either
// byte order, with or without a mark) is converted, anything else is read as
// ANSI. False when the file cannot be opened or read, after showing
// "Can't open selected file!" when showError is set.
bool ReadTextFile(const wchar_t* path, std::string& text, bool showError);

// The same in pieces, for a list of any size: the decoded text grows in
// text until it holds at least handOver bytes (or the file ends, atEnd),
// then consume takes what it wants from its front, leaving the rest for the
// next call; false from consume stops the read. Shows no message.
using TextPieceConsumer = std::function<bool(std::string& text, bool atEnd)>;
// Changed: the file's size or time changed while it was read.
enum class TextFileRead { Ok, CannotOpen, TooLarge, Stopped, Changed };
inline constexpr const wchar_t* kListChangedText = L"The list changed while it was read. Load it again.";
TextFileRead ReadTextFileInPieces(const wchar_t* path, const TextPieceConsumer& consume, std::size_t handOver);
