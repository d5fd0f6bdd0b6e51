#include "nachweise/nwmanage.h"

#include "platform/vukstate.h"

namespace {

struct Manage_State {
  Gruppe_Lastkollektive_Writer writer = nullptr;
  int bruecken_situation = -1;
  void Reset() { *this = Manage_State{}; }
};
Manage_State g_nwmanage_state;
const int kNwmanageRegistered = Register_State_Reset([] { g_nwmanage_state.Reset(); });

void Put(double* out) {
  if (out) *out = 0.0;
}

}  // namespace

int Get_Nw_Standard_Beiwerte(int code, int set_id, const void* parameter_set, double* leading,
                             double* accompanying, double* unfavourable, double* favourable) {
  return Get_Bruecken_Beiwerte(code, set_id, static_cast<const int*>(parameter_set), leading, accompanying,
                               unfavourable, favourable);
}

int Get_Bruecken_Beiwerte(int, int, const int*, double* leading, double* accompanying, double* unfavourable,
                          double* favourable) {
  Put(leading);
  Put(accompanying);
  Put(unfavourable);
  Put(favourable);
  return 0;
}

int Write_Gruppe_Lastkollektive_File(int verification_index, int group_index, FILE* file) {
  (void)kNwmanageRegistered;
  if (!file || verification_index < 0 || group_index < 0 || !g_nwmanage_state.writer) return 0;
  return g_nwmanage_state.writer(verification_index, group_index, file);
}

void Set_Bruecken_Situation(int situation) { g_nwmanage_state.bruecken_situation = situation; }

void Set_Gruppe_Lastkollektive_Writer(Gruppe_Lastkollektive_Writer writer) { g_nwmanage_state.writer = writer; }
