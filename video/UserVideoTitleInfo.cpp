/*
 * Writes a stream's size, frame rate and bit rate as one line into the element "FrameInfo".
 * Figures arrive either as a key=value text, which is kept and drawn only while shown and started,
 * or as an integer record, which is formatted at once and not kept. Stopping or hiding puts back
 * the placeholder and drops the kept text.
 */
#include "video/UserVideoTitleInfo.h"

#include <climits>
#include <cstdlib>

#include "binding/ElementHelpers.h"
#include "binding/ElementText.h"
#include "platform/shareddata/StringSplit.h"
#include "platform/stream/MarbixTypes.h"

namespace {

// The leading decimal number of a text, as strtol reads it, kept inside int.
int LeadingInt(const CString& text) {
  long value = strtol(text.GetString(), nullptr, 10);
  // The clamps matter where long is wider than int; a plain cast could turn a huge rate into a
  // small or negative one.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Kbps above 1000 are shown in Mbps, divided in single precision as the device figures are.
void AppendMbps(CString* line, int kbps) {
  float mbps = static_cast<float>(kbps) / 1024.0f;
  line->AppendFormat("%.2f Mbps    ", static_cast<double>(mbps));
}

}  // namespace

CUserVideoTitleInfo::CUserVideoTitleInfo() = default;

CUserVideoTitleInfo::~CUserVideoTitleInfo() = default;

void CUserVideoTitleInfo::SetOwner(int owner) { m_Owner = owner; }

void CUserVideoTitleInfo::SetText(const char* text) {
  if (!text) return;
  // Kept even while hidden, so that the next Show can draw it.
  m_Text = text;
  if (m_Shown) RefreshFromText();
}

void CUserVideoTitleInfo::SetExtraText(const char*) {}

// Draws nothing itself: a text set earlier appears at the next SetText or Show.
void CUserVideoTitleInfo::Start() { m_Running = 1; }

void CUserVideoTitleInfo::Stop() {
  m_Running = 0;
  Clear();
}

void CUserVideoTitleInfo::Clear() {
  WriteLine("--");
  // Without this, showing the bar again would bring back old figures.
  m_Text.Empty();
}

void CUserVideoTitleInfo::Show(int on) {
  m_Shown = on;
  if (on == 0) {
    Clear();
  } else {
    RefreshFromText();
  }
  SetElementVisibility(this, on, 1);
}

void CUserVideoTitleInfo::SetFrameInfo(int type, const int* record) {
  // Neither the shown nor the running state is consulted here, and a later text refresh overwrites
  // this line.
  if (type != 1 || !record) return;
  WriteLine(FormatRecord(record));
}

int CUserVideoTitleInfo::CreateElement(IThemeElement* parent) {
  int result = CThemeControlUserBase::CreateElement(parent);
  Clear();
  return result;
}

int CUserVideoTitleInfo::DestroyElement() { return CThemeControlBase::DestroyElement(); }

int CUserVideoTitleInfo::OnEvent(IThemeEvent* event) { return CThemeControlBase::OnEvent(event); }

CString CUserVideoTitleInfo::FormatText(const char* text) {
  CStringSplit split;
  split.Init(text);
  CString width = split.GetRecordDataCString(0, "width");
  CString height = split.GetRecordDataCString(0, "height");
  CString frameRate = split.GetRecordDataCString(0, "framerate");
  CString frameLen = split.GetRecordDataCString(0, "framelen");

  CString line;
  if (!width.IsEmpty() && !height.IsEmpty())
    line.AppendFormat("   %s*%s     ", width.GetString(), height.GetString());
  line.AppendFormat("%s FPS     ", frameRate.IsEmpty() ? "-" : frameRate.GetString());
  if (frameLen.IsEmpty()) {
    line.AppendFormat("%s Kbps    ", "-");
  } else {
    int kbps = LeadingInt(frameLen);
    // "1000" stays "1000 Kbps", while "2048" becomes "2.00 Mbps".
    if (kbps > 1000) {
      AppendMbps(&line, kbps);
    } else {
      // The text is printed as received, so one without a leading number, read as 0 above, also
      // lands here unchanged.
      line.AppendFormat("%s Kbps    ", frameLen.GetString());
    }
  }
  return line;
}

// Negative figures count as unknown: such a frame rate is left out, such a bit rate shows "-", and
// 0 is printed. The record must reach the highest index read here, as no length is passed.
CString CUserVideoTitleInfo::FormatRecord(const int* record) {
  CString line;
  if (!record) return line;
  int width = record[NetStreamStatus::kWidth];
  int height = record[NetStreamStatus::kHeight];
  int frameRate = record[NetStreamStatus::kFrameRate];
  int bitRate = record[NetStreamStatus::kBitRate];
  if (width != 0 && height != 0) line.AppendFormat("   %d*%d     ", width, height);
  if (frameRate >= 0) line.AppendFormat("%d FPS     ", frameRate);
  if (bitRate < 0) {
    line.AppendFormat("%s Kbps    ", "-");
  } else if (bitRate > 1000) {
    AppendMbps(&line, bitRate);
  } else {
    line.AppendFormat("%d Kbps    ", bitRate);
  }
  return line;
}

void CUserVideoTitleInfo::RefreshFromText() {
  if (!m_Running) return;
  WriteLine(FormatText(m_Text.GetString()));
}

void CUserVideoTitleInfo::WriteLine(const CString& line) {
  SetThemeElementText(this, "FrameInfo", line);
  UpdateLayout();
}
