#include "feview/feelement.h"

#include "feview/fepart.h"

template <>
ClassDesc FEViewTriT<Triangle3D>::staticClassDesc = {nullptr, nullptr, "FEViewTri3D", 555};
template <>
ClassDesc FEViewTriT<Triangle2D>::staticClassDesc = {nullptr, nullptr, "FEViewTri2D", 554};
template <>
ClassDesc FEViewQuadT<Quadrilateral3D>::staticClassDesc = {nullptr, nullptr, "FEViewQuad3D", 557};
template <>
ClassDesc FEViewQuadT<Quadrilateral2D>::staticClassDesc = {nullptr, nullptr, "FEViewQuad2D", 556};
CLASSLIB_DEFINE_CLASS(FEViewAreaTri3D, "FEViewAreaTri3D", 583);
CLASSLIB_DEFINE_CLASS(FEViewAreaQuad3D, "FEViewAreaQuad3D", 584);

namespace {

// The element forms: the descriptor, the corners of the geometry, the
// element number.
template <typename E>
void Read_Body(E& e, std::istream& in) {
  e.FEViewObjectDesc::readText(in);
  e.E::Geometry::readText(in);
  in >> e.elementNo;
}

template <typename E>
void Read_Body(E& e, std::streambuf& in) {
  e.FEViewObjectDesc::readBin(in);
  e.E::Geometry::readBin(in);
  readBinUInt(in, e.elementNo);
}

template <typename E>
void Write_Body(const E& e, std::ostream& out) {
  e.FEViewObjectDesc::writeText(out);
  e.writeTextBody(out);
  out << e.elementNo << '\n';
}

template <typename E>
void Write_Body(const E& e, std::streambuf& out) {
  e.FEViewObjectDesc::writeBin(out);
  e.writeBinBody(out);
  writeBinUInt(out, e.elementNo);
}

}  // namespace

// --- Triangles -------------------------------------------------------------------------------

template <typename G>
void FEViewTriT<G>::Read_Element(std::istream& in) {
  Read_Body(*this, in);
}

template <typename G>
void FEViewTriT<G>::Read_Element(std::streambuf& in) {
  Read_Body(*this, in);
}

template <typename G>
void FEViewTriT<G>::Write_Element(std::ostream& out) const {
  Write_Body(*this, out);
}

template <typename G>
void FEViewTriT<G>::Write_Element(std::streambuf& out) const {
  Write_Body(*this, out);
}

template <typename G>
Thing* FEViewTriT<G>::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewTriT>(in);
}
template <typename G>
Thing* FEViewTriT<G>::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewTriT>(in);
}

// --- Quadrilaterals ---------------------------------------------------------------------------

template <typename G>
void FEViewQuadT<G>::Make_Centre() {
  delete centre;
  const float uv[2] = {0.5f, 0.5f};
  centre = new PointOnArea(this, uv);
}

template <typename G>
void FEViewQuadT<G>::Read_Element(std::istream& in) {
  Read_Body(*this, in);
}

template <typename G>
void FEViewQuadT<G>::Read_Element(std::streambuf& in) {
  Read_Body(*this, in);
}

template <typename G>
void FEViewQuadT<G>::Write_Element(std::ostream& out) const {
  Write_Body(*this, out);
}

template <typename G>
void FEViewQuadT<G>::Write_Element(std::streambuf& out) const {
  Write_Body(*this, out);
}

template <typename G>
Thing* FEViewQuadT<G>::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewQuadT>(in);
}
template <typename G>
Thing* FEViewQuadT<G>::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewQuadT>(in);
}

template class FEViewTriT<Triangle3D>;
template class FEViewTriT<Triangle2D>;
template class FEViewQuadT<Quadrilateral3D>;
template class FEViewQuadT<Quadrilateral2D>;

// --- Area kinds ---------------------------------------------------------------------------------

template <typename Plain, int N>
void FEViewAreaElementT<Plain, N>::Read_UV(std::istream& in) {
  for (auto& c : cornerUV) in >> c[0] >> c[1];
}

template <typename Plain, int N>
void FEViewAreaElementT<Plain, N>::Read_UV(std::streambuf& in) {
  for (auto& c : cornerUV) readBinFloats(in, c, 2);
}

template <typename Plain, int N>
void FEViewAreaElementT<Plain, N>::writeText(std::ostream& out) const {
  Plain::writeText(out);
  for (const auto& c : cornerUV) out << static_cast<double>(c[0]) << ' ' << static_cast<double>(c[1]) << '\n';
}

template <typename Plain, int N>
void FEViewAreaElementT<Plain, N>::readText(std::istream& in) {
  Plain::readText(in);
  Read_UV(in);
}

template <typename Plain, int N>
void FEViewAreaElementT<Plain, N>::writeBin(std::streambuf& out) const {
  Plain::writeBin(out);
  for (const auto& c : cornerUV) writeBinFloats(out, c, 2);
}

template <typename Plain, int N>
void FEViewAreaElementT<Plain, N>::readBin(std::streambuf& in) {
  Plain::readBin(in);
  Read_UV(in);
}

template class FEViewAreaElementT<FEViewTri3D, 3>;
template class FEViewAreaElementT<FEViewQuad3D, 4>;

FEViewAreaTri3D::FEViewAreaTri3D(std::istream& in) { readText(in); }
FEViewAreaTri3D::FEViewAreaTri3D(std::streambuf& in) { readBin(in); }
Thing* FEViewAreaTri3D::newInstance() const { return new FEViewAreaTri3D(); }
Thing* FEViewAreaTri3D::clone() const { return new FEViewAreaTri3D(*this); }
TextReaderFn FEViewAreaTri3D::textReader() const { return createFromText; }
BinReaderFn FEViewAreaTri3D::binReader() const { return createFromBin; }
Thing* FEViewAreaTri3D::createFromText(std::istream& in) { return Create_Text_Checked<FEViewAreaTri3D>(in); }
Thing* FEViewAreaTri3D::createFromBin(std::streambuf& in) { return Create_Bin_Checked<FEViewAreaTri3D>(in); }

FEViewAreaQuad3D::FEViewAreaQuad3D(std::istream& in) { readText(in); }
FEViewAreaQuad3D::FEViewAreaQuad3D(std::streambuf& in) { readBin(in); }
Thing* FEViewAreaQuad3D::newInstance() const { return new FEViewAreaQuad3D(); }
Thing* FEViewAreaQuad3D::clone() const { return new FEViewAreaQuad3D(*this); }
TextReaderFn FEViewAreaQuad3D::textReader() const { return createFromText; }
BinReaderFn FEViewAreaQuad3D::binReader() const { return createFromBin; }
Thing* FEViewAreaQuad3D::createFromText(std::istream& in) { return Create_Text_Checked<FEViewAreaQuad3D>(in); }
Thing* FEViewAreaQuad3D::createFromBin(std::streambuf& in) { return Create_Bin_Checked<FEViewAreaQuad3D>(in); }
