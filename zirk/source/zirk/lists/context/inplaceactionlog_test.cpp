/*
 * Checks that a recorded action ends up as the single entry of one log, that calls with nothing to
 * record leave no trace, and that a failed recording changes nothing. Each test starts with a
 * logged-in user whose environment holds no log yet. It records through the fixture and then reads
 * the stored attributes back directly, without ReadInplaceEditAction.
 */
#include "lists/context/inplaceactionlog.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "lists/context/valuelistcontext.h"
#include "lists/testing/actionloguser.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::Testing::Documents;

// Ids of the user, the environment and the grant that AddActionLogUser is given for these tests.
constexpr JuxLib::ObjectId kCarla = JuxLib::MakeId(500, 7501);
constexpr JuxLib::ObjectId kCarlasEnvironment = JuxLib::MakeId(500, 7502);
constexpr JuxLib::ObjectId kLogGrant = JuxLib::MakeId(500, 7503);

class InplaceActionLogTest : public ViewTreeTest {
 protected:
  // The order matters: the engine model is loaded first, then the user is added, and only then can
  // the login name that user. Recording finds its log through the environment of the user logged
  // in.
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
    ASSERT_NO_FATAL_FAILURE(AddActionLogUser(kCarla, kCarlasEnvironment, kLogGrant, "carla"));
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kCarla)), S_OK);
    context_.object = Object(Documents::kLetterObject);
    row_item_.object = Object(Documents::kFolderObject);
    list_.item = &row_item_;
    values_ = JuxLib::CJuxRuntime::CreateDictionary();
    // One entry is enough for an action to be recorded; with an empty dictionary nothing would be.
    values_.SetEntryValue("title", Text("Dear Anna"));
  }

  HRESULT Record(std::string_view command, const CJuxValue& value) {
    return RecordInplaceEditAction(list_, context_, values_, "row 3", command, value);
  }

  // The dates differ only in the day, which tells a test which recording an entry comes from.
  static CJuxValue Date(int day) {
    return JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2024, 5, day, 10, 0, 0});
  }

  // The log the environment holds, as committed.
  static CJuxObject Log() {
    return CJuxObject::FromValue(
        Object(kCarlasEnvironment)
            .GetAttributeValue(JuxLib::CJuxTransaction(), *JuxRef_actionlog(), 0));
  }
  // Reads the whole attribute and not just its first value, so that an entry added beside the old
  // one would show as a count of 2.
  static CJuxAggregate Entry() {
    const CJuxValue entries = Log().GetAttribute(JuxLib::CJuxTransaction(), *JuxRef_lastaction());
    EXPECT_EQ(entries.GetValueCount(), 1u);
    return CJuxAggregate::FromValue(entries);
  }
  static std::string Field(const CJuxAggregate& entry, JuxLib::CJuxObjectCache* field) {
    return TextOf(entry.GetAttributeValue(*field, 0));
  }

  // `list_` points to this item, which is declared before it and so outlives it.
  Item row_item_{Item::kColumnKind, 0};
  ValueListContext list_;
  JuxLib::CJuxDictionary values_;
};

TEST_F(InplaceActionLogTest, TheLastActionReplacesTheEntryOfOneLog) {
  ASSERT_EQ(Record("INPLACEEDIT_PASTE", Date(1)), S_OK);
  const CJuxObject log = Log();
  ASSERT_TRUE(JuxLib::HasValue(log));
  EXPECT_EQ(TextOf(log.GetAttributeValue(JuxLib::CJuxTransaction(), *JuxRef_objlabel(), 0)),
            TextOf(Object(kCarlasEnvironment).GetName(JuxLib::CJuxTransaction())));
  CJuxAggregate entry = Entry();
  // The letter is the context's object and the folder the list item's, so swapped fields would
  // show.
  EXPECT_EQ(entry.GetAttributeValue(*JuxRef_actionobject(), 0), context_.object);
  EXPECT_EQ(entry.GetAttributeValue(*JuxRef_actionlistobject(), 0), row_item_.object);
  EXPECT_EQ(Field(entry, JuxRef_actiontext()), "row 3");
  EXPECT_EQ(Field(entry, JuxRef_actionname()), JuxStringRef_StrInplacePaste()->GetChars());
  EXPECT_EQ(entry.GetAttributeValue(*JuxRef_lookchanged(), 0), Date(1));
  const JuxLib::CJuxDictionary values =
      JuxLib::CJuxDictionary::FromValue(entry.GetAttributeValue(*JuxRef_actionvalues(), 0));
  EXPECT_EQ(TextOf(values.GetEntryValue("title")), "Dear Anna");

  ASSERT_EQ(Record("INPLACEEDIT_DEL_ROWS", Date(2)), S_OK) << "a prefix names the action";
  EXPECT_EQ(Log(), log) << "the log is made once";
  entry = Entry();
  EXPECT_EQ(Field(entry, JuxRef_actionname()), JuxStringRef_StrInplaceDelete()->GetChars());
  EXPECT_EQ(entry.GetAttributeValue(*JuxRef_lookchanged(), 0), Date(2));

  ASSERT_EQ(Record("INPLACEEDIT_CUT", Date(3)), S_OK);
  EXPECT_EQ(Field(Entry(), JuxRef_actionname()), JuxStringRef_StrInplaceCut()->GetChars());
}

TEST_F(InplaceActionLogTest, OtherCommandsAndEmptyValuesRecordNothing) {
  // Near misses, among them an unknown action, lower case, a prefix cut short and an action name
  // without the prefix.
  const char* commands[] = {"INPLACEEDIT_MOVE", "inplaceedit_paste", "INPLACEEDIT", "", "PASTE"};
  for (const char* command : commands) EXPECT_EQ(Record(command, Date(1)), S_OK) << command;
  // From here on the command is a good one and only the values are missing, first as an empty
  // dictionary, then as a blank value.
  values_ = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(Record("INPLACEEDIT_PASTE", Date(1)), S_OK);
  EXPECT_EQ(
      RecordInplaceEditAction(list_, context_, CJuxValue(), "row", "INPLACEEDIT_CUT", Date(1)),
      S_OK);
  EXPECT_FALSE(JuxLib::HasValue(Log())) << "no log is made";
}

TEST_F(InplaceActionLogTest, AnEntryThatCannotBeFilledLeavesThePreviousOne) {
  // The date field does not take a text, and FillEntry writes it last, so the recording fails when
  // the five other fields are already set.
  const CJuxValue not_a_date = Text("yesterday");
  EXPECT_TRUE(FAILED(Record("INPLACEEDIT_PASTE", not_a_date)));
  EXPECT_FALSE(JuxLib::HasValue(Log())) << "the log made for the entry is dropped with it";

  ASSERT_EQ(Record("INPLACEEDIT_CUT", Date(1)), S_OK);
  const CJuxObject log = Log();
  EXPECT_TRUE(FAILED(Record("INPLACEEDIT_DEL", not_a_date)));
  EXPECT_EQ(Log(), log);
  const CJuxAggregate entry = Entry();
  // The cut is still there although the failed delete had already put its own name into the entry
  // it was filling.
  EXPECT_EQ(Field(entry, JuxRef_actionname()), JuxStringRef_StrInplaceCut()->GetChars());
  EXPECT_EQ(Field(entry, JuxRef_actiontext()), "row 3");
  EXPECT_EQ(entry.GetAttributeValue(*JuxRef_lookchanged(), 0), Date(1));
}

}  // namespace
