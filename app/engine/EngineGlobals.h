// Process-wide containers of the engine owned here. The lookup engine's own
// objects (provider groups, result rows, pending queries, transport, domain
// cache) are declared beside their classes.
#pragma once

#include "EngineRecords.h"
#include "PendingAddressMap.h"
#include "SyncList.h"
#include "SyncMap.h"

#include <cstdint>
#include <string>

// Texts waiting for the error report.
extern CSyncList<std::string> g_ErrorQueue;
// Rows of the browser's current page.
extern CSyncList<STRUCT_EMAIL> g_BrowserRows;
// Provider-group index of every address as it is finished.
extern CSyncList<std::int32_t> g_FinishedGroupIndexes;
// Addresses waiting for a lookup, keyed by the address.
extern CPendingAddressMap g_PendingAddresses;
// File extensions that make a match only look like an address.
extern const std::string g_AddressExtensionFilter;
