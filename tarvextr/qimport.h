// Imported cross-sections: the least of the imported-section list that the
// pile's section names use. An entry carries its number in the list, its
// name and a reference count.
//
//   QImport_Entry   one imported section
//   QImport_Name    its name, null for none
#pragma once

struct QImport_Entry {
  int number = 0;
  char name[41] = {};
  int refcount = 0;
};

// The entry's name; null for a null entry or an empty name.
inline const char* QImport_Name(const QImport_Entry* entry) {
  return entry && entry->name[0] ? entry->name : nullptr;
}
