#include "wall/WndLayout.h"

#include "video/IVideoWindow.h"

CWndLayout::CWndLayout()
    : m_AreaWidth(100),
      m_AreaHeight(100),
      m_Layouts(&m_OwnLayouts),
      m_Selected(-1),
      m_ArrangeEnabled(1),
      m_FirstLayout(1),
      m_Maximized(-1),
      m_Page(0),
      m_HasLayout(0),
      m_Listener(nullptr) {}
CWndLayout::~CWndLayout() = default;

void CWndLayout::SetSize(CRect) {}
void CWndLayout::Arrange(int) {}
void CWndLayout::SetListener(IMsgWndLayout* listener) { m_Listener = listener; }
void CWndLayout::SetLayoutData(IWindowLayoutData* data) { m_Layouts = data ? data : &m_OwnLayouts; }
IWindowLayoutData* CWndLayout::GetLayoutData() { return m_Layouts; }
void CWndLayout::LoadLayouts(CString) {}
void CWndLayout::SetArrangeEnabled(int enabled) { m_ArrangeEnabled = enabled; }
int CWndLayout::GetLayoutCount() { return m_Layouts->GetCount(); }
WindowLayoutInfo* CWndLayout::GetLayoutAt(int i) { return m_Layouts->GetAt(i); }
WindowLayoutInfo* CWndLayout::FindLayout(CString name) { return m_Layouts->FindByName(name); }
WindowLayoutInfo* CWndLayout::GetCurrentLayout() { return nullptr; }
void CWndLayout::GetLayoutName(CString*) {}
void CWndLayout::SetLayout(CString, int) {}
void CWndLayout::SetLayoutAt(int) {}
void CWndLayout::FindLayoutNameByCount(CString*, int) {}
void CWndLayout::AddWindow(IVideoWindow*) {}
void CWndLayout::SetWindowInLayout(IVideoWindow*, int, int) {}
void CWndLayout::InsertWindow(IVideoWindow*, int) {}
void CWndLayout::RemoveAll() {}
void CWndLayout::Swap(int, int, int) {}
void CWndLayout::ResetOrder() {}
int CWndLayout::GetCount() { return static_cast<int>(m_Windows.size()); }
IVideoWindow* CWndLayout::GetWindow(int) { return nullptr; }
int CWndLayout::GetIdByIndex(int) { return -1; }
int CWndLayout::GetIndexById(int) { return -1; }
int CWndLayout::IsWindowShown(int) { return 0; }
int CWndLayout::HitTest(CPoint) { return -1; }
void CWndLayout::GetWindowRect(CRect* out, int) {
  if (out) *out = CRect();
}
int CWndLayout::GetPageSize() { return -1; }
int CWndLayout::GetPageCount() { return 0; }
int CWndLayout::GetPage() { return m_Page; }
void CWndLayout::NextPage() {}
void CWndLayout::PrevPage() {}
void CWndLayout::SetPage(int) {}
int CWndLayout::GetPageOf(int) { return 0; }
void CWndLayout::ShowPageOf(int) {}
void CWndLayout::SetMaximized(int) {}
int CWndLayout::IsMaximized() { return m_Maximized >= 0; }
int CWndLayout::GetMaximized() { return m_Maximized; }
void CWndLayout::SelectIndex(int) {}

void CWndLayoutEx::SetSize(CRect area) { CWndLayout::SetSize(area); }
void CWndLayoutEx::Arrange(int) { CWndLayout::Arrange(0); }
