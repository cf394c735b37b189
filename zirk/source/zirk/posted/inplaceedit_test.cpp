// In-place edits of a list of the letter's title, in process: the steps a
// command runs over the rows, what the cells store, commit and undo, and
// the refusals, each with the kernel error that names it.
#include "generation/testing/recordingregistry.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "lists/context/inplaceactionlog.h"
#include "lists/context/valuelistcontext.h"
#include "lists/testing/actionloguser.h"
#include "posted/testing/postedviewtest.h"
#include "request/testing/postedform.h"
#include "request/zirkcontrol.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

class InplaceEditTest : public PostedViewTest {
 protected:
  // The list's in-place writer is a recording control.
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }
  static constexpr JuxLib::ObjectId kDora = JuxLib::MakeId(500, 7601);
  static constexpr JuxLib::ObjectId kDorasEnvironment = JuxLib::MakeId(500, 7602);
  static constexpr JuxLib::ObjectId kLogGrant = JuxLib::MakeId(500, 7603);

  void SetUp() override {
    PostedViewTest::SetUp();
    // Dora edits documents and keeps a log of her last action for undo.
    ASSERT_NO_FATAL_FAILURE(AddActionLogUser(kDora, kDorasEnvironment, kLogGrant, "dora"));
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kDora)), S_OK);
    // Anna holds the in-place right on what the list shows.
    JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    item_.reset(TitleItem());
    column_ = std::make_unique<ColumnItem>(0);
    column_->definition = Object(Documents::kTitle);
    column_->column_reference = WytGuiBase::AnsiStr("title");
  }

  // Posts `body` and runs `command` on `rows`.
  HRESULT Run(const char* command, const std::string& body, const CJuxValueArray& rows,
              bool force = false) {
    host_ = PostedForm(body);
    request_ = ComObject<CZIRKControl>::Create();
    request_->AttachRequest(host_.Get());
    request_->ReadRequestFlags(nullptr);
    // One request: it remembers its own answers of the rights filter.
    EXPECT_EQ(adapter_.Attach(request_->AsUnknown()), S_OK);
    context_.control = request_.Get();
    ValueListContext list;
    list.context = &context_;
    list.item = item_.get();
    list.columns = {column_.get()};
    list.column_count = 1;
    JuxLib::ClearKernelError();
    return list.EditInplace(context_, command, rows, "title", force);
  }
  // On the letter's row.
  HRESULT Run(const char* command, const std::string& body = "") {
    return Run(command, body, CJuxValueArray::FromValue(Object(Documents::kLetterObject)));
  }
  std::string CommittedTitle() const {
    return JuxLib::CJuxString::ToString(
        Object(Documents::kLetterObject)
            .GetAttributeValue(JuxLib::CJuxTransaction(), Object(Documents::kTitle), 0));
  }

  // The arguments of the in-place writer's last EndInplace: the error text
  // first.
  std::vector<std::string> LastEnd() const {
    const std::vector<RecordedCall> ends = controls_.Calls("EndInplace");
    return ends.empty() ? std::vector<std::string>() : ends.back().arguments;
  }

  RecordingControls controls_;
  std::unique_ptr<Item> item_;
  std::unique_ptr<ColumnItem> column_;
  ComPtr<ComObject<HostRequest>> host_;
  ComPtr<ComObject<CZIRKControl>> request_;
};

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
  for (const auto& c : cases) {
    ASSERT_EQ(Run(c.command, c.posted), S_OK) << c.command;
    EXPECT_EQ(CommittedTitle(), c.title) << c.command;
    InplaceEditAction action;
    ASSERT_EQ(ReadInplaceEditAction(context_.transaction, action), S_OK) << c.command;
    EXPECT_EQ(action.text, "title");
    ASSERT_EQ(Run("INPLACEEDIT_UNDO", "", CJuxValueArray()), S_OK) << "the log names the rows";
    EXPECT_EQ(CommittedTitle(), "Dear Anna") << c.command;
    EXPECT_EQ(ReadInplaceEditAction(context_.transaction, action), S_FALSE) << "undone once";
  }
  ASSERT_EQ(Run("INPLACEEDIT_UNDO", "", CJuxValueArray()), S_OK) << "nothing left to undo";
  EXPECT_EQ(CommittedTitle(), "Dear Anna");
}

TEST_F(InplaceEditTest, AnUndoLeavesARowChangedAfterTheStep) {
  JuxLib::ModelBuilder b;
  b.SetEntry("changedates");
  b.AddClassAttributes(Documents::kDocument, {JuxId_lookchanged});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  ASSERT_EQ(Run("INPLACEEDIT_COMMIT", "f_0_0=Dear%20Bob"), S_OK);
  JuxLib::CJuxTransaction later(JuxLib::CJuxTransaction::kCreateNew);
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
  JuxLib::CJuxTransaction deleting(JuxLib::CJuxTransaction::kCreateNew);
  ASSERT_EQ(Object(Documents::kLetterObject)
                .SetAttribute(context_.transaction, Object(Documents::kTitle), Text("Dear Bob")),
            S_OK);
  ASSERT_EQ(deleting.DeleteObject(Object(Documents::kLetterObject)), S_OK);
  ASSERT_EQ(deleting.Commit(), S_OK);
  EXPECT_TRUE(FAILED(Run("INPLACEEDIT_COMMIT", "", CJuxValueArray())));
  EXPECT_TRUE(context_.transaction.IsModified());
  EXPECT_FALSE(request_->GetBackupText().IsEmpty());
}

TEST_F(InplaceEditTest, RefusalsNameTheirRowOrCell) {
  CJuxValueArray version;
  ASSERT_EQ(version.Append(
                JuxLib::Store::Get().MakeObject(JuxLib::ObjectKey{Documents::kLetterObject, 1})),
            S_OK);
  CJuxValueArray two;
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
    column_->definition = Object(c.column);
    controls_.Clear();
    EXPECT_TRUE(FAILED(Run(c.command, "", c.rows))) << c.what;
    EXPECT_EQ(JuxLib::GetKernelError().error, c.error) << c.what;
    const std::vector<std::string> end = LastEnd();
    ASSERT_FALSE(end.empty()) << c.what << ": the rows are answered also after a refusal";
    EXPECT_EQ(end[0], JuxLib::GetKernelError().text) << c.what;
  }
}

TEST_F(InplaceEditTest, AListChangedMeanwhileStopsAllButCommitAndAbort) {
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
  for (const auto& c : cases) {
    context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationValue, [&c](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 2, CJuxObject(),
                                      JuxLib::CJuxBoolean::FromBool(c.switched_off));
        });
    JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [&c](JuxLib::ActionContext& call) {
      return c.right ? S_OK : JuxLib::SetParameter(call.method, 1, CJuxObject(), CJuxValueArray());
    });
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
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(c.user)), S_OK);
    host_ = PostedForm("isFeeded=1&keys=" + c.keys);
    request_ = ComObject<CZIRKControl>::Create();
    request_->AttachRequest(host_.Get());
    context_.control = request_.Get();
    ValueListContext list;
    list.item = item_.get();
    EXPECT_EQ(list.EditInplace(context_, "INPLACEEDIT_ABORT", CJuxValueArray(), "", false), S_OK)
        << c.what;
    EXPECT_EQ(list.objects.GetCount(), c.rows) << c.what;
  }
}

}  // namespace
