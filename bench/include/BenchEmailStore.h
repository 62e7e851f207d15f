/*
 * Derives each row from its index alone, so equal calls give the same rows, and writes them in one
 * transaction through a single prepared insert; the table email_list must already exist in the
 * file.
 */
#pragma once
// Fills a store made in the program's own schema straight through SQLite:
// `rows` addresses over 5,000 domains, four provider shapes, two tags.

#include <sqlite3.h>

#include <string>

inline bool FillBenchEmailStore(const std::string& path, int rows)
{
    static const char* const kHosts[][2] = {
        {"gmail-smtp-in.l.google.com|alt1.gmail-smtp-in.l.google.com", "Gmail"},
        {"mta5.am0.yahoodns.net|mta6.am0.yahoodns.net", "Yahoo"},
        {"hotmail-com.olc.protection.outlook.com", "Hotmail"},
        {"mx1.mail.ovh.net|mx2.mail.ovh.net", "Others"},
    };
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails, and that one has to be
        // closed too.
        sqlite3_close(db);
        return false;
    }
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into email_list(email,addtime,status_verify,status_send,url,mx,mxname,tag) "
                       "values(?1,'2026-01-02 03:04:05',0,0,'',?2,?3,?4)",
                       -1, &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
        const auto& host = kHosts[i % 4];
        const std::string email = "user" + std::to_string(i) + "@d" + std::to_string(i % 5000) + ".com";
        // SQLITE_TRANSIENT makes SQLite copy the address, which dies with this pass; the literals
        // outlive the statement.
        sqlite3_bind_text(insert, 1, email.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, host[0], -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, host[1], -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, i % 2 ? "spring" : "autumn", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const bool ok = sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
