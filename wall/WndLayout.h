// The layout engine of a wall: places the wall's video windows into the cells of the current
// layout, page by page, maximises one window over the whole area, exchanges windows, takes them
// out of the order and puts them back, and tells its listener (the wall) what changed.
//
//   CWndLayoutEx layout;                      // the base wall's engine: Arrange never forces
//   layout.SetListener(wall);                 // not owned
//   layout.LoadLayouts("");                   // Layout.ini in the resources folder, else built in
//   layout.AddWindow(window);                 // the wall gave it index = its position already
//   layout.SetSize(CRect(0, 0, 800, 600));    // a new size arranges
//   layout.SetLayout("Layout_6", 1);
//   layout.NextPage();
//   int id = layout.HitTest(CPoint(10, 10));  // -1 when no window is there
//
// Ids (IVideoWindow::GetId) never change; a window's index (IVideoWindow::SetIndex) is its
// position in the order. Operations that take an id or an index ignore one that names no window
// of the order and return -1 or null for it. Windows and the listener are not owned. The current
// layout is held by name and looked up in the list in use, so a list that is reloaded, edited or
// replaced never leaves the engine with a stale entry. User-interface thread only.
#pragma once

#include <vector>

#include "frame/DVRExport.h"
#include "platform/win/CString.h"
#include "platform/win/Geometry.h"
#include "wall/WindowLayoutData.h"

class IVideoWindow;

// The rectangle of every window off the shown area. Constant-initialised, so it stands before
// any wall exists.
inline constexpr RECT RECT_HIDE = {-1, -1, 0, 0};

// One window of the order or of the set-aside list.
struct LayoutSlot {
  int Visible = 0;                 // 1 when the last Arrange placed it on the shown area
  IVideoWindow* Window = nullptr;  // not owned
};

// The engine's listener, implemented by the walls. Hosts call it by slot: no destructor slot;
// the first operation is slot 0. Not deleted through this type.
class NUV_INTERFACE IMsgWndLayout {
 public:
  // Another layout became current; the name is the one asked for.
  virtual void OnLayoutChanged(CString layoutName) = 0;
  // The page turned, a window was maximised or restored, or the layout changed.
  virtual void OnPageChanged() = 0;
  // The windows were arranged: the ids of the windows placed on the shown area whose video is
  // open. The list is the engine's own, valid during the call.
  virtual void OnArranged(const std::vector<int>& ids) = 0;

 protected:
  ~IMsgWndLayout() = default;
};

class CWndLayout {
 public:
  CWndLayout();
  CWndLayout(const CWndLayout&) = delete;
  CWndLayout& operator=(const CWndLayout&) = delete;

  // A new width or height is stored and arranges (Arrange(0)); a move alone is ignored. Only the
  // size of `area` counts: rectangles are relative to (0, 0).
  virtual void SetSize(CRect area);
  // Places every window of the order; does nothing unless arranging is enabled or force is
  // non-zero. Tells the listener OnArranged.
  virtual void Arrange(int force);
  virtual ~CWndLayout();

  // Set-up.
  void SetListener(IMsgWndLayout* listener);
  // Only replaces the list in use (null: the engine's own list); no layout is chosen here, the
  // current one is looked up again by name.
  void SetLayoutData(IWindowLayoutData* data);
  IWindowLayoutData* GetLayoutData();
  // Loads the list in use from `path` ("" for the default file), or the built-in list, then makes
  // the first layout current (SetLayoutAt(0)).
  void LoadLayouts(CString path);
  void SetArrangeEnabled(int enabled);

  // Layouts.
  int GetLayoutCount();
  WindowLayoutInfo* GetLayoutAt(int i);
  // First entry of that name (case-sensitive), or null.
  WindowLayoutInfo* FindLayout(CString name);
  // Null when no layout is current (before the first SetLayout, or with an empty list).
  WindowLayoutInfo* GetCurrentLayout();
  // The current layout's name, "" when none. A null out is ignored.
  void GetLayoutName(CString* out);
  // Makes the named layout current (the first of the list when none has that name), restores a
  // maximised window, turns to the selected window's page, arranges when `arrange` is non-zero,
  // and reports OnLayoutChanged(name) with the name asked for, then OnPageChanged.
  void SetLayout(CString name, int arrange);
  // SetLayout(name of entry i, 1), then OnLayoutChanged once more; nothing for a missing entry.
  void SetLayoutAt(int i);
  // The name of the list's FindByCount(count), "" when the list is empty. A null out is ignored.
  void FindLayoutNameByCount(CString* out, int count);

  // Windows.
  // Appends the window to the order, not shown until the next Arrange.
  void AddWindow(IVideoWindow* window);
  // show 0 takes the window out of the order (later windows move down one index); show 1 puts a
  // set-aside window back at the end. Then the window's ShowVideoWindow(show), and Arrange(0)
  // when `arrange` is non-zero.
  void SetWindowInLayout(IVideoWindow* window, int show, int arrange);
  // Puts the window (back) into the order at `index` (below 0 counts as 0), then Arrange(1).
  void InsertWindow(IVideoWindow* window, int index);
  // Takes every window out of the order, last first.
  void RemoveAll();
  // The two windows exchange places, indexes and rectangles; nothing is arranged. `flag` has no
  // effect (callers pass 1).
  void Swap(int idA, int idB, int flag);
  // Swaps until the window of id k stands at index k.
  void ResetOrder();
  // Windows in the order.
  int GetCount();
  IVideoWindow* GetWindow(int id);
  int GetIdByIndex(int index);
  int GetIndexById(int id);
  // 1 when the last Arrange placed the window on the shown area; 0 for a window not in the order.
  int IsWindowShown(int id);
  // The id of the first window of the order whose element is visible and contains the point
  // (right and bottom edges outside); -1 when none.
  int HitTest(CPoint point);
  // The element rectangle of the window's element; (0, 0, 0, 0) when there is none. A null out
  // is ignored.
  void GetWindowRect(CRect* out, int id);

  // Pages and maximising. While a window is maximised the "page" is that window's id.
  // Windows per page of the current layout, -1 when none is current.
  int GetPageSize();
  // 0 when there is no page to show (no layout, or one without cells or grid).
  int GetPageCount();
  int GetPage();
  void NextPage();
  void PrevPage();
  void SetPage(int page);
  int GetPageOf(int id);
  void ShowPageOf(int id);
  // -1 restores. A request for a window not in the order, or while the list in use holds fewer
  // than two layouts, restores instead.
  void SetMaximized(int id);
  int IsMaximized();
  int GetMaximized();
  // Selects the window at that index and turns to its page when it is not shown.
  void SelectIndex(int index);

 protected:
  static int FindSlot(const std::vector<LayoutSlot>& slots, IVideoWindow* window);
  // Position of the window of that id in the order, -1 when none.
  int PositionOf(int id);
  // NextPage (+1) and PrevPage (-1).
  void TurnPage(int step);
  // Gives the window the whole area (shown) or RECT_HIDE (not shown), its element too.
  void PlaceWhole(LayoutSlot& slot, const RECT& rect, int shown);

  int m_AreaWidth;
  int m_AreaHeight;
  std::vector<LayoutSlot> m_Windows;
  std::vector<LayoutSlot> m_Hidden;
  std::vector<int> m_ArrangedIds;
  CWindowLayoutData m_OwnLayouts;
  IWindowLayoutData* m_Layouts;
  int m_Selected;
  int m_ArrangeEnabled;
  int m_FirstLayout;
  int m_Maximized;
  int m_Page;
  // The current layout, by name; none while m_HasLayout is 0.
  int m_HasLayout;
  CString m_LayoutName;
  IMsgWndLayout* m_Listener;
};

// The base wall's engine: arranges only while arranging is enabled, whatever force it is given.
class CWndLayoutEx : public CWndLayout {
 public:
  void SetSize(CRect area) override;
  void Arrange(int force) override;
};

// The screen wall's engine: the base behaviour.
class CWndLayoutFloat : public CWndLayout {};
