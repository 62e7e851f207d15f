// The diagram half of the visual objects benchmark.
#pragma once

class CWnd;

// Builds, repaints and drags the 5,000-object diagram in a host on pParent;
// prints its figures beside the Cairo and Pango reference.
void RunDiagramBench(CWnd* pParent, int nRuns);
