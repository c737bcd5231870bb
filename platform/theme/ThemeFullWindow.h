// The theme library's full-screen host: a window as large as the screen into which an element is
// moved while the user looks at it full screen.
//
//   CThemeFullWindow* full = new CThemeFullWindow();
//   full->SetConfigSource("System_DlgFullWindow.xaml");
//   full->ShowFull(viewElement);     // returns when the window is closed (full->Close(), usually
//                                    // from an event handled meanwhile); the element is back
//   delete full;                     // or Release(): it is a counted object with one reference
//
// ShowFull takes the element out of its parent, places it in the element named "FullHost" of the
// resource file (the window itself when the file has none, or when the file cannot be read), shows
// the window topmost over the monitor the element was on, and runs a nested loop. When the window
// is closed, or nothing is left that could close it, the element goes back to the same place among
// its parent's children, windows it owns go back under their old parent window, and the parent is
// laid out again. The element and its parent hold one reference of ShowFull's until then, so
// whoever owns the parent may let it go meanwhile. User-interface thread only.
#pragma once

#include "frame/CDVRObject.h"
#include "platform/theme/ThemeWindowBase.h"

class NUV_INTERFACE CThemeFullWindow : public CDVRObject<CThemeFullWindow, CThemeWindowBase, 0>,
                                       public virtual IThemeWindow {
 public:
  CThemeFullWindow();
  ~CThemeFullWindow() override;

  // 1 when the element was shown and is back; 0 for a null element, an element without a parent,
  // or a call while one is running.
  int ShowFull(IThemeElement* element);
  // True while ShowFull runs.
  bool IsShowingFull() const;

 private:
  bool m_ShowingFull = false;
};
