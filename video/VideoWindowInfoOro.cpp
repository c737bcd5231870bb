/*
 * Paints a vehicle telemetry bar from one record. SetJsonInfo refills the record and invalidates
 * the window, and OnPaint then draws the whole picture off screen. The drawing methods share a
 * layout cursor (m_nLayoutX, m_nLayoutTop, m_nFirstRowEnd): the sensor grid moves it first and the
 * pairs continue from there, so their order matters. Show and Hide gate both reading and painting
 * through m_bShown.
 */
#include "video/VideoWindowInfoOro.h"

#include <algorithm>
#include <cstdint>

#include "binding/ElementText.h"
#include "platform/theme/ThemeManager.h"

BEGIN_MESSAGE_MAP(CVideoWindowInfoOro, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kBarStyle = 0x50000100;  // WS_CHILD | WS_VISIBLE | 0x100
constexpr int kSensorRows = 2;

}  // namespace

CVideoWindowInfoOro::CVideoWindowInfoOro() { CThemeElementBase::SetElementWnd(this); }

CVideoWindowInfoOro::~CVideoWindowInfoOro() {
  // Destroyed here, while this class's handlers still stand, rather than by CWnd's destructor.
  if (m_hWnd) CStatic::DestroyWindow();
}

void CVideoWindowInfoOro::Show() {
  m_Record.Empty();
  m_bShown = 1;
  if (m_hWnd) ShowWindow(SW_SHOW);
}

void CVideoWindowInfoOro::Hide() {
  m_Record.Empty();
  m_bShown = 0;
  if (m_hWnd) ShowWindow(SW_HIDE);
}

void CVideoWindowInfoOro::SetInfo(const char*) {}

void CVideoWindowInfoOro::SetJsonInfo(const char* text) {
  if (!text || !m_bShown) return;
  ReadTelemetryText(text, &m_Record);
  // Only marks the window for repainting; the drawing happens later in OnPaint.
  if (m_hWnd) Invalidate(TRUE);
}

void CVideoWindowInfoOro::SetInfoOption(int, int) {}

int CVideoWindowInfoOro::CreateElement(IThemeElement* parent) {
  int result = CThemeControlContentBase::CreateElement(parent);
  // A second CreateElement keeps the window it has.
  if (!m_hWnd) {
    // The window starts empty and gets its size from Arrange. Its class has no background brush,
    // so OnPaint has to fill the whole client area.
    CStatic::CreateEx(WS_EX_NOACTIVATE, AfxRegisterWndClass(0), "", kBarStyle, CRect(0, 0, 0, 0),
                      CThemeElementBase::GetParentWnd(), 0);
  }
  // The old font is released first so that a repeated CreateElement can attach a new one to the
  // same object.
  m_Font.DeleteObject();
  if (LOGFONT* themeFont = CThemeResourceMgr::GetThemeResourceMgr()->GetDefaultFont(0))
    m_Font.CreateFontIndirect(themeFont);
  // Without this flag DestroyElement would return early and leave the window standing.
  SetStateFlag3(true);
  return result;
}

int CVideoWindowInfoOro::DestroyElement() {
  if (!GetStateFlag3()) return 0;
  // Cleared, so that a second DestroyElement does nothing, as one before CreateElement.
  SetStateFlag3(false);
  if (m_hWnd) CStatic::DestroyWindow();
  return CThemeControlBase::DestroyElement();
}

void CVideoWindowInfoOro::Arrange(CRect rect) {
  SetLayoutRect(rect);
  CThemeControlBase::Arrange(rect);
}

void CVideoWindowInfoOro::SetVisibility(VisibilityType visibility) {
  CThemeElementBase::SetVisibility(visibility);
}

void CVideoWindowInfoOro::OnPaint() {
  // Constructed before the m_bShown test because it validates the update region; returning without
  // it would make Windows send WM_PAINT again and again.
  CPaintDC dc(this);
  if (!m_bShown) return;
  CRect client;
  GetClientRect(&client);
  CDC memory;
  if (!memory.CreateCompatibleDC(nullptr)) return;
  CBitmap bitmap;
  // Made compatible with the paint DC: a new memory DC holds a monochrome bitmap, and one matching
  // it would lose the colours.
  if (!bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) return;
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  memory.SetBkMode(TRANSPARENT);
  memory.FillSolidRect(&client, m_crBackground);
  DrawTelemetry(&memory);
  dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  // The bitmap is destroyed before the memory DC, and GDI cannot delete a bitmap that is still
  // selected.
  memory.SelectObject(oldBitmap);
}

// Sets text colours but not the background mode, so the caller chooses transparent text
// beforehand, as OnPaint does.
void CVideoWindowInfoOro::DrawTelemetry(CDC* dc) {
  if (!dc || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int half = client.Height() / 2;
  // The cursor survives between paints; without the reset each picture would start where the last
  // one ended.
  ResetTelemetryLayout();
  DrawSensorGrid(dc, half);
  const CString labels[kTelemetryPairCount] = {
      GetThemeString("Sys_Acc", ""),
      GetThemeString("Sys_Gps", ""),
      GetThemeString("Sys_Temp", ""),
      GetThemeString("Sys_Speed", ""),
      GetThemeString("Sys_Vol", ""),
      CString("Ign"),
      CString("Htr"),
  };
  // The label order must match the pair numbers TelemetryValueText takes. With seven pairs the
  // last one stands alone in the top row.
  for (int pair = 0; pair < kTelemetryPairCount; ++pair)
    DrawTelemetryPair(dc, labels[pair], TelemetryValueText(m_Record, pair), half);
}

void CVideoWindowInfoOro::ResetTelemetryLayout() {
  m_nLayoutX = 0;
  m_nLayoutTop = 0;
  m_nFirstRowEnd = 0;
}

CFont* CVideoWindowInfoOro::SelectBarFont(CDC* dc) {
  // With no font the DC's current one is used, and the null result tells callers there is nothing
  // to restore.
  return m_Font.GetSafeHandle() ? dc->SelectObject(&m_Font) : nullptr;
}

// For a bar 40 high, half is 20 and each box is 32 wide, so five columns leave the cursor at x =
// 160. The cell count must be even for the pairs to start in the top row.
void CVideoWindowInfoOro::DrawSensorGrid(CDC* dc, int half) {
  int h = half;
  // h x 1.6, truncated, in integers.
  int w = static_cast<int>(static_cast<int64_t>(h) * 8 / 5);
  CFont* oldFont = SelectBarFont(dc);
  for (int i = 0; i < kTelemetrySensorCells; ++i) {
    CRect cell(m_nLayoutX, m_nLayoutTop, m_nLayoutX + w, m_nLayoutTop + h);
    TelemetrySensorCell sensor = GetTelemetrySensorCell(m_Record.m_SensorText, i);
    dc->FillSolidRect(&cell, sensor.m_Active ? m_crActiveSensorBox : m_crIdleSensorBox);
    dc->Draw3dRect(&cell, kSensorFrameLight, kSensorFrameDark);
    dc->SetTextColor(sensor.m_Active ? m_crActiveSensorText : m_crLabel);
    dc->DrawText(sensor.m_Name, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Even cells are the top row; x advances only after the bottom cell completes a column.
    bool bottom = i % kSensorRows == 1;
    if (bottom) m_nLayoutX += w;
    m_nLayoutTop = bottom ? 0 : h;
  }
  if (oldFont) dc->SelectObject(oldFont);
}

void CVideoWindowInfoOro::DrawTelemetryPair(CDC* dc, const CString& label, const CString& value,
                                            int half) {
  CFont* oldFont = SelectBarFont(dc);
  CSize labelSize = dc->GetTextExtent(label);
  // Centres the label in its row: a 16-high label in a 20-high half starts 2 below the row's top.
  // The value shares this y.
  int y = m_nLayoutTop + (half - labelSize.cy) / 2;
  dc->SetTextColor(m_crLabel);
  dc->TextOut(m_nLayoutX + 15, y, label);
  int valueX = m_nLayoutX + labelSize.cx + 25;
  dc->SetTextColor(value == "INVALID" ? m_crInvalidValue : m_crValue);
  dc->TextOut(valueX, y, value);
  int valueEnd = valueX + dc->GetTextExtent(value).cx;
  if (m_nLayoutTop == 0) {
    m_nFirstRowEnd = valueEnd;
    m_nLayoutTop = half;
  } else {
    // The next column starts after the wider of the two rows. With ends at 255 and 270 it begins
    // at 270, and its label at 285.
    m_nLayoutX = std::max(m_nFirstRowEnd, valueEnd);
    m_nLayoutTop = 0;
    m_nFirstRowEnd = 0;
  }
  if (oldFont) dc->SelectObject(oldFont);
}
