// RegisterWindowMessageW until the window system provides it: a process-wide
// name table that hands out message numbers in 0xC000-0xFFFF. The definition
// is weak, so the window system's own one takes over wherever it is linked.
//
// Names compare without regard to case, as the system's atom table does.
// A name starts at a slot derived from its text alone and moves on to the
// next free slot only on a collision, so two processes that register the
// same names in the same order get the same numbers, and a name that does
// not collide gets the same number whatever else was registered.
#pragma once

#include "WinTypes.h"

// 0 (ERROR_INVALID_PARAMETER) for a null or empty name or one longer than
// 255 characters; 0 (ERROR_NOT_ENOUGH_MEMORY) when the range is used up.
UINT RegisterWindowMessageW(LPCWSTR lpString);
