#include "platform/theme/ThemeManager.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "frame/CreateByName.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/detail/SolidBrushCache.h"
#include "platform/theme/detail/ThemeErrors.h"
#include "platform/theme/detail/ThemeLoadLimits.h"
#include "platform/theme/detail/ThemeResourceEntry.h"
#include "platform/theme/detail/ThemeXmlLoader.h"

namespace {

constexpr char kThemeFile[] = "Theme.xaml";

// The resources folder and the default font. Guards them for any thread (the layout-file reader
// of the module may ask from wherever it runs); loading resources is user-interface work.
std::recursive_mutex g_ResourceLock;
std::string g_ResourcesPath;
bool g_PathSet = false;

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return "./";
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

bool IsFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Where a path really is, every link followed; "" when it does not resolve.
std::string RealPathOf(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Whether the resolved `real` is the resolved folder `realFolder` or below it.
bool IsBelow(const std::string& real, const std::string& realFolder) {
  if (realFolder == "/") return true;
  return real.compare(0, realFolder.size(), realFolder) == 0 &&
         (real.size() == realFolder.size() || real[realFolder.size()] == '/');
}

// Whether `candidate` (`folder` followed by a name) stays inside the folder once its links are
// followed. Names that do not exist yet are judged by the deepest part of them that does; a link
// that leads nowhere is refused, so whether a file outside exists cannot be told from outside.
bool LeadsInside(const std::string& candidate, const std::string& folder) {
  std::string realFolder = RealPathOf(folder);
  if (realFolder.empty()) return true;     // no folder: nothing in it can be opened
  const size_t floor = folder.size() - 1;  // the folder's own name, without its '/'
  std::string probe = candidate;
  auto trim = [&probe, floor] {
    while (probe.size() > floor && probe.back() == '/') probe.pop_back();
  };
  trim();
  while (probe.size() > floor) {
    std::string real = RealPathOf(probe);
    if (!real.empty()) return IsBelow(real, realFolder);
    struct stat info;
    if (::lstat(probe.c_str(), &info) == 0) return false;  // exists, yet does not resolve
    size_t slash = probe.rfind('/');
    if (slash == std::string::npos) break;
    probe.resize(slash);
    trim();
  }
  return true;
}

// The global resources' entries as FindResource hands them out, by key; each follows the
// object the global table holds now.
std::map<std::string, std::unique_ptr<theme_detail::ResourceEntry>>& GlobalEntries() {
  static auto* entries = new std::map<std::string, std::unique_ptr<theme_detail::ResourceEntry>>();
  return *entries;
}

void LoadThemeFileOf(const std::string& folder) {
  if (IsFile(folder + kThemeFile)) CThemeManager::GetThemeManger()->LoadThemeResources(kThemeFile);
}

// The default folder is fixed, and its theme file read, on first use.
std::string CurrentPath() {
  std::lock_guard<std::recursive_mutex> hold(g_ResourceLock);
  if (!g_PathSet) {
    g_PathSet = true;
    g_ResourcesPath = ProgramFolder() + "resources/";
    LoadThemeFileOf(g_ResourcesPath);
  }
  return g_ResourcesPath;
}

}  // namespace

// ---- opening resource files --------------------------------------------------------------------

int theme_detail::OpenResourceFile(const std::string& name, std::string* error) {
  auto refuse = [&](const std::string& what) {
    *error = name + ":0: " + what;
    return -1;
  };
  CString path;
  if (!CThemeResourceMgr::GetThemeResourceMgr()->ResolvePath(name.c_str(), &path))
    return refuse("not a name inside the resources folder");
  // Only a regular file: opening anything else could wait for ever (a FIFO) or read without end.
  struct stat info;
  if (::stat(path.GetString(), &info) != 0)
    return refuse(std::string("cannot be opened (") + std::strerror(errno) + ")");
  if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
  int fd = ::open(path.GetString(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return refuse(std::string("cannot be opened (") + std::strerror(errno) + ")");
  // What was opened is judged again: the name may have been changed since it was checked.
  bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::string opened = RealPathOf("/proc/self/fd/" + std::to_string(fd));
  bool inside = opened.empty() || IsBelow(opened, RealPathOf(CurrentPath()));
  if (regular && inside) return fd;
  ::close(fd);
  return refuse(regular ? "not a name inside the resources folder" : "not a regular file");
}

// ---- theme manager ----------------------------------------------------------------------------

CThemeManager* CThemeManager::GetThemeManger() {
  static CThemeManager* manager = new CThemeManager();
  return manager;
}

IThemeResource* CThemeManager::FindResource(CString key, int kind) {
  if (key.IsEmpty()) return nullptr;
  try {
    return FindGlobalEntry(key, kind);
  } catch (...) {
    return nullptr;  // no memory for the entry
  }
}

IThemeResource* CThemeManager::FindGlobalEntry(CString key, int kind) {
  CurrentPath();
  IDVRObject* object = FindGlobalResource(key);
  auto& entries = GlobalEntries();
  std::string name = key.GetString();
  if (!object) {
    entries.erase(name);
    return nullptr;
  }
  auto& entry = entries[name];
  if (!entry) {
    entry = std::make_unique<theme_detail::ResourceEntry>(name.c_str(), object);
  } else {
    entry->Replace(object);
  }
  return entry->Matches(kind) ? entry.get() : nullptr;
}

IThemeWindow* CThemeManager::InstanceThemeWindow(CString name) {
  if (name.IsEmpty()) return nullptr;
  try {
    return MakeThemeWindow(name);
  } catch (...) {
    theme_detail::RecordBuildFailure(name.GetString());
    return nullptr;
  }
}

IThemeWindow* CThemeManager::MakeThemeWindow(CString name) {
  bool isFile = name.GetLength() > 5 && name.Right(5).CompareNoCase(".xaml") == 0;
  if (!isFile) {
    if (IDVRObject* object = CreateDVRObject(name, nullptr, 0)) {
      if (auto* window = dynamic_cast<IThemeWindow*>(object)) return window;
      object->Release();
    }
  }
  std::string error;
  std::unique_ptr<CThemeStreamNode> root = theme_detail::LoadResourceFile(name.GetString(), &error);
  if (!root) {
    theme_detail::RecordLoadError(error);
    return nullptr;
  }
  IDVRObject* object = CreateDVRObject(root->GetNodeName(), nullptr, 0);
  auto* window = object ? dynamic_cast<IThemeWindow*>(object) : nullptr;
  if (!window) {
    if (object) object->Release();
    theme_detail::RecordLoadError(theme_detail::NodeError(
        root.get(), std::string("the root is no window class: ") + root->GetNodeName()));
    return nullptr;
  }
  window->SetConfigSource(name);
  return window;
}

IThemeElement* CThemeManager::InstanceElement(CString resourceFile, IThemeElement* parent) {
  std::string error;
  std::unique_ptr<CThemeStreamNode> root =
      theme_detail::LoadResourceFile(resourceFile.GetString(), &error);
  if (!root) {
    theme_detail::RecordLoadError(error);
    return nullptr;
  }
  theme_detail::LoadScope load;
  IDVRObject* object = nullptr;
  try {
    object = CreateDVRObject(root->GetNodeName(), nullptr, 0);
    auto* element = object ? dynamic_cast<IThemeElement*>(object) : nullptr;
    if (!element) {
      if (object) object->Release();
      theme_detail::RecordLoadError(theme_detail::NodeError(
          root.get(), std::string("the root is no element class: ") + root->GetNodeName()));
      return nullptr;
    }
    if (parent) element->SetParentElement(parent);
    element->LoadConfig(root.get());
    element->CreateElement(parent);
    return element;
  } catch (...) {
    theme_detail::RecordBuildFailure(root.get());
    if (object) object->Release();
    return nullptr;
  }
}

CThemeStreamNode* CThemeManager::LoadResourceNode(CString resourceFile) {
  std::string error;
  std::unique_ptr<CThemeStreamNode> root =
      theme_detail::LoadResourceFile(resourceFile.GetString(), &error);
  if (!root) theme_detail::RecordLoadError(error);
  return root.release();
}

CThemeStreamNode* CThemeManager::ParseResourceText(const char* text, size_t size,
                                                   CString sourceName) {
  std::string error;
  std::unique_ptr<CThemeStreamNode> root =
      theme_detail::ParseResourceText(text, size, sourceName.GetString(), &error);
  if (!root) theme_detail::RecordLoadError(error);
  return root.release();
}

CString CThemeManager::GetLastErrorText() { return theme_detail::LastLoadError().c_str(); }

int CThemeManager::GetLoadErrorCount() { return theme_detail::LoadErrorCount(); }

CString CThemeManager::GetLoadError(int index) { return theme_detail::LoadErrorAt(index).c_str(); }

void CThemeManager::ClearLastError() { theme_detail::ClearLoadError(); }

int CThemeManager::LoadThemeResources(CString resourceFile) {
  try {
    return ReadThemeResources(resourceFile);
  } catch (...) {
    // The entries made so far stay.
    theme_detail::RecordBuildFailure(resourceFile.GetString());
    return 0;
  }
}

int CThemeManager::ReadThemeResources(CString resourceFile) {
  std::string error;
  std::unique_ptr<CThemeStreamNode> root =
      theme_detail::LoadResourceFile(resourceFile.GetString(), &error);
  if (!root) {
    theme_detail::RecordLoadError(error);
    return 0;
  }
  if (theme_detail::IsResourcesTag(root->GetNodeName())) {
    // Entries one by one, so a later entry finds the earlier ones among the global resources.
    for (int i = 0; i < root->GetChildCount(); ++i) {
      CThemeStreamNode* entry = root->GetChildNode(i);
      const char* key = entry->GetAttribute("x:Key");
      if (!key) key = entry->GetAttribute("Key");
      if (!key || !*key) {
        theme_detail::RecordLoadError(theme_detail::NodeError(entry, "a resource without a key"));
        continue;
      }
      std::string entryError;
      IDVRObject* object = theme_detail::MakeResourceObject(entry, &entryError);
      if (!object) {
        theme_detail::RecordLoadError(entryError);
        continue;
      }
      AddGlobalResource(key, object);
      object->Release();
    }
  } else {
    for (int i = 0; i < root->GetLocalResourceCount(); ++i)
      AddGlobalResource(root->GetLocalResourceKey(i), root->GetLocalResourceObject(i));
  }
  return 1;
}

// ---- resource manager -------------------------------------------------------------------------

CThemeResourceMgr* CThemeResourceMgr::GetThemeResourceMgr() {
  static CThemeResourceMgr* manager = new CThemeResourceMgr();
  return manager;
}

CString CThemeResourceMgr::GetResourcesPath() { return CurrentPath().c_str(); }

int CThemeResourceMgr::SetResourcesPath(CString path) {
  if (path.IsEmpty()) return 0;
  try {
    return SetFolder(path);
  } catch (...) {
    return 0;  // no memory for the name: the folder stays
  }
}

int CThemeResourceMgr::SetFolder(CString path) {
  std::string folder = path.GetString();
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (folder.back() != '/') folder += '/';
  std::lock_guard<std::recursive_mutex> hold(g_ResourceLock);
  g_PathSet = true;
  g_ResourcesPath = folder;
  ClearGlobalResources();
  GlobalEntries().clear();
  LoadThemeFileOf(folder);
  return 1;
}

int CThemeResourceMgr::ResolvePath(CString name, CString* path) {
  if (!path || name.IsEmpty()) return 0;
  try {
    std::string relative = name.GetString();
    for (char& c : relative)
      if (c == '\\') c = '/';
    if (relative[0] == '/' || relative[0] == '~') return 0;
    if (relative.size() > 1 && relative[1] == ':') return 0;  // "C:..."
    size_t start = 0;
    while (start <= relative.size()) {
      size_t end = relative.find('/', start);
      if (end == std::string::npos) end = relative.size();
      if (relative.compare(start, end - start, "..") == 0) return 0;
      start = end + 1;
    }
    std::string folder = CurrentPath();
    std::string candidate = folder + relative;
    // The text stays inside; a symbolic link in the folder may still lead out of it.
    if (!LeadsInside(candidate, folder)) return 0;
    *path = candidate.c_str();
    return 1;
  } catch (...) {
    return 0;
  }
}

LOGFONT* CThemeResourceMgr::GetDefaultFont(int index) {
  if (index != 0) return nullptr;
  static LOGFONT font = [] {
    LOGFONT f{};
    f.lfHeight = -12;
    f.lfWeight = FW_NORMAL;
    f.lfCharSet = 134;  // GB2312_CHARSET: the texts are code page 936
    std::strncpy(f.lfFaceName, "Microsoft YaHei", LF_FACESIZE - 1);
    return f;
  }();
  return &font;
}

CThemeBrushSolidColor* CThemeResourceMgr::GetSolidBrush(COLORREF color, double opacity) {
  if (!(opacity >= 0.0)) opacity = 0.0;
  if (opacity > 1.0) opacity = 1.0;
  uint32_t alpha = static_cast<uint32_t>(opacity * 255.0 + 0.5);
  uint32_t argb = alpha << 24 | static_cast<uint32_t>(GetRValue(color)) << 16 |
                  static_cast<uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
  return theme_detail::AcquireSolidBrush(argb);
}
