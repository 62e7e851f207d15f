// The data a compiled resource script hands to the run time. The resource
// compiler generates one LUMBR_RESOURCE_MODULE_DATA per script together with a
// function that registers it (see docs/resources.md); nothing else fills these.
#pragma once

#include <cstddef>
#include <cstdint>

// A type or a name: an integer id (when pszName is null) or a string.
struct LUMBR_RESOURCE_KEY {
    std::uint16_t nId;
    const wchar_t* pszName; // upper case, as the compiler stores names
};

struct LUMBR_RESOURCE_ENTRY {
    LUMBR_RESOURCE_KEY type;
    LUMBR_RESOURCE_KEY name;
    std::uint16_t wLanguage;
    const unsigned char* pData; // followed by one zero byte not counted in nSize
    std::size_t nSize;
};

struct LUMBR_RESOURCE_MODULE_DATA {
    const char* pszModuleName;
    bool bMainModule; // the application's own resources: what a null module means
    const LUMBR_RESOURCE_ENTRY* pEntries;
    std::size_t nEntries;
};
