/*
 * Keeps elements in a height-balanced binary tree ordered by the element operations' compare, and
 * builds a string-keyed map with pooled entries on top of it. Each node stores which side is
 * higher, and insertion and removal climb the parent links from the changed spot, rotating where
 * the heights would differ by two. Cursors stand in the gaps between elements; those of listed
 * iterators are adjusted whenever nodes come or go, so every change of the tree must keep them,
 * the end pointers and the count in step. The map supplies its own operations, which copy keys and
 * return entries to a pool shared by all maps.
 */
#include "classlib/tree.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "classlib/objstream.h"
#include "platform/vukstate.h"

CLASSLIB_DEFINE_CLASS(TreeBase, "TreeBase", 17);

// A position between two elements: nextNode is the one behind the gap, null at the end. prevNode
// caches the one in front and may be dropped at any time, because Node_Before can work it out
// again.
struct TreeBase::Cursor : CltnCursor {
  TreeBaseNode* nextNode;
  TreeBaseNode* prevNode;  // null: not remembered
};

namespace {

TreeBase::Cursor* Tree_C(CltnCursor* c) { return static_cast<TreeBase::Cursor*>(c); }
const TreeBase::Cursor* Tree_C(const CltnCursor* c) { return static_cast<const TreeBase::Cursor*>(c); }

TreeBaseNode* Leftmost(TreeBaseNode* n) {
  while (n && n->left) n = n->left;
  return n;
}

TreeBaseNode* Rightmost(TreeBaseNode* n) {
  while (n && n->right) n = n->right;
  return n;
}

int32_t Height_Of(const TreeBaseNode* n) {
  if (!n) return 0;
  return 1 + std::max(Height_Of(n->left), Height_Of(n->right));
}

// Balance bytes from the subtree heights; answers the height.
int32_t Fix_Balances(TreeBaseNode* n) {
  if (!n) return 0;
  int32_t l = Fix_Balances(n->left);
  int32_t r = Fix_Balances(n->right);
  n->balance = l == r ? TreeBase::kEven : l > r ? TreeBase::kLeftHigh : TreeBase::kRightHigh;
  return 1 + std::max(l, r);
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------

TreeBase::TreeBase(const ElementOps* o) : SortCltnBase(o) {}

// Takes over the source's element operations but none of its iterators. The end pointers are found
// anew, since the source's point at its own nodes.
TreeBase::TreeBase(const TreeBase& source) : SortCltnBase(source.ops) {
  bool lost = false;
  int32_t copied = 0;
  root_ = Copy_Subtree(source.root_, nullptr, &copied);
  lost = copied != source.count_;
  // A copy that answered null leaves its subtree out; the balance bytes then
  // follow the shape that was copied.
  if (lost) Fix_Balances(root_);
  count_ = copied;
  first_node_ = Leftmost(root_);
  last_node_ = Rightmost(root_);
}

// Copies a node before its children, so that each child can be given its parent. The shape stays
// the same, which is why the balance byte can be copied as it is; copied counts the nodes really
// made.
TreeBaseNode* TreeBase::Copy_Subtree(const TreeBaseNode* source, TreeBaseNode* parent,
                                     int32_t* copied) const {
  if (!source) return nullptr;
  CltnElem e = ops->referenceOnCopy(source->element);
  if (!e) return nullptr;
  auto* n = new TreeBaseNode{parent, nullptr, nullptr, e, source->balance};
  ++*copied;
  n->left = Copy_Subtree(source->left, n, copied);
  n->right = Copy_Subtree(source->right, n, copied);
  return n;
}

// Iterators are detached first because their cursors point at nodes that Free_All deletes.
TreeBase::~TreeBase() {
  detachAllIterators();
  Free_All();
}

// Frees the tree without recursion: it walks down to a leaf, deletes it and goes on at the parent.
// Cutting the parent's link turns that parent into a leaf sooner or later, so the same loop
// reaches the root last.
void TreeBase::Free_All() {
  TreeBaseNode* n = root_;
  while (n) {
    if (n->left) {
      n = n->left;
      continue;
    }
    if (n->right) {
      n = n->right;
      continue;
    }
    TreeBaseNode* p = n->parent;
    if (p) (p->left == n ? p->left : p->right) = nullptr;
    --count_;
    // Kept aside because the node is gone when its element is unreferenced.
    CltnElem e = n->element;
    delete n;
    Unreference(e);
    n = p;
  }
  root_ = first_node_ = last_node_ = nullptr;
  count_ = 0;
}

Thing* TreeBase::newInstance() const { return new TreeBase(); }

Thing* TreeBase::clone() const { return new TreeBase(*this); }

// Trees have no stream form: the stream is marked bad and the caller still gets an empty tree,
// which it owns. The binary functions report the same through binaryStreamOk.
Thing* TreeBase::createFromText(std::istream& in) {
  in.setstate(std::ios::badbit);
  return new TreeBase();
}

Thing* TreeBase::createFromBin(std::streambuf&) {
  binaryStreamOk = false;
  return new TreeBase();
}

Thing* TreeBase::createFromTextOrNull(std::istream& in) {
  delete createFromText(in);
  return nullptr;
}

Thing* TreeBase::createFromBinOrNull(std::streambuf& in) {
  delete createFromBin(in);
  return nullptr;
}

TextReaderFn TreeBase::textReader() const { return createFromText; }

BinReaderFn TreeBase::binReader() const { return createFromBin; }

void TreeBase::writeText(std::ostream& out) const { out.setstate(std::ios::badbit); }

void TreeBase::writeBin(std::streambuf&) const { binaryStreamOk = false; }

// Although nothing can be read, the tree is emptied and falls back to the default element
// operations, so the old contents do not survive the failed read.
void TreeBase::readText(std::istream& in) {
  detachAllIterators();
  Free_All();
  ops = defaultElementOps;
  in.setstate(std::ios::badbit);
}

void TreeBase::readBin(std::streambuf&) {
  detachAllIterators();
  Free_All();
  ops = defaultElementOps;
  binaryStreamOk = false;
}

// Visits every node, as the balance bytes tell only which side is higher; an empty tree has height
// 0, a single node 1.
int32_t TreeBase::height() const { return Height_Of(root_); }

// --- Navigation ---------------------------------------------------------------------------

TreeBaseNode* TreeBase::Successor(TreeBaseNode* n) const {
  if (n->right) return Leftmost(n->right);
  if (n == last_node_) return nullptr;
  while (n->parent && n == n->parent->right) n = n->parent;
  return n->parent;
}

TreeBaseNode* TreeBase::Predecessor(TreeBaseNode* n) const {
  if (n->left) return Rightmost(n->left);
  if (n == first_node_) return nullptr;
  while (n->parent && n == n->parent->left) n = n->parent;
  return n->parent;
}

// Answers the node in front of the gap without moving the cursor: the remembered one, else the
// last node for a cursor at the end, else the predecessor of nextNode. Null means the start or an
// empty tree.
TreeBaseNode* TreeBase::Node_Before(Cursor* c) const {
  if (c->prevNode) return c->prevNode;
  if (!c->nextNode) return last_node_;
  if (c->nextNode == first_node_) return nullptr;
  return Predecessor(c->nextNode);
}

// --- Cursors --------------------------------------------------------------------------------

CltnCursor* TreeBase::newCursor() {
  auto* c = new Cursor;
  c->collection = this;
  c->nextNode = first_node_;
  c->prevNode = nullptr;
  return c;
}

void TreeBase::deleteCursor(CltnCursor* cursor) { delete Tree_C(cursor); }

void TreeBase::copyCursor(CltnCursor* target, const CltnCursor* source) {
  *Tree_C(target) = *Tree_C(source);
}

void TreeBase::resetCursor(CltnCursor* cursor) {
  Tree_C(cursor)->nextNode = first_node_;
  Tree_C(cursor)->prevNode = nullptr;
}

void TreeBase::cursorToEnd(CltnCursor* cursor) {
  Tree_C(cursor)->nextNode = nullptr;
  Tree_C(cursor)->prevNode = last_node_;
}

// In an empty tree both pointers are null, so atStart and atEnd are true together.
bool TreeBase::atStart(const CltnCursor* cursor) const { return Tree_C(cursor)->nextNode == first_node_; }

bool TreeBase::atEnd(const CltnCursor* cursor) const { return Tree_C(cursor)->nextNode == nullptr; }

CltnElem TreeBase::next(CltnCursor* cursor) {
  Cursor* c = Tree_C(cursor);
  TreeBaseNode* n = c->nextNode;
  if (!n) return nullptr;
  // Remembering the node passed lets a following prev step back without a search. With 10 and 20,
  // next answers 10 and stands between them; prev then answers 10 again and stands in front of it.
  c->prevNode = n;
  c->nextNode = Successor(n);
  return n->element;
}

CltnElem TreeBase::prev(CltnCursor* cursor) {
  Cursor* c = Tree_C(cursor);
  if (c->prevNode) {
    c->nextNode = c->prevNode;
    // The gap is now in front of the remembered node, whose own predecessor is not known yet.
    c->prevNode = nullptr;
    return c->nextNode->element;
  }
  // Also catches the empty tree, where both sides are null; from here on a predecessor exists.
  if (c->nextNode == first_node_) return nullptr;
  TreeBaseNode* p = c->nextNode ? Predecessor(c->nextNode) : last_node_;
  c->nextNode = p;
  return p ? p->element : nullptr;
}

CltnElem TreeBase::current(CltnCursor* cursor) {
  return Tree_C(cursor)->nextNode ? Tree_C(cursor)->nextNode->element : nullptr;
}

CltnElem TreeBase::peekPrev(CltnCursor* cursor) {
  Cursor* c = Tree_C(cursor);
  c->prevNode = Node_Before(c);
  return c->prevNode ? c->prevNode->element : nullptr;
}

// Removes the element behind the gap. The successor is taken while n is still linked, and it stays
// valid because Remove_Node relinks nodes and never moves an element to another node.
CltnElem TreeBase::removeAtCursor(CltnCursor* cursor) {
  Cursor* c = Tree_C(cursor);
  TreeBaseNode* n = c->nextNode;
  if (!n) return nullptr;
  TreeBaseNode* following = count_ > 1 ? Successor(n) : nullptr;
  CltnElem e = Remove_Node(n);
  // A cursor no iterator holds is not among the listed ones.
  c->nextNode = following;
  if (c->prevNode == n) c->prevNode = nullptr;
  return e;
}

CltnElem TreeBase::removeBeforeCursor(CltnCursor* cursor) {
  Cursor* c = Tree_C(cursor);
  TreeBaseNode* p = Node_Before(c);
  if (!p) return nullptr;
  c->prevNode = p;
  CltnElem e = Remove_Node(p);
  // The cache still names the deleted node if this cursor belongs to no listed iterator.
  c->prevNode = nullptr;
  if (count_ == 0) c->nextNode = nullptr;
  return e;
}

// Walks down from the root to the node for which cmp gives 0; a negative result means the element
// sorts before the target. On a miss the cursor is left in the gap where the target would stand.
// The tree must not be empty, as the root is used without a test; both callers return earlier in
// that case.
template <typename Cmp>
TreeBaseNode* TreeBase::Descend(Cursor* c, Cmp cmp) {
  c->prevNode = nullptr;
  for (TreeBaseNode* x = root_;;) {
    int d = cmp(x->element);
    if (d == 0) return x;
    TreeBaseNode* child = d < 0 ? x->right : x->left;
    if (child) {
      x = child;
    } else if (d < 0) {
      c->prevNode = x;  // behind the last node visited
      c->nextNode = Successor(x);
      return nullptr;
    } else {
      c->nextNode = x;  // in front of it
      return nullptr;
    }
  }
}

// Searches only behind the cursor. An element already past the target ends the search with the
// cursor unmoved; a last element that is not past it settles the matter without a descent. On a
// hit the cursor stands behind the element found. With 10, 20, 30 and the cursor at the start,
// looking for 25 answers null and leaves the cursor between 20 and 30.
template <typename Cmp>
CltnElem TreeBase::Find_Next_By(Cursor* c, Cmp cmp) {
  if (!c->nextNode) return nullptr;
  int r = cmp(c->nextNode->element);
  if (r > 0) return nullptr;
  if (r == 0) return next(c);
  int r2 = cmp(last_node_->element);
  if (r2 <= 0) {
    c->nextNode = nullptr;
    c->prevNode = last_node_;
    return r2 == 0 ? last_node_->element : nullptr;
  }
  TreeBaseNode* x = Descend(c, cmp);
  if (!x) return nullptr;
  c->prevNode = x;
  c->nextNode = Successor(x);
  return x->element;
}

// The mirror image of Find_Next_By: it looks only in front of the cursor, and on a hit the cursor
// stands in front of the element found.
template <typename Cmp>
CltnElem TreeBase::Find_Prev_By(Cursor* c, Cmp cmp) {
  if (c->nextNode == first_node_) return nullptr;
  // Not null here: the cursor is not at the start, so the tree has an element in front of it.
  TreeBaseNode* p = Node_Before(c);
  c->prevNode = p;
  int r = cmp(p->element);
  if (r < 0) return nullptr;
  if (r == 0) return prev(c);
  int r2 = cmp(first_node_->element);
  if (r2 >= 0) {
    c->nextNode = first_node_;
    c->prevNode = nullptr;
    return r2 == 0 ? first_node_->element : nullptr;
  }
  TreeBaseNode* x = Descend(c, cmp);
  if (!x) return nullptr;
  // prevNode needs no reset, Descend has cleared it.
  c->nextNode = x;
  return x->element;
}

CltnElem TreeBase::findNext(CltnCursor* cursor, CltnElem key) {
  return Find_Next_By(Tree_C(cursor), [&](CltnElem e) { return ops->compare(e, key); });
}

CltnElem TreeBase::findPrev(CltnCursor* cursor, CltnElem key) {
  return Find_Prev_By(Tree_C(cursor), [&](CltnElem e) { return ops->compare(e, key); });
}

// fn takes the place of compare and must rank the elements in the tree's own order, negative for
// those before the target; otherwise the descent takes the wrong branch.
CltnElem TreeBase::searchSortedForward(CltnCursor* cursor, CompareFn fn, void* data) {
  return Find_Next_By(Tree_C(cursor), [&](CltnElem e) { return fn(e, data); });
}

CltnElem TreeBase::searchSortedBackward(CltnCursor* cursor, CompareFn fn, void* data) {
  return Find_Prev_By(Tree_C(cursor), [&](CltnElem e) { return fn(e, data); });
}

// Tests the elements one by one, as a predicate gives no direction. The cursor ends behind the
// hit, or at the end when there is none.
CltnElem TreeBase::findNextIf(CltnCursor* cursor, PredicateFn fn, void* data) {
  while (CltnElem e = next(cursor)) {
    if (fn(e, data)) return e;
  }
  return nullptr;
}

CltnElem TreeBase::findPrevIf(CltnCursor* cursor, PredicateFn fn, void* data) {
  while (CltnElem e = prev(cursor)) {
    if (fn(e, data)) return e;
  }
  return nullptr;
}

// --- Balancing ------------------------------------------------------------------------------

void TreeBase::Replace_Child(TreeBaseNode* parent, TreeBaseNode* old_child, TreeBaseNode* new_child) {
  if (!parent) {
    root_ = new_child;
  } else if (parent->left == old_child) {
    parent->left = new_child;
  } else {
    parent->right = new_child;
  }
}

// Lifts the right child r above p; r's left subtree lies between the two in order and becomes p's
// right one. The order of elements does not change, so the cursors and end pointers stay right.
// The balance bytes are left to the caller.
TreeBaseNode* TreeBase::Rotate_Left(TreeBaseNode* p) {
  TreeBaseNode* r = p->right;
  p->right = r->left;
  if (r->left) r->left->parent = p;
  r->parent = p->parent;
  Replace_Child(p->parent, p, r);
  r->left = p;
  p->parent = r;
  return r;
}

TreeBaseNode* TreeBase::Rotate_Right(TreeBaseNode* p) {
  TreeBaseNode* l = p->left;
  p->left = l->right;
  if (l->right) l->right->parent = p;
  l->parent = p->parent;
  Replace_Child(p->parent, p, l);
  l->right = p;
  p->parent = l;
  return l;
}

namespace {

// Balances of p (the upper) and c (its child) after a double rotation through g.
void Set_Double_Rotation_Balances(TreeBaseNode* p, TreeBaseNode* c, TreeBaseNode* g, bool p_left_high) {
  // g's two subtrees are shared out between p and c, and the one that gets the lower subtree ends
  // high on its outer side. If p was left high and g is left high, g's lower right subtree goes to
  // p, which becomes right high, while c is even.
  unsigned char gb = g->balance;
  if (p_left_high) {
    p->balance = gb == TreeBase::kLeftHigh ? TreeBase::kRightHigh : TreeBase::kEven;
    c->balance = gb == TreeBase::kRightHigh ? TreeBase::kLeftHigh : TreeBase::kEven;
  } else {
    p->balance = gb == TreeBase::kRightHigh ? TreeBase::kLeftHigh : TreeBase::kEven;
    c->balance = gb == TreeBase::kLeftHigh ? TreeBase::kRightHigh : TreeBase::kEven;
  }
  g->balance = TreeBase::kEven;
}

}  // namespace

// On each turn the subtree at c has grown by one level. An even parent becomes high on that side
// and grows too, so the climb goes on; a parent that was high on the other side becomes even and
// keeps its height, which ends it.
void TreeBase::Rebalance_After_Insert(TreeBaseNode* c) {
  for (TreeBaseNode* p = c->parent; p; c = p, p = p->parent) {
    bool left = p->left == c;
    unsigned char side = left ? kLeftHigh : kRightHigh;
    if (p->balance == kEven) {
      p->balance = side;
      continue;
    }
    if (p->balance != side) {
      p->balance = kEven;
      return;
    }
    // c leans the same way as p, so one rotation is enough. Adding 1, 2, 3 makes 1 right high
    // twice over; rotating it left puts 2 on top with both sides even.
    if (c->balance == side) {
      if (left) {
        Rotate_Right(p);
      } else {
        Rotate_Left(p);
      }
      p->balance = c->balance = kEven;
      return;
    }
    // c leans the other way, so its inner child g has to come up through both. Adding 3, 1, 2
    // gives p = 3, c = 1, g = 2: rotating 1 left and then 3 right puts 2 on top.
    TreeBaseNode* g = left ? c->right : c->left;
    if (left) {
      Rotate_Left(c);
      Rotate_Right(p);
    } else {
      Rotate_Right(c);
      Rotate_Left(p);
    }
    Set_Double_Rotation_Balances(p, c, g, left);
    return;
  }
}

// On each turn one side of p, the left if left_lowered, has become one level lower. The climb goes
// on only while the whole subtree has lost a level as well, so a single removal may rotate at
// several levels.
void TreeBase::Rebalance_After_Remove(TreeBaseNode* p, bool left_lowered) {
  while (p) {
    unsigned char lowered = left_lowered ? kLeftHigh : kRightHigh;
    unsigned char other = left_lowered ? kRightHigh : kLeftHigh;
    TreeBaseNode* up = nullptr;  // the node whose subtree became one lower
    // The other side still has the old height, so nothing changes for the nodes above.
    if (p->balance == kEven) {
      p->balance = other;
      return;
    }
    if (p->balance == lowered) {
      p->balance = kEven;
      up = p;
    } else {
      TreeBaseNode* s = left_lowered ? p->right : p->left;
      if (s->balance == kEven) {
        if (left_lowered) {
          Rotate_Left(p);
        } else {
          Rotate_Right(p);
        }
        // With an even sibling the rotated subtree keeps its old height: p stays high towards the
        // other side, s leans towards the side that lost a level, and the climb can stop.
        s->balance = lowered;
        return;
      }
      if (s->balance == other) {
        if (left_lowered) {
          Rotate_Left(p);
        } else {
          Rotate_Right(p);
        }
        p->balance = s->balance = kEven;
        up = s;
      } else {
        TreeBaseNode* g = left_lowered ? s->left : s->right;
        if (left_lowered) {
          Rotate_Right(s);
          Rotate_Left(p);
        } else {
          Rotate_Left(s);
          Rotate_Right(p);
        }
        // The helper wants to know whether p was left high, which is the case when its right side
        // was the one lowered.
        Set_Double_Rotation_Balances(p, s, g, !left_lowered);
        up = g;
      }
    }
    TreeBaseNode* q = up->parent;
    if (!q) return;
    left_lowered = q->left == up;
    p = q;
  }
}

// --- Whole tree -----------------------------------------------------------------------------

CltnElem TreeBase::add(CltnElem element) {
  // Null is refused because it is the answer for "nothing" throughout, also for an element that
  // has an equal one in the tree. In that case the tree keeps no hold on the element and the
  // caller still has to deal with it.
  if (!element) return nullptr;
  auto* node = new TreeBaseNode{nullptr, nullptr, nullptr, element, kEven};
  if (!root_) {
    root_ = first_node_ = last_node_ = node;
    count_ = 1;
    // Every cursor of an empty tree stands at its start and its end at once; it is placed in front
    // of the new element.
    for (CltnIterator* it = iterators; it; it = it->next) Tree_C(it->cursor)->nextNode = node;
    return element;
  }
  // The new node may land between a cursor's two nodes, which would make the remembered one wrong.
  // nextNode stays, so an element inserted into the gap ends up in front of the cursor.
  for (CltnIterator* it = iterators; it; it = it->next) Tree_C(it->cursor)->prevNode = nullptr;
  CltnElem key = ops->acquireForVisit(element);
  TreeBaseNode* parent = nullptr;
  bool as_left = false;
  bool duplicate = false;
  // The two ends are tried before the descent, so elements that arrive in sorted order need at
  // most two comparisons each. The first node has no left child and the last no right one, so the
  // place for the new node is free.
  int c = ops->compare(first_node_->element, key);
  if (c == 0) {
    duplicate = true;
  } else if (c > 0) {
    parent = first_node_;
    as_left = true;
  } else {
    c = ops->compare(last_node_->element, key);
    if (c == 0) {
      duplicate = true;
    } else if (c < 0) {
      parent = last_node_;
    } else {
      for (TreeBaseNode* x = root_;;) {
        int d = ops->compare(x->element, key);
        if (d == 0) {
          duplicate = true;
          break;
        }
        TreeBaseNode* child = d < 0 ? x->right : x->left;
        if (!child) {
          parent = x;
          as_left = d > 0;
          break;
        }
        x = child;
      }
    }
  }
  if (ops->releaseAfterVisit) ops->releaseAfterVisit(element, key);
  if (duplicate) {
    delete node;
    return nullptr;
  }
  node->parent = parent;
  (as_left ? parent->left : parent->right) = node;
  if (as_left && parent == first_node_) first_node_ = node;
  if (!as_left && parent == last_node_) last_node_ = node;
  ++count_;
  Rebalance_After_Insert(node);
  return element;
}

// Takes n out of the tree and answers its element after unreferencing it, so with operations that
// free elements, as the string map's do, the answer must not be used any more.
CltnElem TreeBase::Remove_Node(TreeBaseNode* n) {
  CltnElem element = n->element;
  if (--count_ == 0) {
    root_ = first_node_ = last_node_ = nullptr;
    for (CltnIterator* it = iterators; it; it = it->next) {
      Tree_C(it->cursor)->nextNode = nullptr;
      Tree_C(it->cursor)->prevNode = nullptr;
    }
    delete n;
    Unreference(element);
    return element;
  }
  // Must happen while n is still linked, because Successor follows its links. The successor is the
  // same for all cursors and is looked up once, at the first cursor that needs it.
  TreeBaseNode* following = nullptr;
  bool following_known = false;
  for (CltnIterator* it = iterators; it; it = it->next) {
    Cursor* c = Tree_C(it->cursor);
    if (c->nextNode == n) {
      if (!following_known) {
        following = Successor(n);
        following_known = true;
      }
      c->nextNode = following;
      c->prevNode = nullptr;
    }
    if (c->prevNode == n) c->prevNode = nullptr;
  }
  // The first node has no left child, so the next one in order is in its right subtree or is its
  // parent; the last node mirrors this.
  if (n == first_node_) first_node_ = n->right ? Leftmost(n->right) : n->parent;
  if (n == last_node_) last_node_ = n->left ? Rightmost(n->left) : n->parent;

  // The nodes trade places, not their elements, so cursors that point at s stay valid. Afterwards
  // n has at most a right child and can be cut out like any other node.
  if (n->left && n->right) {
    // The successor s takes n's place with n's balance; n takes s's place.
    TreeBaseNode* s = Leftmost(n->right);
    TreeBaseNode* np = n->parent;
    TreeBaseNode* sp = s->parent;
    TreeBaseNode* sr = s->right;
    std::swap(n->balance, s->balance);
    Replace_Child(np, n, s);
    s->parent = np;
    s->left = n->left;
    s->left->parent = s;
    // If s is n's own right child, the general case would make s its own right child, so n is hung
    // directly below it.
    if (sp == n) {
      s->right = n;
      n->parent = s;
    } else {
      s->right = n->right;
      s->right->parent = s;
      sp->left = n;
      n->parent = sp;
    }
    n->left = nullptr;
    n->right = sr;
    if (sr) sr->parent = n;
  }

  TreeBaseNode* p = n->parent;
  TreeBaseNode* child = n->left ? n->left : n->right;
  // Asked before Replace_Child, which takes n out of the parent's link.
  bool left_lowered = p && p->left == n;
  Replace_Child(p, n, child);
  if (child) child->parent = p;
  if (p) Rebalance_After_Remove(p, left_lowered);
  delete n;
  Unreference(element);
  return element;
}

// The key goes to compare as it is, whereas add first derives it from the element with
// acquireForVisit; the string map therefore passes the text here, not an entry.
CltnElem TreeBase::remove(CltnElem key) {
  for (TreeBaseNode* x = root_; x;) {
    int d = ops->compare(x->element, key);
    if (d == 0) return Remove_Node(x);
    x = d < 0 ? x->right : x->left;
  }
  return nullptr;
}

// Iterators stay attached, unlike in the destructor; their cursors are set to the end of the empty
// tree.
void TreeBase::removeAll() {
  Free_All();
  for (CltnIterator* it = iterators; it; it = it->next) {
    Tree_C(it->cursor)->nextNode = nullptr;
    Tree_C(it->cursor)->prevNode = nullptr;
  }
}

CltnElem TreeBase::find(CltnElem key) {
  for (TreeBaseNode* x = root_; x;) {
    int d = ops->compare(x->element, key);
    if (d == 0) return x->element;
    x = d < 0 ? x->right : x->left;
  }
  return nullptr;
}

CltnElem TreeBase::findSorted(CompareFn fn, void* data) {
  for (TreeBaseNode* x = root_; x;) {
    int d = fn(x->element, data);
    if (d == 0) return x->element;
    x = d < 0 ? x->right : x->left;
  }
  return nullptr;
}

int32_t TreeBase::occurrencesOf(CltnElem key) { return find(key) ? 1 : 0; }

// Visits in order until fn answers false. The successor is read after fn returns, so fn must not
// remove the element it is given.
bool TreeBase::forEach(VisitFn fn, void* data) const {
  for (TreeBaseNode* n = first_node_; n; n = Successor(n)) {
    if (!fn(n->element, data)) return false;
  }
  return true;
}

CltnElem TreeBase::first() { return first_node_ ? first_node_->element : nullptr; }

CltnElem TreeBase::last() { return last_node_ ? last_node_->element : nullptr; }

CltnElem TreeBase::removeFirst() { return first_node_ ? Remove_Node(first_node_) : nullptr; }

CltnElem TreeBase::removeLast() { return last_node_ ? Remove_Node(last_node_) : nullptr; }

// --- Fixed-block pool ------------------------------------------------------------------------

FixedBlockPool::FixedBlockPool(uint32_t slot_size, uint32_t slots_per_block) {
  // A free slot holds the link to the next one: at least a pointer, aligned.
  constexpr uint32_t kWord = sizeof(void*);
  // Rounds up to whole words, with one word as the minimum: with 8-byte pointers 12 becomes 16 and
  // 0 becomes 8.
  slot_size_ = std::max(kWord, (slot_size + kWord - 1) / kWord * kWord);
  slots_per_block_ = std::max(1u, slots_per_block);
  // The extra word behind the slots links the blocks with each other.
  block_bytes_ = slot_size_ * slots_per_block_ + kWord;
}

void* FixedBlockPool::allocate() {
  if (!free_list_) {
    auto* block = new (std::nothrow) char[block_bytes_];
    if (!block) {
      reportOutOfMemory();
      return nullptr;
    }
    // All slots but the last go on the free list and the last is handed out at once. With three
    // slots the caller gets slot 2, and the next two calls get 1 and 0.
    for (uint32_t i = 0; i + 1 < slots_per_block_; ++i) {
      void* slot = block + i * slot_size_;
      *static_cast<void**>(slot) = free_list_;
      free_list_ = slot;
    }
    auto** link = reinterpret_cast<void**>(block + slot_size_ * slots_per_block_);
    *link = blocks_;
    blocks_ = link;
    ++used_count_;
    return block + (slots_per_block_ - 1) * slot_size_;
  }
  void* slot = free_list_;
  free_list_ = *static_cast<void**>(slot);
  ++used_count_;
  return slot;
}

void FixedBlockPool::release(void* slot) {
  if (!slot) return;
  // When the last slot in use comes back, all blocks are freed, and the slot with them, so it must
  // not be linked into the free list.
  if (--used_count_ <= 0) {
    releaseAll();
    return;
  }
  *static_cast<void**>(slot) = free_list_;
  free_list_ = slot;
}

void FixedBlockPool::releaseAll() {
  while (blocks_) {
    void** link = blocks_;
    blocks_ = static_cast<void**>(*link);
    // The link stands behind the slots, so going back by their total size gives the address that
    // new returned. The next link has to be read before this.
    delete[] (reinterpret_cast<char*>(link) - slot_size_ * slots_per_block_);
  }
  free_list_ = nullptr;
  used_count_ = 0;
}

int32_t FixedBlockPool::blockCount() const {
  int32_t n = 0;
  for (void** link = blocks_; link; link = static_cast<void**>(*link)) ++n;
  return n;
}

// --- String map ------------------------------------------------------------------------------

namespace {

constexpr uint32_t kEntriesPerBlock = 30;

// Every string map alive, so that a test reset can empty them before the
// pool lets go of its blocks.
StrMap* g_live_maps = nullptr;

StrMapEntry* E(CltnElem e) { return static_cast<StrMapEntry*>(e); }

// The entry owns a copy of the key, so the caller's text may change or go away later; the value is
// stored as a bare pointer and is never freed here.
StrMapEntry* New_Entry(const char* key, void* value) {
  void* slot = strMapEntryPool().allocate();
  if (!slot) return nullptr;
  size_t n = std::strlen(key);
  char* copy = new char[n + 1];
  std::memcpy(copy, key, n + 1);
  return new (slot) StrMapEntry{copy, value};
}

// The key is freed first: release overwrites the slot with a free-list link or gives up its whole
// block.
void Free_Entry(StrMapEntry* entry) {
  delete[] entry->key;
  strMapEntryPool().release(entry);
}

uint32_t Entry_Hash(CltnElem e) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e)); }
CltnElem Entry_Key(CltnElem e) { return E(e)->key; }
CltnElem Entry_Same(CltnElem e) { return e; }
// A copied entry gets its own key text but shares the value pointer with the source.
CltnElem Entry_Copy(CltnElem e) { return New_Entry(E(e)->key, E(e)->value); }
void Entry_Free(CltnElem e) { Free_Entry(E(e)); }
// The second argument is the key text, not an entry. Entry_Key makes add keep to this, while the
// map's find and remove calls pass the text directly.
int Entry_Compare(CltnElem e, CltnElem key) { return std::strcmp(E(e)->key, static_cast<const char*>(key)); }
bool Entry_Equal(CltnElem e, CltnElem key) { return Entry_Compare(e, key) == 0; }

ElementOps Str_Map_Ops() {
  ElementOps ops = *defaultElementOps;
  ops.hash = Entry_Hash;
  ops.acquireForVisit = Entry_Key;
  ops.releaseAfterVisit = nullptr;
  ops.reference = Entry_Same;
  ops.referenceOnCopy = Entry_Copy;
  ops.unreference = Entry_Free;
  ops.compare = Entry_Compare;
  ops.isEqual = Entry_Equal;
  return ops;
}

const ElementOps& Str_Map_Record() {
  static const ElementOps record = Str_Map_Ops();
  return record;
}

}  // namespace

FixedBlockPool& strMapEntryPool() {
  static FixedBlockPool pool(sizeof(StrMapEntry), kEntriesPerBlock);
  return pool;
}

// The maps have to be emptied first, as their entries live in the pool's blocks and removeAll
// still reads them. The maps themselves stay alive and usable.
void Reset_String_Maps() {
  for (StrMap* m = g_live_maps; m; m = m->live_next_) m->removeAll();
  strMapEntryPool().releaseAll();
}

namespace {
const int kTreeRegistered = Register_State_Reset(Reset_String_Maps);
}  // namespace

// Puts the map at the head of the list of live maps, which Reset_String_Maps walks.
StrMap::StrMap() : TreeBase(&Str_Map_Record()) {
  (void)kTreeRegistered;
  live_next_ = g_live_maps;
  if (g_live_maps) g_live_maps->live_prev_ = this;
  g_live_maps = this;
}

// Only leaves the list of live maps; the entries are freed afterwards by the base destructor.
StrMap::~StrMap() {
  if (live_prev_) {
    live_prev_->live_next_ = live_next_;
  } else if (g_live_maps == this) {
    g_live_maps = live_next_;
  }
  if (live_next_) live_next_->live_prev_ = live_prev_;
}

// Answers 1 when stored, and 0 for a null key, a failed allocation or a key already present, whose
// old value then stays. In the last case add has not taken the new entry, so it is freed here.
int StrMap::insert(const char* key, void* value) {
  if (!key) return 0;
  StrMapEntry* entry = New_Entry(key, value);
  if (!entry) return 0;
  if (add(entry)) return 1;
  Free_Entry(entry);
  return 0;
}

// Null can mean a missing key or a stored null value.
void* StrMap::lookup(const char* key) {
  if (!key) return nullptr;
  CltnElem e = TreeBase::find(const_cast<char*>(key));
  return e ? E(e)->value : nullptr;
}

void* StrMap::take(const char* key) {
  if (!key) return nullptr;
  CltnElem e = TreeBase::find(const_cast<char*>(key));
  if (!e) return nullptr;
  // Read before the removal, which frees the entry.
  void* value = E(e)->value;
  TreeBase::remove(const_cast<char*>(key));
  return value;
}

bool StrMap::forEachPair(PairFn fn, void* data) const {
  // The lambda captures nothing, so the caller's function and data travel through forEach's data
  // pointer. The local struct is enough because forEach finishes before it goes out of scope.
  struct Ctx {
    PairFn fn;
    void* data;
  } ctx{fn, data};
  return forEach(
      [](CltnElem e, void* d) {
        auto* c = static_cast<Ctx*>(d);
        return c->fn(E(e)->key, E(e)->value, c->data);
      },
      &ctx);
}
