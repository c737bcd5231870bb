// The observer list to which the host attaches its event sinks, and the empty base of a sink.
//
//   class IMySink : public CFMessageObserver { public: virtual void OnEvent(int) = 0; };
//   CFMessageSubject subject;
//   subject.AddObject(&sink);                  // 1; attached again, it is called twice
//   for (CFMessageObserver* o : subject.GetObjects())
//     static_cast<IMySink*>(o)->OnEvent(1);    // the owner converts each entry back
//   subject.DelObject(&sink);                  // removes every entry of it; always 0
//
// The list holds plain pointers in the order attached; it owns nothing and tells nobody when it
// goes. These members belong to the module's external interface: the host links against them.
// AddObject, DelObject, the copies and GetObjectsCopy take one process-wide lock, so a copy
// taken on another thread (the playback controller's library-thread walk) is no data race with
// attaching and detaching. GetObjects is not locked: read it only on the thread that attaches
// and detaches (as a rule the user-interface thread).
#pragma once

#include <vector>

#include "frame/DVRExport.h"

class NUV_EXPORT CFMessageObserver {
 public:
  CFMessageObserver();
  CFMessageObserver(const CFMessageObserver&) = default;
  ~CFMessageObserver();
  // No data: copies nothing.
  CFMessageObserver& operator=(const CFMessageObserver& other);
};

class NUV_EXPORT CFMessageSubject {
 public:
  CFMessageSubject();
  // Copies the pointers; the observers themselves are shared.
  CFMessageSubject(const CFMessageSubject& other);
  CFMessageSubject& operator=(const CFMessageSubject& other);
  ~CFMessageSubject();

  // Appends the observer and returns 1; null returns 0 and changes nothing. An observer already
  // listed is appended again.
  int AddObject(CFMessageObserver* observer);
  // Removes every entry equal to the observer, keeping the order of the others. Returns 0,
  // whether anything was removed or not.
  int DelObject(CFMessageObserver* observer);
  // The entries, first attached first. Valid until the list changes.
  const std::vector<CFMessageObserver*>& GetObjects() const;
  // A copy of the entries, for a walk during which observers may attach or detach. Empty when
  // no memory is left for the copy.
  std::vector<CFMessageObserver*> GetObjectsCopy() const;

 private:
  std::vector<CFMessageObserver*> m_Objects;
};
