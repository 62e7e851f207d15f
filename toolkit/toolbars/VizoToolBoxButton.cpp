#include "VizoToolBoxButton.h"

IMPLEMENT_DYNAMIC(CVizoToolBoxButton, CVizoToolbarButton)
