// Reading the list the user chose into the pending addresses of the next
// sort: the reader is picked by the file's final extension; each reads the
// whole file before anything reaches the address extractor, and says why
// when it cannot (a message box when report is set).
#pragma once

#include <string>

enum class ListReaderKind { Text, Excel, Word };

// ".xls", ".xlsx", ".xlsm" take the spreadsheet reader, ".doc", ".docx",
// ".docm" the document reader, anything else the text reader; case does not
// matter, and only the final extension counts ("list.docs.txt" is text).
ListReaderKind ChooseListReader(const std::wstring& path);

bool ReadListFromText(std::wstring path, bool report);
bool ReadListFromExcel(std::wstring path, bool report);
bool ReadListFromWord(std::wstring path, bool report);

// The reader ChooseListReader picks.
bool ReadListFile(const std::wstring& path, bool report);
