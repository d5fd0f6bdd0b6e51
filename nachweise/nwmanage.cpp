/*
 * Hands two requests of the verification library on to the code that answers them: bridge factor
 * sets, and the load collectives of a rule group, which an installed writer can take over.
 */
#include "nachweise/nwmanage.h"

#include "nachweise/nwblock.h"
#include "nachweise/nwbruecke.h"
#include "platform/vukstate.h"

namespace {

struct Manage_State {
  Gruppe_Lastkollektive_Writer writer = nullptr;
  // Assigning a fresh value also drops the installed writer, so none outlives a state reset.
  void Reset() { *this = Manage_State{}; }
};
Manage_State g_nwmanage_state;
const int kNwmanageRegistered = Register_State_Reset([] { g_nwmanage_state.Reset(); });

}  // namespace

int Get_Nw_Standard_Beiwerte(int code, int set_id, const void*, double* leading, double* accompanying,
                             double* unfavourable, double* favourable) {
  return Get_Bruecken_Beiwerte(code, set_id, nullptr, leading, accompanying, unfavourable, favourable);
}

int Write_Gruppe_Lastkollektive_File(int verification_index, int group_index, FILE* file) {
  (void)kNwmanageRegistered;
  // Tested before the choice below, so an installed writer never gets a NULL file or a negative
  // index.
  if (!file || verification_index < 0 || group_index < 0) return 0;
  if (g_nwmanage_state.writer) return g_nwmanage_state.writer(verification_index, group_index, file);
  return Write_Gen_Lkoms_By_Index(verification_index, group_index, file);
}

void Set_Gruppe_Lastkollektive_Writer(Gruppe_Lastkollektive_Writer writer) { g_nwmanage_state.writer = writer; }
Gruppe_Lastkollektive_Writer Get_Gruppe_Lastkollektive_Writer() { return g_nwmanage_state.writer; }
