// The theme library's composition point: the class objects of its creatable classes, then the
// object that names its library. Under dlopen these run in this order, so the library object
// (made by the first class object, and registered with the host's manager then) carries every
// class before anyone can find it by name.
//
// The tags of resource files are these class names. A few classes answer to a second, shorter
// name as well; those aliases come first, so lookups by interface name find the main class.

#include "frame/IDVRClassObjectImp.h"
#include "frame/ModuleLIB.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeFullWindow.h"
#include "platform/theme/ThemeString.h"
#include "platform/theme/detail/ThemeControls.h"
#include "platform/theme/detail/ThemeMenu.h"
#include "platform/theme/detail/ThemePanels.h"
#include "platform/theme/detail/ThemeStyle.h"

namespace {

// A second name for the class T: creates what T's own class object creates.
template <class T>
class AliasClassObject : public IDVRClassObject {
 public:
  AliasClassObject(const char* className, const char* interfaceName)
      : m_Owner(GetModuleLIB()), m_ClassName(className), m_InterfaceName(interfaceName) {
    if (m_Owner) m_Owner->RegisterClassObject(this);
  }
  AliasClassObject(const AliasClassObject&) = delete;
  AliasClassObject& operator=(const AliasClassObject&) = delete;

  IDVRObject* CreateInstance() override { return IDVRClassObjectImp<T>::Make(); }
  IDVRObject* GetSingleton() override {
    IDVRClassObjectImp<T>* main = IDVRClassObjectImp<T>::Instance();
    return main ? main->GetSingleton() : nullptr;
  }
  ICORVANE* GetLIB() override { return m_Owner; }
  const char* GetClassName() override { return m_ClassName; }
  const char* GetInterfaceName() override { return m_InterfaceName; }

 private:
  ICORVANE* m_Owner;
  CNameString m_ClassName;
  CNameString m_InterfaceName;
};

using namespace theme_detail;

AliasClassObject<CThemeString> g_StringAlias("String", "IThemeString");
AliasClassObject<CThemeBrushSolidColor> g_BrushAlias("SolidColorBrush", "IThemeBrush");

IDVRClassObjectImp<CThemeString> g_SysString("sysString", "IThemeString");
IDVRClassObjectImp<CThemeBrushSolidColor> g_BrushSolidColor("CThemeBrushSolidColor", "IThemeBrush");
IDVRClassObjectImp<CThemeMenuEx> g_MenuEx("CThemeMenuEx", "IThemeMenuEx");
IDVRClassObjectImp<CThemeFullWindow> g_FullWindow("CThemeFullWindow", "IThemeFullWindow");
IDVRClassObjectImp<CThemeStyle> g_Style("Style", "IThemeStyle");
IDVRClassObjectImp<CThemeTemplate> g_Template("ControlTemplate", "IThemeTemplateControl");

IDVRClassObjectImp<CThemeWindowElement> g_Window("Window", "IThemeWindow");
IDVRClassObjectImp<CThemeUserControl> g_UserControl("UserControl", "IThemeControlUser");
IDVRClassObjectImp<CThemeContentControl> g_ContentControl("ContentControl", "IThemeControlContent");
IDVRClassObjectImp<CThemeWindowHost> g_WindowHost("WindowHost", "IThemeWindowHost");
IDVRClassObjectImp<CThemeEleTextBlock> g_TextBlock("TextBlock", "IThemeEleTextBlock");
IDVRClassObjectImp<CThemeTextBox> g_TextBox("TextBox", "IThemeControlTextBox");
IDVRClassObjectImp<CThemeButton> g_Button("Button", "IThemeControlButton");
IDVRClassObjectImp<CThemeToggleButton> g_ToggleButton("ToggleButton", "IThemeControlToggleButton");
IDVRClassObjectImp<CThemeCheckBox> g_CheckBox("CheckBox", "IThemeControlCheckBox");
IDVRClassObjectImp<CThemeRadioButton> g_RadioButton("RadioButton", "IThemeControlRadioButton");
IDVRClassObjectImp<CThemeComboBox> g_ComboBox("ComboBox", "IThemeControlComboBox");
IDVRClassObjectImp<CThemeSlider> g_Slider("Slider", "IThemeControlSlider");
IDVRClassObjectImp<CThemeMenuItem> g_MenuItem("MenuItem", "IThemeControlMenuItem");
IDVRClassObjectImp<CThemeImage> g_Image("Image", "IThemeImage");
IDVRClassObjectImp<CThemeTreeCtrl> g_TreeCtrl("MFCTreeCtrl", "IMFCTreeCtrl");
IDVRClassObjectImp<CThemePopup> g_Popup("Popup", "IThemeControlPopup");
IDVRClassObjectImp<CThemeStackPanel> g_StackPanel("StackPanel", "IThemePanel");
IDVRClassObjectImp<CThemeBorder> g_Border("Border", "IThemePanel");
IDVRClassObjectImp<CThemeGrid> g_Grid("Grid", "IThemePanel");

class LibraryNamer {
 public:
  LibraryNamer() {
    if (ICORVANEImp<ICORVANE>* lib = GetModuleLIB()) {
      lib->SetName("Lumora");
      lib->SetVersion("1.0");
    }
  }
};

LibraryNamer g_LibraryNamer;

}  // namespace
