// A folder tree of fixed names for the shell tests, with home, the Desktop
// and the configuration pointed into it for the test's length.
#pragma once

#include "ShellNamespace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>
#include <string>

// Base fixture: each test gets a new temporary root, and the environment is saved, redirected and
// put back around it. A derived class that overrides SetUp or TearDown must call these.
class ShellTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place.
        char dir[] = "/tmp/lumbr-shell-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        m_root = dir;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept apart from an empty one, so TearDown can unset it again.
            m_saved[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        // Only the Desktop and config folders are made; the cache and data folders do not exist
        // until something creates them.
        std::filesystem::create_directories(Home() + "/Desktop");
        std::filesystem::create_directories(m_root + "/config");
        ::setenv("HOME", Home().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (m_root + "/cache").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
    }
    void TearDown() override
    {
        for (auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // A test may have taken rights away from the root, and without them its entries could not
        // be deleted.
        std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        // With an error code remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    std::string Home() const { return m_root + "/home/ann"; }
    std::string Path(const std::string& rel) const { return m_root + "/" + rel; }
    void File(const std::string& rel, const std::string& text = "x") const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(rel)).parent_path());
        std::ofstream(Path(rel), std::ios::binary) << text;
    }
    void Folder(const std::string& rel) const { std::filesystem::create_directories(Path(rel)); }
    // Widens byte by byte, which is right only for ASCII names.
    static std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

    // The folder object for a path; the test releases it.
    IShellFolder* Bind(const std::string& path) const
    {
        // Returns null when the path does not parse or bind, so the caller checks before use. The
        // desktop and the item list are released here in either case.
        IShellFolder* desktop = nullptr;
        EXPECT_EQ(SHGetDesktopFolder(&desktop), S_OK);
        std::wstring wide = Wide(path);
        PIDLIST_RELATIVE pidl = nullptr;
        IShellFolder* folder = nullptr;
        if (desktop && SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &pidl, nullptr)))
            desktop->BindToObject(pidl, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&folder));
        ILFree(pidl);
        if (desktop)
            desktop->Release();
        return folder;
    }
    // The in-folder names an enumeration gives, in its order.
    static std::vector<std::wstring> Names(IShellFolder* folder, DWORD flags)
    {
        std::vector<std::wstring> out;
        IEnumIDList* e = nullptr;
        // A marker name keeps a failed enumeration distinct from an empty folder, which gives an
        // empty list.
        if (FAILED(folder->EnumObjects(nullptr, flags, &e)) || !e)
            return {L"<failed>"};
        PITEMID_CHILD id = nullptr;
        ULONG got = 0;
        while (e->Next(1, &id, &got) == S_OK && got == 1) {
            STRRET sr;
            wchar_t name[MAX_PATH];
            // StrRetToBufW may need the item to work out the name, so the item is freed only after
            // the copy.
            if (SUCCEEDED(folder->GetDisplayNameOf(id, SHGDN_INFOLDER, &sr)) && SUCCEEDED(StrRetToBufW(&sr, id, name, MAX_PATH)))
                out.push_back(name);
            ILFree(id);
        }
        e->Release();
        // Sorted, so expected lists are written in sorted order and do not depend on how the
        // folder enumerates.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string m_root;
    std::map<std::string, std::optional<std::string>> m_saved;
};
