// The parts of a public page's URL, from the path information of the
// request and the site's base path:
//
//   <base path>/.../public/<token>[/JUX.a.b.c.d ...][/<further piece> ...]
//
// The pieces between "/" are walked until one reads "public" (any case); the
// piece after it is the token. The pieces after the token that begin with
// "JUX." (exact case) and are at least 4 characters long form the context
// path, up to the first that does not: that one is the further segment,
// which only counts as present; what follows it is ignored. Without a piece
// "public" the token is empty, and the kernel's check refuses it.
#pragma once

#include <string>
#include <string_view>

struct PublicUrl {
  std::string token;
  std::string context_path;  // the addresses joined with "/"; may be empty
  bool further_segment = false;
  std::string base_path;

  // base path + "/public/" + token: where both cookies live.
  std::string CookiePath() const;
  // The token, and "/" + context path when there is one: what the kernel
  // checks.
  std::string TokenValue() const;
  // The cookie path, and "/" + context path when there is one: the URL base
  // of the page.
  std::string TokenPath() const;
};

PublicUrl ParsePublicUrl(std::string_view path_info, std::string_view base_path);

// The path information as a log may keep it: the token, a bearer secret,
// cut to its first 4 characters and "...".
std::string MaskPublicToken(std::string_view path_info);
