#include "viewer/outtrees.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/treeview.h"
#include "resview/outkeys.h"
#include "viewer/viewtree.h"

namespace {

constexpr int kGroupNodeBit = 0x10000000;
constexpr int kNodeState = 2;
constexpr int kLeafState = 0x10;

ViewTreeItem* Add(ViewTree* tree, ViewTreeItem* parent, const std::string& text, int value, int state, int id,
                  void* data) {
  return ViewTreeItem::create(tree, parent, text.c_str(), value, state | kTreeItemOwned, id, data);
}

std::string Object_Text(const OutputObject& o) {
  return o.displayNumber > 0 ? std::to_string(o.displayNumber) + ": " + o.name : o.name;
}

// The items of the row's states that are on and apply to it.
void Add_States(ViewTree* tree, ViewTreeItem* rowItem, SelectionRow* row, int* children) {
  for (SelectionItemState& st : row->states) {
    if (!st.item || st.state == 0 || !itemAppliesToRow(st.item, row)) continue;
    const SelectionItem& item = *st.item;
    const OutputObjectClass* cls = item.objectClass;
    if (!cls) {
      Add(tree, rowItem, item.name, item.value, kLeafState, item.key, &st);
      ++*children;
      continue;
    }
    bool all = true;
    for (const ObjectChoice& c : st.choices) all = all && c.flag != 0;
    if (st.choices.empty() || all) {
      const std::string text = (st.choices.empty() ? "" : "alle ") + cls->name + ": " + item.name;
      Add(tree, rowItem, text, item.value, kLeafState, item.key, &st);
      ++*children;
      continue;
    }
    ViewTreeItem* node = Add(tree, rowItem, cls->name + ": " + item.name, item.value, kNodeState, item.key, &st);
    int chosen = 0;
    for (const ObjectChoice& c : st.choices) {
      if (!c.object || c.flag == 0) continue;
      Add(tree, node, Object_Text(*c.object), c.object->mode, kLeafState, c.object->number, c.object);
      ++chosen;
    }
    if (chosen == 0) {
      tree->remove(node);
    } else {
      node->setStateBits(kLeafState, 0xFF);
      ++*children;
    }
  }
}

}  // namespace

ViewTree* buildPrintListPreview(OutputSelection* selection) {
  if (!selection) return nullptr;
  auto* tree = new ViewTree(nullptr, 0);
  ViewTreeItem* root = Add(tree, nullptr, selection->title, 0, kNodeState, -1, nullptr);
  for (const auto& owned : selection->rows) {
    SelectionRow* row = owned.get();
    if (row->mode == 0) continue;
    const SelectionGroup* group = row->group;
    ViewTreeItem* parent = nullptr;
    if (row->parent)
      parent = tree->findByIdAndData(static_cast<int>(row->parent->id), row->parent, nullptr, -1);
    else if (group)
      parent = tree->findById(group->key | kGroupNodeBit, nullptr, -1);
    if (!parent) parent = root;
    if (row->isGroupRow() && group && group->kind > 1000) {
      Add(tree, root, group->name, group->value, kNodeState, group->key | kGroupNodeBit, row);
      continue;
    }
    std::string text = row->name;
    if (row->number > 0) {
      text = std::to_string(row->number) + ": " + row->name;
      if (group) text = group->text + " " + text;
    }
    ViewTreeItem* item = Add(tree, parent, text, row->treeValue, kNodeState, static_cast<int>(row->id), row);
    if (row->isNode()) continue;
    int children = 0;
    Add_States(tree, item, row, &children);
    if (children == 0) tree->remove(item);
  }
  return tree;
}

void clearExcludedMarks(ViewTree* tree) {
  if (!tree || !tree->tree()) return;
  setTreeViewItemState(tree->tree(), -1, nullptr, TREEVIEW_EXCLUDED);
  std::vector<TreeViewElement*> leaves;
  tree->apply(
      nullptr, -1,
      [](ViewTreeItem* item, void* data, int) {
        if ((item->state & TREEVIEW_CHECKABLE) && item->element)
          static_cast<std::vector<TreeViewElement*>*>(data)->push_back(item->element);
        return true;
      },
      &leaves);
  for (TreeViewElement* e : leaves) {
    for (TreeViewElement* up = e; up; up = getTreeViewParent(up)) {
      TreeViewItem* item = getTreeViewItem(up);
      if (!item || (up != e && !(item->state & TREEVIEW_EXCLUDED))) break;
      item->state &= ~TREEVIEW_EXCLUDED;
    }
  }
}

int showPrintListPreview(OutputSelection* selection) {
  ViewTree* tree = buildPrintListPreview(selection);
  if (!tree) return 0;
  clearExcludedMarks(tree);
  updateTreeViewState(tree->tree());
  TreeViewSheetRecord record;
  record.flags = 0x1D20;
  record.width = NPIXEL_X - 31;
  record.height = NPIXEL_Y - 31;
  record.centre_x = (NPIXEL_X - 11) / 2;
  record.centre_y = (NPIXEL_Y - 11) / 2;
  const int answer = TreeViewPropSheet("DRUCKLISTENVORSCHAU", 0, tree->tree(), &record);
  delete tree;
  return answer;
}
