/*
 * Prints the reinforcement results of a concrete section as text lines or as a table, passes on
 * design warnings, and completes the result slots behind them. A mode stored per dimension decides
 * which layout the two result printers use; they hand over to the table printers when a table is
 * requested and origins are supplied. Negative slot values mean "not determinable": the evaluation
 * routines write -1.0, and the printers treat values up to -0.1 as failed. The warning output, the
 * modes and the once-only flag are module state that a registered reset clears together. A further
 * routine computes the elastic stresses at four box corners.
 */
#include "stbem/stbhook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/vukstate.h"
#include "stbem/stbfr_15.h"
#include "stbnch/qwerte.h"
#include "tarvextr/superpos/nwtables.h"
#include "tarvextr/section/xsolmek_bereich.h"
#include "tarvextr/section/xsolmek_integral.h"

namespace {

constexpr int kStbhookDimensionen = 64;

struct Stbhook_Modul {
  Stb_Meldungsausgabe out = nullptr;
  Stb_Ausgabemodus modus[kStbhookDimensionen] = {};
};

// The compression-reinforcement warning of the second set: once per process.
bool g_stbhook_druck_gemeldet = false;

// Function-local static, so the state is constructed on first use and does not depend on the
// initialisation order of other translation units.
Stbhook_Modul& Stbhook_State() {
  static Stbhook_Modul m;
  return m;
}

// Removes the warning output and returns the modes to their defaults, so both must be set again
// after a reset. The compression-reinforcement warning is re-armed as well.
void Reset_Stbhook() {
  Stbhook_State() = Stbhook_Modul{};
  g_stbhook_druck_gemeldet = false;
}
const int kStbhookRegistered = Register_State_Reset(&Reset_Stbhook);

// The warnings of each reason code, in the order they are issued (0 ends).
constexpr int kStbhookMeldungen[16][3] = {
    {6105, 0, 0},       {6106, 0, 0},    {6107, 0, 0},    {6107, 6106, 0}, {6108, 0, 0},    {6108, 6106, 0},
    {6107, 6108, 0},    {6107, 6108, 6106}, {6109, 0, 0}, {6106, 0, 0},    {6104, 0, 0},    {6104, 6106, 0},
    {6103, 0, 0},       {6103, 6106, 0}, {6110, 0, 0},    {6110, 6106, 0},
};

}  // namespace

void Set_Stb_Meldungsausgabe(Stb_Meldungsausgabe out) {
  (void)kStbhookRegistered;
  Stbhook_State().out = out;
}

// Formats one line and sends it once for each warning number in the row of the reason code; reason
// 7, for example, issues 6107, 6108 and 6106 with the same text. The result is 1 even when no
// output is installed. The line lives on the stack, so a receiver that keeps it has to copy it,
// and text beyond 511 characters is cut off.
int Report_Stb_Fehler(int point, double value, int reason, int number, const char* text, int second) {
  const Stb_Meldungsausgabe out = Stbhook_State().out;
  if (!out) return 1;
  char line[512];
  std::snprintf(line, sizeof line, "%d %s %d %d %.2f", number, text ? text : "", second, point, value);
  // The mask keeps the index within the 16 rows. A row with three numbers has no closing 0 and
  // ends with the array instead.
  for (int m : kStbhookMeldungen[reason & 0xF]) {
    if (m == 0) break;
    out(m, line);
  }
  return 1;
}

namespace {

bool Stbhook_Stuetzenartig(int member) { return member == 0 || member == 1 || member == 3 || member == 7; }

// Leaves the line open on success so that the caller can append angle and further details; only
// the failure message ends its own line. Callers therefore repeat the same -0.1 test before
// writing the newline.
void Stbhook_Schubzeile(FILE* f, const char* p, double asbq, double asbt, double ast) {
  if (asbq <= -0.1 || asbt <= -0.1 || ast <= -0.1) {
    std::fprintf(f, "%sSchubbewehrung nicht ermittelbar !\n", p);
    return;
  }
  std::fprintf(f, "%sSchubbewehrung:   a╬\\sbQ╬r = %.2f cm╬/2╬r/m,  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r", p,
               asbq, asbt, ast);
}

void Stbhook_Grad(FILE* f, const char* p, double ratio) {
  if (ratio > -0.1) std::fprintf(f, "%sBewehrungsgrad:   %s╬\\s╬r = %.2f%%\n", p, "╦", ratio);
}

}  // namespace

// Stores the layout for one dimension, with any non-zero table request reduced to 1. Indices
// outside 0 to 63 are refused with 0 and change nothing.
int Refresh_Ergebnis_Ausgabemodus(int dimension, int tabelle, unsigned spalten) {
  if (dimension < 0 || dimension >= kStbhookDimensionen) return 0;
  Stbhook_State().modus[dimension] = Stb_Ausgabemodus{tabelle ? 1 : 0, spalten};
  return 1;
}

Stb_Ausgabemodus Get_Ergebnis_Ausgabemodus(int dimension) {
  if (dimension < 0 || dimension >= kStbhookDimensionen) return Stb_Ausgabemodus{};
  return Stbhook_State().modus[dimension];
}

namespace {

constexpr const char* kStbhookAs[4] = {"A╬\\s1╬r = %.2f cm╬/2╬r", "A╬\\s2╬r = %.2f cm╬/2╬r",
                                       "A╬\\s3╬r = %.2f cm╬/2╬r", "A╬\\s4╬r = %.2f cm╬/2╬r"};

// The columns of a table: source (5 the point's row, 1 the summary record),
// slot and format, written through the library's extreme-value table.
struct Stbhook_Tabelle {
  // Both vectors run in parallel, one format per column, and are therefore filled only through
  // Add. The format pointers are stored without copying the text, so they must outlive the call to
  // Write; string literals do.
  std::vector<Extremal_Table_Column> columns;
  std::vector<const char*> formats;
  void Add(int source, int slot, const char* format) {
    columns.push_back({source, slot});
    formats.push_back(format);
  }
  int Write(FILE* f, const char* p, int point, const double* row, int stride, ExtrInfo* origins) const {
    // An empty column selection counts as success and writes nothing.
    if (columns.empty()) return 1;
    Extremal_Table t{};
    t.flags = 2;
    // The source of the first column decides how the row is handed over for the whole table, so
    // sources 1 and 5 must not be mixed in one table.
    if (columns.front().source == 1)
      t.plain = row;
    else
      t.max = row;
    t.stride = stride;
    t.origins = origins;
    t.columns = columns.data();
    t.formats = formats.data();
    t.column_count = static_cast<int>(columns.size());
    // Only the length of the prefix reaches the table, as an indent; its characters are not
    // printed there.
    t.indent = static_cast<int>(std::strlen(p));
    return Write_Extremal_Table(f, point, &t);
  }
};

// A selection of 0 means all column groups.
bool Stbhook_Spalten(unsigned spalten, unsigned which) { return spalten == 0 || (spalten & which); }

}  // namespace

// Slot k of the point lies at values[k * stride], so with a stride of 10 slot 16 is element 160.
// Returns 0 for unusable arguments or a failed table write. A result that could not be determined
// is still a success: its message replaces the table.
int Print_Stb_Ergebnis_Tabelle(FILE* f, const char* prefix, int point, const SectionHeader* h, uint32_t bits,
                               const double* values, int stride, ExtrInfo* origins, unsigned spalten) {
  if (!f || !values || stride <= 0 || !origins) return 0;
  const char* p = prefix ? prefix : "";
  const auto v = [&](int k) { return values[static_cast<size_t>(k) * static_cast<size_t>(stride)]; };
  if (v(0) <= -0.1 || v(1) <= -0.1 || v(2) <= -0.1 || v(3) <= -0.1) {
    std::fprintf(f, "%sGesamtbewehrung nicht ermittelbar%s", p,
                 ((bits >> 24) & 0x1) ? " (max. Bewehrungsgrad erreicht) !\n" : " !\n");
    return 1;
  }
  Stbhook_Tabelle t;
  if (Stbhook_Spalten(spalten, kStbSpaltenBewehrung)) {
    if (h && h->shape == 4) {
      t.Add(5, 0, "A╬\\sa╬r = %.2f cm╬/2╬r");
      t.Add(5, 1, "A╬\\si╬r = %.2f cm╬/2╬r");
    } else {
      for (int k = 0; k < 4; ++k) t.Add(5, k, kStbhookAs[k]);
    }
  }
  // A shear failure is remembered rather than printed at once, because its message has to follow
  // the table with the bending columns.
  bool schub_fehlt = false;
  // Both low bits must be set; one alone gives no shear columns.
  if ((bits & 0x3u) == 0x3u && Stbhook_Spalten(spalten, kStbSpaltenSchub)) {
    schub_fehlt = v(16) <= -0.1 || v(17) <= -0.1 || v(15) <= -0.1;
    if (!schub_fehlt) {
      t.Add(5, 16, "a╬\\sbQ╬r = %.2f cm╬/2╬r/m");
      t.Add(5, 17, "a╬\\sbT╬r = %.2f cm╬/2╬r/m");
      t.Add(5, 15, "A╬\\sT╬r = %.2f cm╬/2╬r");
      if (bits & 0x200u) t.Add(5, 30, "╩ = %.1f°");
    }
  }
  if (!t.Write(f, p, point, values, stride, origins)) return 0;
  if (schub_fehlt) std::fprintf(f, "%sSchubbewehrung nicht ermittelbar !\n", p);
  return 1;
}

// Counterpart for the condensed record of eight values: 0 to 3 hold the longitudinal
// reinforcement, 5 the torsional part and 6 and 7 the stirrups. The record is contiguous, hence
// the stride of 1 passed on below.
int Print_Stb_Ergebnis_Tabelle_2(FILE* f, const char* prefix, int point, uint32_t bits, const double r[8],
                                 ExtrInfo* origins, unsigned spalten) {
  if (!f || !r || !origins) return 0;
  const char* p = prefix ? prefix : "";
  if (r[0] <= -0.1 || r[1] <= -0.1 || r[2] <= -0.1 || r[3] <= -0.1) {
    std::fprintf(f, "%sGesamtbewehrung nicht ermittelbar !\n", p);
    return 1;
  }
  Stbhook_Tabelle t;
  if (Stbhook_Spalten(spalten, kStbSpaltenBewehrung))
    for (int k = 0; k < 4; ++k) t.Add(1, k, kStbhookAs[k]);
  bool schub_fehlt = false;
  if ((bits & 0x3u) == 0x3u && Stbhook_Spalten(spalten, kStbSpaltenSchub)) {
    schub_fehlt = r[6] <= -0.1 || r[7] <= -0.1 || r[5] <= -0.1;
    if (!schub_fehlt) {
      t.Add(1, 6, "a╬\\sbQ╬r = %.2f cm╬/2╬r/m");
      t.Add(1, 7, "a╬\\sbT╬r = %.2f cm╬/2╬r/m");
      t.Add(1, 5, "A╬\\sT╬r = %.2f cm╬/2╬r");
    }
  }
  if (!t.Write(f, p, point, r, 1, origins)) return 0;
  if (schub_fehlt) std::fprintf(f, "%sSchubbewehrung nicht ermittelbar !\n", p);
  return 1;
}

// Prints one point as text lines, or as a table if the dimension asks for it. Without origins it
// falls back to text even in table mode.
int Print_Stb_Punktergebnis_2(FILE* f, const char* prefix, const SectionHeader* h, uint32_t bits,
                              const double* values, int stride, int dimension, int point, ExtrInfo* origins) {
  if (!f || !values || stride <= 0) return 0;
  const Stb_Ausgabemodus modus = Get_Ergebnis_Ausgabemodus(dimension);
  if (modus.tabelle && origins)
    return Print_Stb_Ergebnis_Tabelle(f, prefix, point, h, bits, values, stride, origins, modus.spalten);
  const char* p = prefix ? prefix : "";
  const auto v = [&](int k) { return values[static_cast<size_t>(k) * static_cast<size_t>(stride)]; };
  if (v(0) <= -0.1 || v(1) <= -0.1 || v(2) <= -0.1 || v(3) <= -0.1) {
    std::fprintf(f, "%sGesamtbewehrung nicht ermittelbar%s", p,
                 ((bits >> 24) & 0x1) ? " (max. Bewehrungsgrad erreicht) !\n" : " !\n");
    return 1;
  }
  if (h && h->shape == 4)
    std::fprintf(f, "%sGesamtbewehrung:  A╬\\sa╬r = %.2f cm╬/2╬r,  A╬\\si╬r = %.2f cm╬/2╬r\n", p, v(0), v(1));
  else if (h && Stbhook_Stuetzenartig(h->member_kind))
    std::fprintf(f, "%sGesamtbewehrung:  A╬\\so╬r = %.2f cm╬/2╬r,  A╬\\su╬r = %.2f cm╬/2╬r\n", p, v(2) + v(3),
                 v(0) + v(1));
  else
    std::fprintf(f,
                 "%sGesamtbewehrung:  A╬\\s1╬r = %.2f cm╬/2╬r,  A╬\\s2╬r = %.2f cm╬/2╬r,  A╬\\s3╬r = %.2f cm╬/2╬r,  "
                 "A╬\\s4╬r = %.2f cm╬/2╬r\n",
                 p, v(0), v(1), v(2), v(3));
  if ((bits & 0x3u) == 0x3u) {
    Stbhook_Schubzeile(f, p, v(16), v(17), v(15));
    // Same condition as in Stbhook_Schubzeile: only then is the line still open for the additions
    // and the newline.
    if (v(16) > -0.1 && v(17) > -0.1 && v(15) > -0.1) {
      if (v(30) > 0.001) std::fprintf(f, ",  %s = %.1f°", "╩", v(30));
      // The slot holds a whole number as a double; adding 0.5 rounds it, so 1.9999 prints as 2.
      if (v(18) > 0.5) std::fprintf(f, ",  AB %d", static_cast<int>(v(18) + 0.5));
      std::fputs("\n", f);
    }
  }
  Stbhook_Grad(f, p, v(4));
  return 1;
}

int Print_Stb_Gesamtergebnis_2(FILE* f, const char* prefix, uint32_t bits, const double r[8], int dimension,
                               int point, ExtrInfo* origins) {
  if (!f || !r) return 0;
  const Stb_Ausgabemodus modus = Get_Ergebnis_Ausgabemodus(dimension);
  if (modus.tabelle && origins) return Print_Stb_Ergebnis_Tabelle_2(f, prefix, point, bits, r, origins, modus.spalten);
  const char* p = prefix ? prefix : "";
  if (r[0] <= -0.1 || r[1] <= -0.1 || r[2] <= -0.1 || r[3] <= -0.1) {
    std::fprintf(f, "%sGesamtbewehrung nicht ermittelbar !\n", p);
    return 1;
  }
  std::fprintf(f,
               "%sGesamtbewehrung:  A╬\\s1╬r = %.2f cm╬/2╬r,  A╬\\s2╬r = %.2f cm╬/2╬r,  A╬\\s3╬r = %.2f cm╬/2╬r,  "
               "A╬\\s4╬r = %.2f cm╬/2╬r\n",
               p, r[0], r[1], r[2], r[3]);
  if ((bits & 0x3u) == 0x3u) {
    Stbhook_Schubzeile(f, p, r[6], r[7], r[5]);
    if (r[6] > -0.1 && r[7] > -0.1 && r[5] > -0.1) std::fputs("\n", f);
  }
  Stbhook_Grad(f, p, r[4]);
  return 1;
}

// Marks the slots affected by a failed design with -1.0, which the printers later recognise, and
// issues the compression-reinforcement warning. The two parts are independent: bit 0x80 controls
// the first, bit 0x40 the second.
int Eval_Stb_Zustandsflags_2(int code, uint32_t bits, double* values, int stride, int lastfall, double value) {
  if (values && stride > 0 && (bits & 0x80u)) {
    const auto set = [&](int from, int to) {
      for (int k = from; k <= to; ++k) values[static_cast<size_t>(k) * static_cast<size_t>(stride)] = -1.0;
    };
    const uint32_t reason = (bits >> 24) & 0xFu;
    // Bending: the totals, ratio and increases, the required and
    // compression reinforcement; shear: stirrups, resistances, angle;
    // serviceability: the check slots.
    if (reason == 0 || (reason & 0x1u)) set(0, 8), set(21, 28);
    if (reason & 0x2u) set(14, 20), set(29, 35);
    if (reason & 0x4u) set(14, 28);
  }
  if ((bits & 0x40u) && !g_stbhook_druck_gemeldet) {
    // Set before the output is looked up, so the output must be installed before the first
    // evaluation for the warning to be delivered.
    g_stbhook_druck_gemeldet = true;
    const bool biegung = code == 1 || code == 31 || code == 41 || code == 51 || code == 61;
    const bool th2 = code == 9 || code == 39 || code == 49 || code == 59 || code == 69;
    char text[128];
    std::snprintf(text, sizeof text, "%s %d %.2f", biegung ? "Biegebemessung" : th2 ? "Biegebemessung_(Th.2.Ord.)" : "???",
                  lastfall, value);
    if (const Stb_Meldungsausgabe out = Stbhook_State().out) out(code <= 30 ? 6123 : 6122, text);
  }
  return 1;
}

// Works on the full block of extreme-value rows, with slot k of row j at v[k * n + j]. It fills in
// the reinforcement ratio of each row and, for codes above 30, aligns the shear results between
// rows. The negated comparison also rejects an area that is NaN.
int Finish_Stb_Extremwerte_2(int code, uint32_t bits, double* v, double area) {
  if (!v || !(100.0 * area >= 0.001)) return 0;
  constexpr int n = kStbExtremZeilen;
  const auto at = [&](int k, int j) -> double& { return v[k * n + j]; };
  const bool schub = (bits & 0x3u) == 0x3u;
  for (int j = 0; j < n; ++j) {
    double sum = 0.0;
    bool ok = true;
    for (int k = 0; k < 4; ++k) ok = ok && at(k, j) > -0.1, sum += at(k, j);
    if (schub) ok = ok && at(15, j) > -0.1, sum += at(15, j);
    // Steel in cm² over concrete in m², as a percentage: 20 cm² in 0.25 m² gives 20 * 0.01 / 0.25
    // = 0.8. One undetermined part makes the whole ratio -1.0.
    at(4, j) = ok ? sum * 0.01 / area : -1.0;
  }
  if (code <= 30) return 1;
  double u = 0.0;
  for (int j = 0; j < n; ++j) u = std::max(u, at(32, j));
  // Bit 26 is the 0x4 bit of the reason code. If the largest value of slot 32 also exceeds 1, the
  // forces and resistances are dropped in all rows and the alignment below is skipped.
  if ((bits & 0x4000000u) && u > 1.0) {
    for (int j = 0; j < n; ++j)
      for (int k : {14, 19, 20, 29, 31}) at(k, j) = -1.0;
    return 1;
  }
  // Rows with the same stirrups share the largest force with its resistances.
  constexpr double e = 0.001;
  for (int j = 0; j < n; ++j) {
    // Starts from the row itself, so a row without partners keeps its values. Slots 19 and 20
    // travel with the force in slot 29, and slot 14 with slot 31, so that each force stays paired
    // with its own resistances. If two rows share slot 16 and hold 80 and 120 in slot 29, both end
    // with 120 and the resistances of the second.
    double u29 = at(29, j), v19 = at(19, j), w20 = at(20, j), q31 = at(31, j), t14 = at(14, j);
    for (int i = 0; i < n; ++i) {
      if (std::fabs(at(16, i) - at(16, j)) < e && at(29, i) > u29) u29 = at(29, i), v19 = at(19, i), w20 = at(20, i);
      if (std::fabs(at(17, i) - at(17, j)) < e && at(31, i) > q31) q31 = at(31, i), t14 = at(14, i);
    }
    for (int i = 0; i < n; ++i) {
      if (std::fabs(at(16, i) - at(16, j)) < e) at(29, i) = u29, at(19, i) = v19, at(20, i) = w20;
      if (std::fabs(at(17, i) - at(17, j)) < e) at(31, i) = q31, at(14, i) = t14;
    }
  }
  return 1;
}

// Superimposes axial force and both bending moments linearly at the corners of the surrounding
// box. Shape 5 needs the general section, the other shapes need the dimension row. The stresses
// are zeroed first, so a return of 0 leaves zeros behind.
int Calc_Eckspannungen_2(const SectionHeader* h, const float* row, Querschnitt* general, double N, double My,
                         double Mz, double sigma[4]) {
  for (int i = 0; i < 4; ++i) sigma[i] = 0.0;
  if (!h) return 0;
  // Area [m²], second moments about the centroid [m⁴] and the box around it [m].
  double A = 0.0, Iy = 0.0, Iz = 0.0, y0 = 0.0, y1 = 0.0, z0 = 0.0, z1 = 0.0;
  if (h->shape == 5) {
    Querschnittswerte w{};
    Querschnitt_Ausdehnung box{};
    if (!general || !Calc_Querschnittswerte(general, kQwBeton, 2, &w) ||
        !Get_Querschnitt_Ausdehnung(general, &box, 0))
      return 0;
    // The second moments refer to the origin of the coordinates; subtracting area times squared
    // centroid distance moves them to the centroid. The box is shifted by the same distances.
    A = w.A, Iy = w.Iyy0 - w.A * w.zs * w.zs, Iz = w.Izz0 - w.A * w.ys * w.ys;
    y0 = box.y_min - w.ys, y1 = box.y_max - w.ys, z0 = box.z_min - w.zs, z1 = box.z_max - w.zs;
  } else {
    if (!row) return 0;
    int typ = -1;
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0, f = 0.0, breite = 0.0;
    switch (h->shape) {
      case 1: typ = 0, a = row[1], b = row[0], breite = b; break;
      case 2: typ = 1, a = row[1], b = row[2], c = row[3], d = row[0], breite = std::max(b, d); break;
      case 3:
        // Three parts are stacked here, so their heights add up to the total depth, while the
        // widest one sets the box.
        typ = 2, a = row[0] + row[2] + row[4], b = row[3], c = row[0], d = row[1], e = row[4], f = row[5];
        breite = std::max({b, d, f});
        break;
      case 4: typ = 3, a = row[0], c = row[1], breite = 2.0 * row[0]; break;
      default: return 0;
    }
    double zs = 0.0, ys = 0.0;
    Calc_Bruttoquerschnittswerte(typ, a, b, c, d, e, f, &A, &Iy, &zs, &Iz, &ys);
    // From cm² and cm⁴ to m² and m⁴.
    A *= 1e-4, Iy *= 1e-8, Iz *= 1e-8;
    // For shape 4, a is a radius: the depth is twice that, and the centroid is set to mid-height.
    const double tiefe = typ == 3 ? 2.0 * a : a;
    if (typ == 3) zs = a;
    // Converts cm to m around the centroid. Width 30, depth 50 and zs 25 give y from -0.15 to 0.15
    // and z from -0.25 to 0.25.
    y0 = -0.005 * breite, y1 = 0.005 * breite, z0 = -0.01 * zs, z1 = 0.01 * (tiefe - zs);
  }
  const double klein = std::ldexp(1.0, -23);
  // Keeps the divisions below away from zero for degenerate sections.
  if (A < klein || Iy < klein || Iz < klein) return 0;
  if (N == 0.0 && My == 0.0 && Mz == 0.0) return 1;
  const double y[4] = {y0, y1, y1, y0}, z[4] = {z0, z0, z1, z1};
  // The corners run (y0,z0), (y1,z0), (y1,z1), (y0,z1). With A = 0.15, Iy = 0.003125, z = ±0.25, N
  // = -300 and My = 50, the axial part is -2 and the bending part ±4, giving -6, -6, 2, 2. A
  // positive Mz raises the stress on the y0 side, hence the minus sign.
  for (int i = 0; i < 4; ++i) sigma[i] = N * 0.001 / A + My * 0.001 * z[i] / Iy - Mz * 0.001 * y[i] / Iz;
  return 1;
}
