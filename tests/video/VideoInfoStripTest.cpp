// The information strip and the statistics record it reads: what it draws for a record (texts,
// colours, places from the text extents of the box font), the values it keeps between records,
// its double-buffered paint and its once-a-second repaint while shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/theme/ThemeManager.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/video/OverlayTestSupport.h"
#include "video/StatisticsRecord.h"
#include "video/WVideoInfoExCtrl.h"

namespace {

using winplat::test::DrawOp;

// ---- the record

TEST(StatisticsRecordTest, ReadsTheFiveKeysOfTheFirstRecord) {
  StatisticsRecord r =
      ParseStatisticsRecord("width=704,height=576,framerate=25,framelen=512,resolution=D1;width=1");
  EXPECT_EQ(r.m_Width, "704");
  EXPECT_EQ(r.m_Height, "576");
  EXPECT_EQ(r.m_FrameRate, "25");
  EXPECT_EQ(r.m_FrameLen, "512");
  EXPECT_EQ(r.m_Resolution, "D1");
}

TEST(StatisticsRecordTest, MissingKeysAndBadTextsGiveEmptyValues) {
  const char* texts[] = {nullptr, "",     ";;;",       ",,=,=x",
                         "width", "=704", "WIDTH=704", "x=1;width=704"};
  for (const char* text : texts) {
    StatisticsRecord r = ParseStatisticsRecord(text);
    EXPECT_TRUE(r.m_Width.IsEmpty() && r.m_Height.IsEmpty() && r.m_FrameRate.IsEmpty() &&
                r.m_FrameLen.IsEmpty() && r.m_Resolution.IsEmpty())
        << (text ? text : "null");
  }
}

TEST(StatisticsRecordTest, StripValuesKeepTheLastRatesAndAppendKbpsOnce) {
  struct Step {
    const char* record;
    const char* size;
    const char* resolution;
    const char* bitRate;
    const char* frameRate;
  };
  const Step steps[] = {
      {"framelen=,width=704", "", "", "", ""},  // no rate seen yet: no " kbps"
      {"width=704,height=576,framelen=512,framerate=25", "704 * 576", "", "512 kbps", "25"},
      {"width=640,height=480", "640 * 480", "", "512 kbps", "25"},
      {"height=480,resolution=CIF", "", "CIF", "512 kbps", "25"},
      {"framerate=12", "", "", "512 kbps", "12"},
  };
  CString lastBitRate, lastFrameRate;
  for (const Step& s : steps) {
    StatisticsStripValues v =
        MakeStripValues(ParseStatisticsRecord(s.record), lastBitRate, lastFrameRate);
    EXPECT_EQ(v.m_Size, s.size) << s.record;
    EXPECT_EQ(v.m_Resolution, s.resolution) << s.record;
    EXPECT_EQ(v.m_BitRate, s.bitRate) << s.record;
    EXPECT_EQ(v.m_FrameRate, s.frameRate) << s.record;
  }
  EXPECT_EQ(lastBitRate, "512") << "kept without the unit";
}

// ---- the strip window

struct Text {
  std::string text;
  int x;
  int y;
  COLORREF colour;
  bool operator==(const Text& o) const {
    return text == o.text && x == o.x && y == o.y && colour == o.colour;
  }
};

std::ostream& operator<<(std::ostream& out, const Text& t) {
  return out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ") colour " << std::hex
             << t.colour << std::dec;
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(100, 255, 100);

class InfoStrip : public OverlayFixture {
 protected:
  void SetUp() override {
    OverlayFixture::SetUp();
    ASSERT_TRUE(
        strip_.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 300, 40), &host_, 65535));
    Pump();
    ASSERT_TRUE(memory_.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap_.CreateCompatibleBitmap(&memory_, 300, 40));
    oldBitmap_ = memory_.SelectObject(&bitmap_);
  }
  void TearDown() override {
    memory_.SelectObject(oldBitmap_);
    memory_.DeleteDC();
    bitmap_.DeleteObject();
    strip_.DestroyWindow();
    OverlayFixture::TearDown();
  }

  // The texts DrawInfo draws on a fresh record of the memory DC.
  std::vector<Text> DrawnTexts() {
    winplat::test::ClearDrawOps(memory_);
    strip_.DrawInfo(&memory_);
    std::vector<Text> texts;
    for (const DrawOp& op : winplat::test::DrawOps(memory_))
      if (op.name == "TextOut") texts.push_back({op.text, op.rect.left, op.rect.top, op.textColor});
    return texts;
  }
  uint32_t Pixel(int x, int y) { return winplat::test::WindowPixel(strip_.GetSafeHwnd(), x, y); }

  CWVideoInfoExCtrl strip_;
  CDC memory_;
  CBitmap bitmap_;
  CBitmap* oldBitmap_ = nullptr;
};

// The box font of lfHeight -10 gives every one-byte character an advance of 5 pixels.
TEST_F(InfoStrip, DrawsTheFourItemsInTwoColumnsPlacedByTheirTextExtents) {
  strip_.SetInfoText("width=704,height=576,framelen=512,framerate=25");
  const std::vector<Text> expected = {
      {"Resolution", 20, 5, kWhite},  // column 1 labels at x = 20
      {"Resolution", 20, 20, kWhite},
      {"704 * 576", 75, 5, kGreen},  // 20 + 50 (the wider label) + 5
      {"", 75, 20, kGreen},          // no "resolution": an empty value, still drawn
      {"Rate", 130, 5, kWhite},      // 75 + 45 (the wider value) + 10
      {"Frame", 130, 20, kWhite},
      {"512 kbps", 160, 5, kGreen},  // 130 + 25 + 5
      {"25", 160, 20, kGreen},
  };
  EXPECT_EQ(DrawnTexts(), expected);
  for (const DrawOp& op : winplat::test::DrawOps(memory_)) {
    if (op.name != "TextOut") continue;
    EXPECT_EQ(op.fontFace, "Arial");
    EXPECT_EQ(op.fontHeight, -10);
    EXPECT_EQ(op.fontWeight, 400);
  }
}

TEST_F(InfoStrip, ColoursSetLaterAreUsedAtTheNextDraw) {
  strip_.SetInfoText("width=1,height=2");
  strip_.SetLabelColor(RGB(1, 2, 3));
  strip_.SetValueColor(RGB(4, 5, 6));
  std::vector<Text> texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0].colour, RGB(1, 2, 3));
  EXPECT_EQ(texts[2].colour, RGB(4, 5, 6));
}

TEST_F(InfoStrip, RecordsWithoutRatesShowTheLastOnesAndKbpsOnce) {
  strip_.SetInfoText("width=704,height=576,framelen=512,framerate=25");
  DrawnTexts();
  strip_.SetInfoText("width=640,height=480");
  for (int i = 0; i < 3; ++i) {
    std::vector<Text> texts = DrawnTexts();
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[2].text, "640 * 480");
    EXPECT_EQ(texts[6].text, "512 kbps");
    EXPECT_EQ(texts[7].text, "25");
  }
  strip_.ShowInfo();
  strip_.HideInfo();
  strip_.SetInfoText("width=704");
  std::vector<Text> texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[2].text, "") << "a width without a height gives no size";
  EXPECT_EQ(texts[6].text, "512 kbps") << "Show and Hide keep the last rates";
}

TEST_F(InfoStrip, TheLabelsComeFromTheThemeStrings) {
  ASSERT_TRUE(CThemeManager::GetThemeManger()->LoadThemeResources("InfoStrings.xaml"));
  strip_.SetInfoText("width=1,height=2");
  std::vector<Text> texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0].text, "Size");
  EXPECT_EQ(texts[1].text, "Res");
  EXPECT_EQ(texts[4].text, "码率");
  EXPECT_EQ(texts[5].text, "FPS");
  EXPECT_EQ(texts[2].x, 20 + 20 + 5) << "placed after the wider of the theme's labels";
}

TEST_F(InfoStrip, AnEmptyRecordDrawsOnlyTheBackground) {
  EXPECT_TRUE(DrawnTexts().empty());
  strip_.SetInfoText("width=704,height=576");
  strip_.ShowInfo();
  EXPECT_TRUE(DrawnTexts().empty()) << "Show empties the record";
}

TEST_F(InfoStrip, APaintIsOneBlitOfTheBorderAndTheBackground) {
  strip_.SetInfoText("width=704,height=576,framelen=512,framerate=25");
  winplat::test::ClearDrawOps(memory_);
  strip_.PaintTo(&memory_);
  std::vector<DrawOp> ops = winplat::test::DrawOps(memory_);
  ASSERT_EQ(ops.size(), 1u) << "nothing but the copy reaches the target";
  EXPECT_EQ(ops[0].name, "BitBlt");
  EXPECT_EQ(CRect(ops[0].rect), CRect(0, 0, 300, 40));
  EXPECT_EQ(ops[0].flags, DWORD(SRCCOPY));
  EXPECT_EQ(memory_.GetPixel(150, 0), RGB(100, 100, 100)) << "the border line";
  EXPECT_EQ(memory_.GetPixel(150, 1), RGB(40, 40, 40)) << "the background";
  EXPECT_EQ(memory_.GetPixel(299, 39), RGB(40, 40, 40));
  EXPECT_EQ(memory_.GetPixel(20, 5), kWhite) << "the first label's box glyph";
}

TEST_F(InfoStrip, ManyPaintsLeaveTheGdiObjectCountUnchanged) {
  strip_.SetInfoText("width=704,height=576,framelen=512,framerate=25");
  strip_.ShowInfo();
  strip_.SetInfoText("width=704,height=576,framelen=512,framerate=25");
  strip_.PaintTo(&memory_);
  Pump();
  const int objects = winplat::test::LiveGdiObjectCount();
  const int dcs = winplat::test::LiveDcCount();
  for (int i = 0; i < 200; ++i) {
    strip_.PaintTo(&memory_);
    winplat::Clock::Advance(1000);
    Pump();
  }
  EXPECT_EQ(winplat::test::LiveGdiObjectCount(), objects);
  EXPECT_EQ(winplat::test::LiveDcCount(), dcs);
}

TEST_F(InfoStrip, TheTimerRepaintsEverySecondOnlyWhileShown) {
  const HWND hwnd = strip_.GetSafeHwnd();
  EXPECT_EQ(winplat::test::TimerPeriod(hwnd, TIMER_INFO_REPAINT), 1000) << "set at creation";
  winplat::Clock::Advance(1000);
  EXPECT_FALSE(winplat::test::HasUpdate(hwnd)) << "not shown: no repaint";
  EXPECT_EQ(winplat::test::TimerPeriod(hwnd, TIMER_INFO_REPAINT), 1000) << "set again";

  strip_.ShowInfo();
  Pump();
  strip_.SetInfoText("width=704,height=576,framelen=512,framerate=25");
  EXPECT_FALSE(winplat::test::HasUpdate(hwnd)) << "a record is not drawn at once";
  EXPECT_EQ(Pixel(20, 5), 0x282828u);
  winplat::Clock::Advance(999);
  EXPECT_FALSE(winplat::test::HasUpdate(hwnd));
  winplat::Clock::Advance(1);
  EXPECT_TRUE(winplat::test::HasUpdate(hwnd));
  Pump();
  EXPECT_EQ(Pixel(20, 5), 0xFFFFFFu) << "the next tick draws the record";
  EXPECT_EQ(Pixel(150, 0), 0x646464u);

  strip_.HideInfo();
  Pump();
  EXPECT_EQ(Pixel(20, 5), 0x282828u) << "Hide repaints once, without the record";
  strip_.SetInfoText("width=704,height=576");
  winplat::Clock::Advance(3000);
  EXPECT_FALSE(winplat::test::HasUpdate(hwnd)) << "hidden again: no periodic repaint";
}

TEST_F(InfoStrip, EraseReportsTheBackgroundAsErased) {
  CDC* dc = strip_.GetDC();
  ASSERT_NE(dc, nullptr);
  winplat::test::ClearDrawOps(*dc);
  EXPECT_EQ(strip_.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0), 1);
  EXPECT_TRUE(winplat::test::DrawOps(*dc).empty());
  strip_.ReleaseDC(dc);
}

}  // namespace
