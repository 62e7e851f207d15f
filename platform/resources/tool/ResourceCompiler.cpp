#include "ResourceCompiler.h"

#include "../ResourceFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Tokens

enum class TokKind { End, Ident, Number, String, Punct, Directive };

struct Token {
    TokKind kind = TokKind::End;
    std::string text;     // identifier, punctuation, directive line
    std::int64_t value = 0;
    std::u32string str;   // decoded string literal
    std::string file;
    int line = 0;
};

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool IsIdentStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentChar(char c)
{
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8Of(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s)
        AppendUtf8(out, c);
    return out;
}

// Splits one source file into tokens. A '#' that starts a line yields the
// whole (continued) line as one directive token.
// The longest string a resource can hold (64 KB of UTF-16 units at most).
constexpr size_t kMaxStringUnits = 0xFFFF;

class CLexer {
public:
    CLexer(std::string text, std::string file, bool bDirectivesOnly = false)
        : m_text(std::move(text)), m_file(std::move(file)), m_bDirectivesOnly(bDirectivesOnly)
    {
        if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0)
            m_pos = 3; // byte-order mark
    }

    const std::string& File() const { return m_file; }

    [[noreturn]] void Fail(const std::string& message) const { throw CResourceError(m_file, m_line, message); }

    Token Next()
    {
        SkipSpace();
        // Headers give only their directives: skip everything else by line.
        while (m_bDirectivesOnly && m_pos < m_text.size() && !(m_text[m_pos] == '#' && m_atLineStart)) {
            SkipLine();
            SkipSpace();
        }
        Token t;
        t.file = m_file;
        t.line = m_line;
        if (m_pos >= m_text.size())
            return t;
        const char c = m_text[m_pos];
        if (c == '#' && m_atLineStart) {
            t.kind = TokKind::Directive;
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
                if (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') {
                    m_pos += 2;
                    ++m_line;
                    t.text += ' ';
                    continue;
                }
                t.text += m_text[m_pos++];
            }
            return t;
        }
        m_atLineStart = false;
        if ((c == 'L' || c == 'l') && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
            ++m_pos;
            return String(t);
        }
        if (c == '"')
            return String(t);
        if (IsIdentStart(c)) {
            t.kind = TokKind::Ident;
            while (m_pos < m_text.size() && IsIdentChar(m_text[m_pos]))
                t.text += m_text[m_pos++];
            return t;
        }
        if (c >= '0' && c <= '9')
            return Number(t);
        static const char* const kTwoChar[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
        for (const char* op : kTwoChar) {
            if (m_text.compare(m_pos, 2, op) == 0) {
                t.kind = TokKind::Punct;
                t.text = op;
                m_pos += 2;
                return t;
            }
        }
        if (std::strchr(",|&+-*/%~!()<>^{}", c)) {
            t.kind = TokKind::Punct;
            t.text = std::string(1, c);
            ++m_pos;
            return t;
        }
        Fail(std::string("unexpected character '") + c + "'");
    }

private:
    void SkipLine()
    {
        m_atLineStart = false;
        while (m_pos < m_text.size() && m_text[m_pos] != '\n') {
            if (m_text.compare(m_pos, 2, "/*") == 0 || m_text.compare(m_pos, 2, "//") == 0)
                return; // SkipSpace takes comments, with their line count
            if (m_text[m_pos] == '"' || m_text[m_pos] == '\'') {
                const char quote = m_text[m_pos++];
                while (m_pos < m_text.size() && m_text[m_pos] != quote && m_text[m_pos] != '\n')
                    m_pos += (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] != '\n') ? 2 : 1;
                if (m_pos < m_text.size() && m_text[m_pos] == quote)
                    ++m_pos;
                continue;
            }
            ++m_pos;
        }
    }

    void SkipSpace()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
                ++m_pos;
                m_atLineStart = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++m_pos;
            } else if (m_text.compare(m_pos, 2, "//") == 0) {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    ++m_pos;
            } else if (m_text.compare(m_pos, 2, "/*") == 0) {
                const int startLine = m_line;
                m_pos += 2;
                while (m_pos < m_text.size() && m_text.compare(m_pos, 2, "*/") != 0) {
                    if (m_text[m_pos] == '\n')
                        ++m_line;
                    ++m_pos;
                }
                if (m_pos >= m_text.size())
                    throw CResourceError(m_file, startLine, "unterminated comment");
                m_pos += 2;
            } else {
                return;
            }
        }
    }

    Token Number(Token& t)
    {
        t.kind = TokKind::Number;
        std::uint64_t v = 0;
        std::string digits;
        int base = 10;
        if (m_text.compare(m_pos, 2, "0x") == 0 || m_text.compare(m_pos, 2, "0X") == 0) {
            base = 16;
            m_pos += 2;
        }
        while (m_pos < m_text.size() && std::isxdigit(static_cast<unsigned char>(m_text[m_pos])))
            digits += m_text[m_pos++];
        if (base == 10 && digits.find_first_not_of("0123456789") != std::string::npos)
            Fail("bad number '" + digits + "'");
        if (digits.empty())
            Fail("bad number");
        for (char d : digits) {
            const unsigned dv = std::isdigit(static_cast<unsigned char>(d))
                                    ? static_cast<unsigned>(d - '0')
                                    : static_cast<unsigned>(std::tolower(static_cast<unsigned char>(d)) - 'a' + 10);
            v = v * static_cast<unsigned>(base) + dv;
            if (v > 0xFFFFFFFFull)
                Fail("number out of range: " + digits);
        }
        while (m_pos < m_text.size() && std::strchr("lLuU", m_text[m_pos]))
            ++m_pos;
        if (m_pos < m_text.size() && IsIdentChar(m_text[m_pos]))
            Fail("bad number suffix");
        t.value = static_cast<std::int64_t>(v);
        t.text = digits;
        return t;
    }

    // Decodes one UTF-8 sequence; invalid input is an error, not a guess.
    char32_t Utf8Char()
    {
        const auto b0 = static_cast<unsigned char>(m_text[m_pos++]);
        if (b0 < 0x80)
            return b0;
        int extra = b0 >= 0xF0 && b0 < 0xF5 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 ? 1 : -1;
        if (extra < 0 || b0 >= 0xF5)
            Fail("invalid UTF-8 in string");
        char32_t c = b0 & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            if (m_pos >= m_text.size() || (static_cast<unsigned char>(m_text[m_pos]) & 0xC0) != 0x80)
                Fail("invalid UTF-8 in string");
            c = (c << 6) | (static_cast<unsigned char>(m_text[m_pos++]) & 0x3F);
        }
        if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c < 0xE000))
            Fail("invalid UTF-8 in string");
        return c;
    }

    Token String(Token& t)
    {
        t.kind = TokKind::String;
        ++m_pos; // opening quote
        for (;;) {
            if (m_pos >= m_text.size() || m_text[m_pos] == '\n')
                Fail("unterminated string");
            const char c = m_text[m_pos];
            if (c == '"') {
                // A doubled quote is a quote character, as resource scripts write it.
                if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
                    t.str += U'"';
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                // Stored strings count their UTF-16 units in 16 bits.
                size_t units = t.str.size();
                for (char32_t ch : t.str)
                    units += ch > 0xFFFF ? 1 : 0;
                if (units > kMaxStringUnits)
                    Fail("string longer than 65535 characters (64 KB)");
                return t;
            }
            if (c == '\\') {
                if (m_pos + 1 >= m_text.size())
                    Fail("unterminated string");
                const char e = m_text[m_pos + 1];
                m_pos += 2;
                switch (e) {
                case 'n': t.str += U'\n'; break;
                case 't': t.str += U'\t'; break;
                case 'r': t.str += U'\r'; break;
                case 'a': t.str += U'\a'; break;
                case '0': t.str += U'\0'; break;
                case '\\': t.str += U'\\'; break;
                case '"': t.str += U'"'; break;
                case '\'': t.str += U'\''; break;
                case 'x': {
                    char32_t v = 0;
                    int n = 0;
                    while (n < 4 && m_pos < m_text.size() && std::isxdigit(static_cast<unsigned char>(m_text[m_pos]))) {
                        const char d = m_text[m_pos++];
                        v = v * 16 + static_cast<char32_t>(std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                                                          : std::tolower(static_cast<unsigned char>(d)) - 'a' + 10);
                        ++n;
                    }
                    if (n == 0)
                        Fail("bad \\x escape");
                    t.str += v;
                    break;
                }
                default: Fail(std::string("unknown escape \\") + e);
                }
                continue;
            }
            t.str += Utf8Char();
        }
    }

    std::string m_text;
    std::string m_file;
    bool m_bDirectivesOnly;
    size_t m_pos = 0;
    int m_line = 1;
    bool m_atLineStart = true;
};

// ---------------------------------------------------------------------------
// Built-in symbols: documented values of the window, control, key and
// language constants that scripts use without including a header.

const std::map<std::string, std::int64_t>& BuiltinSymbols()
{
    static const std::map<std::string, std::int64_t> table = {
        // window styles
        {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
        {"WS_MINIMIZE", 0x20000000}, {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000},
        {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000},
        {"WS_CAPTION", 0x00C00000}, {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000},
        {"WS_VSCROLL", 0x00200000}, {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000},
        {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
        {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_SIZEBOX", 0x00040000},
        {"WS_OVERLAPPEDWINDOW", 0x00CF0000}, {"WS_POPUPWINDOW", 0x80880000},
        {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
        {"WS_EX_ACCEPTFILES", 0x10}, {"WS_EX_TRANSPARENT", 0x20}, {"WS_EX_TOOLWINDOW", 0x80},
        {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200}, {"WS_EX_CONTEXTHELP", 0x400},
        {"WS_EX_RIGHT", 0x1000}, {"WS_EX_RTLREADING", 0x2000}, {"WS_EX_LEFTSCROLLBAR", 0x4000},
        {"WS_EX_CONTROLPARENT", 0x10000}, {"WS_EX_STATICEDGE", 0x20000}, {"WS_EX_APPWINDOW", 0x40000},
        // dialog styles
        {"DS_ABSALIGN", 0x1}, {"DS_SYSMODAL", 0x2}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40},
        {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100}, {"DS_SETFOREGROUND", 0x200}, {"DS_3DLOOK", 0x4},
        {"DS_FIXEDSYS", 0x8}, {"DS_NOFAILCREATE", 0x10}, {"DS_CONTROL", 0x400}, {"DS_CENTER", 0x800},
        {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x48},
        // static
        {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3}, {"SS_BLACKRECT", 0x4},
        {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6}, {"SS_BLACKFRAME", 0x7}, {"SS_GRAYFRAME", 0x8},
        {"SS_WHITEFRAME", 0x9}, {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_OWNERDRAW", 0xD},
        {"SS_BITMAP", 0xE}, {"SS_ETCHEDHORZ", 0x10}, {"SS_ETCHEDVERT", 0x11}, {"SS_ETCHEDFRAME", 0x12},
        {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100}, {"SS_CENTERIMAGE", 0x200}, {"SS_SUNKEN", 0x1000},
        {"SS_ENDELLIPSIS", 0x4000}, {"SS_PATHELLIPSIS", 0x8000}, {"SS_WORDELLIPSIS", 0xC000},
        // button
        {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2}, {"BS_AUTOCHECKBOX", 0x3},
        {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5}, {"BS_AUTO3STATE", 0x6}, {"BS_GROUPBOX", 0x7},
        {"BS_USERBUTTON", 0x8}, {"BS_AUTORADIOBUTTON", 0x9}, {"BS_PUSHBOX", 0xA}, {"BS_OWNERDRAW", 0xB},
        {"BS_LEFTTEXT", 0x20}, {"BS_ICON", 0x40}, {"BS_BITMAP", 0x80}, {"BS_LEFT", 0x100},
        {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300}, {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800},
        {"BS_VCENTER", 0xC00}, {"BS_PUSHLIKE", 0x1000}, {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000},
        {"BS_FLAT", 0x8000},
        // edit
        {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4},
        {"ES_UPPERCASE", 0x8}, {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20}, {"ES_AUTOVSCROLL", 0x40},
        {"ES_AUTOHSCROLL", 0x80}, {"ES_NOHIDESEL", 0x100}, {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800},
        {"ES_WANTRETURN", 0x1000}, {"ES_NUMBER", 0x2000},
        // list box
        {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
        {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_OWNERDRAWVARIABLE", 0x20}, {"LBS_HASSTRINGS", 0x40},
        {"LBS_USETABSTOPS", 0x80}, {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200},
        {"LBS_WANTKEYBOARDINPUT", 0x400}, {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000},
        {"LBS_NODATA", 0x2000}, {"LBS_NOSEL", 0x4000}, {"LBS_STANDARD", 0x00A00003},
        // combo box
        {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3}, {"CBS_OWNERDRAWFIXED", 0x10},
        {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40}, {"CBS_OEMCONVERT", 0x80},
        {"CBS_SORT", 0x100}, {"CBS_HASSTRINGS", 0x200}, {"CBS_NOINTEGRALHEIGHT", 0x400},
        {"CBS_DISABLENOSCROLL", 0x800}, {"CBS_UPPERCASE", 0x2000}, {"CBS_LOWERCASE", 0x4000},
        // scroll bar
        {"SBS_HORZ", 0x0}, {"SBS_VERT", 0x1},
        // dialog command ids
        {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
        {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", -1},
        // virtual keys
        {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_CLEAR", 0x0C}, {"VK_RETURN", 0x0D}, {"VK_SHIFT", 0x10},
        {"VK_CONTROL", 0x11}, {"VK_MENU", 0x12}, {"VK_PAUSE", 0x13}, {"VK_CAPITAL", 0x14},
        {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20}, {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22}, {"VK_END", 0x23},
        {"VK_HOME", 0x24}, {"VK_LEFT", 0x25}, {"VK_UP", 0x26}, {"VK_RIGHT", 0x27}, {"VK_DOWN", 0x28},
        {"VK_SNAPSHOT", 0x2C}, {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E}, {"VK_HELP", 0x2F},
        {"VK_APPS", 0x5D}, {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B}, {"VK_SEPARATOR", 0x6C},
        {"VK_SUBTRACT", 0x6D}, {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}, {"VK_NUMLOCK", 0x90},
        {"VK_SCROLL", 0x91}, {"VK_OEM_PLUS", 0xBB}, {"VK_OEM_COMMA", 0xBC}, {"VK_OEM_MINUS", 0xBD},
        {"VK_OEM_PERIOD", 0xBE},
        // languages
        {"LANG_NEUTRAL", 0x00}, {"LANG_ENGLISH", 0x09}, {"LANG_GERMAN", 0x07}, {"LANG_FRENCH", 0x0C},
        {"LANG_SPANISH", 0x0A}, {"LANG_ITALIAN", 0x10}, {"LANG_JAPANESE", 0x11}, {"LANG_CHINESE", 0x04},
        {"LANG_RUSSIAN", 0x19}, {"SUBLANG_NEUTRAL", 0x00}, {"SUBLANG_DEFAULT", 0x01},
        {"SUBLANG_SYS_DEFAULT", 0x02}, {"SUBLANG_ENGLISH_US", 0x01}, {"SUBLANG_ENGLISH_UK", 0x02},
    };
    return table;
}

std::int64_t BuiltinVirtualKey(const std::string& name, bool& found)
{
    found = true;
    if (name.size() >= 5 && name.compare(0, 4, "VK_F") == 0) {
        const std::string n = name.substr(4);
        if (n.find_first_not_of("0123456789") == std::string::npos && n.size() <= 2) {
            const int f = std::stoi(n);
            if (f >= 1 && f <= 24)
                return 0x6F + f;
        }
    }
    if (name.size() == 10 && name.compare(0, 9, "VK_NUMPAD") == 0 && name[9] >= '0' && name[9] <= '9')
        return 0x60 + (name[9] - '0');
    found = false;
    return 0;
}

// ---------------------------------------------------------------------------
// Preprocessor: includes, object-like #define, conditionals, macro expansion.

struct Macro {
    std::vector<Token> body;
    bool bFunctionLike = false;
    std::string error; // a body we cannot read (C code in a shared header) fails only when used
};

// Bounds recursion through includes; a cycle stops here with a clear error.
constexpr size_t kMaxIncludeDepth = 32;

// What a token adds to the expanded text, with the space that separates it.
size_t ExpandedBytes(const Token& t)
{
    return t.text.size() + t.str.size() + 1;
}

class CPreprocessor {
public:
    CPreprocessor(std::vector<std::string>& deps, const std::vector<std::string>& dirs, size_t maxLineBytes,
                  size_t maxScriptBytes)
        : m_deps(deps), m_dirs(dirs), m_maxLineBytes(maxLineBytes), m_maxScriptBytes(maxScriptBytes)
    {
    }

    void PushText(std::string text, const std::string& file, bool bHeaderOnly)
    {
        if (m_files.size() >= kMaxIncludeDepth)
            throw CResourceError(file, 1, "includes nested too deeply");
        m_files.push_back({std::make_unique<CLexer>(std::move(text), file, bHeaderOnly), bHeaderOnly, m_conds.size()});
    }

    const std::map<std::string, Macro>& Macros() const { return m_macros; }

    // The next token after preprocessing and macro expansion.
    Token Next()
    {
        for (;;) {
            Token t = Raw();
            if (t.kind == TokKind::End)
                return t;
            if (t.kind == TokKind::Ident) {
                auto it = m_macros.find(t.text);
                if (it != m_macros.end() && !m_active.count(t.text)) {
                    if (it->second.bFunctionLike)
                        throw CResourceError(t.file, t.line, "function-like macro '" + t.text + "' is not supported");
                    if (!it->second.error.empty())
                        throw CResourceError(t.file, t.line, "macro '" + t.text + "': " + it->second.error);
                    std::vector<Token> body = it->second.body;
                    for (Token& b : body) {
                        b.file = t.file;
                        b.line = t.line;
                    }
                    m_expansions.push_back({std::move(body), 0, t.text});
                    m_active.insert(t.text);
                    continue;
                }
            }
            CountExpanded(t, ExpandedBytes(t));
            return t;
        }
    }

    // Adds to the expanded size of the token's line (tokens of an expansion
    // carry the line of the name expanded) and of the whole compile.
    void CountExpanded(const Token& t, size_t bytes)
    {
        if (t.line != m_countLine || t.file != m_countFile) {
            m_countLine = t.line;
            m_countFile = t.file;
            m_lineBytes = 0;
        }
        m_lineBytes += bytes;
        m_totalBytes += bytes;
        if (m_lineBytes > m_maxLineBytes)
            throw CResourceError(t.file, t.line,
                                 "the line expands to more than " + std::to_string(m_maxLineBytes >> 10) + " KB of text");
        if (m_totalBytes > m_maxScriptBytes)
            throw CResourceError(t.file, t.line,
                                 "the script expands to more than " + std::to_string(m_maxScriptBytes >> 20) +
                                     " MB of text");
    }

    const std::string& CurrentFile() const
    {
        static const std::string none;
        return m_files.empty() ? none : m_files.back().lexer->File();
    }

    std::string Resolve(const std::string& name, const std::string& fromFile, int line, bool bQuoted) const
    {
        fs::path p(name);
        if (p.is_absolute()) {
            if (fs::is_regular_file(p))
                return p.string();
        } else {
            if (bQuoted) {
                fs::path local = fs::path(fromFile).parent_path() / p;
                if (fs::is_regular_file(local))
                    return local.lexically_normal().string();
            }
            for (const std::string& d : m_dirs) {
                fs::path candidate = fs::path(d) / p;
                if (fs::is_regular_file(candidate))
                    return candidate.lexically_normal().string();
            }
        }
        throw CResourceError(fromFile, line, "cannot find file \"" + name + "\"");
    }

    static std::string ReadFile(const std::string& path, const std::string& fromFile, int line)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw CResourceError(fromFile, line, "cannot open file \"" + path + "\"");
        std::ostringstream ss;
        ss << in.rdbuf();
        if (in.bad())
            throw CResourceError(fromFile, line, "cannot read file \"" + path + "\"");
        return ss.str();
    }

private:
    struct FileFrame {
        std::unique_ptr<CLexer> lexer;
        bool bHeaderOnly;
        size_t condDepth;
    };
    struct Expansion {
        std::vector<Token> tokens;
        size_t pos;
        std::string name;
    };
    struct Cond {
        bool bTaking;     // this branch's tokens are read
        bool bDone;       // some branch was taken already
        bool bParentTaking;
        int line;
    };

    bool Taking() const { return m_conds.empty() || m_conds.back().bTaking; }

    Token Raw()
    {
        while (!m_expansions.empty()) {
            Expansion& e = m_expansions.back();
            if (e.pos < e.tokens.size()) {
                return e.tokens[e.pos++];
            }
            m_active.erase(e.name);
            m_expansions.pop_back();
        }
        while (!m_files.empty()) {
            FileFrame& f = m_files.back();
            Token t = f.lexer->Next();
            if (t.kind == TokKind::End) {
                if (m_conds.size() > f.condDepth)
                    throw CResourceError(t.file, m_conds.back().line, "#if without #endif");
                m_files.pop_back();
                if (m_files.empty())
                    m_end = t; // the end of the script: where "unexpected end" errors point
                continue;
            }
            if (t.kind == TokKind::Directive) {
                Directive(t);
                continue;
            }
            if (!Taking() || f.bHeaderOnly)
                continue;
            return t;
        }
        return m_end;
    }

    static std::vector<Token> LexLine(const std::string& text, const Token& at)
    {
        CLexer lexer(text, at.file);
        std::vector<Token> out;
        try {
            for (;;) {
                Token t = lexer.Next();
                if (t.kind == TokKind::End)
                    break;
                t.file = at.file;
                t.line = at.line;
                out.push_back(std::move(t));
            }
        } catch (const CResourceError& e) {
            throw CResourceError(at.file, at.line, e.m_message);
        }
        return out;
    }

    void Directive(const Token& d)
    {
        std::string text = d.text;
        size_t i = text.find_first_not_of(" \t");
        if (i == std::string::npos)
            return;
        size_t j = i;
        while (j < text.size() && IsIdentChar(text[j]))
            ++j;
        const std::string word = text.substr(i, j - i);
        std::string rest = text.substr(j);
        // Strip comments from the directive's remainder.
        if (size_t c = rest.find("//"); c != std::string::npos)
            rest.erase(c);
        if (size_t c = rest.find("/*"); c != std::string::npos) {
            size_t e = rest.find("*/", c + 2);
            rest.erase(c, e == std::string::npos ? std::string::npos : e + 2 - c);
        }

        if (word == "ifdef" || word == "ifndef") {
            const std::vector<Token> toks = LexLine(rest, d);
            if (toks.size() != 1 || toks[0].kind != TokKind::Ident)
                throw CResourceError(d.file, d.line, "#" + word + " needs one name");
            bool defined = m_macros.count(toks[0].text) > 0;
            bool take = word == "ifdef" ? defined : !defined;
            PushCond(take, d.line);
            return;
        }
        if (word == "if") {
            PushCond(Taking() && EvalIf(rest, d) != 0, d.line);
            return;
        }
        if (word == "elif" || word == "else") {
            if (m_conds.empty() || m_conds.size() <= m_files.back().condDepth)
                throw CResourceError(d.file, d.line, "#" + word + " without #if");
            Cond& c = m_conds.back();
            if (c.bDone || !c.bParentTaking) {
                c.bTaking = false;
                return;
            }
            c.bTaking = word == "else" ? true : EvalIf(rest, d) != 0;
            c.bDone = c.bTaking;
            return;
        }
        if (word == "endif") {
            if (m_conds.empty() || m_conds.size() <= m_files.back().condDepth)
                throw CResourceError(d.file, d.line, "#endif without #if");
            m_conds.pop_back();
            return;
        }
        if (!Taking())
            return;
        if (word == "define") {
            Define(rest, d);
        } else if (word == "undef") {
            const std::vector<Token> toks = LexLine(rest, d);
            if (toks.size() != 1 || toks[0].kind != TokKind::Ident)
                throw CResourceError(d.file, d.line, "#undef needs one name");
            m_macros.erase(toks[0].text);
        } else if (word == "include") {
            Include(rest, d);
        } else if (word == "pragma") {
            // "#pragma once" and code-page pragmas carry nothing for us; guards
            // and the include-depth bound cover repeated inclusion.
        } else if (word == "error") {
            throw CResourceError(d.file, d.line, "#error" + rest);
        } else {
            throw CResourceError(d.file, d.line, "unknown directive #" + word);
        }
    }

    void PushCond(bool take, int line)
    {
        const bool parent = Taking();
        m_conds.push_back({parent && take, parent && take, parent, line});
    }

    void Define(const std::string& rest, const Token& d)
    {
        size_t i = rest.find_first_not_of(" \t");
        if (i == std::string::npos || !IsIdentStart(rest[i]))
            throw CResourceError(d.file, d.line, "#define needs a name");
        size_t j = i;
        while (j < rest.size() && IsIdentChar(rest[j]))
            ++j;
        Macro m;
        const std::string name = rest.substr(i, j - i);
        if (j < rest.size() && rest[j] == '(') {
            m.bFunctionLike = true; // kept so that a use fails clearly
        } else {
            try {
                m.body = LexLine(rest.substr(j), d);
            } catch (const CResourceError& e) {
                m.error = e.m_message;
            }
        }
        m_macros[name] = std::move(m);
    }

    void Include(const std::string& rest, const Token& d)
    {
        size_t i = rest.find_first_not_of(" \t");
        if (i == std::string::npos || (rest[i] != '"' && rest[i] != '<'))
            throw CResourceError(d.file, d.line, "#include needs \"file\" or <file>");
        const char close = rest[i] == '"' ? '"' : '>';
        size_t j = rest.find(close, i + 1);
        if (j == std::string::npos)
            throw CResourceError(d.file, d.line, "unterminated #include name");
        const std::string name = rest.substr(i + 1, j - i - 1);
        if (m_files.size() >= kMaxIncludeDepth)
            throw CResourceError(d.file, d.line, "includes nested too deeply (an include cycle?)");
        const std::string path = Resolve(name, d.file, d.line, close == '"');
        m_deps.push_back(path);
        std::string ext = Upper(fs::path(path).extension().string());
        // Headers give only their definitions; scripts are read in full.
        const bool headerOnly = ext == ".H" || ext == ".HPP" || ext == ".HH" || ext == ".HXX";
        PushText(ReadFile(path, d.file, d.line), path, headerOnly);
    }

    std::int64_t EvalIf(const std::string& text, const Token& d);

    std::vector<std::string>& m_deps;
    const std::vector<std::string>& m_dirs;
    std::vector<FileFrame> m_files;
    std::vector<Expansion> m_expansions;
    std::set<std::string> m_active;
    std::vector<Cond> m_conds;
    std::map<std::string, Macro> m_macros;
    Token m_end;
    std::string m_countFile;
    int m_countLine = -1;
    size_t m_lineBytes = 0;
    size_t m_totalBytes = 0;
    size_t m_maxLineBytes;
    size_t m_maxScriptBytes;
};

// ---------------------------------------------------------------------------
// Expressions, over a token source. C precedence; identifiers must be
// macros (already expanded) or built-in symbols, except in #if where an
// unknown name is 0 as in C.

class CExprParser {
public:
    CExprParser(std::function<const Token&()> peek, std::function<Token()> next, bool bPreprocessor)
        : m_peek(std::move(peek)), m_next(std::move(next)), m_bPreprocessor(bPreprocessor) {}

    std::int64_t Parse(int minPrec = 0) { return Binary(minPrec); }

    static int Precedence(const std::string& op)
    {
        static const std::map<std::string, int> prec = {
            {"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4}, {"&", 5}, {"==", 6}, {"!=", 6}, {"<", 7}, {">", 7},
            {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9}, {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10}};
        auto it = prec.find(op);
        return it == prec.end() ? -1 : it->second;
    }

private:
    [[noreturn]] void Fail(const Token& t, const std::string& message) const
    {
        throw CResourceError(t.file, t.line, message);
    }

    std::int64_t Binary(int minPrec)
    {
        std::int64_t lhs = Unary();
        for (;;) {
            const Token& t = m_peek();
            if (t.kind != TokKind::Punct)
                return lhs;
            const int prec = Precedence(t.text);
            if (prec < 0 || prec < minPrec)
                return lhs;
            // Only the preprocessor knows the logical and comparison operators.
            if (!m_bPreprocessor && prec <= 2)
                return lhs;
            const Token op = m_next();
            const std::int64_t rhs = Binary(prec + 1);
            lhs = Apply(op, lhs, rhs);
        }
    }

    std::int64_t Apply(const Token& op, std::int64_t a, std::int64_t b)
    {
        const std::string& o = op.text;
        if (o == "||") return (a || b) ? 1 : 0;
        if (o == "&&") return (a && b) ? 1 : 0;
        if (o == "|") return a | b;
        if (o == "^") return a ^ b;
        if (o == "&") return a & b;
        if (o == "==") return a == b;
        if (o == "!=") return a != b;
        if (o == "<") return a < b;
        if (o == ">") return a > b;
        if (o == "<=") return a <= b;
        if (o == ">=") return a >= b;
        if (o == "<<") return (b < 0 || b > 62) ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << b);
        if (o == ">>") return (b < 0 || b > 62) ? 0 : a >> b;
        if (o == "+") return a + b;
        if (o == "-") return a - b;
        if (o == "*") return a * b;
        if (o == "/" || o == "%") {
            if (b == 0)
                Fail(op, "division by zero");
            return o == "/" ? a / b : a % b;
        }
        Fail(op, "unexpected '" + o + "'");
    }

    std::int64_t Unary()
    {
        Token t = m_next();
        if (t.kind == TokKind::Number)
            return t.value;
        if (t.kind == TokKind::Punct) {
            if (t.text == "-")
                return -Unary();
            if (t.text == "+")
                return Unary();
            if (t.text == "~")
                return ~Unary();
            if (t.text == "!")
                return Unary() == 0 ? 1 : 0;
            if (t.text == "(") {
                const std::int64_t v = Binary(0);
                Token c = m_next();
                if (c.kind != TokKind::Punct || c.text != ")")
                    Fail(c, "expected ')'");
                return v;
            }
        }
        if (t.kind == TokKind::Ident) {
            if (m_bPreprocessor && t.text == "defined" && m_defined)
                return m_defined();
            auto& table = BuiltinSymbols();
            auto it = table.find(t.text);
            if (it != table.end())
                return it->second;
            bool found = false;
            const std::int64_t vk = BuiltinVirtualKey(t.text, found);
            if (found)
                return vk;
            if (m_bPreprocessor)
                return 0;
            Fail(t, "undefined symbol '" + t.text + "'");
        }
        if (t.kind == TokKind::End)
            Fail(t, "unexpected end of file in an expression");
        Fail(t, "expected a number, found " + Describe(t));
    }

public:
    static std::string Describe(const Token& t)
    {
        switch (t.kind) {
        case TokKind::End: return "end of file";
        case TokKind::String: return "string \"" + Utf8Of(t.str) + "\"";
        case TokKind::Number: return "number " + std::to_string(t.value);
        default: return "'" + t.text + "'";
        }
    }

    std::function<std::int64_t()> m_defined;

private:
    std::function<const Token&()> m_peek;
    std::function<Token()> m_next;
    bool m_bPreprocessor;
};

std::int64_t CPreprocessor::EvalIf(const std::string& text, const Token& d)
{
    // Expand macros in the line except the operand of `defined`.
    const std::vector<Token> raw = LexLine(text, d);
    std::vector<Token> toks;
    std::set<std::string> active;
    std::function<void(const std::vector<Token>&, size_t)> expand = [&](const std::vector<Token>& in, size_t depth) {
        if (depth > 32)
            throw CResourceError(d.file, d.line, "macro expansion too deep");
        for (size_t k = 0; k < in.size(); ++k) {
            const Token& t = in[k];
            if (t.kind == TokKind::Ident && t.text == "defined") {
                toks.push_back(t);
                // copy "(name)" or "name" unexpanded
                size_t n = (k + 1 < in.size() && in[k + 1].text == "(") ? 3 : 1;
                for (size_t m = 1; m <= n && k + m < in.size(); ++m)
                    toks.push_back(in[k + m]);
                k += n;
                continue;
            }
            auto it = m_macros.find(t.text);
            if (t.kind == TokKind::Ident && it != m_macros.end() && !it->second.bFunctionLike && !active.count(t.text)) {
                if (!it->second.error.empty())
                    throw CResourceError(d.file, d.line, "macro '" + t.text + "': " + it->second.error);
                active.insert(t.text);
                expand(it->second.body, depth + 1);
                active.erase(t.text);
                continue;
            }
            CountExpanded(d, ExpandedBytes(t));
            toks.push_back(t);
        }
    };
    expand(raw, 0);
    Token end;
    end.file = d.file;
    end.line = d.line;
    size_t pos = 0;
    auto peek = [&]() -> const Token& { return pos < toks.size() ? toks[pos] : end; };
    auto next = [&]() -> Token { return pos < toks.size() ? toks[pos++] : end; };
    CExprParser parser(peek, next, true);
    parser.m_defined = [&]() -> std::int64_t {
        Token t = next();
        bool paren = t.text == "(";
        if (paren)
            t = next();
        if (t.kind != TokKind::Ident)
            throw CResourceError(d.file, d.line, "defined needs a name");
        if (paren && next().text != ")")
            throw CResourceError(d.file, d.line, "expected ')'");
        return m_macros.count(t.text) ? 1 : 0;
    };
    const std::int64_t v = parser.Parse();
    if (pos != toks.size())
        throw CResourceError(d.file, d.line, "unexpected " + CExprParser::Describe(toks[pos]) + " in #if");
    return v;
}

// ---------------------------------------------------------------------------
// Binary writers

class CBytes {
public:
    std::vector<std::uint8_t> b;
    void W8(unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
    void W16(unsigned v)
    {
        W8(v & 0xFF);
        W8((v >> 8) & 0xFF);
    }
    void W32(std::uint32_t v)
    {
        W16(v & 0xFFFF);
        W16(v >> 16);
    }
    void Align(size_t n)
    {
        while (b.size() % n)
            W8(0);
    }
    void Utf16(const std::u32string& s)
    {
        for (char32_t c : s) {
            if (c >= 0x10000) {
                c -= 0x10000;
                W16(0xD800 + (c >> 10));
                W16(0xDC00 + (c & 0x3FF));
            } else {
                W16(c);
            }
        }
        W16(0);
    }
};

// ---------------------------------------------------------------------------

constexpr int kMaxMenuDepth = 32; // the run-time reader's bound

struct ControlKind {
    const char* keyword;
    std::uint16_t classOrdinal;
    std::uint32_t defaultStyle;
    bool hasText;
};

constexpr std::uint32_t kChildVisible = 0x50000000; // WS_CHILD | WS_VISIBLE
constexpr std::uint32_t kGroup = 0x00020000;
constexpr std::uint32_t kTabStop = 0x00010000;
constexpr std::uint32_t kBorder = 0x00800000;

const ControlKind kControls[] = {
    {"LTEXT", ResFormat::kClassStatic, kGroup | 0x0, true},
    {"RTEXT", ResFormat::kClassStatic, kGroup | 0x2, true},
    {"CTEXT", ResFormat::kClassStatic, kGroup | 0x1, true},
    {"PUSHBUTTON", ResFormat::kClassButton, kTabStop | 0x0, true},
    {"DEFPUSHBUTTON", ResFormat::kClassButton, kTabStop | 0x1, true},
    {"CHECKBOX", ResFormat::kClassButton, kTabStop | 0x2, true},
    {"AUTOCHECKBOX", ResFormat::kClassButton, kTabStop | 0x3, true},
    {"RADIOBUTTON", ResFormat::kClassButton, kTabStop | 0x4, true},
    {"STATE3", ResFormat::kClassButton, kTabStop | 0x5, true},
    {"AUTO3STATE", ResFormat::kClassButton, kTabStop | 0x6, true},
    {"GROUPBOX", ResFormat::kClassButton, 0x7, true},
    {"AUTORADIOBUTTON", ResFormat::kClassButton, kTabStop | 0x9, true},
    {"PUSHBOX", ResFormat::kClassButton, kTabStop | 0xA, true},
    {"EDITTEXT", ResFormat::kClassEdit, kBorder | kTabStop, false},
    {"LISTBOX", ResFormat::kClassListBox, kBorder | 0x1, false},
    {"COMBOBOX", ResFormat::kClassComboBox, kTabStop | 0x1, false},
    {"SCROLLBAR", ResFormat::kClassScrollBar, 0x0, false},
};

std::uint16_t ClassOrdinalOf(const std::string& name)
{
    const std::string u = Upper(name);
    if (u == "BUTTON") return ResFormat::kClassButton;
    if (u == "EDIT") return ResFormat::kClassEdit;
    if (u == "STATIC") return ResFormat::kClassStatic;
    if (u == "LISTBOX") return ResFormat::kClassListBox;
    if (u == "SCROLLBAR") return ResFormat::kClassScrollBar;
    if (u == "COMBOBOX") return ResFormat::kClassComboBox;
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------
// The statement parser.

class CScriptParser {
public:
    CScriptParser(CResourceCompiler& owner) : m_owner(owner), m_pp(owner.m_dependencies, owner.m_includeDirs, owner.m_nMaxLineBytes, owner.m_nMaxScriptBytes) {}

    void Run(std::string text, const std::string& path)
    {
        m_pp.PushText(std::move(text), path, false);
        Advance();
        while (m_tok.kind != TokKind::End)
            Statement();
        FlushStrings();
    }

private:
    // --- token helpers
    void Advance() { m_tok = m_pp.Next(); }
    Token Take()
    {
        Token t = m_tok;
        Advance();
        return t;
    }
    [[noreturn]] void Fail(const std::string& message) const { throw CResourceError(m_tok.file, m_tok.line, message); }
    [[noreturn]] void Fail(const Token& at, const std::string& message) const
    {
        throw CResourceError(at.file, at.line, message);
    }
    bool IsPunct(const char* p) const { return m_tok.kind == TokKind::Punct && m_tok.text == p; }
    bool IsWord(const char* w) const { return m_tok.kind == TokKind::Ident && m_tok.text == w; }
    bool AcceptPunct(const char* p)
    {
        if (!IsPunct(p))
            return false;
        Advance();
        return true;
    }
    void ExpectComma()
    {
        if (!AcceptPunct(","))
            Fail("expected ',' but found " + CExprParser::Describe(m_tok));
    }
    void Begin()
    {
        if (IsWord("BEGIN") || IsPunct("{")) {
            Advance();
            return;
        }
        Fail("expected BEGIN but found " + CExprParser::Describe(m_tok));
    }
    bool AtEnd() const { return IsWord("END") || IsPunct("}"); }
    void End()
    {
        if (!AtEnd())
            Fail("expected END but found " + CExprParser::Describe(m_tok));
        Advance();
    }
    bool StartsExpression() const
    {
        if (m_tok.kind == TokKind::Number)
            return true;
        if (m_tok.kind == TokKind::Punct)
            return m_tok.text == "-" || m_tok.text == "~" || m_tok.text == "(" || m_tok.text == "+";
        return false;
    }

    std::int64_t Expr(int minPrec = 0)
    {
        CExprParser p([this]() -> const Token& { return m_tok; }, [this]() { return Take(); }, false);
        return p.Parse(minPrec);
    }
    std::int64_t ExprInRange(std::int64_t lo, std::int64_t hi, const char* what)
    {
        const Token at = m_tok;
        const std::int64_t v = Expr();
        if (v < lo || v > hi)
            Fail(at, std::string(what) + " " + std::to_string(v) + " is out of range (" + std::to_string(lo) + " to " +
                         std::to_string(hi) + ")");
        return v;
    }
    // Style: terms joined by '|', where "NOT x" clears x's bits from what is
    // there so far (starting from the control's defaults).
    std::uint32_t Style(std::uint32_t initial)
    {
        std::uint32_t v = initial;
        for (;;) {
            if (IsWord("NOT")) {
                Advance();
                v &= ~static_cast<std::uint32_t>(Expr(4));
            } else {
                v |= static_cast<std::uint32_t>(Expr(4));
            }
            if (!AcceptPunct("|"))
                return v;
        }
    }
    std::u32string String(const char* what)
    {
        if (m_tok.kind != TokKind::String)
            Fail(std::string("expected ") + what + " in quotes but found " + CExprParser::Describe(m_tok));
        std::u32string s = m_tok.str;
        Advance();
        return s;
    }

    // Text that a template stores zero-terminated: a zero inside would end
    // it early and the rest would be read as the fields after it. A name
    // field starting with U+FFFF would be read as an ordinal.
    std::u32string TemplateText(const char* what, bool bNameField = false)
    {
        const Token at = m_tok;
        std::u32string s = String(what);
        if (s.find(U'\0') != std::u32string::npos)
            Fail(at, std::string("a zero character cannot be stored in ") + what);
        if (bNameField && !s.empty() && s[0] == 0xFFFF)
            Fail(at, std::string("U+FFFF cannot start ") + what);
        return s;
    }

    // --- resource names and storage
    RESCOMP_KEY NameKey(const Token& t)
    {
        RESCOMP_KEY k;
        if (t.kind == TokKind::Number) {
            if (t.value < 1 || t.value > 0xFFFF)
                Fail(t, "resource id " + std::to_string(t.value) + " is out of range (1 to 65535)");
            k.nId = static_cast<std::uint16_t>(t.value);
        } else if (t.kind == TokKind::Ident) {
            k.strName = Upper(t.text);
        } else if (t.kind == TokKind::String) {
            if (t.str.empty())
                Fail(t, "empty resource name");
            k.strName = Upper(Utf8Of(t.str));
        } else {
            Fail(t, "expected a resource name or id but found " + CExprParser::Describe(t));
        }
        return k;
    }

    // A resource name: an id expression, or a bare word or string as a name.
    RESCOMP_KEY NameOrExpr()
    {
        if (!StartsExpression())
            return NameKey(Take());
        Token at = m_tok;
        at.kind = TokKind::Number;
        at.value = Expr();
        return NameKey(at);
    }

    static std::string KeyText(const RESCOMP_KEY& k)
    {
        return k.strName.empty() ? std::to_string(k.nId) : "\"" + k.strName + "\"";
    }

    void Add(const Token& at, RESCOMP_KEY type, RESCOMP_KEY name, std::vector<std::uint8_t> data, std::uint16_t lang)
    {
        for (const RESCOMP_RESOURCE& r : m_owner.m_resources) {
            if (r.type.nId == type.nId && r.type.strName == type.strName && r.name.nId == name.nId &&
                r.name.strName == name.strName && r.wLanguage == lang)
                Fail(at, "duplicate resource " + KeyText(name) + " of type " + KeyText(type));
        }
        RESCOMP_RESOURCE r;
        r.type = std::move(type);
        r.name = std::move(name);
        r.wLanguage = lang;
        r.data = std::move(data);
        m_owner.m_resources.push_back(std::move(r));
    }
    static RESCOMP_KEY TypeId(std::uint16_t id)
    {
        RESCOMP_KEY k;
        k.nId = id;
        return k;
    }

    // Optional memory flags and per-resource options before the body.
    std::uint16_t ResourceOptions()
    {
        std::uint16_t lang = m_language;
        for (;;) {
            static const char* const kMemory[] = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE",
                                                  "PRELOAD", "LOADONCALL", "SHARED", "NONSHARED"};
            bool matched = false;
            for (const char* w : kMemory)
                if (IsWord(w)) {
                    Advance();
                    matched = true;
                }
            if (matched)
                continue;
            if (IsWord("LANGUAGE")) {
                Advance();
                lang = LanguagePair();
                continue;
            }
            if (IsWord("CHARACTERISTICS") || IsWord("VERSION")) {
                Advance();
                Expr();
                continue;
            }
            return lang;
        }
    }
    std::uint16_t LanguagePair()
    {
        const std::int64_t primary = ExprInRange(0, 0x3FF, "primary language");
        ExpectComma();
        const std::int64_t sub = ExprInRange(0, 0x3F, "sublanguage");
        return static_cast<std::uint16_t>((sub << 10) | primary);
    }

    // --- statements
    void Statement()
    {
        if (IsWord("LANGUAGE")) {
            Advance();
            m_language = LanguagePair();
            return;
        }
        if (IsWord("STRINGTABLE")) {
            StringTable();
            return;
        }
        RESCOMP_KEY name = NameOrExpr();
        const Token typeTok = Take();
        if (typeTok.kind == TokKind::End)
            Fail(typeTok, "expected a resource type after " + KeyText(name));
        const std::string kw = typeTok.kind == TokKind::Ident ? typeTok.text : "";
        if (kw == "DIALOGEX" || kw == "DIALOG")
            Dialog(typeTok, name);
        else if (kw == "MENU")
            Menu(typeTok, name);
        else if (kw == "MENUEX")
            Fail(typeTok, "MENUEX is not supported; use MENU");
        else if (kw == "ACCELERATORS")
            Accelerators(typeTok, name);
        else if (kw == "TOOLBAR")
            Toolbar(typeTok, name);
        else if (kw == "DLGINIT")
            DlgInit(typeTok, name);
        else if (kw == "VERSIONINFO")
            Fail(typeTok, "VERSIONINFO is not supported");
        else if (kw == "ICON" || kw == "CURSOR")
            IconGroup(typeTok, name, kw == "CURSOR");
        else if (kw == "BITMAP")
            FileResource(typeTok, name, TypeId(ResFormat::kTypeBitmap), true);
        else if (kw == "RCDATA")
            FileResource(typeTok, name, TypeId(ResFormat::kTypeRcData), false);
        else if (kw == "HTML")
            FileResource(typeTok, name, TypeId(ResFormat::kTypeHtml), false);
        else if (typeTok.kind == TokKind::Ident || typeTok.kind == TokKind::String || typeTok.kind == TokKind::Number)
            FileResource(typeTok, name, NameKey(typeTok), false);
        else
            Fail(typeTok, "expected a resource type but found " + CExprParser::Describe(typeTok));
    }

    void FileResource(const Token& at, RESCOMP_KEY name, RESCOMP_KEY type, bool bBitmap)
    {
        const std::uint16_t lang = ResourceOptions();
        const Token fileTok = m_tok;
        const std::string file = Utf8Of(String("a file name"));
        std::string data = ReadData(file, fileTok);
        std::vector<std::uint8_t> bytes(data.begin(), data.end());
        if (bBitmap) {
            // Bitmap resources hold the DIB without the 14-byte file header.
            if (bytes.size() < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M')
                Fail(fileTok, "\"" + file + "\" is not a BMP file");
            bytes.erase(bytes.begin(), bytes.begin() + 14);
        }
        Add(at, std::move(type), std::move(name), std::move(bytes), lang);
    }

    std::string ReadData(const std::string& file, const Token& at)
    {
        const std::string path = m_pp.Resolve(file, at.file, at.line, true);
        m_owner.m_dependencies.push_back(path);
        return CPreprocessor::ReadFile(path, at.file, at.line);
    }

    // ICO and CUR files split into one image resource per entry plus the
    // group directory that names them, as the system's loaders expect.
    void IconGroup(const Token& at, RESCOMP_KEY name, bool bCursor)
    {
        const std::uint16_t lang = ResourceOptions();
        const Token fileTok = m_tok;
        const std::string file = Utf8Of(String("a file name"));
        const std::string data = ReadData(file, fileTok);
        auto u8 = [&](size_t o) { return static_cast<unsigned>(static_cast<unsigned char>(data[o])); };
        auto u16 = [&](size_t o) { return u8(o) | (u8(o + 1) << 8); };
        auto u32 = [&](size_t o) { return static_cast<std::uint32_t>(u16(o) | (u16(o + 2) << 16)); };
        const unsigned wantType = bCursor ? 2 : 1;
        if (data.size() < 6 || u16(0) != 0 || u16(2) != wantType || u16(4) == 0)
            Fail(fileTok, "\"" + file + "\" is not " + (bCursor ? "a cursor (.cur)" : "an icon (.ico)") + " file");
        const unsigned count = u16(4);
        if (data.size() < 6 + 16ull * count)
            Fail(fileTok, "\"" + file + "\" is truncated");
        CBytes group;
        group.W16(0);
        group.W16(wantType);
        group.W16(count);
        std::uint16_t& nextId = bCursor ? m_nextCursorId : m_nextIconId;
        for (unsigned i = 0; i < count; ++i) {
            const size_t e = 6 + 16ull * i;
            const std::uint32_t size = u32(e + 8);
            const std::uint32_t offset = u32(e + 12);
            if (offset > data.size() || size > data.size() - offset || size == 0)
                Fail(fileTok, "\"" + file + "\" has an image outside the file");
            if (nextId == 0xFFFF)
                Fail(fileTok, "too many icon or cursor images");
            const std::uint16_t id = nextId++;
            CBytes image;
            unsigned planes = u16(e + 4), bits = u16(e + 6);
            if (bCursor) {
                image.W16(planes); // the file's planes and bit count are the hot spot
                image.W16(bits);
                // The directory names the image's real planes and depth.
                planes = 1;
                bits = (size >= 16 && u32(offset) == 40) ? u16(offset + 14) : 32;
            }
            image.b.insert(image.b.end(), data.begin() + offset, data.begin() + offset + size);
            if (bCursor) {
                unsigned w = u8(e) ? u8(e) : 256, h = u8(e + 1) ? u8(e + 1) : 256;
                group.W16(w);
                group.W16(h * 2); // cursor heights count the mask, as the directory stores them
                group.W16(planes);
                group.W16(bits);
                group.W32(size + 4);
            } else {
                group.W8(u8(e));
                group.W8(u8(e + 1));
                group.W8(u8(e + 2));
                group.W8(0);
                group.W16(planes);
                group.W16(bits);
                group.W32(size);
            }
            group.W16(id);
            Add(at, TypeId(bCursor ? ResFormat::kTypeCursor : ResFormat::kTypeIcon), TypeId(id), std::move(image.b), lang);
        }
        Add(at, TypeId(bCursor ? ResFormat::kTypeGroupCursor : ResFormat::kTypeGroupIcon), std::move(name),
            std::move(group.b), lang);
    }

    void StringTable()
    {
        Advance();
        const std::uint16_t lang = ResourceOptions();
        Begin();
        while (!AtEnd()) {
            const Token at = m_tok;
            const std::int64_t id = ExprInRange(0, 0xFFFF, "string id");
            AcceptPunct(",");
            std::u32string text = String("a string");
            auto& table = m_strings[lang];
            if (table.count(static_cast<std::uint16_t>(id)))
                Fail(at, "duplicate string id " + std::to_string(id));
            table[static_cast<std::uint16_t>(id)] = {std::move(text), at};
        }
        End();
    }

    void FlushStrings()
    {
        for (auto& [lang, table] : m_strings) {
            std::map<unsigned, std::vector<std::pair<std::uint16_t, const std::u32string*>>> blocks;
            for (auto& [id, entry] : table)
                blocks[id / ResFormat::kStringsPerBlock + 1u].push_back({id, &entry.first});
            for (auto& [blockId, strings] : blocks) {
                const std::u32string* slots[ResFormat::kStringsPerBlock] = {};
                for (auto& [id, s] : strings)
                    slots[id % ResFormat::kStringsPerBlock] = s;
                CBytes b;
                for (const std::u32string* s : slots) {
                    const std::u32string text = s ? *s : std::u32string();
                    b.W32(static_cast<std::uint32_t>(text.size()));
                    for (char32_t c : text)
                        b.W32(c);
                    b.W32(0);
                }
                const Token& at = table.at(strings.front().first).second;
                Add(at, TypeId(ResFormat::kTypeString), TypeId(static_cast<std::uint16_t>(blockId)), std::move(b.b), lang);
            }
        }
    }

    void Dialog(const Token& at, RESCOMP_KEY name)
    {
        const bool bEx = at.text == "DIALOGEX";
        std::int64_t rect[4];
        for (int i = 0; i < 4; ++i) {
            if (i)
                ExpectComma();
            rect[i] = ExprInRange(-32768, 32767, "dialog coordinate");
        }
        std::uint32_t helpId = 0;
        if (bEx && AcceptPunct(","))
            helpId = static_cast<std::uint32_t>(Expr());
        std::uint16_t lang = m_language;
        bool hasStyle = false;
        std::uint32_t style = 0, exStyle = 0;
        std::u32string caption, face;
        bool hasCaption = false, hasFont = false, hasMenu = false, hasClass = false;
        std::int64_t pointSize = 0, weight = 0, italic = 0, charset = 1;
        RESCOMP_KEY menu;
        std::u32string className;
        std::uint16_t classOrdinal = 0;
        for (;;) {
            if (IsWord("STYLE")) {
                Advance();
                style = Style(0);
                hasStyle = true;
            } else if (IsWord("EXSTYLE")) {
                Advance();
                exStyle = Style(0);
            } else if (IsWord("CAPTION")) {
                Advance();
                caption = TemplateText("a caption");
                hasCaption = true;
            } else if (IsWord("FONT")) {
                Advance();
                pointSize = ExprInRange(0, 0xFFFF, "point size");
                ExpectComma();
                face = TemplateText("a font name");
                if (AcceptPunct(",")) {
                    weight = ExprInRange(0, 1000, "font weight");
                    if (AcceptPunct(",")) {
                        italic = ExprInRange(0, 1, "italic flag");
                        if (AcceptPunct(","))
                            charset = ExprInRange(0, 255, "character set");
                    }
                }
                hasFont = true;
            } else if (IsWord("MENU")) {
                Advance();
                menu = NameOrExpr();
                hasMenu = true;
            } else if (IsWord("CLASS")) {
                Advance();
                if (m_tok.kind == TokKind::String) {
                    className = TemplateText("a class name", true);
                } else {
                    classOrdinal = static_cast<std::uint16_t>(ExprInRange(1, 0xFFFF, "class ordinal"));
                }
                hasClass = true;
            } else if (IsWord("LANGUAGE")) {
                Advance();
                lang = LanguagePair();
            } else if (IsWord("CHARACTERISTICS") || IsWord("VERSION")) {
                Advance();
                Expr();
            } else if (IsWord("DISCARDABLE") || IsWord("MOVEABLE") || IsWord("PURE") || IsWord("PRELOAD") ||
                       IsWord("LOADONCALL") || IsWord("FIXED") || IsWord("IMPURE")) {
                Advance();
            } else {
                break;
            }
        }
        if (!hasStyle)
            style = 0x80880000; // WS_POPUP | WS_BORDER | WS_SYSMENU
        if (hasCaption)
            style |= 0x00C00000; // WS_CAPTION
        if (hasFont)
            style |= ResFormat::kDsSetFont;

        std::vector<CBytes> items;
        Begin();
        while (!AtEnd())
            items.push_back(Control(bEx));
        End();
        if (items.size() > 0xFFFF)
            Fail(at, "too many controls");

        CBytes b;
        b.W16(ResFormat::kDialogExVersion);
        b.W16(ResFormat::kDialogExSignature);
        b.W32(helpId);
        b.W32(exStyle);
        b.W32(style);
        b.W16(static_cast<unsigned>(items.size()));
        for (std::int64_t v : rect)
            b.W16(static_cast<std::uint16_t>(v));
        if (!hasMenu) {
            b.W16(0);
        } else if (menu.strName.empty()) {
            b.W16(ResFormat::kOrdinalMarker);
            b.W16(menu.nId);
        } else {
            const std::u32string menuName = Utf32OfUtf8(menu.strName);
            if (menuName.find(U'\0') != std::u32string::npos || menuName[0] == 0xFFFF)
                Fail(at, "the menu name cannot be stored in the dialog");
            b.Utf16(menuName);
        }
        if (!hasClass) {
            b.W16(0);
        } else if (classOrdinal) {
            b.W16(ResFormat::kOrdinalMarker);
            b.W16(classOrdinal);
        } else {
            b.Utf16(className);
        }
        b.Utf16(caption);
        if (hasFont) {
            b.W16(static_cast<unsigned>(pointSize));
            b.W16(static_cast<unsigned>(weight));
            b.W8(static_cast<unsigned>(italic));
            b.W8(static_cast<unsigned>(charset));
            b.Utf16(face);
        }
        for (CBytes& item : items) {
            b.Align(4);
            b.b.insert(b.b.end(), item.b.begin(), item.b.end());
        }
        Add(at, TypeId(ResFormat::kTypeDialog), std::move(name), std::move(b.b), lang);
    }

    static std::u32string Utf32OfUtf8(const std::string& s)
    {
        std::u32string out;
        for (size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            int n = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            char32_t v = n == 0 ? c : (c & (0x3F >> n));
            for (int k = 1; k <= n && i + k < s.size(); ++k)
                v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            out += v;
            i += static_cast<size_t>(n) + 1;
        }
        return out;
    }

    CBytes Control(bool bEx)
    {
        const Token at = Take();
        if (at.kind != TokKind::Ident)
            Fail(at, "expected a control statement but found " + CExprParser::Describe(at));
        const ControlKind* kind = nullptr;
        for (const ControlKind& k : kControls)
            if (at.text == k.keyword)
                kind = &k;
        bool isIcon = at.text == "ICON";
        bool isControl = at.text == "CONTROL";
        if (!kind && !isIcon && !isControl)
            Fail(at, "unknown control '" + at.text + "'");

        // Text: a string, or (ICON, CONTROL) a resource id or name.
        std::u32string text;
        bool textOrdinal = false;
        std::uint16_t textId = 0;
        if ((kind && kind->hasText) || isIcon || isControl) {
            if (m_tok.kind == TokKind::String) {
                text = TemplateText("text", true);
            } else if ((isIcon || isControl) && m_tok.kind == TokKind::Ident) {
                text = Utf32OfUtf8(Upper(Take().text));
            } else if (isIcon || isControl) {
                textId = static_cast<std::uint16_t>(ExprInRange(0, 0xFFFF, "image id"));
                textOrdinal = true;
            } else {
                Fail("expected text in quotes but found " + CExprParser::Describe(m_tok));
            }
            ExpectComma();
        }
        const std::int64_t id = ExprInRange(-1, bEx ? 0xFFFFFFFFll : 0xFFFF, "control id");
        std::uint32_t style = 0, exStyle = 0, helpId = 0;
        std::int64_t r[4] = {0, 0, 0, 0};
        std::u32string className;
        std::uint16_t classOrdinal = 0;
        auto rectAt = [&](int from, int n) {
            for (int i = from; i < from + n; ++i) {
                ExpectComma();
                r[i] = ExprInRange(-32768, 32767, "control coordinate");
            }
        };
        if (isControl) {
            ExpectComma();
            if (m_tok.kind == TokKind::String) {
                className = TemplateText("a class name", true);
            } else if (m_tok.kind == TokKind::Ident && ClassOrdinalOf(m_tok.text)) {
                className = Utf32OfUtf8(Take().text);
            } else {
                Fail("expected a window class but found " + CExprParser::Describe(m_tok));
            }
            classOrdinal = ClassOrdinalOf(Utf8Of(className));
            ExpectComma();
            style = Style(kChildVisible);
            rectAt(0, 4);
            if (AcceptPunct(",")) {
                exStyle = Style(0);
                if (AcceptPunct(","))
                    helpId = static_cast<std::uint32_t>(Expr());
            }
        } else {
            classOrdinal = isIcon ? ResFormat::kClassStatic : kind->classOrdinal;
            const std::uint32_t defaults = kChildVisible | (isIcon ? 0x3u /* SS_ICON */ : kind->defaultStyle);
            rectAt(0, 2);
            if (isIcon) {
                // ICON takes an optional size, then optional styles.
                if (AcceptPunct(",")) {
                    r[2] = ExprInRange(-32768, 32767, "control coordinate");
                    rectAt(3, 1);
                }
            } else {
                rectAt(2, 2);
            }
            style = defaults;
            if (AcceptPunct(",")) {
                style = Style(defaults);
                if (AcceptPunct(",")) {
                    exStyle = Style(0);
                    if (AcceptPunct(","))
                        helpId = static_cast<std::uint32_t>(Expr());
                }
            }
        }

        CBytes b;
        b.W32(helpId);
        b.W32(exStyle);
        b.W32(style);
        for (std::int64_t v : r)
            b.W16(static_cast<std::uint16_t>(v));
        b.W32(static_cast<std::uint32_t>(id));
        if (classOrdinal) {
            b.W16(ResFormat::kOrdinalMarker);
            b.W16(classOrdinal);
        } else {
            b.Utf16(className);
        }
        if (textOrdinal) {
            b.W16(ResFormat::kOrdinalMarker);
            b.W16(textId);
        } else {
            b.Utf16(text);
        }
        b.W16(0); // no creation data
        return b;
    }

    void Menu(const Token& at, RESCOMP_KEY name)
    {
        const std::uint16_t lang = ResourceOptions();
        CBytes b;
        b.W16(0); // version
        b.W16(0); // header size
        MenuItems(b, 0);
        Add(at, TypeId(ResFormat::kTypeMenu), std::move(name), std::move(b.b), lang);
    }

    std::uint16_t MenuOptions(bool bPopup)
    {
        std::uint16_t flags = 0;
        for (;;) {
            if (AcceptPunct(","))
                continue;
            if (IsWord("GRAYED")) flags |= ResFormat::kMenuGrayed;
            else if (IsWord("INACTIVE")) flags |= ResFormat::kMenuDisabled;
            else if (IsWord("CHECKED")) flags |= ResFormat::kMenuChecked;
            else if (IsWord("MENUBARBREAK")) flags |= ResFormat::kMenuBarBreak;
            else if (IsWord("MENUBREAK")) flags |= ResFormat::kMenuBreak;
            else if (IsWord("HELP")) flags |= ResFormat::kMenuHelp;
            else if (IsWord("OWNERDRAW") && !bPopup) flags |= ResFormat::kMenuOwnerDraw;
            else return flags;
            Advance();
        }
    }

    void MenuItems(CBytes& b, int depth)
    {
        const Token beginTok = m_tok;
        if (depth >= kMaxMenuDepth)
            Fail("menus nested deeper than " + std::to_string(kMaxMenuDepth) + " levels");
        Begin();
        // Each item is written when the next one shows whether it is the last.
        bool any = false;
        size_t lastFlagsPos = 0;
        while (!AtEnd()) {
            const Token kw = Take();
            if (kw.kind == TokKind::Ident && kw.text == "MENUITEM") {
                lastFlagsPos = b.b.size();
                if (IsWord("SEPARATOR")) {
                    Advance();
                    b.W16(ResFormat::kMenuSeparator);
                    b.W16(0);
                    b.W16(0);
                } else {
                    const std::u32string text = TemplateText("menu item text");
                    ExpectComma();
                    const std::int64_t id = ExprInRange(0, 0xFFFF, "menu item id");
                    const std::uint16_t flags = MenuOptions(false);
                    b.W16(flags);
                    b.W16(static_cast<unsigned>(id));
                    b.Utf16(text);
                }
            } else if (kw.kind == TokKind::Ident && kw.text == "POPUP") {
                lastFlagsPos = b.b.size();
                const std::u32string text = TemplateText("popup text");
                const std::uint16_t flags = MenuOptions(true);
                b.W16(flags | ResFormat::kMenuPopup);
                b.Utf16(text);
                MenuItems(b, depth + 1);
            } else {
                Fail(kw, "expected MENUITEM or POPUP but found " + CExprParser::Describe(kw));
            }
            any = true;
        }
        if (!any)
            Fail(beginTok, "empty menu or popup");
        End();
        b.b[lastFlagsPos] |= ResFormat::kMenuEnd;
    }

    void Accelerators(const Token& at, RESCOMP_KEY name)
    {
        const std::uint16_t lang = ResourceOptions();
        Begin();
        std::vector<std::array<std::uint16_t, 3>> entries;
        while (!AtEnd()) {
            const Token keyTok = m_tok;
            std::int64_t key = 0;
            bool fromString = false;
            if (m_tok.kind == TokKind::String) {
                const std::u32string s = String("a key");
                fromString = true;
                if (s.size() == 2 && s[0] == U'^') {
                    const char32_t c = s[1] >= U'a' && s[1] <= U'z' ? s[1] - 32 : s[1];
                    if (c < U'@' || c > U'_')
                        Fail(keyTok, "bad control character \"^" + Utf8Of(s.substr(1)) + "\"");
                    key = static_cast<std::int64_t>(c - U'@');
                } else if (s.size() == 1 && s[0] <= 0xFFFF) {
                    key = static_cast<std::int64_t>(s[0]);
                } else {
                    Fail(keyTok, "an accelerator key in quotes is one character or ^ and a letter");
                }
            } else {
                key = ExprInRange(0, 0xFFFF, "key code");
            }
            ExpectComma();
            const std::int64_t cmd = ExprInRange(0, 0xFFFF, "command id");
            std::uint16_t flags = 0;
            bool ascii = false;
            for (;;) {
                if (AcceptPunct(","))
                    continue;
                if (IsWord("VIRTKEY")) flags |= ResFormat::kAccelVirtKey;
                else if (IsWord("ASCII")) ascii = true;
                else if (IsWord("NOINVERT")) flags |= ResFormat::kAccelNoInvert;
                else if (IsWord("SHIFT")) flags |= ResFormat::kAccelShift;
                else if (IsWord("CONTROL")) flags |= ResFormat::kAccelControl;
                else if (IsWord("ALT")) flags |= ResFormat::kAccelAlt;
                else break;
                Advance();
            }
            const bool virtKey = flags & ResFormat::kAccelVirtKey;
            if (virtKey && ascii)
                Fail(keyTok, "an accelerator is either ASCII or VIRTKEY");
            if (!virtKey && (flags & (ResFormat::kAccelShift | ResFormat::kAccelControl)))
                Fail(keyTok, "SHIFT and CONTROL need VIRTKEY");
            if (virtKey && fromString && key >= 'a' && key <= 'z')
                key -= 32; // virtual keys of letters are the capitals
            entries.push_back({flags, static_cast<std::uint16_t>(key), static_cast<std::uint16_t>(cmd)});
        }
        End();
        if (entries.empty())
            Fail(at, "empty accelerator table");
        CBytes b;
        for (size_t i = 0; i < entries.size(); ++i) {
            b.W16(entries[i][0] | (i + 1 == entries.size() ? ResFormat::kAccelLast : 0));
            b.W16(entries[i][1]);
            b.W16(entries[i][2]);
            b.W16(0);
        }
        Add(at, TypeId(ResFormat::kTypeAccelerator), std::move(name), std::move(b.b), lang);
    }

    void Toolbar(const Token& at, RESCOMP_KEY name)
    {
        const std::int64_t width = ExprInRange(1, 0xFFFF, "button width");
        ExpectComma();
        const std::int64_t height = ExprInRange(1, 0xFFFF, "button height");
        const std::uint16_t lang = ResourceOptions();
        Begin();
        std::vector<std::uint16_t> items;
        while (!AtEnd()) {
            if (IsWord("SEPARATOR")) {
                Advance();
                items.push_back(0);
            } else if (IsWord("BUTTON")) {
                Advance();
                items.push_back(static_cast<std::uint16_t>(ExprInRange(1, 0xFFFF, "button id")));
            } else {
                Fail("expected BUTTON or SEPARATOR but found " + CExprParser::Describe(m_tok));
            }
        }
        End();
        CBytes b;
        b.W16(ResFormat::kToolbarVersion);
        b.W16(static_cast<unsigned>(width));
        b.W16(static_cast<unsigned>(height));
        b.W16(static_cast<unsigned>(items.size()));
        for (std::uint16_t id : items)
            b.W16(id);
        Add(at, TypeId(ResFormat::kTypeToolbar), std::move(name), std::move(b.b), lang);
    }

    // Readable initial strings for combo boxes: "control id, "text"" lines.
    void DlgInit(const Token& at, RESCOMP_KEY name)
    {
        const std::uint16_t lang = ResourceOptions();
        Begin();
        CBytes b;
        while (!AtEnd()) {
            const std::int64_t id = ExprInRange(1, 0xFFFF, "control id");
            ExpectComma();
            const std::string text = Utf8Of(String("an item text"));
            b.W16(static_cast<unsigned>(id));
            b.W16(ResFormat::kDlgInitComboAddString);
            b.W32(static_cast<std::uint32_t>(text.size() + 1));
            for (char c : text)
                b.W8(static_cast<unsigned char>(c));
            b.W8(0);
        }
        End();
        b.W16(0);
        Add(at, TypeId(ResFormat::kTypeDlgInit), std::move(name), std::move(b.b), lang);
    }

    CResourceCompiler& m_owner;
    CPreprocessor m_pp;
    Token m_tok;
    std::uint16_t m_language = 0;
    std::uint16_t m_nextIconId = 1;
    std::uint16_t m_nextCursorId = 1;
    std::map<std::uint16_t, std::map<std::uint16_t, std::pair<std::u32string, Token>>> m_strings;
};

void CResourceCompiler::CompileFile(const std::string& path)
{
    m_dependencies.push_back(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CResourceError(path, 0, "cannot open the script");
    std::ostringstream ss;
    ss << in.rdbuf();
    CompileText(ss.str(), path);
}

void CResourceCompiler::CompileText(const std::string& text, const std::string& path)
{
    CScriptParser parser(*this);
    parser.Run(text, path);
}

namespace {

std::string WideLiteral(const std::string& utf8)
{
    std::string out = "L\"";
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\x%02X\" L\"", c);
            out += buf;
        } else {
            // Re-decode the UTF-8 sequence into one universal character name.
            int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            char32_t v = c & (0x3F >> n);
            for (int k = 1; k <= n && i + 1 < utf8.size(); ++k)
                v = (v << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\U%08X", static_cast<unsigned>(v));
            out += buf;
        }
    }
    return out + "\"";
}

std::string KeyInitializer(const RESCOMP_KEY& k)
{
    if (k.strName.empty())
        return "{" + std::to_string(k.nId) + ", nullptr}";
    return "{0, " + WideLiteral(k.strName) + "}";
}

} // namespace

std::string CResourceCompiler::GenerateSource(const std::string& moduleName, bool bMainModule) const
{
    std::string out;
    out += "// Generated by the resource compiler; do not edit.\n";
    out += "#include \"Resources.h\"\n\nnamespace {\n\n";
    for (size_t i = 0; i < m_resources.size(); ++i) {
        const std::vector<std::uint8_t>& d = m_resources[i].data;
        // A string literal of octal escapes compiles fast even for large
        // images, and its terminating zero is the byte after the data.
        out += "alignas(8) const unsigned char kRes" + std::to_string(i) + "[" + std::to_string(d.size() + 1) +
               "] =\n";
        if (d.empty())
            out += "    \"\"";
        for (size_t k = 0; k < d.size(); k += 40) {
            out += "    \"";
            for (size_t m = k; m < std::min(d.size(), k + 40); ++m) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\%03o", d[m]);
                out += buf;
            }
            out += "\"";
            if (k + 40 < d.size())
                out += "\n";
        }
        out += ";\n";
    }
    if (!m_resources.empty()) {
        out += "\nconst LUMBR_RESOURCE_ENTRY kEntries[] = {\n";
        for (size_t i = 0; i < m_resources.size(); ++i) {
            const RESCOMP_RESOURCE& r = m_resources[i];
            out += "    {" + KeyInitializer(r.type) + ", " + KeyInitializer(r.name) + ", " +
                   std::to_string(r.wLanguage) + ", kRes" + std::to_string(i) + ", " + std::to_string(r.data.size()) +
                   "},\n";
        }
        out += "};\n";
    }
    out += "\nconst LUMBR_RESOURCE_MODULE_DATA kModule = {\"" + moduleName + "\", " +
           (bMainModule ? "true" : "false") + ", " + (m_resources.empty() ? "nullptr" : "kEntries") + ", " +
           std::to_string(m_resources.size()) + "};\n\n} // namespace\n\n";
    out += "HINSTANCE LumbrResources_" + moduleName + "()\n{\n    return PlatformRegisterResourceModule(&kModule);\n}\n";
    return out;
}
