// The root of the object model's interfaces, and the stream interface of themed objects.
//
//   class IMyInterface : public virtual IDVRInterface { ... };   // always a virtual base
#pragma once

#include "frame/DVRExport.h"

class IDVRStream;

class NUV_INTERFACE IDVRInterface {
 public:
  virtual ~IDVRInterface() {}
};

// Reads or writes an object from or to a theme stream; the theme library's element base
// implements both for every themed class.
class NUV_INTERFACE IDVRData : public virtual IDVRInterface {
 public:
  virtual int ReadDVRData(IDVRStream* stream) = 0;
  virtual int WriteDVRData(IDVRStream* stream) = 0;
};
