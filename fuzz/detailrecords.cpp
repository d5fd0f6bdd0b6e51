// The detail-points blocks of a run file: any text read as the plain block
// ("2DETAILPOINTS"), the split block ("NODES"/"POINTS") and the control-point
// block against a run of three points, every record looked up after each.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/results/nwdetail.h"
#include "tarvextr/results/nwpoints.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  // Members 1, 1, 2 with NW numbers; s = 0, 2, 1.
  static const unsigned char kPoints[] = {
      3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // members, points, no nodes
      1, 0, 0, 0, 0, 0, 0, 0,                          // member 1, s = 0
      1, 0, 0, 0, 0, 0, 0, 0x40,                       // member 1, s = 2
      2, 0, 0, 0, 0, 0, 0x80, 0x3F,                    // member 2, s = 1
      3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0x10, 0, 0, 0x10};
  Set_Point_Value_Count(1);
  FILE* points = mora_fuzz::Bytes_Stream(kPoints, sizeof kPoints);
  Load_Detail_Points(points);
  std::fclose(points);
  for (int reader = 0; reader < 3; ++reader) {
    FILE* f = mora_fuzz::Bytes_Stream(data, size);
    if (reader == 0) Read_Detailpoints(f, "2DETAILPOINTS", nullptr, nullptr);
    if (reader == 1) Read_Detailpoints_Split(f, "POINTS", 2, nullptr, "NODES", 1, nullptr);
    if (reader == 2) Read_Controlpoints(f, nullptr, 4, nullptr, 6, nullptr);
    std::fclose(f);
    for (int i = -1; i < 4; ++i) {
      Get_Detailpoint_Record(i);
      Get_Detailnode_Record(i);
    }
  }
  return 0;
}
