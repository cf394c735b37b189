// Where an item's value comes from when it is loaded for an object, and the
// slices of a streamed list.
#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "lists/loading/attributecount.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// Adds a list attribute of its own to the model, so that a test can choose the list's length and
// whether it may be streamed. Hold sets up the item and the current object for that list, Ask
// leaves a slice request in the item's state, and Load runs LoadAttribute on the current object
// and turns the result into plain numbers.
class ItemAttributeLoadTest : public EvaluationTest {
 protected:
  static constexpr ObjectId kLong = JuxLib::MakeId(500, 960);
  static constexpr ObjectId kHolderClass = JuxLib::MakeId(500, 961);
  static constexpr ObjectId kHolder = JuxLib::MakeId(500, 962);

  // The holder's long list has `count` values 0 ... count - 1; the list's
  // definition allows streaming as `streamed` says.
  void Hold(std::int64_t count, bool streamed = true) {
    JuxLib::ModelBuilder b;
    // The attribute, its class and the holder are created once per test. A later call, as in a
    // loop over several lengths, only sets the flag and the values again.
    if (!modelled_) {
      b.Attribute(kLong, "long", JuxLib::Meta::kIntegerAttribute, JuxLib::Meta::Sys(14), true);
      // Gives integer attributes the streaming flag, so that it can be set on kLong below.
      b.AddClassAttributes(JuxLib::Meta::kIntegerAttribute, {JuxId_liststreaming});
      b.Class(kHolderClass, "Holder", {JuxId_ComponentObject}, {kLong});
      b.Object(kHolder, kHolderClass);
      modelled_ = true;
    }
    b.Set(kLong, JuxId_liststreaming, JuxLib::CJuxBoolean::FromBool(streamed));
    CJuxValueArray values;
    for (std::int64_t i = 0; i < count; ++i) values.Append(JuxLib::CJuxInteger::FromInt64(i));
    b.Set(kHolder, kLong, values);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The path is started afresh on each call, because MayStream wants exactly one step: appending
    // to the path of an earlier call would turn streaming off.
    item_.definition = Object(kLong);
    item_.attribute_path = AttributePath();
    ASSERT_EQ(item_.attribute_path.Append(Object(kLong), true, 0), S_OK);
    // IsStreamedList and the slice read the context's current object, not the value passed to
    // LoadAttribute, so the holder has to be current.
    context_.object = Object(kHolder);
  }
  // The item's state holds the slice request entries given.
  void Ask(std::optional<std::int64_t> offset, std::optional<std::int64_t> limit) {
    // An entry is written only when it is given, since TakeStreamingWindow treats a missing one
    // differently from a 0. The keys must match the spelling that it looks up.
    JuxLib::CJuxDictionary state = JuxLib::CJuxRuntime::CreateDictionary();
    if (offset) state.SetEntryValue("streamingoffest", JuxLib::CJuxInteger::FromInt64(*offset));
    if (limit) state.SetEntryValue("streaminglimit", JuxLib::CJuxInteger::FromInt64(*limit));
    item_.state = state;
  }
  // The loaded values, or {-1} when the value was left as it was.
  std::vector<std::int64_t> Load() {
    // The list holds integers, so a string left after the call means that LoadAttribute returned
    // without writing a value. The {-1} for that case stays distinct from the {} of an empty
    // slice.
    CJuxValue value = Text("untouched");
    EXPECT_TRUE(
        SUCCEEDED(item_.LoadAttribute(context_, value, nullptr, context_.object, true, false)));
    if (value.GetTag() == JuxLib::JuxTag::kString) return {-1};
    std::vector<std::int64_t> numbers;
    for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) {
      numbers.push_back(CJuxValueArray::GetData(value)[i].ToInteger());
    }
    return numbers;
  }

  bool modelled_ = false;
};

// The limit itself still counts as short: 100 values are loaded whole, 101 are streamed, and 101
// without the flag are loaded whole again.
TEST_F(ItemAttributeLoadTest, AListIsStreamedOnlyPastAHundredValues) {
  const struct {
    std::int64_t count;
    bool allowed;
    bool streamed;
  } cases[] = {{100, true, false}, {101, true, true}, {101, false, false}};
  for (const auto& c : cases) {
    Hold(c.count, c.allowed);
    EXPECT_EQ(CountAttributeValues(context_, context_.object, Object(kLong)), c.count);
    EXPECT_EQ(item_.AllowsStreaming(context_), c.allowed) << c.count;
    EXPECT_EQ(item_.IsStreamedList(context_), c.streamed) << c.count << " " << c.allowed;
    if (!c.streamed) {
      // Checked only for lists that are not streamed: with no request in the state, a streamed one
      // would leave the value untouched.
      EXPECT_EQ(Load().size(), static_cast<std::size_t>(c.count)) << "loaded whole";
    }
  }
  item_.computed_value[1] = true;
  EXPECT_FALSE(item_.IsStreamedList(context_)) << "a computed value is never streamed";
}

// The checks hold what depends on the item alone, so one set serves many rows. The number of
// values belongs to the row and is counted again on each load.
TEST_F(ItemAttributeLoadTest, ChecksReadOnceStillCountTheValuesOfEachObject) {
  constexpr ObjectId kShortHolder = JuxLib::MakeId(500, 963);
  Hold(101);
  // The second holder uses the class that Hold committed, so Hold has to run first.
  JuxLib::ModelBuilder b;
  b.Object(kShortHolder, kHolderClass);
  CJuxValueArray three;
  for (std::int64_t i = 0; i < 3; ++i) three.Append(JuxLib::CJuxInteger::FromInt64(i));
  b.Set(kShortHolder, kLong, three);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const ItemLoadChecks checks = item_.ReadLoadChecks(context_);
  EXPECT_TRUE(checks.may_stream);
  EXPECT_FALSE(checks.may_be_mandatory_list) << "an integer list";
  EXPECT_TRUE(checks.path_shape.whole_list) << "the walk reads the whole list";
  // An item that may stream never takes the walk_alone route, so the load makes the given holder
  // the current object, and it is that holder's values that are counted.
  const auto loaded_count = [&](ObjectId holder) {
    CJuxValue value = Text("untouched");
    EXPECT_EQ(
        item_.LoadAttributeForObject(context_, Object(holder), &value, CJuxValue(), 0, checks),
        S_OK);
    return value.GetTag() == JuxLib::JuxTag::kString ? -1 : static_cast<int>(value.GetValueCount());
  };
  EXPECT_EQ(loaded_count(kShortHolder), 3) << "a short list loads whole";
  EXPECT_EQ(loaded_count(kHolder), -1) << "a long one is streamed: nothing without a request";
  EXPECT_EQ(loaded_count(kShortHolder), 3) << "the long one decided nothing for the next";

  item_.computed_value[0] = true;
  EXPECT_FALSE(item_.ReadLoadChecks(context_).may_stream) << "a computed value";
  // Put back so that the second path step alone is what turns streaming off in the next check.
  item_.computed_value[0] = false;
  ASSERT_EQ(item_.attribute_path.Append(Object(kLong), true, 0), S_OK);
  EXPECT_FALSE(item_.ReadLoadChecks(context_).may_stream) << "a path of two steps";
}

// An offset of 95 with a limit of 10 gives six values, since the list ends at index 100. An offset
// of 101 equals the count, so the loop never starts and the result is an empty list, not an
// untouched value.
TEST_F(ItemAttributeLoadTest, AStreamedListLoadsTheSliceItsControlAskedFor) {
  Hold(101);
  const struct {
    const char* what;
    std::optional<std::int64_t> offset;
    std::optional<std::int64_t> limit;
    std::vector<std::int64_t> loaded;
  } cases[] = {
      {"no request: nothing", std::nullopt, std::nullopt, {-1}},
      {"an offset alone: nothing", 95, std::nullopt, {-1}},
      {"a limit of 0: nothing", 95, 0, {-1}},
      {"offset 95, limit 10", 95, 10, {95, 96, 97, 98, 99, 100}},
      {"a limit inside the list", 90, 3, {90, 91, 92}},
      {"an offset past the end", 101, 5, {}},
      {"a negative limit: the rest", 98, -1, {98, 99, 100}},
  };
  for (const auto& c : cases) {
    Ask(c.offset, c.limit);
    EXPECT_EQ(Load(), c.loaded) << c.what;
    const JuxLib::CJuxDictionary state = JuxLib::CJuxDictionary::FromValue(item_.state);
    // A request is taken only when both entries are there, and then both are removed, even if a
    // limit of 0 loads nothing. A lone offset stays in the state.
    const bool taken = c.offset && c.limit;
    EXPECT_EQ(state.HasEntry("streamingoffest"), c.offset.has_value() && !taken) << c.what;
    EXPECT_FALSE(state.HasEntry("streaminglimit")) << c.what;
  }
}

// The steps build on one item and must keep their order: each adds a source that takes precedence
// over the one that answered before.
TEST_F(ItemAttributeLoadTest, WithoutAStartOnTheValueTheExpressionOrTheViewVariableDecides) {
  ASSERT_EQ(context_.SetVariable(item_.identifier_path.GetChars(), Text("variable")), S_OK);
  CJuxValue value;
  ASSERT_EQ(item_.LoadAttribute(context_, value, nullptr, Object(kOne), false, false), S_OK);
  EXPECT_EQ(TextOf(value), "variable") << "not loaded from the object";

  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  ASSERT_TRUE(SUCCEEDED(item_.LoadAttribute(context_, value, nullptr, Object(kOne), true, false)));
  EXPECT_EQ(TextOf(value.Scalar()), "x") << "the path";
  // Hold is not called here, so the holder has no object in the model and the title path finds no
  // start on it.
  ASSERT_TRUE(
      SUCCEEDED(item_.LoadAttribute(context_, value, nullptr, Object(kHolder), true, false)));
  EXPECT_EQ(TextOf(value.Scalar()), "variable") << "no start on the value: the view variable";
  item_.expressions[Item::kValueSetting] = Parse("6 + 1");
  ASSERT_TRUE(
      SUCCEEDED(item_.LoadAttribute(context_, value, nullptr, Object(kHolder), true, false)));
  EXPECT_EQ(value.Scalar().ToInteger(), 7) << "the value setting";
  // The document does have the title "x", so a result of 7 shows that the path was not walked at
  // all.
  item_.computed_value[0] = true;
  ASSERT_TRUE(SUCCEEDED(item_.LoadAttribute(context_, value, nullptr, Object(kOne), true, false)));
  EXPECT_EQ(value.Scalar().ToInteger(), 7) << "a computed value skips the path";
}

// An unset row gives the walk no start. In the last case the setting is evaluated with that unset
// row as the current object and yields nothing, so the view variable answers.
TEST_F(ItemAttributeLoadTest, AWalkAloneFallsBackWithTheRowAsTheCurrentObject) {
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  ASSERT_EQ(context_.SetVariable(item_.identifier_path.GetChars(), Text("variable")), S_OK);
  const CJuxValue letter = context_.object;
  const struct {
    const char* what;
    const char* setting;
    CJuxValue row;
    const char* loaded;
  } cases[] = {
      {"the path", nullptr, Object(kFive), "y"},
      {"the path before the setting", "'set'", Object(kFive), "y"},
      {"no start: the view variable", nullptr, CJuxValue(), "variable"},
      {"no start: the setting", "'set'", CJuxValue(), "set"},
      {"no start: the setting reads no row, not the letter", "STRING(juxobj.pages)", CJuxValue(),
       "variable"},
  };
  for (const auto& c : cases) {
    // The item is shared by all cases, so a case without a setting has to clear the one left by
    // the case before.
    item_.expressions[Item::kValueSetting] =
        c.setting != nullptr ? Parse(c.setting) : JuxLib::CJuxExpression();
    const ItemLoadChecks checks = item_.ReadLoadChecks(context_);
    // Without this the cases could pass through LoadAttribute instead, leaving the shorter route
    // untested.
    ASSERT_TRUE(checks.walk_alone) << c.what;
    CJuxValue loaded;
    EXPECT_EQ(item_.LoadAttributeForObject(context_, c.row, &loaded, CJuxValue(), 0, checks), S_OK);
    EXPECT_EQ(TextOf(loaded.Scalar()), c.loaded) << c.what;
    EXPECT_TRUE(context_.object == letter) << c.what;
  }
  item_.value_mode = Item::kTextValue;
  EXPECT_FALSE(item_.ReadLoadChecks(context_).walk_alone) << "a text shown";
  // Back to a mode that shows no text, so that only the computed value can rule out the walk
  // alone.
  item_.value_mode = Item::kControlValue;
  item_.computed_value[1] = true;
  EXPECT_FALSE(item_.ReadLoadChecks(context_).walk_alone) << "a computed value";
}

// The call returns S_OK even when the load fails, so a caller has to look at the value's own
// status. Here the path reads the title and then asks that text for its pages.
TEST_F(ItemAttributeLoadTest, ALoadForAnObjectPutsTheObjectBackAndKeepsItsFailureInTheValue) {
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kPages), true, 0), S_OK);
  const CJuxValue kept = context_.object;
  CJuxValue value;
  EXPECT_EQ(item_.LoadAttributeForObject(context_, Object(kOne), &value, CJuxValue(), 0), S_OK);
  EXPECT_TRUE(FAILED(value.GetResult())) << "a text has no pages";
  ASSERT_FALSE(EngineErrors().empty());
  EXPECT_EQ(EngineErrors().back().rfind("cannot load from value", 0), 0u) << EngineErrors().back();
  EXPECT_TRUE(context_.object == kept);

  // The value still carries the failure of the load before. A good load into the same variable
  // must replace it.
  item_.attribute_path = AttributePath();
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kPages), true, 0), S_OK);
  EXPECT_EQ(item_.LoadAttributeForObject(context_, Object(kNine), &value, CJuxValue(), 0), S_OK);
  EXPECT_EQ(value.Scalar().ToInteger(), 9);
}

// A step passes when the value reached so far has the attribute. What the last step yields is not
// examined, so the owner path passes alone and fails once a title is asked of its result.
TEST_F(ItemAttributeLoadTest, ThePathOnAValueNeedsEveryStepOnTheValueReached) {
  EXPECT_TRUE(item_.HasPathOnValue(context_, Object(kOne))) << "an empty path";
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kOwner), true, 0), S_OK);
  EXPECT_TRUE(item_.HasPathOnValue(context_, Object(kOne)));
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  EXPECT_FALSE(item_.HasPathOnValue(context_, Object(kOne))) << "no owner to read a title of";
}

}  // namespace
