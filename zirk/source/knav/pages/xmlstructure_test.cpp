// The structure control on a recording site whose container service hands
// out a test tree: the options the tree is made with, and the forwarding of
// value view, default action and request.
#include "pages/xmlstructure.h"

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/runtime.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::RecordingSite;

const std::string kProlog = R"(<?xml version = "1.0" encoding = "utf-8"?>)";
constexpr JuxLib::ObjectId kAttribute = JuxLib::MakeId(500, 9401);
constexpr JuxLib::ObjectId kAction = JuxLib::MakeId(500, 9402);

std::vector<std::string> KeysOf(const CJuxDictionary& dictionary) {
  std::vector<std::string> keys;
  for (std::uint32_t i = 0; i < dictionary.GetEntryCount(); ++i) {
    keys.emplace_back(dictionary.GetEntryKey(i).GetChars());
  }
  return keys;
}

// The tree double: writes a RawText "tree" on the site's element stack when
// asked to view, records what the other operations see, answers as told.
class FakeTree : public ComObjectRoot,
                 public IControl,
                 public IViewValue,
                 public IDoDefault,
                 public IControlRequest {
 public:
  using Interfaces = ComInterfaces<IControl, IViewValue, IDoDefault, IControlRequest>;

  CmGen::OVTZIRK_1_1001_RawText writer;
  HRESULT answer = S_OK;  // of every operation
  std::vector<std::string> default_keys;
  int requests = 0;

  HRESULT SetSite(IUnknown*) override { return S_OK; }
  HRESULT GetSite(REFIID, void** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  HRESULT BindAttribute(const CJuxValue*, const char*, std::uint64_t) override { return S_OK; }
  HRESULT InitializeEx(const CJuxValue*, const CJuxValue*, const char*, const char*,
                       const CJuxDictionary*, std::uint64_t) override {
    return S_OK;
  }
  HRESULT ShortenSchemaNames(WytGuiBase::AnsiStr*) override { return S_OK; }
  HRESULT GetDisplayValue(const CJuxValue*, CJuxValue*) override { return E_NOTIMPL; }

  HRESULT ViewValue(const CJuxValue*) override {
    const ElementValue text = ElementValue::Text("tree");
    EXPECT_EQ(S_OK,
              writer.WriteElement(CmGen::OVTZIRK_1_1001_RawText::Element::kRawText, &text, {}));
    EXPECT_EQ(S_OK, CmGen::CloseSchemaElement(writer));
    return answer;
  }
  HRESULT DoDefault(const CJuxDictionary* request, CJuxValue*, CJuxValue*) override {
    default_keys = KeysOf(*request);
    return answer;
  }
  HRESULT HandleRequest(const CJuxDictionary*, const CJuxValue*, std::uint8_t*) override {
    ++requests;
    return answer;
  }
};

// The recording site with a container service that records what it is
// handed and makes the test tree (or fails to, when `create` is false).
class TreeSite : public RecordingSite, public IContainerService {
 public:
  ComPtr<ComObject<FakeTree>> tree = ComObject<FakeTree>::Create();
  bool create = true;
  std::vector<std::string> definitions;
  std::vector<std::string> attributes;
  CJuxValue parameters;

  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    if (service != IContainerService::kIid) return RecordingSite::QueryService(service, riid, ppv);
    *ppv = static_cast<IContainerService*>(this);
    static_cast<IServiceProvider*>(this)->AddRef();
    return S_OK;
  }
  HRESULT CreateCustomControl(IUnknown** control, std::uintptr_t,
                              const JuxLib::CJuxObject& attribute,
                              const JuxLib::CJuxObject& definition,
                              const CJuxValue& given) override {
    *control = nullptr;
    definitions.emplace_back(definition.GetAddress().GetChars());
    attributes.emplace_back(attribute.GetAddress().GetChars());
    parameters = given;
    if (!create) return E_FAIL;
    *control = static_cast<IControl*>(tree.Get());
    (*control)->AddRef();
    return S_OK;
  }
};

class StructureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::ModelBuilder b;
    b.Attribute(kAttribute, "structureparts", JuxLib::Meta::kObjectAttribute, JuxId_ObjectRef);
    b.Object(kAction, JuxLib::Meta::kComponentObject, "treeaction");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    site_->tree->writer.Bind(site_->output.Get(), site_->output.Get());
  }

  // A structure with the given options, sited on `on` (the tree site by
  // default); `sited` is what SetSite answered.
  ComPtr<ComObject<CXMLStructure>> Make(std::vector<std::pair<const char*, CJuxValue>> options = {},
                                        IUnknown* on = nullptr, HRESULT* sited = nullptr) {
    auto control = ComObject<CXMLStructure>::Create();
    CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : options)
      EXPECT_EQ(S_OK, parameters.SetEntryValue(name, value));
    const CJuxValue definition = JuxLib::Store::Get().MakeObject(kAttribute);
    EXPECT_EQ(
        control->InitializeEx(&definition, nullptr, "RIDUZI.XMLStructure", "", &parameters, 0),
        S_OK);
    const HRESULT hr = control->SetSite(on != nullptr ? on : site_->GetUnknown());
    if (sited != nullptr) *sited = hr;
    return control;
  }

  static CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

  ComPtr<ComObject<TreeSite>> site_ = ComObject<TreeSite>::Create();
};

TEST_F(StructureTest, TheTreeGetsThePresentOptionsAndIsCtlStructure) {
  const CJuxValue action = JuxLib::Store::Get().MakeObject(kAction);
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, CJuxValue>> options;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"none", {}, {"IsCTLStructure"}},
      {"only Action", {{"Action", action}}, {"Action", "IsCTLStructure"}},
      {"an option that is no object is left out",
       {{"Action", Text("not an object")}},
       {"IsCTLStructure"}},
      {"all, in the tree's order",
       {{"UpdateCallInterval", JuxLib::CJuxInteger::FromInt64(30)},
        {"HasUpdateCall", Text("true")},
        {"OpenAll", JuxLib::CJuxBoolean::FromBool(1)},
        {"HideRoot", JuxLib::CJuxBoolean::FromBool(0)},
        {"NodeAction", action},
        {"Action", action}},
       {"Action", "NodeAction", "HideRoot", "OpenAll", "HasUpdateCall", "UpdateCallInterval",
        "IsCTLStructure"}},
  };
  for (const Case& c : cases) {
    site_->definitions.clear();
    HRESULT sited = E_FAIL;
    Make(c.options, nullptr, &sited);
    EXPECT_EQ(sited, S_OK) << c.what;
    ASSERT_EQ(site_->definitions.size(), 1u) << c.what;
    EXPECT_EQ(site_->definitions[0], "JUX.1.1.1.9034") << c.what;
    EXPECT_EQ(site_->attributes.back(), "JUX.1.500.1.9401") << c.what;
    const auto parameters = CJuxDictionary::FromValue(site_->parameters);
    EXPECT_EQ(KeysOf(parameters), c.keys) << c.what;
    const CJuxValue marked = parameters.GetEntry("IsCTLStructure");
    EXPECT_EQ(marked.GetValueCount(), 1u) << c.what << ": a one-element list";
    EXPECT_EQ(marked.Scalar().GetTag(), JuxLib::JuxTag::kBoolean) << c.what;
    EXPECT_TRUE(marked.ToBoolean()) << c.what;
  }
  // The last case's values: the text "true" is handed on as a boolean.
  const auto parameters = CJuxDictionary::FromValue(site_->parameters);
  EXPECT_EQ(parameters.GetEntry("HasUpdateCall").Scalar().GetTag(), JuxLib::JuxTag::kBoolean);
  EXPECT_TRUE(parameters.GetEntry("HasUpdateCall").ToBoolean());
  EXPECT_EQ(parameters.GetEntry("UpdateCallInterval").ToInteger(), 30);
  EXPECT_TRUE(parameters.GetEntry("NodeAction").Scalar() == action);
}

TEST_F(StructureTest, TheStructureElementWrapsTheTreeWhateverTheTreeAnswers) {
  const CJuxValue value = Text("root");
  for (HRESULT answer : {S_OK, E_FAIL}) {
    site_->tree->answer = answer;
    auto control = Make();
    EXPECT_EQ(control->ViewValue(&value), S_OK);
    EXPECT_EQ(site_->Xml(), kProlog + "<Structure><RawText>tree</RawText></Structure>");
  }
}

TEST_F(StructureTest, DefaultActionsDropTheBranchEntriesBeforeTheTreeSeesThem) {
  CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
  for (const char* key : {"sys_branchattr", "sys_branchindex", "sys_object"}) {
    EXPECT_EQ(S_OK, request.SetEntryValue(key, Text("x")));
  }
  site_->tree->answer = E_FAIL;
  auto control = Make();
  CJuxValue command;
  CJuxValue object;
  EXPECT_EQ(control->DoDefault(&request, &command, &object), S_OK) << "the tree's failure stays";
  EXPECT_EQ(site_->tree->default_keys, std::vector<std::string>{"sys_object"});
  EXPECT_EQ(KeysOf(request), std::vector<std::string>{"sys_object"});
}

TEST_F(StructureTest, RequestsAnswerWithTheTreesResult) {
  auto control = Make();
  CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
  site_->tree->answer = E_ACCESSDENIED;
  EXPECT_EQ(control->HandleRequest(&request, nullptr, nullptr), E_ACCESSDENIED);
  site_->tree->answer = S_FALSE;
  EXPECT_EQ(control->HandleRequest(&request, nullptr, nullptr), S_FALSE);
  EXPECT_EQ(site_->tree->requests, 2);
}

TEST_F(StructureTest, WithoutATreeTheStructureIsEmptyAndAnswersOk) {
  site_->create = false;
  HRESULT sited = E_FAIL;
  auto failed = Make({}, nullptr, &sited);
  EXPECT_EQ(sited, S_OK) << "a failed creation is silent";

  auto bare = ComObject<RecordingSite>::Create();
  auto unserved = Make({}, bare->GetUnknown(), &sited);
  EXPECT_EQ(sited, E_NOINTERFACE);

  const CJuxValue value = Text("root");
  CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxValue command;
  CJuxValue object;
  EXPECT_EQ(failed->ViewValue(&value), S_OK);
  EXPECT_EQ(site_->Xml(), kProlog + "<Structure/>");
  EXPECT_EQ(unserved->ViewValue(&value), S_OK);
  EXPECT_EQ(bare->Xml(), kProlog + "<Structure/>");
  for (auto* control : {failed.Get(), unserved.Get()}) {
    EXPECT_EQ(control->DoDefault(&request, &command, &object), S_OK);
    EXPECT_EQ(control->HandleRequest(&request, nullptr, nullptr), S_OK);
  }
  EXPECT_EQ(site_->tree->requests, 0);
}

}  // namespace
