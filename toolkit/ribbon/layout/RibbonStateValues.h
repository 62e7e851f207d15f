// The ribbon bar's saved quick access toolbar list, without windows: the
// archive form of a list of 32-bit command ids, written and read back under
// limits that no stored count can lift.
#pragma once

#include "Afx.h"

#include <vector>

// At most this many ids are taken from a stored list.
constexpr int VIZO_RIBBON_MAX_QAT_COMMANDS = 1000;

// The count as a 16-bit word (0xFFFF and a 32-bit count from 0xFFFF on),
// then each id as 4 little-endian bytes.
std::vector<BYTE> VizoRibbonEncodeCommands(const std::vector<UINT>& ids);

// Reads ids while 4 bytes remain, no more than the stored count and
// VIZO_RIBBON_MAX_QAT_COMMANDS; the count never sizes an allocation. FALSE
// when the bytes end before the count does (the ids read so far stay).
BOOL VizoRibbonDecodeCommands(const BYTE* pData, size_t nBytes, std::vector<UINT>& ids);
