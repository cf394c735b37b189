// The state marker use cases as the kernel calls them.
#include "generation/objectusecases/objectstatedisplay.h"

#include "juxlib/testing/callaction.h"
#include "viewtree/testing/historymodel.h"
#include "wytgui/datetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// The use cases are bound to these ids during setup, and the tests call them through the ids
// rather than as C++ functions.
constexpr ObjectId kGetObjectStateDisplay = MakeId(1001, 900631);
constexpr ObjectId kGetObjectStateDisplayCached = MakeId(1001, 900632);

// Gives each test a part with one stored version, the aggregate types the markers are read from,
// and scripted model actions. A test sets just the attributes it is about, since a part without
// them shows no marker.
class ObjectStateDisplayTest : public HistoryTest {
 protected:
  static constexpr ObjectId kHistoryType = MakeId(500, 7480);
  static constexpr ObjectId kRuleType = MakeId(500, 7481);
  static constexpr ObjectId kLockType = MakeId(500, 7482);
  static constexpr ObjectId kPartClass = MakeId(500, 7483);
  static constexpr ObjectId kPart = MakeId(500, 7484);
  static constexpr ObjectId kStateObject = MakeId(500, 7485);

  void SetUp() override {
    HistoryTest::SetUp();
    {
      // The aggregate types have a builder and a commit of their own, and the block ends that
      // builder's life before the second one is made.
      JuxLib::ModelBuilder types;
      types.SetEntry("statetypes");
      types.AggregateType(kHistoryType, "VersionEntry",
                          {JuxId_versionfrom, JuxId_versionto, JuxId_versionentrynumber});
      types.AggregateType(kRuleType, "MarkerRule", {JuxId_markerrulelines});
      types.AggregateType(kLockType, "Lock", {JuxId_lockdate});
      ASSERT_TRUE(types.Commit()) << types.GetError();
    }
    JuxLib::ModelBuilder b;
    b.SetEntry("statedisplay");
    b.Class(kPartClass, "Part", {Meta::kComponentObject},
            {JuxId_releasedate, JuxId_versionhistory, JuxId_objflag, JuxId_objdated, JuxId_objlock,
             JuxId_objstate, JuxId_accesscategory});
    b.Object(kPart, kPartClass, "part");
    b.Object(kStateObject, Meta::kComponentObject, "approval");
    // Version 1 carries the date 1 January 2024, 8:30, which the version marker's text must show.
    b.Version(kPart, 1, {2024, 1, 1, 8, 30, 0});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kGetObjectStateDisplay, "ovtzirk", "OVTZIRKGetObjectStateDisplay");
    actions.BindUseCase(kGetObjectStateDisplayCached, "ovtzirk",
                        "OVTZIRKGetObjectStateDisplayCached");
    // The action registry is shared, so the default scripts are set again for each test; otherwise
    // a failing script from one test would carry over to the next.
    Succeed();
  }

  // Every marker action succeeds; no rules are configured.
  void Succeed() {
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    for (const ObjectId action :
         {JuxId_GetStateMarkerContext, JuxId_PrepareStateMarkers, JuxId_AdjustStateMarkers}) {
      // These actions leave their parameters alone, so the adjusting action returns the list just
      // as it was built.
      actions.Script(action, [](JuxLib::ActionContext&) { return S_OK; });
    }
    Rules({});
  }

  // The configured rules, one expression text each.
  void Rules(const std::vector<std::vector<std::string>>& rules) {
    CJuxValue list = JuxLib::CJuxValueArray();
    JuxLib::CJuxValueArray built;
    for (const auto& lines : rules) {
      CJuxAggregate rule = CJuxAggregate::Create(Object(kRuleType));
      JuxLib::CJuxValueArray texts;
      for (const std::string& line : lines) texts.Append(Text(line.c_str()));
      rule.SetAttribute(Object(JuxId_markerrulelines), texts);
      built.Append(rule);
    }
    // The lambda below captures this value by copy, because the script is called long after this
    // method has returned.
    list = built;
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationList, [list](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 2, CJuxObject(), list);
        });
  }
  // The value is wrapped in a list of one element, and a failed write is reported here rather than
  // showing up later as a missing marker.
  void Set(const CJuxObject& object, ObjectId attribute, const CJuxValue& value) {
    ASSERT_EQ(object.SetAttribute(context_.transaction, Object(attribute), List({value})), S_OK);
  }
  // The entry gets no symbol, so `Markers` reports it with symbol 0, which tells it from the
  // built-in ones.
  static CJuxValue Entry(const char* text, bool important) {
    CJuxAggregate entry = CJuxAggregate::FromValue(CreateStateDisplayEntry());
    AggregateSet_markertext(entry, Text(text));
    entry.SetAttributeValue(Object(JuxId_markerimportant), JuxLib::CJuxBoolean::FromBool(important),
                            0);
    return entry;
  }

  struct Shown {
    ObjectId symbol;
    std::string text;
  };
  // Runs the use case on `target`; the entries of parameter 1 as
  // (symbol, text).
  std::vector<Shown> Markers(const CJuxObject& target, bool important = false,
                             bool no_versions = false, const CJuxValue& state = CJuxValue(),
                             const CJuxValue& given = JuxLib::CJuxValueArray(),
                             const CJuxValue& parent = CJuxValue(),
                             const CJuxValue& context = CJuxValue(), HRESULT* result = nullptr,
                             ObjectId use_case = kGetObjectStateDisplay) {
    // The order is that of the method's parameters 1 to 7. The view, parameter 3, stays blank in
    // all tests. The first element is also the output, so it is read back after the call.
    std::vector<CJuxValue> arguments{given,
                                     parent,
                                     CJuxValue(),
                                     JuxLib::CJuxBoolean::FromBool(important),
                                     JuxLib::CJuxBoolean::FromBool(no_versions),
                                     state,
                                     context};
    const HRESULT hr = JuxLib::Testing::CallWithArguments(target, context_.transaction,
                                                          Object(use_case), arguments);
    if (result != nullptr) *result = hr;
    // A caller that passes `result` checks the status itself; for all others anything but S_OK
    // fails the test.
    EXPECT_TRUE(result != nullptr || hr == S_OK) << std::hex << hr;
    std::vector<Shown> shown;
    for (std::uint32_t i = 0; i < arguments[0].GetValueCount(); ++i) {
      const CJuxAggregate entry = CJuxAggregate::FromValue(JuxLib::GetListElement(arguments[0], i));
      const CJuxObject symbol =
          CJuxObject::FromValue(entry.GetAttributeValue(Object(JuxId_markersymbol), 0));
      // An entry without a symbol becomes 0 instead of being left out, so the positions still
      // match the marker list.
      shown.push_back({JuxLib::HasValue(symbol) ? symbol.GetID() : 0,
                       TextOf(entry.GetAttributeValue(Object(JuxId_markertext), 0))});
    }
    return shown;
  }
  static std::vector<ObjectId> Symbols(const std::vector<Shown>& shown) {
    std::vector<ObjectId> symbols;
    for (const Shown& s : shown) symbols.push_back(s.symbol);
    return symbols;
  }
  static std::vector<std::string> Texts(const std::vector<Shown>& shown) {
    std::vector<std::string> texts;
    for (const Shown& s : shown) texts.push_back(s.text);
    return texts;
  }
  // Both bounds fall on the first day of their month, the same day as a release set with
  // `Date(2024, month)`, so months alone are enough to test the edges.
  CJuxValue HistoryEntry(int from_month, int to_month, std::int64_t number) {
    CJuxAggregate entry = CJuxAggregate::Create(Object(kHistoryType));
    entry.SetAttributeValue(Object(JuxId_versionfrom), Date(2024, from_month), 0);
    entry.SetAttributeValue(Object(JuxId_versionto), Date(2024, to_month), 0);
    entry.SetAttributeValue(Object(JuxId_versionentrynumber),
                            JuxLib::CJuxInteger::FromInt64(number), 0);
    return entry;
  }
};

TEST_F(ObjectStateDisplayTest, AVersionIsCurrentOnlyWhenItWasTheReleasedOne) {
  const CJuxObject part = Object(kPart);
  const CJuxObject version = Version(kPart, 1);
  // Number 0 rules out the version markers, and the missing release date rules out the release
  // marker.
  EXPECT_TRUE(Markers(part).empty()) << "version 0 and no release date";
  Set(part, JuxId_releasedate, Date(2024, 3));
  EXPECT_EQ(Symbols(Markers(part)), std::vector<ObjectId>{JuxId_SymbolReleased})
      << "version 0 gets the release marker";
  EXPECT_EQ(Texts(Markers(part)), std::vector<std::string>{"Released"});

  const std::vector<Shown> other = Markers(version);
  // The release date is set by now, but with an empty history no entry can surround it, so version
  // 1 counts as another version.
  ASSERT_EQ(Symbols(other), std::vector<ObjectId>{JuxId_SymbolOtherVersion}) << "no history";
  const std::string expected =
      WytGuiBase::Date2Str(1, 1, 2024) + " " + WytGuiBase::Time2Str(8, 30, 0) + " #1";
  EXPECT_EQ(other[0].text, expected);

  // The release is 1 March. The entry January to June surrounds it, so only its number decides.
  // April to June starts too late. January to March ends exactly at the release and still counts,
  // because the end is inclusive.
  const struct {
    const char* what;
    CJuxValue history;
    ObjectId symbol;
  } cases[] = {
      {"the entry around the release has its number", HistoryEntry(1, 6, 1),
       JuxId_SymbolCurrentVersion},
      {"the entry around the release has another number", HistoryEntry(1, 6, 2),
       JuxId_SymbolOtherVersion},
      {"no entry around the release", HistoryEntry(4, 6, 1), JuxId_SymbolOtherVersion},
      {"the release at the entry's end counts", HistoryEntry(1, 3, 1), JuxId_SymbolCurrentVersion},
  };
  for (const auto& c : cases) {
    // Each case replaces the history of the case before, so only one entry is looked at.
    Set(part, JuxId_versionhistory, c.history);
    EXPECT_EQ(Symbols(Markers(version)), std::vector<ObjectId>{c.symbol}) << c.what;
  }
  // The history left by the last case would make this version the current one, so the release
  // marker can come only from the suppressed version markers.
  EXPECT_EQ(Symbols(Markers(version, false, true)), std::vector<ObjectId>{JuxId_SymbolReleased})
      << "versions suppressed";
}

// No release date is set and the part has version number 0, so neither a version marker nor the
// release marker gets in between the expected ones.
TEST_F(ObjectStateDisplayTest, FlagDateStateAndStateObjectMarkersFollowInOrder) {
  const CJuxObject part = Object(kPart);
  // The access category is left unset, which the flag marker requires.
  Set(part, JuxId_objflag, JuxLib::CJuxBoolean::FromBool(true));
  Set(part, JuxId_objdated, JuxLib::CJuxBoolean::FromBool(true));
  // The dated attribute alone gives no marker; the lock entry supplies the date it shows.
  CJuxAggregate lock = CJuxAggregate::Create(Object(kLockType));
  lock.SetAttributeValue(Object(JuxId_lockdate), Date(2024, 5), 0);
  Set(part, JuxId_objlock, lock);
  Set(part, JuxId_objstate, JuxLib::CJuxEnum::FromInt64(2));
  const std::vector<Shown> shown =
      Markers(part, false, false, Object(kStateObject), List({Entry("given", false)}));
  // The leading 0 is the given entry, which has no symbol. The others follow in the order of the
  // built-in table, with the state object last.
  EXPECT_EQ(Symbols(shown),
            (std::vector<ObjectId>{0, JuxId_SymbolFlagged, JuxId_SymbolDated,
                                   JuxId_SymbolObjectState, JuxId_SymbolStateObject}));
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].text, "given") << "entries present stay first";
  EXPECT_EQ(shown[2].text, WytGuiBase::Date2Str(1, 5, 2024) + " " + WytGuiBase::Time2Str(0, 0, 0));
  EXPECT_EQ(shown[3].text, "Released") << "the state's display text";
  EXPECT_EQ(shown[4].text, "approval");

  // Flag and lock are still set, so the two remaining markers show that state 5 removes only its
  // own.
  Set(part, JuxId_objstate, JuxLib::CJuxEnum::FromInt64(5));
  EXPECT_EQ(Symbols(Markers(part)), (std::vector<ObjectId>{JuxId_SymbolFlagged, JuxId_SymbolDated}))
      << "state 5 gives no marker";
  // The state object is passed again here to show that it is left out along with the built-in
  // markers.
  EXPECT_TRUE(Markers(part, true, false, Object(kStateObject)).empty())
      << "important only: no built-in marker";
}

TEST_F(ObjectStateDisplayTest, RuleMarkersComeFromCachedExpressions) {
  // Each expression is just a name from the rule scope, so a rule returns the argument passed
  // under that name. The third rule has no lines and must be skipped without stopping the others.
  Rules({{"context"}, {"parent"}, {}});
  const CJuxValue important = Entry("important", true);
  const CJuxValue plain = Entry("plain", false);
  // The result follows the order of the rules, context before parent, not the order of the
  // parameters.
  EXPECT_EQ(Texts(Markers(Object(kPart), false, false, CJuxValue(), JuxLib::CJuxValueArray(), plain,
                          important)),
            (std::vector<std::string>{"important", "plain"}));
  // The same rules run again, but the entry that is not marked important is now filtered out.
  EXPECT_EQ(Texts(Markers(Object(kPart), true, false, CJuxValue(), JuxLib::CJuxValueArray(), plain,
                          important)),
            (std::vector<std::string>{"important"}));
}

TEST_F(ObjectStateDisplayTest, AFailingMarkerActionWritesNothing) {
  const ObjectId actions[] = {JuxId_GetStateMarkerContext, JuxId_PrepareStateMarkers,
                              JuxId_GetConfigurationList, JuxId_AdjustStateMarkers};
  // The four actions are called at different stages, the last one after the whole list has been
  // built. Failing each in turn shows that none of them lets a partial list through.
  for (const ObjectId action : actions) {
    // Puts the action failed in the previous round back to success, so exactly one fails at a
    // time.
    Succeed();
    JuxLib::ActionRegistry::Get().Script(action,
                                         [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
    HRESULT result = S_OK;
    const std::vector<Shown> shown =
        Markers(Object(kPart), false, false, CJuxValue(), List({Entry("given", false)}),
                CJuxValue(), CJuxValue(), &result);
    EXPECT_EQ(result, E_ACCESSDENIED) << action;
    // The given entry must be alone and unchanged, since the parameter is written only after every
    // action has succeeded.
    EXPECT_EQ(Texts(shown), std::vector<std::string>{"given"}) << "parameter 1 stays";
  }
}

TEST_F(ObjectStateDisplayTest, TheCachedVariantAsksTheModelWithoutTheGivenEntries) {
  // Starts at a value the call cannot produce here, so the 0 expected below proves that the script
  // ran and saw an empty list.
  std::uint32_t passed_count = 99;
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetCachedStateMarkers, [&](JuxLib::ActionContext& call) {
        // Counts the entries before the script overwrites the parameter with its own answer.
        passed_count = JuxLib::GetParameter(call.method, 1).GetValueCount();
        return JuxLib::SetParameter(call.method, 1, CJuxObject(), List({Entry("model", false)}));
      });
  HRESULT result = S_OK;
  const std::vector<Shown> shown =
      Markers(Object(kPart), false, false, CJuxValue(), List({Entry("given", false)}), CJuxValue(),
              CJuxValue(), &result, kGetObjectStateDisplayCached);
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(passed_count, 0u);
  // The given entry is gone: the action's answer replaces the caller's list and is not appended to
  // it.
  EXPECT_EQ(Texts(shown), std::vector<std::string>{"model"});
}

}  // namespace
