// The local HTTP, HTTPS and refusing test servers of the SDK tests, built once into this program
// for the configuration-fetch tests (tests/services/RXAnalyticsServerController_test.cpp).
#include "platform/sdk/RefusingPort.cpp"
#include "platform/sdk/TestHttpServer.cpp"
#include "platform/sdk/TlsTestServer.cpp"
