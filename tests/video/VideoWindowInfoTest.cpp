// The statistics overlay: its brushes (read from resource attributes, counted, colouring the
// strip at creation), its record, its visibility and the mouse events it raises.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "binding/ThemeEventMouse.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/video/OverlayTestSupport.h"
#include "video/VideoWindowInfo.h"

namespace {

// Holds plain copies of the values, so the checks made after a click touch neither the event nor
// its sender.
struct MouseSeen {
  int code;
  int value1;
  int value2;
  bool senderNull;
};

// Records the mouse events that reach an element, and may act on them.
class MouseHandler : public IThemeEventHander {
 public:
  int OnEvent(IThemeEvent* event) override {
    auto* mouse = dynamic_cast<CThemeEventMouse*>(event);
    // Both the C++ type and the type string must match. Other events return 0 unrecorded, so the
    // size of seen counts mouse events only.
    if (!mouse || event->GetEventType() != "CThemeEventMouse") return 0;
    seen.push_back(
        {mouse->GetCode(), mouse->GetValue1(), mouse->GetValue2(), mouse->GetSender() == nullptr});
    // Runs after the entry is stored and touches nothing of the event afterwards, so a callback
    // may release the element that raised it.
    if (then) then();
    return 0;
  }
  std::vector<MouseSeen> seen;
  std::function<void()> then;
};

class StatisticsOverlay : public OverlayFixture {
 protected:
  // Returns void because gtest's fatal assertions need that. Tests use info_ only after this call.
  void Open(const char* file) {
    bar_ = Load(file);
    ASSERT_TRUE(bar_);
    info_ = dynamic_cast<CVideoWindowInfo*>(bar_.get());
    ASSERT_NE(info_, nullptr);
    ASSERT_TRUE(info_->GetSafeHwnd());
    // Puts the strip in the bottom 40 pixels of a 400 by 300 area. In the strip's own coordinates
    // y therefore runs from 0 to 39, which the pixel checks below rely on.
    info_->Arrange(CRect(0, 260, 400, 300));
    Pump();
  }
  void TearDown() override {
    // Releases the overlay before the base fixture tears down, because the strip is a child of
    // host_. If a test has already reset bar_, this does nothing.
    bar_.reset();
    OverlayFixture::TearDown();
  }
  // Takes coordinates relative to the strip and gives red in the high byte, unlike a COLORREF.
  // RGB(0x40, 0x50, 0x60) is stored as 0x605040 but is compared here as 0x405060.
  uint32_t Pixel(int x, int y) { return winplat::test::WindowPixel(info_->GetSafeHwnd(), x, y); }
  // The returned holder has the brush's only reference, so the count starts at 1. The reference
  // checks below build on that.
  static Owned<CThemeBrushSolidColor> NewBrush(COLORREF colour) {
    Owned<CThemeBrushSolidColor> brush = MakeObject<CThemeBrushSolidColor>("CThemeBrushSolidColor");
    if (brush) brush->SetColor(colour);
    return brush;
  }

  Owned<IThemeElement> bar_;
  // Borrowed from bar_, which owns the object; it is valid only as long as bar_ holds the overlay.
  CVideoWindowInfo* info_ = nullptr;
};

TEST_F(StatisticsOverlay, CreateElementMakesTheStripUnderTheParentWindow) {
  Open("InfoBarPlain.xaml");
  EXPECT_EQ(::GetParent(info_->GetSafeHwnd()), host_.GetSafeHwnd());
  EXPECT_EQ(info_->GetDlgCtrlID(), 65535);
  // The mask limits the comparison to these style bits, so further bits in the window style do not
  // matter.
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(info_->GetSafeHwnd(), GWL_STYLE)) & 0x50000100u,
            0x50000100u);
  EXPECT_EQ(info_->GetElementWnd(), static_cast<CWnd*>(info_));
  EXPECT_EQ(winplat::test::TimerPeriod(info_->GetSafeHwnd(), TIMER_INFO_REPAINT), 1000);
  EXPECT_EQ(info_->GetBkColor(), RGB(40, 40, 40)) << "no brushes: the strip's own colours";
  EXPECT_EQ(info_->GetValueColor(), RGB(100, 255, 100));

  CRect placed;
  info_->GetWindowRect(&placed);
  // GetWindowRect answers in screen coordinates, while Arrange was given the host's client
  // coordinates, so the rectangle is converted before the comparison.
  host_.ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(0, 260, 400, 300));
  EXPECT_EQ(info_->GetLayoutRect(), CRect(0, 260, 400, 300));
}

TEST_F(StatisticsOverlay, WithoutAParentWindowCreateElementFails) {
  Owned<CVideoWindowInfo> lone = MakeObject<CVideoWindowInfo>("VideoWindowInfo");
  ASSERT_TRUE(lone);
  EXPECT_EQ(lone->CreateElement(nullptr), -1);
  EXPECT_EQ(lone->GetSafeHwnd(), nullptr);
  // The object stays usable after the failure. These calls have no window to act on and must
  // simply return, so getting through them is the check.
  lone->Show();
  lone->SetInfo("width=1");
  lone->Arrange(CRect(0, 0, 10, 10));
  lone->SetVisibility(Visibility_Hidden);
}

TEST_F(StatisticsOverlay, SolidBrushesFromTheResourceFileColourTheStrip) {
  Open("InfoBar.xaml");
  EXPECT_EQ(info_->GetBkColor(), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(info_->GetBorderColor(), RGB(0x40, 0x50, 0x60));
  EXPECT_EQ(info_->GetLabelColor(), RGB(0x70, 0x80, 0x90));
  EXPECT_EQ(info_->GetValueColor(), RGB(0xA0, 0xB0, 0xC0));

  // Show comes before SetInfo because showing the strip empties its record.
  info_->Show();
  info_->SetInfo("width=704,height=576,framelen=512,framerate=25");
  // One full period of the repaint timer, 1000 ms as checked above, makes the timer due; Pump then
  // lets the repaint happen before pixels are read.
  winplat::Clock::Advance(1000);
  Pump();
  EXPECT_EQ(Pixel(300, 0), 0x405060u) << "border";
  EXPECT_EQ(Pixel(300, 30), 0x102030u) << "background";
  EXPECT_EQ(Pixel(20, 5), 0x708090u) << "the first label";
  EXPECT_EQ(Pixel(75, 5), 0xA0B0C0u) << "the first value";
}

TEST_F(StatisticsOverlay, ABrushSetLaterChangesThePropertyButNotTheStrip) {
  Open("InfoBar.xaml");
  Owned<CThemeBrushSolidColor> red = NewBrush(RGB(255, 0, 0));
  ASSERT_TRUE(red);
  info_->SetBackground(red.get());
  EXPECT_EQ(info_->GetBackground(), red.get());
  IDVRProperty* property = info_->FindProperty("Background");
  ASSERT_NE(property, nullptr);
  // The cast compares both sides as the same base class pointer, since the property hands out an
  // IDVRObject.
  EXPECT_EQ(property->GetObject(), static_cast<IDVRObject*>(red.get()))
      << "the overlay's own property stands under the name";
  EXPECT_EQ(info_->GetBkColor(), RGB(0x10, 0x20, 0x30));
}

TEST_F(StatisticsOverlay, TheFourPropertiesActOnTheOverlaysBrushes) {
  Open("InfoBarPlain.xaml");
  Owned<CThemeBrushSolidColor> brush = NewBrush(RGB(1, 2, 3));
  ASSERT_TRUE(brush);
  struct Access {
    const char* name;
    std::function<IThemeBrush*()> get;
  };
  const Access accesses[] = {
      {"Background", [&] { return info_->GetBackground(); }},
      {"BorderBrush", [&] { return info_->GetBorderBrush(); }},
      {"LabelBrush", [&] { return info_->GetLabelBrush(); }},
      {"Foreground", [&] { return info_->GetForeground(); }},
  };
  // One brush passes through all four properties and is taken out again each time. The final count
  // of 1 therefore shows that no property kept a reference or gave back one too many.
  for (const Access& a : accesses) {
    IDVRProperty* property = info_->FindProperty(a.name);
    ASSERT_NE(property, nullptr) << a.name;
    EXPECT_TRUE(property->IsObject()) << a.name;
    property->SetObject(brush.get());
    EXPECT_EQ(a.get(), brush.get()) << a.name;
    property->SetObject(nullptr);
    EXPECT_EQ(a.get(), nullptr) << a.name;
  }
  EXPECT_EQ(brush->GetRefCount(), 1);
}

TEST_F(StatisticsOverlay, BrushReferencesReturnToTheirStartWhenTheOverlayGoes) {
  // The brushes the resource file names are the theme's shared ones for those colours.
  CThemeResourceMgr* resources = CThemeResourceMgr::GetThemeResourceMgr();
  Owned<CThemeBrushSolidColor> shared(resources->GetSolidBrush(RGB(0x10, 0x20, 0x30), 1.0));
  ASSERT_TRUE(shared);
  // The start count is measured, not assumed, because other holders may share this brush. The
  // later checks look only at the difference.
  const int sharedStart = shared->GetRefCount();
  Open("InfoBar.xaml");
  // Without the same pointer here, the counts on shared would say nothing about the overlay.
  ASSERT_EQ(info_->GetBackground(), static_cast<IThemeBrush*>(shared.get()));
  EXPECT_EQ(shared->GetRefCount(), sharedStart + 1) << "the overlay holds one";

  Owned<CThemeBrushSolidColor> a = NewBrush(RGB(1, 1, 1));
  Owned<CThemeBrushSolidColor> b = NewBrush(RGB(2, 2, 2));
  ASSERT_TRUE(a && b);
  info_->SetBorderBrush(a.get());
  info_->SetBorderBrush(a.get());
  EXPECT_EQ(a->GetRefCount(), 2) << "setting the brush held keeps its count";
  info_->SetLabelBrush(b.get());
  // Kept because Put overwrites the pointer without counting. The count of b goes 1, then 2 with
  // SetLabelBrush, and stays 2 with Put. Left in place, b would be released twice by an overlay
  // that took one reference, and the earlier brush would keep its extra one.
  IThemeBrush* held = info_->GetForeground();
  info_->PutForeground(b.get());
  EXPECT_EQ(b->GetRefCount(), 2) << "Put stores without a reference";
  info_->PutForeground(held);  // Put gives nothing back either: restore the reference held

  bar_.reset();
  EXPECT_EQ(shared->GetRefCount(), sharedStart);
  EXPECT_EQ(a->GetRefCount(), 1);
  EXPECT_EQ(b->GetRefCount(), 1);
}

TEST_F(StatisticsOverlay, SettingAgainABrushOnlyTheOverlayHoldsKeepsItAlive) {
  Open("InfoBarPlain.xaml");
  // release() takes the pointer out of its holder without lowering the count, so the test manages
  // this reference by hand.
  IThemeBrush* brush = NewBrush(RGB(7, 7, 7)).release();
  ASSERT_NE(brush, nullptr);
  info_->SetLabelBrush(brush);
  dynamic_cast<IDVRObject*>(brush)->Release();  // now only the overlay holds it
  // The count is 1 here. A setter that released the old brush before taking the new one would
  // destroy the very object it is about to store.
  info_->SetLabelBrush(brush);
  ASSERT_EQ(info_->GetLabelBrush(), brush);
  EXPECT_EQ(dynamic_cast<IDVRObject*>(brush)->GetRefCount(), 1);
  info_->SetLabelBrush(nullptr);  // frees it
}

TEST_F(StatisticsOverlay, ShowAndHideEmptyTheRecord) {
  Open("InfoBarPlain.xaml");
  info_->SetInfo("width=704,height=576");
  info_->Show();
  EXPECT_TRUE(info_->IsShown());
  EXPECT_EQ(info_->GetInfoText(), "") << "a text handed in before Show is not drawn";
  info_->SetInfo("width=640,height=480");
  EXPECT_EQ(info_->GetInfoText(), "width=640,height=480");
  info_->SetJsonInfo("{\"PARAM\":{\"Ign\":\"1\"}}");
  info_->SetInfoOption(1, 1);
  EXPECT_EQ(info_->GetInfoText(), "width=640,height=480") << "telemetry changes nothing";
  info_->Hide();
  EXPECT_FALSE(info_->IsShown());
  EXPECT_EQ(info_->GetInfoText(), "");
}

TEST_F(StatisticsOverlay, VisibilityShowsAndHidesTheStrip) {
  Open("InfoBarPlain.xaml");
  // Visible appears twice so that the way back is tried from both Hidden and Collapsed.
  const VisibilityType cases[] = {Visibility_Hidden, Visibility_Visible, Visibility_Collapsed,
                                  Visibility_Visible};
  for (VisibilityType v : cases) {
    info_->SetVisibility(v);
    EXPECT_EQ(info_->GetVisibility(), v);
    EXPECT_EQ(info_->IsWindowVisible() != FALSE, v == Visibility_Visible) << v;
  }
}

TEST_F(StatisticsOverlay, ClicksOnTheStripReachTheElementsHandlersAtOnce) {
  Open("InfoBarPlain.xaml");
  MouseHandler own, above;
  info_->AddHander(&own);
  hostElement_->AddHander(&above);
  const struct {
    UINT message;
    int code;
  } cases[] = {{WM_LBUTTONDOWN, 1000}, {WM_LBUTTONDBLCLK, 1001}, {WM_RBUTTONDOWN, 1004}};
  for (const auto& c : cases) {
    own.seen.clear();
    above.seen.clear();
    // SendMessage returns only after the window has handled the message, so the handlers must have
    // run by then and no Pump is needed.
    info_->SendMessage(c.message, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(own.seen.size(), 1u) << c.code;
    EXPECT_EQ(own.seen[0].code, c.code);
    EXPECT_EQ(own.seen[0].value1, 0);
    EXPECT_EQ(own.seen[0].value2, 0);
    EXPECT_TRUE(own.seen[0].senderNull);
    EXPECT_EQ(above.seen.size(), 1u) << "the event goes on up the tree";
  }
  own.seen.clear();
  // The point (200, 280) lies in the band from 260 to 300 where Open placed the strip. This click
  // comes from the simulated mouse instead of being sent straight to the strip's window.
  winplat::test::Click(winplat::test::MouseButton::Right, POINT{200, 280});
  Pump();
  ASSERT_EQ(own.seen.size(), 1u) << "a right click on the bar";
  EXPECT_EQ(own.seen[0].code, 1004);
  // Both handlers live on this function's stack, so they are taken off the elements before it
  // returns.
  info_->RemoveHander(&own);
  hostElement_->RemoveHander(&above);
}

TEST_F(StatisticsOverlay, EscOnTheBarDoesNothing) {
  Open("InfoBarPlain.xaml");
  MouseHandler own;
  info_->AddHander(&own);
  // The result 1 together with the empty record shows that the key is consumed without raising an
  // event.
  EXPECT_EQ(info_->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1), 1);
  EXPECT_TRUE(info_->IsWindowVisible());
  EXPECT_TRUE(own.seen.empty());
  info_->RemoveHander(&own);
}

TEST_F(StatisticsOverlay, AHandlerMayLetTheOverlayGoDuringAClick) {
  Open("InfoBarPlain.xaml");
  MouseHandler own;
  info_->AddHander(&own);
  // The handle is copied because info_ dangles once the callback has run. For the same reason the
  // message goes to the raw handle, and own is not removed afterwards.
  HWND strip = info_->GetSafeHwnd();
  own.then = [&] { bar_.reset(); };  // the test held the only reference
  ::SendMessage(strip, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(own.seen.size(), 1u);
  EXPECT_FALSE(::IsWindow(strip)) << "the overlay went, and its strip with it";
}

}  // namespace
