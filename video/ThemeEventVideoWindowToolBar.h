// The event with which a video window tells its wall or main view that a tool-bar button it does
// not handle itself was clicked. Made on the stack, fired from the window's control element.
//
//   CThemeEventVideoWindowToolBar event(this, "VideoToolBar_Mosaics", clicked, 0);
//   FireEvent(&event);
//   ... in a handler:
//   if (event->GetEventType() == "CThemeEventVideoWindowToolBar") ...
#pragma once

#include "binding/ThemeEvent.h"

class IVideoWindow;

class NUV_INTERFACE CThemeEventVideoWindowToolBar : public IThemeEvent {
 public:
  // The sender is a pointer-wide word as the windows pass it (0 everywhere in the module).
  CThemeEventVideoWindowToolBar(IVideoWindow* source, CString buttonName, IThemeElement* element,
                                INT_PTR sender)
      : m_VideoWindow(source), m_ButtonName(buttonName), m_Element(element) {
    SetEventType("CThemeEventVideoWindowToolBar");
    SetSender(reinterpret_cast<IThemeElement*>(sender));
  }
  ~CThemeEventVideoWindowToolBar() override = default;

  virtual IVideoWindow* GetVideoWindow() { return m_VideoWindow; }
  virtual void SetVideoWindow(IVideoWindow* window) { m_VideoWindow = window; }
  virtual CString GetButtonName() { return m_ButtonName; }
  virtual void SetButtonName(CString name) { m_ButtonName = name; }
  virtual IThemeElement* GetElement() { return m_Element; }
  virtual void SetElement(IThemeElement* element) { m_Element = element; }

 private:
  IVideoWindow* m_VideoWindow;
  CString m_ButtonName;
  IThemeElement* m_Element;
};
