// CFrameWnd's part in print preview.
#include "FrameWnd.h"

void CFrameWnd::OnSetPreviewMode(BOOL, struct CPrintPreviewState*) {}
