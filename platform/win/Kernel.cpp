/*
 * Wraps the Linux dynamic loader, pthread mutexes and the shared clock in the Win32 kernel calls.
 * Module handles are the loader's own handles, so what LoadLibraryA returns goes straight to
 * GetProcAddress and FreeLibrary. Failed loads and lookups leave an error number in a per-thread
 * slot that GetLastError reads. Debug text goes into one process-wide, mutex-guarded list, which
 * the functions in winplat::test read and clear. A critical section holds a heap-allocated mutex
 * from its initialization until its deletion.
 */
#include "platform/win/Kernel.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/win/Clock.h"
#include "platform/win/TestHooks.h"

namespace {

std::string ExecutablePath() {
  char path[4096];
  // readlink adds no terminator, hence the byte held back for it.
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return std::string();
  path[n] = '\0';
  return path;
}

std::string ExecutableDir() {
  std::string path = ExecutablePath();
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Compares resolved paths, because the loader may report the executable through a relative path or
// a symbolic link, while /proc/self/exe gives the resolved one. A name that cannot be resolved
// counts as not the executable.
bool IsExecutable(const char* fileName) {
  char resolved[4096];
  if (!realpath(fileName, resolved)) return false;
  return ExecutablePath() == resolved;
}

bool IsBareName(const char* name) { return !strchr(name, '/') && !strchr(name, '\\'); }

struct DebugCapture {
  // Guards calls: OutputDebugStringA may be called from any thread.
  std::mutex lock;
  std::vector<std::string> calls;
};

DebugCapture& Capture() {
  // Never destroyed: tracing stays usable from other libraries' exit handlers.
  static DebugCapture* capture = new DebugCapture;
  return *capture;
}

// Per thread, so a failure on one thread never overwrites the error another is about to read.
thread_local DWORD t_LastError = 0;

}  // namespace

// The folders a bare name is looked for in, in order: the executable's folder, the absolute
// folders of LD_LIBRARY_PATH, this library's own folder, then the system's library folders.
// Relative entries (".", "", "lib") would make the result depend on the current directory and are
// skipped.
static std::vector<std::string> BareNameSearchPath() {
  std::vector<std::string> dirs;
  std::string exe = ExecutableDir();
  if (!exe.empty()) dirs.push_back(exe);
  if (const char* env = getenv("LD_LIBRARY_PATH")) {
    std::string list(env);
    size_t start = 0;
    // With "/a::lib:/b" this adds "/a" and "/b"; the empty entry and "lib" are dropped. The last
    // entry has no colon, so end becomes the list's size and start moves past it, which ends the
    // loop.
    while (start <= list.size()) {
      size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      std::string dir = list.substr(start, end - start);
      if (!dir.empty() && dir[0] == '/') dirs.push_back(dir);
      start = end + 1;
    }
  }
  Dl_info self;
  // Looks up the object file that contains this very function, which gives the library's own path.
  if (dladdr(reinterpret_cast<void*>(&BareNameSearchPath), &self) && self.dli_fname) {
    std::string own(self.dli_fname);
    size_t slash = own.rfind('/');
    if (slash != std::string::npos && own[0] == '/') dirs.push_back(own.substr(0, slash));
  }
  for (const char* dir : {"/usr/local/lib", "/usr/lib/x86_64-linux-gnu", "/lib/x86_64-linux-gnu",
                          "/usr/lib", "/lib"})
    dirs.push_back(dir);
  return dirs;
}

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName || !*fileName) return nullptr;
  void* handle = nullptr;
  if (IsBareName(fileName)) {
    // The loader is never given a bare name: its own search could include the current directory
    // (through LD_LIBRARY_PATH). The first folder that has the file decides, even when that copy
    // fails to load.
    for (const std::string& dir : BareNameSearchPath()) {
      std::string full = dir + "/" + fileName;
      if (access(full.c_str(), F_OK) != 0) continue;
      // RTLD_NOW makes a missing function fail the load here and not at its first call; RTLD_LOCAL
      // keeps the module's symbols from resolving those of modules loaded later.
      handle = dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
      break;
    }
  } else {
    std::string path(fileName);
    for (char& c : path)
      if (c == '\\') c = '/';
    // The slash in the path makes dlopen skip its search, so "lib\x.so" becomes "lib/x.so",
    // relative to the current directory.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // Written on failure only; a successful load leaves the earlier error in place.
  if (!handle) t_LastError = 126;  // ERROR_MOD_NOT_FOUND
  return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  if (!module || !procName) return nullptr;
  void* sym = dlsym(reinterpret_cast<void*>(module), procName);
  if (!sym) {
    t_LastError = 127;  // ERROR_PROC_NOT_FOUND
    return nullptr;
  }
  FARPROC fn;
  static_assert(sizeof(fn) == sizeof(sym), "function and data pointers differ in size");
  // Copies the bits, since C++ does not guarantee a cast from a data pointer to a function
  // pointer.
  memcpy(&fn, &sym, sizeof(fn));
  return fn;
}

BOOL FreeLibrary(HMODULE module) {
  if (!module) return FALSE;
  return dlclose(reinterpret_cast<void*>(module)) == 0 ? TRUE : FALSE;
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module) {
  if (!module) return FALSE;
  *module = nullptr;
  void* handle = nullptr;
  if (!moduleName) {
    handle = dlopen(nullptr, RTLD_NOW);
  } else if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
    Dl_info info;
    if (!dladdr(moduleName, &info) || !info.dli_fname) return FALSE;
    // The loader knows the executable by no file name of its own.
    if (IsExecutable(info.dli_fname))
      handle = dlopen(nullptr, RTLD_NOW);
    else
      handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  } else {
    // RTLD_NOLOAD finds a module only if it is already loaded, but still adds a reference to it.
    handle = dlopen(moduleName, RTLD_NOW | RTLD_NOLOAD);
  }
  if (!handle) return FALSE;
  // Gives back the reference dlopen just added. The handle then stays valid only while someone
  // else keeps the module loaded.
  if (flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) dlclose(handle);
  *module = reinterpret_cast<HMODULE>(handle);
  return TRUE;
}

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  DebugCapture& c = Capture();
  {
    std::lock_guard<std::mutex> guard(c.lock);
    // Stores a copy, so the caller may reuse its buffer at once.
    c.calls.emplace_back(text);
  }
  if (getenv("NUV_TRACE")) {
    fputs(text, stderr);
    fflush(stderr);
  }
}

// Keeps the low 32 bits: 4294967301 ms reads as 5.
DWORD GetTickCount() { return static_cast<DWORD>(winplat::Clock::NowMs()); }
ULONGLONG GetTickCount64() { return winplat::Clock::NowMs(); }

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
DWORD GetLastError() { return t_LastError; }
void SetLastError(DWORD error) { t_LastError = error; }

void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs) return;
  auto* m = new pthread_mutex_t;
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // Without the recursive type, a thread entering a section it already owns would block on itself.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(m, &attr);
  pthread_mutexattr_destroy(&attr);
  cs->impl = m;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs || !cs->impl) return;
  auto* m = static_cast<pthread_mutex_t*>(cs->impl);
  pthread_mutex_destroy(m);
  delete m;
  cs->impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs && cs->impl) pthread_mutex_lock(static_cast<pthread_mutex_t*>(cs->impl));
}

// FALSE means another thread holds the section, or that it is not initialized; an owner that
// enters again gets TRUE and owes one more leave.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs || !cs->impl) return FALSE;
  return pthread_mutex_trylock(static_cast<pthread_mutex_t*>(cs->impl)) == 0 ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  if (cs && cs->impl) pthread_mutex_unlock(static_cast<pthread_mutex_t*>(cs->impl));
}

CCriticalSection::CCriticalSection() { InitializeCriticalSection(&m_sect); }
CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }
BOOL CCriticalSection::Lock() {
  EnterCriticalSection(&m_sect);
  return TRUE;
}
BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

namespace winplat::test {

// Joins the calls without separators: "a" then "b" reads "ab". DebugOutputCalls keeps the
// boundaries.
std::string DebugOutput() {
  DebugCapture& c = Capture();
  std::lock_guard<std::mutex> guard(c.lock);
  std::string all;
  for (const std::string& s : c.calls) all += s;
  return all;
}

std::vector<std::string> DebugOutputCalls() {
  DebugCapture& c = Capture();
  std::lock_guard<std::mutex> guard(c.lock);
  // The copy is made before the guard lets go, so later output cannot change it.
  return c.calls;
}

void ClearDebugOutput() {
  DebugCapture& c = Capture();
  std::lock_guard<std::mutex> guard(c.lock);
  c.calls.clear();
}

}  // namespace winplat::test
