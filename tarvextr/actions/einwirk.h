// The host's types of the actions container before the program installs its
// own (the beam system's editor records and load types, bexalib/load.h):
// actions, folders and load cases of type id 0 without operations (no type
// data), no load types (every load object stays empty).
//
// Provider:   Host_Einw_Type_Provider, Host_Lastfall_Type
#pragma once

#include "tarvextr/actions/loadcase.h"

// The four getters the actions container starts with.
const Einw_Type_Provider* Host_Einw_Type_Provider();
// The host's load-case table (type id 0).
const Einw_Type_Ops* Host_Lastfall_Type();
