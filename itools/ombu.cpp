/*
 * Hands out the program's heap blocks in two layers. The plain wrappers forward to the C
 * allocator, after asking the test switches in g_ombu whether this call has to fail. Tool_Realloc
 * and Tool_Alloc_Cleared call those wrappers, add the pad and keep the block counter, and a failed
 * allocation there ends in Abort_No_Memory. The matrix and double-array helpers build on
 * Tool_Realloc and so share its pad, its counter and its stop.
 */
#include "itools/ombu.h"

#include <cstdlib>
#include <cstring>

#include "itools/message.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kOmbuFile = "itools/ombu";

struct OmbuState {
  int block_count = 0;
  int pad = 0;
  bool fail = false;  // tests: every allocation fails
  int fail_nach = 0;  // tests: allocations left before the one that fails
  void Reset() { *this = OmbuState{}; }
} g_ombu;

const int kOmbuRegistered = Register_State_Reset([] { g_ombu.Reset(); });

// Whether the wrapper's allocation fails now (tests).
bool Ombu_Fehlschlag() {
  if (g_ombu.fail) return true;
  // With fail_nach at 3, two calls count down to 1 and succeed and the third reaches 0 and fails;
  // at 0 the first test stops further counting, so the failure comes once.
  if (g_ombu.fail_nach > 0 && --g_ombu.fail_nach == 0) return true;
  return false;
}

// A length of 8 with a pad of 16 gives 24; a negative sum becomes 0, which callers take as no
// block.
size_t Padded(long length) {
  long total = length + g_ombu.pad;
  return total > 0 ? static_cast<size_t>(total) : 0;
}

}  // namespace

void* Mem_Alloc(const char*, int, const char*, size_t size) {
  return Ombu_Fehlschlag() ? nullptr : std::malloc(size);
}

void* Mem_Calloc(const char*, int, const char*, size_t count, size_t size) {
  return Ombu_Fehlschlag() ? nullptr : std::calloc(count, size);
}

void* Mem_Realloc(const char*, int, const char*, void* block, size_t size) {
  return Ombu_Fehlschlag() ? nullptr : std::realloc(block, size);
}

void Mem_Free(const char*, int, const char*, void* block) { std::free(block); }

char* Mem_Strdup(const char*, int, const char*, const char* text) {
  // NULL text is sorted out first, so it uses up no step of the failure countdown.
  return text && !Ombu_Fehlschlag() ? strdup(text) : nullptr;
}

void Mem_Fail_Allocations(int on) {
  (void)kOmbuRegistered;
  g_ombu.fail = on != 0;
}

void Mem_Fail_Allocation(int n) {
  (void)kOmbuRegistered;
  g_ombu.fail_nach = n > 0 ? n : 0;
}

void* Tool_Realloc(void* block, long length, int clear) {
  (void)kOmbuRegistered;
  if (!block) ++g_ombu.block_count;
  size_t total = Padded(length);
  if (total == 0) return nullptr;
  void* p = Mem_Realloc(kOmbuFile, 71, "null", block, total);
  if (!p) Abort_No_Memory();
  // Old contents go too: growing 4 bytes to 10 with clear set zeroes all 10.
  if (clear) std::memset(p, 0, total);
  return p;
}

void* Tool_Alloc_Cleared(long length) {
  size_t total = Padded(length);
  if (total == 0) return nullptr;
  void* p = Mem_Calloc(kOmbuFile, 71, "null", 1, total);
  if (!p) Abort_No_Memory();
  ++g_ombu.block_count;
  return p;
}

double** Tool_Alloc_Matrix(double** block, long rows, long cols) {
  if (rows <= 0 || cols <= 0) return nullptr;
  size_t head = static_cast<size_t>(rows) * sizeof(double*);
  size_t body = static_cast<size_t>(rows) * static_cast<size_t>(cols) * sizeof(double);
  void* p = Tool_Realloc(block, static_cast<long>(head + body), 0);
  auto** rowp = static_cast<double**>(p);
  auto* first = reinterpret_cast<double*>(static_cast<char*>(p) + head);
  // For 3 x 2 the rows start at doubles 0, 2 and 4. Resizing sets the row pointers anew but does
  // not move old values to their new cells.
  for (long r = 0; r < rows; ++r) rowp[r] = first + r * cols;
  return rowp;
}

double* Tool_Set_Doubles(long count, double** array, const double* values) {
  if (Padded(count > 0 ? count * static_cast<long>(sizeof(double)) : 0) == 0) {
    *array = nullptr;
    return nullptr;
  }
  // The block may move here, so values must not point into the old array.
  auto* p = static_cast<double*>(Tool_Realloc(*array, count * static_cast<long>(sizeof(double)), 0));
  if (count > 0 && values) std::memcpy(p, values, static_cast<size_t>(count) * sizeof(double));
  *array = p;
  return p;
}

char* Tool_Strdup(const char* text) {
  if (!text) return nullptr;
  char* p = Mem_Strdup(kOmbuFile, 117, "null", text);
  if (p) ++g_ombu.block_count;
  return p;
}

void Tool_Free_Block(void** block) {
  if (!block || !*block) return;
  Mem_Free(kOmbuFile, 145, "null", *block);
  --g_ombu.block_count;
  *block = nullptr;
}

int Tool_Set_Alloc_Pad(int pad) {
  g_ombu.pad = pad < 0 ? 0 : pad;
  return g_ombu.pad;
}

int Tool_Block_Count() { return g_ombu.block_count; }

// Frees nothing; blocks still alive take the counter below 0 when they are freed later.
void Tool_Reset_Block_Count() { g_ombu.block_count = 0; }

void* Check_Alloc(void* pointer) {
  if (!pointer) Abort_No_Memory();
  return pointer;
}

void Abort_No_Memory() {
  Tool_Message("Speicher nicht aussreichend!");
  VUK_Exit(kExitNoMemory);
}

void Show_Session_No_Memory_Box() {
  Init_Message();
  Fill_Message("Die Aktion erfordert eine Speicherkapazität, die");
  Fill_Message("vom Rechner zur Zeit nicht zur Verfügung gestellt");
  Fill_Message("wird. Die Sitzung muß leider abgebrochen werden.");
  Draw_Message();
}

void Abort_Session_No_Memory() {
  Show_Session_No_Memory_Box();
  VUK_Exit(kExitNoMemory);
}
