/*
 * Counts a group's load collectives, but answers 0 for null or type 100 without calling
 * Count_Gruppe_Lastkollektive.
 */
#include "tarvextr/lkgruppe.h"

#include "tarvextr/loadnchw.h"

int Count_Gruppe_Lastkollektive_Present(LastkollektivGruppe* group) {
  if (!group || group->type_id == 100) return 0;
  return Count_Gruppe_Lastkollektive(group);
}
