// Settling the access key, key hint and description of a branch text.
#include "viewtree/templatetext.h"

#include "viewtree/testing/branchmodel.h"

#include <gtest/gtest.h>

namespace {

class TemplateTextTest : public BranchModelTest {};

TEST_F(TemplateTextTest, Build) {
  struct Case {
    const char* name;
    bool no_key;
    bool fixed_key;
    const char* caption;
    const char* description;
    const char* key;
    // Afterwards.
    const char* built_caption;
    const char* built_description;
    const char* built_key;
    const char* hint;
  };
  // In "key kept" only the description loses its marker, since the caption is stripped just when
  // the key is removed. In "fixed key" the empty description copies the caption after that step
  // was skipped, so it takes over the marker as "&Save".
  const Case cases[] = {
      {"no key", true, false, "Sa&ve && Go&", "", "v", "Save & Go", "Save & Go", "", ""},
      {"key kept", false, false, "&Save", "&Store", "S", "&Save", "Store", "S", "Key+S"},
      {"fixed key", true, true, "&Save", "", "F2", "&Save", "&Save", "F2", "Key+F2"},
      {"no key at all", false, false, "Save", "", "", "Save", "Save", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateText text;
    text.caption = WytGuiBase::AnsiStr(c.caption);
    text.description = WytGuiBase::AnsiStr(c.description);
    text.access_key = WytGuiBase::AnsiStr(c.key);
    text.fixed_key = c.fixed_key;
    // No case expects this value back: the hint is rebuilt from the key even when the key is
    // fixed, giving "Key+F2", and is emptied when there is no key.
    text.key_hint = WytGuiBase::AnsiStr("stale");
    text.Build(c.no_key);
    EXPECT_EQ(text.caption.View(), c.built_caption);
    EXPECT_EQ(text.description.View(), c.built_description);
    EXPECT_EQ(text.access_key.View(), c.built_key);
    EXPECT_EQ(text.key_hint.View(), c.hint);
  }
}

}  // namespace
