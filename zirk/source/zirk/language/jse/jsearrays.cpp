// Element access and the list methods «.Count()», «.Append(x)»,
// «.Insert(i, x)» and «.Delete(i)» over the array forms of ScriptArray. The
// methods that change a list store the new one under the name the path began
// with; the receiver's own VARIANT stays as it was.

#include "h/juxvaluearray.h"
#include "language/jse/jseparser.h"
#include "language/jse/scriptarray.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

bool IsNullArray(const VARIANT& value) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return true;
  if (!(value.vt & VT_ARRAY)) return false;
  if (value.vt & VT_BYREF) return !value.pparray || !*value.pparray;
  return !value.parray;
}

// Copies every element of `from` into `to` from position `at` on.
HRESULT CopyItems(const ScriptArray& from, ScriptArray& to, std::uint32_t at) {
  for (std::uint32_t i = 0; i < from.Length(); ++i) {
    Variant element;
    HRESULT hr = from.GetItem(i, element.Get());
    if (SUCCEEDED(hr)) hr = to.SetItem(at + i, element.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT CopyItem(const VARIANT* item, ScriptArray& to, std::uint32_t at) {
  Variant element;
  HRESULT hr = element.CopyFrom(*item);
  return SUCCEEDED(hr) ? to.SetItem(at, element.Get()) : hr;
}

}  // namespace

bool JseParser::ToIndex(const VARIANT* index, VARTYPE type, VARIANT* out) {
  HRESULT hr = VariantChangeType(out, index, 0, type);
  return SUCCEEDED(hr) || ReportConversionError("arrayindex", index, hr);
}

bool JseParser::ViewArray(ScriptArray& view, VARIANT* value) {
  return SUCCEEDED(view.FromVariant(value)) || ReportConversionError("array", value, view.Status());
}

// A new zero-based array of `count` VARIANTs in `target`.
bool JseParser::CreateArray(ScriptArray& view, VARIANT* target, std::uint64_t count) {
  HRESULT hr = count > std::numeric_limits<std::uint32_t>::max()
                   ? E_OUTOFMEMORY
                   : view.FromVariant(target, VT_VARIANT, static_cast<std::uint32_t>(count));
  return SUCCEEDED(hr) || ReportUnaryOperationError("setarray", target, hr);
}

bool JseParser::ReadElement(VARIANT* target, const VARIANT* index) {
  Variant value = Variant::Take(target);
  ScriptArray view;
  Variant position;
  if (!ViewArray(view, value.Get()) || !ToIndex(index, VT_UI4, position.Get())) return false;
  const std::uint32_t n = position.Get()->ulVal;
  if (n >= view.Length()) {
    target->vt = VT_NULL;
    return true;
  }
  HRESULT hr = view.GetItem(n, target);
  return SUCCEEDED(hr) || ReportBinaryOperationError("[]", value.Get(), index, hr);
}

bool JseParser::ArrayCount(VARIANT* target, VARIANT* receiver) {
  ScriptArray view;
  if (!ViewArray(view, receiver)) return false;
  target->vt = VT_I4;
  target->lVal = static_cast<LONG>(view.Length());
  return true;
}

bool JseParser::ArrayAppend(VARIANT* target, VARIANT* receiver, VARIANT* item,
                            std::string_view receiver_name) {
  if (!NeedReceiverName(receiver_name, ".Append()")) return false;
  {
    ScriptArray head;
    ScriptArray tail;
    ScriptArray result;
    if (!ViewArray(head, receiver) || !ViewArray(tail, item) ||
        !CreateArray(result, target, std::uint64_t{head.Length()} + tail.Length())) {
      return false;
    }
    HRESULT hr = CopyItems(head, result, 0);
    if (FAILED(hr)) return ReportUnaryOperationError("copy head", receiver, hr);
    hr = CopyItems(tail, result, head.Length());
    if (FAILED(hr)) return ReportUnaryOperationError("copy tail", item, hr);
  }
  return StoreArray(receiver_name, target);
}

bool JseParser::ArrayInsert(VARIANT* target, VARIANT* receiver, const VARIANT* item,
                            const VARIANT* index, std::string_view receiver_name) {
  if (!NeedReceiverName(receiver_name, ".Insert()")) return false;
  Variant position;
  if (!ToIndex(index, VT_I4, position.Get())) return false;
  {
    ScriptArray view;
    ScriptArray result;
    if (!ViewArray(view, receiver) ||
        !CreateArray(result, target, std::uint64_t{view.Length()} + 1)) {
      return false;
    }
    const auto at = static_cast<std::uint32_t>(
        std::clamp<LONG>(position.Get()->lVal, 0, static_cast<LONG>(view.Length())));
    HRESULT hr = CopyItem(item, result, at);
    for (std::uint32_t i = 0; SUCCEEDED(hr) && i < view.Length(); ++i) {
      Variant element;
      hr = view.GetItem(i, element.Get());
      if (SUCCEEDED(hr)) hr = result.SetItem(i < at ? i : i + 1, element.Get());
    }
    if (FAILED(hr)) return ReportUnaryOperationError("copy array", receiver, hr);
  }
  return StoreArray(receiver_name, target);
}

bool JseParser::ArrayDelete(VARIANT* target, VARIANT* receiver, const VARIANT* index,
                            std::string_view receiver_name) {
  if (!NeedReceiverName(receiver_name, ".Delete()")) return false;
  Variant position;
  if (!ToIndex(index, VT_UI4, position.Get())) return false;
  const std::uint32_t n = position.Get()->ulVal;
  Variant copy;
  HRESULT hr = copy.CopyFrom(*receiver);
  if (FAILED(hr)) return ReportUnaryOperationError("copy", receiver, hr);
  if (IsNullArray(*copy)) {
    target->vt = VT_NULL;
    return true;
  }
  {
    ScriptArray view;
    if (!ViewArray(view, copy.Get())) return false;
    if (n >= view.Length()) {
      target->vt = VT_NULL;
      return true;
    }
    hr = view.GetItem(n, target);
    if (FAILED(hr)) return ReportBinaryOperationError("[]", receiver, index, hr);
    if (view.Length() == 1) {
      return Stored(SetParameterValue(receiver_name, JuxLib::CJuxValueArray()), receiver_name);
    }
    // The removed element travels to the end, then the array shrinks.
    for (std::uint32_t i = n; SUCCEEDED(hr) && i + 1 < view.Length(); ++i) hr = view.Swap(i, i + 1);
    if (SUCCEEDED(hr)) hr = view.RemoveLast();
    if (FAILED(hr)) return ReportBinaryOperationError(".Delete", receiver, index, hr);
  }
  return StoreArray(receiver_name, copy.Get());
}

bool JseParser::NeedReceiverName(std::string_view receiver_name, std::string_view method) {
  return !receiver_name.empty() ||
         ReportError(fmt::format("left side of {}", method), "expression too complex");
}

bool JseParser::StoreArray(std::string_view receiver_name, const VARIANT* array) {
  JuxLib::CJuxValue list;
  HRESULT hr = list.Init(*array, true);
  if (SUCCEEDED(hr)) hr = JuxLib::HasValue(list) ? S_OK : list.GetResult();
  if (FAILED(hr)) return ReportConversionError("array", array, hr);
  return Stored(SetParameterValue(receiver_name, list), receiver_name);
}
