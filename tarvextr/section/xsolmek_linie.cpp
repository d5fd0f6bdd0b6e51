// Stress-strain laws: the predefined laws, creation and copying, the bilinear
// steel law and the evaluation into segment tables.
#include <cmath>
#include <cstring>

#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_internal.h"

using solmek_internal::Linien_Typ;

namespace {

// Turns the ten values of a stress-strain law into a table of strain segments from which stresses
// are read. Calc_Spannungsdehnungslinie picks a family from the top byte of typ, collects segments
// in an Abschnitte object, joins equal neighbours and stores the result in the law. Segments run
// from compression to tension and store only their upper end d1, so a segment begins where the one
// before it ends and the order must be kept. Changed values leave the old table in place until the
// next evaluation; for a whole section the flag kQsLinien records that the tables were computed.
constexpr double kXsolmekLinieBig = kSolmekUnbegrenzt;

struct Vordefiniert {
  const char* name;
  int nummer;
  uint32_t typ;
  double betaD, betaZ, epsD, epsZ, epsu, exponent;
};

// The order matters, since B35 picks the third row by position. Concrete rows carry a betaZ
// although epsZ is 0: the tension piece is then skipped and no tensile stress results, but betaZ
// still counts in the extension slope and the merge tolerance.
constexpr Vordefiniert kTabelle[] = {
    {"B15", -15, 0x8001, 10500, 10500, -2, 0, -3.5, 2},
    {"B25", -25, 0x8001, 17500, 17500, -2, 0, -3.5, 2},
    {"B35", -35, 0x8001, 23000, 23000, -2, 0, -3.5, 2},
    {"B45", -45, 0x8001, 27000, 27000, -2, 0, -3.5, 2},
    {"B55", -55, 0x8001, 30000, 30000, -2, 0, -3.5, 2},
    {"BSt 220/340", -220, 0x8002, 220000, 220000, -1.048, 1.048, 5, 1},
    {"BSt 420 S", -420, 0x8002, 420000, 420000, -2, 2, 5, 1},
    {"BSt 500 S", -500, 0x8002, 500000, 500000, -2.381, 2.381, 5, 1},
    {"C12/15", -1215, 0x8001, 10500, 10500, -2, 0, -3.5, 2},
    {"C16/20", -1620, 0x8001, 10500, 10500, -2, 0, -3.5, 2},
    {"C20/25", -2025, 0x8001, 17500, 17500, -2, 0, -3.5, 2},
    {"C25/30", -2530, 0x8001, 17500, 17500, -2, 0, -3.5, 2},
    {"C30/37", -3037, 0x8001, 17500, 17500, -2, 0, -3.5, 2},
    {"C35/45", -3545, 0x8001, 23000, 23000, -2, 0, -3.5, 2},
    {"C40/50", -4050, 0x8001, 23000, 23000, -2, 0, -3.5, 2},
    {"C45/55", -4555, 0x8001, 23000, 23000, -2, 0, -3.5, 2},
    {"C50/60", -5060, 0x8001, 27000, 27000, -2, 0, -3.5, 2},
    {"C55/67", -5567, 0x8001, 27000, 27000, -2.03, 0, -3.1, 2},
    {"C60/75", -6075, 0x8001, 30000, 30000, -2.06, 0, -2.7, 1.9},
    {"C70/85", -7085, 0x8001, 30000, 30000, -2.1, 0, -2.5, 1.8},
    {"C80/95", -8095, 0x8001, 30000, 30000, -2.14, 0, -2.4, 1.7},
    {"C90/105", -90105, 0x8001, 30000, 30000, -2.17, 0, -2.3, 1.6},
    {"C100/115", -100115, 0x8001, 30000, 30000, -2.2, 0, -2.2, 1.55},
    {"BSt 500 SA", -5001, 0x8002, 500000, 500000, -2.5, 2.5, 25, 1},
    {"BSt 500 SB", -5002, 0x8002, 500000, 500000, -2.5, 2.5, 25, 1},
};
constexpr int kAnzahlVordefiniert = sizeof(kTabelle) / sizeof(kTabelle[0]);

// The constant law records, built once from the table.
struct Vordefinierte_Linien {
  Spannungsdehnungslinie linien[kAnzahlVordefiniert];
  Vordefinierte_Linien() {
    std::memset(linien, 0, sizeof(linien));
    for (int i = 0; i < kAnzahlVordefiniert; ++i) {
      const Vordefiniert& v = kTabelle[i];
      Spannungsdehnungslinie& l = linien[i];
      Init_Elementkopf(&l.kopf, &kSolmekLinie, v.nummer, 1);
      l.typ = v.typ;
      // The name points at a string literal, so such a record must not be passed to
      // Delete_Spannungsdehnungslinie or be the target of Copy_Spannungsdehnungslinie_Daten, which
      // both free the name. A copy made with Copy_Spannungsdehnungslinie has its own name and may
      // be changed.
      l.name = const_cast<char*>(v.name);
      l.werte[kBetaD] = v.betaD;
      l.werte[kBetaZ] = v.betaZ;
      l.werte[kEpsD] = v.epsD;
      l.werte[kEpsZ] = v.epsZ;
      l.werte[kEpsU] = v.epsu;
      l.werte[kExponent] = v.exponent;
      l.bezugswert = -1.0;
    }
  }
};

// Built on the first call and kept until the program ends, so pointers into it stay valid and the
// start-up order of other static objects does not matter.
const Vordefinierte_Linien& Vordefinierte() {
  static const Vordefinierte_Linien kLinien;
  return kLinien;
}

const Spannungsdehnungslinie* B35() { return &Vordefinierte().linien[2]; }

bool Zweiseitig(const Spannungsdehnungslinie* l) {
  const int typ = Linien_Typ(l);
  if (typ == 1) return false;
  if (typ == 2) return true;
  return l->werte[kEpsU] >= 0.0;
}

// Segments made one after the other; the previous one takes the slope jumps.
class Abschnitte {
 public:
  // Hands out the next slot with form -1, which stands for no stress, and a scale of 1. There is
  // no bounds check: Familie_5_6 makes up to ten segments, so kLinienabschnitteMax must not be
  // smaller than that.
  Linienabschnitt* Neu() {
    Linienabschnitt& s = tab_[n_++];
    s = Linienabschnitt{};
    s.d6 = 1.0;
    s.form = -1;
    return &s;
  }
  Linienabschnitt* Vorher() { return n_ >= 2 ? &tab_[n_ - 2] : nullptr; }
  // d3 is the slope jump at the upper end of a segment: slope after minus slope before. A segment
  // enters its own end slope as a negative value, and its successor adds its start slope here.
  // Call it after Neu for the successor; for the first segment it does nothing.
  void Steigung_Vorher(double s) {
    if (Linienabschnitt* v = Vorher()) v->d3 += s;
  }
  // Overwrites d3, so it must run before the next segment adds its slope. The scale d6 is left
  // alone, and the slope of a linear segment is d5 * d6.
  void Linear(Linienabschnitt* s, double steigung) {
    s->form = 1;
    s->d5 = steigung;
    s->d7 = 1.0;
    s->d3 = -steigung;
  }
  int n_ = 0;
  Linienabschnitt tab_[kLinienabschnitteMax];
};

// Families 0 to 4 (and any family other than 5 and 6).
void Familie_0_bis_4(Abschnitte& a, int fkt, bool zwei, double g, double t, double m, double K,
                     double o, double e, double n, double N, bool ext, double aE) {
  if (o > -kXsolmekLinieBig) {
    Linienabschnitt* s = a.Neu();
    s->d0 = s->d1 = o;
    // Below the limit strain the stress reached there is held. With g = 400000, N = 1000, m = -2
    // and o = -5 that is -3 * 1000 - 400000 = -403000. Family 4 has fallen to zero by then.
    s->d4 = fkt == 4 ? 0.0 : (o - m) * N - g;
    if (ext) {
      a.Linear(s, aE);
    } else if (s->d4 != 0.0) {
      s->form = 0;
    }
  }
  if (m > o) {
    Linienabschnitt* s = a.Neu();
    s->d0 = s->d1 = m;
    s->d4 = -g;
    if (fkt != 3 && fkt != 4) {
      if (N == 0.0) {
        if (g != 0.0) s->form = 0;
      } else {
        a.Linear(s, N);
        a.Steigung_Vorher(N);
      }
    } else if (n != 0.0) {
      if (fkt == 4) {
        // Family 4 falls in a straight line from -g at m to zero at o. With g = 30000, m = -2 and
        // o = -3.5 the slope is -20000, and 1.5 per mille below m it has used up the 30000.
        const double q = g / (o - m);
        a.Linear(s, q);
        a.Steigung_Vorher(q);
      } else {
        // Family 3 continues the curve of the range between m and 0, so origin, amplitude, scale
        // and exponent must match those set for that range below.
        s->d0 = 0.0;
        s->d4 = 0.0;
        s->d5 = -g;
        s->d6 = 1.0 / m;
        s->d7 = n;
        s->form = 4;
        const double r = o / m, sr = r * (n - 2.0);
        a.Steigung_Vorher(s->d5 * s->d6 * ((sr + 2.0) * r - n) / ((sr + 1.0) * (sr + 1.0)));
      }
    }
  }
  if (m < 0.0) {
    Linienabschnitt* s = a.Neu();
    s->d0 = s->d1 = 0.0;
    // An exponent of 0 leaves the range without stress. Otherwise strain is scaled by 1 / m, so it
    // runs from 0 at zero strain to 1 at m, and r0 = g / |m| is the base for the slope at the
    // origin.
    if (n != 0.0) {
      s->d5 = -g;
      s->d6 = 1.0 / m;
      s->d7 = n;
      const double r0 = s->d5 * s->d6;
      if (fkt == 2 || fkt == 4) {
        s->form = 5;
        s->d3 = -1.5 * r0;
      } else if (fkt == 1 || fkt == 3) {
        s->form = 4;
        s->d3 = -n * r0;
      } else {
        s->d3 = -n * r0;
        if (n == 2.0) {
          s->form = 2;
        } else if (n == 1.0) {
          s->form = 1;
          // A straight line still has its full slope at m, so the segment before must learn of it.
          // The parabola arrives there with slope zero and needs no such entry.
          a.Steigung_Vorher(n * r0);
        } else {
          s->form = 3;
        }
      }
    }
  }
  if (K > 0.0) {
    Linienabschnitt* s = a.Neu();
    s->d0 = 0.0;
    s->d1 = K;
    s->d6 = 1.0 / K;
    if (!zwei) {
      if (t != 0.0) {
        s->form = 1;
        s->d5 = t;
        s->d7 = 1.0;
        // A one-sided law cracks at K: the stress drops from t to zero, entered as the stress jump
        // d2, while d3 takes away the slope t / K.
        s->d2 = -t;
        s->d3 = -t / K;
        a.Steigung_Vorher(t / K);
      }
    } else if (n != 0.0) {
      s->d5 = t;
      s->d7 = n;
      if (fkt == 2 || fkt == 4) {
        s->form = 5;
        a.Steigung_Vorher(1.5 * t / K);
      } else if (fkt == 1 || fkt == 3) {
        s->form = 4;
        a.Steigung_Vorher(n * t / K);
      } else {
        if (n == 2.0) {
          s->form = 2;
        } else if (n == 1.0) {
          s->form = 1;
          s->d3 = -t / K;
        } else {
          s->form = 3;
        }
        // For a bilinear steel this cancels the slope entered by the compression side. BSt 500 S
        // has 500000 / 2.381 on both sides, so the jump at 0 becomes zero and Zusammenfassen joins
        // both halves into one elastic segment.
        a.Steigung_Vorher(n * t / K);
      }
    }
  }
  // One-sided laws carry no stress beyond K, whatever betaZ says.
  const double S = zwei ? t : 0.0;
  if (e > K) {
    Linienabschnitt* s = a.Neu();
    s->d0 = K;
    s->d1 = e;
    s->d4 = S;
    if (N != 0.0) {
      a.Linear(s, N);
      a.Steigung_Vorher(N);
    } else if (S != 0.0) {
      s->form = 0;
    }
  }
  if (e < kXsolmekLinieBig) {
    Linienabschnitt* s = a.Neu();
    s->d0 = e;
    s->d1 = kXsolmekLinieBig;
    // Past the limit strain the law holds its last stress instead of dropping to zero. With S =
    // 402010, N = 1000, K = 2.01 and e = 150 this gives 550000. The limit itself is reported by
    // Get_Spannungsdehnungslinie_Grenzen.
    s->d4 = N * (e - K) + S;
    if (ext) {
      a.Linear(s, aE);
      a.Steigung_Vorher(aE);
    } else if (s->d4 != 0.0) {
      s->form = 0;
    }
  }
}

// Families 5 and 6: symmetric laws with an elastic range, an arc and a plateau.
bool Familie_5_6(Abschnitte& a, int fkt, double g, double t, double m, double K, double S,
                 double n, double E0, bool ext, double aE) {
  // In these families the slope value is the elastic modulus, betaZ the end of the elastic range
  // and betaD the plateau. P is the strain at which elasticity ends.
  const double P = E0 > 0.0 ? t / E0 : 0.0;
  // Without elastic range the arc and the compressive slope divide by zero
  // (and nothing would keep the two plateaus apart); the falling branches
  // of family 6 need a limit strain beyond epsZ. Family 5 holds its plateau
  // up to the limit, so epsZ = epsu is an ordinary law there.
  if (P == 0.0 || (fkt == 6 && K == S)) return false;
  double U, R, V;
  // U is the strain where the plateau starts, R its stress and V the shape of the arc between P
  // and U. With E0 = 200000, t = 400000, g = 500000 and m = 5, P is 2 and V = 200000 * 3 / 100000
  // = 6. V is kept at 2.01 or more because the arc divides by V - 2.
  if (g <= t) {
    U = P, R = t, V = 2.01;
  } else if (m > P) {
    U = m, R = g, V = std::fmax(E0 * (m - P) / (g - t), 2.01);
  } else {
    U = P, R = g, V = 2.01;
  }
  double A, X, tc;
  // Here the exponent value is used as a stress: a negative one lowers the compression side. With
  // t = 400000, R = 500000, P = 2 and n = -100000 the compressive plateau A is 400000, the elastic
  // stress tc 300000 and the slope X 150000 instead of 200000. Otherwise both sides are equal.
  if (n < 0.0) {
    A = n + R;
    if (A <= 0.0) {
      A = X = tc = 0.0;
    } else {
      tc = std::fmax(t + n, 0.0);
      X = tc / P;
    }
  } else {
    A = R, X = E0, tc = t;
  }
  if (S < kXsolmekLinieBig) {
    Linienabschnitt* s = a.Neu();
    s->d0 = s->d1 = -S;
    s->d4 = fkt == 6 ? 0.0 : -A;
    if (ext) {
      a.Linear(s, aE);
    } else if (s->d4 != 0.0) {
      s->form = 0;
    }
  }
  if (S > K) {
    Linienabschnitt* s = a.Neu();
    s->d0 = -S;
    s->d1 = -K;
    if (fkt == 6) {
      // The line is measured from zero stress at -S. With A = 500000, K = 5 and S = 10 the slope
      // is -100000, which reaches -500000 at -K and so meets the plateau.
      const double q = A / (K - S);
      a.Linear(s, q);
      a.Steigung_Vorher(q);
    } else {
      s->form = 0;
      s->d4 = -A;
    }
  }
  if (K > U) {
    Linienabschnitt* s = a.Neu();
    s->d0 = s->d1 = -U;
    s->form = 0;
    s->d4 = -A;
  }
  if (P < U) {
    Linienabschnitt* s = a.Neu();
    s->d0 = -U;
    s->d1 = -P;
    s->form = 6;
    s->d4 = -A;
    s->d5 = (V - 1.0) * (A - tc) / (V - 2.0);
    s->d6 = std::sqrt(V * (V - 2.0)) / ((V - 1.0) * (U - P));
    s->d7 = V;
    // The elastic segment that follows adds X again, so no slope jump remains at -P.
    s->d3 = -X;
  }
  if (P > 0.0) {
    // Elasticity is made in two pieces that meet at 0, because the compressive slope X may differ
    // from E0. When they are equal, Zusammenfassen joins them.
    Linienabschnitt* s = a.Neu();
    s->d0 = s->d1 = 0.0;
    a.Linear(s, X);
    a.Steigung_Vorher(X);
    s = a.Neu();
    s->d0 = 0.0;
    s->d1 = P;
    a.Linear(s, E0);
    a.Steigung_Vorher(E0);
  }
  if (P < U) {
    Linienabschnitt* s = a.Neu();
    s->d0 = s->d1 = U;
    s->form = 6;
    s->d4 = R;
    // Mirrors the compression arc, measured from the plateau start U back to P. For V = 3 the
    // factor is 2, giving d5 = 2 * (t - R).
    s->d5 = (V - 1.0) * (t - R) / (V - 2.0);
    s->d6 = std::sqrt(V * (V - 2.0)) / ((V - 1.0) * (P - U));
    s->d7 = V;
    a.Steigung_Vorher(E0);
  }
  if (K > U) {
    Linienabschnitt* s = a.Neu();
    s->d0 = U;
    s->d1 = K;
    s->form = 0;
    s->d4 = R;
  }
  if (S > K) {
    Linienabschnitt* s = a.Neu();
    s->d0 = s->d1 = S;
    if (fkt == 6) {
      const double q = R / (K - S);
      a.Linear(s, q);
      a.Steigung_Vorher(q);
    } else {
      s->form = 0;
      s->d4 = R;
    }
  }
  if (S < kXsolmekLinieBig) {
    Linienabschnitt* s = a.Neu();
    s->d0 = S;
    s->d1 = kXsolmekLinieBig;
    s->d4 = fkt == 6 ? 0.0 : R;
    if (ext) {
      a.Linear(s, aE);
      a.Steigung_Vorher(aE);
    } else if (s->d4 != 0.0) {
      s->form = 0;
    }
  }
  return true;
}

// Joins neighbours of the same constant or the same slope.
int Zusammenfassen(Linienabschnitt* tab, int n, double g, double t, double m, double K) {
  if (n <= 1) return n;
  // The tolerance is a stress. Multiplying slope differences by the strain range Rs makes them
  // comparable with it. If both strengths are zero the tolerance is zero and nothing is joined.
  const double Q = (std::fabs(t) + std::fabs(g)) * 1e-10;
  const double Rs = std::fabs(m) + std::fabs(K);
  int last = 0;
  for (int i = 1; i < n; ++i) {
    const Linienabschnitt& r = tab[i];
    const Linienabschnitt& L = tab[last];
    bool merge = false;
    if (r.form == L.form && Q > Rs * std::fabs(L.d3) + std::fabs(L.d2)) {
      if (r.form == 0) {
        merge = true;
      } else if (r.form == 1) {
        merge = Q > Rs * std::fabs(r.d5 * r.d6 - L.d5 * L.d6);
      }
    }
    if (merge) {
      // The later piece replaces the earlier one, bringing the new upper end and the jumps at it.
      // The lower end needs no change, as it is the end of the segment before. B25 shrinks from
      // four segments to three this way.
      tab[last] = r;
    } else {
      tab[++last] = r;
    }
  }
  return last + 1;
}

// A segment spanning strain 0 (the elastic part of a steel law) is split
// there, so that the tension and the compression branch can be kept apart.
void Teile_Bei_Null(Spannungsdehnungslinie* l) {
  for (int k = 0; k < l->anzahl; ++k) {
    const double unten = k == 0 ? -kXsolmekLinieBig : l->abschnitte[k - 1].d1;
    if (!(unten < 0.0 && l->abschnitte[k].d1 > 0.0)) continue;
    if (l->anzahl >= kLinienabschnitteMax) return;
    // Both halves keep the same shape and origin, so stresses do not change. The left one ends at
    // 0 without jumps, the right one keeps the old end and its jumps. A full table is left
    // unsplit.
    for (int j = l->anzahl; j > k; --j) l->abschnitte[j] = l->abschnitte[j - 1];
    l->abschnitte[k].d1 = 0.0;
    l->abschnitte[k].d2 = l->abschnitte[k].d3 = 0.0;
    ++l->anzahl;
    return;
  }
}

char* Copy_Name(const char* name) {
  return name ? Mem_Strdup(__FILE__, __LINE__, "null", name) : nullptr;
}

}  // namespace

// ---- Creation and copying ----

Spannungsdehnungslinie* New_Spannungsdehnungslinie(int nummer, uint32_t typ, const char* name,
                                                   const double werte[10]) {
  if (!werte) return nullptr;
  auto* l = static_cast<Spannungsdehnungslinie*>(SOLMEK_CALLOC(1, sizeof(Spannungsdehnungslinie)));
  if (!l) return nullptr;
  Init_Elementkopf(&l->kopf, &kSolmekLinie, nummer, 0);
  l->typ = typ;
  if (name) {
    l->name = Copy_Name(name);
    if (!l->name) {
      SOLMEK_FREE(l);
      return nullptr;
    }
  }
  std::memcpy(l->werte, werte, sizeof(l->werte));
  l->bezugswert = -1.0;
  return l;
}

// Gives up the reference to the other law without deleting that law. The count of references to
// this law is not consulted, so no group or law may still point to it.
void Delete_Spannungsdehnungslinie(Spannungsdehnungslinie* l) {
  if (!l) return;
  Mem_Free(__FILE__, __LINE__, "null", l->name);
  Release_Element_Referenz(l->bezug);
  SOLMEK_FREE(l);
}

Spannungsdehnungslinie* Copy_Spannungsdehnungslinie(const Spannungsdehnungslinie* l) {
  if (!l) return nullptr;
  auto* c = static_cast<Spannungsdehnungslinie*>(SOLMEK_CALLOC(1, sizeof(Spannungsdehnungslinie)));
  if (!c) return nullptr;
  *c = *l;
  // The struct copy also took the source's name pointer, which must not end up with two owners.
  // The reference is counted last, so a failed name copy has nothing to undo but the record.
  c->name = nullptr;
  if (l->name) {
    c->name = Copy_Name(l->name);
    if (!c->name) {
      SOLMEK_FREE(c);
      return nullptr;
    }
  }
  Add_Element_Referenz(c->bezug);
  return c;
}

int Copy_Spannungsdehnungslinie_Daten(Spannungsdehnungslinie* ziel,
                                      const Spannungsdehnungslinie* quelle) {
  if (!ziel || !quelle || ziel == quelle) return ziel && quelle ? 1 : 0;
  // Copying the name first means that a failure leaves the target unchanged. The target keeps its
  // own header and its old segments, so evaluate it afterwards.
  char* name = Copy_Name(quelle->name);
  if (quelle->name && !name) return 0;
  Mem_Free(__FILE__, __LINE__, "null", ziel->name);
  ziel->name = name;
  ziel->typ = quelle->typ;
  std::memcpy(ziel->werte, quelle->werte, sizeof(ziel->werte));
  Release_Element_Referenz(ziel->bezug);
  ziel->bezug = quelle->bezug;
  Add_Element_Referenz(ziel->bezug);
  ziel->bezugswert = quelle->bezugswert;
  ziel->bezug_intern = quelle->bezug_intern;
  return 1;
}

int Set_Spannungsdehnungslinie_Werte(Querschnitt* q, Spannungsdehnungslinie* l,
                                     const double werte[10]) {
  if (!l || !werte) return 0;
  // memmove allows the caller to pass the law's own values. Without a section no flag is cleared,
  // and the caller has to evaluate the law again.
  std::memmove(l->werte, werte, sizeof(l->werte));
  if (q) q->flags &= ~kQsLinien;
  return 1;
}

int Set_Spannungsdehnungslinie_Bezug(Spannungsdehnungslinie* l, Spannungsdehnungslinie* bezug,
                                     double wert) {
  if (!l) return 0;
  Release_Element_Referenz(l->bezug);
  l->bezug = nullptr;
  l->bezug_intern = 0;
  l->bezugswert = wert;
  if (bezug) {
    l->bezug = bezug;
    l->bezug_intern = bezug->kopf.intern;
    Add_Element_Referenz(bezug);
  }
  return 1;
}

// The whole name must match, so "BSt 500" does not find "BSt 500 S". The result is shared and
// constant; copy it before evaluating, since evaluation writes into the law.
const Spannungsdehnungslinie* Find_Spannungsdehnungslinie(const char* name) {
  if (!name) return nullptr;
  for (const Spannungsdehnungslinie& l : Vordefinierte().linien) {
    if (std::strcmp(l.name, name) == 0) return &l;
  }
  return nullptr;
}

int Count_Vordefinierte_Linien() { return kAnzahlVordefiniert; }
const Spannungsdehnungslinie* Get_Vordefinierte_Linie(int index) {
  if (index < 0 || index >= kAnzahlVordefiniert) return nullptr;
  return &Vordefinierte().linien[index];
}

int Init_Stahl_Spannungsdehnungslinie(double e_modul, double ft, double grenzdehnung,
                                      double verfestigung, double werte[10]) {
  if (!werte) return 0;
  for (int i = 0; i < 10; ++i) werte[i] = 0.0;
  const double eu = grenzdehnung <= 0.0 ? 150.0 : grenzdehnung;
  const double f = ft * 1000.0;
  double E = e_modul;
  // If the elastic line cannot reach f within the limit strain, the modulus is raised until it
  // does: E = 1000, ft = 550 and eu = 10 give f = 550000 and E = 55000.
  if (f > E * eu) E = f / eu;
  // Keeping the hardening slope below the modulus keeps the divisor E - h above zero.
  const double h = verfestigung < 0.0 ? 0.0 : std::fmin(verfestigung, 0.9999 * E);
  // Solves E * ey + h * (eu - ey) = f, so that f is reached at the limit strain and not at yield.
  // E = 200000, ft = 550, eu = 150 and h = 1000 give ey = 400000 / 199000 = 2.01.
  const double ey = (f - eu * h) / (E - h);
  werte[kBetaD] = werte[kBetaZ] = E * ey;
  werte[kEpsD] = -ey;
  werte[kEpsZ] = ey;
  werte[kEpsU] = eu;
  werte[kExponent] = 1.0;
  werte[kSteigung] = h;
  return 1;
}

// ---- Evaluation ----

int Is_Einseitige_Linie(const Spannungsdehnungslinie* l) { return l && !Zweiseitig(l) ? 1 : 0; }

int Calc_Spannungsdehnungslinie(Spannungsdehnungslinie* l, const Auswertungsart* a) {
  if (!l) return 0;
  const int opt = a ? a->optionen : 0;
  const double u = a ? a->faktor : 0.0;
  const double* w = l->werte;
  const int fkt = static_cast<int>(l->typ >> 24);
  const bool zwei = Zweiseitig(l);

  if (opt & 0x1000) {
    l->vordehnung = Dehnungsebene{};
  } else {
    l->vordehnung.theta = w[kGradientWinkel];
    l->vordehnung.eps = w[kEpsV];
    l->vordehnung.kappa = w[kGradient];
  }

  const double g = w[kBetaD], t = w[kBetaZ], m = w[kEpsD], K = w[kEpsZ];
  const double n = w[kExponent], N = w[kSteigung];
  bool ext = false;
  double aE = 0.0;
  // The extension continues the law beyond its limit strain with a slope. Option 0x4 switches it
  // off for two-sided laws, 0x2 for one-sided ones. B25 with factor 1 gets 35000 / 2 = 17500.
  if ((opt & 0x1) && u > 0.0 && !(zwei && (opt & 0x4)) && !(!zwei && (opt & 0x2))) {
    const double D = std::fabs(K) + std::fabs(m);
    if (D > 0.0) {
      ext = true;
      aE = (std::fabs(t) + std::fabs(g)) * u / D;
    }
  }

  Abschnitte a_;
  // A very large exponent selects a rectangular law: -g for compressive strain, t for tensile
  // strain and a stress jump of g + t at 0. Limit strains, family and extension are ignored.
  if (n >= 10000.0) {
    Linienabschnitt* s = a_.Neu();
    if (g > 0.0) {
      s->form = 0;
      s->d4 = -g;
    }
    s->d2 = g + t;
    s = a_.Neu();
    s->d1 = kXsolmekLinieBig;
    if (t > 0.0) {
      s->form = 0;
      s->d4 = t;
    }
    std::memcpy(l->abschnitte, a_.tab_, sizeof(Linienabschnitt) * 2);
    l->anzahl = 2;
    return 1;
  }

  // The sign of the limit strain only helps to tell the kind of law; the limits use its size.
  // One-sided laws have no limit in tension.
  const double o = -std::fabs(w[kEpsU]);
  const double e = zwei ? std::fabs(w[kEpsU]) : kXsolmekLinieBig;
  if (fkt == 5 || fkt == 6) {
    if (!Familie_5_6(a_, fkt, g, t, m, K, w[kEpsU], n, N, ext, aE)) {
      // Emptying the table keeps segments of an earlier evaluation from being used with the
      // refused values.
      l->anzahl = 0;
      return 0;
    }
  } else {
    Familie_0_bis_4(a_, fkt, zwei, g, t, m, K, o, e, n, N, ext, aE);
  }
  const int anzahl = Zusammenfassen(a_.tab_, a_.n_, g, t, m, K);
  std::memcpy(l->abschnitte, a_.tab_, sizeof(Linienabschnitt) * static_cast<size_t>(anzahl));
  l->anzahl = anzahl;
  return 1;
}

int Calc_Spannungsdehnungslinie_Safe(Spannungsdehnungslinie* l, const Auswertungsart* a) {
  return l ? Calc_Spannungsdehnungslinie(l, a) : 0;
}

int Get_Spannungsdehnungslinie_Grenzen(const Spannungsdehnungslinie* l, double* druck,
                                       double* zug) {
  if (!l || !druck || !zug) return 0;
  const double eu = std::fabs(l->werte[kEpsU]);
  *druck = -eu;
  if (Zweiseitig(l)) {
    *zug = eu;
    return 2;
  }
  *zug = kXsolmekLinieBig;
  return 1;
}

int Calc_Querschnitt_Grenzdehnungen(Querschnitt* q) {
  if (!q) return 0;
  q->analysewert = 0.0;
  for (double& v : q->analysewerte) v = 0.0;
  double* g = q->grenzdehnungen;
  // The first pair is for one-sided laws, the second for two-sided ones. They start inverted, so
  // the first law replaces them, and a pair still inverted after the loop means that no law of
  // that kind exists. The other pair then fills it.
  g[0] = kXsolmekLinieBig, g[1] = -kXsolmekLinieBig, g[2] = kXsolmekLinieBig, g[3] = -kXsolmekLinieBig;
  for (int i = 0; i < PtrArr_Count(q->linien); ++i) {
    auto* l = static_cast<Spannungsdehnungslinie*>(q->linien->items[i]);
    if (!l) continue;
    const double eu = std::fabs(l->werte[kEpsU]);
    if (Zweiseitig(l)) {
      g[2] = std::fmin(g[2], -eu);
      g[3] = std::fmax(g[3], eu);
    } else {
      g[0] = std::fmin(g[0], -eu);
      g[1] = std::fmax(g[1], l->werte[kEpsD]);
    }
  }
  const bool ein = g[0] <= g[1], zwei = g[2] <= g[3];
  if (ein && !zwei) {
    g[2] = g[0], g[3] = g[1];
  } else if (zwei && !ein) {
    g[0] = g[2], g[1] = g[3];
  } else if (!ein && !zwei) {
    g[0] = g[1] = g[2] = g[3] = 0.0;
  }
  q->flags |= kQsGrenzdehnungen;
  return 1;
}

// Evaluates each law with the section's settings. A missing or refused law makes the result 0 but
// does not stop the others; the flag kQsLinien is set either way.
int Calc_Querschnitt_Linien(Querschnitt* q) {
  if (!q) return 0;
  q->flags &= ~kQsVordehnung;
  int alle = 1;
  for (int i = 0; i < PtrArr_Count(q->linien); ++i) {
    auto* l = static_cast<Spannungsdehnungslinie*>(q->linien->items[i]);
    if (!l || !Calc_Spannungsdehnungslinie(l, &q->auswertung)) {
      alle = 0;
      continue;
    }
    if (alle && (l->vordehnung.eps != 0.0 || l->vordehnung.kappa != 0.0)) {
      q->flags |= kQsVordehnung;
    }
  }
  q->flags |= kQsLinien;
  return alle;
}

int Calc_Querschnitt_Linien_Bereich(Querschnitt* q, int mode) {
  if (!q) return 0;
  // Evaluating afresh restores branches emptied by an earlier call, so modes can follow each other
  // in any order. The emptied tables stay until the next evaluation.
  Calc_Querschnitt_Linien(q);
  for (int i = 0; i < PtrArr_Count(q->linien); ++i) {
    auto* l = static_cast<Spannungsdehnungslinie*>(q->linien->items[i]);
    if (!l) continue;
    if (mode == 1 || mode == 2) Teile_Bei_Null(l);
    Linienabschnitt leer{};
    leer.d6 = 1.0;
    leer.form = -1;
    if (mode == 1) {
      for (int k = 0; k < l->anzahl && l->abschnitte[k].d1 <= 0.0; ++k) {
        // The upper end has to survive the clearing, because it marks where the next segment
        // starts.
        const double d1 = l->abschnitte[k].d1;
        l->abschnitte[k] = leer;
        l->abschnitte[k].d1 = d1;
      }
    } else if (mode == 2) {
      for (int k = l->anzahl - 1; k >= 0 && l->abschnitte[k].d1 > 0.0; --k) {
        const double d1 = l->abschnitte[k].d1;
        l->abschnitte[k] = leer;
        l->abschnitte[k].d1 = d1;
      }
    }
  }
  return 1;
}

void Get_Gruppe_Linienwerte(double out[10], Querschnittsgruppe* g, const double* neu) {
  if (!out) return;
  if (!g) {
    std::memcpy(out, B35()->werte, sizeof(double) * 10);
    return;
  }
  if (!g->linie) {
    for (int i = 0; i < 10; ++i) out[i] = 0.0;
    return;
  }
  // The old values are read before the new ones are written, so the call works as an exchange. The
  // new values go into the law itself, which other groups may share, and the segments are not
  // recomputed.
  std::memcpy(out, g->linie->werte, sizeof(double) * 10);
  if (neu) std::memmove(g->linie->werte, neu, sizeof(double) * 10);
}

double* Copy_Gruppe_Linienwerte(double out[10], const Querschnittsgruppe* g) {
  if (!out) return out;
  if (!g) {
    std::memcpy(out, B35()->werte, sizeof(double) * 10);
  } else if (g->linie) {
    std::memcpy(out, g->linie->werte, sizeof(double) * 10);
  }
  return out;
}

// ---- Segment shapes ----

double Linienabschnitt_Spannung(const Linienabschnitt* s, double e, double* tangente) {
  return solmek_internal::Spannung(s, e, tangente);
}
