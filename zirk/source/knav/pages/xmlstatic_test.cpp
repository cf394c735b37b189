// The static control on a recording site: its four modes and the texts it
// makes from attribute values.
#include "pages/xmlstatic.h"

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
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using knav_testing::RecordingSite;

// The attributes steer the text mode into its branches: a string list, an HTML string, an object
// reference, and a number, for which no text is made. The last three ids are an object with
// display names, an object without them, and the class of the latter.
constexpr JuxLib::ObjectId kListAttribute = MakeId(500, 9101);
constexpr JuxLib::ObjectId kHtmlAttribute = MakeId(500, 9102);
constexpr JuxLib::ObjectId kObjectAttribute = MakeId(500, 9103);
constexpr JuxLib::ObjectId kNumberAttribute = MakeId(500, 9104);
constexpr JuxLib::ObjectId kNamed = MakeId(500, 9105);
constexpr JuxLib::ObjectId kBare = MakeId(500, 9106);
constexpr JuxLib::ObjectId kBareClass = MakeId(500, 9107);

// A picture control double: records the values it is asked to show.
class FakePicture : public ComObjectRoot, public IViewValue {
 public:
  using Interfaces = ComInterfaces<IViewValue>;
  // Holds copies, because the control passes the address of a local variable that is gone once its
  // ViewValue returns.
  std::vector<CJuxValue> shown;
  HRESULT ViewValue(const CJuxValue* value) override {
    shown.push_back(*value);
    return S_OK;
  }
};

// The recording site with a container service that makes fake pictures.
class PictureSite : public RecordingSite, public IContainerService {
 public:
  // One picture serves every control made on this site, so its list counts the values forwarded by
  // all of them.
  ComPtr<ComObject<FakePicture>> picture = ComObject<FakePicture>::Create();
  std::vector<CJuxValue> parameters;
  std::vector<std::string> definitions;

  // Only the container service is answered here. Everything else goes to the recording site, so
  // controls on this site can still write to a page.
  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override {
    if (service != IContainerService::kIid) return RecordingSite::QueryService(service, riid, ppv);
    *ppv = static_cast<IContainerService*>(this);
    // The caller receives a reference of its own, as COM requires for a returned interface
    // pointer.
    static_cast<IServiceProvider*>(this)->AddRef();
    return S_OK;
  }
  HRESULT CreateCustomControl(IUnknown** control, std::uintptr_t, const JuxLib::CJuxObject&,
                              const JuxLib::CJuxObject& definition,
                              const CJuxValue& given) override {
    // Parameters and definition address are recorded in the order of creation, so the same index
    // in both lists belongs to one picture.
    parameters.push_back(given);
    definitions.emplace_back(definition.GetAddress().GetChars());
    *control = static_cast<IViewValue*>(picture.Get());
    (*control)->AddRef();
    return S_OK;
  }
};

std::string PageXml(RecordingSite& site) {
  site.output->GenerateOutput(ElementStack::kOutputXml, site.output.Get());
  StrBuffer* buffer = nullptr;
  site.output->GetBuffer(&buffer);
  // The text is copied before Reset, since the view refers to the buffer's own characters.
  // Emptying the buffer lets the next call return only what was written after this one.
  std::string text(buffer->View());
  buffer->Reset();
  return text;
}

class StaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    // Stops SetUp if loading the model failed fatally, because such an assertion only leaves the
    // function it stands in.
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::ModelBuilder b;
    b.Attribute(kListAttribute, "staticlist", JuxLib::Meta::kStringAttribute, JuxId_StringList,
                true);
    b.Attribute(kHtmlAttribute, "statichtml", JuxId_HtmlStringAttribute);
    b.Attribute(kObjectAttribute, "staticobject", JuxLib::Meta::kObjectAttribute, JuxId_ObjectRef);
    b.Attribute(kNumberAttribute, "staticnumber", JuxLib::Meta::kIntegerAttribute);
    b.Object(kNamed, JuxLib::Meta::kComponentObject, "named");
    // The display name contains markup, so the test can tell whether the control passes it on
    // unescaped.
    b.Names({kNamed, 0}, {{JuxLib::Meta::Sys(9), "<b>Named</b>"}});
    // A class outside the object hierarchy defines no display names, so its
    // objects show their name.
    b.Class(kBareClass, "BareClass", {});
    b.Object(kBare, kBareClass, "bare");
    // The name contains both "<" and "&", which makes escaping by the control visible next to the
    // escaping done by the XML page.
    b.Names({kBare, 0}, {{JuxLib::Meta::Sys(9), "a<b&c"}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A control bound to `attribute` with the given options, then sited.
  ComPtr<ComObject<CXMLStatic>> Make(JuxLib::ObjectId attribute,
                                     std::vector<std::pair<const char*, const char*>> options,
                                     IUnknown* on = nullptr) {
    auto control = ComObject<CXMLStatic>::Create();
    JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, text] : options) {
      EXPECT_EQ(S_OK, parameters.SetEntryValue(name, CJuxString::FromCStr(text)));
    }
    // The definition goes in through InitializeEx, ahead of SetSite, so the attribute is known
    // before the inner picture is made from it.
    const CJuxValue definition = JuxLib::Store::Get().MakeObject(attribute);
    EXPECT_EQ(control->InitializeEx(&definition, nullptr, "RIDUZI.XMLStatic", "", &parameters, 0),
              S_OK);
    // Siting has to succeed here. A test that expects it to fail must build its control by hand.
    EXPECT_EQ(control->SetSite(on != nullptr ? on : site_->GetUnknown()), S_OK);
    return control;
  }

  // Makes a new control for each call and empties the page afterwards, so the result holds the
  // output of this one value.
  std::string Show(JuxLib::ObjectId attribute,
                   std::vector<std::pair<const char*, const char*>> options,
                   const CJuxValue& value) {
    auto control = Make(attribute, std::move(options));
    EXPECT_EQ(control->ViewValue(&value), S_OK);
    return Xml();
  }

  // The page written so far as XML (element names shown), then cleared.
  std::string Xml() { return PageXml(*site_.Get()); }

  static CJuxValue Strings(std::vector<const char*> texts) {
    CJuxValueArray list;
    for (const char* text : texts) EXPECT_EQ(S_OK, list.Append(CJuxString::FromCStr(text)));
    return list;
  }

  ComPtr<ComObject<RecordingSite>> site_ = ComObject<RecordingSite>::Create();
};

TEST_F(StaticTest, ModesAreExactTextsAndOnlyTextAndRuleWrite) {
  const CJuxValue value = CJuxString::FromCStr("shown");
  struct Case {
    std::vector<std::pair<const char*, const char*>> options;
    bool writes_text;
    bool writes_rule;
  };
  // The value is the same throughout, so only the mode decides. "Text" and "HR" differ from the
  // valid names in case alone and must write nothing, just like a missing mode.
  const Case cases[] = {
      {{}, false, false},
      {{{"Mode", "Text"}}, false, false},
      {{{"Mode", "HR"}}, false, false},
      {{{"Mode", "other"}}, false, false},
      {{{"Mode", "text"}}, true, false},
      {{{"Mode", "hr"}}, false, true},
  };
  for (const Case& c : cases) {
    // The string holds XML, in which the elements are found by name.
    const std::string json = Show(kHtmlAttribute, c.options, value);
    EXPECT_EQ(json.find("RawText") != std::string::npos, c.writes_text) << json;
    EXPECT_EQ(json.find("HRule") != std::string::npos, c.writes_rule) << json;
  }
}

TEST_F(StaticTest, TextModeWritesUseroleAndSanitizeWithTheValueOptionFirst) {
  // The bound value is "ignored", so finding the option's text shows that the option comes first.
  // The page escapes it once, turning "<i>" into "&lt;i&gt;".
  const std::string json = Show(kHtmlAttribute, {{"Mode", "text"}, {"Value", "<i>fixed</i>"}},
                                CJuxString::FromCStr("ignored"));
  EXPECT_NE(json.find("<RawText userole=\"1\" sanitize=\"1\">&lt;i&gt;fixed&lt;/i&gt;</RawText>"),
            std::string::npos)
      << json;
}

TEST_F(StaticTest, TextModeMakesTheTextFromTheAttributeValue) {
  struct Case {
    const char* what;
    JuxLib::ObjectId attribute;
    CJuxValue value;
    const char* expected;  // as the XML page escapes it; null: nothing written
  };
  // Most texts are escaped once, by the page: "a<br/>b" is seen as "a&lt;br/&gt;b". The object
  // without display names is escaped twice. The control turns "a<b&c" into "a&lt;b&amp;c", and the
  // page then escapes each "&" again, which gives "a&amp;lt;b&amp;amp;c". An empty list, a number
  // and an unset value yield no element.
  const Case cases[] = {
      {"list joined", kListAttribute, Strings({"a", "b"}), "a&lt;br/&gt;b"},
      {"empty list", kListAttribute, CJuxValueArray(), nullptr},
      {"html string", kHtmlAttribute, CJuxString::FromCStr("<p>x</p>"), "&lt;p&gt;x&lt;/p&gt;"},
      {"named object", kObjectAttribute, JuxLib::Store::Get().MakeObject(kNamed),
       "&lt;b&gt;Named&lt;/b&gt;"},
      {"object without names", kObjectAttribute, JuxLib::Store::Get().MakeObject(kBare),
       "a&amp;lt;b&amp;amp;c"},
      {"other attribute", kNumberAttribute, JuxLib::CJuxInteger::FromInt64(4), nullptr},
      {"no value", kObjectAttribute, CJuxValue(), nullptr},
  };
  for (const Case& c : cases) {
    auto control = Make(c.attribute, {{"Mode", "text"}});
    EXPECT_EQ(control->ViewValue(&c.value), S_OK) << c.what;
    const std::string json = Xml();
    if (c.expected == nullptr) {
      // Looks for the element name and not for an empty text, because an element without content
      // would be wrong here as well.
      EXPECT_EQ(json.find("RawText"), std::string::npos) << c.what << ": " << json;
      continue;
    }
    const std::string expected =
        std::string("<RawText userole=\"1\" sanitize=\"1\">") + c.expected + "</RawText>";
    EXPECT_NE(json.find(expected), std::string::npos) << c.what << ": " << json;
  }
}

TEST_F(StaticTest, PictureModesForwardToAnInnerPictureWithTheirParameters) {
  auto site = ComObject<PictureSite>::Create();
  const CJuxValue value = CJuxString::FromCStr("picture value");
  auto bordered = Make(kHtmlAttribute, {{"Mode", "picture"}}, site->GetUnknown());
  auto framed = Make(kHtmlAttribute, {{"Mode", "framedpicture"}}, site->GetUnknown());
  EXPECT_EQ(bordered->ViewValue(&value), S_OK);
  EXPECT_EQ(framed->ViewValue(&value), S_OK);
  // The pictures are made while siting, so the entries follow the two Make() calls: index 0
  // belongs to "picture" and index 1 to "framedpicture".
  ASSERT_EQ(site->parameters.size(), 2u);
  const auto first = JuxLib::CJuxDictionary::FromValue(site->parameters[0]);
  const auto second = JuxLib::CJuxDictionary::FromValue(site->parameters[1]);
  // Mode "picture" is the one that hands over NoBorder, whatever the variable is called. For
  // "framedpicture" the dictionary stays empty, so the picture keeps its border.
  EXPECT_TRUE(first.GetEntryValue("NoBorder").ToBoolean());
  EXPECT_EQ(second.GetEntryCount(), 0u);
  // The address of the definition behind JuxRef_PictureControl, which the control passes in both
  // picture modes.
  EXPECT_EQ(site->definitions[0], "JUX.1.1001.1.88045");
  // Both controls share the fake picture, so two entries mean that each of them forwarded its
  // value once.
  EXPECT_EQ(site->picture->shown.size(), 2u);

  // A site without a container service: reported, and nothing is shown.
  auto plain = ComObject<CXMLStatic>::Create();
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, parameters.SetEntryValue("Mode", CJuxString::FromCStr("picture")));
  ASSERT_EQ(plain->InitializeEx(nullptr, nullptr, "RIDUZI.XMLStatic", "", &parameters, 0), S_OK);
  // The recording site offers no container service, and that error is what SetSite returns.
  // Without an inner view, showing a value afterwards is a success that writes nothing.
  EXPECT_EQ(plain->SetSite(site_->GetUnknown()), E_NOINTERFACE);
  EXPECT_EQ(plain->ViewValue(&value), S_OK);
  EXPECT_EQ(Xml().find("RawText"), std::string::npos);
}

TEST_F(StaticTest, SearchFormsShowOnlyTheValueOptionAndRules) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> options;
    std::string expected;  // empty: nothing written
  };
  // Unlike ViewValue, mode "text" has nothing to fall back on here: without the option "Value" no
  // text is written, even though an attribute is bound. The wrongly cased "Text" stays silent
  // although it has a value to show.
  const Case cases[] = {
      {{{"Mode", "text"}, {"Value", "fixed"}},
       "<RawText userole=\"1\" sanitize=\"1\">fixed</RawText>"},
      {{{"Mode", "text"}}, ""},
      {{{"Mode", "hr"}}, "<HRule/>"},
      {{{"Mode", "Text"}, {"Value", "fixed"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    auto control = Make(kHtmlAttribute, c.options);
    EXPECT_EQ(control->ViewQuery("$ = 1"), S_OK);
    const std::string xml = Xml();
    if (c.expected.empty()) {
      // The search starts at index 1 so that a "<" opening the page is not counted. Any further
      // one would mean that an element was written.
      EXPECT_EQ(xml.find('<', 1), std::string::npos) << xml;
    } else {
      EXPECT_NE(xml.find(c.expected), std::string::npos) << xml;
    }
  }
}

TEST_F(StaticTest, LayoutIsThirtyTwo) {
  auto control = Make(kHtmlAttribute, {});
  // Starts at 0 so that the 32 must come from the call. The null pointer at the end is accepted
  // with S_OK.
  std::uint32_t layout = 0;
  EXPECT_EQ(control->GetLayout(&layout), S_OK);
  EXPECT_EQ(layout, 32u);
  EXPECT_EQ(control->GetLayout(nullptr), S_OK);
}

}  // namespace
