// The theme library stand-in (libLumora.so): element trees built from resource files, the base
// classes themed classes stand on, events, the dispatcher timer, menus and the full-screen host.
// Include this one header to have all of it.
//
//   // A themed class of the module, built by the library from a resource file by class name:
//   class CMyView : public CThemeControlUserImp<CMyView> {          // binding/ThemeJoins.h
//     int CreateElement(IThemeElement* parent) override {
//       CThemeControlUserBase::CreateElement(parent);             // the children exist now
//       m_Wall = dynamic_cast<IVideoView*>(FindElement("VideoView"));
//       return 0;
//     }
//     int OnEvent(IThemeEvent* e) override {                      // clicks come up the tree
//       if (e->GetName() == "VideoPageNext") { m_Wall->NextPage(0); return 1; }   // taken
//       return 0;                                                 // goes on to the parents
//     }
//   };
//
//   // A window from its file, shown modally; the loop ends with Close (or when nothing is left
//   // that could close it).
//   IThemeWindow* w = CThemeManager::GetThemeManger()->InstanceThemeWindow("DlgVideoLayout.xaml");
//   w->ShowDialog();
//   dynamic_cast<IDVRObject*>(w)->Release();
//
//   // Texts and resources.
//   CString label = GetThemeString("Sys_Rate", "Rate");           // binding/ElementText.h
//   CString ini = CThemeResourceMgr::GetThemeResourceMgr()->GetResourcesPath() + "Layout.ini";
//
// Where to read on: ThemeElementBase.h (the tree, coordinates, layout, how events travel),
// ThemeManager.h (the resource-file format), ThemeWindowBase.h (showing and closing windows),
// ThemeEventDispatch.h (posted events, clicks), IThemeControls.h (the controls' interfaces).
// Everything is for the user-interface thread, except where a header says otherwise.
#pragma once

#include "platform/theme/IThemeControls.h"
#include "platform/theme/IThemeMenuEx.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeControlBase.h"
#include "platform/theme/ThemeDispatcherTimer.h"
#include "platform/theme/ThemeDrawingContext.h"
#include "platform/theme/ThemeElementBase.h"
#include "platform/theme/ThemeEventDispatch.h"
#include "platform/theme/ThemeFullWindow.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeReadAttri.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/ThemeWindowBase.h"
