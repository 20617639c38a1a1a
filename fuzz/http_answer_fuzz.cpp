// libFuzzer entry: reading a server's answer (see HttpAnswerFuzzTarget.h).
#include "HttpAnswerFuzzTarget.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    runHttpAnswerFuzzInput(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
