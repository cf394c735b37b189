#include "h/cmgenschemas.h"

#include "h/elementnode.h"
#include "h/rpcctx.h"
#include "h/strbuffer.h"
#include "h/testing/rpcctxoutput.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using CmGen::SchemaInfo;

struct NamedSchema {
  std::string name;
  SchemaInfo info;
};

// Every schema class, in the order of the table.
std::vector<NamedSchema> AllSchemas() {
#define OVT_NAMED_SCHEMA(schema) {#schema, CmGen::schema().GetSchema()},
  return {CMGEN_FOR_EACH_SCHEMA(OVT_NAMED_SCHEMA)};
#undef OVT_NAMED_SCHEMA
}

std::vector<std::int32_t> Row(const std::int32_t* rows, std::uint32_t width, std::uint32_t index) {
  const std::int32_t* row = rows + index * width;
  return std::vector<std::int32_t>(row + 1, row + 1 + row[0]);
}

std::vector<std::int32_t> AttributeRow(const SchemaInfo& info, std::uint32_t element) {
  return Row(info.attribute_rows, info.GetAttributeCount() + 1, element);
}

std::vector<std::int32_t> ChildRow(const SchemaInfo& info, std::uint32_t element) {
  return Row(info.child_rows, info.GetElementCount() + 1, element);
}

// Names and rules as the vocabulary gives them: a sample of each schema.
TEST(CmGenSchemasTest, SampleNamesOfEverySchema) {
  struct Pin {
    const char* prefix;
    std::uint32_t attributes;
    std::uint32_t elements;
    std::uint32_t element;
    const char* element_long;
    const char* element_short;
    std::uint32_t attribute;
    const char* attribute_long;
    const char* attribute_short;
  };
  const Pin pins[] = {
      {"BR", 15, 1, 0, "branch", "branch", 14, "argidentopt", "argidentopt"},
      {"C", 14, 6, 4, "PortalHeader", "Cd", 12, "iconalttext", "n"},
      {"M", 18, 2, 1, "MenuEntry", "Ma", 1, "text", "e"},
      {"P", 93, 21, 19, "ControlContainer", "ControlContainer", 92, "attribute", "attribute"},
      {"L", 63, 25, 24, "FilterColumn", "Lx", 10, "ovtargs", "r"},
      {"TA", 8, 3, 2, "TaskPane", "TAb", 6, "smartapptype", "s"},
      {"PO", 54, 15, 14, "DashboardHeader", "DashboardHeader", 53, "systemstateid",
       "systemstateid"},
      {"V", 15, 3, 2, "ViewContPDFViewer", "ViewContPDFViewer", 14, "alttext", "alttext"},
      {"PT", 8, 2, 1, "DescriptionText", "PTa", 7, "isencrypted", "c"},
      {"JQ", 7, 1, 0, "jQuery", "JQ", 6, "value", "v"},
      {"RT", 2, 2, 1, "HRule", "HRule", 1, "sanitize", "sanitize"},
      {"PW", 4, 1, 0, "PasswordEdit", "PW", 3, "inputautocomplete", "i"},
      {"AP", 3, 2, 1, "AttrPathElement", "APa", 2, "ovtargs", "f"},
      {"BL", 0, 2, 1, "Value", "BLa", 0, nullptr, nullptr},
      {"DB", 26, 4, 3, "Widget", "Widget", 25, "formaction", "formaction"},
      {"F", 30, 16, 15, "FlatListHeadTool", "FlatListHeadTool", 29, "isvirtualvalue",
       "isvirtualvalue"},
      {"IL", 3, 3, 2, "InfoDetails", "ILb", 2, "description", "d"},
      {"I", 4, 1, 0, "Inplace", "I", 3, "ismust", "u"},
      {"IN", 5, 3, 2, "Value", "INb", 4, "filtervalue", "f"},
      {"MB", 4, 4, 3, "Button", "MBc", 3, "menuicon", "n"},
      {"PL", 1, 1, 0, "PDFLink", "PL", 0, "openlinkapp", "o"},
      {"PH", 5, 1, 0, "PhoneControl", "PH", 4, "changeop", "c"},
      {"R", 2, 1, 0, "Rating", "R", 1, "isedit", "e"},
      {"AC", 20, 12, 11, "DomainStr", "ACk", 19, "usrpattrstr", "h"},
      {"B", 34, 17, 16, "CurrencyControl", "Bp", 33, "usemultiline", "ua"},
      {"CA", 16, 7, 6, "Holidays", "CAf", 15, "holidaytable", "h"},
      {"MN", 3, 3, 2, "ViewLanguageEntry", "MNb", 2, "changeop", "c"},
      {"PI", 19, 2, 1, "PickOption", "PickOption", 18, "friendlyurl", "friendlyurl"},
      {"PR", 14, 1, 0, "Progress", "PR", 13, "hideprogressbar", "g"},
      {"RS", 3, 2, 1, "ViewResearch", "RSa", 2, "bstr", "s"},
      {"TT", 5, 3, 2, "ViewText", "TTb", 4, "showresizebar", "s"},
      {"ST", 0, 1, 0, "Structure", "ST", 0, nullptr, nullptr},
      {"TL", 9, 2, 1, "Thumb", "TLa", 8, "ignoreheight", "g"},
      {"TS", 11, 1, 0, "TimeSpan", "TS", 10, "changeop", "n"},
      {"TP", 6, 1, 0, "TimeStamp", "TP", 5, "changeop", "c"},
      {"T", 18, 6, 5, "Group", "Te", 17, "updatecallinterval", "a"},
      {"U", 6, 2, 1, "EditURLNav", "EditURLNav", 5, "inputautocomplete", "inputautocomplete"},
      {"X", 0, 1, 0, "XMLAttr", "X", 0, nullptr, nullptr},
      {"DASH", 1, 1, 0, "Stack", "Stack", 0, "layout", "layout"},
  };
  const std::vector<NamedSchema> schemas = AllSchemas();
  ASSERT_EQ(schemas.size(), std::size(pins));
  for (std::size_t i = 0; i < schemas.size(); ++i) {
    const SchemaInfo& info = schemas[i].info;
    const Pin& pin = pins[i];
    SCOPED_TRACE(schemas[i].name);
    EXPECT_STREQ(info.prefix, pin.prefix);
    EXPECT_EQ(info.GetAttributeCount(), pin.attributes);
    EXPECT_EQ(info.GetElementCount(), pin.elements);
    EXPECT_STREQ(info.long_element_names[pin.element], pin.element_long);
    EXPECT_STREQ(info.short_element_names[pin.element], pin.element_short);
    if (pin.attribute_long == nullptr) {
      EXPECT_EQ(info.long_attribute_names, nullptr);
      EXPECT_EQ(info.short_attribute_names, nullptr);
    } else {
      EXPECT_STREQ(info.long_attribute_names[pin.attribute], pin.attribute_long);
      EXPECT_STREQ(info.short_attribute_names[pin.attribute], pin.attribute_short);
    }
    EXPECT_EQ(info.type, 0);
  }
}

TEST(CmGenSchemasTest, SampleRowsAndRepeatRules) {
  using Menu = CmGen::CommonMenu;
  using Page = CmGen::OVTZIRK_1_1001_Page;
  const SchemaInfo menu = Menu().GetSchema();
  EXPECT_EQ(AttributeRow(menu, Menu::Element::kMenu), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(
      AttributeRow(menu, Menu::Element::kMenuEntry),
      (std::vector<std::int32_t>{0, 1, 2, 4, 3, 8, 5, 6, 7, 9, 10, 15, 16, 11, 12, 13, 14, 17}));
  EXPECT_EQ(ChildRow(menu, Menu::Element::kMenuEntry), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(menu.MayRepeat(Menu::Element::kMenu, Menu::Element::kMenuEntry));

  const SchemaInfo page = Page().GetSchema();
  EXPECT_EQ(ChildRow(page, Page::Element::kPage),
            (std::vector<std::int32_t>{0, 9, 10, 12, 13, 14, 16}));
  EXPECT_TRUE(page.MayRepeat(Page::Element::kPage, Page::Element::kBreadCrumb));
  EXPECT_FALSE(page.MayRepeat(Page::Element::kPage, Page::Element::kHeaderLayout));
  EXPECT_FALSE(page.MayRepeat(Page::Element::kDocBody, Page::Element::kButtons));
  EXPECT_TRUE(page.MayRepeat(Page::Element::kDocBody, Page::Element::kControlEvent));
  EXPECT_TRUE(page.MayRepeat(Page::Element::kControlContainer, Page::Element::kDocError));
  EXPECT_TRUE(page.IsLeaf(Page::Element::kText));
  EXPECT_FALSE(page.IsLeaf(Page::Element::kObjectInfo));
  EXPECT_FALSE(page.IsLeaf(Page::Element::kHeaderLayout));
}

// Every descriptor holds exactly what the table says, read independently of
// the generator.
TEST(CmGenSchemasTest, DescriptorsMatchTheTable) {
  std::ifstream file(OVT_SCHEMA_TABLE);
  ASSERT_TRUE(file) << OVT_SCHEMA_TABLE;
  const nlohmann::json table = nlohmann::json::parse(file)["schemas"];
  const std::vector<NamedSchema> schemas = AllSchemas();
  ASSERT_EQ(table.size(), schemas.size());
  for (std::size_t s = 0; s < schemas.size(); ++s) {
    const nlohmann::json& row = table[s];
    const SchemaInfo& info = schemas[s].info;
    SCOPED_TRACE(schemas[s].name);
    EXPECT_EQ(row["class"], schemas[s].name);
    EXPECT_EQ(row["prefix"], info.prefix);
    const bool same_short = row.value("short_names", "") == "long";
    EXPECT_EQ(info.short_element_names == info.long_element_names, same_short);
    // Without attributes both tables are null.
    EXPECT_EQ(info.short_attribute_names == info.long_attribute_names,
              same_short || row["attributes"].empty());

    const nlohmann::json& attributes = row["attributes"];
    ASSERT_EQ(info.GetAttributeCount(), attributes.size());
    std::map<std::string, std::int32_t> attribute_index;
    for (std::uint32_t a = 0; a < attributes.size(); ++a) {
      EXPECT_EQ(attributes[a][1], info.long_attribute_names[a]);
      EXPECT_EQ(attributes[a][same_short ? 1 : 2], info.short_attribute_names[a]);
      attribute_index[attributes[a][1].get<std::string>()] = static_cast<std::int32_t>(a);
    }

    const nlohmann::json& elements = row["elements"];
    ASSERT_EQ(info.GetElementCount(), elements.size());
    std::map<std::string, std::int32_t> element_index;
    for (std::uint32_t e = 0; e < elements.size(); ++e) {
      element_index[elements[e]["name"].get<std::string>()] = static_cast<std::int32_t>(e);
    }
    for (std::uint32_t e = 0; e < elements.size(); ++e) {
      const nlohmann::json& element = elements[e];
      EXPECT_EQ(element["name"], info.long_element_names[e]);
      EXPECT_EQ(element.value("short", element["name"]), info.short_element_names[e]);
      std::vector<std::int32_t> expected_attributes;
      for (const nlohmann::json& name : element["attributes"]) {
        expected_attributes.push_back(attribute_index.at(name.get<std::string>()));
      }
      EXPECT_EQ(AttributeRow(info, e), expected_attributes) << element["name"];
      std::vector<std::int32_t> expected_children;
      for (std::string child : element["children"].get<std::vector<std::string>>()) {
        const bool repeats = child.ends_with('*');
        if (repeats) child.pop_back();
        const std::int32_t index = element_index.at(child);
        expected_children.push_back(index);
        EXPECT_EQ(info.MayRepeat(e, static_cast<std::uint32_t>(index)), repeats)
            << element["name"] << " " << child;
      }
      EXPECT_EQ(ChildRow(info, e), expected_children) << element["name"];
    }
  }
}

// The documents a context makes of one element: long and short JSON, XML.
struct Output {
  std::string json;
  std::string tiny;
  std::string xml;
};

template <class Schema>
Output WriteOne(const std::function<HRESULT(Schema&)>& write) {
  CRpcCtx<Schema> context;
  EXPECT_EQ(write(context), S_OK);
  ElementNode* node = nullptr;
  EXPECT_EQ(context.GetCurrentElement(&node), S_OK);
  StrBuffer tiny;
  StrBuffer xml;
  EXPECT_EQ(S_OK, node->SerializeJSON(tiny, true));
  EXPECT_EQ(S_OK, node->SerializeXML(xml));
  EXPECT_EQ(context.PopElement(nullptr, true), S_OK);
  return {GenerateText(context), std::string(tiny.View()), std::string(xml.View())};
}

TEST(CmGenSchemasTest, OneWriterOfEverySchema) {
  using Branch = CmGen::CommonBranch;
  using RawText = CmGen::OVTZIRK_1_1001_RawText;
  using Password = CmGen::OVTZIRK_1_1001_SchemaPassword;
  using V = ElementValue;
  struct Case {
    const char* schema;
    Output written;
    Output expected;
  };
  const V home = V::Text("Home");
  const V markup = V::Text("<b>");
  const Case cases[] = {
      {"CommonBranch",
       WriteOne<Branch>([](Branch& s) {
         return s.WriteElement(Branch::Element::kBranch, nullptr,
                               {{Branch::Attribute::kType, V::Int32(2)},
                                {Branch::Attribute::kCaption, V::Text("Go")}});
       }),
       {R"({"br$caption":"Go","br$type":2})", R"({"caption":"Go","type":2})",
        R"(<branch caption="Go" type="2"/>)"}},
      {"CommonSchema",
       WriteOne<CmGen::CommonSchema>([&](CmGen::CommonSchema& s) {
         return s.WritePortalHeader(home, V::Text("Portal"), {}, V::Boolean(true));
       }),
       {R"({"c$portaltitle":"Portal","c$showsupport":1,"_":"Home"})",
        R"({"p":"Portal","s":1,"_":"Home"})",
        R"(<PortalHeader portaltitle="Portal" showsupport="1">Home</PortalHeader>)"}},
      {"CommonMenu",
       WriteOne<CmGen::CommonMenu>(
           [](CmGen::CommonMenu& s) { return s.WriteMenuEntry(V::Int32(1), V::Text("Open")); }),
       {R"({"m$type":1,"m$text":"Open"})", R"({"t":1,"e":"Open"})",
        R"(<MenuEntry type="1" text="Open"/>)"}},
      {"Page",
       WriteOne<CmGen::OVTZIRK_1_1001_Page>([&](CmGen::OVTZIRK_1_1001_Page& s) {
         return s.WriteBreadCrumb(home, {}, {}, {}, {}, {}, {}, V::Text("2"));
       }),
       {R"({"p$formpage":"2","_":"Home"})", R"({"formpage":"2","_":"Home"})",
        R"(<BreadCrumb formpage="2">Home</BreadCrumb>)"}},
      {"List",
       WriteOne<CmGen::OVTZIRK_1_1001_List>([](CmGen::OVTZIRK_1_1001_List& s) {
         return s.WriteList(V::Text("orders"), {}, {}, {}, V::Text("a=1"));
       }),
       {R"({"l$ovtargs":"a=1","l$name":"orders"})", R"({"r":"a=1","na":"orders"})",
        R"(<List ovtargs="a=1" name="orders"/>)"}},
      {"DocTasks",
       WriteOne<CmGen::OVTZIRK_1_1001_DocTasks>([](CmGen::OVTZIRK_1_1001_DocTasks& s) {
         return s.WriteTaskPane(V::Text("k1"), {}, V::Text("Tasks"), {}, {}, {}, V::Boolean(false));
       }),
       {R"({"ta$caption":"Tasks","ta$collapsed":0,"ta$key":"k1"})",
        R"({"c":"Tasks","l":0,"k":"k1"})",
        R"(<TaskPane caption="Tasks" collapsed="0" key="k1"/>)"}},
      {"Portal",
       WriteOne<CmGen::OVTDRELL_1_1001_Portal>([](CmGen::OVTDRELL_1_1001_Portal& s) {
         return s.WritePortal(V::Text("/p"), {}, {}, V::Int32(30));
       }),
       {R"({"po$portaladdress":"/p","po$timerdelay":30})",
        R"({"portaladdress":"/p","timerdelay":30})",
        R"(<Portal portaladdress="/p" timerdelay="30"/>)"}},
      {"ViewCont",
       WriteOne<CmGen::OVTZIRK_1_1001_ViewCont>([](CmGen::OVTZIRK_1_1001_ViewCont& s) {
         return s.WriteViewCont(V::Text("a&b"), {}, V::Int64(640));
       }),
       {R"({"v$url":"a&b","v$width":640})", R"({"url":"a&b","width":640})",
        R"(<ViewCont url="a&amp;b" width="640"/>)"}},
      {"Pict",
       WriteOne<CmGen::OVTZIRK_1_1001_Pict>([](CmGen::OVTZIRK_1_1001_Pict& s) {
         return s.WritePict(V::Boolean(true), V::Text("dav"));
       }),
       {R"({"pt$davurl":"dav","pt$isedit":1})", R"({"d":"dav","e":1})",
        R"(<Pict davurl="dav" isedit="1"/>)"}},
      {"jQuery",
       WriteOne<CmGen::OVTZIRK_1_1001_jQuery>([](CmGen::OVTZIRK_1_1001_jQuery& s) {
         return s.WriteJQuery(V::Text("grid"), {}, V::Text(R"({"a":1})"));
       }),
       {R"({"jq$ctrlname":"grid","jq$options":"{\"a\":1}"})", R"({"c":"grid","o":"{\"a\":1}"})",
        R"(<jQuery ctrlname="grid" options="{&quot;a&quot;:1}"/>)"}},
      {"RawText",
       WriteOne<RawText>([&](RawText& s) {
         return s.WriteElement(RawText::Element::kRawText, &markup,
                               {{RawText::Attribute::kUserole, V::Boolean(true)}});
       }),
       {R"({"rt$userole":1,"_":"<b>"})", R"({"userole":1,"_":"<b>"})",
        R"(<RawText userole="1">&lt;b&gt;</RawText>)"}},
      {"SchemaPassword",
       WriteOne<Password>([](Password& s) {
         return s.WriteElement(
             Password::Element::kPasswordEdit, nullptr,
             {{Password::Attribute::kValue, {}}, {Password::Attribute::kMaxlength, V::Int32(8)}});
       }),
       {R"({"pw$maxlength":8})", R"({"m":8})", R"(<PasswordEdit maxlength="8"/>)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema);
    EXPECT_EQ(c.written.json, c.expected.json);
    EXPECT_EQ(c.written.tiny, c.expected.tiny);
    EXPECT_EQ(c.written.xml, c.expected.xml);
  }
}

TEST(CmGenSchemasTest, BareWriterOpensAnEmptyElement) {
  const Output output = WriteOne<CmGen::OVTZIRK_1_1001_Page>(
      [](CmGen::OVTZIRK_1_1001_Page& s) { return s.WritePage(); });
  EXPECT_EQ(output.json, "{}");
  EXPECT_EQ(output.xml, "<Page/>");
}

TEST(CmGenSchemasTest, PageTextUnderObjectInfoIsABareString) {
  using Page = CmGen::OVTZIRK_1_1001_Page;
  CRpcCtx<Page> page;
  ASSERT_EQ(page.WriteObjectInfo(ElementValue::Text("JUX.1.1.1.5")), S_OK);
  for (const char* line : {"first", "second"}) {
    const ElementValue text = ElementValue::Text(line);
    ASSERT_EQ(page.WriteElement(Page::Element::kText, &text, {}), S_OK);
    ASSERT_EQ(page.PopElement(nullptr, true), S_OK);
  }
  ASSERT_EQ(page.PopElement(nullptr, true), S_OK);
  EXPECT_EQ(GenerateText(page), R"({"p$object":"JUX.1.1.1.5","p$text":["first","second"]})");
}

}  // namespace
