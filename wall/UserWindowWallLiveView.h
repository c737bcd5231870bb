// CUserWindowWallLiveView: the wall of live view ("UserWindowWallLiveView", interface
// "IVideoView"), a CUserWindowWall joined to the theme library as a content control. Resource
// files place it; the main live view finds it as "VideoView".
//
//   <UserWindowWallLiveView Name="VideoView" ColorBk="#02182D" ColorSelect="#00FF00"/>
//
// CreateElement makes the wall's window under the hosting window, reads the two colours (solid
// brushes only; read once), loads the layouts (Layout.ini, else the built-in list) and shows
// "Layout_4", page 0. A live window keeps its place when hidden: HideVideo and ShowVideo only hide
// and show its overlay, and a window put back into the order goes to index 0. The wall arranges
// its windows only when its size changes. DestroyElement gives the video windows back.
// User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "wall/UserWindowWall.h"

class CUserWindowWallLiveView
    : public CUserWindowWall,
      public CThemeControlContent<CUserWindowWallLiveView, IThemeControlContent> {
 public:
  CUserWindowWallLiveView();
  ~CUserWindowWallLiveView() override;

  // Both bases have these names; each is meant with its own arguments.
  using CThemeControlContentBase::Arrange;
  using CUserWindowWall::Arrange;

  // The colours' brushes: kept as plain pointers (the theme library keeps a brush read from a
  // resource alive), pushed to the properties' bindings and reported to the property host. They
  // colour the wall only when its element is created.
  DVR_VALUE_PROPERTY(CUserWindowWallLiveView, IThemeBrush*, ColorBk)
  DVR_VALUE_PROPERTY(CUserWindowWallLiveView, IThemeBrush*, ColorSelect)

  // ---- IVideoView: the live wall's own
  // Hides only the overlay of the window at that index; it keeps its cell and its picture.
  void HideVideo(int index) override;
  // Shows only the overlay of the window at that index.
  void ShowVideo(int index) override;
  // As the base; the window count grows only when counted, and the window gets the wall's
  // aspect ratio.
  void AddVideoWindow(IVideoWindow* window, int counted) override;
  // As the base; a window shown goes to index 0.
  void ShowVideoWindow(IVideoWindow* window, int show, int arrange) override;

  IThemeElement* GetThemeElement() override;

  // ---- theme element
  // 0 when the base read the node, else -1.
  int LoadConfig(IDVRStream* stream) override;
  int SaveConfig(IDVRStream* stream) override;
  // 0; -1 when the wall's window cannot be made (no hosting window): no layout then.
  int CreateElement(IThemeElement* parent) override;
  int DestroyElement() override;
  // A video window's tool-bar event goes to the observers (OnVideoWindowToolBar). 0.
  int OnEvent(IThemeEvent* event) override;
  // The wall's window covers the element; the engine's area is the size less one.
  void Arrange(CRect rect) override;
};
