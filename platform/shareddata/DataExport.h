// Visibility of the shared-data library's classes. The library is built with hidden visibility;
// a class marked NUVDATA_API is reached by the module and the host by name. Its inline members
// (the copy members the module re-exports) take the same default visibility wherever they are
// emitted.
#pragma once

#ifndef NUVDATA_API
#define NUVDATA_API __attribute__((visibility("default")))
#endif
