/*
 * Gives each load case a host record through the type table's create and read slots, and lets a
 * second table, installed at run time, hang an extension on that record. The record remembers the
 * table in force when it was made, so writing and freeing go through that table even after another
 * is installed. Actions and folders get tables with empty slots.
 */
#include "tarvextr/einwirk.h"

#include <new>

#include "platform/vukstate.h"

namespace {

struct HostState {
  const Einw_Type_Ops* ext_ops = nullptr;
  void Reset() { *this = HostState{}; }
};
HostState g_state;
const int kRegistered = Register_State_Reset([] { g_state.Reset(); });

// The extension of a load case, made by the table installed now.
void* New_Extension(const Einw_Type_Ops* ops, Lastfall* load_case) {
  return ops && ops->create ? ops->create(load_case) : nullptr;
}

// Clearing the pointer makes a second call harmless. The table stays in the record, so a new
// extension can follow.
void Free_Extension(Lastfall_Host_Data* host) {
  const Einw_Type_Ops* ops = host->extension_ops;
  if (host->extension && ops && ops->free) ops->free(host->extension, ops);
  host->extension = nullptr;
}

Lastfall_Host_Data* New_Host_Data(Lastfall* load_case) {
  (void)kRegistered;
  auto* host = new (std::nothrow) Lastfall_Host_Data{load_case, nullptr, -1, 0, 0, g_state.ext_ops};
  return host;
}

// A missing extension is no failure here: the record is returned without one. NULL means only that
// memory ran out.
void* Host_Create(void* record) {
  Lastfall_Host_Data* host = New_Host_Data(static_cast<Lastfall*>(record));
  if (host) host->extension = New_Extension(host->extension_ops, host->load_case);
  return host;
}

void Host_Free(void* data, const Einw_Type_Ops*) {
  auto* host = static_cast<Lastfall_Host_Data*>(data);
  if (!host) return;
  Free_Extension(host);
  delete host;
}

// The record with the extension read; NULL when the extension cannot be read.
void* Host_Read(FILE* file, void* record) {
  Lastfall_Host_Data* host = New_Host_Data(static_cast<Lastfall*>(record));
  if (!host) return nullptr;
  const Einw_Type_Ops* ops = host->extension_ops;
  if (ops && ops->read) {
    host->extension = ops->read(file, record);
    if (!host->extension) {
      // Plain delete is enough, because the failed read left no extension to free.
      delete host;
      return nullptr;
    }
  }
  return host;
}

// Answers 1 when there is nothing to write; otherwise the table's own answer is passed on.
int Host_Write(FILE* file, void* data, const Einw_Type_Ops*) {
  const auto* host = static_cast<const Lastfall_Host_Data*>(data);
  if (!host) return 1;
  const Einw_Type_Ops* ops = host->extension_ops;
  if (!ops || !ops->write || !host->extension) return 1;
  return ops->write(file, host->extension, ops);
}

const Einw_Type_Ops kHostEinwirkung = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const Einw_Type_Ops kHostOrdner = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const Einw_Type_Ops kHostLastfall = {0, Host_Create, Host_Free, Host_Read, Host_Write, nullptr, nullptr};

const Einw_Type_Provider kHostProvider = {
    [](int) { return &kHostEinwirkung; },
    [](int) { return &kHostOrdner; },
    [](int) { return &kHostLastfall; },
    [](int) -> const Einw_Type_Ops* { return nullptr; },
};

}  // namespace

const Einw_Type_Provider* Host_Einw_Type_Provider() { return &kHostProvider; }
const Einw_Type_Ops* Host_Lastfall_Type() { return &kHostLastfall; }

void Set_Lastfall_Ext_Ops(const Einw_Type_Ops* ops) {
  (void)kRegistered;
  g_state.ext_ops = ops;
}
const Einw_Type_Ops* Get_Lastfall_Ext_Ops() { return g_state.ext_ops; }

Lastfall_Host_Data* Get_Lastfall_Host_Data(const Lastfall* load_case) {
  // The address of the table identifies the kind of data. Under any other table the cast below
  // would misread it.
  if (!load_case || load_case->ops != &kHostLastfall) return nullptr;
  return static_cast<Lastfall_Host_Data*>(load_case->data);
}

// Answers 0 once an extension was read and 1 otherwise, the reverse of the table's slots.
int Read_Lastfall_Host_Data(FILE* file, Lastfall* load_case) {
  Lastfall_Host_Data* host = Get_Lastfall_Host_Data(load_case);
  const Einw_Type_Ops* ops = g_state.ext_ops;
  if (!host || !ops || !ops->read) return 1;
  // The old extension must go before the table is exchanged, since it has to be freed by the one
  // that made it. If the read then fails, the load case is left without an extension.
  Free_Extension(host);
  host->extension_ops = ops;
  host->extension = ops->read(file, load_case);
  return host->extension ? 0 : 1;
}

// Also 0 for success, including when there is nothing to write; a non-zero answer from the table's
// write slot becomes 0.
int Write_Lastfall_Host_Data(FILE* file, const Lastfall* load_case) {
  const Lastfall_Host_Data* host = Get_Lastfall_Host_Data(load_case);
  if (!host || !host->extension_ops || !host->extension_ops->write || !host->extension) return 0;
  return host->extension_ops->write(file, host->extension, host->extension_ops) ? 0 : 1;
}
