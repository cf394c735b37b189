// In-place edits of a list of the letter's title, in process: the steps a
// command runs over the rows, what the cells store, commit and undo, and
// the refusals, each with the kernel error that names it.
#include "generation/testing/recordingregistry.h"
#include "h/juxequal.h"
#include "juxlib/celleditoraction.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "lists/context/inplaceactionlog.h"
#include "lists/context/valuelistcontext.h"
#include "lists/testing/actionloguser.h"
#include "posted/testing/postedviewtest.h"
#include "request/testing/postedform.h"
#include "request/zirkcontrol.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Fixture that runs one in-place command at a time against the stored letter. A test sets up the
// column, the rows and the scripted kernel actions, calls Run, then reads the committed title, the
// kernel error, the recorded control calls or the request's backup text. Run builds a new request
// and list each time, but context_ stays, so pending changes in context_.transaction reach the
// next command unless the test puts a new transaction there.
class InplaceEditTest : public PostedViewTest {
 protected:
  // The list's in-place writer is a recording control.
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }
  // Tests further down take 7604 and 7605 in the same 500 range for objects of their own, so a new
  // id must avoid those as well.
  static constexpr JuxLib::ObjectId kDora = JuxLib::MakeId(500, 7601);
  static constexpr JuxLib::ObjectId kDorasEnvironment = JuxLib::MakeId(500, 7602);
  static constexpr JuxLib::ObjectId kLogGrant = JuxLib::MakeId(500, 7603);

  void SetUp() override {
    PostedViewTest::SetUp();
    // Dora edits documents and keeps a log of her last action for undo.
    ASSERT_NO_FATAL_FAILURE(AddActionLogUser(kDora, kDorasEnvironment, kLogGrant, "dora"));
    // Comes after AddActionLogUser, which is given Dora's id, name and log grant. The commands
    // then run as Dora until a test logs in someone else.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kDora)), S_OK);
    // Anna holds the in-place right on what the list shows.
    JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    item_.reset(TitleItem());
    ResetColumn();
  }

  // The title column as a test starts with it: no control, no path.
  void ResetColumn() {
    // A new item rather than a cleared one: the queued control, the attribute path and the access
    // set of an earlier case all go with the old item. The reference "title" is the same text Run
    // passes to EditInplace, so the two must stay equal.
    column_ = std::make_unique<ColumnItem>(0);
    column_->definition = Object(Documents::kTitle);
    column_->column_reference = WytGuiBase::AnsiStr("title");
  }

  // Posts `body` and runs `command` on `rows`.
  HRESULT Run(const char* command, const std::string& body, const CJuxValueArray& rows,
              bool force = false) {
    // The posted form and the control are members, not locals, because context_.control keeps only
    // the pointer from request_.Get() and tests read request_->GetBackupText() after Run has
    // returned.
    host_ = PostedForm(body);
    request_ = ComObject<CZIRKControl>::Create();
    request_->AttachRequest(host_.Get());
    request_->ReadRequestFlags(nullptr);
    // One request: it remembers its own answers of the rights filter.
    EXPECT_EQ(adapter_.Attach(request_->AsUnknown()), S_OK);
    context_.control = request_.Get();
    ValueListContext list;
    // The list borrows item_ and column_ and lives only for this call. What a command changes in
    // the list itself is therefore gone afterwards, while changes to the column can still be
    // checked by the test.
    list.context = &context_;
    list.item = item_.get();
    list.columns = {column_.get()};
    list.column_count = 1;
    list.objects = list_rows_;
    // Cleared right before the command, so an error a test reads afterwards comes from this
    // command and not from an earlier one or from the setup.
    JuxLib::ClearKernelError();
    return list.EditInplace(context_, command, rows, "title", force);
  }
  // On the letter's row.
  HRESULT Run(const char* command, const std::string& body = "") {
    // An undo does not use this form: it passes an empty array to the other overload, because its
    // rows come from the action log.
    return Run(command, body, CJuxValueArray::FromValue(Object(Documents::kLetterObject)));
  }
  std::string CommittedTitle() const {
    // Reads through a default-constructed transaction instead of context_.transaction, so a title
    // that is set there but not yet committed does not show up here.
    return JuxLib::CJuxString::ToString(
        Object(Documents::kLetterObject)
            .GetAttributeValue(JuxLib::CJuxTransaction(), Object(Documents::kTitle), 0));
  }

  // Queues the control "RIDUZI.XMLBase" on the title column, as the
  // control object `control` when one is given.
  void QueueXmlControl(const CJuxValue& control = CJuxValue()) {
    // With no argument the control object stays empty and only the prog id names the control.
    // ACellIsRefusedByItsControlAtTheStartAndByItsAccessSet passes a control object to get the
    // plain text control under the same prog id.
    auto definition = std::make_unique<ControlDefinition>();
    definition->prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLBase");
    definition->control_object = control;
    QueueControlEntry(column_->control_writer, column_->control_definitions, std::move(definition),
                      false);
  }

  // The title column edited through a control that writes an editor.
  void GiveTheColumnAnEditor() {
    QueueXmlControl();
    // A failing ASSERT leaves only this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_EQ(column_->attribute_path.Append(Object(Documents::kTitle), false, 0), S_OK);
  }

  // The arguments of the in-place writer's last EndInplace: the error text
  // first.
  std::vector<std::string> LastEnd() const {
    // Gives an empty vector when no EndInplace was recorded. Callers assert that it is not empty
    // before they read end[0]. Calls pile up in controls_, so a test that wants the answer of one
    // case clears them first or relies on the last one.
    const std::vector<RecordedCall> ends = controls_.Calls("EndInplace");
    return ends.empty() ? std::vector<std::string>() : ends.back().arguments;
  }

  // The model names `editor` as the title cell's editor; the result
  // applications started are recorded.
  static void NameCellEditor(const CJuxValue& editor) {
    // The handler captures the editor by value because it runs long after this call has returned.
    // It writes its answer into the last parameter, whose index equals the parameter count since
    // parameters are numbered from 1. An empty editor means the cell has none of its own.
    JuxLib::ActionRegistry::Get().Script(
        JuxLib::kActionGetCellEditApplication, [editor](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, JuxLib::GetParameterCount(call.method),
                                      CJuxObject(), editor);
        });
    JuxLib::ActionRegistry::Get().Script(JuxId_StartResultApplication,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    // A queued application is the application of the object's class.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_ResolveClassApplication, [](JuxLib::ActionContext& call) {
          // Echoes parameter 1 into parameter 2, so the application that gets started is the very
          // object that was queued and tests can compare the two directly.
          return JuxLib::SetParameter(call.method, 2, CJuxObject(),
                                      JuxLib::GetParameterValue(call.method, 1));
        });
  }
  static std::size_t Starts() {
    // The count keeps growing over a test. Callers take it before a command and compare
    // afterwards, either through Started(before) or directly when no start is expected.
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_StartResultApplication).size();
  }
  // The one result application started after `before` starts: its
  // application and parameters.
  static std::pair<CJuxValue, JuxLib::CJuxDictionary> Started(std::size_t before) {
    const std::vector<JuxLib::RecordedCall> starts =
        JuxLib::ActionRegistry::Get().GetCalls(JuxId_StartResultApplication);
    // EXPECT and an explicit return stand in for ASSERT, which cannot be used in a function that
    // returns a value. The return also keeps starts.back() from being reached when nothing was
    // started.
    EXPECT_EQ(starts.size(), before + 1);
    if (starts.size() != before + 1) return {};
    const JuxLib::RecordedCall& last = starts.back();
    return {last.arguments.at(1), JuxLib::CJuxDictionary::FromValue(last.arguments.at(2))};
  }

  RecordingControls controls_;
  std::unique_ptr<Item> item_;
  std::unique_ptr<ColumnItem> column_;
  // The rows the list holds; none unless a test sets them.
  CJuxValueArray list_rows_;
  ComPtr<ComObject<HostRequest>> host_;
  ComPtr<ComObject<CZIRKControl>> request_;
};

// The cases build on one stored title and must keep their order. Posting "Dear Anna" over "Dear
// Anna" touches nothing, and the force form touches the letter with the same text. "Dear Bob" is a
// real change. The last case posts f_1_0, a field of row 1, while the letter is row 0, so even the
// force form finds nothing to store and "Dear Bob" remains.
TEST_F(InplaceEditTest, ACommitStoresWhatChangedAndTheForceFormAlsoWhatDidNot) {
  const struct {
    const char* command;
    const char* posted;
    bool touched;
  } cases[] = {
      {"INPLACEEDIT_COMMIT", "f_0_0=Dear%20Anna", false},
      {"INPLACEEDIT_COMMIT_FORCE", "f_0_0=Dear%20Anna", true},
      {"INPLACEEDIT_COMMITTED", "f_0_0=Dear%20Bob", true},
      {"INPLACEEDIT_COMMIT_FORCE", "f_1_0=Dear%20Carl", false},
  };
  for (const auto& c : cases) {
    // The touched objects are a variable of the transaction, so each case needs a new one;
    // otherwise the letter touched in the second case would still be listed in the fourth.
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(Run(c.command, c.posted), S_OK) << c.command;
    const CJuxValue touched = context_.transaction.GetVariable(
        Object(JuxLib::Meta::kTxVarKernel), JuxLib::CJuxTransaction::kTouchedObjectsVariable,
        CJuxObject());
    EXPECT_EQ(touched.GetValueCount() > 0, c.touched) << c.command;
  }
  EXPECT_EQ(CommittedTitle(), "Dear Bob") << "a command that begins as a commit commits";
  const std::vector<std::string> end = LastEnd();
  ASSERT_FALSE(end.empty());
  EXPECT_EQ(end[0], "") << "no error";
}

TEST_F(InplaceEditTest, AnUndoRestoresWhatTheLastStepReplaced) {
  ASSERT_EQ(Run("INPLACEEDIT_START"), S_OK);
  // The backup text is how a transaction outlives its request. A start commits nothing, so the
  // text must be there for the later commit.
  EXPECT_FALSE(request_->GetBackupText().IsEmpty()) << "the transaction waits for the commit";
  const struct {
    const char* command;
    const char* posted;
    const char* title;
  } cases[] = {
      {"INPLACEEDIT_COMMIT", "f_0_0=Dear%20Bob", "Dear Bob"},
      {"INPLACEEDIT_CUT", "", ""},
      {"INPLACEEDIT_DEL_FORCE", "", ""},
      {"INPLACEEDIT_PASTE", "f_0_0=Dear%20Carl", "Dear Carl"},
  };
  // Each case starts from "Dear Anna" because the undo of the case before put it back. For
  // example, the commit stores "Dear Bob", its undo restores "Dear Anna", and the cut then
  // replaces that with an empty title, which the next undo has to reverse.
  for (const auto& c : cases) {
    ASSERT_EQ(Run(c.command, c.posted), S_OK) << c.command;
    EXPECT_EQ(CommittedTitle(), c.title) << c.command;
    InplaceEditAction action;
    // S_OK means a step is logged, and its text is the column reference that Run passed. After the
    // undo the same read gives S_FALSE, which shows that the entry is used up and a step cannot be
    // undone twice.
    ASSERT_EQ(ReadInplaceEditAction(context_.transaction, action), S_OK) << c.command;
    EXPECT_EQ(action.text, "title");
    ASSERT_EQ(Run("INPLACEEDIT_UNDO", "", CJuxValueArray()), S_OK) << "the log names the rows";
    EXPECT_EQ(CommittedTitle(), "Dear Anna") << c.command;
    EXPECT_EQ(ReadInplaceEditAction(context_.transaction, action), S_FALSE) << "undone once";
  }
  // An undo with an empty log is no error: it succeeds and leaves the title alone.
  ASSERT_EQ(Run("INPLACEEDIT_UNDO", "", CJuxValueArray()), S_OK) << "nothing left to undo";
  EXPECT_EQ(CommittedTitle(), "Dear Anna");
}

TEST_F(InplaceEditTest, AnUndoLeavesARowChangedAfterTheStep) {
  JuxLib::ModelBuilder b;
  b.SetEntry("changedates");
  // The document class gets the change date attribute here, before the test writes a value for it
  // on the letter.
  b.AddClassAttributes(Documents::kDocument, {JuxId_lookchanged});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  ASSERT_EQ(Run("INPLACEEDIT_COMMIT", "f_0_0=Dear%20Bob"), S_OK);
  JuxLib::CJuxTransaction later(JuxLib::CJuxTransaction::kCreateNew);
  // The year 2999 lies after the logged step whatever the clock says when the test runs. The date
  // is committed in a transaction of its own, as a change made by somebody else would be, so the
  // undo finds a row newer than its log entry and skips it, yet still returns S_OK.
  ASSERT_EQ(Object(Documents::kLetterObject)
                .SetAttributeValue(later, Object(JuxId_lookchanged),
                                   JuxLib::CJuxDateTime::FromDateTime({2999, 1, 1, 0, 0, 0})),
            S_OK);
  ASSERT_EQ(later.Commit(), S_OK);
  ASSERT_EQ(Run("INPLACEEDIT_UNDO", "", CJuxValueArray()), S_OK);
  EXPECT_EQ(CommittedTitle(), "Dear Bob") << "the later change stands";
}

TEST_F(InplaceEditTest, ARefusedLockStopsACutAndDropsTheTransactionsChanges) {
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange, [](JuxLib::ActionContext&) {
    return JuxLib::RaiseKernelError(JuxLib::Meta::kErrNoChangeAccess, {"letter"});
  });
  // An uncommitted note gives the transaction something to lose. Without it the IsModified check
  // below would hold even if the refused cut dropped nothing.
  ASSERT_EQ(Object(Documents::kLetterObject)
                .SetAttribute(context_.transaction, Object(Documents::kNote), Text("seen")),
            S_OK);
  EXPECT_TRUE(FAILED(Run("INPLACEEDIT_CUT")));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxLib::Meta::kErrNoChangeAccess);
  EXPECT_FALSE(context_.transaction.IsModified());
  EXPECT_EQ(CommittedTitle(), "Dear Anna");
}

TEST_F(InplaceEditTest, ACommitThatFailsKeepsItsTransactionBackedUp) {
  ASSERT_EQ(Run("INPLACEEDIT_START"), S_OK);
  // Two transactions collide here: the title is changed in context_.transaction while this one
  // deletes the letter and commits first. The later commit then fails on an object that is gone.
  // Unlike the refused cut, which drops the pending changes, a failed commit must keep them and
  // back them up.
  JuxLib::CJuxTransaction deleting(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(Object(Documents::kLetterObject)
                .SetAttribute(context_.transaction, Object(Documents::kTitle), Text("Dear Bob")),
            S_OK);
  ASSERT_EQ(deleting.DeleteObject(Object(Documents::kLetterObject)), S_OK);
  ASSERT_EQ(deleting.Commit(), S_OK);
  // No rows and no posted fields, so the command has only the pending title change to commit and
  // the failure comes from that commit.
  EXPECT_TRUE(FAILED(Run("INPLACEEDIT_COMMIT", "", CJuxValueArray())));
  EXPECT_TRUE(context_.transaction.IsModified());
  EXPECT_FALSE(request_->GetBackupText().IsEmpty());
}

TEST_F(InplaceEditTest, RefusalsNameTheirRowOrCell) {
  CJuxValueArray version;
  // Key part 1 makes this a version of the letter rather than the letter itself, which is what the
  // first case needs to be refused.
  ASSERT_EQ(version.Append(
                JuxLib::Store::Get().MakeObject(JuxLib::ObjectKey{Documents::kLetterObject, 1})),
            S_OK);
  CJuxValueArray two;
  // The same letter is appended twice on purpose: the paste is refused for the number of rows, so
  // two equal rows serve as well as two different ones.
  ASSERT_EQ(two.Append(Object(Documents::kLetterObject)), S_OK);
  ASSERT_EQ(two.Append(Object(Documents::kLetterObject)), S_OK);
  const struct {
    const char* what;
    const char* command;
    CJuxValueArray rows;
    JuxLib::ObjectId column;
    JuxLib::ObjectId error;
  } cases[] = {
      {"start on a version", "INPLACEEDIT_START", version, Documents::kTitle,
       JuxId_ErrVersionObject},
      {"paste two rows into a multiple", "INPLACEEDIT_PASTE", two, Documents::kPages,
       JuxId_ErrPasteRowsMultiple},
      {"a folder has no title", "INPLACEEDIT_START",
       CJuxValueArray::FromValue(Object(Documents::kFolderObject)), Documents::kTitle,
       JuxId_ErrMissingAttribute},
      {"a multiple attribute", "INPLACEEDIT_START",
       CJuxValueArray::FromValue(Object(Documents::kLetterObject)), Documents::kPages,
       JuxId_ErrInplaceCellRefused},
  };
  for (const auto& c : cases) {
    // Only the definition changes from case to case. The folder case keeps the title column and
    // fails because of its row, while the pages cases fail because that attribute is multiple.
    column_->definition = Object(c.column);
    // Without this, LastEnd could return the answer of the case before and hide a refusal that did
    // not reach the client.
    controls_.Clear();
    EXPECT_TRUE(FAILED(Run(c.command, "", c.rows))) << c.what;
    EXPECT_EQ(JuxLib::GetKernelError().error, c.error) << c.what;
    const std::vector<std::string> end = LastEnd();
    ASSERT_FALSE(end.empty()) << c.what << ": the rows are answered also after a refusal";
    EXPECT_EQ(end[0], JuxLib::GetKernelError().text) << c.what;
  }
}

TEST_F(InplaceEditTest, AListChangedMeanwhileStopsAllButCommitAndAbort) {
  // The list now hangs on the note attribute, and the letter's note has an uncommitted change in
  // the same transaction. That pair makes the start fail, while the commit that follows goes
  // through with the change still pending.
  item_->definition = Object(Documents::kNote);
  ASSERT_EQ(Object(Documents::kLetterObject)
                .SetAttribute(context_.transaction, Object(Documents::kNote), Text("seen")),
            S_OK);
  EXPECT_TRUE(FAILED(Run("INPLACEEDIT_START")));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrChangedMeanwhile);
  EXPECT_EQ(Run("INPLACEEDIT_COMMIT", "f_0_0=Dear%20Bob"), S_OK);
  EXPECT_EQ(CommittedTitle(), "Dear Bob");
}

TEST_F(InplaceEditTest, AStartNeedsTheSwitchOnAParentOfBeforeAndTheInPlaceRight) {
  const CJuxValueArray letter = CJuxValueArray::FromValue(Object(Documents::kLetterObject));
  const struct {
    const char* what;
    bool switched_off;
    bool force;
    bool new_parent;
    bool right;
    HRESULT result;
    JuxLib::ObjectId error;
  } cases[] = {
      {"all granted", false, true, false, true, S_OK, 0},
      {"switched off, forced", true, true, false, true, E_FAIL, 0},
      {"switched off, not forced", true, false, false, true, S_OK, 0},
      {"a parent made in this transaction", false, false, true, true, E_FAIL,
       JuxId_ErrParentCreated},
      {"without the in-place right", false, false, false, false, E_FAIL, 0},
  };
  // Each row differs from the first in what it is named after. The switch counts only together
  // with force: switched off and forced fails, switched off and not forced starts. An error of 0
  // means that only the result is checked, not which kernel error was raised.
  for (const auto& c : cases) {
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    // Both handlers hold c by reference, so they are scripted anew for each case and answer for
    // that case only.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationValue, [&c](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 2, CJuxObject(),
                                      JuxLib::CJuxBoolean::FromBool(c.switched_off));
        });
    // A handler that just returns S_OK leaves the object list as it came, so the right is granted.
    // Writing an empty array into parameter 1 filters out every row, which is how a missing right
    // looks to the caller.
    JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [&c](JuxLib::ActionContext& call) {
      return c.right ? S_OK : JuxLib::SetParameter(call.method, 1, CJuxObject(), CJuxValueArray());
    });
    // Created in the same transaction that the command will use and not committed, so the parent
    // did not exist before it. In the other cases an empty object is stored, which also overwrites
    // the parent of the case before.
    const CJuxObject parent =
        c.new_parent ? context_.transaction.CreateObject(Object(Documents::kFolder)) : CJuxObject();
    ASSERT_EQ(
        JuxLib::CJuxDictionary::FromValue(context_.scope).SetEntryValue("mosk_parent", parent),
        S_OK);
    const HRESULT started = Run("INPLACEEDIT_START", "", letter, c.force);
    EXPECT_EQ(started, c.result) << c.what;
    if (c.error != 0) {
      EXPECT_EQ(JuxLib::GetKernelError().error, c.error) << c.what;
    }
  }
}

TEST_F(InplaceEditTest, AFeededListTakesTheReadableRowsOfItsKeys) {
  // The address goes into the posted keys as percent-encoded JSON. Decoded, the form reads
  // {"keys":["<address>"]}.
  const std::string letter = Object(Documents::kLetterObject).GetAddress().GetChars();
  const struct {
    const char* what;
    JuxLib::ObjectId user;
    std::string keys;
    std::uint32_t rows;
  } cases[] = {
      {"empty keys", kDora, "", 0},
      {"a readable key", kDora, "%7B%22keys%22%3A%5B%22" + letter + "%22%5D%7D", 1},
      {"an unreadable key", Documents::kBob, "%7B%22keys%22%3A%5B%22" + letter + "%22%5D%7D", 0},
  };
  for (const auto& c : cases) {
    // Whether the key is readable depends on who is logged in: the same key gives one row for Dora
    // and none for Bob.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(c.user)), S_OK);
    host_ = PostedForm("isFeeded=1&keys=" + c.keys);
    request_ = ComObject<CZIRKControl>::Create();
    request_->AttachRequest(host_.Get());
    context_.control = request_.Get();
    // Run is not used because it fills list.objects itself and its list is gone when it returns.
    // Here the list starts without rows, so those counted afterwards come from the posted keys. An
    // abort serves as the command because it needs neither rows nor a column.
    ValueListContext list;
    list.item = item_.get();
    EXPECT_EQ(list.EditInplace(context_, "INPLACEEDIT_ABORT", CJuxValueArray(), "", false), S_OK)
        << c.what;
    EXPECT_EQ(list.objects.GetCount(), c.rows) << c.what;
  }
}

TEST_F(InplaceEditTest, AStartWritesTheCellsEditorWithItsStoredValue) {
  ASSERT_NO_FATAL_FAILURE(GiveTheColumnAnEditor());
  controls_.Clear();
  ASSERT_EQ(Run("INPLACEEDIT_START"), S_OK);
  const std::vector<RecordedCall> edits = controls_.Calls("EditValue");
  ASSERT_EQ(edits.size(), 1u);
  // The first argument is the stored title, the second the field name, row before column: f_0_0 is
  // row 0, column 0. A commit posts the cell under that same name.
  EXPECT_EQ(edits[0].arguments, (std::vector<std::string>{"Dear Anna", "f_0_0"}));
  controls_.Clear();
  ASSERT_EQ(Run("INPLACEEDIT_COMMIT", "f_0_0=Dear%20Bob"), S_OK);
  EXPECT_TRUE(controls_.Calls("EditValue").empty()) << "only a start opens the cell";
}

// A cell's field carries its row's index in the list, as the reader of a
// posted list numbers rows: the letter, second in the list, is row 1.
TEST_F(InplaceEditTest, ACellsFieldNamesItsRowByItsIndexInTheList) {
  ASSERT_NO_FATAL_FAILURE(GiveTheColumnAnEditor());
  // The folder takes index 0 and pushes the letter to index 1. Run still hands over the letter as
  // the only row to edit, so the 1 in f_1_0 can only come from the list and not from the position
  // among the edited rows.
  list_rows_ = CJuxValueArray::FromValue(Object(Documents::kFolderObject));
  ASSERT_EQ(list_rows_.Append(Object(Documents::kLetterObject)), S_OK);
  controls_.Clear();
  ASSERT_EQ(Run("INPLACEEDIT_START"), S_OK);
  const std::vector<RecordedCall> edits = controls_.Calls("EditValue");
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].arguments.at(1), "f_1_0");
  // A field of another row is ignored, not refused: the command returns S_OK and the letter keeps
  // its title.
  ASSERT_EQ(Run("INPLACEEDIT_COMMIT", "f_0_0=Dear%20Bob"), S_OK);
  EXPECT_EQ(CommittedTitle(), "Dear Anna") << "row 0 is the folder";
  ASSERT_EQ(Run("INPLACEEDIT_COMMIT", "f_1_0=Dear%20Carl"), S_OK);
  EXPECT_EQ(CommittedTitle(), "Dear Carl");
}

TEST_F(InplaceEditTest, ACellIsRefusedByItsControlAtTheStartAndByItsAccessSet) {
  // The address of an access right, taken as text, is parsed below into the column's access set.
  // Dora lacks the first right and holds the second.
  const std::string lacked = JuxLib::CJuxString::ToString(Object(JuxId_unnamed_1_448).GetAddress());
  const std::string held = JuxLib::CJuxString::ToString(Object(JuxId_AccessRead).GetAddress());
  const struct {
    const char* what;
    const char* command;
    bool plain_text_control;
    std::string access_set;
    JuxLib::ObjectId error;
  } cases[] = {
      {"the plain text control opens no cell", "INPLACEEDIT_START", true, "",
       JuxId_ErrInplaceControl},
      {"a commit through it is no start", "INPLACEEDIT_COMMIT", true, "", 0},
      {"a set naming a right the user lacks", "INPLACEEDIT_START", false, lacked,
       JuxId_ErrNoChangeAccess},
      {"a set naming a right the user holds", "INPLACEEDIT_COMMIT", false, held, 0},
  };
  for (const auto& c : cases) {
    // Each case needs a column without the control or access set of the case before, since either
    // one could cause a refusal by itself.
    ResetColumn();
    if (c.plain_text_control) QueueXmlControl(Object(JuxId_ControlStdText));
    if (!c.access_set.empty()) {
      column_->access_set_expression =
          JuxLib::CJuxRuntime::Parse(c.access_set.c_str(), JuxLib::kParseCompile);
    }
    const HRESULT ran = Run(c.command, "f_0_0=Dear%20Bob");
    EXPECT_EQ(SUCCEEDED(ran), c.error == 0) << c.what;
    if (c.error != 0) {
      EXPECT_EQ(JuxLib::GetKernelError().error, c.error) << c.what;
    }
    // Checked for refused cells too, so the flag has to be restored on the failing path as well as
    // after a success.
    EXPECT_FALSE(column_->write) << c.what << ": the column's write flag is put back";
  }
}

TEST_F(InplaceEditTest, OnlyTheCurrentUsersOwnLockIsTakenOver) {
  // The lock state of the kernel: who holds it.
  constexpr JuxLib::ObjectId kLockState = JuxLib::MakeId(500, 7605);
  JuxLib::ModelBuilder b;
  b.SetEntry("locks");
  b.AggregateType(kLockState, "LockState", {JuxId_lockactive, JuxId_lockuser});
  b.AddClassAttributes(Documents::kDocument, {JuxId_objlock});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // A kernel that refuses a held lock and lets any caller take one over.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange, [](JuxLib::ActionContext& call) {
    // Parameter 1 is the request to take the lock over. A plain call fails and a repeated call
    // with the flag succeeds for anyone, so the check that the holder is the current user has to
    // happen in the list's own code and not in this kernel.
    if (JuxLib::GetParameterValue(call.method, 1).ToBoolean()) return S_OK;
    return JuxLib::RaiseKernelError(JuxLib::Meta::kErrNoChangeAccess, {"letter"});
  });
  // One call means that the refusal was final, as with Bob's lock. Two calls mean a refusal
  // followed by a takeover, as with Dora's. Bob's case comes first because Dora's cut empties the
  // title for good.
  const struct {
    const char* what;
    JuxLib::ObjectId holder;
    bool cut;
    std::size_t calls;
  } cases[] = {
      {"held by bob", Documents::kBob, false, 1},
      {"held by dora", kDora, true, 2},
  };
  // The calls that locked the letter (the action log is locked too).
  const auto letter_locks = [this] {
    std::size_t count = 0;
    for (const JuxLib::RecordedCall& call :
         JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareChange)) {
      if (call.target == Object(Documents::kLetterObject)) ++count;
    }
    return count;
  };
  // The registry keeps the calls of both cases, so each case is judged by the difference. With 1
  // call after Bob's case and 3 after Dora's, the second difference is 2.
  std::size_t before = 0;
  for (const auto& c : cases) {
    // The lock is stored and committed apart from the command's transaction, so the cut meets it
    // as existing state. The second case replaces Bob's lock with Dora's.
    JuxLib::CJuxTransaction locking(JuxLib::CJuxTransaction::kCreateNew);
    JuxLib::CJuxAggregate lock = JuxLib::CJuxAggregate::Create(Object(kLockState));
    ASSERT_EQ(lock.SetAttributeValue(Object(JuxId_lockactive), JuxLib::CJuxBoolean::FromBool(true)),
              S_OK);
    ASSERT_EQ(lock.SetAttributeValue(Object(JuxId_lockuser), Object(c.holder)), S_OK);
    ASSERT_EQ(
        Object(Documents::kLetterObject).SetAttributeValue(locking, Object(JuxId_objlock), lock),
        S_OK);
    ASSERT_EQ(locking.Commit(), S_OK);
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    EXPECT_EQ(SUCCEEDED(Run("INPLACEEDIT_CUT")), c.cut) << c.what;
    const std::size_t calls = letter_locks();
    EXPECT_EQ(calls - before, c.calls) << c.what;
    before = calls;
    EXPECT_EQ(CommittedTitle() == "", c.cut) << c.what;
  }
}

TEST_F(InplaceEditTest, AnObjectionToAStoredCellIsAWarningOrTheCellsErrorPage) {
  // The lock leaves the kernel's objection that the store then reports.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange, [](JuxLib::ActionContext& call) {
    // The lock itself succeeds and only leaves a message line in a transaction variable. The paste
    // therefore fails later, when the stored cell's messages are looked at, and not at the lock as
    // in the tests above.
    JuxLib::CJuxAggregate line = JuxLib::CJuxAggregate::Create(Object(JuxId_TxMessage));
    CJuxValueArray lines;
    HRESULT hr = line.SetAttributeValue(Object(JuxId_txmessagetext), Text("Check the spelling"));
    if (SUCCEEDED(hr)) hr = lines.Append(line);
    JuxLib::CJuxTransaction transaction = call.transaction;
    if (SUCCEEDED(hr)) {
      hr = transaction.SetVariable(Object(JuxId_TxVarCallContext), 7, Object(JuxId_TxMessage),
                                   lines);
    }
    return hr;
  });
  const CJuxValue view = context_.transaction.CreateObject(Object(JuxId_ViewDefinition));
  const struct {
    const char* what;
    const char* command;
    CJuxValue editor;
    JuxLib::ObjectId application;
    const char* title;
  } cases[] = {
      {"warned", "INPLACEEDIT_PASTE", CJuxValue(), JuxId_WarningsApplication, "Dear Anna"},
      {"on the page of its editor", "INPLACEEDIT_PASTE", view, JuxId_DefaultErrorApplication,
       "Dear Anna"},
      {"confirmed", "INPLACEEDIT_PASTE_FORCE", CJuxValue(), 0, "Dear Carl"},
  };
  // The confirmed case has to stay last because it is the one that stores "Dear Carl"; the two
  // before it expect "Dear Anna" to be untouched. What is started depends on the editor: none
  // leads to the warnings application, a view to the error application showing that view.
  for (const auto& c : cases) {
    NameCellEditor(c.editor);
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    const std::size_t before = Starts();
    const HRESULT pasted = Run(c.command, "f_0_0=Dear%20Carl");
    EXPECT_EQ(CommittedTitle(), c.title) << c.what;
    // An application of 0 stands for none. The force form accepts the objection, so the paste
    // succeeds, nothing is started and the checks on a refusal are skipped.
    if (c.application == 0) {
      EXPECT_EQ(pasted, S_OK) << c.what;
      EXPECT_EQ(Starts(), before) << c.what;
      continue;
    }
    EXPECT_TRUE(FAILED(pasted)) << c.what;
    EXPECT_FALSE(request_->GetBackupText().IsEmpty()) << c.what << ": kept to correct";
    const std::vector<std::string> end = LastEnd();
    ASSERT_FALSE(end.empty()) << c.what;
    EXPECT_EQ(end[0], "Check the spelling") << c.what;
    const auto [application, parameters] = Started(before);
    EXPECT_TRUE(CJuxObject::FromValue(application) == Object(c.application)) << c.what;
    if (c.application == JuxId_WarningsApplication) {
      EXPECT_EQ(TextOf(parameters.GetEntryValue("sys_warnings")), "Check the spelling");
      // The warning carries the command that raised it, without the force ending. The confirmed
      // case is that same command with _FORCE added.
      EXPECT_EQ(TextOf(parameters.GetEntryValue("sys_warningaction")), "INPLACEEDIT_PASTE");
    } else {
      EXPECT_EQ(TextOf(parameters.GetEntryValue("mosk_errorstring")), "Check the spelling");
      EXPECT_TRUE(parameters.GetEntryValue("mosk_showinplaceread").ToBoolean());
      EXPECT_TRUE(CJuxObject::FromValue(parameters.GetEntryValue("mosk_testobject")) ==
                  Object(Documents::kLetterObject));
      // The error page is told to show the cell's own editor for the letter, so the view must
      // arrive as the very value that NameCellEditor handed out.
      EXPECT_TRUE(JuxLib::KernelValuesEqual(parameters.GetEntryValue("mosk_testpage").Scalar(),
                                            view, context_.transaction));
      EXPECT_FALSE(TextOf(parameters.GetEntryValue("mosk_errorcaption")).empty());
    }
  }
}

TEST_F(InplaceEditTest, ACellWhoseEditorIsAnApplicationIsHandedToIt) {
  constexpr JuxLib::ObjectId kCellApplication = JuxLib::MakeId(500, 7604);
  JuxLib::ModelBuilder b;
  b.SetEntry("cellapplication");
  b.Object(kCellApplication, JuxId_WebApplication, "cellapplication");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const CJuxValue application = Object(kCellApplication);
  const struct {
    const char* command;
    bool commit;
  } cases[] = {
      {"INPLACEEDIT_START", false},
      {"INPLACEEDIT_COMMIT", true},
  };
  for (const auto& c : cases) {
    NameCellEditor(application);
    const std::size_t before = Starts();
    ASSERT_EQ(Run(c.command, "f_0_0=Dear%20Bob"), S_OK) << c.command;
    // The posted "Dear Bob" must not be stored even by the commit: once the editor is an
    // application, the list only passes the cell on.
    EXPECT_EQ(CommittedTitle(), "Dear Anna") << c.command << ": the application stores the cell";
    const auto [started, parameters] = Started(before);
    EXPECT_TRUE(JuxLib::KernelValuesEqual(started, application, context_.transaction)) << c.command;
    EXPECT_TRUE(CJuxObject::FromValue(parameters.GetEntryValue("mosk_object")) ==
                Object(Documents::kLetterObject))
        << c.command;
    EXPECT_TRUE(CJuxObject::FromValue(parameters.GetEntryValue("mosk_attrdef")) ==
                Object(Documents::kTitle))
        << c.command;
    EXPECT_FALSE(parameters.GetEntryValue("mosk_ismulticontrol").ToBoolean()) << c.command;
    // This flag alone tells the application whether it was started to open the cell or to commit
    // it; the object and attribute parameters are the same in both cases.
    EXPECT_EQ(parameters.GetEntryValue("commit").ToBoolean(), c.commit) << c.command;
  }
}

}  // namespace
