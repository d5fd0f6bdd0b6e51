/*
 * Writes the protocol texts of single axis points: section description, load case table,
 * combination table, verification headings and summaries. All writers share one global state,
 * which holds the run's hooks and output file, the column layout of the current point and the item
 * whose heading was written last. A point's selection switches decide which blocks and columns
 * appear, and the hooks supply positions, values and section-specific text. For the combination
 * table, Begin_Achs_Kombination_Table must come first: it drops the cached layout and opens the
 * table, and the row functions then append to it. Calls that have nothing to write mostly return
 * 1, so that value doesn't prove output.
 */
#include "calcrun/nwstab.h"

#include <cmath>
#include <string>
#include <vector>

#include "Wendrat/holznachweis.h"
#include "calcrun/kalkpar.h"
#include "calcrun/nwtab_internal.h"
#include "pfahl1/pfh_bettung.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/extrmat.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/superpos/nwextab.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"

namespace {

// Holds the hooks together with the caches derived from them, so one assignment resets both.
struct NwsState {
  Nws_Achs_Run run;
  Nwl_Table_State table;
  // Compared by address only and never dereferenced here, because collectives, extreme sets and
  // groups all share it. It has to be cleared before a new table, or an item at the same address
  // would lose its heading.
  const void* last_item = nullptr;
  int last_point = -1;
  int (*option_word)() = nullptr;
};

NwsState g_nwstab;

// A reset drops the installed hooks and the option word source as well, so they have to be set
// again afterwards.
void Nwstab_Reset_State() { g_nwstab = NwsState{}; }
const int kNwstabResetRegistered = Register_State_Reset(&Nwstab_Reset_State);

// Indexed by component number. Entry 6 has a name but no column in the tables: displacements use 0
// to 5 and forces start at 7.
const char* const kNames[16] = {"u╬\\x╬r", "u╬\\y╬r", "u╬\\z╬r", "┌╬\\x╬r", "┌╬\\y╬r", "┌╬\\z╬r",
                                "Êx",      "N",       "Q╬\\┴╬r", "Q╬\\Ë╬r", "T",       "M╬\\┴╬r",
                                "M╬\\Ë╬r", "M╬\\ð╬r", "T╬\\p╬r", "T╬\\s╬r"};
// The names' visible columns in a combination row: the longest name, so
// the values stand under the head's lead "   Typ   " as the "----" rows do.
constexpr int kNwstabNameColumns = 2;

const char kNwstabDispNames[] = "    u╬\\x╬r      u╬\\y╬r      u╬\\z╬r      ┌╬\\x╬r      ┌╬\\y╬r      ┌╬\\z╬r  ";
const char kNwstabForceNames[] = "     N        Q╬\\┴╬r       Q╬\\Ë╬r       T        M╬\\┴╬r       M╬\\Ë╬r  ";
// Kept apart from the six force names because this seventh column exists only with warping; its
// unit is split off for the same reason.
const char kBimomentName[] = "     M╬\\╬\\ð╬r   ";
const char kNwstabDispUnits[] = "    mm      mm      mm      ë       ë       ë   ";
const char kNwstabForceUnits[] = "     kN       kN       kN       kNm      kNm      kNm ";
const char kBimomentUnit[] = "    kNm╬/2╬r  ";

// Decides the seventh force column everywhere, so heads, boundaries and rows agree only if the
// run's option word stays unchanged while a table is written. It reads the run's word, not
// Global_Option_Word.
bool Warping() { return (g_nwstab.run.option_word & kOption_Woelbkraft) != 0; }

// An installed point hook replaces the built-in point list completely, including its range check;
// only negative indices are rejected beforehand. On false, id and x must not be used.
bool Nwstab_Point(int i, int* id, double* x) {
  if (i < 0) return false;
  if (g_nwstab.run.point) return g_nwstab.run.point(i, id, x) != 0;
  if (i >= Run_Point_Count()) return false;
  const float* v = Get_Point_Values(i);
  if (!v) return false;
  *id = Get_Point_Member(i);
  *x = v[0];
  return true;
}

// The hook receives the defaults and overwrites what it wants, so switches it leaves alone stay
// on.
Nwl_Auswahl Nwstab_Selection(int i) {
  Nwl_Auswahl a = Achs_Default_Auswahl();
  if (g_nwstab.run.selection) g_nwstab.run.selection(i, &a);
  return a;
}

int Section_Class(int i) { return g_nwstab.run.section_class ? g_nwstab.run.section_class(i) : 0; }

// Writes to the file as soon as it succeeds, so callers make their other checks first and give up
// their row on false.
bool Nwstab_Begin_Point_Block(int i) {
  int id = 0;
  double x = 0;
  if (!g_nwstab.run.file || !Nwstab_Point(i, &id, &x)) return false;
  Begin_Block(g_nwstab.run.file, id, 0, kNwdpDetailPoint);
  return true;
}

// unit_lead starts with the line break that ends the name line, then indents the units by the
// width of the rows' lead: 6 columns for load cases, 9 for combinations. The label head therefore
// has to be written before it.
void Nwstab_Write_Name_Lines(FILE* f, int flags, const char* label_head, const char* unit_lead) {
  if (flags & 1) std::fputs(kNwstabDispNames, f);
  if (flags & 2) {
    std::fputs(kNwstabForceNames, f);
    if (Warping()) std::fputs(kBimomentName, f);
  }
  if (flags & 4) std::fputs(label_head, f);
  std::fputs(unit_lead, f);
  if (flags & 1) std::fputs(kNwstabDispUnits, f);
  if (flags & 2) {
    std::fputs(kNwstabForceUnits, f);
    if (Warping()) std::fputs(kBimomentUnit, f);
  }
  std::fputs("\n", f);
}

// Reads indices 7 to 12, and 13 with warping, so values must reach that far. The widths add up to
// 6 x 9 = 54 columns, or 63 with warping, which the boundary calculations repeat as fixed numbers.
void Write_Force_Values(FILE* f, const double* v) {
  Vuk_Fprintf(f, "%9.1f%9.2f%9.2f%9.3f%9.2f%9.2f", v[7], v[8], v[9], v[10], v[11], v[12]);
  if (Warping()) Vuk_Fprintf(f, "%9.3f", v[13]);
}

// Component 6 is never an extreme, and 13 to 15 count only with warping. Components 14 and 15 can
// have extreme rows although no value column shows them.
bool Nwstab_Extreme_Component(const Nwl_Table_State& s, int k) {
  if (k >= 0 && k <= 5) return s.flags & 1;
  if (k >= 7 && k <= 15) return (s.flags & 2) && (k <= 12 || Warping());
  return false;
}

// Kind 1 lists every combination. Kind 2 lists single rows only while the verification holds at
// most one item; with more, or without a verification, the rows are dropped.
bool Nwstab_Combination_Kind_Wanted(const Nwl_Table_State& s, const Nachweis* verification) {
  if (s.kind == 1) return true;
  if (s.kind != 2 || !verification) return false;
  return Count_Nachweis_Items(verification, kCount_Extremierungen | kCount_Lastkollektive | kCount_Gruppen |
                                                kCount_Unterextremierungen) <= 1;
}

// These kinds get no summary table from Begin_Nachweis_Zusammenfassung.
// Write_Nachweis_Zusammenfassung doesn't ask here, which is why it makes sure of a block itself.
bool Summary_Excluded(int kind) {
  return (kind >= 401 && kind <= 407) || (kind >= 431 && kind <= 437) || (kind >= 451 && kind <= 453) ||
         kind == 460 || (kind >= 470 && kind <= 472) || kind == 998 || kind == 999;
}

// Common path of the extreme sets and groups. The heading is written once per run of rows with the
// same item and point; returning to an earlier item writes it again. Skipped rows return 1, like
// written ones.
int Nwstab_Item_Row(int i, int k, int flag, const double* values, const Nachweis* verification, const void* item,
             const std::string& heading, const ExtrSlot* origin) {
  const Nwl_Table_State& s = Setup_Achs_Table_State(i);
  if (!s.flags || !Nwstab_Extreme_Component(s, k) || !Nwstab_Combination_Kind_Wanted(s, verification)) return 1;
  if (!Nwstab_Begin_Point_Block(i)) return 1;
  if (item != g_nwstab.last_item || i != g_nwstab.last_point) {
    Vuk_Fprintf(g_nwstab.run.file, " ╬{╬R0xf00} ╬b%s╬r\n", heading.c_str());
    g_nwstab.last_item = item;
    g_nwstab.last_point = i;
  }
  return Write_Achs_Kombination_Row(g_nwstab.run.file, &s, k, flag, 0, values, origin);
}

bool Concrete_Kind(int k) {
  return (k >= 1 && k <= 3) || (k >= 7 && k <= 9) || (k >= 31 && k <= 34) || (k >= 37 && k <= 39) ||
         (k >= 41 && k <= 44) || (k >= 47 && k <= 49) || (k >= 61 && k <= 64) || (k >= 67 && k <= 69) || k == 71 ||
         k == 72 || k == 81 || k == 82;
}

bool Steel_Kind(int k) { return k == 11 || k == 12 || k == 211 || k == 212; }

// The timber kinds whose heading carries the timber parameters.
bool Timber_Heading_Kind(int k) { return (k >= 121 && k <= 124) || k == 221 || k == 222 || k == 224; }

// A point whose section-data hook yields a timber section (the pile's own
// sections are concrete or steel).
bool Timber_Point(int i) {
  Holz_Deskriptor d;
  Holz_Parameterblock b;
  return Holz_Hole_Abschnitt(i, &d, &b) && d.satzart == 1;
}

// The material factors of a concrete verification's record: after the two
// factors of the internal forces, γc and γs of the persistent situation.
Kalk_Kontext Kalk_Kontext_Of(int kind, const NachweisDaten* data) {
  Kalk_Kontext k;
  k.kind = kind;
  // Indices 2 and 3 are read, hence at least four values; a shorter record leaves the context's
  // own defaults in place.
  if (data && data->values && data->n >= 4) {
    k.gamma_c = data->values[2];
    k.gamma_s = data->values[3];
  }
  // Fire kinds: the ENV switch and the method number lead the settings.
  if (data && data->ints && data->c >= 2) {
    // Only the number of integers is tested, not the kind, so any record with two or more fills
    // both settings.
    k.env = data->ints[0];
    k.method = data->ints[1];
  }
  return k;
}

}  // namespace

// The source is asked at every call of Global_Option_Word, not once; null removes it and the word
// is then 0.
void Set_Global_Option_Word_Source(int (*source)()) { g_nwstab.option_word = source; }
int Global_Option_Word() { return g_nwstab.option_word ? g_nwstab.option_word() : 0; }

// Hands out the live state for hooks to be set directly. A selection changed here doesn't reach a
// layout already cached for the point until the next Begin_Achs_Kombination_Table.
Nws_Achs_Run& Get_Nws_Achs_Run() { return g_nwstab.run; }

Nwl_Auswahl Achs_Default_Auswahl() {
  Nwl_Auswahl a{};
  for (int& s : a.s) s = 1;
  a.s[13] = 2;
  return a;
}

// Returns a reference to the one shared layout, so a call for another point changes what an
// earlier caller still holds. With displacements and forces, end goes from 9 to 57 and then to
// 111, or to 120 with warping.
const Nwl_Table_State& Setup_Achs_Table_State(int i) {
  if (i == g_nwstab.table.point && i >= 0) return g_nwstab.table;
  g_nwstab.table = Nwl_Table_State{};
  g_nwstab.table.start = g_nwstab.table.end = 9;
  int id = 0;
  double x = 0;
  if (!Nwstab_Point(i, &id, &x)) return g_nwstab.table;
  g_nwstab.table.point = i;
  const Nwl_Auswahl a = Nwstab_Selection(i);
  // Every value other than 2 counts as 1, so an unexpected switch value lists all combinations.
  g_nwstab.table.kind = a.s[9] == 2 ? 2 : 1;
  if (!a.s[5]) return g_nwstab.table;
  if (a.s[6]) {
    g_nwstab.table.flags |= 1;
    g_nwstab.table.end = 57;
  }
  if (a.s[7]) {
    g_nwstab.table.flags |= 2;
    g_nwstab.table.end += Warping() ? 63 : 54;
  }
  if (Get_Nachweis_Origin_Switch() && a.s[8]) {
    g_nwstab.table.flags |= 4;
    // Must be computed before end is moved to 130: the label gets what the value columns leave
    // over. With both groups this is 128 - 111 = 17, with forces alone 128 - 63 = 65.
    g_nwstab.table.first_width = 128 - g_nwstab.table.end;
    g_nwstab.table.continuation_width = 117;
    g_nwstab.table.end = 130;
  }
  return g_nwstab.table;
}

const char* const* Achs_Komponenten_Namen() { return kNames; }

// Unlike direct indexing of the name table, this gives null for a key outside 0 to 15.
const char* Objekt_Component_Name(int key, int, void*) { return key >= 0 && key < 16 ? kNames[key] : nullptr; }

// Switch 10 is the master: without it the state is 0 whatever 11 and 12 say. With 10 and 12 set
// but 11 clear it is 1 | 4 = 5; the defaults give 7. The record is optional and gets its flag only
// for a non-zero state.
int Objekt_Summary_State(int i, int record[2]) {
  const Nwl_Auswahl a = Nwstab_Selection(i);
  int state = 0;
  if (a.s[10]) state = 1 | (a.s[11] ? 2 : 0) | (a.s[12] ? 4 : 0);
  if (record) {
    record[0] = state && a.s[17] ? 0x10000 : 0;
    record[1] = a.s[13];
  }
  return state;
}

// An unknown point leaves an empty string, not an untouched buffer.
char* Format_Detail_Point_Name(char* buffer, int size, int point) {
  if (!buffer || size < 1) return buffer;
  buffer[0] = 0;
  int id = 0;
  double x = 0;
  if (!Nwstab_Point(point, &id, &x)) return buffer;
  const double z = g_nwstab.run.level ? g_nwstab.run.level(x) : Get_Pfahlachse_Hoehe(x);
  // Compares at the two printed decimals: x = 5.000 and z = 4.997 differ by 0.3 cm, which rounds
  // to 0, so only z is named. From half a centimetre on, both are printed.
  if (std::round(std::fabs(x - z) * 100.0) != 0.0)
    Vuk_Snprintf(buffer, static_cast<size_t>(size), "Detailnachweispunkt bei z = %.2f bzw. s = %.2f m", z, x);
  else
    Vuk_Snprintf(buffer, static_cast<size_t>(size), "Detailnachweispunkt bei z = %.2f m", z);
  return buffer;
}

// The timber test comes first, so a timber point never reaches the section_text hook.
int Write_Querschnittsbeschreibung(int i) {
  int id = 0;
  double x = 0;
  if (i == -1 || !g_nwstab.run.file || !Nwstab_Point(i, &id, &x) || !Nwstab_Selection(i).s[0]) return 1;
  std::fputs("\n#SHOWTABLE\n1 0 0\n Querschnittsbeschreibung\n0 0 -1 -1\n", g_nwstab.run.file);
  if (Timber_Point(i))
    Print_Holz_Material_Querschnitt(i, 1);
  else if (g_nwstab.run.section_text) g_nwstab.run.section_text(g_nwstab.run.file, i, Section_Class(i));
  std::fputs("#END_OF_TEXT\n", g_nwstab.run.file);
  return 1;
}

// Needs a positive case count and, unlike the other tables, a point id other than 0.
int Write_Achs_Lastfall_Table(int i) {
  const int cases = g_nwstab.run.lastfall_count ? g_nwstab.run.lastfall_count() : 0;
  int id = 0;
  double x = 0;
  if (cases <= 0 || !g_nwstab.run.file || !Nwstab_Point(i, &id, &x) || id == 0) return 1;
  const Nwl_Auswahl a = Nwstab_Selection(i);
  if (!a.s[1]) return 1;
  // Uses the same bits as the combination table (1 displacements, 2 forces, 4 label), but bit 4
  // depends on the selection alone and not on the origin switch.
  Nwl_Table_Arg arg{i, (a.s[2] ? 1 : 0) | (a.s[3] ? 2 : 0) | (a.s[4] ? 4 : 0)};
  if (!arg.flags) return 1;
  Begin_Block(g_nwstab.run.file, id, 0, kNwdpDetailPoint);
  Write_Achs_Lastfall_Table_Head(g_nwstab.run.file, &arg);
  for (int j = 0; j < cases; ++j) {
    int number = 0;
    const char* label = nullptr;
    // Zeroed for each case, so components the hook doesn't fill print as 0 and not as the previous
    // case's values. A case for which the hook returns 0 gets no row.
    double values[42] = {};
    if (g_nwstab.run.lastfall && g_nwstab.run.lastfall(j, i, &number, &label, values))
      Write_Achs_Lastfall_Row(g_nwstab.run.file, &arg, number, label, values);
  }
  std::fputs("#END_OF_TEXT\n", g_nwstab.run.file);  // the table ends with its rows
  return 1;
}

int Write_Achs_Lastfall_Table_Head(FILE* file, const Nwl_Table_Arg* arg) {
  if (!file || !arg || !arg->flags) return 1;
  std::vector<double> b{5.5};
  if (arg->flags & 1) b.push_back(53.5);
  // The force boundary depends on whether displacements come first: 5.5 + 48 + 54 = 107.5, or 5.5
  // + 54 = 59.5 alone, plus 9 for the warping column.
  if (arg->flags & 2) b.push_back((arg->flags & 1 ? 107.5 : 59.5) + (Warping() ? 9 : 0));
  std::fputs("\n#SHOWTABLE\n1 0 0\n Lastfallergebnisse\n", file);
  nwtab_internal::Write_Boundaries(file, b, arg->flags & 4, b.back() + 0.5 + 20, 107);
  std::fputs("\n   Nr ", file);
  Nwstab_Write_Name_Lines(file, arg->flags, "  Bezeichnung", "\n      ");
  return 1;
}

int Write_Achs_Lastfall_Row(FILE* file, const Nwl_Table_Arg* arg, int number, const char* label,
                            const double* values) {
  if (!file || !arg || !values) return 0;
  Vuk_Fprintf(file, " %4d ", number);
  if (arg->flags & 1)
    for (int k = 0; k <= 5; ++k) Vuk_Fprintf(file, "%8.2f", values[k]);
  if (arg->flags & 2) Write_Force_Values(file, values);
  if ((arg->flags & 4) && label && *label) Vuk_Fprintf(file, "  %s", label);
  std::fputs("\n", file);
  return 1;
}

// Clearing the last item and point makes the first row write its heading even if it belongs to the
// item written last before.
int Begin_Achs_Kombination_Table(int i, void* /*context*/, Nachweis* verification) {
  g_nwstab.last_item = nullptr;
  g_nwstab.last_point = -1;
  g_nwstab.table.point = -1;  // set up anew: a new run may reuse the point's index
  if (i == -1) return 1;
  const Nwl_Table_State& s = Setup_Achs_Table_State(i);
  if (s.flags && g_nwstab.run.file) Write_Achs_Kombination_Table_Head(g_nwstab.run.file, verification, &s);
  return 1;
}

int Write_Achs_Kombination_Table_Head(FILE* file, const Nachweis* /*verification*/, const Nwl_Table_State* state) {
  if (!file || !state) return 0;
  std::vector<double> b{static_cast<double>(state->start)};
  // Accumulates the right edges, giving 9, 57, 111 with both groups and 9, 63 with forces alone.
  // These steps must match those in Setup_Achs_Table_State and the row formats.
  double c = state->start;
  if (state->flags & 1) b.push_back(c += 48);
  if (state->flags & 2) b.push_back(c += Warping() ? 63 : 54);
  // Left open for the rows; the point's result ends it.
  Begin_Block_Table(file);
  std::fputs("0 1 0\n ╬b╬_Ergebnisse der Lastkombinationen╬r\n", file);
  nwtab_internal::Write_Boundaries(file, b, state->flags & 4, state->end, 106);
  std::fputs("\n   ╬bTyp╬r   ", file);
  Nwstab_Write_Name_Lines(file, state->flags, "  Faktorisierung", "\n         ");
  return 1;
}

// The lead is 9 columns wide in each form: the extreme's mark and name, a combination number, or
// dashes. A component from 0 to 15 that has no place in the current layout returns 0 and writes
// nothing.
int Write_Achs_Kombination_Row(FILE* file, const Nwl_Table_State* state, int k, int flag, int value,
                               const double* values, const ExtrSlot* origin) {
  if (!file || !state || !values) return 0;
  const bool disp = state->flags & 1, forces = state->flags & 2;
  bool numbered = false;
  if (k >= 0 && k < 16) {
    if (k >= 13 && !Warping()) return 0;
    if (k <= 5 && disp) {
      nwtab_internal::Write_Column_Mark(file, 8 + 8 * k + 8, 8, flag, kNwstabNameColumns, kNames[k]);
    } else if (k >= 7 && k <= 13 && forces) {
      nwtab_internal::Write_Column_Mark(file, (disp ? 56 : 8) + 9 * (k - 7), 9, flag, kNwstabNameColumns, kNames[k]);
    } else if (k >= 14 && forces) {
      Vuk_Fprintf(file, "  %3s %s ", flag ? "max" : "min", nwtab_internal::Name_Field(kNames[k], kNwstabNameColumns).c_str());
    } else {
      return 0;
    }
  } else if (value > 0) {
    Vuk_Fprintf(file, " %6d  ", value);
    numbered = true;
  } else {
    std::fputs("   ----  ", file);
  }
  if (disp)
    for (int j = 0; j <= 5; ++j) Vuk_Fprintf(file, "%8.2f", values[j]);
  if (forces) Write_Force_Values(file, values);
  if ((state->flags & 4) && origin) {
    // Continuation lines of a numbered row are indented 16 columns further and get 16 columns
    // less, 117 - 16 = 101, so their right edge stays the same.
    const std::string continuation = std::string(" ╬{╬R0 8.5}         ") + (numbered ? std::string(16, ' ') : "") + "...";
    Format_ExtrInfo_Label(file, origin, 0, "  ", state->first_width, continuation.c_str(),
                          state->continuation_width - (numbered ? 16 : 0), 0, nullptr);
  }
  std::fputs("\n", file);
  return 1;
}

int Achs_Kombination_Row(int i, const double* values, Lastkollektiv* combination, const ExtrSlot* origin) {
  const Nwl_Table_State& s = Setup_Achs_Table_State(i);
  if (!s.flags || !combination || !Nwstab_Combination_Kind_Wanted(s, combination->verification)) return 1;
  if (!Nwstab_Begin_Point_Block(i)) return 1;
  FILE* f = g_nwstab.run.file;
  // Shares the last item with the extreme rows, so a collective's heading appears again after rows
  // of another item have come between.
  if (combination != g_nwstab.last_item || i != g_nwstab.last_point) {
    std::fputs(" ╬{╬R0xf00} ╬b", f);
    if (combination->group) Vuk_Fprintf(f, "Lastkollektivgruppe %d ", combination->group->head.number);
    Vuk_Fprintf(f, "Lastkollektiv %d", combination->head.number);
    if (combination->head.name && *combination->head.name) Vuk_Fprintf(f, ": %s", combination->head.name);
    std::fputs("╬r\n", f);
    g_nwstab.last_item = combination;
    g_nwstab.last_point = i;
  }
  // Component -1 with value 0 selects the dashed lead, since such a row is no extreme of a
  // component.
  return Write_Achs_Kombination_Row(f, &s, -1, 0, 0, values, origin);
}

int Achs_Extremierung_Row(int i, int k, int flag, const double* values, Extremierung* set, const ExtrSlot* origin) {
  if (!set) return 1;
  const char* name = set->head.name && *set->head.name ? set->head.name : nullptr;
  std::string heading;
  // A nested set is named by its path, as its own number alone wouldn't show which parent it
  // belongs to.
  if (set->parent) {
    char path[64];
    Format_Extremierung_Path(path, sizeof path, set);
    heading = name ? Vuk_Format("Extremierung %s: %s", path, name) : Vuk_Format("Extremierung %s", path);
  } else {
    heading = name ? Vuk_Format("Extremierung %d: %s", set->head.number, name)
                   : Vuk_Format("Extremierung %d", set->head.number);
  }
  return Nwstab_Item_Row(i, k, flag, values, set->verification, set, heading, origin);
}

int Achs_Gruppe_Row(int i, int k, int flag, const double* values, LastkollektivGruppe* group,
                    const ExtrSlot* origin) {
  if (!group) return 1;
  const char* name = group->head.name && *group->head.name ? group->head.name : nullptr;
  const std::string heading = name ? Vuk_Format("Lastkollektivgruppe %d: %s", group->head.number, name)
                                   : Vuk_Format("Lastkollektivgruppe %d", group->head.number);
  return Nwstab_Item_Row(i, k, flag, values, group->verification, group, heading, origin);
}

int Write_Achs_Kombination_Extremes(int i, const ExtremalMatrix* envelope, Nachweis* verification,
                                    ExtrInfo* origins) {
  const Nwl_Table_State& s = Setup_Achs_Table_State(i);
  if (!s.flags || !envelope) return 1;
  if (!Needs_Extremal_Table(0, s.kind == 2 ? 2 : 1, verification)) return 1;
  const double* max_rows = Get_Extremal_Max_Rows(envelope, i);
  const double* min_rows = Get_Extremal_Min_Rows(envelope, i);
  // The block is begun last, after the envelope's rows are known to exist, so a point without
  // results leaves no heading behind.
  if (!max_rows || !min_rows || !Nwstab_Begin_Point_Block(i)) return 1;
  FILE* f = g_nwstab.run.file;
  std::fputs(" ╬{╬R0xf00} ╬bExtremierung der Lastkombinationen╬r\n", f);
  const int n = envelope->components;
  // Each component's row is n values wide and holds the whole state of that extreme, so row k
  // starts at k x n. The limit of 16 guards the name table when the envelope has more components.
  for (int k = 0; k < n && k < 16; ++k) {
    if (!Nwstab_Extreme_Component(s, k)) continue;
    const ExtrSlot* mx = origins ? Get_ExtrInfo_Slot(origins, i, k, 1) : nullptr;
    const ExtrSlot* mn = origins ? Get_ExtrInfo_Slot(origins, i, k, 0) : nullptr;
    Write_Achs_Kombination_Row(f, &s, k, 1, 0, max_rows + static_cast<ptrdiff_t>(k) * n, mx);
    Write_Achs_Kombination_Row(f, &s, k, 0, 0, min_rows + static_cast<ptrdiff_t>(k) * n, mn);
  }
  return 1;
}

// Appears if the point shows either a summary or a combination table. The block is closed even
// when no branch adds parameters, leaving just the verification's name.
int Write_Nachweis_Heading(int i, int kind, void* context, Nachweis* verification, int a, int b) {
  FILE* f = g_nwstab.run.file;
  if (!f) return 1;
  if (!Objekt_Summary_State(i) && !Setup_Achs_Table_State(i).flags) return 1;
  const char* name = verification && verification->head.name ? verification->head.name : "";
  Vuk_Fprintf(f, "\n#SHOWTABLE\n1 0 0\n %s\n0 0 -1 -1\n", name);
  if (Concrete_Kind(kind)) {
    // The design driver's text of the verification, then the parameters
    // of its laws.
    if (g_nwstab.run.parameter_text) g_nwstab.run.parameter_text(f, i, context, verification, a, b);
    const Kalk_Kontext k = Kalk_Kontext_Of(kind, static_cast<const NachweisDaten*>(context));
    Write_Kalkulationsparameter(f, i, &k, verification, a, b);
  } else if (Steel_Kind(kind) && g_nwstab.run.parameter_text) {
    g_nwstab.run.parameter_text(f, i, context, verification, a, b);
  } else if (Timber_Heading_Kind(kind) && Timber_Point(i)) {
    const NachweisDaten* data = static_cast<const NachweisDaten*>(context);
    Holz_Nachweis nw;
    nw.art = kind;
    // Only a positive first value replaces the default stress factor; an empty record or a zero
    // keeps it.
    if (data && data->n > 0 && data->values && data->values[0] > 0) nw.spannungsfaktor = data->values[0];
    Print_Holz_Bemessung(i, &nw, context, 1);
  }
  std::fputs("#END_OF_TEXT\n", f);
  return 1;
}

int Begin_Nachweis_Zusammenfassung(int i, int kind) {
  if (!g_nwstab.run.file || !Objekt_Summary_State(i) || Summary_Excluded(kind)) return 1;
  OLI_setFlags(g_nwstab.run.file, 256);
  // Left open for the design protocol; the point's result ends it.
  Begin_Block_Table(g_nwstab.run.file);
  std::fputs("0 1 1\n ╬b╬_Nachweis der Lastkombinationen╬r\n \n0 0 -1 -1\n", g_nwstab.run.file);
  return 1;
}

int Write_Nachweis_Zusammenfassung(int i, int n, Nachweis* verification, ExtrInfo* origins) {
  // Bit 4 is selection switch 12, which counts only together with switch 10.
  if (!g_nwstab.run.file || !(Objekt_Summary_State(i) & 4)) return 1;
  // Kinds without the summary's table get a text block for these lines.
  Need_Block_Table(g_nwstab.run.file);
  std::fputs("  ╬bZusammenfassung:╬r\n", g_nwstab.run.file);
  if (g_nwstab.run.summary_text) g_nwstab.run.summary_text(g_nwstab.run.file, i, Section_Class(i), n, verification, origins);
  return 1;
}

// Depends on switch 14 alone, not on the state from Objekt_Summary_State, so it can appear for a
// point whose single summaries are off. An n of 0 writes nothing, not even the title.
int Write_Zusammenfassung_Aller_Nachweise(int i, int n, Nachweis* verification, ExtrInfo* origins,
                                          const double* row) {
  if (!g_nwstab.run.file || !n || !Nwstab_Selection(i).s[14]) return 1;
  std::fputs("\n#SHOWTABLE\n1 0 0\n Zusammenfassung aller Nachweise\n0 0 -1 -1\n", g_nwstab.run.file);
  if (g_nwstab.run.all_summary_text) g_nwstab.run.all_summary_text(g_nwstab.run.file, i, Section_Class(i), n, verification, origins, row);
  std::fputs("#END_OF_TEXT\n", g_nwstab.run.file);
  return 1;
}
