#include "render/render_lines.h"

#include <memory>

#include "app/speak_app.h"
#include "platform/framework/headless.h"
#include "platform/system/fixed_path.h"
#include "platform/system/input_lines.h"
#include "platform/system/private_temp_file.h"
#include "platform/system/text_encoding.h"
#include "reader/speak_view.h"
#include "reader/text_copy.h"
#include "render/render_command_line.h"
#include "render/render_narration.h"
#include "res/resource.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

TextForm FormOf(const std::string& line) {
  std::size_t at = 0;
  return DetectTextEncoding([&](std::span<char> into) {
           const std::size_t n = line.copy(into.data(), into.size(), at);
           at += n;
           return n;
         })
      .form;
}

}  // namespace

std::optional<Refusal> ReadAloudLines(CSpeakApp& app, CSpeakView* view, const std::vector<std::string>* names) {
  const auto unreadable = [](const std::string& why) {
    return Refusal{kTextRefused, "Cannot read standard input: " + why};
  };
  InputLines input;
  // What has arrived decides: once a line is UTF-8 (or UTF-16), so is the
  // rest; until then each line is read as its bytes.
  TextForm form = TextForm::Bytes;
  std::string line;
  while (input.Next(line, AfxSignalArrived)) {
    if (form == TextForm::Bytes) form = FormOf(line);
    // UTF-16 has no line feed byte to split at: the rest is one text.
    if (form == TextForm::Utf16LE || form == TextForm::Utf16BE) {
      for (std::string more; input.Next(more, AfxSignalArrived);) line += more;
    }
    std::string error;
    auto copy = PrivateTempFile::Create(error);
    if (!copy) return unreadable(error);
    const bool marked = form == TextForm::Utf8 && !line.starts_with(kUtf8Mark);
    if (marked ? !WriteTextCopy(*copy, line, error) : !copy->Write(line, error)) return unreadable(error);
    if (!CopyPath(app.m_szCurrentFile, copy->Path())) return unreadable("its copy's path is too long");
    view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
    if (!view->IsNarrating()) return Refusal{kDataUnusable, "No voice bank: it could not be opened"};
    ReadAloud(view, names);
    if (AfxSignalArrived()) break;
  }
  return std::nullopt;
}
