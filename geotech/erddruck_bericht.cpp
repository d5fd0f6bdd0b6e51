/*
 * Prints the report of a computed pressure distribution: a table, an optional legend and the
 * resultant forces. The segments become table rows first, because the columns built afterwards
 * hold only pointers into those rows. While columns are chosen, the matching legend entries go
 * into the output library's notation list, which is cleared before the first of them and printed
 * before or after the table. The 64-bit switch word overrides the defaults of the report kind and
 * decides which columns, legend and force lines appear. A second entry point only sets two bits of
 * that word and calls the first.
 */
#include "geotech/erddruck_bericht.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/olicols.h"
#include "itools/olinotat.h"
#include "itools/ombu.h"
#include "itools/rounding.h"

namespace {

// Blank cells are recognised by comparing with exactly this value, so it has to be assigned
// unchanged and kept out of arithmetic.
constexpr double kBerichtLeer = -2e100;  // a cell without a number
constexpr const char* kBerichtDin2017 = "DIN 4085: Baugrund, Berechnung des Erddrucks, August 2017";

// The order is tied to kBerichtBit, which is indexed by these values; a new switch needs its bit
// at the same position, and kSchalterAnzahl must stay last.
enum Bericht_Schalter {
  kNr, kTiefe, kWichte, kKohaesion, kKg, kKc, kKp, kBg, kBc, kBp, kEh, kEv, kEres, kEw, kBlock,
  kDelta, kDelta0, kTheta, kSchalterAnzahl
};

// On-bit of each switch (the off-bit follows it).
constexpr int kBerichtBit[kSchalterAnzahl] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 33, 35, 37};

// One printed line. Columns take the address of a member in the first row and step by the size of
// this struct, so every printed member must remain a double.
struct Bericht_Zeile {
  double z, sv, svg, h, bg, bc, eh, ev, eres, ew;
  double c, delta, delta0, theta, kcal, k, k0, kmin, kc, kpcal, kp, kp0, khcal, kh, kh0;
  int key;
  int index;  // into the extra columns' values
};

// strncpy writes no terminator when the text fills the buffer, hence the explicit one; size must
// be at least 1.
void Bericht_Copy(char* destination, size_t size, const char* text) {
  std::strncpy(destination, text, size - 1);
  destination[size - 1] = '\0';
}

// The word is 64 bits wide because the switches reach bit 38; bit must stay below 64.
bool Bericht_Bit(uint64_t word, int bit) { return (word >> bit) & 1u; }

// Comparisons in this report go through this rounding, so differences too small for the chosen
// number of decimals do not split rows or add columns.
double Bericht_R(double x, int n) { return Round_Value(x, n); }

// The report's switches: the kind's defaults, overridden pair by pair.
void Bericht_Defaults(int kind, bool on[kSchalterAnzahl], bool* h_load) {
  for (int k = 0; k < kSchalterAnzahl; ++k) on[k] = false;
  // Depth and the block of resultant forces belong to each kind; only their off-bits remove them.
  on[kTiefe] = on[kBlock] = true;
  *h_load = false;
  auto set = [&](std::initializer_list<int> list) {
    for (int k : list) on[k] = true;
  };
  // Kinds without a case of their own get the set for soil weight and cohesion.
  switch (kind) {
    case 1: set({kWichte, kKg, kEh, kEv, kEres, kDelta0}); break;
    case 2: set({kWichte, kKp, kEh, kEv, kEres}); *h_load = true; break;
    case 3: set({kEw}); break;
    case 4: case 7: case 8: set({kEh, kEv, kEres}); break;
    case 5: set({kBg, kBc, kWichte, kKohaesion, kKg, kKc, kEh, kEv, kEres}); break;
    case 6: set({kWichte, kKp, kEh, kEv, kEres, kBg}); *h_load = true; break;
    default: set({kWichte, kKohaesion, kKg, kKc, kEh, kEv, kEres}); break;
  }
}

// Collects the columns before their final number is known. The entries point to their values, so
// the rows and the vectors in own must outlive the printing of the table.
struct Bericht_Spalten {
  std::vector<Oli_Table_Column> cols;
  std::vector<std::vector<double>> own;  // values built for a column
  void Add(const char* symbol, const char* unit, int width, int decimals, const double* data, int stride,
           const int* keys = nullptr) {
    // Heading and unit are copied into the column, which lets callers reuse one symbol buffer for
    // several columns; data and keys are stored as pointers only.
    Oli_Table_Column c;
    c.title[0] = '\0';
    Bericht_Copy(c.heading, sizeof c.heading, symbol);
    Bericht_Copy(c.kind, sizeof c.kind, unit);
    c.width = width;
    c.decimals = decimals;
    c.data = data;
    c.stride = stride;
    c.note_keys = keys;
    cols.push_back(c);
  }
};

// Legend entries from the segments' reference pair: the first segment with
// both texts registers its publication and gives its equation.
void Bericht_Legende_Quellen(const char* symbol, const char* meaning, int pair, int count,
                             const Erddruck_Ordinate* segments) {
  for (int i = 0; i < count; ++i) {
    const char* stelle = segments[i].Quelle_Stelle[pair];
    const char* werk = segments[i].Quelle_Werk[pair];
    // A coefficient whose segments carry no source, by null or by empty text, still gets its
    // column but no legend entry.
    if (!stelle || !werk || !*stelle || !*werk) continue;
    // The meaning is a format string: the reference number fills its %d and the equation its %s,
    // so both must occur in this order.
    Oli_Add_Notation(symbol, meaning, Oli_Add_Reference(werk), stelle);
  }
}

}  // namespace

// Runs in fixed steps: switches, rows, flags over all rows, columns with their legend entries,
// table, forces. The flags must be complete before the first column, since they decide which
// columns exist. The range may be null and then only the default units apply; without a file, a
// problem or segments nothing is printed.
void Print_Erddruck_Bericht(FILE* file, char side, const Erddruck_Problem* problem, const Erddruck_Wand* range,
                            int count, const Erddruck_Ordinate* seg, double depth_offset, int extra_count,
                            const Oli_Table_Column* extra, int kind, uint64_t switches) {
  if (!file || count < 1 || !seg || !problem) return;
  // The side becomes the index letter in the symbols; a character other than 0, a or p in either
  // case leaves it empty.
  const char* s = "";
  if (side == '0') s = "0";
  else if (side == 'a' || side == 'A') s = "a";
  else if (side == 'p' || side == 'P') s = "p";
  const bool passive = *s == 'p';
  const char* e = kind == 7 ? "ú" : "";
  // A positive spacing or conversion width takes one length out of the units, kN/m² becoming kN/m
  // and kN/m becoming kN. Only the labels change here; the values are printed as the segments hold
  // them.
  const bool per_width = range && (Bericht_R(range->Abstand, 2) > 0.0 || Bericht_R(range->Umrechnungsbreite, 2) > 0.0);
  const char* u_e = per_width ? "kN/m" : "kN/m²";
  const char* u_E = per_width ? "kN" : "kN/m";
  bool on[kSchalterAnzahl];
  bool h_load_kind = false;
  Bericht_Defaults(kind, on, &h_load_kind);
  // Each switch owns two neighbouring bits: bit 4 turns the weight column on and bit 5 turns it
  // off. With both set, on wins; with neither, the default of the kind stays.
  if (switches != 0) {
    for (int k = 0; k < kSchalterAnzahl; ++k) {
      if (Bericht_Bit(switches, kBerichtBit[k]))
        on[k] = true;
      else if (Bericht_Bit(switches, kBerichtBit[k] + 1))
        on[k] = false;
    }
  }
  // Bit 30 asks for the legend including the entries for self-evident symbols, bit 31 for the
  // legend without them. Bit 32 only moves it behind the table and prints nothing by itself.
  const bool plain_legend = Bericht_Bit(switches, 30);
  const bool legend = plain_legend || Bericht_Bit(switches, 31);
  const bool legend_after = Bericht_Bit(switches, 32);

  // 1. Rows.
  std::vector<Bericht_Zeile> rows;
  // The caller's arrays hold two values per segment, the top of segment i at 2i and the bottom at
  // 2i + 1. Text columns and columns without data do not count as a difference.
  const auto extra_equal = [&](int a, int b) {
    for (int k = 0; k < extra_count; ++k) {
      if (!Oli_Column_Is_Numeric(&extra[k])) continue;
      const double* v = static_cast<const double*>(extra[k].data);
      if (v && Bericht_R(v[a] - v[b], 3) != 0.0) return false;
    }
    return true;
  };
  for (int i = 0; i < count; ++i) {
    const Erddruck_Ordinate& o = seg[i];
    // Segments without thickness at three decimals give no rows.
    if (!(Bericht_R(o.z_unten - o.z_oben, 3) > 0.0)) continue;
    Bericht_Zeile base{};
    base.c = Bericht_R(o.Kohaesion, 3) > 0.0 ? o.Kohaesion : kBerichtLeer;
    // On the passive side the friction angle is shown as negative whatever sign the segment
    // carries.
    base.delta = passive ? -std::fabs(o.Wandreibungswinkel) : o.Wandreibungswinkel;
    base.delta0 = o.Neigung_Ruhedruck;
    base.theta = o.Gleitflaechenwinkel;
    base.kcal = o.K_cal;
    base.k = o.K;
    base.k0 = o.K_0;
    // A negative minimum coefficient stands for none and leaves the cell blank; zero remains a
    // number.
    base.kmin = Bericht_R(o.K_min, 3) < 0.0 ? kBerichtLeer : o.K_min;
    base.kc = Bericht_R(o.K_c, 3) > 0.0 && base.c != kBerichtLeer && Bericht_R(base.c, 3) > 0.0 ? o.K_c : kBerichtLeer;
    base.kpcal = o.Kp_cal;
    base.kp = o.Kp;
    base.kp0 = o.Kp_0;
    base.khcal = o.KH_cal;
    base.kh = o.KH;
    base.kh0 = o.KH_0;
    base.key = o.Mindesterddruck ? 1 : 0;
    // The top row is dropped when it would repeat the bottom row of the segment above. Two
    // segments meeting at eh = 12.00 give three rows; a jump from 12.00 to 15.00 gives four. The
    // total weight stress counts only if its column is shown, and coefficients take no part in the
    // test.
    const bool continued = !rows.empty() && i > 0 && extra_equal(2 * i - 1, 2 * i) &&
                           Bericht_R(seg[i - 1].eh_unten - o.eh_oben, 3) == 0.0 &&
                           (!on[kWichte] || Bericht_R(seg[i - 1].sv_ges_unten - o.sv_ges_oben, 3) == 0.0);
    for (int end = continued ? 1 : 0; end < 2; ++end) {
      Bericht_Zeile r = base;
      const bool top = end == 0;
      // Depths are printed relative to the offset: z = 5.00 with an offset of 2.00 appears as
      // 3.00.
      r.z = (top ? o.z_oben : o.z_unten) - depth_offset;
      r.sv = top ? o.sv_oben : o.sv_unten;
      r.svg = top ? o.sv_ges_oben : o.sv_ges_unten;
      r.h = top ? o.h_Last_oben : o.h_Last_unten;
      r.bg = top ? o.bg_oben : o.bg_unten;
      r.bc = top ? o.bc_oben : o.bc_unten;
      r.eh = top ? o.eh_oben : o.eh_unten;
      r.ev = top ? o.ev_oben : o.ev_unten;
      r.eres = std::sqrt(r.eh * r.eh + r.ev * r.ev);
      r.ew = top ? o.ew_oben : o.ew_unten;
      // Since rows can be dropped, the row number no longer leads to the caller's values; this
      // keeps the original position, for example 7 for the bottom of segment 3.
      r.index = 2 * i + end;
      rows.push_back(r);
    }
  }
  const int n = static_cast<int>(rows.size());
  bool min_governs = false, weight_differs = false, h_present = false, c_present = false, kmin_present = false;
  bool raised[3] = {false, false, false}, mixed[3] = {false, false, false};
  // A column exists for the whole table or not at all, so a single row is enough to set a flag.
  for (const Bericht_Zeile& r : rows) {
    min_governs = min_governs || r.key == 1;
    weight_differs = weight_differs || Bericht_R(r.sv - r.svg, 3) != 0.0;
    h_present = h_present || Bericht_R(std::fabs(r.h), 2) != 0.0;
    c_present = c_present || (r.c != kBerichtLeer && Bericht_R(r.c, 3) != 0.0);
    kmin_present = kmin_present || (r.kmin != kBerichtLeer && Bericht_R(r.kmin, 2) > 0.0);
    // The position in this array is the index f handed to family below: soil weight, surcharge,
    // horizontal load.
    const double fam[3][3] = {{r.kcal, r.k, r.k0}, {r.kpcal, r.kp, r.kp0}, {r.khcal, r.kh, r.kh0}};
    for (int f = 0; f < 3; ++f) {
      // Raised means the coefficient used exceeds the limit-state one, mixed that it differs from
      // the at-rest one. Used 0.40 between 0.30 and 0.50 sets both and gives three columns; used
      // 0.50 with the same bounds sets only raised and gives the at-rest column alone.
      raised[f] = raised[f] || Bericht_R(fam[f][0] - fam[f][1], 3) > 0.0;
      mixed[f] = mixed[f] || Bericht_R(fam[f][0] - fam[f][2], 3) != 0.0;
    }
  }
  // The key 1 refers to the footnote registered under number 1. The array is handed over by
  // pointer and has to live until the table is printed.
  std::vector<int> keys(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) keys[static_cast<size_t>(k)] = rows[static_cast<size_t>(k)].key;
  // 2. Footnote.
  if (min_governs) Oli_Add_Table_Note(1, "*", "Mindesterddruck maßgebend");

  // 3. Columns.
  Oli_Clear_Notation();
  // From here on rows must not grow or be reordered, because the columns keep addresses inside its
  // buffer.
  Bericht_Spalten sp;
  const int stride = static_cast<int>(sizeof(Bericht_Zeile));
  const Bericht_Zeile* r0 = rows.data();
  char sym[120];
  char sym2[120];
  if (on[kNr]) {
    sp.Add("Nr.", "ZZ", 3, 0, nullptr, -1);
  }
  if (on[kTiefe]) sp.Add("z", "m", 7, 2, &r0->z, stride);
  const char* weight_symbol = kind == 2 || kind == 6 ? "p(z)" : kind == 3 ? "▓(└╬\\w╬r╬/.╬rh)" : "▓(└╬/.╬rh)";
  if (on[kWichte]) {
    sp.Add(weight_symbol, u_e, 6, 2, &r0->sv, stride);
    if (plain_legend && kind != 3)
      Oli_Add_Notation(weight_symbol, kind == 2 || kind == 6 ? "Wirksamer Anteil Auflast in der betrachteten Tiefe"
                                                             : "Summe Bodengewicht in der betrachteten Tiefe");
    // The second stress column appears only if the two stresses differ somewhere; otherwise it
    // would repeat the first.
    if (weight_differs) {
      std::snprintf(sym, sizeof sym, "%s╬\\cal╬r", weight_symbol);
      sp.Add(sym, u_e, 6, 2, &r0->svg, stride);
      if (plain_legend)
        Oli_Add_Notation(sym, "Summe Bodengewicht in der betrachteten Tiefe zuzüglich Böschungseinfluß");
    }
  }
  if ((kind == 2 || kind == 6) && h_present) {
    sp.Add("h(z)", u_e, 6, 2, &r0->h, stride);
    if (plain_legend) Oli_Add_Notation("h(z)", "Wirksamer Anteil Horizontallast in der betrachteten Tiefe");
  }
  if (on[kTheta]) {
    std::snprintf(sym, sizeof sym, "«╬\\%s╬r", s);
    sp.Add(sym, "°", 6, 2, &r0->theta, stride);
    Oli_Add_Notation("«", "Gleitflächenwinkel");
  }
  // 4. A coefficient family: letter, values and reference pairs.
  const auto family = [&](char letter, int f, const double* xcal, const double* x, const double* x0, int pair_a,
                          int pair_r) {
    // For soil weight the at-rest and mixed coefficients are explained in every legend, for the
    // other families only with bit 30.
    const bool all = letter == 'g';
    char used[40];
    std::snprintf(used, sizeof used, "K╬\\%s%ch╬r", s, letter);
    if (raised[f]) {
      // Raised but nowhere between the limit and the at-rest value: the
      // coefficient used is the at-rest one, and the limit one is left out.
      if (mixed[f]) {
        Bericht_Legende_Quellen(used, "Erddruckbeiwert entspr. [%d] %s", pair_a, count, seg);
        sp.Add(used, "-", 6, 3, x, stride);
      }
      char rest[40];
      std::snprintf(rest, sizeof rest, "K╬\\0%ch╬r", letter);
      if (all || plain_legend) Bericht_Legende_Quellen(rest, "Erdruhedruckbeiwert entspr. [%d] %s", pair_r, count, seg);
      sp.Add(rest, "-", 6, 3, x0, stride);
      if (mixed[f]) {
        char cal[40];
        std::snprintf(cal, sizeof cal, "K╬\\%ch,cal╬r", letter);
        if (all || plain_legend) Oli_Add_Notation(cal, "rechn. Erddruckbeiwert entspr. Aktiv- und Ruhedruckanteil");
        sp.Add(cal, "-", 6, 3, xcal, stride);
      }
    } else {
      // Without raising, one column is enough; it shows the coefficient used, which may lie below
      // the limit value, as with partly mobilised passive pressure.
      Bericht_Legende_Quellen(used, "Erddruckbeiwert entspr. [%d] %s", pair_a, count, seg);
      sp.Add(used, "-", 6, 3, xcal, stride);
    }
  };
  // The last two numbers are positions in the segments' own source arrays, not the reference
  // entries of the coefficient functions: cohesion is 4 here but entry 3 there.
  if (on[kKg]) family('g', 0, &r0->kcal, &r0->k, &r0->k0, 0, 1);
  if (on[kKohaesion] && c_present) {
    sp.Add("c╬\\cal╬r", u_e, 6, 2, &r0->c, stride);
    Oli_Add_Notation("c╬\\cal╬r", "rechn. wirksame Kohäsion");
  }
  if (on[kKc] && c_present) {
    std::snprintf(sym, sizeof sym, "K╬\\%sch╬r", s);
    sp.Add(sym, "-", 6, 3, &r0->kc, stride);
    Bericht_Legende_Quellen(sym, "Erddruckbeiwert infolge Kohäsion entspr. [%d] %s", 4, count, seg);
  }
  if (on[kKg] && kmin_present) {
    std::snprintf(sym, sizeof sym, "K╬\\%sgh,min╬r", s);
    sp.Add(sym, "-", 6, 3, &r0->kmin, stride);
    std::snprintf(sym2, sizeof sym2, "K╬\\%s%ch,min╬r", s, 'g');
    Oli_Add_Notation(sym2, "Erddruckbeiwert zur Berücksichtigung des Mindesterddruckes nach [%d] Abschn. 6.2.5",
                     Oli_Add_Reference(kBerichtDin2017));
  }
  if (on[kKp]) family('p', 1, &r0->kpcal, &r0->kp, &r0->kp0, 0, 1);
  if ((kind == 2 || kind == 6) && h_present) family('H', 2, &r0->khcal, &r0->kh, &r0->kh0, 2, 3);
  if (on[kBg]) sp.Add("l╬\\g╬r", "m", 6, 2, &r0->bg, stride);
  if (on[kBc]) sp.Add("l╬\\c╬r", "m", 6, 2, &r0->bc, stride);
  if (on[kBp]) sp.Add("l╬\\p╬r", "m", 6, 2, &r0->bg, stride);
  // Only the pressure columns receive the keys, and only if the minimum pressure governs
  // somewhere.
  const int* note = min_governs ? keys.data() : nullptr;
  if (on[kEh]) {
    std::snprintf(sym, sizeof sym, "%se╬\\%sh╬r", e, s);
    sp.Add(sym, u_e, 8, 2, &r0->eh, stride, note);
    if (plain_legend) {
      if (on[kEv]) {
        std::snprintf(sym2, sizeof sym2, "%se╬\\%sh╬r/e╬\\%sv╬r", e, s, s);
        Oli_Add_Notation(sym2, "horiz. und vertikale Erddruckordinate");
      } else {
        Oli_Add_Notation(sym, "horiz. Erddruckordinate");
      }
    }
  }
  // The limit-state angle needs a share above 0 and the at-rest angle below a share under 1. A
  // share of 0.5 allows both, a share of 1 only this one. Without the vertical component neither
  // is shown.
  if (on[kDelta] && on[kEv] && Bericht_R(problem->Anteil_Erddruck, 2) > 0.0) {
    std::snprintf(sym, sizeof sym, "¢╬\\%s╬r", s);
    sp.Add(sym, "°", 6, 2, &r0->delta, stride);
    Oli_Add_Notation(sym, "Neigungswinkel des Erddrucks bezüglich der Wandnormalen");
  }
  if (on[kDelta0] && on[kEv] && Bericht_R(problem->Anteil_Erddruck - 1.0, 2) < 0.0) {
    sp.Add("¢╬\\0╬r", "°", 6, 2, &r0->delta0, stride);
    Oli_Add_Notation("¢╬\\0╬r", "Neigungswinkel des Erdruhedrucks bezüglich der Wandnormalen");
  }
  if (on[kEv]) {
    std::snprintf(sym, sizeof sym, "%se╬\\%sv╬r", e, s);
    sp.Add(sym, u_e, 8, 2, &r0->ev, stride, note);
  }
  if (on[kEres]) {
    std::snprintf(sym, sizeof sym, "%se╬\\%sres╬r", e, s);
    sp.Add(sym, u_e, 8, 2, &r0->eres, stride, note);
    if (plain_legend) Oli_Add_Notation(sym, "res. Erddruckordinate aus horizontal und vertikal Anteil");
  }
  if (on[kEw]) {
    std::snprintf(sym, sizeof sym, "e╬\\%sw╬r", s);
    sp.Add(sym, u_e, 8, 2, &r0->ew, stride);
    Oli_Add_Notation("e╬\\w╬r", "Wasserdruckordinate");
  }
  // The caller's value columns at the rows present.
  sp.own.reserve(static_cast<size_t>(extra_count));
  for (int k = 0; k < extra_count; ++k) {
    if (!Oli_Column_Is_Numeric(&extra[k])) continue;
    const double* v = static_cast<const double*>(extra[k].data);
    std::vector<double> values(static_cast<size_t>(n), kBerichtLeer);
    // Picks the caller's values for the rows that were kept; a column without data stays blank
    // throughout.
    for (int j = 0; v && j < n; ++j) values[static_cast<size_t>(j)] = v[rows[static_cast<size_t>(j)].index];
    sp.own.push_back(std::move(values));
    // Heading, width and decimals come from the caller's column; only the source of the values is
    // replaced, now packed one after another instead of at the caller's stride.
    Oli_Table_Column c = extra[k];
    c.data = sp.own.back().data();
    c.stride = -1;
    sp.cols.push_back(c);
  }

  // 5. Legend before the table.
  if (!legend_after && legend) {
    Oli_Reserve_Lines(file, Oli_Notation_Count() + 5);
    Oli_Print_Notation(file);
    Oli_Advance_Lines(file, 0.3);
  }
  // 6. The table, in room for every column that can be switched on.
  const int ncols = static_cast<int>(sp.cols.size());
  Oli_Table_Column* columns = nullptr;
  Oli_Alloc_Table_Columns(ncols, &columns);
  for (int k = 0; k < ncols; ++k) columns[k] = sp.cols[static_cast<size_t>(k)];
  OliTabelle(file, ncols, n, columns, nullptr, nullptr, 0, 32, nullptr, nullptr, 0, nullptr);
  // Frees only the array of column descriptions; the values still belong to rows and sp.
  Tool_Free(&columns);
  // Keeps the footnote of this table from appearing under the next one.
  Oli_Clear_Table_Notes();
  // 7. Legend after the table.
  if (legend_after && legend) {
    Oli_Advance_Lines(file, -0.5);
    Oli_Print_Notation(file);
    if (!on[kBlock]) {
      Oli_Advance_Lines(file, 0.8);
      return;
    }
    Oli_Advance_Lines(file, 0.5);
  } else if (!on[kBlock]) {
    return;
  }
  // 8. Resultant forces.
  if (kind != 3 && on[kEres])
    Oli_Set_Columns_3(4, 32, 34);
  else
    Oli_Set_Columns_3(4, 28, 30);
  // Saved here and restored after the block. The returns above happen before the font is changed,
  // so they need no restoring.
  const int font = Oli_Get_Column_Font();
  Oli_Set_Column_Font(3);
  Oli_Advance_Lines(file, -0.3);
  // Prints one line of three cells; fmt must take the value first and then the unit.
  const auto line = [&](const char* text, const char* symbol, const char* fmt, double value, const char* unit) {
    Oli_Print_Column_Cell(file, "%s", text);
    Oli_Print_Column_Cell(file, "%s", symbol);
    Oli_Print_Column_Cell(file, fmt, value, unit);
  };
  // Water pressure has its own sum and prints both lines whatever the pressure columns are.
  if (kind == 3) {
    double w = 0, zw = 0;
    Sum_Wasserdruck_Ordinaten(&w, &zw, count, seg);
    line("Horizontale Wasserdruckkraft", "E╬\\h╬r", "= %.2lf %s", w, u_E);
    line("Angriffspunkt der Wasserdruckkraft", "z╬\\E╬r", "= %.2lf %s", zw, "m");
  } else {
    double eh = 0, ev = 0, ze = 0;
    Sum_Erddruck_Ordinaten(&eh, &ev, nullptr, &ze, count, seg);
    // The resultant comes from the summed components, not from adding the eres values, which would
    // be too large where the inclination changes with depth. Sums of 30 and 40 give 50.
    const double res = std::sqrt(eh * eh + ev * ev);
    if (on[kEh])
      line(on[kEres] ? "Horizontaler Anteil der Erddruckkraft" : "Horizontale Erddruckkraft", "E╬\\h╬r", "= %.2lf %s",
           eh, u_E);
    // The branches print the point of application once, after the last force; with none of the
    // three pressure columns on, the block stays empty.
    if (on[kEv]) {
      if (on[kEres]) {
        line("Vertikaler Anteil der Erddruckkraft", "E╬\\v╬r", "= %.2lf %s", ev, u_E);
        line("Erddruckkraft", "E", "= %.2lf %s", res, u_E);
      } else {
        line("Vertikale Erddruckkraft", "E╬\\v╬r", "= %.2lf %s", ev, u_E);
      }
      line("Angriffspunkt der Erddruckkraft", "z╬\\E╬r", "= %.2lf %s", ze, "m");
    } else if (on[kEres]) {
      line("Erddruckkraft", "E", "= %.2lf %s", res, u_E);
      line("Angriffspunkt der Erddruckkraft", "z╬\\E╬r", "= %.2lf %s", ze, "m");
    } else if (on[kEh]) {
      line("Angriffspunkt der Erddruckkraft", "z╬\\E╬r", "= %.2lf %s", ze, "m");
    }
  }
  Oli_End_Columns(file);
  Oli_Set_Column_Font(font);
  Oli_Advance_Lines(file, 0.75);
}

// Adds the wall friction and slip angle columns without the caller having to know their bits.
void Print_Erddruck_Bericht_Ex(FILE* file, char side, const Erddruck_Problem* problem, const Erddruck_Wand* range,
                               int count, const Erddruck_Ordinate* segments, double depth_offset, int extra_count,
                               const Oli_Table_Column* extra, int kind, uint64_t switches, int wall_friction,
                               int slip_angle) {
  // The flags can only switch on: zero leaves the caller's bits alone, and a set on-bit beats an
  // off-bit. The friction column still depends on the vertical component and the share.
  if (wall_friction) switches |= uint64_t{1} << 33;
  if (slip_angle) switches |= uint64_t{1} << 37;
  Print_Erddruck_Bericht(file, side, problem, range, count, segments, depth_offset, extra_count, extra, kind,
                         switches);
}
