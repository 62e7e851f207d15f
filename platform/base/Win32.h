// The umbrella header: the whole window-free platform layer and its
// constants, as one include for code written against the system API.
#pragma once

#include "WinTypes.h"
#include "WinMessages.h"
#include "WinStyles.h"
#include "WinControls.h"
#include "WinKeys.h"
#include "WinMetrics.h"
#include "WinUserDefs.h"
#include "WinGdiDefs.h"
#include "WinShellDefs.h"
#include "WinThemeDefs.h"

#include "CodePage.h"
#include "FileApi.h"
#include "GlobalMemory.h"
#include "Kernel.h"
#include "LocaleFormat.h"
#include "MessageBox.h"
#include "Modules.h"
#include "Registry.h"
#include "ShellApi.h"
#include "SystemInfo.h"
#include "SystemTime.h"
