/*
 * Compares the torsion moments of the pile head loads with what the rotation-torque line can
 * carry, once at a permissible head rotation and once at the end of the line. The line comes from
 * the axial computation, which has to run first; without it the resistance is 0. Both checks form
 * the ratio of resistance to moment per load row, and the smallest ratio decides the verdict.
 * Report, table, message and stored utilisation follow from it. The tables read back stay in
 * shared state until a later check or a state reset replaces them.
 */
#include "pfahl1/pfh_torsion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/pfhdurch.h"
#include "platform/oliview.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// The tables read back for the result windows.
struct TorsionState {
  // Both tables are owned here: they are freed with deleteOLITable when a newer one replaces them
  // and on a state reset. They are null until a check has read one back.
  OLITable* rotation = nullptr;
  OLITable* torsion = nullptr;
};
TorsionState g_torsion;
// After freeing the tables the reset also clears the pointers, so the accessors at the end return
// null and not a freed table.
const int kPfhTorsionRegistered = Register_State_Reset([] {
  deleteOLITable(g_torsion.rotation);
  deleteOLITable(g_torsion.torsion);
  g_torsion = TorsionState{};
});

// A passed check writes its result to this list; the failure verdict goes to the list below.
constexpr int kPfhTorsionHinweisListe = 3;
constexpr int kPfhTorsionFehlerListe = 1;
constexpr const char* kPfhTorsionAusnutzung = "ã";      // utilisation symbol
constexpr const char* kDrehwinkel = "┌";      // rotation angle
constexpr const char* kPfhTorsionGlobal = "┴";          // global safety factor
constexpr const char* kPfhTorsionTeil = "└";            // partial factor
constexpr const char* kPfhTorsionMarke = "ê";           // marker of a verdict
constexpr const char* kGrad = "°";            // unit of degrees

// The torsion moment as a magnitude: a moment turning the other way loads
// the shaft's friction just the same.
double Moment(const Kopflast_Zeile& row) { return std::fabs(row.loads[5]); }

// Turns a row's ratio of resistance to moment into a utilisation: a ratio of 2 gives 0.5. A ratio
// that rounds to 0 at five decimals means no resistance, and the fixed 99.9 stands in for an
// unbounded result.
double Ratio_Utilisation(double r) { return Round_Value(std::fabs(r), 5) == 0.0 ? 99.9 : Get_Ausnutzung(r); }

// Does the same for the governing ratio, but rounds to two decimals, the precision of the verdict.
// A ratio of 0.004 already counts as 0 here and gives 99.9.
double Check_Utilisation(double r_min) { return Round_Value(r_min, 2) <= 0.0 ? 99.9 : Get_Ausnutzung(r_min); }

// Writes the table into the side file and keeps it read back for the
// result window in place of the check's previous one.
void Pfh_Torsion_Screen_Table(Oli_Table_Builder& table, int allocated, OLITable** kept) {
  // Both checks use the same file name, so the file holds the table written last. The two tables
  // in memory stay separate through the kept pointer.
  const std::string name = std::string(Get_Component_Id()) + "_screen_tab.oli";
  FILE* side = Vuk_Fopen(name.c_str(), "w");
  if (!side) return;
  // The file is closed after writing and before it is reopened, which makes sure that the buffered
  // output is there to be read.
  table.Print(side, 4, nullptr, 0, nullptr, allocated);
  std::fclose(side);
  side = Vuk_Fopen(name.c_str(), "r");
  if (!side) return;
  // The previous table is freed only after the file could be reopened. If either opening fails,
  // the result window keeps its old table.
  deleteOLITable(*kept);
  *kept = readOLITableFromFILE(side);
  std::fclose(side);
}

// Picks the index for the resistance and moment symbols. Edition 0 uses captions without an index
// and gets an empty string.
std::string Suffix(int edition, const char* second, const char* third) {
  if (edition == 1) return second;
  if (edition == 2) return third;
  return "";
}

}  // namespace

// Reads the line in both directions: from phi_zul to the moment it mobilises, which is the
// resistance for all rows, and from a row's moment to the rotation it causes. The return value is
// 0 whatever the verdict; callers find the outcome in Pfh_Ausnutzung and the message lists.
int Nachweis_Pfahlkopfdrehung(FILE* file, int level, int edition, double phi_zul, int n,
                              const Kopflast_Zeile* rows) {
  (void)kPfhTorsionRegistered;
  if (!rows) n = 0;
  const std::string x = Suffix(edition, "2", "SLS");
  // Points into x, so x must stay alive and unchanged for as long as X is used.
  const char* X = x.c_str();
  if (edition == 0) {
    Oli_Print_Heading(file, level, "Pfahlkopfdrehung");
  } else {
    Oli_Print_Heading(file, level, edition == 1 ? "Pfahlkopfdrehung im GZ 2" : "Pfahlkopfdrehung (SLS)");
    // The table's μ is the utilisation E/R, the verdict its largest value.
    Oli_Print_Table_Line(file, "%s = E╬\\T,%s,d╬r/R╬\\T,%s,d╬r", kPfhTorsionAusnutzung, X, X);
  }
  Oli_Advance_Lines(file, 0.3);
  Oli_Print_Table_Line(file, "Verträgliche Pfahlkopfdrehung  %s╬\\zul╬r = %.2f°", kDrehwinkel, phi_zul);
  Oli_Advance_Lines(file, 0.3);

  const PfhWiderstandsLinie& line = Pfh_Axial_Widerstand()->torsion;
  // An incomplete line counts as empty. The resistance and the rotations are then 0, and a row
  // with a moment fails with utilisation 99.9.
  const int m = line.s && line.r ? line.count : 0;
  const double t_zul = m > 0 ? Interpolate_Sorted_Table(m, line.s, line.r, phi_zul) : 0.0;
  if (edition == 0)
    Oli_Print_Table_Line(file, "zul T(%.2f°)╬r = %.2f kNm", phi_zul, t_zul);
  else
    Oli_Print_Table_Line(file, "R╬\\T,%s,d╬r(%.2f°)╬r = %.2f kNm", X, phi_zul, t_zul);
  Oli_Advance_Lines(file, 0.3);

  // Sized by n, which is 0 when no rows were passed, so the loop and the table then have no
  // entries.
  std::vector<double> R(n), E(n), phi(n), r(n), u(n);
  double phi_max = 0.0, r_min = 1e100;
  for (int i = 0; i < n; ++i) {
    R[i] = t_zul;
    // The table shows the moment with its sign; the ratio and the rotation use the magnitude.
    // Moments of 20 and -20 therefore give the same utilisation.
    E[i] = rows[i].loads[5];
    const double e = Moment(rows[i]);
    phi[i] = m > 0 ? Interpolate_Sorted_Table(m, line.r, line.s, e) : 0.0;
    phi_max = std::max(phi_max, phi[i]);
    // Guards the division: a row without a moment gets 99.9 and so does not govern beside a loaded
    // row. With 50 kNm against -25 kNm the ratio is 2 and the utilisation 0.5.
    r[i] = Round_Value(e, 5) == 0.0 ? 99.9 : R[i] / e;
    u[i] = Ratio_Utilisation(r[i]);
    r_min = std::min(r_min, r[i]);
  }

  Oli_Table_Builder table(n);
  table.Number("LK", "ZZ", 3, 1, std::vector<double>(n, 0.0));
  table.Number(edition ? "R╬\\T," + x + ",d╬r" : "zul T", "kNm", 8, 2, R);
  table.Number(edition ? "E╬\\T," + x + ",d╬r" : "vorh T", "kNm", 8, 2, E);
  // Later editions print the utilisation, which is worst at its largest, edition 0 the ratio,
  // which is worst at its smallest. The sign of emphasis_spec changes with it.
  if (edition)
    table.Number(kPfhTorsionAusnutzung, "-", 7, 2, u).emphasis_spec = 1;
  else
    table.Number("zul T/vorh T", "-", 7, 2, r).emphasis_spec = -1;
  table.Number(std::string(kDrehwinkel) + "╬\\vorh╬r", kGrad, 6, 2, phi);
  table.Print(file, 64, nullptr, 0, nullptr, 6);
  // Without an output file the side file is not written and the table kept from an earlier check
  // stays.
  if (file) Pfh_Torsion_Screen_Table(table, 6, &g_torsion.rotation);

  const double mu = Check_Utilisation(r_min);
  // The verdict allows for rounding at two decimals: a ratio of 0.996 differs from 1 by -0.004,
  // which rounds to 0 and passes, while 0.994 gives -0.01 and fails.
  const bool ok = Round_Value(r_min - 1.0, 2) >= 0.0;
  // Edition 0 shows the smallest ratio and the others the utilisation, so a passed check reads as
  // above 1 in one case and below 1 in the other.
  const double shown = edition ? mu : r_min;
  const char sign = Oli_Compare_Sign(shown, 1.0, 2);
  char first[300];
  if (edition)
    std::snprintf(first, sizeof first, "%s╬\\max╬r = %s%.2f %c 1.0", kPfhTorsionAusnutzung, ok ? "" : "╬b", shown, sign);
  else
    std::snprintf(first, sizeof first, "(zul T/vorh T)╬\\min╬r = %s%.2f %c 1.0", ok ? "" : "╬b", shown, sign);
  if (ok) {
    Oli_Print_Text(file, "%s  ╬b%s Zulässige Pfahlkopfdrehung wird eingehalten", first, kPfhTorsionMarke);
    if (edition)
      Oli_Add_Message(kPfhTorsionHinweisListe, "╬bMaximale Pfahlkopfdrehung %s                            %.2f°",
                      edition == 1 ? "(GZ 2):" : "(SLS): ", phi_max);
    else
      Oli_Add_Message(kPfhTorsionHinweisListe, "╬bMaximale Pfahlkopfdrehung:                                   %.2f°", phi_max);
  } else {
    char text[400];
    std::snprintf(text, sizeof text, "%s  ╬b%s Zulässige Pfahlkopfdrehung wird nicht eingehalten", first, kPfhTorsionMarke);
    Oli_Print_Text_Flagged(file, text, 0);
    Oli_Add_Message(kPfhTorsionFehlerListe, "Zulässige Pfahlkopfdrehung wird nicht eingehalten");
  }
  // Stored as a utilisation for edition 0 as well, although its report shows the ratio.
  Pfh_Ausnutzung().kopfverdrehung = mu;
  return 0;
}

// Divides the end value of the line by the safety factor of each row's design situation and
// compares the result with the row's moment. Without param the check follows edition 2 with a
// factor of 1. As in the rotation check, the return value does not carry the verdict.
int Nachweis_Torsion(FILE* file, int level, const PfhParam* param, int n, const Kopflast_Zeile* rows) {
  (void)kPfhTorsionRegistered;
  if (!rows) n = 0;
  const int edition = param ? param->din1054_edition : 2;
  const std::string x = Suffix(edition, "1", "ULS");
  const char* X = x.c_str();
  if (edition == 0) {
    Oli_Print_Heading(file, level, "Tosionswiderstand und vorhandene Sicherheit im Bruchzustand");
    Oli_Print_Table_Line(file, "zul T = T╬\\g╬r/%s  mit  T╬\\g╬r = T╬\\r╬r(%s╬\\rg╬r)", kPfhTorsionGlobal, kDrehwinkel);
  } else {
    Oli_Print_Heading(file, level, edition == 1 ? "Nachweis der Torsionstragfähigkeit im GZ 1B"
                                                : "Nachweis der Torsionstragfähigkeit im Grenzzustand GEO-2");
    Oli_Print_Table_Line(file, "%s = E╬\\T,%s,d╬r/R╬\\T,%s,d╬r  ", kPfhTorsionAusnutzung, X, X);
    Oli_Print_Table_Line(file, "R╬\\T,%s,d╬r = R╬\\T,%s,k╬r/%s╬\\P╬r mit  R╬\\T,%s,k╬r = R╬\\T,s,k╬r(%s╬\\sg╬r)", X, X,
                         kPfhTorsionTeil, X, kDrehwinkel);
    Oli_Print_Table_Line(file, "E╬\\T,%s,d╬r = E╬\\T,G,k╬r╬/.╬r%s╬\\G╬r + E╬\\T,k╬r╬/.╬r%s╬\\Q╬r", X, kPfhTorsionTeil, kPfhTorsionTeil);
  }

  // Without a rotation-torque line there is no torsion resistance.
  const PfhWiderstandsLinie& line = Pfh_Axial_Widerstand()->torsion;
  // The torque at the last point of the line is taken as the limit value. The rotations are not
  // needed here, so line.s is not tested.
  const double t_g = line.r && line.count > 0 ? line.r[line.count - 1] : 0.0;
  std::vector<double> T(n, t_g), gamma(n), R(n), E(n), r(n), u(n);
  double r_min = 1e100;
  for (int i = 0; i < n; ++i) {
    // Keeps the index within the three design situations: -1 becomes 0 and 5 becomes 2.
    const int s = std::clamp(rows[i].situation, 0, 2);
    // The edition decides which factor table is read and which row of it; the situation picks the
    // column.
    if (!param)
      gamma[i] = 1.0;
    else if (edition == 1)
      gamma[i] = param->factors_2005.resistances[4][s];  // pile resistance from empirical values
    else if (edition == 0)
      gamma[i] = param->factors_1976.factors[5][s];  // compression piles
    else
      gamma[i] = param->factors_2010.resistances[8][s];  // compression piles, empirical values
    // A factor of 0 or less yields no resistance instead of a division by zero, and the row then
    // shows 99.9. With T_g 140 and factor 1.4 the resistance is 100; a moment of 20 gives ratio 5
    // and utilisation 0.2.
    R[i] = gamma[i] > 0.0 ? t_g / gamma[i] : 0.0;
    E[i] = rows[i].loads[5];
    const double e = Moment(rows[i]);
    r[i] = Round_Value(e, 5) != 0.0 ? R[i] / e : 99.9;
    u[i] = Ratio_Utilisation(r[i]);
    r_min = std::min(r_min, r[i]);
  }

  Oli_Table_Builder table(n);
  table.Number("LK", "ZZ", 3, 1, std::vector<double>(n, 0.0));
  table.Number(edition ? "R╬\\T," + x + ",k╬r" : "T╬\\g╬r", "kNm", 8, 2, T);
  table.Number(edition ? std::string(kPfhTorsionTeil) + "╬\\P╬r" : std::string(kPfhTorsionGlobal), "-", 5, 2, gamma);
  table.Number(edition ? "R╬\\T," + x + ",d╬r" : "zul T", "kNm", 8, 2, R);
  table.Number(edition ? "E╬\\T," + x + ",d╬r" : "vorh T", "kNm", 8, 2, E);
  if (edition)
    table.Number(kPfhTorsionAusnutzung, "-", 7, 2, u).emphasis_spec = 1;
  else
    table.Number("zul T/vorh T", "-", 7, 2, r).emphasis_spec = -1;
  table.Print(file, 64, nullptr, 0, nullptr, 7);
  if (file) Pfh_Torsion_Screen_Table(table, 7, &g_torsion.torsion);

  // From here on the verdict follows the same rounding rules as in the rotation check.
  const double mu = Check_Utilisation(r_min);
  const bool ok = Round_Value(r_min - 1.0, 2) >= 0.0;
  const double shown = edition ? mu : r_min;
  const char sign = Oli_Compare_Sign(shown, 1.0, 2);
  char first[300];
  if (edition)
    std::snprintf(first, sizeof first, "%s╬\\max╬r = %s%.2f %c 1.0", kPfhTorsionAusnutzung, ok ? "" : "╬b", shown, sign);
  else
    std::snprintf(first, sizeof first, "(zul T/vorh T)╬\\min╬r = %s%.2f %c 1.0", ok ? "" : "╬b", shown, sign);
  char text[400];
  if (ok) {
    if (edition) {
      Oli_Print_Text(file, "%s  ╬b%s Torsionswiderstand ausreichend", first, kPfhTorsionMarke);
      Oli_Add_Message(kPfhTorsionHinweisListe, "╬bMaximale Ausnutzung der Torsionstragfähigkeit (%s):       %s╬\\max╬r╬b = %.2f",
                      edition == 1 ? "GZ 1B" : "GEO-2", kPfhTorsionAusnutzung, mu);
    } else {
      Oli_Print_Text(file, "%s  ╬b%s Sicherheit für Torsionsbelastung ausreichend", first, kPfhTorsionMarke);
      Oli_Add_Message(kPfhTorsionHinweisListe, "╬bMinmale Sicherheit für die Torsionstragfähigkeit:            %s╬\\min╬r = %.2f",
                      kPfhTorsionGlobal, r_min);
    }
  } else {
    const char* verdict = edition ? "Torsionswiderstand überschritten" : "Keine ausreichende Sicherheit für Torsionsbelastung";
    std::snprintf(text, sizeof text, "%s  ╬b%s %s", first, kPfhTorsionMarke, verdict);
    Oli_Print_Text_Flagged(file, text, 0);
    if (file) Oli_Add_Message(kPfhTorsionFehlerListe, "%s", verdict);
  }
  Pfh_Ausnutzung().torsion = mu;
  return 0;
}

// The table still belongs to this module. The pointer is valid until the next check that reads a
// table back or a state reset, so callers should fetch it anew and must not free it.
const OLITable* Pfh_Kopfdrehung_Tabelle() { return g_torsion.rotation; }
const OLITable* Pfh_Torsion_Tabelle() { return g_torsion.torsion; }
