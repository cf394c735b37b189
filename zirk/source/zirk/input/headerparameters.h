// A header value split into its main value and its ';'-separated
// parameters: "multipart/form-data; boundary=xyz" gives the main value
// "multipart/form-data" and the parameter (boundary, xyz).
//
// The value is split only when it holds a ';' and also an '='; otherwise the
// whole text is the main value ("text/plain", "a; b"). Each parameter piece
// loses its leading white space and is cut at its first '=' (a piece without
// '=' is a name with an empty value). Nothing else is trimmed and quotes
// stay: callers unquote where they need to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct HeaderParameters {
  std::string main_value;
  std::vector<std::string> parameter_names;
  std::vector<std::string> parameter_values;  // in step with parameterNames

  // The value of the first parameter named `name` (ASCII case ignored);
  // empty when there is none.
  std::string_view Find(std::string_view name) const;
};

HeaderParameters ParseHeaderParameters(std::string_view header);
