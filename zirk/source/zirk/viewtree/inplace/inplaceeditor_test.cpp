/*
 * Checks the expression text built for a cell's editor and the sorting of the model's answer. The
 * text is tested through ValueListContext::GetInplaceApplication: Find looks into the shared
 * expression cache before and after the call and so sees whether, and with which text, the model
 * was asked. Answers are handed straight to ReadInplaceEditorAnswer, using the objects that SetUp
 * commits.
 */
#include "viewtree/inplace/inplaceeditor.h"

#include "h/juxrefs.h"
#include "lists/context/valuelistcontext.h"
#include "state/expressioncache.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::Testing::Documents;

constexpr JuxLib::ObjectId kApplication = JuxLib::MakeId(500, 7401);
constexpr JuxLib::ObjectId kView = JuxLib::MakeId(500, 7402);
constexpr JuxLib::ObjectId kForm = JuxLib::MakeId(500, 7403);
// SetUp commits no object under this id, so it serves as a reference to nothing.
constexpr JuxLib::ObjectId kMissing = JuxLib::MakeId(500, 7499);

class InplaceEditorTest : public ViewTreeTest {
 protected:
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
    JuxLib::ModelBuilder b;
    b.SetEntry("editors");
    b.Object(kApplication, JuxId_WebApplication);
    b.Object(kView, JuxId_ViewDefinition);
    b.Object(kForm, JuxId_FormPage);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static CJuxValueArray List(std::initializer_list<CJuxValue> values) {
    CJuxValueArray list;
    for (const CJuxValue& value : values) list.Append(value);
    return list;
  }
  // A list of objects as the kernel answers one.
  static CJuxValueArray Objects(std::initializer_list<CJuxValue> values) {
    return CJuxValueArray::FromObjects(values.begin(), static_cast<std::uint32_t>(values.size()));
  }

  // The editor found for the title of documents along `path`, and whether
  // the cache was asked `expected` (nothing when empty).
  InplaceEditor Find(const CJuxValue& object_class, const CJuxValue& attribute,
                     const CJuxValueArray& path, const std::string& expected) {
    const std::uint32_t before = GetExpressionCache()->Count();
    ValueListContext list;
    InplaceEditor editor;
    // Starts as true so that a false result must have been written by the call.
    editor.found = true;
    EXPECT_EQ(list.GetInplaceApplication(context_, Object(Documents::kLetterObject), object_class,
                                         attribute, path, editor),
              S_OK);
    EngineCacheRef<ExpressionCache> cache = GetExpressionCache();
    if (expected.empty()) {
      EXPECT_EQ(cache->Count(), before) << "nothing is evaluated";
    } else {
      EXPECT_EQ(cache->Count(), before + 1);
      // The count shows only that something was added; the lookup ties it to the exact text.
      EXPECT_EQ(cache->Lookup(expected).use_count(), 1u) << expected;
    }
    return editor;
  }
};

TEST_F(InplaceEditorTest, TheExpressionNamesTheAddressesOfClassAttributeAndPath) {
  const std::string head = "juxobj.OVTMOSKUI@1.1001:CPGetCellEditApplication(";
  const CJuxValue document = Object(Documents::kDocument);
  const CJuxValue title = Object(Documents::kTitle);
  const CJuxValue owner = Object(Documents::kOwner);
  // With an empty path the text ends after the attribute, without a second comma or brackets.
  // `found` is false here and below, so these two checks are about the text alone.
  EXPECT_FALSE(Find(document, title, {}, head + "JUX.1.500.1.20,JUX.1.500.1.10)").found);
  EXPECT_FALSE(Find(document, title, List({owner, title}),
                    head + "JUX.1.500.1.20,JUX.1.500.1.10,[JUX.1.500.1.12,JUX.1.500.1.10])")
                   .found);
}

TEST_F(InplaceEditorTest, AnArgumentThatIsNoKernelObjectAsksNothing) {
  const CJuxValue document = Object(Documents::kDocument);
  const CJuxValue title = Object(Documents::kTitle);
  // Starts with the real address of the document class and goes on with expression syntax. It must
  // be refused because it is a text, not because the address is wrong.
  const CJuxValue text = Text("JUX.1.500.1.20) + juxuser.objname + (");
  const CJuxValue missing = Object(kMissing);
  struct Case {
    const char* what;
    CJuxValue object_class;
    CJuxValue attribute;
    CJuxValueArray path;
  };
  // In the fourth case the title passes and the text after it fails, so a bad element is caught
  // behind a good one.
  const Case cases[] = {
      {"a text as class", text, title, {}},
      {"an object that does not exist", document, missing, {}},
      {"a blank attribute", document, CJuxValue(), {}},
      {"a text in the path", document, title, List({title, text})},
      {"an integer in the path", document, title, List({JuxLib::CJuxInteger::FromInt64(20)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Find(c.object_class, c.attribute, c.path, {}).found);
    // The old content proves that a refusal empties the output instead of leaving it alone.
    std::string built = "stale";
    EXPECT_FALSE(BuildInplaceEditorExpression(c.object_class, c.attribute, c.path, built));
    EXPECT_EQ(built, "");
  }
}

TEST_F(InplaceEditorTest, TheFirstObjectOfTheAnswerDecidesTheEditor) {
  const CJuxValue application = Object(kApplication);
  const CJuxValue view = Object(kView);
  const CJuxValue form = Object(kForm);
  const CJuxValue attribute = Object(Documents::kTitle);

  // The view behind the application must be ignored: only the first object counts.
  const InplaceEditor by_application = ReadInplaceEditorAnswer(Objects({application, view}));
  EXPECT_TRUE(by_application.found);
  EXPECT_EQ(by_application.application, JuxLib::CJuxObject::FromValue(application));
  EXPECT_FALSE(JuxLib::HasValue(by_application.view));

  const InplaceEditor by_view = ReadInplaceEditorAnswer(view);
  EXPECT_TRUE(by_view.found);
  EXPECT_EQ(by_view.view, JuxLib::CJuxObject::FromValue(view));

  const InplaceEditor by_form = ReadInplaceEditorAnswer(form);
  EXPECT_TRUE(by_form.found);
  EXPECT_EQ(by_form.form, JuxLib::CJuxObject::FromValue(form));

  const CJuxValue methods = Objects({attribute, application});
  const InplaceEditor by_method = ReadInplaceEditorAnswer(methods);
  EXPECT_TRUE(by_method.found);
  EXPECT_EQ(by_method.method.GetValueCount(), 2u) << "the whole answer is handed on";

  struct Case {
    const char* what;
    CJuxValue answer;
  };
  // The text spells the address of kApplication, yet an address in a text is no object. The mixed
  // list begins with an application but is not typed as an object array, so its first element is
  // not looked at.
  const Case ignored[] = {
      {"blank", CJuxValue()},
      {"an object of another class", Object(Documents::kLetterObject)},
      {"a text", Text("JUX.1.500.1.7401")},
      {"a list of mixed values", List({application, Text("view")})},
      {"an empty list", CJuxValueArray()},
  };
  for (const Case& c : ignored) EXPECT_FALSE(ReadInplaceEditorAnswer(c.answer).found) << c.what;
}

}  // namespace
