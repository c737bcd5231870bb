// The telemetry overlay: what it draws for a record, when it takes texts, its window's life, and
// hostile texts on a live bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/IDVRClassObjectImp.h"
#include "platform/shareddata/FUnitChange.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/WindowTestHooks.h"
#include "video/VideoWindowInfoOro.h"

namespace {

// The class as the module registers it, so that resource files of this program can name it.
IDVRClassObjectImp<CVideoWindowInfoOro> g_VideoWindowInfoOro("VideoWindowInfoOro",
                                                             "IVideoWindowInfo");

using winplat::test::DrawOp;

constexpr char kFullText[] =
    R"({"PARAM":{"ACCEL":"0.1,-0.2,1.0","GPSX":"113.5","GPSY":"-22.25","Htr":"0","Ign":"1",)"
    R"("SENSOR":"DOOR:1,SEAT:0","SPEED":"60:KM/H","SYSTEM TEMP":"25C",)"
    R"("SYSTEM VOLTAGE":"12.6V"}})";

constexpr int kBarWidth = 800;
constexpr int kBarHeight = 40;

std::vector<DrawOp> OpsNamed(const std::vector<DrawOp>& ops, const char* name) {
  std::vector<DrawOp> out;
  std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
               [&](const DrawOp& op) { return op.name == name; });
  return out;
}

class VideoWindowInfoOroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winplat::Clock::UseManual(true);
    winplat::test::UseBoxFontOnly(true);
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(TELEMETRY_TEST_RESOURCES);
    CFUnitChange::SetTempUnit(0);
    CFUnitChange::SetSpeedUnit(0);
    ASSERT_TRUE(host_.CreateEx(0, AfxRegisterWndClass(0), "video window", WS_POPUP | WS_VISIBLE, 0,
                               0, kBarWidth, kBarHeight, nullptr, nullptr));
    bar_ = new CVideoWindowInfoOro();
    bar_->SetRenderWnd(&host_);
    ASSERT_EQ(bar_->CreateElement(nullptr), 1);
    bar_->Arrange(CRect(0, 0, kBarWidth, kBarHeight));
    winplat::test::PumpMessages();
  }

  void TearDown() override {
    bar_->DestroyElement();
    bar_->Release();
    winplat::test::ResetWindowSystem();
    winplat::test::UseBoxFontOnly(false);
    winplat::Clock::UseManual(false);
  }

  // What DrawTelemetry draws, into a memory DC of the bar's size.
  std::vector<DrawOp> Draw() {
    CDC memory;
    EXPECT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&memory, kBarWidth, kBarHeight));
    CBitmap* old = memory.SelectObject(&bitmap);
    bar_->DrawTelemetry(&memory);
    std::vector<DrawOp> ops = winplat::test::DrawOps(memory.GetSafeHdc());
    memory.SelectObject(old);
    return ops;
  }

  // Fills the host's surface where the bar is, so that a paint that draws nothing shows.
  void FillHost(COLORREF color) {
    CDC* dc = host_.GetDC();
    dc->FillSolidRect(0, 0, kBarWidth, kBarHeight, color);
    host_.ReleaseDC(dc);
  }

  uint32_t Pixel(int x, int y) { return winplat::test::WindowPixel(bar_->GetSafeHwnd(), x, y); }

  CWnd host_;
  CVideoWindowInfoOro* bar_ = nullptr;
};

// Ten boxes of h = 20 by w = 32 in two rows of five, column by column, then the seven pairs in
// columns of two, each pair's label 15 pixels into its column and its value 25 pixels after the
// label, each column starting after the longer value of the one before.
TEST_F(VideoWindowInfoOroTest, AFullRecordIsDrawnAsLaidOut) {
  bar_->Show();
  bar_->SetJsonInfo(kFullText);
  std::vector<DrawOp> ops = Draw();

  struct Cell {
    const char* name;
    bool active;
  } cells[kTelemetrySensorCells] = {{"DOOR", true}, {"SEAT", false}, {"IGN", true}};
  std::vector<DrawOp> fills = OpsNamed(ops, "FillSolidRect");
  std::vector<DrawOp> frames = OpsNamed(ops, "Draw3dRect");
  std::vector<DrawOp> names = OpsNamed(ops, "DrawText");
  ASSERT_EQ(fills.size(), 10u);
  ASSERT_EQ(frames.size(), 10u);
  ASSERT_EQ(names.size(), 10u);
  for (int i = 0; i < kTelemetrySensorCells; ++i) {
    CRect cell(i / 2 * 32, i % 2 * 20, i / 2 * 32 + 32, i % 2 * 20 + 20);
    const Cell& c = cells[i];
    EXPECT_EQ(CRect(fills[i].rect), cell) << i;
    EXPECT_EQ(fills[i].color, c.active ? CVideoWindowInfoOro::kActiveSensorBoxColor
                                       : CVideoWindowInfoOro::kIdleSensorBoxColor)
        << i;
    EXPECT_EQ(CRect(frames[i].rect), cell) << i;
    EXPECT_EQ(frames[i].color, RGB(200, 200, 200)) << i;
    EXPECT_EQ(frames[i].color2, RGB(100, 100, 100)) << i;
    EXPECT_EQ(names[i].text, c.name ? c.name : "") << i;
    EXPECT_EQ(CRect(names[i].rect), cell) << i;
    EXPECT_EQ(names[i].flags, static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE)) << i;
    EXPECT_EQ(names[i].textColor, c.active ? CVideoWindowInfoOro::kActiveSensorTextColor
                                           : CVideoWindowInfoOro::kLabelColor)
        << i;
  }

  struct Pair {
    const char* label;
    const char* value;
  } pairs[kTelemetryPairCount] = {
      {"Acc", "X: 0.1 Y: -0.2 Z: 1.0 (g)"},
      {"GPS", "LON:113 30'0.00\"  E   LAT:22 15'0.00\"  S"},
      {"Sys_Temp", "25.00°C"},
      {"Sys_Speed", "60.00 km/h"},
      {"Sys_Vol", "12.6V"},
      {"Ign", "ON"},
      {"Htr", "OFF"},
  };
  std::vector<DrawOp> texts = OpsNamed(ops, "TextOut");
  ASSERT_EQ(texts.size(), 2u * kTelemetryPairCount);
  // The box font: 12 pixels high, 6 wide per one-byte character.
  auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 6; };
  int columnX = 5 * 32, firstRowEnd = 0;
  for (int i = 0; i < kTelemetryPairCount; ++i) {
    const DrawOp& label = texts[2 * i];
    const DrawOp& value = texts[2 * i + 1];
    int top = i % 2 == 0 ? 0 : 20;
    SCOPED_TRACE(pairs[i].label);
    EXPECT_EQ(label.text, pairs[i].label);
    EXPECT_EQ(value.text, pairs[i].value);
    EXPECT_EQ(label.textColor, CVideoWindowInfoOro::kLabelColor);
    EXPECT_EQ(value.textColor, CVideoWindowInfoOro::kValueColor);
    EXPECT_EQ(label.rect.left, columnX + 15);
    EXPECT_EQ(label.rect.top, top + (20 - 12) / 2);
    int valueX = columnX + width(pairs[i].label) + 25;
    EXPECT_EQ(value.rect.left, valueX);
    EXPECT_EQ(value.rect.top, label.rect.top);
    int end = valueX + width(pairs[i].value);
    if (top == 0) {
      firstRowEnd = end;
    } else {
      columnX = std::max(firstRowEnd, end);
    }
  }
}

TEST_F(VideoWindowInfoOroTest, InvalidValuesAreDrawnGrey) {
  bar_->Show();
  bar_->SetJsonInfo(kFullText);
  bar_->SetJsonInfo(R"({"PARAM":{"Ign":"2","Htr":"0"}})");
  std::vector<DrawOp> texts = OpsNamed(Draw(), "TextOut");
  ASSERT_EQ(texts.size(), 2u * kTelemetryPairCount);
  const char* expected[kTelemetryPairCount] = {"INVALID", nullptr,   nullptr, nullptr,
                                               nullptr,   "INVALID", "OFF"};
  for (int i = 0; i < kTelemetryPairCount; ++i) {
    const DrawOp& value = texts[2 * i + 1];
    bool invalid = value.text == "INVALID";
    EXPECT_EQ(value.textColor,
              invalid ? CVideoWindowInfoOro::kInvalidValueColor : CVideoWindowInfoOro::kValueColor)
        << value.text;
    if (expected[i]) {
      EXPECT_EQ(value.text, expected[i]) << i;
    }
  }
  // The ignition item of the sensor grid follows the new ignition.
  EXPECT_EQ(bar_->GetTelemetryRecord().m_SensorText, "DOOR:1,SEAT:0,IGN:2");
}

TEST_F(VideoWindowInfoOroTest, ShowAndHideStartFromAnEmptyRecordAndMoveTheWindow) {
  bar_->SetJsonInfo(kFullText);
  EXPECT_EQ(bar_->GetTelemetryRecord().m_Longitude, "") << "taken while hidden";

  bar_->Show();
  EXPECT_TRUE(bar_->IsWindowVisible());
  std::vector<DrawOp> texts = OpsNamed(Draw(), "TextOut");
  ASSERT_EQ(texts.size(), 2u * kTelemetryPairCount);
  for (int i = 0; i < kTelemetryPairCount; ++i) EXPECT_EQ(texts[2 * i + 1].text, "INVALID");
  for (const DrawOp& name : OpsNamed(Draw(), "DrawText")) EXPECT_EQ(name.text, "");

  bar_->SetJsonInfo(kFullText);
  bar_->SetInfo("width=704,height=576");
  EXPECT_EQ(bar_->GetTelemetryRecord().m_Longitude, "113.5");
  bar_->Hide();
  EXPECT_FALSE(bar_->IsWindowVisible());
  EXPECT_EQ(bar_->GetTelemetryRecord().m_Longitude, "");
  bar_->SetJsonInfo(kFullText);
  EXPECT_EQ(bar_->GetTelemetryRecord().m_Longitude, "");
  bar_->Show();
  EXPECT_EQ(bar_->GetTelemetryRecord().m_SensorText, "");
}

TEST_F(VideoWindowInfoOroTest, APaintShowsTheBarOnlyWhileShown) {
  constexpr COLORREF kMagenta = RGB(255, 0, 255);
  FillHost(kMagenta);
  bar_->Invalidate(TRUE);
  winplat::test::PumpMessages();
  EXPECT_EQ(Pixel(2, 2), 0xFF00FFu) << "nothing is drawn before Show";
  EXPECT_EQ(Pixel(kBarWidth - 2, kBarHeight - 2), 0xFF00FFu);

  bar_->Show();
  bar_->SetJsonInfo(kFullText);
  winplat::test::PumpMessages();
  EXPECT_FALSE(winplat::test::HasUpdate(bar_->GetSafeHwnd()));
  EXPECT_EQ(Pixel(2, 2), 0xAC3E19u) << "active box";
  EXPECT_EQ(Pixel(2, 22), 0x5F9F14u) << "idle box";
  EXPECT_EQ(Pixel(0, 0), 0xC8C8C8u) << "light frame edge";
  EXPECT_EQ(Pixel(31, 19), 0x646464u) << "dark frame edge";
  EXPECT_EQ(Pixel(kBarWidth - 2, kBarHeight - 2), 0x000000u) << "background";
}

TEST_F(VideoWindowInfoOroTest, HostileTextsOnALiveBarDoNotCrash) {
  bar_->Show();
  bar_->SetJsonInfo(kFullText);
  const std::string texts[] = {
      std::string(5000, '['),
      R"({"PARAM":[1]})",
      R"({"PARAM":{"ACCEL":1,"GPSX":113.5,"Ign":{},"SENSOR":[1,2],"SYSTEM TEMP":-1}})",
      R"({"PARAM":{"GPSX":"1e400","GPSY":"nan","SPEED":"1e400:KM/H","SYSTEM TEMP":"nanC"}})",
      "\xFF\xFE{\"PARAM\"",
  };
  for (const std::string& text : texts) {
    bar_->SetJsonInfo(text.c_str());
    winplat::test::PumpMessages();
    EXPECT_EQ(bar_->GetTelemetryRecord().m_Acceleration, "INVALID") << text.substr(0, 40);
  }
  std::vector<DrawOp> texts2 = OpsNamed(Draw(), "TextOut");
  ASSERT_EQ(texts2.size(), 2u * kTelemetryPairCount);
  EXPECT_EQ(texts2[3].text, "LON:INVALID   LAT:INVALID");
  EXPECT_EQ(texts2[5].text, "INVALID");
  EXPECT_EQ(texts2[7].text, "INVALID");
  bar_->SetJsonInfo(nullptr);
}

TEST_F(VideoWindowInfoOroTest, TheElementOwnsTheWindowFromCreateToDestroy) {
  HWND hwnd = bar_->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(::GetParent(hwnd), host_.GetSafeHwnd());
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)), 0x50000100u);
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(hwnd, GWL_EXSTYLE)) & WS_EX_NOACTIVATE,
            static_cast<DWORD>(WS_EX_NOACTIVATE));
  EXPECT_EQ(bar_->GetDlgCtrlID(), 0);
  EXPECT_TRUE(bar_->GetStateFlag3());

  bar_->Arrange(CRect(10, 5, 410, 35));
  CRect placed;
  bar_->GetWindowRect(&placed);
  host_.ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(10, 5, 410, 35));
  EXPECT_EQ(bar_->GetLayoutRect(), CRect(10, 5, 410, 35));

  // The element's visibility leaves the window to Show and Hide.
  bar_->SetVisibility(Visibility_Hidden);
  EXPECT_TRUE(bar_->IsWindowVisible());

  EXPECT_EQ(bar_->DestroyElement(), 1);
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(bar_->DestroyElement(), 0);
  bar_->Show();
  bar_->SetJsonInfo(kFullText);
  EXPECT_EQ(bar_->GetTelemetryRecord().m_Longitude, "113.5") << "the record works windowless";
}

TEST_F(VideoWindowInfoOroTest, DestroyElementBeforeCreateDoesNothing) {
  CVideoWindowInfoOro* fresh = new CVideoWindowInfoOro();
  EXPECT_EQ(fresh->DestroyElement(), 0);
  fresh->Release();
}

class RecordingHandler : public IThemeEventHander {
 public:
  int OnEvent(IThemeEvent*) override {
    ++count;
    return 0;
  }
  int count = 0;
};

TEST_F(VideoWindowInfoOroTest, ClicksOnTheBarRaiseNoThemeEvents) {
  RecordingHandler handler;
  bar_->AddHander(&handler);
  bar_->Show();
  winplat::test::Click(winplat::test::MouseButton::Left, {100, 10});
  winplat::test::Click(winplat::test::MouseButton::Right, {100, 10});
  winplat::test::DoubleClick(winplat::test::MouseButton::Left, {100, 10});
  winplat::test::PumpMessages();
  EXPECT_EQ(handler.count, 0);
  bar_->RemoveHander(&handler);
}

TEST_F(VideoWindowInfoOroTest, AResourceFileNamingTheClassGetsTheTelemetryBar) {
  IThemeElement* root =
      CThemeManager::GetThemeManger()->InstanceElement("TelemetryBar.xaml", nullptr);
  ASSERT_NE(root, nullptr) << CThemeManager::GetThemeManger()->GetLastErrorText().GetString();
  auto* info = dynamic_cast<IVideoWindowInfo*>(root->FindElement("InfoBar"));
  EXPECT_NE(dynamic_cast<CVideoWindowInfoOro*>(info), nullptr);
  if (auto* object = dynamic_cast<IDVRObject*>(root)) object->Release();
}

}  // namespace
