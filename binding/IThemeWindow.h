// A themed top-level window, with its default block: the resource file it loads when shown,
// fifteen window properties, its stored bounds and its owner. Showing and closing belong to the
// theme library's window base.
//
//   window->SetConfigSource("DlgVideoLayout.xaml");
//   window->SetTitle(CreateThemeString("  Video"));   // one reference held by the window
//   window->ShowDialog();
#pragma once

#include "binding/IThemeControlContent.h"

class NUV_INTERFACE IThemeWindow : public virtual IThemeControlContent {
 public:
  IThemeWindow() = default;
  IThemeWindow(const IThemeWindow&) = delete;
  IThemeWindow& operator=(const IThemeWindow&) = delete;
  ~IThemeWindow() override = default;

  // The resource file loaded when the window is shown; stored only.
  virtual CString GetConfigSource() { return m_ConfigSource; }
  virtual void SetConfigSource(CString source) { m_ConfigSource = source; }

  DVR_VALUE_PROPERTY(IThemeWindow, int, Left)
  DVR_VALUE_PROPERTY(IThemeWindow, int, Top)
  DVR_VALUE_PROPERTY(IThemeWindow, bool, AllowsTransparency)
  DVR_VALUE_PROPERTY(IThemeWindow, int, DialogResult)
  DVR_VALUE_PROPERTY(IThemeWindow, CString, Icon)
  DVR_VALUE_PROPERTY(IThemeWindow, bool, IsActive)
  DVR_VALUE_PROPERTY(IThemeWindow, bool, ShowActivated)
  DVR_VALUE_PROPERTY(IThemeWindow, bool, ShowInTaskbar)
  DVR_OBJECT_PROPERTY(IThemeWindow, IThemeString*, Title)
  DVR_VALUE_PROPERTY(IThemeWindow, bool, Topmost)
  DVR_VALUE_PROPERTY(IThemeWindow, bool, MaximizedFullscreen)
  DVR_VALUE_PROPERTY(IThemeWindow, ResizeModeType, ResizeMode)
  DVR_VALUE_PROPERTY(IThemeWindow, WindowStateType, WindowState)
  DVR_VALUE_PROPERTY(IThemeWindow, WindowStyleType, WindowStyle)
  DVR_VALUE_PROPERTY(IThemeWindow, WindowStartupLocationType, WindowStartupLocation)

  virtual CRect GetWindowBounds() { return m_WindowBounds; }
  virtual void SetWindowBounds(CRect bounds) { m_WindowBounds = bounds; }
  // The window the window base creates the window under; stored only.
  virtual CWnd* GetOwner() { return m_Owner; }
  virtual void SetOwner(CWnd* owner) { m_Owner = owner; }

  virtual void Show() = 0;
  virtual bool ShowDialog() = 0;
  virtual void Close() = 0;
  virtual void Hide() = 0;
  virtual void Activate() = 0;
  virtual void DragMove() = 0;

 protected:
  CString m_ConfigSource;
  CRect m_WindowBounds;
  CWnd* m_Owner = nullptr;
};
