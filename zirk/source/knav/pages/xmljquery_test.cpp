// The script widget on a recording site: the element it writes, the
// parameters its expressions see, reading a posted text back, and its
// default action.
#include "pages/xmljquery.h"

#include "com/comobject.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/result.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "language/testing/eventlogfile.h"
#include "pages/testdata/contentsite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using Docs = JuxLib::Testing::Documents;

// Every id shares the first number and differs in the second, so a new object for these tests
// needs a second number that is not taken yet.
constexpr ObjectId kWidgetClass = MakeId(500, 9401);
constexpr ObjectId kPlain = MakeId(500, 9402);
constexpr ObjectId kProbe = MakeId(500, 9403);
constexpr ObjectId kFailing = MakeId(500, 9404);
constexpr ObjectId kSetter = MakeId(500, 9405);
constexpr ObjectId kNothing = MakeId(500, 9406);
// The action behind juxuser.WidgetFail(): SetUp creates the object under that name so that
// expressions can call it, and FailWith scripts its outcome under this id.
constexpr ObjectId kFail = MakeId(500, 9407);
constexpr ObjectId kWidgetGrant = MakeId(500, 9408);
constexpr ObjectId kBroken = MakeId(500, 9409);

// The shift is done on a 64-bit one because the cases go up to bit 61, where shifting a plain int
// would be undefined. `n` must stay within 0 to 63.
std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }
CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }
CJuxValue Int(std::int64_t number) { return JuxLib::CJuxInteger::FromInt64(number); }
JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
// Expression attributes hold a list of text lines, so even a one-line expression is wrapped in a
// list.
CJuxValue Lines(const char* text) {
  const CJuxValue line = Text(text);
  return CJuxValueArray::FromValues(&line, 1);
}

// The value of attribute `name` in the first element of `xml`, or "<none>".
std::string AttributeOf(const std::string& xml, const std::string& name) {
  // The leading space and the `="` tie the match to a whole attribute name, so asking for "value"
  // cannot hit the tail of a longer name. A quote inside a value arrives as &quot;, which is why
  // the next plain quote ends it.
  const std::string key = " " + name + "=\"";
  const std::size_t at = xml.find(key);
  if (at == std::string::npos) return "<none>";
  const std::size_t start = at + key.size();
  return xml.substr(start, xml.find('"', start) - start);
}

class WidgetTest : public ::testing::Test {
 protected:
  // The order matters: the documents and the engine model must exist before the builder refers to
  // their ids. An ASSERT inside a helper only leaves that helper, hence the HasFatalFailure checks
  // after the first two calls.
  void SetUp() override {
    Docs::Load();
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::Testing::AddEngineModel();
    ASSERT_FALSE(HasFatalFailure());
    JuxLib::ModelBuilder b;
    b.Class(
        kWidgetClass, "WidgetDefinition", {JuxLib::Meta::kComponentObject},
        {JuxId_widgetinitexpression, JuxId_widgetvalueexpression, JuxId_widgetvaluesetexpression});
    // Gives the editors read access to the widget definitions; the login below then makes Anna the
    // user the tests run as.
    b.Grant(kWidgetGrant, {Docs::kEditors}, {kWidgetClass}, {JuxLib::Meta::kRightRead});
    b.Object(kPlain, kWidgetClass, "datepicker");
    b.Object(kProbe, kWidgetClass, "probe");
    b.Object(kFailing, kWidgetClass, "failing");
    b.Object(kSetter, kWidgetClass, "setter");
    b.Object(kNothing, kWidgetClass, "nothing");
    b.Object(kBroken, kWidgetClass, "broken");
    b.Object(kFail, JuxLib::Meta::kObject, "WidgetFail");
    // The init text shows the flags the expressions see, the value text the
    // object arguments.
    b.Set(kProbe, JuxId_widgetinitexpression,
          Lines("'\"e\":' + STRING(isedit) + ',\"v\":' + STRING(isvalue) + ',\"d\":' + "
                "STRING(isdashboard) + ',\"r\":' + STRING(root.title)"));
    b.Set(kProbe, JuxId_widgetvalueexpression, Lines("'<' + STRING(LOCAL.ovtargs) + '>'"));
    b.Set(kFailing, JuxId_widgetvalueexpression, Lines("juxuser.WidgetFail()"));
    b.Set(kFailing, JuxId_widgetvaluesetexpression, Lines("juxuser.WidgetFail()"));
    // This init expression returns the shown value itself, so a test chooses the init result by
    // what it passes to ViewValue. The value expression is the constant 'x', which makes it plain
    // whether a value was written at all.
    b.Set(kSetter, JuxId_widgetinitexpression, Lines("value"));
    b.Set(kSetter, JuxId_widgetvalueexpression, Lines("'x'"));
    // Needs both the posted text and the current value: "5" posted over a current 2 gives 7.
    b.Set(kSetter, JuxId_widgetvaluesetexpression, Lines("INTEGER(formvalue) + INTEGER(oldvalue)"));
    b.Set(kNothing, JuxId_widgetvaluesetexpression, Lines("NULL"));
    // An incomplete expression can still be committed as text; it fails only when the control
    // comes to use it.
    b.Set(kBroken, JuxId_widgetvaluesetexpression, Lines("1 +"));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Docs::kAnna)), S_OK);
    site_->current_object = Object(Docs::kLetterObject);
  }
  // The registry is shared by the whole process, so a script left behind would answer calls made
  // by the next test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // A widget of `definition` bound to `attribute`, sited.
  ComPtr<ComObject<CXMLjQuery>> Make(ObjectId definition, ObjectId attribute,
                                     const CJuxDictionary* options = nullptr) {
    // The control is bound before it gets its site. EXPECT is used here because ASSERT can only
    // stand in a function that returns nothing.
    auto control = ComObject<CXMLjQuery>::Create();
    const CJuxValue bound = Object(attribute);
    const CJuxValue defined = Object(definition);
    EXPECT_EQ(control->InitializeEx(&bound, &defined, "RIDUZI.XMLjQuery", "", options, 0), S_OK);
    EXPECT_EQ(control->SetSite(site_->GetUnknown()), S_OK);
    return control;
  }

  // The case loops share one site and AttributeOf takes the first match, so they count on the
  // element of the current case not being preceded by that of an earlier one.
  std::string Xml() { return site_->Xml(); }

  // The widget's failing action raises `error`.
  static void FailWith(ObjectId error) {
    // The lambda copies `error` because it stays registered after this call has returned. A test
    // that calls this once per case relies on the latest script being the one that answers.
    JuxLib::ActionRegistry::Get().Script(kFail, [error](JuxLib::ActionContext&) {
      return JuxLib::CJuxResult().SetError(Object(error), "widget");
    });
  }

  // One transaction for the whole test, so that a variable set on it is seen
  // by the control.
  ComPtr<ComObject<knav_testing::ContentSite>> site_ =
      ComObject<knav_testing::ContentSite>::Create();
};

// With no expressions on the definition the value itself is written as a script list, and neither
// init nor options appears. A blank value gives no value attribute at all, while the single number
// 7 still becomes "[7]". isedit is 1 either through EditValue or, with ViewValue, through bit 1 of
// the site's flags.
TEST_F(WidgetTest, WithoutExpressionsTheValueIsItsScriptLiteral) {
  CJuxValueArray pages;
  ASSERT_EQ(S_OK, pages.Append(Int(3)));
  ASSERT_EQ(S_OK, pages.Append(Int(4)));
  struct Case {
    bool edit;
    std::uint64_t flags;
    CJuxValue value;
    const char* isedit;
    const char* value_text;
  };
  const Case cases[] = {
      {false, 0, pages, "0", "[3,4]"},
      {false, 0, CJuxValue(), "0", "<none>"},
      {false, Bit(1), pages, "1", "[3,4]"},
      {true, 0, Int(7), "1", "[7]"},
  };
  for (const Case& c : cases) {
    // The flags are set before the control is made and sited, so the case holds at whatever point
    // the control reads them.
    site_->flags = c.flags;
    auto control = Make(kPlain, Docs::kPages);
    EXPECT_EQ(c.edit ? control->EditValue(&c.value, "3_0_12") : control->ViewValue(&c.value), S_OK);
    const std::string xml = Xml();
    EXPECT_EQ(AttributeOf(xml, "ctrlname"), "TEST:datepicker") << xml;
    EXPECT_EQ(AttributeOf(xml, "isedit"), c.isedit) << xml;
    EXPECT_EQ(AttributeOf(xml, "value"), c.value_text) << xml;
    EXPECT_EQ(AttributeOf(xml, "init"), "<none>") << xml;
    EXPECT_EQ(AttributeOf(xml, "options"), "<none>") << xml;
  }
}

// Each case sets flags on the site, lets the probe's two expressions write what they see, and
// compares the escaped text. The third number starts at 64 and the cases add to it: 192 is 64 +
// 128 for an encrypted object, 65 adds 1, 68 adds 4, 72 adds 8 and 352 adds 32 and 256.
TEST_F(WidgetTest, ExpressionsSeeTheStateAndTheObjectArguments) {
  struct Case {
    ObjectId attribute;
    std::uint64_t flags;
    bool encrypted;
    const char* init;
    const char* value;
  };
  // The expected init of a view with no flags set. The quotes are escaped because the expression's
  // text ends up inside an attribute, and the title comes from the root object, the letter set in
  // SetUp.
  const char* plain =
      "&quot;e&quot;:false,&quot;v&quot;:true,&quot;d&quot;:false,"
      "&quot;r&quot;:Dear Anna";
  // Pairs of cases show which flag overrides another: bit 31 alone gives 65, but with bit 61 it
  // falls back to 64, and bit 61 likewise undoes both the blank first field and the 72 of bits 17
  // and 53. In the title case only the value is lost; init is still written, so one failing
  // expression does not stop the other.
  const Case cases[] = {
      // No "ovtargs" entry to read: the value expression fails.
      {Docs::kTitle, 0, false, plain, "<none>"},
      {Docs::kOwner, 0, false, plain, "&lt;0;0;64&gt;"},
      {Docs::kOwner, 0, true, plain, "&lt;0;0;192&gt;"},
      {Docs::kOwner, Bit(31), false, nullptr, "&lt;0;0;65&gt;"},
      {Docs::kOwner, Bit(31) | Bit(61), false, nullptr, "&lt;0;0;64&gt;"},
      {Docs::kOwner, Bit(53), false, nullptr, "&lt;;0;64&gt;"},
      {Docs::kOwner, Bit(22) | Bit(2), false, nullptr, "&lt;0;0;352&gt;"},
      {Docs::kOwner, Bit(21), false, nullptr, "&lt;0;0;68&gt;"},
      {Docs::kOwner, Bit(17) | Bit(53), false, nullptr, "&lt;;0;72&gt;"},
      {Docs::kOwner, Bit(17) | Bit(53) | Bit(61), false, nullptr, "&lt;0;0;64&gt;"},
      {Docs::kOwner, Bit(1) | Bit(3) | Bit(57), false,
       "&quot;e&quot;:true,&quot;v&quot;:false,&quot;d&quot;:true,&quot;r&quot;:Dear Anna",
       "&lt;0;0;64&gt;"},
  };
  for (const Case& c : cases) {
    // The control learns about encryption from this action, which answers through parameter 1. The
    // flag is copied into the script, so it holds no reference into the case table.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_ObjectEncrypted, [on = c.encrypted](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, *JuxRef_Boolean(),
                                      JuxLib::CJuxBoolean::FromBool(on));
        });
    site_->flags = c.flags;
    auto control = Make(kProbe, c.attribute);
    const CJuxValue value = Text("shown");
    EXPECT_EQ(control->ViewValue(&value), S_OK);
    const std::string xml = Xml();
    // A null init means the case is only about the object arguments, so the init text is left
    // unchecked.
    if (c.init != nullptr) {
      EXPECT_EQ(AttributeOf(xml, "init"), c.init) << xml;
    }
    EXPECT_EQ(AttributeOf(xml, "value"), c.value) << xml;
  }
}

// Two sources offer a width and the init wins: 300px is kept over the 999px of the options. The
// height of 20 comes from the options, as the init has none. Both named members leave the texts
// they came from, so init keeps only "mode" and options only "animate".
TEST_F(WidgetTest, ADictionaryInitLosesItsBracesAndHandsOutItsSize) {
  // Stands in for the encoding of the init dictionary and returns a fixed text. That text has a
  // width that `shown` lacks, so a width of 300px can only have come from the encoded text.
  JuxLib::ActionRegistry::Get().Script(JuxId_EncodeClientText, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                Text("{\"width\":\"300px\",\"mode\":\"dark\"}"));
  });
  CJuxDictionary options = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, options.SetEntryValue("width", Text("999px")));
  ASSERT_EQ(S_OK, options.SetEntryValue("height", Int(20)));
  ASSERT_EQ(S_OK, options.SetEntryValue("animate", JuxLib::CJuxBoolean::FromBool(true)));
  auto control = Make(kSetter, Docs::kTitle, &options);
  CJuxDictionary shown = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, shown.SetEntryValue("mode", Text("dark")));
  const CJuxValue value = shown;
  EXPECT_EQ(control->ViewValue(&value), S_OK);
  const std::string xml = Xml();
  EXPECT_EQ(AttributeOf(xml, "init"), "&quot;mode&quot;:&quot;dark&quot;") << xml;
  EXPECT_EQ(AttributeOf(xml, "options"), "&quot;animate&quot;:true") << xml;
  EXPECT_EQ(AttributeOf(xml, "width"), "300px") << xml;
  EXPECT_EQ(AttributeOf(xml, "height"), "20") << xml;
}

// Runs the splitting of option texts on its own, without a site or a model, as it works on the
// texts it is given.
TEST(WidgetOptionsTest, NamedOptionsAreHandedOutOfTopLevelMembersOnly) {
  struct Context : UICtx {
    Context() : UICtx(0, nullptr, nullptr) {}
  } context;
  const char* const names[] = {"width", "height"};
  struct Case {
    const char* text;
    bool hand_out;
    const char* width_before;
    const char* kept;
    const char* width;
    const char* height;
  };
  // Row by row: a member is taken out and loses its quotes; a name inside a string does not count,
  // and a bracketed value is taken whole; a nested width stays, while the top-level one is dropped
  // without replacing the 9 already there; without handing out, the values are filled but the
  // members also stay in the text, and the doubled comma shrinks to one.
  const Case cases[] = {
      {"\"a\":1,\"width\":\"3px\"", true, "", "\"a\":1", "3px", ""},
      {"{ \"s\":\"x,width:1\" , height: [1,2] }", true, "", "\"s\":\"x,width:1\"", "", "[1,2]"},
      {"\"o\":{\"width\":1},\"width\":2", true, "9", "\"o\":{\"width\":1}", "9", ""},
      {"\"width\":2,,'height':'4em'", false, "", "\"width\":2,'height':'4em'", "2", "4em"},
      {"", true, "", "", "", ""},
  };
  for (const Case& c : cases) {
    // The width may start out filled, to show that an existing value is kept; the height always
    // starts empty.
    std::string values[2] = {c.width_before, ""};
    EXPECT_EQ(context.FinalizeJSONOptions(c.text, 2, names, values, c.hand_out), c.kept) << c.text;
    EXPECT_EQ(values[0], c.width) << c.text;
    EXPECT_EQ(values[1], c.height) << c.text;
  }
}

// The value expression gives 'x' whatever it is shown, so a missing value attribute means that the
// empty value itself suppressed it. An array without entries counts as empty just like a blank
// value.
TEST_F(WidgetTest, RenderingAsXmlLeavesOutOnlyEmptyValues) {
  struct Case {
    bool suppress;
    CJuxValue value;
    const char* value_text;
  };
  const Case cases[] = {
      {false, CJuxValue(), "x"},
      {true, CJuxValue(), "<none>"},
      {true, CJuxValueArray(), "<none>"},
      {true, Text("set"), "x"},
  };
  for (const Case& c : cases) {
    // The variable lives on the one transaction shared by all cases, so each case sets it
    // explicitly, false as well as true, instead of relying on the previous state.
    ASSERT_EQ(site_->transaction.SetVariableValue(*JuxRef_TxVarEngine(), 14, *JuxRef_Boolean(),
                                                  JuxLib::CJuxBoolean::FromBool(c.suppress)),
              S_OK);
    auto control = Make(kSetter, Docs::kTitle);
    EXPECT_EQ(control->ViewValue(&c.value), S_OK);
    EXPECT_EQ(AttributeOf(Xml(), "value"), c.value_text);
  }
}

// While viewing, the errors that skip the view or end the application pass silently, and another
// error is logged once; ViewValue gives S_OK in all three cases. While reading a posted text, the
// very same skip error is logged and returned.
TEST_F(WidgetTest, FailuresAreReportedUnlessTheyEndTheView) {
  EventLogFile events;
  struct Case {
    ObjectId error;
    bool reading;
    std::size_t reported;
    const char* message;
  };
  const Case cases[] = {
      {JuxId_ErrSkipView, false, 0, nullptr},
      {JuxId_ErrEndOfApplication, false, 0, nullptr},
      {JuxId_ErrFileTooLarge, false, 1, "Error evaluating jQuery value expression"},
      {JuxId_ErrSkipView, true, 1, "Error evaluating jQuery valueset expression"},
  };
  // The log keeps growing over the cases, so each one is compared with the count its predecessor
  // left behind.
  std::size_t seen = 0;
  for (const Case& c : cases) {
    FailWith(c.error);
    auto control = Make(kFailing, Docs::kTitle);
    const CJuxValue value = Text("shown");
    if (c.reading) {
      CJuxValue current = Text("old");
      CJuxValue result;
      const HRESULT hr = control->ReadValue("posted", &current, &result, "3_0_12");
      EXPECT_TRUE(FAILED(hr));
      // The failure comes back twice, as the return value and inside `result`, and both must
      // agree.
      EXPECT_EQ(result.GetResult(), hr);
    } else {
      EXPECT_EQ(control->ViewValue(&value), S_OK);
      EXPECT_EQ(AttributeOf(Xml(), "value"), "<none>");
    }
    const std::vector<nlohmann::json> records = events.Records();
    ASSERT_EQ(records.size(), seen + c.reported);
    if (c.reported > 0) {
      const nlohmann::json& record = records.back();
      EXPECT_EQ(record["id"], 101);
      EXPECT_EQ(record["component"], "OVTKNAV");
      EXPECT_EQ(record["message"], c.message);
      // Copied into a std::string at once: the view points into a temporary that is gone at the
      // end of the statement.
      const std::string reference =
          CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(Object(c.error)).GetReference(false))
              .View()
              .data();
      EXPECT_EQ(record["details"]["errormessage"], reference) << record.dump();
    }
    seen = records.size();
  }
  Xml();
}

// Without a valueset expression the text must parse as a list of the attribute's values, and one
// bad member refuses the whole list: "[5, x]" does not yield 5. With an expression, its result is
// the value, so "5" over a current 2 reads back as 7.
TEST_F(WidgetTest, PostedTextsReadBackIntoTheValue) {
  EventLogFile events;
  // The expected status is taken from the parser itself, so the test does not tie itself to a
  // particular error number.
  const HRESULT syntax_error = JuxLib::CJuxRuntime::Parse("1 +", JuxLib::kParseCompile).GetStatus();
  ASSERT_TRUE(FAILED(syntax_error));
  struct Case {
    ObjectId definition;
    const char* posted;
    HRESULT status;
    std::vector<std::int64_t> result;  // empty: left as it was
  };
  const Case cases[] = {
      {kPlain, "[5,6]", S_OK, {5, 6}},
      {kPlain, "[5, x]", OLE_E_CANTCONVERT, {}},
      {kPlain, "garbage", OLE_E_CANTCONVERT, {}},
      {kSetter, "5", S_OK, {7}},
      {kNothing, "5", OLE_E_BLANK, {}},
      {kBroken, "5", syntax_error, {}},
  };
  for (const Case& c : cases) {
    auto control = Make(c.definition, Docs::kPages);
    CJuxValue current = Int(2);
    CJuxValue result = Text("untouched");
    EXPECT_EQ(control->ReadValue(c.posted, &current, &result, "3_0_12"), c.status) << c.posted;
    if (c.result.empty()) {
      // The expression that yields nothing is checked by its status alone; the other failures must
      // also leave the caller's value as it was.
      if (c.status != OLE_E_BLANK) {
        EXPECT_EQ(CJuxString::GetChars(result), std::string("untouched"));
      }
      continue;
    }
    // The count must hold before the loop indexes the values, so this is an ASSERT. A single
    // result such as 7 has to count as one value here.
    ASSERT_EQ(result.GetValueCount(), c.result.size()) << c.posted;
    for (std::uint32_t i = 0; i < c.result.size(); ++i) {
      EXPECT_EQ(CJuxValueArray::GetData(result)[i].ToInteger(), c.result[i]) << c.posted;
    }
  }
  // Only the valueset expression that gave nothing is reported.
  const std::vector<nlohmann::json> records = events.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["message"], "Error evaluating jQuery valueset expression");
}

// A command can be a list, the application's address followed by its arguments, or just the
// address. The address comes back as an object, while the arguments are put into the caller's
// request.
TEST_F(WidgetTest, TheDefaultActionNamesTheApplicationCall) {
  struct Case {
    CJuxValue command;
    const char* application;
    const char* arguments;
  };
  CJuxValueArray call;
  ASSERT_EQ(S_OK, call.Append(Text("JUX.1.1.1.12")));
  ASSERT_EQ(S_OK, call.Append(Text("a=1")));
  const Case cases[] = {
      {call, "JUX.1.1.1.12", "a=1"},
      {Text("JUX.1.1.1.11"), "JUX.1.1.1.11", nullptr},
  };
  for (const Case& c : cases) {
    auto control = Make(kPlain, Docs::kTitle);
    CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    // DoDefault takes the command through a pointer it may write to, so it gets a copy and the
    // case table stays constant.
    CJuxValue command = c.command;
    CJuxValue application;
    EXPECT_EQ(control->DoDefault(&request, &command, &application), S_OK);
    EXPECT_EQ(CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(application).GetAddress()).View(),
              c.application);
    const CJuxValue arguments = request.GetEntryValue("sys_applicationarguments");
    if (c.arguments == nullptr) {
      // Without arguments the entry must be absent, which is stricter than being blank.
      EXPECT_FALSE(request.HasEntryValue("sys_applicationarguments"));
    } else {
      EXPECT_EQ(CJuxString::GetChars(arguments), std::string(c.arguments));
    }
  }
}

}  // namespace
