// A planner control beside a printer page for the printing tests: the PDF
// printer's DC at a chosen resolution, one job run through the control, the
// page bitmap's pixels and a text dump of a print object's layout.
#pragma once

#include "../../support/PinnedClock.h"
#include "../controls/gallery/RangeControlsFixture.h"
#include "PlannerPinnedFixture.h"
#include "PlannerTestSupport.h"

#include "DC.h"
#include "GdiDeviceContext.h"
#include "GdiPrint.h"
#include "PrintDialog.h"
#include "PrintInfo.h"
#include "VizoAppointment.h"
#include "VizoAppointmentDrawStruct.h"
#include "VizoPlannerManagerCtrl.h"
#include "VizoPlannerPrint.h"
#include "VizoPlannerView.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The PDF printer's DC on A4 at a resolution; the drawing rectangle is the
// whole page, as the class library's print loop sets it.
class CPrinterPage {
public:
    explicit CPrinterPage(int dpi, short orientation = DMORIENT_PORTRAIT)
    {
        DEVMODEW dm{};
        PlatformGetDefaultDevMode(PLATFORM_PDF_PRINTER, &dm);
        dm.dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY | DM_YRESOLUTION;
        dm.dmPaperSize = DMPAPER_A4;
        dm.dmOrientation = orientation;
        dm.dmPrintQuality = dm.dmYResolution = static_cast<short>(dpi);
        m_hdc = PlatformCreatePrinterDC(PLATFORM_PDF_PRINTER, &dm);
        m_dc.Attach(m_hdc);
        m_dc.m_bPrinting = TRUE;
        m_info.m_rectDraw.SetRect(0, 0, m_dc.GetDeviceCaps(HORZRES), m_dc.GetDeviceCaps(VERTRES));
        m_info.m_nCurPage = 1;
    }
    ~CPrinterPage()
    {
        m_dc.Detach();
        ::DeleteDC(m_hdc);
    }
    CPrinterPage(const CPrinterPage&) = delete;
    CPrinterPage& operator=(const CPrinterPage&) = delete;

    const CGdiBitmap& Page() const { return *GdiDC(m_hdc)->m_pPage; }
    COLORREF Pixel(int x, int y) const
    {
        const CGdiBitmap& page = Page();
        const BYTE* p = page.Bits() + static_cast<size_t>(y) * page.m_stride + static_cast<size_t>(x) * 4;
        return RGB(p[2], p[1], p[0]);
    }
    std::vector<std::uint32_t> Pixels() const
    {
        const CGdiBitmap& page = Page();
        std::vector<std::uint32_t> out(static_cast<size_t>(page.m_cx) * page.m_cy);
        for (int y = 0; y < page.m_cy; y++)
            for (int x = 0; x < page.m_cx; x++) {
                const BYTE* p = page.Bits() + static_cast<size_t>(y) * page.m_stride + static_cast<size_t>(x) * 4;
                out[static_cast<size_t>(y) * page.m_cx + x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
            }
        return out;
    }

    HDC m_hdc = nullptr;
    CDC m_dc;
    CPrintInfo m_info;
};

// Sets the class-wide first day of the week (0 = Sunday) the locale chose.
class CFirstDayOfWeek : public CVizoPlannerManagerCtrl {
public:
    explicit CFirstDayOfWeek(int nDay) : m_nOld(m_nFirstDayOfWeek) { m_nFirstDayOfWeek = nDay + 1; }
    ~CFirstDayOfWeek() override { m_nFirstDayOfWeek = m_nOld; }

private:
    int m_nOld;
};

// A month view whose weekend option the test sets (compressed at first),
// whatever the view's own default.
class CPrintTestMonthView : public CVizoPlannerViewMonth {
public:
    using CVizoPlannerViewMonth::CVizoPlannerViewMonth;
    void SetCompressWeekend(BOOL bCompress) override { m_bCompress = bCompress; }
    BOOL IsCompressWeekend() const override { return m_bCompress; }
    BOOL m_bCompress = TRUE;
};

class CPrintTestCtrl : public CVizoPlannerManagerCtrl {
public:
    using CVizoPlannerManagerCtrl::CVizoPlannerManagerCtrl;
    CVizoPlannerView* CreateView(int type) override
    {
        if (type == VIZO_PLANNER_TYPE_MONTH)
            return new CPrintTestMonthView(this);
        return CVizoPlannerManagerCtrl::CreateView(type);
    }
};

class PlannerPrintTest : public PlannerPinnedTest {
protected:
    void TearDown() override
    {
        m_ctrl.reset();
        PlannerPinnedTest::TearDown();
    }
    CVizoPlannerManagerCtrl& Make(CRuntimeClass* pStorage = nullptr)
    {
        m_ctrl = std::make_unique<CPrintTestCtrl>(pStorage);
        EXPECT_TRUE(m_ctrl->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), Parent(), 7));
        return *m_ctrl;
    }
    // Files an appointment in the control's storage; the storage owns it.
    CVizoAppointment* Add(const COleDateTime& start, const COleDateTime& finish, const wchar_t* text,
                          BOOL bAllDay = FALSE)
    {
        auto* pApp = new CVizoAppointment(start, finish, text);
        if (bAllDay)
            pApp->SetAllDay(TRUE);
        EXPECT_TRUE(m_ctrl->AddAppointment(pApp, TRUE, FALSE));
        return pApp;
    }
    // The job's first page through the control, as the host view runs it.
    CVizoPlannerPrint* PrintPage(CPrinterPage& page, CRuntimeClass* pClass = nullptr)
    {
        m_ctrl->CreatePrinter(&page.m_info, pClass);
        m_ctrl->OnBeginPrinting(&page.m_dc, &page.m_info);
        m_ctrl->OnPrint(&page.m_dc, &page.m_info);
        return m_ctrl->GetPrinter();
    }
    // The printed appointment of a subject in the print object's query.
    static CVizoAppointment* Find(const CVizoPlannerPrint* p, const wchar_t* text)
    {
        for (INT_PTR i = 0; i < p->m_arQueryApps.GetSize(); i++)
            if (p->m_arQueryApps[i]->GetDescription() == text)
                return p->m_arQueryApps[i];
        return nullptr;
    }

    std::unique_ptr<CVizoPlannerManagerCtrl> m_ctrl;
};

inline std::string PrintRectText(const CRect& r)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%ld,%ld,%ld,%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                  static_cast<long>(r.right), static_cast<long>(r.bottom));
    return buf;
}

// The geometry a layout pass left: page bands, the day rectangles and each
// appointment's printed pieces (rectangle, border flags, visibility).
inline std::string DumpPrintLayout(const CVizoPlannerPrint& p)
{
    std::ostringstream s;
    s << "one point " << p.m_OnePoint.cx << "x" << p.m_OnePoint.cy << " row " << p.m_nRowHeight << "\n";
    s << "header " << PrintRectText(p.m_rectPageHeader) << " footer " << PrintRectText(p.m_rectPageFooter) << "\n";
    s << "body " << PrintRectText(p.m_rectApps) << " caption format " << CStringA(p.m_strCaptionFormat).GetString()
      << "\n";
    for (size_t i = 0; i < p.m_ViewRects.size(); i++)
        s << "day " << i << " " << PrintRectText(p.m_ViewRects[i]) << "\n";
    for (INT_PTR i = 0; i < p.m_arQueryApps.GetSize(); i++) {
        CVizoAppointment* pApp = p.m_arQueryApps[i];
        s << CStringA(pApp->GetDescription()).GetString() << ":";
        CVizoAppointmentDSMap& map = pApp->GetDSPrint();
        if (map.GetCount() == 0)
            s << " " << PrintRectText(pApp->m_rectPrint) << (pApp->m_bVisiblePrint ? "" : " hidden");
        for (int n = 0; n < map.GetCount(); n++) {
            const CVizoAppointmentDrawStruct* pDS = map.GetInterval(n).m_pDS;
            s << " " << PrintRectText(pDS->GetRect()) << " b" << pDS->GetBorder() << (pDS->IsVisible() ? "" : " hidden");
        }
        s << "\n";
    }
    return s.str();
}

// Compares a dump with golden/<name>.txt; LUMBR_REBASELINE=1 rewrites it
// (tests/toolkit/planner/rebaseline-planner-print.sh).
inline void ExpectLayoutMatches(const std::string& name, const std::string& dump)
{
    const std::filesystem::path file = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / (name + ".txt");
    if (const char* rebase = std::getenv("LUMBR_REBASELINE"); rebase != nullptr && std::string(rebase) == "1") {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << dump;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), dump) << "layout differs from " << file
                                  << " (tests/toolkit/planner/rebaseline-planner-print.sh)";
}
