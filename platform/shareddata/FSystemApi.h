// System calls of the shared-data library: tracing and a file-existence test.
//
//   CFSystemApi::Trace("\nWQ_Video: %d 双击 ", id);   // one trace line, printf style
//   if (CFSystemApi::FindFile(path)) ...              // 1 when a regular file is there
//
// Trace lines go to a capture that tests read (platform/shareddata/TestHooks.h) and, when the
// environment variable NUV_TRACE is set, to standard error.
#pragma once

#include <cstdarg>

#include "platform/shareddata/DataExport.h"
#include "platform/win/WinTypes.h"

class NUVDATA_API CFSystemApi {
 public:
  CFSystemApi() = default;
  CFSystemApi(const CFSystemApi&) = default;
  // No data: copies nothing. Written out so that the module can emit and export it.
  CFSystemApi& operator=(const CFSystemApi&) { return *this; }

  // Formats and records one trace line. A null format is ignored. Safe from any thread (the
  // stream library's threads trace too).
  static void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void TraceV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

  // 1 when `path` names a regular file (or a link to one), else 0; a directory is not a file.
  // Single-byte '\\' in the path are read as '/'. A null or empty path gives 0.
  static int FindFile(const char* path);
};
