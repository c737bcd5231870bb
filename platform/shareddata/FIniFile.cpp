#include "platform/shareddata/FIniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/shareddata/TestHooks.h"
#include "platform/shareddata/detail/Text.h"

using nuvdata::detail::FindChar;
using nuvdata::detail::NativePath;
using nuvdata::detail::TrimBlanks;

namespace {

std::atomic<long> g_WriteFault{-1};
std::atomic<unsigned> g_TempCounter{0};

enum class ReadResult { kRead, kMissing, kFailed };

ReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (path.empty()) return ReadResult::kMissing;
  struct stat st;
  if (stat(path.c_str(), &st) != 0)
    return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
  if (!S_ISREG(st.st_mode)) return ReadResult::kFailed;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return ReadResult::kFailed;
  char buffer[8192];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, n);
  const bool failed = ferror(f) != 0;
  fclose(f);
  return failed ? ReadResult::kFailed : ReadResult::kRead;
}

std::string Unquote(const std::string& value) {
  if (value.size() >= 2) {
    const char first = value.front();
    if ((first == '"' || first == '\'') && value.back() == first) {
      return value.substr(1, value.size() - 2);
    }
  }
  return value;
}

void ParseLine(const std::string& line, std::list<CFIniSection>& sections) {
  const std::string trimmed = TrimBlanks(line);
  if (!trimmed.empty() && trimmed[0] == '[') {
    const size_t close = FindChar(trimmed, ']', 1);
    if (close != std::string::npos) {
      CFIniSection section;
      section.name = TrimBlanks(trimmed.substr(1, close - 1)).c_str();
      section.text = CString(line.data(), static_cast<int>(line.size()));
      sections.push_back(section);
      return;
    }
  }
  if (sections.empty()) {
    CFIniSection preamble;
    preamble.hasHeader = 0;
    sections.push_back(preamble);
  }
  CFIniLine entry;
  // A comment, or a header without its ']', is no key even when it holds '='.
  const bool notKey =
      !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#' || trimmed[0] == '[');
  const size_t eq = notKey ? std::string::npos : FindChar(trimmed, '=');
  const std::string key =
      eq == std::string::npos ? std::string() : TrimBlanks(trimmed.substr(0, eq));
  entry.text = CString(line.data(), static_cast<int>(line.size()));
  if (!key.empty()) {
    entry.key = key.c_str();
    entry.value = Unquote(TrimBlanks(trimmed.substr(eq + 1))).c_str();
  }
  sections.back().lines.push_back(entry);
}

void Parse(const std::string& bytes, std::list<CFIniSection>& sections) {
  sections.clear();
  size_t start = 0;
  // A UTF-8 byte-order mark left by an editor would otherwise spoil the first header.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ParseLine(line, sections);
    start = end + 1;
  }
}

// A value that reading would change (surrounding blanks, or one pair of enclosing quotes) is
// written inside quotes, so it reads back as it was set.
std::string Quoted(const std::string& value) {
  if (value.empty()) return value;
  const bool blankEnds = TrimBlanks(value).size() != value.size();
  if (blankEnds || Unquote(value).size() != value.size()) return '"' + value + '"';
  return value;
}

std::string Serialize(const std::list<CFIniSection>& sections) {
  std::string out;
  for (const CFIniSection& section : sections) {
    if (section.hasHeader) {
      out.append(section.text.GetString(), static_cast<size_t>(section.text.GetLength()));
      out += '\n';
    }
    for (const CFIniLine& line : section.lines) {
      out.append(line.text.GetString(), static_cast<size_t>(line.text.GetLength()));
      out += '\n';
    }
  }
  return out;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t limit = bytes.size();
  const long fault = g_WriteFault.load();
  const bool faulty = fault >= 0 && static_cast<size_t>(fault) < limit;
  if (faulty) limit = static_cast<size_t>(fault);
  size_t done = 0;
  while (done < limit) {
    const ssize_t n = write(fd, bytes.data() + done, limit - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return !faulty;
}

// Writes a new file beside the old one and renames it over it, so the path always holds a whole
// file. A link is followed, so the file it points to is the one replaced.
bool WriteReplacing(const std::string& path, const std::string& bytes) {
  std::string target = path;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (real) {
      target = real;
      free(real);
    }
  }
  bool keepMode = false;
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    keepMode = true;
  }
  const std::string temp =
      target + ".tmp" + std::to_string(getpid()) + "." + std::to_string(g_TempCounter.fetch_add(1));
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (keepMode) (void)fchmod(fd, st.st_mode & 07777);
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// A section or key name as looked up: trimmed; empty when there is none.
std::string LookupName(const char* name) { return name ? TrimBlanks(name) : std::string(); }

bool ValidSectionName(const std::string& name) {
  return !name.empty() && !HasLineBreak(name) && FindChar(name, ']') == std::string::npos;
}

bool ValidKeyName(const std::string& key) {
  return !key.empty() && !HasLineBreak(key) && FindChar(key, '=') == std::string::npos &&
         key[0] != '[' && key[0] != ';' && key[0] != '#';
}

template <typename Sections>
auto FindSection(Sections& sections, const std::string& name) -> decltype(&*sections.begin()) {
  if (name.empty()) return nullptr;
  for (auto& section : sections) {
    if (section.hasHeader && section.name.CompareNoCase(name.c_str()) == 0) return &section;
  }
  return nullptr;
}

template <typename Section>
auto FindKey(Section* section, const std::string& key) -> decltype(&section->lines[0]) {
  if (!section || key.empty()) return nullptr;
  for (auto& line : section->lines) {
    if (!line.key.IsEmpty() && line.key.CompareNoCase(key.c_str()) == 0) return &line;
  }
  return nullptr;
}

}  // namespace

CFIniFile::CFIniFile() = default;

CFIniFile::CFIniFile(const char* path) { SetPathName(path); }

int CFIniFile::SetPathName(const char* path) {
  try {
    m_PathName = NativePath(path).c_str();
    m_Sections.clear();
    std::string bytes;
    if (ReadWholeFile(m_PathName.GetString(), bytes) != ReadResult::kRead) return 0;
    Parse(bytes, m_Sections);
    return 1;
  } catch (...) {
    m_Sections.clear();
    return 0;
  }
}

CString CFIniFile::GetDataString(const char* section, const char* key,
                                 const char* defaultValue) const {
  const CFIniLine* line = FindKey(FindSection(m_Sections, LookupName(section)), LookupName(key));
  if (line) return line->value;
  return CString(defaultValue ? defaultValue : "");
}

int CFIniFile::GetDataInt(const char* section, const char* key, int defaultValue) const {
  const CFIniLine* line = FindKey(FindSection(m_Sections, LookupName(section)), LookupName(key));
  if (!line) return defaultValue;
  const long long v = strtoll(line->value.GetString(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

int CFIniFile::HasData(const char* section, const char* key) const {
  return FindKey(FindSection(m_Sections, LookupName(section)), LookupName(key)) ? 1 : 0;
}

int CFIniFile::GetDataSectionNames(std::vector<CString>& names) const {
  names.clear();
  try {
    for (const CFIniSection& section : m_Sections) {
      if (section.hasHeader) names.push_back(section.name);
    }
  } catch (...) {
    names.clear();
  }
  return static_cast<int>(names.size());
}

int CFIniFile::GetDataKeyNames(const char* section, std::vector<CString>& names) const {
  names.clear();
  try {
    if (const CFIniSection* found = FindSection(m_Sections, LookupName(section))) {
      for (const CFIniLine& line : found->lines) {
        if (!line.key.IsEmpty()) names.push_back(line.key);
      }
    }
  } catch (...) {
    names.clear();
  }
  return static_cast<int>(names.size());
}

int CFIniFile::SetData(const char* section, const char* key, const char* value) {
  const std::string sectionName = LookupName(section);
  const std::string keyName = LookupName(key);
  const std::string text = value ? value : "";
  if (m_PathName.IsEmpty() || !ValidSectionName(sectionName) || !ValidKeyName(keyName) ||
      HasLineBreak(text)) {
    return 0;
  }
  try {
    std::string bytes;
    std::list<CFIniSection> next;
    switch (ReadWholeFile(m_PathName.GetString(), bytes)) {
      case ReadResult::kFailed:
        return 0;  // writing now would lose what the file holds
      case ReadResult::kRead:
        Parse(bytes, next);
        break;
      case ReadResult::kMissing:
        break;
    }
    CFIniSection* target = FindSection(next, sectionName);
    if (!target) {
      next.emplace_back();
      target = &next.back();
      target->name = sectionName.c_str();
      target->text = ("[" + sectionName + "]").c_str();
    }
    if (CFIniLine* line = FindKey(target, keyName)) {
      line->value = text.c_str();
      line->text = (std::string(line->key.GetString()) + "=" + Quoted(text)).c_str();
    } else {
      size_t at = 0;
      for (size_t i = 0; i < target->lines.size(); ++i) {
        if (!target->lines[i].key.IsEmpty()) at = i + 1;
      }
      CFIniLine added;
      added.key = keyName.c_str();
      added.value = text.c_str();
      added.text = (keyName + "=" + Quoted(text)).c_str();
      target->lines.insert(target->lines.begin() + static_cast<long>(at), added);
    }
    if (!WriteReplacing(m_PathName.GetString(), Serialize(next))) return 0;
    m_Sections.swap(next);
    return 1;
  } catch (...) {
    return 0;
  }
}

int CFIniFile::SetData(const char* section, const char* key, int value) {
  char text[16];
  snprintf(text, sizeof(text), "%d", value);
  return SetData(section, key, text);
}

namespace nuvdata::test {

void SetIniWriteFault(long bytes) { g_WriteFault.store(bytes < 0 ? -1 : bytes); }

}  // namespace nuvdata::test
