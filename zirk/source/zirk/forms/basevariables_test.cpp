// The variables of an aspect chain, up to its end or to an aspect met again.
#include "forms/basevariables.h"

#include "forms/layout/testing/formlayouttest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds three aspects with one variable each and no bases, so that each test links the chain it
// needs.
class AspectChainTest : public FormLayoutTest {
 protected:
  static constexpr JuxLib::ObjectId kAspectClass = JuxLib::MakeId(2410, 70);
  // Aspects take 71 to 73 and variables 81 to 83; more than ten aspects would run into the
  // variables' numbers.
  static constexpr JuxLib::ObjectId Aspect(std::uint32_t i) { return JuxLib::MakeId(2410, 71 + i); }
  static constexpr JuxLib::ObjectId Variable(std::uint32_t i) {
    return JuxLib::MakeId(2410, 81 + i);
  }

  void SetUp() override {
    FormLayoutTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Class(kAspectClass, "Aspect", {JuxLib::Meta::kObject},
            {JuxId_classbase, JuxId_txvariablelist});
    for (std::uint32_t i = 0; i < 3; ++i) {
      b.Object(Aspect(i), kAspectClass, "aspect" + std::to_string(i));
      b.Object(Variable(i), JuxLib::Meta::kObject, "variable" + std::to_string(i));
      b.Set(Aspect(i), JuxId_txvariablelist, Objects({Variable(i)}));
    }
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // The assertion leaves only this helper when it fails; the calling test goes on, with the
  // failure recorded.
  void SetBase(std::uint32_t aspect, std::uint32_t base) {
    ASSERT_EQ(Object(Aspect(aspect))
                  .SetAttributeValue(setup_.transaction, Object(JuxId_classbase),
                                     Object(Aspect(base)), 0),
              S_OK);
  }

  std::vector<std::string> Chain(std::uint32_t aspect, bool& found) {
    JuxLib::CJuxValueArray list;
    found = CollectAspectChain(setup_.transaction, Object(Aspect(aspect)), list);
    return Addresses(list);
  }
};

// The steps build on each other: first no links, then 0 to 1 to 2, then 2 back to 0. Starting the
// closed ring at 1 gives 1, 2, 0 and stops on meeting 1 again, which shows that the walk ends at
// its own start and not at a fixed aspect.
TEST_F(AspectChainTest, TheChainEndsAtItsLastBaseOrAtAnAspectMetAgain) {
  bool found = false;
  EXPECT_EQ(Chain(2, found), std::vector<std::string>{Addr(Variable(2))});
  EXPECT_TRUE(found);
  SetBase(0, 1);
  SetBase(1, 2);
  EXPECT_EQ(Chain(0, found),
            (std::vector<std::string>{Addr(Variable(0)), Addr(Variable(1)), Addr(Variable(2))}));
  SetBase(2, 0);
  EXPECT_EQ(Chain(1, found),
            (std::vector<std::string>{Addr(Variable(1)), Addr(Variable(2)), Addr(Variable(0))}));
  // An empty aspect never enters the walk, and the result is false.
  JuxLib::CJuxValueArray list;
  EXPECT_FALSE(CollectAspectChain(setup_.transaction, JuxLib::CJuxObject(), list));
}

}  // namespace
