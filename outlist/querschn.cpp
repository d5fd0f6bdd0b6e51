/*
 * Prints the cross-sections of the beam chain into an output list, as drawings and tables.
 * Write_Querschnitte fixes one drawing scale from the whole chain, then takes either the chapter
 * path or the summary path. Tables are built by column: values are gathered in vectors and Cells,
 * Col stores their addresses in the shared g_columns, and Table hands that array to OliTabelle.
 * The buffers must therefore be completely filled before their address goes to Col, and must live
 * until Table returns. Drawings and tables are placed side by side through stored list positions
 * and the left margin, which both paths set back before they end.
 */
#include "outlist/querschn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bexalib/system0.h"
#include "itools/ioliwrt.h"
#include "itools/olitab.h"
#include "outlist/olisel.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfhqdraw.h"
#include "pfahl1/pfhquer.h"
#include "platform/olilayout.h"
#include "resview/outkeys.h"
#include "tarvextr/profiles/dwqb_builder.h"
#include "tarvextr/thinwall/dwqb.h"
#include "vank/qsoli.h"
#include "vank/vankbeam.h"

namespace {

constexpr double kNone = -2e100;  // prints "---"
// Bar diameters in mm, looked up by a group's diameter_index.
constexpr double kBarDiameters[10] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32};
// The cell lengths count the closing zero byte: "Stahlprofil" has 11 characters and just fits into
// 12.
constexpr int kTypeCell = 12;
constexpr int kTaperCell = 6;
constexpr int kLayoutCell = 36;
constexpr int kGroupKindCell = 9;
constexpr int kConstCell = 6;

// Fixed-length text cells of one column; a text longer than its cell is cut.
struct Cells {
  int length;
  std::vector<char> bytes;
  explicit Cells(int n) : length(n) {}
  // Row's cell is filled up to length - 1 bytes. The last byte is never written and keeps the zero
  // from the resize, so a cut text still ends properly. Growing may move the buffer, which makes
  // an address taken earlier invalid.
  void Set(int row, const char* text) {
    if (static_cast<size_t>((row + 1) * length) > bytes.size()) bytes.resize((row + 1) * length, '\0');
    std::strncpy(&bytes[row * length], text ? text : "", length - 1);
  }
  // Creates the cells of n rows in advance, so that a row that is never set reads as an empty
  // text.
  void Rows(int n) { bytes.resize(static_cast<size_t>(n) * length, '\0'); }
};

// The columns of the table being built. Oli_Alloc_Table_Columns sets the pointer before the Col
// calls, so one table has to be written before the columns of the next are requested.
Oli_Table_Column* g_columns = nullptr;

// Fills column i and returns it, so that a caller can still set further fields such as sum. Only
// the address of the data is kept. In "TXT" columns the decimals carry the cell length of the text
// buffer. The factor converts units: 100 for m to cm, 10000 for m² to cm².
Oli_Table_Column& Col(int i, const char* top, const char* heading, const char* kind, int width, int decimals,
                      const void* data, double factor = 1.0) {
  Oli_Table_Column& c = g_columns[i];
  std::snprintf(c.title, sizeof c.title, "%s", top);
  std::snprintf(c.heading, sizeof c.heading, "%s", heading);
  std::snprintf(c.kind, sizeof c.kind, "%s", kind);
  c.width = width;
  c.decimals = decimals;
  c.data = data;
  c.factor = factor;
  return c;
}

void Table(FILE* file, int ncols, int nrows) {
  OliTabelle(file, ncols, nrows, g_columns, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
}

const char* Type_Text(int kind) {
  switch (kind) {
    case kQuerschnittRechteck: return "Rechteck";
    case kQuerschnittKreis: return "Kreis";
    case kQuerschnittKreisring: return "Kreisring";
    case kQuerschnittPolygon: return "Polygon";
    default: return "unbekannt";
  }
}

const char* Layout_Text(int layout) {
  switch (layout) {
    case 0: return "Eckbewehrung";
    case 1: return "Umfangsbewehrung";
    case 2: return "Bewehrung || y-Rand";
    case 3: return "Bewehrung || z-Rand";
    case 9: return "freies Bewehrungsbild ";
    default: return "unbekannt";
  }
}

// The steel profile of a steel pile's section: the calculation takes the
// profile's values, not the concrete section the record keeps beside it;
// null for any other section.
const PfhStahlProfil* Steel_Profile(const AbschnittData* d) {
  const PfahlDaten* pile = Current_Pfahl();
  // The section is recognised by the address of its record, so other sections of the chain keep
  // their concrete description. A null record ends here too, which lets Write_Summary pass one on
  // unchecked.
  if (!pile || !pile->steel_profile || !d || d != Get_Pfahl_Abschnitt_Data()) return nullptr;
  return &pile->steel_section;
}

// The profile as the calculation uses it: its description, then area,
// second moments and elastic section moduli of the thin-walled section.
void Write_Steel_Profile(FILE* file, const PfhStahlProfil* s) {
  Print_Pfahl_Querschnitt_Text(file, s);
  // The description is already printed at this point; if the thin-walled section can't be built,
  // just the line values are left out. DWQB() is read straight after the build, as it is the
  // shared result of that call.
  if (!Build_DWQB_From_Descriptor(Get_Pfahl_Querschnittswerte(s), 0.0, nullptr, 0)) return;
  const DWQB_Values& v = DWQB().values;
  // Each axis has one modulus per edge, with its own sign. The smaller magnitude is printed, since
  // the edge with the smaller modulus gets the greater bending stress.
  const double w1 = std::min(std::fabs(v.W1_pos), std::fabs(v.W1_neg));
  const double w2 = std::min(std::fabs(v.W2_pos), std::fabs(v.W2_neg));
  Oli_Print_Text(file, "A = %.2f cm²,  I╬\\y╬r = %.0f cm╬/4╬r,  I╬\\z╬r = %.0f cm╬/4╬r", v.A, v.I1, v.I2);
  Oli_Print_Text(file, "W╬\\y╬r = %.1f cm³,  W╬\\z╬r = %.1f cm³", w1, w2);
}

// Width b_y and depth b_z of one end.
void Widths(const AbschnittQuerschnitt& q, const QuerschnittEnde& e, double* by, double* bz) {
  // The round shapes have one measure for both directions, but in different fields: the circle in
  // dimension2, the ring in dimension1.
  if (q.kind == kQuerschnittKreis) {
    *by = *bz = e.dimension2;
  } else if (q.kind == kQuerschnittKreisring) {
    *by = *bz = e.dimension1;
  } else {
    *by = e.dimension1;
    *bz = e.dimension2;
  }
}

double Bar_Diameter(const Bewehrungsgruppe& g) {
  // The result is in metres: index 6 is 20 mm and gives 0.02. An index outside 0 to 9 gives kNone
  // instead of reading past the table.
  return g.diameter_index >= 0 && g.diameter_index < 10 ? kBarDiameters[g.diameter_index] * 0.001 : kNone;
}

// The per-group values of one section.
struct Groups {
  // Number of groups and table rows. The vectors below run parallel, with one entry per group in
  // each, because a table row takes the same index from every column.
  int n = 0;
  Cells name, kind{kGroupKindCell}, constant{kConstCell};
  std::vector<double> ds, number, area, lu, au, lo, ao;
  std::vector<Oli_Bar_Group> chosen;
  // Set by one group with bundled bars; it widens the column of chosen bars for the whole table.
  bool bundles = false;
  // Set by one line group; it adds the columns for line length and steel per metre.
  bool has_lines = false;
  explicit Groups(int name_length) : name(name_length) {}
};

// Expects a fresh Groups: the values are appended, so a second call on the same object would put
// its rows behind the old ones.
void Fill_Groups(const AbschnittQuerschnitt& q, Groups& g) {
  // A negative count becomes 0, for which Write_Reinforcement prints no table; a count above
  // kMostGroups is cut.
  g.n = std::clamp(q.group_count, 0, kMostGroups);
  g.name.Rows(g.n);
  g.kind.Rows(g.n);
  g.constant.Rows(g.n);
  for (int i = 0; i < g.n; ++i) {
    const Bewehrungsgruppe& b = q.groups[i];
    g.name.Set(i, b.name);
    g.ds.push_back(q.layout == 9 ? kNone : Bar_Diameter(b));
    g.kind.Set(i, b.kind == 0 ? "Punkt" : b.kind == 1 ? "Linie" : " --- ");
    // A line group stores two positions per line, so 4 positions are 2 lines and an odd one left
    // over is not counted. The small addition keeps the number just above the integer, so that
    // cutting off decimals can't give one less.
    g.number.push_back((b.kind == 1 ? b.count / 2 : b.count) + 0.00001);
    Oli_Bar_Group chosen;
    // A group whose steel was entered directly passes -1 in place of a bar count.
    chosen.count = b.direct_entry == 1 ? -1 : b.bar_count;
    chosen.bundle = b.bundle;
    chosen.diameter_index = b.diameter_index;
    if (b.bundle >= 2) g.bundles = true;
    g.chosen.push_back(chosen);
    g.area.push_back(b.selected_area);
    if (b.kind == 1) {
      g.has_lines = true;
      // Line length at the start (0.0) and at the end (1.0) of the section; they can differ when
      // it is tapered.
      const double lu = Get_Linienlaenge_At(&b, 0.0), lo = Get_Linienlaenge_At(&b, 1.0);
      g.lu.push_back(lu);
      // Steel per metre of line: 0.0008 m² on 0.8 m is 0.001 m²/m, printed as 10.00 cm²/m. A
      // length of 0 gives "---" instead of a division by zero.
      g.au.push_back(lu > 0.0 ? b.selected_area / lu : kNone);
      g.lo.push_back(lo);
      g.ao.push_back(lo > 0.0 ? b.selected_area / lo : kNone);
    } else {
      // Point groups have no line length, but still need an entry in each of these vectors, or the
      // rows of later line groups would slip upwards.
      g.lu.push_back(kNone);
      g.au.push_back(kNone);
      g.lo.push_back(kNone);
      g.ao.push_back(kNone);
    }
    // The column asks whether the group is constant, so the flag is turned round: variable 0
    // prints "ja".
    g.constant.Set(i, b.variable == 0 ? "ja" : "nein");
  }
}

void Write_Reinforcement(FILE* file, const AbschnittQuerschnitt& q, Groups& g, bool summary) {
  if (g.n < 1) return;
  const bool tapered = q.tapered != 0;
  const char* blank = tapered ? " " : "";
  const int chosen_width = g.bundles ? 17 : 8;
  if (summary) {
    Oli_Alloc_Table_Columns(4, &g_columns);
    Col(0, blank, "-Längsbewehrung", "TXT", 15, g.name.length, g.name.bytes.data());
    Col(1, "", "d\316\\s\316r", "cm", 5, 1, g.ds.data(), 100.0);
    Col(2, blank, "Gewählt", "GEW", chosen_width, 0, g.chosen.data());
    // A total is printed from two groups on; with a single one it would repeat the row above it.
    Col(3, blank, "A\316\\s,gew\316r", "cm\316/2\316r", 7, 2, g.area.data(), 10000.0).sum = g.n > 1;
    Table(file, 4, g.n);
    return;
  }
  // Seven columns are common to all cases. Line groups add length and steel per metre, once for a
  // constant section (9) and once per end for a tapered one (11). The count must match the Col
  // calls below.
  const int ncols = !g.has_lines ? 7 : tapered ? 11 : 9;
  Oli_Alloc_Table_Columns(ncols, &g_columns);
  Col(0, blank, "-Längsbewehrung", "TXT", 20, g.name.length, g.name.bytes.data());
  Col(1, "", "d\316\\s\316r", "cm", 5, 1, g.ds.data(), 100.0);
  Col(2, blank, "Typ", "TXT", 6, kGroupKindCell, g.kind.bytes.data());
  Col(3, blank, "Anz.", "-", 3, 0, g.number.data());
  Col(4, blank, "Konstant", "TXT", 6, 0, g.constant.bytes.data()).decimals = kConstCell;
  Col(5, blank, "Gewählt", "GEW", chosen_width, 0, g.chosen.data());
  Col(6, blank, "A\316\\s,gew\316r", "cm\316/2\316r", 7, 2, g.area.data(), 10000.0).sum = g.n > 1;
  if (g.has_lines) {
    Col(7, tapered ? "unten" : "", "l", "cm", 6, 1, g.lu.data(), 100.0);
    Col(8, tapered ? "=" : "", "a\316\\s,gew\316r", "cm\316/2\316r/m", 7, 2, g.au.data(), 10000.0);
    if (tapered) {
      Col(9, "oben", "l", "cm", 6, 1, g.lo.data(), 100.0);
      Col(10, "=", "a\316\\s,gew\316r", "cm\316/2\316r/m", 7, 2, g.ao.data(), 10000.0);
    }
  }
  Table(file, ncols, g.n);
}

void Write_Nodes(FILE* file, const AbschnittQuerschnitt& q) {
  std::vector<double> y, z;
  for (int i = 0; i < std::min(q.outline_count, kMostOutlinePoints); ++i) {
    y.push_back(q.start.y[i]);
    z.push_back(q.start.z[i]);
  }
  // The nodes of the openings follow those of the outline in the same columns. The node column has
  // no data and shows the running row number, so with 4 outline nodes the first opening starts at
  // 5. The coordinates are those of the section's start.
  for (int o = 0; o < std::min(q.opening_count, kMostOpenings); ++o)
    for (int i = 0; i < std::min(q.opening_points[o], kMostOutlinePoints); ++i) {
      y.push_back(q.start.opening_y[o][i]);
      z.push_back(q.start.opening_z[o][i]);
    }
  Oli_Alloc_Table_Columns(3, &g_columns);
  Col(0, "", "Knoten", "ZZ", 3, 0, nullptr);
  Col(1, "", "y", "cm", 7, 2, y.data(), 100.0);
  Col(2, "", "z", "cm", 7, 2, z.data(), 100.0);
  Table(file, 3, static_cast<int>(y.size()));
}

// The line and point tables of the free layout.
void Write_Free_Layout(FILE* file, const AbschnittQuerschnitt& q) {
  const bool tapered = q.tapered != 0;
  const char* group_top = tapered ? "Längsbewehrung" : "";
  const char* group_title = tapered ? " " : "Längsbewehrung";
  Cells lname(20), pname(20);
  // First index of lv and pv: 0 for the section's start, 1 for its end. The second is the table
  // column: both line ends and the length for lv, y and z for pv. lk and pk hold the number within
  // the group.
  std::vector<double> lk, lv[2][5], pk, pv[2][2];
  int lines = 0, points = 0;
  for (int gi = 0; gi < std::min(q.group_count, kMostGroups); ++gi) {
    const Bewehrungsgruppe& b = q.groups[gi];
    const int count = std::min(b.count, kMostGroupPositions);
    if (b.kind == 1) {
      // Positions 2k and 2k + 1 are the two ends of line k. The condition asks for the second one,
      // so 5 positions give two lines and the fifth is passed over, in step with the number
      // Fill_Groups prints.
      for (int k = 0; 2 * k + 1 < count; ++k, ++lines) {
        lname.Set(lines, b.name);
        // The number starts again at 1 in each group, while the counter lines runs on over all
        // groups as the table row.
        lk.push_back(k + 1.00001);
        const double* ys[2] = {b.y_start, b.y_end};
        const double* zs[2] = {b.z_start, b.z_end};
        for (int e = 0; e < 2; ++e) {
          const double ya = ys[e][2 * k], za = zs[e][2 * k], ye = ys[e][2 * k + 1], ze = zs[e][2 * k + 1];
          lv[e][0].push_back(ya);
          lv[e][1].push_back(za);
          lv[e][2].push_back(ye);
          lv[e][3].push_back(ze);
          lv[e][4].push_back(std::hypot(ye - ya, ze - za));
        }
      }
    } else if (b.kind == 0) {
      // Each position of a point group is a row of its own. Groups that are neither lines nor
      // points appear in neither table.
      for (int i = 0; i < count; ++i, ++points) {
        pname.Set(points, b.name);
        pk.push_back(i + 1.00001);
        pv[0][0].push_back(b.y_start[i]);
        pv[0][1].push_back(b.z_start[i]);
        pv[1][0].push_back(b.y_end[i]);
        pv[1][1].push_back(b.z_end[i]);
      }
    }
  }
  if (lines > 0) {
    // Two leading columns plus five per end: 7 for a constant section, 12 for a tapered one.
    const int ncols = tapered ? 12 : 7;
    Oli_Alloc_Table_Columns(ncols, &g_columns);
    Col(0, group_top, group_title, "TXT", 20, lname.length, lname.bytes.data());
    Col(1, tapered ? "Linie" : "", tapered ? " " : "Linie", "-", 6, 0, lk.data());
    if (!tapered) {
      const char* titles[5] = {"y\316\\a\316r", "z\316\\a\316r", "y\316\\e\316r", "z\316\\e\316r", "l"};
      for (int i = 0; i < 5; ++i) Col(2 + i, "", titles[i], "cm", 6, 1, lv[0][i].data(), 100.0);
    } else {
      const char* titles[2][5] = {{"y\316\\a\316r", "z\316\\a\316r", "y\316\\e\316r", "z\316\\e\316r", "l\316\\u\316r"},
                                  {"y\316\\a\316r", "z\316\\a\316r", "y\316\\e\316r", "z\316\\e\316r", "l\316\\o\316r"}};
      // The start fills columns 2 to 6, the end columns 7 to 11.
      for (int e = 0; e < 2; ++e)
        for (int i = 0; i < 5; ++i)
          Col(2 + 5 * e + i, i == 0 ? (e == 0 ? "unten" : "oben") : "=", titles[e][i], "cm", 6, 1, lv[e][i].data(),
              100.0);
    }
    Table(file, ncols, lines);
    Oli_Advance_Lines(file, 0.3);
  }
  if (points > 0) {
    const int ncols = tapered ? 6 : 4;
    Oli_Alloc_Table_Columns(ncols, &g_columns);
    Col(0, group_top, group_title, "TXT", 20, pname.length, pname.bytes.data());
    Col(1, tapered ? "Punkt" : "", tapered ? " " : "Punkt", "-", 6, 0, pk.data());
    Col(2, tapered ? "unten" : "", "y", "cm", 6, 1, pv[0][0].data(), 100.0);
    Col(3, tapered ? "=" : "", "z", "cm", 6, 1, pv[0][1].data(), 100.0);
    if (tapered) {
      Col(4, "oben", "y", "cm", 6, 1, pv[1][0].data(), 100.0);
      Col(5, "=", "z", "cm", 6, 1, pv[1][1].data(), 100.0);
    }
    Table(file, ncols, points);
    Oli_Advance_Lines(file, 0.3);
  }
}

}  // namespace

double Querschnitt_Drawing_Scale(bool summary) {
  double ey = 0.0, ez = 0.0, wy = 0.0, wz = 0.0;
  // The element without a successor closes the chain and counts as no section; the other loops
  // over the chain stop there as well.
  for (const Abschnitt* a = First_Abschnitt(); a && a->next; a = a->next) {
    const AbschnittData* d = Get_Abschnitt_Data(a);
    if (!d) continue;
    const AbschnittQuerschnitt& q = d->querschnitt;
    double by, bz;
    for (const QuerschnittEnde* e : {&q.start, &q.end}) {
      Widths(q, *e, &by, &bz);
      wy = std::max(wy, std::fabs(by));
      wz = std::max(wz, std::fabs(bz));
    }
    const int n = std::min(q.outline_count, kMostOutlinePoints);
    // A section without outline nodes adds nothing to the extents; its widths count only if no
    // section has an outline of positive size.
    if (n < 1) continue;
    // One box around both ends together: a start from -0.2 to 0.2 m and an end from -0.1 to 0.5 m
    // give 0.7 m, more than either end alone.
    double y0 = 1e100, y1 = -1e100, z0 = 1e100, z1 = -1e100;
    for (const QuerschnittEnde* e : {&q.start, &q.end})
      for (int i = 0; i < n; ++i) {
        y0 = std::min(y0, e->y[i]);
        y1 = std::max(y1, e->y[i]);
        z0 = std::min(z0, e->z[i]);
        z1 = std::max(z1, e->z[i]);
      }
    ey = std::max(ey, y1 - y0);
    ez = std::max(ez, z1 - z0);
  }
  if (ey <= 0.0 && ez <= 0.0) {
    ey = wy;
    ez = wz;
  }
  const double size = summary ? 1.75 : 3.0;
  double scale = 1e100;
  // The smaller quotient wins, so neither direction exceeds the size. For 0.5 m by 0.3 m the
  // chapter has 3 / 0.5 = 6 and 3 / 0.3 = 10 and takes 6. A direction without extent is left out,
  // which avoids dividing by zero.
  if (ey > 0.0) scale = size / ey;
  if (ez > 0.0) scale = std::min(scale, size / ez);
  return scale < 1e99 ? scale : 1.0;
}

namespace {

void Position_Mode_4(FILE* file) { OLI_setYPositionCM(file, 4, -0.5f); }

void Write_Overview(FILE* file, int n) {
  Cells type(kTypeCell), taper(kTaperCell), layout(kLayoutCell);
  type.Rows(n);
  taper.Rows(n);
  layout.Rows(n);
  // Prefilled with kNone, so a constant section shows "---" for its end when another section is
  // tapered, and a section without data shows it throughout.
  std::vector<double> bya(n, kNone), bza(n, kNone), bye(n, kNone), bze(n, kNone);
  int tapered = 0;
  int i = 0;
  // The row index moves on even when the body is left early, so a row always stands for the
  // section at the same place in the chain.
  for (const Abschnitt* a = First_Abschnitt(); a && a->next && i < n; a = a->next, ++i) {
    const AbschnittData* d = Get_Abschnitt_Data(a);
    if (!d) continue;
    const AbschnittQuerschnitt& q = d->querschnitt;
    if (const PfhStahlProfil* steel = Steel_Profile(d)) {
      type.Set(i, "Stahlprofil");
      taper.Set(i, "nein");
      Get_Pfahl_Querschnitt_Abmessungen(steel, &bya[i], &bza[i]);
      layout.Set(i, "---");
      // Leaves before the taper count: a steel section is shown as "nein" and never widens the
      // table, whatever its concrete record says.
      continue;
    }
    type.Set(i, Type_Text(q.kind));
    taper.Set(i, q.tapered ? "ja" : "nein");
    if (q.tapered) ++tapered;
    Widths(q, q.start, &bya[i], &bza[i]);
    if (q.tapered) Widths(q, q.end, &bye[i], &bze[i]);
    std::string text = Layout_Text(q.layout);
    // With this addition the longer layout names exceed the cell, and Cells::Set cuts the end off.
    if (q.strengthened_corners) text += " mit Eckverstärkung";
    layout.Set(i, text.c_str());
  }
  const int ncols = tapered ? 8 : 6;
  Oli_Alloc_Table_Columns(ncols, &g_columns);
  Col(0, "", "Abschnitt", "ZZ", 3, 0, nullptr);
  Col(1, "", "Typ", "TXT", 12, kTypeCell, type.bytes.data());
  Col(2, "", "gevoutet", "TXT", 6, kTaperCell, taper.bytes.data());
  // Counts the width columns, so that the layout column lands behind them at index 5 or 7.
  int c = 3;
  if (tapered) {
    Col(c++, "", "b\316\\y,a\316r", "cm", 7, 2, bya.data(), 100.0);
    Col(c++, "", "b\316\\z,a\316r", "cm", 7, 2, bza.data(), 100.0);
    Col(c++, "", "b\316\\y,e\316r", "cm", 7, 2, bye.data(), 100.0);
    Col(c++, "", "b\316\\z,e\316r", "cm", 7, 2, bze.data(), 100.0);
  } else {
    Col(c++, "", "b\316\\y\316r", "cm", 7, 2, bya.data(), 100.0);
    Col(c++, "", "b\316\\z\316r", "cm", 7, 2, bza.data(), 100.0);
  }
  Col(c, "", "Bewehrungsbild", "TXT", 36, kLayoutCell, layout.bytes.data());
  Table(file, ncols, n);
}

void Write_Chapter(FILE* file, int n, double scale) {
  Write_Overview(file, n);
  Oli_Advance_Lines(file, 0.75);
  const bool drawings = isSelectedForOutput(0, kSelQuerschnittGrafik);
  int k = 0;
  for (const Abschnitt* a = First_Abschnitt(); a && a->next; a = a->next) {
    // Counted before the data is checked, so the number agrees with the row of the overview even
    // after a section without data.
    ++k;
    const AbschnittData* d = Get_Abschnitt_Data(a);
    if (!d) continue;
    if (const PfhStahlProfil* steel = Steel_Profile(d)) {
      const double l = Oli_Get_Left_Margin();
      Oli_Reserve_Lines(file, 5.0);
      Oli_Print_Text(file, "ABSCHNITT %d:", k);
      Oli_Set_Left_Margin(file, l + 2.5);
      Write_Steel_Profile(file, steel);
      Oli_Set_Left_Margin(file, l);
      Oli_Advance_Lines(file, 0.5);
      // A steel section ends here, without drawing or reinforcement tables, as those would
      // describe the concrete record.
      continue;
    }
    const AbschnittQuerschnitt& q = d->querschnitt;
    Groups g(20);
    Fill_Groups(q, g);
    const int p = Oli_Store_Position(file);
    const double l = Oli_Get_Left_Margin();
    Oli_Reserve_Lines(file, 10.0);
    Oli_Print_Text(file, "ABSCHNITT %d:", k);
    Oli_Set_Left_Margin(file, l + 2.5);
    // Goes back to the position stored before the label, so that what follows stands beside the
    // label at the indented margin and not below it.
    Oli_Restore_Position(file, p);
    if (drawings) {
      Oli_Ensure_Contents_Entry(file);
      if (q.tapered) {
        Oli_Print_Text(file, "      (unten)");
        Oli_Advance_Lines(file, -0.3);
      }
      Plot_Querschnitt_OLI(file, scale, d, 0.0, 0.0, 1);
      if (q.tapered) {
        // The end drawing starts 4.5 cm right of the start drawing, which leaves room for the 3 cm
        // that a drawing can measure at most when outlines set the scale.
        Oli_Set_Left_Margin(file, l + 7.0);
        Oli_Print_Text(file, "      (oben)");
        Oli_Advance_Lines(file, -0.3);
        Plot_Querschnitt_OLI(file, scale, d, 1.0, 0.0, 1);
      }
      Position_Mode_4(file);
    }
    if (q.kind == kQuerschnittPolygon) {
      if (drawings) {
        Oli_Ensure_Contents_Entry(file);
        Oli_Set_Left_Margin(file, l + 7.5);
      }
      Write_Nodes(file, q);
      Position_Mode_4(file);
    }
    if (drawings) Oli_Ensure_Contents_Entry(file);
    // With drawings the table goes back to the outer margin; without them it stays 2.5 cm in,
    // right of the label.
    Oli_Set_Left_Margin(file, drawings ? l : l + 2.5);
    Write_Reinforcement(file, q, g, false);
    Oli_Advance_Lines(file, 0.3);
    if (q.layout == 9) Write_Free_Layout(file, q);
    // The margin has to be restored here because the next section reads it as its own starting
    // value; otherwise the indents would add up.
    Oli_Set_Left_Margin(file, l);
    Oli_Advance_Lines(file, 0.5);
  }
  Oli_Advance_Lines(file, 0.3);
}

void Write_Summary(FILE* file, const Abschnitt* section, double scale) {
  const bool drawings = isSelectedForOutput(0, kSelQuerschnittGrafik);
  // The closing element of the chain has no section: d is null then, and just the steps at the end
  // of the function run.
  const AbschnittData* d = section->next ? Get_Abschnitt_Data(section) : nullptr;
  if (const PfhStahlProfil* steel = Steel_Profile(d)) {
    const double l = Oli_Get_Left_Margin();
    Oli_Set_Left_Margin(file, l + 3.25);
    Write_Steel_Profile(file, steel);
    Oli_Set_Left_Margin(file, l);
    Oli_Advance_Lines(file, 0.3);
    return;
  }
  if (d) {
    const AbschnittQuerschnitt& q = d->querschnitt;
    Groups g(15);
    Fill_Groups(q, g);
    const int p = Oli_Store_Position(file);
    const double l = Oli_Get_Left_Margin();
    Oli_Restore_Position(file, p);
    if (drawings) {
      Oli_Ensure_Contents_Entry(file);
      const int a = Oli_Store_Position(file);
      if (q.tapered) {
        Oli_Print_Text(file, "      (unten)");
        Oli_Advance_Lines(file, -0.3);
      }
      Plot_Querschnitt_OLI(file, scale, d, 0.0, 0.0, 1);
      if (q.tapered) {
        Oli_Set_Left_Margin(file, l + 3.25);
        // P's slot was freed and taken again by A: this goes back to A.
        Oli_Restore_Position(file, a);
        Oli_Print_Text(file, "      (oben)");
        Oli_Advance_Lines(file, -0.3);
        Plot_Querschnitt_OLI(file, scale, d, 1.0, 0.0, 1);
      }
      // Back to the height of the drawings, so that the table stands beside them.
      Oli_Restore_Position(file, a);
    }
    // Each drawing takes a strip of 3.25 cm, so the table starts behind one strip, or behind two
    // for a tapered section.
    Oli_Set_Left_Margin(file, l + (q.tapered ? 6.5 : 3.25));
    Write_Reinforcement(file, q, g, true);
    Oli_Advance_Lines(file, 0.3);
    Oli_Set_Left_Margin(file, l);
    Position_Mode_4(file);
  }
  if (drawings) {
    Oli_Ensure_Contents_Entry(file);
    Oli_Advance_Lines(file, -0.5);
  }
}

}  // namespace

void Write_Querschnitte(FILE* file, const Abschnitt* section) {
  const int n = Count_Abschnitte();
  // Returns before the first output, so an empty chain leaves no caption behind.
  if (n < 1 || !file) return;
  if (!section) {
    Oli_Print_Caption(file, "Querschnitte");
  } else if (!isSelectedForOutput(0, kSelQuerschnittGrafik)) {
    Oli_Advance_Lines(file, -1.0);
  } else {
    Oli_Ensure_Contents_Entry(file);
  }
  // The scale is taken over the whole chain even when one section is written, so the drawings of
  // separate summary calls can be compared in size.
  const double scale = Querschnitt_Drawing_Scale(section != nullptr);
  if (section)
    Write_Summary(file, section, scale);
  else
    Write_Chapter(file, n, scale);
}
