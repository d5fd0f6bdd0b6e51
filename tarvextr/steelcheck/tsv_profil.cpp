/*
 * Reduces a table profile or parametric shape to at most two flange plates and a web, and runs the
 * partial internal forces method on them. Setup_TSV_Querschnitt leads: it picks the plates, stores
 * them in the section record with a class and tag packed into the flags word, builds the
 * thin-walled model and then makes one run per axis for the plastic shape factors. Calc_TSV_Profil
 * reads that record back together with the current model, so the setup, or an equal model, must
 * come before it. The two Is functions answer from the form or shape code alone, without building
 * anything.
 */
#include "tarvextr/steelcheck/tsv_profil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/dwqb_builder.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/stguete.h"
#include "tarvextr/steelcheck/stnachw.h"

namespace {

// buf37 must have room for 37 characters: 36 from the name and the terminator. The text before
// offset 4 is not part of the key; its first character carries the sign of a turned profile.
int Tsv_Profile_Class(const Querschnitt_Name* name, char* buf37) {
  std::memcpy(buf37, name->text + 4, 36);
  buf37[36] = 0;
  return Get_Profil_Form(buf37);
}

// Idealisation of a table profile into z (zeroed by the caller); its
// class, 0 when the profile is not idealised.
int Tsv_Table(int form, bool turned, int options, const float* v, TSV_Idealisierung& z) {
  const double h = v[0], b = v[1], s = v[2], t = v[3];
  const bool weak = options & 1;
  switch (form) {
    case 1:
      if (turned && weak) {
        // Turned about the weak axis, the two flanges act side by side as one upright plate of
        // thickness 2t, and the web becomes the single crossing plate.
        z.tu = s, z.bu = h - t, z.ts = 2 * t, z.hs = b;
        return 2;
      }
      // Plates chosen to reproduce the tabulated A, Wy and Wz, fillets included, instead of the
      // bare outline.
      if (options & 2) {
        const double A = v[4], Wy = v[16], Wz = v[21], r = v[25];
        if (A > 0 && Wy > 0 && Wz > 0 && r >= 0) {
          // The web is credited with the inner half of each flange over the width s + 2r. Those
          // two strips hold (s + 2r)·t in area, and their centres lie h - 1.5t apart, which gives
          // the moment term in Ww.
          const double Aw = A - 2 * b * t + (s + 2 * r) * t;
          const double Ww = Wy - b * t * (h - t) + (h - 1.5 * t) * (s + 2 * r) * t / 2;
          // Aw < A keeps the flange area Af positive, as Af equals A - Aw, and Ww < Wy keeps the
          // flange distance positive. Values that fail this drop through to the plain plates
          // below.
          if (Aw > 0 && Aw < A && Ww > 0 && Ww < Wy) {
            // A plate of area Aw and height hs has the plastic modulus Aw·hs/4, so hs = 4Ww/Aw: Aw
            // = 24 and Ww = 144 give hs = 24 and ts = 1. The flange width follows from Wz in the
            // same way.
            const double hs = 4 * Ww / Aw, Af = 2 * b * t - (s + 2 * r) * t, bo = 4 * Wz / Af;
            z.hs = hs, z.ts = Aw / hs, z.bo = bo, z.bu = bo;
            z.to = (Af / 2) / bo, z.tu = (Af / 2) / bo;
            // Two flanges of Af/2 each at this distance supply the rest of the modulus, Wy - Ww.
            z.zu = (Wy - Ww) / Af, z.zo = -(Wy - Ww) / Af;
            return 3;
          }
        }
      }
      // The web spans between the flange centre lines here: h = 30 and t = 2 give zu = 14 and hs =
      // 28.
      z.zu = (h - t) / 2, z.zo = -(h - t) / 2, z.to = t, z.tu = t, z.bo = b, z.bu = b;
      z.ts = s, z.hs = h - t;
      return 3;
    case 2:
      if (turned && weak) return 0;
      // With h = 10 and t = 1 the flange centre is at -4.5 and the web, 9 high and centred at 0.5,
      // runs from -4 to 5, so the plates meet without overlap.
      z.zo = (t - h) / 2, z.zs = t / 2, z.to = t, z.bo = b, z.ts = s, z.hs = h - t;
      return 2;
    case 3:
      if (!weak) {
        // The web sits off the flange centres by ys, and its height is the clear one between the
        // flanges.
        z.zu = (h - t) / 2, z.zo = -(h - t) / 2, z.ys = (b - s) / 2, z.to = t, z.tu = t;
        z.bo = b, z.bu = b, z.ts = s, z.hs = h - 2 * t;
        return 3;
      }
      if (!turned) return 0;
      z.tu = s, z.bu = h - 2 * t, z.zu = (b - s) / 2, z.ts = 2 * t, z.hs = b;
      return 2;
    case 4:
      if (!weak) return 0;
      // The two parallel walls are merged into one web of double thickness. A turned profile swaps
      // h with b and t with s.
      if (!turned) {
        z.zu = (h - t) / 2, z.zo = -(h - t) / 2, z.to = t, z.tu = t, z.bo = b, z.bu = b;
        z.ts = 2 * s, z.hs = h - 2 * t;
      } else {
        z.zu = (b - s) / 2, z.zo = -(b - s) / 2, z.to = s, z.tu = s, z.bo = h, z.bu = h;
        z.ts = 2 * t, z.hs = b - 2 * s;
      }
      return 3;
    case 5:
      if (weak) return 0;
      z.zu = (h - t) / 2, z.ys = (b - s) / 2, z.zs = -t / 2, z.tu = t, z.bu = b, z.ts = s;
      z.hs = h - t;
      return 2;
    case 6: {
      if (weak) return 0;
      const double k = (b - s / 2) / 2;
      z.yo = k, z.yu = -k, z.zu = (h - t) / 2, z.zo = -(h - t) / 2, z.to = t, z.tu = t;
      z.bo = (b + s) / 2, z.bu = (b + s) / 2, z.ts = s, z.hs = h - 2 * t;
      return 3;
    }
    case 7:
      z.ts = s, z.hs = h;
      return 1;
    case 11:
      if (turned) z.ts = h, z.hs = b;
      else z.ts = b, z.hs = h;
      return 15;
    case 12:
      // Half the height as thickness describes a solid round section.
      z.hs = h, z.ts = h / 2;
      return 14;
    default:
      return 0;
  }
}

// Idealisation of a parametric shape (d1..d8 the stored dimensions).
int Tsv_Parametric(int code, int options, const float* dd, TSV_Idealisierung& z) {
  const double d1 = dd[0], d2 = dd[1], d3 = dd[2], d4 = dd[3], d5 = dd[4], d6 = dd[5], d7 = dd[6], d8 = dd[7];
  const bool weak = options & 1;
  switch (code) {
    case 1:
      z.zu = (d1 - d4) / 2, z.zo = -(d1 - d4) / 2, z.to = d4, z.tu = d4, z.bo = d2, z.bu = d2;
      z.ts = d3, z.hs = d1 - 2 * d4;
      return 3;
    case 2:
      z.zo = (d4 - d1) / 2, z.zs = d4 / 2, z.to = d4, z.bo = d2, z.ts = d3, z.hs = d1 - d4;
      return 2;
    case 3:
      z.zu = (d1 - d4) / 2, z.zo = -(d1 - d4) / 2, z.ys = (d2 - d3) / 2, z.to = d4, z.tu = d4;
      z.bo = d2, z.bu = d2, z.ts = d3, z.hs = d1 - 2 * d4;
      return 3;
    case 4:
      if (!weak) return 0;
      z.zu = (d1 - d4) / 2, z.zo = -(d1 - d4) / 2, z.to = d4, z.tu = d4, z.bo = d2, z.bu = d2;
      z.ts = 2 * d3, z.hs = d1 - 2 * d4;
      return 3;
    case 5:
      if (weak) return 0;
      z.zu = (d1 - d4) / 2, z.ys = (d2 - d3) / 2, z.zs = -d4 / 2, z.tu = d4, z.bu = d2;
      z.ts = d3, z.hs = d1 - d4;
      return 2;
    case 6: {
      if (weak) return 0;
      const double k = 2 * d2 - d4;
      z.yo = k / 4, z.yu = -k / 4, z.zu = (d1 - d4) / 2, z.zo = -(d1 - d4) / 2, z.to = d4;
      z.tu = d4, z.bo = k / 2, z.bu = k / 2, z.ts = d3, z.hs = d1 - 2 * d4;
      return 3;
    }
    case 7:
      z.ts = d3, z.hs = d1;
      return 1;
    case 8:
    case 9:
      if (!weak) return 0;
      // The two flanges may differ in thickness, so the web is off centre. For d8 = 40, d2 = 2 and
      // d6 = 4 the flange centres are 19 and -18, and the web, 34 high and centred at 1, fills -16
      // to 18.
      z.zu = (d8 - d2) / 2, z.zo = (d6 - d8) / 2, z.zs = (d6 - d2) / 2, z.tu = d2, z.to = d6;
      z.bu = code == 9 ? 2 * d1 : d1, z.bo = d5, z.ts = d7, z.hs = d8 - d2 - d6;
      return 3;
    case 10:
      if (!weak) return 0;
      // The web runs on to the outer edge on the positive side, and the flange of thickness d2 is
      // centred d4 inside that edge.
      z.zu = d8 / 2 - d4, z.zo = (d6 - d8) / 2, z.zs = d6 / 2, z.tu = d2, z.to = d6;
      z.bu = d5 - 2 * d3 - d7 / 2, z.bo = d5, z.ts = d7, z.hs = d8 - d6;
      return 3;
    case 11:
      z.ts = d2, z.hs = d1;
      return 15;
    case 12:
      // The wall thickness of a round section with d3 as its opening; d3 = 0 gives the solid one.
      z.hs = d1, z.ts = (d1 - d3) / 2;
      return 14;
    case 13:
      z.zu = (d1 - d3) / 2, z.zo = (d2 - d1) / 2, z.zs = (d2 - d3) / 2, z.tu = d3, z.to = d2;
      z.bu = d6, z.bo = d5, z.ts = d4, z.hs = d1 - d3 - d2;
      return 3;
    case 14:
      if (!weak) return 0;
      // As with a turned form 1, two plates of thickness d4 count as one of 2·d4.
      z.tu = d3, z.bu = d1 - 2 * d4, z.ts = 2 * d4, z.hs = d2;
      return 2;
    default:
      return 0;
  }
}

// The elastic-limit run of one axis: 1/U when the method applied and U > 0.
double Tsv_Shape_Factor(TSV_Schnittgroessen f, const TSV_Parameter& p, const Querschnitt_Kopf* kopf,
                        const Querschnitt_Werte* werte, const Querschnitt_Name* name) {
  TSV_Ergebnis r;
  if (!Calc_TSV_Profil(&f, &p, kopf, werte, name, &r)) return 0;
  return (r.status & kTsvApplied) && r.U > 0 ? 1.0 / r.U : 0.0;
}

}  // namespace

// The block is copied byte by byte, so the struct's layout is the stored layout, and zusatz must
// be at least as large as the struct.
TSV_Idealisierung Get_TSV_Idealisierung(const Querschnitt_Werte* werte) {
  TSV_Idealisierung z;
  std::memcpy(&z, werte->zusatz, sizeof z);
  return z;
}

void Put_TSV_Idealisierung(Querschnitt_Werte* werte, const TSV_Idealisierung& z) {
  std::memcpy(werte->zusatz, &z, sizeof z);
}

int Calc_TSV_Profil(const TSV_Schnittgroessen* forces, const TSV_Parameter* parameters, const Querschnitt_Kopf* kopf,
                    const Querschnitt_Werte* werte, const Querschnitt_Name*, TSV_Ergebnis* result) {
  TSV_Querschnitt q;
  const int32_t flags = Get_Querschnitt_Flags(kopf, werte);
  // Undoes the packing in Setup_TSV_Querschnitt: 0x1000053 gives tag 5 and class 3, and the mask
  // drops bit 24, which the shift has moved to bit 20.
  q.tag = (flags >> 4) & 0xFFFFF;
  q.klasse = flags & 0xF;
  const DWQB_Values& v = DWQB().values;
  // Taken from the current model, whatever section is passed in, so the model must belong to this
  // record.
  q.alpha = v.alpha, q.yS = v.ys, q.zS = v.zs, q.yM = v.yM, q.zM = v.zM;
  if (werte) {
    const TSV_Idealisierung z = Get_TSV_Idealisierung(werte);
    q.yR = z.yR, q.zR = z.zR;
    q.yo = z.yo, q.zo = z.zo, q.bo = z.bo, q.to = z.to;
    q.ys = z.ys, q.zs = z.zs, q.hs = z.hs, q.ts = z.ts;
    q.yu = z.yu, q.zu = z.zu, q.bu = z.bu, q.tu = z.tu;
  }
  return Calc_TSV(forces, parameters, &q, result);
}

int Setup_TSV_Querschnitt(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                          const Querschnitt_Name* name, int options) {
  // Flags and block are wiped first, so a section refused with 2 does not keep an earlier
  // idealisation.
  werte->flags = 0;
  TSV_Idealisierung z{};
  Put_TSV_Idealisierung(werte, z);
  if (kopf->shape_code == kShapeImport) return 2;
  int cls = 0;
  if (kopf->profile_index > 0) {
    char buf[37];
    const int form = Tsv_Profile_Class(name, buf);
    if (form > 12) return 2;
    const bool turned = name->text[0] == '-';
    const bool weak = options & 1;
    // Table forms and axis cases that Tsv_Table answers with 0 are turned away before the profile
    // table is searched; keep the two in step.
    const bool excluded = (form == 2 && weak && turned) || (form == 3 && weak && !turned) || (form == 4 && !weak) ||
                          ((form == 5 || form == 6) && weak) || form == 0 || (form >= 8 && form <= 10);
    if (excluded) return 2;
    float v[kProfilWerte] = {};
    char code[5] = {};
    // The name must lead to the same table entry as the stored index, otherwise the dimensions
    // could belong to another profile.
    if (Find_Profil(buf, v, code) != kopf->profile_index) return 2;
    cls = Tsv_Table(form, turned, options, v, z);
  } else {
    cls = Tsv_Parametric(kopf->shape_code, options, werte->dim, z);
  }
  if (cls == 0) return 2;
  z.yR = z.ys, z.zR = z.zs;
  // Stored now because the model is built from this record and both shape factor runs read the
  // plates back from it.
  Put_TSV_Idealisierung(werte, z);
  werte->flags = cls | ((tag * 16) & 0xFFFFF0) | 0x1000000;
  // When no model can be built, the plates and flags stay in the record and both shape factors
  // remain 0.
  if (Build_DWQB_Querschnitt(kopf, name, werte, 1, nullptr, nullptr) > 0) return 3;
  const DWQB_Values& v = DWQB().values;
  // The thickness goes in as mm and the strength comes out in kN/cm²: 235 becomes 23.5.
  const double fy = 0.1 * Get_Stahlguete_Fy(Make_Stahlguete_Code(nullptr, kopf->material), 10 * v.t_max);
  const TSV_Parameter p{fy, fy};
  TSV_Schnittgroessen fy_run;
  // The smaller modulus of the two edges gives the moment at which the first fibre yields.
  fy_run.My = fy * std::min(std::fabs(v.W1_pos), std::fabs(v.W1_neg));
  TSV_Schnittgroessen fz_run;
  fz_run.Mz = fy * std::min(std::fabs(v.W2_pos), std::fabs(v.W2_neg));
  const double ay = Tsv_Shape_Factor(fy_run, p, kopf, werte, name);
  const double az = Tsv_Shape_Factor(fz_run, p, kopf, werte, name);
  z.alpha_pl_y = static_cast<float>(ay);
  z.alpha_pl_z = static_cast<float>(az);
  // The factors were set in the local copy only, so the block is written a second time.
  Put_TSV_Idealisierung(werte, z);
  return 3;
}

int Calc_TSV_Querschnitt_Ex(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                            const Querschnitt_Name* name, int options) {
  // Setup_TSV_Querschnitt uses the three records unchecked, so nulls are stopped here.
  if (!kopf || !werte || !name) return 2;
  return Setup_TSV_Querschnitt(tag, kopf, werte, name, options);
}

int Calc_TSV_Querschnitt(int tag, const Querschnitt_Kopf* kopf, Querschnitt_Werte* werte,
                         const Querschnitt_Name* name) {
  return Calc_TSV_Querschnitt_Ex(tag, kopf, werte, name, 0);
}

int Is_TSV_Querschnitt(const Querschnitt_Kopf* kopf, const Querschnitt_Werte* werte, const Querschnitt_Name* name,
                       int options) {
  if (!kopf || !werte || !name || kopf->shape_code == kShapeImport) return 0;
  const bool weak = options & 1;
  if (kopf->profile_index > 0) {
    char buf[37];
    const bool turned = name->text[0] == '-';
    // Agrees with the axis cases Tsv_Table can idealise, so a new form has to be entered in both
    // places.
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
    // These shapes are idealised for the weak axis only, as in Tsv_Parametric.
    case 4: case 8: case 9: case 10: case 14: return weak;
    case 2: case 5: return !weak;
    default: return 0;
  }
}

// Gives the same answers as Is_TSV_Querschnitt with options 0, which is also what
// Calc_TSV_Querschnitt passes on.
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
