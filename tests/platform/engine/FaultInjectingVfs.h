#pragma once
// A SQLite VFS for tests that wraps the default one and fails chosen file operations, the way
// SQLite's own test suite injects I/O faults. While installed it is the default VFS, so every
// connection opened without a VFS name goes through it; a checker that must see the real file
// opens it with the VFS named "unix". One instance at a time, main thread only.
#include <sqlite3.h>

#include <cstddef>
#include <cstring>

namespace enginetest {

class FaultInjectingVfs {
 public:
  enum class Op { Read, Write, Sync };  // Write includes truncation

  FaultInjectingVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "fault-injecting";
    vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &FaultInjectingVfs::xOpen;
    vfs_.pAppData = this;
    self() = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultInjectingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    self() = nullptr;
  }
  FaultInjectingVfs(const FaultInjectingVfs&) = delete;
  FaultInjectingVfs& operator=(const FaultInjectingVfs&) = delete;

  // The nth operation of that kind from now (1-based) fails with code; the others pass.
  void failNth(Op op, int n, int code) { arm(op, n, code, false); }
  // Every operation of that kind fails with code until disarm(): a read-only file or a full disk.
  void failAll(Op op, int code) { arm(op, 1, code, true); }
  void disarm() { armed_ = false; }
  // Operations of each kind since the last arm (or since installation).
  int count(Op op) const { return counts_[int(op)]; }
  bool fired() const { return fired_; }

 private:
  struct File {
    const sqlite3_io_methods* methods;  // must come first: SQLite reads it as sqlite3_file
    sqlite3_file* real;                 // the wrapped file, stored right after this header
  };

  static FaultInjectingVfs*& self() {
    static FaultInjectingVfs* instance = nullptr;
    return instance;
  }
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  void arm(Op op, int n, int code, bool persistent) {
    armed_ = true;
    op_ = op;
    nth_ = n;
    code_ = code;
    persistent_ = persistent;
    fired_ = false;
    for (int& c : counts_) c = 0;
  }
  // Counts the operation; the injected code when it must fail, else SQLITE_OK.
  static int inject(Op op) {
    FaultInjectingVfs* v = self();
    if (!v) return SQLITE_OK;
    const int n = ++v->counts_[int(op)];
    if (!v->armed_ || op != v->op_) return SQLITE_OK;
    if (v->persistent_ || n == v->nth_) {
      v->fired_ = true;
      return v->code_;
    }
    return SQLITE_OK;
  }

  static int xOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* v = static_cast<FaultInjectingVfs*>(vfs->pAppData);
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
    f->real->pMethods = nullptr;
    const int rc = v->real_->xOpen(v->real_, name, f->real, flags, outFlags);
    f->methods = f->real->pMethods ? &kMethods : nullptr;
    return rc;
  }

  static int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
  static int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    if (int rc = inject(Op::Read); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
  }
  static int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    if (int rc = inject(Op::Write); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
  }
  static int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int rc = inject(Op::Write); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xTruncate(real(f), size);
  }
  static int xSync(sqlite3_file* f, int flags) {
    if (int rc = inject(Op::Sync); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xSync(real(f), flags);
  }
  static int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
  static int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
  static int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
  static int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
  }
  static int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
  }
  static int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
  static int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
  static int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
  }
  static int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
  }
  static void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
  static int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
  // No memory-mapped reads: every page read goes through xRead, where faults are injected.
  static int xFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), offset, p);
  }

  static constexpr sqlite3_io_methods kMethods = {
      3,          xClose,      xRead,      xWrite,      xTruncate,   xSync,        xFileSize,
      xLock,      xUnlock,     xCheckReservedLock,      xFileControl,             xSectorSize,
      xDeviceCharacteristics,  xShmMap,    xShmLock,    xShmBarrier, xShmUnmap,    xFetch,
      xUnfetch,
  };

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  bool armed_ = false;
  bool persistent_ = false;
  bool fired_ = false;
  Op op_ = Op::Read;
  int nth_ = 0;
  int code_ = SQLITE_OK;
  int counts_[3] = {0, 0, 0};
};

}  // namespace enginetest
