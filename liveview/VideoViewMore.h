// CVideoViewMore: live view spread over several monitors ("CVideoViewMore", interface
// "IVideoView"). A non-visual object that presents one screen wall per monitor as one IVideoView:
// the main monitor's wall is the one in the multi-monitor main view's "Panel"; every further
// monitor gets a CDlgUserWindowWallLiveView placed over it, with a wall of its own.
//
//   IVideoView* view = ...CreateDVRObject("CVideoViewMore", nullptr, 0)...;
//   view->InitScreen(64);                    // INI "LiveView" "Screen": "16,9" = two monitors
//   more->AddScreen(panelWall);              // the main monitor's wall: 16 windows
//   live->Create(view, 0, "UserVideoWindowLiveView");   // VideoCreate: the extra monitors
//
// Numbering. Each wall numbers its own windows from 0; the view translates. Wall k's windows
// hold table positions base(k) .. base(k) + count(k) - 1, and every id and index the view takes
// or gives is global: global id = base(k) + the wall's id, global index = base(k) + the wall's
// index. Every report of wall k reaches the view's observers with base(k) added. For the main
// monitor's wall the two numberings are the same; the windows' titles count per monitor.
//
// Ownership. The view holds one reference on each wall it takes and destroys and releases every
// extra-monitor window it made; a copy (Clone, CopyFrom) shares walls, windows and extra windows
// and owns none of them. Windows, the window-message sink and observers are not owned. A screen
// number at or beyond the wall count (or negative) does nothing and answers -1, "" or null.
// User-interface thread only; the drop handlers run inside the OLE drag loop.
#pragma once

#include <vector>

#include "frame/CDVRObject.h"
#include "frame/IThemeEventSender.h"
#include "liveview/ScreenList.h"
#include "wall/IUserWindowWallScreen.h"
#include "wall/IVideoDropOwner.h"
#include "wall/IVideoView.h"
#include "wall/WindowLayoutData.h"

class CUserWindowWallScreen;
class CVideoViewMore;
class IDlgUserWindowWallLiveView;

class CVideoViewMore : public CDVRObject<CVideoViewMore, IDVRObject, 1>,
                       public IVideoView,
                       public IUserWindowWallScreenMsg,
                       public IVideoDropOwner {
 public:
  CVideoViewMore();
  // Shares what the other view has and owns none of it.
  CVideoViewMore(const CVideoViewMore& other);
  CVideoViewMore& operator=(const CVideoViewMore& other);
  // Destroys and releases the extra-monitor windows, then releases the walls (an original only).
  ~CVideoViewMore() override;

  // ---- Set-up
  // The main monitor's wall becomes the next wall, with the screen entry of the wall count. Does
  // nothing without such an entry, for a null wall, or past the tenth wall.
  void AddScreen(IUserWindowWallScreen* wall);

  // ---- IVideoView (the three fan-outs are IVideoView_Subject's)
  void Reserved1() override;
  void Reserved2() override;
  void SetWindowMsg(IVideoWindoMsg* sink) override;
  int Reserved3(int, CString, int) override;
  // Both arguments are ignored: makes the extra monitors' windows and walls (once) and returns
  // the window count.
  int VideoCreate(int count, CString className) override;
  // Replaces the screen list: the main-screen count, and the INI's "Screen" over the monitors.
  void InitScreen(int count) override;
  CWnd* GetHostWnd(int index) override;
  CWnd* GetWindowWnd(int index) override;
  IVideoWindowMid* GetVideoWindowMid(int index) override;
  void SetHostWnd(int index, CWnd* host) override;
  void NextPage(int screen) override;
  void PrevPage(int screen) override;
  void SetSelect(int position) override;
  int GetVideoCount(int screen) override;
  CString* GetLayoutName(CString* out, int screen) override;
  int GetLayoutVideoCount() override;
  // Only layouts of at most the main-screen count's windows.
  void SetLayout(CString name, int screen) override;
  void SetLayoutByCount(int count, int screen) override;
  void SetVideoRatio(int width, int height, int flag) override;
  void GetVideoRatio(int* width, int* height) override;
  void EnableVideoBars(int on) override;
  void EnableToolBar(int on) override;
  void EnableInfoBar(int on) override;
  void HideVideo(int index) override;
  void RemoveAll() override;
  void ClearVideoInfo(int index) override;
  void ClearAllVideoInfo() override;
  void ShowVideo(int index) override;
  void ShowAllVideo() override;
  int HasPages() override;
  int GetSelect() override;
  int GetIdByIndex(int index) override;
  int GetIndexById(int id) override;
  void SetPage(int page) override;
  void Arrange(int force) override;
  void RefreshLayout() override;
  void SetVideoTitle(int id, CString text) override;
  void ShowLayoutVideo(const std::vector<int>& ids) override;
  void SetDragEnable(int on) override;
  void EnsureVisible(int position) override;
  void ShowAlarm(int id, int on) override;
  void SetVideoElementCheck(int id, CString element, int state) override;
  void SetVideoElementVisible(int id, CString element, int show) override;
  void SetVideoElementEnable(int id, CString element, int enable) override;
  void AddVideoWindow(IVideoWindow* window, int counted) override;
  void ShowVideoWindow(IVideoWindow* window, int show, int arrange) override;
  void InsertVideoWindow(IVideoWindow* window, int index, int arrange) override;
  IVideoWindow* GetVideoWindow(int id) override;
  void SwapVideo(int idA, int idB, int flag) override;
  int GetPage() override;
  int GetPageCount() override;
  IWindowLayoutData* GetScreenLayoutData(int screen) override;
  IWindowLayoutData* GetLayoutData() override;
  void SetScreenLayoutData(int screen, IWindowLayoutData* data) override;
  void SetDisable(int on) override;
  int CanNextPage(int screen) override;
  int CanPrevPage(int screen) override;
  void SetFullVideo(int id) override;
  CWnd* GetWnd(int screen) override;

  // ---- IUserWindowWallScreenMsg: the walls' reports, with global ids.
  int OnSelectChanged(int id) override;
  void OnFullWindowChanged(int full) override;
  int OnRightClick(int id) override;
  IVideoView* GetVideoView() override;
  void OnLayoutChanged(CString name) override;
  void OnPageChanged() override;
  void OnKeyDown(int key) override;

  // ---- IVideoDropOwner
  void OnDragOver() override;
  void OnDragLeave() override;
  void OnDrop(const char* text) override;

  // ---- Look-ups
  // The wall holding that global index (or table position), with the number within the wall in
  // *local when given; null when no wall holds it.
  IUserWindowWallScreen* GetScreenByIndex(int index, int* local = nullptr);
  IUserWindowWallScreen* GetScreenByPosition(int position);
  // The wall holding the window of that global id.
  IUserWindowWallScreen* GetScreenById(int id);

  // State, for tests.
  int GetWallCount() const { return m_nWallCount; }
  IUserWindowWallScreen* GetWall(int k) const;
  // The table position of wall k's first window; -1 for no wall k.
  int GetWallBase(int k) const;
  int GetMainScreenCount() const { return m_nMainScreenCount; }
  const std::vector<ScreenEntry>& GetScreens() const { return m_Screens; }
  const std::vector<IDlgUserWindowWallLiveView*>& GetExtraWindows() const { return m_Extra; }
  int GetSelectedPosition() const { return m_nSelect; }

 private:
  // What one wall reports, passed on with the wall's base added.
  class WallReports : public IUserWindowWallScreenMsg {
   public:
    int OnSelectChanged(int id) override;
    void OnFullWindowChanged(int full) override;
    int OnRightClick(int id) override;
    IVideoView* GetVideoView() override;
    void OnLayoutChanged(CString name) override;
    void OnPageChanged() override;
    void OnKeyDown(int key) override;

    CVideoViewMore* m_pView = nullptr;
    int m_nWall = 0;
  };
  // Tool-bar events of the windows on extra monitors: they end at their window's root, which the
  // main view never sees.
  class ToolBarRelay : public IThemeEventHander {
   public:
    int OnEvent(IThemeEvent* event) override;
    CVideoViewMore* m_pView = nullptr;
  };

  // Makes `wall` wall number m_nWallCount with `count` windows from the running position on: the
  // view as its owner, the shared layouts, its windows in the table. The windows made.
  int TakeWall(IUserWindowWallScreen* wall, int count);
  // The extra-monitor window of one screen entry, shown, with its wall; null (with a trace) when
  // the monitor is skipped.
  IDlgUserWindowWallLiveView* MakeScreenWindow(const ScreenEntry& entry);
  // The wall of a screen number, null out of range.
  IUserWindowWallScreen* Wall(int screen);
  // The wall holding a table position, with the position within it.
  int WallOfPosition(int position, int* local);
  CUserWindowWallScreen* ScreenWall(int k);
  // The first wall hit at the cursor (each wall's drop target cleared on the way): the global id
  // hit there, -1 none. `skip` is a position the hit must not be.
  int HitAtCursor(int skip, int* wallHit);
  template <class F>
  void ForWindows(F f);
  void WireReports();

  std::vector<IDlgUserWindowWallLiveView*> m_Extra;
  IUserWindowWallScreen* m_pWalls[VIEW_MAX_WALLS] = {};
  int m_nWallBase[VIEW_MAX_WALLS] = {};
  IVideoWindow* m_pVideoWindows[VIEW_MAX_WINDOWS] = {};
  std::vector<ScreenEntry> m_Screens;
  CWindowLayoutData m_Layouts;
  int m_nWindowCount = 0;
  int m_nWallCount = 0;
  int m_nMainScreenCount = 0;
  IVideoWindoMsg* m_pWindowMsg = nullptr;
  int m_nSelect = -1;
  // Only the view that made them destroys the windows and releases the walls.
  bool m_bOwner = true;
  bool m_bCreated = false;
  WallReports m_Reports[VIEW_MAX_WALLS];
  ToolBarRelay m_ToolBarRelay;
};
