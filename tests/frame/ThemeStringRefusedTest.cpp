// A "sysString" that is no text object: CreateThemeString gives null and releases what it made.
#include <gtest/gtest.h>

#include "frame/CDVRObject.h"
#include "frame/CreateByName.h"

namespace {

int g_Live = 0;

class CNotAString : public CDVRObject<CNotAString, IDVRObject, 1> {
 public:
  CNotAString() { ++g_Live; }
  ~CNotAString() override { --g_Live; }
};

IDVRClassObjectImp<CNotAString> g_NotAString("sysString", "IThemeString");

TEST(ThemeString, AnObjectThatIsNoTextGivesNullAndIsReleased) {
  EXPECT_EQ(CreateThemeString("abc"), nullptr);
  EXPECT_EQ(g_Live, 0);
}

}  // namespace
