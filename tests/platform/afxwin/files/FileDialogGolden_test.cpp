// The open dialog on a small fixed folder, rendered headless against a
// reference PNG (golden/open_dialog.png). Rebaseline on purpose with
//   tests/platform/afxwin/files/rebaseline.sh [build dir]
#include "FileDialogTestSupport.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A local time, so that the dates drawn do not depend on the time zone.
timespec LocalTime(int year, int month, int day, int hour, int minute)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return timespec{std::mktime(&tm), 0};
}

void Stamp(const std::string& path, const timespec& when)
{
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST_F(FileDialogTest, OpenDialogOnAFixtureFolderMatchesItsReference)
{
    // golden/ Archive/ Projects/ contacts.csv (2,345 bytes) list.txt (12)
    //         subscribers-2024.txt (1,234,567) a.pdf (0)
    const std::string root = Narrow(m_root) + "/golden";
    ASSERT_EQ(::mkdir(root.c_str(), 0700), 0);
    struct File {
        const char* name;
        off_t size;
        timespec when;
    };
    const File files[] = {
        {"contacts.csv", 2345, LocalTime(2024, 3, 5, 14, 30)},
        {"list.txt", 12, LocalTime(2023, 11, 20, 9, 5)},
        {"subscribers-2024.txt", 1234567, LocalTime(2024, 1, 2, 23, 59)},
        {"a.pdf", 0, LocalTime(2022, 7, 14, 8, 0)},
    };
    for (const File& f : files) {
        const std::string path = root + "/" + f.name;
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, f.size), 0);
        ::close(fd);
        Stamp(path, f.when);
    }
    for (const char* folder : {"Archive", "Projects"}) {
        ASSERT_EQ(::mkdir((root + "/" + folder).c_str(), 0700), 0);
        Stamp(root + "/" + folder, LocalTime(2024, 2, 29, 12, 0));
    }

    const std::wstring wroot = Wide(root);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    L"Email files(*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;)|*.txt;*.csv;*.xls;*.xlsx;*.doc;*.docx;|", &m_owner);
    dlg.m_ofn.lpstrInitialDir = wroot.c_str();
    m_owner.Play({[&](HWND hDlg) {
        ClickItem(hDlg, L"list.txt");
        ::SetFocus(::GetDlgItem(hDlg, AFX_IDC_FILE_LIST));
    },
                  [&](HWND hDlg) {
                      ::UpdateWindow(hDlg);
                      CBackBuffer shot;
                      ASSERT_TRUE(PlatformCaptureWindow(hDlg, shot));
                      // The folder line shows the temporary folder's name: left out.
                      RECT rc{};
                      ::GetWindowRect(::GetDlgItem(hDlg, AFX_IDC_FILE_FOLDER), &rc);
                      RECT rcWnd{};
                      ::GetWindowRect(hDlg, &rcWnd);
                      rc = RECT{rc.left - rcWnd.left, rc.top - rcWnd.top, rc.right - rcWnd.left, rc.bottom - rcWnd.top};
                      shot.Fill(rc, 0xFF808080u);
                      const std::filesystem::path golden = std::filesystem::path(LUMBR_TEST_DIR) / "golden" / "open_dialog.png";
                      if (std::getenv("LUMBR_REBASELINE")) {
                          std::filesystem::create_directories(golden.parent_path());
                          EXPECT_TRUE(PlatformWritePng(shot, golden.string()));
                      } else {
                          CBackBuffer ref;
                          ASSERT_TRUE(PlatformReadPng(golden.string(), ref)) << "missing reference " << golden;
                          ASSERT_EQ(ref.Width(), shot.Width());
                          ASSERT_EQ(ref.Height(), shot.Height());
                          int bad = 0, firstX = -1, firstY = -1;
                          for (int y = 0; y < shot.Height(); ++y)
                              for (int x = 0; x < shot.Width(); ++x) {
                                  const std::uint32_t a = shot.GetPixel(x, y), b = ref.GetPixel(x, y);
                                  int diff = 0;
                                  for (int s = 0; s < 24; s += 8)
                                      diff = std::max(diff, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
                                  if (diff > 8 && bad++ == 0) {
                                      firstX = x;
                                      firstY = y;
                                  }
                              }
                          if (bad) {
                              const auto out = std::filesystem::temp_directory_path() / "open_dialog_actual.png";
                              PlatformWritePng(shot, out.string());
                              ADD_FAILURE() << bad << " pixels differ, the first at (" << firstX << ", " << firstY << "); the render is in "
                                            << out;
                          }
                      }
                      // The list as a user reads it: folders, then the files the filter lets through.
                      EXPECT_EQ(ListItems(hDlg), (Items{L"Archive", L"Projects", L"contacts.csv", L"list.txt", L"subscribers-2024.txt"}));
                      Key(VK_RETURN);
                  }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.GetPathName().GetString(), (wroot + L"/list.txt").c_str());
}

} // namespace
