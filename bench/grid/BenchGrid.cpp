// What the grid benchmarks share: the browser-shaped columns and the
// generated rows.
#include "BenchGrid.h"

#include "VizoGridCtrl.h"

#include <cstdint>
#include <fstream>
#include <vector>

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

void FillBenchRows(CVizoGridCtrl& grid, int nRows, BenchFill fill)
{
    wchar_t buf[64];
    for (int i = 0; i < nRows; ++i) {
        CVizoGridRow* pRow = fill == BenchFill::Values ? grid.CreateRowWithValues(6) : grid.CreateRowWithItems(6);
        auto set = [&](int nColumn, const COleVariant& v) {
            if (fill == BenchFill::Values)
                pRow->SetItemValue(nColumn, v);
            else
                pRow->GetItem(nColumn)->SetValue(v, FALSE);
        };
        // "user%07d@example%d.com", "User %d", "example%d.com"
        wchar_t* p = PutNumber(PutText(buf, L"user"), static_cast<unsigned>(i), 7);
        p = PutNumber(PutText(p, L"@example"), static_cast<unsigned>(i % 97));
        *PutText(p, L".com") = 0;
        set(0, COleVariant(buf));
        *PutNumber(PutText(buf, L"User "), static_cast<unsigned>(i)) = 0;
        set(1, COleVariant(buf));
        *PutText(PutNumber(PutText(buf, L"example"), static_cast<unsigned>(i % 97)), L".com") = 0;
        set(2, COleVariant(buf));
        set(3, COleVariant(L"valid"));
        set(4, COleVariant(L"2026-12-13"));
        // The id as a number, in an order unlike the rows' (a numeric sort has work to do).
        set(5, COleVariant(static_cast<long>((static_cast<long long>(i) * 7919) % nRows)));
        pRow->SetData(static_cast<DWORD_PTR>(i) + 1);
        grid.AddRow(pRow, TRUE);
    }
}

void FillPlainRows(int nRows)
{
    struct Record {
        std::string email, name, domain, status, added;
        long id;
        uintptr_t data;
    };
    std::vector<Record> rows;
    rows.reserve(static_cast<size_t>(nRows));
    for (int i = 0; i < nRows; ++i) {
        const std::string n = std::to_string(i), d = "example" + std::to_string(i % 97) + ".com";
        rows.push_back(Record{"user" + std::string(n.size() < 7 ? 7 - n.size() : 0, '0') + n + "@" + d, "User " + n, d,
                              "valid", "2026-12-13", static_cast<long>((static_cast<long long>(i) * 7919) % nRows),
                              static_cast<uintptr_t>(i) + 1});
    }
    // Kept alive until the caller has read the figure.
    static std::vector<Record> kept;
    kept.swap(rows);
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
