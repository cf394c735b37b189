/*
 * Runs the comparison methods on the fixture's context and reads the results back from its fields.
 * The context lives through a whole test, so variables and prefixes set by one step still apply in
 * the next, and the order of the steps matters.
 */
#include "viewtree/history/comparedobjects.h"

#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

class ComparedObjectsTest : public HistoryTest {
 protected:
  // Replaces the compared objects, rebuilds the prefixes and returns them as text in column order.
  std::vector<std::string> Prefixes(std::initializer_list<CJuxValue> objects) {
    context_.compared_objects = List(objects);
    EXPECT_EQ(context_.BuildCompareObjectPrefixes(), S_OK);
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < context_.compared_prefixes.GetCount(); ++i) {
      texts.push_back(TextOf(context_.compared_prefixes[i]));
    }
    return texts;
  }
};

TEST_F(ComparedObjectsTest, EachComparedObjectGetsAPrefix) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(Prefixes({Object(kDrawing)}), Texts{"Released"}) << "the current object alone";
  EXPECT_EQ(Prefixes({Object(Documents::kLetterObject), Object(kDrawing)}),
            (Texts{"Letter to Anna", "drawing"}))
      << "two objects: their names";
  // The three share one address, so they are told apart by version number; two different objects,
  // as above, get their names.
  EXPECT_EQ(Prefixes({Version(kDrawing, 1), Object(kDrawing), Version(kDrawing, 2)}),
            (Texts{"Version 1", "Released", "Version 2"}));

  // Index 1 is the second column, so "mine" replaces "Released" while its neighbours keep their
  // computed prefixes.
  CJuxDictionary::FromValue(context_.variables)
      .SetEntry("mosk_prefixcompareobject1", List({Text("mine")}));
  EXPECT_EQ(Prefixes({Version(kDrawing, 1), Object(kDrawing), Version(kDrawing, 2)}),
            (Texts{"Version 1", "mine", "Version 2"}));

  context_.compared_objects = List({});
  EXPECT_EQ(context_.BuildCompareObjectPrefixes(), S_OK);
  // The 3 prefixes are those of the previous call, which an empty list does not clear.
  EXPECT_EQ(context_.compared_prefixes.GetCount(), 3u) << "nothing to compare changes nothing";
}

TEST_F(ComparedObjectsTest, ComparedObjectsComeFromTheVariablesElseTheScope) {
  CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  scope.SetEntry("shown", List({Object(kDrawing), Version(kDrawing, 1)}));
  context_.scope = scope;
  EXPECT_EQ(context_.LoadCompareObjects("shown"), S_OK);
  EXPECT_EQ(context_.compared_objects.GetCount(), 2u) << "only the scope holds it";

  // The scope still holds its two objects under the same name, so a count of 1 below shows that
  // the variables win and the earlier list is replaced.
  CJuxDictionary::FromValue(context_.variables)
      .SetEntry("shown", List({Object(Documents::kLetterObject)}));
  EXPECT_EQ(context_.LoadCompareObjects("shown"), S_OK);
  ASSERT_EQ(context_.compared_objects.GetCount(), 1u);
  EXPECT_TRUE(context_.compared_objects[0] == Object(Documents::kLetterObject));

  EXPECT_EQ(context_.SetObject(Object(kDrawing)), S_OK);
  EXPECT_TRUE(context_.object == Object(kDrawing));
}

}  // namespace
