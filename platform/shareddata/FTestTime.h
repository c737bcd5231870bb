// A timing tracer: trace lines with the time since the last mark and since the start.
//
//   CFTestTime timing;                       // starts now (the shared clock)
//   ... work ...
//   timing.TraceTime("Create 1");            // "\nCFTestTime: Create 1  12 ms"
//   ... more work ...
//   timing.TraceAllTime("Create 4");         // "\nCFTestTime: Create 4  total 40 ms"
//
// Times are GetTickCount milliseconds, so on the manual clock of tests they are exact. Lines go
// through CFSystemApi::Trace.
#pragma once

#include <cstdint>

#include "platform/shareddata/DataExport.h"

class NUVDATA_API CFTestTime {
 public:
  // Starts the tracer: both marks are now.
  CFTestTime();
  CFTestTime(const CFTestTime&) = default;
  CFTestTime& operator=(const CFTestTime& other) {
    m_StartTick = other.m_StartTick;
    m_LastTick = other.m_LastTick;
    return *this;
  }

  // Both marks become now.
  void Start();
  // Traces "\nCFTestTime: <text>  <n> ms" with the time since the last mark (the start, or the
  // previous TraceTime); the last mark becomes now. A null text reads as "".
  void TraceTime(const char* text);
  // Traces "\nCFTestTime: <text>  total <n> ms" with the time since the start; no mark moves.
  void TraceAllTime(const char* text);

 private:
  uint32_t m_StartTick;
  uint32_t m_LastTick;
};
