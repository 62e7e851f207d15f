#include "VizoFrameCaptionButton.h"

IMPLEMENT_DYNAMIC(CVizoFrameCaptionButton, CObject)
