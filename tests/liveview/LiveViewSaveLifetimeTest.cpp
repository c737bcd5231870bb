// The live-view controller's save file on a real wall, and the controller's lifetime against its
// wall, its page and its copies (run under AddressSanitizer too).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "liveview/LiveViewSaveFile.h"
#include "platform/win/FileTestHooks.h"
#include "tests/liveview/LiveViewTestSupport.h"
#include "video/IVideoWindowMid.h"
#include "video/UserVideoWindowBase.h"
#include "video/UserVideoWindowLiveView.h"
#include "wall/UserWindowWall.h"

namespace lvtest {
namespace {

std::string ReadAll(const std::string& path) {
  // A file that cannot be opened reads as an empty string, so the size checks in the tests also
  // catch a missing file.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // The stream is a temporary that is closed at the end of the statement, so the bytes are in the
  // file before the next step loads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  // Returns 0 for a path that cannot be examined, so a missing file fails the comparison with 0600
  // too.
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

int32_t IndexAt(const std::string& bytes, size_t offset) {
  int32_t index = 0;
  // Copies the bytes because an offset into a string need not be aligned for an int. The caller
  // checks the size first; nothing here does.
  memcpy(&index, bytes.data() + offset, 4);
  return index;
}

class SaveFile : public LiveViewFixture {
 public:
  void OpenChannels(const std::vector<int>& indexes) {
    for (int index : indexes) {
      // Gives every window a record of its own: index 2 is named Cam2 and its address ends in 3. A
      // record that lands at the wrong index is then noticed.
      VideoOpenInfo info = MakeInfo(("10.3.0." + std::to_string(index + 1)).c_str(), index,
                                    ("Cam" + std::to_string(index)).c_str());
      m_Live->OpenVideo(index, &info, 0);
    }
    Settle();
  }
  // A fresh page and controller, as the next run of the host would have them.
  void Restart() {
    // m_Live is another view of the object that m_Object holds, so both pointers are cleared once
    // it is released. The controller goes before its page here; the Lifetime tests cover the
    // opposite order.
    m_Object->Release();
    m_Object = nullptr;
    m_Live = nullptr;
    ClosePage();
    // Drops the calls of the first run, so that a later check for OpenNetStream sees only what the
    // new controller did.
    marbix::sim::ClearCallLog();
    ASSERT_EQ(CreateWindows(16), 1);
  }
};

TEST_F(SaveFile, SaveThenLoadKeepsTheRecordsAtTheirIndexesWithoutOpening) {
  ASSERT_EQ(CreateWindows(16), 1);
  OpenChannels({0, 2, 5});
  // Closing ends the stream but not the record, which is what a save goes by.
  m_Live->CloseVideo(2);  // closed windows that keep a record are saved too
  const std::string path = TempFile("LiveView.dat");
  m_Live->SaveVideoInfo(path.c_str());
  const std::string bytes = ReadAll(path);
  // Three entries of 704 bytes. The windows without a record between them take no room, so index 2
  // stands at 704 and index 5 at 1408.
  ASSERT_EQ(bytes.size(), 2112u);
  EXPECT_EQ(IndexAt(bytes, 0), 0);
  EXPECT_EQ(IndexAt(bytes, 704), 2);
  EXPECT_EQ(IndexAt(bytes, 1408), 5);
  EXPECT_EQ(bytes.find("pw-secret-7"), std::string::npos) << "no password in the clear";
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ModeOf((m_ConfigDir / "LiveView.key").string()), 0600u);

  std::vector<VideoOpenInfo> saved;
  // Copies the records by value, since GetVideoInfo points into a controller that Restart is about
  // to release.
  for (int id : {0, 2, 5}) saved.push_back(*m_Live->GetVideoInfo(id));
  Restart();
  m_Live->LoadVideoInfo(path.c_str());
  Settle();
  // Loading fills in the records and the name shown in each window but starts no stream; that
  // waits for ReOpenVideoAll.
  EXPECT_TRUE(LibraryCalls({"OpenNetStream"}).empty());
  EXPECT_EQ(m_Live->GetOpenCount(), 0);
  int k = 0;
  for (int id : {0, 2, 5}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(m_Live->HasVideoInfo(id), TRUE);
    EXPECT_EQ(memcmp(m_Live->GetVideoInfo(id), &saved[k++], sizeof(VideoOpenInfo)), 0)
        << "every field, the password too";
    EXPECT_EQ(TextOf(id, "InfoVideo"), "Cam" + std::to_string(id));
    EXPECT_EQ(PanelOf(id), "normal");
  }
  for (int id : {1, 3, 4, 6, 15}) EXPECT_EQ(m_Live->HasVideoInfo(id), FALSE) << id;
  m_Live->ReOpenVideoAll();
  Settle();
  // One call per loaded record, including window 2, which was closed when the file was saved.
  EXPECT_EQ(LibraryCalls({"OpenNetStream"}).size(), 3u);
}

TEST_F(SaveFile, ForeignIndexesAndTrailingBytesAreSkipped) {
  ASSERT_EQ(CreateWindows(16), 1);
  std::vector<LiveViewSaveEntry> entries;
  // With 16 windows the valid indexes are 0 to 15, so -1 and 16 lie just outside on either side.
  // The 3 behind them shows that a skipped entry does not end the loading.
  for (int index : {1, -1, 16, 3}) {
    LiveViewSaveEntry entry;
    entry.m_Index = index;
    entry.m_Info = MakeInfo("10.4.0.1", index < 0 ? 9 : index, "Loaded");
    // An empty password needs no key, so the entries can be encoded below without one and without
    // notes.
    VideoOpenInfo::SetText(entry.m_Info.szPassword, "");
    entries.push_back(entry);
  }
  // The cast gives the null the type of a key pointer, as a key object can also be built from a
  // callback.
  CLiveViewSaveKey none(static_cast<const unsigned char*>(nullptr));
  std::string bytes = CLiveViewSaveFile::Encode(entries, none, nullptr);
  // 300 bytes are less than one entry of 704, so they must be ignored, whatever they contain.
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i * 37));
  const std::string path = TempFile("odd.dat");
  WriteAll(path, bytes);
  m_Live->LoadVideoInfo(path.c_str());
  std::vector<int> filled;
  for (int id = 0; id < 16; ++id)
    if (m_Live->HasVideoInfo(id)) filled.push_back(id);
  EXPECT_EQ(filled, (std::vector<int>{1, 3}));

  for (const char* name : {"short.dat", "missing.dat"}) {
    SCOPED_TRACE(name);
    // Windows 1 and 3 still hold records from the load before. Without clearing them the checks
    // below could not tell a load that did nothing from one that filled them.
    m_Live->ClearVideoAll();
    // 703 bytes are one short of an entry. The other name is never written, so that pass loads a
    // file that does not exist.
    if (std::string(name) == "short.dat") WriteAll(TempFile(name), bytes.substr(0, 703));
    m_Live->LoadVideoInfo(TempFile(name).c_str());
    for (int id = 0; id < 16; ++id) EXPECT_EQ(m_Live->HasVideoInfo(id), FALSE) << id;
  }
}

TEST_F(SaveFile, LoadingIntoAnOpenWindowClosesItFirst) {
  ASSERT_EQ(CreateWindows(16), 1);
  OpenChannels({1});
  const std::string path = TempFile("one.dat");
  m_Live->SaveVideoInfo(path.c_str());
  VideoOpenInfo other = MakeInfo("10.5.0.1", 4, "Other");
  // Replaces Cam1 in the window after the save, so the file and the window now hold different
  // records.
  m_Live->OpenVideo(1, &other, 0);
  Settle();
  // Added only after the opening has settled, so the sink records just the reports that the load
  // causes.
  RecordingSink& a = AddSink("A");
  (void)a;
  m_Live->LoadVideoInfo(path.c_str());
  // Both reports still carry the old record: the window is closed completely before the loaded one
  // takes its place.
  EXPECT_EQ(Sinks(), (std::vector<std::string>{"A CloseBefore 1 10.5.0.1 Other",
                                               "A CloseAfter 1 10.5.0.1 Other"}));
  EXPECT_EQ(m_Live->IsVideoOpen(1), FALSE);
  EXPECT_EQ(m_Live->GetVideoInfo(1)->GetName(), "Cam1");
  EXPECT_EQ(m_Live->GetVideoInfo(1)->GetPassword(), "pw-secret-7");
}

TEST_F(SaveFile, AFailedSaveKeepsTheOldFile) {
  ASSERT_EQ(CreateWindows(16), 1);
  OpenChannels({0, 1});
  const std::string path = TempFile("kept.dat");
  m_Live->SaveVideoInfo(path.c_str());
  const std::string before = ReadAll(path);
  ASSERT_EQ(before.size(), 1408u);
  // With four records a successful save would have 2816 bytes instead of 1408, so an unchanged
  // file really means that the old one was kept.
  OpenChannels({2, 3});
  nuvdata::test::ClearTrace();
  // The fault is set around this one save only, so it cannot disturb the save into the missing
  // folder below.
  winplat::test::SetFileWriteFault(1000);
  m_Live->SaveVideoInfo(path.c_str());
  winplat::test::SetFileWriteFault(-1);
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_NE(nuvdata::test::TraceOutput().find("the old file is kept"), std::string::npos);
  // Counts what lies directly in the folder, without entering subfolders. A leftover from the
  // failed save would make it 2.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_TempDir))
    if (entry.is_regular_file()) ++files;
  EXPECT_EQ(files, 1) << "the new file was removed";
  // A folder that does not exist cannot take the new file either.
  m_Live->SaveVideoInfo(TempFile("no/such/folder.dat").c_str());
  // Saving does not create missing folders on the way to the file.
  EXPECT_FALSE(std::filesystem::exists(TempFile("no")));
}

TEST_F(SaveFile, PasswordsThatCannotBeProtectedAreSavedEmptyWithATrace) {
  ASSERT_EQ(CreateWindows(16), 1);
  VideoOpenInfo info = MakeInfo("10.6.0.1", 0, "Long");
  // Fills 67 of the 68 bytes and leaves the last one for the closing zero. That is a valid
  // password in memory but well over the 38 bytes a protected field can hold.
  memset(info.szPassword, 'x', sizeof(info.szPassword) - 1);
  m_Live->OpenVideo(3, &info, 0);
  nuvdata::test::ClearTrace();
  const std::string path = TempFile("long.dat");
  m_Live->SaveVideoInfo(path.c_str());
  // The entry is still written at full size; only its password is given up.
  EXPECT_EQ(ReadAll(path).size(), 704u);
  EXPECT_NE(nuvdata::test::TraceOutput().find("SaveVideoInfo 3: password longer than 38 bytes"),
            std::string::npos);
  // The trace may name the window and the limit, but not even a piece of the password.
  EXPECT_EQ(nuvdata::test::TraceOutput().find("xxxx"), std::string::npos);
  // Loading with the key gone empties the password and says so, naming the index.
  VideoOpenInfo shortPw = MakeInfo("10.6.0.2", 0, "Short");
  // Window 3 still holds its long password, so the next file has two entries, of which only window
  // 4 has a password that needs the key.
  m_Live->OpenVideo(4, &shortPw, 0);
  m_Live->SaveVideoInfo(path.c_str());
  std::filesystem::remove(m_ConfigDir / "LiveView.key");
  nuvdata::test::ClearTrace();
  m_Live->LoadVideoInfo(path.c_str());
  EXPECT_EQ(m_Live->GetVideoInfo(4)->GetPassword(), "");
  EXPECT_NE(nuvdata::test::TraceOutput().find("LoadVideoInfo 4: no key"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(m_ConfigDir / "LiveView.key")) << "loading makes no key";
}

// ---- lifetime -----------------------------------------------------------------------------------

class Lifetime : public LiveViewFixture {};

TEST_F(Lifetime, ControllerReleasedFirstLeavesNothingBehindInTheWall) {
  ASSERT_EQ(CreateWindows(4), 1);
  VideoOpenInfo info = MakeInfo("10.7.0.1", 0, "Gate");
  m_Live->OpenVideo(1, &info, 0);
  Settle();
  // Watches the wall independently of the controller, to show that the wall goes on reporting
  // after the controller is gone.
  WallObserver observer;
  m_Wall->AddObject(&observer);
  m_Object->Release();
  m_Object = nullptr;
  m_Live = nullptr;
  Settle();
  auto* wall = dynamic_cast<CUserWindowWall*>(m_Wall);
  ASSERT_NE(wall, nullptr);
  // The wall and its windows hold plain pointers to the controller. Releasing it has to clear them
  // all, or the input below would call into freed memory.
  EXPECT_EQ(wall->GetWindowMsg(), nullptr);
  for (int id = 0; id < 4; ++id) {
    auto* window = dynamic_cast<CUserVideoWindowLiveView*>(Window(id));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetVideoWindowMsg(), nullptr);
    EXPECT_EQ(window->GetLiveStream(), nullptr);
  }
  EXPECT_EQ(marbix::sim::OpenStreamCount(), 0);
  // An Esc in a video window, a selection change and the page's end reach nothing freed.
  ::PostMessage(Window(1)->GetVideoWindowMid()->GetWnd()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
  Settle();
  m_Wall->SetSelect(2);
  winplat::test::Click(winplat::test::MouseButton::Left, {900, 600});
  Settle();
  EXPECT_EQ(observer.m_Log.size(), 3u) << "only the wall's own reports";
  // The wall was given the address of a local, so it has to be taken off before the function
  // returns.
  m_Wall->DelObject(&observer);
  ClosePage();
}

TEST_F(Lifetime, PageReleasedFirstLeavesTheControllerHarmless) {
  ASSERT_EQ(CreateWindows(4), 1);
  RecordingSink& a = AddSink("A");
  VideoOpenInfo info = MakeInfo("10.7.0.1", 0, "Gate");
  m_Live->OpenVideo(0, &info, 0);
  Settle();
  ClosePage();
  EXPECT_EQ(marbix::sim::OpenStreamCount(), 0) << "the streams went with their windows";
  // Closing the page produces reports and library calls of its own. Both logs are emptied so that
  // the checks below see only the calls made afterwards.
  ClearLog();
  marbix::sim::ClearCallLog();
  m_Live->OpenVideo(1, &info, 0);
  m_Live->OpenVideoAuto(&info, 0);
  m_Live->CloseVideoAll();
  m_Live->ReOpenVideoAll();
  m_Live->ClearVideoAll();
  m_Live->SetEnableSound(1);
  m_Live->SaveVideoInfo(TempFile("after.dat").c_str());
  // Delivers a window message by hand, as if it arrived after the wall had gone.
  m_Live->OnVideoWindowMsg(VWM_VIDEO_KEY, 0, VK_ESCAPE, 0);
  EXPECT_EQ(m_Live->IsVideoOpen(0), FALSE);
  EXPECT_EQ(m_Live->GetOpenCount(), 0);
  EXPECT_TRUE(Sinks().empty());
  EXPECT_TRUE(marbix::sim::CallLog().empty()) << marbix::sim::CallLogText();
  // Without windows a save does not even create an empty file.
  EXPECT_FALSE(std::filesystem::exists(TempFile("after.dat")));
  (void)a;
  m_Object->Release();
  m_Object = nullptr;
  m_Live = nullptr;
}

TEST_F(Lifetime, CopiesShareTheStreamWindowsAndOutliveTheOriginal) {
  ASSERT_EQ(CreateWindows(4), 1);
  VideoOpenInfo info = MakeInfo("10.7.0.1", 0, "Gate");
  m_Live->OpenVideo(2, &info, 0);
  Settle();
  IDVRObject* clone = m_Object->Clone();
  ASSERT_NE(clone, nullptr);
  auto* copy = dynamic_cast<IQxVideoLiveView*>(clone);
  ASSERT_NE(copy, nullptr);
  // The copy hands out the very same stream window, not a second one for the same picture.
  EXPECT_EQ(copy->GetVideoWindow(2), m_Live->GetVideoWindow(2));
  EXPECT_EQ(copy->IsVideoOpen(2), TRUE);
  EXPECT_EQ(copy->GetVideoCount(), 4);

  // A copy that goes first takes nothing with it.
  IDVRObject* second = m_Object->Clone();
  second->Release();
  EXPECT_EQ(m_Live->IsVideoOpen(2), TRUE);
  // Stream windows belong to the controller that created them, so releasing a mere copy must not
  // destroy them.
  EXPECT_NE(m_Live->GetVideoWindow(2)->GetSafeHwnd(), nullptr);

  // Copying a copy back onto the original changes nothing of what the original built.
  m_Object->CopyFrom(clone);
  EXPECT_EQ(m_Live->IsVideoOpen(2), TRUE);
  // The copy never registered itself with the wall, and copying it back must not put it in the
  // original's place.
  EXPECT_EQ(dynamic_cast<CUserWindowWall*>(m_Wall)->GetWindowMsg(),
            static_cast<IVideoWindoMsg*>(m_Live));

  // The original goes: the wall keeps nothing of it, the copy does nothing any more.
  m_Object->Release();
  m_Object = nullptr;
  m_Live = nullptr;
  Settle();
  EXPECT_EQ(dynamic_cast<CUserWindowWall*>(m_Wall)->GetWindowMsg(), nullptr);
  // The streams end with the original even though a copy still exists, so a copy does not keep
  // them alive.
  EXPECT_EQ(marbix::sim::OpenStreamCount(), 0);
  marbix::sim::ClearCallLog();
  copy->OpenVideo(1, &info, 0);
  copy->CloseVideoAll();
  // The copy has to lose its pointers when the original goes, since the shared windows no longer
  // exist.
  EXPECT_EQ(copy->GetVideoWindow(2), nullptr);
  EXPECT_TRUE(marbix::sim::CallLog().empty());
  ClosePage();
  clone->Release();
}

TEST_F(Lifetime, CreateRefusesASecondCallAndMoreThan128Windows) {
  ASSERT_EQ(CreateWindows(4), 1);
  // Remembered so that the refused second call can be shown to leave the existing stream windows
  // in place, not to rebuild them.
  CWavernVideo2* first = m_Live->GetVideoWindow(0);
  EXPECT_EQ(m_Live->Create(m_Wall, 4, "UserVideoWindowLiveView"), 0);
  EXPECT_EQ(m_Live->GetVideoWindow(0), first);
  EXPECT_EQ(m_Wall->GetVideoCount(1), 4);

  m_Object->Release();
  m_Object = nullptr;
  m_Live = nullptr;
  ClosePage();
  OpenPage();
  MakeController();
  // 129 is the first count over the limit. The refusal has to come before anything is added to the
  // wall or registered with it, as the next checks show.
  EXPECT_EQ(m_Live->Create(m_Wall, 129, "UserVideoWindowLiveView"), 0);
  EXPECT_EQ(m_Wall->GetVideoCount(1), 0);
  EXPECT_EQ(dynamic_cast<CUserWindowWall*>(m_Wall)->GetWindowMsg(), nullptr);
  EXPECT_EQ(m_Live->GetVideoWindow(0), nullptr);
  VideoOpenInfo info = MakeInfo("10.7.0.1", 0, "Gate");
  EXPECT_EQ(m_Live->FindFreeWindow(&info), -1);
  EXPECT_EQ(m_Live->Create(nullptr, 4, "UserVideoWindowLiveView"), 0);
  // Before a Create that worked, nothing addresses a window.
  m_Live->OpenVideo(0, &info, 0);
  EXPECT_EQ(m_Live->OpenVideoAuto(&info, 0), -1);
  // The refused calls above must leave neither the controller nor the wall marked as used, or this
  // one would fail too.
  EXPECT_EQ(m_Live->Create(m_Wall, 4, "UserVideoWindowLiveView"), 1) << "a wall left unused";
}

TEST_F(Lifetime, ASecondControllerRefusedByTheWallLeavesTheFirstOnesWindowsAlone) {
  ASSERT_EQ(CreateWindows(4), 1);
  VideoOpenInfo info = MakeInfo("10.7.0.1", 0, "Gate");
  m_Live->OpenVideo(0, &info, 0);
  Settle();
  IDVRObject* second = CreateDVRObject("CQxVideoLiveView", nullptr, 0);
  auto* other = second ? dynamic_cast<IQxVideoLiveView*>(second) : nullptr;
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->Create(m_Wall, 4, "UserVideoWindowLiveView"), 0);
  // The refused controller's own cleanup runs here, and it must not detach the windows or the wall
  // pointer that belong to the first one.
  second->Release();
  Settle();
  // The cast turns the controller into the interface pointer that the wall stores, so that like is
  // compared with like.
  EXPECT_EQ(dynamic_cast<CUserWindowWall*>(m_Wall)->GetWindowMsg(),
            static_cast<IVideoWindoMsg*>(m_Live));
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(id);
    auto* window = dynamic_cast<CUserVideoWindowBase*>(Window(id));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetVideoWindowMsg(), static_cast<IVideoWindoMsg*>(m_Live));
    EXPECT_EQ(Window(id)->GetVideoWindowMid()->GetHostWnd(), m_Live->GetVideoWindow(id))
        << "the picture is still shown in the first controller's stream window";
  }
  EXPECT_EQ(PanelOf(0), "picture");
  EXPECT_EQ(m_Wall->GetVideoCount(1), 4);
}

TEST_F(Lifetime, CreateAgainAfterThePageWentStartsOnTheNewWall) {
  ASSERT_EQ(CreateWindows(16), 1);
  VideoOpenInfo info = MakeInfo("10.7.0.1", 0, "Gate");
  for (int index = 0; index < 16; ++index) {
    // Occupies all 16 windows with another channel, so FindFreeWindow has no empty one to offer
    // and has to go round in turn.
    VideoOpenInfo other = MakeInfo("10.7.0.3", index, "Other");
    m_Live->OpenVideo(index, &other, 0);
  }
  Settle();
  for (int i = 0; i < 10; ++i) m_Live->FindFreeWindow(&info);  // the rotation moves on to 10
  // OpenPage puts a new wall into m_Wall, so the old pointer is saved for the refused call below.
  IVideoView* oldWall = m_Wall;
  ClosePage();
  // The old wall, kept by the controller alone, cannot take windows any more: refused, cleanly.
  EXPECT_EQ(m_Live->Create(oldWall, 4, "UserVideoWindowLiveView"), 0);
  OpenPage();
  // The opens on the old wall are dropped from the log, so that exactly one OpenNetStream is
  // expected after the open on the new one.
  marbix::sim::ClearCallLog();
  ASSERT_EQ(m_Live->Create(m_Wall, 4, "UserVideoWindowLiveView"), 1);
  Settle();
  EXPECT_EQ(m_Live->GetVideoCount(), 4);
  CWavernVideo2* stream = m_Live->GetVideoWindow(2);
  ASSERT_NE(stream, nullptr);
  EXPECT_NE(stream->GetSafeHwnd(), nullptr);
  EXPECT_EQ(m_Live->HasVideoInfo(1), FALSE) << "the new windows start empty";
  m_Live->OpenVideo(2, &info, 0);
  Settle();
  EXPECT_EQ(LibraryCalls({"OpenNetStream"}).size(), 1u);
  EXPECT_EQ(m_Live->IsVideoOpen(2), TRUE);
  EXPECT_EQ(dynamic_cast<CUserWindowWall*>(m_Wall)->GetWindowMsg(),
            static_cast<IVideoWindoMsg*>(m_Live));
  // The rotation starts again with the new windows.
  for (int index = 0; index < 4; ++index) {
    VideoOpenInfo other = MakeInfo("10.7.0.2", index, "Other");
    m_Live->OpenVideo(index, &other, 0);
  }
  // All four windows are occupied again, so the rotation decides. A position of 10 carried over
  // from the old wall would lie outside windows 0 to 3.
  EXPECT_EQ(m_Live->FindFreeWindow(&info), 0);
  // While the new wall's windows exist, a further Create is refused.
  EXPECT_EQ(m_Live->Create(m_Wall, 4, "UserVideoWindowLiveView"), 0);
}

TEST_F(Lifetime, BeforeCreateTheCountReads64AndNothingIsAddressed) {
  MakeController();
  // The count has this value before there are any windows, so it does not prove that an index can
  // be used; the lookups below all fail.
  EXPECT_EQ(m_Live->GetVideoCount(), 64);
  EXPECT_EQ(m_Live->GetEnableSound(), TRUE);
  VideoOpenInfo info = MakeInfo("10.7.0.1", 0, "Gate");
  EXPECT_EQ(m_Live->OpenVideoAuto(&info, 0), -1);
  EXPECT_EQ(m_Live->FindFreeWindow(&info), -1);
  EXPECT_EQ(m_Live->FindOpenVideo(&info), -1);
  EXPECT_EQ(m_Live->FindVideoWindow("10.7.0.1", 0, kPort), -1);
  EXPECT_EQ(m_Live->GetVideoInfo(0), nullptr);
  m_Live->ReOpenVideoAll();
  m_Live->CloseVideoAll();
  m_Live->ClearVideoAll();
  m_Live->SetEnableSaveAll(1);
  m_Live->LoadVideoInfo(TempFile("none.dat").c_str());
  m_Live->SaveVideoInfo(TempFile("none.dat").c_str());
  // Saving before Create writes no file, just as it does after the page has gone.
  EXPECT_FALSE(std::filesystem::exists(TempFile("none.dat")));
}

}  // namespace
}  // namespace lvtest
