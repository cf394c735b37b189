// The pick list: enumeration and object picks written in edit and view mode
// (golden XML and JSON), its columns and width, the posted selection read
// back plain and inverted, refused posts, and the display text.
#include "references/xmlpick.h"

#include "framework/testdata/goldenfile.h"
#include "values/testdata/fieldsite.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace xmlpick_test {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxEnum;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::FieldModel;

// Builds the typed list that the picks take as a value: the numbers are appended to a plain list
// first and then assigned to an array of type ENUM. An empty argument list is valid and stands for
// no choice, both as the value shown and as the start value that ReadValue fills.
CJuxValue Enums(std::initializer_list<std::int64_t> numbers) {
  CJuxValueArray list;
  for (const std::int64_t n : numbers) EXPECT_EQ(S_OK, list.Append(CJuxEnum::FromInt64(n)));
  CJuxValueArray typed;
  EXPECT_EQ(S_OK, typed.AssignOrEmpty(list, JuxLib::CJuxType::ENUM));
  return typed;
}

// Joins the elements with commas, so one comparison checks their count, order and numbers: 1 and 3
// give "1,3", and a value without elements gives the empty text.
std::string Numbers(const CJuxValue& value) {
  std::string text;
  for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) {
    if (i > 0) text += ",";
    text += std::to_string(JuxLib::GetListElement(value, i).ToInteger());
  }
  return text;
}

class PickTest : public knav_testing::FieldTest {
 protected:
  void SetUp() override {
    knav_testing::FieldTest::SetUp();
    // A fatal failure in the base SetUp ends only that method, so it has to be asked for here
    // before site is used.
    if (HasFatalFailure()) return;
    site->peek_values[2] = JuxLib::CJuxRuntime::CreateDictionary();
    site->current_object = FieldModel::Object(FieldModel::kPaper);
  }
  ComPtr<ComObject<CXMLPick>> Pick(JuxLib::ObjectId definition) {
    return Bound<CXMLPick>(definition);
  }
  // Objects offered: the value hint.
  void Offer(std::initializer_list<JuxLib::ObjectId> objects) {
    CJuxValueArray list;
    for (const JuxLib::ObjectId id : objects) {
      EXPECT_EQ(S_OK, list.Append(FieldModel::Object(id)));
    }
    // The hint stays on the site until it is replaced or blanked, so a pick written later in the
    // same test would see it too.
    site->value_hint = CJuxValueArray::FromObjects(list.GetData(), list.GetCount());
  }
  // Writes both picks, each in edit and in view mode, inside one option list element that is
  // closed at the end. Options are set before the first write. The ASSERT lines leave only this
  // method; the calling test goes on to its golden comparison.
  void WritePicks() {
    ASSERT_EQ(S_OK, site->output->WriteOptionList());
    auto states = Pick(FieldModel::kState);
    Option(*states.Get(), "Columns", CJuxInteger::FromInt64(2));
    const CJuxValue chosen = Enums({2});
    EXPECT_EQ(S_OK, states->EditValue(&chosen, nullptr));
    EXPECT_EQ(S_OK, states->ViewValue(&chosen));
    auto people = Pick(FieldModel::kAuthors);
    Option(*people.Get(), "ShowIcon", CJuxBoolean::FromBool(true));
    Option(*people.Get(), "Enhanced", CJuxBoolean::FromBool(true));
    Option(*people.Get(), "ShowFriendlyUrl", CJuxString::FromCStr("/people/{option_value}"));
    // Two objects are offered and one is chosen, so the pick has one entry to check and one to
    // leave unchecked.
    Offer({FieldModel::kAnna, FieldModel::kNameless});
    const CJuxValue anna = CJuxValueArray::FromObject(FieldModel::Object(FieldModel::kAnna));
    EXPECT_EQ(S_OK, people->EditValue(&anna, nullptr));
    EXPECT_EQ(S_OK, people->ViewValue(&anna));
    // The next WritePicks starts with the enumeration pick, which must not find the objects
    // offered here.
    site->value_hint = CJuxValue();
    ASSERT_EQ(S_OK, CmGen::CloseSchemaElement(*site->output.Get()));
  }
};

TEST_F(PickTest, EnumerationAndObjectPicksAsXmlAndJson) {
  WritePicks();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "picks.xml", site->Xml());
  WritePicks();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "picks.json", site->Json());
}

TEST_F(PickTest, ExcludedEntriesAreNeverOfferedAndViewShowsOnlyTheChecked) {
  auto phases = Pick(FieldModel::kPhase);
  const CJuxValue chosen = Enums({2, 3});
  EXPECT_EQ(S_OK, phases->EditValue(&chosen, nullptr));
  // Written() has to return just the output since the previous call: the last check below expects
  // an empty text although two writes came before it.
  const std::string edit = Written();
  EXPECT_EQ(std::string::npos, edit.find(">Draft<"));
  EXPECT_NE(std::string::npos, edit.find("selectall=\"0\""));
  EXPECT_EQ(S_OK, phases->ViewValue(&chosen));
  const std::string view = Written();
  EXPECT_EQ(std::string::npos, view.find("checked=\"0\""));
  // No Columns option was set, and the view still states one column, as in the first case of the
  // column test below.
  EXPECT_NE(std::string::npos, view.find("columns=\"1\""));
  // No value, neither inverted nor all shown: nothing at all.
  const CJuxValue none;
  EXPECT_EQ(S_OK, phases->ViewValue(&none));
  EXPECT_EQ("", Written());
}

TEST_F(PickTest, ColumnsAndWidthFollowTheirRules) {
  struct Case {
    CJuxValue columns;
    const char* width;
    std::int32_t expected_columns;
    const char* expected_width;
  };
  // A missing, zero, negative or non-numeric column count gives 1, and 15 is capped at 10. With
  // several columns the width "*" becomes an equal share in whole percent: 100 / 10 is 10%, 100 /
  // 3 is 33%. With one column the width stays as given, "*" or "40px".
  const Case cases[] = {
      {CJuxValue(), "*", 1, "*"},
      {CJuxInteger::FromInt64(0), "*", 1, "*"},
      {CJuxInteger::FromInt64(-5), "40px", 1, "40px"},
      {CJuxString::FromCStr("x"), "*", 1, "*"},
      {CJuxInteger::FromInt64(15), "*", 10, "10%"},
      {CJuxInteger::FromInt64(3), "*", 3, "33%"},
  };
  for (const Case& c : cases) {
    auto states = Pick(FieldModel::kState);
    // The first case leaves the option unset instead of setting it to a blank value.
    if (JuxLib::HasValue(c.columns)) Option(*states.Get(), "Columns", c.columns);
    Option(*states.Get(), "Width", CJuxString::FromCStr(c.width));
    EXPECT_EQ(c.expected_columns, states->GetColumnsOption());
    EXPECT_EQ(c.expected_width, states->GetWidthOption());
  }
}

TEST_F(PickTest, PostedNumbersReadBackPlainAndInverted) {
  struct Case {
    bool inverted;
    const char* posted;
    const char* read;
  };
  // The inverted page offers 1, 2 and 3; a number that is no entry is taken
  // as posted.
  const Case cases[] = {{false, "3;;x;5", "3,0,5"},
                        {false, "9", "9"},
                        {true, "2", "1,3"},
                        {true, "", "1,2,3"},
                        {true, "1;2;3", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posted);
    auto states = Pick(FieldModel::kState);
    Option(*states.Get(), "InvertedSelect", CJuxBoolean::FromBool(c.inverted));
    const CJuxValue shown = Enums({});
    // The edit write has to come before the read on the same pick, because an inverted post names
    // the entries that are not chosen and needs the offered ones to subtract from. Of 1, 2 and 3,
    // a posted "2" leaves 1 and 3, and an empty post leaves all three.
    EXPECT_EQ(S_OK, states->EditValue(&shown, nullptr));
    Written();
    CJuxValue value = Enums({});
    EXPECT_EQ(S_OK, states->ReadValue(c.posted, &value, nullptr, nullptr));
    EXPECT_EQ(c.read, Numbers(value));
  }
}

TEST_F(PickTest, AnInvertedObjectPickOfHintsReadsBackUnderTheSameKey) {
  JuxLib::CJuxValueArray path;
  ASSERT_EQ(S_OK, path.Append(FieldModel::Object(FieldModel::kAuthors)));
  site->path_definitions = CJuxValueArray::FromObjects(path.GetData(), path.GetCount());
  site->path_indices = CJuxValueArray::FromInteger(CJuxInteger::FromInt64(0));
  auto people = Pick(FieldModel::kAuthors);
  Option(*people.Get(), "InvertedSelect", CJuxBoolean::FromBool(true));
  Offer({FieldModel::kAnna, FieldModel::kNameless});
  const CJuxValue none;
  EXPECT_EQ(S_OK, people->EditValue(&none, nullptr));
  // The hint is gone before the read, so the offered objects have to come from what EditValue kept
  // for this path. With Anna posted as not chosen, the nameless object is the one left.
  site->value_hint = CJuxValue();
  CJuxValue value;
  const std::string anna = knav_testing::PageModel::Address(FieldModel::kAnna);
  EXPECT_EQ(S_OK, people->ReadValue(anna.c_str(), &value, nullptr, nullptr));
  ASSERT_EQ(1u, value.GetValueCount());
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(JuxLib::GetListElement(value, 0)) ==
              FieldModel::Object(FieldModel::kNameless));
}

// What the client posts is refused clearly, and the value stays.
TEST_F(PickTest, RefusedPostsLeaveTheValue) {
  // Twenty-five digits do not fit a 64-bit integer, which holds at most nineteen.
  const std::string digits(25, '7');
  const std::string semicolons(64 * 1024, ';');
  struct Case {
    JuxLib::ObjectId definition;
    std::string posted;
    HRESULT result;
  };
  const Case cases[] = {
      {FieldModel::kAuthors, "JUX.1.610.1.999", OLE_E_BLANK},
      {FieldModel::kAuthors, knav_testing::PageModel::Address(FieldModel::kSecret), OLE_E_BLANK},
      {FieldModel::kAuthors, "JUX.", OLE_E_BLANK},
      {FieldModel::kState, digits, knav_testing::RefusedCode()},
      // Separators alone name no choice, not even none.
      {FieldModel::kState, semicolons, knav_testing::RefusedCode()},
      {FieldModel::kAuthors, semicolons, knav_testing::RefusedCode()},
      {FieldModel::kAuthors, ";", knav_testing::RefusedCode()},
  };
  for (const Case& c : cases) {
    // Only the start of the post is traced, since some cases are 64 KiB long.
    SCOPED_TRACE(c.posted.substr(0, 30));
    auto pick = Pick(c.definition);
    // The read runs on a thread that first logs in as kUser. It is joined within the loop, so the
    // captured case and pick outlive it. A failed ASSERT leaves only the lambda.
    std::thread([&] {
      ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::Login(
                          knav_testing::PageModel::Object(knav_testing::PageModel::kUser)));
      // The 5 is a marker: finding it again after the read shows that a refused post did not touch
      // the value.
      CJuxValue value = CJuxInteger::FromInt64(5);
      EXPECT_EQ(c.result, pick->ReadValue(c.posted.c_str(), &value, nullptr, nullptr));
      EXPECT_EQ(5, value.ToInteger());
    }).join();
  }
}

TEST_F(PickTest, ObjectArgumentAndDisplayValue) {
  site->flags = 1ull << 31;
  auto people = Pick(FieldModel::kAuthors);
  Offer({FieldModel::kAnna});
  const CJuxValue anna = CJuxValueArray::FromObject(FieldModel::Object(FieldModel::kAnna));
  EXPECT_EQ(S_OK, people->EditValue(&anna, nullptr));
  EXPECT_NE(std::string::npos, Written().find("ovtarg=\"JUX.1.610.1.30;;;;;;;0;65\""));

  CJuxValue shown;
  EXPECT_EQ(S_OK, people->GetDisplayValue(&anna, &shown));
  EXPECT_EQ("Anna Berg", knav_testing::ValueText(shown));
  auto states = Pick(FieldModel::kState);
  // 7 is no entry of the enumeration. It adds an empty text but keeps its place, so the result
  // starts with the comma, and 3 adds "Final".
  const CJuxValue values = Enums({7, 3});
  EXPECT_EQ(S_OK, states->GetDisplayValue(&values, &shown));
  EXPECT_EQ(",Final", knav_testing::ValueText(shown));
}

}  // namespace xmlpick_test
