// Hash tables that differ from HashBase only in their element records.
//
// The class tables index the registry's ClassDesc records by class name and
// by class number; they have no ClassDesc of their own (a kind test answers
// as HashBase), and the registry keeps one of each.
//
// The object-identity tables hold pairs of an object id and an object or a
// reference, keyed one way or the other; they are registered classes and
// stream like HashBase, with the pairs written by their records: id then
// object for the object pairs, handle then id for the reference pairs.
//
//   ClassNameList, ClassNoList          find by name text / by &number
//   ObjIDThingPair, ObjIDRefPair        the owned pairs
//   ObjIDThingHash (33), ThingObjIDHash (34), ObjIDRefHash (53), RefObjIDHash (54)
//   Id_Key                              an id as a key word
#pragma once

#include <cstdint>
#include <vector>

#include "classlib/hashbase.h"
#include "classlib/objstream.h"
#include "classlib/refdesc.h"

// --- Class tables ------------------------------------------------------------------

// Key: the class name text.
class ClassNameList : public HashBase {
 public:
  ClassNameList();
  ~ClassNameList() override;
  const ClassDesc* findName(const char* name) { return static_cast<const ClassDesc*>(find(const_cast<char*>(name))); }
};

// Key: a pointer to an int32 holding the class number.
class ClassNoList : public HashBase {
 public:
  ClassNoList();
  ~ClassNoList() override;
  const ClassDesc* findNumber(int32_t number) { return static_cast<const ClassDesc*>(find(&number)); }
};

// --- Identity tables ----------------------------------------------------------------

struct ObjIDThingPair {
  int32_t id;
  Thing* object;  // not owned
};

struct ObjIDRefPair {
  int32_t id;
  RefHandle ref;
};

// An id as the key word of the id-keyed tables.
inline CltnElem Id_Key(int32_t id) {
  return reinterpret_cast<CltnElem>(static_cast<uintptr_t>(static_cast<uint32_t>(id)));
}

namespace internal {

// The objects the pair readers make while one table is read. Pairs never
// own their objects, so when the table's read fails (and the table is left
// empty) nobody could reach them: they are deleted with it. A table read
// inside another one hands its objects on to the outer read.
class Pair_Read_Scope {
 public:
  Pair_Read_Scope();
  ~Pair_Read_Scope();
  Pair_Read_Scope(const Pair_Read_Scope&) = delete;
  Pair_Read_Scope& operator=(const Pair_Read_Scope&) = delete;
  // Ends the read: deletes the objects when it failed.
  void Finish(bool failed);
  // Takes an object a pair reader made; false when no table is being read.
  static bool Keep(Thing* object);

 private:
  std::vector<Thing*> objects_;
  Pair_Read_Scope* outer_;
};

}  // namespace internal

// What the four tables share: their record throughout, and the class's own
// readers (the new table is answered also when reading failed, then empty).
template <typename Derived>
class IdentityTable : public HashBase {
 public:
  IdentityTable() : HashBase(Derived::Ops()) {}
  IdentityTable(const IdentityTable& source) : HashBase(source) {}
  explicit IdentityTable(std::istream& in) : HashBase(Derived::Ops()) { readText(in); }
  explicit IdentityTable(std::streambuf& in) : HashBase(Derived::Ops()) { readBin(in); }

  Thing* newInstance() const override { return new Derived(); }
  Thing* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
  TextReaderFn textReader() const override { return createFromText; }
  BinReaderFn binReader() const override { return createFromBin; }
  void readText(std::istream& in) override {
    internal::Pair_Read_Scope scope;
    Reread(in, Derived::Ops());
    scope.Finish(in.fail());
  }
  void readBin(std::streambuf& in) override {
    internal::Pair_Read_Scope scope;
    Reread(in, Derived::Ops());
    scope.Finish(!binaryStreamOk);
  }

  static Thing* createFromText(std::istream& in) { return new Derived(in); }
  static Thing* createFromBin(std::streambuf& in) { return new Derived(in); }
  static Thing* createFromTextOrNull(std::istream& in) { return ::createFromText<Derived>(in); }
  static Thing* createFromBinOrNull(std::streambuf& in) { return ::createFromBin<Derived>(in); }
};

// id -> object.
class ObjIDThingHash : public IdentityTable<ObjIDThingHash> {
  CLASSLIB_CLASS(ObjIDThingHash, HashBase)

 public:
  using IdentityTable::IdentityTable;
  static const ElementOps* Ops();
  ObjIDThingPair* findId(int32_t id) { return static_cast<ObjIDThingPair*>(find(Id_Key(id))); }
};

// object -> id.
class ThingObjIDHash : public IdentityTable<ThingObjIDHash> {
  CLASSLIB_CLASS(ThingObjIDHash, HashBase)

 public:
  using IdentityTable::IdentityTable;
  static const ElementOps* Ops();
  ObjIDThingPair* findObject(const Thing* object) {
    return static_cast<ObjIDThingPair*>(find(const_cast<Thing*>(object)));
  }
};

// id -> reference.
class ObjIDRefHash : public IdentityTable<ObjIDRefHash> {
  CLASSLIB_CLASS(ObjIDRefHash, HashBase)

 public:
  using IdentityTable::IdentityTable;
  static const ElementOps* Ops();
  ObjIDRefPair* findId(int32_t id) { return static_cast<ObjIDRefPair*>(find(Id_Key(id))); }
};

// reference -> id; the key is a pointer to a handle, and handles are equal
// when they hold the same descriptor (a null key counts as a null handle).
class RefObjIDHash : public IdentityTable<RefObjIDHash> {
  CLASSLIB_CLASS(RefObjIDHash, HashBase)

 public:
  using IdentityTable::IdentityTable;
  static const ElementOps* Ops();
  ObjIDRefPair* findHandle(const RefHandle& handle) {
    return static_cast<ObjIDRefPair*>(find(const_cast<RefHandle*>(&handle)));
  }
};
