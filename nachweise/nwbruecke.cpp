/*
 * Finds four factors for a bridge verification number and an action category: the leading and the
 * accompanying ψ, then the upper and the lower γ. Get_Bruecken_Beiwerte copies the stored set into
 * a call context, adds the options, the load-case counts and α, and hands it to Bruecke_Dispatch,
 * which picks one rule function by verification number. The rules draw on the built-in tables, on
 * fixed numbers or on the national annex. The set and the design situation are shared state: they
 * have to be set before the query whose result they should affect.
 */
#include "nachweise/nwbruecke.h"

#include <array>

#include "nachweise/nwtab.h"
#include "nad/nadactive.h"
#include "nad/nadec0.h"
#include "nad/nadec2.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"

namespace {

using Bruecke_F = std::array<double, 4>;
// The order in each tuple is leading ψ, accompanying ψ, upper γ, lower γ. Four zeros mean that the
// category takes no part, and only they make the query return 0. {1, 1, 0, 0} also has no γ but is
// reported as a result.
constexpr Bruecke_F kNull = {0, 0, 0, 0};
constexpr Bruecke_F kEins = {1, 1, 1, 1};
// These values index the first dimension of the γ and ψ tables and match the stored brueckentyp,
// so their order is fixed.
constexpr int kStrasse = 0, kFuss = 1, kBahn = 2;

struct Bruecke_State {
  Brueckenbeiwerte set;
  // Only 1 (accidental) and 2 (seismic) are told apart later; -1 and any other value select the
  // persistent rules.
  int situation = -1;
};
Bruecke_State g_bruecke;
// Initialising this constant registers the reset, which puts the set and the situation back to
// their initial values.
const int kBrueckeRegistered = Register_State_Reset([] { g_bruecke = Bruecke_State{}; });

// The context of one call: a copy of the built-in set with α applied, the
// counts and the prestress factors in use.
struct Bruecke_Call {
  // A full copy, because α is written into its ψ table for this one query.
  Brueckenbeiwerte b;
  int typ = 0;
  // Numbers of load cases in categories 108 and 122. The first decides whether category 107 is
  // dropped, the second which α applies.
  int n_senkung = 0, n_gleise = 0;
  int kennung = 0;
  // The first and the fourth option of the verification, 0 when no options are given.
  int opt1 = 0, opt4 = 0;
  double r_sup_vor = 1, r_sup_nach = 1, r_inf_vor = 1, r_inf_nach = 1;
  double g(int i) const { return b.gamma[typ][i]; }          // persistent
  double gA(int i) const { return b.gamma[typ][12 + i]; }    // accidental
  // The table index is 0 for ψ0, 1 for ψ1, 2 for ψ2 and 3 for ψ1'. Rows run from 0 to 12;
  // categories 112 and 110/111 use rows 11 and 12.
  double psi(int table, int row) const { return b.psi[typ][table][row]; }
};

void Bruecke_Builtin_Prestress(Bruecke_Call& c) {
  c.r_sup_vor = c.b.r_sup_vor;
  c.r_sup_nach = c.b.r_sup_nach;
  c.r_inf_vor = c.b.r_inf_vor;
  c.r_inf_nach = c.b.r_inf_nach;
}

void Bruecke_EC2_Prestress(Bruecke_Call& c) {
  // The built-in values go in first, so they remain in force when there is no EC2 parameter set.
  Bruecke_Builtin_Prestress(c);
  if (const EC2_Params* p = Get_NAD_EC2()) {
    c.r_sup_vor = p->r_sup_pre;
    c.r_sup_nach = p->r_sup_post;
    c.r_inf_vor = p->r_inf_pre;
    c.r_inf_nach = p->r_inf_post;
  }
}

// --- Rules of the built-in set ---------------------------------------------------

// 0 persistent, 1 accidental, 2 seismic.
Bruecke_F Bruecke_T_Ultimate(const Bruecke_Call& c, int k, int mode) {
  // Accidental and seismic share one set of γ. Category 101 on a road bridge gets {1, 1, 1.35,
  // 1.0} in mode 0 and {1, 1, 1.0, 1.0} in modes 1 and 2.
  auto g = [&](int i) { return mode == 0 ? c.g(i) : c.gA(i); };
  // The ψ pair for a variable action is 1 and ψ0 persistent, ψ1 and ψ2 accidental, ψ2 twice
  // seismic. Category 113 on a road bridge reads row 1: {1, 0.4, 1.5, 0}, then {0.4, 0.2, 1.0, 0},
  // then {0.2, 0.2, 1.0, 0}.
  auto lb = [&](int row, double sup, double inf) -> Bruecke_F {
    if (mode == 0) return {1, c.psi(0, row), sup, inf};
    if (mode == 1) return {c.psi(1, row), c.psi(2, row), sup, inf};
    return {c.psi(2, row), c.psi(2, row), sup, inf};
  };
  switch (k) {
    case 101: case 102: case 103: return {1, 1, g(0), g(1)};
    case 104: return {1, 1, g(2), g(3)};
    case 105: case 106: case 126: case 127: return {1, 1, g(4), g(4)};
    // Once there are load cases of category 108, category 107 is left out so that the two are not
    // applied together. Without them it falls through and is treated like 108.
    case 107: if (c.n_senkung > 0) return kNull; [[fallthrough]];
    case 108: return {1, 1, c.b.f_setzung * g(5), 0};
    case 109: case 121: case 122: return kNull;
    case 110: case 111: {
      const double sup = c.b.f_temperatur * g(8), inf = c.b.f_temperatur * g(9);
      // In the persistent mode the accompanying ψ comes from its own value per bridge type; only
      // the other two modes use row 12 of the tables.
      if (mode == 0) return {1, c.b.psi_temp[c.typ], sup, inf};
      return lb(12, sup, inf);
    }
    case 112: return lb(11, g(10), g(11));
    case 113: case 115: case 116: case 117: return c.typ == kStrasse ? lb(1, g(6), g(7)) : kNull;
    case 114:
      // A road bridge takes half of γ here, 0.5 * 1.5 = 0.75 in the persistent mode, with the ψ of
      // row 1. The other types use the full γ with row 0 or row 5.
      if (c.typ == kStrasse) return lb(1, 0.5 * g(6), 0.5 * g(7));
      return lb(c.typ == kFuss ? 0 : 5, g(6), g(7));
    case 118: return c.typ == kStrasse ? lb(0, g(6), g(7)) : kNull;
    case 119:
      // Both ψ are 0 but γ is not, so the query still returns 1 for this category. Full ψ comes
      // only with the seismic mode, and for category 120 only with the accidental mode.
      if (mode == 0) return {0, 0, g(6), g(7)};
      return mode == 1 ? Bruecke_F{0, 0, g(10), g(10)} : Bruecke_F{1, 1, g(10), g(10)};
    case 120: return mode == 1 ? Bruecke_F{1, 1, g(10), g(10)} : Bruecke_F{0, 0, g(10), g(10)};
    case 123: case 124: case 125: return c.typ == kBahn ? lb(k - 123, g(6), g(7)) : kNull;
    default: return mode == 2 ? Bruecke_F{1, 1, 1.5, 1.0} : Bruecke_F{0, 0, 1.5, 1.0};
  }
}

// Leading actions count in full and accompanying ones with ψ0. Prestress is read straight from the
// built-in set here, not from the call's factors that the EC2 parameters may replace.
Bruecke_F Bruecke_T_Rare(const Bruecke_Call& c, int k) {
  switch (k) {
    case 105: case 126: return {1, 1, c.b.r_sup_vor, c.b.r_inf_vor};
    case 106: return {1, 1, c.b.r_sup_nach, c.b.r_inf_nach};
    case 107: return {1, 1, 1, 0};
    case 108: case 120: case 121: case 122: return kNull;
    case 109: case 119: return {1, 1, 0, 0};
    case 110: case 111: return {1, c.b.psi_temp_selten[c.typ], 1, 0};
    case 112: return {1, c.psi(0, 11), 1, 0};
    case 113: case 115: case 116: case 117: return c.typ == kStrasse ? Bruecke_F{1, c.psi(0, 1), 1, 0} : kNull;
    case 114:
      if (c.typ == kStrasse) return {1, c.psi(0, 1), 0.5, 0};
      return {1, c.psi(0, c.typ == kFuss ? 0 : 5), 1, 0};
    case 118: return c.typ == kStrasse ? Bruecke_F{1, c.psi(0, 0), 1, 0} : kNull;
    case 123: case 124: case 125: return c.typ == kBahn ? Bruecke_F{1, c.psi(0, k - 123), 1, 0} : kNull;
    default: return kEins;
  }
}

// (L, B) = (ψ1, ψ2) frequent or (ψ2, ψ2) quasi-permanent; r 1: prestress 1.0.
Bruecke_F Bruecke_T_Service(const Bruecke_Call& c, int k, bool quasi, int r, bool variant) {
  // Row 1 on a road bridge gives {0.4, 0.2, 1, 0} frequent and {0.2, 0.2, 1, 0} quasi-permanent.
  auto lb = [&](int row, double sup, double inf) -> Bruecke_F {
    return {c.psi(quasi ? 2 : 1, row), c.psi(2, row), sup, inf};
  };
  const double sv = r ? 1 : c.r_sup_vor, iv = r ? 1 : c.r_inf_vor;
  const double sn = r ? 1 : c.r_sup_nach, in = r ? 1 : c.r_inf_nach;
  switch (k) {
    // The variant removes categories 102 and 103 and the traffic categories 113 to 118 and 123 to
    // 125, and fixes category 106 at 1.1 and 0.95 whatever r says.
    case 102: case 103: return variant ? kNull : kEins;
    case 105: case 126: return {1, 1, sv, iv};
    case 106: return variant ? Bruecke_F{1, 1, 1.1, 0.95} : Bruecke_F{1, 1, sn, in};
    case 107: return {1, 1, 1, 0};
    case 108: case 109: case 120: case 121: case 122: return kNull;
    case 110: case 111: return lb(12, 1, 0);
    case 112: return lb(11, 1, 0);
    case 113: case 115: case 116: case 117: return !variant && c.typ == kStrasse ? lb(1, 1, 0) : kNull;
    case 114:
      if (variant) return kNull;
      if (c.typ == kStrasse) return lb(1, 0.5, 0);
      return lb(c.typ == kFuss ? 0 : 5, 1, 0);
    case 118: return !variant && c.typ == kStrasse ? lb(0, 1, 0) : kNull;
    case 119: return quasi ? kNull : Bruecke_F{1, 1, 0, 0};
    case 123: case 124: case 125: return !variant && c.typ == kBahn ? lb(k - 123, 1, 0) : kNull;
    default: return kEins;  // 101, 104, 127, outside 102..126
  }
}

// Works only for road and rail bridges and only for the categories listed; the rest take no part.
// Categories 105 and 106 get the same value for both γ, while 126 has a true pair.
Bruecke_F Bruecke_T1(const Bruecke_Call& c, int k) {
  if (c.typ == kFuss) return kNull;
  switch (k) {
    case 101: case 102: case 103: case 104: case 107: case 127: return kEins;
    case 105: return {1, 1, 1.05, 1.05};
    case 106: return {1, 1, 1.10, 1.10};
    case 126: return {1, 1, 1.05, 0.95};
    case 110: case 111: return {c.psi(1, 12), c.psi(1, 12), 1, 1};
    case 121: {
      double f = 1.0;
      // Verification 63 keeps 1.0 whatever its options. For 343 and 543 the fourth option decides:
      // 2 gives {1, 1, 1.75, 0}, 1 gives 1.4, anything else 1.0.
      if (c.kennung != 63) f = c.opt4 == 1 ? 1.4 : c.opt4 == 2 ? 1.75 : 1.0;
      return {1, 1, f, 0};
    }
    case 123: return {1, 1, 1, 0};
    default: return kNull;
  }
}

Bruecke_F Bruecke_T2(const Bruecke_Call& c, int k) {
  if (c.typ == kFuss) return kNull;
  // Categories 101 to 104 and 127 leave here with factor 1, as do unknown numbers. Numbers inside
  // the range without a case of their own end in the default and take no part.
  if (k < 105 || k > 126) return kEins;
  switch (k) {
    case 105: return {1, 1, 1.05, 1.05};
    case 106: return {1, 1, 1.10, 1.10};
    case 126: return {1, 1, 1.05, 0.95};
    case 107: return kEins;
    case 110: case 111: return {c.psi(1, 12), c.psi(1, 12), 1, 1};
    case 112: return {c.psi(1, 11), c.psi(2, 11), 1, 0};
    case 113: case 115: case 116: case 117: return c.typ == kStrasse ? Bruecke_F{c.psi(1, 1), c.psi(2, 1), 1, 0} : kNull;
    case 114: return c.typ == kStrasse ? Bruecke_F{c.psi(1, 1), c.psi(2, 1), 0.5, 0} : kNull;
    case 118: return c.typ == kStrasse ? Bruecke_F{c.psi(1, 0), c.psi(2, 0), 1, 0} : kNull;
    case 123: case 124: case 125:
      return c.typ == kBahn ? Bruecke_F{c.psi(1, k - 123), c.psi(2, k - 123), 1, 0} : kNull;
    default: return kNull;
  }
}

// Pairs ψ1' as leading with ψ1 as accompanying value, so category 112 on a road bridge gives {0.6,
// 0.5, 1, 0}. The entries with γ 0 keep their ψ and are therefore still reported when ψ is not 0.
Bruecke_F Bruecke_T3(const Bruecke_Call& c, int k) {
  switch (k) {
    case 101: case 104: case 127: case 105: case 106: case 126: return kEins;
    case 107: return {1, 1, 1, 0};
    case 119: return {1, 1, 0, 0};
    case 110: case 111: return {c.psi(3, 12), c.psi(1, 12), 0, 0};
    case 112: return {c.psi(3, 11), c.psi(1, 11), 1, 0};
    case 113: case 114: case 115: case 116: case 117: return {c.psi(3, 1), c.psi(1, 1), 0, 0};
    case 118: return {c.psi(3, 0), c.psi(1, 0), 0, 0};
    default: return kNull;
  }
}

Bruecke_F Bruecke_T4(const Bruecke_Call& c, int k) {
  // Category 101 lies inside the range and has no case below, so it ends as zero here, unlike in
  // Bruecke_T2 where it counts with 1.
  if (k == 127 || k < 101 || k > 126) return kEins;
  switch (k) {
    case 102: case 103: case 104: case 105: case 126: return kEins;
    case 106: return {1, 1, 0, 0};
    case 107: return {1, 1, 1, 0};
    case 110: case 111: return {c.psi(2, 12), c.psi(2, 12), 1, 0};
    case 112: return {c.psi(2, 11), c.psi(2, 11), 1, 0};
    case 113: case 115: case 116: case 117: return c.typ == kStrasse ? Bruecke_F{c.psi(2, 1), c.psi(2, 1), 1, 0} : kNull;
    case 114:
      if (c.typ == kStrasse) return {c.psi(2, 1), c.psi(2, 1), 0.5, 0};
      return {c.psi(2, c.typ == kFuss ? 0 : 5), c.psi(2, c.typ == kFuss ? 0 : 5), 1, 0};
    case 118: return c.typ == kStrasse ? Bruecke_F{c.psi(2, 0), c.psi(2, 0), 1, 0} : kNull;
    case 123: case 124: case 125: return c.typ == kBahn ? Bruecke_F{c.psi(2, k - 123), c.psi(2, k - 123), 1, 0} : kNull;
    default: return kNull;  // 101, 108, 109, 119 to 122
  }
}

// --- Fixed rules -------------------------------------------------------------------------

bool Bruecke_In(int k, std::initializer_list<int> list) {
  for (int v : list)
    if (v == k) return true;
  return false;
}

// The parameter selects one of nine fixed tables. Within a table the first match decides, so the
// order of the tests matters. Categories 115 to 118 generally need a road bridge, 122 to 125 a
// rail bridge, and 113 is dropped for footbridges. Only table 2 takes multipliers from the stored
// set.
Bruecke_F Bruecke_F_Rule(const Bruecke_Call& c, int k, int which) {
  const bool road = c.typ == kStrasse, rail = c.typ == kBahn, foot = c.typ == kFuss;
  switch (which) {
    case 1:
      if (Bruecke_In(k, {101, 102, 103, 104, 107, 127})) return kEins;
      if (Bruecke_In(k, {105, 106, 126})) return {1, 1, 0.9, 0.9};
      if (k == 108) return {1, 1, 0.4, 0};
      if (Bruecke_In(k, {109, 119})) return {1, 1, 0, 0};
      if (Bruecke_In(k, {112, 114, 120})) return {1, 1, 1, 0};
      if (k == 113) return foot ? kNull : Bruecke_F{1, 1, 1, 0};
      if (Bruecke_In(k, {115, 116, 117, 118})) return road ? Bruecke_F{1, 1, 1, 0} : kNull;
      if (Bruecke_In(k, {122, 123, 124, 125})) return rail ? Bruecke_F{1, 1, 1, 0} : kNull;
      return kNull;
    case 2:
      if (Bruecke_In(k, {101, 102, 103, 104})) return {1, 1, 1.75, 1};
      if (Bruecke_In(k, {105, 106, 126, 127})) return kEins;
      // The same rule as in the ultimate tables: category 107 gives way as soon as load cases of
      // category 108 exist.
      if (k == 107) return c.n_senkung > 0 ? kNull : Bruecke_F{1, 1, c.b.f_setzung, 0};
      if (k == 108) return {1, 1, c.b.f_setzung, 0};
      if (k == 109) return {1, 1, 0, 0};
      if (Bruecke_In(k, {110, 111})) return {1, 1, c.b.f_temperatur, 0};
      if (k == 119) return {1, 1, 1, 0};
      if (Bruecke_In(k, {112, 114, 120})) return {1, 1, 1.75, 0};
      if (k == 113) return foot ? kNull : Bruecke_F{1, 1, 1.75, 0};
      if (Bruecke_In(k, {115, 116, 117, 118})) return road ? Bruecke_F{1, 1, 1.75, 0} : kNull;
      if (Bruecke_In(k, {122, 123, 124, 125})) return rail ? Bruecke_F{1, 1, 1.75, 0} : kNull;
      return kNull;
    case 3:
      // Has to stand before the lists: category 113 is also in the next one and would otherwise
      // give footbridges {1, 1, 0, 0}, a reported result, where none is wanted.
      if (foot && Bruecke_In(k, {113, 115, 116, 117, 118})) return kNull;
      if (Bruecke_In(k, {101, 102, 103, 104, 108, 109, 112, 113, 114})) return {1, 1, 0, 0};
      if (Bruecke_In(k, {105, 106, 126, 127})) return kEins;
      if (k == 107) return {1, 1, 1, 0};
      return kNull;
    case 4:
      if (Bruecke_In(k, {101, 102, 103, 104, 105, 106, 126, 127})) return kEins;
      if (Bruecke_In(k, {107, 114})) return {1, 1, 1, 0};
      if (k == 113) return foot ? kNull : Bruecke_F{1, 1, 1, 0};
      if (Bruecke_In(k, {108, 109, 112, 120})) return {1, 1, 0, 0};
      if (Bruecke_In(k, {115, 116, 117, 118})) return road ? Bruecke_F{1, 1, 1, 0} : kNull;
      if (Bruecke_In(k, {122, 123, 124, 125})) return rail ? Bruecke_F{1, 1, 1, 0} : kNull;
      return kNull;
    case 5:
    case 6:
      if (foot && Bruecke_In(k, {113, 115, 116, 117, 118})) return kNull;
      if (which == 5) {
        if (Bruecke_In(k, {101, 105, 106, 126, 127})) return kEins;
        if (Bruecke_In(k, {102, 103, 104, 110, 111, 112, 113, 114, 117, 118, 119, 120})) return {1, 1, 0, 0};
        return kNull;
      }
      if (Bruecke_In(k, {101, 102, 103, 105, 106, 126, 127})) return kEins;
      if (Bruecke_In(k, {104, 110, 111, 112, 113, 114, 120})) return {1, 1, 0, 0};
      // Here the accompanying ψ alone is 1, with both γ 0; that is enough for the query to report
      // a result.
      if (k == 119) return {0, 1, 0, 0};
      return kNull;
    case 7:
      if (Bruecke_In(k, {101, 102, 103, 105, 106, 126, 127})) return kEins;
      if (Bruecke_In(k, {104, 112})) return {1, 1, 0, 0};
      // The accompanying ψ of 0 lets this action count only while it leads. The same holds for 108
      // and the road and rail categories of this table, in contrast to 113 and 114.
      if (k == 107) return {1, 0, 1, 0};
      if (k == 108) return {1, 0, 0.4, 0};
      if (k == 120) return {1, 1, 1, 0};
      if (k == 114) return {1, 1, 0.5, 0};
      if (k == 113) return foot ? kNull : Bruecke_F{1, 1, 0.5, 0};
      if (Bruecke_In(k, {115, 116, 117, 118})) return road ? Bruecke_F{1, 0, 0.5, 0} : kNull;
      if (Bruecke_In(k, {122, 123, 124, 125})) return rail ? Bruecke_F{1, 0, 0.5, 0} : kNull;
      return kNull;
    case 8:
      if (Bruecke_In(k, {101, 102, 103, 104, 105, 106, 126, 127})) return kEins;
      if (Bruecke_In(k, {107, 111, 112, 114, 120})) return {1, 1, 1, 0};
      if (k == 113) return foot ? kNull : Bruecke_F{1, 1, 1, 0};
      if (k == 108) return {1, 1, 0.4, 0};
      if (k == 110) return {1, 1, 0, 0};
      if (Bruecke_In(k, {115, 116, 117, 118})) return road ? Bruecke_F{1, 1, 1, 0} : kNull;
      if (Bruecke_In(k, {122, 123, 124, 125})) return rail ? Bruecke_F{1, 1, 1, 0} : kNull;
      return kNull;
    default:  // 9
      if (Bruecke_In(k, {101, 102, 103, 104, 105, 106, 126, 127})) return kEins;
      if (Bruecke_In(k, {107, 110, 111, 112, 114})) return {1, 1, 1, 0};
      if (k == 113) return foot ? kNull : Bruecke_F{1, 1, 1, 0};
      if (Bruecke_In(k, {108, 109, 120})) return {1, 1, 0, 0};
      if (Bruecke_In(k, {115, 116, 117, 118})) return road ? Bruecke_F{1, 1, 1, 0} : kNull;
      if (Bruecke_In(k, {122, 123, 124, 125})) return rail ? Bruecke_F{1, 1, 1, 0} : kNull;
      return kNull;
  }
}

// --- Rules of the national annex ----------------------------------------------------------

// Annex rows by bridge type: -1 where the row does not exist.
int Bruecke_Temp_Row(int typ) { return typ == kStrasse ? 11 : typ == kFuss ? 4 : 28; }
// Row numbers of the annex tables, which differ from those of the built-in ones: category 112 is
// always row 11 there, but 8, 3 or 26 here.
int Bruecke_Wind_Row(int typ) { return typ == kStrasse ? 8 : typ == kFuss ? 3 : 26; }
int Bruecke_Foot_Row(int typ) { return typ == kStrasse ? 2 : typ == kFuss ? 0 : 6; }

// A view of the annex for one call. It holds two plain pointers and owns nothing, so it must not
// outlive the call context it was made from.
struct Bruecke_Annex {
  const EC0_Params* ec0;
  const Bruecke_Call* c;
  // ψ (0, 1, 2) of a row of the current bridge type's table; ψ1 of the
  // railway rows that carry α stands for α of the loaded tracks.
  double Psi(int row, int j, bool road_table = false) const {
    // The switch forces the road table whatever the bridge type; Bruecke_E_Quasi needs it for
    // category 113.
    const int typ = road_table ? kStrasse : c->typ;
    if (row < 0) return 0;
    if (typ == kStrasse) return ec0->road_psi[row][j];
    if (typ == kFuss) return ec0->foot_psi[row][j];
    const double v = ec0->rail_psi[row][j];
    // A negative entry in the ψ1 column is a marker and not a factor, so it must be replaced
    // before it gets into a result. The other columns are passed on as they stand.
    return j == 1 && v < 0 ? Alpha() : v;
  }
  double Alpha() const {
    const int n = c->n_gleise;
    // One track takes the first value, two the second, and any other count the third. That
    // includes 0, whereas the built-in table keeps its own ψ1 when no track is present.
    return ec0->alpha[n == 1 ? 0 : n == 2 ? 1 : 2];
  }
  double Sup(int s, int kind) const { return ec0->bridge_gamma[s][kind][kSup]; }
  double Inf(int s, int kind) const { return ec0->bridge_gamma[s][kind][kInf]; }
  // The γ kind for category 114 depends on the bridge type; the ψ row is chosen separately by
  // Bruecke_Foot_Row.
  int Foot_Kind() const { return c->typ == kBahn ? 10 : 7; }
};

Bruecke_F Bruecke_E_Ultimate(const Bruecke_Call& c, int k, int mode) {
  const Bruecke_Annex a{Get_NAD_EC0(), &c};
  const int s = mode == 0 ? kEc0Persistent : mode == 1 ? kEc0Accidental : kEc0Seismic;
  // The same pairing of ψ as in Bruecke_T_Ultimate, but row and γ kind are passed separately
  // because the annex keeps them in tables of their own.
  auto lb = [&](int row, int kind) -> Bruecke_F {
    const double l = mode == 0 ? 1 : mode == 1 ? a.Psi(row, 1) : a.Psi(row, 2);
    const double b = mode == 0 ? a.Psi(row, 0) : a.Psi(row, 2);
    return {l, b, a.Sup(s, kind), a.Inf(s, kind)};
  };
  auto gx = [&](int kind) -> Bruecke_F { return {1, 1, a.Sup(s, kind), a.Inf(s, kind)}; };
  switch (k) {
    case 101: case 102: case 103: return gx(0);
    case 104: return gx(10);
    case 105: case 106: case 126: case 127: return gx(1);
    case 107: if (c.n_senkung > 0) return kNull; [[fallthrough]];
    // The multiplier comes from the stored set, not from the annex, and here it scales the lower γ
    // as well; the built-in rule has a fixed 0 there.
    case 108: return {1, 1, c.b.f_setzung * a.Sup(s, 4), c.b.f_setzung * a.Inf(s, 4)};
    case 109: case 121: case 122: return kNull;
    case 110: case 111: {
      Bruecke_F f = lb(Bruecke_Temp_Row(c.typ), 12);
      // Only the two γ are scaled. The ψ pair from the annex row stays as it is.
      f[2] *= c.b.f_temperatur;
      f[3] *= c.b.f_temperatur;
      return f;
    }
    case 112: return lb(Bruecke_Wind_Row(c.typ), 10);
    case 113: case 115: case 116: case 117: return c.typ == kStrasse ? lb(1, 6) : kNull;
    case 114: return lb(Bruecke_Foot_Row(c.typ), a.Foot_Kind());
    case 118: return c.typ == kStrasse ? lb(0, 6) : kNull;
    case 119: return mode == 0 ? Bruecke_F{0, 0, a.Sup(s, 14), a.Inf(s, 14)} : Bruecke_F{1, 1, a.Sup(s, 14), a.Inf(s, 14)};
    case 120: return mode == 1 ? Bruecke_F{1, 1, a.Sup(s, 13), a.Inf(s, 13)} : Bruecke_F{0, 0, a.Sup(s, 13), a.Inf(s, 13)};
    case 123: case 124: case 125: return c.typ == kBahn ? lb(k - 123, 8) : kNull;
    default: return {0, 0, 1.5, 1.0};
  }
}

Bruecke_F Bruecke_E_Rare(const Bruecke_Call& c, int k, int r) {
  const Bruecke_Annex a{Get_NAD_EC0(), &c};
  const int s = kEc0Serviceability;
  // The optional multipliers scale upper and lower γ separately. An upper γ of 1.0 with a
  // prestress factor of 1.1 becomes 1.1, and without arguments the annex value passes unchanged.
  auto gs = [&](int kind, double fs = 1, double fi = 1) -> Bruecke_F {
    return {1, 1, fs * a.Sup(s, kind), fi * a.Inf(s, kind)};
  };
  auto row = [&](int rw, int kind) -> Bruecke_F { return {1, a.Psi(rw, 0), a.Sup(s, kind), a.Inf(s, kind)}; };
  switch (k) {
    case 101: case 102: case 103: return gs(0);
    case 104: return gs(10);
    // A nonzero r leaves out the spread of the prestress, so only the annex γ remains. The callers
    // use it for verification 561.
    case 105: case 126: return r ? gs(1) : gs(1, c.r_sup_vor, c.r_inf_vor);
    case 106: return r ? gs(1) : gs(1, c.r_sup_nach, c.r_inf_nach);
    case 107: return gs(4);
    case 108: case 109: case 119: case 120: case 121: case 122: return kNull;
    case 110: case 111: return row(Bruecke_Temp_Row(c.typ), 12);
    case 112: return row(Bruecke_Wind_Row(c.typ), 10);
    case 113: case 115: case 116: case 117: return c.typ == kStrasse ? row(1, 6) : kNull;
    case 114: return row(Bruecke_Foot_Row(c.typ), a.Foot_Kind());
    case 118: return c.typ == kStrasse ? row(0, 6) : kNull;
    case 123: case 124: case 125: return c.typ == kBahn ? row(k - 123, 8) : kNull;
    case 127: return gs(1);
    default: return kEins;
  }
}

Bruecke_F Bruecke_E_Frequent(const Bruecke_Call& c, int k, bool variant) {
  const Bruecke_Annex a{Get_NAD_EC0(), &c};
  const int s = kEc0Serviceability;
  auto gs = [&](int kind, double fs = 1, double fi = 1) -> Bruecke_F {
    return {1, 1, fs * a.Sup(s, kind), fi * a.Inf(s, kind)};
  };
  auto row = [&](int rw, int kind) -> Bruecke_F { return {a.Psi(rw, 1), a.Psi(rw, 2), a.Sup(s, kind), a.Inf(s, kind)}; };
  switch (k) {
    case 101: case 102: case 103: return variant ? kNull : gs(0);
    case 104: return gs(10);
    case 105: case 126: return gs(1, c.r_sup_vor, c.r_inf_vor);
    // Fixed numbers replace both the annex γ and the prestress factors in the variant. They are
    // narrower than the 1.1 and 0.95 of the built-in service rule.
    case 106: return variant ? Bruecke_F{1, 1, 1.05, 0.95} : gs(1, c.r_sup_nach, c.r_inf_nach);
    case 107: return gs(4);
    case 108: case 109: case 119: case 120: case 121: case 122: return kNull;
    case 110: case 111: return row(Bruecke_Temp_Row(c.typ), 12);
    case 112: return row(Bruecke_Wind_Row(c.typ), 10);
    case 113: case 115: case 116: case 117: return !variant && c.typ == kStrasse ? row(1, 6) : kNull;
    case 114: return variant ? kNull : row(Bruecke_Foot_Row(c.typ), a.Foot_Kind());
    case 118: return !variant && c.typ == kStrasse ? row(0, 6) : kNull;
    case 123: case 124: case 125:
      if (variant || c.typ != kBahn) return kNull;
      // The leading value is α for these three categories, whether or not the annex row carries
      // the marker. Only the accompanying ψ2 is read from the row.
      return {a.Alpha(), a.Psi(k - 123, 2), a.Sup(s, 8), a.Inf(s, 8)};
    case 127: return gs(1);
    default: return kEins;
  }
}

Bruecke_F Bruecke_E_Quasi(const Bruecke_Call& c, int k, int r, int variant) {
  const Bruecke_Annex a{Get_NAD_EC0(), &c};
  const int s = kEc0Serviceability;
  auto gs = [&](int kind, double fs = 1, double fi = 1) -> Bruecke_F {
    return {1, 1, fs * a.Sup(s, kind), fi * a.Inf(s, kind)};
  };
  auto row = [&](int rw, int kind, bool road_table = false) -> Bruecke_F {
    return {a.Psi(rw, 2, road_table), a.Psi(rw, 2, road_table), a.Sup(s, kind), a.Inf(s, kind)};
  };
  // Works in two passes: the first switch sets the plain quasi-permanent factors, the second lets
  // the variant drop the category or replace its ψ. Variant 0 passes through the second switch
  // unchanged.
  Bruecke_F f = kEins;
  switch (k) {
    case 101: case 102: case 103: f = gs(0); break;
    case 104: f = gs(10); break;
    case 105: case 126: f = r ? gs(1) : gs(1, c.r_sup_vor, c.r_inf_vor); break;
    case 106: f = r ? gs(1) : gs(1, c.r_sup_nach, c.r_inf_nach); break;
    case 107: f = gs(4); break;
    // Left at once, since no variant changes these categories.
    case 108: case 109: case 119: case 120: case 121: case 122: return kNull;
    case 110: case 111: f = row(Bruecke_Temp_Row(c.typ), 12); break;
    case 112: f = row(Bruecke_Wind_Row(c.typ), 10); break;
    // Takes ψ from the road table for each bridge type, so the category is not dropped here for
    // footbridges or rail bridges.
    case 113: f = row(1, 6, true); break;
    case 115: case 116: case 117: f = c.typ == kStrasse ? row(1, 6) : kNull; break;
    case 114: f = row(Bruecke_Foot_Row(c.typ), a.Foot_Kind()); break;
    case 118: f = c.typ == kStrasse ? row(0, 6) : kNull; break;
    case 123: case 124: case 125: f = c.typ == kBahn ? row(k - 123, 8) : kNull; break;
    case 127: f = gs(1); break;
    default: return kEins;
  }
  // Replaces both ψ and leaves γ from the first pass. Category 113 in variant 2 thus ends as 0.3,
  // 0.3 and the annex γ.
  auto psi = [&](double v) { f[0] = f[1] = v; };
  switch (k) {
    case 101: case 102: case 103:
      // Variant 1 removes categories 101 to 103 and the traffic actions. Variant 2 removes
      // temperature, and category 107 except on rail bridges. Variant 3 only changes traffic
      // categories, and not 113 to 116 on rail bridges.
      if (variant == 1) return kNull;
      break;
    case 107:
      if (variant == 2 && c.typ != kBahn) return kNull;
      break;
    case 110: case 111:
      if (variant == 2) return kNull;
      break;
    case 113: case 115: case 116: case 114:
      if (variant == 1) return kNull;
      if (variant == 2) psi(0.3);
      if (variant == 3 && c.typ != kBahn) psi(0.5);
      break;
    case 117: case 118:
      if (variant == 1) return kNull;
      if (variant == 2) psi(0.3);
      if (variant == 3) {
        if (c.typ == kBahn) return kNull;
        psi(0.5);
        if (c.typ == kFuss) f[2] = f[3] = 0;
      }
      break;
    case 123: case 124: case 125:
      if (variant == 1) return kNull;
      if (variant == 2) psi(0.2);
      break;
    default:
      break;
  }
  return f;
}

Bruecke_F Bruecke_E_Nonfrequent(const Bruecke_Call& c, int k, int r, bool variant) {
  // Although it is used together with the EC2 prestress, this rule takes its ψ from the built-in
  // tables: ψ1' leading, ψ1 accompanying. Category 112 on a road bridge gives {0.6, 0.5, 1, 0}.
  auto p = [&](int row, double sup, double inf) -> Bruecke_F { return {c.psi(3, row), c.psi(1, row), sup, inf}; };
  switch (k) {
    case 102: case 103: return variant ? kNull : kEins;
    case 105: case 126: return r ? kEins : Bruecke_F{1, 1, c.r_sup_vor, c.r_inf_vor};
    case 106:
      // Tested before r, so the variant's fixed pair wins even when prestress is otherwise set to
      // 1.
      if (variant) return {1, 1, 1.1, 0.95};
      return r ? kEins : Bruecke_F{1, 1, c.r_sup_nach, c.r_inf_nach};
    case 107: return {1, 1, 1, 0};
    case 108: case 109: case 120: case 121: case 122: return kNull;
    case 110: case 111: return p(12, 1, 0);
    case 112: return p(11, 1, 0);
    case 113: case 115: case 116: case 117: return !variant && c.typ == kStrasse ? p(1, 1, 0) : kNull;
    case 114:
      if (variant) return kNull;
      if (c.typ == kStrasse) return p(1, 0.5, 0);
      return p(c.typ == kFuss ? 0 : 5, 1, 0);
    case 118: return !variant && c.typ == kStrasse ? p(0, 1, 0) : kNull;
    case 119: return {1, 1, 0, 0};
    case 123: case 124: case 125: return !variant && c.typ == kBahn ? p(k - 123, 1, 0) : kNull;
    default: return kEins;  // 101, 104, 127, outside 102..126
  }
}

Bruecke_F Bruecke_E3(const Bruecke_Call& c, int k) {
  if (c.typ == kFuss) return kNull;
  const EC0_Params* ec0 = Get_NAD_EC0();
  switch (k) {
    case 101: case 102: case 103: case 104: case 107: case 127: return kEins;
    // Uses the built-in prestress values even though the ψ below comes from the annex. Categories
    // 105 and 106 take the upper value for both γ; only 126 gets upper and lower.
    case 105: return {1, 1, c.b.r_sup_vor, c.b.r_sup_vor};
    case 106: return {1, 1, c.b.r_sup_nach, c.b.r_sup_nach};
    case 126: return {1, 1, c.b.r_sup_vor, c.b.r_inf_vor};
    case 110: case 111: {
      // Footbridges have already left, so two tables are enough. The rows are those of
      // Bruecke_Temp_Row, read directly and therefore without the replacement by α.
      const double v = c.typ == kStrasse ? ec0->road_psi[11][1] : ec0->rail_psi[28][1];
      return {v, v, 1, 1};
    }
    case 121: case 123: return {1, 1, 1, 0};
    default: return kNull;
  }
}

Bruecke_F Bruecke_E4(const Bruecke_Call& c, int k) {
  const Bruecke_Annex a{Get_NAD_EC0(), &c};
  const EC2_Params* ec2 = Get_NAD_EC2();
  // The reduced traffic factors 0.3, 0.7 and 0.15 apply when there are no EC2 parameters or their
  // variant is 0; otherwise 1.0, 1.0 and 0.5. In both sets the third is half of the first and
  // serves category 114 on road bridges.
  const bool full = ec2 && ec2->variant != 0;
  const double f = full ? 1.0 : 0.3, g = full ? 1.0 : 0.7, h = full ? 0.5 : 0.15;
  if (k < 105 || k > 126) return kEins;
  switch (k) {
    case 105: return {1, 1, c.r_sup_vor, c.r_sup_vor};
    case 106: return {1, 1, c.r_sup_nach, c.r_sup_nach};
    case 126: return {1, 1, c.r_sup_vor, c.r_inf_vor};
    case 107: return kEins;
    case 110: case 111: {
      const double v = a.Psi(Bruecke_Temp_Row(c.typ), 1);
      return {v, v, 1, 1};
    }
    case 112: return {a.Psi(Bruecke_Wind_Row(c.typ), 1), a.Psi(Bruecke_Wind_Row(c.typ), 2), 1, 0};
    case 113: case 115: case 116: case 117: return c.typ == kStrasse ? Bruecke_F{a.Psi(1, 1), a.Psi(1, 2), f, 0} : kNull;
    case 114: {
      const int row = Bruecke_Foot_Row(c.typ);
      return {a.Psi(row, 1), a.Psi(row, 2), c.typ == kStrasse ? h : f, 0};
    }
    case 118: return c.typ == kStrasse ? Bruecke_F{a.Psi(0, 1), a.Psi(0, 2), g, 0} : kNull;
    case 123: case 124: case 125:
      return c.typ == kBahn ? Bruecke_F{a.Psi(k - 123, 1), a.Psi(k - 123, 2), 1, 0} : kNull;
    default: return kNull;
  }
}

Bruecke_F Bruecke_E5(const Bruecke_Call& c, int k) {
  const Bruecke_Annex a{Get_NAD_EC0(), &c};
  const int s = kEc0Serviceability;
  if (k == 127 || k < 101 || k > 126) return kEins;
  auto gs = [&](int kind) -> Bruecke_F { return {1, 1, a.Sup(s, kind), a.Inf(s, kind)}; };
  // Both places take ψ2, so it makes no difference which action leads.
  auto row = [&](int rw, int kind) -> Bruecke_F { return {a.Psi(rw, 2), a.Psi(rw, 2), a.Sup(s, kind), a.Inf(s, kind)}; };
  switch (k) {
    case 102: case 103: return gs(0);
    case 104: return gs(10);
    // The upper γ is used on both sides, so a favourable effect is not reduced.
    case 105: return {1, 1, a.Sup(s, 1), a.Sup(s, 1)};
    case 106: return {1, 1, 0, 0};
    case 126: return gs(1);
    case 107: return gs(4);
    case 110: case 111: return row(Bruecke_Temp_Row(c.typ), 12);
    case 112: return row(Bruecke_Wind_Row(c.typ), 10);
    case 113: case 115: case 116: case 117: return c.typ == kStrasse ? row(1, 6) : kNull;
    case 118: return c.typ == kStrasse ? row(0, 6) : kNull;
    case 114: return row(Bruecke_Foot_Row(c.typ), a.Foot_Kind());
    case 123: case 124: case 125: return c.typ == kBahn ? row(k - 123, 8) : kNull;
    default: return kNull;  // 101, 108, 109, 119 to 122
  }
}

int Bruecke_Count_Kategorie(int kategorie) {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  int n = 0;
  // Load cases without a folder are passed over; the category is a property of the folder, not of
  // the load case. The tables must therefore be filled before a query.
  for (int i = 0; i < t.n_lastfaelle; ++i)
    if (t.lastfaelle[i].ordner && t.lastfaelle[i].ordner->art == kategorie) ++n;
  return n;
}

// The context is changeable because some branches first load the EC2 prestress into it. That has
// to happen before the rule is called, as the rule reads the factors from the context.
Bruecke_F Bruecke_Dispatch(Bruecke_Call& c, int k) {
  const int situation = g_bruecke.situation;
  switch (c.kennung) {
    case 1: case 2: case 3: case 311: return Bruecke_F_Rule(c, k, 1);
    // Verifications 61 and 91 are the only ones that follow the stored situation. The numbers 331
    // to 333 and 531 to 533 name their mode themselves and ignore it.
    case 61: return Bruecke_T_Ultimate(c, k, situation == 1 ? 1 : situation == 2 ? 2 : 0);
    // No EC2 prestress is loaded for this family, so it works with the built-in values that the
    // query put into the context.
    case 62: case 353: return Bruecke_T_Service(c, k, false, 0, false);
    case 63: case 343: case 543: return Bruecke_T1(c, k);
    case 64: case 341: case 361: case 363: case 541: Bruecke_EC2_Prestress(c); return Bruecke_E_Nonfrequent(c, k, 1, false);
    case 91: Bruecke_EC2_Prestress(c); return Bruecke_E_Ultimate(c, k, situation == 1 ? 1 : situation == 2 ? 2 : 0);
    case 92: case 551: Bruecke_EC2_Prestress(c); return Bruecke_E_Frequent(c, k, false);
    case 93: return Bruecke_E3(c, k);
    case 94: case 550: Bruecke_EC2_Prestress(c); return Bruecke_E_Rare(c, k, 0);
    case 301: case 317: return Bruecke_F_Rule(c, k, 2);
    case 312: return Bruecke_F_Rule(c, k, 3);
    case 316: return Bruecke_F_Rule(c, k, 4);
    case 321: return Bruecke_F_Rule(c, k, 5);
    case 322: return Bruecke_F_Rule(c, k, 6);
    case 323: return Bruecke_F_Rule(c, k, 7);
    case 324: return Bruecke_F_Rule(c, k, 8);
    case 331: case 336: return Bruecke_T_Ultimate(c, k, 0);
    case 332: case 337: return Bruecke_T_Ultimate(c, k, 1);
    case 333: case 338: return Bruecke_T_Ultimate(c, k, 2);
    case 342: return Bruecke_T2(c, k);
    case 350: case 351: return Bruecke_T_Rare(c, k);
    case 352: Bruecke_EC2_Prestress(c); return Bruecke_E_Nonfrequent(c, k, 0, false);
    case 355: return Bruecke_T_Service(c, k, true, 0, false);
    case 360: return Bruecke_T3(c, k);
    case 362: return Bruecke_T_Service(c, k, true, 1, false);
    case 364: return Bruecke_T4(c, k);
    case 371: Bruecke_EC2_Prestress(c); return Bruecke_E_Nonfrequent(c, k, 0, c.opt1 == 2);
    case 372: return Bruecke_T_Service(c, k, false, 0, c.opt1 == 2);
    case 373: return Bruecke_T_Service(c, k, true, 0, c.opt1 == 2);
    case 380: return Bruecke_T_Service(c, k, false, 1, false);
    case 531: case 536: Bruecke_EC2_Prestress(c); return Bruecke_E_Ultimate(c, k, 0);
    case 532: case 537: Bruecke_EC2_Prestress(c); return Bruecke_E_Ultimate(c, k, 1);
    case 533: case 538: Bruecke_EC2_Prestress(c); return Bruecke_E_Ultimate(c, k, 2);
    case 542: Bruecke_EC2_Prestress(c); return Bruecke_E4(c, k);
    case 561: Bruecke_EC2_Prestress(c); return Bruecke_E_Rare(c, k, 1);
    case 562: Bruecke_EC2_Prestress(c); return Bruecke_E_Quasi(c, k, 1, 0);
    case 564: Bruecke_EC2_Prestress(c); return Bruecke_E5(c, k);
    case 571:
      Bruecke_EC2_Prestress(c);
      // The first option selects the combination, with option 4 depending on the bridge type. Any
      // other value gives zeros, so the query returns 0.
      switch (c.opt1) {
        case 1: return Bruecke_E_Quasi(c, k, 0, 2);
        case 2: return Bruecke_E_Quasi(c, k, 0, 1);
        case 3: return Bruecke_E_Rare(c, k, 0);
        case 4: return c.typ == kBahn ? Bruecke_E_Quasi(c, k, 0, 2) : Bruecke_E_Rare(c, k, 0);
        default: return kNull;
      }
    case 572:
      Bruecke_EC2_Prestress(c);
      // The same option numbers mean different combinations by bridge type: option 1 is
      // quasi-permanent for road and footbridges but frequent for rail bridges.
      if (c.typ != kBahn) {
        switch (c.opt1) {
          case 1: return Bruecke_E_Quasi(c, k, 0, 0);
          case 2: case 5: return Bruecke_E_Quasi(c, k, 0, 3);
          case 3: return Bruecke_E_Quasi(c, k, 0, 1);
          case 4: return Bruecke_E_Rare(c, k, 0);
          default: return kNull;
        }
      }
      switch (c.opt1) {
        case 1: case 2: return Bruecke_E_Frequent(c, k, false);
        case 3: return Bruecke_E_Frequent(c, k, true);
        case 4: return Bruecke_E_Rare(c, k, 0);
        case 5: return Bruecke_E_Quasi(c, k, 0, 2);
        default: return kNull;
      }
    case 999: return Bruecke_F_Rule(c, k, 9);
    // An unknown verification number still yields a result: full upper effect and no favourable
    // one.
    default: return {1, 1, 1, 0};
  }
}

// The built-in values: persistent and accidental partial factors per type,
// ψ0, ψ1, ψ2, ψ1' per type and row.
constexpr double kBrueckeGammaP[3][12] = {{1.35, 1.0, 1.5, 1.0, 1.0, 1.0, 1.5, 0, 1.35, 0, 1.5, 0},
                                          {1.35, 1.0, 1.5, 1.0, 1.0, 1.0, 1.5, 0, 1.35, 0, 1.5, 0},
                                          {1.35, 1.0, 1.5, 1.0, 1.0, 1.5, 1.45, 0, 1.5, 0, 0, 0}};
// One row serves the three bridge types. The 0 at index 5 takes the effect out of category 108 in
// the accidental and seismic modes: {1, 1, 0, 0}.
constexpr double kBrueckeGammaA[12] = {1.0, 1.0, 0, 0, 1.0, 0, 1.0, 0, 1.0, 0, 1.0, 0};
// Indexed by type, row and then ψ0, ψ1, ψ2, ψ1'. Row 11 of the road bridge reads ψ0 0.3, ψ1 0.5,
// ψ2 0 and ψ1' 0.6.
constexpr double kBrueckePsi[3][13][4] = {
    {{0.75, 0.75, 0.2, 0.8}, {0.4, 0.4, 0.2, 0.8}, {0, 0.75, 0, 0.8}, {0, 0, 0, 0}, {0, 0, 0, 0.8}, {0, 0, 0, 0},
     {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0.3, 0.5, 0, 0.6}, {0.8, 0.6, 0.5, 0.8}},
    {{0.4, 0.4, 0.2, 0.8}, {0, 0, 0, 0}, {0, 0, 0, 1.0}, {0, 0, 0, 0}, {0, 0, 0, 0.8}, {0, 0, 0, 0},
     {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0.5, 0, 0.6}, {0, 0.6, 0.5, 0.8}},
    {{0.8, 0.8, 0, 1.0}, {0.8, 0.8, 0, 1.0}, {0, 0.8, 0, 1.0}, {1.0, 0, 0, 0}, {1.0, 0.8, 0, 1.0},
     {0.8, 0.5, 0, 0.8}, {0.8, 0.8, 0, 1.0}, {0.8, 0.5, 0, 1.0}, {0.8, 0.8, 0, 1.0}, {0.8, 0.7, 0, 1.0},
     {0.8, 0.6, 0, 1.0}, {0.6, 0.5, 0, 0.6}, {0.8, 0.6, 0.5, 0.8}}};

}  // namespace

Brueckenbeiwerte::Brueckenbeiwerte() {
  for (int t = 0; t < 3; ++t) {
    for (int i = 0; i < 12; ++i) {
      gamma[t][i] = kBrueckeGammaP[t][i];
      // The accidental factors follow the twelve persistent ones, which is the offset that gA
      // relies on.
      gamma[t][12 + i] = kBrueckeGammaA[i];
    }
    // The last two indices change places: the constants are listed row by row, while the set is
    // addressed by table first. A new ψ column or row has to be added on both sides.
    for (int table = 0; table < 4; ++table)
      for (int row = 0; row < 13; ++row) psi[t][table][row] = kBrueckePsi[t][row][table];
  }
}

const Brueckenbeiwerte& Get_Brueckenbeiwerte() {
  (void)kBrueckeRegistered;
  // Returns a reference to the live set, so a later Set_Brueckenbeiwerte or a state reset shows
  // through it. Callers who need a fixed state have to copy it.
  return g_bruecke.set;
}

void Set_Brueckenbeiwerte(const Brueckenbeiwerte& set) { g_bruecke.set = set; }

void Set_Bruecken_Situation(int situation) {
  const int app = CurOb_Application_Number();
  // For other application numbers the call has no effect and the previous situation stays in
  // force.
  if (app == 114 || app == 115) g_bruecke.situation = situation;
}

int Get_Bruecken_Beiwerte(int kennung, int kategorie, const int* optionen, double* psi_leit, double* psi_begl,
                          double* gamma_sup, double* gamma_inf) {
  // The output pointers may be null, each on its own. Options may be null too, but otherwise must
  // hold at least four values, since the fourth is read.
  Bruecke_Call c;
  // α goes into this call's copy: the shared set stays as it was given.
  c.b = g_bruecke.set;
  // A type outside 0 to 2 is treated as a road bridge, which keeps the table indices in range.
  c.typ = c.b.brueckentyp >= 0 && c.b.brueckentyp <= 2 ? c.b.brueckentyp : 0;
  c.kennung = kennung;
  c.opt1 = optionen ? optionen[0] : 0;
  c.opt4 = optionen ? optionen[3] : 0;
  c.n_senkung = Bruecke_Count_Kategorie(108);
  c.n_gleise = Bruecke_Count_Kategorie(122);
  if (c.typ == kBahn && c.n_gleise > 0) {
    // Counts above three use the third value: one track reads alpha[0], two alpha[1], five
    // alpha[2]. With no track the table's ψ1 of 0.8 remains.
    const double a = c.b.alpha[(c.n_gleise < 3 ? c.n_gleise : 3) - 1];
    c.b.psi[kBahn][1][0] = a;
    c.b.psi[kBahn][1][6] = a;
  }
  // Fills the prestress factors before the dispatch, as the branches that do not load EC2 values
  // rely on them.
  Bruecke_Builtin_Prestress(c);
  const Bruecke_F f = Bruecke_Dispatch(c, kategorie);
  if (psi_leit) *psi_leit = f[0];
  if (psi_begl) *psi_begl = f[1];
  if (gamma_sup) *gamma_sup = f[2];
  if (gamma_inf) *gamma_inf = f[3];
  // One nonzero factor is enough for 1, even if both γ are 0, as with {1, 1, 0, 0}. The outputs
  // are written in either case.
  return f[0] != 0 || f[1] != 0 || f[2] != 0 || f[3] != 0 ? 1 : 0;
}
