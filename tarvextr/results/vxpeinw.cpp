/*
 * Writes and reads the actions and the verification tree of an export file, one after the other on
 * the same stream. The tree links into the action container, which sets the order: the container
 * is read first and freed last.
 */
#include "tarvextr/results/vxpeinw.h"

#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_text.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/loadnchw_text.h"
#include "tarvextr/actions/tarvctx.h"

int Write_VUKExport_Actions_Verifications(FILE* file, const Einwirkungen* actions, const Nachweise* tree) {
  if (!file) return 0;
  // No getter answers: every record is written without type data.
  if (actions && !Write_Einwirkungen_Remapped(file, actions, VUKExport_Einw_Type_Provider())) return 0;
  if (tree && !Write_Nachweise_With_Provider(file, tree, Nw_Export_Type_Provider())) return 0;
  return 1;
}

const Einw_Type_Provider* VUKExport_Einw_Type_Provider() {
  // Static, so the pointer handed out stays valid; value-initialised, so every getter is NULL.
  static const Einw_Type_Provider kNoTypes{};
  return &kNoTypes;
}

int Read_VUKExport_Actions_Verifications(FILE* file, Einwirkungen** actions, Nachweise** tree) {
  if (actions) *actions = nullptr;
  if (tree) *tree = nullptr;
  // The outputs are cleared before this test, so a caller finds NULL after any failure.
  if (!file || !tree) return 0;
  if (!actions) {
    *tree = Read_Nachweise_With_Provider(file, Current_Einwirkungen(), Nw_Export_Type_Provider());
    return *tree ? 1 : 0;
  }
  Einwirkungen* read = Read_Einwirkungen_With_Provider(file, VUKExport_Einw_Type_Provider());
  if (!read) {
    Free_Nachweise(Read_Nachweise_With_Provider(file, Current_Einwirkungen(), Nw_Export_Type_Provider()));
    return 0;
  }
  // Linked to the container just read, not to the current one. The outputs are set only once both
  // parts exist.
  Nachweise* verifications = Read_Nachweise_With_Provider(file, read, Nw_Export_Type_Provider());
  if (!verifications) {
    Free_Einwirkungen(read);
    return 0;
  }
  *actions = read;
  *tree = verifications;
  return 1;
}

void* Free_VUKExport_Actions_Verifications(Einwirkungen* actions, Nachweise* tree) {
  // The tree links into the container: it goes first.
  if (tree) Free_Nachweise(tree);
  if (actions) Free_Einwirkungen(actions);
  return nullptr;
}
