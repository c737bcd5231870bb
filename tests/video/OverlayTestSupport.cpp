/*
 * Sets up and dismantles the surroundings of each overlay test. SetUp first puts the process-wide
 * test switches in place, then creates the host window, then the element that renders into it;
 * Load hangs further elements under that one. TearDown goes the other way, and puts the clock back
 * on real time last.
 */
#include "tests/video/OverlayTestSupport.h"

#include "frame/IDVRClassObjectImp.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/WindowTestHooks.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowMid.h"

namespace {

// The rows of the module's registration table these tests need, registered by this program.
IDVRClassObjectImp<CVideoWindowInfo> g_VideoWindowInfo("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_VideoWindowMid("VideoWindowMid", "IThemeButton");

}  // namespace

void OverlayFixture::SetUp() {
  winplat::Clock::UseManual(true);
  winplat::test::UseBoxFontOnly(true);
  nuvdata::test::ClearTrace();
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(VIDEO_OVERLAY_TEST_RESOURCES);
  ASSERT_TRUE(host_.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "host", WS_POPUP | WS_VISIBLE, 0,
                             0, kHostWidth, kHostHeight, nullptr, nullptr));
  hostElement_ = MakeObject<IThemeElement>("Grid");
  ASSERT_TRUE(hostElement_);
  hostElement_->SetRenderWnd(&host_);
  Pump();
}

void OverlayFixture::TearDown() {
  // Released first, because it was given the address of host_ as its render window.
  hostElement_.reset();
  // TearDown also runs after a failed assertion in SetUp, when there may be no window yet.
  if (host_.GetSafeHwnd()) host_.DestroyWindow();
  winplat::test::ResetWindowSystem();
  winplat::test::UseBoxFontOnly(false);
  winplat::Clock::UseManual(false);
}

Owned<IThemeElement> OverlayFixture::Load(const char* file) {
  return Owned<IThemeElement>(
      CThemeManager::GetThemeManger()->InstanceElement(file, hostElement_.get()));
}

void OverlayFixture::Pump() { winplat::test::PumpMessages(); }
