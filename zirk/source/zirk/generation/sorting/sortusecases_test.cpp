// The sort use cases as the kernel calls them (bound to libovtzirk.so), and
// the sort keys and criteria beneath them.
#include "generation/sorting/sortusecases.h"

#include "generation/testing/cardmodel.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "h/sortentry.h"
#include "juxlib/action.h"
#include "juxlib/juxtools.h"
#include "juxlib/testing/callaction.h"
#include "lists/sorting/listsort.h"
#include "steps/testing/tracefile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace CardModel;
using JuxLib::CJuxAggregate;
using JuxLib::CJuxValueArray;

constexpr ObjectId kUISort = MakeId(1001, 900601);
constexpr ObjectId kUISortIndex = MakeId(1001, 900602);
constexpr ObjectId kPrepareMethod = MakeId(500, 8102);

CJuxValue SortInteger(std::int64_t value) { return JuxLib::CJuxInteger::FromInt64(value); }

CJuxValue Strings(const std::vector<std::string>& texts) {
  CJuxValueArray list;
  for (const std::string& text : texts) list.Append(Text(text));
  return list;
}

class SortUseCasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadCardModel());
    transaction_ = JuxLib::CJuxRuntime::GetThreadTransaction();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kUISort, "ovtzirk", "OVTZIRKUISort");
    actions.BindUseCase(kUISortIndex, "ovtzirk", "OVTZIRKUISortIndex");
    cards_ = MakeCards({{"pear", SortInteger(2), DateTime(2024, 1, 31)},
                        {"Apple", SortInteger(3), DateTime(2024, 2, 1)},
                        {"fig10", SortInteger(2), DateTime(2024, 1, 1)},
                        {"fig9", SortInteger(1), DateTime(2023, 12, 31)}});
    candidates_ = Candidates();
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // One candidate per attribute, the label's with a filter text.
  static CJuxValue Candidates() {
    CJuxValueArray candidates;
    candidates.Append(Criterion({kRank}, 0));
    candidates.Append(Criterion({kLabel}, 0, "fig"));
    candidates.Append(Criterion({kDue}, 0));
    candidates.Append(Criterion({kRank, kLabel}, 0));
    return candidates;
  }

  HRESULT Call(ObjectId use_case, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(JuxLib::Testing::Documents::kFolderObject),
                                              transaction_, Object(use_case), arguments);
  }

  // The labels of the objects of `list`, in order.
  std::vector<std::string> Labels(const CJuxValue& list) const {
    std::vector<std::string> labels;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      const JuxLib::CJuxObject card =
          JuxLib::CJuxObject::FromValue(CJuxValueArray::GetData(list)[i]);
      labels.push_back(TextOf(card.GetAttribute(transaction_, Object(kLabel)).Scalar()));
    }
    return labels;
  }

  // OVTZIRKUISort of the cards by `keys`: the labels in the answered order
  // (none when parameter 1 was not written).
  std::vector<std::string> SortBy(const std::vector<std::string>& keys, bool add_filtered = false) {
    std::vector<CJuxValue> arguments{cards_,      candidates_,
                                     CJuxValue(), Strings(keys),
                                     CJuxValue(), JuxLib::CJuxBoolean::FromBool(add_filtered),
                                     CJuxValue()};
    arguments[0] = cards_;
    EXPECT_EQ(Call(kUISort, arguments), S_OK);
    return Labels(arguments[0]);
  }

  JuxLib::CJuxTransaction transaction_;
  CJuxValue cards_;
  CJuxValue candidates_;
};

TEST_F(SortUseCasesTest, SortsByKeys) {
  using Labels = std::vector<std::string>;
  const struct {
    std::vector<std::string> keys;
    Labels expected;
  } cases[] = {
      {{"label:UP"}, {"Apple", "fig9", "fig10", "pear"}},
      {{"label:DOWN"}, {"pear", "fig10", "fig9", "Apple"}},
      // Only exactly "UP" ascends.
      {{"label:up"}, {"pear", "fig10", "fig9", "Apple"}},
      {{"label:Up"}, {"pear", "fig10", "fig9", "Apple"}},
      {{"label:"}, {"pear", "fig10", "fig9", "Apple"}},
      // Equal ranks keep their given order, then the second key decides.
      {{"rank:UP"}, {"fig9", "pear", "fig10", "Apple"}},
      {{"rank:UP", "label:DOWN"}, {"fig9", "pear", "fig10", "Apple"}},
      {{"rank:UP", "label:UP"}, {"fig9", "fig10", "pear", "Apple"}},
      // A key naming two attributes matches the candidate of that path; a
      // rank holds no label, so its keys fail alike and the order stays.
      {{"rank,label:DOWN"}, {"pear", "Apple", "fig10", "fig9"}},
      // Grouped by month (202): 31 and 1 January are one group, which the
      // label orders; the exact dates order it last.
      {{"due:UP:202", "label:DOWN"}, {"fig9", "pear", "fig10", "Apple"}},
      {{"due:UP:1"}, {"fig9", "fig10", "pear", "Apple"}},
      // Ignored keys: no ":" and no candidate; nothing to sort.
      {{"label"}, {"pear", "Apple", "fig10", "fig9"}},
      {{"peer:UP"}, {"pear", "Apple", "fig10", "fig9"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SortBy(c.keys), c.expected) << c.keys.front();
  }
}

TEST_F(SortUseCasesTest, EqualKeysKeepTheirOrderInLongLists) {
  // Long enough that a sort which is stable only on short runs shows; the
  // labels carry the given position, the ranks repeat.
  std::vector<Card> cards;
  for (int i = 0; i < 60; ++i) {
    cards.push_back({"c" + std::to_string(i), SortInteger(i * 7 % 3), CJuxValue()});
  }
  cards_ = MakeCards(cards, kFirstCard + 100);
  for (const char* key : {"rank:UP", "rank:DOWN"}) {
    const std::vector<std::string> labels = SortBy({key});
    ASSERT_EQ(labels.size(), cards.size());
    std::vector<std::string> expected;
    for (int rank = 0; rank < 3; ++rank) {
      const int wanted = std::string(key) == "rank:UP" ? rank : 2 - rank;
      for (int i = 0; i < 60; ++i) {
        if (i * 7 % 3 == wanted) expected.push_back("c" + std::to_string(i));
      }
    }
    EXPECT_EQ(labels, expected) << key;
  }
}

TEST_F(SortUseCasesTest, TextsEqualByTheNaturalRulesOrderAsTexts) {
  // Equal numbers and letters: leading zeros order as characters, letter
  // case not at all (the given order stays).
  cards_ = MakeCards({{"x1", SortInteger(0), CJuxValue()},
                      {"X1", SortInteger(0), CJuxValue()},
                      {"x01", SortInteger(0), CJuxValue()},
                      {"x001", SortInteger(0), CJuxValue()},
                      {"x0", SortInteger(0), CJuxValue()}},
                     kFirstCard + 200);
  EXPECT_EQ(SortBy({"label:UP"}), (std::vector<std::string>{"x0", "x001", "x01", "x1", "X1"}));
  EXPECT_EQ(SortBy({"label:DOWN"}), (std::vector<std::string>{"x1", "X1", "x01", "x001", "x0"}));
}

TEST_F(SortUseCasesTest, WithoutKeysTheCandidatesSortAsGiven) {
  candidates_ = CJuxValueArray();
  CJuxValueArray given;
  given.Append(Criterion({kLabel}, 2));
  given.Append(Criterion({kRank}, 1));
  candidates_ = given;
  EXPECT_EQ(SortBy({}), (std::vector<std::string>{"pear", "fig10", "fig9", "Apple"}));
}

TEST_F(SortUseCasesTest, FilterCandidatesAreAddedOnRequest) {
  // The label's candidate carries the filter "fig": added, it keeps only
  // the figs (and orders nothing: it has no direction).
  EXPECT_EQ(SortBy({"rank:DOWN"}, true), (std::vector<std::string>{"fig10", "fig9"}));
}

TEST_F(SortUseCasesTest, OneObjectOrNoneIsWrittenBackUnchanged) {
  for (std::uint32_t count : {0u, 1u}) {
    CJuxValueArray few;
    if (count == 1) few.Append(CJuxValueArray::GetData(cards_)[0]);
    std::vector<CJuxValue> arguments{few, candidates_, CJuxValue(), Strings({"label:UP"})};
    EXPECT_EQ(Call(kUISort, arguments), S_OK);
    EXPECT_EQ(arguments[0].GetValueCount(), count);
  }
}

TEST_F(SortUseCasesTest, AFailingPreparationLeavesTheListUnwrittenAndAnswersZero) {
  // The list object names a preparation method that fails.
  JuxLib::ActionRegistry::Get().Script(kPrepareMethod,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  JuxLib::ModelBuilder b;
  b.Class(MakeId(500, 8100), "Lister", {JuxLib::Meta::kComponentObject}, {JuxId_preparationobject});
  b.Object(MakeId(500, 8101), MakeId(500, 8100), "lister");
  b.Object(kPrepareMethod, MakeId(1, 432), "failingpreparation");
  b.Grant(MakeId(500, 8103), {JuxLib::Testing::Documents::kEditors}, {MakeId(500, 8100)},
          {JuxLib::Meta::kRightRead});
  b.Set(MakeId(500, 8101), JuxId_preparationobject, Object(kPrepareMethod));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  std::vector<CJuxValue> arguments{cards_,
                                   candidates_,
                                   CJuxValue(),
                                   Strings({"label:UP"}),
                                   Object(MakeId(500, 8101)),
                                   CJuxValue(),
                                   Object(MakeId(500, 8101))};
  const CJuxValue given = arguments[0];
  TraceFile trace("uisort.log");
  EXPECT_EQ(Call(kUISort, arguments), S_OK);
  EXPECT_EQ(Labels(arguments[0]), Labels(given));
  const std::vector<std::string> lines = trace.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("OVTZIRKUISort: the objects stay unsorted, failed with: 0x80070005"),
            std::string::npos)
      << lines[0];
}

TEST_F(SortUseCasesTest, SortIndexGivesTheOriginalPositions) {
  const auto index_of = [&](const std::vector<std::string>& keys) {
    std::vector<CJuxValue> arguments{cards_,        CJuxValue(), candidates_, CJuxValue(),
                                     Strings(keys), CJuxValue(), CJuxValue(), CJuxValue()};
    EXPECT_EQ(Call(kUISortIndex, arguments), S_OK);
    EXPECT_EQ(arguments[0].GetValueCount(), cards_.GetValueCount());
    std::vector<std::int64_t> index;
    for (std::uint32_t i = 0; i < arguments[1].GetValueCount(); ++i) {
      index.push_back(CJuxValueArray::GetData(arguments[1])[i].ToInteger());
    }
    return index;
  };
  EXPECT_EQ(index_of({"label:UP"}), (std::vector<std::int64_t>{1, 3, 2, 0}));
  // No usable key: the given order.
  EXPECT_EQ(index_of({"nokey"}), (std::vector<std::int64_t>{0, 1, 2, 3}));
  // Three objects already in order.
  cards_ = MakeCards({{"a"}, {"b"}, {"c"}}, kFirstCard + 10);
  EXPECT_EQ(index_of({"label:UP"}), (std::vector<std::int64_t>{0, 1, 2}));
}

TEST_F(SortUseCasesTest, KeysStampTheirCandidates) {
  CJuxValueArray criteria;
  // Only the second key names a candidate: stamped with position 1.
  EXPECT_EQ(MatchSortKey(transaction_, criteria, candidates_, "peer:UP", 0), S_OK);
  EXPECT_EQ(MatchSortKey(transaction_, criteria, candidates_, "rank:UP:3", 1), S_OK);
  // The same attribute twice: two copies, each with its own stamps.
  EXPECT_EQ(MatchSortKey(transaction_, criteria, candidates_, "rank:DOWN", 2), S_OK);
  ASSERT_EQ(criteria.GetCount(), 2u);
  const struct { std::int64_t direction, number, position; } expected[] = {{1, 3, 1}, {2, 0, 2}};
  for (std::uint32_t i = 0; i < 2; ++i) {
    const CJuxAggregate criterion = CJuxAggregate::FromValue(criteria[i]);
    EXPECT_EQ(criterion.GetAttribute(Object(kColumnSort)).Scalar().ToInteger(),
              expected[i].direction);
    EXPECT_EQ(criterion.GetAttribute(Object(kColumnGroup)).Scalar().ToInteger(),
              expected[i].number);
    EXPECT_EQ(criterion.GetAttribute(Object(kPosition)).Scalar().ToInteger(), expected[i].position);
  }
  // The candidate itself is left unstamped.
  EXPECT_FALSE(CJuxAggregate::FromValue(CJuxValueArray::GetData(candidates_)[0])
                   .HasAttributeValue(Object(kColumnSort)));
}

TEST_F(SortUseCasesTest, SortEntriesSplitIntoColumnDirectionAndNumber) {
  const struct {
    const char* entry;
    const char* column;
    std::uint32_t direction;
    std::int64_t number;
  } cases[] = {{"a:UP", "a", 1, 0},
               {"a:DOWN:3", "a", 2, 3},
               {"a:up", "a", 2, 0},
               {"a", "", 0, 0},
               {"a:UP:x", "a", 1, 0},
               {"a,b:UP:12", "a,b", 1, 12},
               {":UP", "", 1, 0},
               {"a:DOWN:-7", "a", 2, -7},
               {"a:UP:5000000000", "a", 1, 5000000000},
               {"a:UP:9223372036854775807", "a", 1, 9223372036854775807},
               {"a,b:UP:99999999999999999999", "a,b", 1, 0}};
  for (const auto& c : cases) {
    std::string column = "old";
    std::uint32_t direction = 9;
    std::int64_t number = 9;
    EXPECT_EQ(ParseSortEntry(c.entry, column, direction, number), S_OK);
    EXPECT_EQ(column, c.column) << c.entry;
    EXPECT_EQ(direction, c.direction) << c.entry;
    EXPECT_EQ(number, c.number) << c.entry;
  }
}

TEST_F(SortUseCasesTest, GhostCriteriaAreDroppedOnlyWhenAGhostIsMet) {
  CJuxValueArray criteria;
  criteria.Append(Criterion({kLabel}, 1));
  criteria.Append(Criterion({}, 1));
  CJuxValue list = criteria;
  bool ghost = false;
  EXPECT_EQ(RemoveGhostColumns(transaction_, ghost, list), S_OK);
  EXPECT_FALSE(ghost);
  EXPECT_EQ(list.GetValueCount(), 2u);

  // A criterion whose path names an object that is deleted since.
  const CJuxValue gone = MakeCards({{"gone"}}, kFirstCard + 20);
  const ObjectId gone_id = MakeId(500, kFirstCard + 20);
  criteria.Append(Criterion({gone_id}, 1));
  JuxLib::CJuxTransaction deletion(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(deletion.DeleteObject(Object(gone_id)), S_OK);
  ASSERT_EQ(deletion.Commit(), S_OK);
  ASSERT_EQ(gone.GetValueCount(), 1u);
  list = criteria;
  EXPECT_EQ(RemoveGhostColumns(transaction_, ghost, list), S_OK);
  EXPECT_TRUE(ghost);
  ASSERT_EQ(list.GetValueCount(), 1u);
  EXPECT_TRUE(
      JuxLib::KernelValuesEqual(CJuxValueArray::GetData(list)[0], criteria[0], transaction_));
}

}  // namespace
