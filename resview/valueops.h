// The seven operations through which the output selection and the result
// tables handle a properties record without knowing its type.
//
//   ValueTypeOps
#pragma once

#include <cstdio>

struct ValueTypeOps {
  void* (*defaultValue)();
  void* (*release)(void* record);
  void* (*read)(FILE* file, void* record);
  int (*write)(FILE* file, const void* record);
  void* (*assign)(void* target, const void* source);
  void (*reset)(void* record);
  // Null for a type without a sheet.
  void* (*edit)(void* record);
};
