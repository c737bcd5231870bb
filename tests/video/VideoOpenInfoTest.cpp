#include <gtest/gtest.h>

#include <cstring>

#include "video/VideoOpenInfo.h"

namespace {

// A record as it would come from a save file: bytes at the documented offsets.
TEST(VideoOpenInfo, ReadsFieldsFromTheirByteOffsets) {
  unsigned char bytes[700] = {};
  memcpy(bytes + 0, "DVR-7", 5);
  memcpy(bytes + 128, "10.0.0.7", 8);
  memcpy(bytes + 256, "Gate", 4);
  const unsigned char channel[4] = {3, 0, 0, 0};
  memcpy(bytes + 512, channel, 4);
  const unsigned char devType[4] = {0x34, 0x12, 0x02, 0x00};  // 0x00021234, little-endian
  memcpy(bytes + 556, devType, 4);
  memcpy(bytes + 520, "relay.example", 13);
  const unsigned char streamType[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  memcpy(bytes + 692, streamType, 4);

  VideoOpenInfo info;
  memcpy(&info, bytes, sizeof(info));
  EXPECT_EQ(info.GetDevice(), "DVR-7");
  EXPECT_EQ(info.GetAddress(), "10.0.0.7");
  EXPECT_EQ(info.GetName(), "Gate");
  EXPECT_EQ(info.GetServer(), "relay.example");
  EXPECT_EQ(info.nChannel, 3);
  EXPECT_EQ(info.nDevType, 0x1234);
  EXPECT_EQ(info.GetDevTypeWord(), 0x00021234u);
  EXPECT_EQ(info.nStreamType, -1);
}

TEST(VideoOpenInfo, ReadersStopAtTheFieldEndWithoutATerminator) {
  VideoOpenInfo info;
  memset(&info, 'A', sizeof(info));  // no field holds a NUL
  EXPECT_EQ(info.GetAddress().GetLength(), 128);
  EXPECT_EQ(info.GetServer().GetLength(), 32);
  EXPECT_EQ(info.GetUser().GetLength(), 64);
  EXPECT_EQ(info.GetPassword().GetLength(), 68);
}

TEST(VideoOpenInfo, SetTextCutsToFitAndKeepsATerminator) {
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szServer, "a-forwarding-server-name-longer-than-32-bytes");
  EXPECT_EQ(info.GetServer(), "a-forwarding-server-name-longer");
  EXPECT_EQ(info.szServer[31], '\0');
  VideoOpenInfo::SetText(info.szServer, nullptr);
  EXPECT_TRUE(info.GetServer().IsEmpty());
}

TEST(VideoOpenInfo, IsFilledNeedsTheFirstTextAndTheAddress) {
  struct Case {
    const char* device;
    const char* address;
    bool filled;
  };
  const Case cases[] = {
      {"", "", false}, {"DVR", "", false}, {"", "10.0.0.1", false}, {"DVR", "10.0.0.1", true}};
  for (const Case& c : cases) {
    VideoOpenInfo info = {};
    VideoOpenInfo::SetText(info.szDevice, c.device);
    VideoOpenInfo::SetText(info.szAddress, c.address);
    EXPECT_EQ(info.IsFilled(), c.filled) << c.device << " / " << c.address;
  }
}

}  // namespace
