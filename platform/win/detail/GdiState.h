// The GDI stand-in's own state: the handle tables, GDI objects and device contexts. Private to the
// GDI sources (Gdi*.cpp, DeviceContext.cpp, SurfaceDC.cpp).
//
// Handles are numbers from one counter (never reused, never in the system-colour brush range),
// looked up in the tables; a stale or foreign handle is simply not found.
//
//   DeviceContext* dc = FindDc(hdc);               // null: refuse the call
//   test::DrawOp op = dc->MakeOp("FillRect", rect);
//   if (Surface* s = dc->Target()) {
//     std::lock_guard<std::recursive_mutex> hold(s->Lock());
//     FillSurface(*s, dc->clip, dc->ToSurface(rect), ToPixel(color));
//   }
//   dc->Record(op);
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/Region.h"
#include "platform/win/Surface.h"
#include "platform/win/detail/DrawLog.h"
#include "platform/win/detail/TextRender.h"

namespace winplat::detail {

// Mapped coordinates (device and surface) are held within +-kGdiLimit: far beyond any surface
// (a bitmap has at most 32767 pixels a side), near enough to zero that sums of a few of them
// cannot overflow. What lies beyond is off every surface anyway, so holding it there changes no
// pixel. Arithmetic on the coordinates a caller hands in is done in 64 bits and then held.
constexpr int64_t kGdiLimit = int64_t{1} << 28;
constexpr LONG GdiClamp(int64_t v) {
  return static_cast<LONG>(v > kGdiLimit ? kGdiLimit : (v < -kGdiLimit ? -kGdiLimit : v));
}
constexpr RECT GdiRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return RECT{GdiClamp(left), GdiClamp(top), GdiClamp(right), GdiClamp(bottom)};
}

enum class ObjKind { Pen, Brush, Font, Bitmap, Region };

struct GdiObject {
  ObjKind kind = ObjKind::Pen;
  bool stock = false;
  uintptr_t handle = 0;
  // How many DC states (current or saved) hold the object; it cannot be deleted while > 0.
  std::atomic<int> selectCount{0};
  // Bitmaps: the DC they are selected into (a bitmap goes into one DC at a time).
  std::atomic<uintptr_t> ownerDc{0};

  int penStyle = PS_SOLID;
  int penWidth = 1;
  COLORREF color = 0;  // pens and brushes
  bool brushNull = false;
  LOGFONTA logFont{};
  std::shared_ptr<const TextFont> font;
  std::shared_ptr<Surface> surface;  // bitmaps
  bool dib = false;
  int bitsPixel = 32;
  Region region;  // regions; guarded by Tables::lock
};

// A DC state's hold on a selected object: counts itself in the object's selectCount.
class SelRef {
 public:
  SelRef() = default;
  explicit SelRef(std::shared_ptr<GdiObject> object) : m_Object(std::move(object)) { Hold(); }
  SelRef(const SelRef& other) : m_Object(other.m_Object) { Hold(); }
  SelRef& operator=(const SelRef& other) {
    if (this != &other) {
      Release();
      m_Object = other.m_Object;
      Hold();
    }
    return *this;
  }
  ~SelRef() { Release(); }

  GdiObject* get() const { return m_Object.get(); }
  GdiObject* operator->() const { return m_Object.get(); }
  explicit operator bool() const { return m_Object != nullptr; }
  HGDIOBJ Handle() const {
    return m_Object ? reinterpret_cast<HGDIOBJ>(m_Object->handle) : nullptr;
  }

 private:
  void Hold() {
    if (m_Object) m_Object->selectCount.fetch_add(1);
  }
  void Release() {
    if (!m_Object) return;
    if (m_Object->selectCount.fetch_sub(1) == 1) m_Object->ownerDc = 0;
    m_Object.reset();
  }

  std::shared_ptr<GdiObject> m_Object;
};

// What SaveDC saves and RestoreDC brings back.
struct DcState {
  SelRef pen;
  SelRef brush;
  SelRef font;
  SelRef bitmap;  // memory DCs only
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  int stretchMode = BLACKONWHITE;
  POINT viewportOrg{0, 0};
  POINT windowOrg{0, 0};
  POINT position{0, 0};
  bool hasClipRgn = false;
  Region clipRgn;  // device coordinates, as set; the effective clip also keeps to the base clip
};

struct DeviceContext {
  uintptr_t handle = 0;
  bool memory = false;
  Surface* surface = nullptr;  // a window DC's target, not owned; memory DCs use their bitmap's
  POINT origin{0, 0};          // surface position of device (0, 0)
  Region baseClip;             // surface coordinates
  SIZE deviceSize{0, 0};
  DcState state;
  std::vector<DcState> saved;
  Region clip;  // the effective clip, surface coordinates: baseClip within the clip region
  DrawLog ops;

  Surface* Target() const {
    return memory ? (state.bitmap ? state.bitmap->surface.get() : nullptr) : surface;
  }
  // A memory DC's base clip follows its bitmap. Then the effective clip is rebuilt.
  void UpdateClip();

  // Logical to device and back are translations; every result is held within +-kGdiLimit.
  int64_t DeviceShiftX() const { return int64_t{state.viewportOrg.x} - state.windowOrg.x; }
  int64_t DeviceShiftY() const { return int64_t{state.viewportOrg.y} - state.windowOrg.y; }
  POINT ToDevice(POINT logical) const {
    return POINT{GdiClamp(logical.x + DeviceShiftX()), GdiClamp(logical.y + DeviceShiftY())};
  }
  POINT ToLogical(POINT device) const {
    return POINT{GdiClamp(device.x - DeviceShiftX()), GdiClamp(device.y - DeviceShiftY())};
  }
  POINT ToSurface(POINT logical) const {
    return POINT{GdiClamp(logical.x + DeviceShiftX() + origin.x),
                 GdiClamp(logical.y + DeviceShiftY() + origin.y)};
  }
  RECT ToSurface(const RECT& logical) const {
    const int64_t dx = DeviceShiftX() + origin.x, dy = DeviceShiftY() + origin.y;
    return GdiRect(logical.left + dx, logical.top + dy, logical.right + dx, logical.bottom + dy);
  }
  RECT SurfaceToLogical(const RECT& s) const {
    const int64_t dx = DeviceShiftX() + origin.x, dy = DeviceShiftY() + origin.y;
    return GdiRect(s.left - dx, s.top - dy, s.right - dx, s.bottom - dy);
  }

  // A record of the operation with the DC's current state filled in.
  test::DrawOp MakeOp(const char* name, const RECT& logical) const;
  // Appends to the DC's record and to the target surface's log. The caller holds the target's
  // Lock() when there is a target.
  void Record(const test::DrawOp& op);
};

// 0x00BBGGRR <-> 0x00RRGGBB.
inline uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF FromPixel(uint32_t p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// Fills the rectangle (surface coordinates) inside `clip` (disjoint, within the surface).
// The caller holds the surface's Lock().
void FillSurface(Surface& surface, const Region& clip, const RECT& rect, uint32_t pixel);

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const Region& region);

// The tables. Lookups return null for unknown handles.
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
DeviceContext* FindDc(HDC dc);
std::shared_ptr<GdiObject> StockObject(int index);
// A new object, entered in the table; its handle is set.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object);
// A DC entered in the table, with the stock pen, brush and font selected (and, for a memory DC,
// the default bitmap).
HDC AddDc(std::unique_ptr<DeviceContext> dc);
// Frees a DC of either kind; FALSE for an unknown handle.
BOOL RemoveDc(HDC dc);
// Runs `fn` with the table lock held (for region contents).
template <typename Fn>
auto WithTableLock(Fn fn) -> decltype(fn());
std::mutex& TableLock();

template <typename Fn>
auto WithTableLock(Fn fn) -> decltype(fn()) {
  std::lock_guard<std::mutex> hold(TableLock());
  return fn();
}

// The screen size that screen-compatible memory DCs report (HORZRES/VERTRES).
SIZE DefaultDeviceSize();

// MFC's CDC::FillSolidRect and CDC::Draw3dRect, recorded under their own names.
void FillSolidRectOp(HDC dc, const RECT& rect, COLORREF color);
void Draw3dRectOp(HDC dc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);

// Drops the FromHandle wrappers kept for a deleted handle (GdiMfc.cpp).
void ForgetTemporaryWrapper(HGDIOBJ object);
void ForgetTemporaryDcWrapper(HDC dc);

}  // namespace winplat::detail
