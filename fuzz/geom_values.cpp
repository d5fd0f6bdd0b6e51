// The stream forms of the geometry library's plain values: value ranges,
// rectangles and boxes, arrays of ranges, rotations, transforms and
// placements, in text or binary form. The first byte chooses the value and
// the form, the rest is its stream. What reads is written, read again and
// written again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "classlib/objstream.h"
#include "fuzz/support/fuzz_support.h"
#include "geom/box.h"
#include "geom/minmaxarray.h"
#include "geom/rotation.h"
#include "geom/transform.h"
#include "geom/vec.h"

namespace {

template <typename V>
bool Read(bool binary, const std::string& bytes, V& v) {
  if (binary) {
    binaryStreamOk = true;
    std::stringbuf in(bytes);
    v.readBin(in);
    return binaryStreamOk;
  }
  std::istringstream in(bytes);
  v.readText(in);
  return !in.fail();
}

template <typename V>
std::string Write(bool binary, const V& v) {
  if (binary) {
    binaryStreamOk = true;
    std::stringbuf out;
    v.writeBin(out);
    return out.str();
  }
  std::ostringstream out;
  v.writeText(out);
  return out.str();
}

template <typename V>
void Round_Trip(const char* what, bool binary, const std::string& bytes) {
  V first{};
  if (!Read(binary, bytes, first)) return;
  const std::string written = Write(binary, first);
  V again{};
  if (!Read(binary, written, again)) {
    std::fprintf(stderr, "%s: what was written does not read:\n%s\n", what, written.c_str());
    std::abort();
  }
  if (Write(binary, again) != written) {
    std::fprintf(stderr, "%s: writing what was read changes the bytes:\n%s\n", what, written.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  const bool binary = (data[0] & 1) != 0;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  switch ((data[0] >> 1) % 13) {
    case 0: Round_Trip<MinMax>("MinMax", binary, bytes); break;
    case 1: Round_Trip<FloatRect>("FloatRect", binary, bytes); break;
    case 2: Round_Trip<BoundingBox>("BoundingBox", binary, bytes); break;
    case 3: Round_Trip<ShortRect>("ShortRect", binary, bytes); break;
    case 4: Round_Trip<MinMaxArray>("MinMaxArray", binary, bytes); break;
    case 5: Round_Trip<Rotation2D>("Rotation2D", binary, bytes); break;
    case 6: Round_Trip<Quaternion>("Quaternion", binary, bytes); break;
    case 7: Round_Trip<Transform1D>("Transform1D", binary, bytes); break;
    case 8: Round_Trip<Transform2D>("Transform2D", binary, bytes); break;
    case 9: Round_Trip<Transform3D>("Transform3D", binary, bytes); break;
    case 10: Round_Trip<Placement3D>("Placement3D", binary, bytes); break;
    case 11: Round_Trip<Vec2>("Vec2", binary, bytes); break;
    case 12: Round_Trip<Vec3>("Vec3", binary, bytes); break;
  }
  return 0;
}
