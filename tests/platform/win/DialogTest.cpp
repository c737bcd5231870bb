// CDialog: modeless and modal dialogs, Esc and Enter, and the modal loop's ending.
#include "tests/platform/win/WindowTestSupport.h"

namespace {

using wintest::RecordingWnd;
using DialogTest = wintest::WindowFixture;

class TestDialog : public CDialog {
 public:
  explicit TestDialog(CWnd* parent = nullptr) : CDialog(100u, parent) {}

  BOOL OnInitDialog() override {
    visibleAtInit = IsWindowVisible();
    if (endAfterMs) SetTimer(1, endAfterMs, nullptr);
    return CDialog::OnInitDialog();
  }
  void OnOK() override {
    ++oks;
    CDialog::OnOK();
  }
  void OnCancel() override {
    ++cancels;
    CDialog::OnCancel();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == 1) {
      KillTimer(1);
      ownerEnabledMeanwhile = owner && owner->IsWindowEnabled();
      if (onTimer) onTimer(*this);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }

  UINT endAfterMs = 0;
  std::function<void(TestDialog&)> onTimer;
  CWnd* owner = nullptr;
  bool visibleAtInit = true;
  bool ownerEnabledMeanwhile = true;
  int oks = 0;
  int cancels = 0;
};

TEST_F(DialogTest, DoModalRunsANestedLoopUntilEndDialogAndReturnsItsResult) {
  RecordingWnd owner;
  ASSERT_TRUE(owner.CreateTop(CRect(0, 0, 300, 300)));
  TestDialog dlg(&owner);
  dlg.owner = &owner;
  dlg.endAfterMs = 100;
  dlg.onTimer = [](TestDialog& d) { d.EndDialog(42); };
  uint64_t start = winplat::Clock::NowMs();
  EXPECT_EQ(dlg.DoModal(), 42);
  EXPECT_EQ(winplat::Clock::NowMs() - start, 100u);
  EXPECT_FALSE(dlg.visibleAtInit);
  EXPECT_FALSE(dlg.ownerEnabledMeanwhile);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, EscapeInAModalDialogCancelsIt) {
  RecordingWnd owner;
  ASSERT_TRUE(owner.CreateTop(CRect(0, 0, 300, 300)));
  TestDialog dlg(&owner);
  dlg.endAfterMs = 10;
  dlg.onTimer = [](TestDialog&) { winplat::test::KeyPress(VK_ESCAPE); };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.cancels, 1);
}

TEST_F(DialogTest, DoModalFailsWithMinusOneWhenNothingCouldEndIt) {
  TestDialog dlg;
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

struct KeyCase {
  const char* name;
  UINT vk;
  int oks;
  int cancels;
};
// Cases print as their names in test listings.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, BecomeOkAndCancelEvenFromAControlInside) {
  RecordingWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 300, 300)));
  TestDialog dlg(&top);
  ASSERT_TRUE(dlg.Create(100u, &top));
  EXPECT_TRUE(dlg.GetStyle() & WS_CHILD);
  EXPECT_TRUE(dlg.IsWindowVisible());
  RecordingWnd control;
  ASSERT_TRUE(control.CreateChild(&dlg, CRect(0, 0, 50, 20)));
  control.SetFocus();
  winplat::test::KeyPress(GetParam().vk);
  winplat::test::PumpMessages();
  EXPECT_EQ(dlg.oks, GetParam().oks);
  EXPECT_EQ(dlg.cancels, GetParam().cancels);
  // The dialog took the key: the control never saw it go down.
  EXPECT_EQ(control.log.Count(WM_KEYDOWN), GetParam().oks + GetParam().cancels ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys,
                         ::testing::Values(KeyCase{"Enter", VK_RETURN, 1, 0},
                                           KeyCase{"Escape", VK_ESCAPE, 0, 1},
                                           KeyCase{"Other", 'A', 0, 0}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(DialogTest, AControlThatWantsAllKeysKeepsEscape) {
  RecordingWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 300, 300)));
  TestDialog dlg(&top);
  ASSERT_TRUE(dlg.Create(100u, &top));
  RecordingWnd editor;
  editor.handler = [](UINT msg, WPARAM, LPARAM, LRESULT* result) {
    if (msg != WM_GETDLGCODE) return false;
    *result = DLGC_WANTALLKEYS;
    return true;
  };
  ASSERT_TRUE(editor.CreateChild(&dlg, CRect(0, 0, 50, 20)));
  editor.SetFocus();
  winplat::test::KeyPress(VK_ESCAPE);
  winplat::test::PumpMessages();
  EXPECT_EQ(dlg.cancels, 0);
  EXPECT_EQ(editor.log.Count(WM_KEYDOWN), 1);
}

TEST_F(DialogTest, CreateIndirectTakesStyleAndPlaceFromTheTemplate) {
  RecordingWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(100, 100, 500, 500)));
  DLGTEMPLATE t{WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_NOACTIVATE, 0, 10, 20, 200, 100};
  TestDialog dlg(&top);
  ASSERT_TRUE(dlg.CreateIndirect(&t, &top));
  CRect r;
  dlg.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(110, 120, 310, 220));
  EXPECT_EQ(dlg.GetStyle(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
  EXPECT_EQ(dlg.GetExStyle(), static_cast<DWORD>(WS_EX_NOACTIVATE));
  EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CDialog)));
  char cls[32];
  GetClassName(dlg, cls, sizeof(cls));
  EXPECT_STREQ(cls, "#32770");
}

TEST_F(DialogTest, EndDialogOnAModelessDialogHidesIt) {
  RecordingWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 300, 300)));
  TestDialog dlg(&top);
  ASSERT_TRUE(dlg.Create(100u, &top));
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(dlg.oks, 1);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_TRUE(IsWindow(dlg));
}

}  // namespace
