// The class joins: how a themed class of the module is put together from the theme library's base
// classes, the default blocks of the framework interfaces and the counted object model.
//
//   class CDlgVideoLayout : public CThemeWindow<CDlgVideoLayout, IThemeWindow>,
//                           public IDlgVideoLayout { ... };               // a top-level window
//   class CUserVideoLayout : public CThemeControlUserImp<CUserVideoLayout>,
//                            public IUserVideoLayout { ... };             // its own resource file
//   class CVideoWindowMid : public CMemoryDialog,
//                           public CThemeControlContent<CVideoWindowMid, IThemeControlContent>,
//                           public IVideoWindowMid { ... };               // a content control
//
// Each join is the counted object CDVRObject<T, Base, 0> (one reference at construction, user
// data -1, Release deletes) over the base the kind needs, with the kind's interface as a virtual
// base; every interface part is a virtual base, so an object holds one block of each. Which part
// carries out which operation:
//
//   operation                                  window          user control    content control
//   OnPropertyChanged                          control base    control base    control base
//   OnEvent                                    window base     control base    control base
//   InitElement                                window base     element base    element base
//   LoadConfig                                 window base     user base       control base
//   CreateElement                              window base     user base       content base
//   DestroyElement, Measure, Arrange           window base     control base    control base
//   SetIsFocused, SetTemplate, OnTemplateChanged               control base (all kinds)
//   GetLogicElement(Count), SetContent, OnContentChanged       content base (all kinds)
//   SetWindowState, Show, ShowDialog, Close, Hide, Activate, DragMove          window base
//   GetConfigSource, SetConfigSource (user controls)           IThemeControlUser's block
//   the rest of IDVRData, IThemeVisual, IThemeElementFramework, IThemeElement and
//   GetControlObject / SetControlObject                        element base (all kinds)
//
// User-interface thread only.
#pragma once

#include "binding/IThemeControlUser.h"
#include "binding/IThemeWindow.h"
#include "frame/CDVRObject.h"
#include "platform/theme/ThemeControlBase.h"
#include "platform/theme/ThemeWindowBase.h"

template <class T, class I = IThemeWindow>
class CThemeWindow : public CDVRObject<T, CThemeWindowBase, 0>, public virtual I {
 public:
  CThemeWindow() = default;
  ~CThemeWindow() override = default;
};

template <class T>
class CThemeControlUserImp : public CDVRObject<T, CThemeControlUserBase, 0>,
                             public virtual IThemeControlUser {
 public:
  CThemeControlUserImp() = default;
  ~CThemeControlUserImp() override = default;
};

template <class T, class I = IThemeControlContent>
class CThemeControlContent : public CDVRObject<T, CThemeControlContentBase, 0>, public virtual I {
 public:
  CThemeControlContent() = default;
  ~CThemeControlContent() override = default;
};
