// The search aspect and the template category of the view being shown.
#include "viewtree/guards/listsearch.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "viewtree/guards/templatecategory.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// Cases here replace kernel actions with scripts held in one process-wide registry. TearDown
// empties it, so no script reaches the next test or outlives the fixture it captures.
class SearchAspectTest : public EvaluationTest {
 protected:
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The derivation from the query answers `answer`; the query texts it was
  // given are kept.
  void DeriveAs(const CJuxValue& answer) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_QueryAspectOrCategory, [this, answer](JuxLib::ActionContext& call) {
          // Parameter 1 is read as the query text and parameter 2 receives the answer. The text is
          // recorded before answering, so queries_ also counts the calls.
          queries_.push_back(TextOf(JuxLib::GetParameterValue(call.method, 1)));
          return JuxLib::SetParameter(call.method, 2, CJuxObject(), answer);
        });
  }
  void SetScopeQuery(const char* query) {
    JuxLib::CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(scope.SetEntryValue("sys_query", Text(query)), S_OK);
    context_.scope = scope;
  }

  std::vector<std::string> queries_;
};

TEST_F(SearchAspectTest, TheApplicationsAspectWinsElseTheQueryOrTheObjectDecides) {
  DeriveAs(Object(kFive));
  SetScopeQuery("SELECT * FROM Object");
  EXPECT_TRUE(GetSearchAspect(context_, true) == Object(kFive)) << "derived from the query";
  EXPECT_EQ(queries_, (std::vector<std::string>{"SELECT * FROM Object"})) << "the scope's query";
  // The scope entry stays set, so getting "own" below shows that the query mode makes the
  // context's text win over it.
  context_.query_mode = 1;
  context_.query_text = "own";
  EXPECT_TRUE(GetSearchAspect(context_, true) == Object(kFive));
  EXPECT_EQ(queries_.back(), "own") << "the context's own query text";
  // The script would still answer kFive, so a null result shows that passing false does not take
  // the derived value.
  EXPECT_TRUE(JuxLib::IsNullValue(GetSearchAspect(context_, false))) << "the object has none";

  ASSERT_EQ(context_.SetVariable("mosk_searchaspect", Object(kNine)), S_OK);
  // Emptied after the earlier derivations, so that one new entry would betray a call made despite
  // the variable.
  queries_.clear();
  EXPECT_TRUE(GetSearchAspect(context_, true) == Object(kNine));
  EXPECT_TRUE(queries_.empty()) << "no kernel call";
}

TEST_F(SearchAspectTest, TheCategoryComesWithItsFormAndList) {
  constexpr JuxLib::ObjectId kCategory = JuxLib::MakeId(500, 980);
  JuxLib::ModelBuilder b;
  b.Class(JuxLib::MakeId(500, 981), "Category", {JuxId_ComponentObject},
          {JuxId_categoryform, JuxId_categorylist});
  b.Object(kCategory, JuxLib::MakeId(500, 981));
  // GetTemplateCategory reads the list only for a category that has a form; without this value the
  // count of 2 below could not be reached.
  b.Set(kCategory, JuxId_categoryform, Object(kOne));
  b.Set(kCategory, JuxId_categorylist, Objects({kFive, kNine}));
  b.AddClassAttributes(Documents::kLetter, {JuxId_templatecategory});
  b.Set(Documents::kLetterObject, JuxId_templatecategory, Object(kCategory));
  ASSERT_TRUE(b.Commit()) << b.GetError();

  TemplateCategory own;
  // With false, DeriveCategory reads the attribute from the current object and returns, so no
  // script is needed yet.
  ASSERT_TRUE(GetTemplateCategory(context_, false, &own)) << "the object's own";
  EXPECT_TRUE(own.category == Object(kCategory));
  EXPECT_TRUE(own.form == Object(kOne));
  EXPECT_EQ(own.list.GetValueCount(), 2u);

  // An unset derivation is final for an object that is not itself a class; the search for a
  // class's categories is not tried.
  DeriveAs(CJuxValue());
  TemplateCategory none;
  EXPECT_FALSE(GetTemplateCategory(context_, true, &none)) << "the query derives none";

  JuxLib::ActionRegistry::Get().Script(JuxId_FindObjectCategories, [](JuxLib::ActionContext& call) {
    // Only kind 3 gets categories, so asking for another kind would fail the test. From the two
    // returned, DeriveCategory takes element 0, kCategory.
    const bool classes = JuxLib::GetParameterValue(call.method, 1).ToInteger() == 3;
    return JuxLib::SetParameter(call.method, 3, CJuxObject(),
                                classes ? Objects({kCategory, kOne}) : CJuxValue());
  });
  // The current object is now the class. The script from above still derives nothing, which is
  // what leads on to the class search.
  context_.object = Object(Documents::kLetter);
  TemplateCategory found;
  ASSERT_TRUE(GetTemplateCategory(context_, true, &found)) << "a class: the first it finds";
  EXPECT_TRUE(found.category == Object(kCategory));
}

}  // namespace
