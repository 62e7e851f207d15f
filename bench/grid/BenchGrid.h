#pragma once

#include <string>

class CVizoGridCtrl;

// The six columns: Email, Name, Domain, Status, Added, Id.
void InsertBenchColumns(CVizoGridCtrl& grid);
// nRows generated rows, added with the layout posted (one layout for all):
// by value (items made when shown), or through items made with each row.
enum class BenchFill { Values, Items };
void FillBenchRows(CVizoGridCtrl& grid, int nRows, BenchFill fill = BenchFill::Values);
// The same rows as plain records (six UTF-8 strings and the data), the
// plainest way to hold them, for a memory figure beside the grid's.
void FillPlainRows(int nRows);
// The three load averages of /proc/loadavg.
std::string LoadAverage();
