// What one load of resource files may build. Private to the theme library.
//
// A load runs from the outermost LoadScope on a thread to its end: InstanceElement, a window
// being shown, CreateFromResource, and each element's LoadConfig and template open one, and the
// outermost of them is the load. Everything it builds from resource nodes counts against one
// element budget, so templates and ConfigSource files that use others twice each (a tree that
// doubles at every level) end with an error instead of taking the memory; and a template is never
// instantiated inside its own instantiation.
//
//   theme_detail::LoadScope load;
//   if (!theme_detail::CountElement(node)) return nullptr;        // budget spent: not built
//   theme_detail::TemplateUse use(controlTemplate);
//   if (use.Refused()) ...                                        // already being instantiated
#pragma once

#include <cstddef>

#include "platform/theme/IDVRStream.h"

class IThemeTemplateControl;

namespace theme_detail {

constexpr int kMaxElementsPerLoad = 100000;

class LoadScope {
 public:
  LoadScope();
  ~LoadScope();
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;
};

// Counts one element built from `node` in the current load. False once the budget is spent:
// the first refusal of a load records an error naming `node`, later ones are silent.
bool CountElement(IDVRStream* node);

// The template as being instantiated on this thread while this lives; Refused() when it already
// was (the template is used inside its own instantiation), and then nothing is noted.
class TemplateUse {
 public:
  explicit TemplateUse(IThemeTemplateControl* controlTemplate);
  ~TemplateUse();
  TemplateUse(const TemplateUse&) = delete;
  TemplateUse& operator=(const TemplateUse&) = delete;
  bool Refused() const { return m_Refused; }

 private:
  bool m_Refused;
};

// Records the exception being handled (out of memory, in practice) as a load error naming `node`,
// whose element is then left as far as it was built. Only from inside a catch block; never
// throws.
void RecordBuildFailure(IDVRStream* node) noexcept;
// The same for a load of the file `source` as a whole.
void RecordBuildFailure(const char* source) noexcept;

// The budget and the largest resource file in force; the test hooks change them.
int ElementBudget();
size_t FileSizeLimit();

}  // namespace theme_detail
