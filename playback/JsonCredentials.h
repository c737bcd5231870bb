// Credentials out of trace lines: a device request or reply with the value of every member whose
// name holds "pass" or "pwd" (in any case) replaced by ***.
//
//   MaskJsonCredentials("{\"USER\":\"admin\",\"PASSWORD\":\"s3cret\",\"PWD\":12}");
//   // {"USER":"admin","PASSWORD":"***","PWD":***}
//
// A string value keeps its quotes; an object or array value goes whole. Any text is taken, JSON
// or not, two-byte characters whole (a trail byte of 0x5C is no escape); only the trace sees the
// masked text, never the device or the host.
#pragma once

#include "platform/win/CString.h"

CString MaskJsonCredentials(const CString& text);
