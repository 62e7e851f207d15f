// Gallery costs: a gallery of 2,000 items (48 x 48, 12 groups) in a ribbon
// panel, its in-ribbon relayout, its popup's opening (laid out and painted),
// a wheel step in the popup, the popup's paint beside the same icons copied
// straight with Cairo, and windows and GDI objects over popup cycles.
#include "RibbonBench.h"

#include "VizoBitmapColorOps.h"
#include "VizoFrameWnd.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCategory.h"
#include "VizoRibbonPaletteButton.h"
#include "VizoRibbonPaletteIcon.h"
#include "VizoRibbonPanel.h"
#include "VizoRibbonPanelMenu.h"
#include "VizoScanliner.h"
#include "VizoToolBarImages.h"

#include "DC.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Measures a large gallery in the ribbon and in its popup, and checks that popup cycles leave
// nothing behind. The section first fills an image list with generated strips, hands it to the
// gallery, adds groups and icons, and lays out the ribbon. It then times relayouts, popup
// openings, wheel steps and paints in that order on the same gallery. The cells visible in the
// last popup go to a plain Cairo loop, whose median is the yardstick for the popup's paint. Window
// and GDI counts taken before, after the first cycle and at the end decide whether the run fails.
constexpr int kGalleryBenchIcon = 48;
constexpr UINT kGalleryBenchId = 9100;

// Strips of up to 100 images each (adding images one by one copies the
// growing list each time).
void GalleryBenchImages(CVizoToolBarImages& list, int nCount)
{
    // The size is set before any strip is added, because it tells how many images a strip holds: a
    // bitmap 4800 px wide stands for 100 of them.
    list.SetImageSize(CSize(kGalleryBenchIcon, kGalleryBenchIcon));
    // 1,000 images take ten strips; 60 take one strip of 60, which is 2880 px wide.
    for (int nFirst = 0; nFirst < nCount; nFirst += 100) { // strips of 100
        const int nInStrip = std::min(100, nCount - nFirst);
        const int cx = kGalleryBenchIcon * nInStrip;
        void* bits = nullptr;
        HBITMAP strip = VIZOCreateDib(cx, -kGalleryBenchIcon, 32, &bits);
        if (strip == nullptr)
            ribbon_bench::Fail("gallery", "no image strip");
        CVizoScanliner scan(strip);
        for (int y = 0; y < kGalleryBenchIcon; ++y)
            for (int x = 0; x < cx; ++x) {
                // The image's number in the whole list, not in its strip: in the second strip, x =
                // 4799 gives 100 + 99 = 199.
                const int n = nFirst + x / kGalleryBenchIcon;
                BYTE* p = scan.Row(y) + x * 4;
                // The casts keep the low eight bits, so large numbers wrap: for image 9 the third
                // byte is 261 - 256 = 5. The fourth byte, the alpha, is full throughout, so the
                // images are opaque.
                p[0] = static_cast<BYTE>(n * 7 + x);
                p[1] = static_cast<BYTE>(n * 13 + y);
                p[2] = static_cast<BYTE>(n * 29);
                p[3] = 255;
            }
        list.AddImage(strip, TRUE);
        ::DeleteObject(strip);
    }
    // Catches a strip that was refused or cut up differently, which would leave items drawing
    // images that do not exist.
    if (list.GetCount() != nCount)
        ribbon_bench::Fail("gallery", "the image strip has the wrong count");
}

// The same icons copied straight with Cairo: a fill of the area, then each
// visible icon from one strip surface into its cell.
double GalleryBenchCairo(const std::vector<CRect>& cells, CSize sizeArea, int nRuns)
{
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sizeArea.cx, sizeArea.cy);
    const int nStrip = static_cast<int>(cells.size());
    // One image per cell; with no cells the strip still gets the width of one image.
    cairo_surface_t* strip =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kGalleryBenchIcon * std::max(1, nStrip), kGalleryBenchIcon);
    cairo_t* cs = cairo_create(strip);
    cairo_set_source_rgba(cs, 0.2, 0.4, 0.8, 1.0);
    cairo_paint(cs);
    cairo_destroy(cs);
    std::vector<double> times;
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = bench::Clock::now();
        cairo_t* cr = cairo_create(target);
        cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
        cairo_paint(cr);
        for (int i = 0; i < nStrip; ++i) {
            const CRect& c = cells[static_cast<size_t>(i)];
            // Save and restore confine the clip to one icon. Without them the clips would
            // intersect, and after the first icon nearly nothing would be drawn.
            cairo_save(cr);
            cairo_rectangle(cr, c.left + 4, c.top + 4, kGalleryBenchIcon, kGalleryBenchIcon);
            cairo_clip(cr);
            // Shifts the strip so that image i lands in the cell: for i = 3 the strip starts 144
            // px left of the icon's box, and the clip hides the neighbours.
            cairo_set_source_surface(cr, strip, c.left + 4 - kGalleryBenchIcon * i, c.top + 4);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        // Inside the sample, so that drawing Cairo may have put off is counted too.
        cairo_surface_flush(target);
        times.push_back(bench::MsSince(t0));
    }
    cairo_surface_destroy(strip);
    cairo_surface_destroy(target);
    return bench::Median(times);
}

// Counts top-level windows and, through EnumChildWindows, their descendants at every depth. Both
// callbacks add to the one counter passed by address in the LPARAM and return TRUE, since FALSE
// would end the enumeration early. Popups are top-level windows, so counting the frame's children
// alone would miss them.
DWORD GalleryBenchWindows()
{
    DWORD n = 0;
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            ++*reinterpret_cast<DWORD*>(lParam);
            ::EnumChildWindows(
                hWnd,
                [](HWND, LPARAM l) -> BOOL {
                    ++*reinterpret_cast<DWORD*>(l);
                    return TRUE;
                },
                lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

} // namespace

RIBBON_BENCH_SECTION(gallery)
{
    const int nItems = ctx.Scale(2000, 60);
    const int nRuns = ctx.Scale(30, 2);
    const int nGroups = 12;

    auto* pFrame = new CVizoFrameWnd; // deletes itself with its window
    if (!pFrame->Create(nullptr, L"Gallery", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 700)))
        ribbon_bench::Fail("gallery", "no frame");
    auto* pBar = new CVizoRibbonBar;
    if (!pBar->Create(pFrame))
        ribbon_bench::Fail("gallery", "no ribbon");
    pFrame->AddControlBar(pBar);
    CVizoRibbonCategory* pCategory = pBar->AddCategory(L"&Home");
    CVizoRibbonPanel* pPanel = pCategory->AddPanel(L"Styles");
    auto* pGallery = new CVizoRibbonPaletteButton(kGalleryBenchId, L"Styles", -1, -1);
    // One strip holds at most 65535 / 48 images: the items share 1,000
    // images, each item drawing image (index % 1000).
    const int nImages = std::min(nItems, 1000);
    {
        CVizoToolBarImages images;
        GalleryBenchImages(images, nImages);
        pGallery->SetPalette(images);
    }
    pGallery->m_nIcons = 0;
    for (int g = 0; g < nGroups; ++g) {
        CString strName;
        strName.Format(L"Group %d", g + 1);
        // Spreads the remainder over the first groups so that the sizes add up to nItems: 2000 /
        // 12 is 166 with 8 left over, so eight groups get 167 and four get 166.
        pGallery->AddGroup(strName, nItems / nGroups + (g < nItems % nGroups ? 1 : 0));
    }
    // Comes after the groups and before the loop below, which fetches an icon for each index up to
    // nItems.
    pGallery->CreateIcons();
    // With 2,000 items, item 1500 shares image 500; with 60 items each has an image of its own.
    for (int i = 0; i < nItems; ++i)
        pGallery->GetItemIcon(i)->SetImageIndex(i % nImages);
    pPanel->Add(pGallery);
    pFrame->RecalcLayout();
    pBar->ForceRecalcLayout(TRUE);
    bench::Pump();
    // The relayout figures below mean the grid placed in the ribbon. In button mode or with no
    // columns they would time something else.
    if (pGallery->IsButtonMode() || pGallery->GetColumnsShown() == 0)
        ribbon_bench::Fail("gallery", "the gallery is not shown in place");

    // In-ribbon relayout: the size query and the placing of the grid.
    std::vector<double> times;
    {
        CClientDC dc(pBar);
        // Kept from the real layout and put back in each run, so every sample places the grid in
        // the same rectangle, whatever the size query did in between.
        const CRect rect = pGallery->GetRect();
        for (int r = 0; r < nRuns; ++r) {
            const auto t0 = bench::Clock::now();
            pGallery->SetInitialMode();
            pGallery->GetRegularSize(&dc);
            pGallery->m_rect = rect;
            pGallery->OnAfterChangeRect(&dc);
            times.push_back(bench::MsSince(t0));
        }
    }
    ribbon_bench::Report("gallery", "in-ribbon relayout", bench::Median(times), "ms", 1);
    times.clear();
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = bench::Clock::now();
        pBar->ForceRecalcLayout(TRUE);
        times.push_back(bench::MsSince(t0));
    }
    ribbon_bench::Report("gallery", "whole ribbon relayout (for scale)", bench::Median(times), "ms");

    // Popup open: created, laid out and painted.
    auto openPopup = [&]() -> CVizoRibbonPanelMenu* {
        pGallery->OnShowPopupMenu();
        auto* pPopup = DYNAMIC_DOWNCAST(CVizoRibbonPanelMenu, pGallery->GetGalleryPopup());
        if (pPopup == nullptr)
            ribbon_bench::Fail("gallery", "the popup did not open");
        // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN takes in the menu bar
        // inside the popup; otherwise the paint would fall outside the caller's sample.
        pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return pPopup;
    };
    const DWORD nGdiBefore = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    const DWORD nWindowsBefore = GalleryBenchWindows();
    times.clear();
    DWORD nGdiFirst = 0;
    DWORD nWindowsFirst = 0;
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = bench::Clock::now();
        CVizoRibbonPanelMenu* pPopup = openPopup();
        times.push_back(bench::MsSince(t0));
        // Closing and pumping come after the sample and before the next opening, so each run
        // starts without a popup.
        pPopup->SendMessage(WM_CLOSE);
        bench::Pump();
        // The counts after one cycle are the baseline of the final check, so objects that the
        // first popup creates once and keeps do not count as growth.
        if (r == 0) {
            nGdiFirst = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
            nWindowsFirst = GalleryBenchWindows();
        }
    }
    ribbon_bench::Report("gallery", "popup open (2,000 items, painted)", bench::Median(times), "ms", 30);

    // Wheel steps in the open popup and its paint beside Cairo.
    CVizoRibbonPanelMenu* pPopup = openPopup();
    CVizoRibbonPanelMenuBar& bar = pPopup->GetRibbonMenuBar();
    CRect rectClient;
    bar.GetClientRect(rectClient);
    CPoint ptWheel = rectClient.CenterPoint();
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages, so the client
    // centre is converted.
    bar.ClientToScreen(&ptWheel);
    times.clear();
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = bench::Clock::now();
        // The high word is the signed distance: -120 is passed as the word 65416. A negative value
        // turns the wheel towards the user, which scrolls down.
        bar.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(ptWheel.x, ptWheel.y));
        // Paints what the step invalidated at once, so a sample holds both the scroll and its
        // repaint.
        bar.UpdateWindow();
        times.push_back(bench::MsSince(t0));
    }
    ribbon_bench::Report("gallery", "wheel step in the popup", bench::Median(times), "ms", 4);
    // The smoke run's few items fit the popup: nothing to scroll there.
    if (!ctx.smoke && (bar.GetPanel() == nullptr || bar.GetPanel()->GetFirstVisibleIndex() <= 0))
        ribbon_bench::Fail("gallery", "the wheel did not scroll the popup");

    times.clear();
    for (int r = 0; r < nRuns; ++r) {
        const auto t0 = bench::Clock::now();
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        times.push_back(bench::MsSince(t0));
    }
    const double dblPaint = bench::Median(times);
    std::vector<CRect> cells;
    CVizoRibbonPanel* pPopupPanel = bar.GetPanel();
    for (int i = 0; i < pPopupPanel->GetCount(); ++i) {
        CVizoBaseRibbonElement* p = pPopupPanel->GetElement(i);
        CRect rectInter;
        // Elements other than icons are passed over, as are icons scrolled out of view. An icon
        // cut by the edge keeps its full rectangle, and the Cairo surface, being as large as the
        // client area, cuts it likewise.
        if (p->IsKindOf(RUNTIME_CLASS(CVizoRibbonPaletteIcon)) && rectInter.IntersectRect(p->GetRect(), rectClient))
            cells.push_back(p->GetRect());
    }
    const double dblCairo = GalleryBenchCairo(cells, rectClient.Size(), nRuns);
    ribbon_bench::Report("gallery", "popup paint", dblPaint, "ms");
    ribbon_bench::Report("gallery", "same icons straight with Cairo", dblCairo, "ms");
    ribbon_bench::Report("gallery", "popup paint / Cairo", dblCairo > 0 ? dblPaint / dblCairo : 0, "x", 2);
    pPopup->SendMessage(WM_CLOSE);
    bench::Pump();

    const DWORD nGdiAfter = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
    const DWORD nWindowsAfter = GalleryBenchWindows();
    std::printf("%-14s %-44s %u / %u / %u\n", "gallery", "GDI objects: before, after one, after all", static_cast<unsigned>(nGdiBefore),
                static_cast<unsigned>(nGdiFirst), static_cast<unsigned>(nGdiAfter));
    std::printf("%-14s %-44s %u / %u / %u\n", "gallery", "windows: before, after one, after all", static_cast<unsigned>(nWindowsBefore),
                static_cast<unsigned>(nWindowsFirst), static_cast<unsigned>(nWindowsAfter));
    // Only growth over the first cycle fails: 103 objects after one cycle and 103 or fewer at the
    // end pass, 104 do not. The popup used for the wheel and paint figures counts as one more
    // cycle.
    if (nGdiAfter > nGdiFirst || nWindowsAfter > nWindowsFirst)
        ribbon_bench::Fail("gallery", "popup cycles leave windows or GDI objects behind");

    pFrame->DestroyWindow();
    delete pBar; // its window went with the frame
    bench::Pump();
}
