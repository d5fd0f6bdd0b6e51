/*
 * Reads, writes, links and evaluates the vertices of a result view, each method written once as a
 * template and built for Point3D and Point2D at the end. Reading goes from the base outwards,
 * first the descriptor, then the coordinates, then the fields of the class, and writing must keep
 * the same order. Nodes and vertex nodes share a singly linked chain in which node and nextAtNode
 * have to change together. A node read from text only notes its attachments; resolveAttachments
 * turns them into links once the part has its members.
 */
#include "feview/fevertex.h"

#include <type_traits>

#include "feview/fepart.h"
#include "feview/festate.h"
#include "resview/tableformat.h"

// The name is also the tag in front of an object in a part's text, so renaming a class makes texts
// already written unreadable. Name and number must match the table in fereg_test.cpp.
template <>
ClassDesc FEViewVertexT<Point3D>::staticClassDesc = {nullptr, nullptr, "FEViewVertex3D", 551};
template <>
ClassDesc FEViewVertexNodeT<Point3D>::staticClassDesc = {nullptr, nullptr, "FEViewVertexNode3D", 559};
template <>
ClassDesc FEViewAreaVertexT<Point3D>::staticClassDesc = {nullptr, nullptr, "FEViewAreaVertex3D", 582};
template <>
ClassDesc FEViewNodeT<Point3D>::staticClassDesc = {nullptr, nullptr, "FEViewNode3D", 580};
template <>
ClassDesc FEViewLineVertexT<Point3D>::staticClassDesc = {nullptr, nullptr, "FEViewLineVertex3D", 581};
template <>
ClassDesc FEViewVertexT<Point2D>::staticClassDesc = {nullptr, nullptr, "FEViewVertex2D", 550};
template <>
ClassDesc FEViewVertexNodeT<Point2D>::staticClassDesc = {nullptr, nullptr, "FEViewVertexNode2D", 558};
template <>
ClassDesc FEViewAreaVertexT<Point2D>::staticClassDesc = {nullptr, nullptr, "FEViewAreaVertex2D", 572};
template <>
ClassDesc FEViewNodeT<Point2D>::staticClassDesc = {nullptr, nullptr, "FEViewNode2D", 569};
template <>
ClassDesc FEViewLineVertexT<Point2D>::staticClassDesc = {nullptr, nullptr, "FEViewLineVertex2D", 570};

namespace {

// Removed from the selector before a vertex is asked for its value: 0x80001 reaches valueAt as 1.
constexpr int kSelectNodeModifier = 0x80000;

// Used with if constexpr, so the branch for z is not even instantiated for Point2D, which
// therefore needs no such member.
template <typename P>
constexpr bool kIs3D = std::is_same_v<P, Point3D>;

}  // namespace

// --- FEViewVertexT -----------------------------------------------------------------------

template <typename P>
void FEViewVertexT<P>::setPosition(float x, float y, float z) {
  this->x = x;
  this->y = y;
  if constexpr (kIs3D<P>) this->z = z;
  (void)z;
}

template <typename P>
void FEViewVertexT<P>::Read_Vertex(std::istream& in) {
  // The descriptor's id and valueNodeNo stand before the coordinates, as Write_Vertex puts them.
  FEViewValueNodeDesc::readText(in);
  if constexpr (kIs3D<P>)
    in >> this->x >> this->y >> this->z;
  else
    in >> this->x >> this->y;
}

template <typename P>
void FEViewVertexT<P>::Read_Vertex(std::streambuf& in) {
  // The binary form is read purely by position, so a field added or moved here needs the same
  // change in the writer, or everything after it is misread.
  FEViewValueNodeDesc::readBin(in);
  readBinFloat(in, this->x);
  readBinFloat(in, this->y);
  if constexpr (kIs3D<P>) readBinFloat(in, this->z);
}

template <typename P>
void FEViewVertexT<P>::Write_Vertex(std::ostream& out) const {
  FEViewValueNodeDesc::writeText(out);
  // The digits follow the stream's precision: with the default of six, 1.2345678 is written as
  // 1.23457.
  out << static_cast<double>(this->x) << ' ' << static_cast<double>(this->y);
  if constexpr (kIs3D<P>) out << ' ' << static_cast<double>(this->z);
  out << '\n';
}

template <typename P>
void FEViewVertexT<P>::Write_Vertex(std::streambuf& out) const {
  FEViewValueNodeDesc::writeBin(out);
  writeBinFloat(out, this->x);
  writeBinFloat(out, this->y);
  if constexpr (kIs3D<P>) writeBinFloat(out, this->z);
}

template <typename P>
Thing* FEViewVertexT<P>::createFromText(std::istream& in) {
  // Each class has its own pair of these functions because textReader and binReader hand them out;
  // an inherited one would create the base class.
  return Create_Text_Checked<FEViewVertexT>(in);
}
template <typename P>
Thing* FEViewVertexT<P>::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewVertexT>(in);
}

// --- FEViewVertexNodeT ----------------------------------------------------------------------

template <typename P>
void FEViewVertexNodeT<P>::Unlink() {
  // Detaching comes first, while nextAtNode still names the successor: when B leaves the chain A,
  // B, C, the node needs it to join A to C.
  if (node) node->detachVertexNode(this);
  node = nullptr;
  nextAtNode = nullptr;
}

template <typename P>
Geometric* FEViewVertexNodeT<P>::attachedAt(int index) const {
  return index == 0 ? node : nullptr;
}

template <typename P>
MinMax FEViewVertexNodeT<P>::nodeValueRange(int* status, int selector, int arg) const {
  // The selector is passed on unchanged, since the node removes the modifier bit itself.
  if (node) return node->attachedValueRange(status, selector, arg);
  // Here x enters the range whatever the status says, unlike in attachedValueRange, so a caller
  // must check the status before using the range.
  float x = static_cast<float>(this->valueAt(status, selector & ~kSelectNodeModifier, arg));
  return MinMax(x, x);
}

template <typename P>
Thing* FEViewVertexNodeT<P>::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewVertexNodeT>(in);
}
template <typename P>
Thing* FEViewVertexNodeT<P>::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewVertexNodeT>(in);
}

// --- FEViewAreaVertexT ------------------------------------------------------------------------

template <typename P>
void FEViewAreaVertexT<P>::Read_Area_Vertex(std::istream& in) {
  this->Read_Vertex(in);
  // The 2D vertex stores no u and v, so its text is the same as that of a plain vertex.
  if constexpr (kIs3D<P>) in >> u >> v;
}

template <typename P>
void FEViewAreaVertexT<P>::Read_Area_Vertex(std::streambuf& in) {
  this->Read_Vertex(in);
  if constexpr (kIs3D<P>) {
    readBinFloat(in, u);
    readBinFloat(in, v);
  }
}

template <typename P>
void FEViewAreaVertexT<P>::writeText(std::ostream& out) const {
  this->Write_Vertex(out);
  if constexpr (kIs3D<P>) out << static_cast<double>(u) << ' ' << static_cast<double>(v) << '\n';
}

template <typename P>
void FEViewAreaVertexT<P>::writeBin(std::streambuf& out) const {
  this->Write_Vertex(out);
  if constexpr (kIs3D<P>) {
    writeBinFloat(out, u);
    writeBinFloat(out, v);
  }
}

template <typename P>
Thing* FEViewAreaVertexT<P>::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewAreaVertexT>(in);
}
template <typename P>
Thing* FEViewAreaVertexT<P>::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewAreaVertexT>(in);
}

// --- FEViewNodeT -------------------------------------------------------------------------------

template <typename P>
int FEViewNodeT<P>::attachedCount() const {
  int n = 0;
  for (VertexNode* vn = firstVertexNode; vn; vn = vn->nextAtNode) ++n;
  return n;
}

template <typename P>
Geometric* FEViewNodeT<P>::attachedAt(int index) const {
  // Without this test a negative index would skip the loop and return the head. An index past the
  // end runs the chain out and gives null.
  if (index < 0) return nullptr;
  VertexNode* vn = firstVertexNode;
  while (vn && index-- > 0) vn = vn->nextAtNode;
  return vn;
}

template <typename P>
void FEViewNodeT<P>::attachVertexNode(VertexNode* vn) {
  // Linking a vertex node that already heads this chain would make it its own successor, and every
  // walk along the chain would then never end.
  if (!vn || vn->node == this) return;
  if (vn->node) vn->node->releaseVertexNodes();
  // The old head must be stored in vn before firstVertexNode is overwritten, or the rest of the
  // chain is lost.
  vn->nextAtNode = firstVertexNode;
  vn->node = this;
  firstVertexNode = vn;
}

template <typename P>
void FEViewNodeT<P>::detachVertexNode(VertexNode* vn) {
  // link points at the pointer that leads to the current vertex node, so the head and a later
  // place are removed in the same way. A vn that is not in this chain is left untouched.
  for (VertexNode** link = &firstVertexNode; *link; link = &(*link)->nextAtNode) {
    if (*link == vn) {
      *link = vn->nextAtNode;
      vn->node = nullptr;
      vn->nextAtNode = nullptr;
      return;
    }
  }
}

template <typename P>
void FEViewNodeT<P>::releaseVertexNodes() {
  VertexNode* vn = firstVertexNode;
  firstVertexNode = nullptr;
  while (vn) {
    // Saved before nextAtNode is cleared, or the walk would stop after the first vertex node.
    VertexNode* next = vn->nextAtNode;
    vn->node = nullptr;
    vn->nextAtNode = nullptr;
    vn = next;
  }
}

template <typename P>
MinMax FEViewNodeT<P>::attachedValueRange(int* status, int selector, int arg) const {
  MinMax range;
  int word = 0;
  for (VertexNode* vn = firstVertexNode; vn; vn = vn->nextAtNode) {
    // A status of its own for each vertex node, so that one answer cannot hide another and the
    // caller's pointer may be null. If two answer 2 and 5 with status 1 and a third answers with
    // 8, the range is 2 to 5 and word is 1 | 8 = 9.
    int st = 0;
    float x = static_cast<float>(vn->valueAt(&st, selector & ~kSelectNodeModifier, arg));
    if (st == statusOk) {
      range.include(x);
      word |= statusOk;
    } else {
      word |= st;
    }
  }
  if (status) *status = combineStatus(word);
  return range;
}

template <typename P>
void FEViewNodeT<P>::writeText(std::ostream& out) const {
  this->Write_Vertex(out);
  int n = attachedCount();
  out << n << '\n';
  // First attached first: the reader's attaching puts them back in order.
  for (int i = n - 1; i >= 0; --i) {
    // The loop asks for the highest index first because index 0 is the last one attached.
    const Geometric* vn = attachedAt(i);
    const auto* holder = As_Geometric(vn->descriptorKey());
    // The -1 stands in for a missing holder so that each line keeps two numbers and the reader
    // stays in step.
    out << (holder ? holder->number() : -1) << ' ' << vn->number() << '\n';
  }
}

template <typename P>
void FEViewNodeT<P>::Read_Node(std::istream& in) {
  this->Read_Vertex(in);
  // Drops pairs left from an earlier read that was never resolved.
  pending_.clear();
  int count = 0;
  if (!(in >> count)) return;
  for (int i = 0; i < count; ++i) {
    std::pair<int, int> path;
    if (!(in >> path.first >> path.second)) return;
    // The pair is read in any case, to leave the stream behind this node, but kept only while a
    // part is being read, since that part does the resolving.
    if (feviewGlobals.currentReadPart) pending_.push_back(path);
  }
}

template <typename P>
void FEViewNodeT<P>::resolveAttachments(FEViewPart* part) {
  for (auto [holder, number] : pending_) {
    const int path[2] = {holder, number};
    // The line "4 7" becomes the path {4, 7}: number 7 inside the holder numbered 4. The predicate
    // limits the match to vertex nodes, so another kind of object with the same number is passed
    // over.
    Geometric* found = part->findByPath(path, 2, GeoGroup::isKindOfPredicate,
                                        const_cast<ClassDesc*>(&VertexNode::staticClassDesc));
    if (auto* vn = castdownChecked<VertexNode>(found)) attachVertexNode(vn);
  }
  // A second call must not attach the same pairs again.
  pending_.clear();
}

template <typename P>
bool FEViewNodeT<P>::dump(int mode, void* pointer) {
  if (mode != 1) return Descriptor_Dump(this, mode, pointer);
  auto* record = static_cast<DumpRecord*>(pointer);
  if (!record) return false;
  // Looked up before the file is tested, so with no such format the default output runs even for a
  // record without a file.
  const TableFormat* format = findTableFormat(kIs3D<P> ? "FEViewNode3DInfo" : "FEViewNode2DInfo");
  if (!format) return Descriptor_Dump(this, mode, pointer);
  FILE* file = record->file;
  if (!file) return false;
  // The shared format's title is filled for this node only.
  auto* shared = const_cast<TableFormat*>(format);
  // Starts as an empty string, so the title is valid text even if no label is copied in.
  char label[40] = "";
  this->copyLabel(label, sizeof label);
  shared->formatTitleLine(0, 0, label);
  shared->writeTableHead(file, false);
  if constexpr (kIs3D<P>)
    shared->writeRow(file, 0, static_cast<double>(this->x), static_cast<double>(this->y),
                     static_cast<double>(this->z));
  else
    shared->writeRow(file, 0, static_cast<double>(this->x), static_cast<double>(this->y));
  int n = attachedCount();
  if (n > 0) {
    shared->writeRow(file, 1);
    for (int i = n - 1; i >= 0; --i) {
      Geometric* vn = attachedAt(i);
      const auto* key = vn ? As_Geometric(vn->descriptorKey()) : nullptr;
      // A vertex node whose key is not a geometric object gets no row here, whereas writeText
      // still lists it with holder -1.
      if (!key) continue;
      char text[50] = "";
      key->copyLabel(text, sizeof text);
      shared->writeRow(file, 2, vn->number(), static_cast<const char*>(text));
    }
  }
  shared->writeTableEnd(file);
  return true;
}

template <typename P>
Thing* FEViewNodeT<P>::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewNodeT>(in);
}
template <typename P>
Thing* FEViewNodeT<P>::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewNodeT>(in);
}

// --- FEViewLineVertexT ---------------------------------------------------------------------------

template <typename P>
void FEViewLineVertexT<P>::Read_Line_Vertex(std::istream& in) {
  this->Read_Vertex(in);
  in >> lineParam >> lineCode;
}

template <typename P>
void FEViewLineVertexT<P>::Read_Line_Vertex(std::streambuf& in) {
  this->Read_Vertex(in);
  // Both families store these two fields, so there is no 3D case here, unlike for the area vertex.
  readBinFloat(in, lineParam);
  readBinInt(in, lineCode);
}

template <typename P>
void FEViewLineVertexT<P>::writeText(std::ostream& out) const {
  this->Write_Vertex(out);
  // The code ends with a newline, so that what follows cannot run into it.
  out << static_cast<double>(lineParam) << '\n' << lineCode << '\n';
}

template <typename P>
void FEViewLineVertexT<P>::writeBin(std::streambuf& out) const {
  this->Write_Vertex(out);
  writeBinFloat(out, lineParam);
  writeBinInt(out, lineCode);
}

template <typename P>
Thing* FEViewLineVertexT<P>::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewLineVertexT>(in);
}
template <typename P>
Thing* FEViewLineVertexT<P>::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewLineVertexT>(in);
}

// The method bodies exist only in this file and the header declares these instances extern, so a
// class missing from this list would leave its users with link errors.
template class FEViewVertexT<Point3D>;
template class FEViewVertexT<Point2D>;
template class FEViewVertexNodeT<Point3D>;
template class FEViewVertexNodeT<Point2D>;
template class FEViewAreaVertexT<Point3D>;
template class FEViewAreaVertexT<Point2D>;
template class FEViewNodeT<Point3D>;
template class FEViewNodeT<Point2D>;
template class FEViewLineVertexT<Point3D>;
template class FEViewLineVertexT<Point2D>;
