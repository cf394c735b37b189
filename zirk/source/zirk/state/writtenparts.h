// The parts of one answer come back together or not at all, and only to the
// application they were made for. The index path part "s1", which every
// page writes, names the other parts its page wrote and the application the
// request ran:
//
//   "<index path>;<digits of the parts>;<application>"
//   "4_1;23;JUX.1.2000.1.81": s2 and s3 written by a run of JUX.1.2000.1.81
//
// and its tag binds both to the page, so a post-back that leaves out a part
// its page wrote (a missing state dictionary, transaction or changes) is
// told from a page that had none, and parts posted to another application's
// address are told from its own.
#pragma once

#include "state/pagestatetag.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The texts of "s1" to "s5" in order.
using StatePartTexts = std::array<std::string, 5>;
using StatePartViews = std::array<std::string_view, 5>;

// The text of "s1" for the index path `path`, the non-empty parts "s2" to
// "s5" of `parts` (whose "s1" is not read) and the reference of the
// request's `application`.
std::string PathPartText(std::string_view path, const StatePartTexts& parts,
                         std::string_view application);

// "s1" split into the index path, the digits of the parts written with it
// and the application (empty when it names none); none when it names no
// parts.
struct PathPart {
  std::string_view path;
  std::string_view written;
  std::string_view application;
};
std::optional<PathPart> SplitPathPart(std::string_view text);

// The first part of "s1" to "s5" that its page wrote but did not come back
// (non-empty texts in `came`; `written` as SplitPathPart gives it, ignored
// when "s1" itself is missing); none when all came. When "s1" is missing and
// nothing else came, nothing is missing: the request brings no state.
std::optional<StatePart> MissingPart(const StatePartViews& came, std::string_view written);
