/*
 * Checks how addresses, identifications and model references turn into text or numbers and back.
 * Most cases are round trips: a text is parsed, its parts are compared, and the formatter must
 * give the same text again. Beside them stand tables of malformed texts, each of which the parser
 * must refuse as a whole instead of reading a usable beginning. The tests need no store and share
 * no state, so they run in any order.
 */
#include "juxlib/address.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

// Each row holds the same address in three forms. In the second one, 1001 is 0x03e9 and lands in
// bits 47-32, and 32480 is 0x7ee0 in the low 24 bits, which gives 0x000103e901007ee0. The third
// row fills every field to its limit, so a shift that lets one number run into its neighbour would
// show.
TEST(AddressTest, GetIdPacksTheFourNumbersAndTheTextWritesThem) {
  struct Case {
    Address address;
    std::uint64_t id;
    const char* text;
  } cases[] = {
      {{1, 1, 1, 445}, 0x00010001010001bdull, "JUX.1.1.1.445"},
      {{1, 1001, 1, 32480}, 0x000103e901007ee0ull, "JUX.1.1001.1.32480"},
      {{65535, 65535, 255, 0xFFFFFF}, 0xffffffffffffffffull, "JUX.65535.65535.255.16777215"},
      {{0x8000, 0, 0, 1}, 0x8000000000000001ull, "JUX.32768.0.0.1"},
  };
  for (const Case& c : cases) {
    // The signed id is compared as unsigned, because the expected values with the top bit set do
    // not fit a signed literal.
    EXPECT_EQ(static_cast<std::uint64_t>(c.address.GetID()), c.id) << c.text;
    EXPECT_EQ(Address::FromID(c.address.GetID()), c.address);
    EXPECT_EQ(c.address.ToString(), c.text);
  }
  EXPECT_LT(Address({0x8000, 0, 0, 1}).GetID(), 0) << "a above 32767 makes the id negative";
  EXPECT_EQ(Address().GetID(), 0);
  EXPECT_EQ(Address().ToString(), "");
}

TEST(AddressTest, ParsesAddressesAndRefusesEverythingElse) {
  const auto plain = ParseAddress("JUX.1.1001.1.32480");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->address, Address::Make(1001, 32480));
  EXPECT_FALSE(plain->stamp);

  // The stamp must survive both ways: its six parts are read into a DateTime, and formatting them
  // restores the zero padding of "01-02T03:04:05".
  const auto stamped = ParseAddress("JUX.1.1.1.5@2024-01-02T03:04:05");
  ASSERT_TRUE(stamped && stamped->stamp);
  EXPECT_EQ(*stamped->stamp, (WytGuiBase::DateTime{2024, 1, 2, 3, 4, 5}));
  EXPECT_EQ(FormatStampedAddress(stamped->address, *stamped->stamp),
            "JUX.1.1.1.5@2024-01-02T03:04:05");

  // Each text breaks one rule of the address form: too few or too many numbers, a zero major or
  // object number, a sign, a leading zero, a value one above its field's limit (65536, 256,
  // 16777216), a day that does not exist, or something before or after the address. The last row
  // ends in a full-width digit, which is not an ASCII digit.
  for (const char* hostile : {"",
                              "JUX",
                              "JUX.",
                              "JUX.1.1.1",
                              "JUX.1.1.1.1.1",
                              "JUX.1.1.1.0",
                              "JUX.0.1.1.5",
                              "jux.1.1.1.5",
                              " JUX.1.1.1.5",
                              "JUX.1.1.1.5 ",
                              "JUX.+1.1.1.5",
                              "JUX.-1.1.1.5",
                              "JUX.01.1.1.5",
                              "JUX.1..1.5",
                              "JUX.65536.1.1.5",
                              "JUX.1.1.256.5",
                              "JUX.1.1.1.16777216",
                              "JUX.1.1.1.99999999999999999999",
                              "JUX.1.1.1.5@",
                              "JUX.1.1.1.5@2024-02-30T00:00:00",
                              "JUX.1.1.1.5@2024-01-02 03:04:05",
                              "JUX.1.1.1.5@2024-01-02T03:04:05Z",
                              "JUX.1.1.1.5\n",
                              "JUX.1.1.1.5{x}",
                              "JUX.1.1.1.５"}) {
    EXPECT_FALSE(ParseAddress(hostile)) << hostile;
  }
  // The length is given because the address has 11 characters and the twelfth is the zero byte.
  // Passed as a plain C string, the text would end before that byte and be a valid address.
  EXPECT_FALSE(ParseAddress(std::string_view("JUX.1.1.1.5\0", 12)));
}

TEST(AddressTest, IdentificationsRoundTrip) {
  const ObjectId id = MakeId(1, 445);
  EXPECT_EQ(FormatIdentification(id, 0), "JUX.1.1.1.445");
  EXPECT_EQ(FormatIdentification(id, 3), "JUX.1.1.1.445@v3");
  EXPECT_EQ(FormatIdentification(0, 3), "");
  // Version 0 yields the address alone and must read back as 0; 0xFFFFFFFF is the largest version.
  // One more, 4294967296, is among the refused texts below, as is "@v0", so the object itself has
  // just one spelling.
  for (std::uint32_t version : {0u, 3u, 0xFFFFFFFFu}) {
    const auto parsed = ParseIdentification(FormatIdentification(id, version));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, id);
    EXPECT_EQ(parsed->version, version);
  }
  for (const char* hostile : {"", "JUX.", "JUX.1.1.1.445@v", "JUX.1.1.1.445@v0",
                              "JUX.1.1.1.445@v03", "JUX.1.1.1.445@v4294967296", "JUX.1.1.1.445@v3x",
                              "JUX.1.1.1.445v3", "JUX.1.1.1.445@2024-01-02T03:04:05", "JUX.1.1.1.0",
                              "o00010001010001bd", " JUX.1.1.1.445", "JUX.1.1.1.445@v 3"}) {
    EXPECT_FALSE(ParseIdentification(hostile)) << hostile;
  }
}

TEST(AddressTest, ParsesReferences) {
  struct Case {
    const char* text;
    const char* component;
    bool has_version;
    int major, minor;
    const char* name;
  } cases[] = {
      {"JUXSYSTEM@1.1:objname", "JUXSYSTEM", true, 1, 1, "objname"},
      {"OVTZIRK@1.1001:ColorScheme", "OVTZIRK", true, 1, 1001, "ColorScheme"},
      {"JUXSYSTEM:Object", "JUXSYSTEM", false, 0, 0, "Object"},
      {"Object", "", false, 0, 0, "Object"},
  };
  for (const Case& c : cases) {
    const auto reference = ParseReference(c.text);
    ASSERT_TRUE(reference) << c.text;
    EXPECT_EQ(reference->component, c.component);
    EXPECT_EQ(reference->has_version, c.has_version);
    EXPECT_EQ(reference->major, c.major);
    EXPECT_EQ(reference->minor, c.minor);
    EXPECT_EQ(reference->name, c.name);
    // The version part depends on has_version and not on the numbers, so "JUXSYSTEM:Object" comes
    // back without "@0.0".
    EXPECT_EQ(FormatReference(*reference), c.text);
  }
  const auto component = ParseComponentReference("OVTDRELL@1.1001");
  ASSERT_TRUE(component);
  EXPECT_EQ(FormatReference(*component), "OVTDRELL@1.1001");
  // "JUX.1.1.1.5" is refused since a name holds no dot, which keeps an address from passing as a
  // bare name. 70000 does not fit the 16-bit minor number.
  for (const char* hostile :
       {"", ":", "@", "A@:b", "A@1:b", "A@1.:b", "A@1.1.1:b", "A@x.1:b", "A:", ":b", "A:b:c",
        "A b:c", "A:b c", "A@1.70000:b", "../etc:passwd", "A:b\n", "JUX.1.1.1.5", "A:'b'", "A;b"}) {
    EXPECT_FALSE(ParseReference(hostile)) << hostile;
  }
  for (const char* hostile : {"", "A:b", "A@", "A@1", "A@1.1:x", "A@-1.1"}) {
    EXPECT_FALSE(ParseComponentReference(hostile)) << hostile;
  }
  // 200 letters are all valid characters, so only the limit of 128 can refuse this name.
  EXPECT_FALSE(ParseReference(std::string(200, 'a')));
}

}  // namespace
}  // namespace JuxLib
