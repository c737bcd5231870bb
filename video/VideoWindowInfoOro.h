// CVideoWindowInfoOro: the telemetry overlay ("VideoWindowInfoOro", interface
// "IVideoWindowInfo"), the vehicle variant of a video window's information bar. A resource file
// picks it instead of the statistics overlay by class name:
//
//   <VideoWindowInfoOro Name="InfoBar" Height="40"/>
//
//   bar->Show();                                       // empty record: every value "INVALID"
//   bar->SetJsonInfo("{\"PARAM\":{\"SENSOR\":\"DOOR:1\",\"Ign\":\"1\",\"GPSX\":\"113.5\"}}");
//   bar->Hide();                                       // empties the record, hides the window
//
// The bar is a themed content control with a window of its own, made in CreateElement under the
// element's parent window and destroyed in DestroyElement. While shown it paints, left to right,
// a grid of ten sensor boxes (two rows of five, column by column: the items of "SENSOR" and then
// the ignition item, active ones in the active colours) and seven label/value pairs in columns
// of two: acceleration and GPS, temperature and speed, voltage and ignition, then heater.
// TelemetryRecord.h gives the rules for reading the texts and for the values drawn; a value
// reading "INVALID" is drawn grey. It takes texts only through SetJsonInfo, and only while shown;
// SetInfo and SetInfoOption do nothing, and the mouse raises no theme events. The window follows
// Show and Hide; the element's visibility is the element's only.
//
// User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/win/Gdi.h"
#include "platform/win/Paint.h"
#include "platform/win/Wnd.h"
#include "video/IVideoWindowInfo.h"
#include "video/TelemetryRecord.h"

class CVideoWindowInfoOro : public CStatic,
                            public IVideoWindowInfo,
                            public CThemeControlContent<CVideoWindowInfoOro, IThemeControlContent> {
 public:
  CVideoWindowInfoOro();
  ~CVideoWindowInfoOro() override;

  // ---- IVideoWindowInfo
  // Both empty the record; Show shows the window and lets texts in, Hide hides it and keeps them
  // out.
  void Show() override;
  void Hide() override;
  // The statistics text is not this bar's: nothing.
  void SetInfo(const char* text) override;
  // While shown, a telemetry text is read into the record and the bar repainted; null, or any
  // text while hidden, is ignored.
  void SetJsonInfo(const char* text) override;
  void SetInfoOption(int option, int value) override;

  // ---- theme element
  // The content control's CreateElement (its result is the result), then the bar's window under
  // the element's parent window (none is made when there is no parent window) and the font, a
  // copy of the theme's default font.
  int CreateElement(IThemeElement* parent) override;
  // After CreateElement: destroys the window, then the control's DestroyElement (its result).
  // 0, doing nothing, when the element was not created.
  int DestroyElement() override;
  // Stored as the element's rectangle, then the control's arrange (which places the window).
  void Arrange(CRect rect) override;
  // The element's visibility only; the window follows Show and Hide.
  void SetVisibility(VisibilityType visibility) override;

  // The bar's picture for the window's client size, drawn into `dc` (a paint fills the client
  // area with the background colour, draws this off screen and copies it in one blit). Draws
  // nothing without a window.
  void DrawTelemetry(CDC* dc);

  const TelemetryRecord& GetTelemetryRecord() const { return m_Record; }
  int IsShown() const { return m_bShown; }

  // The colours of the bar (0x00BBGGRR).
  static constexpr COLORREF kBackgroundColor = RGB(0, 0, 0);
  static constexpr COLORREF kLabelColor = RGB(255, 255, 255);
  static constexpr COLORREF kValueColor = RGB(100, 255, 100);
  static constexpr COLORREF kActiveSensorTextColor = RGB(0, 0, 0);
  static constexpr COLORREF kIdleSensorBoxColor = RGB(95, 159, 20);
  static constexpr COLORREF kActiveSensorBoxColor = RGB(172, 62, 25);
  static constexpr COLORREF kInvalidValueColor = RGB(100, 100, 100);
  // The 3-D frame of a sensor box.
  static constexpr COLORREF kSensorFrameLight = RGB(200, 200, 200);
  static constexpr COLORREF kSensorFrameDark = RGB(100, 100, 100);

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void ResetTelemetryLayout();
  void DrawSensorGrid(CDC* dc, int half);
  void DrawTelemetryPair(CDC* dc, const CString& label, const CString& value, int half);
  // Selects the bar's font when it has one; returns what to select back (null: nothing).
  CFont* SelectBarFont(CDC* dc);

  TelemetryRecord m_Record;
  COLORREF m_crBackground = kBackgroundColor;
  COLORREF m_crLabel = kLabelColor;
  COLORREF m_crValue = kValueColor;
  COLORREF m_crActiveSensorText = kActiveSensorTextColor;
  COLORREF m_crIdleSensorBox = kIdleSensorBoxColor;
  COLORREF m_crActiveSensorBox = kActiveSensorBoxColor;
  COLORREF m_crInvalidValue = kInvalidValueColor;
  CFont m_Font;
  int m_bShown = 0;
  int m_nLayoutX = 0;      // left edge of the current layout column
  int m_nLayoutTop = 0;    // 0 for the top row, half the height for the bottom row
  int m_nFirstRowEnd = 0;  // right end of the top row's value in the current column
};
