#include "h/argumentrecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WytGuiBase::AnsiStr;

TEST(ArgumentRecordTest, JoinsTheNinePartsInTheirOrder) {
  const struct {
    ArgumentRecord record;
    const char* joined;
  } cases[] = {
      {{}, ";;;;;;;;"},
      {{AnsiStr("1"), AnsiStr("2"), AnsiStr("3"), AnsiStr("4"), 42, AnsiStr("6"), 'c', AnsiStr("8"),
        AnsiStr("9")},
       "1;2;3;4;42;6;c;8;9"},
      {{.owner_identification = AnsiStr("a"), .number = -1}, ";a;;;-1;;;;"},
      {{.character = 'x', .flags_number = AnsiStr("64")}, ";;;;;;x;;64"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinKeyParts(c.record).View(), c.joined);
}

// What a control joins comes back whole; a client's text is read part by
// part, whatever it holds.
TEST(ArgumentRecordTest, ParsesWhatItJoinsAndToleratesAnyText) {
  const struct {
    const char* text;
    const char* joined;  // of the parsed record
    std::int32_t number;
    char character;
  } cases[] = {
      {"JUX.1.2.3.4;JUX.1.2.3.5;;JUX.1.1.1.9;2;;0;0;64",
       "JUX.1.2.3.4;JUX.1.2.3.5;;JUX.1.1.1.9;2;;0;0;64", 2, '0'},
      {nullptr, ";;;;;;;;", 0, 0},
      {"", ";;;;;;;;", 0, 0},
      {"a;b", "a;b;;;;;;;", 0, 0},
      {"1;2;3;4;x5;6;78;8;9;10;11", "1;2;3;4;;6;7;8;9", 0, '7'},
      {";;;;-12;;;;", ";;;;-12;;;;", -12, 0},
  };
  for (const auto& c : cases) {
    ArgumentRecord record;
    record.character = 'z';
    EXPECT_EQ(record.Parse(c.text, 0), S_OK);
    EXPECT_EQ(JoinKeyParts(record).View(), c.joined) << (c.text ? c.text : "(null)");
    EXPECT_EQ(record.number, c.number);
    EXPECT_EQ(record.character, c.character);
  }
}

TEST(ArgumentRecordTest, TheStateIsTheFirstCharacterOfPartOne) {
  ArgumentRecord record;
  EXPECT_EQ(record.Parse("1obj;x", 0), S_OK);
  EXPECT_EQ(record.State(), '1');
  record.SetState('0');
  EXPECT_EQ(JoinKeyParts(record).View(), "0obj;x;;;;;;;");
  ArgumentRecord empty;
  EXPECT_EQ(empty.State(), '\0');
  empty.SetState('0');
  EXPECT_EQ(empty.value_identification.View(), "0");
}

}  // namespace
