// The listener registry of the stream library's objects. A target (a live stream, a player)
// receives the library's messages in NotifyMessage on a library thread and fans them out to
// the listeners registered with it; a target is itself a listener, so one target can listen
// to another.
//
//   class Watcher : public CBixListen {
//     void OnListenMessage(CBixMessage* m) override { ... }   // library thread, lock held
//   };
//   Watcher w;
//   player.AddListen(&w);        // the registry keeps the pointer, it does not own it
//   ...
//   player.RemoveListen(&w);     // after it returns, w is not called again
//
// A listener may add or remove listeners (itself included) while it is being called, from the
// same thread: the lock is recursive and the walk survives the change. A listener removed
// during a walk is not called later in that walk; one added during it may or may not be.
#pragma once

#include <cstdint>
#include <map>

#include "frame/DVRExport.h"
#include "platform/stream/MarbixTypes.h"
#include "platform/win/Kernel.h"

class NUV_EXPORT CBixListen {
 public:
  // Called on a library thread with the calling target's lock held.
  virtual void OnListenMessage(CBixMessage* message) = 0;

 protected:
  // Listeners are not deleted through this interface.
  ~CBixListen() = default;
};

class NUV_EXPORT CMarbixTarget : public CBixListen {
 public:
  CMarbixTarget();
  // Copies the registry; the copy gets a critical section of its own.
  CMarbixTarget(const CMarbixTarget& other);
  CMarbixTarget& operator=(const CMarbixTarget& other);

  // Passes the message to this target's own NotifyMessage.
  void OnListenMessage(CBixMessage* message) override;
  virtual ~CMarbixTarget();
  // Calls OnListenMessage of every registered listener in ascending pointer order, with the
  // lock held. Library threads call it; derived targets override it and call this afterwards.
  virtual void NotifyMessage(CBixMessage* message);
  // 1 when the listener is registered (adding it twice keeps one entry); 0 for null and for
  // the target itself, which would call itself without end.
  virtual int AddListen(CBixListen* listener);
  // 1 when it was registered, 0 when it was not (nothing changes). Any thread; waits while a
  // message is being delivered on another thread.
  virtual int RemoveListen(CBixListen* listener);
  virtual void RemoveAllListen();

  // The number of registered listeners.
  int GetListenCount() const;

 protected:
  std::map<CBixListen*, CBixListen*> m_mapListen;  // guarded by m_csListen
  // Guards m_mapListen and m_nChanges: library threads deliver under it, the user-interface
  // thread registers under it. Recursive, so a listener may register from inside a delivery.
  mutable CRITICAL_SECTION m_csListen;
  // Counts registry changes, so a walk notices that a listener changed the map under it.
  uint64_t m_nChanges = 0;  // guarded by m_csListen
};
