#include "scenes/DataCheckCache.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/engine/RegularFile.h"

namespace scenes {
namespace {

namespace fs = std::filesystem;

// The standard library's 64-bit byte hash, folded file by file: enough to tell apart the data a
// designer edits (no adversary: whoever can write the cache entry can write the data files
// themselves). Its values may differ between builds; the build id is part of the key anyway.
struct Fold {
  uint64_t h = 1469598103934665603ull;
  void add(std::string_view bytes) { h = (h ^ std::hash<std::string_view>{}(bytes)) * 1099511628211ull; }
  void addNumber(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
};

std::string hex(const unsigned char* p, std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += digits[p[i] >> 4], out += digits[p[i] & 15];
  return out;
}

int findBuildId(dl_phdr_info* info, size_t, void* data) {
  // The first object reported is the program itself.
  auto* out = static_cast<std::string*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const unsigned char* name = p + sizeof(ElfW(Nhdr));
      const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
      if (desc + note->n_descsz > end) break;
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::equal(name, name + 4, "GNU")) {
        *out = hex(desc, note->n_descsz);
        return 1;
      }
      p = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;
}

}  // namespace

std::string DataCheckCache::buildId() {
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(findBuildId, &found);
    return found;
  }();
  return id;
}

std::optional<std::string> DataCheckCache::fingerprint(const std::string& dataDir, std::string_view buildId) {
  if (buildId.empty()) return std::nullopt;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec || files.empty()) return std::nullopt;
  std::sort(files.begin(), files.end());  // the walk's order is the file system's
  Fold f;
  f.add(buildId);
  f.addNumber(files.size());
  std::string bytes;
  for (const fs::path& file : files) {
    if (!engine::RegularFile::read(file.string(), bytes)) return std::nullopt;
    const std::string name = file.lexically_relative(dataDir).generic_string();
    f.addNumber(name.size());
    f.add(name);
    f.addNumber(bytes.size());
    f.add(bytes);
  }
  const auto* p = reinterpret_cast<const unsigned char*>(&f.h);
  return hex(p, sizeof f.h) + "-" + std::to_string(files.size());
}

bool DataCheckCache::passedBefore(const std::string& fingerprint) const {
  if (entry_.empty()) return false;
  // Whatever stands at the entry's name (a FIFO, a folder) is only a miss, never a wait.
  std::string text;
  return engine::RegularFile::read(entry_, text) && text.substr(0, text.find('\n')) == fingerprint;
}

void DataCheckCache::rememberPassed(const std::string& fingerprint) const {
  if (entry_.empty()) return;
  std::error_code ec;
  const fs::path entry(entry_);
  fs::create_directories(entry.parent_path(), ec);
  const fs::path temp = entry.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << fingerprint << '\n';
    if (!out.flush()) {
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, entry, ec);
  if (ec) fs::remove(temp, ec);
}

}  // namespace scenes
