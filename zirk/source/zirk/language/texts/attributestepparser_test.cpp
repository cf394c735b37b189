/*
 * Runs step texts on the app object of the model and reads the attributes back through the
 * transaction that the steps wrote to, so no commit of it is needed. Successive texts in one test
 * build on each other, since Begin makes a new parser but keeps the transaction. The last test
 * needs no parser: it checks ClassifySingleObject on hand-built paths over the kernel's own
 * definitions.
 */
#include "language/texts/attributestepparser.h"

#include "h/juxvaluearray.h"
#include "language/testing/steptextmodel.h"
#include "language/texts/attributepath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

using TextList = std::vector<std::string>;

class AttributeStepParserTest : public Fixture {
 protected:
  bool Run(const char* text) { return ParseAttributeStep(Begin(text)); }

  // The texts of `attribute` of the app as the step's transaction sees them.
  TextList ValuesOf(ObjectId attribute) const {
    const CJuxValue values = Object(kApp).GetAttribute(transaction_, Object(attribute));
    TextList texts;
    for (std::uint32_t i = 0; i < values.GetValueCount(); ++i) {
      texts.emplace_back(CJuxString::GetChars(JuxLib::CJuxValueArray::GetData(values)[i]));
    }
    return texts;
  }

  std::string City() const {
    const CJuxValue address = Object(kApp).GetAttributeValue(transaction_, Object(kAddress));
    return CJuxString::GetChars(address.GetAttributeValue(transaction_, Object(kCity)));
  }
};

TEST_F(AttributeStepParserTest, StoresIntoTheAttributeAtTheEndOfThePath) {
  // Two values separated by a comma are given to a single-valued attribute, which ends up with the
  // last one.
  ASSERT_TRUE(Run("app.title = 'first', 'second'")) << LastError(journal_);
  EXPECT_EQ(ValuesOf(kTitle), TextList{"second"});
}

TEST_F(AttributeStepParserTest, AppendingStoresEachValueAndAssigningReplacesAList) {
  ASSERT_TRUE(Run("app.keywords += ['a', 'b']")) << LastError(journal_);
  // A value without brackets counts as one element, so the append loop runs once and "c" lands
  // behind "a" and "b".
  ASSERT_TRUE(Run("app.keywords += 'c'")) << LastError(journal_);
  EXPECT_EQ(ValuesOf(kKeywords), (TextList{"a", "b", "c"}));
  ASSERT_TRUE(Run("app.keywords = ['x', 'y']")) << LastError(journal_);
  EXPECT_EQ(ValuesOf(kKeywords), (TextList{"x", "y"}));
}

TEST_F(AttributeStepParserTest, AnEmptyAggregateOnThePathIsCreatedAndWrittenBack) {
  ASSERT_TRUE(Run("app.address.city = 'Bern'")) << LastError(journal_);
  EXPECT_EQ(City(), "Bern");
  // The address now exists, so this run walks into the stored aggregate instead of creating one,
  // and the write-back must replace the old city.
  ASSERT_TRUE(Run("app.address.city = 'Genf'")) << LastError(journal_);
  EXPECT_EQ(City(), "Genf");
}

TEST_F(AttributeStepParserTest, AnObjectWithoutTheAttributeIsLeftAlone) {
  // The pane's class has no title. StoreIntoValue answers S_OK without writing, so the whole step
  // counts as a success.
  EXPECT_TRUE(Run("pane.title = 'x'"));
}

// A kept text binds its names once, until a commit changes the schema: the
// name then finds the definition it has now, or none.
TEST_F(AttributeStepParserTest, AKeptTextFindsTheDefinitionItsNameHasAfterACommit) {
  // RunsFragments is part of the condition because ParseAttributeStep also works on a plain parse.
  // Without the check, the test could pass without ever using the kept definitions.
  auto run_kept = [&](const char* text) {
    Begin(text);
    return parser_->BeginKeptParse(text, WalkAttributeStep) && parser_->RunsFragments() &&
           ParseAttributeStep(*parser_);
  };
  ASSERT_TRUE(run_kept("app.title = 'before'")) << LastError(journal_);
  ASSERT_TRUE(run_kept("app.title = 'again'")) << LastError(journal_);
  EXPECT_EQ(ValuesOf(kTitle), TextList{"again"});

  JuxLib::ModelBuilder renamed;
  // Only the name changes and the id stays kTitle. That is why the value stored through "heading"
  // is read back below with kTitle.
  renamed.Set(kTitle, JuxLib::Meta::kObjName, CJuxString::FromCStr("heading"));
  ASSERT_TRUE(renamed.Commit()) << renamed.GetError();
  EXPECT_FALSE(run_kept("app.title = 'after'"));
  ASSERT_TRUE(run_kept("app.heading = 'after'")) << LastError(journal_);
  EXPECT_EQ(ValuesOf(kTitle), TextList{"after"});
}

TEST_F(AttributeStepParserTest, WrongFormsFailWithTheirReport) {
  // The texts share one transaction, and the last one relies on title still being empty: the walk
  // then tries to create an intermediate object and fails. Had an earlier text stored a title, the
  // report would be "cannot store into value" instead. For the unknown attribute only the prefix
  // is compared, as the rest is the kernel's text.
  ExpectRefusals(
      {
          {"app = 1", "parser error: attribute path expected"},
          {"app.noattr = 1", "parser error: "},
          {"app.title 'x'", "parser error: \"=\" or \"+=\" expected"},
          {"app.title -= 'x'", "parser error: \"=\" or \"+=\" expected"},
          {"app.title = ", "parser error: expression expected"},
          {"'text'.title = 1", "cannot store into value"},
          {"app.title.city = 1", "cannot create intermediate object for attribute \"title\""},
      },
      ParseAttributeStep);
}

TEST_F(AttributeStepParserTest, AStoreBeforeALaterFailureStays) {
  // The stray x is noticed by ExpectEnd, which runs after the store.
  EXPECT_FALSE(Run("app.title = 'kept' x"));
  EXPECT_EQ(LastError(journal_).rfind("parser error: <EOF> expected", 0), 0u);
  EXPECT_EQ(ValuesOf(kTitle), TextList{"kept"});
}

TEST(ClassifySingleObject, NamesOneStepPathsOfTheKernelsObjectAttributes) {
  JuxLib::Testing::LoadMetaModel();
  // The cases with mode 0 cover a single step outside the table, a listed attribute used twice,
  // and an empty path.
  const std::vector<std::pair<std::vector<std::uint32_t>, std::uint32_t>> cases = {
      {{84}, 1}, {{2395}, 2}, {{83}, 3}, {{51}, 0}, {{84, 84}, 0}, {{}, 0}};
  for (const auto& [numbers, mode] : cases) {
    AttributePath path;
    // 9 is a mode that classification never gives, so a result of 0 proves that the old mode was
    // reset.
    path.mode = 9;
    for (const std::uint32_t number : numbers) {
      ASSERT_EQ(path.Append(Object(MakeId(1, number)), true, 0), S_OK);
    }
    ClassifySingleObject(path);
    EXPECT_EQ(path.mode, mode) << numbers.size();
  }
}

}  // namespace
