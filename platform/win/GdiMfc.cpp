// MFC's GDI wrappers: CGdiObject and its kinds, CDC, and the handle maps behind FromHandle.
//
// FromHandle: a handle that a wrapper owns (created or attached) maps to that wrapper, as in MFC's
// permanent map. Any other valid handle gets one wrapper of its own kind, kept in a temporary map
// until the handle is deleted (DeleteObject, DeleteDC); MFC would free such wrappers at idle time,
// which this layer has no notion of. Stock objects' wrappers live until exit.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/win/Gdi.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/detail/GdiState.h"

namespace {

// Two pairs of maps: objects and dcs point at wrappers that someone else owns, temporaryObjects
// and temporaryDcs own theirs. Attach and Detach write the first pair. FromHandle looks there
// first, then finds or makes an entry in the second pair, which the Forget functions empty. The
// mutex is not recursive, so code that holds it must not call Attach, Detach or FromHandle, nor
// destroy a wrapper that still has a handle.
struct WrapperMaps {
  std::mutex lock;  // guards the four maps; any thread
  std::unordered_map<HGDIOBJ, CGdiObject*> objects;
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporaryObjects;
  std::unordered_map<HDC, CDC*> dcs;
  std::unordered_map<HDC, std::unique_ptr<CDC>> temporaryDcs;
};

// Never destroyed: static wrappers of other libraries may still call in during exit.
WrapperMaps& Maps() {
  // Initialisation of a local static is thread-safe, so two threads making their first call
  // together still share one set of maps.
  static WrapperMaps* maps = new WrapperMaps;
  return *maps;
}

// The class follows the handle's real type rather than the type the caller asked for, so one
// temporary wrapper can serve both CGdiObject::FromHandle and the FromHandle of its own kind.
std::unique_ptr<CGdiObject> NewWrapperFor(DWORD type) {
  switch (type) {
    case OBJ_PEN:
      return std::make_unique<CPen>();
    case OBJ_BRUSH:
      return std::make_unique<CBrush>();
    case OBJ_FONT:
      return std::make_unique<CFont>();
    case OBJ_BITMAP:
      return std::make_unique<CBitmap>();
    case OBJ_REGION:
      return std::make_unique<CRgn>();
    default:
      return nullptr;
  }
}

// Shared body of the FromHandle functions for objects. The result is borrowed: it belongs either
// to whoever attached the handle or to the temporary map, so the caller must not delete it. Null
// comes back for a null or invalid handle, for a DC, and for a handle of another kind than
// Wrapper.
template <typename Wrapper>
Wrapper* WrapperOf(HGDIOBJ handle) {
  if (!handle) return nullptr;
  DWORD type = GetObjectType(handle);
  // DCs have their own maps and class; CDC::FromHandle serves them.
  if (type == 0 || type == OBJ_DC || type == OBJ_MEMDC) return nullptr;
  WrapperMaps& maps = Maps();
  std::lock_guard<std::mutex> hold(maps.lock);
  auto owned = maps.objects.find(handle);
  // The cast can fail when the handle was attached to a plain CGdiObject. If that handle is a pen,
  // CGdiObject::FromHandle returns the attached wrapper, while CPen::FromHandle goes on to a
  // temporary CPen beside it.
  if (owned != maps.objects.end())
    if (auto* typed = dynamic_cast<Wrapper*>(owned->second)) return typed;
  auto& temporary = maps.temporaryObjects[handle];
  if (!temporary) {
    temporary = NewWrapperFor(type);
    // The field is set directly because Attach would lock the mutex already held here, and would
    // enter the wrapper as an owner in the objects map.
    temporary->m_hObject = handle;
  }
  // Asking for a CBrush with a pen's handle ends in null here; the CPen wrapper made on the way
  // stays in the map for later callers.
  return dynamic_cast<Wrapper*>(temporary.get());
}

// Selects into the output DC and the attribute DC, as MFC does; the previous object is the
// attribute DC's.
HGDIOBJ SelectBoth(const CDC& dc, HGDIOBJ object) {
  HGDIOBJ previous = nullptr;
  // When both handles name the same DC, the object is selected once. A second selection would
  // report the object just selected as the previous one, and the caller could no longer restore
  // the real one.
  if (dc.m_hDC && dc.m_hDC != dc.m_hAttribDC) previous = ::SelectObject(dc.m_hDC, object);
  if (dc.m_hAttribDC) previous = ::SelectObject(dc.m_hAttribDC, object);
  return previous;
}

// Attaches a newly made object; one the wrapper cannot take (it holds one already) is deleted
// again instead of leaking.
BOOL AttachNew(CGdiObject& wrapper, HGDIOBJ made) {
  // Example: CreatePen on a CPen that already holds a pen makes a second pen, Attach refuses it,
  // the second is deleted and the first stays in place. FALSE therefore means either that the
  // creation failed or that the wrapper was occupied.
  if (wrapper.Attach(made)) return TRUE;
  if (made) ::DeleteObject(made);
  return FALSE;
}

}  // namespace

namespace winplat::detail {

// Drops the temporary wrapper of a handle that is going away, so that a later object with the same
// handle value does not meet a wrapper of the old kind. Pointers that FromHandle gave out for it
// dangle afterwards. Wrappers in the objects map are left alone.
void ForgetTemporaryWrapper(HGDIOBJ object) {
  // Declared outside the locked block so that the wrapper is destroyed after the mutex is
  // released.
  std::unique_ptr<CGdiObject> wrapper;
  {
    WrapperMaps& maps = Maps();
    std::lock_guard<std::mutex> hold(maps.lock);
    auto found = maps.temporaryObjects.find(object);
    if (found == maps.temporaryObjects.end()) return;
    wrapper = std::move(found->second);
    maps.temporaryObjects.erase(found);
  }
  // Cleared before the destructor runs. Otherwise the destructor would call DeleteObject and
  // delete the handle a second time.
  wrapper->m_hObject = nullptr;
}

// The counterpart for DCs. Both handles are cleared before the wrapper dies, so ~CDC finds no
// m_hDC and does not call ::DeleteDC again.
void ForgetTemporaryDcWrapper(HDC dc) {
  std::unique_ptr<CDC> wrapper;
  {
    WrapperMaps& maps = Maps();
    std::lock_guard<std::mutex> hold(maps.lock);
    auto found = maps.temporaryDcs.find(dc);
    if (found == maps.temporaryDcs.end()) return;
    wrapper = std::move(found->second);
    maps.temporaryDcs.erase(found);
  }
  wrapper->m_hDC = nullptr;
  wrapper->m_hAttribDC = nullptr;
}

}  // namespace winplat::detail

// ---- CGdiObject and its kinds -----------------------------------------------------------------

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return WrapperOf<CGdiObject>(object); }

// Takes ownership: from here on the destructor deletes the handle unless Detach is called first. A
// wrapper that already holds a handle refuses and keeps the old one.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject || !object) return FALSE;
  m_hObject = object;
  WrapperMaps& maps = Maps();
  std::lock_guard<std::mutex> hold(maps.lock);
  // Overwrites an earlier entry, so if two wrappers attach the same handle, FromHandle finds the
  // later one.
  maps.objects[object] = this;
  return TRUE;
}

// Gives the handle back to the caller, who must now delete it. Null means there was nothing to
// give.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  if (!object) return nullptr;
  m_hObject = nullptr;
  WrapperMaps& maps = Maps();
  std::lock_guard<std::mutex> hold(maps.lock);
  auto found = maps.objects.find(object);
  // The entry is erased only if it is this wrapper's own. A temporary wrapper has none in this
  // map, and another wrapper may since have attached the same handle.
  if (found != maps.objects.end() && found->second == this) maps.objects.erase(found);
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach comes first, so the map entry is gone before the handle dies. Nothing of this wrapper
  // is touched after ::DeleteObject, which matters when it is a temporary one, because deleting
  // the handle ends it too.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int bufferSize, LPVOID buffer) const {
  return ::GetObjectA(m_hObject, bufferSize, buffer);
}

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

// Uses Attach rather than AttachNew: a stock object is shared, so it must not be deleted when the
// wrapper turns out to be occupied.
BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

// The result of CreatePen is dropped, so a caller who needs to know whether it worked has to look
// at the handle afterwards.
CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
CPen* CPen::FromHandle(HPEN pen) { return WrapperOf<CPen>(pen); }
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  return AttachNew(*this, ::CreatePen(style, width, color));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN logPen) {
  return AttachNew(*this, ::CreatePenIndirect(logPen));
}
int CPen::GetLogPen(LOGPEN* logPen) const {
  return ::GetObjectA(m_hObject, sizeof(LOGPEN), logPen);
}

CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return WrapperOf<CBrush>(brush); }
BOOL CBrush::CreateSolidBrush(COLORREF color) {
  return AttachNew(*this, ::CreateSolidBrush(color));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) {
  return AttachNew(*this, ::CreateBrushIndirect(logBrush));
}
// The system colour brush is shared like a stock object, hence plain Attach, with no deletion on
// refusal.
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
int CBrush::GetLogBrush(LOGBRUSH* logBrush) const {
  return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), logBrush);
}

CFont* CFont::FromHandle(HFONT font) { return WrapperOf<CFont>(font); }
BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
  return AttachNew(*this, ::CreateFontIndirectA(logFont));
}
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
  return AttachNew(*this, ::CreateFontA(height, width, escapement, orientation, weight, italic,
                                        underline, strikeOut, charSet, outPrecision, clipPrecision,
                                        quality, pitchAndFamily, faceName));
}
// pointSize is in tenths of a point, so 120 asks for 12 points. It travels in lfHeight, which
// CreatePointFontIndirect converts to pixels.
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
  LOGFONT lf{};
  // Set explicitly because the zero left by the initialiser would mean ANSI_CHARSET.
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = pointSize;
  // Copying at most LF_FACESIZE - 1 characters keeps the last zero of the cleared array, so an
  // overlong name is cut but still terminated.
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, dc);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc) {
  if (!logFont) return FALSE;
  // Works on a copy, so the caller's structure keeps its height in tenths of a point and can be
  // used again for another DC.
  LOGFONT lf = *logFont;
  // Without a DC, or with one that has no attribute DC, 96 dots per inch are assumed. A height of
  // 120 then gives 96 * 120 / 720 = 16, stored as -16. The negative sign asks GDI for character
  // height rather than cell height, and abs makes an input of -120 give the same result.
  int dpi = dc && dc->m_hAttribDC ? ::GetDeviceCaps(dc->m_hAttribDC, LOGPIXELSY) : 96;
  // Tenths of a point to a character height in pixels.
  lf.lfHeight = -std::abs(MulDiv(dpi, logFont->lfHeight, 720));
  return CreateFontIndirect(&lf);
}
int CFont::GetLogFont(LOGFONT* logFont) const {
  return ::GetObjectA(m_hObject, sizeof(LOGFONT), logFont);
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return WrapperOf<CBitmap>(bitmap); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  // Takes the output DC as the model, the DC into which SelectObject later puts the bitmap.
  return AttachNew(*this, ::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
  return AttachNew(*this, ::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
int CBitmap::GetBitmap(BITMAP* bitmap) const {
  return ::GetObjectA(m_hObject, sizeof(BITMAP), bitmap);
}
// Copies straight from the surface, four bytes per pixel whatever depth CreateBitmap was given. A
// 10 by 4 bitmap has 160 bytes: a count of 100 copies 100, a count of 500 copies 160. The return
// value is the number of bytes copied, 0 without a surface or buffer.
DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const {
  winplat::Surface* s = winplat::test::SurfaceOfBitmap(static_cast<HBITMAP>(m_hObject));
  if (!s || !bits) return 0;
  // Held across the size calculation and the copy, so that others who take this lock cannot change
  // the pixels in between.
  std::lock_guard<std::recursive_mutex> hold(s->Lock());
  size_t size = static_cast<size_t>(s->Width()) * s->Height() * sizeof(uint32_t);
  size_t copied = std::min<size_t>(size, count);
  std::memcpy(bits, s->Pixels(), copied);
  return static_cast<DWORD>(copied);
}
// The reverse of GetBitmapBits, with the same layout and limit. When count is smaller than the
// surface, the remaining pixels keep their values.
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
  winplat::Surface* s = winplat::test::SurfaceOfBitmap(static_cast<HBITMAP>(m_hObject));
  if (!s || !bits) return 0;
  std::lock_guard<std::recursive_mutex> hold(s->Lock());
  size_t size = static_cast<size_t>(s->Width()) * s->Height() * sizeof(uint32_t);
  size_t copied = std::min<size_t>(size, count);
  std::memcpy(s->Pixels(), bits, copied);
  return static_cast<DWORD>(copied);
}

CRgn* CRgn::FromHandle(HRGN rgn) { return WrapperOf<CRgn>(rgn); }
BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  return AttachNew(*this, ::CreateRectRgn(left, top, right, bottom));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) {
  return AttachNew(*this, ::CreateRectRgnIndirect(rect));
}
// The result goes into this object's existing region, so one must have been created or attached
// beforehand. The handle stays the same and so does its map entry.
int CRgn::CombineRgn(const CRgn* src1, const CRgn* src2, int mode) {
  return ::CombineRgn(*this, src1 ? static_cast<HRGN>(*src1) : nullptr,
                      src2 ? static_cast<HRGN>(*src2) : nullptr, mode);
}
int CRgn::CopyRgn(const CRgn* src) {
  // RGN_COPY uses the first source alone, which is why the second is null.
  return ::CombineRgn(*this, src ? static_cast<HRGN>(*src) : nullptr, nullptr, RGN_COPY);
}
void CRgn::SetRectRgn(int left, int top, int right, int bottom) {
  ::SetRectRgn(*this, left, top, right, bottom);
}
void CRgn::SetRectRgn(LPCRECT rect) {
  if (rect) ::SetRectRgn(*this, rect->left, rect->top, rect->right, rect->bottom);
}
int CRgn::OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
int CRgn::GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
BOOL CRgn::RectInRegion(LPCRECT rect) const { return ::RectInRegion(*this, rect); }
// A null other counts as unequal.
BOOL CRgn::EqualRgn(const CRgn* other) const { return other ? ::EqualRgn(*this, *other) : FALSE; }

// ---- CDC --------------------------------------------------------------------------------------

CDC::~CDC() {
  // Deletes the output DC alone; a separate attribute DC is let go by Detach and remains its
  // owner's business.
  if (m_hDC) ::DeleteDC(Detach());
}

// Finds a CDC by its output handle. As with objects, the result is borrowed, and a temporary
// wrapper lasts until the DC is deleted.
CDC* CDC::FromHandle(HDC dc) {
  if (!dc || !winplat::detail::FindDc(dc)) return nullptr;
  WrapperMaps& maps = Maps();
  std::lock_guard<std::mutex> hold(maps.lock);
  auto owned = maps.dcs.find(dc);
  if (owned != maps.dcs.end()) return owned->second;
  auto& temporary = maps.temporaryDcs[dc];
  if (!temporary) {
    temporary = std::make_unique<CDC>();
    // Set directly, since Attach would lock the mutex again and register the wrapper as an owner.
    // Both handles name the same DC, so the methods that address two DCs act once.
    temporary->m_hDC = dc;
    temporary->m_hAttribDC = dc;
  }
  return temporary.get();
}

BOOL CDC::Attach(HDC dc) {
  if (m_hDC || !dc) return FALSE;
  m_hDC = dc;
  // Output and attribute DC start out the same. A caller who wants them to differ sets another
  // attribute DC after attaching.
  SetAttribDC(dc);
  WrapperMaps& maps = Maps();
  std::lock_guard<std::mutex> hold(maps.lock);
  maps.dcs[dc] = this;
  return TRUE;
}

// Returns the output DC, which the caller must now delete. The attribute DC is released even when
// there is no output DC, and it is not returned, so whoever supplied it has to keep track of it.
HDC CDC::Detach() {
  HDC dc = m_hDC;
  if (dc) {
    WrapperMaps& maps = Maps();
    std::lock_guard<std::mutex> hold(maps.lock);
    auto found = maps.dcs.find(dc);
    if (found != maps.dcs.end() && found->second == this) maps.dcs.erase(found);
  }
  ReleaseAttribDC();
  m_hDC = nullptr;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  // Checked before the DC is made, because Attach would refuse it and nobody would then delete it.
  if (m_hDC) return FALSE;
  return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // As in CGdiObject::DeleteObject, the map entry goes first and the wrapper is not touched after
  // the call.
  return ::DeleteDC(Detach());
}

// With two DCs the output DC's level is returned, since it is written last. RestoreDC hands one
// number to both, so a positive level fits both only while they have been saved equally often; -1
// means the latest save in each.
int CDC::SaveDC() {
  int level = 0;
  if (m_hAttribDC) level = ::SaveDC(m_hAttribDC);
  if (m_hDC && m_hDC != m_hAttribDC) level = ::SaveDC(m_hDC);
  return level;
}

BOOL CDC::RestoreDC(int savedDC) {
  BOOL ok = TRUE;
  if (m_hDC && m_hDC != m_hAttribDC) ok = ::RestoreDC(m_hDC, savedDC);
  // The call stands before "&& ok" so that it runs even if the output DC failed. With two DCs the
  // result is TRUE only when both were restored.
  if (m_hAttribDC) ok = ::RestoreDC(m_hAttribDC, savedDC) && ok;
  return ok;
}

int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

// The returned wrapper is what the caller selects back later. It may be a temporary one, for
// instance for the pen a new DC starts with. A null pen selects nothing.
CPen* CDC::SelectObject(CPen* pen) {
  if (!pen) return nullptr;
  return CPen::FromHandle(static_cast<HPEN>(SelectBoth(*this, pen->m_hObject)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (!brush) return nullptr;
  return CBrush::FromHandle(static_cast<HBRUSH>(SelectBoth(*this, brush->m_hObject)));
}

CFont* CDC::SelectObject(CFont* font) {
  if (!font) return nullptr;
  return CFont::FromHandle(static_cast<HFONT>(SelectBoth(*this, font->m_hObject)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (!bitmap) return nullptr;
  // A bitmap goes into one DC: the output DC.
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)));
}

// Regions become the clip region, so this overload returns the kind of region that results and not
// a previous object.
int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object) return nullptr;
  // The handle is asked for its type because a CBitmap may arrive here as a plain CGdiObject, and
  // bitmaps must not go through SelectBoth.
  if (::GetObjectType(object->m_hObject) == OBJ_BITMAP)
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
  return CGdiObject::FromHandle(SelectBoth(*this, object->m_hObject));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
  // The same split for raw handles: bitmaps go to the output DC alone, other objects to both.
  if (::GetObjectType(object) == OBJ_BITMAP) return ::SelectObject(m_hDC, object);
  return SelectBoth(*this, object);
}

// The index decides which kind of object is replaced, so the previous one comes back as a
// CGdiObject that the caller casts.
CGdiObject* CDC::SelectStockObject(int index) {
  HGDIOBJ stock = ::GetStockObject(index);
  if (!stock) return nullptr;
  return CGdiObject::FromHandle(SelectBoth(*this, stock));
}

// Pens, brushes and fonts are read from the attribute DC, matching what SelectBoth reports as the
// previous object.
CPen* CDC::GetCurrentPen() const {
  return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hAttribDC, OBJ_PEN)));
}
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hAttribDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hAttribDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
  // Read from the output DC, the one place where SelectObject puts a bitmap.
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// Setters change the output DC and the attribute DC and answer the attribute DC's old value.
#define NUV_SET_BOTH(type, fail, call)                              \
  type result = fail;                                               \
  if (m_hDC && m_hDC != m_hAttribDC) result = ::call(m_hDC, value); \
  if (m_hAttribDC) result = ::call(m_hAttribDC, value);             \
  return result

// The macro refers to its argument as value, so the parameters of these setters must keep that
// name. It also supplies the return statement. The second macro argument is the answer when the
// CDC has no DC at all.
COLORREF CDC::SetTextColor(COLORREF value) { NUV_SET_BOTH(COLORREF, CLR_INVALID, SetTextColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF value) { NUV_SET_BOTH(COLORREF, CLR_INVALID, SetBkColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int value) { NUV_SET_BOTH(int, 0, SetBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
// The failure value cannot be 0 here, because 0 is a valid alignment (TA_LEFT with TA_TOP).
UINT CDC::SetTextAlign(UINT value) { NUV_SET_BOTH(UINT, 0xFFFFFFFFu, SetTextAlign); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
int CDC::SetStretchBltMode(int value) { NUV_SET_BOTH(int, 0, SetStretchBltMode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }

#undef NUV_SET_BOTH

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT previous{0, 0};
  if (m_hDC && m_hDC != m_hAttribDC) ::SetViewportOrgEx(m_hDC, x, y, &previous);
  // Writes previous a second time when the DCs differ, so the attribute DC's old origin is
  // returned, in line with GetViewportOrg. Without a DC the answer is (0, 0).
  if (m_hAttribDC) ::SetViewportOrgEx(m_hAttribDC, x, y, &previous);
  return previous;
}

CPoint CDC::GetViewportOrg() const {
  POINT origin{0, 0};
  ::GetViewportOrgEx(m_hAttribDC, &origin);
  return origin;
}

// Each DC moves from its own origin, so a difference between the two is preserved.
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT previous{0, 0};
  if (m_hDC && m_hDC != m_hAttribDC) ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
  if (m_hAttribDC) ::OffsetViewportOrgEx(m_hAttribDC, dx, dy, &previous);
  return previous;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT previous{0, 0};
  if (m_hDC && m_hDC != m_hAttribDC) ::SetWindowOrgEx(m_hDC, x, y, &previous);
  if (m_hAttribDC) ::SetWindowOrgEx(m_hAttribDC, x, y, &previous);
  return previous;
}

CPoint CDC::GetWindowOrg() const {
  POINT origin{0, 0};
  ::GetWindowOrgEx(m_hAttribDC, &origin);
  return origin;
}

void CDC::LPtoDP(LPPOINT points, int count) const { ::LPtoDP(m_hAttribDC, points, count); }
void CDC::LPtoDP(LPRECT rect) const {
  // A RECT is four LONGs in the order left, top, right, bottom, the same layout as two POINTs, so
  // both corners convert in one call. With an unscaled mapping, window origin (0, 0) and viewport
  // origin (10, 20), the rectangle (0, 0, 5, 5) becomes (10, 20, 15, 25).
  if (rect) ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2);
}
void CDC::DPtoLP(LPPOINT points, int count) const { ::DPtoLP(m_hAttribDC, points, count); }
void CDC::DPtoLP(LPRECT rect) const {
  if (rect) ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(rect), 2);
}

// Clipping goes to both DCs; the result is the output DC's.
int CDC::SelectClipRgn(CRgn* rgn) { return SelectClipRgn(rgn, RGN_COPY); }

// The attribute DC is handled first, the reverse of the setters, so that the output DC's result is
// the one left in result. A null rgn with RGN_COPY removes the clip region. ERROR remains if there
// is no DC.
int CDC::SelectClipRgn(CRgn* rgn, int mode) {
  HRGN handle = rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr;
  int result = ERROR;
  if (m_hAttribDC && m_hAttribDC != m_hDC) result = ::ExtSelectClipRgn(m_hAttribDC, handle, mode);
  if (m_hDC) result = ::ExtSelectClipRgn(m_hDC, handle, mode);
  return result;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  int result = ERROR;
  if (m_hAttribDC && m_hAttribDC != m_hDC)
    result = ::ExcludeClipRect(m_hAttribDC, left, top, right, bottom);
  if (m_hDC) result = ::ExcludeClipRect(m_hDC, left, top, right, bottom);
  return result;
}

// A null rectangle leaves the clipping unchanged and gives ERROR.
int CDC::ExcludeClipRect(LPCRECT rect) {
  return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  int result = ERROR;
  if (m_hAttribDC && m_hAttribDC != m_hDC)
    result = ::IntersectClipRect(m_hAttribDC, left, top, right, bottom);
  if (m_hDC) result = ::IntersectClipRect(m_hDC, left, top, right, bottom);
  return result;
}

int CDC::IntersectClipRect(LPCRECT rect) {
  return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::OffsetClipRgn(int dx, int dy) {
  int result = ERROR;
  if (m_hAttribDC && m_hAttribDC != m_hDC) result = ::OffsetClipRgn(m_hAttribDC, dx, dy);
  if (m_hDC) result = ::OffsetClipRgn(m_hDC, dx, dy);
  return result;
}

// Clip queries ask the output DC, since its clipping decides what drawing shows.
int CDC::GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  if (rect) winplat::detail::FillSolidRectOp(m_hDC, *rect, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  // The far edges are added in 64 bits: x = 2147483647 with cx = 1 would overflow an int. GdiRect
  // then brings the result into range.
  winplat::detail::FillSolidRectOp(
      m_hDC, winplat::detail::GdiRect(x, y, int64_t{x} + cx, int64_t{y} + cy), color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Rectangle(LPCRECT rect) {
  return rect ? ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  if (!rect) return;
  // Held within the GDI range first, so that the width is exact wherever it shows.
  const CRect r(winplat::detail::GdiRect(rect->left, rect->top, rect->right, rect->bottom));
  // Width() and Height() subtract ints. Unheld edges of -2000000000 and 2000000000 would give
  // 4000000000, which does not fit.
  Draw3dRect(r.left, r.top, r.Width(), r.Height(), topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  winplat::detail::Draw3dRectOp(m_hDC, x, y, cx, cy, topLeft, bottomRight);
}

CPoint CDC::MoveTo(int x, int y) {
  POINT previous{0, 0};
  if (m_hDC && m_hDC != m_hAttribDC) ::MoveToEx(m_hDC, x, y, &previous);
  if (m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, &previous);
  return previous;
}

BOOL CDC::LineTo(int x, int y) {
  // The line is drawn on the output DC alone, so the attribute DC's position is moved to the end
  // point separately. Without this, GetCurrentPosition, which reads the attribute DC, would still
  // give the line's start.
  if (m_hAttribDC && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
  return ::LineTo(m_hDC, x, y);
}

CPoint CDC::GetCurrentPosition() const {
  POINT position{0, 0};
  ::GetCurrentPositionEx(m_hAttribDC, &position);
  return position;
}

// Polyline neither uses nor moves the current position, so the attribute DC needs no update.
BOOL CDC::Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  return ::PatBlt(m_hDC, x, y, width, height, rop);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
BOOL CDC::SetPixelV(int x, int y, COLORREF color) { return ::SetPixelV(m_hDC, x, y, color); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop) {
  // Pixels are read from the source's output DC. A null src suits raster operations that need no
  // source, such as PATCOPY.
  return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, srcX, srcY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY,
                     int srcWidth, int srcHeight, DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, srcX, srcY, srcWidth,
                      srcHeight, rop);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int length) {
  return ::TextOutA(m_hDC, x, y, text, length);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  // The explicit length means that zero characters inside the string do not end the text early.
  return TextOut(x, y, text.GetString(), text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT length,
                     LPINT dx) {
  return ::ExtTextOutA(m_hDC, x, y, options, rect, text, length, dx);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx) {
  return ExtTextOut(x, y, options, rect, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
}

// Goes to the output DC even when DT_CALCRECT asks for measuring only, so its result can differ
// from GetTextExtent when the two DCs do.
int CDC::DrawText(LPCTSTR text, int length, LPRECT rect, UINT format) {
  return ::DrawTextA(m_hDC, text, length, rect, format);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return DrawText(text.GetString(), text.GetLength(), rect, format);
}

// Measures with the attribute DC's font; GetOutputTextExtent uses the output DC's. The size starts
// at zero, so a call that writes nothing yields an empty extent.
CSize CDC::GetTextExtent(LPCTSTR text, int length) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(m_hAttribDC, text, length, &size);
  return size;
}

CSize CDC::GetTextExtent(const CString& text) const {
  return GetTextExtent(text.GetString(), text.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCTSTR text, int length) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(m_hDC, text, length, &size);
  return size;
}

CSize CDC::GetOutputTextExtent(const CString& text) const {
  return GetOutputTextExtent(text.GetString(), text.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const {
  return ::GetTextMetricsA(m_hAttribDC, metrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC metrics) const {
  return ::GetTextMetricsA(m_hDC, metrics);
}

int CDC::GetTextFace(int count, LPTSTR face) const {
  return ::GetTextFaceA(m_hAttribDC, count, face);
}

int CDC::GetTextFace(CString& face) const {
  // As large as lfFaceName, so a name that fits a LOGFONT fits here too.
  char buffer[LF_FACESIZE] = {};
  int length = ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, buffer);
  face = CString(buffer, length);
  return length;
}
