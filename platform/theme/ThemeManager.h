// The theme manager (windows and elements from resource files, the theme's keyed resources) and
// the resource manager (the resources folder, the default font, the shared brushes).
//
//   CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath("/opt/client/resources/");
//   CString ini = CThemeResourceMgr::GetThemeResourceMgr()->GetResourcesPath() + "Layout.ini";
//
//   CThemeManager* theme = CThemeManager::GetThemeManger();
//   IThemeResource* r = theme->FindResource("Sys_Rate", 1);          // null when none
//   IThemeWindow* w = theme->InstanceThemeWindow("CDlgUserWindowWallLiveView");   // or a file
//   IThemeElement* e = theme->InstanceElement("Panel.xaml", parent);  // one reference, ours
//   if (!e) puts(theme->GetLastErrorText());                          // "Panel.xaml:3: ..."
//
// Resource files are XML (UTF-8; texts are turned into code page 936):
//
//   <Window Width="640" Height="480" Background="#202020" Title="Live">
//     <Resources>                                   <!-- or <Window.Resources> -->
//       <sysString x:Key="Sys_Rate">Rate</sysString>
//       <SolidColorBrush x:Key="Accent" Color="#FF8000"/>
//       <Style x:Key="Tool" TargetType="Button">
//         <Setter Property="Width" Value="24"/>
//         <Setter Property="Background" Value="{StaticResource Accent}"/>
//       </Style>
//     </Resources>
//     <Grid RowDefinitions="24,*">                  <!-- or <Grid.RowDefinitions> children -->
//       <StackPanel Orientation="Horizontal">
//         <Button Name="Layout_4" Style="{StaticResource Tool}" Content="4"/>
//       </StackPanel>
//       <UserWindowWallLiveView Name="VideoView" Grid.Row="1" ColorBk="#000000"/>
//     </Grid>
//   </Window>
//
// A tag is a class name created through the registry, so the module's classes and the theme's
// own controls are built alike; each attribute goes to the property of its name (a name no
// property bears is skipped); "Grid.Row" and the like are kept for the parent's layout; a
// Resources section holds keyed objects for "{StaticResource Key}" references below it, and the
// element's FindResource. A file named "Theme.xaml" in the resources folder, whose root is a
// Resources section, gives the theme's global resources. Names resolve only inside the resources
// folder: absolute names, ".." and names that a symbolic link leads out of the folder are refused,
// and only regular files are read. A document with a DOCTYPE, an XML error, a file too large or
// nested too deep is refused with an error naming the file and line; an unknown class skips that
// element with an error and the rest is built. One load (a file shown as a window, or built by
// InstanceElement or CreateFromResource, with the files and templates it uses) builds at most
// 100000 elements: past that it stops with an error, and a template is never instantiated inside
// its own instantiation. Whatever a load meets, it ends with errors, not with an exception.
//
// User-interface thread only.
#pragma once

#include "binding/IThemeWindow.h"
#include "frame/DVRExport.h"
#include "platform/theme/IThemeResource.h"
#include "platform/win/CString.h"
#include "platform/win/Gdi.h"

class CThemeBrushSolidColor;
class CThemeStreamNode;

class NUV_INTERFACE CThemeManager {
 public:
  // The one manager of the process, made on first use; never null.
  static CThemeManager* GetThemeManger();

  // Kind 0 any, 1 string, 2 brush, 3 style, 4 control template, among the theme's global
  // resources. The resource is the manager's; null when none has the key (or of that kind).
  IThemeResource* FindResource(CString key, int kind);

  // A new themed window with one reference, the caller's: `name` is a registered class name of
  // a window, or a resource file whose root tag is one (the file becomes its ConfigSource and is
  // read when the window is shown). Null when neither gives a window.
  IThemeWindow* InstanceThemeWindow(CString name);

  // The element a resource file describes, built and created under `parent` (which may be null)
  // without being added to its children; one reference, the caller's. Null on failure.
  IThemeElement* InstanceElement(CString resourceFile, IThemeElement* parent);

  // The parsed file, owned by the caller; null on failure (see GetLastErrorText).
  CThemeStreamNode* LoadResourceNode(CString resourceFile);
  // The same for a text in memory; `sourceName` names it in errors.
  CThemeStreamNode* ParseResourceText(const char* text, size_t size, CString sourceName);

  // The errors of loads on this thread since ClearLastError, each "<file>:<line>: <what>". A
  // load records every fault it meets, and loads add to what earlier ones left. The last one
  // ("" when none):
  CString GetLastErrorText();
  // How many there were, and one of them, oldest first; only the first 100 are kept, the count
  // goes on ("" for an index out of range or past those kept).
  int GetLoadErrorCount();
  CString GetLoadError(int index);
  void ClearLastError();

  // Reads the file whose root is a Resources section into the global resources. 1, or 0 when it
  // cannot be loaded.
  int LoadThemeResources(CString resourceFile);

 private:
  CThemeManager() = default;
  // The work of the operations above of the same names; they may throw when memory runs out.
  IThemeResource* FindGlobalEntry(CString key, int kind);
  IThemeWindow* MakeThemeWindow(CString name);
  int ReadThemeResources(CString resourceFile);
};

class NUV_INTERFACE CThemeResourceMgr {
 public:
  // The one resource manager of the process, made on first use; never null.
  static CThemeResourceMgr* GetThemeResourceMgr();

  // The resources folder, ending with "/". Unless set it is the folder "resources" beside the
  // running program.
  CString GetResourcesPath();
  // Adds the separator when missing. Setting the folder replaces the global resources with those
  // of its "Theme.xaml" (none when it has no such file). 1, or 0 for an empty path.
  int SetResourcesPath(CString path);
  // `name` inside the resources folder; 0 (and `path` untouched) for an empty or absolute name,
  // one with a ".." part, or one whose symbolic links lead out of the folder (judged by the part
  // of the name that exists). Backslashes count as separators.
  int ResolvePath(CString name, CString* path);

  // The theme's default font (index 0); null for any other index. Owned by the manager, valid
  // until the library is unloaded.
  LOGFONT* GetDefaultFont(int index);

  // The shared solid brush of a colour (0x00BBGGRR) and opacity, one reference added for the
  // caller. The manager's cache keeps its own reference until the library is unloaded, so
  // pointers kept without a reference (OpacityMask, a wall's colours) stay valid.
  CThemeBrushSolidColor* GetSolidBrush(COLORREF color, double opacity);

 private:
  CThemeResourceMgr() = default;
  int SetFolder(CString path);
};
