/*
 * Keeps a wall of video windows: a fixed table holds them by id, and the layout object orders,
 * pages, maximises and places them. An id is a table slot and stays with its window; an index is a
 * place in the layout order and shifts as windows are hidden, inserted or swapped, so GetIdByIndex
 * and GetIndexById convert between them. Input arrives in WindowProc, which selects, maximises and
 * swaps by drag, while the layout object reports back through OnLayoutChanged, OnPageChanged and
 * OnArranged. VideoCreate needs the window from CreateWallWindow and a theme element;
 * ReleaseWindows gives the windows back.
 */
#include "wall/UserWindowWall.h"

#include <algorithm>
#include <new>
#include <vector>

#include "binding/ElementHelpers.h"
#include "binding/ThemeEventMouse.h"
#include "frame/CreateByName.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/shareddata/FTestTime.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeEventDispatch.h"
#include "platform/win/Paint.h"
#include "video/IVideoWindow.h"
#include "wall/MemDC.h"

// WindowProc sees each message first; these three reach their handlers only through its closing
// call to the base class.
BEGIN_MESSAGE_MAP(CUserWindowWall, CMemoryDialog)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The one drag of the module. Only the wall that started it (`owner`) moves or completes it.
// User-interface thread only.
struct DragState {
  int dragging = 0;
  // Id of the window the button went down on; -1 without a drag.
  int source = -1;
  // Id under the cursor at the last move, or -1 if that was the selected window or none. The next
  // move or the drop paints its frame in the background colour.
  int hover = -1;
  // Only compared with `this`, never followed.
  const CUserWindowWall* owner = nullptr;
};
DragState g_Drag;

}  // namespace

CUserWindowWall::CUserWindowWall(CWnd* parent) : CMemoryDialog(parent) {}

CUserWindowWall::~CUserWindowWall() {
  // A stale address left here could match a later wall created at the same place, which would then
  // take itself for the owner of a drag.
  if (g_Drag.owner == this) g_Drag = DragState();
  // A wall released without DestroyElement still gives its windows back.
  ReleaseWindows();
  // Destroyed here, while this class's handlers still stand.
  if (m_hWnd) CMemoryDialog::DestroyWindow();
}

// ---- IVideoView

void CUserWindowWall::Reserved1() {}

void CUserWindowWall::Reserved2() {}

// The sink is also kept, because AddWindow hands it to windows that join later.
void CUserWindowWall::SetWindowMsg(IVideoWindoMsg* sink) {
  m_pWindowMsg = sink;
  for (IVideoWindow* window : m_pVideoWindows)
    if (window) window->SetVideoWindowMsg(sink);
}

int CUserWindowWall::Reserved3(int, CString, int) { return -1; }

// Returns the number of windows made, 0 when refused. The loop stops at the first failure and
// keeps what it has: with a count of 9 and a fifth object that is no video window, four windows
// stay and the result is 4.
int CUserWindowWall::VideoCreate(int count, CString className) {
  CFTestTime timing;
  timing.TraceTime("-----------------VideoCreate---------------------- 1 ");
  if (count > WALL_MAX_WINDOWS) return 0;
  // Creating happens once, into the wall's element: a negative count, a wall that has windows
  // already, or one without its window and element, creates nothing.
  if (count < 0) return 0;
  bool hasWindows = std::any_of(std::begin(m_pVideoWindows), std::end(m_pVideoWindows),
                                [](IVideoWindow* w) { return w != nullptr; });
  if (hasWindows || m_pLayout->GetCount() > 0) {
    CFSystemApi::Trace("\nWQ_Video: VideoCreate refused: the wall has its windows already");
    return 0;
  }
  if (!m_hWnd || !GetThemeElement()) {
    CFSystemApi::Trace("\nWQ_Video: VideoCreate refused: the wall's element is not created");
    return 0;
  }

  m_nWindowCount = count;
  int made = 0;
  for (int i = 0; i < count; ++i) {
    IDVRObject* object = CreateDVRObject(className.GetString(), nullptr, 0);
    IVideoWindow* window = object ? dynamic_cast<IVideoWindow*>(object) : nullptr;
    if (!window) {
      // Not a video window: creation stops with the windows made so far.
      CFSystemApi::Trace("\nWQ_Video: VideoCreate: \"%s\" gives no video window",
                         className.GetString());
      if (object) object->Release();
      break;
    }
    // AddVideoWindow returns nothing, so a refusal shows only as an unchanged layout count. The
    // wall then holds no reference, and the object is released here.
    int before = m_pLayout->GetCount();
    AddVideoWindow(window, 1);
    if (m_pLayout->GetCount() == before) {
      object->Release();  // refused
      break;
    }
    window->SetIndex(i);
    window->SetVideoRatio(m_nRatioW, m_nRatioH, 0);
    ++made;
  }
  // Corrects the total to the windows really made, since GetVideoCount and HasPages reckon with
  // it.
  m_nWindowCount = made;

  timing.TraceTime("-----------------VideoCreate---------------------- 2 ");
  SetSelect(0);
  for (IVideoWindow* window : m_pVideoWindows) {
    if (!window) continue;
    window->EnableInfoBar(m_bInfoBar);
    window->Refresh();
  }
  InvalidateWall();
  return made;
}

void CUserWindowWall::InitScreen(int) {}

// Takes an index, not an id. A place outside the order needs no check of its own, as Slot answers
// null for -1.
CWnd* CUserWindowWall::GetHostWnd(int index) {
  IVideoWindow* window = Slot(GetIdByIndex(index));
  return window ? window->GetHostWnd() : nullptr;
}

CWnd* CUserWindowWall::GetWindowWnd(int index) {
  if (index == -1) return this;
  IVideoWindow* window = Slot(GetIdByIndex(index));
  return window ? window->GetWnd() : nullptr;
}

IVideoWindowMid* CUserWindowWall::GetVideoWindowMid(int index) {
  IVideoWindow* window = Slot(GetIdByIndex(index));
  return window ? window->GetVideoWindowMid() : nullptr;
}

void CUserWindowWall::SetHostWnd(int index, CWnd* host) {
  IVideoWindow* window = Slot(GetIdByIndex(index));
  if (!window) return;
  window->SetHostWnd(host);
  window->Refresh();
}

// This wall is one screen, number 0; calls for another screen are ignored here and in the other
// methods that take a screen.
void CUserWindowWall::NextPage(int screen) {
  if (screen != 0) return;
  m_pLayout->NextPage();
  InvalidateWall();
}

void CUserWindowWall::PrevPage(int screen) {
  if (screen != 0) return;
  m_pLayout->PrevPage();
  InvalidateWall();
}

// Takes an id, while ChangeSelection works on indexes. Selecting the selected window again returns
// early, so observers hear nothing.
void CUserWindowWall::SetSelect(int id) {
  if (id < 0 || id == m_nSelect) return;
  const int index = GetIndexById(id);
  if (index == -1) return;  // no window of the layout order: nothing to select, nothing told
  ChangeSelection(GetIndexById(m_nSelect), index);
}

// Nonzero `all` gives the wall's own total, which hiding a window does not lower; 0 gives the
// windows now in the layout order.
int CUserWindowWall::GetVideoCount(int all) {
  return all != 0 ? m_nWindowCount : m_pLayout->GetCount();
}

CString* CUserWindowWall::GetLayoutName(CString* out, int screen) {
  if (!out) return out;
  if (screen == 0)
    m_pLayout->GetLayoutName(out);
  else
    out->Empty();
  return out;
}

int CUserWindowWall::GetLayoutVideoCount() { return m_pLayout->GetPageSize(); }

void CUserWindowWall::SetLayout(CString name, int screen) {
  if (screen != 0) return;
  m_pLayout->SetLayout(name, 1);
  // A new layout also ends the maximised state; -1 stands for no maximised window.
  m_pLayout->SetMaximized(-1);
}

void CUserWindowWall::SetLayoutByCount(int count, int screen) {
  if (screen != 0) return;
  CString name;
  FindLayoutNameByCount(&name, count);
  if (name.IsEmpty()) {
    // No layout is large enough: the first of the list serves instead, and the surplus windows
    // fall on further pages.
    if (WindowLayoutInfo* first = m_pLayout->GetLayoutAt(0)) name = first->Name;
  }
  SetLayout(name, 0);
}

// The ratio is remembered as well as passed on, so that windows made later can be given the same
// one.
void CUserWindowWall::SetVideoRatio(int width, int height, int flag) {
  m_nRatioW = width;
  m_nRatioH = height;
  for (IVideoWindow* window : m_pVideoWindows)
    if (window) window->SetVideoRatio(width, height, flag);
  Arrange(0);
}

void CUserWindowWall::GetVideoRatio(int* width, int* height) {
  if (width) *width = m_nRatioW;
  if (height) *height = m_nRatioH;
}

void CUserWindowWall::EnableVideoBars(int on) {
  for (IVideoWindow* window : m_pVideoWindows)
    if (window) window->EnableVideoBars(on);
}

void CUserWindowWall::EnableToolBar(int on) {
  for (IVideoWindow* window : m_pVideoWindows)
    if (window) window->EnableToolBar(on);
}

void CUserWindowWall::EnableInfoBar(int on) {
  m_bInfoBar = on;
  for (IVideoWindow* window : m_pVideoWindows)
    if (window) window->EnableInfoBar(on);
  m_pLayout->Arrange(0);
}

// The window leaves the layout order but keeps its table slot and id, so it can be shown again.
void CUserWindowWall::HideVideo(int index) {
  int id = GetIdByIndex(index);
  if (id == -1) return;
  ShowVideoWindow(Slot(id), 0, 1);
}

void CUserWindowWall::RemoveAll() { m_pLayout->RemoveAll(); }

void CUserWindowWall::ClearVideoInfo(int) {}

void CUserWindowWall::ClearAllVideoInfo() {}

// A number that is a valid index is read as one before it is tried as an id: when the order holds
// ids 0, 1 and 3, ShowVideo(2) means window 3, not window 2.
void CUserWindowWall::ShowVideo(int index) {
  int id = GetIdByIndex(index);
  if (id == -1) id = index;  // out of the layout order: the index is taken as the id
  // Taken as an id, it must name a window of the table.
  IVideoWindow* window = Slot(id);
  if (!window) return;
  ShowVideoWindow(window, 1, 1);
}

void CUserWindowWall::ShowAllVideo() {
  // Every window of the table, also those set aside that the index-or-id rule would miss.
  for (int id = 0; id < WALL_MAX_WINDOWS; ++id) {
    IVideoWindow* window = m_pVideoWindows[id];
    if (!window) continue;
    int index = GetIndexById(id);
    if (index != -1)
      ShowVideo(index);
    else
      CUserWindowWall::ShowVideoWindow(window, 1, 1);
  }
}

// Nine windows on a layout of 4 give 1; four windows on it give 0, unless one is maximised, since
// paging then goes from window to window.
int CUserWindowWall::HasPages() {
  return m_pLayout->GetPageSize() < m_nWindowCount || m_pLayout->IsMaximized() ? 1 : 0;
}

int CUserWindowWall::GetSelect() { return GetIndexById(m_nSelect); }

int CUserWindowWall::GetIdByIndex(int index) { return m_pLayout->GetIdByIndex(index); }

int CUserWindowWall::GetIndexById(int id) { return m_pLayout->GetIndexById(id); }

void CUserWindowWall::SetPage(int page) { m_pLayout->SetPage(page); }

void CUserWindowWall::Arrange(int force) { m_pLayout->Arrange(force); }

void CUserWindowWall::RefreshLayout() {
  m_pLayout->Arrange(1);
  InvalidateWall();
  m_pLayout->Arrange(1);
  // One more repaint follows after a delay. Setting the same timer again restarts it, so several
  // calls in quick succession end in a single late repaint.
  if (m_hWnd) SetTimer(TIMER_WALL_REDRAW, TIMER_WALL_REDRAW_MS, nullptr);
}

// With -1 the text becomes the title InsertVideoWindow gives from then on; windows already on the
// wall keep theirs.
void CUserWindowWall::SetVideoTitle(int id, CString text) {
  if (id == -1) {
    m_strDefaultTitle = text;
    return;
  }
  if (IVideoWindow* window = Slot(id)) window->SetTitle(text);
}

// Leaves only the listed windows in the layout order, ascending by id, on the first layout that
// holds them. If slots 2 and 7 are filled, the ids 7, 2, 7, -1 reduce to two windows; with layouts
// of 1 and 4 the 4 is chosen and window 2 stands before window 7.
void CUserWindowWall::ShowLayoutVideo(const std::vector<int>& ids) {
  // Only ids of the table count, each once.
  std::vector<int> listed;
  for (int id : ids)
    if (Slot(id) && std::find(listed.begin(), listed.end(), id) == listed.end())
      listed.push_back(id);
  const int n = static_cast<int>(listed.size());

  // Arranging is held back while the order passes through its intermediate states; each way out of
  // the method has to switch it on again.
  m_pLayout->SetArrangeEnabled(0);
  CString name;
  m_pLayout->FindLayoutNameByCount(&name, n);
  if (name.IsEmpty()) {
    m_pLayout->SetArrangeEnabled(1);  // never left disabled
    return;
  }
  m_pLayout->ResetOrder();
  m_pLayout->SetMaximized(-1);
  m_pLayout->SetLayout(name, 0);

  // Every window back into the order, those not listed out again, then the rest ordered by id:
  // the listed windows stand at the front in id order. The base operation on purpose: the live
  // wall's own would put each window at index 0 and so reverse the order.
  for (int id = 0; id < WALL_MAX_WINDOWS; ++id)
    if (IVideoWindow* window = m_pVideoWindows[id]) CUserWindowWall::ShowVideoWindow(window, 1, 1);
  for (int id = 0; id < WALL_MAX_WINDOWS; ++id) {
    IVideoWindow* window = m_pVideoWindows[id];
    if (window && std::find(listed.begin(), listed.end(), id) == listed.end())
      CUserWindowWall::ShowVideoWindow(window, 0, 0);
  }
  std::sort(listed.begin(), listed.end());
  // Puts the right id at each index in turn, and a swap never disturbs the places already settled.
  // From the order 5, 2, 8 the first step swaps 5 and 2, after which every place matches.
  for (int index = 0; index < static_cast<int>(listed.size()); ++index) {
    const int at = GetIdByIndex(index);
    if (at != listed[index]) m_pLayout->Swap(at, listed[index], 1);
  }

  // With an empty list this passes -1, which SetSelect ignores.
  SetSelect(GetIdByIndex(0));
  m_pLayout->SetArrangeEnabled(1);
  m_pLayout->SetPage(0);
  Arrange(1);
  NotifyPageChanged();
}

void CUserWindowWall::SetDragEnable(int on) { m_bDragEnable = on; }

// Tries a larger layout first, then turns to the window's page. For index 5 on a layout of 4, with
// layouts of 1, 4 and 9, the 9 is taken as the first whose count exceeds 5. If none does, the
// layout stays and ShowPageOf does the rest.
void CUserWindowWall::EnsureVisible(int id) {
  int index = GetIndexById(id);
  if (index == -1) return;  // not in the layout order: nothing to bring forward
  if (IsVideoVisible(id)) return;
  if (index >= m_pLayout->GetPageSize()) {
    for (int i = 0; i < m_pLayout->GetLayoutCount(); ++i) {
      WindowLayoutInfo* layout = m_pLayout->GetLayoutAt(i);
      if (layout && layout->Count > index) {
        m_pLayout->SetLayoutAt(i);
        break;
      }
    }
  }
  if (m_pLayout->IsMaximized()) {
    m_pLayout->SetMaximized(-1);
    m_pLayout->Arrange(0);
  }
  m_pLayout->ShowPageOf(id);
}

void CUserWindowWall::ShowAlarm(int id, int on) {
  if (IVideoWindow* window = Slot(id)) window->ShowAlarm(on);
}

// An id of -1 applies `f` to the element of each window in the table; an id that names no window
// does nothing.
template <class F>
void CUserWindowWall::ForWindows(int id, F f) {
  if (id == -1) {
    for (IVideoWindow* window : m_pVideoWindows)
      if (window) f(window->GetThemeElement());
  } else if (IVideoWindow* window = Slot(id)) {
    f(window->GetThemeElement());
  }
}

void CUserWindowWall::SetVideoElementCheck(int id, CString element, int state) {
  ForWindows(id, [&](IThemeElement* e) { SetCheckByName(e, element, state); });
}

void CUserWindowWall::SetVideoElementVisible(int id, CString element, int show) {
  ForWindows(id, [&](IThemeElement* e) { SetVisibilityByName(e, element, show, 1); });
}

void CUserWindowWall::SetVideoElementEnable(int id, CString element, int enable) {
  ForWindows(id, [&](IThemeElement* e) { SetElementEnabledByName(e, element, enable); });
}

void CUserWindowWall::AddVideoWindow(IVideoWindow* window, int) { AddWindow(window, true, false); }

void CUserWindowWall::AddWindow(IVideoWindow* window, bool count, bool giveRatio) {
  if (!window) return;
  // The layout count doubles as the number of the new slot. With windows 0 to 2 and window 0
  // hidden the count is 2, slot 2 is still taken, and the new window is refused.
  const int n = m_pLayout->GetCount();
  // Never past the table, never over a window set aside.
  if (n >= WALL_MAX_WINDOWS || m_pVideoWindows[n]) {
    CFSystemApi::Trace("\nWQ_Video: AddVideoWindow refused: slot %d is not free", n);
    return;
  }
  // A window the table holds already keeps its one slot and id: a second slot would renumber it
  // and give it back twice.
  if (std::find(std::begin(m_pVideoWindows), std::end(m_pVideoWindows), window) !=
      std::end(m_pVideoWindows)) {
    CFSystemApi::Trace("\nWQ_Video: AddVideoWindow refused: the window is on the wall already");
    return;
  }
  if (count) m_nWindowCount = n + 1;
  m_pVideoWindows[n] = window;
  IThemeElement* wallElement = GetThemeElement();
  window->CreateVideoControl(wallElement, "");
  window->Refresh();
  // Id and slot are the same number, so Slot(window->GetId()) always leads back to this window.
  window->SetId(n);
  window->SetIndex(n);
  window->SetVideoWindowMsg(m_pWindowMsg);
  window->SetTitle("");
  if (giveRatio) window->SetVideoRatio(m_nRatioW, m_nRatioH, 0);
  if (wallElement && window->GetThemeElement())
    wallElement->AddChildElement(window->GetThemeElement());
  window->Refresh();
  m_pLayout->AddWindow(window);
  // The qualified call runs this class's Arrange even when a derived wall has its own.
  CUserWindowWall::Arrange(0);
}

// Moves the window into or out of the layout order; the table does not change. Observers are told
// before the window itself is shown or hidden, so they must not rely on its state yet.
void CUserWindowWall::ShowVideoWindow(IVideoWindow* window, int show, int arrange) {
  if (!window) return;
  m_pLayout->SetWindowInLayout(window, show, arrange);
  if (show)
    window->ShowOverlay();
  else
    window->HideOverlay();
  NotifyWindowVisibleChanged(window->GetId(), show);
  InvalidateWall();
  window->ShowVideoWindow(show);
}

void CUserWindowWall::InsertVideoWindow(IVideoWindow* window, int index, int arrange) {
  if (!window) return;
  // An index equal to the count still inserts, at the end. Beyond that, or with -1, the layout
  // chooses the place, and the default title is not set.
  if (index == -1 || index > m_pLayout->GetCount()) {
    ShowVideoWindow(window, 1, arrange);
    return;
  }
  m_pLayout->InsertWindow(window, index);
  window->SetTitle(m_strDefaultTitle);
  window->ShowOverlay();
  window->ShowVideoWindow(1);
}

IVideoWindow* CUserWindowWall::GetVideoWindow(int id) { return Slot(id); }

void CUserWindowWall::SwapVideo(int idA, int idB, int flag) { m_pLayout->Swap(idA, idB, flag); }

int CUserWindowWall::GetPage() { return m_pLayout->GetPage(); }

int CUserWindowWall::GetPageCount() { return m_pLayout->GetPageCount(); }

IWindowLayoutData* CUserWindowWall::GetScreenLayoutData(int) { return nullptr; }

IWindowLayoutData* CUserWindowWall::GetLayoutData() { return m_pLayout->GetLayoutData(); }

void CUserWindowWall::SetScreenLayoutData(int, IWindowLayoutData*) {}

void CUserWindowWall::SetDisable(int) {}

// While a window is maximised each window counts as a page, so the last index has no next one.
// Otherwise pages count from 0: of 3 pages, page 2 is the last.
int CUserWindowWall::CanNextPage(int screen) {
  if (screen != 0) return 0;
  if (m_pLayout->IsMaximized())
    return GetIndexById(m_pLayout->GetMaximized()) != m_pLayout->GetCount() - 1 ? 1 : 0;
  const int pages = m_pLayout->GetPageCount();
  if (pages <= 0) return 0;  // no page at all: nothing to turn to
  return m_pLayout->GetPage() != pages - 1 ? 1 : 0;
}

int CUserWindowWall::CanPrevPage(int screen) {
  if (screen != 0) return 0;
  if (m_pLayout->IsMaximized()) return GetIndexById(m_pLayout->GetMaximized()) != 0 ? 1 : 0;
  if (m_pLayout->GetPageCount() <= 0) return 0;  // no page at all: nothing to turn to
  return m_pLayout->GetPage() != 0 ? 1 : 0;
}

void CUserWindowWall::SetFullVideo(int) {}

CWnd* CUserWindowWall::GetWnd(int) { return this; }

// ---- IVideoWindoMsg

void CUserWindowWall::OnVideoWindowMsg(int, int, WPARAM, LPARAM) {}

// ---- IMsgWndLayout

void CUserWindowWall::OnLayoutChanged(CString layoutName) { NotifyLayoutChanged(layoutName); }

void CUserWindowWall::OnPageChanged() { NotifyPageChanged(); }

void CUserWindowWall::OnArranged(const std::vector<int>& ids) {
  // Observers get the address of the caller's vector as a number. They have to read it during the
  // notification, as nothing here keeps the vector alive afterwards.
  NotifyArranged(reinterpret_cast<INT_PTR>(&ids));
  InvalidateWall();
}

// ---- Own operations

void CUserWindowWall::FindLayoutNameByCount(CString* out, int count) {
  if (!out) return;
  out->Empty();
  // The first fit in list order wins, which is the smallest fit only when the list rises: with
  // counts 1, 4 and 9 a request for 5 gives the 9. `out` stays empty if nothing fits.
  for (int i = 0; i < m_pLayout->GetLayoutCount(); ++i) {
    WindowLayoutInfo* layout = m_pLayout->GetLayoutAt(i);
    if (layout && layout->Count >= count) {
      *out = layout->Name;
      return;
    }
  }
}

int CUserWindowWall::IsVideoVisible(int id) { return m_pLayout->IsWindowShown(id); }

void CUserWindowWall::ReservedWallSlot(int, int) {}

// Without an override the wall has no element, and VideoCreate refuses to make windows.
IThemeElement* CUserWindowWall::GetThemeElement() { return nullptr; }

bool CUserWindowWall::IsDragging() const { return g_Drag.owner == this && g_Drag.dragging; }

// ---- Window

BOOL CUserWindowWall::OnInitDialog() {
  CMemoryDialog::OnInitDialog();
  return TRUE;
}

void CUserWindowWall::DoDataExchange(CDataExchange* pDX) { CMemoryDialog::DoDataExchange(pDX); }

void CUserWindowWall::OnTimer(UINT_PTR nIDEvent) {
  // Any timer that arrives here fires just once.
  KillTimer(nIDEvent);
  if (nIDEvent == TIMER_WALL_REDRAW) InvalidateWall();
}

// Claims the background as erased, because PaintTo fills it; a separate erase would show as
// flicker.
BOOL CUserWindowWall::OnEraseBkgnd(CDC*) { return TRUE; }

void CUserWindowWall::OnPaint() {
  CPaintDC paint(this);
  PaintTo(&paint);
}

void CUserWindowWall::PaintTo(CDC* target) {
  if (!target || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // The picture reaches the target when `dc` goes out of scope at the end of the method. On the
  // wall's own paint DC, WS_CLIPCHILDREN keeps that block copy off the child windows.
  CMemDC dc(target, client);
  // The pictures are child windows: the wall never paints over them.
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (!child->GetSafeHwnd() || !child->IsWindowVisible()) continue;
    CRect r;
    child->GetWindowRect(&r);
    ScreenToClient(&r);
    dc.ExcludeClipRect(&r);
  }
  // Later steps lie on top: background, then the selection frame, then the windows' elements.
  dc.FillSolidRect(&client, m_clrBk);
  if (m_nSelect != -1 && m_pLayout->IsWindowShown(m_nSelect))
    DrawFrame(&dc, m_nSelect, m_clrSelect);
  const int count = m_pLayout->GetCount();
  for (int index = 0; index < count; ++index) {
    int id = GetIdByIndex(index);
    IVideoWindow* window = Slot(id);
    if (window && m_pLayout->IsWindowShown(id)) window->DrawElement(&dc);
  }
}

// Draws the right and bottom edges on r.right and r.bottom themselves, which a rectangle normally
// excludes. PlaceWall allows for this by making the layout one pixel smaller than its area.
void CUserWindowWall::DrawFrame(CDC* dc, int id, COLORREF colour) {
  if (!dc || id == -1) return;
  CRect r;
  m_pLayout->GetWindowRect(&r, id);
  CPen pen(PS_INSIDEFRAME, 1, colour);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(r.left, r.top);
  dc->LineTo(r.right, r.top);
  dc->LineTo(r.right, r.bottom);
  dc->LineTo(r.left, r.bottom);
  dc->LineTo(r.left, r.top);
  // The pen must be out of the DC before it is destroyed at the end of the method.
  dc->SelectObject(old);
}

// Uses the cursor's position now, not the point carried by the message, so a message that waited
// in the queue counts for where the mouse has gone since.
int CUserWindowWall::IdUnderCursor() {
  if (!m_hWnd) return -1;
  POINT cursor = {0, 0};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  return m_pLayout->HitTest(CPoint(cursor.x, cursor.y));
}

void CUserWindowWall::InvalidateWall() {
  if (m_hWnd) Invalidate();
}

void CUserWindowWall::ChangeSelection(int oldIndex, int newIndex) {
  const int newId = GetIdByIndex(newIndex);
  // No window there: the selection stays, in the engine too, which turns to the selected
  // window's page when the layout changes.
  if (newId != -1) {
    m_pLayout->SelectIndex(newIndex);
    m_nSelect = newId;
    InvalidateWall();
  }
  // Sent even when the selection stayed as it was. A right click outside the windows reports -1 as
  // the new id while m_nSelect keeps its value.
  NotifySelectChanged(GetIdByIndex(oldIndex), GetIdByIndex(newIndex));
}

void CUserWindowWall::EndDrag() {
  if (g_Drag.owner == this) g_Drag = DragState();
}

void CUserWindowWall::HandOverQueuedNotifications() {
  if (!m_pWindowMsg || !m_hWnd) return;
  // Sound behaviour: messages still posted to a window die with it, and a player notification may
  // carry a heap text; the sink first stops what posts here, then hears what is left.
  m_pWindowMsg->OnVideoWindowMsg(VIDEOMSG_WALLCLOSING, -1, 0, 0);
  MSG msg;
  std::vector<MSG> others;
  // The sink is tested on each turn because a call to it may clear it through SetWindowMsg.
  while (m_pWindowMsg && ::PeekMessage(&msg, m_hWnd, PlayerNotifyMsg, PlayerNotifyMsg, PM_REMOVE)) {
    if (msg.hwnd != m_hWnd) {
      others.push_back(msg);  // a child window's: not the wall's to pass on
      continue;
    }
    m_pWindowMsg->OnVideoWindowMsg(PlayerNotifyMsg, -1, msg.wParam, msg.lParam);
  }
  // Reposted only after the loop; put back inside it, the same message would be fetched again
  // without end.
  for (const MSG& m : others) ::PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

// Observers and the sink hear of a message before the wall acts on it. A case that breaks goes on
// to the theme element and then the base class; a case that returns ends the message there.
LRESULT CUserWindowWall::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  int id = -1;
  const bool mouse = message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN ||
                     message == WM_LBUTTONUP || message == WM_RBUTTONDOWN ||
                     message == WM_RBUTTONUP || message == WM_LBUTTONDBLCLK;
  if (mouse) id = IdUnderCursor();
  if (mouse && message != WM_LBUTTONDBLCLK)
    NotifyMouseMessage(id, static_cast<int>(message), wParam, lParam);

  if (message == static_cast<UINT>(PlayerNotifyMsg) && m_pWindowMsg)
    m_pWindowMsg->OnVideoWindowMsg(PlayerNotifyMsg, -1, wParam, lParam);

  switch (message) {
    case WM_KEYDOWN:
      // Escape, IDCANCEL and IDOK stop in this method, since the usual answer of a dialog to them
      // is to close.
      if (wParam == VK_ESCAPE) return 1;
      if (wParam == VK_SPACE && m_pWindowMsg)
        m_pWindowMsg->OnVideoWindowMsg(VIDEOMSG_KEYDOWN, -1, VK_SPACE, 0);
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        NotifyExitFullWindow();
        return 1;
      }
      if (LOWORD(wParam) == IDOK) return 1;
      break;
    case WM_RBUTTONDOWN:
      ChangeSelection(GetIndexById(m_nSelect), GetIndexById(id));
      if (IThemeElement* element = GetThemeElement())
        PostThemeEvent(new (std::nothrow)
                           CThemeEventMouse(EThemeEventMouse_RButtonDown, 0, 0, nullptr),
                       element);
      break;
    case WM_LBUTTONDBLCLK: {
      // A single window has nothing to be maximised against, so the double click only goes on to
      // the element and the base class.
      if (m_pLayout->GetCount() <= 1) break;
      // Observers hear of a change only, with the new state: a double click outside every
      // window, or a refused maximise, tells nothing.
      const int wasFull = m_pLayout->IsMaximized();
      if (wasFull)
        m_pLayout->SetMaximized(-1);
      else if (id != -1)
        m_pLayout->SetMaximized(id);
      const int full = m_pLayout->IsMaximized();
      if (full != wasFull) NotifyFullWindowChanged(full != 0);
      m_pLayout->Arrange(0);
      InvalidateWall();
      break;
    }
    case WM_MOUSEMOVE:
      if (IsDragging()) {
        // Draws straight on the window instead of waiting for a repaint, so the selection frame
        // stays intact while the mouse moves.
        CClientDC dc(this);
        DrawFrame(&dc, g_Drag.hover, m_clrBk);
        DrawFrame(&dc, m_nSelect, m_clrSelect);
        g_Drag.hover = id == m_nSelect ? -1 : id;
      }
      DispatchWindowMessage(GetThemeElement(), this, message, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN: {
      const int index = GetIndexById(id);
      if (index == -1) break;
      ChangeSelection(GetIndexById(m_nSelect), index);
      if (!m_bDragEnable) return CMemoryDialog::WindowProc(message, wParam, lParam);
      // A drag of another wall still under way (its release was lost) ends here.
      if (g_Drag.owner && g_Drag.owner != this) g_Drag = DragState();
      g_Drag.dragging = 1;
      g_Drag.source = id;
      g_Drag.hover = -1;
      g_Drag.owner = this;
      // With the capture the wall receives the button's release even outside its area; otherwise
      // the drag would stay open.
      SetCapture();
      break;
    }
    case WM_LBUTTONUP:
      if (g_Drag.owner == this) {
        // A press on window 2 and a release on window 5 swaps the two. A release on window 2
        // itself or outside the windows only ends the drag.
        if (g_Drag.dragging && id != -1 && id != g_Drag.source) {
          CClientDC dc(this);
          DrawFrame(&dc, g_Drag.hover, m_clrBk);
          DrawFrame(&dc, m_nSelect, m_clrSelect);
          // Copied first because EndDrag resets the state. The drag ends before the swap, so
          // whatever the swap and the refresh call back finds no drag under way.
          const int source = g_Drag.source;
          EndDrag();
          m_pLayout->Swap(source, id, 1);
          RefreshLayout();
        }
        EndDrag();
      }
      // Releasing the capture sends WM_CAPTURECHANGED back into this method; the drag is already
      // closed by then, so that case has nothing left to undo.
      if (CWnd::GetCapture() == this) ReleaseCapture();
      break;
    case WM_CAPTURECHANGED:
      // The capture went elsewhere: the drag cannot be completed.
      EndDrag();
      break;
    case WM_DESTROY:
      // Done at this point because the window handle, and with it the messages queued for it,
      // still exists.
      HandOverQueuedNotifications();
      break;
    default:
      break;
  }

  DispatchWindowMessage(GetThemeElement(), this, message, wParam, lParam);
  return CMemoryDialog::WindowProc(message, wParam, lParam);
}

// ---- Element steps of the themed walls

int CUserWindowWall::CreateWallWindow(CWnd* parent) {
  AddStyles(WS_CHILD);
  // Visible from the start: the theme library places an element's own window but never shows it.
  AddStyles(WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE);
  return CreateMemoryDlg(parent) ? 1 : 0;
}

// A brush that is not a solid colour leaves the matching default in place. The listener is set
// before the starting layout is chosen, so callbacks from that choice reach this wall.
void CUserWindowWall::StartElement(IThemeBrush* background, IThemeBrush* selection) {
  if (auto* solid = dynamic_cast<CThemeBrushSolidColor*>(selection))
    m_clrSelect = solid->GetColor();
  if (auto* solid = dynamic_cast<CThemeBrushSolidColor*>(background)) m_clrBk = solid->GetColor();
  m_Layout.LoadLayouts("");
  m_Layout.SetListener(this);
  IThemeElement* element = GetThemeElement();
  if (element) {
    // Guards against registering the handler twice if the element is started again, which would
    // deliver its events twice.
    if (!m_bHandlerAdded) {
      if (auto* handler = dynamic_cast<IThemeEventHander*>(element)) {
        element->AddHander(handler);
        m_bHandlerAdded = true;
      }
    }
    element->SetStateFlag3(true);
  }
  m_Layout.SetLayout("Layout_4", 1);
  m_Layout.SetPage(0);
}

// The layout gets one pixel less than the area each way: a width of 400 gives a right edge at 399,
// the last column, where DrawFrame can still draw.
void CUserWindowWall::PlaceWall(const CRect& client, const CRect& arranged) {
  if (m_hWnd) MoveWindow(&client, TRUE);
  // An element of no size gives an area of none rather than a negative one.
  m_Layout.SetSize(
      CRect(0, 0, std::max(0, arranged.Width() - 1), std::max(0, arranged.Height() - 1)));
}

void CUserWindowWall::ReleaseWindows() {
  if (m_hWnd) KillTimer(TIMER_WALL_REDRAW);
  // The layout object drops its pointers before the releases below can destroy the windows.
  m_Layout.ForgetWindows();
  for (IVideoWindow*& window : m_pVideoWindows) {
    IVideoWindow* held = window;
    // The slot is emptied before the release, so a call that comes back meanwhile finds no dying
    // window, and a second run releases nothing twice.
    window = nullptr;
    // The wall's own reference: the element tree holds another until the wall's element goes.
    if (IDVRObject* object = held ? dynamic_cast<IDVRObject*>(held) : nullptr) object->Release();
  }
  m_nWindowCount = 0;
  m_nSelect = -1;
}

// The one bounds check for the table: -1, an id past the end and an empty slot all give null,
// which lets callers pass on the result of GetIdByIndex untested.
IVideoWindow* CUserWindowWall::Slot(int id) {
  return id >= 0 && id < WALL_MAX_WINDOWS ? m_pVideoWindows[id] : nullptr;
}
