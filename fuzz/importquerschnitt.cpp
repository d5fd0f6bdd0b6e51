// The description of an imported section in the cross-section input file
// ("#Q..." block: head, quoted name, nodes, walls, optionally the modeller's
// values). What builds must hold what the block promises: finite nodes,
// walls between nodes of the block, a name without its quotes; a value of
// the block damaged by a letter behind its digits is refused.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/vukstate.h"
#include "tarvextr/profiles/dwqb_builder.h"
#include "tarvextr/profiles/qdescr.h"
#include "tarvextr/thinwall/dwqb.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "imported section: %s\n", what);
  std::abort();
}

int Build(const std::string& file) {
  FILE* in = mora_fuzz::Bytes_Stream(file);
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
  kopf.shape_code = kShapeImport;
  std::memset(name.text, ' ', 39);
  std::memcpy(name.text, "    #Q000001", 12);
  const int r = Build_DWQB_Querschnitt(&kopf, &name, &werte, 1, in, nullptr);
  std::fclose(in);
  return r;
}

void Check_Built() {
  const DWQB_Record& r = DWQB();
  if (r.n_nodes < 0 || r.n_nodes > kDwqbMaxArray || r.n_lines < 0 || r.n_lines > kDwqbMaxArray)
    Fail("counts beyond the arrays");
  if (std::memchr(r.name, '\'', sizeof r.name)) Fail("the name keeps a quote");
  for (int i = 0; i < r.n_nodes; ++i)
    if (!std::isfinite(r.node_y[i]) || !std::isfinite(r.node_z[i])) Fail("a node is not finite");
  for (int j = 0; j < r.n_lines; ++j) {
    // The ends are the nodes' places in the record.
    if (r.line_start[j] < 0 || r.line_start[j] >= r.n_nodes || r.line_end[j] < 0 || r.line_end[j] >= r.n_nodes)
      Fail("a wall ends at no node of the block");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string file(reinterpret_cast<const char*>(data), size);
  if (Build(file) != 0) return 0;
  Check_Built();
  // The first node line of the block: the fourth line after the block's
  // tag, each read whole (the reader takes lines of up to 510 bytes).
  size_t tag = file.rfind("#Q000001", 0) == 0 ? 0 : file.find("\n#Q000001");
  if (tag == std::string::npos || DWQB().n_nodes == 0) return 0;
  if (tag > 0) ++tag;
  size_t line = file.find('\n', tag);
  for (int skip = 0; skip < 3 && line != std::string::npos; ++skip) {
    const size_t next = file.find('\n', line + 1);
    if (next == std::string::npos || next - line > 500) return 0;
    line = next;
  }
  if (line == std::string::npos) return 0;
  const size_t node_end = file.find('\n', line + 1);
  if ((node_end == std::string::npos ? file.size() : node_end) - line > 500) return 0;
  // Behind the third word of the line (the node's z).
  size_t at = line + 1;
  for (int word = 0; word < 3; ++word) {
    while (at < file.size() && (file[at] == ' ' || file[at] == '\t')) ++at;
    while (at < file.size() && !std::strchr(" \t\r\n", file[at])) ++at;
  }
  if (at == line + 1 || file[at - 1] < '0' || file[at - 1] > '9') return 0;
  std::string damaged = file;
  damaged.insert(at, "x");
  Reset_All_State();
  if (Build(damaged) == 0) Fail("a node line with a damaged value builds");
  return 0;
}
