#include "video/WVideoInfoExCtrl.h"

#include <algorithm>
#include <cstring>

#include "binding/ElementText.h"
#include "video/StatisticsRecord.h"

IMPLEMENT_DYNAMIC(CWVideoInfoExCtrl, CStatic)

BEGIN_MESSAGE_MAP(CWVideoInfoExCtrl, CStatic)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void InfoColumnWriter::Reset() {
  m_X = 20;
  m_PendingLabel.Empty();
  m_PendingValue.Empty();
}

void InfoColumnWriter::AddItem(CDC* dc, const CString& label, const CString& value) {
  if (m_PendingLabel.IsEmpty()) {
    m_PendingLabel = label;
    m_PendingValue = value;
    return;
  }
  DrawColumn(dc, label, value);
}

void InfoColumnWriter::Flush(CDC* dc) {
  if (!m_PendingLabel.IsEmpty()) DrawColumn(dc, CString(), CString());
}

void InfoColumnWriter::DrawColumn(CDC* dc, const CString& label2, const CString& value2) {
  dc->SetTextColor(m_LabelColour);
  dc->TextOut(m_X, CWVideoInfoExCtrl::kFirstRowY, m_PendingLabel);
  dc->TextOut(m_X, CWVideoInfoExCtrl::kSecondRowY, label2);
  m_X += std::max(dc->GetTextExtent(m_PendingLabel).cx, dc->GetTextExtent(label2).cx) + 5;
  dc->SetTextColor(m_ValueColour);
  dc->TextOut(m_X, CWVideoInfoExCtrl::kFirstRowY, m_PendingValue);
  dc->TextOut(m_X, CWVideoInfoExCtrl::kSecondRowY, value2);
  m_X += std::max(dc->GetTextExtent(m_PendingValue).cx, dc->GetTextExtent(value2).cx) + 10;
  m_PendingLabel.Empty();
  m_PendingValue.Empty();
}

CWVideoInfoExCtrl::CWVideoInfoExCtrl() : m_Writer(m_clrLabel, m_clrValue), m_lfFont() {
  m_lfFont.lfHeight = -10;
  m_lfFont.lfWidth = 0;
  m_lfFont.lfEscapement = 0;
  m_lfFont.lfOrientation = 0;
  m_lfFont.lfWeight = FW_NORMAL;
  m_lfFont.lfItalic = FALSE;
  m_lfFont.lfUnderline = FALSE;
  m_lfFont.lfStrikeOut = FALSE;
  m_lfFont.lfCharSet = ANSI_CHARSET;
  m_lfFont.lfOutPrecision = OUT_STROKE_PRECIS;
  m_lfFont.lfClipPrecision = CLIP_STROKE_PRECIS;
  m_lfFont.lfQuality = DRAFT_QUALITY;
  m_lfFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::strcpy(m_lfFont.lfFaceName, "Arial");
}

CWVideoInfoExCtrl::~CWVideoInfoExCtrl() {
  // Destroyed here, while this class's handlers still stand, rather than by CWnd's destructor.
  if (m_hWnd) DestroyWindow();
}

void CWVideoInfoExCtrl::ShowInfo() {
  m_bShown = 1;
  m_strInfo.Empty();
  if (m_hWnd) Invalidate(TRUE);
}

void CWVideoInfoExCtrl::HideInfo() {
  m_bShown = 0;
  m_strInfo.Empty();
  if (m_hWnd) Invalidate(TRUE);
}

void CWVideoInfoExCtrl::SetInfoText(const char* text) { m_strInfo = text ? text : ""; }

void CWVideoInfoExCtrl::PreSubclassWindow() {
  SetTimer(TIMER_INFO_REPAINT, INFO_REPAINT_MS, nullptr);
  CStatic::PreSubclassWindow();
}

void CWVideoInfoExCtrl::OnTimer(UINT_PTR id) {
  KillTimer(id);
  if (m_bShown == 1) Invalidate(TRUE);
  SetTimer(TIMER_INFO_REPAINT, INFO_REPAINT_MS, nullptr);
  CStatic::OnTimer(id);
}

BOOL CWVideoInfoExCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CWVideoInfoExCtrl::OnPaint() {
  CPaintDC dc(this);
  PaintTo(&dc);
}

void CWVideoInfoExCtrl::PaintTo(CDC* target) {
  if (!target) return;
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  CDC memory;
  if (!memory.CreateCompatibleDC(target)) return;
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(target, client.Width(), client.Height())) return;
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  DrawBackground(&memory, client);
  DrawInfo(&memory);
  target->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBitmap);
  memory.DeleteDC();
  bitmap.DeleteObject();
}

void CWVideoInfoExCtrl::DrawBackground(CDC* dc, const CRect& client) {
  CPen pen(PS_SOLID, 1, m_clrBorder);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->Rectangle(&client);
  dc->SelectObject(oldPen);
  CRect below = client;
  below.top += 1;
  dc->FillSolidRect(&below, m_clrBk);
}

void CWVideoInfoExCtrl::DrawInfo(CDC* dc) {
  CFont font;
  font.CreateFontIndirect(&m_lfFont);
  CFont* oldFont = dc->SelectObject(&font);
  if (!m_strInfo.IsEmpty()) {
    StatisticsRecord record = ParseStatisticsRecord(m_strInfo);
    StatisticsStripValues shown = MakeStripValues(record, m_strLastBitRate, m_strLastFrameRate);
    m_Writer.Reset();
    m_Writer.AddItem(dc, GetThemeString("Sys_Resolution", "Resolution"), shown.m_Size);
    m_Writer.AddItem(dc, GetThemeString("Resolution", "Resolution"), shown.m_Resolution);
    m_Writer.AddItem(dc, GetThemeString("Sys_Rate", "Rate"), shown.m_BitRate);
    m_Writer.AddItem(dc, GetThemeString("Sys_Frame", "Frame"), shown.m_FrameRate);
    m_Writer.Flush(dc);
  }
  dc->SelectObject(oldFont);
  font.DeleteObject();
}
