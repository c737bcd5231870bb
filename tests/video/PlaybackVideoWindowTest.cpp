// The playback video window: its resource file by name, the picture and the tool bar following
// the video-opened flag, its tool-bar clicks, the shown-page report, and the bars it shares with
// the live window.
#include <gtest/gtest.h>

#include "tests/video/VideoWindowTestSupport.h"
#include "video/IVideoBixEx.h"
#include "video/UserVideoWindowPlayback.h"

namespace vwtest {
namespace {

constexpr int kVisible = Visibility_Visible;
constexpr int kCollapsed = Visibility_Collapsed;

// Keeps the shown-page reports in the order they arrive, as pairs of window id and shown flag.
// Scale calls are answered with 1 and not recorded.
class ScaleSink : public IVideoBixEx {
 public:
  int SetScalePara(int, int, int, int, int) override { return 1; }
  int SetShownOnPage(int window, int shown) override {
    calls.emplace_back(window, shown);
    return 0;
  }
  std::vector<std::pair<int, int>> calls;
};

class PlaybackWindowTest : public VideoWindowFixture {
 protected:
  // Returns null when the window could not be made, so each test asserts on the result before
  // using it. Only the width varies, because the bars depend on it; the height stays 480.
  IVideoWindow* MakePlayback(int id = 0, int width = 640, const char* name = "") {
    IVideoWindow* window = MakeWindow("UserVideoWindowPlayback", name);
    if (window) Place(window, id, width, 480);
    return window;
  }
};

TEST_F(PlaybackWindowTest, LoadsTheResourceFileItsNameGives) {
  struct Case {
    const char* name;
    const char* file;
  };
  // The name goes between "UserControl_" and ".xaml". An empty name is therefore no error: it
  // selects "UserControl_.xaml".
  const Case cases[] = {{"", "UserControl_.xaml"},
                        {"UserVideoWindowPlayback", "UserControl_UserVideoWindowPlayback.xaml"}};
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    IVideoWindow* window = MakePlayback(id++, 640, c.name);
    ASSERT_NE(window, nullptr) << CThemeManager::GetThemeManger()->GetLastErrorText().GetString();
    EXPECT_STREQ(dynamic_cast<IThemeControlUser*>(window)->GetConfigSource().GetString(), c.file);
    for (const char* part :
         {"Title", "VideoTitleBar", "VideoToolBar", "VideoToolBar_Zoom", "VideoToolBar_Mosaics",
          "InfoBar", "QxVideoWindowMid", "UserVideoTitleInfo"})
      EXPECT_NE(Element(window, part), nullptr) << part;
    EXPECT_NE(window->GetVideoWindowMid(), nullptr);
  }
  // Created directly instead of through MakePlayback, because loading is meant to fail here: a
  // name without a resource file makes CreateVideoControl return 0. The object was not made by the
  // fixture's helper, so the test releases it itself.
  IDVRObject* object = CreateDVRObject("UserVideoWindowPlayback", nullptr, 0);
  auto* missing = dynamic_cast<IVideoWindow*>(object);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->CreateVideoControl(m_Host.get(), "NoSuchWindow"), 0);
  object->Release();
}

TEST_F(PlaybackWindowTest, VideoOpenedFlagShowsThePictureAndEnablesTheToolBar) {
  IVideoWindow* window = MakePlayback();
  ASSERT_NE(window, nullptr);
  CWnd* picture = window->GetHostWnd();
  ASSERT_NE(picture, nullptr);
  auto* zoom = Find<IThemeElement>(window, "VideoToolBar_Zoom");
  auto* mosaics = Find<IThemeElement>(window, "VideoToolBar_Mosaics");
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(mosaics, nullptr);

  // The flag is cleared explicitly first, so the checks do not depend on the state a new window
  // starts in.
  window->SetVideoOpened(0);
  EXPECT_EQ(window->IsVideoOpened(), 0);
  EXPECT_FALSE(::IsWindowVisible(picture->GetSafeHwnd()));
  EXPECT_FALSE(zoom->GetIsEnabled());
  EXPECT_FALSE(mosaics->GetIsEnabled());
  EXPECT_EQ(Click(window, "VideoToolBar_Mosaics"), 0) << "a disabled tool bar takes no click";

  window->SetVideoOpened(1);
  EXPECT_EQ(window->IsVideoOpened(), 1);
  EXPECT_TRUE(::IsWindowVisible(picture->GetSafeHwnd()));
  EXPECT_TRUE(zoom->GetIsEnabled());
  EXPECT_TRUE(mosaics->GetIsEnabled());
}

TEST_F(PlaybackWindowTest, ZoomEntersZoomModeAndOtherButtonsReachTheHost) {
  IVideoWindow* window = MakePlayback(3);
  ASSERT_NE(window, nullptr);
  // Takes the place of the window's own picture, so that the message sent by a zoom click can be
  // inspected.
  RecordingWnd picture;
  ASSERT_TRUE(picture.CreateEx(0, AfxRegisterWndClass(0), "picture", WS_POPUP, 0, 0, 10, 10,
                               nullptr, nullptr));
  window->SetHostWnd(&picture);
  ToolBarEvents host;
  window->GetThemeElement()->AddHander(&host);

  // The zoom click is used up by the window itself: the picture gets one WM_VIDEO_ZOOM with wParam
  // 1, and the handler added above sees nothing. The mosaics click below takes the other path and
  // reaches that handler with window, button name and element.
  EXPECT_EQ(Click(window, "VideoToolBar_Zoom"), 1);
  ASSERT_EQ(picture.messages.size(), 1u);
  EXPECT_EQ(picture.messages[0].message, WM_VIDEO_ZOOM);
  EXPECT_EQ(picture.messages[0].wParam, 1u);
  EXPECT_TRUE(host.seen.empty());

  EXPECT_EQ(Click(window, "VideoToolBar_Mosaics"), 1);
  ASSERT_EQ(host.seen.size(), 1u);
  EXPECT_EQ(host.seen[0].window, window);
  EXPECT_EQ(host.seen[0].button, "VideoToolBar_Mosaics");
  EXPECT_EQ(host.seen[0].element, Element(window, "VideoToolBar_Mosaics"));

  // Handler and picture are locals while the video window lives on after the test body, so it has
  // to let go of both before they are destroyed.
  window->GetThemeElement()->RemoveHander(&host);
  window->SetHostWnd(nullptr);
  picture.DestroyWindow();
}

TEST_F(PlaybackWindowTest, IniZeroCollapsesMosaicsAndZoom) {
  // Each setting is written before the window it is checked on is created. Zoom staying visible in
  // the first window shows that the two keys act separately.
  SetIni("VideoToolBar_Mosaics", 0);
  IVideoWindow* window = MakePlayback();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(VisibilityOf(window, "VideoToolBar_Mosaics"), kCollapsed);
  EXPECT_EQ(VisibilityOf(window, "VideoToolBar_Zoom"), kVisible);
  SetIni("VideoToolBar_Zoom", 0);
  IVideoWindow* second = MakePlayback(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(VisibilityOf(second, "VideoToolBar_Zoom"), kCollapsed);
}

TEST_F(PlaybackWindowTest, ShownOnPageIsReportedToTheZoomSink) {
  IVideoWindow* window = MakePlayback(5);
  ASSERT_NE(window, nullptr);
  // Reported while no sink is set: the call must succeed, and it must not be delivered later. That
  // is why two calls are expected below and not three.
  window->SetShownOnPage(1);
  ScaleSink sink;
  window->SetScaleSink(&sink);
  window->SetShownOnPage(1);
  window->SetShownOnPage(0);
  ASSERT_EQ(sink.calls.size(), 2u);
  EXPECT_EQ(sink.calls[0], std::make_pair(5, 1));
  EXPECT_EQ(sink.calls[1], std::make_pair(5, 0));
  // The sink is a local, so the window must forget it before the test returns.
  window->SetScaleSink(nullptr);
}

TEST_F(PlaybackWindowTest, BarsFollowTheWidthWhateverTheSwitches) {
  struct Case {
    int width;
    int toolBar, infoBar, titleLine;
  };
  // The widths sit on both sides of the limits, which are exclusive: at 200 the tool bar is
  // collapsed and at 201 it is shown, and the title line changes in the same way between 400 and
  // 401. The information bar is still collapsed at 201 and shown at 301.
  const Case cases[] = {
      {200, kCollapsed, kCollapsed, kCollapsed}, {201, kVisible, kCollapsed, kCollapsed},
      {301, kVisible, kVisible, kCollapsed},     {400, kVisible, kVisible, kCollapsed},
      {401, kVisible, kVisible, kVisible},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    IVideoWindow* window = MakePlayback(id++, c.width);
    ASSERT_NE(window, nullptr);
    window->ShowOverlay();
    window->SetSingleWindow(1);
    EXPECT_EQ(VisibilityOf(window, "VideoToolBar"), c.toolBar);
    EXPECT_EQ(VisibilityOf(window, "InfoBar"), c.infoBar);
    EXPECT_EQ(VisibilityOf(window, "UserVideoTitleInfo"), c.titleLine);
    // Outside single-window mode the title line is collapsed at every width, even at 401 where it
    // was visible a moment ago.
    window->SetSingleWindow(0);
    EXPECT_EQ(VisibilityOf(window, "UserVideoTitleInfo"), kCollapsed);
  }
}

TEST_F(PlaybackWindowTest, RectangleSinkAndZoomGoThroughTheWindow) {
  IVideoWindow* window = MakePlayback(2, 352);
  ASSERT_NE(window, nullptr);
  RECT r = {};
  // GetRect fills the caller's rectangle and returns the same pointer, so a null argument comes
  // back as null.
  EXPECT_EQ(window->GetRect(&r), &r);
  EXPECT_EQ(r.right, 352);
  EXPECT_EQ(r.bottom, 480);
  EXPECT_EQ(window->GetRect(nullptr), nullptr);
  EXPECT_EQ(window->GetThemeElement()->GetLayoutRect().Width(), 352);
  EXPECT_EQ(dynamic_cast<CUserVideoWindowPlayback*>(window)->GetVideoWindowMsg(), &m_Sink);

  // Zoom mode without a host window sends nothing and does not fail.
  IDVRObject* object = CreateDVRObject("UserVideoWindowPlayback", nullptr, 0);
  // This object never had CreateVideoControl called on it, so it has no picture window for the
  // zoom calls to reach.
  auto* bare = dynamic_cast<IVideoWindow*>(object);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetHostWnd(), nullptr);
  bare->EnableZoom(1, 0);
  bare->StartZoom(1);
  object->Release();
}

}  // namespace
}  // namespace vwtest
