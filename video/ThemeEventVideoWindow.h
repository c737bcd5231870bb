// The event with which a video window tells the main view above its wall that something about it
// changed; code 1001 asks the view to refresh its page buttons. Made by its sender (often on the
// stack) and handed on by pointer.
//
//   CThemeEventVideoWindow event(window, EThemeEventVideoWindow_Refresh);
//   FireEvent(&event);
//   ... in a handler:
//   if (auto* e = dynamic_cast<CThemeEventVideoWindow*>(received)) ...
#pragma once

#include "binding/ThemeEvent.h"

class IVideoWindow;

enum EThemeEventVideoWindow : int {
  EThemeEventVideoWindow_Refresh = 1001,  // the page buttons may need refreshing
};

class NUV_INTERFACE CThemeEventVideoWindow : public IThemeEvent {
 public:
  // The source is not owned.
  CThemeEventVideoWindow(IVideoWindow* source, int code) : m_VideoWindow(source), m_Code(code) {
    SetEventType("CThemeEventVideoWindow");
  }
  ~CThemeEventVideoWindow() override = default;

  virtual int GetCode() { return m_Code; }
  virtual CThemeEventVideoWindow* SetCode(int code) {
    m_Code = code;
    return this;
  }
  virtual IVideoWindow* GetVideoWindow() { return m_VideoWindow; }
  virtual CThemeEventVideoWindow* SetVideoWindow(IVideoWindow* window) {
    m_VideoWindow = window;
    return this;
  }

 private:
  IVideoWindow* m_VideoWindow;
  int m_Code;
};
