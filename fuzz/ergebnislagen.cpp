// Result layer files of the result views: the first byte chooses. 0: the
// input is a result file of sections ("ERG", version, «id» «name», values),
// each section a layer; 1: the input is an index file naming sub-lists,
// layer types and their result files. Every layer found loads its values
// (a count and that many numbers); what loads is parked in the temporary
// buffer and must load back from there the same. As at the program's start
// the classes (with the result viewer's error group) are registered and
// the class-library error handler installed: an error the group reports as
// fatal ends the program with its message, and here the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/classreg.h"
#include "classlib/objstream.h"
#include "classlib/toolerr.h"
#include "feview/felayer.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int32_t kMostValues = 1000;

// A view part whose values are a count and that many numbers.
struct Ergebnis_Target : FEViewPart {
  void readValues(std::istream& in, const void*) override {
    values.clear();
    int32_t n = 0;
    if (!(in >> n) || n < 0 || n > kMostValues) {
      in.setstate(std::ios::failbit);
      return;
    }
    for (int32_t i = 0; i < n; ++i) {
      float v = 0;
      if (!(in >> v)) return;
      values.push_back(v);
    }
  }
  void writeValuesBin(std::streambuf& out) const override {
    writeBinInt(out, static_cast<int32_t>(values.size()));
    for (float v : values) writeBinValue(out, v);
  }
  void readValuesBin(std::streambuf& in, const void*) override {
    values.clear();
    int32_t n = 0;
    readBinInt(in, n);
    if (!binaryStreamOk || n < 0 || n > kMostValues) {
      binaryStreamOk = false;
      return;
    }
    for (int32_t i = 0; i < n && binaryStreamOk; ++i) {
      float v = 0;
      readBinValue(in, v);
      values.push_back(v);
    }
  }
  std::vector<float> values;
};

template <typename T>
T* Ergebnis_As(Thing* t) {
  return t && t->isKindOf(&T::staticClassDesc) ? static_cast<T*>(t) : nullptr;
}

bool Ergebnis_Same(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(&a[i], &b[i], sizeof a[i]) != 0) return false;
  return true;
}

void Ergebnis_Load_All(FEViewLayerPart* part, std::stringbuf* temp, int depth) {
  if (!part || depth > 8) return;
  for (int32_t i = 0; i < part->size() && i < 64; ++i) {
    Thing* child = part->at(i);
    if (auto* layer = Ergebnis_As<FEViewLayer>(child)) {
      Ergebnis_Target target;
      if (!layer->loadFromFile(&target)) continue;
      const std::vector<float> from_file = target.values;
      binaryStreamOk = true;
      layer->tempBuffer = temp;
      if (!layer->saveToTemp(&target)) continue;
      Ergebnis_Target again;
      if (!layer->loadFromTemp(&again) || !Ergebnis_Same(again.values, from_file)) {
        std::fprintf(stderr, "result layers: values parked in the buffer do not load back\n");
        std::abort();
      }
    } else if (auto* sub = Ergebnis_As<FEViewLayerPart>(child)) {
      Ergebnis_Load_All(sub, temp, depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  Register_All_Classes();
  Install_Program_Tool_Error_Handler();
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string prefix = mora_fuzz::Sandbox_Path("data/");
  std::stringbuf temp;
  FEViewLayerList list(1, "Ergebnisse", "Liste", prefix.c_str(), "ERG", 200, 1, nullptr, nullptr);
  try {
    if (data[0] % 2 == 0) {
      mora_fuzz::Write_File(prefix + "ALL.ERG", bytes);
      list.addLayerType(1, "Satz", "ALL.ERG", true);
    } else {
      // The index names result files beside it; two are there.
      mora_fuzz::Write_File(prefix + "LF1.ERG", "ERG 100 \xAE" "1" "\xAF \xAE" "eins" "\xAF\n 2 1.5 2.5\n");
      mora_fuzz::Write_File(prefix + "LF2.ERG", "ERG 100 \xAE" "2" "\xAF \xAE" "zwei" "\xAF\n 1 -3\n");
      mora_fuzz::Write_File(prefix + "ERGEB.IDX", bytes);
      list.scanIndexFiles("*.IDX");
    }
    Ergebnis_Load_All(&list, &temp, 0);
  } catch (const ToolErrorException&) {
  }
  return 0;
}
