// The list import as the sorter runs it (ImportListFile into a map of its
// own, then handed to the pending addresses), headless:
//  1. the same 50,000 addresses in 38,253 rows of five columns (a name, an
//     address, a number, a city, a second address or a note) as txt, csv,
//     xlsx, xls, docx and doc, written here with the readers' fixture
//     writers; each format timed alternately with the CSV in one run;
//  2. a large text list (200 MB by default) read by this program as a whole
//     process beside `rg -o -c` of the address pattern over the same file;
//  3. end to end as a user meets it: the same six lists, their addresses on
//     the DNS lab's 5,000 domains, each sorted by the real program headless
//     from the list chosen to the completion question (ImportEndToEnd.cpp).
// A benchmark, not a test. Usage:
//   import_bench [--smoke] [rounds]       the formats (and a short end to end
//                                         run of the xlsx when smoke)
//   import_bench --sort [rounds] [fmt..]  the formats end to end
//   import_bench --text MB [rounds]       the large text list against rg
//   import_bench --rows N [rounds] [1|5] [DIR]
//                                         an xlsx of N rows beside the csv of
//                                         the same rows (1,000,000: the
//                                         largest sheet a workbook holds), of
//                                         the address alone or five columns;
//                                         with DIR, only writes them there
//   import_bench --read FILE              one import; prints the count (and
//                                         the message of a failed one)
//   import_bench --reader FILE [n]        an office reader alone, n times
//   import_bench --write DIR              writes the six lists into DIR
//   import_bench --write-lab DIR          the same on the lab's domains
//   import_bench --sort-child LIST 5000   one end to end run (root: a lab)
#include "ImportEndToEnd.h"
#include "ListFixtures.h"

#include "EmailExtractor.h"
#include "EngineGlobals.h"
#include "ListImport.h"
#include "ListReaders.h"
#include "TextUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace list_fixtures;

double NowMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Row {
    std::string name, email, number, city, last; // last: a second address or a note
};

// With lab domains, address k is on domain k % count: each domain holds
// the same number of addresses.
std::vector<Row> MakeRows(std::size_t rows, std::size_t addresses, const std::vector<std::string>* pDomains = nullptr)
{
    std::vector<Row> out;
    out.reserve(rows);
    const std::size_t second = addresses - rows;
    auto address = [&](const char* user, std::size_t k, const std::string& otherwise) {
        const std::string domain = pDomains != nullptr ? (*pDomains)[k % pDomains->size()] : otherwise;
        return user + std::to_string(k) + "@" + domain;
    };
    for (std::size_t i = 0; i < rows; ++i) {
        Row r;
        r.name = "Person " + std::to_string(i);
        r.email = address("user", i, "domain" + std::to_string(i % 5000) + ".com");
        r.number = std::to_string(4915000000ull + i);
        r.city = "City " + std::to_string(i % 700);
        r.last = i < second ? address("second", rows + i, "mail" + std::to_string(i % 3000) + ".org")
                            : "note " + std::to_string(i);
        out.push_back(std::move(r));
    }
    return out;
}

void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string Separated(const std::vector<Row>& rows, char sep, const char* eol)
{
    std::string s;
    for (const Row& r : rows)
        s += r.name + sep + r.email + sep + r.number + sep + r.city + sep + r.last + eol;
    return s;
}

std::string ColumnName(int c) { return std::string(1, static_cast<char>('A' + c)); }

Bytes Xlsx(const std::vector<Row>& rows)
{
    // Shared strings and styled cells, as office suites write them.
    std::string sst, body;
    std::size_t strings = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const std::string n = std::to_string(i + 1);
        body += "<row r=\"" + n + "\">";
        const std::string* texts[] = {&r.name, &r.email, nullptr, &r.city, &r.last};
        for (int c = 0; c < 5; ++c) {
            const std::string ref = ColumnName(c) + n;
            if (texts[c] == nullptr) {
                body += "<c r=\"" + ref + "\" s=\"0\" t=\"n\"><v>" + r.number + "</v></c>";
                continue;
            }
            sst += "<si><t xml:space=\"preserve\">" + *texts[c] + "</t></si>";
            body += "<c r=\"" + ref + "\" s=\"0\" t=\"s\"><v>" + std::to_string(strings++) + "</v></c>";
        }
        body += "</row>";
    }
    return Zip(Workbook({{body}}, sst));
}

// A BIFF8 workbook of one sheet: the fixture writer's records, with the
// string table split over CONTINUE records at string boundaries.
Bytes Xls(const std::vector<Row>& rows)
{
    auto bof = [](std::uint16_t dt) {
        Bytes b;
        Put16(b, 0x0600);
        Put16(b, dt);
        Put16(b, 0x0DBB);
        Put16(b, 0x07CC);
        Put32(b, 0);
        Put32(b, 0x0006);
        return b;
    };
    Bytes globals;
    Record(globals, 0x0809, bof(0x0005));
    Bytes cp;
    Put16(cp, 0x04B0);
    Record(globals, 0x0042, cp);
    for (int i = 0; i < 16; i++) {
        Bytes xf(20, 0);
        Set16(xf, 4, i < 15 ? 0xFFF5 : 0x0001);
        Record(globals, 0x00E0, xf);
    }
    Bytes bs;
    Put32(bs, 0);
    bs.push_back(0);
    bs.push_back(0);
    bs.push_back(2);
    bs.push_back(0);
    bs.push_back('S');
    bs.push_back('1');
    const std::size_t boundAt = globals.size() + 4;
    Record(globals, 0x0085, bs);
    std::vector<std::string> strings;
    for (const Row& r : rows)
        for (const std::string* s : {&r.name, &r.email, &r.city, &r.last})
            strings.push_back(*s);
    Bytes record;
    Put32(record, static_cast<std::uint32_t>(strings.size()));
    Put32(record, static_cast<std::uint32_t>(strings.size()));
    std::uint16_t type = 0x00FC;
    for (const std::string& s : strings) {
        if (record.size() + 3 + s.size() > 8224) {
            Record(globals, type, record);
            record.clear();
            type = 0x003C; // CONTINUE
        }
        Put16(record, static_cast<std::uint16_t>(s.size()));
        record.push_back(0);
        record.insert(record.end(), s.begin(), s.end());
    }
    Record(globals, type, record);
    Record(globals, 0x000A, {});
    Bytes out = globals;
    Set32(out, boundAt, static_cast<std::uint32_t>(out.size()));
    Record(out, 0x0809, bof(0x0010));
    Bytes dim;
    Put32(dim, 0);
    Put32(dim, static_cast<std::uint32_t>(rows.size()));
    Put16(dim, 0);
    Put16(dim, 5);
    Put16(dim, 0);
    Record(out, 0x0200, dim);
    std::uint32_t isst = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::uint16_t c = 0; c < 5; ++c) {
            Bytes cell;
            Put16(cell, static_cast<std::uint16_t>(i));
            Put16(cell, c);
            Put16(cell, 15);
            if (c == 2) {
                const double v = std::atof(rows[i].number.c_str());
                std::uint8_t raw[8];
                std::memcpy(raw, &v, 8);
                cell.insert(cell.end(), raw, raw + 8);
                Record(out, 0x0203, cell);
            } else {
                Put32(cell, isst++);
                Record(out, 0x00FD, cell);
            }
        }
    Record(out, 0x000A, {});
    return Compound({{"Workbook", out}});
}

Bytes Docx(const std::vector<Row>& rows)
{
    std::string body;
    for (const Row& r : rows)
        body += "<w:p><w:r><w:t>" + r.name + "</w:t><w:tab/><w:t>" + r.email + "</w:t><w:tab/><w:t>" + r.number +
                "</w:t><w:tab/><w:t>" + r.city + "</w:t><w:tab/><w:t>" + r.last + "</w:t></w:r></w:p>";
    return Zip(Document(body));
}

Bytes Doc(const std::vector<Row>& rows)
{
    const std::string text = Separated(rows, '\t', "\r");
    return Word97(std::u16string(text.begin(), text.end()));
}

// One import through the sorter's reading path; the addresses found (0
// and the message when it fails).
std::size_t ImportOnce(const std::filesystem::path& path, std::wstring* pMessage = nullptr)
{
    g_PendingAddresses.RemoveAll();
    CPendingAddressMap read;
    std::wstring message;
    if (ImportListFile(path.wstring(), read, message) != ListImportResult::Ok) {
        if (pMessage != nullptr)
            *pMessage = message;
        return 0;
    }
    g_PendingAddresses.TakeAllFrom(read);
    return g_PendingAddresses.GetCount();
}

// Mode --reader FILE [n]: the office reader alone, n times over, with a
// sink that only counts; for profiling.
int ReaderOnly(const char* file, int n)
{
    struct CCount : lumbr::CListTextSink {
        std::size_t bytes = 0;
        void Text(std::string_view text) override { bytes += text.size(); }
        bool ScansOnly() const override { return true; } // as the import's
    } sink;
    const std::string path = file;
    const bool sheet = path.size() > 4 && (path.rfind(".xls") == path.size() - 4 || path.rfind(".xlsx") == path.size() - 5);
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        sink.bytes = 0;
        const double t0 = NowMs();
        const lumbr::ListReadStatus status =
            sheet ? lumbr::ReadSpreadsheetFile(path, sink) : lumbr::ReadDocumentFile(path, sink);
        times.push_back(NowMs() - t0);
        if (status != lumbr::ListReadStatus::Ok)
            return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: %zu bytes of text; min %.1f ms, median %.1f ms\n", file, sink.bytes, times.front(),
                times[times.size() / 2]);
    return 0;
}

struct Figures {
    double median, p95;
};

Figures Summarise(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t p95 = std::min(v.size() - 1, (v.size() * 95 + 99) / 100 - 1);
    return {v[v.size() / 2], v[p95]};
}

// Writes list.<format> for the six formats into dir.
void WriteLists(const std::filesystem::path& dir, const std::vector<Row>& rows)
{
    std::filesystem::create_directories(dir);
    const std::string csv = Separated(rows, ',', "\r\n"), txt = Separated(rows, '\t', "\r\n");
    WriteFile(dir / "list.csv", csv.data(), csv.size());
    WriteFile(dir / "list.txt", txt.data(), txt.size());
    const std::pair<const char*, Bytes> others[] = {
        {"xlsx", Xlsx(rows)}, {"xls", Xls(rows)}, {"docx", Docx(rows)}, {"doc", Doc(rows)}};
    for (const auto& [name, bytes] : others)
        WriteFile(dir / (std::string("list.") + name), bytes.data(), bytes.size());
}

// Mode --sort: the six lists on the lab's domains, end to end.
int EndToEnd(bool smoke, int rounds, std::vector<std::string> formats)
{
    if (const std::string why = EndToEndUnavailable(); !why.empty()) {
        std::printf("end to end: the NSD lab cannot run here (%s); skipped\n", why.c_str());
        return 0;
    }
    const int domains = smoke ? 40 : 5000;
    const std::size_t rowsCount = smoke ? 300 : 38253, addresses = smoke ? 400 : 50000;
    const std::vector<std::string> names = EndToEndDomains(domains);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("import-bench-e2e-" + std::to_string(::getpid()));
    WriteLists(dir, MakeRows(rowsCount, addresses, &names));
    if (formats.empty())
        formats = {"txt", "xlsx", "xls", "docx", "doc"};
    const bool ok = RunEndToEnd(std::filesystem::canonical("/proc/self/exe").string(), dir, formats, domains, rounds);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return ok ? 0 : 1;
}

// Each format's import timed alternately with the csv's, after a warm-up.
void CompareWithCsv(const std::filesystem::path& dir, const std::vector<const char*>& formats, int rounds)
{
    std::printf("%-5s %10s %9s %9s %9s %9s %8s %8s\n", "fmt", "bytes", "found", "med ms", "p95 ms", "csv med",
                "ratio", "r.p95");
    for (const char* name : formats) {
        const auto path = dir / (std::string("list.") + name);
        std::vector<double> times, csvTimes, ratios;
        std::size_t found = 0, csvFound = 0;
        for (int r = 0; r < rounds + 1; ++r) {
            double t0 = NowMs();
            csvFound = ImportOnce(dir / "list.csv");
            const double csvMs = NowMs() - t0;
            t0 = NowMs();
            found = ImportOnce(path);
            const double ms = NowMs() - t0;
            if (r == 0)
                continue; // warm-up
            csvTimes.push_back(csvMs);
            times.push_back(ms);
            ratios.push_back(ms / csvMs);
        }
        const Figures t = Summarise(times), c = Summarise(csvTimes), q = Summarise(ratios);
        std::printf("%-5s %10ju %9zu %9.1f %9.1f %9.1f %8.2f %8.2f%s\n", name,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(path)), found, t.median, t.p95,
                    c.median, q.median, q.p95, found == csvFound ? "" : "  (counts differ!)");
    }
    g_PendingAddresses.RemoveAll();
}

// One column of addresses, as shared strings.
Bytes XlsxOfAddresses(const std::vector<Row>& rows)
{
    std::string sst, body;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        sst += "<si><t>" + rows[i].email + "</t></si>";
        body += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + std::to_string(i) + "</v></c></row>";
    }
    return Zip(Workbook({{body}}, sst));
}

// Mode --rows: a sheet of rows rows (an address each) as xlsx beside the csv.
int LargeSheet(std::size_t rowsCount, int rounds, bool wide, const char* keepIn)
{
    const std::filesystem::path dir =
        keepIn != nullptr ? std::filesystem::path(keepIn)
                          : std::filesystem::temp_directory_path() / ("import-bench-rows-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        const std::vector<Row> rows = MakeRows(rowsCount, rowsCount);
        std::string csv;
        if (wide) {
            csv = Separated(rows, ',', "\r\n");
        } else {
            for (const Row& r : rows)
                csv += r.email + "\r\n";
        }
        WriteFile(dir / "list.csv", csv.data(), csv.size());
        const Bytes xlsx = wide ? Xlsx(rows) : XlsxOfAddresses(rows);
        WriteFile(dir / "list.xlsx", xlsx.data(), xlsx.size());
    }
    if (keepIn != nullptr)
        return 0;
    std::printf("import of %zu rows of %s; csv %ju bytes; %d rounds alternating\n", rowsCount,
                wide ? "five columns (an address each)" : "an address each, alone", static_cast<std::uintmax_t>(std::filesystem::file_size(dir / "list.csv")), rounds);
    CompareWithCsv(dir, {"xlsx"}, rounds);
    std::filesystem::remove_all(dir);
    return 0;
}

int Formats(bool smoke, int rounds, const char* keepIn = nullptr)
{
    const std::size_t rowsCount = smoke ? 380 : 38253, addresses = smoke ? 500 : 50000;
    const std::vector<Row> rows = MakeRows(rowsCount, addresses);
    const std::filesystem::path dir =
        keepIn != nullptr ? std::filesystem::path(keepIn)
                          : std::filesystem::temp_directory_path() / ("import-bench-" + std::to_string(::getpid()));
    WriteLists(dir, rows);
    if (keepIn != nullptr)
        return 0;
    std::printf("import of %zu addresses in %zu rows; csv %ju bytes; %d rounds, each format beside the csv\n",
                addresses, rowsCount, static_cast<std::uintmax_t>(std::filesystem::file_size(dir / "list.csv")),
                rounds);
    CompareWithCsv(dir, {"txt", "xlsx", "xls", "docx", "doc"}, rounds);
    std::filesystem::remove_all(dir);
    return 0;
}

double RunProcess(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const double t0 = NowMs();
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        return -1;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return NowMs() - t0;
}

int TextVsRg(const char* self, std::size_t megabytes, int rounds)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("import-bench-" + std::to_string(::getpid()) + ".txt");
    {
        const std::vector<Row> rows = MakeRows(38253, 50000);
        const std::string block = Separated(rows, ',', "\r\n");
        std::ofstream out(file, std::ios::binary);
        std::size_t written = 0;
        for (std::size_t k = 0; written < megabytes << 20; ++k) {
            // Each copy's addresses differ, as in a list of that size.
            std::string copy;
            copy.reserve(block.size() + 50000 * 12);
            const std::string tag = "k" + std::to_string(k) + "x";
            std::size_t from = 0;
            for (std::size_t at = block.find('@'); at != std::string::npos; at = block.find('@', at + 1)) {
                copy.append(block, from, at - from);
                copy += tag;
                from = at;
            }
            copy.append(block, from, std::string::npos);
            out << copy;
            written += copy.size();
        }
    }
    const double mb = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    std::vector<double> ours, rg, ratios;
    for (int r = 0; r < rounds + 1; ++r) {
        const double a = RunProcess({self, "--read", file.string()});
        const double b = RunProcess({"rg", "-o", "-c", CEmailExtractor::s_pattern, file.string()});
        if (r == 0)
            continue;
        ours.push_back(a);
        rg.push_back(b);
        ratios.push_back(a / b);
    }
    const Figures o = Summarise(ours), g = Summarise(rg), q = Summarise(ratios);
    std::printf("text list %.0f MB, %d rounds alternating, whole processes\n", mb, rounds);
    std::printf("import: median %.0f ms (%.0f MB/s), p95 %.0f ms\n", o.median, mb / o.median * 1e3, o.p95);
    std::printf("rg -o -c: median %.0f ms (%.0f MB/s), p95 %.0f ms\n", g.median, mb / g.median * 1e3, g.p95);
    std::printf("ratio import/rg: median %.2f, p95 %.2f\n", q.median, q.p95);
    std::filesystem::remove(file);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--sort-child") == 0)
        return EndToEndChild(1, argv, argv[2], std::atoi(argv[3]));
    if (argc >= 2 && std::strcmp(argv[1], "--sort") == 0) {
        const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
        return EndToEnd(false, rounds, std::vector<std::string>(argv + std::min(argc, 3), argv + argc));
    }
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        std::wstring message;
        std::printf("%zu\n", ImportOnce(argv[2], &message));
        if (!message.empty())
            std::fprintf(stderr, "%ls\n", message.c_str());
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--reader") == 0)
        return ReaderOnly(argv[2], argc > 3 ? std::max(1, std::atoi(argv[3])) : 20);
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0)
        return Formats(false, 1, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--write-lab") == 0) {
        const std::vector<std::string> names = EndToEndDomains(5000);
        WriteLists(argv[2], MakeRows(38253, 50000, &names));
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--rows") == 0)
        return LargeSheet(std::strtoull(argv[2], nullptr, 10), argc > 3 ? std::max(1, std::atoi(argv[3])) : 5,
                          argc > 4 && std::strcmp(argv[4], "1") != 0, argc > 5 ? argv[5] : nullptr);
    if (argc >= 3 && std::strcmp(argv[1], "--text") == 0)
        return TextVsRg(argv[0], std::strtoull(argv[2], nullptr, 10), argc > 3 ? std::atoi(argv[3]) : 5);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 9);
    const int result = Formats(smoke, rounds);
    if (smoke && result == 0)
        return EndToEnd(true, 1, {"xlsx"});
    return result;
}
