/*
 * Screens a connection against thickness, material, density and service-class rules and answers
 * with one message code, or 0 if nothing fails. Check_Verbindung applies the general rules, hands
 * the record to the routine for the fastener kind, then puts nails, staples and special nails
 * through the splitting test. The first failure usually returns at once, so the order of the
 * conditions decides which code is reported when several rules are broken. The design standard
 * comes from the global mode, and toothed connectors also need their table loaded.
 */
#include "Wendrat/vmcheck.h"

#include <algorithm>

#include "Wendrat/holzmodus.h"
#include "Wendrat/vmart.h"
#include "Wendrat/vmtabelle.h"

namespace {

bool Ist(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Timber that screws of 8 mm and more may enter without pre-drilling only
// when it is spruce, fir or pine.
bool Fichtenholz_Pflicht(int kind, bool ec5) {
  // The EC5 list adds kinds 17 and 2, so a kind 2 member can need pre-drilling in one mode and not
  // in the other.
  return ec5 ? Ist(kind, {17, -10, 0, 1, 2, 3}) : Ist(kind, {0, 1, -10, 3});
}

double Vmcheck_Rohdichte(int kind, int klasse, double t, const Holz_Materialsatz& material) {
  // Starts at 0, so if the lookup sets nothing, Spaltdicke rests on its 14 d or 7 d term alone.
  double rho = 0;
  Get_Holz_Rohdichte(kind, klasse, t, &rho, &material);
  return rho;
}

// Thickness below which a solid-timber member of density rho splits under
// nails driven without pre-drilling.
double Spaltdicke(const Connection_Data& c, double rho) {
  // The density term takes over only for thick nails: at 350 kg/m³ both terms give 84 mm for d 6,
  // while d 8 needs max(112, 129.5) = 129.5 mm.
  if (c.spaltregel_7d == 0) return std::max(14 * c.d, (13 * c.d - 30) * rho / 200);
  return std::max(7 * c.d, (13 * c.d - 30) * rho / 400);
}

// Approved screws with partial thread.
int Zulassungsschraube(const Connection_Data& c) {
  const int m1 = c.material1, m2 = c.material2;
  const bool vorgebohrt = c.vorgebohrt != 0;
  if (Is_Plattenwerkstoff_Material(m2)) return 64;
  if (Is_Plattenwerkstoff_Material(m1) && c.t1 < 1.2 * c.d) return 65;
  if ((m1 == 6 || m1 == 8 || m1 == 9) && c.t1 < 6) return 65;
  if ((m1 == 4 || m1 == 7) && c.t1 < 8) return 65;
  if (!Is_Blech_Material(m1) && !Is_Holzwerkstoff_Material(m1) && c.t1 < 12) return 65;
  if (m1 == 5 || m2 == 5) return 27;
  if (m1 == 9 || m2 == 9) return 28;
  // A washer narrower than the head counts as none, so a negative d_scheibe fails here too.
  if (Is_Holzwerkstoff_Material(m1) && c.d_scheibe < c.dk && c.d > 11.9) return 34;
  if (Is_Holzwerkstoff_Material(m1) && c.t1 < 1.2 * c.d) return 33;
  if (Is_Holzwerkstoff_Material(m2) && c.t2 < 1.2 * c.d) return 33;
  if (c.art == 13 && !vorgebohrt) {
    const bool blech1 = Is_Blech_Material(m1), blech2 = Is_Blech_Material(m2);
    const bool werkstoff1 = Is_Holzwerkstoff_Material(m1);
    if (!blech1 && !werkstoff1 && c.t1 < 30) return 36;
    if (!blech2 && !werkstoff1 && c.t2 < 30) return 39;
    // Asked before the d 10 limit because a 12 mm screw meets both conditions: with 35 mm of
    // timber it reports 38, not 37.
    if (!blech1 && c.d >= 12 && c.t1 < 80) return 38;
    if (!blech1 && !werkstoff1 && c.d >= 10 && c.t1 < 40) return 37;
    if (!blech2 && c.d >= 12 && c.t2 < 80) return 41;
    if (!blech2 && !werkstoff1 && c.d >= 10 && c.t2 < 40) return 40;
  }
  if (!vorgebohrt) {
    if (m1 == 1 || m2 == 1) return 63;
    if (c.d >= 8 && c.fichte_tanne_kiefer == 0 &&
        (Fichtenholz_Pflicht(m1, true) || Fichtenholz_Pflicht(m2, true)))
      return 58;
  }
  if (c.scherfugen == 2 && Is_Blech_Material(m1)) return 10;
  if (c.d < 3) return 4;
  if (c.laenge < 10) return 5;
  return 0;
}

// Full-thread screws.
int Vollgewindeschraube(const Connection_Data& c) {
  const int m1 = c.material1, m2 = c.material2;
  if (m1 == 5 || m2 == 5) return 29;
  if (m1 == 9 || m2 == 9) return 31;
  if (c.art == 14 && Is_Blech_Material(m1)) return 32;
  if (Is_Holzwerkstoff_Material(m1) && c.t1 < 1.2 * c.d) return 35;
  if (!Is_Blech_Material(m1) && !Is_Plattenwerkstoff_Material(m1)) {
    // The limits run from the thickest screw down, since a 12 mm screw also satisfies the later
    // conditions: 35 mm of timber reports 51 for d 12 and 50 for d 10, and is enough for d 8.
    if (c.t1 < 80 && c.d >= 12) return 51;
    if (c.t1 < 40 && c.d >= 10) return 50;
    if (c.t1 < 30 && c.d > 7.99) return 49;
    if (c.t1 < 24) return 47;
  }
  if (!Is_Blech_Material(m2) && !Is_Plattenwerkstoff_Material(m2)) {
    if (c.t2 < 80 && c.d >= 12) return 55;
    if (c.t2 < 40 && c.d >= 10) return 54;
    if (c.t2 < 30 && c.d > 7.9) return 53;
    if (c.t2 < 24) return 48;
  }
  const bool ec5 = Holz_EC5_Modus();
  if (c.d >= 8 && !c.vorgebohrt && c.fichte_tanne_kiefer == 0 &&
      (Fichtenholz_Pflicht(m1, ec5) || Fichtenholz_Pflicht(m2, ec5)))
    return 57;
  if (ec5 && Is_Plattenwerkstoff_Material(m2)) return 30;
  if (c.edelstahl == 0) {
    // Without stainless steel, screws above 4 mm are refused only in service class 3, but 4 mm and
    // thinner ones as soon as either member leaves class 1.
    if (c.d > 4 && (c.nkl1 == 3 || c.nkl2 == 3)) return 59;
    if (c.d < 4.001 && !(c.nkl1 == 1 && c.nkl2 == 1)) return 60;
  }
  if (c.scherfugen == 2 && Is_Blech_Material(m1)) return 10;
  if (c.d < 3) return 4;
  if (c.laenge < 20) return 5;
  return 0;
}

// Ring and disc connectors.
int Vmcheck_Duebel(const Connection_Data& c) {
  const int m1 = c.material1, m2 = c.material2;
  if (!Holz_EC5_Modus()) {
    if ((m1 == 1 || m2 == 1) && Ist(c.art, {26, 27, 28})) return 97;
    if (Vmcheck_Rohdichte(m2, c.klasse2, c.t2, c.material) >= 500) return 44;
    if (Vmcheck_Rohdichte(m1, c.klasse1, c.t1, c.material) >= 500 && !Is_Blech_Material(m1)) return 44;
    if (!Is_Holz_Material(m1) && !Is_Holz_Material(m2)) return 45;
  }
  if (!Holz_NA_Regeln_Aus() && (c.art == 25 || c.art == 31) && (c.nkl1 == 3 || c.nkl2 == 3))
    return 81;
  if (Ist(c.art, {26, 27, 28, 32, 33})) {
    const double he = Get_Duebel_Wert(c.art, c.zeile, "he");
    if (Is_Blech_Material(m1) || Is_Blech_Material(m2)) {
      const double t = Is_Blech_Material(m1) ? c.t2 : c.t1;
      if (c.scherfugen == 1 && t < 2.25 * he) return 25;
      if (c.scherfugen == 2 && t < 3.75 * he) return 26;
    } else if (c.scherfugen == 1) {
      // Member 1 has to reach 3 he even in single shear, member 2 only 2.25 he.
      if (c.t1 < 2.25 * he || c.t2 < 2.25 * he || c.t1 < 3 * he) return 25;
    } else {
      if (c.t1 < 3 * he) return 25;
      if (c.scherfugen == 2 && c.t2 < 3.75 * he) return 26;
    }
  }
  return 0;
}

// Splitting thickness of nails, special nails and staples; -1 when the check
// ends the whole test with 0 (neither member is solid timber).
int Spaltgefahr(const Connection_Data& c) {
  const bool nicht_vorgebohrt = c.vorgebohrt == 0;
  const bool regel_7d = c.spaltregel_7d != 0;
  if (Is_Vollholz_Material(c.material2)) {
    // Member 2 is judged first, so its code is the one reported when both members are too thin.
    if (nicht_vorgebohrt &&
        c.t2 < Spaltdicke(c, Vmcheck_Rohdichte(c.material2, c.klasse2, c.t2, c.material)))
      return regel_7d ? (c.scherfugen == 1 ? 19 : 20) : (c.scherfugen == 1 ? 15 : 16);
  } else if (!Is_Vollholz_Material(c.material1)) {
    return -1;
  }
  if (Is_Vollholz_Material(c.material1) && nicht_vorgebohrt &&
      c.t1 < Spaltdicke(c, Vmcheck_Rohdichte(c.material1, c.klasse1, c.t1, c.material)))
    return regel_7d ? 18 : 14;
  return 0;
}

}  // namespace

int Check_Verbindung(Connection_Data c) {
  if (c.art == -2 || c.art == -1) return 0;
  const bool ec5 = Holz_EC5_Modus();
  if (c.fuk < 10 && (c.art == kVmKlammer || Is_Schraube(c.art) || Is_Sondernagel(c.art))) return 82;
  // Comes before the kind-specific rules, so in DIN mode a thin solid member 1 gives 21 even where
  // a connector or screw rule would fail as well.
  if (!ec5 && Is_Vollholz_Material(c.material1) && c.t1 < 24) return 21;
  if (Is_Blech_Material(c.material1) && Is_Blech_Material(c.material2)) return 12;

  int code = 0;
  if (Is_Zulassungsschraube(c.art)) {
    code = Zulassungsschraube(c);
  } else if (Is_Vollgewindeschraube(c.art)) {
    code = Vollgewindeschraube(c);
  } else if (Is_Duebel_Besonderer_Bauart(c.art)) {
    code = Vmcheck_Duebel(c);
  }
  // A code from the kind-specific rules is final; the 24 mm rule for member 2 further down can
  // replace only a splitting code.
  if (code != 0) return code;
  if (c.art == kVmNagel || c.art == kVmKlammer || Is_Sondernagel(c.art)) {
    if (Is_Sondernagel(c.art) && Holz_NA_Regeln_Aus()) return 89;
    code = Spaltgefahr(c);
    // Without solid timber the 24 mm rules below cannot apply either, so the test ends here.
    if (code < 0) return 0;
  }
  if (ec5) return code;
  // DIN 1052 asks at least 24 mm of solid timber; member 2 below that
  // outranks a splitting code.
  if (Is_Vollholz_Material(c.material1) && c.t1 < 24) return 21;
  if (Is_Vollholz_Material(c.material2) && c.t2 < 24) code = 24;
  return code;
}
