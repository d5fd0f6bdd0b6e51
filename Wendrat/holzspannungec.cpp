/*
 * Verifies a timber section with design strengths, cold or in fire, for both newer standards. The
 * printing routine translates the parameter block into a design record, adds a fire record where
 * the block supplies one, runs the calculation, copies the results out and writes the paragraph.
 * The calculation itself neither logs nor keeps state: it reduces the section, derives stresses
 * and strengths, and searches the corners for the governing utilisation. A separate routine builds
 * a fire record from a design record with the same reduction helpers, and such a record replaces
 * section and strengths when it is passed in.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Wendrat/holzklasse.h"
#include "Wendrat/holzspannung.h"
#include "tarvextr/section/stdquer.h"

namespace {

constexpr char kHecPrefix[] = "   ";

// Fire factor that lifts the characteristic strength. The two standards differ at index 4, which
// gives 1.1 under EN and 1.0 otherwise; index 3 and negative values give 1.0 in both.
double Hec_kfi(int index, bool en) {
  if (en) {
    switch (index) {
      case 0: case 1: return 1.25;
      case 2: return 1.15;
      case 4: return 1.1;
      default: return 1.0;
    }
  }
  if (index < 0) return 1.0;
  if (index <= 1) return 1.25;
  return index == 2 ? 1.15 : 1.0;
}

// Heated perimeter (cm) of a b × d rectangle by exposure.
double Hec_Umfang(int code, int seiten, double b, double d) {
  switch (code) {
    case 0: return 2 * b + 2 * d;
    case 1: case 3: return b + 2 * d;
    case 2: case 4: return 2 * b + d;
    // Bits 1 and 4 stand for the two sides b, bits 2 and 8 for the sides d. With b = 10, d = 20
    // and bits 7 the result is 10 + 20 + 10 = 40, the same as code 2.
    case 1000:
      return (seiten & 1 ? b : 0) + (seiten & 2 ? d : 0) + (seiten & 4 ? b : 0) +
             (seiten & 8 ? d : 0);
    default: return 0;
  }
}

// Factors of the reduced properties on bending, compression and tension.
void Hec_Faktoren(bool en, double r, double* biegung, double* druck, double* zug) {
  *biegung = 1 - (en ? 0.5 : 0.4444) * r;
  *druck = 1 - 0.8 * r;
  *zug = 1 - (en ? 0.30303 : 0.3003) * r;
}

// A gamma_m that is not positive leaves the division out.
double Hec_Design(double f_k, const Holz_Bemessungsdaten* d) {
  return d->gamma_m > 0 ? f_k * d->k_mod / d->gamma_m : f_k * d->k_mod;
}

// Squares but keeps the sign, −0.5 becoming −0.25, so that compression and tension can still
// cancel in a sum.
double Hec_Vz(double x) { return x * std::fabs(x); }

}  // namespace

void Init_Holz_Bemessungsdaten(Holz_Bemessungsdaten* d) {
  if (d) *d = Holz_Bemessungsdaten{};
}

int Calc_Holz_Spannungsnachweis(const double forces[6], const Holz_Bemessungsdaten* d,
                                const Holz_Branddaten_Ec* brand, int form, const float* dims,
                                Holz_Spannungsergebnis* r) {
  // The record is reset before the inputs are checked, so a refused call leaves no values from an
  // earlier one.
  if (!r) return 0;
  *r = Holz_Spannungsergebnis{};
  if (!d || !forces || !dims) return 0;
  const double N = forces[0], V_eta = forces[1], V_zeta = forces[2], T = forces[3];
  const double M_eta = forces[4], M_zeta = forces[5];
  const bool en = (d->flags & kHolzNormEN) != 0;
  const bool feuer = (d->flags & kHolzFeuer) != 0;
  // 1. The section reduced by notch and charring (or the fire record's).
  float q[6];
  for (int i = 0; i < 6; ++i) q[i] = dims[i];
  int qform = form;
  double e1 = 0, e2 = 0;
  int seiten = 0;
  // A fire record brings its own reduced section and eccentricities; the notch and charring data
  // in d are then not applied again.
  if (brand) {
    e1 = brand->e_1;
    e2 = brand->e_2;
    qform = brand->form;
    for (int i = 0; i < 6; ++i) q[i] = static_cast<float>(brand->dims[i]);
    seiten = brand->seiten;
  } else if (form == kHolzRechteck) {
    // Only rectangles are reduced here; other forms keep their dimensions. Code −1 leaves charring
    // out in the cold case. The changes are added, so a loss of width or depth is a negative
    // number.
    double d1 = 0, d2 = 0;
    Calc_Holz_Kerbe_Brand(1, d->kerbe_pos, d->kerbe_e, feuer ? d->brand_code : -1,
                          d->brand_methode, d->brand_t, d->brand_oben, d->brand_links,
                          d->brand_unten, d->brand_rechts, &d1, &d2, &e1, &e2, &seiten);
    q[0] = static_cast<float>(q[0] + d1);
    q[1] = static_cast<float>(q[1] + d2);
  }
  // From cm to m, so that N times e gives kNm.
  e1 /= 100;
  e2 /= 100;
  // 2. Section values; a value 0 makes its stress very large.
  double v[10] = {};
  Calc_Standard_Querschnittswerte(qform, q, v, 10);
  // The last two values are swapped so that w[6] belongs to V_eta and w[7] to V_zeta. This order
  // is also that of the mask bits and of the caller's own values.
  double w[8] = {v[0], v[1], v[2], v[3], v[4], v[5], v[7], v[6]};
  // Two thirds of the area gives the stress 1.5 · V / A.
  if (w[6] == 0) w[6] = 2.0 / 3.0 * v[0];
  if (d->werte)
    for (int i = 0; i < 8 && i < d->werte_anzahl; ++i)
      if (d->werte_maske & (1 << i)) w[i] = d->werte[i];
  // This follows the caller's replacements on purpose of order: shear areas supplied by the caller
  // are reduced by the crack factors too.
  if (en) {
    if (d->kcr_eta > 0) w[6] *= d->kcr_eta;
    if (d->kcr_zeta > 0) w[7] *= d->kcr_zeta;
  }
  // A zero section value becomes a factor of 1e6, so a load on it shows up as a huge stress, while
  // a zero force still gives 0.
  auto kehr = [](double x) { return x != 0 ? 1 / x : 1e6; };
  // 3. Stresses.
  const double me = M_eta + N * e2, mz = M_zeta - N * e1;
  // The moments used below include N times the eccentricity; a tensile N at positive e_1 and e_2
  // adds tension on the plus side of both axes.
  r->sigma_n = 10 * N * kehr(w[0]);
  r->sigma_eta_plus = 1000 * me * kehr(w[2]);
  r->sigma_eta_minus = 1000 * me * kehr(w[3]);
  r->sigma_zeta_plus = -1000 * mz * kehr(w[4]);
  r->sigma_zeta_minus = -1000 * mz * kehr(w[5]);
  r->tau_tor = 1000 * std::fabs(T) * kehr(w[1]);
  r->tau_d = std::hypot(10 * V_eta * kehr(w[6]), 10 * V_zeta * kehr(w[7]));
  const double ecken[4] = {
      r->sigma_n + r->sigma_eta_minus + r->sigma_zeta_plus, r->sigma_n + r->sigma_eta_minus + r->sigma_zeta_minus,
      r->sigma_n + r->sigma_eta_plus + r->sigma_zeta_plus, r->sigma_n + r->sigma_eta_plus + r->sigma_zeta_minus};
  r->sigma_min = *std::min_element(ecken, ecken + 4);
  r->sigma_max = *std::max_element(ecken, ecken + 4);
  // 4. to 6. Design strengths.
  double fme = Hec_Design(d->fm_eta_k, d), fmz = Hec_Design(d->fm_zeta_k, d);
  double ft = Hec_Design(d->ft0_k, d), fc = Hec_Design(d->fc0_k, d), fv = Hec_Design(d->fv_k, d);
  double ftor = fv;
  // Strengths from a fire record are final: neither the fire factor nor the size factors are
  // applied to them again.
  if (brand) {
    fme = brand->fm_eta_d;
    fmz = brand->fm_zeta_d;
    ft = brand->ft0_d;
    fc = brand->fc0_d;
    fv = brand->fv_d;
    ftor = fv;
  } else if (feuer) {
    const double kfi = Hec_kfi(d->kfi_index, en);
    double fb = kfi * fmz, fd = kfi * fc, fz = kfi * ft;
    // Method 1 lowers the strengths by heated perimeter over area; otherwise they get only the
    // fire factor. A section that has vanished takes the cap 9999 instead of a division by zero.
    if (d->brand_methode == 1) {
      const double b = q[0], h = q[1];
      const double p = Hec_Umfang(d->brand_code, seiten, b, h);
      const double rr = b > 0 && h > 0 ? std::min(p / (b * h), 9999.0) : 9999.0;
      double kb, kd, kz;
      // Example for 10 × 20 cm heated on all sides under EN: 60 / 200 = 0.3 per cm, hence factors
      // 0.85 for bending, 0.76 for compression and 0.909 for tension.
      Hec_Faktoren(en, rr, &kb, &kd, &kz);
      fb *= kb;
      fd *= kd;
      fz *= kz;
    }
    if (q[0] > 0 && q[1] > 0 && fb > 0 && fd > 0 && fz > 0) {
      fme = fmz = fb;
      ft = fz;
      fc = fd;
    }
  }
  // Comes after the fire branch, so the size factors also act on fire strengths derived here.
  // k_shape raises or lowers torsion only.
  if (en && !brand) {
    fme *= d->kh_eta;
    fmz *= d->kh_zeta;
    ft *= d->kh_t;
    ftor = fv * d->k_shape;
  }
  r->fm_eta_d = fme;
  r->fm_zeta_d = fmz;
  r->ft0_d = ft;
  r->fc0_d = fc;
  r->fv_d = fv;
  r->ftor_d = ftor;
  // 7. Normal stresses in passes.
  const bool zug = N >= 0;
  const bool getrennt = (d->flags & kHolzGetrennt) != 0;
  const bool knick_e = (d->flags & kHolzKnickEta) != 0, knick_z = (d->flags & kHolzKnickZeta) != 0;
  const bool kipp = (d->flags & kHolzKipp) != 0;
  // The second pass repeats the corner sums with the secondary bending terms squared; the larger
  // result of both passes counts.
  const int durchgaenge = en && kipp ? 2 : 1;
  auto teil = [](double a, double b) { return b != 0 ? a / b : 0.0; };
  double a_e, a_z;
  // The axial stress is normally divided by its own strength, in compression lowered by kc of each
  // axis. In separate mode it is set against the bending strength here, and against its own
  // strength in the two centre entries of the table below.
  if (zug) {
    a_e = getrennt ? teil(1, fme) : teil(1, ft);
    a_z = getrennt ? teil(1, fmz) : teil(1, ft);
  } else {
    a_e = teil(1, d->kc_eta * (getrennt ? fme : fc));
    a_z = teil(1, d->kc_zeta * (getrennt ? fmz : fc));
  }
  double A_e = a_e * r->sigma_n, A_z = a_z * r->sigma_n;
  // Without any stability check the compression ratio enters squared. An axial ratio of −0.5 with
  // a bending ratio of −0.6 then gives 0.85 instead of 1.1.
  if (!zug && !knick_e && !knick_z && !kipp && !getrennt) A_e = Hec_Vz(A_e), A_z = Hec_Vz(A_z);
  const double b_e = teil(1, d->kcrit_eta * fme), b_z = teil(1, d->kcrit_zeta * fmz);
  const bool nur_eta_null = std::fabs(r->sigma_eta_minus) < 0.001 * fme &&
                            std::fabs(r->sigma_eta_plus) < 0.001 * fme;
  const bool nur_zeta_null = std::fabs(r->sigma_zeta_minus) < 0.001 * fmz &&
                             std::fabs(r->sigma_zeta_plus) < 0.001 * fmz;
  // Starts below 0 so that a section without stress still gets a code, while the centre entries,
  // −1 outside separate mode, cannot win.
  double best = -1;
  int best_code = 0;
  for (int pass = 0; pass < durchgaenge; ++pass) {
    const double Bem = b_e * r->sigma_eta_minus, Bep = b_e * r->sigma_eta_plus;
    const double Bzp = b_z * r->sigma_zeta_plus, Bzm = b_z * r->sigma_zeta_minus;
    double Kem = d->k_m * Bem, Kep = d->k_m * Bep, Kzp = d->k_m * Bzp, Kzm = d->k_m * Bzm;
    // With bending about one axis only, nothing is squared and the second pass merely repeats the
    // first.
    if (pass == 1 && !(nur_eta_null || nur_zeta_null)) {
      Kem = Hec_Vz(Kem), Kep = Hec_Vz(Kep), Kzp = Hec_Vz(Kzp), Kzm = Hec_Vz(Kzm);
    }
    struct Wert {
      double u;
      int code;
    };
    // Four corners with eta as main axis, four with zeta, then the axial stress alone. The main
    // axis counts in full, the other with k_m. Of equal values the earlier one wins, so the order
    // decides which axis is reported.
    const Wert werte[10] = {
        {std::fabs(A_e + Bem + Kzp), kHolzCodeEta | kHolzCodeOben | kHolzCodeLinks},
        {std::fabs(A_e + Bem + Kzm), kHolzCodeEta | kHolzCodeOben | kHolzCodeRechts},
        {std::fabs(A_e + Bep + Kzp), kHolzCodeEta | kHolzCodeUnten | kHolzCodeLinks},
        {std::fabs(A_e + Bep + Kzm), kHolzCodeEta | kHolzCodeUnten | kHolzCodeRechts},
        {std::fabs(A_z + Bzp + Kem), kHolzCodeZeta | kHolzCodeOben | kHolzCodeLinks},
        {std::fabs(A_z + Bzm + Kem), kHolzCodeZeta | kHolzCodeOben | kHolzCodeRechts},
        {std::fabs(A_z + Bzp + Kep), kHolzCodeZeta | kHolzCodeUnten | kHolzCodeLinks},
        {std::fabs(A_z + Bzm + Kep), kHolzCodeZeta | kHolzCodeUnten | kHolzCodeRechts},
        {getrennt ? std::fabs(r->sigma_n) * (zug ? teil(1, ft) : teil(1, d->kc_eta * fc)) : -1,
         kHolzCodeEta | kHolzCodeMitte},
        {getrennt ? std::fabs(r->sigma_n) * (zug ? teil(1, ft) : teil(1, d->kc_zeta * fc)) : -1,
         kHolzCodeZeta | kHolzCodeMitte},
    };
    for (const Wert& x : werte) {
      if (x.u <= best) continue;
      best = x.u;
      int code = x.code | (zug ? kHolzCodeZug : kHolzCodeDruck);
      const bool eta = (x.code & kHolzCodeEta) != 0;
      // Buckling is named only in compression and only for the axis that governs.
      if (!zug && (eta ? knick_e : knick_z)) code |= kHolzCodeKnick;
      if (kipp) code |= kHolzCodeKipp;
      best_code = code;
    }
  }
  if (zug)
    r->u_t = best;
  else
    r->u_c = best;
  r->code = best_code;
  // 8. Shear and torsion.
  if (fv != 0) {
    r->code |= kHolzCodeSchub;
    if (ftor != 0) {
      const double a = r->tau_tor / ftor, b = r->tau_d / fv;
      // Root of a/U + (b/U)² = 1. With a = 0.6 and b = 0.4 it is (0.6 + 1.0) / 2 = 0.8.
      r->u_v = (a + std::sqrt(a * a + 4 * b * b)) / 2;
    } else {
      r->u_v = (r->tau_tor + std::sqrt(r->tau_tor * r->tau_tor + 4 * r->tau_d * r->tau_d)) / 2 / fv;
    }
  }
  r->u = std::max({r->u, r->u_c, r->u_t, r->u_v});
  return 1;
}

// Passes no fire record; fire values are still derived from d when its flags carry kHolzFeuer.
int Calc_Holz_Spannungsnachweis_kalt(const double forces[6], const Holz_Bemessungsdaten* d,
                                     int form, const float* dims, Holz_Spannungsergebnis* r) {
  return Calc_Holz_Spannungsnachweis(forces, d, nullptr, form, dims, r);
}

int Calc_Holz_Brandwerte(const Holz_Bemessungsdaten* d, int anwenden, const float* dims,
                         Holz_Branddaten_Ec* out) {
  if (!out) return 0;
  *out = Holz_Branddaten_Ec{};
  // Preset before the checks, so a call returning 0 leaves these strengths together with a section
  // of 0.
  out->fm_eta_d = out->fm_zeta_d = 16;
  out->fc0_d = 10;
  out->ft0_d = 17;
  if (anwenden != 1 || !d || !dims) return 0;
  const bool en = (d->flags & kHolzNormEN) != 0;
  double d1 = 0, d2 = 0, e1 = 0, e2 = 0;
  int seiten = 0;
  Calc_Holz_Kerbe_Brand(1, d->kerbe_pos, d->kerbe_e, d->brand_code, d->brand_methode, d->brand_t,
                        d->brand_oben, d->brand_links, d->brand_unten, d->brand_rechts, &d1, &d2,
                        &e1, &e2, &seiten);
  const double b = dims[0] + d1, h = dims[1] + d2;
  const double kfi = Hec_kfi(d->kfi_index, en);
  double fm = kfi * Hec_Design(d->fm_eta_k, d), fc = kfi * Hec_Design(d->fc0_k, d);
  double ft = kfi * Hec_Design(d->ft0_k, d);
  if (d->brand_methode == 1) {
    const double p = Hec_Umfang(d->brand_code, seiten, b, h);
    const double rr = b > 0 && h > 0 ? std::min(p / (b * h), 9999.0) : 9999.0;
    double kb, kd, kz;
    Hec_Faktoren(en, rr, &kb, &kd, &kz);
    fm *= kb;
    fc *= kd;
    ft *= kz;
  }
  // Written as negated comparisons so that NaN is refused as well. The computed values are stored
  // only after this test.
  if (!(fm > 0) || !(fc > 0) || !(ft > 0) || !(b > 0) || !(h > 0)) return 0;
  out->e_1 = e1;
  out->e_2 = e2;
  // fv_d is left at 0, so a calculation with this record skips shear and torsion.
  out->fm_eta_d = out->fm_zeta_d = fm;
  out->fc0_d = fc;
  out->ft0_d = ft;
  out->kc_eta = d->kc_eta;
  out->kc_zeta = d->kc_zeta;
  out->kcrit_eta = d->kcrit_eta;
  out->kcrit_zeta = d->kcrit_zeta;
  out->seiten = seiten;
  out->dims[0] = b;
  out->dims[1] = h;
  return 1;
}

int Print_Holz_Spannungen_EC(const double forces[6], const Holz_Deskriptor* desc,
                             const Holz_Parameterblock* b, double gamma_m, double k_mod,
                             double* sigma_max, double* sigma_min, double* tau_d, double* tau_tor,
                             double* u_c, double* u_t, double* u_v, double* u, int zweiachsig,
                             int flags, int layout) {
  for (double* p : {sigma_max, sigma_min, tau_d, tau_tor, u_c, u_t, u_v, u})
    if (p) *p = 0;
  if (!forces || !desc || !b) return 0;
  const bool en = (flags & kHolzEN) != 0;
  const bool feuer = (flags & kHolzBrand) != 0;
  const Holz_Normblock& n = b->norm[en ? 1 : 0];
  // In fire both the fire switch and the general one must be set; cold, the general one is enough.
  if (feuer ? !(n.brand != 0 && n.gzt != 0) : n.gzt == 0) return 0;
  Holz_Bemessungsdaten d;
  if (!zweiachsig) d.flags |= kHolzEinachsig;
  // A stability check runs only if the block asks for it and the caller does not suppress it. The
  // same three results decide further down which factors are read.
  const bool ke = n.knick_eta != 0 && !(flags & kHolzOhneKnickEta);
  const bool kz = n.knick_zeta != 0 && !(flags & kHolzOhneKnickZeta);
  const bool kk = n.kippen != 0 && !(flags & kHolzOhneKippen);
  if (ke) d.flags |= kHolzKnickEta;
  if (kz) d.flags |= kHolzKnickZeta;
  if (kk) d.flags |= kHolzKipp;
  if (flags & kHolzNormalkraftGetrennt) d.flags |= kHolzGetrennt;
  if (en) d.flags |= kHolzNormEN;
  const int code = static_cast<int>(n.brand_code);
  const bool reduziert = (flags & kHolzReduzierterQuerschnitt) != 0;
  // Charring needs a side code from 0 to 4 and a positive depth; code 1000 with depths per side
  // cannot arise from here.
  if (feuer && code >= 0 && code <= 4 && n.brand_t > 0) {
    d.flags |= kHolzFeuer;
    d.brand_methode = reduziert ? 2 : 1;
    d.brand_t = n.brand_t;
    d.brand_code = code;
  }
  const int kpos = static_cast<int>(b->kerbe_pos);
  if (kpos >= 1 && kpos <= 4 && b->kerbe_e > 0) {
    d.kerbe_pos = kpos;
    d.kerbe_e = b->kerbe_e;
  }
  // Class group to index of the fire factor: group 8 gives index 4, hence 1.1 under EN, while a
  // group outside 0 to 9 ends at index 3 and 1.0.
  const int gruppe = Get_Klassengruppe(static_cast<int>(en ? b->klasse_en : b->klasse_2008));
  d.kfi_index = gruppe == 0 || gruppe == 4   ? 0
                : gruppe == 1 || gruppe == 5 ? 1
                : gruppe == 2 || gruppe == 6 || gruppe == 7 ? 2
                : gruppe == 8 || gruppe == 9 ? 4
                                             : 3;
  // Only positive entries replace the defaults, so an unfilled 0 in the block cannot wipe out a
  // strength or factor.
  auto pos = [](double x, double* ziel) {
    if (x > 0) *ziel = x;
  };
  pos(gamma_m, &d.gamma_m);
  pos(k_mod, &d.k_mod);
  // One field serves both standards, holding k_m or k_red.
  pos(en ? n.k_m : n.k_red, &d.k_m);
  pos(n.fm_eta_k, &d.fm_eta_k);
  pos(n.fm_zeta_k, &d.fm_zeta_k);
  pos(n.ft0_k, &d.ft0_k);
  pos(n.fc0_k, &d.fc0_k);
  pos(n.fv_k, &d.fv_k);
  if (en) {
    pos(n.kh_eta, &d.kh_eta);
    pos(n.kh_zeta, &d.kh_zeta);
    pos(n.kh_t, &d.kh_t);
    pos(n.kcr_eta, &d.kcr_eta);
    pos(n.kcr_zeta, &d.kcr_zeta);
    pos(n.k_shape, &d.k_shape);
  }
  if (ke) pos(feuer ? n.kc_eta_fi : n.kc_eta, &d.kc_eta);
  if (kz) pos(feuer ? n.kc_zeta_fi : n.kc_zeta, &d.kc_zeta);
  if (kk) {
    pos(feuer ? n.kcrit_eta_fi : n.kcrit_eta, &d.kcrit_eta);
    pos(feuer ? n.kcrit_zeta_fi : n.kcrit_zeta, &d.kcrit_zeta);
  }
  Holz_Branddaten_Ec brand;
  const Holz_Branddaten_Ec* brand_p = nullptr;
  // Takes the ready fire values from the block. In the other fire cases the pointer stays null and
  // the calculation derives them from d.
  if (en && feuer && layout >= 1 && (desc->form == kHolzRechteck || desc->form == kHolzKreis)) {
    const Holz_Brandmethode& m = n.brand_methode[reduziert ? 1 : 0];
    brand.e_1 = m.e_1;
    brand.e_2 = m.e_2;
    brand.fm_eta_d = m.fm_eta_d;
    brand.fm_zeta_d = m.fm_zeta_d;
    brand.ft0_d = m.ft0_d;
    brand.fc0_d = m.fc0_d;
    // 0 makes the calculation skip shear and torsion on this path.
    brand.fv_d = 0;
    brand.kc_eta = ke && m.kc_eta > 0 ? m.kc_eta : 1.0;
    brand.kc_zeta = kz && m.kc_zeta > 0 ? m.kc_zeta : 1.0;
    brand.kcrit_eta = kk && m.kcrit_eta > 0 ? m.kcrit_eta : 1.0;
    brand.kcrit_zeta = kk && m.kcrit_zeta > 0 ? m.kcrit_zeta : 1.0;
    brand.form = desc->form;
    if (desc->form == kHolzRechteck) {
      brand.dims[0] = m.breite;
      brand.dims[1] = m.tiefe;
    } else {
      brand.dims[0] = m.tiefe;
    }
    // Needed because the calculation reads kc and kcrit from d and not from the fire record.
    d.kc_eta = brand.kc_eta;
    d.kc_zeta = brand.kc_zeta;
    d.kcrit_eta = brand.kcrit_eta;
    d.kcrit_zeta = brand.kcrit_zeta;
    brand_p = &brand;
  }
  FILE* f = Holz_Protokoll_Datei();
  const char* p = kHecPrefix;
  if (f) {
    if (zweiachsig) {
      std::fprintf(f, "%sSchnittkräfte in kN:  N = %.2f,  V╬\\%s╬r = %.2f,  V╬\\%s╬r = %.2f\n", p,
                   forces[0], kHolzEta, forces[1], kHolzZeta, forces[2]);
      std::fprintf(f, "%sMomente in kNm:  T = %.2f,  M╬\\%s╬r = %.2f,  M╬\\%s╬r = %.2f\n", p, forces[3],
                   kHolzEta, forces[4], kHolzZeta, forces[5]);
    } else {
      std::fprintf(f, "%sSchnittgrößen:  N = %.2f kN,  V = %.2f kN,  M = %.2f kNm\n", p, forces[0],
                   forces[2], forces[4]);
    }
    if (!feuer)
      std::fprintf(f, "%sMaterialsicherheits-, Modifikationsbeiwert:  %s╬\\M╬r = %.2f,  k╬\\mod╬r = %.2f\n",
                   p, kHolzGamma, d.gamma_m, d.k_mod);
  }
  float dims[6];
  for (int i = 0; i < 6; ++i) dims[i] = b->d[i];
  Holz_Spannungsergebnis r;
  if (!Calc_Holz_Spannungsnachweis(forces, &d, brand_p, desc->form, dims, &r)) return 0;
  if (sigma_max) *sigma_max = r.sigma_max;
  if (sigma_min) *sigma_min = r.sigma_min;
  if (tau_d) *tau_d = r.tau_d;
  if (tau_tor) *tau_tor = r.tau_tor;
  if (u_c) *u_c = r.u_c;
  if (u_t) *u_t = r.u_t;
  if (u_v) *u_v = r.u_v;
  if (u) *u = r.u;
  if (f) {
    const char* S = kHolzSigma;
    const char* T = kHolzTau;
    const char* L = kHolzLe;
    std::fprintf(f, "%sFestigkeitskennwerte (Biegung) in MN/m╬/2╬r:  ", p);
    if (r.fm_eta_d == r.fm_zeta_d)
      std::fprintf(f, "f╬\\m,%s,d╬r = f╬\\m,%s,d╬r = %.2f", kHolzEta, kHolzZeta, r.fm_eta_d);
    else
      std::fprintf(f, "f╬\\m,%s,d╬r = %.2f, f╬\\m,%s,d╬r = %.2f", kHolzEta, r.fm_eta_d, kHolzZeta,
                   r.fm_zeta_d);
    std::fprintf(f, ", f╬\\t,0,d╬r = %.2f, f╬\\c,0,d╬r = %.2f\n", r.ft0_d, r.fc0_d);
    std::fprintf(f, "%sNormalspannungen in MN/m╬/2╬r:  %s╬\\0,d╬r = %.2f", p, S, r.sigma_n);
    std::fprintf(f, ",  %.2f %s %s╬\\m,%s,d╬r %s %.2f", std::min(r.sigma_eta_minus, r.sigma_eta_plus), L,
                 S, kHolzEta, L, std::max(r.sigma_eta_minus, r.sigma_eta_plus));
    std::fprintf(f, ",  %.2f %s %s╬\\m,%s,d╬r %s %.2f\n", std::min(r.sigma_zeta_minus, r.sigma_zeta_plus),
                 L, S, kHolzZeta, L, std::max(r.sigma_zeta_minus, r.sigma_zeta_plus));
    std::fprintf(f, "%sExtr. Normalspannungen in MN/m╬/2╬r:  %.2f %s %s╬\\d╬r %s %.2f\n", p, r.sigma_min,
                 L, S, L, r.sigma_max);
    // Names the governing axis, effect and corner from the code. Since tension and compression
    // exclude each other, just one of u_c and u_t is filled.
    if (r.code & (kHolzCodeDruck | kHolzCodeZug)) {
      const bool druck = (r.code & kHolzCodeDruck) != 0;
      std::fprintf(f, druck ? "%sBiegung und Druck (" : "%sBiegung und Zug (", p);
      std::fprintf(f, "um %s-Achse", r.code & kHolzCodeEta ? kHolzEta : kHolzZeta);
      static constexpr struct {
        int bit;
        const char* text;
      } kTeile[] = {{kHolzCodeKnick, ", Knicken"}, {kHolzCodeKipp, ", Kippen"},
                    {kHolzCodeOben, ", oben"},     {kHolzCodeUnten, ", unten"},
                    {kHolzCodeLinks, ", links"},   {kHolzCodeRechts, ", rechts"},
                    {kHolzCodeMitte, ", Mitte"}};
      for (const auto& t : kTeile)
        if (r.code & t.bit) std::fprintf(f, "%s", t.text);
      std::fprintf(f, "):  U╬\\%s╬r = %.3f\n", S, druck ? r.u_c : r.u_t);
    }
    if (r.code & kHolzCodeSchub) {
      std::fprintf(f, "%sFestigkeitskennwerte (Schub) in MN/m╬/2╬r:  ", p);
      if (r.fv_d == r.ftor_d)
        std::fprintf(f, "f╬\\v,d╬r = f╬\\tor,d╬r = %.2f", r.fv_d);
      else
        std::fprintf(f, "f╬\\v,d╬r = %.2f, f╬\\tor,d╬r = %.2f", r.fv_d, r.ftor_d);
      std::fprintf(f, "\n");
      std::fprintf(f, "%sMax. Schubspannungen in MN/m╬/2╬r:  %s╬\\d╬r = %.2f,  %s╬\\tor,d╬r = %.2f\n", p,
                   T, r.tau_d, T, r.tau_tor);
      std::fprintf(f,
                   "%sQuerkraft und Torsion:  (%s╬\\tor,d╬r/U╬\\%s╬r)/f╬\\tor,d╬r + "
                   "((%s╬\\d╬r/U╬\\%s╬r)/f╬\\v,d╬r)╬/2╬r = 1  %s  U╬\\%s╬r = %.3f\n",
                   p, T, T, T, T, kHolzPfeil, T, r.u_v);
    }
  }
  // Bit 20 lies above the check code, whose highest bit is 0x4000, so the two do not collide.
  return r.code | (1 << 20);
}

int Print_Holz_Spannungen_EC_Eintrag(const double forces[6], const Holz_Deskriptor* d,
                                     const Holz_Parameterblock* b, double gamma_m, double k_mod,
                                     double* sigma_max, double* sigma_min, double* tau_d,
                                     double* tau_tor, double* u_c, double* u_t, double* u_v,
                                     double* u, int zweiachsig, int flags) {
  // Adding 0.1 before truncation keeps a stored 0.9999 at 1. The layout comes from the EN entry
  // because it is consulted only for EN; without a block 0 is passed and the call below refuses
  // it.
  const int layout = b ? static_cast<int>(b->norm[1].brand_layout + 0.1) : 0;
  return Print_Holz_Spannungen_EC(forces, d, b, gamma_m, k_mod, sigma_max, sigma_min, tau_d,
                                  tau_tor, u_c, u_t, u_v, u, zweiachsig, flags, layout);
}
