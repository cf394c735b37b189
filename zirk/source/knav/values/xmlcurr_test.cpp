/*
 * Runs GetGroupKey of an unbound CXMLCurr on integer, string, unset, default-constructed and
 * blank-status keys, and expects S_OK and an OLE_E_BLANK status for each.
 */
#include "values/xmlcurr.h"

#include "com/comobject.h"

#include <gtest/gtest.h>

namespace xmlcurr_test {

// Whatever the key held, it comes back blank; a blank key stays the word it
// was.
TEST(XMLCurrTest, TheGroupKeyIsAlwaysBlank) {
  auto control = ComObject<CXMLCurr>::Create();
  JuxLib::CJuxValue blank_status;
  JuxLib::SetStatusValue(blank_status, OLE_E_BLANK);
  const JuxLib::CJuxValue cases[] = {JuxLib::CJuxInteger::FromInt64(5),
                                     JuxLib::CJuxString::FromCStr("EUR"),
                                     JuxLib::CJuxValue::Unset(), JuxLib::CJuxValue(), blank_status};
  for (const JuxLib::CJuxValue& start : cases) {
    JuxLib::CJuxValue key = start;
    EXPECT_EQ(control->GetGroupKey(&key), S_OK);
    EXPECT_EQ(key.GetTag(), JuxLib::JuxTag::kStatus);
    EXPECT_EQ(key.GetResult(), OLE_E_BLANK);
    // A start that is already blank must also keep its status word, which the tag and result
    // checks above would not notice if it were rebuilt.
    if (start.GetResult() == OLE_E_BLANK && start.GetTag() == JuxLib::JuxTag::kStatus) {
      EXPECT_EQ(key.GetWord(), start.GetWord()) << "kept as it was";
    }
  }
}

}  // namespace xmlcurr_test
