/*
 * Keeps the member record of a beam section through its life: initialising, copying, evaluating at
 * a point, reading and writing, cutting, and converting section points and section values. Design
 * data is handled through the member's ops table, while range, eccentricities, releases and
 * springs are handled here directly. Given eccentricities are measured from a chosen reference
 * point, and the effective ones are derived from them with the properties slot, so they have to be
 * recomputed after the given values, kinds or design data change. Point conversions read the
 * effective values. The section-value transforms at the end work on a MemberProps alone and need
 * no member.
 */
#include "bexacalc/beammember.h"

#include <cmath>
#include <cstring>

#include "bexacalc/beambond.h"
#include "bexacalc/grbcalc.h"
#include "itools/textfile.h"
#include "platform/vukfmt.h"

namespace {

// Relative positions closer than this to 0 or 1 count as the existing end, so that end keeps its
// releases and springs.
constexpr double kRestrictTolerance = 1e-6;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kHalfPi = 1.5707963267948966;

const MemberOps* Table_Or_Default(const MemberOps* ops) {
  // The default may be null as well; Init_BeamMember tests the result and fails in that case.
  return ops ? ops : Get_Default_MemberOps();
}

// The offset of one reference kind read from the section values.
double Offset_Of_Kind(const MemberProps& p, int kind, bool along_y) {
  // Any kind outside 1 to 4 gives 0, the section origin, so an unknown kind is not reported as an
  // error.
  switch (kind) {
    case 1: return along_y ? p.y_min : p.z_min;
    case 2: return along_y ? p.y_max : p.z_max;
    case 3: return along_y ? p.ys : p.zs;
    case 4: return along_y ? p.ym : p.zm;
    default: return 0.0;
  }
}

// The effective eccentricity of one end from its given values and kinds.
void Effective_End(const BeamMember* m, double x, const double* given, const int* kinds,
                   double* effective) {
  // The given values are copied first, so every early return below leaves a usable result: without
  // kinds or section values, effective equals given. The component at index 0 is never shifted.
  for (int i = 0; i < 3; ++i) effective[i] = given[i];
  if ((kinds[0] == 0 && kinds[1] == 0) || !m->ops || !m->ops->properties) return;
  MemberProps p{};
  if (!m->ops->properties(m, x, nullptr, &p)) return;
  // The reference offset is subtracted here. With a given ey of 5, kind 3 and ys = 2, the
  // effective ey is 3.
  effective[1] = given[1] - Offset_Of_Kind(p, kinds[0], true);
  effective[2] = given[2] - Offset_Of_Kind(p, kinds[1], false);
}

// Prints and reports whether something was written.
template <typename... Args>
bool Beammember_Put(FILE* f, const char* fmt, Args... args) {
  return Vuk_Fprintf(f, fmt, args...) > 0;
}

bool Put_Doubles(FILE* f, const double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!Beammember_Put(f, " %lf", v[i])) return false;
  return Beammember_Put(f, "\n");
}

bool Put_Ints(FILE* f, const int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!Beammember_Put(f, " %d", v[i])) return false;
  return Beammember_Put(f, "\n");
}

bool Get_Doubles(FILE* f, double* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!Read_Finite_Double(f, &v[i])) return false;
  return true;
}

bool Get_Ints(FILE* f, int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (std::fscanf(f, " %d", &v[i]) != 1) return false;
  return true;
}

// Releases what Init_BeamMember_At made when a later step fails.
void Release_Point_Member(BeamMember* m) {
  // The free slot also runs when the create slot has just failed, so it has to cope with a member
  // whose data is still null.
  if (m->ops && m->ops->free) m->ops->free(m);
  Free_BeamBond(m->attachment);
  m->attachment = nullptr;
}

}  // namespace

// ---------------------------------------------------------------- record life

int Init_BeamMember(BeamMember* member, const MemberOps* ops, void* owner) {
  if (!member) return 0;
  // The support condition is saved around the memset because it holds a pointer to owned extra
  // data, which clearing would lose. The old data and attachment pointers are overwritten without
  // being released, so a record in use has to go through Free_BeamMember first.
  BondCond support = member->support;
  std::memset(member, 0, sizeof *member);
  member->support = support;
  member->end = 1.0;
  member->owner = owner;
  member->ops = Table_Or_Default(ops);
  if (!member->ops) return 0;
  if (!member->ops->create) return 1;
  return member->ops->create(member);
}

int Copy_BeamMember_Parts(BeamMember* destination, const BeamMember* source, int flags) {
  if (!destination || !source) return 0;
  // Copying a record onto itself must stop here: the data branch below would free the design data
  // before copying from it.
  if (destination == source) return 1;
  if (flags & kCopyMemberValues) {
    // Everything from start to the end springs; links and support stay.
    destination->start = source->start;
    destination->end = source->end;
    destination->angle = source->angle;
    std::memcpy(destination->start_ecc, source->start_ecc, sizeof source->start_ecc);
    std::memcpy(destination->end_ecc, source->end_ecc, sizeof source->end_ecc);
    std::memcpy(destination->eff_start_ecc, source->eff_start_ecc, sizeof source->eff_start_ecc);
    std::memcpy(destination->eff_end_ecc, source->eff_end_ecc, sizeof source->eff_end_ecc);
    std::memcpy(destination->start_kinds, source->start_kinds, sizeof source->start_kinds);
    std::memcpy(destination->end_kinds, source->end_kinds, sizeof source->end_kinds);
    std::memcpy(destination->start_releases, source->start_releases,
                sizeof source->start_releases);
    std::memcpy(destination->end_releases, source->end_releases, sizeof source->end_releases);
    std::memcpy(destination->start_springs, source->start_springs, sizeof source->start_springs);
    std::memcpy(destination->end_springs, source->end_springs, sizeof source->end_springs);
  }
  if (flags & kCopyMemberAttachment) Copy_BeamBond_To_Member(destination, source);
  if (flags & kCopyMemberData) {
    // The old data is released through the destination's old table, before ops is replaced,
    // because the new table may belong to another member model.
    if (destination->data && destination->ops && destination->ops->free)
      destination->ops->free(destination);
    destination->data = nullptr;
    destination->ops = source->ops;
    if (destination->ops) {
      // The create slot runs before the copy slot, so the copy slot finds a destination that has
      // been set up. A failure returns 0 with the values already copied and ops already switched
      // to the source's table.
      if (destination->ops->create && !destination->ops->create(destination)) return 0;
      if (destination->ops->copy && !destination->ops->copy(destination, source)) return 0;
    }
  }
  return 1;
}

int Copy_BeamMember(BeamMember* destination, const BeamMember* source, int flags) {
  if (!destination || !source) return 0;
  return Copy_BeamMember_Parts(destination, source, flags);
}

int Init_BeamMember_From(BeamMember* member, const BeamMember* source, void* owner, int flags) {
  if (!member) return 0;
  // A null source still gives a valid member with the default table; nothing is copied then.
  if (!Init_BeamMember(member, source ? source->ops : nullptr, owner)) return 0;
  if (!source) return 1;
  return Copy_BeamMember_Parts(member, source, flags);
}

int Init_BeamMember_At(BeamMember* member, const BeamMember* source, double x, int flags) {
  if (!member || !source) return 0;
  if (!Init_BeamMember(member, source->ops, nullptr)) {
    Release_Point_Member(member);
    return 0;
  }
  if (flags & kCopyMemberValues) {
    Copy_BeamMember_Parts(member, source, kCopyMemberValues);
    member->start = 0.0;
    member->end = 1.0;
    // The interpolated eccentricities below come from the effective values, which already count
    // from the section origin, so the reference kinds have to be 0. Otherwise a later update would
    // subtract the offset a second time.
    member->start_kinds[0] = member->start_kinds[1] = 0;
    member->end_kinds[0] = member->end_kinds[1] = 0;
    member->start_ecc[0] = member->end_ecc[0] = 0.0;
    member->eff_start_ecc[0] = member->eff_end_ecc[0] = 0.0;
    // Maps x from the piece onto the source's own start-to-end range. With start 0.2, end 0.6 and
    // x = 0.5, c is 0.4, and the eccentricity becomes 0.4 of the end value plus 0.6 of the start
    // value.
    const double c = (1.0 - x) * source->start + x * source->end;
    for (int i = 1; i < 3; ++i) {
      const double e = c * source->eff_end_ecc[i] + (1.0 - c) * source->eff_start_ecc[i];
      member->start_ecc[i] = member->end_ecc[i] = e;
      member->eff_start_ecc[i] = member->eff_end_ecc[i] = e;
    }
    for (int i = 0; i < kBeamDofs; ++i) {
      member->start_releases[i] = member->end_releases[i] = 0;
      member->start_springs[i] = member->end_springs[i] = 0.0;
    }
    // The interpolate slot below receives the mapped position when the values were requested, and
    // x as passed otherwise.
    x = c;
  }
  if ((flags & kCopyMemberData) && source->data && member->ops && member->ops->interpolate) {
    if (!member->ops->interpolate(member, source, x)) {
      Release_Point_Member(member);
      return 0;
    }
  }
  return 1;
}

void Free_BeamMember(BeamMember* member) {
  if (!member) return;
  if (member->ops && member->ops->free) member->ops->free(member);
  Free_BeamBond(member->attachment);
  member->attachment = nullptr;
}

// ---------------------------------------------------------------- input document

int Read_BeamMember(FILE* f, BeamMember* member, void* owner) {
  if (!f || !member) return 0;
  // The pointers are cleared before the first read so that Free_BeamMember can be called after a
  // failure at any later point. Whatever they held before is not released here.
  member->attachment = nullptr;
  member->ops = nullptr;
  member->data = nullptr;
  member->owner = owner;
  if (!Read_Finite_Doubles(f, &member->start, &member->end, &member->angle)) return 0;
  if (std::fscanf(f, " %d%d", &member->start_kinds[0], &member->start_kinds[1]) != 2) return 0;
  if (std::fscanf(f, " %d%d", &member->end_kinds[0], &member->end_kinds[1]) != 2) return 0;
  if (!Get_Doubles(f, member->start_ecc, 3) || !Get_Doubles(f, member->end_ecc, 3)) return 0;
  if (!Get_Ints(f, member->start_releases, kBeamDofs)) return 0;
  if (!Get_Ints(f, member->end_releases, kBeamDofs)) return 0;
  if (!Get_Doubles(f, member->start_springs, kBeamDofs)) return 0;
  if (!Get_Doubles(f, member->end_springs, kBeamDofs)) return 0;
  int type_id = -1;
  if (std::fscanf(f, " %d", &type_id) != 1) return 0;
  // A negative id means that no design data follows, matching the -1 that Write_BeamMember prints
  // for a null table.
  if (type_id >= 0) {
    // Every stored id reads with the program's own member model.
    member->ops = Get_Default_MemberOps();
    if (!member->ops || !member->ops->read || !member->ops->read(f, member)) return 0;
  }
  BeamBond* bond = Read_BeamBond(f, member);
  if (!bond) return 0;
  // The bond is attached before the update, so the member already holds it if the update fails.
  Attach_BeamBond(bond, member);
  return Update_BeamMember(member) ? 1 : 0;
}

int Write_BeamMember(FILE* f, const BeamMember* member) {
  if (!f || !member) return 0;
  const BeamMember& m = *member;
  // The order of these lines is the format: Read_BeamMember takes the fields by position alone, so
  // any change has to be made in both functions. The effective eccentricities are not written
  // because reading derives them again.
  if (!Beammember_Put(f, "%lf %lf\n", m.start, m.end)) return 0;
  if (!Beammember_Put(f, "%lf\n", m.angle)) return 0;
  if (!Beammember_Put(f, "%d %d\n", m.start_kinds[0], m.start_kinds[1])) return 0;
  if (!Beammember_Put(f, "%d %d\n", m.end_kinds[0], m.end_kinds[1])) return 0;
  if (!Put_Doubles(f, m.start_ecc, 3) || !Put_Doubles(f, m.end_ecc, 3)) return 0;
  if (!Put_Ints(f, m.start_releases, kBeamDofs)) return 0;
  if (!Put_Ints(f, m.end_releases, kBeamDofs)) return 0;
  if (!Put_Doubles(f, m.start_springs, kBeamDofs)) return 0;
  if (!Put_Doubles(f, m.end_springs, kBeamDofs)) return 0;
  if (!Beammember_Put(f, "%d\n", m.ops ? m.ops->type_id : -1)) return 0;
  if (m.ops && m.ops->write && !m.ops->write(f, member)) return 0;
  // This test comes after the other lines have been printed, so a member without an attachment
  // leaves partial output behind.
  if (!m.attachment) return 0;
  return Write_BeamBond(f, m.attachment);
}

// ---------------------------------------------------------------- derived values

int Update_BeamMember_Eccentricities(BeamMember* member) {
  if (!member) return 0;
  Effective_End(member, 0.0, member->start_ecc, member->start_kinds, member->eff_start_ecc);
  Effective_End(member, 1.0, member->end_ecc, member->end_kinds, member->eff_end_ecc);
  return 1;
}

int Update_BeamMember(BeamMember* member) {
  if (!member) return 0;
  int ok = 1;
  // The update slot goes first because the eccentricities are derived from section values taken
  // from the design data. They are recomputed even when the slot fails, but the result is then 0.
  if (member->ops && member->ops->update) ok = member->ops->update(member) != 0;
  const int ecc = Update_BeamMember_Eccentricities(member);
  return ok && ecc ? 1 : 0;
}

int Edit_BeamMember(const char* title, BeamMember* member, void* context) {
  if (!member || !member->ops || !member->ops->edit) return 0;
  const int result = member->ops->edit(title, member, context);
  if (result) {
    // The result of this update is not passed on; the caller sees only what the edit slot
    // returned.
    if (member->ops && member->ops->update) member->ops->update(member);
    Update_BeamMember_Eccentricities(member);
  }
  return result;
}

int Restrict_BeamMember(BeamMember* member, double a, double b) {
  if (!member) return 0;
  BeamMember& m = *member;
  // Turns a and b into positions within the member's start-to-end range. For a full range 0 to 1,
  // a = 0.25 and b = 0.75 give e = 0.25 and g = 0.75, so both ends are cut.
  const double e = m.start * (1.0 - a) + a * m.end;
  const double g = m.start * (1.0 - b) + b * m.end;
  const bool cut_start = std::fabs(e) > kRestrictTolerance;
  const bool cut_end = std::fabs(g - 1.0) > kRestrictTolerance;
  if (!cut_start && !cut_end) return 1;
  // The remaining part becomes a full member again, with its range running from 0 to 1.
  m.start = 0.0;
  m.end = 1.0;
  if (cut_start) {
    m.start_ecc[0] = m.eff_start_ecc[0] = 0.0;
    for (int i = 0; i < kBeamDofs; ++i) {
      m.start_releases[i] = 0;
      m.start_springs[i] = 0.0;
    }
  }
  if (cut_end) {
    m.end_ecc[0] = m.eff_end_ecc[0] = 0.0;
    for (int i = 0; i < kBeamDofs; ++i) {
      m.end_releases[i] = 0;
      m.end_springs[i] = 0.0;
    }
  }
  // Different reference kinds at the two ends cannot be interpolated: both
  // ends fall back to the section origin.
  for (int k = 0; k < 2; ++k) {
    // Replacing the given values by the effective ones puts both ends on the section origin before
    // they are interpolated. Index k + 1 is used because the kinds cover only ey and ez, while
    // index 0 of the eccentricities is ex.
    if (m.start_kinds[k] != m.end_kinds[k]) {
      m.start_kinds[k] = m.end_kinds[k] = 0;
      m.start_ecc[k + 1] = m.eff_start_ecc[k + 1];
      m.end_ecc[k + 1] = m.eff_end_ecc[k + 1];
    }
  }
  for (int i = 1; i < 3; ++i) {
    // Both old values are read before either is overwritten; otherwise the new end would be
    // interpolated from the already cut start. With 2 at the start, 6 at the end, e = 0.25 and g =
    // 0.75, the results are 3 and 5.
    const double s0 = m.start_ecc[i];
    const double s1 = m.end_ecc[i];
    if (cut_start) m.start_ecc[i] = (1.0 - e) * s0 + e * s1;
    if (cut_end) m.end_ecc[i] = (1.0 - g) * s0 + g * s1;
  }
  int ok = 1;
  if (m.ops && m.ops->scale) ok = m.ops->scale(member, e, g) != 0;
  // Runs after the scale slot so that the section values at 0 and 1 are those of the restricted
  // design data.
  const int ecc = Update_BeamMember_Eccentricities(member);
  return ok && ecc ? 1 : 0;
}

int Split_BeamMember(BeamMember* source, BeamMember* first, BeamMember* second, double x) {
  if (!source || !first || !second) return 0;
  // Both copies are taken before any restriction, because first or second may be the source itself
  // and would then already be shortened when the other piece is copied.
  if (first != source) Copy_BeamMember_Parts(first, source, kCopyMemberValues | kCopyMemberData);
  if (second != source)
    Copy_BeamMember_Parts(second, source, kCopyMemberValues | kCopyMemberData);
  Split_BeamBond(source, first, second, x);
  // Each piece is cut from the full range. With x = 0.25 on a range of 0 to 1, first keeps 0 to
  // 0.25 and second 0.25 to 1, and each is then renumbered to run from 0 to 1.
  const int a = Restrict_BeamMember(first, 0.0, x);
  const int b = Restrict_BeamMember(second, x, 1.0);
  return a && b ? 1 : 0;
}

// ---------------------------------------------------------------- design data

int Get_BeamMember_Properties_At(const BeamMember* member, double x, const double* offset,
                                 MemberProps* props) {
  if (!member || !member->ops || !member->ops->properties) return 0;
  return member->ops->properties(member, x, offset, props);
}

int Get_BeamMember_Stiffness(const BeamMember* member, MemberStiffness* stiffness) {
  if (!member || !member->ops || !member->ops->stiffness) return 0;
  return member->ops->stiffness(member, stiffness);
}

int BeamMember_Stiffness_Flag(const BeamMember* member) {
  MemberStiffness scratch{};
  if (!Get_BeamMember_Stiffness(member, &scratch)) return 0;
  return scratch.varies;
}

// ---------------------------------------------------------------- section points

int BeamMember_Reference_Offsets(const BeamMember* member, double x, int kind_y, int kind_z,
                                 double* out_y, double* out_z) {
  double oy = 0.0, oz = 0.0;
  if (member && (kind_y != 0 || kind_z != 0) && member->ops && member->ops->properties) {
    MemberProps p{};
    // If the slot fails, the offsets stay 0 and the function still returns 1, so callers cannot
    // tell this from a true zero offset.
    if (member->ops->properties(member, x, nullptr, &p)) {
      oy = Offset_Of_Kind(p, kind_y, true);
      oz = Offset_Of_Kind(p, kind_z, false);
    }
  }
  if (out_y) *out_y = oy;
  if (out_z) *out_z = oz;
  return member ? 1 : 0;
}

int BeamMember_Section_Point(const BeamMember* member, double x, int kind_y, double y,
                             int kind_z, double z, double* out_y, double* out_z) {
  double ry = 0.0, rz = 0.0;
  const int result = BeamMember_Reference_Offsets(member, x, kind_y, kind_z, &ry, &rz);
  // For a null member the offsets are 0, so the point comes out unchanged along with a result of
  // 0.
  if (out_y) *out_y = y + ry;
  if (out_z) *out_z = z + rz;
  return result;
}

int BeamMember_Point_To_System(const BeamMember* member, double x, int kind_y, double y,
                               int kind_z, double z, double angle, double* out_y,
                               double* out_z, double* out_angle) {
  if (!member) return 0;
  double ry = 0.0, rz = 0.0;
  BeamMember_Reference_Offsets(member, x, kind_y, kind_z, &ry, &rz);
  const BeamMember& m = *member;
  // The point is first brought to the system axis, by reference offset and linearly interpolated
  // effective eccentricity, and only then turned. With an angle of a quarter turn, ys = 2 and zs =
  // 0 become y = 0 and z = 2.
  const double ys = y + ry + (1.0 - x) * m.eff_start_ecc[1] + x * m.eff_end_ecc[1];
  const double zs = z + rz + (1.0 - x) * m.eff_start_ecc[2] + x * m.eff_end_ecc[2];
  const double c = std::cos(m.angle), s = std::sin(m.angle);
  if (out_y) *out_y = c * ys - s * zs;
  if (out_z) *out_z = s * ys + c * zs;
  if (out_angle) *out_angle = angle + m.angle;
  return 1;
}

int BeamMember_Point_From_System(const BeamMember* member, double x, double y_sys,
                                 double z_sys, double angle, int kind_y, double* out_y,
                                 int kind_z, double* out_z, double* out_angle) {
  if (!member) return 0;
  double ry = 0.0, rz = 0.0;
  BeamMember_Reference_Offsets(member, x, kind_y, kind_z, &ry, &rz);
  const BeamMember& m = *member;
  const double c = std::cos(m.angle), s = std::sin(m.angle);
  // Undoes BeamMember_Point_To_System in reverse order: the turn is taken back first with the
  // transposed rotation, then the eccentricity and reference offset are subtracted. The argument
  // order differs between the two functions, with the angle ahead of the kinds here.
  if (out_y)
    *out_y = c * y_sys + s * z_sys - (1.0 - x) * m.eff_start_ecc[1] - x * m.eff_end_ecc[1] - ry;
  if (out_z)
    *out_z = -s * y_sys + c * z_sys - (1.0 - x) * m.eff_start_ecc[2] - x * m.eff_end_ecc[2] - rz;
  if (out_angle) *out_angle = angle - m.angle;
  return 1;
}

// ---------------------------------------------------------------- section-value transforms

void Calc_Querschnitt_Hauptachsen(MemberProps* props) {
  if (!props) return;
  MemberProps& p = *props;
  const double dy = p.ys - p.y0;
  const double dz = p.zs - p.z0;
  // Centroidal values in the reference directions.
  const double b = p.iyy - p.area * dz * dz;
  // Parallel-axis terms are removed so that b, c and d refer to the centroid;
  // Calc_Querschnitt_Bezugswerte adds the same terms back.
  const double c = p.izz - p.area * dy * dy;
  const double d = p.iyz - p.area * dy * dz;
  const double h = (b - c) / 2.0;
  double phi = 0.0;
  // A negligible product of inertia means the reference directions are already principal. The
  // comparison includes equality, so the case where d and h are both 0 also ends here with phi =
  // 0.
  if (std::fabs(d) <= std::fabs(h) * 1e-7) {
    p.i1 = b;
    p.i2 = c;
  } else {
    const double m = (b + c) / 2.0;
    double r = std::sqrt(h * h + d * d);
    // When both moments are practically equal, every direction is principal, so phi stays 0
    // instead of following rounding noise.
    if (r > std::fabs(m) * 1e-9) {
      phi = std::atan2(-d, h) / 2.0;
      // Keeps phi within a quarter of pi either side of 0 by swapping the axes, with the sign of r
      // swapping the moments to match. So i1 belongs to the axis nearer the reference y and need
      // not be the larger. For b = 3, c = 5, d = 1, phi goes from -1.178 to 0.393, giving i1 =
      // 2.586 and i2 = 5.414.
      if (phi > kQuarterPi) {
        phi -= kHalfPi;
        r = -r;
      } else if (phi < -kQuarterPi) {
        phi += kHalfPi;
        r = -r;
      }
    }
    p.i1 = m + r;
    p.i2 = m - r;
  }
  p.alpha = phi + p.alpha0;
}

void Calc_Querschnitt_Bezugswerte(MemberProps* props) {
  if (!props) return;
  MemberProps& p = *props;
  const double dy = p.ys - p.y0;
  const double dz = p.zs - p.z0;
  const double my = p.ym - p.y0;
  const double mz = p.zm - p.z0;
  // This constant shifts the sectorial coordinate so that its integral over the area vanishes:
  // with sy = area * dy and sz = area * dz, the terms of s_omega below cancel up to rounding.
  const double w = mz * dy - my * dz;
  p.zero = 0.0;
  const double theta = p.alpha - p.alpha0;
  double jy = p.i1, jz = p.i2, jyz = 0.0;
  // Turns the principal moments back into the reference directions. Skipping this at theta = 0
  // keeps jyz exactly 0.
  if (theta != 0.0) {
    const double c = std::cos(theta), s = std::sin(theta);
    jy = c * c * p.i1 + s * s * p.i2;
    jz = s * s * p.i1 + c * c * p.i2;
    jyz = s * c * (p.i2 - p.i1);
  }
  // The first moments come first because the lines below build on them. With area 10 and dz = 2,
  // sz is 20 and iyy gains 40 over the centroidal value.
  p.sy = p.area * dy;
  p.sz = p.area * dz;
  p.iyy = jy + dz * p.sz;
  p.izz = jz + dy * p.sy;
  p.iyz = jyz + dy * p.sz;
  p.s_omega = p.area * w + my * p.sz - mz * p.sy;
  p.s_omega_y = my * p.iyz - mz * p.izz + w * p.sy;
  p.s_omega_z = w * p.sz - mz * p.iyz + my * p.iyy;
  // Needs the three sectorial values above in their new state; iw is the part about the shear
  // centre, and the other terms move it to the reference origin.
  p.i_omega = w * p.s_omega + p.iw + my * p.s_omega_z - mz * p.s_omega_y;
}

void Transform_Querschnitt_Bezugssystem(const double* offset, MemberProps* props) {
  if (!props) return;
  MemberProps& p = *props;
  if (offset) {
    const double c = std::cos(offset[2]), s = std::sin(offset[2]);
    auto move = [&](double& y, double& z) {
      // Both shifted coordinates are held in locals because y is overwritten before z is computed.
      // The shift comes before the turn, so an offset of (1, 0, quarter turn) takes the point (0,
      // 0) to (0, 1).
      const double yy = y + offset[0], zz = z + offset[1];
      y = c * yy - s * zz;
      z = s * yy + c * zz;
    };
    move(p.ys, p.zs);
    move(p.ym, p.zm);
    move(p.y0, p.z0);
    p.alpha0 += offset[2];
  }
  // Runs without an offset too, so a null offset simply refreshes the reference-axis values from
  // the principal ones.
  Calc_Querschnitt_Bezugswerte(props);
}
