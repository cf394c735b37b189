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

// Kernel objects (value tag 8).
struct JuxObjectEx {
  static void Link(JuxObjectImp* imp);
  static void Unlink(JuxObjectImp* imp);
};

// Aggregates (value tag 9).
struct JuxAggregateEx {
  static void Link(JuxAggregateImp* imp);
  static void Unlink(JuxAggregateImp* imp);
};

// Dictionaries (value tag 11).
struct JuxDictionaryEx {
  static void Link(JuxDictionaryImp* imp);
  static void Unlink(JuxDictionaryImp* imp);
};

// Contents (value tag 6).
struct JuxContentEx {
  static void Link(JuxContentImp* imp);
  static void Unlink(JuxContentImp* imp);
};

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
