#include "tests/platform/theme/ThemeTestClasses.h"

#include "frame/IDVRClassObjectImp.h"

std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

CTestWall::CTestWall() {
  ++s_Live;
  CThemeElementBase::SetElementWnd(&wnd);
}

CTestWall::~CTestWall() { --s_Live; }

int CTestWall::CreateElement(IThemeElement* parent) {
  if (parent) SetParentElement(parent);
  CWnd* host = GetParentWnd();
  if (host && !wnd.GetSafeHwnd())
    wnd.CreateEx(0, AfxRegisterWndClass(0), "TestWall", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                 host->GetSafeHwnd(), nullptr);
  CThemeControlContentBase::CreateElement(parent);
  AddHander(this);
  ++created;
  return 1;
}

int CTestWall::DestroyElement() {
  if (wnd.GetSafeHwnd()) wnd.DestroyWindow();
  return CThemeControlContentBase::DestroyElement();
}

namespace {

IDVRClassObjectImp<CTestWall> g_TestWall("TestWall", "ITestWall");
IDVRClassObjectImp<CTestUser> g_TestUser("TestUser", "ITestUser");
IDVRClassObjectImp<CTestWindowClass> g_TestWindow("TestWindowClass", "ITestWindowClass");

}  // namespace
