// Internal: what the drawing code reads of the global data record.
#pragma once

#include "WinTypes.h"

namespace vizo_env {

COLORREF ButtonFaceColor();
COLORREF ButtonHighlightColor();

}  // namespace vizo_env

namespace vizo_env {
// The toolkit's regular font (the font selector's default).
HGDIOBJ RegularFont();
}  // namespace vizo_env
