// The stream library's providers, records and call log, without the library thread: opens here
// go to players (which deliver nothing) or to refusing devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/stream/Marbix.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/win/Clock.h"

namespace {

using namespace marbix::sim;

constexpr const char* kAddress = "10.1.1.7";
constexpr int kPort = 1112;
constexpr const char* kPassword = "Pa55-w0rd!";

class ProvidersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winplat::Clock::UseManual(true);
    ClearScripts();
    ClearCallLog();
    device.m_Address = kAddress;
    device.m_Port = kPort;
    device.m_User = "admin";
    device.m_Password = kPassword;
  }
  void TearDown() override { winplat::Clock::UseManual(false); }

  // Binds the player's provider to the device, as an open does.
  void OpenPlayerOn(CPlayerFile& player) {
    CNetDevice netDevice(device);
    NetStreamInfo info;
    info.m_Channel = 0;
    ASSERT_EQ(player.OpenPlayer(&info, 0, &netDevice), 1);
  }

  // Provider message 1202 with a text request, as the playback sends it.
  static int SendJson(CPlayerFile& player, const char* request, char* buffer, INT_PTR size) {
    return player.SendProviderMessage(EProviderMsg_Json, reinterpret_cast<INT_PTR>(request),
                                      reinterpret_cast<INT_PTR>(buffer),
                                      reinterpret_cast<LPCSTR>(size));
  }

  NetDeviceInfo device;
};

TEST_F(ProvidersTest, RecordsStartWithTheLibrarysDefaults) {
  NetDeviceInfo d;
  EXPECT_EQ(d.m_DeviceId, -1);
  EXPECT_EQ(d.m_DeviceType, 104);
  EXPECT_EQ(d.m_Port, 1112);
  EXPECT_EQ(d.m_Reserved52, 100);
  EXPECT_STREQ(d.m_Password, "");
  NetStreamInfo s;
  EXPECT_EQ(s.m_Flags, 65535);
  EXPECT_EQ(s.m_PlayWnd[0], nullptr);
  EXPECT_EQ(s.m_Display[3], 128);
  EXPECT_EQ(s.m_Sound, 1);
  EXPECT_EQ(s.m_DisplayValue, 100);
  EXPECT_EQ(s.m_Color[0], 63);
  EXPECT_EQ(s.m_StreamFlags, 65535);
  EXPECT_EQ(s.m_DeviceType, 1);
  EXPECT_EQ(s.m_Save, 0);
}

TEST_F(ProvidersTest, VideoLevelIsSetAndReadBackAndStartsAtTheOpensStreamType) {
  DeviceScript refusing;
  refusing.failOpens = -1;
  ScriptDevice(kAddress, kPort, 0, refusing);
  CNetStream stream;
  NetStreamInfo info;
  info.m_StreamType = 2;
  EXPECT_EQ(stream.OpenNetStream(&info, &device), 0);
  int level = -1, a = 0, b = 0;
  EXPECT_EQ(stream.GetProviderMessage(EProviderMsg_VideoLevel, level, a, b), 1);
  EXPECT_EQ(level, 2);

  EXPECT_EQ(stream.SendProviderMessage(EProviderMsg_VideoLevel, 4, 0, nullptr), 1);
  EXPECT_EQ(stream.GetProviderMessage(EProviderMsg_VideoLevel, level, a, b), 1);
  EXPECT_EQ(level, 4);
  for (int bad : {-1, 5}) {
    EXPECT_EQ(stream.SendProviderMessage(EProviderMsg_VideoLevel, bad, 0, nullptr), 0);
  }
  EXPECT_EQ(stream.GetProviderMessage(EProviderMsg_VideoLevel, level, a, b), 1);
  EXPECT_EQ(level, 4);
  EXPECT_EQ(stream.GetProviderMessage(4242, level, a, b), 0);
}

TEST_F(ProvidersTest, JsonRequestsOfAPlayerAreAnsweredFromItsDevicesPlaybackScript) {
  const std::string longReply(kMarbixJsonReplySize + 100, 'x');
  struct Case {
    const char* name;
    bool scripted;
    std::string reply;
    int result;
    INT_PTR size;
    int expectedResult;
    std::string expectedText;
  };
  const std::vector<Case> cases = {
      {"no handler refuses", false, "", 0, kMarbixJsonReplySize, -1, ""},
      {"reply", true, "{\"ERRORCODE\":0}", 0, kMarbixJsonReplySize, 0, "{\"ERRORCODE\":0}"},
      {"empty object", true, "{}", 0, kMarbixJsonReplySize, 0, "{}"},
      {"refused with a text", true, "{\"ERRORCODE\":5}", -1, kMarbixJsonReplySize, -1,
       "{\"ERRORCODE\":5}"},
      {"cut to the buffer", true, longReply, 0, kMarbixJsonReplySize, 0,
       longReply.substr(0, kMarbixJsonReplySize - 1)},
      {"cut to a small buffer", true, "abcdefghij", 0, 4, 0, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScripts();
    if (c.scripted) {
      PlaybackScript script;
      script.json = JsonReply(c.reply, c.result);
      ScriptPlayback(kAddress, kPort, script);
    }
    CPlayerFile player;
    OpenPlayerOn(player);
    std::vector<char> buffer(kMarbixJsonReplySize + 16, '#');
    EXPECT_EQ(SendJson(player, "{\"cmd\":\"version\"}", buffer.data(), c.size), c.expectedResult);
    EXPECT_EQ(std::string(buffer.data()), c.expectedText);
    EXPECT_EQ(buffer[static_cast<size_t>(c.size)], '#');  // nothing written past the size
  }
}

TEST_F(ProvidersTest, AFaultyLibraryFillsTheWholeReplyBufferWithoutAZero) {
  PlaybackScript script;
  script.json = JsonReply("{\"ERRORCODE\":0}", 0);
  script.jsonNoTerminator = true;
  ScriptPlayback(kAddress, kPort, script);
  CPlayerFile player;
  OpenPlayerOn(player);
  std::vector<char> buffer(kMarbixJsonReplySize + 1, '#');
  EXPECT_EQ(SendJson(player, "{}", buffer.data(), kMarbixJsonReplySize), 0);
  EXPECT_EQ(std::string(buffer.data(), 15), "{\"ERRORCODE\":0}");
  EXPECT_EQ(std::count(buffer.begin(), buffer.end() - 1, '\0'), 0);
  EXPECT_EQ(buffer[kMarbixJsonReplySize - 1], ' ');
  EXPECT_EQ(buffer[kMarbixJsonReplySize], '#');
}

TEST_F(ProvidersTest, CredentialsOfJsonRequestsAreMaskedInTheCallLog) {
  CPlayerFile player;
  OpenPlayerOn(player);
  char buffer[16];
  SendJson(player,
           "{\"USER\":\"admin\",\"PassWord\":\"s3cret\",\"pwd\" : 1234,"
           "\"PARAM\":{\"userPwd\":[\"x\",\"y\"],\"N\":\"pass\"}}",
           buffer, sizeof buffer);
  const std::string log = CallLogText();
  EXPECT_NE(log.find("{\"USER\":\"admin\",\"PassWord\":\"***\",\"pwd\" : ***,"
                     "\"PARAM\":{\"userPwd\":***,\"N\":\"pass\"}}"),
            std::string::npos)
      << log;
  for (const char* secret : {"s3cret", "1234", "\"x\""}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(ProvidersTest, JsonHandlersSeeTheRequestAndBadArgumentsAreRefused) {
  std::string seen;
  PlaybackScript script;
  script.json = [&](const std::string& request, std::string& reply) {
    seen = request;
    reply = "ok";
    return 0;
  };
  ScriptPlayback(kAddress, kPort, script);
  CPlayerFile player;
  char buffer[16];
  EXPECT_EQ(SendJson(player, "{}", buffer, sizeof buffer), -1);  // not opened on a device yet
  OpenPlayerOn(player);
  EXPECT_EQ(SendJson(player, "{\"q\":1}", buffer, sizeof buffer), 0);
  EXPECT_EQ(seen, "{\"q\":1}");
  EXPECT_EQ(SendJson(player, nullptr, buffer, sizeof buffer), -1);
  EXPECT_EQ(SendJson(player, "{}", nullptr, sizeof buffer), -1);
  EXPECT_EQ(SendJson(player, "{}", buffer, -5), -1);
  // The stream choice form (no text) is taken.
  EXPECT_EQ(player.SendProviderMessage(EProviderMsg_Json, 1, 0x5, nullptr), 1);
  EXPECT_NE(CallLogText().find("code=1202 a=1 b=5"), std::string::npos) << CallLogText();
}

TEST_F(ProvidersTest, MasksReadBackWhatWasSetAndMoreThanTheTableAreRefused) {
  CNetStream stream;
  RECT table[kMarbixMaxMosaics] = {};
  int count = -1, a = 0, b = 0, c = 0;
  EXPECT_EQ(stream.GetMosaicsPara(0, table, count, a, b, c), 0);

  const RECT set[2] = {{1, 2, 3, 4}, {10, 20, 30, 40}};
  EXPECT_EQ(stream.SetMosaicsPara(0, set, 2, 7, 8, 9), 1);
  EXPECT_EQ(stream.GetMosaicsPara(0, table, count, a, b, c), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(table[1].bottom, 40);
  EXPECT_EQ(a * 100 + b * 10 + c, 789);
  EXPECT_EQ(stream.GetMosaicsPara(1, table, count, a, b, c), 0);  // another channel

  std::vector<RECT> many(kMarbixMaxMosaics + 1, RECT{0, 0, 1, 1});
  EXPECT_EQ(stream.SetMosaicsPara(0, many.data(), kMarbixMaxMosaics + 1, 0, 0, 0), 0);
  EXPECT_EQ(stream.SetMosaicsPara(0, nullptr, 3, 0, 0, 0), 0);
  EXPECT_EQ(stream.SetMosaicsPara(0, many.data(), -1, 0, 0, 0), 0);
  EXPECT_EQ(stream.GetMosaicsPara(0, table, count, a, b, c), 1);
  EXPECT_EQ(count, 2);  // the refused calls changed nothing
  EXPECT_EQ(stream.SetMosaicsPara(0, many.data(), kMarbixMaxMosaics, 0, 0, 0), 1);
  EXPECT_EQ(stream.GetMosaicsPara(0, table, count, a, b, c), 1);
  EXPECT_EQ(count, kMarbixMaxMosaics);
  EXPECT_EQ(stream.SetMosaicsPara(0, nullptr, 0, 0, 0, 0), 1);
  EXPECT_EQ(stream.GetMosaicsPara(0, table, count, a, b, c), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(stream.SetMosaicsMode(0, 2), 1);
}

TEST_F(ProvidersTest, ZoomRectanglesAreTakenAndLogged) {
  CNetStream stream;
  RECT zoom{25, 25, 75, 75};
  EXPECT_EQ(stream.SetScalePara(3, &zoom, 1, 0, nullptr, nullptr), 1);
  EXPECT_EQ(stream.SetScalePara(3, nullptr, 1, 0, nullptr, nullptr), 0);
  EXPECT_NE(CallLogText().find("SetScalePara(stream channel=3 rect=25,25,75,75 a=1 b=0"),
            std::string::npos)
      << CallLogText();
}

TEST_F(ProvidersTest, TheCallLogHasTheClockTimeAndNeverThePassword) {
  DeviceScript refusing;
  refusing.failOpens = -1;
  ScriptDevice(kAddress, kPort, -1, refusing);
  const uint64_t start = winplat::Clock::NowMs();
  CNetStream stream;
  NetStreamInfo info;
  info.m_Channel = 2;
  device.m_Forward = 1;
  device.m_ForwardAddress = "10.9.9.9";
  device.m_ForwardPort = 7000;
  EXPECT_EQ(stream.OpenNetStream(&info, &device), 0);
  winplat::Clock::Advance(1500);
  stream.CloseNetStream();
  CPlayerFile player;
  CNetDevice netDevice(device);
  player.OpenPlayer(&info, 0, &netDevice);

  const std::vector<Call> log = CallLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].operation, "OpenNetStream");
  EXPECT_EQ(log[0].timeMs, start);
  EXPECT_EQ(log[0].object, static_cast<const void*>(&stream));
  for (const char* part : {"ip=10.1.1.7", "port=1112", "channel=2", "user=admin", "forward=1",
                           "forwardip=10.9.9.9", "forwardport=7000"}) {
    EXPECT_NE(log[0].arguments.find(part), std::string::npos) << part << " in " << log[0].arguments;
  }
  EXPECT_EQ(log[1].operation, "CloseNetStream");
  EXPECT_EQ(log[1].timeMs, start + 1500);
  EXPECT_EQ(log[2].operation, "OpenPlayer");
  EXPECT_EQ(CallLogText().find(kPassword), std::string::npos) << CallLogText();
}

TEST_F(ProvidersTest, NullArgumentsAreRefused) {
  CNetStream stream;
  NetStreamInfo info;
  EXPECT_EQ(stream.OpenNetStream(nullptr, &device), 0);
  EXPECT_EQ(stream.OpenNetStream(&info, nullptr), 0);
  EXPECT_EQ(stream.CapturePic(nullptr, 10, 0), 0);
  EXPECT_EQ(stream.CapturePic("x.png", 0, 0), 0);
  CPlayerFile player;
  EXPECT_EQ(player.OpenPlayer(nullptr, 0, nullptr), 0);
  EXPECT_EQ(player.OpenFile(nullptr, &info, 0), 0);
  EXPECT_EQ(player.OpenFile("", &info, 0), 0);
  EXPECT_EQ(player.OpenFile("a.mp4", nullptr, 0), 0);
  EXPECT_EQ(player.SetCurTime(nullptr), 0);
  EXPECT_EQ(player.GetCurTime(nullptr), 0);
  EXPECT_EQ(player.CapturePicByTime("a.png", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CallLog().size(), 11u);  // refused calls are logged too
}

TEST_F(ProvidersTest, ThePlayerFollowsItsTransportWhileOpen) {
  CPlayerFile player;
  EXPECT_EQ(player.Play(), 0);  // nothing open
  PlayerInfo picture;
  EXPECT_EQ(player.OpenFile("/records/a.mp4", &picture, 0), 1);
  struct Step {
    int (*call)(CPlayerFile&);
    int state;
  };
  const Step steps[] = {
      {[](CPlayerFile& p) { return p.Play(); }, 3},
      {[](CPlayerFile& p) { return p.Pause(1); }, 6},
      {[](CPlayerFile& p) { return p.Pause(0); }, 3},
      {[](CPlayerFile& p) { return p.SetNextFrame(); }, 6},
      {[](CPlayerFile& p) { return p.RPlay(); }, 3},
      {[](CPlayerFile& p) { return p.Stop(); }, 1},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(step.call(player), 1);
    EXPECT_EQ(player.GetPlayerState().m_Value[PlayerStateInfo::kState], step.state);
  }
  EXPECT_EQ(player.SetPlaySpeed(8), 1);
  EXPECT_EQ(player.GetPlaySpeed(), 8);
  EXPECT_EQ(player.ClosePlayer(), 1);
  EXPECT_EQ(player.Play(), 0);
}

TEST_F(ProvidersTest, ADevicePlayerStartsAtTheTimeOfItsRecord) {
  CPlayerFile player;
  CNetDevice netDevice(device);
  NetStreamInfo info;
  info.m_Time = "20240131235958";
  ASSERT_EQ(player.OpenPlayer(&info, 0, &netDevice), 1);
  SYSTEMTIME t{};
  EXPECT_EQ(player.GetCurTime(&t), 1);
  EXPECT_EQ(t.wYear * 10000 + t.wMonth * 100 + t.wDay, 20240131);
  EXPECT_EQ(t.wHour * 10000 + t.wMinute * 100 + t.wSecond, 235958);
  SYSTEMTIME seek{2024, 2, 0, 1, 8, 0, 0, 0};
  EXPECT_EQ(player.SetCurTime(&seek), 1);
  EXPECT_EQ(player.GetCurTime(&t), 1);
  EXPECT_EQ(t.wHour, 8);
}

// Copies of every library object: a provider of their own with the source's settings, so the
// two never delete one provider (ASan watches) and each keeps working without the other.
template <class T>
void CheckCopies() {
  auto source = std::make_unique<T>();
  source->SendProviderMessage(EProviderMsg_ConfigFolder, 0, 0, "/cfg/marbix\\");
  source->SendProviderMessage(EProviderMsg_VideoLevel, 3, 0, nullptr);
  T copy(*source);
  ASSERT_NE(copy.GetProvider(), nullptr);
  EXPECT_NE(copy.GetProvider(), source->GetProvider());
  EXPECT_STREQ(copy.GetMessageText(EProviderMsg_ConfigFolder), "/cfg/marbix\\");
  T assigned;
  CProviderBase* own = assigned.GetProvider();
  assigned = *source;
  EXPECT_EQ(assigned.GetProvider(), own);
  source.reset();
  int level = -1, a = 0, b = 0;
  EXPECT_EQ(copy.GetProviderMessage(EProviderMsg_VideoLevel, level, a, b), 1);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(assigned.GetProviderMessage(EProviderMsg_VideoLevel, level, a, b), 1);
  EXPECT_EQ(level, 3);
}

TEST_F(ProvidersTest, CopiesOfLibraryObjectsHaveProvidersOfTheirOwn) {
  CheckCopies<CNetStream>();
  CheckCopies<CNetStreamAsync>();
  CheckCopies<CPlayerFile>();
  CheckCopies<CNetDownload>();
}

}  // namespace
