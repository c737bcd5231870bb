/*
 * Registers the wall's classes by name and gives the fixture its two mechanisms: windows built
 * from a temporary copy of the resource files, and scripted steps driven by a thread timer. SetUp
 * switches to the manual clock before anything else, and TearDown lets the windows go before it
 * checks for leftover memory blocks. The step list, its position and the timer id are shared by
 * the whole file, because the timer callback receives no pointer to the fixture. Tests move time
 * with Advance, which then pumps messages.
 */
#include "tests/wall/ScreenTestSupport.h"

#include <stdlib.h>

#include "frame/IDVRClassObjectImp.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/theme/ThemeControlBase.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/OleTestHooks.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowLiveView.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowMid.h"
#include "wall/DlgVideoLayout.h"
#include "wall/UserVideoLayout.h"
#include "wall/UserWindowWallLiveView.h"
#include "wall/UserWindowWallScreen.h"
#include "wall/WndLayout.h"

namespace {

// The module's rows for these classes, in the module's order.
IDVRClassObjectImp<CDlgVideoLayout> g_DlgVideoLayout("CDlgVideoLayout", "0");
IDVRClassObjectImp<CUserVideoLayout> g_UserVideoLayout("UserVideoLayout", "0");
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
IDVRClassObjectImp<CUserVideoWindowLiveView> g_Live("UserVideoWindowLiveView", "IThemeButton");
IDVRClassObjectImp<CUserWindowWallLiveView> g_LiveWall("UserWindowWallLiveView", "IVideoView");
IDVRClassObjectImp<CUserWindowWallScreen> g_Screen("UserWindowWallScreen", "IUserWindowWallScreen");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");

std::vector<std::function<void()>> g_Steps;
size_t g_Next = 0;
UINT_PTR g_Timer = 0;

// Clearing the id makes a second call do nothing. The list and the position stay, so StepsDone
// keeps its answer.
void StopSteps() {
  if (g_Timer) KillTimer(nullptr, g_Timer);
  g_Timer = 0;
}

void CALLBACK StepTick(HWND, UINT, UINT_PTR, DWORD) {
  // The timer was created with firstMs; setting it again under the same id on the first tick
  // changes the period to 10 ms.
  if (g_Next == 0 && g_Timer) g_Timer = SetTimer(nullptr, g_Timer, 10, &StepTick);
  if (g_Next < g_Steps.size()) {
    // The position moves on before the step runs: a step may enter a modal loop whose ticks call
    // StepTick again, and those must take the next step, not repeat this one.
    size_t current = g_Next++;
    g_Steps[current]();
  }
  if (g_Next >= g_Steps.size()) StopSteps();
}

void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from))
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
}

std::filesystem::path TempFolder(const char* prefix) {
  // mkdtemp overwrites the six X's in place, so pattern then holds the real folder name; an empty
  // path means failure.
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

namespace screentest {

void ThemeFixture::SetUp() {
  winplat::Clock::UseManual(true);
  winplat::test::ResetWindowSystem();
  nuvdata::test::ClearTrace();
  m_Resources = TempFolder("nuv-screen-res-");
  ASSERT_FALSE(m_Resources.empty());
  CopyFolder(NUV_RESOURCES_DIR, m_Resources);
  // Copied second, so a test file replaces a shipped one of the same name.
  CopyFolder(SCREEN_TEST_RESOURCES, m_Resources);
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(m_Resources.c_str());
  CThemeManager::GetThemeManger()->ClearLastError();
  m_ConfigDir = TempFolder("nuv-screen-cfg-");
  ASSERT_FALSE(m_ConfigDir.empty());
  CDataEnvironment::GetData()->SetConfigFolder(m_ConfigDir.c_str());
  OleInitialize(nullptr);
  // Counted after OleInitialize and compared before OleUninitialize, which keeps what those two
  // calls allocate or free out of the check.
  m_Blocks = winplat::test::LiveGlobalBlocks();
}

// Steps stop first because they may capture a test's locals, which are gone by now, and Pump would
// otherwise let them run.
void ThemeFixture::TearDown() {
  StopSteps();
  g_Steps.clear();
  g_Next = 0;
  winplat::test::ResetInput();
  while (!m_Windows.empty()) DropWindow(m_Windows.back().get());
  Pump();
  EXPECT_EQ(winplat::test::LiveGlobalBlocks(), m_Blocks) << "a global memory block was left";
  OleUninitialize();
  winplat::test::ResetWindowSystem();
  CDataEnvironment::GetData()->SetConfigFolder(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(m_ConfigDir, ignored);
  std::filesystem::remove_all(m_Resources, ignored);
  winplat::Clock::UseManual(false);
}

IThemeWindow* ThemeFixture::ShowWindow(const char* name) {
  IThemeWindow* window = CThemeManager::GetThemeManger()->InstanceThemeWindow(name);
  if (!window) {
    ADD_FAILURE() << "no window from " << name << ": "
                  << CThemeManager::GetThemeManger()->GetLastErrorText().GetString();
    return nullptr;
  }
  m_Windows.emplace_back(window);
  window->Show();
  Pump();
  return window;
}

void ThemeFixture::DropWindow(IThemeWindow* window) {
  for (auto it = m_Windows.begin(); it != m_Windows.end(); ++it) {
    if (it->get() != window) continue;
    window->DestroyElement();
    // Erasing drops the fixture's reference, so the tree is destroyed before it. The iterator is
    // invalid afterwards, hence the return instead of another turn of the loop.
    m_Windows.erase(it);
    Pump();
    return;
  }
}

POINT ThemeFixture::CenterOf(IThemeElement* element) {
  auto* base = element ? dynamic_cast<CThemeElementBase*>(element) : nullptr;
  CWnd* host = base ? base->GetParentWnd() : nullptr;
  if (!host) return POINT{-1, -1};
  CRect r = base->GetThemeClientRect();
  // Left 10 and width 41 give x = 10 + 20 = 30 in the parent window's client area, which is then
  // turned into screen coordinates.
  POINT p{r.left + r.Width() / 2, r.top + r.Height() / 2};
  host->ClientToScreen(&p);
  return p;
}

void ThemeFixture::ClickElement(IThemeElement* element) {
  POINT p = CenterOf(element);
  ASSERT_GE(p.x, 0) << "no element to click";
  winplat::test::Click(winplat::test::MouseButton::Left, p);
  Pump();
}

std::string ThemeFixture::TextOf(IThemeElement* root, const char* name) {
  auto* block = Find<IThemeEleTextBlock>(root, name);
  return block ? block->GetText().GetString() : "<missing>";
}

int ThemeFixture::CheckedOf(IThemeElement* root, const char* name) {
  auto* toggle = Find<IThemeControlToggleButton>(root, name);
  return toggle ? (toggle->GetIsChecked() ? 1 : 0) : -1;
}

int ThemeFixture::VisibilityOf(IThemeElement* root, const char* name) {
  IThemeElement* e = Find<IThemeElement>(root, name);
  return e ? static_cast<int>(e->GetVisibility()) : -1;
}

CRect ThemeFixture::CellRect(CUserWindowWallScreen* wall, int id) {
  CRect r;
  wall->GetLayout()->GetWindowRect(&r, id);
  return r;
}

POINT ThemeFixture::CellPoint(CUserWindowWallScreen* wall, int id, int dx, int dy) {
  CRect r = CellRect(wall, id);
  POINT p{r.left + dx, r.top + dy};
  wall->ClientToScreen(&p);
  return p;
}

void ThemeFixture::Pump() {
  for (int i = 0; i < 3; ++i) winplat::test::PumpMessages();
}

void ThemeFixture::Advance(uint64_t ms) {
  winplat::Clock::Advance(ms);
  Pump();
}

void ThemeFixture::RunSteps(std::vector<std::function<void()>> steps, UINT firstMs) {
  StopSteps();
  g_Steps = std::move(steps);
  g_Next = 0;
  // Id 0 without a window asks for a new timer, whose returned id StepTick and StopSteps need. An
  // empty list starts none, and StepsDone is then true at once.
  if (!g_Steps.empty()) g_Timer = SetTimer(nullptr, 0, firstMs, &StepTick);
}

// True from the moment the last step starts, even while that step is still inside a modal loop,
// because the position advances first.
bool ThemeFixture::StepsDone() { return g_Next >= g_Steps.size(); }

}  // namespace screentest
