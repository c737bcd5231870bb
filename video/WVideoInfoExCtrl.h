// CWVideoInfoExCtrl: the owner-drawn strip that shows the stream statistics of one video window
// in two rows: picture size and resolution, then bit rate and frame rate. It is the window part of
// the statistics overlay (CVideoWindowInfo), which derives from it, creates its window and sets
// its colours.
//
//   strip.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 10, 10), parent, 65535);
//   strip.ShowInfo();                                      // repaints every second from now on
//   strip.SetInfoText("width=704,height=576,framelen=512,framerate=25");
//   // next tick:   Resolution  704 * 576    Rate   512 kbps
//   //              Resolution               Frame  25
//   strip.HideInfo();                                      // background only, no more ticks
//
// Record texts are read with StatisticsRecord.h. A record without a bit rate or frame rate shows
// the last ones seen; they are kept for the life of the strip. Labels come from the theme's
// strings "Sys_Resolution", "Resolution", "Sys_Rate" and "Sys_Frame". Painting goes to an
// off-screen bitmap copied in one blit, and the background is never erased separately, so the
// repaint does not flicker. User-interface thread only.
#pragma once

#include "platform/win/Gdi.h"
#include "platform/win/Paint.h"
#include "platform/win/Wnd.h"

// The repaint timer, set when the window is created.
constexpr UINT_PTR TIMER_INFO_REPAINT = 0;
constexpr UINT INFO_REPAINT_MS = 1000;

// Lays label/value items out in columns of two rows: the first item of a column waits for the
// second, then both labels are drawn at x, both values right of the wider label, and the next
// column starts right of the wider value. The colours are read at every draw.
struct InfoColumnWriter {
  InfoColumnWriter(const COLORREF& labelColour, const COLORREF& valueColour)
      : m_LabelColour(labelColour), m_ValueColour(valueColour) {}

  // The next column starts at x = 20, with nothing pending.
  void Reset();
  void AddItem(CDC* dc, const CString& label, const CString& value);
  // Draws a pending item as a column whose second row is empty.
  void Flush(CDC* dc);

  int m_X = 20;
  CString m_PendingLabel;
  CString m_PendingValue;
  const COLORREF& m_LabelColour;
  const COLORREF& m_ValueColour;

 private:
  void DrawColumn(CDC* dc, const CString& label2, const CString& value2);
};

class CWVideoInfoExCtrl : public CStatic {
  DECLARE_DYNAMIC(CWVideoInfoExCtrl)

 public:
  // The tops of the two text rows, in client pixels.
  static constexpr int kFirstRowY = 5;
  static constexpr int kSecondRowY = 20;

  CWVideoInfoExCtrl();
  ~CWVideoInfoExCtrl() override;

  // Shown: the timer repaints every second. Both empty the record text and repaint once.
  void ShowInfo();
  void HideInfo();
  // The record drawn at the next repaint; null empties it. Nothing is repainted at once.
  void SetInfoText(const char* text);

  void SetBkColor(COLORREF colour) { m_clrBk = colour; }
  void SetBorderColor(COLORREF colour) { m_clrBorder = colour; }
  void SetLabelColor(COLORREF colour) { m_clrLabel = colour; }
  void SetValueColor(COLORREF colour) { m_clrValue = colour; }
  COLORREF GetBkColor() const { return m_clrBk; }
  COLORREF GetBorderColor() const { return m_clrBorder; }
  COLORREF GetLabelColor() const { return m_clrLabel; }
  COLORREF GetValueColor() const { return m_clrValue; }

  int IsShown() const { return m_bShown; }
  const CString& GetInfoText() const { return m_strInfo; }
  const CString& GetLastBitRate() const { return m_strLastBitRate; }
  const CString& GetLastFrameRate() const { return m_strLastFrameRate; }
  const LOGFONT& GetInfoFont() const { return m_lfFont; }

  // The paint, on any target DC: background and texts into an off-screen bitmap of the client
  // size, then one SRCCOPY blit of it onto `target`. GDI objects made here are freed here.
  void PaintTo(CDC* target);
  // The border line along the top edge and the background below it.
  void DrawBackground(CDC* dc, const CRect& client);
  // The record's texts in the strip's font; nothing for an empty record.
  void DrawInfo(CDC* dc);

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  int m_bShown = 0;
  InfoColumnWriter m_Writer;
  CString m_strInfo;
  CString m_strLastBitRate;
  CString m_strLastFrameRate;
  LOGFONT m_lfFont;
  COLORREF m_clrBk = RGB(40, 40, 40);
  COLORREF m_clrBorder = RGB(100, 100, 100);
  COLORREF m_clrLabel = RGB(255, 255, 255);
  COLORREF m_clrValue = RGB(100, 255, 100);
};
