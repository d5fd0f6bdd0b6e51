/*
 * Looks up aluminium material rows by an integer code, from a table built at compile time or from
 * rows the user has added. Bit 0x8000 of the code chooses between the two, and an unknown code
 * leads to one fallback row, so the getters need no null test. User rows live in g_user and own
 * heap copies of their name, alloy and temper; putting, deleting and clearing rows must keep that
 * ownership in step. A state reset frees those texts first and then the array.
 */
#include "tarvextr/profiles/alguete.h"

#include <array>
#include <cctype>
#include <cstring>

#include "itools/ombu.h"
#include "tarvextr/profiles/guete_rows_internal.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kAlgueteSource = "tarvextr/alguete";
// Stands in for a text that is absent or could not be copied. It is recognised by its address, not
// its characters, so it must remain a single shared pointer.
constexpr const char* kMissing = "?????";
constexpr const char* kAlgueteA = "A";
constexpr const char* kAlgueteB = "B";

// One line of the built-in table, holding only what differs from row to row; Row adds the rest. A
// line's position in kLines becomes its id, so inserting or moving lines changes the codes of
// those behind.
struct Alu_Line {
  // Not a unique key: "6005A T6 ¾ 5" occurs twice, once with f0 225 and once with 215. Only the id
  // tells such rows apart.
  const char* name;
  const char* alloy;
  const char* temper;
  // Where a material is split by thickness, the next range starts 0.001 higher, as in 0 to 50 and
  // 50.001 to 80 for 5083 O/H111. The two rho values are stored, not computed: in the first row
  // 75/180 gives 0.42 and 155/220 gives 0.7, so a changed strength needs its rho changed too. The
  // last five rows hold 0 for both.
  double t_min, t_max, f0, fu, A50, f0_haz, fu_haz, rho_o_haz, rho_u_haz;
  const char* klasse;
  double n_p;
};

// "¾" is the byte 0xF3, the output list's sign "not greater than".
constexpr Alu_Line kLines[kAlugueteRows] = {
    {"3004 H14", "3004", "H14", 0, 6, 180, 220, 1, 75, 155, 0.42, 0.7, kAlgueteB, 23},
    {"3004 H24/H34", "3004", "H24/H34", 0, 3, 170, 220, 3, 75, 155, 0.44, 0.7, kAlgueteB, 18},
    {"3004 H16", "3004", "H16", 0, 4, 200, 240, 1, 75, 155, 0.38, 0.65, kAlgueteB, 25},
    {"3004 H26/H36", "3004", "H26/H36", 0, 3, 190, 240, 3, 75, 155, 0.39, 0.65, kAlgueteB, 20},
    {"3005 H14", "3005", "H14", 0, 6, 150, 170, 1, 56, 115, 0.37, 0.68, kAlgueteB, 38},
    {"3005 H24", "3005", "H24", 0, 3, 130, 170, 4, 56, 115, 0.43, 0.68, kAlgueteB, 18},
    {"3005 H16", "3005", "H16", 0, 4, 175, 195, 1, 56, 115, 0.32, 0.59, kAlgueteB, 43},
    {"3005 H26", "3005", "H26", 0, 3, 160, 195, 3, 56, 115, 0.35, 0.59, kAlgueteB, 24},
    {"3103 H14", "3103", "H14", 0, 25, 120, 140, 2, 44, 90, 0.37, 0.64, kAlgueteB, 31},
    {"3103 H24", "3103", "H24", 0, 12.5, 110, 140, 4, 44, 90, 0.4, 0.64, kAlgueteB, 20},
    {"3103 H16", "3103", "H16", 0, 4, 145, 160, 1, 44, 90, 0.3, 0.56, kAlgueteB, 48},
    {"3103 H26", "3103", "H26", 0, 4, 135, 160, 2, 44, 90, 0.33, 0.56, kAlgueteB, 28},
    {"5005 O/H111", "5005", "O/H111", 0, 50, 35, 100, 15, 35, 100, 1, 1, kAlgueteB, 5},
    {"5005 H12", "5005/5005A", "H12", 0, 12.5, 95, 125, 2, 44, 100, 0.46, 0.8, kAlgueteB, 18},
    {"5005 H22/H32", "5005/5005A", "H22/H32", 0, 12.5, 80, 125, 4, 44, 100, 0.55, 0.8, kAlgueteB, 11},
    {"5005 H14", "5005/5005A", "H14", 0, 12.5, 120, 145, 2, 44, 100, 0.37, 0.69, kAlgueteB, 25},
    {"5005 H24/H34", "5005/5005A", "H24/H34", 0, 12.5, 110, 145, 3, 44, 100, 0.4, 0.69, kAlgueteB, 17},
    {"5052 H12", "5052", "H12", 0, 40, 160, 210, 4, 80, 170, 0.5, 0.81, kAlgueteB, 17},
    {"5052 H22/H32", "5052", "H22/H32", 0, 40, 130, 210, 5, 80, 170, 0.62, 0.81, kAlgueteB, 10},
    {"5052 H14", "5052", "H14", 0, 25, 180, 230, 3, 80, 170, 0.44, 0.74, kAlgueteB, 19},
    {"5052 H24/H34", "5052", "H24/H34", 0, 25, 150, 230, 4, 80, 170, 0.53, 0.74, kAlgueteB, 11},
    {"5049 O/H111", "5049", "O/H111", 0, 100, 80, 190, 12, 80, 190, 1, 1, kAlgueteB, 6},
    {"5049 H14", "5049", "H14", 0, 25, 190, 240, 3, 100, 190, 0.53, 0.79, kAlgueteB, 20},
    {"5049 H24/H34", "5049", "H24/H34", 0, 25, 160, 240, 6, 100, 190, 0.63, 0.79, kAlgueteB, 12},
    {"5454 O/H111", "5454", "O/H111", 0, 80, 85, 215, 12, 85, 215, 1, 1, kAlgueteB, 5},
    {"5454 H14", "5454", "H14", 0, 25, 220, 270, 2, 105, 215, 0.48, 0.8, kAlgueteB, 22},
    {"5454 H24/H34", "5454", "H24/H34", 0, 25, 200, 270, 4, 105, 215, 0.53, 0.8, kAlgueteB, 15},
    {"5754 O/H111", "5754", "O/H111", 0, 100, 80, 190, 12, 80, 190, 1, 1, kAlgueteB, 6},
    {"5754 H14", "5754", "H14", 0, 25, 190, 240, 3, 100, 190, 0.53, 0.79, kAlgueteB, 20},
    {"5754 H24/H34", "5754", "H24/H34", 0, 25, 160, 240, 6, 100, 190, 0.63, 0.79, kAlgueteB, 12},
    {"5083 O/H111 ¾ 50", "5083", "O/H111, t ¾ 50 mm", 0, 50, 125, 275, 11, 125, 275, 1, 1, kAlgueteB, 6},
    {"5083 O/H111 > 50", "5083", "O/H111, t > 50 mm", 50.001, 80, 115, 270, 14, 115, 270, 1, 1, kAlgueteB, 6},
    {"5083 H12", "5083", "H12", 0, 40, 250, 305, 3, 155, 275, 0.62, 0.9, kAlgueteB, 22},
    {"5083 H22/H32", "5083", "H22/H32", 0, 40, 215, 305, 5, 155, 275, 0.72, 0.9, kAlgueteB, 14},
    {"5083 H14", "5083", "H14", 0, 25, 280, 340, 2, 155, 275, 0.55, 0.81, kAlgueteA, 22},
    {"5083 H24/H34", "5083", "H24/H34", 0, 25, 250, 340, 4, 155, 275, 0.62, 0.81, kAlgueteA, 14},
    {"6061 T4/T451", "6061", "T4/T451", 0, 12.5, 110, 205, 12, 95, 150, 0.86, 0.73, kAlgueteB, 23},
    {"6061 T6/T651", "6061", "T6/T651", 0, 12.5, 240, 290, 6, 115, 175, 0.48, 0.6, kAlgueteA, 23},
    {"6061 T651", "6061", "T651", 12.501, 80, 240, 290, 6, 115, 175, 0.48, 0.6, kAlgueteA, 23},
    {"6082 T4/T451", "6082", "T4/T451", 0, 12.5, 110, 205, 12, 100, 160, 0.91, 0.78, kAlgueteB, 8},
    {"6082 T61/T6151", "6082", "T61/T6151", 0, 12.5, 205, 280, 10, 125, 185, 0.61, 0.66, kAlgueteA, 15},
    {"6082 T6151", "6082", "T6151", 12.501, 100, 200, 275, 12, 125, 185, 0.63, 0.67, kAlgueteA, 14},
    {"6082 T6/T651 ¾ 6", "6082", "T6/T651, t ¾ 6 mm", 0, 6, 260, 310, 6, 125, 185, 0.48, 0.6, kAlgueteA, 25},
    {"6082 T6/T651 > 6", "6082", "T6/T651, t > 6 mm", 6.001, 12.5, 255, 300, 9, 125, 185, 0.49, 0.62, kAlgueteA, 27},
    {"6082 T651", "6082", "T651", 12.501, 100, 240, 295, 7, 125, 185, 0.52, 0.63, kAlgueteA, 21},
    {"7020 T6", "7020", "T6", 0, 12.5, 280, 350, 7, 205, 280, 0.73, 0.8, kAlgueteA, 19},
    {"7020 T651", "7020", "T651", 0, 40, 280, 350, 9, 205, 280, 0.73, 0.8, kAlgueteA, 19},
    {"8011A H14", "8011A", "H14", 0, 12.5, 110, 125, 2, 37, 85, 0.34, 0.68, kAlgueteB, 37},
    {"8011A H24", "8011A", "H24", 0, 12.5, 100, 125, 3, 37, 85, 0.37, 0.68, kAlgueteB, 22},
    {"8011A H16", "8011A", "H16", 0, 4, 130, 145, 1, 37, 85, 0.28, 0.59, kAlgueteB, 33},
    {"8011A H26", "8011A", "H26", 0, 4, 120, 145, 2, 37, 85, 0.31, 0.59, kAlgueteB, 33},
    {"5083 O/H111/F/H112", "5083", "O/H111/F/H112", 0, 200, 110, 270, 12, 110, 270, 1, 1, kAlgueteB, 5},
    {"5083 H12/22/32", "5083", "H12/22/32", 0, 10, 200, 280, 6, 135, 270, 0.68, 0.96, kAlgueteB, 14},
    {"5083 H14/24/34", "5083", "H14/24/34", 0, 5, 235, 300, 4, 135, 270, 0.57, 0.9, kAlgueteA, 18},
    {"5454 O/H111/F/H112", "5454", "O/H111/F/H112", 0, 25, 85, 200, 16, 85, 200, 1, 1, kAlgueteB, 5},
    {"5754 O/H111/F/H112", "5754", "O/H111/F/H112", 0, 25, 80, 180, 14, 80, 180, 1, 1, kAlgueteB, 6},
    {"5754 H14/24/H34", "5754", "H14/24/H34", 0, 10, 180, 240, 4, 100, 180, 0.56, 0.75, kAlgueteB, 16},
    {"6060 T5 ¾ 5", "6060", "T5, t ¾ 5 mm", 0, 5, 120, 160, 8, 50, 80, 0.42, 0.5, kAlgueteB, 17},
    {"6060 T5 > 5", "6060", "T5, t > 5 mm", 5.001, 25, 100, 140, 8, 50, 80, 0.5, 0.57, kAlgueteB, 14},
    {"6060 T6 ¾ 15", "6060", "T6, t ¾ 15 mm", 0, 15, 140, 170, 8, 60, 100, 0.43, 0.59, kAlgueteA, 24},
    {"6060 T6 ¾ 20", "6060", "T6, t ¾ 20 mm", 0, 20, 160, 215, 12, 60, 100, 0.38, 0.47, kAlgueteA, 16},
    {"6060 T64", "6060", "T64", 0, 15, 120, 180, 12, 60, 100, 0.5, 0.56, kAlgueteA, 12},
    {"6060 T66 ¾ 3", "6060", "T66, t ¾ 3 mm", 0, 3, 160, 215, 8, 65, 110, 0.41, 0.51, kAlgueteA, 16},
    {"6060 T66 > 3", "6060", "T66, t > 3 mm", 3.001, 25, 150, 195, 8, 65, 110, 0.43, 0.56, kAlgueteA, 18},
    {"6061 T4 < 25", "6061", "T4, t < 25 mm", 0, 25, 110, 180, 15, 95, 150, 0.86, 0.83, kAlgueteB, 8},
    {"6061 T4 ¾ 20", "6061", "T4, t ¾ 20 mm", 0, 20, 110, 205, 16, 95, 150, 0.86, 0.73, kAlgueteB, 8},
    {"6061 T6 < 25", "6061", "T6, t < 25 mm", 0, 25, 240, 260, 8, 115, 175, 0.48, 0.67, kAlgueteA, 55},
    {"6061 T6 ¾ 20", "6061", "T6, t ¾ 20 mm", 0, 20, 240, 290, 10, 115, 175, 0.48, 0.6, kAlgueteA, 23},
    {"6063 T5 ¾ 3", "6063", "T5, t ¾ 3 mm", 0, 3, 130, 175, 8, 60, 100, 0.46, 0.57, kAlgueteB, 16},
    {"6063 T5 > 3", "6063", "T5, t > 3 mm", 3.001, 25, 110, 160, 7, 60, 100, 0.55, 0.63, kAlgueteB, 13},
    {"6063 T6 ¾ 25", "6063", "T6, t ¾ 25 mm", 0, 25, 160, 195, 8, 65, 110, 0.41, 0.56, kAlgueteA, 24},
    {"6063 T6 ¾ 20", "6063", "T6, t ¾ 20 mm", 0, 20, 190, 220, 10, 65, 110, 0.34, 0.5, kAlgueteA, 31},
    {"6063 T66 ¾ 10", "6063", "T66, t ¾ 10 mm", 0, 10, 200, 245, 8, 75, 130, 0.38, 0.53, kAlgueteA, 22},
    {"6063 T66 > 10", "6063", "T66, t > 10 mm", 10.001, 25, 180, 225, 8, 75, 130, 0.42, 0.53, kAlgueteA, 21},
    {"6063 T66 ¾ 20", "6063", "T66, t ¾ 20 mm", 0, 20, 195, 230, 10, 75, 130, 0.38, 0.57, kAlgueteA, 28},
    {"6005A T6 ¾ 5", "6000A", "T6, t ¾ 5 mm", 0, 5, 225, 270, 8, 115, 165, 0.51, 0.61, kAlgueteA, 25},
    {"6005A T6 ¾ 10", "6000A", "T6, t ¾ 10 mm", 5.001, 10, 215, 260, 8, 115, 165, 0.53, 0.63, kAlgueteA, 24},
    {"6005A T6 > 10", "6000A", "T6, t > 10 mm", 10.001, 25, 200, 250, 8, 115, 165, 0.58, 0.66, kAlgueteA, 20},
    {"6005A T6 ¾ 5", "6000A", "T6, t ¾ 5 mm", 0, 5, 215, 255, 8, 115, 165, 0.53, 0.65, kAlgueteA, 26},
    {"6005A T6 > 5", "6000A", "T6, t > 5 mm", 5.001, 10, 200, 250, 8, 115, 165, 0.58, 0.66, kAlgueteA, 20},
    {"6106 T6", "6106", "T6", 0, 10, 200, 250, 8, 95, 160, 0.48, 0.64, kAlgueteA, 20},
    {"6082 T4", "6082", "T4", 0, 25, 110, 205, 14, 100, 160, 0.91, 0.78, kAlgueteB, 8},
    {"6082 T5", "6082", "T5", 0, 5, 230, 270, 8, 125, 185, 0.54, 0.69, kAlgueteB, 28},
    {"6082 T6 ¾ 5 (EP,ET)", "6082", "T6, t ¾ 5 mm (EP,ET)", 0, 5, 250, 290, 8, 125, 185, 0.5, 0.64, kAlgueteA, 32},
    {"6082 T6 > 5", "6082", "T6, t > 5 mm", 5.001, 15, 260, 310, 10, 125, 185, 0.48, 0.6, kAlgueteA, 25},
    {"6082 T6 ¾ 20", "6082", "T6, t ¾ 20 mm", 0, 20, 250, 295, 8, 125, 185, 0.5, 0.63, kAlgueteA, 27},
    {"6082 T6 > 20", "6082", "T6, t > 20 mm", 20.001, 150, 260, 310, 8, 125, 185, 0.48, 0.6, kAlgueteA, 25},
    {"6082 T6 ¾ 5 (DT)", "6082", "T6, t ¾ 5 mm (DT)", 0, 5, 255, 310, 8, 125, 185, 0.49, 0.6, kAlgueteA, 22},
    {"6082 T6 > 5 (DT)", "6082", "T6, t > 5 mm (DT)", 5.001, 20, 240, 310, 10, 125, 185, 0.52, 0.6, kAlgueteA, 17},
    {"7020 T6 ¾ 15", "7020", "T6, t ¾ 15 mm", 0, 15, 290, 350, 10, 205, 280, 0.71, 0.8, kAlgueteA, 23},
    {"7020 T6 ¾ 40", "7020", "T6, t ¾ 40 mm", 15.001, 40, 275, 350, 10, 205, 280, 0.75, 0.8, kAlgueteA, 19},
    {"7020 T6 ¾ 20", "7020", "T6, t ¾ 20 mm", 0, 20, 280, 350, 10, 205, 280, 0.73, 0.8, kAlgueteA, 18},
    {"5754 H112 (L)", "5754", "H112, längs", 0, 150, 80, 180, 15, 80, 180, 0, 0, kAlgueteB, 0},
    {"5083 H112 (L)", "5083", "H112, längs", 0, 150, 120, 270, 12, 120, 270, 0, 0, kAlgueteB, 0},
    {"5083 H112 (T)", "5083", "H112, transversal", 0, 150, 110, 260, 10, 110, 260, 0, 0, kAlgueteB, 0},
    {"6082 T6 (L)", "6082", "T6, längs", 0, 100, 260, 310, 6, 125, 185, 0, 0, kAlgueteA, 0},
    {"6082 T6 (T)", "6082", "T6, transversal", 0, 100, 250, 290, 5, 125, 185, 0, 0, kAlgueteA, 0},
};

// Joins a line with its id and the four constants common to the built-in rows. The initialiser
// goes by position, so it must follow the field order of Aluguete; two doubles swapped would still
// compile.
constexpr Aluguete Row(int id, const Alu_Line& l) {
  return Aluguete{id,   l.name,   l.alloy,  l.temper,    l.t_min,     l.t_max,     70000.0,     27000.0, 0.3,
                  2.3e-5, l.f0, l.fu, l.A50, l.f0_haz, l.fu_haz, l.rho_o_haz, l.rho_u_haz, l.klasse, l.n_p};
}

// Gives each row its own index as id, which lets Resolve index the table directly instead of
// searching it.
constexpr std::array<Aluguete, kAlugueteRows> Make_Table() {
  std::array<Aluguete, kAlugueteRows> t{};
  for (int i = 0; i < kAlugueteRows; ++i) t[i] = Row(i, kLines[i]);
  return t;
}
constexpr std::array<Aluguete, kAlugueteRows> kTable = Make_Table();

// Answers for unknown codes. Its id is kAlugueteRows, one past the last table row, and its
// strengths are those of "3004 H14", but with a t_max of 10 instead of 6 and class A instead of B.
constexpr Aluguete kFallback = Row(kAlugueteRows, {kMissing, kMissing, kMissing, 0, 10, 180, 220, 1, 75, 155, 0.42,
                                                   0.7, kAlgueteA, 23});

// The rows in use are 0 to count - 1. Their name, alloy and temper are heap copies or kMissing,
// while klasse points to one of the two constants above and is not freed.
Guete_User_Rows<Aluguete> g_user;
const int kAlgueteRegistered = Register_State_Reset([] {
  // Has to come before Free_Array, because the texts can be reached only through the rows.
  Clear_User_Alugueten();
  g_user.Free_Array(kAlgueteSource);
});

void Alguete_Free_Text(const char* text) {
  if (text && text != kMissing) Mem_Free(kAlgueteSource, __LINE__, "Aluguete.text", const_cast<char*>(text));
}

void Free_Texts(Aluguete& row) {
  Alguete_Free_Text(row.name);
  Alguete_Free_Text(row.alloy);
  Alguete_Free_Text(row.temper);
}

// The result is not null, even when the copy fails; a row then shows kMissing rather than being
// refused.
const char* Copy_Text(const char* text) {
  if (!text) return kMissing;
  char* copy = Mem_Strdup(kAlgueteSource, __LINE__, "Aluguete.text", text);
  return copy ? copy : kMissing;
}

// Finds the row for a code, or null if there is none; Get_Aluguete_Record turns that null into the
// fallback.
const Aluguete* Resolve(int code) {
  (void)kAlgueteRegistered;
  // Only the low 16 bits count, so 0x10005 finds the same row as 5. The mask also makes a negative
  // code non-negative: -1 becomes 0xFFFF and is looked up among the user rows.
  const int b = code & 0xFFFF;
  if (b & 0x8000) {
    const int i = g_user.Find(b);
    return i < 0 ? nullptr : &g_user.rows[i];
  }
  // Needs no lower bound, since the mask has ruled out negative values.
  return b < kAlugueteRows ? &kTable[b] : nullptr;
}

}  // namespace

// The result is not null. A pointer to a user row should not be kept across a put, delete or
// clear, which may free its texts or overwrite it.
const Aluguete* Get_Aluguete_Record(int code) {
  const Aluguete* row = Resolve(code);
  return row ? row : &kFallback;
}

// An unknown code is not reported by these getters: they return the fallback's numbers, here 180.
double Get_Aluguete_F0(int code) { return Get_Aluguete_Record(code)->f0; }
double Get_Aluguete_Fu(int code) { return Get_Aluguete_Record(code)->fu; }
double Get_Aluguete_Tmin(int code) { return Get_Aluguete_Record(code)->t_min; }
double Get_Aluguete_Tmax(int code) { return Get_Aluguete_Record(code)->t_max; }

// Returns E and, if g is not null, stores G there, both from the same row.
double Get_Aluguete_E_G(int code, double* g) {
  const Aluguete* row = Get_Aluguete_Record(code);
  if (g) *g = row->G;
  return row->E;
}

// These texts still belong to the row; a caller must neither free them nor use them after a user
// row is replaced or deleted.
const char* Get_Aluguete_Name(int code) { return Get_Aluguete_Record(code)->name; }
const char* Get_Aluguete_Legierung(int code) { return Get_Aluguete_Record(code)->alloy; }
const char* Get_Aluguete_Zustand(int code) { return Get_Aluguete_Record(code)->temper; }

int Is_Aluguete_Klasse_B(int code) {
  // The first letter is enough, as stored rows hold just "A" or "B". The cast matters because
  // toupper is undefined for a negative char.
  const char* k = Get_Aluguete_Record(code)->klasse;
  return k && std::toupper(static_cast<unsigned char>(k[0])) == 'B' ? 1 : 0;
}

// Adds a user row or replaces the one with the same id, and returns the id it is stored under, or
// 0 on failure. The caller keeps its own texts, since the row gets copies.
int Put_User_Aluguete(const Aluguete* given) {
  (void)kAlgueteRegistered;
  if (!given) return 0;
  const Aluguete row = *given;  // the given row may lie in the array itself
  const int id = g_user.Id(row.id);
  const int i = g_user.Slot(id, kAlgueteSource);
  // Leaving here costs nothing, as no text has been copied yet.
  if (i < 0) return 0;
  // Copies first: the given texts may be the ones freed here.
  const char* name = Copy_Text(row.name);
  const char* alloy = Copy_Text(row.alloy);
  const char* temper = Copy_Text(row.temper);
  Free_Texts(g_user.rows[i]);
  Aluguete& stored = g_user.rows[i];
  // Brings the caller's pointers and id along with the numbers. The three texts, klasse and id
  // must therefore all be set again below, or the row would later free memory it does not own.
  stored = row;
  stored.name = name;
  stored.alloy = alloy;
  stored.temper = temper;
  // Stricter than Is_Aluguete_Klasse_B: just the single letter counts, so "b" is stored as B,
  // while "B1", an empty text and null become A.
  const bool b = row.klasse && std::toupper(static_cast<unsigned char>(row.klasse[0])) == 'B' && !row.klasse[1];
  stored.klasse = b ? kAlgueteB : kAlgueteA;
  // Has to follow the whole-row assignment, which would otherwise leave the id as the caller gave
  // it.
  stored.id = id;
  return id;
}

// Searches the user rows alone, so the built-in table cannot be changed from here. Returns 1 if a
// row was removed and 0 if the code was not found.
int Delete_User_Aluguete(int code) {
  const int i = g_user.Find(code & 0xFFFF);
  if (i < 0) return 0;
  // Must precede Remove, after which i no longer stands for this row.
  Free_Texts(g_user.rows[i]);
  g_user.Remove(i);
  return 1;
}

// Frees the texts and empties the list but keeps the array itself; releasing that is left to the
// state reset.
void Clear_User_Alugueten() {
  for (int i = 0; i < g_user.count; ++i) Free_Texts(g_user.rows[i]);
  g_user.count = 0;
}

int Count_User_Alugueten() { return g_user.count; }

// Takes a position from 0 to Count_User_Alugueten() - 1, not a code. Any other position gives the
// fallback, so a loop must end by the count and not wait for null.
const Aluguete* Get_User_Aluguete(int i) {
  if (i < 0 || i >= g_user.count) return &kFallback;
  return &g_user.rows[i];
}

// Comparing this address with the result of Get_Aluguete_Record tells a caller whether a code was
// unknown.
const Aluguete* Get_Fallback_Aluguete() { return &kFallback; }
