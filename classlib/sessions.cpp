/*
 * Keeps shared objects shared across a stream: the first meeting writes a number and the whole
 * form, later meetings just the number. Writing asks lookupId, whose sign tells known from new,
 * then records and writes. Reading splits off tag and number with Read_Tag and lets the tag decide
 * where the object comes from. Lookups go through the whole table stack, while recording goes into
 * the current table. Text failures show in the stream state and binary failures in the global
 * binaryStreamOk; callers must look there, because null is also a regular result.
 */
#include "classlib/sessions.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "classlib/objstream.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

ObjectWriteSession* activeWriteSession = nullptr;
ObjectReadSession* activeReadSession = nullptr;
RefWriteSession* activeRefWriteSession = nullptr;
RefReadSession* activeRefReadSession = nullptr;

namespace {

// The callback only clears the pointers. They do not own their sessions, so nothing is deleted
// here.
const int kSessionsRegistered = Register_State_Reset([] {
  activeWriteSession = nullptr;
  activeReadSession = nullptr;
  activeRefWriteSession = nullptr;
  activeRefReadSession = nullptr;
});

// The longest path and object name of a reference into another file.
constexpr size_t kMaxExternalPath = 99;
constexpr size_t kMaxExternalName = 98;

// The stacks own their tables: a table leaving the stack is deleted.
const ElementOps* Table_Stack_Ops() {
  // Built on the first call and then shared by the stacks of all sessions, so it must stay static:
  // the stacks keep using it after this function returns.
  static ElementOps ops;
  static const ElementOps* made = makeElementOps(
      &ops, nullptr, {{kOpsUnreference, +[](CltnElem e) { delete static_cast<Thing*>(e); }}});
  return made;
}

// A handle used only as a lookup key: it holds the descriptor without
// counting it, so that looking up cannot release the last reference.
class Uncounted_Key : public RefHandle {
 public:
  // Sets the member directly instead of passing desc to the base constructor, which would count
  // it.
  explicit Uncounted_Key(RefDesc* desc) { desc_ = desc; }
  // Runs before the base destructor, which then finds no descriptor to release.
  ~Uncounted_Key() { desc_ = nullptr; }
};

// Tag and number of a shared text form; false for a failed stream or a
// negative number. The tags '*' and ':' carry no number.
bool Read_Tag(std::istream& in, int* tag, int32_t* id) {
  in >> std::ws;
  *tag = in.get();
  *id = 0;
  if (*tag == std::char_traits<char>::eof()) {
    in.setstate(std::ios::badbit);
    return false;
  }
  if (*tag == '*' || *tag == ':') return true;
  // The digit belongs to the number, so it goes back. For "12" the tag is '1' and the number 12;
  // the callers then reject '1' as an unknown tag.
  if (std::isdigit(*tag)) in.putback(static_cast<char>(*tag));
  in >> *id;
  // A negative number gives false without touching the stream state: "&-3" leaves the stream good,
  // and the caller returns null.
  return !in.fail() && *id >= 0;
}

bool Read_Tag(std::streambuf& in, char* tag, int32_t* id) {
  *tag = 0;
  *id = 0;
  // In the binary form a number follows every tag, even '*', where it is read and ignored.
  readBinChar(in, *tag);
  readBinInt(in, *id);
  return binaryStreamOk && *id >= 0;
}

// Reads up to the next "::" (at most max characters); false when there is none.
bool Read_Up_To_Marks(std::istream& in, size_t max, std::string* text) {
  text->clear();
  for (;;) {
    int c = in.get();
    if (c == std::char_traits<char>::eof()) return false;
    // A single ':' is part of the text, so "C:/a::" gives "C:/a". The peek leaves the second mark
    // in the stream until the pair is certain.
    if (c == ':' && in.peek() == ':') {
      in.get();
      return true;
    }
    // Tested after the marks, so a text of exactly max characters still passes when "::" follows
    // it directly.
    if (text->size() == max) return false;
    text->push_back(static_cast<char>(c));
  }
}

}  // namespace

template <typename Table>
SessionTables<Table>::SessionTables() : tables_(Table_Stack_Ops()) {
  (void)kSessionsRegistered;
  // Gives a new session its first table, so that it can record without a pushTable.
  push();
}

template <typename Table>
void SessionTables<Table>::push() {
  current_ = new Table();
  tables_.append(current_);
}

template <typename Table>
void SessionTables<Table>::pop() {
  // Deletes the table current_ points to, so current_ must be set anew right after it.
  tables_.removeLast();
  current_ = static_cast<Table*>(tables_.last());
}

// The member bodies are in this source file, so each table type used by a session needs its
// instantiation here; a new type without one fails to link.
template class SessionTables<ThingObjIDHash>;
template class SessionTables<ObjIDThingHash>;
template class SessionTables<RefObjIDHash>;
template class SessionTables<ObjIDRefHash>;

// --- Object write session ----------------------------------------------------------------

ObjectWriteSession::ObjectWriteSession() = default;

ObjectWriteSession::~ObjectWriteSession() = default;

int32_t ObjectWriteSession::lookupId(const Thing* object) {
  auto* pair = tables_.Lookup<ObjIDThingPair>([&](ThingObjIDHash* t) { return t->findObject(object); });
  // The counter moves even if the caller records nothing, and popTable does not turn it back, so a
  // number is not given out twice. The first new object gives -1, the next -2.
  return pair ? pair->id : -++next_id_;
}

bool ObjectWriteSession::Record(int32_t id, const Thing* object) {
  if (!tables_.current()) return false;
  auto* pair = new ObjIDThingPair{id, const_cast<Thing*>(object)};
  // On success the table keeps the pair; when add refuses it, the pair is still ours and is
  // deleted.
  if (tables_.current()->add(pair)) return true;
  delete pair;
  return false;
}

void ObjectWriteSession::writeText(std::ostream& out, const Thing* object) {
  int32_t id = lookupId(object);
  if (id >= 0) {
    out << '#' << id << '\n';
    return;
  }
  // Recorded before the form is written: if the object is reached again while its own parts are
  // written through this session, it becomes "#<n>" instead of an endless recursion. For the first
  // object id is -1, so 1 is recorded and "&1" written.
  if (!Record(-id, object)) out.setstate(std::ios::badbit);
  out << '&' << -id << '\n';
  writeObjectText(out, object);
}

void ObjectWriteSession::writeBin(std::streambuf& out, const Thing* object) {
  int32_t id = lookupId(object);
  if (id >= 0) {
    writeBinChar(out, '#');
    writeBinInt(out, id);
    return;
  }
  if (!Record(-id, object)) binaryStreamOk = false;
  writeBinChar(out, '&');
  writeBinInt(out, -id);
  writeObjectBin(out, object);
}

// --- Object read session --------------------------------------------------------------------

ObjectReadSession::ObjectReadSession() = default;

ObjectReadSession::~ObjectReadSession() = default;

Thing* ObjectReadSession::lookupObject(int32_t id) {
  auto* pair = tables_.Lookup<ObjIDThingPair>([&](ObjIDThingHash* t) { return t->findId(id); });
  return pair ? pair->object : nullptr;
}

bool ObjectReadSession::Record(int32_t id, Thing* object) {
  if (!tables_.current()) return false;
  auto* pair = new ObjIDThingPair{id, object};
  if (tables_.current()->add(pair)) return true;
  delete pair;
  return false;
}

Thing* ObjectReadSession::readText(std::istream& in) {
  int tag = 0;
  int32_t id = 0;
  if (!Read_Tag(in, &tag, &id)) return nullptr;
  switch (tag) {
    case '&': {
      Thing* object = readObjectText(in);
      if (in.fail()) return nullptr;
      // The object is returned even if its number could not be recorded; the stream state alone
      // tells of it.
      if (!Record(id, object)) in.setstate(std::ios::badbit);
      return object;
    }
    case '#':
      // Number 0 means null without a lookup. An unknown number also gives null, and neither marks
      // the stream as failed.
      return id == 0 ? nullptr : lookupObject(id);
    case '*':
      // Has no number, so it is not recorded and no later '#' can name it.
      return readObjectText(in);
    case ':':
      return Read_External(in);
    default:
      in.setstate(std::ios::badbit);
      return nullptr;
  }
}

Thing* ObjectReadSession::Read_External(std::istream& in) {
  std::string path, name;
  // Read_Tag took the first ':' as the tag, so the second one must come next. An empty name is
  // refused, since its mark would be a bare "#" and fit any line starting with that character.
  if (in.get() != ':' || !Read_Up_To_Marks(in, kMaxExternalPath, &path) ||
      !Read_Up_To_Marks(in, kMaxExternalName, &name) || name.empty()) {
    in.setstate(std::ios::badbit);
    return nullptr;
  }
  // Only a regular file: a name taken from a stream must not open a device.
  std::error_code ec;
  std::string native = Vuk_Find_Path(path);
  // A path that is no regular file gives null and leaves the stream usable, whereas a missing name
  // inside an existing file marks it bad.
  if (!std::filesystem::is_regular_file(native, ec)) return nullptr;
  std::ifstream file(native, std::ios::binary);
  if (!file) return nullptr;
  const std::string mark = "#" + name;
  for (std::string line; std::getline(file, line);) {
    // Only the start of the line is compared, so a carriage return kept by the binary mode does no
    // harm. The first fitting line wins, and file then stands at the plain form.
    if (line.compare(0, mark.size(), mark) == 0) return readObjectText(file);
  }
  in.setstate(std::ios::badbit);
  return nullptr;
}

Thing* ObjectReadSession::readBin(std::streambuf& in) {
  char tag = 0;
  int32_t id = 0;
  if (!Read_Tag(in, &tag, &id)) return nullptr;
  switch (tag) {
    case '&': {
      Thing* object = readObjectBin(in);
      // Unlike readText, this passes on whatever readObjectBin returned, unrecorded, so a non-null
      // result does not prove success.
      if (!binaryStreamOk) return object;
      if (!Record(id, object)) binaryStreamOk = false;
      return object;
    }
    case '#':
      return id == 0 ? nullptr : lookupObject(id);
    case '*':
      return readObjectBin(in);
    default:
      binaryStreamOk = false;
      return nullptr;
  }
}

// --- Reference write session -------------------------------------------------------------------

RefWriteSession::RefWriteSession() = default;

RefWriteSession::~RefWriteSession() = default;

int32_t RefWriteSession::lookupId(RefDesc* desc) {
  Uncounted_Key key(desc);
  auto* pair = tables_.Lookup<ObjIDRefPair>([&](RefObjIDHash* t) { return t->findHandle(key); });
  return pair ? pair->id : -++next_id_;
}

bool RefWriteSession::Record(int32_t id, RefDesc* desc) {
  if (!tables_.current()) return false;
  // The handle in the pair counts the descriptor. It stays alive while recorded, so its address
  // cannot turn up again as a different descriptor under the old number.
  auto* pair = new ObjIDRefPair{id, RefHandle(desc)};
  if (tables_.current()->add(pair)) return true;
  delete pair;
  return false;
}

void RefWriteSession::writeText(std::ostream& out, RefDesc* desc) {
  int32_t id = lookupId(desc);
  if (id >= 0) {
    out << '#' << id << '\n';
    return;
  }
  if (!Record(-id, desc)) out.setstate(std::ios::badbit);
  out << '&' << -id << '\n';
  writeObjectText(out, desc);
}

void RefWriteSession::writeBin(std::streambuf& out, RefDesc* desc) {
  int32_t id = lookupId(desc);
  if (id >= 0) {
    writeBinChar(out, '#');
    writeBinInt(out, id);
    return;
  }
  if (!Record(-id, desc)) binaryStreamOk = false;
  writeBinChar(out, '&');
  writeBinInt(out, -id);
  writeObjectBin(out, desc);
}

// --- Reference read session -------------------------------------------------------------------

RefReadSession::RefReadSession(RefDesc* context) : context_(context) {}

RefReadSession::~RefReadSession() = default;

RefHandle RefReadSession::lookupReference(int32_t id) {
  auto* pair = tables_.Lookup<ObjIDRefPair>([&](ObjIDRefHash* t) { return t->findId(id); });
  return pair ? pair->ref : RefHandle();
}

RefHandle RefReadSession::Take_New(int32_t id, RefDesc* read, bool* recorded) {
  // Holds read while derive works with it. On return this count is given up, so a descriptor that
  // was only the source of a derived one does not stay behind.
  RefHandle keep(read);
  RefHandle handle(context_.desc() ? context_.desc()->derive(reinterpret_cast<intptr_t>(read)) : read);
  *recorded = false;
  if (tables_.current()) {
    // Records the derived handle, not the one read, so a later '#' gives the same descriptor as
    // this first call.
    auto* pair = new ObjIDRefPair{id, handle};
    *recorded = tables_.current()->add(pair) != nullptr;
    if (!*recorded) delete pair;
  }
  return handle;
}

RefHandle RefReadSession::readText(std::istream& in) {
  int tag = 0;
  int32_t id = 0;
  if (!Read_Tag(in, &tag, &id)) return RefHandle();
  switch (tag) {
    case '&': {
      Thing* object = readObjectText(in);
      RefDesc* read = object ? castdownChecked<RefDesc>(object) : nullptr;
      // An object of another class has no owner yet, so it must be deleted before the failure is
      // reported.
      if (object && !read) delete object;
      if (in.fail() || !read) {
        in.setstate(std::ios::badbit);
        return RefHandle();
      }
      bool recorded = false;
      RefHandle handle = Take_New(id, read, &recorded);
      if (!recorded) in.setstate(std::ios::badbit);
      return handle;
    }
    case '#':
      return id == 0 ? RefHandle() : lookupReference(id);
    // '*' and ':' pass Read_Tag but end here: references have no form without a number or in
    // another file.
    default:
      in.setstate(std::ios::badbit);
      return RefHandle();
  }
}

RefHandle RefReadSession::readBin(std::streambuf& in) {
  char tag = 0;
  int32_t id = 0;
  if (!Read_Tag(in, &tag, &id)) return RefHandle();
  switch (tag) {
    case '&': {
      Thing* object = readObjectBin(in);
      RefDesc* read = object ? castdownChecked<RefDesc>(object) : nullptr;
      if (object && !read) delete object;
      if (!binaryStreamOk || !read) {
        binaryStreamOk = false;
        return RefHandle();
      }
      bool recorded = false;
      RefHandle handle = Take_New(id, read, &recorded);
      if (!recorded) binaryStreamOk = false;
      return handle;
    }
    case '#':
      return id == 0 ? RefHandle() : lookupReference(id);
    default:
      binaryStreamOk = false;
      return RefHandle();
  }
}

// --- Shared forms -------------------------------------------------------------------------------

void writeSharedText(std::ostream& out, const Thing* object) {
  // The pointer is looked at on each call, so parts written through this function while their
  // owner is being written share its numbering. The reference sessions are not consulted here.
  if (activeWriteSession) {
    activeWriteSession->writeText(out, object);
  } else {
    writeObjectText(out, object);
  }
}

Thing* readSharedText(std::istream& in) {
  return activeReadSession ? activeReadSession->readText(in) : readObjectText(in);
}

void writeSharedBin(std::streambuf& out, const Thing* object) {
  if (activeWriteSession) {
    activeWriteSession->writeBin(out, object);
  } else {
    writeObjectBin(out, object);
  }
}

Thing* readSharedBin(std::streambuf& in) {
  return activeReadSession ? activeReadSession->readBin(in) : readObjectBin(in);
}
