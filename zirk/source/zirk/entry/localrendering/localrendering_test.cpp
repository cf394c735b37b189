/*
 * The tests call the five exported rendering functions against a small kernel model and compare
 * the answered parameter, the recorded runs and the files left in the temporary directory. SetUp
 * builds the model and binds WritePage as the method of its only step, so each application run
 * ends in WritePage, which records what it saw and writes the page. The switches write_page_,
 * alternative_ and step_fails_ steer that step and must be set before the call. The record is
 * shared by parallel runs and guarded by mutex_.
 */
#include "entry/localrendering/localrendering.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "resources/dispatchers/localtmpdirectory.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "steps/testing/steptest.h"
#include "win/system.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

// A null value reads as "<blank>", so a failed comparison shows whether a parameter was blank or
// held an empty text.
std::string Text(const CJuxValue& value) {
  return JuxLib::IsNullValue(value) ? "<blank>" : JuxLib::CJuxString::GetChars(value);
}

// The file is read in binary mode, byte for byte. A file that cannot be opened reads as "", which
// differs from every page the tests expect.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The applications run one kernel step, kPageStep, whose step method writes
// the page "xBEGIN<user>:<who>ENDz" (the signed-in user's name and the query
// argument "who") and notes what the run showed of its request.
class LocalRenderingTest : public StepTest {
 protected:
  static constexpr ObjectId kEntryType = JuxLib::MakeId(1, 9940);
  static constexpr ObjectId kPageStepClass = JuxLib::MakeId(1, 9941);
  static constexpr ObjectId kPageStep = JuxLib::MakeId(1, 9942);
  static constexpr ObjectId kRole = JuxLib::MakeId(1, 9943);
  // The users take the eight ids from 9950 to 9957, so no other id may be placed in that range.
  static constexpr ObjectId kFirstUser = JuxLib::MakeId(1, 9950);
  static constexpr int kUsers = 8;

  // What one run of kPageStep saw.
  struct Seen {
    // WritePage fills this struct by position, so a new or moved field needs the same change in
    // its initialiser.
    std::int32_t kind = -1;
    std::string dispatcher;
    std::string module;
    std::string argument_text;
    std::uint32_t fx = 0;
    DWORD thread_flags = 0;
    bool transform_flag = false;
    std::string object;
    std::string form;
    std::vector<std::string> values;
  };

  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds the
    // real name afterwards.
    std::string pattern = (fs::temp_directory_path() / "localrendering-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::setenv("OVT_TEMP_DIR", (dir_ / "base").c_str(), 1);
    // The variable and this reset come before the base set-up, so that it already works with the
    // test's own directory.
    WytGuiBase::ResetEnvForTesting();
    StepTest::SetUp();
    BuildModel();
    JuxLib::ActionRegistry& registry = JuxLib::ActionRegistry::Get();
    // The handler is bound for kPageStepClass and captures this, so it may run only while the test
    // object lives.
    registry.Bind(JuxId_StepMethod,
                  JuxLib::ActionBinding{JuxLib::ActionHandler([this](JuxLib::ActionContext& call) {
                                          return WritePage(call);
                                        }),
                                        {},
                                        false},
                  kPageStepClass);
    // The engine's run also calls these actions. They are accepted with S_OK, so that the page
    // step alone decides how a run ends.
    for (const ObjectId accepted :
         {JuxId_ApplicationStart, JuxId_ApplicationEnd, JuxId_SetResourceDirectory}) {
      registry.Script(accepted, [](JuxLib::ActionContext&) { return S_OK; });
    }
    // This sign-in is why the expected pages name "user0".
    Login(0);
  }

  void TearDown() override {
    StepTest::TearDown();
    // The directory is removed last, after the base class has finished with it.
    fs::remove_all(dir_);
  }

  static CJuxObject User(int index) { return Object(kFirstUser + index); }
  static void Login(int index) { ASSERT_EQ(JuxLib::CJuxRuntime::Login(User(index)), S_OK); }

  // The temporary resource directory, prepared.
  static std::string TmpDirectory() {
    // The directory is prepared by the same function that ProcessLocal uses, so both mean the same
    // place.
    CJuxValue directory;
    EXPECT_TRUE(SUCCEEDED(GetTmpDirectory(S_OK, directory)));
    return Text(directory);
  }
  // The names of the files left in the temporary resource directory.
  static std::vector<std::string> LeftFiles() {
    // The order of a directory iteration is unspecified, so the tests compare this list only when
    // it should hold no name or a single one.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(TmpDirectory())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  template <class UseCase>
  HRESULT Call(UseCase use_case, CJuxMethod& method, CJuxTransaction& transaction,
               const CJuxObject& target = CJuxObject()) {
    // The use cases take a pointer to a mutable object, so the constant target is copied first.
    CJuxObject object = target;
    return use_case(&object, &transaction, &method);
  }
  // Parameters count from 1, so the first argument here is parameter 1. An output parameter needs
  // an argument too, usually an empty value that holds its place.
  static CJuxMethod Method(std::vector<CJuxValue> arguments) {
    return JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(arguments));
  }
  static CJuxValue String(const std::string& text) {
    return JuxLib::CJuxString::FromCStr(text.c_str());
  }

  std::vector<Seen> Runs() {
    // The copy is made under the lock, so a caller can look at it without holding the lock.
    const std::lock_guard lock(mutex_);
    return seen_;
  }

  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  // What kPageStep writes and answers: with `step_fails_` the kernel error
  // of an unmet requirement, which a page request hands back unchanged.
  bool write_page_ = true;
  // While this is empty the alternative buffer is not touched, and the normal response is
  // answered.
  std::string alternative_;
  bool step_fails_ = false;

 private:
  void BuildModel() {
    JuxLib::ModelBuilder b;
    b.AggregateType(kEntryType, "LocalStepEntry", {JuxId_stepobject, JuxId_steptext});
    b.Class(kPageStepClass, "LocalPageStep", {JuxLib::Meta::kObject});
    b.Object(kPageStep, kPageStepClass, "localpagestep");
    b.Role(kRole, "renderers");
    for (int i = 0; i < kUsers; ++i) {
      b.User(kFirstUser + i, "user" + std::to_string(i), {kRole});
    }
    // The model has to be committed before Object(...) can name its new types and objects below.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kEntryType));
    entry.SetAttributeValue(Object(JuxId_stepobject), Object(kPageStep));
    // All three applications get the same single step, so whichever one a use case starts, the run
    // arrives in WritePage.
    for (const ObjectId application : {kPlainApp, JuxId_XmlTransformation, JuxId_FeededList}) {
      StoreValues(application, JuxId_steps, List({entry}));
    }
  }

  // The values become address texts in their order, so a test can compare them with plain strings.
  static std::vector<std::string> Addresses(const CJuxValue& list) {
    std::vector<std::string> addresses;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      addresses.push_back(
          CJuxObject::FromValue(JuxLib::CJuxValueArray::GetData(list)[i]).GetAddress().GetChars());
    }
    return addresses;
  }

  HRESULT WritePage(JuxLib::ActionContext& call) {
    APPControl adapter;
    // Parameter 10 carries the request as an interface value. The adapter leads from it back to
    // the control whose buffers are written below.
    if (const HRESULT attached =
            adapter.AttachValue(JuxLib::GetParameterValue(call.method, 10, *JuxRef_Interface()));
        FAILED(attached)) {
      return attached;
    }
    CZIRKControl* control = adapter.GetControl();
    WytGuiBase::AnsiStr who;
    // The result is not checked: without a "who" argument the text stays empty, and the page reads
    // "xBEGINuser0:ENDz".
    adapter.GetQueryValue("who", &who);
    const std::string user =
        JuxLib::CJuxRuntime::GetCurrentUser().GetName(call.transaction).GetChars();
    // Parameter 1 is the dictionary that the use case gave its application; "object", "form" and
    // "values" are read from it below.
    const CJuxDictionary scope =
        CJuxDictionary::FromValue(JuxLib::GetParameterValue(call.method, 1));
    // This is taken while the application runs, so it shows the thread flags and transaction
    // variable 14 as they are only during the call.
    Seen seen{control->GetResponseKind(),
              Text(CJuxObject::FromValue(control->GetProfileObject()).GetAddress()),
              std::string(control->GetModuleName().View()),
              std::string(control->GetArgumentText().View()),
              control->GetFx(),
              JuxLib::CJuxRuntime::GetThreadFlags(),
              call.transaction.GetVariableValue(*JuxRef_TxVarEngine(), 14, *JuxRef_BooleanList())
                  .ToBoolean(),
              Text(CJuxObject::FromValue(scope.GetEntryValue("object")).GetAddress()),
              Text(scope.GetEntryValue("form")),
              Addresses(scope.GetEntry("values"))};
    {
      // The lock covers just the append, so parallel runs wait for each other no longer than that.
      const std::lock_guard lock(mutex_);
      seen_.push_back(seen);
    }
    if (write_page_) {
      control->GetResponseBuffer()->Append("xBEGIN" + user + ":" + std::string(who.View()) +
                                           "ENDz");
    }
    if (!alternative_.empty()) control->GetAlternativeBuffer()->Append(alternative_);
    const HRESULT continued = JuxLib::SetParameter(call.method, 8, CJuxObject(),
                                                   JuxLib::CJuxEnum::FromInt64(kLeaveToNext));
    // The failure comes after the page and the record are written. A failing run therefore still
    // counts in Runs(), and its page must be dropped by the use case.
    if (step_fails_) {
      return JuxLib::CJuxRuntime::SetError(Object(JuxId_ErrServerVersion), nullptr);
    }
    return continued;
  }

  fs::path dir_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

// ---- OVTZIRKGetHTML

struct MarkerCase {
  const char* start;
  const char* end;
  const char* html;
};

// Prints a case by its two markers, so a failing case can be told from the others.
void PrintTo(const MarkerCase& c, std::ostream* os) {
  PrintCaseText(std::string(c.start) + "_" + c.end, os);
}

class GetHtmlMarkerTest : public LocalRenderingTest,
                          public testing::WithParamInterface<MarkerCase> {};

TEST_P(GetHtmlMarkerTest, CutsBetweenTheFirstMarkers) {
  const MarkerCase& c = GetParam();
  // Parameter 2 is the empty place for the answer. The text "args" in parameter 3 leaves no trace
  // in the expected page.
  CJuxMethod method = Method({String("local/page?ax=JUX.1.1.1.9911&who=x"), CJuxValue(),
                              String("args"), String(c.start), String(c.end)});
  ASSERT_EQ(Call(OVTZIRKGetHTML, method, transaction_), S_OK);
  EXPECT_EQ(Text(JuxLib::GetParameterValue(method, 2)), c.html);
}

// The whole page is "xBEGINuser0:xENDz". With "x" as both markers, the first x is dropped and the
// next one, the value of "who", ends the text. The markers "<<" and ">>" do not occur, so nothing
// is cut.
INSTANTIATE_TEST_SUITE_P(Markers, GetHtmlMarkerTest,
                         testing::Values(MarkerCase{"BEGIN", "END", "user0:x"},
                                         MarkerCase{"", "END", "xBEGINuser0:x"},
                                         MarkerCase{"BEGIN", "", "user0:xENDz"},
                                         MarkerCase{"<<", ">>", "xBEGINuser0:xENDz"},
                                         MarkerCase{"x", "x", "BEGINuser0:"}));

TEST_F(LocalRenderingTest, GetHtmlGivesTheRequestItsQueryPathAndDispatcher) {
  CJuxMethod method = Method({String("local/page?ax=jux.1.1.1.9911&fx=12&who=x"), CJuxValue(),
                              CJuxValue(), CJuxValue(), CJuxValue()});
  ASSERT_EQ(Call(OVTZIRKGetHTML, method, transaction_, Object(kOtherThing)), S_OK);
  ASSERT_EQ(Runs().size(), 1u);
  // Runs() returns a temporary, so the record is copied out of it rather than referred to.
  const Seen seen = Runs().front();
  EXPECT_EQ(seen.module, "local/page");
  // The lower-case "jux." still finds the application, while the argument text keeps the spelling
  // of the request.
  EXPECT_EQ(seen.argument_text, "&ax=jux.1.1.1.9911&fx=12&who=x");
  EXPECT_EQ(seen.fx, 12u);
  EXPECT_EQ(seen.dispatcher, "JUX.1.1.1.9903") << "the called object";

  CJuxMethod not_a_number = Method(
      {String("p?ax=JUX.1.1.1.9911&fx=abc"), CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue()});
  ASSERT_EQ(Call(OVTZIRKGetHTML, not_a_number, transaction_), S_OK);
  EXPECT_EQ(Runs().back().fx, 0u);

  // The object under "cs" exists but is no theme. The call fails while the request is still being
  // prepared, so the count stays at the two runs made above.
  CJuxMethod no_theme = Method({String("p?ax=JUX.1.1.1.9911&cs=JUX.1.1.1.9902"), CJuxValue(),
                                CJuxValue(), CJuxValue(), CJuxValue()});
  EXPECT_EQ(Call(OVTZIRKGetHTML, no_theme, transaction_), E_FAIL) << "cs names no theme";
  EXPECT_EQ(Runs().size(), 2u) << "nothing ran";
}

TEST_F(LocalRenderingTest, GetHtmlWithoutAQuestionMarkReadsAllOfItAsThePath) {
  CJuxMethod method = Method(
      {String("ax=JUX.1.1.1.9911&who=x"), String("old"), CJuxValue(), CJuxValue(), CJuxValue()});
  // Without "?" the query is empty, so "ax" is not found even though the text contains it. The
  // call still answers S_OK.
  ASSERT_EQ(Call(OVTZIRKGetHTML, method, transaction_), S_OK);
  EXPECT_TRUE(Runs().empty()) << "no application named";
  EXPECT_EQ(Text(JuxLib::GetParameterValue(method, 2)).find("BEGIN"), std::string::npos);

  // A leading "?" is the opposite case: the path is empty and everything after the mark is the
  // query.
  CJuxMethod query_only = Method(
      {String("?ax=JUX.1.1.1.9911&who=x"), CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue()});
  ASSERT_EQ(Call(OVTZIRKGetHTML, query_only, transaction_), S_OK);
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_EQ(Runs().front().module, "");
  EXPECT_EQ(Text(JuxLib::GetParameterValue(query_only, 2)), "xBEGINuser0:xENDz");
}

TEST_F(LocalRenderingTest, GetHtmlOfAnEmptyPageIsBlank) {
  write_page_ = false;
  // Parameter 2 starts as "old", so the test tells a value that was blanked from one that was left
  // alone. The markers are set to show that cutting an empty page does no harm.
  CJuxMethod method = Method(
      {String("p?ax=JUX.1.1.1.9911"), String("old"), CJuxValue(), String("BEGIN"), String("END")});
  ASSERT_EQ(Call(OVTZIRKGetHTML, method, transaction_), S_OK);
  EXPECT_TRUE(JuxLib::IsNullValue(JuxLib::GetParameterValue(method, 2)));
}

// ---- OVTZIRKProcessLocal

TEST_F(LocalRenderingTest, ProcessLocalWritesAFileOfItsOwnAndAnswersItsPath) {
  CJuxMethod method = Method(
      {Object(kPlainApp), String("who=anna"), CJuxValue(), CJuxValue(), String("text/plain")});
  // The flags are read before the call, so the check below compares with the thread's real
  // starting value and not with an assumed 0.
  const DWORD flags = JuxLib::CJuxRuntime::GetThreadFlags();
  ASSERT_EQ(Call(OVTZIRKProcessLocal, method, transaction_), S_OK);
  const std::string path = Text(JuxLib::GetParameterValue(method, 4));
  EXPECT_EQ(fs::path(path).parent_path().string(), TmpDirectory());
  EXPECT_TRUE(fs::path(path).filename().string().starts_with("zirk-")) << path;
  EXPECT_EQ(fs::path(path).extension(), ".htm");
  EXPECT_EQ(ReadFile(path), "xBEGINuser0:annaENDz");
  struct stat status;
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The mask drops the file type bits and leaves the permissions; 0600 is read and write for the
  // owner.
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "owner only";

  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_EQ(Runs().front().module, path) << "the file's path is the request's";
  EXPECT_EQ(Runs().front().thread_flags & 0x30, 0x30u);
  EXPECT_EQ(JuxLib::CJuxRuntime::GetThreadFlags(), flags) << "restored";
  EXPECT_EQ(LeftFiles(), std::vector<std::string>{fs::path(path).filename().string()})
      << "the caller's file alone";
}

TEST_F(LocalRenderingTest, ProcessLocalRemovesItsFileWhenNothingWasWrittenOrTheRunFailed) {
  write_page_ = false;
  CJuxMethod empty =
      Method({Object(kPlainApp), String("who=anna"), CJuxValue(), CJuxValue(), CJuxValue()});
  // A run that writes nothing is no error: the call answers S_OK, and the unset parameter 4 is how
  // the caller learns that there is no file.
  ASSERT_EQ(Call(OVTZIRKProcessLocal, empty, transaction_), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(JuxLib::GetParameterValue(empty, 4)));
  EXPECT_TRUE(LeftFiles().empty());

  // The step now writes its page and then fails, so the file goes away because of the failure and
  // not because the page was empty.
  write_page_ = true;
  step_fails_ = true;
  CJuxMethod failing =
      Method({Object(kPlainApp), String("who=anna"), CJuxValue(), CJuxValue(), CJuxValue()});
  EXPECT_TRUE(FAILED(Call(OVTZIRKProcessLocal, failing, transaction_)));
  EXPECT_EQ(Runs().size(), 2u) << "the page was written";
  EXPECT_FALSE(JuxLib::HasValue(JuxLib::GetParameterValue(failing, 4)));
  EXPECT_TRUE(LeftFiles().empty());
}

TEST_F(LocalRenderingTest, ProcessLocalReportsAResponseFileItCannotCreate) {
  const std::string directory = TmpDirectory();
  // The directory is removed after it was prepared. The call does not make it again, so creating
  // the response file is the step that fails, before the application starts.
  fs::remove_all(directory);
  CJuxMethod method =
      Method({Object(kPlainApp), String("who=anna"), CJuxValue(), CJuxValue(), CJuxValue()});
  EXPECT_TRUE(FAILED(Call(OVTZIRKProcessLocal, method, transaction_)));
  EXPECT_EQ(LastError(journal_), "cannot create response file: directory " + directory +
                                     ": error " + SystemErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(Runs().empty());
  EXPECT_FALSE(JuxLib::HasValue(JuxLib::GetParameterValue(method, 4)));
}

// ---- OVTZIRKGetValueView

TEST_F(LocalRenderingTest, GetValueViewAnswersAContentOfTheObjectsView) {
  CJuxMethod unprepared = Method({CJuxValue(), Object(kThing), CJuxValue(), CJuxValue(),
                                  CJuxValue(), CJuxValue(), CJuxValue()});
  // The holder is emptied to show that this use case does not prepare the directory itself:
  // opening the file fails, and parameter 7 stays unset.
  GetTmpDirectoryHolder().Set({});
  EXPECT_TRUE(FAILED(Call(OVTZIRKGetValueView, unprepared, transaction_)));
  EXPECT_TRUE(LastError(journal_).starts_with("cannot open response file: file "))
      << LastError(journal_);
  EXPECT_FALSE(JuxLib::HasValue(JuxLib::GetParameterValue(unprepared, 7)));

  // Called for its effect alone: it prepares the directory again, so the same use case can now
  // succeed.
  TmpDirectory();
  CJuxMethod method = Method({CJuxValue(), Object(kThing), CJuxValue(), String("a"), String("b"),
                              CJuxValue(), CJuxValue()});
  ASSERT_EQ(Call(OVTZIRKGetValueView, method, transaction_, Object(kOtherThing)), S_OK);
  JuxLib::CJuxContent content;
  ASSERT_EQ(content.Assign(JuxLib::GetParameterValue(method, 7, *JuxRef_Content())), S_OK);
  const std::string page = Text(content.GetContent(transaction_, 5, 0));
  EXPECT_NE(page.find("stepthing"), std::string::npos) << page;
  EXPECT_TRUE(LeftFiles().empty()) << "the content took the file over";
}

// ---- OVTZIRKTransformToXml

TEST_F(LocalRenderingTest, TransformToXmlRunsAsAnXmlTransformationAndPrefersTheAlternative) {
  // Variable 11 names the dispatcher for the first call. It is cleared before the second one,
  // which must then fall back to the default dispatcher.
  transaction_.SetVariable(*JuxRef_TxVarEngine(), 11, *JuxRef_ObjectRef(), Object(kOtherThing));
  CJuxMethod method = Method({Object(kThing), Object(kOtherThing), CJuxValue()});
  ASSERT_EQ(Call(OVTZIRKTransformToXml, method, transaction_), S_OK);
  EXPECT_EQ(Text(JuxLib::GetParameterValue(method, 3)), "xBEGINuser0:ENDz");
  ASSERT_EQ(Runs().size(), 1u);
  const Seen seen = Runs().front();
  EXPECT_EQ(seen.kind, 4);
  EXPECT_TRUE(seen.transform_flag);
  EXPECT_EQ(seen.dispatcher, "JUX.1.1.1.9903") << "transaction variable 11";
  EXPECT_EQ(seen.object, "JUX.1.1.1.9902");
  EXPECT_EQ(seen.form, Text(Object(kOtherThing).GetSimpleReference()));
  // The run saw variable 14 as true. After the call it must have no value at all, not merely the
  // value false.
  EXPECT_FALSE(transaction_.HasVariableValue(*JuxRef_TxVarEngine(), 14, *JuxRef_BooleanList()));

  // The step now fills both buffers, so the answer shows which of the two is preferred.
  alternative_ = "<xml/>";
  transaction_.ClearVariable(*JuxRef_TxVarEngine(), 11);
  ASSERT_EQ(Call(OVTZIRKTransformToXml, method, transaction_), S_OK);
  EXPECT_EQ(Text(JuxLib::GetParameterValue(method, 3)), "<xml/>");
  EXPECT_EQ(Runs().back().dispatcher, Text(Object(JuxId_DefaultDispatcher).GetAddress()));
}

TEST_F(LocalRenderingTest, TransformToXmlClearsItsFlagWhenTheRunFails) {
  step_fails_ = true;
  CJuxMethod method = Method({Object(kThing), Object(kOtherThing), CJuxValue()});
  EXPECT_TRUE(FAILED(Call(OVTZIRKTransformToXml, method, transaction_)));
  // The flag was set during the failed run, so its absence below shows that the failure path
  // clears it too.
  EXPECT_TRUE(Runs().front().transform_flag);
  EXPECT_FALSE(transaction_.HasVariableValue(*JuxRef_TxVarEngine(), 14, *JuxRef_BooleanList()));
  EXPECT_FALSE(JuxLib::HasValue(JuxLib::GetParameterValue(method, 3)));

  step_fails_ = false;
  write_page_ = false;
  // The answer starts as "old" and must end as null, so an empty response overwrites the parameter
  // and does not leave it as it was.
  CJuxMethod empty = Method({Object(kThing), Object(kOtherThing), String("old")});
  EXPECT_EQ(Call(OVTZIRKTransformToXml, empty, transaction_), S_OK);
  EXPECT_TRUE(JuxLib::IsNullValue(JuxLib::GetParameterValue(empty, 3)));
  EXPECT_FALSE(transaction_.HasVariableValue(*JuxRef_TxVarEngine(), 14, *JuxRef_BooleanList()));
}

// ---- OVTZIRKGetFeededListData

TEST_F(LocalRenderingTest, GetFeededListDataOfAnEmptyRequestIsBlankAndRunsNothing) {
  CJuxMethod method = Method({CJuxValue(), String("old")});
  ASSERT_EQ(Call(OVTZIRKGetFeededListData, method, transaction_), S_OK);
  EXPECT_TRUE(JuxLib::IsNullValue(JuxLib::GetParameterValue(method, 2)));
  // Neither the decoder nor an application was called, so the blank answer was given before any
  // work began.
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_DecodeClientText).empty());
  EXPECT_TRUE(Runs().empty());
}

TEST_F(LocalRenderingTest, GetFeededListDataRunsTheListOverTheObjectsThatResolve) {
  // The script stands in for the kernel's decoder. It refuses every text but "encoded", so the
  // test passes only if parameter 1 arrives unchanged.
  JuxLib::ActionRegistry::Get().Script(JuxId_DecodeClientText, [](JuxLib::ActionContext& call) {
    if (Text(JuxLib::GetParameterValue(call.method, 1)) != "encoded") return E_INVALIDARG;
    CJuxDictionary decoded = NewDictionary();
    // The middle key names no object of the model. It must drop out while the other two keep their
    // order, so three keys lead to two values.
    decoded.SetEntry(
        "keys", List({String("JUX.1.1.1.9902"), String("JUX.1.77.1.1"), String("JUX.1.1.1.9903")}));
    decoded.SetEntryValue("objectkey", Object(kThing));
    decoded.SetEntryValue("attrdefkey", Object(kOtherThing));
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), decoded);
  });
  CJuxMethod method = Method({String("encoded"), CJuxValue()});
  ASSERT_EQ(Call(OVTZIRKGetFeededListData, method, transaction_), S_OK);
  ASSERT_EQ(Runs().size(), 1u);
  const Seen seen = Runs().front();
  EXPECT_EQ(seen.kind, 2);
  // The object of the run comes from "objectkey", which is kThing here.
  EXPECT_EQ(seen.object, "JUX.1.1.1.9902");
  EXPECT_EQ(seen.values, (std::vector<std::string>{"JUX.1.1.1.9902", "JUX.1.1.1.9903"}));
  const nlohmann::json answer = nlohmann::json::parse(Text(JuxLib::GetParameterValue(method, 2)));
  EXPECT_EQ(answer["response"], "xBEGINuser0:ENDz");
}

// ---- Parallel renderings

TEST_F(LocalRenderingTest, ParallelRenderingsNeverShareAFileAndLeaveNone) {
  // The directory is prepared once before the threads start, so they all find it in place.
  TmpDirectory();
  constexpr int kCalls = 6;
  // Each thread writes only to its own element and the vector does not grow, so the texts need no
  // lock.
  std::vector<std::string> failures(kUsers);
  std::vector<std::thread> threads;
  for (int user = 0; user < kUsers; ++user) {
    // The user number is captured by value because the loop goes on changing it. The rest is
    // captured by reference, which holds because all threads are joined before these locals end.
    threads.emplace_back([&, user] {
      // The sign-in of SetUp belongs to the main thread, so each thread starts the runtime and
      // signs in a user of its own.
      JuxLib::CJuxRuntime::BootStatic();
      if (FAILED(JuxLib::CJuxRuntime::Login(User(user)))) {
        failures[user] = "no session";
        return;
      }
      // Each thread has a transaction of its own; the fixture's transaction_ is not shared between
      // them.
      CJuxTransaction transaction(CJuxTransaction::kCreateNew);
      for (int call = 0; call < kCalls; ++call) {
        // Thread 3 in call 2 asks with "t3c2" and expects "xBEGINuser3:t3c2ENDz", so a page from
        // another thread or another call is noticed.
        const std::string who = "t" + std::to_string(user) + "c" + std::to_string(call);
        CJuxMethod local = Method(
            {Object(kPlainApp), String("who=" + who), CJuxValue(), CJuxValue(), CJuxValue()});
        CJuxObject target;
        if (OVTZIRKProcessLocal(&target, &transaction, &local) != S_OK) {
          // Failures are collected as text and compared after the join; an ASSERT here would leave
          // only this lambda and not the test.
          failures[user] += " failed " + who;
          continue;
        }
        const std::string path = Text(JuxLib::GetParameterValue(local, 4));
        const std::string expected = "xBEGINuser" + std::to_string(user) + ":" + who + "ENDz";
        if (ReadFile(path) != expected) failures[user] += " foreign page in " + path;
        // The file of ProcessLocal belongs to the caller, so the test removes it itself. Otherwise
        // the final check for left files would fail.
        fs::remove(path);

        CJuxMethod view = Method({CJuxValue(), Object(kThing), CJuxValue(), CJuxValue(),
                                  CJuxValue(), CJuxValue(), CJuxValue()});
        // The value view makes and hands over its own file in the same directory, at the same time
        // as other threads create theirs.
        if (OVTZIRKGetValueView(&target, &transaction, &view) != S_OK) {
          failures[user] += " no value view " + who;
        }
      }
    });
  }
  // Joining comes before every check below, since the threads still write to failures and to the
  // record until they end.
  for (std::thread& thread : threads) thread.join();
  for (int user = 0; user < kUsers; ++user) EXPECT_EQ(failures[user], "") << "user" << user;
  // Eight users with six calls make 48 runs. Only ProcessLocal reaches the page step; the value
  // views add none.
  EXPECT_EQ(Runs().size(), static_cast<std::size_t>(kUsers * kCalls));
  EXPECT_TRUE(LeftFiles().empty());
}

}  // namespace
