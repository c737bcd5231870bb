// IVideoView: a wall of video windows as the host, the main views and the controllers see it, and
// IVideoView_Observer, through which they listen to it.
//
//   IVideoView* wall = dynamic_cast<IVideoView*>(root->FindElement("VideoView"));
//   wall->SetWindowMsg(controller);                        // 1034 and the space bar go there
//   wall->VideoCreate(16, "UserVideoWindowLiveView");      // 16; 0 for more than 128
//   wall->AddObject(&myObserver);                          // an IVideoView_Observer
//   wall->SetLayout("Layout_9", 0);
//   int index = wall->GetSelect();                         // an index; ids elsewhere:
//   IVideoWindow* window = wall->GetVideoWindow(wall->GetIdByIndex(index));
//   wall->DelObject(&myObserver);
//
// A window's id is its fixed slot in the wall's table; its index is its position in the layout
// order (shown as index + 1). Selection, titles, alarms, EnsureVisible, GetVideoWindow, SwapVideo,
// the element operations and every notification use ids; GetSelect, the window-handle operations,
// HideVideo, ShowVideo and InsertVideoWindow use indexes. An argument named screen picks a wall of
// the multi-monitor view; a plain wall acts only for screen 0.
//
// Hosts call these interfaces by slot: the operations stand in the interface's order, and no
// destructor is declared before them. Sinks, observers and windows handed in are not owned.
// User-interface thread only.
#pragma once

#include <vector>

#include "frame/IDVRInterface.h"
#include "frame/IFSubject.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CWnd;
class IThemeElement;
class IUserWindowWallScreen;
class IVideoWindoMsg;
class IVideoWindow;
class IVideoWindowMid;
class IWindowLayoutData;

// Every operation does nothing by default and returns 0; observers override what they need. An
// observer is attached through its IFObserver part (IFSubject::AddObject).
class NUV_INTERFACE IVideoView_Observer : public IFObserver {
 public:
  // Ids, also when the same window was clicked again; -1 for no window.
  virtual int OnSelectChanged(int /*oldId*/, int /*newId*/) { return 0; }
  // A page turned, a window was maximised or restored, or the layout changed.
  virtual int OnPageChanged() { return 0; }
  virtual int OnLayoutChanged(CString /*layoutName*/) { return 0; }
  // A double click maximised (true) or restored (false) a window.
  virtual int OnFullWindowChanged(bool /*full*/) { return 0; }
  // The wall received the cancel command (Esc).
  virtual int OnExitFullWindow() { return 0; }
  virtual int OnReserved1(int, int, int) { return 0; }
  virtual int OnReserved2(int, CString) { return 0; }
  // A tool-bar button of a video window that the window does not handle itself.
  virtual int OnVideoWindowToolBar(IVideoWindow* /*window*/, CString /*buttonName*/,
                                   IThemeElement* /*element*/) {
    return 0;
  }
  // A window entered (1) or left (0) the layout order.
  virtual int OnWindowVisibleChanged(int /*id*/, int /*visible*/) { return 0; }
  virtual int OnRightClick(int /*id*/) { return 0; }
  virtual int OnDropDevice(int /*id*/, IUserWindowWallScreen* /*wall*/) { return 0; }
  // arrangedIds is the address of the layout engine's const std::vector<int> of the ids placed on
  // the shown area whose video is open; valid during the call only.
  virtual int OnArranged(INT_PTR /*arrangedIds*/) { return 0; }
  // A mouse message reached the wall; id is the window under the cursor, -1 none.
  virtual int OnMouseMessage(int /*id*/, int /*msg*/, WPARAM, LPARAM) { return 0; }

 protected:
  ~IVideoView_Observer() = default;
};

// The observer half of IVideoView. Each fan-out calls its operation on every listed observer in
// the order attached and returns 0. It walks a snapshot of the list: an observer detached
// meanwhile (by itself or by another) is not called again, one attached meanwhile waits for the
// next fan-out.
class NUV_INTERFACE IVideoView_Subject : public IFSubject {
 public:
  // Slots 0 to 2 of IVideoView.
  virtual int NotifyPageChanged() {
    ForEachObserver([](IVideoView_Observer* o) { o->OnPageChanged(); });
    return 0;
  }
  virtual int NotifyArranged(INT_PTR arrangedIds) {
    ForEachObserver([=](IVideoView_Observer* o) { o->OnArranged(arrangedIds); });
    return 0;
  }
  virtual int NotifyMouseMessage(int id, int msg, WPARAM wParam, LPARAM lParam) {
    ForEachObserver([=](IVideoView_Observer* o) { o->OnMouseMessage(id, msg, wParam, lParam); });
    return 0;
  }

  int NotifySelectChanged(int oldId, int newId) {
    ForEachObserver([=](IVideoView_Observer* o) { o->OnSelectChanged(oldId, newId); });
    return 0;
  }
  int NotifyLayoutChanged(CString name) {
    ForEachObserver([&](IVideoView_Observer* o) { o->OnLayoutChanged(name); });
    return 0;
  }
  int NotifyFullWindowChanged(bool full) {
    ForEachObserver([=](IVideoView_Observer* o) { o->OnFullWindowChanged(full); });
    return 0;
  }
  int NotifyExitFullWindow() {
    ForEachObserver([](IVideoView_Observer* o) { o->OnExitFullWindow(); });
    return 0;
  }
  int NotifyWindowVisibleChanged(int id, int visible) {
    ForEachObserver([=](IVideoView_Observer* o) { o->OnWindowVisibleChanged(id, visible); });
    return 0;
  }
  int NotifyVideoWindowToolBar(IVideoWindow* window, CString name, IThemeElement* element) {
    ForEachObserver(
        [&](IVideoView_Observer* o) { o->OnVideoWindowToolBar(window, name, element); });
    return 0;
  }
  int NotifyRightClick(int id) {
    ForEachObserver([=](IVideoView_Observer* o) { o->OnRightClick(id); });
    return 0;
  }
  int NotifyDropDevice(int id, IUserWindowWallScreen* wall) {
    ForEachObserver([=](IVideoView_Observer* o) { o->OnDropDevice(id, wall); });
    return 0;
  }

 protected:
  ~IVideoView_Subject() = default;

  // Calls f on every observer of a snapshot of the list that is still listed when its turn comes.
  template <class F>
  void ForEachObserver(F f) {
    const std::vector<CFMessageObserver*> snapshot = m_Subject.GetObjectsCopy();
    for (CFMessageObserver* entry : snapshot) {
      if (!IsListed(entry)) continue;
      f(static_cast<IVideoView_Observer*>(static_cast<IFObserver*>(entry)));
    }
  }
};

class NUV_INTERFACE IVideoView : public IVideoView_Subject, public virtual IDVRInterface {
 public:
  // Slots 0 to 2 are the fan-outs of IVideoView_Subject.
  virtual void Reserved1() = 0;
  virtual void Reserved2() = 0;
  // Kept and handed to every created window; null clears it everywhere.
  virtual void SetWindowMsg(IVideoWindoMsg* sink) = 0;
  // -1.
  virtual int Reserved3(int, CString, int) = 0;
  // Creates count windows by class name once, after the wall's element exists; the number of
  // windows made, 0 for a count above 128 or below 0.
  virtual int VideoCreate(int count, CString className) = 0;
  virtual void InitScreen(int count) = 0;
  // The window the picture of the window at that index is drawn in; null when none.
  virtual CWnd* GetHostWnd(int index) = 0;
  // The window's own window; -1 gives the wall's window; null when none.
  virtual CWnd* GetWindowWnd(int index) = 0;
  virtual IVideoWindowMid* GetVideoWindowMid(int index) = 0;
  // Draws that window's picture into an outside window (null gives its own back).
  virtual void SetHostWnd(int index, CWnd* host) = 0;
  // The next page, or the next window while one is maximised (wraps).
  virtual void NextPage(int screen) = 0;
  virtual void PrevPage(int screen) = 0;
  // Ignored for a negative id or the selected one.
  virtual void SetSelect(int id) = 0;
  // all != 0: windows created; 0: windows in the layout order.
  virtual int GetVideoCount(int all) = 0;
  // Writes the current layout's name ("" for another screen) and returns out; null is ignored.
  virtual CString* GetLayoutName(CString* out, int screen) = 0;
  // Windows per page of the current layout, -1 when none is current.
  virtual int GetLayoutVideoCount() = 0;
  // An unknown name makes the first layout current (and is reported as asked).
  virtual void SetLayout(CString name, int screen) = 0;
  // The first layout with at least count windows per page, else the first layout.
  virtual void SetLayoutByCount(int count, int screen) = 0;
  virtual void SetVideoRatio(int width, int height, int flag) = 0;
  // Null pointers are ignored.
  virtual void GetVideoRatio(int* width, int* height) = 0;
  virtual void EnableVideoBars(int on) = 0;
  virtual void EnableToolBar(int on) = 0;
  // Kept for windows created later too.
  virtual void EnableInfoBar(int on) = 0;
  // Takes the window at that index out of the layout order (the live wall hides its overlay).
  virtual void HideVideo(int index) = 0;
  virtual void RemoveAll() = 0;
  virtual void ClearVideoInfo(int index) = 0;
  virtual void ClearAllVideoInfo() = 0;
  // Puts the window back; an index that names no window of the order is taken as an id (the live
  // wall shows its overlay).
  virtual void ShowVideo(int index) = 0;
  virtual void ShowAllVideo() = 0;
  virtual int HasPages() = 0;
  // The index of the selected window, -1 when none.
  virtual int GetSelect() = 0;
  virtual int GetIdByIndex(int index) = 0;
  virtual int GetIndexById(int id) = 0;
  virtual void SetPage(int page) = 0;
  virtual void Arrange(int force) = 0;
  // Arranges and repaints at once, and repaints again 400 ms later.
  virtual void RefreshLayout() = 0;
  // id -1 keeps the text as the title of windows inserted later.
  virtual void SetVideoTitle(int id, CString text) = 0;
  // Shows exactly the listed windows, in a layout large enough for them.
  virtual void ShowLayoutVideo(const std::vector<int>& ids) = 0;
  virtual void SetDragEnable(int on) = 0;
  // Brings the window onto the screen: layout, maximised window, page.
  virtual void EnsureVisible(int id) = 0;
  virtual void ShowAlarm(int id, int on) = 0;
  // id -1: every created window.
  virtual void SetVideoElementCheck(int id, CString element, int state) = 0;
  virtual void SetVideoElementVisible(int id, CString element, int show) = 0;
  virtual void SetVideoElementEnable(int id, CString element, int enable) = 0;
  virtual void AddVideoWindow(IVideoWindow* window, int counted) = 0;
  virtual void ShowVideoWindow(IVideoWindow* window, int show, int arrange) = 0;
  virtual void InsertVideoWindow(IVideoWindow* window, int index, int arrange) = 0;
  // Null outside the table.
  virtual IVideoWindow* GetVideoWindow(int id) = 0;
  virtual void SwapVideo(int idA, int idB, int flag) = 0;
  virtual int GetPage() = 0;
  virtual int GetPageCount() = 0;
  virtual IWindowLayoutData* GetScreenLayoutData(int screen) = 0;
  // The layout list of the wall's layout engine; the wall's.
  virtual IWindowLayoutData* GetLayoutData() = 0;
  virtual void SetScreenLayoutData(int screen, IWindowLayoutData* data) = 0;
  virtual void SetDisable(int on) = 0;
  virtual int CanNextPage(int screen) = 0;
  virtual int CanPrevPage(int screen) = 0;
  virtual void SetFullVideo(int id) = 0;
  // The wall's own window.
  virtual CWnd* GetWnd(int screen) = 0;
};
