/*
 * Turns either form of the caller's filter into one NUL-separated record and reads the description
 * and pattern pairs from it. Both setters replace m_strRecord and then call ReadPairs, so names,
 * patterns and record stay in step. Type indexes are 0-based here, while the record's own index
 * starts at 1.
 */
#include "VizoFileDialogFilters.h"

#include <cwchar>

void CVizoFileDialogFilters::SetPipeFilter(LPCWSTR lpszFilter)
{
    m_strRecord.clear();
    if (lpszFilter != nullptr && *lpszFilter != L'\0') {
        m_strRecord = lpszFilter;
        for (wchar_t& ch : m_strRecord)
            if (ch == L'|')
                ch = L'\0';
        // Two terminators whatever the caller ended with; c_str() adds one.
        m_strRecord.push_back(L'\0');
    }
    ReadPairs();
}

void CVizoFileDialogFilters::SetRecordFilter(LPCWSTR lpszFilter)
{
    m_strRecord.clear();
    if (lpszFilter != nullptr) {
        size_t n = 0;
        // Stops at the closing empty string: "A\0*.a\0\0" keeps six characters, including the NUL
        // after the last pattern, and c_str() supplies the second one. Only a text cut at the
        // limit can lack its NUL afterwards.
        while (n < kMaxRecordFilterChars && !(lpszFilter[n] == L'\0' && (n == 0 || lpszFilter[n - 1] == L'\0')))
            ++n;
        m_strRecord.assign(lpszFilter, n);
        if (!m_strRecord.empty() && m_strRecord.back() != L'\0')
            m_strRecord.push_back(L'\0');
    }
    ReadPairs();
}

void CVizoFileDialogFilters::ReadPairs()
{
    m_names.clear();
    m_patterns.clear();
    std::vector<std::wstring> strings;
    size_t pos = 0;
    while (pos < m_strRecord.size()) {
        const size_t end = m_strRecord.find(L'\0', pos);
        const size_t stop = end == std::wstring::npos ? m_strRecord.size() : end;
        if (stop == pos)
            break; // the empty string ends the list
        strings.emplace_back(m_strRecord, pos, stop - pos);
        pos = stop + 1;
    }
    for (size_t i = 0; i + 1 < strings.size(); i += 2) {
        m_names.push_back(strings[i]);
        m_patterns.push_back(strings[i + 1] == L"*.*" ? std::wstring() : strings[i + 1]);
    }
}

int CVizoFileDialogFilters::SelectTypeFromIndex(DWORD nFilterIndex) const
{
    if (GetCount() == 0)
        return -1;
    // With three types, 2 gives 1, while 0 and 4 both give 0.
    if (nFilterIndex == 0 || nFilterIndex > static_cast<DWORD>(GetCount()))
        return 0;
    return static_cast<int>(nFilterIndex) - 1;
}

namespace {

// An extension is one name's tail: a separator or a wildcard in it would
// turn the typed name into another path or a pattern.
bool IsPlainExtension(const std::wstring& strExt)
{
    // The explicit length 5 keeps the NUL in the set; built from the literal alone, the string
    // would end before it.
    return !strExt.empty() && strExt.find_first_of(std::wstring(L"/\\*?\0", 5)) == std::wstring::npos;
}

} // namespace

// "*.txt;*.csv" gives "txt" and "*.tar.gz" gives "gz". A "*.*" type is stored empty, has no dot
// and so falls back to strDefExt, as does "*.doc?" because of its wildcard.
std::wstring CVizoFileDialogFilters::GetDefaultExtension(int nType, const std::wstring& strDefExt) const
{
    if (IsValidIndex(nType)) {
        const std::wstring& strPatterns = GetPattern(nType);
        const std::wstring strFirst = strPatterns.substr(0, strPatterns.find(L';'));
        const size_t dot = strFirst.rfind(L'.');
        if (dot != std::wstring::npos) {
            std::wstring strExt = strFirst.substr(dot + 1);
            while (!strExt.empty() && strExt.back() == L' ')
                strExt.pop_back();
            if (IsPlainExtension(strExt))
                return strExt;
        }
    }
    return IsPlainExtension(strDefExt) ? strDefExt : std::wstring();
}

std::vector<std::wstring> CVizoFileDialogFilters::SplitPatterns(const std::wstring& strPatterns)
{
    std::vector<std::wstring> parts;
    size_t pos = 0;
    for (;;) {
        const size_t semi = strPatterns.find(L';', pos);
        std::wstring part = strPatterns.substr(pos, semi == std::wstring::npos ? std::wstring::npos : semi - pos);
        const size_t first = part.find_first_not_of(L" \t");
        if (first != std::wstring::npos) {
            const size_t last = part.find_last_not_of(L" \t");
            parts.push_back(part.substr(first, last - first + 1));
        }
        if (semi == std::wstring::npos)
            break;
        // After a closing ";" pos equals the length, which substr accepts; the empty part it
        // yields is skipped.
        pos = semi + 1;
    }
    return parts;
}
