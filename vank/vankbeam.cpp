#include "vank/vankbeam.h"

#include <cmath>

#include "bexalib/system0.h"
#include "itools/ombu.h"
#include "itools/typdata.h"

namespace {

constexpr const char* kSource = "vank/vankbeam";
constexpr AbschnittData kDefaultData = {0.5, 0.3};

// Torsion constant of a w x t rectangle, t the smaller side.
double Rectangle_Torsion(double a, double b) {
  const double t = a < b ? a : b;
  const double w = a < b ? b : a;
  if (w == 0.0) return 0.0;
  const double r = t / w;
  return w * t * t * t * (1.0 / 3.0 - 0.21 * r * (1.0 - r * r * r * r / 12.0));
}

}  // namespace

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
  *data = kDefaultData;
  member->ops = &Vank_MemberOps;
  member->data = data;
  return 1;
}

int Copy_AbschnittData(BeamMember* destination, const BeamMember* source) {
  if (!destination || !source) return 0;
  if (destination->data && source->data) *destination->data = *source->data;
  return 1;
}

void Free_AbschnittData(BeamMember* member) {
  if (!member || !member->data) return;
  Mem_Free(kSource, __LINE__, "null", member->data);
  member->data = nullptr;
}

int Read_AbschnittData(FILE* f, BeamMember* member) {
  if (!f || !member) return 0;
  member->ops = &Vank_MemberOps;
  AbschnittData d = kDefaultData;
  if (Begin_Read_Data(f, kAbschnittDataVersion) != 0) return 0;
  if (Read_Typed_Field(&d.dimension_y, 'd', 0.0, kDefaultData.dimension_y) != 0) return 0;
  if (Read_Typed_Field(&d.dimension_z, 'd', 0.0, kDefaultData.dimension_z) != 0) return 0;
  auto* data =
      static_cast<AbschnittData*>(Mem_Alloc(kSource, __LINE__, "null", sizeof(AbschnittData)));
  if (!data) return 0;
  *data = d;
  Free_AbschnittData(member);
  member->data = data;
  return 1;
}

int Write_AbschnittData(FILE* f, const BeamMember* member) {
  if (!f || !member || !member->data) return 0;
  if (Begin_Write_Data(f, kAbschnittDataVersion) != 0) return 0;
  if (Write_Typed_Field(&member->data->dimension_y, 'd') != 0) return 0;
  if (Write_Typed_Field(&member->data->dimension_z, 'd') != 0) return 0;
  return End_Write_Line() == 0 ? 1 : 0;
}

int Update_AbschnittData(BeamMember* member) { return member ? 1 : 0; }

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
  out->varies = 0;
  out->e_modulus = kDefaultConcreteModulus;
  out->g_modulus = kDefaultConcreteModulus * 0.4166666666666667;
  out->alpha_t = 1e-5;
  out->divisor = 1.0;
  return 1;
}

int Get_Abschnitt_Properties_At(const BeamMember* member, double, const double* offset,
                                MemberProps* out) {
  if (!member || !member->data || !out) return 0;
  *out = MemberProps{};
  const double b = member->data->dimension_y * 100.0;  // cm along y
  const double h = member->data->dimension_z * 100.0;  // cm along z
  out->area = b * h;
  out->iyy = b * h * h * h / 12.0;  // integral of z²
  out->izz = h * b * b * b / 12.0;  // integral of y²
  out->it = Rectangle_Torsion(b, h);
  Calc_Querschnitt_Hauptachsen(out);
  out->y0 = out->ys;
  out->z0 = out->zs;
  Calc_Querschnitt_Bezugswerte(out);
  Transform_Querschnitt_Bezugssystem(offset, out);
  // Extents of the outline, in the placed system when a placement is given.
  const double corners[4][2] = {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
  const double c = offset ? std::cos(offset[2]) : 1.0;
  const double s = offset ? std::sin(offset[2]) : 0.0;
  for (int i = 0; i < 4; ++i) {
    double y = corners[i][0], z = corners[i][1];
    if (offset) {
      const double yy = y + offset[0], zz = z + offset[1];
      y = c * yy - s * zz;
      z = s * yy + c * zz;
    }
    if (i == 0 || y < out->y_min) out->y_min = y;
    if (i == 0 || y > out->y_max) out->y_max = y;
    if (i == 0 || z < out->z_min) out->z_min = z;
    if (i == 0 || z > out->z_max) out->z_max = z;
  }
  return 1;
}

int Has_AbschnittData(void* text, const BeamMember* member) {
  return text && member && member->data ? 1 : 0;
}

int Edit_AbschnittData(const char*, BeamMember*, void*) { return 0; }

AbschnittData* Get_Abschnitt_Data(const Abschnitt* section) {
  return section && section->member ? section->member->data : nullptr;
}
