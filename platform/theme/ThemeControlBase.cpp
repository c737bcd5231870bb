/*
 * Builds controls from class names or resource files and keeps focus, template and content in step
 * with the element tree. LoadConfig reads attributes and children, for a user control from its own
 * file before the node, and CreateElement then brings the children up. The template and content
 * setters store the new object first and then call a change hook, which swaps the affected
 * children and marks layout and picture out of date. Building by class name or file records an
 * exception as a build failure and returns null or -1.
 */
#include "platform/theme/ThemeControlBase.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/CreateByName.h"
#include "platform/theme/ThemeDrawingContext.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/detail/ThemeElementState.h"
#include "platform/theme/detail/ThemeErrors.h"
#include "platform/theme/detail/ThemeLoadLimits.h"
#include "platform/theme/detail/ThemeTextLook.h"
#include "platform/theme/detail/ThemeXmlLoader.h"

namespace {

// The resource files being read on this thread, innermost last: a user control whose file names
// itself (directly or through others) would otherwise load without end.
thread_local std::vector<std::string> t_FilesLoading;

// Marks a file name as being read for as long as the object lives. If A uses B and B uses A, the
// list holds A, B and the second A is refused. Names are compared exactly as written. A refused
// object pushed nothing, so its destructor must not pop, or it would remove the entry of an outer
// load.
class FileLoading {
 public:
  explicit FileLoading(const std::string& name) : m_Refused(false) {
    m_Refused =
        std::find(t_FilesLoading.begin(), t_FilesLoading.end(), name) != t_FilesLoading.end();
    if (!m_Refused) t_FilesLoading.push_back(name);
  }
  ~FileLoading() {
    if (!m_Refused) t_FilesLoading.pop_back();
  }
  FileLoading(const FileLoading&) = delete;
  FileLoading& operator=(const FileLoading&) = delete;
  bool Refused() const { return m_Refused; }

 private:
  bool m_Refused;
};

}  // namespace

// ---- control base -----------------------------------------------------------------------------

CThemeControlBase::CThemeControlBase() = default;

CThemeControlBase::~CThemeControlBase() = default;

void CThemeControlBase::OnPropertyChanged(IDVRProperty*) {
  InvalidateMeasure();
  InvalidateVisual();
}

int CThemeControlBase::OnEvent(IThemeEvent*) { return 0; }

int CThemeControlBase::LoadConfig(IDVRStream* stream) {
  return CThemeElementBase::LoadConfig(stream);
}

int CThemeControlBase::DestroyElement() { return CThemeElementBase::DestroyElement(); }

CSize CThemeControlBase::Measure(CSize available) { return MeasureElement(available); }

void CThemeControlBase::Arrange(CRect rect) { ArrangeElement(rect); }

void CThemeControlBase::SetIsFocused(bool focused) {
  theme_detail::InputState& input = theme_detail::Input();
  IThemeElement* self = this;
  if (focused && input.focused && input.focused != self) {
    IThemeElement* previous = input.focused;
    // While the previous element is told, the shared state names no focused element, so its
    // override cannot mistake itself for the current one.
    input.focused = nullptr;
    previous->SetIsFocused(false);
  }
  IThemeElement::SetIsFocused(focused);
  if (focused) {
    input.focused = self;
  } else if (input.focused == self) {
    // Reached only by the recorded element; unfocusing another one leaves the record alone.
    input.focused = nullptr;
  }
  InvalidateVisual();
}

void CThemeControlBase::SetTemplate(IThemeTemplateControl* controlTemplate) {
  IThemeTemplateControl* old = GetTemplate();
  IDVRObject* keep = old ? DVRObjectOf(old) : nullptr;
  if (keep) keep->AddRef();  // OnTemplateChanged may look at it after the field let it go
  // The field changes before the hook runs, because CreateVisulTree takes no template argument and
  // has to work from the control's current state.
  IThemeControl::SetTemplate(controlTemplate);
  if (old != controlTemplate) OnTemplateChanged(old, controlTemplate);
  if (keep) keep->Release();
}

void CThemeControlBase::OnTemplateChanged(IThemeTemplateControl*, IThemeTemplateControl*) {
  RemoveTemplateParts();
  CreateVisulTree();
  InvalidateMeasure();
  InvalidateVisual();
}

IThemeElement* CThemeControlBase::CreateThemeControl(CString className, IThemeElement* parent) {
  if (!parent || className.IsEmpty()) return nullptr;
  theme_detail::LoadScope load;
  IDVRObject* object = nullptr;
  try {
    object = CreateDVRObject(className, nullptr, 0);
    if (!object) return nullptr;
    auto* element = dynamic_cast<IThemeElement*>(object);
    if (!element) {
      object->Release();
      return nullptr;
    }
    // The parent is set before the element is added and created, so both steps already find it in
    // place.
    element->SetParentElement(parent);
    int added = 0;
    if (CThemeElementBase* base = theme_detail::AsElementBase(parent)) {
      added = base->AddLogicalChild(element, -1);
    } else {
      added = parent->AddChildElement(element);
    }
    // The creation reference goes back whether or not the parent took its own. A refused element
    // therefore has no owner left, and the pointer must not be used after this.
    object->Release();
    // Without this, an exception from CreateElement or UpdateLayout would make the handler release
    // a reference that was already given back.
    object = nullptr;  // the parent's now
    if (!added) return nullptr;
    element->CreateElement(parent);
    parent->UpdateLayout();
    return element;
  } catch (...) {
    theme_detail::RecordBuildFailure(className.GetString());
    if (object) object->Release();
    return nullptr;
  }
}

int CThemeControlBase::CreateFromResource(IThemeElement* parent, CString resourceFile) {
  theme_detail::LoadScope load;
  try {
    return BuildFromResource(parent, resourceFile);
  } catch (...) {
    theme_detail::RecordBuildFailure(resourceFile.GetString());
    return -1;
  }
}

// A user control gets the file as its ConfigSource and loads it through its own LoadConfig, which
// also guards against files that include themselves. Other controls have the file's root read
// directly as their node.
int CThemeControlBase::BuildFromResource(IThemeElement* parent, CString resourceFile) {
  if (parent) SetParentElement(parent);
  if (auto* user = dynamic_cast<IThemeControlUser*>(this)) {
    user->SetConfigSource(resourceFile);
    // This node has no attributes or children, so what is read comes from the ConfigSource file
    // alone.
    CThemeStreamNode empty("UserControl");
    if (LoadConfig(&empty) == -1) return -1;
  } else {
    std::string error;
    std::unique_ptr<CThemeStreamNode> root =
        theme_detail::LoadResourceFile(resourceFile.GetString(), &error);
    if (!root) {
      theme_detail::RecordLoadError(error);
      return -1;
    }
    if (LoadConfig(root.get()) == -1) return -1;
  }
  return CreateElement(parent);
}

// ---- content base -----------------------------------------------------------------------------

CThemeControlContentBase::CThemeControlContentBase() = default;

CThemeControlContentBase::~CThemeControlContentBase() = default;

int CThemeControlContentBase::CreateElement(IThemeElement* parent) {
  return CThemeElementBase::CreateElement(parent);
}

IThemeElement* CThemeControlContentBase::GetLogicElement(int index) {
  return CThemeElementBase::GetLogicElement(index);
}

int CThemeControlContentBase::GetLogicElementCount() {
  return CThemeElementBase::GetLogicElementCount();
}

void CThemeControlContentBase::SetContent(IDVRObject* content) {
  IDVRObject* old = GetContent();
  if (old) old->AddRef();  // OnContentChanged may look at it after the field let it go
  IThemeControlContent::SetContent(content);
  if (old != content) OnContentChanged(old, content);
  if (old) old->Release();
}

void CThemeControlContentBase::OnContentChanged(IDVRObject* oldContent, IDVRObject* newContent) {
  if (auto* oldElement = oldContent ? dynamic_cast<IThemeElement*>(oldContent) : nullptr) {
    // Old content that has meanwhile moved to another parent is left there.
    if (oldElement->GetParentElement() == static_cast<IThemeElement*>(this))
      DelChildElement(oldElement);
  }
  if (auto* newElement = newContent ? dynamic_cast<IThemeElement*>(newContent) : nullptr) {
    // Before this control is created the new child only joins the tree, and CreateElement brings
    // it up later. Afterwards it is created here, unless it reports that this has already
    // happened; an element without the library's base cannot be asked and is created.
    if (AddLogicalChild(newElement, -1) && IsElementCreated()) {
      CThemeElementBase* base = theme_detail::AsElementBase(newElement);
      if (!base || !base->IsElementCreated()) newElement->CreateElement(this);
    }
  }
  InvalidateMeasure();
  InvalidateVisual();
}

int CThemeControlContentBase::OnReadContent(IDVRStream* node) {
  if (!node) return 0;
  const char* text = node->GetText();
  // A Content attribute wins over the text between the tags.
  if (text && *text && !node->GetAttribute("Content")) {
    if (IThemeString* string = CreateThemeString(text)) {
      IDVRObject* object = dynamic_cast<IDVRObject*>(string);
      SetContent(object);
      if (object) object->Release();
    }
  }
  // The base is named explicitly: a plain LoadContent call would reach the override below, which
  // calls this method again without end.
  return CThemeElementBase::LoadContent(node);
}

int CThemeControlContentBase::LoadContent(IDVRStream* node) { return OnReadContent(node); }

void CThemeControlContentBase::OnRender(CThemeDrawingContext* context, const CRect& box) {
  CThemeElementBase::OnRender(context, box);
  IDVRObject* content = GetContent();
  auto* text = content ? dynamic_cast<IThemeString*>(content) : nullptr;
  if (!text) return;
  // The same look is used in MeasureOverride, so the space asked for matches the text drawn here.
  theme_detail::TextLook look = theme_detail::TextLookOf(this);
  context->DrawText(text->GetText(), ContentRect(box),
                    theme_detail::TextFormat(GetHorizontalContentAlignment(),
                                             GetVerticalContentAlignment(), false),
                    look.color, look.face, look.size, look.bold);
}

CSize CThemeControlContentBase::MeasureOverride(CSize available) {
  CSize wanted = CThemeElementBase::MeasureOverride(available);
  IDVRObject* content = GetContent();
  if (auto* text = content ? dynamic_cast<IThemeString*>(content) : nullptr) {
    theme_detail::TextLook look = theme_detail::TextLookOf(this);
    CThemeDrawingContext measuring(nullptr);
    CSize extent = measuring.MeasureText(text->GetText(), look.face, look.size, look.bold);
    // Width and height are maximised separately: children wanting 40 x 50 and text of 60 x 20 give
    // 60 x 50.
    wanted.cx = std::max(wanted.cx, extent.cx);
    wanted.cy = std::max(wanted.cy, extent.cy);
  }
  return wanted;
}

// ---- user-control base ------------------------------------------------------------------------

CThemeControlUserBase::CThemeControlUserBase() = default;

CThemeControlUserBase::~CThemeControlUserBase() = default;

int CThemeControlUserBase::LoadOwnResourceFile() {
  // Set before loading, so a failed load is not tried again when CreateElement runs.
  m_OwnFileLoaded = true;
  // Files that each use others twice would build a tree doubling at every file: the load's
  // element budget ends them.
  theme_detail::LoadScope load;
  CString source;
  try {
    source = GetConfigSource();
    std::string name = source.GetString();
    FileLoading loading(name);
    if (loading.Refused()) {
      theme_detail::RecordLoadError(name + ":0: the resource file includes itself");
      return -1;
    }
    std::string error;
    std::unique_ptr<CThemeStreamNode> root = theme_detail::LoadResourceFile(name, &error);
    if (!root) {
      theme_detail::RecordLoadError(error);
      return -1;
    }
    // Calls the control base directly, because this class's own LoadConfig would handle
    // ConfigSource again for the file's root.
    return CThemeControlBase::LoadConfig(root.get()) == -1 ? -1 : 1;
  } catch (...) {
    theme_detail::RecordBuildFailure(source.GetString());
    return -1;
  }
}

int CThemeControlUserBase::LoadConfig(IDVRStream* stream) {
  // ConfigSource is read ahead of the other attributes because the file has to be loaded before
  // them; the node's values, applied later, then override those of the file.
  if (stream && stream->GetAttribute("ConfigSource")) OnReadPropertyItem(stream, "ConfigSource");
  int result = 0;
  if (!m_OwnFileLoaded && !GetConfigSource().IsEmpty()) result = LoadOwnResourceFile();
  if (stream && CThemeControlBase::LoadConfig(stream) == -1) return -1;
  // A failed file is reported only now, after the node's own attributes and children have been
  // read.
  if (result == -1) return -1;
  return stream ? 1 : result;
}

int CThemeControlUserBase::CreateElement(IThemeElement* parent) {
  // Covers a ConfigSource that was set without a LoadConfig call. The result is not passed on:
  // after a failed load the control is still created, with whatever children it has.
  if (!m_OwnFileLoaded && !GetConfigSource().IsEmpty()) LoadOwnResourceFile();
  return CThemeControlContentBase::CreateElement(parent);
}
