// Shared by the data-store tests: a temporary folder, a recorder for the
// message boxes, the error-report queue drained into a vector, file bytes.
#pragma once

#include "EngineGlobals.h"
#include "MessageBox.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

// Owns a fresh directory and deletes it with its contents on destruction, so databases inside
// should be closed by then.
class CTempFolder {
public:
    CTempFolder()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumbr-db-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~CTempFolder()
    {
        // With an error code, a failed removal is reported there and not thrown out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string File(const char* name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }
    // Widens byte by byte, which is right only for ASCII paths.
    std::wstring WidePath() const { return std::wstring(m_path.begin(), m_path.end()); }

private:
    std::string m_path;
};

// Records every message box text (as UTF-8-free narrow text; the texts are
// ASCII) while it exists.
class CMessageBoxRecorder {
public:
    // The handler keeps this object's address until the destructor restores the previous one, so
    // recorders that overlap must end in reverse order of creation.
    CMessageBoxRecorder()
    {
        m_previous = PlatformSetMessageBoxHandler([this](HWND, LPCWSTR text, LPCWSTR, UINT) {
            // Lets boxes be recorded from one thread while another copies the list in Texts.
            std::lock_guard<std::mutex> guard(m_lock);
            std::wstring wide(text ? text : L"");
            m_texts.emplace_back(wide.begin(), wide.end());
            // Each box is answered with IDOK, whatever buttons it asked for.
            return IDOK;
        });
    }
    ~CMessageBoxRecorder() { PlatformSetMessageBoxHandler(m_previous); }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_texts;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_texts;
    MessageBoxHandler m_previous;
};

// Takes the entries out as it reads them, so tests also call it just to discard older ones.
inline std::vector<std::string> DrainErrorQueue()
{
    std::vector<std::string> texts;
    std::string text;
    while (g_ErrorQueue.PopFront(text))
        texts.push_back(text);
    return texts;
}

inline std::string ReadFileBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are written out
    // before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a connection of the test's own, outside the code under test.
inline int RawExec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open(path.c_str(), &db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    // Needed after a failed open too, since SQLite usually hands out a handle even then; closing
    // null does nothing.
    sqlite3_close(db);
    return rc;
}

// Returns the first column of the first row, or -1 when opening or preparing fails or there is no
// row.
inline long long RawQueryInt(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    long long value = -1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    // Finalized first, because sqlite3_close refuses a connection that still has a statement.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

inline std::string RawQueryText(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string value;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Copied here because the text belongs to the statement and is gone once that is
        // finalized. NULL becomes empty text.
        value = text ? text : "";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}
