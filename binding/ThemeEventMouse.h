// The mouse event with which a click on a wall or on an information overlay reaches the element
// tree; the main views open their context menu on a right press.
//
//   CThemeEventMouse event(EThemeEventMouse_RButtonDown, 0, 0, nullptr);
//   if (auto* mouse = dynamic_cast<CThemeEventMouse*>(received))
//     if (mouse->GetCode() == EThemeEventMouse_RButtonDown) OpenMenu();
#pragma once

#include "binding/ThemeEvent.h"

enum EThemeEventMouse : int {
  EThemeEventMouse_LButtonDown = 1000,
  EThemeEventMouse_LButtonDblClk = 1001,
  EThemeEventMouse_RButtonDown = 1004,
};

class NUV_INTERFACE CThemeEventMouse : public IThemeEvent {
 public:
  CThemeEventMouse(int code, int value1, int value2, IThemeElement* sender)
      : m_Code(code), m_Value1(value1), m_Value2(value2) {
    SetSender(sender);
    SetEventType("CThemeEventMouse");
  }
  ~CThemeEventMouse() override = default;

  virtual int GetCode() { return m_Code; }
  virtual CThemeEventMouse* SetCode(int code) {
    m_Code = code;
    return this;
  }
  virtual int GetValue1() { return m_Value1; }
  virtual CThemeEventMouse* SetValue1(int value) {
    m_Value1 = value;
    return this;
  }
  virtual int GetValue2() { return m_Value2; }
  virtual CThemeEventMouse* SetValue2(int value) {
    m_Value2 = value;
    return this;
  }

 private:
  int m_Code;
  int m_Value1;
  int m_Value2;
};
