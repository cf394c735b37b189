#include "juxlib/juxruntime.h"
#include "juxlib/testing/metamodel.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

TEST(ZoomTargetTest, TheZoomAttributeAndTheZoomInTarget) {
  JuxLib::Testing::LoadMetaModel();
  const CJuxValue attribute = JuxLib::CJuxString::FromCStr("attribute");
  const CJuxValue earlier = JuxLib::CJuxString::FromCStr("earlier");
  struct Case {
    const char* what;
    bool in_scope;
    CJuxValue zoom_in;
    bool attribute_taken;
    bool target_taken;
  } cases[] = {
      {"a true boolean", false, JuxLib::CJuxBoolean::FromBool(true), true, true},
      {"a non-zero integer", false, JuxLib::CJuxInteger::FromInt64(2), true, true},
      {"a false boolean", false, JuxLib::CJuxBoolean::FromBool(false), true, false},
      {"a text", false, JuxLib::CJuxString::FromCStr("1"), true, false},
      {"no zoom-in", false, CJuxValue(), true, false},
      {"from the scope", true, JuxLib::CJuxBoolean::FromBool(true), true, true},
  };
  for (const Case& c : cases) {
    ViewProcessContext context;
    context.variables = JuxLib::CJuxRuntime::CreateDictionary();
    context.zoom_target = earlier;
    CJuxDictionary variables = CJuxDictionary::FromValue(context.variables);
    if (c.in_scope) {
      context.scope = JuxLib::CJuxRuntime::CreateDictionary();
      variables = CJuxDictionary::FromValue(context.scope);
    }
    variables.SetEntryValue("mosk_attrdef", attribute);
    if (JuxLib::HasValue(c.zoom_in)) variables.SetEntryValue("mosk_iszoomin", c.zoom_in);
    EXPECT_EQ(context.ReadZoomTarget(), S_OK) << c.what;
    EXPECT_EQ(context.zoom_attribute == attribute, c.attribute_taken) << c.what;
    EXPECT_TRUE(context.zoom_target == (c.target_taken ? attribute : earlier)) << c.what;
  }

  ViewProcessContext without;
  without.variables = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxDictionary::FromValue(without.variables)
      .SetEntryValue("mosk_iszoomin", JuxLib::CJuxBoolean::FromBool(true));
  EXPECT_EQ(without.ReadZoomTarget(), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(without.zoom_attribute));
  EXPECT_FALSE(JuxLib::HasValue(without.zoom_target)) << "no attribute, no target";
}

}  // namespace
