/*
 * Shows a table by way of the component file "TAB.TMP": the text is read back into an OLITable,
 * which lives just as long as its sheet is open. Both entry points share Show_And_Close and then
 * remove the file, which is closed by then.
 */
#include "viewer/tableshow.h"

#include "itools/compfile.h"
#include "platform/oliview.h"
#include "viewer/viewwin.h"

namespace {

// Shows the table of the file (1), or nothing (0); the file is closed.
int Show_And_Close(const char* title, int sheetFlags, FILE* file, const OLITableHooks* hooks,
                   OLITable** published) {
  if (!file) return 0;
  // Also needed between writing and reading on a "w+" stream.
  std::rewind(file);
  OLITable* table = readOLITableFromFILE(file);
  std::fclose(file);
  if (!table) return 0;
  OLITable* before = published ? *published : nullptr;
  if (published) *published = table;
  OLITablePropSheetEx(title ? title : "", sheetFlags, table, tableWindowLayout(), hooks);
  // Put back before the table is deleted, so the caller's pointer does not dangle and nested calls
  // get the outer table again.
  if (published) *published = before;
  deleteOLITable(table);
  return 1;
}

}  // namespace

int showTableFile(const char* title, int sheetFlags, FILE* file, const OLITableHooks* hooks,
                  OLITable** published) {
  const int shown = Show_And_Close(title, sheetFlags, file, hooks, published);
  Remove_Component_File("TAB.TMP");
  return shown;
}

int showTableThroughFile(const char* title, int sheetFlags, const OLITableHooks* hooks, OLITable** published,
                         const std::function<void(FILE*)>& write) {
  char name[261];
  if (!Build_Component_File_Name(name, "TAB.TMP", sizeof name)) return 0;
  FILE* file = Open_Component_File("TAB.TMP", "w+");
  if (!file) return 0;
  write(file);
  Show_And_Close(title, sheetFlags, file, hooks, published);
  return Remove_Component_File("TAB.TMP");
}
