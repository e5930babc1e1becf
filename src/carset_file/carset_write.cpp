// Writing a car-set file: the header, the image sections one image at a time, the team data, the
// information text and the trailer.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "carset_file/carset_save.h"
#include "carset_file/carset_team_stream.h"
#include "carset_file/picture_encoder.h"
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

// Pictures compressed at once in the background, one per encoder and thread: as many as the
// processor runs at once, less the save's own thread, within this bound.
constexpr int MAX_PICTURE_ENCODERS = 4;

// The save's large buffers, kept from one save to the next on the same thread: a full car set's
// save took and gave back megabytes each time, and clearing and faulting in fresh pages cost more
// than most of the work done in them. Each save starts them empty, as fresh ones would be.
struct KeptSaveBuffers {
  std::vector<uint8_t> write, stream;
  // The fetched pictures, in turn: one more than the encoders, so that one is fetched while each
  // encoder compresses another; and each encoder's stream.
  std::vector<uint8_t> pictures[MAX_PICTURE_ENCODERS + 1], streams[MAX_PICTURE_ENCODERS];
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
    for (std::vector<uint8_t>& picture : kept.pictures) picture.clear();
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
  struct PictureEncoders* encoders;  // compress pictures while the next ones are fetched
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

// A picture whose block is being compressed in the background while the next one is fetched.
struct PendingBlock {
  bool active = false;
  PictureEncoder* encoder = nullptr;
  size_t entryOffset = 0;           // its place in the section's block table
  const uint8_t* pixels = nullptr;  // what the encoder reads, and a raw block stores
  size_t rawSize = 0;
  bool alwaysCompressed = false;
  const uint8_t* stream = nullptr;
};

// Starts compressing one picture: the stream's buffer has room for the longest stream, so the
// result is the measured size.
PendingBlock StartImageBlock(PictureEncoder& encoder, const CarSetSectionLayout& layout, GraphicsVariant variant,
                             const uint8_t* pixels, size_t entryOffset, std::vector<uint8_t>& stream) {
  const size_t rawSize = SectionRawSize(layout, variant);
  const size_t pixelCount = rawSize / VariantBytesPerPixel(variant);
  const bool software = variant == VARIANT_SOFTWARE;
  const size_t room = software ? Rle8MaxStreamSize(pixelCount) : Rle16MaxStreamSize(pixelCount);
  if (stream.size() < room) stream.resize(room);
  encoder.Start(pixels, rawSize, software, stream.data());
  return PendingBlock{true, &encoder, entryOffset, pixels, rawSize, layout.alwaysCompressed, stream.data()};
}

// Writes the pending block, once compressed, in whichever form is smaller (menus always
// compressed), and enters its offset in the section's block table.
void FinishImageBlock(SaveContext& ctx, PendingBlock& block, uint8_t* sectionHeader) {
  if (!block.active) return;
  block.active = false;
  const size_t packed = block.encoder->Wait();
  PutU32(sectionHeader + block.entryOffset, static_cast<uint32_t>(ctx.writer.end));
  const bool compress = block.alwaysCompressed || packed < block.rawSize;
  uint8_t blockHeader[CARSET_BLOCK_HEADER_SIZE];
  blockHeader[0] = compress ? CARSET_BLOCK_COMPRESSED : CARSET_BLOCK_RAW;
  PutU32(blockHeader + 1, static_cast<uint32_t>(compress ? packed : block.rawSize));
  Append(ctx.writer, blockHeader, sizeof blockHeader);
  Append(ctx.writer, compress ? block.stream : block.pixels, compress ? packed : block.rawSize);
}

// A failed save still waits for the compression under way: it reads buffers the next save uses.
void AbandonImageBlock(PendingBlock& block) {
  if (!block.active) return;
  block.active = false;
  block.encoder->Wait();
}

int encodersForTesting = -1;

// The background encoders of one save, and the blocks under way, oldest first from `next`.
struct PictureEncoders {
  std::vector<std::unique_ptr<PictureEncoder>> encoders;
  PendingBlock pending[MAX_PICTURE_ENCODERS];
  int next = 0;     // the encoder the next picture goes to: its pending block is the oldest
  int picture = 0;  // the kept picture the next fetch goes to (the blocks under way read the others)

  PictureEncoders() {
    const unsigned processors = std::thread::hardware_concurrency();
    const int chosen = encodersForTesting >= 0 ? encodersForTesting
                                              : (processors > 1 ? static_cast<int>(processors) - 1 : 1);
    const bool ownThreads = chosen > 0;
    const int count = std::clamp(chosen, 1, MAX_PICTURE_ENCODERS);
    for (int e = 0; e < count; ++e) encoders.push_back(std::make_unique<PictureEncoder>(ownThreads));
  }
  int Count() const { return static_cast<int>(encoders.size()); }
  // Every block under way written, in the order they were started.
  void FinishAll(SaveContext& ctx, uint8_t* sectionHeader) {
    for (int k = 0; k < Count(); ++k) FinishImageBlock(ctx, pending[(next + k) % Count()], sectionHeader);
  }
  void AbandonAll() {
    for (PendingBlock& block : pending) AbandonImageBlock(block);
  }
};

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

void WriteGroup(SaveContext& ctx, CarSetSection section, GraphicsVariant variant, uint8_t* sectionHeader) {
  const CarSetSectionLayout& layout = SectionLayout(section);
  const int groupCount = GroupCount(*ctx.app, section, variant);
  if (groupCount == 0) return;
  ReportAction(ctx.progress, PROGRESS_TEMPLATE_COMPRESS, layout.progressItem[variant]);
  KeptSaveBuffers& kept = SaveBuffers();
  PictureEncoders& pool = *ctx.encoders;
  int done = 0;
  for (int i = 0; i < layout.slotCount && ctx.writer.ok; ++i) {
    const uint8_t state = SlotStateByte(*ctx.app, section, i, variant);
    if (state == SLOT_EMPTY) continue;
    ReportCounter(ctx.progress, ++done, groupCount);
    ReportStep(ctx.progress, 1);
    if (!StateHasBlock(layout, state)) continue;
    const size_t entryOffset = SectionBlockEntryOffset(layout, i, variant);
    if (!layout.heldInMemory && CanCopyStoredBlock(ctx, state)) {
      pool.FinishAll(ctx, sectionHeader);
      PutU32(sectionHeader + entryOffset, static_cast<uint32_t>(ctx.writer.end));
      if (CopyStoredBlock(ctx, section, i, variant)) continue;
      NoteFailedImage(ctx, section, i, variant);
      ctx.writer.ok = false;
      return;
    }
    // Fetched into the picture no block under way reads, while the encoders compress the others.
    const uint8_t* pixels = SlotPixels(ctx, section, i, variant, kept.pictures[pool.picture]);
    if (!pixels) {
      pool.AbandonAll();
      NoteFailedImage(ctx, section, i, variant);
      ctx.writer.ok = false;
      return;
    }
    // The encoder's previous picture is the oldest under way: written first.
    const int e = pool.next;
    FinishImageBlock(ctx, pool.pending[e], sectionHeader);
    pool.pending[e] = StartImageBlock(*pool.encoders[e], layout, variant, pixels, entryOffset, kept.streams[e]);
    pool.next = (e + 1) % pool.Count();
    pool.picture = (pool.picture + 1) % (pool.Count() + 1);
  }
  pool.FinishAll(ctx, sectionHeader);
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
  // Cleared again to the section's size at the first slot fetched into each.
  for (std::vector<uint8_t>& picture : SaveBuffers().pictures) picture.clear();
  WriteGroup(ctx, section, VARIANT_SOFTWARE, sectionHeader);
  WriteGroup(ctx, section, VARIANT_HARDWARE, sectionHeader);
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

void UsePictureEncodersForTesting(int count) { encodersForTesting = count; }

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
  SaveContext ctx{&app, progress, defaultSource ? &fallback : source, {}, failure, {}, {}, {}, nullptr};
  if (failure) *failure = CarSetSaveFailure{};
  ctx.writer.file = OpenFile(filePath, FILE_CREATE);
  if (!ctx.writer.file) return false;
  bool written = false;
  const BorrowedBuffers borrowed(ctx.writer.buffer, ctx.stream);
  PictureEncoders encoders;  // gone (their threads ended) before the buffers are given back
  ctx.encoders = &encoders;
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
