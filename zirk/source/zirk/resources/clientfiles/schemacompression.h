// The compact page-data names in prepared scripts: a script that builds page
// data with the long names of a schema says so with a marker
// "CompressJSON(<schema>)", and its long names are shortened when it is
// prepared with compression.
#pragma once

#include "com/hresult.h"

#include <string>

// For each marker's name in order, left to right (markers stay in the
// text): "commonbranch", "commonmenu" and "commonschema" shorten the names of
// that common schema (h/schemanames.h); any other name is a control's ProgID,
// and the control, created in process, shortens its own schema's names
// (IControl::ShortenSchemaNames). The result of the last name handled; 0
// for a text without markers. A ProgID that names no class answers its
// failure (traced "GetCLSID: failed with: %s").
[[nodiscard]] HRESULT CompressClientSchemas(std::string& text);
