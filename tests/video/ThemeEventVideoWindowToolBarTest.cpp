// The tool-bar event: what a fresh event carries, and how a handler up the tree recognises it.

#include <gtest/gtest.h>

#include "binding/ThemeEventMouse.h"
#include "platform/theme/ThemeElementBase.h"
#include "tests/video/OverlayTestSupport.h"
#include "video/ThemeEventVideoWindowToolBar.h"

namespace {

IVideoWindow* FakeWindow(int& storage) { return reinterpret_cast<IVideoWindow*>(&storage); }

TEST(ThemeEventVideoWindowToolBarTest, AFreshEventCarriesItsTypeSourceAndButton) {
  int source = 0;
  int clicked = 0;
  auto* element = reinterpret_cast<IThemeElement*>(&clicked);
  CThemeEventVideoWindowToolBar event(FakeWindow(source), "VideoToolBar_Mosaics", element, 0);
  EXPECT_EQ(event.GetEventType(), "CThemeEventVideoWindowToolBar");
  EXPECT_EQ(event.GetName(), "");
  EXPECT_EQ(event.GetSender(), nullptr) << "the windows pass 0";
  EXPECT_EQ(event.GetParam1(), 0);
  EXPECT_EQ(event.GetParam2(), 0);
  EXPECT_EQ(event.GetVideoWindow(), FakeWindow(source));
  EXPECT_EQ(event.GetButtonName(), "VideoToolBar_Mosaics");
  EXPECT_EQ(event.GetElement(), element);
}

TEST(ThemeEventVideoWindowToolBarTest, TheAccessorsStoreTheirFields) {
  int a = 0;
  int b = 0;
  CThemeEventVideoWindowToolBar event(nullptr, "", nullptr, 0);
  event.SetVideoWindow(FakeWindow(a));
  event.SetButtonName("VideoToolBar_Close");
  event.SetElement(reinterpret_cast<IThemeElement*>(&b));
  EXPECT_EQ(event.SetName("n")->SetParam1(3)->SetParam2(4), &event);
  EXPECT_EQ(event.GetVideoWindow(), FakeWindow(a));
  EXPECT_EQ(event.GetButtonName(), "VideoToolBar_Close");
  EXPECT_EQ(event.GetElement(), reinterpret_cast<IThemeElement*>(&b));
  EXPECT_EQ(event.GetName(), "n");
  EXPECT_EQ(event.GetParam1(), 3);
  EXPECT_EQ(event.GetParam2(), 4);
  CString copy = event.GetButtonName();
  copy += "!";
  EXPECT_EQ(event.GetButtonName(), "VideoToolBar_Close") << "the getter gives a copy";
}

// What a wall's OnEvent does: recognise the event by its type text, then read it.
class ToolBarListener : public IThemeEventHander {
 public:
  int OnEvent(IThemeEvent* event) override {
    if (event->GetEventType() != "CThemeEventVideoWindowToolBar") return 0;
    auto* toolBar = dynamic_cast<CThemeEventVideoWindowToolBar*>(event);
    if (!toolBar) return 0;
    window = toolBar->GetVideoWindow();
    button = toolBar->GetButtonName();
    return 1;
  }
  IVideoWindow* window = nullptr;
  CString button;
};

class ToolBarEventDelivery : public OverlayFixture {};

TEST_F(ToolBarEventDelivery, AHandlerAboveTheWindowReadsTheSourceAndTheButton) {
  Owned<IThemeElement> windowElement = MakeObject<IThemeElement>("Grid");
  ASSERT_TRUE(windowElement);
  ASSERT_TRUE(hostElement_->AddChildElement(windowElement.get()));
  ToolBarListener wall;
  hostElement_->AddHander(&wall);

  int source = 0;
  CThemeEventVideoWindowToolBar event(FakeWindow(source), "VideoToolBar_Mosaics", nullptr, 0);
  auto* firing = dynamic_cast<CThemeElementBase*>(windowElement.get());
  ASSERT_NE(firing, nullptr);
  EXPECT_EQ(firing->FireEvent(&event), 1) << "taken by the wall";
  EXPECT_EQ(wall.window, FakeWindow(source));
  EXPECT_EQ(wall.button, "VideoToolBar_Mosaics");

  wall.button = "";
  CThemeEventMouse mouse(EThemeEventMouse_RButtonDown, 0, 0, nullptr);
  EXPECT_EQ(firing->FireEvent(&mouse), 0) << "a mouse event is not taken for a tool-bar event";
  EXPECT_EQ(wall.button, "");
  hostElement_->RemoveHander(&wall);
  hostElement_->DelChildElement(windowElement.get());
}

}  // namespace
