// The theme library's value enumerations and the attribute type codes its reader takes.
//
//   VisibilityType v = Visibility_Collapsed;           // 2
//   ThemeReadAttri(node, "Visibility", &v, ThemeAttri_Visibility);
#pragma once

#include <cstdint>

// The fixed int32_t base makes a variable of this type four bytes, the same as the int32_t that
// plain integer attributes are read into.
enum VisibilityType : int32_t { Visibility_Visible = 0, Visibility_Hidden = 1, Visibility_Collapsed = 2 };

// Horizontal and vertical values run in parallel: 0 is the near edge, 1 the centre, 2 the far edge
// and 3 stretch.
enum HorizontalAlignmentType : int32_t {
  HorizontalAlignment_Left = 0,
  HorizontalAlignment_Center = 1,
  HorizontalAlignment_Right = 2,
  HorizontalAlignment_Stretch = 3,
};

enum VerticalAlignmentType : int32_t {
  VerticalAlignment_Top = 0,
  VerticalAlignment_Center = 1,
  VerticalAlignment_Bottom = 2,
  VerticalAlignment_Stretch = 3,
};

// CThemeWindowBase starts at Normal; its "Maximize" event switches between Maximized and Normal.
enum WindowStateType : int32_t {
  WindowState_Normal = 0,
  WindowState_Minimized = 1,
  WindowState_Maximized = 2,
};

enum WindowStyleType : int32_t {
  WindowStyle_None = 0,
  WindowStyle_SingleBorderWindow = 1,
  WindowStyle_ThreeDBorderWindow = 2,
  WindowStyle_ToolWindow = 3,
};

enum ResizeModeType : int32_t {
  ResizeMode_NoResize = 0,
  ResizeMode_CanMinimize = 1,
  ResizeMode_CanResize = 2,
  ResizeMode_CanResizeWithGrip = 3,
};

// CThemeWindowBase starts at CenterScreen, so Left and Top count only once Manual is set.
enum WindowStartupLocationType : int32_t {
  WindowStartupLocation_Manual = 0,
  WindowStartupLocation_CenterScreen = 1,
  WindowStartupLocation_CenterOwner = 2,
};

// What ThemeReadAttri converts an attribute text into.
enum ThemeAttriType : int {
  // Codes are explicit and have gaps (4 to 9, 14 to 18, 18 to 100), so they cannot serve as table
  // indexes.
  ThemeAttri_Style = -1,  // IThemeStyle* or IThemeTemplateControl*, by resource key
  ThemeAttri_Int = 0,
  ThemeAttri_Bool = 1,
  ThemeAttri_Double = 2,
  // Fills a CString, as the combo box does for Items; ThemeAttri_ThemeString is the separate code
  // for a text object.
  ThemeAttri_String = 3,
  ThemeAttri_Rect = 4,
  ThemeAttri_WindowState = 9,
  ThemeAttri_WindowStyle = 10,
  ThemeAttri_ResizeMode = 11,
  ThemeAttri_WindowStartupLocation = 12,
  ThemeAttri_HorizontalAlignment = 13,
  ThemeAttri_VerticalAlignment = 14,
  ThemeAttri_Visibility = 18,
  ThemeAttri_Object = 100,
  ThemeAttri_ThemeString = 102,
  ThemeAttri_Brush = 103,
};
