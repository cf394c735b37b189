#include "public/objectinfoform.h"

#include "viewtree/viewsetup.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectInfoFormTest, RunsWithoutFormTemplatesIntoAnEmptiedList) {
  ViewSetup setup;
  setup.allow_form_template = true;
  JuxLib::CJuxValueArray entries;
  entries.Append(JuxLib::CJuxString::FromCStr("stale"));
  const JuxLib::CJuxValue none;
  JuxLib::CJuxValueArray& answer = RunObjectInfoForm(setup, entries, none, none, none);
  EXPECT_EQ(&answer, &entries);
  EXPECT_EQ(entries.GetCount(), 0u);
  EXPECT_FALSE(setup.allow_form_template);
}

}  // namespace
