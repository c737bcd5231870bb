// Key/value record texts, as the statistics overlays receive them.
//
//   CStringSplit split;
//   split.Init("width=704,height=576,framerate=25,framelen=512");
//   CString fps = split.GetRecordDataCString(0, "framerate");   // "25"
//   CString none = split.GetRecordDataCString(0, "resolution"); // "": no such key
//
// A text is records separated by ';'; a record is fields separated by ','; a field is a key, '='
// and a value. Keys and values lose their surrounding blanks; keys compare exactly. Empty
// records and fields without '=' or without a key are skipped; of two equal keys in a record the
// first counts. Every separator is below 0x40, where no byte of a two-byte character of code
// page 936 can be, so texts in that code page split safely byte by byte.
#pragma once

#include <utility>
#include <vector>

#include "platform/shareddata/DataExport.h"
#include "platform/win/CString.h"

class NUVDATA_API CStringSplit {
 public:
  typedef std::vector<std::pair<CString, CString>> Record;

  CStringSplit();
  CStringSplit(const CStringSplit& other)
      : m_Text(other.m_Text),
        m_RecordSeparator(other.m_RecordSeparator),
        m_FieldSeparator(other.m_FieldSeparator),
        m_ValueSeparator(other.m_ValueSeparator),
        m_Records(other.m_Records) {}
  CStringSplit& operator=(const CStringSplit& other) {
    if (this != &other) {
      m_Text = other.m_Text;
      m_RecordSeparator = other.m_RecordSeparator;
      m_FieldSeparator = other.m_FieldSeparator;
      m_ValueSeparator = other.m_ValueSeparator;
      m_Records = other.m_Records;
    }
    return *this;
  }
  ~CStringSplit();

  // Splits the text, replacing what an earlier Init held; null reads as "". Returns the number
  // of records.
  int Init(const char* text);
  // The separators used by later Init calls. Refused (0, nothing changes) unless all three are
  // different, non-zero and below 0x40.
  int SetSeparators(char record, char field, char value);

  int GetRecordCount() const { return static_cast<int>(m_Records.size()); }
  // The value of `key` in record `record`; "" when the record or the key is missing.
  CString GetRecordDataCString(int record, const char* key) const;
  // 1 when the record has the key (whatever its value), else 0.
  int HasRecordData(int record, const char* key) const;

 private:
  const CString* FindValue(int record, const char* key) const;

  CString m_Text;
  char m_RecordSeparator;
  char m_FieldSeparator;
  char m_ValueSeparator;
  std::vector<Record> m_Records;
};
