/*
 * Turns a session into a compact binary file and back. The file is a mark and a version, then
 * records made of a type byte, a length, a payload and a checksum: one header, the frames, and an
 * end record. SessionWriter builds each payload with the put functions and appends it through
 * put(); SessionFile::parse checks each record's checksum before ByteCursor decodes it. Both sides
 * carry the last frame length and the table of input names from frame to frame, so frames must be
 * written and read in order from the first. A change to a field or its order has to be made on
 * both sides.
 */
#include "platform/engine/SessionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr char kHeader = 'H', kFrame = 'F', kEnd = 'E';
constexpr uint64_t kMaxFileBytes = uint64_t(1) << 30;  // far above any session; more is not ours

// The first byte of a frame says which parts follow, in the order of these bits. A part that is
// absent takes no bytes, so a frame in which nothing happened has a payload of one byte.
enum FrameFlags : uint8_t { kHasDt = 1, kHasEvents = 2, kHasInput = 4, kHasAnswers = 8, kHasCheckpoint = 16 };
enum ButtonBits : uint8_t { kHeld = 1, kDown = 2, kUp = 4 };

// The common reflected CRC-32. The table is filled once, on the first call, with the effect of
// each possible byte, so the loop below takes a byte per step instead of a bit.
uint32_t crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// ---- writing

void putVarint(std::string& out, uint64_t v) {
  // Seven bits go out per byte, lowest first, and the top bit says that more follow. 300 becomes
  // AC 02: its low seven bits are 2C, marked with 80, and 2 is left.
  while (v >= 0x80) {
    out.push_back(char(uint8_t(v) | 0x80));
    v >>= 7;
  }
  out.push_back(char(v));
}
// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. A plain cast of -1 would take ten bytes.
void putSigned(std::string& out, int64_t v) { putVarint(out, (uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
void putU32(std::string& out, uint32_t v) {
  // Low byte first whatever the machine's own order, as ByteCursor::u32 reads it.
  for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}
void putFloat(std::string& out, float f) {
  // The bits are copied, not converted to text or rounded, so the reader gets back exactly the
  // same float.
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  putU32(out, bits);
}
void putString(std::string& out, std::string_view s) {
  putVarint(out, s.size());
  out.append(s);
}
uint8_t bitsOf(ButtonState s) { return uint8_t((s.held ? kHeld : 0) | (s.down ? kDown : 0) | (s.up ? kUp : 0)); }

void putEvents(std::string& out, const std::vector<OutsideEvent>& events) {
  putVarint(out, events.size());
  for (const OutsideEvent& e : events) {
    // The kind's number is part of the format, and the fields after it depend on it alone.
    // readEvents must take the same fields in the same order, since nothing in between marks where
    // an event ends.
    out.push_back(char(e.kind));
    using K = OutsideEvent::Kind;
    switch (e.kind) {
      case K::Click:
      case K::Slider:
      case K::Type:
      case K::Edit:
        // These four kinds need a path of at least one index: readEvents refuses an empty one.
        putVarint(out, e.path.size());
        for (uint32_t i : e.path) putVarint(out, i);
        if (e.kind == K::Slider) putFloat(out, e.value);
        if (e.kind == K::Type || e.kind == K::Edit) putString(out, e.text);
        break;
      case K::Pause: out.push_back(char(e.flag ? 1 : 0)); break;
      case K::Quit: break;
      case K::Screen:
        // A negative size is stored as 0. Cast directly, -1 would become the largest 64-bit
        // number, which small() refuses on reading.
        putVarint(out, uint64_t(std::max(0, e.width)));
        putVarint(out, uint64_t(std::max(0, e.height)));
        break;
      case K::Command: putString(out, e.text); break;
      case K::Load: putVarint(out, uint64_t(std::max(0, e.scene))); break;
    }
  }
}

void putParts(std::string& out, const std::vector<CheckPart>& parts) {
  putVarint(out, parts.size());
  for (const CheckPart& p : parts) {
    putString(out, p.name);
    putString(out, p.text);
  }
}

// ---- reading: every read is bounded by what is left of the record

class ByteCursor {
 public:
  // The cursor only views the bytes, so they must outlive it. Failure sticks: once ok_ is false,
  // each read gives zero or an empty text and moves no further, so a caller can read several
  // fields in a row and test ok() afterwards.
  explicit ByteCursor(std::string_view b) : b_(b) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ == b_.size(); }
  std::size_t left() const { return b_.size() - pos_; }
  uint8_t byte() {
    if (!need(1)) return 0;
    return uint8_t(b_[pos_++]);
  }
  uint64_t varint() {
    uint64_t v = 0;
    // Ten bytes at most, at shifts 0 to 63. AC 02 gives 2C, then 2 shifted by 7, so 44 + 256 =
    // 300.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t c = byte();
      if (!ok_) return 0;
      v |= uint64_t(c & 0x7F) << shift;
      if (!(c & 0x80)) return v;
    }
    ok_ = false;  // more than ten bytes: not a number of ours
    return 0;
  }
  int64_t signedVarint() {
    uint64_t z = varint();
    // Undoes putSigned: 3 has its low bit set, so 1 is combined with -1 and gives -2; 2 has it
    // clear and gives 1.
    return int64_t(z >> 1) ^ -int64_t(z & 1);
  }
  // A count of things each taking at least one byte: never more than the bytes left.
  std::size_t count() {
    uint64_t n = varint();
    if (n > left()) ok_ = false;
    return ok_ ? std::size_t(n) : 0;
  }
  int small() {  // a size in pixels or megabytes
    uint64_t n = varint();
    if (n > uint64_t(std::numeric_limits<int>::max())) ok_ = false;
    return ok_ ? int(n) : 0;
  }
  uint32_t u32() {
    if (!need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b_[pos_ + std::size_t(i)])) << (8 * i);
    pos_ += 4;
    return v;
  }
  float f32() {
    uint32_t bits = u32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  std::string str() {
    std::size_t n = count();
    // After a failed count n is 0, yet need() still refuses because it tests ok_ first.
    if (!need(n)) return {};
    std::string s(b_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  // The result points into the cursor's own bytes and copies nothing; parse uses this to run the
  // checksum over the record where it lies.
  std::string_view take(std::size_t n) {
    if (!need(n)) return {};
    std::string_view s = b_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  void fail() { ok_ = false; }

 private:
  bool need(std::size_t n) {
    // Compared with what is left rather than by adding n to the position, because that sum could
    // wrap round for a huge n.
    if (!ok_ || n > left()) {
      ok_ = false;
      return false;
    }
    return true;
  }
  std::string_view b_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

bool readEvents(ByteCursor& c, std::vector<OutsideEvent>& out) {
  std::size_t n = c.count();
  // count() has already held n to the bytes left, so a damaged count cannot ask for an enormous
  // reservation.
  out.reserve(n);
  for (std::size_t i = 0; i < n && c.ok(); ++i) {
    OutsideEvent e;
    using K = OutsideEvent::Kind;
    const uint8_t kind = c.byte();
    // Checked before the cast, so the switch below meets no number outside the range. A kind added
    // after Load needs this upper bound moved.
    if (kind < uint8_t(K::Click) || kind > uint8_t(K::Load)) return false;
    e.kind = K(kind);
    switch (e.kind) {
      case K::Click:
      case K::Slider:
      case K::Type:
      case K::Edit: {
        std::size_t depth = c.count();
        for (std::size_t d = 0; d < depth && c.ok(); ++d) {
          uint64_t index = c.varint();
          // Refused rather than cut to 32 bits, which would turn it into a different path.
          if (index > std::numeric_limits<uint32_t>::max()) return false;
          e.path.push_back(uint32_t(index));
        }
        // This also catches a depth that could not be read, since count() then gives 0.
        if (e.path.empty()) return false;
        if (e.kind == K::Slider) e.value = c.f32();
        if (e.kind == K::Type || e.kind == K::Edit) e.text = c.str();
        break;
      }
      case K::Pause: {
        uint8_t f = c.byte();
        if (f > 1) return false;
        e.flag = f == 1;
        break;
      }
      case K::Quit: break;
      case K::Screen:
        e.width = c.small();
        e.height = c.small();
        break;
      case K::Command: e.text = c.str(); break;
      case K::Load: e.scene = c.small(); break;
    }
    out.push_back(std::move(e));
  }
  // An event cut short may already be in the list; the false result makes parse drop the whole
  // session.
  return c.ok();
}

// An empty list is accepted here, which the end record may have; readFrame adds its own test for a
// frame's checkpoint.
bool readParts(ByteCursor& c, std::vector<CheckPart>& out) {
  std::size_t n = c.count();
  for (std::size_t i = 0; i < n && c.ok(); ++i) {
    CheckPart p;
    p.name = c.str();
    p.text = c.str();
    out.push_back(std::move(p));
  }
  return c.ok();
}

// Takes the fields in the order SessionWriter::header puts them. There are no field names or tags
// to resynchronise on, so one field too many or too few shifts everything after it.
bool readHeader(ByteCursor& c, SessionHeader& h) {
  h.buildId = c.str();
  h.dataFingerprint = c.str();
  h.job = c.str();
  const uint8_t hasSeed = c.byte();
  if (hasSeed > 1) return false;
  // The number is present even when there is no seed, so it has to be read either way to reach the
  // next field. The byte before it tells a seed of 0 from no seed.
  const uint64_t seed = c.varint();
  if (hasSeed) h.seed = seed;
  for (auto& s : h.random) s = c.u32();
  if ((h.random[0] | h.random[1] | h.random[2] | h.random[3]) == 0) return false;  // never a generator's state
  h.platform = c.str();
  h.screenWidth = c.small();
  h.screenHeight = c.small();
  for (float* v : {&h.safeInsets.left, &h.safeInsets.right, &h.safeInsets.top, &h.safeInsets.bottom}) *v = c.f32();
  h.systemMemory = c.small();
  h.wallClockBase = c.signedVarint();
  h.frameStep = c.f32();
  h.graphics.id = c.small();
  h.graphics.name = c.str();
  const uint8_t type = c.byte();
  // Vulkan is the highest number accepted; the cast below relies on this test.
  if (type > uint8_t(GraphicsDeviceType::Vulkan)) return false;
  h.graphics.type = GraphicsDeviceType(type);
  h.graphics.vendor = c.str();
  h.graphics.version = c.str();
  h.graphics.memorySize = c.small();
  h.graphics.maxTextureSize = c.small();
  std::size_t n = c.count();
  for (std::size_t i = 0; i < n && c.ok(); ++i) {
    StoredEntry e;
    e.key = c.str();
    // The tag is the position of the type in the value's variant, as the writer takes it from
    // index(): 0 for an integer, 1 for a float, 2 for text. Reordering the variant would change
    // the format.
    switch (c.byte()) {
      case 0: {
        int64_t v = c.signedVarint();
        // The encoding can hold 64 bits, so a number outside the 32-bit range is refused instead
        // of wrapping.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        e.value = int32_t(v);
        break;
      }
      case 1: e.value = c.f32(); break;
      case 2: e.value = c.str(); break;
      default: return false;
    }
    // SessionCheck::take walks such a list beside a second one and depends on this order.
    if (!h.store.empty() && !(h.store.back().key < e.key)) return false;  // sorted, each key once
    h.store.push_back(std::move(e));
  }
  const std::size_t commands = c.count();
  for (std::size_t i = 0; i < commands && c.ok(); ++i) h.setup.push_back(c.str());
  const std::size_t outside = c.count();
  for (std::size_t i = 0; i < outside && c.ok(); ++i) {
    std::string name = c.str();
    std::string text = c.str();
    if (name.empty()) return false;
    h.outside.emplace_back(std::move(name), std::move(text));
  }
  // Bytes left over mean that the payload does not have this layout, even if each field could be
  // read.
  return c.ok() && c.atEnd();
}

// haveDt, lastDt and s.names carry over from one frame to the next and are changed here, so each
// frame must be read exactly once and in file order.
bool readFrame(ByteCursor& c, SessionFrame& f, Session& s, bool& haveDt, float& lastDt) {
  const uint8_t flags = c.byte();
  // An unknown bit would announce a part whose length cannot be known, so the frame is refused
  // rather than read in part.
  if (flags & ~uint8_t(kHasDt | kHasEvents | kHasInput | kHasAnswers | kHasCheckpoint)) return false;
  if (flags & kHasDt) {
    lastDt = c.f32();
    haveDt = true;
  } else if (!haveDt) {
    return false;  // the first frame always says its length
  }
  if (!(lastDt >= 0 && lastDt <= 3600)) return false;  // NaN too
  f.dt = lastDt;
  if ((flags & kHasEvents) && !readEvents(c, f.before)) return false;
  if (flags & kHasInput) {
    std::size_t n = c.count();
    for (std::size_t i = 0; i < n && c.ok(); ++i) {
      InputChange ch;
      const uint8_t kind = c.byte();
      if (kind < uint8_t(InputChange::Kind::Key) || kind > uint8_t(InputChange::Kind::Touches)) return false;
      ch.kind = InputChange::Kind(kind);
      // Touches carry a whole list of fingers and have neither a name nor button bits, so they
      // leave the loop body early.
      if (ch.kind == InputChange::Kind::Touches) {
        const std::size_t fingers = c.count();
        for (std::size_t k = 0; k < fingers && c.ok(); ++k) {
          Touch t;
          const int64_t id = c.signedVarint();
          if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return false;
          t.fingerId = int(id);
          for (float* v : {&t.position.x, &t.position.y, &t.startPosition.x, &t.startPosition.y, &t.deltaPosition.x, &t.deltaPosition.y})
            *v = c.f32();
          const uint8_t phase = c.byte();
          if (phase > uint8_t(TouchPhase::Ended)) return false;
          t.phase = TouchPhase(phase);
          ch.touches.push_back(t);
        }
        f.input.push_back(std::move(ch));
        continue;
      }
      if (ch.kind != InputChange::Kind::Pointer) {
        // 0 means that a new name follows and takes the next number; anything else is a known
        // name's number plus one. The first name met is sent as 0 and its text and becomes number
        // 0; later uses send 1.
        uint64_t ref = c.varint();
        if (ref == 0) {
          std::string name = c.str();
          if (!c.ok() || name.empty()) return false;
          ch.name = uint32_t(s.names.size());
          s.names.push_back(std::move(name));
        } else if (ref - 1 < s.names.size()) {
          ch.name = uint32_t(ref - 1);
        } else {
          return false;
        }
      }
      if (ch.kind == InputChange::Kind::Axis) {
        ch.value = c.f32();
      } else {
        const uint8_t bits = c.byte();
        // The writer sets only these three bits, so any other is taken as damage.
        if (bits & ~uint8_t(kHeld | kDown | kUp)) return false;
        ch.state = {bool(bits & kHeld), bool(bits & kDown), bool(bits & kUp)};
        if (ch.kind == InputChange::Kind::Pointer) {
          ch.pos.x = c.f32();
          ch.pos.y = c.f32();
        }
      }
      f.input.push_back(ch);
    }
  }
  if (flags & kHasAnswers) {
    std::size_t n = c.count();
    for (std::size_t i = 0; i < n && c.ok(); ++i) {
      std::string channel = c.str();
      std::string payload = c.str();
      if (c.ok() && channel.empty()) return false;
      f.answers.emplace_back(std::move(channel), std::move(payload));
    }
  }
  // The writer sets this flag only when there are parts, so a flagged checkpoint without any is
  // refused.
  if ((flags & kHasCheckpoint) && (!readParts(c, f.checkpoint) || f.checkpoint.empty())) return false;
  return c.ok() && c.atEnd();
}

// People count from one: index 0 is reported as "frame 1".
std::string frameName(std::size_t index) { return "frame " + std::to_string(index + 1); }

}  // namespace

// ---------------------------------------------------------------------------------------------

std::optional<Session> SessionFile::parse(std::string_view bytes, std::string& error, const AnswerCheck& check) {
  // Each error from here on is a phrase without a subject, such as "is cut before its header", to
  // be put after the file's name.
  if (bytes.size() > kMaxFileBytes) {
    error = "is too large to be a recording";
    return std::nullopt;
  }
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    error = "is not a recording (no recording mark at its start)";
    return std::nullopt;
  }
  ByteCursor file(bytes.substr(kMagic.size()));
  Session s;
  const uint64_t version = file.varint();
  if (!file.ok()) {
    error = "is cut before its version";
    return std::nullopt;
  }
  // Only an exact match is read; there is no conversion from other versions.
  if (version != kVersion) {
    error = "is a recording of version " + std::to_string(version) + "; this build reads version " +
            std::to_string(kVersion);
    return std::nullopt;
  }
  s.version = uint32_t(version);
  bool haveHeader = false, haveDt = false;
  float lastDt = 0;
  while (!file.atEnd()) {
    // Tested before the next record is looked at, so even a well-formed record after the end mark
    // is refused.
    if (s.ended) {
      error = "has bytes after its end mark";
      return std::nullopt;
    }
    // The record's head: type, length, payload and checksum must all be there.
    ByteCursor head(bytes.substr(bytes.size() - file.left()));
    // This second cursor starts at the same byte as file and reads ahead without moving it. The
    // length can then be checked first, and the head taken again together with the payload, since
    // the checksum covers both.
    const uint8_t type = head.byte();
    const std::string where = !haveHeader ? "its header" : type == kEnd ? "its end" : frameName(s.frames.size());
    const uint64_t length = head.varint();
    const std::size_t sumBytes = type == kHeader ? 4 : 2;
    // The order of the tests matters: the subtraction cannot wrap because length is already known
    // to fit in what is left.
    if (!head.ok() || length > head.left() || head.left() - length < sumBytes) {
      error = "is cut in the middle of " + where;
      return std::nullopt;
    }
    // With a payload of 200 bytes the type takes one byte and the length two, so headBytes is 3,
    // covered is 203 bytes and the checksum follows it.
    const std::size_t headBytes = file.left() - head.left();
    std::string_view covered = file.take(headBytes + std::size_t(length));
    const uint32_t stored = sumBytes == 4 ? file.u32() : uint32_t(file.byte()) | uint32_t(file.byte()) << 8;
    const uint32_t sum = crc32(covered);
    // Records other than the header store just the low 16 bits of the sum, so only those are
    // compared.
    if ((sumBytes == 4 ? sum : (sum & 0xFFFF)) != stored) {
      error = "is damaged at " + where + " (its checksum does not match)";
      return std::nullopt;
    }
    ByteCursor payload(covered.substr(headBytes));
    // Stays false for an unknown type, for a second header and for a first record that is not a
    // header, so all three end in the error below.
    bool sound = false;
    if (!haveHeader) {
      sound = type == kHeader && readHeader(payload, s.header);
      haveHeader = sound;
    } else if (type == kFrame) {
      SessionFrame f;
      sound = readFrame(payload, f, s, haveDt, lastDt);
      // Added only when read whole, which keeps frames.size() the index of the frame being read
      // and so the number in the messages right.
      if (sound) s.frames.push_back(std::move(f));
    } else if (type == kEnd) {
      sound = readEvents(payload, s.after) && readParts(payload, s.finalCheckpoint) && payload.atEnd();
      s.ended = sound;
    }
    if (!sound) {
      error = "is damaged at " + where + " (a record that cannot be read)";
      return std::nullopt;
    }
    // The answers' own texts, read now so a bad one is refused before anything plays.
    if (check && type != kEnd) {
      // An unsound record has already returned, so this is either the header or the frame just
      // added, and back() is that frame.
      const bool header = type == kHeader;
      for (const auto& [channel, text] : header ? s.header.outside : s.frames.back().answers) {
        std::string why;
        if (check(channel, text, why)) continue;
        // Keeps the message on one line whatever the check reports.
        std::replace(why.begin(), why.end(), '\n', ' ');
        error = "is damaged at " + where + " (its " + channel + (header ? " state" : " answer") + " cannot be read: " + why + ")";
        return std::nullopt;
      }
    }
  }
  if (!haveHeader) {
    error = "is cut before its header";
    return std::nullopt;
  }
  return s;
}

std::optional<Session> SessionFile::read(const std::string& path, std::string& error, const AnswerCheck& check) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait; this way it opens and the
  // fstat below refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "is not a regular file";
    return std::nullopt;
  }
  // Tested before the reserve below, which would otherwise ask for as much memory as the file
  // claims.
  if (uint64_t(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    error = "is too large to be a recording";
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(std::size_t(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, std::size_t(n));
    // The file may have grown since fstat. Stopping just above the limit is enough, because parse
    // then refuses it as too large.
    if (bytes.size() > kMaxFileBytes) break;
  }
  ::close(fd);
  return parse(bytes, error, check);
}

// ---------------------------------------------------------------------------------------------

SessionWriter::~SessionWriter() { close(); }

// Replaces whatever the path held and closes a recording still open in this writer.
bool SessionWriter::open(const std::string& path, std::string& error) {
  close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = std::string("cannot be written: ") + std::strerror(errno);
    return false;
  }
  bytes_ = 0;
  // The reader begins each file with no names and no frame length, so the writer must too. The old
  // lastDt_ can stay: while haveDt_ is false the first frame writes its length anyway.
  namesWritten_ = 0;
  haveDt_ = false;
  error_.clear();
  std::string start(SessionFile::kMagic);
  putVarint(start, SessionFile::kVersion);
  std::size_t done = 0;
  while (done < start.size()) {
    // write() may take only part of what it is given, so the loop goes on from what was accepted.
    const ssize_t n = ::write(fd_, start.data() + done, start.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::string("cannot be written: ") + std::strerror(errno);
      close();
      return false;
    }
    done += std::size_t(n);
  }
  bytes_ = done;
  return true;
}

// Can be called repeatedly: fd_ is -1 afterwards, which skips the close here and makes put()
// return false.
void SessionWriter::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Wraps a payload in the record layout that parse expects. After a failed write the file is
// closed, so later calls return false at once and error_ keeps the first reason. The file may then
// end inside a record, which parse reports as cut.
bool SessionWriter::put(char type, const std::string& payload) {
  if (fd_ < 0) return false;
  record_.clear();
  record_.push_back(type);
  putVarint(record_, payload.size());
  record_.append(payload);
  // Taken before the sum is appended, so it covers the type, the length and the payload.
  const uint32_t sum = crc32(record_);
  if (type == kHeader) putU32(record_, sum);
  else {
    record_.push_back(char(uint8_t(sum)));
    record_.push_back(char(uint8_t(sum >> 8)));
  }
  std::size_t done = 0;
  while (done < record_.size()) {
    const ssize_t n = ::write(fd_, record_.data() + done, record_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = std::string("the recording could not be written: ") + (n < 0 ? std::strerror(errno) : "no space");
      close();
      return false;
    }
    done += std::size_t(n);
  }
  bytes_ += done;
  return true;
}

bool SessionWriter::header(const SessionHeader& h) {
  std::string p;
  putString(p, h.buildId);
  putString(p, h.dataFingerprint);
  putString(p, h.job);
  p.push_back(char(h.seed ? 1 : 0));
  // Written as 0 when there is no seed, so that the layout is the same in both cases.
  putVarint(p, h.seed.value_or(0));
  for (uint32_t s : h.random) putU32(p, s);
  putString(p, h.platform);
  putVarint(p, uint64_t(std::max(0, h.screenWidth)));
  putVarint(p, uint64_t(std::max(0, h.screenHeight)));
  for (float v : {h.safeInsets.left, h.safeInsets.right, h.safeInsets.top, h.safeInsets.bottom}) putFloat(p, v);
  putVarint(p, uint64_t(std::max(0, h.systemMemory)));
  putSigned(p, h.wallClockBase);
  putFloat(p, h.frameStep);
  putVarint(p, uint64_t(std::max(0, h.graphics.id)));
  putString(p, h.graphics.name);
  p.push_back(char(h.graphics.type));
  putString(p, h.graphics.vendor);
  putString(p, h.graphics.version);
  putVarint(p, uint64_t(std::max(0, h.graphics.memorySize)));
  putVarint(p, uint64_t(std::max(0, h.graphics.maxTextureSize)));
  putVarint(p, h.store.size());
  for (const StoredEntry& e : h.store) {
    putString(p, e.key);
    // readHeader picks the value's decoder by this number.
    p.push_back(char(e.value.index()));
    if (auto* i = std::get_if<int32_t>(&e.value)) putSigned(p, *i);
    else if (auto* f = std::get_if<float>(&e.value)) putFloat(p, *f);
    else putString(p, std::get<std::string>(e.value));
  }
  putVarint(p, h.setup.size());
  for (const std::string& command : h.setup) putString(p, command);
  putVarint(p, h.outside.size());
  for (const auto& [name, text] : h.outside) {
    putString(p, name);
    putString(p, text);
  }
  return put(kHeader, p);
}

// The numbers in the input changes are positions in names. Only names not yet in this file are
// written out, so the same growing table has to be passed for each frame.
bool SessionWriter::frame(const SessionFrame& f, const std::vector<std::string>& names) {
  std::string p;
  uint8_t flags = 0;
  uint32_t dtBits, lastBits;
  // Compared as bits, so a length is left out only when the reader would restore exactly the same
  // one. Three frames of 0.02 in a row store it once, in the first.
  std::memcpy(&dtBits, &f.dt, 4);
  std::memcpy(&lastBits, &lastDt_, 4);
  if (!haveDt_ || dtBits != lastBits) flags |= kHasDt;
  if (!f.before.empty()) flags |= kHasEvents;
  if (!f.input.empty()) flags |= kHasInput;
  if (!f.answers.empty()) flags |= kHasAnswers;
  if (!f.checkpoint.empty()) flags |= kHasCheckpoint;
  p.push_back(char(flags));
  if (flags & kHasDt) putFloat(p, f.dt);
  // Updated before the record is written. If that write fails the file is closed, so no later
  // frame can depend on a length the reader never got.
  haveDt_ = true;
  lastDt_ = f.dt;
  if (flags & kHasEvents) putEvents(p, f.before);
  if (flags & kHasInput) {
    putVarint(p, f.input.size());
    for (const InputChange& c : f.input) {
      p.push_back(char(c.kind));
      if (c.kind == InputChange::Kind::Touches) {
        putVarint(p, c.touches.size());
        for (const Touch& t : c.touches) {
          putSigned(p, t.fingerId);
          for (float v : {t.position.x, t.position.y, t.startPosition.x, t.startPosition.y, t.deltaPosition.x, t.deltaPosition.y})
            putFloat(p, v);
          p.push_back(char(t.phase));
        }
        continue;
      }
      if (c.kind != InputChange::Kind::Pointer) {
        // The reader numbers new names by counting them, so names must come into use in the order
        // 0, 1, 2. Name 0 is first sent as 0 and its text, then as 1; name 1 is later sent as 2.
        if (c.name >= namesWritten_) {  // first use: the name itself, in the order met
          p.push_back(0);
          // A number outside the table still gets a text, because readFrame refuses an empty name.
          putString(p, c.name < names.size() ? names[c.name] : std::string("?"));
          namesWritten_ = c.name + 1;
        } else {
          putVarint(p, uint64_t(c.name) + 1);
        }
      }
      if (c.kind == InputChange::Kind::Axis) {
        putFloat(p, c.value);
      } else {
        p.push_back(char(bitsOf(c.state)));
        if (c.kind == InputChange::Kind::Pointer) {
          putFloat(p, c.pos.x);
          putFloat(p, c.pos.y);
        }
      }
    }
  }
  if (flags & kHasAnswers) {
    putVarint(p, f.answers.size());
    for (const auto& [channel, payload] : f.answers) {
      putString(p, channel);
      putString(p, payload);
    }
  }
  if (flags & kHasCheckpoint) putParts(p, f.checkpoint);
  return put(kFrame, p);
}

// Closes the file whether or not the record could be written, so this must be the last call for a
// recording.
bool SessionWriter::end(const std::vector<OutsideEvent>& after, const std::vector<CheckPart>& checkpoint) {
  std::string p;
  putEvents(p, after);
  putParts(p, checkpoint);
  const bool ok = put(kEnd, p);
  close();
  return ok;
}

}  // namespace engine
