// CDlgVideoLayout: the modal layout chooser ("CDlgVideoLayout", interface "0"), a theme window
// built from "DlgVideoLayout.xaml": one button per layout named after it ("Layout_4", ...),
// "PrePage", "NextPage", "Full" and the page label "Page". Created and shown by the host
// (IDlgVideoLayout.h); nothing in the module creates it.
//
// On showing, the button of the wall's current layout is checked and the label reads
// "<page + 1> / <page count>". A layout click makes that layout the wall's and closes the window;
// "PrePage" and "NextPage" turn the wall's pages and keep it open. User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "wall/IDlgVideoLayout.h"

class CDlgVideoLayout : public CThemeWindow<CDlgVideoLayout, IThemeWindow>, public IDlgVideoLayout {
 public:
  CDlgVideoLayout();
  ~CDlgVideoLayout() override;

  // ---- IDlgVideoLayout
  int Show(IVideoView* owner) override;
  // The theme window's own Show (modeless) stays reachable beside the chooser's.
  using CThemeWindowBase::Show;

  // ---- theme window
  // The window's CreateElement, then the current layout checked and the page label; its result.
  int CreateElement(IThemeElement* parent) override;
  int DestroyElement() override;
  // The click rules first; 1 when they took the event, else the window base sees it and 0.
  int OnEvent(IThemeEvent* event) override;

  IVideoView* GetOwnerWall() const { return m_pOwner; }

 private:
  int ClickRules(IThemeEvent* event);

  IVideoView* m_pOwner = nullptr;
};
