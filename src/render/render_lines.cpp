#include "render/render_lines.h"

#include <memory>

#include "app/speak_app.h"
#include "platform/framework/headless.h"
#include "platform/framework/resources.h"
#include "platform/system/fixed_path.h"
#include "platform/system/input_lines.h"
#include "platform/system/private_temp_file.h"
#include "platform/system/text_encoding.h"
#include "platform/system/utf8.h"
#include "reader/speak_view.h"
#include "reader/text_copy.h"
#include "render/render_command_line.h"
#include "render/render_narration.h"
#include "res/resource.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Standard input's encoding, decided from its head as a file's is, the head
// being what has arrived so far. It is settled once the head has a mark or
// Chinese in UTF-8, is no UTF-8 at all, or is as long as a file's head;
// until then each line is read as its bytes.
class ArrivedEncoding {
 public:
  TextForm AfterLine(const std::string& line) {
    if (settled_) return form_;
    head_.append(line, 0, kTextEncodingHeadBytes - head_.size());
    std::size_t at = 0;
    form_ = DetectTextEncoding([&](std::span<char> into) {
              const std::size_t n = head_.copy(into.data(), into.size(), at);
              at += n;
              return n;
            }).form;
    settled_ = form_ != TextForm::Bytes || head_.size() == kTextEncodingHeadBytes || !IsUtf8(head_);
    if (settled_) head_ = std::string();
    return form_;
  }

 private:
  std::string head_;  // what has arrived, while it decides
  TextForm form_ = TextForm::Bytes;
  bool settled_ = false;
};

}  // namespace

std::optional<Refusal> ReadAloudLines(CSpeakApp& app, CSpeakView* view, const std::string& bank, bool quiet,
                                      const std::vector<std::string>* names, std::string& printFailure) {
  const auto unreadable = [](const std::string& why) {
    return Refusal{kTextRefused, AfxFormatString1(IDS_RENDER_CANNOT_READ_STDIN, why)};
  };
  InputLines input;
  ArrivedEncoding encoding;
  std::string line;
  while (input.Next(line, AfxSignalArrived)) {
    const TextForm form = encoding.AfterLine(line);
    // UTF-16 has no line feed byte to split at: the rest is one text.
    if (form == TextForm::Utf16LE || form == TextForm::Utf16BE) {
      for (std::string more; input.Next(more, AfxSignalArrived);) line += more;
    }
    std::string error;
    auto copy = PrivateTempFile::Create(error);
    if (!copy) return unreadable(error);
    const bool marked = form == TextForm::Utf8 && !line.starts_with(kUtf8Mark);
    if (marked ? !WriteTextCopy(*copy, line, error) : !copy->Write(line, error)) return unreadable(error);
    if (!CopyPath(app.m_szCurrentFile, copy->Path())) return unreadable(LoadString(IDS_RENDER_COPY_PATH_TOO_LONG));
    view->SendMessage(WM_COMMAND, ID_SPEAK_PLAY);
    if (!view->IsNarrating()) return Refusal{kDataUnusable, AfxFormatString1(IDS_RENDER_BANK_NOT_OPENED, bank)};
    const std::string failure = ReadAloud(view, quiet, names);
    if (printFailure.empty()) printFailure = failure;
    if (AfxSignalArrived() || AfxBadAllocReported() || view->BankEndedEarly()) break;
  }
  return std::nullopt;
}
