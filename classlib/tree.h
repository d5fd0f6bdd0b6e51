// The sorted collection: an AVL tree of element words ordered by the element
// record's compare, keys unique, the smallest and the greatest element at
// hand, cursors that walk in ascending order and stay valid while the tree
// changes. A tree has no stream form: every write or read marks the stream
// failed. The string map keys owned copies of texts (by byte value) to
// pointers that it does not own; its entries come from one pool of fixed
// blocks shared by all string maps.
//
//   TreeBase (class 17): the CltnBase and OrdCltnBase operations; root,
//                        height and balance for diagnostics
//   StrMap: insert, lookup / find, take, forEachPair
//   FixedBlockPool: allocate, release, releaseAll; strMapEntryPool
#pragma once

#include <cstdint>

#include "classlib/cltn.h"

struct TreeBaseNode {
  TreeBaseNode* parent;
  TreeBaseNode* left;
  TreeBaseNode* right;
  CltnElem element;
  unsigned char balance;  // '=' even, 'L' left higher, 'R' right higher
};

class TreeBase : public SortCltnBase {
  CLASSLIB_CLASS(TreeBase, SortCltnBase)

 public:
  // The cursor of this collection (its layout is the class's own).
  struct Cursor;

  static constexpr unsigned char kEven = 0x3D;
  static constexpr unsigned char kLeftHigh = 0x4C;
  static constexpr unsigned char kRightHigh = 0x52;

  // A null record means the default one.
  explicit TreeBase(const ElementOps* ops = nullptr);
  // Same record and shape; every element by referenceOnCopy.
  TreeBase(const TreeBase& source);
  TreeBase& operator=(const TreeBase&) = delete;
  ~TreeBase() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  // The readers make an empty tree and mark the stream failed.
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // Write nothing and mark the stream failed.
  void writeText(std::ostream& out) const override;
  void writeBin(std::streambuf& out) const override;
  // Empty the tree (default record) and mark the stream failed.
  void readText(std::istream& in) override;
  void readBin(std::streambuf& in) override;

  CltnCursor* newCursor() override;
  void deleteCursor(CltnCursor* cursor) override;
  void copyCursor(CltnCursor* target, const CltnCursor* source) override;
  void resetCursor(CltnCursor* cursor) override;
  void cursorToEnd(CltnCursor* cursor) override;
  bool atStart(const CltnCursor* cursor) const override;
  bool atEnd(const CltnCursor* cursor) const override;
  CltnElem next(CltnCursor* cursor) override;
  CltnElem prev(CltnCursor* cursor) override;
  CltnElem current(CltnCursor* cursor) override;
  CltnElem peekPrev(CltnCursor* cursor) override;
  CltnElem removeAtCursor(CltnCursor* cursor) override;
  CltnElem removeBeforeCursor(CltnCursor* cursor) override;
  // Ordered searches from the cursor; a miss leaves the cursor where the key
  // would be inserted.
  CltnElem findNext(CltnCursor* cursor, CltnElem key) override;
  CltnElem findPrev(CltnCursor* cursor, CltnElem key) override;
  CltnElem searchSortedForward(CltnCursor* cursor, CompareFn fn, void* data) override;
  CltnElem searchSortedBackward(CltnCursor* cursor, CompareFn fn, void* data) override;
  CltnElem findNextIf(CltnCursor* cursor, PredicateFn fn, void* data) override;
  CltnElem findPrevIf(CltnCursor* cursor, PredicateFn fn, void* data) override;

  int32_t size() const override { return count_; }
  // Refuses null and an element whose key compares equal to a stored one.
  CltnElem add(CltnElem element) override;
  CltnElem remove(CltnElem key) override;
  void removeAll() override;
  CltnElem find(CltnElem key) override;
  // Descent with fn(element, data): 0 found, negative right, positive left.
  CltnElem findSorted(CompareFn fn, void* data) override;
  int32_t occurrencesOf(CltnElem key) override;
  bool forEach(VisitFn fn, void* data) const override;
  bool isEmpty() const override { return count_ == 0; }

  CltnElem first() override;
  CltnElem last() override;
  CltnElem removeFirst() override;
  CltnElem removeLast() override;

  const TreeBaseNode* root() const { return root_; }
  // Levels of the tree (0 when empty).
  int32_t height() const;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
  // As those, but answering null: a tree never reads.
  static Thing* createFromTextOrNull(std::istream& in);
  static Thing* createFromBinOrNull(std::streambuf& in);

 private:
  // Descends from the root: the equal node, or null with the cursor left
  // where the key would be inserted.
  template <typename Cmp>
  TreeBaseNode* Descend(Cursor* c, Cmp cmp);
  template <typename Cmp>
  CltnElem Find_Next_By(Cursor* c, Cmp cmp);
  template <typename Cmp>
  CltnElem Find_Prev_By(Cursor* c, Cmp cmp);

  TreeBaseNode* Successor(TreeBaseNode* n) const;
  TreeBaseNode* Predecessor(TreeBaseNode* n) const;
  TreeBaseNode* Node_Before(Cursor* c) const;
  void Replace_Child(TreeBaseNode* parent, TreeBaseNode* old_child, TreeBaseNode* new_child);
  TreeBaseNode* Rotate_Left(TreeBaseNode* p);
  TreeBaseNode* Rotate_Right(TreeBaseNode* p);
  void Rebalance_After_Insert(TreeBaseNode* c);
  void Rebalance_After_Remove(TreeBaseNode* p, bool left_lowered);
  CltnElem Remove_Node(TreeBaseNode* n);
  // Frees every node (post-order, no recursion), unreferencing the elements.
  void Free_All();
  TreeBaseNode* Copy_Subtree(const TreeBaseNode* source, TreeBaseNode* parent, int32_t* copied) const;

  TreeBaseNode* root_ = nullptr;
  TreeBaseNode* first_node_ = nullptr;
  TreeBaseNode* last_node_ = nullptr;
  int32_t count_ = 0;
};

// Slots of one size handed out from blocks of slotsPerBlock slots; a block
// holds its slots and then a link word to the previous block. Every block is
// freed when the last slot comes back.
class FixedBlockPool {
 public:
  FixedBlockPool(uint32_t slot_size, uint32_t slots_per_block);
  FixedBlockPool(const FixedBlockPool&) = delete;
  FixedBlockPool& operator=(const FixedBlockPool&) = delete;

  // A slot of slotSize bytes; a failed block allocation reports 0x2003.
  void* allocate();
  void release(void* slot);
  void releaseAll();

  int32_t usedCount() const { return used_count_; }
  uint32_t slotSize() const { return slot_size_; }
  uint32_t blockBytes() const { return block_bytes_; }
  // Blocks held (diagnostics).
  int32_t blockCount() const;

 private:
  int32_t used_count_ = 0;
  void** blocks_ = nullptr;  // link word of the newest block
  void* free_list_ = nullptr;
  uint32_t slot_size_;
  uint32_t slots_per_block_;
  uint32_t block_bytes_;
};

// The pool of the string-map entries (slot size of two words, 30 per block).
FixedBlockPool& strMapEntryPool();

struct StrMapEntry {
  char* key;  // the map's own copy
  void* value;
};

class StrMap : public TreeBase {
 public:
  StrMap();
  ~StrMap() override;

  // Stores a copy of key with value: 1; 0 when the key is present (the first
  // value stays).
  int insert(const char* key, void* value);
  // The value stored under key, or null.
  void* lookup(const char* key);
  void* find(const char* key) { return lookup(key); }
  // The value under key after removing its entry; null when none.
  void* take(const char* key);
  using PairFn = bool (*)(const char* key, void* value, void* data);
  // fn for every entry in key order until it answers false.
  bool forEachPair(PairFn fn, void* data) const;

 private:
  friend void Reset_String_Maps();
  StrMap* live_prev_ = nullptr;
  StrMap* live_next_ = nullptr;
};
