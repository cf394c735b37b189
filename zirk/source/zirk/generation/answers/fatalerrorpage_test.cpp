/*
 * Raises model errors on the thread, turns them into a FatalError with DescribeFailure and checks
 * where WriteFatalErrorPage puts the text: the response buffer, telemetry, the event log or the
 * page control. The first fixture builds the errors and binds a control of kind kPageLoad, whose
 * answer is HTML. The second adds a recording page control and changes the response kind to reach
 * the other two branches. DescribeFailure has to follow Fail directly, since it reads the thread's
 * error.
 */
#include "generation/answers/fatalerrorpage.h"

#include "com/comobject.h"
#include "generation/testing/recordingpagecontrol.h"
#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/result.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "language/testing/eventlogfile.h"
#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/cachedviews/cacheappviewguard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::ObjectId;

// Two errors are compared: kFailure is a plain one, while kSecret belongs to a class with the
// generic flag and names kComponent as its component.
constexpr ObjectId kComponentClass = JuxLib::MakeId(1, 9804);
constexpr ObjectId kGenericErrorClass = JuxLib::MakeId(1, 9805);
constexpr ObjectId kComponent = JuxLib::MakeId(1, 9801);
constexpr ObjectId kFailure = JuxLib::MakeId(1, 9802);
constexpr ObjectId kSecret = JuxLib::MakeId(1, 9803);

constexpr ObjectId kEnglish = JuxLib::Meta::Sys(9);

// Compared literally with the start of the HTML answer, so a change to that markup must be
// repeated here.
constexpr std::string_view kHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" "
    "/></head><body>";

class FatalErrorPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    JuxLib::ModelBuilder b;
    // Errors of the model may be shown generically and name their component.
    b.Class(kComponentClass, "NamedComponent", {JuxLib::Meta::Sys(44)}, {JuxId_componentname});
    b.Class(kGenericErrorClass, "GenericError", {JuxLib::Meta::kErrorMessage},
            {JuxId_errorgeneric});
    b.Object(kComponent, kComponentClass, "FATALTEST");
    // The text carries markup characters and a placeholder, so one error tests both the escaping
    // and the inserted argument.
    b.Error(kFailure, "ErrPlain", {{kEnglish, "Disk <full> & %s"}});
    b.Object(kSecret, kGenericErrorClass, "ErrSecret");
    b.Names({kSecret, 0}, {{kEnglish, "Password of %s is wrong"}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Values go into a second commit because Object(kComponent) asks the store for an object that
    // the first commit creates.
    JuxLib::ModelBuilder values;
    values.Set(kSecret, JuxId_errorgeneric, JuxLib::CJuxBoolean::FromBool(true));
    values.Set(kSecret, JuxId_objcomponent, Object(kComponent));
    values.Set(kComponent, JuxId_componentname, JuxLib::CJuxString::FromCStr("Fatal Test"));
    ASSERT_TRUE(values.Commit()) << values.GetError();

    control_ = ComObject<CZIRKControl>::Create();
    // The default for these tests; the kind tests override it before they write.
    control_->SetResponseKind(CZIRKControl::kPageLoad);
    ASSERT_EQ(app_.Attach(control_->AsUnknown()), S_OK);
    context_.adapter = &app_;
    context_.control = control_.Get();
  }

  static CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

  // Sets the error on the thread, with the argument taking the place of %s, and returns the code
  // from which DescribeFailure finds text and object.
  static HRESULT Fail(ObjectId error, const char* argument) {
    return JuxLib::CJuxResult().SetError(Object(error), argument);
  }

  std::string Body() {
    WytGuiBase::AnsiStr body, type;
    EXPECT_EQ(app_.GetResponse(&body, &type), S_OK);
    return std::string(body.View());
  }

  // Each entry holds the error id and the text, followed by the reference when there is an error
  // object.
  std::vector<nlohmann::json> LogErrors() const {
    std::vector<nlohmann::json> params;
    for (const nlohmann::json& line : journal_.Lines("APMEventParam")) {
      if (line["event"] == 224) params.push_back(line["params"]);
    }
    return params;
  }

  TelemetryJournal journal_;
  EventLogFile event_log_;
  ComPtr<ComObject<CZIRKControl>> control_;
  APPControl app_;
  ViewProcessContext context_{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
  CacheAppViewGuard view_{JuxLib::CJuxValue()};
};

// The text is escaped for the page only: the body has "&lt;full&gt;" where telemetry keeps
// "<full>". Comparing the whole body also proves that the earlier "half a page" is gone. A plain
// error leaves no event-log record.
TEST_F(FatalErrorPageTest, TheHtmlPageShowsTheFailureEscapedAndReplacesTheAnswer) {
  app_.GetStrBuffer()->Append("half a page");
  const HRESULT failure = Fail(kFailure, "x");
  EXPECT_EQ(WriteFatalErrorPage(view_, context_, DescribeFailure(failure)), S_OK);
  EXPECT_EQ(Body(), std::string(kHead) + "Disk &lt;full&gt; &amp; x</body></html>");
  EXPECT_EQ(std::string(control_->GetContentType().View()), "text/html");

  const std::vector<nlohmann::json> logged = LogErrors();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0][0], kFailure);
  EXPECT_EQ(logged[0][1], "Disk <full> & x");
  EXPECT_EQ(logged[0][2], Object(kFailure).GetReference().GetChars());
  EXPECT_TRUE(event_log_.Records().empty());
}

// The argument stands for a detail the user must not see. The body carries only the generic text
// with the error's reference, by which the full text can be found in telemetry and in the event
// log.
TEST_F(FatalErrorPageTest, AGenericErrorShowsOnlyTheGenericTextAndLogsTheDetail) {
  const HRESULT failure = Fail(kSecret, "anna");
  EXPECT_EQ(WriteFatalErrorPage(view_, context_, DescribeFailure(failure)), S_OK);
  const std::string reference = Object(kSecret).GetReference().GetChars();
  const std::string body = Body();
  EXPECT_EQ(body.find("anna"), std::string::npos) << body;
  EXPECT_NE(body.find("An error occurred (" + reference + ")"), std::string::npos) << body;

  const std::vector<nlohmann::json> logged = LogErrors();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0][1], "Password of anna is wrong") << "the detail goes to telemetry";
  const std::vector<nlohmann::json> records = event_log_.Records();
  ASSERT_EQ(records.size(), 1u);
  const std::string record = records[0].dump();
  EXPECT_NE(
      record.find("Quorvane Ruzoz: " + std::string(Object(kComponent).GetReference().GetChars())),
      std::string::npos)
      << record;
  // This is the value of the component's name attribute, not its object name "FATALTEST".
  EXPECT_NE(record.find("Fatal Test"), std::string::npos) << record;
  EXPECT_NE(record.find("errorid: " + reference + " errtext: Password of anna is wrong"),
            std::string::npos)
      << record;
}

// A bare code has no error object, so the id is logged as 0 and the null reference adds no third
// value. The logged text is searched for unescaped in the body, which works only while it has no
// markup characters.
TEST_F(FatalErrorPageTest, AFailureWithoutErrorObjectLogsItsTextOnly) {
  EXPECT_EQ(WriteFatalErrorPage(view_, context_, DescribeFailure(E_OUTOFMEMORY)), S_OK);
  const std::vector<nlohmann::json> logged = LogErrors();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].size(), 2u);
  EXPECT_EQ(logged[0][0], 0);
  EXPECT_NE(Body().find(logged[0][1].get<std::string>()), std::string::npos);
}

// Both ways to have no control give E_POINTER: no adapter at all, and an adapter to which no
// control was attached. The response kind can be read in neither.
TEST_F(FatalErrorPageTest, WithoutARequestNothingIsWritten) {
  context_.adapter = nullptr;
  EXPECT_EQ(WriteFatalErrorPage(view_, context_, DescribeFailure(E_FAIL)), E_POINTER);
  APPControl unbound;
  context_.adapter = &unbound;
  EXPECT_EQ(WriteFatalErrorPage(view_, context_, DescribeFailure(E_FAIL)), E_POINTER);
}

// The page control of the view records what it is asked to write.
class FatalErrorKindTest : public FatalErrorPageTest {
 protected:
  void SetUp() override {
    FatalErrorPageTest::SetUp();
    JuxLib::ActionRegistry::Get().Reset();
    JuxLib::ActionRegistry::Get().Script(JuxId_StartResultApplication,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    view_.document.state = 0;
    view_.document.writer = ComPtr<IDocumentWriter>(&page_);
  }
  void TearDown() override {
    // The page control dies before the view that holds it.
    view_.document.writer = nullptr;
    JuxLib::ActionRegistry::Get().Reset();
  }

  // As a member of the derived fixture this is destroyed before view_ in the base, so TearDown has
  // to release the view's pointer first.
  RecordingPageControl page_;
};

// This branch never clears the buffer, so "kept" survives. The text reaches the document
// unescaped, with an empty field name and code 0, between EnterDocument and LeaveDocument instead
// of the container calls, and no application is started.
TEST_F(FatalErrorKindTest, AnApplicationRunWritesTheErrorIntoTheDocument) {
  control_->SetResponseKind(CZIRKControl::kNoOutput);
  app_.GetStrBuffer()->Append("kept");
  EXPECT_EQ(WriteFatalErrorPage(view_, context_, DescribeFailure(Fail(kFailure, "x"))), S_OK);
  EXPECT_EQ(page_.Names(),
            (std::vector<std::string>{"EnterDocument", "WriteDocError", "LeaveDocument"}));
  EXPECT_EQ(page_.CallsOf("WriteDocError")[0].arguments,
            (std::vector<std::string>{"Disk <full> & x", "", "0"}));
  EXPECT_EQ(Body(), "kept") << "no HTML page";
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_StartResultApplication).empty());
}

// The three kinds share the default branch: the buffer is cleared, then an error-only answer is
// written. The same text appears twice, as the document's error inside the frame and as the
// parameter of the error application.
TEST_F(FatalErrorKindTest, AnXhrRequestAnswersPageDataThatStartsTheErrorApplication) {
  for (const CZIRKControl::ResponseKind kind :
       {CZIRKControl::kXhrRequest, CZIRKControl::kOtherXhr, CZIRKControl::kXmlTransformation}) {
    SCOPED_TRACE(kind);
    // Drops the previous kind's start call, so that exactly one is counted below; the script has
    // to be registered again after it.
    JuxLib::ActionRegistry::Get().Reset();
    JuxLib::ActionRegistry::Get().Script(JuxId_StartResultApplication,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    page_.calls.clear();
    control_->SetResponseKind(kind);
    app_.GetStrBuffer()->Append("half a page");
    const HRESULT failure = Fail(kFailure, "x");
    EXPECT_EQ(WriteFatalErrorPage(view_, context_, DescribeFailure(failure)), S_OK);
    EXPECT_EQ(page_.Names(), (std::vector<std::string>{"ControlContainerEnter", "WriteDocError",
                                                       "ControlContainerLeave"}));
    EXPECT_EQ(page_.CallsOf("WriteDocError")[0].arguments,
              (std::vector<std::string>{"Disk <full> & x", "", "0"}))
        << "the page tells the user";
    EXPECT_EQ(page_.CallsOf("ControlContainerLeave")[0].arguments[0], "0") << "without state";
    const auto starts = JuxLib::ActionRegistry::Get().GetCalls(JuxId_StartResultApplication);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(CJuxObject::FromValue(starts[0].arguments[1]).GetID(),
              JuxRef_DefaultErrorApplication()->GetID());
    const JuxLib::CJuxDictionary parameters =
        JuxLib::CJuxDictionary::FromValue(starts[0].arguments[2]);
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(parameters.GetEntryValue("mosk_errorstring")),
                 "Disk <full> & x");
    EXPECT_EQ(Body().find("half a page"), std::string::npos) << "the answer starts anew";
  }
}

}  // namespace
