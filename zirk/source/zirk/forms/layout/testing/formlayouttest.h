// Test support for the form layout reader: the engine's model with the
// languages of LanguageTest, two attributes ("title", "amount"), a control,
// a filter, a menu, two applications and form pages whose layout documents
// each test writes; a view set-up record with a transaction.
#pragma once

#include "forms/layout/cellreader.h"
#include "forms/layout/formlayout.h"
#include "juxlib/modelbuilder.h"
#include "resources/testing/languagetest.h"
#include "viewtree/viewsetup.h"
#include "wytxml/xmldocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class FormLayoutTest : public LanguageTest {
 public:
  static constexpr const char* kNamespace = "http://schemas.example.org/zirk/form/20080414#";

 protected:
  static constexpr JuxLib::ObjectId kTitle = JuxLib::MakeId(2410, 1);
  static constexpr JuxLib::ObjectId kAmount = JuxLib::MakeId(2410, 2);
  static constexpr JuxLib::ObjectId kControl = JuxLib::MakeId(2410, 3);
  static constexpr JuxLib::ObjectId kFilter = JuxLib::MakeId(2410, 4);
  static constexpr JuxLib::ObjectId kMenu = JuxLib::MakeId(2410, 5);
  static constexpr JuxLib::ObjectId kAppA = JuxLib::MakeId(2410, 6);
  static constexpr JuxLib::ObjectId kAppB = JuxLib::MakeId(2410, 7);
  // Form pages "form0" .. "form19".
  static constexpr std::uint32_t kForms = 20;
  static constexpr JuxLib::ObjectId FormId(std::uint32_t i) { return JuxLib::MakeId(2410, 20 + i); }

  void SetUp() override {
    LanguageTest::SetUp();
    MakeLanguages(kEnglish);
    JuxLib::ModelBuilder b;
    b.SetEntry("formlayout");
    b.Attribute(kTitle, "title", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kAmount, "amount", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Object(kControl, JuxId_ControlObject, "ctl");
    b.Object(kFilter, JuxId_ItemFilter, "flt");
    b.Object(kMenu, JuxId_Menu, "agg");
    b.Object(kAppA, JuxId_ComponentObject, "appa");
    b.Object(kAppB, JuxId_ComponentObject, "appb");
    for (std::uint32_t i = 0; i < kForms; ++i) {
      b.Object(FormId(i), JuxId_FormPage, "form" + std::to_string(i));
    }
    ASSERT_TRUE(b.Commit()) << b.GetError();
    setup_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  }

  // Gives form `i` the layout document `text`.
  void SetLayout(std::uint32_t i, const std::string& text) {
    JuxLib::CJuxContent content = JuxLib::CJuxContent::Create(JuxLib::CJuxObject());
    ASSERT_EQ(content.SetContent(setup_.transaction, text.c_str(), 1, 65001), S_OK);
    ASSERT_EQ(Form(i).SetAttributeValue(setup_.transaction, *JuxRef_formlayout(), content, 0),
              S_OK);
  }

  static JuxLib::CJuxObject Form(std::uint32_t i) { return Object(FormId(i)); }

  // A document of one page per element of `pages`, each the rows of a layout.
  static std::string Document(const std::vector<std::string>& pages) {
    std::string text = std::string("<form xmlns=\"") + kNamespace + "\">";
    for (const std::string& rows : pages) text += "<page><layout>" + rows + "</layout></page>";
    return text + "</form>";
  }

  // `inner` parsed as the children of a cell in the layout namespace.
  WytOssXml::CXmlNode Cell(const std::string& attributes, const std::string& inner) {
    const std::string text =
        std::string("<cell xmlns=\"") + kNamespace + "\" " + attributes + ">" + inner + "</cell>";
    EXPECT_EQ(document_.LoadFromStr(text), S_OK) << text;
    return document_.GetDocumentElement();
  }

  ItemSetup Read(const std::string& attributes, const std::string& inner,
                 CellDepth depth = CellDepth::kTopLevel) {
    ItemSetup setup;
    result_ = ReadCell(setup, setup_, Cell(attributes, inner), depth);
    return setup;
  }

  static std::string Text(const JuxLib::CJuxValue& value) {
    return std::string(JuxLib::CJuxString::ToAnsiStr(value).View());
  }
  // The elements of a list as texts, "-" for a blank one.
  static std::vector<std::string> Texts(const JuxLib::CJuxValueArray& list) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      texts.push_back(JuxLib::IsNullValue(list[i]) ? "-" : Text(list[i]));
    }
    return texts;
  }

  // The last engine error reported since the previous call; empty for none.
  std::string NewReport() {
    const std::vector<nlohmann::json> events = journal_.Lines("APMEventParam");
    const std::size_t seen = std::exchange(reports_seen_, events.size());
    return events.size() > seen ? LastEngineError() : std::string();
  }

  ViewSetup setup_;
  WytOssXml::CXmlDocument document_;
  std::size_t reports_seen_ = 0;
  HRESULT result_ = E_UNEXPECTED;
};
