// Common part of the XML wrappers: which DOM interface a wrapper holds and
// the result of the last call made through it.
#pragma once

#include "WinTypes.h"

// Result of an operation on a wrapper that holds nothing.
#ifndef DISP_E_BADVARTYPE
#define DISP_E_BADVARTYPE (static_cast<HRESULT>(0x80020008L))
#endif

enum class VizoXmlInterface { Node, Document, Element, NodeList, ParseError };

class CVizoXmlBase {
public:
    virtual ~CVizoXmlBase() = default;

    HRESULT GetLastResult() const { return m_hrLast; }
    VizoXmlInterface GetInterfaceId() const { return m_iid; }

protected:
    explicit CVizoXmlBase(VizoXmlInterface iid) : m_iid(iid) {}
    // Stores the result; TRUE only for S_OK (S_FALSE counts as failure).
    BOOL Result(HRESULT hr) {
        m_hrLast = hr;
        return hr == S_OK;
    }

    VizoXmlInterface m_iid;
    HRESULT m_hrLast = S_OK;
};
