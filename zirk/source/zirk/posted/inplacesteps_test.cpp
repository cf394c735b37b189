// The commands, feeded rows and row refusals of an in-place edit.
#include "posted/inplacesteps.h"

#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

using JuxLib::Testing::Documents;

// GoogleTest builds a new fixture for each test, so every test has its own transaction and runs
// after the documents have been loaded. The static helpers build the objects, address texts and
// lists for the case tables.
class InplaceStepsTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }
  static CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
  // Turns an object into the address text that AppendFeededRows expects as a key.
  static CJuxValue Address(const JuxLib::CJuxObject& object) {
    return JuxLib::CJuxString::FromCStr(object.GetAddress().GetChars());
  }
  // EXPECT_EQ is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns a list.
  static CJuxValueArray Texts(std::initializer_list<CJuxValue> texts) {
    CJuxValueArray list;
    for (const CJuxValue& text : texts) EXPECT_EQ(list.Append(text), S_OK);
    return list;
  }
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  // The letter's key with 1 as its second part. The refusal cases rely on this object reporting a
  // version number other than 0, while the plain letter reports 0.
  static JuxLib::CJuxObject Version() {
    return JuxLib::Store::Get().MakeObject(JuxLib::ObjectKey{Documents::kLetterObject, 1});
  }
};

// The near misses matter most here: "INPLACEEDIT_STARTX" is nothing because start must match
// whole, whereas "INPLACEEDIT_DELETE" is a delete because it begins with "INPLACEEDIT_DEL".
TEST_F(InplaceStepsTest, TheForceFormsAreWrittenOutTheOthersArePrefixes) {
  const struct {
    const char* command;
    InplaceStep step;
    bool force_form;
  } cases[] = {
      {"INPLACEEDIT_START", InplaceStep::kStart, false},
      {"INPLACEEDIT_STARTX", InplaceStep::kNone, false},
      {"INPLACEEDIT_UNDO", InplaceStep::kUndo, false},
      {"INPLACEEDIT_COMMIT", InplaceStep::kCommit, false},
      {"INPLACEEDIT_COMMIT_FORCE", InplaceStep::kCommit, true},
      {"INPLACEEDIT_COMMIT_FORCED", InplaceStep::kCommit, false},
      {"INPLACEEDIT_ABORT_1", InplaceStep::kAbort, false},
      {"INPLACEEDIT_PASTE_FORCE", InplaceStep::kPaste, true},
      {"INPLACEEDIT_CUT", InplaceStep::kCut, false},
      {"INPLACEEDIT_DEL_FORCE", InplaceStep::kDelete, true},
      {"INPLACEEDIT_DELETE", InplaceStep::kDelete, false},
      {"INPLACE_MENU", InplaceStep::kNone, false},
  };
  // The command is streamed into both checks so that a failure names its case.
  for (const auto& c : cases) {
    const InplaceCommandKind kind = ClassifyInplaceCommand(c.command);
    EXPECT_EQ(kind.step, c.step) << c.command;
    EXPECT_EQ(kind.force_form, c.force_form) << c.command;
  }
}

// The letter appears for both users, and only the expected rows differ: Anna gets letter and
// folder, Bob the folder alone. The empty text between Anna's keys must vanish without disturbing
// the order of its neighbours.
TEST_F(InplaceStepsTest, AFeededListTakesTheReadableObjectsOfItsKeys) {
  const struct {
    const char* what;
    JuxLib::ObjectId user;
    CJuxValueArray keys;
    std::vector<JuxLib::ObjectId> rows;
  } cases[] = {
      {"empty keys", Documents::kAnna, CJuxValueArray(), {}},
      {"readable objects in order",
       Documents::kAnna,
       Texts({Address(Object(Documents::kLetterObject)), Text(""),
              Address(Object(Documents::kFolderObject))}),
       {Documents::kLetterObject, Documents::kFolderObject}},
      {"a document bob may not read and an address of nothing",
       Documents::kBob,
       Texts({Address(Object(Documents::kLetterObject)), Text("JUX.1.500.9999"),
              Address(Object(Documents::kFolderObject))}),
       {Documents::kFolderObject}},
  };
  // One session serves all cases; each case switches its user before the rows are read.
  JuxLib::Testing::ScopedSession session;
  for (const auto& c : cases) {
    session.Set(c.user);
    CJuxValueArray rows;
    // The list is new for each case, so the returned count must equal the number of expected rows.
    EXPECT_EQ(AppendFeededRows(transaction_, c.keys, rows), c.rows.size()) << c.what;
    std::vector<JuxLib::ObjectId> ids;
    for (std::uint32_t i = 0; i < rows.GetCount(); ++i) {
      // Ids are compared as a sequence, which checks the order as well as the selection.
      ids.push_back(JuxLib::CJuxObject::FromValue(rows[i]).GetID());
    }
    EXPECT_EQ(ids, c.rows) << c.what;
  }
}

// Each case expects either success with error 0 or a failure with the named error id.
TEST_F(InplaceStepsTest, AVersionRowStopsAllButCommitAndAbortAndAPasteOfRowsStopsAtAMultiple) {
  CJuxValueArray version_rows;
  ASSERT_EQ(version_rows.Append(Object(Documents::kLetterObject)), S_OK);
  // The version is the second row, so the check has to look past an ordinary first row to find it.
  ASSERT_EQ(version_rows.Append(Version()), S_OK);
  CJuxValueArray one;
  ASSERT_EQ(one.Append(Object(Documents::kLetterObject)), S_OK);
  // The copy must be independent: the case with one row expects `one` to keep its single row after
  // `two` has grown. The same letter twice still counts as two rows, since the check counts and
  // does not compare.
  CJuxValueArray two = one;
  ASSERT_EQ(two.Append(Object(Documents::kLetterObject)), S_OK);
  const struct {
    const char* what;
    InplaceStep step;
    CJuxValueArray rows;
    bool multiple;
    JuxLib::ObjectId error;
  } cases[] = {
      {"start on a version", InplaceStep::kStart, version_rows, false, JuxId_ErrVersionObject},
      {"cut on a version", InplaceStep::kCut, version_rows, false, JuxId_ErrVersionObject},
      {"commit on a version", InplaceStep::kCommit, version_rows, false, 0},
      {"abort on a version", InplaceStep::kAbort, version_rows, false, 0},
      {"paste one row into a multiple", InplaceStep::kPaste, one, true, 0},
      {"paste two rows into a multiple", InplaceStep::kPaste, two, true,
       JuxId_ErrPasteRowsMultiple},
      {"paste two rows into a single", InplaceStep::kPaste, two, false, 0},
  };
  for (const auto& c : cases) {
    // An error left by the preceding refusal would otherwise be read again in the cases that
    // expect 0.
    JuxLib::ClearKernelError();
    const HRESULT checked = CheckInplaceRows(transaction_, c.step, c.rows, c.multiple);
    EXPECT_EQ(SUCCEEDED(checked), c.error == 0) << c.what;
    EXPECT_EQ(JuxLib::GetKernelError().error, c.error) << c.what;
  }
}

}  // namespace
