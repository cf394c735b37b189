// The raw-text control on a recording site: a rendered template, a
// generated content and a plain value with its placeholders.
#include "pages/xmlrawtext.h"

#include "com/comobject.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/strbuffer.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "pages/testdata/contentsite.h"
#include "wytgui/file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using knav_testing::ContentSite;
using knav_testing::TextOf;

// The class declares the contentsource attribute, and SetUp stores a value for it on kSource
// alone. kSource therefore leads into the generated-content way and kPlain does not. The second
// argument of MakeId returns in the address texts used below: "JUX.1.500.1.9202" is kSource and
// "JUX.1.500.1.9203" is kPlain.
constexpr JuxLib::ObjectId kSourceClass = MakeId(500, 9201);
constexpr JuxLib::ObjectId kSource = MakeId(500, 9202);
constexpr JuxLib::ObjectId kPlain = MakeId(500, 9203);

class RawTextTest : public ::testing::Test {
 protected:
  // The order matters: the engine model comes first because the new class derives from one of its
  // classes, then the model commit that creates both objects, and only then the transaction that
  // gives kSource its attribute value.
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    // A fatal assertion inside a called function only leaves that function, so SetUp has to ask
    // for it here before it builds on a model that did not load.
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::ModelBuilder b;
    b.Class(kSourceClass, "ContentSourceObject", {JuxLib::Meta::kComponentObject},
            {JuxId_contentsource});
    b.Object(kSource, kSourceClass, "generated");
    b.Object(kPlain, JuxLib::Meta::kComponentObject, "plain");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::CJuxContent source = JuxLib::CJuxRuntime::CreateContent();
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    ASSERT_EQ(source.SetContent(transaction, "source", 1, 0), S_OK);
    // The attribute is set from a value array, so the single content is wrapped as an array of
    // one.
    ASSERT_EQ(JuxLib::Store::Get().MakeObject(kSource).SetAttribute(
                  transaction, *JuxRef_contentsource(), CJuxValueArray::FromValues(&source, 1)),
              S_OK);
    ASSERT_EQ(transaction.Commit(), S_OK);
    // The kernel actions run on the view's current object.
    site_->current_object = JuxLib::Store::Get().MakeObject(kPlain);
  }
  // The registry outlives a test, while the scripted actions capture locals of the test body by
  // reference. Without the reset a later test could run an action whose captured variables are
  // gone.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // Returns a control that is initialised and sited. The options go into the dictionary before
  // InitializeEx receives it, and siting comes last. Every control made here writes to the same
  // site_, so a test that shows several values has to empty the page between them.
  ComPtr<ComObject<CXMLRawText>> Make(std::vector<std::pair<const char*, CJuxValue>> options = {}) {
    auto control = ComObject<CXMLRawText>::Create();
    CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : options)
      EXPECT_EQ(S_OK, parameters.SetEntryValue(name, value));
    EXPECT_EQ(control->InitializeEx(nullptr, nullptr, "RIDUZI.XMLRawText", "", &parameters, 0),
              S_OK);
    EXPECT_EQ(S_OK, control->SetSite(site_->GetUnknown()));
    return control;
  }

  // The page written so far as XML, then cleared.
  std::string Xml() {
    // Elements reach the response only through this step. Template bytes do not need it, which is
    // why the template test can read Response() directly.
    site_->output->GenerateOutput(ElementStack::kOutputXml, site_->output.Get());
    return site_->Response();
  }

  static CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

  ComPtr<ComObject<ContentSite>> site_ = ComObject<ContentSite>::Create();
};

TEST_F(RawTextTest, PlainValuesBecomeOneRawTextElementByType) {
  CJuxValueArray three;
  for (const char* text : {"a", "b", "c"}) ASSERT_EQ(S_OK, three.Append(Text(text)));
  struct Case {
    const char* what;
    CJuxValue value;
    std::string expected;  // the element as the XML page shows it
  };
  // The page escapes the markup once, so "<em>" appears as "&lt;em&gt;". Three texts are joined by
  // line feeds into one element. The address names kPlain, which has no content source, so it
  // stays ordinary text, while the object itself still yields an element, only an empty one.
  const Case cases[] = {
      {"text", Text("<em>raw</em>"), "<RawText userole=\"1\">&lt;em&gt;raw&lt;/em&gt;</RawText>"},
      {"three texts", three, "<RawText userole=\"1\">a\nb\nc</RawText>"},
      {"address without content source", Text("JUX.1.500.1.9203"),
       "<RawText userole=\"1\">JUX.1.500.1.9203</RawText>"},
      {"object without content", JuxLib::Store::Get().MakeObject(kPlain),
       "<RawText userole=\"1\"/>"},
  };
  for (const Case& c : cases) {
    auto control = Make();
    EXPECT_EQ(control->ViewValue(&c.value), S_OK) << c.what;
    const std::string xml = Xml();
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << ": " << xml;
    EXPECT_EQ(xml.find("sanitize"), std::string::npos) << c.what << ": raw markup is its job";
  }
}

TEST_F(RawTextTest, UnsetValuesWriteNothingAndUnsupportedTypesFail) {
  auto control = Make();
  const CJuxValue unset;
  // An unset value and a null pointer both count as success with nothing to show, but an integer
  // is refused. The page is not emptied between the three calls, so the one check at the end
  // covers them all.
  EXPECT_EQ(control->ViewValue(&unset), S_OK);
  EXPECT_EQ(control->ViewValue(nullptr), S_OK);
  const CJuxValue number = JuxLib::CJuxInteger::FromInt64(7);
  EXPECT_TRUE(FAILED(control->ViewValue(&number)));
  EXPECT_EQ(Xml().find("RawText"), std::string::npos);
}

// The other tests set no such option and see userole "1", so that is the default which this option
// turns into "0".
TEST_F(RawTextTest, UseAriaRoleFalseClearsUserole) {
  auto control = Make({{"UseAriaRole", JuxLib::CJuxBoolean::FromBool(0)}});
  const CJuxValue value = Text("x");
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  EXPECT_NE(Xml().find("<RawText userole=\"0\">x</RawText>"), std::string::npos);
}

TEST_F(RawTextTest, PatchServiceExpandsTheFieldNameAndItsFailureWritesNothing) {
  const CJuxValue value = Text("<input id='{sys_id}'>");
  auto control = Make();
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  const std::string xml = Xml();
  // Only the expanded field name is looked for, because the page escapes the markup around it.
  EXPECT_NE(xml.find("3_0_12"), std::string::npos) << xml;

  // The control was sited before this change, so the failure shows that the service is asked
  // during ViewValue. The preceding Xml() emptied the page, so a RawText found below could only
  // come from this second call.
  site_->patch_result = E_ACCESSDENIED;
  EXPECT_EQ(control->ViewValue(&value), E_ACCESSDENIED);
  EXPECT_EQ(Xml().find("RawText"), std::string::npos);

  auto unpatched = ComObject<ContentSite>::Create();
  unpatched->offer_patch = false;
  auto plain = ComObject<CXMLRawText>::Create();
  // Make() cannot be used here because it expects S_OK from SetSite. Siting reports the absent
  // service, yet the control keeps the site and can still write to it.
  EXPECT_EQ(plain->SetSite(unpatched->GetUnknown()), E_NOINTERFACE);
  EXPECT_EQ(plain->ViewValue(&value), S_OK);
  unpatched->output->GenerateOutput(ElementStack::kOutputXml, unpatched->output.Get());
  EXPECT_NE(unpatched->Response().find("{sys_id}"), std::string::npos) << "left unchanged";
}

TEST_F(RawTextTest, TemplateBytesUpToTheFirstNulGoStraightIntoTheResponse) {
  std::string path;
  CJuxValue arguments;
  // As the action sees them, parameter 3 is the path of the file to fill and parameter 4 the
  // argument dictionary. Both are copied out so that they can be checked after ViewValue has
  // returned.
  JuxLib::ActionRegistry::Get().Script(
      JuxId_RenderTemplateToFile, [&](JuxLib::ActionContext& call) {
        path = TextOf(JuxLib::GetParameter(call.method, 3));
        arguments = JuxLib::GetParameter(call.method, 4);
        // The explicit length is needed because a string built from the bare literal would end at
        // the NUL. The 17 bytes are 12 of markup, the NUL and 4 of "junk", and only the first 12
        // may reach the response.
        std::ofstream(path, std::ios::binary) << std::string("<p>templ</p>\0junk", 17);
        return S_OK;
      });
  auto control = Make();
  ASSERT_EQ(control->SetTemplateName("page.tmpl"), S_OK);
  const CJuxValue value = Text("shown");
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  // Read without generating output first, which proves that the bytes went into the buffer
  // directly. The Xml() call after it shows that no element was written in addition.
  EXPECT_EQ(site_->Response(), "<p>templ</p>");
  EXPECT_EQ(Xml().find("RawText"), std::string::npos);
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.find("cmsrawtext"), std::string::npos);
  EXPECT_FALSE(WytGuiBase::File(path).Exists()) << "the file is removed";
  const auto dictionary = CJuxDictionary::FromValue(arguments.Scalar());
  EXPECT_EQ(TextOf(dictionary.GetEntry("sys_value")), "shown");
  EXPECT_EQ(TextOf(dictionary.GetEntry("sys_id")), "3_0_12");
  EXPECT_EQ(TextOf(dictionary.GetEntry("encoding")), "UTF-8");

  // Every call gets a file of its own, also when the action fails.
  std::string first = path;
  // Scripting the same action again replaces the first script. The new one overwrites path, hence
  // the copy in first.
  JuxLib::ActionRegistry::Get().Script(JuxId_RenderTemplateToFile,
                                       [&](JuxLib::ActionContext& call) {
                                         path = TextOf(JuxLib::GetParameter(call.method, 3));
                                         return E_ACCESSDENIED;
                                       });
  EXPECT_EQ(control->ViewValue(&value), E_ACCESSDENIED);
  EXPECT_NE(path, first);
  EXPECT_FALSE(WytGuiBase::File(path).Exists());
  EXPECT_EQ(site_->Response(), "");

  // An empty name ends the template way.
  ASSERT_EQ(control->SetTemplateName(""), S_OK);
  // The script that answers E_ACCESSDENIED is still registered, so S_OK here means that the action
  // was not run at all.
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  EXPECT_NE(Xml().find("<RawText userole=\"1\">shown</RawText>"), std::string::npos);
}

TEST_F(RawTextTest, ContentSourcesGenerateTheTextAndTheVariableIsRestored) {
  // Captured by reference, so changing it further down makes the same script fail.
  HRESULT answer = S_OK;
  std::string seen_id;
  // The arguments arrive through a transaction variable, not as a parameter. Parameter 5 is the
  // content to fill, and it is set again so that the caller receives the result. The text is
  // filled in before answer is returned, so a failing run leaves a finished text behind that must
  // still not be shown.
  JuxLib::ActionRegistry::Get().Script(JuxId_GenerateContent, [&](JuxLib::ActionContext& call) {
    const CJuxValue given =
        call.transaction.GetVariable(*JuxRef_TxVarContentArguments(), 1, *JuxRef_Dictionary());
    seen_id = TextOf(CJuxDictionary::FromValue(given.Scalar()).GetEntry("sys_id"));
    auto content = JuxLib::CJuxContent::FromValue(JuxLib::GetParameter(call.method, 5).Scalar());
    EXPECT_EQ(S_OK, content.SetContent(call.transaction, "<b>generated</b>", 1, 0));
    JuxLib::SetParameter(call.method, 5, JuxLib::CJuxObject(), content);
    return answer;
  });
  const CJuxValue by_address = Text("JUX.1.500.1.9202");
  const CJuxValue by_object = JuxLib::Store::Get().MakeObject(kSource);
  for (const CJuxValue* value : {&by_address, &by_object}) {
    auto control = Make();
    EXPECT_EQ(control->ViewValue(value), S_OK);
    EXPECT_NE(Xml().find("<RawText userole=\"1\">&lt;b&gt;generated&lt;/b&gt;</RawText>"),
              std::string::npos);
    EXPECT_EQ(seen_id, "3_0_12");
    // The variable was unset before the call, so restoring it means that it is empty again.
    EXPECT_TRUE(JuxLib::IsEmptyValue(control->GetTransaction().GetVariable(
        *JuxRef_TxVarContentArguments(), 1, *JuxRef_Dictionary())))
        << "restored";
  }
  // The option names the source whatever the value; a failure writes nothing.
  answer = E_ACCESSDENIED;
  // The text "other" alone would become a plain element with S_OK. Getting the action's error
  // instead proves that the option's object was used as the source.
  auto control = Make({{"Content", by_object}});
  const CJuxValue other = Text("other");
  EXPECT_EQ(control->ViewValue(&other), E_ACCESSDENIED);
  EXPECT_EQ(Xml().find("RawText"), std::string::npos);
}

TEST_F(RawTextTest, LayoutAndTemplateLookFollowTheirOptions) {
  struct Case {
    const char* height;
    std::uint32_t layout;
  };
  // Only the exact text adds 16 to the base of 32, giving 48. "100 %" with a space stays at 32.
  for (const Case& c : {Case{"100%", 48}, Case{"100 %", 32}, Case{"50%", 32}}) {
    auto control = Make({{"Height", Text(c.height)}});
    std::uint32_t layout = 0;
    EXPECT_EQ(control->GetLayout(&layout), S_OK);
    EXPECT_EQ(layout, c.layout) << c.height;
  }
  const CJuxValue look = JuxLib::Store::Get().MakeObject(kPlain);
  CJuxValue component;
  CJuxValue base_name;
  // S_FALSE is a success code too, so the exact result is compared: a component without a base
  // name gives S_FALSE, and both together give S_OK.
  EXPECT_EQ(Make({{"LookComponent", look}})->GetTemplateLook(&component, &base_name), S_FALSE);
  EXPECT_TRUE(component == look);
  EXPECT_EQ(Make({{"LookComponent", look}, {"LookBaseName", Text("base")}})
                ->GetTemplateLook(&component, &base_name),
            S_OK);
  EXPECT_EQ(TextOf(base_name), "base");
}

}  // namespace
