/*
 * Writes the support list of a run as marked-up text tables: spring constants, load-case results
 * and combination results per support point. The run first fills the shared Nwl_Lager_Run with a
 * file and callbacks; the writers fetch a point's values and selection through it. For
 * combinations, Begin_Lager_Kombination_Table sets up the point's table state and writes the head,
 * then the row functions add rows to the table left open. That state and the last written heading
 * are shared by these functions, so rows for a point belong after its begin call. Rows that are
 * not wanted are skipped with result 1.
 */
#include "calcrun/nwltab.h"

#include "calcrun/nwtab_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/extrmat.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/superpos/nwextab.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"

namespace {

struct NwlState {
  Nwl_Lager_Run run;
  Nwl_Table_State table;
  const void* last_item = nullptr;  // combination, set or group whose heading was written
  int last_point = -1;
};

// One instance serves the whole process, so two runs cannot write at the same time.
NwlState g_nwltab;

// Drops the file pointer without closing it; the file stays with whoever opened it.
void Nwltab_Reset_State() { g_nwltab = NwlState{}; }
// Exists for its initializer, which registers the reset during static initialization; the value
// itself is not used.
const int kNwltabResetRegistered = Register_State_Reset(&Nwltab_Reset_State);

// Indexed by component number: 0 to 5 displacements, 7 to 13 forces. Entry 6 has a name but no
// column in either table.
const char* const kComponentNames[14] = {
    "u╬\\X╬r",  "u╬\\Y╬r",  "u╬\\Z╬r",  "┌╬\\X╬r",  "┌╬\\Y╬r",  "┌╬\\t╬r",  "Ê╬\\X╬r",
    "AP╬\\X╬r", "AP╬\\Y╬r", "AP╬\\Z╬r", "AM╬\\X╬r", "AM╬\\Y╬r", "AM╬\\Z╬r", "M╬\\Â╬r",
};
// The names' visible columns in a combination row: the longest name, so
// the values stand under the head's lead "   Typ    " as the "----" rows do.
constexpr int kNwltabNameColumns = 3;

const char kDispNames[] = "    u╬\\X╬r      u╬\\Y╬r      u╬\\Z╬r      ┌╬\\X╬r      ┌╬\\Y╬r      ┌╬\\Z╬r  ";
const char kForceNames[] =
    "     AP╬\\X╬r      AP╬\\Y╬r      AP╬\\Z╬r      AM╬\\X╬r      AM╬\\Y╬r      AM╬\\Z╬r      AM╬\\Â╬r ";
const char kDispUnits[] = "    mm      mm      mm      ë       ë       ë   ";
const char kForceUnits[] = "     kN       kN       kN       kNm      kNm      kNm      kNm╬/2╬r";
const char kNwltabIndent[] = "   ";

// The loaded point's id and nine values (the library's exchange objects
// unless the run hands its own).
bool Point(int i, int* id, double values[9]) {
  if (i < 0) return false;
  // A callback replaces the library's points completely; if it reports no point, there is no
  // fallback to the loaded ones. On false the values must not be used.
  if (g_nwltab.run.point) return g_nwltab.run.point(i, id, values) != 0;
  if (i >= Run_Point_Count()) return false;
  const float* v = Get_Point_Values(i);
  if (!v) return false;
  *id = Get_Point_Member(i);
  for (int k = 0; k < 9; ++k) values[k] = v[k];
  return true;
}

Nwl_Auswahl Selection(int i) {
  // Filled with the defaults first, so a callback may change just the switches it cares about.
  Nwl_Auswahl a = Lager_Default_Auswahl();
  if (g_nwltab.run.selection) g_nwltab.run.selection(i, &a);
  return a;
}

bool Any_Support_Value(const double v[9]) {
  // Starts at 3 because the first three values are the position and two zeros. A fixed direction
  // is negative and therefore counts as support too.
  for (int k = 3; k < 9; ++k)
    if (v[k] != 0.0) return true;
  return false;
}

// Writes two lines, names and then units. unit_lead starts with the line break and indents the
// units as far as the rows' lead; the label column has no unit.
void Write_Name_Lines(FILE* file, int flags, const char* label_head, const char* unit_lead) {
  if (flags & 1) std::fputs(kDispNames, file);
  if (flags & 2) std::fputs(kForceNames, file);
  if (flags & 4) std::fputs(label_head, file);
  std::fputs(unit_lead, file);
  if (flags & 1) std::fputs(kDispUnits, file);
  if (flags & 2) std::fputs(kForceUnits, file);
  std::fputs("\n", file);
}

void Write_Spring(FILE* file, const char* name, const char* value_format, double v) {
  std::fputs(name, file);
  if (v > 0)
    Vuk_Fprintf(file, value_format, v);
  else
    std::fputs(v < 0 ? "fest" : "----", file);
}

// Begins the detail block of point i in the output file; false without one.
bool Begin_Point_Block(int i) {
  int id = 0;
  double v[9];
  // Tests the file as well, so the row writers that come through here need no check of their own.
  if (!g_nwltab.run.file || !Point(i, &id, v)) return false;
  Begin_Block(g_nwltab.run.file, id, 0, kNwdpDetailPoint);
  return true;
}

// Whether component k has a row of the extremes at a point with values v
// (x, 0, 0, the six support values). Displacement k and force k + 7 share
// the direction of support value k: a fixed direction has no displacement,
// a free one no reaction.
bool Extreme_Component(const Nwl_Table_State& s, int k, const double v[9]) {
  if (k >= 0 && k <= 5) return (s.flags & 1) && v[k + 3] >= 0.0;
  // Force 7 looks at v[3] and force 12 at v[8]. Component 13 belongs to no single direction and
  // has a row whenever forces are shown.
  if (k >= 7 && k <= 13) return (s.flags & 2) && (k > 12 || v[k - 4] != 0.0);
  return false;
}

// Kind 1 takes every row. Kind 2 takes rows only while the verification has at most one item of
// the counted sorts, and none without a verification.
bool Combination_Kind_Wanted(const Nwl_Table_State& s, const Nachweis* verification) {
  if (s.kind == 1) return true;
  if (s.kind != 2 || !verification) return false;
  return Count_Nachweis_Items(verification, kCount_Extremierungen | kCount_Lastkollektive | kCount_Gruppen |
                                                kCount_Unterextremierungen) <= 1;
}

int Item_Row(int i, int k, int flag, const double* values, const Nachweis* verification, const void* item,
             const char* heading, const ExtrSlot* origin) {
  const Nwl_Table_State& s = Setup_Lager_Table_State(i);
  int id = 0;
  double v[9];
  // All checks come before the block is opened, so a row that is not wanted leaves neither a block
  // nor a heading behind.
  if (!s.flags || !Point(i, &id, v) || !Extreme_Component(s, k, v)) return 1;
  if (!Combination_Kind_Wanted(s, verification)) return 1;
  if (!Begin_Point_Block(i)) return 1;
  // Items are compared by address, and the point counts too: the same set at the next point gets
  // its heading again.
  if (item != g_nwltab.last_item || i != g_nwltab.last_point) {
    Vuk_Fprintf(g_nwltab.run.file, " ╬{╬R0xf00} ╬b%s╬r\n", heading);
    g_nwltab.last_item = item;
    g_nwltab.last_point = i;
  }
  return Write_Kombination_Row(g_nwltab.run.file, &s, k, flag, values, origin);
}

}  // namespace

namespace nwtab_internal {

// Takes the column edges, at least one, by value and adjusts its own copy. The last edge only
// closes the table: it is not printed but decides the final 1 or 2 of the count line. Load-case
// edges 5.5, 53.5 with labels become 5.0, 54.0, 74.0; the line says 2 columns, prints 5.00 and
// 54.00, and ends in 1 because 74 is below 107.
void Write_Boundaries(FILE* file, std::vector<double> b, bool labels, double label_end, double wide_from) {
  if (labels) {
    b.back() += 0.5;
    b.push_back(label_end);
  }
  b.front() -= 0.5;
  const int n = static_cast<int>(b.size()) - 1;
  Vuk_Fprintf(file, "1 1 -1 -1 %d 0 0 0 0 0 0 0 %d\n", n, b.back() >= wide_from ? 2 : 1);
  for (int k = 0; k < n; ++k) Vuk_Fprintf(file, " %.2f", b[k]);
}

std::string Name_Field(const char* name, int columns) {
  std::string field = name ? name : "";
  // Pads by displayed length, since the markup in a name takes bytes but no columns. The max keeps
  // a longer name from turning into a huge unsigned count.
  field.append(static_cast<size_t>(std::max(0, columns - MT_String_Length(field.c_str()))), ' ');
  return field;
}

void Write_Column_Mark(FILE* file, double c, double w, int flag, int name_columns, const char* name) {
  // The mark lies slightly inside the column: c = 75 and w = 9 give 75.7 to 84.3. It takes no
  // visible columns, so the lead is 2 + 3 + 1 + 3 + 1 = 10 wide, like the dash row's.
  const std::string mark = Vuk_Format("╬{U%.1f %.1f}", c + 0.7, c + w + 0.3);
  Vuk_Fprintf(file, "  %s%3s %s ", mark.c_str(), flag ? "max" : "min", Name_Field(name, name_columns).c_str());
}

}  // namespace nwtab_internal

Nwl_Auswahl Lager_Default_Auswahl() {
  Nwl_Auswahl a{};
  for (int n = 1; n <= 15; ++n) a.s[n - 1] = 1;
  a.s[8] = 0;
  a.s[13] = 2;
  return a;
}

// Returns the live object, so changes act at once, except that a table state already set up for a
// point keeps the selection it was built from.
Nwl_Lager_Run& Get_Nwl_Lager_Run() { return g_nwltab.run; }
void Reset_Nwl_Tables() { Nwltab_Reset_State(); }

const Nwl_Table_State& Setup_Lager_Table_State(int i) {
  // The test for i >= 0 matters after Begin_Lager_Kombination_Table, which sets the point to -1
  // but leaves the old flags; without it, i = -1 would get those flags back.
  if (i == g_nwltab.table.point && i >= 0) return g_nwltab.table;
  g_nwltab.table = Nwl_Table_State{};
  int id = 0;
  double v[9];
  if (!Point(i, &id, v)) return g_nwltab.table;
  // Stored before the selection is read, so a point with its tables switched off is remembered as
  // well, with flags 0.
  g_nwltab.table.point = i;
  const Nwl_Auswahl a = Selection(i);
  g_nwltab.table.kind = a.s[9] == 2 ? 2 : 1;
  // Switch 6 turns the combination tables on as a whole; switches 7, 8 and 9 then pick
  // displacements, forces and labels.
  if (!a.s[5]) return g_nwltab.table;
  if (a.s[6]) {
    g_nwltab.table.flags |= 1;
    // Start 10 plus six columns of 8. Forces add seven columns of 9, which makes 121 with
    // displacements and 73 without.
    g_nwltab.table.end = 58;
  }
  if (a.s[7] && Any_Support_Value(v)) {
    g_nwltab.table.flags |= 2;
    g_nwltab.table.end += 63;
  }
  if (Get_Nachweis_Origin_Switch() && a.s[8]) {
    g_nwltab.table.flags |= 4;
    // Must use the end of the value columns before it is replaced by 131: with both groups 129 -
    // 121 = 8 is left for the first label line, with displacements alone 129 - 58 = 71.
    g_nwltab.table.first_width = 129 - g_nwltab.table.end;
    g_nwltab.table.continuation_width = 117;
    g_nwltab.table.end = 131;
  }
  return g_nwltab.table;
}

const char* Lager_Component_Name(int k) { return k >= 0 && k < 14 ? kComponentNames[k] : nullptr; }

char* Format_Lager_Point_Name(char* buffer, int size, int letter_index, int point) {
  if (!buffer || size < 1) return buffer;
  // Emptied first, so a point without values leaves a valid empty string.
  buffer[0] = 0;
  int id = 0;
  double v[9];
  if (!Point(point, &id, v)) return buffer;
  // Letters count from 1: 64 + 1 is 'A'. Above 26 the character is no longer a capital letter.
  Vuk_Snprintf(buffer, static_cast<size_t>(size), "%s %c bei x = %.2f m", Any_Support_Value(v) ? "Auflager" : "Punkt",
               static_cast<char>(64 + letter_index), v[0]);
  return buffer;
}

int Write_Lagerangaben(int i) {
  int id = 0;
  double v[9];
  if (i == -1 || !Point(i, &id, v) || !Any_Support_Value(v) || !g_nwltab.run.file) return 1;
  FILE* f = g_nwltab.run.file;
  Begin_Block(f, id, 0, kNwdpDetailPoint);
  Vuk_Fprintf(f, "\n#SHOWTABLE\n1 0 0\n Lagerangaben\n0 0 -1 -1\n%s", kNwltabIndent);
  Write_Spring(f, "r-Verschiebung: ", "C╬\\P,r╬r = %.2f kN/m", v[3]);
  Write_Spring(f, ",  s-Verschiebung: ", "C╬\\P,s╬r = %.2f kN/m", v[4]);
  Write_Spring(f, ",  t-Verschiebung: ", "C╬\\P,t╬r = %.2f kN/m", v[5]);
  Vuk_Fprintf(f, "\n%s", kNwltabIndent);
  Write_Spring(f, "r-Verdrehung: ", "C╬\\M,r╬r = %.2f kNm", v[6]);
  Write_Spring(f, ",  s-Verdrehung: ", "C╬\\M,s╬r = %.2f kNm", v[7]);
  Write_Spring(f, ",  t-Verdrehung: ", "C╬\\M,t╬r = %.2f kNm", v[8]);
  std::fputs("\n#END_OF_TEXT\n", f);
  // Result 0 is kept for a write error; a point with nothing to list has already returned 1.
  return std::ferror(f) ? 0 : 1;
}

int Write_Lager_Lastfall_Table(int i) {
  const int cases = g_nwltab.run.lastfall_count ? g_nwltab.run.lastfall_count() : 0;
  int id = 0;
  double v[9];
  // Without a load-case callback the count is 0 and nothing is written. A point with id 0 gets no
  // table either.
  if (cases <= 0 || !g_nwltab.run.file || !Point(i, &id, v) || id == 0) return 1;
  const Nwl_Auswahl a = Selection(i);
  if (!a.s[1]) return 1;
  Nwl_Table_Arg arg{i, 0};
  if (a.s[2]) arg.flags |= 1;
  // Forces need both the switch and a support value; if no column group remains, the table is not
  // begun at all.
  if (a.s[3] && Any_Support_Value(v)) arg.flags |= 2;
  if (a.s[4]) arg.flags |= 4;
  if (!arg.flags) return 1;
  Begin_Block(g_nwltab.run.file, id, 0, kNwdpDetailPoint);
  Write_Lastfall_Table_Head(g_nwltab.run.file, &arg);
  for (int j = 0; j < cases; ++j) {
    int number = 0;
    const char* label = nullptr;
    // Cleared for each load case, so a component the callback leaves out prints as 0.00 and not as
    // the previous case's value.
    double values[14] = {};
    if (g_nwltab.run.lastfall && g_nwltab.run.lastfall(j, i, &number, &label, values))
      Write_Lastfall_Row(g_nwltab.run.file, &arg, number, label, values);
  }
  std::fputs("#END_OF_TEXT\n", g_nwltab.run.file);  // the table ends with its rows
  return 1;
}

int Write_Lastfall_Table_Head(FILE* file, const Nwl_Table_Arg* arg) {
  if (!file || !arg || !arg->flags) return 1;
  // Edges lie half a column before the text: the number takes 6 characters, displacements end at 6
  // + 48 = 54 and forces at 117, hence 53.5 and 116.5. Forces alone end at 5.5 + 63 = 68.5.
  std::vector<double> b{5.5};
  if (arg->flags & 1) b.push_back(53.5);
  if (arg->flags & 2) b.push_back(arg->flags & 1 ? 116.5 : 68.5);
  std::fputs("\n#SHOWTABLE\n1 0 0\n Lastfallergebnisse\n", file);
  nwtab_internal::Write_Boundaries(file, b, arg->flags & 4, b.back() + 0.5 + 20, 107);
  std::fputs("\n   Nr ", file);
  Write_Name_Lines(file, arg->flags, "  Bezeichnung", "\n      ");
  return 1;
}

int Write_Lastfall_Row(FILE* file, const Nwl_Table_Arg* arg, int number, const char* label, const double* values) {
  if (!file || !arg || !values) return 0;
  Vuk_Fprintf(file, " %4d ", number);
  if (arg->flags & 1)
    for (int k = 0; k <= 5; ++k) Vuk_Fprintf(file, "%8.2f", values[k]);
  if (arg->flags & 2)
    for (int k = 7; k <= 13; ++k) Vuk_Fprintf(file, "%9.2f", values[k]);
  if ((arg->flags & 4) && label && *label) Vuk_Fprintf(file, "  %s", label);
  std::fputs("\n", file);
  return 1;
}

int Begin_Lager_Kombination_Table(int i, void* /*context*/, Nachweis* verification) {
  // Rows recognize their heading by address, so the old one is forgotten here, even for i = -1,
  // and the first row of the new table writes its heading.
  g_nwltab.last_item = nullptr;
  g_nwltab.last_point = -1;
  g_nwltab.table.point = -1;  // set up anew: a new run may reuse the point's index
  if (i == -1) return 1;
  const Nwl_Table_State& s = Setup_Lager_Table_State(i);
  if (s.flags && g_nwltab.run.file) Write_Kombination_Table_Head(g_nwltab.run.file, verification, &s);
  return 1;
}

int Write_Kombination_Table_Head(FILE* file, const Nachweis* verification, const Nwl_Table_State* state) {
  if (!file || !state) return 0;
  std::vector<double> b{static_cast<double>(state->start)};
  double c = state->start;
  // c runs along with the edges: 10, 58, 121 with both groups, 10, 73 with forces alone.
  if (state->flags & 1) b.push_back(c += 48);
  if (state->flags & 2) b.push_back(c += 63);
  const char* name = verification && verification->head.name ? verification->head.name : "";
  // Left open for the rows; the point's result ends it.
  Begin_Block_Table(file);
  Vuk_Fprintf(file, "1 2 0\n Nachweis %d:  %s", verification ? verification->head.number : 0, name);
  std::fputs("\n \n ╬b╬_Ergebnisse der Lastkombinationen╬r\n", file);
  nwtab_internal::Write_Boundaries(file, b, state->flags & 4, state->end, 106);
  std::fputs("\n   ╬bTyp╬r    ", file);
  Write_Name_Lines(file, state->flags, "  Faktorisierung", "\n          ");
  return 1;
}

int Write_Kombination_Row(FILE* file, const Nwl_Table_State* state, int k, int flag, const double* values,
                          const ExtrSlot* origin) {
  if (!file || !state || !values) return 0;
  const bool disp = state->flags & 1, forces = state->flags & 2;
  if (k >= 0 && k < 14) {
    double c = 0, w = 0;
    if (k <= 5 && disp) {
      c = 9 + 8 * k;
      w = 8;
    } else if (k >= 7 && k <= 13 && forces) {
      // Forces follow the displacements at 9 + 6 * 8 = 57, or move up to 9 when there are none.
      // Component 9 then starts at 75 or 27.
      c = (disp ? 57 : 9) + 9 * (k - 7);
      w = 9;
    } else {
      // Returns before anything is written, so a component without a column leaves no partial row.
      return 0;
    }
    nwtab_internal::Write_Column_Mark(file, c, w, flag, kNwltabNameColumns, kComponentNames[k]);
  } else {
    std::fputs("   ----   ", file);
  }
  if (disp)
    for (int j = 0; j <= 5; ++j) Vuk_Fprintf(file, "%8.2f", values[j]);
  if (forces)
    for (int j = 7; j <= 13; ++j) Vuk_Fprintf(file, "%9.2f", values[j]);
  if ((state->flags & 4) && origin)
    Format_ExtrInfo_Label(file, origin, 0, "  ", state->first_width, " ╬{╬R0 9.5}          ...",
                          state->continuation_width, 0, nullptr);
  std::fputs("\n", file);
  return 1;
}

int Lager_Kombination_Row(int i, const double* values, Lastkollektiv* combination, const ExtrSlot* origin) {
  const Nwl_Table_State& s = Setup_Lager_Table_State(i);
  if (!s.flags || !combination) return 1;
  if (!Combination_Kind_Wanted(s, combination->verification)) return 1;
  if (!Begin_Point_Block(i)) return 1;
  FILE* f = g_nwltab.run.file;
  // Shares the last heading with the set and group rows, so switching between a combination and a
  // set writes the heading again.
  if (combination != g_nwltab.last_item || i != g_nwltab.last_point) {
    Vuk_Fprintf(f, " ╬{╬R0xf00} ╬bLastkollektiv %d", combination->head.number);
    if (combination->head.name && *combination->head.name) Vuk_Fprintf(f, ": %s", combination->head.name);
    std::fputs("╬r\n", f);
    g_nwltab.last_item = combination;
    g_nwltab.last_point = i;
  }
  // A combination is not the extreme of one component, so -1 selects the dash row without a column
  // mark.
  return Write_Kombination_Row(f, &s, -1, 0, values, origin);
}

int Lager_Extremierung_Row(int i, int k, int flag, const double* values, Extremierung* set, const ExtrSlot* origin) {
  if (!set) return 1;
  const char* name = set->head.name && *set->head.name ? set->head.name : nullptr;
  std::string heading;
  // A nested set is identified by its path, a top-level one by its number; the name follows after
  // a colon if it is not empty.
  if (set->parent) {
    char path[64];
    Format_Extremierung_Path(path, sizeof path, set);
    heading = name ? Vuk_Format("%s %s: %s", "Extremierung", path, name) : Vuk_Format("%s %s", "Extremierung", path);
  } else {
    heading = name ? Vuk_Format("%s %d: %s", "Extremierung", set->head.number, name)
                   : Vuk_Format("%s %d", "Extremierung", set->head.number);
  }
  return Item_Row(i, k, flag, values, set->verification, set, heading.c_str(), origin);
}

int Lager_Gruppe_Row(int i, int k, int flag, const double* values, LastkollektivGruppe* group,
                     const ExtrSlot* origin) {
  if (!group) return 1;
  const char* name = group->head.name && *group->head.name ? group->head.name : nullptr;
  const std::string heading = name ? Vuk_Format("%s %d: %s", "Lastkollektivgruppe", group->head.number, name)
                                   : Vuk_Format("%s %d", "Lastkollektivgruppe", group->head.number);
  return Item_Row(i, k, flag, values, group->verification, group, heading.c_str(), origin);
}

int Write_Lager_Kombination_Extremes(int i, const ExtremalMatrix* envelope, Nachweis* verification,
                                     ExtrInfo* origins) {
  const Nwl_Table_State& s = Setup_Lager_Table_State(i);
  int id = 0;
  double v[9];
  if (!s.flags || !envelope || !Point(i, &id, v)) return 1;
  if (!Needs_Extremal_Table(0, s.kind == 2 ? 2 : 1, verification)) return 1;
  const double* max_rows = Get_Extremal_Max_Rows(envelope, i);
  const double* min_rows = Get_Extremal_Min_Rows(envelope, i);
  if (!max_rows || !min_rows || !Begin_Point_Block(i)) return 1;
  FILE* f = g_nwltab.run.file;
  std::fputs(" ╬{╬R0xf00} ╬bExtremierung der Lastkombinationen╬r\n", f);
  const int n = envelope->components;
  for (int k = 0; k < n && k < 14; ++k) {
    // Left out here, so the MAX and MIN rows below always have a column to mark.
    if (!Extreme_Component(s, k, v)) continue;
    const ExtrSlot* mx = origins ? Get_ExtrInfo_Slot(origins, i, k, 1) : nullptr;
    const ExtrSlot* mn = origins ? Get_ExtrInfo_Slot(origins, i, k, 0) : nullptr;
    // Row k of each block is a full set of n values from the state where component k is extreme,
    // so the other columns show what occurs together with it. Null origins give rows without
    // labels.
    Write_Kombination_Row(f, &s, k, 1, max_rows + static_cast<ptrdiff_t>(k) * n, mx);
    Write_Kombination_Row(f, &s, k, 0, min_rows + static_cast<ptrdiff_t>(k) * n, mn);
  }
  return 1;
}
