#include <gtest/gtest.h>

#include <vector>

#include "frame/FMessageSubject.h"

namespace {

typedef std::vector<CFMessageObserver*> List;

class MessageSubject : public ::testing::Test {
 protected:
  CFMessageSubject m_Subject;
  CFMessageObserver m_A, m_B, m_C;
};

TEST_F(MessageSubject, NullIsRefusedAndChangesNothing) {
  m_Subject.AddObject(&m_A);
  EXPECT_EQ(m_Subject.AddObject(nullptr), 0);
  EXPECT_EQ(m_Subject.GetObjects(), List{&m_A});
}

TEST_F(MessageSubject, DuplicatesAreAppendedInOrder) {
  EXPECT_EQ(m_Subject.AddObject(&m_A), 1);
  EXPECT_EQ(m_Subject.AddObject(&m_A), 1);
  EXPECT_EQ(m_Subject.AddObject(&m_B), 1);
  EXPECT_EQ(m_Subject.GetObjects(), (List{&m_A, &m_A, &m_B}));
}

struct DelCase {
  const char* label;
  List before;
  int removed;  // index into {A, B, C}
  List after;
};

TEST_F(MessageSubject, DelObjectRemovesEveryEqualEntryAndReturnsZero) {
  CFMessageObserver* a = &m_A;
  CFMessageObserver* b = &m_B;
  CFMessageObserver* c = &m_C;
  CFMessageObserver* observers[] = {a, b, c};
  const DelCase cases[] = {
      {"all equal entries", {a, a, b}, 0, {b}},
      {"entries apart", {a, b, a, c, a}, 0, {b, c}},
      {"the last entry", {a, b}, 1, {a}},
      {"never added", {a, b}, 2, {a, b}},
      {"empty list", {}, 0, {}},
  };
  for (const DelCase& t : cases) {
    CFMessageSubject subject;
    for (CFMessageObserver* o : t.before) subject.AddObject(o);
    EXPECT_EQ(subject.DelObject(observers[t.removed]), 0) << t.label;
    EXPECT_EQ(subject.GetObjects(), t.after) << t.label;
  }
}

TEST_F(MessageSubject, CopiesShareObserversButNotTheList) {
  m_Subject.AddObject(&m_A);
  CFMessageSubject copy(m_Subject);
  CFMessageSubject assigned;
  assigned.AddObject(&m_C);
  assigned = m_Subject;
  EXPECT_EQ(copy.GetObjects(), List{&m_A});
  EXPECT_EQ(assigned.GetObjects(), List{&m_A});

  copy.AddObject(&m_B);
  assigned.DelObject(&m_A);
  EXPECT_EQ(m_Subject.GetObjects(), List{&m_A});
  EXPECT_EQ(copy.GetObjects(), (List{&m_A, &m_B}));
  EXPECT_TRUE(assigned.GetObjects().empty());
}

}  // namespace
