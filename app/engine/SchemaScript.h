// Brings a database file up to a schema script: creates missing tables and
// indexes and adds the columns an older file lacks. Nothing that exists is
// ever dropped, renamed or altered.
#pragma once

#include <string>

class CYDatabase_sqlite3;

// Constant arrays, so that they are ready before any static object that
// copies them is built.
// The email database: table email_list and its five indexes.
extern const char g_EmailSchemaScript[];
// The settings store: table cfg.
extern const char g_SettingsSchemaScript[];

// False when the script holds nothing to apply, or when the file would not
// open as a database (then "The main data file is destroyed, please reinstall
// the application!" is shown and the file is left as it is). True otherwise,
// whether or not every statement succeeded; failures are shown as they occur.
// The statements run in one transaction: a crash or a failed commit leaves
// the file as it was, a statement that fails is undone alone.
// Takes no lock: the caller holds whatever guards the file.
bool ApplySchemaScript(const std::string& script, const std::string& path);
// The same on a connection the caller has open (and keeps): false only when
// the script holds nothing to apply or the connection is not open.
bool ApplySchemaScript(const std::string& script, CYDatabase_sqlite3& db);

// The text after the first `start` up to the next `end` (everything after
// `start` when `end` is missing; empty when `start` is missing).
std::string TextBetween(const std::string& text, const std::string& start, const std::string& end);
