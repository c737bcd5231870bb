/*
 * Runs a wall of video windows that can be dragged from and dropped on. Mouse and key messages
 * enter through WindowProc, which finds the window under the cursor and turns the press into a
 * selection, a maximise or a delayed drag; m_Layout does the placing and m_pOwner hears the
 * result. The window table keeps the references and is searched by id, while an index is a
 * window's place in the order. CreateElement has to come before VideoCreate, which refuses to work
 * without the wall's window.
 */
#include "wall/UserWindowWallScreen.h"

#include <algorithm>

#include "binding/ThemeEvent.h"
#include "frame/CreateByName.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/shareddata/FTestTime.h"
#include "platform/theme/ThemeEventDispatch.h"
#include "platform/win/Kernel.h"
#include "platform/win/Paint.h"
#include "video/IVideoWindoMsg.h"
#include "video/IVideoWindow.h"
#include "wall/IVideoView.h"
#include "wall/VideoWallPayload.h"
#include "wall/WallPainting.h"

BEGIN_MESSAGE_MAP(CUserWindowWallScreen, CMemoryDialog)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

CUserWindowWallScreen::CUserWindowWallScreen(CWnd* parent) : CMemoryDialog(parent) {
  CThemeElementBase::SetElementWnd(this);
}

CUserWindowWallScreen::~CUserWindowWallScreen() {
  // Drops are cut off first, so none can arrive while the windows below are being released.
  m_DropTarget.Revoke();
  m_DataSource.Empty();
  // The wall's own references: the element tree holds another of each while the wall's element
  // lives. Released here rather than leaked, and only here: destroying the element deletes none.
  for (IVideoWindow*& window : m_pVideoWindows) {
    // The slot is emptied before Release, so a lookup made during the release finds null instead
    // of a window on its way out.
    IVideoWindow* held = window;
    window = nullptr;
    if (IDVRObject* object = held ? dynamic_cast<IDVRObject*>(held) : nullptr) object->Release();
  }
  // Destroyed here, while this class's handlers still stand.
  if (m_hWnd) CMemoryDialog::DestroyWindow();
}

// ---- IUserWindowWallScreen

int CUserWindowWallScreen::SetSink(IUserWindowWallScreenMsg* owner) {
  m_pOwner = owner;
  // A null owner clears the drop target's view as well, so neither keeps a pointer to an owner
  // that has left.
  m_DropTarget.SetOwner(owner ? owner->GetVideoView() : nullptr);
  return 1;
}

int CUserWindowWallScreen::VideoCreate(int count, CString className) {
  CFTestTime timing;
  timing.TraceTime("-----------------VideoCreate---------------------- 1 ");
  if (count > SCREEN_MAX_WINDOWS) return 0;
  // Creating happens once, into the wall's element: a negative count, a wall that has its
  // windows already, or one without its window, creates nothing.
  if (count < 0) return 0;
  // Both the table and the engine must be empty, because ids start again at 0 below and would
  // collide with those of existing windows.
  if (m_nWindowCount > 0 || m_Layout.GetCount() > 0) {
    CFSystemApi::Trace("\nWQ_Video: VideoCreate refused: the screen wall has its windows already");
    return 0;
  }
  if (!m_hWnd) {
    CFSystemApi::Trace("\nWQ_Video: VideoCreate refused: the screen wall's element is not created");
    return 0;
  }
  for (int i = 0; i < count; ++i) {
    // The reference that comes with the new object stays with the table and is given back in the
    // destructor; an object that is no video window is released at once.
    IDVRObject* object = CreateDVRObject(className.GetString(), nullptr, 0);
    IVideoWindow* window = object ? dynamic_cast<IVideoWindow*>(object) : nullptr;
    if (!window) {
      // Not a video window: creation stops with the windows made so far.
      CFSystemApi::Trace("\nWQ_Video: VideoCreate: \"%s\" gives no video window",
                         className.GetString());
      if (object) object->Release();
      break;
    }
    window->CreateVideoControl(this, "");
    window->Refresh();
    // Id and index start out equal, so the sixth window has id 5 and index 5. They are looked up
    // separately because the order can change afterwards, as SwapVideo does.
    window->SetId(i);
    window->SetIndex(i);
    window->SetTitle("CUserWindowWallScreen");
    if (IThemeElement* element = window->GetThemeElement()) AddChildElement(element);
    window->Refresh();
    m_Layout.AddWindow(window);
    m_Layout.SetListener(this);
    m_pVideoWindows[i] = window;
    // Counted per window, so that when creation stops early the lookups, which scan m_nWindowCount
    // slots, still cover the windows made.
    ++m_nWindowCount;
  }
  timing.TraceTime("-----------------VideoCreate---------------------- 2 ");
  SetLayoutByCount(m_nWindowCount);
  InvalidateWall();
  Arrange(1);
  return m_nWindowCount;
}

IVideoWindow* CUserWindowWallScreen::GetVideoWindow(int id) {
  for (int i = 0; i < m_nWindowCount; ++i) {
    IVideoWindow* window = m_pVideoWindows[i];
    if (window && window->GetId() == id) return window;
  }
  return nullptr;
}

void CUserWindowWallScreen::Arrange(int force) { m_Layout.Arrange(force); }

int CUserWindowWallScreen::GetVideoCount() { return m_nWindowCount; }

int CUserWindowWallScreen::GetIdByIndex(int index) {
  for (int i = 0; i < m_nWindowCount; ++i) {
    IVideoWindow* window = m_pVideoWindows[i];
    if (window && window->GetIndex() == index) return window->GetId();
  }
  return -1;
}

int CUserWindowWallScreen::GetIndexById(int id) {
  IVideoWindow* window = GetVideoWindow(id);
  return window ? window->GetIndex() : -1;
}

int CUserWindowWallScreen::SetSelect(int id) {
  ChangeSelection(id);
  InvalidateWall();
  return -1;
}

int CUserWindowWallScreen::GetSelect() { return m_nSelect; }

void CUserWindowWallScreen::SetLayoutData(IWindowLayoutData* data) { m_Layout.SetLayoutData(data); }

void CUserWindowWallScreen::SetLayout(CString name) {
  m_Layout.SetLayout(name, 1);
  UpdateLayout();
}

void CUserWindowWallScreen::SetLayoutByCount(int count) {
  IWindowLayoutData* layouts = m_Layout.GetLayoutData();
  // When the list has no entry for the count, the current layout stays.
  WindowLayoutInfo* entry = layouts ? layouts->FindByCount(count) : nullptr;
  if (entry) m_Layout.SetLayout(entry->Name, 1);
}

void CUserWindowWallScreen::NextPage() {
  m_Layout.NextPage();
  InvalidateWall();
}

void CUserWindowWallScreen::PrevPage() {
  m_Layout.PrevPage();
  InvalidateWall();
}

CString* CUserWindowWallScreen::GetLayoutName(CString* out) {
  m_Layout.GetLayoutName(out);
  return out;
}

// Brings a window onto the page shown, preferring a larger layout to a page turn. With 4 windows
// per page and the window at index 9, layouts of 1, 4, 9 and 16 are tried in list order: 9 > 9
// fails and 16 > 9 is taken. If none is large enough the layout stays, and ShowPageOf at the end
// turns to the window's page.
void CUserWindowWallScreen::EnsureVisible(int id) {
  int index = m_Layout.GetIndexById(id);
  if (index == -1) return;  // not in the layout order: nothing to bring forward
  if (m_Layout.IsWindowShown(id)) return;
  if (index >= m_Layout.GetPageSize()) {
    for (int i = 0; i < m_Layout.GetLayoutCount(); ++i) {
      WindowLayoutInfo* layout = m_Layout.GetLayoutAt(i);
      if (layout && layout->Count > index) {
        m_Layout.SetLayoutAt(i);
        break;
      }
    }
  }
  // Another window may be filling the wall, which would hide the wanted one, so the maximised
  // state is left before the page is chosen.
  if (m_Layout.IsMaximized()) {
    m_Layout.SetMaximized(-1);
    m_Layout.Arrange(0);
  }
  m_Layout.ShowPageOf(id);
}

void CUserWindowWallScreen::Redraw() { InvalidateWall(); }

IWindowLayoutData* CUserWindowWallScreen::GetLayoutData() { return m_Layout.GetLayoutData(); }

void CUserWindowWallScreen::SetScreenLayoutData(IWindowLayoutData* data) { SetLayoutData(data); }

// While a window is maximised, paging is judged by windows instead of pages: with 16 windows in
// the order, a maximised one at index 15 gives 0 and one at index 14 gives 1. Otherwise the last
// page gives 0, for example page 2 of 3, as pages count from 0.
int CUserWindowWallScreen::CanNextPage() {
  if (m_Layout.IsMaximized())
    return m_Layout.GetIndexById(m_Layout.GetMaximized()) != m_Layout.GetCount() - 1 ? 1 : 0;
  const int pages = m_Layout.GetPageCount();
  if (pages <= 0) return 0;  // no page at all: nothing to turn to
  return m_Layout.GetPage() != pages - 1 ? 1 : 0;
}

// Mirrors CanNextPage: the first window in the order, or page 0, has nothing before it.
int CUserWindowWallScreen::CanPrevPage() {
  if (m_Layout.IsMaximized()) return m_Layout.GetIndexById(m_Layout.GetMaximized()) != 0 ? 1 : 0;
  if (m_Layout.GetPageCount() <= 0) return 0;  // no page at all: nothing to turn to
  return m_Layout.GetPage() != 0 ? 1 : 0;
}

void CUserWindowWallScreen::SetFullVideo(int id) { m_Layout.SetMaximized(id); }

CWnd* CUserWindowWallScreen::GetWnd() { return this; }

// ---- IMsgWndLayout

void CUserWindowWallScreen::OnLayoutChanged(CString layoutName) {
  if (m_pOwner) m_pOwner->OnLayoutChanged(layoutName);
}

void CUserWindowWallScreen::OnPageChanged() {
  if (m_pOwner) m_pOwner->OnPageChanged();
}

void CUserWindowWallScreen::OnArranged(const std::vector<int>&) {}

// ---- Own operations

void CUserWindowWallScreen::SwapVideo(int idA, int idB) { m_Layout.Swap(idA, idB, 1); }

// Marks the window under the cursor as the place to drop on and returns 1 when there is one. The
// selected window is never marked. Nothing is redrawn while the cursor stays on the window already
// marked.
int CUserWindowWallScreen::ShowDropTarget() {
  const int id = IdUnderCursor();
  if (id != m_nDropTarget && m_hWnd) {
    CClientDC dc(this);
    // The old mark is erased by drawing its frame in the background colour. The selection frame is
    // drawn after it, so it stays whole where the two might touch.
    if (m_nDropTarget != -1) DrawWallFrame(&dc, &m_Layout, m_nDropTarget, m_clrBk);
    DrawWallFrame(&dc, &m_Layout, m_nSelect, m_clrSelect);
    m_nDropTarget = -1;
    if (id != -1 && id != m_nSelect) {
      DrawWallFrame(&dc, &m_Layout, m_nSelect, m_clrSelect);
      DrawWallFrame(&dc, &m_Layout, id, SCREEN_DROP_TARGET_COLOR);
      m_nDropTarget = id;
    }
  }
  return m_nDropTarget != -1 ? 1 : 0;
}

void CUserWindowWallScreen::ClearDropTarget() {
  // Without a window there is nothing to draw on, but the id is still forgotten so that no old
  // mark survives.
  if (!m_hWnd) {
    m_nDropTarget = -1;
    return;
  }
  CClientDC dc(this);
  if (m_nDropTarget != -1) DrawWallFrame(&dc, &m_Layout, m_nDropTarget, m_clrBk);
  m_nDropTarget = -1;
  DrawWallFrame(&dc, &m_Layout, m_nSelect, m_clrSelect);
}

int CUserWindowWallScreen::HitTest(int x, int y) { return m_Layout.HitTest(CPoint(x, y)); }

// ---- theme element

int CUserWindowWallScreen::CreateElement(IThemeElement* parent) {
  // OLE drag and drop works only on a thread where OLE has been initialised, so this precedes the
  // registration of the drop target.
  OleInitialize(nullptr);
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  if (!m_hWnd) {
    AddStyles(WS_CHILD | WS_VISIBLE);
    AddStyles(WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (!CreateMemoryDlg(GetParentWnd())) return -1;
    // A provisional size; Arrange moves the window to the element's client rectangle.
    MoveWindow(0, 0, 100, 100, TRUE);
    SetHeight(50);
    SetWidth(50);
    SetWindowText("CUserWindowWallScreen");
  }
  CThemeControlContentBase::CreateElement(parent);
  // Creating the element again must not add the handler twice, or its events would arrive twice.
  if (!m_bHandlerAdded) {
    AddHander(this);
    m_bHandlerAdded = true;
  }
  SetStateFlag3(true);
  InvalidateWall();
  UpdateLayout();
  // Registration needs a window handle, so it follows the creation above.
  m_DropTarget.Register(this);
  return 1;
}

int CUserWindowWallScreen::OnEvent(IThemeEvent* event) {
  if (event) event->GetName();
  return 0;
}

void CUserWindowWallScreen::Arrange(CRect rect) {
  // The base goes first, so that the client rectangle read below belongs to the new size. An
  // element of 801 by 601 gives the engine an area of 800 by 600.
  CThemeControlBase::Arrange(rect);
  if (m_hWnd) {
    CRect client = GetThemeClientRect();
    MoveWindow(&client, TRUE);
  }
  SetLayoutRect(rect);
  // An element of no size gives an area of none rather than a negative one.
  m_Layout.SetSize(CRect(0, 0, std::max(0, rect.Width() - 1), std::max(0, rect.Height() - 1)));
}

// ---- Window

BOOL CUserWindowWallScreen::OnEraseBkgnd(CDC*) { return TRUE; }

void CUserWindowWallScreen::OnPaint() {
  // Constructing the paint DC validates the dirty region; without it Windows would keep sending
  // WM_PAINT.
  CPaintDC paint(this);
  // Every window of the order renders, shown or not: those not shown stand off the wall.
  const int count = std::min(m_Layout.GetCount(), SCREEN_MAX_WINDOWS);
  PaintWallWindow(this, &paint, &m_Layout, m_clrBk, m_clrSelect, m_nSelect, [&](CDC* dc) {
    for (int i = 0; i < count; ++i) {
      IVideoWindow* window = m_pVideoWindows[i];
      if (!window) continue;
      // Each window draws within its own place only, so one set aside (off the wall) leaves no
      // text over the windows shown.
      RECT place = {0, 0, 0, 0};
      window->GetRect(&place);
      // IntersectClipRect can only narrow the clip. Without the save and restore, the second
      // window would be clipped to its overlap with the first, which is empty for neighbouring
      // cells.
      const int saved = dc->SaveDC();
      dc->IntersectClipRect(&place);
      window->DrawElement(dc);
      dc->RestoreDC(saved);
    }
  });
}

void CUserWindowWallScreen::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != TIMER_SCREEN_DRAG) return;
  // A Windows timer repeats until killed, and the drag runs its own message loop, so the timer has
  // to stop before StartDrag or it could fire again inside the drag.
  KillTimer(TIMER_SCREEN_DRAG);
  if (!m_bPressPending) return;  // the button came up within 300 ms
  StartDrag();
}

void CUserWindowWallScreen::StartDrag() {
  HGLOBAL block = MakeVideoWallPayload();
  if (!block) return;
  m_DataSource.CacheGlobalData(CF_TEXT, block);
  CRect client;
  GetClientRect(&client);
  DROPEFFECT effect = m_DataSource.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &client);
  // The wall may be gone with its window while the drag ran.
  if (!m_hWnd) {
    m_DataSource.Empty();
    return;
  }
  if (effect & DROPEFFECT_MOVE) SetWindowText("");
  // The drag's loop took the button release: the wall gives it to itself, which clears the press.
  POINT cursor = {0, 0};
  ::GetCursorPos(&cursor);
  // The cursor position is in screen coordinates, while a button message carries client
  // coordinates.
  ScreenToClient(&cursor);
  SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cursor.x, cursor.y));
  m_DataSource.Empty();
}

// A case that breaks goes on to the base dialog; one that returns keeps the message from it.
LRESULT CUserWindowWallScreen::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PlayerNotifyMsg:  // a player notification: not passed on from here
      break;
    case WM_KEYDOWN:
      if (m_pOwner) m_pOwner->OnKeyDown(static_cast<int>(wParam));
      break;
    case WM_COMMAND:
      // The dialog manager turns Esc into IDCANCEL and Enter into IDOK. The base would close the
      // dialog on either, so both stop here, and Esc is reported to the owner as a key.
      if (LOWORD(wParam) == IDCANCEL) {
        if (m_pOwner) m_pOwner->OnKeyDown(VK_ESCAPE);
        return 1;
      }
      if (LOWORD(wParam) == IDOK) return 1;
      break;
    case WM_RBUTTONDOWN: {
      const int id = IdUnderCursor();
      if (id != -1) {
        ChangeSelection(id);
        // With an owner the click ends here; without one it goes on to the base.
        if (m_pOwner) {
          m_pOwner->OnRightClick(m_nSelect);
          return 0;
        }
      }
      break;
    }
    case WM_LBUTTONDBLCLK:
      ToggleFullWindow();
      break;
    case WM_MOUSEMOVE:
      DispatchWindowMessage(this, this, message, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN: {
      const DWORD now = GetTickCount();
      // A second press counts as a double press only on the window the first one selected:
      // pressing A and then quickly B finds A selected and merely selects B. A last tick of
      // 0xFFFFFFF0 and a present one of 0x10 give a gap of 32 ms.
      const int id = IdUnderCursor();
      // Unsigned, so a tick count that wrapped still measures the gap.
      if (m_bHasLastPress && now - m_dwLastPress < SCREEN_DOUBLE_PRESS_MS && id != -1 &&
          id == m_nSelect) {
        ToggleFullWindow();
        return 1;
      }
      m_dwLastPress = now;
      // A separate flag is needed because 0 is a valid tick count and cannot stand for no press
      // yet.
      m_bHasLastPress = true;
      if (GetIndexById(id) != -1) {
        ChangeSelection(id);
        if (!m_bDragEnable) return CMemoryDialog::WindowProc(message, wParam, lParam);
        DispatchWindowMessage(this, this, message, wParam, lParam);
        // Only arms the drag: OnTimer starts it if the button is still down when the timer fires,
        // so a short click just selects.
        m_bPressPending = 1;
        SetTimer(TIMER_SCREEN_DRAG, TIMER_SCREEN_DRAG_MS, nullptr);
      } else {
        // Outside every window: no drag to start (it would drag the selected window).
        DispatchWindowMessage(this, this, message, wParam, lParam);
      }
      break;
    }
    case WM_LBUTTONUP:
      // Cleared before the message is dispatched, so a timer still running finds no press and
      // starts no drag.
      m_bPressPending = 0;
      DispatchWindowMessage(this, this, message, wParam, lParam);
      return 0;
    default:
      break;
  }
  return CMemoryDialog::WindowProc(message, wParam, lParam);
}

// ---- Helpers

void CUserWindowWallScreen::ChangeSelection(int id) {
  // Stored before the owner is told, so an owner that calls GetSelect from its handler gets the
  // new id. An id of -1 clears the selection without a report.
  m_nSelect = id;
  m_Layout.SelectIndex(GetIndexById(id));
  if (m_pOwner && id != -1) m_pOwner->OnSelectChanged(id);
  InvalidateWall();
}

void CUserWindowWallScreen::ToggleFullWindow() {
  // Forgetting the press keeps a quick third one from counting as another double press and undoing
  // the change at once.
  m_bHasLastPress = false;
  const int id = IdUnderCursor();
  CFSystemApi::Trace("\nWQ_Video: %d 双击 ", id);
  // Read before the change, because it decides both the direction and the report. A maximised wall
  // is restored whichever window is under the cursor, and the owner hears 0; otherwise it hears 1.
  const int wasFull = m_Layout.IsMaximized();
  m_Layout.SetMaximized(wasFull ? -1 : id);
  if (m_pOwner) m_pOwner->OnFullWindowChanged(wasFull ? 0 : 1);
  InvalidateWall();
}

// Asks for the cursor's position now, not where it was when a message was queued. Returns -1
// without a window, as the conversion to client coordinates needs one.
int CUserWindowWallScreen::IdUnderCursor() {
  if (!m_hWnd) return -1;
  POINT cursor = {0, 0};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  return m_Layout.HitTest(CPoint(cursor.x, cursor.y));
}

void CUserWindowWallScreen::InvalidateWall() {
  // Only marks the wall for repainting, so several calls in a row can end in a single WM_PAINT.
  if (m_hWnd) Invalidate();
}
