// Small registry classes for the frame's tests.
#pragma once

#include <new>

#include "frame/CDVRObject.h"

// A plain object with state of its own and a count of live instances.
class CTestPlain : public CDVRObject<CTestPlain, IDVRObject, 1> {
 public:
  CTestPlain() { ++s_Live; }
  CTestPlain(const CTestPlain& other) : IDVRObject(), CDVRObject(other), m_State(other.m_State) {
    ++s_Live;
  }
  CTestPlain& operator=(const CTestPlain& other) = default;
  ~CTestPlain() override { --s_Live; }

  int m_State = 0;
  static int s_Live;
};

// Another plain class, to show that CopyFrom takes nothing from a different class.
class CTestOther : public CDVRObject<CTestOther, IDVRObject, 1> {
 public:
  int m_State = 5;
};

// A class whose construction runs out of memory.
class CTestNoMemory : public CDVRObject<CTestNoMemory, IDVRObject, 1> {
 public:
  CTestNoMemory() { throw std::bad_alloc(); }
};
