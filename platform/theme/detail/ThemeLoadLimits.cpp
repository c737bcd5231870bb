#include "platform/theme/detail/ThemeLoadLimits.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/theme/ThemeTestHooks.h"
#include "platform/theme/detail/ThemeErrors.h"
#include "platform/theme/detail/ThemeXmlLoader.h"

namespace theme_detail {

namespace {

// Set by the test hooks only; 0 means the default.
std::atomic<int> g_ElementBudget{0};
std::atomic<size_t> g_FileSizeLimit{0};

struct LoadState {
  int scopes = 0;
  int built = 0;
  bool refused = false;
  std::vector<IThemeTemplateControl*> templates;  // being instantiated, innermost last
};

LoadState& State() {
  thread_local LoadState state;
  return state;
}

}  // namespace

LoadScope::LoadScope() {
  LoadState& state = State();
  if (state.scopes++ == 0) {
    state.built = 0;
    state.refused = false;
  }
}

LoadScope::~LoadScope() { --State().scopes; }

bool CountElement(IDVRStream* node) {
  LoadState& state = State();
  if (state.built >= ElementBudget()) {
    if (!state.refused) {
      state.refused = true;
      RecordLoadError(NodeError(node, "the load builds more than " +
                                          std::to_string(ElementBudget()) +
                                          " elements; the rest is not built"));
    }
    return false;
  }
  ++state.built;
  return true;
}

TemplateUse::TemplateUse(IThemeTemplateControl* controlTemplate) : m_Refused(false) {
  std::vector<IThemeTemplateControl*>& templates = State().templates;
  m_Refused = std::find(templates.begin(), templates.end(), controlTemplate) != templates.end();
  if (!m_Refused) templates.push_back(controlTemplate);
}

TemplateUse::~TemplateUse() {
  if (!m_Refused) State().templates.pop_back();
}

namespace {

// What the exception being handled is, for an error text.
const char* HandledException() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception";
  }
}

}  // namespace

void RecordBuildFailure(IDVRStream* node) noexcept {
  const char* what = HandledException();
  try {
    RecordLoadError(NodeError(node, std::string(what) + "; building the element stopped"));
  } catch (...) {
  }
}

void RecordBuildFailure(const char* source) noexcept {
  const char* what = HandledException();
  try {
    RecordLoadError(std::string(source ? source : "") + ":0: " + what +
                    "; building the element stopped");
  } catch (...) {
  }
}

int ElementBudget() {
  int budget = g_ElementBudget.load();
  return budget > 0 ? budget : kMaxElementsPerLoad;
}

size_t FileSizeLimit() {
  size_t limit = g_FileSizeLimit.load();
  return limit > 0 ? limit : kMaxResourceFileBytes;
}

}  // namespace theme_detail

int theme_test::SetElementBudget(int elements) {
  return theme_detail::g_ElementBudget.exchange(elements > 0 ? elements : 0);
}

size_t theme_test::SetFileSizeLimit(size_t bytes) {
  return theme_detail::g_FileSizeLimit.exchange(bytes);
}
