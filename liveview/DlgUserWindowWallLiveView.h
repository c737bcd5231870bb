// CDlgUserWindowWallLiveView: the top-level theme window that shows one screen wall on a monitor
// other than the main one ("CDlgUserWindowWallLiveView", interface
// "IDlgUserWindowWallLiveView"). Its file "DlgUserWindowWallLiveView.xaml" holds the screen wall
// "UserWindowWallLiveView", the tool bar "ToolBar" with one button per layout ("Layout_4", ...)
// and the page buttons "VideoPagePre" and "VideoPageNext", and the caption buttons "Close" and
// "Minimize" (IDlgUserWindowWallLiveView.h says how the view drives it).
//
// The tool bar stays collapsed until the view has filled the wall and calls UpdateToolBar; the
// caption buttons stay collapsed. A layout click and the page buttons act on this window's wall
// only. Closing the window ("Close", Esc, WM_CLOSE) only hides it: the view and the live-view
// controller keep using its wall and windows until the view destroys the window
// (DestroyElement). User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "liveview/IDlgUserWindowWallLiveView.h"
#include "platform/win/Geometry.h"

class CDlgUserWindowWallLiveView : public CThemeWindow<CDlgUserWindowWallLiveView, IThemeWindow>,
                                   public IDlgUserWindowWallLiveView {
 public:
  CDlgUserWindowWallLiveView();
  ~CDlgUserWindowWallLiveView() override;

  // ---- IDlgUserWindowWallLiveView
  void Show(RECT rect, int unused) override;
  IUserWindowWallScreen* GetWindowWall() override;
  // Without a wall, nothing.
  void UpdateToolBar() override;
  void SetDisable(int flag) override;
  // The theme window's own Show stays reachable beside the one above.
  using CThemeWindowBase::Show;

  // ---- theme window
  // The window base's, then the bars collapsed, the wall found and the window placed over the
  // kept rectangle; the base's result.
  int CreateElement(IThemeElement* parent) override;
  // The window base's (the tree and the window go); then the wall is forgotten. 1.
  int DestroyElement() override;
  // The window base's handling (but for "Close"), then the rules by name; 1.
  int OnEvent(IThemeEvent* event) override;
  // Keeps the window: it hides instead of closing.
  int OnClosing() override;

  const CRect& GetScreenRect() const { return m_rcScreen; }

 private:
  IUserWindowWallScreen* m_pWall = nullptr;  // in the element tree
  CRect m_rcScreen;
};
