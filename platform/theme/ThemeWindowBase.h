// The theme library's window base: a themed top-level window, which is an MFC dialog and the root
// element of the tree its resource file describes. The module's windows reach it through
// CThemeWindow<T, IThemeWindow> (binding/ThemeJoins.h).
//
//   window->SetConfigSource("DlgVideoLayout.xaml");   // read when the window is first shown
//   window->SetDialogResult(0);
//   window->ShowDialog();                             // a nested loop until Close
//   int result = window->GetDialogResult();
//
//   window->Show();                                   // modeless; Hide, Activate, Close
//
// Showing builds the tree from the resource file (LoadConfig), creates the window and the
// elements (CreateElement), places the window and lays it out. Placement: WindowStartupLocation 0
// puts it at Left and Top, 1 centres it on the main monitor, 2 on its owner (GetOwner); its size
// is Width and Height (640 x 480 when unset); WindowState 2 (maximised) or MaximizedFullscreen
// give it the whole monitor it is on. Close ends a ShowDialog, hides the window and, once the
// event being handled is done, destroys the window and its elements; the next Show builds the
// tree again from the file. Esc (IDCANCEL) and WM_CLOSE close the window; events named "Close",
// "Minimize" and "Maximize" raised in the window's own tree do what they say. ShowDialog returns
// when the window was closed (true) or when nothing is left that could close it (false): it never
// hangs.
//
// Every themed window keeps the theme manager in its element's state word 4. User-interface
// thread only.
#pragma once

#include "binding/IThemeWindow.h"
#include "platform/theme/ThemeControlBase.h"
#include "platform/win/Wnd.h"

class NUV_INTERFACE CThemeWindowBase : public CThemeControlContentBase,
                                       public virtual IThemeWindow,
                                       public CDialog {
 public:
  CThemeWindowBase();
  ~CThemeWindowBase() override;

  // Both CWnd and the element framework have these names; the element's are meant.
  using IThemeElementFramework::GetStyle;
  using IThemeWindow::GetOwner;
  using IThemeWindow::SetOwner;
  // Both are meant: the element's hook, and CWnd's WM_STYLECHANGED handler (protected, below);
  // their arguments tell them apart.
  using CThemeElementBase::OnStyleChanged;

  // ---- IThemeEventHander: "Close", "Minimize" and "Maximize" raised in the window's own tree
  // (not inside a user control of it) do what they say (1); else 0.
  int OnEvent(IThemeEvent* event) override;

  // ---- IThemeElement
  // Keeps the theme manager in state word 4. 1.
  int InitElement() override;
  // The window's description: a node, or with null the file GetConfigSource names. 1, 0 for
  // nothing to read, -1 when refused (the manager's last error says why; the file is tried again
  // next time).
  int LoadConfig(IDVRStream* stream) override;
  // Creates the window when it does not exist, then the elements. 1, or -1 when the window
  // cannot be made.
  int CreateElement(IThemeElement* parent) override;
  // The elements, then the window.
  int DestroyElement() override;
  CSize Measure(CSize available) override;
  // `rect` is the window's place on the screen: the window moves there and its content is laid
  // out over its client area.
  void Arrange(CRect rect) override;

  // ---- IThemeWindow
  void SetWindowState(WindowStateType state) override;
  // Show and ShowDialog build the window from its file first: when the file cannot be read,
  // Show shows nothing and ShowDialog returns false at once (the manager's last error says why).
  void Show() override;
  bool ShowDialog() override;
  void Close() override;
  void Hide() override;
  void Activate() override;
  // Moves the window with the mouse while the left button stays down.
  void DragMove() override;

  // ---- Dialog operations
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Window life; the defaults do nothing. OnClosing returns nonzero to keep the window open.
  virtual void OnActivated();
  virtual int OnClosing();
  virtual void OnClosed();
  virtual void OnDeactivated();
  virtual void OnStateChanged();
  virtual void OnLoaded();
  virtual void OnUnloaded();

  // True while ShowDialog runs.
  bool IsInDialogLoop() const;

 protected:
  // WM_SIZE: the content is laid out over the new client area. A class may override it (the
  // message map calls it virtually); an override calls this one to keep the layout.
  afx_msg virtual void OnSize(UINT nType, int cx, int cy);
  using CDialog::OnStyleChanged;
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  CRect GetUpdateSlot() override;
  void PlaceOwnWindow(const CRect& layoutRect) override;
  // The window's rectangle on the screen as its properties place it.
  CRect ComputePlacement();
  // The steps of ShowDialog, for hosts that run their own: builds and shows the window (1, or 0
  // when it cannot be made); runs the nested loop until Close (true) or until nothing is left
  // that could close it (false); closes and destroys the window at once.
  int ShowForLoop();
  bool RunWindowLoop();
  void CloseNow();

  DECLARE_MESSAGE_MAP()

 private:
  int EnsureShown(bool modal);
  // EnsureShown's work; may throw when memory runs out.
  int BuildAndShow(bool modal);
  bool IsOwnCommand(IThemeEvent* event);
  void FinishClose();

  bool m_Loaded = false;
  bool m_CloseRequested = false;
  bool m_InDialogLoop = false;
  bool m_Placed = false;
  bool m_Dragging = false;
  bool m_Arranging = false;
  CPoint m_DragStart;
  CRect m_DragWindowStart;
};
