// The GDI of the stand-in: device contexts, pens, brushes, fonts, bitmaps, regions, and MFC's
// wrappers of them. Drawing lands in a winplat::Surface (a window's, or a bitmap's own); every DC
// also records what it drew (GdiTestHooks.h).
//
//   CPaintDC dc(this);                                  // from the window layer: a DC over a
//   surface dc.FillSolidRect(CRect(0, 0, 100, 20), RGB(40, 40, 40));   // also leaves it as
//   background colour CPen pen(PS_INSIDEFRAME, 2, RGB(255, 0, 0)); CPen* oldPen =
//   dc.SelectObject(&pen);               // the previous pen, to select back
//   dc.SelectStockObject(NULL_BRUSH);
//   dc.Rectangle(0, 0, 100, 20);                        // a 2-pixel frame inside the rectangle
//   dc.SelectObject(oldPen);                            // before `pen` dies: a selected object
//                                                       // cannot be deleted
//   CFont font;
//   LOGFONT lf = {};
//   lf.lfHeight = -12;                                  // negative: character (em) height in
//   pixels strcpy(lf.lfFaceName, "Arial"); font.CreateFontIndirect(&lf); CFont* oldFont =
//   dc.SelectObject(&font); dc.SetTextColor(RGB(255, 255, 255)); dc.SetBkMode(TRANSPARENT); CRect
//   box(0, 0, 100, 20); dc.DrawText("\xD6\xD0 abc", -1, &box, DT_CENTER | DT_VCENTER |
//   DT_SINGLELINE);   // code page 936 dc.SelectObject(oldFont);
//
//   CDC mem;                                            // off-screen drawing
//   mem.CreateCompatibleDC(&dc);
//   CBitmap bmp;
//   bmp.CreateCompatibleBitmap(&dc, 100, 20);
//   CBitmap* oldBmp = mem.SelectObject(&bmp);
//   ... draw into mem ...
//   dc.BitBlt(0, 0, 100, 20, &mem, 0, 0, SRCCOPY);
//   mem.SelectObject(oldBmp);
//
// Text is code page 936, drawn with FreeType: per character the first of the font fontconfig
// matches for the face name, DejaVu Sans and WenQuanYi Micro Hei that has the glyph; a fixed box
// glyph when none has. Glyphs are antialiased (grey coverage blended in the text colour), or
// two-level with lfQuality NONANTIALIASED_QUALITY.
//
// Threads: a DC is used by one thread at a time, as on Windows; GDI objects and the functions
// here may be used from any thread. Drawing holds the target surface's Lock() while it touches
// pixels. Bad handles and bad arguments are refused (0, FALSE or null), never a crash.
#pragma once

#include <cstdint>

#include "platform/win/CString.h"
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

// ---- Handles and colours ----------------------------------------------------------------------

NUV_DECLARE_HANDLE(HDC);
NUV_DECLARE_HANDLE(HPEN);
NUV_DECLARE_HANDLE(HBRUSH);
NUV_DECLARE_HANDLE(HFONT);
NUV_DECLARE_HANDLE(HBITMAP);
NUV_DECLARE_HANDLE(HRGN);
// Any of the object handles above; they convert to it implicitly, and back with a cast.
typedef void* HGDIOBJ;

// 0x00BBGGRR, as on Windows (a Surface word is 0x00RRGGBB).
typedef DWORD COLORREF;
typedef COLORREF* LPCOLORREF;
typedef char CHAR;
typedef int* LPINT;

#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define CLR_INVALID 0xFFFFFFFF
#define CLR_NONE 0xFFFFFFFFL

// ---- Records ----------------------------------------------------------------------------------

#define LF_FACESIZE 32

struct LOGFONTA {
  LONG lfHeight;  // < 0: character (em) height in pixels; > 0: cell height; 0: a default (12 px em)
  LONG lfWidth;   // not used for drawing (glyphs keep their own proportions)
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;  // FW_*; 0 is FW_NORMAL
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;  // NONANTIALIASED_QUALITY draws two-level glyphs; anything else antialiased
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];  // code page 936, NUL-terminated
};
typedef LOGFONTA LOGFONT;
typedef LOGFONTA* LPLOGFONTA;
typedef LOGFONTA* LPLOGFONT;
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is laid out as on Windows");

struct TEXTMETRICA {
  LONG tmHeight;  // tmAscent + tmDescent: the cell height of one line
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;  // tmHeight minus the em height
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRICA TEXTMETRIC;
typedef TEXTMETRICA* LPTEXTMETRICA;
typedef TEXTMETRICA* LPTEXTMETRIC;

struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // x is the width
  COLORREF lopnColor;
};
typedef LOGPEN* LPLOGPEN;

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};
typedef LOGBRUSH* LPLOGBRUSH;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;  // a DIB section's pixels; null for other bitmaps
};
typedef BITMAP* LPBITMAP;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative: rows top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is laid out as on Windows");
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

// ---- Constants --------------------------------------------------------------------------------

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F

// Brush styles.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Object types (GetObjectType, GetCurrentObject).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Text alignment (TextOut, ExtTextOut).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// ExtTextOut options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

// Raster operations (BitBlt, StretchBlt, PatBlt). Any ternary code works; these are named.
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Stretch modes: accepted and recorded; stretching is nearest-pixel in every mode.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

// Region results and combine modes.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

// GetDeviceCaps indexes.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define VREFRESH 116
#define DESKTOPVERTRES 117
#define DESKTOPHORZRES 118
#define DT_RASDISPLAY 1
#define RC_BITBLT 1
#define RC_STRETCHBLT 0x0800

// Bitmaps.
#define BI_RGB 0
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// Font weights, character sets, precisions, qualities, pitches and families.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// System colours (GetSysColor, GetSysColorBrush). A brush handle (HBRUSH)(COLOR_x + 1), as a
// window class background, is taken by FillRect for that system colour, as on Windows.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

// ---- Functions --------------------------------------------------------------------------------
// Coordinates are logical unless said otherwise: device = logical - window origin + viewport
// origin (the mapping mode is always MM_TEXT). Rectangles exclude their right and bottom edges.

// a * b / c rounded to nearest, without overflow; -1 when c is 0.
WINPLAT_API int MulDiv(int a, int b, int c);

// Device contexts.
// A memory DC: a 1x1 default bitmap until a bitmap is selected into it; then it draws into that
// bitmap's pixels. Null `dc` means compatible with the screen. Free it with DeleteDC.
WINPLAT_API HDC CreateCompatibleDC(HDC dc);
// Frees any DC (memory DC or one made by the window layer); objects selected into it are let go.
WINPLAT_API BOOL DeleteDC(HDC dc);
// HORZRES/VERTRES: the device size the DC was made with; BITSPIXEL 32, LOGPIXELSX/Y 96, PLANES 1.
WINPLAT_API int GetDeviceCaps(HDC dc, int index);
// The level of the saved state (1, 2, ...), 0 on failure. RestoreDC takes a level, or a negative
// count of states back (-1: the last saved).
WINPLAT_API int SaveDC(HDC dc);
WINPLAT_API BOOL RestoreDC(HDC dc, int savedDC);

// Objects.
// Selecting a pen, brush, font or bitmap returns the previous object of that kind (null on
// failure: a bad handle, a bitmap into a DC that is not a memory DC, or a bitmap already selected
// into another DC). Selecting a region is SelectClipRgn and returns its result as a handle value.
WINPLAT_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
WINPLAT_API HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Stock objects are shared, never freed; DeleteObject on them does nothing and reports TRUE.
WINPLAT_API HGDIOBJ GetStockObject(int index);
// FALSE for a bad handle and for an object still selected into a DC (also in a state saved with
// SaveDC): that object stays alive, as Windows keeps a selected bitmap.
WINPLAT_API BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description: LOGPEN, LOGBRUSH, LOGFONTA, BITMAP. A null buffer asks for
// the size. Returns the bytes written (or needed), 0 for a bad handle or a buffer too small.
WINPLAT_API int GetObjectA(HGDIOBJ object, int bufferSize, LPVOID buffer);
inline int GetObject(HGDIOBJ object, int bufferSize, LPVOID buffer) {
  return GetObjectA(object, bufferSize, buffer);
}
// OBJ_* of a handle, 0 when it is none of ours.
WINPLAT_API DWORD GetObjectType(HGDIOBJ object);

// A pen of PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL or PS_INSIDEFRAME; width
// 0 counts as 1. Dashed styles wider than 1 draw solid. Null for another style.
WINPLAT_API HPEN CreatePen(int style, int width, COLORREF color);
WINPLAT_API HPEN CreatePenIndirect(const LOGPEN* logPen);
WINPLAT_API HBRUSH CreateSolidBrush(COLORREF color);
// BS_SOLID and BS_NULL only.
WINPLAT_API HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);
WINPLAT_API HFONT CreateFontIndirectA(const LOGFONTA* logFont);
inline HFONT CreateFontIndirect(const LOGFONTA* logFont) { return CreateFontIndirectA(logFont); }
WINPLAT_API HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight,
                              DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                              DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                              DWORD pitchAndFamily, LPCSTR faceName);
inline HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                        DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                        DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                        DWORD pitchAndFamily, LPCSTR faceName) {
  return CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                     charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName);
}

// A 32-bit colour bitmap (whatever the DC holds; Windows would make a monochrome one for a memory
// DC that still has its default bitmap), pixels 0. 0 x 0 gives a 1x1 bitmap, as on Windows;
// a negative or huge size gives null.
WINPLAT_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 32 bits per pixel only (planes 1); `bits` (may be null: pixels 0) holds width * height words,
// top-down. Null otherwise.
WINPLAT_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                 const void* bits);
// 32-bit BI_RGB with a negative biHeight (top-down) only; a bottom-up (positive) height, another
// format, a section handle or DIB_PAL_COLORS is refused. *bits receives the bitmap's own pixel
// memory (0x00RRGGBB words, top-down; what BitBlt reads), valid until the bitmap is deleted. On
// failure null is returned and *bits set to null.
WINPLAT_API HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                     HANDLE section, DWORD offset);

// Regions (device coordinates). The combining calls return NULLREGION, SIMPLEREGION,
// COMPLEXREGION or ERROR.
WINPLAT_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
WINPLAT_API HRGN CreateRectRgnIndirect(const RECT* rect);
// dst may be one of the sources.
WINPLAT_API int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
WINPLAT_API BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
WINPLAT_API int OffsetRgn(HRGN rgn, int dx, int dy);
WINPLAT_API int GetRgnBox(HRGN rgn, LPRECT rect);
WINPLAT_API BOOL PtInRegion(HRGN rgn, int x, int y);
WINPLAT_API BOOL RectInRegion(HRGN rgn, const RECT* rect);
WINPLAT_API BOOL EqualRgn(HRGN a, HRGN b);

// Clipping. The DC's clip never leaves the base clip it was made with (a memory DC: its bitmap).
// SelectClipRgn copies the region (device coordinates) and intersects it with the base clip;
// a null region goes back to the base clip.
WINPLAT_API int SelectClipRgn(HDC dc, HRGN rgn);
WINPLAT_API int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
// 1 and a copy of the clip region set on the DC (device coordinates), 0 when none is set.
WINPLAT_API int GetClipRgn(HDC dc, HRGN rgn);
WINPLAT_API int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
WINPLAT_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
WINPLAT_API int OffsetClipRgn(HDC dc, int dx, int dy);
// The bounds of what can be drawn, in logical coordinates, and the clip's kind.
WINPLAT_API int GetClipBox(HDC dc, LPRECT rect);
WINPLAT_API BOOL PtVisible(HDC dc, int x, int y);
WINPLAT_API BOOL RectVisible(HDC dc, const RECT* rect);

// Attributes. Each setter returns the previous value (CLR_INVALID or 0 on a bad DC).
WINPLAT_API COLORREF SetTextColor(HDC dc, COLORREF color);
WINPLAT_API COLORREF GetTextColor(HDC dc);
WINPLAT_API COLORREF SetBkColor(HDC dc, COLORREF color);
WINPLAT_API COLORREF GetBkColor(HDC dc);
WINPLAT_API int SetBkMode(HDC dc, int mode);
WINPLAT_API int GetBkMode(HDC dc);
WINPLAT_API UINT SetTextAlign(HDC dc, UINT align);
WINPLAT_API UINT GetTextAlign(HDC dc);
WINPLAT_API int SetStretchBltMode(HDC dc, int mode);
WINPLAT_API int GetStretchBltMode(HDC dc);

// Coordinates. `previous` may be null.
WINPLAT_API BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
WINPLAT_API BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
WINPLAT_API BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
WINPLAT_API BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
WINPLAT_API BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
WINPLAT_API BOOL LPtoDP(HDC dc, LPPOINT points, int count);
WINPLAT_API BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// Drawing.
WINPLAT_API BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
WINPLAT_API BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
// From the current position to (x, y), which is not drawn; (x, y) becomes the current position.
WINPLAT_API BOOL LineTo(HDC dc, int x, int y);
WINPLAT_API BOOL Polyline(HDC dc, const POINT* points, int count);
// The pen's outline and the brush's inside. A 1-pixel pen covers columns left..right-1 and rows
// top..bottom-1; PS_INSIDEFRAME keeps a wider border inside the rectangle; a null pen leaves the
// brush filling left..right-2, top..bottom-2, as on Windows.
WINPLAT_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// The whole rectangle in the brush's colour; the DC's own brush and colours are untouched.
WINPLAT_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
WINPLAT_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
WINPLAT_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Returns the colour set, CLR_INVALID when the pixel is not drawable.
WINPLAT_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
WINPLAT_API BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the clip or the surface.
WINPLAT_API COLORREF GetPixel(HDC dc, int x, int y);
// Copies (or combines, by the ternary raster operation) a block from `src` at (srcX, srcY).
// Pixels of the source outside its surface leave the destination as it is. `src` may be null
// for operations that do not read it (PATCOPY, BLACKNESS, WHITENESS, DSTINVERT...).
WINPLAT_API BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                        DWORD rop);
// Nearest-pixel scaling; negative sizes mirror.
WINPLAT_API BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX,
                            int srcY, int srcWidth, int srcHeight, DWORD rop);

// Text (code page 936). `length` is in bytes; -1 (DrawText only) means up to the NUL.
// The text cell is the extent's width and the font's tmHeight; in OPAQUE mode it is filled with
// the background colour first.
WINPLAT_API BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
inline BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
  return TextOutA(dc, x, y, text, length);
}
// ETO_OPAQUE fills `rect` with the background colour; ETO_CLIPPED clips the text to it.
// `dx` (per-character advances) is ignored: glyphs keep their own advances.
WINPLAT_API BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                             UINT length, const INT* dx);
inline BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                       UINT length, const INT* dx) {
  return ExtTextOutA(dc, x, y, options, rect, text, length, dx);
}
// Lays text out in `rect` by the DT_* format and draws it, clipped to `rect` unless DT_NOCLIP.
// DT_VCENTER and DT_BOTTOM apply to DT_SINGLELINE text only. Without DT_NOPREFIX, "&x" draws x
// underlined and "&&" draws "&". DT_CALCRECT draws nothing and sets rect's right and bottom to the
// text's extent. The ellipsis formats all cut at the end of a line. Returns the text height
// (with DT_VCENTER or DT_BOTTOM: from rect's top to the bottom of the text), 0 on failure.
WINPLAT_API int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format);
inline int DrawText(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
  return DrawTextA(dc, text, length, rect, format);
}
// The text cell of the text in the DC's font: sum of the glyph advances, tmHeight.
WINPLAT_API BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size);
inline BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int length, LPSIZE size) {
  return GetTextExtentPoint32A(dc, text, length, size);
}
inline BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int length, LPSIZE size) {
  return GetTextExtentPoint32A(dc, text, length, size);
}
WINPLAT_API BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
inline BOOL GetTextMetrics(HDC dc, LPTEXTMETRICA metrics) { return GetTextMetricsA(dc, metrics); }
// The selected font's face name; returns the length copied (without the NUL), 0 on failure.
WINPLAT_API int GetTextFaceA(HDC dc, int count, LPSTR face);
inline int GetTextFace(HDC dc, int count, LPSTR face) { return GetTextFaceA(dc, count, face); }

// The classic Windows colours; GetSysColorBrush returns a stock brush of it (never freed).
WINPLAT_API DWORD GetSysColor(int index);
WINPLAT_API HBRUSH GetSysColorBrush(int index);

// ---- MFC --------------------------------------------------------------------------------------
// FromHandle answers the wrapper that owns the handle (created it or Attach-ed it); for any other
// handle a wrapper kept by the stand-in, freed when the handle is deleted (stock objects' at exit).
// Do not delete such a wrapper; do not keep it beyond the handle's life.

class CDC;

class WINPLAT_API CGdiObject {
 public:
  CGdiObject() = default;
  // Deletes the object it holds, as MFC does (which fails while the object is selected).
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  static CGdiObject* FromHandle(HGDIOBJ object);
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // FALSE when it already holds an object or `object` is null.
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  // Lets the object go and deletes it; like MFC the wrapper is empty afterwards even when the
  // delete fails (the object was selected).
  BOOL DeleteObject();
  int GetObject(int bufferSize, LPVOID buffer) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int index);
  BOOL UnrealizeObject() { return m_hObject != nullptr; }
  bool operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
  bool operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }

  HGDIOBJ m_hObject = nullptr;
};

class WINPLAT_API CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color);
  static CPen* FromHandle(HPEN pen);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
  BOOL CreatePen(int style, int width, COLORREF color);
  BOOL CreatePenIndirect(LPLOGPEN logPen);
  int GetLogPen(LOGPEN* logPen) const;
};

class WINPLAT_API CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color);
  static CBrush* FromHandle(HBRUSH brush);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
  BOOL CreateSysColorBrush(int index);
  int GetLogBrush(LOGBRUSH* logBrush) const;
};

class WINPLAT_API CFont : public CGdiObject {
 public:
  static CFont* FromHandle(HFONT font);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
  BOOL CreateFontIndirect(const LOGFONT* logFont);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                  BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                  BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
  // Tenths of a point at 96 dpi (or the DC's LOGPIXELSY).
  BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
  BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* logFont) const;
};

class WINPLAT_API CBitmap : public CGdiObject {
 public:
  static CBitmap* FromHandle(HBITMAP bitmap);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  int GetBitmap(BITMAP* bitmap) const;
  // Copies up to `count` bytes of the pixels (top-down 0x00RRGGBB words); returns bytes copied.
  DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
  DWORD SetBitmapBits(DWORD count, const void* bits);
};

class WINPLAT_API CRgn : public CGdiObject {
 public:
  static CRgn* FromHandle(HRGN rgn);
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }  // NOLINT
  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  BOOL CreateRectRgnIndirect(LPCRECT rect);
  int CombineRgn(const CRgn* src1, const CRgn* src2, int mode);
  int CopyRgn(const CRgn* src);
  void SetRectRgn(int left, int top, int right, int bottom);
  void SetRectRgn(LPCRECT rect);
  int OffsetRgn(int dx, int dy);
  int OffsetRgn(POINT offset) { return OffsetRgn(offset.x, offset.y); }
  int GetRgnBox(LPRECT rect) const;
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
  BOOL RectInRegion(LPCRECT rect) const;
  BOOL EqualRgn(const CRgn* other) const;
};

// MFC's device context. m_hDC is where output goes, m_hAttribDC what attribute queries read
// (text extent and metrics, colours); setters change both. Both are public as in MFC: a class may
// take them over from another CDC and give them back (set them to null before its destructor).
class WINPLAT_API CDC {
 public:
  CDC() = default;
  // Deletes the DC it still holds (DeleteDC), as MFC does.
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  static CDC* FromHandle(HDC dc);
  operator HDC() const { return m_hDC; }  // NOLINT
  HDC GetSafeHdc() const { return m_hDC; }
  // Makes `dc` both the output and the attribute DC; FALSE when one is held already or dc is null.
  BOOL Attach(HDC dc);
  HDC Detach();
  virtual void SetAttribDC(HDC dc) { m_hAttribDC = dc; }
  virtual void SetOutputDC(HDC dc) { m_hDC = dc; }
  virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
  virtual void ReleaseOutputDC() { m_hDC = nullptr; }
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  BOOL IsPrinting() const { return m_bPrinting; }
  virtual int SaveDC();
  virtual BOOL RestoreDC(int savedDC);
  int GetDeviceCaps(int index) const;

  // Objects. The returned pointers are the previous objects (see FromHandle above).
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  virtual CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  int SelectObject(CRgn* rgn);
  CGdiObject* SelectObject(CGdiObject* object);
  HGDIOBJ SelectObject(HGDIOBJ object);
  virtual CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  // Attributes.
  virtual COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  virtual COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const;
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const;

  // Coordinates.
  virtual CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const;
  virtual CPoint OffsetViewportOrg(int dx, int dy);
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const;
  void LPtoDP(LPPOINT points, int count = 1) const;
  void LPtoDP(LPRECT rect) const;
  void DPtoLP(LPPOINT points, int count = 1) const;
  void DPtoLP(LPRECT rect) const;

  // Clipping.
  virtual int SelectClipRgn(CRgn* rgn);
  int SelectClipRgn(CRgn* rgn, int mode);
  virtual int ExcludeClipRect(int left, int top, int right, int bottom);
  int ExcludeClipRect(LPCRECT rect);
  virtual int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(LPCRECT rect);
  virtual int OffsetClipRgn(int dx, int dy);
  virtual int GetClipBox(LPRECT rect) const;
  virtual BOOL PtVisible(int x, int y) const;
  BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }
  virtual BOOL RectVisible(LPCRECT rect) const;

  // Drawing.
  // Sets the background colour to `color` and leaves it set, as MFC does.
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect);
  // Top and left edges in the first colour, right and bottom edges in the second; leaves the
  // background colour set to the second.
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const;
  BOOL Polyline(const POINT* points, int count);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  COLORREF SetPixel(int x, int y, COLORREF color);
  COLORREF SetPixel(POINT p, COLORREF color) { return SetPixel(p.x, p.y, color); }
  BOOL SetPixelV(int x, int y, COLORREF color);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
  BOOL BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth,
                  int srcHeight, DWORD rop);

  // Text.
  virtual BOOL TextOut(int x, int y, LPCTSTR text, int length);
  BOOL TextOut(int x, int y, const CString& text);
  virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT length,
                          LPINT dx);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx);
  virtual int DrawText(LPCTSTR text, int length, LPRECT rect, UINT format);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  CSize GetTextExtent(LPCTSTR text, int length) const;
  CSize GetTextExtent(const CString& text) const;
  CSize GetOutputTextExtent(LPCTSTR text, int length) const;
  CSize GetOutputTextExtent(const CString& text) const;
  BOOL GetTextMetrics(LPTEXTMETRIC metrics) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRIC metrics) const;
  int GetTextFace(int count, LPTSTR face) const;
  int GetTextFace(CString& face) const;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;
};
