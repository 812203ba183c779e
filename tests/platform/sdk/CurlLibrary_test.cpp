// libcurl is not part of the program's start-up: it comes into the process when the first
// request (or plain-http address check) needs it, and on that caller's thread.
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

}  // namespace
