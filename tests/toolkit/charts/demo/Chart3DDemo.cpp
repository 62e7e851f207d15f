// The 3D box, a polar grid, a ternary grid and, below, a 3D column chart and
// a surface on a real display: `chart3d_demo [--display :N]`. Dragging with
// the left button over the box, the column chart or the surface turns it (one
// degree per pixel, both ways); every turn prints "rotation X Y" and the walls
// hidden, R resets the views. O draws the box and the column chart with the
// OpenGL engine (window mode; M: memory mode), S with the software engine;
// each prints "engine <type> <window mode>" for both. I bands the column
// chart's value axis on the walls (and takes the bands off again). Prints
// "ready" once shown.
#include "../Chart3DScenes.h"
#include "../ChartGridScenes.h"
#include "../../../support/X11Demo.h"
#include "VizoChartAxis.h"
#include "VizoGraphicsStartUp.h"
#include "VizoToolkitStartUp.h"
#include "WindowSystem.h"

#include "AfxWin.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

// Shows five 3D and grid scenes in one window, laid out in square tiles: box, polar and ternary
// grids in the top row, the column chart two tiles wide and the surface below. The frame owns the
// three charts that can turn, and one pointer names the view the mouse last picked. Mouse and key
// messages change a chart's state, print it and invalidate the window; the next paint then draws
// everything again. The display must be open and the toolkit started before the frame is created.
constexpr int kTile = 320;

class CChartDemoFrame : public CFrameWnd {
public:
    CChartDemoFrame() { Reset(); }
    // Runs from the constructor and again on R, so it has to set up everything a view needs rather
    // than rely on earlier state. The box's mouse rotation flags are the model the other two
    // charts copy.
    void Reset()
    {
        chart_scenes::SetUpBox(m_box, 15, 15);
        CVizoChartDiagram3D* pView = m_box.GetDiagram3D();
        pView->m_nMouseRotation = CVizoChartDiagram3D::RotateHorizontal | CVizoChartDiagram3D::RotateVertical;
        chart3d_scenes::Fill(m_columns, ChartCategoryColumn3D, 3, 6);
        m_columns.EnableImageCache(FALSE);
        m_columns.GetDiagram3D()->SetRotation(15, 15, 0.5);
        m_columns.GetDiagram3D()->m_nMouseRotation = pView->m_nMouseRotation;
        chart3d_scenes::FillSurface(m_surface, 20, 24);
        m_surface.EnableImageCache(FALSE);
        m_surface.GetDiagram3D()->SetRotation(15, 15, 0.5);
        m_surface.GetDiagram3D()->m_nMouseRotation = pView->m_nMouseRotation;
        // Names beside the box's edges, turned with them.
        for (CVizoChartVisualObject* pChart : {&m_columns, &m_surface})
            for (auto [id, name] : {std::pair{2, L"Month"}, std::pair{0, L"Amount"}, std::pair{4, L"Series"}})
                if (CVizoChartAxis* pAxis = pChart->GetChartAxis(id)) {
                    pAxis->m_bShowName = TRUE;
                    pAxis->m_strName = name;
                }
        // With no view picked, PrintView and the mouse handling fall back to the box.
        m_pDragged = nullptr;
    }
    // Reports the picked view, or the box if there is none. The X angle is printed less 90, so a
    // stored 105 shows as 15; the indices of the hidden walls follow on the same line.
    void PrintView()
    {
        const CVizoChartDiagram3D* pView = m_pDragged != nullptr ? m_pDragged : m_box.GetDiagram3D();
        std::printf("rotation %.0f %.0f hidden", pView->GetXRotation() - 90, pView->GetYRotation());
        for (int w = 0; w < CVizoChartDiagram3D::WallCount; ++w)
            if (!pView->IsWallVisible(w)) std::printf(" %d", w);
        std::printf("\n");
        // Output to a pipe is buffered, so each report is flushed for a reader that waits on it.
        std::fflush(stdout);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        CVizoChartDiagram3D* pView = m_pDragged != nullptr ? m_pDragged : m_box.GetDiagram3D();
        // The casts to short keep the sign. During a captured drag the pointer can leave the
        // window, and an x of -5 would otherwise read as 65531.
        const CVizoPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        switch (message) {
        case WM_PAINT: {
            // Constructed before any early return, because CPaintDC validates the window; without
            // that, WM_PAINT would keep coming back. It also outlives the graphics manager bound
            // to it, which is declared later and so destroyed first.
            CPaintDC dc(this);
            CRect rc;
            GetClientRect(rc);
            std::unique_ptr<CVizoGraphicsManager> gm(CVizoGraphicsManager::CreateInstance(CVizoGraphicsManager::KindD2D, TRUE));
            if (!gm) return 0;
            gm->BindDC(&dc, TRUE);
            if (!gm->BeginDraw()) return 0;
            gm->Clear(CVizoColor(1, 1, 1, 1));
            chart_scenes::DrawBox(*gm, m_box, CVizoRect(0, 0, kTile, kTile));
            chart_scenes::DrawPolar(*gm, CVizoRect(kTile, 0, 2 * kTile, kTile));
            chart_scenes::DrawTernary(*gm, CVizoRect(2 * kTile, 0, 3 * kTile, kTile));
            // The rectangles are set at each paint from the tile size alone, so they must agree
            // with the hit test in WM_LBUTTONDOWN.
            m_columns.SetRect(CVizoRect(0, kTile, 2 * kTile, 2 * kTile));
            m_columns.SetDirty(TRUE, FALSE);
            m_columns.OnDraw(gm.get(), CVizoRect(), 1);
            m_surface.SetRect(CVizoRect(2 * kTile, kTile, 3 * kTile, 2 * kTile));
            m_surface.SetDirty(TRUE, FALSE);
            m_surface.OnDraw(gm.get(), CVizoRect(), 1);
            gm->EndDraw();
            return 0;
        }
        case WM_LBUTTONDOWN:
            // With 320-pixel tiles, (700, 400) picks the surface, (100, 400) the columns and (100,
            // 100) the box. A press at (400, 100) falls on the polar grid and picks nothing. The
            // choice outlasts the button release, so later reports still concern the view last
            // turned.
            m_pDragged = pt.y >= kTile ? (pt.x < 2 * kTile ? m_columns.GetDiagram3D() : m_surface.GetDiagram3D())
                                       : pt.x < kTile ? m_box.GetDiagram3D() : nullptr;
            if (m_pDragged != nullptr) {
                // Capture keeps moves and the release coming to this window when the pointer
                // leaves it; without it a drag could stay unfinished.
                SetCapture();
                m_pDragged->BeginMouseRotation(pt);
            }
            return 0;
        case WM_MOUSEMOVE:
            // Plain moves with no drag under way neither print nor repaint.
            if (pView->IsMouseRotating()) {
                pView->OnMouseRotation(pt);
                PrintView();
                Invalidate(FALSE);
            }
            return 0;
        case WM_LBUTTONUP:
            if (pView->IsMouseRotating()) {
                // The release point is applied before the rotation ends, so the last stretch of
                // the drag counts.
                pView->OnMouseRotation(pt);
                pView->EndMouseRotation();
                ReleaseCapture();
                Invalidate(FALSE);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == 'R') {
                Reset();
                PrintView();
                Invalidate(FALSE);
            } else if (wParam == 'I') {
                CVizoChartAxis* pY = m_columns.GetChartAxis(0);
                pY->m_bInterlace = !pY->m_bInterlace;
                std::printf("interlace %d\n", pY->m_bInterlace);
                std::fflush(stdout);
                Invalidate(FALSE);
            } else if (wParam == 'O' || wParam == 'M' || wParam == 'S') {
                for (CVizoChartVisualObject* pChart : {&m_box, &m_columns}) {
                    CVizoChartDiagram3D* pDiagram = pChart->GetDiagram3D();
                    // Just O passes window mode as true; M asks for OpenGL without it and S for
                    // the software engine. The surface keeps the engine it has.
                    pDiagram->SetEngine(wParam == 'S' ? CVizoEngine3D::RenderingSoftware : CVizoEngine3D::RenderingOpenGL, wParam == 'O');
                    // Read back from the diagram, so the line shows the engine in place rather
                    // than the one requested.
                    std::printf("engine %d %d\n", pDiagram->GetEngine()->GetRenderingType(), pDiagram->GetEngine()->GetWindowMode());
                }
                std::fflush(stdout);
                Invalidate(FALSE);
            }
            return 0;
        default: break;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }

private:
    CVizoChartVisualObject m_box;
    CVizoChartVisualObject m_columns;
    CVizoChartVisualObject m_surface;
    CVizoChartDiagram3D* m_pDragged = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    if (!OpenDemoDisplay(argc, argv)) return 1;
    VIZOToolkitStartUp();
    VIZOGraphicsStartUp();
    CWinApp app(L"Lumbr");
    app.InitApplication();
    auto* pFrame = new CChartDemoFrame;
    if (!pFrame->Create(nullptr, L"Lumbr chart 3D", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 3 * kTile + 20, 2 * kTile + 60))) return 1;
    app.m_pMainWnd = pFrame;
    pFrame->PrintView();
    std::printf("ready\n");
    std::fflush(stdout);
    // The handle is kept apart because an MFC frame deletes itself once its window is destroyed,
    // so the loop must not go through pFrame.
    const HWND hFrame = pFrame->GetSafeHwnd();
    MSG msg;
    // Ends when the frame's window is gone, and also on WM_QUIT, where GetMessageW gives 0, or on
    // an error, where it gives -1.
    while (::IsWindow(hFrame) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
