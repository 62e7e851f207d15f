/*
 * Emulates the Windows registry: a tree of keys and values for the current user, held in memory
 * and kept in one check-summed text file. The tree is loaded at first need; a change marks it
 * dirty, and a background thread, an explicit flush or the exit flush writes it out whole. A
 * handle holds a path and does not own a key, so it is resolved against the tree when used and
 * notices deletions and reloads. One mutex guards tree, handles and generation counters; functions
 * whose names end in Locked expect the caller to hold it.
 */
#include "Registry.h"

#include "FileApi.h"
#include "SystemTime.h"
#include "Utf16.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kHeader = "Lumbr registry 1";
// Name limits count wchar_t units without the terminator, while the value and store limits are
// bytes: 64u << 20 is 67,108,864 and 512u << 20 is 536,870,912.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;
constexpr size_t kMaxValueSize = 64u << 20;
constexpr size_t kMaxStoreSize = 512u << 20;
// The system's own nesting limit; also bounds the loader's key paths.
constexpr size_t kMaxDepth = 512;

// Folds the ASCII letters only, so names that differ in the case of an accented letter stay two
// names. CaseLess and SameName must both keep using it.
wchar_t Fold(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Orders the subkey map, and with it the enumeration by index: "Font" and "FONT" are one key, and
// "font" sorts before "FONTS".
struct CaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](wchar_t x, wchar_t y) { return Fold(x) < Fold(y); });
    }
};

bool SameName(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return Fold(x) == Fold(y); });
}

struct Value {
    std::wstring name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A key of the tree. Subkeys are owned through pointers, so a node keeps its address while
// siblings come and go, which the node cached in a KeyHandle needs. Values stay in the order they
// were added, and RegEnumValueW counts its index in that order.
struct Node {
    std::wstring name;
    std::map<std::wstring, std::unique_ptr<Node>, CaseLess> subkeys;
    std::vector<Value> values;
    // Not written to the file: keys read from it carry the time of the load.
    FILETIME lastWrite{};

    Value* FindValue(const std::wstring& valueName)
    {
        for (Value& v : values) {
            if (SameName(v.name, valueName))
                return &v;
        }
        return nullptr;
    }
    void Touch() { GetSystemTimeAsFileTime(&lastWrite); }
};

enum class Root { CurrentUser, Empty };

// Bumped whenever any key is added or removed (or the tree is read anew):
// a saved enumeration position is only good within one generation.
std::uint64_t g_treeGeneration = 0;
// Bumped whenever a key is removed (or the tree is read anew): a key a handle
// found stays where it is until then, however many keys are added.
std::uint64_t g_removalGeneration = 0;

// What an HKEY made here points to. The path from the root is its lasting identity; the cached
// positions below are shortcuts, used only while their generation matches.
struct KeyHandle {
    Root root;
    std::vector<std::wstring> path;
    REGSAM access;
    // Where the last RegEnumKeyExW on this handle stopped, so that walking
    // the indexes in order costs one step each instead of a walk from the
    // start.
    struct EnumPosition {
        // Compared together with the generation, because after a removal a new node could get the
        // old address while the iterator still belonged to a dead map.
        const Node* node = nullptr;
        std::uint64_t generation = 0;
        DWORD index = 0;
        std::map<std::wstring, std::unique_ptr<Node>, CaseLess>::const_iterator it;
    } enumPosition;
    // The key the path led to, good while no key has been removed since;
    // saves walking the path from the root at every call.
    Node* node = nullptr;
    std::uint64_t nodeGeneration = 0;
};

using Clock = std::chrono::steady_clock;

// Changes are written by a background flusher once the store has been quiet
// for a moment (or has been changing for too long), so a burst of changes
// costs one write instead of one per key. Windows too writes its hives
// lazily; RegFlushKey and the exit flush write at once.
constexpr auto kQuietDelay = std::chrono::milliseconds(300);
constexpr auto kMaxDelay = std::chrono::seconds(2);

// The one state of the process. The lock is also held while the file is read or written, so
// callers on other threads wait for the disk.
struct Store {
    std::mutex lock;
    bool loaded = false;
    // Set by changes that callers make; the defaults added at load leave it alone, so a run
    // without changes writes nothing.
    bool dirty = false;
    bool atExitRegistered = false;
    bool flusherStarted = false;
    bool stopFlusher = false;
    std::thread flusher;
    bool overrideSeen = false; // an override folder existed once
    std::condition_variable flushWake;
    bool flusherBackingOff = false; // waiting after a failed save
    std::uint64_t flusherWakes = 0; // notifications sent by changes
    Clock::time_point firstChange;
    Clock::time_point lastChange;
    std::string directoryOverride;
    std::string directory;
    std::unique_ptr<Node> tree = std::make_unique<Node>();
    // Stands for the predefined roots other than HKEY_CURRENT_USER. Creating keys and setting
    // values are refused there, so it stays empty.
    Node emptyRoot;
    std::wstring problem;
    // The handles now open. An HKEY is looked up here first, so one not in the set gives
    // ERROR_INVALID_HANDLE without its memory being read.
    std::set<KeyHandle*> handles;
};

// Never destroyed: handles and the exit flush may outlive static objects.
Store& TheStore()
{
    static Store* store = new Store;
    return *store;
}

// ---- Paths ----

std::string HomeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    if (struct passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

std::string DefaultDirectory()
{
    // Names the store's folder itself, whereas the fallbacks get a subfolder: HOME=/home/u alone
    // leads to /home/u/.config/lumbr.
    if (const char* dir = std::getenv("LUMBR_REGISTRY_DIR"); dir && dir[0] == '/')
        return dir;
    // The XDG rules ignore relative values.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base = (config && config[0] == '/') ? config : HomeDirectory() + "/.config";
    return base + "/lumbr";
}

std::string StoreFile(const Store& s)
{
    return s.directory + "/registry.dat";
}

// ---- Text form ----

std::string Escape(std::string_view bytes)
{
    // The leading '=' keeps an empty text a visible field: an empty value name is written as "=",
    // not as nothing between two spaces.
    std::string out = "=";
    for (unsigned char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        // Parse splits the file at newlines and lines at spaces, so neither may stand raw in a
        // field: "Control Panel" becomes =Control\sPanel.
        case ' ': out += "\\s"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes Escape and is strict: a missing '=', a lone backslash at the end, an unknown escape or a
// bad hex pair fails. After a failure out may hold the part decoded so far.
bool Unescape(std::string_view field, std::string& out)
{
    out.clear();
    if (field.empty() || field[0] != '=')
        return false;
    for (size_t i = 1; i < field.size(); ++i) {
        char c = field[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= field.size())
            return false;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case 'x': {
            // i stands on the 'x', and both digits must lie inside the field: =\x1F has size 5
            // with the x at 2, and 4 is still below 5.
            if (i + 2 >= field.size())
                return false;
            int hi = HexDigit(field[i + 1]), lo = HexDigit(field[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// These types are stored as escaped UTF-8 text, the others as hex digits. Serialize and Parse both
// ask here; moving a type to the other group would make Parse reject files that already hold it.
bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Rounds down to whole units: bytes at the end that do not fill a wchar_t are dropped.
std::wstring UnitsOf(const std::vector<BYTE>& data)
{
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    // An empty vector may have no buffer at all, which memcpy must not see.
    if (!text.empty())
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return text;
}

std::vector<BYTE> BytesOf(const std::wstring& text)
{
    std::vector<BYTE> data(text.size() * sizeof(wchar_t));
    if (!data.empty())
        std::memcpy(data.data(), text.data(), data.size());
    return data;
}

// The usual reflected CRC-32: all bits set at the start, low bit first, inverted at the end. Empty
// input gives 0xFFFFFFFF ^ 0xFFFFFFFF = 0. The table is built once, at the first call.
std::uint32_t Crc32(const char* data, size_t size)
{
    static std::uint32_t table[256];
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    });
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Writes a key's line, then its values, then its subkeys, depth first. Each key below the root
// gets its own K line, so one without values survives a reload. The root has none: its values come
// first in the file, where Parse still has the root as its current key.
void Serialize(const Node& node, const std::wstring& path, std::string& out)
{
    if (!path.empty())
        out += "K " + Escape(PlatformWideToUtf8(path)) + "\n";
    for (const Value& v : node.values) {
        // A REG_DWORD (type 4) named Hidden with the value 2 becomes V =Hidden 4 x=02000000; a
        // REG_SZ "400" with its terminator has the payload s=400\0 instead.
        out += "V " + Escape(PlatformWideToUtf8(v.name)) + " " + std::to_string(v.type) + " ";
        if (IsStringType(v.type)) {
            out += "s" + Escape(PlatformWideToUtf8(UnitsOf(v.data)));
        } else {
            out += "x=";
            static const char* kHex = "0123456789abcdef";
            for (BYTE b : v.data) {
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        }
        out += "\n";
    }
    for (const auto& [name, child] : node.subkeys)
        Serialize(*child, path.empty() ? child->name : path + L"\\" + child->name, out);
}

std::vector<std::wstring> SplitPath(const std::wstring& path)
{
    std::vector<std::wstring> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t slash = path.find(L'\\', i);
        if (slash == std::wstring::npos)
            slash = path.size();
        if (slash > i)
            parts.push_back(path.substr(i, slash - i));
        i = slash + 1;
    }
    return parts;
}

// Walks down from node, creates what is missing and answers the last key; without parts that is
// node itself. An existing key keeps its spelling. Callers check depth and name length beforehand.
Node* CreatePath(Node* node, const std::vector<std::wstring>& parts, bool* created = nullptr)
{
    for (const std::wstring& part : parts) {
        auto it = node->subkeys.find(part);
        if (it == node->subkeys.end()) {
            auto child = std::make_unique<Node>();
            child->name = part;
            child->Touch();
            it = node->subkeys.emplace(part, std::move(child)).first;
            // The new key may sort before a saved enumeration position and shift the indexes, so
            // saved positions must lapse.
            ++g_treeGeneration;
            if (created)
                *created = true;
        }
        node = it->second.get();
    }
    return node;
}

// Checks the header, the final newline and the check line before it reads the body. On failure
// reason says why and tree may be half filled, so LoadLocked replaces it.
bool Parse(const std::string& text, Node& tree, std::string& reason)
{
    // Header line, body, then the check line over everything before it.
    if (text.compare(0, std::strlen(kHeader), kHeader) != 0 || text.size() <= std::strlen(kHeader) ||
        text[std::strlen(kHeader)] != '\n') {
        reason = "unknown format";
        return false;
    }
    if (text.empty() || text.back() != '\n') {
        reason = "truncated";
        return false;
    }
    size_t lastLine = text.rfind('\n', text.size() - 2);
    if (lastLine == std::string::npos || text.compare(lastLine + 1, 2, "E ") != 0) {
        reason = "truncated";
        return false;
    }
    unsigned long stored = std::strtoul(text.c_str() + lastLine + 3, nullptr, 16);
    // The sum covers everything up to and including the newline before "E ", just as SaveLocked
    // computes it before appending that line.
    if (stored != Crc32(text.data(), lastLine + 1)) {
        reason = "check sum mismatch";
        return false;
    }
    Node* current = &tree;
    size_t pos = std::strlen(kHeader) + 1;
    std::string a, b;
    while (pos < lastLine + 1) {
        size_t end = text.find('\n', pos);
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        std::vector<std::string_view> fields;
        for (size_t i = 0; i <= line.size();) {
            size_t space = line.find(' ', i);
            if (space == std::string_view::npos)
                space = line.size();
            fields.push_back(line.substr(i, space - i));
            i = space + 1;
        }
        if (fields.size() == 2 && fields[0] == "K") {
            if (!Unescape(fields[1], a)) {
                reason = "bad key line";
                return false;
            }
            std::vector<std::wstring> parts = SplitPath(PlatformUtf8ToWide(a));
            if (parts.empty() || parts.size() > kMaxDepth) {
                reason = "bad key path";
                return false;
            }
            for (const std::wstring& part : parts) {
                if (part.size() > kMaxKeyNameLength) {
                    reason = "key name too long";
                    return false;
                }
            }
            current = CreatePath(&tree, parts);
        } else if (fields.size() == 4 && fields[0] == "V") {
            Value v;
            char* typeEnd = nullptr;
            std::string typeText(fields[2]);
            unsigned long type = std::strtoul(typeText.c_str(), &typeEnd, 10);
            // typeEnd must reach the end of the field, so "4a" is refused, and the number must fit
            // a DWORD, so 4294967296 is one too many.
            if (!Unescape(fields[1], a) || typeText.empty() || *typeEnd || type > 0xFFFFFFFFul) {
                reason = "bad value line";
                return false;
            }
            v.name = PlatformUtf8ToWide(a);
            v.type = static_cast<DWORD>(type);
            std::string_view payload = fields[3];
            // The payload's form has to match the type, s= for strings and x= for the rest; a
            // mismatch rejects the whole file.
            if (IsStringType(v.type) && !payload.empty() && payload[0] == 's' && Unescape(payload.substr(1), b)) {
                v.data = BytesOf(PlatformUtf8ToWide(b));
            } else if (!IsStringType(v.type) && payload.size() >= 2 && payload.substr(0, 2) == "x=" && payload.size() % 2 == 0) {
                for (size_t i = 2; i < payload.size(); i += 2) {
                    int hi = HexDigit(payload[i]), lo = HexDigit(payload[i + 1]);
                    if (hi < 0 || lo < 0) {
                        reason = "bad value data";
                        return false;
                    }
                    v.data.push_back(static_cast<BYTE>(hi * 16 + lo));
                }
            } else {
                reason = "bad value data";
                return false;
            }
            if (Value* existing = current->FindValue(v.name))
                *existing = std::move(v);
            else
                current->values.push_back(std::move(v));
        } else {
            reason = "unknown line";
            return false;
        }
    }
    return true;
}

// Adds the value only where none of that name exists, so what the file holds wins; missing keys
// are created on the way.
void AddDefault(Node& tree, const wchar_t* path, const wchar_t* name, DWORD type, std::vector<BYTE> data)
{
    Node* node = CreatePath(&tree, SplitPath(path));
    if (!node->FindValue(name))
        node->values.push_back(Value{name, type, std::move(data)});
}

// Lowest byte first, the order a DWORD has in little-endian memory: 0xC40078D7 gives D7 78 00 C4.
std::vector<BYTE> DwordBytes(DWORD v)
{
    return {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)};
}

// The emulated system's own settings that callers read: the accent colour, not on
// captions; the standard menu show delay, Explorer's default view options.
void AddProfileDefaults(Node& tree)
{
    AddDefault(tree, L"Software\\Microsoft\\Windows\\DWM", L"ColorPrevalence", REG_DWORD, DwordBytes(0));
    // The system accent, RGB(0, 120, 215) at the DWM's usual alpha.
    AddDefault(tree, L"Software\\Microsoft\\Windows\\DWM", L"ColorizationColor", REG_DWORD, DwordBytes(0xC40078D7));
    AddDefault(tree, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", L"ColorPrevalence", REG_DWORD,
               DwordBytes(0));
    AddDefault(tree, L"Control Panel\\Desktop", L"MenuShowDelay", REG_SZ, BytesOf(std::wstring(L"400") + L'\0'));
    AddDefault(tree, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", L"Hidden", REG_DWORD,
               DwordBytes(2));
    AddDefault(tree, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", L"HideFileExt", REG_DWORD,
               DwordBytes(1));
}

std::string TimeStamp()
{
    time_t now = std::time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

void ReportProblem(Store& s, const std::string& file, const std::string& reason)
{
    // Never over an earlier damaged copy: each one is kept.
    const std::string base = file + ".damaged-" + TimeStamp() + "-" + std::to_string(::getpid());
    std::string moved = base;
    int rc = -1;
    for (int n = 1; n < 1000; ++n) {
        // RENAME_NOREPLACE fails with EEXIST when the name is taken instead of overwriting; the
        // loop then tries the name with .1, .2 and so on.
        rc = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, moved.c_str(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            rc = ::access(moved.c_str(), F_OK) == 0 ? -1 : ::rename(file.c_str(), moved.c_str());
            if (rc != 0 && errno == 0)
                errno = EEXIST;
        }
        if (rc == 0 || errno != EEXIST)
            break;
        moved = base + "." + std::to_string(n);
    }
    std::string message;
    if (rc == 0)
        message = "The settings store " + file + " could not be read (" + reason + "); it was moved to " + moved +
                  " and the settings start from their defaults.";
    else
        message = "The settings store " + file + " could not be read (" + reason + ") nor moved aside (" +
                  std::strerror(errno) + "); the settings start from their defaults.";
    s.problem = PlatformUtf8ToWide(message);
    std::fprintf(stderr, "%s\n", message.c_str());
}

LONG SaveLocked(Store& s);

// A writer killed mid-save leaves its temporary file; remove such files
// while no writer holds the lock (never blocking for it).
void RemoveStaleTemporaries(const Store& s)
{
    std::string lockFile = s.directory + "/registry.lock";
    int lockFd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    if (lockFd < 0)
        return;
    // Getting the lock shows that no other instance is in the middle of a locked save; when it is
    // busy, the clean-up is left to a later load.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
        if (DIR* dir = ::opendir(s.directory.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                if (std::strncmp(entry->d_name, "registry.dat.tmp-", 17) == 0)
                    ::unlinkat(::dirfd(dir), entry->d_name, 0);
            }
            ::closedir(dir);
        }
    }
    ::close(lockFd);
}

// Runs through std::atexit. The flusher may still be sleeping towards its due time then, so
// changes it has not written are saved here.
void FlushAtExit()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.loaded && s.dirty)
        SaveLocked(s);
}

// Does nothing while loaded is true, so entry points can call it first. It has no failure result:
// a missing, damaged or unreadable file leaves an empty tree plus the defaults.
void LoadLocked(Store& s)
{
    if (s.loaded)
        return;
    s.loaded = true;
    s.dirty = false;
    s.overrideSeen = false;
    s.problem.clear();
    s.directory = s.directoryOverride.empty() ? DefaultDirectory() : s.directoryOverride;
    s.tree = std::make_unique<Node>();
    // The old tree has just been destroyed; both counters move so that nodes and iterators cached
    // in handles are not followed into it. The handles live on by their paths.
    ++g_treeGeneration;
    ++g_removalGeneration;
    if (!s.atExitRegistered) {
        s.atExitRegistered = true;
        std::atexit(FlushAtExit);
    }
    const std::string file = StoreFile(s);
    std::vector<BYTE> bytes;
    if (PlatformReadWholeFile(PlatformWidePath(file).c_str(), bytes, kMaxStoreSize)) {
        std::string text(bytes.begin(), bytes.end());
        std::string reason;
        if (!Parse(text, *s.tree, reason)) {
            s.tree = std::make_unique<Node>();
            ReportProblem(s, file, reason);
        }
    } else if (GetLastError() != static_cast<DWORD>(ERROR_FILE_NOT_FOUND) &&
               GetLastError() != static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) {
        ReportProblem(s, file, GetLastError() == static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY) ? "too large" : "unreadable");
    }
    // Has to follow the parse: AddDefault skips values that exist, so the stored ones take
    // precedence.
    AddProfileDefaults(*s.tree);
    RemoveStaleTemporaries(s);
}

// Writes the whole tree, not only what changed. dirty is cleared on success, and also when a
// removed override folder makes further tries pointless; after other failures it stays set, so a
// later flush tries again.
LONG SaveLocked(Store& s)
{
    std::string text = std::string(kHeader) + "\n";
    Serialize(*s.tree, L"", text);
    char check[16];
    std::snprintf(check, sizeof check, "%08x", Crc32(text.data(), text.size()));
    text += std::string("E ") + check + "\n";
    // A folder chosen by override (tests, LUMBR_REGISTRY_DIR) that has gone
    // away since is not made again: its owner removed it on purpose.
    struct stat st {};
    const bool exists = ::stat(s.directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!exists && s.overrideSeen) {
        std::fprintf(stderr, "The settings folder %s was removed; its changes are not written.\n", s.directory.c_str());
        s.dirty = false;
        return ERROR_CANTWRITE;
    }
    if (!exists && !PlatformCreateDirectories(s.directory, 0700))
        return ERROR_CANTWRITE;
    // Noted only once the folder is there, so the first save may still create an override folder
    // that did not exist.
    if (!s.directoryOverride.empty() || std::getenv("LUMBR_REGISTRY_DIR"))
        s.overrideSeen = true;
    // Other instances of the program write the same store: one at a time.
    std::string lockFile = s.directory + "/registry.lock";
    // If the lock file cannot be opened, the save goes ahead without it; otherwise flock waits
    // until the other instances have finished.
    int lockFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd >= 0)
        ::flock(lockFd, LOCK_EX);
    int error = 0;
    bool ok = PlatformWriteFileAtomicallyNative(StoreFile(s), text.data(), text.size(), 0600, &error);
    if (lockFd >= 0)
        ::close(lockFd);
    if (!ok) {
        std::fprintf(stderr, "The settings store %s could not be written: %s\n", StoreFile(s).c_str(), std::strerror(error));
        return ERROR_CANTWRITE;
    }
    s.dirty = false;
    return ERROR_SUCCESS;
}

// The background thread. It holds the lock except while waiting, saves included. The outer loop
// sleeps until something is dirty, the inner one until the save is due.
void FlusherLoop()
{
    Store& s = TheStore();
    std::unique_lock<std::mutex> g(s.lock);
    for (;;) {
        s.flushWake.wait(g, [&s] { return s.dirty || s.stopFlusher; });
        if (s.stopFlusher)
            return;
        while (s.dirty && !s.stopFlusher) {
            // Changes at 0, 100 and 200 ms are due at 500 ms, 300 after the last. With one every
            // 100 ms the quiet never comes, and firstChange + kMaxDelay sets 2000 ms.
            const Clock::time_point due = std::min(s.lastChange + kQuietDelay, s.firstChange + kMaxDelay);
            if (Clock::now() >= due) {
                if (SaveLocked(s) != ERROR_SUCCESS) {
                    // Keep the changes; try again after the longer delay,
                    // or sooner once a new change comes.
                    s.firstChange = s.lastChange = Clock::now() + kMaxDelay;
                    s.flusherBackingOff = true;
                    // Without a new change this wait lasts 2 s, and the due time worked out
                    // afterwards lies another 300 ms later, as lastChange was moved too.
                    s.flushWake.wait_until(g, s.firstChange);
                    s.flusherBackingOff = false;
                }
                break;
            }
            s.flushWake.wait_until(g, due);
        }
    }
}

// Callers' changes to the tree end here, still under the lock. firstChange is set only when a
// batch begins, which is what bounds the delay during steady writing.
void MarkDirtyLocked(Store& s)
{
    const Clock::time_point now = Clock::now();
    const bool batchStarts = !s.dirty;
    if (batchStarts)
        s.firstChange = now;
    s.lastChange = now;
    s.dirty = true;
    if (!s.flusherStarted) {
        s.flusherStarted = true;
        // Ended by PlatformRegistryShutDown; the store is never destroyed,
        // so without that call it simply ends with the process.
        if (s.flusher.joinable())
            s.flusher.join(); // an earlier one that was told to stop
        s.stopFlusher = false;
        s.flusher = std::thread(FlusherLoop);
    }
    // Within a batch the flusher already sleeps towards a due time that only
    // moves later: it recomputes it when it wakes, so waking it at every
    // write cost a thread switch a write for nothing.
    if (batchStarts || s.flusherBackingOff) {
        ++s.flusherWakes;
        s.flushWake.notify_one();
    }
}

// ---- Handles ----

bool IsPredefined(HKEY key)
{
    ULONG_PTR v = reinterpret_cast<ULONG_PTR>(key);
    return v >= 0x80000000u && v <= 0x80000006u;
}

// The path of a predefined root: no parts. Resolved points here by default, so its path is not
// null even with an error.
const std::vector<std::wstring> kRootPath;

// The outcome of looking up a key. node is set whenever error is ERROR_SUCCESS; use it only until
// the lock is released.
struct Resolved {
    LONG error = ERROR_SUCCESS;
    Root root = Root::Empty;
    // The handle's own path (valid while the lock is held), not a copy.
    const std::vector<std::wstring>* path = &kRootPath;
    REGSAM access = 0;
    Node* node = nullptr;
};

Node* Walk(Store& s, Root root, const std::vector<std::wstring>& path)
{
    Node* node = root == Root::CurrentUser ? s.tree.get() : &s.emptyRoot;
    for (const std::wstring& part : path) {
        auto it = node->subkeys.find(part);
        if (it == node->subkeys.end())
            return nullptr;
        node = it->second.get();
    }
    return node;
}

// Turns a key into its node, from the handle's cache or by walking its path. Since the path
// decides, a handle whose key was deleted gives ERROR_KEY_DELETED, and works again once a key of
// that path is created anew.
Resolved ResolveLocked(Store& s, HKEY key)
{
    Resolved r;
    if (IsPredefined(key)) {
        r.root = key == HKEY_CURRENT_USER ? Root::CurrentUser : Root::Empty;
        r.access = r.root == Root::CurrentUser ? KEY_ALL_ACCESS : KEY_READ;
        r.node = Walk(s, r.root, kRootPath);
    } else {
        auto* handle = reinterpret_cast<KeyHandle*>(key);
        if (!key || !s.handles.count(handle)) {
            r.error = ERROR_INVALID_HANDLE;
            return r;
        }
        r.root = handle->root;
        r.path = &handle->path;
        r.access = handle->access;
        if (handle->node && handle->nodeGeneration == g_removalGeneration) {
            r.node = handle->node;
            return r;
        }
        r.node = Walk(s, r.root, handle->path);
        if (r.node) {
            handle->node = r.node;
            handle->nodeGeneration = g_removalGeneration;
        }
    }
    if (!r.node)
        r.error = ERROR_KEY_DELETED;
    return r;
}

// Resolves the key and checks that its handle grants `needed`; values change
// only below HKEY_CURRENT_USER, the other roots read as empty.
Resolved ResolveForLocked(Store& s, HKEY key, REGSAM needed)
{
    Resolved r = ResolveLocked(s, key);
    if (r.error != ERROR_SUCCESS)
        return r;
    if (!(r.access & needed) || ((needed & KEY_SET_VALUE) && r.root != Root::CurrentUser))
        r.error = ERROR_ACCESS_DENIED;
    return r;
}

// baseDepth is the depth of the starting key: below a key at depth 510 two more levels are allowed
// and a third is refused. Parse applies the same two limits, so what passes here can be loaded
// again.
bool ValidSubKey(const std::vector<std::wstring>& parts, size_t baseDepth)
{
    if (baseDepth + parts.size() > kMaxDepth)
        return false;
    for (const std::wstring& part : parts) {
        if (part.size() > kMaxKeyNameLength)
            return false;
    }
    return true;
}

HKEY NewHandleLocked(Store& s, Root root, std::vector<std::wstring> path, REGSAM access)
{
    auto* handle = new KeyHandle{root, std::move(path), access};
    s.handles.insert(handle);
    return reinterpret_cast<HKEY>(handle);
}

// Copies a value's data under the query rules: the size alone when there is
// no buffer, ERROR_MORE_DATA with the size when it is short.
LONG CopyData(const Value& v, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (type)
        *type = v.type;
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    if (!dataSize)
        return ERROR_SUCCESS;
    const DWORD size = static_cast<DWORD>(v.data.size());
    if (!data) {
        *dataSize = size;
        return ERROR_SUCCESS;
    }
    // With 4 bytes stored and room for 2, the caller gets ERROR_MORE_DATA and 4 in dataSize, and
    // the buffer is left alone.
    if (*dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (size)
        std::memcpy(data, v.data.data(), size);
    *dataSize = size;
    return ERROR_SUCCESS;
}

// length counts the terminator on the way in but not on the way out: "Font" needs 5 and reports 4.
// When the room is short, length stays as it was, unlike in CopyData.
LONG CopyName(const std::wstring& name, LPWSTR buffer, LPDWORD length)
{
    if (!buffer || !length)
        return ERROR_INVALID_PARAMETER;
    if (name.size() >= *length)
        return ERROR_MORE_DATA;
    std::wmemcpy(buffer, name.c_str(), name.size() + 1);
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Null and empty mean the same: the unnamed value, or the key itself where a subkey path is
// expected.
std::wstring NameOf(LPCWSTR name)
{
    return name ? std::wstring(name) : std::wstring();
}

} // namespace

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM desired, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveLocked(s, key);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    std::vector<std::wstring> parts = SplitPath(NameOf(subKey));
    if (!ValidSubKey(parts, r.path->size()))
        return ERROR_INVALID_PARAMETER;
    Node* existing = r.node;
    for (const std::wstring& part : parts) {
        if (!existing)
            break;
        auto it = existing->subkeys.find(part);
        existing = it == existing->subkeys.end() ? nullptr : it->second.get();
    }
    if (!existing) {
        if (r.root != Root::CurrentUser || !(r.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        bool created = false;
        CreatePath(r.node, parts, &created);
        // CreatePath stamps only the keys it makes, so the starting key's time is updated here.
        // Opening an existing key changes nothing and skips this.
        r.node->Touch();
        MarkDirtyLocked(s);
    }
    if (disposition)
        *disposition = existing ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    // The handle stores the full path from the root, so it does not depend on the parent handle,
    // which may be closed first.
    std::vector<std::wstring> path = *r.path;
    path.insert(path.end(), parts.begin(), parts.end());
    *result = NewHandleLocked(s, r.root, std::move(path), desired);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result)
{
    return RegCreateKeyExW(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveLocked(s, key);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    std::vector<std::wstring> parts = SplitPath(NameOf(subKey));
    // No key can exist beyond these limits, so it is simply not found, where RegCreateKeyExW
    // reports an invalid parameter.
    if (!ValidSubKey(parts, r.path->size()))
        return ERROR_FILE_NOT_FOUND;
    std::vector<std::wstring> path = *r.path;
    path.insert(path.end(), parts.begin(), parts.end());
    if (!Walk(s, r.root, path))
        return ERROR_FILE_NOT_FOUND;
    // Keys outside the user's tree can be read (they are empty) but not written.
    if (r.root != Root::CurrentUser)
        desired &= KEY_READ;
    *result = NewHandleLocked(s, r.root, std::move(path), desired);
    return ERROR_SUCCESS;
}

LONG RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result)
{
    return RegOpenKeyExW(key, subKey, 0, KEY_ALL_ACCESS, result);
}

// Predefined roots have no handle object to free. For the rest, erase doubles as the check and
// keeps delete away from a pointer not in the set.
LONG RegCloseKey(HKEY key)
{
    if (IsPredefined(key))
        return ERROR_SUCCESS;
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    auto* handle = reinterpret_cast<KeyHandle*>(key);
    if (!key || !s.handles.erase(handle))
        return ERROR_INVALID_HANDLE;
    delete handle;
    return ERROR_SUCCESS;
}

// Writes the whole store at once, not just this key. A handle whose key was deleted may still
// flush, since that deletion may itself be waiting to be saved.
LONG RegFlushKey(HKEY key)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveLocked(s, key);
    if (r.error == ERROR_INVALID_HANDLE)
        return r.error;
    return s.dirty ? SaveLocked(s) : ERROR_SUCCESS;
}

// Callers may ask for the size first and the data second. The lock is released in between, so the
// value can have grown and ERROR_MORE_DATA must still be expected.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveForLocked(s, key, KEY_QUERY_VALUE);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    const Value* v = r.node->FindValue(NameOf(valueName));
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, type, data, dataSize);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    if ((!data && dataSize) || dataSize > kMaxValueSize)
        return ERROR_INVALID_PARAMETER;
    if ((type == REG_DWORD || type == REG_DWORD_BIG_ENDIAN) && dataSize != 4)
        return ERROR_INVALID_PARAMETER;
    if (type == REG_QWORD && dataSize != 8)
        return ERROR_INVALID_PARAMETER;
    std::wstring name = NameOf(valueName);
    if (name.size() > kMaxValueNameLength)
        return ERROR_INVALID_PARAMETER;
    Value v{name, type, std::vector<BYTE>(data, data + dataSize)};
    if (IsStringType(type)) {
        std::wstring text = UnitsOf(v.data);
        // Stored strings always end with their terminator(s).
        if (text.empty() || text.back() != L'\0')
            text += L'\0';
        // A REG_MULTI_SZ ends with two: the units a, 0, b first get one 0 and then, as b is now
        // second to last, another. An empty list becomes two terminators.
        if (type == REG_MULTI_SZ && (text.size() < 2 || text[text.size() - 2] != L'\0'))
            text += L'\0';
        v.data = BytesOf(text);
    }
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveForLocked(s, key, KEY_SET_VALUE);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    // Overwriting keeps the value's place in the enumeration and the spelling of its name.
    if (Value* existing = r.node->FindValue(name)) {
        existing->type = v.type;
        existing->data = std::move(v.data);
    } else {
        r.node->values.push_back(std::move(v));
    }
    r.node->Touch();
    MarkDirtyLocked(s);
    return ERROR_SUCCESS;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveForLocked(s, key, KEY_SET_VALUE);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    std::wstring name = NameOf(valueName);
    auto& values = r.node->values;
    auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return SameName(v.name, name); });
    if (it == values.end())
        return ERROR_FILE_NOT_FOUND;
    // Later values move down one index, so a caller that enumerates and deletes must ask for the
    // same index again.
    values.erase(it);
    r.node->Touch();
    MarkDirtyLocked(s);
    return ERROR_SUCCESS;
}

static LONG DeleteKey(HKEY key, LPCWSTR subKey, bool tree)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveLocked(s, key);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    std::vector<std::wstring> parts = SplitPath(NameOf(subKey));
    if (r.root != Root::CurrentUser) {
        // The other roots are empty and read-only.
        return parts.empty() ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    }
    if (tree && parts.empty()) {
        // Everything below the key, the key itself stays.
        r.node->subkeys.clear();
        ++g_treeGeneration;
        ++g_removalGeneration;
        r.node->values.clear();
        r.node->Touch();
        MarkDirtyLocked(s);
        return ERROR_SUCCESS;
    }
    // The target is addressed by its full path because it has to be erased from its parent's map;
    // without parts it is the key's own path.
    std::vector<std::wstring> full = *r.path;
    full.insert(full.end(), parts.begin(), parts.end());
    if (full.empty())
        return ERROR_ACCESS_DENIED; // the root itself
    Node* target = Walk(s, r.root, full);
    if (!target)
        return ERROR_FILE_NOT_FOUND;
    // A plain delete takes a key that still has values, but not one with subkeys.
    if (!tree && !target->subkeys.empty())
        return ERROR_ACCESS_DENIED;
    // full has at least one part here, so end() - 1 is valid, and since the target was found its
    // parent exists too.
    std::vector<std::wstring> parentPath(full.begin(), full.end() - 1);
    Node* parent = Walk(s, r.root, parentPath);
    // Destroys the target with everything below it, so the target pointer must not be used any
    // more.
    parent->subkeys.erase(full.back());
    ++g_treeGeneration;
    ++g_removalGeneration;
    parent->Touch();
    MarkDirtyLocked(s);
    return ERROR_SUCCESS;
}

// Null is refused because DeleteKey would read it as an empty path and delete the key itself; an
// empty string does exactly that.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    return DeleteKey(key, subKey, false);
}

// A null or empty subKey clears the key but keeps it; a path removes the key it names as well.
LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey)
{
    return DeleteKey(key, subKey, true);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD, LPWSTR className,
                   LPDWORD classLength, PFILETIME lastWriteTime)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveForLocked(s, key, KEY_ENUMERATE_SUB_KEYS);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    if (index >= r.node->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    // Resume from the handle's last position when the tree is unchanged
    // since; a predefined root has no handle object and walks from the start.
    KeyHandle* handle = IsPredefined(key) ? nullptr : reinterpret_cast<KeyHandle*>(key);
    std::map<std::wstring, std::unique_ptr<Node>, CaseLess>::const_iterator it = r.node->subkeys.begin();
    DWORD at = 0;
    // The saved index must not lie past the wanted one: from a saved 7, index 8 takes one step,
    // while 3 starts again at the front.
    if (handle && handle->enumPosition.node == r.node && handle->enumPosition.generation == g_treeGeneration &&
        handle->enumPosition.index <= index) {
        it = handle->enumPosition.it;
        at = handle->enumPosition.index;
    }
    std::advance(it, index - at);
    // Saved before the name is copied, so a repeat with a larger buffer after ERROR_MORE_DATA
    // takes no step at all.
    if (handle)
        handle->enumPosition = {r.node, g_treeGeneration, index, it};
    LONG result = CopyName(it->second->name, name, nameLength);
    if (result != ERROR_SUCCESS)
        return result;
    if (className && classLength && *classLength > 0)
        className[0] = L'\0';
    if (classLength)
        *classLength = 0;
    if (lastWriteTime)
        *lastWriteTime = it->second->lastWrite;
    return ERROR_SUCCESS;
}

LONG RegEnumKeyW(HKEY key, DWORD index, LPWSTR name, DWORD nameLength)
{
    return RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
}

// The index follows the order in which values were added. If the name does not fit, type and data
// are not written.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameLength, LPDWORD, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveForLocked(s, key, KEY_QUERY_VALUE);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    if (index >= r.node->values.size())
        return ERROR_NO_MORE_ITEMS;
    const Value& v = r.node->values[index];
    LONG result = CopyName(v.name, valueName, valueNameLength);
    if (result != ERROR_SUCCESS)
        return result;
    return CopyData(v, type, data, dataSize);
}

// Name lengths are in wchar_t units without the terminator, so a buffer for the enumeration calls
// needs one more; maxValueLength is in bytes.
LONG RegQueryInfoKeyW(HKEY key, LPWSTR className, LPDWORD classLength, LPDWORD, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                      LPDWORD maxValueLength, LPDWORD securityDescriptor, PFILETIME lastWriteTime)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    Resolved r = ResolveLocked(s, key);
    if (r.error != ERROR_SUCCESS)
        return r.error;
    const Node& node = *r.node;
    if (className && classLength && *classLength > 0)
        className[0] = L'\0';
    if (classLength)
        *classLength = 0;
    if (subKeys)
        *subKeys = static_cast<DWORD>(node.subkeys.size());
    if (maxSubKeyLength) {
        size_t longest = 0;
        for (const auto& [name, child] : node.subkeys)
            longest = std::max(longest, child->name.size());
        *maxSubKeyLength = static_cast<DWORD>(longest);
    }
    if (maxClassLength)
        *maxClassLength = 0;
    if (values)
        *values = static_cast<DWORD>(node.values.size());
    size_t longestName = 0, largest = 0;
    for (const Value& v : node.values) {
        longestName = std::max(longestName, v.name.size());
        largest = std::max(largest, v.data.size());
    }
    if (maxValueNameLength)
        *maxValueNameLength = static_cast<DWORD>(longestName);
    if (maxValueLength)
        *maxValueLength = static_cast<DWORD>(largest);
    if (securityDescriptor)
        *securityDescriptor = 0;
    if (lastWriteTime)
        *lastWriteTime = node.lastWrite;
    return ERROR_SUCCESS;
}

// Saves pending changes to the old folder first; the new one is read by the next call that needs
// the store. Open handles stay and are then resolved by path in the new tree.
void PlatformSetRegistryDirectory(const std::wstring& directory)
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.loaded && s.dirty)
        SaveLocked(s);
    s.directoryOverride = PlatformNativePath(directory.c_str());
    s.loaded = false;
}

// Loads the store, because LoadLocked is what settles the folder.
std::wstring PlatformRegistryFilePath()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    return PlatformWidePath(StoreFile(s));
}

// Stops the flusher, then writes what is left. A later change starts a new thread, as
// flusherStarted is false again.
void PlatformRegistryShutDown()
{
    Store& s = TheStore();
    std::thread flusher;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.stopFlusher = true;
        s.flusherStarted = false;
        // Moved out so that it can be joined after the lock is released: the loop needs that lock
        // to see stopFlusher and end.
        flusher = std::move(s.flusher);
    }
    s.flushWake.notify_all();
    if (flusher.joinable())
        flusher.join();
    PlatformRegistryFlush();
}

// Unlike RegFlushKey it needs no key and does not load the store: one that is not loaded has
// nothing to write.
LONG PlatformRegistryFlush()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.loaded || !s.dirty)
        return ERROR_SUCCESS;
    return SaveLocked(s);
}

std::uint64_t PlatformRegistryFlusherWakes()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    return s.flusherWakes;
}

// Empty when the last load went well or found no file; otherwise the text stays until the next
// load.
std::wstring PlatformRegistryLoadProblem()
{
    Store& s = TheStore();
    std::lock_guard<std::mutex> g(s.lock);
    LoadLocked(s);
    return s.problem;
}
