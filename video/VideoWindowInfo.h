// CVideoWindowInfo: the statistics overlay ("VideoWindowInfo", interface "IVideoWindowInfo"), the
// information bar of a video window. A themed content control whose window is the information
// strip (CWVideoInfoExCtrl); IVideoWindowInfo.h says how the video windows feed it.
//
//   <VideoWindowInfo Name="InfoBar" Background="#282828" BorderBrush="#646464"
//                    LabelBrush="#FFFFFF" Foreground="#64FF64"/>
//
// The four brushes colour the strip (background, top border line, labels, values) when they are
// solid colours, and only when the element is created: setting a brush later changes the
// property, not the strip. The overlay holds one reference to each brush it keeps. Clicks on the
// strip reach the element's handlers at once as CThemeEventMouse (1000 left press, 1001 left
// double click, 1004 right press), before the strip's own handling; Esc on the strip does
// nothing. User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "video/IVideoWindowInfo.h"
#include "video/WVideoInfoExCtrl.h"

// Control id of the strip window.
constexpr UINT IDC_VIDEO_WINDOW_INFO = 65535;

class CVideoWindowInfo : public CWVideoInfoExCtrl,
                         public IVideoWindowInfo,
                         public CThemeControlContent<CVideoWindowInfo, IThemeControlContent> {
 public:
  CVideoWindowInfo();
  ~CVideoWindowInfo() override;

  // The brushes: Set<Name> holds a reference to the new brush (taken before the old one is
  // released), pushes it to the property's bindings and reports it to the host; Put<Name> stores
  // only; Get<Name> adds no reference. "Background", "BorderBrush" and "Foreground" stand in the
  // property host in place of the control's own properties of those names.
  DVR_OBJECT_PROPERTY(CVideoWindowInfo, IThemeBrush*, Background)
  DVR_OBJECT_PROPERTY(CVideoWindowInfo, IThemeBrush*, BorderBrush)
  DVR_OBJECT_PROPERTY(CVideoWindowInfo, IThemeBrush*, LabelBrush)
  DVR_OBJECT_PROPERTY(CVideoWindowInfo, IThemeBrush*, Foreground)

  // ---- IVideoWindowInfo
  void Show() override;
  void Hide() override;
  void SetInfo(const char* text) override;
  // The statistics overlay has no telemetry: nothing.
  void SetJsonInfo(const char* text) override;
  void SetInfoOption(int option, int value) override;

  // ---- theme element
  // Creates the strip under the parent window and takes its colours from the solid brushes.
  // -1 when there is no parent window to create it under (nothing is then created), else 1.
  int CreateElement(IThemeElement* parent) override;
  // The strip is placed over the rectangle, then the control's arrange.
  void Arrange(CRect rect) override;
  // The element's visibility, then the strip is shown for 0 (visible) and hidden otherwise.
  void SetVisibility(VisibilityType visibility) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // A mouse event of that code, delivered at once from this element up. 0 when the overlay was
  // deleted meanwhile.
  int FireMouseEvent(int code);
};
