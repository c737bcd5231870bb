// Helpers shared by the theme library's tests.
#pragma once

#include "frame/CDVRObject.h"

// A plain object that counts how many of its kind are alive, to see references given back.
class CProbeObject : public CDVRObject<CProbeObject, IDVRObject, 1> {
 public:
  CProbeObject() { ++s_Live; }
  ~CProbeObject() override { --s_Live; }
  static inline int s_Live = 0;
};
