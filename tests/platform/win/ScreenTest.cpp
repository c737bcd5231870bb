// Monitors: the default screen, a settable list, metrics and the monitor look-ups.
#include "tests/platform/win/WindowTestSupport.h"

namespace {

using ScreenTest = wintest::WindowFixture;

TEST_F(ScreenTest, ByDefaultOneFullHdMonitorAtTheOrigin) {
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
  CRect work;
  // Without a task bar the work area is the whole screen.
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work, CRect(0, 0, 1920, 1080));
  CRect desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(desktop, CRect(0, 0, 1920, 1080));
}

class TwoMonitors : public ScreenTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests below can rely on
  // having both monitors.
  void SetUp() override {
    ScreenTest::SetUp();
    // The main monitor first; the second sits left of it and lower, with a task bar.
    ASSERT_TRUE(
        winplat::test::SetMonitors({{CRect(0, 0, 1920, 1080), CRect()},
                                    {CRect(-1280, 200, 0, 1224), CRect(-1280, 200, 0, 1184)}}));
  }
};

TEST_F(TwoMonitors, MetricsCoverTheVirtualDesktop) {
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
  EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
  // The virtual desktop is the box around both monitors: 1920 - (-1280) = 3200 wide and, from the
  // main monitor's top at 0 to the second one's bottom, 1224 high. SM_CXSCREEN still means the
  // main monitor alone.
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1224);
}

TEST_F(TwoMonitors, LookUpsFindTheMonitorOrTheDefaultAsked) {
  // The second monitor begins at y = 200, so (-10, 100) is on neither. (-500, 150) is 50 above the
  // second but 500 left of the main one, which makes the second the nearest.
  struct Probe {
    CPoint at;
    DWORD flags;
    int monitor;  // -1: null
  } probes[] = {
      {CPoint(10, 10), MONITOR_DEFAULTTONULL, 0},
      {CPoint(-10, 1000), MONITOR_DEFAULTTONULL, 1},
      {CPoint(-10, 100), MONITOR_DEFAULTTONULL, -1},
      {CPoint(-10, 100), MONITOR_DEFAULTTOPRIMARY, 0},
      {CPoint(-500, 150), MONITOR_DEFAULTTONEAREST, 1},
      {CPoint(5000, 5000), MONITOR_DEFAULTTONEAREST, 0},
  };
  HMONITOR handles[2] = {MonitorFromPoint(CPoint(1, 1), MONITOR_DEFAULTTONULL),
                         MonitorFromPoint(CPoint(-1, 300), MONITOR_DEFAULTTONULL)};
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
    EXPECT_EQ(MonitorFromPoint(p.at, p.flags), p.monitor < 0 ? nullptr : handles[p.monitor]);
  }
  // 1000 of its 1100 columns lie on the second monitor, and the larger share decides.
  CRect mostlyLeft(-1000, 300, 100, 400);
  EXPECT_EQ(MonitorFromRect(&mostlyLeft, MONITOR_DEFAULTTONULL), handles[1]);

  MONITORINFOEX info{};
  // cbSize tells the call which structure it was given. The size of the extended one is needed for
  // szDevice to be filled in.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfo(handles[1], &info));
  EXPECT_EQ(CRect(info.rcMonitor), CRect(-1280, 200, 0, 1224));
  EXPECT_EQ(CRect(info.rcWork), CRect(-1280, 200, 0, 1184));
  EXPECT_EQ(info.dwFlags, 0u);
  EXPECT_STREQ(info.szDevice, "\\\\.\\DISPLAY2");
  MONITORINFO main{};
  main.cbSize = sizeof(main);
  ASSERT_TRUE(GetMonitorInfo(handles[0], &main));
  EXPECT_EQ(main.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  // A size that matches neither structure is refused, even for a valid handle.
  main.cbSize = 3;
  EXPECT_FALSE(GetMonitorInfo(handles[0], &main));
}

TEST_F(TwoMonitors, AWindowBelongsToTheMonitorItMostlyCovers) {
  wintest::RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(-600, 300, 100, 700)));
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST), &info));
  EXPECT_EQ(info.rcMonitor.left, -1280);
  // Maximizing fills the work area of the monitor the window is mostly on, so the bottom is 1184
  // and not 1224.
  wnd.ShowWindow(SW_SHOWMAXIMIZED);
  CRect r;
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(-1280, 200, 0, 1184));
  wnd.ShowWindow(SW_RESTORE);
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(-600, 300, 100, 700));
}

BOOL CALLBACK Collect(HMONITOR, HDC, LPRECT rect, LPARAM param) {
  // The vector travels through the LPARAM. Returning TRUE keeps the enumeration going.
  reinterpret_cast<std::vector<CRect>*>(param)->push_back(*rect);
  return TRUE;
}

TEST_F(TwoMonitors, EnumerationGoesMainFirstAndClips) {
  std::vector<CRect> seen;
  EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<CRect>{CRect(0, 0, 1920, 1080), CRect(-1280, 200, 0, 1224)}));
  seen.clear();
  // With a clip the callback gets each monitor's share of it: the main one gives (0, 0, 100, 300),
  // and the second, which starts at y = 200, gives (-100, 200, 0, 300).
  CRect clip(-100, 0, 100, 300);
  EnumDisplayMonitors(nullptr, &clip, &Collect, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<CRect>{CRect(0, 0, 100, 300), CRect(-100, 200, 0, 300)}));
}

TEST_F(TwoMonitors, HandlesOfAnEarlierListAreRefusedAndBadListsChangeNothing) {
  HMONITOR old = MonitorFromPoint(CPoint(1, 1), MONITOR_DEFAULTTONULL);
  // Both an empty list and a monitor without area are refused, and the two monitors set before
  // stay in force.
  EXPECT_FALSE(winplat::test::SetMonitors({}));
  EXPECT_FALSE(winplat::test::SetMonitors({{CRect(0, 0, 0, 0), CRect()}}));
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  // A main monitor exists after the reset too, but the handle taken from the earlier list must not
  // stand for it.
  winplat::test::ResetMonitors();
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  EXPECT_FALSE(GetMonitorInfo(old, &info));
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
}

}  // namespace
