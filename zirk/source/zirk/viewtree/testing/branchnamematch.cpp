// Answers, for each line "text<TAB>pattern" on standard input, whether the
// matching that WriteBranch applies to branch names accepts the text for the
// pattern ("1" or "0", one line each): MatchStr with both options off, '_'
// and '%', as WriteBranch calls it with the requested name as the text and
// the branch name as the pattern. branchnamematch_like_test.py compares the
// answers with SQLite's LIKE.
#include "wytgui/textmatch.h"

#include <iostream>
#include <string>

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return 2;
    const std::string_view text = std::string_view(line).substr(0, tab);
    const std::string_view pattern = std::string_view(line).substr(tab + 1);
    std::cout << (WytGuiBase::MatchStr(text, pattern, false, false, '_', '%') ? '1' : '0') << '\n';
  }
  return 0;
}
