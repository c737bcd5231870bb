// The visual-tree part of every themed element: its child elements and coordinate conversion
// between the element and its rendering window. The theme library's element base implements it.
//
//   for (int i = 0; i < visual->GetChildElementCount(); ++i) Walk(visual->GetChildElement(i));
#pragma once

#include "frame/IDVRPropertyHost.h"
#include "frame/IThemeEventSender.h"
#include "platform/win/Geometry.h"

class IThemeElement;

class NUV_INTERFACE IThemeVisual : public virtual IDVRPropertyObject,
                                   public virtual IThemeEventHander {
 public:
  // Null for an index out of range; no reference added.
  virtual IThemeElement* GetChildElement(int index) = 0;
  virtual int GetChildElementCount() = 0;
  // The parent takes one reference to the child. 1 added, 0 refused.
  virtual int AddChildElement(IThemeElement* child) = 0;
  // Gives the parent's reference back. 1 removed, 0 when it was no child.
  virtual int DelChildElement(IThemeElement* child) = 0;
  // Element coordinates to the rendering window's client coordinates, and back.
  virtual CPoint RenderToPoint(CPoint point) = 0;
  virtual CPoint PointToRender(CPoint point) = 0;
};
