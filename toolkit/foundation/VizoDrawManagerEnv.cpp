#include "VizoDrawManagerEnv.h"

#include "WinMetrics.h"
#include "WinUser.h"

namespace vizo_env {

COLORREF ButtonFaceColor() { return ::GetSysColor(COLOR_BTNFACE); }
COLORREF ButtonHighlightColor() { return ::GetSysColor(COLOR_BTNHIGHLIGHT); }

}  // namespace vizo_env

#include "WinGdi.h"

namespace vizo_env {
HGDIOBJ RegularFont() { return ::GetStockObject(DEFAULT_GUI_FONT); }
}  // namespace vizo_env
