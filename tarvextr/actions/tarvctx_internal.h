// The one context of the actions and verification library (see tarvctx.h).
// Only this folder's sources use it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/lfbeiw.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

namespace tarvextr_internal {

// A block of a file (its key; second part -1: outside any block) with an
// output-list table open in it.
struct Keyed_Table {
  FILE* file = nullptr;
  int first = 0;
  int second = -1;
  int third = 0;
};

// A file of keyed blocks (NWEP.TMP, NWDP.TMP): the open file, the file
// holding the open block and its key (second part -1: no block open), and
// the blocks of any file of the kind with a table open.
struct Nwep_State {
  FILE* file = nullptr;
  FILE* block_file = nullptr;
  int first = 0;
  int second = -1;
  int third = 0;
  std::vector<Keyed_Table> tables;
};

// Working lists of the utility operations on the actions container.
struct Util_State {
  bool recording = false;
  std::vector<int> recorded_ids;
  std::vector<int> recorded_numbers;
  int restored = 0;
  std::vector<int> collected;
};

// The run state of the verification calculation: the error list
// TARVNWER.TMP (state -1 disabled, 0 enabled and not yet created, 1 open, 2
// failed), the origin switch and the verification being stored.
struct Run_State {
  int error_state = -1;
  FILE* error_file = nullptr;
  bool error_written = false;
  const char* error_name = nullptr;  // NULL: "TARVNWER.TMP"
  int origins = 0;
  Nachweis* current_nachweis = nullptr;
  App_Hooks hooks{};
  // The entry's switches and lists of both sides (result list, export).
  int nw_switches = 0;
  int ex_switches = 0;
  int ex_set = 0;
  int gruppe_values = 0;
  const char* nw_list_file = nullptr;  // NULL: "NWLB.OLI"
  bool append_lists = false;
  bool nw_built = false;
  bool ex_built = false;
  bool progress_open = false;
  std::string progress_title;
};

struct Context {
  Einwirkungen* current = nullptr;
  Einwirkungen* saved = nullptr;
  Nachweise* current_tree = nullptr;
  Nachweise* saved_tree = nullptr;

  // Actions container: active and write providers (NULL: the host's / none),
  // the settable default getters, the folder classification hook.
  const Einw_Type_Provider* provider = nullptr;
  const Einw_Type_Provider* write_provider = nullptr;
  Einw_Type_Provider defaults{};
  bool defaults_set = false;  // false: the host's four
  Ordner_Category_Hook ordner_hook = nullptr;

  // Verification tree: the provider in use (NULL: the default), the write
  // provider, the settable triple, the entries the last read dropped.
  const Nw_Type_Provider* nw_provider = nullptr;
  const Nw_Type_Provider* nw_write_provider = nullptr;
  Nw_Type_Provider nw_defaults{};
  bool nw_defaults_set = false;
  int nw_dropped = 0;

  Nwep_State nwep;
  Util_State util;
  bool nwin_swapped = false;  // the program's container and tree are the saved pair
  Nwep_State nwdp;

  // _BOP.EIN: its text as last read, and the eight factors from it.
  struct Bop_State {
    bool looked = false;
    bool found = false;
    std::string text;
    double factors[8] = {};
  } bop;
  Run_State run;

  // The factor hook and the host's request settings (altitude flag,
  // variant value).
  Lastfall_Beiwerte_Hook_Fn beiwerte_hook = nullptr;
  int beiwert_altitude = 0;
  int beiwert_variant = 0;

  // Label words (NULL: "Lastfall", "Imperfektion").
  const char* label_lastfall = nullptr;
  const char* label_imperfektion = nullptr;

  // Application hooks of the editors' buttons.
  void* (*detail_editor)() = nullptr;
  int (*nad_available)() = nullptr;

  void Reset();
};

Context& Ctx();

// Type data through a table of type operations (of the actions or of the
// verification tree): released by its free slot, or made by its create
// slot when none is given. An empty slot does nothing.
template <typename Ops>
void Free_Data(const Ops* ops, void* data) {
  if (data && ops && ops->free) ops->free(data, ops);
}
template <typename Ops>
void* Data_Or_Create(const Ops* ops, void* data, void* record) {
  if (data) return data;
  return ops && ops->create ? ops->create(record) : nullptr;
}

}  // namespace tarvextr_internal
