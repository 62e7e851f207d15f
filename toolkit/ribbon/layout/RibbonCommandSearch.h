// The command search of the ribbon's search box, without windows: the
// keywords of a typed text, the passes that fill one result list, and which
// hits become shown results. The box feeds it the ribbon's answers.
#pragma once

#include "String.h"

#include <algorithm>
#include <vector>

// The keywords of a search text: the parts between spaces, trimmed and
// lower-cased (the ribbon's matching expects lower case); empty parts are
// left out, so a text of spaces gives none.
std::vector<CString> VizoCommandSearchKeywords(const CString& strText);

// Appends a pass's hits to the shared result list, skipping those already
// in it, until the list holds nMax; TRUE when it is full.
template <class T>
BOOL VizoCommandSearchMerge(std::vector<T>& results, const std::vector<T>& hits, int nMax)
{
    for (const T& hit : hits) {
        if (static_cast<int>(results.size()) >= nMax)
            break;
        if (std::find(results.begin(), results.end(), hit) == results.end())
            results.push_back(hit);
    }
    return static_cast<int>(results.size()) >= nMax;
}

// Runs passes 0, 1, 2 into one result list: query(pass, hits, limit) fills
// `hits` with at most `limit` entries (room for the results so far, which a
// later pass finds again, plus the free places). Stops after the pass that
// fills the list. A limit below 1 finds nothing.
template <class T, class Query>
std::vector<T> VizoCommandSearchPasses(int nMax, Query&& query)
{
    std::vector<T> results;
    if (nMax < 1)
        return results;
    for (int nPass = 0; nPass < 3; ++nPass) {
        std::vector<T> hits;
        query(nPass, hits, nMax + static_cast<int>(results.size()));
        if (VizoCommandSearchMerge(results, hits, nMax))
            break;
    }
    return results;
}

// The positions of the found elements that are shown: accepted (not hidden,
// not filtered out) and with a command id no earlier shown one has (a
// button and its quick access copy give one result).
std::vector<int> VizoCommandSearchShown(const std::vector<UINT>& ids, const std::vector<BOOL>& accepted);
