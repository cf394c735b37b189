// The kernel objects the controls reach by address resolve to the model's
// objects, once per process.
#include "h/juxrefs.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ControlKernelReferencesTest, GettersResolveTheModelObjectsOnce) {
  ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
  struct Case {
    JuxLib::CJuxObjectCache* (*getter)();
    const char* address;
  };
  const Case cases[] = {
      {&JuxRef_FormatText, "JUX.1.1.1.12479"},        {&JuxRef_formtitle, "JUX.1.1.1.2636"},
      {&JuxRef_pagesize, "JUX.1.1.1.18688"},          {&JuxRef_contentsource, "JUX.1.1.1.4274"},
      {&JuxRef_xmlaggregate, "JUX.1.1001.1.39206"},   {&JuxRef_xmlstylesheet, "JUX.1.1001.1.39204"},
      {&JuxRef_searchinfocontent, "JUX.1.1.1.17337"}, {&JuxRef_portaltools, "JUX.1.1001.1.48640"},
      {&JuxRef_accessrights, "JUX.1.1.1.122"},        {&JuxRef_dateonly, "JUX.1.1.1.184"},
      {&JuxRef_fieldobjects, "JUX.1.1.1.17724"},      {&JuxRef_enumnames, "JUX.1.1.1.155"},
      {&JuxRef_currencycode, "JUX.1.1.1.3609"},       {&JuxRef_enumvalue, "JUX.1.1.1.153"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    JuxLib::CJuxObjectCache* object = c.getter();
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(object->GetAddress()), c.address);
    EXPECT_EQ(c.getter(), object) << "the same cached object";
  }

  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::CJuxBoolean flag = ObjectGetBoolean_breadcrumbflag(*JuxRef_dateonly(), transaction);
  EXPECT_TRUE(FAILED(flag.GetResult())) << "an object whose class lacks the attribute";
  EXPECT_FALSE(flag.ToBoolean());
}

}  // namespace
