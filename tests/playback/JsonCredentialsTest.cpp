// Credentials out of trace lines: which members are masked, and texts that are no JSON.
#include <gtest/gtest.h>

#include "playback/JsonCredentials.h"

namespace {

TEST(JsonCredentials, MasksTheValuesOfPasswordMembersOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"{\"USER\":\"admin\",\"PASSWORD\":\"s3cret\"}", "{\"USER\":\"admin\",\"PASSWORD\":\"***\"}"},
      {"{\"pwd\" : 1234 , \"n\":1}", "{\"pwd\" : *** , \"n\":1}"},
      {"{\"UserPass\":{\"a\":[1,\"}\"]},\"b\":2}", "{\"UserPass\":***,\"b\":2}"},
      {"{\"note\":\"the password is x\"}", "{\"note\":\"the password is x\"}"},
      {"{\"PassWd\":\"a\\\"b\",\"c\":3}", "{\"PassWd\":\"***\",\"c\":3}"},
      // A two-byte character whose trail byte is 0x5C does not escape the closing quote.
      {"{\"N\":\"\xD5\x5C\",\"pwd\":\"x\"}", "{\"N\":\"\xD5\x5C\",\"pwd\":\"***\"}"},
      {"no json \"pwd\":", "no json \"pwd\":"},
      {"\"pwd\":\"unterminated", "\"pwd\":\"***\""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskJsonCredentials(c.in), c.out) << c.in;
  }
}

}  // namespace
