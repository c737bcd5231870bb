/*
 * Turns calls made on a window into lines of text kept in call order, while the inherited index
 * and rectangle stay up to date, so a test can check both. One formatter writes the lines, and the
 * name filter relies on their "Name(" prefix.
 */
#include "tests/wall/RecordingVideoWindow.h"

#include "binding/IThemeElement.h"
#include "frame/CreateByName.h"
#include "frame/IDVRObject.h"

namespace walltest {

RecordingVideoWindow::RecordingVideoWindow(int id, int withElement) : PlainVideoWindow(id) {
  if (!withElement) return;
  IDVRObject* object = CreateDVRObject("Border", nullptr, 0);
  m_Element = object ? dynamic_cast<IThemeElement*>(object) : nullptr;
  // The destructor releases through m_Element, so an object that is no theme element has to be
  // released here.
  if (object && !m_Element) object->Release();
}

RecordingVideoWindow::~RecordingVideoWindow() {
  if (auto* object = dynamic_cast<IDVRObject*>(m_Element)) object->Release();
}

std::vector<std::string> RecordingVideoWindow::Calls(const std::string& name) const {
  std::vector<std::string> calls;
  // Comparing the "(" too keeps a short name from matching a longer one: "Set" does not find
  // "SetRect(0,0,4,3)".
  for (const std::string& call : m_Log)
    if (call.compare(0, name.size() + 1, name + "(") == 0) calls.push_back(call);
  return calls;
}

void RecordingVideoWindow::SetIndex(int index) {
  m_Index = index;
  Record("SetIndex", {index});
}

void RecordingVideoWindow::Refresh() {
  Record("Refresh", {});
  if (m_Element) m_Element->SetLayoutRect(m_Rect);
}

void RecordingVideoWindow::SetRect(int left, int top, int right, int bottom) {
  m_Rect = CRect(left, top, right, bottom);
  Record("SetRect", {left, top, right, bottom});
}

void RecordingVideoWindow::Record(const char* name, std::initializer_list<int> args) {
  std::string call = std::string(name) + "(";
  bool first = true;
  for (int a : args) {
    if (!first) call += ",";
    call += std::to_string(a);
    first = false;
  }
  m_Log.push_back(call + ")");
}

}  // namespace walltest
