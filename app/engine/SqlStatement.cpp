/*
 * Prepares or borrows an SQLite statement, binds its values, runs it and converts the columns of
 * the current row. Execute runs commands to their end, while NextRow steps through results, and
 * both reset the handle when they return false, so it can be bound and run again. The getters by
 * name go through FindColumn, which needs a current row, so they must be called between a true
 * NextRow and the next step or reset. GetDate passes the column's text on to ParseDateText, which
 * turns a calendar date into a day count with a fraction for the time.
 */
#include "SqlStatement.h"

#include "DbSQLite.h"
#include "EngineRecords.h"
#include "ErrorReport.h"
#include "MessageBox.h"
#include "TextUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

CSqlStatement::CSqlStatement(const std::string& sql, sqlite3* db) : m_strSql(sql)
{
    // With a null connection nothing is prepared and the handle stays null; the binding, running
    // and reading methods test for that.
    if (db && sqlite3_prepare_v2(db, m_strSql.c_str(), -1, &m_pStmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_pStmt);
        m_pStmt = nullptr;
    }
}

// The parameter, not m_strSql, goes to TakeStatement: members are initialized in declaration
// order, so m_strSql does not exist yet at that point.
CSqlStatement::CSqlStatement(const std::string& sql, CDbSQLite& connection)
    : m_pStmt(connection.TakeStatement(sql)), m_pLender(&connection), m_strSql(sql)
{
}

CSqlStatement::~CSqlStatement()
{
    // A borrowed handle belongs to the connection and must not be finalized here. The connection
    // must therefore outlive this object.
    if (m_pLender)
        m_pLender->GiveStatement(m_pStmt);
    else if (m_pStmt)
        sqlite3_finalize(m_pStmt);
}

// SQLite refuses to bind while a statement is between rows, so this returns false after a true
// NextRow until Reset. A view with a null data pointer binds NULL rather than empty text.
bool CSqlStatement::Bind(int index, std::string_view text)
{
    return m_pStmt &&
           sqlite3_bind_text64(m_pStmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

bool CSqlStatement::BindStatic(int index, std::string_view text)
{
    return m_pStmt &&
           sqlite3_bind_text64(m_pStmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool CSqlStatement::Bind(int index, std::int64_t value)
{
    return m_pStmt && sqlite3_bind_int64(m_pStmt, index, value) == SQLITE_OK;
}

// Needed when a NextRow loop is left early; a loop that runs to its end has already been reset.
void CSqlStatement::Reset()
{
    if (m_pStmt)
        sqlite3_reset(m_pStmt);
}

bool CSqlStatement::Execute()
{
    // An unprepared statement is what SQLite calls a misuse; say so without
    // handing it a null handle.
    m_nLastCode = m_pStmt ? sqlite3_step(m_pStmt) : SQLITE_MISUSE;
    if (m_nLastCode == SQLITE_DONE) {
        sqlite3_reset(m_pStmt);
        return true;
    }
    // A failed step leaves the statement needing a reset before it can run
    // again (statements are reused with new values).
    if (m_pStmt)
        sqlite3_reset(m_pStmt);
    const char* name = nullptr;
    // The low byte is the primary result code, so extended codes match too: 517
    // (SQLITE_BUSY_SNAPSHOT) & 0xFF is 5, SQLITE_BUSY. m_nLastCode keeps the full value.
    switch (m_nLastCode & 0xFF) {
    case SQLITE_BUSY: name = "SQLITE_BUSY"; break;
    case SQLITE_ERROR: name = "SQLITE_ERROR"; break;
    case SQLITE_MISUSE: name = "SQLITE_MISUSE"; break;
    default: break;
    }
    if (name)
        QueueErrorReport(Format("[{0}][{1}]", name, m_strSql));
    return false;
}

bool CSqlStatement::NextRow()
{
    m_nLastCode = m_pStmt ? sqlite3_step(m_pStmt) : SQLITE_MISUSE;
    if (m_nLastCode == SQLITE_ROW)
        return true;
    // Resetting at the end of the rows frees the statement for new values; calling NextRow again
    // would run the query from its first row.
    if (m_pStmt)
        sqlite3_reset(m_pStmt);
    if (m_nLastCode == SQLITE_DONE)
        return false;
    const char* context = "";
    switch (m_nLastCode & 0xFF) {
    case SQLITE_ERROR: context = "CSqlStatement::NextRow SQLITE_ERROR"; break;
    case SQLITE_BUSY: context = "CSqlStatement::NextRow SQLITE_BUSY"; break;
    case SQLITE_MISUSE: context = "CSqlStatement::NextRow SQLITE_MISUSE"; break;
    default: break;
    }
    std::wstring wideContext, wideSql;
    Utf8ToWide(context, wideContext);
    Utf8ToWide(m_strSql.c_str(), wideSql);
    const std::wstring text = L"db error: [" + wideContext + L"][" + wideSql + L"]";
    MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK);
    return false;
}

static void ReadColumn(sqlite3_stmt* stmt, int index, std::string& text)
{
    // The text call must come before sqlite3_column_bytes, since it may convert the value and the
    // length has to be that of the converted text. SQLite owns the buffer only until the next step
    // or reset, hence the copy below.
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
    if (!value) {
        text.clear();
        return;
    }
    const int length = sqlite3_column_bytes(stmt, index);
    if (length == 6 && std::memcmp(value, "(null)", 6) == 0)
        text.clear();
    else
        text.assign(value, static_cast<std::size_t>(length));
}

// Callers check the handle and the name first. Tries the remembered names, then scans all columns;
// without a current row the count is 0 and the result is -1.
int CSqlStatement::FindColumn(const char* column) const
{
    if (!m_bColumnNamesRead) {
        m_bColumnNamesRead = true;
        const int count = sqlite3_column_count(m_pStmt);
        m_columnNames.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(m_pStmt, i);
            m_columnNames.emplace_back(name ? name : "");
        }
    }
    // Only the columns of a current row count.
    const int count = std::min(sqlite3_data_count(m_pStmt), static_cast<int>(m_columnNames.size()));
    const std::size_t found = m_foundColumns.size();
    for (std::size_t k = 0; k < found; ++k) {
        // The search wraps around: with three remembered names, finding the last sets m_nNextFound
        // to 3, and 3 % 3 starts the next row at slot 0.
        const std::size_t slot = (m_nNextFound + k) % found;
        const auto& [name, index] = m_foundColumns[slot];
        // The first test compares pointers, not characters. The content check then catches a
        // caller's buffer that now holds another name.
        if (name == column && index < count && m_columnNames[static_cast<std::size_t>(index)] == column) {
            m_nNextFound = slot + 1;
            return index;
        }
    }
    // When several columns share a name, the leftmost wins.
    for (int i = 0; i < count; ++i) {
        if (m_columnNames[static_cast<std::size_t>(i)] == column) {
            // Past the limit names are still found by this scan, just not remembered.
            if (found < 32) { // callers ask for a handful of names
                m_foundColumns.emplace_back(column, i);
                m_nNextFound = found + 1;
            }
            return i;
        }
    }
    return -1;
}

bool CSqlStatement::GetText(const char* column, std::string& text) const
{
    text.clear();
    if (!m_pStmt || !column)
        return false;
    const int index = FindColumn(column);
    if (index < 0)
        return false;
    ReadColumn(m_pStmt, index, text);
    return true;
}

bool CSqlStatement::GetInt(const char* column, int& value) const
{
    value = 0;
    const int index = m_pStmt && column ? FindColumn(column) : -1;
    if (index < 0)
        return false;
    // NULL reads as 0, and a wider integer keeps only its low 32 bits: 4294967297 reads as 1.
    value = sqlite3_column_int(m_pStmt, index);
    return true;
}

// Columns count from 0 here, unlike the parameters of Bind. The result is true even without a
// handle, with the text left empty.
bool CSqlStatement::GetTextAt(int index, std::string& text) const
{
    text.clear();
    if (m_pStmt)
        ReadColumn(m_pStmt, index, text);
    return true;
}

bool CSqlStatement::GetDate(ENGINE_DATE& date) const
{
    std::string text;
    if (!GetText("addtime", text))
        return false;
    // ParseDateText accepts nothing after the seconds, so a zero millisecond part is cut off
    // first.
    if (text.size() >= 4 && text.compare(text.size() - 4, 4, ".000") == 0)
        text.resize(text.size() - 4);
    double value = 0.0;
    if (ParseDateText(text, value)) {
        date.m_dt = value;
        date.m_status = ENGINE_DATE::valid;
    } else {
        // What the system's date parser leaves for text that is no date.
        date.m_dt = 0.0;
        // NULL or unreadable text ends here and still returns true, so callers must look at
        // m_status as well.
        date.m_status = ENGINE_DATE::invalid;
    }
    return true;
}

// Reads 1 to `maxDigits` decimal digits.
static bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& value)
{
    int digits = 0;
    value = 0;
    // Surplus digits stay unread for the caller to reject: a day of "123" reads as 12, and the
    // leftover 3 is no time separator.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil).
static long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end of the year.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year becomes 1969: era 4, yoe 369, doy 306, doe 135080, and 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

bool ParseDateText(std::string_view text, double& date)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The year needs exactly four digits, while the other fields may have one or two.
    if (!ReadNumber(text, pos, 4, year) || pos != 4 || pos >= text.size())
        return false;
    const char sep = text[pos];
    if (sep != '-' && sep != '/' && sep != '.')
        return false;
    ++pos;
    // Both separators must be the same, so "2020-01/31" is refused.
    if (!ReadNumber(text, pos, 2, month) || pos >= text.size() || text[pos] != sep)
        return false;
    ++pos;
    if (!ReadNumber(text, pos, 2, day))
        return false;
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T')
            return false;
        ++pos;
        if (!ReadNumber(text, pos, 2, hour) || pos >= text.size() || text[pos] != ':')
            return false;
        ++pos;
        if (!ReadNumber(text, pos, 2, minute))
            return false;
        // Seconds are optional: "10:20" is accepted and means 10:20:00.
        if (pos < text.size()) {
            if (text[pos] != ':')
                return false;
            ++pos;
            if (!ReadNumber(text, pos, 2, second) || pos != text.size())
                return false;
        }
    }
    static const int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month range is tested before it indexes the table, whose February entry of 29 is
    // narrowed by the leap test. The output is written only after all these checks pass.
    if (year < 100 || month < 1 || month > 12 || day < 1 || day > kDaysInMonth[month - 1] ||
        (month == 2 && day == 29 && !leap) || hour > 23 || minute > 59 || second > 59)
        return false;
    // Automation dates count days from 1899-12-30; before it the time of day
    // still counts forward from midnight (-1.25 is 1899-12-29 06:00).
    const long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                           DaysFromCivil(1899, 12, 30);
    // For 2020-01-31 10:20:30 this is 37230 / 86400, about 0.4309, and with 43861 days the date
    // becomes 43861.4309.
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    date = days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
    return true;
}
