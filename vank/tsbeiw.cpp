#include "vank/tsbeiw.h"

#include "itools/typdata.h"

namespace {

constexpr double kDinDefaults[kTeilsicherheitsbeiwerte] = {0, 1.75, 1.5, 1.3, 1.5, 1.5, 1.15, 1.0, 1.15, 1.15};
constexpr double kEcDefaults[kTeilsicherheitsbeiwerte] = {0, 1.75, 1.5, 1.2, 1.5, 1.5, 1.15, 1.0, 1.15, 1.15};
constexpr int kEurocodeNorm = 4;

}  // namespace

Teilsicherheitsbeiwerte* Init_Teilsicherheitsbeiwerte(int norm, Teilsicherheitsbeiwerte* record) {
  if (!record) return record;
  const double* defaults = norm == kEurocodeNorm ? kEcDefaults : kDinDefaults;
  for (int i = 0; i < kTeilsicherheitsbeiwerte; ++i) record->values[i] = defaults[i];
  return record;
}

void Copy_Teilsicherheitsbeiwerte(Teilsicherheitsbeiwerte* dst, const Teilsicherheitsbeiwerte* src) {
  if (dst && src && dst != src) *dst = *src;
}

// The values are doubles (γs 1.15): they are stored as double fields. An
// integer field of older data reads as the same number.
int Read_Teilsicherheitsbeiwerte(Teilsicherheitsbeiwerte* record) {
  if (!record) return 1;
  int result = 0;
  if (Begin_Read_Structure(kTeilsicherheitsbeiwerteVersion) != 0) {
    result = 1;
  } else {
    for (double& v : record->values) {
      if (Read_Typed_Field(&v, 'd', Get_Read_Version(), 0.0)) {
        result = 1;
        break;
      }
    }
  }
  End_Read_Structure();
  return result;
}

int Write_Teilsicherheitsbeiwerte(const Teilsicherheitsbeiwerte* record) {
  if (!record) return 1;
  if (Write_Structure_Version(kTeilsicherheitsbeiwerteVersion)) return 1;
  for (const double& v : record->values)
    if (Write_Typed_Field(&v, 'd')) return 1;
  return End_Write_Line();
}
