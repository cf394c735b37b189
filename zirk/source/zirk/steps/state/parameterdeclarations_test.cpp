/*
 * Loads declaration records from stored fixture applications and from branch aggregates built in
 * memory, then compares what was read as one flat text of names and modes. Names pulls the pairs
 * out of the list a record holds, and Describe joins them, so a single string comparison covers
 * order, names and modes together. A record takes one load in its life, so the tests make a new
 * one for each case.
 */
#include "steps/state/parameterdeclarations.h"

#include "h/juxrefs.h"
#include "steps/testing/steptest.h"

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

class ParameterDeclarationsTest : public StepTest {
 protected:
  struct Seen {
    std::string name;
    std::int64_t mode;
  };

  static std::vector<Seen> Names(const ParameterDeclarations& declarations) {
    std::vector<Seen> seen;
    for (std::uint32_t i = 0; i < declarations.GetDeclaredCount(); ++i) {
      const CJuxAggregate declaration = CJuxAggregate::FromValue(
          JuxLib::CJuxValueArray::GetData(declarations.GetDeclarations())[i]);
      seen.push_back(
          {JuxLib::CJuxString::GetChars(declaration.GetAttributeValue(Object(JuxId_paramname), 0)),
           declaration.GetAttributeValue(Object(JuxId_parammode), 0).ToInteger()});
    }
    return seen;
  }

  // Every pair ends in a space, the last one too: {a,1} and {b,3} give "a:1 b:3 ", and no
  // declarations give an empty text. Expected strings must keep that trailing space.
  static std::string Describe(const std::vector<Seen>& seen) {
    std::string text;
    for (const Seen& s : seen) text += s.name + ":" + std::to_string(s.mode) + " ";
    return text;
  }

  // A branch aggregate with `declarations` (none when blank).
  static CJuxAggregate Branch(const CJuxValue& declarations) {
    CJuxAggregate branch = CJuxAggregate::Create(Object(kBranchType));
    // A null value leaves the attribute off the aggregate altogether, which is what sends the load
    // to the application's declarations.
    if (!JuxLib::IsNullValue(declarations))
      branch.SetAttribute(Object(JuxId_parameters), declarations);
    return branch;
  }
};

TEST_F(ParameterDeclarationsTest, ANewRecordIsNotLoaded) {
  const ParameterDeclarations declarations;
  EXPECT_EQ(declarations.GetStatus(), ParameterDeclarations::kNotLoaded);
  EXPECT_EQ(declarations.GetDeclaredCount(), 0u);
  EXPECT_TRUE(declarations.IsNoneDeclared());
  EXPECT_FALSE(declarations.IsLoaded());
}

TEST_F(ParameterDeclarationsTest, AnApplicationDeclaresItsOwnOrThoseItRefersTo) {
  struct Case {
    JuxLib::ObjectId application;
    bool with_definitions;
    const char* declared;  // name:mode of each declaration
    std::uint32_t own;
  };
  // The second row reads three declarations but expects an own count of 0, because own
  // declarations are counted just when definitions are asked for. The third row has no
  // declarations of its own and gets those of the application it refers to.
  const Case cases[] = {
      {kApp, true, "a:1 b:3 c:2 extra:1 ", 3},
      {kApp, false, "a:1 b:3 c:2 ", 0},
      {kReferringApp, true, "a:1 b:3 c:2 ", 3},
      {kPlainApp, true, "", 0},
  };
  for (const Case& c : cases) {
    ParameterDeclarations declarations;
    declarations.LoadForApplication(Object(c.application), *frame_, c.with_definitions);
    EXPECT_EQ(declarations.GetStatus(), S_OK) << c.declared;
    EXPECT_EQ(Describe(Names(declarations)), c.declared);
    EXPECT_EQ(declarations.GetOwnCount(), c.own) << c.declared;
    EXPECT_EQ(declarations.IsNoneDeclared(), c.own == 0) << c.declared;
  }
}

TEST_F(ParameterDeclarationsTest, AppendedDefinitionsAreCopiedOnce) {
  ParameterDeclarations declarations;
  declarations.LoadForApplication(Object(kApp), *frame_, true);
  // Index 3 is the first place after the three own declarations, a, b and c.
  const CJuxAggregate appended =
      CJuxAggregate::FromValue(JuxLib::CJuxValueArray::GetData(declarations.GetDeclarations())[3]);
  EXPECT_TRUE(appended.GetTypeDefinition() == Object(JuxId_ParameterDeclaration));
  EXPECT_TRUE(appended.GetAttributeValue(Object(JuxId_paramdefinition), 0) ==
              Object(JuxId_Integer));
  EXPECT_TRUE(appended.GetAttributeValue(Object(JuxId_paramflag), 0).ToBoolean());
  EXPECT_TRUE(appended.GetAttributeValue(Object(JuxId_paramobject), 0) == Object(kThing));

  // The plain application would give a count of 0, so the 4 that stays shows the second load was
  // ignored.
  declarations.LoadForApplication(Object(kPlainApp), *frame_, true);
  EXPECT_EQ(declarations.GetDeclaredCount(), 4u) << "a record loads once";
}

TEST_F(ParameterDeclarationsTest, AnObjectWithoutTheAttributeFailsToLoad) {
  ParameterDeclarations declarations;
  declarations.LoadForApplication(Object(kThing), *frame_, true);
  // kNotLoaded is 1, which FAILED does not count as a failure, so this also tells a failed load
  // from one that never ran.
  EXPECT_TRUE(FAILED(declarations.GetStatus()));
}

TEST_F(ParameterDeclarationsTest, ABranchDeclaresItsOwnOrSharesTheApplications) {
  frame_->current_application = Object(kApp);
  EngineStack child(*frame_, JuxLib::CJuxValueArray(), 1, CJuxValue(), CJuxValue());

  ParameterDeclarations own;
  own.LoadForBranch(Branch(List({Declaration("x", JuxId_String, 3)})), child, true);
  EXPECT_TRUE(own.IsLoaded());
  EXPECT_EQ(own.GetOwnCount(), 1u);
  EXPECT_EQ(Describe(Names(own)), "x:3 extra:3 ");

  ParameterDeclarations shared;
  shared.LoadForBranch(Branch(CJuxValue()), child, true);
  EXPECT_EQ(shared.GetStatus(), S_OK);
  // b and c change from modes 3 and 2 to 1 because the branch borrows them, while the appended
  // definition gets 3.
  EXPECT_EQ(Describe(Names(shared)), "a:1 b:1 c:1 extra:3 ");
  EXPECT_TRUE(shared.IsNoneDeclared());

  // Loading the application again after the branch borrowed from it proves that mode 1 was set on
  // copies. A write into the stored aggregates would read "a:1 b:1 c:1 " here.
  ParameterDeclarations stored;
  stored.LoadForApplication(Object(kApp), *frame_, false);
  EXPECT_EQ(Describe(Names(stored)), "a:1 b:3 c:2 ") << "the stored modes stay";
}

TEST_F(ParameterDeclarationsTest, ABranchOutsideAnApplicationHasOnlyItsOwn) {
  ParameterDeclarations declarations;
  declarations.LoadForBranch(Branch(CJuxValue()), *frame_, true);
  EXPECT_EQ(declarations.GetStatus(), S_OK);
  EXPECT_EQ(declarations.GetDeclaredCount(), 0u);
}

}  // namespace
