// Windows for the window layer's tests: a fixture on the manual clock that cleans up after
// itself, a CWnd that records what reaches it, and one that fills itself with a colour when
// painted.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/win/WinPlat.h"
#include "platform/win/WindowTestHooks.h"

namespace wintest {

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    winplat::Clock::UseManual(true);
    winplat::test::ResetWindowSystem();
  }
  void TearDown() override {
    winplat::test::ResetWindowSystem();
    winplat::Clock::UseManual(false);
  }
};

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// What reached one or more windows, in order.
class Log {
 public:
  void Add(const Seen& s) { m_All.push_back(s); }
  const std::vector<Seen>& All() const { return m_All; }
  // The messages, keeping only those listed (all when none are).
  std::vector<UINT> Messages(std::initializer_list<UINT> only = {}) const {
    std::vector<UINT> out;
    for (const Seen& s : m_All)
      if (only.size() == 0 || std::find(only.begin(), only.end(), s.msg) != only.end())
        out.push_back(s.msg);
    return out;
  }
  std::vector<HWND> Windows(UINT msg) const {
    std::vector<HWND> out;
    for (const Seen& s : m_All)
      if (s.msg == msg) out.push_back(s.hwnd);
    return out;
  }
  int Count(UINT msg) const {
    return static_cast<int>(
        std::count_if(m_All.begin(), m_All.end(), [msg](const Seen& s) { return s.msg == msg; }));
  }
  const Seen* Last(UINT msg) const {
    for (auto it = m_All.rbegin(); it != m_All.rend(); ++it)
      if (it->msg == msg) return &*it;
    return nullptr;
  }
  void Clear() { m_All.clear(); }

 private:
  std::vector<Seen> m_All;
};

// Records every message into its log (and a shared one, when given) before CWnd handles it. A
// handler may answer a message itself by returning true.
class RecordingWnd : public CWnd {
 public:
  explicit RecordingWnd(Log* shared = nullptr) : m_Shared(shared) {}

  BOOL CreateTop(RECT r, DWORD style = WS_POPUP | WS_VISIBLE, LPCSTR cls = nullptr,
                 DWORD exStyle = 0) {
    return CreateEx(exStyle, cls ? cls : AfxRegisterWndClass(CS_DBLCLKS), "", style, r.left, r.top,
                    r.right - r.left, r.bottom - r.top, nullptr, nullptr);
  }
  BOOL CreateChild(CWnd* parent, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = 0,
                   LPCSTR cls = nullptr) {
    return Create(cls ? cls : AfxRegisterWndClass(CS_DBLCLKS), "", style, r, parent, id);
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    Seen s{m_hWnd, message, wParam, lParam};
    log.Add(s);
    if (m_Shared) m_Shared->Add(s);
    LRESULT result = 0;
    if (handler && handler(message, wParam, lParam, &result)) return result;
    return CWnd::WindowProc(message, wParam, lParam);
  }

  Log log;
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> handler;

 private:
  Log* m_Shared;
};

inline uint32_t Px(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Fills its client area with `color` on every WM_PAINT.
class FillWnd : public RecordingWnd {
 public:
  explicit FillWnd(COLORREF c, Log* shared = nullptr) : RecordingWnd(shared), color(c) {
    handler = [this](UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != WM_PAINT) return false;
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      dc.FillSolidRect(&client, color);
      *result = 0;
      return true;
    };
  }
  COLORREF color;
};

}  // namespace wintest
