/*
 * Answers profile lookups by name from one of two sources and keeps the profiles in use in a
 * registry with stable ids. A lookup tries the single cached result first, then asks either the
 * profile manager's database or the sorted PROFIL table, never both, and a success replaces the
 * cached entry. Registering a name runs the same lookup and stores its values and shape class in a
 * growing array, which the getters read by name or id. The by-reference forms turn counted text
 * into C strings and pass it on to the plain functions. Cache and registry share one global state
 * that a single reset empties.
 */
#include "tarvextr/profiles/profil.h"

#include <cctype>
#include <cstring>

#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/profil_internal.h"
#include "tarvextr/profiles/profildb.h"
#include "tarvextr/profiles/profman.h"

namespace {

constexpr const char* kProfilSource = "tarvextr/profil";
// Each round narrows the span to at most a quarter, rounded up. For 2364 records it goes 2363,
// 591, 148, 37, 10, 3, 1, so the seventh round tests both records still left; a larger table limit
// has to be checked against this count.
constexpr int kRounds = 11;
// Ids start at 0x20001 (131073), above every record number (at most 2364) and above
// kProfilAusDatenbank (65536), so an id cannot be mistaken for a lookup result.
constexpr int kRegistryBase = 0x20000;
constexpr int kNameChars = 35;  // names of the registry and the by-reference forms

// One registered profile. Entries are appended and not taken out singly, so the id is always
// kRegistryBase plus the array index plus 1.
struct Profil_Eintrag {
  int id;
  int form;
  char name[36];
  float values[kProfilWerte];
};

struct Profil_State {
  // The last successful lookup.
  char cached_name[37] = {};
  float cached_values[kProfilWerte] = {};
  char cached_code[5] = {};
  int cached_result = 0;
  // Registry of used profiles.
  Profil_Eintrag* entries = nullptr;
  int used = 0;
  int allocated = 0;
  void Reset() {
    // The array has to be freed before the assignment below overwrites its pointer; the assignment
    // also clears the counts, so the next registration allocates anew.
    Mem_Free(kProfilSource, __LINE__, "Profil_Eintrag", entries);
    *this = Profil_State{};
  }
};
Profil_State g_profil;
const int kProfilRegistered = Register_State_Reset([] { g_profil.Reset(); });

void Not_Found(float* values, char* code) {
  for (int i = 0; i < kProfilWerte; ++i) values[i] = 0.0f;
  std::strcpy(code, "ERR");
}

// An empty cached name marks the cache as unused, because Find_Profil does not compare empty names
// with it.
void Forget_Cache(int result) {
  g_profil.cached_result = result;
  g_profil.cached_name[0] = '\0';
}

// Copies five code bytes whatever the text's length, so code must be a full char[5].
void Store_Cache(const char* name, const float* values, const char* code, int result) {
  Copy_String_Fixed(name, g_profil.cached_name, sizeof g_profil.cached_name, 0);
  std::memcpy(g_profil.cached_values, values, sizeof g_profil.cached_values);
  std::memcpy(g_profil.cached_code, code, sizeof g_profil.cached_code);
  g_profil.cached_result = result;
}

// Record n counts from 1: record 3 starts at byte 2 * 160 = 320. The name ends at its first blank
// or after 15 characters, which leaves room for the terminator in a 16-byte buffer.
bool Record_Name(FILE* f, int n, char* out) {
  unsigned char raw[kProfilNameSize];
  if (std::fseek(f, static_cast<long>(n - 1) * kProfilRecordSize, SEEK_SET) != 0 ||
      std::fread(raw, 1, sizeof raw, f) != sizeof raw)
    return false;
  int i = 0;
  while (i < kProfilNameSize - 1 && raw[i] != ' ') out[i] = static_cast<char>(raw[i]), ++i;
  out[i] = '\0';
  return true;
}

bool Same_No_Case(const char* a, const char* b) { return Profil_Compare_No_Case(a, b) == 0; }

// True when the search name sorts before the record's name: the upper-cased
// search character against the stored one, the shorter name (and an equal
// one) first.
bool Sorts_Before(const char* search, const char* stored) {
  for (;; ++search, ++stored) {
    if (!*search) return true;
    if (!*stored) return false;
    const int a = std::toupper(static_cast<unsigned char>(*search));
    const int b = static_cast<unsigned char>(*stored);
    // The order is by character and not by number: "IPE100" comes before "IPE80" because '1' is
    // less than '8'. The table must be sorted the same way, or the search turns into the wrong
    // part.
    if (a != b) return a < b;
  }
}

// Values and code of record n; false when they cannot be read whole.
bool Read_Record_Values(FILE* f, int n, float* values, char* code) {
  // The 144 bytes behind the name are 35 floats of 4 bytes and the 4 code characters. They are
  // read as a block first, so a short read leaves values and code untouched.
  unsigned char raw[kProfilRecordSize - kProfilNameSize];
  if (std::fseek(f, static_cast<long>(n - 1) * kProfilRecordSize + kProfilNameSize, SEEK_SET) != 0 ||
      std::fread(raw, 1, sizeof raw, f) != sizeof raw)
    return false;
  for (int i = 0; i < kProfilWerte; ++i) values[i] = Profil_Le_Float(raw + 4 * i);
  std::memcpy(code, raw + 4 * kProfilWerte, 4);
  code[4] = '\0';
  return true;
}

// A profile of the database in the table's 35 values.
void From_Database(const Profil_DB_Record* r, float* v) {
  const float* d = r->values;
  for (int i = 0; i <= 8; ++i) v[i] = d[i];
  for (int i = 9; i <= 26; ++i) v[i] = d[i + 1];
  v[27] = d[29];
  v[28] = 0.0f;
  for (int i = 29; i <= 33; ++i) v[i] = d[i + 1];
  v[34] = 0.0f;
  // Negative numbers in slots 24 to 33 become 0, while the slots before them keep their sign.
  for (int i = 24; i <= 33; ++i)
    if (v[i] < 0.0f) v[i] = 0.0f;
}

int Form_By_Letter(int letter) {
  switch (letter) {
    case 'D': return kFormI;
    case 'T': return kFormT;
    case 'U': return kFormU;
    case 'R': return kFormRechteckrohr;
    case 'L': return kFormL;
    case 'Z': return kFormZ;
    case 'K': return kFormRohr;
    case 'F': return kFormFlach;
    case 'O': return kFormRund;
    default: return kFormUnbekannt;
  }
}

// Judges by the first letter, and for Q and R also by the second: "R114.3X5" gives kFormRohr, a
// name in "RR" gives kFormRechteckrohr. The second character is read only when the first is not
// the terminator. kFormRund cannot come from a name, only from a database letter.
int Form_By_Name(const char* name) {
  const int c = std::toupper(static_cast<unsigned char>(name[0]));
  const int second = c ? std::toupper(static_cast<unsigned char>(name[1])) : 0;
  switch (c) {
    case '1': case 0xAB: case 'T': return kFormT;  // 0xAB: "½"
    case 'C': case 'U': return kFormU;
    case 'D': case 'H': case 'I': case 'S': case 'W': return kFormI;
    case 'F': return kFormFlach;
    case 'L': return kFormL;
    case 'M': return kFormRechteckrohr;
    case 'Z': return kFormZ;
    case 'Q': return second == 'R' ? kFormRechteckrohr : kFormUnbekannt;
    case 'R': return second == 'R' ? kFormRechteckrohr : kFormRohr;
    default: return kFormUnbekannt;
  }
}

// The comparison is exact, including case. The pointer lasts only until the next registration,
// since growing the array may move it.
Profil_Eintrag* Find_Entry(const char* name) {
  for (int i = 0; i < g_profil.used; ++i)
    if (std::strcmp(g_profil.entries[i].name, name) == 0) return &g_profil.entries[i];
  return nullptr;
}

Profil_Eintrag* Find_Entry_Id(int id) {
  for (int i = 0; i < g_profil.used; ++i)
    if (g_profil.entries[i].id == id) return &g_profil.entries[i];
  return nullptr;
}

void Copy_Values(const Profil_Eintrag* e, float* values, int count) {
  if (!values) return;
  for (int i = 0; i < count; ++i) values[i] = i < kProfilWerte ? e->values[i] : 0.0f;
}

// A (text, length) name of the by-reference forms, trimmed, at most 35 characters.
void Ref_Name(const char* name, int length, char out[36]) {
  // The counted text need not end in a null character. At most 35 characters go into the zeroed
  // 36-byte buffer, so the copy is always terminated; a null name or a length of 0 or less gives
  // an empty one.
  char raw[kNameChars + 1] = {};
  if (name && length > 0) std::memcpy(raw, name, static_cast<size_t>(length < kNameChars ? length : kNameChars));
  Copy_String_Fixed(raw, out, 36, 3);
}

}  // namespace

bool Read_Profil_Name(FILE* file, int n, char out[16]) { return Record_Name(file, n, out); }

// Finds the first record whose name is not less than the prefix, compared by bytes and case; count
// + 1 means there is none or a record could not be read. With HE300B, IPE300, IPE330 and the
// prefix "IPE", the range [1, 4] shrinks to [1, 2] and then to [2, 2], so the result is 2.
int First_Profil_From(FILE* file, int count, const char* prefix) {
  int lo = 1, hi = count + 1;  // the answer lies in [lo, hi]
  char name[kProfilNameSize];
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (!Record_Name(file, mid, name)) return count + 1;
    if (std::strcmp(name, prefix) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// The caller closes the file. An incomplete last record is not counted: 500 bytes give 3 records.
// When the file does not open, count keeps its old value.
FILE* Open_Profil_Table(int* count) {
  const char* data = VUKGetEnv("DATA");
  if (!data) return nullptr;
  const std::string path = Vuk_Join_Path(data, "PROFIL");
  FILE* f = Vuk_Fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  if (count) {
    long size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::rewind(f);
    const long n = size > 0 ? size / kProfilRecordSize : 0;
    *count = n < kProfilMaxRecords ? static_cast<int>(n) : kProfilMaxRecords;
  }
  return f;
}

int Find_Profil(const char* name, float values[kProfilWerte], char code[5]) {
  (void)kProfilRegistered;
  if (!values || !code) return 0;
  char copy[37];
  Copy_String_Fixed(name, copy, sizeof copy, 3);
  // The test for an empty name keeps it from matching a cache that was emptied after a failure.
  if (copy[0] && std::strcmp(copy, g_profil.cached_name) == 0) {
    std::memcpy(values, g_profil.cached_values, sizeof g_profil.cached_values);
    std::memcpy(code, g_profil.cached_code, sizeof g_profil.cached_code);
    return g_profil.cached_result;
  }
  if (Profile_Database_In_Use()) {
    const Profil_DB_Record* r = Get_Profil_DB_Record(copy);
    if (!r) {
      Not_Found(values, code);
      Forget_Cache(0);
      return 0;
    }
    From_Database(r, values);
    std::strcpy(code, "0   ");
    Store_Cache(copy, values, code, kProfilAusDatenbank);
    return kProfilAusDatenbank;
  }
  int count = 0;
  FILE* f = Open_Profil_Table(&count);
  if (!f) {
    Forget_Cache(0);
    return 0;
  }
  const int result = Search_Profil_File(copy, f, count, values, code);
  std::fclose(f);
  if (result > 0)
    Store_Cache(copy, values, code, result);
  else
    Forget_Cache(result);
  return result;
}

int Search_Profil_File(char* name, FILE* f, int n, float values[kProfilWerte], char code[5]) {
  if (!name || !f || !values || !code) return 0;
  // This shortens the caller's buffer, so Find_Profil stores the shortened name in its cache.
  if (char* blank = std::strchr(name, ' ')) *blank = '\0';
  int found = 0;
  int lo = 1, hi = n;
  char a[kProfilNameSize], b[kProfilNameSize], c[kProfilNameSize], p_name[kProfilNameSize];
  // Each round compares the name with the first, middle and last record of the span, then halves
  // the span twice. A failed read leaves the loop with nothing found and ends in the "ERR" result.
  for (int round = 0; round < kRounds && n > 0 && !found; ++round) {
    const int m = (lo + hi) / 2;
    if (!Record_Name(f, lo, a) || !Record_Name(f, m, b) || !Record_Name(f, hi, c)) break;
    if (Same_No_Case(name, a)) found = lo;
    else if (Same_No_Case(name, b)) found = m;
    else if (Same_No_Case(name, c)) found = hi;
    if (found) break;
    // From records 1 to 100 the middle is 50. A name behind it is compared with record 75, leaving
    // 50 to 75 or 75 to 100. The dividing record stays in the span because only its order was
    // tested here, and an equal name is met as an end of the next span.
    if (!Sorts_Before(name, b)) {
      const int p = (m + hi) / 2;
      if (!Record_Name(f, p, p_name)) break;
      if (Sorts_Before(name, p_name)) lo = m, hi = p;
      else lo = p;
    } else {
      const int p = (lo + m) / 2;
      if (!Record_Name(f, p, p_name)) break;
      if (Sorts_Before(name, p_name)) hi = p;
      else lo = p;
    }
  }
  if (found && Read_Record_Values(f, found, values, code)) return found;
  Not_Found(values, code);
  return 0;
}

int Profil_Missing(char* name, FILE* file, int count, float values[kProfilWerte], char code[5]) {
  return Search_Profil_File(name, file, count, values, code) <= 0 ? 1 : 0;
}

int Get_Profil_Form(const char* name) {
  if (!name) return kFormUnbekannt;
  // The database's letter takes precedence; a missing record or an unlisted letter falls back to
  // the name.
  if (Profile_Database_In_Use()) {
    char copy[36];
    Copy_String_Fixed(name, copy, sizeof copy, 3);
    if (const Profil_DB_Record* r = Get_Profil_DB_Record(copy)) {
      const int form = Form_By_Letter(r->letter);
      if (form != kFormUnbekannt) return form;
    }
  }
  return Form_By_Name(name);
}

int Register_Profil(const char* name) {
  (void)kProfilRegistered;
  char copy[36];
  Copy_String_Fixed(name, copy, sizeof copy, 3);
  if (const Profil_Eintrag* e = Find_Entry(copy)) return e->id;
  if (g_profil.used >= g_profil.allocated) {
    const int allocated = g_profil.used + 10;
    void* grown = Mem_Realloc(kProfilSource, __LINE__, "Profil_Eintrag", g_profil.entries,
                              sizeof(Profil_Eintrag) * static_cast<size_t>(allocated));
    if (!grown) return 0;
    g_profil.entries = static_cast<Profil_Eintrag*>(grown);
    g_profil.allocated = allocated;
  }
  // The lookup writes straight into the first free slot. Only success raises the used count, so a
  // failed name leaves the registry as it was and uses up no id.
  Profil_Eintrag* e = &g_profil.entries[g_profil.used];
  char code[5];
  if (Find_Profil(copy, e->values, code) <= 0) return 0;
  std::memcpy(e->name, copy, sizeof e->name);
  e->form = Get_Profil_Form(copy);
  e->id = kRegistryBase + ++g_profil.used;
  return e->id;
}

int Get_Registered_Profil(const char* name, float* values, int count, int* form) {
  char copy[36];
  Copy_String_Fixed(name, copy, sizeof copy, 3);
  const Profil_Eintrag* e = Find_Entry(copy);
  if (!e) return 0;
  Copy_Values(e, values, count);
  if (form) *form = e->form;
  return e->id;
}

int Get_Registered_Profil_By_Id(int id, char* name, int size, float* values, int count, int* form) {
  const Profil_Eintrag* e = Find_Entry_Id(id);
  if (!e) return 0;
  if (name && size > 0) Copy_String_Fixed(e->name, name, size, 0);
  Copy_Values(e, values, count);
  if (form) *form = e->form;
  return e->id;
}

void Find_Profil_Ref(int* result, float values[kProfilWerte], const char* name, int name_length) {
  if (!result) return;
  if (!Profile_Database_In_Use()) {
    *result = -1;
    return;
  }
  char copy[36];
  Ref_Name(name, name_length, copy);
  // The lookup fills a local array, so the caller's values stay unchanged when nothing is found.
  float found[kProfilWerte];
  char code[5];
  *result = Find_Profil(copy, found, code);
  if (*result > 0 && values) std::memcpy(values, found, sizeof found);
}

void Register_Profil_Ref(int* id, const char* name, int name_length) {
  char copy[36];
  Ref_Name(name, name_length, copy);
  if (id) *id = Register_Profil(copy);
}

void Get_Registered_Profil_Ref(int* id, float* values, const int* count, int* form, const char* name,
                               int name_length) {
  char copy[36];
  Ref_Name(name, name_length, copy);
  const int found = Get_Registered_Profil(copy, values, count ? *count : 0, form);
  if (id) *id = found;
}

void Get_Registered_Profil_By_Id_Ref(int* id_out, const int* id_in, float* values, const int* count, int* form,
                                     char* name, int name_length) {
  // The id is read before the output is written, so both pointers may refer to the same variable.
  const int found = id_in ? Get_Registered_Profil_By_Id(*id_in, nullptr, 0, values, count ? *count : 0, form) : 0;
  if (id_out) *id_out = found;
  if (!found || !name || name_length <= 0) return;
  const Profil_Eintrag* e = Find_Entry_Id(found);
  const size_t n = std::strlen(e->name);
  // Writes exactly name_length characters and no terminator: "IPE300" in a field of 8 gets two
  // blanks, and a longer name is cut.
  for (int i = 0; i < name_length; ++i) name[i] = static_cast<size_t>(i) < n ? e->name[i] : ' ';
}

void Set_Profile_Default(const char* name) { Set_Profile_Manager_Default(name); }
void Set_Profile_Filter(const char* filter) { Set_Profile_Manager_Filter(filter); }
const char* Run_Profile_Manager(int mode) { return Start_Profile_Manager(mode); }
std::string Profile_Default() {
  const char* d = Get_Profile_Manager_Default();
  return d ? d : "";
}
const char* Profile_Filter() { return Get_Profile_Manager_Filter(); }

int Trim_Blanks_Both(char* text) {
  if (!text || !*text) return 0;
  // Trailing blanks go first, so n is the shortened length that the move below relies on: "  AB "
  // becomes "  AB" with n = 4 and lead = 2, and 3 bytes move, terminator included. A text of
  // blanks alone ends up empty and still returns 1.
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
  size_t lead = 0;
  while (text[lead] == ' ') ++lead;
  if (lead > 0) std::memmove(text, text + lead, n - lead + 1);
  return 1;
}
