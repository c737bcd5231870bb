// The theme library's brushes, styles, control templates and attach data. Brushes, styles and
// templates are property objects: they carry properties of their own and are reference counted.
//
//   IThemeBrush* brush = control->GetBackground();
//   if (auto* solid = dynamic_cast<CThemeBrushSolidColor*>(brush)) colour = solid->GetColor();
#pragma once

#include "frame/IDVRPropertyHost.h"

class NUV_INTERFACE IThemeBrush : public virtual IDVRPropertyObject {
 public:
  // The brush's opacity, 0 to 1.
  virtual double GetBrushOpacity() = 0;
};

class IDVRStream;

class NUV_INTERFACE IThemeStyle : public virtual IDVRPropertyObject {
 public:
  // The class name the style is meant for ("" for any).
  virtual const char* GetTargetType() = 0;
  // Sets each property the style names on the target (names the target has no property for are
  // skipped); the number set.
  virtual int ApplyTo(IDVRPropertyHost* target) = 0;
};

class NUV_INTERFACE IThemeTemplateControl : public virtual IDVRPropertyObject {
 public:
  virtual const char* GetTargetType() = 0;
  // The element the template builds for a control, as a resource node owned by the template;
  // null when the template is empty.
  virtual IDVRStream* GetVisualTree() = 0;
};

// What a parent panel keeps for a child element (a grid cell, a dock side).
class NUV_INTERFACE IThemeData : public virtual IDVRInterface {
 public:
  virtual int GetDataType() = 0;
};
