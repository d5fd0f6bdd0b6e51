/*
 * Reduces a cross-section to at most a web and two flanges, or to a rectangle or tube, so that the
 * partial internal forces method can check it. Setup_TSV_Querschnitt writes plate sizes and
 * positions into the 16 floats of werte->zusatz and the class into werte->flags, builds the
 * thin-walled model and runs the check once per axis for the shape factors. Calc_TSV_Profil reads
 * slots and flags back, adds values of the current thin-walled model and calls Calc_TSV. The two
 * Is_TSV functions answer from names and codes, without building anything.
 */
#include "tarvextr/tsv_profil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tarvextr/dwqb.h"
#include "tarvextr/dwqb_builder.h"
#include "tarvextr/profil.h"
#include "tarvextr/stguete.h"
#include "tarvextr/stnachw.h"

namespace {

// The block's named slots.
enum Tsv_Slot {
  // The order is the layout of werte->zusatz, written and read through these indexes. A new slot
  // in between would shift stored data, and the clearing loops count on 16.
  kTsvSlotYR, kTsvSlotZR, kTsvSlotYo, kTsvSlotZo, kTsvSlotYs, kTsvSlotZs, kTsvSlotYu, kTsvSlotZu,
  kTsvSlotBo, kTsvSlotTo, kTsvSlotHs, kTsvSlotTs, kTsvSlotBu, kTsvSlotTu, kTsvSlotAlphaY, kTsvSlotAlphaZ
};

// Skips the first four characters, whose leading '-' marks a turned profile, and leaves the bare
// name in buf37 for the later table lookup. The text must hold at least 40 characters; buf37 needs
// 37 bytes.
int Tsv_Profile_Class(const Querschnitt_Name* name, char* buf37) {
  std::memcpy(buf37, name->text + 4, 36);
  buf37[36] = 0;
  return Get_Profil_Form(buf37);
}

// Idealisation of a table profile into z (16 floats); its class, 0 when
// the profile is not idealised.
int Tsv_Table(int form, bool turned, int options, const float* v, float* z) {
  // Slots not set below keep their old content, so z must arrive zeroed; a plate left at 0 is
  // absent.
  const double h = v[0], b = v[1], s = v[2], t = v[3];
  const bool weak = options & 1;
  auto set = [&](int i, double x) { z[i] = static_cast<float>(x); };
  switch (form) {
    // Turned with the weak option, the two flanges stand upright and merge into one web 2t thick
    // and b high, while the old web becomes a lower plate of h - t by s.
    case 1:
      if (turned && weak) {
        set(kTsvSlotTu, s), set(kTsvSlotBu, h - t), set(kTsvSlotTs, 2 * t), set(kTsvSlotHs, b);
        return 2;
      }
      // Chooses plates that keep the area and both moduli of the rolled shape, fillets included. A
      // rectangle has W = A·h/4, hence hs = 4·Ww/Aw: Aw 40 and Ww 300 give hs 30 and ts 1.333.
      // Likewise Af 80 and Wz 400 give flanges 20 wide and 2 thick, and a remaining Wy - Ww of
      // 1200 puts them at ±15.
      if (options & 2) {
        const double A = v[4], Wy = v[16], Wz = v[21], r = v[25];
        if (A > 0 && Wy > 0 && Wz > 0 && r >= 0) {
          const double Aw = A - 2 * b * t + (s + 2 * r) * t;
          const double Ww = Wy - b * t * (h - t) + (h - 1.5 * t) * (s + 2 * r) * t / 2;
          // Af equals A - Aw, so Aw < A keeps the divisions by Af valid, and Ww > 0 does so for
          // hs. If a test fails, the plain plates below are used.
          if (Aw > 0 && Aw < A && Ww > 0 && Ww < Wy) {
            const double hs = 4 * Ww / Aw, Af = 2 * b * t - (s + 2 * r) * t, bo = 4 * Wz / Af;
            set(kTsvSlotHs, hs), set(kTsvSlotTs, Aw / hs), set(kTsvSlotBo, bo), set(kTsvSlotBu, bo);
            set(kTsvSlotTo, (Af / 2) / bo), set(kTsvSlotTu, (Af / 2) / bo);
            set(kTsvSlotZu, (Wy - Ww) / Af), set(kTsvSlotZo, -(Wy - Ww) / Af);
            return 3;
          }
        }
      }
      set(kTsvSlotZu, (h - t) / 2), set(kTsvSlotZo, -(h - t) / 2), set(kTsvSlotTo, t), set(kTsvSlotTu, t), set(kTsvSlotBo, b), set(kTsvSlotBu, b);
      set(kTsvSlotTs, s), set(kTsvSlotHs, h - t);
      // The web reaches between the flange centre lines: h 30 and t 1.2 give hs 28.8 and flanges
      // at ±14.4. The other table forms with two flanges take the clear height instead.
      return 3;
    // Positions count from mid-height. With h 10 and t 1 the flange sits at -4.5 and the web, 9
    // high, at 0.5, so it spans -4 to 5.
    case 2:
      if (turned && weak) return 0;
      set(kTsvSlotZo, (t - h) / 2), set(kTsvSlotZs, t / 2), set(kTsvSlotTo, t), set(kTsvSlotBo, b), set(kTsvSlotTs, s), set(kTsvSlotHs, h - t);
      return 2;
    case 3:
      if (!weak) {
        set(kTsvSlotZu, (h - t) / 2), set(kTsvSlotZo, -(h - t) / 2), set(kTsvSlotYs, (b - s) / 2), set(kTsvSlotTo, t), set(kTsvSlotTu, t);
        set(kTsvSlotBo, b), set(kTsvSlotBu, b), set(kTsvSlotTs, s), set(kTsvSlotHs, h - 2 * t);
        return 3;
      }
      // Turned, the two flanges merge into a web 2t thick, with the old web as the plate at one
      // end.
      if (!turned) return 0;
      set(kTsvSlotTu, s), set(kTsvSlotBu, h - 2 * t), set(kTsvSlotZu, (b - s) / 2), set(kTsvSlotTs, 2 * t), set(kTsvSlotHs, b);
      return 2;
    case 4:
      // Two parallel walls become one web of double thickness; when turned, h swaps with b and s
      // with t.
      if (!weak) return 0;
      if (!turned) {
        set(kTsvSlotZu, (h - t) / 2), set(kTsvSlotZo, -(h - t) / 2), set(kTsvSlotTo, t), set(kTsvSlotTu, t), set(kTsvSlotBo, b), set(kTsvSlotBu, b);
        set(kTsvSlotTs, 2 * s), set(kTsvSlotHs, h - 2 * t);
      } else {
        set(kTsvSlotZu, (b - s) / 2), set(kTsvSlotZo, -(b - s) / 2), set(kTsvSlotTo, s), set(kTsvSlotTu, s), set(kTsvSlotBo, h), set(kTsvSlotBu, h);
        set(kTsvSlotTs, 2 * t), set(kTsvSlotHs, b - 2 * s);
      }
      return 3;
    case 5:
      if (weak) return 0;
      set(kTsvSlotZu, (h - t) / 2), set(kTsvSlotYs, (b - s) / 2), set(kTsvSlotZs, -t / 2), set(kTsvSlotTu, t), set(kTsvSlotBu, b), set(kTsvSlotTs, s);
      set(kTsvSlotHs, h - t);
      return 2;
    case 6: {
      if (weak) return 0;
      const double k = (b - s / 2) / 2;
      set(kTsvSlotYo, k), set(kTsvSlotYu, -k), set(kTsvSlotZu, (h - t) / 2), set(kTsvSlotZo, -(h - t) / 2), set(kTsvSlotTo, t), set(kTsvSlotTu, t);
      set(kTsvSlotBo, (b + s) / 2), set(kTsvSlotBu, (b + s) / 2), set(kTsvSlotTs, s), set(kTsvSlotHs, h - 2 * t);
      return 3;
    }
    case 7:
      set(kTsvSlotTs, s), set(kTsvSlotHs, h);
      return 1;
    case 11:
      if (turned) set(kTsvSlotTs, h), set(kTsvSlotHs, b);
      else set(kTsvSlotTs, b), set(kTsvSlotHs, h);
      return 15;
    // Wall thickness h/2 leaves no hole, the same as parametric code 12 with d3 = 0.
    case 12:
      set(kTsvSlotHs, h), set(kTsvSlotTs, h / 2);
      return 14;
    default:
      return 0;
  }
}

// Idealisation of a parametric shape (d1..d8 the stored dimensions).
int Tsv_Parametric(int code, int options, const float* dd, float* z) {
  // The meaning of a dimension depends on the code: d2 is a flange width for code 1 but a plate
  // thickness for code 8.
  const double d1 = dd[0], d2 = dd[1], d3 = dd[2], d4 = dd[3], d5 = dd[4], d6 = dd[5], d7 = dd[6], d8 = dd[7];
  const bool weak = options & 1;
  auto set = [&](int i, double x) { z[i] = static_cast<float>(x); };
  switch (code) {
    case 1:
      set(kTsvSlotZu, (d1 - d4) / 2), set(kTsvSlotZo, -(d1 - d4) / 2), set(kTsvSlotTo, d4), set(kTsvSlotTu, d4), set(kTsvSlotBo, d2), set(kTsvSlotBu, d2);
      set(kTsvSlotTs, d3), set(kTsvSlotHs, d1 - 2 * d4);
      return 3;
    case 2:
      set(kTsvSlotZo, (d4 - d1) / 2), set(kTsvSlotZs, d4 / 2), set(kTsvSlotTo, d4), set(kTsvSlotBo, d2), set(kTsvSlotTs, d3), set(kTsvSlotHs, d1 - d4);
      return 2;
    case 3:
      set(kTsvSlotZu, (d1 - d4) / 2), set(kTsvSlotZo, -(d1 - d4) / 2), set(kTsvSlotYs, (d2 - d3) / 2), set(kTsvSlotTo, d4), set(kTsvSlotTu, d4);
      set(kTsvSlotBo, d2), set(kTsvSlotBu, d2), set(kTsvSlotTs, d3), set(kTsvSlotHs, d1 - 2 * d4);
      return 3;
    case 4:
      if (!weak) return 0;
      set(kTsvSlotZu, (d1 - d4) / 2), set(kTsvSlotZo, -(d1 - d4) / 2), set(kTsvSlotTo, d4), set(kTsvSlotTu, d4), set(kTsvSlotBo, d2), set(kTsvSlotBu, d2);
      set(kTsvSlotTs, 2 * d3), set(kTsvSlotHs, d1 - 2 * d4);
      return 3;
    case 5:
      if (weak) return 0;
      set(kTsvSlotZu, (d1 - d4) / 2), set(kTsvSlotYs, (d2 - d3) / 2), set(kTsvSlotZs, -d4 / 2), set(kTsvSlotTu, d4), set(kTsvSlotBu, d2);
      set(kTsvSlotTs, d3), set(kTsvSlotHs, d1 - d4);
      return 2;
    case 6: {
      if (weak) return 0;
      const double k = 2 * d2 - d4;
      set(kTsvSlotYo, k / 4), set(kTsvSlotYu, -k / 4), set(kTsvSlotZu, (d1 - d4) / 2), set(kTsvSlotZo, -(d1 - d4) / 2), set(kTsvSlotTo, d4);
      set(kTsvSlotTu, d4), set(kTsvSlotBo, k / 2), set(kTsvSlotBu, k / 2), set(kTsvSlotTs, d3), set(kTsvSlotHs, d1 - 2 * d4);
      return 3;
    }
    case 7:
      set(kTsvSlotTs, d3), set(kTsvSlotHs, d1);
      return 1;
    case 8:
    case 9:
      // Unequal flanges move the web off mid-height. With d8 40, d2 2 and d6 1 the lower flange
      // lies at 19, the upper at -19.5, and the web, 37 high, at -0.5.
      if (!weak) return 0;
      set(kTsvSlotZu, (d8 - d2) / 2), set(kTsvSlotZo, (d6 - d8) / 2), set(kTsvSlotZs, (d6 - d2) / 2), set(kTsvSlotTu, d2), set(kTsvSlotTo, d6);
      set(kTsvSlotBu, code == 9 ? 2 * d1 : d1), set(kTsvSlotBo, d5), set(kTsvSlotTs, d7), set(kTsvSlotHs, d8 - d2 - d6);
      return 3;
    case 10:
      if (!weak) return 0;
      set(kTsvSlotZu, d8 / 2 - d4), set(kTsvSlotZo, (d6 - d8) / 2), set(kTsvSlotZs, d6 / 2), set(kTsvSlotTu, d2), set(kTsvSlotTo, d6);
      set(kTsvSlotBu, d5 - 2 * d3 - d7 / 2), set(kTsvSlotBo, d5), set(kTsvSlotTs, d7), set(kTsvSlotHs, d8 - d6);
      return 3;
    case 11:
      set(kTsvSlotTs, d2), set(kTsvSlotHs, d1);
      return 15;
    case 12:
      set(kTsvSlotHs, d1), set(kTsvSlotTs, (d1 - d3) / 2);
      return 14;
    case 13:
      set(kTsvSlotZu, (d1 - d3) / 2), set(kTsvSlotZo, (d2 - d1) / 2), set(kTsvSlotZs, (d2 - d3) / 2), set(kTsvSlotTu, d3), set(kTsvSlotTo, d2);
      set(kTsvSlotBu, d6), set(kTsvSlotBo, d5), set(kTsvSlotTs, d4), set(kTsvSlotHs, d1 - d3 - d2);
      return 3;
    case 14:
      // Both side plates merge into a web 2·d4 thick; the lower plate keeps the clear width
      // between them.
      if (!weak) return 0;
      set(kTsvSlotTu, d3), set(kTsvSlotBu, d1 - 2 * d4), set(kTsvSlotTs, 2 * d4), set(kTsvSlotHs, d2);
      return 2;
    default:
      return 0;
  }
}

// The elastic-limit run of one axis: 1/U when the method applied and U > 0.
double Tsv_Shape_Factor(TSV_Schnittgroessen f, const TSV_Parameter& p, const Querschnitt_Kopf* kopf,
                        const Querschnitt_Werte* werte, const Querschnitt_Name* name) {
  // The forces passed in just reach yield in the outermost fibre, so 1/U is the reserve beyond it:
  // U 0.8 gives 1.25. A result of 0 means no factor was found.
  TSV_Ergebnis r;
  if (!Calc_TSV_Profil(&f, &p, kopf, werte, name, &r)) return 0;
  return (r.status & kTsvApplied) && r.U > 0 ? 1.0 / r.U : 0.0;
}

}  // namespace

int Calc_TSV_Profil(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const Querschnitt_Kopf* kopf,
                    const Querschnitt_Werte* werte, const Querschnitt_Name*, TSV_Ergebnis* result) {
  TSV_Querschnitt q;
  // Uses the layout that Setup_TSV_Querschnitt writes: class in bits 0 to 3, tag in bits 4 to 23.
  // The mask drops the marker bit 0x1000000 above them.
  const int32_t flags = Get_Querschnitt_Flags(kopf, werte);
  q.tag = (flags >> 4) & 0xFFFFF;
  q.klasse = flags & 0xF;
  // Centroid, shear centre and axis angle come from the shared model, so the same section must
  // have been built there before this call.
  const DWQB_Values& v = DWQB().values;
  q.alpha = v.alpha, q.yS = v.ys, q.zS = v.zs, q.yM = v.yM, q.zM = v.zM;
  if (werte) {
    const float* z = werte->zusatz;
    q.yR = z[kTsvSlotYR], q.zR = z[kTsvSlotZR];
    q.yo = z[kTsvSlotYo], q.zo = z[kTsvSlotZo], q.bo = z[kTsvSlotBo], q.to = z[kTsvSlotTo];
    q.ys = z[kTsvSlotYs], q.zs = z[kTsvSlotZs], q.hs = z[kTsvSlotHs], q.ts = z[kTsvSlotTs];
    q.yu = z[kTsvSlotYu], q.zu = z[kTsvSlotZu], q.bu = z[kTsvSlotBu], q.tu = z[kTsvSlotTu];
  }
  return Calc_TSV(forces, parameters, &q, result);
}

// Returns 2 when the section is not idealised, with flags and slots at 0, and 3 when they are
// filled. Pointers are not checked here; Calc_TSV_Querschnitt_Ex does that.
int Setup_TSV_Querschnitt(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                          const Querschnitt_Name* name, int options) {
  werte->flags = 0;
  float* z = werte->zusatz;
  for (int i = 0; i < 16; ++i) z[i] = 0;
  if (kopf->shape_code == kShapeImport) return 2;
  int cls = 0;
  if (kopf->profile_index > 0) {
    char buf[37];
    const int form = Tsv_Profile_Class(name, buf);
    if (form > 12) return 2;
    const bool turned = name->text[0] == '-';
    const bool weak = options & 1;
    // The same combinations for which Tsv_Table returns 0, sorted out before the table lookup. A
    // change to one must be made in the other.
    const bool excluded = (form == 2 && weak && turned) || (form == 3 && weak && !turned) || (form == 4 && !weak) ||
                          ((form == 5 || form == 6) && weak) || form == 0 || (form >= 8 && form <= 10);
    if (excluded) return 2;
    float v[kProfilWerte] = {};
    char code[5] = {};
    // The name must lead to the very table entry the header refers to; otherwise the dimensions
    // could belong to another profile.
    if (Find_Profil(buf, v, code) != kopf->profile_index) return 2;
    cls = Tsv_Table(form, turned, options, v, z);
  } else {
    cls = Tsv_Parametric(kopf->shape_code, options, werte->dim, z);
  }
  if (cls == 0) {
    for (int i = 0; i < 16; ++i) z[i] = 0;
    return 2;
  }
  // The web's centre serves as the reference point.
  z[kTsvSlotYR] = z[kTsvSlotYs], z[kTsvSlotZR] = z[kTsvSlotZs];
  // Tag 5 with class 3 gives 0x1000053. This has to be set before the shape factor runs, which
  // take the class from the flags.
  werte->flags = cls | ((tag * 16) & 0xFFFFF0) | 0x1000000;
  // The idealisation stays valid if the model cannot be built; just the two shape factors remain
  // 0.
  if (Build_DWQB_Querschnitt(kopf, name, werte, 1, nullptr, nullptr) > 0) return 3;
  const DWQB_Values& v = DWQB().values;
  // The strength depends on thickness, passed in mm (1.2 cm as 12), and comes back in N/mm²: 235
  // becomes 23.5 kN/cm².
  const double fy = 0.1 * Get_Stahlguete_Fy(Make_Stahlguete_Code(nullptr, kopf->material), 10 * v.t_max);
  const TSV_Parameter p{fy, fy};
  TSV_Schnittgroessen fy_run;
  // The smaller modulus belongs to the fibre that yields first: 23.5 kN/cm² times 1000 cm³ gives
  // My = 23500 kNcm.
  fy_run.My = fy * std::min(std::fabs(v.W1_pos), std::fabs(v.W1_neg));
  TSV_Schnittgroessen fz_run;
  fz_run.Mz = fy * std::min(std::fabs(v.W2_pos), std::fabs(v.W2_neg));
  const double ay = Tsv_Shape_Factor(fy_run, p, kopf, werte, name);
  const double az = Tsv_Shape_Factor(fz_run, p, kopf, werte, name);
  z[kTsvSlotAlphaY] = static_cast<float>(ay);
  z[kTsvSlotAlphaZ] = static_cast<float>(az);
  return 3;
}

int Calc_TSV_Querschnitt_Ex(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                            const Querschnitt_Name* name, int options) {
  if (!kopf || !werte || !name) return 2;
  return Setup_TSV_Querschnitt(tag, kopf, werte, name, options);
}

int Calc_TSV_Querschnitt(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                         const Querschnitt_Name* name) {
  return Calc_TSV_Querschnitt_Ex(tag, kopf, werte, name, 0);
}

// A quick answer that reads neither the profile table nor the plates. For a table profile, 1 is no
// promise: Setup_TSV_Querschnitt still returns 2 if the lookup finds a different entry.
int Is_TSV_Querschnitt(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte, const Querschnitt_Name* name,
                       int options) {
  if (!kopf || !werte || !name || kopf->shape_code == kShapeImport) return 0;
  const bool weak = options & 1;
  if (kopf->profile_index > 0) {
    char buf[37];
    const bool turned = name->text[0] == '-';
    switch (Tsv_Profile_Class(name, buf)) {
      case 1: case 7: case 11: case 12: return 1;
      case 2: return !(turned && weak);
      case 3: return !(!turned && weak);
      case 4: return weak;
      case 5: case 6: return !weak;
      default: return 0;
    }
  }
  switch (kopf->shape_code) {
    case 1: case 3: case 6: case 7: case 11: case 12: case 13: return 1;
    case 4: case 8: case 9: case 10: case 14: return weak;
    case 2: case 5: return !weak;
    default: return 0;
  }
}

// Gives the same answers as Is_TSV_Querschnitt with options 0, from its own lists, so both must be
// changed together.
int Is_TSV_Querschnitt_Standard(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte,
                                const Querschnitt_Name* name) {
  if (!kopf || !werte || !name || kopf->shape_code == kShapeImport) return 0;
  if (kopf->profile_index > 0) {
    char buf[37];
    switch (Tsv_Profile_Class(name, buf)) {
      case 1: case 2: case 3: case 5: case 6: case 7: case 11: case 12: return 1;
      default: return 0;
    }
  }
  switch (kopf->shape_code) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 11: case 12: case 13: return 1;
    default: return 0;
  }
}
