#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "video/bridge/MarbixTarget.h"

namespace {

struct Counter : CBixListen {
  void OnListenMessage(CBixMessage*) override {
    if (!registered.load()) lateCalls.fetch_add(1);
    calls.fetch_add(1);
  }
  std::atomic<bool> registered{false};
  std::atomic<int> calls{0};
  std::atomic<int> lateCalls{0};
};

// Registration on one thread while another delivers: nothing is torn (the sanitizers watch),
// and a listener is never called once RemoveListen has returned.
TEST(MarbixTargetThreadsTest, DeliveryOnAnotherThreadWhileListenersComeAndGo) {
  constexpr int kRounds = 2000;
  CMarbixTarget target;
  Counter steady, flicker;
  steady.registered = true;
  target.AddListen(&steady);
  std::atomic<bool> stop{false};
  std::thread library([&] {
    CBixMessage m{204, nullptr};
    while (!stop.load()) target.NotifyMessage(&m);
  });
  for (int i = 0; i < kRounds; ++i) {
    flicker.registered = true;
    target.AddListen(&flicker);
    target.RemoveListen(&flicker);
    flicker.registered = false;
  }
  // The library thread may not have delivered anything yet: wait (bounded) for its first round.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (steady.calls.load() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  stop = true;
  library.join();
  EXPECT_EQ(flicker.lateCalls.load(), 0);
  EXPECT_GT(steady.calls.load(), 0);
  EXPECT_EQ(target.GetListenCount(), 1);
}

// A copy has a lock of its own: while the source delivers with its lock held, another thread
// registers with the copy at once.
TEST(MarbixTargetThreadsTest, ACopiedTargetDoesNotShareTheSourcesLock) {
  CMarbixTarget source;
  struct Blocker : CBixListen {
    void OnListenMessage(CBixMessage*) override { action(); }
    std::function<void()> action;
  } blocker;
  source.AddListen(&blocker);
  CMarbixTarget copy(source);
  Counter other;

  std::promise<void> registered;
  std::future<void> done = registered.get_future();
  std::thread registrar;
  bool inTime = false;
  blocker.action = [&] {
    registrar = std::thread([&] {
      copy.AddListen(&other);
      registered.set_value();
    });
    inTime = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  };
  CBixMessage m{204, nullptr};
  source.NotifyMessage(&m);
  registrar.join();
  EXPECT_TRUE(inTime);
  EXPECT_EQ(copy.GetListenCount(), 2);
}

}  // namespace
