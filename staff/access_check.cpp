/*
 * Answers access questions through one replaceable function, where true means refused; RefuseAll
 * stands in until a check is set or when null is passed.
 */
#include "staff/access_check.h"

namespace {

bool RefuseAll(int) { return true; }
bool (*Check)(int) = RefuseAll;

}  // namespace

void SetAccessCheck(bool (*check)(int right)) { Check = check ? check : RefuseAll; }

bool AccessRefused(int right) { return Check(right); }
