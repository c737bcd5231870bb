// An element's list of event handlers, and the handler interface.
//
//   element->AddHander(&myHandler);     // appended; a handler added twice is called twice
//   element->SendEvent(&event);         // every handler's OnEvent, in the order added; 1
//   element->RemoveHander(&myHandler);  // the first equal entry goes
//
// The list does not own its handlers. User-interface thread only; no lock.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "frame/IDVRInterface.h"

class IThemeEvent;

class NUV_INTERFACE IThemeEventHander : public virtual IDVRInterface {
 public:
  virtual int OnEvent(IThemeEvent* event) = 0;
};

class NUV_INTERFACE IThemeEventSender : public virtual IDVRInterface {
 public:
  virtual int SendEvent(IThemeEvent* event) = 0;
  virtual void AddHander(IThemeEventHander* handler) = 0;
  virtual void RemoveHander(IThemeEventHander* handler) = 0;
  virtual void ClearHanders() = 0;
};

// The handler list of an element; I is the element interface it completes.
template <class I>
class IThemeEventSenderImp : public virtual I {
 public:
  IThemeEventSenderImp() : m_Alive(std::make_shared<bool>(true)) {}
  IThemeEventSenderImp(const IThemeEventSenderImp&) = delete;
  IThemeEventSenderImp& operator=(const IThemeEventSenderImp&) = delete;
  ~IThemeEventSenderImp() override { *m_Alive = false; }

  // Walks the handlers present when the send began. A handler removed meanwhile is not called;
  // one added meanwhile waits for the next send; null entries are skipped; when a handler
  // destroys this sender, the walk stops there.
  int SendEvent(IThemeEvent* event) override {
    std::shared_ptr<bool> alive = m_Alive;
    std::vector<IThemeEventHander*> snapshot = m_Handers;
    for (IThemeEventHander* handler : snapshot) {
      if (!*alive) break;
      if (!handler) continue;
      if (std::find(m_Handers.begin(), m_Handers.end(), handler) == m_Handers.end()) continue;
      handler->OnEvent(event);
    }
    return 1;
  }

  void AddHander(IThemeEventHander* handler) override { m_Handers.push_back(handler); }

  void RemoveHander(IThemeEventHander* handler) override {
    auto it = std::find(m_Handers.begin(), m_Handers.end(), handler);
    if (it != m_Handers.end()) m_Handers.erase(it);
  }

  void ClearHanders() override { m_Handers.clear(); }

  // For owners that walk the list themselves.
  const std::vector<IThemeEventHander*>& GetHanders() const { return m_Handers; }

 private:
  std::vector<IThemeEventHander*> m_Handers;
  std::shared_ptr<bool> m_Alive;
};
