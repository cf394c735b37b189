// The recording controls' library: one control class answering the whole
// controls contract, its record and knobs, and the schema it writes with.
#include "generation/testdata/recordingcontrols.h"

#include "com/comobject.h"
#include "com/comptr.h"
#include "com/serviceprovider.h"
#include "generation/testdata/recordingread.h"
#include "generation/testdata/recordingschema.h"
#include "h/cmgenschemas.h"
#include "h/contract/comserver.h"
#include "h/contract/controlcontract.h"
#include "h/contract/engineservices.h"
#include "h/contract/rpcservices.h"
#include "h/droppedresult.h"
#include "h/elementnode.h"
#include "h/elementstack.h"
#include "h/elementvalue.h"
#include "h/juxvaluearray.h"
#include "h/schemainfo.h"
#include "h/testing/testschemas.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "wytgui/ansistr.h"
#include "wytgui/escape.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <utility>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Page = CmGen::OVTZIRK_1_1001_Page;

// ---- Knobs

struct Knobs {
  // From a rule such as "fail * EndList 0x80004005": the control's pattern, the method name as
  // recorded and the result that method is to answer. Record walks the whole list, so of several
  // matching rules the last one wins, and a success code such as 1 can be given too.
  struct Failure {
    std::string prog_id;
    std::string operation;
    HRESULT result;
  };
  // From a rule such as "refuse * ILayout". The interface name is turned into its id while
  // parsing, so a query only compares ids.
  struct Refusal {
    std::string prog_id;
    IID iid;
  };
  // From "layout <control> <word>"; GetLayout hands the word out bit for bit.
  struct Layout {
    std::string prog_id;
    std::uint32_t word;
  };
  // "-" for a part left unset.
  struct Look {
    // A pattern for Matches, as in the other rules: a full name or "*".
    std::string prog_id;
    std::string component;
    std::string base_name;
  };
  // IDoDefault::DoDefault names the application at `address`.
  struct Default {
    // Also a pattern; of several matching rules the last one decides the object.
    std::string prog_id;
    std::string address;
  };
  // Recorded calls also become elements of the site's open document, and that document is
  // serialised when it is left.
  bool write = false;
  // Writing mode serialises the document as XML.
  bool xml = false;
  // Keeps calls out of the process record. The failures still apply and writing mode still writes
  // the calls.
  bool unrecorded = false;
  // ReadValue reads the posted text (generation/testdata/recordingread.h).
  bool read = false;
  // The lists keep the order of the rules in the text. For failures, looks, layouts and defaults a
  // later match overrides an earlier one; for refusals one match is enough.
  std::vector<Failure> failures;
  std::vector<Refusal> refusals;
  std::vector<Look> looks;
  std::vector<Layout> layouts;
  std::vector<Default> defaults;
};

// The names a "refuse" rule can use. An interface added to the control has to be added here as
// well, or a rule naming it is dropped.
constexpr std::pair<const char*, const IID*> kInterfaceNames[] = {
    {"IControl", &IControl::kIid},
    {"IObjectWithSite", &IObjectWithSite::kIid},
    {"ILayout", &ILayout::kIid},
    {"IPageElement", &IPageElement::kIid},
    {"ITemplateBranch", &ITemplateBranch::kIid},
    {"ITemplate", &ITemplate::kIid},
    {"IViewValue", &IViewValue::kIid},
    {"IEditValue", &IEditValue::kIid},
    {"IViewQuery", &IViewQuery::kIid},
    {"IEditQuery", &IEditQuery::kIid},
    {"IViewGroup", &IViewGroup::kIid},
    {"IDataLayout", &IDataLayout::kIid},
    {"ICompareValues", &ICompareValues::kIid},
    {"ICompareGroups", &ICompareGroups::kIid},
    {"IControlRequest", &IControlRequest::kIid},
    {"IDoDefault", &IDoDefault::kIid},
    {"IViewValueReadOnly", &IViewValueReadOnly::kIid},
    {"IDocumentWriter", &IDocumentWriter::kIid},
    {"IListViewWriter", &IListViewWriter::kIid},
    {"IFlatViewWriter", &IFlatViewWriter::kIid},
    {"IListWriter", &IListWriter::kIid},
    {"IInplaceWriter", &IInplaceWriter::kIid},
    {"IPortalWriter", &IPortalWriter::kIid},
    {"ITaskWriter", &ITaskWriter::kIid},
    {"IStackDashboardWriter", &IStackDashboardWriter::kIid},
};

// Cuts the text at the separator and drops empty parts, so doubled blanks and a trailing ';' do no
// harm: "a  b" gives "a" and "b". The parts are views into `text`, whose characters must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    std::size_t end = text.find(separator);
    // Without a further separator `end` is npos, and substr then takes all that is left.
    std::string_view part = text.substr(0, end);
    if (!part.empty()) parts.push_back(part);
    // Has to come before the remove_prefix: npos + 1 wraps to 0, which would remove nothing and
    // repeat the last part for ever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

// Reads a decimal number or one with 0x in front. False for an empty text, a text with anything
// behind the number and a number beyond 64 bits; `*result` is then left as it was.
bool ParseResult(std::string_view text, HRESULT* result) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  // Wider than an HRESULT, since failure codes written in hex exceed a signed 32-bit number:
  // 0x80004005 is read as 2147500037 and cut to 32 bits becomes the negative HRESULT -2147467259.
  // The decimal text "-2147467259" ends at the same code.
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  // from_chars stops at the first character that does not fit, so "12x" would pass as 12 without
  // the check of the end.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  *result = static_cast<HRESULT>(static_cast<std::uint32_t>(number));
  return true;
}

// Compares the characters, with case; null for a name the table lacks.
const IID* FindInterface(std::string_view name) {
  for (const auto& [known, iid] : kInterfaceNames) {
    if (name == known) return iid;
  }
  return nullptr;
}

// A rule is told by its first word together with its number of words. One that fits no branch,
// such as "read now" or "fail * EndList" without a result, is skipped without a report.
void AddRule(const std::vector<std::string_view>& words, Knobs& knobs) {
  if (words.size() == 1 && words[0] == "write") {
    knobs.write = true;
  } else if (words.size() == 2 && words[0] == "write" && words[1] == "xml") {
    // The xml form implies writing mode, so "write xml" needs no separate "write" rule.
    knobs.write = true;
    knobs.xml = true;
  } else if (words.size() == 1 && words[0] == "unrecorded") {
    knobs.unrecorded = true;
  } else if (words.size() == 1 && words[0] == "read") {
    knobs.read = true;
  } else if (words.size() == 4 && words[0] == "fail") {
    HRESULT result = S_OK;
    if (ParseResult(words[3], &result)) {
      knobs.failures.push_back({std::string(words[1]), std::string(words[2]), result});
    }
  } else if (words.size() == 3 && words[0] == "layout") {
    // The word borrows the parser for results. The cast back to unsigned restores the bits:
    // 0x80000001 is negative as an HRESULT and 0x80000001 again in the knob.
    HRESULT word = S_OK;
    if (ParseResult(words[2], &word)) {
      knobs.layouts.push_back({std::string(words[1]), static_cast<std::uint32_t>(word)});
    }
  } else if (words.size() == 3 && words[0] == "default") {
    knobs.defaults.push_back({std::string(words[1]), std::string(words[2])});
  } else if (words.size() == 4 && words[0] == "look") {
    knobs.looks.push_back({std::string(words[1]), std::string(words[2]), std::string(words[3])});
  } else if (words.size() == 3 && words[0] == "refuse") {
    // An unknown interface name drops the rule instead of refusing something else.
    if (const IID* iid = FindInterface(words[2])) {
      knobs.refusals.push_back({std::string(words[1]), *iid});
    }
  }
}

// Splits at ';' into rules and each rule at blanks into words: "write xml; fail * EndList 1" gives
// writing mode with XML and one failure with result 1. The words are copied into strings, so the
// text need not outlive the call. A null text gives the default set, never a null pointer, which
// lets GetKnobs dereference unchecked.
std::unique_ptr<const Knobs> ParseKnobs(const char* text) {
  auto knobs = std::make_unique<Knobs>();
  if (text == nullptr) return knobs;
  for (std::string_view rule : Split(text, ';')) AddRule(Split(rule, ' '), *knobs);
  return knobs;
}

// "*" is a wildcard only when it stands alone; a pattern with "*" behind some letters is compared
// literally.
bool Matches(const std::string& pattern, std::string_view prog_id) {
  return pattern == "*" || pattern == prog_id;
}

// ---- The record of the process

// The record's lock. Every recorded call takes it, and a mutex's release
// is a second atomic exchange where this one's is a plain store. Threads
// seldom record at once, so a waiter yields rather than sleeps.
class RecordLock {
 public:
  // Named as std::lock_guard expects. The lock does not nest: a thread that takes it again while
  // holding it would yield for ever, so nothing run under it may record, clear, visit or set
  // knobs.
  void lock() {
    while (busy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  // The release pairs with the acquire in lock(), so the next holder sees what was written to the
  // entries.
  void unlock() { busy_.clear(std::memory_order_release); }

 private:
  std::atomic_flag busy_;
};

// One slot of the record, reused after a clear. `control` and `operation` are kept as bare
// pointers, so what they point to must live as long as the library; the class table's names and
// string literals do.
struct Entry {
  const char* control;  // one of kRecordingClasses
  std::uint32_t serial;
  const char* operation;
  // The call's texts are the first `argument_count`; those behind keep
  // their storage for later calls.
  std::vector<std::string> arguments;
  // Can be below arguments.size(): a slot that once held five texts and now holds a call of two
  // says 2 here and keeps five strings.
  std::size_t argument_count;
  HRESULT result;

  // A view into the slot's vector; use it while the record's lock is held.
  std::span<std::string> Arguments() { return {arguments.data(), argument_count}; }
};

// The one record of the process, shared by all controls. The lock guards the entries, their count,
// the serial and the list of kept knob sets; the current knobs are read through the atomic pointer
// without it.
class Recording {
 public:
  // Built on first use, which is also when the environment variable with the knobs is read. A
  // change of the variable after that has no effect; SetKnobs is the way to change them later.
  static Recording& Get() {
    static Recording recording;
    return recording;
  }

  // Every call reads the knobs: a replaced set stays alive with the
  // library, so that a reader needs neither lock nor count.
  const Knobs& GetKnobs() const { return *knobs_.load(std::memory_order_acquire); }
  // Replaces the whole set, it does not add to it: after "write" a call with "read" leaves writing
  // mode off. The text is parsed before the lock is taken, so recording threads do not wait for
  // it.
  void SetKnobs(const char* text) {
    std::unique_ptr<const Knobs> knobs = ParseKnobs(text);
    std::lock_guard lock(lock_);
    // Release order, so that a thread which loads the new pointer also sees the finished set
    // behind it.
    knobs_.store(knobs.get(), std::memory_order_release);
    // Moving the unique_ptr leaves the Knobs object at its address, so the pointer just stored
    // stays good.
    kept_knobs_.push_back(std::move(knobs));
  }

  // The first control gets 1. Clear does not reset the count, so controls made before and after a
  // clear keep different serials.
  std::uint32_t NextSerial() {
    std::lock_guard lock(lock_);
    return ++serial_;
  }
  // Appends a call of `count` arguments, whose texts `fill(texts)` writes
  // straight into the entry a clear left, under the record's lock.
  template <class Fill>
  void Append(const char* control, std::uint32_t serial, const char* operation, std::size_t count,
              HRESULT result, Fill&& fill) {
    std::lock_guard lock(lock_);
    // Grows only when no used slot is free: after three calls and a Clear, count_ is 0 and
    // entries_ still has three slots, so the next three calls allocate no new slot.
    if (count_ == entries_.size()) entries_.emplace_back();
    Entry& entry = entries_[count_++];
    entry.control = control;
    entry.serial = serial;
    entry.operation = operation;
    // Never shrinks the vector, which would free strings a later call could use again.
    if (entry.arguments.size() < count) entry.arguments.resize(count);
    entry.argument_count = count;
    entry.result = result;
    // The strings may still hold the texts of an earlier call, so `fill` must overwrite all
    // `count` of them. It runs under the lock and must not record a call itself.
    fill(entry.Arguments());
  }
  // Forgets the calls but keeps the slots and the capacity of their strings.
  void Clear() {
    std::lock_guard lock(lock_);
    count_ = 0;
  }
  // Calls `visit` for the recorded calls, oldest first, under the lock. The visitor must not call
  // back into the record, and it must copy the texts it wants to keep, as later calls write over
  // them.
  void Visit(RecordedCallVisitor visit, void* context) {
    std::lock_guard lock(lock_);
    std::vector<const char*> texts;
    for (std::size_t i = 0; i < count_; ++i) {
      Entry& entry = entries_[i];
      // One vector serves all entries. For a call without arguments the count passed is 0 and the
      // pointer is not to be read.
      texts.clear();
      for (const std::string& argument : entry.Arguments()) texts.push_back(argument.c_str());
      visit(context, entry.control, entry.serial, entry.operation, texts.data(),
            static_cast<std::uint32_t>(texts.size()), entry.result);
    }
  }

 private:
  Recording() {
    // getenv gives null for a variable that is not set, which ParseKnobs turns into the default
    // set. The first set goes into the kept list like those that follow.
    kept_knobs_.push_back(ParseKnobs(std::getenv(kRecordingKnobsVariable)));
    knobs_.store(kept_knobs_.back().get(), std::memory_order_release);
  }

  RecordLock lock_;
  // Points into kept_knobs_. It is null only until the constructor has run, which is before Get
  // returns to anyone.
  std::atomic<const Knobs*> knobs_{nullptr};
  // Sets are added and none is removed, so a reference from GetKnobs stays valid after a SetKnobs
  // on another thread.
  std::vector<std::unique_ptr<const Knobs>> kept_knobs_;
  std::uint32_t serial_ = 0;
  // The record is the first `count_` entries.
  std::vector<Entry> entries_;
  std::size_t count_ = 0;
};

// ---- Arguments as texts, each appended to `text`

void AppendValueText(std::string& text, const CJuxValue& value);

// Writes the items with commas and no blanks between them. An item that is itself an array or a
// dictionary comes back through AppendValueText, so nesting shows as nested brackets; an empty
// list is "[]".
void AppendListText(std::string& text, const CJuxValue& list) {
  text += '[';
  const CJuxValue* data = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0, count = list.GetValueCount(); i < count; ++i) {
    if (i > 0) text += ',';
    AppendValueText(text, data[i]);
  }
  text += ']';
}

// Writes each entry as its key, "=" and a bracketed list, because an entry is printed as a list
// even when it holds one value: two keys look like {a=[x],b=[y,z]}. Keys come in the dictionary's
// own order and are not escaped.
void AppendDictionaryText(std::string& text, const CJuxDictionary& dictionary) {
  text += '{';
  for (std::uint32_t i = 0, count = dictionary.GetEntryCount(); i < count; ++i) {
    if (i > 0) text += ',';
    WytGuiBase::AnsiStr key = dictionary.GetEntryKey(i);
    text.append(key.GetChars()).append("=");
    AppendListText(text, dictionary.GetEntry(key.GetChars()));
  }
  text += '}';
}

// Arrays and dictionaries are taken apart here; all other values get the text KernelText gives
// them.
void AppendValueText(std::string& text, const CJuxValue& value) {
  if (value.IsArray()) return AppendListText(text, value);
  if (value.GetTag() == JuxLib::JuxTag::kDictionary) {
    return AppendDictionaryText(text, CJuxDictionary::FromValue(value));
  }
  text += JuxLib::KernelText(value);
}

// A null string adds nothing, so in the record it looks the same as an empty one. Null values and
// null AnsiStr pointers, by contrast, show as "(null)".
void AppendText(std::string& text, const char* chars) {
  if (chars != nullptr) text += chars;
}
// Pointers to value arrays and dictionaries end up in this overload too, by conversion to the
// value type.
void AppendText(std::string& text, const CJuxValue* value) {
  if (value == nullptr) {
    text += "(null)";
  } else {
    AppendValueText(text, *value);
  }
}
// Prints the text the caller's string holds at the time of the call.
void AppendText(std::string& text, const WytGuiBase::AnsiStr* chars) {
  text += chars ? chars->GetChars() : "(null)";
}
// Limited to arithmetic types, so that pointers choose among the overloads above.
template <class Number>
requires std::is_arithmetic_v<Number>
void AppendText(std::string& text, Number number) {
  // Enough for a 64-bit integer, which takes at most 20 characters with its sign, and for the
  // shortest form of a double, which takes at most 24.
  char digits[24];
  // The unary plus promotes small types to int: a bool has no to_chars overload of its own, and a
  // char would otherwise not be sure to print as a number. to_chars writes no closing zero, hence
  // the append by range.
  text.append(digits, std::to_chars(digits, digits + sizeof digits, +number).ptr);
}

// The argument texts of a call, each written over the storage of `texts`.
template <class... Args>
void SetTexts([[maybe_unused]] std::span<std::string> texts, const Args&... args) {
  // The comma fold runs from left to right, so the first argument goes to texts[0], the second to
  // texts[1] and so on. Clearing keeps a string's capacity, and `texts` must have at least as many
  // strings as there are arguments.
  std::size_t i = 0;
  ((texts[i].clear(), AppendText(texts[i++], args)), ...);
}

// ---- The control

// The interface table, with the refusals of the knobs in front.
template <class... Interfaces>
struct KnobbedInterfaces {
  using Table = ComInterfaces<Interfaces...>;
  template <class T>
  static IUnknown* Identity(T* object) {
    // The identity is never subject to refusals.
    return Table::Identity(object);
  }
  template <class T>
  static HRESULT Query(T* object, REFIID iid, void** ppv) {
    // Asked before the table, so a refused interface looks like one the object does not have. A
    // null `ppv` is left to the table to answer.
    if (ppv != nullptr && object->Refuses(iid)) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    return Table::Query(object, iid, ppv);
  }
};

// Answers nearly all contract methods by handing the method's name and arguments to Call, which
// records them and returns what the knobs say. Methods with more behind the call are those that
// keep the site, give answers out of the knobs, read posted text, compare values, or open and
// close the written document.
class CRecordingControl : public ComObjectRoot,
                          public IControl,
                          public ILayout,
                          public IPageElement,
                          public ITemplateBranch,
                          public ITemplate,
                          public IViewValue,
                          public IEditValue,
                          public IViewQuery,
                          public IEditQuery,
                          public IViewGroup,
                          public IDataLayout,
                          public ICompareValues,
                          public ICompareGroups,
                          public IControlRequest,
                          public IDoDefault,
                          public IViewValueReadOnly,
                          public IDocumentWriter,
                          public IListViewWriter,
                          public IFlatViewWriter,
                          public IListWriter,
                          public IInplaceWriter,
                          public IPortalWriter,
                          public ITaskWriter,
                          public IStackDashboardWriter {
 public:
  using Interfaces =
      KnobbedInterfaces<IControl, IObjectWithSite, ILayout, IPageElement, ITemplateBranch,
                        ITemplate, IViewValue, IEditValue, IViewQuery, IEditQuery, IViewGroup,
                        IDataLayout, ICompareValues, ICompareGroups, IControlRequest, IDoDefault,
                        IViewValueReadOnly, IDocumentWriter, IListViewWriter, IFlatViewWriter,
                        IListWriter, IInplaceWriter, IPortalWriter, ITaskWriter,
                        IStackDashboardWriter>;

  // Keeps a view of `prog_id`, not a copy, so the characters must outlive the control.
  explicit CRecordingControl(const char* prog_id)
      : prog_id_(prog_id), serial_(recording_.NextSerial()) {}

  // Reads the current knobs on each query, so a new set also affects controls that already exist.
  bool Refuses(REFIID iid) const {
    for (const Knobs::Refusal& refusal : recording_.GetKnobs().refusals) {
      if (refusal.iid == iid && Matches(refusal.prog_id, prog_id_)) return true;
    }
    return false;
  }

  // ---- IObjectWithSite, IControl

  HRESULT SetSite(IUnknown* site) override {
    // Records whether there was a site, not its address, which would differ between runs. In
    // writing mode this call still goes to the previous site's document, since stack_ is replaced
    // further down.
    HRESULT hr = Call("SetSite", site ? "site" : "(null)");
    // A failure from the knobs leaves the former site, provider and stack in place.
    if (FAILED(hr)) return hr;
    site_ = ComPtr<IUnknown>(site);
    // Cleared first, so that a null site leaves no provider behind; Service then returns null and
    // stack_ is released as well.
    provider_.Reset();
    if (site != nullptr) site->QueryInterface(IServiceProvider::kIid, provider_.PutVoid());
    stack_ = Service<IElementStackService>();
    return hr;
  }
  // Not recorded. E_FAIL when no site is set, with `*site` already nulled.
  HRESULT GetSite(REFIID riid, void** site) override {
    if (site == nullptr) return E_POINTER;
    *site = nullptr;
    return site_ ? site_->QueryInterface(riid, site) : E_FAIL;
  }
  // Parameters left unnamed here and in the methods below are not part of the record.
  HRESULT BindAttribute(const CJuxValue* attribute, const char* name, std::uint64_t) override {
    return Call("BindAttribute", attribute, name);
  }
  HRESULT InitializeEx(const CJuxValue* attribute, const CJuxValue* definition, const char* prog_id,
                       const char* name, const JuxLib::CJuxDictionary* parameters,
                       std::uint64_t) override {
    return Call("InitializeEx", attribute, definition, prog_id, name, parameters);
  }
  HRESULT ShortenSchemaNames(WytGuiBase::AnsiStr* text) override {
    return Call("ShortenSchemaNames", text);
  }
  // The output value is not named and so not touched, even when the call succeeds.
  HRESULT GetDisplayValue(const CJuxValue* value, CJuxValue*) override {
    return Call("GetDisplayValue", value);
  }

  // ---- Roles of every control

  // The word of the knobs, the last one given for the control; 0 without
  // one.
  HRESULT GetLayout(std::uint32_t* layout) override {
    // Filled before the call is recorded, so the word is there even when a knob makes the method
    // fail.
    if (layout != nullptr) {
      *layout = 0;
      for (const Knobs::Layout& knob : recording_.GetKnobs().layouts) {
        // No break after a match, so that a later rule overrides an earlier one.
        if (Matches(knob.prog_id, prog_id_)) *layout = knob.word;
      }
    }
    return Call("GetLayout");
  }
  HRESULT EndPageElement(std::uint64_t, std::uint64_t) override { return Call("EndPageElement"); }
  HRESULT WriteBranch(std::int32_t type, const char* operation, const char* argument1,
                      const char* argument2, const char* argument3, const char* caption,
                      const char* description, const char* key, const char* image,
                      std::int32_t key_modifiers, const CJuxValue* menu_object,
                      const char* menu_description, const char* argument_options) override {
    return Call("WriteBranch", type, operation, argument1, argument2, argument3, caption,
                description, key, image, key_modifiers, menu_object, menu_description,
                argument_options);
  }
  HRESULT EndBranch(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Call("EndBranch");
  }
  // The look of the knobs, the last one given for the control; none
  // without one.
  HRESULT GetTemplateLook(CJuxValue* component, CJuxValue* base_name) override {
    HRESULT hr = Call("GetTemplateLook");
    if (FAILED(hr)) return hr;
    // Can point straight into the knobs, since a replaced set is kept alive.
    const Knobs::Look* look = nullptr;
    for (const Knobs::Look& candidate : recording_.GetKnobs().looks) {
      if (Matches(candidate.prog_id, prog_id_)) look = &candidate;
    }
    // A missing output counts as no look at all, and neither output is written.
    if (look == nullptr || component == nullptr || base_name == nullptr) return S_FALSE;
    const bool has_component = look->component != "-";
    const bool has_base_name = look->base_name != "-";
    // A part given as "-" leaves its output untouched. With "look * - Base" only the base name is
    // set and the answer is S_FALSE; S_OK needs both parts.
    if (has_component) *component = JuxLib::CJuxRuntime::GetObjectA(look->component.c_str(), true);
    if (has_base_name) *base_name = CJuxString::FromCStr(look->base_name.c_str());
    return has_component && has_base_name ? S_OK : S_FALSE;
  }
  HRESULT SetTemplateName(const char* name) override { return Call("SetTemplateName", name); }

  // ---- Values and queries

  HRESULT ViewValue(const CJuxValue* value) override { return Call("ViewValue", value); }
  HRESULT ViewValueReadOnly(const CJuxValue* value) override {
    return Call("ViewValueReadOnly", value);
  }
  HRESULT EditValue(const CJuxValue* value, const char* field_name) override {
    return Call("EditValue", value, field_name);
  }
  HRESULT ReadValue(const char* posted, CJuxValue* value, CJuxValue*,
                    const char* field_name) override {
    // Recorded before the read, so the record shows the value as it came in, not the one read from
    // the posted text.
    const HRESULT recorded = Call("ReadValue", posted, value, field_name);
    if (FAILED(recorded) || !recording_.GetKnobs().read || value == nullptr) return recorded;
    // A success the knobs give (S_FALSE: nothing changed) is answered after
    // the read.
    const HRESULT read = ReadRecordedValue(posted, *value);
    return FAILED(read) ? read : recorded;
  }
  HRESULT ViewQuery(const char* condition) override { return Call("ViewQuery", condition); }
  HRESULT EditQuery(const char* condition, const char* field_name) override {
    return Call("EditQuery", condition, field_name);
  }
  HRESULT ReadQuery(const char* posted, const char* second, WytGuiBase::AnsiStr* query,
                    const char* field_name) override {
    // Of the output query the record says nothing; the posted texts and the field name are its
    // arguments.
    const HRESULT recorded = Call("ReadQuery", posted, second, field_name);
    // Outside read mode the caller's query stays as it was.
    if (FAILED(recorded) || !recording_.GetKnobs().read || query == nullptr) return recorded;
    *query = WytGuiBase::AnsiStr(posted == nullptr || *posted == '\0'
                                     ? std::string()
                                     : "$ = " + WytGuiBase::ExtendedQuote(posted));
    return recorded;
  }
  // No grouping.
  HRESULT GetGroupKey(CJuxValue*) override {
    // A success the knobs give is replaced by S_FALSE here, so rules can change this method's
    // answer only to a failure.
    HRESULT hr = Call("GetGroupKey");
    return FAILED(hr) ? hr : S_FALSE;
  }
  HRESULT GroupValues(const CJuxValueArray* rows, const CJuxValueArray* groups, std::uint32_t first,
                      std::uint32_t last, std::int32_t mode, CJuxValue*) override {
    return Call("GroupValues", rows, groups, first, last, mode);
  }
  HRESULT GetDataLayout(std::uint32_t* layout) override {
    // Zero whatever result follows; the "layout" rules do not apply here.
    if (layout != nullptr) *layout = 0;
    return Call("GetDataLayout");
  }
  std::int32_t CompareValues(const JuxLib::CJuxTransaction&, const CJuxValue& first,
                             const CJuxValue& second) override {
    return Compare("CompareValues", first, second);
  }
  std::int32_t CompareGroups(const JuxLib::CJuxTransaction&, const CJuxValue& first,
                             const CJuxValue& second, std::int32_t mode) override {
    return Compare("CompareGroups", first, second, mode);
  }
  HRESULT HandleRequest(const JuxLib::CJuxDictionary* request, const CJuxValue* branch,
                        std::uint8_t*) override {
    return Call("HandleRequest", request, branch);
  }
  HRESULT DoDefault(const JuxLib::CJuxDictionary* request, CJuxValue* command,
                    CJuxValue* object) override {
    // The two outputs are recorded as they came in. `command` is never set.
    HRESULT hr = Call("DoDefault", request, command, object);
    if (FAILED(hr) || object == nullptr) return hr;
    for (const Knobs::Default& answer : recording_.GetKnobs().defaults) {
      // Each matching rule opens its object and overwrites the one before, so the last match
      // stays.
      if (Matches(answer.prog_id, prog_id_)) {
        *object = JuxLib::CJuxRuntime::GetObjectA(answer.address.c_str(), true);
      }
    }
    return hr;
  }

  // ---- IDocumentWriter

  HRESULT EnterDocument(std::int32_t body_switch, std::int32_t switch_out, const char* script,
                        const char* client_action, std::int32_t mode, std::int32_t dashboard_header,
                        std::int32_t auto_refresh, const char* caption, const char* description,
                        const char* uri_base, const char* default_branch, const char* cancel_branch,
                        std::int32_t refresh_pending, const CJuxValue* context_object,
                        const CJuxValueArray* event_names, const CJuxValueArray* event_arguments,
                        const CJuxValueArray* event_focus, const CJuxValue* header,
                        const CJuxValue* footer, const char* help_path, std::int32_t overlay_count,
                        std::int32_t size, std::int32_t sound, const CJuxValue* breadcrumb,
                        std::int32_t editable, std::int32_t hidden_pages) override {
    // Before the call, so that EnterDocument itself becomes the first Call element inside the new
    // tree. The tree is opened even when a knob then makes the call fail.
    OpenDocument(Page::Element::kPage);
    return Call("EnterDocument", body_switch, switch_out, script, client_action, mode,
                dashboard_header, auto_refresh, caption, description, uri_base, default_branch,
                cancel_branch, refresh_pending, context_object, event_names, event_arguments,
                event_focus, header, footer, help_path, overlay_count, size, sound, breadcrumb,
                editable, hidden_pages);
  }
  HRESULT LeaveDocument(std::int32_t body_switch, const char* uri_base,
                        const CJuxValueArray* head_lines, const char* state1, const char* state2,
                        const char* state3, const char* state4, const char* state5,
                        const char* focus_id, const char* class_name,
                        const CJuxValueArray* resources) override {
    // Recorded while the document is still open, so the leaving call is the last one inside it.
    HRESULT hr = Call("LeaveDocument", body_switch, uri_base, head_lines, state1, state2, state3,
                      state4, state5, focus_id, class_name, resources);
    if (FAILED(hr)) return hr;
    // A fifth state text displaces the third and fourth: with state5 set, the root gets states 1,
    // 2 and 5; without it, states 1 to 4.
    const bool fifth = state5 != nullptr && *state5 != '\0';
    // The answer is now that of closing and serialising, so a success code from the knobs does not
    // reach the caller.
    return CloseDocument(
        {state1, state2, fifth ? nullptr : state3, fifth ? nullptr : state4, state5});
  }
  HRESULT WriteDocError(const char* first, const char* second, std::int32_t number) override {
    return Call("WriteDocError", first, second, number);
  }
  HRESULT WriteBreadCrumb(const CJuxValueArray* entries) override {
    return Call("WriteBreadCrumb", entries);
  }
  HRESULT WritePageHeader(const CJuxValue* first, const CJuxValue* second, const CJuxValue* third,
                          const char* first_text, const char* second_text, const char* third_text,
                          const char* fourth_text, std::int32_t n1, std::int32_t n2,
                          std::int32_t n3, std::int32_t n4, std::int32_t n5, std::int32_t n6,
                          std::int32_t n7) override {
    return Call("WritePageHeader", first, second, third, first_text, second_text, third_text,
                fourth_text, n1, n2, n3, n4, n5, n6, n7);
  }
  HRESULT SetAltText(std::int32_t first, std::int32_t second, std::int32_t third,
                     const char* text) override {
    return Call("SetAltText", first, second, third, text);
  }
  HRESULT BeginPageData() override { return Call("BeginPageData"); }
  HRESULT BeginCaptionData(const char* caption) override {
    return Call("BeginCaptionData", caption);
  }
  HRESULT WriteCaptionData(const char* first, const char* second) override {
    return Call("WriteCaptionData", first, second);
  }
  HRESULT EndElementEmpty(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Call("EndElementEmpty");
  }
  HRESULT WriteObjectInfo(const CJuxValue* object, const CJuxValueArray* values,
                          const CJuxValue* value, const char* text, std::int64_t number) override {
    return Call("WriteObjectInfo", object, values, value, text, number);
  }
  HRESULT EndElement(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Call("EndElement");
  }
  HRESULT WriteHelpInformation(const char* first, const char* second, const char* third,
                               const char* fourth) override {
    return Call("WriteHelpInformation", first, second, third, fourth);
  }
  HRESULT WriteDocInformation(const char* first, const char* second, const char* third) override {
    return Call("WriteDocInformation", first, second, third);
  }
  HRESULT WriteControlEvent(const char* event, const char* first, const char* source,
                            const char* second, const char* target) override {
    return Call("WriteControlEvent", event, first, source, second, target);
  }
  HRESULT ControlContainerEnter(const char* first, const char* second, const CJuxValueArray* a,
                                const CJuxValueArray* b, const CJuxValueArray* c) override {
    // Opened before the call for the same reason as in EnterDocument, with another root element.
    OpenDocument(Page::Element::kControlContainer);
    return Call("ControlContainerEnter", first, second, a, b, c);
  }
  HRESULT ControlContainerLeave(std::int32_t save, std::int32_t abort, std::int32_t overlay,
                                const CJuxValueArray* names, std::int32_t sound) override {
    HRESULT hr = Call("ControlContainerLeave", save, abort, overlay, names, sound);
    // After a failure the document stays open and nothing is serialised.
    if (FAILED(hr)) return hr;
    // Owns the characters whose pointers go to CloseDocument below. Strings left empty are skipped
    // there, so without `save` the root gets no state texts.
    std::array<std::string, 5> states;
    // The site is asked for its state only when the texts will be written; outside writing mode a
    // missing service does not matter.
    if (save != 0 && Writing()) {
      hr = FixState(abort != 0, states);
      if (FAILED(hr)) return hr;
    }
    return CloseDocument({states[0].c_str(), states[1].c_str(), states[2].c_str(),
                          states[3].c_str(), states[4].c_str()});
  }

  // ---- IListViewWriter

  HRESULT BeginList(std::int32_t first, std::int32_t second, std::int32_t third,
                    const char* first_text, const char* second_text, std::int32_t fourth,
                    std::int32_t fifth, std::int32_t sixth, std::int32_t seventh,
                    std::int32_t eighth, std::int32_t ninth, std::int32_t tenth,
                    std::int32_t eleventh) override {
    return Call("BeginList", first, second, third, first_text, second_text, fourth, fifth, sixth,
                seventh, eighth, ninth, tenth, eleventh);
  }
  HRESULT EndList(std::int32_t number, std::uint64_t word, const char* text) override {
    return Call("EndList", number, word, text);
  }
  HRESULT WriteSelectTool(std::int32_t number, std::int32_t simple_allowed) override {
    return Call("WriteSelectTool", number, simple_allowed);
  }
  HRESULT EndSelectTool() override { return Call("EndSelectTool"); }
  HRESULT WriteNavigation(std::int32_t first, std::int32_t second, std::int32_t third,
                          std::int32_t fourth, std::uint8_t first_flag,
                          std::uint8_t second_flag) override {
    // The two flags are bytes and appear in the record as numbers.
    return Call("WriteNavigation", first, second, third, fourth, first_flag, second_flag);
  }
  HRESULT BeginOverview() override { return Call("BeginOverview"); }
  HRESULT EndOverview() override { return Call("EndOverview"); }
  HRESULT WriteOverviewEntry(const CJuxValue* object, const char* text,
                             std::int32_t number) override {
    return Call("WriteOverviewEntry", object, text, number);
  }
  HRESULT WriteListIdent(const char* first, const char* second) override {
    return Call("WriteListIdent", first, second);
  }
  HRESULT BeginListHead() override { return Call("BeginListHead"); }
  HRESULT EndListHead() override { return Call("EndListHead"); }
  HRESULT WriteColumnEntry(std::int32_t first, std::int32_t second, const char* first_text,
                           const char* second_text, std::int32_t third) override {
    return Call("WriteColumnEntry", first, second, first_text, second_text, third);
  }
  HRESULT WriteHeadEntry(std::int32_t column, std::int32_t selection_column,
                         const CJuxValue* attribute, std::int32_t complex,
                         std::int32_t multiple_path, std::int32_t changeable, const char* head_text,
                         std::int32_t mandatory, std::int32_t sort_direction,
                         const char* reference_path, const char* name_path,
                         std::int32_t sort_position, std::int32_t group_mode,
                         std::int32_t sort_count, std::int32_t head_flag,
                         std::int32_t arrangeable_columns) override {
    return Call("WriteHeadEntry", column, selection_column, attribute, complex, multiple_path,
                changeable, head_text, mandatory, sort_direction, reference_path, name_path,
                sort_position, group_mode, sort_count, head_flag, arrangeable_columns);
  }
  HRESULT EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Call("EndHeadEntry");
  }
  HRESULT BeginGroupHead(const char* title, const char* text, std::int32_t level,
                         std::int32_t count) override {
    return Call("BeginGroupHead", title, text, level, count);
  }
  HRESULT EndGroupHead(const char* key) override { return Call("EndGroupHead", key); }
  HRESULT BeginListBody() override { return Call("BeginListBody"); }
  HRESULT EndListBody() override { return Call("EndListBody"); }
  HRESULT BeginListData(std::int32_t row, const CJuxValue* object, const char* key,
                        const char* icon, std::int32_t card, const CJuxValue* entry,
                        const CJuxValue* owner) override {
    return Call("BeginListData", row, object, key, icon, card, entry, owner);
  }
  HRESULT EndListData() override { return Call("EndListData"); }
  HRESULT BeginDataLeader(std::uint64_t word, std::int32_t first, std::int32_t second) override {
    return Call("BeginDataLeader", word, first, second);
  }
  HRESULT EndDataLeader() override { return Call("EndDataLeader"); }
  HRESULT BeginDataEntry(std::int32_t first, const char* state, std::int32_t second) override {
    return Call("BeginDataEntry", first, state, second);
  }
  HRESULT EndDataEntry(const char* text) override { return Call("EndDataEntry", text); }
  HRESULT BeginAggregation(const char* first_text, const char* second_text, const char* column,
                           std::int32_t first) override {
    return Call("BeginAggregation", first_text, second_text, column, first);
  }
  HRESULT EndAggregation(const char* text, std::uint8_t last) override {
    return Call("EndAggregation", text, last);
  }
  HRESULT BeginStreamingCriteria() override { return Call("BeginStreamingCriteria"); }
  HRESULT EndStreamingCriteria() override { return Call("EndStreamingCriteria"); }
  HRESULT BeginSortColumn(const char* first, const char* second) override {
    return Call("BeginSortColumn", first, second);
  }
  HRESULT EndSortColumn() override { return Call("EndSortColumn"); }
  HRESULT BeginGroupColumn(const char* first, const char* second) override {
    return Call("BeginGroupColumn", first, second);
  }
  HRESULT EndGroupColumn() override { return Call("EndGroupColumn"); }
  HRESULT BeginFilterColumn(const char* first, const char* second) override {
    return Call("BeginFilterColumn", first, second);
  }
  HRESULT EndFilterColumn() override { return Call("EndFilterColumn"); }

  // ---- IFlatViewWriter; ListLeave also serves IListWriter

  HRESULT ListEnter(std::int32_t first, std::int32_t second, std::int32_t third) override {
    return Call("ListEnter", first, second, third);
  }
  // One body overrides the method of both interfaces, so the record does not tell which of them
  // was used.
  HRESULT ListLeave() override { return Call("ListLeave"); }
  HRESULT ViewEnter(std::int32_t first, std::int32_t second, std::int32_t third,
                    std::int32_t fourth, const CJuxValueArray* values) override {
    return Call("ViewEnter", first, second, third, fourth, values);
  }
  HRESULT ViewLeave(std::uint8_t flag) override { return Call("ViewLeave", flag); }
  HRESULT BeginGridRow() override { return Call("BeginGridRow"); }
  HRESULT EndGridRow(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Call("EndGridRow");
  }
  HRESULT BeginGridEntry(const char* control_id, std::int32_t column_span, std::int32_t row_span,
                         std::int32_t entry_kind, std::int32_t view_kind, const char* first,
                         const char* second, const char* third, const char* fourth) override {
    return Call("BeginGridEntry", control_id, column_span, row_span, entry_kind, view_kind, first,
                second, third, fourth);
  }
  HRESULT EndGridEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Call("EndGridEntry");
  }
  HRESULT WriteViewEntryHead(const char* name, std::int32_t flag, std::int32_t mode) override {
    return Call("WriteViewEntryHead", name, flag, mode);
  }
  HRESULT WriteViewEntryData(std::int32_t first, std::int32_t second, const char* entry,
                             const char* text, std::int32_t flag, const char* last) override {
    return Call("WriteViewEntryData", first, second, entry, text, flag, last);
  }
  HRESULT EndViewEntry(std::uint64_t, std::uint64_t, std::uint64_t) override {
    return Call("EndViewEntry");
  }
  HRESULT WriteFloatEntry(std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t n4,
                          const char* t1, const char* t2, const char* t3, const char* t4,
                          const char* t5, std::int32_t n5, const CJuxValueArray* values) override {
    return Call("WriteFloatEntry", n1, n2, n3, n4, t1, t2, t3, t4, t5, n5, values);
  }
  HRESULT WriteFlatInfo(const char* t1, const char* t2, const char* t3, const char* t4,
                        std::int32_t n1, const char* t5, std::int32_t n2) override {
    return Call("WriteFlatInfo", t1, t2, t3, t4, n1, t5, n2);
  }
  HRESULT WriteFlatHelp(const char* first, const char* second) override {
    return Call("WriteFlatHelp", first, second);
  }
  // Recorded just like the document writer's EndElement, whose three words are left out: both
  // appear as "EndElement" without arguments.
  HRESULT EndElement() override { return Call("EndElement"); }
  HRESULT BeginValue(const char* first, const char* second) override {
    return Call("BeginValue", first, second);
  }
  HRESULT EndValue(const char* text, std::uint8_t flag) override {
    return Call("EndValue", text, flag);
  }
  HRESULT BeginViewSection(const char* text) override { return Call("BeginViewSection", text); }
  HRESULT EndViewSection() override { return Call("EndViewSection"); }

  // ---- IListWriter

  HRESULT ListEnter() override { return Call("ListEnter"); }
  HRESULT ValueEnter() override { return Call("ValueEnter"); }
  HRESULT ValueLeave() override { return Call("ValueLeave"); }

  // ---- The other writers

  HRESULT BeginInplace() override { return Call("BeginInplace"); }
  HRESULT EndInplace(const char* text, const CJuxValueArray* objects, std::uint8_t first_flag,
                     std::uint8_t second_flag) override {
    return Call("EndInplace", text, objects, first_flag, second_flag);
  }
  // The whole menu is written out as one argument, entries and nested lists included.
  HRESULT WriteInplaceMenu(const JuxLib::CJuxDictionary* menu) override {
    return Call("WriteInplaceMenu", menu);
  }
  HRESULT WritePortal(const char* text) override { return Call("WritePortal", text); }
  HRESULT EndPortal(const CJuxValue* value, std::uint64_t word, const char* first,
                    const char* second) override {
    return Call("EndPortal", value, word, first, second);
  }
  HRESULT WriteTasks(const CJuxValue* first, const CJuxValue* second, std::uint8_t first_flag,
                     std::uint8_t second_flag, const CJuxValue* third,
                     const CJuxValueArray* values) override {
    return Call("WriteTasks", first, second, first_flag, second_flag, third, values);
  }
  HRESULT WriteStack(const CJuxValue* object) override { return Call("WriteStack", object); }

 private:
  // `operation` is a literal, so that its characters end with a zero.
  template <class... Args>
  HRESULT Call(std::string_view operation, const Args&... args) {
    // The number of arguments is fixed at compile time and matches what SetTexts writes. The
    // lambda may hold references because Record runs it before it returns.
    return Record(operation, sizeof...(args),
                  [&](std::span<std::string> texts) { SetTexts(texts, args...); });
  }

  // The comparers record their values (and the mode) as other calls do and
  // order the values by the texts recorded.
  template <class... Mode>
  std::int32_t Compare(std::string_view operation, const CJuxValue& first, const CJuxValue& second,
                       const Mode&... mode) {
    // Set by the lambda, which Record runs exactly once, recorded or not.
    int order = 0;
    // The result is dropped: a comparer has no HRESULT to answer with, so a "fail" rule shows in
    // the record but does not change the order.
    Record(operation, 2 + sizeof...(mode), [&](std::span<std::string> texts) {
      // Passed by address to reach the overload for value pointers.
      SetTexts(texts, &first, &second, mode...);
      // Compared inside the lambda because the texts belong to the record's slot and may be
      // overwritten once the lock is free. The order is that of characters, not numbers: the text
      // "10" comes before "9".
      order = texts[0].compare(texts[1]);
    });
    // string::compare promises only a sign, so the answer is brought to -1, 0 or 1.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }

  // Appends the call of `count` arguments, whose texts `format` writes, to
  // the record (unless unrecorded) and, in writing mode, to the open
  // document; the result the knobs give it.
  template <class Format>
  HRESULT Record(std::string_view operation, std::size_t count, Format&& format) {
    // One set serves the whole call, so a SetKnobs in between cannot mix old failures with a new
    // writing mode.
    const Knobs& knobs = recording_.GetKnobs();
    HRESULT result = S_OK;
    for (const Knobs::Failure& failure : knobs.failures) {
      // No break: the last matching rule decides. The operation must match in full; "*" stands for
      // controls only.
      if (failure.operation == operation && Matches(failure.prog_id, prog_id_)) {
        result = failure.result;
      }
    }
    auto write = [&](std::span<std::string> texts) {
      // The texts must be written first, as WriteCall copies them into the document. For a
      // recorded call both steps run under the record's lock, so the site's element stack must not
      // lead back into a recorded call.
      format(texts);
      if (knobs.write) WriteCall(operation, texts);
    };
    if (knobs.unrecorded) {
      // Uses the control's own strings and takes no lock. The vector only grows, so it can be
      // longer than `count`; the span passes on just the first `count`.
      if (texts_.size() < count) texts_.resize(count);
      write({texts_.data(), count});
    } else {
      // The record keeps the two pointers without their lengths, which is why both texts have to
      // end with a zero.
      recording_.Append(prog_id_.data(), serial_, operation.data(), count, result, write);
    }
    return result;
  }

  // Uses the interface id as the service id too. The result of QueryService is not looked at;
  // callers test the returned pointer, which is also null without a provider.
  template <class I>
  ComPtr<I> Service() const {
    ComPtr<I> service;
    if (provider_) provider_->QueryService(I::kIid, I::kIid, service.PutVoid());
    return service;
  }

  bool Writing() const { return recording_.GetKnobs().write; }

  // The call as a Call element inside the open document; nothing outside one.
  void WriteCall(std::string_view operation, std::span<const std::string> arguments) const {
    // Null without a site or when the site offers no element stack; the call is then not written.
    IElementStackService* stack = stack_.Get();
    ElementNode* open = nullptr;
    // The element itself is not needed; the question is whether one is open to hold the call.
    if (!stack || FAILED(stack->GetCurrentElement(&open))) return;
    // Must succeed before going on: without a Call element the attributes would land on the
    // enclosing element and the last pop would close it.
    if (FAILED(stack->PushElement(&RecordingSchema::kInfo, RecordingSchema::kCall, nullptr, true)))
      return;
    // Writing is best effort: a failed step is dropped and does not change the result the method
    // answers.
    DropResult("recording the control",
               stack->SetAttribute(RecordingSchema::kControl,
                                   ElementValue::Text(prog_id_.data(), prog_id_.size())));
    DropResult("recording the operation",
               stack->SetAttribute(RecordingSchema::kOp,
                                   ElementValue::Text(operation.data(), operation.size())));
    for (const std::string& argument : arguments) {
      const ElementValue text = ElementValue::Text(argument.c_str(), argument.size());
      if (SUCCEEDED(
              stack->PushElement(&RecordingSchema::kInfo, RecordingSchema::kArg, &text, true))) {
        // Popped only after a successful push; otherwise this would close the Call element and the
        // remaining arguments would land outside it.
        DropResult("closing a recorded argument", stack->PopElement(nullptr, true));
      }
    }
    DropResult("closing the recorded call", stack->PopElement(nullptr, true));
  }

  // A new tree whose root is `element` of the page schema.
  void OpenDocument(std::uint8_t element) {
    IElementStackService* stack = stack_.Get();
    if (!Writing() || !stack) return;
    DropResult("clearing the recorded document", stack->Clear());
    DropResult("opening the recorded document",
               stack->PushElement(&PageSchema(), element, nullptr, true));
  }

  // The state texts from the site's FixState; only two with `abort`.
  HRESULT FixState(bool abort, std::array<std::string, 5>& states) {
    ComPtr<ICustomizeService> customize = Service<ICustomizeService>();
    if (!customize) return E_NOINTERFACE;
    // The service fills four texts, so the fifth state is always left empty here.
    std::array<WytGuiBase::AnsiStr, 4> texts;
    HRESULT hr = customize->FixState(&texts[0], &texts[1], &texts[2], &texts[3], abort);
    if (FAILED(hr)) return hr;
    // With `abort` the last two are not copied: i runs over 0 and 1, and states[2] to states[4]
    // stay empty.
    for (std::size_t i = 0; i < (abort ? 2u : texts.size()); ++i) {
      states[i] = texts[i].GetChars();
    }
    return S_OK;
  }

  // Closes what is open down to the root, puts the state texts on it,
  // closes it and serialises the tree into the site's string buffer; a null
  // or empty state text is left out. S_OK outside writing mode or without a
  // document open.
  HRESULT CloseDocument(const std::array<const char*, 5>& states) {
    if (!Writing()) return S_OK;
    IElementStackService* stack = stack_.Get();
    ComPtr<IStrBufferService> buffer = Service<IStrBufferService>();
    if (!stack || !buffer) return S_OK;
    ElementNode* open = nullptr;
    // Pops until the current element has no parent, which is the root. With nothing open the loop
    // ends at once and `open` stays null.
    while (SUCCEEDED(stack->GetCurrentElement(&open)) && open->GetParent() != nullptr) {
      DropResult("closing down to the root", stack->PopElement(nullptr, true));
    }
    // A root of another schema was not opened by OpenDocument; it is left open and nothing is
    // serialised.
    if (open == nullptr || !open->GetSchema().IsSameSchema(PageSchema())) return S_OK;
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (states[i] == nullptr || *states[i] == '\0') continue;
      // Relies on the five state attributes having consecutive numbers: i = 0 gives kState1 and i
      // = 4 the fourth one after it. Skipped texts do not shift the others.
      DropResult("recording a state text",
                 stack->SetAttribute(static_cast<std::uint8_t>(Page::Attribute::kState1 + i),
                                     ElementValue::Text(states[i])));
    }
    // The root is closed before output is generated. Unlike the steps above, a failure here is
    // returned.
    if (HRESULT hr = stack->PopElement(nullptr, true); FAILED(hr)) return hr;
    const bool xml = recording_.GetKnobs().xml;
    return stack->GenerateOutput(xml ? ElementStack::kOutputXml : ElementStack::kOutputJson,
                                 buffer.Get());
  }

  static const CmGen::SchemaInfo& PageSchema() {
    // Static, because the element stack is given the schema's address and the reference must
    // outlast the call.
    static const Page kPage;
    return kPage.GetSchema();
  }

  // Declared first on purpose: members are initialised in this order, and the constructor takes
  // serial_ from it.
  Recording& recording_ = Recording::Get();
  // One of kRecordingClasses, so that its characters end with a zero.
  const std::string_view prog_id_;
  // Tells apart several controls of the same class in the record.
  const std::uint32_t serial_;
  // Held until a later SetSite succeeds or the control goes away.
  ComPtr<IUnknown> site_;
  ComPtr<IServiceProvider> provider_;
  // The site's element stack, asked once: every call of a writing control
  // writes on it, and the documents open and close on it.
  ComPtr<IElementStackService> stack_;
  // The argument texts of an unrecorded call, kept for the next one.
  std::vector<std::string> texts_;
};

// One function per class: the index is a template argument, as the creating function gets no
// parameter that names the class.
template <std::size_t kIndex>
HRESULT CreateRecordingControl(IUnknown* outer, REFIID iid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // These controls cannot be part of an outer object.
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  ComPtr<ComObject<CRecordingControl>> object =
      ComObject<CRecordingControl>::Create(kRecordingClasses[kIndex].prog_id);
  if (!object) return E_OUTOFMEMORY;
  // Passes through the refusals, so "refuse * IControl" makes creating a control as IControl fail
  // with E_NOINTERFACE. The local pointer lets go on return, so the caller's reference is what
  // keeps the object alive.
  return object->QueryInterface(iid, ppv);
}

// Expands to one entry per index, each with its own creating function. A class added to
// kRecordingClasses is served without a change here.
template <std::size_t... kIndex>
constexpr auto MakeClassTable(std::index_sequence<kIndex...>) {
  return std::array<ComClassEntry, sizeof...(kIndex)>{
      ComClassEntry{kRecordingClasses[kIndex].clsid, kRecordingClasses[kIndex].prog_id,
                    kRecordingClasses[kIndex].versioned_prog_id, "Recording control for tests",
                    &CreateRecordingControl<kIndex>}...};
}

// The index sequence runs from 0 to the number of recording classes less one, so table and classes
// stay in step.
constexpr auto kClasses = MakeClassTable(std::make_index_sequence<std::size(kRecordingClasses)>());

}  // namespace

OVT_COM_SERVER(kClasses);

extern "C" {
// Holds the record's lock during the visit; the visitor must not call the other two functions or a
// recorded method.
OVT_EXPORT void OvtRecordingVisit(RecordedCallVisitor visit, void* context) {
  Recording::Get().Visit(visit, context);
}
// Leaves the knobs and the serials as they are.
OVT_EXPORT void OvtRecordingClear() { Recording::Get().Clear(); }
// Null or an empty text brings back the default set, not the one from the environment.
OVT_EXPORT void OvtRecordingSetKnobs(const char* knobs) { Recording::Get().SetKnobs(knobs); }
}
