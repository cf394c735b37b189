// Settling the access key, key hint and description of a branch text.
#include "viewtree/setup/templatetext.h"

#include "viewtree/branches/accesskeys.h"
#include "viewtree/testing/branchmodel.h"

#include <gtest/gtest.h>

namespace {

using WytGuiBase::AnsiStr;

class TemplateTextTest : public BranchModelTest {};

// Each case starts from a fresh text, runs Build once and compares all four fields it may change,
// so a side effect on a neighbouring field shows up too.
TEST_F(TemplateTextTest, Build) {
  struct Case {
    const char* name;
    bool no_key;
    bool fixed_key;
    bool view_keys;  // the view's keys: "S" used, "Print" configured as "F3"
    const char* caption;
    const char* description;
    const char* key;
    // Afterwards.
    const char* built_caption;
    const char* built_description;
    const char* built_key;
    const char* hint;
  };
  // The "S" used by the view decides two cases with the caption "Save": without a view the first
  // letter is free and the key is "S", with the view's keys "S" is passed over and the key is "A".
  // In "configured key" the caption "P&rint" matches the name "Print" although it holds a marker,
  // gets "F3" and keeps that marker.
  const Case cases[] = {
      {"no key", true, false, true, "Sa&ve && Go&", "", "v", "Save && Go&", "Save && Go&", "", ""},
      {"key chosen anew", false, false, false, "&Save", "&Store", "S", "Save", "Store", "S",
       "Key+S"},
      {"fixed key keeps its hint", true, true, true, "&Save", "", "F2", "&Save", "&Save", "F2",
       "stale"},
      {"first letter without a view", false, false, false, "Save", "", "", "Save", "Save", "S",
       "Key+S"},
      {"letter the view has not used", false, false, true, "Save", "", "", "Save", "Save", "A",
       "Key+A"},
      {"configured key", false, false, true, "P&rint", "", "", "P&rint", "P&rint", "F3", "Key+F3"},
      {"no letter left for a view", false, false, true, "", "", "X", "", "", "A", "Key+A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so a key taken in one case cannot change what the next one gets.
    AccessKeys keys;
    keys.used = AnsiStr("S");
    keys.names = {AnsiStr("Print")};
    keys.keys = {AnsiStr("F3")};
    TemplateText text;
    text.caption = AnsiStr(c.caption);
    text.description = AnsiStr(c.description);
    text.access_key = AnsiStr(c.key);
    text.fixed_key = c.fixed_key;
    // A leftover hint shows whether Build touched the field: it must be emptied without a key,
    // rewritten with a new key, and left alone only for the fixed key.
    text.key_hint = AnsiStr("stale");
    text.Build(c.no_key, c.view_keys ? &keys : nullptr);
    EXPECT_EQ(text.caption.View(), c.built_caption);
    EXPECT_EQ(text.description.View(), c.built_description);
    EXPECT_EQ(text.access_key.View(), c.built_key);
    EXPECT_EQ(text.key_hint.View(), c.hint);
  }
}

TEST_F(TemplateTextTest, HasContent) {
  EXPECT_FALSE(TemplateText().HasContent());
  TemplateText with_key;
  with_key.access_key = AnsiStr("S");
  with_key.description = AnsiStr("tip");
  EXPECT_FALSE(with_key.HasContent()) << "a chosen key and a description show nothing";
  TemplateText flags;
  flags.flags = 0x80;
  TemplateText caption;
  caption.caption = AnsiStr("Go");
  TemplateText icon;
  icon.icon_address = AnsiStr("JUX.1.500.1.7301");
  TemplateText fixed;
  fixed.fixed_key = true;
  // Each of these texts differs from an empty one in a single field, so each field is shown to be
  // enough by itself.
  for (const TemplateText* text : {&flags, &caption, &icon, &fixed}) {
    EXPECT_TRUE(text->HasContent());
  }
}

}  // namespace
