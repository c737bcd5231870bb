// Test stand-ins for the theme library's base classes: every operation the default blocks leave
// to the theme library, done trivially, and a host callback that records what changed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "binding/IThemeWindow.h"
#include "frame/CDVRObject.h"

class CTestContentBase : public virtual IThemeControlContent {
 public:
  // IDVRData
  int ReadDVRData(IDVRStream*) override { return 0; }
  int WriteDVRData(IDVRStream*) override { return 0; }
  // IThemeEventHander
  int OnEvent(IThemeEvent*) override { return 0; }
  // IThemeVisual
  IThemeElement* GetChildElement(int) override { return nullptr; }
  int GetChildElementCount() override { return 0; }
  int AddChildElement(IThemeElement*) override { return 0; }
  int DelChildElement(IThemeElement*) override { return 0; }
  CPoint RenderToPoint(CPoint p) override { return p; }
  CPoint PointToRender(CPoint p) override { return p; }
  // IThemeElementFramework
  IDVRObject* GetElementObject() override { return nullptr; }
  void SetElementObject(IDVRObject*) override {}
  // IThemeElement
  int InitElement() override { return 1; }
  int LoadConfig(IDVRStream*) override { return 0; }
  int SaveConfig(IDVRStream*) override { return 0; }
  int CreateElement(IThemeElement*) override { return 1; }
  int DestroyElement() override { return 1; }
  int CreateVisulTree() override { return 1; }
  IThemeElement* CreateChildElement(IDVRStream*) override { return nullptr; }
  void UpdateElement() override {}
  IThemeElement* GetLogicElement(int) override { return nullptr; }
  int GetLogicElementCount() override { return 0; }
  IThemeElement* FindElement(CString) override { return nullptr; }
  IThemeResource* FindResource(CString, int) override { return nullptr; }
  void UpdateLayout() override {}
  // Asks for all the space on offer, so no size of its own enters a test.
  CSize Measure(CSize available) override { return available; }
  void Arrange(CRect) override {}
  void Render(CThemeDrawingContext*) override {}
  void InvalidateArrange() override {}
  void InvalidateMeasure() override {}
  void InvalidateVisual() override {}
  IThemeElement* HitTestElement(CPoint) override { return nullptr; }
  // IThemeControl
  IDVRObject* GetControlObject() override { return nullptr; }
  void SetControlObject(IDVRObject*) override {}
  void OnTemplateChanged(IThemeTemplateControl*, IThemeTemplateControl*) override {}
  // IThemeControlContent
  void OnContentChanged(IDVRObject*, IDVRObject*) override {}

  // The host callback: records the property's name in the shared log, then runs the hook.
  void OnPropertyChanged(IDVRProperty* changed) override {
    // An entry is the label, a dot and the property's name, such as b.Width. It is written before
    // the hook runs, so it is there even if the hook destroys another element. Without a log the
    // hook still runs.
    if (m_Log) m_Log->push_back(m_Label + "." + changed->GetName());
    if (m_OnChanged) m_OnChanged(changed);
  }

  std::string m_Label;
  // Not owned: the log has to outlive the last report of the element.
  std::vector<std::string>* m_Log = nullptr;
  // Empty by default. While it runs, a hook must not destroy the element that holds it, since the
  // running function object is a member of that element.
  std::function<void(IDVRProperty*)> m_OnChanged;
};

class CTestWindowBase : public CTestContentBase, public virtual IThemeWindow {
 public:
  void Show() override {}
  bool ShowDialog() override { return false; }
  void Close() override {}
  void Hide() override {}
  void Activate() override {}
  void DragMove() override {}
};

class CTestContent : public CDVRObject<CTestContent, CTestContentBase, 0> {};
class CTestWindow : public CDVRObject<CTestWindow, CTestWindowBase, 0> {};

// A counted brush with a live count, for reference tests.
class CTestBrush : public CDVRObject<CTestBrush, IDVRObject, 1>, public IThemeBrush {
 public:
  // Counted up here and down in the destructor, so a brush that is never deleted leaves the count
  // higher than before the test.
  CTestBrush() { ++s_Live; }
  ~CTestBrush() override { --s_Live; }
  // A fixed value, so a test can call through a stored pointer and know what a living brush
  // answers.
  double GetBrushOpacity() override { return 1.0; }
  int ReadDVRData(IDVRStream*) override { return 0; }
  int WriteDVRData(IDVRStream*) override { return 0; }
  // Shared by all brushes in the process: compare it with an earlier reading, not with zero. It
  // needs its definition in one source file.
  static int s_Live;
};

// A counted text object.
class CTestString : public CDVRObject<CTestString, IDVRObject, 1>, public IThemeString {
 public:
  void SetText(CString text) override { m_Text = text; }
  CString GetText() override { return m_Text; }
  CString m_Text;
};

// A resource node with attributes only.
class CTestNode : public IDVRStream {
 public:
  // The pair type is the map's own element type, so a braced list goes straight into the map. If a
  // name comes twice, the first entry stays.
  CTestNode(std::initializer_list<std::pair<const std::string, std::string>> attributes)
      : m_Attributes(attributes) {}
  const char* GetNodeName() override { return "Test"; }
  const char* GetAttribute(const char* name) override {
    // A null name must not reach find, where a std::string would be built from it. A missing
    // attribute gives null, an empty one an empty text. The returned pointer belongs to the map
    // and lasts as long as the entry is left unchanged.
    auto it = name ? m_Attributes.find(name) : m_Attributes.end();
    return it == m_Attributes.end() ? nullptr : it->second.c_str();
  }
  int GetAttributeCount() override { return static_cast<int>(m_Attributes.size()); }
  // Attributes are served by name; both lookups by index answer null, whatever the count says.
  const char* GetAttributeName(int) override { return nullptr; }
  const char* GetAttributeValue(int) override { return nullptr; }
  int GetChildCount() override { return 0; }
  IDVRStream* GetChild(int) override { return nullptr; }
  IDVRStream* GetParentNode() override { return nullptr; }
  const char* GetText() override { return ""; }
  // Hands out the stored pointer without adding a reference, so a reader that keeps the object has
  // to take its own.
  IDVRObject* FindResourceObject(const char* key) override {
    auto it = key ? m_Resources.find(key) : m_Resources.end();
    return it == m_Resources.end() ? nullptr : it->second;
  }
  const char* GetSourceName() override { return ""; }
  int GetSourceLine() override { return 0; }

  std::map<std::string, std::string> m_Attributes;
  std::map<std::string, IDVRObject*> m_Resources;  // not owned
};
