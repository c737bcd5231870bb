// The telemetry record: what the JSON texts of a device leave in it, how hostile texts are
// refused, and the display texts drawn from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shareddata/FUnitChange.h"
#include "video/TelemetryRecord.h"

namespace {

// Holds every key the record reads. Ignition and heater differ, and so do the signs of the two
// coordinates, so values that got swapped would show.
constexpr char kFullText[] =
    R"({"PARAM":{"ACCEL":"0.1,-0.2,1.0","GPSX":"113.5","GPSY":"-22.25","Htr":"0","Ign":"1",)"
    R"("SENSOR":"DOOR:1,SEAT:0","SPEED":"60:KM/H","SYSTEM TEMP":"25C",)"
    R"("SYSTEM VOLTAGE":"12.6V"}})";

// Display texts in the order of the pair numbers: acceleration, position, temperature, speed,
// voltage, ignition, heater.
std::vector<std::string> Values(const TelemetryRecord& record) {
  std::vector<std::string> values;
  for (int pair = 0; pair < kTelemetryPairCount; ++pair)
    values.push_back(TelemetryValueText(record, pair).GetString());
  return values;
}

// Stored texts in a fixed order. Acceleration has to stay first, because tests overwrite element 0
// when they expect only that field to change.
std::vector<std::string> Fields(const TelemetryRecord& r) {
  return {r.m_Acceleration.GetString(), r.m_Longitude.GetString(),   r.m_Latitude.GetString(),
          r.m_Heater.GetString(),       r.m_Ignition.GetString(),    r.m_SensorText.GetString(),
          r.m_Speed.GetString(),        r.m_Temperature.GetString(), r.m_Voltage.GetString()};
}

class TelemetryRecordTest : public ::testing::Test {
 protected:
  // The expected texts are in the display units Celsius and km/h.
  void SetUp() override {
    CFUnitChange::SetTempUnit(0);
    CFUnitChange::SetSpeedUnit(0);
  }

  // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
  // that returns a record.
  static TelemetryRecord Full() {
    TelemetryRecord record;
    EXPECT_EQ(ReadTelemetryText(kFullText, &record), 1);
    return record;
  }
};

TEST_F(TelemetryRecordTest, AFullTextGivesEveryValue) {
  TelemetryRecord record = Full();
  // Most texts are stored as they came. Two are rebuilt: the acceleration gets its axis labels,
  // and the ignition is appended to the sensor text as "IGN:1".
  EXPECT_EQ(Fields(record),
            (std::vector<std::string>{"X: 0.1 Y: -0.2 Z: 1.0", "113.5", "-22.25", "0", "1",
                                      "DOOR:1,SEAT:0,IGN:1", "60:KM/H", "25C", "12.6V"}));
  // The sign of a coordinate becomes a letter: -22.25 is 22 degrees and 0.25 * 60 = 15 minutes,
  // shown with S.
  EXPECT_EQ(Values(record), (std::vector<std::string>{
                                "X: 0.1 Y: -0.2 Z: 1.0 (g)",
                                "LON:113 30'0.00\"  E   LAT:22 15'0.00\"  S",
                                "25.00°C",
                                "60.00 km/h",
                                "12.6V",
                                "ON",
                                "OFF",
                            }));
}

TEST_F(TelemetryRecordTest, AnEmptyRecordReadsInvalidEverywhere) {
  TelemetryRecord record = Full();
  record.Empty();
  EXPECT_EQ(Fields(record), std::vector<std::string>(9, ""));
  EXPECT_EQ(Values(record), std::vector<std::string>(kTelemetryPairCount, "INVALID"));
  for (int i = 0; i < kTelemetrySensorCells; ++i) {
    TelemetrySensorCell cell = GetTelemetrySensorCell(record.m_SensorText, i);
    EXPECT_EQ(cell.m_Name, "") << i;
    EXPECT_FALSE(cell.m_Active) << i;
  }
}

TEST_F(TelemetryRecordTest, MissingKeysKeepTheirValuesButAccelerationTurnsInvalid) {
  TelemetryRecord record = Full();
  std::vector<std::string> before = Fields(record);
  // An empty PARAM object is still a valid text, so the result is 1. Every other field keeps its
  // earlier value, while a missing ACCEL overwrites the acceleration with "INVALID".
  EXPECT_EQ(ReadTelemetryText(R"({"PARAM":{}})", &record), 1);
  before[0] = "INVALID";
  EXPECT_EQ(Fields(record), before);
  EXPECT_EQ(TelemetryValueText(record, TelemetryPair_Acc), "INVALID");

  // One unusable coordinate makes the whole position text invalid, although the stored latitude is
  // left alone.
  EXPECT_EQ(ReadTelemetryText(R"({"PARAM":{"GPSX":"INVALID","SPEED":"30:KM/H"}})", &record), 1);
  EXPECT_EQ(TelemetryValueText(record, TelemetryPair_Gps), "INVALID");
  EXPECT_EQ(TelemetryValueText(record, TelemetryPair_Speed), "30.00 km/h");
  EXPECT_EQ(record.m_Latitude, "-22.25");
}

TEST_F(TelemetryRecordTest, AccelerationPartsFillXYZ) {
  // Missing parts leave their axis blank and a fourth part is dropped. The word INVALID is stored
  // as it is, not as the X part.
  struct Case {
    const char* accel;
    const char* stored;
  } cases[] = {
      {"0.1,-0.2,1.0", "X: 0.1 Y: -0.2 Z: 1.0"},
      {"1,2", "X: 1 Y: 2 Z: "},
      {"1,2,3,4", "X: 1 Y: 2 Z: 3"},
      {"", "X:  Y:  Z: "},
      {"INVALID", "INVALID"},
  };
  for (const Case& c : cases) {
    TelemetryRecord record;
    std::string text = std::string(R"({"PARAM":{"ACCEL":")") + c.accel + "\"}}";
    ReadTelemetryText(text.c_str(), &record);
    EXPECT_EQ(record.m_Acceleration, c.stored) << c.accel;
  }
}

// Without "SENSOR" the kept items are combined with the current ignition again, never with the
// IGN item already in the text.
TEST_F(TelemetryRecordTest, TheSensorTextDoesNotGrowWithoutSensor) {
  TelemetryRecord record = Full();
  // A hundred rounds would pile up IGN items if the stored text were extended each time. Exactly
  // one remains, and it carries the new state 0.
  for (int i = 0; i < 100; ++i) ReadTelemetryText(R"({"PARAM":{"Ign":"0"}})", &record);
  EXPECT_EQ(record.m_SensorText, "DOOR:1,SEAT:0,IGN:0");
  // A new SENSOR replaces the kept items, but this text has no Ign, so the 0 stored earlier
  // supplies the appended item.
  ReadTelemetryText(R"({"PARAM":{"SENSOR":"HOOD:1"}})", &record);
  EXPECT_EQ(record.m_SensorText, "HOOD:1,IGN:0");
}

// Each hostile text counts as one with every key missing: only the acceleration changes.
TEST_F(TelemetryRecordTest, HostileTextsLeaveTheRecordAsForMissingKeys) {
  struct Case {
    std::string name;
    std::string text;
    int result;
  };
  // The result tells whether PARAM was found as an object in a readable text. Only the last case
  // gives 1: its PARAM is an object, and each value in it is of the wrong type and counts as
  // missing.
  std::vector<Case> cases = {
      {"5000 nested brackets", std::string(5000, '['), 0},
      {"5000 closed nested brackets", std::string(5000, '[') + std::string(5000, ']'), 0},
      {"5000 nested objects",
       [] {
         std::string t;
         for (int i = 0; i < 5000; ++i) t += R"({"PARAM":)";
         return t + "{}" + std::string(5000, '}');
       }(),
       0},
      {"deep value inside PARAM",
       R"({"PARAM":{"GPSX":)" + std::string(5000, '[') + std::string(5000, ']') + "}}", 0},
      {"PARAM an array", R"({"PARAM":[1]})", 0},
      {"PARAM a string", R"({"PARAM":"GPSX"})", 0},
      {"PARAM null", R"({"PARAM":null})", 0},
      {"root an array", R"([{"PARAM":{"GPSX":"1"}}])", 0},
      {"root a number", "12", 0},
      {"root a string", R"("PARAM")", 0},
      {"no PARAM", R"({"param":{"GPSX":"1"}})", 0},
      {"cut short", R"({"PARAM":{"GPSX":"1")", 0},
      {"not JSON", "GPSX=1,GPSY=2", 0},
      {"empty", "", 0},
      {"numbers where texts are expected",
       R"({"PARAM":{"ACCEL":1,"GPSX":113.5,"GPSY":true,"Htr":null,"Ign":{},"SENSOR":["A:1"],)"
       R"("SPEED":1e300,"SYSTEM TEMP":-1,"SYSTEM VOLTAGE":18446744073709551616}})",
       1},
  };
  for (const Case& c : cases) {
    TelemetryRecord record = Full();
    std::vector<std::string> expected = Fields(record);
    expected[0] = "INVALID";
    EXPECT_EQ(ReadTelemetryText(c.text.c_str(), &record), c.result) << c.name;
    EXPECT_EQ(Fields(record), expected) << c.name;
  }
  // A null text acts like an unreadable one and still turns the acceleration invalid. With a null
  // record there is nothing to write to, so even a good text gives 0.
  TelemetryRecord record = Full();
  EXPECT_EQ(ReadTelemetryText(nullptr, &record), 0);
  EXPECT_EQ(record.m_Acceleration, "INVALID");
  EXPECT_EQ(ReadTelemetryText(kFullText, nullptr), 0);
}

TEST_F(TelemetryRecordTest, CodePage936TextsAreKeptByteForByte) {
  TelemetryRecord record;
  // The names are two-byte characters whose bytes are not valid UTF-8. The parser must neither
  // reject nor convert them, and the ASCII colons and commas between them must still separate the
  // items.
  ReadTelemetryText("{\"PARAM\":{\"SENSOR\":\"\xC3\xC5:1,\xD7\xF9:0\",\"Ign\":\"1\"}}", &record);
  EXPECT_EQ(record.m_SensorText, "\xC3\xC5:1,\xD7\xF9:0,IGN:1");
  EXPECT_EQ(GetTelemetrySensorCell(record.m_SensorText, 1).m_Name, "\xD7\xF9");
}

// The second column chooses the letters: 1 gives E or W, 0 gives N or S. Only values above zero
// get E or N, so zero shows W or S. For 12.3456789 the fraction times 60 is 20.7407 minutes, and
// 0.7407 * 60 gives 44.44 seconds. For 59.99999999 the seconds round to 60.00, which carries
// through the minutes to 60 degrees. Trailing letters are ignored and "abc" reads as 0, but
// non-finite values and the huge 1e12 are refused.
TEST_F(TelemetryRecordTest, FormatDegreesRoundsWithCarryAndRefusesWhatIsNotANumber) {
  struct Case {
    const char* text;
    int longitude;
    const char* shown;
  } cases[] = {
      {"113.5", 1, "113 30'0.00\"  E"},
      {"-22.25", 0, "22 15'0.00\"  S"},
      {"22.25", 0, "22 15'0.00\"  N"},
      {"-113.5", 1, "113 30'0.00\"  W"},
      {"0", 1, "0 0'0.00\"  W"},
      {"0", 0, "0 0'0.00\"  S"},
      {"113.1", 1, "113 6'0.00\"  E"},
      {"59.99999999", 1, "60 0'0.00\"  E"},
      {"10.0001", 0, "10 0'0.36\"  N"},
      {"12.3456789", 1, "12 20'44.44\"  E"},
      {"113.5xyz", 1, "113 30'0.00\"  E"},
      {"abc", 1, "0 0'0.00\"  W"},
      {"1e400", 1, "INVALID"},
      {"-1e400", 0, "INVALID"},
      {"nan", 1, "INVALID"},
      {"inf", 0, "INVALID"},
      {"1e12", 1, "INVALID"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDegrees(c.text, c.longitude), c.shown) << c.text;
}

// Temperature needs a closing C or F: 77F is (77 - 32) * 5 / 9 = 25. Speed counts as km/h only
// with an upper-case KM/H part; otherwise it is taken as miles, so a bare 60 shows 60 * 1.609344 =
// 96.56. Switch texts are read by their leading number: "1abc" is ON, "x" reads as 0 and is OFF,
// and an empty text or a number other than 0 and 1 is invalid.
TEST_F(TelemetryRecordTest, ValueTextsFollowTheirUnits) {
  struct Case {
    int pair;
    const char* text;
    const char* shown;
  } cases[] = {
      {TelemetryPair_Temp, "25C", "25.00°C"},
      {TelemetryPair_Temp, "77F", "25.00°C"},
      {TelemetryPair_Temp, "25K", "INVALID"},
      {TelemetryPair_Temp, "25", "INVALID"},
      // A two-byte character whose trail byte is 'C' is not the unit letter.
      {TelemetryPair_Temp, "25\x81\x43", "INVALID"},
      {TelemetryPair_Temp, "", "INVALID"},
      {TelemetryPair_Temp, "INVALID", "INVALID"},
      {TelemetryPair_Speed, "60:KM/H", "60.00 km/h"},
      {TelemetryPair_Speed, "60:KM/H:GPS", "60.00 km/h"},
      {TelemetryPair_Speed, "60:MPH", "96.56 km/h"},
      {TelemetryPair_Speed, "60:km/h", "96.56 km/h"},
      {TelemetryPair_Speed, "60", "96.56 km/h"},
      {TelemetryPair_Speed, "nan:KM/H", "INVALID"},
      {TelemetryPair_Speed, "", "INVALID"},
      {TelemetryPair_Vol, "12.6V", "12.6V"},
      {TelemetryPair_Vol, "", "INVALID"},
      {TelemetryPair_Ign, "0", "OFF"},
      {TelemetryPair_Ign, "1", "ON"},
      {TelemetryPair_Ign, "1abc", "ON"},
      {TelemetryPair_Ign, "x", "OFF"},
      {TelemetryPair_Ign, "2", "INVALID"},
      {TelemetryPair_Ign, "-1", "INVALID"},
      {TelemetryPair_Ign, "99999999999999999999", "INVALID"},
      {TelemetryPair_Ign, "", "INVALID"},
      {TelemetryPair_Htr, "1", "ON"},
      {TelemetryPair_Htr, "3", "INVALID"},
  };
  for (const Case& c : cases) {
    TelemetryRecord record;
    // The same text goes into all five fields; the pair number of the row decides which one is
    // read, so the others do not matter.
    record.m_Temperature = record.m_Speed = record.m_Voltage = record.m_Ignition = record.m_Heater =
        c.text;
    EXPECT_EQ(TelemetryValueText(record, c.pair), c.shown) << c.pair << " " << c.text;
  }
  // A pair number past the last one gives an empty text, not "INVALID".
  EXPECT_EQ(TelemetryValueText(Full(), kTelemetryPairCount), "");
}

TEST_F(TelemetryRecordTest, SensorCellsTakeNameAndStateOfTheirItem) {
  // Items are counted by commas, and the empty one at index 6 keeps its place, so D is at 7. The
  // state is the second colon-separated part, and any later part is ignored: "A:x:1" and "D:0:1"
  // are inactive. "C: 2" is active, so a leading space and a number other than 1 are accepted,
  // while "B" has no state and is inactive. Indexes outside the list, including -1, give an empty,
  // inactive cell.
  CString sensors = "DOOR:1,SEAT:0,IGN:1,A:x:1,B,C: 2,,D:0:1";
  struct Case {
    int index;
    const char* name;
    bool active;
  } cases[] = {
      {0, "DOOR", true}, {1, "SEAT", false}, {2, "IGN", true}, {3, "A", false},
      {4, "B", false},   {5, "C", true},     {6, "", false},   {7, "D", false},
      {8, "", false},    {9, "", false},     {-1, "", false},
  };
  for (const Case& c : cases) {
    TelemetrySensorCell cell = GetTelemetrySensorCell(sensors, c.index);
    EXPECT_EQ(cell.m_Name, c.name) << c.index;
    EXPECT_EQ(cell.m_Active, c.active) << c.index;
  }
}

}  // namespace
