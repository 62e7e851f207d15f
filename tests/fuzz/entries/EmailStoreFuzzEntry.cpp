// The email store opened on a file an older version or a damage left: the
// start-up upgrade, the browser's pages, the provider lookup on the stored
// host lists, a merge, tagging and deleting, and the settings table.
//
// The first byte chooses the form and what is done after the upgrade. Bit
// 0 odd: the rest is the database file itself. Even: the file is built here
// from the rest, so that mutations reach the rows rather than the file
// format. Bits 1-3 pick one or two operations (kEmailFuzzOps): each of
// them writes through the store's journals and syncs, and all of them for
// every input held the target under a hundred runs a second. Built: a byte
// of columns the old table has (bit per column after "email", bit 7 the
// unique address index),
// a byte of variants (see below), then rows, each column's value as a kind
// byte (NULL, integer, real, text or blob) and its bytes.
#include "../FuzzEntry.h"
#include "FuzzMemoryVfs.h"
#include "FuzzScratchFile.h"

#include "Database_sqlite3.h"
#include "EmailDatabase.h"
#include "EngineGlobals.h"
#include "EngineRecords.h"
#include "MessageBox.h"
#include "ProductIdentity.h"
#include "ProviderGroups.h"
#include "SchemaScript.h"
#include "SettingsStore.h"
#include "TextUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <malloc.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string& Folder()
{
    static std::string folder;
    return folder;
}

// The store's files are in memory; on disk the folder holds only the empty
// stand-ins the store makes private before its opens, left for the next
// input (removing and making them again was a tenth of the system calls).
void EmptyFolder()
{
    FuzzMemoryVfsClear();
}

bool MakeFolder()
{
    char shm[] = "/dev/shm/lumbr-fuzz-emailstore-XXXXXX";
    char tmp[] = "/tmp/lumbr-fuzz-emailstore-XXXXXX";
    char* pattern = ::mkdtemp(shm) ? shm : ::mkdtemp(tmp);
    // Before SQLite starts: one thread uses every connection here (the
    // store's own are opened without their mutex anyway), and nobody reads
    // the memory statistics, whose mutex every allocation took; the two
    // were a tenth of the run.
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // Before the store's first open: its journal layer goes in front of the
    // default file system it finds then.
    if (!pattern || !FuzzMemoryVfsInstall())
        return false;
    Folder() = pattern;
    std::atexit([] {
        g_EmailDatabase.CloseConnection();
        EmptyFolder();
        FuzzEmptyFolder(Folder());
        ::rmdir(Folder().c_str());
    });
    // Messages about a damaged file are answered at once; the error report
    // queue is emptied after every input.
    PlatformSetMessageBoxHandler([](HWND, LPCWSTR, LPCWSTR, UINT) { return IDOK; });
    BuildProviderTable();
    // Every input opens and closes the store's connections, whose caches
    // left the heap's top free: the C library gave it back to the system
    // and took it again for every input (a tenth of the run in brk and the
    // page faults after it).
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 8 << 20);
    return true;
}

// The columns an old table may have after "email", in the current schema's
// order, and their declarations there.
struct Column {
    const char* name;
    const char* declaration;
};
const Column kColumns[] = {
    {"addtime", "DATE"},          {"status_verify", "INT NOT NULL DEFAULT(0)"},
    {"status_send", "INT"},       {"url", "VARCHAR(255)"},
    {"mxname", "VARCHAR(32)"},    {"tag", "VARCHAR(64) NOT NULL DEFAULT('')"},
    {"mx", "VARCHAR(255)"},
};

// Variant bits.
enum : unsigned {
    kAddtimeDoubleIndex = 1, // an index on addtime in the "sort_double" order
    kTagPinyinIndex = 2,     // an index on tag in the "sort_pinyin" order
    kNoEidKey = 4,           // eid a plain column (a table of a first version)
    kExtraColumn = 8,        // a column the current schema does not have
    kSettingsRows = 16,      // the rows after the first empty one go to cfg
    kLeftoverWorkTable = 32, // the work table of an interrupted merge
    kNoEid = 64,             // no row ids at all
};

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
    bool More() const { return at < size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::string Bytes(std::size_t n)
    {
        n = std::min(n, size - at);
        std::string out(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return out;
    }
};

// Binds one value read from the input; false at the end of the input.
bool BindValue(sqlite3_stmt* stmt, int index, Reader& in)
{
    if (!in.More())
        return false;
    const std::uint8_t kind = in.Byte();
    switch (kind % 5) {
    case 0:
        sqlite3_bind_null(stmt, index);
        break;
    case 1: {
        std::int64_t v = 0;
        const std::string b = in.Bytes(kind / 5 % 9);
        for (std::size_t i = 0; i < b.size(); ++i)
            v |= static_cast<std::int64_t>(static_cast<unsigned char>(b[i])) << (8 * i);
        sqlite3_bind_int64(stmt, index, v);
        break;
    }
    case 2: {
        double v = 0;
        const std::string b = in.Bytes(8);
        std::memcpy(&v, b.data(), b.size());
        sqlite3_bind_double(stmt, index, v);
        break;
    }
    case 3: {
        const std::string t = in.Bytes(in.Byte());
        sqlite3_bind_text(stmt, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const std::string t = in.Bytes(in.Byte());
        sqlite3_bind_blob(stmt, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    return true;
}

void Exec(sqlite3* db, const std::string& sql)
{
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// The empty files of every shape an input asks for, made once each: an
// input then pays for its rows, not for parsing and writing the schema.
using EmailFuzzImage = std::string;

EmailFuzzImage EmailFuzzSerialize(sqlite3* db)
{
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    EmailFuzzImage image(reinterpret_cast<const char*>(bytes), bytes ? static_cast<std::size_t>(size) : 0);
    sqlite3_free(bytes);
    return image;
}

// A connection to a private in-memory copy of the image (an empty database
// when the image is).
sqlite3* EmailFuzzOpenImage(const EmailFuzzImage& image)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    RegisterCollations(db);
    if (image.empty())
        return db;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!copy) {
        sqlite3_close(db);
        return nullptr;
    }
    std::memcpy(copy, image.data(), image.size());
    if (sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(image.size()),
                            static_cast<sqlite3_int64>(image.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// The old table's statements for the columns and variants the input gives.
struct EmailFuzzShape {
    std::string create;
    std::vector<std::string> after;
    std::string insert;
};

EmailFuzzShape EmailFuzzShapeOf(std::uint8_t columns, std::uint8_t variants)
{
    EmailFuzzShape shape;
    std::string& create = shape.create;
    create = "CREATE TABLE [email_list] (";
    if (variants & kNoEid)
        create += "[email] VARCHAR(255)";
    else if (variants & kNoEidKey)
        create += "[eid] INTEGER, [email] VARCHAR(255)";
    else
        create += "[eid] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, [email] VARCHAR(255)";
    std::string insert = "insert into email_list(email";
    std::string params = "?1";
    int nParams = 1;
    for (int c = 0; c < 7; ++c) {
        if (!(columns & (1u << c)))
            continue;
        create += std::string(", [") + kColumns[c].name + "] " + kColumns[c].declaration;
        insert += std::string(",") + kColumns[c].name;
        params += ",?" + std::to_string(++nParams);
    }
    if (variants & kExtraColumn) {
        create += ", [note] TEXT";
        insert += ",note";
        params += ",?" + std::to_string(++nParams);
    }
    create += ")";
    if (columns & 0x80)
        shape.after.push_back("CREATE UNIQUE INDEX [email] ON [email_list] ([email])");
    if ((variants & kAddtimeDoubleIndex) && (columns & 1))
        shape.after.push_back("CREATE INDEX [addtime] ON [email_list] ([addtime] COLLATE sort_double)");
    if ((variants & kTagPinyinIndex) && (columns & 32))
        shape.after.push_back("CREATE INDEX [tag] ON [email_list] ([tag] COLLATE sort_pinyin)");
    if (variants & kLeftoverWorkTable)
        shape.after.push_back("CREATE TABLE [email_list_tmp] ([id] INTEGER PRIMARY KEY,[email] VARCHAR(255));"
                              "insert into email_list_tmp values(1,'ghost@example.com')");
    shape.insert = insert + ") values(" + params + ")";
    return shape;
}

const EmailFuzzImage& EmailFuzzTemplate(std::uint8_t columns, std::uint8_t variants)
{
    // Column sets times variants (the settings-rows bit changes no table),
    // a few KB each; a long run starts over now and then.
    static std::map<unsigned, EmailFuzzImage> images;
    const unsigned key = columns | (static_cast<unsigned>(variants & ~kSettingsRows & 0x7F) << 8);
    auto it = images.find(key);
    if (it != images.end())
        return it->second;
    if (images.size() >= 2048)
        images.clear();
    EmailFuzzImage image;
    if (sqlite3* db = EmailFuzzOpenImage(EmailFuzzImage())) {
        const EmailFuzzShape shape = EmailFuzzShapeOf(columns, variants);
        Exec(db, shape.create);
        for (const std::string& sql : shape.after)
            Exec(db, sql);
        image = EmailFuzzSerialize(db);
        sqlite3_close(db);
    }
    return images.emplace(key, std::move(image)).first->second;
}

const EmailFuzzImage& EmailFuzzSettingsTemplate()
{
    static const EmailFuzzImage image = [] {
        EmailFuzzImage made;
        if (sqlite3* db = EmailFuzzOpenImage(EmailFuzzImage())) {
            Exec(db, "CREATE TABLE [cfg] ([id] INTEGER NOT NULL PRIMARY KEY, [val] VARCHAR(255))");
            made = EmailFuzzSerialize(db);
            sqlite3_close(db);
        }
        return made;
    }();
    return image;
}

void EmailFuzzWrite(const std::string& path, const EmailFuzzImage& image)
{
    FuzzMemoryVfsWrite(path, image.data(), image.size());
}

// Writes the old file as the input describes it; the number of rows it
// holds, or -1.
long long BuildOldFile(const std::string& path, const std::string& settingsPath, Reader in)
{
    const std::uint8_t columns = in.Byte();
    const std::uint8_t variants = in.Byte();
    const EmailFuzzImage& image = EmailFuzzTemplate(columns, variants);
    // Old files were written without the collations being known to every
    // writer: the file is made with stand-ins of the same names.
    sqlite3* db = image.empty() ? nullptr : EmailFuzzOpenImage(image);
    if (!db)
        return -1;
    long long rows = 0;
    sqlite3_stmt* stmt = nullptr;
    // The rows in one transaction (a row refused is undone alone, as on its
    // own): a commit for every row was a tenth of the input.
    Exec(db, "BEGIN");
    if (sqlite3_prepare_v2(db, EmailFuzzShapeOf(columns, variants).insert.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        const int nParams = sqlite3_bind_parameter_count(stmt);
        for (;;) {
            // An empty row (NULL address, nothing else) ends the table.
            if (!in.More() || ((variants & kSettingsRows) && in.data[in.at] == 0))
                break;
            bool complete = true;
            for (int i = 1; i <= nParams && complete; ++i)
                complete = BindValue(stmt, i, in);
            if (!complete)
                break;
            if (sqlite3_step(stmt) == SQLITE_DONE)
                ++rows;
            sqlite3_reset(stmt);
        }
    }
    sqlite3_finalize(stmt);
    Exec(db, "COMMIT");
    EmailFuzzWrite(path, EmailFuzzSerialize(db));
    sqlite3_close(db);
    if (!(variants & kSettingsRows) || !in.More())
        return rows;
    in.Byte();
    if ((db = EmailFuzzOpenImage(EmailFuzzSettingsTemplate())) != nullptr) {
        Exec(db, "BEGIN");
        if (sqlite3_prepare_v2(db, "insert into cfg(id,val) values(?1,?2)", -1, &stmt, nullptr) == SQLITE_OK) {
            while (BindValue(stmt, 1, in) && BindValue(stmt, 2, in)) {
                sqlite3_step(stmt);
                sqlite3_reset(stmt);
            }
        }
        sqlite3_finalize(stmt);
        Exec(db, "COMMIT");
        EmailFuzzWrite(settingsPath, EmailFuzzSerialize(db));
        sqlite3_close(db);
    }
    return rows;
}

// A recount starts over; paging on keeps the total, as the browser's Next does.
std::vector<STRUCT_EMAIL> Browse(int rowsPerPage, int& page, int& total, const EMAIL_FILTER& f, bool recount = true)
{
    int pageCount = -1;
    if (recount)
        total = -1;
    BrowseEmails(rowsPerPage, page, total, pageCount, recount, f.tag, f.keywords, f.group, f.fromTime, f.toTime);
    std::vector<STRUCT_EMAIL> rows;
    STRUCT_EMAIL row;
    while (g_BrowserRows.PopFront(row))
        rows.push_back(row);
    return rows;
}

// The rows of the file as another reader sees them, through one read-only
// connection for the whole input.
class EmailFuzzCounter {
public:
    explicit EmailFuzzCounter(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~EmailFuzzCounter()
    {
        sqlite3_finalize(m_count);
        sqlite3_close(m_db);
    }
    EmailFuzzCounter(const EmailFuzzCounter&) = delete;
    EmailFuzzCounter& operator=(const EmailFuzzCounter&) = delete;

    // Prepared once and reset after each count, so the connection holds no
    // read lock between counts.
    long long Count()
    {
        if (m_db && !m_count &&
            sqlite3_prepare_v2(m_db, "select count(*) from email_list", -1, &m_count, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_count);
            m_count = nullptr;
        }
        long long n = -1;
        if (m_count && sqlite3_step(m_count) == SQLITE_ROW)
            n = sqlite3_column_int64(m_count, 0);
        sqlite3_reset(m_count);
        return n;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_count = nullptr;
};

// Every row the browser shows must be usable as shown.
void CheckRows(const std::vector<STRUCT_EMAIL>& rows)
{
    for (const STRUCT_EMAIL& row : rows) {
        if (row.addtime.m_status == ENGINE_DATE::valid)
            // Years 100 to 9999, as automation dates.
            Check(row.addtime.m_dt >= -657435.0 && row.addtime.m_dt < 2958466.0);
        else
            Check(row.addtime.m_status == ENGINE_DATE::invalid && row.addtime.m_dt == 0.0);
        std::string hosts = row.mx;
        const int group = ProviderGroupOf(hosts);
        Check(group >= 0 && group < PROVIDER_GROUP_COUNT);
        std::vector<std::string> pieces;
        Split("|", row.mx, pieces);
    }
}

// Between operations the store's connection holds no transaction and no
// statement mid-run (its kept statements are reset), so other processes can
// write.
void CheckStoreIdle()
{
    sqlite3* db = g_EmailDatabase.GetDatabase().GetHandle();
    if (!db)
        return;
    Check(sqlite3_get_autocommit(db) != 0);
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st))
        Check(!sqlite3_stmt_busy(st));
}

// What an input does after the upgrade, by bits 1-3 of its first byte.
enum : unsigned {
    kOpBrowse = 1,   // every page, then the filters of the first row
    kOpMerge = 2,    // the shown addresses and a new one saved
    kOpTag = 4,      // the shown rows tagged and browsed by the tag
    kOpDelete = 8,   // the shown rows deleted
    kOpSettings = 16 // the settings file upgraded, read and written
};
const unsigned kEmailFuzzOps[8] = {kOpBrowse,  kOpMerge,  kOpTag,      kOpDelete, kOpSettings, kOpBrowse | kOpMerge,
                                   kOpTag | kOpDelete, kOpMerge | kOpSettings};

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = MakeFolder();
    if (!ready || size == 0)
        return 0;
    // Closed at the end of every input; the lock is taken only when one was
    // left open.
    if (g_EmailDatabase.GetDatabase().IsOpen())
        g_EmailDatabase.CloseConnection();
    EmptyFolder();
    const std::string path = Folder() + "/c" + std::to_string(g_ProductIdentity.m_nDatabaseNumber) + ".dll";
    const std::string settingsPath = Folder() + "/m.dll";
    long long builtRows = -1;
    if (data[0] & 1) {
        FuzzMemoryVfsWrite(path, data + 1, size - 1);
    } else {
        builtRows = BuildOldFile(path, settingsPath, Reader{data, size, 1});
    }

    std::wstring folder;
    Utf8ToWide(Folder().c_str(), folder);
    const unsigned ops = kEmailFuzzOps[(data[0] >> 1) & 7];
    // As at start-up: the file brought up to the schema; the settings file
    // too when it is used or the input wrote an old one.
    Check(CreateEmailDatabase(folder));
    CheckStoreIdle();
    SetSettingsFilePath(settingsPath);
    if ((ops & kOpSettings) || FuzzMemoryVfsExists(settingsPath))
        ApplySchemaScript(g_SettingsSchemaScript, settingsPath);
    const bool built = (data[0] & 1) == 0;
    EmailFuzzCounter counter(path);
    const long long before = counter.Count();
    // The upgrade adds columns and indexes, never takes rows away.
    if (built && builtRows >= 0 && before >= 0)
        Check(before == builtRows);

    // Every page of the whole table, then the filters the first row offers;
    // else the first page, for the rows the other operations take.
    int total = -1;
    std::vector<STRUCT_EMAIL> all;
    if (!(ops & kOpBrowse)) {
        int page = 1;
        all = Browse(8, page, total, EMAIL_FILTER{});
        CheckRows(all);
    }
    // Pages of five rows; a longer table in about eight pages, which walk
    // the same paging as more pages would (each page is a lock and a query).
    const int perPage = before > 5 * 8 ? static_cast<int>(std::min<long long>((before + 7) / 8, 1 << 20)) : 5;
    for (int page = 1; (ops & kOpBrowse) && page <= 64; ++page) {
        int shown = page;
        std::vector<STRUCT_EMAIL> rows = Browse(perPage, shown, total, EMAIL_FILTER{}, page == 1);
        CheckRows(rows);
        all.insert(all.end(), rows.begin(), rows.end());
        if (rows.size() < static_cast<std::size_t>(perPage) || shown != page)
            break;
    }
    if ((ops & kOpBrowse) && built && before >= 0 && before <= static_cast<long long>(perPage) * 64)
        Check(total < 0 || static_cast<long long>(all.size()) == before);
    if ((ops & kOpBrowse) && !all.empty()) {
        const STRUCT_EMAIL& first = all.front();
        int page = 1;
        EMAIL_FILTER filter{first.tag, first.mx.substr(0, first.mx.find('|')), first.mxname, "1990-01-01 00:00:00",
                            "2999-12-31 23:59:59"};
        CheckRows(Browse(5, page, total, filter));
    }

    // A merge of the shown addresses and one new one: only new addresses are
    // added.
    std::vector<STRUCT_RESULT_ROW> results;
    for (std::size_t i = 0; i < all.size() && i < 8; ++i)
        results.push_back(STRUCT_RESULT_ROW{all[i].email, "", all[i].mx, all[i].mxname});
    results.push_back(STRUCT_RESULT_ROW{"new.address@example.com", "", "mx1.example.com|mx2.example.com", "Others"});
    int saved = 0;
    if ((ops & kOpMerge) && SaveEmails(results, saved, "fuzz") && before >= 0) {
        const long long after = counter.Count();
        Check(after < 0 || after == before + saved);
    }

    std::vector<int> ids;
    for (std::size_t i = 0; i < all.size() && i < 4; ++i)
        ids.push_back(all[i].eid);
    if ((ops & kOpTag) && TagEmails(ids, "tagged")) {
        int page = 1;
        for (const STRUCT_EMAIL& row : Browse(50, page, total, EMAIL_FILTER{"tagged", "", "", "", ""}))
            Check(row.tag == "tagged");
    }
    if (ops & kOpDelete) {
        // Deleting never adds a row.
        const long long shown = counter.Count();
        if (DeleteEmails(ids) && shown >= 0) {
            const long long after = counter.Count();
            Check(after < 0 || after <= shown);
        }
    }

    if (ops & kOpSettings) {
        for (int id : {1, 2, 7})
            (void)GetSetting(id);
        if (SetSetting(3, "value"))
            Check(GetSetting(3) == "value");
    }

    CheckStoreIdle();
    std::string text;
    while (g_ErrorQueue.PopFront(text)) {
    }
    // The connections' memory goes with the input: one left open looks to
    // the fuzzer like a leak, checked again at every input.
    g_EmailDatabase.CloseConnection();
    CloseSettingsConnection();
    return 0;
}
