/*
 * Reads and writes binary files through POSIX descriptors. Open converts the path, obtains a
 * descriptor and keeps the flags, which Read and Write check before they touch it. Close returns
 * the object to its unopened state, and both Open and the destructor go through it. Failed system
 * calls show up as FALSE, 0 or a short count. Tests can cap the bytes each file takes through one
 * process-wide limit.
 */
#include "platform/win/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/win/FileTestHooks.h"

namespace {

std::atomic<long> g_WriteFault{-1};

// Every single-byte '\\' becomes '/'; the trail byte of a two-byte character is left alone.
std::string NativePath(LPCSTR path) {
  std::string out(path ? path : "");
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(out[i]);
    // In the bytes D6 5C the second is skipped with its lead byte, so it stays a backslash.
    if (b >= 0x81 && b <= 0xFE && i + 1 < out.size()) {
      ++i;
    } else if (out[i] == '\\') {
      out[i] = '/';
    }
  }
  return out;
}

}  // namespace

CFile::CFile() = default;

CFile::~CFile() { Close(); }

BOOL CFile::Open(LPCSTR path, UINT flags) {
  Close();
  const std::string native = NativePath(path);
  if (native.empty()) return FALSE;
  int access = O_RDONLY;
  if (flags & modeReadWrite)
    access = O_RDWR;
  else if (flags & modeWrite)
    access = O_WRONLY;
  int oflags = access | O_CLOEXEC | O_NONBLOCK;  // a FIFO must not block the open
  if (flags & modeCreate) {
    oflags |= O_CREAT;
    if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
  }
  int fd;
  do {
    fd = ::open(native.c_str(), oflags, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return FALSE;
  struct stat st;
  // Checks the descriptor rather than the path, so the file tested is the one opened.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FALSE;
  }
  const int status = fcntl(fd, F_GETFL);
  // Non-blocking mode was wanted only for the open itself.
  if (status >= 0) (void)fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  m_Fd = fd;
  m_Flags = flags;
  m_Written = 0;
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  // modeRead is 0 and cannot be tested for, so the check refuses modeWrite instead.
  if (m_Fd < 0 || !buffer || (m_Flags & modeWrite)) return 0;
  UINT done = 0;
  while (done < count) {
    const ssize_t n = ::read(m_Fd, static_cast<char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

UINT CFile::Write(const void* buffer, UINT count) {
  if (m_Fd < 0 || !buffer || !(m_Flags & (modeWrite | modeReadWrite))) return 0;
  UINT limit = count;
  const long fault = g_WriteFault.load();
  if (fault >= 0) {
    // With a limit of 100 and 60 bytes written, a request for 704 writes 40; the next one writes
    // 0.
    const ULONGLONG room =
        m_Written >= static_cast<ULONGLONG>(fault) ? 0 : static_cast<ULONGLONG>(fault) - m_Written;
    if (room < limit) limit = static_cast<UINT>(room);
  }
  UINT done = 0;
  while (done < limit) {
    const ssize_t n = ::write(m_Fd, static_cast<const char*>(buffer) + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<UINT>(n);
  }
  m_Written += done;
  return done;
}

BOOL CFile::Flush() {
  if (m_Fd < 0) return FALSE;
  return fsync(m_Fd) == 0 ? TRUE : FALSE;
}

// Harmless when nothing is open, and may be called repeatedly.
void CFile::Close() {
  if (m_Fd >= 0) ::close(m_Fd);
  m_Fd = -1;
  m_Flags = 0;
  m_Written = 0;
}

ULONGLONG CFile::GetLength() const {
  struct stat st;
  if (m_Fd < 0 || fstat(m_Fd, &st) != 0) return 0;
  return static_cast<ULONGLONG>(st.st_size);
}

BOOL CFile::Remove(LPCSTR path) {
  const std::string native = NativePath(path);
  if (native.empty()) return FALSE;
  return ::unlink(native.c_str()) == 0 ? TRUE : FALSE;
}

BOOL CFile::Rename(LPCSTR from, LPCSTR to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  if (source.empty() || target.empty()) return FALSE;
  return ::rename(source.c_str(), target.c_str()) == 0 ? TRUE : FALSE;
}

namespace winplat::test {

// Any negative value is stored as -1, meaning no limit.
void SetFileWriteFault(long bytes) { g_WriteFault.store(bytes < 0 ? -1 : bytes); }

}  // namespace winplat::test
