// A content field's upload read back, and the generic field's default
// actions.
#include "com/syserror.h"
#include "h/juxrefs.h"
#include "h/uploadfolder.h"
#include "juxlib/action.h"
#include "juxlib/content.h"
#include "juxlib/juxtoolsimport.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "language/testing/eventlogfile.h"
#include "values/contentvaluecontext.h"
#include "values/testdata/fieldsite.h"
#include "values/xmlbase.h"
#include "wytgui/directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

using JuxLib::CJuxAggregate;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::FieldModel;

// Import settings: a limit of 10 bytes and the extensions "txt" and "pdf".
void ConfigureImports(std::int64_t limit) {
  JuxLib::ModelBuilder b;
  b.SetEntry("upload import settings");
  JuxLib::CJuxValueArray listed;
  EXPECT_EQ(S_OK, listed.Append(CJuxString::FromCStr("txt")));
  EXPECT_EQ(S_OK, listed.Append(CJuxString::FromCStr("pdf")));
  b.Set(JuxTools::kImportSettings, JuxTools::kImportSizeLimit,
        JuxLib::CJuxInteger::FromInt64(limit));
  // A limit of 0 also blanks the extension list, so ConfigureImports(0) takes back what an earlier
  // call with a positive limit set.
  b.Set(JuxTools::kImportSettings, JuxTools::kImportExtensions,
        limit > 0 ? CJuxValue(listed) : CJuxValue());
  ASSERT_TRUE(b.Commit()) << b.GetError();
}

// Sends stored files through a field's ReadValue, the way a posted upload path arrives. The files
// lie in a folder of their own below the upload root, made for each test and removed with its
// contents afterwards.
class ContentUploadTest : public knav_testing::FieldTest {
 protected:
  void SetUp() override {
    knav_testing::FieldTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before the fixture is used.
    if (HasFatalFailure()) return;
    ConfigureImports(10);
    site->current_object = FieldModel::Object(FieldModel::kAnna);
    folder_ = GetUploadRoot();
    // The new folder needs the store's prefix as well as its place below the upload root; the
    // refusal test shows that the name alone is not enough.
    ASSERT_TRUE(folder_.AppendUnique(kUploadFolderPrefix, true));
  }
  void TearDown() override {
    // Scripted actions and import settings live outside the fixture, so both are put back for the
    // tests that follow.
    JuxLib::ActionRegistry::Get().Reset();
    ConfigureImports(0);
    EXPECT_TRUE(folder_.Remove(true));
  }

  // A file stored as the upload store stores it.
  std::string Stored(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.GetPath() + "/" + name;
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Each upload gets a new field. The caller's `value` goes in as it is, so a test can see whether
  // a refused upload touched it.
  HRESULT Upload(const std::string& path, CJuxValue& value) {
    auto field = Field(FieldModel::kFile);
    return field->ReadValue(path.c_str(), &value, nullptr, nullptr);
  }

  // The check of uploads: it applies, and answers `outcome` (0: none) or
  // fails with `failure`.
  static void ScriptCheck(std::int64_t outcome, HRESULT failure) {
    auto& actions = JuxLib::ActionRegistry::Get();
    // The check takes two actions: this one answers a setting in parameter 2 to say that a check
    // applies, and the second one delivers the outcome. Both have to be scripted for an upload to
    // be checked.
    actions.Script(JuxId_ContentCheckApplies, [](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                  CJuxAggregate::Create(*JuxRef_ContentCheckSetting()));
    });
    actions.Script(JuxId_CheckContent, [outcome, failure](JuxLib::ActionContext& call) {
      if (FAILED(failure)) return failure;
      CJuxAggregate answer = CJuxAggregate::Create(*JuxRef_ContentCheckOutcome());
      // 0 leaves the outcome attribute out altogether, which stands for a check that answers
      // without deciding anything.
      if (outcome != 0) {
        EXPECT_EQ(S_OK, answer.SetAttributeValue(*JuxRef_checkoutcome(),
                                                 JuxLib::CJuxEnum::FromInt64(outcome)));
      }
      return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), answer);
    });
  }

  WytGuiBase::Directory folder_;
};

// python3's hashlib digest of a file, as the kernel writes a content's hash
// (base64url without padding).
std::string HashlibDigest(const std::string& path) {
  // Computes the expected hash outside the kernel, so the test does not compare the kernel's
  // result with itself. The path is put between single quotes for the shell and must not contain
  // one.
  const std::string command =
      "/usr/bin/python3 -c \"import base64,hashlib,sys;"
      "print(base64.urlsafe_b64encode(hashlib.sha256(open(sys.argv[1],'rb').read()).digest())"
      ".rstrip(b'=').decode())\" '" +
      path + "'";
  std::string digest;
  // If the command cannot run or prints nothing, the digest stays empty, and the caller asserts
  // that it is not.
  if (FILE* out = popen(command.c_str(), "r")) {
    char line[128] = {};
    if (std::fgets(line, sizeof line, out) != nullptr) digest = line;
    pclose(out);
  }
  while (!digest.empty() && digest.back() == '\n') digest.pop_back();
  return digest;
}

TEST_F(ContentUploadTest, AStoredUploadBecomesTheFieldsContent) {
  // The length 5 is given because the bytes include a zero, at which a plain C string would end.
  // The zero and the 0xff show that the content is taken as bytes and not as text.
  const std::string path = Stored("notes.txt", std::string("he\0\xffo", 5));
  // Taken before the upload, since the file is gone once the kernel has it.
  const std::string digest = HashlibDigest(path);
  ASSERT_FALSE(digest.empty());
  CJuxValue value;
  ASSERT_EQ(S_OK, Upload(path, value));
  const JuxLib::CJuxContent content = JuxLib::CJuxContent::FromValue(value);
  EXPECT_EQ(digest, knav_testing::ValueText(content.GetHash()));
  EXPECT_FALSE(fs::exists(path)) << "the kernel took the file over";
  CJuxValue untouched = CJuxString::FromCStr("before");
  EXPECT_EQ(S_OK, Upload("", untouched));
  EXPECT_EQ("before", knav_testing::ValueText(untouched)) << "no upload, no change";
}

// Every case must fail with its code, leave the value as it was and leave the file where it is.
TEST_F(ContentUploadTest, BadUploadsAreRefusedAndReadNothing) {
  const std::string inside = Stored("inside.txt", "x");
  const std::string large = Stored("large.txt", "more than ten bytes");
  const std::string refused = Stored("tool.exe", "x");
  const std::string link = folder_.GetPath() + "/link.txt";
  // The link itself lies in the upload folder with a permitted extension, so only its target
  // outside makes it a bad upload.
  fs::create_symlink("/etc/hostname", link);
  const fs::path parent = fs::path(folder_.GetPath()).parent_path();
  // A folder named as the store names them, but not below the upload root.
  const std::string elsewhere = ::testing::TempDir() + "zirk-abcdef";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere + "/x.txt") << "x";
  struct Case {
    std::string path;
    HRESULT result;
  };
  // The first nine paths are refused for where they lead or how they are written; the one that
  // goes up and back down reaches inside.txt, an existing upload, and is still refused. The last
  // two are proper uploads that break the import settings: large.txt has 19 bytes against a limit
  // of 10, and "exe" is not a listed extension.
  const Case cases[] = {
      {"/etc/passwd", knav_testing::RefusedCode()},
      {folder_.GetPath() + "/../" + fs::path(folder_.GetPath()).filename().string() + "/inside.txt",
       knav_testing::RefusedCode()},
      {folder_.GetPath() + "/../../etc/passwd", knav_testing::RefusedCode()},
      {"inside.txt", knav_testing::RefusedCode()},
      {link, knav_testing::RefusedCode()},
      {folder_.GetPath(), knav_testing::RefusedCode()},
      {folder_.GetPath() + "/missing.txt", knav_testing::RefusedCode()},
      {(parent / "notanupload.txt").string(), knav_testing::RefusedCode()},
      {elsewhere + "/x.txt", knav_testing::RefusedCode()},
      {large, JuxLib::GetErrorCode(JuxTools::kErrImportTooLarge)},
      {refused, JuxLib::GetErrorCode(JuxTools::kErrImportExtension)},
  };
  // The file has to exist before the loop runs; otherwise its case would be refused just for being
  // missing, like missing.txt.
  std::ofstream((parent / "notanupload.txt").string()) << "x";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CJuxValue value = CJuxString::FromCStr("before");
    EXPECT_EQ(c.result, Upload(c.path, value));
    EXPECT_EQ("before", knav_testing::ValueText(value));
  }
  fs::remove(parent / "notanupload.txt");
  fs::remove_all(elsewhere);
  // A successful upload removes its file, so files still in place show that none of them was taken
  // over.
  EXPECT_TRUE(fs::exists(inside) && fs::exists(large) && fs::exists(refused))
      << "a refused file is not handed to the kernel";
}

TEST_F(ContentUploadTest, AContentTheKernelCannotMakeStoresNothing) {
  // No room: the content is not made; room for one: it is made, but the
  // upload's bytes cannot be taken into it.
  for (const std::int64_t room : {0, 1}) {
    SCOPED_TRACE(room);
    // Stored anew in each pass, so both start with the same file.
    const std::string upload = Stored("kept.txt", "x");
    CJuxValue value = CJuxString::FromCStr("before");
    {
      // The limit on the store is confined to this block, and the checks below run after it has
      // ended.
      const JuxLib::ContentStoreRoom full(room);
      EXPECT_EQ(HResultFromErrno(ENOSPC), Upload(upload, value));
    }
    EXPECT_EQ("before", knav_testing::ValueText(value));
    EXPECT_TRUE(fs::exists(upload)) << "the upload is not taken";
  }
}

// The scripted outcome decides between acceptance, rejection and a failed check, and each of these
// has its own result and its own trace in the event log.
TEST_F(ContentUploadTest, TheObjectsContentCheckDecides) {
  struct Case {
    std::int64_t outcome;
    HRESULT failure;
    HRESULT result;
    int event_type;  // 0: no event
  };
  // Outcome 1 accepts the upload and logs nothing. 155703 rejects it with an event of type 2. A
  // check that fails, or that answers no outcome, gives the check-failed error with an event of
  // type 1, so an undecided check never lets an upload through here.
  const Case cases[] = {
      {1, S_OK, S_OK, 0},
      {155703, S_OK, JuxLib::GetErrorCode(JuxId_ErrContentRejected), 2},
      // A check that fails or gives no outcome fails the upload.
      {0, E_FAIL, JuxLib::GetErrorCode(JuxId_ErrContentCheckFailed), 1},
      {0, S_OK, JuxLib::GetErrorCode(JuxId_ErrContentCheckFailed), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    // Opened for each case, before the upload, so the records counted below belong to this case
    // alone.
    EventLogFile events;
    ScriptCheck(c.outcome, c.failure);
    CJuxValue value = CJuxString::FromCStr("before");
    EXPECT_EQ(c.result, Upload(Stored("checked.txt", "x"), value));
    // An accepted upload turns the value into a content, for which ValueText gives no text; a
    // refused one leaves "before".
    EXPECT_EQ(SUCCEEDED(c.result) ? "" : "before", knav_testing::ValueText(value));
    const auto records = events.Records();
    // Asserted and not just expected, because records[0] is read below and must exist.
    ASSERT_EQ(c.event_type != 0 ? 1u : 0u, records.size());
    if (c.event_type != 0) {
      EXPECT_EQ(c.event_type, records[0]["type"]);
      EXPECT_EQ(5, records[0]["category"]);
      EXPECT_NE(std::string::npos, records[0]["message"].get<std::string>().find("checked.txt"));
    }
  }
  // Without the check method on the class, nothing is asked.
  JuxLib::ActionRegistry::Get().Reset();
  CJuxValue value;
  EXPECT_EQ(S_OK, Upload(Stored("unchecked.txt", "x"), value));
  EXPECT_TRUE(JuxLib::HasValue(value));
}

// The default actions of a field on an object of class Person.
class DefaultActionTest : public knav_testing::FieldTest {
 protected:
  void SetUp() override {
    knav_testing::FieldTest::SetUp();
    if (HasFatalFailure()) return;
    site->current_object = FieldModel::Object(FieldModel::kAnna);
    // Commands write their entries into this dictionary; tests that run several commands replace
    // it in between, so old entries cannot satisfy a later check.
    branch_ = JuxLib::CJuxRuntime::CreateDictionary();
  }

  // Runs the command; the application chosen.
  std::string Run(const char* command, const CJuxValue& event = CJuxValue()) {
    // The command travels in the branch dictionary, as "sys_branchexpr". DoDefault adds its
    // entries to the same dictionary, where Entry reads them, and its result is kept in `result_`
    // for tests that check it.
    EXPECT_EQ(S_OK, branch_.SetEntryValue("sys_branchexpr", CJuxString::FromCStr(command)));
    auto field = Field(FieldModel::kAuthor);
    // DoDefault takes a pointer to a value it may change, so it gets a copy of the caller's event.
    CJuxValue given = event;
    CJuxValue application;
    result_ = field->DoDefault(&branch_, &given, &application);
    return JuxLib::HasValue(application)
               ? knav_testing::ValueText(
                     JuxLib::CJuxObject::FromValue(application.Scalar()).GetAddress())
               : "";
  }

  // Brings booleans, objects and other values to text, so that the case tables can hold plain
  // strings: "true" or "false", an object's address, or the value's own text. The tests expect ""
  // for an entry that was not written.
  std::string Entry(const char* name) {
    const CJuxValue value = branch_.GetEntryValue(name);
    if (value.Scalar().GetTag() == JuxLib::JuxTag::kBoolean) {
      return value.ToBoolean() ? "true" : "false";
    }
    if (value.Scalar().GetTag() == JuxLib::JuxTag::kObject) {
      return knav_testing::ValueText(JuxLib::CJuxObject::FromValue(value.Scalar()).GetAddress());
    }
    return knav_testing::ValueText(value);
  }

  // The class (or aspect) answers an application for the key: an object
  // stands in for one, Anna Berg unless named.
  void Configure(JuxLib::ObjectId class_id, JuxLib::ObjectId key,
                 JuxLib::ObjectId application = FieldModel::kAnna) {
    // The site looks applications up by a pair of address texts, the class first and the key
    // second.
    site->class_applications[{knav_testing::ValueText(FieldModel::Object(class_id).GetAddress()),
                              knav_testing::ValueText(FieldModel::Object(key).GetAddress())}] =
        FieldModel::Object(application);
  }

  JuxLib::CJuxDictionary branch_;
  // Starts as a failure, so a check made before any command ran cannot pass by accident.
  HRESULT result_ = E_FAIL;
};

TEST_F(DefaultActionTest, SearchCreateAndSelectWriteTheirEntries) {
  // Only the search key is assigned, so DO_CREATE writes its entry but finds no application.
  Configure(FieldModel::kPerson, JuxId_KeySearchObject);
  struct Case {
    const char* command;
    std::int32_t mode;
    const char* parent_type;
    const char* search;
    const char* create;
    const char* overlay;
    bool application;
  };
  // DO_SEARCH yields the application assigned to the class. DO_SEARCH_QUERY marks the search as an
  // overlay with the parent type "QUERY" in both modes and yields no application, although the
  // search key is assigned. An unknown command succeeds and writes none of these entries.
  const Case cases[] = {
      {"DO_SEARCH", 0, "", "true", "", "", true},
      {"DO_SEARCH_QUERY", 20, "QUERY", "true", "", "true", false},
      {"DO_SEARCH_QUERY", 10, "QUERY", "true", "", "true", false},
      {"DO_CREATE", 5, "", "", "true", "", false},
      {"UNKNOWN", 20, "", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.mode));
    branch_ = JuxLib::CJuxRuntime::CreateDictionary();
    site->application_mode = c.mode;
    const std::string application = Run(c.command);
    EXPECT_EQ(S_OK, result_);
    EXPECT_EQ(c.parent_type, Entry("mosk_parenttype"));
    EXPECT_EQ(c.search, Entry("search_classdefined"));
    EXPECT_EQ(c.create, Entry("create_classdefined"));
    EXPECT_EQ(c.overlay, Entry("sys_isoverlay"));
    // This is the address of the object Configure uses when no application is named.
    EXPECT_EQ(c.application ? "JUX.1.610.1.30" : "", application);
  }
}

// A branch path to `definition`: one UI path step, one element.
void BranchPath(JuxLib::CJuxDictionary& branch, JuxLib::ObjectId definition) {
  // The path is nested: a list of steps, each with its list of elements, each element naming an
  // attribute. "sys_branchindex" runs beside it with two indices for the one step; the attachment
  // path further down has two steps and four indices.
  CJuxAggregate element = CJuxAggregate::Create(*JuxRef_UIPathElement());
  ASSERT_EQ(S_OK,
            element.SetAttributeValue(*JuxRef_pathattribute(), FieldModel::Object(definition)));
  CJuxAggregate step = CJuxAggregate::Create(*JuxRef_UIPath());
  ASSERT_EQ(S_OK, step.SetAttribute(*JuxRef_pathelements(),
                                    JuxLib::CJuxValueArray::FromAggregates(&element, 1)));
  ASSERT_EQ(S_OK,
            branch.SetEntry("sys_branchattr", JuxLib::CJuxValueArray::FromAggregates(&step, 1)));
  const CJuxValue indices[] = {JuxLib::CJuxInteger::FromInt64(0),
                               JuxLib::CJuxInteger::FromInt64(0)};
  ASSERT_EQ(S_OK,
            branch.SetEntry("sys_branchindex", JuxLib::CJuxValueArray::FromValues(indices, 2)));
}

TEST_F(DefaultActionTest, ASearchOfManyObjectsOrOfAParameterSaysSo) {
  struct Case {
    JuxLib::ObjectId definition;
    std::uint64_t flags;
    const char* parent_type;
  };
  // With the same flags, a search from the authors attribute reports "OBJECTLIST" and one from the
  // author attribute nothing. Setting bit 62 turns the first of these into "PARAMETER", and so
  // does the title attribute without that bit, because the paper does not have it.
  const Case cases[] = {
      {FieldModel::kAuthors, 1, "OBJECTLIST"},
      {FieldModel::kAuthor, 1, ""},
      // A parameter branch, by the flag word or by an attribute the object
      // lacks, wins over a multiple attribute.
      {FieldModel::kAuthors, 1 | (1ull << 62), "PARAMETER"},
      {FieldModel::kTitle, 1, "PARAMETER"},
  };
  site->current_object = FieldModel::Object(FieldModel::kPaper);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent_type);
    site->flags = c.flags;
    branch_ = JuxLib::CJuxRuntime::CreateDictionary();
    BranchPath(branch_, c.definition);
    Run("DO_SEARCH");
    EXPECT_EQ(c.parent_type, Entry("mosk_parenttype"));
  }
}

TEST_F(DefaultActionTest, WithoutAClassTheGeneralObjectClassAnswers) {
  Configure(JuxId_Object, JuxId_KeySearchObject);
  // With no object there is no class to ask, so the assignment made on JuxId_Object is the one
  // that answers.
  site->current_object = CJuxValue();
  EXPECT_EQ("JUX.1.610.1.30", Run("DO_SEARCH"));
  EXPECT_EQ("PARAMETER", Entry("mosk_parenttype")) << "no object: a parameter branch";
}

// A reviewer takes on the aspect of a reviewer.
constexpr JuxLib::ObjectId kReviewer = JuxLib::MakeId(610, 46);
// The object under test: it is of the reviewer class and carries kReviewer as its aspect. It also
// serves as the application assigned to the aspect, so that its address, ending in 47, tells the
// aspect's answer from the class's.
constexpr JuxLib::ObjectId kReviewing = JuxLib::MakeId(610, 47);
constexpr JuxLib::ObjectId kReviewerClass = JuxLib::MakeId(610, 48);

TEST_F(DefaultActionTest, TheAspectAnswersBeforeTheClass) {
  JuxLib::ModelBuilder b;
  b.SetEntry("aspects");
  b.Attribute(JuxLib::Meta::kObjAspect, "objaspect", JuxLib::Meta::kObjectAttribute,
              JuxLib::Meta::kObjectType);
  // Derives from Person and adds the aspect attribute, so its objects can carry an aspect while
  // plain persons cannot.
  b.Class(kReviewerClass, "Reviewer", {FieldModel::kPerson}, {JuxLib::Meta::kObjAspect});
  b.Object(kReviewer, FieldModel::kPerson, "reviewer");
  b.Object(kReviewing, kReviewerClass, "reviewing");
  b.Set(kReviewing, JuxLib::Meta::kObjAspect, JuxLib::ModelBuilder::ObjectList({kReviewer}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  struct Case {
    JuxLib::ObjectId object;
    bool aspect_answers;
    const char* application;
  };
  // When the aspect has an assignment it wins, 47 over 30. When it has none, the class of the same
  // object answers with 30. For Anna the aspect's assignment is present but has no effect, since
  // she does not carry it.
  const Case cases[] = {
      {kReviewing, true, "JUX.1.610.1.47"},
      {kReviewing, false, "JUX.1.610.1.30"},
      // An object without an aspect answers by its class alone.
      {FieldModel::kAnna, true, "JUX.1.610.1.30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.object) + (c.aspect_answers ? " aspect" : ""));
    // Assignments add up in the site's map, so the aspect's entry from an earlier case would
    // otherwise decide the later ones.
    site->class_applications.clear();
    Configure(FieldModel::kPerson, JuxId_KeySearchObject);
    // Both classes get the assignment, because Anna is a Person while the reviewing object is of
    // the derived class.
    Configure(kReviewerClass, JuxId_KeySearchObject);
    if (c.aspect_answers) Configure(kReviewer, JuxId_KeySearchObject, kReviewing);
    site->current_object = FieldModel::Object(c.object);
    branch_ = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(c.application, Run("DO_SEARCH"));
  }
  // A class that assigns nothing answers nothing: JUX.1.1.1.402 stands in
  // only for a missing class.
  site->class_applications.clear();
  // The current object is still Anna from the last case, so her class is known and the general
  // assignment must not be used.
  Configure(JuxId_Object, JuxId_KeySearchObject);
  EXPECT_EQ("", Run("DO_SEARCH"));
}

TEST_F(DefaultActionTest, ASelectedAddressMustBeReadable) {
  // Selection has its own key; the search assignments of the other tests would not answer it.
  Configure(FieldModel::kPerson, JuxId_KeySelectObject);
  EXPECT_EQ("JUX.1.610.1.30", Run("SELECTION:JUX.1.610.1.30"));
  EXPECT_EQ("JUX.1.610.1.30", Entry("mosk_object"));
  EXPECT_EQ("true", Entry("mosk_showbranches"));
  // The first command is well formed but names an object that must not be selectable for this
  // user; the others are malformed in their keyword, their address or both. None may yield an
  // application or leave an object in the branch.
  for (const char* command :
       {"SELECTION:JUX.1.610.1.31", "SELECT:other", "SELECT", "SELEC:JUX.1"}) {
    SCOPED_TRACE(command);
    branch_ = JuxLib::CJuxRuntime::CreateDictionary();
    // A thread of its own, so that the user's login ends with it.
    std::thread([&] {
      // A failed assertion here returns only from the lambda, so the command is skipped while the
      // thread still ends and is joined.
      ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::Login(
                          knav_testing::PageModel::Object(knav_testing::PageModel::kUser)));
      EXPECT_EQ("", Run(command));
    }).join();
    // The thread has been joined, so its writes to the branch are complete when they are read
    // here.
    EXPECT_EQ("", Entry("mosk_object"));
  }
}

// An application call that comes with the client's event is taken only
// when the user may run that application.
TEST_F(DefaultActionTest, AnEventsApplicationNeedsItsRunRight) {
  struct Case {
    JuxLib::ObjectId application;
    const char* chosen;
  };
  // Both events have the same form and differ only in the application they name, so the user's
  // right to it is what separates the two results.
  const Case cases[] = {{FieldModel::kAnna, "JUX.1.610.1.30"}, {FieldModel::kSecret, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.application);
    branch_ = JuxLib::CJuxRuntime::CreateDictionary();
    // The event carries the application's address first and its arguments second. Combined with
    // the command UNKNOWN, which yields no application of its own, the one chosen can come only
    // from the event.
    const CJuxValue call[] = {FieldModel::Object(c.application).GetAddress(),
                              CJuxString::FromCStr("a=1")};
    std::thread([&] {
      ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::Login(
                          knav_testing::PageModel::Object(knav_testing::PageModel::kUser)));
      EXPECT_EQ(c.chosen, Run("UNKNOWN", JuxLib::CJuxValueArray::FromValues(call, 2)));
    }).join();
  }
}

TEST_F(DefaultActionTest, ContentCommandsNameTheirApplications) {
  // Nothing is assigned through Configure in this test: the three content commands take their
  // applications from fixed references, not from the object's class.
  EXPECT_EQ(knav_testing::ValueText(JuxRef_AppExportContent()->GetAddress()), Run("EXPORTCONTENT"));
  EXPECT_EQ("true", Entry("mosk_usecurrentwindow"));
  EXPECT_EQ(knav_testing::ValueText(JuxRef_AppEditContent()->GetAddress()), Run("EDITCONTENT"));
  EXPECT_EQ(knav_testing::ValueText(JuxRef_AppReadContent()->GetAddress()), Run("READCONTENT"));
}

TEST_F(DefaultActionTest, AContentCommandKeepsItsApplicationWhenItsBranchCannotBePrepared) {
  const std::pair<const char*, JuxLib::CJuxObjectCache*> commands[] = {
      {"EXPORTCONTENT", JuxRef_AppExportContent()},
      {"EDITCONTENT", JuxRef_AppEditContent()},
      {"READCONTENT", JuxRef_AppReadContent()},
  };
  // Makes the lookup of the value's path fail, the step without which PrepareContentBranch writes
  // no variables. The command must still succeed and keep its application.
  site->value_path_result = E_ACCESSDENIED;
  for (const auto& [command, application] : commands) {
    SCOPED_TRACE(command);
    // A new dictionary for each command, so a save name found below could only come from this one.
    branch_ = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(knav_testing::ValueText(application->GetAddress()), Run(command));
    EXPECT_EQ(S_OK, result_);
    EXPECT_EQ("", Entry("mosk_savename")) << "no content variables";
  }
}

// The content branch's variables and the client's content properties.
class ContentBranchTest : public DefaultActionTest {
 protected:
  ContentValueContext Content(CXMLBase& field) {
    return ContentValueContext(field, field, FieldModel::Object(FieldModel::kFile));
  }
  void Path(std::initializer_list<std::pair<JuxLib::ObjectId, std::int64_t>> steps) {
    // Definitions and indices are two parallel lists, in which position n of one belongs to
    // position n of the other, so both are replaced together.
    site->path_definitions = JuxLib::CJuxValueArray();
    site->path_indices = JuxLib::CJuxValueArray();
    for (const auto& [definition, index] : steps) {
      EXPECT_EQ(S_OK, site->path_definitions.Append(FieldModel::Object(definition)));
      EXPECT_EQ(S_OK, site->path_indices.Append(JuxLib::CJuxInteger::FromInt64(index)));
    }
  }
  std::string Reference(JuxLib::ObjectId definition) {
    std::string text = knav_testing::ValueText(FieldModel::Object(definition).GetReference(false));
    for (char& c : text) {
      // The expected content path has '_' in place of these characters, so a reference such as
      // "a.b:c" is compared as "a_b_c".
      if (c == '@' || c == '.' || c == ':') c = '_';
    }
    return text;
  }
};

TEST_F(ContentBranchTest, TheBranchGetsThePathOwnerAndSaveName) {
  auto field = Field(FieldModel::kFile);
  // Through a line of a multi-valued attribute, then restarting below an
  // object attribute.
  Path({{FieldModel::kTags, 2}, {FieldModel::kFile, 0}});
  EXPECT_EQ(S_OK, Content(*field.Get()).PrepareContentBranch(branch_));
  // Each step is written as its reference followed by the index in brackets, without a separator
  // between the steps.
  EXPECT_EQ(Reference(FieldModel::kTags) + "(2)" + Reference(FieldModel::kFile) + "(0)",
            Entry("mosk_contentpath"));
  EXPECT_EQ("JUX.1.610.1.30", Entry("mosk_object"));
  EXPECT_EQ("Anna Berg", Entry("mosk_savename"));
  Path({{FieldModel::kTags, 1}, {FieldModel::kAuthor, 0}, {FieldModel::kFile, 3}});
  EXPECT_EQ(S_OK, Content(*field.Get()).PrepareContentBranch(branch_));
  // The author attribute leads to another object, so the path starts over behind it: of the three
  // steps only the last remains, with its index 3.
  EXPECT_EQ(Reference(FieldModel::kFile) + "(3)", Entry("mosk_contentpath"));

  // The extension of the parent aggregate; no owner at all saves as
  // "unknown".
  site->offer_parent_value = true;
  CJuxAggregate parent = CJuxAggregate::Create(*JuxRef_ContentAggregate());
  ASSERT_EQ(S_OK, parent.SetAttributeValue(*JuxRef_contextension(), CJuxString::FromCStr("pdf")));
  // The extension comes from the aggregate around the content, and "pdf" is appended to the
  // object's name with a dot.
  site->parent_value = parent;
  EXPECT_EQ(S_OK, Content(*field.Get()).PrepareContentBranch(branch_));
  EXPECT_EQ("Anna Berg.pdf", Entry("mosk_savename"));
  site->current_object = CJuxValue();
  // Created only after the current object was blanked, so this field has no owner; the earlier one
  // was made while Anna was still current.
  auto ownerless = Field(FieldModel::kFile);
  EXPECT_EQ(S_OK, Content(*ownerless.Get()).PrepareContentBranch(branch_));
  EXPECT_EQ("unknown.pdf", Entry("mosk_savename"));

  site->value_path_result = E_ACCESSDENIED;
  // Emptied first, since the calls above have filled it; the count of 0 below then shows that the
  // failed call wrote nothing at all.
  branch_ = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(E_ACCESSDENIED, Content(*field.Get()).PrepareContentBranch(branch_));
  EXPECT_EQ(0u, branch_.GetEntryCount()) << "no path, no content variables";
}

TEST_F(ContentBranchTest, ASaveNameFromTheModelIsOneSafeFileName) {
  // The model's method overrides the name derived from the object. Its answer mixes parent
  // folders, separators and a control character, and the checks below demand that the entry keeps
  // neither the separator nor the control character.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetContentSaveName, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(),
                                CJuxString::FromCStr("../../etc/pass\x01wd"));
  });
  auto field = Field(FieldModel::kFile);
  Path({{FieldModel::kFile, 0}});
  EXPECT_EQ(S_OK, Content(*field.Get()).PrepareContentBranch(branch_));
  // The script is needed only while the branch is prepared; what follows reads the finished entry.
  JuxLib::ActionRegistry::Get().Reset();
  const std::string name = Entry("mosk_savename");
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(std::string::npos, name.find('/')) << name;
  EXPECT_NE("..", name);
  EXPECT_EQ(std::string::npos, name.find('\x01')) << name;
}

TEST_F(ContentBranchTest, AListRowNamesItsObject) {
  // The flag tells the content record that the field stands in a list, so the object is looked up
  // among the rows in the branch and not taken from the site.
  site->flags = ContentValueContext::kFlagListRow | 1;
  auto field = Field(FieldModel::kFile);
  const JuxLib::CJuxObject rows[] = {FieldModel::Object(FieldModel::kNameless),
                                     FieldModel::Object(FieldModel::kAnna)};
  ASSERT_EQ(S_OK,
            branch_.SetEntry("mosk_objectlist", JuxLib::CJuxValueArray::FromObjects(rows, 2)));
  const CJuxValue one[] = {JuxLib::CJuxInteger::FromInt64(0)};
  ASSERT_EQ(S_OK, branch_.SetEntry("sys_branchindex", JuxLib::CJuxValueArray::FromValues(one, 1)));
  EXPECT_EQ(S_OK, Content(*field.Get()).PrepareContentBranch(branch_));
  EXPECT_EQ("", Entry("mosk_object")) << "one index names no row";
  // The second index is the row and counts from 1: 2 picks rows[1], Anna. With a single index, as
  // above, there is no row number and no object is named.
  const CJuxValue two[] = {JuxLib::CJuxInteger::FromInt64(0), JuxLib::CJuxInteger::FromInt64(2)};
  ASSERT_EQ(S_OK, branch_.SetEntry("sys_branchindex", JuxLib::CJuxValueArray::FromValues(two, 2)));
  EXPECT_EQ(S_OK, Content(*field.Get()).PrepareContentBranch(branch_));
  EXPECT_EQ("JUX.1.610.1.30", Entry("mosk_object"));
  EXPECT_FALSE(Entry("mosk_targetidentification").empty());
}

// The paper's attachment, stored with the extension "pdf", addressed by
// the branch as the client reports it: the path down to the content.
class ContentPropertiesTest : public ContentBranchTest {
 protected:
  void SetUp() override {
    ContentBranchTest::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.SetEntry("stored attachment");
    CJuxAggregate stored = CJuxAggregate::Create(*JuxRef_ContentAggregate());
    // The extension "pdf" is the state each property case starts from and the one a refused change
    // must keep.
    ASSERT_EQ(S_OK, stored.SetAttributeValue(*JuxRef_contextension(), CJuxString::FromCStr("pdf")));
    b.Set(FieldModel::kPaper, FieldModel::kAttachment,
          JuxLib::CJuxValueArray::FromAggregates(&stored, 1));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    site->current_object = FieldModel::Object(FieldModel::kPaper);
    ASSERT_EQ(S_OK, branch_.SetEntryValue("sys_object", FieldModel::Object(FieldModel::kPaper)));
    // The path leads through the attachment to the content inside it. The aggregate that holds the
    // content is thus one step above its end, and that is where the reported properties belong.
    const CJuxAggregate steps[] = {Step(FieldModel::kAttachment), Step(JuxId_contcontent)};
    ASSERT_EQ(S_OK,
              branch_.SetEntry("sys_branchattr", JuxLib::CJuxValueArray::FromAggregates(steps, 2)));
    const CJuxValue indices[] = {
        JuxLib::CJuxInteger::FromInt64(0), JuxLib::CJuxInteger::FromInt64(0),
        JuxLib::CJuxInteger::FromInt64(0), JuxLib::CJuxInteger::FromInt64(0)};
    ASSERT_EQ(S_OK,
              branch_.SetEntry("sys_branchindex", JuxLib::CJuxValueArray::FromValues(indices, 4)));
  }

  // One step with one element, the same nesting BranchPath builds, but without setting it into a
  // branch.
  static CJuxAggregate Step(JuxLib::ObjectId definition) {
    CJuxAggregate element = CJuxAggregate::Create(*JuxRef_UIPathElement());
    EXPECT_EQ(S_OK,
              element.SetAttributeValue(*JuxRef_pathattribute(), FieldModel::Object(definition)));
    CJuxAggregate step = CJuxAggregate::Create(*JuxRef_UIPath());
    EXPECT_EQ(S_OK, step.SetAttribute(*JuxRef_pathelements(),
                                      JuxLib::CJuxValueArray::FromAggregates(&element, 1)));
    return step;
  }

  // The attachment as the control's transaction holds it.
  CJuxAggregate Attachment(CXMLBase& field) {
    return CJuxAggregate::FromValue(
        FieldModel::Object(FieldModel::kPaper)
            .GetAttribute(field.GetTransaction(), FieldModel::Object(FieldModel::kAttachment))
            .Scalar());
  }
};

TEST_F(ContentPropertiesTest, ReportedPropertiesReachTheContentsAggregate) {
  struct Case {
    const char* properties;
    HRESULT result;
    const char* extension;
    bool dated;
  };
  // A permitted extension replaces the stored one, while "exe" fails and leaves "pdf". A
  // modification date is stored together with the size -1, because the old size no longer holds.
  // An array is valid JSON but has no named properties, so it succeeds and changes nothing.
  const Case cases[] = {
      {"{\"extension\": \"pdf\"}", S_OK, "pdf", false},
      {"{\"extension\": \"txt\"}", S_OK, "txt", false},
      {"{\"lastmodified\": \"2024-03-05T14:07:09Z\"}", S_OK, "pdf", true},
      {"{\"extension\": \"exe\"}", JuxLib::GetErrorCode(JuxTools::kErrImportExtension), "pdf",
       false},
      {"[1, 2]", S_OK, "pdf", false},
  };
  // Any positive limit would do here: it is what makes ConfigureImports set the list of permitted
  // extensions, against which "exe" fails.
  ConfigureImports(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.properties);
    // Each case works in a new field with its own transaction. The change to "txt" in the second
    // case therefore does not reach the third, which expects "pdf" again.
    auto field = Field(FieldModel::kFile);
    EXPECT_EQ(c.result, Content(*field.Get()).SetContentProperties(branch_, c.properties));
    const CJuxAggregate attachment = Attachment(*field.Get());
    EXPECT_EQ(c.extension, knav_testing::ValueText(AggregateGetString_contextension(attachment)));
    EXPECT_EQ(c.dated, attachment.HasAttributeValue(*JuxRef_contdate()));
    const CJuxValue size = attachment.GetAttributeValue(*JuxRef_contsize(), 0);
    // Checks both directions: -1 with a date, and no such size without one.
    EXPECT_EQ(c.dated, JuxLib::HasValue(size) && size.ToInteger() == -1) << "the size unknown";
  }
  ConfigureImports(0);
}

// Broken JSON is told apart from a branch that names no object: the first is a failure, the second
// succeeds without doing anything.
TEST_F(ContentBranchTest, PropertiesThatAreNoJsonChangeNothing) {
  auto field = Field(FieldModel::kFile);
  EXPECT_EQ(E_FAIL, Content(*field.Get()).SetContentProperties(branch_, "{extension"));
  EXPECT_EQ(S_OK, Content(*field.Get()).SetContentProperties(branch_, "{\"extension\": \"pdf\"}"))
      << "no object on the branch: nothing to change";
  // The command's own answer is the branch expression's.
  EXPECT_EQ("", Run("SETCONTENTPROPERTIES:{extension"));
  EXPECT_EQ(S_OK, result_);
}

}  // namespace
