// The value decoder reads scrambled settings that anyone can edit by hand.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "storage/Errors.h"
#include "storage/ValueCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        zr::decodeValue(text);
    } catch (const zr::InputError&) {
        // A pair that is not hexadecimal is refused with its message: the expected way out.
    }
    // Whatever text is scrambled must come back unchanged: the updater and this program
    // read each other's values.
    if (zr::decodeValue(zr::encodeValue(text)) != text) {
        std::abort();
    }
    return 0;
}
