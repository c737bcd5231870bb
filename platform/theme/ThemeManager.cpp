#include "platform/theme/ThemeManager.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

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

// ---- theme manager ----------------------------------------------------------------------------

CThemeManager* CThemeManager::GetThemeManger() {
  static CThemeManager* manager = new CThemeManager();
  return manager;
}

IThemeResource* CThemeManager::FindResource(CString key, int kind) {
  if (key.IsEmpty()) return nullptr;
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
  IDVRObject* object = CreateDVRObject(root->GetNodeName(), nullptr, 0);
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

void CThemeManager::ClearLastError() { theme_detail::ClearLoadError(); }

int CThemeManager::LoadThemeResources(CString resourceFile) {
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
  *path = (CurrentPath() + relative).c_str();
  return 1;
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
