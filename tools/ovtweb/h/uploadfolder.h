// Uploaded files: where the request front stores them, and whether a path
// names one. The path of a stored file comes back from the client as the
// field's posted value, so a reader takes only a path that lies where the
// store puts files, never one the client made up.
//
// Layout: <root>/zirk-XXXXXX/<stored name>, one new folder per file, owner
// only; the root is the kernel's runtime directory, or the base library's
// directory when the kernel names none.
//
//   WytGuiBase::Directory folder = GetUploadRoot();
//   folder.AppendUnique(kUploadFolderPrefix, true);
//   std::string path = folder.GetPath() + "/" + MakeUploadFileName("C:\\a\\x.txt");
//   IsStoredUpload(path);  // true once the file is there
#pragma once

#include "wytgui/directory.h"

#include <string>
#include <string_view>

// The prefix of the folders the store makes ("zirk-XXXXXX").
inline constexpr std::string_view kUploadFolderPrefix = "zirk";

// The folder below which upload folders are made.
WytGuiBase::Directory GetUploadRoot();

// The name a client's file is stored under: from its last '\' or '/' on,
// made safe as one path component (no '/', '\', control characters or
// ".."; "C:\dir\x.txt" is "x.txt", ".." is "_").
std::string MakeUploadFileName(std::string_view client_name);

// True when `path` is the canonical path of a regular file, not a symbolic
// link, directly in an upload folder directly below the upload root; any
// other text (relative, with "..", a link, a folder, a file elsewhere) is
// false.
bool IsStoredUpload(std::string_view path);
