#include "wall/WindowLayoutData.h"

#include <climits>
#include <cstdint>

#include "platform/shareddata/FChangeType.h"
#include "platform/shareddata/FIniFile.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/theme/ThemeManager.h"

namespace {

// More cells than any wall could use; a section asking for more is refused, not allocated.
constexpr int64_t kMaxCells = 16384;

struct CellSpec {
  int x, y, w, h;
};

constexpr CellSpec kLayout3[] = {{0, 0, 2, 2}, {2, 0, 1, 1}, {2, 1, 1, 1}};
constexpr CellSpec kLayout6[] = {{0, 0, 2, 2}, {2, 0, 1, 1}, {2, 1, 1, 1},
                                 {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}};
constexpr CellSpec kLayout10[] = {{0, 0, 2, 2}, {2, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1},
                                  {2, 2, 1, 1}, {3, 2, 1, 1}, {0, 3, 1, 1}, {1, 3, 1, 1},
                                  {2, 3, 1, 1}, {3, 3, 1, 1}};

int ClampToInt(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The cell spanning w columns and h rows from (x, y); right and bottom summed without overflow.
CRect MakeCell(int x, int y, int w, int h) {
  return CRect(x, y, ClampToInt(int64_t{x} + w), ClampToInt(int64_t{y} + h));
}

// A regular grid of width x height unit cells, row by row. No cells for a size of 0 or less.
WindowLayoutInfo MakeGrid(const CString& name, int width, int height) {
  WindowLayoutInfo info;
  info.Width = width;
  info.Height = height;
  if (width > 0 && height > 0) {
    info.Cells.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) info.Cells.push_back(MakeCell(x, y, 1, 1));
  }
  info.Count = static_cast<int>(info.Cells.size());
  info.Name = name;
  if (info.Name.IsEmpty()) info.Name.Format("Layout_%d", info.Count);
  return info;
}

template <size_t N>
WindowLayoutInfo MakeCustom(const char* name, int width, int height, const CellSpec (&cells)[N]) {
  WindowLayoutInfo info;
  info.Width = width;
  info.Height = height;
  info.Name = name;
  for (const CellSpec& c : cells) info.Cells.push_back(MakeCell(c.x, c.y, c.w, c.h));
  info.Count = static_cast<int>(info.Cells.size());
  return info;
}

// The standard decimal reading of [begin, end): leading blanks and a sign, digits up to the first
// other character, 0 without digits; clamped to the int range instead of overflowing.
int ReadNumber(const char* begin, const char* end) {
  const char* p = begin;
  while (p < end &&
         (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f'))
    ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int64_t value = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > int64_t{INT_MAX} + 1) value = int64_t{INT_MAX} + 1;  // stays out of range
  }
  return ClampToInt(negative ? -value : value);
}

// Reads the "(x,y,w,h)" groups of a "Rect" text. Characters outside a group are skipped. A group
// with fewer than four numbers before its ")", or one the text ends inside, is dropped. Returns 0
// when the cells would pass kMaxCells.
bool ParseCells(const CString& text, std::vector<CRect>& cells) {
  const char* p = text.GetString();
  const char* const end = p + text.GetLength();
  while (p < end) {
    if (*p != '(') {
      ++p;
      continue;
    }
    const char* close = p + 1;
    while (close < end && *close != ')') ++close;
    if (close >= end) break;  // the text ends inside the group
    // Up to four fields separated by ','; the fourth runs to the next ',' or the ')'.
    int numbers[4];
    int found = 0;
    const char* field = p + 1;
    while (found < 4) {
      const char* stop = field;
      while (stop < close && *stop != ',') ++stop;
      numbers[found++] = ReadNumber(field, stop);
      if (stop >= close) break;
      field = stop + 1;
    }
    if (found == 4) {
      if (static_cast<int64_t>(cells.size()) >= kMaxCells) return false;
      cells.push_back(MakeCell(numbers[0], numbers[1], numbers[2], numbers[3]));
    }
    p = close + 1;
  }
  return true;
}

// A name CFIniFile can hold as a section: not empty after trimming, no ']', CR or LF.
bool IsSectionName(const CString& name) {
  CString trimmed = name;
  trimmed.Trim();
  return !trimmed.IsEmpty() && name.Find(']') < 0 && name.Find('\r') < 0 && name.Find('\n') < 0;
}

}  // namespace

CWindowLayoutData::CWindowLayoutData() {
  WindowLayoutInfo provisional;
  provisional.Width = 4;
  provisional.Height = 1;
  provisional.Name = "Layout_4";
  for (int x = 0; x < 4; ++x) provisional.Cells.push_back(MakeCell(x, 0, 1, 1));
  provisional.Count = 4;
  m_Layouts.push_back(provisional);
}

CWindowLayoutData::~CWindowLayoutData() = default;

int CWindowLayoutData::Add(WindowLayoutInfo* entry) {
  // A null entry adds nothing.
  if (!entry || FindByName(entry->Name)) return 0;
  m_Layouts.push_back(*entry);
  return 1;
}

int CWindowLayoutData::Remove(CString name) {
  for (auto it = m_Layouts.begin(); it != m_Layouts.end(); ++it) {
    if (it->Name == name) {
      m_Layouts.erase(it);
      return 1;
    }
  }
  return 0;
}

int CWindowLayoutData::GetCount() { return static_cast<int>(m_Layouts.size()); }

WindowLayoutInfo* CWindowLayoutData::GetAt(int i) {
  if (i < 0 || i >= GetCount()) return nullptr;
  return &m_Layouts[static_cast<size_t>(i)];
}

WindowLayoutInfo* CWindowLayoutData::FindByName(CString name) {
  for (WindowLayoutInfo& info : m_Layouts)
    if (info.Name == name) return &info;
  return nullptr;
}

int CWindowLayoutData::LoadDefault() { return Load(""); }

CString CWindowLayoutData::ResolvePath(const CString& path) {
  if (!path.IsEmpty()) return path;
  return CThemeResourceMgr::GetThemeResourceMgr()->GetResourcesPath() + "Layout.ini";
}

int CWindowLayoutData::Load(CString path) {
  const CString file = ResolvePath(path);
  const int exists = CFSystemApi::FindFile(file.GetString());
  m_Layouts.clear();
  if (!exists) {
    MakeBuiltIn();
    return 0;
  }
  CFIniFile ini;
  if (!ini.SetPathName(file.GetString())) {
    // A file that cannot be read leaves the walls the built-in layouts, as a missing one does.
    CFSystemApi::Trace("\nCWindowLayoutData: cannot read %s, built-in layouts used",
                       file.GetString());
    MakeBuiltIn();
    return 0;
  }
  std::vector<CString> sections;
  ini.GetDataSectionNames(sections);
  for (const CString& name : sections) {
    const CString rect = ini.GetDataString(name.GetString(), "Rect", "");
    const int width = ini.GetDataInt(name.GetString(), "Width", 0);
    const int height = ini.GetDataInt(name.GetString(), "Height", 0);
    if (rect.IsEmpty()) {
      // Width and Height of 0 or less give an entry without cells; a huge grid is refused.
      if (width > 0 && height > 0 && int64_t{width} * height > kMaxCells) {
        CFSystemApi::Trace("\nCWindowLayoutData: %s %d x %d too large, skipped", name.GetString(),
                           width, height);
        continue;
      }
      m_Layouts.push_back(MakeGrid(name, width, height));
      continue;
    }
    WindowLayoutInfo info;
    info.Width = width;
    info.Height = height;
    info.Name = name;
    if (!ParseCells(rect, info.Cells)) {
      CFSystemApi::Trace("\nCWindowLayoutData: %s has too many cells, skipped", name.GetString());
      continue;
    }
    info.Count = static_cast<int>(info.Cells.size());
    Add(&info);
  }
  if (m_Layouts.empty()) {
    // A file without a single layout must not leave the walls without any.
    CFSystemApi::Trace("\nCWindowLayoutData: %s holds no layout, built-in layouts used",
                       file.GetString());
    MakeBuiltIn();
    return 0;
  }
  return 1;
}

int CWindowLayoutData::Save(CString path) {
  const CString file = ResolvePath(path);
  CFIniFile ini;
  ini.SetPathName(file.GetString());
  for (const WindowLayoutInfo& info : m_Layouts) {
    if (!IsSectionName(info.Name)) {
      // A name the file cannot hold as a section would be written under another name, or not at
      // all: the entry is left out.
      CFSystemApi::Trace("\nCWindowLayoutData: layout \"%s\" cannot be saved, skipped",
                         info.Name.GetString());
      continue;
    }
    const char* section = info.Name.GetString();
    ini.SetData(section, "Height", info.Height);
    ini.SetData(section, "Width", info.Width);
    CString rect;
    for (const CRect& cell : info.Cells)
      rect.AppendFormat("(%s);", CFChangeType::FAllChangeType(cell).GetString());
    ini.SetData(section, "Rect", rect.GetString());
  }
  return 0;
}

WindowLayoutInfo* CWindowLayoutData::FindByCount(int n) {
  WindowLayoutInfo* larger = nullptr;
  for (WindowLayoutInfo& info : m_Layouts) {
    if (info.Count == n) return &info;
    if (info.Count > n && (!larger || info.Count < larger->Count)) larger = &info;
  }
  if (larger) return larger;
  return m_Layouts.empty() ? nullptr : &m_Layouts.back();
}

void CWindowLayoutData::MakeBuiltIn() {
  m_Layouts.push_back(MakeGrid("Layout_1", 1, 1));
  m_Layouts.push_back(MakeCustom("Layout_3", 3, 2, kLayout3));
  m_Layouts.push_back(MakeGrid("Layout_4", 2, 2));
  m_Layouts.push_back(MakeCustom("Layout_6", 3, 3, kLayout6));
  m_Layouts.push_back(MakeGrid("Layout_9", 3, 3));
  m_Layouts.push_back(MakeCustom("Layout_10", 4, 4, kLayout10));
  m_Layouts.push_back(MakeGrid("Layout_12", 4, 3));
  m_Layouts.push_back(MakeGrid("Layout_16", 4, 4));
  m_Layouts.push_back(MakeGrid("Layout_25", 5, 5));
  m_Layouts.push_back(MakeGrid("Layout_36", 6, 6));
  m_Layouts.push_back(MakeGrid("Layout_64", 8, 8));
}
