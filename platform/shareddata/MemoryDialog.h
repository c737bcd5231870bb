// A modeless dialog made from a template in memory: the window of the walls, the middle layer of
// a video window and the video-window controls.
//
//   class CWall : public CMemoryDialog { ... };
//   CWall wall;                                       // no parent window yet
//   wall.AddStyles(WS_CHILD);
//   wall.AddStyles(WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
//   if (!wall.CreateMemoryDlg(hostWindow)) return -1; // a child of hostWindow
//
// The dialog has no controls and no size until it is moved; it is an MFC CDialog in every other
// respect (OnInitDialog runs before it shows, Enter and Esc reach OnOK and OnCancel). It belongs
// to the thread that creates it.
#pragma once

#include "platform/shareddata/DataExport.h"
#include "platform/win/Wnd.h"

class NUVDATA_API CMemoryDialog : public CDialog {
 public:
  // No parent window. Inline, so the module can emit and export it.
  CMemoryDialog() : CMemoryDialog(nullptr) {}
  // `parent` is used by CreateMemoryDlg when it is given none; not owned.
  explicit CMemoryDialog(CWnd* parent);
  ~CMemoryDialog() override;

  // Adds window styles for the next CreateMemoryDlg; styles added before stay.
  void AddStyles(DWORD styles);
  DWORD GetStyles() const { return m_Styles; }

  // Creates the dialog window with the styles added, as a child of `parent` when the styles hold
  // WS_CHILD, else owned by it; a null `parent` means the constructor's. Non-zero on success; 0
  // when the window exists already, WS_CHILD is asked for without a parent, or creation fails.
  BOOL CreateMemoryDlg(CWnd* parent = nullptr);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_Parent;
  DWORD m_Styles;
};
