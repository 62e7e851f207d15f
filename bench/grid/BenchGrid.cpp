// What the grid benchmarks share: the browser-shaped columns and the
// generated rows.
#include "BenchGrid.h"

#include "VizoGridCtrl.h"

#include <fstream>

namespace {

const wchar_t* const kColumns[] = {L"Email", L"Name", L"Domain", L"Status", L"Added", L"Id"};

// Writes v in decimal, at least nWidth digits, and returns the end. The
// texts are made by hand: a formatted print per cell would cost more than
// the grid's own work and is not what is measured.
wchar_t* PutNumber(wchar_t* p, unsigned v, int nWidth = 1)
{
    wchar_t digits[16];
    int n = 0;
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v);
    while (n < nWidth)
        digits[n++] = L'0';
    while (n)
        *p++ = digits[--n];
    return p;
}

wchar_t* PutText(wchar_t* p, const wchar_t* psz)
{
    while (*psz)
        *p++ = *psz++;
    return p;
}

} // namespace

void FillBenchRows(CVizoGridCtrl& grid, int nRows)
{
    wchar_t buf[64];
    for (int i = 0; i < nRows; ++i) {
        CVizoGridRow* pRow = grid.CreateRowWithItems(6);
        // "user%07d@example%d.com", "User %d", "example%d.com"
        wchar_t* p = PutNumber(PutText(buf, L"user"), static_cast<unsigned>(i), 7);
        p = PutNumber(PutText(p, L"@example"), static_cast<unsigned>(i % 97));
        *PutText(p, L".com") = 0;
        pRow->GetItem(0)->SetValue(COleVariant(buf), FALSE);
        *PutNumber(PutText(buf, L"User "), static_cast<unsigned>(i)) = 0;
        pRow->GetItem(1)->SetValue(COleVariant(buf), FALSE);
        *PutText(PutNumber(PutText(buf, L"example"), static_cast<unsigned>(i % 97)), L".com") = 0;
        pRow->GetItem(2)->SetValue(COleVariant(buf), FALSE);
        pRow->GetItem(3)->SetValue(COleVariant(L"valid"), FALSE);
        pRow->GetItem(4)->SetValue(COleVariant(L"2026-12-13"), FALSE);
        // The id as a number, in an order unlike the rows' (a numeric sort has work to do).
        pRow->GetItem(5)->SetValue(COleVariant(static_cast<long>((static_cast<long long>(i) * 7919) % nRows)), FALSE);
        pRow->SetData(static_cast<DWORD_PTR>(i) + 1);
        grid.AddRow(pRow, TRUE);
    }
}

void InsertBenchColumns(CVizoGridCtrl& grid)
{
    for (int c = 0; c < 6; ++c)
        grid.InsertColumn(c, kColumns[c], c == 0 ? 400 : 200);
}

std::string LoadAverage()
{
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " " + b + " " + c;
}
