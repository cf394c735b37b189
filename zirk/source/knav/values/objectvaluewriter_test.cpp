// The object input written for view and edit, over a recording site and a
// small model: holders that link to other holders (their hierarchy).
#include "framework/schemabasewriter.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "pages/testdata/pagemodel.h"
#include "values/objectvaluecontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named, as the build joins this file with the context's own tests.
namespace object_writer_test {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::PageModel;
using knav_testing::RecordingSite;

// This file uses the numbers 220 to 225, the last one in the placeholder test, so a further object
// needs another number.
constexpr ObjectId kParent = MakeId(600, 220);
constexpr ObjectId kOther = MakeId(600, 221);
constexpr ObjectId kHolderClass = MakeId(600, 222);
constexpr ObjectId kAlpha = MakeId(600, 223);
constexpr ObjectId kOwner = MakeId(600, 224);

CJuxObject Obj(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
std::string Addr(ObjectId id) { return PageModel::Address(id); }
std::string Ident(ObjectId id) { return CJuxString::ToString(Obj(id).GetIdentification()); }

constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

// Write puts a new recording site into `site` each time, so a test sees the XML and the branches
// of its latest write alone. The current object and the display mode are carried over from the
// site before, and the control parameters come from `context`, so these can be set ahead of a
// write.
class ObjectValueWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageModel::Load();
    // A fatal assertion inside Load returns from Load alone, so SetUp has to stop by itself before
    // it builds on a model that is not there.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.SetEntry("objectwriter");
    // parentholder leads from a holder to a holder, which makes it a hierarchy attribute of the
    // class. otherlink leads to another class and gives the hierarchy test an attribute that is
    // none.
    b.Attribute(kParent, "parentholder", JuxLib::Meta::kObjectAttribute, kHolderClass);
    b.Attribute(kOther, "otherlink", JuxLib::Meta::kObjectAttribute, JuxLib::Meta::Sys(38));
    b.Class(kHolderClass, "Holder", {JuxLib::Meta::kComponentObject}, {kParent, kOther});
    b.Object(kAlpha, kHolderClass, "alpha");
    b.Object(kOwner, kHolderClass, "owner");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The owner supplies the second part of each expected argument.
    site->current_object = Obj(kOwner);
    context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
    // A missing ShowIcon counts as true, so it is switched off here to keep icons out of the
    // expected elements. In edit mode this also leaves out the class name.
    Option("ShowIcon", JuxLib::CJuxBoolean::FromBool(false));
  }

  void Option(const char* name, const CJuxValue& value) {
    EXPECT_EQ(S_OK, context.control_parameters.SetEntryValue(name, value));
    context.MarkParametersChanged();
  }

  // Writes `value` in view (edit 0) or edit mode, read-only when asked.
  std::string Write(const CJuxValue& value, std::uint64_t flags, std::uint8_t edit,
                    std::uint8_t read_only, const char* operator_text = nullptr,
                    const CJuxValue& hierarchy = CJuxValue(), CJuxValue* class_list = nullptr) {
    // Branches and XML are collected by the site, so reusing one would mix the output of several
    // writes.
    auto fresh = ComObject<RecordingSite>::Create();
    fresh->current_object = site->current_object;
    fresh->display_mode = site->display_mode;
    fresh->offer_parent_value = true;
    site = fresh;
    // Bit 0 is therefore set in every write, and the plain cases that expect 64 show that it adds
    // nothing to the argument.
    site->flags = flags | 1;  // a flag word of 0 is asked again
    UICtx control(0, nullptr, site->GetUnknown());
    control.control_parameters = context.control_parameters;
    // The field name ends in 12, a nonzero number, so the argument is not suppressed on account of
    // the name.
    EXPECT_EQ(control.ResetState(edit, read_only, "3_0_12", false, false), S_OK);
    SchemaBaseWriter writer(control);
    ObjectValueContext values(control, writer, Obj(kParent), 0, false, class_list);
    // Inside an element, as on a page, so that a list before the value is
    // part of the one document.
    EXPECT_EQ(writer.WriteQueryValue(), S_OK);
    // The result is kept apart from the returned XML so that a test can check both.
    result = values.WriteObjectValue(value, operator_text, hierarchy);
    EXPECT_EQ(CmGen::CloseSchemaElement(writer), S_OK);
    std::string xml = site->Xml();
    while (!xml.empty() && xml.back() == '\n') xml.pop_back();
    return xml;
  }

  // Builds nine parts joined by semicolons. The fifth is "2" for a read-only edit and otherwise
  // empty. The seventh is the mark, "0" in a view unless it is left out, and empty in an edit.
  // With "", "0" and "64" the text after the field's address is ";;;0;0;64".
  std::string Argument(const std::string& value, const std::string& fifth,
                       const std::string& seventh, const std::string& flags) {
    return value + ";" + Ident(kOwner) + ";;" + Addr(kParent) + ";" + fifth + ";;" + seventh +
           ";0;" + flags;
  }

  ComPtr<ComObject<RecordingSite>> site = ComObject<RecordingSite>::Create();
  UICtx context{0, nullptr, site->GetUnknown()};
  // Starts as a failure, so a check made before any write does not pass by accident.
  HRESULT result = E_FAIL;
};

// The cases cover the flags number, the mark, the short form modes and the blank value, all in
// view mode.
TEST_F(ObjectValueWriterTest, ViewObjectCarriesTextArgumentAndClass) {
  const CJuxValue alpha = Obj(kAlpha);
  struct Case {
    CJuxValue value;
    std::uint64_t flags;
    const char* display_mode;
    std::string xml;
  };
  // Bits 31, 21 and 2 together add 261 to the constant 64, which gives 325. Bit 53 alone empties
  // the seventh part, and bit 61 beside it brings the "0" back. A blank value gives an element
  // without text, and with bit 58 no element.
  const Case cases[] = {
      {alpha, 0, "",
       "<ViewObject ovtarg=\"" + Argument(Ident(kAlpha), "", "0", "64") +
           "\" imgalttext=\"Holder\">alpha</ViewObject>"},
      {alpha, Bit(31) | Bit(21) | Bit(2), "",
       "<ViewObject ovtarg=\"" + Argument(Ident(kAlpha), "", "0", "325") +
           "\" imgalttext=\"Holder\">alpha</ViewObject>"},
      {alpha, Bit(53), "",
       "<ViewObject ovtarg=\"" + Argument(Ident(kAlpha), "", "", "64") +
           "\" imgalttext=\"Holder\">alpha</ViewObject>"},
      {alpha, Bit(53) | Bit(61), "",
       "<ViewObject ovtarg=\"" + Argument(Ident(kAlpha), "", "0", "64") +
           "\" imgalttext=\"Holder\">alpha</ViewObject>"},
      {alpha, 0, "cv", "<ViewObject>alpha</ViewObject>"},
      {alpha, 0, "co", "<ViewObject>alpha</ViewObject>"},
      {alpha, 0, "pg", "<ViewObject>alpha</ViewObject>"},
      {alpha, 0, "xx",
       "<ViewObject ovtarg=\"" + Argument(Ident(kAlpha), "", "0", "64") +
           "\" imgalttext=\"Holder\">alpha</ViewObject>"},
      {CJuxValue(), 0, "", "<ViewObject ovtarg=\"" + Argument("", "", "0", "64") + "\"/>"},
      {CJuxValue(), Bit(58), "", ""},
  };
  for (const Case& c : cases) {
    site->display_mode = CJuxString::FromCStr(c.display_mode);
    const std::string xml = Write(c.value, c.flags, 0, 0);
    EXPECT_EQ(result, S_OK);
    EXPECT_NE(xml.find(c.xml), std::string::npos) << c.flags << " " << c.display_mode << "\n"
                                                  << xml;
    // An empty expected text is found in any string, so the check above says nothing for the case
    // that expects no output. This one makes sure that the element is really absent.
    if (c.xml.empty()) {
      EXPECT_EQ(xml.find("ViewObject"), std::string::npos) << xml;
    }
  }
}

// The list lives in the test and is passed to each write, which makes a new context every time.
// The count of loads therefore shows that the loaded state travels with the list and not with the
// context.
TEST_F(ObjectValueWriterTest, TheMarkedClassesAreLoadedOnceAndMarkTheirObjects) {
  int loads = 0;
  // Answers the configuration request with the holder class alone and counts how often it is
  // asked.
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetConfigurationValue, [&loads](JuxLib::ActionContext& call) {
        ++loads;
        JuxLib::CJuxValueArray classes;
        EXPECT_EQ(S_OK, classes.Append(Obj(kHolderClass)));
        return JuxLib::SetParameter(call.method, 2, CJuxObject(), classes);
      });
  CJuxValue class_list;
  JuxLib::SetStatusValue(class_list, S_FALSE);  // not loaded
  // 80 is the constant 64 plus 16 for an object of a listed class.
  const std::string marked = "ovtarg=\"" + Argument(Ident(kAlpha), "", "0", "80") + "\"";
  EXPECT_NE(Write(Obj(kAlpha), 0, 0, 0, nullptr, CJuxValue(), &class_list).find(marked),
            std::string::npos);
  EXPECT_NE(Write(Obj(kAlpha), 0, 0, 0, nullptr, CJuxValue(), &class_list).find(marked),
            std::string::npos);
  // Two writes with one list made one request; the second found the classes already in place.
  EXPECT_EQ(loads, 1);
  // A list that was never ended is taken as loaded: nothing is marked.
  CJuxValue empty = JuxLib::CJuxValueArray();
  EXPECT_NE(Write(Obj(kAlpha), 0, 0, 0, nullptr, CJuxValue(), &empty)
                .find(Argument(Ident(kAlpha), "", "0", "64")),
            std::string::npos);
  EXPECT_EQ(loads, 1);
}

// The attributes of the first `element` of `xml`, as `name="value"` texts.
std::vector<std::string> AttributesOf(const std::string& xml, const std::string& element) {
  std::vector<std::string> attributes;
  // Finds the first tag that starts with this text, so the name must not be the beginning of
  // another element's name that comes earlier.
  const std::size_t start = xml.find("<" + element);
  if (start == std::string::npos) return attributes;
  // The tag is taken to end at the first ">", so an attribute value must not contain that
  // character unescaped.
  const std::size_t end = xml.find('>', start);
  std::size_t at = start + element.size() + 1;
  while (at < end) {
    // Skipping "/" as well as blanks lets a self-closing tag end the loop: after the last
    // attribute the search lands on the ">" itself.
    const std::size_t name = xml.find_first_not_of(" /", at);
    if (name >= end) break;
    const std::size_t open = xml.find('"', name);
    const std::size_t close = xml.find('"', open + 1);
    // The length runs to the closing quote and includes it, so a piece reads like value="x".
    attributes.push_back(xml.substr(name, close + 1 - name));
    at = close + 1;
  }
  return attributes;
}

// The whole attribute list is compared and not searched for single texts, so a missing, additional
// or reordered attribute fails a case.
TEST_F(ObjectValueWriterTest, EditObjectCarriesTheValueTheBranchesAndForReadOnlyTheHierarchy) {
  const CJuxValue alpha = Obj(kAlpha);
  const std::string value = "value=\"" + Addr(kAlpha) + "\"";
  const std::string text = "defaultstr=\"alpha\"";
  const std::string hierarchy = "hierarchystr=\"Hierarchy\"";
  const auto argument = [&](const std::string& object, const std::string& fifth,
                            const std::string& flags) {
    return "ovtarg=\"" + Argument(object, fifth, "", flags) + "\"";
  };
  struct Case {
    const char* what;
    CJuxValue value;
    std::uint64_t flags;
    std::uint8_t read_only;
    const char* operator_text;
    std::vector<std::string> attributes;  // in the document's order
    std::vector<std::string> branches;
  };
  // The address, caption and closing mark are the same for both search verbs, so each case puts
  // its own context and verb in front.
  const std::string search = "|JUX.1.1.1.16750|Search|!";
  const std::string create = "|" + Addr(JuxId_SymbolCreateBranch) + "|Create|!";
  // Bits 21 and 17 add 4 and 8 to 64, giving 76 and both branches. Bit 48 takes away the 8 and
  // both branches, leaving 68. Read-only also gives 68 but keeps the search under DO_SEARCH_QUERY.
  // Bit 3 makes the field read-only although the state is not. With an operator the value
  // attribute holds the operator, while the argument still names alpha.
  const Case cases[] = {
      {"plain", alpha, 0, 0, nullptr, {value, argument(Ident(kAlpha), "", "64"), text}, {}},
      {"search and create",
       alpha,
       Bit(21) | Bit(17),
       0,
       nullptr,
       {value, argument(Ident(kAlpha), "", "76"), text},
       {"Edit|DO_SEARCH" + search, "Edit|DO_CREATE" + create}},
      {"no actions with bit 48",
       alpha,
       Bit(21) | Bit(17) | Bit(48),
       0,
       nullptr,
       {value, argument(Ident(kAlpha), "", "68"), text},
       {}},
      {"read-only",
       alpha,
       Bit(21) | Bit(17),
       1,
       nullptr,
       {value, argument(Ident(kAlpha), "2", "68"), hierarchy, text},
       {"Edit|DO_SEARCH_QUERY" + search}},
      {"read-only by flag bit 3",
       CJuxValue(),
       Bit(21) | Bit(3),
       0,
       nullptr,
       {argument("", "2", "68"), hierarchy},
       {"Edit|DO_SEARCH_QUERY" + search}},
      {"empty, immediate change",
       CJuxValue(),
       Bit(54),
       0,
       nullptr,
       {argument("", "", "64"), "changeop=\"5010\""},
       {}},
      {"includes",
       alpha,
       0,
       1,
       "INCLUDES",
       {"value=\"INCLUDES\"", argument(Ident(kAlpha), "2", "64"), hierarchy,
        "defaultstr=\"Includes all of\""},
       {}},
      {"in",
       alpha,
       0,
       1,
       "IN",
       {"value=\"IN\"", argument(Ident(kAlpha), "2", "64"), hierarchy, "defaultstr=\"One of\""},
       {}},
  };
  for (const Case& c : cases) {
    const std::string xml = Write(c.value, c.flags, 1, c.read_only, c.operator_text);
    EXPECT_EQ(result, S_OK) << c.what;
    EXPECT_EQ(AttributesOf(xml, "EditObject"), c.attributes) << c.what << "\n" << xml;
    EXPECT_EQ(site->branches, c.branches) << c.what;
    // Every branch that was opened must also have been closed.
    EXPECT_EQ(site->closed_branches, static_cast<int>(c.branches.size())) << c.what;
  }
}

// The choices are checked as one text from the empty one to the end of the element, so their order
// and number count as well as the selection.
TEST_F(ObjectValueWriterTest, HierarchyChoicesMarkTheChosenAttributeOrTheEmptyOne) {
  const std::string name = CJuxString::ToString(
      Obj(kParent).GetName(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)));
  // The "%s" is no format for a print function; choice replaces it by hand with 0 or 1.
  const std::string parent = "<HierarchyOption selected=\"%s\" value=\"" + Addr(kParent) + "\">" +
                             name + "</HierarchyOption>";
  // The two selected marks are opposites: true gives 1 for the empty choice and 0 for
  // parentholder, false the other way round.
  const auto choice = [&](bool empty_selected) {
    std::string options =
        std::string("<HierarchyOption selected=\"") + (empty_selected ? "1" : "0") + "\"/>";
    std::string second = parent;
    second.replace(second.find("%s"), 2, empty_selected ? "0" : "1");
    return options + second;
  };
  struct Case {
    CJuxValue chosen;
    std::string options;
  };
  const Case cases[] = {
      {CJuxValue(), choice(true)},
      {Obj(kParent), choice(false)},
      {Obj(kOther), choice(true)},  // no hierarchy attribute of the value
  };
  for (const Case& c : cases) {
    const std::string xml = Write(Obj(kAlpha), 0, 1, 1, nullptr, c.chosen);
    // The closing tag is part of the searched text, which shows that no further choice follows
    // parentholder.
    EXPECT_NE(xml.find(c.options + "</EditObject>"), std::string::npos) << xml << "\n" << c.options;
  }
  // A value without hierarchy attributes, and no value: no choices.
  EXPECT_EQ(Write(Obj(PageModel::kFirst), 0, 1, 1).find("HierarchyOption"), std::string::npos);
  // The chosen attribute is enough to start the lookup, but without a value it yields no
  // attributes and even the empty choice is left out.
  EXPECT_EQ(Write(CJuxValue(), 0, 1, 1, nullptr, Obj(kParent)).find("HierarchyOption"),
            std::string::npos);
}

// Scripts both kernel actions and writes the same object in view, in edit and with an operator, so
// the three forms can be told apart by what they carry.
TEST_F(ObjectValueWriterTest, DisplayEffectsAndTheValuesOptionList) {
  JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
  // The effect is an integer, which EffectNumber passes on unchanged, so both forms are expected
  // to show 3.
  actions.Script(JuxId_GetDisplayEffect, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, CJuxObject(), JuxLib::CJuxInteger::FromInt64(3));
  });
  int option_calls = 0;
  actions.Script(JuxId_GetObjectActionOptions, [&option_calls](JuxLib::ActionContext& call) {
    ++option_calls;
    // The fourth argument is the constant true that WriteValueOptionList passes.
    EXPECT_TRUE(JuxLib::GetParameter(call.method, 4).ToBoolean());
    JuxLib::CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_StateDisplayEntry());
    EXPECT_EQ(S_OK, AggregateSet_markertext(entry, CJuxString::FromCStr("Open")));
    JuxLib::CJuxValueArray entries;
    EXPECT_EQ(S_OK, entries.Append(entry));
    return JuxLib::SetParameter(call.method, 1, CJuxObject(), entries);
  });
  const std::string view = Write(Obj(kAlpha), 0, 0, 0);
  // The end of the list directly followed by the start of the element shows that the list stands
  // in front of it and not inside.
  EXPECT_NE(view.find("</OptionList><ViewObject"), std::string::npos) << view;
  EXPECT_NE(view.find("displayeffect=\"3\">alpha</ViewObject>"), std::string::npos) << view;
  EXPECT_NE(view.find("<Option value=\"Open\"/>"), std::string::npos) << view;
  const std::string edit = Write(Obj(kAlpha), 0, 1, 0);
  EXPECT_NE(edit.find("</OptionList><EditObject"), std::string::npos) << edit;
  EXPECT_NE(edit.find("displayeffect=\"3\""), std::string::npos) << edit;
  // One request for the view and one for the edit.
  EXPECT_EQ(option_calls, 2);
  // A search field's operator shows no options and no effect.
  const std::string query = Write(Obj(kAlpha), 0, 1, 1, "IN");
  EXPECT_EQ(query.find("OptionList"), std::string::npos) << query;
  EXPECT_EQ(query.find("displayeffect"), std::string::npos) << query;
}

// "Placeholder" may name a multilingual string object by reference or
// address; its text in the user's language is shown, any other text as it
// is.
TEST_F(ObjectValueWriterTest, PlaceholderTextsMayComeFromStringObjects) {
  constexpr ObjectId kGreeting = MakeId(600, 225);
  JuxLib::ModelBuilder b;
  b.SetEntry("placeholder");
  b.Object(kGreeting, JuxId_StringObject, "greeting");
  // The text differs from the object's name "greeting", so a case that showed the name instead
  // would fail.
  b.Names(JuxLib::ObjectKey{kGreeting, 0}, {{JuxLib::Meta::Sys(9), "Type here"}});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  struct Case {
    CJuxValue option;
    std::string shown;
  };
  const auto text = [](const char* chars) { return CJuxValue(CJuxString::FromCStr(chars)); };
  // The first three name the string object by reference, by address and as the object itself.
  // alpha exists but is a holder and no string object, so its reference is shown as typed, as are
  // the last two texts.
  const Case cases[] = {
      {text("#PAGETEST@1.600:greeting"), "Type here"},
      {text(Addr(kGreeting).c_str()), "Type here"},
      {Obj(kGreeting), "Type here"},
      {text("#PAGETEST@1.600:alpha"), "#PAGETEST@1.600:alpha"},
      {text("JUX"), "JUX"},
      {text("Your name"), "Your name"},
  };
  for (const Case& c : cases) {
    // Replaces the entry of the case before, so each write sees one placeholder.
    Option("Placeholder", c.option);
    const std::string xml = Write(Obj(kAlpha), 0, 1, 0);
    EXPECT_NE(xml.find("placeholder=\"" + c.shown + "\""), std::string::npos) << xml;
  }
}

}  // namespace object_writer_test
