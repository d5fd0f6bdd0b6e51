#include "vank/vankbeam.h"

#include <algorithm>
#include <cmath>

#include "bexalib/system0.h"
#include "itools/geo2d.h"
#include "itools/ombu.h"
#include "itools/typdata.h"
#include "material/polysect.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kSource = "vank/vankbeam";
constexpr double kVankbeamPi = 3.14159265358979323846;

struct VankMaterial {
  double concrete_modulus = kDefaultConcreteModulus;
};
VankMaterial& Material() {
  static VankMaterial m;
  return m;
}
const int kVankbeamReset = Register_State_Reset(&Reset_Vank_Material);

void Default_Data(AbschnittData* data) {
  *data = AbschnittData{};
  Init_Querschnitt(&data->querschnitt);
}

// Torsion constant of a w x t rectangle, t the smaller side.
double Rectangle_Torsion(double a, double b) {
  const double t = a < b ? a : b;
  const double w = a < b ? b : a;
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
  v.area = std::fabs(Polygon_Area(n, y, z));
  if (v.area > 0.0) Polygon_Centroid(n, y, z, &v.yc, &v.zc);
  v.iy = std::fabs(Polygon_Inertia_About_X(n, y, z));
  v.iz = std::fabs(Polygon_Inertia_About_Y(n, y, z));
  v.iyz = Polygon_Product_Of_Inertia(n, y, z);
  return v;
}

}  // namespace

void Set_Vank_Concrete_Modulus(double e_modulus) { Material().concrete_modulus = e_modulus; }

double Get_Abschnitt_E_Modul(const AbschnittData*) { return Material().concrete_modulus; }

void Reset_Vank_Material() { Material() = VankMaterial{}; }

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
    nullptr,  // calc: the nonlinear section analysis comes with the member model
    nullptr,  // draw
    Has_AbschnittData,
    Edit_AbschnittData,
};

int Create_AbschnittData(BeamMember* member) {
  if (!member) return 0;
  auto* data =
      static_cast<AbschnittData*>(Mem_Alloc(kSource, __LINE__, "null", sizeof(AbschnittData)));
  if (!data) return 0;
  Default_Data(data);
  member->ops = &Vank_MemberOps;
  member->data = data;
  return 1;
}

int Copy_AbschnittData(BeamMember* destination, const BeamMember* source) {
  if (!destination || !source) return 0;
  if (destination->data && source->data && destination->data != source->data)
    *destination->data = *source->data;
  return 1;
}

void Free_AbschnittData(BeamMember* member) {
  if (!member || !member->data) return;
  Release_Querschnitt(&member->data->querschnitt);
  Mem_Free(kSource, __LINE__, "null", member->data);
  member->data = nullptr;
}

int Read_AbschnittData(FILE* f, BeamMember* member) {
  if (!f || !member) return 0;
  member->ops = &Vank_MemberOps;
  double b = 0.5, h = 0.3;
  if (Begin_Read_Data(f, kAbschnittDataVersion) != 0) return 0;
  if (Read_Typed_Field(&b, 'd', 0.0, 0.5) != 0) return 0;
  if (Read_Typed_Field(&h, 'd', 0.0, 0.3) != 0) return 0;
  auto* data =
      static_cast<AbschnittData*>(Mem_Alloc(kSource, __LINE__, "null", sizeof(AbschnittData)));
  if (!data) return 0;
  Default_Data(data);
  data->querschnitt.start.dimension1 = b;
  data->querschnitt.start.dimension2 = h;
  Update_Querschnitt_Geometrie(&data->querschnitt);
  Free_AbschnittData(member);
  member->data = data;
  return 1;
}

int Write_AbschnittData(FILE* f, const BeamMember* member) {
  if (!f || !member || !member->data) return 0;
  if (Begin_Write_Data(f, kAbschnittDataVersion) != 0) return 0;
  double b = member->data->querschnitt.start.dimension1;
  double h = member->data->querschnitt.start.dimension2;
  if (Write_Typed_Field(&b, 'd') != 0) return 0;
  if (Write_Typed_Field(&h, 'd') != 0) return 0;
  return End_Write_Line() == 0 ? 1 : 0;
}

int Update_AbschnittData(BeamMember* member) {
  if (!member) return 0;
  if (member->data) Update_Querschnitt_Geometrie(&member->data->querschnitt);
  return 1;
}

int Scale_AbschnittData(BeamMember* member, double, double) { return member ? 1 : 0; }

int Interpolate_AbschnittData(BeamMember* destination, const BeamMember* source, double) {
  if (!destination || !source || !source->data) return 0;
  if (!destination->data && !Create_AbschnittData(destination)) return 0;
  *destination->data = *source->data;
  return 1;
}

int Get_Abschnitt_Stiffness(const BeamMember* member, MemberStiffness* out) {
  if (!out) return 0;
  *out = MemberStiffness{0, 0, 2.1e8, 8.1e7, 1.2e-5, 1.1};
  if (!member || !member->data) return 0;
  out->varies = member->data->querschnitt.tapered ? 1 : 0;
  out->e_modulus = Get_Abschnitt_E_Modul(member->data);
  out->g_modulus = out->e_modulus * 0.4166666666666667;
  out->alpha_t = 1e-5;
  out->divisor = 1.0;
  return 1;
}

int Get_Abschnitt_Properties_At(const BeamMember* member, double x, const double* offset,
                                MemberProps* out) {
  if (!member || !member->data || !out) return 0;
  *out = MemberProps{};
  const AbschnittQuerschnitt& q = member->data->querschnitt;
  const int n = std::clamp(q.outline_count, 0, kMostOutlinePoints);
  const double t = std::clamp(x, 0.0, 1.0), s = 1.0 - t;
  double y[kMostOutlinePoints], z[kMostOutlinePoints];
  for (int i = 0; i < n; ++i) {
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
      out->area = kVankbeamPi * d1 * d1 / 4.0;
      out->it = kVankbeamPi * d1 * d1 * d1 * d1 / 32.0;
      break;
    case kQuerschnittKreisring:
      out->area = kVankbeamPi * d1 * d1 / 4.0;
      out->it = kVankbeamPi * (d1 * d1 * d1 * d1 - d2 * d2 * d2 * d2) / 32.0;
      break;
    case kQuerschnittRechteck:
      out->area = d1 * d2;
      out->it = Rectangle_Torsion(d1, d2);
      break;
    default:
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
  if (ao > 1e-6) {
    const double a = out->area - ao;
    out->ys = out->ym = (out->area * out->ys - aoy) / a;
    out->zs = out->zm = (out->area * out->zs - aoz) / a;
    out->area = a;
  }
  out->sy = out->area * out->zs;
  out->sz = out->area * out->ys;
  Calc_Querschnitt_Hauptachsen(out);
  if (q.kind == kQuerschnittPolygon && out->i1 + out->i2 > 0.0)
    out->it = std::pow(out->area, 4) / (40.0 * (out->i1 + out->i2));
  out->y0 = out->ys;
  out->z0 = out->zs;
  Calc_Querschnitt_Bezugswerte(out);
  Transform_Querschnitt_Bezugssystem(offset, out);
  // Extents of the outline, in the placed system when a placement is given.
  if (offset) Transform_Points_To_Local(y, z, n, -offset[0], -offset[1], -offset[2], 1.0);
  Bounding_Box(n, y, z, &out->y_min, &out->z_min, &out->y_max, &out->z_max);
  if (n == 0) out->y_min = out->y_max = out->z_min = out->z_max = 0.0;
  return 1;
}

int Has_AbschnittData(void* text, const BeamMember* member) {
  return text && member && member->data ? 1 : 0;
}

int Edit_AbschnittData(const char*, BeamMember*, void*) { return 0; }

AbschnittData* Get_Abschnitt_Data(const Abschnitt* section) {
  return section && section->member ? section->member->data : nullptr;
}
