/*
 * Looks up rolled profiles in a file of fixed-size records, keeps each record found in a linked
 * list and hands it on as it is or reshaped as a steel record. A lookup tries the list, then the
 * file: first record, last record, bisection over the key names and at the end a scan of the
 * designations. Switch, presence answer, list and the one steel record sit in g_db, which the
 * registered reset empties. Switch and presence together decide whether steel values come from
 * this file or from the fixed profile table. The shear areas depend only on the record passed in.
 */
#include "tarvextr/profiles/profildb.h"

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <cstring>
#include <string>

#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/profil_internal.h"

namespace {

constexpr const char* kProfildbSource = "tarvextr/profildb";
constexpr const char kLetters[] = "DUTLRKZEFO";

struct Profil_DB_State {
  int enabled = 0;
  // -1 means not tested yet; 0 or 1 then stays until the next direct test or a reset.
  int manager_present = -1;
  Profil_DB_Record* head = nullptr;
  Profil_DB_Record* tail = nullptr;
  Steel_Profil_Record steel = {};
  // The records are freed one by one before the assignment, which would otherwise drop the only
  // pointer to the list; next is read before its record goes.
  void Reset() {
    while (head) {
      Profil_DB_Record* next = head->next;
      Free_Profil_DB_Record(head);
      head = next;
    }
    *this = Profil_DB_State{};
  }
};
Profil_DB_State g_db;
const int kProfildbRegistered = Register_State_Reset([] { g_db.Reset(); });

// The database keeps its names scrambled by the profile manager's own
// routine; the files this program reads hold them plain.
void Restore_Profil_DB_Text(unsigned char* /*text*/, int /*length*/) {}

// The bytes in the file carry no end mark, so one byte more is allocated for it. Length 0 gives
// null, the form in which an empty text is kept.
char* Profildb_Copy_Text(const unsigned char* text, int length) {
  if (length <= 0) return nullptr;
  char* copy = static_cast<char*>(Mem_Alloc(kProfildbSource, __LINE__, "Profil_DB_Record.text", static_cast<size_t>(length) + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, static_cast<size_t>(length));
  copy[length] = '\0';
  return copy;
}

bool Same_Name(const char* stored, const char* name) { return stored && Profil_Compare_No_Case(stored, name) == 0; }

std::string Database_Path() {
  const char* data = VUKGetEnv("DATA");
  return data ? Vuk_Join_Path(data, "Vestrano.bin") : std::string();
}

// Reads record `index` (from 0) into record; false when it cannot be read.
bool Read_At(FILE* f, long index, Profil_DB_Record* record) {
  return std::fseek(f, index * kProfilDbRecordSize, SEEK_SET) == 0 && Read_Profil_DB_Entry(f, record) == 1;
}

// The pointers are nulled because a failed read leaves the record as it was; Free_Profil_DB_Record
// would otherwise release the same texts a second time.
void Clear_Texts(Profil_DB_Record* record) {
  Mem_Free(kProfildbSource, __LINE__, "Profil_DB_Record.text", record->key);
  Mem_Free(kProfildbSource, __LINE__, "Profil_DB_Record.text", record->designation);
  record->key = record->designation = nullptr;
}

}  // namespace

void Enable_Profile_Database() {
  (void)kProfildbRegistered;
  g_db.enabled = 1;
  dwqb_extended = 1;
}

int Test_Profile_Manager_Present() {
  (void)kProfildbRegistered;
  int present = 0;
  if (const char* exec = VUKGetEnv("EXEC")) {
    // Headless the manager may be installed without ".exe", as companions are.
    const std::string with_exe = Vuk_Join_Path(exec, "Tilvorn.exe");
    const std::string without = Vuk_Join_Path(exec, "Tilvorn");
    present = Vuk_File_Exists(with_exe.c_str()) || Vuk_File_Exists(without.c_str()) ? 1 : 0;
  }
  // The answer 0 is stored without EXEC too, so that Profile_Database_In_Use does not test again.
  g_db.manager_present = present;
  return present;
}

int Profile_Database_In_Use() {
  if (!g_db.enabled) return 0;
  if (g_db.manager_present < 0) Test_Profile_Manager_Present();
  return g_db.manager_present;
}

// Takes one record of 5 + 39 + 4 * 39 = 200 bytes. Both reads come before record is touched, so a
// short one leaves it unchanged. A good one overwrites it without freeing, so the caller must have
// released its texts.
int Read_Profil_DB_Entry(FILE* file, Profil_DB_Record* record) {
  if (!file || !record) return 0;
  unsigned char head[5 + kProfilDbTextSize];
  unsigned char raw[4 * kProfilDbValues];
  if (std::fread(head, 1, sizeof head, file) != sizeof head) return 0;
  if (std::fread(raw, 1, sizeof raw, file) != sizeof raw) return 0;
  *record = Profil_DB_Record{};
  // Four bits can reach 15 but there are only ten letters: 3 gives 'L', 12 gives 0.
  const int type = head[0] >> 4;
  record->letter = type < 10 ? kLetters[type] : 0;
  record->series = head[3];
  record->flag7 = (head[4] >> 7) & 1;
  record->flag6 = (head[4] >> 6) & 1;
  record->flags3to5 = (head[4] >> 3) & 7;
  record->flags0to2 = head[4] & 7;
  // Both texts lie in the 39-byte area: longer lengths are cut to it.
  const int l1 = head[1] < kProfilDbTextSize ? head[1] : kProfilDbTextSize;
  const int l2 = head[2] < kProfilDbTextSize - l1 ? head[2] : kProfilDbTextSize - l1;
  unsigned char* text = head + 5;
  Restore_Profil_DB_Text(text, l1 + l2);
  record->key = Profildb_Copy_Text(text, l1);
  record->designation = Profildb_Copy_Text(text + l1, l2);
  for (int i = 0; i < kProfilDbValues; ++i) record->values[i] = Profil_Le_Float(raw + 4 * i);
  record->values[12] *= 0.1f;  // stored in mm
  record->values[13] *= 0.1f;
  // For a Z profile 5.0 in D1 and 0.7 in D2 give 9.3. This must follow the loop that fills both
  // values.
  if (record->letter == 'Z') record->values[1] = 2 * record->values[1] - record->values[2];
  return 1;
}

// The record is not unlinked, so one that sits in the g_db list must be left to Reset.
void Free_Profil_DB_Record(Profil_DB_Record* record) {
  if (!record) return;
  Clear_Texts(record);
  Mem_Free(kProfildbSource, __LINE__, "Profil_DB_Record", record);
}

// One allocated record serves as the buffer for every step of the search, so its texts are cleared
// before each further read.
Profil_DB_Record* Read_Profil_DB_Record(const char* name) {
  if (!name) return nullptr;
  const std::string path = Database_Path();
  if (path.empty()) return nullptr;
  FILE* f = Vuk_Fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  auto* record = static_cast<Profil_DB_Record*>(Mem_Alloc(kProfildbSource, __LINE__, "Profil_DB_Record", sizeof(Profil_DB_Record)));
  if (!record) {
    std::fclose(f);
    return nullptr;
  }
  *record = Profil_DB_Record{};
  auto found = [&] {
    std::fclose(f);
    return record;
  };
  if (!Read_At(f, 0, record)) {
    std::fclose(f);
    Free_Profil_DB_Record(record);
    return nullptr;
  }
  if (Same_Name(record->key, name)) return found();
  long last = -1;
  // Whole-number division leaves out a cut last record: 1550 bytes give 7 - 1 = 6 as the last
  // index.
  if (std::fseek(f, 0, SEEK_END) == 0) last = std::ftell(f) / kProfilDbRecordSize - 1;
  if (last > 0) {
    Clear_Texts(record);
    if (Read_At(f, last, record) && Same_Name(record->key, name)) return found();
    // Bisection over the key names.
    long lo = 0, hi = last, previous = 0;
    // Because mid rounds down it never reaches last, and with last = 1 the loop ends before
    // reading anything; so both ends have to be compared beforehand. With last = 7 and the key at
    // index 4, mid runs 3, 5, 4. A mid equal to the previous one means that no record is left
    // between the bounds.
    for (;;) {
      const long mid = (lo + hi) / 2;
      if (mid == previous) break;
      Clear_Texts(record);
      if (!Read_At(f, mid, record)) break;
      const int order = Profil_Compare_No_Case(record->key ? record->key : "", name);
      if (order == 0) return found();
      if (order < 0) lo = mid; else hi = mid;
      previous = mid;
    }
  }
  // A name that is only a designation.
  for (long i = 0;; ++i) {
    Clear_Texts(record);
    if (!Read_At(f, i, record)) break;
    if (Same_Name(record->designation, name)) return found();
  }
  std::fclose(f);
  Free_Profil_DB_Record(record);
  return nullptr;
}

// A miss is not remembered: an unknown name searches the file again at each call. A record found
// stays where it is, so the pointer holds until the reset.
Profil_DB_Record* Get_Profil_DB_Record(const char* name) {
  if (!name) return nullptr;
  for (Profil_DB_Record* r = g_db.head; r; r = r->next)
    if (Same_Name(r->key, name) || Same_Name(r->designation, name)) return r;
  Profil_DB_Record* r = Read_Profil_DB_Record(name);
  if (!r) return nullptr;
  r->next = nullptr;
  if (g_db.tail) g_db.tail->next = r; else g_db.head = r;
  g_db.tail = r;
  return r;
}

int Copy_DB_To_Steel_Record(const char* name, Steel_Profil_Record* out) {
  const Profil_DB_Record* r = Get_Profil_DB_Record(name);
  if (!r || !out) return 0;
  out->letter = static_cast<char>(r->letter);
  for (int i = 0; i <= 8; ++i) out->values[i] = r->values[i];
  // values[9] takes D10 and values[26] takes D27; later values are not passed on.
  for (int i = 9; i <= 26; ++i) out->values[i] = r->values[i + 1];  // D9 is left out
  Copy_String_Fixed(r->designation ? r->designation : "neues Profil   ", out->name, sizeof out->name, 0);
  return 1;
}

Steel_Profil_Record* Get_Steel_Profil_Values(const char* name) {
  if (!name) return nullptr;
  if (g_db.enabled) {
    if (g_db.manager_present < 0) Test_Profile_Manager_Present();
    // With the manager present, a name the database lacks gives null; the table is not tried.
    if (g_db.manager_present == 1) return Copy_DB_To_Steel_Record(name, &g_db.steel) ? &g_db.steel : nullptr;
  }
  // The first record of the table whose name begins with the given one.
  char search[16] = {};
  std::strncpy(search, Trim_Blanks_Static(name), 15);
  const int n = static_cast<int>(std::strlen(search));
  // With n = 0 the comparison below would accept the very first record.
  if (n == 0) return nullptr;
  for (char& c : search) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string padded = Pad_Text_Static(search, 15);
  FILE* f = Open_Profil_Table(nullptr);
  if (!f) return nullptr;
  unsigned char record[kProfilRecordSize];
  Steel_Profil_Record* result = nullptr;
  while (std::fread(record, 1, sizeof record, f) == sizeof record) {
    int i = 0;
    while (i < n && std::toupper(record[i]) == static_cast<unsigned char>(padded[static_cast<size_t>(i)])) ++i;
    if (i < n) continue;
    g_db.steel.letter = static_cast<char>(record[kProfilCodeOffset + 3]);
    // The name returned is the padded search text, not the table's own: "IPE3" takes the values of
    // IPE300 but is returned as IPE3 with eleven blanks.
    Copy_String_Fixed(padded.c_str(), g_db.steel.name, sizeof g_db.steel.name, 0);
    for (int k = 0; k < 27; ++k) g_db.steel.values[k] = Profil_Le_Float(record + kProfilNameSize + 4 * k);
    result = &g_db.steel;
    break;
  }
  std::fclose(f);
  return result;
}

int Get_Profil_Shear_Areas(const Profil_DB_Record* record, double* web, double* flange, double* shear) {
  double w = 0, fl = 0, sh = 0;
  int known = 0;
  if (record) {
    const double h = record->values[0], b = record->values[1], s = record->values[2], t = record->values[3];
    // These are the indices of the database record, where D9 still counts: r is values[26] here
    // but values[25] in a Steel_Profil_Record.
    const double A = record->values[4], r = record->values[26];
    constexpr double kPi = 3.141592653589793;
    const int n = record->series;
    auto in = [n](std::initializer_list<int> list) {
      for (int v : list)
        if (v == n) return true;
      return false;
    };
    // Only the last branch takes this back. Series 30, 56 and 57 are known with all areas 0, so a
    // caller must go by the result and not by the areas.
    known = 1;
    if ((n >= 1 && n <= 14) || (n >= 35 && n <= 40) || (n >= 45 && n <= 47) || in({53, 58})) {
      // With h = b = 30, s = 1.1, t = 1.9, A = 149.08 and r = 2.7 this gives web 28.82, flange 114
      // and shear 47.43.
      w = s * (h - 2 * t), fl = 2 * b * t, sh = A - 2 * b * t + (s + 2 * r) * t;
    } else if ((n >= 15 && n <= 18) || in({34, 54, 55, 59})) {
      w = s * (h - 2 * t), fl = 2 * b * t, sh = A - 2 * b * t + (s + r) * t;
    } else if ((n >= 26 && n <= 29) || in({31, 42, 43})) {
      fl = A * b / (b + h), sh = A * h / (b + h);
    } else if (in({24, 25, 41, 44})) {
      fl = sh = 2 * A / kPi;
    } else if (in({30, 56, 57})) {
    } else if ((n >= 19 && n <= 23) || (n >= 48 && n <= 50)) {
      // One flange instead of two: the same numbers give web 30.91, flange 57 and shear 98.255.
      w = s * (h - t), fl = b * t, sh = A - b * t + (s + 2 * r) * t / 2;
    } else if (in({32, 33, 51, 52, 60})) {
      fl = t * b, sh = t * h;
    } else {
      known = 0;
    }
  }
  // Outputs passed as null are skipped; a null record or unknown series writes zeros to the
  // others.
  if (web) *web = w;
  if (flange) *flange = fl;
  if (shear) *shear = sh;
  return known;
}
