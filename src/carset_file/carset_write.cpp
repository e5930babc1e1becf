// Writing a car-set file: the header, the image sections one image at a time, the team data, the
// information text and the trailer.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "carset_file/carset_save.h"
#include "carset_file/carset_team_stream.h"
#include "document/bounded_text.h"
#include "document/carset_checksum.h"
#include "document/carset_image.h"
#include "document/carset_rle8.h"
#include "graphics/byte_cursor.h"
#include "graphics/packed_dib.h"
#include "graphics/rle16.h"
#include "livery/slot_sources.h"
#include "platform/file_system.h"
#include "resources/ids_progress.h"

namespace {

// Everything is appended through one large buffer; section headers are patched at the end.
constexpr size_t WRITE_BUFFER_SIZE = size_t{1} << 20;

struct FileWriter {
  FileHandle* file = nullptr;
  uint64_t end = 0;  // the file's length once the buffer is written out
  bool ok = true;
  std::vector<uint8_t> buffer;  // bytes not yet written, reserved to WRITE_BUFFER_SIZE
};

void WriteOut(FileWriter& w, const uint8_t* bytes, size_t n) {
  if (w.ok && n > 0 && WriteSome(w.file, bytes, n) != n) w.ok = false;
}

void Flush(FileWriter& w) {
  WriteOut(w, w.buffer.data(), w.buffer.size());
  w.buffer.clear();
}

void Append(FileWriter& w, const void* data, size_t n) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  w.end += n;
  if (w.buffer.size() + n <= WRITE_BUFFER_SIZE) {
    w.buffer.insert(w.buffer.end(), bytes, bytes + n);
    return;
  }
  Flush(w);
  if (n >= WRITE_BUFFER_SIZE)
    WriteOut(w, bytes, n);
  else
    w.buffer.insert(w.buffer.end(), bytes, bytes + n);
}

void PatchAt(FileWriter& w, uint64_t offset, const void* data, size_t n) {
  Flush(w);
  w.ok = w.ok && SeekTo(w.file, offset);
  WriteOut(w, static_cast<const uint8_t*>(data), n);
  w.ok = w.ok && SeekTo(w.file, w.end);
}

// The save's large buffers, kept from one save to the next on the same thread: a full car set's
// save took and gave back megabytes each time, and clearing and faulting in fresh pages cost more
// than most of the work done in them. Each save starts them empty, as fresh ones would be.
struct KeptSaveBuffers {
  std::vector<uint8_t> write, stream, work;
};

KeptSaveBuffers& SaveBuffers() {
  static thread_local KeptSaveBuffers buffers;
  return buffers;
}

// Lends the kept buffers to one save and takes them back afterwards, whatever way it ends.
class BorrowedBuffers {
 public:
  BorrowedBuffers(std::vector<uint8_t>& write, std::vector<uint8_t>& stream) : write_(write), stream_(stream) {
    KeptSaveBuffers& kept = SaveBuffers();
    write_.swap(kept.write);
    stream_.swap(kept.stream);
    write_.clear();
    stream_.clear();
    kept.work.clear();
  }
  ~BorrowedBuffers() {
    KeptSaveBuffers& kept = SaveBuffers();
    write_.swap(kept.write);
    stream_.swap(kept.stream);
  }
  BorrowedBuffers(const BorrowedBuffers&) = delete;
  BorrowedBuffers& operator=(const BorrowedBuffers&) = delete;

 private:
  std::vector<uint8_t>& write_;
  std::vector<uint8_t>& stream_;
};

// Everything one save works with.
struct SaveContext {
  AppState* app;
  const ProgressReporter* progress;
  const CarSetImageSource* source;
  FileWriter writer;
  CarSetSaveFailure* failure;
  uint8_t header[CARSET_HEADER_SIZE];
  std::vector<uint8_t> stream;  // the compressed form of the image being written, or a copied block
  CarSetFileView document;      // the document's own file, open when its blocks can be copied
};

// --- Slots -------------------------------------------------------------------------------------

uint8_t SlotStateByte(const AppState& app, CarSetSection section, int index, GraphicsVariant variant) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  if (layout.heldInMemory) return app.helmetsPresent[variant] != 0 ? 1 : 0;
  // GraphicSlotRef hands out writable references; this one is only read.
  const SlotRef slot = GraphicSlotRef(const_cast<AppState&>(app), layout.graphic, index, variant);
  return static_cast<uint8_t>(*slot.state);
}

int GroupCount(const AppState& app, CarSetSection section, GraphicsVariant variant) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  if (!layout.hasVariant[variant]) return 0;
  int count = 0;
  for (int i = 0; i < layout.slotCount; ++i)
    if (SlotStateByte(app, section, i, variant) != SLOT_EMPTY) ++count;
  return count;
}

int SectionCount(const AppState& app, CarSetSection section) {
  return GroupCount(app, section, VARIANT_SOFTWARE) + GroupCount(app, section, VARIANT_HARDWARE);
}

// The default source: the slot sources' fetch on a copy of the slot and its partner, so that a
// fetch never changes the document (a conversion's working file, a forgotten cache path).
bool FetchCopy(void*, AppState& app, CarSetSection section, int index, GraphicsVariant variant,
               uint8_t* image) {
  const SlotRef real = GraphicSlotRef(app, SectionLayout(section).graphic, index, variant);
  char path[PATH_CAPACITY], partnerPath[PATH_CAPACITY];
  uint16_t state = *real.state, partnerState = SLOT_EMPTY;
  std::memcpy(path, real.path, PATH_CAPACITY);
  SlotRef copy = real;
  copy.path = path;
  copy.state = &state;
  if (HasPartner(real)) {
    std::memcpy(partnerPath, real.partnerPath, PATH_CAPACITY);
    partnerState = *real.partnerState;
    copy.partnerPath = partnerPath;
    copy.partnerState = &partnerState;
  }
  bool hasImage = false;
  return FetchGraphicImage(app, copy, QuietFetchOptions(app), image, hasImage) && hasImage;
}

// --- Image blocks ------------------------------------------------------------------------------

// Encodes once into the work buffer and stores whichever form is smaller (menus always
// compressed). The buffer has room for the longest stream, so the result is the measured size.
void WriteImageBlock(SaveContext& ctx, const CarSetSectionLayout& layout, GraphicsVariant variant,
                     const uint8_t* pixels) {
  const size_t rawSize = SectionRawSize(layout, variant);
  const size_t pixelCount = rawSize / VariantBytesPerPixel(variant);
  const bool software = variant == VARIANT_SOFTWARE;
  const size_t room = software ? Rle8MaxStreamSize(pixelCount) : Rle16MaxStreamSize(pixelCount);
  if (ctx.stream.size() < room) ctx.stream.resize(room);
  const size_t packed = software ? Rle8EncodeInto(pixels, rawSize, ctx.stream.data())
                                 : Rle16EncodeInto(pixels, pixelCount, ctx.stream.data());
  const bool compress = layout.alwaysCompressed || packed < rawSize;
  uint8_t blockHeader[CARSET_BLOCK_HEADER_SIZE];
  blockHeader[0] = compress ? CARSET_BLOCK_COMPRESSED : CARSET_BLOCK_RAW;
  PutU32(blockHeader + 1, static_cast<uint32_t>(compress ? packed : rawSize));
  Append(ctx.writer, blockHeader, sizeof blockHeader);
  Append(ctx.writer, compress ? ctx.stream.data() : pixels, compress ? packed : rawSize);
}

// A slot still held in the document's own file is copied as the file stores it (its block's form
// and bytes), after the same checks a read would make: decoding it and compressing it again would
// give the same bytes.
bool CanCopyStoredBlock(const SaveContext& ctx, uint8_t state) {
  return ctx.document.file != nullptr && state == SLOT_CARSET;
}

bool CopyStoredBlock(SaveContext& ctx, CarSetSection section, int index, GraphicsVariant variant) {
  if (!ReadCarSetBlockFrom(ctx.document, ctx.app->documentVersion, section, index, variant, ctx.stream))
    return false;
  Append(ctx.writer, ctx.stream.data(), ctx.stream.size());
  return true;
}

void NoteFailedImage(SaveContext& ctx, CarSetSection section, int index, GraphicsVariant variant) {
  if (!ctx.failure) return;
  ctx.failure->imageFailed = true;
  ctx.failure->section = section;
  ctx.failure->index = index;
  ctx.failure->variant = variant;
}

// The pixels of one slot: helmets straight from helmetImages, the others fetched into `work`.
const uint8_t* SlotPixels(SaveContext& ctx, CarSetSection section, int index, GraphicsVariant variant,
                          std::vector<uint8_t>& work) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  if (layout.heldInMemory) return DibPixels(HelmetSheet(*ctx.app, variant));
  if (work.empty()) work.resize(SectionWorkSize(layout));  // one buffer for the whole section
  const CarSetImageSource& source = *ctx.source;
  if (!source.fetch(source.context, *ctx.app, section, index, variant, work.data())) return nullptr;
  if (!DibMatches(work.data(), layout.width[variant], layout.height[variant], variant)) return nullptr;
  return DibPixels(work.data());
}

void WriteGroup(SaveContext& ctx, CarSetSection section, GraphicsVariant variant, uint8_t* sectionHeader,
                std::vector<uint8_t>& work) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  const int groupCount = GroupCount(*ctx.app, section, variant);
  if (groupCount == 0) return;
  ReportAction(ctx.progress, PROGRESS_TEMPLATE_COMPRESS, layout.progressItem[variant]);
  int done = 0;
  for (int i = 0; i < layout.slotCount && ctx.writer.ok; ++i) {
    const uint8_t state = SlotStateByte(*ctx.app, section, i, variant);
    if (state == SLOT_EMPTY) continue;
    ReportCounter(ctx.progress, ++done, groupCount);
    ReportStep(ctx.progress, 1);
    if (!StateHasBlock(layout, state)) continue;
    PutU32(sectionHeader + SectionBlockEntryOffset(layout, i, variant), static_cast<uint32_t>(ctx.writer.end));
    if (!layout.heldInMemory && CanCopyStoredBlock(ctx, state)) {
      if (CopyStoredBlock(ctx, section, i, variant)) continue;
      NoteFailedImage(ctx, section, i, variant);
      ctx.writer.ok = false;
      return;
    }
    const uint8_t* pixels = SlotPixels(ctx, section, i, variant, work);
    if (!pixels) {
      NoteFailedImage(ctx, section, i, variant);
      ctx.writer.ok = false;
      return;
    }
    WriteImageBlock(ctx, layout, variant, pixels);
  }
}

void WriteImageSection(SaveContext& ctx, CarSetSection section) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  const int count = SectionCount(*ctx.app, section);
  if (count == 0) return;
  const uint64_t start = ctx.writer.end;
  PutDirectoryEntry(ctx.header, layout.directoryOffset,
                    CarSetDirectoryEntry{static_cast<uint8_t>(count), static_cast<uint32_t>(start)});
  uint8_t sectionHeader[CARSET_MAX_SECTION_HEADER] = {};
  for (int v = 0; v < 2; ++v) {
    if (!layout.hasVariant[v]) continue;
    for (int i = 0; i < layout.slotCount; ++i)
      sectionHeader[SectionStateOffset(layout, i, static_cast<GraphicsVariant>(v))] =
          SlotStateByte(*ctx.app, section, i, static_cast<GraphicsVariant>(v));
  }
  Append(ctx.writer, sectionHeader, layout.headerSize);  // the block table is filled in below
  std::vector<uint8_t>& work = SaveBuffers().work;
  work.clear();  // cleared again to the section's size at its first fetched slot
  WriteGroup(ctx, section, VARIANT_SOFTWARE, sectionHeader, work);
  WriteGroup(ctx, section, VARIANT_HARDWARE, sectionHeader, work);
  PatchAt(ctx.writer, start, sectionHeader, layout.headerSize);
}

void WriteTeamData(SaveContext& ctx) {
  const AppState& app = *ctx.app;
  const std::vector<uint8_t> stream = EncodeTeamStream(app.teams, app.tyres, *app.season);
  PutDirectoryEntry(ctx.header, CARSET_DIR_TEAM_DATA, CarSetDirectoryEntry{1, static_cast<uint32_t>(ctx.writer.end)});
  Append(ctx.writer, stream.data(), stream.size());
}

void WriteInfoText(SaveContext& ctx) {
  const AppState& app = *ctx.app;
  if (!app.hasInfoText) return;
  PutDirectoryEntry(ctx.header, CARSET_DIR_INFO_TEXT, CarSetDirectoryEntry{1, static_cast<uint32_t>(ctx.writer.end)});
  // Never more than the 20,000 characters a reader takes, even from a field without its NUL.
  const size_t length = std::min<size_t>(BoundedTextLength(app.infoText, INFO_TEXT_CAPACITY), CARSET_INFO_TEXT_LIMIT);
  uint8_t header[CARSET_INFO_TEXT_HEADER_SIZE];
  header[0] = CARSET_INFO_TEXT_MARK;
  PutU32(header + 1, static_cast<uint32_t>(length));
  Append(ctx.writer, header, sizeof header);
  Append(ctx.writer, app.infoText, length);
}

// The trailer over the finished file: opened again for update, only its two regions are read.
bool WriteTrailer(const std::string& filePath, uint64_t length) {
  FileHandle* file = OpenFile(filePath, FILE_READ_WRITE);
  if (!file) return false;
  CarSetTrailer trailer;
  uint8_t bytes[CARSET_TRAILER_SIZE];
  bool ok = CarSetChecksumOfFile(file, length, trailer);
  EncodeCarSetTrailer(trailer, bytes);
  ok = ok && SeekTo(file, length - CARSET_TRAILER_SIZE) && WriteSome(file, bytes, sizeof bytes) == sizeof bytes;
  CloseFile(file);
  return ok;
}

bool WriteBody(SaveContext& ctx) {
  WriteCarSetHeader(ctx.header);
  Append(ctx.writer, ctx.header, CARSET_HEADER_SIZE);  // its directory is written once it is known
  for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT && ctx.writer.ok; ++s)
    WriteImageSection(ctx, static_cast<CarSetSection>(s));
  WriteTeamData(ctx);
  WriteInfoText(ctx);
  const uint8_t zeros[CARSET_TRAILER_SIZE] = {};
  Append(ctx.writer, zeros, sizeof zeros);
  PatchAt(ctx.writer, 0, ctx.header, CARSET_HEADER_SIZE);
  Flush(ctx.writer);
  // Offsets are u32: a file that does not fit them cannot be written.
  return ctx.writer.ok && ctx.writer.end <= UINT32_MAX;
}

}  // namespace

int CarSetSaveStepCount(const AppState& app) {
  int steps = 0;
  for (int s = 0; s < CARSET_IMAGE_SECTION_COUNT; ++s) steps += SectionCount(app, static_cast<CarSetSection>(s));
  return steps;
}

// The document's own file, when the save may copy blocks from it: the default source, a document
// read from a file, and at least one slot still in it.
void OpenDocumentForCopies(SaveContext& ctx, bool defaultSource) {
  const AppState& app = *ctx.app;
  if (!defaultSource || app.documentVersion == 0 || app.documentPath[0] == '\0') return;
  if (!OpenCarSetView(app.documentPath, ctx.document)) ctx.document = CarSetFileView{};
}

bool WriteCarSetFile(AppState& app, const std::string& filePath, const ProgressReporter* progress,
                     const CarSetImageSource* source, CarSetSaveFailure* failure) {
  const CarSetImageSource fallback{nullptr, FetchCopy};
  const bool defaultSource = !(source && source->fetch);
  SaveContext ctx{&app, progress, defaultSource ? &fallback : source, {}, failure, {}, {}, {}};
  if (failure) *failure = CarSetSaveFailure{};
  ctx.writer.file = OpenFile(filePath, FILE_CREATE);
  if (!ctx.writer.file) return false;
  bool written = false;
  const BorrowedBuffers borrowed(ctx.writer.buffer, ctx.stream);
  try {
    ctx.writer.buffer.reserve(WRITE_BUFFER_SIZE);
    OpenDocumentForCopies(ctx, defaultSource);
    written = WriteBody(ctx);
  } catch (const std::bad_alloc&) {
    written = false;  // a work buffer that cannot be had fails the save like any other failure
  }
  CloseCarSetView(ctx.document);
  CloseFile(ctx.writer.file);
  return written && WriteTrailer(filePath, ctx.writer.end);
}
