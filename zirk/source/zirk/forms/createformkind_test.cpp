/*
 * Runs ResolveCreateFormKind over a chain of four classes, Leaf, Middle, Base and Root, with the
 * form lookup action replaced by a script. The script answers from forms_, which Form fills, and
 * counts its calls in lookups_, so a test can tell which form decided and how far the walk went.
 * Calls of Form add up within a test, so their order matters.
 */
#include "forms/createformkind.h"

#include "steps/testing/tracefile.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

class CreateFormKindTest : public HistoryTest {
 protected:
  // Offset 0 is Leaf and 3 is Root; the form at the same offset belongs to that class.
  static constexpr ObjectId kClass = MakeId(500, 7440);  // four classes
  static constexpr ObjectId kForm = MakeId(500, 7450);   // four forms

  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("createformkind");
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formkind});
    b.Class(kClass + 3, "Root", {Meta::kComponentObject});
    b.Class(kClass + 2, "Base", {kClass + 3});
    b.Class(kClass + 1, "Middle", {kClass + 2});
    b.Class(kClass, "Leaf", {kClass + 1});
    for (int n = 0; n < 4; ++n) b.Object(kForm + n, JuxId_FormPage);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    context_.object = Object(Documents::kFolderObject);
    JuxLib::ActionRegistry::Get().Script(JuxId_DetermineForm, [this](JuxLib::ActionContext& call) {
      ++lookups_;
      // Parameter 4 holds the class asked about, 2 the form name, and 5 takes the form found. A
      // class without an entry leaves 5 alone and the walk moves on to its base.
      const auto form = forms_.find(
          JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 4)).GetID());
      if (form == forms_.end()) return S_OK;
      EXPECT_EQ(TextOf(JuxLib::GetParameterValue(call.method, 2)), "create");
      return JuxLib::SetParameter(call.method, 5, JuxLib::CJuxObject(), Object(form->second));
    });
  }

  // A `kind` of 0 leaves the kind attribute unset, which makes a form without a kind.
  void Form(int n, std::int64_t kind, bool go_on) {
    JuxLib::CJuxObject form = Object(kForm + n);
    if (kind != 0) {
      form.SetAttribute(context_.transaction, Object(JuxId_formkind),
                        List({JuxLib::CJuxEnum::FromInt64(kind)}));
    }
    form.SetAttribute(context_.transaction, Object(JuxId_formcontinue),
                      List({JuxLib::CJuxBoolean::FromBool(go_on)}));
    forms_[kClass + n] = kForm + n;
  }
  std::int64_t Kind(const char* name = "create") {
    CJuxValue kind;
    EXPECT_EQ(ResolveCreateFormKind(context_, Object(kClass), name, kind), S_OK);
    return kind.ToInteger();
  }

  std::map<ObjectId, ObjectId> forms_;
  int lookups_ = 0;
};

TEST_F(CreateFormKindTest, TheKindComesFromTheFirstFormAlongTheBaseClasses) {
  EXPECT_EQ(Kind(), 1) << "no form at all";
  // Leaf and Middle have no form yet, so the walk reaches Base and finds 4.
  Form(2, 4, false);
  EXPECT_EQ(Kind(), 4);
  Form(1, 0, true);
  EXPECT_EQ(Kind(), 4) << "a form that goes on to its base";
  // Leaf's form now ends the walk at once, though Base still offers 4.
  Form(0, 0, false);
  EXPECT_EQ(Kind(), 1) << "a form without kind that stops";
  // The calls above have counted lookups already.
  lookups_ = 0;
  EXPECT_EQ(Kind(""), 1) << "no name";
  EXPECT_EQ(lookups_, 0);
}

TEST_F(CreateFormKindTest, ACyclicClassChainEndsTheWalkWithOneTraceLine) {
  JuxLib::ModelBuilder b;
  b.SetEntry("cycle");
  // Base now has Leaf as its base, which cuts Root off. The walk asks Leaf, Middle and Base, then
  // meets Leaf again and stops: three lookups, and the default kind 1.
  b.Set(kClass + 2, Meta::kBaseClasses, List({Object(kClass)}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  TraceFile trace("createformcycle.log");
  EXPECT_EQ(Kind(), 1);
  EXPECT_EQ(lookups_, 3);
  int recursions = 0;
  for (const std::string& line : trace.Lines()) {
    if (line.find("Recursion detected") != std::string::npos) ++recursions;
  }
  EXPECT_EQ(recursions, 1);
}

}  // namespace
