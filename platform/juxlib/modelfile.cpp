/*
 * Parses a JSON model file and writes its objects to the store through one ModelBuilder, so a file
 * that fails on the way is never committed. Load drives the loader through fixed passes: declare
 * each address and name, create the objects, extend earlier classes, fill in values, collect
 * method bindings, commit, and bind. Names are looked up in the tables of the first passes and
 * then in the store, which lets entries refer to later ones. Helpers report bad input by throwing
 * LoadError, which Load turns into a labelled error text and E_FAIL. A loader is never reset, so
 * each text gets its own instance.
 */
#include "juxlib/modelfile.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/contentimp.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/intervalactions.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/nodeactions.h"
#include "juxlib/store.h"
#include "juxlib/storeaccess.h"
#include "juxlib/usecase.h"
#include "juxlib/valueconvert.h"
#include "wytgui/base64.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace JuxLib {
namespace {

using Json = nlohmann::json;

// Sections in load order, with the class their entries get.
struct Section {
  // The member name in the file and also the key that Declare, Create and Fill branch on. Create
  // treats a name it has no branch for as an entry of "objects", so a new section needs its branch
  // there.
  const char* name;
  ObjectId class_id;
};
// Load walks this table and not the document, so the order in which a file writes its sections has
// no effect. A member that is neither listed here nor one of the five extra names Load accepts
// makes the file fail.
constexpr Section kSections[] = {
    {"components", Meta::kSoftwareComponent},
    {"languages", Meta::kLanguage},
    {"classes", Meta::kObjectClass},
    {"types", 0},
    {"attributes", 0},
    {"aggregates", Meta::kAggregateType},
    {"enumerations", Meta::kEnumerationType},
    {"roles", Meta::kGroup},
    {"users", Meta::kUser},
    {"rights", Meta::kAccessGrant},
    {"errors", Meta::kErrorMessage},
    {"strings", Meta::kStringObject},
    {"objects", 0},
};

// Ties the "kind" text of an attribute entry to the class its definition is created with; Create
// refuses a text that has no row in kKinds.
struct Kind {
  const char* name;
  ObjectId attribute_class;
};
constexpr Kind kKinds[] = {
    {"string", Meta::kStringAttribute},       {"integer", Meta::kIntegerAttribute},
    {"float", Meta::kFloatAttribute},         {"boolean", Meta::kBooleanAttribute},
    {"datetime", Meta::kDateTimeAttribute},   {"content", Meta::kContentAttribute},
    {"enum", Meta::kEnumAttribute},           {"object", Meta::kObjectAttribute},
    {"aggregate", Meta::kAggregateAttribute}, {"dictionary", Meta::kDictionaryAttribute},
};

// A failure of one entry; its text is the message after the entry's label.
struct LoadError {
  std::string what;
};

// One declared entry, kept for the later passes. `json` points into the document that is local to
// Load and `section` into kSections, so an entry must not be used after Load returns.
struct Entry {
  const Section* section;
  std::size_t index;
  const Json* json;
  ObjectId id;
  std::string label;
};

// The tables fill in stages: Declare supplies the ids, bare names, components, domains and the
// file's own languages, and the next loop in Load adds the full references. Resolve and
// ComponentOf read these tables, so a step that resolves object names has to come after both
// stages.
class ModelLoader {
 public:
  explicit ModelLoader(std::string_view file) : file_(file) {}

  HRESULT Load(std::string_view text, std::string& error);

 private:
  void Declare(const Section& section, std::size_t index, const Json& json);
  void Create(const Entry& entry);
  void Fill(const Entry& entry);
  // The component an entry's object belongs to and whether it must be
  // written (it is not its domain's default).
  std::pair<ObjectId, bool> ComponentOf(const Json& json, ObjectId id) const;
  ObjectId FindComponent(const std::string& text) const;
  std::string ComponentName(ObjectId component) const;
  void FillValues(const ObjectKey& key, const Json& json);
  // The object of a setting: one that an earlier file made.
  ObjectId SettingsObject(const Json& json) const;
  // The attributes a setting adds to its class.
  void AddSettingsAttributes(const Json& json);
  // A method bound to a built-in, kept until the file is committed.
  void DeclareBuiltIn(const Json& json);
  // A method bound to a library's use case, found before the file is
  // committed and bound after.
  void DeclareMethod(const Json& json);

  // Naming.
  ObjectId Resolve(const Json& name) const;
  std::vector<ObjectId> ResolveList(const Json& json, const char* member) const;
  ObjectId Language(const std::string& code);
  LanguageTexts Texts(const Json& json);

  // Values.
  CJuxValue ListFor(const AttributeInfo& info, const Json& json);
  CJuxValue ValueFor(const AttributeInfo& info, const Json& json);
  CJuxValue AggregateFor(const AttributeInfo& info, const Json& json);
  CJuxValue DictionaryFor(const Json& json);
  CJuxValue DictionaryElementFor(const Json& element);
  CJuxValue EnumFor(const AttributeInfo& info, const Json& json) const;
  CJuxValue ContentFor(const Json& json) const;
  // The bytes of the file `relative` names below this file's folder.
  std::string ReadBesideFile(const std::string& relative) const;
  AttributeInfo Info(ObjectId attribute) const;

  // Builder calls; a refusal becomes the entry's error.
  void Check(bool done) const {
    if (!done) throw LoadError{builder_.GetError()};
  }

  // Serves as the prefix of error labels and as the base for content files, whose paths start at
  // this name's parent folder.
  std::string file_;
  // Holds the file's uncommitted objects. Reads that must see them pass its transaction, while a
  // default CJuxTransaction is used where the committed store is meant.
  ModelBuilder builder_;
  std::vector<Entry> entries_;
  // Addresses this file defines, known before their objects are created. Resolve accepts an id
  // found here without asking the store, which is how forward references work.
  std::set<ObjectId> declared_;
  // (component name, reference name) and bare names of the file's objects.
  std::map<std::pair<std::string, std::string>, ObjectId> references_;
  // Keeps all ids that share a bare name, because Resolve may use such a name only when exactly
  // one entry bears it.
  std::map<std::string, std::vector<ObjectId>> names_;
  // The file's components: by name, and by domain (the lowest id first).
  std::map<std::string, ObjectId> components_;
  std::map<std::pair<std::uint16_t, std::uint16_t>, ObjectId> domains_;
  // The component a file names for its objects ("component"); 0 for none.
  ObjectId file_component_ = 0;
  // Language ids by code. The file's own come first, from Declare; Language adds those of the
  // store when a code is first looked up.
  std::map<std::string, ObjectId> languages_;
  bool store_languages_read_ = false;
  struct BuiltInBinding {
    ObjectId method;
    ObjectId class_id;
    ActionHandler handler;
  };
  // Resolved while a failure can still stop the load, but handed to the registry only after the
  // commit.
  std::vector<BuiltInBinding> built_ins_;
  struct MethodBinding {
    ObjectId method;
    ActionBinding binding;
  };
  std::vector<MethodBinding> methods_;
};

// The returned reference points into `json` and lives as long as it does. A missing member makes
// at() throw a library exception, which Load catches separately from LoadError and labels in the
// same way.
const std::string& Text(const Json& json, const char* member) {
  const Json& value = json.at(member);
  if (!value.is_string()) throw LoadError{fmt::format("'{}' must be a text", member)};
  return value.get_ref<const std::string&>();
}

// Absent and empty come out alike as an empty string; a member that is present but not a text is
// still an error.
std::string OptionalText(const Json& json, const char* member) {
  return json.contains(member) ? Text(json, member) : std::string();
}

// The contains() test has to come first, since operator[] on a const JSON object must not be given
// a missing key.
bool OptionalFlag(const Json& json, const char* member) {
  if (!json.contains(member)) return false;
  if (!json[member].is_boolean())
    throw LoadError{fmt::format("'{}' must be true or false", member)};
  return json[member].get<bool>();
}

// An address followed by a date stamp is refused here: an entry defines the object itself, and its
// dated states go under "versions".
ObjectId AddressOf(const Json& json) {
  const auto parsed = ParseAddress(Text(json, "address"));
  if (!parsed || parsed->stamp) throw LoadError{"invalid address"};
  return parsed->address.GetID();
}

// "yyyy-mm-ddThh:mm:ss".
WytGuiBase::DateTime DateOf(const std::string& text) {
  // ParseAddress already reads stamps, so the date is put behind a fixed address:
  // "2024-01-01T00:00:00" becomes "JUX.1.1.1.1@2024-01-01T00:00:00". The address part is dropped
  // and only the stamp is returned.
  const auto parsed = ParseAddress("JUX.1.1.1.1@" + text);
  if (!parsed || !parsed->stamp) throw LoadError{fmt::format("invalid date '{}'", text)};
  return *parsed->stamp;
}

// Up to the commit each step only records or writes through builder_, so an early return needs no
// undoing. `label` follows the entry in work and must be set before a call that can throw, or the
// error would name the previous entry.
HRESULT ModelLoader::Load(std::string_view text, std::string& error) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& failure) {
    error = fmt::format("{}: not JSON: {}", file_, failure.what());
    return E_FAIL;
  }
  // Declared outside the try block so that both handlers below can still read it.
  std::string label = file_;
  try {
    if (!document.is_object() || document.value("format", 0) != 1) {
      throw LoadError{"not a model file of format 1"};
    }
    for (const auto& [member, value] : document.items()) {
      const bool known = member == "format" || member == "component" || member == "settings" ||
                         member == "builtins" || member == "methods" ||
                         std::any_of(std::begin(kSections), std::end(kSections),
                                     [&](const Section& s) { return member == s.name; });
      // Unknown members are errors, so a misspelt section name is reported and not silently
      // skipped.
      if (!known) throw LoadError{fmt::format("unknown section '{}'", member)};
      if (member != "format" && member != "component" && !value.is_array()) {
        throw LoadError{fmt::format("section '{}' must be a list", member)};
      }
    }
    // First pass: nothing is resolved yet, so entries may come in any order. Labels carry only
    // section and index here, because the address that completes an entry's label is parsed inside
    // Declare.
    for (const Section& section : kSections) {
      if (!document.contains(section.name)) continue;
      const Json& list = document[section.name];
      for (std::size_t i = 0; i < list.size(); ++i) {
        label = fmt::format("{}: {}[{}]", file_, section.name, i);
        Declare(section, i, list[i]);
      }
    }
    label = file_;
    if (document.contains("component"))
      file_component_ = FindComponent(Text(document, "component"));
    // Needs all components declared and file_component_ set, since ComponentOf looks at both.
    // Entries without a name or without a component get no full reference and can be named by
    // address, or by bare name if they have one.
    for (const Entry& entry : entries_) {
      label = entry.label;
      const std::string name = OptionalText(*entry.json, "name");
      const ObjectId component = ComponentOf(*entry.json, entry.id).first;
      if (!name.empty() && component != 0)
        references_[std::pair(ComponentName(component), name)] = entry.id;
    }
    // Second pass: all objects are created before the first value is set, so values can point at
    // objects further down the file.
    for (const Entry& entry : entries_) {
      label = entry.label;
      builder_.SetEntry(label);
      Create(entry);
    }
    // Attributes added to earlier files' classes come first, so that the
    // file's own objects can hold them.
    const Json no_settings = Json::array();
    // A missing section is read as an empty list, so the two settings loops simply run zero times.
    const Json& settings = document.contains("settings") ? document["settings"] : no_settings;
    for (std::size_t i = 0; i < settings.size(); ++i) {
      label = fmt::format("{}: settings[{}]", file_, i);
      builder_.SetEntry(label);
      AddSettingsAttributes(settings[i]);
    }
    for (const Entry& entry : entries_) {
      label = entry.label;
      builder_.SetEntry(label);
      Fill(entry);
    }
    // Runs after the Fill loop, so the values of a setting are written when the file's own objects
    // already have theirs.
    for (std::size_t i = 0; i < settings.size(); ++i) {
      label = fmt::format("{}: settings[{}]", file_, i);
      builder_.SetEntry(label);
      FillValues(ObjectKey{SettingsObject(settings[i]), 0}, settings[i]);
    }
    if (document.contains("builtins")) {
      const Json& built_ins = document["builtins"];
      for (std::size_t i = 0; i < built_ins.size(); ++i) {
        label = fmt::format("{}: builtins[{}]", file_, i);
        DeclareBuiltIn(built_ins[i]);
      }
    }
    if (document.contains("methods")) {
      const Json& methods = document["methods"];
      for (std::size_t i = 0; i < methods.size(); ++i) {
        label = fmt::format("{}: methods[{}]", file_, i);
        DeclareMethod(methods[i]);
      }
    }
  } catch (const LoadError& failure) {
    // A text that already starts with the file name is taken as labelled and kept as it is; other
    // texts get the current label in front, which avoids naming the entry twice.
    error =
        failure.what.starts_with(file_) ? failure.what : fmt::format("{}: {}", label, failure.what);
    return E_FAIL;
  } catch (const std::exception& failure) {
    error = fmt::format("{}: {}", label, failure.what());
    return E_FAIL;
  }
  // Last step that can fail. The registry is touched only below it, so a refused file leaves no
  // bindings behind for methods that were not stored.
  if (!builder_.Commit()) {
    error = builder_.GetError();
    return E_FAIL;
  }
  for (const BuiltInBinding& binding : built_ins_) {
    // Built-ins are bound for one class; the use cases in the next loop are bound without one.
    ActionRegistry::Get().Bind(binding.method, ActionBinding{binding.handler}, binding.class_id);
  }
  for (const MethodBinding& method : methods_) {
    ActionRegistry::Get().Bind(method.method, method.binding);
  }
  return S_OK;
}

// Asks the node built-ins first and the interval built-ins only when those do not know the name.
// Method, class and attribute are resolved here, so an unknown one fails the file before anything
// is committed.
void ModelLoader::DeclareBuiltIn(const Json& json) {
  if (!json.is_object()) throw LoadError{"an entry must be a JSON object"};
  const std::string& name = Text(json, "builtin");
  const ObjectId attribute = Resolve(json.at("attribute"));
  std::optional<ActionHandler> handler = MakeNodeBuiltIn(name, attribute);
  if (!handler) handler = MakeIntervalBuiltIn(name, attribute);
  if (!handler) throw LoadError{fmt::format("unknown built-in '{}'", name)};
  built_ins_.push_back(BuiltInBinding{.method = Resolve(json.at("method")),
                                      .class_id = Resolve(json.at("class")),
                                      .handler = std::move(*handler)});
}

void ModelLoader::DeclareMethod(const Json& json) {
  if (!json.is_object()) throw LoadError{"an entry must be a JSON object"};
  const std::string& library = Text(json, "library");
  const std::string& symbol = Text(json, "symbol");
  UseCaseEntry entry = nullptr;
  // The lookup only proves that the symbol exists; `entry` is not kept, and the binding carries
  // the library and symbol names instead.
  if (FAILED(FindUseCase(library, symbol, entry))) {
    throw LoadError{fmt::format("library '{}' has no use case '{}'", library, symbol)};
  }
  ActionBinding binding{UseCaseBinding{library, symbol}, ResolveList(json, "parameters")};
  binding.client_callable = OptionalFlag(json, "clientCallable");
  methods_.push_back(MethodBinding{Resolve(json.at("method")), std::move(binding)});
}

// Records an entry without creating it. The address must be new within the file, while a repeated
// name is allowed and merely makes the bare name ambiguous.
void ModelLoader::Declare(const Section& section, std::size_t index, const Json& json) {
  if (!json.is_object()) throw LoadError{"an entry must be a JSON object"};
  const ObjectId id = AddressOf(json);
  if (!declared_.insert(id).second) throw LoadError{"address given twice"};
  const std::string name = OptionalText(json, "name");
  const Address address = Address::FromID(id);
  if (!name.empty()) names_[name].push_back(id);
  if (std::string_view(section.name) == "components") {
    const auto version = ParseComponentReference(fmt::format("{}@{}", name, Text(json, "version")));
    if (!version || !version->has_version) throw LoadError{"invalid component name or version"};
    components_[name] = id;
    // emplace leaves an existing component of the domain in place, and the next line replaces it
    // only when the new id is lower. The default component therefore does not depend on the order
    // of entries.
    auto [it, added] = domains_.emplace(std::pair(version->major, version->minor), id);
    if (!added && id < it->second) it->second = id;
  }
  if (std::string_view(section.name) == "languages") languages_[Text(json, "code")] = id;
  entries_.push_back(
      Entry{&section, index, &json, id,
            fmt::format("{}: {}[{}] ({})", file_, section.name, index, address.ToString())});
}

// Makes the bare object with the references its definition needs. Those may name entries not
// created yet, because Resolve is satisfied by a declared address. Texts in several languages wait
// for Fill.
void ModelLoader::Create(const Entry& entry) {
  const Json& json = *entry.json;
  const std::string_view section = entry.section->name;
  const std::string name = OptionalText(json, "name");
  const ObjectId id = entry.id;
  if (section == "components") {
    const auto version = ParseComponentReference(fmt::format("{}@{}", name, Text(json, "version")));
    Check(builder_.Component(id, name, version->major, version->minor));
  } else if (section == "languages") {
    Check(builder_.Language(id, name, Text(json, "code"), OptionalFlag(json, "default")));
  } else if (section == "classes") {
    Check(builder_.Class(id, name, ResolveList(json, "base"), ResolveList(json, "attributes")));
  } else if (section == "types") {
    Check(builder_.Type(id, name, Resolve(json.at("class")), OptionalFlag(json, "multiple")));
  } else if (section == "attributes") {
    const std::string& kind = Text(json, "kind");
    const auto* found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                     [&](const Kind& k) { return kind == k.name; });
    if (found == std::end(kKinds)) throw LoadError{fmt::format("unknown kind '{}'", kind)};
    const ObjectId type = json.contains("type") ? Resolve(json["type"]) : 0;
    Check(builder_.Attribute(id, name, found->attribute_class, type, OptionalFlag(json, "multiple"),
                             OptionalFlag(json, "versionChange")));
  } else if (section == "aggregates") {
    Check(builder_.AggregateType(id, name, ResolveList(json, "attributes")));
  } else if (section == "enumerations") {
    std::vector<EnumEntryDefinition> definitions;
    for (const Json& item : json.at("entries")) {
      // The names stay empty here and are added in Fill.
      definitions.push_back(
          EnumEntryDefinition{item.at("value").get<std::int64_t>(), Text(item, "reference"), {}});
    }
    Check(builder_.EnumerationType(id, name, definitions, json.value("sort", 0)));
  } else if (section == "roles") {
    Check(builder_.Role(id, name));
  } else if (section == "users") {
    const ObjectId environment = json.contains("environment") ? Resolve(json["environment"]) : 0;
    const ObjectId language = json.contains("language") ? Resolve(json["language"]) : 0;
    Check(builder_.User(id, name, ResolveList(json, "roles"), environment, language));
  } else if (section == "rights") {
    Check(builder_.Grant(id, ResolveList(json, "subjects"), ResolveList(json, "targets"),
                         ResolveList(json, "rights")));
  } else if (section == "errors") {
    std::int64_t code = 0;
    // Base 0 lets the text choose its notation, so "0x80040201" is read as hexadecimal. Its value
    // 2147746305 exceeds a signed 32-bit number, hence the 64-bit variable and the cast to HRESULT
    // at the end. A text without a number makes stoll throw, which fails the entry.
    if (json.contains("code")) code = std::stoll(Text(json, "code"), nullptr, 0);
    Check(builder_.Error(id, name, {}, static_cast<HRESULT>(code)));
  } else if (section == "strings") {
    Check(builder_.String(id, name, {}));
  } else {
    // Reached by "objects", the one section without a branch above; here the entry itself names
    // its class.
    Check(builder_.Object(id, Resolve(json.at("class")), name));
  }
}

// Runs once all objects of the file exist. Key number 0 stands for the object itself, and the
// numbers under "versions" address its versions.
void ModelLoader::Fill(const Entry& entry) {
  const Json& json = *entry.json;
  const std::string_view section = entry.section->name;
  const ObjectKey key{entry.id, 0};
  // Only a component that the entry or the file names is written. One that merely follows from the
  // address's domain is left out, as it can be derived again.
  if (const auto [component, stated] = ComponentOf(json, entry.id); stated) {
    Check(SUCCEEDED(StoreAccess::WriteRaw(builder_.GetTransaction(), key, Meta::kObjComponent,
                                          ModelBuilder::ObjectList({component}))));
  }
  if (section == "languages" && json.contains("fallback")) {
    Check(builder_.Set(key, Meta::kLanguageFallback,
                       ModelBuilder::ObjectList(ResolveList(json, "fallback"))));
  }
  if (section == "enumerations") {
    // Entry names need the languages, which exist only now.
    const CJuxValue entries =
        Store::Get().ReadUnchecked(builder_.GetTransaction(), key, Meta::kEnumEntries);
    CJuxValueArray named;
    const Json& items = json.at("entries");
    // Stored entries and file items are matched by position, so this relies on the enumeration
    // keeping the order in which Create passed them. The whole list is rebuilt, including entries
    // without "names", because it is written back as one value.
    for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
      CJuxAggregate item = CJuxAggregate::FromValue(CJuxValueArray::GetData(entries)[i]);
      if (items[i].contains("names")) {
        GetAggregateImp(item)->Set(Meta::kEnumNames,
                                   ModelBuilder::LanguageList(Texts(items[i]["names"])));
      }
      DropResult("appending to named", named.Append(item));
    }
    Check(SUCCEEDED(StoreAccess::WriteRaw(builder_.GetTransaction(), key, Meta::kEnumEntries,
                                          std::move(named))));
  }
  if (json.contains("text")) Check(builder_.Names(key, Texts(json["text"])));
  FillValues(key, json);
  for (const Json& version : json.value("versions", Json::array())) {
    const auto number = version.at("number").get<std::uint32_t>();
    // The version has to be made before its values are set under the key with its number.
    Check(builder_.Version(entry.id, number, DateOf(Text(version, "date"))));
    FillValues(ObjectKey{entry.id, number}, version);
  }
}

// Shared by entries, their versions and settings. The attribute is looked up first, as its
// definition decides how the JSON value is read; the attributes may come from this file or from
// the store.
void ModelLoader::FillValues(const ObjectKey& key, const Json& json) {
  if (json.contains("names")) Check(builder_.Names(key, Texts(json["names"])));
  if (!json.contains("values")) return;
  if (!json["values"].is_object()) throw LoadError{"'values' must be a JSON object"};
  for (const auto& [name, value] : json["values"].items()) {
    // Resolve expects a JSON text, so the member name is wrapped in one; an attribute can thus be
    // given by address, reference or bare name.
    const ObjectId attribute = Resolve(Json(name));
    Check(builder_.Set(key, attribute, ListFor(Info(attribute), value)));
  }
}

// Settings aimed at an object of the same file are refused; such values belong in the object's own
// entry. Both settings passes call this, so the check holds for attributes and values alike.
ObjectId ModelLoader::SettingsObject(const Json& json) const {
  if (!json.is_object() || !json.contains("object")) {
    throw LoadError{"a setting must name its 'object'"};
  }
  const ObjectId id = Resolve(json["object"]);
  if (declared_.contains(id)) throw LoadError{"settings are for objects of other files"};
  return id;
}

void ModelLoader::AddSettingsAttributes(const Json& json) {
  const ObjectId id = SettingsObject(json);
  if (json.contains("attributes"))
    Check(builder_.AddClassAttributes(id, ResolveList(json, "attributes")));
}

// The file's components are matched by name, and only when none fits is the store asked with the
// full text, version included.
ObjectId ModelLoader::FindComponent(const std::string& text) const {
  if (const auto reference = ParseComponentReference(text)) {
    auto it = components_.find(reference->component);
    if (it != components_.end()) return it->second;
    if (const ObjectId id = Store::Get().FindComponent(text)) return id;
  }
  throw LoadError{fmt::format("unknown component '{}'", text)};
}

// Searches the file's components by id first, because the store cannot yet answer for one that is
// still uncommitted.
std::string ModelLoader::ComponentName(ObjectId component) const {
  for (const auto& [name, id] : components_) {
    if (id == component) return name;
  }
  return Store::Get().GetReferenceName(CJuxTransaction(), component);
}

// Takes the first that applies: the entry's "component", the file's, the file's default for the
// address's domain, and last the store's. The flag is true for the first two. An id of 0 means
// that no component was found, and Load then registers no reference.
std::pair<ObjectId, bool> ModelLoader::ComponentOf(const Json& json, ObjectId id) const {
  if (json.contains("component")) return {FindComponent(Text(json, "component")), true};
  if (file_component_ != 0) return {file_component_, true};
  const Address address = Address::FromID(id);
  auto it = domains_.find(std::pair(address.major, address.minor));
  if (it != domains_.end()) return {it->second, false};
  return {address.major == 1 ? Store::Get().GetComponentObject(address.minor) : 0, false};
}

// Turns a text into an id or throws; it never returns 0. A text that parses as a plain address is
// not tried as a name afterwards, so an address that is neither declared nor stored is an error.
ObjectId ModelLoader::Resolve(const Json& json) const {
  if (!json.is_string()) throw LoadError{"an object must be named by a text"};
  const std::string& text = json.get_ref<const std::string&>();
  const Store& store = Store::Get();
  if (const auto parsed = ParseAddress(text); parsed && !parsed->stamp) {
    const ObjectId id = parsed->address.GetID();
    if (declared_.contains(id) || store.Exists(CJuxTransaction(), ObjectKey{id, 0})) return id;
  } else if (const auto reference = ParseReference(text)) {
    ObjectId id = 0;
    if (!reference->component.empty()) {
      auto it = references_.find(std::pair(reference->component, reference->name));
      if (it != references_.end()) id = it->second;
    } else {
      auto it = names_.find(reference->name);
      // With two entries named "Title", the bare "Title" is not taken from the file. The store is
      // asked next, and if it has no match the entry must use a full reference or an address.
      if (it != names_.end() && it->second.size() == 1) id = it->second.front();
    }
    if (id == 0) id = store.FindByReference(text);
    if (id != 0) return id;
  }
  throw LoadError{fmt::format("unknown object '{}'", text)};
}

// A missing member gives an empty list, so optional lists need no test at the caller. The order of
// the file is kept, and one unknown name fails the whole entry.
std::vector<ObjectId> ModelLoader::ResolveList(const Json& json, const char* member) const {
  std::vector<ObjectId> ids;
  if (!json.contains(member)) return ids;
  if (!json[member].is_array()) throw LoadError{fmt::format("'{}' must be a list", member)};
  for (const Json& item : json[member]) ids.push_back(Resolve(item));
  return ids;
}

// Reads the store's languages on the first call only; the flag prevents a second read even when
// the store holds none.
ObjectId ModelLoader::Language(const std::string& code) {
  if (!store_languages_read_) {
    store_languages_read_ = true;
    const Store& store = Store::Get();
    for (ObjectId id : store.GetObjectsOfClass(CJuxTransaction(), Meta::kLanguage, true)) {
      const std::string known = CJuxString::GetChars(
          store.ReadUnchecked(CJuxTransaction(), ObjectKey{id, 0}, Meta::kLanguageCode));
      // emplace does not replace a code that is already there, so a language declared in this file
      // wins over a stored one with the same code.
      languages_.emplace(known, id);
    }
  }
  auto it = languages_.find(code);
  if (it == languages_.end()) throw LoadError{fmt::format("unknown language '{}'", code)};
  return it->second;
}

LanguageTexts ModelLoader::Texts(const Json& json) {
  if (!json.is_object()) throw LoadError{"a multilingual text must map language codes to texts"};
  LanguageTexts texts;
  // The JSON library keeps object members sorted by key, so {"en": ..., "de": ...} yields the
  // German text first, whatever the file's order.
  for (const auto& [code, text] : json.items()) {
    if (!text.is_string()) throw LoadError{fmt::format("text for '{}' must be a text", code)};
    texts.emplace_back(Language(code), text.get<std::string>());
  }
  return texts;
}

// Looks through the builder's transaction, so attributes defined in this same file are found as
// well.
AttributeInfo ModelLoader::Info(ObjectId attribute) const {
  const auto info = StoreAccess::GetAttributeInfo(builder_.GetTransaction(), attribute);
  if (!info) {
    throw LoadError{
        fmt::format("{} is no attribute definition", Address::FromID(attribute).ToString())};
  }
  return *info;
}

// Brings the accepted forms to one list: 5 becomes a list of one, [1, 2] a list of two and [] an
// empty list. A multilingual attribute is tested first, as its JSON object maps language codes to
// texts.
CJuxValue ModelLoader::ListFor(const AttributeInfo& info, const Json& json) {
  if (info.multilingual) return ModelBuilder::LanguageList(Texts(json));
  CJuxValueArray list;
  // For a dictionary attribute an array is not spread out but passed on whole to ValueFor, which
  // refuses it because a dictionary must be a JSON object.
  if (json.is_array() && info.value_type != CJuxType::DICTIONARY) {
    for (const Json& item : json)
      DropResult("appending to list", list.Append(ValueFor(info, item)));
  } else {
    DropResult("appending to list", list.Append(ValueFor(info, json)));
  }
  return list;
}

// Checks the JSON type strictly, without converting between kinds: an integer attribute refuses
// 3.0 and "3", while a float attribute accepts 3. Datetimes are only checked to be texts and are
// returned as strings.
CJuxValue ModelLoader::ValueFor(const AttributeInfo& info, const Json& json) {
  // Builds the error without throwing it, so that each case keeps a visible throw.
  const auto mismatch = [&] {
    return LoadError{fmt::format("value {} does not fit {}", json.dump(),
                                 Address::FromID(info.definition).ToString())};
  };
  switch (info.value_type) {
    case CJuxType::STRING:
    case CJuxType::DATETIME:
      if (!json.is_string()) throw mismatch();
      return CJuxString::FromCStr(json.get_ref<const std::string&>().c_str());
    case CJuxType::INTEGER:
      if (!json.is_number_integer()) throw mismatch();
      return CJuxInteger::FromInt64(json.get<std::int64_t>());
    case CJuxType::FLOAT: {
      if (!json.is_number()) throw mismatch();
      CJuxValue value;
      StoreFloat(value, json.get<double>());
      return value;
    }
    case CJuxType::BOOLEAN:
      if (!json.is_boolean()) throw mismatch();
      return CJuxBoolean::FromBool(json.get<bool>());
    case CJuxType::ENUM:
      return EnumFor(info, json);
    case CJuxType::OBJECT:
      return Store::Get().MakeObject(Resolve(json));
    case CJuxType::AGGREGATE:
      return AggregateFor(info, json);
    case CJuxType::CONTENT:
      if (!json.is_object()) throw mismatch();
      return ContentFor(json);
    case CJuxType::DICTIONARY:
      if (!json.is_object()) throw mismatch();
      return DictionaryFor(json);
    default:
      throw mismatch();
  }
}

CJuxValue ModelLoader::DictionaryFor(const Json& json) {
  CJuxDictionary dictionary = CJuxDictionary::Create();
  for (const auto& [key, item] : json.items()) {
    CJuxValueArray values;
    // A single element is treated as a list of one, so {"a": 1} and {"a": [1]} give the same
    // entry. A list inside the list is refused by DictionaryElementFor.
    for (const Json& element : item.is_array() ? item : Json::array({item}))
      DropResult("appending to values", values.Append(DictionaryElementFor(element)));
    DropResult("setting an entry of dictionary", dictionary.SetEntry(key.c_str(), values));
  }
  return dictionary;
}

CJuxValue ModelLoader::DictionaryElementFor(const Json& element) {
  if (element.is_string()) return CJuxString::FromCStr(element.get<std::string>().c_str());
  if (element.is_boolean()) return CJuxBoolean::FromBool(element.get<bool>());
  // Must stand before the is_number() test, which is true for integers too; so 3 becomes an
  // integer and 3.0 a float.
  if (element.is_number_integer()) return CJuxInteger::FromInt64(element.get<std::int64_t>());
  if (element.is_number()) {
    CJuxValue number;
    StoreFloat(number, element.get<double>());
    return number;
  }
  if (!element.is_object()) {
    throw LoadError{
        fmt::format("dictionary value {} is no literal, dictionary or aggregate", element.dump())};
  }
  // The member "aggregate" is what tells the two object forms apart, so a nested dictionary cannot
  // use that word as a key of its own.
  if (!element.contains("aggregate")) return DictionaryFor(element);
  AttributeInfo info;
  // AggregateFor reads nothing but the type from its info, so the other members can keep their
  // defaults.
  info.type = Resolve(element["aggregate"]);
  return AggregateFor(info, element.contains("values") ? element["values"] : Json::object());
}

// Each member names a field by address or reference, and its value goes through ListFor like an
// attribute's. Aggregates within aggregates therefore work by recursion.
CJuxValue ModelLoader::AggregateFor(const AttributeInfo& info, const Json& json) {
  if (!json.is_object()) throw LoadError{"an aggregate value must be a JSON object"};
  JuxAggregateImp* imp = JuxAggregateImp::New(info.type);
  if (imp == nullptr) throw LoadError{"out of memory"};
  CJuxAggregate aggregate = AdoptAggregate(imp);
  for (const auto& [name, value] : json.items()) {
    const ObjectId field = Resolve(Json(name));
    const AttributeInfo field_info = Info(field);
    const CJuxValue list = ListFor(field_info, value);
    CJuxValueArray converted;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      CJuxValue element;
      // ListFor leaves some values in their JSON form, such as a datetime as a string, so each
      // element is converted to the field's type before it is stored.
      if (FAILED(ConvertValue(field_info.value_type, CJuxValueArray::GetData(list)[i], element))) {
        throw LoadError{fmt::format("value {} does not fit {}", value.dump(), name)};
      }
      DropResult("appending to converted", converted.Append(element));
    }
    imp->Set(field, std::move(converted));
  }
  return aggregate;
}

// When several members are given, "text" wins over "base64" and "base64" over "file"; the others
// are then ignored. An empty text is valid and gives an empty content.
CJuxValue ModelLoader::ContentFor(const Json& json) const {
  std::string bytes;
  if (json.contains("text")) {
    bytes = Text(json, "text");
  } else if (json.contains("base64")) {
    if (!WytGuiBase::B64Str2Binary(Text(json, "base64"), bytes))
      throw LoadError{"'base64' must be Base64"};
  } else if (json.contains("file")) {
    bytes = ReadBesideFile(Text(json, "file"));
  } else {
    throw LoadError{"a content must give its 'text', 'base64' or 'file'"};
  }
  JuxContentImp* imp = JuxContentImp::FromBytes(bytes, 0);
  if (imp == nullptr) throw LoadError{"cannot store a content"};
  return AdoptContent(imp);
}

// The path is judged by its steps alone, so even "a/../b.js" is refused although it would end up
// below the folder. For the model "model/demo.json", "client/y/render.js" is read from
// "model/client/y/render.js".
std::string ModelLoader::ReadBesideFile(const std::string& relative) const {
  const std::filesystem::path path(relative);
  const bool climbs =
      std::any_of(path.begin(), path.end(), [](const auto& step) { return step == ".."; });
  if (relative.empty() || path.is_absolute() || climbs) {
    throw LoadError{fmt::format("content file '{}' leaves the model file's folder", relative)};
  }
  const std::string full = (std::filesystem::path(file_).parent_path() / path).string();
  std::ifstream in(full, std::ios::binary);
  if (!in) throw LoadError{fmt::format("cannot read content file '{}'", full)};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A number is taken as it is, without a look at the entries. A text must equal an entry's
// reference; the entries are read through the builder's transaction, so an enumeration created by
// this file works too.
CJuxValue ModelLoader::EnumFor(const AttributeInfo& info, const Json& json) const {
  if (json.is_number_integer()) return CJuxEnum::FromInt64(json.get<std::int64_t>());
  if (!json.is_string()) throw LoadError{"an enumeration value must be a number or a reference"};
  const CJuxValue entries = Store::Get().ReadUnchecked(builder_.GetTransaction(),
                                                       ObjectKey{info.type, 0}, Meta::kEnumEntries);
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    const CJuxValue& entry = CJuxValueArray::GetData(entries)[i];
    if (CJuxString::EqualsCStr(GetAggregateField(entry, Meta::kEnumReference),
                               json.get<std::string>().c_str())) {
      return CJuxEnum::FromInt64(GetAggregateField(entry, Meta::kEnumValue).ToInteger());
    }
  }
  throw LoadError{fmt::format("unknown enumeration entry '{}'", json.get<std::string>())};
}

}  // namespace

// `name` is more than a label: "file" contents are read relative to its parent folder, so it
// should be the path of the model file when the text uses them.
HRESULT LoadModelText(std::string_view text, std::string_view name, std::string& error) {
  return ModelLoader(name).Load(text, error);
}

HRESULT LoadModelFile(const std::string& path, std::string& error) {
  // Binary mode passes the bytes on unchanged, and the path becomes the loader's name, which gives
  // errors and content files the right base.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot read the file", path);
    return E_FAIL;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadModelText(text, path, error);
}

}  // namespace JuxLib
