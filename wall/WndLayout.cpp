/*
 * Keeps an ordered list of video windows and turns the current layout, page and maximised window
 * into a rectangle for each of them. Calls that change the area, page, layout or maximised window
 * update that state first and then go through Arrange, which places the windows and reports to the
 * listener; Swap instead trades rectangles directly. m_Page holds a page number in normal paging
 * but a window id while m_Maximized is set, so the two must change together. Each window's own
 * index is expected to equal its position in m_Windows. With two or more windows and none
 * maximised, a usable layout must be current before Arrange shows anything.
 */
#include "wall/WndLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "binding/ElementHelpers.h"
#include "binding/IThemeElement.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/win/Kernel.h"
#include "video/IVideoWindow.h"

namespace {

// v grid units of `grid` across `area` pixels: v * 1.0 / grid * area, truncated toward zero and
// clamped to the int range first. grid must be positive.
int ToPixel(int v, int grid, int area) {
  // The 1.0 forces floating-point division; in integers every v below grid would give 0. With grid
  // 3 and area 800, v = 1 gives 266.67, so 266, and v = 2 gives 533. Neighbouring cells that share
  // a grid line get the same pixel for it, so truncation opens no gap between them.
  const double d = v * 1.0 / grid * area;
  // Converting a double that does not fit an int is undefined in C++, so both limits are tested
  // before the cast.
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

// A layout windows can be placed with: cells, and a grid to divide by.
bool IsUsable(const WindowLayoutInfo* layout) {
  // Count divides when pages are worked out, and Width and Height divide in ToPixel, so a zero in
  // any of them rules the layout out.
  return layout && layout->Count > 0 && layout->Width > 0 && layout->Height > 0;
}

void SetWindowRect(IVideoWindow* window, const RECT& r) {
  window->SetRect(r.left, r.top, r.right, r.bottom);
}

}  // namespace

// m_Layouts points at a member of this same object, so a memberwise copy would use the other
// engine's list; copying is deleted in the header. The selected and maximised ids start at -1,
// meaning none.
CWndLayout::CWndLayout()
    : m_AreaWidth(100),
      m_AreaHeight(100),
      m_Layouts(&m_OwnLayouts),
      m_Selected(-1),
      m_ArrangeEnabled(1),
      m_FirstLayout(1),
      m_Maximized(-1),
      m_Page(0),
      m_HasLayout(0),
      m_Listener(nullptr) {}

CWndLayout::~CWndLayout() = default;

// ---- Set-up ----

void CWndLayout::SetListener(IMsgWndLayout* listener) { m_Listener = listener; }

// Only the pointer is kept, so a list passed in must stay alive until it is replaced here or the
// engine is gone.
void CWndLayout::SetLayoutData(IWindowLayoutData* data) {
  // Null gives the engine its own list back rather than leaving it without one.
  m_Layouts = data ? data : &m_OwnLayouts;
}

IWindowLayoutData* CWndLayout::GetLayoutData() { return m_Layouts; }

void CWndLayout::LoadLayouts(CString path) {
  const CString file = CWindowLayoutData::ResolvePath(path);
  if (CFSystemApi::FindFile(file.GetString()))
    m_Layouts->Load(file);
  else
    m_Layouts->LoadDefault();
  // Runs after the list is filled, since it takes entry 0 from it. If the list is still empty,
  // nothing is chosen and nothing is arranged.
  SetLayoutAt(0);
}

void CWndLayout::SetArrangeEnabled(int enabled) { m_ArrangeEnabled = enabled; }

// ---- Layouts ----

int CWndLayout::GetLayoutCount() { return m_Layouts->GetCount(); }

WindowLayoutInfo* CWndLayout::GetLayoutAt(int i) { return m_Layouts->GetAt(i); }

WindowLayoutInfo* CWndLayout::FindLayout(CString name) { return m_Layouts->FindByName(name); }

WindowLayoutInfo* CWndLayout::GetCurrentLayout() {
  if (!m_HasLayout) return nullptr;
  // Looked up by name each time: the list may have been reloaded, edited or replaced since. A
  // name that is gone falls back to the first entry, quietly.
  WindowLayoutInfo* layout = m_Layouts->FindByName(m_LayoutName);
  if (!layout) {
    layout = m_Layouts->GetAt(0);
    // The fallback is written back, so it sticks: if the lost name returns to the list later, the
    // engine stays with the entry it fell back to.
    if (layout) m_LayoutName = layout->Name;
  }
  return layout;
}

void CWndLayout::GetLayoutName(CString* out) {
  if (!out) return;
  WindowLayoutInfo* layout = GetCurrentLayout();
  *out = layout ? layout->Name : CString();
}

void CWndLayout::SetLayout(CString name, int arrange) {
  WindowLayoutInfo* current = GetCurrentLayout();
  // Asking for the layout already in use is skipped only while m_FirstLayout is set. Once a
  // listener has been told of a layout, the same name runs the whole sequence again, notifications
  // included.
  if (m_FirstLayout && current && current->Name == name) return;

  WindowLayoutInfo* layout = FindLayout(name);
  if (!layout) layout = m_Layouts->GetAt(0);
  m_HasLayout = 1;
  // The name must be stored before the restore and page turn below, because both work out pages
  // through GetCurrentLayout and need the new cell count.
  m_LayoutName = layout ? layout->Name : CString();

  // Does nothing when no window is maximised. Otherwise m_Page goes back from a window id to a
  // page number before the selected window's page is looked up.
  SetMaximized(-1);
  if (m_Selected != -1) ShowPageOf(m_Selected);
  if (arrange) Arrange(0);
  if (m_Listener) {
    m_FirstLayout = 0;
    m_Listener->OnLayoutChanged(name);
  }
  for (LayoutSlot& slot : m_Windows) slot.Window->Refresh();
  if (m_Listener) m_Listener->OnPageChanged();
}

void CWndLayout::SetLayoutAt(int i) {
  WindowLayoutInfo* layout = GetLayoutAt(i);
  if (!layout) return;
  const CString name = layout->Name;  // the entry may move while the listener runs
  SetLayout(name, 1);
  if (m_Listener) m_Listener->OnLayoutChanged(name);
}

void CWndLayout::FindLayoutNameByCount(CString* out, int count) {
  if (!out) return;
  WindowLayoutInfo* layout = m_Layouts->FindByCount(count);
  *out = layout ? layout->Name : CString();
}

// ---- Windows ----

int CWndLayout::FindSlot(const std::vector<LayoutSlot>& slots, IVideoWindow* window) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].Window == window) return static_cast<int>(i);
  return -1;
}

int CWndLayout::PositionOf(int id) {
  for (size_t i = 0; i < m_Windows.size(); ++i)
    if (m_Windows[i].Window->GetId() == id) return static_cast<int>(i);
  return -1;
}

void CWndLayout::AddWindow(IVideoWindow* window) {
  // A null window, or one the engine holds already, would be placed twice or not at all.
  if (!window || FindSlot(m_Windows, window) >= 0 || FindSlot(m_Hidden, window) >= 0) return;
  // The window's index is left as the caller set it. It has to equal the position taken here,
  // because GetWindow and GetPageOf work from the index, not from the place in the list.
  m_Windows.push_back(LayoutSlot{0, window});
}

void CWndLayout::SetWindowInLayout(IVideoWindow* window, int show, int arrange) {
  if (!window) return;
  const int position = FindSlot(m_Windows, window);
  if (!show) {
    if (position >= 0) {
      // The maximised window leaving the order restores normal paging, so the wall never goes
      // blank.
      if (window->GetId() == m_Maximized) SetMaximized(-1);
      SetElementVisibility(window->GetThemeElement(), 0, 1);
      // The slot is copied to the set-aside list before the erase, which destroys it in the order.
      m_Hidden.push_back(m_Windows[static_cast<size_t>(position)]);
      m_Windows.erase(m_Windows.begin() + position);
      // After the erase, `position` is where the next window now stands. Taking index 1 out of 0,
      // 1, 2, 3 turns the remaining 2 and 3 into 1 and 2, so indexes stay equal to positions.
      for (size_t i = static_cast<size_t>(position); i < m_Windows.size(); ++i) {
        IVideoWindow* later = m_Windows[i].Window;
        later->SetIndex(later->GetIndex() - 1);
        later->UpdateTitle();
      }
    } else if (FindSlot(m_Hidden, window) < 0) {
      return;  // not a window of this engine
    }
  } else {
    if (position >= 0) return;
    const int hidden = FindSlot(m_Hidden, window);
    if (hidden < 0) return;  // not a window of this engine
    LayoutSlot slot = m_Hidden[static_cast<size_t>(hidden)];
    m_Hidden.erase(m_Hidden.begin() + hidden);
    // Read before the push, the count is exactly the position the window is about to take.
    window->SetIndex(GetCount());
    m_Windows.push_back(slot);
  }
  // Hiding a window that is already set aside also gets here, so its ShowVideoWindow(0) is
  // repeated; showing one already in the order returned earlier.
  window->ShowVideoWindow(show);
  if (arrange) Arrange(0);
}

void CWndLayout::InsertWindow(IVideoWindow* window, int index) {
  if (!window) return;
  if (index < 0) index = 0;  // every index ends the walk below
  // Brings a set-aside window back at the end and leaves one already in the order where it is. A
  // window the engine does not hold yields position -1 below, so the walk is skipped.
  SetWindowInLayout(window, 1, 0);
  int position = FindSlot(m_Windows, window);
  // Moves the window forward one neighbour at a time, which keeps the others in their relative
  // order: E, added after A, B, C, D and sent to index 1, gives A, E, B, C, D. A window already
  // before `index` is not moved back.
  while (position > index) {
    Swap(window->GetId(), m_Windows[static_cast<size_t>(position - 1)].Window->GetId(), 1);
    --position;
  }
  Arrange(1);
}

void CWndLayout::RemoveAll() {
  // Normal paging first, so no window leaves the order as the maximised one.
  if (m_Maximized >= 0) SetMaximized(-1);
  // Going from the end means no later window needs its index moved down.
  for (int i = GetCount() - 1; i >= 0; --i) {
    // Each removal arranges and so calls the listener, which may itself shorten the order; the
    // count is therefore read again before indexing.
    if (i >= GetCount()) continue;
    IVideoWindow* window = m_Windows[static_cast<size_t>(i)].Window;
    window->SetSingleWindow(0);
    window->HideOverlay();
    SetWindowInLayout(window, 0, 1);
  }
}

void CWndLayout::Swap(int idA, int idB, int /*flag*/) {
  const int a = PositionOf(idA);
  const int b = PositionOf(idB);
  // An id of -1 from a failed lookup normally ends here, which lets ResetOrder pass GetIdByIndex
  // results unchecked.
  if (a < 0 || b < 0 || a == b) return;
  std::swap(m_Windows[static_cast<size_t>(a)], m_Windows[static_cast<size_t>(b)]);
  // The slots have already changed places, so window A is now found at b and window B at a.
  IVideoWindow* windowA = m_Windows[static_cast<size_t>(b)].Window;
  IVideoWindow* windowB = m_Windows[static_cast<size_t>(a)].Window;
  const int indexA = windowA->GetIndex();
  windowA->SetIndex(windowB->GetIndex());
  windowB->SetIndex(indexA);
  RECT rectA = {0, 0, 0, 0};
  RECT rectB = {0, 0, 0, 0};
  windowA->GetRect(&rectA);
  windowB->GetRect(&rectB);
  SetWindowRect(windowA, rectB);
  SetWindowRect(windowB, rectA);
  windowA->Refresh();
  windowB->Refresh();
}

void CWndLayout::ResetOrder() {
  // Swap reorders m_Windows, so the loop walks a copy to visit each window once. Ids 2, 0, 1
  // become 1, 0, 2 after the first step and 0, 1, 2 after the second; the third finds id 1 in
  // place.
  const std::vector<LayoutSlot> windows = m_Windows;
  for (const LayoutSlot& slot : windows) {
    const int id = slot.Window->GetId();
    Swap(GetIdByIndex(id), id, 1);
  }
}

int CWndLayout::GetCount() { return static_cast<int>(m_Windows.size()); }

IVideoWindow* CWndLayout::GetWindow(int id) {
  if (m_Windows.empty()) return nullptr;
  // The index the window carries is used as its position in the order. If it lies past the end, a
  // debug line is written and null is returned.
  const int index = GetIndexById(id);
  if (index < 0) return nullptr;
  const int count = GetCount();
  if (index >= count) {
    const int slot = index - count;
    if (slot >= count || !m_Windows[static_cast<size_t>(slot)].Window) {
      CString line;
      line.Format("\nCWndLayout: %d IThemeElement == NULL", index);
      OutputDebugStringA(line.GetString());
    }
    OutputDebugStringA("\nnCWndLayout: Null");
    return nullptr;
  }
  return m_Windows[static_cast<size_t>(index)].Window;
}

int CWndLayout::GetIdByIndex(int index) {
  for (const LayoutSlot& slot : m_Windows)
    if (slot.Window->GetIndex() == index) return slot.Window->GetId();
  return -1;
}

int CWndLayout::GetIndexById(int id) {
  for (const LayoutSlot& slot : m_Windows)
    if (slot.Window->GetId() == id) return slot.Window->GetIndex();
  return -1;
}

int CWndLayout::IsWindowShown(int id) {
  if (id == -1) return 0;
  const int position = PositionOf(id);
  return position < 0 ? 0 : m_Windows[static_cast<size_t>(position)].Visible;
}

int CWndLayout::HitTest(CPoint point) {
  for (const LayoutSlot& slot : m_Windows) {
    IThemeElement* element = slot.Window->GetThemeElement();
    if (!element || element->GetVisibility() != Visibility_Visible) continue;
    const CRect rect = element->GetLayoutRect();
    if (rect.PtInRect(point)) return slot.Window->GetId();
  }
  return -1;
}

void CWndLayout::GetWindowRect(CRect* out, int id) {
  if (!out) return;
  IVideoWindow* window = GetWindow(id);
  IThemeElement* element = window ? window->GetThemeElement() : nullptr;
  *out = element ? element->GetLayoutRect() : CRect(0, 0, 0, 0);
}

// ---- Pages and maximising ----

int CWndLayout::GetPageSize() {
  WindowLayoutInfo* layout = GetCurrentLayout();
  return layout ? layout->Count : -1;
}

int CWndLayout::GetPageCount() {
  WindowLayoutInfo* layout = GetCurrentLayout();
  // No page can be shown without cells or a grid to divide by.
  if (!IsUsable(layout)) return 0;
  // A partly filled last page counts as a page: 10 windows at 4 per page give 2 full pages plus 1,
  // so 3.
  const int n = GetCount();
  const int s = layout->Count;
  return n / s + (n % s ? 1 : 0);
}

int CWndLayout::GetPage() { return m_Page; }

void CWndLayout::NextPage() { TurnPage(1); }

void CWndLayout::PrevPage() { TurnPage(-1); }

void CWndLayout::TurnPage(int step) {
  // If the maximised window is no longer in the order, this is -1 and the step turns ordinary
  // pages instead.
  const int position = m_Maximized >= 0 ? PositionOf(m_Maximized) : -1;
  if (position >= 0) {
    const int count = GetCount();
    // Wraps at both ends: with 3 windows, +1 from position 2 goes to 0 and -1 from position 0 goes
    // to 2.
    int next = position + step;
    if (next >= count) next = 0;
    if (next < 0) next = count - 1;
    m_Windows[static_cast<size_t>(position)].Window->SetSingleWindow(0);
    IVideoWindow* window = m_Windows[static_cast<size_t>(next)].Window;
    m_Maximized = window->GetId();
    m_Page = m_Maximized;
    window->SetSingleWindow(1);
  } else {
    const int pages = GetPageCount();
    if (pages <= 0) {
      m_Page = 0;  // nothing to page through
    } else {
      int page = m_Page + step;
      if (page >= pages) page = 0;
      if (page < 0) page = pages - 1;
      m_Page = page;
    }
  }
  Arrange(0);
  for (LayoutSlot& slot : m_Windows) slot.Window->Refresh();
  if (m_Listener) m_Listener->OnPageChanged();
}

// The argument is a page number in normal paging and a window id while one is maximised, where it
// hands the whole area to that window. GetPageOf returns the matching kind, so its result can be
// passed straight in.
void CWndLayout::SetPage(int page) {
  if (page == m_Page) return;
  if (m_Maximized < 0) {
    // Below 0 as at or past the page count: the first page.
    m_Page = page >= 0 && page < GetPageCount() ? page : 0;
  } else {
    if (page == m_Maximized) return;
    const int position = PositionOf(page);
    if (position < 0) return;  // no window of the order to maximise
    const int old = PositionOf(m_Maximized);
    // The window that gives up the whole area is a single window no more.
    if (old >= 0) m_Windows[static_cast<size_t>(old)].Window->SetSingleWindow(0);
    m_Maximized = page;
    m_Page = page;
    m_Windows[static_cast<size_t>(position)].Window->SetSingleWindow(1);
  }
  Arrange(0);
  if (m_Listener) m_Listener->OnPageChanged();
}

int CWndLayout::GetPageOf(int id) {
  if (m_Maximized >= 0) return id;
  WindowLayoutInfo* layout = GetCurrentLayout();
  const int index = GetIndexById(id);
  if (!IsUsable(layout) || index < 0) return 0;
  // Index 5 with 4 windows per page is on page 1, counting from 0.
  return index / layout->Count;
}

void CWndLayout::ShowPageOf(int id) {
  if (id != -1) SetPage(GetPageOf(id));
}

void CWndLayout::SetMaximized(int id) {
  if (id == m_Maximized) return;
  // Refused: fewer than two layouts to come back to, or a window that is not in the order.
  const bool maximise = id >= 0 && m_Layouts->GetCount() >= 2 && PositionOf(id) >= 0;
  if (!maximise) {
    const int old = m_Maximized;
    // Cleared before the page is worked out, so that GetPageOf and SetPage below deal in page
    // numbers again rather than window ids.
    m_Maximized = -1;
    if (old >= 0) {
      const int position = PositionOf(old);
      SetPage(GetPageOf(old));
      if (position >= 0) {
        IVideoWindow* window = m_Windows[static_cast<size_t>(position)].Window;
        window->Refresh();
        window->SetSingleWindow(0);
      }
    }
  } else {
    const int old = m_Maximized >= 0 ? PositionOf(m_Maximized) : -1;
    // The window that gives up the whole area is a single window no more.
    if (old >= 0) m_Windows[static_cast<size_t>(old)].Window->SetSingleWindow(0);
    m_Maximized = id;
    m_Page = id;
    m_Windows[static_cast<size_t>(PositionOf(id))].Window->SetSingleWindow(1);
  }
  // Forced, because the SetPage call in the restore branch arranges only while arranging is
  // enabled and returns early if the page number has not changed.
  Arrange(1);
  if (m_Listener) m_Listener->OnPageChanged();
}

int CWndLayout::IsMaximized() { return m_Maximized >= 0 ? 1 : 0; }

int CWndLayout::GetMaximized() { return m_Maximized; }

void CWndLayout::SelectIndex(int index) {
  m_Selected = GetIdByIndex(index);
  // While a window is maximised, selecting one that is not shown maximises that one instead, since
  // its page is its id. An index that names no window selects -1, and no page is turned.
  if (!IsWindowShown(m_Selected)) ShowPageOf(m_Selected);
}

// ---- Geometry ----

void CWndLayout::SetSize(CRect area) {
  // The stored size starts at 100 by 100, so a first call with exactly that size arranges nothing.
  if (area.Width() == m_AreaWidth && area.Height() == m_AreaHeight) return;
  m_AreaWidth = area.Width();
  m_AreaHeight = area.Height();
  Arrange(0);
}

void CWndLayout::PlaceWhole(LayoutSlot& slot, const RECT& rect, int shown) {
  IVideoWindow* window = slot.Window;
  IThemeElement* element = window->GetThemeElement();
  slot.Visible = shown;
  if (element) {
    // A window that is not shown keeps its element's visibility; only its rectangle moves to
    // RECT_HIDE, which lies outside the area.
    if (shown) element->SetVisibility(Visibility_Visible);
    element->SetLayoutRect(CRect(rect));
  }
  SetWindowRect(window, rect);
  if (element) element->UpdateLayout();
  if (shown && window->IsVideoOpened() == 1) m_ArrangedIds.push_back(window->GetId());
  window->SetShownOnPage(shown);
}

void CWndLayout::Arrange(int force) {
  if (!m_ArrangeEnabled && !force) return;
  // Layout updates stay off while the windows are moved and are switched on again by the loop at
  // the end, so any return added in between would leave them off.
  for (LayoutSlot& slot : m_Windows) slot.Window->EnableLayoutUpdate(0);
  m_ArrangedIds.clear();

  const int n = GetCount();
  const RECT whole = {0, 0, m_AreaWidth, m_AreaHeight};
  const int maximised = m_Maximized >= 0 ? PositionOf(m_Maximized) : -1;
  if (n == 1) {
    // A single window fills the area whatever the layout.
    LayoutSlot& slot = m_Windows.front();
    slot.Window->SetSingleWindow(1);
    PlaceWhole(slot, whole, 1);
  } else if (n > 1 && maximised >= 0) {
    for (int i = 0; i < n; ++i) {
      LayoutSlot& slot = m_Windows[static_cast<size_t>(i)];
      if (i == maximised)
        PlaceWhole(slot, whole, 1);
      else
        PlaceWhole(slot, RECT_HIDE, 0);
    }
  } else if (n > 1) {
    WindowLayoutInfo* layout = GetCurrentLayout();
    // Without cells or a grid nothing is placed, and nothing is divided by zero.
    const bool usable = IsUsable(layout);
    // The 1 stands in for an unusable layout so that i % s below stays defined; every window is
    // then hidden because `usable` is false.
    const int s = usable ? layout->Count : 1;
    // Widened to 64 bits because the product of cell count and page could overflow an int. With 10
    // windows, 4 per page and page 2, first is 8 and last is min(11, 9) = 9.
    const int64_t first = int64_t{s} * m_Page;
    const int64_t last = std::min<int64_t>(first + s - 1, n - 1);
    for (int i = 0; i < n; ++i) {
      LayoutSlot& slot = m_Windows[static_cast<size_t>(i)];
      IVideoWindow* window = slot.Window;
      const size_t cell = static_cast<size_t>(i % s);
      // Count and the number of cells are separate values, so the size check hides a window whose
      // cell is not in the list instead of reading past its end.
      if (usable && i >= first && i <= last && cell < layout->Cells.size()) {
        const CRect& c = layout->Cells[cell];
        slot.Visible = 1;
        window->SetRect(ToPixel(c.left, layout->Width, m_AreaWidth),
                        ToPixel(c.top, layout->Height, m_AreaHeight),
                        ToPixel(c.right, layout->Width, m_AreaWidth),
                        ToPixel(c.bottom, layout->Height, m_AreaHeight));
        window->SetShownOnPage(1);
        if (window->IsVideoOpened() == 1) m_ArrangedIds.push_back(window->GetId());
      } else {
        slot.Visible = 0;
        SetWindowRect(window, RECT_HIDE);
        window->SetShownOnPage(0);
      }
      window->Refresh();
      if (IThemeElement* element = window->GetThemeElement()) element->UpdateLayout();
    }
  }

  for (LayoutSlot& slot : m_Windows) slot.Window->EnableLayoutUpdate(1);
  // Reported even when the order is empty or no placed video is open; the list is then empty.
  if (m_Listener) m_Listener->OnArranged(m_ArrangedIds);
}

// The base calls Arrange virtually and so lands in the override below. The forced requests in
// InsertWindow and SetMaximized do too, so with this engine they place nothing while arranging is
// disabled.
void CWndLayoutEx::SetSize(CRect area) { CWndLayout::SetSize(area); }

// Arranges only while arranging is enabled: a forced request is not forced here.
void CWndLayoutEx::Arrange(int /*force*/) { CWndLayout::Arrange(0); }
