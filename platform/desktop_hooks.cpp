/*
 * Holds the one hook table, created unset at first use.
 */
#include "platform/desktop_hooks.h"

Vuk_Desktop_Hooks& Desktop_Hooks() {
  static Vuk_Desktop_Hooks hooks;
  return hooks;
}
