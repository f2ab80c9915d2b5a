/*
 * Looks up character pictures in a table that starts at the space, so 'A' (0x41) is entry 33.
 */
#include "platform/gdi/system_font.h"

namespace {

constexpr unsigned char kFirst = 0x20;
constexpr unsigned char kLast = 0x7E;

constexpr SystemFontGlyph kGlyphs[kLast - kFirst + 1] = {
#include "platform/gdi/system_font_glyphs.inc"
};

constexpr SystemFontGlyph kEmpty{};

}  // namespace

const SystemFontGlyph& SystemFontGlyphOf(unsigned char c) {
  return c >= kFirst && c <= kLast ? kGlyphs[c - kFirst] : kEmpty;
}
