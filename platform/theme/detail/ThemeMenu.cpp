#include "platform/theme/detail/ThemeMenu.h"

#include <algorithm>

#include "platform/theme/ThemeDrawingContext.h"
#include "platform/theme/detail/ThemeClick.h"
#include "platform/theme/detail/ThemeElementState.h"
#include "platform/win/Paint.h"
#include "platform/win/Wnd.h"

namespace theme_detail {

namespace {

constexpr int kItemHeight = 24;
constexpr int kSeparatorHeight = 7;
constexpr int kTextLeft = 24;
constexpr COLORREF kMenuFace = RGB(250, 250, 250);
constexpr COLORREF kMenuBorder = RGB(160, 160, 160);
constexpr COLORREF kMenuHover = RGB(204, 228, 247);
constexpr COLORREF kMenuText = RGB(0, 0, 0);
constexpr COLORREF kMenuDisabled = RGB(160, 160, 160);
constexpr COLORREF kMenuCheck = RGB(0, 120, 215);
constexpr UINT kRetireMessage = WM_APP + 0x3A3;

}  // namespace

// The shown menu: a topmost pop-up at the cursor. A click on an enabled item chooses it; losing
// activation, Esc or a click outside the items closes it.
class MenuPopupWindow : public CWnd {
 public:
  explicit MenuPopupWindow(CThemeMenuEx* menu) : m_Menu(menu) {}
  ~MenuPopupWindow() override {
    if (m_hWnd) DestroyWindow();
  }

  bool Open(POINT at) {
    CDC measuring;
    measuring.CreateCompatibleDC(nullptr);
    CThemeDrawingContext context(&measuring);
    int width = 120, height = 2;
    for (const auto& entry : m_Menu->Entries()) {
      if (entry.separator) {
        height += kSeparatorHeight;
        continue;
      }
      CSize text = context.MeasureText(entry.text, CString(), 0, false);
      width = std::max<int>(width, text.cx + kTextLeft + 16);
      height += kItemHeight;
    }
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "",
                    WS_POPUP | WS_VISIBLE, at.x, at.y, width, height, nullptr, nullptr) != 0;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kRetireMessage) {
      DestroyWindow();
      return 0;
    }
    if (m_Retired) return CWnd::WindowProc(message, wParam, lParam);
    switch (message) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_MOUSEMOVE: {
        int hover = EntryAt(CPoint(lParam).y);
        if (hover != m_Hover) {
          m_Hover = hover;
          Invalidate(FALSE);
        }
        return 0;
      }
      case WM_LBUTTONUP: {
        int index = EntryAt(CPoint(lParam).y);
        const auto& entries = m_Menu->Entries();
        CThemeMenuEx* menu = m_Menu;
        if (index < 0 || entries[static_cast<size_t>(index)].separator) {
          // The menu deletes this window: nothing of it is used afterwards.
          menu->CloseMenu();
          return 0;
        }
        CString name = entries[static_cast<size_t>(index)].name.c_str();
        if (!menu->StateOf(entries[static_cast<size_t>(index)].name).enabled) return 0;
        menu->ChooseItem(name);
        return 0;
      }
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
          m_Menu->CloseMenu();
          return 0;
        }
        break;
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && m_Shown) ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
        break;
      case WM_CLOSE:
        m_Menu->CloseMenu();
        return 0;
      default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  void MarkShown() { m_Shown = true; }
  void Retire() {
    m_Retired = true;
    if (!m_hWnd) return;
    ShowWindow(SW_HIDE);
    ::PostMessage(m_hWnd, kRetireMessage, 0, 0);
  }

 private:
  int EntryAt(int y) {
    int top = 1;
    const auto& entries = m_Menu->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
      int h = entries[i].separator ? kSeparatorHeight : kItemHeight;
      if (y >= top && y < top + h) return static_cast<int>(i);
      top += h;
    }
    return -1;
  }

  void Paint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CThemeDrawingContext context(&dc);
    context.FillRect(client, kMenuFace);
    context.DrawFrame(client, 1, kMenuBorder);
    int top = 1;
    const auto& entries = m_Menu->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
      const auto& entry = entries[i];
      if (entry.separator) {
        context.FillRect(CRect(4, top + 3, client.right - 4, top + 4), kMenuBorder);
        top += kSeparatorHeight;
        continue;
      }
      CThemeMenuEx::State state = m_Menu->StateOf(entry.name);
      CRect row(1, top, client.right - 1, top + kItemHeight);
      if (static_cast<int>(i) == m_Hover && state.enabled) context.FillRect(row, kMenuHover);
      if (state.checked) context.FillRect(CRect(8, top + 8, 16, top + 16), kMenuCheck);
      CRect text(kTextLeft, top, client.right - 4, top + kItemHeight);
      context.DrawText(entry.text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
                       state.enabled ? kMenuText : kMenuDisabled, CString(), 0, false);
      top += kItemHeight;
    }
  }

  CThemeMenuEx* m_Menu;
  int m_Hover = -1;
  bool m_Shown = false;
  bool m_Retired = false;
};

CThemeMenuEx::CThemeMenuEx() = default;

CThemeMenuEx::~CThemeMenuEx() {
  CloseMenu();
  m_Retired.clear();
}

CThemeMenuEx& CThemeMenuEx::operator=(const CThemeMenuEx& other) {
  if (this == &other) return *this;
  CDVRObject::operator=(other);
  m_Entries = other.m_Entries;
  m_States = other.m_States;
  return *this;
}

void CThemeMenuEx::Attach(IThemeElement* element) { m_Attached = element; }

int CThemeMenuEx::AddItem(CString name, CString text, CString command, CString group) {
  if (name.IsEmpty()) return 0;
  for (Entry& entry : m_Entries) {
    if (!entry.separator && entry.name == name.GetString()) {
      entry.text = text;
      entry.command = command;
      entry.group = group;
      return 1;
    }
  }
  Entry entry;
  entry.name = name.GetString();
  entry.text = text;
  entry.command = command;
  entry.group = group;
  m_Entries.push_back(entry);
  return 1;
}

void CThemeMenuEx::SetItemCheck(CString name, int check) {
  std::string key = name.GetString();
  m_States[key].checked = check != 0;
  if (!check) return;
  const Entry* item = nullptr;
  for (const Entry& entry : m_Entries)
    if (!entry.separator && entry.name == key) item = &entry;
  if (!item || item->group.IsEmpty()) return;
  for (const Entry& entry : m_Entries)
    if (!entry.separator && entry.name != key && entry.group == item->group)
      m_States[entry.name].checked = false;
}

void CThemeMenuEx::AddSeparatorEx(CString key) {
  Entry entry;
  entry.separator = true;
  entry.name = key.GetString();
  m_Entries.push_back(entry);
}

void CThemeMenuEx::AddSeparator() { AddSeparatorEx(CString()); }

int CThemeMenuEx::PopUp() {
  CloseMenu();
  m_Retired.erase(
      std::remove_if(m_Retired.begin(), m_Retired.end(),
                     [](const std::unique_ptr<MenuPopupWindow>& w) { return !w->GetSafeHwnd(); }),
      m_Retired.end());
  if (GetItemCount() == 0) return 0;
  POINT at{0, 0};
  ::GetCursorPos(&at);
  m_Popup = std::make_unique<MenuPopupWindow>(this);
  if (!m_Popup->Open(at)) {
    m_Popup.reset();
    return 0;
  }
  m_Popup->SetActiveWindow();
  m_Popup->MarkShown();
  return 1;
}

void CThemeMenuEx::SetItemEnabled(CString name, int enable) {
  m_States[name.GetString()].enabled = enable != 0;
}

int CThemeMenuEx::GetItemCount() {
  int count = 0;
  for (const Entry& entry : m_Entries)
    if (!entry.separator) ++count;
  return count;
}

CString CThemeMenuEx::GetItemName(int index) {
  for (const Entry& entry : m_Entries) {
    if (entry.separator) continue;
    if (index-- == 0) return entry.name.c_str();
  }
  return CString();
}

CString CThemeMenuEx::GetItemText(CString name) {
  for (const Entry& entry : m_Entries)
    if (!entry.separator && entry.name == name.GetString()) return entry.text;
  return CString();
}

CThemeMenuEx::State CThemeMenuEx::StateOf(const std::string& name) const {
  auto found = m_States.find(name);
  return found == m_States.end() ? State() : found->second;
}

int CThemeMenuEx::GetItemCheck(CString name) { return StateOf(name.GetString()).checked ? 1 : 0; }

int CThemeMenuEx::GetItemEnabled(CString name) { return StateOf(name.GetString()).enabled ? 1 : 0; }

int CThemeMenuEx::IsPoppedUp() { return m_Popup ? 1 : 0; }

void CThemeMenuEx::CloseMenu() {
  if (!m_Popup) return;
  m_Popup->Retire();
  m_Retired.push_back(std::move(m_Popup));
}

int CThemeMenuEx::ChooseItem(CString name) {
  const Entry* chosen = nullptr;
  for (const Entry& entry : m_Entries)
    if (!entry.separator && entry.name == name.GetString()) chosen = &entry;
  if (!chosen || !StateOf(chosen->name).enabled || !m_Attached) return 0;
  CString command = chosen->command.IsEmpty() ? CString(chosen->name.c_str()) : chosen->command;
  CloseMenu();
  IThemeElement* attached = m_Attached;
  RaiseNamedEvent(attached, attached, "CThemeEventMenu", command);
  return 1;
}

}  // namespace theme_detail
