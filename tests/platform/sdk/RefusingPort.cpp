/*
 * Keeps the bound descriptor until destruction, so the port stays reserved; a failed bind leaves
 * -1.
 */
#include "platform/sdk/RefusingPort.h"

#include <unistd.h>

#include "platform/sdk/TestHttpServer.h"

namespace sdktest {

RefusingPort::RefusingPort() { fd_ = TestHttpServer::bindLoopback(port_); }

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace sdktest
