/*
 * Splits a typed text into keywords and picks the found elements to show, keeping the first
 * accepted one of each command id.
 */
#include "RibbonCommandSearch.h"

std::vector<CString> VizoCommandSearchKeywords(const CString& strText)
{
    std::vector<CString> words;
    const int n = strText.GetLength();
    int nStart = 0;
    // Running to i == n closes the last word, which has no space after it.
    for (int i = 0; i <= n; ++i) {
        if (i < n && strText[i] != L' ')
            continue;
        CString strWord = strText.Mid(nStart, i - nStart);
        strWord.Trim();
        strWord.MakeLower();
        if (!strWord.IsEmpty())
            words.push_back(strWord);
        nStart = i + 1;
    }
    return words;
}

std::vector<int> VizoCommandSearchShown(const std::vector<UINT>& ids, const std::vector<BOOL>& accepted)
{
    std::vector<int> shown;
    std::vector<UINT> taken;
    for (size_t i = 0; i < ids.size(); ++i) {
        // A position without an accepted entry counts as rejected.
        if (i >= accepted.size() || !accepted[i])
            continue;
        if (std::find(taken.begin(), taken.end(), ids[i]) != taken.end())
            continue;
        taken.push_back(ids[i]);
        shown.push_back(static_cast<int>(i));
    }
    return shown;
}
