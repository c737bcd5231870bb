// Visibility of the module's names. Our libraries are built with hidden visibility:
//   NUV_EXPORT     a function or member another library or the host calls by name;
//   NUV_INTERFACE  an interface class, so its type information is shared and run-time casts
//                  work across libraries.
#pragma once

#ifndef NUV_EXPORT
#define NUV_EXPORT __attribute__((visibility("default")))
#endif

#ifndef NUV_INTERFACE
#define NUV_INTERFACE __attribute__((visibility("default")))
#endif
