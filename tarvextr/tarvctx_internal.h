// The one context of the actions and verification library (see tarvctx.h).
// Only this folder's sources use it.
#pragma once

#include "tarvextr/loadcase.h"

struct Nachweise;

namespace tarvextr_internal {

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

  void Reset();
};

Context& Ctx();

}  // namespace tarvextr_internal
