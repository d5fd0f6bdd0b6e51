/*
 * Keeps the descriptor of a steel section and turns it into the records the section builder reads.
 * The set functions reset a descriptor, store its kind and then fill start and end, either from
 * dialog records or from the profile table. Qdescr_Put and Qdescr_Get translate between the fixed
 * dialog order and the slots d0..d9, whose meaning changes with the kind;
 * Convert_Descriptor_To_Section maps those slots once more into the builder's order. A change to
 * one kind's layout therefore has to be made in all three. Import entries are reference counted,
 * and the reset drops the old reference before the fields are cleared.
 */
#include "tarvextr/profiles/qdescr.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/textfile.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/profildb.h"

namespace {

constexpr int kPileBuilderOptions = 0x1E01E;
constexpr double kQuarterPi = 0.785398163397448279;

// Indices of the dialog record.
enum { kH, kB, kS, kQdescrT, kBo, kBu, kCo, kCu, kTo, kTu };

// Dialog record -> dimensions of the kind.
void Qdescr_Put(int kind, const double* g, double* d) {
  // Writes just the slots a kind carries; the others keep what they held. Kinds 0 to 6 share the
  // default layout with h, b, t, s in slots 0, 1, 5 and 6.
  switch (kind) {
    case 7:
      d[0] = g[kQdescrT], d[1] = g[kS], d[2] = g[kB], d[3] = g[kH], d[4] = g[kCo];
      break;
    case 8:
      d[0] = g[kH], d[1] = g[kBo], d[2] = g[kBu], d[3] = g[kS], d[4] = g[kTo], d[5] = g[kTu], d[6] = g[kCo],
      d[7] = g[kCu];
      break;
    case 9:
      d[0] = g[kH], d[1] = g[kBo], d[2] = g[kS], d[3] = g[kTo], d[4] = g[kTu], d[5] = g[kCo], d[6] = g[kCu];
      break;
    case 10:
      d[0] = g[kH], d[1] = g[kS];
      break;
    case 11:
      d[0] = g[kS];
      break;
    case 12:
      // Slot 3 stays unused, and t_u comes before t_o, unlike in kinds 8 and 9.
      d[0] = g[kH], d[1] = g[kBo], d[2] = g[kBu], d[4] = g[kTu], d[5] = g[kTo], d[6] = g[kS];
      break;
    default:
      d[0] = g[kH], d[1] = g[kB], d[5] = g[kQdescrT], d[6] = g[kS];
      break;
  }
}

// Dimensions of the kind -> dialog record; fields the kind does not carry
// come from its main dimensions.
void Qdescr_Get(int kind, const double* d, double* g) {
  // Arguments follow the dialog order h, b, s, t, b_o, b_u, c_o, c_u, t_o, t_u. Each field that
  // Qdescr_Put reads for a kind gets its own slot back, so Get followed by Put leaves the carried
  // slots unchanged.
  auto set = [g](double h, double b, double s, double t, double bo, double bu, double co, double cu, double to,
                 double tu) {
    g[kH] = h, g[kB] = b, g[kS] = s, g[kQdescrT] = t, g[kBo] = bo, g[kBu] = bu, g[kCo] = co, g[kCu] = cu, g[kTo] = to,
    g[kTu] = tu;
  };
  switch (kind) {
    case 7: set(d[3], d[2], d[1], d[0], d[2], 2 * d[4], d[4], d[4], d[0], d[0]); break;
    case 8: set(d[0], d[1], d[3], d[4], d[1], d[2], d[6], d[7], d[4], d[5]); break;
    case 9: set(d[0], d[1], d[2], d[3], d[1], 2 * d[6], d[5], d[6], d[3], d[4]); break;
    case 10: set(d[0], d[0], d[1], d[1], d[0], 0.4 * d[0], 0.2 * d[0], 0.2 * d[0], d[1], d[1]); break;
    case 11:
      set(10 * d[0], 10 * d[0], d[0], d[0], 10 * d[0], 4 * d[0], 2 * d[0], 2 * d[0], d[0], d[0]);
      break;
    case 12: set(d[0], d[1], d[6], d[5], d[1], d[2], 0.2 * d[1], 0.2 * d[1], d[5], d[4]); break;
    // The kind has no lower width or lips, so they are made from b: b = 10 gives b_u = 4 and c_o =
    // c_u = 2.
    default: set(d[0], d[1], d[6], d[5], d[1], 0.4 * d[1], 0.2 * d[1], 0.2 * d[1], d[5], d[5]); break;
  }
}

bool Is_Table_Profile(const Querschnitt_Descriptor* d) { return !d->parametric && d->kind != kDescriptorImport; }

// toupper is undefined for negative values other than EOF, which a plain char may hold for letters
// beyond ASCII; hence the cast.
int First_Letter(const char* name) { return std::toupper(static_cast<unsigned char>(name[0])); }

// h, b, s, t of a table profile from its values F0..F3: a Z profile's
// width is the mean of both flanges' values, a flat bar's sides are F1 and
// F2 (F0 and F1 when turned).
void Table_Dimensions(const Querschnitt_Descriptor* desc, const float* f, double* h, double* b, double* s,
                      double* t) {
  *h = f[0], *b = f[1], *s = f[2], *t = f[3];
  // The first letter alone decides. Z100 with F1 = 9.8 and F2 = 0.6 gets b = 5.2; F20/10 with 20,
  // 1, 20 gets h = 20, b = 20, s = 1.
  const int letter = First_Letter(desc->name);
  if (letter == 'Z') {
    *b = (f[1] + f[2]) / 2.0;
  } else if (letter == 'F') {
    *b = f[2], *s = f[1];
    // Turning swaps the two sides of a flat bar, here to h = 1 and s = 20. For other letters the
    // dimensions stay as they are and the flag shows in the converted name.
    if (desc->turned) *h = f[1], *s = f[0];
  }
}

// Uses the layout of kind 0 whatever the descriptor's kind: d0 = 20, d1 = 10, d5 = d6 = 1. The
// remaining slots are left alone.
void Default_Dimensions(Querschnitt_Descriptor* desc) {
  Querschnitt_Abmessungen g;
  Default_Querschnitt_Abmessungen(&g);
  Qdescr_Put(0, g.values, desc->start);
  std::memcpy(desc->end, desc->start, sizeof desc->end);
}

// The release must come first, because the initialisation sets import_entry to null and the
// reference could then no longer be dropped. It reads import_entry, so a new descriptor has to be
// zeroed or initialised before its first set call.
void Reset_For_Set(Querschnitt_Descriptor* desc, int material, int caller_code) {
  Release_Querschnitt_Descriptor(desc);
  Init_Querschnitt_Descriptor(desc);
  desc->material = material;
  desc->caller_code = caller_code;
}

// Start and end both become the value at x, with the tapered flag left as it is. From 20 to 40, x
// = 0.5 gives 30; x is not clamped, so 1.5 gives 50.
void Interpolate(Querschnitt_Descriptor* d, double x) {
  for (int i = 0; i < 10; ++i) d->start[i] = d->end[i] = (1.0 - x) * d->start[i] + x * d->end[i];
}

// The two tables are inverses of each other and must change together: kind 1 has shape 4 and form
// 4 has kind 1, kind 3 has shape 2 and form 2 has kind 3. Otherwise the shape is kind + 1.
constexpr int kShapeOfKind[13] = {1, 4, 3, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int kKindOfForm[14] = {-1, 0, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12};

}  // namespace

int Init_Querschnitt_Descriptor(Querschnitt_Descriptor* desc) {
  if (!desc) return 0;
  *desc = Querschnitt_Descriptor{};
  desc->material = 5;
  desc->caller_code = 110;
  desc->series = 5;
  desc->series_pos = 32;
  // Goes with the name set below without a lookup. The dimensions are zero at this point and stay
  // so until an update or a put fills them.
  desc->profile_index = 311;
  desc->reserved_c = 7319;
  desc->extra[0] = 180.0;
  desc->extra[1] = 1.0;
  std::strcpy(desc->name, "IPE300");
  return 1;
}

// The name must not point into desc->name, since the reset overwrites that field before the copy
// is made.
int Set_Descriptor_Profil(Querschnitt_Descriptor* desc, int material, int caller_code, const char* name) {
  if (!desc) return 0;
  Reset_For_Set(desc, material, caller_code);
  if (name) {
    std::strncpy(desc->name, name, sizeof desc->name);
    // strncpy writes no terminator when the name fills the field, so a name of 36 or more
    // characters is cut to 35 here.
    desc->name[sizeof desc->name - 1] = '\0';
    Update_Descriptor_From_Profil(desc);
  }
  return 1;
}

int Set_Descriptor_Parametric(Querschnitt_Descriptor* desc, int material, int caller_code, int kind, int tapered,
                              const Querschnitt_Abmessungen* start, const Querschnitt_Abmessungen* end) {
  if (!desc) return 0;
  Reset_For_Set(desc, material, caller_code);
  desc->kind = kind;
  desc->parametric = 1;
  desc->tapered = tapered != 0;
  // Kind, parametric and tapered have to be set before this call, which chooses layout and end
  // values by them. If either record is missing, all dimensions stay zero.
  if (start && end) Put_Descriptor_Abmessungen(desc, start, end);
  return 1;
}

int Set_Descriptor_Import(Querschnitt_Descriptor* desc, int material, int caller_code, QImport_Entry* entry) {
  if (!desc) return 0;
  Reset_For_Set(desc, material, caller_code);
  desc->kind = kDescriptorImport;
  desc->import_entry = Add_QImport_Refcount(entry, 1);
  return 1;
}

// The index is renewed for every kind, even where the dimensions do not come from the table. What
// the lookup puts into f is used only when the index is positive.
int Update_Descriptor_From_Profil(Querschnitt_Descriptor* desc) {
  if (!desc) return 0;
  float f[kProfilWerte];
  char code[5];
  desc->profile_index = Find_Profil(desc->name, f, code);
  if (desc->kind == kDescriptorImport) {
    Default_Dimensions(desc);
  } else if (desc->parametric) {
    // The round trip through the dialog record keeps the slots the kind carries and sets end equal
    // to start again for an untapered shape.
    Querschnitt_Abmessungen start, end;
    Get_Descriptor_Abmessungen(desc, &start, &end);
    Put_Descriptor_Abmessungen(desc, &start, &end);
  } else if (desc->profile_index > 0) {
    double h, b, s, t;
    Table_Dimensions(desc, f, &h, &b, &s, &t);
    desc->start[0] = h, desc->start[1] = b, desc->start[5] = t, desc->start[6] = s;
    std::memcpy(desc->end, desc->start, sizeof desc->end);
  } else {
    Default_Dimensions(desc);
  }
  return 1;
}

int Refresh_Querschnitt_Descriptor(Querschnitt_Descriptor* desc) {
  if (!desc) return 0;
  if (!Is_Table_Profile(desc)) return 1;
  return Update_Descriptor_From_Profil(desc);
}

void Put_Descriptor_Abmessungen(Querschnitt_Descriptor* desc, const Querschnitt_Abmessungen* start,
                                const Querschnitt_Abmessungen* end) {
  if (!desc || !start) return;
  const int kind = desc->parametric ? desc->kind : 0;
  Qdescr_Put(kind, start->values, desc->start);
  // A round tube (kind 6) gets end equal to start even when the tapered flag is set.
  if (desc->tapered && end && kind != 6)
    Qdescr_Put(kind, end->values, desc->end);
  else
    std::memcpy(desc->end, desc->start, sizeof desc->end);
}

void Get_Descriptor_Abmessungen(const Querschnitt_Descriptor* desc, Querschnitt_Abmessungen* start,
                                Querschnitt_Abmessungen* end) {
  if (!desc) return;
  Querschnitt_Abmessungen g;
  if (desc->parametric) {
    if (start) Qdescr_Get(desc->kind, desc->start, start->values);
    if (end) Qdescr_Get(desc->kind, desc->end, end->values);
    return;
  }
  Default_Querschnitt_Abmessungen(&g);
  // An import keeps the default record. A table profile is looked up afresh, so its stored start
  // and end are not read, and a name not found also gives the default.
  if (desc->kind != kDescriptorImport) {
    float f[kProfilWerte];
    char code[5];
    if (Find_Profil(desc->name, f, code) > 0) {
      double h, b, s, t;
      Table_Dimensions(desc, f, &h, &b, &s, &t);
      // The table gives four values and the rest follow from them: b_o = b_u = b, c_o = c_u = 2 s,
      // t_o = t_u = t. With s = 1.1 the two c fields become 2.2.
      const double v[10] = {h, b, s, t, b, b, 2 * s, 2 * s, t, t};
      std::memcpy(g.values, v, sizeof v);
    }
  }
  if (start) *start = g;
  if (end) *end = g;
}

void Default_Querschnitt_Abmessungen(Querschnitt_Abmessungen* out) {
  if (!out) return;
  static constexpr double kDefaults[10] = {20, 10, 1, 1, 10, 10, 2, 2, 1, 1};
  std::memcpy(out->values, kDefaults, sizeof kDefaults);
}

// The old content of dst is overwritten without a release. A caller whose dst already holds an
// import reference has to drop it first.
int Copy_Querschnitt_Descriptor(Querschnitt_Descriptor* dst, const Querschnitt_Descriptor* src) {
  if (!dst || !src) return 0;
  if (dst != src) *dst = *src;
  Add_QImport_Refcount(dst->import_entry, 1);
  return 1;
}

// The pointer stays set, so every further call on the same descriptor drops one more reference;
// call it once for each reference held.
void Release_Querschnitt_Descriptor(Querschnitt_Descriptor* desc) {
  if (desc) Add_QImport_Refcount(desc->import_entry, -1);
}

// With start and end equal, a later interpolation of the copy gives the same dimensions at any
// position, up to rounding, although the tapered flag is still set.
int Copy_Descriptor_At(Querschnitt_Descriptor* dst, const Querschnitt_Descriptor* src, double x) {
  if (!Copy_Querschnitt_Descriptor(dst, src)) return 0;
  if (dst->tapered)
    Interpolate(dst, x);
  else
    std::memcpy(dst->end, dst->start, sizeof dst->end);
  return 1;
}

int Restrict_Descriptor_Taper(Querschnitt_Descriptor* desc, double x0, double x1) {
  if (!desc) return 0;
  if (!desc->tapered) return 1;
  // An end within 1e-6 of the member's own end keeps its stored values exactly instead of being
  // recomputed.
  const bool from_start = std::fabs(x0) <= 1e-6, to_end = std::fabs(x1 - 1.0) <= 1e-6;
  if (from_start && to_end) return 1;
  for (int i = 0; i < 10; ++i) {
    // Both old values are saved first, because start is overwritten before the new end is computed
    // from it. For 20 to 40 and the part 0.25 to 0.75 this gives 25 and 35.
    const double s = desc->start[i], e = desc->end[i];
    if (!from_start) desc->start[i] = (1.0 - x0) * s + x0 * e;
    if (!to_end) desc->end[i] = (1.0 - x1) * s + x1 * e;
  }
  return 1;
}

int Convert_Descriptor_To_Section(const Querschnitt_Descriptor* given, double x, Querschnitt_Kopf* kopf,
                                  Querschnitt_Werte* werte, Querschnitt_Name* name) {
  if (!given || !kopf || !werte || !name) return 0;
  Querschnitt_Descriptor work = *given;  // no reference taken: the copy lives here only
  if (work.tapered) Interpolate(&work, x);
  kopf->cleared = 0;
  kopf->profile_index = 0;
  // Set before anything can fail below, so after those failures the header says -1 instead of
  // showing the shape of an earlier conversion.
  kopf->shape_code = -1;
  kopf->material = work.material;
  if (work.kind == kDescriptorImport) {
    // The position is asked for at each conversion, since it moves when entries before it are
    // freed. Below 1 the entry is not in the list.
    const int position = Get_QImport_Index(work.import_entry);
    if (position < 1) return 0;
    std::snprintf(name->text, sizeof name->text, "    #Q%06d", position);
    kopf->shape_code = kShapeImport;
    return 1;
  }
  if (work.parametric) {
    // Must stay ahead of the shape lookup below, whose table has the 13 entries 0 to 12.
    if (work.kind < 0 || work.kind > 12) return 0;
    const double* d = work.start;
    float* w = werte->dim;
    auto set = [w](int i, double v) { w[i] = static_cast<float>(v); };
    // Only the listed slots are written and the others keep the caller's values. Kinds 7 to 9 pass
    // twice the web value d1, d3 or d2 in slot 6.
    switch (work.kind) {
      case 6: set(0, d[0]), set(2, d[5]); break;
      case 7:
        set(0, d[2]), set(1, d[0]), set(2, d[4]), set(3, 0), set(4, d[2]), set(5, d[0]), set(6, 2 * d[1]),
            set(7, d[3]);
        break;
      case 8:
        set(0, d[2]), set(1, d[5]), set(2, d[6]), set(3, d[7]), set(4, d[1]), set(5, d[4]), set(6, 2 * d[3]),
            set(7, d[0]);
        break;
      case 9:
        set(0, d[1]), set(1, d[4]), set(2, d[5]), set(3, d[6]), set(4, d[1]), set(5, d[3]), set(6, 2 * d[2]),
            set(7, d[0]);
        break;
      case 10: set(0, d[0]), set(1, d[1]); break;
      case 11: set(0, d[0]), set(1, 0); break;
      case 12: set(0, d[0]), set(1, d[5]), set(2, d[4]), set(3, d[6]), set(4, d[1]), set(5, d[2]); break;
      // Slots 2 and 3 take s before t, the reverse of their order in d5 and d6.
      default: set(0, d[0]), set(1, d[1]), set(2, d[6]), set(3, d[5]); break;
    }
    kopf->shape_code = kShapeOfKind[work.kind];
    return 1;
  }
  // The prefix is copied without a terminator because the name follows directly at offset 4 and
  // has the remaining 36 bytes. The dimension slots are not touched; the index stands for the
  // profile.
  std::memcpy(name->text, work.turned ? "-   " : "    ", 4);
  Copy_String_Fixed(work.name, name->text + 4, 36, 4);
  kopf->shape_code = kShapeTableProfile;
  kopf->profile_index = work.profile_index;
  return 1;
}

int Get_Profil_Descriptor_Type(const char* name) {
  const int form = Get_Profil_Form(name);
  return form >= 1 && form <= 13 ? kKindOfForm[form] : -1;
}

// The result is zeroed before the descriptor is looked at, so every return of 0 with a valid out
// leaves zeros in it.
int Get_Descriptor_Hauptwerte(const Querschnitt_Descriptor* desc, Querschnitt_Hauptwerte* out) {
  if (!out) return 0;
  *out = Querschnitt_Hauptwerte{};
  if (!desc) return 0;
  const double* d = desc->start;
  // Keeps a negative size, such as a web height when the flanges are thicker than the section,
  // from reducing the area.
  auto positive = [](double v) { return v > 0.0 ? v : 0.0; };
  if (Is_Table_Profile(desc)) {
    float f[kProfilWerte];
    char code[5];
    // The stored index must be valid and the name must still be found, as the area is in the table
    // and not in the descriptor.
    if (desc->profile_index <= 0 || Find_Profil(desc->name, f, code) <= 0) return 0;
    out->h = d[0], out->b = d[1], out->t_f = d[5], out->t_w = d[6], out->A = f[kProfilA];
    return 1;
  }
  if (!desc->parametric) return 0;
  switch (desc->kind) {
    case 0:  // I: two flanges b x t, the web between them
      out->h = d[0], out->b = d[1], out->t_f = d[5], out->t_w = d[6];
      // With h = 20, b = 10 and both thicknesses 1: 2 x 10 x 1 + 18 x 1 = 38 cm².
      out->A = 2.0 * positive(out->b) * positive(out->t_f) + positive(out->h - 2.0 * out->t_f) * positive(out->t_w);
      return 1;
    case 1:  // rectangular hollow: walls along b of t_f, walls along h of t_w
      out->h = d[0], out->b = d[1], out->t_f = d[5], out->t_w = d[6];
      // The same sizes as a hollow section count the wall along h twice: 20 + 2 x 18 = 56 cm².
      out->A = 2.0 * positive(out->b) * positive(out->t_f) +
               2.0 * positive(out->h - 2.0 * out->t_f) * positive(out->t_w);
      return 1;
    case 6: {  // round tube
      out->h = out->b = d[0];
      out->t_f = out->t_w = d[5];
      // A wall thicker than the radius gives an inner diameter of 0 and so the full circle.
      // Diameter 10 with wall 1 leaves 8 inside and an area of about 28.27 cm².
      const double inner = positive(out->h - 2.0 * out->t_f);
      out->A = kQuarterPi * (positive(out->h) * positive(out->h) - inner * inner);
      return 1;
    }
    default:
      return 0;
  }
}

// Both settings are global: they act on whatever is built afterwards, not on one descriptor.
void Set_Profil_Mode_Pfahl() {
  dwqb_builder_options = kPileBuilderOptions;
  Enable_Profile_Database();
}

int Get_Profil_Mode() { return dwqb_builder_options; }
