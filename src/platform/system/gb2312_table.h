// Which characters GB2312 holds, as glibc's tables say.
#pragma once

#include <cstdint>

// Whether glibc's GB2312 table decodes the pair.
bool Gb2312Decodes(std::uint8_t lead, std::uint8_t trail);

// Whether the character converts to ASCII or, through the GBK table, to a
// pair GB2312 decodes. GBK maps · U+00B7 and — U+2014 to A1A4 and A1AA,
// which the GB2312 table itself decodes as U+30FB and U+2015.
bool HasGb2312Form(char32_t c);
