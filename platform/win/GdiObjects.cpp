// GDI objects: the handle tables, stock objects, pens, brushes, fonts, bitmaps and regions.
#include <algorithm>
#include <cstring>

#include "platform/win/GdiTestHooks.h"
#include "platform/win/detail/GdiScreen.h"
#include "platform/win/detail/GdiState.h"

namespace winplat::detail {

namespace {

// Covers indexes 0 (WHITE_BRUSH) to 17 (DEFAULT_GUI_FONT). Slots that MakeStock does not fill stay
// null, and StockObject returns null for them.
constexpr int kStockCount = 18;
constexpr int kSysColorCount = 31;
constexpr int kMaxBitmapSide = 32767;
// 2^26 pixels, which at four bytes each is 256 MiB. The side limit alone would let a bitmap of
// about 2^30 pixels through.
constexpr int64_t kMaxBitmapPixels = int64_t{1} << 26;

// The owner of each registered object and DC. Objects and DCs draw their handles from the same
// counter, so one value can never name both; GetObjectType relies on that when it searches one map
// after the other.
struct Tables {
  std::mutex lock;  // guards everything below and region contents; any thread
  std::unordered_map<uintptr_t, std::shared_ptr<GdiObject>> objects;
  std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>> dcs;
  // Handles start above the system-colour brush values (COLOR_x + 1) and are never reused.
  uintptr_t next = 0x10000;
  // Objects in the map that are not stock: Insert raises it and DeleteObject lowers it, both under
  // the lock.
  int live = 0;
  bool stockMade = false;
  std::shared_ptr<GdiObject> stock[kStockCount];
  std::shared_ptr<GdiObject> defaultBitmap;
  // Filled one by one as GetSysColorBrush is first asked for each index.
  std::shared_ptr<GdiObject> sysColorBrushes[kSysColorCount];
  SIZE screenSize{1920, 1080};
};

// Never destroyed: objects of other libraries (static brushes) may be deleted during exit.
Tables& T() {
  static Tables* tables = new Tables;
  return *tables;
}

// How many coming CreateDIBSection calls must still fail. It is atomic because it is read and
// changed without the table lock.
std::atomic<int> g_FailDibSections{0};

// Classic Windows 7 colours, as R, G, B.
constexpr uint32_t kSysColorsRgb[kSysColorCount] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0xB5B5B5, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0};

// Lock held.
HGDIOBJ Insert(Tables& t, std::shared_ptr<GdiObject> object) {
  // Sets the handle in the object itself, so the object can be turned back into its handle without
  // a search. Steps of 8 give 0x10000, 0x10008, 0x10010 and so on.
  object->handle = t.next;
  t.next += 8;
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(object->handle);
  // The stock flag must be set before the object gets here; set later, the object would stay in
  // the live count for good, since DeleteObject does not remove stock objects.
  if (!object->stock) ++t.live;
  t.objects.emplace(object->handle, std::move(object));
  return handle;
}

// Like the other Make functions, builds an object that has no handle yet; it gets one when Insert
// registers it. A width of 0 becomes 1.
std::shared_ptr<GdiObject> MakePen(int style, int width, COLORREF color) {
  auto o = std::make_shared<GdiObject>();
  o->kind = ObjKind::Pen;
  o->penStyle = style;
  // Held within the GDI range, so that a pen's reach added to a coordinate cannot overflow.
  o->penWidth = std::max(1, std::min(width, static_cast<int>(winplat::detail::kGdiLimit)));
  // Keeps the three colour bytes and drops the top byte, which in a COLORREF holds flags and not
  // colour.
  o->color = color & 0xFFFFFF;
  return o;
}

std::shared_ptr<GdiObject> MakeBrush(COLORREF color, bool null) {
  auto o = std::make_shared<GdiObject>();
  o->kind = ObjKind::Brush;
  o->color = color & 0xFFFFFF;
  // A null brush keeps its colour value too, and GetObjectA reports it next to BS_NULL.
  o->brushNull = null;
  return o;
}

std::shared_ptr<GdiObject> MakeFont(const LOGFONTA& lf) {
  auto o = std::make_shared<GdiObject>();
  o->kind = ObjKind::Font;
  o->logFont = lf;
  // A caller's LOGFONT may fill the whole name field with no terminator. Ending the copy here,
  // before TextFont is built from it, keeps later string reads inside the field.
  o->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  o->font = std::make_shared<const TextFont>(o->logFont);
  return o;
}

std::shared_ptr<GdiObject> MakeStockFont(LONG height, LONG weight, BYTE charSet, BYTE pitch,
                                         const char* face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charSet;
  lf.lfPitchAndFamily = pitch;
  // Copies at most LF_FACESIZE - 1 bytes into a zeroed struct, so the name stays terminated even
  // when it is cut.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return MakeFont(lf);
}

// Does not check the size: callers with outside dimensions must pass BitmapSizeOk first. The dib
// flag decides whether GetObjectA hands out the pixel address.
std::shared_ptr<GdiObject> MakeBitmap(int width, int height, bool dib) {
  auto o = std::make_shared<GdiObject>();
  o->kind = ObjKind::Bitmap;
  o->surface = std::make_shared<Surface>(width, height);
  o->dib = dib;
  return o;
}

// Refuses zero and negative sides as well as large ones. The product is taken in 64 bits: 32767 x
// 2048 is 67,106,816 pixels and passes, while 32767 x 2049 is 67,139,583 and fails.
bool BitmapSizeOk(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         int64_t{width} * height <= kMaxBitmapPixels;
}

// Lock held.
void MakeStock(Tables& t) {
  // StockObject and AddDc both call this, so the set is made on first use, whichever comes first,
  // and only once.
  if (t.stockMade) return;
  t.stockMade = true;
  // The order matters: the loop below uses the position as the stock index, from WHITE_BRUSH (0)
  // to BLACK_BRUSH (4).
  const COLORREF brushColors[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                   RGB(64, 64, 64), RGB(0, 0, 0)};
  for (int i = 0; i < 5; ++i) t.stock[i] = MakeBrush(brushColors[i], false);
  t.stock[NULL_BRUSH] = MakeBrush(0, true);
  t.stock[WHITE_PEN] = MakePen(PS_SOLID, 1, RGB(255, 255, 255));
  t.stock[BLACK_PEN] = MakePen(PS_SOLID, 1, RGB(0, 0, 0));
  t.stock[NULL_PEN] = MakePen(PS_NULL, 1, 0);
  t.stock[OEM_FIXED_FONT] =
      MakeStockFont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal");
  t.stock[ANSI_FIXED_FONT] =
      MakeStockFont(12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier New");
  t.stock[ANSI_VAR_FONT] =
      MakeStockFont(12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  // As on Chinese Windows: a 16-pixel bold system font, SimSun 12 as the GUI font.
  t.stock[SYSTEM_FONT] =
      MakeStockFont(16, FW_BOLD, GB2312_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
  t.stock[DEVICE_DEFAULT_FONT] =
      MakeStockFont(16, FW_BOLD, GB2312_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
  t.stock[SYSTEM_FIXED_FONT] =
      MakeStockFont(16, FW_NORMAL, GB2312_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys");
  t.stock[DEFAULT_GUI_FONT] =
      MakeStockFont(-12, FW_NORMAL, GB2312_CHARSET, VARIABLE_PITCH | FF_SWISS, "\xCB\xCE\xCC\xE5");
  for (auto& s : t.stock)
    if (s) {
      // Must come before Insert, which reads the flag to decide whether the object counts as live.
      s->stock = true;
      Insert(t, s);
    }
  // The memory DC's default bitmap: 1x1, reported as monochrome.
  t.defaultBitmap = MakeBitmap(1, 1, false);
  // Has no stock index of its own, so GetStockObject cannot reach it; inside the layer it is
  // StockObject(-1).
  t.defaultBitmap->stock = true;
  t.defaultBitmap->bitsPixel = 1;
  Insert(t, t.defaultBitmap);
}

}  // namespace

// The mutex is not recursive. Code that holds it must not call FindObject, FindDc, AddObject or
// another function here that locks it, or the thread blocks itself; look handles up first, then
// lock.
std::mutex& TableLock() { return T().lock; }

// Returns a share in the object, so it stays alive for the caller even if another thread deletes
// the handle meanwhile. The lock covers the lookup only, not later use of the object.
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  Tables& t = T();
  std::lock_guard<std::mutex> hold(t.lock);
  auto found = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  return found == t.objects.end() ? nullptr : found->second;
}

std::shared_ptr<GdiObject> StockObject(int index) {
  Tables& t = T();
  std::lock_guard<std::mutex> hold(t.lock);
  MakeStock(t);
  // -1 is an internal index for the default bitmap; other values outside the table give null.
  if (index == -1) return t.defaultBitmap;
  if (index < 0 || index >= kStockCount) return nullptr;
  return t.stock[index];
}

HGDIOBJ AddObject(std::shared_ptr<GdiObject> object) {
  Tables& t = T();
  std::lock_guard<std::mutex> hold(t.lock);
  return Insert(t, std::move(object));
}

// The pointer is borrowed: the table owns the DC, and RemoveDc destroys it. Unlike FindObject, the
// result does not keep its target alive.
DeviceContext* FindDc(HDC dc) {
  if (!dc) return nullptr;
  Tables& t = T();
  std::lock_guard<std::mutex> hold(t.lock);
  auto found = t.dcs.find(reinterpret_cast<uintptr_t>(dc));
  return found == t.dcs.end() ? nullptr : found->second.get();
}

HDC AddDc(std::unique_ptr<DeviceContext> dc) {
  Tables& t = T();
  std::lock_guard<std::mutex> hold(t.lock);
  // Has to run before the selections below, because the stock slots are null until then.
  MakeStock(t);
  dc->state.pen = SelRef(t.stock[BLACK_PEN]);
  dc->state.brush = SelRef(t.stock[WHITE_BRUSH]);
  dc->state.font = SelRef(t.stock[SYSTEM_FONT]);
  // Only a memory DC starts with a bitmap selected.
  if (dc->memory) dc->state.bitmap = SelRef(t.defaultBitmap);
  dc->handle = t.next;
  t.next += 8;
  // Runs with the table lock held, so UpdateClip must not call anything that takes that lock.
  dc->UpdateClip();
  // Read before the move on the next line, which leaves dc empty.
  HDC handle = reinterpret_cast<HDC>(dc->handle);
  t.dcs.emplace(dc->handle, std::move(dc));
  return handle;
}

// Frees a DC of either kind: the states let their objects go as they are destroyed.
BOOL RemoveDc(HDC dc) {
  // Declared outside the locked block so that the DC is destroyed after the lock is released. Its
  // destructor lets go of selected objects and so should not run inside the table's critical
  // section.
  std::unique_ptr<DeviceContext> victim;
  {
    Tables& t = T();
    std::lock_guard<std::mutex> hold(t.lock);
    auto found = t.dcs.find(reinterpret_cast<uintptr_t>(dc));
    if (found == t.dcs.end()) return FALSE;
    victim = std::move(found->second);
    t.dcs.erase(found);
  }
  victim.reset();
  ForgetTemporaryDcWrapper(dc);
  return TRUE;
}

// Returns a copy made under the lock, so width and height come from the same SetScreenDeviceSize
// call.
SIZE DefaultDeviceSize() {
  Tables& t = T();
  std::lock_guard<std::mutex> hold(t.lock);
  return t.screenSize;
}

void SetScreenDeviceSize(SIZE size) {
  Tables& t = T();
  std::lock_guard<std::mutex> hold(t.lock);
  t.screenSize = size;
}

// Classifies by area: if the pieces cover as much as the bounding box, they fill it. This depends
// on the pieces not overlapping. Pieces (0,0,10,5) and (0,5,10,10) cover 50 + 50 = 100 of 100, so
// SIMPLEREGION; (0,0,5,5) and (5,5,10,10) cover 50 of 100, so COMPLEXREGION.
int RegionKind(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  if (region.Rects().size() == 1) return SIMPLEREGION;
  // Several pieces may still make one rectangle.
  RECT b = region.Bounds();
  // A rectangle across the whole int range has an area near 2^64: sums need 128 bits.
  auto area = [](const RECT& r) {
    return static_cast<__int128>(static_cast<int64_t>(r.right) - r.left) *
           (static_cast<int64_t>(r.bottom) - r.top);
  };
  __int128 covered = 0;
  for (const RECT& r : region.Rects()) covered += area(r);
  __int128 boundsArea = area(b);
  return covered == boundsArea ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace winplat::detail

using winplat::detail::FindObject;
using winplat::detail::GdiObject;
using winplat::detail::ObjKind;

// Computes a * b / c with a 64-bit product, which two ints cannot overflow. Returns -1 for a zero
// divisor or a result outside int, for example MulDiv(INT32_MAX, 2, 1).
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long product = static_cast<long long>(a) * b;
  long long half = (c < 0 ? -static_cast<long long>(c) : c) / 2;
  // Round half away from zero, as Windows does.
  bool negative = (product < 0) != (c < 0);
  // Works on magnitudes and puts the sign back later, so both signs round alike. MulDiv(7, 1, 2)
  // gives (7 + 1) / 2 = 4 and MulDiv(-7, 1, 2) gives -4. The divisor is widened before it is
  // negated, since -INT32_MIN does not fit an int.
  long long magnitude = (product < 0 ? -product : product) + half;
  long long quotient = magnitude / (c < 0 ? -static_cast<long long>(c) : c);
  long long result = negative ? -quotient : quotient;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

HGDIOBJ GetStockObject(int index) {
  // Negative indexes are turned into -2, which yields null; passing -1 through would expose the
  // default bitmap.
  auto o = winplat::detail::StockObject(index < 0 ? -2 : index);
  return o ? reinterpret_cast<HGDIOBJ>(o->handle) : nullptr;
}

// Takes the handle out of the table under the lock, then drops the table's share outside it. If
// some other code still holds a share from FindObject, the object itself lives until that is
// released, but the handle is already dead.
BOOL DeleteObject(HGDIOBJ object) {
  if (!object) return FALSE;
  std::shared_ptr<GdiObject> victim;
  {
    auto& t = winplat::detail::T();
    std::lock_guard<std::mutex> hold(t.lock);
    auto found = t.objects.find(reinterpret_cast<uintptr_t>(object));
    if (found == t.objects.end()) return FALSE;
    // Stock objects report success and stay in place, so callers may delete them like their own.
    // This includes the system-colour brushes.
    if (found->second->stock) return TRUE;
    // An object that is still selected stays registered, and the caller can try again after
    // selecting it out.
    if (found->second->selectCount.load() > 0) return FALSE;
    victim = std::move(found->second);
    t.objects.erase(found);
    --t.live;
  }
  victim.reset();
  winplat::detail::ForgetTemporaryWrapper(object);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ object) {
  if (auto o = FindObject(object)) {
    switch (o->kind) {
      case ObjKind::Pen:
        return OBJ_PEN;
      case ObjKind::Brush:
        return OBJ_BRUSH;
      case ObjKind::Font:
        return OBJ_FONT;
      case ObjKind::Bitmap:
        return OBJ_BITMAP;
      case ObjKind::Region:
        return OBJ_REGION;
    }
  }
  // Not an object, so it may be a DC; an unknown or null handle ends up as 0.
  if (auto* dc = winplat::detail::FindDc(static_cast<HDC>(object)))
    return dc->memory ? OBJ_MEMDC : OBJ_DC;
  return 0;
}

int GetObjectA(HGDIOBJ object, int bufferSize, LPVOID buffer) {
  auto o = FindObject(object);
  if (!o) return 0;
  // Shared size rule: with no buffer, returns the size needed; a buffer that is too small gets
  // nothing and the result is 0, never a partial copy; a larger one is accepted.
  auto copyOut = [&](const void* data, int size) -> int {
    if (!buffer) return size;
    if (bufferSize < size) return 0;
    std::memcpy(buffer, data, static_cast<size_t>(size));
    return size;
  };
  switch (o->kind) {
    case ObjKind::Pen: {
      LOGPEN lp{static_cast<UINT>(o->penStyle), POINT{o->penWidth, 0}, o->color};
      return copyOut(&lp, sizeof(lp));
    }
    case ObjKind::Brush: {
      LOGBRUSH lb{static_cast<UINT>(o->brushNull ? BS_NULL : BS_SOLID), o->color, 0};
      return copyOut(&lb, sizeof(lb));
    }
    case ObjKind::Font:
      return copyOut(&o->logFont, sizeof(LOGFONTA));
    case ObjKind::Bitmap: {
      BITMAP bm{};
      bm.bmWidth = o->surface->Width();
      bm.bmHeight = o->surface->Height();
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(o->bitsPixel);
      // Monochrome rows are rounded up to whole 16-bit words: a width of 17 gives (17 + 15) / 16 *
      // 2 = 4 bytes. Rows of 32-bit pixels need no padding.
      bm.bmWidthBytes = o->bitsPixel == 1 ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
      // Only DIB sections reveal their pixel memory; other bitmaps report null here.
      bm.bmBits = o->dib ? o->surface->Pixels() : nullptr;
      return copyOut(&bm, sizeof(bm));
    }
    case ObjKind::Region:
      return 0;
  }
  return 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // The accepted range includes PS_NULL. A width of 0 is allowed and becomes 1 in MakePen.
  if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0) return nullptr;
  return static_cast<HPEN>(
      winplat::detail::AddObject(winplat::detail::MakePen(style, width, color)));
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
  if (!logPen) return nullptr;
  // Only the x of lopnWidth is the width. A style too large for int turns negative in the cast on
  // usual compilers and is then refused by CreatePen.
  return CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(winplat::detail::AddObject(winplat::detail::MakeBrush(color, false)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
  // Hatched and pattern brushes are refused, as GdiObject's brushes here are either one solid
  // colour or null.
  if (!logBrush || (logBrush->lbStyle != BS_SOLID && logBrush->lbStyle != BS_NULL)) return nullptr;
  return static_cast<HBRUSH>(winplat::detail::AddObject(
      winplat::detail::MakeBrush(logBrush->lbColor, logBrush->lbStyle == BS_NULL)));
}

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  if (!logFont) return nullptr;
  return static_cast<HFONT>(winplat::detail::AddObject(winplat::detail::MakeFont(*logFont)));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // A null name leaves the zeroed field empty. A longer one is cut to LF_FACESIZE - 1 bytes,
  // keeping the final zero.
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // Every bitmap is 32-bit colour, whatever the DC holds; a null DC means the screen.
  if ((dc && !winplat::detail::FindDc(dc)) || width < 0 || height < 0) return nullptr;
  // One zero side is enough to give a 1x1 bitmap: 0 x 50 becomes 1 x 1, not 1 x 50.
  if (width == 0 || height == 0) width = height = 1;
  if (!winplat::detail::BitmapSizeOk(width, height)) return nullptr;
  return static_cast<HBITMAP>(
      winplat::detail::AddObject(winplat::detail::MakeBitmap(width, height, false)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Zero sides fail here through BitmapSizeOk, unlike in CreateCompatibleBitmap. The check also
  // bounds the byte count of the copy below.
  if (planes != 1 || bitsPerPixel != 32 || !winplat::detail::BitmapSizeOk(width, height))
    return nullptr;
  auto o = winplat::detail::MakeBitmap(width, height, false);
  // The source must hold width * height * 4 bytes with no gaps between rows, since it is copied in
  // one block.
  if (bits)
    std::memcpy(o->surface->Pixels(), bits, static_cast<size_t>(width) * height * sizeof(uint32_t));
  return static_cast<HBITMAP>(winplat::detail::AddObject(std::move(o)));
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
  (void)dc;
  (void)offset;
  // Cleared before anything can fail, so each null return also leaves *bits null.
  if (bits) *bits = nullptr;
  // Takes one injected failure, if any is left. A failed exchange reloads pending and tries again;
  // a successful one leaves it at the value before the decrement. With a count of 1, the first
  // call stores 0 but still sees 1 and fails, and the next sees 0 and goes on. This comes before
  // the argument checks, so a bad call uses up a failure too.
  int pending = winplat::detail::g_FailDibSections.load();
  while (pending > 0 &&
         !winplat::detail::g_FailDibSections.compare_exchange_weak(pending, pending - 1)) {
  }
  if (pending > 0) return nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // Top-down 32-bit only: a bottom-up section would need its rows turned over on every blit.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 32 ||
      h.biCompression != BI_RGB || h.biHeight >= 0 || h.biHeight == INT32_MIN)
    return nullptr;
  // A negative height means top-down rows, so -100 is a bitmap 100 high. INT32_MIN was ruled out
  // above because it cannot be negated.
  if (!winplat::detail::BitmapSizeOk(h.biWidth, -h.biHeight)) return nullptr;
  auto o = winplat::detail::MakeBitmap(h.biWidth, -h.biHeight, true);
  // Read before o is moved into the table. The memory belongs to the bitmap's surface, so the
  // caller must not use the address once the bitmap is gone.
  void* pixels = o->surface->Pixels();
  HBITMAP handle = static_cast<HBITMAP>(winplat::detail::AddObject(std::move(o)));
  if (bits) *bits = pixels;
  return handle;
}

// ---- Regions ----------------------------------------------------------------------------------

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto o = std::make_shared<GdiObject>();
  o->kind = ObjKind::Region;
  CRect r(left, top, right, bottom);
  // Swaps reversed edges: (10, 10, 0, 0) becomes (0, 0, 10, 10).
  r.NormalizeRect();
  o->region = winplat::Region(r);
  return static_cast<HRGN>(winplat::detail::AddObject(std::move(o)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

namespace {

// Gives null for a handle of another kind as well as for an unknown one. It takes the table lock
// itself, so the functions below call it before WithTableLock.
std::shared_ptr<GdiObject> FindRegion(HRGN rgn) {
  auto o = FindObject(rgn);
  return o && o->kind == ObjKind::Region ? o : nullptr;
}

}  // namespace

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  auto d = FindRegion(dst), a = FindRegion(src1);
  // RGN_COPY ignores src2, so a itself stands in for it and the null check below holds for all
  // modes.
  auto b = mode == RGN_COPY ? a : FindRegion(src2);
  if (!d || !a || !b || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  return winplat::detail::WithTableLock([&] {
    // Works on a copy, so dst may be the same region as src1 or src2: the sources stay unchanged
    // until the result is stored at the end.
    winplat::Region result = a->region;
    switch (mode) {
      case RGN_AND:
        result.Intersect(b->region);
        break;
      case RGN_OR:
        result.Union(b->region);
        break;
      case RGN_XOR: {
        // Union minus intersection. For x ranges 0-10 and 5-15 of equal height, the union 0-15
        // less the shared 5-10 leaves 0-5 and 10-15.
        winplat::Region both = a->region;
        both.Intersect(b->region);
        result.Union(b->region);
        result.Subtract(both);
        break;
      }
      case RGN_DIFF:
        result.Subtract(b->region);
        break;
      // RGN_COPY: the copy of a is already the result.
      default:
        break;
    }
    d->region = std::move(result);
    return winplat::detail::RegionKind(d->region);
  });
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  auto o = FindRegion(rgn);
  if (!o) return FALSE;
  CRect r(left, top, right, bottom);
  r.NormalizeRect();
  // Replaces the contents inside the existing object, so the handle stays valid and the live count
  // does not change.
  winplat::detail::WithTableLock([&] { o->region = winplat::Region(r); });
  return TRUE;
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  auto o = FindRegion(rgn);
  if (!o) return ERROR;
  return winplat::detail::WithTableLock([&] {
    o->region.Offset(dx, dy);
    return winplat::detail::RegionKind(o->region);
  });
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
  auto o = FindRegion(rgn);
  if (!o || !rect) return ERROR;
  // Box and kind are read under one lock, so both describe the same state of the region.
  return winplat::detail::WithTableLock([&] {
    *rect = o->region.Bounds();
    return winplat::detail::RegionKind(o->region);
  });
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  auto o = FindRegion(rgn);
  if (!o) return FALSE;
  return winplat::detail::WithTableLock([&] { return o->region.Contains(POINT{x, y}) ? 1 : 0; });
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  auto o = FindRegion(rgn);
  if (!o || !rect) return FALSE;
  CRect r(rect);
  // Lets a rectangle with reversed corners be tested like its ordinary form.
  r.NormalizeRect();
  return winplat::detail::WithTableLock([&] { return o->region.Intersects(r) ? 1 : 0; });
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = FindRegion(a), rb = FindRegion(b);
  // ERROR is 0, so a bad handle reads as "not equal" to a caller that expects a BOOL.
  if (!ra || !rb) return ERROR;
  return winplat::detail::WithTableLock([&] { return ra->region == rb->region ? 1 : 0; });
}

// ---- System colours ---------------------------------------------------------------------------

DWORD GetSysColor(int index) {
  if (index < 0 || index >= winplat::detail::kSysColorCount) return 0;
  // The table holds red in the high byte, while a COLORREF holds it in the low one, so the parts
  // are taken out and repacked: index 2, 0x99B4D1, becomes 0xD1B499.
  uint32_t rgb = winplat::detail::kSysColorsRgb[index];
  return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= winplat::detail::kSysColorCount) return nullptr;
  auto& t = winplat::detail::T();
  std::lock_guard<std::mutex> hold(t.lock);
  // A reference to the slot, so the brush made below is kept and later calls return the same
  // handle.
  auto& brush = t.sysColorBrushes[index];
  if (!brush) {
    // GetSysColor takes no lock, so it can be called while this function holds it.
    brush = winplat::detail::MakeBrush(GetSysColor(index), false);
    // Set before Insert, so the brush stays out of the live count and DeleteObject leaves it
    // alone.
    brush->stock = true;
    winplat::detail::Insert(t, brush);
  }
  return reinterpret_cast<HBRUSH>(brush->handle);
}

// ---- Test hooks -------------------------------------------------------------------------------

namespace winplat::test {

int LiveGdiObjectCount() {
  auto& t = detail::T();
  std::lock_guard<std::mutex> hold(t.lock);
  return t.live;
}

int LiveDcCount() {
  auto& t = detail::T();
  std::lock_guard<std::mutex> hold(t.lock);
  return static_cast<int>(t.dcs.size());
}

// Replaces the pending count and does not add to it; a negative count becomes 0.
void FailNextCreateDIBSection(int count) { detail::g_FailDibSections = std::max(count, 0); }

// The pointer is borrowed, as the share taken here ends on return: it must not be used after the
// bitmap is deleted.
Surface* SurfaceOfBitmap(HBITMAP bitmap) {
  auto o = FindObject(bitmap);
  return o && o->kind == detail::ObjKind::Bitmap ? o->surface.get() : nullptr;
}

}  // namespace winplat::test
