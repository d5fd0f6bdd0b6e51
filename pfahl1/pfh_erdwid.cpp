/*
 * Turns the pile's soil profile into an earth-pressure problem kept in one module-wide state, and
 * derives resistance values and a printed report from it. The system has to be filled first; the
 * head-to-foot distributions are then computed into two stored lists, which the depth lookup and
 * the report read. The resultant over a depth range uses the same system but builds and frees
 * lists of its own. Refilling replaces only the system, so the stored lists keep the earlier
 * soil's values until the distributions are computed again. All of this shares mutable state
 * without a lock, so the calls must not run in parallel.
 */
#include "pfahl1/pfh_erdwid.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geotech/erddruck.h"
#include "geotech/erddruck_bericht.h"
#include "geotech/erddruckbild.h"
#include "itools/ioliwrt.h"
#include "itools/olinotat.h"
#include "itools/geo2d.h"
#include "pfahl1/pfh_extrem.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhquer.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"

namespace {

struct ErdwiderstandState {
  Erddruck_Problem system{};
  bool filled = false;
  Erddruck_Wand section{};
  // Each list belongs to this state and pairs with the count of the same index; the two must
  // change together because freeing needs both.
  Erddruck_Ordinate* list[2] = {nullptr, nullptr};
  int count[2] = {0, 0};
};
// The state is built on the first call, so it is usable even while other static objects are still
// being initialised.
ErdwiderstandState& Pfh_Erdwid_State() {
  static ErdwiderstandState s;
  return s;
}
const int kPfhErdwidReset = Register_State_Reset(&Reset_Erdwiderstand);

double Round_To(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

// One distribution over the range into the list (its old contents freed).
int Distribution(ErdwiderstandState& s, const Erddruck_Wand& section, Erddruck_Ordinate** list, int* count) {
  // The list and count must be a matching pair, or null and 0 for a new one, because the old
  // entries are released before the new ones are computed.
  Free_Erddruck_Ordinaten(*count, list);
  *count = 0;
  // The pile stands vertical in the soil.
  for (int i = 0; i < s.system.Anzahl_Schichten; ++i) s.system.Schichten[i].Wandneigung = 0.0;
  // The zeroed inclinations are written into the shared system, not a copy, so they persist after
  // the call.
  s.system.Wandneigung_Kopf = 0.0;
  *count = Calc_Erddruck_Verteilung(0, &s.system, &section, list);
  return *count;
}

}  // namespace

void Reset_Erdwiderstand() {
  ErdwiderstandState& s = Pfh_Erdwid_State();
  // The system owns memory only after a fill, hence the test. Both releases must come before the
  // assignment below, which overwrites the pointers.
  if (s.filled) Free_Erddruck_Problem(&s.system);
  for (int k = 0; k < 2; ++k) Free_Erddruck_Ordinaten(s.count[k], &s.list[k]);
  s = ErdwiderstandState{};
}

// The pointer refers to the module's own state; the next fill or reset releases the layers behind
// it, so callers should not hold on to it.
const Erddruck_Problem* Erdwiderstand_System() {
  return Pfh_Erdwid_State().filled ? &Pfh_Erdwid_State().system : nullptr;
}

int Fill_Erddruck_System(const PfhParam* param, const BodenProfil* profile) {
  // A missing argument returns 1 before the state is touched, so an earlier fill stays valid.
  if (!param || !profile) return 1;
  ErdwiderstandState& s = Pfh_Erdwid_State();
  if (s.filled) Free_Erddruck_Problem(&s.system);
  // The flag stays off until every field is set, so the calculations cannot take a half-filled
  // system for a complete one.
  s.filled = false;
  Init_Erddruck_Problem(&s.system, 0, 0, profile->Anzahl, nullptr);
  const bool cohesion = param->cohesion_mode != 0;
  for (int i = 0; i < profile->Anzahl; ++i) {
    const BodenSchicht& b = profile->Schichten[i];
    Erddruck_Schicht& e = s.system.Schichten[i];
    e.Dicke = b.Schichtdicke;
    e.Reibungswinkel = b.Reibungswinkel;
    e.Wichte = b.Wichte;
    e.Wichte_unter_Auftrieb = b.Wichte_Auftrieb;
    e.Kohaesion = cohesion ? b.Kohaesion : 0.0;
    // Where the input flag is off, -1.0 is passed instead of the profile's number, so a value left
    // in the field without its flag has no effect. The two coefficients below follow the same
    // pattern.
    e.Wandreibungswinkel = b.Delta_P_Eingabe ? b.Delta_P : -1.0;
    e.Faktor_delta_passiv = param->wall_friction_ratio;
    e.K_vorgegeben = b.Kpgh_Eingabe ? b.Kpgh : -1.0;
    e.Kc_vorgegeben = b.Kpch_Eingabe ? b.Kpch : -1.0;
  }
  s.system.Oberkante = profile->z0;
  s.system.Grundwasser = profile->Grundwasser_Tiefe;
  // At rest (0), plane slip surfaces (1) or curved from the given angle (2).
  s.system.Anteil_Erddruck = param->earth_pressure_basis != 0 ? 1.0 : 0.0;
  // Outside mode 2 the limit is 1000, far above any friction angle in degrees, so no layer reaches
  // it.
  s.system.Grenzwinkel_gekruemmt = param->earth_pressure_basis == 2 ? param->min_friction_angle : 1000.0;
  s.system.Kohaesion_Faktor_passiv = cohesion ? param->cohesion_reduction : 0.0;
  s.system.Gleitflaechen_Verfahren = s.system.Kohaesion_Verfahren = s.system.Raeumlich_Verfahren = 1;
  s.filled = true;
  return 0;
}

int Calc_Erdwiderstand_Verlauf(const BodenProfil*, const PfahlDaten* pile) {
  ErdwiderstandState& s = Pfh_Erdwid_State();
  // Returning here leaves both stored lists as they were, so a result of 0 does not mean they are
  // empty.
  if (!pile || !s.filled) return 0;
  // The section is kept in the state because the report later prints its coefficient table with
  // it.
  Init_Erddruck_Wand(&s.section, nullptr);
  s.section.Oberkante = pile->head[2];
  s.section.Unterkante = pile->foot[2];
  for (int k = 0; k < 2; ++k) Distribution(s, s.section, &s.list[k], &s.count[k]);
  return s.count[0];
}

void Get_Erdwiderstand_Bei(double z, double theta, double* e_above, double* e_below) {
  const ErdwiderstandState& s = Pfh_Erdwid_State();
  double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  Get_Erddruck_An_Tiefe(s.count[0], s.list[0], z, &a1, &b1);
  Get_Erddruck_An_Tiefe(s.count[1], s.list[1], z, &a2, &b2);
  // The squared weights add up to 1. With a1 = 60, a2 = 40 and θ = 60° the result is 60·0.25 +
  // 40·0.75 = 45.
  const double c2 = std::cos(theta) * std::cos(theta), s2 = std::sin(theta) * std::sin(theta);
  if (e_above) *e_above = a1 * c2 + a2 * s2;
  if (e_below) *e_below = b1 * c2 + b2 * s2;
}

double Calc_Erdwiderstand_Resultierende(double z_top, double z_bottom, double theta,
                                        const PfahlDaten* pile) {
  ErdwiderstandState& s = Pfh_Erdwid_State();
  if (!pile || !s.filled) return 0.0;
  double b;
  // Steel profiles and section shape 1 get a width that depends on direction, unless the pile is
  // bored or a micropile; other piles use the shaft diameter. Widths of 0.30 (X) and 0.40 (Y) at θ
  // = 30° give 0.30·0.866 + 0.40·0.5 = 0.46.
  if (pile->pile_kind != kBohrpfahl && pile->pile_kind != kMikropfahl &&
      (pile->steel_profile || pile->section_shape == 1))
    b = Get_Pfahl_Breite(pile, 'X') * std::fabs(std::cos(theta)) +
        Get_Pfahl_Breite(pile, 'Y') * std::fabs(std::sin(theta));
  else
    b = Get_Pfahl_Schaftdurchmesser(nullptr, 0, pile);
  Erddruck_Wand section;
  Init_Erddruck_Wand(&section, nullptr);
  section.Oberkante = z_top;
  section.Unterkante = z_bottom;
  // A width that rounds to 0.00, such as 0.004, leaves the section as initialised.
  if (Round_To(b, 2) > 0.0) {
    section.Breite = b;
    section.Merker = -1;
  }
  // Local lists keep the stored head-to-foot distributions intact for the depth lookup and the
  // report.
  Erddruck_Ordinate* lists[2] = {nullptr, nullptr};
  int counts[2] = {0, 0};
  double e[2] = {0.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    const int n = Distribution(s, section, &lists[k], &counts[k]);
    Calc_Erddruck_Resultierende(&e[k], nullptr, nullptr, nullptr, n, lists[k]);
    Free_Erddruck_Ordinaten(counts[k], &lists[k]);
  }
  Free_Erddruck_Wand(&section, nullptr);
  // The two parts are combined as perpendicular components: 100 in both lists at θ = 30° gives
  // 86.6 and 50, and the root of their squares is 100 again.
  const double c = std::cos(theta) * e[1], t = std::sin(theta) * e[0];
  return std::sqrt(c * c + t * t);
}

int Is_Neigung_Nicht_Y(const PfahlDaten* pile) {
  if (!pile) return 0;
  const double dx = pile->foot[0] - pile->head[0], dy = pile->foot[1] - pile->head[1];
  // Plan offsets that round to 0.000 count as vertical, which also keeps a meaningless angle out
  // of the test below.
  if (Round_To(dx, 3) == 0.0 && Round_To(dy, 3) == 0.0) return 0;
  const double e = Segment_Angle_Full(pile->head[0], pile->head[1], pile->foot[0], pile->foot[1]) *
                   180.0 / 3.14159265358979323846;
  // Each window starts on the axis and extends one way only: 90.5° returns 0, 89.5° returns 1.
  if ((e >= 90.0 && e <= 91.0) || (e >= 270.0 && e <= 271.0)) return 0;
  return 1;
}

namespace {

// "¢p = ..." of the wall-friction factor f (δp = -f·φ).
void Wandreibung_Text(double f, char* out, size_t size) {
  // Factors other than 0 and 1 are printed as the nearest third: 0.667 gives lround(2.001) = 2,
  // hence -2/3 φ.
  if (Round_To(f, 3) == 0.0)
    std::snprintf(out, size, "¢╬\\p╬r = 0°");
  else if (Round_To(std::fabs(f - 1.0), 3) == 0.0)
    std::snprintf(out, size, "¢╬\\p╬r = -┌");
  else
    std::snprintf(out, size, "¢╬\\p╬r = -%ld/3╬/.╬r┌", std::lround(3.0 * f));
}

void Print_Resultierende(FILE* file, int n, const Erddruck_Ordinate* list, const char* suffix) {
  double e = 0.0, z = 0.0;
  Calc_Erddruck_Resultierende(&e, nullptr, nullptr, &z, n, list);
  Oli_Print_Text(file, "Der resultierende max. charakt. Erdwiderstand bei z╬\\s╬r = %.2f m beträgt E╬\\%chg%s,k╬r = %.2f kN/m.",
                 z, 'p', suffix, e);
  Oli_Advance_Lines(file, 1);
}

// One distribution: its diagram along the pile, the coefficient table
// beside it, and its resultant below.
void Print_Verteilung(FILE* file, const ErdwiderstandState& s, int k, const char* suffix) {
  double width = 0.0, height = 0.0, z_head = 0.0, z_foot = 0.0;
  Pfh_Diagrammhoehe(&width, &height, &z_head, &z_foot);
  Erddruck_Ausgabe d;
  Init_Erddruck_Ausgabe(&d, s.count[k], 0);
  std::snprintf(d.Symbol_1, sizeof d.Symbol_1, "e");
  std::snprintf(d.Index_1, sizeof d.Index_1, "%ch%s,k", 'p', suffix);
  for (int i = 0; i < s.count[k]; ++i) {
    d.Verlauf_1[i].z_oben = s.list[k][i].z_oben;
    d.Verlauf_1[i].z_unten = s.list[k][i].z_unten;
    d.Verlauf_1[i].eh_oben = s.list[k][i].eh_oben;
    d.Verlauf_1[i].eh_unten = s.list[k][i].eh_unten;
  }
  Erddruck_Bild_Optionen o;
  Init_Erddruck_Bild_Optionen(&o);
  o.Hoehe = height;
  o.Breite = width;
  o.z_Oben = z_head;
  o.z_Unten = z_foot;
  o.Kompakt = 1;
  o.Mindestbreite_2 = 2.0;
  // Space is reserved before the position is stored, so that the diagram and the table beside it
  // start from the same place.
  OLI_reserveSpaceCM(file, static_cast<float>(height + 1.0));
  const int slot = Oli_Store_Position(file);
  // The compact form is tried first; a positive return leads to a second drawing with the compact
  // option off.
  if (Draw_Erddruck_Bild(file, o, &s.system, 1, &d) > 0) {
    o.Kompakt = 0;
    Draw_Erddruck_Bild(file, o, &s.system, 1, &d);
  }
  Free_Erddruck_Ausgabe(&d);
  Oli_Restore_Position(file, slot);
  const double margin = Oli_Get_Left_Margin();
  const double drawn = Get_Erddruck_Bild_Breite();
  // The table starts 0.5 to the right of the diagram, measured from the width actually drawn, or
  // from the requested width if none is reported. The old margin must be put back afterwards, or
  // the following text would stay indented.
  Oli_Set_Left_Margin(file, margin + (drawn > 0.0 ? drawn : width) + 0.5);
  // The coefficient table: depth, vertical stress, cohesion, coefficients
  // and the horizontal ordinate.
  constexpr uint64_t kPfahlBericht = 0x22800000;
  Print_Erddruck_Bericht(file, 'p', &s.system, &s.section, s.count[k], s.list[k], 0.0, 0, nullptr, 0, kPfahlBericht);
  Oli_Set_Left_Margin(file, margin);
  OLI_setYPositionCM(file, 4, -0.5f);
  Print_Resultierende(file, s.count[k], s.list[k], suffix);
}

}  // namespace

void Print_Erddruckbeiwert_Bericht(FILE* file) {
  const PfhParam* param = Current_PfhParam();
  const BodenProfil* profile = Current_Pfahl_Boden();
  const PfahlDaten* pile = Current_Pfahl();
  if (!file || !param || !profile || !pile) return;
  // One layer with a user-entered value is enough to add the matching remark to the report.
  bool own_delta = false, own_k = false;
  for (int i = 0; i < profile->Anzahl; ++i) {
    own_delta = own_delta || profile->Schichten[i].Delta_P_Eingabe;
    own_k = own_k || profile->Schichten[i].Kpgh_Eingabe;
  }
  const int mode = param->earth_pressure_basis;
  if (mode == 0) {
    Oli_Print_Text(file, "Der Erddruckbeiwert K╬\\pgh╬r wird für Erddruhedruck ermittelt.");
  } else if (mode == 1) {
    Oli_Print_Text(file, "Der Erddruckbeiwert K╬\\pgh╬r wird für ebene Gleitflächen ermittelt.");
  } else {
    // The standard is registered first because the sentence below cites the number this returns.
    const int n = Oli_Add_Reference("DIN 4085: Baugrund, Berechnung des Erddrucks, Mai 2011");
    Oli_Print_Text(file,
                   "Der Erddruckbeiwert K╬\\pgh╬r wird bei ┌ < %.0f° für ebene Gleitflächen, "
                   "und bei ┌ ‗ %.0f° für gekrümmte Gleitflächen nach [%d], Anhang C ermitttelt.",
                   param->min_friction_angle, param->min_friction_angle, n);
  }
  if (own_k) Oli_Print_Text(file, "Soweit dieser nicht direkt vom Anwender vorgegeben wurde.");
  if (mode == 1 || mode == 2) {
    Oli_Advance_Lines(file, 0.2);
    char angle[64];
    Wandreibung_Text(param->wall_friction_ratio, angle, sizeof angle);
    Oli_Print_Text(file, "Der Wandreibungswinkel wird mit %s angenommen.", angle);
    if (own_delta) Oli_Print_Text(file, "Soweit dieser nicht direkt vom Anwender vorgegeben wurde.");
  }
  Oli_Advance_Lines(file, 0.5);
  const ErdwiderstandState& s = Pfh_Erdwid_State();
  // The second distribution is printed only for a pile leaning other than along Y; otherwise the
  // first appears alone, without a direction suffix.
  const bool two = Is_Neigung_Nicht_Y(pile) == 1;
  if (s.count[0] > 0) Print_Verteilung(file, s, 0, two ? ",x" : "");
  if (s.count[1] > 0 && two) Print_Verteilung(file, s, 1, ",y");
}
