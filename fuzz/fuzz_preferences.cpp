// libFuzzer target: FuzzReaders::Preferences on each input (see FuzzReaders.h). Any crash, overread,
// hang or runaway allocation is a finding; the input that found it goes into the reader's corpus
// under tests/data/, where the corpus test replays it.

#include "FuzzReaders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzReaders::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzReaders::Preferences(data, size);
    return 0;
}
