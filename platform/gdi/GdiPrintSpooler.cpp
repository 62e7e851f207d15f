// The spooler: printers listed, the default printer, printer handles,
// device modes merged and paper capabilities. The PDF file printer is always
// there; tests add fake printers with their own servers, states and papers
// (they print into PDF files like the PDF printer).
#include "GdiPrint.h"

#include "Kernel.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#ifndef ERROR_INVALID_LEVEL
#define ERROR_INVALID_LEVEL 124L
#endif
#ifndef ERROR_INVALID_HANDLE
#define ERROR_INVALID_HANDLE 6L
#endif
#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif

namespace {

// Length of one name slot in the DC_PAPERNAMES output. Names are cut to it when a fake printer is
// added, so the copy into a slot cannot run over into the next one.
constexpr int kSpoolerPaperNameChars = 64;

// Sizes are in tenths of a millimetre: Letter is 2159 by 2794, that is 215.9 by 279.4 mm.
struct SpoolerPaper {
    short id;
    std::wstring name; // at most 64 characters
    short width;
    short length;
};

struct SpoolerPrinter {
    // Kept apart from the server string, so an empty server name still differs from no server:
    // EnumPrintersW gives a pointer to an empty string for one and null for the other.
    bool hasServer = false;
    std::wstring server;
    std::wstring name;
    std::wstring port;
    std::wstring driver;
    DWORD attributes = 0;
    DWORD status = 0;
    std::vector<SpoolerPaper> papers;
    // Upper limit on the sizes DC_PAPERSIZE reports, which lets a printer give fewer sizes than
    // ids and names. A negative value means no limit.
    int sizeCount = -1;
};

// One lock guards all the other fields; each public function takes it before it touches them.
struct SpoolerState {
    std::mutex lock;
    std::vector<SpoolerPrinter> fakes;
    // False means the PDF printer is the default; true means defaultName counts, even when it is
    // empty.
    bool hasDefault = false;
    std::wstring defaultName;
    // Open handles: each a distinct allocation naming its printer.
    std::set<std::wstring*> handles;
};

SpoolerState& Spooler()
{
    // Built on first use, so a call made during static initialisation still finds a ready state.
    static SpoolerState state;
    return state;
}

// Built anew on each call and not stored in the state, so PlatformResetFakePrinters cannot remove
// it.
SpoolerPrinter SpoolerPdfPrinter()
{
    SpoolerPrinter p;
    p.name = PLATFORM_PDF_PRINTER;
    p.port = PLATFORM_PDF_PRINTER_PORT;
    p.driver = PLATFORM_PDF_PRINTER_DRIVER;
    p.attributes = PRINTER_ATTRIBUTE_LOCAL | PRINTER_ATTRIBUTE_QUEUED;
    p.papers = {{DMPAPER_LETTER, L"Letter", 2159, 2794}, {DMPAPER_TABLOID, L"Tabloid", 2794, 4318},
                {DMPAPER_LEGAL, L"Legal", 2159, 3556},   {DMPAPER_EXECUTIVE, L"Executive", 1842, 2667},
                {DMPAPER_A3, L"A3", 2970, 4200},         {DMPAPER_A4, L"A4", 2100, 2970},
                {DMPAPER_A5, L"A5", 1480, 2100}};
    return p;
}

// Every printer, the PDF one first; the caller holds the lock.
std::vector<SpoolerPrinter> SpoolerAll(SpoolerState& s)
{
    std::vector<SpoolerPrinter> all{SpoolerPdfPrinter()};
    all.insert(all.end(), s.fakes.begin(), s.fakes.end());
    return all;
}

// The result points into `all` and dies with that vector. Names must match exactly, case included,
// and the first match wins, so the PDF printer hides a fake of the same name.
const SpoolerPrinter* SpoolerFind(const std::vector<SpoolerPrinter>& all, LPCWSTR name)
{
    if (!name)
        return nullptr;
    for (const SpoolerPrinter& p : all)
        if (p.name == name)
            return &p;
    return nullptr;
}

std::wstring SpoolerDefaultName(const SpoolerState& s)
{
    // A default that was set is not looked up in the list. If it names no printer there,
    // EnumPrintersW flags none as the default.
    return s.hasDefault ? s.defaultName : std::wstring(PLATFORM_PDF_PRINTER);
}

} // namespace

void PlatformAddFakePrinter(const PLATFORM_FAKE_PRINTER& in)
{
    // The entry is filled before the lock is taken, so the lock covers only the append.
    SpoolerPrinter p;
    p.hasServer = in.server != nullptr;
    p.server = in.server ? in.server : L"";
    p.name = in.name ? in.name : L"";
    p.port = in.port ? in.port : L"";
    p.driver = in.driver ? in.driver : L"";
    p.attributes = in.attributes;
    p.status = in.status;
    // A null paper array counts as no papers, whatever paperCount says.
    for (int i = 0; in.papers && i < in.paperCount; ++i) {
        const PLATFORM_FAKE_PAPER& f = in.papers[i];
        std::wstring name = f.name ? f.name : L"";
        if (name.size() > kSpoolerPaperNameChars)
            name.resize(kSpoolerPaperNameChars);
        p.papers.push_back({f.id, name, f.width, f.length});
    }
    p.sizeCount = in.sizeCount;
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    s.fakes.push_back(std::move(p));
}

void PlatformResetFakePrinters()
{
    // Open handles are left alone: each owns its name, so ClosePrinter still takes them after a
    // reset, though the printer they name may be gone.
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    s.fakes.clear();
    s.hasDefault = false;
    s.defaultName.clear();
}

void PlatformSetFakeDefaultPrinter(const wchar_t* name)
{
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    s.hasDefault = name != nullptr;
    s.defaultName = name ? name : L"";
}

BOOL PlatformIsFakePrinterName(LPCWSTR device)
{
    // A fake added without a name is stored under an empty one, so an empty name is turned away
    // before the search could match it.
    if (!device || !*device)
        return FALSE;
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    for (const SpoolerPrinter& p : s.fakes)
        if (p.name == device)
            return TRUE;
    return FALSE;
}

// Callers usually call twice: once to learn the size from pcbNeeded, then with a buffer that big.
// The buffer holds the records first and their strings behind them.
BOOL EnumPrintersW(DWORD flags, LPWSTR /*name*/, DWORD level, LPBYTE buffer, DWORD cbBuffer, LPDWORD pcbNeeded,
                   LPDWORD pcReturned)
{
    // Cleared before the checks, so a failed call leaves no old counts behind.
    if (pcbNeeded)
        *pcbNeeded = 0;
    if (pcReturned)
        *pcReturned = 0;
    if (level != 2) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    if (!pcbNeeded || !pcReturned) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    std::vector<SpoolerPrinter> all;
    // Local printers are the PDF one and the fakes without a server;
    // connections and network printers are the fakes with one.
    for (const SpoolerPrinter& p : SpoolerAll(s)) {
        // The network attribute makes a printer remote even when it has no server name.
        const bool remote = p.hasServer || (p.attributes & PRINTER_ATTRIBUTE_NETWORK) != 0;
        // Each printer is tested once, so flags that name several kinds do not list it twice.
        if ((!remote && (flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_DEFAULT)) != 0) ||
            (remote && (flags & (PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NETWORK)) != 0))
            all.push_back(p);
    }
    // This sum must match what put() writes below, terminators included, or the strings would
    // overrun the buffer. Without a server, a 3-letter name, 2-letter port and 4-letter driver
    // take 4 + 3 + 5 = 12 characters.
    size_t cbStrings = 0;
    for (const SpoolerPrinter& p : all)
        cbStrings += (p.name.size() + 1 + p.port.size() + 1 + p.driver.size() + 1 + (p.hasServer ? p.server.size() + 1 : 0)) *
                     sizeof(WCHAR);
    const size_t cbNeeded = all.size() * sizeof(PRINTER_INFO_2W) + cbStrings;
    *pcbNeeded = static_cast<DWORD>(cbNeeded);
    if (!buffer || cbBuffer < cbNeeded) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer);
    auto* text = reinterpret_cast<WCHAR*>(buffer + all.size() * sizeof(PRINTER_INFO_2W));
    // Copies a string with its terminator to the next free place and returns where it starts. The
    // record pointers thus lead into the caller's buffer and live as long as it does.
    auto put = [&text](const std::wstring& str) {
        WCHAR* at = text;
        std::memcpy(at, str.c_str(), (str.size() + 1) * sizeof(WCHAR));
        text += str.size() + 1;
        return at;
    };
    const std::wstring def = SpoolerDefaultName(s);
    for (size_t i = 0; i < all.size(); ++i) {
        const SpoolerPrinter& p = all[i];
        PRINTER_INFO_2W& r = info[i];
        // Fields not set below then read as null or zero instead of old buffer contents.
        std::memset(&r, 0, sizeof r);
        r.pServerName = p.hasServer ? put(p.server) : nullptr;
        r.pPrinterName = put(p.name);
        r.pPortName = put(p.port);
        r.pDriverName = put(p.driver);
        // The default flag is worked out for each listing and never stored, so changing the
        // default needs no update of the printers.
        r.Attributes = p.attributes | (p.name == def ? PRINTER_ATTRIBUTE_DEFAULT : 0);
        r.Status = p.status;
    }
    *pcReturned = static_cast<DWORD>(all.size());
    return TRUE;
}

BOOL GetDefaultPrinterW(LPWSTR buffer, LPDWORD pcch)
{
    if (!pcch) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    const std::wstring def = SpoolerDefaultName(s);
    // Counts characters, not bytes, with the terminator: a default name of 10 letters needs 11.
    // The caller gets this number on success as well as when the buffer is too small.
    const DWORD need = static_cast<DWORD>(def.size() + 1);
    if (!buffer || *pcch < need) {
        *pcch = need;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, def.c_str(), need * sizeof(WCHAR));
    *pcch = need;
    return TRUE;
}

BOOL OpenPrinterW(LPWSTR name, HANDLE* phPrinter, void* /*defaults*/)
{
    if (!phPrinter) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *phPrinter = nullptr;
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    const std::vector<SpoolerPrinter> all = SpoolerAll(s);
    // A null name finds nothing, so this check also keeps null away from the string constructor
    // below.
    if (!SpoolerFind(all, name)) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    // The handle is the address of its own copy of the name, so opening one printer twice gives
    // two handles that are closed separately.
    auto* h = new std::wstring(name);
    s.handles.insert(h);
    *phPrinter = h;
    return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter)
{
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    auto* h = static_cast<std::wstring*>(hPrinter);
    // Only the address is compared, so an unknown or already closed handle is refused before
    // anything is read or deleted through it.
    if (!s.handles.erase(h)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete h;
    return TRUE;
}

// Returns the structure size for mode 0, -1 on an error, and otherwise IDOK or IDCANCEL. The
// printer must exist even for the size query.
LONG DocumentPropertiesW(HWND /*hWnd*/, HANDLE hPrinter, LPWSTR device, DEVMODEW* out, DEVMODEW* in, DWORD mode)
{
    std::wstring name;
    {
        // The lock ends with this block. The name is copied out, so it outlasts a close of the
        // handle, and PlatformGetDefaultDevMode runs without the lock, which one thread cannot
        // take twice.
        SpoolerState& s = Spooler();
        std::lock_guard<std::mutex> g(s.lock);
        auto* h = static_cast<std::wstring*>(hPrinter);
        // An open handle wins over the device name; a null or closed one falls back to it.
        if (h && s.handles.count(h))
            name = *h;
        else if (device)
            name = device;
        if (!SpoolerFind(SpoolerAll(s), name.c_str())) {
            SetLastError(ERROR_INVALID_PRINTER_NAME);
            return -1;
        }
    }
    if (mode == 0)
        return static_cast<LONG>(sizeof(DEVMODEW));
    // Input of another size is refused before its fields are read. DM_IN_BUFFER with a null
    // pointer counts as no input.
    if ((mode & DM_IN_BUFFER) && in && in->dmSize != sizeof(DEVMODEW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (mode & DM_IN_PROMPT)
        return IDCANCEL; // no properties window here: nothing changes
    if (!(mode & DM_OUT_BUFFER))
        return IDOK;
    if (!out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    DEVMODEW merged{};
    PlatformGetDefaultDevMode(name.c_str(), &merged);
    if ((mode & DM_IN_BUFFER) && in) {
        const DWORD known = merged.dmFields;
        // Only fields that the printer's default mode also marks are taken over. Others are
        // dropped, and the result keeps the default's dmFields.
        const DWORD f = in->dmFields & known;
        if (f & DM_ORIENTATION)
            merged.dmOrientation = in->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        if (f & DM_PAPERSIZE)
            merged.dmPaperSize = in->dmPaperSize;
        // Copies are forced into range: 0 becomes 1 and 20000 becomes 9999.
        if (f & DM_COPIES)
            merged.dmCopies = std::clamp<short>(in->dmCopies, 1, 9999);
        if (f & DM_COLLATE)
            merged.dmCollate = in->dmCollate == DMCOLLATE_TRUE ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        if (f & DM_COLOR)
            merged.dmColor = in->dmColor;
    }
    // The output is written only here, after the input has been read, so both may be the same
    // structure.
    std::memcpy(out, &merged, sizeof merged);
    return IDOK;
}

// With a null output only the count is returned, so the caller can size its array first. No buffer
// length is passed, so the caller must provide room for that many entries.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR /*port*/, WORD capability, LPWSTR output, const DEVMODEW* /*devMode*/)
{
    SpoolerState& s = Spooler();
    std::lock_guard<std::mutex> g(s.lock);
    const std::vector<SpoolerPrinter> all = SpoolerAll(s);
    const SpoolerPrinter* p = SpoolerFind(all, device);
    if (!p) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    const int n = static_cast<int>(p->papers.size());
    switch (capability) {
    case DC_PAPERS:
        if (output)
            for (int i = 0; i < n; ++i) {
                const WORD id = static_cast<WORD>(p->papers[static_cast<size_t>(i)].id);
                // The output is declared as text but holds packed WORDs here, so the ids are
                // copied as bytes.
                std::memcpy(reinterpret_cast<BYTE*>(output) + i * sizeof(WORD), &id, sizeof id);
            }
        return n;
    case DC_PAPERSIZE: {
        // With 7 papers, a sizeCount of 5 gives 5, one of 9 gives 7, and -1 gives 7.
        const int count = p->sizeCount >= 0 ? std::min(p->sizeCount, n) : n;
        if (output)
            for (int i = 0; i < count; ++i) {
                const SpoolerPaper& paper = p->papers[static_cast<size_t>(i)];
                const POINT pt{paper.width, paper.length};
                std::memcpy(reinterpret_cast<BYTE*>(output) + i * sizeof(POINT), &pt, sizeof pt);
            }
        return count;
    }
    case DC_PAPERNAMES:
        if (output)
            for (int i = 0; i < n; ++i) {
                // Slots have a fixed length: the third name starts at character 128.
                WCHAR* at = output + static_cast<size_t>(i) * kSpoolerPaperNameChars;
                // Zeros go in first and end any shorter name; a name of exactly 64 characters
                // fills its slot and has no terminator.
                std::fill(at, at + kSpoolerPaperNameChars, L'\0');
                const std::wstring& name = p->papers[static_cast<size_t>(i)].name;
                std::copy(name.begin(), name.end(), at);
            }
        return n;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
}
