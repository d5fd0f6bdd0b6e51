// Object streams of the class library: up to four objects (arrays, hash
// tables, trees, identity tables) read from the input in text or binary
// form, plain or shared through a session. What was read is written, read
// again and must write the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/idtables.h"
#include "classlib/objstream.h"
#include "classlib/sessions.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kMaxObjects = 4;

struct Form {
  bool binary;
  bool shared;
};

std::vector<Thing*> Read(const Form& form, const std::string& bytes) {
  std::vector<Thing*> objects;
  ObjectReadSession session;
  Session_Activation<ObjectReadSession> active(activeReadSession, form.shared ? &session : nullptr);
  if (form.binary) {
    binaryStreamOk = true;
    std::stringbuf in(bytes);
    while (objects.size() < kMaxObjects && binaryStreamOk) {
      Thing* t = readSharedBin(in);
      if (!t) break;
      objects.push_back(t);
    }
  } else {
    std::istringstream in(bytes);
    while (objects.size() < kMaxObjects && in.good()) {
      Thing* t = readSharedText(in);
      if (!t) break;
      objects.push_back(t);
    }
  }
  return objects;
}

std::string Write(const Form& form, const std::vector<Thing*>& objects) {
  ObjectWriteSession session;
  Session_Activation<ObjectWriteSession> active(activeWriteSession, form.shared ? &session : nullptr);
  if (form.binary) {
    binaryStreamOk = true;
    std::stringbuf out;
    for (Thing* t : objects) writeSharedBin(out, t);
    if (!binaryStreamOk) {
      std::fprintf(stderr, "object streams: what was read cannot be written\n");
      std::abort();
    }
    return out.str();
  }
  std::ostringstream out;
  for (Thing* t : objects) writeSharedText(out, t);
  return out.str();
}

// The object and, for the object-identity tables (whose pairs never own
// their objects), every object they hold.
void Collect(Thing* t, std::set<Thing*>& all) {
  if (!t || !all.insert(t).second) return;
  const ClassDesc* c = t->classDesc();
  if (c != &ObjIDThingHash::staticClassDesc && c != &ThingObjIDHash::staticClassDesc) return;
  static_cast<HashBase*>(t)->forEach(
      [](CltnElem e, void* all) {
        Collect(static_cast<ObjIDThingPair*>(e)->object, *static_cast<std::set<Thing*>*>(all));
        return true;
      },
      &all);
}

void Delete(const std::vector<Thing*>& objects) {
  // A shared object appears once per reference to it.
  std::set<Thing*> all;
  for (Thing* t : objects) Collect(t, all);
  for (Thing* t : all) delete t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  const Form form{(data[0] & 1) != 0, (data[0] & 2) != 0};
  const std::vector<Thing*> first = Read(form, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  const std::string written = Write(form, first);
  const std::vector<Thing*> again = Read(form, written);
  const std::string rewritten = Write(form, again);
  if (again.size() != first.size() || rewritten != written) {
    std::fprintf(stderr, "object streams: %zu objects read, %zu read back; written:\n%s\nrewritten:\n%s\n",
                 first.size(), again.size(), written.c_str(), rewritten.c_str());
    std::abort();
  }
  Delete(first);
  Delete(again);
  return 0;
}
