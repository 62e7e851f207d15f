// Registry store reader: the bytes become the store file of a private
// folder; open HKEY_CURRENT_USER, enumerate every key and read every value.
// The first byte chooses the form: even, the rest is the whole file; odd,
// the rest is the file without its check line, which is added here so that
// mutations reach the line reader past the check sum.
// A store that read cleanly is written back (flushed at once, so no
// background delay per input), read again and must list the same tree.
#include "../FuzzEntry.h"
#include "FuzzScratchFile.h"

#include "FileApi.h"
#include "Registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string& Folder()
{
    static std::string folder;
    return folder;
}

void EmptyFolder()
{
    FuzzEmptyFolder(Folder());
}

void RemoveFolder()
{
    EmptyFolder();
    ::rmdir(Folder().c_str());
}

bool MakeFolder()
{
    // In memory where possible: every clean store is written back with a
    // flush to disk, which would otherwise dominate each run.
    char shm[] = "/dev/shm/lumbr-fuzz-regstore-XXXXXX";
    char tmp[] = "/tmp/lumbr-fuzz-regstore-XXXXXX";
    char* pattern = ::mkdtemp(shm) ? shm : ::mkdtemp(tmp);
    if (!pattern)
        return false;
    Folder() = pattern;
    // Registered before the registry's own exit flush, so it runs after it.
    std::atexit(RemoveFolder);
    return true;
}

// The store's check: CRC-32 (ISO-HDLC), as eight lower-case hex digits.
std::string CheckLine(const std::string& text)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : text) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    char line[16];
    std::snprintf(line, sizeof line, "E %08x\n", crc ^ 0xFFFFFFFFu);
    return line;
}

bool HasZero(const std::wstring& name)
{
    return name.find(L'\0') != std::wstring::npos;
}

std::string Hex(const BYTE* p, DWORD n)
{
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (DWORD i = 0; i < n; ++i) {
        out += kHex[p[i] >> 4];
        out += kHex[p[i] & 15];
    }
    return out;
}

std::string Narrow(const std::wstring& w)
{
    std::string out;
    for (wchar_t c : w)
        out += std::to_string(static_cast<unsigned long>(c)) + ",";
    return out;
}

// Lists the key's values and, depth first, its subkeys. Depth is bounded by
// the store's own nesting limit.
void Dump(HKEY key, const std::string& path, std::string& out)
{
    DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
    Check(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values, &maxValueName,
                           &maxValue, nullptr, nullptr) == ERROR_SUCCESS);
    std::vector<wchar_t> name(maxValueName + 1);
    std::vector<BYTE> data(maxValue + 1);
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = static_cast<DWORD>(name.size()), type = 0, size = static_cast<DWORD>(data.size());
        const LONG rc = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &size);
        if (rc == ERROR_NO_MORE_ITEMS) {
            Check(i == values);
            break;
        }
        Check(rc == ERROR_SUCCESS && nameLength <= maxValueName && size <= maxValue);
        const std::wstring valueName(name.data(), nameLength);
        out += "V " + path + "|" + Narrow(valueName) + "|" + std::to_string(type) + "|" + Hex(data.data(), size) + "\n";
        // By name too (a name holding a zero cannot be asked for).
        if (!HasZero(valueName)) {
            DWORD queried = 0;
            Check(RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr, nullptr, &queried) == ERROR_SUCCESS);
        }
    }
    for (DWORD i = 0;; ++i) {
        std::vector<wchar_t> subName(maxSubKey + 1);
        DWORD length = static_cast<DWORD>(subName.size());
        const LONG rc = RegEnumKeyExW(key, i, subName.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) {
            Check(i == subKeys);
            break;
        }
        Check(rc == ERROR_SUCCESS);
        const std::wstring child(subName.data(), length);
        out += "K " + path + "|" + Narrow(child) + "\n";
        if (HasZero(child))
            continue;
        HKEY sub = nullptr;
        if (RegOpenKeyExW(key, child.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS)
            continue;
        Dump(sub, path + "\\" + Narrow(child), out);
        Check(RegCloseKey(sub) == ERROR_SUCCESS);
    }
}

std::string ReadTree()
{
    HKEY root = nullptr;
    Check(RegOpenKeyExW(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &root) == ERROR_SUCCESS);
    std::string out;
    Dump(root, "", out);
    Check(RegCloseKey(root) == ERROR_SUCCESS);
    return out;
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = MakeFolder();
    if (!ready)
        return 0;
    if (size == 0)
        return 0;
    EmptyFolder();
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        text += CheckLine(text);
    const std::string file = Folder() + "/registry.dat";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    const std::wstring folder = PlatformWidePath(Folder());
    PlatformSetRegistryDirectory(folder);
    const std::string first = ReadTree();
    // A change and its undoing make the store write itself out (not when the
    // store holds the marker value itself).
    if (PlatformRegistryLoadProblem().empty() &&
        RegQueryValueExW(HKEY_CURRENT_USER, L"fuzz-mark", nullptr, nullptr, nullptr, nullptr) == ERROR_FILE_NOT_FOUND) {
        const DWORD mark = 1;
        Check(RegSetValueExW(HKEY_CURRENT_USER, L"fuzz-mark", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mark),
                             sizeof mark) == ERROR_SUCCESS);
        Check(RegDeleteValueW(HKEY_CURRENT_USER, L"fuzz-mark") == ERROR_SUCCESS);
        Check(PlatformRegistryFlush() == ERROR_SUCCESS);
        PlatformSetRegistryDirectory(folder);
        Check(ReadTree() == first);
        Check(PlatformRegistryLoadProblem().empty());
    }
    return 0;
}
