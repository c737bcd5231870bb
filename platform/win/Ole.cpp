// OLE drag and drop: thread initialisation, drop-target registration, data sources and objects,
// and the drag loop.
#include "platform/win/Ole.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win/Kernel.h"
#include "platform/win/OleTestHooks.h"
#include "platform/win/detail/DragInput.h"

namespace {

// Calls of OleInitialize on this thread not yet undone by OleUninitialize; at 0, Register and
// DoDragDrop refuse.
thread_local int t_OleInits = 0;
// True until the drag's last callback has returned, so a handler or timer that starts another drag
// on this thread meanwhile is turned away.
thread_local bool t_Dragging = false;

struct Targets {
  // Guards `byWindow`; any thread may destroy a target, registration is on the window's thread.
  std::mutex lock;
  // The pointers are borrowed: a target takes its own entry out in Revoke, which its destructor
  // calls. An entry and its target's m_hWnd are set and cleared together under `lock`.
  std::unordered_map<HWND, COleDropTarget*> byWindow;
};

Targets& T() {
  // Never destroyed: targets may be destroyed from other libraries' exit handlers.
  static Targets* targets = new Targets;
  return *targets;
}

// Revokes the targets whose windows are gone; T().lock held.
void PruneLocked() {
  for (auto it = T().byWindow.begin(); it != T().byWindow.end();) {
    if (IsWindow(it->first)) {
      ++it;
      continue;
    }
    // The target outlives its window here; with m_hWnd null again it can be registered for another
    // one.
    it->second->m_hWnd = nullptr;
    it = T().byWindow.erase(it);
  }
}

void Prune() {
  // The mutex is not recursive, so Register, which already holds it, calls PruneLocked instead.
  std::lock_guard<std::mutex> hold(T().lock);
  PruneLocked();
}

// The target of a live window of the calling thread, or null.
COleDropTarget* TargetOf(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) return nullptr;
  // Held for the lookup only. The handlers run after it is released, so a handler may call
  // Register or Revoke without blocking on a lock its own thread holds.
  std::lock_guard<std::mutex> hold(T().lock);
  auto it = T().byWindow.find(hwnd);
  return it == T().byWindow.end() ? nullptr : it->second;
}

struct DragRecord {
  // Guards the fields; drags of any thread record here.
  std::mutex lock;
  // Keeps counting, while `feedback` and `result` are reset as each accepted drag starts.
  int drags = 0;
  std::vector<DWORD> feedback;
  DWORD result = DROPEFFECT_NONE;
};

DragRecord& Record() {
  static DragRecord* record = new DragRecord;
  return *record;
}

DWORD KeysFrom(SHORT (*state)(int)) {
  DWORD keys = 0;
  // Both state functions set the top bit of the SHORT for a key that is down, which makes the
  // value negative.
  if (state(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (state(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (state(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
  if (state(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (state(VK_CONTROL) < 0) keys |= MK_CONTROL;
  if (state(VK_MENU) < 0) keys |= MK_ALT;
  return keys;
}

// The keys as they were when the message being handled was made.
DWORD MessageKeys() { return KeysFrom(&GetKeyState); }
DWORD KeysNow() { return KeysFrom(&GetAsyncKeyState); }

bool InputWaiting() { return (GetQueueStatus(QS_INPUT) & 0xFFFF) != 0; }

// One run of DoDragDrop.
class DragSession {
 public:
  DragSession(const COleDataSource* source, DWORD allowed) : m_Allowed(allowed) {
    m_Data.AttachSource(source);
  }

  // Input taken by the loop.
  void OnInput(const MSG& m) {
    if (m_Done) return;
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
      DWORD keys = MessageKeys();
      // The key state decides, not the kind of mouse message: a move made with the left button up
      // is a drop too.
      if (!(keys & MK_LBUTTON)) {
        Drop(m.pt, keys);
        return;
      }
      // m_Last starts as (0,0), so without m_Started a first message at that point would look like
      // no movement and no target would be entered.
      if (!m_Started || m.pt.x != m_Last.x || m.pt.y != m_Last.y || keys != m_Keys)
        Step(m.pt, keys);
      return;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      Cancel();
      return;
    }
    if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) {
      DWORD keys = MessageKeys();
      // A key does not move the cursor, so the last point is used again. Auto-repeat of a held
      // Shift leaves the keys equal and calls no handler.
      if (m_Started && keys != m_Keys) Step(m_Last, keys);
    }
  }

  // Checked by the loop after each message: with no input waiting, the state now decides.
  bool Ended() {
    if (m_Done) return true;
    // Queued input goes first: the current key state may already show the button up while earlier
    // moves still wait, and dropping now would skip them.
    if (InputWaiting()) return false;
    if (GetAsyncKeyState(VK_ESCAPE) < 0) {
      Cancel();
      return true;
    }
    POINT at;
    GetCursorPos(&at);
    DWORD keys = KeysNow();
    if (!(keys & MK_LBUTTON)) {
      Drop(at, keys);
      return true;
    }
    // Without any mouse message, the first call with an empty input queue still steps, so a target
    // under a resting cursor is entered.
    if (!m_Started || at.x != m_Last.x || at.y != m_Last.y || keys != m_Keys) Step(at, keys);
    return m_Done;
  }

  // The loop gave up.
  void Abandon() {
    if (!m_Done) Cancel();
  }

  DROPEFFECT Result() const { return m_Result; }

 private:
  // Target callbacks run with the hook off, so that a loop they run gets its input.
  struct HookOff {
    HookOff() : saved(winplat::detail::SetInputHook(nullptr)) {}
    ~HookOff() { winplat::detail::SetInputHook(saved); }
    winplat::detail::InputHook* saved;
  };

  static CPoint ClientPoint(HWND hwnd, POINT screen) {
    CPoint p(screen.x, screen.y);
    ScreenToClient(hwnd, &p);
    return p;
  }

  void Feedback(DROPEFFECT effect) {
    // Kept for Drop, which hands this effect to OnDrop and returns it if the target accepts.
    m_Feedback = effect;
    std::lock_guard<std::mutex> hold(Record().lock);
    Record().feedback.push_back(effect);
  }

  void Leave() {
    HWND was = m_Target;
    // Cleared before the handler runs, so one entry gets at most one OnDragLeave. TargetOf looks
    // the window up afresh, so a target revoked or a window destroyed since gets no call.
    m_Target = nullptr;
    if (COleDropTarget* t = TargetOf(was)) {
      HookOff off;
      t->OnDragLeave(CWnd::FromHandle(was));
    }
  }

  void Step(POINT screen, DWORD keys) {
    Prune();
    m_Started = true;
    m_Last = screen;
    m_Keys = keys;
    HWND found = nullptr;
    for (HWND w = WindowFromPoint(screen); w; w = GetAncestor(w, GA_PARENT)) {
      if (TargetOf(w)) {
        found = w;
        break;
      }
      // Checked after the lookup, so a top-level window's own target is still found, but the walk
      // does not go on from it to whatever GetAncestor would return.
      if (!(GetWindowLong(w, GWL_STYLE) & WS_CHILD)) break;
    }
    if (found != m_Target) {
      // The old target is left before the new one is entered. A step that enters calls OnDragEnter
      // only; OnDragOver comes with the next step.
      Leave();
      m_Target = found;
      DROPEFFECT effect = DROPEFFECT_NONE;
      if (COleDropTarget* t = TargetOf(found)) {
        HookOff off;
        effect = t->OnDragEnter(CWnd::FromHandle(found), &m_Data, keys, ClientPoint(found, screen));
      }
      // Recorded even with no target, as 0. With COPY | MOVE (3) allowed, an answer of LINK (4)
      // becomes 0 and a drop would be refused, while SCROLL | COPY becomes COPY.
      Feedback(effect & m_Allowed);
      return;
    }
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (COleDropTarget* t = TargetOf(found)) {
      HookOff off;
      effect = t->OnDragOver(CWnd::FromHandle(found), &m_Data, keys, ClientPoint(found, screen));
    }
    Feedback(effect & m_Allowed);
  }

  void Drop(POINT screen, DWORD keys) {
    // If the button came up away from the last step, the target there is entered or asked first,
    // so the feedback belongs to the drop point. MK_LBUTTON is added because this step still
    // counts as dragging, although the button is up by now.
    if (!m_Started || screen.x != m_Last.x || screen.y != m_Last.y) Step(screen, keys | MK_LBUTTON);
    m_Done = true;
    m_Result = DROPEFFECT_NONE;
    COleDropTarget* t = TargetOf(m_Target);
    if (!t) return;
    // A target that refused at its last step gets OnDragLeave instead of OnDrop.
    if (m_Feedback == DROPEFFECT_NONE) {
      Leave();
      return;
    }
    HWND at = m_Target;
    // Cleared first, so that no OnDragLeave follows the OnDrop.
    m_Target = nullptr;
    HookOff off;
    if (t->OnDrop(CWnd::FromHandle(at), &m_Data, m_Feedback, ClientPoint(at, screen)))
      m_Result = m_Feedback;
  }

  void Cancel() {
    m_Done = true;
    m_Result = DROPEFFECT_NONE;
    Leave();
  }

  DWORD m_Allowed;
  COleDataObject m_Data;
  // A handle, not a target pointer: each use goes through TargetOf, which gives null once the
  // window or its registration is gone.
  HWND m_Target = nullptr;
  // This point and m_Keys are those of the last step and mean nothing until m_Started is set.
  POINT m_Last{0, 0};
  DWORD m_Keys = 0;
  bool m_Started = false;
  bool m_Done = false;
  DROPEFFECT m_Feedback = DROPEFFECT_NONE;
  DROPEFFECT m_Result = DROPEFFECT_NONE;
};

}  // namespace

HRESULT OleInitialize(LPVOID) { return t_OleInits++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
  // Surplus calls are ignored. A count of -1 would make the next OleInitialize return S_FALSE and
  // leave the thread at 0, still uninitialised.
  if (t_OleInits > 0) --t_OleInits;
}

// ---- COleDataObject

COleDataObject::COleDataObject() : m_Source(nullptr) {}
COleDataObject::~COleDataObject() = default;

void COleDataObject::AttachSource(const COleDataSource* source) { m_Source = source; }
void COleDataObject::Release() { m_Source = nullptr; }

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format) const {
  return m_Source && m_Source->CachedBlock(format) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) {
  HGLOBAL from = m_Source ? m_Source->CachedBlock(format) : nullptr;
  if (!from) return nullptr;
  SIZE_T size = GlobalSize(from);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
  // A failed allocation returns null; an empty block is returned as it is, with nothing to copy.
  if (!copy || size == 0) return copy;
  const void* src = GlobalLock(from);
  void* dst = GlobalLock(copy);
  if (src && dst) memcpy(dst, src, size);
  GlobalUnlock(copy);
  GlobalUnlock(from);
  return copy;
}

// ---- COleDataSource

COleDataSource::COleDataSource() = default;
COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block) {
  if (!block) return;
  for (auto& entry : m_Cache) {
    if (entry.first != format) continue;
    // Caching the same block again must not free it, or the entry would keep a dead handle.
    if (entry.second != block) GlobalFree(entry.second);
    entry.second = block;
    return;
  }
  m_Cache.emplace_back(format, block);
}

HGLOBAL COleDataSource::CachedBlock(CLIPFORMAT format) const {
  for (const auto& entry : m_Cache)
    if (entry.first == format) return entry.second;
  return nullptr;
}

void COleDataSource::Empty() {
  for (auto& entry : m_Cache) GlobalFree(entry.second);
  // The handles are dead now; dropping them keeps a second Empty, or the destructor, from freeing
  // them again.
  m_Cache.clear();
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD allowedEffects, LPCRECT) {
  // Refused before anything is recorded, so the count and the last drag's record stay as they
  // were.
  if (t_Dragging || t_OleInits == 0) return DROPEFFECT_NONE;
  {
    // Released before the loop runs, because Feedback takes the same lock on this thread.
    std::lock_guard<std::mutex> hold(Record().lock);
    ++Record().drags;
    Record().feedback.clear();
    Record().result = DROPEFFECT_NONE;
  }
  t_Dragging = true;
  DragSession session(this, allowedEffects);
  winplat::detail::InputHook hook = [&session](const MSG& m) { session.OnInput(m); };
  winplat::detail::InputHook* saved = winplat::detail::SetInputHook(&hook);
  winplat::RunModalLoop([&session] { return session.Ended(); });
  // `hook` and `session` are locals, so the earlier hook must be back before they go out of scope.
  winplat::detail::SetInputHook(saved);
  // Does nothing after a drop or Esc. It runs before t_Dragging is cleared, so an OnDragLeave
  // called here cannot start a drag either.
  session.Abandon();
  t_Dragging = false;
  std::lock_guard<std::mutex> hold(Record().lock);
  Record().result = session.Result();
  return session.Result();
}

// ---- COleDropTarget

COleDropTarget::COleDropTarget() : m_hWnd(nullptr) {}
// A virtual call in a destructor runs this class's Revoke, even if a derived class overrides it.
COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* wnd) {
  HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  if (t_OleInits == 0 || !hwnd || !IsWindow(hwnd) ||
      GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId())
    return FALSE;
  std::lock_guard<std::mutex> hold(T().lock);
  // Clears m_hWnd if this target's earlier window has died, so that the next check refuses only a
  // target still in use.
  PruneLocked();
  if (m_hWnd) return FALSE;
  if (T().byWindow.count(hwnd)) return FALSE;
  T().byWindow[hwnd] = this;
  m_hWnd = hwnd;
  return TRUE;
}

void COleDropTarget::Revoke() {
  std::lock_guard<std::mutex> hold(T().lock);
  if (m_hWnd) {
    auto it = T().byWindow.find(m_hWnd);
    if (it != T().byWindow.end() && it->second == this) T().byWindow.erase(it);
  }
  m_hWnd = nullptr;
}

// A target that overrides only OnDragOver refuses on the step that enters it; its own answer
// counts from the next step.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
  return DROPEFFECT_NONE;
}
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
  return DROPEFFECT_NONE;
}
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }

namespace winplat::test {

int DragCount() {
  std::lock_guard<std::mutex> hold(Record().lock);
  return Record().drags;
}

std::vector<DWORD> LastDragFeedback() {
  std::lock_guard<std::mutex> hold(Record().lock);
  // Copied under the lock; during a drag it holds the steps so far.
  return Record().feedback;
}

DWORD LastDragResult() {
  std::lock_guard<std::mutex> hold(Record().lock);
  return Record().result;
}

}  // namespace winplat::test
