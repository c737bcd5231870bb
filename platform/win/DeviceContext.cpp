// Device contexts: creation over surfaces and bitmaps, selection, attributes, coordinates,
// clipping and the record of operations.
#include <algorithm>
#include <utility>

#include "platform/win/GdiTestHooks.h"
#include "platform/win/detail/GdiState.h"

namespace winplat::detail {

// Rebuilds `clip`, which is in surface coordinates, from the base clip and the region set on the
// DC. It must run after each change of the selected bitmap, `state.clipRgn` or `state.hasClipRgn`,
// or drawing goes on with the old clip.
void DeviceContext::UpdateClip() {
  if (memory) {
    Surface* s = Target();
    origin = POINT{0, 0};
    // A memory DC's base clip follows its bitmap, so it is taken anew each time; without a surface
    // it is 0 x 0. Other DCs keep the base clip and origin they have.
    baseClip = Region(RECT{0, 0, s ? s->Width() : 0, s ? s->Height() : 0});
  }
  clip = baseClip;
  if (state.hasClipRgn) {
    // The shift is made on a copy because `state.clipRgn` stays in device coordinates; shifting it
    // in place would move it further at each call.
    Region own = state.clipRgn;
    own.Offset(origin.x, origin.y);
    clip.Intersect(own);
  }
}

// Takes a snapshot by value, so later changes to the DC or its objects do not alter an operation
// already recorded. Without a pen, brush or font, the matching fields keep the defaults of DrawOp.
test::DrawOp DeviceContext::MakeOp(const char* name, const RECT& logical) const {
  test::DrawOp op;
  op.name = name;
  op.dc = reinterpret_cast<HDC>(handle);
  op.rect = logical;
  op.surfaceRect = ToSurface(logical);
  op.textColor = state.textColor;
  op.bkColor = state.bkColor;
  op.bkMode = state.bkMode;
  op.textAlign = state.textAlign;
  if (state.font) {
    op.fontFace = state.font->logFont.lfFaceName;
    op.fontHeight = state.font->logFont.lfHeight;
    op.fontWeight = state.font->logFont.lfWeight;
  }
  if (state.pen) {
    op.penStyle = state.pen->penStyle;
    op.penWidth = state.pen->penWidth;
    op.penColor = state.pen->color;
  }
  if (state.brush) {
    op.brushNull = state.brush->brushNull;
    op.brushColor = state.brush->color;
  }
  op.stretchMode = state.stretchMode;
  return op;
}

// The operation goes into two records, the DC's own and its surface's. ClearDrawOps empties only
// the first.
void DeviceContext::Record(const test::DrawOp& op) {
  ops.Append(op);
  if (Surface* s = Target()) s->AppendDrawOp(op);
}

// `clip` and `rect` are in surface coordinates. The function takes no lock itself, so the caller
// holds the surface's Lock() around it.
void FillSurface(Surface& surface, const Region& clip, const RECT& rect, uint32_t pixel) {
  const RECT bounds{0, 0, surface.Width(), surface.Height()};
  RECT target;
  // Cutting to the surface first keeps the pointer arithmetic below in bounds whatever the clip
  // holds: {-5, 0, 10, 4} on a surface 8 wide and 6 high becomes {0, 0, 8, 4}.
  if (!IntersectRect(&target, &rect, &bounds)) return;
  uint32_t* pixels = surface.Pixels();
  for (const RECT& c : clip.Rects()) {
    RECT part;
    if (!IntersectRect(&part, &target, &c)) continue;
    // Rows follow each other without padding: at width 100, row 2, column 5 is word 205. The cast
    // comes before the multiplication so that the product is not formed in int.
    for (int y = part.top; y < part.bottom; ++y)
      std::fill_n(pixels + static_cast<size_t>(y) * surface.Width() + part.left,
                  part.right - part.left, pixel);
  }
}

namespace {

// The clip region a DC has set, or its base clip, in device coordinates.
Region DeviceClip(const DeviceContext& dc) {
  // The result is a copy that callers may combine freely and hand back through SetDeviceClip. With
  // origin (30, 20), a base clip of {30, 20, 130, 70} comes back as {0, 0, 100, 50}.
  if (dc.state.hasClipRgn) return dc.state.clipRgn;
  Region base = dc.baseClip;
  base.Offset(-dc.origin.x, -dc.origin.y);
  return base;
}

// Stores the region uncut, even where it reaches beyond the base clip; UpdateClip limits only the
// effective clip.
void SetDeviceClip(DeviceContext& dc, Region region) {
  dc.state.clipRgn = std::move(region);
  dc.state.hasClipRgn = true;
  dc.UpdateClip();
}

// Corners may come in any order: (50, 40, 10, 20) is first turned into {10, 20, 50, 40}. The
// mapping is a pure shift, so converting two corners is enough and they stay in order.
RECT LogicalToDevice(const DeviceContext& dc, int left, int top, int right, int bottom) {
  CRect r(left, top, right, bottom);
  r.NormalizeRect();
  POINT a = dc.ToDevice(POINT{r.left, r.top});
  POINT b = dc.ToDevice(POINT{r.right, r.bottom});
  return RECT{a.x, a.y, b.x, b.y};
}

}  // namespace

}  // namespace winplat::detail

using winplat::Region;
using winplat::detail::DeviceContext;
using winplat::detail::FindDc;
using winplat::detail::FindObject;
using winplat::detail::ObjKind;
using winplat::detail::SatAdd;
using winplat::detail::SelRef;

// Only the device size is taken over from `dc`, not its objects or attributes. A bad non-null
// handle fails instead of falling back to the default size.
HDC CreateCompatibleDC(HDC dc) {
  SIZE deviceSize = winplat::detail::DefaultDeviceSize();
  if (dc) {
    DeviceContext* ref = FindDc(dc);
    if (!ref) return nullptr;
    deviceSize = ref->deviceSize;
  }
  auto memory = std::make_unique<DeviceContext>();
  memory->memory = true;
  memory->deviceSize = deviceSize;
  return winplat::detail::AddDc(std::move(memory));
}

BOOL DeleteDC(HDC dc) { return winplat::detail::RemoveDc(dc); }

int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return 0;
  switch (index) {
    case HORZRES:
    case DESKTOPHORZRES:
      return dc->deviceSize.cx;
    case VERTRES:
    case DESKTOPVERTRES:
      return dc->deviceSize.cy;
    case HORZSIZE:
      // Millimetres at 96 dpi: 25.4 / 96, with both numbers scaled by ten to stay in integers.
      // 1920 pixels give 508.
      return MulDiv(dc->deviceSize.cx, 254, 960);
    case VERTSIZE:
      return MulDiv(dc->deviceSize.cy, 254, 960);
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case RASTERCAPS:
      return RC_BITBLT | RC_STRETCHBLT;
    case VREFRESH:
      return 60;
    case DRIVERVERSION:
      return 0x4000;
    default:
      return 0;
  }
}

int SaveDC(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return 0;
  // The copy includes the selected objects, which therefore still count as selected while the
  // state is saved. The origin, base clip and record of operations lie outside `state` and are not
  // rolled back by RestoreDC.
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDC) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || savedDC == 0) return FALSE;
  // With three states saved, -1 gives level 3 and -3 gives level 1; -4 gives 0 and is refused
  // below.
  long level = savedDC > 0 ? savedDC : static_cast<long>(dc->saved.size()) + savedDC + 1;
  if (level < 1 || level > static_cast<long>(dc->saved.size())) return FALSE;
  // Copied before the resize, which destroys the entry. The restored level goes too: restoring
  // level 2 of 3 leaves one saved state.
  dc->state = dc->saved[static_cast<size_t>(level - 1)];
  dc->saved.resize(static_cast<size_t>(level - 1));
  // The restored state can bring back another bitmap or clip region.
  dc->UpdateClip();
  return TRUE;
}

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = FindDc(hdc);
  auto o = FindObject(object);
  if (!dc || !o) return nullptr;
  switch (o->kind) {
    case ObjKind::Pen: {
      // The old handle is read before the assignment replaces the reference it comes from.
      HGDIOBJ previous = dc->state.pen.Handle();
      dc->state.pen = SelRef(o);
      return previous;
    }
    case ObjKind::Brush: {
      HGDIOBJ previous = dc->state.brush.Handle();
      dc->state.brush = SelRef(o);
      return previous;
    }
    case ObjKind::Font: {
      HGDIOBJ previous = dc->state.font.Handle();
      dc->state.font = SelRef(o);
      return previous;
    }
    case ObjKind::Bitmap: {
      if (!dc->memory) return nullptr;
      HGDIOBJ previous = dc->state.bitmap.Handle();
      if (previous == object) return previous;
      // Check and selection share one table lock, so two threads cannot both find the bitmap free
      // and select it into different DCs.
      bool taken = winplat::detail::WithTableLock([&] {
        // `ownerDc` can still name an earlier DC once nothing holds the bitmap, so it counts only
        // together with `selectCount`. A bitmap that this DC itself still holds, say in a saved
        // state, may be selected again.
        if (!o->stock && o->selectCount.load() > 0 && o->ownerDc.load() != dc->handle) return false;
        dc->state.bitmap = SelRef(o);
        if (!o->stock) o->ownerDc = dc->handle;
        return true;
      });
      if (!taken) return nullptr;
      dc->UpdateClip();
      return previous;
    }
    case ObjKind::Region:
      // The int result travels as a handle value: SIMPLEREGION comes back as 2, and ERROR as null.
      // The DC copies the region, so the region object itself does not become selected.
      return reinterpret_cast<HGDIOBJ>(
          static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(object))));
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return dc->state.pen.Handle();
    case OBJ_BRUSH:
      return dc->state.brush.Handle();
    case OBJ_FONT:
      return dc->state.font.Handle();
    case OBJ_BITMAP:
      return dc->state.bitmap.Handle();
    default:
      return nullptr;
  }
}

// ---- Attributes -------------------------------------------------------------------------------

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  // Dropping the top byte keeps a stored colour from ever being equal to CLR_INVALID.
  return std::exchange(dc->state.textColor, color & 0xFFFFFF);
}

COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->state.bkColor, color & 0xFFFFFF);
}

COLORREF GetBkColor(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  return dc ? dc->state.bkMode : 0;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = FindDc(hdc);
  // 0 cannot mean failure here, because TA_LEFT | TA_TOP is 0.
  if (!dc) return 0xFFFFFFFFu;  // GDI_ERROR
  return std::exchange(dc->state.textAlign, align);
}

UINT GetTextAlign(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  return dc ? dc->state.textAlign : 0xFFFFFFFFu;
}

int SetStretchBltMode(HDC hdc, int mode) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(dc->state.stretchMode, mode);
}

int GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  return dc ? dc->state.stretchMode : 0;
}

// ---- Coordinates ------------------------------------------------------------------------------

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.viewportOrg;
  // No UpdateClip is needed: the clip region is kept in device coordinates, so moving either
  // origin leaves it where it is.
  dc->state.viewportOrg = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->state.viewportOrg;
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.viewportOrg;
  dc->state.viewportOrg.x = SatAdd(dc->state.viewportOrg.x, dx);
  dc->state.viewportOrg.y = SatAdd(dc->state.viewportOrg.y, dy);
  return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.windowOrg;
  dc->state.windowOrg = POINT{x, y};
  return TRUE;
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->state.windowOrg;
  return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || (!points && count > 0) || count < 0) return FALSE;
  // Converts in place. With window origin (10, 10) and viewport origin (100, 50), (15, 20) becomes
  // (105, 60). A count of 0 succeeds even with null `points`.
  for (int i = 0; i < count; ++i) points[i] = dc->ToDevice(points[i]);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || (!points && count > 0) || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = dc->ToLogical(points[i]);
  return TRUE;
}

// ---- Clipping ---------------------------------------------------------------------------------

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (!rgn) {
    // A null region has a meaning only for RGN_COPY, where it removes the region set on the DC.
    if (mode != RGN_COPY) return ERROR;
    dc->state.hasClipRgn = false;
    dc->state.clipRgn.Clear();
    dc->UpdateClip();
    return winplat::detail::RegionKind(dc->clip);
  }
  auto o = FindObject(rgn);
  if (!o || o->kind != ObjKind::Region) return ERROR;
  // Copied under the lock because another thread may change the region object; the combining below
  // then works on private copies.
  Region given = winplat::detail::WithTableLock([&] { return o->region; });
  // With no region set this is the base clip, so RGN_DIFF then cuts from the whole drawable area.
  Region current = winplat::detail::DeviceClip(*dc);
  switch (mode) {
    case RGN_AND:
      current.Intersect(given);
      break;
    case RGN_OR:
      current.Union(given);
      break;
    case RGN_XOR: {
      // The overlap must be taken before Union changes `current`. {0, 0, 10, 10} and {5, 0, 15,
      // 10} leave {0, 0, 5, 10} and {10, 0, 15, 10}.
      Region both = current;
      both.Intersect(given);
      current.Union(given);
      current.Subtract(both);
      break;
    }
    case RGN_DIFF:
      current.Subtract(given);
      break;
    default:
      current = given;
      break;
  }
  winplat::detail::SetDeviceClip(*dc, std::move(current));
  // Describes the effective clip, not the stored region: one that lies wholly outside the base
  // clip is stored but leaves nothing to draw on.
  return winplat::detail::RegionKind(dc->clip);
}

int GetClipRgn(HDC hdc, HRGN rgn) {
  DeviceContext* dc = FindDc(hdc);
  auto o = FindObject(rgn);
  if (!dc || !o || o->kind != ObjKind::Region) return -1;
  // `rgn` is left unchanged in this case.
  if (!dc->state.hasClipRgn) return 0;
  Region copy = dc->state.clipRgn;
  winplat::detail::WithTableLock([&] { o->region = std::move(copy); });
  return 1;
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return ERROR;
  Region current = winplat::detail::DeviceClip(*dc);
  current.Subtract(winplat::detail::LogicalToDevice(*dc, left, top, right, bottom));
  // The result becomes a set region even when none was set before. On a memory DC it then stays as
  // it is when a larger bitmap is selected.
  winplat::detail::SetDeviceClip(*dc, std::move(current));
  return winplat::detail::RegionKind(dc->clip);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return ERROR;
  Region current = winplat::detail::DeviceClip(*dc);
  current.Intersect(winplat::detail::LogicalToDevice(*dc, left, top, right, bottom));
  winplat::detail::SetDeviceClip(*dc, std::move(current));
  return winplat::detail::RegionKind(dc->clip);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return ERROR;
  // Only a set region moves, never the base clip. As it is stored uncut, shifting it out of the
  // base clip and back restores the old clip.
  if (dc->state.hasClipRgn) {
    dc->state.clipRgn.Offset(dx, dy);
    dc->UpdateClip();
  }
  return winplat::detail::RegionKind(dc->clip);
}

int GetClipBox(HDC hdc, LPRECT rect) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !rect) return ERROR;
  // Returns before the conversion, which would shift an empty rectangle by the origins.
  if (dc->clip.IsEmpty()) {
    SetRectEmpty(rect);
    return NULLREGION;
  }
  *rect = dc->SurfaceToLogical(dc->clip.Bounds());
  return winplat::detail::RegionKind(dc->clip);
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDc(hdc);
  return dc && dc->clip.Contains(dc->ToSurface(POINT{x, y}));
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  // Normalizes a copy, so the caller's rectangle keeps its corner order.
  CRect r(rect);
  r.NormalizeRect();
  return dc->clip.Intersects(dc->ToSurface(r));
}

// ---- Test hooks -------------------------------------------------------------------------------

namespace winplat::test {

std::vector<DrawOp> DrawOps(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  return dc ? dc->ops.Items() : std::vector<DrawOp>{};
}

void ClearDrawOps(HDC hdc) {
  if (DeviceContext* dc = FindDc(hdc)) dc->ops.Clear();
}

// On a memory DC the answer follows the selected bitmap, so ask again after another one is
// selected.
Surface* SurfaceOf(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  return dc ? dc->Target() : nullptr;
}

}  // namespace winplat::test
