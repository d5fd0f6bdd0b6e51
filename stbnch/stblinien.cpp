// Default laws by grade index and the material values of a general
// cross-section's groups.
#include "stbnch/stblinien.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "material/stbcalc.h"
#include "stbnch/calc_21.h"
#include "tarvextr/section/xsolmek_bau.h"

namespace {

// Entries of the engines' group tables.
constexpr int kStbLinienTabelle = 135;

// Indexed directly by the grade, so the order of the names is part of the interface;
// kLinieBetonFrei is the first index without a name.
const char* const kStbLinienBeton[kLinieBetonFrei] = {
    "B15",    "B25",    "B35",    "B45",    "B55",    "C12/15", "C16/20",
    "C20/25", "C25/30", "C30/37", "C35/45", "C40/50", "C45/55", "C50/60",
    "C55/67", "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
const char* const kStbLinienStahl[5] = {"BSt 220/340", "BSt 420 S", "BSt 500 S", "BSt 500 SA",
                                        "BSt 500 SB"};

// The low 15 bits hold the type. The -1 for a missing law cannot equal a masked value, so callers
// may compare without a null test of the law.
int StbLinien_Typ(const Spannungsdehnungslinie* l) { return l ? static_cast<int>(l->typ & 0x7fff) : -1; }

// The function number sits in the top byte of typ and the lower 24 bits stay as they are, so the
// type read by StbLinien_Typ survives. A value of 5 gives 0x05 in front.
void StbLinien_Fkt(Spannungsdehnungslinie* l, int fkt) {
  l->typ = (l->typ & 0x00FFFFFFu) | (static_cast<uint32_t>(fkt & 0xFF) << 24);
}

// The caller gets a copy it may overwrite and has to delete; an unknown name gives null.
Spannungsdehnungslinie* StbLinien_Kopie(const char* name) {
  const Spannungsdehnungslinie* v = Find_Spannungsdehnungslinie(name);
  return v ? Copy_Spannungsdehnungslinie(v) : nullptr;
}

// Yield strain g/Es and the hardening slope of a bilinear steel (0 when the
// limit strain equals the yield strain).
double StbLinien_Steigung(double g, double Es, double fy, double ft, double epsu) {
  // With fy 500, ft 550, Es 200000 and epsu 25, g is 500000, the yield strain 2.5 and the slope
  // 1000 · 50 / 22.5 = 2222.2.
  const double nenner = epsu - g / Es;
  return nenner == 0.0 ? 0.0 : 1000.0 * (ft - fy) / nenner;
}

// Fills seven of the ten values; kEpsV and the two gradient values keep what the array held. Es
// must not be zero. The exponent is always set to 1, so a caller that wants its own must save it
// first.
void StbLinien_Stahlwerte(double w[10], double fy, double ft, double epsu, double Es) {
  const double g = 1000.0 * fy;
  w[kBetaD] = w[kBetaZ] = g;
  w[kEpsD] = -g / Es;
  w[kEpsZ] = g / Es;
  w[kEpsU] = epsu;
  w[kSteigung] = StbLinien_Steigung(g, Es, fy, ft, epsu);
  w[kExponent] = 1.0;
}

// Groups that are neither point nor line groups count as empty here, so the callers that ask skip
// them.
bool StbLinien_Hat_Elemente(const Querschnittsgruppe* g) {
  if (!g) return false;
  if (g->art == kPunktgruppe) return Count_Punktgruppe_Punkte(g) > 0;
  if (g->art == kLiniengruppe) return Count_Liniengruppe_Linien(g) > 0;
  return false;
}

// The first concrete group decides. The result is the group's own law, not a copy, so it must not
// be deleted by the caller.
Spannungsdehnungslinie* StbLinien_Betonlinie(const Querschnitt* q) {
  for (int i = 0; i < Count_Querschnittsgruppen(q); ++i) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    if (g && StbLinien_Typ(g->linie) == kLinieBeton) return g->linie;
  }
  return nullptr;
}

}  // namespace

Spannungsdehnungslinie* New_Beton_Spannungsdehnungslinie(int neue_norm, int grade, double fc,
                                                         double epsD, double epsu, double epsV,
                                                         double exponent, double w9, double w10,
                                                         int fkt) {
  Spannungsdehnungslinie* l = nullptr;
  if (grade >= kLinieBetonFrei || grade < 0) {
    // A free grade uses the B35 law only as a template: all ten values are replaced below, while
    // whatever else the copy carries stays.
    l = StbLinien_Kopie("B35");
    if (!l) return nullptr;
    double* w = l->werte;
    w[kBetaD] = 1000.0 * fc;
    w[kBetaZ] = 0.0;
    w[kEpsD] = epsD;
    w[kEpsZ] = 0.0;
    w[kEpsU] = epsu;
    w[kEpsV] = epsV;
    w[kExponent] = exponent;
    w[kSteigung] = 0.0;
    w[kGradient] = w9;
    w[kGradientWinkel] = w10;
  } else {
    l = StbLinien_Kopie(kStbLinienBeton[grade]);
    if (!l) return nullptr;
    // An old grade under the old code keeps the values of the named law. Otherwise just strength,
    // peak strain and ultimate strain are replaced; epsV, exponent, w9 and w10 have an effect for
    // free grades only.
    if (grade >= N_BETON_ALT || neue_norm != 0) {
      l->werte[kBetaD] = 1000.0 * fc;
      l->werte[kEpsD] = epsD;
      l->werte[kEpsU] = epsu;
    }
  }
  StbLinien_Fkt(l, fkt);
  return l;
}

Spannungsdehnungslinie* New_Betonstahl_Spannungsdehnungslinie(int neue_norm, int grade,
                                                              double fy, double ft, double epsu,
                                                              double epsV, double Es, int fkt) {
  const bool frei = grade == kLinieStahlFrei1 || grade == kLinieStahlFrei2 ||
                    grade >= kLinieStahlFrei || grade < 0;
  if (!frei && grade > kLinieStahlFrei2) return nullptr;  // 7 … 10 name no law
  Spannungsdehnungslinie* l = StbLinien_Kopie(frei ? "BSt 500 S" : kStbLinienStahl[grade]);
  if (!l) return nullptr;
  if (frei) {
    // StbLinien_Stahlwerte sets the exponent to 1, so the template's exponent is saved and put
    // back.
    const double exponent = l->werte[kExponent];
    StbLinien_Stahlwerte(l->werte, fy, ft, epsu, Es);
    l->werte[kExponent] = exponent;
    l->werte[kEpsV] = epsV;
  } else if (grade == 3 || grade == 4 || neue_norm != 0) {
    // Grades 0 to 2 under the old code keep the named law's values. For a named grade epsV is not
    // used, unlike for a free one.
    StbLinien_Stahlwerte(l->werte, fy, ft, epsu, Es);
  }
  StbLinien_Fkt(l, fkt);
  return l;
}

// Puts the design values of the record into the laws of the concrete and steel groups. The result
// is the number of groups in the section, not the number written.
int Set_Gruppen_Linienwerte_Bemessung(const Stbmat* m, Querschnitt* q, int fkt_beton,
                                      int fkt_stahl) {
  const int n = Count_Querschnittsgruppen(q);
  if (!m || !q) return n > 0 ? n : 0;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    if (!g || !g->linie) continue;
    const int typ = StbLinien_Typ(g->linie);
    double w[10], alt[10];
    // Starting from the group's present values keeps the slots that are not assigned below, such
    // as kSteigung of a concrete law.
    Copy_Gruppe_Linienwerte(w, g);
    if ((typ == 0 || typ == 1) && m->n_beton > 0) {
      const Stbmat_Beton& b = m->beton[0];
      w[kBetaD] = 1000.0 * b.fcd;
      w[kBetaZ] = 0.0;
      w[kEpsD] = b.eps_c2;
      w[kEpsZ] = 0.0;
      w[kEpsU] = b.eps_cu2;
      w[kEpsV] = 0.0;
      w[kExponent] = b.n_exponent;
      w[kGradient] = b.wert_j;
      w[kGradientWinkel] = b.wert_k;
      Get_Gruppe_Linienwerte(alt, g, w);
      StbLinien_Fkt(g->linie, fkt_beton);
    } else if (typ == kLinieStahl && m->n_bewehrung > 0) {
      // k counts the steel groups, not the positions in the section, and surplus groups share the
      // last entry: two entries and four steel groups give 0, 1, 1, 1.
      const Stbmat_Bewehrung& s = m->bewehrung[k < m->n_bewehrung ? k : m->n_bewehrung - 1];
      ++k;
      // Function 5 reads the value slots differently: kSteigung holds es itself and kExponent a
      // scaled record value instead of an exponent. The values and the function number set below
      // must therefore stay paired.
      if (fkt_stahl == 5) {
        w[kBetaD] = 1000.0 * s.fyd;
        w[kBetaZ] = 1000.0 * s.ftd;
        w[kEpsD] = 20.0;
        w[kEpsZ] = s.wert_40;
        w[kEpsU] = s.eps_su;
        w[kEpsV] = 0.0;
        w[kExponent] = 1000.0 * s.wert_20;
        w[kSteigung] = s.es;
      } else {
        // The other functions get a yield plateau: equal strength on both sides, slope 0, and
        // yield strains that follow from fyd and es.
        const double g0 = 1000.0 * s.fyd;
        w[kBetaD] = w[kBetaZ] = g0;
        w[kEpsD] = -g0 / s.es;
        w[kEpsZ] = g0 / s.es;
        w[kEpsU] = s.eps_su;
        w[kEpsV] = 0.0;
        w[kExponent] = 1.0;
        w[kSteigung] = 0.0;
      }
      Get_Gruppe_Linienwerte(alt, g, w);
      StbLinien_Fkt(g->linie, fkt_stahl);
    }
  }
  // The laws changed behind the section's back: evaluate them anew.
  Reset_Querschnitt_Status(q, kQsGrenzdehnungen | kQsLinien);
  return n;
}

namespace {

// The characteristic values of the record into the groups of the table.
void StbLinien_Charakteristisch(const Stbmat* m, Querschnittsgruppe* const* tabelle, int beton,
                                int erste_weitere, int n_weitere, int erster_stahl, int n_stahl, int letzte,
                                int hat_letzte, int erste_verdraengung, int fkt_beton, int fkt_stahl) {
  // An index outside the table, an empty entry or a group without a law becomes null, so callers
  // can pass unused positions and they are skipped.
  auto slot = [&](int i) -> Querschnittsgruppe* {
    return i >= 0 && i < kStbLinienTabelle && tabelle[i] && tabelle[i]->linie ? tabelle[i] : nullptr;
  };
  double w[10], alt[10];
  if (m->n_beton > 0) {
    const Stbmat_Beton& b = m->beton[0];
    auto schreiben = [&](Querschnittsgruppe* g) {
      if (!g) return;
      // The tension strength, tension strain and slope are not assigned, so they stay the group's
      // own values.
      Copy_Gruppe_Linienwerte(w, g);
      w[kBetaD] = 1000.0 * b.fcd;
      w[kEpsD] = b.eps_c2;
      w[kEpsU] = b.eps_cu2;
      w[kEpsV] = 0.0;
      w[kExponent] = b.n_exponent;
      w[kGradient] = b.wert_j;
      w[kGradientWinkel] = b.wert_k;
      Get_Gruppe_Linienwerte(alt, g, w);
      StbLinien_Fkt(g->linie, fkt_beton);
    };
    schreiben(slot(beton));
    for (int i = 0; i < n_weitere; ++i) schreiben(slot(erste_weitere + i));
    if (hat_letzte) schreiben(slot(letzte));
    // The displacement groups follow the concrete law, one for each steel group, and so take the
    // concrete values too.
    for (int k = 0; k < n_stahl; ++k) schreiben(slot(erste_verdraengung + k));
  }
  for (int k = 0; k < n_stahl && m->n_bewehrung > 0; ++k) {
    Querschnittsgruppe* g = slot(erster_stahl + k);
    if (!g) continue;
    const Stbmat_Bewehrung& s = m->bewehrung[std::min(k, m->n_bewehrung - 1)];
    Copy_Gruppe_Linienwerte(w, g);
    const double gy = 1000.0 * s.fyk;
    // A record without a modulus gives a yield strain of 0 instead of a division by zero.
    const double ey = s.es > 0.0 ? gy / s.es : 0.0;
    w[kBetaD] = w[kBetaZ] = gy;
    w[kEpsU] = s.eps_su;
    w[kEpsV] = 0.0;  // the record carries no initial strain of a steel entry
    w[kEpsD] = -ey;
    w[kEpsZ] = ey;
    w[kExponent] = 1.0;
    w[kSteigung] = s.eps_su - ey == 0.0 ? 0.0 : 1000.0 * (s.ftk - s.fyk) / (s.eps_su - ey);
    Get_Gruppe_Linienwerte(alt, g, w);
    StbLinien_Fkt(g->linie, fkt_stahl);
  }
}

}  // namespace

int Set_Gruppen_Linienwerte_Charakteristisch(Stbmat* m, Querschnittsgruppe* const* tabelle, int beton,
                                             int erste_weitere, int n_weitere, int erster_stahl, int n_stahl,
                                             int letzte, int hat_letzte, int erste_verdraengung,
                                             int fkt_beton, int fkt_stahl) {
  // The push comes last in the condition, so a missing argument leaves the record untouched. It
  // must also precede the writing, which reads the record's values after the change.
  // Reset_Gruppen_Linienwerte does the matching pop; here 1 means success.
  if (!m || !tabelle || !Push_Stbmat_Werte(m, 1.0, 1.0, 1)) return 0;
  StbLinien_Charakteristisch(m, tabelle, beton, erste_weitere, n_weitere, erster_stahl, n_stahl, letzte,
                             hat_letzte, erste_verdraengung, fkt_beton, fkt_stahl);
  return 1;
}

int Reset_Gruppen_Linienwerte(Stbmat* m, Querschnittsgruppe* const* tabelle, int beton, int erste_weitere,
                              int n_weitere, int erster_stahl, int n_stahl, int letzte, int hat_letzte,
                              int erste_verdraengung) {
  // The record is popped first, then its restored values are written with function 0. Pass the
  // same positions as to the set call, otherwise other groups are changed. The steel values again
  // come from fyk and ftk, not from the design strengths.
  if (!m || !tabelle || !Pop_Stbmat_Werte(m)) return 0;
  StbLinien_Charakteristisch(m, tabelle, beton, erste_weitere, n_weitere, erster_stahl, n_stahl, letzte,
                             hat_letzte, erste_verdraengung, 0, 0);
  return 1;
}

// Builds temporary laws from the record, copies their values into the groups at the given
// positions and deletes the laws again. 0 is success and 1 failure, the reverse of
// Set_Gruppen_Linienwerte_Charakteristisch.
int Set_Gruppen_Linien_Stbmat(Querschnittsgruppe** tabelle, Querschnitt* q, const Stbmat* m,
                              int beton, int erste_weitere, int n_weitere, int erster_stahl,
                              int n_stahl, int letzte, int hat_letzte, int* anzahl) {
  if (anzahl) *anzahl = 0;
  if (!q || !m || m->n_beton != 1 || !m->beton || m->n_bewehrung > 63) return 1;
  const Stbmat_Beton& b = m->beton[0];
  Spannungsdehnungslinie* lb = New_Beton_Spannungsdehnungslinie(
      m->neue_norm, b.guete, b.fcd, b.eps_c2, b.eps_cu2, 0.0, b.n_exponent, b.wert_j, b.wert_k, 0);
  if (!lb) return 1;
  std::vector<Spannungsdehnungslinie*> ls;
  // Groups are written only when every steel law could be made, so a failure leaves the section as
  // it was.
  bool ok = true;
  for (int i = 0; i < m->n_bewehrung && ok; ++i) {
    const Stbmat_Bewehrung& s = m->bewehrung[i];
    Spannungsdehnungslinie* l =
        New_Betonstahl_Spannungsdehnungslinie(m->neue_norm, s.art, s.fyk, s.ftk, s.eps_su, 0.0, s.es, 0);
    if (l) ls.push_back(l);
    else ok = false;
  }
  // The first eight values of the law into the group's law; the ninth and
  // tenth stay the group's.
  auto schreiben = [&](int index, const Spannungsdehnungslinie* l) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, index);
    // The table gets the group even when it is null or has no law; the count takes in only groups
    // whose values were written.
    if (tabelle) tabelle[index] = g;
    if (!g || !g->linie || !l) return false;
    double w[10], alt[10];
    Copy_Gruppe_Linienwerte(w, g);
    for (int j = 0; j < 8; ++j) w[j] = l->werte[j];
    Get_Gruppe_Linienwerte(alt, g, w);
    return true;
  };
  int n = 0;
  if (ok) {
    n += schreiben(beton, lb);
    for (int i = 0; i < n_weitere; ++i) n += schreiben(erste_weitere + i, lb);
    for (int k = 0; k < n_stahl; ++k)
      n += schreiben(erster_stahl + k, ls.empty() ? nullptr : ls[std::min<size_t>(k, ls.size() - 1)]);
    if (hat_letzte > 0) n += schreiben(letzte, lb);
    Reset_Querschnitt_Status(q, kQsGrenzdehnungen | kQsLinien);
  }
  // The groups received values, not pointers, so the temporary laws are deleted on success and on
  // failure alike.
  Delete_Spannungsdehnungslinie(lb);
  for (Spannungsdehnungslinie* l : ls) Delete_Spannungsdehnungslinie(l);
  if (!ok) return 1;
  if (anzahl) *anzahl = n;
  return 0;
}

// Gives each steel group with elements a counterpart on the concrete law with negative areas,
// which takes out the concrete the steel displaces. Returns the new number of groups, or 0 on
// failure; groups added before the failure stay in the section.
int Add_Verdraengungsgruppen(Querschnittsgruppe** tabelle, Querschnitt* q, int erste) {
  Spannungsdehnungslinie* beton = StbLinien_Betonlinie(q);
  if (!beton) return Count_Querschnittsgruppen(q) > 0 ? Count_Querschnittsgruppen(q) : 0;
  // The count is fixed before the loop, so the groups appended below are not visited. Numbering
  // goes on from it: with five groups the first new one is number 6.
  const int n = Count_Querschnittsgruppen(q);
  int nummer = n, k = 0;
  // Out of the integration until the design gives the group its steel
  // group's factor.
  const Auswertungsart aus = {0, 0, 0.0};
  for (int i = 0; i < n; ++i) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    if (!g || StbLinien_Typ(g->linie) != kLinieStahl || !StbLinien_Hat_Elemente(g)) continue;
    Querschnittsgruppe* neu = nullptr;
    if (g->art == kPunktgruppe) {
      neu = New_Punktgruppe(++nummer, beton);
      for (int j = 0; neu && j < Count_Punktgruppe_Punkte(g); ++j) {
        const Punktgruppe_Eintrag* e = Get_Punktgruppe_Punkt(g, j);
        // A point of 0.0005 enters as -0.0005 at the same node, so its share of the concrete
        // stress is subtracted.
        if (!Add_Punkt_to_Punktgruppe(neu, e->knoten, -e->flaeche)) {
          Delete_Querschnittsgruppe(neu);
          neu = nullptr;
        }
      }
    } else {
      neu = New_Liniengruppe(++nummer, beton);
      for (int j = 0; neu && j < Count_Liniengruppe_Linien(g); ++j) {
        const Liniengruppe_Eintrag* e = Get_Liniengruppe_Linie(g, j);
        if (!Add_Linie_to_Liniengruppe(neu, e->kante, -e->dicke)) {
          Delete_Querschnittsgruppe(neu);
          neu = nullptr;
        }
      }
    }
    if (!neu) return 0;
    Set_Gruppe_Auswertungsart(nullptr, neu, &aus);
    // Until this call succeeds the new group belongs to this function and must be deleted here;
    // afterwards it stays with the section.
    if (!Add_Querschnittsgruppe(q, neu)) {
      Delete_Querschnittsgruppe(neu);
      return 0;
    }
    // k advances only for groups that got a counterpart, so the table entries lie without gaps
    // even when empty steel groups were passed over.
    if (tabelle) tabelle[erste + k] = neu;
    ++k;
  }
  return Count_Querschnittsgruppen(q);
}

// Takes the displacement groups out again and deletes them. erste serves both as position in the
// section and as index in the table, so the two must agree.
void Remove_Verdraengungsgruppen(Querschnittsgruppe** tabelle, Querschnitt* q, int anzahl,
                                 int erste) {
  if (!q) return;
  // Collect first: removing shifts the positions of the later groups.
  Querschnittsgruppe* weg[256];
  // The buffer limits one call to 256 groups.
  int n = 0;
  for (int i = erste; i < erste + anzahl && n < 256; ++i) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    const int typ = g ? StbLinien_Typ(g->linie) : -1;
    // The test for a concrete type with elements protects steel groups that happen to lie in the
    // range.
    if ((typ == 0 || typ == 1) && StbLinien_Hat_Elemente(g)) weg[n++] = g;
  }
  for (int i = 0; i < n; ++i) {
    // Positions have shifted after earlier removals, so each group is looked up by its pointer. It
    // is detached before it is deleted, so that the section does not keep a dangling pointer.
    const int at = Find_Querschnittsgruppe(q, weg[i]);
    if (at < 0) continue;
    Remove_Querschnittsgruppe(q, at);
    Delete_Querschnittsgruppe(weg[i]);
  }
  if (tabelle)
    for (int i = erste; i < erste + anzahl; ++i) tabelle[i] = nullptr;
}

// Ties each steel law to the section's first concrete law with the factor -1. The steel law refers
// to that very law, so Unlink_Stahl_Linien should run before the concrete law goes away.
int Link_Stahl_Beton_Linien(Querschnitt* q) {
  Spannungsdehnungslinie* beton = StbLinien_Betonlinie(q);
  const int n = Count_Querschnittsgruppen(q);
  if (!beton) return n > 0 ? n : 0;
  for (int i = 0; i < n; ++i) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    if (g && StbLinien_Typ(g->linie) == kLinieStahl && StbLinien_Hat_Elemente(g))
      Set_Spannungsdehnungslinie_Bezug(g->linie, beton, -1.0);
  }
  return n;
}

// Clears the reference of all steel laws, including those of groups without elements, which
// Link_Stahl_Beton_Linien passes over.
int Unlink_Stahl_Linien(Querschnitt* q) {
  const int n = Count_Querschnittsgruppen(q);
  for (int i = 0; i < n; ++i) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    if (g && StbLinien_Typ(g->linie) == kLinieStahl)
      Set_Spannungsdehnungslinie_Bezug(g->linie, nullptr, 0.0);
  }
  return n > 0 ? n : 0;
}

// Finds the common factor for the given steel areas under the forces. Returns 0 when scaled, 5
// without forces, 6 when the calculation fails, 3 for a vanishing safety and 7 for one below
// 0.995; the areas change only with 0.
int Scale_Bewehrungsgruppen(double* areas, Querschnitt* q, const double forces[6],
                            Querschnitt_Zustand* result) {
  if (std::fabs(forces[0]) < 0.001 && std::fabs(forces[1]) < 0.001 &&
      std::fabs(forces[2]) < 0.001) {
    if (result) {
      result->winkel = 0.0;
      result->extreme[1] = result->extreme[2] = result->extreme[3] = 0.0;
    }
    return 5;
  }
  int k = 0;
  for (int i = 0; i < Count_Querschnittsgruppen(q); ++i) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, i);
    if (!g || StbLinien_Typ(g->linie) != kLinieStahl) continue;
    // The areas are taken in the order of the steel groups, so the array needs an entry for each
    // of them, also for those without elements.
    const double a = areas[k++];
    const int n = g->art == kPunktgruppe    ? Count_Punktgruppe_Punkte(g)
                  : g->art == kLiniengruppe ? Count_Liniengruppe_Linien(g)
                                            : 1;
    Auswertungsart aus = {0, 0, 0.0};
    // The group's area is shared evenly: 6 over four points gives each a factor of 1.5. This
    // presumes elements of equal unit size. A group below 0.0001 keeps the zero setting and drops
    // out.
    if (a >= 0.0001 && n > 0) aus = {1, 0, a / n};
    Set_Gruppe_Auswertungsart(nullptr, g, &aus);
  }
  Querschnitt_Zustand z{};
  // The checks below read the state, so a local one stands in when the caller wants none.
  Querschnitt_Zustand* r = result ? result : &z;
  if (!Calc_Querschnitt_Zustand(4, forces, r)) return 6;
  if (r->sicherheit < 1e-8) return 3;
  if (r->sicherheit < 0.995) return 7;
  // One factor for all groups keeps the ratio of the areas the caller chose.
  for (int i = 0; i < k; ++i) areas[i] *= r->faktor;
  return 0;
}

namespace {

// Below this a state's resultants and strains count as zero (2^-23).
constexpr double kStbLinienKlein = 1.1920928955078125e-07;

// Tests axial force and both moments; one value above the bound is enough to count as loaded.
bool StbLinien_Ohne_Kraefte(const Querschnitt_Zustand& z) {
  return std::fabs(z.kraefte[0]) < kStbLinienKlein && std::fabs(z.kraefte[1]) < kStbLinienKlein &&
         std::fabs(z.kraefte[2]) < kStbLinienKlein;
}

// The rectangle with its corner bars; null when a law or element cannot be
// made (the half-built section is gone then).
Querschnitt* StbLinien_Rechteck(const Calc21_Daten* d, const double* flaechen, int n_staebe) {
  double h = 0.0, b2 = 0.0;
  switch (d->form) {
    case kC21Rechteck:
    case kC21I:
      // Centimetres become metres, and the width is halved in the same step: bw 30 gives b2 =
      // 0.15. A form not listed keeps zero dimensions.
      h = d->h * 0.01, b2 = d->bw * 0.005;
      break;
    case kC21T:
      h = d->h * 0.01, b2 = std::min(d->bw, d->b_o) * 0.005;
      break;
    case kC21Polygon:
      h = d->schub_h * 0.01, b2 = d->schub_b * 0.005;
      break;
    default:
      break;
  }
  const Stbmat& m = d->mat;
  if (m.n_beton < 1 || !m.beton) return nullptr;
  Qs_Bau bau;
  bau.q = New_Querschnitt(1, 0);
  const Stbmat_Beton& c = m.beton[0];
  Spannungsdehnungslinie* beton = bau.Linie(New_Beton_Spannungsdehnungslinie(
      m.neue_norm, c.guete, c.fcd, c.eps_c2, c.eps_cu2, 0.0, c.n_exponent, c.wert_j, c.wert_k, 0));
  Querschnittsgruppe* flaeche = beton ? bau.Gruppe(New_Flaechengruppe(1, beton)) : nullptr;
  if (!flaeche) return nullptr;
  // The corners run round the outline, and the modulo below closes the last edge to the first
  // corner. Their order also fixes the order of the corner strains.
  Querschnittsknoten* k[4] = {bau.Knoten(b2, h), bau.Knoten(-b2, h), bau.Knoten(-b2, 0.0),
                              bau.Knoten(b2, 0.0)};
  for (int i = 0; i < 4; ++i) {
    Querschnittskante* e = bau.Kante(k[i], k[(i + 1) % 4]);
    if (!e) return nullptr;
    if (!Add_Kante_to_Flaechengruppe(flaeche, e)) {
      bau.Fehler();
      return nullptr;
    }
  }
  const double o = d->d_o * 0.01, u = d->d_u * 0.01, r = d->d_r * 0.01, l = d->d_l * 0.01;
  // z grows downwards, so the first two bars lie at the bottom. With 30 × 60 cm and all distances
  // 5 cm the bars are at (0.10, 0.55), (-0.10, 0.55), (-0.10, 0.05) and (0.10, 0.05).
  const double y[4] = {b2 - r, l - b2, l - b2, b2 - r};
  const double z[4] = {h - u, h - u, o, o};
  for (int i = 0; i < n_staebe; ++i) {
    if (m.n_bewehrung < 1 || !m.bewehrung) {
      bau.Fehler();
      return nullptr;
    }
    const Stbmat_Bewehrung& s = m.bewehrung[std::min(i, m.n_bewehrung - 1)];
    // Each bar has its own law and group. The concrete group is number 1, so the bars count from
    // 2; bars beyond the record's entries use the last one.
    Spannungsdehnungslinie* stahl = bau.Linie(
        New_Betonstahl_Spannungsdehnungslinie(m.neue_norm, s.art, s.fyk, s.ftk, s.eps_su, 0.0, s.es, 0));
    Querschnittsgruppe* g = stahl ? bau.Gruppe(New_Punktgruppe(i + 2, stahl)) : nullptr;
    Querschnittsknoten* kn = g ? bau.Knoten(y[i], z[i]) : nullptr;
    if (!kn) return nullptr;
    // The areas come in cm² and the section is in metres: 5 cm² becomes 0.0005.
    if (!Add_Punkt_to_Punktgruppe(g, kn, flaechen[i] * 0.0001)) {
      bau.Fehler();
      return nullptr;
    }
  }
  return bau.q;
}

}  // namespace

// Builds a temporary rectangle, selects it for the calculation, reads its strains and then selects
// the caller's section again. Returns 1 only when a loaded state was found; on failure the output
// arrays stay unwritten.
int Calc21_Rechteck_Dehnungen(double N, double My, double Mz, const double* stab_flaechen,
                              const Calc21_Daten* d, Querschnitt* vorher, int vorher_modus,
                              const char* vorher_name, int n_staebe, double* stab_dehnungen,
                              double* eck_dehnungen) {
  // Only the four corners have positions.
  const int n = std::clamp(n_staebe, 0, 4);
  Querschnitt* q = d && (stab_flaechen || n == 0) ? StbLinien_Rechteck(d, stab_flaechen, n) : nullptr;
  bool ok = false;
  Querschnitt_Zustand z{};
  if (q && Select_Querschnitt_Berechnung(" ", " ", nullptr, q, 1, 1)) {
    const double E[6] = {N, My, Mz, 0.0, 0.0, 0.0};
    Calc_Querschnitt_Zustand(2, E, &z);
    // Resultants that all vanish mean the first calculation gave no usable state. The second mode
    // is then tried, and its result counts only with a safety and resultants above the bound.
    ok = !StbLinien_Ohne_Kraefte(z);
    if (!ok) {
      ok = Calc_Querschnitt_Zustand(3, E, &z) && z.sicherheit >= kStbLinienKlein &&
           !StbLinien_Ohne_Kraefte(z);
    }
  }
  if (ok) {
    auto wert = [](double e) { return std::fabs(e) < kStbLinienKlein ? 0.0 : e; };
    if (eck_dehnungen)
      for (int i = 0; i < 4; ++i) eck_dehnungen[i] = wert(z.dehnungen[i]);
    // The four corners come first in the strains and the bars follow from index 4, in the order in
    // which the nodes were made.
    if (stab_dehnungen)
      for (int i = 0; i < n; ++i) stab_dehnungen[i] = wert(z.dehnungen[4 + i]);
  }
  // The strains are already copied out here. The calculation still has this section selected, so
  // the selection below has to follow on every path.
  Delete_Querschnitt(q);
  // The caller's section again; without one the deleted section must not
  // stay selected.
  if (!Select_Querschnitt_Berechnung("SOLMEK-Test", " ", vorher_name, vorher, vorher_modus, 0))
    Reset_Querschnitt_Berechnung();
  return ok ? 1 : 0;
}
