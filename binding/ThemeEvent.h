// The base of every theme event: who sent it, its type text, its name and two numbers. Events
// are made by their senders (often on the stack) and handed to handlers by pointer; posted events
// are deleted by the theme library after delivery.
//
//   CThemeEventMouse event(...);
//   if (event.GetEventType() == "CThemeEventMouse") ...
#pragma once

#include "frame/IDVRInterface.h"
#include "platform/win/CString.h"

class IThemeElement;

class NUV_INTERFACE IThemeEvent : public virtual IDVRInterface {
 public:
  IThemeEvent() = default;
  IThemeEvent(const IThemeEvent&) = default;
  IThemeEvent& operator=(const IThemeEvent&) = default;
  ~IThemeEvent() override = default;

  virtual IThemeElement* GetSender() { return m_Sender; }
  virtual IThemeEvent* SetSender(IThemeElement* sender) {
    m_Sender = sender;
    return this;
  }
  virtual CString GetEventType() { return m_EventType; }
  virtual IThemeEvent* SetEventType(CString type) {
    m_EventType = type;
    return this;
  }
  virtual CString GetName() { return m_Name; }
  virtual IThemeEvent* SetName(CString name) {
    m_Name = name;
    return this;
  }
  virtual int GetParam1() { return m_Param1; }
  virtual IThemeEvent* SetParam1(int value) {
    m_Param1 = value;
    return this;
  }
  virtual int GetParam2() { return m_Param2; }
  virtual IThemeEvent* SetParam2(int value) {
    m_Param2 = value;
    return this;
  }

 private:
  IThemeElement* m_Sender = nullptr;
  CString m_EventType;
  CString m_Name;
  int m_Param1 = 0;
  int m_Param2 = 0;
};
