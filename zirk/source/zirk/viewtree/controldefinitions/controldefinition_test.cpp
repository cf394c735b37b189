// Control definitions of attributes: queued from given lines, from the
// attribute's own list or by its classes; completed from their control
// objects; and the small lookups over them.
#include "viewtree/setup/controldefinition.h"

#include "h/juxrefs.h"
#include "state/testing/cachemodel.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/controldefinitions/completecontroldefinition.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/controldefinitions/controlwidgetsize.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// Attribute definitions 100 and up, control objects 200 and up.
constexpr ObjectId kAttribute = MakeId(2100, 100);
constexpr ObjectId kControl = MakeId(2100, 200);
// Neither of the two control line types: it serves as the type of an aggregate attribute and as
// that of a line whose fields are not read.
constexpr ObjectId kOtherType = MakeId(2100, 300);

CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
CJuxValue Enum(std::int64_t value) { return JuxLib::CJuxEnum::FromInt64(value); }

// One control line: its ProgID, and its kind, usage and filters when set.
struct Line {
  // An empty text makes a line that QueueControlEntry discards.
  const char* prog_id;
  // Unset leaves the attribute off the line, which counts as choosable, unlike a stored kind such
  // as 3.
  std::optional<std::int64_t> kind;
  // What a usage leads to depends on the other lines of the list too, so a value here has no fixed
  // result by itself.
  std::optional<std::int64_t> usage;
  // Compared with the query's filter_a; lines made from this struct carry no second filter.
  std::optional<std::int64_t> filter_a;
};

// The attribute definitions the tests queue for, each of its class.
enum Attribute {
  // The values are offsets from kAttribute: kHtml is 2, so its definition is number 102. They have
  // to stay below 100 to keep clear of kControl at 200.
  kPlainString,
  kMultipleString,
  kHtml,
  kPlainText,
  kDate,
  kLanguage,
  kOtherAggregate,
  kCode,
  kCurrency,
  kAttributeCount
};

// Runs the queueing against a small model. Tests with several cases clear the writer's list
// between them, because a writer that already holds definitions gets no more; the store is left
// alone and keeps the definitions of earlier cases.
class ControlDefinitionTest : public CacheModelTest {
 protected:
  void Build(JuxLib::ModelBuilder& b) override {
    b.AggregateType(kOtherType, "Other", {JuxId_linename});
    b.Attribute(kAttribute + kPlainString, "plain", Meta::kStringAttribute);
    // Of the same class as the plain attribute above, so the control the class table gives it can
    // only come from the check for multiple attributes.
    b.Attribute(kAttribute + kMultipleString, "multiple", Meta::kStringAttribute, 0, true);
    b.Attribute(kAttribute + kHtml, "html", JuxId_HtmlStringAttribute);
    b.Attribute(kAttribute + kPlainText, "text", JuxId_PlainTextAttribute);
    b.Attribute(kAttribute + kDate, "date", JuxId_DateTimeAttribute);
    b.Attribute(kAttribute + kLanguage, "language", JuxId_AggregateAttribute, JuxId_LanguageString);
    b.Attribute(kAttribute + kOtherAggregate, "other", JuxId_AggregateAttribute, kOtherType);
    b.Attribute(kAttribute + kCode, "code", JuxId_CodeAttribute);
    b.Attribute(kAttribute + kCurrency, "currency", JuxId_CurrencyAttribute);
    b.Object(kControl, Meta::kComponentObject);
    b.AddClassAttributes(Meta::kAttributeDefinition, {JuxId_attrcontrols});
    b.AddClassAttributes(Meta::kComponentObject, {JuxId_controlprogid, JuxId_controlkind});
    // Each of these objects gets a ProgID made from its own id, so a queued ProgID shows which
    // control object was chosen.
    for (ObjectId control : {JuxId_ControlStdDateTime, JuxId_ControlStdLanguage,
                             JuxId_ControlHtmlText, JuxId_ControlStdText}) {
      b.Set(control, JuxId_controlprogid, Text(ProgIdOf(control).c_str()));
    }
  }

  static std::string ProgIdOf(ObjectId control) { return "Prog." + std::to_string(control); }

  static CJuxObject AttributeObject(Attribute attribute) { return Object(kAttribute + attribute); }

  // An engine line keeps its ProgID and name under attributes of its own, while kind, usage and
  // filter go under the same ones for both types. The name is always "name", which lets a test see
  // that it was read.
  static CJuxAggregate MakeLine(const Line& line, ObjectId type = JuxId_ControlLine) {
    CJuxAggregate aggregate = CJuxAggregate::Create(Object(type));
    const bool engine = type == JuxId_EngineControlLine;
    aggregate.SetAttributeValue(Object(engine ? JuxId_engineprogid : JuxId_lineprogid),
                                Text(line.prog_id));
    aggregate.SetAttributeValue(Object(engine ? JuxId_enginename : JuxId_linename), Text("name"));
    if (line.kind) aggregate.SetAttributeValue(Object(JuxId_linekind), Enum(*line.kind));
    if (line.usage) aggregate.SetAttributeValue(Object(JuxId_lineusage), Enum(*line.usage));
    if (line.filter_a) {
      aggregate.SetAttributeValue(Object(JuxId_linefirstfilter), Enum(*line.filter_a));
    }
    return aggregate;
  }

  static CJuxValueArray Lines(const std::vector<Line>& lines) {
    CJuxValueArray list;
    for (const Line& line : lines) list.Append(MakeLine(line));
    return list;
  }

  // The ProgIDs queued for `attribute` with `query`.
  std::vector<std::string> Queue(Attribute attribute, AttributeDefinitionQuery query = {}) {
    // Replaces whatever attribute the caller set in its copy of the query. The writer is not
    // cleared here, so a second call without a clear queues nothing new and returns the earlier
    // ProgIDs again.
    query.attribute_definition = AttributeObject(attribute);
    QueueAttributeDefinitions(writer_, store_, transaction_, query);
    std::vector<std::string> queued;
    for (auto* node = writer_.definitions.GetHead(); node != nullptr; node = node->next) {
      queued.emplace_back(node->element->prog_id.View());
    }
    return queued;
  }

  // Walks the list without a bounds check, so the index must be below the number of queued
  // definitions; the tests assert the queued ProgIDs before they call this.
  const ControlDefinition& Queued(std::uint32_t index) const {
    auto* node = writer_.definitions.GetHead();
    for (std::uint32_t i = 0; i < index; ++i) node = node->next;
    return *node->element;
  }

  // Keeps the order of the options, so a comparison with {1, 2} checks their order as well as
  // their values.
  static std::vector<std::int64_t> Uses(const ControlDefinition& definition) {
    std::vector<std::int64_t> uses;
    for (std::uint32_t i = 0; i < definition.options.GetCount(); ++i) {
      uses.push_back(definition.options[i].ToInteger());
    }
    return uses;
  }

  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  // Its list only points at definitions; those queued through Queue are owned by the store below.
  VCControlWriter writer_;
  ControlDefinitionStore store_;
};

TEST_F(ControlDefinitionTest, TheAttributesClassesChooseOneControlObjectWhenItHasNoLines) {
  struct Case {
    Attribute attribute;
    bool flag;
    ObjectId control;  // 0: none
    const char* name;
  };
  // The language attribute appears twice because only the flag separates its two results: with the
  // flag set, the class table leaves it without a control.
  const std::vector<Case> cases = {
      {kPlainString, false, 0, ""},
      {kMultipleString, false, JuxId_ControlHtmlText, ""},
      {kHtml, false, JuxId_ControlHtmlText, "HTMLStringDef=true"},
      {kPlainText, false, JuxId_ControlStdText, ""},
      {kDate, false, JuxId_ControlStdDateTime, ""},
      {kLanguage, false, JuxId_ControlStdLanguage, ""},
      {kLanguage, true, 0, ""},
      {kOtherAggregate, false, 0, ""},
      {kCode, false, 0, "" /* no code editor object in the model */},
      {kCurrency, false, 0, ""},
  };
  for (const Case& c : cases) {
    // Without this, the definition of the previous case would make QueueAttributeDefinitions
    // return before it reaches the class table.
    writer_.definitions.Clear();
    AttributeDefinitionQuery query;
    query.flag = c.flag;
    query.template_name = WytGuiBase::AnsiStr("t.htm");
    const std::vector<std::string> queued = Queue(c.attribute, query);
    // The writer takes the template name and the attribute before any source is tried, so both are
    // checked even for cases that queue nothing.
    EXPECT_EQ(writer_.template_name.View(), "t.htm");
    EXPECT_TRUE(writer_.attribute == AttributeObject(c.attribute));
    if (c.control == 0) {
      EXPECT_TRUE(queued.empty()) << c.attribute;
      continue;
    }
    // An assertion that ends the test, because Queued(0) below needs an entry to read.
    ASSERT_EQ(queued, std::vector<std::string>{ProgIdOf(c.control)}) << c.attribute;
    EXPECT_EQ(Queued(0).control_name.View(), c.name) << c.attribute;
    EXPECT_EQ(Uses(Queued(0)), (std::vector<std::int64_t>{1, 2})) << c.attribute;
    EXPECT_TRUE(HasIntegerOption(Queued(0), 1));
  }
}

TEST_F(ControlDefinitionTest, TheAttributesLinesOfAChoosableKindComeBeforeTheClassTable) {
  struct Case {
    const char* what;
    std::vector<Line> lines;
    std::vector<std::string> queued;
  };
  // The attribute under test is the date one, so this ProgID in a result means that the class
  // table was reached.
  const std::string by_class = ProgIdOf(JuxId_ControlStdDateTime);
  // Two cases end with nothing queued and no fallback: a line whose filter is 2 when 1 is asked,
  // and a line without a ProgID. Both lines are of a choosable kind, so QueueOwnLines answers true
  // and the class table is not tried. With kinds 3 and 1 alone it answers false, and the date
  // control is queued.
  const std::vector<Case> cases = {
      {"kind unset and 5 are queued, kind 3 not", {{"A"}, {"B", 3}, {"C", 5}}, {"A", "C"}},
      {"no line of a choosable kind", {{"A", 3}, {"B", 1}}, {by_class}},
      {"a filter that does not pass", {{"A", 5, std::nullopt, 2}}, {}},
      {"a filter that passes", {{"A", 5, std::nullopt, 1}}, {"A"}},
      {"a line without ProgID", {{""}}, {}},
      {"no lines", {}, {by_class}},
  };
  for (const Case& c : cases) {
    writer_.definitions.Clear();
    Set(AttributeObject(kDate), JuxId_attrcontrols, Lines(c.lines));
    AttributeDefinitionQuery query;
    // filter_b stays 0, which keeps the class check of own lines off, so made-up ProgIDs such as
    // "A" are queued without a lookup.
    query.filter_a = 1;
    EXPECT_EQ(Queue(kDate, query), c.queued) << c.what;
  }
}

TEST_F(ControlDefinitionTest, TheUsagesOfAllLinesDecideTheUsesOfEach) {
  // The list holds the usages 4 and 1, which splits the uses: S is expected to get only 2 and V
  // only 1.
  Set(AttributeObject(kPlainString), JuxId_attrcontrols, Lines({{"S", 5, 4}, {"V", 5, 1}}));
  ASSERT_EQ(Queue(kPlainString), (std::vector<std::string>{"S", "V"}));
  EXPECT_EQ(Uses(Queued(0)), std::vector<std::int64_t>{2});
  EXPECT_EQ(Uses(Queued(1)), std::vector<std::int64_t>{1});

  writer_.definitions.Clear();
  // The same line V as before, now alone: with no usage 4 in the list it gets both uses.
  Set(AttributeObject(kPlainString), JuxId_attrcontrols, Lines({{"V", 5, 1}}));
  ASSERT_EQ(Queue(kPlainString), (std::vector<std::string>{"V"}));
  EXPECT_EQ(Uses(Queued(0)), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(ControlDefinitionTest, GivenLinesAreQueuedWhateverTheirKindButADisabledOneIsNeverChosen) {
  // The attribute has a choosable line of its own, so the result also shows that own lines are not
  // tried once a given line has been queued.
  Set(AttributeObject(kPlainString), JuxId_attrcontrols, Lines({{"Own"}}));
  const CJuxValueArray given = Lines({{"K3", 3}, {"K5", 5}});
  AttributeDefinitionQuery query;
  query.given_lines = &given;
  ASSERT_EQ(Queue(kPlainString, query), (std::vector<std::string>{"K3", "K5"}));
  // Kind 3 does not keep a given line out of the list, but it marks the definition disabled, and a
  // disabled definition answers no to both uses.
  EXPECT_TRUE(Queued(0).disabled);
  EXPECT_FALSE(HasIntegerOption(Queued(0), 1));
  EXPECT_FALSE(HasIntegerOption(Queued(0), 2));
  EXPECT_TRUE(HasIntegerOption(Queued(1), 1));
  EXPECT_EQ(Queued(0).control_name.View(), "name");
}

TEST_F(ControlDefinitionTest, LinesOfTheEngineTypeReadTheirOwnFieldsAndOtherTypesNone) {
  const CJuxAggregate engine_line = MakeLine({"E", std::nullopt, 4}, JuxId_EngineControlLine);
  ControlDefinition from_engine_line;
  // Left empty, as DefinitionFromControlLine is called directly here and no list of lines is
  // collected first.
  CJuxValueArray usages;
  DefinitionFromControlLine(from_engine_line, transaction_, CJuxObject(), engine_line, usages);
  EXPECT_EQ(from_engine_line.prog_id.View(), "E");
  EXPECT_EQ(from_engine_line.control_name.View(), "name");
  EXPECT_EQ(Uses(from_engine_line), (std::vector<std::int64_t>{1, 2})) << "never a search line";

  // This line does carry a name, yet its definition ends without ProgID and options; with the
  // empty ProgID, QueueControlEntry would discard it.
  CJuxAggregate other = CJuxAggregate::Create(Object(kOtherType));
  other.SetAttributeValue(Object(JuxId_linename), Text("name"));
  ControlDefinition from_other;
  DefinitionFromControlLine(from_other, transaction_, CJuxObject(), other, usages);
  EXPECT_TRUE(from_other.prog_id.IsEmpty());
  EXPECT_EQ(from_other.options.GetCount(), 0u);
}

TEST_F(ControlDefinitionTest, AClassCheckSkipsAProgIdWithoutARegisteredClass) {
  auto definition = std::make_unique<ControlDefinition>();
  definition->prog_id = WytGuiBase::AnsiStr("OvtTest.NotRegistered");
  // True means that nothing was queued, so the count below stays 0.
  EXPECT_TRUE(QueueControlEntry(writer_, store_, std::move(definition), true));
  EXPECT_EQ(writer_.definitions.GetCount(), 0u);
  // The first definition was moved into the call and destroyed when it was discarded, so the
  // second half needs a new one.
  definition = std::make_unique<ControlDefinition>();
  definition->prog_id = WytGuiBase::AnsiStr("OvtTest.NotRegistered");
  EXPECT_FALSE(QueueControlEntry(writer_, store_, std::move(definition), false));
  EXPECT_EQ(writer_.definitions.GetCount(), 1u);
}

TEST_F(ControlDefinitionTest, CompletionTakesTheProgIdAndKindOfTheControlObject) {
  Set(Object(kControl), JuxId_controlprogid, Text("From.Object"));
  // Differs from the 0 expected of a definition that is not completed, so the kind shows whether
  // the object was read.
  Set(Object(kControl), JuxId_controlkind, Enum(7));
  struct Case {
    ObjectId control;
    const char* given;
    const char* prog_id;
    bool completed;
  };
  // The second case keeps its given ProgID but still takes kind 7 from the object. The last two
  // leave completion early, one for the hidden control and one for a missing object.
  const std::vector<Case> cases = {
      {kControl, "", "From.Object", true},
      {kControl, "Given", "Given", true},
      {JuxId_HiddenControl, "", "", false},
      {0, "", "", false},
  };
  for (const Case& c : cases) {
    ControlDefinition definition;
    // Id 0 stands for no object and leaves the field unset.
    if (c.control != 0) definition.control_object = Object(c.control);
    definition.prog_id = WytGuiBase::AnsiStr(c.given);
    CompleteControlDefinition(definition, transaction_, CJuxObject());
    EXPECT_EQ(definition.prog_id.View(), c.prog_id) << c.control;
    EXPECT_EQ(definition.completion.GetResult() == S_FALSE, c.completed) << c.control;
    EXPECT_EQ(definition.kind.ToInteger(), c.completed ? 7 : 0) << c.control;
  }
}

TEST_F(ControlDefinitionTest, ADashboardIsADefinitionOfTheDashboardProgIdNamingTheName) {
  ControlDefinition dashboard;
  dashboard.prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLDashboard");
  dashboard.control_name = WytGuiBase::AnsiStr("board=main");
  ControlDefinition other;
  other.prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLOther");
  other.control_name = WytGuiBase::AnsiStr("side");
  // Appended straight to the writer's list, which only points at its elements, so these local
  // definitions never go to the store that would own them.
  writer_.definitions.Append(&other);
  EXPECT_FALSE(HasDashboardDefinition(writer_, ""));
  writer_.definitions.Append(&dashboard);
  EXPECT_TRUE(HasDashboardDefinition(writer_, ""));
  EXPECT_TRUE(HasDashboardDefinition(writer_, "main"));
  // "side" does occur in a queued name, but in that of the definition with the other ProgID, so
  // both conditions must hold for the same definition.
  EXPECT_FALSE(HasDashboardDefinition(writer_, "side"));
}

TEST_F(ControlDefinitionTest, TheWidgetSizeComesFromTheEngineVariable) {
  // 9920 lies between two listed sizes and still gives 6, as do 0 and a missing variable.
  const std::vector<std::pair<std::optional<std::int64_t>, std::int32_t>> cases = {
      {11, 1}, {110, 1}, {9910, 1}, {9940, 15}, {9920, 6}, {0, 6}, {std::nullopt, 6}};
  for (const auto& [size, expected] : cases) {
    ViewProcessContext context(transaction_);
    JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::Create();
    // The unset case leaves the entry out of the dictionary altogether instead of storing a 0.
    if (size) variables.SetEntryValue("sys_ctrlwidgetsize", JuxLib::CJuxInteger::FromInt64(*size));
    context.variables = variables;
    EXPECT_EQ(ReadControlWidgetSize(context), expected) << size.value_or(-1);
  }
}

}  // namespace
