// The enhanced text of an object: its name extended by the model's option
// text, or replaced by the model's lines in mode 2; other modes leave the
// name and call no action.
#include "references/objectdisplaytext.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr JuxLib::ObjectId kNote = JuxLib::MakeId(643, 1);

TEST(EnhancedObjectTextTest, ModesChooseLinesOptionTextOrTheName) {
  JuxLib::ActionRegistry::Get().Reset();
  JuxLib::Testing::LoadEngineModel();
  if (HasFatalFailure()) return;
  JuxLib::ModelBuilder b;
  b.SetEntry("enhancedtext");
  b.Object(kNote, JuxLib::Meta::kComponentObject, "note");
  ASSERT_TRUE(b.Commit()) << b.GetError();

  struct Case {
    CJuxValue mode;
    std::vector<std::string> lines;  // what the lines action answers
    const char* option;              // what the option-text action answers
    const char* text;
    int calls;
  };
  const Case cases[] = {
      {JuxLib::CJuxInteger::FromInt64(2),
       {"first", "second", "third"},
       "hint",
       "first\nsecond\nthird",
       1},
      {JuxLib::CJuxInteger::FromInt64(2), {}, "hint", "Note hint", 2},
      {JuxLib::CJuxInteger::FromInt64(1), {"first"}, "hint", "Note hint", 1},
      {CJuxValue(), {}, "", "Note", 1},
      {JuxLib::CJuxInteger::FromInt64(0), {"first"}, "hint", "Note", 0},
      {JuxLib::CJuxInteger::FromInt64(3), {"first"}, "hint", "Note", 0},
  };
  const CJuxValue attribute = JuxLib::Store::Get().MakeObject(kNote);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int calls = 0;
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.Script(JuxId_GetObjectDisplayLines, [&](JuxLib::ActionContext& call) {
      ++calls;
      EXPECT_TRUE(JuxLib::GetParameterValue(call.method, 3) == attribute);
      CJuxValueArray lines;
      for (const std::string& line : c.lines) {
        EXPECT_EQ(S_OK, lines.Append(CJuxString::FromCStr(line.c_str())));
      }
      return JuxLib::SetParameter(call.method, 5, JuxLib::CJuxObject(), lines);
    });
    actions.Script(JuxId_GetObjectOptionText, [&](JuxLib::ActionContext& call) {
      ++calls;
      EXPECT_TRUE(JuxLib::GetParameterValue(call.method, 3) == attribute);
      const CJuxValue option =
          c.option[0] != '\0' ? CJuxValue(CJuxString::FromCStr(c.option)) : CJuxValue();
      return JuxLib::SetParameter(call.method, 5, JuxLib::CJuxObject(), option);
    });
    WytGuiBase::AnsiStr text;
    const WytGuiBase::AnsiStr answered = GetEnhancedObjectText(
        &text, JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew),
        JuxLib::Store::Get().MakeObject(kNote), attribute, WytGuiBase::AnsiStr("Note"), c.mode);
    EXPECT_EQ(c.text, std::string(text.GetChars()));
    EXPECT_EQ(c.text, std::string(answered.GetChars()));
    EXPECT_EQ(c.calls, calls);
  }
  JuxLib::ActionRegistry::Get().Reset();
}

}  // namespace
