// Output-selection files: the input is a structure file, optionally
// followed by a line "=====" and a selection file. The control-file reader
// and the structure reader take the first part; when the structure reads,
// its rows get their item states and the selection is read in the full and
// the compact form, written and read again.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "resview/outkeys.h"

namespace {

void Build_States(OutputSelection& s) {
  for (auto& row : s.rows) {
    if (!row->group) continue;
    for (SelectionItem& item : row->group->items) {
      SelectionItemState st;
      st.item = &item;
      st.ops = noPropertiesValueTypeOps();
      st.data = st.ops->defaultValue();
      if (s.control)
        for (auto& o : s.control->objects)
          if (o->objectClass == item.objectClass) st.choices.push_back({o.get(), 1});
      row->states.push_back(st);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find("\n=====\n");
  const std::string structure = input.substr(0, cut);
  const std::string selection = cut == std::string::npos ? std::string() : input.substr(cut + 7);

  OutputControl control;
  if (std::FILE* f = mora_fuzz::Bytes_Stream(structure)) {
    readOutputControlFile(f, &control);
    std::fclose(f);
  }
  OutputSelection s;
  s.control = &control;
  std::FILE* f = mora_fuzz::Bytes_Stream(structure);
  if (!f) return 0;
  const int read = readStructureFile(f, &s, true);
  std::fclose(f);
  if (!read) return 0;
  Build_States(s);
  for (int compact = 0; compact < 2; ++compact) {
    resetSelectionStates(&s);
    if (std::FILE* in = mora_fuzz::Bytes_Stream(selection)) {
      readSelection(in, &s, compact);
      std::fclose(in);
    }
    completeSelectionStates(&s);
    std::FILE* out = std::tmpfile();
    if (!out) continue;
    if (writeSelection(out, &s, compact)) {
      std::rewind(out);
      resetSelectionStates(&s);
      readSelection(out, &s, compact);
      completeSelectionStates(&s);
    }
    std::fclose(out);
  }
  return 0;
}
