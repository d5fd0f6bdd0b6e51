// Test helpers of the actions container: a container made under the host's
// types, with an action type whose add-copy copies test loads and a load
// type 1 whose record is one number ("L%g" in the text), and short ways to
// add actions, load cases and loads.
#pragma once

#include <cstdio>
#include <vector>

#include "tarvextr/actions/einwirk.h"
#include "tarvextr/actions/loadcase.h"

namespace einw_testing {

struct Test_Load {
  double value;
};

inline void* Load_Create(void*) { return new Test_Load{0.0}; }
inline void Load_Free(void* data, const Einw_Type_Ops*) { delete static_cast<Test_Load*>(data); }
inline void* Load_Read(FILE* file, void*) {
  double v;
  if (std::fscanf(file, " L%lf", &v) != 1) return nullptr;
  return new Test_Load{v};
}
inline int Load_Write(FILE* file, void* data, const Einw_Type_Ops*) {
  return std::fprintf(file, "L%g\n", static_cast<Test_Load*>(data)->value) > 0;
}
inline const Einw_Type_Ops kLoadType = {1, Load_Create, Load_Free, Load_Read, Load_Write, nullptr, nullptr};

// Action type 0 whose add-copy copies a test load into the target.
inline int Action_Add_Copy(Lastobjekt* load, Lastfall* target) {
  if (!load->data) return 1;
  return Add_New_Lastobjekt(target, 1, new Test_Load{static_cast<Test_Load*>(load->data)->value}) != nullptr;
}
inline const Einw_Type_Ops kActionType = {0, nullptr, nullptr, nullptr, nullptr, Action_Add_Copy, nullptr};

// The host's getters with the action type above and load type 1.
inline const Einw_Type_Provider* Test_Provider() {
  static const Einw_Type_Provider provider{
      [](int) { return &kActionType; },
      Host_Einw_Type_Provider()->ordner,
      Host_Einw_Type_Provider()->lastfall,
      [](int id) { return id == 1 ? &kLoadType : nullptr; },
  };
  return &provider;
}

// A container of its own under the test provider, freed with the object.
struct Container {
  Einwirkungen* c;
  Einw_Provider_Guard guard{Test_Provider()};
  Container() : c(New_Einwirkungen()) {}
  ~Container() { Free_Einwirkungen(c); }
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  Einwirkung* Action(int type, int action_class, int number, const char* name = nullptr) {
    return Add_New_Einwirkung(c, type, action_class, 0, number, number, name, 0, nullptr);
  }
  Lastfall* Case(Einwirkung* action, int category, int number, const char* name = nullptr,
                 Lastfallordner* folder = nullptr) {
    return Add_New_Lastfall(action, category, number, number, name, 0, nullptr, folder);
  }
  Lastobjekt* Load(Lastfall* load_case, double value) {
    return Add_New_Lastobjekt(load_case, 1, new Test_Load{value});
  }
};

// The numbers of the action's load cases in list order.
inline std::vector<int> Numbers(const Einwirkung* action) {
  std::vector<int> out;
  for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i) out.push_back(Get_Lastfall(action, i)->head.number);
  return out;
}

// The values of the load's records in list order.
inline std::vector<double> Values(const Lastfall* load_case) {
  std::vector<double> out;
  for (int i = 0; i < Count_Lastobjekte(load_case); ++i) {
    const Lastobjekt* load = Get_Lastobjekt(load_case, i);
    out.push_back(load->data ? static_cast<const Test_Load*>(load->data)->value : -1.0);
  }
  return out;
}

}  // namespace einw_testing
