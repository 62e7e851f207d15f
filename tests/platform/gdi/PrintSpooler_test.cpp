// The spooler: enumeration with size query, default printer, handles,
// device-mode merging and paper capabilities, with fake printers; the
// printer icons of the shell modules.
#include "GdiIcon.h"
#include "GdiPrint.h"
#include "Kernel.h"
#include "ShellFileInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the spooler calls against the built-in PDF printer and the fake printers a test registers
// with PlatformAddFakePrinter. Registered fakes outlive the test body, so TearDown resets them and
// the next test's printer counts and default printer hold again. Enum does the size-then-fill pair
// and returns the raw bytes; Info views them as an array of structures and Inside checks that
// pointers stay within them. The last test does without the fixture and looks up printer icons by
// module path and resource id.
class PrintSpoolerTest : public ::testing::Test {
protected:
    void TearDown() override { PlatformResetFakePrinters(); }

    // Both calls of the usual pattern: size first, then the list.
    static std::vector<BYTE> Enum(DWORD flags, DWORD& count)
    {
        DWORD needed = 0;
        count = 0;
        // The sizing call has to fail, and its error is read at once, before another call can
        // replace it. needed then covers the structures and their strings together.
        EXPECT_FALSE(EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        std::vector<BYTE> buf(needed);
        EXPECT_TRUE(EnumPrintersW(flags, nullptr, 2, buf.data(), needed, &needed, &count));
        // The structures point at strings in this same block, so the caller must keep the vector
        // while it reads them. Returning the vector keeps the heap block, so those pointers stay
        // valid.
        return buf;
    }
    // The result points into buf and dangles once buf is assigned again.
    static const PRINTER_INFO_2W* Info(std::vector<BYTE>& buf) { return reinterpret_cast<PRINTER_INFO_2W*>(buf.data()); }
    static bool Inside(const std::vector<BYTE>& buf, const void* p)
    {
        const auto* b = static_cast<const BYTE*>(p);
        return b >= buf.data() && b < buf.data() + buf.size();
    }
};

TEST_F(PrintSpoolerTest, EnumeratesThePdfPrinterAndFakesWithStringsInsideTheBuffer)
{
    const PLATFORM_FAKE_PAPER papers[] = {{DMPAPER_A4, L"A4", 2100, 2970}};
    PLATFORM_FAKE_PRINTER net;
    net.server = L"\\\\srv";
    net.name = L"\\\\srv\\laser";
    net.port = L"IP_1";
    net.driver = L"Laser";
    net.attributes = PRINTER_ATTRIBUTE_NETWORK;
    net.status = PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_OFFLINE;
    net.papers = papers;
    net.paperCount = 1;
    PlatformAddFakePrinter(net);

    DWORD count = 0;
    // The fake carries the network attribute, so the local flag alone would not list it.
    std::vector<BYTE> buf = Enum(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NETWORK, count);
    ASSERT_EQ(count, 2u);
    const PRINTER_INFO_2W* info = Info(buf);
    EXPECT_STREQ(info[0].pPrinterName, PLATFORM_PDF_PRINTER);
    EXPECT_EQ(info[0].pServerName, nullptr);
    // No default was set here, so the PDF printer holds that role.
    EXPECT_NE(info[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT, 0u);
    EXPECT_STREQ(info[1].pServerName, L"\\\\srv");
    EXPECT_STREQ(info[1].pPrinterName, L"\\\\srv\\laser");
    EXPECT_STREQ(info[1].pPortName, L"IP_1");
    EXPECT_EQ(info[1].Status, PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_OFFLINE);
    // s + wcslen(s) is the address of the terminator, so a string whose closing null falls past
    // the buffer's end is caught too.
    for (DWORD i = 0; i < count; ++i)
        for (const WCHAR* s : {info[i].pPrinterName, info[i].pPortName, info[i].pDriverName})
            EXPECT_TRUE(Inside(buf, s + std::wcslen(s)));

    // Local only leaves the network printer out.
    buf = Enum(PRINTER_ENUM_LOCAL, count);
    EXPECT_EQ(count, 1u);
}

TEST_F(PrintSpoolerTest, BadRequestsFailClearly)
{
    DWORD needed = 0, count = 0;
    BYTE small[8];
    // Eight bytes cannot hold even one structure: the call fails, reports the size it wants and
    // lists nothing.
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, small, sizeof small, &needed, &count));
    EXPECT_GT(needed, sizeof small);
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, nullptr, 0, &needed, &count));

    HANDLE h = nullptr;
    WCHAR missing[] = L"No Such Printer";
    EXPECT_FALSE(OpenPrinterW(missing, &h, nullptr));
    EXPECT_EQ(h, nullptr);
    // The address of a local is a non-null value that OpenPrinterW never handed out.
    EXPECT_FALSE(ClosePrinter(reinterpret_cast<HANDLE>(&count)));
    EXPECT_EQ(DeviceCapabilitiesW(L"No Such Printer", L"", DC_PAPERS, nullptr, nullptr), -1);
}

TEST_F(PrintSpoolerTest, DefaultPrinterAsksForItsSizeFirst)
{
    PLATFORM_FAKE_PRINTER p;
    p.name = L"Office";
    PlatformAddFakePrinter(p);
    PlatformSetFakeDefaultPrinter(L"Office");
    DWORD cch = 0;
    EXPECT_FALSE(GetDefaultPrinterW(nullptr, &cch));
    // Six letters and the terminating null make 7.
    EXPECT_EQ(cch, 7u);
    // The string's length includes the null, so the check below compares through c_str(), which
    // stops at it.
    std::wstring name(cch, L'\0');
    ASSERT_TRUE(GetDefaultPrinterW(name.data(), &cch));
    EXPECT_STREQ(name.c_str(), L"Office");

    DWORD count = 0;
    std::vector<BYTE> buf = Enum(PRINTER_ENUM_LOCAL, count);
    ASSERT_EQ(count, 2u);
    // There is one default at a time: choosing Office at index 1 takes the flag from the PDF
    // printer at index 0.
    EXPECT_EQ(Info(buf)[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT, 0u);
    EXPECT_NE(Info(buf)[1].Attributes & PRINTER_ATTRIBUTE_DEFAULT, 0u);
}

TEST_F(PrintSpoolerTest, DocumentPropertiesMergesKnownFieldsAndRejectsAForeignSize)
{
    HANDLE h = nullptr;
    WCHAR pdf[] = PLATFORM_PDF_PRINTER;
    ASSERT_TRUE(OpenPrinterW(pdf, &h, nullptr));
    // With mode 0 the call only returns the bytes a device mode needs, here the plain structure
    // with no driver data behind it.
    EXPECT_EQ(DocumentPropertiesW(nullptr, h, pdf, nullptr, nullptr, 0), static_cast<LONG>(sizeof(DEVMODEW)));

    DEVMODEW in{};
    // Starting from the printer's own defaults gives a complete structure, so only the three
    // values set below differ.
    ASSERT_TRUE(PlatformGetDefaultDevMode(pdf, &in));
    in.dmOrientation = DMORIENT_LANDSCAPE;
    in.dmPaperSize = DMPAPER_A3;
    in.dmCopies = 3;
    DEVMODEW out{};
    EXPECT_EQ(DocumentPropertiesW(nullptr, h, pdf, &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(out.dmPaperSize, DMPAPER_A3);
    EXPECT_EQ(out.dmCopies, 3);

    // The prompt has no window here and changes nothing.
    DEVMODEW untouched = out;
    EXPECT_EQ(DocumentPropertiesW(nullptr, h, pdf, &out, &in, DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER), IDCANCEL);
    // out still holds the merged values of the earlier call, so any byte written on the cancelled
    // path would show.
    EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0);

    in.dmSize = 12;
    // A dmSize of 12 is shorter than the structure, and the answer is the error -1, not IDCANCEL.
    EXPECT_EQ(DocumentPropertiesW(nullptr, h, pdf, &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER), -1);
    EXPECT_TRUE(ClosePrinter(h));
    // The first close ends the handle, so the same value is refused the second time.
    EXPECT_FALSE(ClosePrinter(h));
}

TEST_F(PrintSpoolerTest, PaperCapabilitiesKeep64CharacterNamesAndTheirOwnCounts)
{
    const std::wstring longName(80, L'x');
    const PLATFORM_FAKE_PAPER papers[] = {{DMPAPER_A4, L"A4", 2100, 2970}, {DMPAPER_A5, longName.c_str(), 1480, 2100}};
    PLATFORM_FAKE_PRINTER p;
    p.name = L"Papers";
    p.papers = papers;
    p.paperCount = 2;
    // Sizes are counted apart from papers: two papers but one size, so DC_PAPERS answers 2 and
    // DC_PAPERSIZE 1.
    p.sizeCount = 1;
    PlatformAddFakePrinter(p);

    EXPECT_EQ(DeviceCapabilitiesW(L"Papers", L"", DC_PAPERS, nullptr, nullptr), 2);
    EXPECT_EQ(DeviceCapabilitiesW(L"Papers", L"", DC_PAPERSIZE, nullptr, nullptr), 1);
    // Two fields of 64 characters fill indexes 0 to 127; index 128 is a guard.
    std::vector<WCHAR> names(2 * 64 + 1, L'#');
    EXPECT_EQ(DeviceCapabilitiesW(L"Papers", L"", DC_PAPERNAMES, names.data(), nullptr), 2);
    EXPECT_STREQ(names.data(), L"A4");
    // The 80-character name is cut to 64 and fills its field with no null, so it is read by length
    // and not as a C string.
    EXPECT_EQ(std::wstring(names.data() + 64, 64), std::wstring(64, L'x'));
    EXPECT_EQ(names[128], L'#'); // nothing past the names
    WORD ids[2] = {};
    DeviceCapabilitiesW(L"Papers", L"", DC_PAPERS, reinterpret_cast<LPWSTR>(ids), nullptr);
    EXPECT_EQ(ids[1], DMPAPER_A5);
    // With a single size reported, the second point must keep its -1 marker.
    POINT sizes[2] = {{-1, -1}, {-1, -1}};
    DeviceCapabilitiesW(L"Papers", L"", DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes), nullptr);
    EXPECT_EQ(sizes[0].x, 2100);
    EXPECT_EQ(sizes[1].x, -1);
    // The PDF printer lists its seven papers.
    EXPECT_EQ(DeviceCapabilitiesW(PLATFORM_PDF_PRINTER, L"", DC_PAPERS, nullptr, nullptr), 7);
}

TEST(ShellPrinterIcons, OnlyThePrinterIdsOfTheTwoModulesHaveIcons)
{
    WCHAR dir[260];
    const UINT n = GetSystemDirectoryW(dir, 260);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(std::wcslen(dir), n);
    // Success returns the length without the null, while a buffer that is too small returns the
    // size needed with it, hence n + 1.
    EXPECT_EQ(GetSystemDirectoryW(dir, 3), n + 1);

    struct Case {
        const wchar_t* module;
        int id;
        bool found;
    };
    // The module name matches in any case, and an id counts only in its own module: 17 is found in
    // shell32.dll but not in user32.dll.
    const Case cases[] = {{L"shell32.dll", 17, true},   {L"SHELL32.DLL", 198, true}, {L"imageres.dll", 76, true},
                          {L"imageres.dll", 197, false}, {L"shell32.dll", 18, false}, {L"user32.dll", 17, false}};
    for (const Case& c : cases) {
        const std::wstring path = std::wstring(dir) + L"\\" + c.module;
        HICON large = nullptr;
        // A negative index names a resource id, so -17 asks for id 17, whereas zero or above is a
        // position.
        EXPECT_EQ(ExtractIconExW(path.c_str(), -c.id, &large, nullptr, 1), c.found ? 1u : 0u) << c.id;
        EXPECT_EQ(large != nullptr, c.found) << c.id;
    }
    // The default printer's icon differs from the plain one.
    HICON plain = nullptr, def = nullptr;
    ExtractIconExW(L"shell32.dll", -17, &plain, nullptr, 1);
    ExtractIconExW(L"shell32.dll", -168, &def, nullptr, 1);
    EXPECT_NE(plain, def);
    EXPECT_EQ(ExtractIconExW(L"shell32.dll", 0, &plain, nullptr, 1), 0u);
}

} // namespace
