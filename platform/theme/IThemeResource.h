// A keyed resource of the theme (a string, a brush, a style), as FindResource answers it.
//
//   IThemeResource* r = manager->FindResource("Sys_Rate", 1);      // 1: a string resource
//   IThemeString* s = r ? dynamic_cast<IThemeString*>(r->GetResourceObject()) : nullptr;
#pragma once

#include "frame/IDVRInterface.h"
#include "frame/IDVRObject.h"

class NUV_INTERFACE IThemeResource : public virtual IDVRInterface {
 public:
  virtual const char* GetResourceKey() = 0;
  // 1 string, 2 brush, 3 style, 4 control template, 0 anything else.
  virtual int GetResourceKind() = 0;
  // The object, held by the resource; no reference added.
  virtual IDVRObject* GetResourceObject() = 0;
};
