// The key store of the environment: one 32-byte key per name, in the configuration folder.

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/shareddata/detail/Text.h"

namespace {

constexpr size_t kKeySize = 32;
std::atomic<unsigned> g_NewKeyCounter{0};

bool ValidKeyName(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

enum class KeyRead { kRead, kMissing, kRefused };

// Only a regular file (never a link) of exactly 32 bytes, this user's, without group or other
// permission bits.
KeyRead ReadKeyFile(const std::string& path, unsigned char key[kKeySize], const char** why) {
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) return KeyRead::kMissing;
    *why = errno == ELOOP ? "is a link" : "cannot be read";
    return KeyRead::kRefused;
  }
  struct stat st;
  KeyRead result = KeyRead::kRefused;
  if (fstat(fd, &st) != 0) {
    *why = "cannot be read";
  } else if (!S_ISREG(st.st_mode)) {
    *why = "is not a regular file";
  } else if (st.st_uid != geteuid()) {
    *why = "belongs to another user";
  } else if ((st.st_mode & 077) != 0) {
    *why = "is open to group or others";
  } else if (st.st_size != static_cast<off_t>(kKeySize)) {
    *why = "is not 32 bytes long";
  } else {
    size_t done = 0;
    while (done < kKeySize) {
      const ssize_t n = read(fd, key + done, kKeySize - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (done == kKeySize) {
      result = KeyRead::kRead;
    } else {
      *why = "cannot be read";
    }
  }
  close(fd);
  if (result != KeyRead::kRead) memset(key, 0, kKeySize);
  return result;
}

// The folder and its missing parents, each made owner-only.
bool MakePrivateFolder(const std::string& folder) {
  std::string path;
  size_t start = 0;
  while (start <= folder.size()) {
    size_t slash = folder.find('/', start);
    if (slash == std::string::npos) slash = folder.size();
    path = folder.substr(0, slash);
    if (!path.empty() && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    start = slash + 1;
  }
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RandomBytes(unsigned char* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = getrandom(out + done, size - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteNewFile(const std::string& path, const unsigned char* bytes, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == size && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  return ok;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

}  // namespace

int CDataEnvironment::GetSecretKey(const char* name, unsigned char key[32], int create) const {
  if (!key) return 0;
  memset(key, 0, kKeySize);
  if (!ValidKeyName(name)) {
    CFSystemApi::Trace("\nWQ_Data: key name refused");
    return 0;
  }
  std::string folder = nuvdata::detail::NativePath(m_PathConfigMain.GetString());
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string path = folder + "/" + name + ".key";

  const char* why = "";
  switch (ReadKeyFile(path, key, &why)) {
    case KeyRead::kRead:
      return 1;
    case KeyRead::kRefused:
      CFSystemApi::Trace("\nWQ_Data: key file %s %s: not used", path.c_str(), why);
      return 0;
    case KeyRead::kMissing:
      break;
  }
  if (!create) return 0;

  if (!MakePrivateFolder(folder)) {
    CFSystemApi::Trace("\nWQ_Data: key folder %s cannot be made", folder.c_str());
    return 0;
  }
  unsigned char fresh[kKeySize];
  if (!RandomBytes(fresh, sizeof(fresh))) {
    CFSystemApi::Trace("\nWQ_Data: no random bytes for key %s", name);
    return 0;
  }
  const std::string temp =
      path + ".new" + std::to_string(getpid()) + "." + std::to_string(g_NewKeyCounter.fetch_add(1));
  if (!WriteNewFile(temp, fresh, sizeof(fresh))) {
    memset(fresh, 0, sizeof(fresh));
    unlink(temp.c_str());
    CFSystemApi::Trace("\nWQ_Data: key file %s cannot be written", path.c_str());
    return 0;
  }
  // link() never replaces: of two first uses one puts its key in place, the other reads it.
  const bool placed = link(temp.c_str(), path.c_str()) == 0;
  const int linkError = errno;
  unlink(temp.c_str());
  if (placed) {
    SyncFolder(folder);
    memcpy(key, fresh, kKeySize);
    memset(fresh, 0, sizeof(fresh));
    return 1;
  }
  memset(fresh, 0, sizeof(fresh));
  if (linkError != EEXIST) {
    CFSystemApi::Trace("\nWQ_Data: key file %s cannot be put in place", path.c_str());
    return 0;
  }
  if (ReadKeyFile(path, key, &why) == KeyRead::kRead) return 1;
  CFSystemApi::Trace("\nWQ_Data: key file %s %s: not used", path.c_str(), why);
  return 0;
}
