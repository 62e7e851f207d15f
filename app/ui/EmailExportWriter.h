// Writes every stored address to a text or CSV file for the export dialog,
// without any window: the dialog's worker thread runs it and reads its
// counters and progress texts from a timer.
//
// The file is written under a temporary name beside the target and renamed
// over it only when everything was written, so a failed export leaves the
// old file as it was.
#pragma once

#include "EngineRecords.h"
#include "SyncList.h"

#include <atomic>
#include <string>

enum class ExportFileType { text = 0, csv = 1 };

enum class ExportStatus {
    succeeded,
    createFailed,   // the temporary file could not be made
    databaseFailed, // the database could not be locked, opened or read
    writeFailed,    // writing or renaming failed (disk full, folder gone)
};

struct EXPORT_OPTIONS {
    ExportFileType type = ExportFileType::text;
    bool withType = false;      // the provider group name
    bool withExchanger = false; // the MX host list
};

class CEmailExportWriter {
public:
    // One output line without its CR LF: the fields joined by ','. A field
    // holding ',', '"', CR or LF is quoted as RFC 4180 §2 says; a host list
    // starting with '=', '+', '-' or '@' (text from DNS answers) gets a
    // leading "'" so that a spreadsheet does not read it as a formula.
    static std::string FormatLine(const std::string& email, const std::string& mxname, const std::string& mx,
                                  const EXPORT_OPTIONS& options);
    // The number of stored addresses; -1 when the database cannot be read.
    static int CountStoredEmails();

    ExportStatus Write(const std::wstring& path, const EXPORT_OPTIONS& options);

    // Read by the dialog's timer while Write runs.
    std::atomic<int> m_nTotal{1};    // rows in the table, counted when the export starts
    std::atomic<int> m_nExported{1}; // one ahead of the rows written, as the progress bar expects
    CSyncList<STRUCT_TEXT> m_messages;
    // The system's error number of a failed create or write (0: none).
    int m_nLastError = 0;

private:
    void Queue(const std::string& text);
};
