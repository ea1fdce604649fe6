// zlib's default level, as Qt's PDF writer asks for it, traded for a faster one: at the
// default, compressing the page streams of a long listing is a third of its printing time,
// at level 3 a tenth, for files about a quarter larger. The program's own definition takes
// the place of the library's for every caller in the process; a level asked for by number
// is kept.

#include <zlib.h>

namespace {

constexpr int kDefaultLevelInstead = 3;

} // namespace

extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    return deflateInit2_(stream, level == Z_DEFAULT_COMPRESSION ? kDefaultLevelInstead : level,
                         Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version, streamSize);
}
