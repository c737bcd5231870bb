// OLE drag and drop: global memory, target registration, and the drag loop's enter, over, leave,
// drop and cancel across windows and monitors.
#include <cstring>
#include <string>
#include <thread>

#include "platform/win/OleTestHooks.h"
#include "tests/platform/win/WindowTestSupport.h"

namespace {

using winplat::test::MouseButton;
using wintest::RecordingWnd;

// Makes a global block holding the text and its terminator, 6 bytes for "hello". The caller owns
// the block until it hands it to a data source.
HGLOBAL TextBlock(const char* text) {
  size_t n = strlen(text) + 1;
  HGLOBAL block = GlobalAlloc(GHND, n);
  memcpy(GlobalLock(block), text, n);
  GlobalUnlock(block);
  return block;
}

std::string TextOf(HGLOBAL block) {
  const char* p = static_cast<const char*>(GlobalLock(block));
  // The length is capped by the block's size, so text without a terminator is not read past its
  // end. A block that cannot be locked gives an empty string. The block is not freed here.
  std::string s = p ? std::string(p, strnlen(p, GlobalSize(block))) : std::string();
  GlobalUnlock(block);
  return s;
}

// Writes what reaches it into a shared log ("A enter 50,50 keys 1") and answers `answer`.
class LogTarget : public COleDropTarget {
 public:
  // The log is borrowed and must outlive the target.
  LogTarget(const char* name, std::vector<std::string>* log) : m_Name(name), m_Log(log) {}

  DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint p) override {
    Note("enter", wnd, keys, p);
    Read(data);
    return answer;
  }
  DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint p) override {
    Note("over", wnd, keys, p);
    Read(data);
    return answer;
  }
  void OnDragLeave(CWnd* wnd) override {
    // The window passed in must be the registered one, even when the cursor is over a child of it.
    EXPECT_EQ(wnd->GetSafeHwnd(), m_hWnd);
    m_Log->push_back(m_Name + " leave");
  }
  BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint p) override {
    // The last number is the effect here, not the keys: "B drop 60,60 2" means a move, while the 1
    // in an enter line is the left button.
    Note("drop", wnd, effect, p);
    Read(data);
    return dropAnswer;
  }

  // Tests change these two between drags: `answer` is returned on enter and over, `dropAnswer`
  // decides whether a drop is accepted.
  DROPEFFECT answer = DROPEFFECT_MOVE;
  BOOL dropAnswer = TRUE;
  std::string text;

 private:
  void Note(const char* what, CWnd* wnd, DWORD value, CPoint p) {
    EXPECT_EQ(wnd->GetSafeHwnd(), m_hWnd);
    m_Log->push_back(m_Name + " " + what + " " + std::to_string(p.x) + "," + std::to_string(p.y) +
                     " " + std::to_string(value));
  }
  // Each read is a copy that the reader frees.
  void Read(COleDataObject* data) {
    // Runs on enter, over and drop, so a copy that was not freed would show in the block count at
    // the end of the test.
    HGLOBAL copy = data->GetGlobalData(CF_TEXT);
    text = copy ? TextOf(copy) : "<none>";
    if (copy) {
      // GlobalFree returns null on success and the handle itself on failure.
      EXPECT_EQ(GlobalFree(copy), nullptr);
    }
  }

  std::string m_Name;
  std::vector<std::string>* m_Log;
};

// The steps a drag runs, one per tick of a thread timer that fires inside the drag's loop.
std::vector<std::function<void()>> g_Script;
// The script lives in globals because a timer callback has no argument for a caller's object.
// g_Next is the index of the next step, and g_Timer is 0 when no timer runs.
size_t g_Next = 0;
UINT_PTR g_Timer = 0;

void CALLBACK ScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  // The index moves on before the step runs, so a tick that arrives during the step takes the next
  // one.
  if (g_Next < g_Script.size()) g_Script[g_Next++]();
  // The timer stops with the last step, so it does not go on ticking with nothing to do.
  if (g_Next >= g_Script.size() && g_Timer) {
    KillTimer(nullptr, g_Timer);
    g_Timer = 0;
  }
}

// Gives each test an OLE-initialised thread, a scripted way to drag and a check that global blocks
// are not leaked.
class OleTest : public wintest::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    OleInitialize(nullptr);
    // The baseline for the leak check, taken before the test allocates anything.
    m_Blocks = winplat::test::LiveGlobalBlocks();
  }
  void TearDown() override {
    // A drag that ended early leaves its timer running and steps unused. Both are dropped here
    // before the next test.
    if (g_Timer) KillTimer(nullptr, g_Timer);
    g_Timer = 0;
    g_Script.clear();
    g_Next = 0;
    EXPECT_EQ(winplat::test::LiveGlobalBlocks(), m_Blocks) << "a drag left a block behind";
    OleUninitialize();
    WindowFixture::TearDown();
  }

  // Presses at `from`, then drags with `steps` run inside the loop, one every 10 ms.
  DROPEFFECT Drag(POINT from, std::vector<std::function<void()>> steps,
                  DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE, const char* text = "hello") {
    // The press is pumped first, so the button is already down when the drag loop starts.
    winplat::test::MouseDown(MouseButton::Left, from);
    winplat::test::PumpMessages();
    // An earlier drag in the same test may have ended before its script did. Its timer must not
    // run the new steps.
    if (g_Timer) KillTimer(nullptr, g_Timer);
    g_Timer = 0;
    g_Script = std::move(steps);
    g_Next = 0;
    // With an empty script no timer is set, and the loop then has nothing to wait for.
    if (!g_Script.empty()) g_Timer = SetTimer(nullptr, 0, 10, &ScriptTick);
    COleDataSource source;
    // The source takes over the block, so it is not freed here.
    source.CacheGlobalData(CF_TEXT, TextBlock(text));
    DROPEFFECT result = source.DoDragDrop(allowed);
    source.Empty();
    return result;
  }

  // The step runs later, inside the drag loop, so the point is captured by value.
  static std::function<void()> Move(POINT p) {
    return [p] { winplat::test::MouseMove(p); };
  }
  static std::function<void()> Up(POINT p) {
    return [p] { winplat::test::MouseUp(MouseButton::Left, p); };
  }
  static std::function<void()> Key(UINT vk, bool down) {
    return [vk, down] { down ? winplat::test::KeyDown(vk) : winplat::test::KeyUp(vk); };
  }

  int m_Blocks = 0;
  std::vector<std::string> log;
};

// Two targets side by side in one top-level window, and a child without a target.
class TwoTargets : public OleTest {
 protected:
  void SetUp() override {
    OleTest::SetUp();
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 600, 300)));
    ASSERT_TRUE(left.CreateChild(&top, CRect(0, 0, 200, 300)));
    ASSERT_TRUE(right.CreateChild(&top, CRect(200, 0, 400, 300)));
    // Coordinates are relative to `right`, which starts at x = 200, so this child covers 300 to
    // 350 across and 100 to 150 down in `top`.
    ASSERT_TRUE(inRight.CreateChild(&right, CRect(100, 100, 150, 150)));
    ASSERT_TRUE(plain.CreateChild(&top, CRect(400, 0, 600, 300)));
    ASSERT_TRUE(a.Register(&left));
    ASSERT_TRUE(b.Register(&right));
    winplat::test::PumpMessages();
  }

  RecordingWnd top, left, right, inRight, plain;
  // `log` belongs to the base class, so it is built before the targets that point to it and
  // destroyed after them.
  LogTarget a{"A", &log}, b{"B", &log};
};

TEST_F(TwoTargets, EnterOverLeaveAndDropFollowTheCursorInClientCoordinates) {
  // B's window starts at x = 200, so 250,50 reaches it as 50,50 and 325,125 as 125,125. The latter
  // point lies over `inRight`.
  DROPEFFECT result = Drag({50, 50}, {Move({60, 50}), Move({250, 50}), Move({325, 125}),
                                      Move({260, 60}), Up({260, 60})});
  EXPECT_EQ(result, DROPEFFECT_MOVE);
  // The child of B has no target: the one of its parent answers, in the parent's coordinates.
  std::vector<std::string> expected{"A enter 50,50 1", "A over 60,50 1",   "A leave",
                                    "B enter 50,50 1", "B over 125,125 1", "B over 60,60 1",
                                    "B drop 60,60 2"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(b.text, "hello");
  EXPECT_EQ(winplat::test::LastDragResult(), DROPEFFECT_MOVE);
  // The mouse input of the drag reached no window.
  EXPECT_EQ(right.log.Count(WM_MOUSEMOVE) + right.log.Count(WM_LBUTTONUP), 0);
  EXPECT_EQ(inRight.log.Count(WM_MOUSEMOVE), 0);
}

TEST_F(TwoTargets, InputQueuedBeforeTheDragIsTheDragsInOrder) {
  winplat::test::MouseDown(MouseButton::Left, {50, 50});
  winplat::test::PumpMessages();
  // These two are queued but not pumped, so they are still waiting when the drag starts. No script
  // is used.
  winplat::test::MouseMove({250, 50});
  winplat::test::MouseUp(MouseButton::Left, {250, 50});
  int drags = winplat::test::DragCount();
  COleDataSource source;
  source.CacheGlobalData(CF_TEXT, TextBlock("queued"));
  EXPECT_EQ(source.DoDragDrop(DROPEFFECT_MOVE), DROPEFFECT_MOVE);
  EXPECT_EQ(winplat::test::DragCount(), drags + 1);
  // A is never entered: the queued move to 250,50 is taken before the press position counts.
  std::vector<std::string> expected{"B enter 50,50 1", "B drop 50,50 2"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(b.text, "queued");
  EXPECT_EQ(right.log.Count(WM_LBUTTONUP), 0);
  winplat::test::PumpMessages();
  // Pumping again shows that the input was consumed by the drag and not merely delayed.
  EXPECT_EQ(right.log.Count(WM_LBUTTONUP) + right.log.Count(WM_MOUSEMOVE), 0);
}

TEST_F(TwoTargets, TheFeedbackIsTheAnswerMaskedByTheAllowedEffects) {
  struct Case {
    DWORD allowed;
    DROPEFFECT answer;
    DROPEFFECT feedback;
  } cases[] = {
      {DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
      {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_NONE},
      {DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
      {DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_LINK, DROPEFFECT_LINK},
  };
  // The feedback is answer & allowed: 3 & 1 leaves a copy, while 2 & 1 leaves nothing and so no
  // drop.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowed " << c.allowed << " answer " << c.answer);
    log.clear();
    b.answer = c.answer;
    DROPEFFECT result = Drag({250, 50}, {Move({260, 50}), Up({260, 50})}, c.allowed);
    // One value comes from the enter and one from the over. The release adds none.
    EXPECT_EQ(winplat::test::LastDragFeedback(), (std::vector<DWORD>{c.feedback, c.feedback}));
    EXPECT_EQ(result, c.feedback);
    // No feedback, no drop: the target hears it leave.
    EXPECT_EQ(log.back(), c.feedback == DROPEFFECT_NONE
                              ? std::string("B leave")
                              : "B drop 60,50 " + std::to_string(c.feedback));
  }
}

TEST_F(TwoTargets, ARefusedDropReturnsNone) {
  b.dropAnswer = FALSE;
  // The target does receive the drop, but its refusal turns the result into none.
  EXPECT_EQ(Drag({250, 50}, {Up({250, 50})}), DROPEFFECT_NONE);
  EXPECT_EQ(log.back(), "B drop 50,50 2");
}

TEST_F(TwoTargets, EscCancelsWithALeave) {
  // Key input goes to the window with the focus.
  top.SetFocus();
  DROPEFFECT result = Drag({50, 50}, {Move({250, 50}), Key(VK_ESCAPE, true), Up({250, 50})});
  EXPECT_EQ(result, DROPEFFECT_NONE);
  std::vector<std::string> expected{"A enter 50,50 1", "A leave", "B enter 50,50 1", "B leave"};
  EXPECT_EQ(log, expected);
  // The drag ended at the Esc, before the scripted release, so key and button are let go here.
  winplat::test::KeyUp(VK_ESCAPE);
  winplat::test::MouseUp(MouseButton::Left, {250, 50});
  winplat::test::PumpMessages();
}

TEST_F(TwoTargets, ADropWhereNoTargetIsReturnsNoneAfterALeave) {
  EXPECT_EQ(Drag({250, 50}, {Move({450, 50}), Up({450, 50})}), DROPEFFECT_NONE);
  std::vector<std::string> expected{"B enter 50,50 1", "B leave"};
  EXPECT_EQ(log, expected);
  // The enter allowed a move, and leaving for a window without a target set the feedback to none.
  EXPECT_EQ(winplat::test::LastDragFeedback(),
            (std::vector<DWORD>{DROPEFFECT_MOVE, DROPEFFECT_NONE}));
  // Off every window.
  log.clear();
  // The point is outside `top`, which is 600 by 300.
  EXPECT_EQ(Drag({250, 50}, {Move({900, 700}), Up({900, 700})}), DROPEFFECT_NONE);
  EXPECT_EQ(log, (std::vector<std::string>{"B enter 50,50 1", "B leave"}));
}

TEST_F(TwoTargets, CtrlPressedOrReleasedMidDragTellsTheTargetAgain) {
  // The mouse does not move. The changed key state alone brings an over at the same point.
  Drag({250, 50}, {Key(VK_CONTROL, true), Key(VK_CONTROL, false), Up({250, 50})});
  std::vector<std::string> expected{"B enter 50,50 1",
                                    "B over 50,50 " + std::to_string(MK_LBUTTON | MK_CONTROL),
                                    "B over 50,50 1", "B drop 50,50 2"};
  EXPECT_EQ(log, expected);
}

TEST_F(TwoTargets, ADragWithNothingLeftToEndItReturnsNone) {
  // The button stays down and nothing else will happen: the loop gives up instead of hanging.
  EXPECT_EQ(Drag({50, 50}, {}), DROPEFFECT_NONE);
  EXPECT_EQ(log, (std::vector<std::string>{"A enter 50,50 1", "A leave"}));
  // The press made by Drag still holds, as no step released it.
  winplat::test::MouseUp(MouseButton::Left, {50, 50});
  winplat::test::PumpMessages();
}

TEST_F(TwoTargets, ATargetIsGoneWithItsWindowAndCanRegisterAgain) {
  LogTarget again("C", &log);
  // A window holds one target at a time, and a target serves one window at a time.
  EXPECT_FALSE(again.Register(&right)) << "the window has a target";
  EXPECT_FALSE(a.Register(&plain)) << "the target is registered";
  // The window goes without a Revoke, so its registration is stale until a drag looks for a
  // target.
  right.DestroyWindow();
  // The point now falls on `top`, which has no target.
  EXPECT_EQ(Drag({250, 50}, {Up({250, 50})}), DROPEFFECT_NONE);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(b.m_hWnd, nullptr) << "the drag noticed the window is gone";
  EXPECT_TRUE(b.Register(&plain));
  a.Revoke();
  EXPECT_EQ(a.m_hWnd, nullptr);
  // A is revoked and stays silent. B now sits on `plain`, which starts at x = 400, so 450 becomes
  // 50.
  EXPECT_EQ(Drag({50, 50}, {Move({450, 50}), Up({450, 50})}), DROPEFFECT_MOVE);
  EXPECT_EQ(log, (std::vector<std::string>{"B enter 50,50 1", "B drop 50,50 2"}));
}

TEST_F(OleTest, ADragCrossesTopLevelWindowsOnTwoMonitors) {
  ASSERT_TRUE(winplat::test::SetMonitors(
      {{{0, 0, 1920, 1080}, {0, 0, 0, 0}}, {{1920, 0, 3200, 1024}, {0, 0, 0, 0}}}));
  RecordingWnd first, second;
  ASSERT_TRUE(first.CreateTop(CRect(100, 100, 500, 400)));
  ASSERT_TRUE(second.CreateTop(CRect(2000, 100, 2400, 400)));
  LogTarget a("A", &log), b("B", &log);
  ASSERT_TRUE(a.Register(&first));
  ASSERT_TRUE(b.Register(&second));
  winplat::test::PumpMessages();
  // At x = 1950 the cursor is on the second monitor but left of the window that starts at 2000,
  // hence the leave and the feedback of none. Then 2010,120 becomes 10,20 in that window.
  EXPECT_EQ(Drag({150, 150}, {Move({1950, 150}), Move({2010, 120}), Up({2010, 120})},
                 DROPEFFECT_COPY | DROPEFFECT_MOVE, "VideoWall"),
            DROPEFFECT_MOVE);
  std::vector<std::string> expected{"A enter 50,50 1", "A leave", "B enter 10,20 1",
                                    "B drop 10,20 2"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(b.text, "VideoWall");
  EXPECT_EQ(winplat::test::LastDragFeedback(),
            (std::vector<DWORD>{DROPEFFECT_MOVE, DROPEFFECT_NONE, DROPEFFECT_MOVE}));
}

TEST_F(OleTest, TheSourceOwnsItsBlocksAndEachReadIsACopyForTheReader) {
  int before = winplat::test::LiveGlobalBlocks();
  {
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, TextBlock("first"));
    source.CacheGlobalData(CF_TEXT, TextBlock("second"));  // replaces and frees the first
    EXPECT_EQ(winplat::test::LiveGlobalBlocks(), before + 1);
    COleDataObject data;
    // A data object that is attached to no source has nothing to offer.
    EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
    EXPECT_EQ(data.GetGlobalData(CF_TEXT), nullptr);
    data.AttachSource(&source);
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(data.IsDataAvailable(2));
    HGLOBAL copy = data.GetGlobalData(CF_TEXT);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source.CachedBlock(CF_TEXT));
    EXPECT_EQ(TextOf(copy), "second");
    // The cached block and the reader's copy are both alive.
    EXPECT_EQ(winplat::test::LiveGlobalBlocks(), before + 2);
    EXPECT_EQ(GlobalFree(copy), nullptr);
    data.Release();
  }
  EXPECT_EQ(winplat::test::LiveGlobalBlocks(), before) << "the destructor empties the source";
}

TEST_F(OleTest, GlobalBlocksAreCheckedHandles) {
  int before = winplat::test::LiveGlobalBlocks();
  HGLOBAL block = GlobalAlloc(GHND, 1032);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 1032u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::count(bytes, bytes + 1032, 0), 1032) << "GHND zero-fills";
  // A second lock gives the same address and raises the lock count to two.
  EXPECT_EQ(GlobalLock(block), bytes);
  // GlobalUnlock returns true only while locks remain: from two to one it is true, from one to
  // zero false, and at zero it stays false.
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  // A block of size zero has a valid handle but no memory to lock.
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  EXPECT_EQ(GlobalLock(empty), nullptr);
  // One byte over 1 GiB is refused, so it does not appear in the count below.
  EXPECT_EQ(GlobalAlloc(GHND, (size_t(1) << 30) + 1), nullptr);
  EXPECT_EQ(winplat::test::LiveGlobalBlocks(), before + 2);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(empty), nullptr);
  // A freed or made-up handle is refused, not touched.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalLock(block), nullptr);
  // The address of a local never came from GlobalAlloc, so it must not be taken for a block.
  int local = 0;
  EXPECT_EQ(GlobalLock(&local), nullptr);
  EXPECT_EQ(winplat::test::LiveGlobalBlocks(), before);
}

TEST(OleThreadTest, RegisteringWantsOleInitializedOnTheWindowsThread) {
  // OLE is initialised per thread, so a new thread starts without it. The window is created there
  // too and must be destroyed there.
  std::thread([] {
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 100, 100)));
    COleDropTarget target;
    EXPECT_FALSE(target.Register(&wnd));
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    // A repeated call succeeds with S_FALSE and still counts, so two OleUninitialize calls are
    // needed.
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    EXPECT_TRUE(target.Register(&wnd));
    COleDataSource source;
    OleUninitialize();
    OleUninitialize();
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_MOVE), DROPEFFECT_NONE) << "not initialised";
    // The target lets go of the window while the window still exists.
    target.Revoke();
    wnd.DestroyWindow();
  }).join();
}

}  // namespace
