// Loading resource files of many attributes, resources and children: the time must grow linearly
// with the count (each name, key and child is found through an index, never by comparing it with
// all earlier ones). Each benchmark reports its fit (BigO) over 10000, 100000 and 1000000.
//
//   build/bin/theme_load_bench --benchmark_filter=Parse
//
// "Parse" reads a file into resource nodes (the keyed objects of its Resources sections made);
// "Build" also builds the element tree from them, as InstanceElement does. Elements are large
// (about 11 KB each, their property objects) and one load builds at most 100000 of them, so the
// children are built up to that many; parsing goes to 1000000.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "frame/IDVRObject.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/ThemeTestHooks.h"
#include "platform/win/Clock.h"

namespace {

enum class Kind { Attributes, Resources, Children };

// A distinct attribute name for each index: "a" and five letters or digits.
std::string NameOf(int index) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = "a00000";
  for (size_t at = name.size(); index > 0 && at > 1; index /= 36) name[--at] = kDigits[index % 36];
  return name;
}

std::string Generate(Kind kind, int count) {
  std::string text;
  switch (kind) {
    case Kind::Attributes:
      text = "<Border";
      for (int i = 0; i < count; ++i) text += " " + NameOf(i) + "=\"1\"";
      text += "/>";
      break;
    case Kind::Resources:
      text = "<Border><Border.Resources>";
      for (int i = 0; i < count; ++i)
        text += "<String x:Key=\"k" + std::to_string(i) + "\" Text=\"x\"/>";
      text += "</Border.Resources></Border>";
      break;
    case Kind::Children:
      text = "<StackPanel>";
      for (int i = 0; i < count; ++i) text += "<Border/>";
      text += "</StackPanel>";
      break;
  }
  return text;
}

const char* KindName(Kind kind) {
  return kind == Kind::Attributes  ? "Attributes"
         : kind == Kind::Resources ? "Resources"
                                   : "Children";
}

// A resources folder of generated files, made once for the process and removed at its end.
class GeneratedFolder {
 public:
  GeneratedFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuv-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_Path = pattern + "/";
    winplat::Clock::UseManual(true);
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(m_Path.c_str());
    // The largest files here are past the 8 MB a real load reads.
    theme_test::SetFileSizeLimit(size_t{64} << 20);
  }
  ~GeneratedFolder() {
    std::error_code ignored;
    if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
  }

  // The file of `count` things of `kind`, written on first use; its text is kept too.
  const std::string& Text(Kind kind, int count) {
    std::string& text = m_Texts[{kind, count}];
    if (text.empty()) {
      text = Generate(kind, count);
      std::ofstream(m_Path + FileName(kind, count), std::ios::binary) << text;
    }
    return text;
  }
  static std::string FileName(Kind kind, int count) {
    return std::string(KindName(kind)) + std::to_string(count) + ".xaml";
  }

 private:
  std::string m_Path;
  std::map<std::pair<Kind, int>, std::string> m_Texts;
};

GeneratedFolder& Folder() {
  static GeneratedFolder folder;
  return folder;
}

void Parse(benchmark::State& state, Kind kind) {
  const int count = static_cast<int>(state.range(0));
  const std::string& text = Folder().Text(kind, count);
  CThemeManager* theme = CThemeManager::GetThemeManger();
  for (auto _ : state) {
    std::unique_ptr<CThemeStreamNode> root(
        theme->ParseResourceText(text.data(), text.size(), "bench.xaml"));
    if (!root) state.SkipWithError(theme->GetLastErrorText().GetString());
    benchmark::DoNotOptimize(root.get());
  }
  state.SetComplexityN(count);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}

void Build(benchmark::State& state, Kind kind) {
  const int count = static_cast<int>(state.range(0));
  Folder().Text(kind, count);
  std::string file = GeneratedFolder::FileName(kind, count);
  CThemeManager* theme = CThemeManager::GetThemeManger();
  for (auto _ : state) {
    theme->ClearLastError();
    IThemeElement* root = theme->InstanceElement(file.c_str(), nullptr);
    if (!root || theme->GetLoadErrorCount() > 0) {
      state.SkipWithError(theme->GetLastErrorText().GetString());
      if (root) dynamic_cast<IDVRObject*>(root)->Release();
      break;
    }
    dynamic_cast<IDVRObject*>(root)->Release();
  }
  state.SetComplexityN(count);
}

void ParseAttributes(benchmark::State& state) { Parse(state, Kind::Attributes); }
void ParseResources(benchmark::State& state) { Parse(state, Kind::Resources); }
void ParseChildren(benchmark::State& state) { Parse(state, Kind::Children); }
void BuildAttributes(benchmark::State& state) { Build(state, Kind::Attributes); }
void BuildResources(benchmark::State& state) { Build(state, Kind::Resources); }
void BuildChildren(benchmark::State& state) { Build(state, Kind::Children); }

#define NUV_THEME_LOAD_BENCH(name, largest) \
  BENCHMARK(name)                           \
      ->RangeMultiplier(10)                 \
      ->Range(10000, largest)               \
      ->Unit(benchmark::kMillisecond)       \
      ->Complexity(benchmark::oN)

NUV_THEME_LOAD_BENCH(ParseAttributes, 1000000);
NUV_THEME_LOAD_BENCH(ParseResources, 1000000);
NUV_THEME_LOAD_BENCH(ParseChildren, 1000000);
NUV_THEME_LOAD_BENCH(BuildAttributes, 1000000);
NUV_THEME_LOAD_BENCH(BuildResources, 1000000);
NUV_THEME_LOAD_BENCH(BuildChildren, 100000);

}  // namespace

BENCHMARK_MAIN();
