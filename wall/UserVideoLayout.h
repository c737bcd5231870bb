// CUserVideoLayout: the layout chooser control ("UserVideoLayout", interface "0"), a user control
// whose resource file (the host's choice, through ConfigSource) offers a radio button per layout
// named after it ("Layout_4", "Layout_9", ...), the page buttons "VideoPagePre" and
// "VideoPageNext", a "Full" button and the page label "Page". It binds them to a wall
// (IUserVideoLayout.h) and usually sits in a pop-up, which it closes once a layout is chosen.
//
//   <Popup Name="LayoutPopup">
//     <UserVideoLayout Name="VideoLayout" ConfigSource="UserControl_UserVideoLayout.xaml"/>
//   </Popup>
//
// A click on an element whose name contains "Layout" makes that layout the wall's and closes the
// nearest pop-up among the control and its four nearest parents; the page buttons turn the wall's
// pages. Without a wall the control only closes its pop-up. User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/win/Geometry.h"
#include "wall/IUserVideoLayout.h"

class IVideoView;

// The page label rule of both layout choosers: the element "Page" below `container` reads
// "<page + 1> / <page count>" of the wall, or nothing when the wall has no page (a count of 0 or
// less: the multi-monitor view answers -1). Nothing happens without a container or a wall.
void UpdateVideoPageLabel(IThemeElement* container, IVideoView* view);

class CUserVideoLayout : public CThemeControlUserImp<CUserVideoLayout>, public IUserVideoLayout {
 public:
  CUserVideoLayout();
  ~CUserVideoLayout() override;

  // ---- IUserVideoLayout
  void SetVideoView(IVideoView* view, int maxLayout) override;
  void SetParam(CString text) override;

  // ---- theme element
  // The user control's CreateElement; then the control handles its own events. 0.
  int CreateElement(IThemeElement* parent) override;
  // Keeps the rectangle, then the control base's.
  void Arrange(CRect rect) override;
  // The click rules: 1 for "Full" and the page buttons, else 0.
  int OnEvent(IThemeEvent* event) override;

  // The page label of the bound wall, then the control's layout.
  void UpdatePageLabel();
  // Closes the first pop-up among the control and its four nearest parents.
  void ClosePopup();

  IVideoView* GetVideoView() const { return m_pVideoView; }
  const CRect& GetArrangedRect() const { return m_rcArrange; }

 private:
  IVideoView* m_pVideoView = nullptr;
  CRect m_rcArrange;
  bool m_bHandlerAdded = false;
};
