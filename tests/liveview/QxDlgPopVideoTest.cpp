// The pop-up video dialog built from the shipped resource file, on the manual clock over the
// device simulator: titles, opening and closing, placement, the stream window's place and what
// the window shows.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/Later.h"
#include "liveview/QxDlgPopVideo.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/IThemeString.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"

namespace {

constexpr const char* kAddress = "10.9.0.4";
constexpr int kPort = 6605;

VideoOpenInfo MakeInfo(const char* name, int channel) {
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DVR-4");
  VideoOpenInfo::SetText(info.szAddress, kAddress);
  VideoOpenInfo::SetText(info.szName, name);
  info.nChannel = channel;
  info.nPort = kPort;
  info.nStreamType = 1;
  return info;
}

using nuvhost::Later;

// The bars of the simulator's test picture, but white and black, which the idle window shows too.
bool IsBarColour(uint32_t rgb) {
  static const std::set<uint32_t> bars = {0xEBEB10, 0x10EBEB, 0x10EB10,
                                          0xEB10EB, 0xEB1010, 0x1010EB};
  return bars.count(rgb) > 0;
}

class PopVideoDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    winplat::Clock::UseManual(true);
    marbix::sim::ClearScripts();
    marbix::sim::ClearCallLog();
    nuvdata::test::ClearTrace();
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(NUV_RESOURCES_DIR);
    std::string pattern = (std::filesystem::temp_directory_path() / "nuv-pop-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_ConfigDir = pattern;
    CDataEnvironment::GetData()->SetConfigFolder(m_ConfigDir.c_str());
    m_Dialog = new CQxDlgPopVideo;
    m_Dialog->Create(nullptr, 100, 80, 0, 0, 0);
    m_Info = MakeInfo("Rear door", 2);
  }
  void TearDown() override {
    if (m_Dialog) m_Dialog->Release();
    Settle();
    winplat::test::ResetWindowSystem();
    marbix::sim::SetDrawPictures(false);
    marbix::sim::ClearScripts();
    CDataEnvironment::GetData()->SetConfigFolder(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_ConfigDir, ignored);
    winplat::Clock::UseManual(false);
  }

  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      marbix::sim::Drain();
      winplat::test::PumpMessages();
    }
  }
  static void Advance(int ms) {
    for (int done = 0; done < ms; done += 100) {
      winplat::Clock::Advance(100);
      Settle();
    }
  }
  static std::vector<marbix::sim::Call> Opens() {
    std::vector<marbix::sim::Call> opens;
    for (const marbix::sim::Call& c : marbix::sim::CallLog())
      if (c.operation == "OpenNetStream") opens.push_back(c);
    return opens;
  }
  HWND Hwnd() { return m_Dialog->GetSafeHwnd(); }
  HWND StreamHwnd() { return m_Dialog->GetStreamWindow()->GetSafeHwnd(); }
  std::string WindowText() {
    char text[256] = {};
    ::GetWindowText(Hwnd(), text, sizeof text);
    return text;
  }
  std::string TitleText() {
    IThemeString* title = m_Dialog->GetTitle();
    return title ? title->GetText().GetString() : "<none>";
  }
  int ClickClose() {
    auto* button = dynamic_cast<IThemeControlButtonBase*>(m_Dialog->FindElement("Close"));
    return button ? button->Click() : -1;
  }
  // Bar colours of the test picture on a row through the middle of the stream window, read from
  // the dialog's surface.
  int BarPixels() {
    CRect picture;
    ::GetWindowRect(StreamHwnd(), &picture);
    int bars = 0;
    for (int x = picture.left + 2; x < picture.right - 2; x += 4) {
      POINT p{x, picture.top + picture.Height() / 2};
      ::ScreenToClient(Hwnd(), &p);
      if (IsBarColour(winplat::test::WindowPixel(Hwnd(), p.x, p.y))) ++bars;
    }
    return bars;
  }

  CQxDlgPopVideo* m_Dialog = nullptr;
  VideoOpenInfo m_Info;
  std::filesystem::path m_ConfigDir;
};

TEST_F(PopVideoDialog, TitleIsTheDisplayNameMarkedWhileRecorded) {
  const struct {
    int record;
    const char* title;
  } cases[] = {{0, "  Rear door"}, {1, "  Rear door (R)"}, {0, "  Rear door"}};
  for (const auto& c : cases) {
    m_Dialog->OpenVideo(&m_Info, c.record);
    Settle();
    EXPECT_EQ(TitleText(), c.title);
    EXPECT_EQ(WindowText(), c.title);
    EXPECT_EQ(m_Dialog->GetRecord(), c.record);
  }
}

TEST_F(PopVideoDialog, OpenBeforeTheWindowExistsOpensOnceWhenItIsCreated) {
  EXPECT_EQ(Hwnd(), nullptr);
  EXPECT_FALSE(m_Dialog->IsVisible()) << "never shown";
  m_Dialog->OpenVideo(&m_Info, 0);
  Settle();
  ASSERT_TRUE(::IsWindow(StreamHwnd()));
  std::vector<marbix::sim::Call> opens = Opens();
  ASSERT_EQ(opens.size(), 1u) << marbix::sim::CallLogText();
  EXPECT_NE(opens[0].arguments.find("channel=2 "), std::string::npos);
  EXPECT_EQ(::GetParent(StreamHwnd()), m_Dialog->GetPictureArea()->GetSafeHwnd());
  EXPECT_TRUE(m_Dialog->IsVisible());
  EXPECT_TRUE(m_Dialog->IsSameVideo(&m_Info));
}

TEST_F(PopVideoDialog, ASecondOpenOnTheShownDialogOpensTheNewChannelAtOnce) {
  m_Dialog->OpenVideo(&m_Info, 0);
  Settle();
  VideoOpenInfo other = MakeInfo("Front door", 5);
  m_Dialog->OpenVideo(&other, 0);
  std::vector<marbix::sim::Call> opens = Opens();
  ASSERT_EQ(opens.size(), 2u) << marbix::sim::CallLogText();
  EXPECT_NE(opens[1].arguments.find("channel=5 "), std::string::npos);
  EXPECT_TRUE(m_Dialog->IsSameVideo(&other));
  EXPECT_FALSE(m_Dialog->IsSameVideo(&m_Info));
  EXPECT_EQ(TitleText(), "  Front door");
}

TEST_F(PopVideoDialog, CloseVideoStopsTheStreamForgetsTheAddressAndHides) {
  EXPECT_FALSE(m_Dialog->IsSameVideo(&m_Info));
  EXPECT_FALSE(m_Dialog->IsSameVideo(nullptr));
  m_Dialog->OpenVideo(nullptr, 1);
  EXPECT_EQ(Hwnd(), nullptr) << "a null record does nothing";
  m_Dialog->OpenVideo(&m_Info, 1);
  Settle();
  EXPECT_TRUE(m_Dialog->IsSameVideo(&m_Info));
  m_Dialog->CloseVideo();
  Settle();
  EXPECT_FALSE(m_Dialog->IsSameVideo(&m_Info));
  EXPECT_FALSE(m_Dialog->GetKeptInfo().IsFilled());
  EXPECT_EQ(m_Dialog->GetKeptInfo().GetName(), "Rear door");
  EXPECT_EQ(m_Dialog->GetRecord(), 0);
  EXPECT_FALSE(m_Dialog->IsVisible());
  EXPECT_TRUE(::IsWindow(Hwnd())) << "the window object stays for the next open";
  EXPECT_FALSE(::IsWindowVisible(Hwnd()));
}

TEST_F(PopVideoDialog, ClickOnCloseClosesTheStreamAndHidesTheWindow) {
  m_Dialog->OpenVideo(&m_Info, 0);
  Settle();
  marbix::sim::ClearCallLog();
  EXPECT_EQ(ClickClose(), 1);
  Settle();
  bool closed = false;
  for (const marbix::sim::Call& c : marbix::sim::CallLog())
    closed = closed || c.operation == "CloseNetStream";
  EXPECT_TRUE(closed) << marbix::sim::CallLogText();
  EXPECT_EQ(m_Dialog->GetStreamWindow()->IsOpen(), 0);
  EXPECT_FALSE(m_Dialog->IsVisible());
  EXPECT_FALSE(::IsWindowVisible(Hwnd()));
}

TEST_F(PopVideoDialog, ShowDialogUsesIndexOneOpensNothingWithoutARecordAndEndsOnClose) {
  int controlId = -1;
  size_t opensInside = 99;
  std::string title;
  Later close(100, [&] {
    controlId = ::GetDlgCtrlID(StreamHwnd());
    opensInside = Opens().size();
    title = WindowText();
    ClickClose();
  });
  EXPECT_EQ(m_Dialog->ShowDialog(nullptr), 1) << "the Close button ends the loop";
  EXPECT_EQ(controlId, 10001);
  EXPECT_EQ(m_Dialog->GetIndex(), 1);
  EXPECT_EQ(opensInside, 0u);
  EXPECT_EQ(title, "  ");
  EXPECT_EQ(Hwnd(), nullptr) << "closed and destroyed after the loop";
  EXPECT_EQ(Opens().size(), 0u);
}

TEST_F(PopVideoDialog, CreatePlacesTheWindowTopmostOverTheDesktopAtTheFilesSize) {
  m_Dialog->OpenVideo(&m_Info, 0);
  Settle();
  CRect rect;
  ::GetWindowRect(Hwnd(), &rect);
  EXPECT_EQ(rect, CRect(100, 80, 740, 480));
  EXPECT_NE(::GetWindowLong(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  ASSERT_NE(m_Dialog->GetOwner(), nullptr);
  EXPECT_EQ(m_Dialog->GetOwner()->GetSafeHwnd(), ::GetDesktopWindow());
  EXPECT_EQ(::GetWindow(Hwnd(), GW_OWNER), nullptr) << "a top-level window over the desktop";
  EXPECT_TRUE(m_Dialog->GetTopmost());
}

TEST_F(PopVideoDialog, TheStreamWindowCoversThePictureAreaAndFollowsIt) {
  m_Dialog->OpenVideo(&m_Info, 0);
  Settle();
  auto check = [&](const char* when) {
    HWND area = m_Dialog->GetPictureArea()->GetSafeHwnd();
    CRect client;
    ::GetClientRect(area, &client);
    ::ClientToScreen(area, reinterpret_cast<POINT*>(&client.left));
    ::ClientToScreen(area, reinterpret_cast<POINT*>(&client.right));
    CRect stream;
    ::GetWindowRect(StreamHwnd(), &stream);
    EXPECT_EQ(stream, client) << when;
    EXPECT_GT(stream.Width(), 100) << when;
  };
  check("shown");
  m_Dialog->SetWidth(800);
  m_Dialog->SetHeight(500);
  m_Dialog->UpdateLayout();
  Settle();
  check("laid out at a new size");
}

TEST_F(PopVideoDialog, AClosedWindowIsBuiltAgainAndOpensTheRecordOnce) {
  for (bool finishFirst : {true, false}) {
    SCOPED_TRACE(finishFirst ? "close finished" : "close still pending");
    m_Dialog->OpenVideo(&m_Info, 1);
    Settle();
    m_Dialog->Close();
    if (finishFirst) {
      Settle();
      EXPECT_EQ(Hwnd(), nullptr);
      EXPECT_EQ(m_Dialog->GetPictureArea(), nullptr);
      EXPECT_FALSE(m_Dialog->IsSameVideo(&m_Info)) << "the stream went with the elements";
    }
    marbix::sim::ClearCallLog();
    m_Dialog->OpenVideo(&m_Info, 1);
    Settle();
    EXPECT_EQ(Opens().size(), 1u) << marbix::sim::CallLogText();
    EXPECT_TRUE(m_Dialog->IsSameVideo(&m_Info));
    ASSERT_NE(m_Dialog->GetPictureArea(), nullptr);
    EXPECT_EQ(::GetParent(StreamHwnd()), m_Dialog->GetPictureArea()->GetSafeHwnd());
    EXPECT_EQ(WindowText(), "  Rear door (R)");
  }
}

TEST_F(PopVideoDialog, ShowsTheTestPictureWhilePlayingAndNoneAfterClose) {
  marbix::sim::SetDrawPictures(true);
  marbix::sim::DeviceScript script;
  script.channelName = "Rear door";
  marbix::sim::ScriptDevice(kAddress, kPort, 2, script);
  m_Dialog->OpenVideo(&m_Info, 0);
  Settle();
  Advance(1000);
  EXPECT_GT(BarPixels(), 20) << "playing";
  m_Dialog->CloseVideo();
  Settle();
  m_Dialog->Show();  // shown again to look at it: the idle stream window is black
  Advance(1000);
  EXPECT_EQ(BarPixels(), 0) << "after CloseVideo";
}

// A resource file whose "UserControl" is no window.
TEST_F(PopVideoDialog, WithoutAPictureWindowNothingIsOpenedAndTheReasonTraced) {
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(LIVEVIEW_TEST_RESOURCES "nowindow/");
  m_Dialog->OpenVideo(&m_Info, 0);
  Settle();
  EXPECT_TRUE(::IsWindow(Hwnd()));
  EXPECT_EQ(m_Dialog->GetPictureArea(), nullptr);
  EXPECT_EQ(Opens().size(), 0u);
  EXPECT_NE(nuvdata::test::TraceOutput().find("WQ_PopVideo: no picture area"), std::string::npos);
  EXPECT_EQ(WindowText(), "  Rear door") << "the title is still set";
  m_Dialog->CloseVideo();
  EXPECT_FALSE(m_Dialog->IsVisible());
}

}  // namespace
