#include "ListImport.h"

#include "AppMessageBox.h"
#include "EmailExtractor.h"
#include "ListReaders.h"
#include "TextUtils.h"

#include "MessageBox.h"

#include <cwctype>

namespace {

std::wstring FinalExtension(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"/\\");
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash) || dot + 1 == path.size())
        return {};
    std::wstring ext = path.substr(dot);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(c));
    return ext;
}

bool ReadOffice(const std::wstring& path, bool report, bool spreadsheet)
{
    std::string utf8;
    WideToUtf8(path.c_str(), utf8);
    const lumbr::ListReadResult r = spreadsheet ? lumbr::ReadSpreadsheetFile(utf8) : lumbr::ReadDocumentFile(utf8);
    const wchar_t* message = nullptr;
    switch (r.status) {
    case lumbr::ListReadStatus::Ok:
        for (const std::string& text : r.texts)
            ExtractEmails(text);
        return true;
    case lumbr::ListReadStatus::PlainText:
        // A text list under an office file's name.
        return ReadListFromText(path, report);
    case lumbr::ListReadStatus::Encrypted:
        message = L"The selected file is encrypted and cannot be read!";
        break;
    case lumbr::ListReadStatus::TooLarge:
        message = L"The file is too large to read.";
        break;
    case lumbr::ListReadStatus::CannotOpen:
    case lumbr::ListReadStatus::Damaged:
        message = spreadsheet ? L"Unable to open the selected excel file!" : L"Unable to open the selected word file!";
        break;
    }
    if (report)
        AppMessageBox(message, MB_OK);
    return false;
}

} // namespace

ListReaderKind ChooseListReader(const std::wstring& path)
{
    const std::wstring ext = FinalExtension(path);
    if (ext == L".xls" || ext == L".xlsx" || ext == L".xlsm")
        return ListReaderKind::Excel;
    if (ext == L".doc" || ext == L".docx" || ext == L".docm")
        return ListReaderKind::Word;
    return ListReaderKind::Text;
}

bool ReadListFromText(std::wstring path, bool report)
{
    std::string text;
    if (!ReadTextFile(path.c_str(), text, report))
        return false;
    ExtractEmails(text);
    return true;
}

bool ReadListFromExcel(std::wstring path, bool report)
{
    return ReadOffice(path, report, true);
}

bool ReadListFromWord(std::wstring path, bool report)
{
    return ReadOffice(path, report, false);
}

bool ReadListFile(const std::wstring& path, bool report)
{
    switch (ChooseListReader(path)) {
    case ListReaderKind::Excel: return ReadListFromExcel(path, report);
    case ListReaderKind::Word: return ReadListFromWord(path, report);
    case ListReaderKind::Text: break;
    }
    return ReadListFromText(path, report);
}
