// The access to one field of one object, and the template parameters of a
// list's menu bar.
#include "h/juxrefs.h"
#include "lists/checks/fieldaccess.h"
#include "lists/context/inplaceparameters.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>


namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;

// The fixture puts one item through the evaluate and end pair and reports its write flag at both
// moments. The item and the context come from EvaluationTest and are shared by the rows of a
// table, so each row sets every field of the item it depends on before it asks.
class FieldAccessTest : public EvaluationTest {
 protected:
  // The write flag while the record holds, and after it ended.
  std::pair<bool, bool> Narrowed(const CJuxValue& object) {
    FieldAccess record;
    EvaluateFieldAccessSet(record, context_, item_, object, CJuxValue());
    // The flag has to be read between the two calls: EndFieldAccess puts the earlier value back,
    // so a later read would show the same answer for a held and a lacking right.
    const bool during = item_.write;
    EndFieldAccess(record);
    return {during, item_.write};
  }
};

TEST_F(FieldAccessTest, TheAccessSetNarrowsTheWriteFlagForOneObject) {
  // Each document's owner names the right its field asks for.
  JuxLib::ModelBuilder b;
  // kNine gets no owner here, so its row yields an empty access set, which leaves the write flag
  // alone.
  b.Set(kOne, Documents::kOwner, Object(JuxId_AccessRead));
  b.Set(kFive, Documents::kOwner, Object(JuxId_unnamed_1_448));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* what;
    bool write;
    const char* expression;
    ObjectId object;
    bool during;
  } cases[] = {
      {"no write: nothing evaluated", false, "juxobj.owner", kOne, false},
      {"no expression", true, nullptr, kFive, true},
      {"a right the user holds", true, "juxobj.owner", kOne, true},
      {"a right the user lacks", true, "juxobj.owner", kFive, false},
      {"an answer naming no right", true, "juxobj.owner", kNine, true},
  };
  for (const auto& c : cases) {
    item_.write = c.write;
    // A row without an expression assigns an empty one, since the item would otherwise keep the
    // expression of the row before.
    item_.access_set_expression =
        c.expression != nullptr ? Parse(c.expression) : JuxLib::CJuxExpression();
    const auto [during, after] = Narrowed(Object(c.object));
    EXPECT_EQ(during, c.during) << c.what;
    EXPECT_EQ(after, c.write) << c.what << ": put back";
  }
}

// The changeable flag counts only together with the option word: changeable with 1 gives an edit
// menu, changeable with 0 does not, and 1 without changeable does not either.
TEST_F(FieldAccessTest, TheMenuBarIsAnEditMenuForAnEditedOrChangeableOutputItem) {
  ValueListContext list;
  list.item = &item_;
  const struct {
    const char* what;
    bool edit;
    bool changeable;
    std::uint32_t option_word;
    bool search_result;
    bool edit_menu;
  } cases[] = {
      {"edited", true, false, 0, false, true},
      {"changeable with the output kind", false, true, 1, true, true},
      {"changeable alone", false, true, 0, false, false},
      {"neither", false, false, 1, true, false},
  };
  for (const auto& c : cases) {
    item_.edit = c.edit;
    item_.changeable = c.changeable;
    item_.option_word = c.option_word;
    context_.search_result = c.search_result;
    JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(SetInplaceTemplateParameters(list, context_, parameters), S_OK);
    EXPECT_EQ(parameters.GetEntryValue("iseditmenu").ToBoolean(), c.edit_menu) << c.what;
    EXPECT_EQ(parameters.GetEntryValue("issearchresult").ToBoolean(), c.search_result) << c.what;
  }
  item_.menubar.control_object = CJuxValue();
  EXPECT_FALSE(item_.menubar.HasBoundValue());
  item_.menubar.control_object = Object(kOne);
  EXPECT_TRUE(item_.menubar.HasBoundValue());
  // An array without elements still counts as bound, unlike the empty value above.
  item_.menubar.control_object = JuxLib::CJuxValueArray();
  EXPECT_TRUE(item_.menubar.HasBoundValue()) << "a value list";
}

}  // namespace
