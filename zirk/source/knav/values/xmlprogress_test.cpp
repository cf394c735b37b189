// The progress control: the record of a job as counts, times, texts and
// the last information lines, and whether the page polls again.
#include "values/xmlprogress.h"

#include "framework/testdata/goldenfile.h"
#include "values/testdata/valuesite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xmlprogress_test {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;
namespace Meta = JuxLib::Meta;

// One class, five jobs in different states and two string objects that serve as patterns. SetUp
// commits them, and kWaiting is the job that gets no record.
constexpr JuxLib::ObjectId kJob = JuxLib::MakeId(611, 1);
constexpr JuxLib::ObjectId kRunning = JuxLib::MakeId(611, 2);
constexpr JuxLib::ObjectId kDone = JuxLib::MakeId(611, 3);
constexpr JuxLib::ObjectId kWaiting = JuxLib::MakeId(611, 4);
constexpr JuxLib::ObjectId kStopped = JuxLib::MakeId(611, 5);
constexpr JuxLib::ObjectId kChatty = JuxLib::MakeId(611, 6);
constexpr JuxLib::ObjectId kCountPattern = JuxLib::MakeId(611, 7);
constexpr JuxLib::ObjectId kObjectPattern = JuxLib::MakeId(611, 8);

// Builds a progress record with counts and a description. The end date and the lines are set only
// on request, so the tests can also expect their attributes to be missing.
CJuxValue Record(std::int64_t count, std::int64_t count_max, bool ended,
                 const std::vector<std::string>& lines = {}) {
  CJuxAggregate record = CJuxAggregate::Create(FieldModel::Object(JuxId_ProgressState));
  EXPECT_EQ(S_OK, record.SetAttributeValue(*JuxRef_progresscount(), CJuxInteger::FromInt64(count)));
  EXPECT_EQ(S_OK, record.SetAttributeValue(*JuxRef_progresscountmax(),
                                           CJuxInteger::FromInt64(count_max)));
  EXPECT_EQ(S_OK, record.SetAttributeValue(*JuxRef_progressdescription(),
                                           CJuxString::FromCStr("Import")));
  if (ended) {
    // A fixed time, which the expected output shows as "2024-05-06 07:08:09".
    EXPECT_EQ(S_OK,
              record.SetAttributeValue(*JuxRef_progressend(),
                                       JuxLib::CJuxDateTime::FromDateTime({2024, 5, 6, 7, 8, 9})));
  }
  JuxLib::CJuxValueArray info;
  for (const std::string& line : lines) {
    EXPECT_EQ(S_OK, info.Append(CJuxString::FromCStr(line.c_str())));
  }
  if (!lines.empty()) {
    EXPECT_EQ(S_OK, record.SetAttribute(*JuxRef_progressinfo(), info));
  }
  // The attribute takes a list of aggregates, so the record is wrapped as a list of one; the
  // control unwraps it with Scalar().
  return JuxLib::CJuxValueArray::FromAggregates(&record, 1);
}

// Lines that would be markup if the page took them as HTML.
std::vector<std::string> HostileLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    // The "&amp;" is already an entity. It has to come out as "&amp;amp;", which shows that the
    // input is escaped as plain text and not passed through.
    lines.push_back("line " + std::to_string(i) + " <b>&amp; <script>x</script>");
  }
  return lines;
}

// Commits the job model and the records before each test, and offers View to render one object
// with the current options.
class ProgressTest : public knav_testing::ValueControlTest {
 protected:
  void SetUp() override {
    knav_testing::ValueControlTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it must be checked here
    // before the model is built on top of it.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.SetEntry("progressmodel");
    // The class carries both attributes, so kWaiting passes the control's HasAttribute test even
    // though it has no record.
    b.Class(kJob, "Job", {Meta::kComponentObject}, {JuxId_progress, JuxId_progressstopped});
    for (JuxLib::ObjectId id : {kRunning, kDone, kWaiting, kStopped, kChatty}) b.Object(id, kJob);
    b.Object(kCountPattern, JuxId_StringObject, "countpattern");
    // The "%d" would consume an argument if the pattern were used as a printf format; the tests
    // expect it unchanged in the output.
    b.Names(JuxLib::ObjectKey{kCountPattern, 0}, {{Meta::Sys(9), "%s done %d"}});
    b.Object(kObjectPattern, JuxId_StringObject, "objectpattern");
    b.Names(JuxLib::ObjectKey{kObjectPattern, 0}, {{Meta::Sys(9), "Working on %s"}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The records name the objects committed above.
    JuxLib::ModelBuilder r;
    // Records go into a second builder because they refer to objects that must exist first.
    r.SetEntry("progressrecords");
    r.Set(kRunning, JuxId_progress, Record(3, 10, false));
    // The stored count is 3, so the 10 expected for this job can only come from the rule that an
    // ended job shows its maximum.
    CJuxValue done = Record(3, 10, true);
    // The aggregate is taken out of its list to receive the patterns and the object, then wrapped
    // again when it is stored.
    CJuxAggregate done_record = CJuxAggregate::FromValue(done.Scalar());
    EXPECT_EQ(S_OK, done_record.SetAttributeValue(*JuxRef_progresscountpattern(),
                                                  FieldModel::Object(kCountPattern)));
    EXPECT_EQ(S_OK, done_record.SetAttributeValue(*JuxRef_progressobjectpattern(),
                                                  FieldModel::Object(kObjectPattern)));
    EXPECT_EQ(S_OK, done_record.SetAttributeValue(*JuxRef_progressobject(),
                                                  FieldModel::Object(FieldModel::kAnna)));
    r.Set(kDone, JuxId_progress, JuxLib::CJuxValueArray::FromAggregates(&done_record, 1));
    // The same record as that of kRunning; the stopped mark on the next line is the only
    // difference, and so the only reason for the missing update attribute.
    r.Set(kStopped, JuxId_progress, Record(3, 10, false));
    r.Set(kStopped, JuxId_progressstopped, JuxLib::CJuxBoolean::FromBool(true));
    // More lines than kShownInfoLines, so that the cut at the front takes effect.
    r.Set(kChatty, JuxId_progress, Record(1, 2, false, HostileLines(300)));
    ASSERT_TRUE(r.Commit()) << r.GetError();
  }

  // Uses a newly bound control for each call and sets the options before ViewValue, which reads
  // them while it writes.
  std::string View(JuxLib::ObjectId object) {
    auto control = Bound<CXMLProgress>(FieldModel::kTitle);
    for (const auto& [name, value] : options) Option(*control.Get(), name.c_str(), value);
    const CJuxValue value = FieldModel::Object(object);
    EXPECT_EQ(S_OK, control->ViewValue(&value));
    return Written();
  }

  // Applied by View on every call, so they stay in force within a test until assigned anew.
  // GoogleTest makes a new fixture for each test, which starts with none.
  std::vector<std::pair<std::string, CJuxValue>> options;
};

TEST_F(ProgressTest, TheRecordShowsAndPollsWhileTheJobRuns) {
  struct Case {
    JuxLib::ObjectId object;
    const char* written;
  };
  const Case cases[] = {
      {kRunning,
       "<Progress count=\"3\" countmax=\"10\" description=\"Import\" update=\"1\" "
       "refreshtime=\"1000\"/>"},
      // Complete: the count is the maximum; the patterns take their data
      // literally.
      {kDone,
       "<Progress count=\"10\" countmax=\"10\" countfmt=\"10 / 10 done %d\" "
       "description=\"Import\" object=\"Working on Anna Berg\" end=\"2024-05-06 07:08:09\" "
       "refreshtime=\"1000\"/>"},
      {kStopped,
       "<Progress count=\"3\" countmax=\"10\" description=\"Import\" refreshtime=\"1000\"/>"},
      // The job has not begun: poll until it has.
      {kWaiting, "<Progress update=\"1\" refreshtime=\"1000\"/>"},
      // No record at all.
      {FieldModel::kAnna, "<Progress refreshtime=\"1000\"/>"},
  };
  for (const Case& c : cases) {
    // Prints the expected element with a failure, which tells which row of the table it belongs
    // to.
    SCOPED_TRACE(c.written);
    EXPECT_EQ(c.written, View(c.object));
  }
}

TEST_F(ProgressTest, TheRefreshTimeAndTheFlagsComeFromTheOptions) {
  // The job is at 3 of 10 and would poll; the negative time must remove both the update and the
  // refreshtime attribute.
  options = {{"RefreshTime", CJuxInteger::FromInt64(-1)}};
  EXPECT_EQ("<Progress count=\"3\" countmax=\"10\" description=\"Import\"/>", View(kRunning));
  // Zero is the boundary: it is not negative, so polling goes on and refreshtime is written as
  // "0".
  options = {{"RefreshTime", CJuxInteger::FromInt64(0)},
             {"DoSubmit", JuxLib::CJuxBoolean::FromBool(true)},
             {"HideCounter", JuxLib::CJuxBoolean::FromBool(true)},
             {"HideProgressbar", JuxLib::CJuxBoolean::FromBool(true)}};
  EXPECT_EQ(
      "<Progress update=\"1\" refreshtime=\"0\" dosubmit=\"1\" hidecounter=\"1\" "
      "hideprogressbar=\"1\"/>",
      View(kWaiting));
  // This control is bound directly and not through View, so the options above do not apply and the
  // default time of 1000 is back.
  site->current_object = FieldModel::Object(kWaiting);
  auto control = Bound<CXMLProgress>(FieldModel::kTitle);
  const CJuxValue none;
  EXPECT_EQ(S_OK, control->ViewValue(&none));
  EXPECT_EQ("<Progress update=\"1\" refreshtime=\"1000\"/>", Written()) << "the current object";
}

// Of 300 lines the last 120, each escaped, between "<br/>".
TEST_F(ProgressTest, TheInformationHoldsTheLastLinesEscaped) {
  // Joins the lines of the committed record directly, so the checks below see the text before it
  // becomes an attribute.
  const std::string info = JoinProgressLines(
      CJuxAggregate::FromValue(
          FieldModel::Object(kChatty)
              .GetAttribute(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew),
                            *JuxRef_progress())
              .Scalar())
          .GetAttribute(*JuxRef_progressinfo()),
      CXMLProgress::kShownInfoLines);
  // 300 - 120 = 180 is the zero-based start, which is the line numbered 181. Position 0 shows that
  // no separator comes before it.
  EXPECT_EQ(0u, info.find("line 181 &lt;b&gt;&amp;amp; &lt;script&gt;x&lt;/script&gt;<br/>"));
  // The last line must end exactly where the text ends, so no separator may follow it.
  EXPECT_EQ(info.size() -
                std::string("line 300 &lt;b&gt;&amp;amp; &lt;script&gt;x&lt;/script&gt;").size(),
            info.rfind("line 300"));
  std::size_t breaks = 0;
  for (std::size_t at = info.find("<br/>"); at != std::string::npos;
       at = info.find("<br/>", at + 1)) {
    ++breaks;
  }
  // 120 lines need 119 separators. The lines themselves add none, since their own "<" is escaped.
  EXPECT_EQ(119u, breaks);
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "progressinfo.html", info + "\n");
  EXPECT_EQ("a", FillProgressPattern("a", "x")) << "no %s: as it is";
  // Only the first placeholder is filled; the second stays as text.
  EXPECT_EQ("x %s", FillProgressPattern("%s %s", "x"));
}

}  // namespace xmlprogress_test
