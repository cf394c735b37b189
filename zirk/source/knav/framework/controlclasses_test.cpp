// The class table of the controls library: the built library registered in
// a test registry file and its 42 classes created by class id, as the
// engine creates them; and the members each class starts with.
#include "com/bstr.h"
#include "com/cocreate.h"
#include "com/registry.h"
#include "controltable.h"
#include "h/testdata/testlibrary.h"
#include "wytxml/xmlnodelist.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using DllGetClassObjectEntry = HRESULT (*)(REFCLSID, REFIID, void**);
using DllServerEntry = HRESULT (*)();

// The registry of this process: one file per process, named before the
// first COM use.
const std::string& RegistryPath() {
  static const std::string kPath = [] {
    std::string file = (std::filesystem::path(testing::TempDir()) /
                        ("knav-registry-" + std::to_string(::getpid()) + ".json"))
                           .string();
    std::filesystem::remove(file);
    ::setenv("OVT_REGISTRY", file.c_str(), 1);
    return file;
  }();
  return kPath;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

class ControlClassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryPath();
    ASSERT_TRUE(library_.Loaded());
    ASSERT_EQ(library_.Entry<DllServerEntry>("DllRegisterServer")(), S_OK);
  }

  template <class I>
  static HRESULT Query(IUnknown* object) {
    ComPtr<I> answer;
    const HRESULT hr = object->QueryInterface(I::kIid, answer.PutVoid());
    EXPECT_EQ(answer.Get() == nullptr, FAILED(hr));
    return hr;
  }

  TestLibrary library_{TestLibrary::InBuild("libovtknav.so")};
};

// The classes that do not answer ILayout, and those that do not answer
// ITemplateBranch.
const std::set<std::string> kWithoutLayout = {"XPortal",  "StackDashboard", "Page",     "FlatView",
                                              "BaseList", "Research",       "Progress", "Inplace"};
const std::set<std::string> kWithoutBranch = {
    "Task",    "Menubar",  "DateTime", "AttrPath",  "Research",  "Password",
    "RawText", "Phone",    "TimeSpan", "ViewCont",  "TimeStamp", "StrList",
    "XMLAttr", "Progress", "Static",   "ThumbList", "Rating",    "jQuery"};

std::string NameOf(const ComClassEntry& entry) {
  return std::string(entry.prog_id).substr(std::string("RIDUZI.XML").size());
}

TEST_F(ControlClassesTest, EveryClassIsCreatedByClassIdAndAnswersItsInterfaces) {
  ASSERT_EQ(std::size(kControlClasses), 42u);
  for (const ComClassEntry& entry : kControlClasses) {
    const std::string name = NameOf(entry);
    SCOPED_TRACE(name);
    CLSID clsid = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(Utf8ToUtf16(entry.prog_id).c_str(), &clsid), S_OK);
    EXPECT_EQ(clsid, entry.clsid);

    ComPtr<IControl> control;
    ASSERT_EQ(CoCreateInstance(entry.clsid, nullptr, CLSCTX_INPROC_SERVER, IControl::kIid,
                               control.PutVoid()),
              S_OK);
    ComPtr<IUnknown> identity;
    ASSERT_EQ(control->QueryInterface(IID_IUnknown, identity.PutVoid()), S_OK);
    EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(control.Get()));
    EXPECT_EQ(Query<IObjectWithSite>(control.Get()), S_OK);
    EXPECT_EQ(Query<IPageElement>(control.Get()), S_OK);
    EXPECT_EQ(Query<ILayout>(control.Get()), kWithoutLayout.count(name) ? E_NOINTERFACE : S_OK);
    EXPECT_EQ(Query<ITemplateBranch>(control.Get()),
              kWithoutBranch.count(name) ? E_NOINTERFACE : S_OK);
    EXPECT_EQ(Query<ITemplate>(control.Get()), name == "RawText" ? S_OK : E_NOINTERFACE);
    EXPECT_EQ(Query<IServiceProvider>(control.Get()), name == "ObjNav" ? S_OK : E_NOINTERFACE);
    EXPECT_EQ(Query<IViewValueReadOnly>(control.Get()), E_NOINTERFACE);

    ComPtr<ILayout> layout;
    const HRESULT created = CoCreateInstance(entry.clsid, nullptr, CLSCTX_INPROC_SERVER,
                                             ILayout::kIid, layout.PutVoid());
    EXPECT_EQ(created, kWithoutLayout.count(name) ? E_NOINTERFACE : S_OK);
  }
}

TEST_F(ControlClassesTest, ClassObjectsAreMadeOnceAndRefuseAggregationAndUnknownClasses) {
  auto get_class_object = library_.Entry<DllGetClassObjectEntry>("DllGetClassObject");
  ComPtr<IClassFactory> first;
  ComPtr<IClassFactory> second;
  ASSERT_EQ(get_class_object(CXMLPage::kClsid, IClassFactory::kIid, first.PutVoid()), S_OK);
  ASSERT_EQ(get_class_object(CXMLPage::kClsid, IClassFactory::kIid, second.PutVoid()), S_OK);
  EXPECT_EQ(first.Get(), second.Get());

  void* out = &out;
  EXPECT_EQ(get_class_object(IControl::kIid, IClassFactory::kIid, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, nullptr);

  ComPtr<IControl> outer;
  ASSERT_EQ(first->CreateInstance(nullptr, IControl::kIid, outer.PutVoid()), S_OK);
  out = &out;
  EXPECT_EQ(first->CreateInstance(outer.Get(), IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(library_.Entry<DllServerEntry>("DllCanUnloadNow")(), S_FALSE);
}

TEST_F(ControlClassesTest, RegisteringTwiceWritesTheGoldenFileAndBothProgIdsNameThePage) {
  ASSERT_EQ(library_.Entry<DllServerEntry>("DllUnregisterServer")(), S_OK);
  // Unregistering what is not registered succeeds.
  ASSERT_EQ(library_.Entry<DllServerEntry>("DllUnregisterServer")(), S_OK);
  ASSERT_EQ(library_.Entry<DllServerEntry>("DllRegisterServer")(), S_OK);
  ASSERT_EQ(library_.Entry<DllServerEntry>("DllRegisterServer")(), S_OK);
  const std::string golden = std::string(OVT_GOLDEN_DIR) + "/registry.json";
  const std::string written = Replace(ReadFile(RegistryPath()), library_.Path(), "<module>");
  if (std::getenv("OVT_WRITE_GOLDEN") != nullptr) std::ofstream(golden) << written;
  EXPECT_EQ(written, ReadFile(golden));

  for (const char* prog_id : {"RIDUZI.XMLPage", "RIDUZI.XMLPage.1"}) {
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(CLSIDFromProgID(Utf8ToUtf16(prog_id).c_str(), &clsid), S_OK);
    EXPECT_EQ(FormatGuid(clsid), "{9E20EDAE-F978-4EEF-B6D4-B2B8D25E6D9C}") << prog_id;
  }
}

// ---- In this process, from the static library: the members as
// construction leaves them.

TEST(ControlMembersTest, AControlReleasedAtOnceLeavesNoObjectAndHoldsOnlyInitialValues) {
  for (const ComClassEntry& entry : kControlClasses) {
    SCOPED_TRACE(entry.prog_id);
    const LONG before = ModuleLockCount::Count();
    ComPtr<IControl> control;
    ASSERT_EQ(entry.create(nullptr, IControl::kIid, control.PutVoid()), S_OK);
    EXPECT_EQ(ModuleLockCount::Count(), before + 1);
    control.Reset();
    EXPECT_EQ(ModuleLockCount::Count(), before);
    // A refused interface destroys the new object at once.
    ComPtr<IViewValueReadOnly> none;
    EXPECT_EQ(entry.create(nullptr, IViewValueReadOnly::kIid, none.PutVoid()), E_NOINTERFACE);
    EXPECT_EQ(ModuleLockCount::Count(), before);
  }
}

TEST(ControlMembersTest, InitialValuesAndLayoutWords) {
  auto page = ComObject<CXMLPage>::Create();
  EXPECT_EQ(page->page_image_flag.GetWord(), JuxLib::CJuxValue::kBlankWord);
  EXPECT_EQ(page->role_area, 1);
  EXPECT_EQ(page->enterprise_search, 0);
  EXPECT_EQ(page->trace_service.Get(), nullptr);

  auto list = ComObject<CXMLListView>::Create();
  EXPECT_EQ(list->rows_per_page, 100);
  EXPECT_EQ(list->column_menu_limit, 50);
  EXPECT_EQ(list->column_list.GetCount(), 0u);

  auto date = ComObject<CXMLDateTime>::Create();
  EXPECT_EQ(date->date_only.GetTag(), JuxLib::JuxTag::kBoolean);
  EXPECT_FALSE(date->date_only.ToBoolean());

  auto pict = ComObject<CXMLPict>::Create();
  EXPECT_EQ(pict->first_list.GetCount(), 1u);
  EXPECT_EQ(pict->second_list.GetCount(), 1u);

  auto nav = ComObject<CXMLObjNav>::Create();
  EXPECT_EQ(nav->root_expression.GetStatus(), E_POINTER);

  auto xml = ComObject<CXMLXMLAttr>::Create();
  ASSERT_NE(xml->xsl_document, nullptr);
  EXPECT_EQ(xml->xml_kind, 2);

  struct Layout {
    IUnknown* control;
    std::uint32_t word;
  };
  auto path = ComObject<CXMLAttrPath>::Create();
  auto acl = ComObject<CXMLAcl>::Create();
  auto tree = ComObject<CXMLTree>::Create();
  auto structure = ComObject<CXMLStructure>::Create();
  auto text = ComObject<CXMLText>::Create();
  for (const Layout& c : {Layout{path->GetUnknown(), 4}, Layout{acl->GetUnknown(), 8},
                          Layout{tree->GetUnknown(), 16}, Layout{structure->GetUnknown(), 16},
                          // An editable text area asks for its own row (0x10).
                          Layout{text->GetUnknown(), 0x10}}) {
    ComPtr<ILayout> layout;
    ASSERT_EQ(c.control->QueryInterface(ILayout::kIid, layout.PutVoid()), S_OK);
    std::uint32_t word = 99;
    EXPECT_EQ(layout->GetLayout(&word), S_OK);
    EXPECT_EQ(word, c.word);
  }
}

TEST(ControlMembersTest, SchemaWritersCarryTheClassNumberAndShortenTheirNames) {
  EXPECT_EQ(ComObject<CXMLBase>::Create()->GetSchema().type, 130);
  EXPECT_EQ(ComObject<CXMLObjNav>::Create()->GetSchema().type, 141);
  EXPECT_EQ(ComObject<CXMLDictSel>::Create()->GetSchema().type, 0);
  EXPECT_EQ(ComObject<CXMLXPortal>::Create()->GetSchema().type, 157);

  auto password = ComObject<CXMLPassword>::Create();
  WytGuiBase::AnsiStr text("{\"pw$passwordEdit\":{\"pw$value\":\"x\"}}");
  ASSERT_EQ(password->ShortenSchemaNames(&text), S_OK);
  EXPECT_STREQ(text.GetChars(), "{\"PW\":{\"v\":\"x\"}}");
}

TEST(ControlMembersTest, TheTreeListsHoldItsVariablesAndQuestionMarksAtOneToSeven) {
  auto tree = ComObject<CXMLTree>::Create();
  const char* names[] = {"sys_branchvalue", "sys_id",   "sys_index", "sys_parent",
                         "sys_objectview",  "sys_view", "sys_action"};
  ASSERT_EQ(tree->branch_variable_names.GetCount(), 8u);
  ASSERT_EQ(tree->branch_variable_values.GetCount(), 8u);
  EXPECT_EQ(tree->branch_variable_names[0].GetTag(), JuxLib::JuxTag::kUnset);
  EXPECT_EQ(tree->branch_variable_values[0].GetTag(), JuxLib::JuxTag::kUnset);
  for (std::uint32_t i = 1; i <= 7; ++i) {
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(tree->branch_variable_names[i]), names[i - 1]);
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(tree->branch_variable_values[i]), "?");
  }
}

TEST(ControlMembersTest, TheXslDocumentResolvesTheXslPrefix) {
  auto xml = ComObject<CXMLXMLAttr>::Create();
  ASSERT_NE(xml->xsl_document, nullptr);
  ASSERT_EQ(xml->xsl_document->LoadFromStr(
                "<xsl:stylesheet version=\"1.0\" "
                "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output "
                "method=\"html\"/></xsl:stylesheet>"),
            S_OK);
  WytOssXml::CXmlNodeList nodes;
  ASSERT_EQ(xml->xsl_document->SelectNodes("//xsl:output", nodes), S_OK);
  EXPECT_EQ(nodes.GetLength(), 1);
}

}  // namespace
