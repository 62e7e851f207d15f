// Registry values taken from fuzz input, for entries whose reader reads a
// state back from the registry: a private store folder per process (in
// memory where possible) and a record decoder.
//
// A record is: name byte, kind byte, length byte (255: two more bytes of
// length, little-endian), then that many bytes (fewer at the end of the
// input). Each record takes at least three input bytes, so their number is
// bounded by the input size.
#pragma once

#include "FileApi.h"
#include "Registry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

struct FUZZ_REG_RECORD {
    std::uint8_t name;
    DWORD kind;
    const std::uint8_t* bytes;
    std::size_t length;
};

inline std::string& FuzzRegistryFolderStorage()
{
    static std::string folder;
    return folder;
}

// Points the registry at the process's own folder, at the first call; false
// when none could be made. The store file is removed at exit.
inline bool FuzzUsePrivateRegistry(const char* stem)
{
    static const bool made = [stem] {
        std::string shm = std::string("/dev/shm/lumbr-fuzz-") + stem + "-XXXXXX";
        std::string tmp = std::string("/tmp/lumbr-fuzz-") + stem + "-XXXXXX";
        const char* folder = ::mkdtemp(shm.data()) ? shm.c_str() : ::mkdtemp(tmp.data());
        if (folder == nullptr)
            return false;
        FuzzRegistryFolderStorage() = folder;
        std::atexit([] {
            const std::string file = FuzzRegistryFolderStorage() + "/registry.dat";
            ::unlink(file.c_str());
            ::rmdir(FuzzRegistryFolderStorage().c_str());
        });
        // Once: setting it again saves and reloads the whole store, which
        // cost every input a file write and a parse.
        PlatformSetRegistryDirectory(PlatformWidePath(FuzzRegistryFolderStorage()));
        return true;
    }();
    return made;
}

// Empties a key's tree for an input and again after it, so that what the
// input stored is freed within it (the fuzzer runs its leak check after any
// input that leaves more allocations than frees).
class FuzzRegistryTreeScope {
public:
    explicit FuzzRegistryTreeScope(LPCWSTR root) : m_root(root) { RegDeleteTreeW(HKEY_CURRENT_USER, m_root); }
    ~FuzzRegistryTreeScope() { RegDeleteTreeW(HKEY_CURRENT_USER, m_root); }
    FuzzRegistryTreeScope(const FuzzRegistryTreeScope&) = delete;
    FuzzRegistryTreeScope& operator=(const FuzzRegistryTreeScope&) = delete;

private:
    LPCWSTR m_root;
};

// Calls fn(record) for each record of the input from offset at on.
template <typename Fn>
void FuzzForEachRegRecord(const std::uint8_t* data, std::size_t size, std::size_t at, Fn&& fn)
{
    static const DWORD kKinds[] = {REG_BINARY, REG_DWORD, REG_SZ, REG_QWORD, REG_NONE, REG_MULTI_SZ, REG_EXPAND_SZ};
    while (at + 3 <= size) {
        FUZZ_REG_RECORD record{data[at], kKinds[data[at + 1] % std::size(kKinds)], nullptr, data[at + 2]};
        at += 3;
        if (record.length == 255 && at + 2 <= size) {
            record.length = data[at] | (static_cast<std::size_t>(data[at + 1]) << 8);
            at += 2;
        }
        record.length = std::min(record.length, size - at);
        record.bytes = data + at;
        fn(record);
        at += record.length;
    }
}

// Sets one value below HKEY_CURRENT_USER; failures are left to the reader.
inline void FuzzPutRegValue(const std::wstring& key, LPCWSTR name, const FUZZ_REG_RECORD& record)
{
    HKEY h = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(h, name, 0, record.kind, record.bytes, static_cast<DWORD>(record.length));
    RegCloseKey(h);
}

// The bytes with the record's own written over them from the offset its
// first byte gives (wrapped to the length), and cut after the patch when
// the record's name has bit 7: damage placed inside a real value.
inline std::vector<BYTE> FuzzPatchBytes(std::vector<BYTE> bytes, const FUZZ_REG_RECORD& r)
{
    if (r.length == 0)
        return bytes;
    const std::size_t at = r.bytes[0] % (bytes.size() + 1);
    const std::size_t len = r.length - 1;
    if (bytes.size() < at + len)
        bytes.resize(at + len);
    std::copy(r.bytes + 1, r.bytes + r.length, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    if ((r.name & 0x80) != 0)
        bytes.resize(at + len);
    return bytes;
}

inline void FuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}
