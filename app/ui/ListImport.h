// Reading the list the user chose into the pending addresses of the next
// sort: the reader is picked by the file's final extension. A list is read
// aside, into a map of its own, and reaches the pending addresses only when
// the whole file was read; a failure says why (a message box when report is
// set) and adds nothing. Large lists are read and extracted piece by piece,
// so the memory of a read stays at a few pieces beside the addresses found.
#pragma once

#include <string>

class CPendingAddressMap;

enum class ListReaderKind { Text, Excel, Word };

// ".xls", ".xlsx", ".xlsm" take the spreadsheet reader, ".doc", ".docx",
// ".docm" the document reader, anything else the text reader; case does not
// matter, and only the final extension counts ("list.docs.txt" is text).
ListReaderKind ChooseListReader(const std::wstring& path);

// Watches a read from another thread: progress now and then, and a way to
// stop it. Called on the reading thread.
class CListImportObserver {
public:
    virtual ~CListImportObserver() = default;
    virtual void Progress(double /*done*/) {}
    virtual bool Cancelled() { return false; }
};

enum class ListImportResult { Ok, Failed, Cancelled };

// Reads the list into into (left as it was on anything but Ok). On Failed,
// message holds what the user is told. Shows nothing itself: safe on a
// worker thread.
ListImportResult ImportListFile(const std::wstring& path, CPendingAddressMap& into, std::wstring& message,
                                CListImportObserver* pObserver = nullptr);

bool ReadListFromText(std::wstring path, bool report);
bool ReadListFromExcel(std::wstring path, bool report);
bool ReadListFromWord(std::wstring path, bool report);

// The reader ChooseListReader picks, into the pending addresses.
bool ReadListFile(const std::wstring& path, bool report);
