// Answers, for each line "name<TAB>pattern" on standard input, whether
// WriteBranch writes a branch of that name for that requested pattern ("1" or
// "0", one line each). branchnamematch_like_test.py compares the answers with
// SQLite's LIKE.
#include "viewtree/tree/branchnamematch.h"

#include <iostream>
#include <string>

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return 2;
    const std::string_view text = std::string_view(line).substr(0, tab);
    const std::string_view pattern = std::string_view(line).substr(tab + 1);
    std::cout << (BranchNameMatches(text, pattern) ? '1' : '0') << '\n';
  }
  return 0;
}
