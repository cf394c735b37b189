/*
 * Checks how time travel, the user's choice and the default together select an object's version.
 * The fixture's helpers write the settings into the context and the default into the model, and
 * Resolved runs the whole lookup for the drawing. Settings, default and request stay in force
 * until changed, so the steps in a test build on each other. An expected version of 0 means the
 * object itself and not one of its fixed versions.
 */
#include "viewtree/history/objectversion.h"

#include "h/objectversions.h"
#include "steps/stack/engstack.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

class ObjectVersionTest : public HistoryTest {
 protected:
  // A dictionary of `entries`.
  static CJuxValue Dictionary(std::initializer_list<std::pair<std::string, CJuxValue>> entries) {
    CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [key, value] : entries) dictionary.SetEntry(key.c_str(), value);
    return dictionary;
  }
  static std::string Address(const CJuxValue& object) {
    return JuxLib::CJuxObject::FromValue(object).GetAddress().GetChars();
  }
  // The user's version setting of the drawing in the list "list" of the
  // letter's view.
  void ChooseForDrawing(const CJuxValue& choice) {
    // Built from the inside out: the choice under the drawing's address, that under "list", that
    // under the letter's address, and that under "versions".
    const CJuxValue list = Dictionary({{Address(Object(kDrawing)), choice}});
    const CJuxValue of_letter = Dictionary({{"list", list}});
    const CJuxValue versions = Dictionary({{Address(Object(Documents::kLetterObject)), of_letter}});
    context_.user_settings = Dictionary({{"versions", versions}});
    // The settings are looked up under the context object's address, so it must be the letter for
    // the choice to be found.
    context_.object = Object(Documents::kLetterObject);
  }
  static void ShowReleasedByDefault() {
    JuxLib::ModelBuilder b;
    // Written to the model for the current user, so it holds for the rest of the test.
    b.Set(JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetID(), JuxId_envshowreleased,
          JuxLib::CJuxBoolean::FromBool(true));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The version ResolveObjectVersions shows of the drawing.
  std::int64_t Resolved() {
    CJuxValueArray list = List({Object(kDrawing)});
    // Starts blank on each call; a selection kept from before would hide a choice made since.
    CJuxValue selection;
    EXPECT_EQ(ResolveObjectVersions(context_, "list", list, CJuxValueArray(), selection), S_OK);
    return VersionOf(list[0]);
  }
};

TEST_F(ObjectVersionTest, AnObjectsVersionInAndOutOfTimeTravel) {
  struct Case {
    const char* what;
    CJuxValue object;
    CJuxValue date;
    bool travelling;
    std::int64_t version;
  };
  // February 2024 falls before version 2 and gives 1, July gives 2. A fixed version is no
  // exception: version 2 seen in February becomes 1, and without travelling version 1 turns back
  // into the object.
  const Case cases[] = {
      {"at a date between two versions", Object(kDrawing), Date(2024, 2), true, 1},
      {"after the last version", Object(kDrawing), Date(2024, 7), true, 2},
      {"a version travels too", Version(kDrawing, 2), Date(2024, 2), true, 1},
      {"back in the present: the object itself", Version(kDrawing, 1), Date(2024, 2), false, 0},
  };
  for (const Case& c : cases) {
    CJuxValue value = c.object;
    EXPECT_EQ(GetObjectVersion(context_.transaction, c.date, c.travelling, value), S_OK);
    EXPECT_EQ(VersionOf(value), c.version) << c.what;
  }
  CJuxValueArray list = List({Object(kDrawing), Object(kDrawing)});
  // Travelling without a date has nothing to resolve against, so the elements stay as they are.
  GetObjectVersions(context_.transaction, CJuxValue(), true, list);
  EXPECT_EQ(VersionOf(list[0]), 0) << "no date: nothing changes";
}

TEST_F(ObjectVersionTest, TheContextObjectTravelsWithTheRequest) {
  context_.object = Object(kDrawing);
  // Called before there is a request, so there is no date and the object is kept; the same call
  // after the date is set gives version 1.
  EXPECT_EQ(TimeTravelContextObject(context_), S_OK);
  EXPECT_EQ(VersionOf(context_.object), 0) << "no request";
  Post("");
  control_->SetTimeTravel(Date(2024, 2), true);
  EXPECT_EQ(TimeTravelContextObject(context_), S_OK);
  EXPECT_EQ(VersionOf(context_.object), 1);
}

TEST_F(ObjectVersionTest, TheUsersChoiceDecidesOutsideTimeTravel) {
  EXPECT_EQ(Resolved(), 0) << "no choice, no default: the object";
  ChooseForDrawing(List({Text("release")}));
  EXPECT_EQ(Resolved(), 1) << "released 2024-03: version 1";
  // Dates are tried in order: February gives version 1, July version 2, and 2019 resolves to none,
  // so July's result stands.
  ChooseForDrawing(List({Date(2024, 2), Date(2024, 7), Date(2019, 1)}));
  EXPECT_EQ(Resolved(), 2) << "the last date that resolves wins";

  ShowReleasedByDefault();
  // Clears the previous choice; otherwise the dates would still decide and the default would not
  // be seen.
  context_.user_settings = CJuxValue();
  EXPECT_EQ(Resolved(), 1) << "no choice: the default, released";
  ChooseForDrawing(List({Text("current")}));
  EXPECT_EQ(Resolved(), 0) << "current overrides the default";
  // A word that is neither "release" nor "current" counts as no choice, and the default decides.
  ChooseForDrawing(List({Text("other")}));
  EXPECT_EQ(Resolved(), 1) << "the default: released";

  Post("");
  control_->SetTimeTravel(Date(2024, 7), true);
  // "current" would give 0 in the present; the 2 can only come from the July date.
  ChooseForDrawing(List({Text("current")}));
  EXPECT_EQ(Resolved(), 2) << "time travel ignores the choice";
}

TEST_F(ObjectVersionTest, AVersionIsNotReplacedByTheReleasedOne) {
  const CJuxValue release = Dictionary({{Address(Object(kDrawing)), List({Text("release")})}});
  // Both elements belong to the object the choice names, but only the plain object may be
  // replaced; version 2 was asked for explicitly.
  CJuxValueArray list = List({Version(kDrawing, 2), Object(kDrawing)});
  EXPECT_EQ(ReadVersionSelection(context_.transaction, release, list, CJuxValueArray()), S_OK);
  EXPECT_EQ(VersionOf(list[0]), 2);

  CJuxValueArray restricted = List({Object(kDrawing)});
  // Only the letter may be resolved here, so the drawing keeps its state although a choice exists
  // for it.
  ReadVersionSelection(context_.transaction, release, restricted,
                       List({Object(Documents::kLetterObject)}));
  EXPECT_EQ(VersionOf(restricted[0]), 0) << "not among the objects to resolve";
}

TEST_F(ObjectVersionTest, AChildFramesDictionaryShowsVersionsUnderTimeTravel) {
  CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  dictionary.SetEntry("drawings", List({Object(kDrawing), Version(kDrawing, 1)}));
  dictionary.SetEntry("views", List({Object(Documents::kLetterObject)}));
  dictionary.SetEntry("name", Text("kept"));
  // Without time travel the call must leave the dictionary alone.
  control_->ApplyVersionEntries(context_.transaction, S_OK, dictionary);
  EXPECT_EQ(VersionOf(dictionary.GetEntryValue("drawings")), 0) << "no time travel";

  Post("");
  control_->SetTimeTravel(Date(2024, 7), true);
  EngineStack* current = nullptr;
  EngineStack root(&current, S_OK, context_.transaction, &adapter_, Object(kDrawing), CJuxValue(),
                   JuxLib::CJuxRuntime::CreateDictionary());
  // Building the child frame applies the date to the dictionary handed in, so the checks below
  // read that same dictionary.
  EngineStack child(root, CJuxValue(), 1, dictionary, CJuxValue());
  EXPECT_EQ(VersionOf(dictionary.GetEntryValue("drawings", 0)), 2);
  // This element was fixed at version 1; July moves it to 2 like its neighbour.
  EXPECT_EQ(VersionOf(dictionary.GetEntryValue("drawings", 1)), 2);
  EXPECT_TRUE(dictionary.GetEntryValue("views") == Object(Documents::kLetterObject))
      << "component objects keep their state";
  EXPECT_EQ(TextOf(dictionary.GetEntryValue("name")), "kept");
}

}  // namespace
