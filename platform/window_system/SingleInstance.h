// One running program per data folder. The first start takes a lock file in
// the folder and listens on a local socket; a later start with the same
// folder finds the lock taken, asks the first one to come forward and ends.
// The lock goes with its process, so a killed program leaves nothing that
// blocks the next start.
#pragma once

#include "WinTypes.h"

#include <string>

enum class InstanceClaim {
    Claimed,       // this process is the one for the folder
    Forwarded,     // another one has it and was asked to come forward
    NotAnswering,  // another one has it but did not answer
    Unavailable,   // no lock can be taken here (a read-only folder): go on alone
};

// Takes the folder for this process, or asks its holder to come forward
// (waiting up to about `waitMs` for a holder that is starting or ending).
InstanceClaim PlatformClaimInstance(const std::string& folder, int waitMs = 3000);
// The window that gets PlatformActivateRequestMessage() when a later start
// asks; a request that came before it is set is delivered then. Null: none.
void PlatformSetInstanceWindow(HWND hWnd);
// Posted to that window: come forward.
UINT PlatformActivateRequestMessage();
// Stops listening and gives the lock up.
void PlatformReleaseInstance();

// The local socket's name for a folder (abstract namespace; the user's id
// and the folder's real path make it).
std::string PlatformInstanceSocketName(const std::string& folder);
