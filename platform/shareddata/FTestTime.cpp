#include "platform/shareddata/FTestTime.h"

#include "platform/shareddata/FSystemApi.h"
#include "platform/win/Kernel.h"

CFTestTime::CFTestTime() { Start(); }

void CFTestTime::Start() {
  m_StartTick = GetTickCount();
  m_LastTick = m_StartTick;
}

void CFTestTime::TraceTime(const char* text) {
  const uint32_t now = GetTickCount();
  // Unsigned difference: right across the wrap of the 32-bit tick count.
  CFSystemApi::Trace("\nCFTestTime: %s  %u ms", text ? text : "",
                     static_cast<unsigned>(now - m_LastTick));
  m_LastTick = now;
}

void CFTestTime::TraceAllTime(const char* text) {
  const uint32_t now = GetTickCount();
  CFSystemApi::Trace("\nCFTestTime: %s  total %u ms", text ? text : "",
                     static_cast<unsigned>(now - m_StartTick));
}
