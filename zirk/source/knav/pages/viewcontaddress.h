// The addresses a view container may show in its frame. A frame address
// comes from stored texts and application variables; the client puts it in
// an embedded frame, where any scheme but http and https (such as
// "javascript:", "data:" or "vbscript:") would run or forge content in the
// page. The address is read as browsers read it: leading and trailing
// blanks and control characters dropped, tabs and line breaks removed.
//
//   IsAllowedFrameAddress("read/JUX.1.500.1.100")        -> true
//   IsAllowedFrameAddress("HTTPS://example.org/doc")     -> true
//   IsAllowedFrameAddress(" \tJaVa\nScRiPt:alert(1)")   -> false
#pragma once

#include <string_view>

// True for a relative address and for one whose scheme is http or https
// (any letter case).
bool IsAllowedFrameAddress(std::string_view address);
