// The list view's tests stand on this: the engine model with a folder, an
// object list and a value list attribute, a row menu, and list views bound
// to those attributes on a recording site over a real element stack. The
// kernel actions a test scripts answer nothing again after it.
#pragma once

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxtoolsmenus.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "lists/testdata/scriptedactiontest.h"
#include "lists/xmllistview.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <regex>
#include <string>
#include <utility>

namespace knav_testing {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;

class ListViewFixture : public ScriptedActionTest {
 protected:
  static constexpr ObjectId kDocuments = JuxLib::MakeId(500, 9401);  // an object list
  static constexpr ObjectId kTitles = JuxLib::MakeId(500, 9402);     // a value list
  static constexpr ObjectId kRowMenu = JuxLib::MakeId(500, 9403);
  static constexpr ObjectId kFolder = JuxLib::MakeId(500, 9404);
  static constexpr ObjectId kMenuClass = JuxLib::MakeId(1, 690);
  static constexpr ObjectId kEnvironmentClass = JuxLib::MakeId(500, 9405);
  static constexpr ObjectId kEnvironment = JuxLib::MakeId(500, 9406);
  static constexpr ObjectId kUser = JuxLib::MakeId(500, 9407);

  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Attribute(kDocuments, "documents", JuxLib::Meta::kObjectAttribute);
    b.Attribute(kTitles, "titles", JuxLib::Meta::kStringAttribute);
    b.Attribute(JuxTools::kAttributeRowMenu, "attributerowmenu", JuxLib::Meta::kObjectAttribute);
    b.Object(kRowMenu, kMenuClass, "rowmenu");
    b.Object(kFolder, JuxId_Object, "folder");
    b.Class(kEnvironmentClass, "ListUserEnvironment", {JuxLib::Meta::kObject},
            {JuxId_slideinterval});
    b.Object(kEnvironment, kEnvironmentClass, "listuserenvironment");
    b.User(kUser, "lena", {}, kEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::CJuxObject::FromValue(Object(kUser))), S_OK);
    site = ComObject<RecordingSite>::Create();
    site->current_object = Object(kFolder);
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static CJuxValue Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

  // Sets attribute values of model objects, as the model files would.
  static void Model(std::initializer_list<std::tuple<ObjectId, ObjectId, CJuxValue>> values) {
    JuxLib::ModelBuilder b;
    for (const auto& [object, attribute, value] : values) b.Set(object, attribute, value);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A list view bound to `definition` with the control parameters given,
  // sited on `site`.
  ComPtr<ComObject<CXMLListView>> Bound(
      ObjectId definition,
      std::initializer_list<std::pair<const char*, CJuxValue>> parameters = {}) {
    auto list = ComObject<CXMLListView>::Create();
    JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : parameters) {
      EXPECT_EQ(dictionary.SetEntryValue(name, value), S_OK);
    }
    const CJuxValue bound = Object(definition);
    EXPECT_EQ(list->InitializeEx(&bound, nullptr, "RIDUZI.XMLListView", "", &dictionary, 0), S_OK);
    EXPECT_EQ(list->SetSite(site->GetUnknown()), S_OK);
    EXPECT_EQ(list->BindAttribute(&bound, "list", 0), S_OK);
    return list;
  }

  // The page written so far as XML without its declaration, then cleared.
  std::string Page() {
    const std::string xml = site->Xml();
    const std::size_t declaration = xml.find("?>");
    return declaration == std::string::npos ? xml : xml.substr(declaration + 2);
  }

  // The value of attribute `name` of the first element `element` of `xml`;
  // "-" when it has none.
  static std::string AttributeOf(const std::string& xml, const std::string& element,
                                 const std::string& name) {
    std::smatch tag;
    if (!std::regex_search(xml, tag, std::regex("<" + element + "[ />][^>]*"))) return "-";
    std::smatch value;
    const std::string text = tag.str();
    if (!std::regex_search(text, value, std::regex(" " + name + "=\"([^\"]*)\""))) return "-";
    return value[1];
  }

  ComPtr<ComObject<RecordingSite>> site;
};

// The values and flag bits of the list view's tests.
inline constexpr std::uint64_t Bit(int n) { return 1ull << n; }
inline CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
inline CJuxValue Integer(std::int64_t n) { return JuxLib::CJuxInteger::FromInt64(n); }
inline CJuxValue Boolean(bool on) { return JuxLib::CJuxBoolean::FromBool(on ? 1 : 0); }
// A model object as an object handle (an attribute to read or write).
inline JuxLib::CJuxObject Model(ObjectId id) {
  return JuxLib::CJuxObject::FromValue(JuxLib::Store::Get().MakeObject(id));
}

// A list of values.
inline CJuxValue ValueList(std::initializer_list<CJuxValue> values) {
  JuxLib::CJuxValueArray list;
  for (const CJuxValue& value : values) EXPECT_EQ(list.Append(value), S_OK);
  return list;
}

}  // namespace knav_testing
