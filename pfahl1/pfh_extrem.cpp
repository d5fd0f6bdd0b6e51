#include "pfahl1/pfh_extrem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geotech/erddruckbild.h"
#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "platform/olilayout.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_erdwid.h"
#include "pfahl1/pfh_ergebnisliste.h"
#include "pfahl1/pfh_liste.h"
#include "pfahl1/pfh_oli_internal.h"
#include "tarvextr/loadnchw.h"

namespace {

Pfh_Systemgrafik_Masse g_masse;
// Envelope nodes (by their data) whose component 88 this run has reduced.
std::vector<const double*> g_reduziert;
const int kRegistered = Register_State_Reset([] {
  g_masse = Pfh_Systemgrafik_Masse{};
  g_reduziert.clear();
});

constexpr double kMassstaebe[17] = {5, 10, 25, 50, 75, 100, 125, 150, 175, 200, 250, 300, 350, 400, 500, 750, 1000};
constexpr const char* kMarke = "ê";

// The envelope node of a kind: {data, points, components, stride} and the
// abscissae (extra row 0) when the node has them.
struct Knoten {
  ResultMatrix m{};
  double* extra = nullptr;
  int extra_count = 0;
  bool found = false;
  double At(int p, int c) const { return m.data[c + static_cast<long>(p) * m.stride]; }
};

Knoten Envelope(int kind) {
  Knoten k;
  const Pfh_Ergebnis_Zugriff& a = Get_Pfh_Ergebnis_Zugriff();
  k.found = a.matrix && a.matrix(kind, 1, &k.m, &k.extra, &k.extra_count) && k.m.data;
  return k;
}

// Level z on the pile axis of every point.
std::vector<double> Hoehen(const Knoten& k) {
  std::vector<double> z;
  for (int p = 0; p < k.m.rows; ++p) z.push_back(Get_Pfahlachse_Hoehe(k.extra && k.extra_count > 0 ? k.extra[p] : 0.0));
  return z;
}

double Groesster(const Knoten& k, int c) {
  double v = -1e100;
  for (int p = 0; p < k.m.rows; ++p) v = std::max(v, k.At(p, c));
  return v;
}

}  // namespace

void Set_Systemgrafik_Masse(const Pfh_Systemgrafik_Masse& m) {
  (void)kRegistered;
  g_masse = m;
}
const Pfh_Systemgrafik_Masse& Get_Systemgrafik_Masse() { return g_masse; }
void Reset_Systemgrafik_Masse() { g_masse = Pfh_Systemgrafik_Masse{}; }
void Reset_Pfh_Extrem_Lauf() { g_reduziert.clear(); }

double Pfh_Grafikhoehe() {
  const PfhParam* q = Current_PfhParam();
  const PfahlDaten* p = Current_Pfahl();
  if (!q->graphics_height_auto) return q->graphics_height;
  const int k = g_masse.scale_index;
  double h;
  if (k < 0) {
    // No system drawing in this list: the pile's length at 1:100, within 4 to 7.5 cm.
    h = std::clamp((p->foot[2] - p->head[2]) * 100 / 100.0, 4.0, 7.5);
  } else if (k <= 16) {
    h = (p->foot[2] - p->head[2]) * 100 / kMassstaebe[k];
  } else {
    h = g_masse.height;
  }
  return h * q->graphics_height_factor;
}

void Pfh_Diagrammhoehe(double* clamped, double* height, double* z_head, double* z_foot) {
  const double h = Pfh_Grafikhoehe();
  if (height) *height = h;
  if (clamped) *clamped = std::clamp(h, 4.0, 7.5);
  if (z_head) *z_head = Current_Pfahl()->head[2];
  if (z_foot) *z_foot = Current_Pfahl()->foot[2];
}

void Calc_Resultant_Extremes(int kind, int n, int a, int b, std::vector<double>* smallest,
                             std::vector<double>* largest, std::vector<double>* angle) {
  const Knoten k = Envelope(kind);
  const int points = k.found ? k.m.rows : 0;
  smallest->assign(static_cast<size_t>(points), 1e100);
  largest->assign(static_cast<size_t>(points), 0.0);
  if (angle) angle->assign(static_cast<size_t>(points), 0.0);
  const Pfh_Ergebnis_Zugriff& access = Get_Pfh_Ergebnis_Zugriff();
  for (int i = 0; i < n && access.lk_matrix; ++i) {
    ResultMatrix m{};
    if (!access.lk_matrix(kind, 1, i, &m, nullptr, nullptr) || !m.data) break;
    for (int p = 0; p < points && p < m.rows; ++p) {
      const double x = m.data[a + static_cast<long>(p) * m.stride], y = m.data[b + static_cast<long>(p) * m.stride];
      const double r = std::sqrt(x * x + y * y);
      if (r < (*smallest)[p]) (*smallest)[p] = r;
      if (r > (*largest)[p]) {
        (*largest)[p] = r;
        if (angle) (*angle)[p] = Round_Value(std::fabs(y), 5) == 0 ? 0.0 : std::atan2(y, x);
      }
    }
  }
}

int Print_Extreme_Table(FILE* file, int kind, std::vector<Pfh_Extrem_Spalte> columns) {
  if (!Current_PfhParam()->print_extreme_tables) return 0;
  const Knoten k = Envelope(kind);
  if (!k.found) return 1;
  Oli_Table_Builder t(k.m.rows);
  for (Pfh_Extrem_Spalte& s : columns) {
    if (s.component >= 0) {
      s.values.clear();
      for (int p = 0; p < k.m.rows; ++p) s.values.push_back(k.At(p, s.component));
    }
    Oli_Table_Column& c = t.Number(s.symbol, s.unit.c_str(), s.width, s.decimals, s.values);
    Oli_Table_Builder::Set_Title(c, s.title.c_str());
    c.mark_spec = s.mark;
  }
  OLI_setFlags(file, 640);
  t.Print(file, 0x30);
  OLI_setFlags(file, 896);
  return 0;
}

Extrem_Werte Build_Extreme_Diagram(ExtremDiagramm* d, const double* data, int points, int components, int stride) {
  Extrem_Werte w;
  int sources = 0, component_sources = 0;
  for (int i = 0; i < 4; ++i) {
    if (d->component[i] < -1 || d->component[i] >= components) d->component[i] = -1;
    if (d->partner[i] < -1 || d->partner[i] >= components) d->partner[i] = -1;
    if (d->component[i] >= 0) ++component_sources;
    if (d->extra[i]) ++sources;
  }
  sources += component_sources;
  if (sources == 0) return w;
  auto source = [&](int i, int p) {
    const double a = data[d->component[i] + static_cast<long>(p) * stride] * d->factor;
    if (d->partner[i] < 0) return a;
    const double b = data[d->partner[i] + static_cast<long>(p) * stride] * d->factor;
    const double m = std::sqrt(a * a + b * b);
    return (std::fabs(a) > std::fabs(b) ? a : b) < 0 ? -m : m;
  };
  for (int p = 0; p < points; ++p) {
    double up = 0.0, low = 1e100;
    bool first = true;
    for (int i = 0; i < 4; ++i) {
      if (d->component[i] < 0) continue;
      const double v = source(i, p);
      if (first || std::fabs(v) >= std::fabs(up)) up = v;
      double vl = v;
      if (i == 0 && std::fabs(vl) > 1e100) vl = 1e100;
      if (first || std::fabs(vl) <= std::fabs(low)) low = vl;
      first = false;
    }
    for (int i = 0; i < 4; ++i) {
      if (!d->extra[i]) continue;
      up = std::max(up, d->extra[i][p]);
      low = std::min(low, d->extra[i][p]);
    }
    if (up == d->marker) {
      w.marked = true;
      up = -1e100;
    }
    w.upper.push_back(up);
    if (sources > 1) w.lower.push_back(low);
  }
  return w;
}

int Draw_Extreme_Diagrams(FILE* file, int kind, int n, ExtremDiagramm* d, double width, int* marked) {
  if (marked) *marked = 0;
  const Knoten k = Envelope(kind);
  if (!k.found) return 1;
  const PfhParam* q = Current_PfhParam();
  const PfahlDaten* pile = Current_Pfahl();
  const std::vector<double> z = Hoehen(k);
  std::vector<Erddruck_Ausgabe> diagrams;
  for (int i = 0; i < n; ++i) {
    const Extrem_Werte w = Build_Extreme_Diagram(&d[i], k.m.data, k.m.rows, k.m.columns, k.m.stride);
    if (w.upper.empty()) continue;
    if (w.marked && marked) *marked = 1;
    const int segments = std::max(k.m.rows - 1, 0);
    Erddruck_Ausgabe e;
    Init_Erddruck_Ausgabe(&e, segments, w.lower.empty() ? 0 : segments);
    e.Kein_Wert = -1e100;
    std::snprintf(e.Symbol_1, sizeof e.Symbol_1, "%s", d[i].symbol.c_str());
    std::snprintf(e.Index_1, sizeof e.Index_1, "%s", d[i].subscript.c_str());
    e.Mit_Zweitem_Verlauf = w.lower.empty() ? 0 : 1;
    for (int s = 0; s < segments; ++s) {
      e.Verlauf_1[s].z_oben = z[s];
      e.Verlauf_1[s].z_unten = z[s + 1];
      e.Verlauf_1[s].eh_oben = w.upper[s];
      e.Verlauf_1[s].eh_unten = w.upper[s + 1];
      if (!w.lower.empty()) {
        e.Verlauf_2[s].z_oben = z[s];
        e.Verlauf_2[s].z_unten = z[s + 1];
        e.Verlauf_2[s].eh_oben = w.lower[s];
        e.Verlauf_2[s].eh_unten = w.lower[s + 1];
      }
    }
    diagrams.push_back(e);
  }
  if (q->print_extreme_graphics && !diagrams.empty() && file) {
    Erddruck_Bild_Optionen o;
    Init_Erddruck_Bild_Optionen(&o);
    o.z_Oben = pile->head[2];
    o.z_Unten = pile->foot[2];
    o.Hoehe = Pfh_Grafikhoehe();
    o.Breite = width - o.Rand_Links - o.Rand_Rechts;
    if (o.Breite <= 0) o.Hoehe = std::clamp(o.Hoehe, 4.0, 7.5);
    if (n > 4) o.Kompakt = 0;
    Fill_Erddruck_System(q, Current_Pfahl_Boden());
    if (Draw_Erddruck_Bild(file, o, Erdwiderstand_System(), static_cast<int>(diagrams.size()), diagrams.data()) > 0) {
      o.Kompakt = 0;
      Draw_Erddruck_Bild(file, o, Erdwiderstand_System(), static_cast<int>(diagrams.size()), diagrams.data());
    }
    Oli_Advance_Lines(file, -1);
  }
  for (Erddruck_Ausgabe& e : diagrams) Free_Erddruck_Ausgabe(&e);
  return 0;
}

int Draw_Three_Extreme_Diagrams(FILE* file, int kind, ExtremDiagramm d[3], double width, int* marked) {
  return Draw_Extreme_Diagrams(file, kind, 3, d, width, marked);
}

namespace {

// Frame steps 1, 2 and 4 to 7: heading, resultant moments, diagrams and
// table; returns the envelope node (not found: nothing more to write).
struct Abschnitt_Rahmen {
  Knoten k;
  int marked = 0;
};

Abschnitt_Rahmen Rahmen(FILE* file, int level, const char* heading, int kind, int n, ExtremDiagramm* d, int count,
                        double max_width, int w, const std::vector<Pfh_Extrem_Spalte>& tail, bool three,
                        bool reduce_88) {
  Abschnitt_Rahmen r;
  const bool spatial = Current_PfhParam()->spatial != 0;
  const bool steel = Current_Pfahl()->steel_profile != 0;
  OLI_reserveSpaceCM(file, static_cast<float>(Pfh_Grafikhoehe() + 1.0));
  Oli_Print_Heading(file, level, "%s", heading);
  r.k = Envelope(kind);
  const bool done = std::find(g_reduziert.begin(), g_reduziert.end(), r.k.m.data) != g_reduziert.end();
  if (reduce_88 && r.k.found && r.k.m.columns > 88 && !done) {
    g_reduziert.push_back(r.k.m.data);
    const double torsion = Get_Pfh_Ausgabestand().Asl_Torsion;
    for (int p = 0; p < r.k.m.rows; ++p) {
      double& v = r.k.m.data[88 + static_cast<long>(p) * r.k.m.stride];
      v = std::clamp(v - torsion, 0.0, 1e100);
    }
  }
  std::vector<double> mmin, mmax;
  Calc_Resultant_Extremes(kind, n, 11, 12, &mmin, &mmax, nullptr);
  d[0].component[0] = 7;
  d[0].component[1] = 49;
  d[0].symbol = "extr N";
  d[1].symbol = "extr M";
  if (spatial) {
    d[1].subscript = "res";
    d[1].extra[0] = mmin.data();
    d[1].extra[1] = mmax.data();
  } else {
    d[1].component[0] = 12;
    d[1].component[1] = 54;
  }
  const double width = std::min(Oli_Get_Page_Width(), max_width);
  if (three)
    Draw_Three_Extreme_Diagrams(file, kind, d, width, &r.marked);
  else
    Draw_Extreme_Diagrams(file, kind, count, d, width, &r.marked);
  std::vector<Pfh_Extrem_Spalte> cols;
  cols.push_back({" ", "z", "m", 5, 2, -1, 0, Hoehen(r.k)});
  cols.push_back({"N", "Min", "kN", w, 2, 7, -1, {}});
  cols.push_back({"=", "Max", "kN", w, 2, 49, 1, {}});
  if (spatial && !steel) {
    cols.push_back({"M╬\\res╬r", "Min", "kNm", w, 2, -1, -1, mmin});
    cols.push_back({"=", "Max", "kNm", w, 2, -1, 1, mmax});
  } else if (spatial) {
    cols.push_back({"M╬\\x╬r", "Min", "kNm", w, 2, 11, -1, {}});
    cols.push_back({"=", "Max", "kNm", w, 2, 53, 1, {}});
    cols.push_back({"M╬\\y╬r", "Min", "kNm", w, 2, 12, -1, {}});
    cols.push_back({"=", "Max", "kNm", w, 2, 54, 1, {}});
  } else {
    cols.push_back({"M", "Min", "kNm", w, 2, 12, -1, {}});
    cols.push_back({"=", "Max", "kNm", w, 2, 54, 1, {}});
  }
  cols.insert(cols.end(), tail.begin(), tail.end());
  Print_Extreme_Table(file, kind, cols);
  return r;
}

// The flagged line of a check that is not possible everywhere, and its
// sentence in the list of failures.
void Nicht_Moeglich(FILE* file, const char* name, const char* message) {
  Oli_Print_Text_Flagged(file, Vuk_Format("╬b%s %s nicht in allen Bemessungspunkten möglich", kMarke, name).c_str(), 0);
  if (file) Oli_Add_Message(pfh_internal::kFehlerListe, "%s", message);
}

// Crack and stress sections' conclusion.
void Zusatzbewehrung(FILE* file, const Abschnitt_Rahmen& r, const char* name, const char* genitive,
                     const char* message) {
  if (r.marked) {
    Nicht_Moeglich(file, name, message);
  } else if (r.k.found) {
    Pfh_Ausgabestand& s = Get_Pfh_Ausgabestand();
    const double dA = Groesster(r.k, 88);
    if (dA > 0.005) {
      const double a = r.k.m.rows > 0 ? r.k.At(0, 91) : 0.0;
      if (a + dA > s.erf_Asl) {
        s.erf_Asl = a + dA;
        s.erf_rho_l = Groesster(r.k, 87);
        std::snprintf(s.Asl_Herkunft, sizeof s.Asl_Herkunft, "%s", name);
      }
      Oli_Print_Text(file, "%s Für den %s ist eine ╬bzusätzliche Bewehrung von úA╬\\sl╬r╬b = %.2f cm²╬r erforderlich.",
                     kMarke, genitive, dA);
    } else {
      Oli_Print_Text(file, "%s Für den %s ist ╬bkeine zusätzliche Bewehrung╬r erforderlich.", kMarke, genitive);
    }
  }
  Oli_Advance_Lines(file, 0.5);
}

ExtremDiagramm Bewehrungsdiagramm(const char* symbol, const char* subscript, int component) {
  ExtremDiagramm d;
  d.symbol = symbol;
  d.subscript = subscript;
  d.component[0] = component;
  d.options[1] = 19;
  d.options[3] = 0;
  d.marker = -1.0;
  return d;
}

}  // namespace

void Print_Extrem_Biegung(FILE* file, int kind, int n) {
  ExtremDiagramm d[3] = {ExtremDiagramm{}, ExtremDiagramm{}, Bewehrungsdiagramm("erf A", "sl", 95)};
  const std::vector<Pfh_Extrem_Spalte> tail = {{" ", "erf A╬\\sl╬r", "cm²", 7, 2, 95, 1, {}}};
  const Abschnitt_Rahmen r = Rahmen(file, 2, "Extremale Ergebnisse Biegebemessung", kind, n, d, 3,
                                    Oli_Get_Page_Width(), 8, tail, true, false);
  const Pfh_Ergebnis_Zugriff& a = Get_Pfh_Ergebnis_Zugriff();
  double smallest = 0, largest = 0;
  int count = 0;
  int* points = nullptr;
  if (!a.minimum_points || !a.maximum_points || a.minimum_points(kind, 95, &smallest, &count, nullptr) != 0 ||
      a.maximum_points(kind, 95, &largest, &count, &points) != 0) {
    std::free(points);
    return;
  }
  Pfh_Ausgabestand& s = Get_Pfh_Ausgabestand();
  s.Asl_Bezug = largest;
  s.Asl_Summe += largest;
  if (r.marked) {
    Nicht_Moeglich(file, "Biegebemessung", "Die Biegebemessung ist nicht in allen Bemessungspunkten möglich.");
  } else {
    Oli_Advance_Lines(file, 0.5);
    Oli_Print_Text(file, "╬bMaßgebende Bewehrung:");
    if (Round_Value(largest - smallest, 3) <= 0) {
      Oli_Advance_Lines(file, 0.3);
      Oli_Print_Text(file, "Die erforderliche Bewehrung ist über den ganzen Pfahl konstant");
    } else {
      const std::vector<double> z = Hoehen(r.k);
      for (int i = 0; i < count && a.with_value; ++i) {
        ResultMatrix row{};
        const Lastkollektiv* lk = a.with_value(kind, 1, points[i], 53, largest, &row);
        if (!lk || !row.data) continue;
        Oli_Advance_Lines(file, 0.3);
        Oli_Print_Text(file, "Aus Lastkollektiv %d an der Stelle z = %.2f m, mit den Schnittgrößen:", lk->head.number,
                       points[i] < static_cast<int>(z.size()) ? z[points[i]] : 0.0);
        Oli_Advance_Lines(file, 0.2);
        if (Current_PfhParam()->spatial)
          Oli_Print_Text(file, "N/M╬\\x╬r/M╬\\y╬r =  %.2f kN / %.2f kNm / %.2f kNm", row.data[7], row.data[11],
                         row.data[12]);
        else
          Oli_Print_Text(file, "N/M =  %.2f kN / %.2f kNm", row.data[7], row.data[12]);
        break;
      }
    }
    Oli_Advance_Lines(file, 0.2);
    Oli_Print_Text(file, "╬bê erf A╬\\sl╬r╬b = %.2f cm² ", largest);
  }
  if (largest > s.erf_Asl) {
    s.erf_Asl = largest;
    s.erf_rho_l = r.k.found ? Groesster(r.k, 87) : s.erf_rho_l;
    std::snprintf(s.Asl_Herkunft, sizeof s.Asl_Herkunft, "Biegebemessung");
  }
  Oli_Advance_Lines(file, 0.5);
  std::free(points);
}

void Print_Extrem_Riss(FILE* file, int kind, int n) {
  ExtremDiagramm d[3] = {ExtremDiagramm{}, ExtremDiagramm{}, Bewehrungsdiagramm("úA", "sl", 88)};
  const std::vector<Pfh_Extrem_Spalte> tail = {{" ", "A╬\\sl,Min╬r", "cm²", 7, 2, 95, 0, {}},
                                               {" ", "erf A╬\\sl╬r", "cm²", 7, 2, 84, 1, {}},
                                               {" ", "úA╬\\sl╬r", "cm²", 7, 2, 88, 1, {}}};
  const Abschnitt_Rahmen r = Rahmen(file, 3, "Extremale Ergebnisse Rissnachweis", kind, n, d, 3, 15.0, 8, tail, true, true);
  Zusatzbewehrung(file, r, "Rissnachweis", "Rissnachweises", "Der Rissnachweis ist nicht in allen Bemessungspunkten möglich.");
}

void Print_Extrem_Spannung(FILE* file, int kind, int n) {
  ExtremDiagramm d[5] = {ExtremDiagramm{}, ExtremDiagramm{}, ExtremDiagramm{}, ExtremDiagramm{},
                         Bewehrungsdiagramm("úA", "sl", 88)};
  d[2].symbol = "min ╠";
  d[2].subscript = "c";
  d[2].component[0] = 98;
  d[3].symbol = "extr ╠";
  d[3].subscript = "s";
  d[3].component[0] = 95;
  d[3].component[1] = 99;
  const int w = Current_Pfahl()->steel_profile && Current_PfhParam()->spatial ? 6 : 7;
  const std::vector<Pfh_Extrem_Spalte> tail = {{"╠╬\\c╬r", "Min", "MN/m²", 6, 2, 98, 0, {}},
                                               {"╠╬\\s╬r", "Min", "MN/m²", 7, 2, 95, 0, {}},
                                               {"=", "Max", "MN/m²", 7, 2, 99, 0, {}},
                                               {" ", "erf A╬\\sl╬r", "cm²", 6, 2, 84, 1, {}},
                                               {" ", "úA╬\\sl╬r", "cm²", 6, 2, 88, 1, {}}};
  const Abschnitt_Rahmen r =
      Rahmen(file, 3, "Extremale Ergebnisse Spannungsnachweis", kind, n, d, 5, 25.0, w, tail, false, true);
  Zusatzbewehrung(file, r, "Spannungsnachweis", "Spannungsnachweis",
                  "Der Spannungsnachweis ist nicht in allen Bemessungspunkten möglich.");
}
