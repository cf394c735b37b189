/*
 * Checks the target tests on lists that are built as a property's targets and read back through
 * LoadBranchTargets, so loading is exercised by each list too. NamedTargetsTest shares one list of
 * four targets in which object, name and branch text each decide some case. Matching, counting and
 * the applicability tests run over that same list, so their answers can be compared.
 */
#include "viewtree/setup/branchtargets.h"

#include "viewtree/testing/propertymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace PropertyModel;
using JuxLib::CJuxValueArray;

// Builds the property around `targets` and loads them from it.
CJuxValueArray Targets(std::initializer_list<CJuxValue> targets) {
  CJuxValueArray list;
  // A start value no list here has, so a load that leaves the count alone is noticed.
  std::uint32_t count = 99;
  EXPECT_EQ(LoadBranchTargets(list, count, Property(20, "true", {}, targets)), S_OK);
  EXPECT_EQ(count, targets.size());
  return list;
}

// Copies the texts into strings, which can be compared as a whole with an expected list, order
// included.
std::vector<std::string> Texts(const CJuxValueArray& texts) {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < texts.GetCount(); ++i) {
    out.emplace_back(JuxLib::CJuxString::GetChars(texts[i]));
  }
  return out;
}

std::vector<std::string> Texts(const WytGuiBase::Queue& names) {
  std::vector<std::string> out;
  for (auto* node = names.GetHead(); node != nullptr; node = node->next) {
    out.emplace_back(node->element.View());
  }
  return out;
}

class BranchTargetsTest : public Fixture {};

// A target without name, objects and text is still counted; loading filters nothing.
TEST_F(BranchTargetsTest, LoadCountsTheTargets) {
  EXPECT_EQ(Targets({}).GetCount(), 0u);
  EXPECT_EQ(Targets({Target({}, "a", nullptr), Target({}, nullptr, nullptr)}).GetCount(), 2u);
}

TEST_F(BranchTargetsTest, ViewTest) {
  const CJuxValue first = Object(kFirst);
  const CJuxValue second = Object(kSecond);
  EXPECT_TRUE(TargetsApplyToView(Targets({}), first)) << "no targets";
  EXPECT_FALSE(
      TargetsApplyToView(Targets({Target({}, "field", nullptr), Target({}, "other", "b")}), first))
      << "all targets named";
  const CJuxValueArray only_first = Targets({Target({first}, nullptr, nullptr)});
  EXPECT_TRUE(TargetsApplyToView(only_first, first));
  EXPECT_FALSE(TargetsApplyToView(only_first, second));
  // A blank object is not in the list, so it is refused like a foreign one.
  EXPECT_FALSE(TargetsApplyToView(only_first, CJuxValue()));
}

// Targets of an item "field" whose identifier path is "page_field".
class NamedTargetsTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // The first target has no name and fits only an empty one. The second is bound to kSecond, the
    // third is reached by the identifier path, and the fourth is the only one named "field"
    // without a text. Their order decides which text MatchNamedTarget copies.
    targets_ = Targets({Target({}, nullptr, nullptr), Target({Object(kSecond)}, "field", "b1"),
                        Target({}, "page_field", "b2"), Target({}, "field", nullptr)});
  }
  CJuxValueArray targets_;
};

TEST_F(NamedTargetsTest, MatchTakesTheFirstTargetThatFits) {
  const CJuxValue first = Object(kFirst);
  const CJuxValue second = Object(kSecond);
  WytGuiBase::AnsiStr text;
  EXPECT_TRUE(MatchNamedTarget(targets_, second, "field", "page_field", &text));
  EXPECT_EQ(text.View(), "b1");
  EXPECT_TRUE(MatchNamedTarget(targets_, first, "field", "page_field", &text));
  EXPECT_EQ(text.View(), "b2") << "the second target is not for `first`";
  // Without an out text a target carrying a branch name does not count.
  EXPECT_TRUE(MatchNamedTarget(targets_, second, "field", "x", nullptr));
  // The only target named "page_field" carries "b2", and no later one fits.
  EXPECT_FALSE(MatchNamedTarget(targets_, second, "page_field", "x", nullptr));
  EXPECT_FALSE(MatchNamedTarget(targets_, second, "Field", "x", &text)) << "names are exact";
  // Two empty names match the target without a name.
  EXPECT_TRUE(MatchNamedTarget(targets_, second, "", "", nullptr));
}

TEST_F(NamedTargetsTest, CountSeparatesPlainTargetsFromBranchNames) {
  struct Case {
    ObjectId object;
    const char* name;
    const char* second_name;
    std::uint32_t plain;
    std::vector<std::string> texts;
  };
  // In the first row targets two and three give "b1" and "b2" and target four is the plain one.
  // For kFirst target two drops out, which leaves "b2". Without the name "field" the plain target
  // is gone as well.
  const Case cases[] = {
      {kSecond, "field", "page_field", 1, {"b1", "b2"}},
      {kFirst, "field", "page_field", 1, {"b2"}},
      {kFirst, "page_field", "none", 0, {"b2"}},
      {kFirst, "none", "other", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.second_name);
    // Both counts start off zero to show that the call sets them rather than adding to them, even
    // when nothing matches as in the last row.
    std::uint32_t plain = 99;
    std::uint32_t with_text = 99;
    CJuxValueArray texts;
    const bool any = CountNamedTargets(targets_, Object(c.object), c.name, c.second_name, &plain,
                                       &with_text, &texts);
    EXPECT_EQ(plain, c.plain);
    EXPECT_EQ(Texts(texts), c.texts);
    EXPECT_EQ(with_text, c.texts.size());
    EXPECT_EQ(any, c.plain != 0 || !c.texts.empty());
  }
}

TEST_F(NamedTargetsTest, EntryAndHolderTests) {
  std::uint32_t flags = 0;
  std::uint32_t names = 0;
  // Shared by the three calls below on purpose, to show that names are appended.
  WytGuiBase::Queue queue;
  EXPECT_TRUE(IsBranchEntryApplicable(targets_, Object(kFirst), "field", "page_field", &flags,
                                      &names, queue));
  // The third target matches by path with a text and the fourth by name without one, so both flags
  // are set.
  EXPECT_EQ(flags, kEntryMatchPlain | kEntryMatchNamed);
  EXPECT_EQ(names, 1u);
  EXPECT_EQ(Texts(queue), std::vector<std::string>{"b2"});
  EXPECT_TRUE(IsBranchEntryApplicable(targets_, Object(kFirst), "page_field", "none", &flags,
                                      &names, queue));
  EXPECT_EQ(flags, static_cast<std::uint32_t>(kEntryMatchNamed));
  EXPECT_EQ(Texts(queue), (std::vector<std::string>{"b2", "b2"})) << "the queue grows";
  EXPECT_FALSE(
      IsBranchEntryApplicable(targets_, Object(kFirst), "none", "other", &flags, &names, queue));
  // The flag left by the call before is cleared when nothing matches.
  EXPECT_EQ(flags, 0u);

  // The third target fits first but carries a text, so the search has to go on to the fourth.
  EXPECT_TRUE(IsBranchTargetApplicable(targets_, Object(kFirst), "field", "page_field"));
  EXPECT_FALSE(IsBranchTargetApplicable(targets_, Object(kFirst), "page_field", "x"))
      << "its only target carries a branch name";
}

TEST_F(NamedTargetsTest, TargetValueTest) {
  // Two of the four targets carry a text; a single one is enough.
  EXPECT_TRUE(HasTargetText(targets_));
  EXPECT_FALSE(HasTargetText(Targets({Target({}, "field", nullptr)})));
  EXPECT_FALSE(HasTargetText(Targets({})));
}

}  // namespace
