// Tests and benchmarks only: a laterally loaded pile as the pile program
// hands it to the beam engine — bending in one plane (w and the rotation
// about y, n = 2), a 0.3 m square concrete section (E = 3.0e7 kN/m²), one
// lateral bedding along the whole pile, w held at the foot, and load case l
// a head force and a head moment that differ from case to case. The pile is
// cut into equal pieces by the subdivision (maximum piece length), so that
// `pieces` pieces give 2 (pieces + 1) equations.
#pragma once

#include <vector>

#include "bexacalc/beambond.h"
#include "bexacalc/beamhand.h"
#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbinit.h"
#include "tarvextr/actions/loadcase.h"

namespace grb_test {

inline int Bedded_Pile_Stiffness(const BeamMember*, MemberStiffness* out) {
  *out = MemberStiffness{0, 0, 3.0e7, 1.25e7, 1e-5, 1.0};
  return 1;
}

// 30 cm square: A = 900 cm², I = 30⁴ / 12 = 67500 cm⁴.
inline int Bedded_Pile_Properties(const BeamMember*, double, const double*, MemberProps* p) {
  *p = MemberProps{};
  p->y_min = p->z_min = -15.0;
  p->y_max = p->z_max = 15.0;
  p->area = 900.0;
  p->i1 = p->i2 = p->iyy = p->izz = 67500.0;
  p->it = 0.1406 * 810000.0;
  return 1;
}

inline constexpr MemberOps kBeddedPileOps = {
    1,       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Bedded_Pile_Stiffness,
    Bedded_Pile_Properties, nullptr, nullptr, nullptr, nullptr};

// w held at the foot: slot 11 of the pile.
inline int Bedded_Pile_Foot(ClcBexa_Interval_Data*, double* values, double*) {
  values[Grb_Component_Index()[2]] = -1.0;
  return 1;
}
// v held at the foot, for a pile bending in plane 2.
inline int Bedded_Pile_Foot_Plane2(ClcBexa_Interval_Data*, double* values, double*) {
  values[Grb_Component_Index()[1]] = -1.0;
  return 1;
}

class Bedded_Pile {
 public:
  static constexpr double kDefaultBedding = 20000.0;  // kN/m²

  // bedding_items > 1: the bedding in that many items of equal length, as
  // the pile program defines it (items of 0.2 m at most). plane 2: the same
  // pile bending in v and the rotation about z (bedding, foot and head loads
  // along y).
  Bedded_Pile(int load_cases, int pieces, double length = 30.0, int bedding_items = 1, int plane = 1)
      : cases_(load_cases), length_(length) {
    Grb_Get_Subdivision_Factors(saved_factors_);
    const double factors[kGrbSubdivisionFactors] = {length / pieces, 1.0, 1.0, 0.5, 1.0};
    Grb_Set_Subdivision_Factors(factors);
    table_ = Grb_Default_Callback_Table();
    table_.support_matrix = plane == 2 ? Bedded_Pile_Foot_Plane2 : Bedded_Pile_Foot;
    Grb_Init(plane == 2 ? kGrbPlane2 : kGrbPlane1, length, &table_);
    Init_BeamMember(&member_, &kBeddedPileOps, nullptr);
    Attach_BeamBond(New_BeamBond(&member_, 1), &member_);
    for (int i = 0; i < bedding_items; ++i) {
      Bond_Point_Group a{}, b{};
      a.value = b.value = kDefaultBedding;
      a.position = static_cast<double>(i) / bedding_items;
      b.position = 1.0 - static_cast<double>(i + 1) / bedding_items;
      Add_BeamBond_Bettung(&member_, plane == 2 ? 2 : 3, &a, &b, nullptr);
    }
    Grb_Define_Section(0.0, length, &member_);
    Grb_Define_Section_Springs(0.0, length, &member_);
    ClcBexa_DefineBoundCond(length, &foot_);
    for (int l = 0; l < load_cases; ++l) {
      double v[11] = {};
      v[plane == 2 ? 1 : 2] = Head_Force(l);
      v[plane == 2 ? 5 : 4] = Head_Moment(l);
      Grb_Define_Einzellast(&cases_[l], 0.0, 1, v, nullptr);
    }
    ok_ = Check_System_and_Loadcases(0) == 1 && Get_ClcBexa_Refused_Definitions() == 0;
  }
  ~Bedded_Pile() {
    ClcBexa_FreeProblem();
    Free_BeamMember(&member_);
    Grb_Set_Subdivision_Factors(saved_factors_);
  }
  Bedded_Pile(const Bedded_Pile&) = delete;
  Bedded_Pile& operator=(const Bedded_Pile&) = delete;

  bool ok() const { return ok_; }
  double length() const { return length_; }
  Lastfall* Case(int l) { return &cases_[l]; }
  // The head loads of load case l (kN, kNm).
  static double Head_Force(int l) { return 100.0 + l; }
  static double Head_Moment(int l) { return 50.0 - 0.3 * l; }
  // Sets the bedding along the whole pile (the solver re-reads it after
  // ClcBexa_UpdateSprings).
  void Set_Bedding(double k) { Set_Bedding(k, k); }
  // Values at the start and the end of the bedding, linear in between.
  void Set_Bedding(double start, double end) {
    Bettung_Item* b = Get_BeamBond_Bettung(&member_, 0);
    b->start.value = start;
    b->end.value = end;
  }
  // The items that start above depth (m) get k, the others keep theirs (the
  // bedding adaptation lowers the bedding near the head).
  void Set_Bedding_Above(double depth, double k) {
    for (int i = 0; i < Get_BeamBond_Bettung_Count(&member_); ++i) {
      Bettung_Item* b = Get_BeamBond_Bettung(&member_, i);
      if (b->start.position * length_ < depth) b->start.value = b->end.value = k;
    }
  }
  // Item i (of bedding_items, from the head) gets k at both ends.
  void Set_Bedding_Item(int i, double k) {
    Bettung_Item* b = Get_BeamBond_Bettung(&member_, i);
    b->start.value = b->end.value = k;
  }
  // Moves the bedding's points along the pile axis by x (cm) at both ends.
  void Set_Bedding_Offset(double x) {
    Bettung_Item* b = Get_BeamBond_Bettung(&member_, 0);
    b->start.x = b->end.x = x;
  }

 private:
  std::vector<Lastfall> cases_;
  double length_;
  double saved_factors_[kGrbSubdivisionFactors] = {};
  Grb_Callback_Table table_{};
  BeamMember member_{};
  char foot_ = 0;
  bool ok_ = false;
};

}  // namespace grb_test
