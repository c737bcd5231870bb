/*
 * Joins several screen walls, one per monitor, into a single video view with one common numbering:
 * a wall's windows fill a block that starts at the wall's base. InitScreen must run first, since
 * it builds the monitor list; AddScreen then takes a ready wall, and VideoCreate opens extra
 * windows with their own walls for the later entries. Calls from outside are split into a wall and
 * a local number by WallOfPosition, while select and right-click reports from a wall come back
 * through its WallReports, which adds the base before observers hear of them. m_nSelect holds the
 * one selection shared by the walls; it is also the source window when a video is dragged.
 */
#include "liveview/VideoViewMore.h"

#include "binding/AppMainWnd.h"
#include "binding/IThemeWindow.h"
#include "binding/ThemeEvent.h"
#include "liveview/IDlgUserWindowWallLiveView.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/FScreenData.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/Wnd.h"
#include "video/IVideoWindow.h"
#include "video/LiveVideoState.h"
#include "video/ThemeEventVideoWindowToolBar.h"
#include "wall/UserWindowWallScreen.h"
#include "wall/VideoWallPayload.h"

namespace {

constexpr const char* kVideoWindowClass = "UserVideoWindowLiveView";
constexpr const char* kScreenWindowClass = "CDlgUserWindowWallLiveView";

}  // namespace

// ---- forwarding of each wall's reports --------------------------------------------------------

int CVideoViewMore::WallReports::OnSelectChanged(int id) {
  // A wall knows only its own numbers, so its base is added: window 3 of a wall with base 16 is
  // reported as 19.
  return m_pView->OnSelectChanged(m_pView->GetWallBase(m_nWall) + id);
}
void CVideoViewMore::WallReports::OnFullWindowChanged(int full) {
  m_pView->OnFullWindowChanged(full);
}
int CVideoViewMore::WallReports::OnRightClick(int id) {
  return m_pView->OnRightClick(m_pView->GetWallBase(m_nWall) + id);
}
IVideoView* CVideoViewMore::WallReports::GetVideoView() { return m_pView; }
void CVideoViewMore::WallReports::OnLayoutChanged(CString name) { m_pView->OnLayoutChanged(name); }
void CVideoViewMore::WallReports::OnPageChanged() { m_pView->OnPageChanged(); }
void CVideoViewMore::WallReports::OnKeyDown(int key) { m_pView->OnKeyDown(key); }

int CVideoViewMore::ToolBarRelay::OnEvent(IThemeEvent* event) {
  // Other theme events pass by untouched. The result is 0 in both cases, so the relay gives the
  // same answer whether or not it passed the click on.
  if (auto* toolBar = dynamic_cast<CThemeEventVideoWindowToolBar*>(event))
    m_pView->NotifyVideoWindowToolBar(toolBar->GetVideoWindow(), toolBar->GetButtonName(),
                                      toolBar->GetElement());
  return 0;
}

// ---- life ---------------------------------------------------------------------------------------

CVideoViewMore::CVideoViewMore() {
  // The copy constructor leaves this out because assignment brings the layouts of the source.
  m_Layouts.LoadDefault();
  WireReports();
}

CVideoViewMore::CVideoViewMore(const CVideoViewMore& other)
    : IDVRInterface(),
      CDVRObject<CVideoViewMore, IDVRObject, 1>(other),
      IVideoView(),
      IUserWindowWallScreenMsg(),
      IVideoDropOwner() {
  // The reports and the relay must point at the new object. Assignment does not copy them, so the
  // wiring made here stays valid after it.
  WireReports();
  *this = other;
}

CVideoViewMore& CVideoViewMore::operator=(const CVideoViewMore& other) {
  if (this == &other) return *this;
  CDVRObject<CVideoViewMore, IDVRObject, 1>::operator=(other);
  // Every field as the original has it, walls, windows and extra windows shared as pointers; a
  // copy owns none of them, so only the original destroys them (not twice).
  m_Extra = other.m_Extra;
  for (int k = 0; k < VIEW_MAX_WALLS; ++k) {
    m_pWalls[k] = other.m_pWalls[k];
    // The bases belong to the walls copied beside them; without them the copy could not translate
    // a common number into a wall's own.
    m_nWallBase[k] = other.m_nWallBase[k];
  }
  for (int i = 0; i < VIEW_MAX_WINDOWS; ++i) m_pVideoWindows[i] = other.m_pVideoWindows[i];
  m_Screens = other.m_Screens;
  m_Layouts = other.m_Layouts;
  m_nWindowCount = other.m_nWindowCount;
  m_nWallCount = other.m_nWallCount;
  m_nMainScreenCount = other.m_nMainScreenCount;
  m_pWindowMsg = other.m_pWindowMsg;
  m_nSelect = other.m_nSelect;
  m_bCreated = other.m_bCreated;
  m_bOwner = false;
  return *this;
}

CVideoViewMore::~CVideoViewMore() {
  // A copy shares the walls and windows but took no references, so it must neither detach sinks
  // nor release anything.
  if (!m_bOwner) return;
  for (int k = 0; k < m_nWallCount; ++k) {
    IUserWindowWallScreen* wall = m_pWalls[k];
    if (!wall) continue;
    // Only VideoCreate attaches the relay, AddScreen does not; the skip relies on wall 0 having
    // come through AddScreen.
    if (k > 0) {
      if (auto* element = dynamic_cast<IThemeElement*>(wall))
        element->RemoveHander(&m_ToolBarRelay);
    }
    // The wall may outlive the view (its element holds it): it reports to nobody now.
    wall->SetSink(nullptr);
  }
  // Closing them only hides them: their trees are destroyed here, then they are let go.
  for (IDlgUserWindowWallLiveView* window : m_Extra) {
    // The tree goes down while the view still holds its reference, and Release comes last because
    // the object may not exist afterwards. The walls were cut off from their sinks above, so this
    // teardown cannot report into a view that is being destroyed.
    if (auto* element = dynamic_cast<IThemeElement*>(window)) element->DestroyElement();
    if (auto* object = dynamic_cast<IDVRObject*>(window)) object->Release();
  }
  m_Extra.clear();
  // Gives back the reference TakeWall took on each wall. It is held until here so that the walls
  // of the extra windows outlast the destruction of those windows. The slot is emptied before
  // Release, so no pointer to a freed wall is left in the table.
  for (IUserWindowWallScreen*& wall : m_pWalls) {
    IUserWindowWallScreen* held = wall;
    wall = nullptr;
    if (auto* object = held ? dynamic_cast<IDVRObject*>(held) : nullptr) object->Release();
  }
}

// Each report object carries its wall number, which is how a report finds its base. All slots are
// wired up front, so TakeWall only has to hand out the address of the right one.
void CVideoViewMore::WireReports() {
  for (int k = 0; k < VIEW_MAX_WALLS; ++k) {
    m_Reports[k].m_pView = this;
    m_Reports[k].m_nWall = k;
  }
  m_ToolBarRelay.m_pView = this;
}

// ---- set-up
// ---------------------------------------------------------------------------------------

void CVideoViewMore::InitScreen(int count) {
  // Kept beyond the set-up: SetLayout refuses layouts with more windows than this.
  m_nMainScreenCount = count;
  CString text = CDataEnvironment::GetData()->GetIniData("LiveView", "Screen", "");
  m_Screens = MakeScreenList(text.GetString(), CFScreenData::GetScreenCount(), count,
                             [](int i) -> RECT { return CFScreenData::GetScreenRect(i, 0); });
}

// The next free wall slot decides which screen entry applies, so the first wall added gets entry
// 0. Before InitScreen the list is empty and the wall is refused with a trace.
void CVideoViewMore::AddScreen(IUserWindowWallScreen* wall) {
  if (!wall || m_nWallCount >= VIEW_MAX_WALLS) return;
  if (m_nWallCount >= static_cast<int>(m_Screens.size())) {
    CFSystemApi::Trace("\nWQ_LiveView: CVideoViewMore::AddScreen %d: no screen entry ",
                       m_nWallCount);
    return;
  }
  const ScreenEntry& entry = m_Screens[static_cast<size_t>(m_nWallCount)];
  TakeWall(wall, ClampWallWindows(entry.windowCount, m_nWindowCount));
}

// The caller must have checked that a wall slot is free. The new wall's base is the number of
// windows placed so far: after a first wall of 16 windows the second has base 16, and its window 2
// is number 18 in the view.
int CVideoViewMore::TakeWall(IUserWindowWallScreen* wall, int count) {
  const int k = m_nWallCount;
  if (auto* object = dynamic_cast<IDVRObject*>(wall)) object->AddRef();
  m_pWalls[k] = wall;
  m_nWallBase[k] = m_nWindowCount;
  // Sink and layouts are in place before the windows are created, so the wall already has both
  // when VideoCreate runs on it.
  wall->SetSink(&m_Reports[k]);
  wall->SetLayoutData(&m_Layouts);
  // The wall's own answer is clamped again, because the loop below writes that many entries into
  // the fixed table m_pVideoWindows.
  const int made = ClampWallWindows(wall->VideoCreate(count, kVideoWindowClass), m_nWindowCount);
  for (int j = 0; j < made; ++j) {
    IVideoWindow* window = wall->GetVideoWindow(j);
    m_pVideoWindows[m_nWindowCount + j] = window;
    // An empty place keeps its number, so the windows after it still match the wall's local
    // numbers. Code that walks the table must expect null entries.
    if (!window) continue;
    window->Refresh();
    window->SetTitle("");
    // Covers a sink set before the wall came; SetWindowMsg itself reaches only the windows that
    // exist when it is called.
    if (m_pWindowMsg) window->SetVideoWindowMsg(m_pWindowMsg);
  }
  // The counts move only after the table is filled, so lookups by number and ForWindows do not see
  // a half-entered wall.
  m_nWallCount = k + 1;
  m_nWindowCount += made;
  return made;
}

// Gives a shown wall window for one monitor, or null after a trace. On success the reference from
// its creation passes to the caller, who keeps it in m_Extra until the destructor releases it.
IDlgUserWindowWallLiveView* CVideoViewMore::MakeScreenWindow(const ScreenEntry& entry) {
  const int screen = entry.screenIndex;
  CWnd* main = GetAppMainWnd();
  auto* mainElement = main ? dynamic_cast<IThemeElement*>(main) : nullptr;
  if (!mainElement) {
    CFSystemApi::Trace("\nWQ_LiveView: CVideoViewMore screen %d: no themed main window ", screen);
    return nullptr;
  }
  // The theme library has one manager; a state word holding anything else is not used.
  CThemeManager* manager = CThemeManager::GetThemeManger();
  if (mainElement->GetStateWord4() != reinterpret_cast<INT_PTR>(manager)) {
    CFSystemApi::Trace("\nWQ_LiveView: CVideoViewMore screen %d: no theme manager ", screen);
    return nullptr;
  }
  IThemeWindow* made = manager->InstanceThemeWindow(kScreenWindowClass);
  auto* window = made ? dynamic_cast<IDlgUserWindowWallLiveView*>(made) : nullptr;
  if (!window) {
    // The theme made something of another kind: it was never shown, so releasing it is enough.
    if (auto* object = made ? dynamic_cast<IDVRObject*>(made) : nullptr) object->Release();
    CFSystemApi::Trace("\nWQ_LiveView: CVideoViewMore screen %d: no wall window ", screen);
    return nullptr;
  }
  // The wall is asked for only after Show. A window that still has none was already shown, so its
  // tree is destroyed before the reference is dropped.
  window->Show(entry.rect, 0);
  if (!window->GetWindowWall()) {
    made->DestroyElement();
    if (auto* object = dynamic_cast<IDVRObject*>(made)) object->Release();
    CFSystemApi::Trace("\nWQ_LiveView: CVideoViewMore screen %d: the window has no wall ", screen);
    return nullptr;
  }
  return window;
}

// Neither argument is used: the counts come from the screen list and the window class is fixed.
// The result is the total over all walls, including those AddScreen took before.
int CVideoViewMore::VideoCreate(int, CString) {
  // Once: a second call makes nothing.
  if (m_bCreated) return m_nWindowCount;
  // Set before the work, so a monitor that fails below is not tried again by a later call.
  m_bCreated = true;
  // Entry 0 is left to AddScreen. Since failed monitors are skipped, wall numbers stay dense and
  // can differ from entry numbers: if entry 1 fails, entry 2 becomes wall 1.
  for (size_t e = 1; e < m_Screens.size() && m_nWallCount < VIEW_MAX_WALLS; ++e) {
    const ScreenEntry& entry = m_Screens[e];
    // Each wall takes its own monitor's count; a monitor skipped shifts none onto the next.
    const int count = ClampWallWindows(entry.windowCount, m_nWindowCount);
    if (count <= 0) {
      CFSystemApi::Trace("\nWQ_LiveView: CVideoViewMore screen %d: no windows left ",
                         entry.screenIndex);
      continue;
    }
    IDlgUserWindowWallLiveView* window = MakeScreenWindow(entry);
    if (!window) continue;
    // Recorded at once, so the destructor owns the window from here on.
    m_Extra.push_back(window);
    IUserWindowWallScreen* wall = window->GetWindowWall();
    TakeWall(wall, count);
    // These walls lie outside the main control, whose OnEvent passes on the tool-bar clicks of the
    // main wall. Putting the relay on that wall too would tell the observers twice.
    if (auto* element = dynamic_cast<IThemeElement*>(wall)) element->AddHander(&m_ToolBarRelay);
    window->UpdateToolBar();
  }
  // Runs over all windows, so those of walls added earlier get the same start: video bars and tool
  // bar on, info bar off.
  ForWindows([](IVideoWindow* w) {
    w->EnableVideoBars(1);
    w->EnableToolBar(1);
    w->EnableInfoBar(0);
  });
  return m_nWindowCount;
}

// The sink is also remembered, so that TakeWall can give it to windows created later.
void CVideoViewMore::SetWindowMsg(IVideoWindoMsg* sink) {
  m_pWindowMsg = sink;
  ForWindows([sink](IVideoWindow* w) { w->SetVideoWindowMsg(sink); });
}

// ---- numbering ----------------------------------------------------------------------------------

int CVideoViewMore::WallOfPosition(int position, int* local) {
  if (position < 0) return -1;
  // With bases 0 and 16 and walls of 16 and 9 windows, position 20 is wall 1, local 4, and
  // position 25 belongs to no wall. On a miss the local number is left as the caller set it.
  for (int k = 0; k < m_nWallCount; ++k) {
    IUserWindowWallScreen* wall = m_pWalls[k];
    if (!wall) continue;
    const int base = m_nWallBase[k];
    if (position >= base && position < base + wall->GetVideoCount()) {
      if (local) *local = position - base;
      return k;
    }
  }
  return -1;
}

IUserWindowWallScreen* CVideoViewMore::GetScreenByIndex(int index, int* local) {
  const int k = WallOfPosition(index, local);
  return k < 0 ? nullptr : m_pWalls[k];
}

IUserWindowWallScreen* CVideoViewMore::GetScreenByPosition(int position) {
  return GetScreenByIndex(position, nullptr);
}

IUserWindowWallScreen* CVideoViewMore::GetScreenById(int id) { return GetScreenByIndex(id); }

IUserWindowWallScreen* CVideoViewMore::GetWall(int k) const {
  return k >= 0 && k < m_nWallCount ? m_pWalls[k] : nullptr;
}

// Answers -1 for a number that is not a wall taken so far.
int CVideoViewMore::GetWallBase(int k) const {
  return k >= 0 && k < m_nWallCount ? m_nWallBase[k] : -1;
}

IUserWindowWallScreen* CVideoViewMore::Wall(int screen) {
  return screen >= 0 && screen < m_nWallCount ? m_pWalls[screen] : nullptr;
}

// Drag and drop needs members of the concrete wall class; a wall of another kind gives null and
// takes no part in it.
CUserWindowWallScreen* CVideoViewMore::ScreenWall(int k) {
  IUserWindowWallScreen* wall = Wall(k);
  return wall ? dynamic_cast<CUserWindowWallScreen*>(wall) : nullptr;
}

// The one walk over the windows of all walls; empty places are passed over, so the callbacks need
// no null check.
template <class F>
void CVideoViewMore::ForWindows(F f) {
  for (int i = 0; i < m_nWindowCount; ++i)
    if (m_pVideoWindows[i]) f(m_pVideoWindows[i]);
}

// An index is a place in a wall's order, an id a place in m_pVideoWindows. The translation stays
// inside one wall: with base 16, index 18 is local 2, and if the wall answers id 5 the result is
// 21.
int CVideoViewMore::GetIdByIndex(int index) {
  int local = 0;
  const int k = WallOfPosition(index, &local);
  if (k < 0) return -1;
  const int id = m_pWalls[k]->GetIdByIndex(local);
  return id == -1 ? -1 : m_nWallBase[k] + id;
}

// The way back from id to index, again within one wall; -1 when the id is in no wall or its wall
// knows no index for it.
int CVideoViewMore::GetIndexById(int id) {
  int local = 0;
  const int k = WallOfPosition(id, &local);
  if (k < 0) return -1;
  const int index = m_pWalls[k]->GetIndexById(local);
  return index == -1 ? -1 : m_nWallBase[k] + index;
}

// Expects an id. Callers that hold an index go through GetIdByIndex first, whose -1 ends here as
// null.
IVideoWindow* CVideoViewMore::GetVideoWindow(int id) {
  return id >= 0 && id < m_nWindowCount ? m_pVideoWindows[id] : nullptr;
}

// Asks the walls instead of reading m_nSelect, and returns an index, whereas m_nSelect holds the
// number the walls report. The first wall with a selection decides.
int CVideoViewMore::GetSelect() {
  for (int k = 0; k < m_nWallCount; ++k) {
    IUserWindowWallScreen* wall = m_pWalls[k];
    const int id = wall ? wall->GetSelect() : -1;
    if (id == -1) continue;
    const int index = wall->GetIndexById(id);
    return index == -1 ? -1 : m_nWallBase[k] + index;
  }
  return -1;
}

// Does not touch m_nSelect or the other walls; that follows in OnSelectChanged when the wall
// reports the change.
void CVideoViewMore::SetSelect(int position) {
  int local = 0;
  const int k = WallOfPosition(position, &local);
  if (k >= 0) m_pWalls[k]->SetSelect(local);
}

void CVideoViewMore::EnsureVisible(int position) {
  int local = 0;
  const int k = WallOfPosition(position, &local);
  if (k >= 0) m_pWalls[k]->EnsureVisible(local);
}

// ---- IVideoView ------------------------------------------------------------------------------

void CVideoViewMore::Reserved1() {}
void CVideoViewMore::Reserved2() {}
int CVideoViewMore::Reserved3(int, CString, int) { return -1; }

CWnd* CVideoViewMore::GetHostWnd(int index) {
  IVideoWindow* window = GetVideoWindow(GetIdByIndex(index));
  return window ? window->GetHostWnd() : nullptr;
}

CWnd* CVideoViewMore::GetWindowWnd(int index) {
  IVideoWindow* window = GetVideoWindow(GetIdByIndex(index));
  return window ? window->GetWnd() : nullptr;
}

IVideoWindowMid* CVideoViewMore::GetVideoWindowMid(int index) {
  IVideoWindow* window = GetVideoWindow(GetIdByIndex(index));
  return window ? window->GetVideoWindowMid() : nullptr;
}

void CVideoViewMore::SetHostWnd(int index, CWnd* host) {
  if (IVideoWindow* window = GetVideoWindow(GetIdByIndex(index))) window->SetHostWnd(host);
}

void CVideoViewMore::NextPage(int screen) {
  if (IUserWindowWallScreen* wall = Wall(screen)) wall->NextPage();
}

void CVideoViewMore::PrevPage(int screen) {
  if (IUserWindowWallScreen* wall = Wall(screen)) wall->PrevPage();
}

int CVideoViewMore::GetVideoCount(int screen) {
  // Screen -1 stands for the whole view, while any other number without a wall gives -1.
  if (screen == -1) return m_nWindowCount;
  IUserWindowWallScreen* wall = Wall(screen);
  return wall ? wall->GetVideoCount() : -1;
}

CString* CVideoViewMore::GetLayoutName(CString* out, int screen) {
  // A null target is handed straight back. For a screen without a wall the text is emptied, so the
  // caller does not read an old name.
  if (!out) return out;
  if (IUserWindowWallScreen* wall = Wall(screen))
    wall->GetLayoutName(out);
  else
    out->Empty();
  return out;
}

int CVideoViewMore::GetLayoutVideoCount() { return -1; }

void CVideoViewMore::SetLayout(CString name, int screen) {
  IUserWindowWallScreen* wall = Wall(screen);
  if (!wall) return;
  WindowLayoutInfo* entry = m_Layouts.FindByName(name);
  // An unknown name is measured by the first layout, but the wall still receives the name as
  // given. With a count of 9 from InitScreen, a layout of 16 windows is ignored on every screen.
  if (!entry) entry = m_Layouts.GetAt(0);
  if (entry && entry->Count <= m_nMainScreenCount) wall->SetLayout(name);
}

void CVideoViewMore::SetLayoutByCount(int count, int screen) {
  if (IUserWindowWallScreen* wall = Wall(screen)) wall->SetLayoutByCount(count);
}

void CVideoViewMore::SetVideoRatio(int width, int height, int flag) {
  ForWindows([=](IVideoWindow* w) { w->SetVideoRatio(width, height, flag); });
  // The walls are arranged after all windows have the new ratio, so one pass is enough.
  Arrange(0);
}

void CVideoViewMore::GetVideoRatio(int*, int*) {}

void CVideoViewMore::EnableVideoBars(int on) {
  ForWindows([on](IVideoWindow* w) { w->ShowVideoBars(on); });
}

void CVideoViewMore::EnableToolBar(int) {
  ForWindows([](IVideoWindow* w) { w->UpdateToolBar(); });
}

void CVideoViewMore::EnableInfoBar(int on) {
  ForWindows([on](IVideoWindow* w) { w->EnableInfoBar(on); });
  // The walls are arranged again once every window has switched its info bar.
  for (int k = 0; k < m_nWallCount; ++k)
    if (m_pWalls[k]) m_pWalls[k]->Arrange(0);
}

void CVideoViewMore::HideVideo(int index) {
  if (IVideoWindow* window = GetVideoWindow(GetIdByIndex(index))) window->HideOverlay();
}

void CVideoViewMore::RemoveAll() {
  ForWindows([](IVideoWindow* w) { w->HideOverlay(); });
}

void CVideoViewMore::ClearVideoInfo(int index) {
  if (IVideoWindow* window = GetVideoWindow(GetIdByIndex(index))) window->ClearVideoInfo();
}

void CVideoViewMore::ClearAllVideoInfo() {
  ForWindows([](IVideoWindow* w) { w->ClearVideoInfo(); });
}

void CVideoViewMore::ShowVideo(int index) {
  if (IVideoWindow* window = GetVideoWindow(GetIdByIndex(index))) window->ShowOverlay();
}

void CVideoViewMore::ShowAllVideo() {
  ForWindows([](IVideoWindow* w) { w->ShowOverlay(); });
}

int CVideoViewMore::HasPages() { return 0; }

void CVideoViewMore::SetPage(int) {}

void CVideoViewMore::Arrange(int force) {
  for (int k = 0; k < m_nWallCount; ++k)
    if (m_pWalls[k]) m_pWalls[k]->Arrange(force);
}

void CVideoViewMore::RefreshLayout() {
  for (int k = 0; k < m_nWallCount; ++k)
    if (m_pWalls[k]) m_pWalls[k]->Redraw();
}

// Takes an id, as ShowAlarm does, so there is no translation from an index as in HideVideo or
// ShowVideo.
void CVideoViewMore::SetVideoTitle(int id, CString text) {
  if (IVideoWindow* window = GetVideoWindow(id)) window->SetTitle(text);
}

void CVideoViewMore::ShowLayoutVideo(const std::vector<int>&) {}
void CVideoViewMore::SetDragEnable(int) {}

void CVideoViewMore::ShowAlarm(int id, int on) {
  if (IVideoWindow* window = GetVideoWindow(id)) window->ShowAlarm(on);
}

void CVideoViewMore::SetVideoElementCheck(int, CString, int) {}
void CVideoViewMore::SetVideoElementVisible(int, CString, int) {}
void CVideoViewMore::SetVideoElementEnable(int, CString, int) {}
void CVideoViewMore::AddVideoWindow(IVideoWindow*, int) {}
void CVideoViewMore::ShowVideoWindow(IVideoWindow*, int, int) {}
void CVideoViewMore::InsertVideoWindow(IVideoWindow*, int, int) {}
void CVideoViewMore::SwapVideo(int, int, int) {}

int CVideoViewMore::GetPage() { return -1; }
int CVideoViewMore::GetPageCount() { return -1; }

IWindowLayoutData* CVideoViewMore::GetScreenLayoutData(int screen) {
  IUserWindowWallScreen* wall = Wall(screen);
  return wall ? wall->GetLayoutData() : nullptr;
}

// The table TakeWall gives to every wall, so a change made through this pointer concerns all of
// them. It is a member of the view and valid only as long as the view lives.
IWindowLayoutData* CVideoViewMore::GetLayoutData() { return &m_Layouts; }

void CVideoViewMore::SetScreenLayoutData(int screen, IWindowLayoutData* data) {
  if (IUserWindowWallScreen* wall = Wall(screen)) wall->SetScreenLayoutData(data);
}

// Reaches only the extra monitor windows; the main wall's host is not in m_Extra.
void CVideoViewMore::SetDisable(int on) {
  for (IDlgUserWindowWallLiveView* window : m_Extra)
    if (window) window->SetDisable(on);
}

int CVideoViewMore::CanNextPage(int screen) {
  IUserWindowWallScreen* wall = Wall(screen);
  return wall ? wall->CanNextPage() : -1;
}

int CVideoViewMore::CanPrevPage(int screen) {
  IUserWindowWallScreen* wall = Wall(screen);
  return wall ? wall->CanPrevPage() : -1;
}

void CVideoViewMore::SetFullVideo(int id) {
  // The id needs no translation, because wall 0 has base 0 and its local numbers equal the common
  // ones.
  if (IUserWindowWallScreen* wall = Wall(0)) wall->SetFullVideo(id);
}

CWnd* CVideoViewMore::GetWnd(int screen) {
  IUserWindowWallScreen* wall = Wall(screen);
  return wall ? wall->GetWnd() : nullptr;
}

// ---- the walls' reports
// ---------------------------------------------------------------------------

int CVideoViewMore::OnSelectChanged(int id) {
  // Observers are told while m_nSelect still holds the old number, so they get old and new
  // together.
  NotifySelectChanged(m_nSelect, id);
  IUserWindowWallScreen* before = GetScreenByPosition(m_nSelect);
  // Keeps a single selection across monitors: going from 3 on wall 0 to 18 on wall 1 clears wall
  // 0, while 3 to 5 within one wall clears nothing. With no earlier selection, -1 finds no wall.
  if (before && before != GetScreenByPosition(id)) before->SetSelect(-1);
  // Written last, because the lines above need the old value to find the wall to clear.
  m_nSelect = id;
  return 0;
}

void CVideoViewMore::OnFullWindowChanged(int full) { NotifyFullWindowChanged(full != 0); }

int CVideoViewMore::OnRightClick(int id) {
  NotifyRightClick(id);
  return 0;
}

IVideoView* CVideoViewMore::GetVideoView() { return this; }

void CVideoViewMore::OnLayoutChanged(CString name) { NotifyLayoutChanged(name); }

void CVideoViewMore::OnPageChanged() { NotifyPageChanged(); }

void CVideoViewMore::OnKeyDown(int key) {
  // Esc on any wall becomes an exit request to the observers; the view itself does not change the
  // full-window state. Other keys are dropped.
  if (key == VK_ESCAPE) NotifyExitFullWindow();
}

// ---- drops
// ----------------------------------------------------------------------------------------

void CVideoViewMore::OnDragOver() {
  for (int k = 0; k < m_nWallCount; ++k) {
    CUserWindowWallScreen* wall = ScreenWall(k);
    // The cursor is over one wall at most, so the search ends at the first that shows a target.
    if (wall && wall->ShowDropTarget()) break;
  }
}

void CVideoViewMore::OnDragLeave() {
  for (int k = 0; k < m_nWallCount; ++k)
    if (CUserWindowWallScreen* wall = ScreenWall(k)) wall->ClearDropTarget();
}

int CVideoViewMore::HitAtCursor(int skip, int* wallHit) {
  POINT cursor = {0, 0};
  ::GetCursorPos(&cursor);
  for (int k = 0; k < m_nWallCount; ++k) {
    CUserWindowWallScreen* wall = ScreenWall(k);
    if (!wall) continue;
    wall->ClearDropTarget();
    // Without a window handle there are no client coordinates to test against.
    if (!wall->GetSafeHwnd()) continue;
    // ScreenToClient overwrites the point, so each wall converts a fresh copy of the screen
    // position.
    POINT at = cursor;
    wall->ScreenToClient(&at);
    const int hit = wall->HitTest(at.x, at.y);
    if (hit == -1) continue;
    const int position = m_nWallBase[k] + hit;
    // Lets a caller rule out one window: with base 16, hit 2 is position 18, and a skip of 18
    // passes over it. If no other wall is hit, the result is -1 and wallHit stays unchanged.
    if (position == skip) continue;
    if (wallHit) *wallHit = k;
    return position;
  }
  return -1;
}

void CVideoViewMore::OnDrop(const char* text) {
  if (!text) return;
  const EDropPayload payload = ClassifyPayload(CString(text));
  if (payload == EDropPayload_VideoWall) {
    // Nothing is selected: there is no window to move.
    const int selected = m_nSelect;
    if (selected == -1 || !GetVideoWindow(selected)) return;
    int targetWall = -1;
    // The selected window is skipped, so dropping a video on itself finds no target and changes
    // nothing.
    const int target = HitAtCursor(selected, &targetWall);
    if (target == -1) return;
    int targetLocal = 0, selectedLocal = 0;
    const int selectedWall = WallOfPosition(selected, &selectedLocal);
    WallOfPosition(target, &targetLocal);
    if (selectedWall == targetWall) {
      // Inside one wall the wall does the exchange itself and works with local numbers. The
      // selection stays on the number it had, so m_nSelect needs no change.
      IUserWindowWallScreen* wall = m_pWalls[targetWall];
      if (auto* screen = dynamic_cast<CUserWindowWallScreen*>(wall))
        screen->SwapVideo(targetLocal, selectedLocal);
      wall->SetSelect(selectedLocal);
      return;
    }
    // Across walls the two windows exchange their live streams.
    IVideoWindow* to = GetVideoWindow(target);
    IVideoWindow* from = GetVideoWindow(selected);
    if (!to || !from) return;
    // Both states are fetched before either is set; otherwise the second window would get back its
    // own stream. They are freed only after both windows have been given their new one.
    LiveVideoState* targetState = to->GetLiveVideoState();
    LiveVideoState* selectedState = from->GetLiveVideoState();
    to->SetLiveVideoState(selectedState);
    from->SetLiveVideoState(targetState);
    to->FreeLiveVideoState(&targetState);
    to->FreeLiveVideoState(&selectedState);
    // The selection follows the dragged video: from 3 on wall 0 to 18 on wall 1 with base 16,
    // local 2 is selected there and wall 0 is cleared. m_nSelect is set after both calls, so a
    // report they cause cannot leave another value in it.
    m_pWalls[targetWall]->SetSelect(targetLocal);
    if (selectedWall >= 0) m_pWalls[selectedWall]->SetSelect(-1);
    m_nSelect = target;
    return;
  }
  if (payload == EDropPayload_TreeDvr) {
    int wall = -1;
    // No position equals -2, so nothing is skipped and the selected window is a valid target for a
    // device too.
    const int target = HitAtCursor(-2, &wall);
    // The view opens nothing itself: the observers get the target position and its wall and decide
    // what to do. A drop beside all windows is ignored.
    if (target != -1 && wall >= 0) NotifyDropDevice(target, m_pWalls[wall]);
  }
}
