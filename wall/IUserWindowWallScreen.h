// IUserWindowWallScreen: the wall of one monitor in the multi-monitor live view, and
// IUserWindowWallScreenMsg, the one owner it reports to (the multi-monitor view).
//
//   IUserWindowWallScreen* wall = ...;               // "UserWindowWallScreen", created by name
//   wall->SetSink(view);                             // the drops go to view->GetVideoView()
//   wall->SetLayoutData(view->GetLayoutData());
//   wall->VideoCreate(9, "UserVideoWindowLiveView"); // 9; 0 above 128
//   int id = wall->GetSelect();                      // an id (IVideoView::GetSelect: an index)
//
// A screen wall numbers its windows from 0. Hosts call both interfaces by slot: no base, no
// destructor slot; the first operation is slot 0. Not deleted through these types. The owner and
// the layout list are not owned. User-interface thread only.
#pragma once

#include "frame/DVRExport.h"
#include "platform/win/CString.h"

class CWnd;
class IVideoView;
class IVideoWindow;
class IWindowLayoutData;
class IUserWindowWallScreenMsg;

class NUV_INTERFACE IUserWindowWallScreen {
 public:
  // Keeps the owner and gives the wall's drop target the owner's GetVideoView(). 1.
  virtual int SetSink(IUserWindowWallScreenMsg* owner) = 0;
  // Creates the windows once, after CreateElement: their number (0 above 128).
  virtual int VideoCreate(int count, CString className) = 0;
  // The first window of the table whose id is `id`; null when none.
  virtual IVideoWindow* GetVideoWindow(int id) = 0;
  virtual void Arrange(int force) = 0;
  virtual int GetVideoCount() = 0;
  // -1 when no window has that index (or id).
  virtual int GetIdByIndex(int index) = 0;
  virtual int GetIndexById(int id) = 0;
  // Selects the window of that id (-1 clears the selection without telling the owner). -1.
  virtual int SetSelect(int id) = 0;
  // The selected id, -1 none.
  virtual int GetSelect() = 0;
  virtual void SetLayoutData(IWindowLayoutData* data) = 0;
  virtual void SetLayout(CString name) = 0;
  // The list's FindByCount(count), when there is one.
  virtual void SetLayoutByCount(int count) = 0;
  virtual void NextPage() = 0;
  virtual void PrevPage() = 0;
  // The current layout's name into `out` (ignored when null); returns out.
  virtual CString* GetLayoutName(CString* out) = 0;
  // Brings the window onto the screen (layout, maximised window, page).
  virtual void EnsureVisible(int id) = 0;
  virtual void Redraw() = 0;
  virtual IWindowLayoutData* GetLayoutData() = 0;
  // The same as SetLayoutData.
  virtual void SetScreenLayoutData(IWindowLayoutData* data) = 0;
  virtual int CanNextPage() = 0;
  virtual int CanPrevPage() = 0;
  // Maximises the window of that id; -1 restores.
  virtual void SetFullVideo(int id) = 0;
  virtual CWnd* GetWnd() = 0;

 protected:
  ~IUserWindowWallScreen() = default;
};

class NUV_INTERFACE IUserWindowWallScreenMsg {
 public:
  // The wall selected a window (never for -1). 0.
  virtual int OnSelectChanged(int id) = 0;
  // A double click maximised (1) or restored (0) a window.
  virtual void OnFullWindowChanged(int full) = 0;
  // Right button on a window, after it was selected; id is the selected id. 0.
  virtual int OnRightClick(int id) = 0;
  // Asked once, by SetSink: the view that receives the wall's drops.
  virtual IVideoView* GetVideoView() = 0;
  virtual void OnLayoutChanged(CString name) = 0;
  // The page turned, or a window was maximised or restored.
  virtual void OnPageChanged() = 0;
  // A key pressed on the wall; the cancel command arrives as 27 (VK_ESCAPE).
  virtual void OnKeyDown(int virtualKey) = 0;

 protected:
  ~IUserWindowWallScreenMsg() = default;
};
