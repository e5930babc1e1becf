/*
 * Keeps undo history as a list of whole states, each a snapshot of the car set's memory blocks and
 * of the working files its slots name. A new state shares every unchanged part with the state
 * before it, so a step costs only what changed. `current` is the index of the state the document
 * is in, and steps[i] leads from states[i] to states[i + 1], so there is one state more than
 * steps. Undo and redo restore a neighbouring state and then move `current`. `savedState` is the
 * index of the state that counts as saved, or -1 once that state has left the history.
 */
#include "document/undo_history.h"

#include <cstring>
#include <unordered_set>

#include "document/slots.h"
#include "platform/file_system.h"

namespace {

// The car set's parts in the order a state keeps them.
enum UndoPartIndex : int {
  // These values index UndoState::parts. With 11 teams the helmet flags are part 11 and the
  // information text part 17. A new part needs a case in both PartBytes and RestorePart, since
  // their default branch handles the text.
  PART_TEAM_FIRST = 0,  // teams 0..10
  PART_HELMET_FLAGS = PART_TEAM_FIRST + TEAM_COUNT,
  PART_HELMET_SOFTWARE,
  PART_HELMET_HARDWARE,
  PART_PIT_STANDS,
  PART_TYRES,
  PART_SEASON,
  PART_INFO,
  PART_COUNT,
};

std::vector<uint8_t> BytesOf(const void* data, size_t n) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + n);
}

// The information text is kept up to its end only: most car sets have a short one or none.
std::vector<uint8_t> InfoBytes(const AppState& app) {
  std::vector<uint8_t> bytes = BytesOf(&app.hasInfoText, sizeof app.hasInfoText);
  // Bytes after the terminator are left out, so leftovers there do not count as a change. Stopping
  // one short of the capacity leaves room for a zero when the text is restored.
  const size_t length = strnlen(app.infoText, INFO_TEXT_CAPACITY - 1);
  bytes.insert(bytes.end(), app.infoText, app.infoText + length);
  return bytes;
}

std::vector<uint8_t> PartBytes(const AppState& app, int part) {
  if (part < PART_HELMET_FLAGS) return BytesOf(&app.teams[part - PART_TEAM_FIRST], sizeof(TeamRecord));
  switch (part) {
    case PART_HELMET_FLAGS: return BytesOf(app.helmetsPresent, sizeof app.helmetsPresent);
    case PART_HELMET_SOFTWARE: return BytesOf(app.helmetImages, HELMET_SOFTWARE_DIB_SIZE);
    case PART_HELMET_HARDWARE:
      return BytesOf(app.helmetImages + HELMET_SOFTWARE_DIB_SIZE, HELMET_HARDWARE_DIB_SIZE);
    case PART_PIT_STANDS: return BytesOf(app.pitStands, sizeof(PitStandSlot) * PIT_STAND_COUNT);
    case PART_TYRES: return BytesOf(app.tyres, sizeof(TyreSet) * TYRE_SET_COUNT);
    case PART_SEASON: return BytesOf(app.season, sizeof(SeasonSettings));
    default: return InfoBytes(app);
  }
}

// `bytes` must come from PartBytes for the same part, as the copied sizes are not checked against
// it. The blocks are overwritten in place, so pointers into them stay valid.
void RestorePart(AppState& app, int part, const std::vector<uint8_t>& bytes) {
  if (part < PART_HELMET_FLAGS) {
    std::memcpy(&app.teams[part - PART_TEAM_FIRST], bytes.data(), sizeof(TeamRecord));
    return;
  }
  switch (part) {
    case PART_HELMET_FLAGS: std::memcpy(app.helmetsPresent, bytes.data(), sizeof app.helmetsPresent); break;
    case PART_HELMET_SOFTWARE: std::memcpy(app.helmetImages, bytes.data(), HELMET_SOFTWARE_DIB_SIZE); break;
    case PART_HELMET_HARDWARE:
      std::memcpy(app.helmetImages + HELMET_SOFTWARE_DIB_SIZE, bytes.data(), HELMET_HARDWARE_DIB_SIZE);
      break;
    case PART_PIT_STANDS: std::memcpy(app.pitStands, bytes.data(), sizeof(PitStandSlot) * PIT_STAND_COUNT); break;
    case PART_TYRES: std::memcpy(app.tyres, bytes.data(), sizeof(TyreSet) * TYRE_SET_COUNT); break;
    case PART_SEASON: std::memcpy(app.season, bytes.data(), sizeof(SeasonSettings)); break;
    default:
      std::memcpy(&app.hasInfoText, bytes.data(), sizeof app.hasInfoText);
      // The kept text has no terminator, so the field is zeroed first; otherwise "abc" restored
      // over "uvwxyz" would read "abcxyz".
      std::memset(app.infoText, 0, INFO_TEXT_CAPACITY);
      std::memcpy(app.infoText, bytes.data() + sizeof app.hasInfoText, bytes.size() - sizeof app.hasInfoText);
      break;
  }
}

// Keeps `bytes` as a part, sharing the earlier part when nothing changed.
UndoPart ShareOrKeep(std::vector<uint8_t>&& bytes, const UndoPart& earlier) {
  // Parts are constant once kept, which is what allows several states to hold the same one.
  // `earlier` is null for a first state or a newly named file.
  if (earlier && *earlier == bytes) return earlier;
  return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Paths in the car set are Windows paths: the folder is matched without regard to case.
bool IsInsideFolder(const char* path, const char* folder) {
  const size_t length = strnlen(folder, PATH_CAPACITY);
  // A path longer than the folder makes path[length] below a valid character.
  if (length == 0 || strnlen(path, PATH_CAPACITY) <= length) return false;
  for (size_t i = 0; i < length; ++i)
    if (FoldCase(path[i]) != FoldCase(folder[i])) return false;
  // A separator must follow the match: for the folder C:\work, C:\work2\a.bmp is rejected because
  // '2' comes next. A folder ending in a backslash has already matched its separator.
  return path[length] == '\\' || path[length] == '/' || folder[length - 1] == '\\';
}

// The working files the slots name: the program's own files, which it rewrites in place. A file
// of the user's own stays the user's: the slot keeps its path only.
std::vector<std::string> NamedWorkFiles(AppState& app) {
  std::vector<std::string> paths;
  if (!app.workFolder) return paths;
  for (const SlotRef& slot : CarSetSlots(app)) {
    if (*slot.state != SLOT_FILE && *slot.state != SLOT_CONVERTED) continue;
    if (!IsInsideFolder(slot.path, app.workFolder)) continue;
    std::string path(slot.path, strnlen(slot.path, PATH_CAPACITY));
    // Slots naming the same file give one entry. The list follows the order of CarSetSlots, and
    // the state comparisons rely on that order because they pair files by position.
    bool known = false;
    for (const std::string& p : paths) known = known || p == path;
    if (!known) paths.push_back(std::move(path));
  }
  return paths;
}

const UndoWorkFile* FindFile(const UndoState* state, const std::string& path) {
  if (!state) return nullptr;
  for (const UndoWorkFile& file : state->files)
    if (file.path == path) return &file;
  return nullptr;
}

UndoState CaptureState(AppState& app, const UndoState* earlier) {
  UndoState state;
  state.parts.reserve(PART_COUNT);
  for (int part = 0; part < PART_COUNT; ++part)
    state.parts.push_back(ShareOrKeep(PartBytes(app, part), earlier ? earlier->parts[part] : nullptr));
  for (std::string& path : NamedWorkFiles(app)) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) continue;  // a conversion still to be made, or a file gone
    // Looked up before the path is moved into the new entry.
    const UndoWorkFile* before = FindFile(earlier, path);
    state.files.push_back({std::move(path), ShareOrKeep(std::move(bytes), before ? before->content : nullptr)});
  }
  return state;
}

// Same parts and files, by identity: CaptureState shares whatever did not change.
bool SameState(const UndoState& a, const UndoState& b) {
  // Compares pointers, not bytes, so it is meaningful only when one state was captured with the
  // other as `earlier`.
  if (a.parts != b.parts || a.files.size() != b.files.size()) return false;
  for (size_t i = 0; i < a.files.size(); ++i)
    if (a.files[i].path != b.files[i].path || a.files[i].content != b.files[i].content) return false;
  return true;
}

// Same content, whether shared or not.
bool EqualState(const UndoState& a, const UndoState& b) {
  // States two captures apart can hold equal bytes in separate parts: after A, B, A the last state
  // was compared with B and shares nothing changed with the first. Equal pointers skip the byte
  // comparison.
  if (a.parts.size() != b.parts.size() || a.files.size() != b.files.size()) return false;
  for (size_t i = 0; i < a.parts.size(); ++i)
    if (a.parts[i] != b.parts[i] && *a.parts[i] != *b.parts[i]) return false;
  for (size_t i = 0; i < a.files.size(); ++i) {
    if (a.files[i].path != b.files[i].path) return false;
    if (a.files[i].content != b.files[i].content && *a.files[i].content != *b.files[i].content) return false;
  }
  return true;
}

// Files that already hold the wanted bytes are not rewritten, and files the state does not name
// are left alone. It stops at the first failure, with earlier files possibly already replaced.
bool WriteFiles(const UndoState& state) {
  for (const UndoWorkFile& file : state.files) {
    std::vector<uint8_t> now;
    if (ReadWholeFile(file.path, now) && now == *file.content) continue;
    if (!ReplaceFileSafely(file.path, file.content->data(), file.content->size())) return false;
  }
  return true;
}

// Files first: they are what can fail. A failure puts back the files of the state the document
// is still in, so that nothing of the document changed.
bool RestoreState(AppState& app, const UndoState& target, const UndoState& now) {
  if (!WriteFiles(target)) {
    WriteFiles(now);
    return false;
  }
  for (int part = 0; part < PART_COUNT; ++part) RestorePart(app, part, *target.parts[part]);
  return true;
}

void FollowChangedMark(const UndoHistory& history, AppState& app) {
  // The signed comparison keeps a `savedState` of -1 from matching any index.
  app.documentModified = static_cast<long long>(history.current) == history.savedState ? 0 : 1;
}

// Needs `current` of at least 1. Both indexes move down with the list: `current` 3 and
// `savedState` 0 become 2 and -1, since the saved state itself was dropped.
void DropOldestState(UndoHistory& history) {
  history.states.erase(history.states.begin());
  history.steps.erase(history.steps.begin());
  --history.current;
  if (history.savedState >= 0) --history.savedState;
}

// Steps go from the oldest while the history exceeds its budget; the state the document is in
// and the one before it stay as long as they fit. True when the latest step had to go too.
bool KeepWithinBudget(UndoHistory& history) {
  while (history.current > 1 && UndoHistoryBytes(history) > history.budget) DropOldestState(history);
  // Dropping here leaves `current` at 0 with nothing to undo. The present state is kept even if it
  // alone exceeds the budget.
  if (history.current == 1 && UndoHistoryBytes(history) > history.budget) {
    DropOldestState(history);
    history.mergeOpen = false;
    return true;
  }
  return false;
}

}  // namespace

// The present content becomes state 0 and counts as saved, so this must run before the first edit;
// an edit already made becomes part of state 0 and cannot be undone.
void ResetUndoHistory(UndoHistory& history, AppState& app) {
  history.states.clear();
  history.steps.clear();
  history.states.push_back(CaptureState(app, nullptr));
  history.current = 0;
  history.savedState = 0;
  history.mergeOpen = false;
  app.documentModified = 0;
}

UndoRecordResult RecordDocumentChange(UndoHistory& history, AppState& app, const std::string& name,
                                      UndoPlace place, int mergeKey) {
  if (history.states.empty()) ResetUndoHistory(history, app);
  // This reference points into history.states and must not be used once that list changes below.
  const UndoState& last = history.states[history.current];
  UndoState now = CaptureState(app, &last);
  if (SameState(now, last)) return UNDO_RECORD_NO_CHANGE;

  const bool atTop = history.current + 1 == history.states.size();
  if (mergeKey != 0 && atTop && history.current > 0) {
    const UndoStep& top = history.steps.back();
    // UNDO_JOIN_TOP_STEP joins even after the merge was closed; any other key needs an open merge
    // and the same key. The test below also refuses to overwrite the saved state, whose index
    // would then stand for different content.
    const bool sameKey = mergeKey == UNDO_JOIN_TOP_STEP || (history.mergeOpen && top.mergeKey == mergeKey);
    if (sameKey && top.place.page == place.page && top.place.team == place.team &&
        history.savedState != static_cast<long long>(history.current)) {
      // Typed back to what the field held before: the step has nothing left to undo.
      if (EqualState(now, history.states[history.current - 1])) {
        history.states.pop_back();
        history.steps.pop_back();
        --history.current;
        history.mergeOpen = false;
      } else {
        // Only the later state is replaced, so a single undo takes back the whole run of merged
        // changes. The step keeps its name and its first place.
        history.states.back() = std::move(now);
        history.steps.back().placeAfter = place;
      }
      FollowChangedMark(history, app);
      // The replacement may be larger than the state it replaced, so the budget is checked again.
      KeepWithinBudget(history);
      return UNDO_RECORD_MERGED;
    }
  }

  history.states.resize(history.current + 1);  // what could be redone is gone
  history.steps.resize(history.current);
  // If state 3 was saved and the document was undone to state 1, the new change discards state 3,
  // and a later state with that index must not pass for saved.
  if (history.savedState > static_cast<long long>(history.current)) history.savedState = -1;
  history.states.push_back(std::move(now));
  history.steps.push_back({name, place, place, mergeKey});
  ++history.current;
  history.mergeOpen = mergeKey != 0;
  // Counted after the new step is added, so a smaller count afterwards means the budget removed
  // older steps.
  const size_t stepsBefore = history.steps.size();
  const bool tooLarge = KeepWithinBudget(history);
  // Set even when the budget removed the new step, because the document keeps the change.
  app.documentModified = 1;
  if (tooLarge) return UNDO_RECORD_TOO_LARGE;
  return history.steps.size() < stepsBefore ? UNDO_RECORD_DROPPED_OLDEST : UNDO_RECORD_NEW_STEP;
}

void CloseUndoMerge(UndoHistory& history) { history.mergeOpen = false; }

// Works only when the document is at the newest state, and only for the page and team where the
// step began. Redo later hands this place back.
void SetTopStepPlaceAfter(UndoHistory& history, UndoPlace place) {
  if (!CanUndo(history) || CanRedo(history)) return;
  UndoStep& top = history.steps.back();
  if (top.place.page == place.page && top.place.team == place.team) top.placeAfter = place;
}

bool CanUndo(const UndoHistory& history) { return history.current > 0; }
bool CanRedo(const UndoHistory& history) { return history.current + 1 < history.states.size(); }

// At `current` 2, undo takes back steps[1], while redo repeats steps[2].
std::string UndoStepName(const UndoHistory& history) {
  return CanUndo(history) ? history.steps[history.current - 1].name : std::string();
}

std::string RedoStepName(const UndoHistory& history) {
  return CanRedo(history) ? history.steps[history.current].name : std::string();
}

bool UndoLastStep(UndoHistory& history, AppState& app, UndoPlace& place) {
  if (!CanUndo(history)) return false;
  if (!RestoreState(app, history.states[history.current - 1], history.states[history.current])) return false;
  // Moves only after the restore succeeded, so a failure leaves the index matching the document.
  // After the decrement, `current` is also the index of the step just undone.
  --history.current;
  history.mergeOpen = false;
  place = history.steps[history.current].place;
  FollowChangedMark(history, app);
  return true;
}

bool RedoNextStep(UndoHistory& history, AppState& app, UndoPlace& place) {
  if (!CanRedo(history)) return false;
  if (!RestoreState(app, history.states[history.current + 1], history.states[history.current])) return false;
  // Read before `current` moves, while it still indexes the step being redone.
  place = history.steps[history.current].placeAfter;
  ++history.current;
  history.mergeOpen = false;
  FollowChangedMark(history, app);
  return true;
}

size_t UndoHistoryBytes(const UndoHistory& history) {
  std::unordered_set<const void*> counted;
  size_t bytes = 0;
  auto count = [&](const UndoPart& part) {
    // Parts are counted by address, so 1000 bytes shared by ten states count as 1000. States that
    // can be redone count too.
    if (part && counted.insert(part.get()).second) bytes += part->size();
  };
  for (const UndoState& state : history.states) {
    for (const UndoPart& part : state.parts) count(part);
    for (const UndoWorkFile& file : state.files) count(file.content);
  }
  return bytes;
}

// A smaller budget drops old steps at once; a larger one brings none back.
void SetUndoBudget(UndoHistory& history, size_t bytes) {
  history.budget = bytes;
  KeepWithinBudget(history);
}
