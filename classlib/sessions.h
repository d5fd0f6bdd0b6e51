// Shared-object stream sessions: an object held by several owners (a corner
// point of several triangles) is written once and found again as one object.
// A write session numbers the objects it writes (1, 2, ...) and writes an
// object it met before as a reference to its number; a read session records
// what it reads under those numbers. Reference sessions do the same for
// handles on reference descriptors. Sessions keep a stack of identity tables
// (pushTable / popTable) and look a number up innermost first.
//
// One session of each kind is active at a time through its pointer; while a
// pointer is null the shared forms are exactly the plain object forms.
// Text forms: "&<n>\n" and the plain form for a new object, "#<n>\n" for one
// met before, "*" followed by a plain form for an object without number,
// "::<path>::<name>::" for an object in another file (read only: the file
// must be a regular file; its plain form follows the line "#<name>").
// Binary forms: the tag byte, a 4-byte number, and for '&' and '*' the plain
// form.
//
//   writeSharedText, readSharedText, writeSharedBin, readSharedBin
//   ObjectWriteSession, ObjectReadSession, RefWriteSession, RefReadSession
//   activeWriteSession, activeReadSession, activeRefWriteSession,
//   activeRefReadSession, Session_Activation (guard)
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

#include "classlib/idtables.h"
#include "classlib/parr.h"
#include "classlib/refdesc.h"

// The stack of identity tables of a session; the innermost is the current.
template <typename Table>
class SessionTables {
 public:
  SessionTables();
  void push();
  // Removes (and deletes) the current table.
  void pop();
  Table* current() const { return current_; }
  // The first answer of find(table) that is not null, innermost first.
  template <typename Pair, typename Find>
  Pair* Lookup(Find find) const {
    for (int32_t i = tables_.size() - 1; i >= 0; --i) {
      if (Pair* p = find(static_cast<Table*>(const_cast<PArrBase&>(tables_).at(i)))) return p;
    }
    return nullptr;
  }

 private:
  PArrBase tables_;
  Table* current_ = nullptr;
};

class ObjectWriteSession {
 public:
  ObjectWriteSession();
  ~ObjectWriteSession();
  ObjectWriteSession(const ObjectWriteSession&) = delete;
  ObjectWriteSession& operator=(const ObjectWriteSession&) = delete;

  void pushTable() { tables_.push(); }
  void popTable() { tables_.pop(); }
  // The number of an object written before (innermost table first); for a
  // new object the next number n, answered as -n.
  int32_t lookupId(const Thing* object);
  void writeText(std::ostream& out, const Thing* object);
  void writeBin(std::streambuf& out, const Thing* object);

 private:
  bool Record(int32_t id, const Thing* object);
  SessionTables<ThingObjIDHash> tables_;
  int32_t next_id_ = 0;
};

class ObjectReadSession {
 public:
  ObjectReadSession();
  ~ObjectReadSession();
  ObjectReadSession(const ObjectReadSession&) = delete;
  ObjectReadSession& operator=(const ObjectReadSession&) = delete;

  void pushTable() { tables_.push(); }
  void popTable() { tables_.pop(); }
  // The object recorded under id, innermost table first; null when none.
  Thing* lookupObject(int32_t id);
  Thing* readText(std::istream& in);
  Thing* readBin(std::streambuf& in);

 private:
  bool Record(int32_t id, Thing* object);
  Thing* Read_External(std::istream& in);
  SessionTables<ObjIDThingHash> tables_;
};

class RefWriteSession {
 public:
  RefWriteSession();
  ~RefWriteSession();
  RefWriteSession(const RefWriteSession&) = delete;
  RefWriteSession& operator=(const RefWriteSession&) = delete;

  void pushTable() { tables_.push(); }
  void popTable() { tables_.pop(); }
  // As ObjectWriteSession::lookupId, by the descriptor a handle holds.
  int32_t lookupId(RefDesc* desc);
  void writeText(std::ostream& out, RefDesc* desc);
  void writeBin(std::streambuf& out, RefDesc* desc);

 private:
  bool Record(int32_t id, RefDesc* desc);
  SessionTables<RefObjIDHash> tables_;
  int32_t next_id_ = 0;
};

class RefReadSession {
 public:
  // context derives the descriptor that each new handle holds (null: none).
  explicit RefReadSession(RefDesc* context = nullptr);
  ~RefReadSession();
  RefReadSession(const RefReadSession&) = delete;
  RefReadSession& operator=(const RefReadSession&) = delete;

  void pushTable() { tables_.push(); }
  void popTable() { tables_.pop(); }
  // The handle recorded under id; a null handle when none.
  RefHandle lookupReference(int32_t id);
  RefHandle readText(std::istream& in);
  RefHandle readBin(std::streambuf& in);

 private:
  RefHandle Take_New(int32_t id, RefDesc* read, bool* recorded);
  SessionTables<ObjIDRefHash> tables_;
  RefHandle context_;
};

// Null at start: the shared forms are the plain ones.
extern ObjectWriteSession* activeWriteSession;
extern ObjectReadSession* activeReadSession;
extern RefWriteSession* activeRefWriteSession;
extern RefReadSession* activeRefReadSession;

// Makes a session the active one of its kind for the guard's scope and puts
// the previous one back afterwards.
template <typename Session>
class Session_Activation {
 public:
  Session_Activation(Session*& slot, Session* session) : slot_(slot), saved_(slot) { slot_ = session; }
  ~Session_Activation() { slot_ = saved_; }
  Session_Activation(const Session_Activation&) = delete;
  Session_Activation& operator=(const Session_Activation&) = delete;

 private:
  Session*& slot_;
  Session* saved_;
};

// The shared forms: through the active session of their kind, else plain.
void writeSharedText(std::ostream& out, const Thing* object);
Thing* readSharedText(std::istream& in);
void writeSharedBin(std::streambuf& out, const Thing* object);
Thing* readSharedBin(std::streambuf& in);
