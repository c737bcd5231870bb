// IDlgUserWindowWallLiveView: the wall window of an extra monitor, as the multi-monitor view
// drives it.
//
//   IThemeWindow* made = themeManager->InstanceThemeWindow("CDlgUserWindowWallLiveView");
//   auto* window = dynamic_cast<IDlgUserWindowWallLiveView*>(made);
//   window->Show(monitorRect, 0);                    // covers the monitor, modeless
//   IUserWindowWallScreen* wall = window->GetWindowWall();
//   ... wall->VideoCreate(9, "UserVideoWindowLiveView") ...
//   window->UpdateToolBar();                          // offers the layouts 9 windows fill
//
// Slot order: Show, GetWindowWall, UpdateToolBar, SetDisable; no destructor declared before them.
// User-interface thread only.
#pragma once

#include "frame/DVRExport.h"
#include "frame/IDVRInterface.h"
#include "platform/win/Geometry.h"

class IUserWindowWallScreen;

class NUV_INTERFACE IDlgUserWindowWallLiveView : public virtual IDVRInterface {
 public:
  // Places the window over `rect` (screen coordinates) and shows it modeless; the second argument
  // is not used.
  virtual void Show(RECT rect, int unused) = 0;
  // The screen wall of the window; null before it is shown, or when its file has none.
  virtual IUserWindowWallScreen* GetWindowWall() = 0;
  // Offers the layouts the wall's windows fill, checks the wall's layout, shows the tool bar.
  virtual void UpdateToolBar() = 0;
  // Disables the window for a non-zero flag, enables it for 0.
  virtual void SetDisable(int flag) = 0;
};
