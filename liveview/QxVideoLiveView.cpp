/*
 * Ties a video wall to a table of stream windows, one per wall window, and tells attached sinks
 * what happens to them. Create builds the table; after that nearly every call turns a layout index
 * into a window id through the wall (IdOf), looks up the stream by id (StreamOf) and acts on both.
 * Opening and closing run sinks before and after the stream's own step, and a sink may end the
 * wall in the middle, so the wall and stream are looked up again after such calls. Copies share
 * the table, but only the controller that ran Create detaches it from the wall. Window assignments
 * are saved and loaded by layout index, and loading opens no stream.
 */
#include "liveview/QxVideoLiveView.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "liveview/LiveViewSaveFile.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/shareddata/FTestTime.h"
#include "platform/win/File.h"
#include "video/IVideoWindow.h"
#include "video/IVideoWindowMid.h"
#include "video/WavernVideo2.h"

// The stream windows of one Create, shared by the controller and its copies; the last holder
// deletes them. `m_Attached` is cleared when the controller that ran Create goes: from then on
// the windows belong to no wall, and copies leave them alone.
class CLiveViewStreamTable {
 public:
  // The slot number is the window id, not the layout index. Slots past the wall's window count
  // stay null.
  std::unique_ptr<CWavernVideo2> m_Streams[CQxVideoLiveView::kMaxWindows];
  bool m_Attached = true;
};

namespace {

constexpr int kEscapeKey = 27;
constexpr const char* kKeyName = "LiveView";

// Builds a name in the target's own directory, so the later rename stays within one volume. Random
// bytes 01 02 ... 08 turn "a.dat" into "a.dat.new0102030405060708". Without random bytes the tick
// count and a process-wide counter are used; the counter keeps two calls in the same tick apart.
CString SaveFileTempPath(const CString& path) {
  static std::atomic<unsigned> counter{0};
  unsigned char random[8] = {};
  char suffix[64];
  if (RAND_bytes(random, sizeof(random)) == 1) {
    snprintf(suffix, sizeof(suffix), ".new%02x%02x%02x%02x%02x%02x%02x%02x", random[0], random[1],
             random[2], random[3], random[4], random[5], random[6], random[7]);
  } else {
    snprintf(suffix, sizeof(suffix), ".new%u.%u", static_cast<unsigned>(GetTickCount()),
             counter.fetch_add(1));
  }
  return path + suffix;
}

void TraceNotes(const char* operation, const std::vector<LiveViewSaveNote>& notes) {
  for (const LiveViewSaveNote& note : notes)
    CFSystemApi::Trace("\nWQ_LiveView: %s %d: %s", operation, note.m_Index,
                       note.m_Text.GetString());
}

}  // namespace

CQxVideoLiveView::CQxVideoLiveView() = default;

// A copy becomes a second holder of the table, never its creator, so the wall is detached once
// only. The creator mark survives just when both sides already share one table: a creator assigned
// from its own copy must still undo its Create later.
CQxVideoLiveView& CQxVideoLiveView::operator=(const CQxVideoLiveView& other) {
  if (this == &other) return *this;
  CDVRObject<CQxVideoLiveView, IDVRObject, 1>::operator=(other);
  // What this controller had built itself goes first (unless the other shares it already); then
  // it shares the other's windows.
  const bool same = m_Streams && m_Streams == other.m_Streams;
  // Has to run while m_pVideoView and m_Streams still name the old wall and table, because
  // UndoCreate works on those fields.
  if (m_bCreator && !same) UndoCreate();
  const int creator = same ? m_bCreator : 0;
  // The new wall gets its reference before the old one loses its own, since both may be the same
  // object.
  HoldWall(other.m_pVideoView);
  ReleaseWall();
  m_Subject = other.m_Subject;
  m_pVideoView = other.m_pVideoView;
  m_Streams = other.m_Streams;
  m_nCount = other.m_nCount;
  m_bEnableSound = other.m_bEnableSound;
  m_nRotation = other.m_nRotation;
  m_nOption = other.m_nOption;
  m_bRecordAll = other.m_bRecordAll;
  m_bCreator = creator;
  return *this;
}

// UndoCreate needs the wall and the table, so both are let go only after it. A mere copy leaves
// the wall's windows as they are and just drops its shares.
CQxVideoLiveView::~CQxVideoLiveView() {
  if (m_bCreator) UndoCreate();
  ReleaseWall();
  m_Streams.reset();
}

// The reference count is reached by a cross cast, so a wall that is null or not an IDVRObject is
// left alone here and in ReleaseWall alike, which keeps the two calls balanced.
void CQxVideoLiveView::HoldWall(IVideoView* wall) {
  if (auto* object = dynamic_cast<IDVRObject*>(wall)) object->AddRef();
}

// The field is cleared before Release, so anything the release sets off finds no wall here.
void CQxVideoLiveView::ReleaseWall() {
  IVideoView* wall = m_pVideoView;
  m_pVideoView = nullptr;
  if (auto* object = dynamic_cast<IDVRObject*>(wall)) object->Release();
}

// Detaches wall and streams from each other but keeps m_pVideoView and m_Streams set; the callers
// release or replace them. Clearing m_bCreator first keeps a second run from happening. Clearing
// m_Attached next makes StreamOf give null in this controller and its copies, so a call arriving
// during the teardown reaches no stream.
void CQxVideoLiveView::UndoCreate() {
  m_bCreator = 0;
  CLiveViewStreamTable* table = m_Streams.get();
  if (table) table->m_Attached = false;
  IVideoView* wall = m_pVideoView;
  const int count = m_nCount < kMaxWindows ? m_nCount : kMaxWindows;
  // The wall's windows drop their pointers to the streams before the streams' windows are
  // destroyed below.
  if (wall) {
    for (int id = 0; id < count; ++id) {
      if (IVideoWindow* window = wall->GetVideoWindow(id)) {
        window->SetLiveView(nullptr);
        window->SetHostWnd(nullptr);
      }
    }
  }
  if (table) {
    // Notifications and the sink are cut before the close and the destruction. The CWavernVideo2
    // objects themselves stay in the table until its last holder lets go.
    for (std::unique_ptr<CWavernVideo2>& stream : table->m_Streams) {
      if (!stream) continue;
      stream->StopNotify();
      stream->SetWindowSink(nullptr);
      stream->CloseVideo();
      if (stream->GetSafeHwnd()) stream->DestroyWindow();
    }
  }
  if (wall) {
    wall->SetWindowMsg(nullptr);
    wall->DelObject(this);
  }
}

// ---- lookups ------------------------------------------------------------------------------------

CWavernVideo2* CQxVideoLiveView::StreamOf(int id) const {
  // Any id may be passed, including the -1 that IdOf gives for "no window", so callers can chain
  // the two and test only the result for null. The table keeps ownership of the stream.
  if (!m_Streams || !m_Streams->m_Attached || id < 0 || id >= m_nCount || id >= kMaxWindows)
    return nullptr;
  return m_Streams->m_Streams[id].get();
}

// Stricter than StreamOf: the stream's window must still exist too. OpenVideo uses it because it
// is about to show something there.
CWavernVideo2* CQxVideoLiveView::LiveStreamOf(int id) const {
  CWavernVideo2* stream = StreamOf(id);
  return stream && ::IsWindow(stream->GetSafeHwnd()) ? stream : nullptr;
}

// True while there is a wall, a table still attached to it and a living wall window. Callers ask
// again after running sinks, since the answer may have changed.
bool CQxVideoLiveView::Ready() const {
  if (!m_pVideoView || !m_Streams || !m_Streams->m_Attached) return false;
  // Sound behaviour: a wall whose element has gone (its window destroyed) is asked nothing.
  CWnd* wallWnd = m_pVideoView->GetWnd(0);
  return wallWnd && ::IsWindow(wallWnd->GetSafeHwnd());
}

// Converts a layout index to a window id by asking the wall each time; nothing is cached, so a
// changed layout is followed at once. Gives -1 when the wall is not ready.
int CQxVideoLiveView::IdOf(int index) const {
  return Ready() ? m_pVideoView->GetIdByIndex(index) : -1;
}

// Calls f for each attached sink until f returns false. The walk goes over a copy of the list, so
// sinks may attach or detach during it; one attached meanwhile is first called in the next walk.
// The casts are unchecked, so whatever is attached to m_Subject must be an
// IQxVideoLiveView_Observer.
template <class F>
void CQxVideoLiveView::ForEachSink(F f) {
  const std::vector<CFMessageObserver*> snapshot = m_Subject.GetObjectsCopy();
  for (CFMessageObserver* entry : snapshot) {
    // Sound behaviour: a sink detached during the walk is not called afterwards in it.
    if (!IsListed(entry)) continue;
    if (!f(static_cast<IQxVideoLiveView_Observer*>(static_cast<IFObserver*>(entry)))) break;
  }
}

// ---- creation -----------------------------------------------------------------------------------

int CQxVideoLiveView::Create(IVideoView* wall, int count, CString className) {
  // Gives 1 when the wall has made its windows and each has a stream, and 0 when the call is
  // refused or the wall's window count is unusable.
  CFTestTime timing;
  timing.TraceTime("---------------- CQxVideoLiveView Create ---------------  1");
  // Sound behaviour: no wall, a wall that creates nothing, or a second Create while the first
  // wall's windows exist is refused.
  if (!wall || (m_Streams && Ready())) return 0;
  // Held for the call: the wall let go below may be this one.
  HoldWall(wall);
  // Balances the HoldWall above on every way out of the method, early returns included.
  struct Unhold {
    IVideoView* wall;
    ~Unhold() {
      if (auto* object = dynamic_cast<IDVRObject*>(wall)) object->Release();
    }
  } unhold{wall};
  if (m_Streams) {
    // Sound behaviour: the first wall's windows went with their page; what is left of them goes,
    // and the controller starts again on this wall.
    if (m_bCreator) UndoCreate();
    // The table and the rotation belong to the old wall; once m_Streams is empty the rest runs as
    // a first Create.
    ReleaseWall();
    m_Streams.reset();
    m_nRotation = 0;
  }
  // Sound behaviour: a wall that has its windows already (another controller's) creates none, and
  // its window sink stays the one it has.
  if (wall->GetVideoCount(1) > 0) {
    m_nCount = 0;
    return 0;
  }
  // The requested count and the window sink are in place before VideoCreate, so a message sent
  // during creation meets them. It finds no record, as there is no table yet, and is dropped. The
  // number of windows really made then replaces the requested one.
  m_nCount = count;
  wall->SetWindowMsg(this);
  count = wall->VideoCreate(count, className);
  m_nCount = count;
  // A count above kMaxWindows would not fit the table. It is still kept for GetVideoCount, but
  // with no table StreamOf gives null for every id.
  if (count <= 0 || count > kMaxWindows) {
    wall->SetWindowMsg(nullptr);
    m_nCount = count > 0 ? count : 0;
    return 0;
  }
  m_pVideoView = wall;
  // This reference belongs to m_pVideoView and lasts until ReleaseWall; the one in unhold ends
  // with the call.
  HoldWall(wall);
  m_bCreator = 1;
  wall->AddObject(static_cast<IVideoView_Observer*>(this));
  timing.TraceTime("---------------- CQxVideoLiveView Create ---------------  2");

  m_Streams = std::make_shared<CLiveViewStreamTable>();
  for (int i = 0; i < count; ++i) {
    auto stream = std::make_unique<CWavernVideo2>();
    IVideoWindowMid* mid = wall->GetVideoWindowMid(i);
    IVideoWindow* window = wall->GetVideoWindow(i);
    stream->Create(this, mid ? mid->GetWnd() : nullptr, i, wall->GetWindowWnd(i),
                   dynamic_cast<IWavernVideoMsg*>(window));
    CWavernVideo2* video = stream.get();
    // The stream enters the table before the wall is told of it, so a lookup made from inside the
    // wall's calls finds it. `video` stays usable because the table now owns the object.
    m_Streams->m_Streams[i] = std::move(stream);
    wall->SetHostWnd(i, video);
    if (window) window->SetLiveView(video);
  }
  timing.TraceTime("---------------- CQxVideoLiveView Create ---------------  3");
  timing.TraceAllTime("---------------- CQxVideoLiveView Create ---------------  4");
  return 1;
}

// ---- opening and closing ------------------------------------------------------------------------

void CQxVideoLiveView::OpenVideo(int index, VideoOpenInfo* info, int alarm) {
  // Takes a layout index, while the sinks are given the window id. A null record, an index without
  // a window or a stream whose window has gone is ignored.
  if (!info) return;
  const int id = IdOf(index);
  CWavernVideo2* stream = LiveStreamOf(id);
  if (!stream) return;
  // The same channel already open is not restarted; at most its alarm is shown. A different
  // channel is closed first, with its own before and after calls to the sinks.
  if (stream->IsOpen()) {
    if (stream->IsSameVideo(info->GetAddress(), info->nChannel, info->nPort)) {
      if (alarm == 1) m_pVideoView->ShowAlarm(id, 1);
      return;
    }
    CloseOpenWindow(index, id, stream);
  }
  // A sink that returns 0 refuses the opening and ends the walk: with sinks A, B and C, a refusal
  // by B means A was told and C is not asked. A channel closed just above stays closed then.
  bool cancelled = false;
  ForEachSink([&](IQxVideoLiveView_Observer* sink) {
    cancelled = !sink->OnOpenVideoBefore(id, info, alarm);
    return !cancelled;
  });
  // A sink may have ended the wall meanwhile.
  if (cancelled || !LiveStreamOf(id)) return;
  stream->OpenVideo(info);
  m_pVideoView->SetVideoTitle(id, info->GetName());
  if (alarm == 1) m_pVideoView->ShowAlarm(id, 1);
  // ShowVideo goes by layout index, unlike the calls around it, which go by window id.
  m_pVideoView->ShowVideo(index);
  m_pVideoView->EnsureVisible(id);
  m_pVideoView->SetSelect(id);
  // Applies an earlier SetEnableSaveAll(1) to a window opened after it.
  if (m_bRecordAll == 1) SetEnableSave(id, 1);
  // Runs once the opening has been asked for, whatever came of it. A VWM_STREAM_OPENED message is
  // passed on separately as OnVideoOpened.
  ForEachSink([&](IQxVideoLiveView_Observer* sink) {
    sink->OnOpenVideoAfter(id, info, alarm);
    return true;
  });
}

// Returns the id of the chosen window, or -1 when there is none. The id comes back even if a sink
// refused the opening, so it does not prove that the channel is open.
int CQxVideoLiveView::OpenVideoAuto(VideoOpenInfo* info, int alarm) {
  if (!info) return -1;
  const int index = FindFreeWindow(info);
  const int id = IdOf(index);
  CWavernVideo2* stream = StreamOf(id);
  if (!stream) return -1;
  if (alarm == 1) {
    if (!stream->IsOpen())
      OpenVideo(index, info, 1);
    else
      m_pVideoView->ShowAlarm(id, 1);
  } else {
    OpenVideo(index, info, alarm);
    // OpenVideo returns early for a channel that is already open and selects nothing, so the
    // selection is made here as well.
    if (alarm == 0 && m_pVideoView) m_pVideoView->SetSelect(id);
  }
  return id;
}

// Returns a layout index, not an id. A window already holding this channel wins, then the first
// without a record, then the first closed one, then the rotation. Say windows 0 to 3 are open,
// closed, empty and open: a channel held by window 3 gives 3, an unknown one gives 2, and with
// window 2 closed instead of empty it gives 1.
int CQxVideoLiveView::FindFreeWindow(VideoOpenInfo* info) {
  if (!info || !Ready()) return -1;
  const int count = m_nCount < kMaxWindows ? m_nCount : kMaxWindows;
  if (count <= 0) return -1;
  const CString address = info->GetAddress();
  int firstEmpty = -1;
  int firstClosed = -1;
  for (int index = 0; index < count; ++index) {
    CWavernVideo2* stream = StreamOf(IdOf(index));
    if (!stream) continue;
    if (!stream->HasVideoInfo()) {
      if (firstEmpty < 0) firstEmpty = index;
    } else if (stream->IsSameVideo(address, info->nChannel, info->nPort)) {
      // Returns at once, even past an empty window noted earlier, so one channel is not given a
      // second window.
      return index;
    } else if (!stream->IsOpen()) {
      if (firstClosed < 0) firstClosed = index;
    }
  }
  if (firstEmpty >= 0) return firstEmpty;
  if (firstClosed >= 0) return firstClosed;
  // Every window is busy with another channel, so they are offered in turn: with 4 windows,
  // successive calls give 0, 1, 2, 3, 0. The turn moves on with the asking, whether or not the
  // caller then opens anything.
  const int index = m_nRotation;
  if (++m_nRotation >= count) m_nRotation = 0;
  return index;
}

// The caller has checked that the stream is open. Unlike in OpenVideo, a sink returning 0 here
// only keeps the remaining sinks from being asked; the close goes ahead. Both walks are handed the
// stream's own record, not a copy made here.
void CQxVideoLiveView::CloseOpenWindow(int index, int id, CWavernVideo2* stream) {
  VideoOpenInfo* record = stream->GetVideoInfo();
  ForEachSink(
      [&](IQxVideoLiveView_Observer* sink) { return sink->OnCloseVideoBefore(id, record) != 0; });
  stream->CloseVideo();
  if (m_pVideoView) m_pVideoView->HideVideo(index);
  // During program exit the sinks get no call after the close, though they did get the one before
  // it.
  if (CDataEnvironment::GetData()->GetIsProgramExit()) return;
  ForEachSink([&](IQxVideoLiveView_Observer* sink) {
    sink->OnCloseVideoAfter(id, record);
    return true;
  });
}

// Closing a window that is not open does nothing and calls no sink. Dropping the record is left to
// ClearVideo; ReOpenVideo depends on a record being there.
void CQxVideoLiveView::CloseVideo(int index) {
  const int id = IdOf(index);
  CWavernVideo2* stream = StreamOf(id);
  if (!stream || !stream->IsOpen()) return;
  CloseOpenWindow(index, id, stream);
}

// Closes the window and also drops its record, on the wall and in the stream. The rotation starts
// again at 0 even when the index names no window. The wall and the stream are looked up anew after
// the close, as its sinks may have ended them.
void CQxVideoLiveView::ClearVideo(int index) {
  m_nRotation = 0;
  const int id = IdOf(index);
  if (id < 0) return;
  CloseVideo(index);
  if (m_pVideoView) m_pVideoView->ClearVideoInfo(index);
  if (CWavernVideo2* stream = StreamOf(id)) stream->ClearVideoInfo();
}

// Opens from the record the stream holds. For a window still open on that channel OpenVideo
// returns early, so its picture is not interrupted.
void CQxVideoLiveView::ReOpenVideo(int index) {
  CWavernVideo2* stream = StreamOf(IdOf(index));
  if (stream && stream->HasVideoInfo()) OpenVideo(index, stream->GetVideoInfo(), 0);
}

// The sinks hear of the whole run once, before the first window, and then get the usual calls for
// each window opened. Should a sink end the wall, the remaining rounds find no stream and do
// nothing.
void CQxVideoLiveView::ReOpenVideoAll() {
  if (!Ready()) return;
  ForEachSink([](IQxVideoLiveView_Observer* sink) {
    sink->OnReOpenVideoAll();
    return true;
  });
  for (int i = 0; i < m_nCount; ++i) ReOpenVideo(i);
  if (Ready()) m_pVideoView->RefreshLayout();
}

void CQxVideoLiveView::CloseVideoAll() {
  if (!Ready()) return;
  for (int i = 0; i < m_nCount; ++i) CloseVideo(i);
  if (Ready()) m_pVideoView->RefreshLayout();
}

void CQxVideoLiveView::ClearVideoAll() {
  if (!Ready()) return;
  for (int i = 0; i < m_nCount; ++i) ClearVideo(i);
  if (Ready()) m_pVideoView->RefreshLayout();
}

// ---- queries ------------------------------------------------------------------------------------

int CQxVideoLiveView::GetVideoCount() { return m_nCount; }

// Walks window ids and counts only open streams, whereas FindVideoWindow walks the layout and
// takes closed ones too. If ids 5 and 2 stand at layout places 0 and 1, both open on the same
// channel, this gives 2 and FindVideoWindow gives 5.
int CQxVideoLiveView::FindOpenVideo(VideoOpenInfo* info) {
  if (!info) return -1;
  const CString address = info->GetAddress();
  for (int id = 0; id < m_nCount; ++id) {
    CWavernVideo2* stream = StreamOf(id);
    if (stream && stream->HasVideoInfo() &&
        stream->IsSameVideo(address, info->nChannel, info->nPort) && stream->IsOpen())
      return id;
  }
  return -1;
}

int CQxVideoLiveView::FindVideoWindow(CString address, int channel, int port) {
  for (int index = 0; index < m_nCount && m_Streams; ++index) {
    const int id = IdOf(index);
    CWavernVideo2* stream = StreamOf(id);
    if (stream && stream->HasVideoInfo() && stream->IsSameVideo(address, channel, port)) return id;
  }
  return -1;
}

// The pointer leads into the stream, so it must not be kept beyond the stream's life.
VideoOpenInfo* CQxVideoLiveView::GetVideoInfo(int id) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->GetVideoInfo() : nullptr;
}

int CQxVideoLiveView::GetOpenCount() {
  int open = 0;
  for (int id = 0; id < m_nCount; ++id) {
    CWavernVideo2* stream = StreamOf(id);
    if (stream && stream->IsOpen()) ++open;
  }
  return open;
}

BOOL CQxVideoLiveView::IsVideoOpen(int id) {
  CWavernVideo2* stream = StreamOf(id);
  return stream && stream->IsOpen() ? TRUE : FALSE;
}

BOOL CQxVideoLiveView::HasVideoInfo(int id) {
  CWavernVideo2* stream = StreamOf(id);
  return stream && stream->HasVideoInfo() ? TRUE : FALSE;
}

CWavernVideo2* CQxVideoLiveView::GetVideoWindow(int id) { return StreamOf(id); }

// ---- forwarded to the stream windows ------------------------------------------------------------

void CQxVideoLiveView::SetOption(int option) { m_nOption = option; }

// As in the other forwarding calls that return a value, an id without a stream gives 0, which a
// caller cannot tell from a 0 returned by the stream.
int CQxVideoLiveView::CapturePic(int id, CString path) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->CapturePic(path) : 0;
}

int CQxVideoLiveView::SetMosaicsPara(int id, const std::vector<RECT>* rects, int a, int b, int c) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->SetMosaicsPara(id, rects, a, b, c) : 0;
}

int CQxVideoLiveView::GetMosaicsPara(int id, std::vector<RECT>* rects, int* a, int* b, int* c) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->GetMosaicsPara(id, rects, a, b, c) : 0;
}

int CQxVideoLiveView::SetMosaicsMode(int id, int mode) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->SetMosaicsMode(id, mode) : 0;
}

// Switching off silences every stream; switching on enables a single one. The flag is stored even
// when the wall is not ready, because OnSelectChanged reads it to decide whether sound follows the
// selection.
void CQxVideoLiveView::SetEnableSound(BOOL on) {
  m_bEnableSound = on;
  if (!on) {
    for (int id = 0; id < m_nCount; ++id)
      if (CWavernVideo2* stream = StreamOf(id)) stream->EnableSound(0);
    return;
  }
  if (!Ready()) return;
  const int id = IdOf(m_pVideoView->GetSelect());
  if (CWavernVideo2* stream = StreamOf(id)) stream->EnableSound(1);
}

BOOL CQxVideoLiveView::GetEnableSound() { return m_bEnableSound; }

// A static call without a window id, like SetDefaultStreamType, so it works before Create too.
void CQxVideoLiveView::SetStreamOption(int option) { CWavernVideo2::SetStreamOption(option); }

void CQxVideoLiveView::SetEnableSave(int id, BOOL save) {
  if (CWavernVideo2* stream = StreamOf(id)) stream->SetEnableSave(save);
}

BOOL CQxVideoLiveView::GetEnableSave(int id) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->GetEnableSave() : FALSE;
}

int CQxVideoLiveView::ControlPTZ(int id, int command, int parameter) {
  CWavernVideo2* stream = StreamOf(id);
  return stream && stream->IsOpen() ? stream->ControlPTZ(command, parameter) : 0;
}

int CQxVideoLiveView::GetDisplayParam(int id, int* block) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->GetDisplayParam(block) : 0;
}

int CQxVideoLiveView::SetDisplayParam(int id, int* block) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->SetDisplayParam(block) : 0;
}

void CQxVideoLiveView::SetDefaultStreamType(int type) { CWavernVideo2::SetDefaultStreamType(type); }

// A 1 means that the request was passed to an open stream, not that the stream has changed.
int CQxVideoLiveView::ForceMainStream(int id, BOOL main) {
  CWavernVideo2* stream = StreamOf(id);
  if (!stream || !stream->IsOpen()) return 0;
  stream->ForceMainStream(main);
  return 1;
}

int CQxVideoLiveView::SetVideoLevel(int id, int level) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->SetVideoLevel(level) : 0;
}

int CQxVideoLiveView::GetVideoLevel(int id, int* level) {
  CWavernVideo2* stream = StreamOf(id);
  return stream ? stream->GetVideoLevel(level) : 0;
}

// Sets the windows there are and remembers the value for those opened later. OpenVideo compares it
// with 1, so pass TRUE rather than another nonzero value. When the wall is not ready nothing
// changes, the remembered value included.
void CQxVideoLiveView::SetEnableSaveAll(BOOL save) {
  if (!Ready()) return;
  const int windows = m_pVideoView->GetVideoCount(0);
  for (int i = 0; i < windows; ++i) SetEnableSave(i, save);
  m_bRecordAll = save;
}

void CQxVideoLiveView::SetAutoMaincode(BOOL on) {
  for (int id = 0; id < m_nCount; ++id)
    if (CWavernVideo2* stream = StreamOf(id)) stream->SetAutoMaincode(on);
}

void CQxVideoLiveView::StopNotifyAll() {
  for (int id = 0; id < m_nCount; ++id)
    if (CWavernVideo2* stream = StreamOf(id)) stream->StopNotify();
}

// ---- the save file ------------------------------------------------------------------------------

void CQxVideoLiveView::SaveVideoInfo(CString path) {
  if (path.IsEmpty() || !Ready()) return;
  std::vector<LiveViewSaveEntry> entries;
  for (int index = 0; index < m_nCount; ++index) {
    CWavernVideo2* stream = StreamOf(IdOf(index));
    if (!stream || !stream->HasVideoInfo() || !stream->GetVideoInfo()) continue;
    entries.emplace_back();
    // The layout index is stored rather than the id, and LoadVideoInfo maps it back through the
    // wall it then has. Windows without a record get no entry.
    entries.back().m_Index = index;
    entries.back().m_Info = *stream->GetVideoInfo();
  }
  CLiveViewSaveKey key([](unsigned char k[32]) {
    return CDataEnvironment::GetData()->GetSecretKey(kKeyName, k, 1);
  });
  std::vector<LiveViewSaveNote> notes;
  std::string bytes = CLiveViewSaveFile::Encode(entries, key, &notes);
  // These copies hold passwords in memory, so they are wiped as soon as Encode is done with them,
  // before any file work.
  for (LiveViewSaveEntry& entry : entries) OPENSSL_cleanse(&entry.m_Info, sizeof(entry.m_Info));
  TraceNotes("SaveVideoInfo", notes);

  // Sound behaviour: the new file is written beside the old one and renamed over it, so a failed
  // save leaves the old file as it was.
  const CString temp = SaveFileTempPath(path);
  CFile file;
  bool ok = file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) != 0;
  if (ok) {
    // Each step must succeed for the rename to happen, but Flush and Close run even after a short
    // write. The file is closed first because Windows normally refuses to rename one that is open
    // for writing. With no entries an empty file replaces the old one, and it loads as no
    // assignments.
    ok = file.Write(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
    ok = file.Flush() && ok;
    file.Close();
    ok = ok && CFile::Rename(temp, path);
  }
  if (!ok) {
    CFile::Remove(temp);
    CFSystemApi::Trace("\nWQ_LiveView: SaveVideoInfo %s failed; the old file is kept",
                       path.GetString());
  }
}

void CQxVideoLiveView::LoadVideoInfo(CString path) {
  // Fills in records only; the channels are opened by a later call such as ReOpenVideoAll. Windows
  // the file does not mention keep what they have.
  if (!Ready() || !CFSystemApi::FindFile(path)) return;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return;
  CLiveViewSaveKey key([](unsigned char k[32]) {
    return CDataEnvironment::GetData()->GetSecretKey(kKeyName, k, 0);
  });
  std::vector<LiveViewSaveNote> notes;
  unsigned char chunk[CLiveViewSaveFile::kEntrySize];
  LiveViewSaveEntry entry;
  // A short read ends the loop, so a cut-off last entry is ignored: 1500 bytes give two entries of
  // 704, and the remaining 92 are dropped.
  while (file.Read(chunk, sizeof(chunk)) == sizeof(chunk)) {
    const int index = CLiveViewSaveFile::ReadIndex(chunk);
    // Checked before decoding, so an entry for a window this wall lacks costs no decryption. A
    // file from 16 windows loaded into 4 uses indexes 0 to 3. If an index occurs twice, the later
    // entry wins.
    if (index < 0 || index >= m_nCount) continue;
    const int id = IdOf(index);
    CWavernVideo2* stream = StreamOf(id);
    if (!stream) continue;
    CLiveViewSaveFile::DecodeEntry(chunk, key, &entry, &notes);
    // Sound behaviour: an open window is closed first, so it never shows one channel while
    // keeping the record of another.
    if (stream->IsOpen()) CloseOpenWindow(index, id, stream);
    // The sinks run by the close may have ended the wall, so the window is looked up again before
    // it is used.
    if (!StreamOf(id)) continue;
    // `entry` is reused for the next chunk and wiped at the end, so this pointer is good only
    // during the call.
    stream->SetVideoInfo(&entry.m_Info);
    if (IVideoWindow* window = m_pVideoView ? m_pVideoView->GetVideoWindow(id) : nullptr)
      window->RefreshVideoInfo();
  }
  // The chunk needs wiping as well as the entry, since a file written without protection has its
  // passwords in the clear.
  OPENSSL_cleanse(chunk, sizeof(chunk));
  OPENSSL_cleanse(&entry.m_Info, sizeof(entry.m_Info));
  file.Close();
  TraceNotes("LoadVideoInfo", notes);
}

// ---- notifications ------------------------------------------------------------------------------

void CQxVideoLiveView::OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) {
  // `window` is a window id. A stream message for a window without a record is dropped, so sinks
  // are never handed a null record. The opened message passes the id on; the status message passes
  // only the record and lParam.
  switch (msg) {
    case VWM_STREAM_OPENED: {
      VideoOpenInfo* record = GetVideoInfo(window);
      if (!record) return;
      ForEachSink([&](IQxVideoLiveView_Observer* sink) {
        sink->OnVideoOpened(window, record);
        return true;
      });
      return;
    }
    case WM_NET_STREAM_NOTIFY: {
      VideoOpenInfo* record = GetVideoInfo(window);
      if (!record) return;
      ForEachSink([&](IQxVideoLiveView_Observer* sink) {
        sink->OnVideoStatus(record, lParam);
        return true;
      });
      return;
    }
    case VWM_VIDEO_KEY:
      if (wParam == kEscapeKey && Ready()) m_pVideoView->NotifyExitFullWindow();
      return;
    default:
      return;
  }
}

// Moves the sound with the selection; both arguments are window ids. Going from 2 to 5 silences 2
// before 5 is switched on, so the two are not heard together. An id without a stream is skipped.
int CQxVideoLiveView::OnSelectChanged(int oldId, int newId) {
  // Sound behaviour: a click outside every window (new id -1) leaves the sound where it is.
  if (!m_bEnableSound || oldId == newId || newId == -1) return 1;
  if (CWavernVideo2* old = StreamOf(oldId)) old->EnableSound(0);
  if (CWavernVideo2* now = StreamOf(newId)) now->EnableSound(1);
  return 1;
}

// Nothing to update: layout indexes are turned into ids afresh by IdOf at each call.
int CQxVideoLiveView::OnLayoutChanged(CString) { return 1; }

int CQxVideoLiveView::OnExitFullWindow() { return 1; }
