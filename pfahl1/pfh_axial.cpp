/*
 * Checks a pile's axial load against its resistance, once in the ultimate and once in the
 * serviceability limit state. Calc_Axialer_Nachweis copies its inputs, has the resistance lines
 * calculated on the copies and then runs the checks, which read those lines through
 * Pfh_Axial_Widerstand(); that calculation must therefore come first. A Check record carries the
 * shared settings, and its report and keep flags let one check print and store its result while
 * the other only calculates. Rows are judged by the ratio of resistance to action, and the
 * smallest ratio decides. The tables of reported checks stay in g_axial until replaced or reset.
 */
#include "pfahl1/pfh_axial.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geotech/bodenops.h"
#include "itools/compfile.h"
#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/olinotat.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_belastung.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_mantel.h"
#include "pfahl1/pfh_torsion.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhquer.h"
#include "platform/oliview.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// Owns the two screen tables. Screen_Table and Screen_Text delete the old table when they store a
// new one, so a pointer fetched earlier must not be used after the next reported check.
struct AxialState {
  OLITable* table_uls = nullptr;
  OLITable* table_sls = nullptr;
};
AxialState g_axial;
// The tables are deleted before the record is overwritten; the other order would lose the only
// pointers to them.
const int kPfhAxialRegistered = Register_State_Reset([] {
  deleteOLITable(g_axial.table_uls);
  deleteOLITable(g_axial.table_sls);
  g_axial = AxialState{};
});

// Message list numbers: passing results go to list 3, failed or impossible checks to list 1.
constexpr int kHinweisListe = 3;
constexpr int kFehlerListe = 1;
constexpr const char* kAusnutzung = "ã";
constexpr const char* kGlobal = "┴";
constexpr const char* kTeil = "└";
constexpr const char* kMarke = "ê";

// The working copies of a check, released with the object.
struct Copies {
  PfhParam param;
  PfahlDaten pile;
  BodenProfil soil;
  // Each record is initialised before it is copied into, so the copy routines never start from
  // indeterminate members.
  Copies(const PfhParam* p, const PfahlDaten* d, const BodenProfil* s) {
    Init_PfhParam(&param);
    Copy_PfhParam(&param, p);
    Init_Pfahl(-1, &pile);
    Copy_Pfahl(&pile, d);
    // Only a bored pile keeps its widened base. Because the checks use this copy, Pile_Weight adds
    // no base volume for a micropile either, although its own condition excludes only driven
    // piles.
    if (pile.pile_kind != kBohrpfahl) pile.enlarged_base = 0;
    Init_BodenProfil(&soil);
    Copy_BodenProfil(&soil, s);
    // The lowest layer is stretched to 1000 m so that the profile does not end above the pile
    // foot. Only the copy changes; an empty profile is skipped because it has no last index.
    if (soil.Anzahl > 0) soil.Schichten[soil.Anzahl - 1].Schichtdicke = 1000.0;
  }
  ~Copies() {
    Free_PfhParam_Data(&param);
    Free_Pfahl_Data(&pile);
    Free_BodenProfil_Schichten(&soil);
  }
  // The destructor frees the data of the three records, so a memberwise copy would free it twice.
  Copies(const Copies&) = delete;
  Copies& operator=(const Copies&) = delete;
};

// The resistance at the end of the line, which the ultimate check uses as the characteristic
// value; 0 for an empty line.
double Last(const PfhWiderstandsLinie& l) { return l.count > 0 && l.r ? l.r[l.count - 1] : 0.0; }
double R_At(const PfhWiderstandsLinie& l, double s) {
  return l.count > 0 ? Interpolate_Sorted_Table(l.count, l.s, l.r, s) : 0.0;
}
// Reads the line the other way round: the resistance column is searched and the settlement
// interpolated, which gives the settlement a given load causes.
double S_At(const PfhWiderstandsLinie& l, double r) {
  return l.count > 0 ? Interpolate_Sorted_Table(l.count, l.r, l.s, r) : 0.0;
}

// Turns a safety ratio R/E into the utilisation E/R: 4039.19/1795.07 = 2.25 becomes about 0.44.
// Ratios of 0 or -1 come out as 99.9, which callers report when there is no resistance or no
// check.
double Utilisation(double mu) { return Get_Ausnutzung(mu); }

// The pile's weight (kN): shaft along the axis and, for piles other than
// driven ones, the widened base.
double Pile_Weight(const PfahlDaten& pile) {
  // A steel profile counts with its section area, otherwise the full circle of the shaft diameter:
  // D = 1.0 m, 10 m long at 25 kN/m³ gives 25·0.7854·10 = 196.35 kN.
  const double d = Get_Pfahl_Schaftdurchmesser(nullptr, 0, &pile);
  const double A = pile.steel_profile ? Get_Pfahl_Stahlflaeche(&pile.steel_section) : d * d * M_PI / 4.0;
  // The axis length: the level difference over the cosine of the angle to
  // the vertical.
  double G = pile.specific_weight * A * Distance_3D(pile.head, pile.foot);
  if (pile.pile_kind != kRammpfahl && pile.enlarged_base) {
    const double r_s = pile.shaft_diameter / 2.0, r_b = pile.base_diameter / 2.0;
    // Adds only what the base has beyond the shaft, whose full length is already counted: the
    // truncated cone less the cylinder inside it. For r_s = 0.5, r_b = 1.0 and a length of 1 m
    // this is π·(1.75/3 - 0.25) = 1.05 m³.
    G += M_PI * pile.specific_weight * pile.base_length * ((r_s * r_s + r_b * (r_b + r_s)) / 3.0 - r_s * r_s);
  }
  return G;
}

// Prints the table to a side file and reads it back as an OLITable. Both limit states share the
// file name, so the file holds the table reported last. If the file cannot be opened, the kept
// table stays as it was.
void Screen_Table(Oli_Table_Builder& table, OLITable** kept) {
  const std::string name = std::string(Get_Component_Id()) + "_screen_tab.oli";
  FILE* side = Vuk_Fopen(name.c_str(), "w");
  if (!side) return;
  table.Print(side, 4);
  std::fclose(side);
  side = Vuk_Fopen(name.c_str(), "r");
  if (!side) return;
  deleteOLITable(*kept);
  *kept = readOLITableFromFILE(side);
  std::fclose(side);
}

// One text line written to the side file and read back as a screen table.
void Screen_Text(const char* suffix, const char* text, OLITable** kept) {
  const std::string name = std::string(Get_Component_Id()) + suffix;
  FILE* side = Vuk_Fopen(name.c_str(), "w");
  if (!side) return;
  Oli_Print_Text(side, "%s", text);
  std::fclose(side);
  side = Vuk_Fopen(name.c_str(), "r");
  if (!side) return;
  // The old table goes only once the side file is open for reading, so a failed open leaves the
  // previous one in place.
  deleteOLITable(*kept);
  *kept = readOLITableFromFILE(side);
  std::fclose(side);
}

// The settings of one check. Calc_Axialer_Nachweis fills the common fields once and switches
// report, keep and suffix between the two limit states.
struct Check {
  FILE* file;
  int level;
  bool report;   // this check writes into the file
  bool keep;     // its results become process-wide
  int edition;
  // Taken once for the whole call, not per row: it adds the tension formulas and the direction
  // column even if some rows are in compression.
  bool tension;
  bool driven;
  std::string suffix;  // "1"/"ULS" or "2"/"SLS"
  double G;
};

// A pulled driven pile has no tension resistance under the 1976 and 2005
// values: the special verdict; true when it was given.
bool Driven_Pull_Verdict(const Check& c, FILE* f) {
  // With edition 2 a pulled driven pile is checked like the others against the tension line, so no
  // special verdict is given.
  if (!(c.tension && c.edition < 2 && c.driven)) return false;
  Oli_Print_Text_Flagged(f, "╬bEine Zugbelastung ist für Rammpfähle nicht zulässig!", 0);
  if (f) Oli_Add_Message(kFehlerListe, "Pfahl auf Zug belastet (für Rammpfähle nicht zulässig)");
  return true;
}

// The value text of a verdict: the largest utilisation under partial
// factors, the smallest ratio under global ones; bold when the check fails.
std::string Value_Text(const Check& c, double mu_min, double util, bool ok) {
  const char* bold = ok ? "" : "╬b";
  if (c.edition > 0)
    return Vuk_Format("%s╬\\max╬r = %s%.2f %c 1.0", kAusnutzung, bold, util, Oli_Compare_Sign(util, 1.0, 2));
  return Vuk_Format("(zul Q/vorh Q)╬\\min╬r = %s%.2f %c 1.0", bold, mu_min, Oli_Compare_Sign(mu_min, 1.0, 2));
}

// The ultimate limit state; the smallest safety ratio (1e100 without rows).
double Ultimate(const Check& c, const Copies& k, const Kopflast_Record* design) {
  // A silent check writes nothing, not even a count in the numbering: a
  // heading counted without a file leaves a gap in the list's numbers.
  FILE* f = c.report ? c.file : nullptr;
  const char* X = c.suffix.c_str();
  if (c.edition == 0) {
    if (f) Oli_Print_Heading(f, c.level, "Pfahlwiderstand und vorhandene Sicherheit im Bruchzustand");
    Oli_Print_Table_Line(f, "zul Q = Q╬\\g╬r/%s  mit  Q╬\\g╬r = Q╬\\r╬r(%s) + Q╬\\s╬r(s╬\\g╬r)  bzw  Q╬\\g,zug╬r = "
                            "Q╬\\r╬r(s╬\\rg,zug╬r)", kGlobal, "s╬\\rg╬r");
  } else {
    if (f)
      Oli_Print_Heading(f, c.level, c.edition == 1 ? "Nachweis der axialen Tragfähigkeit im GZ 1B"
                                                   : "Nachweis der axialen Tragfähigkeit im Grenzzustand GEO-2");
    // The table's μ is the utilisation E/R, the verdict its largest value.
    Oli_Print_Table_Line(f, "%s = E╬\\%s,d╬r/R╬\\%s,d╬r  ", kAusnutzung, X, X);
    std::string r = Vuk_Format("R╬\\%s,d╬r = R╬\\%s,k╬r/%s╬\\P╬r mit  R╬\\%s,k╬r = R╬\\b,k╬r(s╬\\g╬r) + R╬\\s,k╬r(%s)", X,
                               X, kTeil, X, "s╬\\sg╬r");
    if (c.tension) r += Vuk_Format(" bzw.  R╬\\%s,k,zug╬r = R╬\\s,k╬r(%s╬\\,zug╬r)", X, "s╬\\sg╬r");
    Oli_Print_Table_Line(f, "%s", r.c_str());
    std::string e = Vuk_Format("E╬\\%s,d╬r = E╬\\G,k╬r╬/.╬r%s╬\\G╬r + E╬\\Q,k╬r╬/.╬r%s╬\\Q╬r + E╬\\n,k╬r╬/.╬r%s╬\\G╬r", X,
                               kTeil, kTeil, kTeil);
    if (c.tension)
      e += Vuk_Format(" bzw.  E╬\\%s,d,zug╬r = E╬\\G,k╬r╬/.╬r%s╬\\G╬r + E╬\\Q,k╬r╬/.╬r%s╬\\Q╬r", X, kTeil, kTeil);
    Oli_Print_Table_Line(f, "%s", e.c_str());
  }
  // Without a design record the tables are empty and mu_min keeps its start value 1e100.
  const int n = design ? design->count : 0;
  const PfhAxialWiderstand* lines = Pfh_Axial_Widerstand();
  const PfahlDaten& pile = k.pile;
  const bool load_tests = pile.resistance_mode != 0 && pile.resistance_options[0];
  const Lastfall* permanent = Get_First_Permanent_Lastfall();
  std::vector<double> Rk(n), gR(n), Rd(n), Ed(n), mu(n), u(n);
  std::vector<std::string> dir(n);
  double mu_min = 1e100;
  for (int i = 0; i < n; ++i) {
    const Kopflast_Zeile& row = design->rows[i];
    // The situation picks the column of the factor tables, so it is kept within 0 to 2.
    const int j = std::clamp(row.situation, 0, 2);
    const double N = row.loads[2];
    // Factors on the pile's weight: g_w where it adds to a compressive load, g_inf where it holds
    // against pull. Under global factors both stay 1.0, as the safety then lies in gR alone.
    double g_w = 1.0, g_inf = 1.0;
    if (c.edition == 1) g_w = k.param.factors_2005.actions[5][j], g_inf = k.param.factors_2005.actions[7][j];
    if (c.edition == 2) g_w = k.param.factors_2010.actions[3][j], g_inf = k.param.factors_2010.actions[4][j];
    if (permanent && row.factors) {
      // The weight acts as a permanent load, so it takes the factor this row gives the first
      // permanent load case. Ids count from 1 and the factors from 0: id 1 reads factors[0], and
      // 1.35 there makes 1530 + 1.35·196.35 = 1795.07 kN. An id outside the current load cases
      // leaves the table's factor in force.
      const int p = permanent->head.id - 1;
      if (p >= 0 && p < Count_Current_Lastfaelle()) g_w = row.factors[p];
    }
    // The direction is decided with the weight at its favourable factor. With N = -800, G = 196.35
    // and g_inf = 1.0 the sum is -603.65, so the row counts as pull.
    const double E_t = N + g_inf * c.G;
    // Rounding to four decimals keeps a tiny negative remainder from turning a balanced row into a
    // pulled one.
    const bool compression = Round_Value(E_t, 4) >= 0.0;
    // Under edition 0 the factor follows the tension flag of the whole call, while the other
    // editions go by the row's own direction.
    const bool pressure_factor = c.edition == 0 ? !c.tension : compression;
    if (c.edition == 0)
      gR[i] = k.param.factors_1976.factors[pressure_factor ? 5 : 8][j];
    else if (c.edition == 1)
      gR[i] = k.param.factors_2005.resistances[load_tests ? (compression ? 2 : 3) : 4][j];
    else
      gR[i] = k.param.factors_2010.resistances[load_tests ? (compression ? 6 : 7) : (compression ? 8 : 9)][j];
    if (compression) {
      // In compression the weight is unfavourable, so the action is formed anew with g_w instead
      // of reusing E_t.
      Ed[i] = N + g_w * c.G;
      dir[i] = "Druck";
      Rk[i] = Last(lines->compression);
    } else {
      Ed[i] = std::fabs(E_t);
      dir[i] = "Zug";
      // A zero resistance gives a ratio of 0 and hence a failed row, matching the verdict of
      // Driven_Pull_Verdict.
      Rk[i] = c.driven && c.edition < 2 ? 0.0 : Last(lines->tension);
    }
    Rd[i] = Rk[i] / gR[i];
    // A row whose action rounds to zero gets the ratio 99.9, which avoids a division by zero and
    // never governs over a loaded row with a lower ratio.
    mu[i] = Round_Value(std::fabs(Ed[i]), 5) == 0.0 ? 99.9 : Rd[i] / Ed[i];
    u[i] = Utilisation(mu[i]);
    mu_min = std::min(mu_min, mu[i]);
  }
  Oli_Table_Builder t(n);
  t.Number("LK", "ZZ", 3, 0, std::vector<double>{});
  if (c.tension) t.Text("Belast.", 7, 7, dir);
  if (c.edition == 0) {
    t.Number("Q╬\\g╬r", "kN", 8, 2, Rk);
    t.Number(kGlobal, "-", 5, 2, gR);
    t.Number("zul Q", "kN", 8, 2, Rd);
    t.Number("vorh Q", "kN", 8, 2, Ed);
    t.Number("zul Q/vorh Q", "-", 7, 2, mu).emphasis_spec = -1;
  } else {
    t.Number(Vuk_Format("R╬\\%s,k╬r", X), "kN", 8, 2, Rk);
    const std::string gamma = c.edition == 1 ? std::string(kTeil) + "╬\\P╬r"
                              : c.tension    ? std::string(kTeil) + "╬\\t╬r/" + kTeil + "╬\\s,t╬r"
                                             : std::string(kTeil) + "╬\\t╬r";
    t.Number(gamma, "-", 5, 2, gR);
    t.Number(Vuk_Format("R╬\\%s,d╬r", X), "kN", 8, 2, Rd);
    t.Number(Vuk_Format("E╬\\%s,d╬r", X), "kN", 8, 2, Ed);
    t.Number(kAusnutzung, "-", 7, 2, u).emphasis_spec = 1;
  }
  t.Print(f, 0);
  if (f) Screen_Table(t, &g_axial.table_uls);

  const double util = Utilisation(mu_min);
  if (!Driven_Pull_Verdict(c, f)) {
    // The verdict is taken at two decimals: a ratio of 0.996 still passes because -0.004 rounds to
    // zero, while 0.99 fails.
    const bool ok = Round_Value(mu_min - 1.0, 2) >= 0.0;
    const std::string value = Value_Text(c, mu_min, util, ok);
    if (ok) {
      Oli_Print_Text(f, "%s  ╬b%s %s", value.c_str(), kMarke,
                     c.edition > 0 ? "Axialer Pfahlwiderstand ausreichend" : "Sicherheit für axiale Belastung ausreichend");
      if (f && c.edition > 0)
        Oli_Add_Message(kHinweisListe, "╬bMaximale Ausnutzung der axialen Tragfähigkeit (%s):       ã╬\\max╬r╬b = %.2f",
                        c.edition == 1 ? "GZ 1B" : "GEO-2", util);
      if (f && c.edition == 0)
        Oli_Add_Message(kHinweisListe, "╬bMinmale Sicherheit für die achsiale Tragfähigkeit:           ┴╬\\min╬r = %.2f",
                        mu_min);
    } else {
      const char* verdict = c.edition > 0 ? "Axialer Pfahlwiderstand überschritten"
                                          : "Keine ausreichende Sicherheit für axiale Belastung";
      Oli_Print_Text_Flagged(f, Vuk_Format("%s  ╬b%s %s", value.c_str(), kMarke, verdict).c_str(), 0);
      if (f)
        Oli_Add_Message(kFehlerListe, "%s",
                        c.edition > 0 ? "Pfahlwiderstand für axiale Belastung überschritten" : verdict);
    }
  }
  // Stored even after the special verdict for a pulled driven pile, so the summary then shows the
  // utilisation of the zero resistance.
  if (c.keep) Pfh_Ausnutzung().axial = util;
  return mu_min;
}

// The serviceability limit state; the smallest safety ratio (1e100 without
// rows).
double Serviceability(const Check& c, const Copies& k, const Kopflast_Record* chars, const std::string& name) {
  // As in the ultimate check, a silent run has no file, so neither headings nor messages nor
  // screen tables result from it.
  FILE* f = c.report ? c.file : nullptr;
  const char* X = c.suffix.c_str();
  if (c.edition == 0) {
    if (f) Oli_Print_Heading(f, c.level, "%s", name.c_str());
  } else {
    if (f) Oli_Print_Heading(f, c.level, c.edition == 1 ? "%s im GZ 2" : "%s (SLS)", name.c_str());
    Oli_Print_Table_Line(f, "%s = E╬\\%s,d╬r/R╬\\%s,d╬r", kAusnutzung, X, X);
    std::string e = Vuk_Format("E╬\\%s,d╬r = E╬\\G,k╬r + E╬\\Q,k╬r + E╬\\n,k╬r", X);
    if (c.tension) e += Vuk_Format(" bzw. E╬\\%s,d,zug╬r = E╬\\G,k╬r + E╬\\Q,k╬r", X);
    Oli_Print_Table_Line(f, "%s", e.c_str());
  }
  Oli_Advance_Lines(f, 0.3);
  // The tolerable head settlement and heave in metres; the texts show them in centimetres.
  const double s_zul = k.pile.reserve_values[2], s_zug = k.pile.reserve_values[3];
  if (c.tension) {
    Oli_Print_Text(f, "Verträgliche Pfahlkopfsetzung  s╬\\zul╬r     = %.2f cm", s_zul * 100.0);
    Oli_Print_Text(f, "Verträgliche Pfahlkopfhebung   s╬\\zul,zug╬r = %.2f cm", s_zug * 100.0);
  } else {
    Oli_Print_Text(f, "Verträgliche Pfahlkopfsetzung  s╬\\zul╬r = %.2f cm", s_zul * 100.0);
  }
  Oli_Advance_Lines(f, 0.3);
  const PfhAxialWiderstand* lines = Pfh_Axial_Widerstand();
  // The design resistance is what base and shaft mobilise at the tolerable settlement, not at the
  // end of the line: at 2 cm, 824.67 + 3069.48 = 3894.15 kN. No partial factor is applied in this
  // limit state.
  const double R_b = R_At(lines->base, s_zul);
  const double R_s = R_At(lines->shaft, s_zul);
  const double R = lines->shaft.count > 0 ? R_b + R_s : R_b;
  // Pull has its own line and its own limit, the tolerable heave.
  const double R_t = R_At(lines->tension, s_zug);
  const double cm = s_zul * 100.0, cm_t = s_zug * 100.0;
  if (c.edition == 0) {
    Oli_Print_Text(f, "zul Q(%.2f cm)╬r    = Q╬\\s╬r(%.2f cm)╬r + Q╬\\r╬r(%.2f cm)╬r = %.2f kN + %.2f kN = %.2f kN", cm, cm,
                   cm, R_b, R_s, R);
    if (c.tension)
      Oli_Print_Text(f, "zul Q╬\\zug╬r(%.2f cm)╬r = Q╬\\r,zug╬r(%.2f cm)╬r           = %.2f kN", cm_t, cm_t, R_t);
  } else if (c.tension) {
    Oli_Print_Text(f, "R╬\\%s,d╬r(%.2f cm)╬r    = R╬\\b,k╬r(%.2f cm)╬r + R╬\\s,k╬r(%.2f cm)╬r = %.2f kN + %.2f kN = %.2f kN",
                   X, cm, cm, cm, R_b, R_s, R);
    Oli_Print_Text(f, "R╬\\%s,d,zug╬r(%.2f cm)╬r = R╬\\s,k,zug╬r(%.2f cm)╬r             = %.2f kN", X, cm_t, cm_t, R_t);
  } else {
    Oli_Print_Text(f, "R╬\\%s,d╬r(%.2f cm)╬r = R╬\\b,k╬r(%.2f cm)╬r + R╬\\s,k╬r(%.2f cm)╬r = %.2f kN + %.2f kN = %.2f kN", X,
                   cm, cm, cm, R_b, R_s, R);
  }
  Oli_Advance_Lines(f, 0.3);

  const int n = chars ? chars->count : 0;
  std::vector<double> Rd(n), E(n), mu(n), u(n), s(n);
  std::vector<std::string> dir(n);
  double mu_min = 1e100, s_max = 0.0, h_max = 0.0;
  for (int i = 0; i < n; ++i) {
    // Weight and load enter unfactored: 1100 + 196.35 = 1296.35 kN. A negative sum is a net pull
    // and is turned positive below for the ratio and the lookup.
    E[i] = c.G + chars->rows[i].loads[2];
    if (Round_Value(E[i], 4) >= 0.0) {
      dir[i] = "Druck";
      Rd[i] = R;
      // The settlement to expect is read back from the line at the acting load; it feeds the table
      // and the message, while the verdict rests on the resistances.
      s[i] = S_At(lines->compression, E[i]);
      s_max = std::max(s_max, s[i]);
    } else {
      E[i] = std::fabs(E[i]);
      dir[i] = "Zug";
      if (c.driven && c.tension && c.edition < 2) {
        Rd[i] = 0.0;
        s[i] = 2e100;  // printed "n.e."
        // This marker does not reach the messages: the same condition makes Driven_Pull_Verdict
        // return true, which skips the branch that prints h_max.
        h_max = 2e100;
      } else {
        Rd[i] = R_t;
        s[i] = S_At(lines->tension, E[i]);
        h_max = std::max(h_max, s[i]);
      }
    }
    // The same rule as in the ultimate check: an unloaded row gets 99.9 instead of a division by
    // zero.
    mu[i] = Round_Value(E[i], 5) == 0.0 ? 99.9 : Rd[i] / E[i];
    u[i] = Utilisation(mu[i]);
    mu_min = std::min(mu_min, mu[i]);
  }
  Oli_Table_Builder t(n);
  t.Number("LK", "ZZ", 3, 0, std::vector<double>{});
  if (c.tension) t.Text("Belast.", 7, 7, dir);
  if (c.edition == 0) {
    t.Number("zul Q", "kN", 8, 2, Rd);
    t.Number("vorh Q", "kN", 8, 2, E);
    t.Number("zul Q/vorh Q", "-", 7, 2, mu).emphasis_spec = -1;
  } else {
    t.Number(Vuk_Format("R╬\\%s,d╬r", X), "kN", 8, 2, Rd);
    t.Number(Vuk_Format("E╬\\%s,d╬r", X), "kN", 8, 2, E);
    t.Number(kAusnutzung, "-", 7, 2, u).emphasis_spec = 1;
  }
  std::vector<double> s_cm(n);
  // The marker is passed on unscaled, since a product with 100 would no longer be the value that
  // prints as "n.e.".
  for (int i = 0; i < n; ++i) s_cm[i] = s[i] >= 1e100 ? 2e100 : s[i] * 100.0;  // 2e100 prints "n.e."
  t.Number("s╬\\vorh╬r", "cm", 6, 1, s_cm);
  t.Print(f, 0x040);
  if (f) Screen_Table(t, &g_axial.table_sls);

  const double util = Utilisation(mu_min);
  if (!Driven_Pull_Verdict(c, f)) {
    // Judged at two decimals like the ultimate check, so both limit states treat a ratio just
    // below 1.0 alike.
    const bool ok = Round_Value(mu_min - 1.0, 2) >= 0.0;
    const std::string value = Value_Text(c, mu_min, util, ok);
    if (ok) {
      Oli_Print_Text(f, "%s  ╬b%s Zulässige %s wird eingehalten", value.c_str(), kMarke, name.c_str());
      if (f) {
        const char* state = c.edition == 1 ? "(GZ 2):" : "(SLS): ";
        if (c.edition > 0 && c.tension)
          Oli_Add_Message(kHinweisListe, "╬bMaximale Pfahlkopfsetzung/-hebung %s                    %.2f/%.2f cm", state,
                          s_max * 100.0, h_max * 100.0);
        else if (c.edition > 0)
          Oli_Add_Message(kHinweisListe, "╬bMaximale Pfahlkopfsetzung %s                            %.2f cm", state,
                          s_max * 100.0);
        else if (c.tension)
          Oli_Add_Message(kHinweisListe, "╬bMaximale Pfahlkopfsetzung/-hebung:                           %.2f/%.2f cm",
                          s_max * 100.0, h_max * 100.0);
        else
          Oli_Add_Message(kHinweisListe, "╬bMaximale Pfahlkopfsetzung:                                   %.2f cm",
                          s_max * 100.0);
      }
    } else {
      Oli_Print_Text_Flagged(f, Vuk_Format("%s  ╬b%s Zulässige %s wird nicht eingehalten", value.c_str(), kMarke,
                                           name.c_str()).c_str(), 0);
      if (f) Oli_Add_Message(kFehlerListe, "Zulässige %s wird nicht eingehalten", name.c_str());
    }
  }
  if (c.keep) Pfh_Ausnutzung().kopfsetzung = util;
  return mu_min;
}

// The serviceability table check of a driven pile with DIN 1054 values in
// non-cohesive soil: not needed there.
void Driven_Table_Check(const Check& c) {
  // Only texts are written here. No ratio is calculated, so the caller's stays at -1 and its
  // utilisation is given as 99.9, and the stored kopfsetzung is not touched.
  FILE* f = c.report ? c.file : nullptr;
  if (c.edition == 0) {
    if (f) Oli_Print_Heading(f, c.level, "Axialer Pfahlwiderstand aus Erfahrungswerten");
  } else if (c.edition == 1) {
    if (f) Oli_Print_Heading(f, c.level, "Axialer Pfahlwiderstand aus Erfahrungswerten im GZ 2");
    Oli_Print_Table_Line(f, "Ermittlung nach [%d], Anhang C, Tabelle C.4",
                         Oli_Add_Reference("DIN 1054: Baugrund; Sicherheitsnachweise im Erd- und Grundbau, Januar 2005"));
  } else {
    if (f) Oli_Print_Heading(f, c.level, "Axialer Pfahlwiderstand aus Erfahrungswerten im Grenzzustand SLS");
    // Kept as the program has it: the caption's source was never filled in.
    Oli_Print_Table_Line(f, "Ermittlung nach ???");
  }
  Oli_Advance_Lines(f, 0.3);
  Oli_Print_Text(f, "Der Nachweis ist nur für bindige Böden notwendig.");
  Oli_Advance_Lines(f, 0.3);
  Oli_Print_Text(f, "%s ╬bDer Nachweis kann entfallen.", kMarke);
  if (f) Screen_Text("_vertikal2.oli", "Der Nachweis ist nur für bindige Böden notwendig.", &g_axial.table_sls);
}

// The texts in place of both checks when the empirical values of a driven
// pile do not apply to the soil.
void Not_Applicable(const Check& c, int soil_kind) {
  FILE* f = c.report ? c.file : nullptr;
  // Kinds 1 and 2 make the check unnecessary; another nonzero kind makes it impossible, which is
  // printed flagged and entered in the error list.
  if (soil_kind == 1 || soil_kind == 2) {
    Oli_Print_Text(f, "Der Nachweis ist nur für nichtbindige Böden notwendig.");
    Oli_Advance_Lines(f, 0.3);
    Oli_Print_Text(f, "%s ╬bDer Nachweis kann entfallen.", kMarke);
    if (f) Screen_Text("_vertikal.oli", "Der Nachweis ist nur für nichtbindige Böden notwendig.", &g_axial.table_uls);
    return;
  }
  // Kept as the program has it: the 2010 text names no tables.
  static constexpr const char* kTexts[3] = {
      "Der Nachweis ist nur für rein nichtbindige Böden möglich.",
      "Die Tabellen C.1 und C.2 sind nur für rein nichtbindige Böden anwendbar.",
      "Die Tabellen ... und ... sind nur für rein nichtbindige Böden anwendbar."};
  Oli_Print_Text(f, "%s", kTexts[std::clamp(c.edition, 0, 2)]);
  if (f) {
    Screen_Text("_vertikal.oli", "Der Nachweis ist nur für rein nichtbindige Böden möglich.", &g_axial.table_uls);
    Oli_Advance_Lines(f, 0.3);
    Oli_Print_Text_Flagged(f, Vuk_Format("%s ╬bDer Nachweis kann nicht geführt werden.", kMarke).c_str(), 0);
    Oli_Add_Message(kFehlerListe, "Nachweis der axialen Tragfähigkeit konnte nicht geführt werden");
  }
}

}  // namespace

// Always calculates both utilisations when the checks apply; mode only decides which one prints
// and is stored. The return value comes from the torsion or head rotation check alone, so a failed
// axial check shows in the utilisations, not in the result.
int Calc_Axialer_Nachweis(FILE* file, int level, int mode, const PfhParam* param, const PfahlDaten* pile,
                          const BodenProfil* soil, const Kopflast_Record* design,
                          const Kopflast_Record* characteristic, double* util_uls, double* util_sls) {
  (void)kPfhAxialRegistered;
  Set_Pfh_Fussnote(1);
  Copies k(param, pile, soil);
  // Run without a file, so that only the lines are renewed. They must belong to these copies
  // before a check reads them.
  Calc_Axialer_Widerstand(nullptr, -1, &k.param, &k.pile, &k.soil);
  // Cleared after the resistance calculation, so that notation left by it does not appear in the
  // list printed at the end.
  Oli_Clear_Notation();
  Check c{};
  c.file = file;
  c.level = level;
  c.edition = k.param.din1054_edition;
  c.tension = Has_Zugbelastung() != 0;
  c.driven = k.pile.pile_kind == kRammpfahl;
  c.G = Pile_Weight(k.pile);
  const std::string name = c.tension ? "Pfahlkopfsetzung/-hebung" : "Pfahlkopfsetzung";
  const bool empirical_din = c.driven && k.pile.resistance_mode == 0 && k.pile.resistance_options[1] == 0;
  // The soil is examined only for a driven pile with this choice of resistance values; for the
  // others 0 lets both checks run.
  const int soil_kind = empirical_din ? Get_BodenProfil_Typ(&k.soil) : 0;
  // Start value for a check that is not made; Utilisation turns it into 99.9.
  double mu_uls = -1.0, mu_sls = -1.0;
  if (soil_kind != 0) {
    // Only mode 1 prints the replacement text. The keep flag stays false, so the governing results
    // remain unchanged in either mode.
    c.report = mode == 1;
    Not_Applicable(c, soil_kind);
  } else {
    c.report = mode == 1;
    c.keep = mode == 1;
    c.suffix = c.edition == 1 ? "1" : c.edition == 2 ? "ULS" : "";
    mu_uls = Ultimate(c, k, design);
    // Both flags must be switched before the second check; left from the first one, mode 1 would
    // print and store the serviceability result as well.
    c.report = mode == 2;
    c.keep = mode == 2;
    c.suffix = c.edition == 1 ? "2" : c.edition == 2 ? "SLS" : "";
    if (empirical_din)
      Driven_Table_Check(c);
    else
      mu_sls = Serviceability(c, k, characteristic, name);
  }
  if (util_uls) *util_uls = Utilisation(mu_uls);
  if (util_sls) *util_sls = Utilisation(mu_sls);
  int result = 0;
  // The torsion checks get the caller's pile and parameters, not the working copies, and run only
  // when their load record is present.
  if (Has_Torsion_Head_Load(pile)) {
    if (mode == 1 && design)
      result = Nachweis_Torsion(file, level, param, design->count, design->rows);
    else if (mode == 2 && characteristic)
      result = Nachweis_Pfahlkopfdrehung(file, level, param->din1054_edition, pile->reserve_value,
                                         characteristic->count, characteristic->rows);
  }
  Oli_Print_Notation(file);
  Oli_Advance_Lines(file, 0.5);
  return result;
}

// The table stays owned here; the caller must not delete it or hold it beyond the next reported
// check or state reset.
const OLITable* Pfh_Axial_Tabelle_ULS() { return g_axial.table_uls; }
const OLITable* Pfh_Axial_Tabelle_SLS() { return g_axial.table_sls; }
