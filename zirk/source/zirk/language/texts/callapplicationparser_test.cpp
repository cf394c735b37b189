/*
 * Parses call-application texts with the names of the step text model and checks which parts get
 * set, to what, and how wrong texts are reported. Parts that the text leaves out are expected to
 * be blank, so their result is compared with OLE_E_BLANK. Because the parser writes only the parts
 * it finds, a test that parses twice has to replace parts_ in between.
 */
#include "language/texts/callapplicationparser.h"

#include "language/testing/steptextmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxString;

class CallApplicationParserTest : public Fixture {
 protected:
  bool Parse(const char* text) { return ParseCallApplication(Begin(text), parts_); }

  CallApplicationParts parts_;
};

TEST_F(CallApplicationParserTest, TheApplicationAloneSetsOnlyItsParts) {
  ASSERT_TRUE(Parse("app.CallApplication(app)"));
  EXPECT_EQ(parts_.call_object.GetID(), kApp);
  EXPECT_EQ(parts_.application.GetID(), kApp);
  // The two object parts and four others make up the whole struct; a new optional part needs a
  // line here to be covered.
  const std::vector<const JuxLib::CJuxValue*> unset = {
      &parts_.arguments,   &parts_.start_class, &parts_.portal_pane,
      &parts_.portal_page, &parts_.init_event,  &parts_.init_event_argument};
  for (const JuxLib::CJuxValue* part : unset) EXPECT_EQ(part->GetResult(), OLE_E_BLANK);
}

TEST_F(CallApplicationParserTest, ArgumentsAndStartClassMayEachBeLeftOut) {
  ASSERT_TRUE(Parse("app.CallApplication(app, '(x, y + 1)', pane)"));
  EXPECT_STREQ(parts_.arguments.GetChars(), "(x, y + 1)");
  EXPECT_EQ(parts_.start_class.GetID(), kPane);

  // Without this the arguments of the first text would still be there and the blank check below
  // would fail.
  parts_ = CallApplicationParts();
  ASSERT_TRUE(Parse("app.CallApplication(app, , page)"));
  EXPECT_EQ(parts_.arguments.GetResult(), OLE_E_BLANK);
  EXPECT_EQ(parts_.start_class.GetID(), kPage);

  parts_ = CallApplicationParts();
  // The argument is an evaluated expression, not raw text: the two strings arrive joined as "ab".
  ASSERT_TRUE(Parse("app.CallApplication(app, 'a' + 'b')"));
  EXPECT_STREQ(parts_.arguments.GetChars(), "ab");
  EXPECT_EQ(parts_.start_class.GetResult(), OLE_E_BLANK);
}

TEST_F(CallApplicationParserTest, APortalNamesPaneAndPageAndMayCarryAnEvent) {
  // Both optional arguments are given, the second again as an expression that is evaluated to
  // "x=1".
  ASSERT_TRUE(Parse("app.CallApplication(app) Portal(pane, page, 'open', 'x=' + '1')"));
  EXPECT_EQ(parts_.portal_pane.GetID(), kPane);
  EXPECT_EQ(parts_.portal_page.GetID(), kPage);
  EXPECT_STREQ(parts_.init_event.GetChars(), "open");
  EXPECT_STREQ(parts_.init_event_argument.GetChars(), "x=1");

  // Clears "open" from the first text, so that the blank event below shows that the shorter form
  // sets none.
  parts_ = CallApplicationParts();
  ASSERT_TRUE(Parse("app.CallApplication(app) Portal(pane, page)"));
  EXPECT_EQ(parts_.portal_page.GetID(), kPage);
  EXPECT_EQ(parts_.init_event.GetResult(), OLE_E_BLANK);
}

TEST_F(CallApplicationParserTest, WrongFormsAndValuesFailWithTheirReport) {
  // Each text breaks one rule and is paired with its full report. Parser errors come from a wrong
  // token, conversion errors from an expression that was read but gave the wrong kind of value. A
  // written null is such an error for the arguments, although leaving them out is allowed.
  // Portal(page, page) and Portal(pane, pane) swap in a real object of the wrong class, which
  // shows that pane and page are told apart. Parts set by earlier texts do not matter here, since
  // just the reports are compared.
  ExpectRefusals(
      {
          {"app CallApplication(app)", "parser error: \".\" expected"},
          {"app.Call(app)", "parser error: CallApplication expected"},
          {"app.callapplication(app)", "parser error: CallApplication expected"},
          {"app.CallApplication app", "parser error: \"(\" expected"},
          {"app.CallApplication(app,)", "parser error: expression expected"},
          {"app.CallApplication(app, 'a', pane, page)", "parser error: \")\" expected"},
          {"app.CallApplication(app) Other(1)", "parser error: Portal expected"},
          {"app.CallApplication(app) 5", "parser error: <EOF> expected"},
          {"app.CallApplication(app) Portal(pane page)", "parser error: \", \" expected"},
          {"nothing.CallApplication(app)",
           "conversion error: cannot convert to object-CallAppObject"},
          {"app.CallApplication(5)", "conversion error: cannot convert to object-Application"},
          {"app.CallApplication(app, null)",
           "conversion error: cannot convert to string-Arguments"},
          {"app.CallApplication(app, 'a', 'b')",
           "conversion error: cannot convert to object-Startclass"},
          {"app.CallApplication(app) Portal(page, page)",
           "conversion error: cannot convert to object-PortalPane"},
          {"app.CallApplication(app) Portal(pane, pane)",
           "conversion error: cannot convert to object-PortalPage"},
          {"app.CallApplication(app) Portal(pane, page, null)",
           "conversion error: cannot convert to string-Init Event"},
          {"app.CallApplication(app) Portal(pane, page, 'e', null)",
           "conversion error: cannot convert to string-Init Event Argument"},
      },
      [this](JseParser& parser) { return ParseCallApplication(parser, parts_); });
}

}  // namespace
