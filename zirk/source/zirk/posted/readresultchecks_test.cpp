// What a posted view's read is judged by besides its fields: the limit of
// selected rows and the view's validation methods, each failure a read
// error of the view.
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "language/testing/eventlogfile.h"
#include "posted/selectionlimit.h"
#include "posted/validationmethods.h"
#include "viewcache/viewresult.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// Runs the selection limit and the validation methods against scripted actions instead of real
// ones. Both checks put their findings into the read errors of the inherited context, which the
// tests then inspect.
class ReadResultChecksTest : public EvaluationTest {
 protected:
  static constexpr ObjectId kActionClass = JuxLib::MakeId(1, 432);
  static constexpr ObjectId kCheckDates = JuxLib::MakeId(500, 7630);
  static constexpr ObjectId kCheckTitle = JuxLib::MakeId(500, 7631);
  static constexpr ObjectId kCheckAgain = JuxLib::MakeId(500, 7632);
  static constexpr ObjectId kComponentClass = JuxLib::MakeId(500, 7633);
  static constexpr ObjectId kGenericErrorClass = JuxLib::MakeId(500, 7634);
  static constexpr ObjectId kComponent = JuxLib::MakeId(500, 7635);
  static constexpr ObjectId kSecret = JuxLib::MakeId(500, 7636);

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kCheckDates, kActionClass, "checkdates");
    b.Object(kCheckTitle, kActionClass, "checktitle");
    b.Object(kCheckAgain, kActionClass, "checkagain");
    // An error of the model shown generically, naming its component.
    b.Class(kComponentClass, "CheckComponent", {JuxLib::Meta::Sys(44)}, {JuxId_componentname});
    b.Class(kGenericErrorClass, "CheckSecret", {JuxLib::Meta::kErrorMessage}, {JuxId_errorgeneric});
    b.Object(kComponent, kComponentClass, "CHECKS");
    b.Object(kSecret, kGenericErrorClass, "ErrCheckSecret");
    // The %s takes the text the error is raised with: "anna" gives "the account anna is locked".
    b.Names({kSecret, 0}, {{JuxLib::Meta::Sys(9), "the account %s is locked"}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // A second builder, because these values belong to objects that the first commit has to
    // create.
    JuxLib::ModelBuilder values;
    values.Set(kSecret, JuxId_errorgeneric, JuxLib::CJuxBoolean::FromBool(true));
    values.Set(kSecret, JuxId_objcomponent, Object(kComponent));
    values.Set(kComponent, JuxId_componentname, JuxLib::CJuxString::FromCStr("Checks"));
    ASSERT_TRUE(values.Commit()) << values.GetError();
    InitViewResult(result_);
  }
  void TearDown() override {
    // Pairs with InitViewResult in SetUp; the result is released while the base fixture still
    // stands.
    ClearViewResult(result_);
    EvaluationTest::TearDown();
  }
  // The web configuration answers `limit` for the selection limit.
  static void SetLimit(std::int64_t limit) {
    // The script runs after SetLimit has returned, so it captures the limit by value. It checks
    // which setting is asked for in parameter 1 and answers in parameter 2.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationValue, [limit](JuxLib::ActionContext& call) {
          EXPECT_TRUE(JuxLib::GetParameterValue(call.method, 1) == Object(JuxId_maxselection));
          return JuxLib::SetParameterValue(call.method, 2, JuxLib::CJuxObject(),
                                           JuxLib::CJuxInteger::FromInt64(limit), 0);
        });
  }
  // The values 0 to count - 1; a count of 0 gives an empty array.
  static CJuxValue Numbers(int count) {
    CJuxValueArray numbers;
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(numbers.Append(JuxLib::CJuxInteger::FromInt64(i)), S_OK);
    return numbers;
  }
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    const CJuxValueArray& list = context_.read_errors.error_texts;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) texts.push_back(TextOf(list[i]));
    return texts;
  }
  // The method answers the invalid-value error naming `text`, or S_OK for
  // none; the validation objects it was handed are kept.
  void Answer(ObjectId method, const char* text, ObjectId error = JuxId_ErrInvalidValue) {
    // Only the pointer `text` is captured, so the string must outlive the script; the tests pass
    // literals.
    JuxLib::ActionRegistry::Get().Script(method, [this, text, error](JuxLib::ActionContext& call) {
      // Noted before the answer, so a failing method is counted as well.
      handed_.push_back(TextOf(JuxLib::GetParameterValue(call.method, 1)));
      return text == nullptr ? S_OK : JuxLib::RaiseKernelError(error, {text});
    });
  }
  static CJuxValueArray Methods(std::vector<CJuxValue> methods) {
    return CJuxValueArray::FromValues(methods.data(), static_cast<std::uint32_t>(methods.size()));
  }

  ViewResult result_;
  std::vector<std::string> handed_;
};

TEST_F(ReadResultChecksTest, MoreSelectedRowsThanTheLimitAreAReadErrorOfTheView) {
  // A limit of 0 means no limit, so 50 rows pass. Objects and indices are each held against the
  // limit, not their sum: 2 and 2 pass a limit of 2, while 3 of either kind alone exceed it. With
  // ignored values even 3 of both record nothing.
  const struct {
    std::int64_t limit;
    int objects;
    int indices;
    bool ignore_values;
    bool error;
  } cases[] = {
      {0, 50, 50, false, false}, {2, 2, 2, false, false}, {2, 3, 0, false, true},
      {2, 0, 3, false, true},    {2, 3, 3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", " << c.objects << " objects, "
                                    << c.indices << " indices");
    SetLimit(c.limit);
    // Each case starts with empty lists, since the count below is absolute.
    context_.read_errors = ReadErrorLists();
    result_.selected_objects = Numbers(c.objects);
    result_.selected_indices = Numbers(c.indices);
    // Exceeding the limit does not fail the call; it shows only in the read errors.
    ASSERT_EQ(CheckSelectionLimit(context_, result_, c.ignore_values), S_OK);
    ASSERT_EQ(context_.read_errors.Count(), c.error ? 1u : 0u);
    if (!c.error) continue;
    EXPECT_EQ(TextOf(context_.read_errors.field_names[0]), "");
    // The message names the limit, which is 2 in each case that gets this far.
    EXPECT_NE(ErrorTexts()[0].find('2'), std::string::npos) << ErrorTexts()[0];
  }
}

TEST_F(ReadResultChecksTest, EachValidationMethodRunsAndItsFailureIsRecordedOnce) {
  // Two methods fail with one text and the one between them succeeds, which shows both that the
  // run goes on and that the equal text is not recorded twice.
  Answer(kCheckDates, "the end lies before the start");
  Answer(kCheckTitle, nullptr);
  Answer(kCheckAgain, "the end lies before the start");
  const CJuxValueArray methods =
      Methods({Object(kCheckDates), Object(kCheckTitle), Object(kCheckAgain)});
  // The call answers S_OK although two methods fail; kFive is the validation object that each
  // method gets as its parameter 1.
  ASSERT_EQ(RunValidationMethods(context_, methods, Object(kFive),
                                 JuxLib::CJuxObject::FromValue(Object(kOne))),
            S_OK);
  EXPECT_EQ(handed_.size(), 3u) << "a failure does not stop the others";
  for (const std::string& handed : handed_) EXPECT_EQ(handed, TextOf(Object(kFive)));
  ASSERT_EQ(context_.read_errors.Count(), 1u) << "the same text is recorded once";
  EXPECT_EQ(TextOf(context_.read_errors.field_names[0]), "");
  EXPECT_NE(ErrorTexts()[0].find("the end lies before the start"), std::string::npos)
      << ErrorTexts()[0];
}

TEST_F(ReadResultChecksTest, AGenericValidationFailureShowsItsReferenceAndLogsTheDetail) {
  // Set up before the methods run, so that the records of both failures can be read back from it.
  EventLogFile event_log;
  Answer(kCheckDates, "anna", kSecret);
  Answer(kCheckAgain, "anna", kSecret);
  ASSERT_EQ(RunValidationMethods(context_, Methods({Object(kCheckDates), Object(kCheckAgain)}),
                                 Object(kFive), JuxLib::CJuxObject::FromValue(Object(kOne))),
            S_OK);
  // The user sees this reference in place of the error's own text, so the account name does not
  // reach the view.
  const std::string reference = Object(kSecret).GetReference().GetChars();
  ASSERT_EQ(context_.read_errors.Count(), 1u) << "the generic text is recorded once";
  EXPECT_EQ(ErrorTexts()[0],
            "An error occurred (" + reference + "); it was reported to the administrator.");
  const std::vector<nlohmann::json> records = event_log.Records();
  // Dropping the repeated text from the view does not drop its log record: two failures give one
  // read error but two records.
  ASSERT_EQ(records.size(), 2u) << "each failure logs its detail";
  // The whole record is searched as text, so the check does not depend on which JSON field holds a
  // part.
  const std::string record = records[0].dump();
  for (const std::string& part :
       {"Quorvane Ruzoz: " + std::string(Object(kComponent).GetReference().GetChars()),
        std::string("Checks"), "errorid: " + reference + " errtext: the account anna is locked"}) {
    EXPECT_NE(record.find(part), std::string::npos) << part << " in " << record;
  }
}

}  // namespace
