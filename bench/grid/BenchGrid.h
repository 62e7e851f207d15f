#pragma once

#include <string>

class CVizoGridCtrl;

// The six columns: Email, Name, Domain, Status, Added, Id.
void InsertBenchColumns(CVizoGridCtrl& grid);
// nRows generated rows, added with the layout posted (one layout for all).
void FillBenchRows(CVizoGridCtrl& grid, int nRows);
// The three load averages of /proc/loadavg.
std::string LoadAverage();
