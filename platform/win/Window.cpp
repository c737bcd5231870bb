// The window tree: classes, creation and destruction, styles, geometry, z-order and the default
// window procedure.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win/Input.h"
#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Screens.h"
#include "platform/win/detail/WindowState.h"

namespace winplat::detail {

namespace {

// Serial 1 gives the desktop handle 0x10. Ordinary windows count up from 0x101, so their handles
// start at 0x1010 and cannot meet it. The desktop has no WindowData, which is why callers test
// IsDesktop before they look a handle up.
constexpr uint64_t kDesktopSerial = 1;

// The shared state behind the window functions, guarded by one lock. The lock is recursive because
// helpers that take it are also called with it held, as when DestroyTree calls FindShared inside
// its guard.
struct Tree {
  std::recursive_mutex lock;
  // The owning references, keyed by handle value. The parent, child, owner and topLevels links are
  // raw pointers, so a window has to leave those links before its entry here is erased.
  std::unordered_map<uintptr_t, std::shared_ptr<WindowData>> windows;
  // Z-order with the frontmost window at index 0; a window's children list is ordered the same
  // way.
  std::vector<WindowData*> topLevels;
  std::map<std::string, std::unique_ptr<WindowClass>> classes;  // by lower-case name
  uint64_t serial = 0x100;
  // Below 0x10000, so an atom passed in place of a class name passes the IS_INTRESOURCE test in
  // FindClassLocked.
  ATOM nextAtom = 0xC000;
  bool builtInsMade = false;
};

Tree& T() {
  // Never destroyed: windows may still be touched from other libraries' exit handlers.
  static Tree* tree = new Tree;
  return *tree;
}

// The shift leaves the low four bits zero: serial 0x101 becomes 0x1010. A handle made here
// therefore cannot equal null or special values such as HWND_BOTTOM, which Windows defines as 1.
HWND MakeHandle(uint64_t serial) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(serial << 4));
}

// Null gives an empty string. The cast to unsigned char is needed because tolower is undefined for
// negative char values other than EOF.
std::string Lower(LPCSTR text) {
  std::string s(text ? text : "");
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Returns null if the name is taken in any letter case, which RegisterClass turns into an error.
// The record lives on the heap under a unique_ptr, so the returned pointer and each window's cls
// stay valid until the map entry is erased.
WindowClass* AddClassLocked(const std::string& name, UINT style, WNDPROC proc, HCURSOR cursor,
                            HBRUSH background, HICON icon, bool builtIn) {
  std::string key = Lower(name.c_str());
  if (T().classes.count(key)) return nullptr;
  auto cls = std::make_unique<WindowClass>();
  cls->name = name;
  cls->style = style;
  // A class without a procedure still gets a callable one, so windows made from it start with a
  // non-null proc.
  cls->proc = proc ? proc : &::DefWindowProc;
  cls->cursor = cursor;
  cls->background = background;
  cls->icon = icon;
  cls->atom = T().nextAtom++;
  cls->builtIn = builtIn;
  // Taken before the move below, which leaves cls empty.
  WindowClass* raw = cls.get();
  T().classes[key] = std::move(cls);
  return raw;
}

// Runs on the first lookup or registration. The flag goes up before the work, so a nested call on
// the same thread, which the recursive lock would let in, returns at once.
void MakeBuiltInsLocked() {
  if (T().builtInsMade) return;
  T().builtInsMade = true;
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  AddClassLocked("STATIC", CS_DBLCLKS | CS_PARENTDC, &StaticWndProc, arrow, nullptr, nullptr, true);
  AddClassLocked("#32770", CS_DBLCLKS | CS_SAVEBITS, &::DefDlgProc, arrow, nullptr, nullptr, true);
  // MFC's class for CWnd::Create without a class name.
  AddClassLocked("AfxWnd90s", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, &::DefWindowProc, arrow,
                 nullptr, nullptr, true);
}

// Accepts a class name or an atom. The atom test has to come before Lower, which would otherwise
// read the small integer as a string address. Atoms are found by a scan, names through the
// lower-case key.
WindowClass* FindClassLocked(LPCSTR name) {
  MakeBuiltInsLocked();
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    for (auto& entry : T().classes)
      if (entry.second->atom == atom) return entry.second.get();
    return nullptr;
  }
  auto it = T().classes.find(Lower(name));
  return it == T().classes.end() ? nullptr : it->second.get();
}

// The list that holds wd according to its present parent. Changing wd->parent changes which list
// this returns, so unlinking has to come before that change.
std::vector<WindowData*>& SiblingsLocked(WindowData* wd) {
  return wd->parent ? wd->parent->children : T().topLevels;
}

// Removes wd from its list but leaves wd->parent as it is. SetParent and FinalizeLocked both call
// this first and change the parent afterwards.
void UnlinkLocked(WindowData* wd) {
  auto& list = SiblingsLocked(wd);
  list.erase(std::remove(list.begin(), list.end(), wd), list.end());
}

// The style bit counts for top-level windows only; a child that carries WS_EX_TOPMOST is ordered
// like its siblings.
bool IsTopmost(const WindowData* wd) { return !wd->parent && (wd->exStyle & WS_EX_TOPMOST); }

// Puts wd into its sibling list at the place `after` names. Top-level windows keep the topmost
// band above the others.
void LinkLocked(WindowData* wd, HWND after) {
  auto& list = SiblingsLocked(wd);
  // wd comes out first so that it cannot be its own anchor. If `after` is wd's own handle, the
  // search below finds nothing and wd goes to the top of its band.
  list.erase(std::remove(list.begin(), list.end(), wd), list.end());
  // The bit is changed before the insertion because IsTopmost decides which band wd goes into.
  if (after == HWND_TOPMOST && !wd->parent) wd->exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST && !wd->parent) wd->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
  // The first place below the topmost band, or the end if the whole list is topmost. Among
  // children nothing is topmost, so this is the front.
  auto firstOrdinary = [&]() {
    return std::find_if(list.begin(), list.end(), [](WindowData* w) { return !IsTopmost(w); });
  };
  // With the list A (topmost), B, C, an ordinary D is inserted at index 1, giving A, D, B, C. A
  // topmost D goes to index 0, ahead of A.
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    list.insert(IsTopmost(wd) ? list.begin() : firstOrdinary(), wd);
    return;
  }
  if (after == HWND_BOTTOM) {
    list.push_back(wd);
    return;
  }
  auto it = std::find_if(list.begin(), list.end(), [&](WindowData* w) { return w->hwnd == after; });
  // An anchor that is not a sibling, such as a window with another parent or a stale handle, is
  // treated like HWND_TOP.
  if (it == list.end()) {
    list.insert(IsTopmost(wd) ? list.begin() : firstOrdinary(), wd);
    return;
  }
  // `after` names the window that ends up directly above wd, hence the place one past it.
  list.insert(it + 1, wd);
}

// Gives the list's size if wd is not in it, so callers have to check the bound before they index
// with the result.
size_t IndexInSiblingsLocked(WindowData* wd) {
  auto& list = SiblingsLocked(wd);
  return static_cast<size_t>(std::find(list.begin(), list.end(), wd) - list.begin());
}

// The root counts as part of its own subtree, and a null wd gives false. SetParent relies on the
// first point to refuse a window as its own parent.
bool InSubtree(const WindowData* root, const WindowData* wd) {
  for (const WindowData* w = wd; w; w = w->parent)
    if (w == root) return true;
  return false;
}

void DestroyTree(const std::shared_ptr<WindowData>& wd);

// The window is gone for good: out of the tree, the table and every queue.
void FinalizeLocked(const std::shared_ptr<WindowData>& wd, CWnd*& permanent, CWnd*& temporary) {
  // A second call does nothing and leaves both out pointers as the caller set them, which is null
  // in Finalize.
  if (wd->life == Life::Dead) return;
  ForgetWindowInputLocked(wd.get());
  KillWindowTimersLocked(wd->hwnd);
  ForgetWindowMessagesLocked(wd.get());
  // The queue counts its windows with a pending update region. This one is about to disappear with
  // a non-empty region, so its share of the count is taken off here.
  if (!wd->update.IsEmpty()) {
    wd->update.Clear();
    if (wd->queue) wd->queue->dirtyWindows--;
  }
  // The raw links that lead to this window from its children and from the windows it owns are cut,
  // so a later walk up a parent or owner chain cannot reach freed memory.
  for (WindowData* child : wd->children) child->parent = nullptr;
  wd->children.clear();
  for (WindowData* top : T().topLevels)
    if (top->owner == wd.get()) top->owner = nullptr;
  // Has to precede the clearing of wd->parent, which tells SiblingsLocked which list to edit.
  UnlinkLocked(wd.get());
  wd->parent = nullptr;
  wd->owner = nullptr;
  wd->life = Life::Dead;
  // The object pointers are handed out rather than released here, so that Finalize can deal with
  // them once its guard has closed.
  permanent = wd->cwnd;
  temporary = wd->temp;
  wd->cwnd = nullptr;
  wd->temp = nullptr;
  // Drops the table's reference. The caller's shared_ptr keeps the record readable after this, now
  // marked Dead.
  T().windows.erase(reinterpret_cast<uintptr_t>(wd->hwnd));
}

// Does the tree work under the lock and the CWnd work after the guard's scope has closed.
void Finalize(const std::shared_ptr<WindowData>& wd) {
  CWnd* permanent = nullptr;
  CWnd* temporary = nullptr;
  {
    Guard g(Lock());
    FinalizeLocked(wd, permanent, temporary);
  }
  ForgetWndObjects(permanent, temporary);
}

// For a parent A with child B the order is: A gets WM_DESTROY, B gets WM_DESTROY and WM_NCDESTROY
// and is finalized, then A gets WM_NCDESTROY and is finalized. A parent therefore still has its
// children while it handles WM_DESTROY, and has lost them by WM_NCDESTROY.
void DestroyTree(const std::shared_ptr<WindowData>& wd) {
  ::SendMessage(wd->hwnd, WM_DESTROY, 0, 0);
  // Collected after WM_DESTROY, so children added or removed by that handler are taken into
  // account. Shared pointers are needed because each recursive call edits wd->children and erases
  // the child's table entry.
  std::vector<std::shared_ptr<WindowData>> children;
  {
    Guard g(Lock());
    for (WindowData* child : wd->children) {
      auto shared = FindShared(child->hwnd);
      if (shared) {
        // Marked while the lock is held, so a handler that calls DestroyWindow on one of these
        // children gets TRUE at once and starts no second teardown.
        shared->life = Life::Destroying;
        children.push_back(shared);
      }
    }
  }
  for (auto& child : children) DestroyTree(child);
  ::SendMessage(wd->hwnd, WM_NCDESTROY, 0, 0);
  Finalize(wd);
}

// There is no separate frame: the client area has the full window size, moved to the origin. A
// window at (100, 50, 300, 200) has the client rectangle (0, 0, 200, 150).
RECT ClientRectOf(const WindowData* wd) {
  return RECT{0, 0, wd->rect.right - wd->rect.left, wd->rect.bottom - wd->rect.top};
}

}  // namespace

// Functions whose names end in Locked expect the caller to hold this. The code here closes its
// guard before it sends a message, so handlers run without the lock being held by their sender's
// guard.
std::recursive_mutex& Lock() { return T().lock; }

bool IsDesktop(HWND hwnd) { return hwnd == MakeHandle(kDesktopSerial); }

// The raw pointer may be used only while the lock is held. Code that releases the lock to send a
// message has to look the handle up again afterwards. Null, unknown handles and the desktop give
// null.
WindowData* FindLocked(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = T().windows.find(reinterpret_cast<uintptr_t>(hwnd));
  if (it == T().windows.end() || it->second->life == Life::Dead) return nullptr;
  return it->second.get();
}

// Takes the lock itself, and its result keeps the record alive after the lock is gone. The window
// may still die in the meantime, so a holder should look at life before relying on it.
std::shared_ptr<WindowData> FindShared(HWND hwnd) {
  Guard g(Lock());
  if (!hwnd) return nullptr;
  auto it = T().windows.find(reinterpret_cast<uintptr_t>(hwnd));
  if (it == T().windows.end() || it->second->life == Life::Dead) return nullptr;
  return it->second;
}

// Follows parent links and ignores owners, so an owned dialog is its own top level. Null gives
// null.
WindowData* TopLevelOf(WindowData* wd) {
  while (wd && wd->parent) wd = wd->parent;
  return wd;
}

// Each rect is relative to the parent, so the origins add up along the chain: a child at (10, 20)
// in a top-level window at (100, 50) lies at (110, 70). The sums are 64-bit so that a long chain
// cannot overflow before it is clamped.
POINT ScreenOriginLocked(const WindowData* wd) {
  int64_t x = 0, y = 0;
  for (const WindowData* w = wd; w; w = w->parent) {
    x += w->rect.left;
    y += w->rect.top;
  }
  // A deep tree of far-placed windows is held at kMaxOrigin: everything there is off-screen.
  auto hold = [](int64_t v) {
    return static_cast<LONG>(std::max<int64_t>(-kMaxOrigin, std::min<int64_t>(v, kMaxOrigin)));
  };
  return POINT{hold(x), hold(y)};
}

// Only the origin is clamped; the width and height come unchanged from wd->rect.
RECT ScreenRectLocked(const WindowData* wd) {
  POINT o = ScreenOriginLocked(wd);
  return RECT{o.x, o.y, o.x + (wd->rect.right - wd->rect.left),
              o.y + (wd->rect.bottom - wd->rect.top)};
}

// One hidden ancestor hides the whole branch, even where the window's own WS_VISIBLE is set.
// Owners play no part, and null counts as not visible.
bool VisibleChainLocked(const WindowData* wd) {
  for (const WindowData* w = wd; w; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  return wd != nullptr;
}

// Looks at the ancestors too, unlike IsWindowEnabled, which reads the window's own bit.
bool EnabledChainLocked(const WindowData* wd) {
  for (const WindowData* w = wd; w; w = w->parent)
    if (w->style & WS_DISABLED) return false;
  return wd != nullptr;
}

// Hands out the live list, not a copy, so the reference may be read only while the lock is held.
const std::vector<WindowData*>& TopLevelsLocked() { return T().topLevels; }

// Returns shared pointers so the caller can release the lock and go on using the records. The
// order is that of a hash table, with no relation to z-order.
std::vector<std::shared_ptr<WindowData>> WindowsOfThreadLocked(const ThreadQueue* queue) {
  std::vector<std::shared_ptr<WindowData>> out;
  for (auto& entry : T().windows)
    if (entry.second->queue.get() == queue && entry.second->life != Life::Dead)
      out.push_back(entry.second);
  return out;
}

namespace {
// A parent comes before its children. The walk goes on below a window of another queue, because
// its children may belong to this one.
void PaintOrderRec(const ThreadQueue* queue, WindowData* wd, std::vector<WindowData*>& out) {
  if (wd->queue.get() == queue) out.push_back(wd);
  for (WindowData* child : wd->children) PaintOrderRec(queue, child, out);
}
}  // namespace

// Replaces whatever was in `out`. Siblings come frontmost first, as in their lists.
void PaintOrderLocked(const ThreadQueue* queue, std::vector<WindowData*>& out) {
  out.clear();
  for (WindowData* top : T().topLevels) PaintOrderRec(queue, top, out);
}

// Tests the class's procedure, not the window's own, so subclassing a static control does not
// change how the mouse passes through it.
bool IsTransparentLocked(const WindowData* wd) {
  return wd->cls && wd->cls->proc == &StaticWndProc && !(wd->style & SS_NOTIFY);
}

int LiveWindowCount() {
  Guard g(Lock());
  return static_cast<int>(T().windows.size());
}

// Takes a shared pointer so the record outlives a handler that destroys its own window. Once the
// window is dead the message is dropped and the result is 0.
LRESULT CallProc(const std::shared_ptr<WindowData>& wd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (wd->life == Life::Dead) return 0;
  // Read once from an atomic field, so the test and the call below use the same procedure even if
  // SetWindowLongPtr replaces it in between.
  const WNDPROC proc = wd->proc;
  // Read with the procedure, rather than looked up again by AfxWndProc.
  CWnd* const joined = wd->cwnd;
  // The short path applies when the window has a CWnd and still uses the joined procedure. A
  // subclassed window takes the ordinary call below, so the replacement procedure sees the
  // message.
  if (joined && IsJoinedWndProc(proc)) return CallJoinedWnd(joined, wd->hwnd, msg, wParam, lParam);
  return proc ? proc(wd->hwnd, msg, wParam, lParam)
              : ::DefWindowProc(wd->hwnd, msg, wParam, lParam);
}

// Removes a subtree without sending WM_DESTROY or WM_NCDESTROY and without the thread test of
// DestroyWindow. Children go first. Windows owned by this one are not removed; they lose their
// owner in FinalizeLocked.
void DestroySilently(HWND hwnd) {
  auto wd = FindShared(hwnd);
  if (!wd) return;
  // Handles are copied because finalizing a child takes it out of wd->children during the loop.
  std::vector<HWND> children;
  {
    Guard g(Lock());
    for (WindowData* child : wd->children) children.push_back(child->hwnd);
  }
  for (HWND child : children) DestroySilently(child);
  Finalize(wd);
}

}  // namespace winplat::detail

using namespace winplat::detail;
using winplat::Region;

// ---- classes
// -------------------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASSA* wc) {
  // An atom is refused as the name of a new class, and that test comes before the first character
  // is read because an atom is not an address.
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !*wc->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Guard g(Lock());
  // The built-in names are claimed first, so registering "static" in any letter case fails with
  // ERROR_CLASS_ALREADY_EXISTS.
  MakeBuiltInsLocked();
  WindowClass* cls = AddClassLocked(wc->lpszClassName, wc->style, wc->lpfnWndProc, wc->hCursor,
                                    wc->hbrBackground, wc->hIcon, false);
  if (!cls) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  return cls->atom;
}

ATOM RegisterClassEx(const WNDCLASSEXA* wc) {
  if (!wc) return 0;
  // Repacks the fields that both structures share; the structure size and the small icon are not
  // passed on.
  WNDCLASSA plain{wc->style,        wc->lpfnWndProc,  wc->cbClsExtra, wc->cbWndExtra,
                  wc->hInstance,    wc->hIcon,        wc->hCursor,    wc->hbrBackground,
                  wc->lpszMenuName, wc->lpszClassName};
  return RegisterClass(&plain);
}

// Refuses built-in classes and classes still in use, since a window keeps a raw pointer to its
// class and erasing the record would leave it dangling.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  Guard g(Lock());
  WindowClass* cls = FindClassLocked(className);
  if (!cls || cls->builtIn) return FALSE;
  for (auto& entry : T().windows)
    if (entry.second->cls == cls && entry.second->life != Life::Dead) return FALSE;
  // The key is rebuilt from the stored name because className may have been an atom.
  T().classes.erase(Lower(cls->name.c_str()));
  return TRUE;
}

// The name pointer in the result points into the class record, so it is good only until the class
// is unregistered.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASSA* out) {
  Guard g(Lock());
  WindowClass* cls = FindClassLocked(className);
  if (!cls || !out) return FALSE;
  *out = WNDCLASSA{cls->style, cls->proc,        0,           0,
                   nullptr,    cls->icon,        cls->cursor, cls->background,
                   nullptr,    cls->name.c_str()};
  return TRUE;
}

// The result is cut to fit and terminated: "AfxWnd90s" with a size of 5 gives "AfxW" and returns
// 4. An unknown window gives an empty string and 0.
int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!buffer || size <= 0) return 0;
  std::string name = IsDesktop(hwnd) ? "#32769" : (wd && wd->cls ? wd->cls->name : "");
  if (!wd && !IsDesktop(hwnd)) {
    buffer[0] = '\0';
    return 0;
  }
  int n = std::min<int>(static_cast<int>(name.size()), size - 1);
  memcpy(buffer, name.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd || !wd->cls) return 0;
  switch (index) {
    case GCL_STYLE:
      return wd->cls->style;
    case GCLP_HCURSOR:
      return reinterpret_cast<ULONG_PTR>(wd->cls->cursor);
    case GCLP_HBRBACKGROUND:
      return reinterpret_cast<ULONG_PTR>(wd->cls->background);
    default:
      return 0;
  }
}

// ---- creating and destroying
// ---------------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    LPVOID param) {
  // The window belongs to the calling thread's queue for good. DestroyWindow later compares
  // against that queue's thread.
  const std::shared_ptr<ThreadQueue>& queue = CurrentQueue();
  std::shared_ptr<WindowData> wd;
  CWnd* creating = nullptr;
  // WS_VISIBLE is held back from the stored style and applied by ShowWindow at the end, so the
  // window is not shown before WM_CREATE has succeeded.
  bool visible = (style & WS_VISIBLE) != 0;
  {
    Guard g(Lock());
    WindowClass* cls = FindClassLocked(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    WindowData* parentWd = nullptr;
    // HWND_MESSAGE and the desktop count as having no parent here, so together with WS_CHILD they
    // fail the test that follows.
    if (parent && parent != HWND_MESSAGE && !IsDesktop(parent)) {
      parentWd = FindLocked(parent);
      if (!parentWd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
    }
    if ((style & WS_CHILD) && !parentWd) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    bool overlapped = !child && !(style & WS_POPUP);
    // The default in x also overrides y, and the default in width also overrides height.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
      RECT primary = PrimaryMonitorRectLocked();
      // On a 1920 by 1080 primary monitor an overlapped window gets 960 by 540. Popups and
      // children get a zero size.
      width = overlapped ? (primary.right - primary.left) / 2 : 0;
      height = overlapped ? (primary.bottom - primary.top) / 2 : 0;
    }
    x = ClampCoordinate(x);
    y = ClampCoordinate(y);
    width = ClampExtent(width);
    height = ClampExtent(height);
    wd = std::make_shared<WindowData>();
    // Incremented under the lock, so two threads creating windows at once get different handles.
    wd->hwnd = MakeHandle(++T().serial);
    wd->queue = queue;
    wd->cls = cls;
    wd->proc = cls->proc;
    wd->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    wd->exStyle = exStyle;
    wd->rect = RECT{x, y, x + width, y + height};
    wd->text = windowName ? windowName : "";
    if (child) {
      wd->parent = parentWd;
      // For a child the menu argument carries the control id, which GetDlgItem searches for.
      wd->id = static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menuOrId));
      // As on Windows, a new child goes below its siblings (dialog order is creation order).
      parentWd->children.push_back(wd.get());
    } else {
      // The owner is the top-level window above the given parent: a dialog opened with a button as
      // its parent is owned by the window that contains the button.
      wd->owner = parentWd ? TopLevelOf(parentWd) : nullptr;
      LinkLocked(wd.get(), HWND_TOP);
      // Pixel surfaces belong to top-level windows. Each side is capped at kMaxSurfaceSide even
      // where the window itself is larger.
      wd->surface = std::make_shared<winplat::Surface>(std::min(width, kMaxSurfaceSide),
                                                       std::min(height, kMaxSurfaceSide));
    }
    // The entry has to exist before the first message, since the handlers look the window up by
    // its handle.
    T().windows[reinterpret_cast<uintptr_t>(wd->hwnd)] = wd;
    // Fetched under the lock together with the new window, then attached below with the lock
    // released but before WM_NCCREATE goes out.
    creating = TakeCreatingWnd();
  }
  HWND hwnd = wd->hwnd;
  if (creating) AttachCreatingWnd(creating, hwnd);

  // Carries the position and size after defaults and clamping, but the style as the caller gave
  // it, with WS_VISIBLE still in it.
  CREATESTRUCT cs{
      param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
      windowName, className, exStyle};
  // A zero answer cancels the creation. The window gets WM_NCDESTROY but no WM_DESTROY, because it
  // never reached WM_CREATE. It is looked up again since the handler may already have destroyed
  // it.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (auto still = FindShared(hwnd)) {
      // Set first, so a DestroyWindow call from the WM_NCDESTROY handler returns without a second
      // teardown.
      still->life = Life::Destroying;
      SendMessage(hwnd, WM_NCDESTROY, 0, 0);
      Finalize(still);
    }
    return nullptr;
  }
  {
    Guard g(Lock());
    // The step is made from Creating alone. A handler that destroyed the window has left it
    // Destroying or Dead, and it must not come back to life.
    if (wd->life == Life::Creating) wd->life = Life::Alive;
  }
  // By now the window is fully set up, so a refusal goes through the ordinary DestroyWindow
  // sequence.
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The WM_CREATE handler may return success and still have destroyed the window.
  if (!IsWindow(hwnd)) return nullptr;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  {
    RECT r;
    {
      Guard g(Lock());
      // Read again because the WM_CREATE or WM_SIZE handler may have moved the window since it was
      // made.
      r = wd->rect;
    }
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
  }
  if (visible && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
  // The WM_SIZE, WM_MOVE and showing steps also run handlers, so the handle is tested once more
  // before it is returned.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// The order matters: owned windows go first, then this window is hidden, then capture and focus
// leave it, and then DestroyTree sends the final messages. Handlers may run at each stage, so
// handles are gathered under the lock and acted on after it is released.
BOOL DestroyWindow(HWND hwnd) {
  std::shared_ptr<WindowData> wd = FindShared(hwnd);
  if (!wd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Only the thread that created a window may destroy it, as on Windows.
  if (wd->queue->threadId != CurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::vector<HWND> owned;
  {
    Guard g(Lock());
    // Reached when a handler asks again during the teardown; the first call finishes the work.
    if (wd->life == Life::Destroying) return TRUE;
    wd->life = Life::Destroying;
    for (WindowData* top : T().topLevels)
      if (top->owner == wd.get()) owned.push_back(top->hwnd);
  }
  // Runs on a copy of the handles because each call edits the topLevels list. A handle that has
  // died in the meantime just makes the call fail.
  for (HWND w : owned) DestroyWindow(w);
  bool visible;
  {
    Guard g(Lock());
    visible = (wd->style & WS_VISIBLE) != 0;
  }
  // Hidden while still linked, so SetWindowPos can have the parent repaint the uncovered area and
  // the window still hears WM_WINDOWPOSCHANGED. The window's own bit is tested, not that of its
  // ancestors.
  if (visible)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The capture and the focus leave the subtree before it hears WM_DESTROY, as on Windows.
  HWND capture = GetCapture();
  HWND focus = GetFocus();
  {
    // Each handle is kept only if it lies in the subtree being destroyed, so capture and focus
    // held elsewhere are left alone.
    Guard g(Lock());
    WindowData* cw = FindLocked(capture);
    if (!cw || !InSubtree(wd.get(), cw)) capture = nullptr;
    WindowData* fw = FindLocked(focus);
    if (!fw || !InSubtree(wd.get(), fw)) focus = nullptr;
  }
  if (capture) ReleaseCapture();
  if (focus) SetFocus(nullptr);
  DestroyTree(wd);
  return TRUE;
}

// A window being destroyed still counts, so its handle works inside the WM_DESTROY and
// WM_NCDESTROY handlers. It stops counting once FinalizeLocked has run.
BOOL IsWindow(HWND hwnd) {
  if (IsDesktop(hwnd)) return TRUE;
  Guard g(Lock());
  return FindLocked(hwnd) ? TRUE : FALSE;
}

HWND GetDesktopWindow() { return MakeHandle(kDesktopSerial); }

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  // All windows are reported as belonging to one process with the id 1.
  if (processId) *processId = 1;
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  return wd ? wd->queue->threadId : 0;
}

// ---- the tree
// ------------------------------------------------------------------------------------

HWND GetParent(HWND hwnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return nullptr;
  if (wd->parent) return wd->parent->hwnd;
  // An owner is reported as the parent only for WS_POPUP windows. An owned overlapped window gives
  // null; GW_OWNER in GetWindow finds its owner.
  if ((wd->style & WS_POPUP) && wd->owner) return wd->owner->hwnd;
  return nullptr;
}

// Returns the former parent, or the desktop for a window that was top-level. The style bits,
// WS_CHILD among them, are left as they are.
HWND SetParent(HWND hwnd, HWND newParent) {
  HWND old;
  bool visible;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    WindowData* np = nullptr;
    if (newParent && !IsDesktop(newParent)) {
      np = FindLocked(newParent);
      // Putting a window below itself or one of its descendants would close the parent chain into
      // a ring, and the loops that climb it would not end.
      if (!np || InSubtree(wd, np)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
    }
    old = wd->parent ? wd->parent->hwnd : GetDesktopWindow();
    if (np == wd->parent) return old;
    visible = VisibleChainLocked(wd);
    // Done while the window is still linked to the old parent, whose area under it now has to be
    // repainted.
    if (visible && wd->parent) InvalidateUncoveredLocked(wd->parent, wd->rect, wd);
    UnlinkLocked(wd);
    wd->parent = np;
    if (np) {
      // A child has a parent and no owner, and it gives up its surface, since surfaces belong to
      // top-level windows.
      wd->owner = nullptr;
      np->children.insert(np->children.begin(), wd);
      wd->surface.reset();
    } else {
      T().topLevels.insert(T().topLevels.begin(), wd);
      int w = std::min<int>(wd->rect.right - wd->rect.left, kMaxSurfaceSide);
      int h = std::min<int>(wd->rect.bottom - wd->rect.top, kMaxSurfaceSide);
      // A window that turns top-level needs a surface of its own, capped per side as in
      // CreateWindowEx.
      wd->surface = std::make_shared<winplat::Surface>(w, h);
    }
    // Visibility is judged under the new parent, so a window moved below a hidden one is not
    // invalidated.
    if (VisibleChainLocked(wd)) InvalidateLocked(wd, Region(ClientRectOf(wd)), true, Children::All);
  }
  return old;
}

// GA_PARENT ignores owners and gives the desktop for a top-level window. GA_ROOTOWNER climbs the
// parents first and then the owners, so a control in an owned dialog leads to the dialog's owner.
HWND GetAncestor(HWND hwnd, UINT flags) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return wd->parent ? wd->parent->hwnd : GetDesktopWindow();
    case GA_ROOT:
      return TopLevelOf(wd)->hwnd;
    case GA_ROOTOWNER: {
      WindowData* w = TopLevelOf(wd);
      while (w->owner) w = w->owner;
      return w->hwnd;
    }
    default:
      return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Guard g(Lock());
  // The desktop has no record, so its first child is answered here; other commands on it find no
  // window and return null.
  if (IsDesktop(hwnd) && cmd == GW_CHILD)
    return T().topLevels.empty() ? nullptr : T().topLevels.front()->hwnd;
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return nullptr;
  if (cmd == GW_CHILD) return wd->children.empty() ? nullptr : wd->children.front()->hwnd;
  if (cmd == GW_OWNER) return wd->owner ? wd->owner->hwnd : nullptr;
  auto& list = SiblingsLocked(wd);
  size_t i = IndexInSiblingsLocked(wd);
  switch (cmd) {
    case GW_HWNDFIRST:
      return list.front()->hwnd;
    case GW_HWNDLAST:
      return list.back()->hwnd;
    case GW_HWNDNEXT:
      // The next window is the one below in z-order: for the list A, B, C and the window B this
      // gives C, and GW_HWNDPREV gives A.
      return i + 1 < list.size() ? list[i + 1]->hwnd : nullptr;
    case GW_HWNDPREV:
      return i > 0 && i < list.size() ? list[i - 1]->hwnd : nullptr;
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND parent) {
  if (!parent) parent = GetDesktopWindow();
  return GetWindow(parent, GW_CHILD);
}

// Starts at the parent, so a window is not its own child, whereas InSubtree counts the root as
// inside.
BOOL IsChild(HWND parent, HWND hwnd) {
  Guard g(Lock());
  WindowData* p = FindLocked(parent);
  WindowData* wd = FindLocked(hwnd);
  if (!p || !wd) return FALSE;
  for (WindowData* w = wd->parent; w; w = w->parent)
    if (w == p) return TRUE;
  return FALSE;
}

// Searches direct children only. If two share an id, the one higher in z-order wins.
HWND GetDlgItem(HWND parent, int id) {
  Guard g(Lock());
  WindowData* p = FindLocked(parent);
  if (!p) return nullptr;
  for (WindowData* child : p->children)
    if (child->id == id) return child->hwnd;
  return nullptr;
}

// A top-level window has no control id and gives 0.
int GetDlgCtrlID(HWND hwnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  return wd && wd->parent ? static_cast<int>(wd->id) : 0;
}

namespace {
// Goes depth first: a child is followed by its own descendants before its next sibling.
void CollectDescendants(WindowData* wd, std::vector<HWND>& out) {
  for (WindowData* child : wd->children) {
    out.push_back(child->hwnd);
    CollectDescendants(child, out);
  }
}
}  // namespace

// Takes a snapshot of the handles and then calls back without holding the lock, so the callback
// may create or destroy windows. Windows created meanwhile are not visited. The result is TRUE
// even when the callback stops the walk.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM param) {
  if (!fn) return FALSE;
  std::vector<HWND> list;
  {
    Guard g(Lock());
    if (!parent || IsDesktop(parent)) {
      // As on Windows, the desktop's children are the top-level windows only.
      for (WindowData* top : T().topLevels) list.push_back(top->hwnd);
    } else {
      WindowData* p = FindLocked(parent);
      if (!p) return FALSE;
      CollectDescendants(p, list);
    }
  }
  // An earlier callback may have destroyed a window later in the list, so each handle is tested
  // just before its turn.
  for (HWND h : list)
    if (IsWindow(h) && !fn(h, param)) break;
  return TRUE;
}

// Works on a snapshot in the same way as EnumChildWindows, from the frontmost top-level window to
// the last.
BOOL EnumWindows(WNDENUMPROC fn, LPARAM param) {
  if (!fn) return FALSE;
  std::vector<HWND> list;
  {
    Guard g(Lock());
    for (WindowData* top : T().topLevels) list.push_back(top->hwnd);
  }
  for (HWND h : list)
    if (IsWindow(h) && !fn(h, param)) break;
  return TRUE;
}

// A null argument matches everything, and the frontmost match wins. The class is found regardless
// of letter case, while the title has to match exactly. Titles are read from the records without
// sending WM_GETTEXT.
HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  Guard g(Lock());
  WindowClass* cls = className ? FindClassLocked(className) : nullptr;
  if (className && !cls) return nullptr;
  for (WindowData* top : T().topLevels) {
    if (cls && top->cls != cls) continue;
    if (windowName && top->text != windowName) continue;
    return top->hwnd;
  }
  return nullptr;
}

// ---- state
// ---------------------------------------------------------------------------------------

BOOL IsWindowVisible(HWND hwnd) {
  if (IsDesktop(hwnd)) return TRUE;
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  return wd && VisibleChainLocked(wd) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  if (IsDesktop(hwnd)) return TRUE;
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  // Reads the window's own bit only, so a child of a disabled window can still report that it is
  // enabled.
  return wd && !(wd->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns whether the window was disabled before the call, not whether the call succeeded.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return FALSE;
    wasDisabled = (wd->style & WS_DISABLED) != 0;
    // Nothing changes, so no message is sent. Enabling an enabled window compares false with false
    // and returns FALSE here.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable)
      wd->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
      wd->style |= WS_DISABLED;
  }
  // On disabling, the window loses the focus and then gets WM_CANCELMODE, where the default
  // procedure releases the capture. WM_ENABLE comes last.
  if (!enable) {
    if (GetFocus() == hwnd) SetFocus(nullptr);
    SendMessage(hwnd, WM_CANCELMODE, 0, 0);
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Returns whether the window was visible before. It works in steps: note what has to change,
// announce it, set the state bits, let SetWindowPos apply the geometry and visibility, then
// activate.
BOOL ShowWindow(HWND hwnd, int cmd) {
  bool wasVisible, child, noActivate, maximize = false, restore = false, minimize = false;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return FALSE;
    wasVisible = (wd->style & WS_VISIBLE) != 0;
    child = wd->parent != nullptr;
    noActivate = (wd->exStyle & WS_EX_NOACTIVATE) != 0;
    switch (cmd) {
      case SW_SHOWMAXIMIZED:
        // Requested only if the window is not maximized already. A second maximize would otherwise
        // save the maximized rectangle as the one to restore.
        maximize = !(wd->style & WS_MAXIMIZE);
        break;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE:
        minimize = !(wd->style & WS_MINIMIZE);
        break;
      case SW_RESTORE:
      case SW_SHOWNORMAL:
        restore = (wd->style & (WS_MAXIMIZE | WS_MINIMIZE)) != 0;
        break;
      default:
        break;
    }
  }
  bool show = cmd != SW_HIDE;
  // Sent before the change, and only when the visibility will really differ.
  if (show != wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  int x = 0, y = 0, cx = 0, cy = 0;
  if (maximize || restore) {
    Guard g(Lock());
    // Looked up again because the WM_SHOWWINDOW handler may have destroyed the window.
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return wasVisible ? TRUE : FALSE;
    RECT target;
    if (maximize) {
      wd->restore = wd->rect;
      // A child fills its parent's client area; a top-level window fills the work area of its
      // monitor.
      target = child ? ClientRectOf(wd->parent) : MonitorWorkAreaForRectLocked(wd->rect);
      wd->style |= WS_MAXIMIZE;
      wd->style &= ~static_cast<DWORD>(WS_MINIMIZE);
    } else {
      // Minimizing sets a style bit and leaves the rectangle alone, so a window that was only
      // minimized restores to the rectangle it already has.
      target = (wd->style & WS_MAXIMIZE) ? wd->restore : wd->rect;
      wd->style &= ~static_cast<DWORD>(WS_MAXIMIZE | WS_MINIMIZE);
    }
    x = target.left;
    y = target.top;
    cx = target.right - target.left;
    cy = target.bottom - target.top;
  } else {
    // Without a new rectangle the zero coordinates are placeholders, and these flags keep them
    // from being applied.
    flags |= SWP_NOMOVE | SWP_NOSIZE;
  }
  if (minimize) {
    Guard g(Lock());
    if (WindowData* wd = FindLocked(hwnd)) wd->style |= WS_MINIMIZE;
  }
  if (show != wasVisible || maximize || restore) SetWindowPos(hwnd, nullptr, x, y, cx, cy, flags);
  // Activation is decided here alone, since the flags above carry SWP_NOACTIVATE. Children,
  // WS_EX_NOACTIVATE windows, the non-activating commands and a window just minimized are left
  // out.
  bool activates = show && !child && !noActivate && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE &&
                   cmd != SW_SHOWMINNOACTIVE && !minimize;
  if (activates && IsWindow(hwnd)) winplat::detail::ActivateTopLevel(hwnd);
  return wasVisible ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  return wd && (wd->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  return wd && (wd->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

LONG GetWindowLong(HWND hwnd, int index) {
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  // Styles pass through DWORD so that a value with the top bit set, such as WS_POPUP (0x80000000),
  // is not sign-extended to 64 bits. Other values keep their sign.
  if (index == GWL_STYLE || index == GWL_EXSTYLE)
    return static_cast<LONG>(
        SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWL_STYLE:
      // Sign-extended from 32 bits, so the result agrees with GetWindowLong: a style with WS_POPUP
      // reads as negative in both.
      return static_cast<LONG_PTR>(static_cast<LONG>(wd->style));
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(static_cast<LONG>(wd->exStyle));
    case GWLP_ID:
      return wd->id;
    case GWLP_USERDATA:
      return wd->userData;
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(wd->proc.load());
    case GWLP_HWNDPARENT:
      // A child reports its parent; a top-level window reports its owner, if it has one.
      return reinterpret_cast<LONG_PTR>(wd->parent ? wd->parent->hwnd
                                                   : (wd->owner ? wd->owner->hwnd : nullptr));
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  // Styles take their own path because two messages surround the change, and the lock has to be
  // released for both.
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    STYLESTRUCT ss{};
    {
      Guard g(Lock());
      WindowData* wd = FindLocked(hwnd);
      if (!wd) return 0;
      ss.styleOld = index == GWL_STYLE ? wd->style : wd->exStyle;
    }
    ss.styleNew = static_cast<DWORD>(value);
    // The handler gets a pointer to ss and may alter styleNew; the edited value is what is stored
    // below.
    SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    bool visibilityChanged = false;
    {
      Guard g(Lock());
      WindowData* wd = FindLocked(hwnd);
      if (!wd) return 0;
      if (index == GWL_STYLE) {
        // Visibility is compared along the whole parent chain. Switching WS_VISIBLE under a hidden
        // parent changes nothing on screen and so causes no repainting.
        bool wasVisible = VisibleChainLocked(wd);
        wd->style = ss.styleNew;
        visibilityChanged = wasVisible != VisibleChainLocked(wd);
        if (visibilityChanged && wasVisible) {
          // A window that has just been hidden must not be asked to paint, so its pending updates
          // go, and the parent repaints the area it covered.
          DiscardUpdatesLocked(wd);
          if (wd->parent) InvalidateUncoveredLocked(wd->parent, wd->rect, wd);
        }
        if (visibilityChanged && !wasVisible)
          InvalidateLocked(wd, Region(ClientRectOf(wd)), true, Children::All);
      } else {
        wd->exStyle = ss.styleNew;
      }
    }
    SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    return static_cast<LONG_PTR>(static_cast<LONG>(ss.styleOld));
  }
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_ID:
      old = wd->id;
      wd->id = value;
      break;
    case GWLP_USERDATA:
      old = wd->userData;
      wd->userData = value;
      break;
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(wd->proc.load());
      // A null procedure is ignored, so the window keeps a callable one; the current procedure is
      // returned all the same.
      if (value) wd->proc = reinterpret_cast<WNDPROC>(value);
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      break;
  }
  return old;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  // The desktop passes IsWindow but has no text to set, so it is excluded separately.
  if (!IsWindow(hwnd) || IsDesktop(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                      : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated before the lookup, so the buffer holds an empty string even when the window does
  // not exist.
  buffer[0] = '\0';
  std::shared_ptr<WindowData> wd = FindShared(hwnd);
  if (!wd) return 0;
  // On its own thread the window is asked by message, so a procedure that supplies its own text is
  // respected.
  if (wd->queue->threadId == CurrentThreadId())
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
  // Another thread's window: its text is read without a message, as Windows does for windows
  // of other processes.
  Guard g(Lock());
  int n = std::min<int>(static_cast<int>(wd->text.size()), size - 1);
  memcpy(buffer, wd->text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

// Chooses between a message and the stored text as GetWindowText does, so the length matches the
// source the text comes from.
int GetWindowTextLength(HWND hwnd) {
  std::shared_ptr<WindowData> wd = FindShared(hwnd);
  if (!wd) return 0;
  if (wd->queue->threadId == CurrentThreadId())
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
  Guard g(Lock());
  return static_cast<int>(wd->text.size());
}

// A second call with the same name replaces the value. The window does not own the handle, and
// nothing here closes it when the window is destroyed.
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE value) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd || !name) return FALSE;
  wd->props[name] = value;
  return TRUE;
}

// Null can mean that the name is missing or that null was stored under it.
HANDLE GetProp(HWND hwnd, LPCSTR name) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd || !name) return nullptr;
  auto it = wd->props.find(name);
  return it == wd->props.end() ? nullptr : it->second;
}

// Returns the stored handle so the caller can release what it refers to.
HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd || !name) return nullptr;
  auto it = wd->props.find(name);
  if (it == wd->props.end()) return nullptr;
  HANDLE value = it->second;
  wd->props.erase(it);
  return value;
}

// ---- geometry
// ------------------------------------------------------------------------------------

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  Guard g(Lock());
  if (IsDesktop(hwnd)) {
    *rect = PrimaryMonitorRectLocked();
    return TRUE;
  }
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return FALSE;
  *rect = ScreenRectLocked(wd);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  Guard g(Lock());
  if (IsDesktop(hwnd)) {
    RECT p = PrimaryMonitorRectLocked();
    *rect = RECT{0, 0, p.right - p.left, p.bottom - p.top};
    return TRUE;
  }
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return FALSE;
  *rect = ClientRectOf(wd);
  return TRUE;
}

namespace {
// Expects the lock to be held. Null stands for the screen with origin (0, 0), while the desktop
// starts at the primary monitor's corner. MapWindowPoints uses both; ClientToScreen and
// ScreenToClient refuse null beforehand.
bool OriginOf(HWND hwnd, POINT* origin) {
  if (!hwnd || IsDesktop(hwnd)) {
    *origin = POINT{0, 0};
    if (IsDesktop(hwnd)) {
      RECT p = PrimaryMonitorRectLocked();
      *origin = POINT{p.left, p.top};
    }
    return true;
  }
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return false;
  *origin = ScreenOriginLocked(wd);
  return true;
}
}  // namespace

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  Guard g(Lock());
  POINT o;
  if (!hwnd || !OriginOf(hwnd, &o)) return FALSE;
  // The addition saturates, so an extreme coordinate stays at the limit instead of wrapping to the
  // other side.
  point->x = SatAdd(point->x, o.x);
  point->y = SatAdd(point->y, o.y);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  if (!point) return FALSE;
  Guard g(Lock());
  POINT o;
  if (!hwnd || !OriginOf(hwnd, &o)) return FALSE;
  point->x = SatSub(point->x, o.x);
  point->y = SatSub(point->y, o.y);
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  Guard g(Lock());
  POINT a, b;
  // Both origins are found before a point is touched, so a failed call leaves the array unchanged.
  if (!OriginOf(from, &a) || !OriginOf(to, &b)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // From a window at (110, 70) to one at (100, 50) the offset is (10, 20), and the point (1, 2)
  // becomes (11, 22).
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x = SatAdd(points[i].x, dx);
    points[i].y = SatAdd(points[i].y, dy);
  }
  // Packs the low 16 bits of each offset. A null array is allowed and yields just this value.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// Lets the window adjust the request, works out what really changes, applies it in one step under
// the lock, and reports the outcome. The flags are rewritten on the way so that
// WM_WINDOWPOSCHANGED describes actual changes and not the request.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (IsDesktop(hwnd)) return FALSE;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  if (!(flags & SWP_NOSENDCHANGING))
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  // The WM_WINDOWPOSCHANGING handler may have edited the structure, so from here on its fields
  // count and not the arguments.
  flags = pos.flags;
  bool becameVisible = false, activates = false;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    // That handler may also have destroyed the window.
    if (!wd) return FALSE;
    RECT old = wd->rect;
    bool wasVisible = VisibleChainLocked(wd);
    RECT now = old;
    // Bad positions and sizes are held within the window range rather than refused.
    if (!(flags & SWP_NOMOVE)) {
      const int x = ClampCoordinate(pos.x), y = ClampCoordinate(pos.y);
      // A move keeps the old width and height; the size step below then measures from the new
      // corner. Moving (10, 10, 110, 60) to (50, 50) with size 200 by 80 gives (50, 50, 250, 130).
      now = RECT{x, y, x + (old.right - old.left), y + (old.bottom - old.top)};
    }
    if (!(flags & SWP_NOSIZE)) {
      now.right = now.left + ClampExtent(pos.cx);
      now.bottom = now.top + ClampExtent(pos.cy);
    }
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = (now.right - now.left) != (old.right - old.left) ||
                 (now.bottom - now.top) != (old.bottom - old.top);
    // A move to the same place is reported as no move, so the default procedure sends no WM_MOVE
    // for it. The size is treated alike.
    if (!moved) flags |= SWP_NOMOVE;
    if (!sized) flags |= SWP_NOSIZE;
    bool reordered = false;
    if (!(flags & SWP_NOZORDER)) {
      size_t before = IndexInSiblingsLocked(wd);
      // The topmost bit can change without the index changing, for example when the window is
      // alone in its list; that counts as a reorder too.
      DWORD exBefore = wd->exStyle;
      LinkLocked(wd, pos.hwndInsertAfter);
      reordered = IndexInSiblingsLocked(wd) != before || wd->exStyle != exBefore;
      if (!reordered) flags |= SWP_NOZORDER;
    }
    // Showing a visible window or hiding a hidden one is no change, and the flag is cleared below.
    bool showing = (flags & SWP_SHOWWINDOW) && !(wd->style & WS_VISIBLE);
    bool hiding = (flags & SWP_HIDEWINDOW) && (wd->style & WS_VISIBLE);
    if (!(flags & SWP_SHOWWINDOW) || !showing) flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    if (!(flags & SWP_HIDEWINDOW) || !hiding) flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
    // With nothing changed the call succeeds without WM_WINDOWPOSCHANGED and without repainting.
    // SWP_FRAMECHANGED forces the full path.
    if (!moved && !sized && !reordered && !showing && !hiding && !(flags & SWP_FRAMECHANGED))
      return TRUE;
    wd->rect = now;
    if (showing) wd->style |= WS_VISIBLE;
    if (hiding) wd->style &= ~static_cast<DWORD>(WS_VISIBLE);
    // The function is given only the window, so the new rectangle is stored before it is called.
    if (sized) ResizeSurfaceLocked(wd);
    bool isVisible = VisibleChainLocked(wd);
    if (wasVisible && !isVisible) DiscardUpdatesLocked(wd);
    if (!(flags & SWP_NOREDRAW)) {
      // The parent repaints what the old rectangle covered. The window is passed along only while
      // it is still visible; after hiding there is nothing left in front of that area.
      if (wd->parent && wasVisible && (moved || sized || hiding))
        InvalidateUncoveredLocked(wd->parent, old, isVisible ? wd : nullptr);
      if (isVisible && (moved || sized || showing || reordered || (flags & SWP_FRAMECHANGED))) {
        // A top-level window that only moves keeps its own pixels.
        if (wd->parent || sized || showing || (flags & SWP_FRAMECHANGED))
          InvalidateLocked(wd, Region(ClientRectOf(wd)), true, Children::All);
      }
    }
    becameVisible = showing && isVisible;
    // Only a top-level window that goes from hidden to shown is activated. Raising or moving one
    // that is already visible does not activate it.
    activates =
        showing && !wd->parent && !(flags & SWP_NOACTIVATE) && !(wd->exStyle & WS_EX_NOACTIVATE);
    // The structure now holds the rectangle after clamping, which the WM_MOVE and WM_SIZE messages
    // of the default procedure are built from.
    pos.x = now.left;
    pos.y = now.top;
    pos.cx = now.right - now.left;
    pos.cy = now.bottom - now.top;
    pos.flags = flags;
  }
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // Comes after WM_WINDOWPOSCHANGED, so the window knows its final place and size before it is
  // activated.
  if (activates && becameVisible) ActivateTopLevel(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  // Changes the z-order only. No show flag is passed, so SetWindowPos does not activate the
  // window.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

// The deepest enabled, visible, non-transparent window under `pt` (in wd's parent's client
// coordinates), searching children by z-order; null when the point falls through.
WindowData* SearchLocked(WindowData* wd, POINT pt) {
  // Moves the point into wd's own client coordinates, in which its children's rects are stored:
  // (110, 70) in a window at (100, 50) becomes (10, 20).
  POINT inside{pt.x - wd->rect.left, pt.y - wd->rect.top};
  for (WindowData* child : wd->children) {
    // Hidden and disabled children are passed over with their subtrees, so the point goes to a
    // sibling beneath or to the parent.
    if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED)) continue;
    if (!::PtInRect(&child->rect, inside)) continue;
    // A child that contains the point may still give null if it is transparent; the loop then
    // tries the siblings below it.
    if (WindowData* hit = SearchLocked(child, inside)) return hit;
  }
  return IsTransparentLocked(wd) ? nullptr : wd;
}

}  // namespace

namespace winplat::detail {

// The window that input at a screen point goes to, and whether it is a disabled top-level
// window (whose input is dropped, as under a modal dialog). Lock() held.
WindowData* HitTestLocked(POINT screen, bool* disabledTopLevel) {
  if (disabledTopLevel) *disabledTopLevel = false;
  for (WindowData* top : T().topLevels) {
    if (!(top->style & WS_VISIBLE) || !::PtInRect(&top->rect, screen)) continue;
    // A caller that passes the flag gets the disabled window and stops there. A caller that passes
    // null, such as WindowFromPoint, looks through it to the windows behind.
    if (top->style & WS_DISABLED) {
      if (disabledTopLevel) {
        *disabledTopLevel = true;
        return top;
      }
      continue;
    }
    if (WindowData* hit = SearchLocked(top, screen)) return hit;
  }
  return nullptr;
}

}  // namespace winplat::detail

HWND WindowFromPoint(POINT screenPoint) {
  Guard g(Lock());
  WindowData* hit = HitTestLocked(screenPoint, nullptr);
  return hit ? hit->hwnd : nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL);
}

// Looks at direct children only and, unlike WindowFromPoint, does not descend. A point outside the
// parent's client area gives null; a point inside that meets no child gives the parent itself.
HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags) {
  Guard g(Lock());
  if (IsDesktop(parent)) {
    RECT p = PrimaryMonitorRectLocked();
    // The desktop's client area starts at the primary monitor's corner, while the rects of
    // top-level windows are in screen coordinates.
    POINT screen{SatAdd(clientPoint.x, p.left), SatAdd(clientPoint.y, p.top)};
    for (WindowData* top : T().topLevels) {
      if ((flags & CWP_SKIPINVISIBLE) && !(top->style & WS_VISIBLE)) continue;
      if ((flags & CWP_SKIPDISABLED) && (top->style & WS_DISABLED)) continue;
      if (::PtInRect(&top->rect, screen)) return top->hwnd;
    }
    return parent;
  }
  WindowData* p = FindLocked(parent);
  if (!p) return nullptr;
  RECT client = ClientRectOf(p);
  if (!::PtInRect(&client, clientPoint)) return nullptr;
  for (WindowData* child : p->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !(child->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (child->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && IsTransparentLocked(child)) continue;
    if (::PtInRect(&child->rect, clientPoint)) return child->hwnd;
  }
  return parent;
}

// ---- window procedures
// ---------------------------------------------------------------------------

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!proc) return DefWindowProc(hwnd, msg, wParam, lParam);
  return proc(hwnd, msg, wParam, lParam);
}

// Handles the messages that keep a window working and answers 0 to the rest. Several of them climb
// to the parent, and others turn one message into further ones, so a procedure that swallows a
// message also stops what would have followed from it.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
      // A zero here would make CreateWindowEx give the window up.
      return TRUE;
    case WM_PAINT:
      DefaultPaint(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      HBRUSH brush = nullptr;
      {
        Guard g(Lock());
        WindowData* wd = FindLocked(hwnd);
        if (wd && wd->cls) brush = wd->cls->background;
      }
      // The brush is used after the lock is released. Without a class brush the answer is 0, which
      // tells the sender that nothing was erased.
      return brush ? FillWithBrush(hwnd, reinterpret_cast<HDC>(wParam), brush) : 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!pos) return 0;
      // After creation WM_MOVE and WM_SIZE come from here. A procedure that handles
      // WM_WINDOWPOSCHANGED without passing it on does not receive them.
      if (!(pos->flags & SWP_NOMOVE)) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(pos->x, pos->y));
      if (!(pos->flags & SWP_NOSIZE))
        SendMessage(hwnd, WM_SIZE, IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                    MAKELPARAM(pos->cx, pos->cy));
      return 0;
    }
    case WM_SETCURSOR: {
      HWND parent = nullptr;
      HCURSOR cursor = nullptr;
      {
        Guard g(Lock());
        WindowData* wd = FindLocked(hwnd);
        if (!wd) return FALSE;
        if (wd->parent) parent = wd->parent->hwnd;
        if (wd->cls) cursor = wd->cls->cursor;
      }
      // The parent is asked first, and a nonzero answer ends the matter. Only then does the window
      // use its own class cursor, and only for a hit in the client area.
      if (parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (static_cast<short>(LOWORD(lParam)) == HTCLIENT && cursor) {
        SetCursor(cursor);
        return TRUE;
      }
      return FALSE;
    }
    case WM_MOUSEACTIVATE: {
      HWND parent = GetAncestor(hwnd, GA_PARENT);
      if (parent && !IsDesktop(parent)) {
        // The parent may decide on activation. A zero answer counts as no decision, and the window
        // is then activated.
        LRESULT r = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU: {
      HWND parent = GetAncestor(hwnd, GA_PARENT);
      // Passed upwards until a procedure keeps it or the top-level window is reached. GetAncestor
      // gives the desktop there, hence the IsDesktop test.
      if (parent && !IsDesktop(parent)) return SendMessage(parent, msg, wParam, lParam);
      return 0;
    }
    case WM_RBUTTONUP: {
      // The message holds client coordinates and WM_CONTEXTMENU carries screen coordinates, so the
      // point is converted first. The macros keep the sign of points left of or above the window.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_NCHITTEST: {
      RECT r;
      if (!GetWindowRect(hwnd, &r)) return HTNOWHERE;
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // lParam is in screen coordinates here. With no separate frame, a point inside the window
      // rectangle is in the client area.
      return ::PtInRect(&r, p) ? HTCLIENT : HTNOWHERE;
    }
    case WM_CANCELMODE:
      // A capture held by another window is left alone.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_ACTIVATE: {
      // The focus comes into the activated window unless it is already inside it.
      if (LOWORD(wParam) == WA_INACTIVE || IsIconic(hwnd)) return 0;
      HWND focus = GetFocus();
      // IsChild is false for a null focus, so a window activated while nothing has the focus
      // receives it.
      if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
      return 0;
    }
    // Stores the text and nothing more. A control that shows its text has to repaint itself, as
    // StaticWndProc does.
    case WM_SETTEXT: {
      Guard g(Lock());
      WindowData* wd = FindLocked(hwnd);
      if (!wd) return FALSE;
      wd->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      int size = static_cast<int>(wParam);
      if (!buffer || size <= 0) return 0;
      Guard g(Lock());
      WindowData* wd = FindLocked(hwnd);
      if (!wd) {
        buffer[0] = '\0';
        return 0;
      }
      // One byte is kept for the terminator: the text "Hello" with a size of 4 yields "Hel" and
      // returns 3.
      int n = std::min<int>(static_cast<int>(wd->text.size()), size - 1);
      memcpy(buffer, wd->text.data(), static_cast<size_t>(n));
      buffer[n] = '\0';
      return n;
    }
    case WM_GETTEXTLENGTH: {
      Guard g(Lock());
      WindowData* wd = FindLocked(hwnd);
      return wd ? static_cast<LRESULT>(wd->text.size()) : 0;
    }
    case WM_SETFONT: {
      {
        Guard g(Lock());
        WindowData* wd = FindLocked(hwnd);
        if (!wd) return 0;
        // Only the handle is stored; the caller still owns the font.
        wd->font = wParam;
      }
      // The caller asks for the repaint through the low word of lParam.
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: {
      Guard g(Lock());
      WindowData* wd = FindLocked(hwnd);
      return wd ? static_cast<LRESULT>(wd->font) : 0;
    }
    default:
      return 0;
  }
}

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // On Windows a system colour index plus one may be passed as a brush. COLOR_3DFACE is 15,
    // hence 16.
    case WM_ERASEBKGND:
      // The dialog face colour, COLOR_3DFACE, as Windows paints dialogs.
      return FillWithBrush(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<HBRUSH>(16));
    case WM_CLOSE:
      // Closing a dialog acts like pressing Cancel, and the dialog's own code decides whether it
      // ends. The control handle is null if there is no IDCANCEL button, and the command is sent
      // all the same.
      SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case WM_INITDIALOG:
      return TRUE;
    case WM_GETDLGCODE:
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

namespace winplat::detail {

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCHITTEST: {
      Guard g(Lock());
      WindowData* wd = FindLocked(hwnd);
      // A static control that does not report clicks lets the mouse through to what lies beneath
      // it, in agreement with IsTransparentLocked.
      if (wd && !(wd->style & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    }
    case STM_SETIMAGE:
    case STM_SETICON: {
      // STM_SETICON carries the icon in wParam and implies its type, while STM_SETIMAGE has the
      // type in wParam and the handle in lParam.
      WPARAM type = msg == STM_SETICON ? IMAGE_ICON : wParam;
      HANDLE image =
          msg == STM_SETICON ? reinterpret_cast<HANDLE>(wParam) : reinterpret_cast<HANDLE>(lParam);
      // The type indexes wd->images, so it is checked first. WPARAM is unsigned, so a negative
      // value passed by mistake is very large and is refused too.
      if (type > IMAGE_CURSOR) return 0;
      HANDLE old;
      {
        Guard g(Lock());
        WindowData* wd = FindLocked(hwnd);
        if (!wd) return 0;
        old = wd->images[type];
        wd->images[type] = image;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      // The previous image goes back to the caller, who has to release it; nothing is freed here.
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON: {
      WPARAM type = msg == STM_GETICON ? IMAGE_ICON : wParam;
      if (type > IMAGE_CURSOR) return 0;
      Guard g(Lock());
      WindowData* wd = FindLocked(hwnd);
      return wd ? reinterpret_cast<LRESULT>(wd->images[type]) : 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_ENABLE: {
      HWND parent = nullptr;
      int id = 0;
      {
        Guard g(Lock());
        WindowData* wd = FindLocked(hwnd);
        // Without SS_NOTIFY or without a parent no handle is set, and the message ends with 0 and
        // no notification.
        if (wd && (wd->style & SS_NOTIFY) && wd->parent) {
          parent = wd->parent->hwnd;
          id = static_cast<int>(wd->id);
        }
      }
      if (parent) {
        // WM_ENABLE is split by wParam: nonzero reports STN_ENABLE, zero reports STN_DISABLE.
        WORD code = msg == WM_LBUTTONDOWN     ? STN_CLICKED
                    : msg == WM_LBUTTONDBLCLK ? STN_DBLCLK
                    : wParam                  ? STN_ENABLE
                                              : STN_DISABLE;
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
      }
      return 0;
    }
    case WM_SETTEXT: {
      // The default procedure stores the text first, so the repaint requested afterwards draws the
      // new one.
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_PAINT:
      PaintStatic(hwnd);
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace winplat::detail
