#include "platform/sdk/CurlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace sdk {

namespace {
std::atomic<bool> g_loaded{false};
}  // namespace

const CurlLibrary* CurlLibrary::get(std::string* error) {
  static std::once_flag once;
  static CurlLibrary lib;
  static const CurlLibrary* ready = nullptr;
  // Never destroyed: a load on loadInBackground's thread may still be writing it while the
  // process ends and destroys what was made after that thread began.
  static std::string& why = *new std::string;
  std::call_once(once, [] {
    void* h = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      const char* e = ::dlerror();
      why = std::string("libcurl could not be loaded: ") + (e ? e : "unknown");
      return;
    }
    bool all = true;
    auto sym = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(h, name));
      if (!fn) all = false;
    };
    sym(lib.global_init, "curl_global_init");
    sym(lib.easy_init, "curl_easy_init");
    sym(lib.easy_setopt, "curl_easy_setopt");
    sym(lib.easy_perform, "curl_easy_perform");
    sym(lib.easy_getinfo, "curl_easy_getinfo");
    sym(lib.easy_cleanup, "curl_easy_cleanup");
    sym(lib.easy_strerror, "curl_easy_strerror");
    sym(lib.url, "curl_url");
    sym(lib.url_cleanup, "curl_url_cleanup");
    sym(lib.url_set, "curl_url_set");
    sym(lib.url_get, "curl_url_get");
    sym(lib.free, "curl_free");
    if (!all) {
      why = "libcurl lacks a function the game uses";
      return;
    }
    if (lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      why = "libcurl could not be initialised";
      return;
    }
    ready = &lib;
    g_loaded = true;
  });
  if (!ready && error) *error = why;
  return ready;
}

bool CurlLibrary::loaded() { return g_loaded.load(); }

namespace {
// loadInBackground's thread, joined by finishBackgroundLoad, and by the destructor at an ordinary
// exit so no load is cut off half done (a thread left joinable there would abort the process).
struct Loader {
  std::mutex mutex;
  std::thread thread;
  std::atomic<bool> running{false};
  void join() {
    std::lock_guard lock(mutex);
    if (thread.joinable()) thread.join();
  }
  ~Loader() { join(); }
};
Loader& loader() {
  static Loader l;
  return l;
}
}  // namespace

void CurlLibrary::loadInBackground(std::function<bool()> wanted) {
  Loader& l = loader();
  std::lock_guard lock(l.mutex);
  if (l.running || loaded()) return;
  if (l.thread.joinable()) l.thread.join();  // an earlier one that found the load not wanted
  l.running = true;
  try {
    l.thread = std::thread([&l, wanted = std::move(wanted)] {
      if (wanted && wanted()) get();
      l.running = false;
    });
  } catch (const std::system_error&) {
    l.running = false;  // no thread to spare: the first request loads it, as without this call
  }
}

void CurlLibrary::finishBackgroundLoad() { loader().join(); }

}  // namespace sdk
