/*
 * Connects the design data of a pile section to the general beam members through a table of
 * functions that create, copy, scale, interpolate and free it and supply its stiffness and section
 * values. The material settings are one process-wide state, set before the calculation and shared
 * by all members: a steel provider is asked first, then timber, and concrete is what remains. Each
 * data object owns its design options and its message lists, so copies are deep and releases go
 * from the inner texts outward. The rest keeps the reinforcement state of the iteration, the
 * messages per verification slot and the timber defaults.
 */
#include "vank/vankbeam.h"

#include "vank/qsoli.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Wendrat/holzklasse.h"
#include "Wendrat/holzstab.h"
#include "Wendrat/vmart.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "itools/geo2d.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "nad/nadactive.h"
#include "nad/nadec5.h"
#include "platform/vukstate.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/editbeam.h"
#include "vank/itereinst.h"
#include "vank/meldslot.h"
#include "vank/qsoli.h"
#include "vuklib/vanki.h"

namespace {

constexpr const char* kSource = "vank/vankbeam";
constexpr double kVankbeamPi = 3.14159265358979323846;

struct VankMaterial {
  double concrete_modulus = kDefaultConcreteModulus;
  int modulus_from_options = 0;
  int design_code = 1;
  int member_material = 0;  // 2: timber
  Vank_Holz_Arbeitswerte holz;
  Vank_Steel_Section steel_section = nullptr;
};
// Built on first use, so a call from another static initialiser finds it constructed.
VankMaterial& Material() {
  static VankMaterial m;
  return m;
}
// The value itself does not matter; the initialiser runs for its side effect of registering the
// reset at program start.
const int kVankbeamReset = Register_State_Reset(&Reset_Vank_Material);

// The bold general error that a specific message replaces.
const char kAllgemeinerFehler[] = "\xCE" "bAllgemeiner Fehler";

// The texts hang on the individual entries, so they go before the array that leads to them.
void Release_Meldungen(Punktmeldungen*& list, int count) {
  if (!list) return;
  for (int i = 0; i < count; ++i) Free_Punktmeldungen_Texte(&list[i]);
  Tool_Free(&list);
}

// Every position of the section moved from its start value by the fraction
// a toward its end value (start) and by b (end).
void Narrow_Querschnitt(AbschnittQuerschnitt& q, const AbschnittQuerschnitt& c, double a,
                       double b) {
  auto at = [](double s, double e, double t) { return s + t * (e - s); };
  // c must be a separate object from q: the new start is stored before the new end is computed
  // from the old start. With 0.6 at the start and 1.0 at the end, a = 0.25 and b = 0.5 give 0.7
  // and 0.8.
  q.start.dimension1 = at(c.start.dimension1, c.end.dimension1, a);
  q.start.dimension2 = at(c.start.dimension2, c.end.dimension2, a);
  q.end.dimension1 = at(c.start.dimension1, c.end.dimension1, b);
  q.end.dimension2 = at(c.start.dimension2, c.end.dimension2, b);
  for (int i = 0; i < kMostOutlinePoints; ++i) {
    q.start.y[i] = at(c.start.y[i], c.end.y[i], a);
    q.start.z[i] = at(c.start.z[i], c.end.z[i], a);
    q.end.y[i] = at(c.start.y[i], c.end.y[i], b);
    q.end.z[i] = at(c.start.z[i], c.end.z[i], b);
  }
  for (int g = 0; g < kMostGroups; ++g) {
    const Bewehrungsgruppe& s = c.groups[g];
    Bewehrungsgruppe& d = q.groups[g];
    for (int i = 0; i < kMostGroupPositions; ++i) {
      d.y_start[i] = at(s.y_start[i], s.y_end[i], a);
      d.z_start[i] = at(s.z_start[i], s.z_end[i], a);
      d.y_end[i] = at(s.y_start[i], s.y_end[i], b);
      d.z_end[i] = at(s.z_start[i], s.z_end[i], b);
    }
  }
}

// Torsion constant of a w x t rectangle, t the smaller side.
double Rectangle_Torsion(double a, double b) {
  // The order of the sides does not matter. A square of side 1 gives 1/3 - 0.21 * 11/12 = 0.1408,
  // a 2 x 1 rectangle 0.458.
  const double t = a < b ? a : b;
  const double w = a < b ? b : a;
  // Two zero sides would otherwise divide 0 by 0.
  if (w == 0.0) return 0.0;
  const double r = t / w;
  return w * t * t * t * (1.0 / 3.0 - 0.21 * r * (1.0 - r * r * r * r / 12.0));
}

// Centroid, ∫z², ∫y², ∫yz and the area of a polygon in cm.
struct PolygonValues {
  double area, yc, zc, iy, iz, iyz;
};
PolygonValues Values_Of(int n, const double* y, const double* z) {
  PolygonValues v{};
  // The absolute value makes the result independent of the direction in which the outline runs.
  // The centroid needs an area to divide by, so a degenerate outline keeps it at 0.
  v.area = std::fabs(Polygon_Area(n, y, z));
  if (v.area > 0.0) Polygon_Centroid(n, y, z, &v.yc, &v.zc);
  v.iy = std::fabs(Polygon_Inertia_About_X(n, y, z));
  v.iz = std::fabs(Polygon_Inertia_About_Y(n, y, z));
  v.iyz = Polygon_Product_Of_Inertia(n, y, z);
  return v;
}

}  // namespace

void Set_Vank_Concrete_Modulus(double e_modulus) { Material().concrete_modulus = e_modulus; }

void Set_Vank_Concrete_Source(int from_options, int design_code) {
  Material().modulus_from_options = from_options;
  Material().design_code = design_code;
}

// Has the design module fill a temporary section from the options and takes only its modulus,
// times 1000 for the kN/m² of the member stiffness. Without data or options the result is 0, which
// Get_Abschnitt_E_Modul takes as "no value". Missing iteration settings go in as zeros.
double Get_Beton_E_Modul_Aus_Optionen(const AbschnittData* data) {
  if (!data || !data->bemop) return 0.0;
  const IterationSettings* it = Current_Iteration_Settings();
  DesignSection d{};
  d.marker = 6;
  Set_DesignSection_Material(data->bemop, &d, Material().design_code == 4 ? 2 : 1, kDesignKreis,
                             it ? it->calc_mode : 0, it ? it->rho_max : 0.0, 0);
  return d.ecm * 1000.0;
}

double Get_Abschnitt_E_Modul(const AbschnittData* data) {
  // The options win only when they yield a positive modulus; otherwise the value set directly
  // applies.
  if (Material().modulus_from_options) {
    const double e = Get_Beton_E_Modul_Aus_Optionen(data);
    if (e > 0.0) return e;
  }
  return Material().concrete_modulus;
}

void Set_Vank_Member_Material(int material) { Material().member_material = material; }

Vank_Holz_Arbeitswerte& Vank_Holz_Werte() { return Material().holz; }

namespace {

bool Is_Holz(const AbschnittData* data) { return data && Material().member_material == 2; }

// The timber class and grade of the member's design options.
const Holzklasse* Vankbeam_Holzklasse(const AbschnittData& data) {
  return Get_Holzklasse(Make_Holzklasse_Id(data.holz_optionen.ints[27], data.holz_optionen.ints[28]));
}

// E0,05 of the component's timber material (N/mm²; creep-reduced when
// creep counts), reduced after Theiler by (11) or (12) of the approach as
// the compressive stress approaches half the critical one.
double Vankbeam_Theiler_Modul() {
  const Vank_Holz_Arbeitswerte& w = Material().holz;
  const VankiQHolz& q = Global_VankiData().qHolz;
  double e05 = 0.0;
  Get_Holz_Steifigkeit_005(nullptr, q.materialKind, q.gradeIndex, &e05, nullptr);
  // Both stresses must have been stored through Vank_Holz_Werte before this point.
  const double ratio = w.sigma / w.sigma_ki;
  // The comparison is on two decimals: a ratio of 0.504 still counts as one half and leaves the
  // modulus unreduced.
  if (Round_Value(ratio - 0.5, 2) <= 0.0) {
    std::puts("Th.2.Ord. Ansatz Theiler mit Gl.11");
  } else {
    std::puts("Th.2.Ord. Ansatz Theiler mit Gl.12");
    const int n = Is_Vollholz_Material(q.materialKind) ? 3 : 4;
    // At a ratio of 0.6 the bracket is 0.2, so solid timber keeps 1 - 0.008 = 0.992 of the modulus
    // and the other kinds 1 - 0.0016 = 0.9984.
    e05 *= 1.0 - std::pow(2.0 * ratio - 1.0, n);
  }
  std::fflush(stdout);
  // Brings the value to the unit of the class's mean modulus, since Get_Holz_E_Modul multiplies
  // either one by 1000.
  return e05 / 1000.0;
}

// E0 (N/mm²) of the stiffness: the class's mean modulus, or the Theiler
// value while the approach is on.
double Vankbeam_Holz_E0(const AbschnittData& data) {
  const Vank_Holz_Arbeitswerte& w = Material().holz;
  // Both switches must be on. The Theiler value then follows the component's material in the
  // global data, while the mean modulus follows the member's own options.
  if (w.theiler && Global_VankiData().timberSecondOrder) return Vankbeam_Theiler_Modul();
  return Vankbeam_Holzklasse(data)->e_0_mean;
}

}  // namespace

double Get_Holz_E_Modul(const AbschnittData* data) {
  if (!data) return 0.0;
  // The factor f scales the modulus, and 1000 turns N/mm² into kN/m²: 11000 with f = 1 becomes
  // 1.1e7.
  return Vankbeam_Holz_E0(*data) * Material().holz.f * 1000.0;
}

void Set_Vank_Steel_Section(Vank_Steel_Section provider) { Material().steel_section = provider; }

namespace {

// Called without outputs, the provider merely answers whether the section is steel. With no
// provider set, no section is.
bool Is_Steel_Section(const AbschnittData* data) {
  const Vank_Steel_Section steel = Material().steel_section;
  return steel && steel(data, nullptr, nullptr);
}

}  // namespace

bool Is_Abschnitt_Stahl(const AbschnittData* data) { return Is_Steel_Section(data); }

// This also drops the steel provider, so it must be set again after a reset.
void Reset_Vank_Material() { Material() = VankMaterial{}; }

// The entries are matched by position. Create and Update share a signature, so swapping them would
// compile without a complaint.
const MemberOps Vank_MemberOps = {
    1,
    Create_AbschnittData,
    Copy_AbschnittData,
    Free_AbschnittData,
    Read_AbschnittData,
    Write_AbschnittData,
    Update_AbschnittData,
    Scale_AbschnittData,
    Interpolate_AbschnittData,
    Get_Abschnitt_Stiffness,
    Get_Abschnitt_Properties_At,
    Calc_Abschnitt_Design,
    Draw_Abschnitt_Section,
    Has_AbschnittData,
    Edit_AbschnittData,
};

// Zeroing comes first, so that the pointers are null wherever nothing is filled in. A result of 0
// means the design options could not be created; the object must then still be released, as
// Create_AbschnittData does.
int Init_AbschnittData(AbschnittData* data) {
  if (!data) return 0;
  std::memset(static_cast<void*>(data), 0, sizeof *data);
  Init_Querschnitt(&data->querschnitt);
  data->bemop = New_Stbemop();
  Init_Bewehrungszustand(&data->zustand, 0.0, 0.0);
  Default_Holzquerschnittswerte(&data->holz_werte, nullptr);
  Default_Holzbemessungsoptionen(&data->holz_optionen, nullptr);
  return data->bemop ? 1 : 0;
}

void Release_AbschnittData(AbschnittData* data) {
  if (!data) return;
  Release_Querschnitt(&data->querschnitt);
  data->bemop = Delete_Stbemop(data->bemop);
  // Both lists share one count, so it may be cleared only after the second list is released.
  Release_Meldungen(data->messages, data->message_count);
  Release_Meldungen(data->saved_messages, data->message_count);
  data->message_count = 0;
}

// Makes a deep copy into an already initialised object, which keeps its own options object and
// message arrays. Null pointers and self-assignment do nothing.
void Assign_AbschnittData(AbschnittData* destination, const AbschnittData* source) {
  if (!destination || !source || destination == source) return;
  if (source->bemop && destination->bemop)
    Copy_Stbemop(const_cast<Stbemop*>(source->bemop), destination->bemop, 0);
  destination->view_offset[0] = source->view_offset[0];
  destination->view_offset[1] = source->view_offset[1];
  Copy_Querschnitt_Skaliert(&destination->querschnitt, &source->querschnitt, 1.0);
  // The upper limit of reinforcement belongs to the destination, whose own section area it comes
  // from in Update_AbschnittData; the assignment of the whole state would overwrite it.
  const double as_max = destination->zustand.as_maxmue;
  destination->zustand = source->zustand;
  destination->zustand.as_maxmue = as_max;
  // The old texts must go before the arrays are resized, because the cleared reallocation below
  // wipes the pointers to them.
  for (int i = 0; i < destination->message_count; ++i) {
    if (destination->messages) Free_Punktmeldungen_Texte(&destination->messages[i]);
    if (destination->saved_messages) Free_Punktmeldungen_Texte(&destination->saved_messages[i]);
  }
  const int n = source->message_count;
  if (n <= 0 || !source->messages) {
    Tool_Free(&destination->messages);
    Tool_Free(&destination->saved_messages);
    destination->message_count = 0;
  } else {
    const long bytes = static_cast<long>(sizeof(Punktmeldungen)) * n;
    destination->messages = static_cast<Punktmeldungen*>(Tool_Realloc(destination->messages, bytes, 1));
    destination->saved_messages =
        static_cast<Punktmeldungen*>(Tool_Realloc(destination->saved_messages, bytes, 1));
    for (int i = 0; i < n; ++i) {
      // The copy first frees the texts of its target, so each entry must be initialised before it.
      // A saved entry without a counterpart in the source stays a valid empty one.
      Init_Punktmeldungen(&destination->messages[i]);
      Init_Punktmeldungen(&destination->saved_messages[i]);
      Copy_Punktmeldungen(&destination->messages[i], &source->messages[i]);
      if (source->saved_messages)
        Copy_Punktmeldungen(&destination->saved_messages[i], &source->saved_messages[i]);
    }
    destination->message_count = n;
  }
  destination->holz_werte = source->holz_werte;
  destination->holz_optionen = source->holz_optionen;
}

int Create_AbschnittData(BeamMember* member) {
  if (!member) return 0;
  auto* data =
      static_cast<AbschnittData*>(Mem_Alloc(kSource, __LINE__, "null", sizeof(AbschnittData)));
  if (!data) return 0;
  // The member receives the data only after a complete start; on failure the parts already made
  // are released and the member stays unchanged.
  if (!Init_AbschnittData(data)) {
    Release_AbschnittData(data);
    Mem_Free(kSource, __LINE__, "null", data);
    return 0;
  }
  member->ops = &Vank_MemberOps;
  member->data = data;
  return 1;
}

int Copy_AbschnittData(BeamMember* destination, const BeamMember* source) {
  if (!destination || !source) return 0;
  // If either side has no data nothing is copied, and the call still reports success.
  if (destination->data && source->data) Assign_AbschnittData(destination->data, source->data);
  return 1;
}

void Free_AbschnittData(BeamMember* member) {
  if (!member || !member->data) return;
  // The contents go before the block itself; the pointer is then nulled, so a second call does
  // nothing.
  Release_AbschnittData(member->data);
  Mem_Free(kSource, __LINE__, "null", member->data);
  member->data = nullptr;
}

int Update_AbschnittData(BeamMember* member) {
  if (!member) return 0;
  if (AbschnittData* data = member->data) {
    // The smaller end governs a tapered section. With areas of 5000 and 4000 and a ratio of 0.04
    // the limit is 160.
    const double area = std::min(Get_Abschnitt_Flaeche_At(data, 0.0), Get_Abschnitt_Flaeche_At(data, 1.0));
    data->zustand.as_maxmue = area * Current_Iteration_Settings()->rho_max;
  }
  return 1;
}

int Scale_AbschnittData(BeamMember* member, double a, double b) {
  if (!member) return 0;
  if (AbschnittData* data = member->data) {
    // The new start and end are both computed from the old ones, so the old section is kept aside
    // while its original is overwritten.
    auto* copy = static_cast<AbschnittQuerschnitt*>(Tool_Realloc(nullptr, sizeof(AbschnittQuerschnitt), 1));
    *copy = data->querschnitt;
    // The copy is shallow and only its positions are needed; what it points to stays with the
    // section.
    copy->host_data = nullptr;
    Narrow_Querschnitt(data->querschnitt, *copy, a, b);
    Tool_Free(&copy);
  }
  return 1;
}

int Interpolate_AbschnittData(BeamMember* destination, const BeamMember* source, double x) {
  if (!destination || !source) return 0;
  if (!destination->data || !source->data) return 1;
  Assign_AbschnittData(destination->data, source->data);
  // Using x for both ends leaves a section that is constant along the member. The two members must
  // be different, because the source is read while the destination is written.
  Narrow_Querschnitt(destination->data->querschnitt, source->data->querschnitt, x, x);
  return 1;
}

// The output gets steel-like defaults before the member is examined, so it is filled even when 0
// is returned for a member without data. The order steel, timber, concrete decides which values
// replace them.
int Get_Abschnitt_Stiffness(const BeamMember* member, MemberStiffness* out) {
  if (!out) return 0;
  *out = MemberStiffness{0, 0, 2.1e8, 8.1e7, 1.2e-5, 1.1};
  if (!member || !member->data) return 0;
  if (Is_Steel_Section(member->data)) {
    // Steel; the divisor of the defaults stays.
    out->varies = 0;
    out->e_modulus = 2.1e8;
    // The shear modulus is E / (2 * (1 + 0.3)), about 8.08e7.
    out->g_modulus = 2.1e8 / 2.6;
    out->alpha_t = 1.2e-5;
    return 1;
  }
  out->varies = member->data->querschnitt.tapered ? 1 : 0;
  if (Is_Holz(member->data)) {
    const AbschnittData& data = *member->data;
    const int klasse = data.holz_optionen.ints[27];
    const EC5_Params* nad = Get_NAD_EC5();
    const bool vollholz = Is_Vollholz_Material(Holzart_of_Klassengruppe(klasse));
    // The partial factor comes from the national annex, separately for solid and glued timber;
    // without an annex it is 1.3.
    const double gamma = nad ? (vollholz ? nad->gamma_m_solid : nad->gamma_m_glulam) : 1.3;
    // The taper flag read above describes the concrete outline and does not apply to timber.
    out->varies = 0;
    out->e_modulus = Get_Holz_E_Modul(&data);
    out->g_modulus = Vankbeam_Holzklasse(data)->g_mean * Material().holz.f * 1000.0;
    out->alpha_t = 1.2e-5;
    out->divisor = gamma / Holz_Stab_Kriechfaktor();
    return 1;
  }
  out->e_modulus = Get_Abschnitt_E_Modul(member->data);
  // This is E / 2.4, a Poisson's ratio of 0.2: 3e7 gives 1.25e7.
  out->g_modulus = out->e_modulus * 0.4166666666666667;
  out->alpha_t = 1e-5;
  out->divisor = 1.0;
  return 1;
}

namespace {

// A timber member's rectangle (s1 along z, s2 along y) or circle (radius
// s2) at x, less the charring depth on every face.
void Vankbeam_Holz_Properties(const AbschnittData& data, double x, const double* offset, MemberProps* out) {
  const double* v = data.holz_werte.values;
  // Positions beyond the ends take the values of the nearer end.
  const double t = std::clamp(x, 0.0, 1.0), s = 1.0 - t, k = Material().holz.k;
  double y[4], z[4];
  if (data.holz_werte.ints[3] == 4) {
    // A radius loses the charring depth once, a side of the rectangle twice. A 30 x 20 section
    // with k = 2 keeps 26 x 16, an area of 416.
    const double r = s * v[1] + t * v[10] - k;
    out->area = kVankbeamPi * r * r;
    out->iyy = out->izz = kVankbeamPi * r * r * r * r / 4.0;
    out->it = kVankbeamPi * r * r * r * r / 2.0;
    out->y_min = out->z_min = -r;
    out->y_max = out->z_max = r;
  } else {
    const double b = s * v[0] + t * v[9] - 2.0 * k, h = s * v[1] + t * v[10] - 2.0 * k;
    out->area = b * h;
    // b runs along z, so it is the side cubed for bending about y.
    out->iyy = b * b * b * h / 12.0;
    out->izz = b * h * h * h / 12.0;
    out->it = Rectangle_Torsion(b, h);
    y[0] = y[3] = -h / 2.0, y[1] = y[2] = h / 2.0;
    z[0] = z[1] = -b / 2.0, z[2] = z[3] = b / 2.0;
    if (offset) Transform_Points_To_Local(y, z, 4, -offset[0], -offset[1], -offset[2], 1.0);
    Bounding_Box(4, y, z, &out->y_min, &out->z_min, &out->y_max, &out->z_max);
  }
  Calc_Querschnitt_Hauptachsen(out);
  Calc_Querschnitt_Bezugswerte(out);
  Transform_Querschnitt_Bezugssystem(offset, out);
}

}  // namespace

// Fills the section values at x, a fraction of the length, for whichever material applies. For
// concrete the moments come from the interpolated outline and the openings are then taken off;
// principal axes and the placement follow last, because they need the net values. Missing
// arguments give 0.
int Get_Abschnitt_Properties_At(const BeamMember* member, double x, const double* offset,
                                MemberProps* out) {
  if (!member || !member->data || !out) return 0;
  *out = MemberProps{};
  if (Is_Steel_Section(member->data)) {
    // The provider gets no x, so a steel section counts as constant along the member, in line with
    // the stiffness reporting no variation.
    Material().steel_section(member->data, offset, out);
    return 1;
  }
  if (Is_Holz(member->data)) {
    Vankbeam_Holz_Properties(*member->data, x, offset, out);
    return 1;
  }
  const AbschnittQuerschnitt& q = member->data->querschnitt;
  const int n = std::clamp(q.outline_count, 0, kMostOutlinePoints);
  const double t = std::clamp(x, 0.0, 1.0), s = 1.0 - t;
  double y[kMostOutlinePoints], z[kMostOutlinePoints];
  for (int i = 0; i < n; ++i) {
    // Metres become centimetres here: 0.30 at the start and 0.50 at the end give 40 at mid-length.
    y[i] = 100.0 * (s * q.start.y[i] + t * q.end.y[i]);
    z[i] = 100.0 * (s * q.start.z[i] + t * q.end.z[i]);
  }
  const PolygonValues v = Values_Of(n, y, z);
  out->ys = out->ym = v.yc;
  out->zs = out->zm = v.zc;
  out->iyy = v.iy;
  out->izz = v.iz;
  out->iyz = v.iyz;
  const double d1 = 100.0 * (s * q.start.dimension1 + t * q.end.dimension1);
  const double d2 = 100.0 * (s * q.start.dimension2 + t * q.end.dimension2);
  switch (q.kind) {
    case kQuerschnittKreis:
      // Area and torsion of a circle come from the diameter, while the moments keep the values of
      // the outline polygon. A diameter of 80 gives an area of 5027.
      out->area = kVankbeamPi * d1 * d1 / 4.0;
      out->it = kVankbeamPi * d1 * d1 * d1 * d1 / 32.0;
      break;
    case kQuerschnittKreisring:
      // The area is that of the full disc; a bore reduces it only as an opening below, whereas the
      // torsion constant takes the inner diameter off here.
      out->area = kVankbeamPi * d1 * d1 / 4.0;
      out->it = kVankbeamPi * (d1 * d1 * d1 * d1 - d2 * d2 * d2 * d2) / 32.0;
      break;
    case kQuerschnittRechteck:
      out->area = d1 * d2;
      out->it = Rectangle_Torsion(d1, d2);
      break;
    default:
      // The torsion constant of a free polygon has to wait until the principal moments are known.
      out->area = v.area;
      break;
  }
  // Openings: their moments off, the centroid moved by their areas.
  double ao = 0.0, aoy = 0.0, aoz = 0.0;
  for (int o = 0; o < std::min(q.opening_count, kMostOpenings); ++o) {
    const int m = std::clamp(q.opening_points[o], 0, kMostOutlinePoints);
    double oy[kMostOutlinePoints], oz[kMostOutlinePoints];
    for (int i = 0; i < m; ++i) {
      oy[i] = 100.0 * (s * q.start.opening_y[o][i] + t * q.end.opening_y[o][i]);
      oz[i] = 100.0 * (s * q.start.opening_z[o][i] + t * q.end.opening_z[o][i]);
    }
    const PolygonValues w = Values_Of(m, oy, oz);
    out->iyy -= w.iy;
    out->izz -= w.iz;
    out->iyz -= std::fabs(w.iyz);
    ao += w.area;
    aoy += w.area * w.yc;
    aoz += w.area * w.zc;
  }
  // Without openings the centroid stays as it is. An area of 100 centred at 0 with an opening of
  // 20 at 10 leaves 80, centred at -200 / 80 = -2.5.
  if (ao > 1e-6) {
    const double a = out->area - ao;
    out->ys = out->ym = (out->area * out->ys - aoy) / a;
    out->zs = out->zm = (out->area * out->zs - aoz) / a;
    out->area = a;
  }
  // The static moments use the net area and the moved centroid, so they follow the openings.
  out->sy = out->area * out->zs;
  out->sz = out->area * out->ys;
  Calc_Querschnitt_Hauptachsen(out);
  // An approximation from the area and the polar moment, possible only after the principal axes. A
  // square of side 10 gives 1e8 / (40 * 1666.7) = 1500, against 1408 from Rectangle_Torsion.
  if (q.kind == kQuerschnittPolygon && out->i1 + out->i2 > 0.0)
    out->it = std::pow(out->area, 4) / (40.0 * (out->i1 + out->i2));
  out->y0 = out->ys;
  out->z0 = out->zs;
  Calc_Querschnitt_Bezugswerte(out);
  Transform_Querschnitt_Bezugssystem(offset, out);
  // Extents of the outline, in the placed system when a placement is given.
  if (offset) Transform_Points_To_Local(y, z, n, -offset[0], -offset[1], -offset[2], 1.0);
  Bounding_Box(n, y, z, &out->y_min, &out->z_min, &out->y_max, &out->z_max);
  // Without outline points there are no extents to report, so they are set to 0.
  if (n == 0) out->y_min = out->y_max = out->z_min = out->z_max = 0.0;
  return 1;
}

int Has_AbschnittData(void* text, const BeamMember* member) {
  // The text is tested for presence only; its content is not looked at.
  return text && member && member->data ? 1 : 0;
}

int Edit_AbschnittData(const char* title, BeamMember* member, void* request) {
  if (!member) return 0;
  // The request must point to an AbschnittEditRequest, since the cast cannot check it.
  return Edit_Abschnitt_Sheet(title, member, static_cast<AbschnittEditRequest*>(request));
}

AbschnittData* Get_Abschnitt_Data(const Abschnitt* section) {
  return section && section->member ? section->member->data : nullptr;
}

// The first section with the number decides. The result is null both for an unknown number and for
// a section without data.
AbschnittData* Get_AbschnittData_By_Nummer(int number) {
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next)
    if (a->number == number) return Get_Abschnitt_Data(a);
  return nullptr;
}

int Count_Abschnitte() {
  int n = 0;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) ++n;
  // One less than the entries in the list: four entries give 3, an empty list gives -1.
  return n - 1;
}

double Sum_Abschnitt_Laengen() {
  double sum = 0.0;
  // Every entry of the list adds its length, including the one that Count_Abschnitte leaves out.
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) sum += a->length;
  return sum;
}

int Get_Member_Abschnittsnummer(const BeamMember* member) {
  if (!member || !member->owner) return -1;
  // The owner is untyped and must be an Abschnitt. Without one the number is -1.
  return static_cast<const Abschnitt*>(member->owner)->number;
}

// --- Working state and messages --------------------------------------------------

namespace {

// Clears the flags and sets the results to -2 instead of 0, so that a computed 0 remains
// distinguishable.
void Reset_Bewehrungsmarken(Bewehrungszustand* z) {
  z->q_versagen = z->as_short = z->as_extra = z->lin_error = z->needs_increase = 0;
  for (double* v : {&z->as1b_erf, &z->das1_erf, &z->as_req_mean, &z->as2b_erf, &z->inv_safety_mean,
                    &z->inv_safety_max, &z->as2k_erf, &z->as_target, &z->das_res_erf, &z->das_min,
                    &z->das_max})
    *v = -2.0;
  z->as_req_max = 0.0;
  // The chosen increase has to be 0, because Apply_Bewehrungsschritt adds it: a second step
  // without a new choice changes nothing.
  z->das_gew = 0.0;
}

void Append_Message(Punktmeldungen* p, const char* text) {
  p->messages = static_cast<char(*)[kMeldungLaenge]>(
      Tool_Realloc(p->messages, static_cast<long>(kMeldungLaenge) * (p->count + 1), 0));
  // strncpy writes no terminator when a text fills its length, so the zeroed slot supplies it;
  // longer texts are cut.
  std::memset(p->messages[p->count], 0, kMeldungLaenge);
  std::strncpy(p->messages[p->count], text, kMeldungLaenge - 1);
  ++p->count;
}

}  // namespace

void Init_Bewehrungszustand(Bewehrungszustand* z, double as_variabel, double as_konstant) {
  if (!z) return;
  // The total equals the variable plus the constant part, and the steps keep it so. Starting with
  // 10 + 5, an increase of 3 gives 18 in total and 13 variable.
  z->as_vor = as_variabel + as_konstant;
  z->as_var = as_variabel;
  z->as_const = as_konstant;
  Reset_Bewehrungsmarken(z);
}

void Apply_Bewehrungsschritt(Bewehrungszustand* z) {
  if (!z) return;
  z->as_vor += z->das_gew;
  z->as_var += z->das_gew;
  Reset_Bewehrungsmarken(z);
}

void Copy_Bewehrungszustand(Bewehrungszustand* destination, const Bewehrungszustand* source) {
  if (destination && source) *destination = *source;
}

void Init_Punktmeldungen(Punktmeldungen* p) {
  if (!p) return;
  // The text pointer is overwritten without being freed, so this is for fresh memory or for
  // entries whose texts are already gone.
  std::memset(static_cast<void*>(p), 0, sizeof *p);
  p->key1 = p->key2 = -1;
  // The value lies far outside 0 to 10, so Add_Feuerwiderstandsklasse leaves the entry alone until
  // a class index is stored.
  p->limit = 99999999;
}

void Set_Punktmeldungen(Punktmeldungen* p, int key1, int key2, const char* title) {
  if (!p) return;
  p->key1 = key1;
  p->key2 = key2;
  std::memset(p->title, 0, sizeof p->title);
  if (title) std::strncpy(p->title, title, sizeof p->title - 1);
  p->shown = p->valid = 1;
}

void Copy_Punktmeldungen(Punktmeldungen* destination, const Punktmeldungen* source) {
  if (!destination || !source || destination == source) return;
  Free_Punktmeldungen_Texte(destination);
  char(*slots)[kMeldungLaenge] = nullptr;
  if (source->count > 0 && source->messages) {
    slots = static_cast<char(*)[kMeldungLaenge]>(
        Tool_Realloc(nullptr, static_cast<long>(kMeldungLaenge) * source->count, 0));
    std::memcpy(slots, source->messages, static_cast<size_t>(kMeldungLaenge) * source->count);
  }
  *destination = *source;
  // The assignment has just copied the source's pointer; the destination's own buffer replaces it,
  // otherwise both would free the same texts. Without a buffer the count must be 0 as well.
  destination->messages = slots;
  if (!slots) destination->count = 0;
}

void Free_Punktmeldungen_Texte(Punktmeldungen* p) {
  if (!p) return;
  Tool_Free(&p->messages);
  p->count = 0;
}

// The first text is always taken. After that a general error is dropped, a specific message
// replaces a general one, and a repeated text is ignored. A general error can therefore stand only
// in the first place, which is why only that one is tested.
void Add_Unique_Message(Punktmeldungen* p, const char* text) {
  if (!p || !text) return;
  if (p->count <= 0 || !p->messages) {
    Append_Message(p, text);
    return;
  }
  if (std::strncmp(text, kAllgemeinerFehler, kMeldungLaenge) == 0) return;
  if (std::strncmp(p->messages[0], kAllgemeinerFehler, kMeldungLaenge) == 0) {
    Free_Punktmeldungen_Texte(p);
    Append_Message(p, text);
    return;
  }
  for (int i = 0; i < p->count; ++i)
    if (std::strncmp(p->messages[i], text, kMeldungLaenge) == 0) return;
  Append_Message(p, text);
}

int Add_Section_Verification_Message(AbschnittData* data, int number, const char* name, int slot) {
  if (!data || slot < 0) return 0;
  const int n = data->message_count;
  if (slot >= n) {
    // Not cleared: that would wipe the entries (and their texts) of the
    // verifications before; the new entries are initialised below.
    const long bytes = static_cast<long>(sizeof(Punktmeldungen)) * (slot + 1);
    data->messages = static_cast<Punktmeldungen*>(Tool_Realloc(data->messages, bytes, 0));
    data->saved_messages = static_cast<Punktmeldungen*>(Tool_Realloc(data->saved_messages, bytes, 0));
    // A slot may lie beyond the next free one: with 2 entries, slot 4 initialises 2, 3 and 4 and
    // the count becomes 5.
    for (int i = n; i <= slot; ++i) {
      Init_Punktmeldungen(&data->messages[i]);
      Init_Punktmeldungen(&data->saved_messages[i]);
    }
    data->message_count = slot + 1;
  }
  Punktmeldungen* p = &data->messages[slot];
  // A slot used again starts without the texts of the previous run; the saved entry beside it is
  // untouched.
  Free_Punktmeldungen_Texte(p);
  Set_Punktmeldungen(p, number, 0, name);
  p->limit = 99999999;
  return 1;
}

int Add_Feuerwiderstandsklasse(AbschnittData* data, int slot) {
  static const char* const kKlassen[] = {" R 30  ", " R 60  ", " R 90  ", " R 120 ", " R 180 ", " R 240 ",
                                         "F 30-A ", "F 60-A ", "F 90-A ", "F 120-A", "F 180-A"};
  if (!data || !data->messages || slot < 0 || slot >= data->message_count) return 0;
  Punktmeldungen& p = data->messages[slot];
  // The limit is the index of the class reached, 1 giving R 60. A class is reported only if the
  // slot has no messages, and the range check also protects the table access.
  if (p.count > 0 || p.limit < 0 || p.limit > 10) return 0;
  char text[kMeldungLaenge];
  std::snprintf(text, sizeof text, "Erreichte Feuerwiderstandsklasse %s", kKlassen[p.limit]);
  Add_Unique_Message(&p, text);
  return 1;
}

// A result of -1 means there is no such slot, 0 a slot without messages. The title points into the
// section's own storage and must not be kept after the messages are changed or released.
int Section_Slot_Messages(const Abschnitt* section, int slot, const char** title, int* key) {
  const AbschnittData* d = Get_Abschnitt_Data(section);
  const bool there = d && d->messages && slot >= 0 && slot < d->message_count;
  if (title) *title = there ? d->messages[slot].title : "";
  if (key) *key = there ? d->messages[slot].key1 : -1;
  return there ? d->messages[slot].count : -1;
}

const char* Section_Slot_Message(const Abschnitt* section, int slot, int i) {
  const AbschnittData* d = Get_Abschnitt_Data(section);
  if (!d || !d->messages || slot < 0 || slot >= d->message_count) return "";
  const Punktmeldungen& p = d->messages[slot];
  // A bad index yields an empty text, so the caller can print the result without a null test.
  return p.messages && i >= 0 && i < p.count ? p.messages[i] : "";
}

// --- Timber values ---------------------------------------------------------------

void Default_Holzquerschnittswerte(HolzQuerschnittswerte* destination,
                                   const HolzQuerschnittswerte* source) {
  if (!destination) return;
  if (source) {
    *destination = *source;
    return;
  }
  // Values 0 to 8 and 9 to 17 hold the same numbers for start and end, so the default does not
  // taper. Shape 3 is treated as a rectangle, since only 4 selects the circle.
  static const HolzQuerschnittswerte kDefault = {
      {1, 1, 1, 3},
      {30, 20, 40, 10, 10, 10, 15, 15, 15, 30, 20, 40, 10, 10, 10, 15, 15, 15, 0, 0, 0, 0, 0}};
  *destination = kDefault;
}

void Default_Holzbemessungsoptionen(HolzBemessungsoptionen* destination,
                                    const HolzBemessungsoptionen* source) {
  if (!destination) return;
  if (source) {
    *destination = *source;
    return;
  }
  HolzBemessungsoptionen& o = *destination;
  // Clearing first matters because the lists below name only the entries that are not 0.
  o = HolzBemessungsoptionen{};
  for (int i : {0, 1, 2, 6, 7, 8, 9, 13, 15, 16, 20, 21, 22, 26}) o.ints[i] = 1;
  o.ints[28] = 5;
  struct Wert {
    int from, to;
    double value;
  };
  // Both bounds are included: the row from 8 to 11 sets four values to 1.0, while 6 and 7 appear
  // in no row and stay 0.
  static const Wert kWerte[] = {
      {0, 0, 1.0},    {1, 1, 0.7},     {2, 2, 16.0},    {3, 3, 10.0},    {4, 4, 17.0},
      {5, 5, 2.0},    {8, 11, 1.0},    {12, 12, 1.3},   {13, 13, 5.0},   {14, 14, 300.0},
      {15, 16, 200.0}, {17, 17, 5.0},  {18, 18, 300.0}, {19, 20, 200.0}, {24, 24, 2.4},
      {25, 28, 1.0},  {29, 29, 0.7},   {30, 30, 16.0},  {31, 31, 10.0},  {32, 32, 17.0},
      {33, 33, 3.2},  {34, 36, 1.0},   {37, 38, 0.625}, {39, 39, 1.0},   {42, 45, 1.0},
      {46, 46, 1.3},  {47, 47, 5.0},   {48, 48, 300.0}, {49, 49, 200.0}, {50, 50, 300.0},
      {51, 51, 5.0},  {52, 52, 300.0}, {53, 53, 200.0}, {54, 54, 300.0}, {58, 58, 2.4},
      {59, 62, 1.0}};
  for (const Wert& w : kWerte)
    for (int i = w.from; i <= w.to; ++i) o.values[i] = w.value;
}
