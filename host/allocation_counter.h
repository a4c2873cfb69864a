// Counts the heap allocations of the whole program, for checking that an export makes
// none: take the count before and after the call. Linking this library replaces operator
// new in all its forms and, with glibc, malloc, calloc, realloc and the aligned forms.
#pragma once

namespace subhost {

// Allocations made so far by the program.
long allocationCount();
// False where the allocator belongs to someone else (sanitizer builds): the count stays 0.
bool allocationsCounted();

}  // namespace subhost
