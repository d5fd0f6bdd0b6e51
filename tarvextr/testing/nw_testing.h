// Test helpers of the verification tree: a provider with a verification
// type whose data is NachweisDaten of the verification's kind and a group
// type that yields a set number of collectives (as generated load
// collectives numbered 1..n), and a load collective that frees itself.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"

namespace nw_testing {

// --- Verification type: NachweisDaten of the kind, "K%d" in the text.
inline void* Data_Create(void* owner) {
  return New_NachweisDaten(static_cast<Nachweis*>(owner)->type_id, 0, 0, nullptr);
}
inline void Data_Free(void* data, const Nw_Type_Ops*) { Free_NachweisDaten(static_cast<NachweisDaten*>(data)); }
inline void* Data_Read(FILE* file, void*, Einwirkungen*) {
  int kind;
  return std::fscanf(file, " K%d", &kind) == 1 ? New_NachweisDaten(kind, 0, 0, nullptr) : nullptr;
}
inline int Data_Write(FILE* file, void*, void* data, const Nw_Type_Ops*) {
  return std::fprintf(file, "K%d\n", static_cast<NachweisDaten*>(data)->kind) > 0;
}
inline const Nw_Type_Ops kDataType = {0, Data_Create, Data_Free, Data_Read, Data_Write,
                                      nullptr, nullptr, nullptr, nullptr};

// --- Group type 7: yields `count` collectives numbered 1..count.
struct Group_Data {
  std::vector<Lastkollektiv*> collectives;
  std::vector<void*> dropped;  // targets whose references were removed
};
inline void* Group_Create(void*) { return new Group_Data; }
inline void Group_Free(void* data, const Nw_Type_Ops*) {
  auto* g = static_cast<Group_Data*>(data);
  for (Lastkollektiv* c : g->collectives) Free_Lastkollektiv(c);
  delete g;
}
inline void* Group_Read(FILE* file, void* owner, Einwirkungen*) {
  int n;
  if (std::fscanf(file, " G%d", &n) != 1) return nullptr;
  auto* g = new Group_Data;
  for (int i = 1; i <= n; ++i) {
    Lastkollektiv* c = Create_Lastkollektiv(2, i, i, nullptr);
    c->group = static_cast<LastkollektivGruppe*>(owner);
    g->collectives.push_back(c);
  }
  return g;
}
inline int Group_Write(FILE* file, void*, void* data, const Nw_Type_Ops*) {
  return std::fprintf(file, "G%d\n", static_cast<int>(static_cast<Group_Data*>(data)->collectives.size())) > 0;
}
inline void Group_Remove(LastkollektivGruppe* group, void* target, const Nw_Type_Ops*) {
  static_cast<Group_Data*>(group->data)->dropped.push_back(target);
}
inline int Group_Count(LastkollektivGruppe* group, const Nw_Type_Ops*) {
  return static_cast<int>(static_cast<Group_Data*>(group->data)->collectives.size());
}
inline Lastkollektiv* Group_Get(LastkollektivGruppe* group, int i, const Nw_Type_Ops*) {
  auto* g = static_cast<Group_Data*>(group->data);
  return i < static_cast<int>(g->collectives.size()) ? g->collectives[static_cast<size_t>(i)] : nullptr;
}
inline int Group_Flags(LastkollektivGruppe*, const Nw_Type_Ops*) { return 0x10000001; }
inline const Nw_Type_Ops kGroupType = {7, Group_Create, Group_Free, Group_Read, Group_Write,
                                       Group_Remove, Group_Count, Group_Get, Group_Flags};

// Getter 0 stays the default; verification types: the data type for every
// id; group types: type 7 only.
inline const Nw_Type_Provider* Test_Provider() {
  static const Nw_Type_Provider provider{nullptr, [](int) { return &kDataType; },
                                         [](int id) { return id == 7 ? &kGroupType : nullptr; }};
  return &provider;
}

// Adds a group of type 7 yielding n collectives.
inline LastkollektivGruppe* Add_Group(Nachweis* v, int number, int n) {
  LastkollektivGruppe* g = Create_LastkollektivGruppe_In(v, 0, number, number, nullptr, 7, nullptr);
  auto* data = static_cast<Group_Data*>(g->data);
  for (int i = 1; i <= n; ++i) {
    Lastkollektiv* c = Create_Lastkollektiv(2, i, i, nullptr);
    c->group = g;
    c->verification = v;
    data->collectives.push_back(c);
  }
  return g;
}

// A load collective of the given entries, freed with the object.
struct Collective {
  Lastkollektiv* lk;
  explicit Collective(std::initializer_list<Lastkollektiv_Entry> entries = {}, int number = 0)
      : lk(Create_Lastkollektiv(kLastkollektiv_Lastfall, number, number, nullptr)) {
    Set(entries);
  }
  ~Collective() { Free_Lastkollektiv(lk); }
  Collective(const Collective&) = delete;
  Collective& operator=(const Collective&) = delete;
  // Replaces the entries.
  template <typename Entries>
  void Set(const Entries& entries) {
    for (int i = Count_Lastkollektiv_Entries(lk) - 1; i >= 0; --i)
      Remove_Lastkollektiv_Entry(lk, Get_Lastkollektiv_Entry(lk, i));
    for (const Lastkollektiv_Entry& e : entries) Add_Lastkollektiv_Entry(lk, e.kind, e.target, e.f1, e.f2);
  }
  void Set(std::initializer_list<Lastkollektiv_Entry> entries) { Set<std::initializer_list<Lastkollektiv_Entry>>(entries); }
};

}  // namespace nw_testing
