// The header lines of one part of a multipart/form-data body, read as
// RFC 7578 and RFC 2183 give them: field names in any case, a line that
// begins with white space continues the field before it, white space allowed
// around ':', ';' and '='. Of the fields only Content-Disposition counts; the
// others (Content-Type, ...) are left to whoever reads the part.
//
// Content-Disposition must be there once, of the type "form-data". Its
// parameters come in any order; "name" and "filename" may each be given
// once, others are skipped. A value is a token or a quoted string. In a
// quoted string a backslash quotes the '"' or '\' after it; before any other
// character it is an ordinary byte, as browsers send a Windows path
// ("C:\dir\x.txt") as it is.
#pragma once

#include <string>
#include <vector>

// What a part's headers say about it.
struct PartDisposition {
  std::string name;       // the "name" parameter; empty when none
  std::string file_name;  // the "filename" parameter; empty when none
};

// Reads one part's header lines (without the empty line that ends them):
// true and the disposition, or false and what is wrong ("no
// Content-Disposition header", "Content-Disposition: unterminated quoted
// string", ...), which never quotes the lines.
bool ParsePartHeaders(const std::vector<std::string>& lines, PartDisposition& disposition,
                      std::string& error);
