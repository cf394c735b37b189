// The cell editor a list asks the kernel for, called as the list's
// expression calls it.
#include "juxlib/celleditoraction.h"

#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxLib {
namespace {

constexpr ObjectId kCellNote = MakeId(500, 9401);
constexpr ObjectId kCellSummary = MakeId(500, 9402);
constexpr ObjectId kCellEditor = MakeId(500, 9403);
constexpr ObjectId kCellMemo = MakeId(500, 9404);

TEST(CellEditorActionTest, TheAttributeDefinitionNamesItsCellEditor) {
  Testing::LoadEngineModel();
  ModelBuilder b;
  b.SetEntry("celleditors");
  b.Class(kCellMemo, "Memo", {Meta::kComponentObject});
  b.Attribute(kCellNote, "note", Meta::kStringAttribute);
  b.Attribute(kCellSummary, "summary", Meta::kIntegerAttribute);
  b.AddClassAttributes(Meta::kStringAttribute, {kCellEditorAttribute});
  b.Object(kCellEditor, Meta::kComponentObject, "editor");
  b.Set(kCellNote, kCellEditorAttribute, Store::Get().MakeObject(kCellEditor));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* what;
    ObjectId attribute;
    const char* path;
    std::uint32_t editors;
  } cases[] = {
      {"named", kCellNote, "", 1},
      {"named, with a path", kCellNote, ",[JUX.1.500.1.9402]", 1},
      {"its class has no editors", kCellSummary, "", 0},
  };
  for (const auto& c : cases) {
    const std::string text =
        "juxobj.OVTMOSKUI@1.1001:CPGetCellEditApplication(JUX.1.500.1.9404," +
        CJuxString::ToString(Store::Get().MakeObject(c.attribute).GetAddress()) + c.path + ")";
    const CJuxExpression expression = CJuxRuntime::Parse(text.c_str(), kParseCompile);
    const CJuxValue answer = Evaluate(expression, CJuxTransaction(), CJuxValue(), CJuxValue(), 0,
                                      Store::Get().MakeObject(kCellEditor), CJuxValue());
    EXPECT_EQ(expression.GetStatus(), S_OK) << c.what;
    ASSERT_EQ(answer.GetValueCount(), c.editors) << c.what;
    if (c.editors > 0) {
      EXPECT_TRUE(CJuxObject::FromValue(CJuxValueArray::GetData(answer)[0]) ==
                  Store::Get().MakeObject(kCellEditor))
          << c.what;
    }
  }
}

}  // namespace
}  // namespace JuxLib
