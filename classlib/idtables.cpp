/*
 * Supplies the element records that turn the general hash table into lookup tables for class
 * descriptors, object pairs and reference pairs. A record's hash and equality work on a key, and
 * its acquire function extracts that key from an element, so the three must agree on what a key
 * word holds. The two tables over one kind of pair share the functions for copying, deleting,
 * attaching and streaming, and differ in the key functions. While pairs are read, a chain of read
 * scopes gathers the objects created, so that a failed read can delete them.
 */
#include "classlib/idtables.h"

#include <cstring>

CLASSLIB_DEFINE_CLASS(ObjIDThingHash, "ObjIDThingHash", 33);
CLASSLIB_DEFINE_CLASS(ThingObjIDHash, "ThingObjIDHash", 34);
CLASSLIB_DEFINE_CLASS(ObjIDRefHash, "ObjIDRefHash", 53);
CLASSLIB_DEFINE_CLASS(RefObjIDHash, "RefObjIDHash", 54);

namespace internal {
namespace {
// The innermost table read in progress; only while a read runs.
Pair_Read_Scope* g_pair_read = nullptr;
}  // namespace

// Puts this scope at the head of the chain and remembers the previous one. Scopes must end in the
// reverse order of their creation, or the head would point to one that is gone.
Pair_Read_Scope::Pair_Read_Scope() : outer_(g_pair_read) { g_pair_read = this; }

// Only unlinks the scope. What happens to the gathered objects is decided by Finish, which has to
// run before this.
Pair_Read_Scope::~Pair_Read_Scope() { g_pair_read = outer_; }

// On failure the gathered objects are deleted. On success inside another read they pass to the
// outer scope, because that read may still fail: an outer list of 1 and an inner of 2 become 3. An
// outermost success just forgets them, leaving them to the pairs. The list ends empty, so a second
// call does nothing.
void Pair_Read_Scope::Finish(bool failed) {
  if (failed) {
    for (Thing* object : objects_) delete object;
  } else if (outer_) {
    outer_->objects_.insert(outer_->objects_.end(), objects_.begin(), objects_.end());
  }
  objects_.clear();
}

// Answers false when no read is in progress; the caller then remains responsible for the object.
bool Pair_Read_Scope::Keep(Thing* object) {
  if (!g_pair_read) return false;
  g_pair_read->objects_.push_back(object);
  return true;
}

}  // namespace internal

namespace {

uintptr_t Idtables_Word(CltnElem e) { return reinterpret_cast<uintptr_t>(e); }
// An id travels in the key word itself. Only the low 32 bits count, and they are taken as signed,
// so 0xFFFFFFFF gives -1.
int32_t Id_Of(CltnElem key) { return static_cast<int32_t>(static_cast<uint32_t>(Idtables_Word(key))); }
CltnElem Same(CltnElem e) { return e; }
// Compares instead of subtracting, since the difference of two words may not fit the int result.
int Compare_Words(uintptr_t a, uintptr_t b) { return a == b ? 0 : a < b ? -1 : 1; }

// --- Class tables --------------------------------------------------------------------

const ClassDesc* Desc(CltnElem e) { return static_cast<const ClassDesc*>(e); }
// A null name counts as the empty one. Hash and comparison both come through here, which keeps
// strlen and strcmp away from null and gives equal names equal hashes.
const char* Name_Of(CltnElem key) {
  const char* name = static_cast<const char*>(key);
  return name ? name : "";
}

uint32_t Name_Hash(CltnElem key) {
  const char* name = Name_Of(key);
  return static_cast<uint32_t>(hashText(name, static_cast<int32_t>(std::strlen(name))));
}
// The key is the descriptor's own name pointer, not a copy. The name must not change while the
// descriptor is in a table, or its hash would no longer lead to its slot.
CltnElem Name_Acquire(CltnElem e) { return const_cast<char*>(Desc(e)->name); }
int Name_Compare(CltnElem e, CltnElem key) {
  return std::strcmp(Name_Of(const_cast<char*>(Desc(e)->name)), Name_Of(key));
}
bool Name_Equal(CltnElem e, CltnElem key) { return Name_Compare(e, key) == 0; }

// Unlike an id key, a class number key is the address of an int32_t, so it must not be null.
int32_t Number_Of(CltnElem key) { return *static_cast<const int32_t*>(key); }
uint32_t Number_Hash(CltnElem key) { return static_cast<uint32_t>(Number_Of(key)); }
CltnElem Number_Acquire(CltnElem e) { return const_cast<int32_t*>(&Desc(e)->number); }
int Number_Compare(CltnElem e, CltnElem key) {
  // Widened to 64 bits because the difference can overflow 32: -2147483648 minus 1 gives
  // -2147483649 here and answers -1.
  int64_t d = static_cast<int64_t>(Desc(e)->number) - Number_Of(key);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}
bool Number_Equal(CltnElem e, CltnElem key) { return Desc(e)->number == Number_Of(key); }

// Starts from the default record and replaces the key functions. With Same in both reference
// fields the table stores the descriptor pointer as it is, on adding and on copying. The default
// record must already be in place when the two constants below are initialised.
ElementOps Class_Table_Ops(uint32_t (*hash)(CltnElem), CltnElem (*acquire)(CltnElem),
                           int (*compare)(CltnElem, CltnElem), bool (*equal)(CltnElem, CltnElem)) {
  ElementOps ops = *defaultElementOps;
  ops.hash = hash;
  ops.acquireForVisit = acquire;
  ops.reference = Same;
  ops.referenceOnCopy = Same;
  ops.compare = compare;
  ops.isEqual = equal;
  return ops;
}

const ElementOps kClassNameOps = Class_Table_Ops(Name_Hash, Name_Acquire, Name_Compare, Name_Equal);
const ElementOps kClassNoOps = Class_Table_Ops(Number_Hash, Number_Acquire, Number_Compare, Number_Equal);

// --- Object pairs ------------------------------------------------------------------------

ObjIDThingPair* TP(CltnElem e) { return static_cast<ObjIDThingPair*>(e); }

// Copies the id and the object pointer, so a copied table has pairs of its own that point to the
// same objects.
CltnElem Thing_Pair_Copy(CltnElem e) { return new ObjIDThingPair(*TP(e)); }
void Thing_Pair_Delete(CltnElem e) { delete TP(e); }
// A pair may have no object: it then answers 0 here, and the detach below does nothing.
int Thing_Pair_Attach(CltnElem e) { return TP(e)->object ? TP(e)->object->attach() : 0; }
void Thing_Pair_Detach(CltnElem e, int value) {
  if (TP(e)->object) TP(e)->object->detach(value);
}
// The id comes before the object, and both readers below take them in that order.
void Thing_Pair_Write_Text(CltnElem e, std::ostream& out) {
  out << TP(e)->id << '\n';
  writeObjectText(out, TP(e)->object);
}
void Thing_Pair_Write_Bin(CltnElem e, std::streambuf& out) {
  writeBinInt(out, TP(e)->id);
  writeObjectBin(out, TP(e)->object);
}
// The object read into a pair goes to the table read in progress, which
// deletes it if the read fails; without one a failed pair deletes it.
CltnElem Thing_Pair_Read(ObjIDThingPair* pair, Thing* object, bool failed) {
  pair->object = object;
  // Handing over comes before the test for failure, because a failed read may still have produced
  // an object. Once kept, it must not be deleted here, or the scope would delete it a second time
  // in Finish.
  const bool kept = object && internal::Pair_Read_Scope::Keep(object);
  if (!failed) return pair;
  if (!kept) delete object;
  delete pair;
  return nullptr;
}
CltnElem Thing_Pair_Read_Text(std::istream& in) {
  auto* pair = new ObjIDThingPair{0, nullptr};
  in >> pair->id;
  // After a bad id the stream position means nothing, so no object is read and the pair is dropped
  // with a null object.
  Thing* object = in.fail() ? nullptr : readObjectText(in);
  return Thing_Pair_Read(pair, object, in.fail());
}
CltnElem Thing_Pair_Read_Bin(std::streambuf& in) {
  auto* pair = new ObjIDThingPair{0, nullptr};
  readBinInt(in, pair->id);
  Thing* object = binaryStreamOk ? readObjectBin(in) : nullptr;
  return Thing_Pair_Read(pair, object, !binaryStreamOk);
}

uint32_t Id_Hash(CltnElem key) { return static_cast<uint32_t>(Id_Of(key)); }
// Puts the id itself into the key word, the form that Id_Of takes apart again for hash and
// equality.
CltnElem Thing_Pair_Id(CltnElem e) { return Id_Key(TP(e)->id); }
int Thing_Pair_Id_Compare(CltnElem e, CltnElem key) {
  int64_t d = static_cast<int64_t>(TP(e)->id) - Id_Of(key);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}
bool Thing_Pair_Id_Equal(CltnElem e, CltnElem key) { return TP(e)->id == Id_Of(key); }

// On 64-bit platforms this drops the upper half of the address. Two objects may then share a hash,
// but equality compares whole pointers and keeps them apart.
uint32_t Pointer_Hash(CltnElem key) { return static_cast<uint32_t>(Idtables_Word(key)); }
CltnElem Thing_Pair_Object(CltnElem e) { return TP(e)->object; }
int Thing_Pair_Object_Compare(CltnElem e, CltnElem key) {
  return Compare_Words(Idtables_Word(TP(e)->object), Idtables_Word(key));
}
// Compares identity, not content. The key must be the address as a Thing pointer, since a pointer
// to another base of the same object can differ.
bool Thing_Pair_Object_Equal(CltnElem e, CltnElem key) { return TP(e)->object == key; }

// The entries are positional, so their order must follow the fields of ElementOps. Same stands for
// taking over the added pair without a copy; a copied table gets new pairs through
// Thing_Pair_Copy.
constexpr ElementOps kObjIDThingOps = {
    Id_Hash,            Thing_Pair_Id,      nullptr,
    Same,               Thing_Pair_Copy,    Thing_Pair_Delete,
    Thing_Pair_Id_Compare, Thing_Pair_Id_Equal, Thing_Pair_Attach,
    Thing_Pair_Detach,  Thing_Pair_Read_Text, Thing_Pair_Read_Bin,
    Thing_Pair_Write_Text, Thing_Pair_Write_Bin,
};

constexpr ElementOps kThingObjIDOps = {
    Pointer_Hash,       Thing_Pair_Object,  nullptr,
    Same,               Thing_Pair_Copy,    Thing_Pair_Delete,
    Thing_Pair_Object_Compare, Thing_Pair_Object_Equal, Thing_Pair_Attach,
    Thing_Pair_Detach,  Thing_Pair_Read_Text, Thing_Pair_Read_Bin,
    Thing_Pair_Write_Text, Thing_Pair_Write_Bin,
};

// --- Reference pairs ------------------------------------------------------------------------

ObjIDRefPair* RP(CltnElem e) { return static_cast<ObjIDRefPair*>(e); }

CltnElem Ref_Pair_Copy(CltnElem e) { return new ObjIDRefPair{RP(e)->id, RP(e)->ref}; }
// The reference is released before its pair is freed. The failure paths of the readers come
// through here too, so a half-read reference is released as well.
void Ref_Pair_Delete(CltnElem e) {
  RP(e)->ref.release();
  delete RP(e);
}
// Answers 0 both for a handle without a descriptor and for a descriptor that yields no target.
int Ref_Pair_Attach(CltnElem e) {
  RefDesc* d = RP(e)->ref.desc();
  if (!d) return 0;
  Thing* target = d->_rptr();
  return target ? target->attach() : 0;
}
// Uses the object the descriptor holds now and does not ask for the target again. The object is
// detached only while pinned, and the unpin comes last; it runs even if there was nothing to
// detach.
void Ref_Pair_Detach(CltnElem e, int value) {
  RefDesc* d = RP(e)->ref.desc();
  if (!d) return;
  if (d->pins() != 0 && d->object()) d->object()->detach(value);
  d->unpin();
}
// Here the reference comes first and the id second, the opposite of the object pairs, so the two
// formats cannot be swapped.
void Ref_Pair_Write_Text(CltnElem e, std::ostream& out) {
  RP(e)->ref.writeText(out);
  out << RP(e)->id << '\n';
}
void Ref_Pair_Write_Bin(CltnElem e, std::streambuf& out) {
  RP(e)->ref.writeBin(out);
  writeBinInt(out, RP(e)->id);
}
CltnElem Ref_Pair_Read_Text(std::istream& in) {
  auto* pair = new ObjIDRefPair{0, RefHandle()};
  pair->ref.readText(in);
  if (!in.fail()) in >> pair->id;
  if (in.fail()) {
    Ref_Pair_Delete(pair);
    return nullptr;
  }
  return pair;
}
CltnElem Ref_Pair_Read_Bin(std::streambuf& in) {
  auto* pair = new ObjIDRefPair{0, RefHandle()};
  pair->ref.readBin(in);
  readBinInt(in, pair->id);
  if (!binaryStreamOk) {
    Ref_Pair_Delete(pair);
    return nullptr;
  }
  return pair;
}

CltnElem Ref_Pair_Id(CltnElem e) { return Id_Key(RP(e)->id); }
int Ref_Pair_Id_Compare(CltnElem e, CltnElem key) {
  int64_t d = static_cast<int64_t>(RP(e)->id) - Id_Of(key);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}
bool Ref_Pair_Id_Equal(CltnElem e, CltnElem key) { return RP(e)->id == Id_Of(key); }

// A null key gives a null descriptor and thus equals a pair whose handle has none.
const RefDesc* Handle_Desc(CltnElem key) {
  return key ? static_cast<const RefHandle*>(key)->desc() : nullptr;
}
// Hashes the descriptor's address and not the handle's, so separate handles on one descriptor find
// the same pair.
uint32_t Handle_Hash(CltnElem key) { return static_cast<uint32_t>(Idtables_Word(const_cast<RefDesc*>(Handle_Desc(key)))); }
// The key points into the pair and is valid only as long as the pair exists.
CltnElem Ref_Pair_Handle(CltnElem e) { return &RP(e)->ref; }
int Ref_Pair_Handle_Compare(CltnElem e, CltnElem key) {
  return Compare_Words(reinterpret_cast<uintptr_t>(RP(e)->ref.desc()),
                       reinterpret_cast<uintptr_t>(Handle_Desc(key)));
}
bool Ref_Pair_Handle_Equal(CltnElem e, CltnElem key) { return RP(e)->ref.desc() == Handle_Desc(key); }

constexpr ElementOps kObjIDRefOps = {
    Id_Hash,            Ref_Pair_Id,        nullptr,
    Same,               Ref_Pair_Copy,      Ref_Pair_Delete,
    Ref_Pair_Id_Compare, Ref_Pair_Id_Equal, Ref_Pair_Attach,
    Ref_Pair_Detach,    Ref_Pair_Read_Text, Ref_Pair_Read_Bin,
    Ref_Pair_Write_Text, Ref_Pair_Write_Bin,
};

// Shares everything with the record above except the hash, the key, the comparison and the
// equality, which go by descriptor.
constexpr ElementOps kRefObjIDOps = {
    Handle_Hash,        Ref_Pair_Handle,    nullptr,
    Same,               Ref_Pair_Copy,      Ref_Pair_Delete,
    Ref_Pair_Handle_Compare, Ref_Pair_Handle_Equal, Ref_Pair_Attach,
    Ref_Pair_Detach,    Ref_Pair_Read_Text, Ref_Pair_Read_Bin,
    Ref_Pair_Write_Text, Ref_Pair_Write_Bin,
};

}  // namespace

ClassNameList::ClassNameList() : HashBase(&kClassNameOps) {}
ClassNameList::~ClassNameList() = default;
ClassNoList::ClassNoList() : HashBase(&kClassNoOps) {}
ClassNoList::~ClassNoList() = default;

// The record is a constant of static lifetime, so tables can keep the pointer as long as they
// live.
const ElementOps* ObjIDThingHash::Ops() { return &kObjIDThingOps; }
const ElementOps* ThingObjIDHash::Ops() { return &kThingObjIDOps; }
const ElementOps* ObjIDRefHash::Ops() { return &kObjIDRefOps; }
const ElementOps* RefObjIDHash::Ops() { return &kRefObjIDOps; }
