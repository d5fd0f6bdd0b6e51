// Record makers of the verification tree without typed data, for the
// readers of this folder, which fill the data themselves.
#pragma once

#include "tarvextr/actions/loadnchw.h"

namespace tarvextr_internal {

// An empty tree: no header values, no parameter type, no data.
Nachweise* Make_Nachweise();
// A verification with exactly the given type word and no data.
Nachweis* Make_Nachweis(int type, int number, int id, const char* name, int type_id, const Nw_Type_Ops* ops);
// A group with its extreme set and no data.
LastkollektivGruppe* Make_LastkollektivGruppe(int type, int number, int id, const char* name, int type_id,
                                              const Nw_Type_Ops* ops);

}  // namespace tarvextr_internal
