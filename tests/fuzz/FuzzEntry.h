// The one function each fuzz target provides: reads one input, never throws.
#pragma once

#include <cstddef>
#include <cstdint>

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size);
