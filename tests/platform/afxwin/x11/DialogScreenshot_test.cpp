// The options dialog on an X server: the screenshot shows the dialog face
// with the controls drawn on it (edges and text darker than the face).
#include "AfxWin.h"
#include "AfxWinTestIds.h"
#include "WindowSystem.h"
#include "X11Backend.h"
#include "XvfbServer.h"

#include "LumbrResources_afxwintest.h"
#include "Resources.h"

#include <gtest/gtest.h>

namespace {

int Luma(std::uint32_t rgb)
{
    return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
}

TEST(DialogScreenshotTest, TheOpenDialogShowsItsControls)
{
    CXvfbServer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not available";
    ASSERT_TRUE(PlatformSetWindowBackend(CreateX11Backend(server.Display().c_str())));
    LumbrResources_afxwintest();
    AfxSetLoadStringHook(&PlatformLoadStringFromChain);

    CDialog dlg(IDD_OPTIONS);
    ASSERT_TRUE(dlg.Create(IDD_OPTIONS));
    dlg.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    dlg.UpdateWindow();
    for (int i = 0; i < 20; ++i) {
        PlatformPumpMessages();
        X11BackendSync(*PlatformGetWindowBackend());
    }

    XWD_IMAGE shot;
    std::string error;
    ASSERT_TRUE(CaptureScreen(server.Display(), shot, error)) << error;
    // Inside each control's rectangle something darker than the face is drawn
    // (borders, text); between the controls the face colour shows.
    const std::uint32_t face = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    const std::uint32_t faceRgb = ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
    CRect rcClient;
    dlg.GetClientRect(&rcClient);
    dlg.ClientToScreen(&rcClient);
    EXPECT_EQ(shot.At(rcClient.right - 3, rcClient.top + 3), faceRgb);
    for (int nID : {IDC_OPT_NAME, IDC_OPT_KIND, IDC_OPT_LIST, IDC_OPT_BOLD, IDOK, IDCANCEL}) {
        CRect rc;
        dlg.GetDlgItem(nID)->GetWindowRect(&rc);
        int nDark = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (Luma(shot.At(x, y)) < Luma(faceRgb) - 60)
                    ++nDark;
        EXPECT_GT(nDark, 0) << "control " << nID << " shows nothing";
    }
    dlg.DestroyWindow();
}

} // namespace
