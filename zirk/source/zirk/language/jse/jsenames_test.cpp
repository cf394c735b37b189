// Names over the kernel: reading and writing the parameter dictionary, the
// scope behind it, the predefined variables, object addresses and the
// operators that look at kernel values ("in", comparisons of objects).

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "language/jse/jseparser.h"
#include "language/testing/jsefixture.h"
#include "language/testing/scriptobject.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;

// In the texts compared here, Get answers "missing" for a name without an entry and "EMPTY" for an
// entry without a value, so the two cases stay apart; a read by Run shows both as "EMPTY".
class JseNamesTest : public JseFixture {};

TEST_F(JseNamesTest, AssignmentsStoreUnderTheNameAsWritten) {
  EXPECT_EQ(Run("a = b = 1"), "I8:1");
  EXPECT_EQ(Get("a"), "I8:1");
  EXPECT_EQ(Get("b"), "I8:1");
  // The sum adds the number 1, stored in a above, to the text 'x' and fails, but only after the
  // first statement has made its store.
  EXPECT_EQ(Run("Name = 'x'; Name + a"), "failed");
  EXPECT_EQ(Get("Name"), "BSTR:x") << "a write made before a failure stays";
  EXPECT_EQ(Run("c = [1, [2]]"), "[I8:1, [I8:2]]");
  EXPECT_EQ(Get("c"), "[I8:1, [I8:2]]");
  // The expression keeps its own value, NULL, while the entry it stored reads back as EMPTY.
  EXPECT_EQ(Run("d = null"), "NULL");
  EXPECT_EQ(Get("d"), "EMPTY");
  EXPECT_EQ(Get("never"), "missing");
  EXPECT_EQ(Run("never"), "EMPTY") << "a name nobody set reads as empty";
}

TEST_F(JseNamesTest, IncrementsStoreTheNewValue) {
  Put("x", Variant::I8(5));
  EXPECT_EQ(Run("x++"), "I8:5");
  EXPECT_EQ(Get("x"), "I8:6");
  EXPECT_EQ(Run("++x"), "I8:7");
  EXPECT_EQ(Get("x"), "I8:7");
  // From 7, x-- answers 7 and stores 6, then --x stores and answers 5; the last value of the list
  // counts.
  EXPECT_EQ(Run("x--, --x"), "I8:5");
  // The postfix form answers the old value, here EMPTY, while the stepped copy counts from zero
  // and is stored as -1.
  EXPECT_EQ(Run("n--"), "EMPTY");
  EXPECT_EQ(Get("n"), "I8:-1");
  Put("s", Variant::Text("a"));
  EXPECT_EQ(Run("s++"), "failed");
  EXPECT_EQ(Get("s"), "BSTR:a");
}

TEST_F(JseNamesTest, TheScopeAnswersNamesTheParametersDoNotHold) {
  Put(scope_, "shared", Variant::I8(1));
  Put(scope_, "both", Variant::I8(2));
  Put("both", Variant::I8(3));
  // 1 from the scope plus 3 from the parameters; a sum of 3 would mean that the scope's 2 had won.
  EXPECT_EQ(Run("shared + both"), "I8:4");
  // The read takes 1 from the scope, but the write goes to the parameter dictionary, so the scope
  // still holds 1 when the next parser reads the name.
  EXPECT_EQ(Run("shared = shared + 10"), "I8:11");
  EXPECT_EQ(Get("shared"), "I8:11");
  JseParser parser(transaction_, parameters_, scope_, root_);
  EXPECT_EQ(Evaluate(parser, "shared"), "I8:11") << "the parameters answer first";
}

TEST_F(JseNamesTest, AnEmptyEntryHidesTheScope) {
  Put(scope_, "hidden", Variant::I8(1));
  // An empty value array makes an entry that exists but holds nothing. The scope is asked only for
  // names without an entry, so its 1 must not show through.
  ASSERT_EQ(
      JuxLib::CJuxDictionary::FromValue(parameters_).SetEntry("hidden", JuxLib::CJuxValueArray()),
      S_OK);
  EXPECT_EQ(Run("hidden"), "EMPTY");
}

TEST_F(JseNamesTest, AnErrorEntryFailsTheReadWithItsCode) {
  CJuxValue failure;
  JuxLib::SetStatusValue(failure, E_ACCESSDENIED);
  Put("broken", failure);
  JseParser parser = MakeParser();
  EXPECT_EQ(Evaluate(parser, "broken"), "failed");
  EXPECT_EQ(parser.Result(), E_ACCESSDENIED);
}

TEST_F(JseNamesTest, AStoreThatFailsIsReported) {
  TelemetryJournal journal;
  // An integer holds a value, so the store is attempted and fails. Parameters without a value
  // would not do here, as a store into them does nothing and answers S_OK.
  const CJuxValue not_a_dictionary = JuxLib::CJuxInteger::FromInt64(7);
  JseParser parser(transaction_, not_a_dictionary, scope_, root_);
  EXPECT_EQ(Evaluate(parser, "x = 1"), "failed");
  // The position is empty and the symbol is the end of the text because the right side has been
  // read completely before the store is tried.
  EXPECT_EQ(LastError(journal),
            "parser error: cannot set parameter \"x\" (Uninitialized object), position ><, symbol "
            "\"SYM_JSEEOF\", source "
            "\"x = 1\"");
}

TEST_F(JseNamesTest, TheParametersAreNeverStoredInThemselves) {
  TelemetryJournal journal;
  // The second text wraps the dictionary in a list, so the refusal has to look inside lists too.
  for (const char* text : {"x = juxparameters", "x = [1, juxparameters]"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Run(text), "failed");
    EXPECT_EQ(Get("x"), "missing");
    EXPECT_NE(LastError(journal).find(
                  "cannot set parameter \"x\" (The entry x cannot hold the dictionary"),
              std::string::npos)
        << LastError(journal);
  }
  Put("y", Variant::I8(1));
  EXPECT_EQ(Run("x = juxparameters.y"), "I8:1") << "its values may be stored";
}

TEST_F(JseNamesTest, PredefinedNamesGiveTheKernelsInterfaces) {
  // juxuser needs a logged-in user and juxroot a root object; without them these names fail with
  // E_POINTER instead of giving an interface.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
  root_ = Object(Documents::kFolderObject);
  // 0x9 is VT_DISPATCH, which is given when the object answers IDispatch; an object that does not
  // would show as VT_UNKNOWN, 0xd.
  for (const char* name : {"juxrt", "juxtx", "juxroot", "juxparameters", "juxuser"}) {
    EXPECT_EQ(Run(name), "VT:0x9") << name;
  }
  EXPECT_EQ(Run("juxroot == 'JUX.1.500.1.101'"), "BOOL:-1") << "objects compare as addresses";
  EXPECT_EQ(Run("juxuser == juxroot"), "BOOL:0");
  // The text is kZirkVersion joined with commas, so this value and the one in the next test change
  // with the release number.
  EXPECT_EQ(Run("juxrcversion"), "BSTR:26,6,0,251");
  Put("v", Variant::I8(2));
  EXPECT_EQ(Run("juxparameters.v + 1"), "I8:3");
  EXPECT_EQ(Run("juxtx.IsModified"), "BOOL:0");
}

TEST_F(JseNamesTest, PredefinedNamesAreNotDictionaryNames) {
  Put("juxrcversion", Variant::I8(1));
  EXPECT_EQ(Run("juxrcversion"), "BSTR:26,6,0,251");
  // The upper-case name is looked up as an ordinary parameter, and it does not find the lower-case
  // entry either, so dictionary names keep their case too.
  EXPECT_EQ(Run("JUXRCVERSION"), "EMPTY") << "the names are case-sensitive";
  for (const char* name : {"juxrt", "juxtx", "juxroot", "juxparameters", "juxcontrol", "juxuser",
                           "juxrcversion", "juxrowvalue"}) {
    EXPECT_TRUE(IsPredefinedVariable(name)) << name;
  }
  // "jux" and "juxrowvalues" pass the prefix check but equal no whole name, "juxRT" differs in
  // case, and "x" fails on the prefix.
  for (const char* name : {"jux", "juxRT", "juxrowvalues", "x"})
    EXPECT_FALSE(IsPredefinedVariable(name));
}

TEST_F(JseNamesTest, WithoutUserOrRootThereIsNoInterface) {
  JseParser parser = MakeParser();
  EXPECT_EQ(Evaluate(parser, "juxroot"), "failed");
  EXPECT_EQ(parser.Result(), E_POINTER);
  EXPECT_EQ(Evaluate(parser, "juxuser"), "failed");
}

TEST_F(JseNamesTest, RowValueIsReadForOneEvaluation) {
  JseParser parser = MakeParser();
  const CJuxValue row = JuxLib::CJuxString::FromCStr("row 1");
  // The parser keeps only the pointer, so the row must live until it is replaced or cleared.
  parser.SetRowValue(&row);
  EXPECT_EQ(Evaluate(parser, "juxrowvalue + '!'"), "BSTR:row 1!");
  // Without a row the name reads as NULL, not as the EMPTY of an unknown name.
  parser.SetRowValue(nullptr);
  EXPECT_EQ(Evaluate(parser, "juxrowvalue"), "NULL");
}

TEST_F(JseNamesTest, RequestObjectComesFromTheKernelAction) {
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
  auto request = TestScriptObject::Create();
  request->Set("status", Variant::I4(200));
  // The parser passes one argument to the action and reads the object back from it, so the script
  // answers by setting parameter 1. The lambda captures request by reference, which must therefore
  // outlive the run.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetRequestObject, [&](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                JuxLib::CJuxInterface::FromPointer(request->GetUnknown()));
  });
  EXPECT_EQ(Run("juxcontrol.status"), "I4:200");
}

TEST_F(JseNamesTest, ObjectAddressesResolveToTheirObjects) {
  EXPECT_EQ(Run("JUX.1.500.1.100"), "VT:0x9");
  EXPECT_EQ(Run("jux.1.500.1.100 == 'JUX.1.500.1.100'"), "BOOL:-1");
  JseParser parser = MakeParser();
  EXPECT_EQ(Evaluate(parser, "JUX.1.500.1.99999"), "failed");
  EXPECT_TRUE(FAILED(parser.Result()));
  // The branch not taken is parsed with a null target, which checks the syntax without looking up
  // the object.
  EXPECT_EQ(Run("0 ? JUX.1.500.1.99999 : 1"), "I8:1") << "a skipped address is not resolved";
}

struct InCase {
  const char* text;
  const char* value;
};

// GoogleTest finds this overload through the namespace of InCase; without it a failing case would
// be printed as raw bytes.
void PrintTo(const InCase& c, std::ostream* os) { PrintCaseText(c.text, os); }

class JseInTest : public JseFixture, public ::testing::WithParamInterface<InCase> {};

TEST_P(JseInTest, FindsByKernelEquality) { EXPECT_EQ(Run(GetParam().text), GetParam().value); }

// A single value on the right counts as a list of one, and null or an empty list gives false
// rather than a failure. 2.0 is read as VT_R8 and 2 as VT_I8, and kernel equality does not match
// the two kinds.
INSTANTIATE_TEST_SUITE_P(
    Table, JseInTest,
    ::testing::Values(InCase{"2 in [1, 2, 3]", "BOOL:-1"}, InCase{"4 in [1, 2, 3]", "BOOL:0"},
                      InCase{"'b' in ['a', 'b']", "BOOL:-1"}, InCase{"'B' in ['a', 'b']", "BOOL:0"},
                      InCase{"2 in 2", "BOOL:-1"}, InCase{"null in [1]", "BOOL:0"},
                      InCase{"1 in null", "BOOL:0"}, InCase{"1 in []", "BOOL:0"},
                      InCase{"JUX.1.500.1.100 in [JUX.1.500.1.101, JUX.1.500.1.100]", "BOOL:-1"},
                      InCase{"2.0 in [1, 2]", "BOOL:0"}));

TEST_F(JseNamesTest, EvaluateTextHandsOutTheLastValue) {
  JseParser parser = MakeParser();
  CJuxValue value = JuxLib::CJuxString::FromCStr("old");
  EXPECT_EQ(parser.EvaluateText("1, 'two'", value), S_OK);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(value), "two");
  EXPECT_EQ(parser.EvaluateText("  ", value), S_OK);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(value), "two") << "no tokens, nothing stored";
  // The 1 is evaluated before the stray 2 fails the text, yet the caller's value is left as it
  // was.
  EXPECT_TRUE(FAILED(parser.EvaluateText("1 2", value)));
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(value), "two");
  EXPECT_EQ(parser.EvaluateText("[1, 2]", value), S_OK);
  EXPECT_EQ(value.GetValueCount(), 2u);
}

TEST_F(JseNamesTest, RunStatementsRunsTheWholeList) {
  JseParser parser = MakeParser();
  // The expression after ";" is optional, so ";;" is accepted; b becomes 2 and c 4.
  EXPECT_EQ(parser.RunStatements("a = 1; b = a + 1;; c = b * 2"), S_OK);
  EXPECT_EQ(Get("c"), "I8:4");
  EXPECT_TRUE(FAILED(parser.RunStatements("a = 1 b = 2")));
  // An empty statement list fails, unlike EvaluateText, which answers S_OK for a text without
  // tokens.
  EXPECT_TRUE(FAILED(parser.RunStatements("")));
}

}  // namespace
