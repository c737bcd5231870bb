/*
 * Holds one text by value; assignment copies it along with the base part, through CDVRObject.
 */
#include "platform/theme/ThemeString.h"

#include <utility>

CThemeString& CThemeString::operator=(const CThemeString& other) {
  CDVRObject::operator=(other);
  m_Text = other.m_Text;
  return *this;
}

void CThemeString::SetText(CString text) { m_Text = std::move(text); }

CString CThemeString::GetText() { return m_Text; }
