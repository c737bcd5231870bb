#include "host/DemoPopVideo.h"

#include <string>

#include "binding/IThemeElement.h"
#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "host/DemoPage.h"
#include "liveview/IQxDlgPopVideo.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/win/Clock.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowTestHooks.h"
#include "platform/win/Wnd.h"

namespace nuvhost {

namespace {

constexpr const char* kAddress = "192.168.1.40";
constexpr int kPort = 6605;
constexpr int kChannel = 3;

bool Save(HWND hwnd, const std::string& path, std::vector<std::string>* report) {
  ::InvalidateRect(hwnd, nullptr, FALSE);
  winplat::test::PumpMessages();
  bool saved = winplat::test::SaveWindowPng(hwnd, path.c_str());
  report->push_back((saved ? "saved " : "could not save ") + path);
  return saved;
}

std::string WindowText(HWND hwnd) {
  char text[256] = {};
  ::GetWindowText(hwnd, text, sizeof text);
  return text;
}

// The centre of the element in screen coordinates; its layout rectangle is in the client
// coordinates of the window it is drawn in.
bool CentreOf(IThemeElement* element, POINT* point) {
  CWnd* host = element ? element->GetRenderWnd() : nullptr;
  if (!host || !host->GetSafeHwnd()) return false;
  CRect rect = element->GetLayoutRect();
  *point = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  return ::ClientToScreen(host->GetSafeHwnd(), point) != FALSE;
}

}  // namespace

bool RunPopVideoDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  if (!report) report = &ignored;
  if (!lib || !prefix || !*prefix) return false;
  IDVRClassObject* cls = lib->FindClassObject("CQxDlgPopVideo", 0);
  IDVRObject* object = cls ? cls->CreateInstance() : nullptr;
  auto* dialog = object ? dynamic_cast<IQxDlgPopVideo*>(object) : nullptr;
  if (!dialog) {
    report->push_back("the module made no CQxDlgPopVideo");
    if (object) object->Release();
    return false;
  }
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  marbix::sim::DeviceScript script;
  script.failOpens = 1;  // connecting for a second: refused, then opened on the retry
  script.channelName = "Rear door";
  marbix::sim::ScriptDevice(kAddress, kPort, kChannel, script);

  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DEMO-3");
  VideoOpenInfo::SetText(info.szAddress, kAddress);
  VideoOpenInfo::SetText(info.szName, "Rear door");
  info.nChannel = kChannel;
  info.nPort = kPort;
  info.nStreamType = 1;

  dialog->Create(nullptr, 100, 80, 0, 0, 0);
  dialog->OpenVideo(&info, 1);
  Settle();
  auto* window = dynamic_cast<CWnd*>(object);
  HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
  bool ok = hwnd != nullptr;
  if (ok) {
    CRect place;
    ::GetWindowRect(hwnd, &place);
    report->push_back("window: " + std::to_string(place.left) + "," + std::to_string(place.top) +
                      " " + std::to_string(place.Width()) + "x" + std::to_string(place.Height()) +
                      ((::GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) ? " topmost" : ""));
    report->push_back("window text: '" + WindowText(hwnd) + "'");
    ok = Save(hwnd, std::string(prefix) + "-popup-connecting.png", report) && ok;
    Advance(3000);  // the retry after 1 s opens it; the picture moves on
    report->push_back("playing: IsSameVideo=" + std::to_string(dialog->IsSameVideo(&info)) +
                      " IsVisible=" + std::to_string(dialog->IsVisible()));
    ok = Save(hwnd, std::string(prefix) + "-popup.png", report) && ok;

    POINT close;
    auto* element = dynamic_cast<IThemeElement*>(object);
    if (element && CentreOf(element->FindElement("Close"), &close)) {
      winplat::test::Click(winplat::test::MouseButton::Left, close);
      Settle();
      report->push_back("clicked Close at " + std::to_string(close.x) + "," +
                        std::to_string(close.y));
    } else {
      report->push_back("no Close button to click");
      ok = false;
    }
    report->push_back("after Close: IsVisible=" + std::to_string(dialog->IsVisible()) +
                      " IsSameVideo=" + std::to_string(dialog->IsSameVideo(&info)));
  }
  object->Release();
  Settle();
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  return ok;
}

}  // namespace nuvhost
