/*
 * Checks the handler list an element keeps as an event sender, and what events report about
 * themselves. A fixture owns one CTestContent and three handlers that write their labels into one
 * shared log, so an expected log reads as the order in which handlers ran. A handler may carry a
 * hook that edits the list or destroys the sender while a send is under way. The tests outside the
 * fixture cover a fresh event's defaults and telling a mouse event apart by its C++ type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "binding/ThemeEvent.h"
#include "tests/binding/TestElements.h"

namespace {

class RecordingHandler : public IThemeEventHander {
 public:
  RecordingHandler(std::string label, std::vector<std::string>* log) : m_Label(label), m_Log(log) {}
  // The label is logged before the hook runs, so a handler appears in the log even when its hook
  // destroys the sender.
  int OnEvent(IThemeEvent*) override {
    m_Log->push_back(m_Label);
    if (m_Then) m_Then();
    return 0;
  }
  std::string m_Label;
  std::vector<std::string>* m_Log;
  std::function<void()> m_Then;
};

class EventSender : public ::testing::Test {
 protected:
  void SetUp() override { m_Sender = new CTestContent; }
  void TearDown() override {
    // A test that releases the sender itself sets m_Sender to null, which keeps it from being
    // released twice.
    if (m_Sender) m_Sender->Release();
  }
  std::vector<std::string> Send() {
    m_Log.clear();
    IThemeEvent event;
    EXPECT_EQ(m_Sender->SendEvent(&event), 1);
    return m_Log;
  }

  CTestContent* m_Sender = nullptr;
  std::vector<std::string> m_Log;
  RecordingHandler m_A{"A", &m_Log}, m_B{"B", &m_Log}, m_C{"C", &m_Log};
};

TEST_F(EventSender, CallsHandlersInOrderDuplicatesIncluded) {
  EXPECT_TRUE(Send().empty());
  m_Sender->AddHander(&m_A);
  m_Sender->AddHander(&m_B);
  m_Sender->AddHander(&m_A);
  EXPECT_EQ(Send(), (std::vector<std::string>{"A", "B", "A"}));
  // Removal takes the first matching entry and leaves the later one: A, B, A becomes B, A.
  m_Sender->RemoveHander(&m_A);
  EXPECT_EQ(Send(), (std::vector<std::string>{"B", "A"}));
  m_Sender->RemoveHander(&m_C);
  EXPECT_EQ(Send(), (std::vector<std::string>{"B", "A"}));
  m_Sender->ClearHanders();
  EXPECT_TRUE(Send().empty());
}

TEST_F(EventSender, SkipsNullHandlers) {
  m_Sender->AddHander(nullptr);
  m_Sender->AddHander(&m_A);
  EXPECT_EQ(Send(), (std::vector<std::string>{"A"}));
}

TEST_F(EventSender, AHandlerEditingTheListMidSendIsSurvived) {
  m_A.m_Then = [this] {
    m_Sender->RemoveHander(&m_B);
    m_Sender->AddHander(&m_C);
  };
  m_Sender->AddHander(&m_A);
  m_Sender->AddHander(&m_B);
  EXPECT_EQ(Send(), (std::vector<std::string>{"A"})) << "B was removed, C waits for the next send";
  m_A.m_Then = nullptr;
  EXPECT_EQ(Send(), (std::vector<std::string>{"A", "C"}));
}

TEST_F(EventSender, AHandlerDestroyingTheSenderEndsTheSend) {
  m_A.m_Then = [this] {
    m_Sender->Release();
    m_Sender = nullptr;
  };
  m_Sender->AddHander(&m_A);
  m_Sender->AddHander(&m_B);
  m_Log.clear();
  IThemeEvent event;
  CTestContent* sender = m_Sender;
  // The send still returns 1 although the sender is gone by then, and B, next in the list, is not
  // called.
  EXPECT_EQ(sender->SendEvent(&event), 1);
  EXPECT_EQ(m_Log, (std::vector<std::string>{"A"}));
}

TEST(ThemeEventBase, StartsEmptyAndKeepsWhatIsSet) {
  IThemeEvent event;
  EXPECT_EQ(event.GetSender(), nullptr);
  EXPECT_STREQ(event.GetEventType().GetString(), "");
  EXPECT_STREQ(event.GetName().GetString(), "");
  EXPECT_EQ(event.GetParam1(), 0);
  event.SetName("Timer")->SetParam1(3);
  EXPECT_STREQ(event.GetName().GetString(), "Timer");
  EXPECT_EQ(event.GetParam1(), 3);
}

}  // namespace

#include "binding/ThemeEventMouse.h"

namespace {

TEST(ThemeEvents, AMouseEventKnowsItsTypeAndOtherEventsAreNotTakenForIt) {
  CThemeEventMouse mouse(EThemeEventMouse_RButtonDown, 0, 0, nullptr);
  IThemeEvent other;
  other.SetEventType("CThemeEventMouse");  // the type text alone does not make a mouse event
  EXPECT_STREQ(mouse.GetEventType().GetString(), "CThemeEventMouse");
  EXPECT_EQ(mouse.GetCode(), 1004);
  EXPECT_EQ(mouse.GetValue1(), 0);
  EXPECT_EQ(mouse.GetValue2(), 0);
  EXPECT_EQ(mouse.GetSender(), nullptr);
  IThemeEvent* events[] = {&mouse, &other};
  EXPECT_NE(dynamic_cast<CThemeEventMouse*>(events[0]), nullptr);
  EXPECT_EQ(dynamic_cast<CThemeEventMouse*>(events[1]), nullptr);
}

}  // namespace
