// Linked into every test program: the user's data and state folders are the build folder's own,
// set before any test runs (also when a test program is run by hand), so no test reads or writes
// the user's store, events or logs. A test that needs other folders sets them itself.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kUserFoldersSet = [] {
  ::setenv("XDG_DATA_HOME", FPS_TEST_USER_ROOT "/test-data", 1);
  ::setenv("XDG_STATE_HOME", FPS_TEST_USER_ROOT "/test-state", 1);
  return true;
}();

}  // namespace
