// An action run once from the theme's dispatcher timer, `ms` after it is made (on the manual
// clock when that runs): the way for a host or a test to act while a nested loop it cannot leave
// runs, such as full-window mode or a modal dialog.
//
//   nuvhost::Later inside(100, [&] { view->FullWindow(0); });
//   view->FullWindow(1);                            // returns once the action closed it
//
// User-interface thread only; the timer stops when the object goes.
#pragma once

#include <functional>
#include <utility>

#include "frame/IThemeEventSender.h"
#include "platform/theme/ThemeDispatcherTimer.h"

namespace nuvhost {

class Later : public IThemeEventHander {
 public:
  Later(int ms, std::function<void()> action) : m_Action(std::move(action)) {
    m_Timer.SetInterval(ms);
    m_Timer.SetHander(this);
  }
  int OnEvent(IThemeEvent*) override {
    m_Timer.Stop();
    m_Action();
    return 1;
  }

 private:
  std::function<void()> m_Action;
  CThemeDispatcherTimer m_Timer;
};

}  // namespace nuvhost
