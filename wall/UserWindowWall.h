// CUserWindowWall: the window wall. One window that owns up to 128 video windows, hands their
// placement to its layout engine, paints the background and the frame of the selected window
// double-buffered, turns mouse input into selection, maximising and drag-exchange, passes two
// window messages to its sink and reports everything to its observers (IVideoView.h).
//
// The themed walls (UserWindowWallLiveView.h, UserWindowWallPlayback.h) add the element: they
// create the window, read the colours, load the layouts and own the video windows. A host uses
// them through IVideoView:
//
//   wall->SetWindowMsg(controller);
//   wall->VideoCreate(16, "UserVideoWindowLiveView");   // after the wall's CreateElement
//   wall->SetDragEnable(1);                             // drag one window onto another
//
// Input: a left press selects the window under the cursor (observers hear OnSelectChanged even
// for the selected one); a right press selects and queues a CThemeEventMouse 1004 to the wall's
// element; a double click maximises or restores (OnFullWindowChanged); Esc is the cancel command
// (OnExitFullWindow); the space bar and message 1034 go to the sink with window -1. The wall
// reads the cursor position, not the message's coordinates. Every mouse message is reported
// first (OnMouseMessage). One drag runs at a time in the module: the wall that started it
// completes it, and a lost capture ends it.
//
// User-interface thread only.
#pragma once

#include <vector>

#include "platform/shareddata/MemoryDialog.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/win/Gdi.h"
#include "video/IVideoWindoMsg.h"
#include "wall/IVideoView.h"
#include "wall/WndLayout.h"

// Windows a wall can hold.
constexpr int WALL_MAX_WINDOWS = 128;
// The wall's repaint after a relayout.
constexpr UINT_PTR TIMER_WALL_REDRAW = 1;
constexpr UINT TIMER_WALL_REDRAW_MS = 400;

class CUserWindowWall : public CMemoryDialog,
                        public IVideoView,
                        public IVideoWindoMsg,
                        public IMsgWndLayout {
 public:
  explicit CUserWindowWall(CWnd* parent = nullptr);
  ~CUserWindowWall() override;

  // ---- IVideoView (the three fan-outs are IVideoView_Subject's)
  void Reserved1() override;
  void Reserved2() override;
  void SetWindowMsg(IVideoWindoMsg* sink) override;
  int Reserved3(int, CString, int) override;
  // Creates the windows once, after the themed wall's CreateElement; a second call, a call
  // before it or a negative count creates nothing and returns 0. When the class name gives no
  // video window the windows made so far stay and their number is returned.
  int VideoCreate(int count, CString className) override;
  void InitScreen(int count) override;
  CWnd* GetHostWnd(int index) override;
  CWnd* GetWindowWnd(int index) override;
  IVideoWindowMid* GetVideoWindowMid(int index) override;
  void SetHostWnd(int index, CWnd* host) override;
  void NextPage(int screen) override;
  void PrevPage(int screen) override;
  // Ignored for a negative id, the selected one, or one not in the layout order.
  void SetSelect(int id) override;
  int GetVideoCount(int all) override;
  CString* GetLayoutName(CString* out, int screen) override;
  int GetLayoutVideoCount() override;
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
  // Every window of the table: those in the layout order are shown again where they stand, those
  // set aside come back at the end in id order.
  void ShowAllVideo() override;
  int HasPages() override;
  int GetSelect() override;
  int GetIdByIndex(int index) override;
  int GetIndexById(int id) override;
  void SetPage(int page) override;
  void Arrange(int force) override;
  void RefreshLayout() override;
  void SetVideoTitle(int id, CString text) override;
  // Afterwards the listed windows (ids outside the table ignored) stand at the front in
  // increasing id order, each window's index is its position, and page 0 is shown.
  void ShowLayoutVideo(const std::vector<int>& ids) override;
  void SetDragEnable(int on) override;
  void EnsureVisible(int id) override;
  void ShowAlarm(int id, int on) override;
  void SetVideoElementCheck(int id, CString element, int state) override;
  void SetVideoElementVisible(int id, CString element, int show) override;
  void SetVideoElementEnable(int id, CString element, int enable) override;
  // The wall takes over the caller's reference. Refused (with a trace) when the wall holds 128
  // windows or the slot it would take is held by a window set aside.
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

  // ---- IVideoWindoMsg: the wall hands this part to nobody; nothing.
  void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) override;

  // ---- IMsgWndLayout: the engine's reports go to the observers.
  void OnLayoutChanged(CString layoutName) override;
  void OnPageChanged() override;
  // NotifyArranged with the address of the list, then the wall is repainted.
  void OnArranged(const std::vector<int>& ids) override;

  // ---- Own operations
  // The name of the first layout in list order with at least count windows per page; "" when
  // none. A null out is ignored.
  virtual void FindLayoutNameByCount(CString* out, int count);
  // Whether the window is on the page shown.
  virtual int IsVideoVisible(int id);
  virtual void ReservedWallSlot(int, int);
  // The wall's element; null for the plain wall.
  virtual IThemeElement* GetThemeElement();

  // Paints the wall into `target` (client coordinates) as WM_PAINT does with its paint DC: one
  // block copy of a buffer holding the background, the selection frame and the windows shown,
  // with the child windows cut out.
  void PaintTo(CDC* target);

  // State, for the themed walls and for tests.
  CWndLayout* GetLayout() { return m_pLayout; }
  COLORREF GetBkColor() const { return m_clrBk; }
  COLORREF GetSelectColor() const { return m_clrSelect; }
  int GetSelectedId() const { return m_nSelect; }
  IVideoWindoMsg* GetWindowMsg() const { return m_pWindowMsg; }
  int GetDragEnable() const { return m_bDragEnable; }
  int GetInfoBarFlag() const { return m_bInfoBar; }
  // Whether a drag of this wall is under way.
  bool IsDragging() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  // Selects the window at newIndex (when there is one) and tells the observers the ids at both
  // indexes, also when they are the same window.
  void ChangeSelection(int oldIndex, int newIndex);
  // The frame of that window's cell in the colour; nothing for -1.
  void DrawFrame(CDC* dc, int id, COLORREF colour);
  // The window under the cursor, -1 none.
  int IdUnderCursor();
  void InvalidateWall();

  // For the themed walls' element steps.
  // Creates the wall window (visible, clipping its children and siblings) under `parent`. 0 when
  // it cannot be made.
  int CreateWallWindow(CWnd* parent);
  // After the element base's CreateElement: solid brushes give the colours (anything else leaves
  // the defaults), the layouts are loaded with the wall as the engine's listener, the wall
  // handles its element's events, and "Layout_4" page 0 is shown.
  void StartElement(IThemeBrush* background, IThemeBrush* selection);
  // The wall's window over the element's client rectangle; the engine's area is the element's
  // size less one in each direction.
  void PlaceWall(const CRect& client, const CRect& arranged);
  // Takes every window out of the engine, releases the wall's reference to each and empties the
  // table; stops the repaint timer.
  void ReleaseWindows();
  // Ends a drag of this wall.
  void EndDrag();
  // The wall's window is being destroyed: the sink hears it, then the player notifications still
  // queued at the window.
  void HandOverQueuedNotifications();
  // AddVideoWindow: the window count follows only when `count`; the window gets the wall's
  // aspect ratio when `giveRatio`.
  void AddWindow(IVideoWindow* window, bool count, bool giveRatio);

  int m_nWindowCount = 0;
  CWndLayoutEx m_Layout;
  CWndLayout* m_pLayout = &m_Layout;
  IVideoWindoMsg* m_pWindowMsg = nullptr;
  int m_nSelect = -1;
  COLORREF m_clrBk = 0x2D1802;
  COLORREF m_clrSelect = 0x00FF00;
  int m_bInfoBar = 1;
  int m_bDragEnable = 0;
  IVideoWindow* m_pVideoWindows[WALL_MAX_WINDOWS] = {};
  int m_nRatioW = -1;
  int m_nRatioH = -1;
  CString m_strDefaultTitle;

 private:
  bool m_bHandlerAdded = false;

  // The window of a table slot; null outside the table.
  IVideoWindow* Slot(int id);
  // The element helpers on the window of that id, or every window for -1.
  template <class F>
  void ForWindows(int id, F f);
};
