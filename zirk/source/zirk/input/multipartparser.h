// The reader of "multipart/form-data" bodies. Value parts become pairs of
// their field name and text (the part's CR LF line breaks as single line
// feeds); each file part is stored in a new upload directory of its own and
// becomes the pair of its field name and the stored file's full path.
//
// Lines end only at CR LF. A line that starts with "--<boundary>--" ends
// the body, one that starts with "--<boundary>" begins a part; lines before
// the first delimiter are ignored. Of a part's headers only the line
// "Content-Disposition: form-data; name=...; filename=..." counts (quotes
// around the values removed). The stored file is named after the file name
// of the part, from its last '\' or '/' on, made safe as one path component;
// a file part without a field name is stored but gives no pair, a part with
// neither name gives nothing.
#pragma once

#include "com/hresult.h"
#include "input/readbuffer.h"
#include "input/requestpairs.h"
#include "input/uploaddirectories.h"
#include "wytgui/writestream.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The kernel's import check of one uploaded file, asked with its size before
// any of its bytes is stored and again once it is stored whole: a failure
// refuses the upload with that result.
using UploadCheck = std::function<HRESULT(std::uint64_t size, std::string_view baseName)>;

// Reads the whole body: 0 when the closing delimiter was read, 1 when the
// input ended without it, or a failure (a file part that the input ends in
// fails with "form format error: eof boundary not found"). Pairs appended
// and directories made before a failure stay.
HRESULT ParseMultipartFormData(RequestPairs& pairs, ReadBuffer& reader, std::string_view boundary,
                               UploadDirectories& uploads, const UploadCheck& check);

// Copies the bytes up to CR LF + `delimiter` into `file` and consumes the
// marker, leaving the rest of its line in the reader: 0, or a failure.
HRESULT CopyUploadedFile(ReadBuffer& reader, WytGuiBase::WriteStream& file,
                         std::string_view delimiter);

// The name an uploaded file is stored under (see above).
std::string StoredFileName(std::string_view fileName);
