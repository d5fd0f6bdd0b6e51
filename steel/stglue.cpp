/*
 * Carries data between the section descriptions in mm and the profile database and thin-walled
 * model in cm. A profile name is looked up into a Profil_Verweis, whose values then fill a
 * description; in the other direction a description becomes a descriptor from which the model is
 * built and its stresses are read. The descriptor, the user grades and the switch-on flags live in
 * the one shared SteelState, so a later build replaces the result of an earlier one.
 */
#include "steel/stglue.h"

#include <cmath>
#include <cstring>

#include "steel/st_internal.h"
#include "steel/stmaterial.h"
#include "steel/sttext.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/dwqb_builder.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/qimport_liro.h"
#include "tarvextr/profiles/stguete.h"

namespace {

void Set_Name(char* dst, const char* src) {
  std::snprintf(dst, 40, "%s", src ? src : "");
  Pad_Text(dst, 40);
}

// The user grade that carries an entered material for the grade tables.
void Register_User_Grade(const Stahlparameter* m) {
  steel_internal::SteelState& s = steel_internal::State();
  const bool kind1 = m->kind == 1;
  // Each of the two kinds has one user row of its own. A second entered material of the same kind
  // therefore replaces the first.
  int& id = kind1 ? s.user_grade_kind1 : s.user_grade_kind0;
  Stahlguete row;
  // A negative id means that nothing is registered yet: the row starts from a fallback grade,
  // which supplies the fields not set below. Later calls start from the row already stored and
  // only refresh the strengths and constants.
  if (id < 0) {
    id = kind1 ? 100 : 101;
    row = *Get_Fallback_Stahlguete(kind1 ? 0 : 1);
    row.name = "frei";
    row.t_lim = 40;
    row.t_max = 80;
  } else {
    row = *Get_Stahlguete_Record(id | kStahlgueteUser | (kind1 ? 0 : 0x10000));
  }
  row.id = id | kStahlgueteUser | (kind1 ? 0 : 0x10000);
  row.fy_1 = row.fy_2 = m->fy;
  row.fu = m->fu;
  row.E = m->E;
  row.G = m->G;
  row.nu = m->nu;
  row.alpha_T = m->alpha_T * 10;
  row.alpha_w = m->beta_w;
  Put_User_Stahlguete(&row);
}

}  // namespace

int Get_Profil_Datenbank_Status(Profil_Verweis* ref) {
  steel_internal::SteelState& s = steel_internal::State();
  if (!s.db_initialised) {
    Enable_Profile_Database();
    s.db_available = Profile_Database_In_Use() ? 1 : 0;
    dwqb_extended = 1;
    dwqb_thick_walls = 1;
    Enable_QImport_Modeller();
    s.db_initialised = 1;
  }
  if (ref) {
    // Set_Name fills the whole buffer first; the terminator in the first place then makes the name
    // read as empty.
    Set_Name(ref->name, "");
    ref->name[0] = '\0';
    ref->values = nullptr;
  }
  return s.db_available;
}

void Set_Profil_Verweis_Name(Profil_Verweis* ref, const char* name) {
  if (!ref || !name) return;
  char trimmed[40];
  std::snprintf(trimmed, sizeof trimmed, "%s", name);
  Trim_Text(trimmed);
  ref->values = trimmed[0] ? Get_Steel_Profil_Values(trimmed) : nullptr;
  // An unknown name leaves the previous name in the record, while values has already become null.
  if (ref->values) std::memcpy(ref->name, trimmed, sizeof trimmed);
  Pad_Text(ref->name, 40);
}

void Set_Querschnitt_From_Profil(Profil_Verweis* ref, Querschnittsbeschreibung* d) {
  if (!ref || !d) return;
  // A record holding only a name is looked up now. The name goes through a local copy that is cut
  // at 39 characters, so it is terminated whatever the buffer holds.
  if (!ref->values) {
    char name[40];
    std::memcpy(name, ref->name, sizeof name);
    name[39] = '\0';
    Set_Profil_Verweis_Name(ref, name);
  }
  if (!ref->values) {
    Set_Name(d->name, "???");
    d->rolled = 0;
    d->r = d->r2 = d->h = d->tw = d->bo = d->to = d->bu = d->tu = 0;
    d->dw = d->cfo = d->cfu = d->Avy = d->Avz = 0;
    d->A = d->ys = d->zs = d->yM = d->zM = d->Iy = d->Iz = d->Iyz = d->IT = d->Iw = d->alpha = d->Wply = d->Wplz = 0;
    return;
  }
  const float* v = ref->values->values;
  d->h = v[kProfilH] * 10.0;
  d->bo = d->bu = v[kProfilB] * 10.0;
  d->tw = v[kProfilS] * 10.0;
  d->to = d->tu = v[kProfilT] * 10.0;
  d->rolled = 1;
  d->r = v[kProfilR1] * 10.0;
  // A profile without a root radius gets the flange thickness in its place, so r is not left at
  // zero.
  if (d->r < 0.01) d->r = d->to;
  d->r2 = v[kProfilR2] < 0 ? 0.0 : v[kProfilR2] * 10.0;
  d->A = v[kProfilA] * 100.0;
  d->ys = -v[7] * 10.0;
  // The distance is turned round to the opposite edge: a height of 20 cm and v[6] = 12 cm give zs
  // = 80 mm.
  d->zs = (v[kProfilH] - v[6]) * 10.0;
  d->Iy = v[kProfilIy] * 10000.0;
  d->Iz = v[kProfilIz] * 10000.0;
  d->alpha = std::atan(v[8]) * 57.29577951308232;
  // The product of inertia follows from the principal moments and the axis angle. With I1 = 30, I2
  // = 10 cm⁴ and 45° it is 0.5 · 20 · sin(-90°) · 10000 = -100000 mm⁴. Angles up to 0.01° count as
  // unrotated.
  d->Iyz = std::fabs(d->alpha) > 0.01
               ? 0.5 * (v[kProfilI1] - v[kProfilI2]) * std::sin(-2 * d->alpha / 57.29577951308232) * 10000.0
               : 0.0;
  d->IT = v[kProfilIt] * 10000.0;
  d->Iw = v[kProfilIw] * 1e6;
  d->Wply = v[kProfilWply] * 1000.0;
  d->Wplz = v[kProfilWplz] * 1000.0;
  d->yM = d->zM = 0;
  Set_Name(d->name, ref->name);
  Trim_Text(d->name);
  Pad_Text(d->name, 40);
}

const Querschnitt_Descriptor* Build_Querschnitt_Descriptor(const Querschnittsbeschreibung* d, int mode) {
  if (!d) return nullptr;
  const Stahlparameter* m = &d->material;
  // The entered values must be in the grade table before the grade code is fetched and the model
  // built from it.
  if ((m->kind == 0 || m->kind == 1) && (m->user || (m->kind == 0 && m->index == kEcEdelstahl)))
    Register_User_Grade(m);
  steel_internal::SteelState& s = steel_internal::State();
  Querschnitt_Descriptor* desc = &s.descriptor;
  if (!s.descriptor_initialised) {
    Init_Querschnitt_Descriptor(desc);
    s.descriptor_initialised = 1;
  } else {
    // The same descriptor object is filled again on each call, so the cached profile of the
    // previous section has to be dropped.
    Invalidate_DWQB_Profile_Cache();
  }
  dwqb_builder_options = 0x1E01E;
  const int code = Get_Querschnitt_Stahlguete_Code(m);
  if (d->kind == 1) {
    char name[40];
    std::snprintf(name, sizeof name, "%s", d->name);
    Trim_Text(name);
    Set_Descriptor_Profil(desc, code, 100, name);
  } else if (d->kind == 0) {
    enum { kH, kB, kS, kT, kBo, kBu, kCo, kCu, kTo, kTu };
    Querschnitt_Abmessungen g;
    Default_Querschnitt_Abmessungen(&g);
    double* x = g.values;
    const double h = d->h * 0.1, tw = d->tw * 0.1, bo = d->bo * 0.1, to = d->to * 0.1, bu = d->bu * 0.1,
                 tu = d->tu * 0.1;
    auto hbst = [&](double a, double b, double sv, double t) { x[kH] = a, x[kB] = b, x[kS] = sv, x[kT] = t; };
    int type = -1;
    switch (d->shape) {
      case kQfFlach:
        // Both modes use the type of the rectangular hollow section with one wall pair thinned to
        // 0.001 cm. A bar of 100 x 10 mm becomes S = 0.001, T = 0.5 in mode 2 and S = 5, T = 0.001
        // in mode 3.
        if (mode == 2 || mode == 3) {
          type = 1;
          hbst(h, tw, mode == 2 ? 0.001 : h / 2, mode == 2 ? tw / 2 : 0.001);
        } else {
          type = 10;
          x[kH] = h, x[kS] = tw;
        }
        break;
      case kQfRund: type = 11, x[kS] = h; break;
      case kQfL: type = 4, hbst(h, bo, tw, to); break;
      case kQfC: case kQfU: type = 2, hbst(h, bo, tw, to); break;
      case kQfRechteck: type = 1, hbst(h, bo, tw, to); break;
      case kQfRohr: type = 6, hbst(h, h, tw, tw); break;
      case kQfT: case kQfHalbI: type = 3, hbst(h, bo, tw, to); break;
      // The width passed on is half of flange plus web: bo = 100 and tw = 10 mm give 5.5 cm.
      case kQfZ: type = 5, hbst(h, (bo + tw) / 2, tw, to); break;
      case kQfHohlkasten:
        type = 9, hbst(h, bo, tw, to);
        x[kBo] = bo, x[kBu] = bu, x[kTo] = to, x[kTu] = tu, x[kCo] = d->ueo * 0.1, x[kCu] = d->ueu * 0.1;
        break;
      // Uses the channel type turned on its side: the width bo takes the place of the height, and
      // the two thicknesses change places with it.
      case kQfTrapez: type = 2, hbst(bo, h, to, tw); break;
      default:
        if (Is_I_Querschnitt(d->shape)) {
          const bool equal = std::fabs(d->bo - d->bu) < 0.001 && std::fabs(d->to - d->tu) < 0.001;
          type = equal ? 0 : 12;
          hbst(h, bo, tw, to);
          x[kBo] = bo, x[kBu] = bu, x[kTo] = to, x[kTu] = tu;
        }
        break;
    }
    if (type < 0) return nullptr;
    Set_Descriptor_Parametric(desc, code, 100, type, 0, &g, &g);
  } else {
    return nullptr;
  }
  // The pointer leads into the shared state and holds this section only until the next call.
  return Build_DWQB_From_Descriptor(desc, 0.5, nullptr, 2) ? desc : nullptr;
}

void Calc_Querschnitt_Spannungen(const Querschnittsbeschreibung* d, double N, double My, double Mz, double Vy,
                                 double Vz, double T, double Tw, double B, double* out1, double* out2, double* out3,
                                 double* out4) {
  for (double* o : {out1, out2, out3, out4})
    if (o) *o = 0.0;
  bool any = false;
  for (double f : {N, My, Mz, Vy, Vz, T, Tw, B})
    if (std::fabs(f) >= 0.001) any = true;
  // With all actions below 0.001, or a section that cannot be built, the outputs keep the zeros
  // set above.
  if (!any || !Build_Querschnitt_Descriptor(d, 0)) return;
  // Forces go over in kN, moments in kN·cm and the bimoment in kN·cm², so 1 N·mm is divided by
  // 10000. N and both bending moments change sign because the two sides use opposite sign
  // conventions. The stresses come back in kN/cm², hence the factor 10 below.
  Calc_DWQB_Point_Stresses(-N / 1000, Vy / 1000, Vz / 1000, T / 10000, -My / 10000, -Mz / 10000, Tw / 10000,
                           B / 100000);
  const DWQB_Platten& p = DWQB_Plates();
  if (out1) *out1 = p.sigma_max * 10;
  if (out2) *out2 = p.sigma_min * 10;
  if (out3) *out3 = p.tau_max * 10;
  if (out4) *out4 = p.sv_max;
}
