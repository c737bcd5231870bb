// The condition variable thread queues wait on: no wake-up lost between a waiter's look at its
// condition and its sleep, whichever way the waker changes the condition, and time limits that
// answer the condition as it stands. A lost wake-up hangs the rounds below (and fails them on
// the test's time-out); no case relies on a time limit to end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/win/detail/QueueCondition.h"

namespace {

using winplat::detail::QueueCondition;

// One side of a ping-pong: a counter moved under a mutex, and the condition its owner waits on.
struct Side {
  std::mutex mutex;  // guards turn
  QueueCondition cv;
  int turn = 0;
};

// Hands the ball to `to` as turn `n`, the way a queue answers a sender: the condition changed
// under the waiter's mutex, the notify after it.
void Pass(Side& to, int n) {
  {
    std::lock_guard<std::mutex> hold(to.mutex);
    to.turn = n;
  }
  to.cv.notify_all();
}

void AwaitTurn(Side& self, int n) {
  std::unique_lock<std::mutex> lk(self.mutex);
  self.cv.wait(lk, [&] { return self.turn >= n; });
}

TEST(QueueConditionThreadTest, ThousandsOfExchangesBetweenTwoThreadsLoseNoWakeUp) {
  constexpr int kRounds = 20000;
  Side a, b;
  std::thread other([&] {
    for (int n = 1; n <= kRounds; ++n) {
      AwaitTurn(b, n);
      Pass(a, n);
    }
  });
  for (int n = 1; n <= kRounds; ++n) {
    Pass(b, n);
    AwaitTurn(a, n);
  }
  other.join();
  EXPECT_EQ(a.turn, kRounds);
  EXPECT_EQ(b.turn, kRounds);
}

// WakeWaiters' way: the condition is an atomic moved without the waiter's mutex, which the waker
// then takes once, so that a waiter between its look and its sleep is asleep by the notify.
TEST(QueueConditionThreadTest, AConditionChangedOutsideTheMutexWakesTheWaiterOnceTheMutexIsTaken) {
  constexpr int kRounds = 5000;
  std::mutex mutex;
  QueueCondition cv;
  std::atomic<int> serial{0};
  Side seen;  // the waiter's answer, so that every round needs its own wake-up
  std::thread waiter([&] {
    for (int n = 1; n <= kRounds; ++n) {
      {
        std::unique_lock<std::mutex> lk(mutex);
        cv.wait(lk, [&] { return serial.load() >= n; });
      }
      Pass(seen, n);
    }
  });
  for (int n = 1; n <= kRounds; ++n) {
    serial.store(n);
    { std::lock_guard<std::mutex> hold(mutex); }
    cv.notify_all();
    AwaitTurn(seen, n);
  }
  waiter.join();
  EXPECT_EQ(seen.turn, kRounds);
}

// Time limits: one already past gives the condition as it stands without sleeping; a waiter
// whose limit is far off is ended by the notify, not the limit.
TEST(QueueConditionThreadTest, ATimeLimitAnswersTheConditionAndANotifyEndsTheWaitBeforeIt) {
  std::mutex mutex;
  QueueCondition cv;
  const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  struct Case {
    bool holds;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    std::unique_lock<std::mutex> lk(mutex);
    EXPECT_EQ(cv.wait_until(lk, past, [&] { return c.holds; }), c.holds);
    EXPECT_TRUE(lk.owns_lock());
  }

  bool ready = false;
  std::thread waker([&] {
    {
      std::lock_guard<std::mutex> hold(mutex);
      ready = true;
    }
    cv.notify_all();
  });
  {
    std::unique_lock<std::mutex> lk(mutex);
    const auto farOff = std::chrono::steady_clock::now() + std::chrono::hours(1);
    EXPECT_TRUE(cv.wait_until(lk, farOff, [&] { return ready; }));
  }
  waker.join();
}

}  // namespace
