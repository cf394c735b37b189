// The step texts that embed the language («juxroot.CallApplication(app,
// '(x, y + 1)')», «list = Init('SELECT ...', 20)», «obj.objname = 'x'»,
// «(a, b + 1)») are read once per thread into their fragments: each
// expression they hold as its own program (JseFragment), found by the place
// where it begins. A step text's parser reads the text as it always does;
// an entry rule called where a fragment begins runs the fragment in place of
// parsing it and leaves the scanner where the parse would, so that values,
// reports and their order stay the parse's.
//
// Each kind of step text gives the walk that finds its fragments: the text's
// grammar read through a JseFragmentReader, without evaluating anything. A
// text that a walk does not read to its end keeps no fragments and is parsed
// at every call:
//
//   bool WalkArguments(JseFragmentReader& reader) {
//     if (!reader.Take(SYM_JSELPAR)) return false;
//     ...
//     return reader.Expression(JseRule::kAssignment) && reader.Take(SYM_JSERPAR);
//   }
//   std::shared_ptr<const JseProgram> kept = FindJseFragments(text, WalkArguments);
//   parser.BeginKeptParse(text, *kept);
#pragma once

#include "language/jse/jseprogram.h"
#include "language/jse/jsesymbol.h"

#include <memory>
#include <string_view>

class JseCompiler;

class JseFragmentReader {
 public:
  // The scanner on `text`'s first token; nothing is reported.
  explicit JseFragmentReader(const char* text);
  ~JseFragmentReader();
  JseFragmentReader(const JseFragmentReader&) = delete;
  JseFragmentReader& operator=(const JseFragmentReader&) = delete;

  JseSymbol Token() const;
  // The identifier, string or number text of the current token.
  std::string_view TokenText() const;
  // Scans past the current token when it is `symbol`.
  bool Take(JseSymbol symbol);
  // Scans past the identifier `word`.
  bool TakeWord(std::string_view word);
  // Reads one fragment with `rule` from the current token; false when it
  // does not compile.
  bool Expression(JseRule rule);

 private:
  friend std::shared_ptr<const JseProgram> CompileJseFragments(const char*,
                                                               bool (*)(JseFragmentReader&));
  std::unique_ptr<JseCompiler> compiler_;
  std::vector<JseFragment> fragments_;
};

using JseFragmentWalk = bool (*)(JseFragmentReader& reader);

// The fragments of `text` that `walk` finds, as a program of the form kFragments;
// not Compiled() when the walk does not read the whole text.
std::shared_ptr<const JseProgram> CompileJseFragments(const char* text, JseFragmentWalk walk);
// The calling thread's kept fragments of `text` read by `walk` (compiled at
// the first call; kept, bounded and cleared with the thread's programs).
std::shared_ptr<const JseProgram> FindJseFragments(const char* text, JseFragmentWalk walk);
