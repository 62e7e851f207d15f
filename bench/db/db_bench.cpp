// Benchmark of the email database: builds a database of stored addresses,
// saves a batch of which half is already stored, then browses pages with and
// without a keyword filter. Each browse is set beside the same SQL run
// directly through SQLite on an open connection, so the ratio shows what the
// wrapper adds (named lock, the check of the kept connection, column lookup
// by name, date parsing, the row list).
//
// Usage: db_bench [--stored N] [--batch N] [--no-browse] [--keep FOLDER [--built]]
// --keep leaves the database in FOLDER; --built takes the N stored rows as
// already there (a copy of a database kept before its save).
#include "EmailDatabase.h"
#include "EngineGlobals.h"
#include "ProviderGroups.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the direct reads from being optimised away.
volatile std::size_t g_nBytesRead = 0;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct PROVIDER {
    const char* mx;
    const char* group;
};

const PROVIDER kProviders[] = {
    {"gmail-smtp-in.l.google.com|alt1.gmail-smtp-in.l.google.com", "Gmail"},
    {"mta5.am0.yahoodns.net|mta6.am0.yahoodns.net", "Yahoo"},
    {"hotmail-com.olc.protection.outlook.com", "Hotmail"},
    {"mx1.mail.ovh.net|mx2.mail.ovh.net", "Others"},
    {"mx.zoho.com|mx2.zoho.com", "Others"},
    {"aspmx.l.google.com|alt1.aspmx.l.google.com", "Gmail"},
    {"mx00.ionos.com", "Others"},
    {"mail.protonmail.ch", "Others"},
};

// A scrambled but repeatable address for number i, so that index inserts
// land all over the tree as real lists do.
std::string Address(std::uint64_t i)
{
    std::uint64_t h = (i + 1) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "u%012llx@d%llu.example.com", static_cast<unsigned long long>(h >> 16),
                  static_cast<unsigned long long>(i % 7919));
    return buffer;
}

STRUCT_RESULT_ROW Row(std::uint64_t i)
{
    const PROVIDER& p = kProviders[i % (sizeof kProviders / sizeof kProviders[0])];
    return STRUCT_RESULT_ROW{Address(i), "", p.mx, p.group};
}

// The browse's statement run straight through SQLite on an open connection:
// every row stepped and every column read as text.
double DirectMs(sqlite3* db, const std::string& sql, const std::vector<std::string>& values, bool withLimit,
                long long offset, long long count)
{
    const auto start = Clock::now();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    int index = 1;
    for (const std::string& v : values)
        sqlite3_bind_text(stmt, index++, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    if (withLimit) {
        sqlite3_bind_int64(stmt, index++, offset);
        sqlite3_bind_int64(stmt, index, count);
    }
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int columns = sqlite3_data_count(stmt);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_text(stmt, c))
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
    }
    sqlite3_finalize(stmt);
    const double ms = MsSince(start);
    g_nBytesRead = g_nBytesRead + bytes;
    return ms;
}

// Processor time of the process in user and in system mode, to tell
// computing from the kernel's file work and from waiting for the disk.
void CpuMs(double& user, double& system)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    user = usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0;
    system = usage.ru_stime.tv_sec * 1000.0 + usage.ru_stime.tv_usec / 1000.0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct BROWSE_CASE {
    const char* name;
    int page;
    const char* keywords;
    bool recount;
};

} // namespace

int main(int argc, char** argv)
{
    long long stored = 1000000, batch = 100000;
    std::string keep;
    bool built = false, browse = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--built")) {
            built = true;
            continue;
        }
        if (!std::strcmp(argv[i], "--no-browse")) {
            browse = false;
            continue;
        }
        if (i + 1 >= argc)
            break;
        if (!std::strcmp(argv[i], "--stored"))
            stored = std::atoll(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--batch"))
            batch = std::atoll(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--keep"))
            keep = argv[i + 1];
        ++i;
    }
    std::string folder = keep;
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumbr-db-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    std::filesystem::create_directories(folder);
    if (!CreateEmailDatabase(std::wstring(folder.begin(), folder.end()))) {
        std::fprintf(stderr, "cannot create the database in %s\n", folder.c_str());
        return 1;
    }
    const std::string path = g_EmailDatabase.GetFilePath();

    // 1. The stored addresses, saved in batches as a user would have.
    auto start = Clock::now();
    const long long chunk = 100000;
    for (long long first = 0; !built && first < stored; first += chunk) {
        std::vector<STRUCT_RESULT_ROW> rows;
        for (long long i = first; i < std::min(stored, first + chunk); ++i)
            rows.push_back(Row(static_cast<std::uint64_t>(i)));
        int saved = 0;
        if (!SaveEmails(rows, saved, "stored")) {
            std::fprintf(stderr, "building the stored rows failed\n");
            return 1;
        }
    }
    std::printf("database: %s\n", path.c_str());
    std::printf("stored rows: %lld (built in %.1f s)\n", stored, MsSince(start) / 1000.0);

    // 2. A batch of which every other row is already stored.
    std::vector<STRUCT_RESULT_ROW> rows;
    rows.reserve(static_cast<std::size_t>(batch));
    for (long long i = 0; i < batch; ++i)
        rows.push_back(i % 2 == 0 && stored > 0 ? Row(static_cast<std::uint64_t>((i * 7) % stored))
                                  : Row(static_cast<std::uint64_t>(stored + i)));
    int saved = 0;
    start = Clock::now();
    double userStart = 0, systemStart = 0, userEnd = 0, systemEnd = 0;
    CpuMs(userStart, systemStart);
    const bool ok = SaveEmails(rows, saved, "bench");
    const double saveMs = MsSince(start);
    CpuMs(userEnd, systemEnd);
    std::printf("save: %lld rows (%d new) in %.1f ms (processor: %.1f ms user, %.1f ms system) = %.0f rows/s "
                "(target >= 150000) %s\n",
                batch, saved, saveMs, userEnd - userStart, systemEnd - systemStart, batch / (saveMs / 1000.0),
                ok ? "" : "FAILED");

    // 3. Browses, 1000 rows per page.
    if (!browse)
        return ok ? 0 : 1;
    sqlite3* direct = nullptr;
    sqlite3_open_v2(path.c_str(), &direct, SQLITE_OPEN_READONLY, nullptr);
    const int rowsPerPage = 1000;
    const BROWSE_CASE cases[] = {
        {"page 1, no filter", 1, "", false},
        {"page 900, no filter", 900, "", false},
        {"page 1, keyword + recount", 1, "yahoo", true},
        {"page 900, keyword + recount", 900, "yahoo", true},
    };
    std::printf("%-30s %12s %12s %8s %10s\n", "browse (1000 rows per page)", "wrapper ms", "direct ms", "ratio",
                "rows");
    for (const BROWSE_CASE& c : cases) {
        std::string clauses;
        std::vector<std::string> values;
        BuildBrowseFilter(EMAIL_FILTER{"", c.keywords, "", "", ""}, clauses, values);
        const std::string select = "select * from email_list where 1 " + clauses + " limit ?,?";
        const std::string count = "select count(*) from email_list where 1 " + clauses;
        std::vector<double> wrapperTimes, directTimes;
        std::size_t rowsRead = 0;
        int total = 0;
        for (int run = 0; run < 7; ++run) {
            int page = c.page, pageCount = 0;
            bool recount = c.recount;
            g_BrowserRows.RemoveAll();
            auto t = Clock::now();
            BrowseEmails(rowsPerPage, page, total, pageCount, recount, "", c.keywords, "", "", "");
            wrapperTimes.push_back(MsSince(t));
            rowsRead = g_BrowserRows.GetCount();
            double d = DirectMs(direct, select, values, true, static_cast<long long>(rowsPerPage) * (c.page - 1),
                                rowsPerPage);
            if (c.recount)
                d += DirectMs(direct, count, values, false, 0, 0);
            directTimes.push_back(d);
        }
        const double w = Median(wrapperTimes), d = Median(directTimes);
        std::printf("%-30s %12.2f %12.2f %8.2f %10zu%s\n", c.name, w, d, w / d, rowsRead,
                    c.recount ? (" (total " + std::to_string(total) + ")").c_str() : "");
    }
    g_BrowserRows.RemoveAll();
    sqlite3_close(direct);
    if (keep.empty())
        std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
