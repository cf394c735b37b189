// The object reference field over a real delegate (the generic field the
// site's container service makes): its arguments, the browse branch before
// the search branches, the tree selection's parameters, the quick-search
// context and the calls handed on.
#include "references/xmlobjnav.h"

#include "framework/testdata/goldenfile.h"
#include "references/controlarguments.h"
#include "values/testdata/fieldsite.h"
#include "values/xmlbase.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace xmlobjnav_test {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::FieldModel;

// The argument texts of the tests spell these ids as addresses: MakeId(615, 1) is "JUX.1.615.1.1"
// and MakeId(615, 3) is "JUX.1.615.1.3". Renumbering one means changing the Root= texts as well.
constexpr JuxLib::ObjectId kRoots = JuxLib::MakeId(615, 1);     // one root: anna
constexpr JuxLib::ObjectId kNoRoots = JuxLib::MakeId(615, 2);   // none
constexpr JuxLib::ObjectId kTwoRoots = JuxLib::MakeId(615, 3);  // anna and the paper
constexpr JuxLib::ObjectId kRootClass = JuxLib::MakeId(615, 4);
constexpr JuxLib::ObjectId kEnvironmentClass = JuxLib::MakeId(615, 5);
constexpr JuxLib::ObjectId kEnvironment = JuxLib::MakeId(615, 6);
constexpr JuxLib::ObjectId kUser = JuxLib::MakeId(615, 7);

// A field site whose container service makes generic fields as delegates.
class DelegateSite : public knav_testing::FieldSite, public IContainerService {
 public:
  // With offer_container off, the request falls through to FieldSite, so a test can site a control
  // where no delegate can be made.
  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    if (service == IContainerService::kIid && offer_container) {
      *ppv = static_cast<IContainerService*>(this);
      // The pointer handed out carries a reference of its own, which the caller releases.
      static_cast<IServiceProvider*>(this)->AddRef();
      return S_OK;
    }
    return FieldSite::QueryService(service, riid, ppv);
  }
  // Records what the control under test asked for, then builds a real CXMLBase, so the tests run
  // through a working delegate instead of a mock. Detach passes the one reference on to the
  // caller.
  HRESULT CreateCustomControl(IUnknown** control, std::uintptr_t, const CJuxObject& attribute,
                              const CJuxObject& definition, const CJuxValue& parameters) override {
    ++made;
    made_definition = definition;
    made_parameters = parameters;
    ComPtr<ComObject<CXMLBase>> field = ComObject<CXMLBase>::Create();
    const CJuxValue bound = attribute;
    EXPECT_EQ(S_OK, field->BindAttribute(&bound, "field", 0));
    EXPECT_EQ(S_OK, field->SetSite(static_cast<IServiceProvider*>(this)));
    // The field gets its own copy of the dictionary, so what it does to its options does not show
    // up in made_parameters, which the tests inspect. The parameters are replaced after siting and
    // therefore have to be marked as changed.
    field->control_parameters = JuxLib::CJuxDictionary::FromValue(parameters).Copy();
    field->MarkParametersChanged();
    *control = static_cast<IControl*>(field.Detach());
    return S_OK;
  }
  bool offer_container = true;
  // Counts the delegates made by this site, which lets a test tell a delegate made at once from
  // one made later.
  int made = 0;
  CJuxValue made_definition;
  CJuxValue made_parameters;
};

class ObjNavTest : public knav_testing::BasicFieldTest<DelegateSite> {
 protected:
  void SetUp() override {
    BasicFieldTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the model is extended.
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("objnav");
    b.Class(kRootClass, "RootHolder", {Meta::kComponentObject}, {JuxId_valuesexpression});
    b.Object(kRoots, kRootClass, "oneroot");
    b.Object(kNoRoots, kRootClass, "noroots");
    b.Object(kTwoRoots, kRootClass, "tworoots");
    b.Class(kEnvironmentClass, "NavEnvironment", {Meta::kUserEnvironment},
            {JuxId_extsearchbranches});
    b.Object(kEnvironment, kEnvironmentClass, "navenvironment");
    b.User(kUser, "navuser", {}, kEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The values go into a second builder, run only after the classes and objects they belong to
    // have been committed.
    JuxLib::ModelBuilder v;
    v.SetEntry("objnavvalues");
    // Roots are stored as expression text, not as references: a single address, "NULL" for no root
    // at all, or a bracketed list. JUX.1.610.1.30 is anna and JUX.1.610.1.44 is the paper.
    v.Set(kRoots, JuxId_valuesexpression, CJuxString::FromCStr("JUX.1.610.1.30"));
    v.Set(kNoRoots, JuxId_valuesexpression, CJuxString::FromCStr("NULL"));
    v.Set(kTwoRoots, JuxId_valuesexpression,
          CJuxString::FromCStr("[JUX.1.610.1.30, JUX.1.610.1.44]"));
    ASSERT_TRUE(v.Commit()) << v.GetError();
    site->current_object = FieldModel::Object(FieldModel::kPaper);
  }

  // Binding comes before siting because SetSite already makes the delegate, and the parameters
  // handed to it come from the bound arguments. A test that expects SetSite to fail cannot use
  // this helper, as it expects S_OK.
  ComPtr<ComObject<CXMLObjNav>> Nav(const char* arguments) {
    ComPtr<ComObject<CXMLObjNav>> control = ComObject<CXMLObjNav>::Create();
    control->control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
    const CJuxValue attribute = FieldModel::Object(FieldModel::kAuthor);
    EXPECT_EQ(S_OK, control->BindAttribute(&attribute, arguments, 0));
    EXPECT_EQ(S_OK, control->SetSite(site->GetUnknown()));
    return control;
  }
  // The verbs of the branches written, in order, with "/" for each close.
  static std::string Verbs(const std::string& xml) {
    std::string verbs;
    for (std::size_t at = xml.find("<branch"); at != std::string::npos;
         at = xml.find("<branch", at + 1)) {
      // The text arg3=" is six characters long, so the verb starts at verb + 6 and runs to the
      // next quote. For arg3="DO_SEARCH" that cuts out the nine characters of DO_SEARCH.
      const std::size_t verb = xml.find("arg3=\"", at);
      verbs += xml.substr(verb + 6, xml.find('"', verb + 6) - verb - 6) + " ";
    }
    return verbs;
  }
  // Writes one branch with placeholder texts inside an option list of its own. Whatever else
  // appears in the output was added by the control.
  void Branch(CXMLObjNav& nav, const char* verb) {
    ASSERT_EQ(S_OK, site->output->WriteOptionList());
    const CJuxValue blank;
    EXPECT_EQ(S_OK, nav.WriteBranch(0, nullptr, "1", "2", verb, nullptr, "d", "", "i", 0, &blank,
                                    nullptr, nullptr));
    EXPECT_EQ(S_OK, nav.EndBranch(0, 0, 0));
    ASSERT_EQ(S_OK, CmGen::CloseSchemaElement(*site->output.Get()));
  }
};

TEST_F(ObjNavTest, ArgumentsParseIntoNamesAndUnquotedValues) {
  ControlArguments arguments;
  // The name ends at the first "=", so QSExpr keeps "x=1" as its value. Quotes hold a value with a
  // blank together and are dropped, and a bare name such as Flag is present with an empty text.
  ASSERT_EQ(S_OK, ParseControlArguments("Root=JUX.1 Lists=\"a b\" QSExpr=x=1 Flag", arguments));
  ASSERT_EQ(4u, arguments.entries.size());
  EXPECT_EQ("a b", *arguments.Find("Lists"));
  EXPECT_EQ("x=1", *arguments.Find("QSExpr"));
  EXPECT_EQ("", *arguments.Find("Flag"));
  // Names are matched with their case: "root" does not find Root.
  EXPECT_EQ(nullptr, arguments.Find("root"));
  // An unclosed quote refuses the whole text and also empties the four entries left from the call
  // before.
  EXPECT_EQ(E_INVALIDARG, ParseControlArguments("Root=\"JUX.1.615.1.1", arguments));
  EXPECT_TRUE(arguments.entries.empty());
}

TEST_F(ObjNavTest, TheDelegateIsMadeWithTheHandedOnParameters) {
  auto nav = Nav("Root=JUX.1.615.1.1 Change=5010");
  EXPECT_EQ(1, site->made);
  EXPECT_TRUE(CJuxObject::FromValue(site->made_definition) == *JuxRef_ControlAggregateValue());
  const auto parameters = JuxLib::CJuxDictionary::FromValue(site->made_parameters);
  // ExtSearch is on although the arguments do not name it, while ShowIcon, also not given, is left
  // out instead of being passed on blank.
  EXPECT_TRUE(parameters.GetEntryValue("ExtSearch").ToBoolean());
  EXPECT_EQ("5010", knav_testing::ValueText(parameters.GetEntryValue("Change")));
  EXPECT_FALSE(parameters.HasEntry("ShowIcon"));
  std::uint32_t layout = 0;
  EXPECT_EQ(S_OK, nav->GetLayout(&layout));
  EXPECT_EQ(4u, layout);

  site->offer_container = false;
  // Built by hand because Nav expects siting to succeed. The failed SetSite must still leave the
  // control usable: the later ViewValue finds the container through the same site.
  auto lone = ComObject<CXMLObjNav>::Create();
  const CJuxValue author = FieldModel::Object(FieldModel::kAuthor);
  EXPECT_EQ(S_OK, lone->BindAttribute(&author, "", 0));
  EXPECT_EQ(E_NOINTERFACE, lone->SetSite(site->GetUnknown()));
  // Sited where no delegate can be made, the control makes it when a view
  // asks.
  site->offer_container = true;
  const CJuxValue anna = FieldModel::Object(FieldModel::kAnna);
  EXPECT_EQ(S_OK, lone->ViewValue(&anna));
  // One delegate from Nav and one made on demand by the view.
  EXPECT_EQ(2, site->made);
  EXPECT_NE(std::string::npos, Written().find("Anna Berg"));
  // Taking the site away answers E_NOINTERFACE too, even though a delegate exists by now.
  EXPECT_EQ(E_NOINTERFACE, lone->SetSite(nullptr));
}

TEST_F(ObjNavTest, BrowseBranchPrecedesSearchBranchesWhileRootsExist) {
  struct Case {
    const char* arguments;
    bool extended_search;
    const char* verb;
    const char* written;
  };
  // The browse branch needs a root and a suitable verb. Search verbs get it with extended search
  // on, but DO_CREATE gets it only with extended search off. No Root and a Root evaluating to
  // nothing both leave the branch alone.
  const Case cases[] = {
      {"", true, "DO_SEARCH", "DO_SEARCH "},
      {"Root=JUX.1.615.1.2", true, "DO_SEARCH", "DO_SEARCH "},
      {"Root=JUX.1.615.1.1", true, "DO_SEARCH", "DO_BROWSE DO_SEARCH "},
      {"Root=JUX.1.615.1.1", true, "DO_SEARCH_QUERY", "DO_BROWSE DO_SEARCH_QUERY "},
      {"Root=JUX.1.615.1.1", true, "DO_CREATE", "DO_CREATE "},
      {"Root=JUX.1.615.1.1", false, "DO_CREATE", "DO_BROWSE DO_CREATE "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arguments) + " " + c.verb);
    auto nav = Nav(c.arguments);
    Option(*nav.Get(), "ExtSearch", CJuxBoolean::FromBool(c.extended_search));
    Branch(*nav.Get(), c.verb);
    const std::string xml = Written();
    EXPECT_EQ(c.written, Verbs(xml)) << xml;
  }
  auto nav = Nav("Root=JUX.1.615.1.1");
  Branch(*nav.Get(), "DO_SEARCH");
  const std::string xml = Written();
  // Branch passes neither this number nor this image, so both texts can only come from the
  // inserted browse branch.
  EXPECT_NE(std::string::npos, xml.find("arg1=\"5002\""));
  EXPECT_NE(std::string::npos, xml.find("img=\"JUX.1.1.1.16233\""));
}

// The field with its browse branch before the search branch, as the page
// holds it.
TEST_F(ObjNavTest, TheFieldWithItsBrowseBranchAsXmlAndJson) {
  auto nav = Nav("Root=JUX.1.615.1.3 Lists=OVTDEMO:items");
  const CJuxValue anna = FieldModel::Object(FieldModel::kAnna);
  // The same content is written once for each format, so the two golden files describe one field.
  // An ASSERT in here leaves only the lambda, not the test.
  const auto write = [&] {
    ASSERT_EQ(S_OK, site->output->WriteOptionList());
    EXPECT_EQ(S_OK, nav->EditValue(&anna, nullptr));
    const CJuxValue blank;
    EXPECT_EQ(S_OK, nav->WriteBranch(0, nullptr, "5002", "0_0", "DO_SEARCH", nullptr, "Search", "",
                                     "JUX.1.1.1.16750", 0, &blank, nullptr, nullptr));
    EXPECT_EQ(S_OK, nav->EndBranch(0, 0, 0));
    ASSERT_EQ(S_OK, CmGen::CloseSchemaElement(*site->output.Get()));
  };
  write();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "objnav.xml", site->Xml());
  write();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "objnav.json", site->Json());
}

TEST_F(ObjNavTest, SearchBranchesSwitchedOffKeepTheBranchAndItsEnd) {
  auto nav = Nav("Root=JUX.1.615.1.1");
  // The login as kUser happens on a separate thread. It is joined before the test returns, which
  // keeps the locals captured by reference alive.
  std::thread([&] {
    ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::Login(FieldModel::Object(kUser)));
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    // The switch is set in this transaction and not committed, so the site has to offer the same
    // transaction for the control to see the changed environment.
    site->request_transaction = transaction;
    ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::GetCurrentUserEnvironment().SetAttributeValue(
                        transaction, *JuxRef_extsearchbranches(), CJuxBoolean::FromBool(false)));
    Branch(*nav.Get(), "DO_SEARCH");
    // The kept branch's end is not handed on: the option list closes.
    const std::string xml = Written();
    EXPECT_EQ("DO_BROWSE ", Verbs(xml));
    EXPECT_NE(std::string::npos, xml.find("modkeys=\"0\"/></OptionList>"));
    // Lets go of the site's hold on the transaction before the thread ends.
    site->request_transaction.reset();
  }).join();
}

TEST_F(ObjNavTest, BrowseAnswersTheTreeSelectionWithItsParameters) {
  auto nav = Nav("Root=JUX.1.615.1.1 Lists=juxobj.items");
  Option(*nav.Get(), "IgnoreCompoundFlag", CJuxString::FromCStr("1"));
  JuxLib::CJuxDictionary request = knav_testing::CommandRequest("DO_BROWSE");
  CJuxValue command;
  CJuxValue application;
  // DoDefault answers in two places: the application to start comes back as a value, and its
  // parameters are added to the request that was passed in.
  EXPECT_EQ(S_OK, nav->DoDefault(&request, &command, &application));
  EXPECT_EQ(CJuxObject::FromValue(application).GetID(),
            JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_WebApplication(),
                                                    "OVTMOSK@1.1001:SelectObjectTreeApp", true)
                .GetID());
  // The tree opens on the root, anna, while the object being edited, the paper, travels separately
  // as targetobj.
  EXPECT_TRUE(CJuxObject::FromValue(request.GetEntryValue("sys_object")) ==
              FieldModel::Object(FieldModel::kAnna));
  EXPECT_EQ(1u, request.GetEntryValueCount("rootobjects"));
  EXPECT_EQ("juxobj.items", knav_testing::ValueText(request.GetEntryValue("listexpr")));
  EXPECT_TRUE(CJuxObject::FromValue(request.GetEntryValue("targetattr")) ==
              FieldModel::Object(FieldModel::kAuthor));
  EXPECT_TRUE(CJuxObject::FromValue(request.GetEntryValue("targetobj")) ==
              FieldModel::Object(FieldModel::kPaper));
  EXPECT_FALSE(request.GetEntryValue("searchmode").ToBoolean());
  EXPECT_TRUE(request.GetEntryValue("displayallobjects").ToBoolean());

  // No roots: S_OK and nothing changed.
  auto rootless = Nav("Lists=x");
  JuxLib::CJuxDictionary untouched = knav_testing::CommandRequest("DO_BROWSE");
  CJuxValue none;
  EXPECT_EQ(S_OK, rootless->DoDefault(&untouched, &command, &none));
  // The one entry is what CommandRequest put there itself.
  EXPECT_EQ(1u, untouched.GetEntryCount());
  EXPECT_FALSE(JuxLib::HasValue(none));
}

TEST_F(ObjNavTest, QuickSearchContextNamesRootsListsAndTheObject) {
  struct Case {
    const char* arguments;
    bool created;
    const char* context;
  };
  // The roots are listed by address, so two roots give two r elements, and qsexpr appears only
  // when the argument is given. A stored object is named in o, but one created in the running
  // transaction is named by its class in oc.
  const Case cases[] = {
      {"", false, "<QSobjnav><rs></rs><lx></lx><o>JUX.1.610.1.44</o></QSobjnav>"},
      {"Root=JUX.1.615.1.3 Lists=juxobj.items QSExpr=a<b&c", false,
       "<QSobjnav><rs><r>JUX.1.610.1.30</r><r>JUX.1.610.1.44</r></rs><lx>juxobj.items</lx>"
       "<qsexpr>a<b&c</qsexpr><o>JUX.1.610.1.44</o></QSobjnav>"},
      {"Root=JUX.1.615.1.1 Lists=", true,
       "<QSobjnav><rs><r>JUX.1.610.1.30</r></rs><lx></lx><oc>JUX.1.610.1.43</oc></QSobjnav>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    site->request_transaction = transaction;
    // A created object belongs to this round's transaction, so both are put on the site together,
    // before the control is made.
    site->current_object =
        c.created ? transaction.CreateObject(FieldModel::Object(FieldModel::kPaperClass))
                  : FieldModel::Object(FieldModel::kPaper);
    auto nav = Nav(c.arguments);
    HRESULT status = E_FAIL;
    WytGuiBase::AnsiStr text;
    nav->BuildQuickSearchContext(&status, &text);
    EXPECT_EQ(S_OK, status);
    std::string expected = c.context;
    // The class address is taken from the model here, so the created case is compared with this
    // text.
    if (c.created) {
      expected =
          "<QSobjnav><rs><r>JUX.1.610.1.30</r></rs><lx></lx><oc>" +
          JuxLib::CJuxString::ToString(FieldModel::Object(FieldModel::kPaperClass).GetAddress()) +
          "</oc></QSobjnav>";
    }
    EXPECT_EQ(expected, text.GetChars());
  }
  site->request_transaction.reset();
}

TEST_F(ObjNavTest, EditPublishesTheContextOnlyWhileTheDelegateWrites) {
  JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  site->request_transaction = transaction;
  auto nav = Nav("Root=JUX.1.615.1.1");
  const CJuxValue anna = FieldModel::Object(FieldModel::kAnna);
  EXPECT_EQ(S_OK, nav->EditValue(&anna, nullptr));
  EXPECT_NE(std::string::npos, Written().find("Anna Berg"));
  // EditValue has returned by now, and the variable that carries the context must be gone again. A
  // leftover would still be visible to whatever uses the transaction next.
  EXPECT_FALSE(transaction.HasVariableValue(*JuxRef_TxVarEngine(), 3, *JuxRef_String()));
  EXPECT_EQ(S_OK, nav->ViewValue(&anna));
  EXPECT_NE(std::string::npos, Written().find("Anna Berg"));
  CJuxValue value;
  const std::string address = knav_testing::PageModel::Address(FieldModel::kAnna);
  // The way back: the address that the page posts becomes the object again.
  EXPECT_EQ(S_OK, nav->ReadValue(address.c_str(), &value, nullptr, nullptr));
  EXPECT_TRUE(CJuxObject::FromValue(value) == FieldModel::Object(FieldModel::kAnna));
  site->request_transaction.reset();
}

// A search field of objects files what its delegate makes of the posted
// object: a condition naming that object.
TEST_F(ObjNavTest, ASearchReadsItsConditionThroughTheDelegate) {
  auto nav = Nav("Root=JUX.1.615.1.1");
  const std::string address = knav_testing::PageModel::Address(FieldModel::kAnna);
  site->posted = {{"1", "1"}, {"2", address}};
  WytGuiBase::AnsiStr query;
  // The last argument picks the posted entry "2", which holds anna's address.
  EXPECT_EQ(S_OK, nav->ReadQuery("", "", &query, "2"));
  EXPECT_NE(std::string::npos, std::string(query.GetChars()).find(address)) << query.GetChars();
}

// Arguments the model got wrong are reported and change nothing.
TEST_F(ObjNavTest, BadArgumentsAreRefusedAndKeepWhatWasBound) {
  auto nav = Nav("Root=JUX.1.615.1.1");
  const CJuxValue attribute = FieldModel::Object(FieldModel::kAuthor);
  // An unclosed quote, an incomplete address, and an address for which SetUp makes no object.
  for (const char* arguments : {"Root=\"JUX.1.615.1.2", "Root=JUX.", "QueryRoot=JUX.1.615.1.99"}) {
    SCOPED_TRACE(arguments);
    EXPECT_TRUE(FAILED(nav->BindAttribute(&attribute, arguments, 0)));
    HRESULT status = E_FAIL;
    CJuxValueArray roots;
    nav->EvaluateRoots(&status, &roots);
    // Still one root, anna, from the first binding. Had the first text taken effect, its root
    // object would have given none.
    EXPECT_EQ(1u, roots.GetCount());
  }
}

}  // namespace xmlobjnav_test
