// The reader of "multipart/form-data" bodies. Value parts become pairs of
// their field name and text (the part's CR LF line breaks as single line
// feeds); each file part goes to the upload store and becomes the pair of
// its field name and the stored file's full path.
//
// Lines end only at CR LF. Lines before the first delimiter line (one that
// starts with "--<boundary>") are ignored. A delimiter line is followed by
// "--", which closes the body (what follows is ignored), or by nothing but
// blanks, and then a part: its header lines (partheaders.h), an empty line
// and its content up to CR LF and the next delimiter. A part named by
// filename= is a file, any other a value; a file part without name= is
// stored but gives no pair, a value part without it gives nothing.
#pragma once

#include "com/hresult.h"
#include "input/readbuffer.h"
#include "input/requestpairs.h"
#include "input/uploadstore.h"

#include <string_view>

// Reads the whole body: 0 once the closing delimiter was read, or a failure.
// A body that breaks off before the closing delimiter, has no delimiter line
// of `boundary`, or holds a part whose headers cannot be read fails with
// JuxId_ErrUnreadableInput ("malformed multipart body: no closing delimiter",
// inputerror.h); the upload store's and the reader's failures pass
// unchanged. Pairs appended and files stored before a failure stay.
[[nodiscard]] HRESULT ParseMultipartFormData(RequestPairs& pairs, ReadBuffer& reader,
                                             std::string_view boundary, UploadStore& uploads);
