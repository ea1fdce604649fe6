#include "PxlibText.h"

extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <charconv>
#include <iconv.h>
#include <stdexcept>

namespace bde::testing {
namespace {

std::string TwoDigits(long n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

// Text in a code page as the C library's converter reads it: a second opinion on ours.
std::string FromCodePage(const std::string& bytes, int codePage) {
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no converter for " + name);
    std::string out(bytes.size() * 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* to = out.data();
    std::size_t inLeft = bytes.size(), outLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (done == std::size_t(-1))
        throw std::runtime_error("text that is not " + name);
    out.resize(out.size() - outLeft);
    return out;
}

std::string DateText(long day) {
    int y = 0, m = 0, d = 0;
    PX_SdnToGregorian(day + 1721425, &y, &m, &d); // pxlib's calendar, not ours
    std::string year = std::to_string(y);
    return std::string(4 - std::min<std::size_t>(4, year.size()), '0') + year + "-" + TwoDigits(m) +
           "-" + TwoDigits(d);
}

std::string TimeText(long ms) {
    std::string text = TwoDigits(ms / 3600000) + ":" + TwoDigits(ms / 60000 % 60) + ":" +
                       TwoDigits(ms / 1000 % 60);
    if (ms % 1000) {
        const std::string milli = std::to_string(1000 + ms % 1000);
        text += "." + milli.substr(1);
    }
    return text;
}

std::string NumberText(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

bool IsBlobType(int pxType) {
    return pxType == pxfMemoBLOb || pxType == pxfBLOb || pxType == pxfFmtMemoBLOb ||
           pxType == pxfOLE || pxType == pxfGraphic;
}

// Blank on the raw bytes: all zeros, or a BLOb of length 0.
bool RawIsBlank(const PxField& field, std::string_view raw) {
    if (IsBlobType(field.type)) {
        const auto* d = reinterpret_cast<const std::uint8_t*>(raw.data() + raw.size() - 6);
        return (d[0] | d[1] | d[2] | d[3]) == 0;
    }
    return std::all_of(raw.begin(), raw.end(), [](char c) { return c == 0; });
}

// The contract's text form of what pxlib read.
std::string ExpectedText(const PxField& field, const PxCell& cell, std::string_view raw,
                         int codePage) {
    if (RawIsBlank(field, raw))
        return "";
    switch (field.type) {
    case pxfAlpha:
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
        return FromCodePage(cell.bytes, codePage);
    case pxfShort:
    case pxfLong:
    case pxfAutoInc:
        return std::to_string(cell.integer);
    case pxfNumber:
    case pxfCurrency:
        return NumberText(cell.number);
    case pxfDate:
        return DateText(cell.integer);
    case pxfTime:
        return TimeText(cell.integer);
    case pxfTimestamp: {
        const auto ms = static_cast<long long>(cell.number);
        return DateText(long(ms / 86400000)) + " " + TimeText(long(ms % 86400000));
    }
    case pxfLogical:
        return cell.integer ? "True" : "False";
    case pxfBCD: {
        std::string text = cell.bytes; // pxlib ends a BCD of no decimals with its point
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
    case pxfBytes: // pxlib takes a value that starts with a NUL for a blank
        return "<" + std::to_string(raw.size()) + " bytes>";
    case pxfGraphic: // pxlib leaves out the 8 bytes before the picture
        return "<" + std::to_string(cell.bytes.size() + 8) + " bytes>";
    default:
        return "<" + std::to_string(cell.bytes.size()) + " bytes>";
    }
}

} // namespace bde::testing
