#include "feview/feedge.h"

#include "feview/fepart.h"

CLASSLIB_DEFINE_CLASS(FEViewEdge, "FEViewEdge", 553);
CLASSLIB_DEFINE_CLASS(FEViewAreaEdge, "FEViewAreaEdge", 573);
CLASSLIB_DEFINE_CLASS(FEViewLineEdge, "FEViewLineEdge", 571);

// --- FEViewEdge -------------------------------------------------------------------------

FEViewEdge::FEViewEdge(std::istream& in) { Read_Edge(in); }
FEViewEdge::FEViewEdge(std::streambuf& in) { Read_Edge(in); }

void FEViewEdge::Read_Edge(std::istream& in) {
  FEViewObjectDesc::readText(in);
  LineSegment::readText(in);
}

void FEViewEdge::Read_Edge(std::streambuf& in) {
  FEViewObjectDesc::readBin(in);
  LineSegment::readBin(in);
}

Thing* FEViewEdge::newInstance() const { return new FEViewEdge(); }
Thing* FEViewEdge::clone() const { return new FEViewEdge(*this); }
TextReaderFn FEViewEdge::textReader() const { return createFromText; }
BinReaderFn FEViewEdge::binReader() const { return createFromBin; }

void FEViewEdge::writeText(std::ostream& out) const {
  FEViewObjectDesc::writeText(out);
  writeTextBody(out);
}

void FEViewEdge::writeBin(std::streambuf& out) const {
  FEViewObjectDesc::writeBin(out);
  writeBinBody(out);
}

void FEViewEdge::readText(std::istream& in) { Read_Edge(in); }
void FEViewEdge::readBin(std::streambuf& in) { Read_Edge(in); }
Thing* FEViewEdge::createFromText(std::istream& in) { return Create_Text_Checked<FEViewEdge>(in); }
Thing* FEViewEdge::createFromBin(std::streambuf& in) { return Create_Bin_Checked<FEViewEdge>(in); }

// --- FEViewAreaEdge -----------------------------------------------------------------------

Thing* FEViewAreaEdge::newInstance() const { return new FEViewAreaEdge(); }
Thing* FEViewAreaEdge::clone() const { return new FEViewAreaEdge(*this); }
TextReaderFn FEViewAreaEdge::textReader() const { return createFromText; }
BinReaderFn FEViewAreaEdge::binReader() const { return createFromBin; }
Thing* FEViewAreaEdge::createFromText(std::istream& in) { return Create_Text_Checked<FEViewAreaEdge>(in); }
Thing* FEViewAreaEdge::createFromBin(std::streambuf& in) { return Create_Bin_Checked<FEViewAreaEdge>(in); }

// --- FEViewLineEdge -------------------------------------------------------------------------

FEViewLineEdge::FEViewLineEdge(std::istream& in) { Read_Line_Edge(in); }
FEViewLineEdge::FEViewLineEdge(std::streambuf& in) { Read_Line_Edge(in); }

void FEViewLineEdge::Read_Line_Edge(std::istream& in) {
  Read_Edge(in);
  double a = 0, b = 0;
  in >> a >> b;
  startPosition = static_cast<float>(a);
  endPosition = static_cast<float>(b);
}

void FEViewLineEdge::Read_Line_Edge(std::streambuf& in) {
  Read_Edge(in);
  readBinFloat(in, startPosition);
  readBinFloat(in, endPosition);
}

void FEViewLineEdge::Write_Line_Edge(std::ostream& out) const {
  FEViewEdge::writeText(out);
  out << static_cast<double>(startPosition) << '\n' << static_cast<double>(endPosition) << '\n';
}

void FEViewLineEdge::Write_Line_Edge(std::streambuf& out) const {
  FEViewEdge::writeBin(out);
  writeBinFloat(out, startPosition);
  writeBinFloat(out, endPosition);
}

Thing* FEViewLineEdge::newInstance() const { return new FEViewLineEdge(); }
Thing* FEViewLineEdge::clone() const { return new FEViewLineEdge(*this); }
TextReaderFn FEViewLineEdge::textReader() const { return createFromText; }
BinReaderFn FEViewLineEdge::binReader() const { return createFromBin; }
void FEViewLineEdge::writeText(std::ostream& out) const { Write_Line_Edge(out); }
void FEViewLineEdge::writeBin(std::streambuf& out) const { Write_Line_Edge(out); }
void FEViewLineEdge::readText(std::istream& in) { Read_Line_Edge(in); }
void FEViewLineEdge::readBin(std::streambuf& in) { Read_Line_Edge(in); }
Thing* FEViewLineEdge::createFromText(std::istream& in) { return Create_Text_Checked<FEViewLineEdge>(in); }
Thing* FEViewLineEdge::createFromBin(std::streambuf& in) { return Create_Bin_Checked<FEViewLineEdge>(in); }
