// The file dialog's file types: the caller's filter read into pairs of a
// description (the type combo's entry) and a pattern list ("*.*" kept as
// an empty pattern: every file), the selected type, and the default
// extension a type gives a typed name.
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class CVizoFileDialogFilters {
public:
    // Longest record filter read when the caller left out the closing empty
    // string: the reader stops here rather than run on through memory.
    static constexpr size_t kMaxRecordFilterChars = 32767;

    // "Text files|*.txt|All files|*.*|": the pane's form. The text is kept
    // with every "|" made a NUL and an empty string added at the end, so
    // GetRecordFilter() can stand as the record's filter.
    void SetPipeFilter(LPCWSTR lpszFilter);
    // The record's form: NUL-separated strings, ended by an empty one (read
    // at most kMaxRecordFilterChars when that is missing).
    void SetRecordFilter(LPCWSTR lpszFilter);
    // The NUL-separated copy, doubly ended; null when there is no filter.
    LPCWSTR GetRecordFilter() const { return m_strRecord.empty() ? nullptr : m_strRecord.c_str(); }

    // Pairs, in order, up to the first empty string; a description without
    // its pattern string is dropped.
    int GetCount() const { return static_cast<int>(m_names.size()); }
    const std::wstring& GetName(int i) const { return m_names[static_cast<size_t>(i)]; }
    const std::wstring& GetPattern(int i) const { return m_patterns[static_cast<size_t>(i)]; }
    bool IsValidIndex(int i) const { return i >= 0 && i < GetCount(); }

    // The record's 1-based index as the selected type: 0 and indexes past
    // the pairs select the first type; no types, -1.
    int SelectTypeFromIndex(DWORD nFilterIndex) const;

    // The extension a name without one gets under the given type: the part
    // after the last "." of the type's first pattern when it holds no
    // wildcard, else the default extension (empty when none).
    std::wstring GetDefaultExtension(int nType, const std::wstring& strDefExt) const;

    // "*.txt; *.csv" as the list's type patterns: split at ";", trimmed,
    // empty parts skipped.
    static std::vector<std::wstring> SplitPatterns(const std::wstring& strPatterns);
    static bool HasWildcard(const std::wstring& str) { return str.find_first_of(L"*?") != std::wstring::npos; }

private:
    void ReadPairs();

    std::wstring m_strRecord;
    std::vector<std::wstring> m_names;
    std::vector<std::wstring> m_patterns;
};
