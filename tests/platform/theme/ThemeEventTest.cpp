// Events: delivered up the tree at once, posted for the pump, raised by clicks, ticked by the
// dispatcher timer.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeControlBase.h"
#include "platform/theme/ThemeDispatcherTimer.h"
#include "platform/theme/ThemeEventDispatch.h"
#include "platform/win/MessageQueue.h"
#include "tests/platform/theme/ThemeTestFixture.h"

namespace {

using Log = std::vector<std::string>;

// Root (a user control) > Panel (a grid) > Inner (a user control) > Button.
class EventPath : public ThemeFixture {
 protected:
  void SetUp() override {
    ThemeFixture::SetUp();
    m_Root = Make<CTestUser>("TestUser");
    m_Root->SetName("Root");
    m_Panel = CThemeControlBase::CreateThemeControl("Grid", m_Root.get());
    m_Panel->SetName("Panel");
    m_Inner = dynamic_cast<CTestUser*>(CThemeControlBase::CreateThemeControl("TestUser", m_Panel));
    m_Inner->SetName("Inner");
    m_Button = CThemeControlBase::CreateThemeControl("Button", m_Inner);
    m_Button->SetName("Button");
  }
  int Fire(IThemeElement* from, const char* name) {
    IThemeEvent event;
    event.SetName(name);
    return dynamic_cast<CThemeElementBase*>(from)->FireEvent(&event);
  }

  Owned<CTestUser> m_Root;
  IThemeElement* m_Panel = nullptr;
  CTestUser* m_Inner = nullptr;
  IThemeElement* m_Button = nullptr;
};

TEST_F(EventPath, FireEventReachesEachElementUpToTheRoot) {
  CTestHandler onPanel("handler on Panel");
  m_Panel->AddHander(&onPanel);
  EXPECT_EQ(Fire(m_Button, "Zoom"), 0) << "nobody took it";
  EXPECT_EQ(EventLog(), (Log{"Inner:Zoom", "handler on Panel:Zoom", "Root:Zoom"}));
  m_Panel->RemoveHander(&onPanel);
}

TEST_F(EventPath, AnElementThatTakesTheEventIsTheLastToSeeIt) {
  CTestHandler first("first", 0), taker("taker", 1), after("after", 0);
  m_Panel->AddHander(&first);
  m_Panel->AddHander(&taker);
  m_Panel->AddHander(&after);
  EXPECT_EQ(Fire(m_Button, "Zoom"), 1);
  EXPECT_EQ(EventLog(), (Log{"Inner:Zoom", "first:Zoom", "taker:Zoom", "after:Zoom"}))
      << "every handler of the taking element, nobody above it";
  EventLog().clear();
  m_Inner->recorder.answer = 1;
  EXPECT_EQ(Fire(m_Button, "Zoom"), 1);
  EXPECT_EQ(EventLog(), (Log{"Inner:Zoom"})) << "its own OnEvent takes it too";
  m_Panel->ClearHanders();
}

TEST_F(EventPath, AnElementThatHandlesItsOwnEventsHearsEachOnce) {
  m_Inner->AddHander(m_Inner);
  Fire(m_Button, "Zoom");
  EXPECT_EQ(EventLog(), (Log{"Inner:Zoom", "Root:Zoom"}));
}

TEST_F(EventPath, AnElementDeletedOutrightOnTheWayIsPassedOver) {
  struct Deleter : IThemeEventHander {
    IThemeElement* victim;
    int OnEvent(IThemeEvent*) override {
      delete dynamic_cast<IDVRObject*>(victim);  // outright, as the walls delete their windows
      return 0;
    }
  } deleter;
  deleter.victim = m_Inner;
  m_Inner->AddHander(&deleter);
  EXPECT_EQ(Fire(m_Button, "Zoom"), 0);
  EXPECT_EQ(EventLog(), Log{"Root:Zoom"}) << "Inner's own OnEvent is not reached, Root's is";
  EXPECT_EQ(m_Panel->GetChildElementCount(), 0);
}

TEST_F(EventPath, PostedEventsArriveOnThePumpFromTheTargetUpAndAreThenDeleted) {
  EXPECT_EQ(PostThemeEvent(new CCountedEvent("First"), m_Inner), 1);
  EXPECT_EQ(PostThemeEvent(new CCountedEvent("Second"), m_Root.get()), 1);
  EXPECT_EQ(PendingThemeEventCount(), 2);
  EXPECT_EQ(EventLog(), Log{}) << "nothing at once";
  EXPECT_EQ(CCountedEvent::s_Live, 2);

  // The target is kept alive while its event waits, even when its parent lets it go.
  m_Panel->DelChildElement(m_Inner);
  EXPECT_EQ(CTestUser::s_Live, 2);

  winplat::test::PumpMessages();
  EXPECT_EQ(EventLog(), (Log{"Inner:First", "Root:Second"})) << "in order, each from its target";
  EXPECT_EQ(CCountedEvent::s_Live, 0) << "deleted after delivery";
  EXPECT_EQ(PendingThemeEventCount(), 0);
  EXPECT_EQ(CTestUser::s_Live, 1) << "the detached target went with its delivery";

  EXPECT_EQ(PostThemeEvent(new CCountedEvent("Lost"), nullptr), 0);
  EXPECT_EQ(PostThemeEvent(nullptr, m_Root.get()), 0);
  EXPECT_EQ(CCountedEvent::s_Live, 0) << "a refused event is deleted too";
}

TEST_F(EventPath, EventsPostedBeforeTheirWindowDiedStillArrive) {
  PostThemeEvent(new CCountedEvent("Survivor"), m_Root.get());
  winplat::test::ResetWindowSystem();  // the library's hidden window goes with it
  winplat::Clock::UseManual(true);
  PostThemeEvent(new CCountedEvent("Next"), m_Root.get());
  winplat::test::PumpMessages();
  EXPECT_EQ(EventLog(), (Log{"Root:Survivor", "Root:Next"}));
  EXPECT_EQ(CCountedEvent::s_Live, 0);
}

class Clicks : public ThemeFixture {
 protected:
  void SetUp() override {
    ThemeFixture::SetUp();
    m_Window.reset(CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
    ASSERT_TRUE(m_Window);
    m_Window->Show();
    winplat::test::PumpMessages();
    EventLog().clear();
  }
  void TearDown() override {
    m_Window->Close();
    m_Window.reset();
    ThemeFixture::TearDown();
  }
  // The centre of an element on the screen (the window sits at 10, 20).
  POINT At(const char* name) {
    CPoint c = m_Window->FindElement(name)->GetLayoutRect().CenterPoint();
    return POINT{10 + c.x, 20 + c.y};
  }
  void ClickOn(const char* name) {
    winplat::test::Click(winplat::test::MouseButton::Left, At(name));
    winplat::test::PumpMessages();
  }

  Owned<IThemeWindow> m_Window;
};

TEST_F(Clicks, AClickRaisesTheControlsNameAtTheNearestWindowOrUserControl) {
  ClickOn("Layout_4");
  EXPECT_EQ(EventLog(), (Log{"TestWindow:Layout_4"}));
  EventLog().clear();

  ClickOn("Layout_9");
  EXPECT_TRUE(Find<IThemeControlRadioButton>(m_Window.get(), "Layout_9")->GetIsChecked());
  ClickOn("FullWindow");
  EXPECT_FALSE(Find<IThemeControlCheckBox>(m_Window.get(), "FullWindow")->GetIsChecked())
      << "toggled before the event";
  EXPECT_EQ(EventLog(), (Log{"TestWindow:Layout_9", "TestWindow:FullWindow"}));
}

TEST_F(Clicks, NoClickForADisabledControlOrAPressThatBeganElsewhere) {
  m_Window->FindElement("ToolBar")->SetIsEnabled(false);
  ClickOn("Layout_4");
  EXPECT_EQ(EventLog(), Log{}) << "disabled through its parent";
  m_Window->FindElement("ToolBar")->SetIsEnabled(true);

  winplat::test::MouseDown(winplat::test::MouseButton::Left, At("Title"));
  winplat::test::MouseUp(winplat::test::MouseButton::Left, At("Layout_4"));
  winplat::test::PumpMessages();
  EXPECT_EQ(EventLog(), Log{});
}

TEST_F(Clicks, AReleaseWithoutAPressSeenStillClicks) {
  // A wall hands the tree its releases but not its presses.
  CThemeWindowBase* base = dynamic_cast<CThemeWindowBase*>(m_Window.get());
  CPoint c = m_Window->FindElement("Layout_4")->GetLayoutRect().CenterPoint();
  EXPECT_EQ(DispatchWindowMessage(m_Window.get(), base, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y)), 1);
  EXPECT_EQ(EventLog(), (Log{"TestWindow:Layout_4"}));
  EXPECT_EQ(DispatchWindowMessage(nullptr, base, WM_LBUTTONUP, 0, 0), 0);
}

// A view that takes the control a click came from out of the tree.
class CDetachingView : public CThemeControlUserImp<CDetachingView> {
 public:
  int OnEvent(IThemeEvent* event) override {
    IThemeElement* sender = event->GetSender();
    if (sender && sender->GetParentElement()) sender->GetParentElement()->DelChildElement(sender);
    return 0;
  }
};

// A window that looks at each event's sender when the event reaches it.
class CSenderWatchingWindow : public CThemeWindow<CSenderWatchingWindow, IThemeWindow> {
 public:
  int OnEvent(IThemeEvent* event) override {
    IThemeElement* sender = event->GetSender();
    seen.push_back(!sender ? "none"
                           : std::string(sender->GetName().GetString()) +
                                 (sender->GetParentElement() ? " in the tree" : " taken out"));
    return CThemeWindowBase::OnEvent(event);
  }
  Log seen;
};

class ClickSender : public ThemeFixture {};

TEST_F(ClickSender, AHandlerMayTakeTheClickedControlOutOfTheTree) {
  Owned<CSenderWatchingWindow> window(new CSenderWatchingWindow());
  window->Show();
  HWND hwnd = window->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(hwnd));
  auto* view = new CDetachingView();
  window->AddLogicalChild(view, -1);
  view->Release();
  IThemeElement* button = CThemeControlBase::CreateThemeControl("Button", view);
  button->SetName("Close");
  EXPECT_EQ(dynamic_cast<IThemeControlButtonBase*>(button)->Click(), 1);
  EXPECT_EQ(view->GetChildElementCount(), 0) << "the view took it out";
  EXPECT_EQ(window->seen, Log{"Close taken out"}) << "the sender lived until the event was done";
  EXPECT_TRUE(::IsWindowVisible(hwnd)) << "a control no longer in the window closes nothing";
  window->Close();
}

struct TimerSink : IThemeEventHander {
  CThemeDispatcherTimer* timer = nullptr;
  int stopAfter = 0;
  std::vector<int> ids;
  int OnEvent(IThemeEvent* event) override {
    EXPECT_STREQ(event->GetName().GetString(), "Timer");
    ids.push_back(event->GetParam1());
    if (stopAfter && static_cast<int>(ids.size()) == stopAfter) timer->Stop();
    return 0;
  }
};

class DispatcherTimer : public ThemeFixture {};

TEST_F(DispatcherTimer, TicksOnceItHasAnIntervalAndAHandlerUntilStopped) {
  CThemeDispatcherTimer timer;
  TimerSink sink;
  sink.timer = &timer;
  timer.SetInterval(100);
  winplat::Clock::Advance(500);
  EXPECT_TRUE(sink.ids.empty()) << "no handler yet";
  timer.SetHander(&sink);
  timer.SetID(7);
  winplat::Clock::Advance(99);
  EXPECT_TRUE(sink.ids.empty());
  winplat::Clock::Advance(1);
  EXPECT_EQ(sink.ids, (std::vector<int>{7}));
  winplat::Clock::Advance(200);
  EXPECT_EQ(sink.ids.size(), 3u);

  sink.stopAfter = 4;
  winplat::Clock::Advance(1000);
  EXPECT_EQ(sink.ids.size(), 4u) << "stopped from its own tick";
  EXPECT_FALSE(timer.IsRunning());

  timer.SetInterval(50);  // setting it again starts it again
  winplat::Clock::Advance(50);
  EXPECT_EQ(sink.ids.size(), 5u);
  timer.SetHander(nullptr);
  winplat::Clock::Advance(500);
  EXPECT_EQ(sink.ids.size(), 5u);
}

TEST_F(DispatcherTimer, StoppedFromAnotherThreadItLeavesNothingForItsThreadToWaitFor) {
  CThemeDispatcherTimer timer;
  TimerSink sink;
  sink.timer = &timer;
  timer.SetInterval(100);
  timer.SetHander(&sink);
  std::thread([&timer] { timer.Stop(); }).join();
  EXPECT_FALSE(timer.IsRunning());
  uint64_t before = winplat::Clock::NowMs();
  EXPECT_FALSE(winplat::RunModalLoop([] { return false; })) << "nothing could end it";
  EXPECT_EQ(winplat::Clock::NowMs(), before) << "no timer was left to wait for";
  EXPECT_TRUE(sink.ids.empty());
  EXPECT_EQ(timer.Start(), 1) << "it runs again when told";
  winplat::Clock::Advance(100);
  EXPECT_EQ(sink.ids.size(), 1u);
}

}  // namespace
