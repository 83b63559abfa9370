// The test programs find the corpus and the program folder through
// environment variables that CTest sets; when a runner does not pass them on,
// the paths of this build stand in.

#include <QByteArray>
#include <QtGlobal>

namespace {
const bool kEnvironmentSet = [] {
    if (qEnvironmentVariableIsEmpty("MAROVANE_CORPUS"))
        qputenv("MAROVANE_CORPUS", QByteArray(DECODING_TEST_CORPUS));
    if (qEnvironmentVariableIsEmpty("MAROVANE_APPDIR_SRC"))
        qputenv("MAROVANE_APPDIR_SRC", QByteArray(DECODING_TEST_APPDIR_SRC));
    return true;
}();
}  // namespace
