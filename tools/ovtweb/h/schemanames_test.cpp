#include "h/schemanames.h"

#include "h/cmgenschemas.h"

#include <gtest/gtest.h>

namespace {

using WytGuiBase::AnsiStr;

TEST(ShortenSchemaNamesTest, Table) {
  const CmGen::SchemaInfo common = CmGen::CommonSchema().GetSchema();
  const CmGen::SchemaInfo tree = CmGen::OVTZIRK_1_1001_Tree().GetSchema();
  const CmGen::SchemaInfo pick = CmGen::OVTZIRK_1_1001_SchemaPick().GetSchema();
  const CmGen::SchemaInfo base = CmGen::OVTZIRK_1_1001_SchemaBase().GetSchema();
  struct Case {
    const CmGen::SchemaInfo* schema;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {&common, R"({"c$optionList":{"c$iscomplete":1,"c$option":[{"c$value":"x","_":"y"}]}})",
       R"({"C":{"o":1,"Ca":[{"v":"x","_":"y"}]}})"},
      // Elements before attributes; the first letter is lowered only for the key.
      {&tree, R"({"t$tree":{"t$hideroot":1,"t$node":{"t$state":2}}})",
       R"({"T":{"e":1,"Tb":{"s":2}}})"},
      {&base, R"("b$queryValue","b$queryValueMax","b$value")", R"("B","Ba","v")"},
      // A longer word is not the name, before or after.
      {&common, R"("c$values" "c$value1" "xc$value" "b$c$value")",
       R"("c$values" "c$value1" "xc$value" "b$c$value")"},
      // Another schema's prefix ending in the same letter is left alone.
      {&tree, R"("st$structure" "tt$rows" "t$id")", R"("st$structure" "tt$rows" "d")"},
      // The long name with a capital first letter is not a JSON name.
      {&common, R"("c$OptionList" "c$optionList")", R"("c$OptionList" "C")"},
      // Names equal to their short form lose only the prefix.
      {&pick, R"({"pi$pickOption":[{"pi$checked":1}]})", R"({"PickOption":[{"checked":1}]})"},
      {&common, "", ""},
      {&common, "c$", "c$"},
      {&common, "c$value", "v"},
      {&common, "no names here", "no names here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AnsiStr text(c.text);
    EXPECT_EQ(ShortenSchemaNames(*c.schema, &text), S_OK);
    EXPECT_EQ(text.View(), c.expected);
  }
  EXPECT_EQ(ShortenSchemaNames(common, nullptr), E_POINTER);
}

}  // namespace
