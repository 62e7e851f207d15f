// The road from the visual objects to their XML description (reading,
// building objects from it, collecting and writing them). Until that
// machinery registers itself the base reads nothing and writes nothing:
// every load answers FALSE and leaves the target as it was, every save
// writes no file (or text) and answers FALSE.
#pragma once

#include "Afx.h"
#include "VizoNeighbour.h"

class CVizoVisualContainer;
class CVizoBaseVisualObject;

class CVizoVisualXmlServices {
public:
    virtual ~CVizoVisualXmlServices() = default;

    // Builds the container's content from a description; TRUE when read.
    virtual BOOL LoadFromResource(CVizoVisualContainer& /*container*/, LPCTSTR /*lpszResourceName*/)
    {
        return FALSE;
    }
    virtual BOOL LoadFromFile(CVizoVisualContainer& /*container*/, LPCTSTR /*lpszPath*/) { return FALSE; }
    virtual BOOL LoadFromBuffer(CVizoVisualContainer& /*container*/, LPCTSTR /*lpszXML*/) { return FALSE; }
    // Collects the container and its objects and writes them; TRUE when written.
    virtual BOOL SaveToFile(CVizoVisualContainer& /*container*/, LPCTSTR /*lpszPath*/) { return FALSE; }
    // A saved tiles layout applied to a tiles object; TRUE when applied.
    virtual BOOL LoadState(CVizoBaseVisualObject& /*tiles*/, LPCTSTR /*lpszXML*/) { return FALSE; }
    // A tiles object's layout as one-line XML; FALSE (nothing to store) until built.
    virtual BOOL SaveState(CVizoBaseVisualObject& /*tiles*/, CString& /*strXML*/) { return FALSE; }
};

using VizoVisualXmlNeighbour = CVizoNeighbour<CVizoVisualXmlServices>;
