// Reference counts of the kernel's own objects. Value words and kernel
// handles hold counted pointers to the kernel's implementation records; they
// add and drop their references only through these functions, so that the
// records stay opaque to every library outside the kernel. Counts change
// atomically: handles to one record may be copied and released on several
// threads at once. Null is ignored.
#pragma once

namespace JuxLib {

struct JuxObjectImp;
struct JuxAggregateImp;
struct JuxDictionaryImp;
struct JuxContentImp;
struct JuxExpressionImp;
struct JuxMethodImp;

// The records that value words hold: the kernel defines Link and Unlink
// once for all of them (the last Unlink deletes the record) and instantiates
// them per record.
template <class Imp>
struct JuxRecordEx {
  static void Link(Imp* imp);
  static void Unlink(Imp* imp);
};

using JuxObjectEx = JuxRecordEx<JuxObjectImp>;          // value tag 8
using JuxAggregateEx = JuxRecordEx<JuxAggregateImp>;    // value tag 9
using JuxDictionaryEx = JuxRecordEx<JuxDictionaryImp>;  // value tag 11
using JuxContentEx = JuxRecordEx<JuxContentImp>;        // value tag 6

// Parsed expressions, held by CJuxExpression.
struct JuxExpressionEx {
  static void Link(JuxExpressionImp* imp);
  static void Unlink(JuxExpressionImp* imp);
};

// Method implementations, held by CJuxMethod.
struct JuxMethodEx {
  static void Link(JuxMethodImp* imp);
  static void Unlink(JuxMethodImp* imp);
};

}  // namespace JuxLib
