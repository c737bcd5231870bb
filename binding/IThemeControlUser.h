// A user control: a content control that describes itself in a resource file of its own, named
// by its "ConfigSource" property. The theme library's user-control base loads that file.
//
//   control->SetConfigSource("UserControl_UserVideoWindowLiveView.xaml");  // pushed and reported
//   CString file = control->GetConfigSource();
//
// User-interface thread only.
#pragma once

#include "binding/IThemeControlContent.h"

class NUV_INTERFACE IThemeControlUser : public virtual IThemeControlContent {
 public:
  IThemeControlUser() = default;
  IThemeControlUser(const IThemeControlUser&) = delete;
  IThemeControlUser& operator=(const IThemeControlUser&) = delete;
  ~IThemeControlUser() override = default;

  DVR_VALUE_PROPERTY(IThemeControlUser, CString, ConfigSource)
};
