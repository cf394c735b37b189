// Model files (model/*.json), loaded into the store one file at a time; a
// file loads whole or not at all:
//   meta.json     the meta-model and the kernel's own objects
//   ovtzirk.json  the model elements the engine names by address (the
//                 foundation's tools/ovtweb/h/juxrefs.table), over meta.json
//   ovtmosk.json, ovtdrell.json
//                 the methods of the environment and portal libraries,
//                 bound to their use cases, over ovtzirk.json
//   demo.json     the demo model, over meta.json
//
// A file is one JSON object with "format": 1 and any of these sections,
// each a list of entries:
//
//   components    {"address", "name", "version": "1.1001"}
//   languages     {"address", "name", "code": "en", "default": true,
//                  "fallback": [language, ...]}
//   classes       {"address", "name", "base": [class, ...],
//                  "attributes": [attribute, ...]}
//   types         {"address", "name", "class": type class, "multiple": false}
//   attributes    {"address", "name", "kind": "string" | "integer" | "float" |
//                  "boolean" | "datetime" | "content" | "enum" | "object" |
//                  "aggregate" | "dictionary", "type": type object,
//                  "multiple": false, "versionChange": false}
//   aggregates    {"address", "name", "attributes": [attribute, ...]}
//   enumerations  {"address", "name", "sort": 0,
//                  "entries": [{"value": 1, "reference": "X", "names": {...}}]}
//   roles         {"address", "name"}
//   users         {"address", "name", "roles": [role, ...], "environment":
//                  object, "language": language}
//   rights        {"address", "subjects": [...], "targets": [...],
//                  "rights": [...]}
//   errors        {"address", "name", "text": {...}, "code": "0x80040201"}
//   strings       {"address", "name", "text": {...}}
//   objects       {"address", "class", "name"}
//
// "builtins" binds methods of the model to the stand-in's built-ins
// (nodeactions.h, intervalactions.h) for the objects of a class, once the
// file is loaded:
//   builtins      {"method": action, "class": class, "builtin": "AttributeNodes",
//                  "attribute": attribute}
//
// "methods" binds methods of the model to use cases of a system library
// (usecase.h), for every object, once the file is loaded; the library must
// hold the symbol, or the file does not load:
//   methods       {"method": method, "library": "ovtmosk", "symbol":
//                  "OVTMOSKGetMenuXMLHTTP", "parameters": [type, ...],
//                  "clientCallable": false}
// "parameters" are the declared types by index from 1; "clientCallable"
// lets the browser call the method directly (clientcall.h).
//
// Besides, "settings" gives values to objects that earlier files made:
//   settings      {"object": name, "attributes": [attribute, ...], "values": {...}}
// (the web configuration of the kernel's model, the active state id of the
// domain), after every section of the file; "attributes" adds attributes to
// a class (the control lines of every attribute definition) before the
// file's own objects take their values, so they may hold them too.
//
// Objects belong to the default component of their address's domain (the
// component with those domain ids and the lowest address) unless the entry,
// or the file as a whole, names one: "component": "OVTMOSK@1.1001".
//
// Every entry may also carry "names" (display names) and "values"
// ({attribute: value}), and an object "versions": [{"number": 1,
// "date": "2024-01-01T00:00:00", "names", "values"}]. Sections load in the
// order above; objects of all sections exist before any value is set, so
// entries may name each other in any order.
//
// Naming: "address" is "JUX.a.b.c.d". Wherever an object is named, the
// text is an address, a model reference ("COMP@a.b:name", "COMP:name") or a
// bare reference name, looked up in the file and then in the store.
// Multilingual texts ("names", "text") map language codes to texts:
// {"en": "Folder", "de": "Ordner"}.
//
// Values by the attribute's kind: string, integer, float and boolean as
// JSON; datetime "yyyy-mm-ddThh:mm:ss"; enum a number or an entry's
// reference text; object a name as above; aggregate {field: value, ...}
// (of the attribute's aggregate type; a multilingual attribute takes a
// language map); dictionary {key: element or list of elements}, an
// element a JSON scalar, a dictionary as before or an aggregate
// {"aggregate": type, "values": {field: value, ...}}; content
// {"text": "..."}, {"base64": "..."} or {"file": "client/y/render.js"}, a
// file below the model file's folder (a path that leaves it is an error). A
// multi-valued attribute takes a list.
//
// Errors name the file and the entry: "model/demo.json: objects[3]
// (JUX.1.500.1.7): unknown object 'JUX.1.500.1.99'".
#pragma once

#include "com/hresult.h"

#include <string>
#include <string_view>

namespace JuxLib {

// Loads the file at `path`; on failure E_FAIL with `error` set and the
// store unchanged. Files are trusted model data, read from the model
// directory of the installation.
HRESULT LoadModelFile(const std::string& path, std::string& error);
// The same for the text of a file; `name` names it in errors.
HRESULT LoadModelText(std::string_view text, std::string_view name, std::string& error);

}  // namespace JuxLib
