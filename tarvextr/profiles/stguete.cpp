/*
 * Resolves an integer code to a row of steel properties, taken from one of two tables built at
 * compile time or from rows added at run time. Stguete_Resolve is the one place that splits a
 * code; the getters build on it and replace an unknown code by a fallback row or a placeholder
 * name, so their callers get no null. Added rows own copies of their names, which are released
 * when a row is replaced, deleted or cleared. Pointers to such rows may not outlast the next
 * change to them.
 */
#include "tarvextr/profiles/stguete.h"

#include <array>
#include <cstring>

#include "itools/ombu.h"
#include "tarvextr/profiles/guete_rows_internal.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kStgueteSource = "tarvextr/stguete";
// Shared by all rows without a name of their own. Free_Name knows it by its address, so the code
// must keep using this one pointer.
constexpr const char* kStgueteMissing = "?????";

// Holds both variants of the name and of the first yield value; the remaining values serve both
// tables. The position of a line is the number callers store in their codes, so a line put in the
// middle would shift the meaning of all later codes.
struct Grade_Line {
  const char* name_ec;
  const char* name_din;
  double fy1_ec, fy1_din, fy2, t_lim, t_max, fu, alpha_w;
};

// One line per row; the two tables differ in fy_1 of the old DIN grades and
// in the names of rows 5 to 7.
constexpr Grade_Line kStgueteLines[kStahlgueteRows] = {
    {"S235JR (St37-2)", "S235JR (St37-2)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S235JRG1 (USt37-2)", "S235JRG1 (USt37-2)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S235JRG2 (RSt37-2)", "S235JRG2 (RSt37-2)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S235J0 (St37-3)", "S235J0 (St37-3)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S355J0 (St52-3)", "S355J0 (St52-3)", 355, 360, 335, 40, 80, 490, 0.8},
    {"S235", "S235 (St37)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S275", "S275 (St44)", 275, 275, 255, 40, 80, 410, 0.95},
    {"S355", "S355 (St52)", 355, 360, 335, 40, 80, 490, 0.8},
    {"S275 N/NL", "S275 N/NL", 275, 275, 255, 40, 80, 370, 0.95},
    {"S275 M/ML", "S275 M/ML", 275, 275, 255, 40, 80, 370, 0.95},
    {"S355 N/NL", "S355 N/NL", 355, 360, 335, 40, 80, 470, 0.8},
    {"S355 M/ML", "S355 M/ML", 355, 360, 335, 40, 80, 450, 0.8},
    {"S460 N/NL", "S460 N/NL", 460, 460, 430, 40, 80, 550, 0.6},
    {"S460 M/ML", "S460 M/ML", 460, 460, 430, 40, 80, 530, 0.6},
    {"S 240 GP", "S 240 GP", 240, 240, 215, 40, 80, 340, 0.95},
    {"S 270 GP", "S 270 GP", 270, 270, 250, 40, 80, 410, 0.95},
    {"S 320 GP", "S 320 GP", 320, 320, 295, 40, 80, 440, 0.95},
    {"S 355 GP", "S 355 GP", 355, 355, 330, 40, 80, 480, 0.8},
    {"S 390 GP", "S 390 GP", 390, 390, 365, 40, 80, 490, 0.8},
    {"S 430 GP", "S 430 GP", 430, 430, 400, 40, 80, 510, 0.6},
    {"St Sp 460", "St Sp 460", 460, 460, 430, 40, 80, 550, 0.6},
    {"St Sp 500", "St Sp 500", 500, 500, 460, 40, 80, 590, 0.6},
    {"FK 3.6", "FK 3.6", 180, 180, 180, 80, 80, 300, 0.6},
    {"FK 4.6", "FK 4.6", 240, 240, 240, 80, 80, 400, 0.6},
    {"FK 4.8", "FK 4.8", 320, 320, 320, 80, 80, 400, 0.6},
    {"FK 5.6", "FK 5.6", 300, 300, 300, 80, 80, 500, 0.6},
    {"FK 5.8", "FK 5.8", 400, 400, 400, 80, 80, 500, 0.6},
    {"FK 8.8", "FK 8.8", 640, 640, 640, 80, 80, 800, 0.6},
    {"FK 10.9", "FK 10.9", 900, 900, 900, 80, 80, 1000, 0.6},
    {"S235 (1052)", "S235 (1052)", 240, 240, 215, 40, 100, 360, 0.95},
    {"S275 (1052)", "S275 (1052)", 275, 275, 255, 40, 80, 430, 0.95},
    {"S355 (1052)", "S355 (1052)", 360, 360, 335, 40, 80, 510, 0.8},
    {"S450", "S450", 440, 440, 410, 40, 80, 550, 0.6},
    {"S420 N/NL", "S420 N/NL", 420, 420, 390, 40, 80, 520, 0.6},
    {"S420 M/ML", "S420 M/ML", 420, 420, 390, 40, 80, 520, 0.6},
    {"S220GD", "S220GD", 220, 220, 220, 40, 100, 300, 0.6},
    {"S250GD", "S250GD", 250, 250, 250, 40, 100, 330, 0.6},
    {"S280GD", "S280GD", 280, 280, 280, 40, 100, 360, 0.6},
    {"S320GD", "S320GD", 320, 320, 320, 40, 100, 390, 0.6},
    {"S350GD", "S350GD", 350, 350, 350, 40, 100, 420, 0.6},
    {"S390GD", "S390GD", 390, 390, 390, 40, 100, 460, 0.6},
    {"S420GD", "S420GD", 420, 420, 420, 40, 100, 480, 0.6},
    {"S450GD", "S450GD", 450, 450, 450, 40, 100, 510, 0.6},
    {"S550GD", "S550GD", 550, 550, 550, 40, 100, 560, 0.6},
};

// The four constants after the name are the same for every built-in grade; only the strengths,
// thickness limits and the last factor come from the line.
constexpr Stahlguete Stguete_Row(int id, const char* name, double fy1, const Grade_Line& l) {
  return Stahlguete{id, name, 210000.0, 81000.0, 0.3, 1.2e-5, fy1, l.fy2, l.t_lim, l.t_max, l.fu, l.alpha_w};
}

// The loop index becomes both the position and the id of the row, which lets Stguete_Resolve use
// the low part of a code directly as an index.
template <bool kEc>
constexpr std::array<Stahlguete, kStahlgueteRows> Stguete_Make_Table() {
  std::array<Stahlguete, kStahlgueteRows> t{};
  for (int i = 0; i < kStahlgueteRows; ++i)
    t[i] = Stguete_Row(i, kEc ? kStgueteLines[i].name_ec : kStgueteLines[i].name_din, kEc ? kStgueteLines[i].fy1_ec : kStgueteLines[i].fy1_din,
               kStgueteLines[i]);
  return t;
}

constexpr std::array<Stahlguete, kStahlgueteRows> Stahlguete_Tabelle_EC = Stguete_Make_Table<true>();
constexpr std::array<Stahlguete, kStahlgueteRows> Stahlguete_Tabelle_DIN = Stguete_Make_Table<false>();
// The fallback rows carry the values of row 5 of their table.
constexpr Stahlguete kFallbackEc = Stguete_Row(kStahlgueteRows, kStgueteMissing, 235, kStgueteLines[5]);
constexpr Stahlguete kFallbackDin = Stguete_Row(kStahlgueteRows, kStgueteMissing, 240, kStgueteLines[5]);

Guete_User_Rows<Stahlguete> g_stguete_user;
// The names go first, then the array: freed the other way round, the pointers to the names would
// be lost with the rows.
const int kStgueteRegistered = Register_State_Reset([] {
  Clear_User_Stahlgueten();
  g_stguete_user.Free_Array(kStgueteSource);
});

// The upper half of the code chooses the table. 0x10005 has 1 there and gives row 5 with 235 as
// first yield value; plain 5 gives the same row of the other table with 240.
bool Ec_Table(int code) { return (code >> 16) == 1; }

// Names of added rows are heap copies, but the placeholder is a literal and must not reach
// Mem_Free.
void Free_Name(const char* name) {
  if (name && name != kStgueteMissing) Mem_Free(kStgueteSource, __LINE__, "Stahlguete.name", const_cast<char*>(name));
}

// The row of the code, or null when it names nothing.
const Stahlguete* Stguete_Resolve(int code) {
  (void)kStgueteRegistered;
  // The user bit is tested before the code is split, since such a code is searched for by its full
  // value and not used as an index.
  if (code & kStahlgueteUser) {
    const int i = g_stguete_user.Find(code);
    return i < 0 ? nullptr : &g_stguete_user.rows[i];
  }
  // The mask leaves 0 to 65535, never a negative number, so one upper bound is enough.
  const int index = code & 0xFFFF;
  if (index >= kStahlgueteRows) return nullptr;
  return Ec_Table(code) ? &Stahlguete_Tabelle_EC[index] : &Stahlguete_Tabelle_DIN[index];
}

}  // namespace

const Stahlguete* Get_Stahlguete_Record(int code) {
  const Stahlguete* row = Stguete_Resolve(code);
  return row ? row : Get_Fallback_Stahlguete(Ec_Table(code) ? 1 : 0);
}

double Get_Stahlguete_Fy(int code, double t) {
  const Stahlguete* row = Get_Stahlguete_Record(code);
  // The limit itself still counts as thin: with a limit of 40, t = 40 gives fy_1 and t = 41 gives
  // fy_2. The row's t_max plays no part.
  return t > row->t_lim ? row->fy_2 : row->fy_1;
}

double Get_Stahlguete_E_G(int code, double* g) {
  const Stahlguete* row = Get_Stahlguete_Record(code);
  if (g) *g = row->G;
  return row->E;
}

const char* Get_Stahlguete_Name(int code) {
  const Stahlguete* row = Stguete_Resolve(code);
  return row ? row->name : kStgueteMissing;
}

int Get_Stahlguete_Bemessungswerte(int code, double t, double gamma, double out[4]) {
  if (!out) return 0;
  const double fy = Get_Stahlguete_Fy(code, t);
  // Zero is caught here because the other branch divides by gamma. With fy 235 and gamma 1.1 that
  // branch gives about 213.6 in places 0, 1 and 3, and about 123.3 in place 2.
  if (gamma == 0.0) {
    out[0] = out[1] = out[2] = out[3] = 0.0;
  } else {
    out[0] = out[1] = out[3] = fy / gamma;
    out[2] = fy / gamma * 0.5773502691896258;  // 1/√3: the shear strength
  }
  return (code & kStahlgueteUser) || (code & 0xFFFF) < kStahlgueteRows ? 1 : 0;
}

int Put_User_Stahlguete(const Stahlguete* given) {
  (void)kStgueteRegistered;
  if (!given) return 0;
  // The given row may lie in the array itself: copy it before anything moves.
  const Stahlguete row = *given;
  const int id = g_stguete_user.Id(row.id);
  // An index below 0 means there is no slot; nothing has been copied or freed by then, so the call
  // can simply return 0.
  const int i = g_stguete_user.Slot(id, kStgueteSource);
  if (i < 0) return 0;
  // The copy is made before the old name goes: the given name may be it.
  const char* name = kStgueteMissing;
  // If the copy can't be made, the row is still stored and shows the placeholder.
  if (row.name) {
    if (char* copy = Mem_Strdup(kStgueteSource, __LINE__, "Stahlguete.name", row.name)) name = copy;
  }
  Free_Name(g_stguete_user.rows[i].name);
  // The assignment also brings in the caller's name pointer and id. Both are replaced at once, so
  // the row never keeps memory that belongs to the caller.
  g_stguete_user.rows[i] = row;
  g_stguete_user.rows[i].name = name;
  g_stguete_user.rows[i].id = id;
  return id;
}

int Delete_User_Stahlguete(int code) {
  const int i = g_stguete_user.Find(code);
  if (i < 0) return 0;
  // The name must go while index i still refers to this row; after Remove it could no longer be
  // reached there.
  Free_Name(g_stguete_user.rows[i].name);
  g_stguete_user.Remove(i);
  return 1;
}

// Frees the names and sets the count to zero but leaves the array itself alone; only the state
// reset above gives that back.
void Clear_User_Stahlgueten() {
  for (int i = 0; i < g_stguete_user.count; ++i) Free_Name(g_stguete_user.rows[i].name);
  g_stguete_user.count = 0;
}

int Count_User_Stahlgueten() { return g_stguete_user.count; }

// The index counts the added rows from 0 and is not a code. Outside the range the EC fallback
// comes back, so a loop that runs too far gets a row and not null.
const Stahlguete* Get_User_Stahlguete(int i) {
  if (i < 0 || i >= g_stguete_user.count) return Get_Fallback_Stahlguete(1);
  return &g_stguete_user.rows[i];
}

const Stahlguete* Get_Fallback_Stahlguete(int variant) { return variant == 1 ? &kFallbackEc : &kFallbackDin; }

// Returns where key stands in codes, for use as the preselected position. With duplicates the last
// one wins: key 5 in {5, 7, 5} gives 2. A missing key gives 0, the same as a match in first place.
int Fill_Stahlguete_List(int list_control, const int* codes, int n, int key) {
  if (!codes || n <= 0) return 0;
  int position = 0;
  for (int i = 0; i < n; ++i) {
    Fill_Stringlist_of_PS(list_control, BLACK_CI, Get_Stahlguete_Name(codes[i]));
    if (codes[i] == key) position = i;
  }
  return position;
}

// The way back from a list position to its code, for the same array that filled the list. Outside
// the range the answer is 5, which is row 5 of the DIN table, "S235 (St37)".
int Get_Stahlguete_Code_At(int position, const int* codes, int n) {
  if (!codes || position < 0 || position >= n) return 5;
  return codes[position];
}
