// The observer list of an interface that hosts listen to (a wall, the live-view controller), and
// the empty marker base of its observers.
//
//   class IMyView_Observer : public IFObserver { public: virtual int OnThing(int) { return 0; } };
//   class IMyView_Subject : public IFSubject {
//     int NotifyThing(int v) {
//       for (CFMessageObserver* o : m_Subject.GetObjectsCopy())
//         if (IsListed(o)) static_cast<IMyView_Observer*>(static_cast<IFObserver*>(o))->OnThing(v);
//       return 0;
//     }
//   };
//   view->AddObject(&myObserver);   // 1; null or already listed: 0
//   view->DelObject(&myObserver);   // always 0
//
// Hosts compile these members from this header; the list's own members are exported by the
// module. The list does not own its observers: an observer detaches before it goes, or outlives
// the subject. Not locked: used on the user-interface thread.
#pragma once

#include <algorithm>

#include "frame/FMessageSubject.h"

// The part of an observer that the list holds; subjects convert it back to their observer
// interface.
class NUV_INTERFACE IFObserver : public CFMessageObserver {};

// No virtual operation and exactly one data member: hosts rely on that shape.
class NUV_INTERFACE IFSubject {
 public:
  // Appends the observer and returns 1; null, or an observer already listed, returns 0.
  int AddObject(IFObserver* observer) {
    if (!observer || IsListed(observer)) return 0;
    return m_Subject.AddObject(observer);
  }
  // Removes the observer (the list's own DelObject); always 0.
  int DelObject(IFObserver* observer) { return m_Subject.DelObject(observer); }
  // Whether the observer is in the list now; fan-outs ask before each call of a snapshot entry.
  int IsListed(const CFMessageObserver* observer) const {
    const std::vector<CFMessageObserver*>& list = m_Subject.GetObjects();
    return std::find(list.begin(), list.end(), observer) != list.end() ? 1 : 0;
  }

  CFMessageSubject m_Subject;
};
