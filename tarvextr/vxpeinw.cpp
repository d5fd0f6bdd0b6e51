/*
 * Puts the actions and then the tree into one already open file through shared text writers,
 * stopping at the first failure, so a failed container leaves the tree unwritten.
 */
#include "tarvextr/vxpeinw.h"

#include "tarvextr/loadcase.h"
#include "tarvextr/loadcase_text.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/loadnchw_text.h"

int Write_VUKExport_Actions_Verifications(FILE* file, const Einwirkungen* actions, const Nachweise* tree) {
  if (!file) return 0;
  // No getter answers: every record is written without type data.
  static const Einw_Type_Provider kNoTypes{};
  if (actions && !Write_Einwirkungen_Remapped(file, actions, &kNoTypes)) return 0;
  if (tree && !Write_Nachweise_With_Provider(file, tree, Nw_Export_Type_Provider())) return 0;
  return 1;
}
