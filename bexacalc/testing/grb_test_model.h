// Tests only: a small beam model on the element library — members with a
// constant rectangular section (test_member_ops.h; E = 3.0e7, G = 1.25e7,
// alpha T = 1e-5), supports given per component through a slot 11 of the
// tests, and readers of the solver's results by axis position.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/testing/test_member_ops.h"

namespace grb_test {

// A support: one value per component 0..10 (< 0 rigid, 0 free, > 0 spring).
struct Support {
  double values[11] = {};
};

// Slot 11 of the tests: the support's values at the engine positions.
inline int Support_Slot(ClcBexa_Interval_Data* data, double* values, double*) {
  const auto* s = static_cast<const Support*>(data->support);
  const int n = Grb_Dimension();
  const int* index = Grb_Component_Index();
  for (int c = 0; c < 11; ++c)
    if (index[c] >= 0 && index[c] < n) values[index[c]] = s->values[c];
  return 1;
}

// The default table with the tests' support slot.
inline Grb_Callback_Table Table() {
  Grb_Callback_Table t = Grb_Default_Callback_Table();
  t.support_matrix = Support_Slot;
  return t;
}

// Owns members and supports and frees the solver problem before them.
class Model {
 public:
  // Sets the engine up for flags over the length.
  Model(int flags, double length) {
    table_ = Table();
    Grb_Init(flags, length, &table_);
  }
  ~Model() {
    ClcBexa_FreeProblem();
    for (auto& m : members_) Free_BeamMember(m.get());
  }
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // A member with a width (y) and height (z) in cm and an attachment.
  BeamMember* Member(double width = 30.0, double height = 30.0, const MemberOps* ops = nullptr) {
    members_.push_back(std::make_unique<BeamMember>());
    BeamMember* m = members_.back().get();
    Init_BeamMember(m, ops ? ops : &test_member_ops::kTable, nullptr);
    m->data->width = width;
    m->data->height = height;
    Update_BeamMember_Eccentricities(m);
    Attach_BeamBond(New_BeamBond(m, 1), m);
    return m;
  }
  // A support at x, values by component.
  void Support_At(double x, std::initializer_list<std::pair<int, double>> values) {
    supports_.push_back(std::make_unique<Support>());
    for (auto [c, v] : values) supports_.back()->values[c] = v;
    ClcBexa_DefineBoundCond(x, supports_.back().get());
  }

 private:
  Grb_Callback_Table table_{};
  std::vector<std::unique_ptr<BeamMember>> members_;
  std::vector<std::unique_ptr<Support>> supports_;
};

// A member model whose section values and stiffness the test sets: every
// member of this table has `props` (centimetres) and `stiffness`; `answer`
// is what the properties slot returns. Calls of the properties slot are
// counted.
struct Custom_Section {
  MemberProps props{};
  MemberStiffness stiffness{1, 0, 3.0e7, 1.25e7, 1e-5, 1.0};
  int answer = 1;
  int property_calls = 0;
};
inline Custom_Section g_custom;

inline int Custom_Stiffness(const BeamMember*, MemberStiffness* out) {
  *out = g_custom.stiffness;
  return 1;
}
inline int Custom_Properties(const BeamMember*, double, const double*, MemberProps* out) {
  ++g_custom.property_calls;
  *out = g_custom.props;
  return g_custom.answer;
}
// The test table with the custom stiffness and properties slots.
inline MemberOps Custom_Ops() {
  MemberOps ops = test_member_ops::kTable;
  ops.stiffness = Custom_Stiffness;
  ops.properties = Custom_Properties;
  return ops;
}

// Index of the axis point at x (first one within 1e-9), -1 when none.
inline int Point_At(double x) {
  double* xs = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&xs, &values, &count, &rhs, &per);
  for (int k = 0; k < count; ++k)
    if (std::fabs(xs[k] - x) < 1e-9) return k;
  return -1;
}

// Axis result of right-hand side rhs_index at point k: displacement (force
// = false) or force of component c; NaN when not available.
inline double Axis_Value(int rhs_index, int k, int c, bool force) {
  double* xs = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_Results(&xs, &values, &count, &rhs, &per);
  const int offset = Get_ClcBexa_Result_Offset(c, force ? 1 : 0);
  if (!values || k < 0 || k >= count || rhs_index >= rhs || offset < 0) return NAN;
  return values[static_cast<long>(rhs_index) * count * per + static_cast<long>(k) * per + offset];
}

inline double Axis_At(int rhs_index, double x, int c, bool force) {
  return Axis_Value(rhs_index, Point_At(x), c, force);
}

// Support result at the support point at x: displacement or force of c.
inline double Support_At(int rhs_index, double x, int c, bool force) {
  double* xs = nullptr;
  double* values = nullptr;
  int count = 0, rhs = 0, per = 0;
  Get_ClcBexa_BoundCond_Results(&xs, &values, &count, &rhs, &per);
  const int offset = Get_ClcBexa_Result_Offset(c, force ? 1 : 0);
  for (int k = 0; k < count; ++k)
    if (std::fabs(xs[k] - x) < 1e-9 && values && offset >= 0 && rhs_index < rhs)
      return values[static_cast<long>(rhs_index) * count * per + static_cast<long>(k) * per + offset];
  return NAN;
}

// The values of the eleven components with one set.
inline std::vector<double> Components(int c, double v) {
  std::vector<double> out(11, 0.0);
  out[c] = v;
  return out;
}

}  // namespace grb_test
