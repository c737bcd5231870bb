/*
 * Gives the theme tests element classes that can be made by name and that leave traces of what
 * happened to them. The registrations at the end tie class names to types. An element's config is
 * loaded before it is created, so a value read from the node can steer the later step, and events
 * end up in one log shared by all fixtures.
 */
#include "tests/platform/theme/ThemeTestClasses.h"

#include <new>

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
  // Created once, and not without a hosting window. The handle check keeps a repeated
  // CreateElement from making a second window.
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

int CThrowingElement::LoadConfig(IDVRStream* stream) {
  int result = CThemeControlContentBase::LoadConfig(stream);
  const char* where = stream ? stream->GetAttribute("ThrowIn") : nullptr;
  if (where && std::string(where) == "LoadConfig") throw std::bad_alloc();
  // Remembered here because CreateElement gets the parent and not the node.
  m_ThrowOnCreate = where && std::string(where) == "CreateElement";
  return result;
}

int CThrowingElement::CreateElement(IThemeElement* parent) {
  int result = CThemeControlContentBase::CreateElement(parent);
  if (m_ThrowOnCreate) throw std::bad_alloc();
  return result;
}

namespace {

IDVRClassObjectImp<CTestWall> g_TestWall("TestWall", "ITestWall");
IDVRClassObjectImp<CThrowingElement> g_Throwing("ThrowingElement", "IThrowingElement");
IDVRClassObjectImp<CTestUser> g_TestUser("TestUser", "ITestUser");
IDVRClassObjectImp<CTestWindowClass> g_TestWindow("TestWindowClass", "ITestWindowClass");

}  // namespace
