#pragma once
// A recorded session on disk: everything a replay needs to play a run again to the same frame,
// the same outcome and the same store. Compact binary, versioned:
//
//   "\x89FPSREC\n", the version (varint), then records; each record is
//   [type byte][payload length, varint][payload][checksum: CRC-32 of type, length and payload;
//    all four bytes for the header, its low two bytes for the others]
//   'H' header: the build's id, the data files' fingerprint, the job, the seed, the generator's
//       state, the platform, screen, device memory, wall clock and graphics device the game saw,
//       the whole store as the first frame found it, a script's commands run before it, and
//       what the outside services held then (the in-app store's ledger), by name;
//   'F' one frame: its real length (only when it changed), what was done to the world before
//       it, the input's changes against the frame before, the outside answers the game took (each
//       on its channel: "http", "iap", "iap?product", "ads", "ads?rewarded", ...) and,
//       every second and at each scene load, a checkpoint (named parts of the game's state);
//   'E' the end: what was done after the last frame (quit), and the last checkpoint.
// A recording is written frame by frame straight to its file, so a run that dies leaves every
// whole frame before its death and no end mark; such a file replays to its last frame. A file
// cut inside a record, damaged, of another version or not a recording at all is refused with
// one line naming the frame.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/PrefsBackend.h"
#include "platform/engine/SessionTap.h"
#include "platform/engine/ui/CanvasSpace.h"

namespace engine {

struct StoredEntry {
  std::string key;
  PrefValue value;
};

struct SessionHeader {
  std::string buildId;          // the program that recorded (its linker build id)
  std::string dataFingerprint;  // the designer data it read
  std::string job;              // "window", "smoke", "autoplay", "script"
  std::optional<uint64_t> seed; // as the command line gave it (the state below is what counts)
  std::array<uint32_t, 4> random{};  // the generator's state at the first frame
  std::string platform;
  int screenWidth = 0, screenHeight = 0;
  ui::SafeInsets safeInsets;
  int systemMemory = 0;         // MB, as the game read it
  int64_t wallClockBase = 0;    // UTC seconds at the first frame; the clock then runs with real time
  float frameStep = 0;          // the world's headless step when it recorded
  GraphicsDeviceInfo graphics;
  std::vector<StoredEntry> store;  // every key at the first frame, sorted
  std::vector<std::string> setup;  // driver commands run before the first frame, in order
  // What the outside services held at the first frame that an earlier run left (the in-app
  // store's ledger): name, contents (World::outsideState).
  std::vector<std::pair<std::string, std::string>> outside;
};

// One change of the sampled input against the frame before.
struct InputChange {
  enum class Kind : uint8_t { Key = 1, Button = 2, Axis = 3, Pointer = 4, Touches = 5 };
  Kind kind = Kind::Key;
  uint32_t name = 0;  // index into Session::names (keys, buttons, axes)
  ButtonState state;  // keys, buttons, the pointer
  float value = 0;    // axes
  Vector2 pos;        // the pointer
  std::vector<Touch> touches;  // every finger, when any of them changed
};

struct CheckPart {
  std::string name, text;
  bool operator==(const CheckPart&) const = default;
};

struct SessionFrame {
  float dt = 0;                          // real seconds
  std::vector<OutsideEvent> before;      // done to the world before this frame, in order
  std::vector<InputChange> input;
  std::vector<std::pair<std::string, std::string>> answers;  // channel, payload, in the order taken
  std::vector<CheckPart> checkpoint;     // empty: none at this frame
};

struct Session {
  uint32_t version = 0;
  SessionHeader header;
  std::vector<std::string> names;  // input names, in the order the recording first met them
  std::vector<SessionFrame> frames;
  bool ended = false;              // the end mark is there (a run that died has none)
  std::vector<OutsideEvent> after; // done after the last frame
  std::vector<CheckPart> finalCheckpoint;
};

class SessionFile {
 public:
  // 2: the safe insets and a script's set-up in the header; 3: the outside services' state in
  // the header, and answers that can be read before they are played (AnswerCheck)
  static constexpr uint32_t kVersion = 3;
  static constexpr std::string_view kMagic{"\x89" "FPSREC\n", 8};

  // Whether `payload` is a sound answer on `channel` (or a sound outside state named `channel`);
  // false with `why` set to a few words. The layers that answer know their own texts.
  using AnswerCheck = std::function<bool(std::string_view channel, std::string_view payload, std::string& why)>;

  // Parses a whole file's bytes. Nothing with `error` set to one line ("cut in the middle of
  // frame 12", "damaged at frame 40: its checksum does not match", "damaged at frame 7 (its ads
  // answer cannot be read: ...)") when they are not a sound recording; never reads outside
  // `bytes`. Without `check` answers are taken as they are.
  static std::optional<Session> parse(std::string_view bytes, std::string& error, const AnswerCheck& check = {});
  // Reads and parses `path`; the error then also covers a file that cannot be read.
  static std::optional<Session> read(const std::string& path, std::string& error, const AnswerCheck& check = {});
};

// Writes a recording record by record, each with one write to the file descriptor, so whatever
// kills the process (a signal, an abort, a sanitizer) leaves the whole frames written before.
class SessionWriter {
 public:
  SessionWriter() = default;
  ~SessionWriter();
  SessionWriter(const SessionWriter&) = delete;
  SessionWriter& operator=(const SessionWriter&) = delete;

  // Creates (or empties) `path` and writes the mark and version; false with `error` set.
  bool open(const std::string& path, std::string& error);
  bool isOpen() const { return fd_ >= 0; }
  // `names` holds every input name the frame's changes use; those not yet written are defined
  // in this frame (in their order). False once a write failed (`error()` says why).
  bool header(const SessionHeader& h);
  bool frame(const SessionFrame& f, const std::vector<std::string>& names);
  bool end(const std::vector<OutsideEvent>& after, const std::vector<CheckPart>& checkpoint);
  void close();
  const std::string& error() const { return error_; }
  uint64_t bytesWritten() const { return bytes_; }

 private:
  bool put(char type, const std::string& payload);

  int fd_ = -1;
  std::string error_;
  uint64_t bytes_ = 0;
  std::size_t namesWritten_ = 0;
  bool haveDt_ = false;
  float lastDt_ = 0;
  std::string record_;  // reused for each record
};

}  // namespace engine
