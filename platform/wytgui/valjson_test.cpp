#include "wytgui/valjson.h"

#include "wytgui/blob.h"
#include "wytgui/kvmap.h"
#include "wytgui/testing/countingunknown.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace WytGuiBase;

std::string ToJson(const Val& value, int indent = 0, bool script_safe = false) {
  AnsiStr text;
  AnsiStr error;
  EXPECT_TRUE(Val2JSON(value, text, error, indent, script_safe)) << error.View();
  return std::string(text.View());
}

Val FromJson(std::string_view text) {
  Val value;
  AnsiStr error;
  EXPECT_TRUE(JSON2Val(text, value, error)) << error.View();
  return value;
}

// The error text of a JSON text that must be refused; the value stays as it was.
std::string Refusal(std::string_view text) {
  Val value = Val::FromInt64(7);
  AnsiStr error;
  EXPECT_FALSE(JSON2Val(text, value, error));
  EXPECT_EQ(value.ToInt64(), 7);
  return std::string(error.View());
}

TEST(ValJsonTest, RoundTripKeepsKindsAndMemberOrder) {
  const std::string text =
      R"({"zeta":1,"alpha":[true,false,null,-5,2.5,"x"],"big":9223372036854775807,)"
      R"("nested":{"b":{},"a":[]},"text":"Grüße \"quoted\" \\ \n"})";
  Val value = FromJson(text);
  ASSERT_EQ(value.GetTag(), Val::kMap);
  KVMap map = value.ToMap();
  EXPECT_EQ(map.GetKeys()[0].View(), "zeta");
  EXPECT_EQ(map.Find("big")->ToInt64(), INT64_MAX);
  ValArray list = map.Find("alpha")->ToArray();
  ASSERT_EQ(list.GetCount(), 6u);
  EXPECT_EQ(list[0].GetTag(), Val::kBoolean);
  EXPECT_TRUE(list[2].IsNull());
  EXPECT_EQ(list[3].ToInt64(), -5);
  EXPECT_DOUBLE_EQ(list[4].ToDouble(), 2.5);
  EXPECT_EQ(map.Find("text")->ToAnsiStr().View(), "Grüße \"quoted\" \\ \n");
  EXPECT_EQ(ToJson(value), text);
}

TEST(ValJsonTest, IndentAndScriptSafeForms) {
  KVMap map;
  ASSERT_TRUE(map.Set("html", Val::FromCStr("</script><script>alert(1)</script>")));
  ASSERT_TRUE(map.Set("ls", Val::FromCStr("a\xE2\x80\xA8"
                                          "b\xE2\x80\xA9")));
  Val value = Val::FromMap(map);
  std::string safe = ToJson(value, 0, true);
  EXPECT_EQ(safe.find("</"), std::string::npos) << safe;
  EXPECT_NE(safe.find("<\\/script>"), std::string::npos);
  EXPECT_NE(safe.find("\\u2028"), std::string::npos);
  EXPECT_NE(safe.find("\\u2029"), std::string::npos);
  // An independent reader gets the same texts back.
  auto parsed = nlohmann::json::parse(safe);
  EXPECT_EQ(parsed["html"], "</script><script>alert(1)</script>");
  EXPECT_EQ(parsed["ls"],
            "a\xE2\x80\xA8"
            "b\xE2\x80\xA9");

  EXPECT_EQ(ToJson(FromJson(R"({"a":[1]})"), 2), "{\n  \"a\": [\n    1\n  ]\n}");
}

TEST(ValJsonTest, NumbersPastSignedSixtyFourBitsBecomeFloats) {
  Val value = FromJson("18446744073709551615");
  EXPECT_EQ(value.GetTag(), Val::kFloat);
  EXPECT_DOUBLE_EQ(value.ToDouble(), 18446744073709551615.0);
  EXPECT_EQ(FromJson(R"({"k":1,"k":2})").ToMap().Find("k")->ToInt64(), 2);
}

TEST(ValJsonTest, HostileTextsAreRefused) {
  EXPECT_NE(Refusal(R"({"a":1)"), "");
  EXPECT_NE(Refusal(R"({"a":1} trailing)"), "");
  EXPECT_NE(Refusal("\"\xC3\x28\""), "");  // ill-formed UTF-8
  EXPECT_NE(Refusal(R"("\ud800")"), "");   // lone surrogate
  EXPECT_NE(Refusal(R"({"a\u0000b":1})").find("U+0000"), std::string::npos);
  EXPECT_NE(Refusal(R"(["\u0000"])").find("U+0000"), std::string::npos);
  EXPECT_NE(Refusal("[1,]"), "");
  EXPECT_NE(Refusal(""), "");
  EXPECT_NE(Refusal(std::string(100000, '[') + std::string(100000, ']')).find("deeply"),
            std::string::npos);
  std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_EQ(FromJson(deepest).GetTag(), Val::kArray);
}

TEST(ValJsonTest, ValuesWithoutJsonFormAreRefused) {
  CountingUnknown object;
  AnsiStr text("unchanged");
  AnsiStr error;
  EXPECT_FALSE(Val2JSON(Val::FromInterface(&object), text, error, 0, true));
  EXPECT_FALSE(Val2JSON(Val::FromBlob(Blob("x")), text, error, 0, true));
  EXPECT_FALSE(Val2JSON(Val::FromCStr("bad \xFF byte"), text, error, 0, true));
  EXPECT_FALSE(error.IsEmpty());
  EXPECT_EQ(text.View(), "unchanged");

  Val nested = Val::FromInt64(1);
  for (int i = 0; i <= kMaxJsonDepth; ++i) {
    ValArray wrap;
    ASSERT_TRUE(wrap.Append(nested));
    nested = Val::FromArray(wrap);
  }
  EXPECT_FALSE(Val2JSON(nested, text, error, 0, false));
}

}  // namespace
