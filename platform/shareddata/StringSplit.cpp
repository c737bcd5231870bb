#include "platform/shareddata/StringSplit.h"

#include <string>

#include "platform/shareddata/detail/Text.h"

using nuvdata::detail::TrimBlanks;

namespace {

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool UsableSeparator(char c) { return c != 0 && static_cast<unsigned char>(c) < 0x40; }

}  // namespace

CStringSplit::CStringSplit()
    : m_RecordSeparator(';'), m_FieldSeparator(','), m_ValueSeparator('=') {}

CStringSplit::~CStringSplit() = default;

int CStringSplit::Init(const char* text) {
  m_Records.clear();
  try {
    m_Text = text ? text : "";
    for (const std::string& recordText : SplitAt(m_Text.GetString(), m_RecordSeparator)) {
      Record record;
      for (const std::string& field : SplitAt(recordText, m_FieldSeparator)) {
        const size_t at = field.find(m_ValueSeparator);
        if (at == std::string::npos) continue;
        const std::string key = TrimBlanks(field.substr(0, at));
        if (key.empty()) continue;
        record.emplace_back(key.c_str(), TrimBlanks(field.substr(at + 1)).c_str());
      }
      if (!record.empty()) m_Records.push_back(std::move(record));
    }
  } catch (...) {
    m_Records.clear();
  }
  return GetRecordCount();
}

int CStringSplit::SetSeparators(char record, char field, char value) {
  if (!UsableSeparator(record) || !UsableSeparator(field) || !UsableSeparator(value)) return 0;
  if (record == field || field == value || record == value) return 0;
  m_RecordSeparator = record;
  m_FieldSeparator = field;
  m_ValueSeparator = value;
  return 1;
}

const CString* CStringSplit::FindValue(int record, const char* key) const {
  if (!key || record < 0 || record >= GetRecordCount()) return nullptr;
  for (const auto& field : m_Records[static_cast<size_t>(record)]) {
    if (field.first == key) return &field.second;
  }
  return nullptr;
}

CString CStringSplit::GetRecordDataCString(int record, const char* key) const {
  const CString* value = FindValue(record, key);
  return value ? *value : CString();
}

int CStringSplit::HasRecordData(int record, const char* key) const {
  return FindValue(record, key) ? 1 : 0;
}
