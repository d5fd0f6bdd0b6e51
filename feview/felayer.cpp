#include "feview/felayer.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "classlib/textutil.h"
#include "classlib/toolerr.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "resview/pvwerr.h"

CLASSLIB_DEFINE_CLASS(FEViewLayer, "FEViewLayer", 561);
CLASSLIB_DEFINE_CLASS(FEViewLayerType, "FEViewLayerType", 562);
CLASSLIB_DEFINE_CLASS(FEViewLayerList, "FEViewLayerList", 563);
CLASSLIB_DEFINE_CLASS(FEViewLayerPart, "FEViewLayerPart", 568);

namespace {

template <typename T>
T* As(const Thing* t) {
  return t ? static_cast<T*>(const_cast<Thing*>(t)->castdown(&T::staticClassDesc)) : nullptr;
}

// The full path of a found file (at most 200 characters); "" when longer.
std::string Full_Path(const std::string& name) {
  std::string full = name;
  if (!name.empty() && name[0] != '/' && name[0] != '\\') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return "";
    full = Vuk_Program_Name(cwd) + "/" + name;
  }
  return full.size() <= 200 ? full : "";
}

bool Open_Input(std::ifstream& in, const char* path) {
  in.open(Vuk_Find_Path(path), std::ios::in | std::ios::binary);
  return in.is_open();
}

// A quoted text of at most size - 1 characters, or null.
char* Read_Quoted_Copy(std::istream& in, int size) {
  std::vector<char> text(static_cast<size_t>(size));
  return readQuotedText(in, text.data(), size) ? dupStr(text.data()) : nullptr;
}

}  // namespace

// --- FEViewLayer --------------------------------------------------------------------------------

FEViewLayer::FEViewLayer(FEViewLayerType* type, const char* p, std::streamoff position, std::streambuf* temp)
    : path(dupStr(p)), tempBuffer(temp) {
  key = type;
  const FEViewLayerList* list = type ? As<FEViewLayerList>(type->key) : nullptr;
  Open(list ? list->magic : nullptr, list, position);
}

FEViewLayer::FEViewLayer(const char* p, const char* expectedMagic, std::streamoff position, std::streambuf* temp)
    : path(dupStr(p)), tempBuffer(temp) {
  Open(expectedMagic, nullptr, position);
}

FEViewLayer::FEViewLayer(std::istream& in, const FEViewMemberReader* reader) : FEViewPart(in, reader) {
  dataPosition = tempPosition = 0;
}

FEViewLayer::FEViewLayer(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPart(in, reader) {
  dataPosition = tempPosition = 0;
}

FEViewLayer::FEViewLayer(const FEViewLayer& other, CloneTag tag)
    : FEViewPart(other, tag),
      path(dupStr(other.path)),
      dataPosition(other.dataPosition),
      tempBuffer(other.tempBuffer),
      tempPosition(other.tempPosition),
      version(other.version) {}

FEViewLayer::~FEViewLayer() { Release_Layer(); }

void FEViewLayer::Release_Layer() {
  deleteStr(path);
  path = nullptr;
  tempBuffer = nullptr;
  version = 0;
}

void FEViewLayer::Open(const char* expectedMagic, const FEViewLayerList* list, std::streamoff position) {
  if (!path || !fileExists(path)) return;
  std::ifstream in;
  if (!Open_Input(in, path)) return;
  if (position > 0) in.seekg(position);
  std::string word;
  uint32_t v = 0;
  in.width(99);
  in >> word >> v;
  if (!in) {
    reportToolError(kPvwErrRead, 1, errorLabel());
    return;
  }
  version = v;
  bool magicOk = !expectedMagic || word == expectedMagic;
  if (!magicOk || (list && (v < list->minVersion || v > list->maxVersion))) {
    const FEViewLayerType* type = As<FEViewLayerType>(key);
    const FEViewLayerList* l = type ? As<FEViewLayerList>(type->key) : list;
    reportToolError(kPvwErrVersion, 1, errorLabel(), l ? l->maxVersion * 0.01 : 0.0);
    return;
  }
  // The descriptor read gives id and name; the key stays the type.
  Thing* type = key;
  FEViewPartDesc::readText(in);
  key = type;
  if (!in) {
    reportToolError(kPvwErrRead, 1, errorLabel());
    return;
  }
  dataPosition = in.tellg();
}

FEViewLayerContext FEViewLayer::Context() {
  const FEViewLayerType* type = As<FEViewLayerType>(key);
  return {this, type ? type->number() : -1};
}

Thing* FEViewLayer::newInstance() const { return new FEViewLayer(); }
Thing* FEViewLayer::clone() const { return new FEViewLayer(*this, CloneTag{}); }
TextReaderFn FEViewLayer::textReader() const { return createFromText; }
BinReaderFn FEViewLayer::binReader() const { return createFromBin; }

void FEViewLayer::readText(std::istream& in) {
  Release_Layer();
  FEViewPart::readText(in);
  dataPosition = tempPosition = 0;
}

void FEViewLayer::readBin(std::streambuf& in) {
  Release_Layer();
  FEViewPart::readBin(in);
  dataPosition = tempPosition = 0;
}

Thing* FEViewLayer::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewLayer>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewLayer::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewLayer>(in, static_cast<const FEViewMemberReader*>(nullptr));
}

bool FEViewLayer::loadValues(Geometric* target) { return loadFromTemp(target) || loadFromFile(target); }

bool FEViewLayer::loadFromTemp(Geometric* target) {
  if (!tempBuffer || tempPosition < 0 || !target) return false;
  if (tempBuffer->pubseekpos(tempPosition, std::ios::in) != std::streampos(-1)) {
    FEViewLayerContext context = Context();
    target->readValuesBin(*tempBuffer, &context);
    if (binaryStreamOk) return true;
  }
  reportToolError(kPvwErrTemp, 1);
  return false;
}

bool FEViewLayer::saveToTemp(Geometric* target) {
  if (!tempBuffer || tempPosition >= 0 || !target) return false;
  std::streampos at = tempBuffer->pubseekoff(0, std::ios::end, std::ios::out);
  tempPosition = at;
  if (at != std::streampos(-1)) {
    target->writeValuesBin(*tempBuffer);
    if (binaryStreamOk) return true;
  }
  reportToolError(kPvwErrTemp, 1);
  return false;
}

bool FEViewLayer::loadFromFile(Geometric* target) {
  if (!path || dataPosition < 0 || !target) return false;
  std::ifstream in;
  // A result file gone since the search is reported, not fatal.
  if (!fileExists(path) || !Open_Input(in, path)) {
    reportToolError(kPvwErrOpen, 1, errorLabel());
    return false;
  }
  in.seekg(dataPosition);
  if (!in) {
    reportToolError(kPvwErrRead, 1, errorLabel());
    return false;
  }
  FEViewLayerContext context = Context();
  target->readValues(in, &context);
  if (in.good()) return true;
  reportToolError(kPvwErrRead, 1, errorLabel());
  return false;
}

bool FEViewLayer::openAtData(std::ifstream& stream, int mode) {
  if (!path || dataPosition < 0 || !fileExists(path)) return false;
  if (!Open_Input(stream, path)) {
    stream.setstate(std::ios::failbit);
    return false;
  }
  if (mode == 1) {
    std::string word;
    uint32_t v = 0;
    stream >> word >> v;
  } else {
    stream.seekg(dataPosition);
  }
  return stream.good();
}

const char* FEViewLayer::errorLabel() const {
  static char buffer[50];
  const FEViewLayerType* type = As<FEViewLayerType>(key);
  if (!type) {
    std::snprintf(buffer, sizeof buffer, "?????");
    return buffer;
  }
  type->copyName(buffer, sizeof buffer);
  size_t n = std::strlen(buffer);
  if (number() >= 1 && n <= 48) {
    buffer[n] = ' ';
    copyLabel(buffer + n + 1, static_cast<int>(sizeof buffer - n - 1));
  }
  return buffer;
}

// --- FEViewLayerType -------------------------------------------------------------------------------

FEViewLayerType::FEViewLayerType(FEViewLayerList* list, int32_t number, const char* text) {
  key = list;
  id = number;
  setName(text);
}

FEViewLayerType::FEViewLayerType(FEViewLayerList* list, int32_t number, const char* text, const char* p,
                                 std::streambuf* temp, bool sectionsFlag)
    : FEViewLayerType(list, number, text) {
  pattern = dupStr(p);
  if (!pattern) return;
  std::string full = pattern;
  size_t namePart = Vuk_Name_Part(full);
  DOS_FIND_DATA find;
  for (int r = DOSFindFirstFile(pattern, &find); r == 0; r = DOSFindNext(&find)) {
    std::string found = Full_Path(full.substr(0, namePart) + find.name);
    if (!found.empty()) addFile(found.c_str(), temp, sectionsFlag);
  }
  DOSFindClose(&find);
  sortWith(compareByNumber);
}

FEViewLayerType::FEViewLayerType(std::istream& in, const FEViewMemberReader* reader) : FEViewLayerPart(in, reader) {}
FEViewLayerType::FEViewLayerType(std::streambuf& in, const FEViewMemberReader* reader)
    : FEViewLayerPart(in, reader) {}

FEViewLayerType::FEViewLayerType(const FEViewLayerType& other, CloneTag tag)
    : FEViewLayerPart(other, tag), pattern(dupStr(other.pattern)) {
  currentIndex = other.currentIndex;
}

FEViewLayerType::~FEViewLayerType() { deleteStr(pattern); }

void FEViewLayerType::addFile(const char* fullPath, std::streambuf* temp, bool sections) {
  if (sections) {
    Scan_Sections(fullPath, temp);
    return;
  }
  auto* layer = new FEViewLayer(this, fullPath, 0, temp);
  if (!layer->found() || !add(layer)) delete layer;
}

void FEViewLayerType::Scan_Sections(const char* fullPath, std::streambuf* temp) {
  const FEViewLayerList* list = As<FEViewLayerList>(key);
  const char* magic = list && list->magic ? list->magic : "";
  size_t magicLength = std::strlen(magic);
  std::ifstream in;
  if (!fileExists(fullPath) || !Open_Input(in, fullPath)) return;
  std::string line;
  for (;;) {
    std::streamoff start = in.tellg();
    if (!std::getline(in, line)) break;
    if (line.compare(0, magicLength, magic) != 0) continue;
    auto* layer = new FEViewLayer(this, fullPath, start, temp);
    if (!layer->found()) {
      delete layer;
      break;
    }
    if (!add(layer)) delete layer;
  }
}

Thing* FEViewLayerType::newInstance() const { return new FEViewLayerType(); }
Thing* FEViewLayerType::clone() const { return new FEViewLayerType(*this, CloneTag{}); }
TextReaderFn FEViewLayerType::textReader() const { return createFromText; }
BinReaderFn FEViewLayerType::binReader() const { return createFromBin; }

void FEViewLayerType::readText(std::istream& in) {
  deleteStr(pattern);
  pattern = nullptr;
  currentIndex = 0;
  FEViewPart::readText(in);
}

void FEViewLayerType::readBin(std::streambuf& in) {
  deleteStr(pattern);
  pattern = nullptr;
  currentIndex = 0;
  FEViewPart::readBin(in);
}

Thing* FEViewLayerType::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewLayerType>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewLayerType::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewLayerType>(in, static_cast<const FEViewMemberReader*>(nullptr));
}

void FEViewLayerType::setTempBuffer(std::streambuf* temp) {
  for (int32_t i = 0; i < size(); ++i) {
    if (auto* layer = As<FEViewLayer>(at(i))) {
      layer->tempBuffer = temp;
      layer->tempPosition = -1;
    }
  }
}

FEViewLayer* FEViewLayerType::firstAvailableLayer() {
  for (int32_t i = 0; i < size(); ++i) {
    auto* layer = As<FEViewLayer>(at(i));
    if (layer && layer->found() && layer->id >= 0) return layer;
  }
  return nullptr;
}

int FEViewLayerType::availableLayerCount() const {
  int n = 0;
  for (int32_t i = 0; i < size(); ++i) {
    const auto* layer = As<FEViewLayer>(at(i));
    if (layer && layer->found() && layer->id >= 0) ++n;
  }
  return n;
}

// --- FEViewLayerList -------------------------------------------------------------------------------

FEViewLayerList::FEViewLayerList(int32_t number, const char* text, const char* partName, const char* p,
                                 const char* m, uint32_t maxV, uint32_t minV, std::streambuf* temp,
                                 FEViewSelectCallback callback)
    : tempBuffer(temp),
      prefix(dupStr(p)),
      magic(dupStr(m)),
      listLabel(dupStr(text)),
      maxVersion(maxV),
      minVersion(minV),
      selectCallback(callback) {
  id = number;
  setName(partName);
  if (selectCallback) selectCallback(nullptr, nullptr);
}

FEViewLayerList::FEViewLayerList(std::istream& in, const FEViewMemberReader*) { Read_List(in); }
FEViewLayerList::FEViewLayerList(std::streambuf&, const FEViewMemberReader*) {}

FEViewLayerList::FEViewLayerList(const FEViewLayerList& other, CloneTag tag)
    : FEViewLayerPart(other, tag),
      tempBuffer(other.tempBuffer),
      prefix(dupStr(other.prefix)),
      magic(dupStr(other.magic)),
      listLabel(dupStr(other.listLabel)),
      maxVersion(other.maxVersion),
      minVersion(other.minVersion),
      selectCallback(other.selectCallback) {}

FEViewLayerList::~FEViewLayerList() { Release_List(); }

void FEViewLayerList::Release_List() {
  if (selectCallback) selectCallback(currentLayer, nullptr);
  deleteStr(prefix);
  deleteStr(magic);
  deleteStr(listLabel);
  prefix = magic = listLabel = nullptr;
  tempBuffer = nullptr;
  currentLayer = nullptr;
  selectCallback = nullptr;
  maxVersion = minVersion = 0;
  currentIndex = 0;
}

void FEViewLayerList::Read_List(std::istream& in) {
  FEViewPartDesc::readText(in);
  prefix = Read_Quoted_Copy(in, 200);
  magic = Read_Quoted_Copy(in, 200);
  int32_t count = 0;
  in >> maxVersion >> minVersion >> count;
  for (int32_t i = 0; i < count && in.good(); ++i) {
    int32_t number = 0;
    in >> number;
    char typeName[100];
    if (!in || !readQuotedText(in, typeName, sizeof typeName)) break;
    char* p = Read_Quoted_Copy(in, 200);
    if (!p) break;
    if (prefix) {
      std::string full = std::string(prefix) + p;
      auto* type = new FEViewLayerType(this, number, typeName, full.c_str(), nullptr, false);
      if (!add(type)) delete type;
    }
    deleteStr(p);
  }
}

Thing* FEViewLayerList::newInstance() const { return new FEViewLayerList(); }
Thing* FEViewLayerList::clone() const { return new FEViewLayerList(*this, CloneTag{}); }
TextReaderFn FEViewLayerList::textReader() const { return createFromText; }
BinReaderFn FEViewLayerList::binReader() const { return createFromBin; }

void FEViewLayerList::writeText(std::ostream& out) const {
  FEViewPartDesc::writeText(out);
  writeQuotedText(out, prefix);
  writeQuotedText(out, magic);
  out << maxVersion << ' ' << minVersion << ' ' << 0 << '\n';
}

void FEViewLayerList::readText(std::istream& in) {
  Release_List();
  Release_Part();
  Read_List(in);
}

void FEViewLayerList::writeBin(std::streambuf&) const {}

void FEViewLayerList::readBin(std::streambuf&) {
  Release_List();
  Release_Part();
  id = -1;
}

Thing* FEViewLayerList::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewLayerList>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewLayerList::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewLayerList>(in, static_cast<const FEViewMemberReader*>(nullptr));
}

void FEViewLayerList::setTempBuffer(std::streambuf* temp) {
  for (int32_t i = 0; i < size(); ++i)
    if (auto* part = As<FEViewLayerPart>(at(i))) part->setTempBuffer(temp);
}

FEViewLayer* FEViewLayerList::firstAvailableLayer() {
  for (int32_t i = 0; i < size(); ++i)
    if (auto* part = As<FEViewLayerPart>(at(i)))
      if (FEViewLayer* layer = part->firstAvailableLayer()) return layer;
  return nullptr;
}

int FEViewLayerList::availableLayerCount() const {
  int n = 0;
  for (int32_t i = 0; i < size(); ++i)
    if (const auto* part = As<FEViewLayerPart>(at(i))) n += part->availableLayerCount();
  return n;
}

FEViewLayerType* FEViewLayerList::addLayerType(int32_t number, const char* typeName, const char* p,
                                               bool sectionsFlag) {
  if (!p || !prefix) return nullptr;
  std::string full = std::string(prefix) + p;
  auto* type = new FEViewLayerType(this, number, typeName, full.c_str(), tempBuffer, sectionsFlag);
  if (!add(type)) {
    delete type;
    return nullptr;
  }
  return type;
}

FEViewLayerList* FEViewLayerList::addSubList(int32_t number, const char* text, const char* partName, const char* p,
                                             FEViewSelectCallback callback) {
  auto* sub = new FEViewLayerList(number, text, partName, p ? p : prefix, magic, maxVersion, minVersion, tempBuffer,
                                  callback ? callback : selectCallback);
  if (!add(sub)) {
    delete sub;
    return nullptr;
  }
  sub->key = this;
  return sub;
}

FEViewLayer* FEViewLayerList::setCurrentLayer(FEViewLayer* layer) {
  FEViewLayer* previous = currentLayer;
  if (layer == previous) return previous;
  // The lists above the layer's type record it, each with the place of the
  // child on the path to it.
  if (layer) {
    Geometric* child = layer;
    for (Thing* up = layer->key; up; ) {
      auto* part = As<FEViewLayerPart>(up);
      if (!part) break;
      for (int32_t i = 0; i < part->size(); ++i)
        if (part->at(i) == child) part->currentIndex = i;
      if (auto* list = As<FEViewLayerList>(part)) list->currentLayer = layer;
      child = part;
      up = part->key;
    }
  }
  currentLayer = selectCallback ? selectCallback(previous, layer) : layer;
  return previous;
}

bool FEViewLayerList::Read_Index(std::istream& in) {
  FEViewLayerList* list = this;
  std::vector<FEViewLayerList*> stack;
  for (;;) {
    int32_t kind = 0, number = 0;
    if (!(in >> kind) || kind < 0) {
      if (stack.empty()) return true;
      list = stack.back();
      stack.pop_back();
      in.clear();
      continue;
    }
    if (!(in >> number)) return false;
    if (kind == 0) {
      char* text = Read_Quoted_Copy(in, 200);
      char* partName = Read_Quoted_Copy(in, 200);
      FEViewLayerList* sub = list->addSubList(number, text, partName, nullptr, nullptr);
      deleteStr(text);
      deleteStr(partName);
      if (!sub) return false;
      stack.push_back(list);
      list = sub;
      continue;
    }
    char* typeName = Read_Quoted_Copy(in, 200);
    auto* type = new FEViewLayerType(list, number, typeName);
    deleteStr(typeName);
    if (!list->add(type)) {
      delete type;
      return false;
    }
    for (;;) {
      int32_t flag = 0;
      if (!(in >> flag) || flag < 0) break;
      char* relative = Read_Quoted_Copy(in, 200);
      if (!relative) break;
      std::string full = Full_Path(std::string(list->prefix ? list->prefix : "") + relative);
      deleteStr(relative);
      if (!full.empty()) type->addFile(full.c_str(), list->tempBuffer, flag != 0);
    }
    if (!in) return stack.empty();
  }
}

bool FEViewLayerList::scanIndexFiles(const char* p) {
  if (!p || !prefix) return false;
  std::string pattern = std::string(prefix) + p;
  if (pattern.size() > 260) return false;
  size_t namePart = Vuk_Name_Part(pattern);
  DOS_FIND_DATA find;
  for (int r = DOSFindFirstFile(pattern.c_str(), &find); r == 0; r = DOSFindNext(&find)) {
    std::string full = Full_Path(pattern.substr(0, namePart) + find.name);
    std::ifstream in;
    if (full.empty() || !Open_Input(in, full.c_str())) continue;
    std::string header;
    uint32_t headerNumber = 0;
    if (in >> header >> headerNumber) Read_Index(in);
  }
  DOSFindClose(&find);
  return true;
}

// --- Labels ------------------------------------------------------------------------------------------

int layerListPathLabel(const Geometric* object, char* buffer, int length, int flags) {
  if (!buffer || length <= 0) return 0;
  buffer[0] = 0;
  std::vector<std::string> labels;  // innermost first
  // Bounded: keys never loop in a view, but a caller's objects might.
  int depth = 0;
  for (const Thing* cur = object; cur && depth < 64; ++depth) {
    const auto* list = As<FEViewLayerList>(cur);
    if (list && list->listLabel && *list->listLabel) {
      std::string text = list->listLabel;
      const char* listName = list->FEViewPartDesc::name;
      if ((flags & 1) && listName && *listName) text += std::string(" [") + listName + "]";
      labels.push_back(text);
    }
    const Geometric* g = As<Geometric>(cur);
    cur = g ? g->descriptorKey() : nullptr;
  }
  // Outermost labels are dropped first when the text does not fit.
  std::string path;
  for (size_t kept = labels.size(); kept > 0; --kept) {
    path.clear();
    for (size_t i = kept; i-- > 0;) {
      if (!path.empty()) path += ": ";
      path += labels[i];
    }
    if (static_cast<int>(path.size()) < length) break;
  }
  if (static_cast<int>(path.size()) >= length) path.clear();
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<int>(path.size());
}

int resultSetLabel(const Geometric* part, char* buffer, int length, int flags) {
  if (!buffer) return 0;
  if (length > 0) buffer[0] = 0;
  if (!part || length <= 0) return 0;
  int n = part->number();
  const Geometric* key = As<Geometric>(part->descriptorKey());
  int pathLength = key ? layerListPathLabel(key, buffer, length, flags) : 0;
  if (n <= 0) return pathLength;
  const auto* type = As<FEViewLayerType>(key);
  const char* typeName = type ? type->FEViewPartDesc::name : nullptr;
  const char* separator = pathLength > 0 ? ": " : "";
  int room = length - pathLength;
  if (typeName && *typeName)
    std::snprintf(buffer + pathLength, static_cast<size_t>(room), "%s%s %d", separator, typeName, n);
  else
    std::snprintf(buffer + pathLength, static_cast<size_t>(room), "%sErgebnissatz %d", separator, n);
  return static_cast<int>(std::strlen(buffer));
}
