#pragma once
// Text in a table is stored in the code page of its language driver; the rest of the system
// speaks UTF-8. These turn one into the other for the code pages Paradox's drivers use:
// the DOS pages 437, 737, 775, 850, 852, 855, 857, 860, 861, 862, 863, 865, 866 and 869, and
// the Windows pages 1250-1255 and 1257.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bde {

bool IsKnownCodePage(std::uint16_t codePage);

// Bytes 0x00-0x7F are ASCII in every page. A byte the page leaves undefined reads as the C1
// control of the same value when it is 0x80-0x9F (as Windows reads it, so that it writes
// back unchanged) and as U+FFFD above. In a page we do not know, every byte from 0x80 reads
// as U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, std::uint16_t codePage);

// For writing: a character the page has no byte for becomes '?', and so does each byte of
// text that is no valid UTF-8 (a stray continuation byte, a cut or overlong sequence, a
// surrogate). Never fails.
std::string Utf8ToCodePage(std::string_view utf8, std::uint16_t codePage);

// The code page of a table's text, from its header: the code page word at 0x6A when the
// table has one (version 4 and later) and it names a page we know, else the sort-order name
// of the variable header ("intl850", "ANSIINTL", any case), else the sort-order byte at 0x29;
// 437 when none of them tells.
std::uint16_t TableCodePage(std::optional<std::uint16_t> codePageWord, std::uint8_t sortOrder,
                            std::string_view sortOrderName);

} // namespace bde
