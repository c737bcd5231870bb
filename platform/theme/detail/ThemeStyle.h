// Styles and control templates of resource files ("Style", "ControlTemplate"). Private to the
// theme library: others see IThemeStyle and IThemeTemplateControl.
//
//   <Style x:Key="Tool" TargetType="Button">
//     <Setter Property="Width" Value="24"/>
//     <Setter Property="Background" Value="{StaticResource Accent}"/>
//   </Style>
//   <ControlTemplate x:Key="Flat" TargetType="Button"><Border
//   Background="#333333"/></ControlTemplate>
//
// A setter's value is read later, by the property of the element the style is applied to; the
// resources it names are looked up when the style is read and kept with it. A setter of "Style"
// is never applied (two styles naming each other would apply each other without end), and styles
// applied inside each other deeper than a limit are refused; both are recorded as load errors. A
// template keeps a copy of its one child node; the resources below it are those of the theme
// (global).
#pragma once

#include <memory>
#include <string>

#include "frame/CDVRObject.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/theme/ThemeStreamNode.h"

namespace theme_detail {

class CThemeStyle : public CDVRObject<CThemeStyle, IDVRObject, 1>, public IThemeStyle {
 public:
  CThemeStyle();
  CThemeStyle& operator=(const CThemeStyle& other);

  const char* GetTargetType() override;
  int ApplyTo(IDVRPropertyHost* target) override;
  int ReadDVRData(IDVRStream* stream) override;
  int WriteDVRData(IDVRStream* stream) override;

  int GetSetterCount();

 private:
  std::string m_TargetType;
  std::string m_Origin;                         // "<file>:<line>: " of its node, for errors
  std::unique_ptr<CThemeStreamNode> m_Setters;  // one attribute per setter
};

class CThemeTemplate : public CDVRObject<CThemeTemplate, IDVRObject, 1>,
                       public IThemeTemplateControl {
 public:
  CThemeTemplate();
  CThemeTemplate& operator=(const CThemeTemplate& other);

  const char* GetTargetType() override;
  IDVRStream* GetVisualTree() override;
  int ReadDVRData(IDVRStream* stream) override;
  int WriteDVRData(IDVRStream* stream) override;

 private:
  std::string m_TargetType;
  std::unique_ptr<CThemeStreamNode> m_Tree;
};

}  // namespace theme_detail
