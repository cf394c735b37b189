// Query columns as the kernel asks for them, and the query text read back.
#include "generation/querytextparser.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kQueryColumns = MakeId(1001, 900671);
constexpr const char* kName = "JUXSYSTEM@1.1:objname";

class DisplayViewUseCasesTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ActionRegistry::Get().BindUseCase(kQueryColumns, "ovtzirk", "OVTZIRKGetQueryColumns");
  }
  HRESULT Call(std::vector<CJuxValue>& arguments) {
    std::vector<CJuxValue*> pointers;
    for (CJuxValue& argument : arguments) pointers.push_back(&argument);
    return Object(Documents::kLetterObject)
        .CallActionEx(context_.transaction, Object(kQueryColumns),
                      static_cast<std::uint32_t>(pointers.size()), (1u << pointers.size()) - 1,
                      pointers.data());
  }
  // The column paths of each display view, as attribute ids.
  static std::vector<std::vector<ObjectId>> Columns(const CJuxValue& views) {
    std::vector<std::vector<ObjectId>> columns;
    for (std::uint32_t v = 0; v < views.GetValueCount(); ++v) {
      const CJuxAggregate view = CJuxAggregate::FromValue(JuxLib::GetListElement(views, v));
      const CJuxValue list = view.GetAttribute(*JuxRef_viewcolumns());
      for (std::uint32_t c = 0; c < list.GetValueCount(); ++c) {
        const CJuxValue path = CJuxAggregate::FromValue(JuxLib::GetListElement(list, c))
                                   .GetAttribute(*JuxRef_columnpath());
        std::vector<ObjectId> ids;
        for (std::uint32_t i = 0; i < path.GetValueCount(); ++i) {
          ids.push_back(CJuxObject::FromValue(JuxLib::GetListElement(path, i)).GetID());
        }
        columns.push_back(ids);
      }
    }
    return columns;
  }
};

TEST_F(DisplayViewUseCasesTest, QueryColumnsAreThePathsComparedByRangeOrPattern) {
  const std::string name = kName;
  const struct {
    const char* what;
    std::string text;
    std::size_t views;
    std::vector<std::vector<ObjectId>> columns;
  } cases[] = {
      {"no WHERE", "SELECT * FROM Object", 0, {}},
      {"equality names no column", "SELECT * FROM Object WHERE ." + name + " = 'a'", 0, {}},
      {"a range twice on one path: one column",
       "SELECT * FROM Object where ." + name + " > 'a' AND ." + name + " < 'm'",
       1,
       {{JuxId_objname}}},
      {"a pattern", "SELECT * FROM Object WHERE ." + name + " LIKE 'a%'", 1, {{JuxId_objname}}},
  };
  for (const auto& c : cases) {
    std::vector<CJuxValue> arguments{Text(c.text.c_str()), Text("unwritten")};
    ASSERT_EQ(Call(arguments), S_OK) << c.what;
    EXPECT_EQ(arguments[1].GetValueCount(), c.views) << c.what;
    EXPECT_EQ(Columns(arguments[1]), c.columns) << c.what;
  }
}

TEST_F(DisplayViewUseCasesTest, ALexicalErrorIsReturnedAndNothingIsWritten) {
  std::vector<CJuxValue> arguments{Text("SELECT * FROM Object WHERE .x = 'open"),
                                   Text("unwritten")};
  EXPECT_TRUE(FAILED(Call(arguments)));
  EXPECT_EQ(TextOf(arguments[1]), "unwritten");
}

TEST_F(DisplayViewUseCasesTest, TheTextIsReadBackIntoHeadConditionsAndTerms) {
  const std::string name = kName;
  const std::string term = TextOf(Object(Documents::kFolderObject).GetAddress());
  QueryTextTerms terms(context_.transaction);
  const std::string text = "SELECT * FROM Object WHERE ." + name + " = 'WHERE' AND /* TERM BEGIN " +
                           term + " */ .x = 1 /* TERM END */ AND /* TERM BEGIN " + term +
                           " */ /* TERM END */ AND ." + name + " <> 'b'";
  ASSERT_EQ(ParseQueryText(terms, WytGuiBase::AnsiStr(text.c_str())), S_OK);
  EXPECT_EQ(terms.base_text, "SELECT * FROM Object ");
  ASSERT_EQ(terms.attribute_texts, std::vector<std::string>{"." + name});
  EXPECT_EQ(terms.conditions[0], "  $  = 'WHERE'  AND   $  <> 'b'");
  EXPECT_EQ(terms.terms.GetCount(), 1u) << "a term named twice counts once";
  EXPECT_EQ(terms.columns.GetCount(), 0u);
}

}  // namespace
