// CUserWindowWallScreen: the wall of one monitor in the multi-monitor live view
// ("UserWindowWallScreen", interface "IUserWindowWallScreen"). The multi-monitor main view's
// "Panel" holds the first; every extra monitor's window holds one (IUserWindowWallScreen.h).
//
//   <UserWindowWallScreen Name="UserWindowWallLiveView"/>
//
// Its table, layout engine, frames and painting follow the live wall's; it reports to one owner
// instead of observers and finds double clicks itself: two left presses within 400 ms on the
// selected window toggle it full (as does WM_LBUTTONDBLCLK), a right press selects and reports.
// A left press on a window held for 300 ms (TIMER_SCREEN_DRAG) drags the window out of the wall
// with OLE drag and drop: the "VideoWall" payload (VideoWallPayload.h), dropped on any screen
// wall, where the owner exchanges the windows. Its drop target (OleVideoDropTarget.h) marks the
// window under the cursor in red while a payload passes over it.
//
// The wall keeps one reference to each window it creates and gives them back when it is
// destroyed; its element's destruction deletes none of them. The colours are the fixed defaults:
// the ColorBk and ColorSelect properties can be read and set but do not colour this wall.
// User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/shareddata/MemoryDialog.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/win/Gdi.h"
#include "platform/win/Ole.h"
#include "wall/IUserWindowWallScreen.h"
#include "wall/OleVideoDropTarget.h"
#include "wall/WndLayout.h"

constexpr int SCREEN_MAX_WINDOWS = 128;
// The drag start after a held left press.
constexpr UINT_PTR TIMER_SCREEN_DRAG = 0;
constexpr UINT TIMER_SCREEN_DRAG_MS = 300;
// Two left presses on the selected window within this time toggle it full.
constexpr DWORD SCREEN_DOUBLE_PRESS_MS = 400;
// The frame of the drop target: COLORREF 200 (red 200, green 0, blue 0).
constexpr COLORREF SCREEN_DROP_TARGET_COLOR = 200;

class CUserWindowWallScreen
    : public CMemoryDialog,
      public IUserWindowWallScreen,
      public IMsgWndLayout,
      public CThemeControlContent<CUserWindowWallScreen, IThemeControlContent> {
 public:
  // The parent window is used when the wall window is created without one (none by name).
  explicit CUserWindowWallScreen(CWnd* parent = nullptr);
  ~CUserWindowWallScreen() override;

  // Both bases have these names; each is meant with its own arguments.
  using CThemeControlContentBase::Arrange;
  using IUserWindowWallScreen::Arrange;

  // ---- IUserWindowWallScreen
  int SetSink(IUserWindowWallScreenMsg* owner) override;
  // A negative count, a second call, a call before CreateElement: 0 and nothing made. When the
  // class gives no video window the windows made so far stay and their number is returned.
  int VideoCreate(int count, CString className) override;
  IVideoWindow* GetVideoWindow(int id) override;
  void Arrange(int force) override;
  int GetVideoCount() override;
  int GetIdByIndex(int index) override;
  int GetIndexById(int id) override;
  int SetSelect(int id) override;
  int GetSelect() override;
  void SetLayoutData(IWindowLayoutData* data) override;
  void SetLayout(CString name) override;
  void SetLayoutByCount(int count) override;
  void NextPage() override;
  void PrevPage() override;
  CString* GetLayoutName(CString* out) override;
  void EnsureVisible(int id) override;
  void Redraw() override;
  IWindowLayoutData* GetLayoutData() override;
  void SetScreenLayoutData(IWindowLayoutData* data) override;
  int CanNextPage() override;
  int CanPrevPage() override;
  void SetFullVideo(int id) override;
  CWnd* GetWnd() override;

  // ---- IMsgWndLayout: to the owner, when there is one.
  void OnLayoutChanged(CString layoutName) override;
  void OnPageChanged() override;
  void OnArranged(const std::vector<int>& ids) override;

  // ---- Own operations
  // The engine's Swap, nothing else.
  virtual void SwapVideo(int idA, int idB);
  // For a drag over the wall: frames the window under the cursor red when it is not the selected
  // window (the one framed before is painted over). 1 while a target is marked.
  virtual int ShowDropTarget();
  // Paints the target's frame over and frames the selected window again.
  virtual void ClearDropTarget();
  DVR_VALUE_PROPERTY(CUserWindowWallScreen, IThemeBrush*, ColorBk)
  DVR_VALUE_PROPERTY(CUserWindowWallScreen, IThemeBrush*, ColorSelect)

  // The id of the window at a client point, -1 none.
  int HitTest(int x, int y);

  // ---- theme element
  // OLE for the thread, the wall window under the hosting window, the element, the drop target.
  // 1; -1 when the window cannot be made.
  int CreateElement(IThemeElement* parent) override;
  // Reads the event's name; 0, so the event goes on up.
  int OnEvent(IThemeEvent* event) override;
  // The wall window covers the element; the engine's area is the size less one.
  void Arrange(CRect rect) override;

  // State, for the owner and for tests.
  CWndLayout* GetLayout() { return &m_Layout; }
  COLORREF GetBkColor() const { return m_clrBk; }
  COLORREF GetSelectColor() const { return m_clrSelect; }
  int GetDropTarget() const { return m_nDropTarget; }
  int GetDragEnable() const { return m_bDragEnable; }
  void SetDragEnable(int on) { m_bDragEnable = on; }
  int IsPressPending() const { return m_bPressPending; }
  IUserWindowWallScreenMsg* GetSink() const { return m_pOwner; }
  COleVideoDropTarget* GetDropTargetObject() { return &m_DropTarget; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void ChangeSelection(int id);
  void ToggleFullWindow();
  void StartDrag();
  int IdUnderCursor();
  void InvalidateWall();

  IVideoWindow* m_pVideoWindows[SCREEN_MAX_WINDOWS] = {};
  int m_nWindowCount = 0;
  int m_nSelect = -1;
  CWndLayoutFloat m_Layout;
  COLORREF m_clrSelect = 0x00FF00;
  COLORREF m_clrBk = 0x2D1802;
  int m_nDropTarget = -1;
  int m_bDragEnable = 1;
  IUserWindowWallScreenMsg* m_pOwner = nullptr;
  COleVideoDropTarget m_DropTarget;
  COleDataSource m_DataSource;
  int m_bPressPending = 0;
  DWORD m_dwLastPress = 0;
  // Kept apart from the time, so that a first press at tick 0 is no second press.
  bool m_bHasLastPress = false;
  bool m_bHandlerAdded = false;
};
