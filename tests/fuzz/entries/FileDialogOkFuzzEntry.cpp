// Typed names and filters through the file dialog's OK rule, on an
// in-memory file system and pane. Input: four set-up bytes, then lines
// separated by '\n':
//   byte 0: bit 0 open (else save), 1 multiple selection, 2 overwrite prompt,
//           3 file must exist, 4 a default extension, 5 links not followed,
//           6 the list at the Desktop, 7 message boxes answer Yes
//   byte 1: nMaxFile (255: 4096)        byte 2: the record's filter index
//   byte 3: the selected type (255: none)
//   line 0: the filter, "|"-separated; line 1: the typed name (also the
//   caller's initial file buffer, unterminated); line 2: the default
//   extension; line 3: the folder shown; then entries of the file system:
//   "D<path>" folder, "F<path>" file, "R<path>" read-only file,
//   "L<path>>" + target a link, "S<name>" / "s<name>" a selected file / folder.
// Bytes of 0x80 and above become characters from U+0080 on; "\x01" is a NUL.
// Checks: a result is whole or not written at all (the caller's buffer is
// exactly nMaxFile long); every path looked at is absolute and folded; a
// refusal leaves the buffer as it was.
#include "../FuzzEntry.h"

#include "../../toolkit/lists/FakeFileDialogSystem.h"
#include "VizoFilePaneCore.h"

#include <cstdlib>
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring Widen(const std::uint8_t* p, std::size_t n)
{
    std::wstring str;
    str.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        str.push_back(p[i] == 1 ? L'\0' : static_cast<wchar_t>(p[i] < 0x80 ? p[i] : 0x80 + p[i] * 7));
    return str;
}

// A broken check names itself before the abort the fuzzer reports.
#define Check(cond)                                                                                        \
    do {                                                                                                   \
        if (!(cond)) {                                                                                     \
            std::fprintf(stderr, "filedialog_ok: check failed at line %d: %s\n", __LINE__, #cond);         \
            std::abort();                                                                                  \
        }                                                                                                  \
    } while (0)

bool IsFolded(const std::wstring& strPath)
{
    if (strPath.empty() || strPath.front() != L'/' || strPath.find(L'\0') != std::wstring::npos)
        return false;
    for (const wchar_t* bad : {L"/../", L"/./", L"//", L"\\"})
        if (strPath.find(bad) != std::wstring::npos)
            return false;
    return !strPath.ends_with(L"/..") && !strPath.ends_with(L"/.");
}

} // namespace

int LumbrFuzzEntry(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::uint8_t bits = data[0];
    const DWORD nMaxFile = data[1] == 255 ? 4096 : data[1];
    std::vector<std::wstring> lines;
    {
        const std::wstring text = Widen(data + 4, size - 4);
        std::size_t pos = 0;
        while (pos <= text.size() && lines.size() < 4096) {
            const std::size_t nl = text.find(L'\n', pos);
            lines.push_back(text.substr(pos, nl == std::wstring::npos ? std::wstring::npos : nl - pos));
            if (nl == std::wstring::npos)
                break;
            pos = nl + 1;
        }
    }
    lines.resize(std::max<std::size_t>(lines.size(), 4));
    const std::wstring& strFilter = lines[0];
    const std::wstring& strTyped = lines[1];

    CFakeFileDialogFileSystem fs;
    CFakeFilePaneView view;
    view.m_bAtDesktop = (bits & 0x40) != 0;
    view.m_nAnswer = (bits & 0x80) ? IDYES : IDNO;
    for (std::size_t i = 4; i < lines.size(); ++i) {
        // The file system's and the list's names never hold a NUL.
        std::wstring line = lines[i];
        std::erase(line, L'\0');
        if (line.empty())
            continue;
        const std::wstring rest = line.substr(1);
        switch (line[0]) {
        case L'D': fs.AddFolder(rest); break;
        case L'F': fs.AddFile(rest); break;
        case L'R': fs.AddFile(rest, true); break;
        case L'L': {
            const std::size_t gt = rest.find(L'>');
            fs.AddLink(rest.substr(0, gt), gt == std::wstring::npos ? std::wstring() : rest.substr(gt + 1));
            break;
        }
        // A list item always has a name.
        case L'S': if (!rest.empty()) view.m_selected.push_back({rest, false}); break;
        case L's': if (!rest.empty()) view.m_selected.push_back({rest, true}); break;
        default: break;
        }
    }

    DWORD dwFlags = 0;
    if (bits & 0x02) dwFlags |= OFN_ALLOWMULTISELECT;
    if (bits & 0x04) dwFlags |= OFN_OVERWRITEPROMPT;
    if (bits & 0x08) dwFlags |= OFN_FILEMUSTEXIST;
    if (bits & 0x20) dwFlags |= OFN_NODEREFERENCELINKS;
    // The filter as the pane's own text (it stops at a NUL like a C string).
    const std::wstring strPipe = strFilter.substr(0, strFilter.find(L'\0'));
    CVizoFilePaneCore core((bits & 0x01) ? TRUE : FALSE, (bits & 0x10) ? lines[2].c_str() : nullptr, dwFlags,
                           strPipe.c_str());

    // The same strings in the record's form, doubly ended, in a buffer of exactly that size.
    {
        std::vector<wchar_t> record(strFilter.begin(), strFilter.end());
        for (wchar_t& ch : record)
            if (ch == L'|')
                ch = L'\0';
        record.push_back(L'\0');
        record.push_back(L'\0');
        auto pRecord = std::make_unique<wchar_t[]>(record.size());
        std::copy(record.begin(), record.end(), pRecord.get());
        CVizoFileDialogFilters filters;
        filters.SetRecordFilter(pRecord.get());
        for (int i = 0; i < filters.GetCount(); ++i) {
            Check(!filters.GetName(i).empty());
            Check(filters.GetPattern(i) != L"*.*");
            (void)CVizoFileDialogFilters::SplitPatterns(filters.GetPattern(i));
        }
        Check(filters.GetCount() <= core.GetFilters().GetCount() || strPipe.size() != strFilter.size());
    }

    // The caller's buffer: exactly nMaxFile characters, holding the typed
    // name unterminated (read within nMaxFile), then filled with a canary.
    const std::size_t nAlloc = std::max<DWORD>(nMaxFile, 1);
    auto pBuf = std::make_unique<wchar_t[]>(nAlloc);
    std::fill_n(pBuf.get(), nAlloc, L'#');
    std::copy_n(strTyped.begin(), std::min<std::size_t>(strTyped.size(), nMaxFile), pBuf.get());
    OPENFILENAMEW ofn{};
    ofn.lpstrFile = pBuf.get();
    ofn.nMaxFile = nMaxFile;
    ofn.nFilterIndex = data[2];
    core.ReadInitialFolder(ofn, L"/last", L"/cwd");
    Check(IsFolded(core.GetInitialFolder().size() > 1 ? core.GetInitialFolder().substr(0, core.GetInitialFolder().size() - 1)
                                                       : core.GetInitialFolder()));
    std::fill_n(pBuf.get(), nAlloc, L'#');

    if (data[3] != 255)
        core.SetSelectedType(data[3] % 8);
    // The folder comes from the views, whose paths never hold a NUL.
    std::wstring strFolder = lines[3];
    std::erase(strFolder, L'\0');
    core.SetCurrentFolder(CVizoFilePaneCore::MakeFullPath(L"/", strFolder));
    core.SetNameText({});
    core.SetNameBoxText(strTyped);
    if (!view.m_selected.empty() && strTyped.empty())
        core.SetNameBoxText(CVizoFilePaneCore::GetNameBoxTextFor(view.m_selected));

    const CVizoFilePaneCore::OkResult result = core.ValidateAndStore(view, fs, ofn);

    for (const std::wstring& strAsked : fs.m_asked) {
        Check(strAsked.find(L'\0') == std::wstring::npos);
        // Selected items' names come from the list, not the user; the typed ones are folded.
        bool bFromList = false;
        for (const auto& item : view.m_selected)
            bFromList |= strAsked == core.GetCurrentFolder() + item.strName;
        for (const auto& [strLink, strTarget] : fs.m_links)
            bFromList |= strAsked == strTarget;
        Check(bFromList || IsFolded(strAsked));
    }
    switch (result) {
    case CVizoFilePaneCore::OkResult::Accept: {
        Check(nMaxFile > 0);
        const std::wstring& strPath = core.GetPathName();
        Check(!strPath.empty() && strPath.find(L'\0') == std::wstring::npos);
        // One path, whole and ended (twice with multiple selection); or the
        // folder, then names each ended, then an empty one: all within nMaxFile.
        const std::size_t n = wcsnlen(pBuf.get(), nMaxFile);
        Check(n < nMaxFile);
        const std::wstring strFirst(pBuf.get(), n);
        if (strFirst == strPath) {
            Check(!(dwFlags & OFN_ALLOWMULTISELECT) || (n + 1 < nMaxFile && pBuf[n + 1] == L'\0'));
        } else {
            Check(strFirst == core.GetCurrentFolder());
            std::size_t pos = n + 1, nNames = 0;
            for (;;) {
                Check(pos < nMaxFile);
                if (pBuf[pos] == L'\0')
                    break;
                const std::size_t m = wcsnlen(pBuf.get() + pos, nMaxFile - pos);
                Check(pos + m < nMaxFile);
                pos += m + 1;
                ++nNames;
            }
            Check(nNames == view.m_selected.size());
        }
        break;
    }
    case CVizoFilePaneCore::OkResult::BufferTooSmall:
        Check(nMaxFile == 0 ? pBuf[0] == L'#' : static_cast<DWORD>(pBuf[0]) > nMaxFile);
        break;
    case CVizoFilePaneCore::OkResult::Stay:
        for (std::size_t i = 1; i < nAlloc; ++i)
            Check(pBuf[i] == L'#');
        Check(pBuf[0] == L'#' || pBuf[0] == L'\0');
        break;
    }
    (void)CVizoFilePaneCore::GetFolderDisplayName(core.GetCurrentFolder(), true);
    (void)CVizoFilePaneCore::GetNewFolderName(fs, core.GetCurrentFolder());
    return 0;
}
