// Posted search fields read through their control into the view's terms
// record: one condition per path, a range field's second field read over
// the first one's condition, an empty mandatory field refused, a column
// index without a column, and the template category's dependent fields.
#include "posted/queryfield.h"

#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/kernelerror.h"
#include "juxlib/modelbuilder.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/testing/fakecontrol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using WytGuiBase::AnsiStr;

// Reads "<posted>" as "$ = <posted>"; a further field of the item (a range's
// second) joins it to the old condition with " AND ".
class QueryControl : public FakeControl {
 public:
  // The call is recorded before `answer` is looked at, so a failing control still shows up in
  // `reads`; on a failure `query` is left unwritten.
  HRESULT ReadQuery(const char* posted, const char* old, AnsiStr* query,
                    const char* name) override {
    reads.push_back({posted, old, name});
    if (FAILED(answer)) return answer;
    // An empty post gives an empty condition, not "$ = "; the mandatory and the clearing cases
    // depend on this to see a field without a new condition.
    std::string condition = *posted != '\0' ? std::string("$ = ") + posted : "";
    // A non-empty name rest marks a further field of the item: old "$ = 3" and posted "9" give "$
    // = 3 AND $ = 9". An empty further field answers an empty condition and drops the old part as
    // well.
    if (*name != '\0' && !condition.empty()) condition = std::string(old) + " AND " + condition;
    *query = AnsiStr(condition);
    return S_OK;
  }
  // Answers the objects `chosen` for an object-list field.
  HRESULT ReadValue(const char*, JuxLib::CJuxValue*, JuxLib::CJuxValue* read,
                    const char*) override {
    *read = chosen;
    return S_OK;
  }
  // Handed out as it is, whatever text was posted, so a test sets it before the read.
  JuxLib::CJuxValue chosen;
  struct Read {
    std::string posted, old, name;
  };
  // One entry per ReadQuery call, in call order; ReadValue adds none, so the count also tells
  // which of the two ways a field took.
  std::vector<Read> reads;
  // Decides the result of ReadQuery alone; ReadValue succeeds regardless.
  HRESULT answer = S_OK;
};

// The control is a member of the fixture while the items are locals of the test bodies, so it
// outlives each item that points to it.
class QueryFieldTest : public EvaluationTest {
 protected:
  // A search field of `path` whose control is `control_`.
  std::unique_ptr<Item> Field(const char* path) {
    auto field = std::make_unique<Item>(0, 0);
    field->reference_path = AnsiStr(path);
    // The mandatory case looks for this name in the recorded error text.
    field->name = AnsiStr("Title");
    field->control_writer.control = ComPtr<IControl>(&control_);
    return field;
  }
  // `group` as the posted fields of item 0: "f0" and a text per field,
  // the further ones with their own index.
  static void Fill(PostedFieldList& group, const std::vector<const char*>& texts) {
    // Emptied first because a test may fill the same group twice, as the mandatory case does.
    group.Release();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Two texts are posted as "f0" and "f0_1".
      const std::string name = i == 0 ? "f0" : "f0_" + std::to_string(i);
      EXPECT_TRUE(group.Append(AnsiStr(name), AnsiStr(""), AnsiStr(texts[i])));
    }
    group.current_name = AnsiStr("f0");
    // The length of "f0", the item's own part of the name; of "f0_1" the control is then given "1"
    // as the name rest.
    group.offset = 2;
  }
  // The text of the first recorded error alone; empty when none was recorded.
  std::string ReadError() const {
    if (context_.read_errors.error_texts.GetCount() == 0) return "";
    return JuxLib::CJuxString::GetChars(context_.read_errors.error_texts[0]);
  }

  QueryControl control_;
  QueryTextTerms query_;
  TelemetryJournal journal_;
};

TEST_F(QueryFieldTest, ARangeFieldReadsItsSecondFieldOverTheFirstCondition) {
  std::unique_ptr<Item> field = Field(".pages");
  PostedFieldList group;
  Fill(group, {"3", "9"});
  ASSERT_EQ(ReadQueryField(*field, context_, group, query_, {}), S_OK);
  ASSERT_EQ(control_.reads.size(), 2u);
  EXPECT_EQ(control_.reads[0].old, "");
  EXPECT_EQ(control_.reads[1].old, "$ = 3") << "the first field's condition";
  EXPECT_EQ(control_.reads[1].name, "1") << "the name after the item's own";
  // Both fields end up in a single condition of the path, not in one each.
  EXPECT_EQ(query_.GetCondition(".pages"), std::optional<std::string>("$ = 3 AND $ = 9"));
  EXPECT_EQ(ReadError(), "");
}

TEST_F(QueryFieldTest, AnEmptyFieldClearsItsConditionUnlessItIsMandatory) {
  // The two lists run in parallel: a condition belongs to the path at the same position.
  query_.attribute_texts = {".title"};
  query_.conditions = {"$ = \"old\""};
  std::unique_ptr<Item> field = Field(".title");
  field->mandatory = true;
  PostedFieldList group;
  Fill(group, {""});
  // The refusal does not show in the result, which stays S_OK; it has to be looked up in the
  // context's read errors.
  ASSERT_EQ(ReadQueryField(*field, context_, group, query_, {}), S_OK);
  EXPECT_NE(ReadError().find("Title"), std::string::npos) << "names the field: " << ReadError();
  EXPECT_EQ(context_.read_errors.error_references.GetCount(), 1u);
  EXPECT_EQ(query_.conditions, std::vector<std::string>{"$ = \"old\""}) << "unchanged";

  field->mandatory = false;
  Fill(group, {""});
  ASSERT_EQ(ReadQueryField(*field, context_, group, query_, {}), S_OK);
  // The entry keeps its place with an empty text; it is not taken out of the list.
  EXPECT_EQ(query_.conditions, std::vector<std::string>{""}) << "a cleared search";
}

TEST_F(QueryFieldTest, AFreeTextFieldSetsTheSearchTextAndFilesNoCondition) {
  constexpr JuxLib::ObjectId kSearchClass = JuxLib::MakeId(500, 782);
  constexpr JuxLib::ObjectId kSearch = JuxLib::MakeId(500, 783);
  JuxLib::ModelBuilder b;
  b.Class(kSearchClass, "Search", {JuxId_ComponentObject}, {JuxId_searchattributes});
  b.Object(kSearch, kSearchClass);
  // The search object lists the title as its one search attribute.
  JuxLib::CJuxAggregate attribute = JuxLib::CJuxAggregate::Create(Object(JuxId_SearchAttribute));
  ASSERT_EQ(attribute.SetAttribute(Object(JuxId_searchattributepath), Objects({Documents::kTitle})),
            S_OK);
  b.Set(kSearch, JuxId_searchattributes, JuxLib::CJuxValueArray::FromAggregate(attribute));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // This replaces the whole record, so the old search text can only be set after it.
  query_ = InitObjectContext(S_OK, context_.transaction, Object(kSearch));
  std::unique_ptr<Item> field = Field(".title");
  field->text_search = true;
  query_.search_text = "old";
  PostedFieldList group;
  // The control answers "$ = 'new one'" for this post, and the search text is expected to come out
  // of that condition without its quotes.
  Fill(group, {"'new one'"});
  ASSERT_EQ(ReadQueryField(*field, context_, group, query_, {}), S_OK);
  ASSERT_EQ(control_.reads.size(), 1u);
  EXPECT_EQ(control_.reads[0].old, "$ LIKE \"old\"") << "the free text's condition";
  EXPECT_EQ(query_.search_text, "new one");
  EXPECT_TRUE(query_.attribute_texts.empty());
}

// The field's object kOne is mapped to kFive and kNine, while the letter object in the terms is
// not mapped to it. Choosing kNine turns the terms five, letter, nine into letter, nine: both
// mapped terms go, then the chosen one is added at the end.
TEST_F(QueryFieldTest, AnObjectListFieldReplacesTheTermsMappedToIt) {
  constexpr JuxLib::ObjectId kMapper = JuxLib::MakeId(500, 784);
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(Documents::kDocument, {JuxId_objectmappings});
  b.Object(kMapper, Documents::kDocument);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  std::unique_ptr<Item> field = Field(".terms");
  field->object = Object(kOne);
  // This kind sends the post through ReadValue, so `chosen` is what the field reads.
  field->value_kind = Item::kObjectListKind;
  JuxLib::CJuxValueArray mappings;
  for (const JuxLib::ObjectId target : {kFive, kNine}) {
    JuxLib::CJuxAggregate mapping = JuxLib::CJuxAggregate::Create(*JuxRef_ObjectMapping());
    ASSERT_EQ(mapping.SetAttributeValue(*JuxRef_mappingkey(), field->object), S_OK);
    ASSERT_EQ(mapping.SetAttributeValue(*JuxRef_mappedobject(), Object(target)), S_OK);
    ASSERT_EQ(mappings.Append(mapping), S_OK);
  }
  ASSERT_EQ(Object(kMapper).SetAttribute(context_.transaction, *JuxRef_objectmappings(), mappings),
            S_OK);
  // The record's search object is the one that holds the mappings; the terms are appended
  // afterwards because the record is replaced here.
  query_ = InitObjectContext(S_OK, context_.transaction, Object(kMapper));
  for (const JuxLib::ObjectId term : {kFive, Documents::kLetterObject, kNine}) {
    ASSERT_EQ(query_.terms.Append(Object(term)), S_OK);
  }
  control_.chosen = Objects({kNine});
  PostedFieldList group;
  Fill(group, {"x"});
  ASSERT_EQ(ReadQueryField(*field, context_, group, query_, {}), S_OK);
  ASSERT_EQ(query_.terms.GetCount(), 2u);
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(query_.terms[0]) == Object(Documents::kLetterObject))
      << "a term mapped to another field stays";
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(query_.terms[1]) == Object(kNine));
  EXPECT_TRUE(query_.attribute_texts.empty());
}

TEST_F(QueryFieldTest, AColumnIndexWithoutAColumnIsARecordedReadError) {
  std::unique_ptr<Item> table = Field(".owner");
  // release() gives up the pointer before it goes into the table's list; otherwise the temporary
  // unique_ptr would delete the column at the end of this statement.
  Item* column = Field(".owner.title").release();
  column->active = true;
  table->children.Append(column);
  PostedFieldList group;
  // Filled by hand, since Fill would name the first field "f0", without a column index.
  ASSERT_TRUE(group.Append(AnsiStr("f0_100"), AnsiStr(""), AnsiStr("x")));
  group.current_name = AnsiStr("f0_100");
  group.offset = 2;
  ASSERT_EQ(ReadQueryField(*table, context_, group, query_, {}), S_OK);
  EXPECT_EQ(context_.read_errors.field_names.GetCount(), 1u);
  // The wording is checked in the telemetry journal, where it is the second parameter of event
  // 227. Comparing the whole list also proves that it was reported exactly once.
  std::vector<std::string> reported;
  for (const nlohmann::json& line : journal_.Lines("APMEventParam")) {
    if (line["event"] == 227) reported.push_back(line["params"][1]);
  }
  EXPECT_EQ(reported, std::vector<std::string>{
                          "cannot generate query on subfields: field not found: colidx 100"});
  EXPECT_TRUE(query_.attribute_texts.empty());
}

// The old condition is the same in each case; only the field's path and the newly posted condition
// vary. Just the category field with a different address may touch the title's condition.
TEST_F(QueryFieldTest, AnotherTemplateCategoryEmptiesTheFieldsOfTheOldOne) {
  constexpr JuxLib::ObjectId kCategoryClass = JuxLib::MakeId(500, 780);
  constexpr JuxLib::ObjectId kCategory = JuxLib::MakeId(500, 781);
  JuxLib::ModelBuilder b;
  b.Class(kCategoryClass, "Category", {JuxId_ComponentObject},
          {JuxId_categoryform, JuxId_categorylist});
  b.Object(kCategory, kCategoryClass);
  // The category's list is only followed when its form is set, so the case needs some object here.
  b.Set(kCategory, JuxId_categoryform, Object(kOne));
  b.Set(kCategory, JuxId_categorylist, Objects({Documents::kTitle}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const std::string category = JuxLib::CJuxString::GetChars(Object(kCategory).GetAddress());
  const std::string old = "$ = \"" + category + "\"";
  // The path is built from the attribute's name in the model, the same attribute the reset has to
  // recognise.
  const std::string path = "." + std::string(JuxLib::CJuxString::GetChars(
                                     Object(JuxId_templatecategory).GetName(context_.transaction)));
  const struct {
    const char* what;
    std::string path;
    std::string condition;
    // The condition expected to be left for ".title", which the old category lists.
    std::string title;
  } cases[] = {
      {"another category", path, "$ = \"JUX.1.500.1.999\"", ""},
      {"the same category", path, old, "$ = 'x'"},
      {"another field", ".pages", "$ = \"JUX.1.500.1.999\"", "$ = 'x'"},
  };
  for (const auto& c : cases) {
    // A new record for each case, because a reset in one would empty the condition the next one
    // starts from.
    QueryTextTerms query;
    query.transaction = context_.transaction;
    query.attribute_texts = {".title"};
    query.conditions = {"$ = 'x'"};
    std::unique_ptr<Item> field = Field(c.path.c_str());
    EXPECT_EQ(ResetDependentQueryConditions(*field, old, c.condition, query), S_OK);
    EXPECT_EQ(query.conditions[0], c.title) << c.what;
  }
}

}  // namespace
