// The wall interface as hosts see it: the slots they call, and the fan-out to observers that may
// attach and detach while they are being called.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "wall/IVideoView.h"

namespace {

// The slot of a virtual operation: under the Itanium C++ ABI a pointer to a virtual member holds
// 1 + its byte offset in the table.
template <class M>
long SlotOf(M member) {
  struct {
    uintptr_t ptr;
    ptrdiff_t adj;
  } raw;
  static_assert(sizeof(raw) == sizeof(member));
  std::memcpy(&raw, &member, sizeof(raw));
  return static_cast<long>((raw.ptr - 1) / sizeof(void*));
}

TEST(WallInterface, OperationsStandInTheirSlots) {
  struct Case {
    long actual;
    long slot;
    const char* name;
  };
  const Case cases[] = {
      {SlotOf(&IVideoView::NotifyPageChanged), 0, "NotifyPageChanged"},
      {SlotOf(&IVideoView::NotifyMouseMessage), 2, "NotifyMouseMessage"},
      {SlotOf(&IVideoView::Reserved1), 3, "Reserved1"},
      {SlotOf(&IVideoView::SetWindowMsg), 5, "SetWindowMsg"},
      {SlotOf(&IVideoView::VideoCreate), 7, "VideoCreate"},
      {SlotOf(&IVideoView::SetSelect), 15, "SetSelect"},
      {SlotOf(&IVideoView::GetSelect), 33, "GetSelect"},
      {SlotOf(&IVideoView::ShowLayoutVideo), 40, "ShowLayoutVideo"},
      {SlotOf(&IVideoView::GetVideoWindow), 50, "GetVideoWindow"},
      {SlotOf(&IVideoView::GetLayoutData), 55, "GetLayoutData"},
      {SlotOf(&IVideoView::GetWnd), 61, "GetWnd"},
      {SlotOf(&IVideoView_Observer::OnSelectChanged), 0, "OnSelectChanged"},
      {SlotOf(&IVideoView_Observer::OnVideoWindowToolBar), 7, "OnVideoWindowToolBar"},
      {SlotOf(&IVideoView_Observer::OnArranged), 11, "OnArranged"},
      {SlotOf(&IVideoView_Observer::OnMouseMessage), 12, "OnMouseMessage"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.slot) << c.name;
}

// A subject of its own, as a wall or the multi-monitor view is one.
class Subject : public IVideoView_Subject {
 public:
  int Count() const { return static_cast<int>(m_Subject.GetObjects().size()); }
};

// Names itself in the shared log on every page change, then runs what the test gave it.
class Observer : public IVideoView_Observer {
 public:
  Observer(const char* name, std::vector<std::string>* log) : m_Name(name), m_Log(log) {}
  int OnPageChanged() override {
    m_Log->push_back(m_Name);
    if (action) action();
    return 7;  // results are not looked at
  }
  std::function<void()> action;

 private:
  const char* m_Name;
  std::vector<std::string>* m_Log;
};

TEST(WallFanOut, WithoutObserversEveryNotificationDoesNothing) {
  Subject subject;
  EXPECT_EQ(subject.NotifyPageChanged(), 0);
  EXPECT_EQ(subject.NotifyArranged(0), 0);
  EXPECT_EQ(subject.NotifyMouseMessage(-1, 0, 0, 0), 0);
  EXPECT_EQ(subject.NotifySelectChanged(1, 2), 0);
  EXPECT_EQ(subject.NotifyLayoutChanged("Layout_4"), 0);
  EXPECT_EQ(subject.NotifyFullWindowChanged(true), 0);
  EXPECT_EQ(subject.NotifyExitFullWindow(), 0);
  EXPECT_EQ(subject.NotifyWindowVisibleChanged(0, 1), 0);
  EXPECT_EQ(subject.NotifyVideoWindowToolBar(nullptr, "", nullptr), 0);
}

TEST(WallFanOut, NullAndAnObserverListedAlreadyAreRefused) {
  std::vector<std::string> log;
  Subject subject;
  Observer a("a", &log);
  EXPECT_EQ(subject.AddObject(nullptr), 0);
  EXPECT_EQ(subject.AddObject(&a), 1);
  EXPECT_EQ(subject.AddObject(&a), 0);
  EXPECT_EQ(subject.Count(), 1);
  subject.NotifyPageChanged();
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_EQ(subject.DelObject(&a), 0);
  EXPECT_EQ(subject.Count(), 0);
}

// Observers a, b, c in that order; `during` runs inside a's notification. The first fan-out gives
// `first`, a second one `second`.
TEST(WallFanOut, ObserversThatAttachOrDetachDuringAFanOut) {
  struct Case {
    const char* name;
    std::function<void(Subject&, Observer&, Observer&, Observer&, Observer&)> during;
    std::vector<std::string> first;
    std::vector<std::string> second;
  };
  const Case cases[] = {
      {"a detaches itself",
       [](Subject& s, Observer& a, Observer&, Observer&, Observer&) { s.DelObject(&a); },
       {"a", "b", "c"},
       {"b", "c"}},
      {"a detaches the next one",
       [](Subject& s, Observer&, Observer& b, Observer&, Observer&) { s.DelObject(&b); },
       {"a", "c"},
       {"a", "c"}},
      {"a detaches the last one",
       [](Subject& s, Observer&, Observer&, Observer& c, Observer&) { s.DelObject(&c); },
       {"a", "b"},
       {"a", "b"}},
      {"a attaches d",
       [](Subject& s, Observer&, Observer&, Observer&, Observer& d) { s.AddObject(&d); },
       {"a", "b", "c"},
       {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    Subject subject;
    Observer a("a", &log), b("b", &log), cc("c", &log), d("d", &log);
    subject.AddObject(&a);
    subject.AddObject(&b);
    subject.AddObject(&cc);
    bool once = true;
    a.action = [&] {
      if (once) c.during(subject, a, b, cc, d);
      once = false;
    };
    subject.NotifyPageChanged();
    EXPECT_EQ(log, c.first) << c.name;
    log.clear();
    subject.NotifyPageChanged();
    EXPECT_EQ(log, c.second) << c.name;
  }
}

}  // namespace
