#include "tarvextr/einwirk.h"

#include <cstring>

#include "itools/ombu.h"
#include "platform/vukstate.h"

namespace {

struct EinwirkState {
  const Einw_Type_Ops* ext_ops = nullptr;
  Lastfall_Beiwerte_Hook_Fn hook = nullptr;
  Einwirkungen* current = nullptr;
  void Reset() {
    Free_Einwirkungen(current);
    *this = EinwirkState{};
  }
};
EinwirkState g_state;
const int kRegistered = Register_State_Reset([] { g_state.Reset(); });

void Copy_Name(char* dst, const char* src) {
  std::strncpy(dst, src ? src : "", kEinwirkungNameLen);
  dst[kEinwirkungNameLen] = '\0';
}

// Appends item to a growing array of pointers.
template <typename T>
void Append(T*** items, int* count, int* capacity, T* item) {
  if (*count >= *capacity) {
    const int grown = *capacity + 10;
    *items = static_cast<T**>(Tool_Realloc(*items, static_cast<long>(sizeof(T*)) * grown, 0));
    *capacity = grown;
  }
  (*items)[(*count)++] = item;
}

void Free_Extension(Lastfall_Record* lf) {
  const Einw_Type_Ops* ops = g_state.ext_ops;
  if (lf->host.extension && ops && ops->free) ops->free(lf->host.extension, ops);
  lf->host.extension = nullptr;
}

}  // namespace

void Set_Lastfall_Ext_Ops(const Einw_Type_Ops* ops) {
  (void)kRegistered;
  g_state.ext_ops = ops;
}
const Einw_Type_Ops* Get_Lastfall_Ext_Ops() { return g_state.ext_ops; }
void Set_Lastfall_Beiwerte_Hook(Lastfall_Beiwerte_Hook_Fn hook) { g_state.hook = hook; }
Lastfall_Beiwerte_Hook_Fn Get_Lastfall_Beiwerte_Hook() { return g_state.hook; }

Einwirkungen* Current_Einwirkungen() {
  if (!g_state.current) g_state.current = New_Einwirkungen();
  return g_state.current;
}

Einwirkungen* New_Einwirkungen() { return new Einwirkungen{}; }

void Free_Einwirkungen(Einwirkungen* container) {
  if (!container) return;
  for (int i = 0; i < container->count; ++i) Free_Einwirkung(container->actions[i]);
  Tool_Free(&container->actions);
  delete container;
}

Einwirkung* Create_Einwirkung(int type_word, int kind, int category, int number, int id, const char* name) {
  Einwirkung* action = new Einwirkung{};
  action->type_word = type_word;
  action->kind = kind;
  action->category = category;
  action->number = number;
  action->id = id;
  Copy_Name(action->name, name);
  return action;
}

int Add_Einwirkung(Einwirkungen* container, Einwirkung* action) {
  if (!container || !action) return 0;
  Append(&container->actions, &container->count, &container->capacity, action);
  action->container = container;
  return 1;
}

void Free_Einwirkung(Einwirkung* action) {
  if (!action) return;
  for (int i = 0; i < action->count; ++i) Free_Lastfall(action->cases[i]);
  Tool_Free(&action->cases);
  delete action;
}

Lastfall_Record* Create_Lastfall(int category, int number, int id, const char* name, Einwirkung* action) {
  Lastfall_Record* lf = new Lastfall_Record{};
  lf->einwirkung = action;
  lf->category = category;
  lf->number = number;
  lf->id = id;
  Copy_Name(lf->name, name);
  lf->host.load_case = lf;
  const Einw_Type_Ops* ops = g_state.ext_ops;
  if (ops && ops->create) lf->host.extension = ops->create(lf);
  return lf;
}

int Add_Lastfall(Einwirkung* action, Lastfall_Record* load_case) {
  if (!action || !load_case) return 0;
  Append(&action->cases, &action->count, &action->capacity, load_case);
  load_case->einwirkung = action;
  return 1;
}

void Free_Lastfall(Lastfall_Record* load_case) {
  if (!load_case) return;
  Free_Extension(load_case);
  delete load_case;
}

int For_Each_Lastfall(Einwirkungen* container, Lastfall_Callback callback, void* user) {
  if (!container || !callback) return 0;
  int result = 0;
  int position = 0;
  for (int a = 0; a < container->count; ++a) {
    Einwirkung* action = container->actions[a];
    for (int i = 0; i < action->count;) {
      result = callback(action->cases[i], position++, user);
      if (result == 0) return 0;
      if (result == -1) {
        Free_Lastfall(action->cases[i]);
        std::memmove(&action->cases[i], &action->cases[i + 1], sizeof(Lastfall_Record*) * (action->count - i - 1));
        --action->count;
        continue;
      }
      ++i;
    }
  }
  return result;
}

int Count_Lastfaelle(const Einwirkungen* container) {
  if (!container) return 0;
  int n = 0;
  for (int a = 0; a < container->count; ++a) n += container->actions[a]->count;
  return n;
}

Lastfall_Record* Get_Lastfall_By_Index(const Einwirkungen* container, int index) {
  if (!container || index < 0) return nullptr;
  for (int a = 0; a < container->count; ++a) {
    const Einwirkung* action = container->actions[a];
    if (index < action->count) return action->cases[index];
    index -= action->count;
  }
  return nullptr;
}

Lastfall_Record* As_Lastfall_Record(Lastfall* load_case) { return static_cast<Lastfall_Record*>(load_case); }
const Lastfall_Record* As_Lastfall_Record(const Lastfall* load_case) {
  return static_cast<const Lastfall_Record*>(load_case);
}

Lastfall_Host_Data* Get_Lastfall_Host_Data(const Lastfall* load_case) {
  if (!load_case) return nullptr;
  return &const_cast<Lastfall_Record*>(As_Lastfall_Record(load_case))->host;
}

int Read_Lastfall_Host_Data(FILE* file, Lastfall* load_case) {
  Lastfall_Record* lf = As_Lastfall_Record(load_case);
  if (!lf) return 1;
  const Einw_Type_Ops* ops = g_state.ext_ops;
  if (!ops || !ops->read) return 0;
  Free_Extension(lf);
  lf->host.extension = ops->read(file, load_case);
  return lf->host.extension ? 0 : 1;
}

int Write_Lastfall_Host_Data(FILE* file, const Lastfall* load_case) {
  const Lastfall_Record* lf = As_Lastfall_Record(load_case);
  const Einw_Type_Ops* ops = g_state.ext_ops;
  if (!lf || !ops || !ops->write || !lf->host.extension) return 0;
  return ops->write(file, lf->host.extension, ops) ? 0 : 1;
}

int Get_Lastfall_Beiwerte_Hooked(const Lastfall_Beiwert_Anfrage* request, double* f1, double* f2, double* f3,
                                 double* f4) {
  double v[4] = {0, 0, 0, 0};
  int result = g_state.hook ? g_state.hook(request, &v[0], &v[1], &v[2], &v[3])
                            : Get_Lastfall_Beiwerte(request, &v[0], &v[1], &v[2], &v[3]);
  if (v[0] == 0.0 && v[1] == 0.0) {
    v[2] = v[3] = 0.0;
    result = 0;
  } else if (v[2] == 0.0 && v[3] == 0.0) {
    v[0] = v[1] = 0.0;
    result = 0;
  }
  if (f1) *f1 = v[0];
  if (f2) *f2 = v[1];
  if (f3) *f3 = v[2];
  if (f4) *f4 = v[3];
  return result;
}
