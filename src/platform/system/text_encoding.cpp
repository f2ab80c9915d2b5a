#include "platform/system/text_encoding.h"

#include <algorithm>
#include <vector>

#include "platform/system/gb2312_table.h"
#include "platform/system/iconv_stream.h"
#include "platform/system/simplified_chinese.h"

namespace {

constexpr std::string_view kQuestionMark = "\xA3\xBF";  // full-width ？

const char* CharsetOf(TextForm form) {
  switch (form) {
    case TextForm::Utf16LE:
      return "UTF-16LE";
    case TextForm::Utf16BE:
      return "UTF-16BE";
    default:
      return "UTF-8";
  }
}

bool IsCjkOrFullWidth(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

std::size_t Fill(const TextSource& read, std::vector<char>& buffer) {
  std::size_t have = 0;
  while (have < buffer.size()) {
    const std::size_t n = read({buffer.data() + have, buffer.size() - have});
    if (n == 0) break;
    have += n;
  }
  return have;
}

// The characters of the head of a text decoded as form, and what they tell.
struct Scan {
  bool valid = true;
  bool cjk = false;
  bool lacksGb2312 = false;
};

// atEnd: the head is the whole text, so a character cut at its end is one.
Scan ScanCharacters(std::string_view head, TextForm form, bool atEnd) {
  Scan scan;
  IconvStream decoder("UTF-32LE", CharsetOf(form));
  std::string decoded;
  decoder.Convert(head, decoded, [&](std::string_view rest, std::string&) {
    // glibc reports a sequence cut off by the head's end as incomplete, a
    // wrong one as invalid; only the end of the text tells them apart here.
    if (atEnd || rest.size() >= 4) scan.valid = false;
    return rest.size();
  });
  if (!scan.valid) return scan;
  for (std::size_t i = 0; i + 4 <= decoded.size(); i += 4) {
    const auto byte = [&](std::size_t k) {
      return static_cast<char32_t>(static_cast<unsigned char>(decoded[i + k]));
    };
    const char32_t c = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    scan.cjk = scan.cjk || IsCjkOrFullWidth(c);
    scan.lacksGb2312 = scan.lacksGb2312 || !HasGb2312Form(c);
  }
  return scan;
}

// Bytes of the UTF-8 sequence a lead byte begins; 1 for a stray byte.
std::size_t Utf8SequenceBytes(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

TextEncoding DetectTextEncoding(const TextSource& read) {
  std::vector<char> buffer(kTextEncodingHeadBytes);
  const std::size_t have = Fill(read, buffer);
  const bool atEnd = have < buffer.size();
  const std::string_view head(buffer.data(), have);
  if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) {
    const TextForm form = head[0] == '\xFF' ? TextForm::Utf16LE : TextForm::Utf16BE;
    const Scan scan = ScanCharacters(head.substr(2), form, atEnd);
    if (scan.valid) return {form, 2, scan.lacksGb2312};
    return {};
  }
  if (head.starts_with("\xEF\xBB\xBF")) {
    const Scan scan = ScanCharacters(head.substr(3), TextForm::Utf8, atEnd);
    // A GB2312 text behind a UTF-8 mark reads right without the mark.
    return {scan.valid ? TextForm::Utf8 : TextForm::Bytes, 3, scan.valid && scan.lacksGb2312};
  }
  // Short GB2312 texts are often valid UTF-8 too (什么 decodes to Latin
  // letters): only a CJK character makes a text without mark UTF-8.
  const Scan scan = ScanCharacters(head, TextForm::Utf8, atEnd);
  if (scan.valid && scan.cjk) return {TextForm::Utf8, 0, scan.lacksGb2312};
  return {};
}

std::size_t TextPieceEnd(std::string_view pending, TextForm form, bool atEnd) {
  if (atEnd) return pending.size();
  const bool wide = form == TextForm::Utf16LE || form == TextForm::Utf16BE;
  if (!wide) {
    if (const std::size_t lf = pending.rfind('\n'); lf != std::string_view::npos) return lf + 1;
    // Back to the start of the last sequence; keep it only when complete.
    std::size_t start = pending.size();
    while (start > 0 && (static_cast<unsigned char>(pending[start - 1]) & 0xC0) == 0x80 &&
           pending.size() - start < 3)
      --start;
    if (start == 0) return pending.size();
    const std::size_t last = start - 1;
    const auto lead = static_cast<unsigned char>(pending[last]);
    if (lead < 0x80) return pending.size();
    return last + Utf8SequenceBytes(lead) <= pending.size() ? pending.size() : last;
  }
  const std::size_t units = pending.size() / 2;
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(pending[2 * i]);
    const auto b = static_cast<unsigned char>(pending[2 * i + 1]);
    return form == TextForm::Utf16LE ? static_cast<unsigned>(a | b << 8) : static_cast<unsigned>(b | a << 8);
  };
  for (std::size_t i = units; i > 0; --i)
    if (unit(i - 1) == '\n') return 2 * i;
  // A high surrogate waits for its low one.
  if (units > 0 && unit(units - 1) >= 0xD800 && unit(units - 1) < 0xDC00) return 2 * (units - 1);
  return 2 * units;
}

struct Gb2312Converter::Converters {
  explicit Converters(TextForm form) : toUtf8("UTF-8", CharsetOf(form)), toGbk("GBK", "UTF-8") {}
  IconvStream toUtf8;
  IconvStream toGbk;
};

Gb2312Converter::Gb2312Converter(const TextEncoding& encoding)
    : encoding_(encoding), iconv_(std::make_unique<Converters>(encoding.form)) {}

Gb2312Converter::~Gb2312Converter() = default;

namespace {

// Each GBK result that GB2312 lacks (the euro's single byte, a pair outside
// the GB2312 table) becomes the question mark.
std::string KeepGb2312(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  for (std::size_t i = 0; i < gbk.size();) {
    const auto lead = static_cast<unsigned char>(gbk[i]);
    if (lead < 0x80) {
      out += gbk[i++];
      continue;
    }
    if (lead >= 0x81 && lead <= 0xFE && i + 1 < gbk.size()) {
      const auto trail = static_cast<unsigned char>(gbk[i + 1]);
      out += Gb2312Decodes(lead, trail) ? gbk.substr(i, 2) : kQuestionMark;
      i += 2;
      continue;
    }
    out += kQuestionMark;
    ++i;
  }
  return out;
}

}  // namespace

namespace {

// A wrong or cut UTF-8 sequence: its first byte and the continuation bytes
// right after it, at most a whole character's worth.
std::size_t BadUtf8SequenceBytes(std::string_view rest) {
  std::size_t n = 1;
  while (n < rest.size() && n < 4 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

std::string Gb2312Converter::Convert(std::string_view piece) {
  // What cannot be read in the source stands as one question mark per
  // sequence or code unit; the scan at the open makes that rare (a file
  // that changed, or a fault past the part scanned). Only valid UTF-8 goes
  // on: the simplifier reads past a cut character.
  const bool utf8Source = encoding_.form == TextForm::Utf8;
  const auto unreadable = [utf8Source](std::string_view rest, std::string& out) {
    out += "\xEF\xBC\x9F";  // ？ in UTF-8
    return utf8Source ? BadUtf8SequenceBytes(rest) : std::size_t{2};
  };
  std::string utf8;
  iconv_->toUtf8.Convert(piece, utf8, unreadable);

  const auto toGb2312 = [&](std::string_view text) {
    std::string gbk;
    iconv_->toGbk.Convert(text, gbk, [](std::string_view rest, std::string& out) {
      out += kQuestionMark;
      return Utf8SequenceBytes(static_cast<unsigned char>(rest.front()));
    });
    return KeepGb2312(gbk);
  };
  if (encoding_.simplify) {
    std::string simplified = toGb2312(ToSimplifiedChinese(utf8));
    // A phrase that simplified into more characters could outgrow the file.
    if (simplified.size() <= piece.size()) return simplified;
    std::string plain = toGb2312(utf8);
    return simplified.size() <= plain.size() ? simplified : plain;
  }
  return toGb2312(utf8);
}
