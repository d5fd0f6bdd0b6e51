/*
 * Provides the actions container's starting types: the id is ignored, so each getter gives one
 * fixed answer.
 */
#include "tarvextr/actions/einwirk.h"

namespace {

// Static tables, so the pointers handed out stay valid and can be compared to recognise the host
// types.
const Einw_Type_Ops kHostEinwirkung = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const Einw_Type_Ops kHostOrdner = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const Einw_Type_Ops kHostLastfall = {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const Einw_Type_Provider kHostProvider = {
    [](int) { return &kHostEinwirkung; },
    [](int) { return &kHostOrdner; },
    [](int) { return &kHostLastfall; },
    [](int) -> const Einw_Type_Ops* { return nullptr; },
};

}  // namespace

const Einw_Type_Provider* Host_Einw_Type_Provider() { return &kHostProvider; }
const Einw_Type_Ops* Host_Lastfall_Type() { return &kHostLastfall; }
