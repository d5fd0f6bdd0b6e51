// Record makers of the actions container without type data, for the
// readers and copies of this folder, which fill the data themselves.
#pragma once

#include "tarvextr/actions/loadcase.h"

namespace tarvextr_internal {

// The provider the creators ask: the one set, else the host's.
const Einw_Type_Provider* Active_Provider();
// The getter's answer; NULL for a NULL getter.
const Einw_Type_Ops* Ask(Einw_Type_Getter getter, int type_id);

// Records with header, links and type operations, without type data; NULL
// when memory runs out.
Einwirkung* Make_Einwirkung(int type, int action_class, int subclass, int number, int id, const char* name,
                            const Einw_Type_Ops* ops);
Lastfallordner* Make_Lastfallordner(int type, int subtype, int number, int id, const char* name,
                                    const Einw_Type_Ops* ops, Einwirkung* action, Lastfallordner* parent);
Lastfall* Make_Lastfall(int category, int number, int id, const char* name, const Einw_Type_Ops* ops,
                        Einwirkung* action, Lastfallordner* folder);
Lastobjekt* Make_Lastobjekt(const Einw_Type_Ops* ops, Lastfall* load_case);

}  // namespace tarvextr_internal
