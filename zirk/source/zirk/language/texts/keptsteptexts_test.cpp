// The kept fragments of the step texts against the parse: every string of
// every test, every text of the models and the texts below run through a
// parse with the fragments kept and one without, as a set-attribute, a
// call-application, a query and an argument text, over parameters of every
// kind; results, reports, what each text stores and the parameters after
// must agree.

#include "h/juxvaluearray.h"
#include "language/jse/jsefragments.h"
#include "language/jse/jseprogramcache.h"
#include "language/testing/harvestedtexts.h"
#include "language/testing/steptextmodel.h"
#include "language/texts/attributestepparser.h"
#include "language/texts/callapplicationparser.h"
#include "language/texts/querystepparser.h"
#include "language/texts/stepargumentlist.h"
#include "language/texts/stepargumentparser.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxValue;

// Texts that the suites may not hold: failures between and inside the
// fragments, values of each kind where each part wants its own.
constexpr const char* kTexts[] = {
    "app.title = 'x' + a",
    "app.title = n",
    "app.keywords += ['a', s, 'c']",
    "app.keywords = list",
    "app.address.city = s + '!'",
    "app.nothing = 1",
    "app.title = a / zero",
    "app.title = a, s",
    "[app][0].title = s",
    "app.title += z",
    "a.title = 1",
    "app = 1",
    "app.title",
    "app.CallApplication(app)",
    "app.CallApplication(app, '(x, y + 1)', app)",
    "app.CallApplication(app, , app)",
    "app.CallApplication(app, s + a)",
    "app.CallApplication(app, a)",
    "app.CallApplication(a)",
    "s.CallApplication(app)",
    "app.CallApplication(app, 'x', s)",
    "app.CallApplication(app) Portal(pane, page)",
    "app.CallApplication(app) Portal(pane, page, 'open', 'x=' + a)",
    "app.CallApplication(app) Portal(page, pane)",
    "app.CallApplication(app) Portal(pane, page, a / zero)",
    "app.CallApplication(app) Other(pane, page)",
    "app.CallApplication(app) Portal(pane, page) x",
    "r = Init('LIMIT 12 SELECT objname FROM Thing')",
    "r = Init('LIMIT ' + a + ' SELECT objname FROM Thing', a - 2)",
    "r = Init('LIMIT 30 SELECT objname FROM Thing', n)",
    "r = Init('SELECT nothing FROM Nowhere')",
    "r = Init(list)",
    "r = Init('LIMIT 3 SELECT objname FROM Thing', s)",
    "r = Next()",
    "r = Last()",
    "r = Other()",
    "r = Init('LIMIT 3 SELECT objname FROM Thing') + 1",
    "(a, , s, a + n, app, list, z, a = 7, b++)",
    "(s + a, zero / zero, a)",
    "(a b)",
    "()",
    "(a, )",
};

// The set drops texts that both sources hold and keeps the rest sorted, so for the same texts the
// first disagreement reported is the same on each run.
std::set<std::string> AllTexts() {
  std::set<std::string> texts = HarvestedTexts::All(OVT_MODEL_DIR);
  texts.insert(std::begin(kTexts), std::end(kTexts));
  return texts;
}

// A kernel value as a test can compare it: objects by their ids.
std::string Described(const CJuxValue& value) {
  // Lists are described element by element through this same function, so a list inside a list is
  // compared down to its scalars.
  if (value.GetTag() == JuxLib::JuxTag::kArray) {
    std::string text = "[";
    const CJuxValue* elements = JuxLib::CJuxValueArray::GetData(value);
    for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) {
      text += (i ? ", " : "") + Described(elements[i]);
    }
    return text + "]";
  }
  if (value.GetTag() == JuxLib::JuxTag::kObject) {
    return fmt::format("object {}", JuxLib::CJuxObject::FromValue(value).GetID());
  }
  // A value that cannot be copied into a variant still gets a text, so it is compared like the
  // others instead of ending the test.
  Variant copy;
  return SUCCEEDED(value.CopyTo(copy.Get())) ? DescribeValue(*copy) : "unreadable";
}

// The outcome of one text on one road, apart from the parser.
using Run = std::string (*)(JseParser& parser, const JuxLib::CJuxTransaction& transaction);

// Reads the attributes back in the transaction that the parse wrote in, so the stored values are
// seen without a commit. The city is read through the address object, because a text like
// "app.address.city = s" changes that object and not the app.
std::string RunAttribute(JseParser& parser, const JuxLib::CJuxTransaction& transaction) {
  const bool done = ParseAttributeStep(parser);
  const JuxLib::CJuxObject app = Object(kApp);
  const CJuxValue address = app.GetAttributeValue(transaction, Object(kAddress));
  return fmt::format("{} title {} keywords {} city {}", done,
                     Described(app.GetAttribute(transaction, Object(kTitle))),
                     Described(app.GetAttribute(transaction, Object(kKeywords))),
                     Described(address.GetAttributeValue(transaction, Object(kCity))));
}

// The parts are printed even when the parse fails, so both roads must also agree on how far the
// parts were filled before the failure.
std::string RunCallApplication(JseParser& parser, const JuxLib::CJuxTransaction&) {
  CallApplicationParts parts;
  const bool done = ParseCallApplication(parser, parts);
  return fmt::format("{} {} {} {} {} {} {} {} {}", done, Described(parts.call_object),
                     Described(parts.application), Described(parts.arguments),
                     Described(parts.start_class), Described(parts.portal_pane),
                     Described(parts.portal_page), Described(parts.init_event),
                     Described(parts.init_event_argument));
}

// The parser's answer is enough here: a query step leaves its results in the parameters, and
// Outcome appends those.
std::string RunQuery(JseParser& parser, const JuxLib::CJuxTransaction&) {
  return fmt::format("{}", ParseQueryStep(parser));
}

// The flag is a template argument because the Run pointer has no room for it: each instantiation
// is a plain function of the common signature.
template <bool kEvaluate>
std::string RunArguments(JseParser& parser, const JuxLib::CJuxTransaction&) {
  StepArgumentList arguments;
  // The count is handed to fmt::format by reference and read while formatting, which is after the
  // parse has filled the list, in whatever order the arguments are evaluated.
  std::string outcome =
      fmt::format("{} {}:", ParseStepArguments(parser, arguments, kEvaluate), arguments.count);
  for (std::uint32_t i = 0; i < arguments.count; ++i) {
    outcome += fmt::format(" {}={}/{}", Described(arguments.names[i]),
                           Described(arguments.values[i]), arguments.present[i]);
  }
  return outcome;
}

// The walk and the run of one entry must belong to the same grammar: the walk decides which
// fragments are kept, and the run then parses the text with them.
struct Kind {
  const char* name;
  JseFragmentWalk walk;
  Run run;
};

// The last two entries share a walk, so fragments kept for an argument text are tried both with
// evaluation and without it.
constexpr Kind kKinds[] = {
    {"set-attribute", WalkAttributeStep, RunAttribute},
    {"call-application", WalkCallApplication, RunCallApplication},
    {"query", WalkQueryStep, RunQuery},
    {"arguments", WalkStepArguments, RunArguments<true>},
    {"argument names", WalkStepArguments, RunArguments<false>},
};

class KeptStepTextsTest : public Fixture {
 protected:
  // Fresh parameters of every kind and a transaction of their own.
  void Reset() {
    // Returns void, as the ASSERT macros below need.
    variables_ = JuxLib::CJuxRuntime::CreateDictionary();
    variables_.Split();
    variables_.SetEntryValue("app", Object(kApp));
    variables_.SetEntryValue("pane", Object(kPane));
    variables_.SetEntryValue("page", Object(kPage));
    variables_.SetEntryValue("a", JuxLib::CJuxInteger::FromInt64(4));
    variables_.SetEntryValue("zero", JuxLib::CJuxInteger::FromInt64(0));
    // A negative fraction: given as the page size of a query it converts to a number below 1,
    // which the query step raises to 1.
    CJuxValue fraction;
    ASSERT_EQ(fraction.Init(*Variant::R8(-2.5).Get(), false), S_OK);
    variables_.SetEntryValue("n", fraction);
    variables_.SetEntryValue("s", JuxLib::CJuxString::FromCStr("Dear Anna"));
    // A string and an integer, so that code expecting one kind throughout the list meets the other
    // too.
    const CJuxValue elements[] = {JuxLib::CJuxString::FromCStr("x"),
                                  JuxLib::CJuxInteger::FromInt64(2)};
    ASSERT_EQ(variables_.SetEntry("list", JuxLib::CJuxValueArray::FromValues(elements, 2)), S_OK);
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  }

  // Lists the entries by index, so a difference in their order shows as well as one in their
  // values.
  std::string Parameters() const {
    std::string state;
    for (std::uint32_t i = 0; i < variables_.GetEntryCount(); ++i) {
      const WytGuiBase::AnsiStr key = variables_.GetEntryKey(i);
      state +=
          fmt::format(" {}={}", key.GetChars(), Described(variables_.GetEntry(key.GetChars())));
    }
    return state;
  }

  // Runs one text on one road and folds all that can be observed into one string. The roads differ
  // only in how the parse is begun; the same run function follows either way.
  std::string Outcome(const std::string& text, const Kind& kind, bool kept) {
    // Each run needs fresh state: a query text such as "r = Next()" writes entries named after r,
    // and a later run would otherwise start with them.
    Reset();
    JseParser parser(transaction_, variables_, CJuxValue(), CJuxValue());
    const bool begun =
        kept ? parser.BeginKeptParse(text.c_str(), kind.walk) : parser.BeginParse(text.c_str());
    std::string outcome = begun ? kind.run(parser, transaction_) : "not begun";
    // Result and token are recorded after failures too, so both roads must stop at the same token
    // with the same code.
    outcome += fmt::format(" result {:08X} token {}", static_cast<std::uint32_t>(parser.Result()),
                           static_cast<int>(parser.Token()));
    // Each report goes on a line of its own in the outcome, so a report that only one road makes
    // breaks the equality.
    for (const std::string& error : errors_.Take()) outcome += "\n  " + error;
    return outcome + "\n " + Parameters();
  }

  ErrorTexts errors_;
};

TEST_F(KeptStepTextsTest, AgreeWithTheParseOnEveryText) {
  const std::set<std::string> texts = AllTexts();
  std::size_t kept = 0;
  for (const Kind& kind : kKinds) {
    for (const std::string& text : texts) {
      // A text without fragments is parsed on both roads.
      if (!FindJseFragments(text.c_str(), kind.walk)->Compiled()) continue;
      // Counts pairs of kind and text, so one text can count up to five times.
      ++kept;
      // Stops at the first pair that differs; the message shows both outcomes in full, with the
      // kind and the text.
      ASSERT_EQ(Outcome(text, kind, true), Outcome(text, kind, false))
          << kind.name << " text «" << text << "»";
    }
  }
  // Without this check the test would pass with nothing compared if every text were skipped above.
  EXPECT_GT(kept, std::size(kTexts)) << "the kept road is taken";
}

TEST_F(KeptStepTextsTest, OnlyTextsThatTheirWalkReadsWholeKeepFragments) {
  struct Case {
    const char* text;
    JseFragmentWalk walk;
    bool kept;
    std::size_t fragments;
  };
  // An accepted text may have no fragments at all: "r = Next()" holds no expression, and the blank
  // argument in "(a, , b + 1)" adds none. The 8 of the long call text match its object, three
  // arguments and four Portal arguments.
  const Case cases[] = {
      {"app.title = 'x'", WalkAttributeStep, true, 2},
      {"app.address.city += s", WalkAttributeStep, true, 2},
      {"app.title 'x'", WalkAttributeStep, false, 0},
      {"app.CallApplication(app, 'x', app) Portal(pane, page, 'e', 'a')", WalkCallApplication, true,
       8},
      {"app.CallApplication(app) Portal(pane)", WalkCallApplication, false, 0},
      {"r = Init('q', 5)", WalkQueryStep, true, 2},
      {"r = Next()", WalkQueryStep, true, 0},
      {"r = Init('q'", WalkQueryStep, false, 0},
      {"(a, , b + 1)", WalkStepArguments, true, 2},
      {"(f(1))", WalkStepArguments, false, 0},
  };
  for (const Case& c : cases) {
    const auto fragments = CompileJseFragments(c.text, c.walk);
    EXPECT_EQ(fragments->Compiled(), c.kept) << c.text;
    // A refused text must end with none, even when its walk had read some: in "r = Init('q'" the
    // expression is read before the missing parenthesis is noticed.
    EXPECT_EQ(fragments->Fragments().size(), c.fragments) << c.text;
  }
}

}  // namespace
