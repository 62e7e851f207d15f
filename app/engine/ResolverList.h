// The two resolvers that the engine sends its queries to.
#pragma once

#include <string>

// The pair used when the system names no resolver (a public recursive service).
extern const char* const g_DefaultPrimaryResolver;
extern const char* const g_DefaultSecondaryResolver;

// Fills the pair from the system's network parameters: the first DNS server
// becomes the primary, a second one the secondary (the first again when
// there is no second). The defaults stand only when the system names none.
// Returns false when the system names servers but none the engine can use;
// the pair then holds the first of them, for the message.
bool GetDnsServers(std::string& primary, std::string& secondary);
