// The kernel calls of the stand-in: modules, debug output, critical sections and the tick count.
//
//   HMODULE core = LoadLibraryA("CORVANE.CORE");   // executable's folder, then the loader's search
//   auto fn = reinterpret_cast<Fn>(GetProcAddress(core, "DVRGetLIBMgr"));
//   OutputDebugStringA("\nWQ_Video: opened");      // captured for tests (see TestHooks.h)
//
//   CRITICAL_SECTION cs;                            // recursive, as on Windows
//   InitializeCriticalSection(&cs);
//   EnterCriticalSection(&cs); ... LeaveCriticalSection(&cs);
//   DeleteCriticalSection(&cs);
#pragma once

#include "platform/win/WinTypes.h"

// Loads a shared object. A bare name (no '/' or '\\') is looked for in the folder of the running
// executable, then through the dynamic loader's own search; never in the current directory.
// A name with a path is loaded as given. Null when it cannot be loaded.
WINPLAT_API HMODULE LoadLibraryA(LPCSTR fileName);
// The address of an exported function, or null.
WINPLAT_API FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
WINPLAT_API BOOL FreeLibrary(HMODULE module);

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x1
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x2
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x4
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, the module that holds the address (a data or code
// address cast to LPCSTR); otherwise the module of that name, already loaded. Null is the
// executable.
WINPLAT_API BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module);

// Appends the text to the debug-output capture, and to standard error when NUV_TRACE is set.
WINPLAT_API void OutputDebugStringA(LPCSTR text);

// Milliseconds on the shared clock (real or manual, see Clock.h), wrapping at 2^32.
WINPLAT_API DWORD GetTickCount();
WINPLAT_API ULONGLONG GetTickCount64();

WINPLAT_API DWORD GetCurrentThreadId();
WINPLAT_API DWORD GetLastError();
WINPLAT_API void SetLastError(DWORD error);

// A recursive lock: the owning thread may enter again and must leave as often.
struct CRITICAL_SECTION {
  void* impl = nullptr;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
WINPLAT_API void InitializeCriticalSection(LPCRITICAL_SECTION cs);
WINPLAT_API void DeleteCriticalSection(LPCRITICAL_SECTION cs);
WINPLAT_API void EnterCriticalSection(LPCRITICAL_SECTION cs);
WINPLAT_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs);
WINPLAT_API void LeaveCriticalSection(LPCRITICAL_SECTION cs);

// MFC's wrapper of a critical section.
class WINPLAT_API CCriticalSection {
 public:
  CCriticalSection();
  ~CCriticalSection();
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;
  BOOL Lock();
  BOOL Unlock();
  operator CRITICAL_SECTION*() { return &m_sect; }

  CRITICAL_SECTION m_sect;
};
