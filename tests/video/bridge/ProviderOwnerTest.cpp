/*
 * Checks CProviderOwner by placing a fake provider behind it and calling through the owner. The
 * fake logs most calls as strings and answers with fixed nonzero values, so a forwarded answer can
 * be told from the zero an owner gives by itself. Each test hands the owner a heap-allocated fake,
 * makes its calls, then compares results, kept texts and the log. Ownership is followed through an
 * int that the fake's destructor increments, so that int has to outlive the fake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "video/bridge/ProviderOwner.h"

namespace {

// A provider that records what reaches it and counts its own deletion.
class FakeProvider : public CProviderNetStream {
 public:
  // A null counter is allowed for tests that don't look at deletion. The parent and owner are only
  // handed back by the getters and never deleted here.
  explicit FakeProvider(int* deleted, CProviderBase* parent = nullptr,
                        CProviderOwnerBase* owner = nullptr)
      : m_Deleted(deleted), m_Parent(parent), m_Owner(owner) {}
  ~FakeProvider() override {
    if (m_Deleted != nullptr) ++*m_Deleted;
  }

  CProviderBase* GetParentProvider() override { return m_Parent; }
  CProviderOwnerBase* GetProviderOwner() override { return m_Owner; }
  int GetProviderSupport(int feature, int detail) override {
    calls.push_back("support " + std::to_string(feature) + " " + std::to_string(detail));
    return 7;
  }
  // Only the code goes into the log. The arguments are stored raw and the text is never read,
  // because a caller may pass a number in its place.
  int SendProviderMessage(int code, INT_PTR a, INT_PTR b, LPCSTR text) override {
    calls.push_back("send " + std::to_string(code));
    lastA = a;
    lastB = b;
    lastText = text;
    return 11;
  }
  int SetMosaicsPara(int channel, const RECT*, int count, int, int, int) override {
    calls.push_back("masks " + std::to_string(channel) + " " + std::to_string(count));
    return 1;
  }
  // Leaves no entry in the log; a test sees this call only through the values written to the
  // references.
  int GetMosaicsPara(int, RECT*, int& count, int& a, int& b, int& c) override {
    count = 2;
    a = 3;
    b = 4;
    c = 5;
    return 1;
  }
  int SetMosaicsMode(int, long mode) override {
    calls.push_back("mode " + std::to_string(mode));
    return 1;
  }
  // Logs the right edge to show that the caller's rectangle arrived, or -1 for a null one.
  int SetScalePara(int, RECT* rect, int, int, HWND, RECT*) override {
    calls.push_back("scale " + std::to_string(rect != nullptr ? rect->right : -1));
    return 1;
  }
  int GetProviderMessage(int code, int& a, int& b, int& c) override {
    calls.push_back("get " + std::to_string(code));
    a = 4;
    b = 0;
    c = 0;
    return 1;
  }

  std::vector<std::string> calls;
  INT_PTR lastA = 0;
  INT_PTR lastB = 0;
  LPCSTR lastText = nullptr;

 private:
  int* m_Deleted;
  CProviderBase* m_Parent;
  CProviderOwnerBase* m_Owner;
};

using Owner = CProviderOwner<CProviderNetStream>;

TEST(ProviderOwnerTest, TextMessagesAreKeptByTheOwnerAndNeverReachTheProvider) {
  for (int code : {1, 2, 3}) {
    SCOPED_TRACE(code);
    // Declared before the owner, so it is still alive when the owner's destructor deletes the
    // fake.
    int deleted = 0;
    Owner owner;
    auto* provider = new FakeProvider(&deleted);
    owner.SetProvider(provider);
    // The fake would answer 11, so a 0 here shows that the owner handled the code itself.
    EXPECT_EQ(owner.SendProviderMessage(code, 5, 6, "C:\\cfg\\marbix\\"), 0);
    EXPECT_STREQ(owner.GetMessageText(code), "C:\\cfg\\marbix\\");
    // Each of the three codes has its own text: storing one must leave the other two empty.
    for (int other : {1, 2, 3}) {
      if (other != code) {
        EXPECT_STREQ(owner.GetMessageText(other), "");
      }
    }
    EXPECT_TRUE(provider->calls.empty());
    // A null text keeps an empty one rather than failing.
    EXPECT_EQ(owner.SendProviderMessage(code, 0, 0, nullptr), 0);
    EXPECT_STREQ(owner.GetMessageText(code), "");
  }
}

TEST(ProviderOwnerTest, WithoutProviderTextsAreKeptAndEverythingElseAnswersZero) {
  Owner owner;
  EXPECT_EQ(owner.SendProviderMessage(1, 0, 0, "folder"), 0);
  EXPECT_STREQ(owner.GetMessageText(1), "folder");
  EXPECT_EQ(owner.SendProviderMessage(1001, 3, 0, nullptr), 0);
  // Starting at -1 rather than 0 makes a write of zero by the owner visible.
  int a = -1, b = -1, c = -1, count = -1;
  EXPECT_EQ(owner.GetProviderMessage(1001, a, b, c), 0);
  EXPECT_EQ(a, -1);  // untouched
  RECT rects[kMarbixMaxMosaics] = {};
  EXPECT_EQ(owner.SetMosaicsPara(0, rects, 1, 0, 0, 0), 0);
  EXPECT_EQ(owner.GetMosaicsPara(0, rects, count, a, b, c), 0);
  EXPECT_EQ(owner.SetMosaicsMode(0, 1), 0);
  RECT zoom{10, 10, 50, 50};
  EXPECT_EQ(owner.SetScalePara(0, &zoom, 1, 0, nullptr, nullptr), 0);
  EXPECT_EQ(owner.GetProviderSupport(1001, 0), 0);
  EXPECT_EQ(owner.GetProvider(), nullptr);
  EXPECT_EQ(owner.GetParentProvider(), nullptr);
  EXPECT_EQ(owner.GetParentOwner(), nullptr);
}

TEST(ProviderOwnerTest, OtherCodesReachTheProviderWithTheirArgumentsAndItsResult) {
  Owner owner;
  auto* provider = new FakeProvider(nullptr);
  owner.SetProvider(provider);
  char reply[16] = {};
  const char* request = "{\"a\":1}";
  // The size of the reply buffer, 16, travels in the text parameter as an integer cast to a
  // pointer. The owner must pass it on unread, as treating it as a string would access address 16.
  EXPECT_EQ(owner.SendProviderMessage(1202, reinterpret_cast<INT_PTR>(request),
                                      reinterpret_cast<INT_PTR>(reply),
                                      reinterpret_cast<LPCSTR>(INT_PTR(sizeof reply))),
            11);
  EXPECT_EQ(provider->lastA, reinterpret_cast<INT_PTR>(request));
  EXPECT_EQ(provider->lastB, reinterpret_cast<INT_PTR>(reply));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(provider->lastText), INT_PTR(sizeof reply));

  EXPECT_EQ(owner.SendProviderMessage(1001, 3, 0, nullptr), 11);
  int a = 0, b = 0, c = 0, count = 0;
  EXPECT_EQ(owner.GetProviderMessage(1001, a, b, c), 1);
  EXPECT_EQ(a, 4);
  RECT rects[kMarbixMaxMosaics] = {};
  EXPECT_EQ(owner.SetMosaicsPara(2, rects, 3, 0, 0, 0), 1);
  EXPECT_EQ(owner.GetMosaicsPara(2, rects, count, a, b, c), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(owner.SetMosaicsMode(2, 9), 1);
  RECT zoom{0, 0, 50, 60};
  EXPECT_EQ(owner.SetScalePara(2, &zoom, 1, 0, nullptr, nullptr), 1);
  EXPECT_EQ(owner.GetProviderSupport(1202, 1), 7);
  // The log also proves the order and that each logged call arrived once. GetMosaicsPara was
  // called between "masks 2 3" and "mode 9" but isn't logged.
  EXPECT_EQ(provider->calls,
            (std::vector<std::string>{"send 1202", "send 1001", "get 1001", "masks 2 3", "mode 9",
                                      "scale 50", "support 1202 1"}));
}

TEST(ProviderOwnerTest, ParentOwnerIsNullWithoutParentAndTheParentsOwnerWithOne) {
  Owner owner;
  owner.SetProvider(new FakeProvider(nullptr));
  EXPECT_EQ(owner.GetParentProvider(), nullptr);
  EXPECT_EQ(owner.GetParentOwner(), nullptr);

  Owner parentOwner;
  // Lives on the stack and is not given to parentOwner with SetProvider, since an owner deletes
  // the provider it holds. It is declared before child, so it outlives the provider that points to
  // it.
  FakeProvider parent(nullptr, nullptr, &parentOwner);
  Owner child;
  child.SetProvider(new FakeProvider(nullptr, &parent));
  EXPECT_EQ(child.GetParentProvider(), &parent);
  EXPECT_EQ(child.GetParentOwner(), &parentOwner);
}

TEST(ProviderOwnerTest, DestructionDeletesTheProviderAndSetProviderDoesNot) {
  int first = 0, second = 0;
  auto* replaced = new FakeProvider(&first);
  {
    Owner owner;
    owner.SetProvider(replaced);
    owner.SetProvider(new FakeProvider(&second));
    EXPECT_EQ(first, 0);  // the caller still owns the replaced one
  }
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  // Nothing else deletes the replaced fake, so the test does it after its last check of the
  // counter.
  delete replaced;
}

TEST(ProviderOwnerTest, CopiesNeverDeleteOneProviderTwice) {
  int deleted = 0;
  {
    Owner source;
    source.SetProvider(new FakeProvider(&deleted));
    source.SendProviderMessage(1, 0, 0, "cfg");
    source.SendProviderMessage(3, 0, 0, "three");

    // A copy takes the texts but starts without a provider, which leaves the source as the only
    // one to delete it.
    Owner copy(source);
    EXPECT_EQ(copy.GetProvider(), nullptr);
    EXPECT_STREQ(copy.GetMessageText(1), "cfg");
    EXPECT_STREQ(copy.GetMessageText(3), "three");

    int ownDeleted = 0;
    auto* own = new FakeProvider(&ownDeleted);
    Owner assigned;
    assigned.SetProvider(own);
    assigned = source;
    // Assignment brings over the texts and leaves the target's own provider in place, neither
    // dropped nor swapped for the source's.
    EXPECT_EQ(assigned.GetProvider(), own);
    EXPECT_STREQ(assigned.GetMessageText(1), "cfg");
    assigned = assigned;  // self-assignment keeps everything
    EXPECT_EQ(assigned.GetProvider(), own);
  }
  // Three owners were destroyed at the end of the block, but only source held this provider, so
  // the count is 1.
  EXPECT_EQ(deleted, 1);
}

}  // namespace
