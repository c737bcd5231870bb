// Basic Windows types and constants as the module uses them, sized as on 64-bit Windows:
// DWORD and LONG stay 32 bits, the message parameters and handles are pointer wide.
//
//   BOOL ok = TRUE;
//   DWORD ticks = GetTickCount();          // 32-bit, wraps like Windows
//   LPARAM p = reinterpret_cast<LPARAM>(ptr);   // a pointer in a message parameter
#pragma once

#include <cstddef>
#include <cstdint>

#ifndef WINPLAT_API
#define WINPLAT_API __attribute__((visibility("default")))
#endif

// The export macro of our own libraries: a symbol that another library or the host reaches.
#ifndef NUV_EXPORT
#define NUV_EXPORT __attribute__((visibility("default")))
#endif

#define WINAPI
#define APIENTRY
#define CALLBACK
#define AFXAPI
#define AFX_EXT_CLASS NUV_EXPORT

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* HANDLE;

#ifndef NUV_WIN_TEXT_TYPES_DEFINED
#define NUV_WIN_TEXT_TYPES_DEFINED
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const char* LPCTSTR;
typedef char* LPTSTR;
typedef char TCHAR;
#endif

// Distinct handle types, so a window handle is not silently taken for a module handle.
#define NUV_DECLARE_HANDLE(name) \
  struct name##__ {              \
    int unused;                  \
  };                             \
  typedef struct name##__* name
NUV_DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;

// A function looked up by name; cast it to its real type before calling. GCC treats
// void (*)(void) as the generic function pointer, so that cast draws no warning.
typedef void (*FARPROC)(void);

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define MAX_PATH 260
#define INFINITE 0xFFFFFFFFu

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
