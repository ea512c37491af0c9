// The unit tests read archives through the launcher built against the test
// catalogue, started as the reader process: this test program is no reader.
#include "gamefiles/archivereader.h"
#include "testutil.h"

static const bool kReaderSet = [] {
    setArchiveReaderProgram(fixtureLauncher().c_str());
    return true;
}();
