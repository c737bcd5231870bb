// The live video window: its panels for the stream states, its titles and bars, its tool-bar
// clicks, the messages its window handles, and a channel carried to another window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "tests/video/VideoWindowTestSupport.h"
#include "video/LiveVideoState.h"
#include "video/UserVideoWindowLiveView.h"

namespace vwtest {
namespace {

// Visibility values as plain ints, so that they fit the int columns of the case tables below and
// compare directly with what VisibilityOf returns.
constexpr int kVisible = Visibility_Visible;
constexpr int kCollapsed = Visibility_Collapsed;

class LiveWindowTest : public VideoWindowFixture {
 protected:
  // The id counts from zero while titles count from one, so id 4 is shown as "5". A window that
  // could not be built is returned as null without being placed, which is why the tests assert on
  // the result before they use it.
  IVideoWindow* MakeLive(int id = 0, int width = 640, int height = 480) {
    IVideoWindow* window = MakeWindow("UserVideoWindowLiveView");
    if (window) Place(window, id, width, height);
    return window;
  }
  // The state, record and timer calls are made through the concrete class. The cast gives null for
  // a window of another class, and most callers use the result unchecked, so pass only windows
  // that came from MakeLive.
  static CUserVideoWindowLiveView* Live(IVideoWindow* window) {
    return dynamic_cast<CUserVideoWindowLiveView*>(window);
  }
};

TEST_F(LiveWindowTest, IsBuiltFromItsResourceFileWithEveryNamedPart) {
  IVideoWindow* window = MakeLive();
  // A null window usually means a resource file did not load, so the failure message carries the
  // theme manager's last error text.
  ASSERT_NE(window, nullptr) << CThemeManager::GetThemeManger()->GetLastErrorText().GetString();
  EXPECT_EQ(window->IsUserWindow(), 1);
  auto* user = dynamic_cast<IThemeControlUser*>(window);
  ASSERT_NE(user, nullptr);
  EXPECT_STREQ(user->GetConfigSource().GetString(), "UserControl_UserVideoWindowLiveView.xaml");
  for (const char* block : {"Title", "InfoTextBlock", "InfoFailedText", "InfoVideo"})
    EXPECT_NE(Find<IThemeEleTextBlock>(window, block), nullptr) << block;
  for (const char* part : {"VideoTitleBar", "VideoToolBar", "AlarmBk", "InfoConnect", "InfoFailed",
                           "InfoNormal", "LogoImage", "VideoToolBar_Zoom", "VideoToolBar_Mosaics"})
    EXPECT_NE(Element(window, part), nullptr) << part;
  EXPECT_NE(Find<IThemeControlCheckBox>(window, "VideoToolBar_Record"), nullptr);
  EXPECT_NE(Find<IThemeControlButton>(window, "xx1"), nullptr);
  EXPECT_NE(Find<IVideoWindowMid>(window, "QxVideoWindowMid"), nullptr);
  EXPECT_NE(Find<IVideoWindowInfo>(window, "InfoBar"), nullptr);
  auto* line = Find<IUserVideoTitleInfo>(window, "UserVideoTitleInfo");
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->FindElement("FrameInfo"), nullptr) << "from the title line's own file";
  EXPECT_NE(window->GetVideoWindowMid(), nullptr);
  // No stream window is attached here, yet there is a host window already. After AttachStream the
  // same getter returns the stream window, as the device test further down checks.
  EXPECT_NE(window->GetHostWnd(), nullptr) << "the middle layer's own picture";
  ASSERT_NE(window->GetWnd(), nullptr);
  EXPECT_TRUE(::IsWindow(window->GetWnd()->GetSafeHwnd()));
}

// One row of expectations: playing is 0 or 1 and also decides the tool bar, the next four are
// visibilities, and the two texts are what the panels hold even while they are collapsed.
struct StateCase {
  int state;
  int playing, connect, failed, normal, picture;
  const char* connectText;
  const char* failedText;
};

// A single window walks through the rows in order, so texts carry over from row to row.
// "connecting" stays in InfoTextBlock after its panel is hidden, and the failed text is empty
// until the last row, so reordering the rows changes what they must expect.
TEST_F(LiveWindowTest, EachStreamStateShowsItsPanel) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  // With the overlay hidden the tool bar stays collapsed even while playing, so without this call
  // the playing row would fail.
  window->ShowOverlay();
  const StateCase cases[] = {
      {EVideoState_Connecting, 0, kVisible, kCollapsed, kCollapsed, kCollapsed, "connecting", ""},
      {EVideoState_Playing, 1, kCollapsed, kCollapsed, kCollapsed, kVisible, "connecting", ""},
      {EVideoState_Idle, 0, kCollapsed, kCollapsed, kVisible, kCollapsed, "connecting", ""},
      {EVideoState_Failed, 0, kCollapsed, kVisible, kCollapsed, kCollapsed, "connecting",
       "connecting"},
  };
  for (const StateCase& c : cases) {
    Live(window)->OnVideoState(c.state, 0);
    SCOPED_TRACE(c.state);
    EXPECT_EQ(Live(window)->IsPlaying(), c.playing);
    EXPECT_EQ(VisibilityOf(window, "InfoConnect"), c.connect);
    EXPECT_EQ(VisibilityOf(window, "InfoFailed"), c.failed);
    EXPECT_EQ(VisibilityOf(window, "InfoNormal"), c.normal);
    EXPECT_EQ(PictureVisibility(window), c.picture);
    EXPECT_EQ(VisibilityOf(window, "VideoToolBar"), c.playing ? kVisible : kCollapsed)
        << "the tool bar only while playing";
    EXPECT_EQ(TextOf(window, "InfoTextBlock"), c.connectText);
    EXPECT_EQ(TextOf(window, "InfoFailedText"), c.failedText);
  }
  // 7 is none of the four states in the table. The last row left the failed panel visible, so
  // finding it still visible shows that the unknown state was ignored.
  Live(window)->OnVideoState(7, 0);
  EXPECT_EQ(VisibilityOf(window, "InfoFailed"), kVisible) << "another state changes nothing";
}

// The tool bar needs four things at once: playing, its own switch, the bars switch and a width
// above 200. The information bar needs its switch and a width above 300, and it depends neither on
// playing nor on the other two switches.
TEST_F(LiveWindowTest, ToolBarNeedsPlayingWidthAndSwitches) {
  struct Case {
    const char* label;
    int width, playing, toolBar, bars, infoBar;
    int toolBarShown, infoBarShown;
  };
  // Both width limits are exclusive, so each has a row on either side: 200 hides the tool bar and
  // 201 shows it, 300 hides the information bar and 301 shows it. The other rows are 640 wide and
  // turn off one condition at a time.
  const Case cases[] = {
      {"wide, playing, switched on", 640, 1, 1, 1, 1, kVisible, kVisible},
      {"not playing yet", 640, 0, 1, 1, 1, kCollapsed, kVisible},
      {"200 wide", 200, 1, 1, 1, 1, kCollapsed, kCollapsed},
      {"201 wide", 201, 1, 1, 1, 1, kVisible, kCollapsed},
      {"300 wide", 300, 1, 1, 1, 1, kVisible, kCollapsed},
      {"301 wide", 301, 1, 1, 1, 1, kVisible, kVisible},
      {"tool bar switched off", 640, 1, 0, 1, 1, kCollapsed, kVisible},
      {"bars switched off", 640, 1, 1, 0, 1, kCollapsed, kVisible},
      {"information bar switched off", 640, 1, 1, 1, 0, kVisible, kCollapsed},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Built without MakeLive, because the switches are to be set before the window gets its size
    // and is refreshed. Each row has a fresh window, so no state is left over from the row before.
    IVideoWindow* window = MakeWindow("UserVideoWindowLiveView");
    ASSERT_NE(window, nullptr);
    window->SetId(id);
    // The increment comes after the value is used, so id and index are equal: 0 and 0 for the
    // first row, 1 and 1 for the second.
    window->SetIndex(id++);
    window->EnableVideoBars(c.bars);
    window->EnableToolBar(c.toolBar);
    window->EnableInfoBar(c.infoBar);
    window->SetRect(0, 0, c.width, 300);
    window->Refresh();
    window->ShowOverlay();
    EXPECT_EQ(VisibilityOf(window, "VideoToolBar"), kCollapsed) << "before any stream state";
    Live(window)->OnVideoState(c.playing ? EVideoState_Playing : EVideoState_Idle, 0);
    EXPECT_EQ(VisibilityOf(window, "VideoToolBar"), c.toolBarShown);
    EXPECT_EQ(VisibilityOf(window, "InfoBar"), c.infoBarShown);
  }
}

TEST_F(LiveWindowTest, HiddenOverlayShowsNoBarsAndShowVideoBarsFollowsTheSwitch) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  // Here the playing state arrives before the overlay is shown, the reverse of the other tests.
  // Playing alone must not bring up the tool bar.
  Live(window)->OnVideoState(EVideoState_Playing, 0);
  EXPECT_EQ(VisibilityOf(window, "VideoToolBar"), kCollapsed) << "overlay hidden at creation";
  window->ShowOverlay();
  window->UpdateToolBar();
  EXPECT_EQ(VisibilityOf(window, "VideoToolBar"), kVisible);
  EXPECT_EQ(VisibilityOf(window, "VideoTitleBar"), kVisible);

  // Turning the switch off collapses the title bar and the title text at once, with no Refresh in
  // between.
  window->EnableVideoBars(0);
  EXPECT_EQ(VisibilityOf(window, "VideoTitleBar"), kCollapsed);
  EXPECT_EQ(VisibilityOf(window, "Title"), kCollapsed);
  window->ShowVideoBars(1);
  EXPECT_EQ(VisibilityOf(window, "VideoTitleBar"), kCollapsed)
      << "ShowVideoBars(1) while the bars switch is 0 changes nothing";
}

// Both windows have id 4 and so show 5, but the formats differ: the live window writes the number,
// a space and the name, while the playback window puts a space before the number too.
TEST_F(LiveWindowTest, TitlesNumberTheWindowFromOne) {
  IVideoWindow* live = MakeLive(4);
  IVideoWindow* playback = MakeWindow("UserVideoWindowPlayback");
  ASSERT_NE(live, nullptr);
  ASSERT_NE(playback, nullptr);
  Place(playback, 4, 640, 480);
  struct Case {
    IVideoWindow* window;
    const char* name;
    const char* title;
  };
  // The live window's last row must be the one named "Gate", because the check on xx1 after the
  // loop reads the text that row left behind.
  const Case cases[] = {
      {live, "", "5 "},
      {live, "Gate", "5 Gate"},
      {playback, "", " 5"},
      {playback, "Gate", " 5 Gate"},
  };
  for (const Case& c : cases) {
    c.window->SetTitle(c.name);
    EXPECT_EQ(TextOf(c.window, "Title"), c.title);
    // HasTitle follows the name and not the text shown: with an empty name the live window still
    // displays "5 ", yet it reports 0.
    EXPECT_EQ(c.window->HasTitle(), *c.name ? 1 : 0);
  }
  auto* xx1 = Find<IThemeControlContent>(live, "xx1");
  ASSERT_NE(xx1, nullptr);
  auto* text = dynamic_cast<IThemeString*>(xx1->GetContent());
  ASSERT_NE(text, nullptr) << "the live window's title also goes to its button xx1";
  EXPECT_STREQ(text->GetText().GetString(), "5 Gate");
}

TEST_F(LiveWindowTest, WithoutXx1OnlyTheTitleTextChanges) {
  // The shipped files, with the live window's button "xx1" taken out.
  namespace fs = std::filesystem;
  // The files are copied into the test's own directory and edited there, so the shipped resources
  // stay untouched for the other tests.
  fs::path dir = m_ConfigDir / "resources";
  fs::create_directories(dir);
  for (const fs::directory_entry& e : fs::directory_iterator(NUV_RESOURCES_DIR))
    fs::copy_file(e.path(), dir / e.path().filename());
  fs::path file = dir / "UserControl_UserVideoWindowLiveView.xaml";
  std::ifstream in(file);
  std::string xaml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The same path is opened for writing below, so the reader is closed first.
  in.close();
  // The pattern matches only a self-closing Button element whose first attribute is Name="xx1". If
  // the resource file writes the button in another way, nothing is replaced and the next assertion
  // stops the test.
  std::string without = std::regex_replace(xaml, std::regex("<Button Name=\"xx1\"[^>]*/>"), "");
  ASSERT_NE(without, xaml);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the resource manager is pointed at the directory.
  std::ofstream(file, std::ios::trunc) << without;
  // This has to come before MakeLive, since the window is built from the files in this directory.
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(dir.c_str());

  IVideoWindow* window = MakeLive(1);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Element(window, "xx1"), nullptr);
  window->SetTitle("Yard");
  EXPECT_EQ(TextOf(window, "Title"), "2 Yard");
}

TEST_F(LiveWindowTest, ToolBarClicksZoomRecordAndTheRestToTheHost) {
  IVideoWindow* window = MakeLive(2);
  ASSERT_NE(window, nullptr);
  CWavernVideo2* stream = AttachStream(window);
  ASSERT_NE(stream, nullptr);
  RecordingWnd picture;
  ASSERT_TRUE(picture.CreateEx(0, AfxRegisterWndClass(0), "picture", WS_POPUP, 0, 0, 10, 10,
                               nullptr, nullptr));
  // The recording window takes the place of the stream window as the picture, so the zoom message
  // lands where it can be counted. The stream stays attached for the record click.
  window->SetHostWnd(&picture);
  ToolBarEvents host;
  window->GetThemeElement()->AddHander(&host);
  window->ShowOverlay();
  Live(window)->OnVideoState(EVideoState_Playing, 0);

  EXPECT_EQ(Click(window, "VideoToolBar_Zoom"), 1);
  ASSERT_EQ(picture.messages.size(), 1u);
  EXPECT_EQ(picture.messages[0].message, WM_VIDEO_ZOOM);
  // The first click switches zoom on, hence wParam 1, and the window remembers the request itself,
  // which IsZoomRequested reads back.
  EXPECT_EQ(picture.messages[0].wParam, 1u);
  EXPECT_EQ(picture.messages[0].lParam, 0);
  EXPECT_EQ(Live(window)->IsZoomRequested(), 1);
  EXPECT_TRUE(host.seen.empty()) << "zoom fires nothing";

  EXPECT_EQ(Click(window, "VideoToolBar_Record"), 1);
  EXPECT_TRUE(Find<IThemeControlCheckBox>(window, "VideoToolBar_Record")->GetIsChecked());
  EXPECT_EQ(stream->GetEnableSave(), 0) << "the stream window takes the state and changes nothing";
  EXPECT_TRUE(host.seen.empty()) << "record fires nothing";

  for (const char* button : {"VideoToolBar_Mosaics", "xx1"}) {
    SCOPED_TRACE(button);
    // Cleared for each button, so that the count of one below belongs to this click alone.
    host.seen.clear();
    auto* b = Find<IThemeControlButtonBase>(window, button);
    ASSERT_NE(b, nullptr);
    b->SetVisibility(Visibility_Visible);
    EXPECT_EQ(b->Click(), 1);
    ASSERT_EQ(host.seen.size(), 1u);
    EXPECT_EQ(host.seen[0].window, window);
    EXPECT_EQ(host.seen[0].button, button);
    EXPECT_EQ(host.seen[0].element, static_cast<IThemeElement*>(b));
    EXPECT_EQ(host.seen[0].sender, nullptr);
  }
  // Still only the zoom message: neither the record click nor the two forwarded clicks sent
  // anything to the picture.
  EXPECT_EQ(picture.messages.size(), 1u);
  // The fixture keeps the window after this test returns, while picture and host are locals. Both
  // are unhooked first so that the window holds no pointer to a dead object.
  window->SetHostWnd(nullptr);
  window->GetThemeElement()->RemoveHander(&host);
  picture.DestroyWindow();
}

TEST_F(LiveWindowTest, IniZeroCollapsesRecordAndZoomAndOtherClicksStillReachTheHost) {
  // The settings are written before the window is made, and the two buttons are then collapsed
  // with no further call.
  SetIni("VideoToolBar_Zoom", 0);
  SetIni("VideoToolBar_Record", 0);
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(VisibilityOf(window, "VideoToolBar_Zoom"), kCollapsed);
  EXPECT_EQ(VisibilityOf(window, "VideoToolBar_Record"), kCollapsed);
  EXPECT_EQ(VisibilityOf(window, "VideoToolBar_Mosaics"), kVisible);
  ToolBarEvents host;
  window->GetThemeElement()->AddHander(&host);
  EXPECT_EQ(Click(window, "VideoToolBar_Mosaics"), 1);
  ASSERT_EQ(host.seen.size(), 1u);
  EXPECT_EQ(host.seen[0].button, "VideoToolBar_Mosaics");
  window->GetThemeElement()->RemoveHander(&host);
}

TEST_F(LiveWindowTest, RecordStateChecksTheRecordButton) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  auto* record = Find<IThemeControlCheckBox>(window, "VideoToolBar_Record");
  ASSERT_NE(record, nullptr);
  // The reverse direction of a click: a reported record state sets the check box, so the button
  // follows the stream in both directions.
  Live(window)->OnRecordState(1);
  EXPECT_TRUE(record->GetIsChecked());
  Live(window)->OnRecordState(0);
  EXPECT_FALSE(record->GetIsChecked());
}

TEST_F(LiveWindowTest, AStreamOpenedOnADeviceReachesPlayingWithTitleAndFigures) {
  // The device sends a status every 1000 ms and its version text after 500 ms, so the single
  // Advance(1000) below covers both. The script must be in place before OpenVideo connects to that
  // address, port and channel.
  marbix::sim::DeviceScript script;
  script.statusEveryMs = 1000;
  script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, 704, 576);
  script.versionText = "{\"version\":\"2.1\"}";
  script.versionAfterMs = 500;
  marbix::sim::ScriptDevice(kAddress, kPort, kChannel, script);
  IVideoWindow* window = MakeLive(0);
  ASSERT_NE(window, nullptr);
  CWavernVideo2* stream = AttachStream(window);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(window->GetHostWnd(), stream) << "the picture is the stream window";

  VideoOpenInfo info = MakeInfo("Gate");
  stream->OpenVideo(&info);
  window->ShowOverlay();
  window->SetTitle(info.GetName());
  // Opening has only started at this point, so the connecting panel shows; Settle then lets the
  // pending work run and the window reaches playing.
  EXPECT_EQ(VisibilityOf(window, "InfoConnect"), kVisible);
  Settle();
  EXPECT_EQ(Live(window)->IsPlaying(), 1);
  EXPECT_EQ(PictureVisibility(window), kVisible);
  EXPECT_EQ(TextOf(window, "Title"), "1 Gate");

  Advance(1000);
  auto* line = Find<IUserVideoTitleInfo>(window, "UserVideoTitleInfo");
  ASSERT_NE(line, nullptr);
  auto* frame = dynamic_cast<IThemeEleTextBlock*>(line->FindElement("FrameInfo"));
  ASSERT_NE(frame, nullptr);
  // The bit rate of 2048 is shown as 2048 / 1024 = 2.00 Mbps. Smaller rates stay in Kbps, as with
  // the 640 in the next test.
  EXPECT_STREQ(frame->GetText().GetString(), "   704*576     25 FPS     2.00 Mbps    ");

  // The version text reached the window's sink once and was freed once, by the stream window.
  int seen = 0;
  for (const RecordingSink::Call& c : m_Sink.calls)
    if (c.msg == WM_NET_STREAM_NOTIFY && c.wParam == ENetStreamNotify_VersionJson) {
      ++seen;
      EXPECT_EQ(c.window, 0);
      EXPECT_EQ(c.text, "{\"version\":\"2.1\"}");
    }
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(marbix::sim::LiveTextCount(), 0);

  // The stream is closed while its window still exists, then the element is destroyed, and the
  // extra second gives the device side time to finish before open streams are counted.
  stream->CloseVideo();
  window->GetThemeElement()->DestroyElement();
  Advance(1000);
  EXPECT_EQ(marbix::sim::OpenStreamCount(), 0);
}

TEST_F(LiveWindowTest, StatusMessagesWithoutARecordAreIgnored) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  auto* frame = dynamic_cast<IThemeEleTextBlock*>(
      Find<IUserVideoTitleInfo>(window, "UserVideoTitleInfo")->FindElement("FrameInfo"));
  ASSERT_NE(frame, nullptr);
  // A zero pointer stands for a missing record in both messages: each returns 0 and the line keeps
  // the "--" it was created with.
  EXPECT_EQ(window->SendWindowMessage(WM_VIDEO_WINDOW_STATUS, 0, 0), 0);
  EXPECT_EQ(window->SendWindowMessage(WM_NET_STREAM_NOTIFY, ENetStreamNotify_Opened, 0), 0);
  EXPECT_STREQ(frame->GetText().GetString(), "--");

  NetStreamStatus status;
  status.m_Value[NetStreamStatus::kBitRate] = 640;
  status.m_Value[NetStreamStatus::kFrameRate] = 15;
  status.m_Value[NetStreamStatus::kWidth] = 352;
  status.m_Value[NetStreamStatus::kHeight] = 288;
  // This message carries the value array in wParam, while the stream notification below carries
  // its kind in wParam and the array in lParam. The array is a local, so it must be read before
  // the call returns.
  window->SendWindowMessage(WM_VIDEO_WINDOW_STATUS, reinterpret_cast<WPARAM>(status.m_Value), 0);
  EXPECT_STREQ(frame->GetText().GetString(), "   352*288     15 FPS     640 Kbps    ");
  // Changing one figure makes the second message visible: if it were ignored, the line would still
  // read 15 FPS.
  status.m_Value[NetStreamStatus::kFrameRate] = 12;
  window->SendWindowMessage(WM_NET_STREAM_NOTIFY, ENetStreamNotify_Opened,
                            reinterpret_cast<LPARAM>(status.m_Value));
  EXPECT_STREQ(frame->GetText().GetString(), "   352*288     12 FPS     640 Kbps    ");
}

TEST_F(LiveWindowTest, StatisticsTextGoesToTheInformationBarAndTheTitleLine) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  window->SetSingleWindow(1);
  window->ShowOverlay();
  // The text is a list of name=value pairs separated by commas; width and height become 704*576,
  // framerate the FPS figure and framelen the figure shown in Kbps.
  const char* text = "width=704,height=576,framerate=25,framelen=512";
  window->SendWindowMessage(WM_VIDEO_WINDOW_INFO, 0, reinterpret_cast<LPARAM>(text));
  auto* frame = dynamic_cast<IThemeEleTextBlock*>(
      Find<IUserVideoTitleInfo>(window, "UserVideoTitleInfo")->FindElement("FrameInfo"));
  ASSERT_NE(frame, nullptr);
  EXPECT_STREQ(frame->GetText().GetString(), "   704*576     25 FPS     512 Kbps    ");
  // A null text is ignored and the previous figures stay.
  window->SendWindowMessage(WM_VIDEO_WINDOW_INFO, 0, 0);
  EXPECT_STREQ(frame->GetText().GetString(), "   704*576     25 FPS     512 Kbps    ");
}

TEST_F(LiveWindowTest, EscIsTakenAndCancelGoesToTheHostingWindow) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  RecordingWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), "dialog", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr));
  m_Host->SetElementWnd(&dialog);
  // The result tells whether the key was taken: 1 for Esc, 0 for any other key tried here. The
  // single message counted below also shows that neither key was passed on to the dialog.
  EXPECT_EQ(window->SendWindowMessage(WM_KEYDOWN, VK_ESCAPE, 0), 1);
  EXPECT_EQ(window->SendWindowMessage(WM_KEYDOWN, 'A', 0), 0);
  window->SendWindowMessage(WM_COMMAND, IDCANCEL, 0);
  winplat::test::PumpMessages();
  ASSERT_EQ(dialog.messages.size(), 1u);
  EXPECT_EQ(dialog.messages[0].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(dialog.messages[0].wParam, static_cast<WPARAM>(IDCANCEL));
  // The host belongs to the fixture and the dialog is a local, so the link is cut before the
  // dialog goes away.
  m_Host->SetElementWnd(nullptr);
  dialog.DestroyWindow();
}

TEST_F(LiveWindowTest, NullSinkClearsTheWindowsAndTheMiddleLayersSink) {
  IVideoWindow* window = MakeLive(3);
  ASSERT_NE(window, nullptr);
  // The middle layer has a window of its own, and keys sent to it reach the sink as VWM_VIDEO_KEY
  // with the key code in wParam. This first key proves that the path works before the sink is
  // cleared.
  CWnd* dialog = window->GetVideoWindowMid()->GetWnd();
  ASSERT_NE(dialog, nullptr);
  ::PostMessage(dialog->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
  winplat::test::PumpMessages();
  ASSERT_EQ(m_Sink.calls.size(), 1u);
  EXPECT_EQ(m_Sink.calls[0].msg, VWM_VIDEO_KEY);
  EXPECT_EQ(m_Sink.calls[0].wParam, static_cast<WPARAM>(VK_ESCAPE));

  window->SetVideoWindowMsg(nullptr);
  EXPECT_EQ(Live(window)->GetVideoWindowMsg(), nullptr);
  ::PostMessage(dialog->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
  dialog->SendMessage(VWM_PLAYER_NOTIFY, 1, 2);
  winplat::test::PumpMessages();
  // The count stays at one after a second key and a player notification, so clearing the sink on
  // the video window also silenced the middle layer.
  EXPECT_EQ(m_Sink.calls.size(), 1u);
}

TEST_F(LiveWindowTest, IdlePanelsShowTheChannelNameOrTheLogo) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  CWavernVideo2* stream = AttachStream(window);
  ASSERT_NE(stream, nullptr);
  VideoOpenInfo info = MakeInfo("Dock");
  // The channel is only named and not opened, so the window stays idle but has a name to show in
  // place of the logo.
  stream->SetVideoInfo(&info);

  window->RefreshVideoInfo();
  EXPECT_EQ(TextOf(window, "InfoVideo"), "Dock");
  EXPECT_EQ(VisibilityOf(window, "InfoNormal"), kVisible);
  EXPECT_EQ(VisibilityOf(window, "InfoVideo"), kVisible);
  EXPECT_EQ(VisibilityOf(window, "LogoImage"), kCollapsed);

  window->ShowAlarm(1);
  EXPECT_EQ(VisibilityOf(window, "AlarmBk"), kVisible);
  // Clearing drops the stream window's channel record, takes down the alarm and swaps the name for
  // the logo, all in one call.
  window->ClearVideoInfo();
  EXPECT_EQ(stream->HasVideoInfo(), 0);
  EXPECT_EQ(VisibilityOf(window, "AlarmBk"), kCollapsed);
  EXPECT_EQ(VisibilityOf(window, "LogoImage"), kVisible);
  EXPECT_EQ(VisibilityOf(window, "InfoVideo"), kCollapsed);
  EXPECT_EQ(PictureVisibility(window), kCollapsed);
}

// The stream window belongs to the controller and may outlive its video window: once the video
// window is gone, no state report reaches it (the sanitizer build catches a touch of it).
TEST_F(LiveWindowTest, AStreamWindowOutlivingItsVideoWindowReportsToNobody) {
  IVideoWindow* window = MakeLive(0);
  ASSERT_NE(window, nullptr);
  CWavernVideo2* stream = AttachStream(window);
  ASSERT_NE(stream, nullptr);
  VideoOpenInfo info = MakeInfo("Gate", 3);
  stream->OpenVideo(&info);
  Settle();
  // The teardown below resets entry 0, so this makes sure that it is the only window and therefore
  // the one made here.
  ASSERT_EQ(m_Windows.size(), 1u);
  IThemeElement* element = window->GetThemeElement();
  // The video window goes while its stream is still open: the element is destroyed, taken out of
  // its parent, and only then is the object released.
  element->DestroyElement();
  m_Host->DelChildElement(element);
  m_Windows[0].reset();
  stream->CloseVideo();
  stream->OpenVideo(&info);  // reports "connecting" to its state sink, if it still had one
  stream->CloseVideo();
  // Lets any delayed report run while the stream window is still alive. No expectation follows;
  // the test passes when nothing touches the released window.
  Settle();
}

// The other order: the controller deletes its stream windows before the walls let their video
// windows go.
TEST_F(LiveWindowTest, AVideoWindowOutlivingItsStreamWindowLetsGoSafely) {
  IVideoWindow* window = MakeLive(0);
  ASSERT_NE(window, nullptr);
  CWavernVideo2* stream = AttachStream(window);
  ASSERT_NE(stream, nullptr);
  VideoOpenInfo info = MakeInfo("Gate", 3);
  stream->OpenVideo(&info);
  Settle();
  ASSERT_EQ(m_Streams.size(), 1u);
  stream->CloseVideo();
  // The stream window is deleted while the video window still has it attached, so the teardown
  // that follows must not reach back into it.
  m_Streams[0].reset();
  Settle();
  IThemeElement* element = window->GetThemeElement();
  element->DestroyElement();
  m_Host->DelChildElement(element);
  m_Windows[0].reset();
}

TEST_F(LiveWindowTest, StateCarriedToAnotherWindowKeepsTheChannel) {
  IVideoWindow* from = MakeLive(0);
  IVideoWindow* to = MakeLive(1);
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  CWavernVideo2* source = AttachStream(from);
  CWavernVideo2* target = AttachStream(to);
  ASSERT_NE(source, nullptr);
  ASSERT_NE(target, nullptr);
  VideoOpenInfo info = MakeInfo("Gate", 3);
  source->OpenVideo(&info);
  Settle();

  // The state is a snapshot taken while the source is open. It therefore still asks for an open
  // channel after the source is closed below, and that is what makes the target open it.
  LiveVideoState* state = from->GetLiveVideoState();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->m_OpenOrWanted, 1);
  EXPECT_EQ(state->m_HasInfo, 1);
  EXPECT_EQ(state->m_Save, 0);
  // The whole channel record is compared byte for byte, not just its address.
  EXPECT_EQ(memcmp(&state->m_Info, &info, sizeof(info)), 0);
  source->CloseVideo();

  EXPECT_EQ(to->SetLiveVideoState(state), 0);
  Settle();
  EXPECT_EQ(target->IsSameVideo(kAddress, 3, kPort), 1);
  EXPECT_EQ(target->IsOpened(), 1);
  // The name comes from the carried record and the number from the target's own id: 1 + 1 = 2.
  EXPECT_EQ(TextOf(to, "Title"), "2 Gate");
  EXPECT_EQ(dynamic_cast<CUserVideoWindowLiveView*>(to)->IsPlaying(), 1);

  // The caller must give the state back. Freeing takes the address of the pointer and sets it to
  // null, and a null argument is accepted.
  from->FreeLiveVideoState(&state);
  EXPECT_EQ(state, nullptr);
  from->FreeLiveVideoState(nullptr);

  // A record that only names the channel is kept without opening.
  LiveVideoState kept = {};
  kept.m_Info = MakeInfo("Yard", 4);
  // The braces above zeroed the rest, so m_OpenOrWanted is 0: the target closes channel 3 and
  // takes over channel 4 without opening it.
  kept.m_HasInfo = 1;
  EXPECT_EQ(to->SetLiveVideoState(&kept), 0);
  EXPECT_EQ(target->IsOpen(), 0) << "the open channel was closed first";
  EXPECT_EQ(target->IsSameVideo(kAddress, 4, kPort), 1);
}

TEST_F(LiveWindowTest, WithoutAStreamWindowTheStreamOperationsDoNothing) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetLiveVideoState(), nullptr);
  LiveVideoState state = {};
  state.m_Info = MakeInfo();
  state.m_OpenOrWanted = 1;
  // The result is 0 here as well as after a successful carry, so it does not tell whether a
  // channel was opened; the stream count at the end does.
  EXPECT_EQ(window->SetLiveVideoState(&state), 0);
  EXPECT_EQ(window->HasTitle(), 0);
  window->SetSingleWindow(1);
  window->ClearVideoInfo();
  window->RefreshVideoInfo();
  EXPECT_EQ(Click(window, "VideoToolBar_Record"), 1);
  EXPECT_EQ(marbix::sim::OpenStreamCount(), 0);
}

TEST_F(LiveWindowTest, TheBarRefreshTimerFiresOnce) {
  IVideoWindow* window = MakeLive();
  ASSERT_NE(window, nullptr);
  CThemeDispatcherTimer& timer = Live(window)->GetBarTimer();
  // The timer already runs when the window is made, so no time may pass between MakeLive and the
  // first Advance. It ticks at exactly 100 ms, not at 99, and then stops itself, so another 1000
  // ms add no tick.
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_EQ(timer.GetInterval(), 100);
  Advance(99);
  EXPECT_EQ(timer.GetTicksDelivered(), 0);
  Advance(1);
  EXPECT_EQ(timer.GetTicksDelivered(), 1);
  EXPECT_FALSE(timer.IsRunning());
  Advance(1000);
  EXPECT_EQ(timer.GetTicksDelivered(), 1);
}

}  // namespace
}  // namespace vwtest
