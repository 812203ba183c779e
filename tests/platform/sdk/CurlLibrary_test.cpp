// libcurl is not part of the program's start-up: it comes into the process when the first
// request (or plain-http address check) needs it, on that caller's thread, or ahead of it on a
// thread of its own; never for a request that cannot go out.
#include "platform/sdk/CurlLibrary.h"

#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <thread>

#include "platform/sdk/HttpClient.h"

namespace {

bool mapped(const char* fragment) {
  struct Search {
    const char* fragment;
    bool found = false;
  } s{fragment};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* q = static_cast<Search*>(data);
        if (info->dlpi_name && std::string(info->dlpi_name).find(q->fragment) != std::string::npos) q->found = true;
        return 0;
      },
      &s);
  return s.found;
}

TEST(CurlLibrary, LoadedByTheFirstRequestOnItsThreadNotAtStartUp) {
  // ctest runs each test in a process of its own; run by hand after other tests, the library may
  // already be in.
  if (sdk::CurlLibrary::loaded()) GTEST_SKIP() << "an earlier test of this process loaded it";
  EXPECT_FALSE(mapped("libcurl")) << "libcurl came in with the program";
  std::thread worker([] {
    // A refused local port: the request fails fast, after the library is in.
    const auto r = sdk::HttpClient().get("http://127.0.0.1:9/", 2.0);
    EXPECT_FALSE(r.ok);
  });
  worker.join();
  EXPECT_TRUE(sdk::CurlLibrary::loaded());
  EXPECT_TRUE(mapped("libcurl"));
  ASSERT_NE(sdk::CurlLibrary::get(), nullptr);
}

TEST(CurlLibrary, ARequestToAReservedNameLoadsNothing) {
  if (sdk::CurlLibrary::loaded()) GTEST_SKIP() << "an earlier test of this process loaded it";
  const auto r = sdk::HttpClient().get("https://config.kestrel.invalid/RXAnalytics/x.json", 2.0);
  EXPECT_EQ(r.error, "Could not resolve host: config.kestrel.invalid (a reserved name that never resolves)");
  EXPECT_FALSE(sdk::CurlLibrary::loaded());
  EXPECT_FALSE(mapped("libcurl"));
}

TEST(CurlLibrary, LoadedAheadOnAThreadOfItsOwnWhenARequestWillNeedIt) {
  if (sdk::CurlLibrary::loaded()) GTEST_SKIP() << "an earlier test of this process loaded it";
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id asked;
  sdk::CurlLibrary::loadInBackground([&] {
    asked = std::this_thread::get_id();
    return false;
  });
  sdk::CurlLibrary::finishBackgroundLoad();
  EXPECT_NE(asked, caller);
  EXPECT_FALSE(sdk::CurlLibrary::loaded()) << "loaded though not wanted";
  std::thread::id loadedOn;
  sdk::CurlLibrary::loadInBackground([&] {
    loadedOn = std::this_thread::get_id();
    return true;
  });
  sdk::CurlLibrary::finishBackgroundLoad();
  EXPECT_NE(loadedOn, caller);
  EXPECT_TRUE(sdk::CurlLibrary::loaded());
  EXPECT_TRUE(mapped("libcurl"));
}

}  // namespace
