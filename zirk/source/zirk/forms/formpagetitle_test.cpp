// The title of a form's page: the form's own title stays a template, a title
// taken from object data is written as it stands.
#include "forms/formpagetitle.h"

#include "forms/layout/testing/formlayouttest.h"
#include "h/juxrefs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixture holds the three sources a page title can come from: the title attribute of the form,
// the title attribute of an object of a class made for this test, and the name of the set-up's
// owner.
class FormPageTitleTest : public FormLayoutTest {
 protected:
  static constexpr JuxLib::ObjectId kTitledClass = JuxLib::MakeId(2410, 60);
  static constexpr JuxLib::ObjectId kObject = JuxLib::MakeId(2410, 61);
  static constexpr JuxLib::ObjectId kViewObject = JuxLib::MakeId(2410, 62);

  void SetUp() override {
    FormLayoutTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Class(kTitledClass, "Titled", {JuxLib::Meta::kObject}, {JuxId_objecttitle, JuxId_objcaption});
    // The form page class must carry the attribute before the last row can set a title on Form(0).
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formtitle});
    b.Object(kObject, kTitledClass, "titled");
    b.Object(kViewObject, JuxLib::Meta::kObject, "viewobject");
    // The name is written like a template tag, so the first row can tell a text taken literally
    // from one that was parsed.
    b.Names({kViewObject}, {{kEnglish, "<%juxuser.name%>"}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    setup_.owner = Object(kViewObject);
  }

  void SetString(JuxLib::ObjectId id, const JuxLib::CJuxObject& attribute, const char* text) {
    ASSERT_EQ(Object(id).SetAttributeValue(setup_.transaction, attribute,
                                           JuxLib::CJuxString::FromCStr(text), 0),
              S_OK);
  }
};

TEST_F(FormPageTitleTest, ATitleFromObjectDataIsWrittenAsItStands) {
  const struct {
    const char* form_title;
    const char* object_title;
    bool literal;
    const char* text;
    bool from_object;
  } cases[] = {
      // Each row adds to the one before: the first text found wins.
      {"", "", true, "<%juxuser.name%>", false},
      {"", "<%a%> title", true, "<%a%> title", true},
      {"Form <%b%>", "<%a%> title", false, "Form <%b%>", false},
  };
  // Values set by one row stay for the next, as an empty text skips the call. In the third row the
  // object therefore still has its title, and the form's title must win over it.
  for (const auto& c : cases) {
    if (*c.object_title) SetString(kObject, *JuxRef_objecttitle(), c.object_title);
    if (*c.form_title) SetString(FormId(0), *JuxRef_formtitle(), c.form_title);
    HtmlTemplate title;
    // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
    // fails the check.
    bool from_object = !c.from_object;
    ASSERT_EQ(GetFormPageTitle(setup_, Form(0), Object(kObject), title, from_object), S_OK);
    EXPECT_EQ(title.GetText().View(), c.text);
    // A literal title reports no parts, yet its part list holds one literal. "Form <%b%>" gives
    // two, the literal text first.
    EXPECT_EQ(title.HasParts(), !c.literal) << c.text;
    ASSERT_EQ(title.GetParts().size(), c.literal ? 1u : 2u) << c.text;
    EXPECT_EQ(title.GetParts()[0].kind, TemplatePartKind::kLiteral) << c.text;
    EXPECT_EQ(from_object, c.from_object) << c.text;
  }
}

}  // namespace
