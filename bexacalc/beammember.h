// The member record of a beam section: what the engine needs to know about
// the piece of beam between one record of the section chain and the next.
// It holds the relative range of the piece, the turn of its cross-section
// about the axis, the eccentricities of the system axis at both ends with the
// section reference point they are measured from, end releases and end
// springs for the seven degrees of freedom, the springs and beddings along
// the piece (beambond.h), the support condition at the record's point, and
// the design data of the member model, reached only through the operations
// table MemberOps. Section values (MemberProps) come from that table in
// centimetres; this file also holds the three transforms the member model
// applies to them.
//
// Eccentricities, offsets and section values are in centimetres and cm-based
// units; angles in radians; positions along the piece are relative (0 start,
// 1 end). Reference kinds of y and z: 0 section origin, 1 minimum edge,
// 2 maximum edge, 3 centroid, 4 shear centre.
//
// Record life:
//   Init_BeamMember, Init_BeamMember_From, Init_BeamMember_At,
//   Copy_BeamMember_Parts, Copy_BeamMember, Free_BeamMember
// Input document: Read_BeamMember, Write_BeamMember
// Derived values and editing:
//   Update_BeamMember_Eccentricities, Update_BeamMember, Edit_BeamMember,
//   Restrict_BeamMember, Split_BeamMember
// Design data through the table:
//   Get_BeamMember_Properties_At, Get_BeamMember_Stiffness,
//   BeamMember_Stiffness_Flag
// Section points:
//   BeamMember_Reference_Offsets, BeamMember_Section_Point,
//   BeamMember_Point_To_System, BeamMember_Point_From_System
// Section-value transforms:
//   Calc_Querschnitt_Hauptachsen, Calc_Querschnitt_Bezugswerte,
//   Transform_Querschnitt_Bezugssystem
#pragma once

#include <cstdio>

struct AbschnittData;
struct BeamBond;
struct BeamMember;

// Degrees of freedom of a support condition, of releases and of end springs:
// translation X, Y, Z, rotation about X, Y, Z, warping.
inline constexpr int kBeamDofs = 7;

// The support condition at one point of the axis (its functions live with
// the section chain, bexalib/bondutil.h). Embedded in every member record.
struct BondCond {
  int type;              // 0 none, 1 global axes (member along Z), other: member order
  double values[kBeamDofs];  // < 0 rigid, 0 free, > 0 spring constant
  double geometry[6];    // g0..g5: [1], [2] offsets from the axis (m), [3] turn (rad)
  void* extra;           // owned extra data, freed with Mem_Free
  void* owner;           // not owned
};

// The section values of a member at one relative position, as the member
// model's properties slot fills them (31 doubles).
struct MemberProps {
  double y_min, y_max;      // 0, 1: extent along the section's y
  double z_min, z_max;      // 2, 3: extent along z
  double alpha;             // 4: angle of the principal axes
  double ys, zs;            // 5, 6: centroid
  double ym, zm;            // 7, 8: shear centre
  double area;              // 9
  double i1, i2;            // 10, 11: principal moments of inertia
  double it;                // 12: torsion constant
  double iw;                // 13: warping constant about the shear centre
  double further[4];        // 14..17: the member model's own, untouched here
  double alpha0;            // 18: angle of the reference system
  double y0, z0;            // 19, 20: origin of the reference system
  double sy, sz;            // 21, 22: first moments A(ys - y0), A(zs - z0)
  double iyy, izz, iyz;     // 23..25: moments of inertia about the reference axes
  double zero;              // 26: always 0 after the transforms
  double s_omega;           // 27: sectorial first moment about the reference origin
  double s_omega_y;         // 28: sectorial product with y
  double s_omega_z;         // 29: sectorial product with z
  double i_omega;           // 30: sectorial moment of inertia about the reference origin
};
static_assert(sizeof(MemberProps) == 31 * sizeof(double));

// The material stiffness of a member, as the stiffness slot fills it.
struct MemberStiffness {
  int varies;         // non-zero when the section changes along the member
  int spare;
  double e_modulus;   // kN/m²
  double g_modulus;   // kN/m²
  double alpha_t;     // 1/K
  double divisor;     // material factor dividing both moduli
};

// The operations of a member's design data, one constant table per member
// model. The order is the interface: the type id, then fourteen slots. A
// null slot is skipped by the callers.
struct MemberOps {
  int type_id;
  int (*create)(BeamMember* member);
  int (*copy)(BeamMember* destination, const BeamMember* source);
  void (*free)(BeamMember* member);
  int (*read)(FILE* f, BeamMember* member);
  int (*write)(FILE* f, const BeamMember* member);
  int (*update)(BeamMember* member);
  int (*scale)(BeamMember* member, double a, double b);
  int (*interpolate)(BeamMember* destination, const BeamMember* source, double x);
  int (*stiffness)(const BeamMember* member, MemberStiffness* out);
  int (*properties)(const BeamMember* member, double x, const double* offset, MemberProps* out);
  int (*calc)(BeamMember* member, double x, const double* placement, int sub_number,
              const double* strain, const double* forces, int option, MemberStiffness* stiffness,
              MemberProps* props, double* initial_forces, double* forces_copy);
  void (*draw)(const BeamMember* member, double x, double size, const void* transform1,
               const void* transform2);
  int (*info)(void* text, const BeamMember* member);
  int (*edit)(const char* title, BeamMember* member, void* request);
};

// The member record of one section.
struct BeamMember {
  double start;                       // relative start within its member, 0
  double end;                         // relative end, 1
  double angle;                       // turn of the cross-section about the axis
  double start_ecc[3];                // ex, ey, ez at the start (cm)
  double end_ecc[3];                  // the same at the end
  double eff_start_ecc[3];            // derived: ey, ez from the section origin
  double eff_end_ecc[3];
  int start_kinds[2];                 // reference kinds of ey, ez at the start
  int end_kinds[2];
  int start_releases[kBeamDofs];
  int end_releases[kBeamDofs];
  double start_springs[kBeamDofs];
  double end_springs[kBeamDofs];
  const MemberOps* ops;               // null: no design data
  AbschnittData* data;                // through ops only
  BeamBond* attachment;               // owned
  void* owner;                        // the section-chain record, not owned
  BondCond support;                   // the support at the record's point
  double extents[8];                  // outline boxes at start and end (host's)
};

// Flags of Copy_BeamMember_Parts.
inline constexpr int kCopyMemberValues = 1;      // every value field
inline constexpr int kCopyMemberData = 2;        // the design data through ops
inline constexpr int kCopyMemberAttachment = 4;  // a copy of the attachment
inline constexpr int kCopyMemberAll = 255;

// ---------------------------------------------------------------- record life

// Zeroes the member's values (the support sub-record stays), sets end 1, the
// owner and ops (null: the default table) and runs the create slot. Returns
// the slot's result, 1 without a create slot, 0 without any table or member.
int Init_BeamMember(BeamMember* member, const MemberOps* ops, void* owner);
// Copies parts of source into destination by the flags (kCopyMember...).
// The support sub-record is never copied. 1, or 0 when the design data
// cannot be made or copied; 0 for a null argument.
int Copy_BeamMember_Parts(BeamMember* destination, const BeamMember* source, int flags);
// Copy_BeamMember_Parts for two records; 0 when either is null.
int Copy_BeamMember(BeamMember* destination, const BeamMember* source, int flags);
// Init_BeamMember with the source's table (or the default) and the owner,
// then Copy_BeamMember_Parts with the flags; 0 when either step fails.
int Init_BeamMember_From(BeamMember* member, const BeamMember* source, void* owner, int flags);
// A point member: the state of source at relative position x (flag 1 the
// values, flag 2 the design data through the interpolate slot). 1, or 0
// with everything made released again.
int Init_BeamMember_At(BeamMember* member, const BeamMember* source, double x, int flags);
// Releases the design data (free slot) and the attachment; the record itself
// belongs to the section chain. Null is ignored.
void Free_BeamMember(BeamMember* member);

// ---------------------------------------------------------------- input document

// Reads the member lines (values, type id, design data, attachment) written
// by Write_BeamMember, then updates the derived values. 1, or 0 at the first
// failed conversion, a failed read slot, a missing attachment or a failed
// update; what was read stays in the member for Free_BeamMember.
int Read_BeamMember(FILE* f, BeamMember* member, void* owner);
// Writes the member lines; 1, or 0 at the first failing print, a failing
// write slot or when the member has no attachment.
int Write_BeamMember(FILE* f, const BeamMember* member);

// ---------------------------------------------------------------- derived values

// Recomputes the effective eccentricities from the given ones and the
// reference kinds; 1, 0 for a null member.
int Update_BeamMember_Eccentricities(BeamMember* member);
// The update slot, then the eccentricities; 1 only when both succeed.
int Update_BeamMember(BeamMember* member);
// Runs the member editor (edit slot); when it reports a change, the update
// slot and the eccentricities. The edit slot's result; 0 without one.
int Edit_BeamMember(const char* title, BeamMember* member, void* context);
// Keeps only the part from relative a to relative b of the member: cut ends
// lose ex, releases and springs, the eccentricities are interpolated, the
// design data restricted. 1, or 0 when the scale slot or the update fails.
int Restrict_BeamMember(BeamMember* member, double a, double b);
// Divides the member of source at fraction x into first (0..x) and second
// (x..1); either may be source itself. The attachment is split with it.
// 1 when both pieces were restricted; 0 when either piece is null.
int Split_BeamMember(BeamMember* source, BeamMember* first, BeamMember* second, double x);

// ---------------------------------------------------------------- design data

// The section values at x through the properties slot, the reference system
// moved by offset (dy, dz, angle) when given. The slot's result; 0 without
// member, table or slot.
int Get_BeamMember_Properties_At(const BeamMember* member, double x, const double* offset,
                                 MemberProps* props);
// The stiffness slot's result; 0 without member, table or slot.
int Get_BeamMember_Stiffness(const BeamMember* member, MemberStiffness* stiffness);
// The varies flag of the stiffness record; 0 when there is no slot or it fails.
int BeamMember_Stiffness_Flag(const BeamMember* member);

// ---------------------------------------------------------------- section points

// The reference offsets of the kinds at x (y_min, y_max, ys, yM for kinds 1
// to 4, else 0; z likewise). Both 0 when both kinds are 0 or the section
// values cannot be had. Returns 1; 0 for a null member (outputs 0).
int BeamMember_Reference_Offsets(const BeamMember* member, double x, int kind_y, int kind_z,
                                 double* out_y, double* out_z);
// The point (y, z) given from the reference points of the kinds, in the
// section's own axes. Returns what BeamMember_Reference_Offsets returns.
int BeamMember_Section_Point(const BeamMember* member, double x, int kind_y, double y,
                             int kind_z, double z, double* out_y, double* out_z);
// A point of the section (from the reference points of the kinds at x) and
// an angle turned into the system axes through the eccentricities and the
// member's angle. Outputs written when given; 1, 0 for a null member.
int BeamMember_Point_To_System(const BeamMember* member, double x, int kind_y, double y,
                               int kind_z, double z, double angle, double* out_y,
                               double* out_z, double* out_angle);
// The inverse of BeamMember_Point_To_System.
int BeamMember_Point_From_System(const BeamMember* member, double x, double y_sys,
                                 double z_sys, double angle, int kind_y, double* out_y,
                                 int kind_z, double* out_z, double* out_angle);

// ---------------------------------------------------------------- section-value transforms

// Principal moments I1, I2 and the principal angle from the reference-axis
// values, the area and the centroid. Null is ignored.
void Calc_Querschnitt_Hauptachsen(MemberProps* props);
// Reference-axis values and the sectorial values from the principal values,
// the centroid, the shear centre and the reference system. Null is ignored.
void Calc_Querschnitt_Bezugswerte(MemberProps* props);
// Moves and turns centroid, shear centre and reference origin by the offset
// (dy, dz, angle) when given, then recomputes the reference-axis values.
void Transform_Querschnitt_Bezugssystem(const double* offset, MemberProps* props);
