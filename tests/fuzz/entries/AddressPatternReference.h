// The address pattern searched by a general pattern engine, left to right:
// the reference the address scanner is checked against. Built without the
// fuzzer's coverage, so that the engine's own branches neither slow the runs
// nor count as new paths of the product.
#pragma once

#include <string>
#include <vector>

// The pattern's matches in the text, in order; false when the engine gave
// up on the text (no reference then).
bool SearchAddressPattern(const std::string& text, std::vector<std::string>& matches);
