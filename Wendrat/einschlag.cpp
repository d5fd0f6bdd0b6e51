/*
 * Works out how deep a nail or screw gets into two or three timber members, how many shear planes
 * that gives, and which message codes result. Pruefe_Einschlagtiefe treats one fastener and
 * appends its codes to two lists shared by the whole module. The two routines for nailing from
 * both sides put each nail through Seite first, then compare the penetrations inside the middle
 * member; they write no codes. Codes pile up from call to call until Holz_Listen_Leeren or the
 * registered state reset empties the lists.
 */
#include "Wendrat/einschlag.h"

#include <cmath>

#include "Wendrat/holzmodus.h"
#include "platform/vukstate.h"

namespace {

struct Holz_Listen_State {
  Holz_Meldungsliste meldungen;
  Holz_Meldungsliste fehler;
  void Reset() { *this = Holz_Listen_State{}; }
} g_listen;

const int kEinschlagRegistered = Register_State_Reset([] { g_listen.Reset(); });

constexpr double kGradInBogen = 3.14159265358979323846 / 180;

// Minimum penetration of a fastener of diameter d.
double Mindesteindringtiefe(double d) { return Holz_NA_Regeln_Aus() ? d : 4 * d; }

// Shear planes m that a nail driven through a side member of thickness t
// reaches in the middle member t2, and its effective penetration e.
void Seite(double l, double t, double t2, double w, int* m, double* e) {
  // The full length counts here, with no angle applied. Once the point leaves t2, e is only the
  // part beyond it: l 101, t 24, t2 60 give p 77 and r 17, so with w 16 m is 2 and e 17. If the
  // nail does not get through t, e stays at l and m at 0.
  const double p = l - t;
  *m = p >= w ? 1 : 0;
  *e = l;
  if (p > 0) {
    const double r = p - t2;
    *m = (p >= w ? 1 : 0) + (r >= w ? 1 : 0);
    *e = r > 0 ? r : p;
  }
}

}  // namespace

Holz_Meldungsliste& Holz_Meldungen() { return g_listen.meldungen; }
Holz_Meldungsliste& Holz_Fehler() { return g_listen.fehler; }

void Holz_Melde(Holz_Meldungsliste& liste, int code) {
  (void)kEinschlagRegistered;
  // The struct is open to callers, so the count is checked at both ends before it serves as an
  // index.
  if (liste.anzahl >= 0 && liste.anzahl < kHolzListenPlatz) liste.codes[liste.anzahl++] = code;
}

// Only the counts go back to 0; old codes stay in the arrays beyond the count and must not be
// read.
void Holz_Listen_Leeren() {
  g_listen.meldungen.anzahl = 0;
  g_listen.fehler.anzahl = 0;
}

int Pruefe_Einschlagtiefe(int n, double d, double l, double eps, double t1, double t2,
                          double* eindring, int* schnitt) {
  Holz_Meldungsliste& meldungen = Holz_Meldungen();
  const double w = Mindesteindringtiefe(d);
  // Depth across the members: 100 mm at 30 degrees reach 50 mm.
  const double g = l * std::sin(eps * kGradInBogen);
  int klasse = 0;
  int s = n;
  double e = 0;
  // Note 8 where the penetration x lies between w and 4 d.
  auto kurz = [&](double x) {
    // With w = 4 d this range is empty, so the note can only arise when w is d: for d 4, a
    // penetration of 10 lies between 4 and 16.
    if (x >= w && x < 4 * d) Holz_Melde(meldungen, 8);
  };
  if (t1 >= g) {
    Holz_Melde(Holz_Fehler(), 84);
    s = 0;
    e = g;
  } else if (const double p = g - t1; p <= t2) {
    // With t1 24, t2 40 and g 60, p is 36 and r 4, less than g, which gives note 86. With t1 40,
    // t2 100 and g 50, r is 90 and note 85 follows.
    const double r = t2 - p;
    if (r < g) {
      klasse = n == 1 ? 1 : 2;
      Holz_Melde(meldungen, 86);
      if (p < 4 * d) Holz_Melde(meldungen, 8);
    } else {
      klasse = r > 0 ? 2 : 1;
      Holz_Melde(meldungen, 85);
      kurz(p);
    }
    s = p < w ? 0 : 1;
    e = p;
  } else {
    const double q = p - t2;
    if (n == 1) {
      klasse = 4;
      e = t2;
      if (t2 < w) s = 0;
      kurz(t2);
    } else if (n == 2 && q <= t1) {
      // The third member is taken to be as thick as member 1, hence the comparison of q with t1. A
      // q below w loses only the second shear plane.
      klasse = 3;
      Holz_Melde(meldungen, 87);
      if (q < 4 * d) Holz_Melde(meldungen, 8);
      s = q < w ? 1 : 2;
      e = q;
    } else if (n == 2) {
      klasse = 4;
      Holz_Melde(Holz_Fehler(), 88);
      e = t1;
      s = t1 < w ? 1 : 2;
      kurz(t1);
    } else {
      s = 0;
      e = q;
    }
  }
  if (Holz_EC5_Modus() && e < 8 * d) Holz_Melde(meldungen, 137);
  if (eindring) *eindring = e;
  if (schnitt) *schnitt = s;
  return klasse;
}

bool Pruefe_Beidseitige_Nagelung(double t1, double t2, double t3, int ueberlappend, double l,
                                 double d) {
  const double w = Mindesteindringtiefe(d);
  int m1, m3;
  double e1, e3;
  Seite(l, t1, t2, w, &m1, &e1);
  Seite(l, t3, t2, w, &m3, &e3);
  if (l <= t3) return false;
  if (m3 == 2 && m1 == 1) return false;
  if (m1 == 2 && (m3 == 1 || m3 == 2)) return false;
  if (m1 != 1 || m3 != 1) return false;
  // Overlapping nails share the middle member, so their penetrations together must stay below t2 +
  // 1: for t2 60, 16 + 16 passes and 52 + 52 does not.
  if (ueberlappend) return e1 + e3 < t2 + 1;
  return t2 + 1 - e1 > w && w < t2 + 1 - e3;
}

bool Pruefe_Beidseitige_Nagelung_Winkel(double t1, double t2, double t3, int ueberlappend,
                                        double l_a, double d_a, double eps_a, double* e_a, int* m_a,
                                        int* c_a, double l_b, double d_b, double eps_b, double* e_b,
                                        int* m_b, int* c_b) {
  const double w_a = Mindesteindringtiefe(d_a), w_b = Mindesteindringtiefe(d_b);
  int ma, mb;
  double ea, eb;
  Seite(l_a, t1, t2, w_a, &ma, &ea);
  Seite(l_b, t3, t2, w_b, &mb, &eb);
  int ca = t1 < l_a * std::sin(eps_a * kGradInBogen) ? 1 : 0;
  int cb = 0;
  bool ergebnis = false;
  const double g_b = l_b * std::sin(eps_b * kGradInBogen);
  // The order of the branches matters: nail B falling short is settled first, then the cases with
  // two shear planes, so the later ones deal with at most one plane per nail.
  bool klassen_nach_lage = true;  // the position rule below may set 4
  if (g_b <= t3) {
    cb = 0;
  } else if (l_b > t3 && ma == 1 && mb == 2) {
    cb = 4;
    klassen_nach_lage = false;
  } else if (ma == 2 && (mb == 1 || mb == 2)) {
    cb = mb == 1 ? 1 : 4;
    ca = 4;
  } else if (ueberlappend && ma == 1) {
    if (mb == 1) {
      ergebnis = ea + eb < t2 + 1;
      ca = cb = ergebnis ? 2 : 4;
    } else {
      cb = 1;
    }
    klassen_nach_lage = false;
  } else if (ma == 1 && mb == 1) {
    if (t2 + 1 - ea <= w_a) {
      ca = cb = 4;
    } else {
      ergebnis = w_b < t2 + 1 - eb;
      ca = cb = ergebnis ? 2 : 4;
    }
  } else {
    cb = 1;
  }
  // For t1 = t3 = 24, penetrations of 26 on both sides give 27 > 24, and both nails get class 4.
  if (klassen_nach_lage && ma == 2) {
    if (t3 < ea + 1) ca = 4;
    if (t1 < eb + 1) cb = 4;
  }
  if (m_a) *m_a = ma;
  if (e_a) *e_a = ea;
  if (c_a) *c_a = ca;
  if (c_b) *c_b = cb;
  if (m_b) *m_b = mb;
  if (e_b) *e_b = eb;
  return ergebnis;
}
