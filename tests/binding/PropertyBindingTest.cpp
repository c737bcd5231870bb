/*
 * Checks the property blocks of themed elements: bindings that push a value from one property to
 * others, the reports a host receives, reference counts of object-valued properties, comparison,
 * enumeration and defaults. A setter stores the value, pushes it through its bindings and then
 * reports to its host if notification is on, so followers report before the origin. The Put
 * functions only store: they count nothing, push nothing and report nothing. Most binding tests
 * share a fixture of three elements labelled a, b and c with one log, which makes the order of
 * reports visible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/binding/TestElements.h"

// The header only declares this counter, so the program needs this one definition; a second in
// another test source would break the link.
int CTestBrush::s_Live = 0;

namespace {

// Themed test objects are counted: each test holds them in a releaser.
struct Releaser {
  // Release instead of delete: other holders may still have references, and the object goes with
  // the last of them.
  void operator()(IDVRObject* o) const { o->Release(); }
};
template <class T>
using Owned = std::unique_ptr<T, Releaser>;
template <class T>
Owned<T> Make() {
  // A new object already has one reference. The Owned takes that one over, so nothing is added
  // here.
  return Owned<T>(new T());
}

// Three unbound elements with notification off. Tests that expect log entries have to switch it on
// themselves, often after binding so that the first push of a binding stays out of the log.
class PushOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* labels[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      m_El[i] = Make<CTestContent>();
      m_El[i]->m_Label = labels[i];
      m_El[i]->m_Log = &m_Log;
    }
  }
  // Dereferences the element, so it must not be called for one that a test has already reset. The
  // same goes for NotifyAll, which visits all three.
  IDVRProperty* Width(int i) { return m_El[i]->FindProperty("Width"); }
  void NotifyAll(bool on) {
    for (auto& e : m_El) e->SetNotifyEnabled(on);
  }

  Owned<CTestContent> m_El[3];
  std::vector<std::string> m_Log;
};

TEST_F(PushOrder, ABoundPairFollowsOneWayWithoutNotificationAndWithIt) {
  Width(0)->AddBinding(Width(1));
  m_El[0]->SetWidth(100);
  EXPECT_EQ(m_El[1]->GetWidth(), 100);
  EXPECT_TRUE(m_Log.empty()) << "notification is off";

  NotifyAll(true);
  m_El[0]->SetWidth(120);
  EXPECT_EQ(m_El[1]->GetWidth(), 120);
  // Setting a to 120 stores it, then pushes it into b through b's own setter, which reports before
  // control returns to a's setter and a reports last.
  EXPECT_EQ(m_Log, (std::vector<std::string>{"b.Width", "a.Width"}))
      << "the bound host hears first, then the origin's";

  m_Log.clear();
  m_El[1]->SetWidth(7);
  EXPECT_EQ(m_El[0]->GetWidth(), 120) << "a change of the follower does not come back";
  EXPECT_EQ(m_Log, (std::vector<std::string>{"b.Width"}));
}

TEST_F(PushOrder, AChainOfThreeReportsFromTheEndBackToTheOrigin) {
  Width(0)->AddBinding(Width(1));
  Width(1)->AddBinding(Width(2));
  // One call nests three setters: a pushes into b, b into c. The reports come as the calls unwind,
  // hence c, b, a below.
  m_El[0]->SetWidth(32);
  EXPECT_EQ(m_El[2]->GetWidth(), 32);
  EXPECT_TRUE(m_Log.empty()) << "notification is off";
  NotifyAll(true);
  m_El[0]->SetWidth(33);
  EXPECT_EQ(m_El[2]->GetWidth(), 33);
  EXPECT_EQ(m_Log, (std::vector<std::string>{"c.Width", "b.Width", "a.Width"}));
}

TEST_F(PushOrder, BindingPushesTheCurrentValueToEveryBoundProperty) {
  m_El[0]->SetWidth(5);
  Width(0)->AddBinding(Width(1));
  EXPECT_EQ(m_El[1]->GetWidth(), 5);
  // The follower may drift from its leader: b holds 9 while a still holds 5. Adding the binding to
  // c pushes a's 5 to both, so b goes from 9 back to 5.
  m_El[1]->SetWidth(9);
  Width(0)->AddBinding(Width(2));
  EXPECT_EQ(m_El[1]->GetWidth(), 5) << "the earlier binding is pushed again";
  EXPECT_EQ(m_El[2]->GetWidth(), 5);
}

TEST_F(PushOrder, ARingOfBindingsEndsAfterOneRound) {
  Width(0)->AddBinding(Width(1));
  Width(1)->AddBinding(Width(2));
  // Closes the ring a, b, c, a. Without a stop at the origin, a single SetWidth would push round
  // it without end.
  Width(2)->AddBinding(Width(0));
  NotifyAll(true);
  m_El[0]->SetWidth(64);
  for (auto& e : m_El) EXPECT_EQ(e->GetWidth(), 64);
  // The ring is not pushed back into the origin: each host hears once, the origin's last.
  EXPECT_EQ(m_Log, (std::vector<std::string>{"c.Width", "b.Width", "a.Width"}));
}

TEST_F(PushOrder, HostPropertyBindingRunsOneWay) {
  m_El[0]->BindProperty("Visibility", m_El[1].get(), "Visibility");
  m_El[0]->SetVisibility(Visibility_Collapsed);
  EXPECT_EQ(m_El[1]->GetVisibility(), Visibility_Collapsed);
  m_El[1]->SetVisibility(Visibility_Hidden);
  EXPECT_EQ(m_El[0]->GetVisibility(), Visibility_Collapsed);
  // A null target and an unknown property name must both be ignored. Nothing is asserted
  // afterwards: the calls just have to return.
  m_El[0]->BindProperty("Visibility", nullptr, "Visibility");
  m_El[0]->BindProperty("NoSuchProperty", m_El[1].get(), "Visibility");
}

TEST_F(PushOrder, BindingsBetweenDifferentValueTypesAreRefused) {
  m_El[1]->SetName("keep");
  // Width holds an int and Name a string, so the binding is not entered; b's name survives the
  // change of a's width.
  Width(0)->AddBinding(m_El[1]->FindProperty("Name"));
  Width(0)->AddBinding(nullptr);
  m_El[0]->SetWidth(3);
  EXPECT_STREQ(m_El[1]->GetName().GetString(), "keep");
}

TEST_F(PushOrder, RemoveBindingTakesOneEntryOrAllWithNull) {
  auto* a = Width(0);
  a->AddBinding(Width(1));
  a->AddBinding(Width(1));
  a->AddBinding(Width(2));
  a->RemoveBinding(Width(1));  // one of the two goes
  a->RemoveBinding(m_El[0]->FindProperty("Height"));  // never bound: nothing changes
  // One of b's two entries is left, so 11 still reaches b as well as c.
  m_El[0]->SetWidth(11);
  EXPECT_EQ(m_El[1]->GetWidth(), 11);
  EXPECT_EQ(m_El[2]->GetWidth(), 11);
  // Null empties the whole list, so the 12 set next reaches neither follower and both stay at 11.
  a->RemoveBinding(nullptr);
  m_El[0]->SetWidth(12);
  EXPECT_EQ(m_El[1]->GetWidth(), 11);
  EXPECT_EQ(m_El[2]->GetWidth(), 11);
}

TEST_F(PushOrder, APropertyDestroyedWhileBoundLeavesEveryList) {
  Width(0)->AddBinding(Width(1));
  Width(1)->AddBinding(Width(2));
  // Two lists are involved: b has to leave a's list of followers, and its own binding to c has to
  // end with it.
  m_El[1].reset();  // both a follower and a leader
  m_El[0]->SetWidth(21);  // must not reach the destroyed one
  // c was reachable only through b, so a's 21 does not get there and c keeps its initial 0.
  EXPECT_EQ(m_El[2]->GetWidth(), 0);
  m_El[0].reset();
  // c's leader b is already gone, so this setter must run without reaching back to it.
  m_El[2]->SetWidth(1);
}

// The guard byte is per setter and shared by every object: a setter reached again from inside its
// own report stores and pushes, but reports nothing; another setter still reports.
TEST_F(PushOrder, AHostThatDestroysTheOriginDuringThePushEndsTheSetterSafely) {
  Width(0)->AddBinding(Width(1));
  Width(0)->AddBinding(Width(2));
  NotifyAll(true);
  // The hook runs inside b's report, which is itself inside a's push: a is deleted while its
  // setter is still on the call stack. That setter may touch no member of a once the push returns,
  // which is why a neither goes on to c nor reports.
  m_El[1]->m_OnChanged = [this](IDVRProperty*) { m_El[0].reset(); };
  m_El[0]->SetWidth(5);  // the sanitizer build catches any touch of the destroyed origin
  EXPECT_EQ(m_El[0], nullptr);
  EXPECT_EQ(m_El[1]->GetWidth(), 5);
  EXPECT_EQ(m_El[2]->GetWidth(), 0) << "the walk stops with its owner";
  EXPECT_EQ(m_Log, (std::vector<std::string>{"b.Width"}));
}

TEST_F(PushOrder, TheGuardStopsOnlyTheSameSetterInsideItsReport) {
  Width(1)->AddBinding(Width(2));
  NotifyAll(true);
  m_El[0]->m_OnChanged = [this](IDVRProperty* changed) {
    // The hook hears any property of a that reports, and acts on Width alone.
    if (std::string(changed->GetName()) != "Width") return;
    // a's SetWidth is still reporting here, so this second SetWidth, though on another object,
    // stores 77 and pushes it to c without any report. SetHeight is a different setter with a
    // guard of its own, so b.Height is logged.
    m_El[1]->SetWidth(77);
    m_El[1]->SetHeight(88);
  };
  m_El[0]->SetWidth(1);
  EXPECT_EQ(m_El[1]->GetWidth(), 77);
  EXPECT_EQ(m_El[2]->GetWidth(), 77) << "the inner call still pushes";
  EXPECT_EQ(m_Log, (std::vector<std::string>{"a.Width", "b.Height"}));
}

// Reference counts of a brush through the object-valued setter and the raw store.
TEST(ObjectProperty, ReferenceCountsThroughSetterAndPut) {
  struct Step {
    const char* what;
    int brush;     // which brush (0 or 1) is set; -1 sets null
    bool put;      // the raw store instead of the setter
    int counts[2]; // expected reference counts afterwards
  };
  // Both brushes start at 1, the test's own reference. Setting the first gives 2 and 1; replacing
  // it gives the first back and takes the second: 1 and 2. A put swaps the stored pointer while
  // the counts stay, so the control then stores the first but still owes the second its reference.
  // The second is put back before the next counting setter, which would otherwise release a brush
  // the control never referenced.
  const Step steps[] = {
      {"set the first", 0, false, {2, 1}},
      {"set the same again", 0, false, {2, 1}},
      {"replace with the second", 1, false, {1, 2}},
      {"put the first (no counting)", 0, true, {1, 2}},
      {"put the second back", 1, true, {1, 2}},
      {"clear", -1, false, {1, 1}},
      {"set the second again", 1, false, {1, 2}},
  };
  // The counter is shared by all tests in the process, so the end is compared with this value and
  // not with zero.
  int liveBefore = CTestBrush::s_Live;
  CTestBrush* brushes[2] = {new CTestBrush, new CTestBrush};
  {
    // The inner scope destroys the control while the test still holds both brushes, so their
    // counts can be read afterwards.
    Owned<CTestContent> control = Make<CTestContent>();
    for (const Step& s : steps) {
      IThemeBrush* value = s.brush < 0 ? nullptr : brushes[s.brush];
      if (s.put)
        control->PutBackground(value);
      else
        control->SetBackground(value);
      EXPECT_EQ(brushes[0]->GetRefCount(), s.counts[0]) << s.what;
      EXPECT_EQ(brushes[1]->GetRefCount(), s.counts[1]) << s.what;
    }
  }
  EXPECT_EQ(brushes[1]->GetRefCount(), 1) << "destroying the owner gives its reference back";
  brushes[0]->Release();
  brushes[1]->Release();
  EXPECT_EQ(CTestBrush::s_Live, liveBefore);
}

TEST(ObjectProperty, SetObjectConvertsOrClearsAndValuePropertiesIgnoreIt) {
  Owned<CTestContent> control = Make<CTestContent>();
  CTestBrush* brush = new CTestBrush;
  IDVRProperty* background = control->FindProperty("Background");
  background->SetObject(brush);
  EXPECT_EQ(control->GetBackground(), brush);
  EXPECT_EQ(background->GetObject(), static_cast<IDVRObject*>(brush));
  Owned<CTestContent> notABrush = Make<CTestContent>();
  // An object that is not a brush fails the conversion and is treated like null: Background is
  // cleared and the brush drops from 2 references to 1.
  background->SetObject(notABrush.get());
  EXPECT_EQ(control->GetBackground(), nullptr);
  EXPECT_EQ(brush->GetRefCount(), 1);

  control->FindProperty("Content")->SetObject(brush);
  EXPECT_EQ(control->GetContent(), static_cast<IDVRObject*>(brush)) << "Content takes any object";
  IDVRProperty* width = control->FindProperty("Width");
  control->SetWidth(4);
  // A value property ignores SetObject altogether: the width stays 4, and GetObject gives null.
  width->SetObject(brush);
  EXPECT_EQ(control->GetWidth(), 4);
  EXPECT_EQ(width->GetObject(), nullptr);
  EXPECT_FALSE(width->IsObject());
  EXPECT_TRUE(control->FindProperty("Content")->IsObject());
  // OpacityMask holds a pointer but does not count as an object property, unlike Content.
  EXPECT_FALSE(control->FindProperty("OpacityMask")->IsObject());
  // Content gives back the reference it took above, so the Release that follows is the last one
  // and deletes the brush.
  control->SetContent(nullptr);
  brush->Release();
}

TEST(ObjectProperty, ATitleIsReferencedPushedAndReportedOnce) {
  std::vector<std::string> log;
  Owned<CTestWindow> window = Make<CTestWindow>();
  Owned<CTestWindow> follower = Make<CTestWindow>();
  window->m_Label = "w";
  window->m_Log = &log;
  // The binding is made while both titles are null and notification is off, so it leaves no entry
  // in the log.
  window->FindProperty("Title")->AddBinding(follower->FindProperty("Title"));
  // Only the window reports to the log; the follower has none, so w.Title is the one entry the
  // push can lead to.
  window->SetNotifyEnabled(true);
  CTestString* title = new CTestString;
  window->SetTitle(title);
  EXPECT_EQ(title->GetRefCount(), 3) << "ours, the window's and the follower's";
  EXPECT_EQ(follower->GetTitle(), title);
  EXPECT_EQ(log, (std::vector<std::string>{"w.Title"}));
  window->PutTitle(nullptr);
  EXPECT_EQ(title->GetRefCount(), 3) << "a raw store counts nothing";
  EXPECT_EQ(follower->GetTitle(), title) << "and pushes nothing";
  // The window's reference was still counted while its pointer was null. Without this line its
  // destruction would find no title to release, and the count would end at 2 instead of 1.
  window->PutTitle(title);  // give the window its reference back to own
  window.reset();
  follower.reset();
  EXPECT_EQ(title->GetRefCount(), 1);
  title->Release();
}

TEST(ObjectProperty, ContentIsReleasedOnceWhenTheControlGoes) {
  CTestString* text = new CTestString;
  {
    Owned<CTestContent> control = Make<CTestContent>();
    control->SetContent(text);
    // Setting the same object again must not take a second reference: the count is 2, the test's
    // and the control's, not 3.
    control->SetContent(text);
    EXPECT_EQ(text->GetRefCount(), 2);
  }
  EXPECT_EQ(text->GetRefCount(), 1);
  text->Release();
}

// An opacity mask keeps a plain pointer: what it read from a resource stays alive after the
// resource and the reader have given theirs back.
TEST(ValueProperty, APlainPointerReadFromAResourceNeverDangles) {
  Owned<CTestContent> e = Make<CTestContent>();
  CTestBrush* brush = new CTestBrush;
  {
    // The attribute's text names the key Mask, which the reader looks up among the node's
    // resources.
    CTestNode node({{"OpacityMask", "{StaticResource Mask}"}});
    node.m_Resources["Mask"] = brush;
    // ASSERT, because the lines after the block call through the pointer this read has to store.
    ASSERT_NE(e->FindProperty("OpacityMask")->ReadAttri(&node, nullptr, 0), 0);
  }
  brush->Release();  // the resource's reference
  ASSERT_EQ(e->GetOpacityMask(), brush);
  // Comparing pointers does not touch the brush; this call does, so a brush deleted too early
  // shows up here.
  EXPECT_EQ(e->GetOpacityMask()->GetBrushOpacity(), 1.0);
}

TEST(ValueProperty, ABoolIsReadAndComparedByItsByte) {
  Owned<CTestContent> e = Make<CTestContent>();
  // Bytes other than 0 and 1 are used on purpose. 2 has its low bit clear yet is stored as true,
  // so setting goes by nonzero. 3 has its low bit set and compares equal to that true.
  const unsigned char two = 2, three = 3, zero = 0;
  e->FindProperty("Focusable")->SetValue(&two);
  EXPECT_TRUE(e->GetFocusable());
  EXPECT_TRUE(e->FindProperty("Focusable")->IsEqual(&three)) << "low bit";
  EXPECT_FALSE(e->FindProperty("Focusable")->IsEqual(&zero));
}

TEST(ValueProperty, IsEqualComparesByType) {
  Owned<CTestContent> e = Make<CTestContent>();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  e->SetOpacity(0.0);
  // Minus zero differs from zero in its bits but equals it as a double, while NaN does not equal
  // even itself. Together the two cases show a comparison by value and not by bytes.
  double negZero = -0.0;
  EXPECT_TRUE(e->FindProperty("Opacity")->IsEqual(&negZero));
  e->SetOpacity(nan);
  EXPECT_FALSE(e->FindProperty("Opacity")->IsEqual(&nan));
  e->SetName("Title");
  CString lower("title"), same("Title");
  EXPECT_FALSE(e->FindProperty("Name")->IsEqual(&lower));
  EXPECT_TRUE(e->FindProperty("Name")->IsEqual(&same));
  e->SetMargin(CRect(1, 2, 3, 4));
  // m2 differs from the stored margin in its last field alone, so all four sides have to take part
  // in the comparison.
  CRect m1(1, 2, 3, 4), m2(1, 2, 3, 5);
  EXPECT_TRUE(e->FindProperty("Margin")->IsEqual(&m1));
  EXPECT_FALSE(e->FindProperty("Margin")->IsEqual(&m2));
  e->SetFocusable(true);
  bool t = true, f = false;
  EXPECT_TRUE(e->FindProperty("Focusable")->IsEqual(&t));
  EXPECT_FALSE(e->FindProperty("Focusable")->IsEqual(&f));
}

TEST(PropertyCounts, MatchTheBlocksOfEachKind) {
  Owned<CTestContent> content = Make<CTestContent>();
  Owned<CTestWindow> window = Make<CTestWindow>();
  EXPECT_EQ(content->GetPropertyCount(), 40);
  EXPECT_EQ(window->GetPropertyCount(), 55);
  EXPECT_EQ(content->FindProperty("ConfigSource"), nullptr);
  // Property names are case-sensitive: Width exists, width does not.
  EXPECT_EQ(content->FindProperty("width"), nullptr);
  // Each property comes once in an enumeration.
  std::set<std::string> names;
  // The host keeps the position of the enumeration itself, as GetNextProperty takes no argument. A
  // second walk started on the same host would therefore disturb the first.
  for (IDVRProperty* p = window->GetFirstProperty(); p; p = window->GetNextProperty())
    EXPECT_TRUE(names.insert(p->GetName()).second) << p->GetName();
  EXPECT_EQ(names.size(), 55u);
  // Asking again after the end keeps giving null and does not start over.
  EXPECT_EQ(window->GetNextProperty(), nullptr);
}

TEST(PropertyHost, AnEnumerationSurvivesAPropertyLeavingTheTable) {
  Owned<CTestContent> e = Make<CTestContent>();
  std::set<IDVRProperty*> seen;
  IDVRProperty* first = e->GetFirstProperty();
  seen.insert(first);
  // The property the enumeration stands on leaves the table. The next step must neither stop there
  // nor skip or repeat a neighbour: the removed one and the 39 left make 40.
  e->UnregisterProperty(first);
  for (IDVRProperty* p = e->GetNextProperty(); p; p = e->GetNextProperty())
    EXPECT_TRUE(seen.insert(p).second);
  EXPECT_EQ(seen.size(), 40u) << "every other property still comes once";
  // Unregistering only took the property off the table; the object lives on in the element, so it
  // can be asked for its name and put back.
  e->RegisterProperty(first->GetName(), first);
}

TEST(PropertyHost, ALaterRegistrationUnderANameReplacesTheEarlier) {
  Owned<CTestContent> a = Make<CTestContent>();
  Owned<CTestContent> b = Make<CTestContent>();
  IDVRProperty* theirs = b->FindProperty("Width");
  int count = a->GetPropertyCount();
  // The entry is replaced, not added, so the count stays the same. From here the name Width in a
  // leads to b's property: 42 set through a arrives in b.
  EXPECT_EQ(a->RegisterProperty("Width", theirs), 1);
  EXPECT_EQ(a->GetPropertyCount(), count);
  EXPECT_EQ(a->FindProperty("Width"), theirs);
  int w = 42;
  a->SetPropertyValue("Width", &w);
  EXPECT_EQ(b->GetWidth(), 42);
  int read = 0;
  a->GetPropertyValue("Width", &read);
  EXPECT_EQ(read, 42);
  // An unknown name is ignored; the call just has to return.
  a->SetPropertyValue("NoSuchName", &w);
}

TEST(Defaults, NewElementsStartEmpty) {
  Owned<CTestWindow> w = Make<CTestWindow>();
  EXPECT_STREQ(w->GetName().GetString(), "");
  EXPECT_EQ(w->GetStyle(), nullptr);
  EXPECT_EQ(w->GetTemplate(), nullptr);
  EXPECT_EQ(w->GetBackground(), nullptr);
  EXPECT_STREQ(w->GetFontFamily().GetString(), "");
  EXPECT_EQ(w->GetContent(), nullptr);
  EXPECT_EQ(w->FindProperty("Content")->GetObject(), nullptr);
  // The qualified call names the window interface's own getter and bypasses virtual dispatch.
  EXPECT_STREQ(w->IThemeWindow::GetConfigSource().GetString(), "");
  EXPECT_STREQ(w->GetIcon().GetString(), "");
  EXPECT_EQ(w->GetTitle(), nullptr);
  EXPECT_EQ(w->GetWidth(), 0);
  EXPECT_EQ(w->GetRefCount(), 1);
  EXPECT_EQ(w->GetUserData(), -1);
}

TEST(Defaults, RawStoresNeitherPushNorReport) {
  std::vector<std::string> log;
  Owned<CTestContent> a = Make<CTestContent>();
  Owned<CTestContent> b = Make<CTestContent>();
  a->m_Log = &log;
  // Notification is on, so the empty log below shows that these stores do not report, and not
  // merely that reports were off.
  a->SetNotifyEnabled(true);
  a->SetControlText("x");
  a->SetStateFlag3(true);
  a->SetLayoutRect(CRect(0, 0, 5, 5));
  EXPECT_TRUE(log.empty());
  EXPECT_STREQ(a->GetControlText().GetString(), "x");
}

}  // namespace
