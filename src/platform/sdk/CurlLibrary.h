#pragma once
// libcurl, loaded into the process on first use (dlopen of libcurl.so.4) instead of at start-up:
// the network stack and the libraries it pulls in cost the loader several milliseconds and a few
// MiB, which only the configuration fetch needs, on its worker thread. Thread-safe; loaded once
// and never unloaded (worker threads may still run while the process ends).
#include <curl/curl.h>

#include <functional>
#include <string>

namespace sdk {

struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  CURLU* (*url)() = nullptr;
  void (*url_cleanup)(CURLU*) = nullptr;
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
  CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int) = nullptr;
  void (*free)(void*) = nullptr;

  // The loaded library (global state initialised), or null with the reason in `error`.
  static const CurlLibrary* get(std::string* error = nullptr);
  // Whether get() has loaded it in this process (for tests and benchmarks).
  static bool loaded();
  // Loads it on a thread of its own and returns at once, when `wanted` (called on that thread; it
  // may read files) says a request of this run will need it: a request made later then finds it
  // in, instead of its caller waiting the several milliseconds the load takes. Does nothing while
  // an earlier call's thread runs or once the library is in. Whoever starts it waits for it with
  // finishBackgroundLoad before the process ends (the program's entry does).
  static void loadInBackground(std::function<bool()> wanted);
  // Waits for loadInBackground's thread, when there is one (at once when none runs).
  static void finishBackgroundLoad();
};

}  // namespace sdk
