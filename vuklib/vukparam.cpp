/*
 * Manages the two building blocks of a parameter record: a header with type, number, id, name and
 * optional text, and a block of counted ints, doubles and strings. Both own their memory and have
 * functions to initialise, free, write and read them as text. Initialising comes first, because
 * reading, setting and resizing free what the structure already holds. Everything that changes a
 * block's size goes through Resize_VUKParamBlock, which builds new arrays before giving up the
 * old. The single-value getters accept any index and return a neutral value where the block has
 * none.
 */
#include "vuklib/vukparam.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "vuklib/txb.h"

namespace {

constexpr const char* kVukparamFile = "vuklib/vukparam";
constexpr int kOpen = 0xAE;   // «
constexpr int kClose = 0xAF;  // »
constexpr const char* kEndOfComment = "#EOC";

// Strings come from Mem_Strdup and go back through Mem_Free, while the arrays of a block use
// malloc and free; the two must not be mixed. Null stays null and is no failure.
char* Vukparam_Copy_Text(const char* text) { return text ? Mem_Strdup(kVukparamFile, __LINE__, "null", text) : nullptr; }

// Resets the pointer as well, so freeing a slot twice does nothing the second time.
void Free_String(char** s) {
  if (*s) Mem_Free(kVukparamFile, __LINE__, "null", *s);
  *s = nullptr;
}

// Writes «text» with every « and » inside made '"', so the reader finds the
// end.
bool Write_Quoted_Safe(FILE* file, const char* text) {
  // Null is written like an empty text, so it reads back as an empty string and no longer as null.
  std::string s = text ? text : "";
  std::replace(s.begin(), s.end(), static_cast<char>(kClose), '"');
  std::replace(s.begin(), s.end(), static_cast<char>(kOpen), '"');
  return Vuk_Fprintf(file, "%c%s%c", kOpen, s.c_str(), kClose) >= 0;
}

// The shared empty string of out-of-range reads; never written or freed.
constexpr const char* kVukparamEmpty = "";

// Size a block needs to take n values at the destinations (0, 1, … without
// an index array; else the largest index plus 1).
int Vukparam_Needed(int n, const int* dst) {
  if (!dst) return n;
  int need = 0;
  // Negative destinations claim no space: {-1, 4} needs 5 entries.
  for (int i = 0; i < n; ++i) need = std::max(need, dst[i] + 1);
  return need;
}

// Skips blanks, tabs and line ends; after « reads up to » or the end of
// the file. Another character (consumed): the empty string. False only at
// the end of the file, where no string can stand.
bool Vukparam_Read_Quoted_Whole(FILE* file, std::string* s) {
  s->clear();
  const int first = Skip_Blanks(file);
  if (first == EOF) return false;
  if (first != kOpen) return true;
  // An int, because getc returns 0 to 255 or EOF. A signed char would turn 0xAF negative and never
  // match kClose.
  int c;
  while ((c = std::getc(file)) != EOF && c != kClose) s->push_back(static_cast<char>(c));
  return true;
}

// A new array of n entries holding the first min(n, old_n) of old and T{}
// behind them; NULL for n of 0. `ok` false when memory runs out.
template <typename T>
T* Resized_Copy(const T* old, int old_n, int n, bool* ok) {
  // Null is the normal result here, which is why failure is reported through ok instead.
  if (n == 0) return nullptr;
  auto* p = static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(n)));
  if (!p) {
    *ok = false;
    return nullptr;
  }
  // For strings this copies pointers only, so old and new array share the texts until the caller
  // drops one of them.
  for (int i = 0; i < n; ++i) p[i] = i < old_n ? old[i] : T{};
  return p;
}

}  // namespace

// --- Header -----------------------------------------------------------------

int Init_VUKParam(VUKParam* head) {
  // Overwrites without freeing, so it is meant for a fresh header; on one in use the name and text
  // would be lost.
  if (!head) return 0;
  *head = VUKParam{};
  return 1;
}

// Releases name and text but leaves type, number and id as they are. The header itself belongs to
// the caller.
void Free_VUKParam(VUKParam* head) {
  if (!head) return;
  Free_String(&head->name);
  head->text = Free_Text(head->text);
}

// Replaces the three numbers and the name but keeps the text. The old name is freed before the new
// one is copied, so name must not point to the header's own. If the copy fails, the numbers are
// already set.
int Set_VUKParam(int type, int number, int id, const char* name, VUKParam* head) {
  if (!head) return 0;
  head->type = type;
  head->number = number;
  head->id = id;
  Free_String(&head->name);
  if (!name) return 1;
  head->name = Vukparam_Copy_Text(name);
  return head->name ? 1 : 0;
}

int Set_VUKParam_Text(char* text, VUKParam* head) {
  if (!head) return 0;
  // The header takes over the pointer without copying it, and Free_VUKParam releases it later.
  // Passing the text it already holds must not free it.
  if (head->text != text) Free_Text(head->text);
  head->text = text;
  return 1;
}

int Write_VUKParam(FILE* file, const VUKParam* head) {
  if (!file || !head) return 0;
  // The 0x prefix is why Read_VUKParam reads the type with %i; %d would stop after the 0.
  bool ok = Vuk_Fprintf(file, "0x%x %d ", static_cast<unsigned>(head->type), head->number) >= 0;
  ok = ok && Write_Quoted_Safe(file, head->name);
  // An empty text is written as none: its block would read back as none.
  const bool text = head->text && *head->text;
  // The last number is the flag by which the reader knows that a text block follows.
  ok = ok && Vuk_Fprintf(file, " %d %d\n", head->id, text ? 1 : 0) >= 0;
  if (ok && text) {
    ok = Write_Text_Block(file, head->text) >= 0;
    ok = ok && Vuk_Fprintf(file, "%s\n", kEndOfComment) >= 0;
  }
  // Output is buffered, so an earlier write error may show only in the stream's state.
  return ok && !std::ferror(file) ? 1 : 0;
}

// The name between « and » with at most limit characters kept; its whole
// length, -1 when no « stands there.
int Read_Quoted_Limited(FILE* file, char* buf, int limit) {
  // The buffer must hold limit + 1 characters, as the terminator comes on top.
  if (!file || !buf || limit < 0) return -1;
  buf[0] = '\0';
  if (Skip_Blanks(file) != kOpen) return -1;
  int n = 0, length = 0;
  int c;
  while ((c = std::getc(file)) != EOF && c != kClose) {
    // Characters beyond the limit are dropped but still read and counted. The stream then stands
    // behind the closing mark, and the caller can tell from the length that the name was cut.
    if (n < limit) buf[n++] = static_cast<char>(c);
    ++length;
  }
  buf[n] = '\0';
  return length;
}

int Read_VUKParam(FILE* file, VUKParam* head) {
  if (!head) return 0;
  // Frees first, so the header must be initialised or in use, never raw memory.
  Free_VUKParam(head);
  *head = VUKParam{};
  if (!file) return 0;
  int type = 0;
  int number = 0;
  // Takes hexadecimal and decimal alike, so both "0x1f" and "31" give 31.
  if (std::fscanf(file, " %i", &type) != 1) {
    Note_Non_Finite_Word(file);
    return 0;
  }
  if (!Read_Whole_Int(file, &number)) return 0;
  // Any other character than « stands for an empty name.
  char name[kVUKParamNameMax + 1];
  const int length = Read_Quoted_Limited(file, name, kVUKParamNameMax);
  if (length < 0) name[0] = '\0';
  // The next save writes the name as it is kept: the user learns it now.
  if (length > kVUKParamNameMax)
    PrintMessage("Der Name\n«%.40s...»\nhat %d Zeichen; gelesen werden die ersten %d.", name, length, kVUKParamNameMax);
  int rest[2] = {0, 0};  // id, flags
  // Only a negative result fails; a word that is not filled in keeps its 0.
  if (Read_Int_Line_Of_Words(file, rest, 2) < 0) return 0;
  const int id = rest[0];
  const int flags = rest[1];
  if (!Set_VUKParam(type, number, id, name, head)) return 0;
  if (flags & 1) {
    bool whole = false;
    // Stored before the check, so a partly read text already belongs to the header and is freed
    // with it.
    head->text = Read_Text_Block(file, &whole);
    if (!whole) return 0;
    // Moves on to the line that the writer puts after the text. The result is not tested, so a
    // missing marker does not fail the read.
    Find_Keyword_Line(file, kEndOfComment, 0);
  }
  return 1;
}

// --- Block ------------------------------------------------------------------

int Init_VUKParamBlock(VUKParamBlock* block) {
  // Like Init_VUKParam, drops any pointers without freeing them.
  if (!block) return 0;
  *block = VUKParamBlock{};
  return 1;
}

// Keeps the leading values of each group, fills new entries with 0 or null and treats negative
// sizes as 0. Growing 2 ints to 4 keeps both and adds two zeros.
int Resize_VUKParamBlock(VUKParamBlock* block, int ints, int doubles, int strings) {
  if (!block) return 0;
  ints = std::max(ints, 0);
  doubles = std::max(doubles, 0);
  strings = std::max(strings, 0);
  // New arrays first, so a failure leaves the block as it was.
  bool ok = true;
  int* new_ints = Resized_Copy(block->ints, block->n_ints, ints, &ok);
  double* new_doubles = Resized_Copy(block->doubles, block->n_doubles, doubles, &ok);
  char** new_strings = Resized_Copy(block->strings, block->n_strings, strings, &ok);
  if (!ok) {
    // Only the new arrays go. The texts their pointers lead to still belong to the block.
    std::free(new_ints);
    std::free(new_doubles);
    std::free(new_strings);
    return 0;
  }
  // Texts beyond the new size have no slot in the new array, so they are freed while the old one
  // still exists. Shrinking from 3 to 1 frees strings 1 and 2; string 0 has moved over.
  for (int i = strings; i < block->n_strings; ++i) Free_String(&block->strings[i]);
  std::free(block->ints);
  std::free(block->doubles);
  std::free(block->strings);
  *block = VUKParamBlock{ints, doubles, strings, new_ints, new_doubles, new_strings};
  return 1;
}

// Empties the block but doesn't free the structure itself. The result is null in every case, so a
// caller can assign it to its pointer.
VUKParamBlock* Free_VUKParamBlock(VUKParamBlock* block) {
  if (!block) return nullptr;
  for (int i = 0; i < block->n_strings; ++i) Free_String(&block->strings[i]);
  std::free(block->ints);
  std::free(block->doubles);
  std::free(block->strings);
  *block = VUKParamBlock{};
  return nullptr;
}

// Keeps the counts and arrays. String slots become null, so reading one afterwards gives null and
// not the empty string.
void Clear_VUKParamBlock(VUKParamBlock* block) {
  if (!block) return;
  for (int i = 0; i < block->n_ints; ++i) block->ints[i] = 0;
  for (int i = 0; i < block->n_doubles; ++i) block->doubles[i] = 0.0;
  for (int i = 0; i < block->n_strings; ++i) Free_String(&block->strings[i]);
}

int Write_VUKParamBlock(FILE* file, const VUKParamBlock* block) {
  if (!file || !block) return 0;
  // A count without its array stands for nothing.
  const int n_ints = block->ints ? std::max(block->n_ints, 0) : 0;
  const int n_doubles = block->doubles ? std::max(block->n_doubles, 0) : 0;
  const int n_strings = block->strings ? std::max(block->n_strings, 0) : 0;
  bool ok = Vuk_Fprintf(file, "%d %d %d\n", n_ints, n_doubles, n_strings) >= 0;
  // A group without values gets no line of its own; the reader relies on the counts, not on lines.
  if (n_ints > 0) {
    for (int i = 0; ok && i < n_ints; ++i) ok = Vuk_Fprintf(file, " %d", block->ints[i]) >= 0;
    ok = ok && std::fputc('\n', file) != EOF;
  }
  if (n_doubles > 0) {
    // Seven significant digits: 1234.56789 is written as 1.234568e+03, so a value read back can
    // differ slightly from the one in memory.
    for (int i = 0; ok && i < n_doubles; ++i) ok = Vuk_Fprintf(file, " %.6e", block->doubles[i]) >= 0;
    ok = ok && std::fputc('\n', file) != EOF;
  }
  for (int i = 0; ok && i < n_strings; ++i) {
    ok = Write_Quoted_Safe(file, block->strings[i]) && std::fputc('\n', file) != EOF;
  }
  return ok && !std::ferror(file) ? 1 : 0;
}

// A negative size means that the file has no count for that group. Otherwise flag bit 0 decides
// whether the file's count or the caller's size fixes the final size. On failure the block is left
// empty.
int Read_VUKParamBlock(FILE* file, int int_size, int double_size, int string_size, VUKParamBlock* block,
                       int flags) {
  if (!block) return 0;
  Free_VUKParamBlock(block);
  if (!file) return 0;
  const int sizes[3] = {int_size, double_size, string_size};
  int counts[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    // Nothing is read for this group, and its count stays 0.
    if (sizes[k] < 0) continue;
    if (std::fscanf(file, " %d", &counts[k]) != 1) {
      Note_Non_Finite_Word(file);
      return 0;
    }
    counts[k] = std::max(counts[k], 0);
  }
  int keep[3];
  // With size 3 and a count of 5, three values are kept; with size 8 the five are followed by
  // three zeros. Bit 0 keeps exactly five in both cases.
  for (int k = 0; k < 3; ++k) keep[k] = (flags & 1) ? counts[k] : std::max(sizes[k], 0);
  // The values are gathered first, so a count that the text does not back
  // cannot claim memory.
  std::vector<int> ints;
  std::vector<double> doubles;
  std::vector<std::string> strings;
  for (int i = 0; i < counts[0]; ++i) {
    int v;
    if (std::fscanf(file, " %d", &v) != 1) {
      Note_Non_Finite_Word(file);
      return 0;
    }
    // Surplus values are read all the same, or the next group would start in the middle of this
    // one.
    if (i < keep[0]) ints.push_back(v);
  }
  for (int i = 0; i < counts[1]; ++i) {
    double v;
    if (!Read_Finite_Double(file, &v)) return 0;
    if (i < keep[1]) doubles.push_back(v);
  }
  // Each string is read whole: cutting it would leave its rest in the
  // stream and misread every string and record after it.
  // A count of strings that the file does not back fails like one of ints.
  for (int i = 0; i < counts[2]; ++i) {
    std::string s;
    if (!Vukparam_Read_Quoted_Whole(file, &s)) return 0;
    if (i < keep[2]) strings.push_back(std::move(s));
  }
  // The block is empty at this point, so every entry starts as 0 or null and those the file
  // doesn't supply stay that way.
  if (!Resize_VUKParamBlock(block, keep[0], keep[1], keep[2])) {
    Free_VUKParamBlock(block);
    return 0;
  }
  std::copy(ints.begin(), ints.end(), block->ints);
  std::copy(doubles.begin(), doubles.end(), block->doubles);
  for (size_t i = 0; i < strings.size(); ++i) {
    // An empty string from the file becomes an allocated empty text, not null.
    block->strings[i] = Vukparam_Copy_Text(strings[i].c_str());
    if (!block->strings[i]) {
      Free_VUKParamBlock(block);
      return 0;
    }
  }
  return 1;
}

// Tells whether anything but defaults is stored. NaN doesn't count as a value, but any string that
// is not null does, even an empty one.
int Has_VUKParamBlock_Values(const VUKParamBlock* block) {
  if (!block) return 0;
  for (int i = 0; block->ints && i < block->n_ints; ++i)
    if (block->ints[i] != 0) return 1;
  for (int i = 0; block->doubles && i < block->n_doubles; ++i)
    if (block->doubles[i] != 0.0 && !std::isnan(block->doubles[i])) return 1;
  for (int i = 0; block->strings && i < block->n_strings; ++i)
    if (block->strings[i]) return 1;
  return 0;
}

int Copy_VUKParamBlock(VUKParamBlock* dst, const VUKParamBlock* src) {
  if (!dst) return 0;
  // Without this, freeing the destination would destroy the source before it is copied.
  if (dst == src) return 1;
  Free_VUKParamBlock(dst);
  // A null source counts as an empty block, so this succeeds.
  if (!src) return 1;
  if (!Resize_VUKParamBlock(dst, src->n_ints, src->n_doubles, src->n_strings)) {
    Free_VUKParamBlock(dst);
    return 0;
  }
  std::copy(src->ints, src->ints + src->n_ints, dst->ints);
  std::copy(src->doubles, src->doubles + src->n_doubles, dst->doubles);
  for (int i = 0; i < src->n_strings; ++i) {
    // Null slots stay null, which also keeps them apart from a failed copy below.
    if (!src->strings[i]) continue;
    dst->strings[i] = Vukparam_Copy_Text(src->strings[i]);
    if (!dst->strings[i]) {
      Free_VUKParamBlock(dst);
      return 0;
    }
  }
  return 1;
}

const char* VUKParamBlock_Empty_String() { return kVukparamEmpty; }

// Out of range looks the same as a stored 0; callers who need the difference must compare with
// n_ints.
int Get_VUKParamBlock_Int(const VUKParamBlock* block, int index) {
  if (!block || !block->ints || index < 0 || index >= block->n_ints) return 0;
  return block->ints[index];
}

double Get_VUKParamBlock_Double(const VUKParamBlock* block, int index) {
  if (!block || !block->doubles || index < 0 || index >= block->n_doubles) return 0.0;
  return block->doubles[index];
}

const char* Get_VUKParamBlock_String(const VUKParamBlock* block, int index) {
  if (!block || !block->strings || index < 0 || index >= block->n_strings) return kVukparamEmpty;
  // Can be null for a slot never filled. The pointer still belongs to the block.
  return block->strings[index];
}

int Get_VUKParamBlock_Values(const VUKParamBlock* block, int* ints, const int* int_defaults, int n_ints,
                             double* doubles, const double* double_defaults, int n_doubles,
                             const char** strings, const char* const* string_defaults, int n_strings) {
  // Nothing is written in this case, not even the defaults.
  if (!block) return 0;
  // Each entry comes from the block, else from the default at the same index, else is 0. A null
  // output array skips its group. The strings handed out below are not copies.
  for (int i = 0; ints && i < n_ints; ++i)
    ints[i] = i < block->n_ints && block->ints ? block->ints[i] : int_defaults ? int_defaults[i] : 0;
  for (int i = 0; doubles && i < n_doubles; ++i)
    doubles[i] = i < block->n_doubles && block->doubles ? block->doubles[i]
                 : double_defaults                        ? double_defaults[i]
                                                          : 0.0;
  for (int i = 0; strings && i < n_strings; ++i)
    strings[i] = i < block->n_strings && block->strings ? block->strings[i]
                 : string_defaults                        ? string_defaults[i]
                                                          : kVukparamEmpty;
  return 1;
}

// With 2 ints in the block and 3 asked for, the third keeps what the caller had put there.
void Get_VUKParamBlock_Values(const VUKParamBlock* block, int* ints, int n_ints, double* doubles,
                              int n_doubles) {
  // The caller's own values are the defaults.
  Get_VUKParamBlock_Values(block, ints, ints, n_ints, doubles, doubles, n_doubles, nullptr, nullptr, 0);
}

// Stores value src[i] at place dst[i]; a missing index array stands for 0, 1, 2 and so on. Entries
// not named as a destination keep their values.
int Put_VUKParamBlock_Values(VUKParamBlock* block, const int* ints, const int* int_src, int n_ints,
                             const int* int_dst, const double* doubles, const int* double_src, int n_doubles,
                             const int* double_dst, const char* const* strings, const int* string_src,
                             int n_strings, const int* string_dst) {
  if (!block) return 0;
  // Without a source array the group is left alone, whatever its count.
  n_ints = ints ? std::max(n_ints, 0) : 0;
  n_doubles = doubles ? std::max(n_doubles, 0) : 0;
  n_strings = strings ? std::max(n_strings, 0) : 0;
  const int need[3] = {Vukparam_Needed(n_ints, int_dst), Vukparam_Needed(n_doubles, double_dst),
                       Vukparam_Needed(n_strings, string_dst)};
  // Taking the larger size means the block never shrinks here. Writing one int to place 7 of a
  // block with 5 makes it 8 long, with zeros at 5 and 6.
  if (!Resize_VUKParamBlock(block, std::max(block->n_ints, need[0]), std::max(block->n_doubles, need[1]),
                            std::max(block->n_strings, need[2])))
    return 0;
  for (int i = 0; i < n_ints; ++i) {
    const int d = int_dst ? int_dst[i] : i;
    const int from = int_src ? int_src[i] : i;
    // A negative index on either side skips the number and leaves the old one in place.
    if (d >= 0 && from >= 0) block->ints[d] = ints[from];
  }
  for (int i = 0; i < n_doubles; ++i) {
    const int d = double_dst ? double_dst[i] : i;
    const int from = double_src ? double_src[i] : i;
    if (d >= 0 && from >= 0) block->doubles[d] = doubles[from];
  }
  int ok = 1;
  for (int i = 0; i < n_strings; ++i) {
    const int d = string_dst ? string_dst[i] : i;
    const int from = string_src ? string_src[i] : i;
    if (d < 0) continue;
    Free_String(&block->strings[d]);
    // Unlike for numbers, a negative source or a null text empties the slot, because the old
    // string is already gone.
    if (from < 0 || !strings[from]) continue;
    block->strings[d] = Vukparam_Copy_Text(strings[from]);
    // A failed copy doesn't stop the loop: the remaining strings are still stored, and the result
    // reports the failure.
    if (!block->strings[d]) ok = 0;
  }
  return ok;
}
