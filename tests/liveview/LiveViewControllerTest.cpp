// The live-view controller on a real live wall.
#include <gtest/gtest.h>

#include "tests/liveview/LiveViewTestSupport.h"

namespace lvtest {
namespace {

class Controller : public LiveViewFixture {};

TEST_F(Controller, Smoke) {
  ASSERT_EQ(CreateWindows(16), 1);
  RecordingSink& a = AddSink("A");
  (void)a;
  VideoOpenInfo info = MakeInfo("10.0.0.1", 0, "Gate");
  m_Live->OpenVideo(0, &info, 0);
  Settle();
  for (auto& l : Sinks()) printf("%s\n", l.c_str());
  printf("panel %s title %s\n", PanelOf(0).c_str(), TextOf(0, "Title").c_str());
}

}  // namespace
}  // namespace lvtest
