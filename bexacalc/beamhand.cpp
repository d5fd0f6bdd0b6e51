/*
 * Builds the solver's load and spring records and passes them to the ClcBexa definition routines.
 * A load or spring routine first drops what is too short or null, then allocates one zeroed block,
 * fills it, makes the solver call and lets a settle helper free the block if nobody holds it.
 * Grb_Define_Section_Springs fans out over a member's items to the three spring routines, while a
 * section goes straight through without a record. Nothing is cached here: dimension, component
 * index and grid step are read from the engine at each call, so the engine must be set up first,
 * and a record fits only the dimension it was built with.
 */
#include "bexacalc/beamhand.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbinit.h"
#include "itools/ombu.h"

namespace {

constexpr const char* kBeamhandSource = "bexacalc/grbcalc";
constexpr int kLoadLine = 2069;
constexpr int kSpringLine = 2025;

double Eps() { return Get_ClcBexa_Grid_Step(); }

// The order of the ends does not matter, and the limit itself is too short: with a grid step of
// 0.01, a length of 0.02 is dropped and 0.05 passes. A NaN position fails the comparison and is
// dropped too.
bool Long_Enough(double xa, double xe) { return std::fabs(xe - xa) > 3.0 * Eps(); }

// Components 0..10 into engine positions; components not carried are dropped.
void Fill_Vector(const double* values, double* out) {
  // Leaving out untouched is enough for null, because the records are zeroed when allocated.
  if (!values) return;
  const int n = Grb_Dimension();
  const int* index = Grb_Component_Index();
  for (int c = 0; c < 11; ++c) {
    const int p = index[c];
    // The upper bound keeps the write inside the n values of this end; with n = 6, an index of -1
    // or 6 is skipped.
    if (p >= 0 && p < n) out[p] = values[c];
  }
}

void Fill_Offset(const double* offset, double* out) {
  if (offset) std::copy(offset, offset + 3, out);
}

// Frees a record the solver refused and no entry took.
int Settle_Load(Grb_Load* load, int result) {
  // A zero result alone is not enough to free: an entry that still counts a reference would be
  // left with a dangling pointer. After this call the record may be gone, so callers use only the
  // result.
  if (result == 0 && load->references <= 0) Mem_Free(kBeamhandSource, __LINE__, "null", load);
  return result;
}

int Settle_Spring(Grb_Spring* spring, int result) {
  if (result == 0 && spring->references <= 0) Mem_Free(kBeamhandSource, __LINE__, "null", spring);
  return result;
}

// A point load has one set of values, written to both ends so that start and end agree.
Grb_Load* Point_Record(int kind, const double* values, const double* offset) {
  Grb_Load* load = Grb_New_Load(kind);
  Fill_Vector(values, load->start);
  Fill_Vector(values, load->end);
  Fill_Offset(offset, load->start_offset);
  Fill_Offset(offset, load->end_offset);
  return load;
}

Grb_Load* Line_Record(int kind, const double* sv, const double* so, const double* ev,
                      const double* eo) {
  Grb_Load* load = Grb_New_Load(kind);
  Fill_Vector(sv, load->start);
  Fill_Vector(ev, load->end);
  Fill_Offset(so, load->start_offset);
  Fill_Offset(eo, load->end_offset);
  return load;
}

}  // namespace

// ---------------------------------------------------------------- records

Grb_Load* Grb_New_Load(int kind) {
  const int n = std::max(Grb_Dimension(), 0);
  // Two value vectors of n and two offsets of three. For n = 6 that is 18 doubles, with start at
  // 0, end at 6, start_offset at 12 and end_offset at 15.
  const size_t doubles = 2 * static_cast<size_t>(n) + 6;
  void* block = Mem_Alloc(kBeamhandSource, kLoadLine, "null", sizeof(Grb_Load) + doubles * sizeof(double));
  if (!block) Grb_Abort_No_Memory();
  std::memset(block, 0, sizeof(Grb_Load) + doubles * sizeof(double));
  auto* load = static_cast<Grb_Load*>(block);
  double* payload = reinterpret_cast<double*>(load + 1);
  load->kind = kind;
  load->start = payload;
  load->end = payload + n;
  load->start_offset = payload + 2 * n;
  load->end_offset = payload + 2 * n + 3;
  return load;
}

Grb_Spring* Grb_New_Spring(int kind, void* item) {
  const size_t n = static_cast<size_t>(std::max(Grb_Dimension(), 0));
  // Must match the pointer layout below. For n = 6: 504 + 12 + 40 = 556 doubles, with the matrices
  // from 12, element_stiffness at 84, point_transform at 228, third at 372 and transform_key at
  // 516, whose 40 values end the block exactly.
  const size_t doubles = 14 * n * n + 2 * n + kGrbSpringTransformKey;
  const size_t bytes = sizeof(Grb_Spring) + doubles * sizeof(double);
  void* block = Mem_Alloc(kBeamhandSource, kSpringLine, "null", bytes);
  if (!block) Grb_Abort_No_Memory();
  std::memset(block, 0, bytes);
  auto* s = static_cast<Grb_Spring*>(block);
  double* p = reinterpret_cast<double*>(s + 1);
  s->kind = kind;
  // Only the pointer is kept; freeing the record leaves the item alone.
  s->item = item;
  s->start_values = p;
  s->end_values = p + n;
  s->start_matrix = p + 2 * n;
  s->end_matrix = p + 2 * n + n * n;
  s->element_stiffness = p + 2 * n + 2 * n * n;
  s->point_transform = s->element_stiffness + 4 * n * n;
  s->third = s->point_transform + 4 * n * n;
  s->transform_key = s->third + 4 * n * n;
  return s;
}

void Grb_Unref_Load(Grb_Load* load) {
  if (!load) return;
  // Head and values are one block, so a single free releases both. A record nobody referenced
  // drops to -1 and is freed as well.
  if (--load->references <= 0) Mem_Free(kBeamhandSource, __LINE__, "null", load);
}

void Grb_Unref_Spring(Grb_Spring* spring) {
  if (!spring) return;
  if (--spring->references <= 0) Mem_Free(kBeamhandSource, __LINE__, "null", spring);
}

// ---------------------------------------------------------------- sections and loads

int Grb_Define_Section(double xa, double xe, BeamMember* member) {
  return ClcBexa_DefineSection_Ex(xa, xe, member);
}

int Grb_Define_Stuev(void* loadcase, double x, const double* values, const double* offset) {
  Grb_Load* load = Point_Record(kGrbLoadStuev, values, offset);
  return Settle_Load(load, ClcBexa_DefineStuev(loadcase, x, load));
}

int Grb_Define_Einzellast(void* loadcase, double x, int side, const double* values,
                          const double* offset) {
  Grb_Load* load = Point_Record(kGrbLoadSingle, values, offset);
  return Settle_Load(load, ClcBexa_DefinePointLoad(loadcase, x, side, load));
}

int Grb_Define_Sprung(void* loadcase, double x, int side, const double* values,
                      const double* offset) {
  Grb_Load* load = Point_Record(kGrbLoadJump, values, offset);
  return Settle_Load(load, ClcBexa_DefineJump(loadcase, x, side, load));
}

int Grb_Define_Trapezlast(void* loadcase, double xa, double xe, const double* start_values,
                          const double* start_offset, const double* end_values,
                          const double* end_offset) {
  // Tested before the record is built, so there is nothing to release on this path.
  if (!Long_Enough(xa, xe)) return 0;
  Grb_Load* load = Line_Record(kGrbLoadLinear, start_values, start_offset, end_values, end_offset);
  return Settle_Load(load, ClcBexa_DefineLineLoad(loadcase, xa, xe, load));
}

int Grb_Define_Eigengewicht(void* loadcase, double xa, double xe, const double* values) {
  if (!Long_Enough(xa, xe)) return 0;
  // The same values at both ends make the weight constant over the length; the null offsets stay
  // zero.
  Grb_Load* load = Line_Record(kGrbLoadSelfWeight, values, nullptr, values, nullptr);
  return Settle_Load(load, ClcBexa_DefineLineLoad(loadcase, xa, xe, load));
}

int Grb_Define_Temperatur(void* loadcase, double xa, double xe, const double* start_values,
                          const double* end_values) {
  if (!Long_Enough(xa, xe)) return 0;
  Grb_Load* load = Line_Record(kGrbLoadTemperature, start_values, nullptr, end_values, nullptr);
  return Settle_Load(load, ClcBexa_DefineLineLoad(loadcase, xa, xe, load));
}

int Grb_Define_Streckenlast(void* loadcase, double xa, double xe, const double* start_values,
                            const double* start_offset, const double* end_values,
                            const double* end_offset) {
  if (!Long_Enough(xa, xe)) return 0;
  Grb_Load* load =
      Line_Record(kGrbLoadPredeformation, start_values, start_offset, end_values, end_offset);
  return Settle_Load(load, ClcBexa_DefineLineLoad(loadcase, xa, xe, load));
}

// ---------------------------------------------------------------- springs

int Grb_Define_Bettung(Bettung_Item* item, double xa, double xe) {
  if (!item) return 0;
  const double L = xe - xa;
  // The end position is a fraction measured back from xe, not from xa: for a section 0 to 40 with
  // positions 0.25 and 0.1, the bedding runs from 10 to 36.
  double a = xa + L * item->start.position;
  double b = xe - L * item->end.position;
  // Written as a negated comparison so that a NaN position is rejected as well.
  if (!(std::fabs(b - a) > 3.0 * Eps())) return 0;
  // An item stored end first spans the same range the other way round.
  if (b < a) std::swap(a, b);
  Grb_Spring* spring = Grb_New_Spring(kGrbSpringDistributed, item);
  return Settle_Spring(spring, ClcBexa_DefineBedding(a, b, spring));
}

int Grb_Define_Punktfeder(Punktfeder_Item* item, double xa, double xe) {
  if (!item) return 0;
  const double x = xa + (xe - xa) * item->group.position;
  // Only the section's end is special; a spring at xa is still an inside spring. In a section 10
  // to 20, position 1.0 gives kind kGrbSpringAtEnd with argument 2, position 0 or 0.5 gives
  // kGrbSpringInside with 1.
  if (std::fabs(x - xe) <= Eps()) {
    Grb_Spring* spring = Grb_New_Spring(kGrbSpringAtEnd, item);
    return Settle_Spring(spring, ClcBexa_DefinePointSpring(x, 2, spring));
  }
  Grb_Spring* spring = Grb_New_Spring(kGrbSpringInside, item);
  return Settle_Spring(spring, ClcBexa_DefinePointSpring(x, 1, spring));
}

int Grb_Define_Kopplungsfeder(Kopplungsfeder_Item* item, double xa, double xe) {
  if (!item) return 0;
  const double m = (xe - xa) * item->group.position;
  const double x = xa + m;
  // At the section's end the item's side is not consulted.
  if (std::fabs(x - xe) <= Eps()) {
    Grb_Spring* spring = Grb_New_Spring(kGrbSpringAtEnd, item);
    return Settle_Spring(spring, ClcBexa_DefineCouplingSpring(x, 2, 1, spring));
  }
  int end = 2;
  // Side 0 counts only away from the section's start. In a section 10 to 20, position 0.5 gives 1
  // for side 0 and 2 for any other side, while position 0 gives 2 whatever the side.
  if (std::fabs(m) > Eps() && item->side == 0) end = 1;
  Grb_Spring* spring = Grb_New_Spring(kGrbSpringInside, item);
  return Settle_Spring(spring, ClcBexa_DefineCouplingSpring(x, 1, end, spring));
}

int Grb_Define_Section_Springs(double xa, double xe, BeamMember* member) {
  if (!member || !member->attachment) return 0;
  // Items that were null, too short or refused are skipped without stopping the loops, so a result
  // below the number of items does not tell which of these happened.
  int taken = 0;
  const int beddings = Get_BeamBond_Bettung_Count(member);
  for (int i = 0; i < beddings; ++i)
    if (Grb_Define_Bettung(Get_BeamBond_Bettung(member, i), xa, xe)) ++taken;
  const int points = Get_BeamBond_Punktfeder_Count(member);
  for (int i = 0; i < points; ++i)
    if (Grb_Define_Punktfeder(Get_BeamBond_Punktfeder(member, i), xa, xe)) ++taken;
  const int couplings = Get_BeamBond_Kopplungsfeder_Count(member);
  for (int i = 0; i < couplings; ++i)
    if (Grb_Define_Kopplungsfeder(Get_BeamBond_Kopplungsfeder(member, i), xa, xe)) ++taken;
  return taken;
}
