// The reader of URL-encoded name/value pairs: the query string and every
// posted body that is not multipart form data.
//
// Pairs are separated by '&' or '?'; a name ends at '='. '+' is a blank and
// "%XX" (hex digits of either case) the byte XX; a decoded byte is never a
// separator. Bytes pass unchanged otherwise, so UTF-8 arrives as its bytes.
// A segment without '=' is ignored, an empty text before '=' cancels its
// segment ("=1", "a==b"), and of several '=' the last name wins ("a=b=c"
// gives b, c). Repeated names give repeated pairs.
#pragma once

#include "com/hresult.h"
#include "input/readbuffer.h"
#include "input/requestpairs.h"

// Reads pairs until the end of the input and appends them. A zero byte, an
// escaped zero byte in a name, and a '%' without two hex digits after it
// fail with JuxId_ErrUnreadableInput naming the byte's offset ("invalid percent
// escape at byte 6", inputerror.h); the pairs read before a failure stay
// appended.
[[nodiscard]] HRESULT ReadURLEncodedPairs(ReadBuffer& reader, RequestPairs& pairs);
