// The enterprise search component is offered only when installed, not
// switched off and enabled for the domain; nothing makes the check fail.
#include "framework/quellbrooksearch.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

namespace {

constexpr JuxLib::ObjectId kComponent = JuxLib::MakeId(500, 9301);

// Each of the first four cases breaks one condition and keeps the others: not installed, state
// unset, state 2, domain value 0. The last meets them all and is the one that is available.
TEST(QuellbrookSearchTest, InstalledSwitchedOnAndEnabledForTheDomain) {
  struct Case {
    bool installed;
    std::int64_t state;  // 0: unset
    std::int64_t enabled;
    bool available;
  };
  for (const Case& c : {Case{false, 1, 1, false}, Case{true, 0, 1, false}, Case{true, 2, 1, false},
                        Case{true, 1, 0, false}, Case{true, 1, 1, true}}) {
    // Every case starts from a freshly loaded model before it adds its own component.
    JuxLib::Testing::LoadEngineModel();
    JuxLib::ModelBuilder b;
    if (c.installed) {
      b.AddClassAttributes(JuxLib::Meta::kSoftwareComponent, {JuxId_componentstate});
      // The numbers 1 and 1001 match the "@1.1001" in the name that the function looks up.
      b.Component(kComponent, "OVTQUELLBROOK", 1, 1001);
      // State 0 leaves the attribute unset instead of storing a 0.
      if (c.state != 0)
        b.Set(kComponent, JuxId_componentstate, JuxLib::CJuxEnum::FromInt64(c.state));
    }
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Bound again in each round, so the action answers with the value of the case at hand.
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_GetDomainValue, [&c](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                      JuxLib::CJuxInteger::FromInt64(c.enabled));
        });
    // Starts as true, so that the false cases prove the function writes the answer itself.
    bool available = true;
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(IsQuellbrookSearchAvailable(0, transaction, &available), S_OK);
    EXPECT_EQ(available, c.available) << c.installed << " " << c.state << " " << c.enabled;
  }
}

}  // namespace
