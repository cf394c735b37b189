#include "viewtree/explanations/explanationset.h"

// The texts are counted: a copy shares each one.
ExplanationEntry::ExplanationEntry(const ExplanationEntry& source) = default;

ExplanationEntry& ExplanationEntry::operator=(const ExplanationEntry& source) = default;
