// The title-information line: figures from a statistics text or a status record, and when each
// of them reaches "FrameInfo".
#include <gtest/gtest.h>

#include "tests/video/VideoWindowTestSupport.h"
#include "video/UserVideoTitleInfo.h"

namespace vwtest {
namespace {

class TitleInfoTest : public VideoWindowFixture {
 protected:
  void SetUp() override {
    VideoWindowFixture::SetUp();
    IDVRObject* object = CreateDVRObject("UserVideoTitleInfo", nullptr, 0);
    m_Line.reset(object ? dynamic_cast<CUserVideoTitleInfo*>(object) : nullptr);
    ASSERT_TRUE(m_Line);
    ASSERT_EQ(m_Line->CreateFromResource(m_Host.get(), "UserControl_UserVideoTitleInfo.xaml"), 1);
  }
  void TearDown() override {
    m_Line->DestroyElement();
    m_Line.reset();
    VideoWindowFixture::TearDown();
  }
  std::string Shown() {
    auto* block = dynamic_cast<IThemeEleTextBlock*>(m_Line->FindElement("FrameInfo"));
    return block ? block->GetText().GetString() : "<missing>";
  }

  Owned<CUserVideoTitleInfo> m_Line;
};

struct TextCase {
  const char* label;
  const char* text;
  const char* line;
};

TEST_F(TitleInfoTest, StatisticsTextGivesSizeFrameRateAndBitRate) {
  const TextCase cases[] = {
      {"Mbps above 1000 kbps", "width=1280,height=720,framerate=25,framelen=2048",
       "   1280*720     25 FPS     2.00 Mbps    "},
      {"Kbps as given up to 1000", "width=1280,height=720,framerate=25,framelen=800",
       "   1280*720     25 FPS     800 Kbps    "},
      {"1000 is not above 1000", "width=704,height=576,framerate=30,framelen=1000",
       "   704*576     30 FPS     1000 Kbps    "},
      {"1001 divides in single precision", "width=704,height=576,framerate=30,framelen=1001",
       "   704*576     30 FPS     0.98 Mbps    "},
      {"leading digits decide", "width=704,height=576,framerate=30,framelen=1536kb",
       "   704*576     30 FPS     1.50 Mbps    "},
      {"no number is shown as given", "width=704,height=576,framerate=30,framelen=n/a",
       "   704*576     30 FPS     n/a Kbps    "},
      {"empty framelen",
       "width=1280,height=720,framerate=25,framelen=", "   1280*720     25 FPS     - Kbps    "},
      {"missing framelen", "width=1280,height=720,framerate=25",
       "   1280*720     25 FPS     - Kbps    "},
      {"missing frame rate", "width=352,height=288,framelen=256",
       "   352*288     - FPS     256 Kbps    "},
      {"no size without both sides", "width=352,framerate=12,framelen=256",
       "12 FPS     256 Kbps    "},
      {"nothing at all", "", "- FPS     - Kbps    "},
  };
  m_Line->Start();
  m_Line->Show(1);
  for (const TextCase& c : cases) {
    m_Line->SetText(c.text);
    EXPECT_EQ(Shown(), c.line) << c.label;
  }
}

struct RecordCase {
  const char* label;
  int bitRate, frameRate, width, height;
  const char* line;
};

TEST_F(TitleInfoTest, StatusRecordGivesSizeFrameRateAndBitRateWhateverTheState) {
  const RecordCase cases[] = {
      {"all parts", 512, 25, 704, 576, "   704*576     25 FPS     512 Kbps    "},
      {"Mbps above 1000", 2048, 25, 1280, 720, "   1280*720     25 FPS     2.00 Mbps    "},
      {"1000 stays Kbps", 1000, 25, 1280, 720, "   1280*720     25 FPS     1000 Kbps    "},
      {"width 0 leaves out the size", 512, 25, 0, 576, "25 FPS     512 Kbps    "},
      {"frame rate -1 leaves out the frames", 512, -1, 704, 576, "   704*576     512 Kbps    "},
      {"frame rate 0 is shown", 512, 0, 704, 576, "   704*576     0 FPS     512 Kbps    "},
      {"negative bit rate", -1, 25, 704, 576, "   704*576     25 FPS     - Kbps    "},
  };
  // Neither started nor shown: records are shown whenever they arrive.
  for (const RecordCase& c : cases) {
    NetStreamStatus status;
    status.m_Value[NetStreamStatus::kBitRate] = c.bitRate;
    status.m_Value[NetStreamStatus::kFrameRate] = c.frameRate;
    status.m_Value[NetStreamStatus::kWidth] = c.width;
    status.m_Value[NetStreamStatus::kHeight] = c.height;
    m_Line->SetFrameInfo(1, status.m_Value);
    EXPECT_EQ(Shown(), c.line) << c.label;
  }
  m_Line->SetFrameInfo(2, nullptr);
  m_Line->SetFrameInfo(1, nullptr);
  EXPECT_EQ(Shown(), "   704*576     25 FPS     - Kbps    ")
      << "other types and null change nothing";
}

// Each case starts from a stopped, hidden line: Start or not, Show(first), the text, then an
// optional last step.
TEST_F(TitleInfoTest, TextFiguresNeedTheLineRunningAndShown) {
  enum Last { kNone, kShow1, kShow0, kStop, kNullText };
  struct Case {
    const char* label;
    bool start;
    int first;
    Last last;
    const char* line;
    int visibility;
  };
  const char* text = "width=704,height=576,framerate=25,framelen=512";
  const char* figures = "   704*576     25 FPS     512 Kbps    ";
  const Case cases[] = {
      {"running and shown", true, 1, kNone, figures, Visibility_Visible},
      {"before Start", false, 1, kNone, "--", Visibility_Visible},
      {"not shown: only kept", true, 0, kNone, "--", Visibility_Collapsed},
      {"a later Show(1) displays the kept text", true, 0, kShow1, figures, Visibility_Visible},
      {"after Show(0)", true, 1, kShow0, "--", Visibility_Collapsed},
      {"after Stop", true, 1, kStop, "--", Visibility_Visible},
      {"a null text is ignored", true, 1, kNullText, figures, Visibility_Visible},
  };
  EXPECT_EQ(Shown(), "--") << "cleared at creation";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    m_Line->Stop();
    m_Line->Show(0);
    if (c.start) m_Line->Start();
    m_Line->Show(c.first);
    m_Line->SetText(text);
    if (c.last == kShow1) m_Line->Show(1);
    if (c.last == kShow0) m_Line->Show(0);
    if (c.last == kStop) m_Line->Stop();
    if (c.last == kNullText) m_Line->SetText(nullptr);
    EXPECT_EQ(Shown(), c.line);
    EXPECT_EQ(m_Line->GetVisibility(), c.visibility);
  }
  // Show(0) dropped the kept text: showing again shows no figures.
  m_Line->Start();
  m_Line->Show(1);
  m_Line->SetText(text);
  m_Line->Show(0);
  m_Line->Show(1);
  EXPECT_EQ(Shown(), "- FPS     - Kbps    ");
}

}  // namespace
}  // namespace vwtest
