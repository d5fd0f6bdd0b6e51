/*
 * Verifies a cross-section under one set of internal forces and reports stresses, utilisations and
 * a flag word. The full checks end in Run_Stahl_Nachweis, which turns packed options into a mask,
 * builds the thin-walled section and then runs plastic methods, elastic stress checks, c/t limits
 * and buckling in that order. A Stnachw_Check carries mask, flags, level and utilisation between
 * the steps; a plastic method that fails puts elastic bits back into the mask, so the elastic step
 * takes over. The built section lives in a shared record, which must be filled before stresses,
 * limits or buckling read it.
 */
#include "tarvextr/steelcheck/stnachw.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/vukstate.h"
#include "tarvextr/profiles/alguete.h"
#include "tarvextr/profiles/dwqb_builder.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/results/nwsect.h"
#include "tarvextr/steelcheck/plastik.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/section/stdquer.h"
#include "tarvextr/profiles/stguete.h"

namespace {

constexpr double kStnachwPi = 3.14159265358979323846;
constexpr double kStnachwInvSqrt3 = 0.5773502691896258;
constexpr const char* kStnachwIndent = "   ";

// Switches and result slots shared by the calls below. check_mode 4096 means that the build mode
// is chosen per check, and kept holds the handles of the strain iteration in [0] and of the line
// method in [1]. Reset assigns a fresh object, so a new field needs a default initialiser here to
// be reset with the others.
struct Stnachw_State {
  double alu_c = 1.2;
  int symbols_ec = 0;
  int check_mode = 4096;
  int keep_plastic = 0;
  void* kept[2] = {nullptr, nullptr};
  FILE* protocol = nullptr;
  void Reset() { *this = Stnachw_State{}; }
};
Stnachw_State g_stnachw;
// Initialised for its side effect of registering the reset; Stnachw_St mentions it so that it
// counts as used.
const int kStnachwRegistered = Register_State_Reset([] { g_stnachw.Reset(); });

Stnachw_State& Stnachw_St() {
  (void)kStnachwRegistered;
  return g_stnachw;
}

// An option slot: an integer stored as a float with 0.1 added; a slot that
// is not a number or beyond the 32-bit range reads as 0.
int32_t Option_Slot(float f) {
  // The range test must precede the cast, since converting a float outside the int32 range is
  // undefined. A stored 3.1 truncates to 3; the added 0.1 keeps a slightly low float from dropping
  // to 2.
  if (!std::isfinite(f) || f >= 2147483648.0f || f < -2147483648.0f) return 0;
  return static_cast<int32_t>(f);
}

// One slot holds the choices of two norm families, one in each half: 0x00030001 reads as 3 with
// high set and as 1 without.
int32_t Option_Half(int32_t v, bool high) { return high ? (v >> 16) : (v & 0xFFFF); }

// The elastic set and the two clearing masks of a norm kind.
int32_t Elastic_Set(int kind) { return kind == kNormEc3 ? 0x10 : 0x3FC; }

// Null options read as kind 0, the same kind that an unrecognised verification block produces.
int Norm_Kind(const Stahl_Nachweis_Optionen* o) { return o ? (o->word[0] & 0xFFFF) : 0; }

// The four 16-bit option words of the values record for the norm kind.
struct Option_Words {
  int32_t method, limits, stresses, extras;
};
// Decodes the four option slots in one place. EC3 and EC9 take the upper halves and other kinds
// the lower ones; without a values record all four words are 0, which asks for nothing.
Option_Words Read_Option_Words(const Stahl_Nachweis_Optionen* o, const Querschnitt_Werte* w) {
  const int kind = Norm_Kind(o);
  const bool high = o && (kind == kNormEc3 || kind == kNormEc9);
  Option_Words r{};
  if (!w) return r;
  r.method = Option_Half(Option_Slot(w->optionen[0]), high);
  r.limits = Option_Half(Option_Slot(w->optionen[1]), high);
  r.stresses = Option_Half(Option_Slot(w->optionen[2]), high);
  r.extras = Option_Half(Option_Slot(w->optionen[3]), high);
  return r;
}

int Profile_Form_Of(const Querschnitt_Name* name) {
  if (!name) return 0;
  char buf[37] = {};
  // The profile name starts at the fifth character; the first one can be the '-' that marks a
  // turned profile. The 37th byte of buf stays 0 and ends a name that fills all 36 characters.
  std::memcpy(buf, name->text + 4, 36);
  return Get_Profil_Form(buf);
}

double Ratio_Or_Zero(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// The attribute makes the compiler check arguments against literal formats. A null stream makes
// the call do nothing, so the steps can report without testing the stream first.
void Stnachw_Print(FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Stnachw_Print(FILE* f, const char* fmt, ...) {
  if (!f) return;
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(f, fmt, ap);
  va_end(ap);
}

// ---- Limit ratios ----

struct Ct_Core {
  // limit[0] to limit[2] are the c/t limits of classes 1 to 3, k is the plate buckling factor, and
  // eps3 is the ε used for class 3, which can be larger than eps when the part is not fully
  // stressed.
  double eps, eps3, alpha, psi, k, limit[3];
};

// Steps 2 to 5 for one part with its larger and smaller compression.
Ct_Core Ct_Limits(int norm, int flags, int kind, double fy, double E, double fyd, double factor, double sigma1,
                  double sigma2) {
  // The caller must pass sigma1 > 0, with compression positive, because it is a divisor for both ψ
  // and eps3; the two callers skip parts without compression.
  Ct_Core c{1, 1, 1, 1, 0, {0, 0, 0}};
  const bool steel = norm != kNormEc9;
  double eps = (flags & 4) ? factor : 1.0;
  // ε relates the limits to the reference strength of the norm: for EC3 and fy = 355, ε = √(235 /
  // 355) = 0.814. A strength that is not positive leaves the factor out.
  if (fy > 0) eps *= std::sqrt((norm == kNormDin18800 ? 240.0 : norm == kNormEc3 ? 235.0 : 250.0) / fy);
  if (E > 0) eps *= std::sqrt(E / (steel ? 210000.0 : 70000.0));
  double eps3 = eps;
  // A part stressed below the design strength may be more slender in class 3. With fyd = 235 and
  // sigma1 = 58.75 the factor is √4 = 2. Classes 1 and 2 keep the plain ε because they rely on
  // yielding.
  if (steel && sigma1 < fyd && (norm == kNormDin18800 || (flags & 1))) eps3 = eps * std::sqrt(fyd / sigma1);
  double psi = sigma2 / sigma1;
  // The formulas for k and the class limits hold down to ψ = -1, so stronger tension at the other
  // edge is treated as pure bending.
  if (psi < -1) psi = -1;
  // Compressed share of the width: uniform compression gives 1, and pure bending with ψ = -1 gives
  // 1 / 2.
  double alpha = psi >= 0 ? 1.0 : 1.0 / (1.0 - psi);
  if (flags & 2) alpha = 1.0;
  double k = 1.0;
  // Kind 0 is an outstand with the larger compression at its free edge, kind 1 one with it at the
  // supported edge, and kind 2 an internal part. Other kinds take the tube branches, where k stays
  // 1. Uniform compression of kind 0 gives 0.57 - 0.21 + 0.07 = 0.43.
  if (kind == 0) k = 0.57 - 0.21 * psi + 0.07 * psi * psi;
  else if (kind == 1) k = psi >= 0 ? 0.578 / (psi + 0.34) : 1.7 - 5 * psi + 17.1 * psi * psi;
  else if (kind == 2) k = psi > 0 ? 8.2 / (psi + 1.05) : 7.81 - 6.29 * psi + 9.78 * psi * psi;
  c.eps = eps, c.eps3 = eps3, c.alpha = alpha, c.psi = psi, c.k = k;
  double* L = c.limit;
  const double sk = std::sqrt(k), aa = alpha * std::sqrt(alpha);
  if (norm == kNormEc3) {
    if (kind == 0) L[0] = 9 * eps / alpha, L[1] = 10 * eps / alpha, L[2] = 21 * eps3 * sk;
    else if (kind == 1) L[0] = 9 * eps / aa, L[1] = 10 * eps / aa, L[2] = 21 * eps3 * sk;
    else if (kind == 2) {
      // The two formulas meet at α = 0.5: 396 / 5.5 = 72 and 36 / 0.5 = 72.
      if (alpha > 0.5) L[0] = 396 * eps / (13 * alpha - 1), L[1] = 456 * eps / (13 * alpha - 1);
      else L[0] = 36 * eps / alpha, L[1] = 41.5 * eps / alpha;
      L[2] = 42 * eps3 / (0.67 + 0.33 * psi);
    } else L[0] = 50 * eps * eps, L[1] = 70 * eps * eps, L[2] = 90 * eps3 * eps3;
  } else if (norm == kNormDin18800) {
    if (kind == 0 || kind == 1) {
      L[0] = 9 * eps, L[1] = 11 * eps;
      if (kind == 1 && (flags & 2)) L[0] /= aa, L[1] /= aa;
      L[2] = 19.6876 * eps3 * sk;
    } else if (kind == 2) {
      const double a = (flags & 2) ? alpha : std::max(alpha, 0.5);
      L[0] = 32 * eps / a, L[1] = 37 * eps / a;
      L[2] = 27.1367 * eps3 * sk;
      if (psi > 0) L[2] *= 1 - 0.278 * psi - 0.025 * psi * psi;
    } else L[0] = 50 * eps * eps, L[1] = 70 * eps * eps, L[2] = (90 - 10 * (psi + 1)) * eps3 * eps3;
  } else {
    // EN 1999-1-1 Table 6.2: [class B][welded][outstand, internal][class].
    static constexpr double kBeta[2][2][2][3] = {
        {{{3, 4.5, 6}, {11, 16, 22}}, {{2.5, 4, 5}, {9, 13, 18}}},
        {{{3.5, 4.5, 5}, {13, 16.5, 18}}, {{3, 3.5, 4}, {10, 13.5, 15}}}};
    const int b = (flags & 0x1000) ? 1 : 0, w = (flags & 0x2000) ? 1 : 0;
    // Stress gradient factor for kinds 1 and 2: uniform compression gives 1, and ψ = -1 gives 0.4,
    // which raises the limit by 2.5.
    const double eta = 0.7 + 0.3 * psi;
    for (int i = 0; i < 3; ++i) {
      if (kind == 0) L[i] = kBeta[b][w][0][i] * eps;
      else if (kind == 1) L[i] = kBeta[b][w][0][i] * eps / eta;
      else if (kind == 2) L[i] = kBeta[b][w][1][i] * eps / eta;
      else {
        // For tubes the slenderness is 3·√(D/t), so the limit has to be squared and divided by 9
        // to compare with D/t: 22 with ε = 1 gives 484 / 9 = 53.8.
        const double e = i < 2 ? eps : eps3;
        L[i] = (kBeta[b][w][1][i] * e) * (kBeta[b][w][1][i] * e) / 9;
      }
    }
  }
  return c;
}

// ---- Driver helpers ----

struct Stnachw_Symbols {
  const char* ct;
  const char* shear;
  const char* tt;
  const char* tw;
  const char* b;
};
constexpr Stnachw_Symbols kSymbolsEc = {"c/t", "V", "T╬\\t╬r", "T╬\\w╬r", "B"};
constexpr Stnachw_Symbols kSymbolsDin = {"b/t", "Q", "T╬\\p╬r", "T╬\\s╬r", "M╬\\ð╬r"};

// The Eurocode kinds use their own symbols in any case; bit 0 of the switch also brings them into
// reports of the other kinds.
const Stnachw_Symbols& Stnachw_Symbol_Set(int kind) {
  if (kind == kNormEc3 || kind == kNormEc9 || (Get_Stahl_Bezeichnungen_EC() & 1)) return kSymbolsEc;
  return kSymbolsDin;
}

// The order a0, a, b, c, d matches the indices returned by Select_Knickspannungslinie. Its -1 for
// an uncovered section prints as "?".
const char* Stnachw_Curve_Name(int i) {
  static constexpr const char* kNames[5] = {"a0", "a", "b", "c", "d"};
  return i >= 0 && i <= 4 ? kNames[i] : "?";
}
// Imperfection factor of the curve. An index outside the table takes 0.76, the value of curve d
// and the least favourable one, so a section without a curve is still checked.
double Stnachw_Curve_Alpha(int i) {
  static constexpr double kAlpha[5] = {0.13, 0.21, 0.34, 0.49, 0.76};
  return i >= 0 && i <= 4 ? kAlpha[i] : 0.76;
}

// The check's working data.
struct Stnachw_Check {
  const Stahl_Nachweis_Optionen* options;
  int kind;
  int spatial;
  int32_t mask;
  int32_t flags = 0;
  // Elastic bits of the norm kind, put back into the mask when a plastic method cannot be used.
  int32_t L;
  // How far plastic reserves are used: 0 elastic, 1 plastic resistance of the section, 2 when
  // method_flags also has bit 4 and the plastic utilisation is above 0.999. The c/t step later
  // checks class 3 - level, so a higher level means stricter limits.
  int level = 0;
  int code;
  int shape;
  int index;
  double f[8];  // N, Vy, Vz, Tt, My, Mz, Tw, B as given
  // Strengths and stresses here are in N/mm². fy is the grade's value, fy_fi the one after the
  // fire reduction, and fyd is fy_fi divided by the partial factor.
  double fy = 0, fy_fi = 0, fyd = 0, E = 210000, ct_factor = 1;
  double sigma_abs = 0, tau_abs = 0, sigma_v = 0;
  double U = 0, M_gr = 0;
  FILE* out = nullptr;
  Stahl_Nachweis_Record* record = nullptr;
  const Querschnitt_Kopf* kopf;
  const Querschnitt_Name* name;
  const Querschnitt_Werte* werte;
  int method_flags;
};

// Raises the level after a plastic method. Because of max, a second method cannot lower what an
// earlier one set. Even at a low plastic utilisation the level becomes 1 once the elastic
// comparison stress exceeds fyd by more than 0.1 %, since the section then relies on yielding.
void Level_Update(Stnachw_Check& c, double U_pl) {
  if (U_pl > 0.999) c.level = std::max(c.level, (c.method_flags & 4) ? 2 : 1);
  else if (c.sigma_v > 1.001 * c.fyd) c.level = std::max(c.level, 1);
}

// Gives up one plastic method: its bit goes, the elastic set comes in, and the error flag stays in
// the result. This works because the plastic steps run before the elastic one reads the mask.
void Stnachw_Fallback(Stnachw_Check& c, int32_t bit) {
  c.flags |= kStahlFehlerPlastisch;
  c.mask = (c.mask & ~bit & ~kMaskEl750) | c.L;
}

// The forces handed to a plastic method: kN, kNcm, kNcm², turned by the
// build's mode.
void Plastic_Forces(const Stnachw_Check& c, double out[8], double my_factor, double mz_factor) {
  // Moments go from kNm to kNcm with 100 and the bimoment from kNm² to kNcm² with 1e4. The
  // bimoment shares the factor of Mz, so both are raised together when the limit moment about that
  // axis is capped.
  out[0] = c.f[0], out[1] = c.f[1], out[2] = c.f[2], out[3] = c.f[3] * 100;
  out[4] = c.f[4] * 100 * my_factor, out[5] = c.f[5] * 100 * mz_factor, out[6] = c.f[6] * 100;
  out[7] = c.f[7] * 1e4 * mz_factor;
  // The build mode defines the axes of the given forces. Mode 1 needs no conversion; for other
  // modes the eight values are transformed in place with the section's angle alpha.
  const DWQB_Platten& pl = DWQB_Plates();
  if (pl.mode != 1)
    Transform_DWQB_Schnittgroessen(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7],
                                   DWQB().values.alpha, pl.mode);
}

void Plastic_Records(const Stnachw_Check& c, double strength[7], double section[9]) {
  const float* z = c.werte->zusatz;
  const DWQB_Values& v = DWQB().values;
  // The factor 0.1 turns N/mm² into kN/cm², to match forces in kN and lengths in cm.
  strength[0] = c.fy_fi * 0.1, strength[1] = c.fyd * 0.1, strength[2] = c.E * 0.1;
  strength[3] = z[1], strength[4] = z[2], strength[5] = 0, strength[6] = z[3];
  section[0] = c.werte->flags;
  section[1] = v.alpha, section[2] = v.ys, section[3] = v.zs, section[4] = v.yM, section[5] = v.zM;
  section[6] = z[0], section[7] = 0.001, section[8] = 100.0;
}

void Interaction_Step(Stnachw_Check& c, double gamma_0, const Stnachw_Symbols& sym) {
  double p[6];
  for (int i = 0; i < 6; ++i) p[i] = c.werte->interaktion[i];
  // The fifth interaction value is divided by the partial factor on a local copy, so the values
  // record stays unchanged and repeated checks do not divide twice.
  p[4] /= gamma_0;
  double M_R = 0, U_pl = 0, pair[2] = {0, 0};
  int work = 0;
  // The codes 1 to 4 name the quantity that exceeds its limit, and pair then holds the ratio and
  // its limit for the message.
  const int code = Calc_Interaktion_NMV(c.f[0], c.f[4], c.f[2], p, c.kopf->interaction, &M_R, &work, &U_pl, pair);
  if (code != 0) {
    c.mask = (c.mask & ~kMaskInteraktion & ~kMaskEl750) | c.L;
    // Flags are assigned here, not merged, and level and utilisation return to 0, so the elastic
    // step starts as if no plastic method had been run. The success path also assigns, hence this
    // step has to run before the other plastic methods.
    c.flags = 0x11008700;
    c.level = 0;
    c.U = 0;
    Stnachw_Print(c.out, "%s╬bFehler╬r in Interaktion:  ", kStnachwIndent);
    switch (code) {
      case 1: Stnachw_Print(c.out, "N / N╬\\pl╬r = %.2f > %.2f", pair[0], pair[1]); break;
      case 2: Stnachw_Print(c.out, "%s / %s╬\\pl╬r = %.2f > %.2f", sym.shear, sym.shear, pair[0], pair[1]); break;
      case 3: Stnachw_Print(c.out, "N╬\\0╬r / N╬\\pl╬r = %.2f > %.2f", pair[0], pair[1]); break;
      case 4: Stnachw_Print(c.out, "M / M╬\\pl╬r = %.2f > %.2f", pair[0], pair[1]); break;
      default: Stnachw_Print(c.out, "unbekannter Fehler !!!"); break;
    }
    Stnachw_Print(c.out, "\n");
    return;
  }
  c.U = U_pl;
  // No max is needed as in Level_Update, because this is the first step to settle the level; it
  // can also bring the starting level of 1 down to 0.
  if (U_pl > 0.999) c.level = (c.method_flags & 4) ? 2 : 1;
  else c.level = c.sigma_v > 1.001 * c.fyd ? 1 : 0;
  c.M_gr = M_R;
  c.flags = 0x4F00;
  Stnachw_Print(c.out, "%sAusnutzung aus Interaktion:  M╬\\gr╬r = %.2f kNm  %s  U╬\\%s╬r = %.3f\n", kStnachwIndent,
        c.M_gr, "ê", "╠", c.U);
}

// Stores the handle for the caller while results are kept. From then on the steps no longer free
// it, so it belongs to whoever fetches it through Get_Kept_Plastic_Results.
void Kept_Handle(int which, void* handle) {
  if (Get_Keep_Plastic_Results()) Stnachw_St().kept[which] = handle;
}

void Strain_Step(Stnachw_Check& c) {
  double forces[8], strength[7], section[9];
  Plastic_Forces(c, forces, 1, 1);
  Plastic_Records(c, strength, section);
  PLO_Ergebnis r{};
  void* handle = nullptr;
  // Line results are requested only if somebody reads them: the report or a caller that keeps
  // them. Otherwise a null address is passed and just the summary is computed.
  const bool want = c.out || Get_Keep_Plastic_Results();
  if (!Calc_PLO_Dehnungsiteration(forces, strength, section, &r, want ? &handle : nullptr)) {
    // This path returns before the handle is stored or printed, so whatever was already allocated
    // has to be freed here.
    Free_PLO_Line_Results(static_cast<PLO_Line_Results*>(handle));
    Stnachw_Fallback(c, kMaskDehnung);
    Stnachw_Print(c.out, "%s╬bUnbekannter Fehler╬r im Verfahren der Dehnungsiteration !!!\n", kStnachwIndent);
    return;
  }
  Kept_Handle(0, handle);
  if (c.record) std::memcpy(c.record->plo, &r, sizeof r);
  if (c.out) Print_PLO_Result(c.out, 0, kStnachwIndent, forces, &r, handle);
  // Line results nobody keeps go after their report.
  if (!Get_Keep_Plastic_Results()) Free_PLO_Line_Results(static_cast<PLO_Line_Results*>(handle));
  if (r.flags & kPlastikTraegt) {
    // The limit moment: the major bending moment of the limit state.
    Level_Update(c, r.Upl);
    // 0x800 marks the utilisation as valid, which the driver tests before writing its output. The
    // limit moment is converted from kNcm to kNm by 0.01 on the next line.
    c.flags |= 0x4800;
    c.M_gr = std::fabs(r.Mypl) * 0.01;
    c.U = r.Upl;
  } else {
    Stnachw_Fallback(c, kMaskDehnung);
  }
  if (r.Upl > 990000) std::printf("  pl: U > 0.99e6\n");
}

// Counterpart of Strain_Step for the line method, with the same handling of its handle: requested
// for the report or for keeping, stored in slot 1, and freed here if results are not kept.
void Lines_Step(Stnachw_Check& c) {
  double forces[8], strength[7], section[9];
  Plastic_Forces(c, forces, 1, 1);
  Plastic_Records(c, strength, section);
  TSV_Linien_Ergebnis r{};
  void* handle = nullptr;
  const bool want = c.out || Get_Keep_Plastic_Results();
  if (!Calc_TSV_Linien(forces, strength, section, &r, want ? &handle : nullptr)) {
    Free_TSV_Linien(static_cast<TSV_Linienliste*>(handle));
    Stnachw_Fallback(c, kMaskTsvLinien);
    Stnachw_Print(c.out, "%s╬bUnbekannter Fehler╬r im Teilschnittgrößen-Verfahren !!!\n", kStnachwIndent);
    return;
  }
  Kept_Handle(1, handle);
  if (c.record) std::memcpy(c.record->tsv_linien, &r, sizeof r);
  if (c.out) Print_TSV_Linien(c.out, 0, kStnachwIndent, forces, &r, handle);
  // A line list nobody keeps goes after its report.
  if (!Get_Keep_Plastic_Results()) Free_TSV_Linien(static_cast<TSV_Linienliste*>(handle));
  if (r.status & kPlastikTraegt) {
    // The limit moment: the section's major moment at the limit state.
    Level_Update(c, r.Upl);
    c.flags |= 0x4800;
    // The moment is scaled by the load factor of the limit state. With My = 5000 kNcm and fpl =
    // 1.2 the limit moment is 6000 kNcm, or 60 kNm.
    c.M_gr = std::fabs(r.My * r.fpl) * 0.01;
    c.U = r.Upl;
  } else {
    Stnachw_Fallback(c, kMaskTsvLinien);
  }
  if (r.Upl > 990000) std::printf("  pl: U > 0.99e6\n");
}

// Names the first stage that failed. The bits are tested in the order 0x10, 0x1, 0x2, 0x4, 0x8, so
// R = 0x13 passes the first three and reports the normal force. Each text must contain exactly one
// %s, because the format is chosen at run time and gets just the indent.
void Tsv_Ladder(const Stnachw_Check& c, int32_t R) {
  const char* text = nullptr;
  if (!(R & 0x10)) text = "%s╬bDer Querschnitt kann nicht nachgewiesen werden !!!╬r\n";
  else if (!(R & 0x1)) text = "%s╬bDie Schubspannungen können vom Querschnitt nicht aufgenommen werden !!!╬r\n";
  else if (!(R & 0x2)) {
    const int cls = c.werte->flags & 0xF;
    text = (cls == 1 || cls == 14 || cls == 15)
               ? "%s╬bDie Biegemomente können vom Querschnitt (mit Schub) nicht aufgenommen werden !!!╬r\n"
               : "%s╬bDie Gurtbiegemomente können vom Querschnitt (mit Schub) nicht aufgenommen werden !!!╬r\n";
  } else if (!(R & 0x4))
    text = "%s╬bDie Normalkraft kann vom Querschnitt (mit Schub und Gurtbiegung) nicht aufgenommen werden "
           "!!!╬r\n";
  else if (!(R & 0x8))
    text = "%s╬bDas y-Moment kann vom Querschnitt (mit Schub, Gurtbiegung und Normalkraft) nicht aufgenommen "
           "werden !!!╬r\n";
  else text = "%s╬bUnbekannter Fehler╬r in Teilschnittgrößenverfahren !!!\n";
  Stnachw_Print(c.out, text, kStnachwIndent);
}

void Plates_Step(Stnachw_Check& c) {
  // Limitation of the limit bending moments (DIN 18800-1 El. 755) unless
  // the redistribution is chosen.
  double fy_factor = 1, fz_factor = 1;
  if (!(c.mask & kMaskUmlagerung)) {
    const double ay = c.werte->zusatz[14], az = c.werte->zusatz[15];
    // The acting moment is raised instead of the resistance being cut. A shape factor of 1.5 gives
    // 0.8 · 1.5 = 1.2, which has the same effect as limiting the plastic moment to 1.25 times the
    // elastic one.
    if (ay > 1.25) fy_factor = 0.8 * ay;
    if (az > 1.25) fz_factor = 0.8 * az;
  }
  double forces[8];
  Plastic_Forces(c, forces, fy_factor, fz_factor);
  const double strength[2] = {c.fy_fi * 0.1, c.fyd * 0.1};
  TSV_Ergebnis r;
  // The result is copied bytewise into the record, so growth of TSV_Ergebnis beyond the reserved
  // space must stop the build.
  static_assert(sizeof r <= sizeof c.record->tsv);
  if (!Calc_TSV_Result(forces, strength, c.kopf, c.werte, c.name, &r)) {
    Stnachw_Fallback(c, kMaskTsvBleche);
    Stnachw_Print(c.out, "%s╬bUnbekannter Fehler╬r in Teilschnittgrößenverfahren !!!\n", kStnachwIndent);
    return;
  }
  if (c.record) std::memcpy(c.record->tsv, &r, sizeof r);
  if (c.out) Print_TSV_Result(c.out, 0, kStnachwIndent, &r);
  const int32_t R = r.status;
  const bool all = (R & 0x1F) == 0x1F;
  if (R & kPlastikTraegt) {
    Level_Update(c, r.U);
    // The method returns a limit moment for each bending direction; the sign of the given My
    // selects the one that applies.
    c.M_gr = std::fabs(c.f[4] < 0 ? r.My_s_min : r.My_s_max) * 0.01;
    c.flags |= 0x4800;
    c.U = r.U;
    // The section can carry the load although a stage bit is unset; the report then still names
    // that stage.
    if (c.out && !all) Tsv_Ladder(c, R);
  } else {
    Stnachw_Fallback(c, kMaskTsvBleche);
    if (c.out) {
      Tsv_Ladder(c, R);
      Stnachw_Print(c.out, "%s╬bDer Nachweis wird elastisch geführt !!!\n", kStnachwIndent);
    }
  }
}

// Flexural buckling with the European curves for up to two axes. It reads the shared section
// record and the stress mask's fire bit, leaves the stress utilisation alone and writes its own
// result to U_knick. Nothing happens unless one of the 0x70000 bits is set.
void Buckling_Step(Stnachw_Check& c, double gamma_1, double* U_knick) {
  if (!(c.mask & 0x70000)) return;
  const double N = c.f[0];
  if (N >= 0) {
    *U_knick = 0;
    // Under tension or zero force the requested checks count as done with utilisation 0, so their
    // bits still go into the flags.
    c.flags |= c.mask & 0x70000;
    Stnachw_Print(c.out, "%sKnicken:  N = %.2f kN > 0,  Nachweis nicht erforderlich !!!\n", kStnachwIndent, N);
    return;
  }
  // A general section has no thin-walled model and no second moments.
  if (c.shape < 0) return;
  // A positive profile index means a profile from the tables, whose form comes from its name;
  // otherwise the shape code itself is the form. An imported shape keeps form 99, which has no
  // buckling curve and therefore takes the least favourable factor.
  int index = 0, turned = 0, form = 99;
  if (c.shape != kShapeImport) {
    index = c.kopf->profile_index;
    if (index > 0) {
      turned = c.name->text[0] == '-';
      form = Profile_Form_Of(c.name);
    } else {
      form = c.shape;
    }
  }
  const DWQB_Values& v = DWQB().values;
  double fy, E, G = 81000;
  if (c.kind == kNormEc9) fy = Get_Aluguete_F0(c.code), E = Get_Aluguete_E_G(c.code, &G);
  else fy = Get_Stahlguete_Fy(c.code, 10 * v.t_max), E = Get_Stahlguete_E_G(c.code, &G);
  // In a fire check the reduced strength and stiffness enter both the plastic force and λ1, so
  // they must be applied before those two are computed.
  if (c.mask & kMaskBrand) fy *= c.werte->k_y_fi, E *= c.werte->k_E_fi, G *= c.werte->k_E_fi;
  // The area is in cm² and the strength is brought to kN/cm²: 100 cm² at 235 N/mm² with γ = 1
  // gives 2350 kN.
  const double Npl = v.A * (fy * 0.1) / gamma_1;
  // Slenderness at which the elastic critical stress equals fy: E = 210000 and fy = 235 give π ·
  // 29.9 = 93.9.
  const double lambda1 = fy > 0 ? kStnachwPi * std::sqrt(E / fy) : 0;
  const double dy = v.y_max - v.y_min, dz = v.z_max - v.z_min;
  // A turned profile lies on its side, so its own height is the width of the built section.
  const double hb = turned ? Ratio_Or_Zero(dy, dz) : Ratio_Or_Zero(dz, dy);
  const double t = 10 * v.t_max;
  double I1, I2;
  // In space the principal axes are used. In the plane a section whose principal axes are rotated
  // gets the smaller principal value for both directions, which is conservative; otherwise the
  // values about y and z apply directly.
  if (c.spatial) I1 = v.I1, I2 = v.I2;
  else if (std::fabs(v.alpha) > 0.001) I1 = I2 = std::min(v.I1, v.I2);
  else I1 = v.Iy, I2 = v.Iz;
  // One buckling direction: slenderness, curve, reduction factor and utilisation, with both report
  // lines. The argument which selects just the wording, while axis_flag tells the curve table
  // whether the strong axis (0) or the weak one is meant.
  auto axis = [&](int which, double I, double beta, double L, int axis_flag) -> double {
    const double Lcr = beta * 100 * L;
    const double lam = (lambda1 > 0 && v.A > 0) ? Lcr / (std::sqrt(I / v.A) * lambda1) : 0;
    const int curve = Select_Knickspannungslinie(axis_flag, c.code, form, hb, t, index);
    const double a = Stnachw_Curve_Alpha(curve);
    const double phi = 0.5 * (1 + a * (lam - 0.2) + lam * lam);
    // For λ = 1 and curve b: φ = 0.5 · (1 + 0.34 · 0.8 + 1) = 1.136 and χ = 1 / (1.136 + 0.539) =
    // 0.597. Below λ = 0.2 the formula would exceed 1, so it is capped; the test of λ against φ
    // keeps the root real.
    const double chi = lam <= phi ? std::min(1.0, 1.0 / (phi + std::sqrt(phi * phi - lam * lam))) : 1.0;
    const double Nb = chi * Npl;
    const double u = Nb != 0 ? -N / Nb : 0;
    if (which == 0) {
      if (c.spatial) Stnachw_Print(c.out, "%sKnicken um die %s-Achse", kStnachwIndent, "┴");
      else Stnachw_Print(c.out, "%sKnicken in der Ebene", kStnachwIndent);
    } else {
      if (c.spatial) Stnachw_Print(c.out, "%sKnicken um die %s-Achse", kStnachwIndent, "Ë");
      else Stnachw_Print(c.out, "%sKnicken aus der Ebene heraus", kStnachwIndent);
    }
    Stnachw_Print(c.out,
          ":  L╬\\cr╬r = %s * L = %.2f * %.0f cm = %.0f cm,  %s╬\\quer╬r = %.3f, %s[%s] = %.2f\n", "╗",
          beta, L * 100, Lcr, "┼", lam, "║", Stnachw_Curve_Name(curve), a);
    Stnachw_Print(c.out,
          "%s    %s = %.3f,  N╬\\b,Rd╬r = %s * N╬\\pl,d╬r = %.3f * %.2f kN = %.2f kN  %s  U╬\\b,Rd╬r = "
          "%.3f\n",
          kStnachwIndent, "┌", phi, "╝", chi, Npl, Nb, "ê", u);
    return u > 0 ? u : 0;
  };
  double U1 = 0;
  if ((c.mask & kMaskKnickenY) && I1 > 1e-8) {
    U1 = axis(0, I1, c.werte->beta1, c.werte->L1, turned);
    c.flags |= kMaskKnickenY;
  }
  *U_knick = U1;
  if ((c.mask & kMaskKnickenZ) && I2 > 1e-8) {
    const double U2 = axis(1, I2, c.werte->beta2, c.werte->L2, !turned);
    *U_knick = std::max(U1, U2);
    c.flags |= kMaskKnickenZ;
  }
}

void Store_Point(Stahl_Nachweis_Punkt* p, int i) {
  const DWQB_Platten& pl = DWQB_Plates();
  const DWQB_Values& v = DWQB().values;
  // An index outside the point array leaves the entry at the zeros the record was cleared to.
  if (i < 0 || i >= kDwqbMaxPoints) return;
  p->y = static_cast<float>(pl.point_y[i] - v.ys);
  p->z = static_cast<float>(pl.point_z[i] - v.zs);
  // Coordinates are relative to the centroid, and the stresses stay in kN/cm² as built, whereas
  // the driver's stress outputs are multiplied by 10 to N/mm².
  p->sigma = static_cast<float>(pl.sigma[i]);
  p->tau = static_cast<float>(pl.tau[i]);
  p->sigma_v = static_cast<float>(pl.sigma_v[i]);
}

}  // namespace

void stnachw_internal::Set_Protocol_Stream(FILE* stream) { Stnachw_St().protocol = stream; }

// ---- Options and mask ----

Stahl_Nachweis_Optionen Get_Stahl_Nachweis_Optionen(const NachweisDaten* block) {
  Stahl_Nachweis_Optionen o{{0, 0}};
  if (!block) return o;
  // The block kind yields the norm kind in the low half of word 0. For the kinds marked always,
  // bit 0x10000 is set whatever the first integer says. An unlisted kind returns zeros.
  int kind = 0, always = 0;
  switch (block->kind) {
    case 211: kind = 1; break;
    case 212:
    case 213:
    case 214: kind = 1, always = 1; break;
    case 261: kind = 2; break;
    case 262:
    case 264: kind = 2, always = 1; break;
    default: return o;
  }
  // Reads an integer of the block only if the array exists and is long enough; a shorter block
  // behaves as if the rest were 0.
  auto integer = [&](int i) { return block->ints && i < block->c ? block->ints[i] : 0; };
  o.word[0] = kind;
  if (always || integer(0)) o.word[0] |= 0x10000;
  // The mask reads this bit as "no stress or section checks" and the 0x40000 bit below as "no
  // buckling checks".
  if (integer(1)) o.word[0] |= 0x20000;
  if (integer(2)) o.word[0] |= 0x40000;
  // Marks the fire check; without it the mask ignores the fire option of the section.
  o.word[1] = block->kind == 214 ? 0x10000 : 0;
  return o;
}

Stahl_Nachweis_Optionen Get_Stahl_Nachweis_Optionen_Nw(const Nachweis* verification) {
  if (!verification) return Stahl_Nachweis_Optionen{{0, 0}};
  return Get_Stahl_Nachweis_Optionen(Get_Nachweis_Data(verification));
}

int32_t Get_Stahl_Nachweis_Optionen_Typ(const NachweisDaten* block) { return Get_Stahl_Nachweis_Optionen(block).word[0]; }

int32_t Get_Stahl_Nachweis_Optionen_Nw0(const Nachweis* verification) {
  return Get_Stahl_Nachweis_Optionen_Nw(verification).word[0];
}

// Turns options and section data into the bits that steer the driver. A plastic method the section
// does not support is replaced by the elastic set here, before anything is computed, so the driver
// meets just methods that are allowed to start. Order matters: the method is settled first, then
// the local plastification rules look at the remaining elastic bits, and the buckling bits come
// last.
int32_t Get_Stahl_Nachweis_Mask(const Stahl_Nachweis_Optionen* options, const Querschnitt_Kopf* kopf,
                                const Querschnitt_Name* name, const Querschnitt_Werte* werte, int spatial) {
  if (!kopf || !werte) return 0;
  const Option_Words w = Read_Option_Words(options, werte);
  const int kind = Norm_Kind(options);
  const int32_t w0 = options ? options->word[0] : 0;
  const bool fire = options && (options->word[1] & 0x10000);
  // For EC3 the set is the single bit 0x10 and for other kinds 0x3FC. Clearing it therefore leaves
  // the other stress bits of an EC3 check in place.
  const int32_t L = Elastic_Set(kind);
  const int32_t clear1 = L, clear2 = L | kMaskTsvBleche;
  const int a = kopf->shape_code;
  const int B = a == kShapeImport ? 0 : kopf->profile_index;
  int32_t mask = 0;
  // A general section has no thin-walled model, so no plastic method, shear check or c/t check is
  // offered, just the normal stress.
  if (a < 0) {
    mask = (w0 & 0x20000) ? 0 : ((w.stresses & 0x5) ? kMaskSigma : 0);
    if (!spatial) return mask;
  } else if (w0 & 0x20000) {
    mask = 0;
  } else {
    // Indexed by the method number of the options. Number 2 has no bit and a number outside 1 to 5
    // is ignored; both leave the plain stress checks.
    static constexpr int32_t kMethodBits[6] = {0, kMaskInteraktion, 0, kMaskTsvBleche, kMaskDehnung, kMaskTsvLinien};
    if (w.method >= 1 && w.method <= 5) mask = kMethodBits[w.method];
    if (w.limits) mask |= kMaskGrenzCt;
    if (w.stresses & 1) mask |= kMaskSigma;
    if (w.stresses & 2) mask |= kMaskTau;
    if (w.stresses & 4) mask |= kMaskSigmaV;
    if (w.extras & 1) mask |= kMaskEl747;
    if (w.extras & 2) mask |= kMaskEl749;
    if (w.extras & 4) mask |= kMaskEl750;
    if (fire && (w.extras & 0x2000)) mask |= kMaskBrand;
    if (mask & kMaskInteraktion) {
      // The interaction formulas exist for types 1 to 5 and for plane bending only. If they apply
      // they replace the elastic set and the plate method.
      if (kopf->interaction >= 1 && kopf->interaction <= 5 && !spatial) mask &= ~clear2;
      else mask = (mask & ~kMaskInteraktion) | L;
    }
    const bool R = w.extras & 0x1000;
    // This bit of the section flags is the precondition for the three numerical plastic methods
    // below; without it each of them falls back to the elastic set.
    const bool P = werte->flags & 0x1000000;
    if (mask & kMaskTsvBleche) {
      const int cls = werte->flags & 0xF;
      if (P && (cls == 1 || cls == 2 || cls == 3 || cls == 14 || cls == 15)) {
        mask &= ~clear1;
        if (R) mask |= kMaskUmlagerung;
      } else {
        mask = (mask & ~kMaskTsvBleche) | L;
      }
    }
    for (int32_t bit : {kMaskDehnung, kMaskTsvLinien}) {
      if (!(mask & bit)) continue;
      if (P) {
        mask &= ~clear1;
        if (R) mask |= kMaskUmlagerung;
      } else {
        mask = (mask & ~bit) | L;
      }
    }
    // Local plastification as the mask now stands: asked for by the options
    // or brought in by the elastic set of a plastic method that cannot run,
    // and gone where a plastic check cleared the elastic bits. El. 750 holds
    // for rolled I profiles only.
    if (mask & (kMaskEl747 | kMaskEl749 | kMaskEl750)) {
      mask |= 0x31C;
      if ((mask & kMaskEl750) && B > 0 && Profile_Form_Of(name) == kFormI) mask |= 0x39C;
      else mask &= ~kMaskEl750;
    }
    if (mask & kMaskGrenzCt) {
      // Flats and rounds are exempt from the c/t check. For table profiles the form must come from
      // the name, as the shape code does not tell it.
      const int form = B > 0 ? Profile_Form_Of(name) : a;
      if (form == kFormFlach || form == kFormRund) mask &= ~kMaskGrenzCt;
    }
  }
  // Buckling is offered for EC3 only. With bit 0x10000 the direction in the plane is left out; in
  // a spatial check both directions are. The bits are added after the stress part, so they are
  // also set when the section checks are switched off.
  if (kind == kNormEc3 && !(w0 & 0x40000)) {
    if (!(spatial && (w0 & 0x10000))) {
      if (w.extras & 0x200) mask |= kMaskKnickenZ;
      if ((w.extras & 0x100) && !(w0 & 0x10000)) mask |= kMaskKnickenY;
    }
    if (w.extras & 0x400) mask |= kMaskStabilitaet;
  }
  return mask;
}

// Without options the Eurocode table is assumed, so index 5 becomes 0x10005.
int Make_Stahlguete_Code(const Stahl_Nachweis_Optionen* options, int index) {
  if (!options) return (index & 0xFFFF) | 0x10000;
  return Make_Werkstoff_Code(Norm_Kind(options), index);
}

// Steel grades carry the norm in bit 0x10000 above the 16-bit index: index 5 is 0x10005 for EC3
// and 5 for the other steel norm. Aluminium indices pass through unchanged because they belong to
// a table of their own.
int Make_Werkstoff_Code(int norm_kind, int index) {
  if (norm_kind == kNormEc9) return index;
  return (index & 0xFFFF) | (norm_kind == kNormEc3 ? 0x10000 : 0);
}

double Get_Werkstoff_Fy(const Stahl_Nachweis_Optionen* options, int code, double t) {
  // Without options the norm is unknown, and the fixed strength of 235 N/mm² stands in; neither
  // code nor thickness is looked at.
  if (!options) return 235;
  return Norm_Kind(options) == kNormEc9 ? Get_Aluguete_F0(code) : Get_Stahlguete_Fy(code, t);
}

double Get_Werkstoff_E_G(const Stahl_Nachweis_Optionen* options, int code, double* g) {
  // Written before the early return, so the caller gets a shear modulus even without options.
  if (g) *g = 81000;
  if (!options) return 210000;
  return Norm_Kind(options) == kNormEc9 ? Get_Aluguete_E_G(code, g) : Get_Stahlguete_E_G(code, g);
}

const char* Get_Werkstoff_Name(const Stahl_Nachweis_Optionen* options, int code) {
  if (!options) return "?????";
  return Norm_Kind(options) == kNormEc9 ? Get_Aluguete_Name(code) : Get_Stahlguete_Name(code);
}

// ---- Switches ----

double Set_Alu_Interaktion_C(double c) {
  const double old = Stnachw_St().alu_c;
  // The square root of C later scales the limit of the comparison stress, so zero or a negative
  // value restores 1.2 instead of being stored.
  Stnachw_St().alu_c = c > 0 ? c : 1.2;
  return old;
}
double Get_Alu_Interaktion_C() { return Stnachw_St().alu_c; }

int Set_Stahl_Bezeichnungen_EC(int flag) {
  const int old = Stnachw_St().symbols_ec;
  Stnachw_St().symbols_ec = flag;
  return old;
}
int Get_Stahl_Bezeichnungen_EC() { return Stnachw_St().symbols_ec; }

int Set_DWQB_Check_Mode(int mode) {
  const int old = Stnachw_St().check_mode;
  // Cached sections were built under the old mode, so a real change has to drop them; setting the
  // same mode again keeps the cache.
  if (mode != old) Invalidate_DWQB_Profile_Cache();
  Stnachw_St().check_mode = mode;
  return old;
}
int Get_DWQB_Check_Mode() { return Stnachw_St().check_mode; }

// A mode set explicitly wins. Under the default 4096 a plane check uses mode 4, a spatial one mode
// 1, and shape 12 in space mode 7. Run_Stahl_Nachweis and Calc_Stahl_Randspannungen both ask here,
// so they build a section alike.
int Get_DWQB_Mode_For_Check(int shape_code, int spatial) {
  const int m = Stnachw_St().check_mode;
  if (m != 4096) return m;
  if (!spatial) return 4;
  return shape_code == 12 ? 7 : 1;
}

int Set_Keep_Plastic_Results(int flag) {
  const int old = Stnachw_St().keep_plastic;
  Stnachw_St().keep_plastic = flag ? 1 : 0;
  return old;
}
int Get_Keep_Plastic_Results() { return Stnachw_St().keep_plastic; }
// Returns the live two-slot array, not a copy. The next check sets both slots to null without
// freeing them, so handles have to be taken out before another check runs.
void** Get_Kept_Plastic_Results() { return Stnachw_St().keep_plastic ? Stnachw_St().kept : nullptr; }

// ---- Limit ratios ----

int Calc_Grenz_ct_Ausnutzung(const Grenz_ct_Eingabe* in, Grenz_ct_Ergebnis* res) {
  // For every compressed plate of the built section the existing c/t is divided by the limits of
  // the three classes, and the largest ratios are kept. In v, slots 0 to 2 belong to outstands, 3
  // to 5 to internal parts and tubes, 6 to 8 to both together, and 12 to 14 hold the ε of the
  // governing plate. The plates must already carry stresses.
  if (!in || !res) return 0;
  *res = Grenz_ct_Ergebnis{};
  double* r = res->v;
  const DWQB_Platten& pl = in->plates ? *in->plates : DWQB_Plates();
  const int norm = in->options & 0xFFFF;
  // Get_DWQB_Platte reads the builder's record; another record is read alike.
  for (int i = 0; i < pl.plate_count && i < kDwqbMaxArray; ++i) {
    int kind = pl.plate_type[i];
    // Plates marked -2 take no part in the check.
    if (kind == -2) continue;
    const int p1 = pl.plate_points[i][0], p2 = pl.plate_points[i][1];
    if (p1 < 0 || p1 >= kDwqbMaxPoints || p2 < 0 || p2 >= kDwqbMaxPoints) continue;
    double s1 = 10 * pl.sigma[p1], s2 = 10 * pl.sigma[p2];
    const double a = pl.plate_pos[i][0], b = pl.plate_pos[i][1];
    if (a != 0 || b != 0) {
      // The flat part ends short of the plate's end points, so the stresses are interpolated to
      // its edges. From -100 and 100 with a = b = 0.1 the edges get -80 and 80. Both values use
      // the original pair, hence the temporaries.
      const double t1 = s1 * (1 - a) + s2 * a, t2 = s2 * (1 - b) + s1 * b;
      s1 = t1, s2 = t2;
    }
    // From here on compression is positive, as Ct_Limits expects.
    const double c1 = -s1, c2 = -s2;
    const double sigma1 = std::max(c1, c2), sigma2 = std::min(c1, c2);
    // Kinds 0 and 1 describe an outstand whose larger compression is at the first point. If it is
    // at the second, the free and supported edges change roles, so the kind is swapped.
    if (c2 > c1) {
      if (kind == 0) kind = 1;
      else if (kind == 1) {
        if (c2 > 1e-5 * in->f_y) kind = 0;
        else continue;
      }
    }
    // Parts in tension or with negligible compression cannot buckle; skipping them also keeps
    // sigma1, a divisor in Ct_Limits, above zero.
    if (sigma1 <= 1e-5 * in->f_y) continue;
    const Ct_Core c = Ct_Limits(norm, in->flags, kind, in->f_y, in->E, in->f_yd, in->factor, sigma1, sigma2);
    const double ct = std::max(pl.plate_ct[i], 0.0);
    const int group = (kind == 0 || kind == 1) ? 0 : 3;
    for (int k = 0; k < 3; ++k) {
      if (!(c.limit[k] > 0)) continue;
      const double U = ct / c.limit[k];
      if (U > r[group + k]) r[group + k] = U;
      // The ε is stored together with the overall maximum, so the report shows the one that
      // belongs to the governing plate. Class 3 has its own ε.
      if (U > r[6 + k]) r[6 + k] = U, r[12 + k] = k == 2 ? c.eps3 : c.eps;
    }
    if ((in->flags & 1) && c.eps3 > 0) {
      const double M = r[group + 2];
      if (c.eps * M / c.eps3 > 1) r[11] = std::max(r[11], M * M);
    }
  }
  return 1;
}

int Calc_Grenz_ct_Teil(const Grenz_ct_Teil_Eingabe* in, Grenz_ct_Teil_Ergebnis* res) {
  if (!in) return 0;
  // Limits of a single part from its two edge stresses, tension positive. The defaults remain if
  // there is no compression, with zero limits meaning that none apply.
  Grenz_ct_Teil_Ergebnis out{1, 1, 1, 1, 0, {0, 0, 0}};
  const double c1 = -in->s1, c2 = -in->s2;
  const double sigma1 = std::max(c1, c2), sigma2 = std::min(c1, c2);
  int kind = in->kind;
  if (c2 > c1 && (kind == 0 || kind == 1)) kind = 1 - kind;
  if (sigma1 <= 0) {
    // Marks a part without compression; a computed ψ cannot be mistaken for it, because it is
    // never below -1.
    out.psi = -1000;
  } else {
    const Ct_Core c = Ct_Limits(in->options & 0xFFFF, in->flags, kind, in->f_y, in->E, in->f_yd, in->factor,
                                sigma1, sigma2);
    out = {c.eps, c.eps3, c.alpha, c.psi, c.k, {c.limit[0], c.limit[1], c.limit[2]}};
  }
  if (res) *res = out;
  return 1;
}

// Returns 0 to 4 for the curves a0, a, b, c and d, or -1 if the section is not covered. Table
// profiles and built-up sections have separate rules, told apart by profile_index > 0. Axis 0 is
// the strong axis, t is in mm, and the added 0.001 keeps rounding from moving a value that lies on
// a limit.
int Select_Knickspannungslinie(int axis, int code, int form, double h_b, double t, int profile_index) {
  const int grade = code & 0xFFFF;
  const bool s460 = grade == 12 || grade == 13;
  const bool yy = axis == 0;
  enum { a0, a, b, c, d };
  if (profile_index > 0) {
    switch (form) {
      case 1:
        // With h/b = 2 and t = 10 mm an ordinary grade gets curve a about the strong axis and b
        // about the weak one; grades 12 and 13 get a0 for both.
        if (h_b > 1.201 && t <= 40.001) return s460 ? a0 : (yy ? a : b);
        if ((h_b > 1.201 && t <= 100.001) || (h_b <= 1.201 && t <= 100.001)) return s460 ? a : (yy ? b : c);
        if (h_b <= 1.201) return s460 ? c : d;
        return -1;
      case 5: return b;
      case 2: case 3: case 4: case 6: case 7: case 11: case 12: return c;
      default: return -1;
    }
  }
  switch (form) {
    case 1:
    case 2:
      if (t <= 40.001) return yy ? b : c;
      return yy ? c : d;
    case 5: return b;
    case 3: case 4: case 7: case 11: case 12: return c;
    default: return -1;
  }
}

// ---- Driver ----

int32_t Run_Stahl_Nachweis(const Stahl_Nachweis_Optionen* options, double N, double Vy, double Vz, double Tt,
                           double My, double Mz, double Tw, double B, const Querschnitt_Kopf* kopf,
                           const Querschnitt_Name* name, const Querschnitt_Werte* werte, double gamma_0,
                           double* sigma_o, double* sigma_u, double* tau, double* sigma_v, double* sigma_gov,
                           double* M_gr, double* U_ct_internal, double* U_ct_outstand, double* U, double gamma_1,
                           double* U_knick, int method_flags, int spatial, FILE* file_1, FILE* file_2,
                           Stahl_Nachweis_Record* record) {
  // Outputs the caller does not want are redirected to local storage, so the steps below can write
  // without null tests. All ten start at 0 and stay so on an early return.
  double dummy[10];
  double* outs[10] = {sigma_o, sigma_u, tau, sigma_v, sigma_gov, M_gr, U_ct_internal, U_ct_outstand, U, U_knick};
  for (int i = 0; i < 10; ++i) {
    if (!outs[i]) outs[i] = &dummy[i];
    *outs[i] = 0;
  }
  sigma_o = outs[0], sigma_u = outs[1], tau = outs[2], sigma_v = outs[3], sigma_gov = outs[4], M_gr = outs[5];
  U_ct_internal = outs[6], U_ct_outstand = outs[7], U = outs[8], U_knick = outs[9];
  // 1. Set-up.
  Stahl_Nachweis_Optionen opt = options ? *options : Stahl_Nachweis_Optionen{{0, 0}};
  Stnachw_Check c{};
  c.options = &opt;
  c.kind = opt.word[0] & 0xFFFF;
  c.spatial = spatial;
  c.method_flags = method_flags;
  c.kopf = kopf, c.name = name, c.werte = werte;
  c.record = record;
  if (record) {
    // Cleared before the section arguments are checked, so a failed call leaves an empty record
    // with the option words rather than old results.
    std::memset(record, 0, sizeof *record);
    record->option[0] = opt.word[0];
    record->option[1] = opt.word[1];
  }
  const Stnachw_Symbols& sym = Stnachw_Symbol_Set(c.kind);
  // 2. The elastic set; kept handles cleared.
  c.L = Elastic_Set(c.kind);
  // The slots are emptied even if this check uses no plastic method, so handles of an earlier
  // check are not taken for results of this one.
  if (Get_Keep_Plastic_Results()) Stnachw_St().kept[0] = Stnachw_St().kept[1] = nullptr;
  if (!kopf || !name || !werte) return kStahlFehlerQuerschnitt;
  // A partial factor that is not positive would divide the strength by zero.
  if (!(gamma_0 > 0) || !(gamma_1 > 0)) return kStahlFehlerQuerschnitt;
  // 3. Material code and section.
  c.code = Make_Werkstoff_Code(c.kind, kopf->material & 0xFFFF);
  c.shape = kopf->shape_code;
  c.index = c.shape == kShapeImport ? 0 : kopf->profile_index;
  const double f[8] = {N, Vy, Vz, Tt, My, Mz, Tw, B};
  std::memcpy(c.f, f, sizeof f);
  // 4. Mask.
  c.mask = Get_Stahl_Nachweis_Mask(options ? &opt : nullptr, kopf, name, werte, spatial);
  // 5. Report header.
  c.out = Stnachw_St().protocol ? Stnachw_St().protocol : NW_Protocol_Target();
  const char* in = kStnachwIndent;
  // The low half of word 1 flags an accidental combination; it affects this report line, while the
  // partial factor itself is given by the caller.
  if (opt.word[1] & 0xFFFF)
    Stnachw_Print(c.out, "%saußergewöhnliche Kombination:  %s╬\\M╬r = %.2f\n", in, "└", gamma_0);
  if (spatial) {
    Stnachw_Print(c.out,
          "%sSchnittkräfte:  N = %.2f kN,  %s╬\\┴╬r = %.2f kN,  %s╬\\Ë╬r = %.2f kN\n%sMomente:  T = "
          "%.3f kNm,  M╬\\┴╬r = %.2f kNm,  M╬\\Ë╬r = %.2f kNm\n",
          in, N, sym.shear, Vy, sym.shear, Vz, in, Tt + Tw, My, Mz);
    if (Tw != 0 || B != 0)
      Stnachw_Print(c.out, "%sWölbkrafttorsion:  %s = %.3f kNm,  %s = %.3f kNm,  %s = %.3f kNm╬/2╬r\n", in, sym.tt, Tt,
            sym.tw, Tw, sym.b, B);
  } else {
    Stnachw_Print(c.out, "%sSchnittgrößen:  N = %.2f kN,  %s = %.2f kN,  M = %.2f kNm\n", in, N, sym.shear, Vz, My);
  }
  if (c.shape < 0) {
    // General section: fibre stresses from A, W_o and W_u.
    const double sN = werte->A != 0 ? N / werte->A : 0;
    // Here the section values are in metres. N = 100 kN on 0.01 m² is 10000 kN/m², and the factor
    // 0.001 makes it 10 N/mm². With the absolute values of 1/W a positive My compresses the upper
    // fibre.
    const double io = werte->W_o != 0 ? std::fabs(1 / werte->W_o) : 0, iu = werte->W_u != 0 ? std::fabs(1 / werte->W_u) : 0;
    *sigma_o = (sN - My * io) * 0.001;
    *sigma_u = (sN + My * iu) * 0.001;
    c.flags = 0x100;
    if (c.mask & 0x3FC) {
      // A general section has no plate thickness, so the steel strength is read for thickness 0.
      double fy = c.kind == kNormEc9 ? Get_Aluguete_F0(c.code) : Get_Stahlguete_Fy(c.code, 0);
      if (c.mask & kMaskBrand) fy *= werte->k_y_fi;
      c.fyd = fy / gamma_0;
      *sigma_gov = std::max(std::fabs(*sigma_o), std::fabs(*sigma_u));
      *U = Ratio_Or_Zero(*sigma_gov, c.fyd);
      c.flags = 0x2900;
      Stnachw_Print(c.out, "%sSpannungen (elast.):  %s╬\\o╬r = %.2f MN/m╬/2╬r,  %s╬\\u╬r = %.2f MN/m╬/2╬r", in,
            "╠", *sigma_o, "╠", *sigma_u);
      Stnachw_Print(c.out, ",  %s/%s╬\\R,d╬r = %.1f/%.1f = %.3f\n", "╠", "╠", *sigma_gov, c.fyd, *U);
    }
    Buckling_Step(c, gamma_1, U_knick);
    if (record) {
      record->mask = c.mask, record->flags = c.flags, record->U = static_cast<float>(*U);
      record->U_knick = static_cast<float>(*U_knick);
      record->U_max = static_cast<float>(std::max(*U, *U_knick));
    }
    return c.flags;
  }
  // Thin-walled section. 1. Build.
  const int mode = Get_DWQB_Mode_For_Check(c.shape, spatial);
  // Everything after this reads the shared section record, so the build has to succeed first; the
  // stresses of the next call are then stored in the same record, where the c/t step finds them.
  if (Build_DWQB_Querschnitt(kopf, name, werte, mode, file_1, file_2) > 0) return kStahlFehlerQuerschnitt;
  // 2. Stresses (kN, kNcm, kNcm² in; kN/cm² out).
  Calc_DWQB_Point_Stresses(N, Vy, Vz, Tt * 100, My * 100, Mz * 100, Tw * 100, B * 1e4);
  const DWQB_Platten& pl = DWQB_Plates();
  // The point stresses are in kN/cm²; 10 turns them into N/mm², the unit of fyd.
  const double s_min = pl.sigma_min * 10, s_max = pl.sigma_max * 10;
  c.sigma_abs = pl.sigma_abs * 10, c.tau_abs = pl.tau_abs * 10, c.sigma_v = pl.sv_max * 10;
  if (record) {
    Store_Point(&record->punkte[0], pl.i_sigma_min);
    Store_Point(&record->punkte[1], pl.i_sigma_max);
    Store_Point(&record->punkte[2], pl.i_sigma_abs);
    Store_Point(&record->punkte[3], pl.i_tau_min);
    Store_Point(&record->punkte[4], pl.i_tau_max);
    Store_Point(&record->punkte[5], pl.i_tau_abs);
    Store_Point(&record->punkte[6], pl.i_sv_max);
  }
  Stnachw_Print(c.out, "%sNormalspannungen (elast.):  %s╬\\max╬r = %.2f MN/m╬/2╬r,  %s╬\\min╬r = %.2f MN/m╬/2╬r\n",
        in, "╠", s_max, "╠", s_min);
  Stnachw_Print(c.out,
        "%sextr. Spannungen (elast.):  %s = %.2f MN/m╬/2╬r,  %s = %.2f MN/m╬/2╬r,  %s╬\\v╬r = %.2f "
        "MN/m╬/2╬r\n",
        in, "╠", c.sigma_abs, "Í", c.tau_abs, "╠", c.sigma_v);
  // 3. Material.
  const DWQB_Values& v = DWQB().values;
  double G = 81000;
  if (c.kind == kNormEc9) c.fy = Get_Aluguete_F0(c.code), c.E = Get_Aluguete_E_G(c.code, &G);
  else c.fy = Get_Stahlguete_Fy(c.code, 10 * v.t_max), c.E = Get_Stahlguete_E_G(c.code, &G);
  // In a fire check the strength drops by its temperature factor, and 0.85 goes into the ε of the
  // c/t limits instead of a reduced strength, which is why fy itself stays unreduced.
  if (c.mask & kMaskBrand) c.fy_fi = c.fy * werte->k_y_fi, c.ct_factor = 0.85;
  else c.fy_fi = c.fy, c.ct_factor = 1.0;
  c.fyd = c.fy_fi / gamma_0;
  if (record) record->mask = c.mask;
  // 4. Plastic moduli of El. 750 (1/m², 1/m³, 1/m⁴).
  const double iA = v.A > 0 ? 1e4 / v.A : 0;
  double iWy = 0, iWz = 0, warp = 0;
  bool el750 = false;
  if (c.index > 0) {
    double Wy = v.Wpl1, Wz = v.Wpl2;
    // For DIN 18800 the plastic modulus is capped at 1.25 times the smaller elastic one: W = 100
    // cm³ and Wpl = 150 cm³ give 125 cm³.
    if (c.kind == kNormDin18800) {
      Wy = std::min(Wy, 1.25 * std::min(std::fabs(v.W1_pos), std::fabs(v.W1_neg)));
      Wz = std::min(Wz, 1.25 * std::min(std::fabs(v.W2_pos), std::fabs(v.W2_neg)));
    }
    iWy = Wy > 0 ? 1e6 / Wy : 0;
    if (spatial) {
      iWz = Wz > 0 ? 1e6 / Wz : 0;
      warp = v.Iw > 0 ? std::min(std::fabs(v.w_min), std::fabs(v.w_max)) / v.Iw * 1e8 : 0;
    }
    el750 = Profile_Form_Of(name) == kFormI && Wy > 0 && (!spatial || (Wz > 0 && (warp > 0 || v.Iw <= 0)));
  }
  if (!el750) c.mask &= ~kMaskEl750;
  // 5. Stress outputs.
  if (spatial) *sigma_o = s_max, *sigma_u = s_min;
  else if ((s_min - s_max) * My < 0) *sigma_o = s_min, *sigma_u = s_max;
  else *sigma_o = s_max, *sigma_u = s_min;
  *tau = c.tau_abs;
  *sigma_v = c.sigma_v;
  c.flags = 0x700;
  c.level = (!spatial && (c.mask & kMaskInteraktion)) ? 1 : 0;
  // 6. Plastic steps.
  if (!spatial && (c.mask & kMaskInteraktion)) Interaction_Step(c, gamma_0, sym);
  // The interaction step above assigns flags and level outright, so it has to precede these three,
  // which merge theirs. A method that fails sets elastic bits in the mask, and the elastic test
  // below picks them up in the same run.
  if (c.mask & kMaskDehnung) Strain_Step(c);
  if (c.mask & kMaskTsvLinien) Lines_Step(c);
  if (c.mask & kMaskTsvBleche) Plates_Step(c);
  // 7. Elastic checks.
  double limit_v = c.fyd, r_sigma = 0, r_tau = 0, r_v = 0;
  const double tauRd = c.fyd * kStnachwInvSqrt3;
  if (c.mask & 0x3FC) {
    double sig_used = c.sigma_abs, sv_used = c.sigma_v;
    bool held750 = false, dropped747 = false;
    double r_pl = 0, r_plv = 0, s_pl = 0;
    if (c.mask & kMaskSigma) {
      r_sigma = Ratio_Or_Zero(c.sigma_abs, c.fyd);
      if (c.mask & kMaskEl750) {
        // Sum of the plastic stress shares of all acting forces, taken with absolute values, so no
        // relief between them is counted.
        s_pl = (std::fabs(N) * iA + std::fabs(My) * iWy + (spatial ? std::fabs(Mz) * iWz : 0) +
                (B != 0 ? std::fabs(B) * warp : 0)) *
               0.001;
        r_pl = Ratio_Or_Zero(s_pl, c.fyd);
        r_plv = Ratio_Or_Zero(std::sqrt(s_pl * s_pl + 3 * c.tau_abs * c.tau_abs), c.fyd);
        held750 = true;
        // Set aside for now; the bit returns only if the plastic stresses are really used, so that
        // report and record name just the rules that were applied.
        c.mask &= ~kMaskEl750;
      }
    }
    if (c.mask & kMaskTau) r_tau = Ratio_Or_Zero(c.tau_abs, tauRd);
    if (c.mask & kMaskSigmaV) {
      // The comparison stress need not be checked while either the normal or the shear stress is
      // at most half its limit. With fyd = 235, σ = 110 is enough, since 110 ≤ 117.5. The El. 747
      // bit then stays in the mask as the sign that the rule was used.
      if ((c.mask & kMaskEl747) && (c.sigma_abs <= 0.5 * c.fyd || c.tau_abs <= 0.5 * tauRd)) {
        dropped747 = true;
        c.mask &= ~kMaskEl749;
      } else {
        limit_v = c.fyd;
        if (c.mask & kMaskEl749) {
          bool small;
          if (!spatial) {
            small = c.sigma_abs <= 0.8 * c.fyd;
          } else {
            const double sN = N * iA * 0.001;
            const double W[4] = {v.W1_pos, v.W1_neg, v.W2_pos, v.W2_neg};
            small = W[0] == 0 || W[1] == 0 || W[2] == 0 || W[3] == 0;
            if (!small) {
              // Edge stresses of N with one bending moment at a time. Moments in kNm over moduli
              // in cm³ need 1e3 to give N/mm²: 10 kNm over 100 cm³ is 100.
              const double s[4] = {sN + My * 1e3 / W[0], sN + My * 1e3 / W[1], sN - Mz * 1e3 / W[2], sN - Mz * 1e3 / W[3]};
              small = true;
              for (double x : s) small = small && std::fabs(x) <= 0.8 * c.fyd;
            }
          }
          // The limit rises by 10 % if these stresses stay within 80 % of fyd, for example 258.5
          // instead of 235; otherwise the bit is removed because the rule was not used.
          if (small) limit_v = 1.1 * c.fyd;
          else c.mask &= ~kMaskEl749;
        }
        // The aluminium rule limits the squared comparison stress by C·fyd², so the stress itself
        // gets √C: 1.2 raises the limit by 9.5 %.
        if (c.kind == kNormEc9) limit_v *= std::sqrt(Get_Alu_Interaktion_C());
        r_v = Ratio_Or_Zero(c.sigma_v, limit_v);
        c.mask &= ~kMaskEl747;
      }
    }
    // The plastic stresses replace the elastic ones only where an elastic ratio fails and the
    // plastic one is smaller. With fyd = 235, σ = 250 gives 1.064, and a plastic 220 lowers it to
    // 0.936. The level rises to at least 1, so the c/t step then demands class 2.
    if (held750 && ((r_sigma > 1 && r_sigma > r_pl) || (r_v > 1 && r_plv < r_v))) {
      r_sigma = r_pl, r_v = r_plv, limit_v = c.fyd;
      sig_used = s_pl, sv_used = std::sqrt(s_pl * s_pl + 3 * c.tau_abs * c.tau_abs);
      if (c.level == 0) c.level = 1;
      c.mask = (c.mask | kMaskEl750) & ~kMaskEl747;
    }
    // The utilisation of a plastic method that ran before stays in the maximum, so a kept stress
    // check can raise the result but not lower it.
    c.U = std::max(std::max(r_tau, c.U), std::max(r_sigma, r_v));
    c.flags |= 0x800;
    if (c.out) {
      Stnachw_Print(c.out, "%s", in);
      const char* sep = "";
      if (c.mask & kMaskSigma) {
        Stnachw_Print(c.out, "%s%s/%s╬\\R,d╬r = %.1f/%.1f = %.3f", sep, "╠", "╠", sig_used, c.fyd, r_sigma);
        sep = ",  ";
      }
      if (c.mask & kMaskTau) {
        Stnachw_Print(c.out, "%s%s/%s╬\\R,d╬r = %.1f/%.1f = %.3f", sep, "Í", "Í", c.tau_abs, tauRd, r_tau);
        sep = ",  ";
      }
      if (c.mask & kMaskSigmaV) {
        if (dropped747) Stnachw_Print(c.out, "%s", "  (El. 747)");
        else
          Stnachw_Print(c.out, "%s%s╬\\v╬r/%s╬\\vR,d╬r = %.1f/%.1f = %.3f", sep, "╠", "╠", sv_used, limit_v, r_v);
        if (c.mask & kMaskEl749) Stnachw_Print(c.out, "  (El. 749)");
        if (c.mask & kMaskEl750) Stnachw_Print(c.out, "  (El. 750)");
      }
      Stnachw_Print(c.out, "\n");
    }
    if (record) {
      record->r_sigma = static_cast<float>(r_sigma), record->r_tau = static_cast<float>(r_tau);
      record->r_v = static_cast<float>(r_v);
      record->U_el = static_cast<float>(c.U);
    }
  }
  // 8. Utilisation and the governing design stress.
  if (c.flags & 0x800) *U = c.U;
  // The utilisation is expressed as a stress: 0.8 with fyd = 235 gives 188 N/mm². While one of
  // these bits is set the output keeps its 0 and flag 0x2000 stays unset.
  if (!(c.mask & 0x1500001)) {
    *sigma_gov = *U * c.fyd;
    c.flags |= 0x2000;
  }
  *M_gr = c.M_gr;
  if (record) {
    record->f_yd = static_cast<float>(c.fyd * 0.1);
    record->tau_Rd = static_cast<float>(tauRd * 0.1);
    record->sigma_v_Rd = static_cast<float>(limit_v * 0.1);
  }
  // 9. Limit ratios.
  if (c.mask & kMaskGrenzCt) {
    Grenz_ct_Eingabe gi{};
    gi.options = opt.word[0];
    // Bit 1 allows the larger class 3 limit for parts that are not fully stressed, and bit 4,
    // added below for fire, lets ct_factor into ε.
    int fl = 1;
    if (c.kind == kNormEc9) {
      if (Is_Aluguete_Klasse_B(c.code)) fl |= 0x1000;
      if (kopf->profile_index <= 0) fl |= 0x2000;
    }
    if (c.ct_factor != 1.0) fl = (fl & ~1) | 5;
    gi.flags = fl;
    gi.f_y = c.fy, gi.E = c.E, gi.f_yd = c.fyd, gi.factor = c.ct_factor;
    Grenz_ct_Ergebnis gr{};
    Calc_Grenz_ct_Ausnutzung(&gi, &gr);
    // Level 0 is checked against class 3, level 1 against class 2 and level 2 against class 1. For
    // level 0 this reads v[5], v[2] and v[14]. The step must therefore follow all steps that can
    // raise the level.
    const int cls = 3 - c.level;
    *U_ct_internal = gr.v[2 + cls];
    *U_ct_outstand = gr.v[cls - 1];
    const double eps = gr.v[11 + cls];
    c.flags |= 0x1000;
    if (c.kind == kNormEc3 || c.kind == kNormEc9)
      Stnachw_Print(c.out, "%sAusnutzung %s (%s, cl%d, %s = %.3f):  %s╬\\o-o╬r = %.3f,  %s╬\\--o╬r = %.3f\n", in,
            sym.ct, c.kind == kNormEc3 ? "EN 1993-1-1, Tab. 5.2" : "EN 1999-1-1, Tab. 6.2", cls, "¥", eps, sym.ct,
            *U_ct_outstand, sym.ct, *U_ct_internal);
    else
      Stnachw_Print(c.out, "%sAusnutzung %s (DIN 18800, Tab. %s, %s = %.3f):  %s╬\\o-o╬r = %.3f,  %s╬\\--o╬r = %.3f\n",
            in, sym.ct, c.level == 0 ? "12-14" : c.level == 1 ? "15" : "18", "¥", eps, sym.ct, *U_ct_outstand,
            sym.ct, *U_ct_internal);
    if (record) {
      record->U_ct_outstand = static_cast<float>(*U_ct_outstand);
      record->U_ct_internal = static_cast<float>(*U_ct_internal);
      record->U_ct = static_cast<float>(std::max(*U_ct_outstand, *U_ct_internal));
    }
  }
  Buckling_Step(c, gamma_1, U_knick);
  // Written last, since buckling and the c/t step still add flags; the largest utilisation covers
  // stresses, buckling and both kinds of parts.
  if (record) {
    record->flags = c.flags;
    record->mask = c.mask;
    record->class_word = 2 - c.level;
    record->U = static_cast<float>(*U);
    record->U_knick = static_cast<float>(*U_knick);
    record->U_max = static_cast<float>(std::max(std::max(*U, *U_knick), std::max(*U_ct_internal, *U_ct_outstand)));
  }
  return c.flags;
}

int32_t Calc_Stahl_Nachweis(const Stahl_Nachweis_Optionen* options, double N, double Vy, double Vz, double Tt,
                            double My, double Mz, double Tw, double B, const Querschnitt_Kopf* kopf,
                            const Querschnitt_Name* name, const Querschnitt_Werte* werte, double gamma,
                            double* sigma_o, double* sigma_u, double* tau, double* sigma_v, double* sigma_gov,
                            double* M_gr, double* U_ct_internal, double* U_ct_outstand, double* U, int method_flags,
                            int spatial, FILE* file_1, FILE* file_2) {
  // The one partial factor serves for both yielding and buckling. The buckling utilisation is not
  // handed on; a caller that needs it uses the variant with a record.
  double U_knick = 0;
  return Run_Stahl_Nachweis(options, N, Vy, Vz, Tt, My, Mz, Tw, B, kopf, name, werte, gamma, sigma_o, sigma_u, tau,
                            sigma_v, sigma_gov, M_gr, U_ct_internal, U_ct_outstand, U, gamma, &U_knick, method_flags,
                            spatial, file_1, file_2, nullptr);
}

int32_t Calc_Stahl_Nachweis_Ohne_Tw(const Stahl_Nachweis_Optionen* options, double N, double Vy, double Vz,
                                    double Tt, double My, double Mz, double B, const Querschnitt_Kopf* kopf,
                                    const Querschnitt_Name* name, const Querschnitt_Werte* werte, double gamma,
                                    double* sigma_o, double* sigma_u, double* tau, double* sigma_v,
                                    double* sigma_gov, double* M_gr, double* U_ct_internal,
                                    double* U_ct_outstand, double* U, int method_flags, int spatial, FILE* file_1,
                                    FILE* file_2) {
  // Passes 0 as the warping torsion moment; the bimoment is still taken into account.
  return Calc_Stahl_Nachweis(options, N, Vy, Vz, Tt, My, Mz, 0.0, B, kopf, name, werte, gamma, sigma_o, sigma_u, tau,
                             sigma_v, sigma_gov, M_gr, U_ct_internal, U_ct_outstand, U, method_flags, spatial, file_1,
                             file_2);
}

int32_t Calc_Stahl_Nachweis_Record(const Stahl_Nachweis_Optionen* options, double N, double Vy, double Vz,
                                   double Tt, double My, double Mz, double Tw, double B,
                                   const Querschnitt_Kopf* kopf, const Querschnitt_Name* name,
                                   const Querschnitt_Werte* werte, double gamma, double* sigma_o, double* sigma_u,
                                   double* tau, double* sigma_v, double* sigma_gov, double* M_gr,
                                   double* U_ct_internal, double* U_ct_outstand, double* U, int method_flags,
                                   int spatial, FILE* file_1, FILE* file_2, Stahl_Nachweis_Record* record) {
  // The buckling utilisation is received locally to satisfy the call; callers find it in the
  // record's U_knick.
  double U_knick = 0;
  return Run_Stahl_Nachweis(options, N, Vy, Vz, Tt, My, Mz, Tw, B, kopf, name, werte, gamma, sigma_o, sigma_u, tau,
                            sigma_v, sigma_gov, M_gr, U_ct_internal, U_ct_outstand, U, gamma, &U_knick, method_flags,
                            spatial, file_1, file_2, record);
}

// Plane check with the norm options taken from the verification and the results packed into out:
// the two edge stresses, shear, comparison and governing stress, limit moment, the two c/t
// utilisations and the stress utilisation. Without out the flags alone are returned.
int32_t Stahl_Nachweis(const Nachweis* verification, int grade_code, int accidental, const double forces[8],
                       const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte, const Querschnitt_Name* name,
                       double factor, FILE* liro_file, FILE* error_file, double out[9]) {
  double dummy[9];
  double* o = out ? out : dummy;
  for (int i = 0; i < 9; ++i) o[i] = 0;
  if (!forces || !kopf) return kStahlFehlerQuerschnitt;
  Stahl_Nachweis_Optionen opt = Get_Stahl_Nachweis_Optionen_Nw(verification);
  // Only the low half is replaced, since the upper half carries the fire bit.
  opt.word[1] = (opt.word[1] & ~0xFFFF) | (accidental ? 1 : 0);
  // The grade is set in a copy, so the caller's section head keeps its own material.
  Querschnitt_Kopf k = *kopf;
  k.material = grade_code & 0xFFFF;
  return Calc_Stahl_Nachweis(&opt, forces[0], forces[1], forces[2], forces[3], forces[4], forces[5], forces[6],
                             forces[7], &k, name, werte, factor, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6],
                             &o[7], &o[8], 0, 0, liro_file, error_file);
}

// ---- Section values ----

int32_t Get_Querschnitt_Flags(const Querschnitt_Kopf*, const Querschnitt_Werte* werte) {
  return werte ? werte->flags : 0;
}
// Returns the block inside the record, not a copy: writes through the pointer change the record,
// and it is valid only as long as the record lives.
float* Get_Profil_Zusatzblock(const Querschnitt_Kopf*, Querschnitt_Werte* werte) {
  return werte ? werte->zusatz : nullptr;
}
void Set_Querschnitt_Flags_Wert(const Querschnitt_Kopf*, Querschnitt_Werte* werte, int32_t value) {
  if (werte) werte->flags = value;
}
void Set_Teil_Flags(const void*, Querschnitt_Werte* part, int32_t value) {
  if (part) part->flags = value;
}
int32_t Get_Teil_Flags(const void*, const Querschnitt_Werte* part) { return part ? part->flags : 0; }
float* Get_Teil_Zusatzblock(const void*, Querschnitt_Werte* part) { return part ? part->zusatz : nullptr; }
int32_t Get_Teil_Zusatzwert(const void*, const Querschnitt_Werte* part) {
  if (!part) return 0;
  int32_t v;
  // Takes the bits of the first float as an integer instead of converting its value; memcpy does
  // this without breaking the aliasing rules.
  std::memcpy(&v, &part->zusatz[0], sizeof v);
  return v;
}

// Stresses of one part as sums of forces times the part's stored coefficients, combined to one
// value in out[7] and a utilisation in out[8]. Part number and the three copied values are passed
// through in out[0] to out[3].
int Calc_Teil_Ausnutzung(const double forces[8], const Teil_Spannung* part, double x, double out[9]) {
  if (!forces || !part || !out) return 0;
  for (int i = 0; i < 9; ++i) out[i] = 0;
  out[0] = part->number;
  for (int i = 0; i < 3; ++i) out[1 + i] = part->copied[i];
  const double a = forces[1], b = forces[2], d = forces[3], cc = forces[6];
  const double* k = part->c;
  out[4] = a * k[0] + b * k[1] + cc * k[4] + d * k[7];
  out[5] = cc * k[5] + d * k[8] + a * k[2] + b * k[3];
  out[6] = d * k[6];
  const double q = part->w * 0.5 * std::fabs(out[6]);
  const double ss = out[4] * part->s_sigma, st = out[5] * part->s_tau;
  out[7] = q + std::sqrt(ss * ss + st * st + q * q);
  // Dividing by x / √3 compares with a shear strength: a combined value of 100 and x = 235 give
  // 0.737. With x = 0 the utilisation stays 0.
  if (x != 0) out[8] = out[7] * 1.7320508075688772 / x;
  return 1;
}

// Scales in place and returns the same pointer, so the call can be nested in an argument; calling
// it twice applies the factor twice.
double* Scale_Schnittgroessen(double record[8], double factor) {
  if (!record) return nullptr;
  for (int i = 0; i < 8; ++i) record[i] *= factor;
  return record;
}

int Calc_Stahl_Randspannungen(const void*, double N, double My, double Mz, const Querschnitt_Kopf* kopf,
                              const Querschnitt_Name* name, const Querschnitt_Werte* werte, double out[4],
                              int spatial, FILE* file_1, FILE* file_2) {
  // Cleared first, so every later failure leaves zeros together with the return value 0.
  if (out) out[0] = out[1] = out[2] = out[3] = 0;
  if (!kopf || !werte || !out) return 0;
  // Section heads in any state other than 2, 5 or 8 are refused.
  if (kopf->state != 2 && kopf->state != 5 && kopf->state != 8) return 0;
  if (kopf->shape_code < 0) {
    // A general section has no corners, so the lower fibre fills the first two slots and the upper
    // fibre the last two.
    const double sN = werte->A != 0 ? N * 0.001 / werte->A : 0;
    const double so = sN - (werte->W_o != 0 ? My * std::fabs(1 / werte->W_o) * 0.001 : 0);
    const double su = werte->W_u != 0 ? My * std::fabs(1 / werte->W_u) * 0.001 : 0;
    out[0] = out[1] = sN + su;
    out[2] = out[3] = so;
    return 1;
  }
  // The name is needed only for building a thin-walled section, so it is tested after the general
  // section has returned.
  if (!name) return 0;
  if (Build_DWQB_Querschnitt(kopf, name, werte, Get_DWQB_Mode_For_Check(kopf->shape_code, spatial), file_1, file_2) > 0)
    return 0;
  const DWQB_Values& v = DWQB().values;
  auto term = [](double M, double W) { return W != 0 ? M / std::fabs(W) : 0.0; };
  const double sN = N * (v.A != 0 ? std::fabs(1 / v.A) : 0) * 0.001;
  out[0] = sN + (term(My, v.W1_neg) - term(Mz, v.W2_pos)) * 0.001;
  out[1] = sN + (term(My, v.W1_neg) + term(Mz, v.W2_neg)) * 0.001;
  out[2] = sN + (term(Mz, v.W2_neg) - term(My, v.W1_pos)) * 0.001;
  out[3] = sN - (term(My, v.W1_pos) + term(Mz, v.W2_pos)) * 0.001;
  return 1;
}
