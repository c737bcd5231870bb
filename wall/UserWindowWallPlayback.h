// CUserWindowWallPlayback: the wall of remote playback ("UserWindowWallPlayback", interface
// "IVideoView"), a CUserWindowWall joined to the theme library as a content control. Resource
// files place it; the main playback view finds it as "VideoView".
//
//   <UserWindowWallPlayback Name="VideoView" ColorBk="#02182D" ColorSelect="#00FF00"/>
//
// CreateElement makes the wall's window under the hosting window, reads the two colours (solid
// brushes only; read once), loads the layouts (Layout.ini, else the built-in list) and shows
// "Layout_4", page 0. HideVideo and ShowVideo take a window out of the layout order and put it
// back (the playback controller sets aside the windows of channels it does not play). The wall
// arranges its windows on every Arrange of its element. DestroyElement gives the video windows
// back. User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "wall/UserWindowWall.h"

class CUserWindowWallPlayback
    : public CUserWindowWall,
      public CThemeControlContent<CUserWindowWallPlayback, IThemeControlContent> {
 public:
  CUserWindowWallPlayback();
  ~CUserWindowWallPlayback() override;

  // Both bases have these names; each is meant with its own arguments.
  using CThemeControlContentBase::Arrange;
  using CUserWindowWall::Arrange;

  // The colours' brushes: kept as plain pointers (the theme library keeps a brush read from a
  // resource alive), pushed to the properties' bindings and reported to the property host. They
  // colour the wall only when its element is created.
  DVR_VALUE_PROPERTY(CUserWindowWallPlayback, IThemeBrush*, ColorBk)
  DVR_VALUE_PROPERTY(CUserWindowWallPlayback, IThemeBrush*, ColorSelect)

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
  // The wall's window covers the element; the engine's area is the size less one; then the
  // windows are arranged.
  void Arrange(CRect rect) override;
};
