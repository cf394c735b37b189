// The menu bar's and the task pane's tests stand on this: the list view's
// fixture (a folder shown, its object list attribute, a user with an
// environment) with a menu model over it and the menu use case recorded,
// answering each argument text with the entries a test gave for its menu.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "lists/testdata/listviewfixture.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace knav_testing {

class MenusFixture : public ListViewFixture {
 protected:
  static constexpr ObjectId kMenuKind = JuxLib::MakeId(1, 20098);

  void SetUp() override {
    ListViewFixture::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Attribute(JuxTools::kAttributeMenu, "attributemenu", JuxLib::Meta::kObjectAttribute);
    b.AddClassAttributes(JuxLib::Meta::kObjectAttribute, {JuxTools::kAttributeMenu});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectMenu, [this](JuxLib::ActionContext& call) {
      const std::string text =
          JuxLib::CJuxString::ToString(JuxLib::GetParameterValue(call.method, 1));
      texts.push_back(text);
      if (FAILED(menu_result)) return menu_result;
      for (const auto& [prefix, menu] : menus) {
        if (text.rfind(prefix, 0) == 0) return JuxLib::SetParameter(call.method, 2, {}, menu);
      }
      return S_OK;
    });
  }

  // A menu object `id` named `name` with `entries` as its sub-menus and
  // `kind` as its menu kind (0: none).
  static void Menu(ObjectId id, const char* name, std::initializer_list<ObjectId> entries,
                   std::int64_t kind = 0) {
    JuxLib::ModelBuilder b;
    std::string reference;
    for (const char* c = name; *c != 0; ++c) {
      if (*c != ' ') reference += *c;
    }
    b.Object(id, kMenuClass, "menu" + reference);
    b.Set(id, JuxId_objcaption, JuxLib::ModelBuilder::LanguageList({{JuxLib::MakeId(1, 9), name}}));
    if (entries.size() != 0)
      b.Set(id, JuxId_menuentries, JuxLib::ModelBuilder::ObjectList(entries));
    if (kind != 0) b.Set(id, kMenuKind, JuxLib::CJuxEnum::FromInt64(kind));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // The menu use case answers texts that begin with `prefix` with a menu
  // holding `entries`, and `menu_text` as its text.
  void Answer(const std::string& prefix, std::initializer_list<CJuxValue> entries,
              ObjectId menu_object = 0, const char* menu_text = nullptr) {
    JuxLib::CJuxDictionary menu = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(menu.SetEntry("menuentries", ValueList(entries)), S_OK);
    if (menu_object != 0) EXPECT_EQ(menu.SetEntryValue("menuobject", Object(menu_object)), S_OK);
    if (menu_text != nullptr) EXPECT_EQ(menu.SetEntryValue("menutext", Text(menu_text)), S_OK);
    menus[prefix] = menu;
  }

  // A menu entry dictionary of `type` with the given texts (null: none).
  static JuxLib::CJuxDictionary Entry(std::int64_t type, const char* text, const char* act,
                                      const char* description = nullptr,
                                      std::initializer_list<CJuxValue> sub_entries = {}) {
    JuxLib::CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(entry.SetEntryValue("menutype", Integer(type)), S_OK);
    if (text != nullptr) EXPECT_EQ(entry.SetEntryValue("menutext", Text(text)), S_OK);
    if (act != nullptr) EXPECT_EQ(entry.SetEntryValue("actact", Text(act)), S_OK);
    if (description != nullptr) {
      EXPECT_EQ(entry.SetEntryValue("menudescription", Text(description)), S_OK);
    }
    if (sub_entries.size() != 0)
      EXPECT_EQ(entry.SetEntry("menuentries", ValueList(sub_entries)), S_OK);
    return entry;
  }

  static JuxLib::CJuxObject Handle(ObjectId id) { return knav_testing::Model(id); }
  static std::string Address(ObjectId id) {
    return JuxLib::CJuxString::ToString(Handle(id).GetAddress());
  }

  std::map<std::string, CJuxValue> menus;  // answers by text prefix
  std::vector<std::string> texts;          // every text the use case received
  HRESULT menu_result = S_OK;
};

}  // namespace knav_testing
