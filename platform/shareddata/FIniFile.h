// An INI file, read and written as Windows' profile functions do.
//
//   CFIniFile ini("/etc/nuv/Layout.ini");          // reads the file now, if it is there
//   std::vector<CString> sections;
//   ini.GetDataSectionNames(sections);            // in file order, duplicates included
//   int w = ini.GetDataInt("Layout_4", "Width", 0);
//   CString rect = ini.GetDataString("Layout_4", "Rect", "");
//   if (!ini.SetData("Layout_4", "Width", 2)) ...  // written through to the file at once
//
// Section and key names compare without regard to ASCII case and without their surrounding
// blanks; the first of several equal sections or keys is the one read and written. A line is a
// section header "[name]", a key "key=value", a comment (first character ';' or '#'), or
// blank; any other line is skipped when reading. A write changes only the line of the key it
// sets (or adds lines); every other line, comments and skipped lines included, stays as it
// stood. Values read lose their surrounding blanks and one pair of enclosing
// quotes; a value written that reading would change is written inside quotes, so every value
// set reads back unchanged.
//
// A write first reads the file as it is now, so keys that another writer put there meanwhile
// survive, then writes the whole file to a temporary file in the same folder and renames it over
// the old one: a failure or a crash leaves either the old file or the new one, never a part.
//
// Not locked: one object is used by one thread at a time.
#pragma once

#include <list>
#include <vector>

#include "platform/shareddata/DataExport.h"
#include "platform/win/CString.h"

// One line of the file.
struct CFIniLine {
  CString key;    // empty for a line that is not a key
  CString value;  // a key's value, blanks and enclosing quotes removed
  CString text;   // the line as it stands in the file; remade only when the key is set
};

// A section and the lines under it. The lines before the first header form a section without
// one (`hasHeader` 0), which no lookup finds.
struct CFIniSection {
  CString name;
  CString text;  // the header line as it stands in the file
  int hasHeader = 1;
  std::vector<CFIniLine> lines;
};

class NUVDATA_API CFIniFile {
 public:
  CFIniFile();
  // Takes the path and reads the file, as SetPathName does.
  explicit CFIniFile(const char* path);
  CFIniFile(const CFIniFile& other) : m_PathName(other.m_PathName), m_Sections(other.m_Sections) {}
  CFIniFile& operator=(const CFIniFile& other) {
    if (this != &other) {
      m_PathName = other.m_PathName;
      m_Sections = other.m_Sections;
    }
    return *this;
  }
  virtual ~CFIniFile() {}

  // Takes the path (single-byte '\\' read as '/') and reads the file. 1 when it was read; 0
  // when it is missing or cannot be read, and the object then holds no sections. The path is
  // kept either way, so a later write creates the file.
  int SetPathName(const char* path);
  CString GetPathName() const { return m_PathName; }

  // The value of the key in the first section of that name, or `defaultValue` (null reads as
  // "") when there is none.
  CString GetDataString(const char* section, const char* key, const char* defaultValue = "") const;
  // The value read as a decimal integer: leading blanks and a sign allowed, reading stops at the
  // first other character, no digits give 0; values beyond the int range are clamped.
  // `defaultValue` when the key is missing.
  int GetDataInt(const char* section, const char* key, int defaultValue = 0) const;
  // 1 when the key is present (with any value, empty included), else 0.
  int HasData(const char* section, const char* key) const;

  // Section names with a header, in file order. Returns their number.
  int GetDataSectionNames(std::vector<CString>& names) const;
  // Key names of the first section of that name, in file order. Returns their number.
  int GetDataKeyNames(const char* section, std::vector<CString>& names) const;

  // Sets the key, replacing its value in place or adding it after the section's last key; a
  // missing section is added at the end of the file. Returns 1 when the file was written, else
  // 0 and nothing changes, in memory or on disk. Refused (0): no path, a name that is empty
  // after trimming or holds a line break, a section name holding ']', a key holding '=' or
  // starting with '[', ';' or '#', a value holding a line break.
  int SetData(const char* section, const char* key, const char* value);
  int SetData(const char* section, const char* key, int value);

 private:
  CString m_PathName;
  std::list<CFIniSection> m_Sections;
};
