#include "VizoTasksPane.h"

IMPLEMENT_DYNAMIC(CVizoTasksPane, CVizoBaseControlBar)
IMPLEMENT_DYNAMIC(CVizoToolBoxEx, CVizoTasksPane)
