// Heap blocks of the whole program: the five plain wrappers that every caller
// uses (they pass NULL back), and the guarded layer of the tool library that
// never returns a failed allocation: when memory runs out it says "Speicher
// nicht aussreichend!" and ends the process.
//
//   Mem_Alloc/Calloc/Realloc/Free/Strdup   plain wrappers (file, line, tag)
//   Mem_Fail_Allocations                    tests: every allocation fails
//   Mem_Fail_Allocation                     tests: the n-th allocation fails
//   Tool_Realloc, Tool_Alloc_Cleared        guarded, counted, padded blocks
//   Tool_Alloc_Matrix                        rows x cols doubles in one block
//   Tool_Set_Doubles, Tool_Strdup, Tool_Free
//   Tool_Set_Alloc_Pad, Tool_Block_Count, Tool_Reset_Block_Count
//   Check_Alloc, Abort_No_Memory, Abort_Session_No_Memory
#pragma once

#include <cstddef>

// The process status with which the out-of-memory stops end the process.
inline constexpr int kExitNoMemory = 3;

// Plain wrappers: the caller's source file, line and tag come first and are
// not used; the result is the standard allocator's, NULL on failure.
void* Mem_Alloc(const char* file, int line, const char* tag, size_t size);
void* Mem_Calloc(const char* file, int line, const char* tag, size_t count, size_t size);
void* Mem_Realloc(const char* file, int line, const char* tag, void* block, size_t size);
void Mem_Free(const char* file, int line, const char* tag, void* block);
char* Mem_Strdup(const char* file, int line, const char* tag, const char* text);
// Tests only: while on, the five wrappers fail every allocation (NULL), as
// when memory is exhausted; Reset_All_State switches it off.
void Mem_Fail_Allocations(int on);
// Tests only: the n-th allocation of the five wrappers from now on fails
// once (n > 0); 0 switches it off. Reset_All_State switches it off.
void Mem_Fail_Allocation(int n);

// Resizes block (NULL allocates) to length plus the pad; clear != 0 zeroes the
// whole block. A total of 0 gives NULL and leaves block alone. A NULL block
// raises the block counter. Never returns after a failed allocation.
void* Tool_Realloc(void* block, long length, int clear);
// A new zero-filled block of length plus the pad, counted; NULL for total 0.
void* Tool_Alloc_Cleared(long length);
// One block with rows row pointers followed by rows x cols doubles, the row
// pointers set; rows or cols 0 gives NULL and leaves block alone.
double** Tool_Alloc_Matrix(double** block, long rows, long cols);
// Resizes *array to count doubles plus the pad and copies values into it;
// returns the new array (also stored in *array). Total 0 stores NULL.
double* Tool_Set_Doubles(long count, double** array, const double* values);
// A counted copy of text; NULL passed on.
char* Tool_Strdup(const char* text);
// Frees *block when not NULL, lowers the counter and sets *block to NULL.
template <typename T>
void Tool_Free(T** block);
void Tool_Free_Block(void** block);

// Sets the pad added to every guarded allocation (negative becomes 0).
int Tool_Set_Alloc_Pad(int pad);
// Live blocks handed out by the guarded layer (diagnostic only).
int Tool_Block_Count();
void Tool_Reset_Block_Count();

// Returns pointer; NULL ends the process through Abort_No_Memory.
void* Check_Alloc(void* pointer);
template <typename T>
T* Check_Alloc(T* pointer) {
  return static_cast<T*>(Check_Alloc(static_cast<void*>(pointer)));
}
// Says "Speicher nicht aussreichend!" on the current message channel and ends
// the process with kExitNoMemory.
[[noreturn]] void Abort_No_Memory();
// Shows the three-line box saying that the session must end (and returns).
void Show_Session_No_Memory_Box();
// Shows that box, then ends the process with kExitNoMemory.
[[noreturn]] void Abort_Session_No_Memory();

template <typename T>
void Tool_Free(T** block) {
  void* p = static_cast<void*>(*block);
  Tool_Free_Block(&p);
  *block = static_cast<T*>(p);
}
