// The condition variable a thread queue's owner waits on: a futex word of its own, for the waits
// of the window layer (a predicate checked under the queue's mutex, the waker changing what the
// predicate reads under that mutex before it notifies).
//
// It does what std::condition_variable does for those waits, at a lower cost for the one that
// matters most, a sender waiting for its answer: glibc's condition variable gives the mutex back
// to a woken waiter marked contended, so the waiter's next unlock is a futex call even when
// nobody waits for the mutex. That is one system call in three of every message sent across
// threads. Here a woken waiter takes the mutex as an ordinary lock, and a notify with nobody
// asleep makes no system call.
#pragma once

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <mutex>

namespace winplat::detail {

class QueueCondition {
 public:
  QueueCondition() = default;
  QueueCondition(const QueueCondition&) = delete;
  QueueCondition& operator=(const QueueCondition&) = delete;

  // Blocks until `ready()` holds; `lock` is held whenever `ready` is asked.
  template <class Ready>
  void wait(std::unique_lock<std::mutex>& lock, Ready ready) {
    while (!ready()) Sleep(lock, nullptr);
  }

  // As wait, giving up at `until` (steady clock); answers what `ready()` answers last.
  template <class Ready>
  bool wait_until(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point until,
                  Ready ready) {
    while (!ready()) {
      if (!Sleep(lock, &until)) return ready();
    }
    return true;
  }

  // One sleep, for a caller that has found its condition false under `lock`; returns with the lock
  // given up, to a caller that can tell from an atomic of its own that it need not look again
  // (a sender whose answer has come), and otherwise takes the lock and looks.
  void sleep_unlocked(std::unique_lock<std::mutex>& lock) { Sleep(lock, nullptr, false); }

  // Wakes every waiter. Whoever calls it has changed what the waiters' predicates read under
  // their mutex (or taken that mutex once after changing it).
  void notify_all() {
    m_Word.fetch_add(1);
    if (m_Sleepers.load() > 0)
      syscall(SYS_futex, Word(), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
  }

 private:
  // One sleep, ended by a notify after the predicate was asked (the word has moved since: the
  // kernel compares it before sleeping, so no notify is lost), the time limit or a spurious wake.
  // False once the time limit has passed.
  bool Sleep(std::unique_lock<std::mutex>& lock, const std::chrono::steady_clock::time_point* until,
             bool relock = true) {
    // Counted and read under the mutex: a waker that changes the predicate after this sees the
    // sleeper and a moved word.
    m_Sleepers.fetch_add(1);
    const uint32_t seen = m_Word.load();
    lock.unlock();
    timespec limit{};
    if (until) {
      // A time before the clock's start is as past as its start (the kernel refuses it).
      const auto ns = std::max<int64_t>(
          0,
          std::chrono::duration_cast<std::chrono::nanoseconds>(until->time_since_epoch()).count());
      limit.tv_sec = static_cast<time_t>(ns / 1000000000);
      limit.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    // FUTEX_WAIT_BITSET takes an absolute time on CLOCK_MONOTONIC, the steady clock's.
    const long rc = syscall(SYS_futex, Word(), FUTEX_WAIT_BITSET_PRIVATE, seen,
                            until ? &limit : nullptr, nullptr, FUTEX_BITSET_MATCH_ANY);
    const bool timedOut = rc != 0 && errno == ETIMEDOUT;
    m_Sleepers.fetch_sub(1);
    if (relock) lock.lock();
    return !timedOut;
  }

  uint32_t* Word() { return reinterpret_cast<uint32_t*>(&m_Word); }

  static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) &&
                    std::atomic<uint32_t>::is_always_lock_free,
                "the futex word is a plain 32-bit word");

  std::atomic<uint32_t> m_Word{0};  // moved by every notify
  std::atomic<int> m_Sleepers{0};   // threads between their look at the word and waking
};

}  // namespace winplat::detail
