// The user-interface layer of the Windows stand-in: window handles, messages and their numbers,
// styles, and the plain Win32 window calls. MFC's CWnd (Wnd.h) is built on these.
//
//   HWND top = CreateWindowEx(0, AfxRegisterWndClass(0), "wall", WS_POPUP | WS_VISIBLE,
//                             0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
//   HWND cell = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
//                              10, 10, 100, 80, top, (HMENU)10001, nullptr, nullptr);
//   SetWindowPos(cell, HWND_TOP, 0, 0, 200, 160, SWP_NOMOVE);   // WM_WINDOWPOSCHANGED, WM_SIZE
//   RECT r;
//   GetClientRect(cell, &r);                                      // (0, 0, 200, 160)
//   DestroyWindow(top);                                           // WM_DESTROY top, then cell
//
// Message numbers, styles and codes keep Windows' values (WM_USER + 1 is 1025). A window belongs
// to the thread that created it; see MessageQueue.h for what that means for messages.
// Windows have no non-client area here: the client rectangle is the window rectangle.
#pragma once

#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

// ---- handles ---------------------------------------------------------------------------------

NUV_DECLARE_HANDLE(HWND);
NUV_DECLARE_HANDLE(HMENU);
NUV_DECLARE_HANDLE(HICON);
NUV_DECLARE_HANDLE(HMONITOR);
typedef HICON HCURSOR;

// The GDI layer (Gdi.h) defines these; they are only named here.
struct HDC__;
typedef struct HDC__* HDC;
struct HBRUSH__;
typedef struct HBRUSH__* HBRUSH;
struct HRGN__;
typedef struct HRGN__* HRGN;

typedef WORD ATOM;
typedef char CHAR;
typedef short SHORT;
typedef void* PVOID;
typedef LONG HRESULT;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
typedef BOOL(CALLBACK* MONITORENUMPROC)(HMONITOR, HDC, LPRECT, LPARAM);

#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#define GET_WHEEL_DELTA_WPARAM(wp) (static_cast<short>(HIWORD(wp)))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))

// ---- records ---------------------------------------------------------------------------------

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
typedef MSG* LPMSG;

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
typedef WNDCLASSA WNDCLASS;
typedef WNDCLASSA* LPWNDCLASS;

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};
typedef WNDCLASSEXA WNDCLASSEX;

struct CREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTA CREATESTRUCT;
typedef CREATESTRUCTA* LPCREATESTRUCT;

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};
typedef WINDOWPOS* LPWINDOWPOS;

struct STYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
};
typedef STYLESTRUCT* LPSTYLESTRUCT;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;   // TRUE: WM_ERASEBKGND did not erase, the painter should
  RECT rcPaint;  // bounds of the update region, client coordinates
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
typedef MONITORINFO* LPMONITORINFO;
#define CCHDEVICENAME 32
struct MONITORINFOEXA : MONITORINFO {
  CHAR szDevice[CCHDEVICENAME];
};
typedef MONITORINFOEXA MONITORINFOEX;

struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;

struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};

// The header of an in-memory dialog template. Only the header is read: the stand-in makes no
// controls from templates, and x, y, cx, cy are pixels (there is no dialog font to scale by).
#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
#pragma pack(pop)
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;

// ---- window messages -------------------------------------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_GETDLGCODE 0x0087
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_CAPTURECHANGED 0x0215
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_USER 0x0400
#define WM_APP 0x8000

// ---- styles ----------------------------------------------------------------------------------

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOACTIVATE 0x08000000L

// Class styles. CS_DBLCLKS decides whether a second click becomes a double click.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// Static controls (class "STATIC").
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_BITMAP 0x0000000EL
#define SS_TYPEMASK 0x0000001FL
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3
#define BN_CLICKED 0

// Dialogs (class "#32770").
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// ---- showing, placing, z-order ---------------------------------------------------------------

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000

#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))
#define HWND_MESSAGE (reinterpret_cast<HWND>(-3))
#define HWND_BROADCAST (reinterpret_cast<HWND>(0xffff))

#define CW_USEDEFAULT (static_cast<int>(0x80000000))

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_USERDATA (-21)
#define GWL_WNDPROC GWLP_WNDPROC
#define GWL_ID GWLP_ID
#define GWL_USERDATA GWLP_USERDATA
#define GCL_STYLE (-26)
#define GCLP_HCURSOR (-12)
#define GCLP_HBRBACKGROUND (-10)

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004

// ---- hit testing, activation -----------------------------------------------------------------

#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTBORDER 18

#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// ---- keys and mouse --------------------------------------------------------------------------

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define WHEEL_DELTA 120

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

// Standard cursors, for LoadCursor(nullptr, IDC_ARROW).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

// ---- painting --------------------------------------------------------------------------------

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// ---- message retrieval -----------------------------------------------------------------------

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// ---- screens and metrics ---------------------------------------------------------------------

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_SWAPBUTTON 23
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_MOUSEWHEELPRESENT 75
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_SAMEDISPLAYFORMAT 81

#define SPI_GETWORKAREA 0x0030
#define SPI_GETWHEELSCROLLLINES 0x0068

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001

// ---- error codes set by these calls (GetLastError) ---------------------------------------------

#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_TIMEOUT 1460L

// ---- window classes --------------------------------------------------------------------------

// Built-in classes: "STATIC" (static control: CS_DBLCLKS; transparent to the mouse without
// SS_NOTIFY; keeps an image through STM_SETIMAGE), "#32770" (dialog: CS_DBLCLKS, Esc and Enter
// become IDCANCEL and IDOK, see IsDialogMessage) and MFC's "AfxWnd90s" (CS_DBLCLKS, arrow).
// Class names compare without case, as on Windows. 0 when the name is taken or missing.
WINPLAT_API ATOM RegisterClass(const WNDCLASSA* wc);
WINPLAT_API ATOM RegisterClassEx(const WNDCLASSEXA* wc);
WINPLAT_API BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
WINPLAT_API BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASSA* out);
// Copies the window's class name; the count of bytes copied, 0 for a bad window.
WINPLAT_API int GetClassName(HWND hwnd, LPSTR buffer, int size);
WINPLAT_API ULONG_PTR GetClassLongPtr(HWND hwnd, int index);

// ---- creating and destroying -----------------------------------------------------------------

// Creates a window owned by the calling thread. WS_CHILD needs a parent; without WS_CHILD a
// parent becomes the owner. Sends WM_NCCREATE, WM_CREATE (-1 fails the creation), then WM_SIZE
// and WM_MOVE, then shows the window when WS_VISIBLE was given (WM_SHOWWINDOW). A new child goes
// to the bottom of its siblings' z-order, a new top-level window to the top. A top-level window
// gets its own pixel surface (Paint.h). Null on failure, with GetLastError set.
WINPLAT_API HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                                HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                         LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                        instance, param);
}
// Only the owning thread may destroy a window (FALSE otherwise). Windows it owns go first; then
// WM_DESTROY to the window and then to its children, WM_NCDESTROY children first. Messages sent
// to it by other threads that are still waiting are answered 0; its timers die with it.
WINPLAT_API BOOL DestroyWindow(HWND hwnd);
// FALSE for null, for a destroyed window and for a handle that was never a window.
WINPLAT_API BOOL IsWindow(HWND hwnd);
// A window that stands for the whole screen (the main monitor's rectangle). It has no thread:
// messages sent to it are answered 0.
WINPLAT_API HWND GetDesktopWindow();
WINPLAT_API DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

// ---- the tree --------------------------------------------------------------------------------

// The parent of a child window, the owner of a WS_POPUP window, else null.
WINPLAT_API HWND GetParent(HWND hwnd);
// Changes the parent (null or the desktop makes the window top-level: WS_CHILD is not changed,
// as on Windows). Returns the previous parent, null on failure.
WINPLAT_API HWND SetParent(HWND hwnd, HWND newParent);
WINPLAT_API HWND GetAncestor(HWND hwnd, UINT flags);
WINPLAT_API HWND GetWindow(HWND hwnd, UINT cmd);
WINPLAT_API HWND GetTopWindow(HWND parent);
WINPLAT_API BOOL IsChild(HWND parent, HWND hwnd);
WINPLAT_API HWND GetDlgItem(HWND parent, int id);
WINPLAT_API int GetDlgCtrlID(HWND hwnd);
// The children (and their children) in z-order, top first.
WINPLAT_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM param);
// The top-level windows in z-order, top first.
WINPLAT_API BOOL EnumWindows(WNDENUMPROC fn, LPARAM param);
WINPLAT_API HWND FindWindow(LPCSTR className, LPCSTR windowName);

// ---- state -----------------------------------------------------------------------------------

// TRUE only when the window and every parent up the chain have WS_VISIBLE.
WINPLAT_API BOOL IsWindowVisible(HWND hwnd);
WINPLAT_API BOOL IsWindowEnabled(HWND hwnd);
// Returns TRUE when the window was disabled before. Sends WM_ENABLE when the state changes; a
// disabled window loses the focus and the capture.
WINPLAT_API BOOL EnableWindow(HWND hwnd, BOOL enable);
// Returns nonzero when the window was visible before. WM_SHOWWINDOW is sent when the visibility
// changes; SW_SHOWNA and SW_SHOWNOACTIVATE do not activate. SW_SHOWMAXIMIZED fills the work area
// of the window's monitor (a child: its parent's client area); SW_RESTORE puts it back.
WINPLAT_API BOOL ShowWindow(HWND hwnd, int cmd);
WINPLAT_API BOOL IsIconic(HWND hwnd);
WINPLAT_API BOOL IsZoomed(HWND hwnd);
WINPLAT_API LONG GetWindowLong(HWND hwnd, int index);
WINPLAT_API LONG SetWindowLong(HWND hwnd, int index, LONG value);
WINPLAT_API LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
// GWL_STYLE and GWL_EXSTYLE send WM_STYLECHANGING and WM_STYLECHANGED; the frame is not redrawn
// until SetWindowPos(SWP_FRAMECHANGED), as on Windows.
WINPLAT_API LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
WINPLAT_API BOOL SetWindowText(HWND hwnd, LPCSTR text);
WINPLAT_API int GetWindowText(HWND hwnd, LPSTR buffer, int size);
WINPLAT_API int GetWindowTextLength(HWND hwnd);
WINPLAT_API BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE value);
WINPLAT_API HANDLE GetProp(HWND hwnd, LPCSTR name);
WINPLAT_API HANDLE RemoveProp(HWND hwnd, LPCSTR name);

// ---- geometry --------------------------------------------------------------------------------

// Screen coordinates.
WINPLAT_API BOOL GetWindowRect(HWND hwnd, LPRECT rect);
// Always (0, 0, width, height).
WINPLAT_API BOOL GetClientRect(HWND hwnd, LPRECT rect);
WINPLAT_API BOOL ClientToScreen(HWND hwnd, LPPOINT point);
WINPLAT_API BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// From one window's client coordinates to another's; null stands for the screen.
WINPLAT_API int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// Moves, sizes and reorders. Sends WM_WINDOWPOSCHANGING, then WM_WINDOWPOSCHANGED, whose default
// handling sends WM_MOVE and WM_SIZE for what changed. What the window uncovers in its parent
// and what it newly covers are invalidated (unless SWP_NOREDRAW). Sizes below 0 become 0.
WINPLAT_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                              UINT flags);
WINPLAT_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
WINPLAT_API BOOL BringWindowToTop(HWND hwnd);
// Top-level windows by z-order, then the deepest child, as the mouse would find it: hidden and
// disabled windows and static controls without SS_NOTIFY are passed over. Null over nothing.
WINPLAT_API HWND WindowFromPoint(POINT screenPoint);
// The immediate child of `parent` under a point in its client coordinates (hidden, disabled
// and transparent children included); `parent` itself when no child is there; null outside it.
WINPLAT_API HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
WINPLAT_API HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags);

// ---- window procedures -----------------------------------------------------------------------

// The default handling: WM_PAINT validates, WM_ERASEBKGND fills with the class brush (none for
// AfxRegisterWndClass(0)), WM_WINDOWPOSCHANGED sends WM_MOVE / WM_SIZE, WM_SETCURSOR asks the
// parent and then sets the class cursor, WM_CLOSE destroys, WM_MOUSEWHEEL and WM_CONTEXTMENU go
// to the parent, WM_SETTEXT / WM_GETTEXT keep the text.
WINPLAT_API LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WINPLAT_API LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
