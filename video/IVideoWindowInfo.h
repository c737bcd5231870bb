// IVideoWindowInfo: the information bar of a video window, the element "InfoBar" of its resource
// file. Two classes implement it: the statistics overlay ("VideoWindowInfo", fed by SetInfo) and
// the telemetry overlay ("VideoWindowInfoOro", fed by SetJsonInfo); the resource file picks one
// by class name, and each ignores the other's text.
//
//   auto* bar = dynamic_cast<IVideoWindowInfo*>(root->FindElement("InfoBar"));
//   bar->Show();                                                  // starts from an empty record
//   bar->SetInfo("width=704,height=576,framerate=25,framelen=512");
//   bar->SetJsonInfo("{\"PARAM\":{\"Ign\":\"1\"}}");
//   bar->Hide();
//
// The interface reaches the bar's theme element too (IThemeElement is a virtual base). Texts are
// code page 936 and copied by the callee. User-interface thread only.
#pragma once

#include "binding/IThemeElement.h"

class NUV_INTERFACE IVideoWindowInfo : public virtual IDVRInterface, public virtual IThemeElement {
 public:
  // Starts showing, from an empty record.
  virtual void Show() = 0;
  // Stops showing and empties the record.
  virtual void Hide() = 0;
  // A statistics record text (keys "width", "height", "framerate", "framelen", "resolution");
  // null counts as an empty text.
  virtual void SetInfo(const char* text) = 0;
  // A telemetry JSON text whose root object carries the object "PARAM"; null is ignored.
  virtual void SetJsonInfo(const char* text) = 0;
  // Reserved: no implementation acts on it.
  virtual void SetInfoOption(int option, int value) = 0;
};
